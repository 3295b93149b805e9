#pragma once
// The conversation engine: the one talk record, starting and ending a talk, the speaker, the
// talk window with its portraits and name plates, and the advance and hide keys.
//
// An owner (a boss's drawing step or a TalkEvent) calls BeginTalk once, then every frame calls
// its scene routine (talk/TalkScene.h) and reads talkDone; the scene routine ends the talk with
// EndTalk. While a talk runs StageState.talkActive is set, so the world does not step.
#include <cstdint>

// Speaker positions: 0 left, 1 right, 2 left-second, 3 right-second.
constexpr int kTalkPositions = 4;

// TalkCharacter: who stands at a position. Any other number shows no portrait and no plate.
enum TalkCharacter : int32_t {
  TalkNobody = 0,
  TalkDodeza = 1,
  TalkAsuka = 2,
  TalkTubaki = 3,
  TalkHina = 4,
  TalkFalilina = 5,
  TalkLusha = 6,
  TalkHituji = 10,
};

struct TalkDataRecord {
  int32_t character[4] = {0, 0, 0, 0};  // TalkCharacter at each speaker position
  int32_t prevCharacter[4] = {0, 0, 0, 0};  // as of the last DrawTalk
  int32_t portraitX[4] = {40, 360, -40, 480};  // base position of the face drawn last
  int32_t portraitY[4] = {0, 0, 0, 0};
  int32_t shown01[2] = {0, 0};  // 1: the portrait of position 0 / 1 is visible
  int32_t prevShown01[2] = {0, 0};
  int32_t shown23[2] = {0, 0};
  int32_t prevShown23[2] = {0, 0};
  int32_t cellSize[4][2] = {{300, 500}, {300, 500}, {300, 500}, {300, 500}};
  int32_t fade01[2] = {0, 0};  // fade-in 0..10 of positions 0 and 1
  int32_t face01[2] = {0, 0};
  int32_t prevFace01[2] = {0, 0};
  int32_t fade23[2] = {0, 0};
  int32_t face23[2] = {0, 0};
  int32_t prevFace23[2] = {0, 0};
  int32_t speaker = 0;  // position of the last SetTalkSpeaker
  int32_t window = 0;   // 1 normal, 0 drawn without fading, 2 or more hidden
  int32_t prevWindow = 0;
  int32_t windowFade = 0;  // 0..20
  int32_t step = 0;        // current step of the running scene
  int32_t textX = 120, textY = 375;
  uint8_t hidden = 0;  // the player has hidden the window
  uint8_t done = 0;    // talkDone
};
extern TalkDataRecord TalkData;
// The done byte of TalkData: 1 once the last talk has ended. Owners poll it.
extern uint8_t& talkDone;

// The entries of the pair arrays by position 0..3 (the caller checks the position).
int32_t& TalkShown(TalkDataRecord& talk, int position);
int32_t& TalkPrevShown(TalkDataRecord& talk, int position);
int32_t& TalkFade(TalkDataRecord& talk, int position);
int32_t& TalkFace(TalkDataRecord& talk, int position);
int32_t& TalkPrevFace(TalkDataRecord& talk, int position);
inline bool IsTalkPosition(int position) { return position >= 0 && position < kTalkPositions; }

// The program-start values.
void InitTalkData();

// Starts a talk: step 0, text at (65, 440), fades, shown flags, speaker, window and the
// characters of positions 0 and 1 cleared, done 0; talkActive on; the event pictures hidden;
// every player bullet and effect switched off. Positions 2 and 3, faces, cells and hidden stay.
void BeginTalk(TalkDataRecord& talk);
// Ends it: talkDone on, talkActive off, the talk state back to rest and the portrait slots 53-60,
// 62 and 63 released (61 and 64 keep their images). Harmless a second time.
void EndTalk(TalkDataRecord& talk);

// Makes `position` the speaker with a face and a shown flag; a new face, or a position coming
// into view, restarts its fade. A position outside 0..3 only becomes the speaker.
void SetTalkSpeaker(TalkDataRecord& talk, int position, int shown, int face);
// The window (slot 38) and the portraits, once per frame after the scene's step.
void DrawTalk(TalkDataRecord& talk);
// Name plate `plate` (its row in talksystem.png, from 1) of the current speaker.
void DrawTalkNamePlate(TalkDataRecord& talk, int plate);
// Confirm or a held ChangeF advances a step (or brings a hidden window back); cancel hides the
// window once it has faded in, or brings it back. Nothing advances while picture 1 fades.
void UpdateTalkInput(TalkDataRecord& talk);

// The seven portrait drawers (TalkPortraits.cpp), called by DrawTalk.
void DrawPortraitDodeza(TalkDataRecord& talk);
void DrawPortraitAsuka(TalkDataRecord& talk);
void DrawPortraitTubaki(TalkDataRecord& talk);
void DrawPortraitHina(TalkDataRecord& talk);
void DrawPortraitFalilina(TalkDataRecord& talk);
void DrawPortraitLusha(TalkDataRecord& talk);
void DrawPortraitHituji(TalkDataRecord& talk);

// The achievement texts are in talk/AchievementText.h; the shop's item names and clerk lines in
// screens/Shop.h.
