// PNG pictures read into the engine's frames, for the commands that render
// them.
#pragma once

#include <cstdint>
#include <string>

#include "frame_convert.h"

namespace zova_cli {

// Reads a picture into a frame of the format.
bool ReadFrame(const std::string& path, uint32_t format, Frame* out, std::string* error);

// Reads two pictures of one size into frames of the format.
bool ReadFramePair(const std::string& pathA, const std::string& pathB, uint32_t format,
                   Frame* a, Frame* b, std::string* error);

}  // namespace zova_cli
