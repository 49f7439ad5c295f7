// Writes the layout of gfx/layout.h as bash assignments, for the end-to-end
// scripts' click helpers (tests/e2e/common.bash sources the build's layout.bash).
#include <cstdio>

#include "editor/editor_screen.h"
#include "gfx/layout.h"

namespace {

void array(const char* name, const int* values, int count) {
  std::printf("%s=(", name);
  for (int i = 0; i < count; ++i) std::printf(i ? " %d" : "%d", values[i]);
  std::printf(")\n");
}

}  // namespace

int main() {
  using namespace layout;
  std::printf("# Made by the build from src/gfx/layout.h.\n");
  std::printf("FIELD_X1=%d FIELD_Y1=%d\n", FIELD_X1, FIELD_Y1);
  std::printf("FILE_ROW_X=%d FILE_ROW_Y0=%d FILE_ROW_HEIGHT=%d\n", FILE_ROW_X, fileRowY(0),
              FILE_ROW_HEIGHT);
  std::printf("SLOT_WIDTH=%d SLOT_HEIGHT=%d\n", SLOT_WIDTH, SLOT_HEIGHT);
  array("TOGGLE_X", TOGGLE_X, 8);
  array("TOGGLE_Y", TOGGLE_Y, 8);
  array("BIRTH_X", BIRTH_X, 9);
  array("SURVIVAL_X", SURVIVAL_X, 9);
  std::printf("BIRTH_Y=%d SURVIVAL_Y=%d\n", BIRTH_Y, SURVIVAL_Y);
  // The picture buttons by id: BUTTON_X[FILE_BUTTON] and so on.
  std::printf("declare -a BUTTON_X BUTTON_Y\n");
  for (const Place& p : EDITOR_BUTTONS) std::printf("BUTTON_X[%d]=%d BUTTON_Y[%d]=%d\n", p.id, p.x, p.id, p.y);
  std::printf("FILE_BUTTON=%d RUN_BUTTON=%d\n", FILE_BUTTON, RUN_BUTTON);
  return 0;
}
