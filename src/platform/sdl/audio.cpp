// The audio output: an SDL device at 44100 Hz, 16-bit, mono, whose callback
// pulls the AdLib driver's samples (the "timer interrupt" of the card). The
// callback keeps count of how late it comes, to show whether the output ever
// runs dry.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/adlib/driver.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's audio context, made before SDL opens its device so that SDL
// takes it. At the card's own rate, the browser resamples to the speaker's in
// its own code rather than SDL in WebAssembly on the page's main thread. The
// card plays only music, which needs no short latency: asked for a fifth of a
// second, the browser takes the output in blocks of that size and its audio
// threads wake a fifth as often as for its "playback" latency (Chromium: its
// audio service 1.1 -> 0.4 % of a core, the page's output thread 0.5 -> 0.1 %).
// The body is JavaScript, kept from the formatter.
// clang-format off
EM_JS(void, colonyMakeAudioContext, (int rate), {
  var sdl = Module['SDL2'] = Module['SDL2'] || {};
  if (sdl.audioContext) return;
  var Context = typeof AudioContext !== 'undefined' ? AudioContext
              : typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
  if (!Context) return;
  try {
    sdl.contextOptions = {latencyHint: 0.2, sampleRate: rate};
    sdl.audioContext = new Context(sdl.contextOptions);
  } catch (e) {
    sdl.audioContext = new Context();
  }
  autoResumeAudioContext(sdl.audioContext);
});
// clang-format on

// A context that plays costs the browser's audio threads and the page's
// callbacks the same whether it plays music or silence: while the card has
// nothing to play the context is suspended (and the page, which resumes a
// context the browser held back, leaves it so).
// The body is JavaScript, kept from the formatter.
// clang-format off
EM_JS(void, colonyRestSound, (int rest), {
  var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
  if (!ctx) return;
  Module['colonySoundResting'] = !!rest;
  if (rest) ctx.suspend();
  else ctx.resume();
});
// clang-format on
#endif

namespace platform::sdl {
namespace {

SDL_AudioDeviceID device = 0;
#ifdef __EMSCRIPTEN__
// A browser pays for every audio callback on its main thread: fewer, larger ones.
constexpr int BUFFER_FRAMES = 4096;
#else
constexpr int BUFFER_FRAMES = 1024;
#endif

struct Stats {
  uint64_t callbacks = 0;
  uint64_t late = 0;  // came more than half a buffer after it was due
  uint64_t lastStart = 0;
  uint64_t bufferMicros = 0;
  uint64_t renderTotal = 0;
  uint64_t renderMax = 0;
  uint64_t gapMax = 0;
} stats;  // written by the audio thread only, read after it stopped

bool rested = false;  // the next callback comes after a rest, not late

#ifdef __EMSCRIPTEN__
// The page's audio callbacks run on its main thread, between the program's
// steps, so these need no lock. A second of exact silence with no song
// playing: the fades and rings are over, and nothing sounds until the
// program next goes to the driver, which takes the audio lock first.
constexpr size_t REST_AFTER_FRAMES = adlib::SAMPLE_RATE;
size_t silentFrames = 0;
bool resting = false;

void restWhenSilent(const int16_t* samples, size_t frames) {
  bool silent = adlib::isPlaying() == 0;
  for (size_t i = 0; silent && i < frames; ++i) silent = samples[i] == 0;
  silentFrames = silent ? silentFrames + frames : 0;
  // Also when the page resumed a resting context: it goes back to rest.
  if (silentFrames >= REST_AFTER_FRAMES) {
    resting = true;
    colonyRestSound(1);
  }
}

void wakeFromRest() {
  silentFrames = 0;
  if (!resting) return;
  resting = false;
  rested = true;
  colonyRestSound(0);
}
#endif

void callback(void*, Uint8* stream, int len) {
  const uint64_t t0 = now();
  const size_t frames = static_cast<size_t>(len) / sizeof(int16_t);
  adlib::renderSamples(reinterpret_cast<int16_t*>(stream), frames);
  const uint64_t t1 = now();
#ifdef __EMSCRIPTEN__
  restWhenSilent(reinterpret_cast<const int16_t*>(stream), frames);
#endif
  if (stats.callbacks > 0 && !rested) {
    uint64_t gap = t0 - stats.lastStart;
    if (gap > stats.gapMax) stats.gapMax = gap;
    if (gap > stats.bufferMicros + stats.bufferMicros / 2) ++stats.late;
  }
  rested = false;
  stats.lastStart = t0;
  stats.renderTotal += t1 - t0;
  if (t1 - t0 > stats.renderMax) stats.renderMax = t1 - t0;
  ++stats.callbacks;
}

}  // namespace

bool openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The dummy driver plays nowhere: without a real output there is no card.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
#ifdef __EMSCRIPTEN__
  colonyMakeAudioContext(adlib::SAMPLE_RATE);
#endif
  SDL_AudioSpec want{}, have{};
  want.freq = adlib::SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_FRAMES;
  want.callback = callback;
  // SDL converts to whatever the device wants.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  stats = Stats{};
  stats.bufferMicros =
      static_cast<uint64_t>(have.samples) * 1000000u / static_cast<uint64_t>(have.freq);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void closeAudio() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
}

void lockAudio() {
  if (device == 0) return;
  SDL_LockAudioDevice(device);
#ifdef __EMSCRIPTEN__
  wakeFromRest();
#endif
}

void unlockAudio() {
  if (device != 0) SDL_UnlockAudioDevice(device);
}

void reportAudioStats() {
  if (std::getenv("COLONY_AUDIO_STATS") == nullptr || stats.callbacks == 0) return;
  const double buffer = static_cast<double>(stats.bufferMicros) / 1000.0;
  std::fprintf(
      stderr,
      "colony: audio: %llu callbacks of %.1f ms, %llu late (gap > 1.5 buffers), "
      "longest gap %.1f ms, render mean %.3f ms max %.3f ms (%.1f%% of a buffer)\n",
      static_cast<unsigned long long>(stats.callbacks), buffer,
      static_cast<unsigned long long>(stats.late), static_cast<double>(stats.gapMax) / 1000.0,
      static_cast<double>(stats.renderTotal) / 1000.0 / static_cast<double>(stats.callbacks),
      static_cast<double>(stats.renderMax) / 1000.0,
      100.0 * static_cast<double>(stats.renderMax) / static_cast<double>(stats.bufferMicros));
}

}  // namespace platform::sdl
