// Usage: colony-demo [--seconds S] [--once] [--busy] [--work]
//   Logs every mouse event ("mouse MASK buttons B at X,Y"), every keyboard
//   byte ("key XX") and, after F1 took the hook away, every BIOS key ("bios
//   XXXX") until Enter. F10 or closing the window ends it with status 1, the
//   end of S seconds with status 0. The song repeats unless --once. With
//   --busy the main loop polls without waiting, as the editor's panels do;
//   with --work it also keeps the processor busy between polls and repaints
//   the picture each time, as a run at full speed does.
#include "demo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../../tests/platform/tiny_song.h"
#include "platform/platform.h"

namespace {

constexpr int SPLIT_ROW = 150;
constexpr uint32_t PICTURE_START = 320 * 50;  // the band below the split is at offset 0
constexpr uint8_t CURSOR_COLOUR = 255;

bool quitRequested = false;
volatile uint32_t workResult;  // keeps --work's arithmetic from being left out
bool biosRequested = false;
int pointerX = 160, pointerY = 100, pointerButtons = 0;
int drawnX = -1, drawnY = -1;
uint8_t underCursor[5][5];

void logLine(const char* text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The visible pixel (x, y) in video memory: above the split from the display
// start, below it from offset 0.
uint8_t& pixel(int x, int y) {
  uint32_t offset = y < SPLIT_ROW ? platform::displayStart + static_cast<uint32_t>(y) * 320
                                  : static_cast<uint32_t>(y - SPLIT_ROW) * 320;
  return platform::videoMemory[(offset + static_cast<uint32_t>(x)) & 0xFFFF];
}

void drawPicture() {
  platform::setVideoMode(0x13);
  // A colour ramp, with 255 white for the cursor.
  uint8_t table[256 * 3];
  for (int i = 0; i < 256; ++i) {
    table[3 * i] = static_cast<uint8_t>(i * 63 / 255);
    table[3 * i + 1] = static_cast<uint8_t>((i * 3) & 63);
    table[3 * i + 2] = static_cast<uint8_t>(63 - i * 63 / 255);
  }
  table[3 * 255] = table[3 * 255 + 1] = table[3 * 255 + 2] = 63;
  platform::writeColours(0, 256, table);
  // The picture: diagonal bands from PICTURE_START on; the status band at 0:
  // stripes of four colours.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      platform::videoMemory[(PICTURE_START + static_cast<uint32_t>(y * 320 + x)) & 0xFFFF] =
          static_cast<uint8_t>(16 + ((x + y) / 8) % 200);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 320; ++x)
      platform::videoMemory[y * 320 + x] = static_cast<uint8_t>(y < 2 ? 254 : 220 + (x / 80) * 8);
  platform::displayStart = static_cast<uint16_t>(PICTURE_START);
  platform::splitLine = 2 * SPLIT_ROW;
}

void drawCursor() {
  if (drawnX == pointerX && drawnY == pointerY) return;
  auto each = [](int cx, int cy, auto&& f) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        int x = cx + dx, y = cy + dy;
        if (x >= 0 && x < 320 && y >= 0 && y < 200) f(x, y, dx + 2, dy + 2);
      }
  };
  if (drawnX >= 0)
    each(drawnX, drawnY, [](int x, int y, int i, int j) { pixel(x, y) = underCursor[j][i]; });
  each(pointerX, pointerY, [](int x, int y, int i, int j) {
    underCursor[j][i] = pixel(x, y);
    if (i == 2 || j == 2) pixel(x, y) = CURSOR_COLOUR;
  });
  drawnX = pointerX;
  drawnY = pointerY;
}

void onMouse(int mask, int buttons, int x, int y, int, int) {
  char line[64];
  std::snprintf(line, sizeof line, "mouse %02X buttons %d at %d,%d", mask, buttons, x, y);
  logLine(line);
  pointerX = x;
  pointerY = y;
  pointerButtons = buttons;
}

void onKey(uint8_t byte) {
  char line[16];
  std::snprintf(line, sizeof line, "key %02X", byte);
  logLine(line);
  if (byte == 0x44) quitRequested = true;  // F10
  if (byte == 0x3B) biosRequested = true;  // F1
}

void onClose() {
  logLine("close");
  quitRequested = true;
}

// With the hook removed, keys reach the BIOS buffer; read them until Enter.
void readBiosKeys() {
  platform::setKeyboardHook(nullptr);
  logLine("bios keys until Enter");
  for (;;) {
    uint16_t k = platform::biosReadKey();
    char line[16];
    std::snprintf(line, sizeof line, "bios %04X", k);
    logLine(line);
    if (k == 0x1C0D || quitRequested) break;
  }
  platform::setKeyboardHook(onKey);
  logLine("hook again");
}

}  // namespace

int demoMain(int argc, char** argv) {
  double seconds = 0;
  bool once = false, busy = false, work = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--once") == 0) once = true;
    else if (std::strcmp(argv[i], "--busy") == 0) busy = true;
    else if (std::strcmp(argv[i], "--work") == 0) busy = work = true;
  }
  drawPicture();
  platform::setCloseHandler(onClose);
  if (platform::mouseReset() != 0) {
    platform::mouseSetRangeX(0, 319);
    platform::mouseSetRangeY(0, 199);
    platform::mouseSetPosition(160, 100);
    platform::mouseSetHandler(0x7F, onMouse);
  }
  platform::setKeyboardHook(onKey);

  const TinySong tune = makeTinySong({60, 64, 67, 72, 67, 64});
  bool music = platform::adlib::detect() == 1;
  logLine(music ? "card present" : "no card");
  if (music) {
    platform::adlib::installTimer();
    platform::adlib::setSong(tune.song.data(), tune.song.size(), tune.bank.data(),
                             tune.bank.size());
    platform::adlib::start();
    if (!once) platform::adlib::setLooping();
  }

  const uint64_t end = static_cast<uint64_t>(seconds * 1e6);
  bool wasPlaying = music;
  int status = 1;
  while (!quitRequested) {
    if (seconds > 0 && platform::nowMicros() >= end) {
      status = 0;
      break;
    }
    drawCursor();
    if (biosRequested) {
      biosRequested = false;
      readBiosKeys();
    }
    if (wasPlaying && !platform::adlib::isPlaying()) {
      logLine("music ended");
      wasPlaying = false;
    }
    if (work) {
      // About two milliseconds of arithmetic, then the picture's colours one
      // step round.
      const uint64_t until = platform::nowMicros() + 2000;
      uint32_t x = 1;
      while (platform::nowMicros() < until)
        for (int k = 0; k < 1000; ++k) x = x * 1664525u + 1013904223u;
      workResult = x;
      uint8_t first[3];
      std::memcpy(first, platform::colourTable[16], 3);
      platform::writeColours(16, 199, &platform::colourTable[17][0]);
      platform::writeColours(215, 1, first);
    }
    if (busy) platform::poll();
    else platform::waitRetrace();
  }
  if (music) {
    platform::adlib::stop();
    platform::adlib::restoreTimer();
  }
  platform::mouseSetHandler(0, nullptr);
  platform::setKeyboardHook(nullptr);
  logLine(status == 0 ? "time is up" : "quit");
  return status;
}
