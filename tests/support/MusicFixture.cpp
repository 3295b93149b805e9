#include "support/MusicFixture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/Bgm.h"
#include "app/GameData.h"
#include "platform/BGMPlayer.h"
#include "platform/LunaSound.h"
#include "support/OggWriter.h"

int MusicTest::Rate() { return LunaSound::OutputRate() > 0 ? LunaSound::OutputRate() : 44100; }

const std::vector<uint8_t>& MusicTest::SweepOgg() {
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
  SetBGMPlayerMissingEntryForTest(nullptr);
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
  GameData.bgmVolume = 60;
  SetBGMPlayerMissingEntryForTest(nullptr);
  BGM_SetRootPath(0, nullptr, nullptr);
  BGM_SetRootPath(1, nullptr, nullptr);
  EXPECT_EQ(BGM_LiveObjectCount(), 0);
}

void MusicTest::Put(const std::string& root, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::path p = dir / (root + "/" + name);
  std::filesystem::create_directories(p.parent_path());
  ASSERT_TRUE(OggWriter::WriteFile(p.string(), bytes));
}

void MusicTest::PutPack(const std::string& root,
                        const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members) {
  struct Entry {
    uint32_t crc, offset, size;
  };
  std::vector<Entry> entries;
  std::vector<uint8_t> data;
  const uint32_t dataStart = 8 + 80 * static_cast<uint32_t>(members.size());
  for (const auto& m : members) {
    std::string n = m.first;
    for (char& c : n) {
      if (c == '/') c = '\\';
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    uint32_t crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(n.data()), static_cast<uInt>(n.size())));
    entries.push_back(Entry{crc, dataStart + static_cast<uint32_t>(data.size()), static_cast<uint32_t>(m.second.size())});
    data.insert(data.end(), m.second.begin(), m.second.end());
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.crc < b.crc; });
  std::vector<uint8_t> out = {'P', 'A', 'C', 'K'};
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  u32(static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    out.insert(out.end(), 64, 0);
    u32(e.crc);
    u32(0);
    u32(e.offset);
    u32(e.size);
  }
  out.insert(out.end(), data.begin(), data.end());
  ASSERT_TRUE(OggWriter::WriteFile(dir / (root + ".bin"), out));
}

std::vector<float> MusicTest::Render(int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  BGM_RenderForTest(out.data(), frames);
  return out;
}

float MaxDiff(const std::vector<float>& got, size_t gotAt, const std::vector<float>& expected, size_t expectedAt,
              size_t frames, float gain) {
  float worst = 0;
  for (size_t i = 0; i < frames * 2; ++i) {
    const size_t g = gotAt * 2 + i, e = expectedAt * 2 + i;
    if (g >= got.size() || e >= expected.size()) return INFINITY;
    worst = std::max(worst, std::fabs(got[g] - expected[e] * gain));
  }
  return worst;
}
