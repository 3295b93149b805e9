/*
 * Keeps the one talk record and the calls a scene routine drives on it. BeginTalk puts the stage
 * into talk mode and clears the frame. Each frame, SetTalkSpeaker and DrawTalk advance or restart
 * the fade counters that set the window and portrait alpha, and UpdateTalkInput moves the step or
 * hides the window. EndTalk gives the stage back and releases the portrait sheets. Positions 0 and
 * 1 live in the *01 arrays and 2 and 3 in the *23 arrays, reached through the accessors.
 */
#include "talk/Talk.h"

#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "stage/EventImage.h"
#include "stage/ObjectLists.h"
#include "stage/StageState.h"
#include "stage/TalkAhead.h"

TalkDataRecord TalkData;
uint8_t& talkDone = TalkData.done;

namespace {

constexpr float kDepth = 32767.0f;
constexpr int kTalkSystemSlot = 38;  // "img/talk/talksystem.png": the window and the name plates
constexpr int kWindowFadeFrames = 20;
constexpr int kPortraitFadeFrames = 10;

// Positions 0 and 1 index the low pair, 2 and 3 the high pair, so position 3 reads high[1];
// nothing here checks the range.
int32_t& Pair(int32_t (&low)[2], int32_t (&high)[2], int position) {
  return position < 2 ? low[position] : high[position - 2];
}

// Alpha goes in the top byte over white: 135 + 6 * 20 for a full window fade and 135 + 12 * 10 for
// a full portrait fade both reach exactly 255.
uint32_t WithAlpha(int alpha) { return (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu; }

// Fields BeginTalk and EndTalk both clear.
void ClearTalkFrame(TalkDataRecord& t) {
  t.step = 0;
  t.textX = 65;
  t.textY = 440;
  for (int p = 0; p < kTalkPositions; ++p) {
    TalkFade(t, p) = 0;
    TalkShown(t, p) = 0;
    TalkPrevShown(t, p) = 0;
    TalkPrevFace(t, p) = 0;
  }
  t.speaker = 0;
  t.window = 0;
  t.prevWindow = 0;
  t.windowFade = 0;
}

}  // namespace

int32_t& TalkShown(TalkDataRecord& t, int p) { return Pair(t.shown01, t.shown23, p); }
int32_t& TalkPrevShown(TalkDataRecord& t, int p) { return Pair(t.prevShown01, t.prevShown23, p); }
int32_t& TalkFade(TalkDataRecord& t, int p) { return Pair(t.fade01, t.fade23, p); }
int32_t& TalkFace(TalkDataRecord& t, int p) { return Pair(t.face01, t.face23, p); }
int32_t& TalkPrevFace(TalkDataRecord& t, int p) { return Pair(t.prevFace01, t.prevFace23, p); }

void InitTalkData() { TalkData = TalkDataRecord{}; }

void BeginTalk(TalkDataRecord& talk) {
  ClearTalkFrame(talk);
  // Only character slots 0 and 1 are cleared here; slots 2 and 3 keep what they held.
  for (int p = 0; p < 2; ++p) {
    talk.character[p] = 0;
    talk.prevCharacter[p] = 0;
  }
  talk.done = 0;
  // While talkActive is set, the stage frame runs neither the world step nor the pause menu.
  StageState.talkActive = 1;
  EventImageState.alpha1 = 0;
  EventImageState.alpha2 = 0;
  EventImageState.show1 = 0;
  EventImageState.show2 = 0;
  EventImageState.busy1 = 0;
  EventImageState.busy2 = 0;
  DeactivateAllPlayerBullets();
  DeactivateAllEffects();
}

void EndTalk(TalkDataRecord& talk) {
  talk.done = 1;
  StageState.talkActive = 0;
  // The next talk's pictures are asked for before this one's sheets are let go: those it shares
  // are held as they are.
  DecodeTalkPicturesAhead(false);
  ClearTalkFrame(talk);
  // Every cell goes back to 300 by 500.
  for (auto& cell : talk.cellSize) {
    cell[0] = 300;
    cell[1] = 500;
  }
  talk.hidden = 0;
  // The Falilina second sheet (61) and the Hituji sheet (64) stay; the scenes that use them
  // release them before loading again.
  static constexpr int kReleased[] = {53, 54, 55, 56, 57, 58, 59, 60, 62, 63};
  for (int slot : kReleased) ReleaseSpriteSlot(slot);
}

void SetTalkSpeaker(TalkDataRecord& talk, int position, int shown, int face) {
  // A window change since the last call restarts the window fade from zero.
  if (talk.window != talk.prevWindow) talk.windowFade = 0;
  const bool valid = IsTalkPosition(position);
  if (valid) {
    TalkFace(talk, position) = face;
    // A new face or shown value restarts that portrait's fade, which then climbs by one per call
    // up to 10.
    if (face != TalkPrevFace(talk, position)) TalkFade(talk, position) = 0;
    if (shown != TalkPrevShown(talk, position)) TalkFade(talk, position) = 0;
    TalkShown(talk, position) = shown;
  }
  // The speaker is taken even when the position is invalid; DrawTalkNamePlate then draws nothing.
  talk.speaker = position;
  if (valid) {
    int32_t& fade = TalkFade(talk, position);
    if (fade < kPortraitFadeFrames) ++fade;
    TalkPrevShown(talk, position) = shown;
    TalkPrevFace(talk, position) = face;
  }
  talk.prevWindow = talk.window;
}

void DrawTalk(TalkDataRecord& talk) {
  const int32_t* c = talk.character;
  // A position whose character changed since the last frame restarts its portrait fade.
  for (int p = 0; p < kTalkPositions; ++p)
    if (c[p] != talk.prevCharacter[p]) TalkFade(talk, p) = 0;
  if (talk.window == 1 && talk.windowFade < kWindowFadeFrames) ++talk.windowFade;
  // The window is drawn unless hidden, while an event image is busy, or when window is above 1.
  if (!talk.hidden && !EventImageState.busy1 && talk.window <= 1) {
    rect src{0, 0, 745, 217};
    rect dst{28, 374, 745, 217};
    DrawSprite(kTalkSystemSlot, &src, &dst, kDepth, WithAlpha(135 + 6 * talk.windowFade));
  }
  // Each portrait is drawn only when its character stands at one of the positions listed for it.
  if (c[0] == TalkDodeza || c[2] == TalkDodeza) DrawPortraitDodeza(talk);
  if (c[1] == TalkAsuka || c[3] == TalkAsuka) DrawPortraitAsuka(talk);
  if (c[1] == TalkTubaki || c[3] == TalkTubaki) DrawPortraitTubaki(talk);
  if (c[0] == TalkHina || c[1] == TalkHina || c[2] == TalkHina || c[3] == TalkHina) DrawPortraitHina(talk);
  if (c[1] == TalkFalilina || c[3] == TalkFalilina || c[2] == TalkFalilina) DrawPortraitFalilina(talk);
  if (c[1] == TalkLusha || c[3] == TalkLusha) DrawPortraitLusha(talk);
  if (c[1] == TalkHituji) DrawPortraitHituji(talk);
  // Saved after the comparisons so the next frame sees only that frame's changes.
  for (int p = 0; p < kTalkPositions; ++p) talk.prevCharacter[p] = c[p];
}

void DrawTalkNamePlate(TalkDataRecord& talk, int plate) {
  if (talk.hidden || EventImageState.busy1 || !IsTalkPosition(talk.speaker)) return;
  // Plate n takes row n - 1 of the 31-pixel column at x 745; plate 3 starts at y 62.
  rect src{745, 31.0f * static_cast<float>(plate - 1), 122, 31};
  rect dst{38, 379, 122, 31};
  DrawSprite(kTalkSystemSlot, &src, &dst, kDepth, WithAlpha(135 + 12 * TalkFade(talk, talk.speaker)));
}

void UpdateTalkInput(TalkDataRecord& talk) {
  // ChangeF counts while held, so holding it advances one step every frame.
  if ((InputState.pressed & BtnMagic) || (InputState.held & BtnChangeF)) {
    if (EventImageState.busy1) return;
    if (talk.hidden == 0) {
      SaturatingIncrement(talk.step);
      if (talk.window == 0) talk.window = 1;
    } else {
      talk.hidden = 0;
    }
  } else if (InputState.pressed & BtnJump) {
    if (talk.hidden == 0) {
      // Jump hides only a fully faded-in window (20 frames); pressed while hidden, it shows the
      // window again with its fade restarted.
      if (talk.windowFade >= kWindowFadeFrames) {
        talk.hidden = 1;
        talk.windowFade = 0;
      }
    } else {
      talk.windowFade = 0;
      talk.hidden = 0;
    }
  }
}
