// Numbers and lists in option values. Each parser takes the whole text and
// fails, with a message naming what was expected, on anything left over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zova_cli {

// A decimal integer within min..max.
bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t* out,
                  std::string* error);

// A decimal number within min..max, as in "0.25" or "1".
bool ParseNumber(const std::string& text, double min, double max, double* out,
                 std::string* error);

// "3,4,5": integers within min..max, between minCount and maxCount of them.
bool ParseIntegerList(const std::string& text, size_t minCount, size_t maxCount, int64_t min,
                      int64_t max, std::vector<int64_t>* out, std::string* error);

// "0.5,25": numbers within min..max, exactly `count` of them.
bool ParseNumberList(const std::string& text, size_t count, double min, double max,
                     std::vector<double>* out, std::string* error);

// One of `names` (any case): its index.
bool ParseChoice(const std::string& text, const std::vector<const char*>& names, size_t* out,
                 std::string* error);

// Splits a per-field value, "EVEN" or "EVEN/ODD", into its one or two parts.
bool SplitFields(const std::string& text, std::vector<std::string>* parts, std::string* error);

// Parses a per-field value of `option` with parseOne(part, &out[f], error):
// one part serves both fields. The message names the option.
template <typename T, typename ParseOne>
bool ParsePerField(const std::string& option, const std::string& text, T out[2],
                   ParseOne parseOne, std::string* error) {
    std::vector<std::string> parts;
    bool ok = SplitFields(text, &parts, error);
    for (size_t f = 0; ok && f < parts.size(); ++f) ok = parseOne(parts[f], &out[f], error);
    if (!ok) {
        *error = option + ": " + *error;
        return false;
    }
    if (parts.size() == 1) out[1] = out[0];
    return true;
}

// Case-insensitive comparison of ASCII names.
bool SameName(const std::string& a, const std::string& b);

}  // namespace zova_cli
