// The atomic writer on Windows: the new file is made beside the target and put
// in its place by ReplaceFileW (MoveFileExW for a new name).
#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/host_files.h"
#include "platform/core/host_path.h"
#include "platform/core/replace_file.h"
#include "platform/core/write_failure.h"

namespace fs = std::filesystem;

namespace {

std::string withError(const char* what, DWORD error) {
  return std::string(what) + ": " + std::system_category().message(static_cast<int>(error));
}

// Access denied has no case here and counts as Failed; replaceFile looks for that code itself
// where it means that the folder takes no new file.
WriteProblem kindOfWriteError(DWORD error) {
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return WriteProblem::DiskFull;
  if (error == ERROR_WRITE_PROTECT) return WriteProblem::FolderReadOnly;
  return WriteProblem::Failed;
}

bool writeAll(HANDLE file, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    // WriteFile takes a 32-bit count, so a larger block goes in pieces of at most 1 GiB: 2.5 GiB
    // is written as 1, 1 and 0.5. The loop moves on by what was really written, not by what was
    // asked.
    const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, bytes, piece, &written, nullptr)) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

bool readAll(HANDLE file, std::vector<uint8_t>* bytes) {
  uint8_t chunk[65536];
  for (;;) {
    DWORD n = 0;
    // The end of the file is a read that succeeds with 0 bytes; a read that fails is an error.
    if (!ReadFile(file, chunk, sizeof chunk, &n, nullptr)) return false;
    if (n == 0) return true;
    bytes->insert(bytes->end(), chunk, chunk + n);
  }
}

// SetEndOfFile cuts the file at the position where the writing stopped, so it must come last: 10
// bytes written over a file of 100 leave 10, with no tail of the old ones. writeInPlace uses this
// for the new bytes and for putting the old ones back.
bool rewrite(HANDLE file, const uint8_t* bytes, size_t size) {
  return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && writeAll(file, bytes, size) &&
         SetEndOfFile(file);
}

// Overwrites the target where it is, for a folder that takes no new file. The
// old bytes go back should any of the writing fail.
int writeInPlace(const fs::path& target, const uint8_t* bytes, size_t size, bool durable,
                 const WriteFailure& fail) {
  // Share mode 0 keeps others from opening the file while it is half written, and OPEN_EXISTING
  // never makes a new one.
  HANDLE file = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return fail(kindOfWriteError(error), withError("cannot open it for writing", error));
  }
  // The whole old file is in memory before its first byte is overwritten, so a failure up to here
  // leaves the target untouched.
  std::vector<uint8_t> old;
  if (!readAll(file, &old)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    return fail(WriteProblem::Failed, withError("cannot read the old file", error));
  }
  DWORD error = 0;
  bool written = rewrite(file, bytes, size) && (!durable || FlushFileBuffers(file));
  if (!written) {
    // Taken before the old bytes go back, since those calls may set an error code of their own.
    error = GetLastError();
    // Back as it was, as far as the system lets it.
    rewrite(file, old.data(), old.size());
    FlushFileBuffers(file);
  }
  CloseHandle(file);
  if (!written) return fail(kindOfWriteError(error), withError("write in place", error));
  return 1;
}

}  // namespace

int removeStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code error;
  // A folder that cannot be listed sets the error, so the loop does not start and the count is 0.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : hostPath(folder), error), end;
  for (; !error && it != end; it.increment(error)) {
    const long pid = temporaryNameWriter(pathText(it->path().filename()).c_str());
    std::error_code kind;
    // The name is tested first, so files of any other name are passed over before the process
    // lookup.
    if (pid < 0 || !it->is_regular_file(kind) || !processGone(pid)) continue;
    if (DeleteFileW(it->path().c_str())) ++removed;
  }
  return removed;
}

int replaceFile(const char* name, const uint8_t* bytes, size_t size, bool durable, std::string* why,
                WriteProblem* problem) {
  WriteFailure fail{why, problem};
  if (problem) *problem = WriteProblem::None;
  fs::path target = hostPath(name);
  std::error_code error;
  // The link is followed first, so that the temporary file is made beside the real file and
  // replaces that one, not the link.
  if (fs::is_symlink(target, error)) {
    fs::path resolved = fs::weakly_canonical(target, error);
    if (!error) target = resolved;
  }
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return fail(WriteProblem::Failed, "not a regular file");
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
    return fail(WriteProblem::FileWriteProtected, "the file is write-protected");

  const std::string folder = pathText(target.parent_path());
  const std::string base = pathText(target.filename());
  removeStaleTemporaries(folder);

  fs::path temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // A taken name moves on to the next number, at most 1000 times; any other error ends the search
  // at once, as another number would not help.
  for (int n = 1; n <= 1000 && file == INVALID_HANDLE_VALUE; ++n) {
    temporary = hostPath(temporaryNameFor(folder, base, currentProcessId(), n));
    // CREATE_NEW: only a file that did not exist, so no file of anyone's is truncated.
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD e = GetLastError();
    // With no new file allowed in the folder, an existing target can still be overwritten in
    // place; a new name has nowhere to go.
    if (e == ERROR_ACCESS_DENIED) {
      if (exists) return writeInPlace(target, bytes, size, durable, fail);
      return fail(WriteProblem::FolderReadOnly, withError("cannot create a file in its folder", e));
    }
    if (e == ERROR_WRITE_PROTECT)
      return fail(WriteProblem::FolderReadOnly, withError("cannot create a file in its folder", e));
    return fail(kindOfWriteError(e), withError("cannot create a file beside it", e));
  }

  DWORD e = 0;
  const char* step = "write";
  bool written = writeAll(file, bytes, size);
  if (!written) e = GetLastError();
  if (written && durable && !FlushFileBuffers(file)) {
    written = false;
    e = GetLastError();
    step = "flush";
  }
  // The handle is closed even after a failed write, and before the file is moved: it was opened
  // with share mode 0, which would block the move. Only a first failure sets the code and the
  // step, so the message names what went wrong first.
  if (!CloseHandle(file) && written) {
    written = false;
    e = GetLastError();
    step = "close";
  }
  if (!written) {
    DeleteFileW(temporary.c_str());
    return fail(kindOfWriteError(e), withError(step, e));
  }
  // ReplaceFileW keeps the old file's attributes, owner and permissions on the new one.
  // Full names with the system's own separators.
  const fs::path to = fs::absolute(target, error).make_preferred();
  const fs::path from = fs::absolute(temporary, error).make_preferred();
  // ReplaceFileW needs a target that exists, so a new name is moved instead. Without
  // MOVEFILE_REPLACE_EXISTING that move fails if a file of that name has appeared since the check
  // above.
  const BOOL placed = exists ? ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                             : MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
  if (!placed) {
    e = GetLastError();
    DeleteFileW(temporary.c_str());
    return fail(kindOfWriteError(e), withError("replace", e));
  }
  return 1;
}
#endif
