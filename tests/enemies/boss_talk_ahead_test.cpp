// The bosses' talks begin with their pictures decoded ahead: every boss's opening scene, whose
// pictures its map's load decodes, and Lusha's four scenes, whose later ones are decoded on helper
// threads while the fight goes on (the last begins in the very frame the one before it ends).
// Without decoding ahead, each of these frames decodes its sheets itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LushaWorld.h"
#include "core/Input.h"
#include "platform/CTexture.h"
#include "platform/HelperThread.h"
#include "platform/LunaLog.h"
#include "stage/BossBase.h"
#include "stage/StageState.h"
#include "support/SoakPlayer.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"

namespace {
namespace boss_talk_ahead_test {

namespace {

// Set where no helper thread can be started: nothing is then decoded ahead to wait for.
bool g_noHelpers = false;

// The frame in which `begun` first holds, stepped with `buttons` (the helpers given the time a
// player gives them after each frame): the pictures it decoded; -1 when it never held.
int DecodedWhen(StageRunner& run, const std::function<bool()>& begun, int buttons = 0, int frames = 1200) {
  for (int f = 0; f < frames; ++f) {
    run.Buttons(f % 2 ? buttons : 0);
    const int before = CTexture::DecodeCount();
    run.Step();
    const int decoded = CTexture::DecodeCount() - before;
    if (begun()) return decoded;
    if (!g_noHelpers) StageRunner::FinishDecodingAhead();
  }
  return -1;
}

// A flat room: the heroine's start at the left, the boss twelve tiles on, pictures for every talk.
FixtureStage BossRoom(int kind) {
  std::vector<std::string> rows(20, std::string(40, '.'));
  rows[18] = rows[19] = std::string(40, '#');
  rows[17][3] = 'P';
  FixtureMap map = FixtureMap::FromPicture(rows);
  map.objects.push_back(FixtureObject{15, 15, kind});
  FixtureStage stage;
  stage.world = 7;
  stage.stage = 8;
  stage.maps = {map};
  return stage;
}

}  // namespace

TEST(BossTalkAhead, EveryBossOpeningSceneBeginsWithItsPicturesDecoded) {
  for (int kind = 301; kind <= 309; ++kind) {
    SCOPED_TRACE(kind);
    int decoded[2] = {-1, -1};
    for (bool ahead : {false, true}) {
      CTexture::EnableDecodeAhead(ahead);
      StageRunner run;
      WriteTalkPictures(run.Fixture());
      run.Load(BossRoom(kind));
      Player.noDamage = 1;
      decoded[ahead] = DecodedWhen(run, [] { return StageState.talkActive == 1; });
      CTexture::EnableDecodeAhead(true);
    }
    EXPECT_GT(decoded[0], 0) << "without decoding ahead";
    EXPECT_EQ(decoded[1], 0);
  }
}

namespace {

class LushaTalksAhead : public lusha_test::LushaWorld {
 protected:
  void SetUp() override {
    WriteTalkPictures(run_.Fixture());
    LushaWorld::SetUp();
  }
  void TearDown() override {
    CTexture::EnableDecodeAhead(true);
    LushaWorld::TearDown();
  }
  // The pictures decoded in the frame that starts each of the four scenes: the opening as she
  // walks up, the middle one after the crystal event's fade, the reunion after the last fight's
  // fade and, in the frame the reunion ends, the way home.
  std::vector<int> PlayTheFourScenes() {
    std::vector<int> decoded;
    PlaceHeroine(300.0f, 1450.0f);
    Boss_Lusha& b = MakeLusha(700.0f, 1290.0f);
    const auto in = [&b](int state) { return [&b, state] { return b.state == state; }; };
    decoded.push_back(DecodedWhen(run_, in(1)));
    EXPECT_GE(DecodedWhen(run_, in(4), BtnMagic), 0) << "the opening scene ends";
    b.state = b.prevState = 10;  // the crystal event has struck her
    b.stateTimer = 0;
    decoded.push_back(DecodedWhen(run_, in(11)));
    EXPECT_GE(DecodedWhen(run_, in(12), BtnMagic), 0) << "the middle scene ends";
    b.state = b.prevState = 20;  // the last fight is won
    b.stateTimer = 0;
    decoded.push_back(DecodedWhen(run_, in(21)));
    decoded.push_back(DecodedWhen(run_, in(22), BtnMagic, 3000));
    return decoded;
  }
};

}  // namespace

TEST_F(LushaTalksAhead, EachOfTheFourScenesBeginsWithItsPicturesDecoded) {
  EXPECT_EQ(PlayTheFourScenes(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(LushaTalksAhead, WithoutDecodingAheadEachSceneDecodesItsSheetsAsItBegins) {
  CTexture::EnableDecodeAhead(false);
  for (int decoded : PlayTheFourScenes()) EXPECT_GT(decoded, 0);
}

// Where no helper thread can be started (a task limit used up), each scene begins all the same,
// its pictures decoded as they are loaded, and the log says so once in the run, not again each
// time she nears a talk.
TEST_F(LushaTalksAhead, WithoutHelperThreadsTheLogSaysSoOnce) {
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  LunaThread::FailStartForTest(true);
  g_noHelpers = true;
  const std::vector<int> decoded = PlayTheFourScenes();
  g_noHelpers = false;
  LunaThread::FailStartForTest(false);
  const std::vector<std::string> log = LunaLog::Captured();
  LunaLog::StopCapture();
  LunaLog::ClearCaptured();
  for (int d : decoded) EXPECT_GE(d, 0) << "a scene did not begin";
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "[Luna] a helper thread could not be started (Resource temporarily unavailable): the "
                       "pictures are decoded when they are loaded\n"),
            1);
}

}  // namespace boss_talk_ahead_test
}  // namespace
