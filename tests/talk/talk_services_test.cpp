// Starting and ending a conversation: the stage flag, the talk's own state, the event pictures,
// the pools and the portrait slots.
#include "enemies/ObjectTestWorld.h"
#include "core/SpriteSlots.h"
#include "stage/EventImage.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"

namespace {

// Every field is given a non-zero value first, and one bullet and one effect are spawned, so that
// each reset done by BeginTalk can be seen. BeginTalk sets talkActive, zeros the step, window and
// fade state, clears both event pictures, and deactivates every pooled bullet and effect.
TEST(TalkServicesTest, BeginTalkClearsTheTalkPicturesAndPools) {
  StageRunner run;
  TalkDataRecord talk;
  talk.step = 9;
  talk.window = 2;
  talk.prevWindow = 1;
  talk.windowFade = 77;
  talk.fade01[0] = talk.fade01[1] = talk.fade23[0] = talk.fade23[1] = 5;
  EventImageState = EventImageStateRecord{200, 100, 1, 1, 1, 1};
  ActivateBullet(3, 1, 0.0f, 0.0f, 1);
  SpawnEffect(0.0f, 0.0f, 12, 0, 0);

  BeginTalk(talk);
  EXPECT_EQ(StageState.talkActive, 1);
  EXPECT_EQ(talk.step, 0);
  EXPECT_EQ(talk.window, 0);
  EXPECT_EQ(talk.prevWindow, 0);
  EXPECT_EQ(talk.windowFade, 0);
  EXPECT_EQ(talk.fade01[0] + talk.fade01[1] + talk.fade23[0] + talk.fade23[1], 0);
  EXPECT_EQ(EventImageState.alpha1, 0);
  EXPECT_EQ(EventImageState.alpha2, 0);
  EXPECT_EQ(EventImageState.show1 + EventImageState.show2 + EventImageState.busy1 + EventImageState.busy2, 0);
  for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool) EXPECT_EQ(b->active, 0);
  for (const cEffectObjectBase* e : ObjectLists::EffectPool) EXPECT_EQ(e->active, 0);
}

// EndTalk sets done and clears talkActive. It also empties portrait slots 53 to 64 except 61 and
// 64. Slots 52 and 65, which hold batches under StageRunner, stay filled, showing that the
// clearing stops at that range.
TEST(TalkServicesTest, EndTalkKeepsPortraitSlots61And64) {
  StageRunner run;  // every slot 0..69 holds a batch
  TalkDataRecord talk;
  StageState.talkActive = 1;
  EndTalk(talk);
  EXPECT_EQ(talk.done, 1);
  EXPECT_EQ(StageState.talkActive, 0);
  for (int slot = 53; slot <= 64; ++slot) {
    SCOPED_TRACE(slot);
    const bool kept = slot == 61 || slot == 64;
    EXPECT_EQ(SpriteSlots[static_cast<std::size_t>(slot)].sprite != nullptr, kept);
  }
  EXPECT_NE(SpriteSlots[52].sprite, nullptr);
  EXPECT_NE(SpriteSlots[65].sprite, nullptr);
}

}  // namespace
