#include "files/file_selector.h"

#include <cstdio>
#include <cstring>

#include "editor/field_redraw.h"
#include "engine/blocks.h"
#include "files/file_list.h"
#include "files/pattern_files.h"
#include "files/save_as.h"
#include "gfx/layout.h"
#include "input/cursor.h"
#include "state/report.h"
#include "state/state.h"
#include "ui/dialogs.h"
#include "ui/glyph_text.h"
#include "ui/panel.h"

const char* visibleNames[FILE_ROWS] = {};
int listTop = 0;
int selectedRow = 0;

namespace {

// The panel as polled: save, load, down, up, then the thirteen rows.
enum : int { SAVE = 0, LOAD = 1, DOWN = 2, UP = 3, FIRST_ROW = 4, PANEL_SIZE = 4 + FILE_ROWS };

// The rows in text cells: the names from column 11 on text rows 5 to 17.
constexpr int ROW_COLUMN = layout::FILE_ROW_X / 8, FIRST_ROW_LINE = layout::fileRowY(0) / 8;

Button window = {};
Button saved = {};
Button panel[PANEL_SIZE] = {};

// A row without a file; like every entry it has an (empty) extension behind it.
const char noName[2] = {0, 0};

// A pattern in the Life community's formats carries a small letter at the
// row's right end, R for RLE, C for plaintext, M for macrocell and L for Life
// 1.05/1.06 (compressed or not), in the picture font's own middle colour (its
// highlight colour when the row is highlighted), so that "GLIDER" as .lf and
// as .rle can be told apart.
void drawFormatTag(int r, bool highlighted) {
  static const char* const R_TAG[5] = {"##.", "#.#", "##.", "#.#", "#.#"};
  static const char* const C_TAG[5] = {".##", "#..", "#..", "#..", ".##"};
  static const char* const M_TAG[5] = {"#.#", "###", "#.#", "#.#", "#.#"};
  static const char* const L_TAG[5] = {"#..", "#..", "#..", "#..", "###"};
  const char* const* tag = nullptr;
  switch (patternFileKind(fileExtensionOf(visibleNames[r]))) {
    case PatternFileKind::Rle: tag = R_TAG; break;
    case PatternFileKind::Cells: tag = C_TAG; break;
    case PatternFileKind::Macrocell: tag = M_TAG; break;
    case PatternFileKind::Life: tag = L_TAG; break;
    case PatternFileKind::Lf:
    case PatternFileKind::None: return;
  }
  const int x = layout::FILE_ROW_X + layout::FILE_ROW_WIDTH - 4, y = layout::fileRowY(r) + 2;
  hideCursor();
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col)
      if (tag[row][col] == '#')
        fillRect(x + col, y + row, x + col, y + row, highlighted ? 152 : 111);
  showCursor();
}

void drawRow(int r, bool highlighted) {
  if (highlighted) drawGlyphTextHighlighted(ROW_COLUMN, r + FIRST_ROW_LINE, visibleNames[r]);
  else drawGlyphText(ROW_COLUMN, r + FIRST_ROW_LINE, visibleNames[r]);
  drawFormatTag(r, highlighted);
}

void showPage(int top) {
  for (int r = 0; r < FILE_ROWS; ++r) {
    // Rows past the end of the list show the empty name.
    visibleNames[r] = top + r < fileCount ? fileNames[top + r] : noName;
    drawRow(r, false);
  }
}

void openWindow() {
  loadButton(&window, "file_bar.img", layout::FILES_X, layout::FILES_Y);
  saveScreenArea(&saved, window.left, window.top, window.right, window.bottom);
  char name[32];
  for (const layout::Place& b : layout::FILE_BUTTONS) {
    std::snprintf(name, sizeof name, "%s.img", b.name);
    loadButton(&panel[b.id], name, b.x, b.y);
    std::snprintf(name, sizeof name, "%s.put", b.name);
    loadButtonDown(&panel[b.id], name);
  }
  for (int r = 0; r < FILE_ROWS; ++r)
    setButtonArea(&panel[FIRST_ROW + r], layout::FILE_ROW_X, layout::fileRowY(r),
                  layout::FILE_ROW_WIDTH, layout::FILE_ROW_HEIGHT);
  drawButtonUp(&window);
}

void closeWindow() {
  for (int i = 0; i < FIRST_ROW; ++i) releaseButton(&panel[i]);
  releaseButton(&window);
  drawButtonUp(&saved);
  releaseButton(&saved);
  hideCursor();
  redrawField();
  showCursor();
}

// The name up to its first ".", zeros after it to the end of the buffer.
void stemOf(const char* name, char* stem) {
  std::memset(stem, 0, FILE_NAME_BYTES);
  for (int i = 0; i < FILE_NAME_BYTES - 1 && name[i] && name[i] != '.'; ++i) stem[i] = name[i];
}

char nameBeforeChoice[FILE_NAME_BYTES] = {};
int16_t modifiedBeforeChoice = 0;

char chosen[FILE_NAME_BYTES + 8] = {};

// Choosing: the selected name becomes the current file. An RLE or plaintext
// pattern is saved as .lf under its own name; when a .lf of that name is
// already on the disk (listed or not, in any letter case) the current name
// stays empty, so that F2 never writes over a file the user did not choose
// (it says so; the selector's save asks first).
int choose() {
  std::memcpy(nameBeforeChoice, currentFileName, FILE_NAME_BYTES);
  modifiedBeforeChoice = patternModified;
  const char* entry = visibleNames[selectedRow];
  const char* extension = fileExtensionOf(entry);
  std::snprintf(chosen, sizeof chosen, "%.8s.%.8s", entry, extension);
  showPatternName(entry);
  clearWithheldName();
  if (patternFileKind(extension) == PatternFileKind::Lf)
    std::snprintf(currentFileName, FILE_NAME_BYTES, "%.8s.%.2s", entry, extension);
  else if (otherPatternFile(entry, chosen)) withholdSaveName(entry);
  else std::snprintf(currentFileName, FILE_NAME_BYTES, "%.8s.lf", entry);
  closeWindow();
  patternModified = 0;
  return 1;
}

enum class SaveOutcome { BackToList, Closed };

SaveOutcome save() {
  if (patternUnlocked == 0) {
    reportProblem(ProblemKind::Locked, REASON_LOCKED);
    return SaveOutcome::BackToList;
  }
  if (saveUnderTypedName() == NamedSave::Cancelled) return SaveOutcome::BackToList;
  closeWindow();
  return SaveOutcome::Closed;
}

void highlightRow(int r) {
  drawRow(selectedRow, false);
  drawRow(r, true);
  selectedRow = r;
}

}  // namespace

const char* chosenFileName() { return chosen; }

void undoFileChoice() {
  clearWithheldName();
  std::memcpy(currentFileName, nameBeforeChoice, FILE_NAME_BYTES);
  patternModified = modifiedBeforeChoice;
  char stem[FILE_NAME_BYTES];
  stemOf(currentFileName, stem);
  if (stem[0]) showPatternName(stem);
  else drawButtonUp(&nameStrip);
}

void scrollListDown() {
  listTop += 12;
  showPage(listTop);
  selectedRow = 0;
  drawRow(0, true);
}

void scrollListUp() {
  listTop -= 12;
  showPage(listTop);
  selectedRow = 0;
  drawRow(0, true);
}

int openFileSelector() {
  // Yes to the question with a save that did not happen keeps the pattern: no list.
  if (patternModified && confirmUpdate(saveChanges) == 0) return 0;
  selectedRow = 0;
  fileCount = 0;
  listTop = 0;
  openWindow();
  listPatternFiles();
  showPage(0);
  if (fileCount > 0) drawRow(0, true);

  for (;;) {
    int result = pollPanel(panel, PANEL_SIZE);
    switch (result) {
      case SAVE:
        if (trackButtonPress(&panel[SAVE]) && save() == SaveOutcome::Closed) return 0;
        break;
      case LOAD:
        // With an empty list there is nothing to load: the selector stays open.
        if (trackButtonPress(&panel[LOAD]) && fileCount > 0 && visibleNames[selectedRow][0] != 0)
          return choose();
        break;
      case DOWN:
        if (trackButtonPress(&panel[DOWN]) && listTop + 12 < fileCount) {
          drawButtonUp(&window);  // the panel picture clears the rows
          scrollListDown();
        }
        break;
      case UP:
        if (trackButtonPress(&panel[UP]) && listTop >= 12) {
          drawButtonUp(&window);
          scrollListUp();
        }
        break;
      case PANEL_CANCEL: closeWindow(); return 0;
      case PANEL_NONE: break;
      default: {
        int r = result - FIRST_ROW;
        if (r >= (fileCount < FILE_ROWS ? fileCount : FILE_ROWS) || visibleNames[r][0] == 0) break;
        if (r == selectedRow) return choose();
        highlightRow(r);
        break;
      }
    }
  }
}

void resetFileSelector() {
  listTop = 0;
  selectedRow = 0;
  window = {};
  saved = {};
  for (Button& b : panel) b = {};
  std::memset(nameBeforeChoice, 0, sizeof nameBeforeChoice);
  modifiedBeforeChoice = 0;
}
