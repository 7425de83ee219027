/* stb's PNG writer with its own deflate, all of it static to this file, for
 * the bench to set beside the tool's (zlib's deflate). */
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "stb_builtin_png.h"

static void Append(void *context, void *data, int size) {
    struct BuiltinPng *png = (struct BuiltinPng *)context;
    png->bytes += (size_t)size;
    (void)data;
}

int EncodeWithStbDeflate(const unsigned char *rgba, int width, int height, int level, int filter,
                         struct BuiltinPng *out) {
    stbi_write_png_compression_level = level;
    stbi_write_force_png_filter = filter;
    out->bytes = 0;
    return stbi_write_png_to_func(Append, out, width, height, 4, rgba, width * 4);
}
