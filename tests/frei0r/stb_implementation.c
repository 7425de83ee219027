/* The PNG writer of the stb headers, compiled once for the host tests. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
