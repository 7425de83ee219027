/*
 * Loads the transition plug-in and lists its transitions for lookup by name. Open has to succeed
 * before host() is used, since that dereferences the pointer set here; Find and Names read only
 * the stored list.
 */
#include "plugin_session.h"

#include "values.h"

namespace zova_cli {

bool PluginSession::Open(std::string* error) {
    const std::string directory = zova_host::ProgramDirectory();
    host_ = std::make_unique<zova_host::PluginHost>(directory + "Zerivodur.tra", directory);
    if (!host_->loaded()) {
        *error = host_->error();
        return false;
    }
    const int32_t count = host_->Count();
    // The plug-in counts from 1, so each entry keeps its index apart from its place in the vector.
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
