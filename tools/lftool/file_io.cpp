#include "file_io.h"

#include "platform/core/host_files.h"
#include "platform/core/host_path.h"
#include "platform/core/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {
constexpr long long MAX_INPUT_BYTES = 64ll << 20;
}

bool readWholeFile(const std::string& path, std::string* contents, std::string* reason) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(hostPath(path), error);
  if (error) {
    *reason = "cannot read: " + error.message();
    return false;
  }
  if (fs::is_directory(status)) {
    *reason = "cannot read: it is a directory";
    return false;
  }
  const std::uintmax_t bytes =
      fs::is_regular_file(status) ? fs::file_size(hostPath(path), error) : 0;
  if (!error && bytes > static_cast<std::uintmax_t>(MAX_INPUT_BYTES)) {
    *reason = "file is " + std::to_string(bytes) + " bytes, too large for a pattern";
    return false;
  }
  bool notRegular = false;
  std::FILE* f = openRegularFile(path.c_str(), &notRegular);
  if (f == nullptr) {
    // A FIFO or a device would be waited on for good.
    *reason = notRegular ? "cannot read: not a regular file"
                         : std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  std::string data;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    data.append(buffer, n);
    if (static_cast<long long>(data.size()) > MAX_INPUT_BYTES) break;
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    *reason = "cannot read: read error";
    return false;
  }
  if (static_cast<long long>(data.size()) > MAX_INPUT_BYTES) {
    *reason = "file is too large for a pattern";
    return false;
  }
  *contents = std::move(data);
  return true;
}

bool writeFileAtomically(const std::string& path, const std::string& contents,
                         std::string* reason) {
  return replaceFile(path.c_str(), reinterpret_cast<const uint8_t*>(contents.data()),
                     contents.size(), true, reason) == 1;
}
