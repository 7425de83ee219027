// zova.exe run as a child process: what it writes for a few requests whose
// result is known exactly, and that every bad request ends with one message
// and exit code 1 and writes nothing.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frames.h"
#include "picture.h"
#include "plugin_host.h"
#include "stand_in.h"
#include "picture_folder.h"
#include "zova_run.h"
#include "zova32.h"

namespace {

using zova_cli::MakePicture;
using zova_cli::Picture;

using zova_test::ChildRun;
using zova_test::RunZova;

Picture RandomPicture(uint32_t width, uint32_t height, uint32_t seed) {
    Picture picture = MakePicture(width, height);
    picture.rgba = zova_test::RandomBytes(picture.rgba.size(), seed);
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

Picture GreyPicture(uint32_t width, uint32_t height, uint32_t seed) {
    Picture picture = RandomPicture(width, height, seed);
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        picture.rgba[i + 1] = picture.rgba[i + 2] = picture.rgba[i];
    return picture;
}

// Every step-th line of [first, end) from `from`, the others from `base`.
Picture WithLines(Picture base, const Picture& from, uint32_t first, uint32_t end, uint32_t step) {
    for (uint32_t y = first; y < end; y += step)
        std::copy_n(from.Pixel(0, y), size_t(from.width) * 4, base.Pixel(0, y));
    return base;
}

// The contact sheet as zova made it while it kept every frame: frames of one
// size, each shrunk by `shrink` (the truncated mean of each box), `columns`
// to a row, with a 4-pixel gap of grey 64 around every cell.
Picture SheetOfKeptFrames(const std::vector<Picture>& frames, uint32_t columns, uint32_t shrink) {
    const uint32_t cellWidth = frames[0].width / shrink, cellHeight = frames[0].height / shrink;
    const uint32_t used = std::min<uint32_t>(uint32_t(frames.size()), columns);
    const uint32_t rows = uint32_t((frames.size() + columns - 1) / columns);
    Picture sheet = MakePicture(4 + used * (cellWidth + 4), 4 + rows * (cellHeight + 4));
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 64;
        sheet.rgba[i + 3] = 255;
    }
    for (size_t f = 0; f < frames.size(); ++f) {
        const uint32_t left = 4 + uint32_t(f % columns) * (cellWidth + 4);
        const uint32_t top = 4 + uint32_t(f / columns) * (cellHeight + 4);
        for (uint32_t y = 0; y < cellHeight; ++y) {
            for (uint32_t x = 0; x < cellWidth; ++x) {
                uint32_t sum[3] = {0, 0, 0};
                for (uint32_t dy = 0; dy < shrink; ++dy)
                    for (uint32_t dx = 0; dx < shrink; ++dx)
                        for (int c = 0; c < 3; ++c)
                            sum[c] += frames[f].Pixel(x * shrink + dx, y * shrink + dy)[c];
                uint8_t* out = sheet.Pixel(left + x, top + y);
                for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / (shrink * shrink));
                out[3] = 255;
            }
        }
    }
    return sheet;
}

std::string Describe(const Picture& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height);
}

class ZovaCli : public ::testing::Test {
protected:
    // An even width: the MMX paths leave the odd last word of a line alone.
    static constexpr uint32_t kWidth = 8, kHeight = 4;

    void SetUp() override {
        a_ = RandomPicture(kWidth, kHeight, 1);
        b_ = RandomPicture(kWidth, kHeight, 2);
        grey_ = GreyPicture(kWidth + 1, kHeight, 3);  // YU10 drops its last column
        folder_.Write("A", a_);
        folder_.Write("B", b_);
        folder_.Write("GREY", grey_);
        folder_.Write("SMALL", RandomPicture(kWidth - 1, kHeight, 4));
        // Wide enough to be shrunk by 2 for the contact sheet, with a column
        // and a line left over.
        folder_.Write("WIDE_A", RandomPicture(161, 5, 5));
        folder_.Write("WIDE_B", RandomPicture(161, 5, 6));
        folder_.NameOutput("MISSING");
        folder_.NameOutput("OUT");
        folder_.NameOutput("OUT2");
        // OUT, as Windows names are: without regard to case.
        folder_.NameOutput("OUT_IN_LOWER_CASE", "out");
        folder_.MakeSubfolder("FOLDER");
        folder_.WriteBytes("HUGE", HugePng());
    }

    // A PNG whose header states 65536 x 65536 grey pixels, 16 GiB as RGBA.
    static std::vector<uint8_t> HugePng() {
        return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                0, 1, 0, 0, 0, 1, 0, 0, 8, 0, 0, 0, 0, 0x49, 0xef, 0x6f, 0x3f,
                0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    }

    // Runs zova with the words A, B, GREY, SMALL, WIDE_A, WIDE_B, MISSING,
    // OUT and OUT2 replaced by the paths of the pictures, with no OUT or OUT2
    // left from an earlier run.
    ChildRun Zova(const std::string& arguments) { return folder_.Zova(arguments); }

    bool ReadOut(Picture* out) { return folder_.Read("OUT", out); }
    bool OutExists() { return folder_.Exists("OUT") || folder_.Exists("OUT2"); }
    const std::string& OutPath() { return folder_.Path("OUT"); }

    // The names in the folder, sorted.
    static std::vector<std::string> NamesIn(const std::string& folder) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            if (found.cFileName[0] != '.') names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

    // A folder of frames that a transition wrote.
    static void RemoveFolder(const std::string& folder) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*.png").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((folder + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }

    zova_test::PictureFolder folder_{"zova_cli_test"};
    Picture a_, b_, grey_;
};

TEST_F(ZovaCli, WritesTheKnownResults) {
    Picture red = MakePicture(kWidth, kHeight);
    for (size_t i = 0; i < red.rgba.size(); i += 4) {
        red.rgba[i] = 10, red.rgba[i + 1] = 200, red.rgba[i + 2] = 30, red.rgba[i + 3] = 255;
    }
    Picture black = MakePicture(kWidth, kHeight);
    for (size_t i = 3; i < black.rgba.size(); i += 4) black.rgba[i] = 255;
    Picture greyEven = MakePicture(kWidth, kHeight);
    for (uint32_t y = 0; y < kHeight; ++y)
        std::copy_n(grey_.Pixel(0, y), size_t(kWidth) * 4, greyEven.Pixel(0, y));

    const struct {
        const char* arguments;
        Picture expected;
    } cases[] = {
        {"kernel Zerivodur A B -o OUT --position 0 --mmx on", a_},
        {"kernel zerivodur A B -o OUT --position 1 --mmx off", b_},
        {"kernel Zerivodur A B -o OUT --position=1 --mmx on", b_},
        // Element [0] of every per-field value is the even lines'.
        {"kernel Zerivodur A B -o OUT --weights 0,16384/16384,0", WithLines(a_, b_, 0, kHeight, 2)},
        {"kernel Zerivodur A B -o OUT --position 1/0", WithLines(a_, b_, 0, kHeight, 2)},
        {"kernel ColorCrossfade A B -o OUT --position 0.5 --colour 10,200,30", red},
        {"kernel ColorCrossfade A B -o OUT --weights 0,0,16384/0,16384,0 --colour 10,200,30 "
         "--mmx off",
         WithLines(red, b_, 1, kHeight, 2)},
        // The margin lines keep A.
        {"kernel Zerivodur A B -o OUT --position 1 --workers 3 --margin-y 1",
         WithLines(a_, b_, 1, kHeight - 1, 1)},
        {"kernel Zerivodur GREY GREY -o OUT --position 0 --format yuv", greyEven},
        // Blends, which take no weights: the mean of A and A is A, A minus A
        // is black.
        {"kernel average A A -o OUT --workers 3", a_},
        {"kernel Subtraction A A -o OUT --opaque", black},
        // A sheet of pictures, as of the frames of a transition; the third
        // cell's row has one empty cell.
        {"sheet A B -o OUT --columns 2 --shrink 1", SheetOfKeptFrames({a_, b_}, 2, 1)},
        {"sheet A B A -o OUT --columns 2 --shrink 2", SheetOfKeptFrames({a_, b_, a_}, 2, 2)},
    };
    for (const auto& c : cases) {
        const ChildRun run = Zova(c.arguments);
        ASSERT_EQ(0u, run.status) << c.arguments << "\n" << run.output;
        Picture out;
        if (!ReadOut(&out)) continue;
        ASSERT_EQ(Describe(c.expected), Describe(out)) << c.arguments;
        EXPECT_TRUE(c.expected.rgba == out.rgba) << c.arguments;
    }
}

TEST_F(ZovaCli, BadRequestsFailWithOneMessage) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"kernel Zerivodur A SMALL -o OUT", "differ in size"},
        {"kernel Fade A B -o OUT",
         "the kernels are Zerivodur, ColorCrossfade, DifferenceCrossfade, MaximumCrossfade"},
        {"kernel Zerivodur A MISSING -o OUT", "cannot open"},
        {"kernel Zerivodur A B", "-o"},
        {"kernel Zerivodur A -o OUT", "expected Zerivodur A.png B.png, got 2 argument(s)"},
        {"kernel Zerivodur A B -o OUT --position 1.5", "outside 0..1"},
        {"kernel Zerivodur A B -o OUT --weights 8192", "--weights"},
        {"kernel Zerivodur A B -o OUT --weights 1,2 --position 0.5", "not both"},
        {"kernel Zerivodur A B -o OUT --colour 1,2,300", "--colour"},
        {"kernel Zerivodur A B -o OUT --margin-y 3", "margins"},
        {"kernel Zerivodur A B -o OUT --mmx maybe", "--mmx"},
        {"kernel Zerivodur A B -o OUT --format rgb", "--format"},
        {"kernel Zerivodur A B -o OUT --frames 3", "unknown option --frames"},
        {"kernel Average A B -o OUT --position 0.5", "unknown option --position"},
        {"kernel Zerivodur A B -o OUT -o OUT", "--output is given twice"},
        {"kernel Zerivodur A B -o", "--output needs a value"},
        {"kernel Zerivodur A B -o --position 1", "--output needs a value"},
        {"kernel Zerivodur A B -o OUT --opaque=yes", "--opaque takes no value"},
        {"kernel -o OUT Zerivodur A B", "-o comes before the kernel's name"},
        // The kernels of one picture, and their own options.
        {"kernel BW A B -o OUT", "expected BW A.png, got 3 argument(s)"},
        {"kernel Stretch A B A -o OUT", "expected Stretch A.png [B.png], got 4 argument(s)"},
        {"kernel Stretch A SMALL -o OUT", "differ in size"},
        {"kernel Rotate A -o OUT --margin-x 1", "unknown option --margin-x"},
        {"kernel FlipVertical A -o OUT --margin-y 3", "margins"},
        {"kernel Edge A -o OUT --margin-x -1", "--margin-x: \"-1\" is outside 0.."},
        {"kernel Edge A -o OUT --margin-x 5", "margins"},
        {"kernel Duotone A -o OUT --shadows 0,0", "--shadows: \"0,0\": expected 3 numbers"},
        {"kernel Duotone A -o OUT --highlights 0,0,256", "--highlights: \"256\" is outside 0..255"},
        {"kernel Duotone A -o OUT --midtones 1,2,3/4,5,6/7,8,9", "--midtones"},
        {"kernel Duotone A -o OUT --amount 0.5", "unknown option --amount"},
        {"kernel Duotone2 A -o OUT --amount 1.01", "--amount: \"1.01\" is outside 0..1"},
        {"kernel Duotone2 A -o OUT --weights 1,2,3", "--weights"},
        {"kernel Duotone2 A -o OUT --weights 1,2 --amount 0.5", "not both"},
        {"kernel Stretch A -o OUT --scale 0.5", "--scale: \"0.5\" is outside 1..1000"},
        {"kernel Stretch A -o OUT --scale 2/nan", "--scale: \"nan\" is not a number"},
        {"kernel Stretch A -o OUT --scale inf", "--scale: \"inf\" is not a number"},
        {"kernel Stretch A -o OUT --offset -50.5", "--offset: \"-50.5\" is outside -50..50"},
        {"kernel Stretch A -o OUT --offset 10/", "--offset: \"\" is not a number"},
        {"kernel Stretch A -o OUT --mode cubic", "--mode: \"cubic\" is none of nearest, linear"},
        {"kernel Transform A -o OUT --map spiral",
         "--map: \"spiral\" is none of rotation, ripple, zoom, lens"},
        {"kernel Transform A -o OUT --map", "--map needs a value"},
        {"kernel Transform A -o OUT --angle 400", "--angle: \"400\" is outside -360..360"},
        {"kernel Transform A -o OUT --angle 1e999", "--angle"},
        {"kernel Transform A -o OUT --map zoom --zoom 0", "--zoom"},
        {"kernel Transform A -o OUT --map ripple --wavelength 0", "--wavelength"},
        {"kernel Transform A -o OUT --map ripple --amplitude -1", "--amplitude"},
        {"kernel Transform A -o OUT --map lens --strength 2", "--strength"},
        {"kernel Transform A -o OUT --map lens --radius 0", "--radius"},
        {"kernel Transform A -o OUT --map zoom --angle 10", "--angle is for --map rotation, not zoom"},
        {"kernel Transform A -o OUT --strength 0.5", "--strength is for --map lens, not rotation"},
        {"kernel Transform A -o OUT --centre 50", "--centre: \"50\": expected 2 numbers"},
        {"kernel Transform A -o OUT --centre 50,101", "--centre: \"101\" is outside 0..100"},
        {"kernel Stop A", "no output: give --upper"},
        {"kernel Stop A -o OUT", "unknown option -o"},
        {"kernel Stop A --upper OUT --lower OUT", "--upper and --lower name the same file"},
        {"kernel Stop A --upper OUT --lower OUT_IN_LOWER_CASE", "--upper and --lower name the same file"},
        {"kernel BW A -o FOLDER", "it is a folder"},
        {"kernel BW HUGE -o OUT", "the picture is 65536x65536, too large for memory (16384 MiB as RGBA)"},
        {"sheet HUGE -o OUT", "the picture is 65536x65536, too large for memory"},
        {"kernel Stop A --upper OUT --mode weave", "--mode: \"weave\" is none of repeat, average, blend"},
        {"kernel Stop A --lower OUT2 --upper MISSING --format yuv --workers x", "--workers"},
        {"sheet -o OUT", "expected PICTURE.png ..., got no picture"},
        {"sheet A B", "no output: give -o SHEET.png"},
        {"sheet A SMALL -o OUT", "differ in size"},
        {"sheet A MISSING -o OUT", "cannot open"},
        {"sheet A -o OUT --columns 0", "--columns: \"0\" is outside 1..1000"},
        {"kernel", "expected KERNEL and its pictures, got 0"},
        {"transmogrify", "unknown command"},
        {"help transmogrify", "unknown command"},
        {"transition Fade A B -o OUT",
         "the transitions are \"Zerivodur\", \"Black Zerivodur\", \"White Zerivodur\", "
         "\"Color Zerivodur\", \"Difference Zerivodur\", \"Maximum Zerivodur\""},
        {"transition Zerivodur A SMALL -o OUT", "differ in size"},
        {"transition Zerivodur A B -o OUT --smoothing 0:20,0:30", "rise"},
        {"transition Zerivodur A B -o OUT --smoothing 0:120", "--smoothing"},
        {"transition Zerivodur A B -o OUT --colour 0:1,2", "--colour"},
        {"transition Zerivodur A B -o OUT --fields sideways", "--fields"},
        {"transition Zerivodur A B -o OUT --frames 0", "--frames"},
    };
    for (const auto& c : cases) {
        const ChildRun run = Zova(c.arguments);
        EXPECT_EQ(1u, run.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.message)) << c.arguments << "\n" << run.output;
        EXPECT_EQ(1, std::count(run.output.begin(), run.output.end(), '\n'))
            << c.arguments << "\n" << run.output;
        EXPECT_FALSE(OutExists()) << c.arguments;
    }
}

// Sheets whose sizes pass 32 bits, as a row of 1000 pictures 4294964 wide
// and 16667 rows of frames 257689 high make them, are refused before
// anything is written.
TEST_F(ZovaCli, SheetsPast32BitsAreRefused) {
    folder_.Write("WIDE", MakePicture(4294964, 1));
    folder_.Write("TALL", MakePicture(1, 257689));
    std::string copies;
    for (int i = 0; i < 1000; ++i) copies += " WIDE";
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"sheet" + copies + " -o OUT --columns 1000 --shrink 1",
         "1000 pictures of 4294964x1, 1000 to a row, shrunk by 1 make a sheet of 4294968004x9"},
        {"transition Zerivodur TALL TALL -o OUT --frames 99999",
         "99999 pictures of 1x257689, 6 to a row, shrunk by 1 make a sheet of 34x4294969235"},
    };
    for (const auto& c : cases) {
        // Relative paths: a thousand absolute ones pass the longest command line.
        const ChildRun run = folder_.Zova(c.arguments, zova_test::PathStyle::Relative);
        EXPECT_EQ(1u, run.status) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.message)) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("no shrink keeps a pixel of each")) << run.output;
        EXPECT_FALSE(OutExists());
    }
}

// Help goes to stdout with exit code 0, also when the rest of the line is
// wrong; a kernel's help lists its options.
TEST_F(ZovaCli, HelpOfEveryCommandAndKernel) {
    const struct {
        const char* arguments;
        const char* shows;
        const char* lacks;
    } cases[] = {
        {"--help", "usage: zova COMMAND", nullptr},
        {"help", "\"zova COMMAND --help\" describes one command", nullptr},
        {"transition --help", "usage: zova transition NAME A.png B.png -o FOLDER", nullptr},
        {"help transitions", "usage: zova transitions [-o FOLDER]", nullptr},
        {"info -h", "usage: zova info", nullptr},
        {"kernel --help", "  DifferenceCrossfade  the difference crossfade", nullptr},
        {"kernel colorcrossfade --help", "  --colour R,G,B[/R,G,B]", nullptr},
        {"help kernel Zerivodur", "usage: zova kernel Zerivodur A.png B.png", nullptr},
        {"kernel Zerivodur A --frames 0 --help", "  --weights A,B[,C][/A,B[,C]]", "--frames"},
        {"kernel --help", "  Transform            resampled through a map", nullptr},
        {"kernel Stop --help", "usage: zova kernel Stop A.png [--upper UPPER.png]", "--output"},
        {"kernel stretch --help", "usage: zova kernel Stretch A.png [B.png] -o OUT.png", nullptr},
        {"kernel Rotate --help", "  --margin-y N", "--margin-x"},
        {"kernel Edge --help", "  --margin-x N", nullptr},
        {"kernel Duotone2 --help", "  --amount T[/T]", "--position"},
        {"kernel Transform --help", "  --map rotation|ripple|zoom|lens", nullptr},
        {"help sheet", "usage: zova sheet PICTURE.png ... -o SHEET.png", nullptr},
    };
    for (const auto& c : cases) {
        const ChildRun run = RunZova(c.arguments, false);
        EXPECT_EQ(0u, run.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.shows)) << c.arguments << "\n" << run.output;
        if (c.lacks) {
            EXPECT_EQ(std::string::npos, run.output.find(c.lacks)) << c.arguments << "\n" << run.output;
        }
    }
    // No command at all: the overview, as an error.
    const ChildRun bare = RunZova("", false);
    EXPECT_EQ(1u, bare.status);
    EXPECT_EQ("", bare.output);
}

// A whole transition through the plug-in: every frame and the contact
// sheet. Its first frame is A; the middle of a fade through black is black,
// and with interlaced fields only in the field that is then at the middle.
TEST_F(ZovaCli, RendersTransitionsFrameByFrame) {
    enum Expect { kA, kAllBlack, kEvenLinesBlack, kOddLinesBlack };
    const struct {
        const char* arguments;
        int frames;
        int checked;  // the frame compared
        Expect expect;
    } cases[] = {
        {"transition zerivodur A B -o OUT --frames 4", 4, 0, kA},
        {"transition \"Maximum Zerivodur\" A B -o OUT --frames 3 --format yuv", 3, 0, kA},
        {"transition \"Black Zerivodur\" A B -o OUT --frames 2", 2, 1, kAllBlack},
        {"transition \"Black Zerivodur\" A B -o OUT --frames 2 --fields upper", 2, 1,
         kEvenLinesBlack},
        {"transition \"Black Zerivodur\" A B -o OUT --frames 2 --fields lower", 2, 1,
         kOddLinesBlack},
    };
    for (const auto& c : cases) {
        const ChildRun run = Zova(c.arguments);
        ASSERT_EQ(0u, run.status) << c.arguments << "\n" << run.output;
        std::string error;
        for (int f = 0; f < c.frames; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "\\frame-%03d.png", f);
            Picture frame;
            ASSERT_TRUE(zova_cli::ReadPng(OutPath() + name, &frame, &error)) << error;
            if (f != c.checked) continue;
            if (c.expect == kA) {
                EXPECT_TRUE(a_.rgba == frame.rgba) << c.arguments;
                continue;
            }
            for (uint32_t y = 0; y < kHeight; ++y) {
                const bool black = c.expect == kAllBlack ||
                                   (c.expect == kEvenLinesBlack) == (y % 2 == 0);
                int blackPixels = 0;
                for (uint32_t x = 0; x < kWidth; ++x) {
                    const uint8_t* p = frame.Pixel(x, y);
                    blackPixels += p[0] == 0 && p[1] == 0 && p[2] == 0;
                }
                EXPECT_EQ(black, blackPixels == int(kWidth)) << c.arguments << " line " << y;
            }
        }
        Picture sheet;
        EXPECT_TRUE(zova_cli::ReadPng(OutPath() + "\\contact-sheet.png", &sheet, &error)) << error;
        RemoveFolder(OutPath());
    }
}

// A long transition's sheet is made as the frames are rendered, none of them
// kept: it must be the sheet that keeping them all gave.
TEST_F(ZovaCli, ContactSheetOfALongTransitionHoldsEveryFrame) {
    const int frames = 150;
    const ChildRun run = Zova("transition Zerivodur WIDE_A WIDE_B -o OUT --frames 150");
    ASSERT_EQ(0u, run.status) << run.output;
    std::vector<Picture> written(frames);
    std::string error;
    for (int f = 0; f < frames; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "\\frame-%03d.png", f);
        ASSERT_TRUE(zova_cli::ReadPng(OutPath() + name, &written[f], &error)) << error;
    }
    // The frames must differ for the comparison to place each one.
    EXPECT_FALSE(written[0].rgba == written[frames - 1].rgba);
    Picture sheet;
    ASSERT_TRUE(zova_cli::ReadPng(OutPath() + "\\contact-sheet.png", &sheet, &error)) << error;
    const Picture expected = SheetOfKeptFrames(written, 6, 2);
    ASSERT_EQ(Describe(expected), Describe(sheet));
    EXPECT_TRUE(expected.rgba == sheet.rgba);
    RemoveFolder(OutPath());
}

// The frames are encoded on threads of their own while the next ones
// render, many more than are in flight at once: each file must still be the
// plug-in's frame at its position, as a host that renders them one by one
// gets it, on a picture of odd size.
TEST_F(ZovaCli, EveryWrittenFrameIsThePluginsFrameAtItsPosition) {
    const int frames = 40;
    const ChildRun run = Zova("transition Zerivodur WIDE_A WIDE_B -o OUT --frames 40 --smoothing 0:10,1000:90");
    ASSERT_EQ(0u, run.status) << run.output;
    const std::string directory = zova_host::ProgramDirectory();
    zova_host::PluginHost host(directory + "Zerivodur.tra", directory);
    ASSERT_TRUE(host.loaded()) << host.error();
    const int32_t keys[] = {0, 10, 1000, 90};
    StandInReset();
    StandInSetKeyframes(1, 2, keys);
    host.EditParameters(1);
    std::string error;
    Picture pictureA, pictureB;
    ASSERT_TRUE(folder_.Read("WIDE_A", &pictureA));
    ASSERT_TRUE(folder_.Read("WIDE_B", &pictureB));
    // BGRA words: blue, green, red, alpha from the lowest byte up.
    const auto words = [](const Picture& p) {
        std::vector<uint32_t> w(p.rgba.size() / 4);
        for (size_t i = 0; i < w.size(); ++i) {
            const uint8_t* q = &p.rgba[i * 4];
            w[i] = uint32_t(q[2]) | uint32_t(q[1]) << 8 | uint32_t(q[0]) << 16 | uint32_t(q[3]) << 24;
        }
        return w;
    };
    const std::vector<uint32_t> a = words(pictureA), b = words(pictureB);
    for (int f = 0; f < frames; ++f) {
        std::vector<uint32_t> out = a;
        host.Render(1, {out.data(), const_cast<uint32_t*>(b.data()), pictureA.width, pictureA.height,
                        0, f, frames, 0});
        Picture expected = MakePicture(pictureA.width, pictureA.height);
        for (size_t i = 0; i < out.size(); ++i) {
            uint8_t* q = &expected.rgba[i * 4];
            q[0] = uint8_t(out[i] >> 16), q[1] = uint8_t(out[i] >> 8), q[2] = uint8_t(out[i]), q[3] = 255;
        }
        char name[32];
        std::snprintf(name, sizeof name, "\\frame-%03d.png", f);
        Picture written;
        ASSERT_TRUE(zova_cli::ReadPng(OutPath() + name, &written, &error)) << error;
        EXPECT_TRUE(expected.rgba == written.rgba) << "frame " << f;
    }
    RemoveFolder(OutPath());
}

// A frame that cannot be written (a folder holds its name) stops the run
// with one message: the frames before it are written whole, none after it,
// no contact sheet, and nothing half-written is left.
TEST_F(ZovaCli, AFrameThatCannotBeWrittenStopsTheRun) {
    folder_.MakeSubfolder("FRAMES");
    const std::string frames = folder_.Path("FRAMES");
    ASSERT_TRUE(CreateDirectoryA((frames + "\\frame-003.png").c_str(), nullptr));
    const ChildRun run = Zova("transition Zerivodur A B -o FRAMES --frames 12");
    EXPECT_EQ(1u, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("cannot write " + frames + "/frame-003.png: it is a folder"))
        << run.output;
    EXPECT_EQ(1, std::count(run.output.begin(), run.output.end(), '\n')) << run.output;
    const std::vector<std::string> expected = {"frame-000.png", "frame-001.png", "frame-002.png",
                                               "frame-003.png"};
    EXPECT_EQ(expected, NamesIn(frames));
    Picture first;
    std::string error;
    ASSERT_TRUE(zova_cli::ReadPng(frames + "\\frame-000.png", &first, &error)) << error;
    EXPECT_TRUE(first.rgba == a_.rgba);
}

// A file that cannot be replaced (another program holds it open and shares
// nothing) fails the write with one message; the file stays, and nothing
// of the write is left beside it.
TEST_F(ZovaCli, AFileThatCannotBeReplacedLeavesNothingBesideIt) {
    folder_.MakeSubfolder("HELD");
    const std::string held = folder_.Path("HELD") + "\\held.png";
    HANDLE file = CreateFileA(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    const ChildRun run = Zova("kernel Zerivodur A B -o \"" + held + "\" --position 0");
    CloseHandle(file);
    EXPECT_EQ(1u, run.status) << run.output;
    EXPECT_EQ(0u, run.output.find("zova: cannot write " + held + ": ")) << run.output;
    EXPECT_EQ(1, std::count(run.output.begin(), run.output.end(), '\n')) << run.output;
    EXPECT_EQ(std::vector<std::string>{"held.png"}, NamesIn(folder_.Path("HELD")));
    DeleteFileA(held.c_str());
}

// Watches the shared words Processors and MMX from a thread of its own
// while a child runs, and counts the moments they held other values than
// the ones the test gave them.
class WordWatcher {
public:
    WordWatcher(uint32_t processors, uint32_t mmx) : processors_(processors), mmx_(mmx) {
        thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
    }
    ~WordWatcher() { Stop(); }

    void Stop() {
        if (!thread_) return;
        stop_ = 1;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    // Valid once stopped.
    long changes() const { return changes_; }
    // Whether the words ever held these values together. A run that sets
    // both and puts them back one at a time passes through mixed pairs too.
    bool saw(uint32_t processors, uint32_t mmx) const {
        for (int i = 0; i < pairsSeen_; ++i) {
            if (seen_[i].processors == processors && seen_[i].mmx == mmx) return true;
        }
        return false;
    }

private:
    static DWORD WINAPI Watch(void* self) {
        WordWatcher& w = *static_cast<WordWatcher*>(self);
        while (!w.stop_) {
            const uint32_t processors = Processors, mmx = MMX;
            if (processors != w.processors_ || mmx != w.mmx_) {
                ++w.changes_;
                if (!w.saw(processors, mmx) && w.pairsSeen_ < kPairs) {
                    w.seen_[w.pairsSeen_++] = {processors, mmx};
                }
            }
        }
        return 0;
    }

    static constexpr int kPairs = 8;
    const uint32_t processors_, mmx_;
    HANDLE thread_ = nullptr;
    volatile long stop_ = 0;
    long changes_ = 0;
    struct {
        uint32_t processors, mmx;
    } seen_[kPairs] = {};
    int pairsSeen_ = 0;
};

// The shared words, set to values no detection gives, and put back after.
class SharedWordsTest : public ZovaCli {
protected:
    static constexpr uint32_t kOddProcessors = 5, kOddMmx = 3;
    void SetUp() override {
        ZovaCli::SetUp();
        processors_ = Processors;
        mmx_ = MMX;
        Processors = kOddProcessors;
        MMX = kOddMmx;
    }
    void TearDown() override {
        Processors = processors_;
        MMX = mmx_;
        ZovaCli::TearDown();
    }

private:
    uint32_t processors_ = 0, mmx_ = 0;
};

// zova kernel names its worker count and path to the engine: the words
// every process shares are not written, not even for a moment.
TEST_F(SharedWordsTest, KernelCommandLeavesThemAlone) {
    for (const char* arguments : {"kernel Zerivodur A B -o OUT --workers 7 --mmx off",
                                  "kernel ColorCrossfade A B -o OUT --workers 40 --mmx on",
                                  "kernel Difference A B -o OUT"}) {
        WordWatcher watcher(kOddProcessors, kOddMmx);
        const ChildRun run = Zova(arguments);
        watcher.Stop();
        EXPECT_EQ(0u, run.status) << arguments << "\n" << run.output;
        EXPECT_EQ(0, watcher.changes()) << arguments;
        EXPECT_EQ(kOddProcessors, Processors) << arguments;
        EXPECT_EQ(kOddMmx, MMX) << arguments;
    }
}

// Without --mmx the kernel takes the path that the MMX word names.
TEST_F(SharedWordsTest, KernelCommandTakesItsPathFromTheMmxWord) {
    const std::string crossfade = "kernel DifferenceCrossfade A B -o OUT --weights 5000,9000";
    Picture lanes, plain, out;
    ASSERT_EQ(0u, Zova(crossfade + " --mmx on").status);
    ASSERT_TRUE(ReadOut(&lanes));
    ASSERT_EQ(0u, Zova(crossfade + " --mmx off").status);
    ASSERT_TRUE(ReadOut(&plain));
    ASSERT_FALSE(lanes.rgba == plain.rgba) << "the two paths must differ here";
    for (const uint32_t mmx : {kOddMmx, 0u}) {
        MMX = mmx;
        const ChildRun run = Zova(crossfade);
        ASSERT_EQ(0u, run.status) << run.output;
        ASSERT_TRUE(ReadOut(&out));
        EXPECT_TRUE(out.rgba == (mmx ? lanes : plain).rgba) << "MMX " << mmx;
    }
}

// zova transition sets the words for its run, the plug-in rendering through
// Render, and puts back what they held.
TEST_F(SharedWordsTest, TransitionCommandPutsThemBack) {
    WordWatcher watcher(kOddProcessors, kOddMmx);
    const ChildRun run = Zova("transition Zerivodur A B -o OUT --frames 20 --workers 2 --mmx off");
    watcher.Stop();
    EXPECT_EQ(0u, run.status) << run.output;
    EXPECT_TRUE(watcher.saw(2, 0)) << watcher.changes();
    EXPECT_EQ(kOddProcessors, Processors);
    EXPECT_EQ(kOddMmx, MMX);
    RemoveFolder(OutPath());
}

}  // namespace
