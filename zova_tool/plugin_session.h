// The transition plug-in as the zova tool hosts it: Zerivodur.tra and the
// stand-in callback.dll sit beside zova.exe, which is the host's directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin_host.h"

namespace zova_cli {

struct TransitionEntry {
    int32_t index;          // 1..6
    std::string name;
    std::string description;
    const uint8_t* thumbnail;  // 80x60 24-bit bottom-up, or null
};

class PluginSession {
public:
    // Loads the plug-in; false with a message when it cannot be had.
    bool Open(std::string* error);

    zova_host::PluginHost& host() { return *host_; }
    const std::vector<TransitionEntry>& transitions() const { return transitions_; }

    // Case-insensitive; null when no transition has that name.
    const TransitionEntry* Find(const std::string& name) const;
    // "Zerivodur", "Black Zerivodur", ... for messages.
    std::string Names() const;

private:
    std::unique_ptr<zova_host::PluginHost> host_;
    std::vector<TransitionEntry> transitions_;
};

}  // namespace zova_cli
