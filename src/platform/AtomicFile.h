#pragma once
// Writes a whole file so that a crash or a full disk never leaves it torn: the text goes to a
// temporary file in the same folder, is flushed and fsync'd, then renamed over the old file.
#include <fcntl.h>

#include <string>

// A file named through an open folder: `name` in the folder whose descriptor is `dir` (one opened
// only as a path, O_PATH, will do), so that whatever stands at the folder's path meanwhile never
// gets the file; or, with `dir` AT_FDCWD, `name` a path as usual. `path` is how the log names it.
struct FileAt {
  int dir = AT_FDCWD;
  std::string name;
  std::string path;

  // The file of the same folder whose name is this one's with `suffix` added.
  FileAt Suffixed(const std::string& suffix) const { return {dir, name + suffix, path + suffix}; }
};

// False (the old file untouched, the failure logged to standard output) when any step fails.
bool WriteFileAtomic(const FileAt& file, const std::string& contents);

// Keeps the file `file` under the name `copy` (in the same folder) as well, without taking it
// away from its name: a second name for it (a hard link), or, where that cannot be had (a file
// system without hard links), a copy of its bytes, written whole and flushed. `copy` must be free:
// nothing is made through a link or over a file that stands there. False, with the reason in
// `error`, when neither could be made; nothing is left at `copy` then. ENOENT: no file at `file`.
bool KeepCopyOfFile(const FileAt& file, const FileAt& copy, int& error);
// Test hook: when set, the write stops after the temporary file is complete and before the
// rename, as if the process had died there.
void SetAtomicWriteCrashBeforeRenameForTest(bool on);
// Test hook: when set, KeepCopyOfFile makes no hard links, as on a file system without them.
void SetNoHardLinksForTest(bool on);
