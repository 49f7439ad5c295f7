// The pictures fit the places the program gives them: the editor's hit areas
// lie on the screen without overlapping, the background shows each face where
// its button is, the dialogs' answer buttons lie on their planks, and the
// file selector's rows and buttons lie inside its window.
#include <unistd.h>

#include <cstdio>

#include "art_fixture.h"
#include "editor/editor_screen.h"
#include "gfx/layout.h"
#include "library_writer.h"
#include "res/library.h"
#include "shell/program_state.h"

namespace {

constexpr uint8_t DIGIT_GROUND = 254;

// The editor's buttons as the program loads them from an archive of these
// pictures: the areas and pictures the program itself hit-tests and draws.
class EditorLayout : public ::testing::Test {
 protected:
  // One archive per process: ctest runs the cases side by side.
  static std::string path() {
    return ::testing::TempDir() + "layout_test." + std::to_string(::getpid()) + ".lib";
  }
  static void SetUpTestSuite() {
    const std::string path = EditorLayout::path();
    const std::vector<uint8_t> bytes = buildLibrary(artEntries());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    ASSERT_EQ(std::fclose(file), 0);
    resetProgramState();
    ASSERT_EQ(openLibrary(path.c_str()), 1);
    loadEditorButtons();
  }
  static void TearDownTestSuite() {
    closeLibrary();
    std::remove(path().c_str());
  }
};

// Ids 39 and 59 to 61 hold no button; every other id is a hit area.
bool isButton(int id) { return id != 39 && id < FIRST_SCHEME_BUTTON + SCHEME_COUNT; }

std::vector<Area> editorAreas() {
  std::vector<Area> areas;
  for (int id = 0; id < EDITOR_BUTTON_COUNT; ++id) {
    const Button& b = editorButtons[id];
    if (isButton(id))
      areas.push_back({"id " + std::to_string(id), b.left, b.top, b.right, b.bottom});
  }
  return areas;
}

Picture pictureOf(const Image* image) {
  Picture p;
  const std::vector<uint8_t> bytes(image, image + imageSize(image));
  readRecord(bytes, 0, p);
  return p;
}

TEST_F(EditorLayout, EveryButtonHasAnAreaAndThePicturesOfItsPlace) {
  for (int id = 0; id < EDITOR_BUTTON_COUNT; ++id) {
    SCOPED_TRACE("id " + std::to_string(id));
    const Button& b = editorButtons[id];
    if (!isButton(id)) {
      EXPECT_EQ(b.right - b.left, 0);
      continue;
    }
    EXPECT_GT(b.right, b.left);
    EXPECT_GT(b.bottom, b.top);
    // The scheme squares are bare areas; every other button shows a picture
    // that fills its area.
    if (id >= FIRST_SCHEME_BUTTON) continue;
    ASSERT_NE(b.upImage, nullptr);
    EXPECT_EQ(b.left + imageWidth(b.upImage), b.right);
  }
  // Each picture at its place, under the id whose row holds it.
  for (const EditorButton& row : editorButtonTable()) {
    if (!row.picture.stem) continue;
    SCOPED_TRACE(row.picture.stem);
    EXPECT_EQ(editorButtons[row.id].left, row.picture.x);
    EXPECT_EQ(editorButtons[row.id].top, row.picture.y);
  }
}

TEST_F(EditorLayout, HitAreasLieOnTheScreenAndNeverOverlap) {
  const std::vector<Area> areas = editorAreas();
  for (const Area& a : areas) {
    SCOPED_TRACE(a.what);
    EXPECT_GE(a.left, 0);
    EXPECT_GE(a.top, 0);
    EXPECT_LE(a.right, 319);
    EXPECT_LE(a.bottom, 199);
    // Nothing may reach into the field area, where clicks paint cells.
    EXPECT_FALSE(overlap(
        a, {"field", layout::FIELD_X1, layout::FIELD_Y1, layout::FIELD_X2, layout::FIELD_Y2}));
  }
  for (size_t i = 0; i < areas.size(); ++i)
    for (size_t j = i + 1; j < areas.size(); ++j)
      EXPECT_FALSE(overlap(areas[i], areas[j])) << areas[i].what << " and " << areas[j].what;
}

TEST_F(EditorLayout, ThePointerReachesEveryArea) {
  // The pointer's top-left corner is its hot spot and stops at 320 - width and
  // at 200 - height + height / 2.
  const Picture pointer = picture("mouse.spr");
  const int xMax = 320 - pointer.width, yMax = 200 - pointer.height + pointer.height / 2;
  for (const Area& a : editorAreas()) {
    SCOPED_TRACE(a.what);
    EXPECT_LE(a.left, xMax);
    EXPECT_LE(a.top, yMax);
  }
  EXPECT_NE(pointer.at(0, 0), 0) << "the tip is the hot spot";
  EXPECT_NE(std::count(pointer.pixels.begin(), pointer.pixels.end(), 0), 0)
      << "colour 0 is see-through";
}

void expectShows(const Picture& screen, const Picture& face, int x, int y,
                 const std::string& what) {
  int wrong = 0;
  for (int j = 0; j < face.height; ++j)
    for (int i = 0; i < face.width; ++i) {
      uint8_t want = face.at(i, j);
      if (want == DIGIT_GROUND) want = 0;
      if (screen.at(x + i, y + j) != want) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << what << " is not shown at (" << x << ", " << y << ")";
}

TEST_F(EditorLayout, TheBackgroundShowsTheFieldBlackAndEveryFaceInPlace) {
  const Picture panel = picture("wk_pnl.img");
  ASSERT_EQ(panel.width, 320);
  for (int y = layout::FIELD_Y1; y <= layout::FIELD_Y2; ++y)
    for (int x = layout::FIELD_X1; x <= layout::FIELD_X2; ++x)
      ASSERT_EQ(panel.at(x, y), 0) << x << ", " << y;
  // Each picture button's normal face, where the program puts it, and the
  // fastest speed's picture, which the panel shows at start.
  for (const EditorButton& row : editorButtonTable()) {
    if (!row.picture.stem) continue;
    const Button& b = editorButtons[row.id];
    expectShows(panel, pictureOf(b.upImage), b.left, b.top, row.picture.stem);
  }
  expectShows(panel, pictureOf(speedPictures[0].upImage), speedPictures[0].left,
              speedPictures[0].top, "100.img");
  // The speed pictures all replace one another at one place.
  const Picture fastest = picture("100.img");
  for (const char* name : {"75.img", "50.img", "25.img"}) {
    EXPECT_EQ(picture(name).width, fastest.width) << name;
    EXPECT_EQ(picture(name).height, fastest.height) << name;
  }
}

TEST_F(EditorLayout, EachSchemeSquareShowsItsCellColour) {
  const Picture panel = picture("wk_pnl.img");
  const uint8_t* cellColour = schemeCellColour.data();
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE("scheme " + std::to_string(k));
    const Button& square = editorButtons[FIRST_SCHEME_BUTTON + k];
    int mine = 0;
    for (int y = square.top; y < square.bottom; ++y)
      for (int x = square.left; x < square.right; ++x) {
        const uint8_t p = panel.at(x, y);
        if (p == cellColour[k]) ++mine;
        for (int other = 0; other < 16; ++other)
          if (other != k) {
            EXPECT_NE(p, cellColour[other]);
          }
      }
    EXPECT_GE(mine, 8);
  }
}

TEST(EditorPictures, RuleDigitsGroundInColour254) {
  for (int d = 0; d <= 8; ++d)
    for (const char* row : {"_b", "_s"})
      for (const char* face : {".img", ".put"}) {
        const std::string name = std::to_string(d) + row + face;
        SCOPED_TRACE(name);
        const Picture p = picture(name);
        EXPECT_GT(std::count(p.pixels.begin(), p.pixels.end(), DIGIT_GROUND), 0);
        EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), 0), 0);
      }
}

TEST(DialogLayout, AnswerButtonsLieOnTheirPlanksWhichShowTheirFaces) {
  const layout::Dialog cases[] = {layout::QUIT, layout::UPDATE, layout::RESTORE, layout::OVERWRITE};
  const Picture yes = picture("yes.img"), no = picture("no.img");
  for (const layout::Dialog& c : cases) {
    SCOPED_TRACE(c.plank);
    const Picture plank = picture(c.plank);
    const Area on = {c.plank, c.x, c.y, c.x + plank.width - 1, c.y + plank.height - 1};
    EXPECT_LE(on.right, 319);
    EXPECT_LE(on.bottom, 199);
    const Area a = pictureArea("yes", "yes.img", c.yesX, c.yesY),
               b = pictureArea("no", "no.img", c.noX, c.noY);
    for (const Area& button : {a, b}) {
      EXPECT_GE(button.left, on.left);
      EXPECT_GE(button.top, on.top);
      EXPECT_LE(button.right, on.right);
      EXPECT_LE(button.bottom, on.bottom);
    }
    EXPECT_FALSE(overlap(a, b));
    // The program draws the plank alone; the faces are part of it.
    Picture placed = plank;
    expectShows(placed, yes, c.yesX - c.x, c.yesY - c.y, "yes");
    expectShows(placed, no, c.noX - c.x, c.noY - c.y, "no");
  }
}

// A rectangle of a picture that must be colour 0, where the program writes
// text on black.
void expectBlack(const Picture& p, int x1, int y1, int x2, int y2, const std::string& what) {
  ASSERT_LT(x2, p.width) << what;
  ASSERT_LT(y2, p.height) << what;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) EXPECT_EQ(p.at(x, y), 0) << what << " at " << x << ", " << y;
}

TEST(DialogLayout, TextSlotsAreDarkWhereTheProgramWritesNames) {
  using namespace layout;
  // Overwrite: the name, 8 cells of 8 by 8.
  const int ox = OVERWRITE_NAME_X - OVERWRITE.x, oy = OVERWRITE_NAME_Y - OVERWRITE.y;
  expectBlack(picture(OVERWRITE.plank), ox, oy, ox + 63, oy + 7, "overwrite name");
  // Save as: 8 cells and the caret in the cell after them.
  const int sx = SAVE_AS_NAME_X - SAVE_AS_X, sy = SAVE_AS_NAME_Y - SAVE_AS_Y;
  expectBlack(picture("sa_plank.img"), sx, sy, sx + 64, sy + 7, "typed name");
}

TEST(DialogLayout, WindowsStayOnTheScreen) {
  struct Window {
    const char* name;
    int x, y;
  };
  using namespace layout;
  for (const Window& w :
       {Window{"sa_plank.img", SAVE_AS_X, SAVE_AS_Y}, Window{"youmust.img", NOTICE_X, NOTICE_Y},
        Window{"file_bar.img", FILES_X, FILES_Y}, Window{"pp.img", DESCR_X, DESCR_Y},
        Window{"pp2.img", DESCR_X, DESCR_Y}}) {
    SCOPED_TRACE(w.name);
    const Picture p = picture(w.name);
    EXPECT_LE(w.x + p.width, 320);
    EXPECT_LE(w.y + p.height, 200);
  }
}

TEST(DialogLayout, FileSelectorRowsAndButtonsFitInsideItsWindow) {
  const Picture bar = picture("file_bar.img");
  using namespace layout;
  const Area window = {"file_bar", FILES_X, FILES_Y, FILES_X + bar.width - 1,
                       FILES_Y + bar.height - 1};
  std::vector<Area> buttons;
  for (const Place& p : FILE_BUTTONS)
    buttons.push_back(pictureArea(p.name, std::string(p.name) + ".img", p.x, p.y));
  std::vector<Area> rows;
  for (int r = 0; r < FILE_ROWS; ++r)
    rows.push_back({"row " + std::to_string(r), FILE_ROW_X, fileRowY(r),
                    FILE_ROW_X + FILE_ROW_WIDTH, fileRowY(r) + FILE_ROW_HEIGHT});
  for (const char* face : {".img", ".put"})
    for (const char* stem : {"load", "save", "down", "up"}) {
      const Picture p = picture(std::string(stem) + face);
      EXPECT_EQ(p.width, picture(std::string(stem) + ".img").width) << stem << face;
    }
  for (const std::vector<Area>* group : {&buttons, &rows})
    for (const Area& a : *group) {
      SCOPED_TRACE(a.what);
      EXPECT_GE(a.left, window.left);
      EXPECT_GE(a.top, window.top);
      EXPECT_LE(a.right, window.right);
      EXPECT_LE(a.bottom, window.bottom);
    }
  for (size_t i = 0; i < buttons.size(); ++i) {
    for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(overlap(buttons[i], buttons[j]));
    for (const Area& r : rows)
      EXPECT_FALSE(overlap(buttons[i], r)) << buttons[i].what << " and " << r.what;
  }
}

TEST(DialogLayout, DescriptionWindowsLeaveAPlainGroundForTheirLines) {
  // Lines at picture (16, 32 + 8 i), 24 cells; the editor's band covers
  // screen x 32..231 on rows 56..87, that is picture x 16..215.
  for (const char* name : {"pp.img", "pp2.img"}) {
    SCOPED_TRACE(name);
    const Picture p = picture(name);
    ASSERT_GE(p.width, 216);
    ASSERT_GE(p.height, 64);
    const uint8_t ground = p.at(16, 32);
    EXPECT_NE(ground, 105);
    EXPECT_NE(ground, 163);
    for (int y = 32; y < 64; ++y)
      for (int x = 16; x < 216; ++x) ASSERT_EQ(p.at(x, y), ground) << x << ", " << y;
  }
}

}  // namespace
