// The event dispatcher: the flags that the main flow polls, the hot keys, the
// run stop and the rule toggles at the press, and cell editing strokes.
#include <gtest/gtest.h>

#include "cursor_fixture.h"
#include "editor/field_redraw.h"
#include "editor/rule_panel.h"
#include "engine/blocks.h"
#include "input/input_layer.h"
#include "input/keyboard.h"

namespace {

class DispatchTest : public CursorFixture {
 protected:
  std::vector<uint8_t> buffer = std::vector<uint8_t>(64000, 0);
  void SetUp() override {
    CursorFixture::SetUp();
    editEnabled = 1;
    setPaintBuffer(buffer.data());
    // The areas that the dispatcher tests itself: the run button and the rule panel.
    setButtonArea(&editorButtons[0], 265, 14, 10, 10);
    for (int i = 0; i < 9; ++i) setButtonArea(&editorButtons[16 + i], 201 + 7 * i, 180, 5, 6);
    for (int k = 0; k < 8; ++k)
      setButtonArea(&editorButtons[8 + k], 267 + 16 * (k / 3), 154 + 14 * (k % 3), 12, 12);
    bindNeighbourButtons();
  }
  static void key(uint8_t scan) {
    inputState.key = scan;
    dispatchInputEvent(EV_KEY, &inputState);
  }
  static bool live(int col, int row) {
    return cellField.current[row + 1][col / 16] & (0x8000 >> (col % 16));
  }
};

TEST_F(DispatchTest, KeysSetKeyPressedExceptTheHotKeys) {
  runStopRequested = 0;  // during a run F1 and F2 are refused, so no window opens here
  struct Case {
    uint8_t scan;
    int16_t pressed;
  } cases[] = {{KEY_F4, 1}, {KEY_F5, 1}, {KEY_F6, 1}, {30, 1},     {28, 1},
               {KEY_F1, 0}, {KEY_F2, 0}, {KEY_F3, 0}, {KEY_F7, 0}, {KEY_F8, 0}};
  for (const Case& c : cases) {
    keyPressed = 0;
    key(c.scan);
    EXPECT_EQ(keyPressed, c.pressed) << int(c.scan);
  }
}

TEST_F(DispatchTest, F7AndF8InvertTheRunOptionsAndF3TheMusicWish) {
  key(KEY_F7);
  key(KEY_F8);
  EXPECT_EQ(restoreAfterRun, 0);
  EXPECT_EQ(idleWhenStable, 0);
  key(KEY_F7);
  EXPECT_EQ(restoreAfterRun, 1);
  key(KEY_F3);
  EXPECT_EQ(musicEnabled, 0) << "without a card F3 only inverts the wish";
  key(KEY_F3);
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(songLoaded, 0);
}

TEST_F(DispatchTest, F9PausesUntilAKeyReachesTheKeyboardService) {
  showCursor();
  inputState.key = KEY_F9;
  harness::press(30, false, 0x1E61);  // the key that ends the pause
  dispatchInputEvent(EV_KEY, &inputState);
  EXPECT_EQ(inputActive, 1);
  EXPECT_EQ(platform::keyboardHook(), keyboardInterruptHandler);
  EXPECT_EQ(keyPressed, 0) << "the key was read by the pause, not the hook";
  EXPECT_EQ(cursorDrawn, 1);
}

TEST_F(DispatchTest, ARightReleaseIsAClickOnlyWhileNoRunIsInProgress) {
  clickPending = 1;
  dispatchInputEvent(EV_RIGHT_UP, &inputState);
  EXPECT_EQ(rightReleased, 1);
  EXPECT_EQ(clickPending, 0);
  rightReleased = 0;
  runStopRequested = 0;
  dispatchInputEvent(EV_RIGHT_UP, &inputState);
  EXPECT_EQ(runStopRequested, 1);
  EXPECT_EQ(rightReleased, 0);
}

TEST_F(DispatchTest, ALeftPressIsHandledOncePerHold) {
  harness::move(100, 190);
  harness::button(0, true);
  harness::drain();
  EXPECT_EQ(clickPending, 1);
  EXPECT_EQ(leftHeld, 1);
  EXPECT_EQ(newStroke, 1);
  clickPending = 0;
  dispatchInputEvent(EV_LEFT_DOWN, &inputState);  // a second press without a release
  EXPECT_EQ(clickPending, 0);
  harness::button(0, false);
  harness::drain();
  EXPECT_EQ(leftHeld, 0);
}

TEST_F(DispatchTest, TheRunButtonStopsARunOnlyWhileEditingIsOn) {
  struct Case {
    int16_t edit, running;
    int16_t clickAfter, stopAfter;
  } cases[] = {
      {1, 0, 1, 1},  // idle: the main loop gets the click and starts the run
      {1, 1, 0, 1},  // running: the click stops the run
      {0, 1, 0, 0},  // a window covers the button: the click is lost
      {0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    editEnabled = c.edit;
    runStopRequested = c.running ? 0 : 1;
    clickPending = 0;
    harness::click(270, 20);
    harness::drain();
    EXPECT_EQ(clickPending, c.clickAfter) << c.edit << c.running;
    EXPECT_EQ(runStopRequested, c.stopAfter) << c.edit << c.running;
  }
}

TEST_F(DispatchTest, RuleButtonsToggleAtThePressEvenDuringARun) {
  runStopRequested = 0;
  editEnabled = 0;
  harness::click(201 + 7 * 3 + 2, 183);  // birth digit 3
  harness::drain();
  EXPECT_EQ(birthFlags[3], 1);
  EXPECT_EQ(stableState, 2);
  EXPECT_EQ(patternModified, 1);
  EXPECT_EQ(clickPending, 0) << "the click never reaches a panel";
  harness::click(268, 155);  // neighbour toggle 0: north-west
  harness::click(268, 169);  // toggle 1: west
  harness::click(268, 169);
  harness::drain();
  EXPECT_EQ(neighbourFlags[0], 1);
  EXPECT_EQ(neighbourFlags[6], 0) << "pressed twice";
}

TEST_F(DispatchTest, APictureOverThePanelTakesTheClickAndNothingUnderItToggles) {
  struct Case {
    const char* what;
    int left, top, right, bottom;
    bool toggles;
  } cases[] = {
      {"the about screen", 0, 0, 319, 199, false},
      {"a picture over the digits alone", 200, 178, 265, 187, false},
      {"the DISK PROBLEM box, beside the panel", 32, 20, 256, 68, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    birthFlags[3] = 0;
    clickPending = 0;
    {
      ScreenCover cover(c.left, c.top, c.right, c.bottom);
      harness::click(201 + 7 * 3 + 2, 183);  // birth digit 3
      harness::drain();
      EXPECT_EQ(birthFlags[3], c.toggles ? 1 : 0);
      EXPECT_EQ(clickPending, c.toggles ? 0 : 1)
          << "a covering picture gets the click that closes it";
    }
  }
  clickPending = 0;
  harness::click(201 + 7 * 3 + 2, 183);
  harness::drain();
  EXPECT_EQ(birthFlags[3], 0) << "uncovered, the digit toggles again (back off)";
}

int aboutOpened = 0;
void openAbout() { ++aboutOpened; }

TEST_F(DispatchTest, F1IsRefusedWhileTheFieldIsRedrawn) {
  allocateScreenBlock();
  setHotKey(KEY_F1, HotKeyWhen::EditingAndNoRun, openAbout);
  for (auto redraw : {redrawField, redrawFieldFull}) {
    aboutOpened = 0;
    fieldSize = SmallCells;
    setFieldDimensions(SmallCells);
    // F1 comes while the small cells wait for the retrace to be shown.
    platform::HostEvent f1{platform::HostEvent::Key};
    f1.scan = KEY_F1;
    f1.down = true;
    harness::pending.push_back({harness::now() + 1000, f1});
    redraw();
    harness::drain();
    EXPECT_EQ(aboutOpened, 0) << "F1 during the redraw does nothing";
    EXPECT_EQ(fieldRedrawing, 0);
    key(KEY_F1);
    EXPECT_EQ(aboutOpened, 1) << "and works once the field is drawn";
  }
  setHotKey(KEY_F1, HotKeyWhen::EditingAndNoRun, nullptr);
  releaseScreenBlock();
}

TEST_F(DispatchTest, InsideCursorCodeKeysAreIgnoredAndPressesWaitForTheNextEvent) {
  inCursorCode = 1;
  key(KEY_F7);
  EXPECT_EQ(restoreAfterRun, 1);
  inputState.x = 100;
  inputState.y = 190;
  dispatchInputEvent(EV_LEFT_DOWN, &inputState);
  EXPECT_EQ(leftPressPending, 1);
  EXPECT_EQ(clickPending, 0);
  inCursorCode = 0;
  dispatchInputEvent(EV_MOVE, &inputState);
  EXPECT_EQ(leftPressPending, 0);
  EXPECT_EQ(clickPending, 1);
  EXPECT_EQ(pointerX, 100);
}

TEST_F(DispatchTest, TakeAnyInputTakesEveryWaitingFlag) {
  EXPECT_EQ(takeAnyInput(), 0);
  keyPressed = clickPending = rightReleased = 1;
  EXPECT_EQ(takeAnyInput(), 1);
  EXPECT_EQ(keyPressed + clickPending + rightReleased, 0);
  rightReleased = 1;
  EXPECT_EQ(takeAnyInput(), 1);
}

TEST_F(DispatchTest, WaitForKeyOrClickHoldsEditingOffAndEndsOnAClick) {
  harness::click(50, 50);  // on field cell (11, 9)
  waitForKeyOrClick();
  EXPECT_FALSE(live(11, 9)) << "a click under a message paints no cell";
  EXPECT_EQ(editEnabled, 1);
  EXPECT_EQ(patternUnlocked, 1);
  EXPECT_EQ(clickPending, 0);
  harness::press(30);
  editEnabled = 0;
  waitForKeyOrClick();
  EXPECT_EQ(editEnabled, 0) << "given back as it was";
  EXPECT_EQ(keyPressed, 0);
}

TEST_F(DispatchTest, SmallCellsClickAtTheFieldCornerTogglesCellZero) {
  fieldSize = SmallCells;
  setFieldDimensions(SmallCells);
  harness::click(6, 11);
  harness::drain();
  EXPECT_TRUE(live(0, 0));
  EXPECT_EQ(harness::pixel(6, 11), 1);
  EXPECT_EQ(buffer[11 * 320 + 6], 1) << "small cells are painted into the screen buffer too";
  EXPECT_EQ(patternModified, 1);
}

TEST_F(DispatchTest, ADragTogglesEveryCellItEntersOncePerEntry) {
  fieldSize = LargeCells;
  harness::move(6, 11);
  harness::button(0, true);
  harness::move(8, 12);   // the same cell: nothing
  harness::move(10, 11);  // cell (1, 0)
  harness::move(7, 11);   // back into (0, 0): toggled again
  harness::move(11, 11);  // (1, 0) again
  harness::button(0, false);
  harness::move(14, 11);  // released: nothing
  harness::drain();
  EXPECT_FALSE(live(0, 0));
  EXPECT_FALSE(live(1, 0));
  EXPECT_FALSE(live(2, 0));
  harness::click(10, 11);
  harness::drain();
  EXPECT_TRUE(live(1, 0)) << "a new stroke may toggle the last cell of the previous one";
  EXPECT_EQ(harness::pixel(10, 11), 1);
  EXPECT_EQ(harness::pixel(12, 12), 1);
  EXPECT_EQ(harness::pixel(13, 11), 0);
}

TEST_F(DispatchTest, CellsAreEditedOnlyInsideTheFieldAndWhileEditingIsOn) {
  struct Case {
    int16_t size;
    int x, y;
    int16_t edit;
    bool toggles;
  } cases[] = {
      {LargeCells, 261, 170, 1, true},  {LargeCells, 262, 100, 1, false},
      {LargeCells, 100, 171, 1, false}, {MediumCells, 100, 172, 1, true},
      {SmallCells, 5, 50, 1, false},    {SmallCells, 50, 50, 0, false},
  };
  for (const Case& c : cases) {
    std::memset(&cellField, 0, sizeof cellField);
    resetCellField();
    fieldSize = c.size;
    setFieldDimensions(c.size);
    editEnabled = c.edit;
    patternModified = 0;
    harness::click(c.x, c.y);
    harness::drain();
    EXPECT_EQ(patternModified == 1, c.toggles) << c.size << " " << c.x << "," << c.y;
  }
}

int undoCount = 0, redoCount = 0, copyCount = 0;
void countUndo() { ++undoCount; }
void countRedo() { ++redoCount; }
void countCopy() { ++copyCount; }

TEST_F(DispatchTest, CtrlKeysActWithShiftAsHeldAndAsAllowed) {
  setCtrlHotKey(KEY_Z, HotKeyWhen::EditingAndNoRun, countUndo);
  setCtrlHotKey(KEY_Z, HotKeyWhen::EditingAndNoRun, countRedo, true);
  setCtrlHotKey(KEY_C, HotKeyWhen::NoRun, countCopy);
  undoCount = redoCount = copyCount = 0;
  struct Step {
    std::initializer_list<uint8_t> modifierBytes;  // through the keyboard hook
    int key;
    int undo, redo, copy;
    int16_t keyPressed;
  } steps[] = {
      {{0x1D}, KEY_Z, 1, 0, 0, 0},        // Ctrl+Z
      {{0x2A}, KEY_Z, 1, 1, 0, 0},        // Ctrl+Shift+Z
      {{}, KEY_C, 1, 1, 1, 0},            // Ctrl+Shift+C: as Ctrl+C
      {{0xAA, 0x36}, KEY_Z, 1, 2, 1, 0},  // the right Shift too
      {{0xB6, 0x9D}, KEY_Z, 1, 2, 1, 1},  // both let go: a key like any other
  };
  for (const Step& s : steps) {
    // The modifiers' own presses count: a combination leaves no key for the
    // next message to take.
    keyPressed = 0;
    for (uint8_t b : s.modifierBytes) keyboardInterruptHandler(b);
    key(static_cast<uint8_t>(s.key));
    EXPECT_EQ(undoCount, s.undo) << s.key;
    EXPECT_EQ(redoCount, s.redo) << s.key;
    EXPECT_EQ(copyCount, s.copy) << s.key;
    EXPECT_EQ(keyPressed, s.keyPressed) << s.key;
  }
  keyboardInterruptHandler(0x1D);
  runStopRequested = 0;
  key(KEY_Z);
  editEnabled = 0;
  runStopRequested = 1;
  key(KEY_Z);
  EXPECT_EQ(undoCount, 1) << "refused during a run and while editing is off";
  keyboardInterruptHandler(0x9D);
  setCtrlHotKey(KEY_Z, HotKeyWhen::EditingAndNoRun, nullptr);
  setCtrlHotKey(KEY_Z, HotKeyWhen::EditingAndNoRun, nullptr, true);
  setCtrlHotKey(KEY_C, HotKeyWhen::NoRun, nullptr);
}

int strokesBegun = 0, strokesEnded = 0;
void strokeBegun() { ++strokesBegun; }
void strokeEnded() { ++strokesEnded; }

TEST_F(DispatchTest, AStrokeIsToldFromItsFirstCellToTheRelease) {
  setStrokeHandlers(strokeBegun, strokeEnded);
  fieldSize = LargeCells;
  struct Case {
    const char* what;
    void (*gesture)();
    int begun, ended;
  } cases[] = {
      {"a click", [] { harness::click(30, 30); }, 1, 1},
      {"a drag over three cells",
       [] {
         harness::move(6, 11);
         harness::button(0, true);
         harness::move(10, 11);
         harness::move(14, 11);
         harness::button(0, false);
       },
       1, 1},
      {"a press outside that drags in",
       [] {
         harness::move(290, 11);
         harness::button(0, true);
         harness::move(250, 11);
         harness::button(0, false);
       },
       1, 1},
      {"a click beside the field", [] { harness::click(290, 60); }, 0, 0},
  };
  for (const Case& c : cases) {
    strokesBegun = strokesEnded = 0;
    c.gesture();
    harness::drain();
    EXPECT_EQ(strokesBegun, c.begun) << c.what;
    EXPECT_EQ(strokesEnded, c.ended) << c.what;
  }
  setStrokeHandlers(nullptr, nullptr);
}

}  // namespace
