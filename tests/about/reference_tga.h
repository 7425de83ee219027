// An independent TGA decoder for the tests: stb_image's, which reads every
// standard TGA file. Lines come top-down, pixels as red, green, blue, alpha.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* The picture in `data`, or null when stb_image cannot read it; free it with
 * ReferenceTgaFree. */
unsigned char* ReferenceTgaDecode(const unsigned char* data, int size, int* width, int* height);
void ReferenceTgaFree(unsigned char* pixels);

#ifdef __cplusplus
}
#endif
