// Tubaki fought in the real game on the generated sample set: her two maps of the boss hall give
// room for the walk up to her, both fights and the way back to the world map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleGame.h"
#include "core/GameData.h"
#include "core/SaveData.h"
#include "core/Input.h"
#include "enemies/BossFlow.h"
#include "enemies/BossTubaki.h"
#include "platform/CTexture.h"
#include "stage/BossBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {
namespace sample_tubaki_test {

namespace {

int BadQuads(const GameHarness& game) {
  int bad = 0;
  for (const LunaRenderLog::Entry& e : game.Rendered()) {
    if (!e.texture) continue;
    for (const SpriteVertex& v : e.vertices)
      if (v.u < -1e-3f || v.u > 1.001f || v.v < -1e-3f || v.v > 1.001f) ++bad;
  }
  return bad;
}

TEST(SampleTubaki, BothFightsCanBeFoughtInHerArenas) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  struct Case {
    int kind;
    const BossFlowRecipe* flow;
  } cases[] = {{302, &kTubakiFlow}, {305, &kTubaki02Flow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    game.EnterStage(1, 6, c.kind == 302);
    const int map = MapPlacingKind(1, 6, c.kind);
    ASSERT_GT(map, 0);
    MapState.map = map;
    ClearObjectLists();
    LoadMap();
    ASSERT_TRUE(CurrentBoss);
    const cBossBase* boss = CurrentBoss.get();
    const float startGap = boss->x - Player.posX;
    EXPECT_GT(startGap, 800.0f) << "the walk up to her is seen";
    Player.noDamage = 1;
    int bad = 0, states = 0, last = -1;
    bool done = false;
    for (int frame = 0; frame < 60 * 120 && !done; ++frame) {
      game.Step(1, frame % 2 ? BtnMagic : 0);
      bad += BadQuads(game);
      if (CurrentScene == SceneStageSelect) {
        done = true;
        break;
      }
      if (CurrentBoss.get() != boss) break;
      cBossBase& b = *CurrentBoss;
      if (b.state != last) {
        ++states;
        last = b.state;
      }
      // Shot down a little while into each fight.
      if (BossInFight(b, *c.flow) && b.stateTimer == 60)
        game.Screenshot((c.kind == 302 ? "tubaki-fight-" : "tubaki02-fight-") + std::to_string(b.state));
      if (BossInFight(b, *c.flow) && b.stateTimer == 100) b.hp = 0.0f;
    }
    EXPECT_TRUE(done) << "back on the world map";
    // Every state shows in some frame but the hand-off, which runs in the closing scene's last.
    EXPECT_EQ(states, c.kind == 302 ? 9 : 11);
    EXPECT_EQ(bad, 0) << "every quad inside its sheet";
    EXPECT_EQ(GameData.stageClear[StageIndex(1, 6)], 1);
    GameData.stageClear[StageIndex(1, 6)] = 0;
  }
  game.Stop();
}

}  // namespace

}  // namespace sample_tubaki_test
}  // namespace
