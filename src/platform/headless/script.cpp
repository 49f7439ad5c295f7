#include "platform/headless/script.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "life/cp866.h"
#include "platform/keyboard/us_layout.h"

namespace platform::headless {
namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool parseInt(const std::string& word, long lo, long hi, long* out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

struct Builder {
  std::vector<ScriptStep>& steps;
  uint64_t pendingDelay = 0;
  int line = 0;

  ScriptStep& add(ScriptStep::Kind kind) {
    steps.push_back(ScriptStep{kind});
    ScriptStep& s = steps.back();
    s.delayMicros = pendingDelay;
    s.line = line;
    pendingDelay = 0;
    return s;
  }
  void move(int x, int y) {
    ScriptStep& s = add(ScriptStep::Move);
    s.x = x;
    s.y = y;
  }
  void button(int b, bool down) {
    ScriptStep& s = add(ScriptStep::Button);
    s.button = b;
    s.down = down;
  }
  void key(uint8_t scan, bool extended, bool down, uint16_t bios) {
    ScriptStep& s = add(ScriptStep::Key);
    s.scan = scan;
    s.extended = extended;
    s.down = down;
    s.biosCode = down ? bios : 0;
  }
  void press(uint8_t scan, bool extended, uint16_t bios) {
    key(scan, extended, true, bios);
    key(scan, extended, false, 0);
  }
};

std::string codepointName(uint32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

}  // namespace

bool lookupKeyName(const std::string& name, NamedKey* key) {
  const std::string n = upper(name);
  const KeyModifiers plain;
  auto plainKey = [&](uint8_t scan, bool extended) {
    *key = {scan, extended, biosCodeFor(scan, extended, plain)};
    return true;
  };
  if (n.size() >= 2 && n[0] == 'F' && std::isdigit(static_cast<unsigned char>(n[1]))) {
    long f;
    if (!parseInt(n.substr(1), 1, 12, &f)) return false;
    uint8_t scan = f <= 10 ? static_cast<uint8_t>(SCAN_F1 + f - 1) : f == 11 ? SCAN_F11 : SCAN_F12;
    return plainKey(scan, false);
  }
  if (n.size() == 3 && n.compare(0, 2, "KP") == 0 && n[2] >= '1' && n[2] <= '9') {
    // The keypad as the pointer keys see it: NumLock off.
    static const uint8_t keypad[9] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    return plainKey(keypad[n[2] - '1'], false);
  }
  if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) {
    uint8_t scan;
    bool shift;
    keyForCharacter(static_cast<char>(std::tolower(static_cast<unsigned char>(n[0]))), &scan,
                    &shift);
    return plainKey(scan, false);
  }
  static const struct {
    const char* name;
    uint8_t scan;
    bool extended;
  } named[] = {
      {"ESC", SCAN_ESC, false},      {"ENTER", SCAN_ENTER, false},
      {"SPACE", SCAN_SPACE, false},  {"BACKSPACE", SCAN_BACKSPACE, false},
      {"DELETE", SCAN_DELETE, true}, {"UP", SCAN_UP, true},
      {"DOWN", SCAN_DOWN, true},     {"LEFT", SCAN_LEFT, true},
      {"RIGHT", SCAN_RIGHT, true},
  };
  for (const auto& k : named)
    if (n == k.name) return plainKey(k.scan, k.extended);
  return false;
}

bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  Builder b{steps};
  std::istringstream in(text);
  std::string raw;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(b.line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++b.line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string lineText = trim(raw);
    if (lineText.empty() || lineText[0] == '#') continue;
    size_t space = lineText.find_first_of(" \t");
    const std::string command = lineText.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : lineText.substr(space + 1);
    // Typed text and file names run to the end of the line; every other line
    // is words, and a '#' after them starts a comment.
    if (command == "type") {
      // The text is the raw line after "type" and one separator: spaces at
      // its end are typed too.
      size_t at = raw.find("type") + 4;
      std::string typed = at < raw.size() ? raw.substr(at + 1) : "";
      if (typed.empty()) return fail("type needs text");
      for (size_t i = 0; i < typed.size();) {
        uint32_t cp;
        if (!nextUtf8(typed, &i, &cp)) return fail("type: text is not UTF-8");
        uint8_t scan;
        bool shift;
        if (cp < 0x80 && keyForCharacter(static_cast<char>(cp), &scan, &shift)) {
          KeyModifiers m;
          m.shift = shift;
          if (shift) b.key(SCAN_LEFT_SHIFT, false, true, 0);
          b.press(scan, false, biosCodeFor(scan, false, m));
          if (shift) b.key(SCAN_LEFT_SHIFT, false, false, 0);
          continue;
        }
        int byte = cp >= 0x80 ? cp866FromUnicode(cp) : -1;
        if (byte < 0) return fail("type: the font has no " + codepointName(cp));
        // A character no US key types comes through the BIOS alone, as an
        // Alt+keypad entry would.
        b.key(0, false, true, static_cast<uint16_t>(byte));
      }
      continue;
    }
    static const struct {
      const char* name;
      ScriptStep::Kind kind;
    } fileLines[] = {{"shot", ScriptStep::Shot},
                     {"dump", ScriptStep::Dump},
                     {"clip", ScriptStep::Clip},
                     {"clipdump", ScriptStep::ClipDump},
                     {"drop", ScriptStep::Drop}};
    bool fileLine = false;
    for (const auto& f : fileLines) {
      if (command != f.name) continue;
      std::string path = trim(rest);
      if (path.empty()) return fail(command + " needs a file name");
      b.add(f.kind).path = path;
      fileLine = true;
    }
    if (fileLine) continue;
    std::vector<std::string> words;
    {
      std::istringstream ws(rest.substr(0, rest.find('#')));
      std::string w;
      while (ws >> w) words.push_back(w);
    }
    auto number = [&](size_t i, long lo, long hi, long* out) {
      return i < words.size() && parseInt(words[i], lo, hi, out);
    };
    auto badNumber = [&](size_t i) {
      return fail(i < words.size() ? "bad number '" + words[i] + "'"
                                   : command + ": missing number");
    };
    // An optional last word "right" chooses the right button.
    auto buttonWord = [&](size_t i, int* button) {
      if (words.size() == i) {
        *button = 0;
        return true;
      }
      if (words.size() == i + 1 && (words[i] == "right" || words[i] == "left")) {
        *button = words[i] == "right" ? 1 : 0;
        return true;
      }
      return false;
    };
    constexpr long COORD = 100000;
    if (command == "wait") {
      long ms;
      if (!number(0, 0, LONG_MAX / 1000, &ms)) return badNumber(0);
      if (words.size() != 1) return fail("wait takes one number");
      b.pendingDelay += static_cast<uint64_t>(ms) * 1000;
    } else if (command == "move") {
      long x, y;
      if (!number(0, -COORD, COORD, &x)) return badNumber(0);
      if (!number(1, -COORD, COORD, &y)) return badNumber(1);
      if (words.size() != 2) return fail("move takes two numbers");
      b.move(static_cast<int>(x), static_cast<int>(y));
    } else if (command == "close") {
      // The window's close button, as a window manager asks.
      if (!words.empty()) return fail("close takes nothing");
      b.add(ScriptStep::Close);
    } else if (command == "down" || command == "up") {
      int button;
      if (!buttonWord(0, &button)) return fail(command + " takes nothing or 'right'");
      b.button(button, command == "down");
    } else if (command == "click") {
      long x, y;
      int button;
      if (!number(0, -COORD, COORD, &x)) return badNumber(0);
      if (!number(1, -COORD, COORD, &y)) return badNumber(1);
      if (!buttonWord(2, &button)) return fail("click takes X Y and optionally 'right'");
      b.move(static_cast<int>(x), static_cast<int>(y));
      b.button(button, true);
      b.button(button, false);
    } else if (command == "drag") {
      long v[4];
      for (size_t i = 0; i < 4; ++i)
        if (!number(i, -COORD, COORD, &v[i])) return badNumber(i);
      if (words.size() != 4) return fail("drag takes four numbers");
      int x = static_cast<int>(v[0]), y = static_cast<int>(v[1]);
      const int x2 = static_cast<int>(v[2]), y2 = static_cast<int>(v[3]);
      b.move(x, y);
      b.button(0, true);
      // Bresenham: every step moves one pixel along the longer axis.
      const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
      const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
      int err = dx + dy;
      while (x != x2 || y != y2) {
        int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y += sy;
        }
        b.move(x, y);
      }
      b.button(0, false);
    } else if (command == "key") {
      if (words.size() != 1) return fail("key takes one name");
      // CTRL+, SHIFT+ and ALT+ hold the left modifier keys around the key,
      // whose BIOS code is the one the modifiers give.
      std::string name = words[0];
      KeyModifiers m;
      std::vector<uint8_t> held;
      for (;;) {
        const std::string u = upper(name);
        const struct {
          const char* prefix;
          uint8_t scan;
          bool KeyModifiers::*flag;
        } prefixes[] = {{"CTRL+", SCAN_CTRL, &KeyModifiers::ctrl},
                        {"SHIFT+", SCAN_LEFT_SHIFT, &KeyModifiers::shift},
                        {"ALT+", SCAN_ALT, &KeyModifiers::alt}};
        bool found = false;
        for (const auto& p : prefixes) {
          const size_t n = std::string(p.prefix).size();
          if (u.size() > n && u.compare(0, n, p.prefix) == 0 && !(m.*p.flag)) {
            m.*p.flag = true;
            held.push_back(p.scan);
            name = name.substr(n);
            found = true;
          }
        }
        if (!found) break;
      }
      NamedKey k;
      if (!lookupKeyName(name, &k)) return fail("unknown key '" + words[0] + "'");
      for (uint8_t scan : held) b.key(scan, false, true, 0);
      b.press(k.scan, k.extended, held.empty() ? k.biosCode : biosCodeFor(k.scan, k.extended, m));
      for (size_t i = held.size(); i-- > 0;) b.key(held[i], false, false, 0);
    } else {
      return fail("unknown command '" + command + "'");
    }
  }
  return true;
}

}  // namespace platform::headless
