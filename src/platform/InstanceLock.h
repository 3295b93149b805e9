#pragma once
// The single-instance lock and the save folder's guard. Platform-internal: Luna::Boot takes the
// locks, and Luna::SaveFolderInPlace (declared in Luna.h, defined beside them) asks after them
// before each write into the save folder.
#include <string>

namespace InstanceLock {
// How taking a lock went. kNoFolder: the folder to lock does not exist (or is no folder).
enum class Lock { kTaken, kHeld, kFailed, kNoFolder };

// One running copy: a lock in the runtime folder, per user, one on the save folder itself
// (Luna::LockFolder), and a record lock on a file in the save folder. kTaken also where there is
// no save folder (nothing is saved then, and the runtime lock keeps a second copy away). `path`
// names the lock that was not taken; `unwritable` says why the save folder takes no file, when it
// does not. Anything but kTaken holds nothing.
Lock Acquire(const std::string& title, std::string& path, std::string& reason, std::string& unwritable);
// Lets every lock go (the process's end lets them go as well).
void Release();
}  // namespace InstanceLock
