// The game's message boxes through a fake display service, headless: each box also reaches the
// log with the file it concerns, and a quit signal ends the wait for a box that nobody closes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveFolder.h"
#include "game/GameMain.h"
#include "platform/Luna.h"
#include "platform/LunaMessageBox.h"
#include "support/Harness.h"

namespace {
namespace message_box_test {

namespace fs = std::filesystem;

namespace {
const char kBadRoot[] = "ステージファイルが不正です。";
const char kNoSaveFolder[] = "セーブフォルダを作れませんでした。\nまるどか☆までご連絡ください。";

// A display that records its boxes. A box the player "closes" is gone at its first poll; one
// nobody closes stays up until the wait for it is given up, and while it is up the process gets
// a SIGTERM, as from a desktop's log-out.
struct FakeDisplay {
  static inline bool closes = true;
  static inline std::vector<std::string> opened;
  static inline int polls = 0;
  static inline int abandoned = 0;

  static bool Open(const char* text, const char* caption, SDL_Window*) {
    opened.push_back(std::string(caption) + "|" + text);
    return true;
  }
  static LunaMessageBox::State Poll() {
    if (closes) return LunaMessageBox::State::Closed;
    if (++polls == 3) kill(getpid(), SIGTERM);
    // A wait that does not end on the signal fails the test instead of hanging it.
    return polls < 300 ? LunaMessageBox::State::Open : LunaMessageBox::State::Failed;
  }
  static void Abandon() { ++abandoned; }
};

// The fake in place of the desktop and the program's own quit signals caught, for one test.
class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeDisplay::closes = true;
    FakeDisplay::opened.clear();
    FakeDisplay::polls = 0;
    FakeDisplay::abandoned = 0;
    LunaMessageBox::Display = {FakeDisplay::Open, FakeDisplay::Poll, FakeDisplay::Abandon};
    sigaction(SIGTERM, nullptr, &previous_);
    Luna::InstallQuitSignals();
  }
  void TearDown() override {
    LunaMessageBox::Display = LunaMessageBox::Desktop;
    sigaction(SIGTERM, &previous_, nullptr);
    Luna::ForgetQuitSignal();
    ResetStartupRecords();
  }

  static std::string Int32s(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t v : values) bytes.append(reinterpret_cast<const char*>(&v), 4);
    return bytes;
  }
  // A stage list of two stages whose roots are both damaged.
  static void WriteTwoBadRoots(GameHarness& h) {
    h.WriteDataFile("stage/stagelist.bin", Int32s({1, 1, 1, 2}));
    h.WriteDataFile("stage/1_1Root.bml", std::string("XYZ12345"));
    h.WriteDataFile("stage/1_2Root.bml", std::string(""));
  }
  static size_t Count(const std::vector<std::string>& log, std::string_view line) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
  // The parts appended in turn into one string.
  static std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s.append(p);
    return s;
  }
  // The boxes put up, each as "caption|text", all equal to `box`, and `n` of them.
  static void ExpectBoxes(size_t n, const std::string& box) {
    EXPECT_EQ(FakeDisplay::opened.size(), n);
    for (const std::string& opened : FakeDisplay::opened) EXPECT_EQ(opened, box);
  }

  struct sigaction previous_ {};
};

// Closed by the player: one box per damaged root and two for a save folder that cannot be made
// (GameInit tries twice), the texts as the game writes them; each box also in the log, once,
// with the file or folder, on one line.
TEST_F(MessageBoxes, EachBoxIsShownAndLoggedWithItsFile) {
  GameHarness h;
  WriteTwoBadRoots(h);
  ASSERT_TRUE(h.Start());
  ExpectBoxes(2, Cat({"エラー|", kBadRoot}));
  for (const char* file : {"stage/1_1Root.bml", "stage/1_2Root.bml"})
    EXPECT_EQ(Count(h.Log(), Cat({"【MessageBox】 エラー: ", kBadRoot, " (", file, ")\n"})), 1u) << file;
  EXPECT_EQ(FakeDisplay::abandoned, 0);
  EXPECT_EQ(h.Step(2), 2);  // the game goes on
  h.Stop();

  // A plain file where the save folder should be.
  const fs::path root = fs::path(h.SaveDir()) / "blocked";
  { std::ofstream(root) << "x"; }
  const std::string folder = (root / "sub").string() + "/";
  SetSaveFolderForTest(folder);
  FakeDisplay::opened.clear();
  h.ClearLog();
  GameInit();
  ExpectBoxes(2, Cat({"エラー|", kNoSaveFolder}));
  EXPECT_EQ(Count(h.Log(), Cat({"【MessageBox】 エラー: セーブフォルダを作れませんでした。 まるどか☆までご連絡ください。 (", folder, ")\n"})), 2u);
}

// Nobody closes the box and SIGTERM comes: the wait ends, the box is taken down, no further box
// is put up (the text still goes to the log), and the game leaves through its shutdown at the
// loop's first look, writing the global save.
TEST_F(MessageBoxes, ASigtermEndsTheWaitAndTheGameLeavesThroughItsShutdown) {
  GameHarness h;
  WriteTwoBadRoots(h);
  FakeDisplay::closes = false;
  ASSERT_TRUE(h.Start());
  ExpectBoxes(1, Cat({"エラー|", kBadRoot}));
  EXPECT_EQ(FakeDisplay::polls, 3);
  EXPECT_EQ(FakeDisplay::abandoned, 1);
  EXPECT_EQ(Count(h.Log(), Cat({"【MessageBox】 エラー: ", kBadRoot, " (stage/1_1Root.bml)\n"})), 1u);
  EXPECT_TRUE(Luna::QuitRequested());
  EXPECT_EQ(h.Step(1), 0);
  h.Stop();
  EXPECT_TRUE(fs::is_regular_file(h.SaveDir() + "globalsave.dat"));

  // With the quit signal come, a box is only logged and written to standard error.
  h.ClearLog();
  testing::internal::CaptureStderr();
  Luna::MessageBox("later", "ERROR", "some/file");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] later\n");
  EXPECT_EQ(FakeDisplay::opened.size(), 1u);
  EXPECT_EQ(Count(h.Log(), "【MessageBox】 ERROR: later (some/file)\n"), 1u);
}
}  // namespace

}  // namespace message_box_test
}  // namespace
