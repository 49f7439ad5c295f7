#include "platform/library_path.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {
namespace {

constexpr const char* LIBRARY_NAME = "lib.lib";

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string executableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

const char* findLibraryPath() {
  static std::string found;
  found = LIBRARY_NAME;
  if (isFile(LIBRARY_NAME)) return found.c_str();
  const std::filesystem::path candidates[] = {
      std::filesystem::path(executableFolder()) / LIBRARY_NAME,
#ifdef COLONY_DATADIR
      std::filesystem::path(COLONY_DATADIR) / LIBRARY_NAME,
#endif
  };
  for (const auto& c : candidates) {
    if (!c.parent_path().empty() && isFile(c)) {
      found = c.string();
      break;
    }
  }
  return found.c_str();
}

}  // namespace platform
