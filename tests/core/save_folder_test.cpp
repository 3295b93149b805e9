// The save folder a booted copy of the game has locked, under what may happen to it while the game
// runs: moved away and back, replaced, swapped between the look at it and the write, pipes at the
// names a write touches. The platform is booted as the program boots it, with a save folder and a
// runtime folder of the test's own; the test's body runs in place of the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/SaveFolder.h"
#include "core/SaveText.h"
#include "platform/AtomicFile.h"
#include "platform/Luna.h"
#include "platform/LunaLog.h"
#include "support/SaveWriter.h"

namespace fs = std::filesystem;

namespace {

class BootedSaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = savefix::MakeTempFolder();
    saves_ = root_ + "saves/";
    away_ = root_ + "away/";
    fs::create_directories(saves_);
    fs::create_directories(root_ + "run");
    chmod((root_ + "run").c_str(), 0700);
    LunaLog::StartCapture();
    LunaLog::ClearCaptured();
  }
  void TearDown() override {
    LunaLog::StopCapture();
    savetext::SetBeforeWriteForTest({});
    SetNoHardLinksForTest(false);
    savefix::RemoveFolder(root_);
  }

  // Boots the platform with `saves_` as the save folder, which the boot locks, and runs `body` as
  // the game's main; the lock goes when it returns. The working folder and the runtime folder's
  // variable are given back as they were.
  void Boot(std::function<void()> body) {
    static std::function<void()> s_body;
    static std::string s_saves;
    s_body = std::move(body);
    s_saves = saves_;
    const std::string cwd = fs::current_path().string();
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string previousRuntime = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", (root_ + "run").c_str(), 1);
    const int status = Luna::Boot(
        "test_core",
        [] {
          Luna::WindowTitle = "save folder test";
          Luna::LockFolder = s_saves;
          SetSaveFolderForTest(s_saves);
          return true;
        },
        [] { s_body(); });
    EXPECT_EQ(status, 0);
    Luna::LockFolder.clear();
    runtime ? setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    fs::current_path(cwd);
  }

  std::string File(const char* name) const { return saves_ + name; }
  bool Write(const char* name, const std::string& text, savetext::SaveKeep keep = savetext::kKeepNothing) {
    return savetext::WriteSaveFile(File(name), keep, text);
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : LunaLog::Captured())
      if (l == line) return true;
    return false;
  }
  int LoggedWith(const std::string& part) const {
    int n = 0;
    for (const std::string& l : LunaLog::Captured()) n += l.find(part) != std::string::npos;
    return n;
  }
  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_, saves_, away_;
};

// A folder that is not there at a write (moved away for a while) costs that write alone: once it
// is back, the next write goes into it. Only another folder at the path (which another copy may
// hold) stops the writes for the rest of the run, even once the locked folder comes back.
TEST_F(BootedSaveFolder, AFolderMovedAwayAndBackTakesTheNextWrite) {
  Boot([&] {
    ASSERT_TRUE(Write("globalsave.dat", "1"));
    ASSERT_EQ(rename(saves_.c_str(), away_.c_str()), 0);
    EXPECT_FALSE(Write("globalsave.dat", "2"));
    EXPECT_TRUE(Logged("【WriteSaveFile】 " + File("globalsave.dat") + " is not written: the save folder " + saves_ +
                       " is not there (moved away or removed); only this write is skipped\n"));
    EXPECT_EQ(savefix::ReadFileBytes(away_ + "globalsave.dat"), "1");
    EXPECT_FALSE(fs::exists(saves_));

    ASSERT_EQ(rename(away_.c_str(), saves_.c_str()), 0);
    EXPECT_TRUE(Write("globalsave.dat", "3"));
    EXPECT_TRUE(Write("save00.dat", "slot"));
    EXPECT_EQ(savefix::ReadFileBytes(File("globalsave.dat")), "3");
    EXPECT_EQ(savefix::ReadFileBytes(File("save00.dat")), "slot");
    EXPECT_EQ(LoggedWith("nothing more is written"), 0);

    // Another folder in its place: nothing goes into it, nor, for the rest of the run, into the
    // locked folder when it comes back.
    ASSERT_EQ(rename(saves_.c_str(), away_.c_str()), 0);
    ASSERT_TRUE(fs::create_directory(saves_));
    EXPECT_FALSE(Write("globalsave.dat", "4"));
    const std::string why =
        "the folder at " + saves_ + " is no longer the one this copy locked at its start (it was moved or replaced)";
    EXPECT_TRUE(Logged("[Luna] " + why + ": nothing more is written into it in this run\n"));
    EXPECT_TRUE(Names(saves_).empty());
    ASSERT_TRUE(fs::remove(saves_));
    ASSERT_EQ(rename(away_.c_str(), saves_.c_str()), 0);
    EXPECT_FALSE(Write("globalsave.dat", "5"));
    EXPECT_TRUE(Logged("【WriteSaveFile】 " + File("globalsave.dat") + " is not written: " + why +
                       "; this run's changes to it are not saved\n"));
    EXPECT_EQ(LoggedWith("nothing more is written"), 1);
    EXPECT_EQ(savefix::ReadFileBytes(File("globalsave.dat")), "3");
  });
}

// A folder put at the save path between the look at it and the write (the save folder moved away
// just then, and another made in its place) never gets the file, its temporary file or the kept
// copy of the file it replaces: all of them go into the folder the game locked, wherever it is
// now. The next write finds another folder at the path and writes nothing more.
TEST_F(BootedSaveFolder, AFolderSwappedInBetweenTheLookAndTheWriteNeverGetsTheFile) {
  for (const bool hardLinks : {true, false}) {
    SCOPED_TRACE(hardLinks ? "kept as a hard link" : "kept as a copy");
    fs::remove_all(away_);
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    SetNoHardLinksForTest(!hardLinks);
    Boot([&] {
      ASSERT_TRUE(Write("save01.dat", "damaged"));
      savetext::SetBeforeWriteForTest([&] {
        ASSERT_EQ(rename(saves_.c_str(), away_.c_str()), 0);
        ASSERT_TRUE(fs::create_directory(saves_));
      });
      EXPECT_TRUE(Write("save01.dat", "new", savetext::kKeepCopy));
      savetext::SetBeforeWriteForTest({});
      EXPECT_TRUE(Names(saves_).empty()) << Names(saves_).front();
      EXPECT_EQ(Names(away_), (std::vector<std::string>{"save01.dat", "save01.dat.bad"}));
      EXPECT_EQ(savefix::ReadFileBytes(away_ + "save01.dat"), "new");
      EXPECT_EQ(savefix::ReadFileBytes(away_ + "save01.dat.bad"), "damaged");

      EXPECT_FALSE(Write("save01.dat", "newer"));
      EXPECT_TRUE(Names(saves_).empty());
      EXPECT_EQ(savefix::ReadFileBytes(away_ + "save01.dat"), "new");
    });
  }
}

// Pipes at the names a write touches are never opened, so nothing waits on them: one at the
// file's own name is replaced by the new file, as a missing file would be; one at the temporary
// file's name is taken away first; one at the name the file is to be kept under stands in the way
// of the keeping, as a folder there does, and that write is skipped and logged.
TEST_F(BootedSaveFolder, PipesAtTheNamesAWriteTouchesHoldNothingUp) {
  alarm(60);  // a write that waits on a pipe ends the test program instead of hanging it
  Boot([&] {
    for (const char* name : {"save00.dat", "save00.dat.tmp", "KeyMap.ini", "save02.dat.bad"})
      ASSERT_EQ(mkfifo(File(name).c_str(), 0644), 0) << name;
    EXPECT_TRUE(Write("save00.dat", "slot 0"));
    EXPECT_TRUE(Write("KeyMap.ini", "[PLAYER1]\n"));
    for (const char* name : {"save00.dat", "KeyMap.ini"}) {
      EXPECT_TRUE(fs::is_regular_file(File(name))) << name;
    }
    EXPECT_EQ(savefix::ReadFileBytes(File("save00.dat")), "slot 0");
    EXPECT_FALSE(fs::exists(File("save00.dat.tmp")));

    ASSERT_TRUE(Write("save02.dat", "damaged"));
    EXPECT_FALSE(Write("save02.dat", "new", savetext::kKeepCopy));
    EXPECT_TRUE(Logged("【KeepBeforeWrite】 could not keep " + File("save02.dat") + " as " + File("save02.dat.bad") +
                       " (File exists); it stays as it is and this write of it is skipped\n"));
    EXPECT_EQ(savefix::ReadFileBytes(File("save02.dat")), "damaged");
    EXPECT_EQ(fs::status(File("save02.dat.bad")).type(), fs::file_type::fifo);
  });
  alarm(0);
}

}  // namespace
