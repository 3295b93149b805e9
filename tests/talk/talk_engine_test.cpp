// The conversation engine: the advance and hide keys, the speaker's fade, the talk window and
// the name plate, and what starting and ending a talk clear and keep.
#include <gtest/gtest.h>

#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "stage/Effects.h"
#include "stage/EventImage.h"
#include "stage/ObjectLists.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"

namespace {
namespace talk_engine_test {

namespace {

void ActivateTestShots() {
  ObjectLists::PlayerBulletPool.at(3)->active = 1;
  SpawnEffect(0.0f, 0.0f, 12, 0, 0);
}

void ExpectNoTestShots() {
  for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool) EXPECT_EQ(b->active, 0);
  for (const cEffectObjectBase* e : ObjectLists::EffectPool) EXPECT_EQ(e->active, 0);
}

class TalkEngine : public ::testing::Test {
 protected:
  TalkEngine() {
    talk = TalkDataRecord{};
    InputState = InputStateRecord{};
  }
  ~TalkEngine() override { InputState = InputStateRecord{}; }
  // Writes the input words directly instead of going through UpdateInput, so UpdateTalkInput sees
  // exactly these bits as one frame's pressed and held state.
  void Press(uint16_t pressed, uint16_t held = 0) {
    InputState.pressed = pressed;
    InputState.held = held;
  }
  // A frame of the engine's drawing with emptied batches.
  void DrawFrame() {
    // Emptying slots 38, 53 and 55 first means Quads(38) afterwards holds only what this one
    // DrawTalk call queued.
    for (int slot : {38, 53, 55}) SlotSprite(slot)->ResetBuffer();
    DrawTalk(talk);
  }
  StageRunner run;
  TalkDataRecord talk;
};

TEST_F(TalkEngine, InputTable) {
  struct Case {
    const char* what;
    uint16_t pressed, held;
    uint8_t hidden;
    int windowFade;
    uint8_t busy1;
    int window;
    // expected
    int step;
    uint8_t hiddenAfter;
    int windowFadeAfter;
    int windowAfter;
  };
  // Each row gives the state before UpdateTalkInput, then the expected step, hidden, windowFade
  // and window. Cancel hides only once windowFade has reached 20 (19 does nothing), and it zeroes
  // windowFade on both hiding and showing again. A busy picture stops confirm and ChangeF, but not
  // cancel.
  const Case cases[] = {
      {"confirm advances", BtnMagic, 0, 0, 20, 0, 1, 1, 0, 20, 1},
      {"confirm turns window 0 into 1", BtnMagic, 0, 0, 5, 0, 0, 1, 0, 5, 1},
      {"ChangeF in its first frame does nothing", BtnChangeF, 0, 0, 20, 0, 1, 0, 0, 20, 1},
      {"ChangeF held advances", 0, BtnChangeF, 0, 20, 0, 1, 1, 0, 20, 1},
      {"confirm beats cancel", BtnMagic | BtnJump, 0, 0, 20, 0, 1, 1, 0, 20, 1},
      {"held ChangeF beats cancel", BtnJump, BtnChangeF, 0, 20, 0, 1, 1, 0, 20, 1},
      {"busy picture blocks confirm", BtnMagic, 0, 0, 20, 1, 1, 0, 0, 20, 1},
      {"busy picture blocks ChangeF", 0, BtnChangeF, 0, 20, 1, 1, 0, 0, 20, 1},
      {"busy picture blocks the unhide too", BtnMagic, 0, 1, 20, 1, 1, 0, 1, 20, 1},
      {"cancel before the window faded in", BtnJump, 0, 0, 19, 0, 1, 0, 0, 19, 1},
      {"cancel once faded in hides", BtnJump, 0, 0, 20, 0, 1, 0, 1, 0, 1},
      {"cancel while hidden shows again from 135", BtnJump, 0, 1, 12, 0, 1, 0, 0, 0, 1},
      {"confirm while hidden only unhides", BtnMagic, 0, 1, 12, 0, 1, 0, 0, 12, 1},
      {"ChangeF while hidden only unhides", 0, BtnChangeF, 1, 12, 0, 1, 0, 0, 12, 1},
      {"cancel is not blocked by a busy picture", BtnJump, 0, 0, 20, 1, 1, 0, 1, 0, 1},
      {"other buttons do nothing", BtnDash | BtnLeft, BtnRight, 0, 20, 0, 1, 0, 0, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh record, so steps from earlier rows do not add up. busy1 lives
    // in the global EventImageState and is set again on every row.
    talk = TalkDataRecord{};
    talk.hidden = c.hidden;
    talk.windowFade = c.windowFade;
    talk.window = c.window;
    EventImageState.busy1 = c.busy1;
    Press(c.pressed, c.held);
    UpdateTalkInput(talk);
    EXPECT_EQ(talk.step, c.step);
    EXPECT_EQ(talk.hidden, c.hiddenAfter);
    EXPECT_EQ(talk.windowFade, c.windowFadeAfter);
    EXPECT_EQ(talk.window, c.windowAfter);
  }
}

// Scripted buttons go through UpdateInput. In frame 1 ChangeF is only pressed, so nothing happens.
// From frame 2 it is held, so the talk moves one step per frame: 0, 1, 2, 3.
TEST_F(TalkEngine, HoldingChangeFAdvancesFromTheSecondFrameOnce) {
  // Driven through the real input words: down in frame 1 (pressed), then held.
  SetScriptedButtons(BtnChangeF);
  int steps[4];
  for (int& s : steps) {
    UpdateInput();
    UpdateTalkInput(talk);
    s = talk.step;
  }
  SetScriptedButtons(-1);
  EXPECT_EQ(steps[0], 0);
  EXPECT_EQ(steps[1], 1);
  EXPECT_EQ(steps[2], 2);
  EXPECT_EQ(steps[3], 3);
}

// The fade starts at 1 on a new face and gains 1 per call, capped at 10. Sixteen calls with the
// same face end at 10. Switching speaker or returning with the same face keeps the fade. A new
// face or a changed shown flag restarts it.
TEST_F(TalkEngine, SpeakerFadeRestartsOnANewFaceOrShownFlagOnly) {
  SetTalkSpeaker(talk, 1, 1, 4);
  EXPECT_EQ(talk.fade01[1], 1);  // the first frame already has fade 1
  for (int i = 0; i < 15; ++i) SetTalkSpeaker(talk, 1, 1, 4);
  EXPECT_EQ(talk.fade01[1], 10);  // held at 10
  SetTalkSpeaker(talk, 0, 1, 2);
  EXPECT_EQ(talk.speaker, 0);
  EXPECT_EQ(talk.fade01[1], 10);  // the former speaker keeps its fade
  SetTalkSpeaker(talk, 1, 1, 4);
  EXPECT_EQ(talk.fade01[1], 10);  // back with the same face: full at once
  SetTalkSpeaker(talk, 1, 1, 5);
  EXPECT_EQ(talk.fade01[1], 1);  // a new face fades in again
  SetTalkSpeaker(talk, 3, 1, 5);
  EXPECT_EQ(talk.fade23[1], 1);
  SetTalkSpeaker(talk, 3, 0, 5);
  EXPECT_EQ(talk.fade23[1], 1);  // the shown flag changed: restart, then +1
  EXPECT_EQ(talk.shown23[1], 0);
}

TEST_F(TalkEngine, SpeakerOutsideThePositionsOnlyMovesTheSpeaker) {
  talk.window = 1;
  talk.windowFade = 7;
  const TalkDataRecord before = talk;
  // Positions 7 and -1 are outside 0..3. They change only the speaker and the window bookkeeping;
  // no face or fade moves.
  SetTalkSpeaker(talk, 7, 1, 3);
  SetTalkSpeaker(talk, -1, 1, 3);
  EXPECT_EQ(talk.speaker, -1);
  // prevWindow was still 0 from the fresh record, so setting window to 1 counts as a change, which
  // resets windowFade.
  EXPECT_EQ(talk.windowFade, 0);  // the window changed since the last call (0 -> 1)
  EXPECT_EQ(talk.prevWindow, 1);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(talk.face01[p], before.face01[p]);
    EXPECT_EQ(talk.face23[p], before.face23[p]);
    EXPECT_EQ(talk.fade01[p], before.fade01[p]);
  }
  // No name plate for a speaker outside 0..3.
  DrawFrame();
  // DrawFrame has just drawn the window into slot 38. Clearing it leaves only the name plate's
  // quads, if any, to be checked.
  SlotSprite(38)->ResetBuffer();
  DrawTalkNamePlate(talk, 1);
  EXPECT_TRUE(StageRunner::Quads(38).empty());
}

TEST_F(TalkEngine, WindowFadesInOverTwentyFramesAndHidesOnRequest) {
  talk.window = 1;
  DrawFrame();
  auto q = StageRunner::Quads(38);
  ASSERT_EQ(q.size(), 1u);
  // The window alpha is 135 + 6 × windowFade. The first draw counts the fade up to 1, giving 141.
  // Thirty-one draws clamp the fade at 20, so the alpha is 135 + 120 = 255.
  EXPECT_EQ(q[0].argb, (static_cast<uint32_t>(135 + 6) << 24) | 0xFFFFFFu);
  EXPECT_FLOAT_EQ(q[0].x, 28);
  EXPECT_FLOAT_EQ(q[0].y, 374);
  EXPECT_FLOAT_EQ(q[0].w, 745);
  EXPECT_FLOAT_EQ(q[0].h, 217);
  for (int i = 0; i < 30; ++i) DrawFrame();
  EXPECT_EQ(talk.windowFade, 20);
  EXPECT_EQ(StageRunner::Quads(38)[0].argb, 0xFFFFFFFFu);

  // Window 0 is drawn at its fade without counting.
  talk.window = 0;
  talk.windowFade = 3;
  DrawFrame();
  EXPECT_EQ(talk.windowFade, 3);
  // Window 0 draws at its stored fade without counting it up: 3 gives 135 + 18 = 153.
  EXPECT_EQ(StageRunner::Quads(38)[0].argb, (static_cast<uint32_t>(135 + 18) << 24) | 0xFFFFFFu);

  struct Hide {
    const char* what;
    int window;
    uint8_t hidden, busy1;
  };
  // Window 2, a hidden talk, or picture 1 still fading each leave the window undrawn.
  for (const Hide& h : {Hide{"window 2", 2, 0, 0}, Hide{"hidden", 1, 1, 0}, Hide{"picture 1 fading", 1, 0, 1}}) {
    SCOPED_TRACE(h.what);
    talk.window = h.window;
    talk.hidden = h.hidden;
    EventImageState.busy1 = h.busy1;
    DrawFrame();
    EXPECT_TRUE(StageRunner::Quads(38).empty());
  }
}

// DrawTalk compares character with prevCharacter for each position. Any change zeroes that
// position's fade and records the new character, even when the face stays the same.
TEST_F(TalkEngine, CharacterChangeRestartsThePositionsFade) {
  talk.character[1] = TalkAsuka;
  talk.fade01[1] = 10;
  DrawFrame();
  EXPECT_EQ(talk.fade01[1], 0);  // the character changed from 0
  talk.fade01[1] = 10;
  DrawFrame();
  EXPECT_EQ(talk.fade01[1], 10);
  talk.character[1] = TalkTubaki;  // same face, new character: slide and fade again
  DrawFrame();
  EXPECT_EQ(talk.fade01[1], 0);
  EXPECT_EQ(talk.prevCharacter[1], TalkTubaki);
}

TEST_F(TalkEngine, NamePlateRowAndAlpha) {
  talk.speaker = 1;
  talk.fade01[1] = 4;
  DrawTalkNamePlate(talk, 3);
  auto q = StageRunner::Quads(38);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 745);
  EXPECT_FLOAT_EQ(q[0].sy, 62);
  EXPECT_FLOAT_EQ(q[0].sw, 122);
  EXPECT_FLOAT_EQ(q[0].sh, 31);
  EXPECT_FLOAT_EQ(q[0].x, 38);
  EXPECT_FLOAT_EQ(q[0].y, 379);
  // The plate's alpha rises 12 per fade step: fade 4 gives 135 + 48 = 183. Its position, 38, 379,
  // is 10 and 5 in from the window's corner at 28, 374.
  EXPECT_EQ(q[0].argb, (static_cast<uint32_t>(135 + 48) << 24) | 0xFFFFFFu);
  SlotSprite(38)->ResetBuffer();
  EventImageState.busy1 = 1;
  // A fading picture hides the name plate, just as it hides the window.
  DrawTalkNamePlate(talk, 3);
  EXPECT_TRUE(StageRunner::Quads(38).empty());
}

// Every field is filled with a nonzero value first. The checks can then tell which fields
// BeginTalk clears and which it keeps.
TEST_F(TalkEngine, BeginTalkClearsTheFrameAndKeepsThePositionsTwoAndThree) {
  talk.step = 9;
  talk.window = talk.prevWindow = 2;
  talk.windowFade = 17;
  talk.textX = talk.textY = 1;
  talk.speaker = 3;
  talk.done = 1;
  talk.hidden = 1;
  for (int p = 0; p < 4; ++p) {
    talk.character[p] = talk.prevCharacter[p] = p + 1;
    TalkFade(talk, p) = TalkShown(talk, p) = TalkPrevShown(talk, p) = TalkPrevFace(talk, p) = 5;
    TalkFace(talk, p) = 7;
    talk.cellSize[p][0] = 9;
    talk.portraitX[p] = 11;
  }
  EventImageState = EventImageStateRecord{200, 100, 1, 1, 1, 1};
  // Puts one bullet and one effect into the pools, so the later check shows that BeginTalk empties
  // both.
  ActivateTestShots();
  BeginTalk(talk);
  EXPECT_EQ(StageState.talkActive, 1);
  EXPECT_EQ(talk.step, 0);
  EXPECT_EQ(talk.textX, 65);
  EXPECT_EQ(talk.textY, 440);
  EXPECT_EQ(talk.window + talk.prevWindow + talk.windowFade + talk.speaker + talk.done, 0);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(TalkFade(talk, p) + TalkShown(talk, p) + TalkPrevShown(talk, p) + TalkPrevFace(talk, p), 0);
    EXPECT_EQ(TalkFace(talk, p), 7);
    EXPECT_EQ(talk.cellSize[p][0], 9);
    EXPECT_EQ(talk.portraitX[p], 11);
    // Only positions 0 and 1 lose their character and previous character. Positions 2 and 3 keep
    // theirs, as do every position's face, cell size and portrait x.
    EXPECT_EQ(talk.character[p], p < 2 ? 0 : p + 1);
    EXPECT_EQ(talk.prevCharacter[p], p < 2 ? 0 : p + 1);
  }
  // The hidden flag set above survives BeginTalk, unlike the step and window fields.
  EXPECT_EQ(talk.hidden, 1);
  EXPECT_EQ(EventImageState.alpha1 + EventImageState.alpha2, 0);
  EXPECT_EQ(EventImageState.show1 + EventImageState.show2 + EventImageState.busy1 + EventImageState.busy2, 0);
  ExpectNoTestShots();
}

TEST_F(TalkEngine, EndTalkRestsTheTalkAndKeepsSlots61And64) {
  talk.step = 12;
  talk.window = talk.prevWindow = 1;
  talk.windowFade = 20;
  talk.hidden = 1;
  talk.speaker = 2;
  for (int p = 0; p < 4; ++p) {
    talk.character[p] = p + 1;
    TalkFade(talk, p) = TalkShown(talk, p) = TalkPrevShown(talk, p) = TalkPrevFace(talk, p) = 5;
    TalkFace(talk, p) = 7;
    talk.cellSize[p][0] = talk.cellSize[p][1] = 9;
  }
  StageState.talkActive = 1;
  EndTalk(talk);
  // A second EndTalk must leave the same result as one call: the checks below hold after both.
  EndTalk(talk);  // owners may call it a second time
  // EndTalk marks done on the record it is given. The global TalkData, read through talkDone, is a
  // different record and stays at 0.
  EXPECT_EQ(talkDone, 0);  // the static record is untouched by a local one
  EXPECT_EQ(talk.done, 1);
  EXPECT_EQ(StageState.talkActive, 0);
  EXPECT_EQ(talk.step + talk.window + talk.prevWindow + talk.windowFade + talk.speaker + talk.hidden, 0);
  EXPECT_EQ(talk.textX, 65);
  EXPECT_EQ(talk.textY, 440);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(TalkFade(talk, p) + TalkShown(talk, p) + TalkPrevShown(talk, p) + TalkPrevFace(talk, p), 0);
    // EndTalk sets every position's cell size to 300 × 500, while character and face keep the
    // values set above.
    EXPECT_EQ(talk.cellSize[p][0], 300);
    EXPECT_EQ(talk.cellSize[p][1], 500);
    EXPECT_EQ(talk.character[p], p + 1);
    EXPECT_EQ(TalkFace(talk, p), 7);
  }
  // Of slots 53 to 64, EndTalk releases all but 61 and 64. Slots 52 and 65, just outside that
  // range, keep their sprites.
  for (int slot = 53; slot <= 64; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(SpriteSlots[static_cast<std::size_t>(slot)].sprite != nullptr, slot == 61 || slot == 64);
  }
  EXPECT_NE(SpriteSlots[52].sprite, nullptr);
  EXPECT_NE(SpriteSlots[65].sprite, nullptr);
}

TEST_F(TalkEngine, InitTalkDataGivesTheStartUpValues) {
  TalkData.textX = 65;
  TalkData.portraitX[2] = 7;
  TalkData.done = 1;
  InitTalkData();
  // The start-up text position, 120, 375, differs from the 65, 440 that BeginTalk and EndTalk set.
  // The portraitX value of 7 written above is overwritten with -40.
  EXPECT_EQ(TalkData.textX, 120);
  EXPECT_EQ(TalkData.textY, 375);
  EXPECT_EQ(TalkData.portraitX[0], 40);
  EXPECT_EQ(TalkData.portraitX[1], 360);
  EXPECT_EQ(TalkData.portraitX[2], -40);
  EXPECT_EQ(TalkData.portraitX[3], 480);
  EXPECT_EQ(TalkData.cellSize[3][1], 500);
  EXPECT_EQ(talkDone, 0);
}

}  // namespace

}  // namespace talk_engine_test
}  // namespace
