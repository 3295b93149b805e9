#pragma once
// The conversation services the stage and the bosses call: the one talk record, starting and
// ending a talk, and the English text routines. The scene scripts, the talk window and the
// texts themselves come with the conversation engine.
#include <cstdint>

struct TalkDataRecord {
  int32_t character[4] = {0, 0, 0, 0};  // TalkCharacter at each speaker position
  int32_t prevCharacter[4] = {0, 0, 0, 0};
  int32_t portraitX[4] = {40, 360, -40, 480};
  int32_t portraitY[4] = {0, 0, 0, 0};
  int32_t shown01[2] = {0, 0};
  int32_t prevShown01[2] = {0, 0};
  int32_t shown23[2] = {0, 0};
  int32_t prevShown23[2] = {0, 0};
  int32_t cellSize[4][2] = {{300, 500}, {300, 500}, {300, 500}, {300, 500}};
  int32_t fade01[2] = {0, 0};
  int32_t face01[2] = {0, 0};
  int32_t prevFace01[2] = {0, 0};
  int32_t fade23[2] = {0, 0};
  int32_t face23[2] = {0, 0};
  int32_t prevFace23[2] = {0, 0};
  int32_t speaker = 0;
  int32_t window = 0;  // 1 normal, 0 drawn without fading, 2 or more hidden
  int32_t prevWindow = 0;
  int32_t windowFade = 0;
  int32_t step = 0;  // current step of the running scene
  int32_t textX = 120, textY = 375;
  uint8_t hidden = 0;
  uint8_t done = 0;  // talkDone
};
extern TalkDataRecord TalkData;

// Starts a conversation: talkActive on, the talk's step, window and fades cleared, the event
// pictures hidden, every player bullet and effect switched off.
void BeginTalk(TalkDataRecord& talk);
// Ends it: the done flag, talkActive off, the portrait slots 53-60, 62 and 63 released
// (61 and 64 stay loaded).
void EndTalk(TalkDataRecord& talk);

// English text routines (drawn with the proportional font). Indexes outside their tables
// draw nothing. The achievement texts are in talk/AchievementText.h.
void DrawItemNameEN(int y, int x, int item);
void DrawShopTalkEN();
