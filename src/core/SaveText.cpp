#include "core/SaveText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace savetext {

FILE* OpenForReading(const std::string& path) {
  // Non-blocking, so that a pipe standing at the path does not wait for a writer; the type is
  // checked before anything is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

bool LineReader::Next(std::string& line) {
  line.clear();
  if (done_ || !f_) return false;
  // Up to 63 characters, a possible CR and one more tell a long line from a full one.
  constexpr size_t kCollect = kLineLimit + 2;
  bool any = false;
  bool terminated = false;
  while (line.size() < kCollect) {
    int c = std::getc(f_);
    if (c == EOF) break;
    any = true;
    if (c == '\n') {
      terminated = true;
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!any) {
    done_ = true;
    return false;
  }
  bool cut = line.size() >= kCollect && !terminated;
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  if (cut || line.size() > static_cast<size_t>(kLineLimit)) {
    line.resize(kLineLimit);
    done_ = true;
  }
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

int ReadInts(LineReader& reader, int* out, int count) {
  std::string line;
  if (!reader.Next(line)) return 0;
  return ParseInts(line, out, count);
}

void ReadClamped(LineReader& reader, int& field, int lo, int hi) {
  int v;
  if (ReadInts(reader, &v, 1) == 1) field = Clamp(v, lo, hi);
}

void ReadInRange(LineReader& reader, int& field, int lo, int hi) {
  int v;
  if (ReadInts(reader, &v, 1) == 1 && v >= lo && v <= hi) field = v;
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
