// zova_tool_bench: the zova tool at the speed of its engine. The PNG
// encoder on 1080p frames at stb's compression levels and filter choices,
// then zova.exe itself: a 60-frame 1920x1080 `zova transition` against one
// `zova kernel Zerivodur` of one such frame on the warm wineserver of `make
// bench` (aim: at most 8 times as long), and the transition with fifteen
// Render workers against one (aim: no slower), and the frames of that
// transition through the plug-in alone, one after another and side by side,
// with one and fifteen workers: what rendering frames side by side can hide
// of Render's start of its workers. Figures are ratios within this run.
#include <windows.h>

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "crash_report.h"
#include "picture.h"
#include "plugin_host.h"
#include "stb_builtin_png.h"
#include "test_pictures.h"
#include "timing.h"
#include "wide_text.h"

namespace {

constexpr uint32_t kWidth = 1920, kHeight = 1080;

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path, n);
    return full.substr(0, full.find_last_of(L"\\/") + 1) + name;
}

// Runs zova with the arguments, its output to nowhere; its seconds, or -1
// if it failed.
double RunZova(const std::wstring& arguments) {
    std::wstring line = L"\"" + BesideThisProgram(L"zova.exe") + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = nowhere;
    start.hStdOutput = nowhere;
    start.hStdError = nowhere;
    PROCESS_INFORMATION process = {};
    const double begin = bench::Now();
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &process)) {
        CloseHandle(nowhere);
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    const double took = bench::Now() - begin;
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(nowhere);
    return code == 0 ? took : -1;
}

double BestOf(int runs, const std::wstring& arguments) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double took = RunZova(arguments);
        if (took < 0) return -1;
        if (took < best) best = took;
    }
    return best;
}

// A frame as the middle of a transition shows it: the two pictures mixed.
zova_cli::Picture MiddleFrame(const zova_cli::Picture& a, const zova_cli::Picture& b) {
    zova_cli::Picture mix = a;
    for (size_t i = 0; i < mix.rgba.size(); ++i) mix.rgba[i] = uint8_t((a.rgba[i] + b.rgba[i]) / 2);
    for (size_t i = 3; i < mix.rgba.size(); i += 4) mix.rgba[i] = 255;
    return mix;
}

void EncoderTable(const zova_cli::Picture& frame) {
    std::printf("PNG encoding of one 1920x1080 frame, one thread\n");
    std::printf("  %-44s %7s %8s\n", "deflate, level, filter", "ms", "KiB");
    const int savedLevel = stbi_write_png_compression_level, savedFilter = stbi_write_force_png_filter;
    const struct {
        bool zlib;
        int level, filter;  // filter -1: the best of the five for each line
        const char* name;
    } choices[] = {
        {false, 8, -1, "stb's own, 8, best per line (stb's default)"},
        {false, 8, 1, "stb's own, 8, Sub"},
        {true, 6, -1, "zlib, 6, best per line"},
        {true, 3, -1, "zlib, 3, best per line"},
        {true, 1, -1, "zlib, 1, best per line"},
        {true, 6, 1, "zlib, 6, Sub"},
        {true, 3, 1, "zlib, 3, Sub"},
        {true, 1, 1, "zlib, 1, Sub"},
        {true, 1, 4, "zlib, 1, Paeth"},
    };
    for (const auto& c : choices) {
        size_t bytes = 0;
        const auto encode = [&] {
            if (c.zlib) {
                stbi_write_png_compression_level = c.level;
                stbi_write_force_png_filter = c.filter;
                std::vector<uint8_t> png;
                std::string error;
                zova_cli::EncodePng(frame, &png, &error);
                bytes = png.size();
            } else {
                BuiltinPng png;
                EncodeWithStbDeflate(frame.rgba.data(), int(frame.width), int(frame.height), c.level,
                                     c.filter, &png);
                bytes = png.bytes;
            }
        };
        const double seconds = bench::BestSeconds({3, 0.5, 20}, encode);
        std::printf("  %-44s %7.1f %8zu\n", c.name, seconds * 1000, bytes / 1024);
    }
    stbi_write_png_compression_level = savedLevel;
    stbi_write_force_png_filter = savedFilter;
    std::printf("  the tool: zlib, level %d, filter %d\n\n", savedLevel, savedFilter);
}

// Frames of Zerivodur through the plug-in, without files: `frames` of them,
// `sideBySide` threads each rendering every sideBySide-th frame into a frame
// of its own, as zova transition's pool does. Seconds for all of them.
struct SideBySide {
    const zova_host::PluginHost* host;
    const std::vector<uint32_t>* a;
    const std::vector<uint32_t>* b;
    int32_t frames, sideBySide, first;
};

DWORD WINAPI RenderEvery(void* context) {
    const SideBySide& job = *static_cast<const SideBySide*>(context);
    std::vector<uint32_t> out;
    for (int32_t position = job.first; position < job.frames; position += job.sideBySide) {
        out = *job.a;
        job.host->Render(1, {out.data(), const_cast<uint32_t*>(job.b->data()), kWidth, kHeight, 0,
                             position, job.frames, 0});
    }
    return 0;
}

double RenderSideBySide(const zova_host::PluginHost& host, const std::vector<uint32_t>& a,
                        const std::vector<uint32_t>& b, int32_t sideBySide) {
    std::vector<SideBySide> jobs;
    for (int32_t t = 0; t < sideBySide; ++t) jobs.push_back({&host, &a, &b, 60, sideBySide, t});
    const double begin = bench::Now();
    std::vector<HANDLE> threads;
    for (SideBySide& job : jobs) threads.push_back(CreateThread(nullptr, 0, RenderEvery, &job, 0, nullptr));
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    return bench::Now() - begin;
}

// The plug-in's 60 frames with 1 and 15 workers (the shared word Processors,
// put back afterwards), one after another and 6 side by side.
void PluginTable(const zova_cli::Picture& pictureA, const zova_cli::Picture& pictureB) {
    const std::string directory = zova_host::ProgramDirectory();
    const zova_host::PluginHost host(directory + "Zerivodur.tra", directory);
    HMODULE engine = GetModuleHandleA("ZOVA32.dll");
    auto* processors = engine ? reinterpret_cast<volatile LONG*>(GetProcAddress(engine, "Processors"))
                              : nullptr;
    if (!host.loaded() || processors == nullptr) {
        std::fprintf(stderr, "tool bench: no plug-in or no shared word Processors\n");
        return;
    }
    const auto words = [](const zova_cli::Picture& p) {
        std::vector<uint32_t> w(p.rgba.size() / 4);
        std::memcpy(w.data(), p.rgba.data(), p.rgba.size());
        return w;
    };
    const std::vector<uint32_t> a = words(pictureA), b = words(pictureB);
    std::printf("Zerivodur through the plug-in, 60 frames of 1920x1080, no files (best of 3): s\n");
    std::printf("  %-10s %18s %18s\n", "workers", "one after another", "6 side by side");
    const LONG held = InterlockedExchange(processors, 1);
    double one[2] = {};
    for (const LONG workers : {1, 15}) {
        InterlockedExchange(processors, workers);
        double best[2] = {1e30, 1e30};
        for (int run = 0; run < 3; ++run) {
            for (int k = 0; k < 2; ++k) best[k] = std::min(best[k], RenderSideBySide(host, a, b, k ? 6 : 1));
        }
        if (workers == 1) std::copy(best, best + 2, one);
        std::printf("  %-10ld %11.2f (%4.2fx) %11.2f (%4.2fx)\n", long(workers), best[0],
                    best[0] / one[0], best[1], best[1] / one[1]);
    }
    InterlockedExchange(processors, held);
    std::printf("  (x: against 1 worker in the same column)\n\n");
}

}  // namespace

int main() {
    zova_crash::InstallCrashReport();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::string folder = zova_cli::Utf8(temp) + "zova_tool_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryW(zova_cli::Wide(folder).c_str(), nullptr);
    const zova_cli::Picture a = zova_generators::ColourBars(kWidth, kHeight);
    const zova_cli::Picture b = zova_generators::Rings(kWidth, kHeight);
    std::string error;
    const std::string pathA = folder + "\\a.png", pathB = folder + "\\b.png";
    if (!zova_cli::WritePng(pathA, a, &error) || !zova_cli::WritePng(pathB, b, &error)) {
        std::fprintf(stderr, "tool bench: %s\n", error.c_str());
        return 1;
    }
    EncoderTable(MiddleFrame(a, b));
    PluginTable(a, b);

    const std::wstring pictures = L"\"" + zova_cli::Wide(pathA) + L"\" \"" + zova_cli::Wide(pathB) + L"\"";
    const std::wstring frames = L" -o \"" + zova_cli::Wide(folder) + L"\\frames\"";
    const double kernel = BestOf(3, L"kernel Zerivodur " + pictures + L" -o \"" +
                                        zova_cli::Wide(folder) + L"\\out.png\" --position 0.5");
    const double one = BestOf(2, L"transition Zerivodur " + pictures + frames + L" --frames 60 --workers 1");
    const double fifteen = BestOf(2, L"transition Zerivodur " + pictures + frames + L" --frames 60 --workers 15");
    std::printf("The zova tool on 1920x1080 pictures (best of 2-3 runs, warm wineserver)\n");
    if (kernel < 0 || one < 0 || fifteen < 0) {
        std::fprintf(stderr, "tool bench: a zova run failed\n");
        return 1;
    }
    std::printf("  zova kernel Zerivodur, one frame        %6.2f s\n", kernel);
    std::printf("  zova transition, 60 frames, 1 worker    %6.2f s  %5.1f x the kernel (aim <= 8)\n", one,
                one / kernel);
    std::printf("  zova transition, 60 frames, 15 workers  %6.2f s  %5.1f x the kernel, %.2f x 1 worker "
                "(aim <= 1)\n", fifteen, fifteen / kernel, fifteen / one);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(zova_cli::Wide(folder)), ignored);
    return 0;
}
