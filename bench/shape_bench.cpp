#include "shape_bench.h"

#include <cstdio>
#include <string>

#include "baselines.h"
#include "isa.h"

namespace bench {

namespace {

using zova::Arithmetic;
using zova::Isa;
using zova::KernelPath;

// One row of the table: a baseline, or a case on one path.
struct Row {
    std::string label;
    zova::PathKernel run;
    KernelPath path;
    RenderJob job;
    const KernelCase* kernelCase;  // null for a baseline
    int baseline;                  // the first row of its baseline's streams; -1 for a baseline
    int streams;                   // how many rows from `baseline`: one per vector width
    bool gapBefore;
    std::vector<double> best;
};

// The instruction sets to time: the best one, or every one up to it.
std::vector<Isa> IsasToTime(bool everyIsa) {
    const Isa best = zova::BestIsa();
    if (!everyIsa) return {best};
    std::vector<Isa> isas;
    for (int isa = 0; isa <= int(best); ++isa) isas.push_back(Isa(isa));
    return isas;
}

// The instruction sets of a traffic's baseline streams: every vector width
// this processor runs (the scalar loop on a processor without SSE2).
std::vector<Isa> StreamIsas() {
    const Isa best = zova::BestIsa();
    if (best < Isa::Sse2) return {Isa::Scalar};
    std::vector<Isa> isas;
    for (int isa = int(Isa::Sse2); isa <= int(best); ++isa) isas.push_back(Isa(isa));
    return isas;
}

std::string CaseLabel(const KernelCase& kernelCase, KernelPath path, char baselineTag) {
    char text[96];
    std::snprintf(text, sizeof text, "%-19s %-7s %-5s %-6s %c", kernelCase.kernel,
                  kernelCase.variant, ArithmeticName(path.arithmetic), zova::IsaName(path.isa),
                  baselineTag);
    return text;
}

// A baseline's row names its tag and its stream's instructions; the legend
// above the table says what each tag does.
std::string BaselineLabel(Traffic traffic, Isa isa) {
    return std::string("[") + BaselineTag(traffic) + "] baseline on " + zova::IsaName(isa);
}

void TimeRowInto(Row& row, const BenchSettings& settings) {
    const std::vector<double> seconds =
        TimeRow(row.job, row.run, row.path, settings.modes, settings.repeat);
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
void RetimeDirect(Row& row, const BenchSettings& settings) {
    const double seconds = TimeCall(row.job, row.run, row.path, settings.modes[0], settings.repeat);
    if (seconds >= 0.0 && seconds < row.best[0]) row.best[0] = seconds;
}

// The baseline rows of each traffic the cases use, in Traffic order, one per
// stream (StreamIsas); the index of each traffic's first row in
// `baselineOf`.
std::vector<Row> BaselineRows(const std::vector<const KernelCase*>& cases, FrameSet& frames,
                              int (&baselineOf)[kTrafficCount]) {
    const std::vector<Isa> streams = StreamIsas();
    std::vector<Row> rows;
    for (int t = 0; t < kTrafficCount; ++t) {
        baselineOf[t] = -1;
        const Traffic traffic = Traffic(t);
        bool used = false;
        for (const KernelCase* c : cases) used = used || c->traffic == traffic;
        if (!used) continue;
        RenderJob job = frames.job();
        // The map baseline reads the map Transform reads.
        if (traffic == Traffic::MapAndOne) {
            job.map = frames.RotationMap();
            if (job.map == nullptr) continue;
        }
        baselineOf[t] = int(rows.size());
        for (Isa isa : streams) {
            rows.push_back({BaselineLabel(traffic, isa), BaselineKernel(traffic),
                            {Arithmetic::Plain, isa}, job, nullptr, -1, 0, false, {}});
        }
    }
    return rows;
}

// The fastest of a baseline's streams in each column: the reference of the
// rows that compare with it. A column none of them measured stays negative.
std::vector<double> FastestStream(const std::vector<Row>& rows, int first, int streams) {
    std::vector<double> fastest = rows[size_t(first)].best;
    for (int k = 1; k < streams; ++k) {
        const std::vector<double>& other = rows[size_t(first + k)].best;
        for (size_t i = 0; i < fastest.size(); ++i) {
            if (other[i] >= 0.0 && (fastest[i] < 0.0 || other[i] < fastest[i])) {
                fastest[i] = other[i];
            }
        }
    }
    return fastest;
}

void PrintTitle(const FrameShape& shape, const FrameSet& frames) {
    std::printf("\n%ux%u %s, %.1f MB per frame: Mpixels/s, and %% of the fastest stream of the "
                "row's baseline in the same column\n",
                shape.width, shape.height, FormatName(shape), double(frames.frameBytes()) / 1e6);
}

}  // namespace

const char* ArithmeticName(Arithmetic arithmetic) {
    return arithmetic == Arithmetic::Lanes ? "mmx" : "plain";
}

std::vector<CaseFigure> BenchShape(const FrameShape& shape,
                                   const std::vector<const KernelCase*>& cases,
                                   const BenchSettings& settings) {
    std::vector<CaseFigure> figures;
    FrameSet frames(shape);
    if (!frames.ok()) {
        std::printf("\n%ux%u %s: could not allocate the frames\n", shape.width, shape.height,
                    FormatName(shape));
        return figures;
    }

    // Each case's job, before the baselines: the map baseline reads the map
    // that the Transform case has made.
    std::vector<const KernelCase*> ready;
    std::vector<RenderJob> jobs;
    std::vector<std::string> notes;
    for (const KernelCase* c : cases) {
        if (c->bgraOnly && shape.yu10) continue;
        RenderJob job = frames.job();
        if (c->setUp != nullptr && !c->setUp(&job, &frames)) {
            notes.push_back(std::string(c->kernel) + " " + c->variant +
                            ": left out, its set-up could not allocate what it needs");
            continue;
        }
        ready.push_back(c);
        jobs.push_back(job);
    }

    int baselineOf[kTrafficCount];
    std::vector<Row> rows = BaselineRows(ready, frames, baselineOf);
    const size_t firstCase = rows.size();
    const std::vector<Isa> isas = IsasToTime(settings.everyIsa);
    for (size_t i = 0; i < ready.size(); ++i) {
        const KernelCase& c = *ready[i];
        const zova::KernelInfo& kernel = *KernelOf(c);
        const int baseline = baselineOf[int(c.traffic)];
        if (baseline < 0) continue;
        for (Arithmetic arithmetic : {Arithmetic::Plain, Arithmetic::Lanes}) {
            if (arithmetic == Arithmetic::Lanes && !kernel.hasLanes) continue;
            for (size_t k = 0; k < isas.size(); ++k) {
                const KernelPath path = {arithmetic, isas[k]};
                rows.push_back({CaseLabel(c, path, BaselineTag(c.traffic)), kernel.run, path,
                                jobs[i], &c, baseline, int(StreamIsas().size()),
                                isas.size() > 1 && k == 0, {}});
            }
        }
    }

    // Every row is timed once per round and keeps its best: a spell of
    // interference from other work on the machine then spoils one sample of
    // many rows rather than every sample of one. The direct call of a row's
    // baseline, which the cache traffic of other work moves the most, is
    // timed again after the row, so its best comes from as quiet a moment as
    // the row's does: every stream of it, since the fastest is the reference.
    for (int round = 0; round < settings.rounds; ++round) {
        for (size_t i = 0; i < rows.size(); ++i) {
            TimeRowInto(rows[i], settings);
            for (int k = 0; k < rows[i].streams; ++k) {
                RetimeDirect(rows[size_t(rows[i].baseline + k)], settings);
            }
        }
    }

    PrintTitle(shape, frames);
    for (int t = 0; t < kTrafficCount; ++t) {
        if (baselineOf[t] < 0) continue;
        std::printf("  [%c] %s\n", BaselineTag(Traffic(t)), BaselineName(Traffic(t)));
    }
    for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
    PrintColumnTitles("kernel              variant arith instr. vs", settings.modes);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.gapBefore || i == firstCase) std::printf("\n");
        const std::vector<double> reference =
            row.baseline >= 0 ? FastestStream(rows, row.baseline, row.streams)
                              : std::vector<double>();
        PrintRow(row.label, row.best, frames.pixels(), row.baseline >= 0 ? &reference : nullptr);
        if (row.kernelCase != nullptr) {
            figures.push_back(
                {row.kernelCase, row.path.arithmetic, row.path.isa, row.best[0], reference[0]});
        }
    }
    return figures;
}

}  // namespace bench
