/* stb's PNG writer with its own deflate (stb_builtin_png.c). */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct BuiltinPng {
    size_t bytes; /* the PNG's size */
};

int EncodeWithStbDeflate(const unsigned char *rgba, int width, int height, int level, int filter,
                         struct BuiltinPng *out);

#ifdef __cplusplus
}
#endif
