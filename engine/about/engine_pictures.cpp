// The pictures of ZOVA32's own resources, as the About window loads them.
// Apart from pictures.cpp so that a program linking the engine statically
// can load pictures from a module of its choice without the library's
// entry point.
#include "library.h"
#include "pictures.h"

namespace zova {

Sequence* LoadSequence(HDC dc) { return LoadSequenceFrom(engineInstance, dc); }

Image* LoadImageResource(HDC dc, const wchar_t* name) { return LoadImageResourceFrom(engineInstance, dc, name); }

}  // namespace zova
