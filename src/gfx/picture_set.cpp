#include "gfx/picture_set.h"

#include <vector>

int indexPictureSet(const uint8_t* set, size_t size, const Image** frames, int count) {
  if (count <= 0) return 1;
  if (!set) return 0;
  std::vector<const Image*> found;
  found.reserve(static_cast<size_t>(count));
  size_t at = 0;
  for (int k = 0; k < count; ++k) {
    if (size - at < 4) return 0;
    const Image* record = set + at;
    // The full size, not imageSize's 16 bits: a header that claims more pixels
    // than 65535 bytes hold must not wrap round to a small record.
    size_t bytes =
        4 + static_cast<size_t>(imageWidth(record)) * static_cast<size_t>(imageHeight(record));
    if (bytes > size - at) return 0;
    found.push_back(record);
    at += bytes;
  }
  for (int k = 0; k < count; ++k) frames[k] = found[static_cast<size_t>(k)];
  return 1;
}
