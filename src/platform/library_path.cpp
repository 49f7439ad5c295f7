#include "platform/library_path.h"

#include <system_error>

#include "platform/core/host_path.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* LIBRARY_NAME = "lib.lib";

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

#ifdef _WIN32
std::string executableFolder() {
  std::wstring name(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
  if (n == 0 || n >= name.size()) return {};
  name.resize(n);
  return pathText(fs::path(name).parent_path());
}
#else
std::string executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}
#endif

std::vector<fs::path> dataFolders() {
  std::vector<fs::path> folders;
  const fs::path exe = hostPath(executableFolder());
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
      found = pathText(candidate);
      break;
    }
  }
  return found.c_str();
}

}  // namespace platform
