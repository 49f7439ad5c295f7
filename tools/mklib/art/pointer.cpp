// "mouse.spr": the pointer, an arrow with its tip, the hot spot, at the top
// left; colour 0 is transparent. It is narrow enough that its tip reaches the
// rightmost keys, whose pointer limit is 320 minus its width.
#include "art/palette.h"
#include "art/pictures.h"

namespace art {

Canvas mousePointer() {
  static const char* const ROWS[] = {
      "X.......", "XX......", "XWX.....", "XWWX....", "XWWWX...", "XWWWWX..", "XWWWWWX.",
      "XWWWXXXX", "XWXWWX..", "XX.XWX..", "X...XWX.", "....XWX.", ".....XX.",
  };
  Canvas c(8, 13, col::BLACK);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 8; ++x) {
      const char ch = ROWS[y][x];
      if (ch == 'X') c.set(x, y, col::INK);
      if (ch == 'W') c.set(x, y, x == 1 || y - x >= 4 ? col::steel(12) : col::WHITE);
    }
  return c;
}

}  // namespace art
