// The message screens: DISK PROBLEM gives the screen back exactly, the locked
// notice gives editEnabled back as it found it, and both wait for a click.
#include <gtest/gtest.h>

#include "../input/cursor_fixture.h"
#include "res/library.h"
#include "engine/blocks.h"
#include "ui/messages.h"

namespace {

class MessagesTest : public CursorFixture {
 protected:
  void SetUp() override {
    CursorFixture::SetUp();
    for (int i = 0; i < 64000; ++i) platform::videoMemory[i] = static_cast<uint8_t>(i * 7 / 3);
    showCursor();  // visible, as in the editor
  }
  // A click where the pointer stands, so that the cursor does not move.
  static void clickInPlace() {
    harness::button(0, true);
    harness::button(0, false);
  }
  void TearDown() override {
    CursorFixture::TearDown();
    closeLibrary();
  }
};

bool sawBox = false;

TEST_F(MessagesTest, AfterDiskProblemTheScreenIsAsBefore) {
  std::vector<uint8_t> before(platform::videoMemory, platform::videoMemory + 64000);
  sawBox = false;
  harness::probe = [] {
    if (harness::pixel(32, 20) == 144 && harness::pixel(256, 68) == 144) sawBox = true;
  };
  harness::wait(200);
  clickInPlace();
  diskProblem();
  harness::probe = nullptr;
  EXPECT_TRUE(sawBox) << "the box stood on the screen while it waited";
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::videoMemory));
  EXPECT_EQ(clickPending, 0) << "the click was taken by the wait";
}

TEST_F(MessagesTest, TheLockedNoticeGivesEditingBackAsItFoundIt) {
  if (openLibrary("lib.lib") != 1) GTEST_SKIP() << "no lib.lib in the build folder";
  for (int16_t edit : {int16_t{0}, int16_t{1}}) {
    editEnabled = edit;
    std::vector<uint8_t> before(platform::videoMemory, platform::videoMemory + 64000);
    clickInPlace();
    showLockedNotice();
    EXPECT_EQ(editEnabled, edit);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::videoMemory)) << edit;
  }
}

}  // namespace
