#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/rule_panel.h"
#include "engine/blocks.h"
#include "gfx/screen.h"
#include "life/field.h"
#include "platform/core/backend.h"
#include "platform/core/events.h"
#include "platform/platform.h"
#include "res/library.h"
#include "shell/program_state.h"
#include "state/report.h"
#include "state/state.h"
#include "support.h"
#include "ui/messages.h"

namespace {

uint64_t now() { return platform::virtualClock::now(); }
void sleepUntil(uint64_t deadline) { platform::virtualClock::advanceTo(deadline); }
void idle() { platform::virtualClock::advanceTo(now() + 1000); }
// A key for every wait: the BIOS service gets Enter whenever nothing is queued.
void pressEnter() {
  if (platform::hostEventsQueued()) return;
  platform::HostEvent e{platform::HostEvent::Key};
  e.scan = 0x1C;
  e.down = true;
  e.biosCode = 0x1C0D;
  platform::pushHostEvent(e);
}
void nothing() {}
void noWarp(int, int) {}
void noShutdown(int) {}

const platform::Backend answeringBackend = {now,    sleepUntil, idle,    pressEnter, nothing,
                                            noWarp, nothing,    nothing, noShutdown};

std::vector<uint8_t> windowPicture(int width, int height) {
  std::vector<uint8_t> p(4 + static_cast<size_t>(width) * height, 163);
  p[0] = static_cast<uint8_t>((width - 1) & 0xFF);
  p[1] = static_cast<uint8_t>((width - 1) >> 8);
  p[2] = static_cast<uint8_t>((height - 1) & 0xFF);
  p[3] = static_cast<uint8_t>((height - 1) >> 8);
  return p;
}

}  // namespace

void startProgramForFuzzing() {
  static bool started = false;
  if (!started) {
    started = true;
    platform::setBackend(&answeringBackend);
    enterGraphicsMode();
    resetProgramState();
    allocateScreenBlock();
    bindNeighbourButtons();
    // Problems on their message screens, as the program shows them.
    setReportHandlers(
        {nullptr,
         [](ProblemKind kind, const char* reason, const char*) { showProblem(kind, reason); },
         nullptr});
  }
  // Other harnesses open archives of their own; the description window's
  // picture is put back for every input.
  static const std::vector<uint8_t> archive = makeArchive(
      {{"PP2.IMG", 0, 0, windowPicture(288, 72)}, {"PP.IMG", 0, 0, windowPicture(288, 72)}});
  openArchiveBytes(archive);
}

const char* bytesAsFile(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("colony-fuzz-file", 0);
  static char path[64];
  if (fd < 0 || ftruncate(fd, 0) != 0) return nullptr;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return nullptr;
    done += static_cast<size_t>(n);
  }
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return path;
}

const char* bytesAsNamedFile(const char* extension, const uint8_t* data, size_t size) {
  static char folder[] = "/tmp/colony-fuzz-open-XXXXXX";
  static const char* made = mkdtemp(folder);
  static std::string path;
  if (!made) return nullptr;
  path = std::string(made) + "/IN" + extension;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written ? path.c_str() : nullptr;
}
