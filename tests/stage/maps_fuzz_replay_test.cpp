// Replays the seed corpus of the stage-file fuzz target: every input must load without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#define STAGE_FILES_NO_FUZZ_MAIN
#include "../../fuzz/stage_files.cpp"

TEST(MapsFuzzReplay, SeedCorpusOfStageFiles) {
  const std::filesystem::path corpus = std::filesystem::path(DODEZA_SOURCE_DIR) / "fuzz/corpus/stage_files";
  int inputs = 0;
  testing::internal::CaptureStderr();  // bad roots report to standard error
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    StageFilesInput(bytes.data(), bytes.size());
    ++inputs;
  }
  testing::internal::GetCapturedStderr();
  EXPECT_GE(inputs, 10);
  EXPECT_TRUE(ObjectLists::MapChips.empty());
}
