/*
 * ZOVA32: the ZOVA FX effects engine.
 *
 * Every function export uses the __stdcall convention (ZOVA_CALL) and is
 * exported under its plain name, with no @N decoration. A kernel is a
 * KernelProc: it takes one RenderSlice and can be started directly as a
 * thread's start routine.
 *
 * Frames are arrays of 32-bit words, lines top to bottom with no gap:
 *   BGRA  one pixel per word: bytes blue, green, red, alpha;
 *   YU10  two pixels per word: bytes V, Y(left), U, Y(right).
 * Weights are signed 32-bit fixed point with 16384 as 1.0. Every per-field
 * array is indexed by [y & 1], y counted from the frame's top line.
 */
#ifndef ZOVA32_H
#define ZOVA32_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define ZOVA_CALL __stdcall
#else
#define ZOVA_CALL /* native builds of the pure sources, for sanitizers */
#endif

#if defined(ZOVA32_BUILD) || !defined(_WIN32)
#define ZOVA_DATA extern
#else
#define ZOVA_DATA extern __declspec(dllimport)
#endif

/* The format tag of packed YUV 4:2:2 frames: the bytes "Y", "U", "1", "0". */
#define ZOVA_FORMAT_YU10 0x30315559u
/* 32-bit words per frame line: one pixel per word in BGRA, two in YU10. */
static inline uint32_t ZovaWordsPerLine(uint32_t width, uint32_t format) {
    return format == ZOVA_FORMAT_YU10 ? width / 2 : width;
}
/* Fixed-point 1.0 of every weight. */
#define ZOVA_UNITY 16384
/* Render never splits a job over more workers than this. */
#define ZOVA_MAX_WORKERS 32

/* The per-word map of Transform: one MapEntry for every word of the frame,
 * in frame order (line y, word x is entry y * wordsPerLine + x). Packed,
 * little-endian: 6-byte taps follow each other from offset 4 of a 28-byte
 * entry. */
#pragma pack(push, 1)
typedef struct MapTap {
    int32_t wordIndex;          /*  0 word of source[sourceIndex], from the frame's first word */
    uint16_t weight;            /*  4 16384 = 1.0 */
} MapTap;

typedef struct MapEntry {
    uint8_t alpha;              /*  0 opacity, 255 = full; the output alpha when tapCount is 0 */
    uint8_t reserved1;
    uint8_t sourceIndex;        /*  2 the source slot all taps read */
    uint8_t tapCount;           /*  3 taps used, 0 to 4 */
    MapTap taps[4];             /*  4 */
} MapEntry;
#pragma pack(pop)

/* The whole-frame parameter block of one render call: 256 bytes, fixed
 * layout. Callers fill width, height, format, marginX, marginY and the fields
 * their kernel reads; the engine only reads it. */
typedef struct RenderJob {
    uint32_t width;             /*   0 pixels per line */
    uint32_t height;            /*   4 lines per frame */
    uint32_t format;            /*   8 ZOVA_FORMAT_YU10, or anything else for BGRA */
    void *dest;                 /*  12 output frame of the kernels that do not work in place */
    void *source[16];           /*  16 source frames; source[0] is the in-place output */
    void *fieldDest[2];         /*  80 per-field output frames */
    uint32_t colour[2];         /*  88 per-field colour, one pixel word in the job's format */
    int32_t weightA[2];         /*  96 per-field weight of source[0] */
    int32_t weightB[2];         /* 104 per-field weight of source[1] */
    int32_t weightColour[2];    /* 112 per-field weight of colour */
    uint32_t marginX;           /* 120 columns left out at the left and right of every band */
    uint32_t marginY;           /* 124 lines left out at the top and bottom of the frame */
    uint8_t reserved128[8];
    const uint32_t *table[2];   /* 136 per-field lookup tables of pixel words */
    uint8_t reserved144[4];
    uint32_t mode;              /* 148 kernel variant switch */
    uint8_t reserved152[32];
    double offsetX[2];          /* 184 per-field horizontal offset */
    uint8_t reserved200[16];
    double scaleX[2];           /* 216 per-field horizontal scale */
    uint8_t reserved232[16];
    const MapEntry *map;        /* 248 per-word tap map of Transform */
    uint8_t reserved252[4];
} RenderJob;

/* One worker's share of a job: the lines firstRow <= y < rowEnd. */
typedef struct RenderSlice {
    const RenderJob *job;       /*  0 */
    uint32_t firstColumn;       /*  4 */
    uint32_t columnEnd;         /*  8 */
    uint32_t firstRow;          /* 12 */
    uint32_t rowEnd;            /* 16 */
} RenderSlice;

/* The form of every kernel; returns 0. */
typedef uint32_t (ZOVA_CALL *KernelProc)(const RenderSlice *slice);

/* Spreads the job over Processors worker threads, one band of whole lines
 * each, and waits for all of them. 0 when every worker ran to its end;
 * 0xFFFFFFFF when there are no workers or one could not be started.
 * Processors and MMX are read once, at the start: every band of one of the
 * engine's kernels takes the path MMX chose then. */
uint32_t ZOVA_CALL Render(const RenderJob *job, KernelProc kernel);

/* Crossfade kernels: mix source[1] into source[0], in place. */
uint32_t ZOVA_CALL Zerivodur(const RenderSlice *slice);
uint32_t ZOVA_CALL ColorCrossfade(const RenderSlice *slice);
uint32_t ZOVA_CALL DifferenceCrossfade(const RenderSlice *slice);
uint32_t ZOVA_CALL MaximumCrossfade(const RenderSlice *slice);

/* Tone kernels; the tables are read, never written. */
/* dest = grey of source[0] in bytes 0..2 (BGRA, byte 3 kept), or source[0]'s
 * lumas with chroma 128 (YU10). */
uint32_t ZOVA_CALL BW(const RenderSlice *slice);
/* dest recoloured in place from table[y & 1] by brightness (2041 BGRA
 * entries, or 256 YU10 entries indexed by luma). */
uint32_t ZOVA_CALL Duotone(const RenderSlice *slice);
/* dest mixed in place with its Duotone colour: weightA of its own,
 * weightB of the table's; BGRA alpha kept. */
uint32_t ZOVA_CALL Duotone2(const RenderSlice *slice);

/* Splits source[0] into fieldDest[0] and fieldDest[1] (either may be
 * null): in fieldDest[q] the lines of parity q are rebuilt by mode (0 line
 * repeat, 1 line average, 2 adaptive blend, other: none), the others copied. */
uint32_t ZOVA_CALL Stop(const RenderSlice *slice);

/* Blend kernels: combine source[1] (b) into source[0] (a), in place, byte by
 * byte; byte 3 is alpha in BGRA and the second luma in YU10. */
/* (a + b) >> 1 on all four bytes. */
uint32_t ZOVA_CALL Average(const RenderSlice *slice);
/* |a - b| on bytes 0..2, byte 3 kept; with MMX on, byte 3 255 and an odd last word of a line kept. */
uint32_t ZOVA_CALL Difference(const RenderSlice *slice);
/* min(a, b) on bytes 0..2, byte 3 kept. */
uint32_t ZOVA_CALL Minimum(const RenderSlice *slice);
/* max(a, b) on bytes 0..2, byte 3 kept. */
uint32_t ZOVA_CALL Maximum(const RenderSlice *slice);
/* a + b, at most 255, on all four bytes. */
uint32_t ZOVA_CALL Addition(const RenderSlice *slice);
/* a - b, at least 0, on all four bytes. */
uint32_t ZOVA_CALL Subtraction(const RenderSlice *slice);
/* (a * b) >> 8 on all four bytes: 255 * 255 gives 254. */
uint32_t ZOVA_CALL Multiplication(const RenderSlice *slice);

/* Edge detector into dest: bytes 0..2 |4C - 2U - L - R| of source[0] (U the
 * word marginY lines above), byte 3 v0 + 2 v1 + 2 v2, each at most 255; only
 * the slice's columns are written. */
uint32_t ZOVA_CALL Edge(const RenderSlice *slice);
/* Resampler: each dest word a weighted sum of up to four words of one
 * source, as the job's map says. */
uint32_t ZOVA_CALL Transform(const RenderSlice *slice);

/* Geometry kernels: write dest from source[0] (Stretch: and source[1]). */
/* Every line mirrored; in YU10 the two lumas of each word change places. */
uint32_t ZOVA_CALL FlipHorizontal(const RenderSlice *slice);
/* Line y from line height - marginY - 1 - y (line 0 where that is negative). */
uint32_t ZOVA_CALL FlipVertical(const RenderSlice *slice);
/* FlipVertical's line order with FlipHorizontal's mirror: a half turn. */
uint32_t ZOVA_CALL Rotate(const RenderSlice *slice);
/* Each line magnified by scaleX about a centre offsetX per cent of the line
 * right of its middle, source[0] and source[1] mixed by weightA, weightB;
 * mode 0 one tap per source, other modes linear between two words. */
uint32_t ZOVA_CALL Stretch(const RenderSlice *slice);

/* Colour and timing helpers. */
uint32_t ZOVA_CALL VideoSystem(uint32_t width, uint32_t height);
double ZOVA_CALL BezierSpline(double t, double control);
double ZOVA_CALL QuadraticSpline(double t, double control);
uint32_t ZOVA_CALL RGB2YUV8(uint32_t r, uint32_t g, uint32_t b,
                            uint8_t *y, uint8_t *u, uint8_t *v);
uint32_t ZOVA_CALL YUV2RGB8(uint32_t y, uint32_t u, uint32_t v,
                            uint8_t *r, uint8_t *g, uint8_t *b);
uint32_t ZOVA_CALL RGB2YUVPixel(void *out, const void *in);

/* Shows the About window with the caller's title (an 8-bit text of the ANSI
 * code page; null for the host application's name), owned by `parent` (a
 * window handle, or null), and returns 0 at once: the window runs on a
 * thread of its own. A further call while it is open brings it forward with
 * the new texts. `helpPage` is the page below the web address that a click
 * on the title opens. */
int32_t ZOVA_CALL About(void *parent, const char *title, const char *description,
                        const char *notice, const char *helpPage);

/* The shared engine words: one copy for every process on the machine, in
 * this order, all 0 until the first process has set them. */
ZOVA_DATA volatile long Processes;      /* processes that have the engine loaded */
ZOVA_DATA volatile long Threads;        /* thread attaches minus thread detaches */
ZOVA_DATA volatile uint32_t Processors; /* workers per Render call, 1..32 */
ZOVA_DATA volatile uint32_t MMX;        /* non-zero: kernels take their MMX paths */
ZOVA_DATA volatile uint32_t CMOV;       /* 1: the processor has conditional moves */
ZOVA_DATA volatile uint32_t TSC;        /* 1: the processor has a time-stamp counter */

#ifdef __cplusplus
} /* extern "C" */
#endif

#ifdef __cplusplus
#define ZOVA_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define ZOVA_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

/* The layouts below are those of the 32-bit library. */
#if UINTPTR_MAX == 0xFFFFFFFFu
ZOVA_STATIC_ASSERT(offsetof(RenderJob, width) == 0, "RenderJob.width");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, height) == 4, "RenderJob.height");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, format) == 8, "RenderJob.format");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, dest) == 12, "RenderJob.dest");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, source) == 16, "RenderJob.source");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, fieldDest) == 80, "RenderJob.fieldDest");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, colour) == 88, "RenderJob.colour");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, weightA) == 96, "RenderJob.weightA");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, weightB) == 104, "RenderJob.weightB");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, weightColour) == 112, "RenderJob.weightColour");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, marginX) == 120, "RenderJob.marginX");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, marginY) == 124, "RenderJob.marginY");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, table) == 136, "RenderJob.table");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, mode) == 148, "RenderJob.mode");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, offsetX) == 184, "RenderJob.offsetX");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, scaleX) == 216, "RenderJob.scaleX");
ZOVA_STATIC_ASSERT(offsetof(RenderJob, map) == 248, "RenderJob.map");
ZOVA_STATIC_ASSERT(sizeof(RenderJob) == 256, "RenderJob is 256 bytes");
ZOVA_STATIC_ASSERT(offsetof(RenderSlice, job) == 0, "RenderSlice.job");
ZOVA_STATIC_ASSERT(offsetof(RenderSlice, firstColumn) == 4, "RenderSlice.firstColumn");
ZOVA_STATIC_ASSERT(offsetof(RenderSlice, columnEnd) == 8, "RenderSlice.columnEnd");
ZOVA_STATIC_ASSERT(offsetof(RenderSlice, firstRow) == 12, "RenderSlice.firstRow");
ZOVA_STATIC_ASSERT(offsetof(RenderSlice, rowEnd) == 16, "RenderSlice.rowEnd");
ZOVA_STATIC_ASSERT(sizeof(RenderSlice) == 20, "RenderSlice is 20 bytes");
#endif
/* The map holds no pointers: its layout is the same everywhere. */
ZOVA_STATIC_ASSERT(offsetof(MapTap, wordIndex) == 0, "MapTap.wordIndex");
ZOVA_STATIC_ASSERT(offsetof(MapTap, weight) == 4, "MapTap.weight");
ZOVA_STATIC_ASSERT(sizeof(MapTap) == 6, "MapTap is 6 bytes");
ZOVA_STATIC_ASSERT(offsetof(MapEntry, alpha) == 0, "MapEntry.alpha");
ZOVA_STATIC_ASSERT(offsetof(MapEntry, sourceIndex) == 2, "MapEntry.sourceIndex");
ZOVA_STATIC_ASSERT(offsetof(MapEntry, tapCount) == 3, "MapEntry.tapCount");
ZOVA_STATIC_ASSERT(offsetof(MapEntry, taps) == 4, "MapEntry.taps");
ZOVA_STATIC_ASSERT(sizeof(MapEntry) == 28, "MapEntry is 28 bytes");

#endif /* ZOVA32_H */
