// Saving the pattern under a name that the user types: the save dialog's name
// entry, the question before an existing file is replaced, then the save.
// The file selector's save button, and the save-changes question when the
// pattern has no name yet, both go through here.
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
