/*
 * A gtest fixture for the music engine. SetUp puts the engine in headless mode, registers the
 * temporary "data2" and "data" roots, loads the player, clears the current track and sets the
 * volume to 100. TearDown releases the track, unregisters the roots, expects no live engine
 * objects and uninitializes the engine, so each test starts fresh. Put and PutPack write the
 * tracks a test plays, Render pulls mixed frames, and MaxDiff compares them with a reference
 * signal.
 */
#include "support/MusicFixture.h"

#include <algorithm>
#include <cmath>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "platform/BGMPlayer.h"
#include "platform/LunaSound.h"
#include "support/OggWriter.h"
#include "support/PackWriter.h"

// 44100 is the fallback while the output reports no rate.
int MusicTest::Rate() { return LunaSound::OutputRate() > 0 ? LunaSound::OutputRate() : 44100; }

const std::vector<uint8_t>& MusicTest::SweepOgg() {
  // The function-local static encodes once, on the first call; the rate at that moment fixes these
  // bytes for the rest of the program.
  static const std::vector<uint8_t> bytes = OggWriter::Encode(OggWriter::Sweep(Rate(), 2), 2, Rate());
  return bytes;
}

const std::vector<uint8_t>& MusicTest::OtherOgg() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<float> s = OggWriter::Sweep(Rate(), 2);
    std::reverse(s.begin(), s.end());
    return OggWriter::Encode(s, 2, Rate());
  }();
  return bytes;
}

void MusicTest::SetUp() {
  BGM_SetHeadlessForTest(true);
  BGM_Initialize(nullptr);
  BGM_SetRootPath(0, (dir / "data2").c_str(), (dir / "data2.bin").c_str());
  BGM_SetRootPath(1, (dir / "data").c_str(), (dir / "data.bin").c_str());
  SetBGMPlayerUnavailableForTest(false);
  // A failed ASSERT ends SetUp, and gtest then skips the test body.
  ASSERT_TRUE(LoadBGMPlayer());
  if (CurrentBgm) CurrentBgm->Release(1);
  CurrentBgm = nullptr;
  CurrentBgmNumber = 0;
  SavedBgmNumber = 0;
  GameData.bgmVolume = 100;
}

void MusicTest::TearDown() {
  if (CurrentBgm) CurrentBgm->Release(1);
  CurrentBgm = nullptr;
  CurrentBgmNumber = 0;
  // The volume goes back to 60 for the tests that follow.
  GameData.bgmVolume = 60;
  SetBGMPlayerUnavailableForTest(false);
  BGM_SetRootPath(0, nullptr, nullptr);
  BGM_SetRootPath(1, nullptr, nullptr);
  // A nonzero count means a test left an engine object unreleased.
  EXPECT_EQ(BGM_LiveObjectCount(), 0);
  // The engine as a fresh program has it.
  BGM_Uninitialize();
  BGM_SetHeadlessForTest(false);
}

void MusicTest::Put(const std::string& root, const std::string& name, const std::vector<uint8_t>& bytes) {
  // An empty root writes the name at the top of the temporary folder.
  testsupport::WriteFile(dir / (root.empty() ? name : root + "/" + name), bytes);
}

void MusicTest::PutPack(const std::string& root, const std::vector<testsupport::PackMember>& members) {
  testsupport::WriteFile(dir / (root + ".bin"), testsupport::BuildPack(members));
}

std::vector<float> MusicTest::Render(int frames) {
  // Two floats per frame, left then right.
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  BGM_RenderForTest(out.data(), frames);
  return out;
}

float MaxDiff(const std::vector<float>& got, size_t gotAt, const std::vector<float>& expected, size_t expectedAt,
              size_t frames, float gain) {
  float worst = 0;
  for (size_t i = 0; i < frames * 2; ++i) {
    const size_t g = gotAt * 2 + i, e = expectedAt * 2 + i;
    // Running past either vector returns INFINITY, so any tolerance check fails instead of reading
    // out of bounds.
    if (g >= got.size() || e >= expected.size()) return INFINITY;
    // With gain 0.5, an expected 0.8 and a got value of 0.41 differ by 0.01.
    worst = std::max(worst, std::fabs(got[g] - expected[e] * gain));
  }
  return worst;
}
