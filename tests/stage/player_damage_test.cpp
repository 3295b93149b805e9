// DamagePlayer with its guards, the hurt state it starts, deaths and their counting, and the
// caps of life, lives and money.
#include <gtest/gtest.h>

#include "player_harness.h"

namespace {
namespace player_damage_test {

using namespace player_test;

TEST(PlayerDamage, GuardsIgnoreTheHit) {
  struct Guard {
    const char* name;
    void (*set)();
  } guards[] = {
      {"invincible", [] { Player.invincible = 1; }},
      {"playerDead", [] { StageState.playerDead = 1; }},
      {"gameOver", [] { StageState.gameOver = 1; }},
      {"noDamage", [] { Player.noDamage = 1; }},
  };
  for (const Guard& g : guards) {
    ResetWorld();
    g.set();
    Player.vx = 2.0f;
    DamagePlayer(1);
    EXPECT_EQ(Player.life, 3) << g.name;
    EXPECT_FLOAT_EQ(Player.vx, 2.0f) << g.name;
    EXPECT_EQ(Player.invincibleFrames, 0) << g.name;
  }
}

TEST(PlayerDamage, AHitHurtsAndCancels) {
  ResetWorld();
  int x = 300, y = 200;
  Player.SetPosition(x, y);
  Player.x = 310.0f;  // this frame's move, undone by the hit
  Player.y = 205.0f;
  Player.vy = 3.0f;
  Player.motion = MotionCrouchL;
  UpdatePlayerHitbox(Player);
  Player.forcedDash = 1;
  Player.actionActive = 1;
  Player.swordStep = 2;
  Player.noDamageSoFar = 1;
  StageState.slowFrames = 40;
  StageState.timeStopFrames = 50;
  DamagePlayer(1);
  EXPECT_EQ(Player.life, 2);
  EXPECT_EQ(Player.invincible, 1);
  EXPECT_EQ(Player.invincibleFrames, 100);
  EXPECT_EQ(Player.motion, MotionHurtL);
  EXPECT_FLOAT_EQ(Player.x, 300.0f);
  EXPECT_FLOAT_EQ(Player.y, 200.0f);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);
  EXPECT_FLOAT_EQ(Player.vy, -1.0f);            // falling: thrown up a little
  EXPECT_FLOAT_EQ(Player.boxTop, 200.0f - 30.0f);  // the crouch box stands up
  EXPECT_EQ(Player.forcedDash, 0);
  EXPECT_EQ(Player.actionActive, 0);
  EXPECT_EQ(Player.swordStep, 0);
  EXPECT_EQ(Player.noDamageSoFar, 0);
  EXPECT_EQ(StageState.slowFrames, 0);
  EXPECT_EQ(StageState.timeStopFrames, 0);
  EXPECT_FLOAT_EQ(CameraState.shakePower, 1.0f);
  EXPECT_EQ(CameraState.shakeFrames, 5);
  EXPECT_EQ(Player.voiceCooldown, 30);
  EXPECT_EQ(CountEffects(9, 0), 1);
  EXPECT_EQ(CountEffects(11, 17), 6);

  // A second hit in the same frame finds her invincible.
  DamagePlayer(1);
  EXPECT_EQ(Player.life, 2);

  // Rising, she keeps her speed.
  ResetWorld();
  Player.vy = -4.0f;
  DamagePlayer(1);
  EXPECT_FLOAT_EQ(Player.vy, -4.0f);

  // A Rain being cast is used up.
  ResetWorld();
  Player.magic = 23;
  Player.actionLockFrames = 5;
  DamagePlayer(1);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(CountEffects(16, 0), 1);
}

TEST(PlayerDamage, ExactlyOneDeathPerDeath) {
  ResetWorld();
  Player.life = 1;
  DamagePlayer(1);
  EXPECT_EQ(Player.life, 0);
  EXPECT_EQ(StageState.playerDead, 1);
  EXPECT_EQ(GameData.slotDeaths, 1);
  EXPECT_EQ(GameData.totalDeaths, 1);
  EXPECT_EQ(Player.voiceCooldown, 0);
  for (int amount : {1, 20, 20, 20}) DamagePlayer(amount);
  EXPECT_EQ(GameData.totalDeaths, 1);

  // Damage switched off: enemies do nothing, a pit still kills, once.
  ResetWorld();
  Player.noDamage = 1;
  DamagePlayer(1);
  EXPECT_EQ(Player.life, 3);
  DamagePlayer(20);
  DamagePlayer(20);
  DamagePlayer(20);
  EXPECT_EQ(Player.life, -17);
  EXPECT_EQ(StageState.playerDead, 1);
  EXPECT_EQ(GameData.totalDeaths, 1);
  EXPECT_EQ(GameData.slotDeaths, 1);
  EXPECT_EQ(Player.voiceCooldown, 50);

  // A pit right after an ordinary hit in the same frame does nothing.
  ResetWorld();
  DamagePlayer(1);
  DamagePlayer(20);
  EXPECT_EQ(Player.life, 2);
  EXPECT_EQ(StageState.playerDead, 0);
}

TEST(PlayerDamage, DeathCountGrantsAchievements) {
  ResetWorld();
  GameData.totalDeaths = 98;
  Player.life = 1;
  DamagePlayer(1);
  EXPECT_EQ(AchievementData.state[29], 0);  // 99th
  ResetStageState();
  Player.invincible = 0;
  Player.life = 1;
  DamagePlayer(1);
  EXPECT_EQ(GameData.totalDeaths, 100);
  EXPECT_EQ(AchievementData.state[29], 2);
  EXPECT_EQ(AchievementData.state[30], 0);
  GameData.totalDeaths = 999;
  ResetStageState();
  Player.invincible = 0;
  Player.life = 1;
  DamagePlayer(1);
  EXPECT_EQ(AchievementData.state[30], 2);
}

TEST(PlayerDamage, CapsOfLifeLivesAndMoney) {
  ResetWorld();
  Player.life = 2;
  AddPlayerLife(2);
  EXPECT_EQ(Player.life, 3);
  Player.bonusMaxLife = 5;
  Player.life = 2;
  AddPlayerLife(2);
  EXPECT_EQ(Player.life, 4);
  EXPECT_EQ(CountEffects(61, 0), 2);

  Player.lives = 997;
  AddPlayerLives(5);
  EXPECT_EQ(Player.lives, 999);
  AddPlayerLives(1);
  EXPECT_EQ(Player.lives, 999);
  EXPECT_EQ(CountEffects(61, 2), 2);

  Player.money = 9990;
  AddPlayerMoney(30);
  EXPECT_EQ(Player.money, 9999);
  AddPlayerMoney(2147483647);  // no wrap past the largest int
  EXPECT_EQ(Player.money, 9999);
  EXPECT_EQ(CountEffects(61, 1), 2);
}

}  // namespace player_damage_test
}  // namespace
