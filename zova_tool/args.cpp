/*
 * The pointer returned leads into the options map, not to a copy.
 */
#include "args.h"

namespace zova_cli {

const std::string* Arguments::Value(const std::string& name) const {
    const auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
}

}  // namespace zova_cli
