#include "platform/headless/runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/adlib/driver.h"
#include "platform/adlib/render.h"
#include "platform/core/backend.h"
#include "platform/core/inject.h"
#include "platform/core/wav.h"
#include "platform/gif/screen_recorder.h"
#include "platform/headless/dump.h"
#include "platform/keyboard/us_layout.h"
#include "platform/platform.h"

namespace platform {
namespace {
bool (*stateWriter)(const char*) = nullptr;
}
void setDumpWriter(bool (*writer)(const char* path)) { stateWriter = writer; }
bool (*dumpWriter())(const char* path) { return stateWriter; }
}  // namespace platform

namespace platform::headless {
namespace {

const char* const NAME = "colony-headless";

struct Run {
  std::vector<ScriptStep> steps;
  size_t next = 0;
  uint64_t lastStepTime = 0;
  bool inputSeen = false;
  uint64_t lastInputTime = 0;
  uint64_t limit = UINT64_MAX;
  WavWriter wav;
  bool recording = false;
  uint64_t renderedFrames = 0;
  bool active = false;
  bool realTime = false;  // --real-time: the steady clock instead of the virtual one
  std::chrono::steady_clock::time_point started;
  uint64_t lastIdle = 0;
  bool shiftHeld = false, recordKeyHeld = false;
} run;

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

uint64_t clockNow() {
  if (!run.realTime) return virtualClock::now();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - run.started)
                                   .count());
}

[[noreturn]] void stepFailed(const ScriptStep& s, const std::string& why) {
  std::fprintf(stderr, "%s: script line %d: %s\n", NAME, s.line, why.c_str());
  exitProgram(USAGE_STATUS);
}

uint64_t dueTime(const ScriptStep& s) {
  uint64_t due = run.lastStepTime + s.delayMicros;
  if (run.inputSeen && due < run.lastInputTime + inputGapMicros())
    due = run.lastInputTime + inputGapMicros();
  return due;
}

// The card plays in virtual time: every sample up to now is rendered, whether
// or not it is recorded, so that a song ends when its time is up.
void renderAudioToNow() {
  const uint64_t target = static_cast<uint64_t>(static_cast<unsigned __int128>(clockNow()) *
                                                adlib::SAMPLE_RATE / 1000000u);
  int16_t block[1024];
  while (run.renderedFrames < target) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(target - run.renderedFrames, 1024));
    adlib::renderSamples(block, n);
    if (run.recording) wavAppend(run.wav, block, n);
    run.renderedFrames += n;
  }
}

// Virtual time jumps to t; real time is slept until t.
void advanceTo(uint64_t t) {
  if (t > run.limit) t = run.limit;
  if (run.realTime) {
    const uint64_t now = clockNow();
    if (t > now) std::this_thread::sleep_for(std::chrono::microseconds(t - now));
  } else {
    virtualClock::advanceTo(t);
  }
  renderAudioToNow();
  if (clockNow() >= run.limit) {
    std::fprintf(stderr, "%s: no end after %.3f seconds of %s time\n", NAME,
                 static_cast<double>(run.limit) / 1e6, run.realTime ? "real" : "virtual");
    exitProgram(TIMEOUT_STATUS);
  }
}

void execute(const ScriptStep& s) {
  switch (s.kind) {
    case ScriptStep::Move: injectMouseMove(s.x, s.y); break;
    case ScriptStep::Button: injectMouseButton(s.button, s.down); break;
    case ScriptStep::Key:
      // Shift+F12 belongs to the backend, as in the window: it starts and
      // stops the recording and never reaches the program.
      if (s.scan == SCAN_LEFT_SHIFT) run.shiftHeld = s.down;
      if (s.scan == SCAN_F12 && (run.shiftHeld || run.recordKeyHeld)) {
        if (s.down) toggleScreenRecording();
        run.recordKeyHeld = s.down;
        break;
      }
      injectKey(s.scan, s.extended, s.down, s.biosCode);
      break;
    case ScriptStep::Shot:
      if (!writeFramePng(s.path.c_str())) stepFailed(s, "cannot write " + s.path);
      break;
    case ScriptStep::Dump:
      if (dumpWriter() == nullptr) stepFailed(s, "this program has no state to dump");
      if (!dumpWriter()(s.path.c_str())) stepFailed(s, "cannot write " + s.path);
      break;
    case ScriptStep::Clip: {
      std::string text;
      if (!readFile(s.path, text)) stepFailed(s, "cannot read " + s.path);
      writeClipboard(text);
      break;
    }
    case ScriptStep::ClipDump: {
      // An empty clipboard gives an empty file.
      std::string text;
      if (!readClipboard(&text)) text.clear();
      std::ofstream out(s.path, std::ios::binary);
      out << text;
      if (!out.flush()) stepFailed(s, "cannot write " + s.path);
      break;
    }
    case ScriptStep::Drop: injectDrop(s.path); break;
    case ScriptStep::Close: injectClose(); break;
  }
}

uint64_t headlessNow() { return clockNow(); }

void headlessSleepUntil(uint64_t deadline) {
  uint64_t target = deadline;
  if (run.next < run.steps.size()) target = std::min(target, dueTime(run.steps[run.next]));
  advanceTo(target);
}

// A poll outside any wait: 1 ms of virtual time, or on the real clock at
// least 1 ms since the last such poll, as in the window.
void headlessIdle() {
  if (run.realTime) {
    advanceTo(std::max(clockNow(), run.lastIdle + 1000));
    run.lastIdle = clockNow();
  } else {
    advanceTo(virtualClock::now() + 1000);
  }
}

void headlessPump() {
  if (run.realTime) renderAudioToNow();
  while (run.next < run.steps.size()) {
    const ScriptStep& s = run.steps[run.next];
    const uint64_t now = clockNow();
    if (now < dueTime(s)) break;
    ++run.next;
    run.lastStepTime = now;
    if (s.isInput()) {
      run.inputSeen = true;
      run.lastInputTime = now;
    }
    execute(s);
  }
}

// A working loop's poll: no time of its own, but the time limit and the
// card's samples up to now as at any other poll.
void headlessBusy() { advanceTo(clockNow()); }

void nothing() {}
void noWarp(int, int) {}
void headlessPresent() { recordScreenFrame(); }

void finish() {
  if (!run.active) return;
  run.active = false;
  stopScreenRecording();
  renderAudioToNow();
  if (run.recording && !wavClose(run.wav))
    std::fprintf(stderr, "%s: the sound recording could not be written\n", NAME);
  run.recording = false;
}

void headlessShutdown(int) {
  finish();
  std::fflush(stdout);
}

const Backend headlessBackend = {headlessNow,      headlessSleepUntil,
                                 headlessIdle,     headlessPump,
                                 headlessPresent,  noWarp,
                                 nothing,          nothing,
                                 headlessShutdown, nullptr,
                                 nullptr,          false,
                                 headlessBusy};
const Backend realTimeBackend = {headlessNow,      headlessSleepUntil,
                                 headlessIdle,     headlessPump,
                                 headlessPresent,  noWarp,
                                 nothing,          nothing,
                                 headlessShutdown, nullptr,
                                 nullptr,          true,
                                 headlessBusy};

void printUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: %s [--script FILE] [--wav FILE] [--max-seconds S] [--real-time] [--]\n"
               "       [ARGS]\n"
               "Runs Colony without a window on a virtual clock.\n"
               "  --script FILE     input script (wait, move, down, up, click, drag, key,\n"
               "                    type, shot, dump, clip, clipdump, drop, close; '#'\n"
               "                    starts a comment)\n"
               "  --wav FILE        record what the AdLib card played (44100 Hz, 16-bit);\n"
               "                    without it the card plays on a silent chip\n"
               "  --max-seconds S   stop with status 124 after S seconds of virtual time\n"
               "                    (of real time with --real-time; default 600)\n"
               "  --real-time       run on the real clock instead: waits take real time and\n"
               "                    polls keep the window's pace (for measuring rates)\n"
               "ARGS go to the program (\"/s\": no sound; any other skips the title).\n",
               NAME);
}

}  // namespace

uint64_t inputGapMicros() { return frameStartMicros(1) + 1; }

size_t pendingSteps() { return run.steps.size() - run.next; }

bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error) {
  options = RunOptions{};
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--help" || a == "-h") {
      options.help = true;
      return true;
    }
    if (a.rfind("--", 0) != 0) break;
    if (a == "--real-time") {
      options.realTime = true;
      continue;
    }
    std::string value;
    size_t eq = a.find('=');
    std::string name = a.substr(0, eq);
    if (name != "--script" && name != "--wav" && name != "--max-seconds") {
      error = "unknown option '" + a + "'";
      return false;
    }
    if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      error = name + " needs a value";
      return false;
    }
    if (name == "--script") {
      options.scriptPath = value;
    } else if (name == "--wav") {
      options.wavPath = value;
    } else {
      char* end = nullptr;
      errno = 0;
      double s = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || errno != 0 || !(s > 0) || s > 1e9) {
        error = "bad number of seconds '" + value + "'";
        return false;
      }
      options.maxSeconds = s;
    }
  }
  for (; i < argc; ++i) options.programArgs.push_back(argv[i]);
  return true;
}

bool startHeadless(std::vector<ScriptStep> steps, uint64_t limitMicros, const std::string& wavPath,
                   bool realTime) {
  finish();
  run = Run{};
  run.steps = std::move(steps);
  run.limit = limitMicros;
  run.realTime = realTime;
  run.started = std::chrono::steady_clock::now();
  run.renderedFrames = static_cast<uint64_t>(static_cast<unsigned __int128>(clockNow()) *
                                             adlib::SAMPLE_RATE / 1000000u);
  if (!wavPath.empty()) {
    if (!wavOpen(run.wav, wavPath.c_str(), adlib::SAMPLE_RATE)) return false;
    run.recording = true;
  }
  run.active = true;
  adlib::setCardPresent(true);
  // Nobody hears an unrecorded card: its songs play on a chip that makes no
  // sound, in the same time as on the emulated one.
  adlibSetSilentChip(!run.recording);
  setBackend(realTime ? &realTimeBackend : &headlessBackend);
  return true;
}

void stopHeadless() {
  finish();
  setBackend(nullptr);
  adlib::setCardPresent(false);
  adlibSetSilentChip(false);
}

int runHeadless(int argc, char** argv, ProgramMain program) {
  RunOptions options;
  std::string error;
  if (!parseRunOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s: %s\n", NAME, error.c_str());
    printUsage(stderr);
    return USAGE_STATUS;
  }
  if (options.help) {
    printUsage(stdout);
    return 0;
  }
  std::vector<ScriptStep> steps;
  if (!options.scriptPath.empty()) {
    std::string text;
    if (!readFile(options.scriptPath, text)) {
      std::fprintf(stderr, "%s: cannot read %s: %s\n", NAME, options.scriptPath.c_str(),
                   std::strerror(errno));
      return USAGE_STATUS;
    }
    if (!parseScript(text, steps, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", NAME, options.scriptPath.c_str(), error.c_str());
      return USAGE_STATUS;
    }
  }
  virtualClock::reset();
  const uint64_t limit = static_cast<uint64_t>(options.maxSeconds * 1e6 + 0.5);
  if (!startHeadless(std::move(steps), limit, options.wavPath, options.realTime)) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", NAME, options.wavPath.c_str(),
                 std::strerror(errno));
    return USAGE_STATUS;
  }
  std::vector<char*> args;
  args.push_back(argv[0]);
  for (std::string& a : options.programArgs) args.push_back(a.data());
  args.push_back(nullptr);
  int status = program(static_cast<int>(args.size() - 1), args.data());
  exitProgram(status);
}

}  // namespace platform::headless
