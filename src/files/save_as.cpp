#include "files/save_as.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_list.h"
#include "files/pattern_files.h"
#include "input/cursor.h"
#include "state/report.h"
#include "state/state.h"
#include "ui/dialogs.h"

namespace {

char withheldStem[FILE_NAME_BYTES] = {};

// The save under the current name may go on: the file is as the program
// last saw it, or the user said yes to replacing it.
bool mayReplaceCurrentFile() {
  if (!changedOnDisk(currentFileName)) return true;
  char stem[FILE_NAME_BYTES] = {};
  for (int i = 0; i < 8 && currentFileName[i] && currentFileName[i] != '.'; ++i)
    stem[i] = currentFileName[i];
  // The question is asked as after the name entry, with the input handlers off.
  InputLayerAsFound input;
  if (inputActive) stopCursor();
  return confirmOverwrite(stem) == 1;
}

}  // namespace

void withholdSaveName(const char* stem) {
  currentFileName[0] = 0;
  std::snprintf(withheldStem, sizeof withheldStem, "%.8s", stem);
}

void clearWithheldName() { withheldStem[0] = 0; }

void saveUnderCurrentName() {
  if (currentFileName[0] == 0 && withheldStem[0] != 0 && patternUnlocked != 0) {
    std::string reason = std::string(withheldStem) + ".LF IS ANOTHER FILE";
    for (char& c : reason) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    reportProblem(ProblemKind::NotSaved, reason.c_str(),
                  (std::string(withheldStem) + ".lf").c_str());
    return;
  }
  if (currentFileName[0] != 0 && patternUnlocked != 0 && !mayReplaceCurrentFile()) return;
  savePattern(currentFileName);
}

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
  clearWithheldName();
  // The input handlers are back first, so that a DISK PROBLEM screen closes
  // with a click as everywhere else.
  startCursor();
  return savePattern(currentFileName) == 1 ? NamedSave::Saved : NamedSave::NotSaved;
}

bool saveChanges() {
  if (patternUnlocked != 0 && currentFileName[0] == 0)
    return saveUnderTypedName() == NamedSave::Saved;
  if (patternUnlocked != 0 && !mayReplaceCurrentFile()) return false;
  return savePattern(currentFileName) == 1;
}
