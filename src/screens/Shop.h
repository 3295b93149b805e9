#pragma once
// The shop overlay, opened from a shop cell of the world map. Until the shop itself is built it
// only keeps the id it was opened with and closes again on its first frame, so the map it opens
// over never stays blocked. UpdateShop and DrawShop are declared in stage/StageFlow.h.

struct ShopDataRecord {
  int shopId = 0;  // which stock list and which clerk
  int phase = 0;   // the shop's own step; 0 when it opens
};
extern ShopDataRecord ShopData;

void ResetShop();
// Closes the shop: the stage and the map it was opened over run again.
void LeaveShop();
