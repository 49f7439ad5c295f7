#include "shell/clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/field_redraw.h"
#include "editor/rule_panel.h"
#include "editor/undo.h"
#include "files/pattern_files.h"
#include "gfx/layout.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/input_state.h"
#include "life/field.h"
#include "life/field_convert.h"
#include "life/field_sizes.h"
#include "life/pattern_text.h"
#include "life/rle.h"
#include "platform/platform.h"
#include "state/report.h"
#include "state/state.h"

namespace {

LfPattern activeField() {
  setFieldDimensions(fieldSize);
  return currentPatternRecord(fieldSize, fieldWords, fieldRows, fieldOriginCol, fieldOriginRow);
}

void showPasteRefusal(const char* reason) {
  keyPressed = 0;  // the Ctrl of Ctrl+V is a key press of its own: it does not close the notice
  reportProblem(ProblemKind::NotPasted, reason, nullptr);
}

// The live cells' bounds; the pattern cut down to them.
CellPattern liveBounds(const CellPattern& in) {
  int left = in.width, top = in.height, right = -1, bottom = -1;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.at(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  CellPattern out;
  if (right < 0) return out;
  out.resize(right - left + 1, bottom - top + 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (in.at(x, y)) out.set(x - left, y - top);
  return out;
}

struct Placement {
  int zoom, fieldWidth, fieldHeight, width, height;
  int x = -1, y = -1;  // the rectangle's top-left field cell; -1: not drawn

  // The rectangle centred on the pointer's cell, kept inside the field.
  void follow(int px, int py) {
    const int cx = (px - layout::FIELD_X1) / zoom, cy = (py - layout::FIELD_Y1) / zoom;
    const int nx = std::clamp(cx - width / 2, 0, fieldWidth - width);
    const int ny = std::clamp(cy - height / 2, 0, fieldHeight - height);
    if (nx == x && ny == y) return;
    if (x >= 0) outline();
    x = nx;
    y = ny;
    outline();
  }
  void outline() const {
    using layout::FIELD_X1, layout::FIELD_Y1;
    xorFrame(FIELD_X1 + zoom * x, FIELD_Y1 + zoom * y, FIELD_X1 + zoom * (x + width),
             FIELD_Y1 + zoom * (y + height), 255);
  }
};

// 1 with the rectangle's top-left cell when a left click placed it, 0 when a
// right click cancelled.
int placePattern(int width, int height, int* cellX, int* cellY) {
  Placement p{fieldSize == LargeCells    ? 4
              : fieldSize == MediumCells ? 2
                                         : 1,
              16 * fieldWords, fieldRows, width, height};
  clickPending = 0;
  rightReleased = 0;
  hideCursor();
  int result = -1;
  while (result < 0) {
    p.follow(inputState.x, inputState.y);
    if (clickPending) {
      clickPending = 0;
      result = 1;
    } else if (rightReleased) {
      rightReleased = 0;
      result = 0;
    } else {
      platform::poll();
    }
  }
  p.outline();
  // The click's button is let go before editing comes back, so that it
  // toggles no cell on its way up.
  while (leftHeld) platform::poll();
  showCursor();
  *cellX = p.x;
  *cellY = p.y;
  return result;
}

}  // namespace

std::string activeFieldRle() {
  const LfPattern field = activeField();
  return writeRle(fieldCells(field), rleRuleText(field.rule, fieldSize));
}

void copyFieldToClipboard() { platform::writeClipboard(activeFieldRle()); }

void pasteFromClipboard() {
  std::string text;
  TextPattern pattern;
  TextRefusal refusal = TextRefusal::NotPattern;
  if (platform::readClipboard(&text))
    refusal = text.size() > platform::CLIPBOARD_TEXT_LIMIT
                  ? TextRefusal::TooLarge
                  : readTextPattern(text, PatternFileKind::None, &pattern);
  if (refusal == TextRefusal::NotPattern) {
    showPasteRefusal("NOT A PATTERN");
    return;
  }
  if (refusal != TextRefusal::None) {
    showPasteRefusal(refusalLine(refusal));
    return;
  }
  const CellPattern cells = liveBounds(pattern.cells);
  setFieldDimensions(fieldSize);
  if (cells.width > 16 * fieldWords || cells.height > fieldRows) {
    showPasteRefusal(refusalLine(TextRefusal::TooLarge));
    return;
  }
  const int16_t savedEdit = editEnabled;
  editEnabled = 0;
  int x = 0, y = 0;
  if (placePattern(cells.width, cells.height, &x, &y)) {
    LfPattern field = activeField();
    CellPattern merged = fieldCells(field);
    const bool empty = livePopulation(field) == 0;
    for (int cy = 0; cy < cells.height; ++cy)
      for (int cx = 0; cx < cells.width; ++cx)
        if (cells.at(cx, cy)) merged.set(x + cx, y + cy);
    const LifeRule rule = empty ? pattern.rule.rule : field.rule;
    const LfPattern placed = fieldOfCells(merged, fieldSize, rule, 0);
    EditScope edit;
    copyCellsIn(placed.cells.data(), fieldWords, fieldRows, fieldOriginCol, fieldOriginRow);
    if (empty) {
      setEditorRule(rule);
      drawNeighbourButtons();
      drawRuleButtons();
    }
    patternModified = 1;
    stableState = 0;
    hideCursor();
    blankFieldArea();
    redrawFieldFull();
    showCursor();
  }
  editEnabled = savedEdit;
}
