// zova.exe given its pictures and outputs by absolute paths written the
// Windows way and the POSIX way, and by relative ones, in a folder whose
// name holds a space and letters of no ANSI code page: every command reads
// and writes the files named, and names them back in UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "frames.h"
#include "picture.h"
#include "picture_folder.h"

namespace {

using zova_cli::Picture;
using zova_test::PathStyle;
using zova_test::PictureFolder;

Picture RandomPicture(uint32_t width, uint32_t height, uint32_t seed) {
    Picture picture = zova_cli::MakePicture(width, height);
    picture.rgba = zova_test::RandomBytes(picture.rgba.size(), seed);
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

const char* StyleName(PathStyle style) {
    return style == PathStyle::Windows ? "Windows" : style == PathStyle::Posix ? "POSIX" : "relative";
}

TEST(ZovaPaths, EveryCommandTakesAbsoluteSpacedAndRelativePaths) {
    const Picture a = RandomPicture(8, 4, 1), b = RandomPicture(8, 4, 2);
    // --workers and --mmx given: the kernels leave the shared words unread.
    const struct {
        const char* arguments;
        const char* written;  // an output that must then be there
    } cases[] = {
        {"kernel Zerivodur 日本 B -o OUT --position 1 --workers 2 --mmx off", "OUT"},
        {"kernel BW 日本 -o OUT --workers 1 --mmx off", "OUT"},
        {"kernel Stop 日本 --upper OUT --lower OUT2 --workers 1 --mmx off", "OUT2"},
        {"sheet 日本 B -o OUT --columns 2 --shrink 1", "OUT"},
        {"transition Zerivodur 日本 B -o é --frames 2", "é"},
        {"transitions -o é", "é"},
    };
    for (const PathStyle style : {PathStyle::Windows, PathStyle::Posix, PathStyle::Relative}) {
        PictureFolder folder("zova paths é 日本");
        folder.Write("日本", a);
        folder.Write("B", b);
        folder.NameOutput("OUT", "out 日本");
        folder.NameOutput("OUT2", "out é");
        folder.NameOutputFolder("é");
        for (const auto& c : cases) {
            const zova_test::ChildRun run = folder.Zova(c.arguments, style);
            ASSERT_EQ(0u, run.status) << StyleName(style) << ": " << c.arguments << "\n" << run.output;
            EXPECT_TRUE(folder.Exists(c.written)) << StyleName(style) << ": " << c.arguments;
        }
        // What the commands wrote, and the names they print, as given.
        Picture out;
        const zova_test::ChildRun kernel =
            folder.Zova("kernel Zerivodur 日本 B -o OUT --position 1 --workers 2 --mmx off", style);
        ASSERT_EQ(0u, kernel.status) << StyleName(style) << "\n" << kernel.output;
        ASSERT_TRUE(folder.Read("OUT", &out));
        EXPECT_TRUE(out.rgba == b.rgba) << StyleName(style);
        const zova_test::ChildRun run = folder.Zova("transition Zerivodur 日本 B -o é --frames 2", style);
        ASSERT_EQ(0u, run.status) << StyleName(style) << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find("2 frames in " + folder.PathIn(style, "é")))
            << StyleName(style) << "\n" << run.output;
        std::string error;
        ASSERT_TRUE(zova_cli::ReadPng(folder.Path("é") + "\\frame-000.png", &out, &error)) << error;
        EXPECT_TRUE(out.rgba == a.rgba) << StyleName(style);
    }
}

}  // namespace
