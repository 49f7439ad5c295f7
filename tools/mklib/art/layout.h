// The art is drawn to the program's own layout (gfx/layout.h).
#pragma once

#include "gfx/layout.h"

namespace art {
namespace layout = ::layout;
}  // namespace art
