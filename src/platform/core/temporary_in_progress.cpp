#include <cstdio>

#include "platform/core/host_files.h"
#include "platform/core/replace_file.h"

namespace {

// A fixed buffer: a signal handler reads it without allocating.
char inProgress[4096] = {};

}  // namespace

void noteTemporaryInProgress(const char* path) {
  if (!path) inProgress[0] = '\0';
  else std::snprintf(inProgress, sizeof inProgress, "%s", path);
}

void removeTemporaryInProgress() {
  if (inProgress[0]) removeNow(inProgress);
}
