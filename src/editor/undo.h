// Undo and redo of the editor's edits since the last load: a stroke of cells,
// CLEAR, a paste, a random soup, a rule lamp or digit, the description, and
// the field a kept run leaves; STEP and BACK are kept among them as changes
// that leave the modified mark alone. An edit is opened before it changes
// anything and committed after; what it changed goes into the undo store
// (life/edit_history.h) as a difference of the grid and of the rule, the
// description and the pattern's generation (the title's count), which undo
// and redo apply both ways. Since every change of the
// grid is kept, the field before each edit comes back exactly.
#pragma once

// Opens an edit: the grid, the rule and the description as they are now are
// its "before". False when an edit is open already (a stroke or a rule change
// during a run belongs to the run's); the caller then commits nothing.
bool beginEdit();
// Closes the open edit: its difference becomes the newest edit, and what
// could be redone is forgotten. An edit that changed nothing is no edit.
// marksModified: the edit set the pattern's modified mark (a kept run does
// not), so its undo and redo set it too.
void commitEdit(bool marksModified = true);

// An edit for as long as the record lives (when none was open at its start).
struct EditScope {
  EditScope() : opened(beginEdit()) {}
  ~EditScope() {
    if (opened) commitEdit();
  }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;
  bool opened;
};

// A rule lamp or digit: an edit of its own at once, even while a run's edit
// is open (which then does not count it again). Called around the change.
void beginRuleChange();
void endRuleChange();

// The stroke handlers of the dispatcher (input/dispatch.h).
void strokeBegins();
void strokeEnds();

// Ctrl+Z and Ctrl+Y: the newest done edit undone, the newest undone one
// redone, with the field, the rule panel and the modified mark shown as they
// come back; nothing when there is none.
void undoEdit();
void redoEdit();

// A load: nothing to undo or redo, and the state now is the saved one.
void forgetEditHistory();
// A save: the state now is the saved one; undo and redo back to it clear the
// modified mark.
void markEditsSaved();

// Edits kept, and of these the ones undone (tests).
int editCount();
int undoneEditCount();

// Nothing to undo or redo and no edit open (tests).
void resetUndo();
