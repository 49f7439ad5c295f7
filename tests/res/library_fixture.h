// Hand-assembled archive files for the reader's tests: every field is set
// directly, so that damaged layouts can be written as easily as sound ones.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct RawEntry {
  std::string name;  // copied into the 13 name bytes as is (no terminator when 13 long)
  uint8_t packed = 0;
  std::vector<uint8_t> data;
  uint16_t unpackedSize = 0;
  // When set, written instead of the real values.
  long offsetOverride = -1;
  long storedOverride = -1;
};

struct RawLibrary {
  std::vector<RawEntry> entries;
  long countOverride = -1;
  long truncateTo = -1;  // cut the file to this many bytes
};

inline void putLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline std::vector<uint8_t> assemble(const RawLibrary& lib) {
  const size_t count = lib.entries.size();
  std::vector<uint8_t> b(33 + 22 * count, 0);
  putLe(
      b, 23,
      static_cast<uint32_t>(lib.countOverride >= 0 ? lib.countOverride : static_cast<long>(count)),
      2);
  for (size_t i = 0; i < count; ++i) {
    const RawEntry& e = lib.entries[i];
    const size_t at = 33 + 22 * i;
    for (size_t k = 0; k < e.name.size() && k < 13; ++k)
      b[at + k] = static_cast<uint8_t>(e.name[k]);
    b[at + 13] = e.packed;
    const uint32_t offset = static_cast<uint32_t>(
        e.offsetOverride >= 0 ? e.offsetOverride : static_cast<long>(b.size()));
    putLe(b, at + 14, offset, 4);
    putLe(b, at + 18,
          static_cast<uint32_t>(e.storedOverride >= 0 ? e.storedOverride
                                                      : static_cast<long>(e.data.size())),
          2);
    putLe(b, at + 20, e.unpackedSize, 2);
    b.insert(b.end(), e.data.begin(), e.data.end());
  }
  if (lib.truncateTo >= 0) b.resize(static_cast<size_t>(lib.truncateTo));
  return b;
}

// A file in the temporary folder, removed again at the end of the test.
struct TempFile {
  std::filesystem::path path;

  explicit TempFile(const std::string& tag) {
    path = std::filesystem::temp_directory_path() /
           ("colony-res-" + tag + "-" + std::to_string(::getpid()) + ".lib");
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove(path, ec);
  }
  void write(const std::vector<uint8_t>& bytes) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
};
