// zova --version: the release number of the build, from the header that
// cmake/version.cmake generates.
#include <CLI/CLI.hpp>

#include "command.h"
#include "zova_version.h"

namespace zova_cli {

void AddVersionFlag(CLI::App* root) {
    root->set_version_flag("--version", "zova (ZOVA FX) " ZOVA_VERSION_STRING, "prints the release number");
}

}  // namespace zova_cli
