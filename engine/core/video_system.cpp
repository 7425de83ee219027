// VideoSystem: tells a 525-line (NTSC, 1) or 625-line (PAL, 2) frame size
// from any other (0).
#include "zova32.h"

extern "C" uint32_t ZOVA_CALL VideoSystem(uint32_t width, uint32_t height) {
    const bool ntscWidth = width == 640 || width == 720 || width == 736 || width == 768;
    const bool palWidth = width == 720 || width == 736 || width == 768;
    if (ntscWidth && (height == 480 || height == 486)) return 1;
    if (palWidth && (height == 560 || height == 576)) return 2;
    return 0;
}
