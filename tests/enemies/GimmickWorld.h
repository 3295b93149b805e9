#pragma once
// Helpers for the gimmick tests: the object world of ObjectTestWorld.h with the heroine at her
// start values, placed by hand, and fixture stages where she meets a gimmick through the real
// stage frame.
#include <map>
#include <string>
#include <vector>

#include "ObjectTestWorld.h"
#include "support/StageRunner.h"

// A drawn quad: its source rectangle on the sheet and where it lands on the screen.
inline void ExpectQuad(const QuadRecord& q, float sx, float sy, float sw, float sh, float x, float y, float w,
                       float h) {
  EXPECT_FLOAT_EQ(q.sx, sx);
  EXPECT_FLOAT_EQ(q.sy, sy);
  EXPECT_FLOAT_EQ(q.sw, sw);
  EXPECT_FLOAT_EQ(q.sh, sh);
  EXPECT_FLOAT_EQ(q.x, x);
  EXPECT_FLOAT_EQ(q.y, y);
  EXPECT_FLOAT_EQ(q.w, w);
  EXPECT_FLOAT_EQ(q.h, h);
}

// The heroine's centre at (cx, cy), both positions, her normal box around it.
inline void PlacePlayer(float cx, float cy) {
  Player.x = Player.posX = cx;
  Player.y = Player.posY = cy;
  Player.halfW = 12;
  Player.halfH = 30;
  Player.boxLeft = cx - 12.0f;
  Player.boxRight = cx + 12.0f;
  Player.boxTop = cy - 30.0f;
  Player.boxBottom = cy + 30.0f;
}

// Her feet `gap` pixels above the object's top, centred over it.
inline void StandPlayerOn(const cEnemyObjectBase& o, float gap = 0.0f) { PlacePlayer(o.x, o.boxTop - gap - 30.0f); }

// One object frame in the stage's order: its update, then its collision.
inline void ObjectFrame(cEnemyObjectBase& o) {
  o.Update();
  o.Collide();
}

template <class T>
T* FindObject() {
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (auto* t = dynamic_cast<T*>(o)) return t;
  }
  return nullptr;
}

class GimmickTest : public ObjectWorldTest {
 protected:
  void SetUp() override {
    InitPlayer();
    ObjectWorldTest::SetUp();
  }
};

// A 30 x 15 stage with a solid floor on the last two rows (row 13's top is 480) unless the
// picture says otherwise; objects by legend.
inline FixtureStage GimmickStage(std::vector<std::string> rows, const std::map<char, FixtureObject>& legend) {
  FixtureMap m = FixtureMap::FromPicture(std::move(rows));
  for (const auto& [c, o] : legend) m.objectLegend[c] = o;
  FixtureStage st;
  st.maps = {m};
  return st;
}

// Rows of a 30 x 15 picture: empty air, floor on rows 13 and 14.
inline std::vector<std::string> OpenRows() {
  std::vector<std::string> rows(15, std::string(30, '.'));
  rows[13] = rows[14] = std::string(30, '#');
  return rows;
}
