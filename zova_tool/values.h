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

// Splits a per-field value, "EVEN" or "EVEN/ODD", into its one or two parts.
bool SplitFields(const std::string& text, std::vector<std::string>* parts, std::string* error);

// Case-insensitive comparison of ASCII names.
bool SameName(const std::string& a, const std::string& b);

}  // namespace zova_cli
