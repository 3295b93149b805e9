#include "talk/Talk.h"

#include "core/SpriteSlots.h"
#include "stage/EventImage.h"
#include "stage/ObjectLists.h"
#include "stage/StageState.h"

TalkDataRecord TalkData;

void BeginTalk(TalkDataRecord& talk) {
  StageState.talkActive = 1;
  talk.step = 0;
  talk.window = 0;
  talk.prevWindow = 0;
  talk.windowFade = 0;
  for (int i = 0; i < 2; ++i) {
    talk.fade01[i] = 0;
    talk.fade23[i] = 0;
  }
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
  static constexpr int kReleased[] = {53, 54, 55, 56, 57, 58, 59, 60, 62, 63};
  for (int slot : kReleased) ReleaseSpriteSlot(slot);
}

// The texts arrive with the text tables.
void DrawAchievementTextEN(int index) { (void)index; }
void DrawItemNameEN(int y, int x, int item) {
  (void)y;
  (void)x;
  (void)item;
}
void DrawShopTalkEN() {}
