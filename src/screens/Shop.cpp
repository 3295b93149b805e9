// Stand-in for the shop: it closes as soon as it runs.
#include "screens/Shop.h"

#include "core/StageSelectData.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"

ShopDataRecord ShopData;

void ResetShop() { ShopData = ShopDataRecord{}; }

void LeaveShop() {
  StageState.shopOpen = 0;
  StageState.freeze = 0;
  StageSelectData.shopOpen = 0;
  StageSelectData.idleFrames = 0;
}

void SetShopEntry(int shopId) {
  ShopData.phase = 0;
  ShopData.shopId = shopId;
}

void UpdateShop() { LeaveShop(); }
void DrawShop() {}
