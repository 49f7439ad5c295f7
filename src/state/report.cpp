#include "state/report.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace {

ReportHandlers handlers = {};

// The capitals of the screen as a terminal line reads best: in small letters.
std::string terminalText(const char* reason) {
  std::string text = reason ? reason : "";
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void setReportHandlers(const ReportHandlers& h) { handlers = h; }

void reportFatal(const char* reason) {
  if (handlers.fatal) handlers.fatal(reason);
  std::fprintf(stderr, "colony: %s\n", terminalText(reason).c_str());
  platform::exitProgram(1);
}

void reportProblem(ProblemKind kind, const char* reason, const char* file) {
  if (handlers.problem) {
    handlers.problem(kind, reason, file);
    return;
  }
  if (file && file[0]) std::fprintf(stderr, "colony: %s: %s\n", file, terminalText(reason).c_str());
  else std::fprintf(stderr, "colony: %s\n", terminalText(reason).c_str());
}

void reportStatus(const char* text, const char* file) {
  if (handlers.status) handlers.status(text, file);
}
