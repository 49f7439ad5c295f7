#include "input/dispatch.h"

#include "engine/display.h"
#include "gfx/layout.h"
#include "input/cursor.h"
#include "input/keyboard.h"
#include "life/field.h"
#include "music/music.h"
#include "platform/platform.h"
#include "state/state.h"

int16_t leftPressPending = 0;
int16_t leftHeld = 0;
int16_t clickPending = 0;
int16_t rightReleased = 0;
int16_t keyPressed = 0;
int16_t newStroke = 0;

namespace {

bool runInProgress() { return runStopRequested == 0; }

// F9: the input layer is removed, so the key that ends the pause reaches the
// keyboard service instead of the hook.
void pauseProgram() {
  cursorShutdown();
  platform::biosReadKey();
  startCursor();
  showCursor();
}

bool inFieldArea(int x, int y) {
  // Forty rows of 4 pixels, or 81 of 2, or 162 of 1.
  const FieldSizeInfo& size = fieldSizeOrLarge(fieldSize);
  int bottom = layout::FIELD_Y1 + size.rows * size.pitch - 1;
  return x >= layout::FIELD_X1 && x < layout::FIELD_X1 + layout::FIELD_CELL_PIXELS &&
         y >= layout::FIELD_Y1 && y <= bottom;
}

struct HotKey {
  HotKeyWhen when;
  void (*action)();
};

// Indexed by scan code minus KEY_F1.
HotKey upperHotKeys[KEY_F10 - KEY_F1 + 1] = {};
// The keys with Ctrl held, each with Shift held too or not.
struct CtrlHotKey {
  int key;
  bool shift;
  HotKey hotKey;
};
constexpr int MAX_CTRL_HOT_KEYS = 12;
CtrlHotKey ctrlHotKeys[MAX_CTRL_HOT_KEYS] = {};
int ctrlHotKeyCount = 0;
void (*pressResponder)() = nullptr;
void (*strokeBegins)() = nullptr;
void (*strokeEnds)() = nullptr;
// A stroke has edited a cell and not yet ended with the release.
bool strokeEditing = false;

bool isUpperHotKey(int key) { return key == KEY_F1 || key == KEY_F2 || key == KEY_F10; }

// The entry for the key with Shift as held; a key without an entry of its
// own for Shift acts as without it (Ctrl+Shift+C copies).
const HotKey* ctrlHotKey(int key) {
  if (!ctrlHeld) return nullptr;
  const HotKey* plain = nullptr;
  for (int i = 0; i < ctrlHotKeyCount; ++i) {
    if (ctrlHotKeys[i].key != key) continue;
    if (ctrlHotKeys[i].shift == (shiftHeld != 0)) return &ctrlHotKeys[i].hotKey;
    if (!ctrlHotKeys[i].shift) plain = &ctrlHotKeys[i].hotKey;
  }
  return plain;
}

void runHotKey(const HotKey& hotKey) {
  bool allowed = hotKey.when == HotKeyWhen::Always ||
                 (hotKey.when == HotKeyWhen::NoRun && !runInProgress()) ||
                 (hotKey.when == HotKeyWhen::EditingAndNoRun && editEnabled && !runInProgress() &&
                  !fieldRedrawing);
  if (hotKey.action && allowed) hotKey.action();
}

void handleKey(int key) {
  if (isUpperHotKey(key)) {
    runHotKey(upperHotKeys[key - KEY_F1]);
    return;
  }
  if (const HotKey* hotKey = ctrlHotKey(key)) {
    // The Ctrl held for a combination belongs to it: left pending, it would end
    // the next message at once (a save's DISK PROBLEM after Ctrl+R, say).
    keyPressed = 0;
    runHotKey(*hotKey);
    return;
  }
  switch (key) {
    case KEY_F3: switchMusicOnOff(); break;
    case KEY_F7: restoreAfterRun = restoreAfterRun ? 0 : 1; break;
    case KEY_F8: idleWhenStable = idleWhenStable ? 0 : 1; break;
    case KEY_F9: pauseProgram(); break;
    // Kept on purpose: the flag waits for the next wait that takes input, so a key
    // pressed long before ends the next message at once; only the title clears it.
    default: keyPressed = 1; break;  // F4 to F6 and every other key, Shift alone too
  }
}

struct Cover {
  int left, top, right, bottom;
};
constexpr int MAX_COVERS = 8;
Cover covers[MAX_COVERS] = {};
int coverCount = 0;

bool covered(int x, int y) {
  for (int i = 0; i < coverCount && i < MAX_COVERS; ++i)
    if (x >= covers[i].left && x <= covers[i].right && y >= covers[i].top && y <= covers[i].bottom)
      return true;
  return false;
}

void handlePress(const InputState* state) {
  leftPressPending = 0;
  clickPending = 1;
  newStroke = 1;
  if (pressResponder && !covered(state->x, state->y)) pressResponder();
  leftHeld = 1;
}

// The last cell edited, per field size: a stroke never toggles one cell twice in a row.
int16_t lastCellCol[3] = {-1, -1, -1};
int16_t lastCellRow[3] = {-1, -1, -1};

}  // namespace

void setHotKey(int key, HotKeyWhen when, void (*action)()) {
  if (isUpperHotKey(key)) upperHotKeys[key - KEY_F1] = {when, action};
}

void setCtrlHotKey(int key, HotKeyWhen when, void (*action)(), bool withShift) {
  for (int i = 0; i < ctrlHotKeyCount; ++i)
    if (ctrlHotKeys[i].key == key && ctrlHotKeys[i].shift == withShift) {
      ctrlHotKeys[i].hotKey = {when, action};
      return;
    }
  if (ctrlHotKeyCount < MAX_CTRL_HOT_KEYS)
    ctrlHotKeys[ctrlHotKeyCount++] = {key, withShift, {when, action}};
}

void setPressResponder(void (*responder)()) { pressResponder = responder; }

void setStrokeHandlers(void (*begins)(), void (*ends)()) {
  strokeBegins = begins;
  strokeEnds = ends;
}

void coverScreenArea(int left, int top, int right, int bottom) {
  // Deeper than any run of the program nests: the latest counts, kept in the last place.
  int at = coverCount < MAX_COVERS ? coverCount : MAX_COVERS - 1;
  covers[at] = {left, top, right, bottom};
  ++coverCount;
}

void uncoverScreenArea() {
  if (coverCount > 0) --coverCount;
}

void resetDispatcher() {
  leftPressPending = leftHeld = clickPending = rightReleased = keyPressed = newStroke = 0;
  coverCount = 0;
  strokeEditing = false;
  for (int i = 0; i < 3; ++i) lastCellCol[i] = lastCellRow[i] = -1;
}

void dispatchInputEvent(int mask, InputState* state) {
  if (mask & EV_RIGHT_UP) {
    rightReleased = 1;
    clickPending = 0;
    if (runInProgress()) {
      runStopRequested = 1;
      rightReleased = 0;  // during a run the right click only stops it
    }
  }
  if (mask & EV_LEFT_UP) {
    leftHeld = 0;
    if (strokeEditing) {
      strokeEditing = false;
      if (strokeEnds) strokeEnds();
    }
  }
  if ((mask & EV_LEFT_DOWN) && !leftHeld) leftPressPending = 1;
  if (inCursorCode) return;  // presses are kept for the next event

  if (mask & EV_KEY) handleKey(state->key);
  if (leftPressPending) handlePress(state);
  if (leftHeld && editEnabled && inFieldArea(state->x, state->y)) editCellAt(state);
  if (mask == EV_MOVE) {
    pointerX = state->x;
    pointerY = state->y;
    if (cursorDrawn) redrawCursor();
  }
}

int editCellAt(InputState* state) {
  const int size = fieldSizeInfo(fieldSize) ? int{fieldSize} : int{LargeCells};
  const int z = FIELD_SIZES[size].pitch;
  patternModified = 1;
  stableState = 0;
  int c = (state->x - layout::FIELD_X1) / z;
  int r = (state->y - layout::FIELD_Y1) / z;
  if (newStroke) {
    newStroke = 0;
    // One stroke is one edit, from its first cell to the release.
    if (!strokeEditing) {
      strokeEditing = true;
      if (strokeBegins) strokeBegins();
    }
  } else if (c == lastCellCol[size] && r == lastCellRow[size]) {
    return 1;
  }
  lastCellCol[size] = static_cast<int16_t>(c);
  lastCellRow[size] = static_cast<int16_t>(r);
  if (!fieldRedrawing) hideCursor();
  inCursorCode = 1;
  int live = toggleCell(fieldOriginCol, fieldOriginRow, c / 16, r, c % 16);
  paintCell(size, layout::FIELD_X1 + z * c, layout::FIELD_Y1 + z * r, live);
  inCursorCode = 0;
  if (!fieldRedrawing) showCursor();
  return 1;
}

int takeAnyInput() {
  int any = 0;
  if (keyPressed) {
    keyPressed = 0;
    any = 1;
  }
  if (clickPending) {
    clickPending = 0;
    any = 1;
  }
  if (rightReleased) {
    rightReleased = 0;
    any = 1;
  }
  return any;
}

void waitForKeyOrClick() {
  int16_t savedUnlocked = patternUnlocked, savedEdit = editEnabled;
  patternUnlocked = 0;
  editEnabled = 0;
  if (inputActive) {
    while (!takeAnyInput() && musicStillPlaying()) platform::poll();
    // The click that closed it ends here, released: it never reaches the field.
    while (leftHeld && inputActive) platform::poll();
  } else {
    platform::biosReadKey();
  }
  patternUnlocked = savedUnlocked;
  editEnabled = savedEdit;
}
