// Save files as people and accidents leave them: other line ends, a byte-order mark, a long or
// broken line, a file cut short or grown huge. What can be read is read, the damage is logged by
// line, and the damaged file is kept as "<name>.bad" before the next write replaces it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SaveData.h"
#include "platform/AtomicFile.h"
#include "platform/LunaLog.h"
#include "platform/RegularFile.h"
#include "stage/Player.h"
#include "support/SaveWriter.h"

namespace {
namespace save_damage_test {

namespace {

const std::string kBom = "\xEF\xBB\xBF";

enum class Which { kGlobal, kSlot };

// Files whose every value is in range, so that a sound load and write gives the same lines back.
std::vector<std::string> GoodLines(Which which) {
  if (which == Which::kGlobal) {
    savefix::GlobalFile f;
    f.bgmVolume = 15;
    f.seVolume = 25;
    f.voiceVolume = 35;
    f.totalPlaySeconds = 4321;
    f.totalGameOvers = 6;
    f.textureFilter = 0;
    f.totalDeaths = 77;
    for (int k = 0; k < 48; ++k) f.achievements[k] = (k * 5) % 3;
    for (int k = 0; k < 30; ++k) f.magicPickups[k] = k + 2;
    f.jellyBought = 3;
    f.bestProgress = 4;
    f.secretFlags[2] = 1;
    return f.Lines();
  }
  savefix::SlotFile f;
  f.world = 4;
  f.column = 2;
  f.row = 2;
  f.lives = 12;
  f.money = 345;
  f.deaths = 9;
  f.playSeconds = 5000;
  for (int i = 0; i < 90; i += 3) f.stageClear[i] = 1;
  for (int i = 0; i < 90; i += 7) f.moonShard[i] = 1;
  for (int i = 0; i < 90; i += 4) f.eventSeen[i] = 1;
  f.moneySpent = 50;
  f.gameOvers = 2;
  f.rabbitFriend[3] = 1;
  return f.Lines();
}

std::string Join(const std::vector<std::string>& lines, const std::string& eol) {
  std::string text;
  for (const std::string& l : lines) text += l + eol;
  return text;
}

class SaveDamageTest : public savefix::SaveFolderTest {
 protected:
  std::string FileOf(Which which) const { return Path(which == Which::kGlobal ? "globalsave.dat" : "save01.dat"); }
  const char* Loader(Which which) const { return which == Which::kGlobal ? "【LoadGlobalSave】" : "【LoadSlotSave】"; }

  // A fresh folder state: no files, and no damage remembered from an earlier load.
  void Clear() {
    for (const auto& e : std::filesystem::directory_iterator(folder_)) std::filesystem::remove_all(e.path());
    LoadGlobalSave();
    LoadSlotSave(1);
  }
  void Load(Which which) {
    LunaLog::ClearCaptured();
    if (which == Which::kGlobal) {
      LoadGlobalSave();
    } else {
      LoadSlotSave(1);
    }
  }
  void Write(Which which) { ASSERT_TRUE(TryWrite(which)); }
  bool TryWrite(Which which) {
    if (which == Which::kGlobal) return WriteGlobalSave();
    GameData.currentSlot = 1;
    return WriteSlotSave();
  }
  // The log lines that hold `text`.
  static std::vector<std::string> LogWith(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& l : LunaLog::Captured())
      if (l.find(text) != std::string::npos) lines.push_back(l);
    return lines;
  }
  // The log lines of the loader that was run.
  std::vector<std::string> LoaderLog(Which which) const {
    std::vector<std::string> lines;
    for (const std::string& l : LunaLog::Captured())
      if (l.find(Loader(which)) != std::string::npos) lines.push_back(l);
    return lines;
  }
};

// Every line end a text editor may leave, with or without a byte-order mark or a last line break:
// every value loads, nothing is reported, and the rewritten file gives the same lines back.
TEST_F(SaveDamageTest, AnyLineEndAndAByteOrderMarkLoadEveryValue) {
  const struct {
    const char* name;
    std::string bom, eol;
    bool lastBreak;
  } cases[] = {
      {"LF", "", "\n", true},          {"CR LF", "", "\r\n", true},          {"CR", "", "\r", true},
      {"BOM, CR LF", kBom, "\r\n", true}, {"BOM, LF", kBom, "\n", true}, {"BOM, CR, no last break", kBom, "\r", false},
  };
  for (Which which : {Which::kGlobal, Which::kSlot}) {
    const std::vector<std::string> lines = GoodLines(which);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(which == Which::kGlobal ? "globalsave.dat, " : "save01.dat, ") + c.name);
      Clear();
      std::string text = c.bom + Join(lines, c.eol);
      if (!c.lastBreak) text.resize(text.size() - c.eol.size());
      savefix::WriteBytes(FileOf(which), text);
      Load(which);
      EXPECT_TRUE(LoaderLog(which).empty()) << LoaderLog(which)[0];
      Write(which);
      EXPECT_EQ(savefix::ReadFileBytes(FileOf(which)), Join(lines, "\r\n"));
      EXPECT_FALSE(savefix::FileExists(FileOf(which) + ".bad"));
    }
  }
}

// Line `i` (from 0) of a save's lines becomes `text`.
void SetLine(std::vector<std::string>& lines, size_t i, std::string text) { lines[i].swap(text); }

// A damaged file: one log line names the file and the first line that failed; the values the
// file does hold are kept (the rewritten file gives back every line that was read), and the
// file as it was stays beside it as .bad once the game writes.
TEST_F(SaveDamageTest, ADamagedFileIsLoggedByLineReadAsFarAsItGoesAndKeptAsBad) {
  using Edit = std::function<void(std::vector<std::string>&)>;
  const struct {
    Which which;
    const char* name;
    Edit edit;
    int failedLine;
    bool readsOn;     // the lines after the failed one are read too
    int failed;       // lines that failed in all (0: not counted, the lines are all there)
  } cases[] = {
      {Which::kGlobal, "a 73-character line at line 21", [](auto& l) { SetLine(l, 20, std::string(73, '1')); }, 21, false, 1},
      {Which::kGlobal, "letters at line 50 and 51", [](auto& l) { SetLine(l, 49, "abc"), SetLine(l, 50, "abc"); }, 50, true, 2},
      {Which::kGlobal, "a number no int holds at line 9", [](auto& l) { SetLine(l, 8, "99999999999"); }, 9, true, 1},
      {Which::kGlobal, "three volumes short of one", [](auto& l) { SetLine(l, 0, "15 25"); }, 1, true, 1},
      {Which::kGlobal, "cut after line 60", [](auto& l) { l.resize(60); }, 61, false, 57},
      {Which::kGlobal, "empty", [](auto& l) { l.clear(); }, 1, false, 117},
      {Which::kGlobal, "a line past the 117", [](auto& l) { l.push_back("5"); }, 118, true, 0},
      {Which::kSlot, "a 70-character line at line 100", [](auto& l) { SetLine(l, 99, std::string(70, '0')); }, 100, false, 1},
      {Which::kSlot, "two stage flags of letters at line 30", [](auto& l) { SetLine(l, 29, "x y 0"); }, 30, true, 1},
      {Which::kSlot, "no number for the world", [](auto& l) { SetLine(l, 0, "w"); }, 1, true, 1},
      {Which::kSlot, "cut after line 6", [](auto& l) { l.resize(6); }, 7, false, 190},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    std::vector<std::string> lines = GoodLines(c.which);
    const std::vector<std::string> good = lines;
    c.edit(lines);
    const std::string original = Join(lines, "\r\n");
    savefix::WriteBytes(FileOf(c.which), original);
    Load(c.which);

    const std::vector<std::string> log = LoaderLog(c.which);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(FileOf(c.which) + ": line " + std::to_string(c.failedLine) + ": "), std::string::npos)
        << log[0];
    if (c.failed > 0) {
      const std::string counted = std::string("(").append(std::to_string(c.failed)).append(" of ")
                                      .append(std::to_string(good.size())).append(" lines failed)");
      EXPECT_NE(log[0].find(counted), std::string::npos) << log[0];
    }
    // Nothing is moved or written before the game writes the file.
    EXPECT_FALSE(savefix::FileExists(FileOf(c.which) + ".bad"));
    EXPECT_EQ(savefix::ReadFileBytes(FileOf(c.which)), original);

    Write(c.which);
    EXPECT_EQ(savefix::ReadFileBytes(FileOf(c.which) + ".bad"), original);
    const std::vector<std::string> written = savefix::FileLines(FileOf(c.which));
    ASSERT_EQ(written.size(), good.size());
    for (size_t i = 0; i < good.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const bool read = number < c.failedLine || (c.readsOn && number > c.failedLine);
      // Every line the edit left alone and the game read comes back as it was.
      if (read && i < lines.size() && lines[i] == good[i]) {
        EXPECT_EQ(written[i], good[i]) << "line " << number;
      }
    }

    // The rewritten file is sound: the next start reports nothing, and its writes leave .bad alone.
    Load(c.which);
    EXPECT_TRUE(LoaderLog(c.which).empty());
    Write(c.which);
    EXPECT_EQ(savefix::ReadFileBytes(FileOf(c.which) + ".bad"), original);
  }
}

// A file far larger than a save can be (a sparse gigabyte) is not read: the game goes on as
// without the file, says so, and keeps the file aside at its first write.
TEST_F(SaveDamageTest, AHugeFileIsReadAsMissingAndKeptAsBad) {
  constexpr off_t kHuge = off_t{1} << 30;
  for (Which which : {Which::kGlobal, Which::kSlot}) {
    SCOPED_TRACE(which == Which::kGlobal ? "globalsave.dat" : "save01.dat");
    Clear();
    savefix::WriteBytes(FileOf(which), Join(GoodLines(which), "\r\n"));
    ASSERT_EQ(truncate(FileOf(which).c_str(), kHuge), 0);
    Load(which);
    const std::vector<std::string> log = LoaderLog(which);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(FileOf(which) + ": more than the "), std::string::npos) << log[0];
    if (which == Which::kGlobal) {
      EXPECT_EQ(GameData.bgmVolume, 70);  // the defaults of a first start
      EXPECT_EQ(GameData.totalPlaySeconds, 0);
    } else {
      EXPECT_EQ(Player.lives, 5);  // a new game
      EXPECT_EQ(GameData.stageClear[0], 0);
    }
    Write(which);
    EXPECT_EQ(std::filesystem::file_size(FileOf(which) + ".bad"), static_cast<uintmax_t>(kHuge));
    EXPECT_LT(std::filesystem::file_size(FileOf(which)), 20000u);
  }
}

// A save that is there but cannot be read for a reason that lasts (permission denied) is never
// written over: the game runs as without it (the defaults, a new game, an empty slot on the title),
// the log names the file and the reason, and the first write keeps it as .bad, whole.
TEST_F(SaveDamageTest, AFileThatCannotBeReadIsKeptWholeBeforeTheFirstWrite) {
  // Through the test hook, which works as root too; a real permission where the test is not root.
  const bool root = geteuid() == 0;
  const struct {
    const char* name;
    int error;
    bool byMode;  // a mode of 000 instead of the hook
  } kinds[] = {{"permission denied", EACCES, false}, {"operation not permitted", EPERM, false}, {"mode 000", EACCES, true}};
  for (const auto& k : kinds) {
    if (k.byMode && root) continue;
    for (Which which : {Which::kGlobal, Which::kSlot}) {
      SCOPED_TRACE(std::string(k.name) + (which == Which::kGlobal ? ", globalsave.dat" : ", save01.dat"));
      Clear();
      const std::string original = Join(GoodLines(which), "\r\n");
      savefix::WriteBytes(FileOf(which), original);
      if (k.byMode) {
        ASSERT_EQ(chmod(FileOf(which).c_str(), 0), 0);
      } else {
        FailOpenForTest(FileOf(which), k.error);
      }
      LunaLog::ClearCaptured();
      if (which == Which::kSlot) {
        ReadSlotSummaries();
        EXPECT_EQ(GameData.slotWorld1, 9);  // shown as an empty slot
      }
      Load(which);
      if (which == Which::kGlobal) {
        EXPECT_EQ(GameData.bgmVolume, 70);  // the defaults of a first start
        EXPECT_EQ(GameData.totalPlaySeconds, 0);
      } else {
        EXPECT_EQ(Player.lives, 5);  // a new game
      }
      const std::vector<std::string> log = LogWith(FileOf(which) + " could not be read (" + std::strerror(k.error) + ")");
      EXPECT_FALSE(log.empty());
      EXPECT_FALSE(savefix::FileExists(FileOf(which) + ".bad"));
      Write(which);
      FailOpenForTest("", 0);
      if (k.byMode) {
        ASSERT_EQ(chmod((FileOf(which) + ".bad").c_str(), 0644), 0);
      }
      EXPECT_EQ(savefix::ReadFileBytes(FileOf(which) + ".bad"), original);
      EXPECT_NE(savefix::ReadFileBytes(FileOf(which)), original);
      Write(which);  // once kept, later writes leave .bad alone
      EXPECT_EQ(savefix::ReadFileBytes(FileOf(which) + ".bad"), original);
    }
  }
}

// A save that could not be read for a reason that may pass (too many open files, too little
// memory, an input/output error, an interrupted call) may be whole: the game runs as without it,
// but no write of that run touches it (each says the run's changes to it are not saved) and
// nothing is kept as .bad; the next start reads it as it was.
TEST_F(SaveDamageTest, AFileThatCouldNotBeReadForAPassingReasonIsNeverWrittenInThatRun) {
  for (const int error : {EMFILE, ENFILE, ENOMEM, EIO, EINTR}) {
    for (Which which : {Which::kGlobal, Which::kSlot}) {
      SCOPED_TRACE(std::string(std::strerror(error)) + (which == Which::kGlobal ? ", globalsave.dat" : ", save01.dat"));
      Clear();
      const std::string original = Join(GoodLines(which), "\r\n");
      savefix::WriteBytes(FileOf(which), original);
      FailOpenForTest(FileOf(which), error);
      LunaLog::ClearCaptured();
      if (which == Which::kSlot) {
        ReadSlotSummaries();
        EXPECT_EQ(GameData.slotWorld1, 9);  // shown as an empty slot
      }
      Load(which);
      FailOpenForTest("", 0);  // the reason has passed; the run goes on without the file
      if (which == Which::kGlobal) {
        EXPECT_EQ(GameData.bgmVolume, 70);
      } else {
        EXPECT_EQ(Player.lives, 5);
      }
      EXPECT_FALSE(LogWith(FileOf(which) + " could not be read (" + std::strerror(error) + "), which may pass").empty());
      EXPECT_FALSE(TryWrite(which));
      EXPECT_FALSE(TryWrite(which));
      EXPECT_EQ(savefix::ReadFileBytes(FileOf(which)), original);
      EXPECT_FALSE(savefix::FileExists(FileOf(which) + ".bad"));
      EXPECT_EQ(LogWith(FileOf(which) + " is not written: it could not be read in this run for a reason that may "
                                        "pass, so it is left as it is; this run's changes to it are not saved")
                    .size(),
                2u);
      if (which == Which::kSlot) {
        EXPECT_TRUE(savefix::FileExists(Path("globalsave.dat")));  // the other file goes on
      }
      // The next start reads it whole, and writes give it back as it was.
      Load(which);
      EXPECT_TRUE(LoaderLog(which).empty());
      Write(which);
      EXPECT_EQ(savefix::ReadFileBytes(FileOf(which)), original);
    }
  }
}

// Keeping a file never takes it from its place: it gets a second name (or, without hard links, a
// copy), so a write that then fails leaves it where it was, and the log says only what happened.
// A file that cannot be read and cannot be linked cannot be copied either: it is not kept, and
// the write is skipped.
TEST_F(SaveDamageTest, AKeptFileStaysInPlaceWhenTheWriteFails) {
  for (const bool unreadable : {false, true}) {
    for (const bool links : {true, false}) {
      for (Which which : {Which::kGlobal, Which::kSlot}) {
        SCOPED_TRACE(std::string(unreadable ? "unreadable" : "damaged") + (links ? ", hard links" : ", no hard links") +
                     (which == Which::kGlobal ? ", globalsave.dat" : ", save01.dat"));
        Clear();
        std::vector<std::string> lines = GoodLines(which);
        if (!unreadable) lines[1] = "abc";
        const std::string file = FileOf(which), original = Join(lines, "\r\n");
        savefix::WriteBytes(file, original);
        if (unreadable) FailOpenForTest(file, EACCES);  // as a file of mode 000 stays unreadable
        Load(which);
        SetNoHardLinksForTest(!links);
        // The new file cannot be made: a folder with something in it stands where it would go.
        std::filesystem::create_directories(file + ".tmp");
        savefix::WriteBytes(file + ".tmp/inside", "x");
        LunaLog::ClearCaptured();
        EXPECT_FALSE(TryWrite(which));
        SetNoHardLinksForTest(false);
        FailOpenForTest("", 0);
        std::filesystem::remove_all(file + ".tmp");
        EXPECT_EQ(savefix::ReadFileBytes(file), original);
        if (unreadable && !links) {
          EXPECT_FALSE(savefix::FileExists(file + ".bad"));
          EXPECT_EQ(LogWith("could not keep " + file + " as " + file + ".bad (").size(), 1u);
        } else {
          EXPECT_EQ(savefix::ReadFileBytes(file + ".bad"), original);
          struct stat kept {}, at {};
          ASSERT_EQ(stat((file + ".bad").c_str(), &kept), 0);
          ASSERT_EQ(stat(file.c_str(), &at), 0);
          EXPECT_EQ(kept.st_ino == at.st_ino, links) << "a second name, or else a copy";
          const std::vector<std::string> failed = LogWith("could not write " + file + " (");
          ASSERT_EQ(failed.size(), 1u);
          EXPECT_NE(failed[0].find("); the file there is left as it was\n"), std::string::npos) << failed[0];
        }
        EXPECT_TRUE(LogWith("previous file is kept").empty());
      }
    }
  }
}

// The title's delete of a slot it could not read (shown empty) writes a new game: the file is
// kept first, as by any other write.
TEST_F(SaveDamageTest, DeletingASlotThatCouldNotBeReadKeepsItFirst) {
  Clear();
  const std::string original = Join(GoodLines(Which::kSlot), "\r\n");
  savefix::WriteBytes(FileOf(Which::kSlot), original);
  FailOpenForTest(FileOf(Which::kSlot), EACCES);
  ReadSlotSummaries();
  FailOpenForTest("", 0);
  GameData.currentSlot = 1;
  ResetSlotData();
  ASSERT_TRUE(WriteSlotSave());
  EXPECT_EQ(savefix::ReadFileBytes(FileOf(Which::kSlot) + ".bad"), original);
}

// Where the file cannot be kept (a folder with something in it stands at "<name>.bad"), the
// write is skipped and logged, and the file stays as it is; the game goes on, and a later write,
// once the way is clear, keeps the file first.
TEST_F(SaveDamageTest, AFileThatCannotBeKeptIsNeverWrittenOver) {
  for (const bool unreadable : {false, true}) {
    for (Which which : {Which::kGlobal, Which::kSlot}) {
      SCOPED_TRACE(std::string(unreadable ? "unreadable" : "damaged") +
                   (which == Which::kGlobal ? ", globalsave.dat" : ", save01.dat"));
      Clear();
      std::vector<std::string> lines = GoodLines(which);
      if (!unreadable) lines[1] = "abc";
      const std::string original = Join(lines, "\r\n");
      savefix::WriteBytes(FileOf(which), original);
      if (unreadable) FailOpenForTest(FileOf(which), EACCES);
      Load(which);
      FailOpenForTest("", 0);
      const std::string bad = FileOf(which) + ".bad";
      ASSERT_EQ(mkdir(bad.c_str(), 0755), 0);
      savefix::WriteBytes(bad + "/inside", "x");
      LunaLog::ClearCaptured();
      EXPECT_FALSE(TryWrite(which));
      EXPECT_EQ(savefix::ReadFileBytes(FileOf(which)), original);
      const std::vector<std::string> log = LogWith("could not keep " + FileOf(which) + " as " + bad);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("this write of it is skipped"), std::string::npos) << log[0];
      if (which == Which::kSlot) {
        EXPECT_TRUE(savefix::FileExists(Path("globalsave.dat")));  // the other file goes on
      }
      EXPECT_FALSE(TryWrite(which));  // and again at the next write
      EXPECT_EQ(savefix::ReadFileBytes(FileOf(which)), original);

      std::filesystem::remove_all(bad);
      Write(which);
      EXPECT_EQ(savefix::ReadFileBytes(bad), original);
      EXPECT_NE(savefix::ReadFileBytes(FileOf(which)), original);
    }
  }
}

// A copy kept earlier is never replaced: it may be the only one of a save that could not be read
// (a whole file of the player's), and the file that goes bad later holds other values.
// Each later file that is not sound is kept under the next free name, up to ten, and the log says
// which.
// A link at ".bad" counts as a kept copy (a file that could not be read may be one) and stays.
TEST_F(SaveDamageTest, AnEarlierKeptCopyIsNeverReplaced) {
  for (Which which : {Which::kGlobal, Which::kSlot}) {
    SCOPED_TRACE(which == Which::kGlobal ? "globalsave.dat" : "save01.dat");
    Clear();
    const std::string file = FileOf(which);
    std::vector<std::string> lines = GoodLines(which);
    const std::string first = Join(lines, "\r\n");
    savefix::WriteBytes(file, first);
    FailOpenForTest(file, EACCES);  // the player's whole file, unreadable for a while
    Load(which);
    FailOpenForTest("", 0);
    Write(which);
    ASSERT_EQ(savefix::ReadFileBytes(file + ".bad"), first);

    lines[1] = "abc";  // later, the new file is damaged
    const std::string second = Join(lines, "\r\n");
    savefix::WriteBytes(file, second);
    Load(which);
    Write(which);
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad"), first);
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad.1"), second);
    EXPECT_EQ(LogWith(file + " is kept as " + file + ".bad.1: an earlier kept copy has the name").size(), 1u);

    const std::string third = Join(GoodLines(which), "\r\n");  // and then unreadable again
    savefix::WriteBytes(file, third);
    FailOpenForTest(file, ELOOP);
    Load(which);
    FailOpenForTest("", 0);
    Write(which);
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad"), first);
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad.1"), second);
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad.2"), third);

    // Up to ".bad.9"; from then on the newest copy replaces the one there, the earliest stay, and
    // the game's writes go on.
    for (int n = 3; n <= 10; ++n) {
      lines[1] = "damage " + std::to_string(n);
      savefix::WriteBytes(file, Join(lines, "\r\n"));
      Load(which);
      Write(which);
      EXPECT_NE(savefix::ReadFileBytes(file), Join(lines, "\r\n"));
    }
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad"), first);
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad.1"), second);
    EXPECT_NE(savefix::ReadFileBytes(file + ".bad.8").find("damage 8"), std::string::npos);
    EXPECT_NE(savefix::ReadFileBytes(file + ".bad.9").find("damage 10"), std::string::npos);
    EXPECT_FALSE(savefix::FileExists(file + ".bad.10"));

    // A dangling link at ".bad" stays where it is, and nothing is made where it points.
    Clear();
    const std::string target = Path("elsewhere");
    ASSERT_EQ(symlink(target.c_str(), (file + ".bad").c_str()), 0);
    savefix::WriteBytes(file, second);
    Load(which);
    Write(which);
    EXPECT_EQ(savefix::ReadFileBytes(file + ".bad.1"), second);
    EXPECT_FALSE(savefix::FileExists(target));
    char link[4096];
    const ssize_t n = readlink((file + ".bad").c_str(), link, sizeof link);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(link, static_cast<size_t>(n)), target);
  }
}

}  // namespace

}  // namespace save_damage_test
}  // namespace
