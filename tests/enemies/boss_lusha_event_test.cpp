// Lusha's event script in Draw: the approach, the two white fades with their moves, the arena
// clear and background switch, the middle scene's cues, and the extra ending's records, save,
// refill and warp.
#include <gtest/gtest.h>

#include <cmath>

#include "LushaWorld.h"
#include "support/WavWriter.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "core/Input.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "stage/Map.h"
#include "stage/PlayerBullet.h"
#include "talk/LushaScenes.h"
#include "talk/Talk.h"

namespace {
namespace boss_lusha_event_test {

using lusha_test::LushaWorld;

namespace {

class LushaEvent : public LushaWorld {
 protected:
  // The alpha of the white quad drawn this frame (slot 9), or -1 when none.
  static int FadeQuadAlpha() {
    const auto quads = StageRunner::Quads(9);
    if (quads.empty()) return -1;
    // The top byte of the packed colour is the alpha, so 0x80FFFFFF would read as 128.
    return static_cast<int>(quads.back().argb >> 24);
  }
  // One drawn frame of the boss alone, with the slot batches emptied first.
  void DrawFrame(Boss_Lusha& b) {
    // Slot 9 holds the white fade, 35 the chains, 36 the halos, 39 Lusha's body and 42 Hina.
    // Emptying these batches first means each Quads call reads only this frame's quads. The count
    // 6 must match the array's length.
    static const int kSlots[] = {9, 35, 36, 39, 42, 44};
    ResetSlotBuffers(kSlots, 6);
    b.Draw();
  }
};

TEST_F(LushaEvent, ApproachWalksTowardHerOnXAloneWithoutTheCamera) {
  struct Case {
    float lushaX, lushaY;
    float step;  // her walk per frame
  } cases[] = {{900, 1300, 3.0f}, {-300, 200, -3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lushaX);
    Boss_Lusha& b = MakeLusha(c.lushaX, c.lushaY, 0);
    PlaceHeroine(400, 1450);
    Player.noDamageSoFar = 0;
    CameraState.x = 123.0f;
    CameraState.y = 456.0f;
    // The stop point lies 200 px short of her, on the heroine's side: 700 for Lusha at 900, and
    // -100 for Lusha at -300.
    const float reachX = c.step > 0 ? c.lushaX - 200.0f : c.lushaX + 200.0f;
    // Whole 3 px steps needed to reach it, rounded up. From 400 that is 300 / 3 = 100 frames in
    // the first case, and 500 / 3 rounded up to 167 in the second.
    const int frames = static_cast<int>(std::ceil((c.step > 0 ? reachX - 400.0f : 400.0f - reachX) / 3.0f));
    // Every frame but the last keeps the approach running, so the final Draw below is the one that
    // must switch the state.
    for (int i = 1; i < frames; ++i) {
      b.Draw();
      ASSERT_EQ(b.state, 0) << i;
      EXPECT_EQ(Player.motion, c.step > 0 ? MotionDashR : MotionDashL);
    }
    EXPECT_EQ(Player.noDamageSoFar, 0);
    b.Draw();
    EXPECT_EQ(b.state, 1) << "within 200 px on x, however far above";
    // After the last step she stands at 700 in the first case, and at -101 in the second, which is
    // 199 px from Lusha.
    EXPECT_FLOAT_EQ(Player.posX, 400.0f + c.step * frames);
    EXPECT_EQ(Player.noDamageSoFar, 1) << "set as the walk ends";
    EXPECT_EQ(Player.motion, MotionStandR);
    EXPECT_FLOAT_EQ(CameraState.x, 123.0f);
    EXPECT_FLOAT_EQ(CameraState.y, 456.0f);
    EXPECT_EQ(StageState.talkActive, 1);
    // Ends the scene this case opened, so the next case starts with no talk active.
    EndTalk(TalkData);
  }
}

TEST_F(LushaEvent, FirstFadeWhitensMovesEveryoneAtTwoSixtyAndStartsTheMiddleScene) {
  Boss_Lusha& b = MakeLusha(440, 1200, 10);
  PlaceHeroine(700, 1100);
  Player.vx = 4.0f;
  b.stateTimer = 0;  // as the crystal event leaves it
  struct Probe {
    int t, fadeAlpha, quadAlpha;
  } probes[] = {{1, 2, 2},       {127, 254, 254}, {128, 255, 255}, {300, 255, 255},
                {301, 253, 255}, {302, 251, 253}, {428, 0, 1},     {450, 0, 0}};
  // Frames 1 to 450 stay in state 10 under a freeze, and frame 451 hands over to the middle scene.
  for (int t = 1; t <= 451; ++t) {
    DrawFrame(b);
    if (t <= 450) {
      ASSERT_EQ(b.state, 10) << t;
      EXPECT_EQ(b.stateTimer, t);
      EXPECT_EQ(StageState.freeze, 1);
    }
    for (const Probe& p : probes) {
      if (p.t != t) continue;
      EXPECT_EQ(b.fadeAlpha, p.fadeAlpha) << t;
      EXPECT_EQ(FadeQuadAlpha(), p.quadAlpha) << t;
      const auto q = StageRunner::Quads(9).back();
      // One 40 px source column is stretched across the 800 px screen width.
      EXPECT_FLOAT_EQ(q.sw, 40.0f);
      EXPECT_FLOAT_EQ(q.w, 800.0f);
    }
    if (t == 259) {
      EXPECT_FLOAT_EQ(b.x, 440.0f);
      EXPECT_EQ(b.anim, 11);
    }
    // Nobody moves until frame 260. On that frame Lusha, the heroine and her stopped run all jump
    // at once, and both companions are parked off screen at x -100.
    if (t == 260) {
      EXPECT_EQ(b.anim, 13);
      EXPECT_FLOAT_EQ(b.x, 680.0f);
      EXPECT_FLOAT_EQ(b.y, 1290.0f);
      EXPECT_FLOAT_EQ(Player.x, 360.0f);
      EXPECT_FLOAT_EQ(Player.posX, 360.0f);
      EXPECT_FLOAT_EQ(Player.y, 1450.0f);
      EXPECT_FLOAT_EQ(Player.posY, 1450.0f);
      EXPECT_FLOAT_EQ(Player.vx, 0.0f);
      EXPECT_FLOAT_EQ(b.companionX, -100.0f);
      EXPECT_FLOAT_EQ(b.companionY, 1445.0f);
      EXPECT_FLOAT_EQ(b.secondX, -100.0f);
      EXPECT_FLOAT_EQ(b.secondY, 1440.0f);
    }
  }
  EXPECT_EQ(b.state, 11);
  EXPECT_EQ(StageState.talkActive, 1);
}

TEST_F(LushaEvent, MiddleSceneCuesHinaAtSevenAndClearsTheArenaOnceAtEleven) {
  Boss_Lusha& b = MakeLusha(680, 1290, 11);
  PlaceHeroine(360, 1450);
  b.secondX = b.companionX = -100.0f;
  BeginTalk(TalkData);
  int clears = 0, frame = 0, firstRun = 0;
  while (b.state == 11 && frame < 2000) {
    ++frame;
    // A press on alternate frames makes each press a fresh one, so the talk can advance every two
    // frames.
    SetScriptedButtons(frame % 2 ? BtnMagic : 0);
    UpdateInput();
    // The bullet is re-armed each frame, so every frame that switches it off adds one to the
    // count.
    cPlayerBullet& shot = *ObjectLists::PlayerBulletPool[7];
    shot.active = 1;
    const int before = TalkData.step;
    b.Draw();
    if (shot.active == 0) ++clears;
    // The first frame Hina's pose turns to 2, the running row, marks her entrance.
    if (!firstRun && b.secondPose == 2) {
      firstRun = frame;
      EXPECT_EQ(TalkData.step, 7) << "from the frame the player advances to step 7";
      EXPECT_EQ(before, 6);
    }
    if (TalkData.step < 7 && b.state == 11) {
      EXPECT_FLOAT_EQ(b.secondX, -100.0f);
    }
  }
  SetScriptedButtons(-1);
  EXPECT_EQ(clears, 1) << "shots and effects switched off in the one frame the step is 11";
  EXPECT_GT(firstRun, 0);
  EXPECT_EQ(b.state, 12);
  // 410 is 50 px right of the heroine at 360.
  EXPECT_FLOAT_EQ(b.secondX, 410.0f);
  EXPECT_FLOAT_EQ(b.companionX, 210.0f);
  EXPECT_FLOAT_EQ(b.secondY, 1448.0f);
  EXPECT_EQ(b.secondPose, 8) << "she stopped 50 px right of the heroine";
  EXPECT_EQ(StageState.freeze, 0);
  EXPECT_EQ(StageState.talkActive, 0);
}

TEST_F(LushaEvent, FinalFadeClearsTheArenaAndSwitchesToGraphicsSetEighty) {
  Boss_Lusha& b = MakeLusha(600, 1300, 20);
  PlaceHeroine(500, 1450);
  b.stateTimer = 0;
  struct Obj {
    int kind, mode;
    bool dies;
  } objs[] = {
      {1, 0, true},     // a rabbit: shootable
      {100, 0, true},   // a coin
      {102, 0, true},   // a heart
      {200, 26, true},  // Falilina's spell, still lying
      {400, 1, true},   // a bullet
      {417, 0, true},   // a crystal
      {203, 0, false},  // a sign stays
  };
  // The objects are made in the table's order, so EnemyObjects[i] is read below as objs[i].
  for (const Obj& o : objs) CreateEnemyObject(300, 1400, o.kind, o.mode, 0.0f, 0, 0);
  // Through frame 259 the heroine holds her casting pose and nothing is cleared yet.
  for (int t = 1; t <= 259; ++t) {
    DrawFrame(b);
    EXPECT_EQ(Player.motion, MotionCastR) << t;
  }
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) EXPECT_EQ(o->isDead, 0);
  EXPECT_EQ(FadeQuadAlpha(), 255);
  EXPECT_FLOAT_EQ(StageRunner::Quads(9).back().sx, 400.0f);
  EXPECT_FLOAT_EQ(StageRunner::Quads(9).back().sy, 300.0f);
  // Frame 260 does all of it in one frame: the moves, the arena clear, the background switch and
  // the slot sprites rebuilt with their capacities.
  DrawFrame(b);  // t 260
  EXPECT_EQ(Player.motion, MotionStandR);
  EXPECT_FLOAT_EQ(b.x, 520.0f);
  EXPECT_FLOAT_EQ(b.y, 1450.0f);
  EXPECT_FLOAT_EQ(Player.posX, 360.0f);
  EXPECT_FLOAT_EQ(b.companionX, 280.0f);
  EXPECT_FLOAT_EQ(b.secondX, 300.0f);
  EXPECT_FLOAT_EQ(b.secondY, 1450.0f);
  EXPECT_EQ(b.secondPose, 8);
  for (std::size_t i = 0; i < std::size(objs); ++i)
    EXPECT_EQ(ObjectLists::EnemyObjects[i]->isDead, objs[i].dies ? 1 : 0) << objs[i].kind;
  EXPECT_EQ(GraphicsSetId, 80);
  EXPECT_EQ(MapState.backOn, 1);
  EXPECT_EQ(MapState.midOn, 1);
  EXPECT_EQ(MapState.frontOn, 1);
  EXPECT_FLOAT_EQ(CurrentMap.backW, 2048.0f);
  EXPECT_FLOAT_EQ(CurrentMap.frontH, 1024.0f);
  for (int slot : {5, 6, 7}) {
    ASSERT_NE(SlotSprite(slot), nullptr) << slot;
    EXPECT_EQ(SlotSprite(slot)->Capacity(), 600) << slot;
  }
  ASSERT_NE(SlotSprite(8), nullptr);
  EXPECT_EQ(SlotSprite(8)->Capacity(), 2800);
  DrawFrame(b);
  EXPECT_EQ(Player.motion, MotionCastR) << "the casting pose again from the next frame";
  // Frames 262 to 450 finish the fade in state 20, and frame 451 starts the ending scene.
  for (int t = 262; t <= 450; ++t) DrawFrame(b);
  EXPECT_EQ(b.state, 20);
  DrawFrame(b);
  EXPECT_EQ(b.state, 21);
  EXPECT_EQ(StageState.talkActive, 1);
}

// slot, seconds and deaths set the record, and unhurt becomes the no-damage flag. before39 presets
// achievement 39. s37, s39 and s42 are the expected achievement states, and life is the expected
// life.
struct EndingCase {
  const char* name;
  int slot, seconds, deaths;
  uint8_t unhurt;
  int before39;
  int maxLife, bonusMaxLife;
  int s37, s39, s42, life;
};

TEST_F(LushaEvent, ExtraEndingRecordsSavesRefillsAndWarpsAfterAHundredFrames) {
  const EndingCase cases[] = {
      {"7 h 59 min 59 s, 100 deaths, unhurt", 0, 28799, 100, 1, 0, 5, 3, 2, 2, 2, 5},
      {"8 h, 101 deaths, hurt", 1, 28800, 101, 0, 0, 3, 4, 1, 1, 1, 4},
      {"no slot in play", 3, 0, 0, 1, 0, 3, 0, 2, 1, 2, 3},
      {"a granted 39 stays", 2, 28800, 0, 1, 2, 3, 6, 2, 2, 2, 6},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Achievements are reset per case, so the 2s and 1s checked below come only from this ending.
    AchievementData = AchievementDataRecord{};
    AchievementData.state[39] = c.before39;
    AchievementData.state[40] = 2;
    GameData.currentSlot = c.slot;
    // Only slots 0 to 2 have a play-time entry, so slot 3 stands for no slot in play.
    if (c.slot <= 2) GameData.slotPlaySeconds[c.slot] = c.seconds;
    GameData.slotDeaths = c.deaths;
    GameData.stageClear[68] = 0;
    MapState.moonShardTaken = 1;
    Player.noDamageSoFar = c.unhurt;
    Player.maxLife = c.maxLife;
    Player.bonusMaxLife = c.bonusMaxLife;
    Player.life = 1;
    StageState.doorWarp = 0;
    Boss_Lusha& b = MakeLusha(520, 1450, 23);
    b.stateTimer = 0;
    // One hundred frames of waiting change nothing but the frozen state.
    for (int i = 0; i < 100; ++i) b.Draw();
    EXPECT_EQ(b.state, 23);
    EXPECT_EQ(StageState.freeze, 1);
    EXPECT_EQ(AchievementData.state[36], 0);
    // The 101st frame does the records, the save, the refill and the warp together.
    b.Draw();
    EXPECT_EQ(b.state, 24);
    EXPECT_EQ(GameData.stageClear[68], 1) << "world 7, stage 8";
    EXPECT_EQ(GameData.moonShard[68], 1);
    EXPECT_EQ(AchievementData.state[36], 2);
    EXPECT_EQ(AchievementData.state[37], c.s37);
    EXPECT_EQ(AchievementData.state[39], c.s39);
    EXPECT_EQ(AchievementData.state[42], c.s42);
    EXPECT_EQ(AchievementData.state[31], 1);
    EXPECT_EQ(AchievementData.state[40], 2) << "a hint never lowers a granted one";
    for (int i : {38, 28, 34, 41, 43, 44, 45}) EXPECT_EQ(AchievementData.state[i], 1) << i;
    EXPECT_EQ(Player.life, c.life);
    EXPECT_EQ(MapState.doorMap, 2);
    EXPECT_EQ(MapState.doorX, 9360);
    EXPECT_EQ(MapState.doorY, 640);
    EXPECT_EQ(StageState.doorWarp, 1);
    EXPECT_EQ(StageState.doorTimer, 0);
    EXPECT_EQ(Player.motion, MotionStandL);
    EXPECT_EQ(TransitionState.type, 6);
    EXPECT_EQ(TransitionState.frame, 0);
    EXPECT_EQ(TransitionState.alpha, 255);
    EXPECT_EQ(StageState.freeze, 0);
    if (c.slot <= 2) {
      // The slot file was written with the cleared stage.
      GameData.stageClear[68] = 0;
      // Clearing the flag in memory and reloading shows that the value came from the file.
      ASSERT_TRUE(LoadSlotSave(c.slot));
      EXPECT_EQ(GameData.stageClear[68], 1);
    }
    b.Draw();
    EXPECT_EQ(b.state, 24) << "once only";
  }
}

TEST_F(LushaEvent, AStageWithoutANextMapSendsHerToTheWorldMap) {
  // With no map to warp into, the same frame sets goStageSelect instead of a door warp.
  MapState.map = 2;  // the stage's last map: there is no map 3
  Boss_Lusha& b = MakeLusha(520, 1450, 23);
  b.stateTimer = 100;
  StageState.doorWarp = 0;
  b.Draw();
  EXPECT_EQ(b.state, 24);
  EXPECT_EQ(StageState.doorWarp, 0);
  EXPECT_EQ(StageState.goStageSelect, 1);
  EXPECT_EQ(GameData.stageClear[68], 1);
}

TEST_F(LushaEvent, RecordsOutsideTheStageTablesAreSkipped) {
  // World 11, stage 5 has no entry in the records, yet the state still advances and achievement 36
  // is still granted.
  MapState.world = 11;
  MapState.stage = 5;
  Boss_Lusha& b = MakeLusha(520, 1450, 23);
  b.stateTimer = 100;
  b.Draw();
  EXPECT_EQ(b.state, 24);
  EXPECT_EQ(AchievementData.state[36], 2);
}

TEST_F(LushaEvent, SpriteRowsAndColoursFollowTheAnimAndAlpha) {
  Boss_Lusha& b = MakeLusha(600, 1300, 5);
  CameraState.x = 100.0f;
  CameraState.y = 1000.0f;
  struct Case {
    int anim;
    bool drawn;
    float sx, sy, sw, sh, offX, offY;
  } cases[] = {
      {3, true, 0, 200, 100, 100, 50, 50},    {10, true, 0, 940, 100, 100, 50, 50},
      {12, true, 952, 0, 52, 93, 26, 46},     {15, true, 0, 1975, 49, 72, 24, 36},
      {1, false, 0, 0, 0, 0, 0, 0},           {14, false, 0, 0, 0, 0, 0, 0},
      {-7, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    b.anim = c.anim;
    DrawFrame(b);  // the first frame of the new id
    const auto q = StageRunner::Quads(39);
    ASSERT_EQ(q.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, c.sw);
    EXPECT_FLOAT_EQ(q[0].sh, c.sh);
    // Screen position is the world position, minus the camera, minus the frame's anchor offset.
    EXPECT_FLOAT_EQ(q[0].x, 600 - 100 - c.offX);
    EXPECT_FLOAT_EQ(q[0].y, 1300 - 1000 - c.offY);
    EXPECT_EQ(q[0].argb, 0xFFFFFFFFu);
  }
  // A vanish holds its last frame invisibly; the guard's alpha below 0 draws as 0.
  b.anim = 7;
  // Thirty-one frames of the vanish row (anim 7) leave it on cell 12 of the 70 px strip, drawn at
  // alpha 0.
  for (int i = 0; i < 31; ++i) DrawFrame(b);
  auto q = StageRunner::Quads(39);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 12 * 70.0f);
  EXPECT_EQ(q[0].argb >> 24, 0u);
  // A negative alpha packs as 0 rather than wrapping into the colour byte, for the body and the
  // halos alike.
  b.bodyAlpha = -25;
  DrawFrame(b);
  EXPECT_EQ(StageRunner::Quads(39)[0].argb, 0x00FFFFFFu);
  EXPECT_EQ(StageRunner::Quads(36)[0].argb, 0x00FFFFFFu) << "the halos too";
  // An appear ends on its 31st frame as the floating row that follows it.
  b.anim = 9;
  for (int i = 0; i < 30; ++i) DrawFrame(b);
  EXPECT_EQ(b.anim, 9);
  DrawFrame(b);
  EXPECT_EQ(b.anim, 3);
  EXPECT_EQ(b.bodyAlpha, 255);
  EXPECT_FLOAT_EQ(StageRunner::Quads(39)[0].sy, 720.0f) << "that frame still shows the appear row";
}

TEST_F(LushaEvent, WhiteFadesColourThroughTheClampingPacker) {
  Boss_Lusha& b = MakeLusha(600, 1300, 10);
  b.fadeAlpha = 0;
  // DrawFrame first advances the timer to 300, where the quad is drawn fully white whatever
  // fadeAlpha held.
  b.stateTimer = 299;
  DrawFrame(b);
  EXPECT_EQ(FadeQuadAlpha(), 255);
  // At timer 401, in the falling half, -45 must pack to alpha 0 and not wrap.
  b.fadeAlpha = -45;  // as if a fade had run on below 0
  b.stateTimer = 400;
  DrawFrame(b);
  EXPECT_EQ(StageRunner::Quads(9).back().argb, 0x00FFFFFFu);
}

TEST_F(LushaEvent, FalilinaWalksToLushaFromStepFourAndBackHomeStartsInTheReunionsLastFrame) {
  Boss_Lusha& b = MakeLusha(520, 1450, 21);
  PlaceHeroine(360, 1450);
  b.companionX = 280.0f;
  BeginTalk(TalkData);
  int frame = 0, firstWalk = 0;
  while (b.state == 21 && frame < 3000) {
    ++frame;
    // Pressing on alternate frames advances the reunion a step every two frames.
    SetScriptedButtons(frame % 2 ? BtnMagic : 0);
    UpdateInput();
    const float before = b.companionX;
    b.Draw();
    if (b.state != 21) break;
    // The first frame Falilina's x changes marks the start of her walk, which must fall on step 4.
    if (b.companionX != before && !firstWalk) {
      firstWalk = frame;
      EXPECT_EQ(TalkData.step, 4);
    }
    if (TalkData.step < 4) {
      EXPECT_FLOAT_EQ(b.companionX, 280.0f);
    }
  }
  SetScriptedButtons(-1);
  EXPECT_GT(firstWalk, 0);
  // She starts at 280 and steps 3 px a frame, so after 87 steps she is at 541, the first value at
  // or past 540.
  EXPECT_FLOAT_EQ(b.companionX, 541.0f) << "3 px a frame until 20 px right of Lusha";
  // The frame the reunion ended in already ran the back-home scene's setup.
  EXPECT_EQ(b.state, 22);
  EXPECT_EQ(TalkData.step, 1);
  EXPECT_EQ(TalkData.character[1], TalkHina);
  EXPECT_EQ(EventImageState.show1, 1);
  EXPECT_EQ(EventImageState.busy1, 1);
  EXPECT_EQ(StageState.talkActive, 1);
}

TEST_F(LushaEvent, HerVoicesLoadIntoTheBossHandlesAndTheScenesFindThemByName) {
  const std::vector<uint8_t> wav = MakeWav(22050, 1, 200);
  // Only these two voices get files, so every other handle checked stays -1.
  for (const char* file : {"voice/h2_serihu01.wav", "voice/l_magic01.wav"})
    run_.Fixture().WriteFile(file, std::string(wav.begin(), wav.end()));
  MakeLusha(600, 1300, 0);
  const int hina = BossVoiceHandles[kLushaVoiceBase + LushaHinaLine01];
  const int magic = BossVoiceHandles[kLushaVoiceBase + LushaMagic01];
  EXPECT_NE(hina, -1);
  EXPECT_NE(magic, -1);
  EXPECT_NE(hina, magic);
  EXPECT_EQ(BossVoiceHandles[kLushaVoiceBase + LushaMagic02b], -1) << "a missing file";
  EXPECT_EQ(SoundHandle("voice/h2_serihu01.wav"), hina) << "what the middle scene plays";
  // Made again, she releases and reloads her handles rather than piling them up.
  MakeLusha(600, 1300, 0);
  EXPECT_NE(BossVoiceHandles[kLushaVoiceBase + LushaHinaLine01], -1);
  EXPECT_EQ(SoundHandle("voice/h2_serihu01.wav"), BossVoiceHandles[kLushaVoiceBase + LushaHinaLine01]);
}

TEST_F(LushaEvent, HinaIsDrawnFromHerSheetUnderThreeTurningChains) {
  Boss_Lusha& b = MakeLusha(600, 1300, 12);
  CameraState.x = 100.0f;
  CameraState.y = 1000.0f;
  b.secondX = 400.0f;
  b.secondY = 1448.0f;
  struct Case {
    int pose, timerBefore;
    bool drawn;
    float sx, sy, sw, sh, offX, offY;
  } cases[] = {
      {2, 0, true, 0, 66, 44, 66, 22, 36},      // running, frame 0
      {2, 35, true, 0, 66, 44, 66, 22, 36},     // 36 wraps to 0
      {2, 12, true, 88, 66, 44, 66, 22, 36},    // 13 / 6 = frame 2
      {8, 4, true, 40, 329, 40, 66, 20, 33},    // standing, 5 / 4 = frame 1
      {5, 0, false, 0, 0, 0, 0, 0, 0},          // no row: nothing
      {-1, 0, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pose << " at " << c.timerBefore);
    b.secondPose = c.pose;
    // DrawFrame advances the timer before drawing. A running frame is timer / 6 in 44 px cells,
    // wrapping at 36, and a standing frame is timer / 4 in 40 px cells.
    b.secondTimer = c.timerBefore;
    // Each Draw adds 2500 and wraps at 65536, so 65000 becomes 63964.
    b.chainAngle = 65000;
    DrawFrame(b);
    const auto hina = StageRunner::Quads(42);
    ASSERT_EQ(hina.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_FLOAT_EQ(hina[0].sx, c.sx);
      EXPECT_FLOAT_EQ(hina[0].sy, c.sy);
      EXPECT_FLOAT_EQ(hina[0].sw, c.sw);
      EXPECT_FLOAT_EQ(hina[0].sh, c.sh);
      EXPECT_FLOAT_EQ(hina[0].x, 400 - 100 - c.offX);
      EXPECT_FLOAT_EQ(hina[0].y, 1448 - 1000 - c.offY);
      EXPECT_EQ(hina[0].argb, 0xFFFFFFFFu);
    }
    EXPECT_EQ(b.chainAngle, 65000 + 2500 - 65536);
    // Slot 35 holds the aura's quad only up to state 10; here the three chains alone.
    const auto chains = StageRunner::Quads(35);
    ASSERT_EQ(chains.size(), 3u);
    // All three chains share one source cell and one tint, and differ only in where they are
    // placed.
    for (const QuadRecord& q : chains) {
      EXPECT_FLOAT_EQ(q.sx, 79.0f);
      EXPECT_FLOAT_EQ(q.sy, 392.0f);
      EXPECT_FLOAT_EQ(q.w, 97.0f);
      EXPECT_EQ(q.argb, 0xF0FFFFB4u);
    }
  }
}

}  // namespace

}  // namespace boss_lusha_event_test
}  // namespace
