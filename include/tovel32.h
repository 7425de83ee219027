/*
 * Tovel32: the ZOVA FX memory manager.
 *
 * Hands out zero-filled blocks of movable global memory that stay locked for
 * their whole life, so callers hold plain pointers. Every export uses the
 * __stdcall convention and is exported under its plain name.
 */
#ifndef TOVEL32_H
#define TOVEL32_H

#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOVEL_CALL __stdcall

/* A new block of `size` bytes, all 0; null when the heap refuses. The tag
 * says what the block is for and is not read. */
void *TOVEL_CALL Allocate(uint32_t size, const wchar_t *tag);

/* The block at its new size (possibly at a new address): the old content up
 * to the smaller size stays and added bytes are 0. A null or unknown address
 * gets a new block, as Allocate. Null on failure (a size of 0 included: a
 * block cannot be empty), and then the old block is unchanged and still
 * valid. */
void *TOVEL_CALL Change(void *block, uint32_t size);

/* A new block of the same size and content; null on failure. */
void *TOVEL_CALL Copy(void *block);

/* Releases a block; does nothing for null or an unknown address. */
void TOVEL_CALL Free(void *block);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TOVEL32_H */
