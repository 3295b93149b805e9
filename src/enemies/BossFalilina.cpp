// Falilina, the final boss: her phases, patterns, closing talk and the results screen.
#include "enemies/BossFalilina.h"

#include <cstdio>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "enemies/BossFlow.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "stage/CameraState.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "talk/Talk.h"
#include "talk/TalkFalilinaScenes.h"

namespace {

constexpr float kApproachDistance = 200.0f;
constexpr float kDepth = 32767.0f;

// Her two voices sit at the start of the shared boss-voice handles.
constexpr const char* kVoiceFiles[] = {"voice/t_serihu01.wav", "voice/f_action01.wav"};
constexpr int kVoiceAction = 1;
constexpr const char* kDarkDoubleVoices[] = {"voice/tu_magic01.wav"};

// The shot every pattern fires: the generic enemy bullet, type 18.
constexpr int kBulletKind = 400;
constexpr int kBulletType = 18;

void Shot(float x, float y, float speed, int angle) {
  CreateEnemyObject(x, y, kBulletKind, kBulletType, speed, 0, angle);
}

// A gauge fill: the maximum, the HP added per update (clamped) and the update it ends after.
struct Fill {
  int state;
  float maxHp;
  float rate;
  int end;
  int music;
};
constexpr Fill kFills[] = {
    {4, 120.0f, 2.0f, 70, 10},   // "BGM/boss_asuka.ogg"
    {6, 270.0f, 3.0f, 90, 11},   // "BGM/boss_tubaki.ogg"
    {8, 760.0f, 8.0f, 70, 13},   // "BGM/boss_yamihina.ogg"
    {10, 900.0f, 10.0f, 70, 15}, // "BGM/boss_lusha02.ogg"
};

bool IsFightState(int state) { return state == 5 || state == 7 || state == 9 || state == 11; }

}  // namespace

void FormatResultTime(int seconds, char* out, int size) {
  if (out == nullptr || size <= 0) return;
  std::snprintf(out, static_cast<std::size_t>(size), "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60,
                seconds % 60);
}

int InnerCircleAngle(int circleAngle) { return static_cast<int>(-(static_cast<double>(circleAngle) * 0.5)); }

// The first two handles of the second Hina fight's group, reloaded. The dark Tubaki casts with
// Tubaki's voice, which no start-up load holds: it comes with the doubles' sheets, in the place
// Tubaki's own fights give it.
void Boss_Falilina::LoadVoices() {
  LoadBossVoices(kHina02VoiceFirst, kVoiceFiles, 2);
  LoadBossVoices(kTubakiCastVoice, kDarkDoubleVoices, 1);
}

// ---- Move ----

void Boss_Falilina::Move() {
  BossFlowMoveStart(*this);
  if (state == 0) {
    anim = 0;
    Player.noDamageSoFar = 1;
  } else if (IsFightState(state)) {
    Attack();
  } else {
    for (const Fill& f : kFills) {
      if (state != f.state) continue;
      if (state == 4) {
        // The stage scrolls on its own from the first fill, along the map's own direction.
        CameraState.mode = 1;
        Player.noDamageSoFar = 1;
      }
      maxHp = f.maxHp;
      hp += f.rate;
      if (hp >= f.maxHp) hp = f.maxHp;
      if (stateTimer > f.end) {
        if (state == 6) {
          CameraState.scrollAngle = 0;
          CameraState.scrollSpeed = 1.0f;
        }
        vx = 2.0f;
        stateTimer = 0;
        pattern = 0;
        state += 1;
        PlayBGM(f.music);
      }
      break;
    }
  }
  BossFlowMoveEnd(*this);
  // Also in the fills, where she drifts on at her last vertical speed.
  y += vy;
}

// ---- Attack ----

void Boss_Falilina::ChoosePattern(int choices) {
  pattern = GameRand() % choices + 1;
  for (int i = 0; i < 3 && pattern == prevPattern; ++i) pattern = GameRand() % choices + 1;
  prevPattern = pattern;
  stateTimer = 0;
}

void Boss_Falilina::Summon() {
  for (int i = 0; i < 14; ++i) SpawnEffect(x, y - 250.0f, 28, 0, 0);
  SpawnEffect(x, y - 250.0f, 10, 0, 0);
  if (pattern >= 2) SpawnEffect(x, y, 10, 0, 0);
  CreateEnemyObject(x, y - 250.0f, 420 + pattern, 0, 0.0f, 0, 0);
}

void Boss_Falilina::Curtain() {
  const float camX = CameraState.x, camY = CameraState.y;
  for (int d = 40; d <= 1000; d += 40) {
    Shot(camX - 100.0f + static_cast<float>(d), camY - 20.0f, 3.0f, 0x4000);
    Shot(camX - 80.0f, camY - 100.0f + static_cast<float>(d), 3.0f, 0);
  }
}

void Boss_Falilina::Ring() {
  for (int k = 1; k <= 40; ++k) Shot(x, y, 5.0f, 1638 * k);
}

void Boss_Falilina::Aimed(float speed) {
  aimAngle = LunaMath::Atan2(Player.posY - y, Player.posX - x);  // (dy, dx) order
  Shot(x, y, speed, aimAngle);
}

void Boss_Falilina::Rain() {
  const float camX = CameraState.x, camY = CameraState.y;
  Shot(camX - 100.0f + static_cast<float>(GameRand() % 1000), camY + 850.0f, 3.0f, -0x4000);
}

void Boss_Falilina::Attack() {
  const float camX = CameraState.x, camY = CameraState.y;
  // Recoil: after a hit she backs away from the heroine vertically.
  if (invincibleFrames > 0) {
    if (Player.posY > y) {
      if (vy > -1.0f) vy -= 0.3f;
    } else if (vy < 1.0f) {
      vy += 0.3f;
    }
  }
  // Hover in a band a little below the middle of the view.
  if (y > camY + 300.0f) {
    if (vy > -1.0f) vy -= 0.05f;
  } else if (y < camY + 295.0f) {
    if (vy < 1.0f) vy += 0.05f;
  }
  // Drift between the view's edges, turning back near each.
  const bool fast = state == 11;
  const float step = fast ? 0.04f : 0.02f;
  const float cap = fast ? 3.0f : 2.0f;
  if (state == 9 && (stateTimer % 200 == 0 || stateTimer == 1)) {
    stealMagic = 26;
    casting = 1;
  }
  if (state == 11 && stateTimer % 200 == 0) {
    stealMagic = 26;
    casting = 1;
  }
  // In the third fight only the edges turn her; between them she keeps the way she faced.
  if (state != 9) anim = vx > 0.0f ? 0 : 1;
  if (x > camX + 600.0f) {
    anim = 1;
    if (vx > -cap) vx -= step;
  }
  if (x < camX + 200.0f) {
    anim = 0;
    if (vx < cap) vx += step;
  }
  x += vx;
  y += vy;

  const int t = stateTimer;
  auto end = [this](int last) {
    if (stateTimer > last) {
      pattern = 0;
      stateTimer = 0;
    }
  };
  if (state == 5 || state == 7) {
    if (pattern == 0) {
      casting = 0;
      if (t == 180) {
        stealMagic = 1;
        casting = 1;
        ChoosePattern(4);
      }
    } else if (pattern >= 1 && pattern <= 4) {
      if (t == 120) Summon();
      end(180);
    }
  } else if (state == 9) {
    switch (pattern) {
      case 0:
        if (t == 90) ChoosePattern(4);
        break;
      case 1:
        if (t == 60 || t == 110) Curtain();
        end(180);
        break;
      case 2:
        if (t == 60) Ring();
        end(180);
        break;
      case 3:
        if (t >= 60 && t <= 269 && t % 8 == 0) Aimed(2.0f);
        end(330);
        break;
      case 4:
        if (t >= 60 && t <= 349 && t % 10 == 0) Rain();
        end(390);
        break;
      default:
        break;
    }
  } else if (state == 11) {
    switch (pattern) {
      case 0:
        casting = 0;
        if (t == 100) {
          stealMagic = 1;
          casting = 1;
          ChoosePattern(8);
        }
        break;
      case 1:
      case 3:
        if (t == 80) Summon();
        end(100);
        break;
      case 2:
      case 4:
        if (t == 80) Summon();
        end(110);
        break;
      case 5:
        if (t == 60) Curtain();
        end(120);
        break;
      case 6:
        if (t == 60 || t == 90) Ring();
        end(120);
        break;
      case 7:
        if (t >= 60 && t <= 269 && t % 8 == 0) Aimed(4.0f);
        end(300);
        break;
      case 8:
        if (t >= 60 && t <= 349 && t % 10 == 0) Rain();
        end(390);
        break;
      default:
        break;
    }
  }
}

// ---- Collide ----

void Boss_Falilina::Collide() {
  AttackHitCheck();
  if (state == 0 && Player.onGround == 1) {
    StageState.freeze = 1;
    CameraState.mode = 1;
  }
  if (hp <= 0.0f && IsFightState(state)) {
    stateTimer = 0;
    if (state == 11) {
      // The closing talk starts with the killing hit; the music of the last phase plays on.
      BeginTalk(TalkData);
    } else {
      LunaSound::Play(BossVoiceHandles[kHina02VoiceFirst + kVoiceAction]);
    }
    state += 1;
    lifeIconsLeft -= 1;
    PlaySound("SE/bossbrake.wav");
    SpawnEffect(x, y, 10, 0, 3000);
  }
}

// ---- Draw ----

void Boss_Falilina::DrawSprite() {
  spriteCounter += 1;
  if (spriteCounter >= 42) spriteCounter = 0;
  const float camX = CameraState.x, camY = CameraState.y;
  const int frame = spriteCounter / 7;
  if (anim == 0 || anim == 1) {
    DrawSlotQuad(39, 65.0f * static_cast<float>(frame), 80.0f * static_cast<float>(anim), 65.0f, 80.0f,
                 x - camX - 32.0f, y - camY - 47.0f, 65.0f, 80.0f);
  }
  circleAngle -= 200;
  if (circleAngle < -0x20000) circleAngle += 0x20000;
  const rect src = {726.0f, 158.0f, 216.0f, 216.0f};
  const rect outer = {x - camX - 162.0f, y - camY - 162.0f, 324.0f, 324.0f};
  const rect inner = {x - camX - 81.0f, y - camY - 81.0f, 162.0f, 162.0f};
  const int innerAngle = InnerCircleAngle(circleAngle);
  DrawSpriteRotate(36, &src, &outer, kDepth, LunaMath::MaskAngle(circleAngle), 0.0f, 0.0f, 0xB4FFFFFFu);
  DrawSpriteRotate(36, &src, &inner, kDepth, LunaMath::MaskAngle(innerAngle), 0.0f, 0.0f, 0xDEFFFFFFu);
}

void Boss_Falilina::DrawResults() {
  char text[32];
  const int x = 660;
  std::snprintf(text, sizeof text, "%d", Player.lives);
  DrawFontText(0, text, x, 350, kDepth, 0xFFFFFFFFu);
  std::snprintf(text, sizeof text, "%d", Player.money);
  DrawFontText(0, text, x, 390, kDepth, 0xFFFFFFFFu);
  std::snprintf(text, sizeof text, "%d", GameData.slotDeaths);
  DrawFontText(0, text, x, 437, kDepth, 0xFFFFFFFFu);
  std::snprintf(text, sizeof text, "%d", GameData.moneySpent);
  DrawFontText(0, text, x, 475, kDepth, 0xFFFFFFFFu);
  FormatResultTime(CurrentSlotPlaySeconds(), text, sizeof text);
  DrawFontText(0, text, x, 523, kDepth, 0xFFFFFFFFu);
}

void Boss_Falilina::Draw() {
  DrawSprite();
  if (state >= 4 && state <= 11) DrawGauge();
  DrawScreenFade();

  // Each block may change the state; the block of the new state follows in the same frame, so
  // the opening talk's first step shows in the frame the walk ends.
  if (state == 0) BossApproachStep(*this, kApproachDistance, false);
  if (state == 1) {
    StageState.talkActive = 1;
    TalkFalilinaStartJP(TalkData);
    if (talkDone == 1) {
      Player.noDamageSoFar = 1;
      StageState.freeze = 0;
      state = 4;
    }
  }

  // The confirm that closes the talk must not also close the results screen it opens.
  bool resultsJustBegun = false;
  if (state == 12) {
    StageState.talkActive = 1;
    TalkFalilinaEndJP(TalkData);
    if (talkDone == 1) {
      int index = 0;
      const bool known = StageTableIndex(MapState.world, MapState.stage, index);
      if (known) GameData.stageClear[index] = 1;
      ApplyFinalBossAchievements();  // 45 granted, the nine hints revealed
      if (known && MapState.moonShardTaken == 1) GameData.moonShard[index] = 1;
      state = 13;
      LoadEventImage1(15);
      StageState.freeze = 1;
      EventImageState.show1 = 1;
      EventImageState.busy1 = 1;
      resultsJustBegun = true;
    }
  }
  if (state == 13) {
    Player.motion = 45;
    DrawScreenFade();  // the picture comes in at twice the usual rate
    DrawResults();
    if (!resultsJustBegun && (InputState.pressed & (BtnMagic | BtnJump))) state = 14;
  }
  if (state == 14) {
    TransitionState.offsetA = 0.0f;
    TransitionState.offsetB = 0.0f;
    StageState.exitTimer = 0;
    Player.vy = 0.0f;
    StartTransition(6);
    StageState.goTitle = 1;
    Player.motion = 45;
    StageState.freeze = 0;
    WriteSlotSave();
    state = 15;
  }
}
