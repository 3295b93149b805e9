#pragma once
// Writes a whole file so that a crash or a full disk never leaves it torn: the text goes to a
// temporary file in the same folder, is flushed and fsync'd, then renamed over the old file.
#include <string>

// False (the old file untouched, the failure logged to standard output) when any step fails.
bool WriteFileAtomic(const std::string& path, const std::string& contents);
// Test hook: when set, the write stops after the temporary file is complete and before the
// rename, as if the process had died there.
void SetAtomicWriteCrashBeforeRenameForTest(bool on);
