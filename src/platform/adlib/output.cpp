// The output stage: one song's way out (playing, fading, ringing), the fades
// of released songs waiting to be mixed in, and the filter every sample
// passes. Runs on the audio thread inside the audio lock; outputRelease, the
// only one that renders ahead, renders at most one fade. Its buffers are fixed:
// the heap is the same before and after any piece.
#include "platform/adlib/output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/adlib/driver.h"
#include "platform/adlib/render.h"

namespace platform::adlib {
namespace {

constexpr size_t FADE_FRAMES = static_cast<size_t>(SAMPLE_RATE) * FADE_MILLIS / 1000;
constexpr size_t RING_FRAMES = static_cast<size_t>(SAMPLE_RATE) * RING_MILLIS / 1000;
// A ring whose samples stay this small this long has died away.
constexpr int QUIET_LEVEL = 8;
constexpr size_t QUIET_FRAMES = SAMPLE_RATE / 20;
// MAME's chip puts a DC offset under every phase-modulated note, so each chord
// of a pad steps the DC; a first-order high-pass lets each step through for its
// time constant. At 16 Hz (10 ms) the mean over any second of the pieces stays
// below -50 dBFS; at 10 Hz the mood piece's held chords reached -48.6. The
// lowest note the pieces play, E1 at 41 Hz, loses 0.6 dB.
constexpr double CUTOFF_HZ = 16.0;
constexpr size_t BLOCK_FRAMES = ADLIB_BLOCK_FRAMES;
const double POLE = std::exp(-2.0 * std::numbers::pi * CUTOFF_HZ / SAMPLE_RATE);

enum class Phase { Silent, Playing, Fading, Ringing };

struct Stage {
  Phase phase = Phase::Silent;
  bool heard = false;  // Playing: the song has sounded (its timer was taken)
  size_t left = 0;     // Fading, Ringing: frames until silence
  size_t quiet = 0;    // Ringing: frames in a row below QUIET_LEVEL
  // Released songs' fades, keptAt to keptEnd: each starts when it is released
  // and lasts at most one fade, so one fade's room holds them all.
  std::array<float, FADE_FRAMES> kept{};
  size_t keptAt = 0;
  size_t keptEnd = 0;
  std::array<int16_t, BLOCK_FRAMES> chip{};
  std::array<float, BLOCK_FRAMES> mix{};
  std::array<float, FADE_FRAMES> fade{};
  OutputFilter filter;
} stage;

// The gain `left` frames before a fade reaches silence.
float fadeGain(size_t left) {
  return left >= FADE_FRAMES ? 1.0f : static_cast<float>(left) / static_cast<float>(FADE_FRAMES);
}

// `frames` (at most a block) of the song into stage.chip; false at its end.
bool renderSong(AdlibSong* song, size_t frames) {
  return adlibRender(song, stage.chip.data(), frames);
}

void fadeInto(float* mix, AdlibSong* song, size_t frames) {
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(frames - done, BLOCK_FRAMES);
    renderSong(song, n);
    for (size_t i = 0; i < n; ++i) mix[done + i] = stage.chip[i] * fadeGain(stage.left - i);
    stage.left -= n;
    done += n;
  }
  if (stage.left == 0) stage.phase = Phase::Silent;
}

// Stage.left counts down by the frames rendered; false once the ring is over.
bool ringBlock(float* mix, AdlibSong* song, size_t frames) {
  renderSong(song, frames);
  for (size_t i = 0; i < frames; ++i) {
    const int v = stage.chip[i];
    stage.quiet = std::abs(v) < QUIET_LEVEL ? stage.quiet + 1 : 0;
    if (stage.quiet >= QUIET_FRAMES) {
      stage.phase = Phase::Silent;
      return false;
    }
    mix[i] = static_cast<float>(v) * fadeGain(stage.left - i);
  }
  stage.left -= frames;
  if (stage.left == 0) stage.phase = Phase::Silent;
  return stage.left > 0;
}

void ringInto(float* mix, AdlibSong* song, size_t frames) {
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(frames - done, BLOCK_FRAMES);
    if (!ringBlock(mix + done, song, n)) return;
    done += n;
  }
}

// The song's part of the next `frames` samples into mix (zeroed before).
bool songInto(float* mix, AdlibSong* song, bool timer, size_t frames) {
  if (song == nullptr) return false;
  switch (stage.phase) {
    case Phase::Silent: return false;
    case Phase::Playing: {
      if (!timer) return false;
      stage.heard = true;
      const bool ended = !renderSong(song, frames);
      for (size_t i = 0; i < frames; ++i) mix[i] = stage.chip[i];
      if (ended) {
        stage.phase = Phase::Ringing;
        stage.left = RING_FRAMES;
        stage.quiet = 0;
      }
      return ended;
    }
    case Phase::Fading: fadeInto(mix, song, std::min(frames, stage.left)); return false;
    case Phase::Ringing: ringInto(mix, song, std::min(frames, stage.left)); return false;
  }
  return false;
}

}  // namespace

int16_t OutputFilter::process(double chip) {
  double y = POLE * lastOut + OUTPUT_GAIN * (chip - lastIn);
  // Settles on exact silence instead of creeping towards it.
  if (chip == 0 && lastIn == 0 && std::abs(y) < 0.05) y = 0;
  lastIn = chip;
  lastOut = y;
  return static_cast<int16_t>(std::lround(std::clamp(y, -32768.0, 32767.0)));
}

void outputStart() {
  stage.phase = Phase::Playing;
  stage.heard = false;
  stage.left = 0;
  stage.quiet = 0;
}

void outputStop() {
  if (stage.phase != Phase::Playing) return;
  if (!stage.heard) {
    stage.phase = Phase::Silent;
    return;
  }
  stage.phase = Phase::Fading;
  stage.left = FADE_FRAMES;
}

void outputRelease(AdlibSong* song) {
  outputStop();
  if (song == nullptr || stage.phase == Phase::Silent) {
    stage.phase = Phase::Silent;
    return;
  }
  // A ring is cut to a fade: the new piece is what is to be heard now.
  if (stage.phase == Phase::Ringing) stage.left = std::min(stage.left, FADE_FRAMES);
  const size_t frames = std::min(stage.left, FADE_FRAMES);
  // What is still to come of earlier fades moves to the front.
  const size_t waiting = stage.keptEnd - stage.keptAt;
  std::copy(stage.kept.begin() + static_cast<std::ptrdiff_t>(stage.keptAt),
            stage.kept.begin() + static_cast<std::ptrdiff_t>(stage.keptEnd), stage.kept.begin());
  std::fill(stage.kept.begin() + static_cast<std::ptrdiff_t>(waiting), stage.kept.end(), 0.0f);
  stage.keptAt = 0;
  stage.keptEnd = std::max(waiting, frames);
  stage.fade.fill(0.0f);
  if (stage.phase == Phase::Fading) fadeInto(stage.fade.data(), song, frames);
  else ringInto(stage.fade.data(), song, frames);
  for (size_t i = 0; i < frames; ++i) stage.kept[i] += stage.fade[i];
  stage.phase = Phase::Silent;
}

bool outputRender(AdlibSong* song, bool timer, int16_t* out, size_t frames) {
  bool ended = false;
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(frames - done, BLOCK_FRAMES);
    float* mix = stage.mix.data();
    std::fill(mix, mix + n, 0.0f);
    ended = songInto(mix, song, timer, n) || ended;
    const size_t kept = std::min(n, stage.keptEnd - stage.keptAt);
    for (size_t i = 0; i < kept; ++i) mix[i] += stage.kept[stage.keptAt + i];
    stage.keptAt += kept;
    for (size_t i = 0; i < n; ++i) out[done + i] = stage.filter.process(mix[i]);
    done += n;
  }
  return ended;
}

void outputReset() { stage = Stage{}; }

}  // namespace platform::adlib
