// The headless runner's input script: one line per action (waits, pointer and
// button moves, keys with modifiers, typed text, frame shots, state dumps, the
// clipboard's text in and out, dropped files), parsed into a flat
// list of timed steps that the runner plays back at the program's poll points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::headless {

struct ScriptStep {
  enum Kind : uint8_t { Move, Button, Key, Shot, Dump, Clip, ClipDump, Drop, Close } kind;
  // Virtual time that must pass after the previous step before this one.
  uint64_t delayMicros = 0;
  int x = 0, y = 0;       // Move
  int button = 0;         // Button: 0 left, 1 right
  bool down = false;      // Button, Key
  uint8_t scan = 0;       // Key
  bool extended = false;  // Key
  uint16_t biosCode = 0;  // Key
  std::string path;       // Shot, Dump, Clip, ClipDump, Drop
  int line = 0;           // where the step comes from, for messages
  bool isInput() const {
    return kind == Move || kind == Button || kind == Key || kind == Drop || kind == Close;
  }
};

// Parses a whole script. On an error returns false with a message that names
// the line ("line 3: unknown command 'jump'").
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// The key of a `key NAME` line (without its modifier prefixes): false for an
// unknown name.
struct NamedKey {
  uint8_t scan;
  bool extended;
  uint16_t biosCode;
};
bool lookupKeyName(const std::string& name, NamedKey* key);

}  // namespace platform::headless
