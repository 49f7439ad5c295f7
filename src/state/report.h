// The one way every layer tells the user why something stopped: a fatal
// failure that ends the program (out of memory), a problem that stops one
// operation (a file that cannot be read or written, a pattern refused, a
// paste or save that does nothing) and a passing status. The layers report a
// cause and never draw: the shell registers how each is shown (the message
// screens, the window's title) at start-up. Until it does (tools, unit tests)
// a problem is a line on standard error that names the file and the reason,
// a status says nothing, and a fatal failure ends the process with status 1.
#pragma once

// What a problem is about, and so the heading its message stands under.
enum class ProblemKind {
  Disk,       // a file that cannot be read or written, or is no pattern file: DISK PROBLEM!
  Refused,    // a pattern too large for any field or under a rule it cannot run
  NotPasted,  // clipboard text that gives nothing to paste
  NotSaved,   // a save asked for that writes nothing, and why
  Locked,     // the pattern may not be saved or described now: the locked notice
};

// The causes that a problem names. Any other short line of capitals fits as
// well: at most PROBLEM_REASON_MAX characters.
inline constexpr char REASON_NOT_PATTERN[] = "NOT A PATTERN FILE";
inline constexpr char REASON_FOLDER_READ_ONLY[] = "FOLDER IS READ-ONLY";
inline constexpr char REASON_WRITE_PROTECTED[] = "FILE IS WRITE-PROTECTED";
inline constexpr char REASON_DISK_FULL[] = "DISK FULL";
inline constexpr char REASON_CANNOT_READ[] = "CANNOT READ FILE";
inline constexpr char REASON_CANNOT_WRITE[] = "CANNOT WRITE FILE";
inline constexpr char REASON_OUT_OF_MEMORY[] = "OUT OF MEMORY";
inline constexpr char REASON_LOCKED[] = "PATTERN IS LOCKED";
inline constexpr int PROBLEM_REASON_MAX = 28;

struct ReportHandlers {
  // Shows the failure and ends the program; it does not return.
  void (*fatal)(const char* reason);
  // Shows the problem and returns once the user has seen it. file: the file
  // concerned, or nullptr.
  void (*problem)(ProblemKind kind, const char* reason, const char* file);
  // A word that needs no answer ("saved").
  void (*status)(const char* text, const char* file);
};

// Any handler left nullptr keeps what happens without one.
void setReportHandlers(const ReportHandlers& handlers);

[[noreturn]] void reportFatal(const char* reason);
void reportProblem(ProblemKind kind, const char* reason, const char* file = nullptr);
void reportStatus(const char* text, const char* file = nullptr);

// The end of every allocation or load that failed.
[[noreturn]] inline void outOfMemory() { reportFatal(REASON_OUT_OF_MEMORY); }
