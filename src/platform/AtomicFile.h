#pragma once
// Writes a whole file so that a crash or a full disk never leaves it torn: the text goes to a
// temporary file in the same folder, is flushed and fsync'd, then renamed over the old file.
#include <string>

// False (the old file untouched, the failure logged to standard output) when any step fails.
bool WriteFileAtomic(const std::string& path, const std::string& contents);

// Keeps the file at `path` under the name `copy` as well, without taking it away from `path`: a
// second name for it (a hard link), or, where that cannot be had (a file system without hard
// links), a copy of its bytes, written whole and flushed. `copy` must be free: nothing is made
// through a link or over a file that stands there. False, with the reason in `error`, when
// neither could be made; nothing is left at `copy` then. ENOENT: no file at `path`.
bool KeepCopyOfFile(const std::string& path, const std::string& copy, int& error);
// Test hook: when set, the write stops after the temporary file is complete and before the
// rename, as if the process had died there.
void SetAtomicWriteCrashBeforeRenameForTest(bool on);
// Test hook: when set, KeepCopyOfFile makes no hard links, as on a file system without them.
void SetNoHardLinksForTest(bool on);
