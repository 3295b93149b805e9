/*
 * Splits text into views of its lines, dropping a leading UTF-8 byte-order mark and counting LF,
 * CR and CR LF each as one break.
 */
#include "platform/TextLines.h"

std::vector<std::string_view> SplitLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    // A CR directly followed by LF is one break: "a\r\nb" gives "a", "b", while "a\r\rb" gives
    // "a", "", "b".
    const size_t next = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return lines;
}
