#pragma once
// Save-file fixtures: a temporary save folder per test, the slot and global files built line by
// line from the files' layout (independently of the game's writer), and file helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace savefix {

// A fresh folder under /tmp, ending in '/'.
std::string MakeTempFolder();
void RemoveFolder(const std::string& folder);

std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// The lines of a file, split at LF with a CR before it dropped.
std::vector<std::string> FileLines(const std::string& path);
// Writes the lines, each closed by `eol`.
void WriteLines(const std::string& path, const std::vector<std::string>& lines,
                const std::string& eol = "\r\n");
void WriteBytes(const std::string& path, const std::string& bytes);

// The 196 lines of a slot file.
struct SlotFile {
  int world = 1;
  int column = 0, row = 0;
  int lives = 5, money = 100;
  int deaths = 0;
  int playSeconds = 0;
  int stageClear[90] = {}, secretGoal[90] = {}, moonShard[90] = {};
  int eventSeen[90] = {};
  int moneySpent = 0, mapExits = 0, gameOvers = 0;
  int rabbitFriend[7] = {};
  std::vector<std::string> Lines() const;
};

// The 117 lines of "globalsave.dat".
struct GlobalFile {
  int bgmVolume = 70, seVolume = 70, voiceVolume = 75;
  int totalPlaySeconds = 0, totalGameOvers = 0, textureFilter = 1, totalDeaths = 0;
  int achievements[70] = {};
  int magicPickups[30] = {};
  int jellyBought = 0, bestProgress = 0;
  int secretFlags[10] = {};
  std::vector<std::string> Lines() const;
};

// Resets every record the saves touch and points the save folder at a fresh temporary folder.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const char* name) const { return folder_ + name; }
  std::string folder_;
};

}  // namespace savefix
