/* The one translation unit that holds the code of stb_truetype, the
 * wordmark's rasteriser. Compiled without warnings: third-party code. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
