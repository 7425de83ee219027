// kOfxImageEffectRenderAction: the parameters at the frame's time, the three
// clips' images, every check made before the first pixel is written, then
// the render window's rows on the host's threads (one when the host has no
// multi-thread suite).
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "parameters.h"
#include "suites.h"
#include "transitions.h"
#include "window_mix.h"

namespace zova_ofx {

namespace {

// An image fetched from a clip, released when the render ends.
class HeldImage {
  public:
    explicit HeldImage(const Suites& s) : suites_(s) {}
    ~HeldImage() {
        if (handle_ != nullptr) suites_.effect->clipReleaseImage(handle_);
    }
    HeldImage(const HeldImage&) = delete;
    HeldImage& operator=(const HeldImage&) = delete;
    OfxPropertySetHandle* Slot() { return &handle_; }
    OfxPropertySetHandle Get() const { return handle_; }

  private:
    const Suites& suites_;
    OfxPropertySetHandle handle_ = nullptr;
};

OfxStatus FetchImage(const Suites& s, OfxImageEffectHandle effect, const char* clipName,
                     OfxTime time, HeldImage* image) {
    OfxImageClipHandle clip = nullptr;
    if (s.effect->clipGetHandle(effect, clipName, &clip, nullptr) != kOfxStatOK || clip == nullptr) {
        return kOfxStatErrBadHandle;
    }
    const OfxStatus status = s.effect->clipGetImage(clip, time, nullptr, image->Slot());
    // A clip without an image at this time (unconnected, or the host
    // failed to make it): nothing is rendered.
    if (status != kOfxStatOK || image->Get() == nullptr) return kOfxStatFailed;
    return kOfxStatOK;
}

struct ImageFormat {
    Depth depth;
    uint32_t channels;
};

OfxStatus ReadImage(const Suites& s, OfxPropertySetHandle handle, Image* image, ImageFormat* format) {
    const OfxPropertySuiteV1* p = s.property;
    char* depth = nullptr;
    char* components = nullptr;
    void* data = nullptr;
    int bounds[4];
    int rowBytes = 0;
    if (p->propGetString(handle, kOfxImageEffectPropPixelDepth, 0, &depth) != kOfxStatOK ||
        p->propGetString(handle, kOfxImageEffectPropComponents, 0, &components) != kOfxStatOK ||
        depth == nullptr || components == nullptr) {
        return kOfxStatErrImageFormat;
    }
    if (std::strcmp(depth, kOfxBitDepthByte) == 0) {
        format->depth = Depth::Byte;
    } else if (std::strcmp(depth, kOfxBitDepthShort) == 0) {
        format->depth = Depth::Short;
    } else if (std::strcmp(depth, kOfxBitDepthFloat) == 0) {
        format->depth = Depth::Float;
    } else {
        return kOfxStatErrImageFormat;
    }
    if (std::strcmp(components, kOfxImageComponentRGBA) == 0) {
        format->channels = 4;
    } else if (std::strcmp(components, kOfxImageComponentRGB) == 0) {
        format->channels = 3;
    } else {
        return kOfxStatErrImageFormat;
    }
    if (p->propGetPointer(handle, kOfxImagePropData, 0, &data) != kOfxStatOK ||
        p->propGetIntN(handle, kOfxImagePropBounds, 4, bounds) != kOfxStatOK ||
        p->propGetInt(handle, kOfxImagePropRowBytes, 0, &rowBytes) != kOfxStatOK) {
        return kOfxStatErrValue;
    }
    image->data = static_cast<char*>(data);
    image->bounds = {bounds[0], bounds[1], bounds[2], bounds[3]};
    image->rowBytes = rowBytes;
    const int64_t width = int64_t(bounds[2]) - bounds[0], height = int64_t(bounds[3]) - bounds[1];
    if (width < 0 || height < 0) return kOfxStatErrValue;
    if (width == 0 || height == 0) return kOfxStatOK;
    const int64_t lineBytes = width * PixelBytes(format->depth, format->channels);
    const int64_t stride = rowBytes < 0 ? -int64_t(rowBytes) : int64_t(rowBytes);
    if (data == nullptr || stride < lineBytes) return kOfxStatErrValue;
    return kOfxStatOK;
}

OfxStatus ParamAt(const Suites& s, OfxParamSetHandle params, const char* name, OfxTime time,
                  double* values, int count) {
    OfxParamHandle param = nullptr;
    if (s.parameter->paramGetHandle(params, name, &param, nullptr) != kOfxStatOK || param == nullptr) {
        return kOfxStatErrUnknown;
    }
    const OfxStatus status =
        count == 1 ? s.parameter->paramGetValueAtTime(param, time, &values[0])
                   : s.parameter->paramGetValueAtTime(param, time, &values[0], &values[1], &values[2]);
    return status == kOfxStatOK ? kOfxStatOK : kOfxStatErrUnknown;
}

OfxStatus ReadParameters(const Suites& s, int32_t index, OfxImageEffectHandle effect, OfxTime time,
                         zova_editor::Parameters* parameters) {
    OfxParamSetHandle params = nullptr;
    if (s.effect->getParamSet(effect, &params) != kOfxStatOK || params == nullptr) {
        return kOfxStatErrBadHandle;
    }
    *parameters = zova_editor::DefaultParameters();
    double progress = 0.0, smoothing = 0.0, colour[3] = {0, 0, 0};
    OfxStatus status;
    if ((status = ParamAt(s, params, kOfxImageEffectTransitionParamName, time, &progress, 1)) != kOfxStatOK ||
        (status = ParamAt(s, params, kZovaSmoothingParam, time, &smoothing, 1)) != kOfxStatOK) {
        return status;
    }
    parameters->progress = progress;
    parameters->smoothing = smoothing / 100.0;
    if (index == zerivodur::kColour) {
        if ((status = ParamAt(s, params, kZovaColourParam, time, colour, 3)) != kOfxStatOK) return status;
        parameters->colour = {float(colour[0]), float(colour[1]), float(colour[2])};
    }
    return kOfxStatOK;
}

// The rows of the window cut into one slice per thread.
struct Slices {
    const WindowMix* mix;
    uint32_t rows, threads;
    char* scratch;  // threads x ScratchBytes
    size_t scratchBytes;
    std::atomic<bool> missed;  // a thread index past `threads`, or another count
};

void RunSlice(unsigned int threadIndex, unsigned int threadMax, void* arg) {
    auto* slices = static_cast<Slices*>(arg);
    if (threadIndex >= slices->threads || threadMax != slices->threads) {
        slices->missed = true;
        return;
    }
    const uint64_t rows = slices->rows;
    MixRows(*slices->mix, uint32_t(rows * threadIndex / threadMax),
            uint32_t(rows * (threadIndex + 1) / threadMax),
            slices->scratch + size_t(threadIndex) * slices->scratchBytes);
}

// Rows per thread, at least: fewer are not worth a thread's start.
constexpr uint32_t kRowsPerThread = 16;
constexpr unsigned int kMostThreads = 64;

OfxStatus MixWindow(const Suites& s, const WindowMix& mix) {
    const uint32_t rows = RowCount(mix);
    if (rows == 0) return kOfxStatOK;
    unsigned int threads = 1, cpus = 0;
    if (s.threads != nullptr && s.threads->multiThreadNumCPUs(&cpus) == kOfxStatOK && cpus > 1) {
        threads = std::min({cpus, kMostThreads, std::max(1u, rows / kRowsPerThread)});
    }
    const size_t scratchBytes = ScratchBytes(mix);
    // 64-byte aligned rows, by hand: the C library's aligned allocation is
    // not on every system the plug-in is built for. None for rows that need
    // no scratch: a render is then the editors' lines alone.
    void* block = nullptr;
    char* scratch = nullptr;
    if (scratchBytes != 0) {
        block = std::malloc(scratchBytes * threads + 63);
        if (block == nullptr) return kOfxStatErrMemory;
        scratch = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(block) + 63) & ~uintptr_t(63));
    }
    Slices slices = {&mix, rows, threads, scratch, scratchBytes, {false}};
    // When the host's threads fail, or run other than asked, every row is
    // mixed again here: the output is not an input, so that is safe.
    if (threads == 1 || s.threads->multiThread(RunSlice, threads, &slices) != kOfxStatOK ||
        slices.missed.load()) {
        MixRows(mix, 0, rows, scratch);
    }
    std::free(block);
    return kOfxStatOK;
}

}  // namespace

OfxStatus Render(int32_t index, OfxImageEffectHandle effect, OfxPropertySetHandle inArgs) {
    const Suites* s = LoadedSuites();
    if (s == nullptr) return kOfxStatErrMissingHostFeature;
    if (inArgs == nullptr) return kOfxStatErrBadHandle;
    OfxTime time = 0.0;
    int window[4];
    if (s->property->propGetDouble(inArgs, kOfxPropTime, 0, &time) != kOfxStatOK ||
        s->property->propGetIntN(inArgs, kOfxImageEffectPropRenderWindow, 4, window) != kOfxStatOK) {
        return kOfxStatErrValue;
    }
    int field = -1;
    char* fieldName = nullptr;
    if (s->property->propGetString(inArgs, kOfxImageEffectPropFieldToRender, 0, &fieldName) == kOfxStatOK &&
        fieldName != nullptr) {
        if (std::strcmp(fieldName, kOfxImageFieldLower) == 0) field = 0;
        if (std::strcmp(fieldName, kOfxImageFieldUpper) == 0) field = 1;
    }

    zova_editor::Parameters parameters;
    OfxStatus status = ReadParameters(*s, index, effect, time, &parameters);
    if (status != kOfxStatOK) return status;

    HeldImage out(*s), from(*s), to(*s);
    if ((status = FetchImage(*s, effect, kOfxImageEffectOutputClipName, time, &out)) != kOfxStatOK ||
        (status = FetchImage(*s, effect, kOfxImageEffectTransitionSourceFromClipName, time, &from)) != kOfxStatOK ||
        (status = FetchImage(*s, effect, kOfxImageEffectTransitionSourceToClipName, time, &to)) != kOfxStatOK) {
        return status;
    }
    WindowMix mix;
    ImageFormat outFormat, fromFormat, toFormat;
    if ((status = ReadImage(*s, out.Get(), &mix.out, &outFormat)) != kOfxStatOK ||
        (status = ReadImage(*s, from.Get(), &mix.from, &fromFormat)) != kOfxStatOK ||
        (status = ReadImage(*s, to.Get(), &mix.to, &toFormat)) != kOfxStatOK) {
        return status;
    }
    // One depth and one layout for the three (the plug-in does not take
    // clips of several depths).
    if (fromFormat.depth != outFormat.depth || toFormat.depth != outFormat.depth ||
        fromFormat.channels != outFormat.channels || toFormat.channels != outFormat.channels) {
        return kOfxStatErrImageFormat;
    }
    // Only the output's pixels are written, whatever window is asked for.
    const OfxRectI& b = mix.out.bounds;
    mix.window = {std::max(window[0], b.x1), std::max(window[1], b.y1), std::min(window[2], b.x2),
                  std::min(window[3], b.y2)};
    if (mix.window.x1 >= mix.window.x2 || mix.window.y1 >= mix.window.y2) return kOfxStatOK;
    mix.weights = zova_editor::EditorFrameOf(index, parameters);
    mix.kind = zova_editor::CrossfadeOf(index);
    mix.depth = outFormat.depth;
    mix.channels = outFormat.channels;
    mix.field = field;
    return MixWindow(*s, mix);
}

}  // namespace zova_ofx
