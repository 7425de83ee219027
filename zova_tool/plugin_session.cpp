#include "plugin_session.h"

#include <windows.h>

#include "values.h"

namespace zova_cli {

namespace {

std::string ProgramDirectory() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string full(path, n);
    return full.substr(0, full.find_last_of("\\/") + 1);
}

}  // namespace

bool PluginSession::Open(std::string* error) {
    const std::string directory = ProgramDirectory();
    host_ = std::make_unique<zova_host::PluginHost>(directory + "Zerivodur.tra", directory);
    if (!host_->loaded()) {
        *error = host_->error();
        return false;
    }
    const int32_t count = host_->Count();
    for (int32_t index = 1; index <= count; ++index) {
        const zova_host::TransitionInfo info = host_->Describe(index);
        transitions_.push_back({index, info.name, info.description, info.thumbnail});
    }
    return true;
}

const TransitionEntry* PluginSession::Find(const std::string& name) const {
    for (const TransitionEntry& t : transitions_) {
        if (SameName(t.name, name)) return &t;
    }
    return nullptr;
}

std::string PluginSession::Names() const {
    std::string names;
    for (const TransitionEntry& t : transitions_) {
        names += (names.empty() ? "\"" : ", \"") + t.name + "\"";
    }
    return names;
}

}  // namespace zova_cli
