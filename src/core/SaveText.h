#pragma once
// Line reading, number parsing and line writing shared by the save files.
#include <cstdio>
#include <string>

namespace savetext {

constexpr int kLineLimit = 63;  // characters of a line that are looked at
// Counters without a cap of their own stay far enough below INT_MAX that the code that counts
// them up never overflows.
constexpr int kCounterCap = 999999999;

// Opens a save file for reading; null when it is missing or not a regular file (a folder or a
// pipe in its place counts as missing and is never waited on).
FILE* OpenForReading(const std::string& path);

// Reads a save file line by line. A line ends at LF; a CR before it is dropped. A line of
// more than 63 characters is cut to its first 63 and ends the reading: no later line is read.
class LineReader {
 public:
  explicit LineReader(FILE* f) : f_(f) {}
  // False when no line is left.
  bool Next(std::string& line);

 private:
  FILE* f_;
  bool done_ = false;
};

// Parses up to `count` decimal integers separated by white space, as "%d %d %d" would take
// them, and returns how many were taken; it stops at the first value that is missing, is not
// a number or does not fit an int.
int ParseInts(const std::string& line, int* out, int count);

// Reads the next line and parses it; 0 when the line is missing.
int ReadInts(LineReader& reader, int* out, int count);
// One value from the next line; a missing or unparsable line leaves `field` as it is.
// ReadClamped pulls the value into [lo, hi]; ReadInRange takes it only when it lies there.
void ReadClamped(LineReader& reader, int& field, int lo, int hi);
void ReadInRange(LineReader& reader, int& field, int lo, int hi);

// Appends one line of one to three values, closed by CR LF.
void AppendLine(std::string& text, int a);
void AppendLine(std::string& text, int a, int b);
void AppendLine(std::string& text, int a, int b, int c);

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline bool IsFlag(int v) { return v == 0 || v == 1; }

}  // namespace savetext
