// The 48 achievements: the state rule, the conditions derived from the game-wide record and
// the checks the endings run.
#include <initializer_list>

#include "core/GameData.h"
#include "core/SaveData.h"

AchievementDataRecord AchievementData;

namespace {

constexpr int kHidden = 0;
constexpr int kHint = 1;
constexpr int kAchieved = 2;

void Grant(int index) { SetAchievementState(index, kAchieved); }
void Reveal(int index) { SetAchievementState(index, kHint); }
bool IsAchieved(int index) { return AchievementData.state[index] == kAchieved; }

bool AllSet(const int* table, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (table[i] != 1) return false;
  return true;
}

}  // namespace

void SetAchievementState(int index, int state) {
  if (index < 0 || index >= kAchievementCount) return;
  int& s = AchievementData.state[index];
  if (state == kAchieved || (state == kHint && s == kHidden)) s = state;
}

void GrantOrRevealAchievement(int index, bool met) {
  if (met) {
    Grant(index);
  } else {
    Reveal(index);
  }
}

void EvaluateAchievements() {
  const GameDataRecord& g = GameData;
  // 1. Every moon shard of a world (its stages 1..6 or 1..7).
  static constexpr struct {
    int achievement, first, last;
  } kWorldShards[] = {{2, 1, 6}, {6, 11, 16}, {10, 21, 27}, {14, 31, 37}, {18, 41, 47}, {22, 51, 56}};
  for (const auto& w : kWorldShards)
    if (AllSet(g.moonShard, w.first, w.last)) Grant(w.achievement);
  // 2. All six of those.
  if (IsAchieved(2) && IsAchieved(6) && IsAchieved(10) && IsAchieved(14) && IsAchieved(18) &&
      IsAchieved(22))
    Grant(35);
  // 3. Every moon shard of world 7.
  if (AllSet(g.moonShard, 61, 68)) Grant(38);
  // 4. Secret goals.
  static constexpr struct {
    int achievement, stageIndex;
  } kSecretGoals[] = {{3, 4}, {7, 15}, {11, 24}, {15, 35}, {19, 44}, {23, 55}};
  for (const auto& s : kSecretGoals)
    if (g.secretGoal[s.stageIndex] == 1) Grant(s.achievement);
  // 5. Lives and money.
  if (PlayerLivesForSave() >= 100) Grant(24);
  if (PlayerMoneyForSave() >= 5000) Grant(25);
  // 6. Every magic picked up at least once, Halt (17) excepted.
  bool allMagic = true;
  for (int kind = 1; kind <= 26; ++kind)
    if (kind != 17 && g.magicPickups[kind] < 1) allMagic = false;
  if (allMagic) Grant(34);
  // 7. Life jellies.
  if (g.jellyBought >= 100) Grant(26);
  // 8. Both secret photographs.
  if (g.secretFlags[0] == 1 && g.secretFlags[1] == 1) Grant(43);
  // 9. Everything else, last: 1..46 without 10, 20, 30 and 40.
  bool all = true;
  for (int i = 1; i <= 46; ++i)
    if (i % 10 != 0 && !IsAchieved(i)) all = false;
  if (all) Grant(47);
}

bool ApplyNormalEndingAchievements(bool unhurt) {
  const GameDataRecord& g = GameData;
  Grant(20);
  GrantOrRevealAchievement(21, unhurt);
  GrantOrRevealAchievement(32, g.slotGameOvers <= 0 && g.slotMapExits <= 20);
  for (int i : {2, 6, 10, 14, 18, 22}) Reveal(i);
  // The time records need a slot's clock: with no slot in play they are not earned.
  if (g.currentSlot >= 0 && g.currentSlot <= 2) {
    const int seconds = g.slotPlaySeconds[g.currentSlot];
    if (seconds <= 10800) Grant(31);
    if (seconds <= 3900) Grant(44);
  }
  if (g.slotDeaths <= 5 && g.slotMapExits <= 10) Grant(40);
  if (g.moneySpent <= 0) Grant(41);
  return WriteSlotSave();
}

bool ApplyExtraEndingAchievements(bool unhurt) {
  const GameDataRecord& g = GameData;
  Grant(36);
  GrantOrRevealAchievement(37, unhurt);
  // The time record needs a slot's clock: with no slot in play it is only revealed.
  const bool inSlot = g.currentSlot >= 0 && g.currentSlot <= 2;
  GrantOrRevealAchievement(39, inSlot && g.slotPlaySeconds[g.currentSlot] / 3600 <= 7);
  Reveal(31);
  GrantOrRevealAchievement(42, g.slotDeaths <= 100);
  for (int i : {40, 38, 28, 34, 41, 43, 44, 45}) Reveal(i);
  return WriteSlotSave();
}

void ApplyFinalBossAchievements() {
  Grant(45);
  for (int i : {28, 46, 47, 40, 38, 34, 41, 43, 44}) Reveal(i);
}
