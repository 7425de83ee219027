// Makes the About window's picture resources: frame.tga, the 480x320
// background, and logo01.tga to logo50.tga, the frames of the turning logo,
// as run-length TGA files, into the folder given. The wordmark's font is the
// second argument, or the one the build names.
//
//   about_pictures.exe engine/resources [FONT.ttf]
#include <cstdio>
#include <string>

#include "art.h"
#include "crash_report.h"
#include "tga_file.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "about_pictures: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    using namespace about_pictures;
    if (argc < 2 || argc > 3) return Fail("usage: about_pictures FOLDER [FONT.ttf]");
    const std::string folder = argv[1];
    const char* fontPath = argc == 3 ? argv[2] : kWordmarkFont;

    const std::vector<uint8_t> font = ReadFile(fontPath);
    std::vector<uint32_t> background;
    if (!DrawBackground(font, &background)) return Fail(std::string("cannot read the font ") + fontPath);
    const std::string framePath = folder + "/frame.tga";
    if (!WriteFile(framePath, EncodeTga(background.data(), kBackgroundWidth, kBackgroundHeight))) {
        return Fail("cannot write " + framePath);
    }
    for (uint32_t i = 0; i < kLogoFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/logo%02u.tga", unsigned(i + 1));
        const std::vector<uint32_t> frame = DrawLogoFrame(i);
        if (!WriteFile(folder + name, EncodeTga(frame.data(), kLogoSize, kLogoSize))) {
            return Fail("cannot write " + folder + name);
        }
    }
    return 0;
}
