// The editor panel's buttons, one row each: the id, the picture (its stem and
// its place, gfx/layout.h), how a press acts, what the button does and whether
// it acts during a run. The rows drive the loading of the pictures
// (editor_screen.cpp), the main loop's dispatch and the run loop's clicks. The
// rule panel (ids 8 to 33) acts at the moment of the press, in the input
// event handler (rule_panel.h), and has no row; ids 39 and 59 to 61 hold no
// button.
#pragma once

#include <span>

#include "gfx/layout.h"
#include "res/schemes.h"

inline constexpr int EDITOR_BUTTON_COUNT = 62;

// Button ids: the index in editorButtons (editor_screen.h).
enum EditorButtonId : int {
  RUN_BUTTON = 0,
  STEP_BUTTON = 1,
  EXIT_BUTTON = 2,
  BACKSTEP_BUTTON = 3,
  CLRS_BUTTON = 4,
  LARGE_BUTTON = 5,
  MEDIUM_BUTTON = 6,
  SMALL_BUTTON = 7,
  FIRST_NEIGHBOUR_BUTTON = 8,  // 8 toggles
  FIRST_DIGIT_BUTTON = 16,     // 9 birth digits, then 9 survival digits
  FILE_BUTTON = 34,
  CLEAR_BUTTON = 35,
  CUT_BUTTON = 36,
  PASTE_BUTTON = 37,
  ABOUT_BUTTON = 38,
  DESCRIPTION_BUTTON = 40,
  SLOWER_BUTTON = 41,
  FASTER_BUTTON = 42,
  FIRST_SCHEME_BUTTON = 43,  // 16 squares
};

// Tracked: the button acts only when the left button is released over it.
enum class Press { Untracked, Tracked };
// Cell editing, F1 and the run button's stop are held off (editEnabled 0)
// while the button acts: not at all, from the press, or from the release on.
enum class Editing { Kept, OffFromPress, OffAfterTracking };
// The pictures of a row: normal and pressed, normal only, or none (an area).
enum class Faces { Both, UpOnly, None };

struct EditorButton {
  int id;
  int count;                      // the ids id to id + count - 1 share the row (the scheme squares)
  layout::ButtonPicture picture;  // its stem nullptr for an area
  Faces faces;
  Press press;
  Editing editing;
  bool duringRun;
  void (*act)(int id);
};

std::span<const EditorButton> editorButtonTable();
// The row of the id; nullptr where no button acts.
const EditorButton* editorButtonRow(int id);

// The buttons whose work lies above the editor (quit, the file selector, the
// slots, the about screen) get it from the shell at start-up; unbound, they
// do nothing.
void bindEditorButton(int id, void (*action)());

// A click that the panel reported while the editor waits (pollPanel's id).
void pressEditorButton(int id);
// A pending click during a run: every button that acts during a run and is
// under the pointer acts, in the order of the ids.
void takeRunClick();
