/* Built as Microsoft's compiler builds a program (clang for the
 * i686-pc-windows-msvc target, no C runtime) and linked by lld-link against
 * the archive's ZOVA32.lib and Tovel32.lib: the decorated symbols link and
 * the plain names import. The exit code says what went wrong, 0 nothing. */
#include "tovel32.h"
#include "zova32.h"

static uint32_t outgoing[8 * 2];
static uint32_t incoming[8 * 2];
static RenderJob job;

int __cdecl ProbeMain(void) {
    const uint32_t a = 40 | 100 << 8 | 200u << 16;
    const uint32_t b = 120 | 20 << 8 | 60u << 16;
    const uint32_t mixed = 80 | 60 << 8 | 130u << 16;  /* half of each */
    unsigned char* block;
    unsigned i;

    for (i = 0; i < 16; ++i) {
        outgoing[i] = a;
        incoming[i] = b;
    }
    job.width = 8;
    job.height = 2;
    job.source[0] = outgoing;
    job.source[1] = incoming;
    job.weightA[0] = job.weightA[1] = ZOVA_UNITY / 2;
    job.weightB[0] = job.weightB[1] = ZOVA_UNITY / 2;
    if (Render(&job, Zerivodur) != 0) return 10;
    for (i = 0; i < 16; ++i) {
        if (outgoing[i] != mixed) return 11;
    }

    /* A data export, through its import slot. */
    if (Processors < 1 || Processors > ZOVA_MAX_WORKERS) return 12;

    block = (unsigned char*)Allocate(64, L"probe");
    if (block == 0) return 13;
    for (i = 0; i < 64; ++i) {
        if (block[i] != 0) return 14;
    }
    Free(block);
    return 0;
}
