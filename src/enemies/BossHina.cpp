// The race boss: Move and its race script, the collision and defeat test, the event script in
// Draw (approach, scenes, waits, hand-off), the sprite from the Hina sheet, the voices.
#include "enemies/BossHina.h"

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/BossFlow.h"
#include "enemies/HinaSheet.h"
#include "platform/LunaSound.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/EventImage.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "talk/Talk.h"
#include "talk/TalkHinaScenes.h"

namespace {

constexpr int kSheetSlot = 39;
constexpr float kDepth = 32767.0f;
constexpr int kVoiceBase = kHinaVoiceFirst;

constexpr const char* kVoiceFiles[kHinaVoiceCount] = {
    "voice/h_jump01.wav", "voice/h_jump02.wav", "voice/h_magic01.wav", "voice/h_magic02.wav"};

// The race's mid-bosses and the scroll their deaths resume.
constexpr int kSaboten = 252, kUsagi2 = 253, kKaijuu = 254;
constexpr float kResumeSpeed = 2.0f;
constexpr int kSabotenResumeAngle = 500, kUsagi2ResumeAngle = 0;

// The three waits: the camera's left edge that ends each.
constexpr float kFirstWaitCameraX = 3100.0f;
constexpr float kSecondWaitCameraX = 7000.0f;
constexpr float kThirdWaitCameraX = 9880.0f;

void PlayVoice(int voice) { LunaSound::Play(BossVoiceHandles[kVoiceBase + voice]); }

// The scroll held still in auto-scroll mode.
void StopScroll() {
  CameraState.scrollSpeed = 0.0f;
  CameraState.mode = 1;
  CameraState.scrollAngle = 0;
}

void ResumeScroll(int angle) {
  CameraState.mode = 1;
  CameraState.scrollSpeed = kResumeSpeed;
  CameraState.scrollAngle = angle;
}

void StopHeroine() {
  ResetPlayerMotion(Player);
  Player.motion = MotionStandR;
}

const cEnemyObjectBase* FindObject(const cEnemyObjectBase* object) {
  if (object == nullptr) return nullptr;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o == object) return o;
  return nullptr;
}

}  // namespace

const char* HinaVoiceFile(int voice) {
  return voice >= 0 && voice < kHinaVoiceCount ? kVoiceFiles[voice] : nullptr;
}
int HinaVoiceHandleIndex(int voice) { return kVoiceBase + voice; }

void Boss_Hina::LoadVoices() { LoadBossVoices(kVoiceBase, kVoiceFiles, kHinaVoiceCount); }

void Boss_Hina::CallMidBoss(float mx, float my, int kind, float speed) {
  calledMidBoss = CreateEnemyObject(mx, my, kind, 0, speed, 0, 0);
  calledKind = kind;
}

// A called mid-boss ends its wait by dying: the cactus and the rabbit resume the scroll, the
// monster moves the race on to its end. One that leaves the list another way (the rabbit can fall
// out of the map) would hold the race for ever, so once it is gone and its death's work is still
// undone (the scroll still stopped, the fight still on), the race goes on as its death would have
// made it.
void Boss_Hina::WatchCalledMidBoss() {
  if (calledKind == 0) return;
  const cEnemyObjectBase* o = FindObject(calledMidBoss);
  if (o != nullptr && o->kind == calledKind) return;  // still there, alive or dying
  const bool scrollStopped = CameraState.scrollSpeed == 0.0f;
  if (calledKind == kSaboten && scrollStopped) ResumeScroll(kSabotenResumeAngle);
  if (calledKind == kUsagi2 && scrollStopped) ResumeScroll(kUsagi2ResumeAngle);
  if (calledKind == kKaijuu && state == 5) {
    state = 6;
    stateTimer = 0;
  }
  calledKind = 0;
  calledMidBoss = nullptr;
}

void Boss_Hina::Move() {
  SaturatingIncrement(stateTimer);
  if (state != prevState) stateTimer = 0;
  if (invincibleFrames > 0) invincibleFrames -= 1;

  WatchCalledMidBoss();

  switch (state) {
    case 0:
      anim = 0;
      break;
    case 2:  // the start: the scroll runs up and slightly to the right
      maxHp = hp = 9990.0f;
      CameraState.mode = 1;
      CameraState.scrollAngle = -1000;
      CameraState.scrollSpeed = 2.0f;
      if (stateTimer > 70) {
        state = 3;
        pattern = 0;
        stateTimer = 0;
      }
      break;
    case 3:
    case 5:
      Attack();
      break;
    default:
      break;
  }

  if (vy < maxFall) vy += 0.1f;
  if (y >= static_cast<float>(CurrentMap.heightPx)) vy = -3.0f;
  y += vy;
  prevState = state;
}

void Boss_Hina::Attack() {
  const int t = stateTimer;
  if (state == 3) {
    const bool slow = StageState.slowFrames > 0;  // objects step every third frame: keep pace
    switch (pattern) {
      case 0:  // first run
        casting = 0;
        maxFall = 1.0f;
        vx = slow ? 12.0f : 4.0f;
        if (t == 30) {
          vy = slow ? -8.0f : -4.0f;
          PlayVoice(HinaJump01);
        }
        if (t <= 120 && slow) vy = -6.0f;
        if (t == 140) vy = slow ? -14.0f : -5.0f;
        anim = onGround == 1 ? 2 : 6;
        x += vx;
        y += vy;
        if (t >= 290) {
          x = 3760.0f;
          y = 640.0f;
          pattern = 1;
          stateTimer = 0;
        }
        break;
      case 1:  // first wait
        if (t == 1) anim = 2;
        if (CameraState.x >= kFirstWaitCameraX) {
          PlayVoice(HinaMagic01);
          CallMidBoss(x + 100.0f, y + 110.0f, kSaboten, -2.0f);
          StopScroll();
          pattern = 2;
          stateTimer = 0;
        }
        break;
      case 2:  // second run
        vx = 4.0f;
        if (t == 10) vy = -4.0f;
        if (t == 140) {
          vy = -5.0f;
          PlayVoice(HinaJump02);
        }
        anim = onGround == 1 ? 2 : 6;
        x += vx;
        y += vy;
        if (t >= 340) {
          x = 7600.0f;
          y = 880.0f;
          pattern = 3;
          stateTimer = 0;
        }
        break;
      case 3:  // second wait
        if (t == 1) {
          anim = 2;
          maxFall = 0.0f;
        }
        if (CameraState.x >= kSecondWaitCameraX) {
          PlayVoice(HinaMagic02);
          CallMidBoss(x + 100.0f, y - 40.0f, kUsagi2, -4.0f);
          StopScroll();
          pattern = 4;
          stateTimer = 0;
        }
        break;
      case 4:  // third run
        vx = 4.0f;
        if (t == 10) {
          vy = -4.0f;
          PlayVoice(HinaJump01);
        }
        x += vx;
        y += vy;
        if (t >= 340) {
          x = 10280.0f;
          y = 880.0f;
          pattern = 5;
          stateTimer = 0;
        }
        break;
      case 5:  // third wait: the talk in the middle of the race
        if (CameraState.x >= kThirdWaitCameraX) {
          state = 4;
          BeginTalk(TalkData);
          stateTimer = 0;
          StopHeroine();
        }
        break;
      default:
        break;
    }
  }
  if (state == 5) {
    // Draw zeroes stateTimer every frame of the state, so she runs right for as long as it lasts.
    vx = 4.0f;
    if (stateTimer < 340) {
      x += 4.0f;
      y += vy;
    }
  }
}

void Boss_Hina::Collide() {
  MapCollision();
  AttackHitCheck();
  if (state == 0 && Player.onGround == 1) StageState.freeze = 1;
  if (hp <= 0.0f && (state == 3 || state == 5)) {
    lifeIconsLeft -= 1;
    state += 1;
    stateTimer = 0;
    anim = Player.posX < x ? 10 : 11;
    PlaySound("SE/bossbrake.wav");
    SpawnEffect(x, y, 10, 0, 3000);
    if (state == 4) {  // the middle talk, started as the third wait starts it
      BeginTalk(TalkData);
      StopHeroine();
    }
  }
}

void Boss_Hina::Draw() {
  if (anim != prevAnim) animCounter = 0;
  SaturatingIncrement(animCounter);

  if (state == 0) BossApproachStep(*this, 200.0f, false);
  if (state == 1) {
    DrawScreenFade();
    StageState.talkActive = 1;
    TalkHinaStartJP(TalkData);
    if (talkDone == 1) {
      state = 2;
      StageState.freeze = 0;
      Player.noDamageSoFar = 1;
    }
  }
  if (state == 2) {
    GaugeFillHook();
    StageState.freeze = 0;
  }
  if (state == 4) {
    StageState.talkActive = 1;
    TalkHinaEndJP(TalkData);
    CameraState.scrollSpeed = 0.0f;
    if (talkDone == 1) {
      state = 5;
      StageState.freeze = 0;
      PlayVoice(HinaMagic01);
      CallMidBoss(x + 280.0f, y - 173.0f, kKaijuu, -4.0f);
      StopScroll();
      pattern = 0;
      stateTimer = 0;
    }
  }
  if (state == 5) {
    StageState.freeze = 0;
    stateTimer = 0;
  }
  if (state == 6) {
    SaturatingIncrement(stateTimer);
    if (stateTimer > 90) {
      stateTimer = 0;
      state = 7;
      BeginTalk(TalkData);
      StopScroll();
      BossSwitchOffShotsAndEffects();
    }
  }
  if (state == 7) {
    StageState.talkActive = 1;
    TalkHinaAfterJP(TalkData);
    if (talkDone == 1) {
      state = 11;
      StageState.freeze = 0;
      SetAchievementState(8, 2);
      SetAchievementState(9, Player.noDamageSoFar == 1 ? 2 : 1);  // a state only rises
    }
  }
  if (state == 11) {
    BossStageClearHandOff();
    state = 12;
  }

  DrawSprite();
  prevAnim = anim;
}

void Boss_Hina::DrawSprite() {
  HinaSheetCell cell;
  if (!LookupHinaSheet(anim, animCounter, cell)) return;  // an anim without a row draws nothing
  const float w = static_cast<float>(cell.width), h = static_cast<float>(cell.height);
  const rect src{static_cast<float>(cell.srcX), static_cast<float>(cell.srcY), w, h};
  const rect dst{x - CameraState.x - static_cast<float>(cell.offsetX),
                 y - CameraState.y - static_cast<float>(cell.offsetY), w, h};
  ::DrawSprite(kSheetSlot, &src, &dst, kDepth, 0xFFFFFFFFu);
}
