#include "platform/core/host_files.h"

#include <sys/stat.h>
#include <unistd.h>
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

std::string makePrivateFolder(const char* prefix) {
  std::string pattern =
      (temporaryDirectory() / (std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX"))
          .string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return {};
  return name.data();
}

bool processGone(long pid) {
  if (pid <= 0) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

int removeStalePrivateFolders(const char* prefix, const std::string& keep) {
  int removed = 0;
  std::error_code error;
  fs::directory_iterator it(temporaryDirectory(), error), end;
  for (; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    long pid = folderOwnerPid(name, prefix);
    if (pid < 0 || it->path().string() == keep) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    if (!processGone(pid)) continue;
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
  std::signal(SIGXFSZ, SIG_IGN);
}
