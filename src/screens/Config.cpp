// The options screen, run inside the title while its optionsOpen flag is set.
#include "screens/Config.h"

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/BGMPlayer.h"
#include "platform/Luna3D.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "screens/Title.h"
#include "stage/Player.h"

int optionsRow = 0;

namespace {

constexpr int kSlot = 2;
constexpr int kLastRow = 5;
constexpr int kVolumeStep = 5;
constexpr int kVoiceCooldown = 20;
constexpr const char* kMoveSound = "SE/submenuopen.wav";
constexpr const char* kSampleVoices[3] = {"voice/ac_01.wav", "voice/ac_02.wav", "voice/ac_03.wav"};

enum Row { kRowMusic, kRowEffects, kRowVoices, kRowKeys, kRowFilter, kRowBack };

// One step of a volume row: the volume moves by 5 within 0..100 (a value off the steps, 97 from
// a file, stays where a whole step would pass the bound), and the change is heard: the music at
// once, an effect sample, or a voice sample at most every 20 frames.
void StepVolume(int row, int delta) {
  GameDataRecord& g = GameData;
  int& volume = row == kRowMusic ? g.bgmVolume : row == kRowEffects ? g.seVolume : g.voiceVolume;
  if (delta < 0 ? volume >= -delta : volume <= 100 - delta) volume += delta;
  if (row == kRowMusic) {
    if (CurrentBgm) CurrentBgm->SetVolume(static_cast<float>(volume));
  } else if (row == kRowEffects) {
    LunaSound::SetVolume(SoundHandle(kMoveSound), static_cast<float>(volume));
    PlaySound(kMoveSound);
  } else {
    for (const char* voice : kSampleVoices) LunaSound::SetVolume(SoundHandle(voice), static_cast<float>(volume));
    if (Player.voiceCooldown == 0) {
      Player.voiceChoice = GameRand() % 3;
      PlaySound(kSampleVoices[Player.voiceChoice]);
      Player.voiceCooldown = kVoiceCooldown;
    }
  }
}

void SetFilter(int on) {
  GameData.textureFilter = on;
  Luna3D::SetFilterEnable(on);
  PlaySound("SE/titledecide.wav");
}

}  // namespace

void UpdateConfig() {
  TitleDataRecord& t = TitleData;
  if (Player.voiceCooldown > 0) --Player.voiceCooldown;

  if (IsPressed(BtnDown)) {
    ++optionsRow;
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnUp)) {
    --optionsRow;
    PlaySound(kMoveSound);
  }
  bool wrappedUp = false;
  if (optionsRow > kLastRow) optionsRow = kRowMusic;
  if (optionsRow < 0) {
    optionsRow = kRowBack;
    wrappedUp = true;  // the cursor's jump to the last row is all this frame does to the volumes
  }
  if (!wrappedUp && optionsRow <= kRowVoices) {
    if (IsPressed(BtnLeft)) StepVolume(optionsRow, -kVolumeStep);
    if (IsPressed(BtnRight)) StepVolume(optionsRow, kVolumeStep);
  }

  if (optionsRow == kRowKeys && IsPressed(BtnMagic)) {
    t.optionsOpen = 0;
    t.keyConfigOpen = 1;
    t.frames = 0;
  }
  if (optionsRow == kRowFilter) {
    if (IsPressed(BtnLeft)) SetFilter(0);
    if (IsPressed(BtnRight)) SetFilter(1);
  }
  if ((optionsRow == kRowBack && IsPressed(BtnMagic)) || IsPressed(BtnJump)) {
    ApplySoundVolumes();
    t.optionsOpen = 0;
    t.frames = 0;
    PlaySound("SE/menucancel.wav");
  }
}

void DrawConfigPanel() { DrawSlotQuad(kSlot, 0, 0, 603, 485, 70, 11, 603, 485); }

void DrawConfig() {
  const GameDataRecord& g = GameData;
  DrawConfigPanel();
  // Each volume as three digits, leading zeros included.
  const struct {
    int volume;
    float y;
  } volumes[] = {{g.bgmVolume, 143}, {g.seVolume, 196}, {g.voiceVolume, 250}};
  for (const auto& v : volumes) {
    const int digits[3] = {v.volume / 100 % 10, v.volume / 10 % 10, v.volume % 10};
    for (int k = 0; k < 3; ++k) DrawSlotQuad(kSlot, 603.0f + 14 * digits[k], 62, 14, 23, 495.0f + 16 * k, v.y, 14, 23);
  }
  if (g.textureFilter == 0) DrawSlotQuad(kSlot, 787, 26, 55, 26, 500, 355, 55, 26);
  if (g.textureFilter == 1) DrawSlotQuad(kSlot, 787, 0, 55, 26, 500, 355, 55, 26);
  const float barY = optionsRow == kRowBack ? 424.0f : 135.0f + 54 * optionsRow;
  DrawSlotQuad(kSlot, 603, 0, 184, 38, 203, barY, 184, 38);
  DrawSlidingTab(kSlot, 842, 29);
}
