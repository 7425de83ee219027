// Settings under HKEY_LOCAL_MACHINE\Software\ZOVA\ZOVA FX. They can only
// lower what detection found: fewer workers, or the MMX paths switched off.
#include "settings.h"

#include <windows.h>

#include <cwchar>

#include "zova32.h"

namespace zova {

const wchar_t kSettingsKey[] = L"Software\\ZOVA\\ZOVA FX";
// No slash at the end: the help page's address is this, "/" and the page.
const wchar_t kDefaultWebAddress[] = L"https://www.zovafx.example";
wchar_t webAddress[kWebAddressChars] = L"https://www.zovafx.example";

void ApplyProcessorsSetting(uint32_t value) {
    if (value != 0 && value < Processors) Processors = value;
}

void ApplyMmxSetting(uint32_t value) {
    if (MMX != 0) MMX = value;
}

namespace {

// A 32-bit number: a REG_DWORD, or a REG_BINARY of exactly 4 bytes (what
// installers and .reg files of the product's time often wrote for a number;
// it cannot be mistaken for text). Any other type, a REG_SZ "0" of 4 bytes
// included, or any other size counts as missing.
bool QueryWord(HKEY key, const wchar_t* name, uint32_t* value) {
    DWORD data = 0;
    DWORD size = sizeof data;
    DWORD type = REG_NONE;
    if (RegQueryValueExW(key, name, nullptr, &type,
                         reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        size != sizeof data || (type != REG_DWORD && type != REG_BINARY)) {
        return false;
    }
    *value = data;
    return true;
}

void ReadWebAddress(HKEY key) {
    wchar_t text[kWebAddressChars] = {};
    DWORD size = sizeof text;
    DWORD type = REG_NONE;
    // Text only: a REG_SZ, or a REG_EXPAND_SZ taken as stored (an address
    // keeps its own % escapes, so nothing is expanded). Any other type
    // counts as missing.
    if (RegQueryValueExW(key, L"URL", nullptr, &type,
                         reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return;
    }
    // The stored text need not end with a zero; the last character is kept
    // for one, so the address is always terminated.
    text[kWebAddressChars - 1] = L'\0';
    std::wcscpy(webAddress, text);
}

}  // namespace

void ReadWebAddressSetting() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    ReadWebAddress(key);
    RegCloseKey(key);
}

void ReadSettings() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    ReadWebAddress(key);
    uint32_t value;
    if (QueryWord(key, L"Processors", &value)) ApplyProcessorsSetting(value);
    if (QueryWord(key, L"MMX", &value)) ApplyMmxSetting(value);
    RegCloseKey(key);
}

}  // namespace zova
