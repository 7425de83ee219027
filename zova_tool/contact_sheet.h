// One picture of a whole transition: its frames, scaled down, in rows.
#pragma once

#include <vector>

#include "picture.h"

namespace zova_cli {

// Frames of one size, each shrunk by `shrink` (box filter), `columns` to a
// row, with a 4-pixel grey gap around every cell.
Picture ContactSheet(const std::vector<Picture>& frames, uint32_t columns, uint32_t shrink);

}  // namespace zova_cli
