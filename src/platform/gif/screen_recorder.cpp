#include "platform/gif/screen_recorder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/replace_file.h"
#include "platform/gif/gif_writer.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr int PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr uint64_t MIN_FRAME_MICROS = 20000;

struct Frame {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(PIXELS);
  uint8_t colours[256][3] = {};
  bool same(const Frame& o) const {
    return pixels == o.pixels && std::memcmp(colours, o.colours, sizeof colours) == 0;
  }
};

struct Recording {
  GifWriter* writer = nullptr;
  std::vector<uint8_t> bytes;  // the GIF so far: it reaches the disk whole when it ends
  std::string path;
  uint64_t started = 0;
  uint64_t heldSince = 0;     // when the held frame came on screen
  int64_t writtenCentis = 0;  // the delays written so far
  bool haveWritten = false;
  Frame held, written, scratch;  // the frame on screen, the last one in the file, a new one
  int frames = 0;
} rec;

// The held frame goes into the file, lasting until `until`; only the rectangle
// that changed when the colours stayed the same.
void writeHeld(uint64_t until) {
  const int64_t end = static_cast<int64_t>((until - rec.started) / 10000);
  const int delay = static_cast<int>(std::max<int64_t>(2, end - rec.writtenCentis));
  rec.writtenCentis += delay;
  int left = 0, top = 0, right = SCREEN_WIDTH - 1, bottom = SCREEN_HEIGHT - 1;
  if (rec.haveWritten &&
      std::memcmp(rec.held.colours, rec.written.colours, sizeof rec.held.colours) == 0) {
    left = SCREEN_WIDTH, top = SCREEN_HEIGHT, right = -1, bottom = -1;
    for (int i = 0; i < PIXELS; ++i)
      if (rec.held.pixels[i] != rec.written.pixels[i]) {
        const int x = i % SCREEN_WIDTH, y = i / SCREEN_WIDTH;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    if (right < 0) left = top = right = bottom = 0;  // no change: one pixel carries the delay
  }
  gifAddFrame(rec.writer, rec.held.pixels.data(), rec.held.colours, left, top, right - left + 1,
              bottom - top + 1, delay);
  rec.written = rec.held;
  rec.haveWritten = true;
  ++rec.frames;
}

// The first of colony-000.gif to colony-999.gif that is free, or "".
std::string freeName() {
  char name[32];
  for (int n = 0; n < 1000; ++n) {
    std::snprintf(name, sizeof name, "colony-%03d.gif", n);
    struct stat st;
    if (stat(name, &st) != 0) return name;
  }
  return "";
}

const char* lineFor(WriteProblem problem) {
  switch (problem) {
    case WriteProblem::DiskFull: return "DISK FULL";
    case WriteProblem::FolderReadOnly: return "FOLDER IS READ-ONLY";
    case WriteProblem::FileWriteProtected: return "FILE IS WRITE-PROTECTED";
    default: return "CANNOT WRITE FILE";
  }
}

}  // namespace

bool screenRecording() { return rec.writer != nullptr; }
const std::string& recordingPath() { return rec.path; }

void toggleScreenRecording() {
  if (screenRecording()) {
    stopScreenRecording();
    return;
  }
  rec.path = freeName();
  if (rec.path.empty()) {
    reportHostProblem("NO FREE RECORDING NAME", "colony-999.gif");
    return;
  }
  rec.bytes.clear();
  rec.writer = gifCreateInMemory(&rec.bytes, SCREEN_WIDTH, SCREEN_HEIGHT);
  if (rec.writer == nullptr) {
    reportHostProblem("CANNOT WRITE FILE", rec.path.c_str());
    return;
  }
  rec.started = rec.heldSince = nowMicros();
  rec.writtenCentis = 0;
  rec.haveWritten = false;
  rec.frames = 0;
  composeFrameIndices(rec.held.pixels.data(), rec.held.colours);
}

void recordScreenFrame() {
  if (!screenRecording()) return;
  const uint64_t now = nowMicros();
  if (now - rec.started >= RECORDING_LIMIT_MICROS) {
    stopScreenRecording();
    return;
  }
  if (now - rec.heldSince < MIN_FRAME_MICROS) return;
  composeFrameIndices(rec.scratch.pixels.data(), rec.scratch.colours);
  if (rec.scratch.same(rec.held)) return;
  writeHeld(now);
  std::swap(rec.held, rec.scratch);
  rec.heldSince = now;
}

void stopScreenRecording() {
  if (!screenRecording()) return;
  const uint64_t end = std::min(nowMicros(), rec.started + RECORDING_LIMIT_MICROS);
  writeHeld(std::max(end, rec.heldSince + MIN_FRAME_MICROS));
  const bool encoded = gifClose(rec.writer);
  rec.writer = nullptr;
  // Its name is taken now: one that came meanwhile is not written over.
  const std::string name = freeName();
  if (!name.empty()) rec.path = name;
  WriteProblem problem = WriteProblem::None;
  if (!encoded) reportHostProblem("CANNOT WRITE FILE", rec.path.c_str());
  else if (name.empty()) reportHostProblem("NO FREE RECORDING NAME", rec.path.c_str());
  else if (!replaceFile(rec.path.c_str(), rec.bytes.data(), rec.bytes.size(), true, nullptr,
                        &problem))
    reportHostProblem(lineFor(problem), rec.path.c_str());
  rec.bytes.clear();
  rec.bytes.shrink_to_fit();
}

}  // namespace platform
