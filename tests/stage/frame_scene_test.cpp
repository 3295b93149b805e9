// The stage frame: which steps run under which flags, the exits' waits, the restart.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/Transition.h"
#include "core/SpriteSlots.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/PlayerBullet.h"
#include "stage/EventImage.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace frame_scene_test {

namespace {

// Collects every step the observer reports during a frame, in order. Duplicates are kept, but the
// gate test compares sets.
std::vector<StageStep> g_steps;
void Record(StageStep s) { g_steps.push_back(s); }

using S = StageStep;

// Two maps with 'P' marking the heroine's start in each; the second map is built with the extra
// argument 2. The door tests warp to map 2.
FixtureStage TwoMapStage() {
  FixtureStage st;
  st.world = 1;
  st.stage = 1;
  FixtureMap m1 = FixtureMap::FromPicture({
      "..............................",
      "..............................",
      "..P...........................",
      "..............................",
      "##############################",
  });
  FixtureMap m2 = FixtureMap::FromPicture(
      {
          "..............................",
          "..............................",
          "..............................",
          "....P.........................",
          "##############################",
      },
      2);
  st.maps = {m1, m2};
  return st;
}

// The heroine floats in a large empty map and takes no damage, so only the flags decide.
void Safe() {
  // The reset comes first so that the map sizes and noDamage set after it are not wiped by it.
  StageRunner::ResetRecords();
  CurrentMap.widthPx = 4000;
  CurrentMap.heightPx = 100000;
  Player.noDamage = 1;
}

}  // namespace

TEST(FrameScene, GateTable) {
  StageRunner run;
  struct Case {
    const char* name;
    void (*set)();
    std::set<S> ran;
  };
  // The steps of an unhindered frame. Shop joins them only while shopOpen is set.
  const std::set<S> all = {S::HitStopCountdown, S::UpdatePlayer, S::UpdateObjects, S::SwitchTimers,
                           S::PlayerPhysics,    S::Camera,       S::Collide,       S::CommitPosition,
                           S::DeathSequence,    S::GameOver,     S::PauseMenu};
  // DeathSequence and GameOver run under every partial hold in the table.
  const std::set<S> worldEnd = {S::DeathSequence, S::GameOver};
  auto with = [](std::set<S> base, std::initializer_list<S> more) {
    for (S s : more) base.insert(s);
    return base;
  };
  // A pause runs only the pause menu. Talk, any non-zero freeze (2 and -1 included), a pending
  // exit and a pending door run nothing. Hit stop 1 counts down to 0 within the frame, so
  // everything runs. With slowDivisor 3, slowFrames 4 steps to 3, a multiple of 3 ("on beat"),
  // while 491 steps to 490, which is not. A divisor of 0 means no slow motion.
  const Case cases[] = {
      {"nothing held", [] {}, all},
      {"paused", [] { StageState.paused = 1; }, {S::PauseMenu}},
      {"talk", [] { StageState.talkActive = 1; }, {}},
      {"freeze", [] { StageState.freeze = 1; }, {}},
      {"freeze 2 counts as held", [] { StageState.freeze = 2; }, {}},
      {"negative freeze counts as held", [] { StageState.freeze = -1; }, {}},
      {"hit stop 5", [] { StageState.hitStopFrames = 5; },
       with(worldEnd, {S::HitStopCountdown, S::SwitchTimers, S::Camera, S::PauseMenu})},
      {"hit stop 1 ends this frame", [] { StageState.hitStopFrames = 1; }, all},
      {"time stop", [] { StageState.timeStopFrames = 10; },
       with(worldEnd, {S::HitStopCountdown, S::UpdatePlayer, S::PlayerPhysics, S::Camera, S::CommitPosition,
                       S::PauseMenu})},
      {"slow, off beat", [] { StageState.slowDivisor = 3, StageState.slowFrames = 491; },
       with(worldEnd, {S::HitStopCountdown, S::UpdatePlayer, S::PlayerPhysics, S::Camera, S::Collide,
                       S::CommitPosition, S::PauseMenu})},
      {"slow, on beat", [] { StageState.slowDivisor = 3, StageState.slowFrames = 4; }, all},
      {"slow with divisor 0", [] { StageState.slowDivisor = 0, StageState.slowFrames = 5; }, all},
      {"stage cleared", [] { StageState.stageCleared = 1; },
       with(worldEnd, {S::HitStopCountdown, S::SwitchTimers, S::PlayerPhysics, S::Camera, S::CommitPosition})},
      {"player dead", [] { StageState.playerDead = 1, Player.life = 0; },
       with(worldEnd, {S::HitStopCountdown, S::UpdateObjects, S::SwitchTimers, S::Camera, S::Collide,
                       S::CommitPosition})},
      {"game over", [] { StageState.gameOver = 1; },
       with(worldEnd, {S::HitStopCountdown, S::UpdateObjects, S::SwitchTimers, S::Camera, S::Collide,
                       S::CommitPosition})},
      {"time stop during hit stop", [] { StageState.timeStopFrames = 4, StageState.hitStopFrames = 3; },
       with(worldEnd, {S::HitStopCountdown, S::Camera, S::PauseMenu})},
      {"exit pending", [] { StageState.goStageSelect = 1; }, {}},
      {"door pending", [] { StageState.doorWarp = 1; }, {}},
      {"shop open", [] { StageState.shopOpen = 1; }, with(all, {S::Shop})},
      {"no life left", [] { Player.life = 0; }, with(all, {}) },
  };
  for (const Case& c : cases) {
    Safe();
    StageStepObserver = Record;
    g_steps.clear();
    c.set();
    run.Step(1);
    std::set<S> ran(g_steps.begin(), g_steps.end());
    std::set<S> expected = c.ran;
    // With no life left the pause menu step is not reached, so it is dropped from this case's
    // expected set.
    if (std::string(c.name) == "no life left") expected.erase(S::PauseMenu);
    EXPECT_EQ(ran, expected) << c.name;
    // The observer is cleared so that later frames do not keep recording into g_steps.
    StageStepObserver = nullptr;
  }
}

TEST(FrameScene, CountersUnderTheGates) {
  StageRunner run;
  Safe();
  // The freeze still counts hit stop down; a death lifts it.
  StageState.freeze = 1;
  StageState.hitStopFrames = 3;
  run.Step(1);
  // Under a freeze, hit stop still counts down, from 3 to 2.
  EXPECT_EQ(StageState.hitStopFrames, 2);
  EXPECT_EQ(StageState.freeze, 1);
  // A death lifts the freeze to 0, and the hit stop keeps counting, from 2 to 1.
  StageState.playerDead = 1;
  run.Step(1);
  EXPECT_EQ(StageState.freeze, 0);
  EXPECT_EQ(StageState.hitStopFrames, 1);
  // A freeze left at some other non-zero value by its holder is still lifted by a death.
  Safe();
  StageState.freeze = -1;
  StageState.playerDead = 1;
  run.Step(1);
  EXPECT_EQ(StageState.freeze, 0);
  // A pause holds hit stop (no freeze).
  Safe();
  StageState.paused = 1;
  StageState.hitStopFrames = 3;
  run.Step(1);
  // A pause holds hit stop at 3 instead of counting it down.
  EXPECT_EQ(StageState.hitStopFrames, 3);
  // Slow motion: over 9 frames from 490 the objects move on the multiples of 3 only.
  Safe();
  StageState.slowDivisor = 3;
  StageState.slowFrames = 490;
  StageStepObserver = Record;
  g_steps.clear();
  // Nine frames take slowFrames from 490 to 481, and objects update only on 489, 486 and 483:
  // three times.
  run.Step(9);
  int objects = 0;
  for (S s : g_steps) objects += s == S::UpdateObjects;
  EXPECT_EQ(objects, 3);  // 489 (yes), 488, 487, 486 (yes), ... 483 (yes)
  EXPECT_EQ(StageState.slowFrames, 481);
  StageStepObserver = nullptr;
  // The draw runs every frame, held or not: the frame counter and the HUD glow advance.
  StageRunner::ResetRecords();
  StageState.paused = 1;
  CameraState.x = 0;
  CameraState.y = 0;
  // Under the pause, three frames still move this effect 3 × 2 px, from 100 to 106, and advance
  // its frame to 3, because the draw runs every frame.
  SpawnEffect(100, 100, 4, 2, 0);  // moves 2 px per frame to the right
  cEffectObjectBase* e = ObjectLists::EffectPool[static_cast<size_t>(ObjectLists::effectRing)];
  // With the camera at 0, x 2000 is past the effect view's right edge of 920. The cull switches it
  // off before the draw, so its frame stays 0.
  SpawnEffect(2000, 100, 4, 2, 0);  // outside the view: culled before the draw reaches it
  cEffectObjectBase* far = ObjectLists::EffectPool[static_cast<size_t>(ObjectLists::effectRing)];
  run.Step(3);
  EXPECT_EQ(e->frame, 3);
  EXPECT_FLOAT_EQ(e->x, 106.0f);
  EXPECT_EQ(far->active, 0);
  EXPECT_EQ(far->frame, 0);
  EXPECT_EQ(StageState.frameCount, 3);
  // 1500 after three frames is 500 per frame.
  EXPECT_EQ(StageState.hudSpinAngle, 1500);
  // The frame counter saturates at INT32_MAX instead of wrapping.
  StageState.frameCount = INT32_MAX;
  run.Step(1);
  EXPECT_EQ(StageState.frameCount, INT32_MAX);
}

TEST(FrameScene, SwitchTimersRunOutAndResetTheirBlocks) {
  StageRunner run;
  // Each call counts the timers down by one and stops at 0. When appearTimer reaches 0 with no
  // appear blocks present, no puffs spawn and the effect ring stays put.
  StageState.appearTimer = 2;
  StageState.hiddenTimer = 1;
  UpdateSwitchBlockTimers();
  EXPECT_EQ(StageState.appearTimer, 1);
  EXPECT_EQ(StageState.hiddenTimer, 0);
  int ring = ObjectLists::effectRing;
  UpdateSwitchBlockTimers();
  EXPECT_EQ(StageState.appearTimer, 0);
  EXPECT_EQ(ObjectLists::effectRing, ring);  // no appear blocks, no puffs
  UpdateSwitchBlockTimers();
  EXPECT_EQ(StageState.appearTimer, 0);
}

TEST(FrameScene, ExitsActOnFrames50And61And54) {
  StageRunner run;
  run.Load(TwoMapStage());
  struct Exit {
    const char* name;
    void (*set)();
    int frame;
    bool (*done)();
  };
  // The world-map exit acts on frame 50, the title exit on 61 and the door on 54. done checks for
  // the new scene, or for doorWarp having been cleared.
  const Exit exits[] = {
      {"world map", [] { StageState.goStageSelect = 1; }, 50, [] { return CurrentScene == SceneStageSelect; }},
      {"title", [] { StageState.goTitle = 1; }, 61, [] { return CurrentScene == SceneTitle; }},
      {"door", [] { StageState.doorWarp = 1, StageState.doorTimer = 0; }, 54, [] { return StageState.doorWarp == 0; }},
  };
  for (const Exit& e : exits) {
    // Each exit restarts the stage, refills the slots and goes back to the stage scene, so that
    // the previous exit's scene change and unloading do not carry over.
    RestartStage();
    run.PrepareSlots();
    CurrentScene = SceneStage;
    MapState.doorMap = 2;
    MapState.doorX = 333;
    MapState.doorY = 111;
    e.set();
    // Every frame before the acting one must leave the exit undone; the exact frame must complete
    // it.
    for (int f = 1; f < e.frame; ++f) {
      run.Step(1);
      ASSERT_FALSE(e.done()) << e.name << " acted on frame " << f;
    }
    run.Step(1);
    EXPECT_TRUE(e.done()) << e.name;
  }
}

TEST(FrameScene, DoorWarpKeepsLifeAndSecondMagic) {
  StageRunner run;
  run.Load(TwoMapStage());
  // Across the door, magic resets to 0 while magic2 and life are kept. The pause and slow motion
  // are cleared, the heroine stands at doorX and doorY, and the transition ends at type 0 with
  // alpha 255.
  Player.magic = 25;
  Player.magic2 = 4;
  Player.life = 2;
  StageState.doorWarp = 1;
  StageState.paused = 1;
  StageState.slowFrames = 100;
  MapState.doorMap = 2;
  MapState.doorX = 333;
  MapState.doorY = 111;
  CameraState.lead = 50;
  for (int f = 0; f < 54; ++f) run.Step(1);
  EXPECT_EQ(MapState.map, 2);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(Player.magic2, 4);
  EXPECT_EQ(Player.life, 2);
  EXPECT_EQ(StageState.paused, 0);
  EXPECT_EQ(StageState.slowFrames, 0);
  EXPECT_FLOAT_EQ(Player.posX, 333.0f);
  EXPECT_FLOAT_EQ(Player.posY, 111.0f);
  EXPECT_EQ(TransitionState.type, 0);
  EXPECT_EQ(TransitionState.alpha, 255);
}

TEST(FrameScene, ReturnToStageSelectForgetsTheCheckpoint) {
  StageRunner run;
  run.Load(TwoMapStage());
  GameData.Checkpoint.set = 1;
  GameData.Checkpoint.x = 5;
  MapState.moonShardTaken = 1;
  Player.magic = 3;
  Player.magic2 = 7;
  StageState.goStageSelect = 1;
  // SavedBgmNumber starts at 0, so 21 afterwards proves the return set it. The return also forgets
  // the checkpoint and the shard, zeroes the camera and magic (but not magic2), and empties both
  // lists.
  SavedBgmNumber = 0;
  CameraState.x = 300;
  CameraState.y = 200;
  run.Step(50);
  EXPECT_EQ(CurrentScene, SceneStageSelect);
  EXPECT_EQ(SavedBgmNumber, 21);
  EXPECT_FLOAT_EQ(CameraState.x, 0.0f);
  EXPECT_FLOAT_EQ(CameraState.y, 0.0f);
  EXPECT_EQ(GameData.Checkpoint.set, 0);
  EXPECT_FLOAT_EQ(GameData.Checkpoint.x, 0.0f);
  EXPECT_EQ(MapState.moonShardTaken, 0);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(Player.magic2, 7);
  EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
  EXPECT_TRUE(ObjectLists::MapChips.empty());
  EXPECT_EQ(StageState.goStageSelect, 1);  // cleared by the next RestartStage
}

TEST(FrameScene, ReturnToTitleUnloadsTheStage) {
  StageRunner run;
  run.Load(TwoMapStage());
  LoadStageSprites();
  run.PrepareSlots();  // slots 50 and 51 stand for the world map's sheets
  GameData.Checkpoint.set = 1;
  Player.magic = 3;
  Player.life = 1;
  StageState.pauseFrames = 9;
  StageState.pauseCursor = 2;
  // An active effect of kind 28 is spawned so that the check on every pool entry shows the unload
  // switched it off. The title exit sets BGM 20 and also frees slots 50, 51 and 68.
  SpawnEffect(100, 100, 28, 0, 0);
  SavedBgmNumber = 0;
  StageState.goTitle = 1;
  run.Step(61);
  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_EQ(SavedBgmNumber, 20);
  EXPECT_EQ(GameData.Checkpoint.set, 0);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(StageState.pauseFrames, 0);
  EXPECT_EQ(StageState.pauseCursor, 0);
  for (const StageSpriteRow& row : kStageSprites) EXPECT_EQ(SlotSprite(row.slot), nullptr) << row.slot;
  for (int slot : {50, 51, 68}) EXPECT_EQ(SlotSprite(slot), nullptr) << slot;
  EXPECT_EQ(ObjectLists::effectRing, 0);
  for (auto* e : ObjectLists::EffectPool) EXPECT_EQ(e->active, 0);
  EXPECT_TRUE(ObjectLists::MapChips.empty());
  EXPECT_FLOAT_EQ(CameraState.x, 0.0f);
}

TEST(FrameScene, RestartWithoutCheckpointStartsOnMapOne) {
  StageRunner run;
  run.Load(TwoMapStage());
  MapState.map = 2;
  Player.noDamageSoFar = 0;
  StageStateRecord& s = StageState;
  // Every flag is set to 1 and every counter to 4, so that the checks below show RestartStage
  // zeroes each one of them.
  s.paused = s.pauseConfirming = s.gameOver = s.playerDead = s.bossPresent = s.talkActive = 1;
  s.stageCleared = s.goStageSelect = s.goTitle = s.shopOpen = s.doorWarp = 1;
  s.confirmIndex = s.pauseCursor = s.pauseFrames = s.exitTimer = s.freeze = s.doorTimer = 4;
  s.clearPhase = s.clearTimer = s.rouletteState = s.clearWalkFrames = s.gameOverTimer = 4;
  s.deathTimer = s.gameOverPhase = s.hitStopFrames = s.timeStopFrames = s.slowDivisor = s.slowFrames = 4;
  s.appearTimer = s.hiddenTimer = s.frameCount = 4;
  s.rouletteX = 66;
  s.gameOverChoice = 0;
  s.secretExit = 1;
  s.gameOverTitleY = 5;
  CameraState.lead = 40;
  CameraState.mode = 1;
  CameraState.scrollFrames = 9;
  CameraState.scrollStopped = 1;
  CameraState.shakeFrames = 3;
  EventImageState.alpha1 = 200;
  RestartStage();
  EXPECT_EQ(MapState.map, 1);
  EXPECT_EQ(Player.noDamageSoFar, 1);
  // Unary plus promotes each field to int, so the braced list deduces std::initializer_list<int>
  // whatever the fields' own types are.
  for (int v : {+s.paused, +s.pauseConfirming, +s.gameOver, +s.playerDead, +s.bossPresent, +s.talkActive,
                +s.stageCleared, +s.goStageSelect, +s.goTitle, +s.shopOpen, +s.doorWarp})
    EXPECT_EQ(v, 0);
  for (int v : {s.confirmIndex, s.pauseCursor, s.pauseFrames, s.exitTimer, s.freeze, s.doorTimer, s.clearPhase,
                s.clearTimer, s.rouletteState, s.clearWalkFrames, s.gameOverTimer, s.deathTimer, s.gameOverPhase,
                s.hitStopFrames, s.timeStopFrames, s.slowDivisor, s.slowFrames, s.appearTimer, s.hiddenTimer,
                s.frameCount})
    EXPECT_EQ(v, 0);
  // rouletteX and secretExit are kept, while gameOverTitleY, clearBannerAX and clearBannerBX are
  // set to -200, -300 and 820. The camera's lead and scroll state reset, but its shake is left as
  // it was.
  EXPECT_EQ(s.rouletteX, 66);  // kept
  EXPECT_EQ(s.gameOverChoice, 0);
  EXPECT_EQ(s.secretExit, 1);
  EXPECT_FLOAT_EQ(s.gameOverTitleY, -200.0f);
  EXPECT_FLOAT_EQ(s.clearBannerAX, -300.0f);
  EXPECT_FLOAT_EQ(s.clearBannerBX, 820.0f);
  EXPECT_EQ(CameraState.scrollFrames, 0);
  EXPECT_EQ(CameraState.scrollStopped, 0);
  EXPECT_FLOAT_EQ(CameraState.lead, 0.0f);
  EXPECT_EQ(CameraState.shakeFrames, 3);  // the shake is not touched
  EXPECT_EQ(EventImageState.alpha1, 0);
  EXPECT_EQ(TransitionState.alpha, 255);
  EXPECT_FALSE(ObjectLists::MapChips.empty());  // the map was loaded
}

TEST(FrameScene, RestartFromTheCheckpoint) {
  StageRunner run;
  run.Load(TwoMapStage());
  GameData.Checkpoint.set = 1;
  GameData.Checkpoint.world = 1;
  GameData.Checkpoint.stage = 1;
  GameData.Checkpoint.map = 2;
  // The checkpoint coordinates truncate: 523.9 becomes 523 and 140.7 becomes 140. Starting from
  // the checkpoint restores its map and shard flag and leaves noDamageSoFar at 0.
  GameData.Checkpoint.x = 523.9f;
  GameData.Checkpoint.y = 140.7f;
  GameData.Checkpoint.moonShardTaken = 1;
  MapState.moonShardTaken = 0;
  Player.noDamageSoFar = 0;
  RestartStage();
  EXPECT_EQ(MapState.map, 2);
  EXPECT_EQ(MapState.moonShardTaken, 1);
  EXPECT_EQ(Player.noDamageSoFar, 0);
  EXPECT_FLOAT_EQ(Player.posX, 523.0f);
  EXPECT_FLOAT_EQ(Player.posY, 140.0f);
}

TEST(FrameScene, UnloadStageEmptiesEverything) {
  StageRunner run;
  run.Load(TwoMapStage());
  SpawnEffect(10, 10, 7, 0, 0);
  // After the unload the effect ring is back at 0 but the bullet ring stays at 1.
  SpawnPlayerBullet(10, 10, 0, 0, 0, 0);
  CameraState.x = 50;
  UnloadStage();
  EXPECT_EQ(ObjectLists::effectRing, 0);
  EXPECT_EQ(ObjectLists::bulletRing, 1);  // kept
  for (auto* e : ObjectLists::EffectPool) EXPECT_EQ(e->active, 0);
  EXPECT_TRUE(ObjectLists::MapChips.empty());
  EXPECT_FLOAT_EQ(CameraState.x, 0.0f);
  for (const StageSpriteRow& row : kStageSprites) EXPECT_EQ(SlotSprite(row.slot), nullptr) << row.slot;
}

TEST(FrameScene, StageSheetsLoadInTheirSlots) {
  StageRunner run;
  // Each row of kStageSprites names a slot and its vertex capacity. The first row is slot 11 and
  // the last is slot 52.
  LoadStageSprites();  // no image files here: each slot still gets its batch
  for (const StageSpriteRow& row : kStageSprites) {
    ASSERT_NE(SlotSprite(row.slot), nullptr) << row.slot;
    EXPECT_EQ(SlotSprite(row.slot)->Capacity(), row.vertices) << row.slot;
  }
  EXPECT_EQ(kStageSprites[0].slot, 11);
  EXPECT_EQ(kStageSprites[kStageSpriteCount - 1].slot, 52);
  EXPECT_EQ(SlotSprite(21)->Capacity(), 600);
  EXPECT_EQ(SlotSprite(27)->Capacity(), 300);
  EXPECT_EQ(SlotSprite(20)->Capacity(), 1800);
}

}  // namespace frame_scene_test
}  // namespace
