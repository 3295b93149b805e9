// Boss_Hina02: the phase machine (fills and fights), the defeat test, Falilina's heart and the
// voices.
#include "enemies/BossHina02.h"

#include <iterator>

#include "core/Sound.h"
#include "enemies/BossFlow.h"
#include "platform/LunaMath.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "talk/TalkHina02EndScenes.h"

namespace {

constexpr int kFillEnd = 70;  // a fill ends on the update after stateTimer passes this
constexpr int kKindLifeItem = 102;

// Passed to LoadBossVoices with kHina02VoiceFirst and std::size of this list, so the loaded range
// follows the list's length.
constexpr const char* kVoices[] = {
    "voice/t_serihu01.wav",   "voice/f_action01.wav",   "voice/h2_damage01.wav", "voice/h2_damage02.wav",
    "voice/h2_damage03.wav",  "voice/h2_eishou01.wav",  "voice/h2_eishou02.wav", "voice/h2_eishou03.wav",
    "voice/h2_eishou04.wav",  "voice/h2_magic01.wav",   "voice/h2_magic02.wav",  "voice/h2_magic03.wav",
    "voice/h2_magic04.wav",   "voice/h2_serihu01.wav",
};

// The gauge value of a fill state; 0 for any other state.
float FillValue(int state) {
  // Fills are the even states 4 to 10, and each is followed by the fight one state higher. For
  // example, state 6 fills to 80 and then fight 7 starts.
  switch (state) {
    case 4: return 70.0f;
    case 6:
    case 8: return 80.0f;
    case 10: return 120.0f;
    default: return 0.0f;
  }
}

bool IsFightState(int state) { return state == 5 || state == 7 || state == 9 || state == 11; }

const char* DefeatVoice(int state) {
  if (state == 7) return "voice/h2_damage02.wav";
  if (state == 11) return "voice/h2_damage03.wav";
  return "voice/h2_damage01.wav";
}

}  // namespace

Boss_Hina02::EndingScene Boss_Hina02::normalEndingScene = TalkHina02EndJP;
Boss_Hina02::EndingScene Boss_Hina02::moonTowerScene = TalkHina02EndOtherJP;

void Boss_Hina02::Move() {
  BossFlowMoveStart(*this);
  // Held at 1 through the opening fill, so the flag only reflects what happens from the first
  // fight on.
  if (state == 4) Player.noDamageSoFar = 1;
  const float fill = FillValue(state);
  if (fill > 0.0f) {
    maxHp = fill;
    // Two points an update, clamped to the fill value. Starting from 0, state 10's 120 is reached
    // after 60 updates.
    hp += 2.0f;
    if (hp > fill) hp = fill;
    if (stateTimer > kFillEnd) {
      const int ended = state;
      state += 1;
      pattern = 0;
      stateTimer = 0;
      // There is no heart after the opening fill. Hearts are dropped as fills 6, 8 and 10 end,
      // that is, after fights 5, 7 and 9 are won.
      if (ended != 4) DropLifeItem();
    }
  } else if (IsFightState(state)) {
    Attack();
  }
  // Gravity adds 0.1 an update up to maxFall, which the patterns set. At or below the map's bottom
  // edge, vy is reset to -3.
  if (vy < maxFall) vy += 0.1f;
  if (y >= static_cast<float>(CurrentMap.heightPx)) vy = -3.0f;
  y += vy;
  BossFlowMoveEnd(*this);
}

void Boss_Hina02::Collide() {
  MapCollision();
  AttackHitCheck();
  // The cry is picked before state rises, so DefeatVoice sees the fight that just ended. Fights 5,
  // 7 and 9 lead into the next fill; fight 11 leads to 12.
  if (hp > 0.0f || !IsFightState(state)) return;
  stateTimer = 0;
  PlaySound(DefeatVoice(state));
  state += 1;
  lifeIconsLeft -= 1;
  anim = Player.posX < x ? 10 : 11;
  PlaySound("SE/bossbrake.wav");
  SpawnEffect(x, y, 10, 0, 3000);
}

void Boss_Hina02::DropLifeItem() {
  PlaySound("voice/f_action01.wav");
  for (int i = 0; i < 9; ++i) {
    // Nine sparks spread over the 100 px around Falilina's x, assuming GameRand is non-negative.
    const float ex = companionX - 50.0f + static_cast<float>(GameRand() % 100);
    SpawnEffect(ex, companionY, 28, 2, 0);
  }
  CreateEnemyObject(companionX, companionY - 20.0f, kKindLifeItem, 2, 0.1f, 0, -5);
}

void Boss_Hina02::LoadVoices() {
  LoadBossVoices(kHina02VoiceFirst, kVoices, static_cast<int>(std::size(kVoices)));
}
