#pragma once
// The shop's record. The shop itself (screens/Shop.cpp) runs as an overlay over the world map or
// a stage; a shop entrance in a stage opens it by setting `shopId` and `phase` 0 here together with
// StageState's shopOpen and freeze, and the shop's first frame does the rest.
#include <cstdint>

struct ShopDataRecord {
  int shopId = 0;          // which stock list and which clerk; 200 and above: a secret shop
  int items[4] = {};       // item of each row, 0 an empty row
  int prices[4] = {};
  int dimAlpha = 0;        // the screen dimmer, 0..255
  int phase = 0;           // 0 not started, 1 intro, 2 browsing
  int timer = 0;           // intro and message timer
  int cursor = 0;          // row 0..3, or 4 = leave
  int topPanelY = 0, framePanelY = 0, clerkX = 0, signAngle = 0, signX = 0, boardY = 0, windowY = 0;
  int clerkFace = 0;       // 0 idle, 1 thanks, 2 refusal
  int pickupsBought = 0;   // magic pickups bought in this visit
  uint8_t checkpointBought = 0;
  int listX = 0, listY = 0;
  int selectedPrice = 0, selectedItem = 0;
  int messageId = 0;       // the clerk's line: 0 greeting, 1-30 an item, 23 thanks, 24 too poor,
                           // 25 no effect, 26 too much, 100 goodbye
  int pickupOffset = 0;    // x offset of the next bought pickup
};
extern ShopDataRecord ShopData;

void InitShopData();  // all fields 0
