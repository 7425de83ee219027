/*
 * Loads one plug-in with dlopen and fills a set of function pointers by symbol name, keeping the
 * first failure as text; an empty text is what counts as success.
 */
#include "frei0r_library.h"

#include <dlfcn.h>

namespace zova_test {

namespace {

template <class F>
void Resolve(void* handle, const char* name, F* function, std::string* error) {
    *function = reinterpret_cast<F>(dlsym(handle, name));
    // Later lookups still run after a miss, but only the first missing name is kept.
    if (*function == nullptr && error->empty()) *error = std::string("no ") + name;
}

}  // namespace

Frei0rLibrary::Frei0rLibrary(const std::string& path) {
    // RTLD_LOCAL, as hosts load plug-ins: nothing of one is seen by another.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // dlerror clears its message as it is read, so it is read once.
        const char* why = dlerror();
        error_ = why != nullptr ? why : "dlopen failed";
        // The pointers stay null here; on glibc, dlsym with a null handle would search the whole
        // process instead.
        return;
    }
    Resolve(handle_, "f0r_init", &init, &error_);
    Resolve(handle_, "f0r_deinit", &deinit, &error_);
    Resolve(handle_, "f0r_get_plugin_info", &get_plugin_info, &error_);
    Resolve(handle_, "f0r_get_param_info", &get_param_info, &error_);
    Resolve(handle_, "f0r_construct", &construct, &error_);
    Resolve(handle_, "f0r_destruct", &destruct, &error_);
    Resolve(handle_, "f0r_set_param_value", &set_param_value, &error_);
    Resolve(handle_, "f0r_get_param_value", &get_param_value, &error_);
    Resolve(handle_, "f0r_update", &update, &error_);
    Resolve(handle_, "f0r_update2", &update2, &error_);
}

Frei0rLibrary::~Frei0rLibrary() {
    // The function pointers dangle after this, so none may outlive the object.
    if (handle_ != nullptr) dlclose(handle_);
}

std::string Frei0rFolder() { return ZOVA_FREI0R_DIR; }

std::string Frei0rPath(const char* file) { return Frei0rFolder() + "/" + file + ".so"; }

}  // namespace zova_test
