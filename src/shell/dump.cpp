#include "shell/dump.h"

#include <cstdio>
#include <cstring>

#include "engine/field.h"
#include "music/music.h"
#include "platform/core/cp866.h"
#include "state/state.h"

namespace {

// The text up to its terminator (or the field's end), as the font shows it.
void appendString(std::string& out, const char* text, size_t capacity) {
  out += '"';
  for (size_t i = 0; i < capacity && text[i] != 0; ++i) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      platform::appendUtf8(out, byte < 0x80 ? byte : platform::cp866ToUnicode(byte));
    }
  }
  out += '"';
}

void appendFlags(std::string& out, const uint8_t* flags, int n) {
  out += '[';
  for (int i = 0; i < n; ++i) {
    if (i) out += ',';
    out += flags[i] ? '1' : '0';
  }
  out += ']';
}

void appendNumber(std::string& out, const char* name, int value) {
  char text[64];
  std::snprintf(text, sizeof text, "\"%s\":%d,", name, value);
  out += text;
}

}  // namespace

std::string stateJson() {
  std::string out = "{";
  appendNumber(out, "fieldSize", fieldSize);
  appendNumber(out, "fieldWords", fieldWords);
  appendNumber(out, "fieldRows", fieldRows);
  appendNumber(out, "fieldOriginCol", fieldOriginCol);
  appendNumber(out, "fieldOriginRow", fieldOriginRow);
  appendNumber(out, "editEnabled", editEnabled);
  appendNumber(out, "runStopRequested", runStopRequested);
  appendNumber(out, "speedLevel", speedLevel);
  appendNumber(out, "colourCycling", colourCycling);
  appendNumber(out, "colourStep", colourStep);
  appendNumber(out, "colourScheme", colourScheme);
  appendNumber(out, "paletteRotation", paletteRotation);
  appendNumber(out, "restoreAfterRun", restoreAfterRun);
  appendNumber(out, "idleWhenStable", idleWhenStable);
  appendNumber(out, "stableState", stableState);
  appendNumber(out, "fieldRedrawing", fieldRedrawing);
  appendNumber(out, "backStepCount", backStepCount);
  appendNumber(out, "patternUnlocked", patternUnlocked);
  appendNumber(out, "patternModified", patternModified);
  appendNumber(out, "currentMusic", currentMusic);
  out += "\"neighbourFlags\":";
  appendFlags(out, neighbourFlags, 8);
  out += ",\"birthFlags\":";
  appendFlags(out, birthFlags, 9);
  out += ",\"survivalFlags\":";
  appendFlags(out, survivalFlags, 9);
  out += ",\"patternDescription\":[";
  for (int i = 0; i < DESCRIPTION_LINES; ++i) {
    if (i) out += ',';
    appendString(out, patternDescription[i], DESCRIPTION_LINE_BYTES);
  }
  out += "],\"currentFileName\":";
  appendString(out, currentFileName, FILE_NAME_BYTES);
  out += ',';
  appendNumber(out, "musicEnabled", musicEnabled ? 1 : 0);
  appendNumber(out, "musicPlaying", musicPlaying());

  // The window as the editor shows it; a window that would leave the grid is cut at its edge.
  out += "\"cells\":[";
  for (int r = 0; r < fieldRows; ++r) {
    if (r) out += ',';
    out += '"';
    int gridRow = fieldOriginRow + r + 1;
    for (int w = 0; w < fieldWords; ++w) {
      int gridWord = fieldOriginCol + w;
      uint16_t word = gridRow >= 0 && gridRow < GRID_ROWS && gridWord >= 0 && gridWord < GRID_WORDS
                          ? cellField.current[gridRow][gridWord]
                          : 0;
      for (int bit = 15; bit >= 0; --bit) out += (word >> bit) & 1 ? 'o' : '.';
    }
    out += '"';
  }
  out += "]}\n";
  return out;
}

bool writeStateJson(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  std::string text = stateJson();
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}
