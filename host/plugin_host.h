// Drives the transition plug-in as the host editor does: loads it, lists
// and describes its transitions, asks for formats, edits parameters through
// the host's dialog and renders frames, with the host's callback.dll in a
// directory of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host_record.h"

namespace zova_host {

// The folder of the running program, ending with a path separator: where
// the plug-in and callback.dll sit beside the zova tool, tests and bench.
std::string ProgramDirectory();

struct TransitionInfo {
    std::string name;
    std::string description;        // empty for row 0
    const uint8_t* thumbnail;       // 80x60 24-bit bottom-up pixels, or null
};

class PluginHost {
public:
    // `pluginPath`: Zerivodur.tra; `hostDirectory`: the folder of
    // callback.dll, ending with a path separator.
    PluginHost(const std::string& pluginPath, const std::string& hostDirectory);
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    bool loaded() const { return entry_ != nullptr; }
    // Why loading failed, for the user.
    const std::string& error() const { return error_; }

    int32_t Count();
    TransitionInfo Describe(int32_t index);
    bool RendersDirectly(int32_t index, uint32_t formatTag);
    // Opens the host's parameter dialog; its block is kept for rendering.
    void EditParameters(int32_t index);
    // The host's About command: the engine's About window for the row,
    // owned by `parent` (or none); it runs on a thread of its own.
    void ShowAbout(int32_t index, HWND parent);

    struct Frame {
        void* sourceA;  // the result is written over it
        void* sourceB;
        uint32_t width, height, format;
        int32_t position, duration;
        uint32_t flags;
    };
    // Renders one frame; returns the host flags the plug-in left. Its
    // record is its own, and the plug-in only reads the parameter block:
    // several threads may render at once (the zova tool does), each into
    // its own frame, once EditParameters is done.
    uint32_t Render(int32_t index, const Frame& frame) const;

    // The record as the last command other than Render left it.
    const zerivodur::HostRecord& record() const { return record_; }

private:
    void Reset();
    void Reset(zerivodur::HostRecord* record) const;

    HMODULE plugin_ = nullptr;
    zerivodur::EntryPointFn entry_ = nullptr;
    std::string hostDirectory_;
    std::string error_;
    uint32_t paramHandle_ = 0;
    zerivodur::HostRecord record_{};
    BITMAPINFOHEADER format_{};
};

}  // namespace zova_host
