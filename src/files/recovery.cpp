#include "files/recovery.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "files/pattern_files.h"
#include "life/field.h"
#include "platform/core/host_files.h"
#include "platform/core/host_path.h"
#include "platform/core/replace_file.h"
#include "platform/platform.h"
#include "state/report.h"
#include "state/state.h"

namespace {

constexpr char PREFIX[] = ".colony-recover.";
constexpr char SUFFIX[] = ".lf";
// Before the pattern's bytes: a line that tells the copy, then the pattern's
// own file name (empty for a pattern that has none yet).
constexpr char MAGIC[] = "COLONY RECOVERY\n";

bool written = false;
unsigned long long writtenAt = 0;
// What the copy on disk holds: an editor left alone with a modified pattern
// does not rewrite the same bytes (and list the folder) every few seconds.
std::vector<uint8_t> writtenBytes;

// The writer of a copy named ".colony-recover.PID.lf", or -1.
long copyWriter(const std::string& name) {
  const size_t prefix = sizeof PREFIX - 1, suffix = sizeof SUFFIX - 1;
  if (name.size() <= prefix + suffix || name.compare(0, prefix, PREFIX) != 0 ||
      name.compare(name.size() - suffix, suffix, SUFFIX) != 0)
    return -1;
  const std::string digits = name.substr(prefix, name.size() - prefix - suffix);
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stol(digits);
}

// The whole copy, which is never much longer than the largest pattern file.
bool readCopy(const std::string& path, std::vector<uint8_t>* bytes) {
  bool notRegular = false;
  std::FILE* file = openRegularFile(path.c_str(), &notRegular);
  if (!file) return false;
  bytes->resize(lfFileBytes(SmallCells, true) + 64);
  bytes->resize(std::fread(bytes->data(), 1, bytes->size(), file));
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

void removeFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(hostPath(path), error);
}

}  // namespace

std::string recoveryCopyName() { return PREFIX + std::to_string(currentProcessId()) + SUFFIX; }

void keepRecoveryCopy() {
  if (!platform::folderOutlastsProcess()) return;
  if (patternModified == 0) {
    if (written) removeRecoveryCopy();
    return;
  }
  const unsigned long long now = platform::nowMicros();
  if (written && now - writtenAt < RECOVERY_INTERVAL_MICROS) return;
  setFieldDimensions(fieldSize);
  const std::vector<uint8_t> pattern = encodeLf(
      currentPatternRecord(fieldSize, fieldWords, fieldRows, fieldOriginCol, fieldOriginRow));
  std::vector<uint8_t> bytes(MAGIC, MAGIC + sizeof MAGIC - 1);
  bytes.insert(bytes.end(), currentFileName, currentFileName + std::strlen(currentFileName));
  bytes.push_back('\n');
  bytes.insert(bytes.end(), pattern.begin(), pattern.end());
  // Whole or not at all; a copy that cannot be written is tried again later,
  // without a word: the work itself is still in the editor.
  writtenAt = now;
  if (written && bytes == writtenBytes) return;
  if (replaceFile(recoveryCopyName().c_str(), bytes.data(), bytes.size(), false)) {
    written = true;
    writtenBytes = std::move(bytes);
  }
}

void removeRecoveryCopy() {
  if (!written) return;
  removeFile(recoveryCopyName());
  written = false;
  writtenBytes.clear();
}

std::string findOrphanedCopy() {
  if (!platform::folderOutlastsProcess()) return "";
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = pathText(it->path().filename());
    const long pid = copyWriter(name);
    std::error_code kindError;
    if (pid >= 0 && it->is_regular_file(kindError) && processGone(pid)) return name;
  }
  return "";
}

int restoreRecoveryCopy(const std::string& path) {
  std::vector<uint8_t> bytes;
  const bool read = readCopy(path, &bytes);
  removeFile(path);
  const size_t magic = sizeof MAGIC - 1;
  const auto nameEnd = bytes.size() > magic && std::memcmp(bytes.data(), MAGIC, magic) == 0
                           ? std::find(bytes.begin() + magic, bytes.end(), '\n')
                           : bytes.end();
  LfPattern p;
  if (!read || nameEnd == bytes.end() || nameEnd - bytes.begin() - magic >= FILE_NAME_BYTES ||
      !decodeLf(&*nameEnd + 1, static_cast<size_t>(bytes.end() - nameEnd - 1), &p, nullptr)) {
    reportProblem(ProblemKind::Disk, REASON_NOT_PATTERN, path.c_str());
    return 0;
  }
  takeLoadedPattern(p, false);
  std::memset(currentFileName, 0, FILE_NAME_BYTES);
  std::copy(bytes.begin() + magic, nameEnd, currentFileName);
  patternModified = 1;
  return 1;
}

void discardRecoveryCopy(const std::string& path) { removeFile(path); }

void resetRecovery() {
  removeRecoveryCopy();
  writtenAt = 0;
}
