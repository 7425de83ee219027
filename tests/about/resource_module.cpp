/*
 * Builds a temporary DLL whose resources are the pictures a test supplies, and reads picture bytes
 * back out of a loaded module. Add only queues entries in memory; Load copies Tovel32.dll to the
 * temp folder, writes the queue into that copy and maps it, so entries added after Load do not
 * reach the mapped module. The destructor unmaps the copy and deletes it, which ends the life of
 * the handle Load returned.
 */
#include "resource_module.h"

#include <gtest/gtest.h>

namespace zova_test {

namespace {

constexpr uint16_t kPictureType = 100;

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

}  // namespace

// Unmapping comes first because Windows refuses to delete a file that is still mapped.
ResourceModule::~ResourceModule() {
    if (module_ != nullptr) FreeLibrary(module_);
    if (!path_.empty()) DeleteFileW(path_.c_str());
}

void ResourceModule::Add(uint16_t id, const std::vector<uint8_t>& bytes) { entries_.push_back({id, L"", bytes}); }

void ResourceModule::Add(const std::wstring& name, const std::vector<uint8_t>& bytes) {
    entries_.push_back({0, name, bytes});
}

HMODULE ResourceModule::Load() {
    static int made = 0;
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The process id separates test programs running at once, and the counter separates modules
    // within one process.
    path_ = std::wstring(folder) + L"zova_pictures_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(++made) + L".dll";
    // Tovel32.dll has no resources of its own.
    if (!CopyFileW((ProgramFolder() + L"Tovel32.dll").c_str(), path_.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy Tovel32.dll";
        return nullptr;
    }
    HANDLE update = BeginUpdateResourceW(path_.c_str(), TRUE);
    if (update == nullptr) {
        ADD_FAILURE() << "BeginUpdateResource failed";
        return nullptr;
    }
    for (Entry& e : entries_) {
        // An empty name marks an entry added by number.
        const wchar_t* name = e.name.empty() ? MAKEINTRESOURCEW(e.id) : e.name.c_str();
        if (!UpdateResourceW(update, MAKEINTRESOURCEW(kPictureType), name, 0,
                             e.bytes.empty() ? nullptr : e.bytes.data(), DWORD(e.bytes.size()))) {
            ADD_FAILURE() << "UpdateResource failed";
        }
    }
    // FALSE commits the queued updates to the file; TRUE would discard them.
    if (!EndUpdateResourceW(update, FALSE)) {
        ADD_FAILURE() << "EndUpdateResource failed";
        return nullptr;
    }
    module_ = LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module_ == nullptr) ADD_FAILURE() << "cannot load the resource module";
    return module_;
}

HMODULE LoadEngineResources() {
    return LoadLibraryExW((ProgramFolder() + L"ZOVA32.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

std::vector<uint8_t> PictureResource(HMODULE module, const wchar_t* name) {
    HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(kPictureType));
    if (info == nullptr) return {};
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, info)));
    if (data == nullptr) return {};
    // The bytes are copied, so they stay valid after the module is unloaded.
    return {data, data + SizeofResource(module, info)};
}

}  // namespace zova_test
