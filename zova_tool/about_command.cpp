// zova about: the About window as the host's About command opens it,
// through the plug-in, for a transition; optionally with the Advanced
// dialog open, and saved as a PNG instead of left to the user.
#include <windows.h>

#include <cstdio>
#include <string>

#include "about_desktop.h"
#include "about_screen.h"
#include "command.h"
#include "picture.h"
#include "plugin_session.h"

namespace zova_cli {

namespace {

// A point of the window's information area, where a click opens the
// Advanced dialog.
constexpr int kInfoX = 120, kInfoY = 250;
// How long the logo turns before the picture is taken.
constexpr DWORD kTurningMs = 1000;

// Waits up to `ms` for `done`, handling this thread's messages meanwhile.
template <typename Done>
bool WaitFor(Done done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    return true;
}

Picture ToPicture(const zova_host::ScreenPixels& pixels) {
    Picture picture = MakePicture(uint32_t(pixels.width), uint32_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t rgb = pixels.At(x, y);
            uint8_t* p = picture.Pixel(uint32_t(x), uint32_t(y));
            p[0] = uint8_t(rgb >> 16);
            p[1] = uint8_t(rgb >> 8);
            p[2] = uint8_t(rgb);
            p[3] = 255;
        }
    }
    return picture;
}

int RunAbout(const Arguments& args) {
    if (args.positional.size() > 1) return Fail("about: takes one transition name at most (quote a name with spaces)");
    // Seen at once, not after the wait for a window that cannot come.
    if (!DesktopMakesWindows()) {
        if (OnOwnDesktop()) return Fail("about: the About window cannot open: " + NoWindowReason());
        unsigned long code = 1;
        std::string error;
        if (!RunAgainOnOwnDesktop(&code, &error)) return Fail("about: " + error);
        return int(code);
    }
    if (OnOwnDesktop()) ReturnToDefaultDesktop();
    PluginSession session;
    std::string error;
    if (!session.Open(&error)) return Fail(error);
    int32_t index = 0;  // the plug-in's own row: its name, no description
    if (!args.positional.empty()) {
        const TransitionEntry* entry = session.Find(args.positional[0]);
        if (entry == nullptr) {
            return Fail("about: no transition \"" + args.positional[0] + "\"; the transitions are " + session.Names());
        }
        index = entry->index;
    }
    session.host().ShowAbout(index, nullptr);
    HWND window = nullptr;
    if (!WaitFor([&] { return (window = zova_host::FindAboutWindow()) != nullptr; }, 5000)) {
        return Fail("about: the About window did not open");
    }
    SendMessageW(window, WM_NULL, 0, 0);  // comes back once the window is made
    if (args.Has("--advanced")) {
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kInfoX, kInfoY));
        if (!WaitFor([&] { return zova_host::FindAdvancedDialog(window) != nullptr; }, 5000)) {
            return Fail("about: the Advanced dialog did not open");
        }
    }
    const std::string* screenshot = args.Value("--screenshot");
    if (screenshot == nullptr) {
        std::printf("The About window is open; a key, a click elsewhere or closing it ends zova.\n");
        WaitFor([] { return zova_host::FindAboutWindow() == nullptr; }, INFINITE);
        return 0;
    }
    WaitFor([] { return false; }, kTurningMs);
    const Picture picture = ToPicture(zova_host::CaptureAboutWindow(window));
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitFor([] { return zova_host::FindAboutWindow() == nullptr; }, 5000);
    if (!WritePng(*screenshot, picture, &error)) return Fail(error);
    std::printf("%s\n", screenshot->c_str());
    return 0;
}

}  // namespace

Command AboutCommand() {
    Command command;
    command.name = "about";
    command.summary = "opens the About window as the host's About command does";
    command.usage = "zova about [NAME] [--screenshot OUT.png] [--advanced]";
    command.description =
        "Opens the engine's About window through the plug-in, as the host editor's\n"
        "About command does for the transition NAME (the plug-in's own row when no\n"
        "name is given), and waits until the window closes: a key, a click outside\n"
        "it or closing it. Clicks on the title and the footer open the product's\n"
        "web pages; a click on the information opens the Advanced dialog, whose OK\n"
        "sets the shared words Processors, MMX and CMOV for every process.\n";
    command.options = {
        {"--screenshot", nullptr, "OUT.png",
         "let the logo turn for a second, save the window as a PNG and close it"},
        {"--advanced", nullptr, nullptr, "open the Advanced dialog first, as a click on the information does"},
    };
    command.footer = "Windows need an X display: make demo and make test start Xvfb when there is none.";
    command.run = RunAbout;
    return command;
}

}  // namespace zova_cli
