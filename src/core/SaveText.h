#pragma once
// Line reading, number parsing and line writing shared by the save files.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"

namespace savetext {

// What has to become of a save file before the game writes over it: nothing; a copy kept first
// (the file was damaged, too large, or could not be read for a reason that lasts); or no write
// at all in this run (it could not be read for a reason that may pass, so it may be whole).
enum SaveKeep { kKeepNothing, kKeepCopy, kLeaveAlone };

constexpr int kLineLimit = 63;  // characters of a line that are looked at

// A save file read whole and handed out line by line. Lines end at LF, CR or CR LF, and a UTF-8
// byte-order mark at the start is skipped. A line of more than 63 characters is cut to its first
// 63 and ends the reading: no later line is read. The reader remembers the first line that could
// not be taken as written (missing, too long, not numbers) so that the damage can be logged and
// the file kept before a write replaces it. Values are never range-tested here: a value out of
// any range the game gives is taken as written.
class SaveReader {
 public:
  // Reads the file of a save of `lineCount` lines; false when it is missing or not a regular
  // file. A file larger than such a save can be (every line at the limit, CR LF and a byte-order
  // mark) is not read: false as well, and it counts as damaged. A file that is there but cannot
  // be read gives false too, logged with its reason: one that lasts (permission denied) has it
  // kept as a copy before a write replaces it; one that may pass (too many open files, too little
  // memory, an input/output error) has it left alone for the rest of the run (see Keep).
  bool Open(const std::string& path, int lineCount);
  // The file is there but could not be read (for either kind of reason).
  bool CouldNotRead() const { return readError_ != 0; }

  // Parses up to `count` decimal integers of the next line (see ParseInts) and returns how many
  // were taken; fewer than `count` marks the line as failed.
  int ReadInts(int* out, int count);
  // One value from the next line, as written; a missing or unparsable line leaves `field` as it is.
  void Read(int& field);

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
  int readError_ = 0;  // why a file that is there could not be read (an errno value); 0 for none
  int failedLine_ = 0;    // 1-based; 0 for none
  int failedCount_ = 0;   // lines that failed in all
  int lastFailed_ = 0;
  const char* why_ = "";
};

// Parses up to `count` decimal integers separated by white space, as "%d %d %d" would take
// them, and returns how many were taken; it stops at the first value that is missing, is not
// a number or does not fit an int.
int ParseInts(const std::string& line, int* out, int count);

// Keeps a save that is not sound before the game writes a new file over it (kKeepCopy): the file
// gets a second name in its folder, "<path>.bad" (a hard link, else a copy of its bytes), and
// itself stays in place until the write replaces it, so a write that fails leaves it where it
// was. A copy kept earlier is not replaced: where one has that name, the file is kept as
// "<path>.bad.1", "<path>.bad.2" ... up to "<path>.bad.9", which the newest copy takes over from
// then on (logged).
// True when the write may go ahead (`keep` is then kKeepNothing). False, logged, when the write is
// to be skipped so that the file stays as it is: it could not be kept (`keep` stays, so the next
// write tries again), or it is to be left alone in this run (kLeaveAlone: each write says that
// the run's changes to it are not saved).
bool KeepBeforeWrite(const FileAt& file, SaveKeep& keep);

// Writes one file of the save folder whole: nothing at all when the folder at the save path is not
// the one this copy of the game locked at its start (not there now: this write is skipped; another
// folder, moved or replaced, which another copy may own: no write for the rest of the run), then
// KeepBeforeWrite, then the write through a temporary file, each step through the locked folder's
// descriptor. False, logged, when the file was not written.
bool WriteSaveFile(const std::string& path, SaveKeep& keep, const std::string& text);
// Tests: called in WriteSaveFile between the look at the save folder and the write (empty: none).
void SetBeforeWriteForTest(std::function<void()> hook);

// Appends one line of one to three values, closed by CR LF.
void AppendLine(std::string& text, int a);
void AppendLine(std::string& text, int a, int b);
void AppendLine(std::string& text, int a, int b, int c);

}  // namespace savetext
