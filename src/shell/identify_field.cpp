#include "shell/identify_field.h"

#include "files/pattern_files.h"
#include "gfx/layout.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "life/identify.h"
#include "platform/platform.h"
#include "state/state.h"
#include "ui/button.h"
#include "ui/messages.h"

namespace {

std::string shownLine;

// Reports of progress (a thousand generations or so each) between two looks
// at the input: a search that long is one a person may want to stop; shorter
// ones never see the input at all.
constexpr int POLL_EVERY = 64;

// The line in the box's two rows of 27 characters, broken after a comma
// where one allows it, else at a space.
void showInBox(const std::string& line) {
  constexpr size_t WIDTH = 27;
  std::string first = line, second;
  if (line.size() > WIDTH) {
    size_t cut = line.rfind(", ", WIDTH - 1);
    if (cut != std::string::npos) ++cut;
    else cut = line.rfind(' ', WIDTH);
    if (cut == std::string::npos) cut = WIDTH;
    first = line.substr(0, cut);
    second = line.substr(cut + (line[cut] == ' ' ? 1 : 0));
  }
  // The heading row is not centred by the box: padded here.
  const std::string heading = std::string((WIDTH - first.size()) / 2, ' ') + first;
  keyPressed = 0;  // the Ctrl of Ctrl+I is a key press of its own: it does not close the box
  showReasonMessage(heading.c_str(), second.c_str());
}

// While a long search goes on, the box says so, and how to stop it; the
// screen under it comes back when the search ends.
struct SearchNotice {
  Button under = {};
  bool shown = false;
  void show() {
    if (shown) return;
    shown = true;
    hideCursor();
    saveScreenArea(&under, layout::MESSAGE_X1, layout::MESSAGE_Y1, layout::MESSAGE_X2,
                   layout::MESSAGE_Y2);
    fillRect(layout::MESSAGE_X1, layout::MESSAGE_Y1, layout::MESSAGE_X2, layout::MESSAGE_Y2, 144);
    drawTextAt(5, 3, "   Looking for the cycle", 255, 144);
    drawTextAt(5, 5, " Right click or Esc stops", 255, 144);
    showCursor();
  }
  ~SearchNotice() {
    if (!shown) return;
    hideCursor();
    drawButtonUp(&under);
    releaseButton(&under);
    showCursor();
  }
};

}  // namespace

void identifyField() {
  const int16_t savedEdit = editEnabled;
  editEnabled = 0;
  setFieldDimensions(fieldSize);
  const LfPattern field =
      currentPatternRecord(fieldSize, fieldWords, fieldRows, fieldOriginCol, fieldOriginRow);
  rightReleased = 0;
  int reports = 0;
  CycleFacts facts;
  {
    SearchNotice notice;
    facts = findCycle(field, CYCLE_SEARCH_LIMIT, [&](uint64_t) {
      if (++reports % POLL_EVERY != 0) return true;
      notice.show();
      platform::poll();
      return rightReleased == 0;
    });
  }
  rightReleased = 0;
  shownLine = cycleLine(facts);
  showInBox(shownLine);
  editEnabled = savedEdit;
}

const std::string& lastIdentifyLine() { return shownLine; }
