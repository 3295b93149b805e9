// Every field, desert, snow and castle kind on one stage, run for a few thousand frames through
// the real stage frame while the heroine climbs a ladder, rides the belts, pauses, casts Slow and
// runs through them all: the sanitizer sweep of these families.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Input.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerMagic.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace enemy_families_stage_test {

namespace {

int CountKind(int kind) {
  int n = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) n += (o->kind == kind) ? 1 : 0;
  return n;
}

FixtureStage FamiliesStage() {
  // 120 x 15 tiles; floor tops at y 480. She starts at column 3 on a ladder of six pieces, the
  // belts lie in the floor of columns 6 to 11, then the snowball, the chandelier and the enemies.
  std::vector<std::string> rows(15, std::string(120, '.'));
  rows[13] = rows[14] = std::string(120, '#');
  rows[0] = std::string(120, '#');  // a ceiling for the icicles and the hands
  for (int c = 6; c <= 11; ++c) rows[13][static_cast<size_t>(c)] = '.';
  rows[12][3] = 'P';
  FixtureMap m = FixtureMap::FromPicture(rows);
  auto add = [&m](float col, float row, int kind, int mode, float speed, int param, int extra) {
    m.objects.push_back(FixtureObject{col, row, kind, mode, speed, param, extra});
  };
  for (int r = 7; r <= 12; ++r) add(3, static_cast<float>(r), r % 2 ? 120 : 122, 0, 0.0f, 0, 0);
  add(6, 13, 126, 0, 1.5f, 0, 0);
  add(7, 13, 126, 0, 1.5f, 0, 0);
  add(8, 13, 127, 0, 2.5f, 0, 0);
  add(9, 13, 127, 0, 2.5f, 0, 0);
  add(10, 13, 128, 0, -0.5f, 0, 0);
  add(11, 13, 128, 0, 9.5f, 0, 0);
  add(15, 12, 112, 0, 0.0f, 0, 0);      // the snowball
  add(19, 9, 123, 0, 0.0f, 0, 0);       // the chandelier
  // Field
  for (int e = 0; e < 4; ++e) add(22.0f + static_cast<float>(e), 10, 74, 0, 2.0f, 0, e);
  add(26, 3, 75, 0, -1.0f, 0, 0);
  add(28, 2, 76, 0, -1.0f, 0, 0);
  add(29, 12, 78, 0, 0.0f, 0, 0);
  add(31, 11, 79, 0, -1.0f, 0, 0);
  add(33, 11, 79, 2, 1.0f, 0, 0);
  add(35, 8, 136, 0, 2.0f, 0x2000, 0);
  add(37, 6, 136, 0, 2.0f, 0x6000, 1);
  add(39, 12, 137, 0, 0.0f, 0, 0);
  // Desert
  add(41, 12, 81, 0, -1.0f, 0, 0);
  add(43, 3, 82, 0, 3.0f, 0, 0);
  add(45, 12, 83, 0, 1.0f, 0, 0);
  add(46, 12, 84, 0, -1.0f, 0, 1);
  add(47, 12, 85, 0, 0.0f, 0, 0);
  add(49, 12, 86, 0, 0.0f, 0, 0);
  add(51, 12, 87, 0, 0.0f, 0, 0);
  add(53, 12, 88, 0, 0.0f, 0, 0);
  add(55, 12, 89, 0, 0.0f, 0, 0);
  add(57, 2, 90, 0, 0.0f, 0, 0);
  // Snow
  add(59, 12, 98, 0, 1.0f, 0, 0);
  add(61, 12, 99, 0, -1.0f, 0, 1);
  add(63, 12, 105, 0, 1.0f, 0, 0);
  add(65, 12, 106, 0, 1.0f, 0, 1);
  add(67, 12, 107, 0, 0.0f, 0, 0);
  add(68, 12, 107, 0, 0.0f, 0, 1);
  add(70, 1, 110, 0, 0.0f, 0, 0);
  add(71, 1, 111, 0, 0.0f, 0, 0);
  add(72, 12, 112, 0, 2.0f, 0, 0);
  // Castle
  add(75, 11, 115, 0, -1.0f, 0, 0);
  add(78, 11, 116, 0, 0.0f, 0, 0);
  add(80, 11, 115, 0, 1.0f, 0, 2);
  add(82, 6, 117, 0, 1.0f, 0x8000, 0);
  add(84, 6, 117, 0, 1.5f, 0, 1);
  add(86, 6, 117, 0, 2.0f, 300, 2);
  for (int e = 0; e <= 5; ++e) add(88.0f + 2.0f * static_cast<float>(e), 12, 118, 0, -1.0f, 0, e);
  add(101, 2, 119, 0, 0.0f, 0, 0);
  add(104, 2, 119, 0, 0.0f, 1, 0);
  add(106, 2, 119, 0, 0.0f, 7, 0);
  for (int r = 6; r <= 12; ++r) add(110, static_cast<float>(r), 122, 0, 0.0f, 0, 0);
  add(114, 9, 123, 0, 0.0f, 0, 0);
  FixtureStage st;
  st.maps = {m};
  return st;
}

// Kinds on the stage at the start that the run must wake, by stored kind: the snow monster counts
// as 83, the chandelier and snowball as 110.
constexpr int kPlacedKinds[] = {74,  75,  76,  78,  79,  136, 137, 81,  83,  86,
                                87,  98,  105, 110, 115, 117, 118, 119, 120, 126};

struct Seen {
  bool ladder = false, belt = false, paused = false, slow = false;
  std::set<int> awakeKinds;
  float farthest = 0.0f;
};

TEST(EnemyFamiliesStageTest, EveryKindRunsWhileSheClimbsRidesPausesAndCastsSlow) {
  StageRunner run;
  run.Load(FamiliesStage());
  for (int kind : kPlacedKinds) EXPECT_GE(CountKind(kind), 1) << kind;
  Seen seen;
  int frames = 0;
  auto play = [&](int buttons, int n) {
    run.Buttons(buttons);
    for (int i = 0; i < n; ++i) {
      run.Step();
      ++frames;
      Player.life = Player.maxLife;  // she takes hits, but never dies and restarts the map
      seen.ladder |= Player.onLadder == 1;
      seen.belt |= Player.conveyorMoved == 1;
      seen.paused |= StageState.paused == 1;
      seen.slow |= StageState.slowFrames > 0;
      ASSERT_LE(ObjectLists::EnemyObjects.size(), 3000u);
      for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
        if (o->isAwake) seen.awakeKinds.insert(o->kind);
      }
      seen.farthest = std::max(seen.farthest, Player.posX);
    }
  };

  play(0, 20);
  play(BtnUp, 90);  // up the ladder
  play(BtnDown, 40);
  play(0, 30);
  play(BtnRight, 70);  // off it and onto the belts
  play(0, 90);         // riding them
  Player.magic = MagicSlow;
  play(0, 2);
  play(BtnMagic, 1);
  play(0, 80);
  play(BtnRight, 300);  // through the field enemies under Slow
  play(0, 1);
  play(BtnMenu, 1);  // pause
  play(0, 120);
  play(BtnJump, 1);  // cancel closes it
  Player.noDamage = 1;  // the bumpers die on her instead of throwing her
  play(BtnRight | BtnDash, 300);
  Player.noDamage = 0;
  for (int i = 0; i < 12; ++i) {  // running and jumping through the rest
    play(BtnRight | BtnDash, 100);
    play(BtnRight | BtnJump, 25);
  }
  play(BtnLeft, 400);  // and back, past the hands again
  play(0, 300);

  EXPECT_GE(frames, 3000);
  EXPECT_TRUE(seen.ladder);
  EXPECT_TRUE(seen.belt);
  EXPECT_TRUE(seen.paused);
  EXPECT_TRUE(seen.slow);
  EXPECT_GT(seen.farthest, 40.0f * 110.0f);  // she reached the far ladder
  for (int kind : kPlacedKinds) EXPECT_EQ(seen.awakeKinds.count(kind), 1u) << kind;
  EXPECT_EQ(StageState.paused, 0);
  // The stage pieces stay; everything is still where the map and culling keep it.
  EXPECT_EQ(CountKind(126), 6);
  EXPECT_GE(CountKind(120), 12);
  StageRunner::ResetRecords();
}

}  // namespace

}  // namespace enemy_families_stage_test
}  // namespace
