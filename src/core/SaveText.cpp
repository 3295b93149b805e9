#include "core/SaveText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  unreadable_ = result == WholeFile::kFailed;
  if (unreadable_) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    LogPrintf("【SaveReader】 %s could not be read (%s); the game goes on without it, and it is moved aside as "
              "%s.bad before the first write over it\n",
              path.c_str(), std::strerror(error), name.c_str());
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

void SaveReader::ReadClamped(int& field, int lo, int hi) {
  int v;
  if (ReadInts(&v, 1) == 1) field = Clamp(v, lo, hi);
}

void SaveReader::ReadInRange(int& field, int lo, int hi) {
  int v;
  if (ReadInts(&v, 1) != 1) return;
  if (v >= lo && v <= hi) {
    field = v;
  } else {
    Refuse("a value out of its range");
  }
}

void SaveReader::Refuse(const char* why) { Fail(static_cast<int>(next_), why); }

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
  if (unreadable_) return kMoveAsideAsBad;
  return Damaged() ? kCopyAsBad : kKeepNothing;
}

namespace {
// Names a file is kept under: "<path>.bad", then "<path>.bad.1" to "<path>.bad.9".
constexpr int kKeepNames = 10;

// The name a file is kept under: "<path>.bad", or, where an earlier kept copy has that name, the
// next of "<path>.bad.1", "<path>.bad.2" ...: a kept copy is never replaced, for it may be the
// only one of a save that could not be read. Once every name is taken, the last is reused
// (`reused` set): the earliest copies stay, and a file that goes bad again and again never stops
// the game from writing. Empty, with `error`, when something else than a kept copy (a folder)
// stands in the way.
std::string KeepName(const std::string& path, bool& reused, int& error) {
  reused = false;
  std::string name;
  for (int n = 0; n < kKeepNames; ++n) {
    name = n == 0 ? path + ".bad" : path + ".bad." + std::to_string(n);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
      if (errno == ENOENT) return name;
      error = errno;
      return "";
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      error = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
      return "";
    }
  }
  reused = true;
  return name;
}
}  // namespace

bool KeepBeforeWrite(const std::string& path, SaveKeep& keep) {
  if (keep == kKeepNothing) return true;
  int error = 0;
  bool reused = false;
  const std::string bad = KeepName(path, reused, error);
  bool kept = false;
  if (!bad.empty()) {
    if (keep == kCopyAsBad) {
      // A second name for the damaged file: the file itself stays until the write replaces it, so
      // a write that fails leaves it where it was.
      if (reused) ::unlink(bad.c_str());
      kept = ::link(path.c_str(), bad.c_str()) == 0 || errno == ENOENT;
    }
    // A file that could not be read, or a file system without hard links: the file moves aside
    // itself. One that has gone meanwhile needs no keeping.
    if (!kept) kept = std::rename(path.c_str(), bad.c_str()) == 0 || errno == ENOENT;
    error = errno;
  }
  if (!kept) {
    LogPrintf("【KeepBeforeWrite】 could not keep %s as %s (%s); it stays as it is and this write of it is "
              "skipped\n",
              path.c_str(), bad.empty() ? (path + ".bad").c_str() : bad.c_str(), std::strerror(error));
    return false;
  }
  if (bad != path + ".bad")
    LogPrintf("【KeepBeforeWrite】 %s is kept as %s: an earlier kept copy has the name %s.bad%s\n", path.c_str(),
              bad.c_str(), path.c_str(), reused ? " and every later name is taken, so the newest is replaced" : "");
  keep = kKeepNothing;
  return true;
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
