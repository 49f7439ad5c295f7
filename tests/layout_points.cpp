// The places the end-to-end scripts click, by name, from gfx/layout.h: a point
// a few pixels inside each button, answer, toggle, digit, scheme square, file
// row and slot, and the field's corner for cell points. Written as bash
// assignments ("layout_points bash", sourced by tests/e2e/common.bash) and as
// JSON ("layout_points json", read by tests/e2e/clicks.py, scripts/bench.py
// and the web page's test), so that all of them click at one set of places.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gfx/layout.h"
#include "res/schemes.h"

namespace {

struct Point {
  int x, y;
};

struct Named {
  std::string name;
  std::vector<Point> points;  // one for a control, a list for a row of them
  bool list;
};

// By the picture the user sees, never by the program's id, so that a button
// whose id leads to another's action fails the scripts that click it.
Point editorButton(const char* stem, int dx, int dy) {
  if (const layout::ButtonPicture* p = layout::editorPicture(stem)) return {p->x + dx, p->y + dy};
  std::fprintf(stderr, "layout_points: no editor picture %s\n", stem);
  std::exit(1);
}

Point fileButton(const char* name) {
  for (const layout::Place& p : layout::FILE_BUTTONS)
    if (std::strcmp(p.name, name) == 0) return {p.x + 4, p.y + 4};
  std::fprintf(stderr, "layout_points: no file button %s\n", name);
  std::exit(1);
}

std::vector<Named> namedPoints() {
  using namespace layout;
  std::vector<Named> all;
  auto one = [&](const char* name, Point p) { all.push_back({name, {p}, false}); };
  auto list = [&](const char* name, std::vector<Point> points) {
    all.push_back({name, points, true});
  };

  // The tall buttons of the right panel are clicked 5 across and 4 down from
  // their corner, the small ones nearer to it.
  one("RUN_BUTTON", editorButton("run", 5, 4));
  one("STEP_BUTTON", editorButton("step", 5, 4));
  one("BACKSTEP_BUTTON", editorButton("backstep", 5, 4));
  one("FILE_BUTTON", editorButton("file", 5, 4));
  one("CLEAR_BUTTON", editorButton("clear", 5, 4));
  one("CUT_BUTTON", editorButton("cut", 3, 3));
  one("PASTE_BUTTON", editorButton("paste", 3, 3));
  one("DESCRIPTION_BUTTON", editorButton("psp", 5, 4));
  one("EXIT_BUTTON", editorButton("exit", 5, 4));
  one("ABOUT_BUTTON", editorButton("about", 5, 4));
  one("SLOWER_BUTTON", editorButton("l_scrol", 3, 4));
  one("FASTER_BUTTON", editorButton("r_scrol", 3, 4));
  one("CLRS_BUTTON", editorButton("clrs", 4, 4));
  one("LARGE_BUTTON", editorButton("l", 3, 4));
  one("MEDIUM_BUTTON", editorButton("m", 3, 4));
  one("SMALL_BUTTON", editorButton("s", 3, 4));

  std::vector<Point> toggles, births, survivals, schemes, rows, slots;
  for (int k = 0; k < 8; ++k) toggles.push_back({TOGGLE_X[k] + 3, TOGGLE_Y[k] + 3});
  for (int d = 0; d < 9; ++d) births.push_back({BIRTH_X[d] + 2, BIRTH_Y + 2});
  for (int d = 0; d < 9; ++d) survivals.push_back({SURVIVAL_X[d] + 2, SURVIVAL_Y + 2});
  for (int k = 0; k < SCHEME_COUNT; ++k)
    schemes.push_back({SWATCH_X[k % 8] + 2, SWATCH_Y[k / 8] + 2});
  list("NEIGHBOUR_TOGGLE", toggles);
  list("BIRTH_DIGIT", births);
  list("SURVIVAL_DIGIT", survivals);
  list("SCHEME", schemes);

  // Answers: the question before quitting, "Save changes?", and the one
  // before a save goes over a file.
  one("QUIT_YES", {QUIT.yesX + 4, QUIT.yesY + 4});
  one("QUIT_NO", {QUIT.noX + 4, QUIT.noY + 4});
  one("SAVE_CHANGES_YES", {UPDATE.yesX + 4, UPDATE.yesY + 4});
  one("RESTORE_YES", {RESTORE.yesX + 4, RESTORE.yesY + 4});
  one("RESTORE_NO", {RESTORE.noX + 4, RESTORE.noY + 4});
  one("SAVE_CHANGES_NO", {UPDATE.noX + 4, UPDATE.noY + 4});
  one("OVERWRITE_YES", {OVERWRITE.yesX + 4, OVERWRITE.yesY + 4});
  one("OVERWRITE_NO", {OVERWRITE.noX + 4, OVERWRITE.noY + 4});

  // The file selector: load is clicked one pixel further in than the others.
  Point load = fileButton("load"), down = fileButton("down");
  one("LOAD_BUTTON", {load.x + 1, load.y});
  one("SAVE_BUTTON", fileButton("save"));
  one("DOWN_BUTTON", {down.x + 1, down.y});
  one("UP_BUTTON", fileButton("up"));
  for (int r = 0; r < FILE_ROWS; ++r)
    rows.push_back({FILE_ROW_X + 12, fileRowY(r) + FILE_ROW_HEIGHT / 2});
  list("FILE_ROW", rows);

  for (int k = 0; k < 16; ++k) slots.push_back({slotX(k) + 30, slotY(k) + 20});
  list("SLOT", slots);
  return all;
}

// A large cell is a quarter of the field's width in a 64-column field.
constexpr int LARGE_CELL_PIXELS = layout::FIELD_CELL_PIXELS / 64;

void writeBash(const std::vector<Named>& all) {
  std::printf("# Made by the build from src/gfx/layout.h (tests/layout_points.cpp).\n");
  std::printf("FIELD_X1=%d FIELD_Y1=%d LARGE_CELL_PIXELS=%d\n", layout::FIELD_X1, layout::FIELD_Y1,
              LARGE_CELL_PIXELS);
  // The names of the single points, for named_places in common.bash.
  const char* gap = "";
  std::printf("LAYOUT_POINTS=\"");
  for (const Named& n : all)
    if (!n.list) std::printf("%s%s", std::exchange(gap, " "), n.name.c_str());
  std::printf("\"\n");
  for (const Named& n : all) {
    if (!n.list) {
      std::printf("%s=\"%d %d\"\n", n.name.c_str(), n.points[0].x, n.points[0].y);
      continue;
    }
    std::printf("%s=(", n.name.c_str());
    for (size_t i = 0; i < n.points.size(); ++i)
      std::printf("%s\"%d %d\"", i ? " " : "", n.points[i].x, n.points[i].y);
    std::printf(")\n");
  }
}

void writeJson(const std::vector<Named>& all) {
  std::printf("{\n  \"FIELD_X1\": %d, \"FIELD_Y1\": %d, \"LARGE_CELL_PIXELS\": %d",
              layout::FIELD_X1, layout::FIELD_Y1, LARGE_CELL_PIXELS);
  for (const Named& n : all) {
    std::printf(",\n  \"%s\": ", n.name.c_str());
    if (!n.list) {
      std::printf("[%d, %d]", n.points[0].x, n.points[0].y);
      continue;
    }
    std::printf("[");
    for (size_t i = 0; i < n.points.size(); ++i)
      std::printf("%s[%d, %d]", i ? ", " : "", n.points[i].x, n.points[i].y);
    std::printf("]");
  }
  std::printf("\n}\n");
}

}  // namespace

int main(int argc, char** argv) {
  const char* form = argc > 1 ? argv[1] : "";
  if (std::strcmp(form, "bash") == 0) {
    writeBash(namedPoints());
  } else if (std::strcmp(form, "json") == 0) {
    writeJson(namedPoints());
  } else {
    std::fprintf(stderr, "usage: layout_points bash|json\n");
    return 2;
  }
  return 0;
}
