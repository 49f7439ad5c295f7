#include "files/save_as.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_list.h"
#include "files/pattern_files.h"
#include "input/cursor.h"
#include "state/state.h"
#include "ui/dialogs.h"

NamedSave saveUnderTypedName() {
  stopCursor();
  char buffer[FILE_NAME_BYTES] = {};
  for (int i = 0; i < FILE_NAME_BYTES - 1 && currentFileName[i] && currentFileName[i] != '.'; ++i)
    buffer[i] = currentFileName[i];
  if (askFileName(buffer) == 0) {
    startCursor();
    return NamedSave::Cancelled;
  }
  if (buffer[0] == 0) {
    currentFileName[0] = 0;
    startCursor();
    return NamedSave::Emptied;
  }
  // Saving over a file keeps that file's own name, extension included. A file
  // that exists is asked about whether the selector lists it or not (a
  // crowded folder lists only 600).
  std::string existing;
  if (const char* entry = listedLfEntry(buffer))
    existing = std::string(entry) + "." + fileExtensionOf(entry);
  else findPatternFile(buffer, &existing);
  if (!existing.empty() && confirmOverwrite(buffer) == 0) {
    startCursor();
    return NamedSave::Cancelled;
  }
  std::string target = existing.empty() ? std::string(buffer) + ".lf" : existing;
  showPatternName(target.substr(0, target.find('.')).c_str());
  std::snprintf(currentFileName, FILE_NAME_BYTES, "%s", target.c_str());
  // The input handlers are back first, so that a DISK PROBLEM screen closes
  // with a click as everywhere else.
  startCursor();
  return savePattern(currentFileName) == 1 ? NamedSave::Saved : NamedSave::NotSaved;
}

bool saveChanges() {
  if (patternUnlocked != 0 && currentFileName[0] == 0)
    return saveUnderTypedName() == NamedSave::Saved;
  return savePattern(currentFileName) == 1;
}
