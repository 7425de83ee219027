/*
 * Makes a folder, testing the error code and not the returned bool, which is also false for a
 * folder that already exists.
 */
#include "folders.h"

#include <filesystem>
#include <system_error>

#include "wide_text.h"

namespace zova_cli {

bool MakeFolder(const std::string& path, std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(std::filesystem::path(Wide(path)), failure);
    if (failure) {
        *error = "cannot create the folder " + path + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace zova_cli
