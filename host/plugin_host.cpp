/*
 * Turns each host command into one call of the plug-in's entry point with a freshly cleared
 * record. Commands other than Render share record_, so they must not overlap; Render keeps its
 * record on the stack. The parameter block passes from EditParameters to later renders through
 * paramHandle_. Commands need loaded() to be true, since they call entry_ unchecked.
 */
#include "plugin_host.h"

#include <cstring>

namespace zova_host {

std::string ProgramDirectory() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string full(path, n);
    // Without a separator npos + 1 wraps to 0 and the result is empty.
    return full.substr(0, full.find_last_of("\\/") + 1);
}

// Failure does not throw: entry_ stays null and error_ holds the reason.
PluginHost::PluginHost(const std::string& pluginPath, const std::string& hostDirectory)
    : hostDirectory_(hostDirectory) {
    plugin_ = LoadLibraryA(pluginPath.c_str());
    if (plugin_ == nullptr) {
        error_ = "cannot load " + pluginPath;
        return;
    }
    entry_ = reinterpret_cast<zerivodur::EntryPointFn>(
        reinterpret_cast<void*>(GetProcAddress(plugin_, "ENTRYPOINT")));
    if (entry_ == nullptr) error_ = pluginPath + " has no ENTRYPOINT";
    format_.biSize = sizeof format_;
}

PluginHost::~PluginHost() {
    if (paramHandle_ != 0) GlobalFree(reinterpret_cast<HGLOBAL>(uintptr_t(paramHandle_)));
    if (plugin_ != nullptr) FreeLibrary(plugin_);
}

void PluginHost::Reset() { Reset(&record_); }

void PluginHost::Reset(zerivodur::HostRecord* record) const {
    std::memset(record, 0, sizeof *record);
    // The record borrows the characters of hostDirectory_, so it must not be used after this
    // object is gone.
    record->hostDirectory = hostDirectory_.c_str();
}

int32_t PluginHost::Count() {
    Reset();
    return entry_(0, zerivodur::kCount, &record_);
}

TransitionInfo PluginHost::Describe(int32_t index) {
    Reset();
    entry_(index, zerivodur::kDescribe, &record_);
    const auto& d = record_.describe;
    // Null texts become empty strings; the thumbnail is passed on as a pointer, not copied.
    return {d.name ? d.name : "", d.description ? d.description : "", d.thumbnail};
}

bool PluginHost::RendersDirectly(int32_t index, uint32_t formatTag) {
    Reset();
    // As a member, format_ outlives the call, so the pointer left in record_ stays valid.
    format_.biCompression = formatTag;
    record_.format.formatHeader = &format_;
    entry_(index, zerivodur::kFormatQuery, &record_);
    return record_.format.rendersDirectly == 1;
}

void PluginHost::EditParameters(int32_t index) {
    Reset();
    const uint32_t previous = paramHandle_;
    record_.frame.paramHandle = previous;
    entry_(index, zerivodur::kEditParameters, &record_);
    // The old block is freed only when the plug-in left a different handle; an unchanged one is
    // still needed for rendering.
    if (record_.frame.paramHandle != previous && previous != 0) {
        GlobalFree(reinterpret_cast<HGLOBAL>(uintptr_t(previous)));
    }
    paramHandle_ = record_.frame.paramHandle;
}

void PluginHost::ShowAbout(int32_t index, HWND parent) {
    Reset();
    record_.parentWindow = parent;
    entry_(index, zerivodur::kAbout, &record_);
}

uint32_t PluginHost::Render(int32_t index, const Frame& frame) const {
    zerivodur::HostRecord record;
    Reset(&record);
    BITMAPINFOHEADER format{};
    format.biSize = sizeof format;
    format.biCompression = frame.format;
    format.biWidth = LONG(frame.width);
    format.biHeight = LONG(frame.height);
    record.formatHeader = &format;
    record.frame.paramHandle = paramHandle_;
    record.frame.sourceCount = 2;
    record.frame.sourceA = frame.sourceA;
    record.frame.sourceB = frame.sourceB;
    record.destFrame = frame.sourceA;
    record.frameWidth = frame.width;
    record.frameHeight = frame.height;
    record.position = frame.position;
    record.duration = frame.duration;
    record.hostFlags = frame.flags;
    entry_(index, zerivodur::kRender, &record);
    return record.hostFlags;
}

}  // namespace zova_host
