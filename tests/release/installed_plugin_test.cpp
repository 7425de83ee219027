// The transition plug-in as a user installs it: Zerivodur.tra, ZOVA32.dll and
// Tovel32.dll copied from the release archive into the host's program folder,
// beside its callback.dll and this program, which hosts the plug-in as the
// editor does. The release check runs it in a fresh Wine prefix, where that
// folder holds the only copy of the engine.
//
// Each transition renders the frame at the middle of a transition, where the
// weights are half and half (or all the colour's) and the plain and the MMX
// arithmetic agree on these even byte values, whichever the machine takes.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "host_record.h"
#include "plugin_host.h"

namespace {

using zova_host::PluginHost;
using zova_host::ProgramDirectory;

uint32_t Pixel(uint32_t blue, uint32_t green, uint32_t red, uint32_t alpha) {
    return blue | green << 8 | red << 16 | alpha << 24;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The folder the process took a loaded module from.
std::string ModuleFolder(const char* name) {
    const HMODULE module = GetModuleHandleA(name);
    if (module == nullptr) return "(not loaded)";
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    const std::string full(path, n);
    return full.substr(0, full.find_last_of("\\/") + 1);
}

TEST(InstalledPlugin, LoadsTheEngineFromTheHostsFolder) {
    const std::string folder = ProgramDirectory();
    PluginHost host(folder + "Zerivodur.tra", folder);
    ASSERT_TRUE(host.loaded()) << host.error();
    EXPECT_EQ(Lower(ModuleFolder("ZOVA32.dll")), Lower(folder));
    EXPECT_EQ(Lower(ModuleFolder("Tovel32.dll")), Lower(folder));
}

TEST(InstalledPlugin, ListsTheSixTransitionsWithTheirThumbnails) {
    const std::string folder = ProgramDirectory();
    PluginHost host(folder + "Zerivodur.tra", folder);
    ASSERT_TRUE(host.loaded()) << host.error();
    const char* const names[] = {"Zerivodur", "Black Zerivodur", "White Zerivodur",
                                 "Color Zerivodur", "Difference Zerivodur", "Maximum Zerivodur"};
    ASSERT_EQ(host.Count(), 6);
    for (int32_t index = 1; index <= 6; ++index) {
        SCOPED_TRACE(testing::Message() << "transition " << index);
        const zova_host::TransitionInfo info = host.Describe(index);
        EXPECT_EQ(info.name, names[index - 1]);
        EXPECT_NE(info.thumbnail, nullptr);
    }
}

TEST(InstalledPlugin, RendersTheMiddleFrameOfEachTransition) {
    const std::string folder = ProgramDirectory();
    PluginHost host(folder + "Zerivodur.tra", folder);
    ASSERT_TRUE(host.loaded()) << host.error();
    // Outgoing (40, 100, 200, 0), incoming (120, 20, 60, 0), bytes blue,
    // green, red, alpha. No parameter block: Smoothing 50, and Color
    // Zerivodur's colour the parameters' defaults (128, 128, 128).
    const struct {
        int32_t index;
        uint32_t expected;
    } cases[] = {
        {1, Pixel(80, 60, 130, 0)},       // half of each
        {2, Pixel(0, 0, 0, 255)},         // all black
        {3, Pixel(255, 255, 255, 255)},   // all white
        {4, Pixel(128, 128, 128, 255)},   // all the colour
        {5, Pixel(40, 40, 70, 0)},        // |half - half|
        {6, Pixel(60, 50, 100, 0)},       // the larger half
    };
    const uint32_t width = 64, height = 48;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.index);
        std::vector<uint32_t> a(width * height, Pixel(40, 100, 200, 0));
        std::vector<uint32_t> b(width * height, Pixel(120, 20, 60, 0));
        PluginHost::Frame frame{a.data(), b.data(), width, height, 0, 5, 10, 0};
        const uint32_t flags = host.Render(c.index, frame);
        EXPECT_EQ(flags, zerivodur::kRendered);
        const size_t wrong = size_t(std::count_if(a.begin(), a.end(),
                                                  [&](uint32_t p) { return p != c.expected; }));
        EXPECT_EQ(wrong, 0u) << "first pixel " << std::hex << a[0] << ", expected " << c.expected;
    }
}

}  // namespace
