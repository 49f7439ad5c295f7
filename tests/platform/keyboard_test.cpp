// The keyboard: scan-code bytes at the hook (0xE0 before grey keys, breaks with
// bit 7), BIOS codes in the keyboard service's buffer while no hook is
// installed, and the US layout the backends take those codes from.
#include <vector>

#include "platform/core/inject.h"
#include "platform/keyboard/us_layout.h"
#include "platform_fixture.h"

namespace {

std::vector<uint8_t> bytes;
void hook(uint8_t b) { bytes.push_back(b); }

class KeyboardPortTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    bytes.clear();
  }
};

TEST_F(KeyboardPortTest, TheHookGetsMakeAndBreakBytesWithThePrefixForGreyKeys) {
  platform::setKeyboardHook(hook);
  platform::injectKey(0x1E, false, true, 0x1E61);  // A
  platform::injectKey(0x1E, false, false, 0);
  platform::injectKey(0x48, true, true, 0x4800);  // grey Up
  platform::injectKey(0x48, true, false, 0);
  platform::injectKey(0x48, false, true, 0x4800);  // keypad 8
  platform::injectKey(0x1D, true, true, 0);        // right Ctrl
  platform::injectKey(0, false, true, 0x00E4);     // text no key types: BIOS only
  platform::poll();
  const std::vector<uint8_t> expect = {0x1E, 0x9E, 0xE0, 0x48, 0xE0, 0xC8, 0x48, 0xE0, 0x1D};
  EXPECT_EQ(bytes, expect);
  EXPECT_FALSE(platform::biosKeyAvailable()) << "while the hook is in, the BIOS gets nothing";
}

TEST_F(KeyboardPortTest, WithoutAHookPressesGoToTheBiosBuffer) {
  platform::injectKey(0x1E, false, true, 0x1E61);
  platform::injectKey(0x1E, false, false, 0);
  platform::injectKey(0x2A, false, true, 0);  // Shift alone gives no code
  platform::injectKey(0x4B, true, true, 0x4B00);
  platform::injectKey(0, false, true, 0x00E4);
  EXPECT_TRUE(platform::biosKeyAvailable());
  EXPECT_EQ(platform::biosReadKey(), 0x1E61);
  EXPECT_EQ(platform::biosReadKey(), 0x4B00);
  EXPECT_EQ(platform::biosReadKey(), 0x00E4);
  EXPECT_FALSE(platform::biosKeyAvailable());
  EXPECT_TRUE(bytes.empty());
}

TEST_F(KeyboardPortTest, AFullBiosBufferLosesFurtherKeys) {
  for (int i = 0; i < 20; ++i)
    platform::injectKey(0x02, false, true, static_cast<uint16_t>(0x0200 + i));
  platform::poll();
  for (int i = 0; i < 15; ++i) EXPECT_EQ(platform::biosReadKey(), 0x0200 + i);
  EXPECT_FALSE(platform::biosKeyAvailable());
}

TEST_F(KeyboardPortTest, ReadingAKeyWaitsForIt) {
  // A key that arrives from inside the wait: a mouse handler stands in for
  // the host, queueing the key when the pointer moves.
  platform::mouseReset();
  platform::mouseSetHandler(platform::MOUSE_MOVE, [](int, int, int, int, int, int) {
    platform::injectKey(0x1C, false, true, 0x1C0D);
  });
  platform::injectMouseMove(1, 1);
  EXPECT_EQ(platform::biosReadKey(), 0x1C0D);
}

TEST_F(KeyboardPortTest, UsLayoutCodes) {
  using platform::KeyModifiers;
  KeyModifiers none, shift, ctrl, alt, caps, num, capsShift;
  shift.shift = true;
  ctrl.ctrl = true;
  alt.alt = true;
  caps.capsLock = true;
  num.numLock = true;
  capsShift.capsLock = capsShift.shift = true;
  struct Case {
    uint8_t scan;
    bool extended;
    KeyModifiers m;
    uint16_t code;
  } cases[] = {
      {0x01, false, none, 0x011B},      {0x0E, false, none, 0x0E08},  {0x1C, false, none, 0x1C0D},
      {0x1C, true, none, 0x1C0D},       {0x48, true, none, 0x4800},   {0x4B, true, none, 0x4B00},
      {0x4D, true, none, 0x4D00},       {0x50, true, none, 0x5000},   {0x53, true, none, 0x5300},
      {0x53, true, num, 0x5300},        {0x53, false, num, 0x532E},   {0x48, false, none, 0x4800},
      {0x48, false, num, 0x4838},       {0x48, false, shift, 0x4838}, {0x4C, false, none, 0},
      {0x1E, false, none, 0x1E61},      {0x1E, false, shift, 0x1E41}, {0x1E, false, caps, 0x1E41},
      {0x1E, false, capsShift, 0x1E61}, {0x1E, false, ctrl, 0x1E01},  {0x1E, false, alt, 0x1E00},
      {0x02, false, none, 0x0231},      {0x02, false, shift, 0x0221}, {0x02, false, caps, 0x0231},
      {0x02, false, alt, 0x7800},       {0x0B, false, shift, 0x0B29}, {0x39, false, none, 0x3920},
      {0x35, true, none, 0x352F},       {0x35, false, shift, 0x353F}, {0x0F, false, shift, 0x0F00},
      {0x3B, false, none, 0x3B00},      {0x44, false, none, 0x4400},  {0x3B, false, shift, 0x5400},
      {0x3B, false, ctrl, 0x5E00},      {0x3B, false, alt, 0x6800},   {0x57, false, none, 0x8500},
      {0x58, false, none, 0x8600},      {0x2A, false, none, 0},       {0x1D, true, none, 0},
      {0x4B, true, ctrl, 0x7300},       {0x28, false, shift, 0x2822}, {0x29, false, none, 0x2960},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::biosCodeFor(c.scan, c.extended, c.m), c.code)
        << std::hex << "scan " << int(c.scan) << (c.extended ? " grey" : "");
  }
}

TEST_F(KeyboardPortTest, EveryPrintableCharacterHasAKeyThatTypesIt) {
  for (char c = ' '; c <= '~'; ++c) {
    uint8_t scan = 0;
    bool shift = false;
    ASSERT_TRUE(platform::keyForCharacter(c, &scan, &shift)) << c;
    platform::KeyModifiers m;
    m.shift = shift;
    const uint16_t code = platform::biosCodeFor(scan, false, m);
    EXPECT_EQ(code & 0xFF, static_cast<uint8_t>(c)) << c;
    EXPECT_EQ(code >> 8, scan) << c;
  }
  uint8_t scan;
  bool shift;
  EXPECT_FALSE(platform::keyForCharacter('\x7F', &scan, &shift));
  EXPECT_FALSE(platform::keyForCharacter('\x01', &scan, &shift));
}

}  // namespace
