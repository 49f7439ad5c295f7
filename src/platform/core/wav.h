// The one WAV writer (the headless recording, mklib's rendered pieces): a mono
// 16-bit PCM file written as the samples come; the sizes in its header are
// filled in when it is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

struct WavWriter {
  std::FILE* file = nullptr;
  uint64_t frames = 0;
  int sampleRate = 0;
  bool failed = false;
};

bool wavOpen(WavWriter& w, const char* path, int sampleRate);
void wavAppend(WavWriter& w, const int16_t* samples, size_t frames);
// Writes the header's sizes and closes the file; false when any write failed.
bool wavClose(WavWriter& w);

// A whole recording at once; false when the file could not be written.
bool writeWav(const char* path, const int16_t* samples, size_t frames, int sampleRate);

}  // namespace platform
