// The talks of Lusha's fight and the meeting with Asuka, played on the sample set with their
// pictures decoded ahead and without: the frame that starts each talk decodes no picture, and
// every frame of the game is the same either way (the heroine, the objects, the boss, the talk
// and the random numbers).
#include <gtest/gtest.h>

#include <vector>

#include "SampleGame.h"
#include "core/Input.h"
#include "platform/CTexture.h"
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageState.h"
#include "support/SoakPlayer.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"

namespace {
namespace sample_talk_ahead_test {

namespace {

constexpr int kLushaKind = 307;
constexpr int kTalkEventKind = 270;
constexpr int kMeetAsuka = 1;

// What a run saw: a hash of every frame's state, and the pictures each talk start decoded.
struct Played {
  std::vector<uint64_t> frames;
  int lushaStart = -1, lushaMiddle = -1, meeting = -1, meetingTalk = -1;
};

// One frame of the game; the pictures it decoded.
int Frame(SampleGame& game, Played& run, int buttons) {
  const int before = CTexture::DecodeCount();
  game.Step(1, buttons);
  uint64_t hash = SoakStateHash() ^ (static_cast<uint64_t>(GameRandState()) << 32);
  hash = hash * 31 + static_cast<uint64_t>(TalkData.step) * 7 + static_cast<uint64_t>(StageState.talkActive);
  run.frames.push_back(hash);
  StageRunner::FinishDecodingAhead();
  return CTexture::DecodeCount() - before;
}

// Lusha's opening scene (confirm every other frame), her first two fights ended as a last hit
// ends them, the crystal event (whose strike ends it) and the start of the middle scene.
void LushaFight(SampleGame& game, Played& run) {
  game.EnterStage(1, 6);
  MapState.map = MapPlacingKind(1, 6, kLushaKind);
  ASSERT_NE(MapState.map, 0);
  ClearObjectLists();
  LoadMap();
  int inPhase = 0, previous = -1;
  for (int frame = 0; frame < 6000; ++frame) {
    cBossBase* boss = StageState.bossPresent ? CurrentBoss.get() : nullptr;
    ASSERT_NE(boss, nullptr);
    const int state = boss->state;
    if (state == 11 && inPhase >= 30) return;
    inPhase = state == previous ? inPhase + 1 : 0;
    previous = state;
    if ((state == 5 || state == 7) && inPhase >= 120) boss->hp = 0.0f;
    Player.noDamage = state == 9 ? 0 : 1;
    const int decoded = Frame(game, run, frame % 2 ? BtnMagic : 0);
    if (state == 0 && boss->state == 1) run.lushaStart = decoded;
    if (state == 10 && boss->state == 11) run.lushaMiddle = decoded;
  }
  FAIL() << "the middle scene never began";
}

// The meeting with Asuka in stage 1-5's hall of talk events, walked up to from the map's start.
void Meeting(SampleGame& game, Played& run) {
  game.EnterStage(1, 5, false);
  const StageRoot* root = FindStageRoot(1, 5);
  ASSERT_NE(root, nullptr);
  const cEnemyObjectBase* event = nullptr;
  for (const MapRecord& record : root->maps) {
    MapState.map = record.map;
    ClearObjectLists();
    LoadMap();
    for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
      if (o->kind == kTalkEventKind && o->mode == kMeetAsuka) event = o;
    if (event) break;
  }
  ASSERT_NE(event, nullptr);
  for (int frame = 0; frame < 3000; ++frame) {
    const int param = event->param;
    Player.noDamage = 1;
    const int decoded = Frame(game, run, param == 0 ? BtnRight : 0);
    if (param == 0 && event->param == 1) run.meeting = decoded;
    if (param == 1 && event->param == 2) {
      run.meetingTalk = decoded;
      return;
    }
  }
  FAIL() << "the meeting never began";
}

Played Play(bool ahead) {
  Played run;
  CTexture::EnableDecodeAhead(ahead);
  SampleGame game;
  if (game.Start()) {
    game.SkipRasterising();
    game.Step(1);
    LushaFight(game, run);
    if (!::testing::Test::HasFatalFailure()) Meeting(game, run);
    game.Stop();
  }
  CTexture::EnableDecodeAhead(true);
  return run;
}

}  // namespace

TEST(SampleSet, TalksStartWithTheirPicturesDecodedAheadAndPlayTheSame) {
  const Played without = Play(false);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const Played ahead = Play(true);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Without decoding ahead, each of these frames decodes its sheets itself.
  EXPECT_GT(without.lushaStart, 0);
  EXPECT_GT(without.lushaMiddle, 0);
  EXPECT_GT(without.meeting + without.meetingTalk, 0);
  EXPECT_EQ(ahead.lushaStart, 0);
  EXPECT_EQ(ahead.lushaMiddle, 0);
  EXPECT_EQ(ahead.meeting, 0);
  EXPECT_EQ(ahead.meetingTalk, 0);
  ASSERT_EQ(ahead.frames.size(), without.frames.size());
  for (size_t f = 0; f < ahead.frames.size(); ++f) ASSERT_EQ(ahead.frames[f], without.frames[f]) << "frame " << f;
}

}  // namespace sample_talk_ahead_test
}  // namespace
