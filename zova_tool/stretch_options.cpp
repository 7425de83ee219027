// Options of Stretch: per field the centre and the magnification, and one
// mode of sampling for the whole frame.
#include "kernel_options.h"
#include "values.h"

namespace zova_cli {

namespace {

// Within these every position falls on the line: a centre no further out
// than the line's ends, and a magnification, not a shrink.
constexpr double kOffsetLimit = 50, kScaleMin = 1, kScaleMax = 1000;

bool ReadStretch(const Arguments& args, KernelRequest* request, std::string* error) {
    const struct {
        const char* option;
        double min, max, byDefault;
        double* field;
    } perField[] = {
        {"--offset", -kOffsetLimit, kOffsetLimit, 0, request->job.offsetX},
        {"--scale", kScaleMin, kScaleMax, 2, request->job.scaleX},
    };
    for (const auto& p : perField) {
        p.field[0] = p.field[1] = p.byDefault;
        const std::string* text = args.Value(p.option);
        const auto parseOne = [&p](const std::string& part, double* out, std::string* e) {
            return ParseNumber(part, p.min, p.max, out, e);
        };
        if (text && !ParsePerField(p.option, *text, p.field, parseOne, error)) return false;
    }
    request->job.mode = 1;
    if (const std::string* text = args.Value("--mode")) {
        size_t mode;
        if (!ParseChoice(*text, {"nearest", "linear"}, &mode, error)) {
            *error = "--mode: " + *error;
            return false;
        }
        request->job.mode = uint32_t(mode);
    }
    return true;
}

}  // namespace

KernelOptionGroup StretchGroup() {
    return {kStretchOptions,
            {
                {"--offset", nullptr, "P[/P]",
                 "the centre of the stretch, per cent of the line\n"
                 "right of its middle, -50..50 (default 0: the\n"
                 "middle; -50 the left end, 50 the right end)"},
                {"--scale", nullptr, "S[/S]",
                 "the magnification about the centre, 1..1000\n"
                 "(default 2; 1 leaves the lines as they are)"},
                {"--mode", nullptr, "nearest|linear",
                 "one word of each picture per pixel, or the\n"
                 "straight line between two (default linear)"},
            },
            ReadStretch};
}

}  // namespace zova_cli
