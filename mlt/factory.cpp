// The module's entry point: MLT finds the six transitions and their YAML
// metadata through mlt_register, the only symbol the module exports.
#include <climits>
#include <cstdio>

#include "transition.h"

namespace {

// The metadata of one transition, from the module's folder of MLT's data
// (MLT_DATA/zova).
mlt_properties Metadata(mlt_service_type, const char*, void* file) {
    char path[PATH_MAX];
    const char* data = mlt_environment("MLT_DATA");
    if (data == nullptr) return nullptr;
    const int length =
        std::snprintf(path, sizeof path, "%s/zova/%s", data, static_cast<const char*>(file));
    if (length < 0 || size_t(length) >= sizeof path) return nullptr;
    return mlt_properties_parse_yaml(path);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) MLT_REPOSITORY {
    for (const zova_mlt::TransitionName& t : zova_mlt::kTransitions) {
        MLT_REGISTER(mlt_service_transition_type, t.id, zova_mlt::CreateTransition);
        MLT_REGISTER_METADATA(mlt_service_transition_type, t.id, Metadata,
                              const_cast<char*>(t.metadata));
    }
}
