// The host services for files of the program's own that the standard library
// lacks: a private folder named after the process that made it, the removal of
// such folders whose process is gone, whether a process still runs, and a
// write past the file size limit that fails instead of ending the process, and
// a removal that a signal handler may call.
#pragma once

#include <cstdio>
#include <string>

// A new empty folder "<prefix><pid>-XXXXXX" in the system's temporary
// directory ($TMPDIR, else /tmp; %TEMP% on Windows), readable by this user
// only; "" when none could be made (errno tells why).
std::string makePrivateFolder(const char* prefix);

// Removes, with what they hold, the folders "<prefix><pid>-XXXXXX" of this
// user in the temporary directory whose process no longer runs, except
// `keep`; the count removed. Folders of other users, of running processes and
// of any other name stay.
int removeStalePrivateFolders(const char* prefix, const std::string& keep);

// True when no process has that number any more; a number that is this
// process's own counts as gone (what holds it came from an earlier process
// that had the same number).
bool processGone(long pid);

// A write past the file size limit (ulimit -f) fails with "file too large",
// which the writer reports as a full disk, instead of the signal that would
// end the process with the hidden new file left behind. Once per process.
void ignoreFileSizeSignal();
// This process's number.
long currentProcessId();

// Calls handler on a hang-up, an interrupt or a termination (the signals that
// Windows has of those), each one that has no handler yet; a handler that is
// set stays.
void handleEndingSignals(void (*handler)(int));

// Removes the file, or the empty folder, of that UTF-8 name; safe in a signal
// handler (it allocates nothing). Whether it went is not told.
void removeNow(const char* path);

// The file opened for reading ("rb") without waiting on it: nullptr when it
// cannot be opened (errno tells why) or, with *notRegular set, when it is no
// regular file (a FIFO, a device, a folder), whose reading would wait for a
// writer for good or never end.
std::FILE* openRegularFile(const char* path, bool* notRegular);

// An exclusive lock on the folder that other runs of the program take too,
// held until unlockFolder (or the process's end): -1 when it could not be
// taken, and the caller goes on without it.
int lockFolder(const char* folder);
void unlockFolder(int lock);
