// The six transitions as MLT transitions: their ids and rows of the effect
// table, and the function MLT calls to make one.
#pragma once

#include <cstdint>

extern "C" {
#include <framework/mlt.h>
}

namespace zova_mlt {

struct TransitionName {
    const char* id;        // the service's name in MLT
    const char* metadata;  // its YAML file in the module's data folder
    int32_t index;         // its row of the effect table
};

constexpr int kTransitionCount = 6;
extern const TransitionName kTransitions[kTransitionCount];

// MLT's constructor of a transition (an mlt_register_callback): `id` is one
// of kTransitions; null for any other.
void* CreateTransition(mlt_profile profile, mlt_service_type type, const char* id,
                       const void* arg);

}  // namespace zova_mlt
