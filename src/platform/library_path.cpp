#include "platform/library_path.h"

#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* LIBRARY_NAME = "lib.lib";

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::string executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<fs::path> dataFolders() {
  std::vector<fs::path> folders;
  const fs::path exe = executableFolder();
  if (!exe.empty()) {
    folders.push_back(exe);
    folders.push_back((exe / ".." / "share" / "colony").lexically_normal());
  }
#ifdef COLONY_DATADIR
  folders.emplace_back(COLONY_DATADIR);
#endif
  return folders;
}

const char* findLibraryPath() {
  static std::string found;
  found = LIBRARY_NAME;
  if (isFile(LIBRARY_NAME)) return found.c_str();
  for (const fs::path& folder : dataFolders()) {
    const fs::path candidate = folder / LIBRARY_NAME;
    if (isFile(candidate)) {
      found = candidate.string();
      break;
    }
  }
  return found.c_str();
}

}  // namespace platform
