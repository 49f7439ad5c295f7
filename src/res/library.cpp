#include "res/library.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/core/host_path.h"
#include "res/lzss.h"

ResourceLibrary resourceLibrary;

namespace {

uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

LibraryEntry parseEntry(const uint8_t* p) {
  LibraryEntry e;
  std::memcpy(e.name, p, LIBRARY_NAME_BYTES);
  e.packed = p[13];
  e.offset = readU32(p + 14);
  e.storedSize = readU16(p + 18);
  e.unpackedSize = readU16(p + 20);
  return e;
}

long fileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(f);
  return size < 0 ? 0 : size;
}

bool readAt(uint32_t offset, uint8_t* destination, size_t size) {
  std::FILE* f = resourceLibrary.file;
  if (f == nullptr) return false;
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(destination, 1, size, f) == size;
}

// malloc(0) may give nullptr; an empty entry is still a successful load.
uint8_t* allocate(size_t size) { return static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size)); }

}  // namespace

int openLibrary(const char* path) {
  if (resourceLibrary.file != nullptr) closeLibrary();
  // Read-only: nothing is ever written to the archive, and an installed,
  // write-protected lib.lib must open.
  std::FILE* f = path ? openFile(path, "rb") : nullptr;
  if (f == nullptr) return -1;
  // Every read is one whole entry or the directory: a stdio buffer would only
  // copy twice, and could hand out bytes the file no longer holds.
  std::setvbuf(f, nullptr, _IONBF, 0);

  ResourceLibrary& lib = resourceLibrary;
  lib.file = f;
  std::memset(lib.header, 0, sizeof lib.header);
  lib.current = LibraryEntry{};
  lib.directory.clear();
  lib.usable.clear();

  const long size = fileLength(f);
  if (std::fseek(f, 0, SEEK_SET) != 0) return 1;
  const size_t headerRead = std::fread(lib.header, 1, LIBRARY_HEADER_BYTES, f);

  // The count is trusted only as far as the file holds whole entries.
  long count = static_cast<int16_t>(readU16(lib.header + LIBRARY_COUNT_OFFSET));
  const long fits =
      size >= LIBRARY_HEADER_BYTES ? (size - LIBRARY_HEADER_BYTES) / LIBRARY_ENTRY_BYTES : 0;
  count = std::clamp(count, 0L, fits);
  if (headerRead < LIBRARY_HEADER_BYTES || count == 0) return 1;

  std::vector<uint8_t> raw(static_cast<size_t>(count) * LIBRARY_ENTRY_BYTES);
  const size_t got = std::fread(raw.data(), 1, raw.size(), f);
  const size_t entries = got / LIBRARY_ENTRY_BYTES;
  lib.directory.reserve(entries);
  lib.usable.reserve(entries);
  for (size_t i = 0; i < entries; ++i) {
    const LibraryEntry e = parseEntry(raw.data() + i * LIBRARY_ENTRY_BYTES);
    const bool terminated = std::memchr(e.name, 0, LIBRARY_NAME_BYTES) != nullptr;
    const bool inside =
        static_cast<uint64_t>(e.offset) + e.storedSize <= static_cast<uint64_t>(size);
    lib.directory.push_back(e);
    lib.usable.push_back(terminated && inside);
  }
  return 1;
}

int closeLibrary() {
  ResourceLibrary& lib = resourceLibrary;
  if (lib.file == nullptr) return 0;
  std::fclose(lib.file);
  lib.file = nullptr;
  lib.directory.clear();
  lib.usable.clear();
  return 1;
}

int findEntry(const char* name, LibraryEntry* out) {
  ResourceLibrary& lib = resourceLibrary;
  if (name == nullptr || lib.file == nullptr) return -1;
  char query[LIBRARY_NAME_BYTES];
  size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length >= LIBRARY_NAME_BYTES - 1) return -1;  // longer than any stored name
    query[length] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[length])));
  }
  query[length] = '\0';

  // Stored names are compared as they are, so one stored in lower case is
  // never found; the first entry of a name wins.
  for (size_t i = 0; i < lib.directory.size(); ++i) {
    const LibraryEntry& e = lib.directory[i];
    if (std::memchr(e.name, 0, LIBRARY_NAME_BYTES) == nullptr) continue;
    if (std::strcmp(e.name, query) != 0) continue;
    if (!lib.usable[i]) return -1;  // its data lies outside the file
    lib.current = e;
    if (out) *out = e;
    return static_cast<int>(i);
  }
  return -1;
}

uint8_t* loadEntry(const char* name, int unpack, int* status, size_t* sizeOut) {
  int ignored;
  if (status == nullptr) status = &ignored;
  *status = LOAD_OK;
  if (sizeOut) *sizeOut = 0;

  LibraryEntry e;
  if (findEntry(name, &e) < 0) {
    *status = LOAD_NO_ENTRY;
    return nullptr;
  }
  // Only a flag of exactly 1 means packed; any other value is data as it is.
  const bool unpacking = unpack != 0 && e.packed == 1;

  uint8_t* stored = allocate(e.storedSize);
  if (stored == nullptr) {
    *status = LOAD_NO_MEMORY;
    return nullptr;
  }
  if (!readAt(e.offset, stored, e.storedSize)) {
    std::free(stored);
    *status = LOAD_NO_MEMORY;
    return nullptr;
  }
  if (!unpacking) {
    if (sizeOut) *sizeOut = e.storedSize;
    return stored;
  }

  uint8_t* unpacked = allocate(e.unpackedSize);
  if (unpacked == nullptr) {
    std::free(stored);
    *status = LOAD_NO_MEMORY;
    return nullptr;
  }
  const size_t produced = unpackLzssBounded(stored, e.storedSize, unpacked, e.unpackedSize);
  // A stream that ends early leaves zeros, not whatever the heap held.
  std::memset(unpacked + produced, 0, e.unpackedSize - produced);
  std::free(stored);
  if (sizeOut) *sizeOut = e.unpackedSize;
  return unpacked;
}

int loadEntryInto(const char* name, int unpack, uint8_t* destination, size_t capacity) {
  LibraryEntry e;
  if (findEntry(name, &e) < 0) return LOAD_NO_ENTRY;
  const bool unpacking = unpack != 0 && e.packed == 1;

  if (!unpacking) {
    if (e.storedSize > capacity) return LOAD_NO_MEMORY;
    return readAt(e.offset, destination, e.storedSize) ? LOAD_OK : LOAD_NO_MEMORY;
  }

  if (e.unpackedSize > capacity) return LOAD_NO_MEMORY;
  uint8_t* stored = allocate(e.storedSize);
  if (stored == nullptr) return LOAD_NO_MEMORY;
  if (!readAt(e.offset, stored, e.storedSize)) {
    std::free(stored);
    return LOAD_NO_MEMORY;
  }
  const size_t produced = unpackLzssBounded(stored, e.storedSize, destination, e.unpackedSize);
  std::memset(destination + produced, 0, e.unpackedSize - produced);
  std::free(stored);
  return LOAD_OK;
}

uint8_t* loadImageEntry(const char* name, int* status) {
  int ignored;
  if (status == nullptr) status = &ignored;
  size_t size = 0;
  uint8_t* data = loadEntry(name, 1, status, &size);
  if (data == nullptr) return nullptr;
  bool fits = size >= 4;
  if (fits) {
    const size_t width = static_cast<size_t>(readU16(data)) + 1;
    const size_t height = static_cast<size_t>(readU16(data + 2)) + 1;
    fits = 4 + width * height <= size;
  }
  if (!fits) {
    std::free(data);
    *status = LOAD_NO_MEMORY;
    return nullptr;
  }
  return data;
}
