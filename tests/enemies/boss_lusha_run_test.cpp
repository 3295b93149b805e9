// The whole Lusha fight on a two-map stage, frame by frame through the stage: the approach, the
// opening scene, the fills and fights (each phase ended by setting her HP to 0), the crystal
// event ended by a real event shot, both white fades, the middle and closing scenes, the records
// and the door warp onto map 2 with the slot saved; in English with confirm and in Japanese with
// the fast skip.
#include <gtest/gtest.h>

#include <vector>

#include "LushaWorld.h"
#include "core/Input.h"
#include "stage/Map.h"
#include "stage/MapState.h"

namespace {
namespace boss_lusha_run_test {

using lusha_test::LushaWorld;

namespace {

class LushaRun : public LushaWorld {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    FixtureStage st = lusha_test::TwoMapStage();
    st.maps[0].objectLegend['L'] = FixtureObject{0, 0, 307};
    st.maps[0].picture[31][20] = 'L';  // centre (780, 1228 + 12)
    run_.Load(st);
    run_.PrepareSlots();
    Player.noDamage = 1;
  }
  void TearDown() override {
    SetScriptedButtons(-1);
    LushaWorld::TearDown();
  }
};

TEST_F(LushaRun, TheFightRunsFromTheApproachToTheWarpOntoTheNextMap) {
  struct Case {
    int language;
    int buttons;
    bool everyOtherFrame;
  } cases[] = {{2, BtnMagic, true}, {1, BtnChangeF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language == 2 ? "English, confirm" : "Japanese, fast skip");
    if (c.language != 2) SetUp();  // the stage again from its start
    GameData.Language = c.language;
    GameData.currentSlot = 0;
    ASSERT_EQ(StageState.bossPresent, 1);
    ASSERT_NE(CurrentBoss, nullptr);
    Boss_Lusha* b = static_cast<Boss_Lusha*>(CurrentBoss.get());
    EXPECT_FLOAT_EQ(b->x, 780.0f);
    std::vector<int> states{b->state};
    bool struck = false;
    int frame = 0;
    while (MapState.map == 1 && frame < 9000) {
      ++frame;
      if (StageState.bossPresent == 1 && CurrentBoss.get() == b) {
        const int s = b->state;
        if (s == 5 || s == 7 || s == 12 || s == 14 || s == 16) b->hp = 0.0f;
        if (s == 9 && Player.invincibleFrames > 0) struck = true;
        if (states.back() != s) states.push_back(s);
      }
      run_.Buttons(!c.everyOtherFrame || frame % 2 == 0 ? c.buttons : 0);
      run_.Step(1);
    }
    ASSERT_EQ(MapState.map, 2) << "after " << frame << " frames";
    RecordProperty(c.language == 2 ? "framesEnglish" : "framesJapanese", frame);
    EXPECT_TRUE(struck) << "the crystal event ended by an event shot";
    EXPECT_EQ(states, (std::vector<int>{0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24}));
    EXPECT_FLOAT_EQ(Player.posX, 9360.0f);
    EXPECT_FLOAT_EQ(Player.posY, 640.0f);
    EXPECT_EQ(StageState.bossPresent, 0);
    EXPECT_EQ(GraphicsSetId, 0) << "map 2 loads its own set";
    EXPECT_EQ(AchievementData.state[36], 2);
    GameData.stageClear[68] = 0;
    ASSERT_TRUE(LoadSlotSave(0)) << "the slot was saved";
    EXPECT_EQ(GameData.stageClear[68], 1);
  }
}

}  // namespace

}  // namespace boss_lusha_run_test
}  // namespace
