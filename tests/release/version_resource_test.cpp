// The version resource of each shipped binary in this program's folder, as
// Windows' file properties read it: the release number, the company and
// product, the file's own name and the About window's legal notice. The
// files are read as data; none of them is loaded to run.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "about_lines.h"
#include "zova_version.h"

namespace {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full(path, n);
    return full.substr(0, full.find_last_of(L"\\/") + 1);
}

// One file's version resource, read the way the file properties read it:
// the string table of the first language the translation list names.
class VersionInfo {
public:
    explicit VersionInfo(const std::wstring& path) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        if (!GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) return;
        void* value = nullptr;
        UINT length = 0;
        if (VerQueryValueW(data_.data(), L"\\", &value, &length) && length >= sizeof fixed_) {
            fixed_ = *static_cast<const VS_FIXEDFILEINFO*>(value);
        }
        if (VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) &&
            length >= 4) {
            const WORD* pair = static_cast<const WORD*>(value);
            wchar_t block[32];
            std::swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", pair[0], pair[1]);
            block_ = block;
        }
    }

    bool found() const { return !data_.empty(); }
    const VS_FIXEDFILEINFO& fixed() const { return fixed_; }
    // The text of `name`, or "(none)" when the table lacks it.
    std::wstring Text(const wchar_t* name) const {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring query = block_ + name;
        if (block_.empty() ||
            !VerQueryValueW(const_cast<BYTE*>(data_.data()), query.c_str(), &value, &length)) {
            return L"(none)";
        }
        return static_cast<const wchar_t*>(value);
    }

private:
    std::vector<BYTE> data_;
    VS_FIXEDFILEINFO fixed_{};
    std::wstring block_;
};

const wchar_t* const kShipped[] = {L"ZOVA32.dll", L"Tovel32.dll", L"Zerivodur.tra"};

TEST(VersionResource, EveryBinaryCarriesTheReleaseNumber) {
    const DWORD high = MAKELONG(ZOVA_VERSION_MINOR, ZOVA_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, ZOVA_VERSION_PATCH);
    for (const wchar_t* file : kShipped) {
        SCOPED_TRACE(testing::Message() << file);
        const VersionInfo info(ProgramFolder() + file);
        ASSERT_TRUE(info.found()) << "no version resource";
        EXPECT_EQ(info.fixed().dwSignature, 0xFEEF04BDu);
        EXPECT_EQ(info.fixed().dwFileVersionMS, high);
        EXPECT_EQ(info.fixed().dwFileVersionLS, low);
        EXPECT_EQ(info.fixed().dwProductVersionMS, high);
        EXPECT_EQ(info.fixed().dwProductVersionLS, low);
        EXPECT_EQ(info.fixed().dwFileType, DWORD(VFT_DLL));
        EXPECT_EQ(info.Text(L"FileVersion"), L"" ZOVA_VERSION_STRING);
        EXPECT_EQ(info.Text(L"ProductVersion"), L"" ZOVA_VERSION_STRING);
    }
}

TEST(VersionResource, NamesTheCompanyTheFileAndTheAboutWindowsNotice) {
    std::set<std::wstring> descriptions;
    for (const wchar_t* file : kShipped) {
        SCOPED_TRACE(testing::Message() << file);
        const VersionInfo info(ProgramFolder() + file);
        ASSERT_TRUE(info.found()) << "no version resource";
        EXPECT_EQ(info.Text(L"CompanyName"), L"ZOVA FX");
        EXPECT_EQ(info.Text(L"ProductName"), L"ZOVA FX");
        EXPECT_EQ(info.Text(L"OriginalFilename"), file);
        const std::wstring name(file);
        EXPECT_EQ(info.Text(L"InternalName"), name.substr(0, name.find(L'.')));
        // The notice the About window shows, word for word.
        EXPECT_EQ(info.Text(L"LegalCopyright"), zova::kBuiltInNotice);
        const std::wstring description = info.Text(L"FileDescription");
        EXPECT_NE(description, L"(none)");
        EXPECT_TRUE(descriptions.insert(description).second) << "a description shared with another file";
    }
}

}  // namespace
