#pragma once
// Splitting a text file into lines the way a person's editor may have saved it.
#include <string_view>
#include <vector>

// The lines of `text`: a UTF-8 byte-order mark at the start is skipped, and a line ends at LF,
// at CR or at CR LF. A last line without a line break counts; an empty text has no lines. The
// views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);
