// Saving the pattern: under a name that the user types (the save dialog's
// name entry, the question before an existing file is replaced, then the
// save: the file selector's save button, and the save-changes question when
// the pattern has no name yet), or under its current name (F2, yes to the
// save-changes question), which asks the overwrite question first when the
// file changed on disk since the program loaded or saved it.
#pragma once

enum class NamedSave {
  Saved,      // written under the typed name, which is now the current name
  NotSaved,   // the name taken, the file not written (DISK PROBLEM has said why)
  Cancelled,  // Esc in the name entry, or no to the overwrite question
  Emptied,    // an empty name accepted: the current name is cleared, nothing saved
};

// Called with the input handlers running; they run again on return.
NamedSave saveUnderTypedName();

// What yes to "Save changes?" does: the save under the current name, or under
// a typed one when there is none. True only when the pattern was written.
bool saveChanges();

// F2: the save under the current name. With none because the name the
// opened pattern would be saved under holds another pattern, a notice says
// so and nothing is written.
void saveUnderCurrentName();

// The pattern just opened would be saved as STEM.lf, which is another
// pattern: the current name is emptied and F2 says why it saves nothing.
void withholdSaveName(const char* stem);
void clearWithheldName();
