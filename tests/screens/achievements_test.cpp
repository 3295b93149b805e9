// The achievements screen: cursor and page moves, the cells by state, the play time, and the
// texts in both languages.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "core/SaveData.h"
#include "platform/SjisText.h"
#include "platform/CFontSprite2D.h"
#include "platform/CSprite2D.h"
#include "screens/Title.h"
#include "screens/TitleFixture.h"
#include "stage/Player.h"
#include "support/LfdWriter.h"
#include "support/TgaWriter.h"
#include "talk/AchievementText.h"

namespace {
namespace achievements_test {

namespace {

class AchievementsTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    for (int& s : AchievementData.state) s = 0;
  }
  void TearDown() override {
    for (int& s : AchievementData.state) s = 0;
    GameData.Language = 2;
    TitleTest::TearDown();
  }
  void Open() {
    AtMenu(2);
    Press(BtnMagic);
    ASSERT_EQ(TitleData.achievementsOpen, 1);
    Idle();
    Hush();
  }
};

std::string Utf8(const char* sjis) { return sjis ? SjisToUtf8(sjis) : std::string("(none)"); }

}  // namespace

TEST_F(AchievementsTest, CursorAndPageMovesWrapAcrossColumnsAndPages) {
  struct Case {
    int cursor, page, buttons, toCursor, toPage;
  } cases[] = {
      {5, 5, BtnRight, 5, 0},  {2, 0, BtnLeft, 2, 5},     {3, 2, BtnDown, 4, 2},   {4, 2, BtnUp, 3, 2},
      {7, 1, BtnDown, 0, 1},   {0, 1, BtnUp, 7, 1},       {1, 3, BtnRight, 5, 3},  {6, 3, BtnLeft, 2, 3},
      {0, 5, BtnChangeF, 0, 0}, {0, 0, BtnRemove, 0, 5},
      // All six in one frame, in the order Down, Up, Right, Left, ChangeF, Remove.
      {7, 0, BtnDown | BtnUp | BtnRight | BtnLeft | BtnChangeF | BtnRemove, 3, 1},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor << "/" << c.page << " buttons " << c.buttons);
    AchievementData.cursor = c.cursor;
    AchievementData.page = c.page;
    Hush();
    Tap(c.buttons);
    EXPECT_EQ(AchievementData.cursor, c.toCursor);
    EXPECT_EQ(AchievementData.page, c.toPage);
    EXPECT_TRUE(Playing("SE/submenuopen.wav"));
  }
  // The cursor box follows the cell: left column at x 148, right at 424, rows 76 apart.
  AchievementData.cursor = 6;
  Idle();
  EXPECT_EQ(QuadsAt(Quads(3), 424, 123 + 76 * 2, 232, 44).size(), 1u);
  Press(BtnJump);
  EXPECT_EQ(TitleData.achievementsOpen, 0);
  EXPECT_EQ(TitleData.frames, 0);
  EXPECT_TRUE(Playing("SE/menucancel.wav"));
}

TEST_F(AchievementsTest, OpeningResetsTheCursorAndGrantsWhatTheLoadedGameShows) {
  AchievementData.cursor = 5;
  AchievementData.page = 3;
  Player.lives = 100;
  Open();
  EXPECT_EQ(AchievementData.cursor, 0);
  EXPECT_EQ(AchievementData.page, 0);
  EXPECT_EQ(AchievementData.state[24], 2);
  Player.lives = 5;
}

TEST_F(AchievementsTest, CellsShowEachStateAndThePlayTimeReachesItsLimit) {
  AchievementData.state[8] = 1;
  AchievementData.state[9] = 2;
  AchievementData.state[15] = 2;
  GameData.totalPlaySeconds = 3599999;
  Open();
  AchievementData.page = 1;
  Idle();
  // Cell 0 (achievement 8, hint), cell 1 (9, achieved), cell 2 (10, hidden), cell 7 (15, achieved).
  const struct {
    float px, py, lx, ly;
    int state;
  } cells[] = {{127, 104, 210, 127, 1}, {318, 180, 187, 203, 2}, {127, 256, 210, 279, 0}, {594, 332, 463, 355, 2}};
  for (const auto& c : cells) {
    auto picture = QuadsAt(Quads(3), c.px, c.py, 82, 82);
    auto label = QuadsAt(Quads(3), c.lx, c.ly, 131, 36);
    ASSERT_EQ(picture.size(), 1u);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(picture[0].sx, 800.0f - 82 * c.state);
    EXPECT_EQ(label[0].sy, 36.0f * c.state);
  }
  EXPECT_EQ(QuadsAt(Quads(3), 615, 84, 19, 21).at(0).sx, 655.0f + 19);
  std::string shown;
  for (int k = 0; k < 9; ++k) {
    auto q = QuadsAt(Quads(0), 540.0f + 13 * k, 515, 10, 17);
    ASSERT_EQ(q.size(), 1u) << k;
    shown += q[0].sx == 930.0f ? ':' : static_cast<char>('0' + static_cast<int>(q[0].sx - 800) / 10);
  }
  EXPECT_EQ(shown, "999:59:59");
  EXPECT_EQ(AchievementData.textX, 140);
  EXPECT_EQ(AchievementData.textY, 435);
}

// A state the game never gives (a hand-edited save's, taken as written) shows its cell as hidden,
// whatever its size, and stays as it is.
TEST_F(AchievementsTest, AStateOutsideTheThreeShowsItsCellHiddenAndStays) {
  AchievementData.state[8] = INT_MAX;
  AchievementData.state[9] = INT_MIN;
  AchievementData.state[10] = 7;
  Open();
  AchievementData.page = 1;
  Idle();
  const struct {
    float px, py, lx, ly;
  } cells[] = {{127, 104, 210, 127}, {318, 180, 187, 203}, {127, 256, 210, 279}};
  for (const auto& c : cells) {
    auto picture = QuadsAt(Quads(3), c.px, c.py, 82, 82);
    auto label = QuadsAt(Quads(3), c.lx, c.ly, 131, 36);
    ASSERT_EQ(picture.size(), 1u);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(picture[0].sx, 800.0f);
    EXPECT_EQ(label[0].sy, 0.0f);
  }
  EXPECT_EQ(AchievementData.state[8], INT_MAX);
  EXPECT_EQ(AchievementData.state[9], INT_MIN);
  EXPECT_EQ(AchievementData.state[10], 7);
}

TEST_F(AchievementsTest, TextsFollowTheStateInBothLanguages) {
  struct Case {
    int index, state;
    const char* en;  // a piece of the English text; null: none
    const char* jp;
  } cases[] = {
      {0, 0, "Still a secret.", "まだ内緒です。"},
      {0, 1, "Still a secret.", "まだ内緒です。"},
      {0, 2, "World 1 cleared!", "１ワールドをクリア！"},
      {3, 1, nullptr, nullptr},  // no hint: nothing
      {3, 3, nullptr, nullptr},  // not a state
      {24, 2, "100 lives or more", "１００人"},
      {39, 1, "under 8 hours", "エキストラまでのクリアを早く"},
      {44, 2, "3900 seconds", "６５分３０秒以内"},
      {45, 2, "final boss", "感謝がこんな小さなウィンドウに入りき"},
      {32, 1, "20 times", "ステージセレクトにあんまり戻っちゃだめです。"},
      {40, 2, "10 or fewer exits", "５ミス以内"},
      {34, 1, "picked up", "使ったかしら…。\n魔法の勉強頑張ろう！"},
      {47, 1, "Will anyone", "ここに辿り着く人"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " in state " << c.state);
    AchievementData.state[c.index] = c.state;
    const std::string en = Utf8(AchievementText(c.index, 2)), jp = Utf8(AchievementText(c.index, 0));
    if (c.en) {
      EXPECT_NE(en.find(c.en), std::string::npos) << en;
      EXPECT_NE(jp.find(c.jp), std::string::npos) << jp;
    } else {
      EXPECT_EQ(en, "(none)");
      EXPECT_EQ(jp, "(none)");
    }
    AchievementData.state[c.index] = 0;
  }
  // Text 45 ends in the middle of a word, as it always has.
  AchievementData.state[45] = 2;
  const std::string jp45 = Utf8(AchievementText(45, 1));
  EXPECT_EQ(jp45.substr(jp45.size() - std::strlen("入りき")), "入りき");
  AchievementData.state[45] = 0;
  for (int index : {-1, 48, 69, 70}) EXPECT_EQ(AchievementText(index, 2), nullptr) << index;

  // Every achievement has an achieved text of two lines in English; the hints are exactly the 28
  // entries that have one (entry 0's is the locked label).
  const int withHint[] = {0,  1,  2,  5,  6,  9,  10, 13, 14, 17, 18, 21, 22, 28,
                          31, 32, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47};
  int hints = 0;
  for (int i = 0; i < kAchievementCount; ++i) {
    AchievementData.state[i] = 2;
    const std::string done = Utf8(AchievementText(i, 2));
    EXPECT_EQ(std::count(done.begin(), done.end(), '\n'), 1) << i;
    AchievementData.state[i] = 1;
    const bool has = AchievementText(i, 2) != nullptr;
    EXPECT_EQ(has, AchievementText(i, 0) != nullptr) << i;
    EXPECT_EQ(has, std::find(std::begin(withHint), std::end(withHint), i) != std::end(withHint)) << i;
    hints += has;
    AchievementData.state[i] = 0;
  }
  EXPECT_EQ(hints, 28);
}

namespace {
// A font with glyphs for the printable ASCII characters only: an English text leaves quads, a
// Japanese one none.
std::vector<uint8_t> AsciiFont() {
  testsupport::LfdLayout layout;
  layout.sheetWidth = 64;
  layout.sheetHeight = 64;
  layout.sheets = {"asciifont"};
  for (int c = 0x21; c < 0x7F; ++c) layout.glyphs.push_back({static_cast<uint16_t>(c), 0, 0, 7, 0, 0, 0, 8, 8});
  return testsupport::BuildLfd(layout);
}
}  // namespace

TEST_F(AchievementsTest, TheScreenDrawsTheTextOfTheLanguageSetting) {
  h_.WriteDataFile("font.lfd", AsciiFont());
  h_.WriteDataFile("asciifont.tga", testsupport::BuildTga(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF)));
  if (FontSprites[0]) FontSprites[0]->Release();
  FontSprites[0] = CFontSprite2D::Create("font.lfd", ".tga", 14, 2048);
  ASSERT_NE(FontSprites[0], nullptr);
  Open();
  auto glyphs = [] { return FontSprites[0]->SheetSprite(0)->Vertices().size() / 6; };
  EXPECT_EQ(glyphs(), std::strlen("Stillasecret."));  // spaces leave no quad
  GameData.Language = 1;
  Idle();
  EXPECT_EQ(glyphs(), 0u);
  GameData.Language = 2;
  AchievementData.state[0] = 2;
  Idle();
  EXPECT_GT(glyphs(), 30u);
}

}  // namespace achievements_test
}  // namespace
