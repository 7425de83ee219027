// zova transitions: what the plug-in offers, as the host editor learns it,
// with each transition's thumbnail saved as a PNG.
#include <cstdio>
#include <string>

#include "command.h"
#include "folders.h"
#include "picture.h"
#include "plugin_session.h"
#include "stand_in.h"
#include "zova32.h"

namespace zova_cli {

namespace {

constexpr uint32_t kThumbWidth = 80, kThumbHeight = 60;

// The thumbnail's pixels: 24-bit, blue, green, red, rows bottom-up.
Picture ThumbnailPicture(const uint8_t* pixels) {
    Picture picture = MakePicture(kThumbWidth, kThumbHeight);
    for (uint32_t y = 0; y < kThumbHeight; ++y) {
        // Turns the picture upright: y = 0 reads stored row 59, which starts at byte 59 * 240 =
        // 14160. Rows of 80 * 3 = 240 bytes follow each other without padding.
        const uint8_t* row = pixels + (kThumbHeight - 1 - y) * kThumbWidth * 3;
        for (uint32_t x = 0; x < kThumbWidth; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            // Swaps blue and red into the order of Picture, and the source has no alpha, so each
            // pixel is made opaque.
            p[0] = row[3 * x + 2];
            p[1] = row[3 * x + 1];
            p[2] = row[3 * x];
            p[3] = 255;
        }
    }
    return picture;
}

// Only spaces are replaced, so "Color Zerivodur" becomes "Color-Zerivodur" and other characters go
// into the path as they are.
std::string FileName(const std::string& name) {
    std::string file;
    for (char c : name) file += c == ' ' ? '-' : c;
    return file;
}

int RunTransitions(const Arguments& args) {
    PluginSession session;
    std::string error;
    if (!session.Open(&error)) return Fail(error);
    const std::string* out = args.Value("--output");
    const std::string folder = out ? *out : "out/thumbnails";
    // Done before the listing, so a folder that can't be made ends the run with nothing listed.
    if (!MakeFolder(folder, &error)) return Fail(error);

    std::printf("%d transitions in Zerivodur.tra:\n", int(session.transitions().size()));
    for (const TransitionEntry& t : session.transitions()) {
        // The host learns a transition's parameters from its dialog.
        StandInReset();
        session.host().EditParameters(t.index);
        const StandInLog* log = StandInGetLog();
        std::string parameters;
        for (int32_t k = 0; k < log->dialogCount; ++k) {
            // Builds entries such as "Smoothing 0..100 (default 50)", with a comma before each but
            // the first.
            parameters += (k ? ", " : "") + std::string(log->dialogNames[k]) + " " +
                          std::to_string(log->dialogMinimum[k]) + ".." +
                          std::to_string(log->dialogMaximum[k]) + " (default " +
                          std::to_string(log->dialogDefaults[k]) + ")";
        }
        const bool yu10 = session.host().RendersDirectly(t.index, ZOVA_FORMAT_YU10);
        std::printf("  %d  %-22s %s; parameters: %s\n", t.index, t.name.c_str(),
                    yu10 ? "BGRA and YU10" : "BGRA only", parameters.c_str());
        // A transition without a thumbnail is still listed, and just gets no file.
        if (t.thumbnail == nullptr) continue;
        const std::string path = folder + "/" + FileName(t.name) + ".png";
        if (!WritePng(path, ThumbnailPicture(t.thumbnail), &error)) return Fail(error);
        std::printf("     thumbnail %s\n", path.c_str());
    }
    return 0;
}

}  // namespace

Command TransitionsCommand() {
    Command command;
    command.name = "transitions";
    command.summary = "lists the plug-in's transitions and saves their thumbnails";
    command.usage = "zova transitions [-o FOLDER]";
    command.description =
        "Loads Zerivodur.tra as the host editor does and lists its transitions:\n"
        "name, the frame formats each renders, and the parameters its dialog\n"
        "offers. Each thumbnail is saved as FOLDER/NAME.png.\n";
    command.options = {{"--output", "-o", "FOLDER", "where the thumbnails go (default out/thumbnails)"}};
    command.run = RunTransitions;
    return command;
}

}  // namespace zova_cli
