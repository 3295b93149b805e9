// Replays every seed-corpus file of every fuzz target once, so the targets keep compiling and
// their corpora keep passing without a fuzzing build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Each fuzz source defines the same libFuzzer entry point. Renaming it before each include lets
// all eight targets link into one test binary under separate names.
#define LLVMFuzzerTestOneInput FuzzLzss
#include "../../fuzz/lzss.cpp"
#undef LLVMFuzzerTestOneInput

#define LLVMFuzzerTestOneInput FuzzPackReader
#include "../../fuzz/pack_reader.cpp"
#undef LLVMFuzzerTestOneInput

#define LLVMFuzzerTestOneInput FuzzLfdReader
#include "../../fuzz/lfd_reader.cpp"
#undef LLVMFuzzerTestOneInput

#define LLVMFuzzerTestOneInput FuzzImageDecoders
#include "../../fuzz/image_decoders.cpp"
#undef LLVMFuzzerTestOneInput

#define LLVMFuzzerTestOneInput FuzzSaveFiles
#include "../../fuzz/save_files.cpp"
#undef LLVMFuzzerTestOneInput

#define LLVMFuzzerTestOneInput FuzzKeymapIni
#include "../../fuzz/keymap_ini.cpp"
#undef LLVMFuzzerTestOneInput

#define LLVMFuzzerTestOneInput FuzzBgmOgg
#include "../../fuzz/bgm_ogg.cpp"
#undef LLVMFuzzerTestOneInput

#define LLVMFuzzerTestOneInput FuzzStageFiles
#include "../../fuzz/stage_files.cpp"

namespace {
namespace replay_test {
#undef LLVMFuzzerTestOneInput

namespace {

// Pairs a corpus folder name with the renamed entry point that replays it.
struct Target {
  const char* name;
  int (*run)(const uint8_t*, size_t);
};

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryFileRunsCleanly) {
  // The corpus of each target lives in a folder named after it, under the source tree given by the
  // build. A missing folder fails the test.
  const std::filesystem::path dir = std::filesystem::path(DODEZA_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().name;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Subfolders and other entries that are not regular files are skipped.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    // A libFuzzer entry point returns 0 for an accepted input, so every corpus file must give 0.
    EXPECT_EQ(GetParam().run(bytes.data(), bytes.size()), 0);
    ++files;
  }
  // An empty corpus folder fails, so a target cannot pass without replaying a single file.
  EXPECT_GT(files, 0);
  // The empty input too.
  EXPECT_EQ(GetParam().run(nullptr, 0), 0);
}

// The folder name also becomes the test name suffix, for example
// Targets/CorpusReplay.EveryFileRunsCleanly/lzss.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(Target{"lzss", FuzzLzss}, Target{"pack_reader", FuzzPackReader},
                                           Target{"lfd_reader", FuzzLfdReader},
                                           Target{"image_decoders", FuzzImageDecoders},
                                           Target{"save_files", FuzzSaveFiles},
                                           Target{"keymap_ini", FuzzKeymapIni}, Target{"bgm_ogg", FuzzBgmOgg},
                                           Target{"stage_files", FuzzStageFiles}),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace replay_test
}  // namespace
