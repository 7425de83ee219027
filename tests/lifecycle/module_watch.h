// Counts how often the loader maps and unmaps one library in this process,
// through the loader's DLL notifications, so a test can see a library come
// and go without holding it itself.
#pragma once

#include <windows.h>

namespace zova_test {

class ModuleWatch {
public:
    // `baseName`: the library's file name, matched without regard to case.
    explicit ModuleWatch(const wchar_t* baseName);
    ~ModuleWatch();
    ModuleWatch(const ModuleWatch&) = delete;
    ModuleWatch& operator=(const ModuleWatch&) = delete;

    // False when the loader offers no notifications.
    bool watching() const { return cookie_ != nullptr; }
    long loads() const { return loads_; }
    long unloads() const { return unloads_; }

    // Called by the loader; public only so that the loader's callback, a
    // plain function, can reach it.
    void Notice(unsigned long reason, const wchar_t* name, unsigned nameBytes);

private:
    const wchar_t* baseName_;
    void* cookie_ = nullptr;
    volatile long loads_ = 0;
    volatile long unloads_ = 0;
};

// Whether a module of this file name is in the process now.
inline bool IsLoaded(const wchar_t* baseName) { return GetModuleHandleW(baseName) != nullptr; }

}  // namespace zova_test
