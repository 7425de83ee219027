/* crossfade.c: mixes two BGRA frames half and half with the engine's
 * Zerivodur kernel, on the engine's worker threads, and prints the colour
 * of the result.
 *
 *   gcc crossfade.c -Iinclude -Llib -lZOVA32 -o crossfade.exe
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "zova32.h"

#define WIDTH 320
#define HEIGHT 240

static uint32_t Pixel(uint32_t blue, uint32_t green, uint32_t red, uint32_t alpha) {
    return blue | green << 8 | red << 16 | alpha << 24;
}

static uint32_t outgoing[WIDTH * HEIGHT];
static uint32_t incoming[WIDTH * HEIGHT];

int main(void) {
    RenderJob job;
    uint32_t first, i;

    for (i = 0; i < WIDTH * HEIGHT; ++i) {
        outgoing[i] = Pixel(40, 100, 200, 255);
        incoming[i] = Pixel(120, 20, 60, 255);
    }

    memset(&job, 0, sizeof job);  /* no margins: the whole frame */
    job.width = WIDTH;
    job.height = HEIGHT;
    job.format = 0;               /* anything but ZOVA_FORMAT_YU10 is BGRA */
    job.source[0] = outgoing;     /* the mix is written over it */
    job.source[1] = incoming;
    /* Half of each, on the even lines [0] and the odd lines [1] alike. */
    job.weightA[0] = job.weightA[1] = ZOVA_UNITY / 2;
    job.weightB[0] = job.weightB[1] = ZOVA_UNITY / 2;

    if (Render(&job, Zerivodur) != 0) {
        fprintf(stderr, "crossfade: the engine could not start its workers\n");
        return 1;
    }

    /* Every band of lines got the same mix. */
    first = outgoing[0] & 0xFFFFFF;
    for (i = 1; i < WIDTH * HEIGHT; ++i) {
        if ((outgoing[i] & 0xFFFFFF) != first) {
            fprintf(stderr, "crossfade: pixel %lu differs from the first\n", (unsigned long)i);
            return 1;
        }
    }
    printf("every pixel: blue %lu, green %lu, red %lu\n", (unsigned long)(first & 255),
           (unsigned long)(first >> 8 & 255), (unsigned long)(first >> 16 & 255));
    return 0;
}
