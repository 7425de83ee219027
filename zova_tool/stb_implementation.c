/* The one translation unit that holds the code of the stb image headers.
 * It is compiled without warnings: the headers are third-party code. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
/* zlib's deflate (png_deflate.c) in place of stb's own. */
unsigned char *zova_png_deflate(unsigned char *data, int data_len, int *out_len, int quality);
#define STBIW_ZLIB_COMPRESS zova_png_deflate
#include <stb_image.h>
#include <stb_image_write.h>
