// The headless script: what each line becomes, and the messages for lines the
// runner cannot play.
#include <gtest/gtest.h>

#include "platform/headless/script.h"

namespace {

using platform::headless::ScriptStep;

std::vector<ScriptStep> parse(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(platform::headless::parseScript(text, steps, error)) << error;
  return steps;
}

std::string errorOf(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(platform::headless::parseScript(text, steps, error)) << text;
  return error;
}

TEST(ScriptTest, WaitsAddUpInFrontOfTheNextStep) {
  auto s = parse("# comment\n\nwait 100\n  wait 20   # twenty more\nmove 5 6\nshot a.png\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].kind, ScriptStep::Move);
  EXPECT_EQ(s[0].delayMicros, 120000u);
  EXPECT_EQ(s[0].x, 5);
  EXPECT_EQ(s[0].y, 6);
  EXPECT_EQ(s[0].line, 5);
  EXPECT_EQ(s[1].kind, ScriptStep::Shot);
  EXPECT_EQ(s[1].delayMicros, 0u);
  EXPECT_EQ(s[1].path, "a.png");
}

TEST(ScriptTest, ButtonsAndClicks) {
  auto s = parse("down\nup right\nclick 10 20 right\nclick 1 2\n");
  ASSERT_EQ(s.size(), 8u);
  EXPECT_EQ(s[0].kind, ScriptStep::Button);
  EXPECT_EQ(s[0].button, 0);
  EXPECT_TRUE(s[0].down);
  EXPECT_EQ(s[1].button, 1);
  EXPECT_FALSE(s[1].down);
  // A click is a move, a press and a release.
  EXPECT_EQ(s[2].kind, ScriptStep::Move);
  EXPECT_EQ(s[2].x, 10);
  EXPECT_EQ(s[3].kind, ScriptStep::Button);
  EXPECT_EQ(s[3].button, 1);
  EXPECT_TRUE(s[3].down);
  EXPECT_FALSE(s[4].down);
  EXPECT_EQ(s[6].button, 0);
}

TEST(ScriptTest, ADragMovesOnePixelAtATime) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 20, 10}, {10, 10, 10, 3}, {0, 0, 7, 3}, {5, 5, 5, 5}, {9, 1, 2, 8}};
  for (const Case& c : cases) {
    auto s = parse("drag " + std::to_string(c.x1) + " " + std::to_string(c.y1) + " " +
                   std::to_string(c.x2) + " " + std::to_string(c.y2));
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    ASSERT_EQ(s.size(), static_cast<size_t>(steps + 3));
    EXPECT_EQ(s.front().kind, ScriptStep::Move);
    EXPECT_EQ(s[1].kind, ScriptStep::Button);
    EXPECT_TRUE(s[1].down);
    EXPECT_EQ(s.back().kind, ScriptStep::Button);
    EXPECT_FALSE(s.back().down);
    int x = c.x1, y = c.y1;
    for (size_t i = 2; i + 1 < s.size(); ++i) {
      ASSERT_EQ(s[i].kind, ScriptStep::Move);
      EXPECT_LE(std::abs(s[i].x - x), 1);
      EXPECT_LE(std::abs(s[i].y - y), 1);
      x = s[i].x;
      y = s[i].y;
    }
    EXPECT_EQ(x, c.x2);
    EXPECT_EQ(y, c.y2);
  }
}

TEST(ScriptTest, KeyNamesGiveScanCodesAndBiosCodes) {
  struct Case {
    const char* name;
    uint8_t scan;
    bool extended;
    uint16_t bios;
  } cases[] = {
      {"ESC", 0x01, false, 0x011B},   {"ENTER", 0x1C, false, 0x1C0D},
      {"SPACE", 0x39, false, 0x3920}, {"BACKSPACE", 0x0E, false, 0x0E08},
      {"DELETE", 0x53, true, 0x5300}, {"UP", 0x48, true, 0x4800},
      {"DOWN", 0x50, true, 0x5000},   {"LEFT", 0x4B, true, 0x4B00},
      {"RIGHT", 0x4D, true, 0x4D00},  {"F1", 0x3B, false, 0x3B00},
      {"F10", 0x44, false, 0x4400},   {"F11", 0x57, false, 0x8500},
      {"F12", 0x58, false, 0x8600},   {"KP1", 0x4F, false, 0x4F00},
      {"KP5", 0x4C, false, 0},        {"KP9", 0x49, false, 0x4900},
      {"A", 0x1E, false, 0x1E61},     {"Z", 0x2C, false, 0x2C7A},
      {"0", 0x0B, false, 0x0B30},     {"9", 0x0A, false, 0x0A39},
      {"f3", 0x3D, false, 0x3D00},
  };
  for (const Case& c : cases) {
    auto s = parse(std::string("key ") + c.name);
    ASSERT_EQ(s.size(), 2u) << c.name;
    EXPECT_EQ(s[0].kind, ScriptStep::Key);
    EXPECT_EQ(s[0].scan, c.scan) << c.name;
    EXPECT_EQ(s[0].extended, c.extended) << c.name;
    EXPECT_EQ(s[0].biosCode, c.bios) << c.name;
    EXPECT_TRUE(s[0].down);
    EXPECT_FALSE(s[1].down);
    EXPECT_EQ(s[1].scan, c.scan);
    EXPECT_EQ(s[1].biosCode, 0);
  }
}

TEST(ScriptTest, ModifiersAreHeldAroundTheKey) {
  struct Case {
    const char* line;
    std::vector<uint8_t> downs;  // scan codes in the order they go down
    uint16_t bios;               // the key's own BIOS code
  } cases[] = {
      {"key CTRL+V", {0x1D, 0x2F}, 0x2F16},
      {"key SHIFT+F12", {0x2A, 0x58}, 0x8800},
      {"key ctrl+shift+c", {0x1D, 0x2A, 0x2E}, 0x2E03},
      {"key ALT+F1", {0x38, 0x3B}, 0x6800},
  };
  for (const Case& c : cases) {
    auto s = parse(c.line);
    const size_t n = c.downs.size();
    ASSERT_EQ(s.size(), 2 * n) << c.line;
    for (size_t i = 0; i < n; ++i) {
      EXPECT_TRUE(s[i].down && s[i].scan == c.downs[i]) << c.line << " step " << i;
      // Released in the opposite order: the key first, then the modifiers.
      EXPECT_TRUE(!s[n + i].down && s[n + i].scan == c.downs[n - 1 - i])
          << c.line << " step " << n + i;
    }
    EXPECT_EQ(s[n - 1].biosCode, c.bios) << c.line;
  }
  EXPECT_EQ(errorOf("key CTRL+\n"), "line 1: unknown key 'CTRL+'");
  EXPECT_EQ(errorOf("key CTRL+CTRL+V\n"), "line 1: unknown key 'CTRL+CTRL+V'");
}

TEST(ScriptTest, ClipboardAndDropLinesTakeTheRestOfTheLine) {
  auto s = parse("clip my pattern.rle\nclipdump out.rle\nwait 20\ndrop /tmp/a gun.rle\n");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].kind, ScriptStep::Clip);
  EXPECT_EQ(s[0].path, "my pattern.rle");
  EXPECT_FALSE(s[0].isInput());
  EXPECT_EQ(s[1].kind, ScriptStep::ClipDump);
  EXPECT_EQ(s[2].kind, ScriptStep::Drop);
  EXPECT_EQ(s[2].path, "/tmp/a gun.rle");
  EXPECT_EQ(s[2].delayMicros, 20000u);
  EXPECT_TRUE(s[2].isInput());
  EXPECT_EQ(errorOf("drop\n"), "line 1: drop needs a file name");
}

TEST(ScriptTest, CloseIsTheWindowsCloseButtonAndTakesNothing) {
  auto s = parse("wait 30\nclose\n");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].kind, ScriptStep::Close);
  EXPECT_TRUE(s[0].isInput());
  EXPECT_EQ(s[0].delayMicros, 30000u);
  EXPECT_EQ(errorOf("close now\n"), "line 1: close takes nothing");
}

TEST(ScriptTest, TypedTextPressesShiftForCapitalsAndKeepsItsSpaces) {
  auto s = parse("type aB # \n");
  // a down, a up; Shift down, b down, b up, Shift up; space, #, space.
  std::vector<std::pair<uint8_t, bool>> keys;
  std::vector<uint16_t> codes;
  for (const auto& k : s) {
    ASSERT_EQ(k.kind, ScriptStep::Key);
    keys.emplace_back(k.scan, k.down);
    if (k.biosCode) codes.push_back(k.biosCode);
  }
  const std::vector<std::pair<uint8_t, bool>> expectKeys = {
      {0x1E, true},  {0x1E, false}, {0x2A, true},  {0x30, true}, {0x30, false},
      {0x2A, false}, {0x39, true},  {0x39, false}, {0x2A, true}, {0x04, true},
      {0x04, false}, {0x2A, false}, {0x39, true},  {0x39, false}};
  EXPECT_EQ(keys, expectKeys);
  const std::vector<uint16_t> expectCodes = {0x1E61, 0x3042, 0x3920, 0x0423, 0x3920};
  EXPECT_EQ(codes, expectCodes);
}

TEST(ScriptTest, CyrillicTextComesThroughTheBiosAlone) {
  auto steps = parse("type Жа");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].scan, 0);
  EXPECT_EQ(steps[0].biosCode, 0x86);  // Ж in code page 866
  EXPECT_EQ(steps[1].biosCode, 0xA0);  // а
}

TEST(ScriptTest, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"wait 10\njump 3 4\n", "line 2: unknown command 'jump'"},
      {"wait ten\n", "line 1: bad number 'ten'"},
      {"wait -5\n", "line 1: bad number '-5'"},
      {"wait\n", "line 1: wait: missing number"},
      {"wait 5 6\n", "line 1: wait takes one number"},
      {"\n\nmove 1\n", "line 3: move: missing number"},
      {"move 1 2x\n", "line 1: bad number '2x'"},
      {"click 1 2 middle\n", "line 1: click takes X Y and optionally 'right'"},
      {"down up\n", "line 1: down takes nothing or 'right'"},
      {"drag 1 2 3\n", "line 1: drag: missing number"},
      {"key F13\n", "line 1: unknown key 'F13'"},
      {"key\n", "line 1: key takes one name"},
      {"type\n", "line 1: type needs text"},
      {"shot\n", "line 1: shot needs a file name"},
      {"type \xff\n", "line 1: type: text is not UTF-8"},
      {"type \xE2\x82\xAC\n", "line 1: type: the font has no U+20AC"},
      {"type ё\n", "line 1: type: the font has no U+0451"},
      {"MOVE 1 2\n", "line 1: unknown command 'MOVE'"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

}  // namespace
