// The music engine: finding tracks, sample-exact loops, ends, stops, volume, damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/BGMPlayer.h"
#include "platform/HelperThread.h"
#include "platform/LunaLog.h"
#include "platform/LunaSound.h"
#include "support/MusicFixture.h"
#include "support/OggWriter.h"

namespace {
namespace bgm_engine_test {

namespace {
using BgmEngineTest = MusicTest;

// Owns one object for a test scope and releases it on exit, including after a failed ASSERT. A
// null object, as returned for a missing or refused file, is skipped.
struct Track {
  BGMObject* obj;
  ~Track() {
    if (obj) obj->Release(1);
  }
};

// Renders up to the loop end, then two full periods, then 100 more frames, and compares each
// stretch with the reference scaled by the volume-100 gain. In the samples case, frames 0 to 30000
// match the file. Frames 30000 to 50000 and 50000 to 70000 each match 10000 to 30000, and the last
// 100 match from 10000 again.
TEST_F(BgmEngineTest, LoopsGoBackToTheLoopStartExactlyAtStartPlusLength) {
  Put("data2", "BGM/loop.ogg", SweepOgg());
  const std::vector<float> ref = OggWriter::DecodeStereo(SweepOgg());
  // Two floats per frame, so the sweep lasts exactly Rate() frames.
  ASSERT_EQ(ref.size(), size_t(Rate()) * 2);
  const float gain = LunaSound::VolumeToGain(100);

  struct Case {
    const char* name;
    int start, length;  // samples
    double startSeconds, lengthSeconds;  // used when length is -2
    int loopStart, loopEnd;  // where the track must jump from and to
  };
  // The sweep's length in frames, used wherever a loop end is clipped to the file.
  const int n = Rate();
  // A length of 0 and an end past the file both loop at the file's end, n. The seconds form turns
  // 0.25 s and 0.5 s into n / 4 and n / 2 frames.
  const Case cases[] = {
      {"samples", 10000, 20000, 0, 0, 10000, 30000},
      {"from zero", 0, 4096, 0, 0, 0, 4096},
      {"length 0 loops at the end", 5000, 0, 0, 0, 5000, n},
      {"end past the file", 300, 10 * n, 0, 0, 300, n},
      {"seconds", 0, -2, 0.25, 0.5, n / 4, n / 4 + n / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Track t{BGM_CreateFromFile("BGM/loop.ogg", 1)};
    ASSERT_NE(t.obj, nullptr);
    // A length of -2 selects the seconds form instead of the sample form.
    if (c.length == -2)
      t.obj->SetLoopTime(c.startSeconds, c.lengthSeconds);
    else
      t.obj->SetLoop(c.start, c.length);
    t.obj->SetVolume(100);
    t.obj->Play();
    const int period = c.loopEnd - c.loopStart;
    const std::vector<float> out = Render(c.loopEnd + 2 * period + 100);
    EXPECT_TRUE(t.obj->IsPlaying());
    // Up to the loop end the output must be the file itself, with no early jump.
    EXPECT_LE(MaxDiff(out, 0, ref, 0, size_t(c.loopEnd), gain), 1e-6f) << "the first pass";
    for (int pass = 0; pass < 2; ++pass)
      EXPECT_LE(MaxDiff(out, size_t(c.loopEnd + pass * period), ref, size_t(c.loopStart), size_t(period), gain), 1e-6f)
          << "loop pass " << pass;
    // The 100 frames after the second pass show the third pass starting at the loop start again.
    EXPECT_LE(MaxDiff(out, size_t(c.loopEnd + 2 * period), ref, size_t(c.loopStart), 100, gain), 1e-6f);
  }
}

// Without a loop, the object must stop reporting once the file has played. The extra 1000 frames
// carry the render past the end.
TEST_F(BgmEngineTest, ATrackWithoutLoopEndsAndStopsReporting) {
  Put("data2", "BGM/once.ogg", SweepOgg());
  const std::vector<float> ref = OggWriter::DecodeStereo(SweepOgg());
  Track t{BGM_CreateFromFile("BGM/once.ogg", 1)};
  ASSERT_NE(t.obj, nullptr);
  EXPECT_FALSE(t.obj->IsPlaying()) << "a new object waits for Play";
  t.obj->SetVolume(100);
  t.obj->Play();
  const std::vector<float> out = Render(Rate() + 1000);
  EXPECT_FALSE(t.obj->IsPlaying());
  EXPECT_LE(MaxDiff(out, 0, ref, 0, size_t(Rate()), LunaSound::VolumeToGain(100)), 1e-6f);
  // Starting at 2 * (Rate() + 1) skips to one frame past the end of the file; everything after
  // that must be exact silence.
  for (size_t i = size_t(Rate() + 1) * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
}

// Play while already playing must not restart: the next 1000 frames continue from frame 5000.
// After Stop the mix is silent, and a new Play starts again from frame 0.
TEST_F(BgmEngineTest, StopSilencesAndPlayStartsAgainFromTheBeginning) {
  Put("data2", "BGM/s.ogg", SweepOgg());
  const std::vector<float> ref = OggWriter::DecodeStereo(SweepOgg());
  const float gain = LunaSound::VolumeToGain(100);
  Track t{BGM_CreateFromFile("BGM/s.ogg", 1)};
  ASSERT_NE(t.obj, nullptr);
  t.obj->SetVolume(100);
  t.obj->Play();
  Render(5000);
  t.obj->Play();  // already playing: goes on
  std::vector<float> out = Render(1000);
  EXPECT_LE(MaxDiff(out, 0, ref, 5000, 1000, gain), 1e-6f);
  t.obj->Stop();
  EXPECT_FALSE(t.obj->IsPlaying());
  out = Render(1000);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  t.obj->Play();
  EXPECT_TRUE(t.obj->IsPlaying());
  out = Render(2000);
  EXPECT_LE(MaxDiff(out, 0, ref, 0, 2000, gain), 1e-6f);
}

TEST_F(BgmEngineTest, VolumeFollowsTheSoundCurve) {
  Put("data2", "BGM/v.ogg", SweepOgg());
  const std::vector<float> ref = OggWriter::DecodeStereo(SweepOgg());
  // Each volume gets its own object, released when the loop pass ends, so only one track plays in
  // each render.
  for (float volume : {0.0f, 35.0f, 100.0f}) {
    Track t{BGM_CreateFromFile("BGM/v.ogg", 1)};
    ASSERT_NE(t.obj, nullptr);
    t.obj->SetVolume(volume);
    t.obj->Play();
    const std::vector<float> out = Render(3000);
    EXPECT_LE(MaxDiff(out, 0, ref, 0, 3000, LunaSound::VolumeToGain(volume)), 1e-6f) << volume;
  }
}

TEST_F(BgmEngineTest, MonoAndOtherRatesArePlayedAsStereoAtTheMixRate) {
  const int n = Rate() / 2;
  // Half a second of sweep, encoded once as mono at the mix rate and once as stereo at half the
  // rate.
  const std::vector<uint8_t> mono = OggWriter::Encode(OggWriter::Sweep(n, 1), 1, Rate());
  const std::vector<uint8_t> half = OggWriter::Encode(OggWriter::Sweep(n, 2), 2, Rate() / 2);
  Put("data2", "BGM/mono.ogg", mono);
  Put("data2", "BGM/half.ogg", half);

  Track m{BGM_CreateFromFile("BGM/mono.ogg", 1)};
  ASSERT_NE(m.obj, nullptr);
  // The object reports the file's own channel count and rate, while the mix still receives stereo
  // at the mix rate.
  EXPECT_EQ(m.obj->Channels(), 1);
  m.obj->SetVolume(100);
  m.obj->Play();
  const std::vector<float> out = Render(n);
  // Compared with the fixture's stereo decode of the mono file.
  EXPECT_LE(MaxDiff(out, 0, OggWriter::DecodeStereo(mono), 0, size_t(n), LunaSound::VolumeToGain(100)), 1e-6f);
  // Stopped so it adds nothing to the renders of the half-rate track.
  m.obj->Stop();

  // Half the rate: the same number of samples lasts twice as long.
  Track h{BGM_CreateFromFile("BGM/half.ogg", 1)};
  ASSERT_NE(h.obj, nullptr);
  EXPECT_EQ(h.obj->SampleRate(), Rate() / 2);
  h.obj->Play();
  // n frames at half the rate last 2n mix frames. 50 frames before that point the track is still
  // playing, and 50 frames after it the track has ended.
  Render(2 * n - 50);
  EXPECT_TRUE(h.obj->IsPlaying());
  Render(100);
  EXPECT_FALSE(h.obj->IsPlaying());
}

// The cases show this search order: the loose file under data2, then data2.bin, then the loose
// file under data, then data.bin. datae is never searched. Pack member names match regardless of
// case and of either slash, and loose files match regardless of case.
TEST_F(BgmEngineTest, TracksAreFoundByRootOrderLooseOrPacked) {
  const std::vector<float> sweep = OggWriter::DecodeStereo(SweepOgg());
  const std::vector<float> other = OggWriter::DecodeStereo(OtherOgg());
  Put("data2", "BGM/both.ogg", SweepOgg());
  Put("data", "BGM/both.ogg", OtherOgg());
  PutPack("data", {{"BGM/packed.ogg", OtherOgg()}, {"BGM/both.ogg", OtherOgg()}});
  // A member that is not an Ogg stream is found but refused, which gives null.
  PutPack("data2", {{"BGM/junk.ogg", {1, 2, 3}}, {"BGM/early.ogg", SweepOgg()}, {"BGM/loose.ogg", OtherOgg()}});
  Put("data", "BGM/early.ogg", OtherOgg());
  Put("data2", "BGM/loose.ogg", SweepOgg());
  Put("datae", "BGM/english.ogg", SweepOgg());  // a folder the music never searches

  struct Case {
    const char* path;
    const std::vector<float>* expected;  // null: not found
  };
  const Case cases[] = {
      {"BGM/both.ogg", &sweep},      // the loose file under data2 comes first
      {"BGM/packed.ogg", &other},    // a member of data.bin
      {"bgm\\PACKED.OGG", &other},   // members match whatever the case and slashes
      {"BGM/early.ogg", &sweep},     // a member of data2.bin comes before a loose file under data
      {"BGM/loose.ogg", &sweep},     // within a root, the loose file comes before the member
      {"bgm/LOOSE.OGG", &sweep},     // loose files match whatever the case
      {"BGM/english.ogg", nullptr},
      {"BGM/none.ogg", nullptr},
      {"BGM/junk.ogg", nullptr},     // found, but not an Ogg stream
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Track t{BGM_CreateFromFile(c.path, 1)};
    if (!c.expected) {
      EXPECT_EQ(t.obj, nullptr);
      continue;
    }
    ASSERT_NE(t.obj, nullptr);
    t.obj->SetVolume(100);
    t.obj->Play();
    EXPECT_LE(MaxDiff(Render(2000), 0, *c.expected, 0, 2000, LunaSound::VolumeToGain(100)), 1e-6f);
  }
  // A null path is refused just like an empty one.
  EXPECT_EQ(BGM_CreateFromFile(nullptr, 1), nullptr);
}

// Each damaged file, with and without a loop, must either be refused at creation or play three
// seconds of finite samples. Without a loop, it must also have stopped by then.
TEST_F(BgmEngineTest, DamagedFilesGiveNoMusicAndNeverHang) {
  const std::vector<uint8_t>& good = SweepOgg();
  std::vector<uint8_t> garbage(20000);
  // Bytes derived from the index alone, the same in every run.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  std::vector<uint8_t> flipped = good;
  // Every 97th byte from offset 4000 on is changed, leaving the start of the file as it was.
  for (size_t i = 4000; i < flipped.size(); i += 97) flipped[i] ^= 0x5A;

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"garbage", garbage},
      {"headers only", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
      {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
      {"cut near the end", std::vector<uint8_t>(good.begin(), good.end() - 100)},
      {"damaged pages", flipped},
  };
  for (const Case& c : cases) {
    for (bool loop : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (loop ? " looped" : ""));
      Put("data2", "BGM/bad.ogg", c.bytes);
      Track t{BGM_CreateFromFile("BGM/bad.ogg", 1)};
      // Refusing a damaged file is an accepted outcome.
      if (!t.obj) continue;  // refused: no music for this track
      // The loop starts at a third of a second and lasts one second, so its end falls at four
      // thirds of a second.
      if (loop) t.obj->SetLoop(Rate() / 3, Rate());  // the loop end lies past what is left
      t.obj->Play();
      const std::vector<float> out = Render(3 * Rate());
      for (float s : out) ASSERT_TRUE(std::isfinite(s));
      if (!loop) {
        EXPECT_FALSE(t.obj->IsPlaying());
      }
    }
  }

  // Archives that lie about their members.
  std::vector<uint8_t> bad = {'P', 'A', 'C', 'K', 0xFF, 0xFF, 0xFF, 0x7F};
  // Eight bytes only, the PACK tag and a four-byte field with nothing behind it, written at the
  // folder's top as data.bin. No track may come from it.
  Put("", "data.bin", bad);
  EXPECT_EQ(BGM_CreateFromFile("BGM/packed.ogg", 1), nullptr);
  // A valid archive is built and read back whole: an 8-byte header, an 80-byte entry, then the
  // member's bytes. The read must return exactly that many bytes.
  PutPack("data", {{"BGM/packed.ogg", good}});
  std::vector<uint8_t> pack;
  {
    FILE* f = fopen((dir / "data.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    pack.resize(size_t(8 + 80) + good.size());
    ASSERT_EQ(fread(pack.data(), 1, pack.size(), f), pack.size());
    fclose(f);
  }
  pack[8 + 76 + 3] = 0x40;  // a stored size far past the end of the archive
  Put("", "data.bin", pack);
  // The entry whose size reaches past the archive must give no object.
  EXPECT_EQ(BGM_CreateFromFile("BGM/packed.ogg", 1), nullptr);
}

// Runs the engine with its real decoder thread: headless mode is switched off, the engine
// restarted, and three tracks in turn must be playing after 15 ms. The last three calls put the
// engine back in headless mode for the tests that follow.
TEST_F(BgmEngineTest, TheDecoderThreadStartsAndStopsCleanly) {
  Put("data2", "BGM/t.ogg", SweepOgg());
  BGM_Uninitialize();
  BGM_SetHeadlessForTest(false);
  BGM_Initialize(nullptr);
  for (int i = 0; i < 3; ++i) {
    Track t{BGM_CreateFromFile("BGM/t.ogg", 1)};
    ASSERT_NE(t.obj, nullptr);
    // The loop keeps the track playing no matter how many samples are pulled.
    t.obj->SetLoop(0, 1000);
    t.obj->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    EXPECT_TRUE(t.obj->IsPlaying());  // no device pulls samples, so it never ends
  }
  BGM_Uninitialize();
  BGM_SetHeadlessForTest(true);
  BGM_Initialize(nullptr);
}

// A decoder thread that cannot be started (a task limit used up): no music, said in the log, no
// object and nothing hooked into the mix; an engine started again once threads can be had plays.
TEST_F(BgmEngineTest, WithoutADecoderThreadThereIsNoMusicUntilItCanStart) {
  // The failed start is switched off right after the failed Initialize, so the later restart can
  // get its thread. The captured log must hold exactly that one line.
  Put("data2", "BGM/t.ogg", SweepOgg());
  BGM_Uninitialize();
  BGM_SetHeadlessForTest(false);
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  LunaThread::FailStartForTest(true);
  EXPECT_FALSE(BGM_Initialize(nullptr));
  LunaThread::FailStartForTest(false);
  const std::vector<std::string> log = LunaLog::Captured();
  LunaLog::StopCapture();
  LunaLog::ClearCaptured();
  EXPECT_EQ(log, std::vector<std::string>{
                     "[Luna] a helper thread could not be started (Resource temporarily unavailable): no music\n"});
  // A failed start leaves no stream source in the mix; creation then returns null and no object is
  // alive.
  EXPECT_EQ(LunaSound::StreamSource(), nullptr);
  EXPECT_EQ(BGM_CreateFromFile("BGM/t.ogg", 1), nullptr);
  EXPECT_EQ(BGM_LiveObjectCount(), 0);

  // With threads available again, Uninitialize followed by Initialize must succeed and the track
  // must play.
  BGM_Uninitialize();
  EXPECT_TRUE(BGM_Initialize(nullptr));
  {
    Track t{BGM_CreateFromFile("BGM/t.ogg", 1)};
    ASSERT_NE(t.obj, nullptr);
    t.obj->Play();
    EXPECT_TRUE(t.obj->IsPlaying());
  }
  // Back to the headless engine for the tests that follow.
  BGM_Uninitialize();
  BGM_SetHeadlessForTest(true);
  BGM_Initialize(nullptr);
}
}  // namespace

}  // namespace bgm_engine_test
}  // namespace
