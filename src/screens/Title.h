#pragma once
// The title (scene 0): the cross-shaped menu, the file select, and the sub-screens that open from
// the menu (options, key configuration, achievements, special room), each run inside the title.
#include <cstdint>

#include "stage/StageFlow.h"  // LoadTitleImages and ResetTitle, which the stage's way back calls

struct TitleDataRecord {
  int item = 0;         // 0 centre (file select), 1 up (options), 2 left (achievements), 3 right (special room), 4 down (quit)
  int frames = 0;       // since the menu or a sub-screen last opened or closed; confirms need it above 2
  int blinkFrames = 0;  // drives the cursor-bar animation
  int logoAlpha = 0;    // 0..235
  int glowAlpha = 0;    // 0..80
  int attractFrames = 0;  // 0..999
  int heroineFrames = 0, hinaFrames = 0;
  int attractRoll = 0;  // 0..219, drawn once per attract cycle
  float heroineX = -100.0f, heroineY = 530.0f;
  float hinaX = -100.0f, hinaY = 530.0f;
  float fileSlideX = 100.0f;  // the file-select tab: 800 sliding to 750
  float tabX = 100.0f;        // the other sub-screens' tab: -50 sliding to 20
  int fileRow = 0;            // 0..2 the slots, 3 the delete entry
  int deleteChoice = 0;       // 0 yes, 1 no
  uint8_t optionsOpen = 0, keyConfigOpen = 0, achievementsOpen = 0, specialOpen = 0;
  uint8_t starting = 0;  // a slot was chosen; the game start is under way
  uint8_t fileSelectOpen = 0;
  uint8_t deleteMode = 0;
  uint8_t deleteConfirm = 0;
};
extern TitleDataRecord TitleData;

enum TitleItem { TitleItemFiles = 0, TitleItemOptions = 1, TitleItemAchievements = 2, TitleItemSpecial = 3, TitleItemQuit = 4 };

constexpr int kTitleStartFrames = 64;  // frames between choosing a slot and the world map

// The static initialiser's values.
void InitTitleData();
void ReleaseTitleImages();
// Scene 0, once per frame: count, draw, then the menu or the open sub-screen.
void UpdateTitle();
void ConfirmTitleMenu();
void UpdateFileSelect();
void StartLoadedGame();
void SpawnTitleSparkles();

// Drawing (TitleDraw.cpp).
void DrawTitle();
void DrawTitleLogo();
void DrawTitleMenu();
void DrawFileSelect();
// A play time text ("12:34:56") from the title sheet's digit strip, character k at x + 13 k.
void DrawPlayTimeDigits(const char* text, float x, float y, uint32_t argb);
// The tab that the options, key configuration and achievements slide in from the left: tabX
// moves 2 pixels a frame up to 20 and the tab is drawn from `slot` at (tabX, 69).
void DrawSlidingTab(int slot, float srcX, float width);
