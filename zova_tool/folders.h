// Output folders of the zova commands.
#pragma once

#include <string>

namespace zova_cli {

// Creates the folder and any missing parents; false with a message if not.
bool MakeFolder(const std::string& path, std::string* error);

}  // namespace zova_cli
