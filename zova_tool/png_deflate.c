/* The deflate of the PNG files the tool writes: zlib's, given to stb's PNG
 * writer in place of its own (STBIW_ZLIB_COMPRESS), which is several times
 * slower for a larger file. `quality` is zlib's level, from
 * stbi_write_png_compression_level. Memory from malloc, as stb frees it;
 * NULL when zlib fails or the memory cannot be had. */
#include <stdlib.h>
#include <zlib.h>

unsigned char *zova_png_deflate(unsigned char *data, int data_len, int *out_len, int quality) {
    uLongf size = compressBound((uLong)data_len);
    unsigned char *out = (unsigned char *)malloc(size);
    int level = quality < 1 ? 1 : quality > 9 ? 9 : quality;
    if (out == NULL) return NULL;
    if (compress2(out, &size, data, (uLong)data_len, level) != Z_OK) {
        free(out);
        return NULL;
    }
    *out_len = (int)size;
    return out;
}
