#include "files/step_history.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/pattern_files.h"
#include "platform/core/host_files.h"
#include "platform/core/host_path.h"
#include "platform/core/replace_file.h"
#include "state/report.h"
#include "state/state.h"

char stepNames[STEP_NAME_COUNT][8] = {};
int16_t overflowStepWritten = 0;

namespace {

constexpr char FOLDER_PREFIX[] = "colony-steps-";

std::string folder;
std::string paths[STEP_NAME_COUNT];

// The folder's path where a signal handler can read it without allocating.
char signalFolder[4096] = {};

void removeFolderAtExit() { removeStepFolder(); }

// Appends text to the buffer at *at, as far as it holds; async-signal-safe.
void append(char* buffer, size_t size, size_t* at, const char* text) {
  while (*text && *at + 1 < size) buffer[(*at)++] = *text++;
  buffer[*at] = '\0';
}

// A hang-up (the terminal closed), an interrupt or a termination takes the
// step files with it: each file by its name, the hidden file of a write in
// progress, then the folder; then the signal ends the process as it would have.
void removeFolderOnSignal(int signal) {
  if (signalFolder[0]) {
    char pid[16];
    size_t n = 0;
    for (long v = currentProcessId(); v > 0 && n < sizeof pid - 1; v /= 10)
      pid[n++] = static_cast<char>('0' + v % 10);
    char pidText[16];
    for (size_t i = 0; i < n; ++i) pidText[i] = pid[n - 1 - i];
    pidText[n] = '\0';
    for (int i = 0; i < STEP_NAME_COUNT; ++i) {
      char path[4200];
      size_t at = 0;
      append(path, sizeof path, &at, signalFolder);
      append(path, sizeof path, &at, "/");
      size_t nameAt = at;
      append(path, sizeof path, &at, stepNames[i]);
      removeNow(path);
      at = nameAt;
      append(path, sizeof path, &at, ".");
      append(path, sizeof path, &at, stepNames[i]);
      append(path, sizeof path, &at, ".");
      append(path, sizeof path, &at, pidText);
      append(path, sizeof path, &at, "-1.tmp");
      removeNow(path);
    }
    removeNow(signalFolder);
  }
  // A save that was being written: its hidden new file goes too.
  removeTemporaryInProgress();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void removeFolderOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // A handler that the platform put there (the window turns an interrupt
  // into a request to close) stays: that way ends through the quit path.
  handleEndingSignals(removeFolderOnSignal);
}

// The private folder, made on the first step that needs it. False when it
// cannot be made (errno tells why).
bool haveStepFolder() {
  if (!folder.empty()) return true;
  folder = makePrivateFolder(FOLDER_PREFIX);
  if (folder.empty()) return false;
  static bool registered = false;
  // Whatever ends the process (a time limit, a failed deletion), the folder goes.
  if (!registered && std::atexit(removeFolderAtExit) == 0) registered = true;
  std::snprintf(signalFolder, sizeof signalFolder, "%s", folder.c_str());
  removeFolderOnSignals();
  for (int i = 0; i < STEP_NAME_COUNT; ++i) paths[i] = folder + "/" + stepNames[i];
  return true;
}

const char* folderProblem(int error) {
  if (error == ENOSPC) return REASON_DISK_FULL;
#ifdef EDQUOT  // the quota's own number, which Windows does not have
  if (error == EDQUOT) return REASON_DISK_FULL;
#endif
  if (error == EACCES || error == EPERM || error == EROFS) return REASON_FOLDER_READ_ONLY;
  return REASON_CANNOT_WRITE;
}

}  // namespace

void buildStepNames() {
  for (int i = 0; i < STEP_NAME_COUNT; ++i)
    std::snprintf(stepNames[i], sizeof stepNames[i], "step%d", i);
  // Folders that a run of the program left when it was killed; this run's
  // own is made on its first step. A hang-up before it still takes the
  // hidden file of a save in progress.
  removeStalePrivateFolders(FOLDER_PREFIX, folder);
  removeFolderOnSignals();
}

// Without a folder the path names no place at all, so every write fails.
const char* stepFilePath(int i) {
  static const char nowhere[] = "/nonexistent/colony-steps/step";
  if (i < 0 || i >= STEP_NAME_COUNT || paths[i].empty()) return nowhere;
  return paths[i].c_str();
}

const char* stepFolderPath() { return folder.c_str(); }

void removeStepFolder() {
  if (folder.empty()) return;
  std::error_code error;
  // Only ever the folder that mkdtemp made for this run.
  std::filesystem::remove_all(hostPath(folder), error);
  folder.clear();
  signalFolder[0] = '\0';
  for (std::string& p : paths) p.clear();
}

namespace {

// A step whose file could not be written is not recorded: the history never
// names a file that is not there. The step itself goes on.
void recordStep() {
  bool recorded;
  if (haveStepFolder()) {
    recorded = saveStepFile(stepFilePath(backStepCount)) == 1;
  } else {
    reportProblem(ProblemKind::Disk, folderProblem(errno), stepFolderPath());
    recorded = false;
  }
  if (recorded) {
    if (backStepCount == STEP_HISTORY_MAX) overflowStepWritten = 1;
    if (backStepCount < STEP_HISTORY_MAX) ++backStepCount;
  }
}

bool takeStepBack() {
  if (backStepCount <= 0) return false;
  --backStepCount;
  loadStepFile(stepFilePath(backStepCount));
  // A file that cannot be deleted is told of and left to the folder's removal
  // at the end; the pattern on the screen is the user's and stays. One that is
  // already gone is what the deletion wanted.
  if (std::remove(stepFilePath(backStepCount)) != 0 && errno != ENOENT)
    std::perror("Remove in BackStepItem():");
  return true;
}

}  // namespace

StepRecords stepFileRecords() { return {recordStep, takeStepBack}; }

bool emptyStepHistory() {
  while (backStepCount > 0) {
    --backStepCount;
    if (std::remove(stepFilePath(backStepCount)) != 0) {
      std::perror("Remove in Main():");
      return false;
    }
  }
  return true;
}

void emptyStepHistoryAtExit() {
  while (backStepCount > 0) {
    --backStepCount;
    if (std::remove(stepFilePath(backStepCount)) != 0) std::perror("Error of Remove in Main():");
  }
  if (overflowStepWritten && std::remove(stepFilePath(STEP_NAME_COUNT - 1)) != 0)
    std::perror("Error of Remove in Main():");
  removeStepFolder();
}

void resetStepHistory() { overflowStepWritten = 0; }
