// The headless runner: the program on a virtual clock, driven by an input
// script, with frame shots, state dumps and a recording of everything the
// emulated AdLib card played.
//
//   colony-headless [--script FILE] [--wav FILE] [--max-seconds S] [--real-time]
//                   [--] [ARGS]
//
// Virtual time starts at 0 and moves only at poll points: a wait jumps to its
// deadline or to the next scripted step, whichever comes first; any other poll
// lets 1 ms pass. With --real-time the same runs on the steady clock: waits
// sleep, and a poll outside a wait comes at least 1 ms after the one before,
// as in the window. Without --wav the card plays its songs on a silent chip. Each script step takes
// effect at the program's first poll at or after its due time; every step comes at least one frame
// after the input step before it, so that each input is an event of its own and the program has
// seen it before a shot or dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace platform::headless {

using ProgramMain = int (*)(int argc, char** argv);

inline constexpr double DEFAULT_MAX_SECONDS = 600;
inline constexpr int TIMEOUT_STATUS = 124;
inline constexpr int USAGE_STATUS = 2;

struct RunOptions {
  std::string scriptPath;
  std::string wavPath;
  double maxSeconds = DEFAULT_MAX_SECONDS;
  bool realTime = false;
  bool help = false;
  std::vector<std::string> programArgs;  // after the runner's own options
};

// False with a message for an unknown option or a bad value.
bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error);

// Parses the options, reads the script, installs the headless backend and runs
// the program; returns (or exits with) the status the run ends with.
int runHeadless(int argc, char** argv, ProgramMain program);

// The backend on its own, for tests: from now on virtual time and the steps
// play as described above; the run ends with status 124 once virtual time
// reaches limitMicros. wavPath may be empty (the card then plays on a silent chip).
bool startHeadless(std::vector<ScriptStep> steps, uint64_t limitMicros, const std::string& wavPath,
                   bool realTime = false);
// Finishes the recording and puts the default backend back.
void stopHeadless();
// Steps not yet played.
size_t pendingSteps();
// The gap that keeps input steps apart: a little more than one frame.
uint64_t inputGapMicros();

}  // namespace platform::headless
