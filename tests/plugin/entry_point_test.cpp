// ENTRYPOINT through the plug-in DLL, driven as the host drives it, with the
// stand-in callback.dll recording what the plug-in asks of it.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frames.h"
#include "host_record.h"
#include "plugin_host.h"
#include "stand_in.h"
#include "worked_weights.h"
#include "zova32.h"

namespace {

using namespace zerivodur;
using zova_host::PluginHost;
using zova_host::ProgramDirectory;


// The test holds callback.dll itself, so the plug-in's load by full path
// finds the same module and its log.
class EntryPoint : public ::testing::Test {
protected:
    // ASSERT ends SetUp at the first failure and the test body is then skipped, but TearDown still
    // runs, so the handles start null. The order matters: callback.dll has to be in the process
    // before any test makes the plug-in look for it.
    void SetUp() override {
        callback_ = LoadLibraryA((ProgramDirectory() + "callback.dll").c_str());
        ASSERT_NE(nullptr, callback_);
        plugin_ = LoadLibraryA((ProgramDirectory() + "Zerivodur.tra").c_str());
        ASSERT_NE(nullptr, plugin_);
        // The step through void* keeps compilers from warning about a cast between unlike function
        // pointer types.
        entry_ = reinterpret_cast<EntryPointFn>(
            reinterpret_cast<void*>(GetProcAddress(plugin_, "ENTRYPOINT")));
        ASSERT_NE(nullptr, entry_);
        // Last, so that a test counts only its own calls; several tests compare the log's counters
        // with exact numbers.
        StandInReset();
    }
    void TearDown() override {
        // Released in the reverse order of loading.
        FreeLibrary(plugin_);
        FreeLibrary(callback_);
    }

    // A record filled with a recognisable pattern, pointing at the host dir.
    HostRecord Patterned(const char* hostDirectory = nullptr) {
        // The fill makes untouched words recognisable: a field that a call leaves alone still
        // reads 0xA5A5A5A5, and a field expected to be 0 must really have been written.
        HostRecord r;
        std::memset(&r, 0xA5, sizeof r);
        dir_ = hostDirectory ? hostDirectory : ProgramDirectory();
        // The record keeps only a pointer into dir_, so the string lives in the fixture. A later
        // call of Patterned replaces dir_, and with it what an earlier record points at; use one
        // record at a time.
        r.hostDirectory = dir_.c_str();
        return r;
    }

    HMODULE callback_ = nullptr, plugin_ = nullptr;
    EntryPointFn entry_ = nullptr;
    std::string dir_;
};

TEST_F(EntryPoint, CountIsSixWhateverTheIndex) {
    // Two indices inside the table and two outside it.
    for (int32_t index : {0, 3, 99, -1}) {
        HostRecord r = Patterned();
        HostRecord before = r;
        EXPECT_EQ(6, entry_(index, kCount, &r));
        // Word 1 is the one word the count command clears. It is put back afterwards so that the
        // memcmp covers the whole record and shows that nothing else changed.
        EXPECT_EQ(0u, r.words[1]);
        r.words[1] = before.words[1];
        EXPECT_EQ(0, std::memcmp(&before, &r, sizeof r));
    }
}

// Indexed by the index passed to ENTRYPOINT. Entries 0 and 1 are equal: index 0 answers with a
// name but has no description or thumbnail, and the transitions themselves are 1 to 6.
const char* const kNames[] = {"Zerivodur",       "Zerivodur",       "Black Zerivodur",
                              "White Zerivodur", "Color Zerivodur", "Difference Zerivodur",
                              "Maximum Zerivodur"};

TEST_F(EntryPoint, DescribeFillsTheRecordAndPointsAtTheThumbnail) {
    for (int32_t index = 0; index <= 6; ++index) {
        HostRecord r = Patterned();
        EXPECT_EQ(0, entry_(index, kDescribe, &r));
        EXPECT_EQ(2u, r.describe.kind);
        EXPECT_EQ(2u, r.describe.version);
        EXPECT_STREQ(kNames[index], r.describe.name);
        EXPECT_EQ(1u, r.describe.word16);
        EXPECT_EQ(0u, r.describe.word20);
        EXPECT_EQ(1u, r.describe.word24);
        EXPECT_EQ(2u, r.describe.word60);
        // Word 8 begins at byte 32, inside the gap that must keep the fill.
        EXPECT_EQ(0xA5A5A5A5u, r.words[8]) << "words past 28 up to 60 are not written";
        if (index == 0) {
            EXPECT_EQ(nullptr, r.describe.description);
            EXPECT_EQ(nullptr, r.describe.thumbnail);
            continue;
        }
        EXPECT_STREQ(kNames[index], r.describe.description);
        // Resource type 2 is RT_BITMAP, and the bitmap's id is the transition's index, so adding a
        // transition needs a bitmap under its number.
        HRSRC found = FindResourceA(plugin_, MAKEINTRESOURCEA(index), MAKEINTRESOURCEA(2));
        ASSERT_NE(nullptr, found);
        const auto* bitmap = static_cast<const uint8_t*>(LockResource(LoadResource(plugin_, found)));
        // The thumbnail is not a copy: it points into the plug-in's own resource, just past the
        // 40-byte header at the first pixel row, and so holds only while the DLL stays loaded.
        EXPECT_EQ(bitmap + 40, r.describe.thumbnail);
        // 80x60, 24 bits, bottom-up, no colour table: 40 + 14,400 bytes.
        BITMAPINFOHEADER header;
        std::memcpy(&header, bitmap, sizeof header);
        EXPECT_EQ(40u, header.biSize);
        EXPECT_EQ(80, header.biWidth);
        EXPECT_EQ(60, header.biHeight);
        EXPECT_EQ(24, header.biBitCount);
        EXPECT_EQ(DWORD(BI_RGB), header.biCompression);
        // A row of 80 pixels takes 240 bytes, already a multiple of four, so there is no padding:
        // 60 x 240 = 14,400.
        EXPECT_EQ(40u + 14400u, SizeofResource(plugin_, found));
    }
}

TEST_F(EntryPoint, FormatQueryAnswersYU10ForTheFirstFourTransitions) {
    for (uint32_t tag : {ZOVA_FORMAT_YU10, 0u, 0x32595559u}) {
        for (int32_t index = 0; index <= 6; ++index) {
            uint8_t header[40] = {};
            // The tag is copied as bytes because the header is a plain byte array with no promised
            // alignment for a 32-bit word.
            std::memcpy(header + kFormatTagOffset, &tag, 4);
            HostRecord r = Patterned();
            r.format.formatHeader = header;
            EXPECT_EQ(0, entry_(index, kFormatQuery, &r));
            // Index 0 and transitions 5 and 6 answer 0 even for YU10. As the record starts filled
            // with 0xA5, the 0 also proves that the answer was written.
            const bool yes = tag == ZOVA_FORMAT_YU10 && index >= 1 && index <= 4;
            EXPECT_EQ(yes ? 1u : 0u, r.format.rendersDirectly) << index << " " << tag;
        }
    }
}

TEST_F(EntryPoint, EditPassesTheParameterTableToTheHostDialog) {
    const StandInLog* log = StandInGetLog();
    // The table pointers seen in the previous round, to show that every transition hands over the
    // same arrays and not copies.
    const int32_t* arrays[6] = {};
    for (int32_t index = 1; index <= 6; ++index) {
        HostRecord r = Patterned();
        r.frame.paramHandle = 0;
        EXPECT_EQ(0, entry_(index, kEditParameters, &r));
        // The log is not reset inside the loop, so after transition n it holds n calls. ASSERT,
        // because the pointers read below mean nothing if the dialog was not called.
        ASSERT_EQ(index, log->dialogCalls);
        // Color Zerivodur shows all four rows, the others only the first, Smoothing.
        EXPECT_EQ(index == 4 ? 4 : 1, log->dialogCount);
        // The host gets the address of the record's own handle field, so a block it creates lands
        // in the record without being copied back.
        EXPECT_EQ(&r.frame.paramHandle, log->dialogHandleSlot);
        EXPECT_NE(0u, r.frame.paramHandle) << "the host's block arrived in the slot";
        // The block belongs to the caller once it is in the slot, so each round frees its own. The
        // handle is stored in 32 bits and widened before the cast.
        GlobalFree(reinterpret_cast<HGLOBAL>(uintptr_t(r.frame.paramHandle)));
        const int32_t* now[6] = {log->dialogMinimum, log->dialogMaximum, log->dialogDefaults,
                                 log->dialogSecondDefaults,
                                 reinterpret_cast<const int32_t*>(log->dialogNames),
                                 reinterpret_cast<const int32_t*>(log->dialogFlags)};
        for (int i = 0; i < 6 && index > 1; ++i) EXPECT_EQ(arrays[i], now[i]) << "same arrays";
        std::memcpy(arrays, now, sizeof now);
        EXPECT_STREQ(kNames[index], log->dialogTransition);
    }
    // Two separate arrays with equal contents, as the loop below checks.
    EXPECT_NE(log->dialogDefaults, log->dialogSecondDefaults);
    const int32_t minimum[] = {0, 0, 0, 0}, maximum[] = {100, 255, 255, 255},
                  defaults[] = {50, 128, 128, 128};
    const uint32_t flags[] = {0, 0x00200001, 0x00200002, 0x00200004};
    const char* names[] = {"Smoothing", "Red", "Green", "Blue"};
    // The last call asked for one row only, but its arrays are the same as those of transition 4,
    // so all four rows can be read here.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(minimum[i], log->dialogMinimum[i]);
        EXPECT_EQ(maximum[i], log->dialogMaximum[i]);
        EXPECT_EQ(defaults[i], log->dialogDefaults[i]);
        EXPECT_EQ(defaults[i], log->dialogSecondDefaults[i]);
        EXPECT_EQ(flags[i], log->dialogFlags[i]);
        EXPECT_STREQ(names[i], log->dialogNames[i]);
    }
    EXPECT_NE(nullptr, log->dialogNotice);
    EXPECT_GT(std::strlen(log->dialogNotice), 0u);
    EXPECT_EQ(nullptr, std::strchr(log->dialogNotice, '\n')) << "one line";
}

// Commands it does not know, rows outside the table and a render with fewer
// than two sources touch nothing and load nothing.
TEST_F(EntryPoint, UnknownCommandsAndRowsTouchNothing) {
    // Index 0 can be described but not rendered, so it stands here with kRender only.
    const struct {
        int32_t index, command;
    } calls[] = {{1, 5},  {1, 7},          {1, -1},         {7, kDescribe},
                 {-1, kDescribe}, {7, kEditParameters}, {0, kRender}, {7, kRender},
                 {7, kFormatQuery}, {100, 0}};
    for (const auto& c : calls) {
        HostRecord r = Patterned();
        const HostRecord before = r;
        EXPECT_EQ(0, entry_(c.index, c.command, &r));
        EXPECT_EQ(0, std::memcmp(&before, &r, sizeof r)) << c.index << " " << c.command;
    }
    for (int32_t sources : {1, 0, -5}) {
        HostRecord r = Patterned();
        r.frame.sourceCount = sources;
        // Copied after the source count is set, so the comparison covers that word too.
        const HostRecord before = r;
        EXPECT_EQ(0, entry_(1, kRender, &r));
        EXPECT_EQ(0, std::memcmp(&before, &r, sizeof r)) << sources;
    }
    // The records carry a valid host directory, so a lookup would have succeeded and been counted.
    EXPECT_EQ(0, StandInGetLog()->lookups) << "callback.dll was not asked for anything";
}

// Two frames of one size whose contents depend on the size alone: two pairs of equal size start
// out identical, which the comparison of plug-in and kernel relies on. Width and height serve as
// the seeds, so they should differ or A and B would be alike.
struct FramePair {
    FramePair(uint32_t width, uint32_t height, uint32_t format)
        : a(width, height, format), b(width, height, format) {
        a.buffer.Load(zova_test::RandomBytes(a.buffer.size(), width));
        b.buffer.Load(zova_test::RandomBytes(b.buffer.size(), height));
    }
    zova_test::TestFrame a, b;
};

// Worked weights of the default Smoothing 50 at a position of the 10-frame
// transition, per field with the second half a frame later.
struct WorkedFrame {
    const int32_t* weightA;
    const int32_t* weightB;
    const int32_t* weightColour;  // null for the crossfades
};

// Transitions 2 to 4 pass through a colour and take their weights from the other table. A position
// missing there gives null pointers, which the caller must check before indexing, since
// ADD_FAILURE does not stop the test.
WorkedFrame WorkedWeights(int32_t index, int32_t position) {
    if (index >= 2 && index <= 4) {
        for (const auto& c : zova_test::kThroughColourWeights) {
            if (c.smoothing == 50 && c.position == position)
                return {c.weightA, c.weightB, c.weightColour};
        }
    } else {
        for (const auto& c : zova_test::kCrossfadeWeights) {
            if (c.smoothing == 50 && c.position == position) return {c.weightA, c.weightB, nullptr};
        }
    }
    ADD_FAILURE() << "no worked weights for position " << position;
    return {nullptr, nullptr, nullptr};
}

// Each transition rendered through the plug-in equals the engine's kernel
// run directly with weights and colours worked out apart from the plug-in.
TEST_F(EntryPoint, RenderEqualsTheKernelOnTheSameWeights) {
    // This table and the colours below are indexed by transition; slot 0 is a filler so that no
    // index needs shifting.
    const KernelProc kernels[] = {nullptr,        Zerivodur,           ColorCrossfade,
                                  ColorCrossfade, ColorCrossfade,      DifferenceCrossfade,
                                  MaximumCrossfade};
    // Black, white and the default grey (128, 128, 128) of Color Zerivodur
    // without a parameter block; as BGRA and as YU10.
    const uint32_t colours[] = {0, 0, 0xFF000000u, 0xFFFFFFFFu, 0xFF808080u, 0, 0};
    const uint32_t yu10Colours[] = {0, 0, zova_test::kBlackYU10, zova_test::kWhiteYU10,
                                    zova_test::kGreyYU10, 0, 0};
    PluginHost host(ProgramDirectory() + "Zerivodur.tra", ProgramDirectory());
    ASSERT_TRUE(host.loaded());
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (int32_t index = 1; index <= 6; ++index) {
            for (int32_t position : {0, 3, 7, 10}) {
                if (format == ZOVA_FORMAT_YU10 && index >= 5) continue;  // BGRA only
                SCOPED_TRACE("transition " + std::to_string(index) + " position " +
                             std::to_string(position));
                const WorkedFrame worked = WorkedWeights(index, position);
                ASSERT_NE(nullptr, worked.weightA);
                // Equal contents in both pairs, one for each path. The size is not 720 x 576, so
                // the fields are not exchanged and the worked weights apply in their own order.
                FramePair plugin(63, 9, format), direct(63, 9, format);
                // Reset for each render, so that the counters below speak of one call.
                StandInReset();
                const uint32_t flags = host.Render(
                    index, {plugin.a.buffer.bytes(), plugin.b.buffer.bytes(), 63, 9, format,
                            position, zova_test::kWorkedDuration, kSecondFieldLater});
                EXPECT_EQ(kSecondFieldLater | kRendered, flags);
                EXPECT_EQ(1, StandInGetLog()->progressCalls);
                EXPECT_EQ(1, StandInGetLog()->progressDone);
                EXPECT_EQ(1, StandInGetLog()->progressTotal);
                EXPECT_EQ(0, StandInGetLog()->abortCalls);
                EXPECT_STREQ("ProgressIndicate", StandInGetLog()->lastLookups[0]);
                EXPECT_STREQ("TestAbort", StandInGetLog()->lastLookups[1]);

                RenderJob job = zova_test::MakeJob(63, 9, format);
                job.source[0] = direct.a.buffer.bytes();
                job.source[1] = direct.b.buffer.bytes();
                for (int f = 0; f < 2; ++f) {
                    job.weightA[f] = worked.weightA[f];
                    job.weightB[f] = worked.weightB[f];
                    // The crossfades have no worked colour weight, so their jobs keep what MakeJob
                    // set.
                    if (worked.weightColour) job.weightColour[f] = worked.weightColour[f];
                    job.colour[f] = format == ZOVA_FORMAT_YU10 ? yu10Colours[index] : colours[index];
                }
                const RenderSlice all = zova_test::WholeFrame(job);
                kernels[index](&all);
                // The result is written over source A. B is compared as well, so a write to it by
                // one path alone would show.
                EXPECT_EQ(direct.a.buffer.Snapshot(), plugin.a.buffer.Snapshot());
                EXPECT_EQ(direct.b.buffer.Snapshot(), plugin.b.buffer.Snapshot());
            }
        }
    }
}

// Without the host's library, or without its callbacks, editing does
// nothing and rendering still renders the frame, with no progress report.
TEST_F(EntryPoint, MissingHostCallbacksStillRender) {
    const std::string program = ProgramDirectory();
    const std::string tooLong = program + std::string(MAX_PATH, 'x') + "\\";
    const std::string almost = std::string(MAX_PATH - 12, 'y');  // 259 with the name: no room for the zero
    const struct {
        const char* what;
        std::string directory;
        const char* withheld;
        bool dialog, progress;  // which callbacks still work
    } cases[] = {
        {"no callback.dll there", program + "no-such-host\\", nullptr, false, false},
        {"callback.dll without GetCallBackProcAddress", program + "host-without-getproc\\",
         nullptr, false, false},
        {"directory too long", tooLong, nullptr, false, false},
        {"directory one character too long", almost, nullptr, false, false},
        {"no separator at the end", program.substr(0, program.size() - 1), nullptr, false, false},
        {"ProgressIndicate withheld", program, "ProgressIndicate", true, false},
        {"SetParamsDialog withheld", program, "SetParamsDialog", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case expects a count of 0 or 1, so the log must start afresh; withholding follows
        // the reset.
        StandInReset();
        if (c.withheld) StandInWithhold(c.withheld);

        HostRecord edit = Patterned(c.directory.c_str());
        edit.frame.paramHandle = 0;
        EXPECT_EQ(0, entry_(4, kEditParameters, &edit));
        EXPECT_EQ(c.dialog ? 1 : 0, StandInGetLog()->dialogCalls);
        // Only a dialog that ran has left a block to free; otherwise the slot must still be zero.
        if (c.dialog) {
            GlobalFree(reinterpret_cast<HGLOBAL>(uintptr_t(edit.frame.paramHandle)));
        } else {
            EXPECT_EQ(0u, edit.frame.paramHandle);
        }

        FramePair frames(8, 2, 0);
        const auto before = frames.a.buffer.Snapshot();
        uint8_t header[40] = {};
        HostRecord r = Patterned(c.directory.c_str());
        // Replaces the fill, which would otherwise be taken for a handle; zero means no block and
        // so the default Smoothing.
        r.frame.paramHandle = 0;
        r.frame.sourceCount = 2;
        r.frame.sourceA = frames.a.buffer.bytes();
        r.frame.sourceB = frames.b.buffer.bytes();
        r.destFrame = nullptr;
        r.frameWidth = 8;
        r.frameHeight = 2;
        // The midpoint, where both weights are 8192, so frame A must change unless its bytes
        // already equal those of B.
        r.position = 5;
        r.duration = 10;
        r.hostFlags = 0;
        r.formatHeader = header;
        EXPECT_EQ(0, entry_(1, kRender, &r));
        EXPECT_EQ(uint32_t(kRendered), r.hostFlags);
        EXPECT_NE(before, frames.a.buffer.Snapshot()) << "the frame was rendered";
        EXPECT_EQ(c.progress ? 1 : 0, StandInGetLog()->progressCalls);
    }
}

}  // namespace
