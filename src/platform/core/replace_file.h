// Writing a file so that the file it replaces is never lost: the bytes go into
// a hidden new file beside the target, which is renamed over the target only
// once it is complete and closed (on Windows by the system's ReplaceFile, which
// keeps the old file's attributes and security). Whatever fails, the target
// stays as it was.
// The program, lftool and mklib all write their files through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Why a file was not written, in the terms the user is told.
enum class WriteProblem {
  None,
  DiskFull,        // no room, or the file size limit
  FolderReadOnly,  // no new file can be made in the folder (and the target cannot take the bytes in
                   // place)
  FileWriteProtected,  // the target exists and this user may not write it
  Failed,              // anything else (not a regular file, an input/output error)
};

// 1 when `name` now holds exactly the bytes; 0 otherwise, with the reason in
// *why and its kind in *problem (when given) and no file left behind.
// durable: flushed to the disk, the folder too, before it counts as written.
// A symbolic link keeps pointing where it did: the file it names is the one
// replaced. A character device that exists (/dev/null) is written straight
// through; any other target that is not a regular file is refused. A replaced file keeps its
// permissions (and, where the system allows, its owner and group). A target that this user may not
// write, or that has no write bit at all (whoever runs it, root too), is refused. In a folder where
// no new file can be made, a target that may be written is overwritten in place, its old bytes kept
// in memory and put back should the writing fail. Temporary files are named ".NAME.PID-N.tmp";
// those that a process now gone left in the folder are removed first.
int replaceFile(const char* name, const uint8_t* bytes, size_t size, bool durable,
                std::string* why = nullptr, WriteProblem* problem = nullptr);

// The temporary name for the target's folder and name: ".NAME.PID-N.tmp".
std::string temporaryNameFor(const std::string& folder, const std::string& base, long pid, int n);
// The PID in a temporary name (a folder entry's), or -1 for any other name.
long temporaryNameWriter(const char* entry);
// Removes the temporary files of this user in the folder whose writer (the
// PID in the name) no longer runs; the count removed.
int removeStaleTemporaries(const std::string& folder);

// The hidden new file of a write in progress, for a signal handler to remove
// (async-signal-safe; nothing when no write is in progress). The writer
// notes it while it exists.
void removeTemporaryInProgress();
void noteTemporaryInProgress(const char* path);  // nullptr: none
