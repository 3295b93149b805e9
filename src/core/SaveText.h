#pragma once
// Line reading, number parsing and line writing shared by the save files.
#include <string>
#include <string_view>
#include <vector>

namespace savetext {

// What has to become of a save file before the game first writes over it.
enum SaveKeep { kKeepNothing, kCopyAsBad, kMoveAsideAsBad };

constexpr int kLineLimit = 63;  // characters of a line that are looked at
// Counters without a cap of their own stay far enough below INT_MAX that the code that counts
// them up never overflows.
constexpr int kCounterCap = 999999999;

// A save file read whole and handed out line by line. Lines end at LF, CR or CR LF, and a UTF-8
// byte-order mark at the start is skipped. A line of more than 63 characters is cut to its first
// 63 and ends the reading: no later line is read. The reader remembers the first line that could
// not be taken as written (missing, too long, not numbers, a value refused) so that the damage
// can be logged and the file kept before a write replaces it.
class SaveReader {
 public:
  // Reads the file of a save of `lineCount` lines; false when it is missing or not a regular
  // file. A file larger than such a save can be (every line at the limit, CR LF and a byte-order
  // mark) is not read: false as well, and it counts as damaged. A file that is there but cannot
  // be read (permission denied, a read error) gives false too: logged with its reason, and it is
  // to be moved aside before a write replaces it.
  bool Open(const std::string& path, int lineCount);

  // Parses up to `count` decimal integers of the next line (see ParseInts) and returns how many
  // were taken; fewer than `count` marks the line as failed.
  int ReadInts(int* out, int count);
  // One value from the next line; a missing or unparsable line leaves `field` as it is.
  // Read takes the value as written; ReadClamped pulls the value into [lo, hi]; ReadInRange
  // takes it only when it lies there (a value outside marks the line as failed).
  void Read(int& field);
  void ReadClamped(int& field, int lo, int hi);
  void ReadInRange(int& field, int lo, int hi);
  // Marks the line read last as failed (a value the caller refused).
  void Refuse(const char* why);

  // Whether some line failed or the file was too large; a file with more lines than the save
  // holds counts too (its last lines would be lost at the next write).
  bool Damaged() const { return tooLarge_ || failedLine_ != 0 || FirstExtraLine() != 0; }
  // One log line, when damaged: the file, the line that failed first and what was wrong, and
  // that the file is kept as "<file>.bad" at the next write.
  void LogDamage(const char* who) const;
  // What the next write over the file has to do first (see KeepBeforeWrite).
  SaveKeep Keep() const;

 private:
  bool NextLine(std::string& line);
  void Fail(int line, const char* why);
  int FirstExtraLine() const;  // 1-based, a line past the save's own that holds something; 0 for none

  std::string path_;
  std::vector<char> bytes_;
  std::vector<std::string_view> lines_;
  int lineCount_ = 0;
  size_t next_ = 0;
  bool stopped_ = false;  // a line over the limit ended the reading
  bool tooLarge_ = false;
  bool unreadable_ = false;
  int failedLine_ = 0;    // 1-based; 0 for none
  int failedCount_ = 0;   // lines that failed in all
  int lastFailed_ = 0;
  const char* why_ = "";
};

// Parses up to `count` decimal integers separated by white space, as "%d %d %d" would take
// them, and returns how many were taken; it stops at the first value that is missing, is not
// a number or does not fit an int.
int ParseInts(const std::string& line, int* out, int count);

// Keeps a save that is not sound before the game writes a new file over it: a damaged file is kept
// as "<path>.bad" and stays in place until the write replaces it; one that could not be read is
// moved aside to "<path>.bad" (a rename, which needs no permission to read it). A copy kept
// earlier is not replaced: where one has that name, the file is kept as "<path>.bad.1",
// "<path>.bad.2" ... up to "<path>.bad.9", which the newest copy takes over from then on (logged).
// True when the write may go ahead (`keep` is then kNothing). False when the file could not be
// kept: logged, and the write is to be skipped so that the file stays as it is; `keep` stays as it
// was, so the next write tries again.
bool KeepBeforeWrite(const std::string& path, SaveKeep& keep);

// Appends one line of one to three values, closed by CR LF.
void AppendLine(std::string& text, int a);
void AppendLine(std::string& text, int a, int b);
void AppendLine(std::string& text, int a, int b, int c);

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline bool IsFlag(int v) { return v == 0 || v == 1; }

}  // namespace savetext
