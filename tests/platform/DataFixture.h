#pragma once
// A fresh working folder per test: the data search is relative to it, so each test builds its
// own loose files and archives and leaves nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/LunaFile.h"

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "dodeza_data_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    LunaFile::ClearPackSlots();
    LunaFile::ForgetDiskListings();
  }
  void TearDown() override {
    LunaFile::ClearPackSlots();
    LunaFile::ForgetDiskListings();
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // The three slots the game registers.
  static void RegisterGameSlots() {
    LunaFile::SetPackFile(0, "datae", "datae.bin");
    LunaFile::SetPackFile(1, "data2", "data2.bin");
    LunaFile::SetPackFile(2, "data", "data.bin");
  }
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};
