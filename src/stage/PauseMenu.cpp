// The pause menu with its yes/no question, the death sequence and the game-over screen.
#include <cstdint>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "core/Transition.h"
#include "platform/LunaInput.h"
#include "stage/Effects.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageFlow.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {

constexpr float kDepth = 32767.0f;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kEscapeKey = 0x01;  // DirectInput code of Escape
constexpr int kIconsPerRow = 10;
constexpr int kExplanationsPerRow = 5;
constexpr int kMagicKinds = 30;  // pictures 0..29 on the explanation and icon sheets

bool Pressed(int button) { return (InputState.pressed & button) != 0; }

void Draw(int slot, rect src, rect dst, uint32_t argb = kWhite) { DrawSprite(slot, &src, &dst, kDepth, argb); }

// Moves a cursor up or down with the menu's sound, wrapping inside 0..count-1.
void StepCursor(int32_t& cursor, int count, const char* sound) {
  if (Pressed(BtnDown)) {
    cursor += 1;
    PlaySound(sound);
  }
  if (Pressed(BtnUp)) {
    cursor -= 1;
    PlaySound(sound);
  }
  if (cursor >= count) cursor = 0;
  if (cursor < 0) cursor = count - 1;
}

void ClosePauseMenu() {
  StageStateRecord& s = StageState;
  PlaySound("SE/menucancel.wav");
  s.confirmIndex = 0;
  s.pauseCursor = 0;
  s.pauseFrames = 0;
  s.paused = 0;
  s.pauseConfirming = 0;
}

// The one map where the menu must not open (a scripted scene runs there), and the worlds past
// the eighth, which have no map to go back to.
bool PauseLocked() {
  return (MapState.world == 7 && MapState.stage == 8 && MapState.map == 7) || MapState.world >= 10;
}

void AnswerPauseQuestion() {
  StageStateRecord& s = StageState;
  StepCursor(s.confirmIndex, 2, "SE/submenuopen.wav");
  if (!Pressed(BtnMagic) || s.pauseFrames <= 2) return;
  if (s.confirmIndex == 1) {
    ClosePauseMenu();
    return;
  }
  s.exitTimer = 0;
  StartTransition(1);
  PlaySound("SE/submenudecide.wav");
  if (s.pauseCursor == 1) {
    s.goStageSelect = 1;
    if (GameData.slotMapExits < INT32_MAX) GameData.slotMapExits += 1;
  } else if (s.pauseCursor == 2) {
    s.goTitle = 1;
  }
}

void ResetGameOverFields() {
  StageStateRecord& s = StageState;
  s.gameOverPhase = 0;
  s.gameOverTitleY = -200.0f;
  s.gameOverTitleVy = 0.0f;
  s.gameOverTimer = 0;
  s.gameOverChoice = 1;
  s.gameOverAlpha = 0;
}

// Continue: the save is read again, so the failed run's money and counters are forgotten, but
// the world map opens where the heroine left it, with five lives.
void ContinueFromGameOver() {
  StageSelectDataRecord& map = StageSelectData;
  const int world = map.world, column = map.cursorColumn, row = map.cursorRow;
  LoadSlotSave();
  map.world = world;
  map.cursorColumn = column;
  map.cursorRow = row;
  map.cursorX = 100 * (column + 1);
  map.cursorY = 76 * (row + 1);
  Player.lives = 5;
  StageState.goStageSelect = 1;
}

void GameOverIntro() {
  StageStateRecord& s = StageState;
  GameDataRecord& g = GameData;
  if (s.gameOverTimer == 1) {
    StopCurrentBgm();
    PlaySound("SE/gameover.wav");
    if (g.slotGameOvers < INT32_MAX) g.slotGameOvers += 1;
    if (g.totalGameOvers < INT32_MAX) g.totalGameOvers += 1;
    if (g.totalGameOvers >= 5) SetAchievementState(27, 2);
    if (g.totalGameOvers >= 20) SetAchievementState(28, 2);
  }
  if (Pressed(BtnMagic)) {
    s.gameOverAlpha = 255;
    s.gameOverPhase = 1;
    s.gameOverTimer = 0;
  }
  if (s.gameOverTimer > 120) {
    s.gameOverPhase = 1;
    s.gameOverTimer = 0;
  }
  for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
}

void GameOverChosen() {
  StageStateRecord& s = StageState;
  if (s.gameOverTimer == 0) {
    StartTransition(1);
    if (Player.voiceCooldown == 0)
      PlaySound(s.gameOverChoice == 0 ? "voice/gameover_ok.wav" : "voice/gameover_no.wav");
  }
  if (s.gameOverTimer <= 60) return;
  const int choice = s.gameOverChoice;
  ResetGameOverFields();
  if (choice == 0)
    s.goTitle = 1;
  else
    ContinueFromGameOver();
}

// The game-over title falls from above the screen, bounces on y 130 until it is slow, and
// flies away upward once the player chose to continue.
void MoveGameOverTitle() {
  StageStateRecord& s = StageState;
  if (s.gameOverTimer >= 600) {
    s.gameOverTitleVy = 0.0f;
    return;
  }
  if (s.gameOverPhase == 2 && s.gameOverChoice == 1) s.gameOverTitleVy -= 1.0f;
  if (s.gameOverTitleVy < 8.0f) s.gameOverTitleVy += 0.1f;
  if (s.gameOverTitleY < 130.0f) {
    s.gameOverTitleY += s.gameOverTitleVy;
  } else if (s.gameOverTitleVy >= 1.6f) {
    s.gameOverTitleVy *= -0.7f;
    s.gameOverTitleY -= 8.0f;
  } else {
    s.gameOverTitleVy = 0.0f;
  }
}

}  // namespace

void UpdatePauseMenu() {
  StageStateRecord& s = StageState;
  if (!PauseLocked() && (Pressed(BtnMenu) || LunaInput::KeyState()[kEscapeKey])) {
    s.paused = 1;
    PlaySound("SE/menuopen.wav");
  }
  if ((Pressed(BtnMenu) || Pressed(BtnJump)) && s.pauseFrames > 2) ClosePauseMenu();
  if (s.paused == 1) {
    if (s.pauseFrames < 1000) s.pauseFrames += 1;
    if (s.pauseConfirming == 0) {
      StepCursor(s.pauseCursor, 3, "SE/submenuopen.wav");
      if (Pressed(BtnMagic)) {
        if (s.pauseCursor == 0) {
          ClosePauseMenu();
        } else {
          s.pauseConfirming = 1;
          s.pauseFrames = 0;
          PlaySound("SE/submenudecide.wav");
        }
      }
    }
  }
  if (s.pauseConfirming == 1) AnswerPauseQuestion();
}

void DrawPauseMenu() {
  const StageStateRecord& s = StageState;
  if (s.paused != 1) return;
  Draw(26, {0, 100, 448, 461}, {170, 80, 448, 461});
  const int k = Player.magic;
  if (k >= 0 && k < kMagicKinds) {  // a held magic outside the sheets shows no explanation
    Draw(28, {400.0f * (k % kExplanationsPerRow), 150.0f * (k / kExplanationsPerRow), 400, 150}, {200, 377, 400, 150});
    Draw(27, {86.0f * (k % kIconsPerRow), 86.0f * (k / kIconsPerRow), 86, 86}, {188, 368, 86, 86});
  }
  if (s.pauseConfirming == 0) {
    Draw(26, {448, 260, 330, 50}, {240, 170.0f + 66.0f * s.pauseCursor, 330, 50});
    Draw(26, {448, 100, 229, 160}, {280, 160, 229, 160});
  } else {
    Draw(26, {448, 260, 330, 50}, {240, 236.0f + 66.0f * s.confirmIndex, 330, 50});
    Draw(26, {677, 100, 150, 160}, {280, 160, 150, 160});
  }
}

void UpdateDeathSequence() {
  StageStateRecord& s = StageState;
  if (s.playerDead != 1) return;
  SaturatingIncrement(s.deathTimer);
  Player.motion = (Player.motion % 2 == 0) ? MotionDownR : MotionDownL;
  if (s.deathTimer == 40) {
    // Lives come from the slot file as written: at the bottom of an int there is no lower count.
    if (Player.lives > INT32_MIN) Player.lives -= 1;
    MapState.moonShardTaken = 0;
    if (Player.lives < 0) {
      s.deathTimer = 0;
      s.playerDead = 0;
      s.gameOver = 1;
    }
  }
  if (s.deathTimer > 80) RestartStage();
}

void UpdateGameOver() {
  StageStateRecord& s = StageState;
  if (s.gameOver != 1) return;
  SaturatingIncrement(s.gameOverTimer);
  // A phase that ends hands over to the next one in the same call: the choice's frame is the
  // first of phase 2, with its counter still at 0.
  if (s.gameOverPhase == 0) GameOverIntro();
  if (s.gameOverPhase == 1) {
    if (Pressed(BtnDown) || Pressed(BtnUp)) {
      s.gameOverChoice = s.gameOverChoice == 0 ? 1 : 0;
      PlaySound("SE/menufocus.wav");
    }
    if (Pressed(BtnMagic) && s.gameOverTimer > 2) {
      PlaySound("SE/1UP.wav");
      s.gameOverTimer = 0;
      s.gameOverPhase = 2;
    }
  }
  if (s.gameOverPhase == 2) GameOverChosen();
}

void DrawGameOver() {
  StageStateRecord& s = StageState;
  if (s.gameOver != 1) return;
  if (s.gameOverAlpha < 254) s.gameOverAlpha += 2;
  Draw(31, {0, 0, 800, 489}, {0, 55, 800, 489}, (static_cast<uint32_t>(s.gameOverAlpha & 0xFF) << 24) | 0xFFFFFF);
  MoveGameOverTitle();
  Draw(31, {0, 773, 506, 118}, {170, s.gameOverTitleY, 506, 118});
  switch (s.gameOverPhase) {
    case 0:
      Draw(31, {0, 489, 264, 162}, {43, 350, 264, 162});
      break;
    case 1:
      Draw(31, {536, 651, 353, 189}, {397, 307, 353, 189});
      Draw(31, {251, 651, 285, 23}, {425, 355.0f + 72.0f * s.gameOverChoice, 285, 23});
      Draw(31, {0, 651, 251, 122}, {445, 340, 251, 122});
      Draw(31, {0, 489, 264, 162}, {43, 350, 264, 162});
      break;
    case 2:
      Draw(31, {s.gameOverChoice == 0 ? 264.0f : 528.0f, 489, 264, 162}, {43, 350, 264, 162});
      break;
    default:
      break;
  }
}
