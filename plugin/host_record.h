// What the host editor and the transition plug-in exchange: the host's
// per-call record, its keyframed parameter block and its callbacks. Shared by
// the plug-in and by the stand-in host that drives it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zova32.h"

namespace zerivodur {

// Commands of ENTRYPOINT(index, command, record).
enum Command : uint32_t {
    kAbout = 0,
    kCount = 1,
    kDescribe = 2,
    kEditParameters = 3,
    kRender = 4,
    kFormatQuery = 6,
};

// Bits of HostRecord::hostFlags.
constexpr uint32_t kSecondFieldLater = 8;    // the second field lies half a frame later
constexpr uint32_t kRendered = 16;           // set by the plug-in once the frame is done
constexpr uint32_t kInvertFieldOrder = 32;   // exchange the fields

// Where the frame-format description keeps the format tag.
constexpr size_t kFormatTagOffset = 16;

// The host's record, third argument of every ENTRYPOINT call. Its first 64
// bytes mean different things to different commands (see the views below);
// the words from offset 416 on mean the same throughout.
struct HostRecord {
    union {
        uint32_t words[16];
        struct {                       // Count
            uint32_t unused0;
            uint32_t zero;             //  4 written 0
        } count;
        struct {                       // Describe
            uint32_t kind;             //  0 written 2
            uint32_t version;          //  4 written 2
            const char* name;          //  8
            const char* description;   // 12 null for row 0
            uint32_t word16;           // 16 written 1
            uint32_t word20;           // 20 written 0
            uint32_t word24;           // 24 written 1, last
            const uint8_t* thumbnail;  // 28 80x60 24-bit bottom-up pixels, or null
            uint32_t unused32[7];
            uint32_t word60;           // 60 written 2
        } describe;
        struct {                       // Format query
            uint32_t unused0;
            uint32_t rendersDirectly;  //  4 reply: 1 or 0
            const void* formatHeader;  //  8 the format description asked about
        } format;
        struct {                       // Edit parameters and Render
            uint32_t unused0;
            uint32_t paramHandle;      //  4 global handle of the ParamBlock, or 0
            uint32_t unused8;
            int32_t sourceCount;       // 12 rendered only when 2 or more
            void* sourceA;             // 16 outgoing frame; the result is written over it
            void* sourceB;             // 20 incoming frame
        } frame;
    };
    uint8_t reserved64[352];
    void* destFrame;                   // 416
    uint32_t frameHeight;              // 420 lines
    uint32_t frameWidth;               // 424 pixels
    int32_t position;                  // 428 frame number within the transition
    int32_t duration;                  // 432 frames in the transition
    uint8_t reserved436[20];
    uint32_t hostFlags;                // 456
    void* parentWindow;                // 460 owner of the About window
    uint8_t reserved464[4];
    const char* hostDirectory;         // 468 ends with a path separator
    const void* formatHeader;          // 472 frame-format description of the frames
};

// The host's layout is that of the 32-bit plug-in; a native build of the
// portable code keeps the same fields in the same order.
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(HostRecord, count.zero) == 4, "count reply");
static_assert(offsetof(HostRecord, describe.name) == 8, "describe name");
static_assert(offsetof(HostRecord, describe.description) == 12, "describe description");
static_assert(offsetof(HostRecord, describe.word16) == 16, "describe word 16");
static_assert(offsetof(HostRecord, describe.word24) == 24, "describe word 24");
static_assert(offsetof(HostRecord, describe.thumbnail) == 28, "describe thumbnail");
static_assert(offsetof(HostRecord, describe.word60) == 60, "describe word 60");
static_assert(offsetof(HostRecord, format.rendersDirectly) == 4, "format reply");
static_assert(offsetof(HostRecord, format.formatHeader) == 8, "format header of the query");
static_assert(offsetof(HostRecord, frame.paramHandle) == 4, "paramHandle");
static_assert(offsetof(HostRecord, frame.sourceCount) == 12, "sourceCount");
static_assert(offsetof(HostRecord, frame.sourceA) == 16, "sourceA");
static_assert(offsetof(HostRecord, frame.sourceB) == 20, "sourceB");
static_assert(offsetof(HostRecord, destFrame) == 416, "destFrame");
static_assert(offsetof(HostRecord, frameHeight) == 420, "frameHeight");
static_assert(offsetof(HostRecord, frameWidth) == 424, "frameWidth");
static_assert(offsetof(HostRecord, position) == 428, "position");
static_assert(offsetof(HostRecord, duration) == 432, "duration");
static_assert(offsetof(HostRecord, hostFlags) == 456, "hostFlags");
static_assert(offsetof(HostRecord, parentWindow) == 460, "parentWindow");
static_assert(offsetof(HostRecord, hostDirectory) == 468, "hostDirectory");
static_assert(offsetof(HostRecord, formatHeader) == 472, "formatHeader");
static_assert(sizeof(HostRecord) == 476, "HostRecord ends after formatHeader");
#endif

// ParamBlock, in the host's movable global memory, all words signed 32-bit:
//   word 0   header, not read
//   word 1   C, the number of channels
//   word 2.. C channels, each: n, then n points of (time, value)
// Channel k is parameter k of the parameter table.
constexpr unsigned kParamBlockChannelCount = 1;
constexpr unsigned kParamBlockFirstChannel = 2;

// The host's callbacks, fetched by name through GetCallBackProcAddress.
using GetCallBackProcAddressFn = void*(ZOVA_CALL*)(const char* name);
using SetParamsDialogFn = int32_t(ZOVA_CALL*)(int32_t count, const int32_t* minimum,
                                              const int32_t* maximum, const int32_t* defaults,
                                              const int32_t* secondDefaults,
                                              const char* const* names, const uint32_t* flags,
                                              const char* notice, const char* transitionName,
                                              uint32_t* paramHandle);
using ProgressIndicateFn = int32_t(ZOVA_CALL*)(int32_t done, int32_t total);
using TestAbortFn = int32_t(ZOVA_CALL*)();

// The plug-in's single export.
using EntryPointFn = int32_t(ZOVA_CALL*)(int32_t index, int32_t command, HostRecord* record);

}  // namespace zerivodur
