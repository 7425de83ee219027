// A module holding crafted picture resources: a copy of a small DLL of the
// build with resources of type 100 written into it, loaded as a data file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zova_test {

class ResourceModule {
public:
    ResourceModule() = default;
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    // Resources to write, by number or by name (stored upper case).
    void Add(uint16_t id, const std::vector<uint8_t>& bytes);
    void Add(const std::wstring& name, const std::vector<uint8_t>& bytes);

    // Writes the resources and loads the module; null on failure (a test
    // failure is reported).
    HMODULE Load();

private:
    struct Entry {
        uint16_t id;
        std::wstring name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> entries_;
    std::wstring path_;
    HMODULE module_ = nullptr;
};

// ZOVA32.dll of the build, loaded as a data file (no entry point runs).
HMODULE LoadEngineResources();

// The bytes of a resource of type 100 in a module, empty when it is missing.
std::vector<uint8_t> PictureResource(HMODULE module, const wchar_t* name);

}  // namespace zova_test
