#pragma once
// Music tests: a temporary data folder with the two roots the game registers ("data2" before
// "data", each a folder and a PACK archive), the engine in headless mode, and short Ogg tracks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/PackWriter.h"
#include "support/TempDir.h"

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A one-second sweep at the mixer's rate (cached per program: encoding takes a while).
  static const std::vector<uint8_t>& SweepOgg();
  // Another, different signal of the same length (the sweep played backwards).
  static const std::vector<uint8_t>& OtherOgg();
  static int Rate();

  // Writes `bytes` as root/name ("data2" or "data"; "" for the bare name), making the folders.
  void Put(const std::string& root, const std::string& name, const std::vector<uint8_t>& bytes);
  // Writes root + ".bin" as a PACK archive holding the given members, stored raw.
  void PutPack(const std::string& root, const std::vector<testsupport::PackMember>& members);
  // `frames` frames of the mix, interleaved stereo.
  static std::vector<float> Render(int frames);

  TempDir dir;
};

// Largest difference between `got` and `expected` scaled by `gain` over `frames` stereo frames,
// with got read from frame `gotAt` and expected from `expectedAt`.
float MaxDiff(const std::vector<float>& got, size_t gotAt, const std::vector<float>& expected, size_t expectedAt,
              size_t frames, float gain);
