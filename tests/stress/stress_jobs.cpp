#include "stress_jobs.h"

#include <cstring>
#include <vector>

#include "frames.h"

namespace stress {

// Odd words per line in two of them: the MMX path leaves the last word of
// each line alone there, one more difference between the paths.
const JobSpec kJobSpecs[kJobs] = {
    {"Zerivodur BGRA", 721, 48, 0, true},
    {"ColorCrossfade BGRA", 320, 60, 0, true},
    {"DifferenceCrossfade BGRA", 256, 50, 0, true},
    {"Difference BGRA", 333, 40, 0, true},
    {"Zerivodur YU10", 722, 44, ZOVA_FORMAT_YU10, true},
    {"ColorCrossfade YU10", 640, 36, ZOVA_FORMAT_YU10, true},
    {"DifferenceCrossfade YU10", 480, 52, ZOVA_FORMAT_YU10, true},
    {"MaximumCrossfade BGRA", 300, 64, 0, false},
};

KernelProc JobKernel(int index) {
    const KernelProc kernels[kJobs] = {Zerivodur,           ColorCrossfade, DifferenceCrossfade,
                                       Difference,          Zerivodur,      ColorCrossfade,
                                       DifferenceCrossfade, MaximumCrossfade};
    return kernels[index];
}

size_t JobBytes(int index) {
    const JobSpec& spec = kJobSpecs[index];
    return size_t(ZovaWordsPerLine(spec.width, spec.format)) * spec.height * 4;
}

JobFrames::JobFrames(int index)
    : kernel_(JobKernel(index)),
      original_(JobBytes(index)),
      a_(JobBytes(index)),
      b_(JobBytes(index)) {
    const JobSpec& spec = kJobSpecs[index];
    job_ = zova_test::MakeJob(spec.width, spec.height, spec.format);
    original_.Load(zova_test::RandomBytes(bytes(), 100 + index));
    b_.Load(zova_test::RandomBytes(bytes(), 200 + index));
    job_.source[0] = a_.bytes();
    job_.source[1] = b_.bytes();
    // Weights where the two paths round differently, not the same in the
    // two fields; the colour weights make the three of a colour fade 1.0.
    job_.weightA[0] = 5461, job_.weightA[1] = 8192;
    job_.weightB[0] = 5462, job_.weightB[1] = 4096;
    job_.weightColour[0] = 5461, job_.weightColour[1] = 4096;
    job_.colour[0] = 0x80402010u, job_.colour[1] = 0x10204080u;
    Reset();
}

void JobFrames::Reset() { std::memcpy(a_.bytes(), original_.bytes(), bytes()); }

}  // namespace stress
