// The shop: intro pictures sliding in, the goods list, buying with its refusals, and leaving.
#include "screens/Shop.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "platform/LunaLog.h"
#include "platform/LunaSound.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/Player.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"
#include "texts/ShopItems.h"
#include "texts/ShopTalk.h"
#include "texts/ShopTalkSecret.h"

// The one shop record the shop runs on. UpdateShop and DrawShop read it, and ResetShop and
// LeaveShop take it by default.
ShopDataRecord ShopData;

namespace {

constexpr float kDepth = 32767.0f;
// The cursor row after the four goods rows. It says goodbye and leaves instead of buying.
constexpr int kLeaveRow = 4;
// Pickups allowed in one visit. ResetShop sets the count back to 0.
constexpr int kPickupLimit = 20;
constexpr int kMaxLives = 999;
// Shop ids from this one up are secret shops, with their own voices, clerk picture, sign and
// lines.
constexpr int kSecretShop = 200;
constexpr int kMagicGetKind = 200;
constexpr int kShopMusic = 23;
constexpr int kInvincibleMagic = 25;
constexpr int kInvincibleMusic = 50;
constexpr int kBigSpender = 33;   // achievement of the money spent
constexpr int kAllAchieved = 47;  // achievement of (nearly) all the others
// The value in AchievementData.state that marks an achievement as earned.
constexpr int kAchievedState = 2;

struct Stock {
  int id;
  int items[4], prices[4];
};
// The goods of each shop by shop id; an empty row holds item 0.
constexpr Stock kStock[] = {
    {0, {1, 17, 19, 20}, {20, 10, 100, 20}},     {1, {1, 2, 17, 18}, {30, 50, 10, 20}},
    {2, {1, 2, 3, 18}, {20, 20, 20, 20}},        {3, {17, 18, 19, 20}, {10, 20, 100, 20}},
    {4, {1, 2, 4, 5}, {20, 20, 20, 20}},         {5, {1, 3, 4, 6}, {15, 20, 20, 30}},
    {6, {1, 7, 4, 8}, {20, 20, 20, 20}},         {7, {9, 4, 10, 17}, {20, 20, 30, 15}},
    {8, {2, 19, 20, 0}, {300, 120, 150, 0}},     {9, {5, 17, 19, 0}, {20, 10, 100, 0}},
    {10, {11, 4, 20, 0}, {20, 20, 10, 0}},       {11, {1, 4, 18, 20}, {30, 30, 20, 20}},
    {12, {17, 19, 20, 0}, {80, 100, 150, 0}},    {13, {9, 4, 1, 8}, {30, 30, 30, 30}},
    {14, {12, 1, 8, 6}, {10, 20, 20, 30}},       {15, {13, 5, 11, 0}, {50, 40, 40, 0}},
    {16, {1, 4, 18, 20}, {40, 40, 30, 20}},      {17, {2, 10, 4, 18}, {40, 60, 30, 30}},
    {18, {1, 2, 14, 6}, {20, 40, 40, 50}},       {19, {9, 4, 1, 8}, {50, 40, 40, 40}},
    {20, {17, 18, 19, 0}, {10, 20, 100, 0}},     {21, {12, 18, 20, 0}, {50, 50, 100, 0}},
    {100, {19, 21, 22, 0}, {50, 20, 1000, 0}},   {200, {27, 28, 29, 30}, {3000, 2424, 2000, 2000}},
    {201, {2, 15, 16, 0}, {40, 40, 20, 0}},      {202, {1, 3, 16, 0}, {40, 40, 20, 0}},
    {203, {1, 4, 9, 6}, {40, 40, 40, 40}},       {204, {13, 0, 0, 0}, {50, 0, 0, 0}},
    {205, {17, 10, 8, 0}, {1000, 500, 9999, 0}}, {206, {17, 18, 28, 20}, {20, 30, 2424, 20}},
    {207, {17, 18, 0, 0}, {200, 50, 0, 0}},      {208, {28, 29, 30, 0}, {2424, 1500, 1500, 0}},
};

// The magic each of the items 1-16 hands out.
constexpr int kItemMagic[17] = {0, 1, 2, 16, 4, 21, 7, 15, 12, 14, 25, 20, 9, 19, 13, 10, 6};

bool Secret(const ShopDataRecord& shop) { return shop.shopId >= kSecretShop; }

void StopVoice(const char* path) { LunaSound::Stop(SoundHandle(path)); }

void ThanksVoice(const ShopDataRecord& shop) { PlaySound(Secret(shop) ? "voice/shop2_02.wav" : "voice/shop_02.wav"); }

// A purchase that cannot take effect: the clerk says so, nothing is paid.
void Fail(ShopDataRecord& shop) {
  // Buy has already set the clerk's face to 1 before the item is applied, so a refusal shows that
  // face with message 25. The face only changes back at the next purchase attempt.
  shop.messageId = 25;
  shop.timer = 100;
}

// Searches for the shop's id and copies its four rows. For example, shop 8 gets items 2, 19, 20, 0
// at prices 300, 120, 150, 0.
void FillStock(ShopDataRecord& shop) {
  for (const Stock& s : kStock) {
    if (s.id != shop.shopId) continue;
    for (int i = 0; i < 4; ++i) {
      shop.items[i] = s.items[i];
      shop.prices[i] = s.prices[i];
    }
    return;
  }
  // Any other id has no list: the rows keep what the last shop left in them.
}

void OpenShop(ShopDataRecord& shop) {
  const int id = shop.shopId;
  // ResetShop leaves shopId as it is. The id is still carried across it, so the stock lookup below
  // always uses the id that opened this visit.
  ResetShop(shop);
  shop.shopId = id;
  Player.vx = 0.0f;
  Player.savedMotion = Player.motion;
  // An odd motion becomes MotionStandL and an even one MotionStandR.
  Player.motion = (Player.motion % 2 != 0) ? MotionStandL : MotionStandR;
  FillStock(shop);
  shop.phase = 1;
  // While the invincibility magic runs, the track saved before it is kept. LeaveShop then plays
  // the invincibility music again instead.
  if (Player.magic != kInvincibleMagic) SavedBgmNumber = CurrentBgmNumber;
  PlayBGM(kShopMusic);
}

void BuyPickup(ShopDataRecord& shop, int item) {
  // The count goes up before the check, so refused tries count too. The 21st and every later
  // pickup of a visit is refused.
  if (++shop.pickupsBought > kPickupLimit) {
    Fail(shop);
    return;
  }
  // Each pickup appears 30 px further right than the one before. For example, item 5 spawns magic
  // 21 from kItemMagic.
  CreateEnemyObject(Player.posX + 50.0f + static_cast<float>(shop.pickupOffset), Player.posY - 50.0f, kMagicGetKind,
                    kItemMagic[item], 0.0f, 0, 0);
  shop.pickupOffset += 30;
  PayPrice(shop.selectedPrice);
  ThanksVoice(shop);
}

// There are two cases. Up to 3 bonus hearts, tea refills life to maxLife and is refused when life
// is already full. Above that, it refills to bonusMaxLife. For example, with bonusMaxLife 5 and
// life 2, the price is paid and life becomes 5.
void BuyTea(ShopDataRecord& shop) {
  cPlayer& p = Player;
  if (p.bonusMaxLife <= 3) {
    if (p.life < p.maxLife) {
      PayPrice(shop.selectedPrice);
      p.life = p.maxLife;
    } else {
      Fail(shop);
    }
  } else if (p.life == p.bonusMaxLife) {
    Fail(shop);
    ThanksVoice(shop);
  } else {
    PayPrice(shop.selectedPrice);
    p.life = p.bonusMaxLife;
    ThanksVoice(shop);
  }
}

void BuyJelly(ShopDataRecord& shop) {
  cPlayer& p = Player;
  // The check is made before the raise, so bonusMaxLife climbs to at most 6. A seventh jelly gets
  // message 26.
  if (p.bonusMaxLife > 5) {
    shop.messageId = 26;
    shop.timer = 100;
    return;
  }
  p.bonusMaxLife += 1;
  p.life = p.bonusMaxLife;
  PayPrice(shop.selectedPrice);
  // The jelly count stops growing once it passes 5000.
  if (GameData.jellyBought <= 5000) GameData.jellyBought += 1;
  ThanksVoice(shop);
}

void BuyLives(ShopDataRecord& shop, int lives, const char* voice) {
  if (Player.lives >= kMaxLives) return;  // the thanks line stays; nothing is paid
  // The full price is paid even when the cap cuts the gain. For example, 950 lives plus 100 gives
  // 999.
  Player.lives = Player.lives + lives > kMaxLives ? kMaxLives : Player.lives + lives;
  PlaySound(voice);
  PayPrice(shop.selectedPrice);
}

void BuySecretFlag(ShopDataRecord& shop, int& flag) {
  if (flag != 0) {
    Fail(shop);
    return;
  }
  // The flag is set before the slot save, so the file holds both the flag and the money as paid.
  PlaySound("voice/shop2_02.wav");
  PayPrice(shop.selectedPrice);
  flag = 1;
  WriteSlotSave();
}

// Paid before the write, so the file keeps the money as it is after the purchase. A save whose
// slot file could not be written must not cost anything: the payment is undone, with what the
// payment itself granted (the big spender's achievement, and the one for all of them where that
// completed it), and the global file, which the save wrote with them, is written again. What the
// save's own check granted (lives, money, ...) was earned whatever became of the slot file and
// stays. Once the slot file holds the money as paid, the save was bought, even where the global
// save could not be written after it.
void BuySave(ShopDataRecord& shop) {
  // Taken before paying, so a failed slot write can put these values back exactly.
  const int money = Player.money, spent = GameData.moneySpent;
  int (&state)[kAchievementStateCount] = AchievementData.state;
  const int spender = state[kBigSpender], all = state[kAllAchieved];
  PayPrice(shop.selectedPrice);
  PlaySound("voice/shop_02.wav");
  bool slotWritten = false;
  WriteSlotSave(&slotWritten);
  if (slotWritten) return;
  Player.money = money;
  GameData.moneySpent = spent;
  // The achievements are only rolled back when this payment is what earned the big spender's one.
  if (spender != kAchievedState && state[kBigSpender] == kAchievedState) {
    state[kBigSpender] = spender;
    if (all != kAchievedState) state[kAllAchieved] = all;  // it needs the big spender's
    WriteGlobalSave();
  }
  LogPrintf("shop: the save could not be written; the price was given back\n");
  Fail(shop);
}

// Items 1-16 are pickups and the rest have their own cases. Any other id, including the empty
// row's 0, pays nothing and keeps Buy's thanks line.
void ApplyItem(ShopDataRecord& shop) {
  const int item = shop.selectedItem;
  if (item >= 1 && item <= 16) {
    BuyPickup(shop, item);
    return;
  }
  switch (item) {
    case 17:
      BuyTea(shop);
      break;
    case 18:
      BuyJelly(shop);
      break;
    case 19:
      BuyLives(shop, 1, Secret(shop) ? "voice/shop2_02.wav" : "voice/shop_02.wav");
      break;
    case 20:
      // The checkpoint can be bought once per visit, because ResetShop clears checkpointBought.
      if (shop.checkpointBought == 1) {
        Fail(shop);
        break;
      }
      PayPrice(shop.selectedPrice);
      ThanksVoice(shop);
      shop.checkpointBought = 1;
      SetCheckpoint(Player.posX, Player.posY);
      break;
    case 21:
      BuySave(shop);
      break;
    case 22: {
      const int world = StageSelectData.world;
      // Only worlds 1 to 6 have an entry, and each can be bought once.
      if (world < 1 || world > 6 || GameData.rabbitFriend[world] != 0) {
        Fail(shop);
        break;
      }
      PayPrice(shop.selectedPrice);
      GameData.rabbitFriend[world] = 1;
      break;
    }
    case 27: {
      int& goal = GameData.secretGoal[StageIndex(7, 7)];
      if (goal != 0) break;  // the thanks line stays; nothing is paid
      goal = 1;
      PayPrice(shop.selectedPrice);
      PlaySound("voice/shop2_02.wav");
      // The map paths are refreshed after the goal is set, so the goal's effect on the map shows
      // at once. The slot save then keeps it.
      RefreshMapPaths();
      WriteSlotSave();
      break;
    }
    case 28:
      BuyLives(shop, 100, "voice/shop2_02.wav");
      break;
    case 29:
      BuySecretFlag(shop, GameData.secretFlags[0]);
      break;
    case 30:
      BuySecretFlag(shop, GameData.secretFlags[1]);
      break;
    default:
      break;
  }
}

// Down wraps from the leave row to row 0 and jumps from an empty row straight to the leave row. Up
// from row 0 wraps to the leave row, then steps back past empty rows to a filled one. For example,
// shop 204 (13, 0, 0, 0) goes from row 0 with Down to row 4, and from row 4 with Up through 3, 2
// and 1 to 0. Row 0 is never skipped.
void MoveCursor(ShopDataRecord& shop) {
  int& c = shop.cursor;
  if (IsPressed(BtnDown)) {
    c += 1;
    if (c > kLeaveRow) c = 0;
    if (c >= 1 && c <= 3 && shop.items[c] == 0) c = kLeaveRow;
    PlaySound("SE/titlefocus.wav");
    SelectShopItem(shop);
  }
  if (IsPressed(BtnUp)) {
    c -= 1;
    if (c < 0) c = kLeaveRow;
    if (c == 3 && shop.items[3] == 0) c = 2;
    if (c == 2 && shop.items[2] == 0) c = 1;
    if (c == 1 && shop.items[1] == 0) c = 0;
    PlaySound("SE/titlefocus.wav");
    SelectShopItem(shop);
  }
}

void Buy(ShopDataRecord& shop) {
  // With too little money, message 24 and face 2 are shown and nothing is applied. A secret shop
  // first cuts off its own voice lines so they don't overlap.
  if (Player.money < shop.selectedPrice) {
    shop.messageId = 24;
    shop.clerkFace = 2;
    shop.timer = 100;
    if (Secret(shop)) {
      StopVoice("voice/shop2_01.wav");
      StopVoice("voice/shop2_02.wav");
      PlaySound("voice/shop2_03.wav");
    } else {
      PlaySound("voice/shop_03.wav");
    }
    return;
  }
  PlaySound("SE/itembuy.wav");
  // The thanks message and face are set before the item is applied, so refusals inside ApplyItem
  // can replace the message.
  shop.messageId = 23;
  shop.timer = 100;
  shop.clerkFace = 1;
  ApplyItem(shop);
}

void Browse(ShopDataRecord& shop) {
  // The timer climbs to 200 and stops there. DrawList swaps a purchase message back to the row's
  // description when the timer passes 191. A message set at 100 therefore shows for 91 frames.
  if (shop.timer < 200) shop.timer += 1;
  MoveCursor(shop);
  if (IsPressed(BtnJump)) {
    PlaySound("SE/menucancel.wav");
    LeaveShop(shop);
  }
  if (IsPressed(BtnMagic)) {
    // Magic on the leave row leaves, and on any other row buys.
    if (shop.cursor == kLeaveRow) {
      LeaveShop(shop);
      return;
    }
    Buy(shop);
  }
}

// Moves a value by `step` toward `end` once the timer has reached `start`, stopping there.
void Slide(int& value, int start, int step, int end, int timer) {
  // For example, clerkX starts at 800 with step -9 from timer 40. After 38 steps it is at 458, and
  // the 39th step is held at 455.
  if (timer < start) return;
  value += step;
  if ((step > 0 && value > end) || (step < 0 && value < end)) value = end;
}

void DrawIntro(ShopDataRecord& s) {
  Slide(s.dimAlpha, 20, 20, 255, s.timer);
  // dimAlpha goes in the top byte over white. It passes 255 after 13 steps and is held there.
  DrawSlotQuad(10, 1128, 404, 8, 8, 0, 0, 800, 600, (static_cast<uint32_t>(s.dimAlpha & 0xFF) << 24) | 0xFFFFFFu);
  Slide(s.topPanelY, 0, 7, 0, s.timer);
  DrawSlotQuad(10, 0, 600, 800, 307, 0, static_cast<float>(s.topPanelY), 800, 307);
  Slide(s.boardY, 48, 15, 0, s.timer);
  DrawSlotQuad(10, 800, 0, 383, 404, 100, static_cast<float>(s.boardY), 383, 404);
  Slide(s.clerkX, 40, -9, 455, s.timer);
  const float cx = static_cast<float>(s.clerkX);
  const int face = s.clerkFace;
  // Secret shops take the face's column from their own row of pictures. The normal clerk has a
  // separate picture for face 2, and faces 0 and 1 sit side by side from x 1183.
  if (Secret(s)) {
    DrawSlotQuad(10, 341.0f * static_cast<float>(face), 907, 341, 508, cx, 80, 341, 508);
  } else if (face == 2) {
    DrawSlotQuad(10, 1183, 508, 298, 508, cx, 80, 298, 508);
  } else {
    DrawSlotQuad(10, 1183.0f + 298.0f * static_cast<float>(face), 0, 298, 508, cx, 80, 298, 508);
  }
  Slide(s.framePanelY, 5, -20, 0, s.timer);
  DrawSlotQuad(10, 0, 0, 800, 600, 0, static_cast<float>(s.framePanelY), 800, 600);
  Slide(s.signAngle, 25, -300, 0, s.timer);
  // signX reaches 480 after exactly 40 steps from 800.
  Slide(s.signX, 25, -8, 480, s.timer);
  const rect signSrc{800, 404, 328, 125};
  const rect signDst{static_cast<float>(s.signX), -12, 328, 125};
  DrawSpriteRotate(10, &signSrc, &signDst, kDepth, s.signAngle, 0.0f, 0.0f, 0xFFFFFFFFu);
  Slide(s.windowY, 75, -11, 379, s.timer);
  DrawSlotQuad(38, 0, 217, 745, 217, 28, static_cast<float>(s.windowY), 745, 217);
}

void DrawList(ShopDataRecord& s) {
  // The list position is set again each frame. The goods rows are 50 px apart, with the price 200
  // px to the right.
  s.listX = 155;
  s.listY = 110;
  char digits[16];
  for (int i = 0; i < 4; ++i) {
    const int y = s.listY + 50 * i;
    if (GameData.Language == 2)
      DrawItemNameEN(y, s.listX, s.items[i]);
    else
      DrawItemNameJP(y, s.listX, s.items[i]);
    // Rows priced at 0 are empty and show no price.
    if (s.prices[i] != 0) {
      std::snprintf(digits, sizeof digits, "%d", s.prices[i]);
      DrawFontText(2, digits, s.listX + 200, y, kDepth, 0xFFFFFFFFu);
    }
  }
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(Player.money));
  DrawFontText(2, digits, s.listX + 248, 360, kDepth, 0xFFFFFFFFu);
  if (s.cursor == kLeaveRow)
    DrawSlotQuad(10, 800, 548, 183, 19, 260, 318, 183, 19);
  else
    DrawSlotQuad(10, 800, 529, 283, 19, 140, 118.0f + 50.0f * static_cast<float>(s.cursor), 283, 19);
  DrawSlotQuad(10, 800, 567, 150, 28, 278, 313, 150, 28);
  DrawSlotQuad(38, 745, Secret(s) ? 248.0f : 186.0f, 124, 31, 38, 383, 122, 31);
  // The swap happens only at 191. SelectShopItem sets the timer to 200, where Browse stops
  // counting, so the description stays until the next purchase.
  if (s.timer == 191) {
    s.timer = 200;
    SelectShopItem(s);
  }
  DrawShopTalkJP();
}

const texts::Text* ClerkLine(const ShopDataRecord& shop) {
  // A secret shop looks in its own lines first and falls back to the common ones. When neither has
  // the message, nothing is drawn.
  if (Secret(shop))
    if (const texts::Text* own = texts::ShopTalkSecret::Find(shop.messageId)) return own;
  return texts::ShopTalk::Find(shop.messageId);
}

}  // namespace

void InitShopData() { ShopData = ShopDataRecord{}; }

// The pictures start offscreen, for example the clerk at x 800 and the board at y -500, and Slide
// pulls them in. shopId, the goods and the selected item are left as they are.
void ResetShop(ShopDataRecord& shop) {
  shop.messageId = 0;
  shop.clerkFace = 0;
  shop.cursor = 0;
  shop.pickupOffset = 0;
  shop.pickupsBought = 0;
  shop.checkpointBought = 0;
  shop.dimAlpha = 0;
  shop.phase = 0;
  shop.timer = 0;
  shop.clerkX = 800;
  shop.topPanelY = -400;
  shop.framePanelY = 600;
  shop.signAngle = 15000;
  shop.signX = 800;
  shop.boardY = -500;
  shop.windowY = 600;
}

// Goods messages share their ids with the items, so each row shows its item's description. A
// cursor outside 0..4 only resets the timer.
void SelectShopItem(ShopDataRecord& shop) {
  if (shop.cursor == kLeaveRow) {
    shop.messageId = 100;
  } else if (shop.cursor >= 0 && shop.cursor < 4) {
    shop.selectedPrice = shop.prices[shop.cursor];
    shop.selectedItem = shop.items[shop.cursor];
    shop.messageId = shop.selectedItem;
  }
  shop.timer = 200;
}

void PayPrice(int price) {
  // Every purchase is refused below its price, so the purse never goes below 0 here; the count of
  // money spent is taken from the slot file as written, and stops at the top of an int.
  Player.money -= price;
  // Widened to 64 bits so the sum cannot overflow before the clamp.
  const int64_t spent = static_cast<int64_t>(GameData.moneySpent) + price;
  GameData.moneySpent = static_cast<int>(std::clamp<int64_t>(spent, INT_MIN, INT_MAX));
  // "Reaches": one payment may jump past the mark.
  if (GameData.moneySpent >= 10000) SetAchievementState(kBigSpender, kAchievedState);
}

// Clearing both shopOpen flags and the freeze lets the stage and the map run again. The music and
// the motion saved by OpenShop come back.
void LeaveShop(ShopDataRecord& shop) {
  if (Secret(shop)) {
    StopVoice("voice/shop2_01.wav");
    StopVoice("voice/shop2_02.wav");
    StopVoice("voice/shop2_03.wav");
    PlaySound("voice/shop2_04.wav");
  } else {
    PlaySound("voice/shop_04.wav");
  }
  StageState.shopOpen = 0;
  StageState.freeze = 0;
  StageSelectData.shopOpen = 0;
  StageSelectData.idleFrames = 0;
  PlayBGM(Player.magic == kInvincibleMagic ? kInvincibleMusic : SavedBgmNumber);
  Player.motion = Player.savedMotion;
}

// The phase checks follow one another, so a change takes effect in the same frame. OpenShop moves
// to phase 1 at once, and on the frame phase 2 starts Browse already runs. Phase 1 counts 91
// frames of intro. Then the greeting plays and row 0 is selected without setting a message, so
// messageId keeps ResetShop's 0 until the timer reaches 191.
void UpdateShop() {
  ShopDataRecord& shop = ShopData;
  if (shop.phase == 0) OpenShop(shop);
  if (shop.phase == 1) {
    shop.timer += 1;
    if (shop.timer > 90) {
      shop.phase = 2;
      PlaySound(Secret(shop) ? "voice/shop2_01.wav" : "voice/shop_01.wav");
      shop.selectedPrice = shop.prices[0];
      shop.selectedItem = shop.items[0];
    }
  }
  if (shop.phase == 2) Browse(shop);
}

void DrawShop() {
  ShopDataRecord& shop = ShopData;
  // Nothing is drawn before the first update has opened the shop.
  if (shop.phase == 0) return;
  // The intro pictures are drawn in every frame, also under the list.
  DrawIntro(shop);
  if (shop.phase == 2) DrawList(shop);
}

void DrawItemNameJP(int y, int x, int item) {
  if (const texts::Text* name = texts::ShopItems::Find(item)) DrawFontText(2, name->jp, x, y, kDepth, 0xFFFFFFFFu);
}

void DrawItemNameEN(int y, int x, int item) {
  if (const texts::Text* name = texts::ShopItems::Find(item)) DrawFontTextP(2, name->en, x, y, kDepth, 0xFFFFFFFFu);
}

void DrawShopTalkJP() {
  // Language 2 draws the English line; any other value draws the Japanese one.
  if (GameData.Language == 2) {
    DrawShopTalkEN();
    return;
  }
  if (const texts::Text* line = ClerkLine(ShopData)) DrawFontText(0, line->jp, 75, 439, kDepth, 0xFFFFFFFFu);
}

void DrawShopTalkEN() {
  if (const texts::Text* line = ClerkLine(ShopData)) DrawFontTextP(0, line->en, 75, 439, kDepth, 0xFFFFFFFFu);
}
