/*
 * Save-file fixtures for tests: a fresh temporary save folder, byte and line file helpers, and
 * slot and global save files written as one integer or space-separated group per line.
 * SaveFolderTest::SetUp points the game's save folder at a new temporary folder, resets the
 * records saves touch, and starts log capture. TearDown undoes this and removes the folder.
 * Lines() output is meant for WriteLines, which closes each line with CRLF by default.
 */
#include "support/SaveWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/SaveFolder.h"
#include "platform/AtomicFile.h"
#include "core/SaveData.h"
#include "platform/LunaLog.h"
#include "core/StageSelectData.h"
#include "stage/MapState.h"
#include "stage/Player.h"

namespace savefix {

std::string MakeTempFolder() {
  char tmpl[] = "/tmp/dodeza_save_XXXXXX";
  const char* made = mkdtemp(tmpl);
  EXPECT_NE(made, nullptr);
  // When mkdtemp fails, EXPECT_NE records a test failure and "/tmp/" is returned, so the caller
  // still gets a path ending in '/'.
  return std::string(made ? made : "/tmp") + "/";
}

void RemoveFolder(const std::string& folder) {
  std::error_code ec;
  // The error_code overload keeps a missing folder or a failed removal from throwing.
  std::filesystem::remove_all(folder, ec);
}

std::string ReadFileBytes(const std::string& path) {
  // A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> FileLines(const std::string& path) {
  std::string bytes = ReadFileBytes(path);
  std::vector<std::string> lines;
  size_t start = 0;
  // A final LF adds no empty last line. For "a\r\nb\n" (5 bytes) the loop yields "a", then "b",
  // and start reaches 5 and stops. Empty lines in the middle are kept.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines,
                const std::string& eol) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + eol;
  WriteBytes(path, bytes);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> SlotFile::Lines() const {
  std::vector<std::string> l;
  auto n = [](int v) { return std::to_string(v); };
  l.push_back(n(world));
  l.push_back(n(column) + " " + n(row));
  l.push_back(n(lives));
  l.push_back(n(money));
  l.push_back(n(deaths));
  l.push_back(n(playSeconds));
  // Six header lines, 90 stage lines, 90 event lines, three counters and seven friend lines make
  // the 196 lines.
  for (int i = 0; i < 90; ++i) l.push_back(n(stageClear[i]) + " " + n(secretGoal[i]) + " " + n(moonShard[i]));
  for (int i = 0; i < 90; ++i) l.push_back(n(eventSeen[i]));
  l.push_back(n(moneySpent));
  l.push_back(n(mapExits));
  l.push_back(n(gameOvers));
  for (int i = 0; i < 7; ++i) l.push_back(n(rabbitFriend[i]));
  return l;
}

std::vector<std::string> GlobalFile::Lines() const {
  std::vector<std::string> l;
  auto n = [](int v) { return std::to_string(v); };
  // Five lines, then 70 + 30 + 2 + 10, make the 117 lines.
  l.push_back(n(bgmVolume) + " " + n(seVolume) + " " + n(voiceVolume));
  l.push_back(n(totalPlaySeconds));
  l.push_back(n(totalGameOvers));
  l.push_back(n(textureFilter));
  l.push_back(n(totalDeaths));
  for (int v : achievements) l.push_back(n(v));
  for (int v : magicPickups) l.push_back(n(v));
  l.push_back(n(jellyBought));
  l.push_back(n(bestProgress));
  for (int v : secretFlags) l.push_back(n(v));
  return l;
}

void SaveFolderTest::SetUp() {
  folder_ = MakeTempFolder();
  SetSaveFolderForTest(folder_);
  // The crash-before-rename switch is reset here and in TearDown, so a test that turns it on
  // cannot carry it into the next test.
  SetAtomicWriteCrashBeforeRenameForTest(false);
  InitGameData();
  AchievementData = AchievementDataRecord{};
  StageSelectData = StageSelectDataRecord{};
  MapState = MapStateRecord{};
  Player.lives = 0;
  Player.money = 100;
  CurrentScene = SceneTitle;
  // The old capture is cleared before capture starts, so each test sees only its own log lines.
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
}

void SaveFolderTest::TearDown() {
  LunaLog::StopCapture();
  LunaLog::ClearCaptured();
  SetAtomicWriteCrashBeforeRenameForTest(false);
  RemoveFolder(folder_);
}

}  // namespace savefix
