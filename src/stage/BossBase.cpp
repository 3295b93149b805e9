#include "stage/BossBase.h"

#include <utility>

#include "stage/StageState.h"

std::unique_ptr<cBossBase> CurrentBoss;

void cBossBase::RecomputeBox() {
  boxLeft = x - static_cast<float>(halfWidth);
  boxTop = y - static_cast<float>(halfHeight);
  boxRight = x + static_cast<float>(halfWidth);
  boxBottom = y + static_cast<float>(halfHeight);
}

void cBossBase::SetPosition(int& px, int& py) {
  // No lift for tall bosses: the factory already raised y.
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  RecomputeBox();
}

void SetCurrentBoss(std::unique_ptr<cBossBase> boss) { CurrentBoss = std::move(boss); }

void ClearCurrentBoss() { CurrentBoss.reset(); }

void AdvanceCurrentBossState() {
  if (CurrentBoss == nullptr || StageState.bossPresent == 0) return;
  CurrentBoss->state += 1;
}
