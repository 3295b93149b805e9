#pragma once
// The shop overlay: a clerk offers up to four goods over the world map or a stage. Its record is
// core/ShopData.h; UpdateShop and DrawShop (declared in stage/StageFlow.h) run it each frame
// while the map's or the stage's shopOpen is set.
#include "core/ShopData.h"

// Before a shop opens from the map: the visit's counters and the intro pictures back to their
// start. The opener then sets shopId.
void ResetShop(ShopDataRecord& shop = ShopData);
// The description of the row under the cursor (row 4: the goodbye), shown for 200 frames.
void SelectShopItem(ShopDataRecord& shop);
// Takes the price from the heroine's money and counts it toward the big spender's achievement.
void PayPrice(int price);
// Closes the shop: the stage and the map it was opened over run again, with their music.
void LeaveShop(ShopDataRecord& shop = ShopData);
// Item names and clerk lines: the Japanese routine hands the line to the English one when the
// language is English.
void DrawItemNameJP(int y, int x, int item);
void DrawItemNameEN(int y, int x, int item);
void DrawShopTalkJP();
void DrawShopTalkEN();
