// libadplug's AdLib MUS player fed from two memory blocks, rendered through one
// of the library's OPL emulators into mono samples.
#include "platform/adlib/render.h"

#include "platform/adlib/mame_opl.h"
#include "platform/adlib/mus_check.h"

#include <adplug/fprovide.h>
#include <adplug/mus.h>
#include <adplug/nemuopl.h>
#include <adplug/silentopl.h>
#include <adplug/wemuopl.h>
#include <binstr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The player opens the song by the name it is given and then asks for the bank
// under the song's base name with ".snd" (or other spellings it tries after a
// miss); every name ending in ".snd" gets the bank, anything else nothing.
struct MemoryProvider final : CFileProvider {
  const std::vector<uint8_t>* song = nullptr;
  const std::vector<uint8_t>* bank = nullptr;

  static bool endsWith(const std::string& name, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      char c = name[name.size() - n + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != suffix[i]) return false;
    }
    return true;
  }

  binistream* open(std::string name) const override {
    const std::vector<uint8_t>* block = nullptr;
    if (endsWith(name, ".mus")) block = song;
    else if (endsWith(name, ".snd")) block = bank;
    if (block == nullptr || block->empty()) return nullptr;
    // binisstream only reads; its constructor merely wants a non-const pointer.
    auto* stream = new binisstream(const_cast<uint8_t*>(block->data()), block->size());
    stream->setFlag(binio::BigEndian, false);
    stream->setFlag(binio::FloatIEEE);
    return stream;
  }

  void close(binistream* stream) const override { delete stream; }
};

// rewind(0) re-initialises the emulator, which silences every voice at once. A
// loop instead puts back only the player's read position and timing, as they
// were just after the first rewind, and lets the chip play on.
struct LoopingMusPlayer final : CmusPlayer {
  explicit LoopingMusPlayer(Copl* chip) : CmusPlayer(chip) {}

  struct Start {
    unsigned long pos;
    float timer;
    uint32_t counter;
    uint32_t ticks;
    uint8_t status;
  } start{};

  void keepStart() { start = {pos, timer, counter, ticks, status}; }

  // The per-voice volumes are left alone: they describe the chip as it is now,
  // and the player compares new velocities against them.
  void loopToStart() {
    pos = start.pos;
    timer = start.timer;
    counter = start.counter;
    ticks = start.ticks;
    status = start.status;
    songend = false;
  }
};

enum class Emulator { Woody, Mame, Nuked, Silent };

bool silentChip = false;

// MAME's YM3812 emulation: on our pieces its output is as smooth and as free of
// aliasing as Nuked's, at about an eighth of the processor time (0.33% of a
// core against 2.7% at 44100 Hz, as scripts/render-music.sh measures). It
// saturates at half of full scale, which the pieces keep below.
constexpr Emulator DEFAULT_EMULATOR = Emulator::Mame;

Emulator chosenEmulator() {
  if (silentChip) return Emulator::Silent;
  const char* name = std::getenv("COLONY_OPL");
  if (name == nullptr) return DEFAULT_EMULATOR;
  if (std::strcmp(name, "woody") == 0) return Emulator::Woody;
  if (std::strcmp(name, "mame") == 0) return Emulator::Mame;
  if (std::strcmp(name, "nuked") == 0) return Emulator::Nuked;
  return DEFAULT_EMULATOR;
}

}  // namespace

struct AdlibSong {
  std::vector<uint8_t> song;
  std::vector<uint8_t> bank;
  std::unique_ptr<Copl> opl;
  std::unique_ptr<LoopingMusPlayer> player;
  bool stereo = false;  // the Nuked emulator always writes left and right
  bool silent = false;  // the chip takes its registers and plays nothing
  int sampleRate = 0;
  double untilUpdate = 0;  // samples left before the player's next tick
  bool ended = false;
  bool looping = false;
  std::vector<int16_t> scratch;
};

void adlibSetSilentChip(bool silent) { silentChip = silent; }

AdlibSong* adlibOpen(const uint8_t* song, size_t songSize, const uint8_t* bank, size_t bankSize,
                     int sampleRate) {
  if (song == nullptr || songSize == 0 || sampleRate <= 0) return nullptr;
  if (!musSongIsReadable(song, songSize)) return nullptr;
  auto s = std::make_unique<AdlibSong>();
  s->song.assign(song, song + songSize);
  if (bank != nullptr) s->bank.assign(bank, bank + bankSize);
  s->sampleRate = sampleRate;
  switch (chosenEmulator()) {
    case Emulator::Woody: s->opl = std::make_unique<CWemuopl>(sampleRate, true, false); break;
    case Emulator::Mame: s->opl = std::make_unique<platform::adlib::MameOpl>(sampleRate); break;
    case Emulator::Nuked:
      s->opl = std::make_unique<CNemuopl>(sampleRate);
      s->stereo = true;
      break;
    case Emulator::Silent:
      s->opl = std::make_unique<CSilentopl>();
      s->silent = true;
      break;
  }
  s->player = std::make_unique<LoopingMusPlayer>(s->opl.get());
  MemoryProvider provider;
  provider.song = &s->song;
  provider.bank = &s->bank;
  if (!s->player->load("song.mus", provider)) return nullptr;
  s->scratch.reserve(2 * ADLIB_BLOCK_FRAMES);
  adlibRewind(s.get());
  return s.release();
}

int adlibInstrumentCount(const AdlibSong* s) {
  return s == nullptr ? 0 : static_cast<int>(s->player->getinstruments());
}

void adlibSetLooping(AdlibSong* s, bool looping) {
  if (s != nullptr) s->looping = looping;
}

void adlibRewind(AdlibSong* s) {
  if (s == nullptr) return;
  s->player->rewind(0);
  s->player->keepStart();
  s->untilUpdate = 0;
  s->ended = false;
}

namespace {

void runChip(AdlibSong* s, int16_t* mono, size_t frames) {
  if (s->silent) {
    std::fill(mono, mono + frames, int16_t{0});
  } else if (s->stereo) {
    s->scratch.resize(2 * frames);
    s->opl->update(s->scratch.data(), static_cast<int>(frames));
    for (size_t i = 0; i < frames; ++i) {
      mono[i] = static_cast<int16_t>((s->scratch[2 * i] + s->scratch[2 * i + 1]) / 2);
    }
  } else {
    s->opl->update(mono, static_cast<int>(frames));
  }
}

}  // namespace

bool adlibRender(AdlibSong* s, int16_t* mono, size_t frames) {
  if (s == nullptr) return false;
  while (frames > 0) {
    if (s->ended) {
      runChip(s, mono, frames);
      return false;
    }
    if (s->untilUpdate <= 0) {
      if (!s->player->update()) {
        if (!s->looping) {
          s->ended = true;
          continue;
        }
        // This tick is the first one of the next time round.
        s->player->loopToStart();
        s->player->update();
      }
      const float refresh = s->player->getrefresh();
      s->untilUpdate += refresh > 0 ? s->sampleRate / static_cast<double>(refresh) : frames;
    }
    const size_t n = std::min(frames, static_cast<size_t>(std::ceil(s->untilUpdate)));
    runChip(s, mono, n);
    mono += n;
    frames -= n;
    s->untilUpdate -= static_cast<double>(n);
  }
  return !s->ended;
}

void adlibClose(AdlibSong* s) { delete s; }
