/*
 * Turns option text into integers, doubles, lists, choice indexes and per-field parts. Each parser
 * returns false and fills `error` when it rejects the text. The two list parsers share one
 * template that cuts at commas and hands the items to the scalar parsers, so an item obeys the
 * same rules as a lone value. No state is kept between calls.
 */
#include "values.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zova_cli {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// %g keeps six significant digits and drops trailing zeros, so a limit of 1.0 reads "1" in
// messages.
std::string Shortest(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t* out,
                  std::string* error) {
    char* end = nullptr;
    errno = 0;
    // strtoll would skip leading whitespace, so such text never reaches it. `end` then stays null,
    // which the next test takes as failure, as for empty text.
    const long long value = text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
                                ? 0
                                : std::strtoll(text.c_str(), &end, 10);
    // "12x" stops at the x and "x" stops at its start, so both fail here. ERANGE catches values
    // too big for long long, which strtoll clamps; errno must be cleared beforehand because
    // success does not reset it.
    if (!end || *end != '\0' || errno == ERANGE) {
        *error = Quoted(text) + " is not a whole number";
        return false;
    }
    if (value < min || value > max) {
        *error = Quoted(text) + " is outside " + std::to_string(min) + ".." + std::to_string(max);
        return false;
    }
    *out = value;
    return true;
}

bool ParseNumber(const std::string& text, double min, double max, double* out,
                 std::string* error) {
    char* end = nullptr;
    const double value = text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
                             ? 0.0
                             : std::strtod(text.c_str(), &end);
    // Rejects "inf", "nan" and overflow such as "1e999". NaN has to be stopped here, since both
    // range comparisons below are false for it.
    if (!end || *end != '\0' || !std::isfinite(value)) {
        *error = Quoted(text) + " is not a number";
        return false;
    }
    if (value < min || value > max) {
        *error = Quoted(text) + " is outside " + Shortest(min) + ".." + Shortest(max);
        return false;
    }
    *out = value;
    return true;
}

namespace {

// Parses each comma-separated item of `text` with parse(item, min, max,
// &value, error), then checks there are minCount to maxCount of them.
template <typename T, typename Parse>
bool ParseList(const std::string& text, size_t minCount, size_t maxCount, T min, T max,
               std::vector<T>* out, Parse parse, std::string* error) {
    out->clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        T value;
        // An empty item reaches the parser too, so "", "3,,5" and "3," all fail here. `out` then
        // keeps the items parsed before the bad one.
        if (!parse(item, min, max, &value, error)) return false;
        out->push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (out->size() < minCount || out->size() > maxCount) {
        *error = Quoted(text) + ": expected " +
                 (minCount == maxCount ? std::to_string(minCount)
                                       : std::to_string(minCount) + " to " + std::to_string(maxCount)) +
                 " numbers separated by commas, got " + std::to_string(out->size());
        return false;
    }
    return true;
}

}  // namespace

bool ParseIntegerList(const std::string& text, size_t minCount, size_t maxCount, int64_t min,
                      int64_t max, std::vector<int64_t>* out, std::string* error) {
    return ParseList(text, minCount, maxCount, min, max, out, ParseInteger, error);
}

bool ParseNumberList(const std::string& text, size_t count, double min, double max,
                     std::vector<double>* out, std::string* error) {
    // Passing `count` as both bounds demands an exact number and selects the message without "to".
    return ParseList(text, count, count, min, max, out, ParseNumber, error);
}

bool ParseChoice(const std::string& text, const std::vector<const char*>& names, size_t* out,
                 std::string* error) {
    for (size_t i = 0; i < names.size(); ++i) {
        // The first match wins if names differ only in case.
        if (SameName(text, names[i])) {
            *out = i;
            return true;
        }
    }
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::string(names[i]);
    *error = Quoted(text) + " is none of " + list;
    return false;
}

bool SplitFields(const std::string& text, std::vector<std::string>* parts, std::string* error) {
    parts->clear();
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        parts->push_back(text);
        return true;
    }
    if (text.find('/', slash + 1) != std::string::npos) {
        *error = Quoted(text) + " has more than two fields";
        return false;
    }
    // Either part may be empty: "5/" gives "5" and "", and it is left to the caller to judge them.
    parts->push_back(text.substr(0, slash));
    parts->push_back(text.substr(slash + 1));
    return true;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // can be; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace zova_cli
