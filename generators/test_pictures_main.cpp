// test_pictures: writes the demo's two input pictures, bars.png and
// rings.png, into a folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "crash_report.h"
#include "picture.h"
#include "test_pictures.h"

namespace {

const char kUsage[] =
    "usage: test_pictures FOLDER [WIDTHxHEIGHT]\n"
    "Writes FOLDER/bars.png and FOLDER/rings.png, 720x486 unless a size is\n"
    "given. The folder must exist.\n";

// Each strtoul must consume at least one digit, and the two must stop at the x and at the end of
// the text: 640x480 passes, 640x and 640x480p do not. The outputs are written only on success.
bool ParseSize(const char* text, uint32_t* width, uint32_t* height) {
    char* end = nullptr;
    const unsigned long w = std::strtoul(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    const unsigned long h = std::strtoul(rest, &end, 10);
    // The range is checked before the values are narrowed to 32 bits; a number too large for
    // strtoul comes back as ULONG_MAX and fails the upper limit.
    if (end == rest || *end != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    *width = uint32_t(w);
    *height = uint32_t(h);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    // Tested before the argument count, so a help request succeeds even with extra arguments.
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    uint32_t width = 720, height = 486;
    if (argc == 3 && !ParseSize(argv[2], &width, &height)) {
        std::fprintf(stderr, "test_pictures: \"%s\" is not a size such as 720x486\n", argv[2]);
        return 1;
    }
    const std::string folder = argv[1];
    const struct {
        const char* name;
        zova_cli::Picture (*draw)(uint32_t, uint32_t);
    } pictures[] = {{"bars.png", zova_generators::ColourBars}, {"rings.png", zova_generators::Rings}};
    for (const auto& picture : pictures) {
        const std::string path = folder + "/" + picture.name;
        std::string error;
        // Pictures are drawn and written one at a time, and the first failure ends the run, so
        // bars.png can be left behind without rings.png.
        if (!zova_cli::WritePng(path, picture.draw(width, height), &error)) {
            std::fprintf(stderr, "test_pictures: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
