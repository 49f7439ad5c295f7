// Slide transitions: the state they leave and the frames shown while they run.
#include <vector>

#include "gfx/slide.h"
#include "gfx_fixture.h"

using namespace gfxtest;

namespace {

using Slide = void (*)(const uint8_t*, int);

struct Frame {
  int startRow;                 // display start latched for the frame, in rows
  std::vector<uint8_t> pixels;  // colour index of each of the 320 x 200 pixels
};

// Colour index i is shown as (i mod 64, i / 64, 0), so a composed frame gives the
// index of every pixel back.
void loadIndexColours() {
  uint8_t rgb[256 * 3];
  for (int i = 0; i < 256; ++i) {
    rgb[3 * i] = static_cast<uint8_t>(i & 63);
    rgb[3 * i + 1] = static_cast<uint8_t>(i >> 6);
    rgb[3 * i + 2] = 0;
  }
  platform::writeColours(0, 256, rgb);
}

std::vector<uint8_t> composedIndices() {
  std::vector<uint8_t> rgb(SCREEN_BYTES * 3), indices(SCREEN_BYTES);
  platform::composeFrame(rgb.data());
  for (int i = 0; i < SCREEN_BYTES; ++i)
    indices[i] = static_cast<uint8_t>((rgb[3 * i] >> 2) | ((rgb[3 * i + 1] >> 2) << 6));
  return indices;
}

std::vector<uint8_t> picture(int seed) {
  std::vector<uint8_t> p(SCREEN_BYTES);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) p[y * 320 + x] = static_cast<uint8_t>(seed + x * 3 + y * 7);
  return p;
}

class SlideTest : public GfxTest {
 protected:
  std::vector<uint8_t> oldPicture = picture(0), newPicture = picture(101);
  std::vector<Frame> frames;
  uint16_t latchedStart = 0;

  void SetUp() override {
    GfxTest::SetUp();
    loadIndexColours();
    showScreenBuffer(oldPicture.data());
  }

  // The CRT takes the start address at the retrace and then scans the frame
  // that the program prepares right after it; so each retrace here composes
  // the frame that followed the previous one, from the start latched there.
  void watchFrames() {
    latchedStart = platform::displayStart;
    RetraceWatch::install([this] {
      uint16_t current = platform::displayStart;
      platform::displayStart = latchedStart;
      frames.push_back({latchedStart / 320, composedIndices()});
      platform::displayStart = current;
      latchedStart = current;
    });
  }

  void expectPlainStateShowing(const std::vector<uint8_t>& p) {
    EXPECT_EQ(platform::displayStart, 0);
    EXPECT_EQ(drawTarget, 0);
    EXPECT_EQ(platform::splitLine, 400);
    EXPECT_TRUE(std::equal(p.begin(), p.end(), platform::videoMemory));
    EXPECT_EQ(composedIndices(), p);
  }
};

const struct {
  const char* name;
  Slide slide;
} slides[] = {{"slideUp", slideUp}, {"slideDown", slideDown}};

TEST_F(SlideTest, StepZeroOrBeyond200ShowsThePictureAtOnce) {
  for (auto s : slides)
    for (int step : {0, 201}) {
      SCOPED_TRACE(testing::Message() << s.name << " step " << step);
      SetUp();
      RetraceWatch::install();
      s.slide(newPicture.data(), step);
      EXPECT_EQ(RetraceWatch::retraces, 0);
      expectPlainStateShowing(newPicture);
    }
}

TEST_F(SlideTest, EverySlideEndsInThePlainStateShowingThePicture) {
  // One retrace a frame and one to settle; slideDown always makes one frame.
  struct Case {
    int step, upRetraces, downRetraces;
  };
  for (Case c :
       {Case{1, 200, 200}, Case{2, 100, 100}, Case{3, 67, 67}, Case{7, 29, 29}, Case{200, 1, 2}})
    for (auto s : slides) {
      SCOPED_TRACE(testing::Message() << s.name << " step " << c.step);
      SetUp();
      RetraceWatch::install();
      s.slide(newPicture.data(), c.step);
      EXPECT_EQ(RetraceWatch::retraces, s.slide == slideUp ? c.upRetraces : c.downRetraces);
      expectPlainStateShowing(newPicture);
    }
}

TEST_F(SlideTest, SlideUpPushesTheOldPictureUp) {
  watchFrames();
  slideUp(newPicture.data(), 2);
  int checked = 0;
  for (const Frame& f : frames) {
    // The last frame's rows are already overwritten by the closing copy.
    int d = f.startRow;
    if (d == 0 || d == 198) continue;
    ++checked;
    for (int y = 0; y < 200; ++y) {
      const uint8_t* expected =
          y < 200 - d ? &oldPicture[(y + d) * 320] : &newPicture[(y - (200 - d)) * 320];
      ASSERT_TRUE(std::equal(expected, expected + 320, &f.pixels[y * 320]))
          << "d " << d << " row " << y;
    }
  }
  EXPECT_EQ(checked, 98);  // d = 2, 4, ... 196
}

TEST_F(SlideTest, SlideDownPushesTheOldPictureDown) {
  watchFrames();
  slideDown(newPicture.data(), 2);
  int checked = 0;
  for (const Frame& f : frames) {
    // The last frame's rows are already overwritten by the closing copy.
    int s = f.startRow;
    if (s == 0 || s == 2) continue;
    ++checked;
    for (int y = 0; y < 200; ++y) {
      const uint8_t* expected =
          y < 200 - s ? &newPicture[(y + s) * 320] : &oldPicture[(y - (200 - s)) * 320];
      ASSERT_TRUE(std::equal(expected, expected + 320, &f.pixels[y * 320]))
          << "s " << s << " row " << y;
    }
  }
  EXPECT_EQ(checked, 98);  // s = 198, 196, ... 4
}

}  // namespace
