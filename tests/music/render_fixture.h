// Rendering helpers for the music tests: a piece rendered through the real
// player, and the measures the tests take of the samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "music/compile.h"
#include "platform/adlib/output.h"
#include "platform/adlib/render.h"

inline constexpr int RATE = 44100;
inline constexpr size_t CHUNK = 441;  // 10 ms: the resolution of a measured length

// Renders from the current position until adlibRender reports the end (at most
// `limitSeconds`); the samples of the last, partly silent chunk are not kept.
inline std::vector<int16_t> renderToEnd(AdlibSong* song, double limitSeconds) {
  std::vector<int16_t> out;
  std::vector<int16_t> chunk(CHUNK);
  while (out.size() < limitSeconds * RATE && adlibRender(song, chunk.data(), CHUNK)) {
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

inline std::vector<int16_t> renderFrames(AdlibSong* song, size_t frames) {
  std::vector<int16_t> out(frames);
  adlibRender(song, out.data(), frames);
  return out;
}

inline double rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (from >= to) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline int peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// The largest second difference in [from, to): a step or a cut in the wave
// stands out against the smooth curves that the chip's sines make.
inline int roughness(const std::vector<int16_t>& s, size_t from, size_t to) {
  int worst = 0;
  for (size_t i = std::max<size_t>(from, 1); i + 1 < std::min(to, s.size()); ++i) {
    worst = std::max(worst, std::abs(s[i + 1] - 2 * s[i] + s[i - 1]));
  }
  return worst;
}

// The longest run of near-silence (every 10 ms block's RMS below `floor`), in seconds.
inline double longestSilence(const std::vector<int16_t>& s, double floor) {
  size_t run = 0, longest = 0;
  for (size_t at = 0; at + CHUNK <= s.size(); at += CHUNK) {
    run = rms(s, at, at + CHUNK) < floor ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return static_cast<double>(longest * CHUNK) / RATE;
}

// The samples as the card plays them: through the output stage's filter.
inline std::vector<int16_t> throughOutput(const std::vector<int16_t>& chip) {
  platform::adlib::OutputFilter filter;
  std::vector<int16_t> out;
  out.reserve(chip.size());
  for (int16_t v : chip) out.push_back(filter.process(v));
  return out;
}

// The largest magnitude of the mean over any one second, 10 ms apart.
inline double largestSecondMean(const std::vector<int16_t>& s) {
  double worst = 0, sum = 0;
  for (size_t i = 0; i < std::min<size_t>(s.size(), RATE); ++i) sum += s[i];
  for (size_t at = 0; at + RATE <= s.size(); at += CHUNK) {
    worst = std::max(worst, std::abs(sum) / RATE);
    for (size_t i = at; i < at + CHUNK && i + RATE < s.size(); ++i) sum += s[i + RATE] - s[i];
  }
  return worst;
}

inline double dbfs(double level) { return 20 * std::log10(std::max(level, 1e-9) / 32768.0); }

// The power spectrum of 4096-sample frames taken every quarter of a second,
// Hann-windowed and summed: bin k stands for k * RATE / 4096 Hz.
inline std::vector<double> powerSpectrum(const std::vector<int16_t>& s) {
  constexpr size_t N = 4096;
  std::vector<double> power(N / 2, 0);
  std::vector<std::complex<double>> a(N);
  for (size_t at = 0; at + N <= s.size(); at += RATE / 4) {
    for (size_t i = 0; i < N; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / N);
      a[i] = w * s[at + i];
    }
    for (size_t i = 1, j = 0; i < N; ++i) {  // in-place radix-2 FFT
      size_t bit = N >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= N; len <<= 1) {
      const std::complex<double> step =
          std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
      for (size_t i = 0; i < N; i += len) {
        std::complex<double> w = 1;
        for (size_t k = 0; k < len / 2; ++k, w *= step) {
          const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
          a[i + k] = u + v;
          a[i + k + len / 2] = u - v;
        }
      }
    }
    for (size_t k = 1; k < N / 2; ++k) power[k] += std::norm(a[k]);
  }
  return power;
}

inline double binHz(size_t k) { return static_cast<double>(k) * RATE / 4096; }

// The spectral centroid in Hz: the power-weighted mean frequency.
inline double spectralCentroid(const std::vector<int16_t>& s) {
  const std::vector<double> power = powerSpectrum(s);
  double weighted = 0, total = 0;
  for (size_t k = 1; k < power.size(); ++k) {
    weighted += power[k] * binHz(k);
    total += power[k];
  }
  return total > 0 ? weighted / total : 0;
}

// The share of the power above `hz`, in dB below the whole.
inline double powerAboveDb(const std::vector<int16_t>& s, double hz) {
  const std::vector<double> power = powerSpectrum(s);
  double above = 0, total = 0;
  for (size_t k = 1; k < power.size(); ++k) {
    total += power[k];
    if (binHz(k) > hz) above += power[k];
  }
  return 10 * std::log10(std::max(above, 1e-30) / std::max(total, 1e-30));
}

// The level (dBFS RMS) of every window of `seconds`, one a second.
inline std::vector<double> windowLevels(const std::vector<int16_t>& s, double seconds) {
  std::vector<double> levels;
  const size_t window = static_cast<size_t>(seconds * RATE);
  for (size_t at = 0; at + window <= s.size(); at += RATE) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += static_cast<double>(s[i]) * s[i];
    levels.push_back(
        20 * std::log10(std::max(std::sqrt(sum / static_cast<double>(window)), 1e-9) / 32768.0));
  }
  return levels;
}

// How far apart the loudest and the quietest 4-second window lie, in dB.
inline double loudnessSpan(const std::vector<int16_t>& s) {
  const std::vector<double> levels = windowLevels(s, 4);
  if (levels.empty()) return 0;
  return *std::max_element(levels.begin(), levels.end()) -
         *std::min_element(levels.begin(), levels.end());
}

struct OpenedSong {
  AdlibSong* song = nullptr;
  OpenedSong() = default;
  explicit OpenedSong(const CompiledPiece& p)
      : song(adlibOpen(p.song.data(), p.song.size(), p.bank.data(), p.bank.size(), RATE)) {}
  ~OpenedSong() { adlibClose(song); }
  OpenedSong(const OpenedSong&) = delete;
  OpenedSong& operator=(const OpenedSong&) = delete;
};

// Sets COLONY_OPL for one scope.
struct EmulatorChoice {
  std::string previous;
  bool had = false;
  explicit EmulatorChoice(const char* name) {
    if (const char* p = std::getenv("COLONY_OPL")) {
      previous = p;
      had = true;
    }
    setenv("COLONY_OPL", name, 1);
  }
  ~EmulatorChoice() {
    if (had) setenv("COLONY_OPL", previous.c_str(), 1);
    else unsetenv("COLONY_OPL");
  }
};
