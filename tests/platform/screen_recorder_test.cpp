// The screen recording: frames only when the picture changed, delays that add
// up to the time recorded, a stop of its own after 60 seconds, and the next
// free name.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gif/screen_recorder.h"
#include "platform_fixture.h"

namespace {

class ScreenRecorderTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("recorder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    platform::stopScreenRecording();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    PlatformTest::TearDown();
  }
  // Time passes to t (microseconds) with a frame boundary there.
  static void frameAt(uint64_t t) {
    platform::virtualClock::advanceTo(t);
    platform::recordScreenFrame();
  }
  std::filesystem::path folder, previous;
};

// The frame count and the sum of the delays, read from the file's blocks.
void readGif(const char* path, int* frames, int* centis) {
  std::FILE* f = std::fopen(path, "rb");
  ASSERT_NE(f, nullptr);
  std::string d;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) d.append(buffer, n);
  std::fclose(f);
  *frames = *centis = 0;
  // Graphic control extensions: 21 F9 04 flags delay(2) index 00.
  for (size_t i = 0; i + 8 < d.size(); ++i)
    if (static_cast<uint8_t>(d[i]) == 0x21 && static_cast<uint8_t>(d[i + 1]) == 0xF9 &&
        d[i + 2] == 4) {
      ++*frames;
      *centis += static_cast<uint8_t>(d[i + 4]) | static_cast<uint8_t>(d[i + 5]) << 8;
    }
}

TEST_F(ScreenRecorderTest, FramesOnlyForChangesAndDelaysAddUp) {
  platform::toggleScreenRecording();
  ASSERT_TRUE(platform::screenRecording());
  EXPECT_EQ(platform::recordingPath(), "colony-000.gif");
  for (int k = 1; k <= 100; ++k) {
    // A change every tenth frame boundary of 25 ms; the rest show the same.
    if (k % 10 == 0) platform::videoMemory[k] = static_cast<uint8_t>(k);
    frameAt(25000ull * k);
  }
  platform::virtualClock::advanceTo(2600000);
  platform::toggleScreenRecording();
  EXPECT_FALSE(platform::screenRecording());
  int frames = 0, centis = 0;
  readGif("colony-000.gif", &frames, &centis);
  EXPECT_EQ(frames, 11);  // the start and ten changes
  EXPECT_EQ(centis, 260);
  platform::toggleScreenRecording();
  EXPECT_EQ(platform::recordingPath(), "colony-001.gif");
}

TEST_F(ScreenRecorderTest, StopsAfterSixtySeconds) {
  platform::toggleScreenRecording();
  for (uint64_t t = 1; t <= 70; ++t) {
    platform::videoMemory[t] = 7;
    frameAt(t * 1000000);
  }
  EXPECT_FALSE(platform::screenRecording());
  int frames = 0, centis = 0;
  readGif("colony-000.gif", &frames, &centis);
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(centis, 6000);
}

}  // namespace
