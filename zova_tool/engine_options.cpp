/*
 * Turns shared command-line options into settings. ParseEngineOptions leaves an option that was
 * not given unset, while ParseFormatOption falls back on BGRA; a refused value gives false and a
 * message that names the option.
 */
#include "engine_options.h"

#include <algorithm>
#include <cstdint>

#include "values.h"
#include "zova32.h"

namespace zova_cli {

bool ParseEngineOptions(const Arguments& args, EngineOptions* out, std::string* error) {
    if (const std::string* mmx = args.Value("--mmx")) {
        // Compared exactly, so "ON" is refused.
        if (*mmx != "on" && *mmx != "off") {
            *error = "--mmx: \"" + *mmx + "\" is neither on nor off";
            return false;
        }
        out->mmx = *mmx == "on";
    }
    if (const std::string* workers = args.Value("--workers")) {
        int64_t value;
        if (!ParseInteger(*workers, 0, INT32_MAX, &value, error)) {
            *error = "--workers: " + *error;
            return false;
        }
        // 0 becomes 1 and a count over the limit becomes ZOVA_MAX_WORKERS, without an error.
        out->workers = uint32_t(std::clamp<int64_t>(value, 1, ZOVA_MAX_WORKERS));
    }
    return true;
}

bool ParseFormatOption(const Arguments& args, uint32_t* format, std::string* error) {
    *format = 0;
    const std::string* text = args.Value("--format");
    if (!text || SameName(*text, "bgra")) return true;
    if (SameName(*text, "yuv") || SameName(*text, "yu10")) {
        *format = ZOVA_FORMAT_YU10;
        return true;
    }
    *error = "--format: \"" + *text + "\" is neither bgra nor yuv";
    return false;
}

}  // namespace zova_cli
