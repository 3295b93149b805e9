// The shop over a stage: cursor moves past empty rows, buying and its refusals, limits per
// visit, the big spender's achievement and the music on leaving.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/ShopData.h"
#include "core/StageSelectData.h"
#include "screens/Shop.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"

namespace {
namespace shop_test {

namespace {

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    StageSelectData.world = 1;
    FixtureStage st;
    st.maps = {FixtureMap::FromPicture({
        "..............................",
        "..P...........................",
        "##############################",
    })};
    run_.Load(st);
    Player.noDamage = 1;
    run_.Step(20);
  }
  // Opens a shop the way a shop entrance does and waits out its intro.
  void Open(int shopId) {
    ShopData.shopId = shopId;
    ShopData.phase = 0;
    StageState.shopOpen = 1;
    StageState.freeze = 1;
    Idle(92);
    ASSERT_EQ(ShopData.phase, 2);
  }
  void Press(int buttons) {
    run_.Buttons(buttons);
    run_.Step();
    run_.Buttons(0);
    run_.Step();
  }
  void Idle(int frames) {
    run_.Buttons(0);
    run_.Step(frames);
  }
  // Line `number` (from 1) of a file of the save folder; slot 0's file; the global file, whose
  // achievement states start at line 6.
  std::string FileLine(const std::string& file, size_t number) const {
    std::ifstream in(saves_ / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return number <= lines.size() ? lines[number - 1] : "";
  }
  std::string SlotLine(size_t number) const { return FileLine("save00.dat", number); }
  std::string GlobalLine(size_t number) const { return FileLine("globalsave.dat", number); }
  static constexpr size_t kMoneySpentLine = 7 + 2 * kSavedStageEntries;
  static constexpr size_t kFirstAchievementLine = 6;
  // Moves the cursor to `row` from row 0 and buys what is there.
  void BuyRow(int row) {
    for (int i = 0; i < row; ++i) Press(BtnDown);
    Press(BtnMagic);
  }
  TempDir saves_;
  StageRunner run_;
};

}  // namespace

TEST_F(ShopTest, CursorSkipsEmptyRowsBothWays) {
  Open(204);  // one item
  Press(BtnDown);
  EXPECT_EQ(ShopData.cursor, 4);
  Press(BtnUp);
  EXPECT_EQ(ShopData.cursor, 0);
  Press(BtnUp);
  EXPECT_EQ(ShopData.cursor, 4);
  Press(BtnDown);
  EXPECT_EQ(ShopData.cursor, 0);
  EXPECT_EQ(ShopData.messageId, 13) << "the row's description";
}

TEST_F(ShopTest, ExactlyThePriceLeavesNothingAndTooLittleIsRefused) {
  Open(0);  // row 0: item 1 for 20
  Player.money = 19;
  Press(BtnMagic);
  EXPECT_EQ(ShopData.messageId, 24);
  EXPECT_EQ(ShopData.clerkFace, 2);
  EXPECT_EQ(Player.money, 19);
  Player.money = 20;
  const size_t objects = ObjectLists::EnemyObjects.size();
  Press(BtnMagic);
  EXPECT_EQ(ShopData.messageId, 23);
  EXPECT_EQ(Player.money, 0);
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), objects + 1);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->kind, 200);
  EXPECT_EQ(GameData.moneySpent, 20);
}

TEST_F(ShopTest, TheTwentyFirstPickupOfAVisitFails) {
  Open(0);
  Player.money = 9999;
  for (int i = 0; i < 20; ++i) Press(BtnMagic);
  EXPECT_EQ(Player.money, 9999 - 20 * 20);
  EXPECT_EQ(ShopData.messageId, 23);
  Press(BtnMagic);
  EXPECT_EQ(ShopData.messageId, 25);
  EXPECT_EQ(Player.money, 9999 - 20 * 20);
}

TEST_F(ShopTest, MidpointOncePerVisit) {
  Open(0);  // row 3: Midpoint for 20
  Player.money = 100;
  BuyRow(3);
  EXPECT_EQ(GameData.Checkpoint.set, 1);
  EXPECT_EQ(Player.money, 80);
  Press(BtnMagic);
  EXPECT_EQ(ShopData.messageId, 25);
  EXPECT_EQ(Player.money, 80);
  Press(BtnJump);  // leave, come back: it sells again
  EXPECT_EQ(StageState.shopOpen, 0);
  Open(0);
  BuyRow(3);
  EXPECT_EQ(Player.money, 60);
}

TEST_F(ShopTest, LivesStopAt999WithoutCharge) {
  struct Case {
    int shop, row, lives, wantLives, wantMoney;
  } cases[] = {{0, 2, 999, 999, 5000}, {0, 2, 998, 999, 4900}, {206, 2, 999, 999, 5000}, {206, 2, 950, 999, 2576}};
  for (const Case& c : cases) {
    Open(c.shop);
    Player.money = 5000;
    Player.lives = c.lives;
    BuyRow(c.row);
    EXPECT_EQ(Player.lives, c.wantLives) << c.shop << " " << c.lives;
    EXPECT_EQ(Player.money, c.wantMoney) << c.shop << " " << c.lives;
    Press(BtnJump);
  }
}

TEST_F(ShopTest, SpendingPastTenThousandInOnePaymentGrantsTheAchievement) {
  GameData.moneySpent = 9990;
  Open(200);  // row 0: Secret World for 3000
  Player.money = 5000;
  Press(BtnMagic);
  EXPECT_EQ(GameData.moneySpent, 12990);
  EXPECT_EQ(AchievementData.state[33], 2);
  EXPECT_EQ(GameData.secretGoal[StageIndex(7, 7)], 1);
}

TEST_F(ShopTest, RabbitFriendsOnlyInTheFirstSixWorlds) {
  for (int world : {1, 6, 7, 8, 9, 0}) {
    GameData.rabbitFriend[1] = GameData.rabbitFriend[6] = 0;
    StageSelectData.world = world;
    Open(100);  // row 2: Rabbit Friends for 1000
    Player.money = 2000;
    BuyRow(2);
    const bool sold = world >= 1 && world <= 6;
    EXPECT_EQ(ShopData.messageId, sold ? 23 : 25) << world;
    EXPECT_EQ(Player.money, sold ? 1000 : 2000) << world;
    Press(BtnJump);
  }
}

TEST_F(ShopTest, SaveKeepsThePurchaseAndAFailedSaveCostsNothing) {
  Open(100);  // row 1: Save for 20
  Player.money = 100;
  BuyRow(1);
  EXPECT_EQ(Player.money, 80);
  EXPECT_EQ(GameData.moneySpent, 20);
  // The file holds the money and the spending after the purchase: a reload does not undo it.
  EXPECT_EQ(std::stoi(SlotLine(4)), 80);
  EXPECT_EQ(std::stoi(SlotLine(kMoneySpentLine)), 20);

  // Only the global save cannot be written (a folder with something in it stands at its name): the
  // slot file holds the money as paid, so the save was bought.
  std::filesystem::remove(saves_.path() + "globalsave.dat");
  std::filesystem::create_directories(saves_.path() + "globalsave.dat/inside");
  Press(BtnMagic);
  EXPECT_EQ(Player.money, 60) << "the slot file was written: the save is paid for";
  EXPECT_EQ(GameData.moneySpent, 40);
  EXPECT_EQ(ShopData.messageId, 23);
  EXPECT_EQ(std::stoi(SlotLine(4)), 60);
  std::filesystem::remove_all(saves_.path() + "globalsave.dat");

  // The slot file cannot be written: the price goes back, with the big spender's achievement the
  // payment reached, and the file keeps what it held.
  GameData.moneySpent = 9990;
  SetSaveFolderForTest(saves_.path() + "missing/folder/");
  Press(BtnMagic);
  EXPECT_EQ(Player.money, 60) << "a failed save costs nothing";
  EXPECT_EQ(GameData.moneySpent, 9990);
  EXPECT_EQ(AchievementData.state[33], 0);
  EXPECT_EQ(ShopData.messageId, 25);
  SetSaveFolderForTest(saves_.path());
  EXPECT_EQ(std::stoi(SlotLine(4)), 60);
}

// A save whose slot file cannot be written (a folder with something in it stands at its name) gives
// back what the payment granted and nothing else: the save's own check ran before the refund and
// what it granted was earned (24 at 150 lives); the big spender's achievement that this payment
// reached goes back, and the one for all of them with it where it needed it; what was earned
// before stays. The global file says the same as the record.
TEST_F(ShopTest, AFailedSaveGivesBackOnlyWhatThePaymentGranted) {
  constexpr int kLives = 24, kSpender = 33, kAll = 47;
  struct Case {
    const char* what;
    int spent;           // moneySpent before the payment of 20
    bool spenderBefore;  // 33 earned before
    bool allBefore;      // 47 earned before
    bool othersEarned;   // every other entry 47 looks at (1..46 but 10, 20, 30, 40, 24, 33) earned
    int want33, want47;
  };
  const Case cases[] = {
      {"the payment reaches 10000", 9990, false, false, false, 0, 0},
      {"the big spender's earned before", 12000, true, false, false, 2, 0},
      {"the payment's grant would complete all of them", 9990, false, false, true, 0, 0},
      {"the save's own grant completes all of them", 12000, true, false, true, 2, 2},
      {"all of them earned before", 12000, true, true, true, 2, 2},
  };
  std::filesystem::remove(saves_.path() + "save00.dat");
  std::filesystem::create_directories(saves_.path() + "save00.dat/inside");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AchievementData = AchievementDataRecord{};
    if (c.othersEarned)
      for (int i = 1; i <= 46; ++i)
        if (i % 10 != 0 && i != kLives && i != kSpender) AchievementData.state[i] = 2;
    AchievementData.state[kSpender] = c.spenderBefore ? 2 : 0;
    AchievementData.state[kAll] = c.allBefore ? 2 : 0;
    GameData.moneySpent = c.spent;
    Open(100);  // row 1: Save for 20
    Player.lives = 150;
    Player.money = 100;
    BuyRow(1);
    EXPECT_EQ(ShopData.messageId, 25);
    EXPECT_EQ(Player.money, 100) << "a failed save costs nothing";
    EXPECT_EQ(GameData.moneySpent, c.spent);
    EXPECT_EQ(AchievementData.state[kLives], 2) << "earned by the save's own check";
    EXPECT_EQ(AchievementData.state[kSpender], c.want33);
    EXPECT_EQ(AchievementData.state[kAll], c.want47);
    for (int i : {kLives, kSpender, kAll})
      EXPECT_EQ(std::stoi(GlobalLine(kFirstAchievementLine + i)), AchievementData.state[i]) << i;
    Press(BtnJump);
  }
}

// The money spent comes from the slot file as written: at the top of an int a payment leaves it
// there instead of overflowing it.
TEST_F(ShopTest, MoneySpentAtTheTopOfAnIntStaysThere) {
  Open(0);  // row 0: item 1 for 20
  Player.money = 100;
  GameData.moneySpent = INT_MAX;
  Press(BtnMagic);
  EXPECT_EQ(Player.money, 80);
  EXPECT_EQ(GameData.moneySpent, INT_MAX);
  EXPECT_EQ(AchievementData.state[33], 2);
}

TEST_F(ShopTest, LeavingRestoresTheStageMusicOrTheInvincibleOne) {
  for (int magic : {0, 25}) {
    PlayBGM(3);
    Player.magic = magic;
    Open(0);
    EXPECT_EQ(CurrentBgmNumber, 23);
    Press(BtnJump);
    EXPECT_EQ(CurrentBgmNumber, magic == 25 ? 50 : 3) << magic;
    EXPECT_EQ(StageState.freeze, 0);
  }
  Player.magic = 0;
}

TEST_F(ShopTest, IntroPicturesSettleAndTheCursorBarFollowsTheRow) {
  Open(3);
  Idle(60);  // every picture has reached its place by now
  Press(BtnDown);
  auto q = StageRunner::Quads(10);
  auto find = [&](float sx, float sy) -> const QuadRecord* {
    for (const QuadRecord& r : q)
      if (r.sx == sx && r.sy == sy) return &r;
    return nullptr;
  };
  const QuadRecord* clerk = find(1183, 0);
  ASSERT_NE(clerk, nullptr);
  EXPECT_FLOAT_EQ(clerk->x, 455.0f);
  const QuadRecord* board = find(800, 0);
  ASSERT_NE(board, nullptr);
  EXPECT_FLOAT_EQ(board->y, 0.0f);
  const QuadRecord* bar = find(800, 529);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->y, 118.0f + 50.0f);
  EXPECT_EQ(find(800, 548), nullptr) << "the leave bar only on row 4";
}

}  // namespace shop_test
}  // namespace
