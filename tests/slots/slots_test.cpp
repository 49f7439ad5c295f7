// Pattern slots: the slot file's layout and its short forms, the previews, a
// cut and a paste with large cells, and a slot file that cannot be replaced.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <vector>

#include "../files/files_fixture.h"
#include "engine/display.h"
#include "slots/slot_buttons.h"
#include "slots/slot_store.h"

namespace {

class SlotsTest : public FilesTest {
 protected:
  // The main loop holds cell editing off while the slot screen is open.
  void SetUp() override {
    FilesTest::SetUp();
    editEnabled = 0;
  }
  // The slot file of a store whose slot k holds bytes of value k + 1, with the
  // 4 spare bytes after each slot's cells marked too.
  static std::vector<uint8_t> markedFile() {
    std::vector<uint8_t> bytes(SLOT_FILE_BYTES);
    bytes[0] = 0x34;
    bytes[1] = 0x12;
    for (int k = 0; k < SLOT_COUNT; ++k) {
      std::memset(&bytes[2 + k * SLOT_BYTES], k + 1, SLOT_CELL_BYTES);
      std::memset(&bytes[2 + k * SLOT_BYTES + SLOT_CELL_BYTES], 0xE0 + k, 4);
    }
    return bytes;
  }
  static void clickSlot(int k) {
    harness::wait(100);
    harness::click(6 + 64 * (k / 4) + 30, 11 + 40 * (k % 4) + 20);
  }
};

TEST_F(SlotsTest, AShortSlotFileFillsWhatItHoldsWithoutAWord) {
  struct Case {
    size_t length;
  } cases[] = {{SLOT_FILE_BYTES}, {SLOT_FILE_BYTES - 1}, {2 + 3 * SLOT_BYTES + 100}, {1}, {0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    slotStoreHeader = 0;
    std::vector<uint8_t> bytes = markedFile();
    bytes.resize(c.length);
    writeBytes(SLOT_FILE_NAME, bytes);
    diskProblemSeen = false;
    loadSlots();
    harness::drain();
    EXPECT_FALSE(diskProblemSeen);
    EXPECT_EQ(slotStoreHeader, c.length >= 2 ? 0x1234 : 0);
    for (int k = 0; k < SLOT_COUNT; ++k) {
      int from = 2 + k * SLOT_BYTES;
      for (int i = 0; i < SLOT_CELL_BYTES; ++i) {
        uint8_t expected = from + i < static_cast<int>(c.length) ? static_cast<uint8_t>(k + 1) : 0;
        ASSERT_EQ(patternSlots[k].cells[i], expected) << "slot " << k << " byte " << i;
      }
    }
    releaseSlots();
  }
}

TEST_F(SlotsTest, WithoutASlotFileTheSlotsAreEmptyAndNothingIsSaid) {
  loadSlots();
  EXPECT_FALSE(diskProblemSeen);
  for (const PatternSlot& s : patternSlots)
    for (int i = 0; i < SLOT_BYTES; ++i) ASSERT_EQ(s.cells[i], 0);
  releaseSlots();
  EXPECT_TRUE(folderEntries().empty()) << "reading creates no file";
}

TEST_F(SlotsTest, ASlotFileReadAndSavedIsTheSameFile) {
  writeBytes(SLOT_FILE_NAME, markedFile());
  loadSlots();
  saveSlots();
  EXPECT_EQ(readBytes(SLOT_FILE_NAME), markedFile());
  EXPECT_EQ(patternSlots[0].cells, nullptr) << "saving releases the slots";
}

TEST_F(SlotsTest, ACutKeepsTheSlotsThatAnotherWindowStoredMeanwhile) {
  writeBytes(SLOT_FILE_NAME, markedFile());
  loadSlots();
  std::memset(patternSlots[0].cells, 0x77, SLOT_CELL_BYTES);  // this window's cut, into slot 0
  // Meanwhile another window stored slot 3.
  std::vector<uint8_t> other = markedFile();
  std::memset(&other[2 + 3 * SLOT_BYTES], 0x55, SLOT_CELL_BYTES);
  writeBytes(SLOT_FILE_NAME, other);
  saveSlots(0);
  std::vector<uint8_t> expected = other;
  std::memset(&expected[2], 0x77, SLOT_CELL_BYTES);
  EXPECT_EQ(readBytes(SLOT_FILE_NAME), expected);
}

TEST_F(SlotsTest, PreviewsShowTheCellsOverTheirOutline) {
  std::vector<uint8_t> bytes(SLOT_FILE_BYTES, 0);
  std::memset(&bytes[2 + 5 * SLOT_BYTES], 0xFF, SLOT_CELL_BYTES);  // slot 5 all live
  bytes[2 + 0 * SLOT_BYTES + 1] = 0x80;                            // slot 0: cell (0, 0) only
  writeBytes(SLOT_FILE_NAME, bytes);
  setCellColour(77);
  loadSlots();
  // Slot 5: x 70 to 134, y 51 to 91.
  for (int y = 51; y <= 91; ++y)
    for (int x = 70; x <= 134; ++x) {
      uint8_t expected = x == 134 || y == 91 ? 203 : 77;
      ASSERT_EQ(harness::pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(harness::pixel(6, 11), 77) << "slot 0's only cell on its outline's corner";
  EXPECT_EQ(harness::pixel(7, 11), 203);
  EXPECT_EQ(harness::pixel(7, 12), 0);
  releaseSlots();
}

TEST_F(SlotsTest, CutWithLargeCellsStoresTheWholeFieldAndLeavesItAsItWas) {
  writeBytes(SLOT_FILE_NAME, markedFile());
  for (int c = 0; c < 64; c += 3) toggleCell(0, 0, c / 16, c % 40, c % 16);
  std::vector<uint8_t> field(SLOT_CELL_BYTES);
  copyCellsOut(field.data(), 4, 40, 0, 0);
  clickSlot(6);
  storeToSlot(LargeCells);
  std::vector<uint8_t> expected = markedFile();
  std::memcpy(&expected[2 + 6 * SLOT_BYTES], field.data(), SLOT_CELL_BYTES);
  EXPECT_EQ(readBytes(SLOT_FILE_NAME), expected);
  std::vector<uint8_t> after(SLOT_CELL_BYTES);
  copyCellsOut(after.data(), 4, 40, 0, 0);
  EXPECT_EQ(after, field);
  EXPECT_EQ(patternModified, 0);
}

TEST_F(SlotsTest, ARightClickWhileChoosingRewritesTheFileUnchangedForACutAndNothingForAPaste) {
  writeBytes(SLOT_FILE_NAME, markedFile());
  harness::wait(100);
  harness::click(100, 100, 1);
  storeToSlot(LargeCells);
  EXPECT_EQ(readBytes(SLOT_FILE_NAME), markedFile());
  harness::wait(100);
  harness::click(100, 100, 1);
  pasteFromSlot(LargeCells);
  for (int r = 1; r <= 40; ++r)
    for (int w = 0; w < 4; ++w) ASSERT_EQ(cellField.current[r][w], 0);
}

TEST_F(SlotsTest, PasteWithLargeCellsReplacesEveryCellOfTheField) {
  writeBytes(SLOT_FILE_NAME, markedFile());
  for (int r = 1; r <= 40; ++r)
    for (int w = 0; w < 4; ++w) cellField.current[r][w] = 0xFFFF;
  clickSlot(9);  // bytes of value 10: 0x0A0A in every word
  pasteFromSlot(LargeCells);
  for (int r = 1; r <= 40; ++r)
    for (int w = 0; w < 4; ++w) ASSERT_EQ(cellField.current[r][w], 0x0A0A) << r << " " << w;
  EXPECT_EQ(readBytes(SLOT_FILE_NAME), markedFile()) << "a paste does not write the slot file";
}

TEST_F(SlotsTest, ASlotFileThatCannotBeReplacedStaysAsItWas) {
  writeBytes(SLOT_FILE_NAME, markedFile());
  loadSlots();
  std::memset(patternSlots[0].cells, 0x77, SLOT_CELL_BYTES);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  clickLater();
  saveSlots();
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(diskProblemSeen);
  EXPECT_EQ(readBytes(SLOT_FILE_NAME), markedFile());
  EXPECT_EQ(folderEntries(), std::vector<std::string>{SLOT_FILE_NAME});
}

}  // namespace
