// Lusha: the phase machine, the defeats, Falilina's spell drop, the voices and the event script
// (approach, scenes, the two white fades, the extra ending's records and the warp).
#include "enemies/BossLusha.h"

#include "core/GameData.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/EventImage.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageFlow.h"
#include "stage/StageList.h"
#include "stage/StageState.h"
#include "talk/LushaScenes.h"
#include "talk/Talk.h"

const char* const kLushaVoiceFiles[LushaVoiceCount] = {
    "voice/l_eishou01b.wav", "voice/l_eishou02.wav", "voice/l_eishou03.wav", "voice/l_eishou04b.wav",
    "voice/l_magic01.wav",   "voice/l_magic02b.wav", "voice/l_magic03.wav",  "voice/l_magic04b.wav",
    "voice/l_magic05.wav",   "voice/l_stan01.wav",   "voice/l_damage01.wav", "voice/l_damage01b.wav",
    "voice/l_damage02.wav",  "voice/l_damage03.wav", "voice/h2_serihu01.wav", "voice/f_action01.wav",
    "voice/f_action02.wav",  "voice/f_ed01.wav",
};

namespace {

constexpr float kDepth = 32767.0f;
constexpr int kWipeSlot = 9;
constexpr int kKindCoin = 100;
constexpr int kKindHeart = 102;
constexpr int kKindMagicGet = 200;
constexpr int kCrystalBreaker = 26;  // the spell Falilina hands over
constexpr int kFirstMoveFrame = 260;  // the fades move everything behind the full white
constexpr int kFadeHold = 300;
constexpr int kFadeEnd = 450;
constexpr float kApproachReach = 200.0f;
constexpr float kWalkStep = 3.0f;

struct Fill {
  int state;
  float target, rate;
  int end, next;
};
constexpr Fill kFills[] = {
    {4, 80.0f, 2.0f, 70, 5},   {6, 110.0f, 2.0f, 70, 7},  {8, 220.0f, 3.0f, 70, 9},
    {13, 350.0f, 5.0f, 80, 14}, {15, 500.0f, 5.0f, 80, 16},
};

bool IsFightState(int s) { return s == 5 || s == 7 || s == 9 || s == 12 || s == 14 || s == 16; }

void Voice(LushaVoice v) { LunaSound::Play(BossVoiceHandles[kLushaVoiceBase + v]); }

void SwitchOffShotsAndEffects() {
  DeactivateAllPlayerBullets();
  DeactivateAllEffects();
}

// Five bursts spread over an object's width, the way the arena is cleared.
void BurstAt(const cEnemyObjectBase& o) {
  for (int i = 0; i < 5; ++i) SpawnEffect(o.x - 50.0f + static_cast<float>(GameRand() % 100), o.y, 28, 2, 0);
}

}  // namespace

// The constructor (Bosses.cpp) takes the construction values from the bosses' table.

void Boss_Lusha::LoadVoices() {
  LoadBossVoices(kLushaVoiceBase, kLushaVoiceFiles, LushaVoiceCount);
}

// ---- Move ----

void Boss_Lusha::Move() {
  SaturatingIncrement(stateTimer);
  if (state != prevState) stateTimer = 0;
  if (invincibleFrames > 0) invincibleFrames -= 1;

  const Fill* fill = nullptr;
  for (const Fill& f : kFills)
    if (state == f.state) fill = &f;
  if (state == 0) {
    anim = 3;
  } else if (fill) {
    maxHp = fill->target;
    hp = hp + fill->rate < fill->target ? hp + fill->rate : fill->target;
    if (stateTimer > fill->end) {  // the fight starts on the next update, which shows 1
      stateTimer = 0;
      pattern = 0;
      state = fill->next;
    }
  } else if (IsFightState(state)) {
    Attack();
  }

  y += vy;  // no gravity and no map: x moves only where a pattern moves her
  prevState = state;
}

// ---- Collide ----

void Boss_Lusha::Collide() {
  AttackHitCheck();
  if (state == 0 && Player.onGround == 1) StageState.freeze = 1;
  // The crystal event (9) ends by a strike on the heroine, not by HP.
  if (hp > 0.0f || !(state == 5 || state == 7 || state == 12 || state == 14 || state == 16)) return;

  stateTimer = 0;
  switch (state) {
    case 5: Voice(LushaDamage01); break;
    case 7: Voice(LushaDamage01b); break;
    case 12:
    case 14: Voice(LushaDamage02); break;
    default: Voice(LushaDamage03); break;
  }
  state += 1;
  if (state >= 16) {  // after the last fight: the final fade, with the talk record already begun
    BeginTalk(TalkData);
    state = 20;
  }
  lifeIconsLeft -= 1;
  anim = Player.posX < x ? 13 : 12;
  PlaySound("SE/bossbrake.wav");
  SpawnEffect(x, y, 10, 0, 3000);
  for (int i = 0; i < 9; ++i)
    SpawnEffect(companionX - 50.0f + static_cast<float>(GameRand() % 100), companionY, 28, 2, 0);
  if (state >= 11) CreateEnemyObject(secondX, secondY - 20.0f, kKindHeart, 2, 0.1f, 0, -5);
}

// ---- Falilina's spell ----

void Boss_Lusha::DropCompanionMagic() {
  int lying = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == kKindMagicGet && o->mode == kCrystalBreaker) ++lying;
  if (lying != 0 || Player.magic == kCrystalBreaker) return;
  Voice(LushaFalilinaAction02);
  const float px = companionX + 80.0f, py = companionY + 5.0f;
  for (int k = 0; k < 8; ++k) SpawnEffect(px, py, 62, 3, 0x2BB8 + k * 0x2000);
  CreateEnemyObject(px, py, kKindMagicGet, kCrystalBreaker, 0.0f, 0, 10);  // hovers, never expires
}

// ---- Draw: the event script ----

void Boss_Lusha::Draw() {
  if (state >= 4 && state <= 16) DrawGauge();
  if (anim != prevAnim) {
    animCounter = 0;
    bodyAlpha = 255;
  }
  SaturatingIncrement(animCounter);
  DrawScreenFade();
  DrawEvent();
  DrawSprite();
}

void Boss_Lusha::DrawEvent() {
  // Each block may change the state; the block of the new state follows in the same frame.
  if (state == 0) {
    // The walk every boss's approach makes, toward Lusha; she is reached on x alone, and the
    // camera stays where it is.
    const float dir = x >= Player.posX ? 1.0f : -1.0f;
    Player.x += kWalkStep * dir;
    Player.posX += kWalkStep * dir;
    Player.motion = dir > 0.0f ? MotionDashR : MotionDashL;
    const float dx = x - Player.posX;
    if ((dx < 0.0f ? -dx : dx) <= kApproachReach) {
      BeginTalk(TalkData);
      state = 1;
      stateTimer = 0;
      ResetPlayerMotion(Player);
      Player.noDamageSoFar = 1;
    }
  }
  if (state == 1) {
    StageState.talkActive = 1;
    TalkLushaStartJP(TalkData);
    if (talkDone == 1) {
      state = 4;
      stateTimer = 0;
      StageState.freeze = 0;
    }
  }
  if (state == 10) {
    SaturatingIncrement(stateTimer);
    const int t = stateTimer;
    anim = 11;
    StageState.freeze = 1;
    WhiteFade(t, 0.0f, 0.0f, 40.0f, 40.0f);
    if (t == kFirstMoveFrame) FirstFadeMove();
    if (t > kFadeHold) fadeAlpha = fadeAlpha - 2 < 0 ? 0 : fadeAlpha - 2;
    if (t > kFadeEnd) {
      state = 11;
      BeginTalk(TalkData);
    }
  }
  if (state == 11) {
    StageState.talkActive = 1;
    TalkLushaMidJP(TalkData);
    if (animCounter % 6 == 0) {
      const float ry = static_cast<float>(GameRand() % 60);
      const float rx = static_cast<float>(GameRand() % 100);
      SpawnEffect(Player.posX - 50.0f + rx, Player.posY + ry, 58, 2, -0x4000);
    }
    if (TalkData.step >= kLushaMidHinaArrives) {
      secondPose = 2;
      if (secondX < Player.posX + 50.0f)
        secondX += 6.0f;
      else
        secondPose = 8;
      secondY = 1448.0f;
      if (companionX < Player.posX - 190.0f) companionX += 1.0f;
    }
    if (TalkData.step == kLushaMidClearArena) {
      SwitchOffShotsAndEffects();
      BurstRemainingEnemies();
    }
    if (talkDone == 1) {
      secondX = Player.posX + 50.0f;
      companionX = Player.posX - 150.0f;
      state = 12;
      stateTimer = 0;
      StageState.freeze = 0;
    }
  }
  if (state == 20) {
    anim = 15;
    Player.motion = MotionCastR;
    SaturatingIncrement(stateTimer);
    const int t = stateTimer;
    StageState.freeze = 1;
    WhiteFade(t, 400.0f, 300.0f, 400.0f, 300.0f);
    if (t == kFirstMoveFrame) LastFadeMove();
    if (t > kFadeHold) fadeAlpha = fadeAlpha - 2 < 0 ? 0 : fadeAlpha - 2;
    if (t > kFadeEnd) {
      state = 21;
      BeginTalk(TalkData);
    }
  }
  if (state == 21) {
    StageState.talkActive = 1;
    TalkLushaEndJP(TalkData);
    if (talkDone == 1) {
      state = 22;
      stateTimer = 0;
      BeginTalk(TalkData);
    }
    if (TalkData.step >= kLushaEndFalilinaWalks && companionX < x + 20.0f) companionX += 3.0f;
  }
  if (state == 22) {
    StageState.talkActive = 1;
    TalkLushaAfterJP(TalkData);
    if (talkDone == 1) {
      state = 23;
      stateTimer = 0;
    }
  }
  if (state == 23) {
    SaturatingIncrement(stateTimer);
    StageState.freeze = 1;
    if (stateTimer > 100) Finish();
  }
}

// The white quad of a fade: up by 2 a frame to full over its first 300 frames.
void Boss_Lusha::WhiteFade(int t, float srcX, float srcY, float srcW, float srcH) {
  if (t <= kFadeHold) fadeAlpha = 2 * t < 255 ? 2 * t : 255;
  const rect src{srcX, srcY, srcW, srcH};
  const rect dst{0.0f, 0.0f, 800.0f, 600.0f};
  ::DrawSprite(kWipeSlot, &src, &dst, kDepth, PackArgb(fadeAlpha, 255, 255, 255));
}

// Behind the first white: everyone to the spot of the middle scene.
void Boss_Lusha::FirstFadeMove() {
  anim = 13;
  x = 680.0f;
  y = 1290.0f;
  Player.motion = MotionStandR;
  Player.x = Player.posX = 360.0f;
  Player.posY = Player.y = 1450.0f;
  Player.vx = Player.vy = 0.0f;
  UpdateCamera();
  companionX = -100.0f;
  companionY = 1445.0f;
  secondX = -100.0f;
  secondY = 1440.0f;
}

// Behind the last white: everyone to the ending's spot, the arena emptied and its pictures
// switched to graphics set 80.
void Boss_Lusha::LastFadeMove() {
  anim = 15;
  x = 520.0f;
  y = 1450.0f;
  Player.x = Player.posX = 360.0f;
  Player.posY = 1450.0f;
  Player.y = y;
  Player.motion = MotionStandR;
  Player.vx = Player.vy = 0.0f;
  UpdateCamera();
  companionX = Player.posX - 80.0f;
  companionY = 1445.0f;
  secondPose = 8;
  secondX = Player.posX - 60.0f;
  secondY = 1450.0f;
  SwitchOffShotsAndEffects();

  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->shootable == 1) {
      BurstAt(*o);
      o->isDead = 1;
    }
    if (o->kind == kKindMagicGet || o->kind == kKindCoin || o->kind == kKindHeart) o->isDead = 1;
    if (o->kind >= 400) {
      BurstAt(*o);
      o->isDead = 1;
    }
  }

  CurrentMap.backW = CurrentMap.midW = CurrentMap.frontW = 2048.0f;
  CurrentMap.backH = CurrentMap.midH = CurrentMap.frontH = 1024.0f;
  GraphicsSetId = 80;
  ReleaseSpriteSlot(5);
  ReleaseSpriteSlot(7);
  ReleaseSpriteSlot(6);
  MapState.backOn = MapState.midOn = MapState.frontOn = 1;
  LoadSpriteFile("img/bg/8_1_b.png", 5, 600);
  LoadSpriteFile("img/bg/8_1_m.png", 6, 600);
  LoadSpriteFile("img/bg/8_1_f.png", 7, 600);
  ReleaseSpriteSlot(8);
  LoadSpriteFile("img/mapchip/chipset_16.png", 8, 2800);
}

// The extra ending's records, the save, the refill and the way out, once.
void Boss_Lusha::Finish() {
  GameDataRecord& g = GameData;
  int index = 0;
  if (StageTableIndex(MapState.world, MapState.stage, index)) {
    g.stageClear[index] = 1;
    if (MapState.moonShardTaken == 1) g.moonShard[index] = 1;
  }
  ApplyExtraEndingAchievements(Player.noDamageSoFar == 1);  // and the slot saved
  state = 24;

  Player.life = Player.bonusMaxLife >= 4 ? Player.bonusMaxLife : Player.maxLife;

  // The next map of the stage, at the spot its layout keeps for her. A stage whose root has no
  // next map cannot be warped into; she goes to the world map instead (the slot is saved).
  const int next = MapState.map + 1;
  if (FindMapRecord(FindStageRoot(MapState.world, MapState.stage), next) != nullptr) {
    MapState.doorMap = next;
    MapState.doorX = 9360;
    MapState.doorY = 640;
    StageState.doorWarp = 1;
    StageState.doorTimer = 0;
  } else {
    StageState.goStageSelect = 1;
    StageState.exitTimer = 0;
  }
  Player.motion = MotionStandL;
  StartTransition(6);
  StageState.freeze = 0;
}
