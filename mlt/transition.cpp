// One transition in MLT's pipeline: it reads its parameters at the frame's
// position, asks both frames for their images in the layout it mixes
// natively, and mixes the second into the first in place (a writable image,
// whose lines are still in the caches from its making: faster than a new
// image, measured), over MLT's slices for large frames.
#include "transition.h"

#include <climits>
#include <cstring>
#include <mutex>

#include "colour_text.h"
#include "frame_mix.h"
#include "parameters.h"

namespace zova_mlt {

const TransitionName kTransitions[kTransitionCount] = {
    {"zova.zerivodur", "transition_zerivodur.yml", zerivodur::kZerivodur},
    {"zova.black_zerivodur", "transition_black_zerivodur.yml", zerivodur::kBlack},
    {"zova.white_zerivodur", "transition_white_zerivodur.yml", zerivodur::kWhite},
    {"zova.color_zerivodur", "transition_color_zerivodur.yml", zerivodur::kColour},
    {"zova.difference_zerivodur", "transition_difference_zerivodur.yml", zerivodur::kDifference},
    {"zova.maximum_zerivodur", "transition_maximum_zerivodur.yml", zerivodur::kMaximum},
};

namespace {

// The transition's row of the effect table, kept among its properties.
constexpr const char* kIndexProperty = "_zova_index";
// The last colour text that was no colour, once said in the log.
constexpr const char* kToldColourProperty = "_zova_told_colour";
std::mutex g_toldColourLock;

// With the transition's `threads` at 0, RGBA frames of at least this many
// pixels are mixed over MLT's slices, smaller ones and every 4:2:2 frame on
// the calling thread. Measured in melt (make bench): 4:2:2, mixed in place
// and bound by memory, lost on slices at 1920x1080 and at 3840x2160 (its
// lines are in the caches of the thread that just made them); RGBA, whose
// alpha is worked on its own, gains at 1920x1080 and much at 3840x2160.
constexpr int64_t kSlicedPixelsRgba = int64_t(1280) * 720;

// The four linear transitions mix 4:2:2 natively (MixesYuv422), unless the
// consumer asks for RGB.
Layout LayoutFor(int32_t index, mlt_image_format requested, int width) {
    if (requested == mlt_image_rgba || requested == mlt_image_rgb) return Layout::Rgba;
    return MixesYuv422(index, width) ? Layout::Yuv422 : Layout::Rgba;
}

mlt_image_format FormatOf(Layout layout) {
    return layout == Layout::Yuv422 ? mlt_image_yuv422 : mlt_image_rgba;
}

// The transition's own position, 0 at its in point and 1 at its out point;
// 0 for a transition of one frame. A transition with no out point (always
// active) takes MLT's progress over the frame's producer.
double DefaultProgress(mlt_transition transition, mlt_frame frame) {
    const mlt_position length = mlt_transition_get_length(transition);
    if (length <= 0) return mlt_transition_get_progress(transition, frame);
    if (length == 1) return 0.0;
    const double t = double(mlt_transition_get_position(transition, frame)) / double(length - 1);
    return t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
}

// The colour of Color Zerivodur at `position`: its property when MLT can
// read it as colours, else the documented default (the metadata's,
// #808080), said once in MLT's log for each text that is no colour.
uint32_t ColourAt(mlt_transition transition, int position, int length) {
    mlt_properties properties = MLT_TRANSITION_PROPERTIES(transition);
    const char* text = mlt_properties_get(properties, "colour");
    if (text != nullptr && !IsColourProperty(text)) {
        // MLT may mix several frames of one transition at once: the text
        // told is read and replaced under a lock of the module's own (with
        // the properties' own lock held, their setter waits for ever).
        const std::lock_guard<std::mutex> hold(g_toldColourLock);
        const char* told = mlt_properties_get(properties, kToldColourProperty);
        if (told == nullptr || std::strcmp(told, text) != 0) {
            mlt_log_warning(MLT_TRANSITION_SERVICE(transition),
                            "colour \"%s\" is not a colour (#rrggbb, #aarrggbb, 0xrrggbbaa or "
                            "white, black, red, green, blue); the default #808080 is used\n",
                            text);
            mlt_properties_set(properties, kToldColourProperty, text);
        }
        return zova_editor::ColourWordOf(zova_editor::DefaultParameters().colour);
    }
    const mlt_color c = mlt_properties_anim_get_color(properties, "colour", position, length);
    return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}

// The parameters at the frame's position: `progress` (keyframes or a
// constant; the transition's own position when unset, so that it runs over
// the transition's whole length however it is trimmed), turned round by
// `reverse`; `smoothing` (0 to 1) and, for Color Zerivodur, `colour`, each
// animated; for 4:2:2 in the frame's coding.
FrameMix MixAt(mlt_transition transition, mlt_frame frame, Layout layout, const YuvCoding& coding) {
    mlt_properties properties = MLT_TRANSITION_PROPERTIES(transition);
    const int32_t index = mlt_properties_get_int(properties, kIndexProperty);
    const int position = int(mlt_transition_get_position(transition, frame));
    const int length = int(mlt_transition_get_length(transition));
    const char* progressText = mlt_properties_get(properties, "progress");
    const double forward =
        progressText != nullptr && progressText[0] != '\0'
            ? mlt_properties_anim_get_double(properties, "progress", position, length)
            : DefaultProgress(transition, frame);
    const double progress = mlt_properties_get_int(properties, "reverse") != 0 ? 1.0 - forward : forward;
    const double smoothing = mlt_properties_anim_get_double(properties, "smoothing", position, length);
    const uint32_t colour = index == zerivodur::kColour ? ColourAt(transition, position, length) : 0;
    const zerivodur::FrameParameters parameters = {zova_editor::SmoothingOf(smoothing),
                                                   {colour, colour}};
    return FrameMixOf(index, progress, parameters, layout, coding);
}

// How the frame's 4:2:2 image codes its colours, as MLT describes it: the
// frame's colour space (MLT's converters set it to the image's), else the
// profile's; full range where MLT marks the frame so or the consumer asks
// for it (MLT brings every input to the consumer's color_range), else
// limited.
YuvCoding CodingOf(mlt_frame frame, mlt_service service) {
    mlt_properties properties = MLT_FRAME_PROPERTIES(frame);
    int colourspace = mlt_properties_get_int(properties, "colorspace");
    if (colourspace <= 0) {
        const mlt_profile profile = mlt_service_profile(service);
        colourspace = profile != nullptr ? profile->colorspace : kMltDefaultCoding.colourspace;
    }
    const char* range = mlt_properties_get(properties, "consumer.color_range");
    const bool fullRange = mlt_properties_get_int(properties, "full_range") != 0 ||
                           (range != nullptr && (std::strcmp(range, "full") == 0 ||
                                                 std::strcmp(range, "pc") == 0 ||
                                                 std::strcmp(range, "jpeg") == 0));
    return {colourspace, fullRange};
}

// One frame's work, shared by the slices.
struct FrameWork {
    FrameMix mix;
    Layout layout;
    const uint32_t* a;
    const uint32_t* b;
    uint32_t* out;  // a, in place
    uint32_t width, height;
    size_t words;  // of 4:2:2
    uint8_t* alpha;  // the mixed alpha plane of 4:2:2 frames, or null
    const uint8_t* alphaA;
    const uint8_t* alphaB;
    size_t pixels;
};

void MixBand(const FrameWork& work, int band, int bands) {
    if (work.layout == Layout::Rgba) {
        const Band lines = BandOf(work.height, band, bands);
        MixRgbaLines(work.mix, work.width, work.height, work.a, work.b, work.out,
                     uint32_t(lines.first), uint32_t(lines.end));
    } else {
        const Band words = BandOf(work.words, band, bands);
        MixWords(work.mix, work.a, work.b, work.out, words.first, words.end);
    }
    if (work.alpha != nullptr) {
        const Band pixels = BandOf(work.pixels, band, bands);
        MixAlphaPlane(work.mix, work.alphaA, work.alphaB, work.alpha, pixels.first, pixels.end);
    }
}

int MixSlice(int, int index, int jobs, void* cookie) {
    MixBand(*static_cast<const FrameWork*>(cookie), index, jobs);
    return 0;
}

// Bands for a frame: the transition's `threads` when set, else MLT's
// slices for large RGBA frames and one band for the others.
int BandsFor(mlt_transition transition, Layout layout, size_t pixels) {
    const int threads = mlt_properties_get_int(MLT_TRANSITION_PROPERTIES(transition), "threads");
    if (threads > 0) return threads;
    const bool sliced = layout == Layout::Rgba && int64_t(pixels) >= kSlicedPixelsRgba;
    return sliced ? mlt_slices_count_normal() : 1;
}

// The alpha plane of a 4:2:2 frame of `pixels` pixels, or null when it has
// none of that size (opaque).
uint8_t* AlphaPlane(mlt_frame frame, size_t pixels) {
    int size = 0;
    uint8_t* alpha = mlt_frame_get_alpha_size(frame, &size);
    return alpha != nullptr && size_t(size) == pixels ? alpha : nullptr;
}

// The layout an image MLT returned is mixed in as it stands: 4:2:2 where
// the transition mixes it, RGBA always; none for any other.
bool LayoutOfImage(int32_t index, mlt_image_format format, int width, Layout* layout) {
    if (format == mlt_image_yuv422 && MixesYuv422(index, width)) {
        *layout = Layout::Yuv422;
        return true;
    }
    if (format == mlt_image_rgba) {
        *layout = Layout::Rgba;
        return true;
    }
    return false;
}

int GetImage(mlt_frame a_frame, uint8_t** image, mlt_image_format* format, int* width,
             int* height, int) {
    mlt_frame b_frame = mlt_frame_pop_frame(a_frame);
    auto transition = static_cast<mlt_transition>(mlt_frame_pop_service(a_frame));
    mlt_service service = MLT_TRANSITION_SERVICE(transition);
    const int32_t index = mlt_properties_get_int(MLT_TRANSITION_PROPERTIES(transition), kIndexProperty);

    // The first image in the layout the request suggests; then the layout
    // is the one of the image MLT actually returned (of another size, or in
    // another format than asked), in RGBA, which MLT converts to, when that
    // image cannot be mixed as it is.
    uint8_t* aImage = nullptr;
    mlt_image_format aFormat = FormatOf(LayoutFor(index, *format, *width));
    int error = mlt_frame_get_image(a_frame, &aImage, &aFormat, width, height, 1);
    if (error != 0) return error;
    *image = aImage;
    *format = aFormat;
    Layout layout = Layout::Rgba;
    if (!LayoutOfImage(index, aFormat, *width, &layout)) {
        aFormat = mlt_image_rgba;
        error = mlt_frame_get_image(a_frame, &aImage, &aFormat, width, height, 1);
        if (error != 0) return error;
        *image = aImage;
        *format = aFormat;
    }
    // The second image in the first's layout and size.
    uint8_t* bImage = nullptr;
    mlt_image_format bFormat = aFormat;
    int bWidth = *width, bHeight = *height;
    error = mlt_frame_get_image(b_frame, &bImage, &bFormat, &bWidth, &bHeight, 0);
    if (error == 0 && bFormat != aFormat) {
        bFormat = aFormat;
        error = mlt_frame_get_image(b_frame, &bImage, &bFormat, &bWidth, &bHeight, 0);
    }
    if (error != 0 || aImage == nullptr || bImage == nullptr || aFormat != FormatOf(layout) ||
        bFormat != aFormat || bWidth != *width || bHeight != *height || *width <= 0 ||
        *height <= 0) {
        mlt_log_error(service,
                      "cannot mix: the first frame is %s %dx%d, the second %s %dx%d; the first "
                      "is passed on unmixed\n",
                      mlt_image_format_name(aFormat), *width, *height,
                      mlt_image_format_name(bFormat), bWidth, bHeight);
        return 0;
    }
    mlt_service_lock(service);
    const FrameMix mix = MixAt(transition, a_frame, layout, CodingOf(a_frame, service));
    mlt_service_unlock(service);

    const size_t pixels = size_t(*width) * size_t(*height);
    const size_t words = layout == Layout::Rgba ? pixels : pixels / 2;
    // MLT counts an image's bytes in an int.
    if (words > size_t(INT_MAX) / 4) {
        mlt_log_error(service, "cannot mix a frame of %dx%d: too large; the first is passed on unmixed\n",
                      *width, *height);
        return 0;
    }
    auto* out = reinterpret_cast<uint32_t*>(aImage);
    FrameWork work = {mix,
                      layout,
                      reinterpret_cast<const uint32_t*>(aImage),
                      reinterpret_cast<const uint32_t*>(bImage),
                      out,
                      uint32_t(*width),
                      uint32_t(*height),
                      words,
                      nullptr,
                      nullptr,
                      nullptr,
                      pixels};
    if (layout == Layout::Yuv422) {
        work.alphaA = AlphaPlane(a_frame, pixels);
        work.alphaB = AlphaPlane(b_frame, pixels);
        if (work.alphaA != nullptr || work.alphaB != nullptr) {
            // A plane of its own: the first frame's may be shared.
            work.alpha = static_cast<uint8_t*>(mlt_pool_alloc(int(pixels)));
            if (work.alpha == nullptr) return 1;
        }
    }
    const int bands = BandsFor(transition, layout, pixels);
    if (bands > 1) {
        mlt_slices_run_normal(bands, MixSlice, &work);
    } else {
        MixBand(work, 0, 1);
    }
    if (work.alpha != nullptr) mlt_frame_set_alpha(a_frame, work.alpha, int(pixels), mlt_pool_release);
    return 0;
}

mlt_frame Process(mlt_transition transition, mlt_frame a_frame, mlt_frame b_frame) {
    mlt_frame_push_service(a_frame, transition);
    mlt_frame_push_frame(a_frame, b_frame);
    mlt_frame_push_get_image(a_frame, GetImage);
    return a_frame;
}

}  // namespace

void* CreateTransition(mlt_profile, mlt_service_type, const char* id, const void*) {
    const TransitionName* name = nullptr;
    for (const TransitionName& t : kTransitions) {
        if (id != nullptr && std::strcmp(t.id, id) == 0) name = &t;
    }
    if (name == nullptr) return nullptr;
    mlt_transition transition = mlt_transition_new();
    if (transition == nullptr) return nullptr;
    mlt_properties properties = MLT_TRANSITION_PROPERTIES(transition);
    transition->process = Process;
    // Video only.
    mlt_properties_set_int(properties, "_transition_type", 1);
    mlt_properties_set_int(properties, kIndexProperty, name->index);
    const zova_editor::Parameters defaults = zova_editor::DefaultParameters();
    mlt_properties_set_double(properties, "smoothing", defaults.smoothing);
    if (name->index == zerivodur::kColour) {
        const uint32_t c = zova_editor::ColourWordOf(defaults.colour);
        mlt_color colour = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255};
        mlt_properties_set_color(properties, "colour", colour);
    }
    mlt_properties_set_int(properties, "reverse", 0);
    mlt_properties_set_int(properties, "threads", 0);
    return transition;
}

}  // namespace zova_mlt
