#include "platform/core/replace_file.h"

#include "platform/core/host_files.h"
#include "platform/core/write_failure.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string temporaryNameFor(const std::string& folder, const std::string& base, long pid, int n) {
  std::string name = "." + base + "." + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
  return folder.empty() ? name : folder + "/" + name;
}

long temporaryNameWriter(const char* entry) {
  size_t length = std::strlen(entry);
  if (length < 9 || entry[0] != '.' || std::strcmp(entry + length - 4, ".tmp") != 0) return -1;
  // Backwards over "-N", then ".PID".
  size_t end = length - 4, i = end;
  while (i > 0 && entry[i - 1] >= '0' && entry[i - 1] <= '9') --i;
  if (i == end || i == 0 || entry[i - 1] != '-') return -1;
  size_t pidEnd = i - 1;
  i = pidEnd;
  while (i > 0 && entry[i - 1] >= '0' && entry[i - 1] <= '9') --i;
  if (i == pidEnd || pidEnd - i > 9 || i < 3 || entry[i - 1] != '.') return -1;
  return std::strtol(entry + i, nullptr, 10);
}

#ifndef _WIN32

namespace {

std::string withError(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

WriteProblem kindOfWriteError(int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return WriteProblem::DiskFull;
  if (error == EROFS) return WriteProblem::FolderReadOnly;
  return WriteProblem::Failed;
}

// Every byte at the descriptor's position; false with errno set.
bool writeAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool readAll(int fd, std::vector<uint8_t>* bytes) {
  uint8_t chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    bytes->insert(bytes->end(), chunk, chunk + n);
  }
}

void flushFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Overwrites the target where it is, for a folder that takes no new file. The
// old bytes go back should any of the writing fail.
int writeInPlace(const std::string& target, const uint8_t* bytes, size_t size, bool durable,
                 const WriteFailure& fail) {
  int fd = ::open(target.c_str(), O_RDWR);
  if (fd < 0) return fail(kindOfWriteError(errno), withError("cannot open it for writing", errno));
  std::vector<uint8_t> old;
  if (!readAll(fd, &old)) {
    int error = errno;
    ::close(fd);
    return fail(WriteProblem::Failed, withError("cannot read the old file", error));
  }
  int error = 0;
  bool written = ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes, size) &&
                 ::ftruncate(fd, static_cast<off_t>(size)) == 0 && (!durable || ::fsync(fd) == 0);
  if (!written) {
    error = errno;
    // Back as it was, as far as the system lets it.
    if (::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, old.data(), old.size()))
      (void)::ftruncate(fd, static_cast<off_t>(old.size()));
    ::fsync(fd);
  }
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) return fail(kindOfWriteError(error), withError("write in place", error));
  return 1;
}

// A character device (/dev/null, a terminal) takes the bytes straight: it is
// no file to lose, and no file beside it could be renamed over it. Opened
// without O_CREAT and non-blocking, and looked at again once open, so that a
// FIFO put in its place meanwhile is refused rather than waited on.
int writeToDevice(const std::string& target, const uint8_t* bytes, size_t size,
                  const WriteFailure& fail) {
  int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(kindOfWriteError(errno), withError("cannot open it for writing", errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    ::close(fd);
    return fail(WriteProblem::Failed, "not a regular file");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  bool written = writeAll(fd, bytes, size);
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) return fail(kindOfWriteError(error), withError("write", error));
  return 1;
}

}  // namespace

int removeStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (dirent* entry = ::readdir(dir)) {
    long pid = temporaryNameWriter(entry->d_name);
    if (pid < 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || !processGone(pid)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

int replaceFile(const char* name, const uint8_t* bytes, size_t size, bool durable, std::string* why,
                WriteProblem* problem) {
  WriteFailure fail{why, problem};
  if (problem) *problem = WriteProblem::None;
  ignoreFileSizeSignal();
  std::string target = name;
  std::error_code error;
  if (fs::is_symlink(target, error)) {
    fs::path resolved = fs::weakly_canonical(target, error);
    if (!error) target = resolved.string();
  }

  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode) && !S_ISCHR(old.st_mode))
    return fail(WriteProblem::Failed, "not a regular file");
  // A file with no write bit is one its owner protected: refused for root
  // too, whom access() would let through.
  if (exists && (old.st_mode & 0222) == 0)
    return fail(WriteProblem::FileWriteProtected, "the file is write-protected");
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EROFS)
      return fail(WriteProblem::FolderReadOnly, withError("cannot write it", errno));
    return fail(WriteProblem::FileWriteProtected, "the file is write-protected");
  }
  // A device is written as it is, durable or not: it keeps nothing to flush.
  if (exists && S_ISCHR(old.st_mode)) return writeToDevice(target, bytes, size, fail);

  fs::path path(target);
  std::string folder = path.parent_path().string();
  std::string base = path.filename().string();
  removeStaleTemporaries(folder);

  std::string temporary;
  int fd = -1;
  for (int n = 1; n <= 1000 && fd < 0; ++n) {
    temporary = temporaryNameFor(folder, base, static_cast<long>(::getpid()), n);
    // O_EXCL: only a file that did not exist, so no file of anyone's is truncated.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  // Until it is renamed or removed, a signal that ends the process takes it too.
  if (fd >= 0) noteTemporaryInProgress(temporary.c_str());
  if (fd < 0) {
    int e = errno;
    if (e == EACCES || e == EPERM) {
      if (exists) return writeInPlace(target, bytes, size, durable, fail);
      return fail(WriteProblem::FolderReadOnly, withError("cannot create a file in its folder", e));
    }
    if (e == EROFS)
      return fail(WriteProblem::FolderReadOnly, withError("cannot create a file in its folder", e));
    return fail(kindOfWriteError(e), withError("cannot create a file beside it", e));
  }

  int e = 0;
  const char* step = "write";
  bool written = writeAll(fd, bytes, size);
  if (!written) e = errno;
  if (written && durable && ::fsync(fd) != 0) {
    written = false;
    e = errno;
    step = "flush";
  }
  if (written && exists) {
    // The new file takes the place of the old one in every respect it can.
    // Owner first: a change of owner clears the set-id bits that the mode then gives back.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      (void)::fchown(fd, old.st_uid, old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
  }
  if (::close(fd) != 0 && written) {
    written = false;
    e = errno;
    step = "close";
  }
  if (!written) {
    ::unlink(temporary.c_str());
    noteTemporaryInProgress(nullptr);
    return fail(kindOfWriteError(e), withError(step, e));
  }
  const bool renamed = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!renamed) e = errno;
  if (!renamed) ::unlink(temporary.c_str());
  noteTemporaryInProgress(nullptr);
  if (!renamed) return fail(kindOfWriteError(e), withError("rename", e));
  if (durable) flushFolder(folder.empty() ? "." : folder);
  return 1;
}
#endif
