// The instruction sets a kernel test runs its forms on.
#pragma once

#include <vector>

#include "isa.h"

namespace zova_test {

inline constexpr zova::Isa kEveryIsa[] = {zova::Isa::Scalar, zova::Isa::Mmx, zova::Isa::Sse2,
                                          zova::Isa::Avx2, zova::Isa::Avx512};
static_assert(sizeof kEveryIsa / sizeof kEveryIsa[0] == zova::kIsaCount, "every Isa is listed");

// The instruction sets this processor executes.
inline std::vector<zova::Isa> AvailableIsas() {
    std::vector<zova::Isa> out;
    for (zova::Isa isa : kEveryIsa) {
        if (isa <= zova::BestIsa()) out.push_back(isa);
    }
    return out;
}

}  // namespace zova_test
