// The AdLib music driver over the offline renderer: the song hand-over, the
// playing and looping flags, and the sample source for the audio output, which
// passes through the output stage. What the audio thread reads is changed only
// inside the backend's audio lock.
#include "platform/adlib/driver.h"

#include <algorithm>
#include <atomic>

#include "platform/adlib/output.h"
#include "platform/adlib/render.h"
#include "platform/core/backend.h"
#include "platform/platform.h"

namespace platform::adlib {
namespace {

bool cardPresent = false;
bool timerTaken = false;           // read by the audio thread
AdlibSong* song = nullptr;         // read by the audio thread
std::atomic<bool> playing{false};  // cleared by the audio thread at a song's end

struct AudioLock {
  AudioLock() { currentBackend().lockAudio(); }
  ~AudioLock() { currentBackend().unlockAudio(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

}  // namespace

void setCardPresent(bool present) { cardPresent = present; }

int detect() { return cardPresent ? 1 : 0; }

void installTimer() {
  AudioLock lock;
  timerTaken = true;
}

void restoreTimer() {
  AudioLock lock;
  timerTaken = false;
}

bool timerInstalled() { return timerTaken; }

int setSong(const uint8_t* songImage, size_t songSize, const uint8_t* bank, size_t bankSize) {
  // Opening builds an emulator: done before the lock so the audio thread is
  // never held up by it. A song the player refuses leaves the driver silent;
  // the result is 1 all the same, as the program relies on.
  AdlibSong* fresh = adlibOpen(songImage, songSize, bank, bankSize, SAMPLE_RATE);
  AdlibSong* old;
  {
    AudioLock lock;
    old = song;
    outputRelease(old);
    song = fresh;  // adlibOpen leaves looping off
  }
  adlibClose(old);
  return 1;
}

void start() {
  AudioLock lock;
  if (playing.load()) return;
  if (song != nullptr) {
    outputRelease(song);
    adlibRewind(song);
  }
  outputStart();
  playing.store(true);
}

void setLooping() {
  AudioLock lock;
  adlibSetLooping(song, true);
}

int isPlaying() { return playing.load() ? 1 : 0; }

void stop() {
  AudioLock lock;
  playing.store(false);
  outputStop();
}

void renderSamples(int16_t* out, size_t frames) {
  bool sounding = timerTaken && playing.load();
  if (sounding && song == nullptr) {
    // A song the player refused ends at once: nothing of it can be heard.
    playing.store(false);
    sounding = false;
  }
  if (outputRender(song, sounding, out, frames)) playing.store(false);
}

void resetDriver() {
  AdlibSong* old;
  {
    AudioLock lock;
    old = song;
    song = nullptr;
    playing.store(false);
    timerTaken = false;
    outputReset();
  }
  adlibClose(old);
}

}  // namespace platform::adlib
