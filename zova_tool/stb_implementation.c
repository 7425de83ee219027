/* The one translation unit that holds the code of the stb image headers.
 * It is compiled without warnings: the headers are third-party code. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
