#include "platform/core/host_files.h"

#include "platform/core/host_path.h"
#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path temporaryDirectory() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  return error ? fs::path("/tmp") : base;
}

// The process number in "<prefix><pid>-XXXXXX", or -1 for any other name.
long folderOwnerPid(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return -1;
  size_t at = prefix.size(), digits = 0;
  while (at + digits < name.size() && std::isdigit(static_cast<unsigned char>(name[at + digits])))
    ++digits;
  if (digits == 0 || digits > 9 || at + digits + 7 != name.size() || name[at + digits] != '-')
    return -1;
  return std::strtol(name.c_str() + at, nullptr, 10);
}

}  // namespace

#ifdef _WIN32
// %TEMP% is the user's own folder under the profile, so a folder made there is
// private without a mode of its own.
std::string makePrivateFolder(const char* prefix) {
  const fs::path base = temporaryDirectory();
  const std::string stem = std::string(prefix) + std::to_string(currentProcessId()) + "-";
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned long long seed =
      GetTickCount64() ^ (static_cast<unsigned long long>(currentProcessId()) << 20);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem;
    for (int i = 0; i < 6; ++i) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      name += letters[(seed >> 33) % (sizeof letters - 1)];
    }
    const fs::path folder = base / hostPath(name);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return pathText(folder);
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  errno = EACCES;
  return {};
}

long currentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool processGone(long pid) {
  if (pid <= 0) return false;
  if (pid == currentProcessId()) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

void handleEndingSignals(void (*handler)(int)) {
  for (int s : {SIGINT, SIGTERM}) {
    void (*current)(int) = std::signal(s, handler);
    if (current != SIG_DFL && current != SIG_ERR) std::signal(s, current);
  }
}

void removeNow(const char* path) {
  wchar_t name[4200];
  if (MultiByteToWideChar(CP_UTF8, 0, path, -1, name, 4200) <= 0) return;
  if (!DeleteFileW(name)) RemoveDirectoryW(name);
}

namespace {
// Everything in the user's %TEMP% is the user's.
bool ownFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}
}  // namespace
#else
std::string makePrivateFolder(const char* prefix) {
  std::string pattern =
      (temporaryDirectory() / (std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX"))
          .string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return {};
  return name.data();
}

long currentProcessId() { return static_cast<long>(::getpid()); }

bool processGone(long pid) {
  if (pid <= 0) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void handleEndingSignals(void (*handler)(int)) {
  for (int s : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (sigaction(s, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
}

void removeNow(const char* path) {
  if (::unlink(path) != 0) ::rmdir(path);
}

namespace {
bool ownFolder(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}
}  // namespace
#endif

int removeStalePrivateFolders(const char* prefix, const std::string& keep) {
  int removed = 0;
  std::error_code error;
  fs::directory_iterator it(temporaryDirectory(), error), end;
  for (; !error && it != end; it.increment(error)) {
    std::string name = pathText(it->path().filename());
    long pid = folderOwnerPid(name, prefix);
    if (pid < 0 || pathText(it->path()) == keep) continue;
    if (!ownFolder(it->path()) || !processGone(pid)) continue;
    std::error_code removeError;
    // remove_all takes links inside as links: nothing outside the folder goes.
    if (fs::remove_all(it->path(), removeError) != static_cast<std::uintmax_t>(-1) && !removeError)
      ++removed;
  }
  return removed;
}

void ignoreFileSizeSignal() {
  static bool done = false;
  if (done) return;
  done = true;
#ifdef SIGXFSZ  // Windows has no file size limit of a process's own
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

#ifdef _WIN32
// Windows names no FIFOs among a folder's files: what is no regular file is
// told apart before it is opened.
std::FILE* openRegularFile(const char* path, bool* notRegular) {
  std::error_code error;
  const auto status = std::filesystem::status(hostPath(path), error);
  *notRegular =
      !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
  if (*notRegular) {
    errno = EINVAL;
    return nullptr;
  }
  return openFile(path, "rb");
}
#else
std::FILE* openRegularFile(const char* path, bool* notRegular) {
  *notRegular = false;
  // O_NONBLOCK: opening a FIFO does not wait for its writer.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *notRegular = true;
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) ::close(fd);
  return file;
}
#endif

#ifdef _WIN32
// Windows runs of the program share no folder lock: each cut still reads the
// slot file afresh just before it writes.
int lockFolder(const char*) { return -1; }
void unlockFolder(int) {}
#else
int lockFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

void unlockFolder(int lock) {
  if (lock >= 0) ::close(lock);  // closing lets the lock go
}
#endif

bool platform::folderOutlastsProcess() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}
