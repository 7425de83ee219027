// The engine's registry settings and the per-process state they fill.
#pragma once

#include <cstdint>

namespace zova {

// The key that holds the settings; read by the first process, never written.
extern const wchar_t kSettingsKey[];

// The web address the About window shows and opens: 63 characters at most.
constexpr unsigned kWebAddressChars = 64;
extern wchar_t webAddress[kWebAddressChars];
extern const wchar_t kDefaultWebAddress[];

// What one value of the key does to the live words.
void ApplyProcessorsSetting(uint32_t value);
void ApplyMmxSetting(uint32_t value);

// Reads "URL" alone: a process that is not the first keeps the shared words
// as they are, but its web address is its own.
void ReadWebAddressSetting();

// Reads "URL", "Processors" and "MMX" from the settings key and applies them.
void ReadSettings();

}  // namespace zova
