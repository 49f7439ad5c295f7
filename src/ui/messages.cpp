#include "ui/messages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/layout.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "state/state.h"
#include "ui/button.h"

namespace {

bool outOfMemoryShown = false;

void drawMessage(const char* line) {
  fillRect(layout::MESSAGE_X1, layout::MESSAGE_Y1, layout::MESSAGE_X2, layout::MESSAGE_Y2, 144);
  drawTextAt(5, 3, line, 255, 144);
  drawTextAt(5, 5, "     Press any key.", 255, 144);
}

}  // namespace

// Allocates nothing: it is where every failure to allocate ends. It works
// before the input layer exists too (the built-in font, the keyboard service).
// A failure during the screen's own wait ends without showing it again.
void showOutOfMemoryScreen() {
  if (outOfMemoryShown) return;
  outOfMemoryShown = true;
  hideCursor();
  drawMessage("     OUT OF MEMORY!        ");
  waitForKeyOrClick();
}

void showReasonMessage(const char* heading, const char* reason) {
  hideCursor();
  ScreenCover cover(32, 20, 256, 68);
  Button save = {};
  saveScreenArea(&save, layout::MESSAGE_X1, layout::MESSAGE_Y1, layout::MESSAGE_X2,
                 layout::MESSAGE_Y2);
  drawMessage(heading);
  if (reason && reason[0]) {
    // Text row 4, between the two lines, centred in the box's 28 columns
    // (4 to 31); a longer line is cut at the box's edge.
    char line[PROBLEM_REASON_MAX + 1];
    std::snprintf(line, sizeof line, "%s", reason);
    int length = static_cast<int>(std::strlen(line));
    drawTextAt(4 + (PROBLEM_REASON_MAX - length) / 2, 4, line, 255, 144);
  }
  waitForKeyOrClick();
  drawButtonUp(&save);
  releaseButton(&save);
  showCursor();
}

void showDiskProblem(const char* reason) {
  showReasonMessage("     DISK PROBLEM!         ", reason);
}

void showProblem(ProblemKind kind, const char* reason) {
  switch (kind) {
    case ProblemKind::Refused: showReasonMessage("     PATTERN REFUSED!      ", reason); break;
    case ProblemKind::NotPasted: showReasonMessage("     NOTHING PASTED!       ", reason); break;
    case ProblemKind::NotSaved: showReasonMessage("     NOTHING SAVED!        ", reason); break;
    case ProblemKind::Locked: showLockedNotice(); break;
    case ProblemKind::Disk: showDiskProblem(reason); break;
  }
}

void diskProblem() { showDiskProblem(nullptr); }

void showLockedNotice() {
  int16_t savedEdit = editEnabled;
  editEnabled = 0;
  hideCursor();
  Button notice = {};
  loadButton(&notice, "youmust.img", layout::NOTICE_X, layout::NOTICE_Y);
  Button save = {};
  saveScreenArea(&save, notice.left, notice.top, notice.right, notice.bottom);
  ScreenCover cover(notice.left, notice.top, notice.right, notice.bottom);
  drawButtonUp(&notice);
  waitForKeyOrClick();
  drawButtonUp(&save);
  releaseButton(&notice);
  releaseButton(&save);
  showCursor();
  editEnabled = savedEdit;
}

void resetMessages() { outOfMemoryShown = false; }
