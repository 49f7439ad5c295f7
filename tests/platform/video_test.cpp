// The presenter: which video memory each visible row comes from (display start,
// split line, the 64 KiB wrap), the 6-to-8-bit colour expansion, and the PNG.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform_fixture.h"

namespace {

using platform::videoMemory;

std::vector<uint8_t> frame() {
  std::vector<uint8_t> rgb(320 * 200 * 3);
  platform::composeFrame(rgb.data());
  return rgb;
}

// Every byte of video memory holds a colour that names its 256-byte page, and
// colour i is (i & 63, 0, 0): a row's red channel tells where it came from.
void markPages() {
  for (int i = 0; i < platform::VIDEO_MEMORY_SIZE; ++i)
    videoMemory[i] = static_cast<uint8_t>(i >> 8);
  uint8_t table[256 * 3] = {};
  for (int i = 0; i < 256; ++i) table[3 * i] = static_cast<uint8_t>(i & 63);
  platform::writeColours(0, 256, table);
}

uint8_t expanded(int v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

class VideoTest : public PlatformTest {};

TEST_F(VideoTest, RowsAboveTheSplitComeFromTheDisplayStartTheRestFromZero) {
  markPages();
  platform::displayStart = 320 * 100;  // page 125 at row 0
  platform::latchDisplayStart();
  platform::splitLine = 2 * 150;  // two scan lines per pixel row
  const std::vector<uint8_t> rgb = frame();
  auto sourceOf = [&](int x, int y) {
    // The memory offset the pixel came from, recovered by looking for it.
    uint32_t expect = y < 150 ? 320u * 100 + 320u * y + x : 320u * (y - 150) + x;
    return expect;
  };
  const int probes[][2] = {{0, 0}, {319, 0}, {5, 149}, {0, 150}, {319, 150}, {7, 199}, {160, 100}};
  for (const auto& p : probes) {
    uint32_t offset = sourceOf(p[0], p[1]);
    uint8_t colour = static_cast<uint8_t>(offset >> 8);
    EXPECT_EQ(rgb[(p[1] * 320 + p[0]) * 3], expanded(colour & 63)) << p[0] << "," << p[1];
  }
}

TEST_F(VideoTest, TheDisplayStartWrapsAtSixtyFourKilobytes) {
  markPages();
  platform::displayStart = 65536 - 320;  // row 0 is the last 320 bytes, row 1 starts at 0
  platform::latchDisplayStart();
  platform::splitLine = platform::SPLIT_OFF;
  const std::vector<uint8_t> rgb = frame();
  EXPECT_EQ(rgb[0], expanded(254 & 63));
  EXPECT_EQ(rgb[319 * 3], expanded(255 & 63));
  EXPECT_EQ(rgb[320 * 3], expanded(0));
  EXPECT_EQ(rgb[(199 * 320) * 3], expanded(((198 * 320) >> 8) & 63));
}

TEST_F(VideoTest, SplitLineExtremes) {
  markPages();
  platform::displayStart = 32000;
  platform::latchDisplayStart();
  struct Case {
    uint16_t split;
    int firstRowFromZero;  // 200: no row comes from offset 0
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {399, 199}, {platform::SPLIT_OFF, 200}, {1023, 200}};
  for (const Case& c : cases) {
    platform::splitLine = c.split;
    const std::vector<uint8_t> rgb = frame();
    for (int y = 0; y < 200; ++y) {
      uint32_t offset =
          y < c.firstRowFromZero ? 32000u + 320u * y : 320u * (y - c.firstRowFromZero);
      ASSERT_EQ(rgb[y * 320 * 3], expanded((offset >> 8) & 63))
          << "split " << c.split << " row " << y;
    }
  }
}

TEST_F(VideoTest, AMovedDisplayStartShowsFromTheNextRetraceOn) {
  markPages();
  platform::displayStart = 320 * 10;
  const std::vector<uint8_t> before = frame();
  EXPECT_EQ(before[0], expanded(0)) << "the frame being scanned keeps its start";
  platform::waitRetrace();
  EXPECT_EQ(frame()[0], expanded((320 * 10) >> 8));
  EXPECT_EQ(platform::latchedDisplayStart(), 320 * 10);
}

TEST_F(VideoTest, SixBitColoursFillTheWholeEightBitRange) {
  const uint8_t values[] = {0, 1, 31, 32, 62, 63, 0xFF};  // 0xFF keeps its low six bits
  for (uint8_t v : values) {
    uint8_t rgb[3] = {v, static_cast<uint8_t>(63 - (v & 63)), 0};
    platform::writeColours(7, 1, rgb);
    videoMemory[0] = 7;
    platform::displayStart = 0;
    std::vector<uint8_t> f = frame();
    EXPECT_EQ(f[0], expanded(v & 63));
    EXPECT_EQ(f[1], expanded(63 - (v & 63)));
  }
  EXPECT_EQ(expanded(63), 255);
  EXPECT_EQ(expanded(0), 0);
}

TEST_F(VideoTest, ThePngHoldsExactlyTheComposedFrame) {
  markPages();
  platform::displayStart = 1234;
  platform::latchDisplayStart();
  platform::splitLine = 77;
  const std::vector<uint8_t> expect = frame();
  const char* path = "platform_video_test.png";
  ASSERT_TRUE(platform::writeFramePng(path));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path));
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> read(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
  EXPECT_EQ(read, expect);
  std::remove(path);
  EXPECT_FALSE(platform::writeFramePng("/nonexistent-folder/x.png"));
}

}  // namespace
