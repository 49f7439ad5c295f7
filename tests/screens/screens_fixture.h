// Set-up for the presentation screens' tests: a backend on the virtual clock
// that renders the emulated card's music as time passes (so pieces end) and
// runs watchers at every poll (to look at the screen mid-sequence and to give
// input at chosen moments), a small library built from pictures made here,
// and the heap in use, to show that a screen gives back all it took.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes its allocator has handed out.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/keyboard.h"
#include "library_writer.h"
#include "music/compile.h"
#include "music/music.h"
#include "platform/adlib/driver.h"
#include "platform/core/backend.h"
#include "platform/core/events.h"
#include "platform/core/inject.h"
#include "platform/platform.h"
#include "res/library.h"
#include "screens/title.h"
#include "shell/program_state.h"
#include "state/state.h"

namespace screens_test {

// ------------------------------------------------------------------ backend
// A watcher runs at every poll until it answers true. Finished ones stay in
// the list, so that no memory is given back while a test counts the heap.
using Watcher = std::function<bool()>;
struct Watching {
  Watcher look;
  bool done = false;
};

inline std::vector<Watching> watchers;
inline uint64_t renderedFrames = 0;
inline uint64_t musicEndedAt = 0;  // when a playing song last stopped by itself
inline bool wasPlaying = false;
// A sequence that never ends fails the test instead of running for ever.
inline uint64_t timeLimit = 0;
inline bool limitHit = false;

inline uint64_t now() { return platform::virtualClock::now(); }
inline double seconds() { return static_cast<double>(now()) / 1e6; }

inline void renderAudio() {
  const uint64_t target = now() * platform::adlib::SAMPLE_RATE / 1000000u;
  int16_t block[64];
  while (renderedFrames < target) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(target - renderedFrames, 64));
    bool before = platform::adlib::isPlaying() == 1;
    platform::adlib::renderSamples(block, n);
    renderedFrames += n;
    if (before && platform::adlib::isPlaying() == 0)
      musicEndedAt = renderedFrames * 1000000u / platform::adlib::SAMPLE_RATE;
  }
}

inline void key(uint8_t scan) {
  platform::injectKey(scan, false, true, static_cast<uint16_t>(scan << 8));
  platform::injectKey(scan, false, false, 0);
}
inline void click(int button = 0) {
  platform::injectMouseButton(button, true);
  platform::injectMouseButton(button, false);
}
inline constexpr uint8_t KEY_A = 30;

inline void advance(uint64_t t) {
  platform::virtualClock::advanceTo(t);
  renderAudio();
  if (timeLimit && now() >= timeLimit && !limitHit) {
    limitHit = true;
    ADD_FAILURE() << "still running after " << seconds() << " s of virtual time";
    key(KEY_A);
    click();
  }
  if (timeLimit && now() >= timeLimit + 100000000u) std::abort();
}

inline void sleepUntil(uint64_t deadline) {
  // A watcher may want to look before the deadline: waits go a frame at most.
  uint64_t step = platform::frameStartMicros(platform::frameAt(now()) + 1);
  advance(std::min(deadline, std::max(step, now() + 1)));
}
inline void idle() { advance(now() + 1000); }
inline void pump() {
  for (size_t i = 0; i < watchers.size(); ++i)
    if (!watchers[i].done && watchers[i].look()) watchers[i].done = true;
}
inline void nothing() {}
inline void noWarp(int, int) {}
inline void noShutdown(int) {}

inline const platform::Backend backend = {now,    sleepUntil, idle,    pump,      nothing,
                                          noWarp, nothing,    nothing, noShutdown};

// Runs `action` once virtual time has reached t.
inline void at(double t, std::function<void()> action) {
  watchers.push_back({[t, action = std::move(action)] {
    if (seconds() < t) return false;
    action();
    return true;
  }});
}
// Runs `action` at the first poll at which `condition` holds.
inline void when(std::function<bool()> condition, std::function<void()> action) {
  watchers.push_back({[condition = std::move(condition), action = std::move(action)] {
    if (!condition()) return false;
    action();
    return true;
  }});
}
// Runs `look` at every poll from now on.
inline void always(std::function<void()> look) {
  watchers.push_back({[look = std::move(look)] {
    look();
    return false;
  }});
}

// ------------------------------------------------------------------ pictures
inline std::vector<uint8_t> makeImage(int width, int height,
                                      const std::function<uint8_t(int, int)>& pixel) {
  std::vector<uint8_t> image(4 + static_cast<size_t>(width) * height);
  image[0] = static_cast<uint8_t>((width - 1) & 0xFF);
  image[1] = static_cast<uint8_t>((width - 1) >> 8);
  image[2] = static_cast<uint8_t>((height - 1) & 0xFF);
  image[3] = static_cast<uint8_t>((height - 1) >> 8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image[4 + static_cast<size_t>(y) * width + x] = pixel(x, y);
  return image;
}

// The title's pictures: each colour range tells where a pixel came from.
inline uint8_t backgroundPixel(int x, int y) {
  return static_cast<uint8_t>(100 + (x + 3 * y) % 50);
}
inline constexpr int TEXTURE_HEIGHT = 24;
inline uint8_t texturePixel(int x, int y) { return static_cast<uint8_t>(200 + (3 * x + y) % 50); }
inline constexpr int WORD_WIDTH = 60, WORD_HEIGHT = 20, WORD_TOP = 12;
// Only colours 12 and 11, so that each step of the slide covers the word's whole
// rectangle; the first two columns are all 12, so the word's front shows.
inline uint8_t wordPixel(int x, int y) { return x < 2 || (x + y) % 3 != 0 ? 12 : 11; }
// Frame j of letter animation a: a rectangle growing with j in a colour of its
// own, its top-left pixel the transparent key.
inline int frameWidth(int j) { return 7 + 4 * j; }
inline int frameHeight(int j) { return 3 + 4 * j; }
inline uint8_t frameColour(int a, int j) { return static_cast<uint8_t>(160 + 9 * a + j); }
inline uint8_t aboutPixel(int x, int y) { return static_cast<uint8_t>((7 * x + 3 * y) & 0xFF); }

inline constexpr int LETTER_X[LETTER_ANIMATIONS] = {6, 59, 104, 150, 208, 270};
inline constexpr int LETTER_Y = 154;

inline std::vector<uint8_t> titlePalette() {
  std::vector<uint8_t> p(768);
  for (int k = 0; k < 256; ++k) {
    p[3 * k] = static_cast<uint8_t>(1 + k % 63);
    p[3 * k + 1] = static_cast<uint8_t>(1 + (5 * k) % 63);
    p[3 * k + 2] = static_cast<uint8_t>(1 + (11 * k) % 63);
  }
  return p;
}
inline std::vector<uint8_t> schemePalette() {
  std::vector<uint8_t> p(300);
  for (int k = 0; k < 100; ++k) {
    p[3 * k] = static_cast<uint8_t>(k % 64);
    p[3 * k + 1] = static_cast<uint8_t>(63 - k % 64);
    p[3 * k + 2] = 20;
  }
  return p;
}
inline std::vector<uint8_t> letterSet() {
  std::vector<uint8_t> set;
  for (int a = 0; a < LETTER_ANIMATIONS; ++a)
    for (int j = 0; j < LETTER_FRAMES; ++j) {
      auto frame = makeImage(frameWidth(j), frameHeight(j), [&](int x, int y) {
        return x == 0 && y == 0 ? LETTER_KEY : frameColour(a, j);
      });
      set.insert(set.end(), frame.begin(), frame.end());
    }
  return set;
}

// One piece of `bars` bars of two seconds each.
inline void addPiece(std::vector<LibEntry>& entries, const std::string& name, int bars) {
  std::string score =
      "tempo 120\nmeter 4/4\n"
      "instrument tone\n  modulator multi=1 level=20\n  carrier multi=1 level=0\nend\n"
      "voice v ch=0 inst=tone\n";
  for (int b = 0; b < bars; ++b) score += "v: | c4/4 e4/4 g4/4 c5/4 |\n";
  CompiledPiece piece;
  std::vector<std::string> errors;
  auto noInclude = [](const std::string&, std::string&) { return false; };
  if (!compileScore(score, name + ".score", noInclude, piece, errors)) {
    ADD_FAILURE() << "test score: " << (errors.empty() ? "" : errors[0]);
    return;
  }
  entries.push_back({name + ".mus", piece.song});
  entries.push_back({name + ".snd", piece.bank});
}

struct LibraryContent {
  std::vector<LibEntry> entries;

  LibraryContent& put(const std::string& name, std::vector<uint8_t> data) {
    for (LibEntry& e : entries)
      if (e.name == name) {
        e.data = std::move(data);
        return *this;
      }
    entries.push_back({name, std::move(data)});
    return *this;
  }
  LibraryContent& drop(const std::string& name) {
    std::erase_if(entries, [&](const LibEntry& e) { return e.name == name; });
    return *this;
  }
};

// Everything the title and the about screen load; the title piece lasts
// `titleBars` bars, the about piece `aboutBars`.
inline LibraryContent screensLibrary(int titleBars = 8, int aboutBars = 1) {
  LibraryContent lib;
  lib.put("12.pal", schemePalette());
  lib.put("life.col", titlePalette());
  lib.put("backgr.img", makeImage(320, 200, backgroundPixel));
  lib.put("life.img", makeImage(320, TEXTURE_HEIGHT, texturePixel));
  lib.put("letters.img", makeImage(WORD_WIDTH, WORD_HEIGHT, wordPixel));
  lib.put("edit", letterSet());
  lib.put("f1.img", makeImage(320, 200, aboutPixel));
  addPiece(lib.entries, "qz_title", titleBars);
  addPiece(lib.entries, "qz_about", aboutBars);
  addPiece(lib.entries, "qz_mood", 2);
  return lib;
}

// The archive written to a temporary file and opened as the library.
struct OpenLibrary {
  std::filesystem::path path;

  explicit OpenLibrary(const LibraryContent& content) {
    path = std::filesystem::temp_directory_path() /
           ("screens_test_" + std::to_string(::getpid()) + ".lib");
    std::vector<uint8_t> bytes = buildLibrary(content.entries);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(openLibrary(path.string().c_str()), 1);
  }
  ~OpenLibrary() {
    closeLibrary();
    std::filesystem::remove(path);
  }
  OpenLibrary(const OpenLibrary&) = delete;
  OpenLibrary& operator=(const OpenLibrary&) = delete;
};

// ---------------------------------------------------------------- the machine
inline const std::vector<uint8_t>& pointerPicture() {
  static const std::vector<uint8_t> p =
      makeImage(6, 8, [](int x, int y) { return static_cast<uint8_t>(x > y ? 0 : 252); });
  return p;
}

// A fresh machine in mode 13h with the input layer running (the cursor
// hidden, as during start-up), the editor's globals at their start values and
// the card present when `sound` is set.
inline void resetMachine(bool sound, double limitSeconds = 400) {
  platform::setBackend(&backend);
  platform::virtualClock::reset();
  platform::resetInput();
  watchers.clear();
  watchers.reserve(64);
  renderedFrames = 0;
  musicEndedAt = 0;
  limitHit = false;
  timeLimit = static_cast<uint64_t>(limitSeconds * 1e6);
  resetProgramState();
  platform::adlib::resetDriver();
  platform::adlib::setCardPresent(sound);
  if (sound) detectMusicCard();
  enterGraphicsMode();
  std::memset(platform::videoMemory, 0, sizeof platform::videoMemory);
  std::memset(platform::colourTable, 0, sizeof platform::colourTable);
  cursorInit(pointerPicture().data(), 0, 0);
}

inline void leaveMachine() {
  watchers.clear();
  timeLimit = 0;
  cursorShutdown();
  resetMusic();
  platform::adlib::resetDriver();
  platform::adlib::setCardPresent(false);
  platform::setBackend(nullptr);
}

// Plays a little of the mood piece and lets it go: whatever the player and its
// emulator set up once for good is then in place before a test counts the heap.
inline void warmUpMusic() {
  int16_t piece = currentMusic;
  currentMusic = MusicMood;
  playMusic("qz_mood");
  platform::waitMillis(100);
  stopMusic();
  platform::adlib::resetDriver();
  currentMusic = piece;
}

// The start-up's frame around the title: its piece plays once.
inline void runTitle() {
  toggleSongLooping();
  playTitle();
  toggleSongLooping();
}

// Bytes the program holds on the heap, counted exactly in the sanitizer build
// (where LeakSanitizer also checks at exit). The plain allocator's statistics
// count the freed blocks it caches per thread as still in use, so there the
// tests leave the count out.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool heapCounted = true;
inline size_t heapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
inline constexpr bool heapCounted = false;
inline size_t heapInUse() { return 0; }
#endif

// ------------------------------------------------------------------- looking
inline uint8_t vram(int x, int y) { return platform::videoMemory[(y * 320 + x) & 0xFFFF]; }

inline bool colourIs(int c, const uint8_t* rgb) {
  return std::memcmp(platform::colourTable[c], rgb, 3) == 0;
}
inline bool colourBlack(int c) {
  static const uint8_t black[3] = {0, 0, 0};
  return colourIs(c, black);
}
inline bool allColoursBlack() {
  for (int c = 0; c < 256; ++c)
    if (!colourBlack(c)) return false;
  return true;
}
inline bool screenIsColour(uint8_t colour) {
  for (int i = 0; i < 64000; ++i)
    if (platform::videoMemory[i] != colour) return false;
  return true;
}
inline bool screenShowsBackground() {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (vram(x, y) != backgroundPixel(x, y)) return false;
  return true;
}

// The column where the sliding word's front is, or -1 before it came in.
inline int wordFront() {
  for (int x = 0; x < 320; ++x)
    if (vram(x, WORD_TOP) != backgroundPixel(x, WORD_TOP)) return x;
  return -1;
}

// What the word's band shows with its front at column `front`: the word's
// columns, then its last column repeated up to column 318 (the pixels it left
// behind as it moved), each pixel coloured from the picture at its own column.
inline uint8_t expectedBand(int front, int x, int y) {
  int py = y - WORD_TOP;
  if (x < front || x > 318) return backgroundPixel(x, y);
  int px = std::min(x - front, WORD_WIDTH - 1);
  return wordPixel(px, py) == 12 ? texturePixel(x, py) : backgroundPixel(x, py);
}
inline bool bandMatches(int front) {
  for (int y = WORD_TOP; y < WORD_TOP + WORD_HEIGHT; ++y)
    for (int x = 0; x < 320; ++x)
      if (vram(x, y) != expectedBand(front, x, y)) return false;
  return true;
}

// Which frame of animation a its letter's place shows: 0..8, -1 for the
// background there, -2 for anything else.
inline int letterFrameShown(int a) {
  int x0 = LETTER_X[a];
  auto backgroundThere = [&] {
    for (int y = 0; y < LETTER_HEIGHT; ++y)
      for (int x = 0; x < LETTER_WIDTH; ++x)
        if (vram(x0 + x, LETTER_Y + y) != backgroundPixel(x0 + x, LETTER_Y + y)) return false;
    return true;
  };
  if (backgroundThere()) return -1;
  for (int j = 0; j < LETTER_FRAMES; ++j) {
    bool match = true;
    for (int y = 0; y < LETTER_HEIGHT && match; ++y)
      for (int x = 0; x < LETTER_WIDTH && match; ++x) {
        bool inFrame = x < frameWidth(j) && y < frameHeight(j) && !(x == 0 && y == 0);
        uint8_t want = inFrame ? frameColour(a, j) : backgroundPixel(x0 + x, LETTER_Y + y);
        match = vram(x0 + x, LETTER_Y + y) == want;
      }
    if (match) return j;
  }
  return -2;
}

}  // namespace screens_test
