// The recovery copy: while the pattern is modified, its state goes every few
// seconds into a hidden file of this process's own in the current folder
// (".colony-recover.PID.lf"), replaced whole each time, removed once the
// pattern is saved or unmodified and at a normal end. A crash, a kill or a
// pulled plug leaves it, and the next start in that folder offers it back.
// Not in a browser (platform::folderOutlastsProcess), whose page asks itself.
#pragma once

#include <string>

// Every frame: writes the copy when the pattern is modified and the last
// copy is older than RECOVERY_INTERVAL_MICROS (or there is none), removes it
// when the pattern is no longer modified.
void keepRecoveryCopy();
inline constexpr unsigned long long RECOVERY_INTERVAL_MICROS = 3000000;

// The copy of this process removed (a save, a normal end).
void removeRecoveryCopy();

// A copy left in the current folder by a process that is gone, or "".
std::string findOrphanedCopy();
// Takes the copy into the editor (the pattern, its rule, description and
// name, modified) and removes it: 1; 0 when it is no copy (it is removed
// all the same, after the problem is reported).
int restoreRecoveryCopy(const std::string& path);
// No to the offer: the copy goes.
void discardRecoveryCopy(const std::string& path);

// This process's copy's name, and whether one was written (tests).
std::string recoveryCopyName();
void resetRecovery();
