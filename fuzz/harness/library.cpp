// The archive reader on any file: the directory, the lookup by name, and every
// way of loading an entry (allocated, into a buffer, as a picture), packed or
// stored, with destinations too small for the entry.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/screen.h"
#include "harness.h"
#include "res/library.h"
#include "support.h"

namespace {

using Held = std::unique_ptr<uint8_t, decltype(&std::free)>;

std::string upper(const char* name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Draws a picture where it fits on the screen, and checks that its pixels
// arrived; a picture larger than the screen is not drawn.
void drawWhereItFits(const Image* image) {
  const int width = imageWidth(image), height = imageHeight(image);
  if (width > 320 || height > 200) return;
  drawTarget = 0;
  const int x = 320 - width, y = 200 - height;
  drawImage(x, y, image);
  for (int row = 0; row < height; ++row)
    FUZZ_CHECK(std::memcmp(screenPixel(x, y + row), image + 4 + row * width,
                           static_cast<size_t>(width)) == 0);
}

void loadEveryWay(const LibraryEntry& e, const uint8_t* file, size_t fileSize) {
  const char* name = e.name;
  const bool packed = e.packed == 1;
  const size_t unpackedLength = packed ? e.unpackedSize : e.storedSize;

  int status = 0;
  size_t size = 0;
  Held raw(loadEntry(name, 0, &status, &size), &std::free);
  FUZZ_CHECK(status == LOAD_OK && raw != nullptr);
  FUZZ_CHECK(size == e.storedSize);
  FUZZ_CHECK(static_cast<uint64_t>(e.offset) + e.storedSize <= fileSize);
  FUZZ_CHECK(std::memcmp(raw.get(), file + e.offset, size) == 0);

  // Both unpacking loads start from the same window, so that a stream that
  // reads the window's unset end decodes alike in both.
  primeLzssWindow();
  Held unpacked(loadEntry(name, 1, &status, &size), &std::free);
  FUZZ_CHECK(status == LOAD_OK && unpacked != nullptr);
  FUZZ_CHECK(size == unpackedLength);
  if (!packed) FUZZ_CHECK(std::memcmp(unpacked.get(), raw.get(), size) == 0);

  // Into a buffer of exactly the entry's length, and of one byte less, which
  // must be refused without a byte written.
  std::vector<uint8_t> buffer(unpackedLength + GUARD_BYTES, GUARD_VALUE);
  primeLzssWindow();
  FUZZ_CHECK(loadEntryInto(name, 1, buffer.data(), unpackedLength) == LOAD_OK);
  FUZZ_CHECK(std::memcmp(buffer.data(), unpacked.get(), unpackedLength) == 0);
  FUZZ_CHECK(guardIntact(buffer.data() + unpackedLength));
  if (unpackedLength > 0) {
    std::fill(buffer.begin(), buffer.end(), GUARD_VALUE);
    FUZZ_CHECK(loadEntryInto(name, 1, buffer.data(), unpackedLength - 1) == LOAD_NO_MEMORY);
    FUZZ_CHECK(
        std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == GUARD_VALUE; }));
  }

  Held image(loadImageEntry(name, &status), &std::free);
  if (image == nullptr) {
    FUZZ_CHECK(status == LOAD_NO_MEMORY);
    return;
  }
  FUZZ_CHECK(status == LOAD_OK);
  FUZZ_CHECK(unpackedLength >= 4);
  FUZZ_CHECK(4 + static_cast<size_t>(imageWidth(image.get())) * imageHeight(image.get()) <=
             unpackedLength);
  drawWhereItFits(image.get());
}

}  // namespace

int fuzzLibrary(const uint8_t* data, size_t size) {
  FUZZ_CHECK(openArchiveBytes(data, size) == 1);
  const std::vector<LibraryEntry> directory = resourceLibrary.directory;
  FUZZ_CHECK(
      directory.size() <=
      (size >= LIBRARY_HEADER_BYTES ? (size - LIBRARY_HEADER_BYTES) / LIBRARY_ENTRY_BYTES : 0));

  const size_t looked = std::min<size_t>(directory.size(), 32);
  for (size_t i = 0; i < looked; ++i) {
    if (std::memchr(directory[i].name, 0, LIBRARY_NAME_BYTES) == nullptr) continue;
    const std::string query = upper(directory[i].name);
    // The first entry stored under the upper-case name answers, or none.
    long first = -1;
    for (size_t j = 0; j < directory.size() && first < 0; ++j)
      if (std::memchr(directory[j].name, 0, LIBRARY_NAME_BYTES) != nullptr &&
          query == directory[j].name)
        first = static_cast<long>(j);

    LibraryEntry found{};
    const int index = findEntry(directory[i].name, &found);
    if (index < 0) {
      int status = 0;
      FUZZ_CHECK(loadEntry(directory[i].name, 1, &status) == nullptr);
      FUZZ_CHECK(status == LOAD_NO_ENTRY);
      continue;
    }
    FUZZ_CHECK(index == first);
    FUZZ_CHECK(query == found.name);
    loadEveryWay(found, data, size);
  }
  closeLibrary();
  return 0;
}
