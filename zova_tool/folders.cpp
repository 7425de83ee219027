#include "folders.h"

#include <filesystem>
#include <system_error>

namespace zova_cli {

bool MakeFolder(const std::string& path, std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(path, failure);
    if (failure) {
        *error = "cannot create the folder " + path + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace zova_cli
