// UTF-8 <-> CP932 through iconv. CP932 (not strict Shift-JIS) is the code page the fonts were
// made for: it has the vendor rows and maps '\\' and '~' to themselves.
#include "platform/SjisText.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace {

std::mutex& ConvLock() {
  static std::mutex m;
  return m;
}

// Length of the UTF-8 sequence that starts with `c` (1 for a stray byte).
size_t Utf8Length(const unsigned char* p, size_t) {
  const unsigned char c = p[0];
  if (c >= 0xF0 && c <= 0xF4) return 4;
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC2) return 2;
  return 1;
}

// A lead byte with a valid second byte is one character; anything else one byte.
size_t SjisLength(const unsigned char* p, size_t left) {
  const unsigned char c = p[0];
  if (!((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) || left < 2) return 1;
  const unsigned char t = p[1];
  return (t >= 0x40 && t <= 0xFC && t != 0x7F) ? 2 : 1;
}

// Converts with `cd`; an input character that cannot be converted becomes '?' and the walk goes
// on after it (its length given by `skip`).
std::string Convert(const char* to, const char* from, const std::string& in, size_t (*skip)(const unsigned char*, size_t)) {
  std::lock_guard<std::mutex> lock(ConvLock());
  // One descriptor per direction, opened on first use and closed at exit.
  struct Descriptor {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    bool opened = false;
    ~Descriptor() {
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
  };
  static std::unordered_map<std::string, Descriptor> descriptors;
  const std::string key = std::string(from) + ">" + to;
  Descriptor& d = descriptors[key];
  if (!d.opened) {
    d.cd = iconv_open(to, from);
    d.opened = true;
  }
  iconv_t cd = d.cd;
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);

  std::string out;
  out.reserve(in.size() * 2 + 4);
  char buffer[256];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a sequence cut short at the end): replace one character.
    size_t n = skip(reinterpret_cast<const unsigned char*>(src), left);
    if (n > left) n = left;
    src += n;
    left -= n;
    out += '?';
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  size_t room = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &room);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  return out;
}

}  // namespace

std::string ToSjis(const std::string& utf8) { return Convert("CP932", "UTF-8", utf8, Utf8Length); }

const char* SjisText(const char* utf8) {
  static std::mutex m;
  static std::unordered_map<std::string, std::string> cache;  // nodes never move: pointers stay valid
  const std::string key = utf8 ? utf8 : "";
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, ToSjis(key)).first;
  return it->second.c_str();
}

std::string SjisToUtf8(const std::string& sjis) { return Convert("UTF-8", "CP932", sjis, SjisLength); }
