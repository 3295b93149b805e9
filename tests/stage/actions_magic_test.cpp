// The heroine's actions on a fixture stage: swapping and throwing magics, the pickup, the charged
// shots, the self-starting spells, time stop and slow motion, and the refused casts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "actions_harness.h"
#include "core/Bgm.h"

namespace {
namespace actions_magic_test {

using namespace actions_test;

namespace {

enum class Place { Ground, Crouch, Air };

struct SwapCase {
  const char* name;
  int button;  // BtnChangeF or BtnRemove
  int magic, magic2;
  Place place;
  bool left;
  int startMotion;  // -1: the standing pose
  int wantMagic, wantMagic2;
  bool wantPickup;
  float pickupVx;
  bool wantLift;
  int wantMotion;  // -1: not checked
};

const SwapCase kSwapCases[] = {
    {"ChangeF held to second", BtnChangeF, 1, 0, Place::Ground, false, -1, 0, 1, false, 0, false, -1},
    {"ChangeF second to hand", BtnChangeF, 0, 3, Place::Ground, false, -1, 3, 0, false, 0, false, -1},
    {"ChangeF both empty", BtnChangeF, 0, 0, Place::Ground, false, -1, 0, 0, false, 0, false, -1},
    {"ChangeF swaps two", BtnChangeF, 1, 4, Place::Air, false, -1, 4, 1, false, 0, false, -1},
    {"ChangeF ball form into hand", BtnChangeF, 0, 8, Place::Ground, true, -1, 8, 0, false, 0, false, MotionBallL},
    {"ChangeF out of the ball form", BtnChangeF, 8, 1, Place::Ground, false, MotionBallR, 1, 8, false, 0, false,
     MotionStandR},
    {"ChangeF never while invincible", BtnChangeF, 25, 1, Place::Ground, false, -1, 25, 1, false, 0, false, -1},
    {"ChangeF small form on ground", BtnChangeF, 5, 1, Place::Ground, false, -1, 1, 5, false, 0, true, -1},
    {"ChangeF small form crouching", BtnChangeF, 5, 1, Place::Crouch, false, -1, 5, 1, false, 0, false, -1},
    {"ChangeF small form in the air", BtnChangeF, 5, 1, Place::Air, false, -1, 5, 1, false, 0, false, -1},
    {"Remove facing right", BtnRemove, 3, 2, Place::Ground, false, -1, 0, 2, true, -4.0f, false, -1},
    {"Remove facing left", BtnRemove, 3, 0, Place::Ground, true, -1, 0, 0, true, 4.0f, false, -1},
    {"Remove in the air", BtnRemove, 6, 0, Place::Air, false, -1, 0, 0, true, -4.0f, false, -1},
    {"Remove a kind past the spells", BtnRemove, 28, 1, Place::Ground, false, -1, 0, 1, true, -4.0f, false, -1},
    {"Remove empty hand", BtnRemove, 0, 3, Place::Ground, false, -1, 0, 3, false, 0, false, -1},
    {"Remove never Invincible", BtnRemove, 25, 0, Place::Ground, false, -1, 25, 0, false, 0, false, -1},
    {"Remove small form on ground", BtnRemove, 5, 0, Place::Ground, false, -1, 0, 0, true, -4.0f, true, -1},
    {"Remove small form crouching", BtnRemove, 5, 0, Place::Crouch, false, -1, 5, 0, false, 0, false, -1},
    {"Remove small form in the air", BtnRemove, 5, 0, Place::Air, false, -1, 5, 0, false, 0, false, -1},
    {"Remove out of the ball form", BtnRemove, 8, 0, Place::Ground, false, MotionBallR, 0, 0, true, -4.0f, false,
     MotionStandR},
};

}  // namespace

TEST(ActionsMagic, ChangeFAndRemoveTable) {
  for (const SwapCase& c : kSwapCases) {
    SCOPED_TRACE(c.name);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    Player.magic = c.magic;
    Player.magic2 = c.magic2;
    Frames(run, 0, 20);  // the form's box settles
    Face(c.left);
    if (c.startMotion >= 0) Player.motion = Player.prevMotion = c.startMotion;
    int held = 0;
    if (c.place == Place::Crouch) {
      held = BtnDown;
      Frames(run, BtnDown, 3);
      ASSERT_TRUE(Player.motion == MotionCrouchR || Player.motion == MotionCrouchL);
    } else if (c.place == Place::Air) {
      Player.y -= 150.0f;
      Player.posY -= 150.0f;
      UpdatePlayerHitbox(Player);
      Frames(run, 0, 1);
      ASSERT_EQ(Player.onGround, 0);
    }
    const float y0 = Player.posY;
    const size_t objects = ObjectLists::EnemyObjects.size();
    Frames(run, c.button | held, 1);
    EXPECT_EQ(Player.magic, c.wantMagic);
    EXPECT_EQ(Player.magic2, c.wantMagic2);
    if (c.wantPickup) {
      ASSERT_EQ(ObjectLists::EnemyObjects.size(), objects + 1);
      const cEnemyObjectBase* o = ObjectLists::EnemyObjects.back();
      EXPECT_EQ(o->kind, 200);
      EXPECT_EQ(o->mode, c.magic);
      EXPECT_FLOAT_EQ(o->spawnSpeed, c.pickupVx);
      EXPECT_EQ(o->spawnParam, 300);  // vanishes after 300 frames
      EXPECT_EQ(CountEffects(9), 1);
    } else {
      EXPECT_EQ(ObjectLists::EnemyObjects.size(), objects);
    }
    if (c.wantLift) {
      EXPECT_LT(Player.posY, y0 - 20.0f);  // lifted 30 px before the swap
    } else if (c.place == Place::Ground) {
      EXPECT_FLOAT_EQ(Player.posY, y0);
    }
    if (c.wantMotion >= 0) {
      EXPECT_EQ(Player.motion, c.wantMotion);
    }
  }
}

TEST(ActionsMagic, PickupFreezesCountsAndKeepsTheOldMagicSecond) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  for (int& count : GameData.magicPickups) count = 0;
  GameData.magicPickups[3] = 999;
  Player.magic = 1;
  StageState.slowFrames = 100;
  GivePlayerMagic(Player, 3);
  EXPECT_EQ(Player.magic, 3);
  EXPECT_EQ(Player.magic2, 1);
  EXPECT_EQ(Player.motion, MotionMagicGet);
  EXPECT_EQ(StageState.freeze, 1);
  EXPECT_EQ(StageState.slowFrames, 0);  // a pickup ends slow motion
  EXPECT_EQ(GameData.magicPickups[3], 1000);
  GivePlayerMagic(Player, 3);
  EXPECT_EQ(GameData.magicPickups[3], 1000);  // held at 1000
  EXPECT_EQ(Player.magic2, 3);
  Frames(run, 0, 35);
  EXPECT_EQ(StageState.freeze, 0);  // the pose ended in the drawing
  EXPECT_EQ(Player.motion, MotionStandR);
  for (int& count : GameData.magicPickups) count = 0;
}

// A saved count is taken as written, the top of an int too: the next pickup brings it to the
// cap without passing the top.
TEST(ActionsMagic, PickupOverASavedCountPastTheCapComesToTheCap) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  for (int saved : {1001, 5000, INT_MAX}) {
    SCOPED_TRACE(saved);
    GameData.magicPickups[3] = saved;
    GivePlayerMagic(Player, 3);
    EXPECT_EQ(GameData.magicPickups[3], 1000);
  }
  for (int& count : GameData.magicPickups) count = 0;
}

TEST(ActionsMagic, KindsPastTheSpellsAreHeldButCastNothing) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  for (int& count : GameData.magicPickups) count = 0;
  for (int kind = 27; kind <= 29; ++kind) {
    SCOPED_TRACE(kind);
    Player.magic = 4;
    Player.magic2 = 0;
    GivePlayerMagic(Player, kind);
    EXPECT_EQ(Player.magic, kind);
    EXPECT_EQ(Player.magic2, 4);
    EXPECT_EQ(Player.motion, MotionMagicGet);  // the pickup pose plays
    EXPECT_EQ(StageState.freeze, 1);
    EXPECT_EQ(GameData.magicPickups[kind], 1);
    Frames(run, 0, 35);
    ASSERT_EQ(StageState.freeze, 0);
    const size_t objects = ObjectLists::EnemyObjects.size();
    Frames(run, BtnMagic, 1);
    EXPECT_EQ(Player.actionActive, 0);
    EXPECT_EQ(Player.actionFrames, 0);
    EXPECT_EQ(Player.magic, kind);  // still held
    EXPECT_EQ(ObjectLists::EnemyObjects.size(), objects);
    for (int b = 0; b < 60; ++b) EXPECT_EQ(CountActiveBullets(b), 0);
  }
  for (int& count : GameData.magicPickups) count = 0;
}

TEST(ActionsMagic, PickupOfANumberOutsideTheHeldKindsIsRefused) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  for (int& count : GameData.magicPickups) count = 0;
  for (int kind : {-1, 30, 1000}) {
    SCOPED_TRACE(kind);
    Player.magic = 4;
    Player.magic2 = 0;
    GivePlayerMagic(Player, kind);
    EXPECT_EQ(Player.magic, 4);
    EXPECT_EQ(Player.magic2, 0);
    EXPECT_EQ(StageState.freeze, 0);
    EXPECT_NE(Player.motion, MotionMagicGet);
  }
  for (int count : GameData.magicPickups) EXPECT_EQ(count, 0);
  // A held number outside them (a damaged restore) casts nothing.
  Player.magic = 40;
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.actionActive, 0);
  EXPECT_EQ(Player.actionFrames, 0);
}

TEST(ActionsMagic, StaffSwingFollowsTheTable) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.motion, MotionStaffR);
  EXPECT_EQ(Player.actionActive, 1);
  EXPECT_EQ(Player.actionLock, 1);
  Frames(run, 0, 15);
  EXPECT_EQ(CountActiveBullets(0), 0);
  Frames(run, 0, 1);  // actionFrame 16
  cPlayerBullet* b = FirstActiveBullet(0);
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->x, Player.posX);  // placed 9 px behind her, swept 9 px in its first update
  EXPECT_NEAR(b->y, Player.posY - 20.0f, 0.5f);  // it also takes her speed, here gravity's 0.2
  Frames(run, 0, 5);  // 9 px per frame while she swings facing right
  EXPECT_FLOAT_EQ(b->x, Player.posX + 45.0f);
  Frames(run, 0, 2);  // her swing pose ends at action frame 23: from then on it goes back 8 px
  EXPECT_FLOAT_EQ(b->x, Player.posX + 45.0f + 9.0f - 8.0f);
  Frames(run, 0, 9);
  EXPECT_EQ(Player.motion, MotionStandR);  // the countdown ran out
  EXPECT_EQ(Player.actionActive, 0);
}

namespace {

// Presses Magic, keeps it down for `down` frames in all and returns the frame (counted from the
// press, 0) in which the first shot of `kind` appeared, or -1.
int ChargeAndRelease(StageRunner& run, int down, int kind, int maxFrames) {
  for (int k = 0; k < maxFrames; ++k) {
    Frames(run, k < down ? BtnMagic : 0, 1);
    if (CountActiveBullets(kind) > 0) return k;
  }
  return -1;
}

}  // namespace

TEST(ActionsMagic, ArrowSpeedByTheFrameItIsLetGo) {
  // `idle` is the action frame of the first frame with Magic up in this and the last frame.
  struct Case {
    int idle;
    int fireFrame;
    int speed;
    int hitsAndPower;
  };
  const Case cases[] = {
      {2, 5, 4, 2},    // a tap: the action outlives the tap, and at frame 5 the still idle
                       // button lets a speed-4 arrow go
      {4, 5, 4, 2},    // idle before frame 5: nothing then; the shot leaves at 5, still idle
      {5, 5, 4, 2},    // 5 / 2 + 2
      {36, 36, 20, 3}, // 36 / 2 + 2
      {37, 37, 20, 3},
      {38, 38, 25, 3}, // 21 is above 20: a full draw flies at 25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idle);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    Player.magic = MagicArrow;
    // Down for idle - 1 frames: the frame after that is the release, the next one is idle.
    int k = ChargeAndRelease(run, c.idle - 1, MagicArrow, 80);
    EXPECT_EQ(k, c.fireFrame);
    cPlayerBullet* b = FirstActiveBullet(MagicArrow);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->param, c.speed);
    EXPECT_EQ(b->hits, c.hitsAndPower);
    EXPECT_EQ(b->power, c.hitsAndPower);
    EXPECT_EQ(Player.motion, MotionArrowShotR);
  }
}

TEST(ActionsMagic, ArrowFacingLeftFliesLeft) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicArrow;
  Face(true);
  ASSERT_EQ(ChargeAndRelease(run, 20, MagicArrow, 40), 21);
  EXPECT_EQ(FirstActiveBullet(MagicArrow)->param, -(21 / 2 + 2));
  EXPECT_EQ(Player.motion, MotionArrowShotL);
}

TEST(ActionsMagic, PunchLevelsByTheFrameItIsLetGo) {
  struct Case {
    int idle;
    int level;
    float dy;
    int power, hits;
  };
  const Case cases[] = {
      {50, 1, -5.0f, 2, 1},
      {51, 2, -25.0f, 3, 2},
      {139, 2, -25.0f, 3, 2},
      {140, 3, -45.0f, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idle);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    Player.magic = MagicPunch;
    const float y0 = Player.posY;
    int k = ChargeAndRelease(run, c.idle - 1, MagicPunch, 200);
    EXPECT_EQ(k, c.idle);
    EXPECT_EQ(CountActiveBullets(MagicPunch), 1);
    cPlayerBullet* b = FirstActiveBullet(MagicPunch);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->param, c.level);
    EXPECT_FLOAT_EQ(b->y, y0 + c.dy);
    EXPECT_FLOAT_EQ(b->x, Player.posX + static_cast<float>(2 * c.level + 9));  // one update along angle 0
    EXPECT_EQ(b->power, c.power);
    EXPECT_EQ(b->hits, c.hits);
    EXPECT_EQ(Player.motion, MotionCastR);
    EXPECT_EQ(Player.actionActive, 0);
  }
}

TEST(ActionsMagic, PunchTappedFiresNothing) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicPunch;
  EXPECT_EQ(ChargeAndRelease(run, 1, MagicPunch, 30), -1);
  EXPECT_EQ(Player.actionActive, 0);
}

TEST(ActionsMagic, HealGivesTwoHeartsUnlessAHitCancelsIt) {
  for (bool hit : {false, true}) {
    SCOPED_TRACE(hit);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    Player.maxLife = 5;
    Player.life = 2;
    Player.invincible = 1;  // blinking from an earlier hit: the pickup clears it
    Player.invincibleFrames = 90;
    GivePlayerMagic(Player, MagicHeal);
    EXPECT_EQ(Player.invincible, 0);
    Frames(run, 0, 32);  // the magic-get pose
    EXPECT_EQ(Player.actionActive, 1);
    EXPECT_EQ(Player.motion, MotionHealR);
    if (hit) {
      Frames(run, 0, 50);
      DamagePlayer(1);
      EXPECT_EQ(Player.life, 1);
    }
    Frames(run, 0, 400);
    EXPECT_EQ(Player.magic, 0);  // used up either way
    EXPECT_EQ(Player.life, hit ? 1 : 4);
    EXPECT_EQ(Player.actionActive, 0);
  }
  for (int& count : GameData.magicPickups) count = 0;
}

TEST(ActionsMagic, RainEndsWithTheMagicGoneAndOneDamage) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.maxLife = 5;
  Player.life = 5;
  Player.magic = MagicRain;
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.motion, MotionSparkCast);
  int stars = 0;
  int lastLife = Player.life;
  int damages = 0;
  for (int k = 1; k < 420; ++k) {
    Frames(run, 0, 1);
    stars = std::max(stars, CountActiveBullets(BulletFallingStar));
    if (Player.life < lastLife) ++damages;
    lastLife = Player.life;
  }
  EXPECT_GT(stars, 10);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(damages, 1);
  EXPECT_EQ(Player.life, 4);
}

TEST(ActionsMagic, RainHitsNothingWhileDamageIsOff) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicRain;
  Frames(run, BtnMagic, 1);
  for (int k = 0; k < 420; ++k) {
    Player.noDamage = 1;
    Frames(run, 0, 1);
  }
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(Player.life, 3);
}

TEST(ActionsMagic, InvincibleRestoresTheMusicOfItsFirstFrame) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  PlayBGM(7);
  GivePlayerMagic(Player, MagicInvincible);
  Frames(run, 0, 32);
  EXPECT_EQ(Player.noDamage, 1);
  EXPECT_EQ(CurrentBgmNumber, 50);
  EXPECT_EQ(SavedBgmNumber, 7);
  PlayBGM(12);  // a talk changes the music meanwhile
  int lifeBefore = Player.life;
  DamagePlayer(1);
  EXPECT_EQ(Player.life, lifeBefore);
  Frames(run, 0, 740);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(Player.noDamage, 0);
  EXPECT_EQ(CurrentBgmNumber, 7);
  PlayBGM(0);
  SavedBgmNumber = 0;
  for (int& count : GameData.magicPickups) count = 0;
}

TEST(ActionsMagic, PickupDuringInvincibleSwitchesDamageAndMusicBack) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.maxLife = 5;
  Player.life = 5;
  PlayBGM(7);
  GivePlayerMagic(Player, MagicInvincible);
  Frames(run, 0, 100);
  ASSERT_EQ(Player.actionActive, 1);
  ASSERT_EQ(Player.noDamage, 1);
  ASSERT_EQ(CurrentBgmNumber, 50);
  GivePlayerMagic(Player, MagicFire);
  EXPECT_EQ(Player.magic, MagicFire);
  EXPECT_EQ(Player.magic2, MagicInvincible);
  EXPECT_EQ(Player.noDamage, 0);
  EXPECT_EQ(CurrentBgmNumber, 7);
  Frames(run, 0, 40);  // the magic-get pose
  DamagePlayer(1);
  EXPECT_EQ(Player.life, 4);  // hits count again
  // Taken back into hand it starts afresh and ends with the stage music.
  Player.invincible = 0;
  Player.invincibleFrames = 0;
  Frames(run, BtnChangeF, 1);
  EXPECT_EQ(Player.magic, MagicInvincible);
  EXPECT_EQ(Player.noDamage, 1);
  Frames(run, 0, 760);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(Player.noDamage, 0);
  EXPECT_EQ(CurrentBgmNumber, 7);
  PlayBGM(0);
  SavedBgmNumber = 0;
  for (int& count : GameData.magicPickups) count = 0;
}

TEST(ActionsMagic, StopAndSlowStartAfterOneSecondAndAreRefusedWhileRunning) {
  struct Case {
    int magic;
    int32_t StageStateRecord::*frames;
    int value;
  };
  const Case cases[] = {{MagicStop, &StageStateRecord::timeStopFrames, 300},
                        {MagicSlow, &StageStateRecord::slowFrames, 490}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magic);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    Player.magic = c.magic;
    StageState.*c.frames = 50;
    Frames(run, BtnMagic, 1);
    EXPECT_EQ(Player.actionActive, 0);
    EXPECT_EQ(Player.actionFrames, 0);
    EXPECT_EQ(Player.motion, MotionStandR);
    StageState.*c.frames = 0;
    Frames(run, 0, 2);
    Frames(run, BtnMagic, 1);  // actionFrame 0
    EXPECT_EQ(Player.motion, MotionSparkCast);
    Frames(run, 0, 59);
    EXPECT_EQ(StageState.*c.frames, 0);
    Frames(run, 0, 1);  // actionFrame 60; the frame counts it down once
    EXPECT_EQ(StageState.*c.frames, c.value - 1);
    if (c.magic == MagicSlow) {
      EXPECT_EQ(StageState.slowDivisor, 3);
    }
    // A second cast while it runs is refused.
    Player.actionActive = 0;
    Player.actionFrames = 0;
    Frames(run, 0, 2);
    Frames(run, BtnMagic, 1);
    EXPECT_EQ(Player.actionFrames, 0);
  }
}

TEST(ActionsMagic, ShockBombRefusedWithTenShotsOut) {
  for (int out : {9, 10}) {
    SCOPED_TRACE(out);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    for (int i = 0; i < out; ++i) SpawnPlayerBullet(100.0f, 100.0f, 30, 0, 0, 0);  // shots without a step
    Player.magic = MagicShockBomb;
    Frames(run, BtnMagic, 1);
    EXPECT_EQ(Player.actionActive, 1);  // the cast runs either way
    EXPECT_EQ(CountActiveBullets(MagicShockBomb), out < 10 ? 1 : 0);
    EXPECT_EQ(Player.motion, out < 10 ? MotionCastR : MotionStandR);
  }
}

TEST(ActionsMagic, BombOnlyOnTheGround) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicBomb;
  Player.y -= 150.0f;
  Player.posY -= 150.0f;
  Frames(run, 0, 1);
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.actionFrames, 0);
  EXPECT_EQ(CountActiveBullets(MagicBomb), 0);
  Frames(run, 0, 40);
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(CountActiveBullets(MagicBomb), 1);
  EXPECT_FLOAT_EQ(FirstActiveBullet(MagicBomb)->y, kStandY + 4.0f);
}

TEST(ActionsMagic, SwordComboRunsThreeSwings) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicSword;
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.motion, MotionSword1R);
  EXPECT_EQ(Player.swordStep, 1);
  Frames(run, 0, 3);
  Frames(run, BtnMagic, 1);  // pressed during the first swing
  EXPECT_EQ(Player.swordStep, 2);
  int second = -1, third = -1;
  for (int k = 0; k < 40 && third < 0; ++k) {
    // Press again early in the second swing.
    int buttons = (second >= 0 && k == second + 3) ? BtnMagic : 0;
    Frames(run, buttons, 1);
    if (second < 0 && Player.motion == MotionSword2R) second = k;
    if (Player.motion == MotionSword3R) third = k;
  }
  EXPECT_GE(second, 0);
  EXPECT_GE(third, 0);
  EXPECT_EQ(Player.swordStep, 3);
  Frames(run, 0, 14);
  EXPECT_LT(Player.vy, 0.0f);  // the third swing leaps
}

TEST(ActionsMagic, SpeedyEndsAfter360Frames) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicSpeedy;
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.actionFrames, 420);
  Frames(run, 0, 359);
  EXPECT_EQ(Player.actionActive, 1);
  Frames(run, 0, 2);
  EXPECT_EQ(Player.actionActive, 0);
}

TEST(ActionsMagic, IceSprayGoesOnWhileHeld) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicIce;
  Frames(run, BtnMagic, 100);
  EXPECT_EQ(Player.actionActive, 1);
  EXPECT_GT(CountActiveBullets(MagicIce), 2);
  Frames(run, 0, 3);
  EXPECT_EQ(Player.actionActive, 0);
}

TEST(ActionsMagic, IceTappedSpraysFor14Frames) {
  // Let go at once, the spray stops once the action frame reaches what is left of the input lock
  // (28 - k at frame k): at frame 14, well before the 30 frames the cast was given.
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicIce;
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.actionFrames, 30);
  EXPECT_EQ(Player.actionLockFrames, 28);
  Frames(run, 0, 13);
  EXPECT_EQ(Player.actionActive, 1);
  EXPECT_EQ(Player.actionFrame, 13);
  Frames(run, 0, 1);
  EXPECT_EQ(Player.actionActive, 0);
  EXPECT_EQ(Player.actionFrames, 0);
  EXPECT_EQ(Player.actionLock, 0);
  EXPECT_EQ(Player.actionFrame, 0);
}

TEST(ActionsMagic, SmashLandsWithAShockWave) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicSmash;
  Frames(run, BtnMagic, 1);
  EXPECT_EQ(Player.motion, MotionSmashR);
  EXPECT_EQ(Player.actionFrames, 80);
  Frames(run, 0, 33);
  EXPECT_EQ(CountActiveBullets(MagicSmash), 0);
  Frames(run, 0, 1);  // action frame 34
  cPlayerBullet* b = FirstActiveBullet(MagicSmash);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->look, 0);
  EXPECT_EQ(b->power, 8);
  Frames(run, 0, 17);  // the bullet's frame 18, with her on the ground
  EXPECT_EQ(CountEffects(40), 12);
  cPlayerBullet* wave = FirstActiveBullet(BulletBlastShard);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->look, 0);
  EXPECT_EQ(wave->param, 3);
  EXPECT_EQ(wave->radius, 20);  // look 0 keeps the spawn radius
}

TEST(ActionsMagic, AirBoundJumpsAlsoInTheAirAndEndsOnLanding) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicAirBound;
  Player.y -= 100.0f;
  Player.posY -= 100.0f;
  Frames(run, 0, 2);
  ASSERT_EQ(Player.onGround, 0);
  Frames(run, BtnMagic, 1);
  EXPECT_FLOAT_EQ(Player.vy, -10.0f);  // set after gravity, moved by it this frame
  EXPECT_EQ(Player.actionFrames, 180);
  Frames(run, 0, 90);
  EXPECT_EQ(Player.onGround, 1);
  EXPECT_EQ(Player.actionFrames, 0);
}

TEST(ActionsMagic, HaltStopsSidewaysMovementWhileHeld) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  Player.magic = MagicHalt;
  Frames(run, BtnRight, 10);
  EXPECT_GT(Player.vx, 0.0f);
  Frames(run, BtnRight | BtnMagic, 1);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);
  const float x = Player.posX;
  Frames(run, BtnRight | BtnMagic, 30);
  EXPECT_FLOAT_EQ(Player.posX, x);
  Frames(run, 0, 2);  // let go: it ends once the action frame passes what is left
  EXPECT_EQ(Player.actionActive, 0);
}

TEST(ActionsMagic, EveryMagicFromItsPickupToItsEnd) {
  // The pickup routine, the pose, a cast held for 20 frames, and the whole action run out: the
  // world runs again afterwards, and only Heal, Rain and Invincible are used up.
  for (int kind = 1; kind <= kMagicKindLast; ++kind) {
    SCOPED_TRACE(kind);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    Player.maxLife = 5;
    Player.life = 5;
    PlayBGM(7);
    GivePlayerMagic(Player, kind);
    ASSERT_EQ(Player.magic, kind);
    EXPECT_EQ(GameData.magicPickups[kind], 1);
    Frames(run, 0, 35);  // the magic-get pose holds the world
    EXPECT_EQ(StageState.freeze, 0);
    Frames(run, BtnMagic, 20);
    Frames(run, 0, 800);
    EXPECT_EQ(Player.actionActive, 0);
    EXPECT_EQ(Player.actionLock, 0);
    EXPECT_EQ(Player.noDamage, 0);
    EXPECT_EQ(StageState.timeStopFrames, 0);
    EXPECT_EQ(StageState.slowFrames, 0);
    EXPECT_EQ(StageState.playerDead, 0);
    EXPECT_EQ(CurrentBgmNumber, 7);
    const bool usedUp = kind == MagicHeal || kind == MagicRain || kind == MagicInvincible;
    EXPECT_EQ(Player.magic, usedUp ? 0 : kind);
  }
  PlayBGM(0);
  SavedBgmNumber = 0;
  for (int& count : GameData.magicPickups) count = 0;
}

}  // namespace actions_magic_test
}  // namespace
