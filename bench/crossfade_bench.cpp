#include "crossfade_bench.h"

#include <cstdio>
#include <string>

#include "baselines.h"
#include "crossfade.h"
#include "isa.h"

namespace bench {

namespace {

using zova::Arithmetic;
using zova::Crossfade;
using zova::Isa;

struct CrossfadePath {
    Crossfade kind;
    Arithmetic arithmetic;
    Isa simd;
};

// The path that ChosenCrossfade runs. Set before each call; the workers read
// it after CreateThread, which orders the write before their start.
CrossfadePath chosenPath;

uint32_t ZOVA_CALL ChosenCrossfade(const RenderSlice* slice) {
    zova::RunCrossfade(slice, chosenPath.kind, {chosenPath.arithmetic, chosenPath.simd});
    return 0;
}

const char* ExportName(Crossfade kind) {
    switch (kind) {
        case Crossfade::Zerivodur: return "Zerivodur";
        case Crossfade::Colour: return "ColorCrossfade";
        case Crossfade::Difference: return "DifferenceCrossfade";
        case Crossfade::Maximum: return "MaximumCrossfade";
    }
    return "?";
}

const char* ArithmeticName(Arithmetic arithmetic) {
    return arithmetic == Arithmetic::Lanes ? "mmx" : "plain";
}


// The instruction sets to time: the best one, or every one up to it.
std::vector<Isa> SimdsToTime(bool everySimd) {
    const Isa best = zova::BestIsa();
    if (!everySimd) return {best};
    std::vector<Isa> simds;
    for (Isa simd : {Isa::Scalar, Isa::Mmx, Isa::Sse2, Isa::Avx2}) {
        if (simd <= best) simds.push_back(simd);
    }
    return simds;
}

std::string Label(const CrossfadePath& path) {
    char text[64];
    std::snprintf(text, sizeof text, "%-20s %-6s %s", ExportName(path.kind),
                  ArithmeticName(path.arithmetic), SimdName(path.simd));
    return text;
}

void PrintTitle(const FrameShape& shape, const FrameSet& frames) {
    std::printf("\n%ux%u %s, %.1f MB per frame: Mpixels/s, %% of read-two-write-one in the "
                "same column\n",
                shape.width, shape.height, FormatName(shape), double(frames.frameBytes()) / 1e6);
}

// One row of the table: a baseline kernel, or ChosenCrossfade on a path.
struct Row {
    std::string label;
    KernelProc kernel;
    CrossfadePath path;
    bool gapBefore;
    std::vector<double> best;
};

void TimeRowInto(Row& row, const RenderJob& job, const BenchSettings& settings) {
    chosenPath = row.path;
    const std::vector<double> seconds = TimeRow(job, row.kernel, settings.modes, settings.repeat);
    if (row.best.empty()) {
        row.best = seconds;
        return;
    }
    for (size_t i = 0; i < seconds.size(); ++i) {
        if (seconds[i] < 0.0 || row.best[i] < 0.0) {
            row.best[i] = -1.0;
        } else if (seconds[i] < row.best[i]) {
            row.best[i] = seconds[i];
        }
    }
}

// Times the direct call of a row again, keeping the faster figure.
void RetimeDirect(Row& row, const RenderJob& job, const BenchSettings& settings) {
    const double seconds = TimeCall(job, row.kernel, settings.modes[0], settings.repeat);
    if (seconds >= 0.0 && seconds < row.best[0]) row.best[0] = seconds;
}

std::vector<Row> PathRows(bool everySimd) {
    std::vector<Row> rows;
    const Crossfade kinds[] = {Crossfade::Zerivodur, Crossfade::Colour, Crossfade::Difference,
                               Crossfade::Maximum};
    const std::vector<Isa> simds = SimdsToTime(everySimd);
    for (Crossfade kind : kinds) {
        for (Arithmetic arithmetic : {Arithmetic::Plain, Arithmetic::Lanes}) {
            if (arithmetic == Arithmetic::Lanes && kind == Crossfade::Maximum) continue;
            for (size_t i = 0; i < simds.size(); ++i) {
                const CrossfadePath path = {kind, arithmetic, simds[i]};
                rows.push_back({Label(path), ChosenCrossfade, path, simds.size() > 1 && i == 0, {}});
            }
        }
    }
    return rows;
}

}  // namespace

const char* SimdName(Isa simd) {
    switch (simd) {
        case Isa::Scalar: return "none";
        case Isa::Mmx: return "mmx";
        case Isa::Sse2: return "sse2";
        case Isa::Avx2: return "avx2";
    }
    return "?";
}

DirectFigures BenchCrossfades(const FrameShape& shape, bool everySimd,
                              const BenchSettings& settings) {
    DirectFigures figures;
    FrameSet frames(shape);
    if (!frames.ok()) {
        std::printf("\n%ux%u %s: could not allocate the frames\n", shape.width, shape.height,
                    FormatName(shape));
        return figures;
    }
    const RenderJob& job = frames.job();

    // Rows 0 and 1 are the baselines; the read-two-write-one one needs SSE2.
    const bool haveSse2 = zova::BestIsa() >= Isa::Sse2;
    const CrossfadePath none = {Crossfade::Zerivodur, Arithmetic::Plain, Isa::Scalar};
    std::vector<Row> rows = {{"memcpy (read one, write one)", CopyBaseline, none, false, {}}};
    if (haveSse2) rows.push_back({"avg (read two, write one)", AverageBaseline, none, false, {}});
    const size_t firstPath = rows.size();
    for (Row& row : PathRows(everySimd)) rows.push_back(std::move(row));

    // Every row is timed once per round and keeps its best: a spell of
    // interference from other work on the machine then spoils one sample of
    // many rows rather than every sample of one. The baselines' direct calls,
    // which the cache traffic of other work moves the most, are timed again
    // after every path row, so their best comes from as quiet a moment as
    // the kernels' best does.
    for (int round = 0; round < settings.rounds; ++round) {
        for (size_t i = 0; i < rows.size(); ++i) {
            TimeRowInto(rows[i], job, settings);
            if (i < firstPath) continue;
            for (size_t b = 0; b < firstPath; ++b) RetimeDirect(rows[b], job, settings);
        }
    }

    PrintTitle(shape, frames);
    PrintColumnTitles("kernel               arith  instructions", settings.modes);
    const std::vector<double>* reference = haveSse2 ? &rows[1].best : nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.gapBefore) std::printf("\n");
        PrintRow(row.label, row.best, frames.pixels(), &row.best == reference ? nullptr : reference);
        if (i >= firstPath && row.path.kind == Crossfade::Zerivodur &&
            row.path.simd == zova::BestIsa()) {
            (row.path.arithmetic == Arithmetic::Lanes ? figures.zerivodurMmx
                                                    : figures.zerivodurPlain) = row.best[0];
        }
    }
    if (haveSse2) figures.average = rows[1].best[0];
    return figures;
}

}  // namespace bench
