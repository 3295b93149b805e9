#pragma once
// The texture tests' pictures: five small PNG files of distinct patterns in the harness's data
// folder, each written an hour in the past (as the game's files were: a rewrite within the same
// clock tick would keep a file's time), and their loads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CTexture.h"
#include "support/Harness.h"
#include "support/PngWriter.h"

class PictureFilesTest : public ::testing::Test {
 protected:
  static constexpr int kSide = 16;
  static constexpr size_t kBytes = kSide * kSide * 4;

  static std::vector<uint32_t> Pattern(uint32_t seed) {
    std::vector<uint32_t> px(kSide * kSide);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | (seed * 0x10101u + static_cast<uint32_t>(i) * 7919u);
    return px;
  }
  // Pictures 0 to 4 written, the platform started.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) Write(i, Pattern(static_cast<uint32_t>(i)));
    ASSERT_TRUE(h_.Start());
  }
  static std::string Name(int i) { return "img/p" + std::to_string(i) + ".png"; }
  void Write(int i, const std::vector<uint32_t>& px) {
    h_.WriteDataFile(Name(i), MakePng(kSide, kSide, px));
    const std::filesystem::path file = h_.DataDir() + Name(i);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
  }
  // Loads picture i and says whether that took a decode.
  static CTexture* Load(int i, bool& decoded) {
    const int before = CTexture::DecodeCount();
    CTexture* t = CTexture::CreateFromFile(Name(i).c_str());
    decoded = CTexture::DecodeCount() != before;
    return t;
  }
  GameHarness h_;
};
