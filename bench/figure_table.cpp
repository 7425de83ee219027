/*
 * Turns the seconds measured for one frame shape into Mpixels/s and writes them as tab-separated
 * lines under a # line and a line of column names.
 */
#include "figure_table.h"

#include <cstdio>

#include "frame_set.h"
#include "isa.h"
#include "table.h"

namespace bench {

bool WriteFigureTable(const char* path, const FrameShape& shape,
                      const std::vector<CaseFigure>& figures) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "zova_bench: cannot write %s\n", path);
        return false;
    }
    // Widened before the multiplication, which would otherwise wrap in 32 bits.
    const double pixels = double(shape.width) * shape.height;
    std::fprintf(file,
                 "# zova_bench, %ux%u %s, one slice called directly: Mpixels/s of each case on "
                 "each path, of the fastest stream of its baseline, and the case's %% of it\n",
                 shape.width, shape.height, FormatName(shape));
    std::fprintf(file, "kernel\tvariant\tarith\tisa\tmpixels\tbaseline_mpixels\tpercent\n");
    for (const CaseFigure& f : figures) {
        // Also keeps zero out of the divisions below.
        if (f.seconds <= 0.0 || f.baseline <= 0.0) continue;  // not measured
        // A 1920x1080 frame in 1 ms gives 2073600 / 0.001 / 1e6, printed as 2074.
        std::fprintf(file, "%s\t%s\t%s\t%s\t%.0f\t%.0f\t%.1f\n", f.kernelCase->kernel,
                     f.kernelCase->variant, ArithmeticName(f.arithmetic), zova::IsaName(f.isa),
                     pixels / f.seconds / 1e6, pixels / f.baseline / 1e6,
                     PercentOf(f.seconds, f.baseline));
    }
    // Read before fclose, which ends the stream; fclose flushes what is still buffered, so it can
    // fail too.
    const bool written = std::ferror(file) == 0;
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "zova_bench: could not write all of %s\n", path);
        return false;
    }
    return true;
}

}  // namespace bench
