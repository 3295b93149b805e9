#pragma once
// Opening a file for reading only when it is a regular file. The open itself never blocks, so a
// pipe, a device or anything else standing at the path is not waited on; such a path counts as
// missing, as a file that is not there.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A read-only descriptor (close-on-exec, blocking reads), or -1. When `error` is given it gets
// the reason a file that is there could not be opened (permission denied, an input/output
// error...), and 0 when the path is missing or holds no regular file.
int OpenRegularFile(const std::string& path, int* error = nullptr);
// The same for `name` in the folder whose descriptor is `dir` (AT_FDCWD: `name` is a path).
int OpenRegularFileAt(int dir, const std::string& name, int* error = nullptr);
// The same as a "rb" stream, or null.
FILE* OpenRegularFileStream(const std::string& path);

// How reading a whole file went.
enum class WholeFile { kRead, kMissing, kTooLarge, kFailed };
// Reads a whole regular file of at most `maxBytes` into `out`. A missing file (or something
// that is not a regular file) gives kMissing without a word; a larger file is left unread
// (kTooLarge), and a file that is there but cannot be opened or read (permission denied, a read
// error, want of memory) gives kFailed, its reason (an errno value) in `failure` when given:
// both are logged with the path and `what` (the kind of file; null: the caller logs). `out` is
// empty unless the result is kRead. Never throws.
WholeFile ReadWholeRegularFile(const std::string& path, size_t maxBytes, const char* what, std::vector<char>& out,
                               int* failure = nullptr);

// Whether a read failed for a reason that passes and says nothing of the file itself: too many
// open files (EMFILE, ENFILE), too little memory (ENOMEM, ENOBUFS), an input/output error (EIO),
// an interrupted call (EINTR) or a resource that is busy for now (EAGAIN). A file that failed so
// may be whole: the game must not take it as unreadable and write over it. Anything else (no
// permission, a link loop, a name too long...) lasts until someone changes the file.
bool IsPassingReadError(int error);

// Tests: every later open of `path` through these readers fails with `error` (0: none), as a
// file of another user's or a failing disk would, which a test running as root cannot make.
void FailOpenForTest(const std::string& path, int error);
