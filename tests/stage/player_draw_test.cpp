// The heroine's drawing: the frame picked at the ends of each count cycle, offsets, blinking,
// after-images, the ball overlay, the end of the magic-get pose; her voices and resets.
#include <gtest/gtest.h>

#include <vector>

#include "core/SpriteSlots.h"
#include "platform/Luna3D.h"
#include "player_harness.h"

namespace {
namespace player_draw_test {

using namespace player_test;

namespace {

constexpr float kSheet = 2048.0f;

struct Quad {
  float x, y, w, h;      // screen
  float sx, sy, sw, sh;  // sheet pixels
  uint32_t color;
};

// Slots 24 and 35 with a blank 2048 x 2048 sheet, so texture coordinates give sheet pixels back.
class PlayerDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    filter_ = Luna3D::GetFilterEnable();
    Luna3D::SetFilterEnable(0);
    for (int slot : {24, 35}) {
      SpriteSlot& s = SpriteSlots[static_cast<size_t>(slot)];
      releaseSprite(s);
      s.texture = CTexture::CreateFromPixels("player-draw-test-sheet", 2048, 2048,
                                             std::vector<uint32_t>(2048u * 2048u, 0xFFFFFFFFu));
      s.sprite = CSprite2D::Create(600);
      s.sprite->SetTexture(0, s.texture);
    }
    int x = 500, y = 400;
    Player.SetPosition(x, y);
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
  }
  void TearDown() override {
    for (int slot : {24, 35}) releaseSprite(SpriteSlots[static_cast<size_t>(slot)]);
    Luna3D::SetFilterEnable(filter_);
  }

  static std::vector<Quad> Quads(int slot) {
    std::vector<Quad> out;
    const auto& v = SpriteSlots[static_cast<size_t>(slot)].sprite->Vertices();
    for (size_t i = 0; i + 5 < v.size(); i += 6) {
      const SpriteVertex& a = v[i];      // top-left
      const SpriteVertex& c = v[i + 2];  // bottom-right
      out.push_back(Quad{a.x, a.y, c.x - a.x, c.y - a.y, a.u * kSheet, a.v * kSheet, (c.u - a.u) * kSheet,
                         (c.v - a.v) * kSheet, a.color});
    }
    return out;
  }

  // One drawn frame with the count at `count` after the drawing's own +1.
  std::vector<Quad> DrawAt(int count) {
    for (int slot : {24, 35}) SpriteSlots[static_cast<size_t>(slot)].sprite->ResetBuffer();
    Player.animCounter = count - 1;
    DrawPlayer(Player);
    return Quads(24);
  }

  int filter_ = 1;
};

}  // namespace

TEST_F(PlayerDrawTest, FrameChoiceAtTheCycleBoundaries) {
  struct Case {
    int motion;
    bool carrying;
    bool ladder;
    int count;     // after the +1
    int counter;   // animCounter afterwards
    float sx, sy, w, h;
  } cases[] = {
      // standing right: four frames of 12 counts, cycle 48
      {0, false, false, 11, 11, 0, 0, 40, 80},
      {0, false, false, 12, 12, 40, 0, 40, 80},
      {0, false, false, 47, 47, 120, 0, 40, 80},
      {0, false, false, 48, 0, 0, 0, 40, 80},
      {1, false, false, 12, 12, 200, 0, 40, 80},
      {3, false, false, 47, 47, 440, 160, 40, 80},
      // crouching stops on its fourth frame: held at 10
      {12, false, false, 9, 9, 120, 80, 40, 80},
      {12, false, false, 11, 10, 120, 80, 40, 80},
      // the run, cycle 36
      {5, false, false, 35, 35, 880, 320, 80, 80},
      {5, false, false, 36, 0, 480, 320, 80, 80},
      // hurt: the count stays 0
      {15, false, false, 7, 0, 690, 0, 50, 80},
      // ladder (on it), cycle 24, x counts down
      {40, false, true, 23, 23, 740, 0, 40, 80},
      {40, false, true, 24, 0, 780, 0, 40, 80},
      // leaving the ladder: 41 is drawn as the air pose 7
      {41, false, false, 0, 0, 480, 240, 80, 80},
      // third sword swing: hold frame once the count passes 35
      {36, false, false, 17, 17, 774, 1498, 129, 119},
      {36, false, false, 18, 18, 0, 1617, 129, 119},
      {36, false, false, 40, 35, 645, 1617, 129, 119},
      // Heal pose, two stretches
      {26, false, false, 31, 31, 1506, 0, 78, 78},
      {26, false, false, 32, 32, 960, 78, 78, 78},
      // stage-clear pose, three stretches, held at 88
      {45, false, false, 35, 35, 640, 842, 80, 98},
      {45, false, false, 36, 36, 0, 940, 80, 98},
      {45, false, false, 65, 65, 320, 940, 80, 98},
      {45, false, false, 99, 88, 720, 940, 80, 98},
      // carrying a block
      {0, true, false, 0, 0, 320, 0, 40, 80},
      {3, true, false, 47, 47, 920, 160, 40, 80},
      {2, true, false, 48, 0, 480, 160, 40, 80},
      {8, true, false, 17, 17, 80, 400, 40, 80},
      {8, true, false, 18, 0, 0, 400, 40, 80},
      // the run is drawn from the shared rows either way
      {4, true, false, 35, 35, 400, 320, 80, 80},
      // a pose the carrying rows lack (it does not arise in play) is drawn from the free rows
      {18, true, false, 3, 3, 122, 560, 122, 104},
  };
  for (const Case& c : cases) {
    Player.motion = c.motion;
    Player.forcedDash = c.carrying ? 1 : 0;
    Player.onLadder = c.ladder ? 1 : 0;
    std::vector<Quad> q = DrawAt(c.count);
    ASSERT_EQ(q.size(), 1u) << "motion " << c.motion << " count " << c.count;
    EXPECT_EQ(Player.animCounter, c.counter) << "motion " << c.motion << " count " << c.count;
    EXPECT_FLOAT_EQ(q[0].sx, c.sx) << "motion " << c.motion << " count " << c.count;
    EXPECT_FLOAT_EQ(q[0].sy, c.sy) << "motion " << c.motion << " count " << c.count;
    EXPECT_FLOAT_EQ(q[0].sw, c.w) << "motion " << c.motion;
    EXPECT_FLOAT_EQ(q[0].sh, c.h) << "motion " << c.motion;
    EXPECT_FLOAT_EQ(q[0].w, c.w) << "motion " << c.motion;
  }
}

TEST_F(PlayerDrawTest, QuadPlacementAndOffsets) {
  struct Case {
    int motion;
    int magic;
    bool carrying;
    float left, top;
  } cases[] = {
      {0, 0, false, 500 - 100 - 20, 400 - 50 - 40 - 10},       // drawOffsetY 10
      {0, 0, true, 500 - 100 - 20, 400 - 50 - 40},             // carrying: 0
      {20, 8, false, 500 - 100 - 29 - 10, 400 - 50 - 40 - 10},  // ball roll: drawOffsetX 10
      {4, 0, false, 500 - 100 - 40, 400 - 50 - 40 - 8},        // run: 10 - 2
      {4, 5, false, 500 - 100 - 20, 400 - 50 - 20 - 6},        // small run: halved, 5 + 1
      {18, 0, false, 500 - 100 - 61, 400 - 50 - 52 - 18},      // staff swing: 18
      {32, 0, false, 500 - 100 - 64 + 25, 400 - 50 - 59 - 30},  // sword: X -25, Y 30
  };
  for (const Case& c : cases) {
    Player.motion = c.motion;
    Player.magic = c.magic;
    Player.forcedDash = c.carrying ? 1 : 0;
    std::vector<Quad> q = DrawAt(0);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].x, c.left) << "motion " << c.motion << " magic " << c.magic;
    EXPECT_FLOAT_EQ(q[0].y, c.top) << "motion " << c.motion << " magic " << c.magic;
    EXPECT_EQ(q[0].color, 0xFFFFFFFFu);
  }
}

TEST_F(PlayerDrawTest, BlinkOnEvenCountsAndBallEveryFrame) {
  Player.invincible = 1;
  Player.motion = 0;
  for (int count = 0; count < 6; ++count) {
    std::vector<Quad> q = DrawAt(count);
    if (count % 2 == 0) {
      ASSERT_EQ(q.size(), 1u) << count;
      EXPECT_EQ(q[0].color, 0xC8FFFFFFu);
    } else {
      EXPECT_TRUE(q.empty()) << count;
    }
  }
  Player.magic = 8;
  Player.motion = 20;
  for (int count = 1; count < 3; ++count) {
    DrawAt(count);
    std::vector<Quad> ball = Quads(35);
    ASSERT_EQ(ball.size(), 1u);
    EXPECT_EQ(ball[0].color, 0x96FFFFFFu);
    EXPECT_FLOAT_EQ(ball[0].sy, 392.0f);
  }
}

TEST_F(PlayerDrawTest, AfterImagesWhileFast) {
  Player.magic = 20;
  Player.actionActive = 1;
  Player.vx = 5.0f;
  Player.vy = -1.0f;
  Player.motion = 0;
  std::vector<Quad> q = DrawAt(0);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].color, 0x8CB4B4FFu);
  EXPECT_EQ(q[1].color, 0xC8B4B4FFu);
  EXPECT_EQ(q[2].color, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(q[0].x, q[2].x - 20.0f);
  EXPECT_FLOAT_EQ(q[0].y, q[2].y + 4.0f);
  EXPECT_FLOAT_EQ(q[1].x, q[2].x - 10.0f);
}

TEST_F(PlayerDrawTest, CountingStopsOnlyForPauseAndHitStop) {
  Player.motion = 0;
  Player.animCounter = 5;
  StageState.paused = 1;
  DrawPlayer(Player);
  EXPECT_EQ(Player.animCounter, 5);
  StageState.paused = 0;
  StageState.hitStopFrames = 3;
  DrawPlayer(Player);
  EXPECT_EQ(Player.animCounter, 5);
  StageState.hitStopFrames = 0;
  StageState.freeze = 1;
  StageState.talkActive = 1;
  DrawPlayer(Player);
  EXPECT_EQ(Player.animCounter, 6);
}

TEST_F(PlayerDrawTest, MagicGetPoseRestoresItsSavedMotion) {
  struct Case {
    int saved;
    float vx;
    int expect;
  } cases[] = {{18, 0, 0}, {20, 0, 0}, {19, 0, 1}, {21, 0, 1}, {44, 0, 1}, {44, 1, 0}, {5, 0, 5}, {13, 0, 13}};
  for (const Case& c : cases) {
    Player.motion = MotionMagicGet;
    Player.savedMotion = c.saved;
    Player.vx = c.vx;
    StageState.freeze = 1;
    Player.animCounter = 28;
    DrawPlayer(Player);  // 29: still the pose
    EXPECT_EQ(Player.motion, MotionMagicGet);
    EXPECT_EQ(StageState.freeze, 1);
    std::vector<Quad> q = DrawAt(30);
    EXPECT_EQ(Player.motion, c.expect) << "saved " << c.saved;
    EXPECT_EQ(Player.animCounter, 0);
    EXPECT_EQ(StageState.freeze, 0);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, 320.0f);  // the pose's frame at count 0
  }
}

TEST(PlayerVoice, CategoriesAndCooldown) {
  ResetWorld();
  SetGameRandState(1);
  PlayPlayerVoice(Player, 0);  // rand() from state 1 is 41: 41 % 3 = 2
  EXPECT_EQ(Player.voiceChoice, 2);
  EXPECT_EQ(Player.voiceCooldown, 20);
  uint32_t state = GameRandState();
  PlayPlayerVoice(Player, 1);  // cooling down: nothing
  EXPECT_EQ(Player.voiceCooldown, 20);
  EXPECT_EQ(GameRandState(), state);

  struct Case {
    int category;
    int cooldown;
  } cases[] = {{1, 30}, {2, 0}, {3, 50}, {4, 60}, {5, 0}, {6, 0}, {7, 30}, {8, 30}, {9, 50}};
  for (const Case& c : cases) {
    Player.voiceCooldown = 0;
    PlayPlayerVoice(Player, c.category);
    EXPECT_EQ(Player.voiceCooldown, c.cooldown) << c.category;
  }
  for (int bad : {-1, 10, 1000, -2147483647 - 1}) {
    Player.voiceCooldown = 0;
    Player.voiceChoice = 7;
    state = GameRandState();
    PlayPlayerVoice(Player, bad);
    EXPECT_EQ(Player.voiceCooldown, 0) << bad;
    EXPECT_EQ(Player.voiceChoice, 7);
    EXPECT_EQ(GameRandState(), state);
  }
}

TEST(PlayerReset, FullResetAndMotionReset) {
  ResetWorld();
  Player.maxLife = 5;
  Player.life = 1;
  Player.magic = 4;
  Player.magic2 = 6;
  Player.invincible = 1;
  Player.invincibleFrames = 40;
  Player.vx = 3.0f;
  Player.motion = 14;
  ResetPlayerMotion(Player);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);
  EXPECT_EQ(Player.motion, 0);
  EXPECT_EQ(Player.invincible, 0);
  EXPECT_EQ(Player.invincibleFrames, 40);  // left as it is
  EXPECT_EQ(Player.magic, 4);
  EXPECT_FLOAT_EQ(Player.airMaxRight, 6.0f);
  EXPECT_FLOAT_EQ(Player.airMaxLeft, -6.0f);
  ResetPlayer(Player);
  EXPECT_EQ(Player.life, 5);
  EXPECT_EQ(Player.bonusMaxLife, 5);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(Player.magic2, 0);
  EXPECT_EQ(Player.invincibleFrames, 0);
}

}  // namespace player_draw_test
}  // namespace
