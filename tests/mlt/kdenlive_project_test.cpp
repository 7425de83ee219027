// A project in the form Kdenlive 22.12 saves it, rendered headless by melt
// as a render farm would: two video tracks, each a tractor of two
// playlists, over Kdenlive's black track, with one composition of each of
// the six transitions between them, set as a new composition is (progress
// "0=0;-1=1", Smoothing 50), placed before Kdenlive's own compositing of
// each track over the one below (qtblend, always active), as Kdenlive puts
// them. Every frame is a frame of a composition, compared byte for byte
// with the module's reference.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "melt_run.h"
#include "module_cases.h"
#include "module_reference.h"

namespace {

using zova_test::kTransitions;
using zova_test::ModuleMix;

// Each composition lasts 11 frames, so frame i of it lies at i / 10.
constexpr int kLength = 11;
// Six compositions back to back, 6 * 11 = 66 frames, numbered 0 to 65, with no gap and no overlap.
constexpr int kFrames = 6 * kLength;

// The value goes into the XML as it is, without escaping, so callers must pass text free of
// characters such as & and <.
std::string Property(const std::string& name, const std::string& value) {
    return "   <property name=\"" + name + "\">" + value + "</property>\n";
}

std::string PictureProducer(const std::string& id, const std::string& file, int kdenliveId) {
    // MLT counts the out point as part of the clip, so a length of 66 goes with out 65. The
    // resource is a bare file name, which MLT resolves against the root attribute of the project.
    return "  <producer id=\"" + id + "\" in=\"0\" out=\"" + std::to_string(kFrames - 1) + "\">\n" +
           Property("length", std::to_string(kFrames)) + Property("eof", "pause") +
           Property("resource", file) + Property("ttl", "25") + Property("aspect_ratio", "1") +
           Property("meta.media.progressive", "1") + Property("seekable", "1") +
           Property("mlt_service", "qimage") + Property("kdenlive:id", std::to_string(kdenliveId)) +
           Property("kdenlive:clipname", "") + "  </producer>\n";
}

// A Kdenlive track: a tractor of two playlists, the clip on the first.
std::string Track(int index, const std::string& clip) {
    // Track 0 gets playlist0 and playlist1, track 1 gets playlist2 and playlist3, so no id occurs
    // twice. The second playlist of each pair stays empty.
    const std::string a = "playlist" + std::to_string(2 * index);
    const std::string b = "playlist" + std::to_string(2 * index + 1);
    return "  <playlist id=\"" + a + "\">\n   <entry producer=\"" + clip + "\" in=\"0\" out=\"" +
           std::to_string(kFrames - 1) + "\"/>\n  </playlist>\n  <playlist id=\"" + b +
           "\"/>\n  <tractor id=\"tractor" + std::to_string(index) + "\" in=\"0\" out=\"" +
           std::to_string(kFrames - 1) + "\">\n" + Property("kdenlive:trackheight", "67") +
           Property("kdenlive:timeline_active", "1") + Property("kdenlive:collapsed", "0") +
           "   <track hide=\"audio\" producer=\"" + a + "\"/>\n   <track hide=\"audio\" producer=\"" +
           b + "\"/>\n  </tractor>\n";
}

std::string Composition(int k) {
    const zova_test::TransitionCase& t = kTransitions[k];
    // Both ends are inclusive: composition 2 runs from 22 to 32, which is 11 frames, and
    // composition 3 starts at 33. Tracks 1 and 2 are the two picture tracks, as the black track
    // takes number 0 in the main tractor.
    std::string xml = "  <transition id=\"composition" + std::to_string(k) + "\" in=\"" +
                      std::to_string(k * kLength) + "\" out=\"" +
                      std::to_string(k * kLength + kLength - 1) + "\">\n" +
                      Property("a_track", "1") + Property("b_track", "2") +
                      Property("mlt_service", t.id) + Property("kdenlive_id", t.id) +
                      Property("progress", "0=0;-1=1") + Property("smoothing", "0.5");
    // The reference mixes with colourRgba of the same case, so this text and that field must name
    // the same colour.
    if (std::strcmp(t.id, "zova.color_zerivodur") == 0) xml += Property("colour", "0xcc6633ff");
    return xml + "  </transition>\n";
}

// Kdenlive's compositing of a track over the black track.
std::string TrackCompositing(int track) {
    // No in or out is written, and always_active makes it work on every frame, whichever
    // composition is running.
    return "  <transition id=\"transition" + std::to_string(track) + "\">\n" +
           Property("a_track", "0") + Property("b_track", std::to_string(track)) +
           Property("compositing", "0") + Property("distort", "0") + Property("rotate_center", "0") +
           Property("mlt_service", "qtblend") + Property("kdenlive_id", "qtblend") +
           Property("internal_added", "237") + Property("always_active", "1") + "  </transition>\n";
}

class KdenliveProjectTest : public zova_test::MeltFolder {};

TEST_F(KdenliveProjectTest, MeltRendersEveryCompositionAsTheReference) {
    // One format sizes the profile, the pictures and the expected frames; the byte comparison
    // needs all of them to agree.
    const zova_test::RawFormat& format = zova_test::kOpaqueRgba;
    const std::string end = std::to_string(kFrames - 1);
    // Producers and playlists stand before the elements that refer to them by id. The order of the
    // track elements in the main tractor gives the numbers that a_track and b_track use:
    // black_track 0, tractor0 1, tractor1 2.
    std::string xml =
        "<?xml version='1.0' encoding='utf-8'?>\n"
        "<mlt LC_NUMERIC=\"C\" producer=\"main_bin\" version=\"7.12.0\" root=\"" +
        folder_.string() + "\">\n <profile description=\"ZOVA FX test\" width=\"" +
        std::to_string(format.width) + "\" height=\"" + std::to_string(format.height) +
        "\" progressive=\"1\" sample_aspect_num=\"1\" sample_aspect_den=\"1\" display_aspect_num=\"" +
        std::to_string(format.width) + "\" display_aspect_den=\"" + std::to_string(format.height) +
        "\" frame_rate_num=\"25\" frame_rate_den=\"1\" colorspace=\"709\"/>\n" +
        PictureProducer("producer0", PictureFile(format, 0).filename().string(), 2) +
        PictureProducer("producer1", PictureFile(format, 1).filename().string(), 3) +
        " <playlist id=\"main_bin\">\n" + Property("kdenlive:docproperties.version", "1.04") +
        Property("xml_retain", "1") + "  <entry producer=\"producer0\" in=\"0\" out=\"" + end +
        "\"/>\n  <entry producer=\"producer1\" in=\"0\" out=\"" + end + "\"/>\n </playlist>\n" +
        " <producer id=\"black_track\" in=\"0\" out=\"" + end + "\">\n" +
        Property("length", "2147483647") + Property("eof", "continue") +
        Property("resource", "black") + Property("aspect_ratio", "1") +
        Property("mlt_service", "color") + Property("mlt_image_format", "rgba") +
        Property("set.test_audio", "0") + " </producer>\n" + Track(0, "producer0") +
        Track(1, "producer1") + " <tractor id=\"maintractor\" in=\"0\" out=\"" + end + "\">\n" +
        "  <track producer=\"black_track\"/>\n  <track producer=\"tractor0\"/>\n" +
        "  <track producer=\"tractor1\"/>\n";
    // MLT applies the transitions of a tractor in the order they are written, so the compositions
    // must be added before the qtblend ones to mix the two pictures first.
    for (int k = 0; k < 6; ++k) xml += Composition(k);
    xml += TrackCompositing(1) + TrackCompositing(2) + " </tractor>\n</mlt>\n";
    const std::string project = (folder_ / "project.kdenlive").string();
    // The temporary stream is closed at the end of this statement, so the project is completely
    // written before melt opens it.
    std::ofstream(project) << xml;

    const auto frames = RenderFrames(format, "'" + project + "'", "project.log", true);
    // Stops the test on a wrong count, since the loops below index frames up to 65.
    ASSERT_EQ(size_t(kFrames), frames.size());
    for (int k = 0; k < 6; ++k) {
        const zova_test::TransitionCase& t = kTransitions[k];
        for (int i = 0; i < kLength; ++i) {
            // Frame i from 0 to 10 stands for the position i / 10, so the first and last frames
            // check both ends of the transition.
            const zova_test::TenthWeights& w = zova_test::Tenth(t, i);
            const ModuleMix m = {t.kind, w.a, w.b, w.c, t.colourRgba};
            // Picture 0 comes first because producer0 lies on track 1, the a_track of each
            // composition; picture 1 lies on track 2, the b_track.
            const auto expected =
                zova_test::ModuleReference(m, true, Picture(format, 0), Picture(format, 1));
            // Frame 3 of composition 2 is rendered frame 2 * 11 + 3 = 25. Comparing inside
            // EXPECT_TRUE keeps whole frames out of the message, which names just the first
            // difference, and the loop goes on to report the other frames.
            EXPECT_TRUE(expected == frames[size_t(k * kLength + i)])
                << t.id << ", frame " << i << " of its composition: "
                << FirstDifference(format, expected, frames[size_t(k * kLength + i)]);
        }
    }
}

}  // namespace
