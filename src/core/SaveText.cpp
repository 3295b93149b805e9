#include "core/SaveText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Luna.h"
#include "platform/LunaLog.h"
#include "platform/RegularFile.h"
#include "platform/TextLines.h"

namespace savetext {

bool SaveReader::Open(const std::string& path, int lineCount) {
  path_ = path;
  lineCount_ = lineCount;
  // Every line at the limit with CR LF, and a byte-order mark: nothing longer is a save.
  const size_t maxBytes = static_cast<size_t>(lineCount) * (kLineLimit + 2) + 3;
  int error = 0;
  const WholeFile result = ReadWholeRegularFile(path, maxBytes, nullptr, bytes_, &error);
  tooLarge_ = result == WholeFile::kTooLarge;
  readError_ = result == WholeFile::kFailed ? (error != 0 ? error : EIO) : 0;
  if (readError_ != 0 && IsPassingReadError(readError_)) {
    LogPrintf("【SaveReader】 %s could not be read (%s), which may pass; the game goes on without it and leaves "
              "the file as it is: nothing of this run is written over it\n",
              path.c_str(), std::strerror(readError_));
  } else if (readError_ != 0) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    LogPrintf("【SaveReader】 %s could not be read (%s); the game goes on without it, and keeps it as %s.bad "
              "before the first write over it\n",
              path.c_str(), std::strerror(readError_), name.c_str());
  }
  if (result != WholeFile::kRead) return false;
  lines_ = SplitLines(std::string_view(bytes_.data(), bytes_.size()));
  return true;
}

void SaveReader::Fail(int line, const char* why) {
  if (line != lastFailed_) ++failedCount_;
  lastFailed_ = line;
  if (failedLine_ != 0) return;
  failedLine_ = line;
  why_ = why;
}

bool SaveReader::NextLine(std::string& line) {
  line.clear();
  const int number = static_cast<int>(next_) + 1;
  if (stopped_ || next_ >= lines_.size()) {
    if (!stopped_) Fail(number, "missing (the file ends before it)");
    ++next_;
    return false;
  }
  std::string_view text = lines_[next_++];
  if (text.size() > static_cast<size_t>(kLineLimit)) {
    Fail(number, "longer than 63 characters, so no later line was read");
    text = text.substr(0, kLineLimit);
    stopped_ = true;
  }
  line.assign(text);
  return true;
}

int SaveReader::ReadInts(int* out, int count) {
  std::string line;
  if (!NextLine(line)) return 0;
  const int taken = ParseInts(line, out, count);
  if (taken < count) Fail(static_cast<int>(next_), "not the numbers it should hold");
  return taken;
}

void SaveReader::Read(int& field) {
  int v;
  if (ReadInts(&v, 1) == 1) field = v;
}

int SaveReader::FirstExtraLine() const {
  if (stopped_) return 0;
  for (size_t i = static_cast<size_t>(lineCount_); i < lines_.size(); ++i)
    if (!lines_[i].empty()) return static_cast<int>(i) + 1;
  return 0;
}

void SaveReader::LogDamage(const char* who) const {
  const std::string name = path_.substr(path_.find_last_of('/') + 1);
  if (tooLarge_) {
    LogPrintf("【%s】 %s: more than the %d lines of %d characters a save holds; read as missing and kept as %s.bad "
              "at the next write\n", who, path_.c_str(), lineCount_, kLineLimit, name.c_str());
  } else if (failedLine_ != 0) {
    LogPrintf("【%s】 %s: line %d: %s (%d of %d lines failed); kept as %s.bad at the next write\n", who,
              path_.c_str(), failedLine_, why_, failedCount_, lineCount_, name.c_str());
  } else if (const int extra = FirstExtraLine()) {
    LogPrintf("【%s】 %s: line %d: past the %d lines of the save; kept as %s.bad at the next write\n", who,
              path_.c_str(), extra, lineCount_, name.c_str());
  }
}

SaveKeep SaveReader::Keep() const {
  if (readError_ != 0) return IsPassingReadError(readError_) ? kLeaveAlone : kKeepCopy;
  return Damaged() ? kKeepCopy : kKeepNothing;
}

namespace {
// Names a file is kept under: "<path>.bad", then "<path>.bad.1" to "<path>.bad.9".
constexpr int kKeepNames = 10;

std::function<void()> g_beforeWrite;

// The name a file is kept under: "<path>.bad", or, where an earlier kept copy has that name, the
// next of "<path>.bad.1", "<path>.bad.2" ...: a kept copy is never replaced, for it may be the
// only one of a save that could not be read. Once every name is taken, the last is reused
// (`reused` set): the earliest copies stay, and a file that goes bad again and again never stops
// the game from writing. False, with `error`, when something else than a kept copy (a folder)
// stands in the way.
bool KeepName(const FileAt& file, FileAt& name, bool& reused, int& error) {
  reused = false;
  for (int n = 0; n < kKeepNames; ++n) {
    name = file.Suffixed(n == 0 ? ".bad" : ".bad." + std::to_string(n));
    struct stat st {};
    if (::fstatat(name.dir, name.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return true;
      error = errno;
      return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      error = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
      return false;
    }
  }
  reused = true;
  return true;
}
}  // namespace

bool KeepBeforeWrite(const FileAt& file, SaveKeep& keep) {
  if (keep == kKeepNothing) return true;
  const char* path = file.path.c_str();
  if (keep == kLeaveAlone) {
    LogPrintf("【KeepBeforeWrite】 %s is not written: it could not be read in this run for a reason that may pass, "
              "so it is left as it is; this run's changes to it are not saved\n",
              path);
    return false;
  }
  int error = 0;
  bool reused = false;
  FileAt bad;
  const bool named = KeepName(file, bad, reused, error);
  bool kept = false;
  if (named) {
    // Every name taken: the newest copy is made beside the last name and then takes it over, so
    // that a copy which cannot be made costs no copy kept before.
    const FileAt into = reused ? bad.Suffixed(".new") : bad;
    if (reused) ::unlinkat(into.dir, into.name.c_str(), 0);
    kept = KeepCopyOfFile(file, into, error);
    if (kept && reused && ::renameat(into.dir, into.name.c_str(), bad.dir, bad.name.c_str()) != 0) {
      error = errno;
      ::unlinkat(into.dir, into.name.c_str(), 0);
      kept = false;
    }
    // A file that has gone meanwhile needs no keeping.
    if (!kept && error == ENOENT) kept = true;
  }
  if (!kept) {
    LogPrintf("【KeepBeforeWrite】 could not keep %s as %s (%s); it stays as it is and this write of it is "
              "skipped\n",
              path, bad.path.c_str(), std::strerror(error));
    return false;
  }
  if (bad.path != file.path + ".bad")
    LogPrintf("【KeepBeforeWrite】 %s is kept as %s: an earlier kept copy has the name %s.bad%s\n", path,
              bad.path.c_str(), path, reused ? " and every later name is taken, so the newest is replaced" : "");
  keep = kKeepNothing;
  return true;
}

void SetBeforeWriteForTest(std::function<void()> hook) { g_beforeWrite = std::move(hook); }

bool WriteSaveFile(const std::string& path, SaveKeep& keep, const std::string& text) {
  std::string why;
  int folder = AT_FDCWD;
  if (!Luna::SaveFolderInPlace(why, folder)) {
    LogPrintf("【WriteSaveFile】 %s is not written: %s\n", path.c_str(), why.c_str());
    return false;
  }
  if (g_beforeWrite) g_beforeWrite();
  // The files of the save folder lie in it directly: through its descriptor each is named by its
  // own name alone.
  const FileAt file{folder, folder == AT_FDCWD ? path : path.substr(path.find_last_of('/') + 1), path};
  // A file that must be kept and cannot be stays as it is: this write of it is skipped.
  return KeepBeforeWrite(file, keep) && WriteFileAtomic(file, text);  // a failure is logged there
}

int ParseInts(const std::string& line, int* out, int count) {
  const char* p = line.c_str();
  int taken = 0;
  while (taken < count) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) break;
    out[taken++] = static_cast<int>(v);
    p = end;
  }
  return taken;
}

void AppendLine(std::string& text, int a) {
  text += std::to_string(a);
  text += "\r\n";
}
void AppendLine(std::string& text, int a, int b) {
  text += std::to_string(a);
  text += ' ';
  AppendLine(text, b);
}
void AppendLine(std::string& text, int a, int b, int c) {
  text += std::to_string(a);
  text += ' ';
  AppendLine(text, b, c);
}

}  // namespace savetext
