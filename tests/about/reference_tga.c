/* stb_image's TGA reader, kept to this file (static functions), beside the
 * engine's own decoder that the tests compare with it. */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#include <stb_image.h>

#include "reference_tga.h"

unsigned char* ReferenceTgaDecode(const unsigned char* data, int size, int* width, int* height) {
    int channels;
    return stbi_load_from_memory(data, size, width, height, &channels, 4);
}

void ReferenceTgaFree(unsigned char* pixels) { stbi_image_free(pixels); }
