// The stage clear: every enemy bursts, the heroine walks out, the magics she holds are taken
// and a roulette pays a reward for them; then she poses, the slot is saved, the world map's
// paths open and the stage is left. Bosses join at the pose (phase 5).
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "core/Transition.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"

namespace {

constexpr float kDepth = 32767.0f;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Width in pixels of one roulette cell; rouletteX is a pixel offset along the strip, so the cell
// under the window is rouletteX / 66.
constexpr int kRouletteCell = 66;
constexpr int kRouletteCells = 15;
constexpr int kRouletteWrap = 924;  // 14 cells: the strip's last cell repeats its first
constexpr int kIconsPerRow = 10;
constexpr int kMagicKinds = 30;

// Reward of each roulette cell, by the number of magics held (1 or 2).
constexpr int kRouletteRewards[2][kRouletteCells] = {
    {1, 2, 4, 6, 2, 3, 2, 7, 2, 4, 6, 3, 2, 7, 1},
    {2, 8, 3, 4, 3, 7, 4, 2, 5, 6, 3, 4, 3, 7, 2},
};

struct Payout {
  int money, lives;
};
// Indexed by the roulette reward 1..8; entry 0 is never paid. For example, reward 7 gives {0, 3},
// which is three lives with the 1UP sound.
constexpr Payout kPayouts[] = {{0, 0},   {1, 0},   {10, 0}, {30, 0}, {50, 0},
                               {100, 0}, {0, 1},   {0, 3},  {0, 5}};

bool Pressed(int button) { return (InputState.pressed & button) != 0; }

void Draw(int slot, rect src, rect dst, uint32_t argb = kWhite) { DrawSprite(slot, &src, &dst, kDepth, argb); }

// A reward of 0 (the value when no roulette ran) pays nothing, and an entry with no money goes to
// the lives branch.
void PayReward(int reward) {
  if (reward < 1 || reward > 8) return;
  const Payout& p = kPayouts[reward];
  if (p.money > 0) {
    AddPlayerMoney(p.money);
    PlaySound("SE/coin.wav");
  } else {
    AddPlayerLives(p.lives);
    PlaySound("SE/1UP.wav");
  }
}

// Runs once on the first cleared frame. It stops bullets and effects, bursts the enemies and
// counts the magics held: magic 3 with magic2 0 gives 1, and two nonzero slots give 2.
void StartClear() {
  StageStateRecord& s = StageState;
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) b->active = 0;
  for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
  BurstRemainingEnemies();
  const bool first = Player.magic != 0, second = Player.magic2 != 0;
  s.heldCount = (first && second) ? 2 : ((first || second) ? 1 : 0);
  s.reward = 0;
  s.clearPhase = 1;
  s.clearTimer = 0;
  PlayBGM(22);
}

// Once the timer passes 90, a heroine with no magic skips the roulette and goes straight to the
// pose. Otherwise her magics move into savedMagic and savedMagic2 and both icons start 30 px to
// her left.
void WalkOut() {
  StageStateRecord& s = StageState;
  SaturatingIncrement(s.clearTimer);
  UpdateClearWalk();
  if (s.clearTimer <= 90) return;
  s.clearTimer = 0;
  if (s.heldCount == 0) {
    s.clearPhase = 5;
    return;
  }
  s.clearPhase = 2;
  s.savedMagic = Player.magic;
  s.savedMagic2 = Player.magic2;
  Player.magic = 0;
  Player.magic2 = 0;
  s.iconAX = s.iconBX = Player.posX - 30.0f;
  s.iconAY = s.iconBY = Player.posY;
  // Back to the normal body: the small form stands lower and the ball higher.
  if (s.savedMagic == 5) Player.posY -= 20.0f;
  if (s.savedMagic == 8) Player.posY += 8.0f;
}

// iconAY is moved by DrawFlyingIcons on each draw, so the roulette box is placed at the height the
// icons have risen to, not at hers.
void IconsFly() {
  StageStateRecord& s = StageState;
  SaturatingIncrement(s.clearTimer);
  if (s.clearTimer < 30) return;
  s.clearPhase = 3;
  s.clearTimer = 0;
  s.rouletteBoxX = TruncateToPixel(Player.posX - 40.0f);
  s.rouletteBoxY = TruncateToPixel(s.iconAY - 30.0f);
  SpawnEffect(static_cast<float>(s.rouletteBoxX + 30), static_cast<float>(s.rouletteBoxY + 30), 10, 0, 0);
}

// The pose animation restarts on the phase's first frame. After 90 frames the stage is marked, the
// slot is written and the map paths open, in that order.
void Pose() {
  StageStateRecord& s = StageState;
  if (s.clearTimer == 0) Player.animCounter = 0;
  Player.motion = MotionStageClear;
  SaturatingIncrement(s.clearTimer);
  if (s.clearTimer < 90) return;
  Player.voiceCooldown = 0;
  PlaySound("voice/kuria_b.wav");
  Player.voiceCooldown = 60;
  s.clearPhase = 6;
  StartTransition(5);
  StageSelectData.noticeFrames = 120;
  MarkStageMoonShard();
  WriteSlotSave();
  OpenPathsAfterClear(s.secretExit, StageSelectData);
}

// Kind 0 means no magic and draws nothing. The sheet has 86 px cells in rows of 10, so kind 13
// takes its source from (258, 86). The icon is scaled to 66 px in world coordinates.
void DrawMagicIcon(int kind, float x, float y) {
  if (kind <= 0 || kind >= kMagicKinds) return;
  Draw(27, {86.0f * (kind % kIconsPerRow), 86.0f * (kind / kIconsPerRow), 86, 86},
       {x - CameraState.x, y - CameraState.y, 66, 66});
}

// The banners slide in at 20 px per frame during the first 30 frames and stop at 220 and 260.
// After frame 70 they slide out in opposite directions.
void DrawBanners() {
  StageStateRecord& s = StageState;
  Draw(35, {0, 832, 64, 129}, {0, 200, 800, 129}, 0x5AFFFFFF);
  if (s.clearTimer < 30) {
    if (s.clearBannerAX < 220.0f) s.clearBannerAX += 20.0f;
    if (s.clearBannerBX > 260.0f) s.clearBannerBX -= 20.0f;
  }
  if (s.clearTimer > 70) {
    if (s.clearBannerAX < 900.0f) s.clearBannerAX += 20.0f;
    if (s.clearBannerBX > -400.0f) s.clearBannerBX -= 20.0f;
  }
  Draw(30, {163, 66, 287, 74}, {s.clearBannerAX, 120, 287, 74});
  Draw(30, {450, 66, 287, 74}, {s.clearBannerBX, 220, 287, 74});
}

// Movement happens here in the draw pass, so the icons part by 3 px and rise by 5 px on each draw
// call.
void DrawFlyingIcons() {
  StageStateRecord& s = StageState;
  s.iconAX += 3.0f;
  s.iconBX -= 3.0f;
  s.iconAY -= 5.0f;
  s.iconBY -= 5.0f;
  DrawMagicIcon(s.savedMagic2, s.iconAX, s.iconAY);
  DrawMagicIcon(s.savedMagic, s.iconBX, s.iconBY);
}

}  // namespace

void UpdateStageClear() {
  StageStateRecord& s = StageState;
  if (s.stageCleared == 0) return;
  // A phase that ends hands over to the next one in the same call.
  if (s.clearPhase == 0) StartClear();
  if (s.clearPhase == 1) WalkOut();
  if (s.clearPhase == 2) IconsFly();
  // Holding clearTimer at 0 makes phase 4 count its 30 frames from a fresh start.
  if (s.clearPhase == 3) {
    UpdateClearRoulette();
    s.clearTimer = 0;
  }
  if (s.clearPhase == 4) {
    SaturatingIncrement(s.clearTimer);
    if (s.clearTimer >= 30) {
      s.clearTimer = 0;
      s.clearPhase = 5;
      PayReward(s.reward);
    }
  }
  if (s.clearPhase == 5) Pose();
  // The request to leave is raised on every frame of this phase.
  if (s.clearPhase == 6) {
    SaturatingIncrement(s.clearTimer);
    s.goStageSelect = 1;
  }
}

// During the first 70 frames she falls with 0.2 gravity and speeds up to 2 px per frame
// rightwards, then stands. The frame count stops at 210 and is not reset here.
void UpdateClearWalk() {
  StageStateRecord& s = StageState;
  cPlayer& p = Player;
  if (s.clearWalkFrames < 210) s.clearWalkFrames += 1;
  if (s.clearWalkFrames < 70) {
    p.vy += 0.2f;
    p.y += p.vy;
    if (p.vx < 2.0f) p.vx += 0.05f;
    p.x += p.vx;
    p.motion = p.onGround ? MotionWalkR : MotionAirR;
    UpdatePlayerHitbox(p);
  } else {
    p.motion = MotionStandR;
    if (s.heldCount == 0) p.animCounter = 0;
  }
}

// In state 0 the strip spins at 11 px per frame with two magics and 22 with one. In state 1 it
// steps to an even offset, then advances 2 px at a time to a cell edge. For example, 135 becomes
// 136 and then 198, which is cell 3: six (one life) with one magic, four (50 money) with two.
void UpdateClearRoulette() {
  StageStateRecord& s = StageState;
  if (s.rouletteState == 0) {
    s.rouletteX += s.heldCount == 2 ? 11 : 22;
    if (s.rouletteX >= kRouletteWrap) s.rouletteX = 0;
    if (Pressed(BtnMagic)) {
      s.rouletteState = 1;
      Player.animCounter = 0;
    }
  }
  if (s.rouletteState == 1) {
    if (s.rouletteX % 2 != 0) s.rouletteX += 1;
    if (s.rouletteX % kRouletteCell != 0) {
      s.rouletteX += 2;
    } else {
      SpawnEffect(static_cast<float>(s.rouletteBoxX + 30), static_cast<float>(s.rouletteBoxY + 30), 31, 0, 0);
      s.rouletteState = 2;
      // The strip can roll on past its wrap point while stopping; cell 14 repeats cell 0.
      int cell = s.rouletteX / kRouletteCell;
      if (cell < 0 || cell >= kRouletteCells) cell = 0;
      s.reward = kRouletteRewards[s.heldCount == 2 ? 1 : 0][cell];
    }
  }
  // State 2 hands over to phase 4 within the same update.
  if (s.rouletteState == 2) s.clearPhase = 4;
}

// Each burst spawns five effects scattered within ±50 px and marks the enemy dead without removing
// it from the list. An enemy that is both shootable and of kind 400 or above is burst twice.
void BurstRemainingEnemies() {
  std::vector<cEnemyObjectBase*>& list = ObjectLists::EnemyObjects;
  auto burst = [](cEnemyObjectBase* o) {
    for (int i = 0; i < 5; ++i) {
      const int r = GameRand();
      SpawnEffect(o->x - 50.0f + static_cast<float>(r % 100), o->y, 28, 2, 0);
    }
    o->isDead = 1;
  };
  for (size_t i = 0; i < list.size(); ++i) {
    cEnemyObjectBase* o = list[i];
    if (o->shootable == 1) burst(o);
    if (o->kind >= 400) burst(o);
  }
}

// Drawing requires stageCleared to equal exactly 1, while the update accepts any nonzero value.
void DrawStageClear() {
  StageStateRecord& s = StageState;
  if (s.stageCleared != 1) return;
  if (s.clearPhase == 1) DrawBanners();
  if (s.clearPhase == 2) DrawFlyingIcons();
  if (s.clearPhase >= 3 && s.clearPhase <= 6) DrawClearRoulette();
}

// With no magics held, phases 5 and 6 draw no box. The strip is drawn first and the frame over it,
// with the strip window set 8 px right and 27 px down inside the frame; the two-magic strip is the
// row at 161.
void DrawClearRoulette() {
  const StageStateRecord& s = StageState;
  if (s.heldCount == 0) return;
  const bool two = s.heldCount == 2;
  const float bx = static_cast<float>(s.rouletteBoxX) - CameraState.x;
  const float by = static_cast<float>(s.rouletteBoxY) - CameraState.y;
  Draw(30, {static_cast<float>(s.rouletteX), two ? 161.0f : 0.0f, 66, 66}, {bx + 8.0f, by + 27.0f, 66, 66});
  Draw(30, {two ? 82.0f : 0.0f, 66, 82, 95}, {bx, by, 82, 95});
}
