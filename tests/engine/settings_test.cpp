// The first process to load ZOVA32 detects the processor and applies the
// settings under HKLM\Software\ZOVA\ZOVA FX, which can only lower the worker
// count and only switch the MMX paths off. This program does not link the
// engine: it loads it itself, after writing the settings, so that it is the
// first process on the machine.
#include <windows.h>
#include <cpuid.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "child_process.h"
#include "settings.h"

namespace {

const wchar_t kKey[] = L"Software\\ZOVA\\ZOVA FX";

void DeleteSettings() {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
}

// Writes the settings afresh: a value of nullptr is left out.
void WriteSettings(const DWORD* processors, const DWORD* mmx, const wchar_t* url = nullptr) {
    DeleteSettings();
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &key, nullptr));
    if (processors) {
        RegSetValueExW(key, L"Processors", 0, REG_DWORD, reinterpret_cast<const BYTE*>(processors), 4);
    }
    if (mmx) RegSetValueExW(key, L"MMX", 0, REG_DWORD, reinterpret_cast<const BYTE*>(mmx), 4);
    if (url) {
        RegSetValueExW(key, L"URL", 0, REG_SZ, reinterpret_cast<const BYTE*>(url),
                       DWORD((std::wcslen(url) + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
}

uint32_t DetectedProcessors() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 32 ? 32 : info.dwNumberOfProcessors;
}

uint32_t CpuFeatures() {
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) ? d : 0;
}

// ZOVA32 loaded by this process, with its shared words.
class LoadedEngine {
public:
    LoadedEngine() : module_(LoadLibraryW(L"ZOVA32.dll")) {}
    ~LoadedEngine() {
        if (module_) FreeLibrary(module_);
    }
    bool loaded() const { return module_ != nullptr; }
    volatile long& processes() const { return *static_cast<volatile long*>(Word("Processes")); }
    volatile uint32_t& word(const char* name) const {
        return *static_cast<volatile uint32_t*>(Word(name));
    }

private:
    void* Word(const char* name) const {
        return reinterpret_cast<void*>(GetProcAddress(module_, name));
    }
    HMODULE module_;
};

class FirstProcess : public ::testing::Test {
protected:
    void TearDown() override { DeleteSettings(); }
};

struct SettingCase {
    const char* what;
    bool hasProcessors, hasMmx;
    DWORD processors, mmx;
    // Expected, from the detected values: 0 = the detected value itself.
    uint32_t expectProcessors;
    bool expectMmxAsSet;
};

TEST_F(FirstProcess, AppliesTheSettingsAfterDetection) {
    const uint32_t detected = DetectedProcessors();
    const uint32_t features = CpuFeatures();
    const uint32_t cpuMmx = (features >> 23) & 1;
    const SettingCase cases[] = {
        {"no settings", false, false, 0, 0, 0, false},
        {"Processors 0 is ignored", true, false, 0, 0, 0, false},
        {"Processors 1 lowers the count", true, false, 1, 0, 1, false},
        {"Processors above the count is ignored", true, false, detected + 3, 0, 0, false},
        {"MMX 0 switches the MMX paths off", false, true, 0, 0, 0, true},
        {"MMX 5 keeps them on as 5", false, true, 0, 5, 0, true},
        {"both", true, true, 1, 0, 1, true},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.hasProcessors ? &c.processors : nullptr, c.hasMmx ? &c.mmx : nullptr);
        LoadedEngine engine;
        ASSERT_TRUE(engine.loaded());
        ASSERT_EQ(1, engine.processes()) << "another process holds ZOVA32";
        EXPECT_EQ(c.expectProcessors ? c.expectProcessors : detected, engine.word("Processors"));
        // The settings can switch MMX off, never on for a processor without it.
        const uint32_t mmx = c.expectMmxAsSet && cpuMmx ? c.mmx : cpuMmx;
        EXPECT_EQ(mmx, engine.word("MMX"));
        EXPECT_EQ((features >> 15) & 1, engine.word("CMOV"));
        EXPECT_EQ((features >> 4) & 1, engine.word("TSC"));
    }
}

// A value that cannot be read whole into its 4 bytes changes nothing.
TEST_F(FirstProcess, IgnoresValuesOfTheWrongSize) {
    DeleteSettings();
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &key, nullptr));
    const unsigned long long one = 1;
    RegSetValueExW(key, L"Processors", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&one), 8);
    const BYTE zero = 0;
    RegSetValueExW(key, L"MMX", 0, REG_BINARY, &zero, 1);
    RegCloseKey(key);
    LoadedEngine engine;
    ASSERT_EQ(1, engine.processes());
    EXPECT_EQ(DetectedProcessors(), engine.word("Processors"));
    EXPECT_EQ((CpuFeatures() >> 23) & 1, engine.word("MMX"));
}

// Writes one value of the settings key as it stands, of any type.
void SetRaw(HKEY key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size));
}

HKEY FreshKey() {
    DeleteSettings();
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &key, nullptr));
    return key;
}

// "Processors" and "MMX" are numbers: only a REG_DWORD counts, and a
// REG_BINARY of exactly 4 bytes, which installers wrote for numbers. Any
// other type of 4 bytes changes nothing, whatever its bytes would read as:
// "MMX" stored as the text "0" is 4 bytes that read as 48 and once kept
// the MMX paths on.
TEST_F(FirstProcess, CountsNumbersOnlyOfANumberType) {
    const uint32_t detected = DetectedProcessors();
    const uint32_t cpuMmx = (CpuFeatures() >> 23) & 1;
    const uint32_t textZero = L'0';  // L"0" with its zero: 30 00 00 00
    const struct {
        const char* what;
        DWORD type;
        uint32_t mmx;  // the 4 bytes stored as "MMX"; "Processors" holds 1
        bool counts;
    } cases[] = {
        {"REG_DWORD", REG_DWORD, 0, true},
        {"REG_BINARY of 4 bytes", REG_BINARY, 0, true},
        {"REG_SZ \"0\"", REG_SZ, textZero, false},
        {"REG_EXPAND_SZ \"0\"", REG_EXPAND_SZ, textZero, false},
        {"REG_MULTI_SZ", REG_MULTI_SZ, 0, false},
        {"REG_NONE", REG_NONE, 0, false},
        {"REG_DWORD_BIG_ENDIAN", REG_DWORD_BIG_ENDIAN, 0, false},
        {"REG_QWORD of 4 bytes", REG_QWORD, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HKEY key = FreshKey();
        ASSERT_NE(nullptr, key);
        const uint32_t one = 1;
        SetRaw(key, L"Processors", c.type, &one, 4);
        SetRaw(key, L"MMX", c.type, &c.mmx, 4);
        RegCloseKey(key);
        LoadedEngine engine;
        ASSERT_TRUE(engine.loaded());
        ASSERT_EQ(1, engine.processes()) << "another process holds ZOVA32";
        EXPECT_EQ(c.counts ? 1u : detected, engine.word("Processors"));
        EXPECT_EQ(c.counts && cpuMmx ? c.mmx : cpuMmx, engine.word("MMX"));
    }
}

// A second process runs no set-up and shares the words as they are; once
// every process has let the engine go, the next one starts afresh.
TEST_F(FirstProcess, OnlyTheFirstProcessRunsTheSetUp) {
    const DWORD one = 1;
    WriteSettings(&one, nullptr);
    {
        LoadedEngine engine;
        ASSERT_EQ(1, engine.processes());
        EXPECT_EQ(1u, engine.word("Processors"));
        DeleteSettings();
        engine.word("Processors") = 2;  // as the Advanced dialog would
        const zova_test::ChildRun run = zova_test::RunChild(
            L"\"" + zova_test::BesideThisProgram(L"shared_words_child.exe") + L"\" report");
        EXPECT_EQ(0u, run.status) << run.output;
        long processes = 0;
        unsigned processors = 0;
        EXPECT_EQ(2, std::sscanf(run.output.c_str(), "%ld %*d %u", &processes, &processors)) << run.output;
        EXPECT_EQ(2, processes);
        EXPECT_EQ(2u, processors);
    }
    LoadedEngine again;
    ASSERT_EQ(1, again.processes());
    EXPECT_EQ(DetectedProcessors(), again.word("Processors"));
}

// The web address: replaced by "URL", at most 63 characters, always
// terminated, even when the stored text is not.
TEST_F(FirstProcess, ReadsTheWebAddress) {
    const struct {
        const wchar_t* stored;  // nullptr: no value
        const wchar_t* expected;
    } cases[] = {
        {nullptr, zova::kDefaultWebAddress},
        {L"https://example.test/zova", L"https://example.test/zova"},
    };
    for (const auto& c : cases) {
        std::wcscpy(zova::webAddress, zova::kDefaultWebAddress);
        WriteSettings(nullptr, nullptr, c.stored);
        zova::ReadSettings();
        EXPECT_STREQ(c.expected, zova::webAddress);
    }

    // 64 characters with no terminating zero: the system may hand them out
    // whole (then the first 63 are kept) or refuse them (then the address
    // stays); either way the address is a terminated string.
    std::wstring longText(64, L'x');
    DeleteSettings();
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &key, nullptr));
    RegSetValueExW(key, L"URL", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.data()), 128);
    RegCloseKey(key);
    zova::ReadSettings();
    const std::wstring unterminated = zova::webAddress;
    EXPECT_TRUE(unterminated == std::wstring(63, L'x') || unterminated == cases[1].expected)
        << "got " << unterminated.size() << " characters";

    // Longer than the buffer: not read whole, so the address stays.
    WriteSettings(nullptr, nullptr, std::wstring(100, L'y').c_str());
    zova::ReadSettings();
    EXPECT_EQ(unterminated, zova::webAddress);
}

// "URL" is text: a REG_SZ or a REG_EXPAND_SZ (taken as stored, its %
// escapes kept); the same characters under any other type change nothing,
// in the first process's set-up and in a later process's own reading.
TEST_F(FirstProcess, TakesTheWebAddressOnlyAsText) {
    const wchar_t stored[] = L"https://example.test/a%20b";
    const struct {
        const char* what;
        DWORD type;
        bool counts;
    } cases[] = {
        {"REG_SZ", REG_SZ, true},
        {"REG_EXPAND_SZ", REG_EXPAND_SZ, true},
        {"REG_MULTI_SZ", REG_MULTI_SZ, false},
        {"REG_BINARY", REG_BINARY, false},
        {"REG_NONE", REG_NONE, false},
    };
    void (*const readers[])() = {zova::ReadSettings, zova::ReadWebAddressSetting};
    for (const auto& c : cases) {
        for (auto read : readers) {
            SCOPED_TRACE(::testing::Message() << c.what << (read == readers[0] ? ", ReadSettings"
                                                                                : ", ReadWebAddressSetting"));
            HKEY key = FreshKey();
            ASSERT_NE(nullptr, key);
            SetRaw(key, L"URL", c.type, stored, sizeof stored);
            RegCloseKey(key);
            std::wcscpy(zova::webAddress, zova::kDefaultWebAddress);
            read();
            EXPECT_STREQ(c.counts ? stored : zova::kDefaultWebAddress, zova::webAddress);
        }
    }
}

}  // namespace
