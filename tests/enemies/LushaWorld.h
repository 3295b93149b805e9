#pragma once
// A fixture for the Lusha fight: a tall arena whose floor lies where the fight puts everyone
// (the heroine stands at y 1450), a second map for the warp, and the boss made by the factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "enemies/BossLusha.h"
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "talk/Talk.h"

namespace lusha_test {

// 30 x 40 tiles (1200 x 1600 px): the floor's top at y 1480, the heroine's start at the left.
inline FixtureMap Arena(int mapNumber = 1) {
  std::vector<std::string> rows(40, std::string(30, '.'));
  rows[38] = rows[39] = std::string(30, '#');
  rows[37][3] = 'P';
  FixtureMap m = FixtureMap::FromPicture(rows, mapNumber);
  return m;
}

// The map after the fight: wide enough for the warp's spot (9360, 640).
inline FixtureMap NextMap() {
  std::vector<std::string> rows(20, std::string(240, '.'));
  rows[17] = rows[18] = rows[19] = std::string(240, '#');
  return FixtureMap::FromPicture(rows, 2);
}

inline FixtureStage TwoMapStage() {
  FixtureStage st;
  st.world = 7;
  st.stage = 8;
  st.maps = {Arena(), NextMap()};
  return st;
}

// The first values of rand from its start state 1.
constexpr int kRand[] = {41,    18467, 6334,  26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705, 28145,
                         23281, 16827, 9961,  491,   2995,  11942, 4827,  5436,  32391, 14604, 3902, 153};

class LushaWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    run_.Load(TwoMapStage());
    Player.noDamage = 1;
  }
  void TearDown() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
    InitTalkData();  // the talk record is global: leave it at rest for the tests after these
  }

  // Lusha made by the factory at (x, y + 12), so her centre is (x, y), in `state`, as if she
  // had been in it for a while (no restart of stateTimer on the next update).
  Boss_Lusha& MakeLusha(float x, float y, int state = 0) {
    CreateEnemyObject(x, y + 12.0f, 307, 0, 0.0f, 0, 0);
    run_.PrepareSlots();  // the factory's sheets are missing: the test texture shows their quads
    Boss_Lusha& b = static_cast<Boss_Lusha&>(*CurrentBoss);
    b.state = b.prevState = state;
    return b;
  }
  // The heroine's committed and working position.
  static void PlaceHeroine(float x, float y) {
    Player.x = Player.posX = x;
    Player.y = Player.posY = y;
  }
  // Objects of a kind, in list order.
  static std::vector<cEnemyObjectBase*> OfKind(int kind) {
    std::vector<cEnemyObjectBase*> out;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
      if (o->kind == kind) out.push_back(o);
    return out;
  }
  static void ClearObjects() {
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) delete o;
    ObjectLists::EnemyObjects.clear();
  }
  // Updates of a pattern from its start: stateTimer 0, so the first update shows 1.
  static void StartPattern(Boss_Lusha& b, int pattern) {
    b.pattern = pattern;
    b.stateTimer = 0;
  }

  TempDir saves_;
  StageRunner run_;
};

}  // namespace lusha_test
