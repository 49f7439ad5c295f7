// Shared set-up for the gfx tests: a graphics mode whose video memory holds a
// recognisable pattern, pictures built in place, and a backend hook that sees
// every retrace.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "gfx/screen.h"
#include "platform/core/backend.h"
#include "platform/platform.h"

namespace gfxtest {

inline uint8_t backgroundAt(int offset) { return static_cast<uint8_t>(offset * 7 + (offset >> 8)); }

// An Image record whose pixels come from pixel(x, y).
inline std::vector<uint8_t> makeImage(int width, int height,
                                      const std::function<uint8_t(int, int)>& pixel) {
  std::vector<uint8_t> image(4 + static_cast<size_t>(width) * height);
  image[0] = static_cast<uint8_t>(width - 1);
  image[1] = static_cast<uint8_t>((width - 1) >> 8);
  image[2] = static_cast<uint8_t>(height - 1);
  image[3] = static_cast<uint8_t>((height - 1) >> 8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image[4 + static_cast<size_t>(y) * width + x] = pixel(x, y);
  return image;
}

inline std::vector<uint8_t> videoCopy() {
  return std::vector<uint8_t>(platform::videoMemory,
                              platform::videoMemory + platform::VIDEO_MEMORY_SIZE);
}

// Retraces seen since the hook was installed; onRetrace runs at each one,
// before the program continues after its waitRetrace.
struct RetraceWatch {
  static inline int retraces = 0;
  static inline std::function<void()> onRetrace;
  static inline platform::Backend backend;

  static void present() {
    ++retraces;
    if (onRetrace) onRetrace();
  }
  static void install(std::function<void()> hook = nullptr) {
    platform::setBackend(nullptr);
    backend = platform::currentBackend();
    backend.present = present;
    retraces = 0;
    onRetrace = std::move(hook);
    platform::setBackend(&backend);
  }
  static void remove() {
    platform::setBackend(nullptr);
    onRetrace = nullptr;
  }
};

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::vgaPresent = true;
    platform::setVideoMode(0x03);
    enterGraphicsMode();
    for (int i = 0; i < platform::VIDEO_MEMORY_SIZE; ++i)
      platform::videoMemory[i] = backgroundAt(i);
  }
  void TearDown() override {
    RetraceWatch::remove();
    setDisplayStart(0);
    setSplitLine(platform::SPLIT_OFF);
  }
};

}  // namespace gfxtest
