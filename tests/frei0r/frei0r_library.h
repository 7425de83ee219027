// A frei0r plug-in opened with dlopen, its functions looked up by name, as a
// host loads it; and the plug-ins of this project by file name.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <frei0r.h>
}

namespace zova_test {

class Frei0rLibrary {
public:
    // Opens `path`; ok() tells whether it opened with every function.
    explicit Frei0rLibrary(const std::string& path);
    ~Frei0rLibrary();
    Frei0rLibrary(const Frei0rLibrary&) = delete;
    Frei0rLibrary& operator=(const Frei0rLibrary&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    int (*init)() = nullptr;
    void (*deinit)() = nullptr;
    void (*get_plugin_info)(f0r_plugin_info_t*) = nullptr;
    void (*get_param_info)(f0r_param_info_t*, int) = nullptr;
    f0r_instance_t (*construct)(unsigned, unsigned) = nullptr;
    void (*destruct)(f0r_instance_t) = nullptr;
    void (*set_param_value)(f0r_instance_t, f0r_param_t, int) = nullptr;
    void (*get_param_value)(f0r_instance_t, f0r_param_t, int) = nullptr;
    void (*update)(f0r_instance_t, double, const uint32_t*, uint32_t*) = nullptr;
    void (*update2)(f0r_instance_t, double, const uint32_t*, const uint32_t*, const uint32_t*,
                    uint32_t*) = nullptr;

private:
    void* handle_ = nullptr;
    std::string error_;
};

// The folder the native build puts the plug-ins in (ZOVA_FREI0R_DIR).
std::string Frei0rFolder();

// The six plug-ins by file name, in the order of the effect table, and the
// path of one of them.
constexpr const char* kFrei0rFiles[6] = {"zerivodur",           "black_zerivodur",
                                         "white_zerivodur",     "color_zerivodur",
                                         "difference_zerivodur", "maximum_zerivodur"};
std::string Frei0rPath(const char* file);

}  // namespace zova_test
