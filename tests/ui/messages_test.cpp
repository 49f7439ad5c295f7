// The message screens: DISK PROBLEM gives the screen back exactly and names
// its cause on a line of its own, the locked notice gives editEnabled back as
// it found it, and both wait for a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../input/cursor_fixture.h"
#include "engine/blocks.h"
#include "res/library.h"
#include "state/report.h"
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

// The box's pixels while the screen waits, row by row.
std::vector<uint8_t> shownBox;

std::vector<uint8_t> diskProblemBox(const char* reason) {
  shownBox.clear();
  harness::probe = [] {
    if (shownBox.empty() && harness::pixel(32, 20) == 144)
      for (int y = 20; y <= 68; ++y)
        for (int x = 32; x <= 256; ++x) shownBox.push_back(harness::pixel(x, y));
  };
  harness::wait(200);
  harness::button(0, true);
  harness::button(0, false);
  showDiskProblem(reason);
  harness::probe = nullptr;
  return shownBox;
}

TEST_F(MessagesTest, TheReasonStandsCentredBetweenTheTwoLinesAndChangesNothingElse) {
  const int width = 225;
  std::vector<uint8_t> plain = diskProblemBox(nullptr);
  ASSERT_EQ(plain.size(), size_t{width} * 49);
  for (const char* reason :
       {"DISK FULL", "FILE IS WRITE-PROTECTED", "A REASON FAR TOO LONG FOR THE BOX"}) {
    SCOPED_TRACE(reason);
    std::vector<uint8_t> box = diskProblemBox(reason);
    ASSERT_EQ(box.size(), plain.size());
    int left = width, right = -1;
    for (int y = 0; y < 49; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t got = box[y * width + x];
        bool reasonRow = y >= 12 && y < 20;  // text row 4: pixels 32 to 39
        if (!reasonRow) {
          ASSERT_EQ(got, plain[y * width + x])
              << "outside the reason line, at " << x + 32 << "," << y + 20;
        } else if (got == 255) {
          left = std::min(left, x);
          right = std::max(right, x);
        } else {
          ASSERT_EQ(got, 144) << "the line is drawn in the screen's own colours";
        }
      }
    ASSERT_LE(left, right) << "the reason is drawn";
    EXPECT_LE(right, width - 2) << "inside the box";
    // Centred: as much room on either side, give or take a glyph's blank column and half a cell.
    EXPECT_LE(std::abs(left - (width - 1 - right)), 12) << left << " " << right;
  }
  EXPECT_EQ(diskProblemBox(""), plain) << "an empty reason draws no line";
}

TEST_F(MessagesTest, TheLockedNoticeGivesEditingBackAsItFoundIt) {
  ASSERT_EQ(openLibrary("lib.lib"), 1) << "the build puts lib.lib in the build folder";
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

// Without the shell's handlers (tools, tests) a problem is a terminal line
// that names the file and the reason, and draws nothing; with them, the
// handler alone decides.
TEST_F(MessagesTest, AProblemWithoutAHandlerIsALineNamingTheFileAndTheReason) {
  setReportHandlers({});
  std::vector<uint8_t> before(platform::videoMemory, platform::videoMemory + 64000);
  testing::internal::CaptureStderr();
  reportProblem(ProblemKind::Disk, REASON_WRITE_PROTECTED, "GLIDER.lf");
  reportProblem(ProblemKind::NotPasted, "NOT A PATTERN");
  reportStatus("saved", "GLIDER.lf");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "colony: GLIDER.lf: file is write-protected\ncolony: not a pattern\n");
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::videoMemory));

  static ProblemKind seenKind;
  static std::string seen;
  setReportHandlers({nullptr,
                     [](ProblemKind kind, const char* reason, const char* file) {
                       seenKind = kind;
                       seen = std::string(file) + ": " + reason;
                     },
                     nullptr});
  testing::internal::CaptureStderr();
  reportProblem(ProblemKind::Refused, "RULE NOT SUPPORTED", "GUN.rle");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(seenKind, ProblemKind::Refused);
  EXPECT_EQ(seen, "GUN.rle: RULE NOT SUPPORTED");
  setReportHandlers({});
}
