// Hint signboards: the bubble grows while she is near and shrinks after, the rabbit's sound at
// 28, the text only in a full bubble of a running game, the looks, the ids without a text and
// the moon sign's rabbit friendship.
#include "MarkerWorld.h"
#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "enemies/Signs.h"
#include "platform/CFontSprite2D.h"
#include "texts/MoonHints.h"
#include "texts/SignHints.h"

namespace {
namespace signs_test {

namespace {

class SignTest : public GimmickTest {
 protected:
  void SetUp() override {
    GimmickTest::SetUp();
    GameData = GameDataRecord{};
    StageSelectData = StageSelectDataRecord{};
    // A font that records nothing but exists, so the text calls reach a sprite.
    savedFonts_ = FontSprites;
  }
  void TearDown() override {
    FontSprites = savedFonts_;
    GameData = GameDataRecord{};
    GimmickTest::TearDown();
  }
  std::vector<CFontSprite2D*> savedFonts_;
};

// The bubble's quad for a size c.
void ExpectBubble(int c) {
  const std::vector<QuadRecord> q = StageRunner::Quads(26);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].x, 400.0f - 7.0f * static_cast<float>(c));
  EXPECT_FLOAT_EQ(q[0].y, 260.0f - 5.0f * static_cast<float>(c));
  EXPECT_FLOAT_EQ(q[0].w, 15.0f * static_cast<float>(c));
  EXPECT_FLOAT_EQ(q[0].h, 10.0f * static_cast<float>(c));
  EXPECT_FLOAT_EQ(q[0].sx, 448.0f);
  EXPECT_FLOAT_EQ(q[0].sy, 310.0f);
}

TEST_F(SignTest, BubbleGrowsNearHerWithTheSoundOnceAndShrinksAfter) {
  SoundProbe sounds({"SE/usagitalk.wav"});
  ASSERT_TRUE(sounds.Loaded("SE/usagitalk.wav"));
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* sign = CreateEnemyObject(1000.0f, 500.0f, 203, 0, 0.0f, 0, 3);
  PlacePlayer(1050.0f, 500.0f);  // exactly 50 away: near
  int soundFrame = 0, sounds_ = 0;
  for (int n = 1; n <= 40; ++n) {
    SlotSprite(26)->ResetBuffer();
    StageFrame(*sign);
    if (sounds.Started("SE/usagitalk.wav")) {
      ++sounds_;
      soundFrame = n;
    }
  }
  EXPECT_EQ(sounds_, 1);
  EXPECT_EQ(soundFrame, 15);  // the draw brings the size to 28 on the 15th frame
  // Full: 30 in every draw, 31 after the update.
  SlotSprite(26)->ResetBuffer();
  sign->Draw();
  ExpectBubble(30);

  // She leaves: one smaller per frame; coming back continues from there.
  PlacePlayer(1050.5f, 500.0f);
  for (int n = 0; n < 10; ++n) StageFrame(*sign);
  EXPECT_EQ(sign->stateTimer, 21);
  PlacePlayer(1000.0f, 500.0f);
  StageFrame(*sign);  // near is seen in this frame's contact step
  StageFrame(*sign);
  EXPECT_EQ(sign->stateTimer, 23);
  // From 23 the draws give 24, 26, 28: the sound again, once, in the third frame.
  StageFrame(*sign);
  StageFrame(*sign);
  EXPECT_FALSE(sounds.Started("SE/usagitalk.wav"));
  StageFrame(*sign);
  EXPECT_TRUE(sounds.Started("SE/usagitalk.wav"));
  for (int n = 0; n < 10; ++n) StageFrame(*sign);
  EXPECT_FALSE(sounds.Started("SE/usagitalk.wav"));
  PlacePlayer(2000.0f, 500.0f);
  for (int n = 0; n < 40; ++n) StageFrame(*sign);
  EXPECT_EQ(sign->stateTimer, 0);
}

TEST_F(SignTest, TextOnlyInAFullBubbleWhileTheGameRuns) {
  StageRunner run;
  ResetObjectWorld();
  std::vector<CFontSprite2D*> fonts = {nullptr};
  FontSprites = fonts;  // no font: the draw must still run without one
  cEnemyObjectBase* sign = CreateEnemyObject(1000.0f, 500.0f, 203, 0, 0.0f, 0, 7);
  PlacePlayer(1000.0f, 500.0f);
  for (int n = 0; n < 20; ++n) StageFrame(*sign);
  StageState.paused = 1;
  SlotSprite(26)->ResetBuffer();
  sign->DrawFrame();  // paused: only the draw runs, and the bubble stays
  ExpectBubble(30);
  StageState.paused = 0;

  const texts::Text* shop = texts::SignHints::Find(7);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(SignTextShown(30, shop, true), shop->en);
  EXPECT_EQ(SignTextShown(30, shop, false), shop->jp);
  EXPECT_EQ(SignTextShown(29, shop, true), nullptr);
  EXPECT_EQ(SignTextShown(30, texts::SignHints::Find(57), true), nullptr);
  EXPECT_EQ(SignTextShown(30, texts::SignHints::Find(-1), true), nullptr);
  StageState.paused = 1;
  EXPECT_EQ(SignTextShown(30, shop, true), nullptr);
  StageState.paused = 0;
}

TEST_F(SignTest, LooksByKindAndMode) {
  StageRunner run;
  struct Look {
    int kind, mode;
    float sx, sy;
  };
  const Look looks[] = {{203, 0, 320, 0}, {204, 0, 358, 0}, {205, 0, 396, 0}, {214, 0, 320, 56}, {216, 0, 396, 56},
                        {203, 3, 320, 56}, {203, 2, 396, 0}, {203, 9, 320, 0}, {203, -4, 320, 0}};
  for (const Look& l : looks) {
    SCOPED_TRACE(::testing::Message() << "kind " << l.kind << " mode " << l.mode);
    ResetObjectWorld();
    SlotSprite(22)->ResetBuffer();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    cEnemyObjectBase* sign = CreateEnemyObject(300.0f, 200.0f, l.kind, l.mode, 0.0f, 0, 0);
    EXPECT_EQ(sign->kind, 203);
    sign->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(22);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, l.sx);
    EXPECT_FLOAT_EQ(q[0].sy, l.sy);
    EXPECT_FLOAT_EQ(q[0].x, 300.0f - 100.0f - 19.0f);
    EXPECT_FLOAT_EQ(q[0].y, 200.0f - 50.0f - 35.0f);
    EXPECT_FLOAT_EQ(q[0].w, 38.0f);
    EXPECT_FLOAT_EQ(q[0].h, 56.0f);
  }
}

TEST_F(SignTest, TextTablesCoverTheirIds) {
  for (int id = 0; id <= 56; ++id) {
    const texts::Text* t = texts::SignHints::Find(id);
    ASSERT_NE(t, nullptr) << id;
    EXPECT_GT(std::strlen(t->en), 0u) << id;
    EXPECT_GT(std::strlen(t->jp), 0u) << id;
  }
  for (int id : {-1, 57, 1000}) EXPECT_EQ(texts::SignHints::Find(id), nullptr) << id;
  int moon = 0;
  for (int id = -5; id <= 70; ++id) {
    bool has = false;
    for (int first : {0, 11, 21, 31, 41, 51}) {
      const int last = (first == 11 || first == 51) ? first + 5 : first + 6;
      has = has || (id >= first && id <= last);
    }
    EXPECT_EQ(texts::MoonHints::Find(id) != nullptr, has) << id;
    moon += has ? 1 : 0;
  }
  EXPECT_EQ(moon, 40);
}

TEST_F(SignTest, MoonSignNeedsTheWorldsRabbitFriends) {
  StageRunner run;
  struct World {
    int world;
    bool friends;
    bool shown;
  };
  const World worlds[] = {{1, true, true}, {6, true, true}, {3, false, false}, {7, true, false}, {8, true, false}, {0, true, false}};
  for (int language : {2, 1}) {
    for (const World& w : worlds) {
      SCOPED_TRACE(::testing::Message() << "world " << w.world << " language " << language);
      ResetObjectWorld();
      GameData = GameDataRecord{};
      GameData.Language = language;
      StageSelectData.world = w.world;
      if (w.friends) {
        for (int i = 1; i <= 6; ++i) GameData.rabbitFriend[i] = 1;
      }
      SlotSprite(22)->ResetBuffer();
      SlotSprite(26)->ResetBuffer();
      cEnemyObjectBase* sign = CreateEnemyObject(300.0f, 200.0f, 215, 0, 0.0f, 0, 0);
      EXPECT_EQ(sign->kind, 215);
      PlacePlayer(300.0f, 200.0f);
      for (int n = 0; n < 20; ++n) StageFrame(*sign);
      SlotSprite(22)->ResetBuffer();
      SlotSprite(26)->ResetBuffer();
      sign->Draw();
      EXPECT_EQ(StageRunner::Quads(22).size(), w.shown ? 1u : 0u);
      EXPECT_EQ(StageRunner::Quads(26).size(), w.shown ? 1u : 0u);
      EXPECT_EQ(sign->stateTimer, w.shown ? 30 : 20);  // a silent sign only counts its updates
      if (w.shown) {
        EXPECT_FLOAT_EQ(StageRunner::Quads(22)[0].sx, 358.0f);
        EXPECT_FLOAT_EQ(StageRunner::Quads(22)[0].sy, 56.0f);
      }
    }
  }
}

}  // namespace

}  // namespace signs_test
}  // namespace
