// The option of Stop: how the lines of the other field are rebuilt.
#include "kernel_options.h"
#include "values.h"

namespace zova_cli {

namespace {

bool ReadFieldMode(const Arguments& args, KernelRequest* request, std::string* error) {
    request->job.mode = 2;
    const std::string* text = args.Value("--mode");
    if (!text) return true;
    size_t mode;  // the engine's numbers, in this order
    if (!ParseChoice(*text, {"repeat", "average", "blend"}, &mode, error)) {
        *error = "--mode: " + *error;
        return false;
    }
    request->job.mode = uint32_t(mode);
    return true;
}

}  // namespace

KernelOptionGroup FieldGroup() {
    return {kFieldOptions,
            {
                {"--mode", nullptr, "repeat|average|blend",
                 "how a line of the other field is rebuilt: a copy\n"
                 "of the line below (above, at the bottom), the\n"
                 "mean of the lines above and below, or that mean\n"
                 "only as far as the line departs from it\n"
                 "(default blend)"},
            },
            ReadFieldMode};
}

}  // namespace zova_cli
