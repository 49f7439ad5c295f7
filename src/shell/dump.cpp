#include "shell/dump.h"

#include <cstdio>
#include <cstring>

#include "editor/status_title.h"
#include "life/cp866.h"
#include "life/field.h"
#include "music/music.h"
#include "platform/core/host_path.h"
#include "shell/identify_field.h"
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
      appendUtf8(out, byte < 0x80 ? byte : cp866ToUnicode(byte));
    }
  }
  out += '"';
}

// UTF-8 text as a JSON string.
void appendUtf8Text(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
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

void appendNumber(std::string& out, const char* name, long long value) {
  char text[96];
  std::snprintf(text, sizeof text, "\"%s\":%lld,", name, value);
  out += text;
}

void appendKey(std::string& out, const char* name) {
  out += '"';
  out += name;
  out += "\":";
}

void appendLines(std::string& out, const char* lines, int count, size_t bytes) {
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    appendString(out, lines + i * bytes, bytes);
  }
  out += ']';
}

}  // namespace

std::string stateJson() {
  std::string out = "{";
  // Every editor-state variable under its own name, in the order of its list.
#define DUMP_NUMBER(type, name, start) appendNumber(out, #name, name);
#define DUMP_FLAGS(name, count)    \
  {                                \
    appendKey(out, #name);         \
    appendFlags(out, name, count); \
    out += ',';                    \
  }
#define DUMP_LINES(name, lines, bytes)           \
  {                                              \
    appendKey(out, #name);                       \
    appendLines(out, &name[0][0], lines, bytes); \
    out += ',';                                  \
  }
#define DUMP_TEXT(name, bytes, dumped) \
  if (dumped) {                        \
    appendKey(out, #name);             \
    appendString(out, name, bytes);    \
    out += ',';                        \
  }
  EDITOR_STATE(DUMP_NUMBER, DUMP_FLAGS, DUMP_LINES, DUMP_TEXT)
  appendNumber(out, "musicEnabled", musicEnabled ? 1 : 0);
  appendNumber(out, "musicPlaying", musicPlaying());
  appendNumber(out, "population", fieldPopulation());
  // The title's text as it stands, not as the window last took it (a few times a second).
  appendKey(out, "title");
  appendUtf8Text(out, statusTitle());
  out += ',';
  appendKey(out, "identify");
  appendUtf8Text(out, lastIdentifyLine());
  out += ',';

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
  std::FILE* file = openFile(path, "wb");
  if (!file) return false;
  std::string text = stateJson();
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}
