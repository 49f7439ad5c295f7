#include "platform/core/wav.h"

#include "platform/core/host_path.h"

#include <cstring>

namespace platform {
namespace {

void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

void header(uint8_t* h, int sampleRate, uint64_t frames) {
  // A RIFF size field holds 32 bits; a longer recording keeps the largest size
  // that fits (readers then go by the file's length).
  uint64_t data = frames * 2;
  if (data > 0xFFFFFFFFull - 36) data = 0xFFFFFFFFull - 36;
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, static_cast<uint32_t>(36 + data));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, 1);  // mono
  put32(h + 24, static_cast<uint32_t>(sampleRate));
  put32(h + 28, static_cast<uint32_t>(sampleRate * 2));
  put16(h + 32, 2);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, static_cast<uint32_t>(data));
}

}  // namespace

bool wavOpen(WavWriter& w, const char* path, int sampleRate) {
  w = WavWriter{};
  w.file = openFile(path, "wb");
  if (w.file == nullptr) return false;
  w.sampleRate = sampleRate;
  uint8_t h[44];
  header(h, sampleRate, 0);
  w.failed = std::fwrite(h, 1, sizeof h, w.file) != sizeof h;
  return true;
}

void wavAppend(WavWriter& w, const int16_t* samples, size_t frames) {
  if (w.file == nullptr || frames == 0) return;
  uint8_t buffer[8192];
  while (frames > 0) {
    size_t n = frames < sizeof buffer / 2 ? frames : sizeof buffer / 2;
    for (size_t i = 0; i < n; ++i) put16(buffer + 2 * i, static_cast<uint16_t>(samples[i]));
    if (std::fwrite(buffer, 2, n, w.file) != n) w.failed = true;
    samples += n;
    frames -= n;
    w.frames += n;
  }
}

bool wavClose(WavWriter& w) {
  if (w.file == nullptr) return false;
  uint8_t h[44];
  header(h, w.sampleRate, w.frames);
  if (std::fseek(w.file, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, w.file) != sizeof h)
    w.failed = true;
  if (std::fclose(w.file) != 0) w.failed = true;
  w.file = nullptr;
  return !w.failed;
}

bool writeWav(const char* path, const int16_t* samples, size_t frames, int sampleRate) {
  WavWriter w;
  if (!wavOpen(w, path, sampleRate)) return false;
  wavAppend(w, samples, frames);
  return wavClose(w);
}

}  // namespace platform
