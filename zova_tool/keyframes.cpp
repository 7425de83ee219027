/*
 * Turns the text of keyframe options into flat lists of alternating times and values. Split cuts
 * the text into points, ParseTime takes the time off each and checks that it rises, and the rest
 * is read as one number or as a colour. The first bad point ends the parse, and points appended
 * before it stay in the output.
 */
#include "keyframes.h"

#include "values.h"

namespace zova_cli {

namespace {

// Splits "a?b?c" at every `separator`.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        // For the last part end is npos, and npos - start still reaches past the end, so substr
        // takes all that is left. Empty text gives one empty part, which ParseTime then refuses
        // for want of a colon.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// "TIME:REST", time 0..1000, later than the previous point's.
bool ParseTime(const std::string& key, int64_t previous, int64_t* time, std::string* rest,
               std::string* error) {
    const size_t colon = key.find(':');
    if (colon == std::string::npos) {
        *error = "\"" + key + "\" is not TIME:VALUE";
        return false;
    }
    if (!ParseInteger(key.substr(0, colon), 0, 1000, time, error)) return false;
    if (*time <= previous) {
        *error = "the times must rise from point to point";
        return false;
    }
    *rest = key.substr(colon + 1);
    return true;
}

}  // namespace

bool ParseSmoothingKeys(const std::string& text, std::vector<int32_t>* pairs, std::string* error) {
    // Below the smallest time, so that a first point at 0 counts as rising.
    int64_t previous = -1;
    for (const std::string& key : Split(text, ',')) {
        int64_t time, value;
        std::string rest;
        if (!ParseTime(key, previous, &time, &rest, error) ||
            !ParseInteger(rest, 0, 100, &value, error)) {
            *error = "--smoothing: " + *error;
            return false;
        }
        pairs->insert(pairs->end(), {int32_t(time), int32_t(value)});
        previous = time;
    }
    return true;
}

bool ParseColourKeys(const std::string& text, std::vector<int32_t> (&channels)[3],
                     std::string* error) {
    int64_t previous = -1;
    for (const std::string& key : Split(text, '/')) {
        int64_t time;
        std::string rest;
        std::vector<int64_t> rgb;
        if (!ParseTime(key, previous, &time, &rest, error) ||
            !ParseIntegerList(rest, 3, 3, 0, 255, &rgb, error)) {
            *error = "--colour: " + *error;
            return false;
        }
        // "500:255,0,10" appends 500,255 to red, 500,0 to green and 500,10 to blue, so the
        // channels keep the same times.
        for (int c = 0; c < 3; ++c) channels[c].insert(channels[c].end(), {int32_t(time), int32_t(rgb[c])});
        previous = time;
    }
    return true;
}

}  // namespace zova_cli
