// A project as Kdenlive 22.12 itself saved it (fixtures/kdenlive_saved.kdenlive,
// from make kdenlive-demo: two compositions of the module dropped from
// Kdenlive's list onto two pictures, Zerivodur then trimmed to 52 frames,
// Black Zerivodur left at Kdenlive's 75), rendered by melt as a render farm
// would: the compositions keep Kdenlive's Smoothing default (0.5, shown as
// 50) and run from the first picture at their first frame to the second at
// their last over their whole length, the trimmed one too, every frame as
// the module's reference at its own position.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "melt_run.h"
#include "module_cases.h"
#include "module_reference.h"
#include "read_file.h"
#include "transition_arithmetic.h"

namespace {

using zova_test::ModuleMix;
namespace fs = std::filesystem;

struct Composition {
    std::string service;
    int in, out;  // frames, at Kdenlive's 25 a second
    std::string smoothing;
};

// HH:MM:SS.mmm at 25 frames a second.
int FrameOf(const std::string& clock) {
    const int h = std::stoi(clock.substr(0, 2)), m = std::stoi(clock.substr(3, 2));
    const double s = std::stod(clock.substr(6));
    return int(((h * 60 + m) * 60 + s) * 25 + 0.5);
}

std::vector<Composition> CompositionsOf(const std::string& xml) {
    std::vector<Composition> found;
    const std::regex element(R"re(<transition id="[^"]*" in="([^"]*)" out="([^"]*)">([\s\S]*?)</transition>)re");
    const std::regex service(R"re(<property name="mlt_service">(zova\.[a-z_]*)</property>)re");
    const std::regex smoothing(R"re(<property name="smoothing">([^<]*)</property>)re");
    for (std::sregex_iterator i(xml.begin(), xml.end(), element), end; i != end; ++i) {
        const std::string body = (*i)[3];
        std::smatch s, m;
        if (!std::regex_search(body, s, service)) continue;
        std::regex_search(body, m, smoothing);
        found.push_back({s[1], FrameOf((*i)[1]), FrameOf((*i)[2]), m.empty() ? "" : std::string(m[1])});
        EXPECT_EQ(std::string::npos, body.find("\"progress\"")) << "Kdenlive wrote a progress: " << body;
    }
    return found;
}

const zova_test::TransitionCase* CaseOf(const std::string& service) {
    for (const auto& t : zova_test::kTransitions) {
        if (service == t.id) return &t;
    }
    return nullptr;
}

class KdenliveSavedTest : public zova_test::MeltFolder {};

TEST_F(KdenliveSavedTest, MeltRendersTheFreshAndTheTrimmedCompositionWhole) {
    std::string xml = zova_test::ReadText(fs::path(ZOVA_MLT_FIXTURES) / "kdenlive_saved.kdenlive");
    ASSERT_FALSE(xml.empty());
    const std::vector<Composition> compositions = CompositionsOf(xml);
    ASSERT_EQ(2u, compositions.size());
    // The project in this test's folder, its profile of the size of the
    // test's frames (so that nothing is scaled after the mix), with two
    // opaque pictures of noise of that size as its pictures.
    const zova_test::RawFormat& format = zova_test::kOpaqueRgba;
    const std::string w = std::to_string(format.width), h = std::to_string(format.height);
    xml = std::regex_replace(xml, std::regex(R"re(root="[^"]*")re"), "root=\"" + folder_.string() + "\"");
    xml = std::regex_replace(xml, std::regex(R"re((<profile[^>]*) width="640")re"), "$1 width=\"" + w + "\"");
    xml = std::regex_replace(xml, std::regex(R"re((<profile[^>]*) height="360")re"), "$1 height=\"" + h + "\"");
    xml = std::regex_replace(xml, std::regex(R"re((<profile[^>]*) display_aspect_num="640")re"),
                             "$1 display_aspect_num=\"" + w + "\"");
    xml = std::regex_replace(xml, std::regex(R"re((<profile[^>]*) display_aspect_den="360")re"),
                             "$1 display_aspect_den=\"" + h + "\"");
    std::mt19937 random(7);
    for (const char* name : {"first.png", "second.png"}) {
        std::vector<uint8_t> pixels(size_t(format.width) * format.height * 3);
        for (uint8_t& byte : pixels) byte = uint8_t(random());
        ASSERT_NE(0, stbi_write_png((folder_ / name).c_str(), int(format.width), int(format.height), 3,
                                    pixels.data(), int(format.width) * 3));
    }
    const fs::path project = folder_ / "saved.kdenlive";
    std::ofstream(project) << xml;

    int last = 0;
    for (const Composition& c : compositions) last = std::max(last, c.out);
    const auto frames = RenderFrames(format, "'" + project.string() + "' out=" + std::to_string(last + 1),
                                     "saved.log", true);
    ASSERT_EQ(size_t(last + 2), frames.size());
    // Outside the compositions, V2's picture over V1's: the second.
    const std::vector<uint8_t>& second = frames[size_t(last + 1)];

    bool trimmed = false, fresh = false;
    for (const Composition& c : compositions) {
        SCOPED_TRACE(c.service + " at frames " + std::to_string(c.in) + " to " + std::to_string(c.out));
        const zova_test::TransitionCase* t = CaseOf(c.service);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ("0.5", c.smoothing) << "Kdenlive's default Smoothing, shown as 50";
        const int length = c.out - c.in + 1;
        (length == 75 ? fresh : trimmed) = true;
        const std::vector<uint8_t>& first = frames[size_t(c.in)];
        EXPECT_TRUE(frames[size_t(c.out)] == second) << "the last frame is the second picture";
        EXPECT_FALSE(first == second);
        for (int i = 0; i < length; ++i) {
            RenderJob job = {};
            const double p = double(i) / double(length - 1);
            zerivodur::SetTransitionWeights(int32_t(t - zova_test::kTransitions) + 1,
                                            zerivodur::ProgressivePositions(p), {50, {0, 0}}, &job);
            const ModuleMix m = {t->kind, job.weightA[0], job.weightB[0], job.weightColour[0], t->colourRgba};
            if (2 * i == length - 1 || 2 * i == length || 2 * i + 2 == length) {
                // The middle: half of each, or for a dip all of its colour.
                if (t->throughColour) {
                    EXPECT_GT(m.c, 16000) << "frame " << i;
                } else {
                    EXPECT_NEAR(8192, m.a, 16384 * 0.05) << "frame " << i;
                }
            }
            const std::vector<uint8_t> expected = zova_test::ModuleReference(m, true, first, second);
            EXPECT_TRUE(expected == frames[size_t(c.in + i)])
                << "frame " << i << " of " << length << " at " << p << ": "
                << FirstDifference(format, expected, frames[size_t(c.in + i)]);
        }
    }
    EXPECT_TRUE(trimmed && fresh) << "one trimmed and one at Kdenlive's length";
}

}  // namespace
