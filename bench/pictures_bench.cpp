// zova_pictures_bench: what the About window's pictures cost. Opening the
// window decodes all 51 picture resources of ZOVA32.dll (the 50 logo frames
// and the background) and makes their bitmaps, once; every timer tick then
// draws one logo frame, a 64x64 block copy. Both are timed for a memory
// device context of the screen's format, as the window's is, beside the
// decoding alone; the aims are 50 ms for the opening and 5 ms for the 40
// ticks of a second.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "crash_report.h"
#include "pictures.h"
#include "tga_decode.h"
#include "timing.h"

namespace {

constexpr uint32_t kPictureType = 100;
constexpr int kTicksPerSecond = 40;

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full(path, n);
    return full.substr(0, full.find_last_of(L"\\/") + 1);
}

struct Resource {
    const uint8_t* data;
    uint32_t size;
};

Resource Find(HMODULE module, const wchar_t* name) {
    HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(kPictureType));
    if (info == nullptr) return {nullptr, 0};
    return {static_cast<const uint8_t*>(LockResource(LoadResource(module, info))), SizeofResource(module, info)};
}

// The decoder alone over the 51 resources, into buffers made beforehand.
void DecodeAll(const std::vector<Resource>& resources, std::vector<std::vector<uint32_t>>* buffers) {
    for (size_t i = 0; i < resources.size(); ++i) {
        zova::TgaPicture picture;
        if (!zova::ReadTgaPicture(resources[i].data, resources[i].size, &picture)) continue;
        std::vector<uint32_t>& pixels = (*buffers)[i];
        const zova::TgaTarget whole = {pixels.data(), picture.width, picture.height, 0, picture.height,
                                       zova::AlphaRule::Transparent};
        zova::DecodeTga(resources[i].data, resources[i].size, picture, whole);
    }
}

}  // namespace

int main() {
    zova_crash::InstallCrashReport();
    HMODULE module = LoadLibraryExW((ProgramFolder() + L"ZOVA32.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        std::fprintf(stderr, "zova_pictures_bench: cannot load ZOVA32.dll\n");
        return 1;
    }
    std::vector<Resource> resources = {Find(module, L"FRAME")};
    for (uint16_t k = 1; k <= zova::kLogoFrameCount; ++k) resources.push_back(Find(module, MAKEINTRESOURCEW(k)));
    std::vector<std::vector<uint32_t>> buffers;
    uint32_t bytes = 0;
    for (const Resource& r : resources) {
        zova::TgaPicture picture = {};
        zova::ReadTgaPicture(r.data, r.size, &picture);
        buffers.emplace_back(size_t(picture.width) * picture.height);
        bytes += r.size;
    }

    HDC screen = GetDC(nullptr);
    HDC window = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, 480, 320);
    HGDIOBJ old = SelectObject(window, surface);

    const bench::RepeatPolicy opening = {10, 1.0, 200};
    const double decode = bench::BestSeconds(opening, [&] { DecodeAll(resources, &buffers); });
    const double open = bench::BestSeconds(opening, [&] {
        zova::ReleaseImage(zova::LoadSequenceFrom(module, screen));
        zova::ReleaseImage(zova::LoadImageResourceFrom(module, screen, L"Frame"));
    });
    zova::Sequence* logo = zova::LoadSequenceFrom(module, screen);
    const bench::RepeatPolicy ticks = {20, 0.5, 100000};
    const double second = bench::BestSeconds(ticks, [&] {
        for (int tick = 0; tick < kTicksPerSecond; ++tick) zova::DrawSequenceFrame(logo, window, 35, 35);
        GdiFlush();
    });

    std::printf("\nAbout window pictures, %zu resources (%u bytes), screen at %d bits a pixel, best runs\n",
                resources.size(), unsigned(bytes), GetDeviceCaps(screen, BITSPIXEL));
    std::printf("  decoding alone                  %8.3f ms\n", decode * 1e3);
    std::printf("  opening: decode and make bitmaps %7.3f ms   aim under 50 ms\n", open * 1e3);
    std::printf("  one second of ticks (%d draws)  %8.3f ms   aim under 5 ms\n", kTicksPerSecond, second * 1e3);

    zova::ReleaseImage(logo);
    SelectObject(window, old);
    DeleteObject(surface);
    DeleteDC(window);
    ReleaseDC(nullptr, screen);
    FreeLibrary(module);
    return 0;
}
