// The file selector's small windows: the name asked for when saving, the
// question before a file is overwritten, the offer to save the current
// pattern before another is chosen, and the pattern name above the field.
// Each saves the screen under itself and gives it back before it returns.
#pragma once

// The strip above the field back as it was at start-up, the name centred on it
// in the picture font.
void showPatternName(const char* name);

// The name entry: up to 8 letters and digits edited in buffer (at least 9
// bytes, zero after the name). 1 for Enter, 0 for Esc; the buffer holds what
// was typed either way. The caller has stopped the input handlers.
int askFileName(char* buffer);

// 1 when the file `name` may be overwritten, 0 for no or the right button.
// Called with the input handlers stopped; they are stopped again on return.
int confirmOverwrite(const char* name);

// The save-changes question: yes, no, or the right button (Esc) to go back.
enum : int { SAVE_CHANGES_YES = 0, SAVE_CHANGES_NO = 1, SAVE_CHANGES_BACK = 2 };
int askSaveChanges();

// "Restore unsaved pattern?" at start: 1 for yes, 0 for no; the right button
// keeps the question, as in the quit dialog.
int askRestore();

// The question before another pattern comes: yes runs save (which clears
// patternModified when it writes the pattern); no and the right button leave
// everything. 0 when yes was answered and the save did not happen (the caller
// then does not go on), else 1.
int confirmUpdate(bool (*save)());
