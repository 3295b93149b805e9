// The chip grid: what a lookup names, how it follows moved and replaced chips, and a differential
// run of whole stage frames (objects, the heroine in her three forms, the shots that test the map)
// through the grid and through a walk over every chip, compared field by field every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/Input.h"
#include "platform/LunaMath.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/PlayerMagic.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace maps_chip_index_test {

namespace {

using ObjectLists::MapChips;

// The reference: every chip after `after`, in list order, as the passes walked them before the grid.
void FindEveryMapChip(const MapChipArea&, int after, std::vector<uint32_t>& out) {
  out.clear();
  for (std::size_t i = static_cast<std::size_t>(after + 1); i < MapChips.size(); ++i)
    if (MapChips[i] != nullptr) out.push_back(static_cast<uint32_t>(i));
}

void ClearChips() {
  for (cMapHitObjectBase* c : MapChips) delete c;
  MapChips.clear();
  MapChipsChanged();
}

cMapHitObjectBase* Chip(float cx, float cy) {
  auto* c = new cMapHitObjectBase();
  int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
  c->SetPosition(ix, iy);
  c->solid = 1;
  MapChips.push_back(c);
  MapChipsChanged();
  return c;
}

// Whether the chip's stored box or its centre square meets the area, edges included.
bool Meets(const cMapHitObjectBase& c, const MapChipArea& a) {
  const float h = static_cast<float>(c.half);
  const bool box = c.left <= a.right && a.left <= c.right && c.top <= a.bottom && a.top <= c.bottom;
  const bool square = c.x - h <= a.right && a.left <= c.x + h && c.y - h <= a.bottom && a.top <= c.y + h;
  return box || square;
}

// The grid's answer must hold every chip that meets the area, rising, without repeats.
void ExpectCovers(const MapChipArea& a, int after = -1) {
  std::vector<uint32_t> found;
  FindMapChipsInGrid(a, after, found);
  for (std::size_t k = 1; k < found.size(); ++k) ASSERT_LT(found[k - 1], found[k]);
  for (std::size_t i = static_cast<std::size_t>(after + 1); i < MapChips.size(); ++i) {
    if (!Meets(*MapChips[i], a)) continue;
    bool named = false;
    for (uint32_t f : found) named = named || f == i;
    EXPECT_TRUE(named) << "chip " << i << " at (" << MapChips[i]->x << ", " << MapChips[i]->y << ") for area "
                       << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom;
  }
}

class ChipGrid : public ::testing::Test {
 protected:
  void SetUp() override { ClearChips(); }
  void TearDown() override { ClearChips(); }
};

TEST_F(ChipGrid, NamesEveryChipThatMeetsTheAreaAndFewOthers) {
  // A row of ground and a column of wall, tile-aligned as LoadMap places them.
  for (int c = 0; c < 50; ++c) Chip(40.0f * c - 20.0f, 380.0f);
  for (int r = 0; r < 9; ++r) Chip(580.0f, 40.0f * r - 20.0f);
  struct Case {
    const char* what;
    MapChipArea area;
  };
  const Case cases[] = {
      {"a box standing on the ground", {100, 320, 140, 360}},
      {"a box sunk into the ground", {100, 330, 140, 370}},
      {"a box touching a wall's face", {520, 100, 560, 140}},
      {"a point on a chip corner", {600, 360, 600, 360}},
      {"a line along a seam", {0, 0, 0, 400}},
      {"an area over the whole map", {-100, -100, 2100, 500}},
      {"an area left of the map", {-5000, 370, -4000, 380}},
      {"an area far right", {1.0e9f, 0, 2.0e9f, 400}},
      {"an infinite area", {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCovers(c.area);
  }
  std::vector<uint32_t> found;
  FindMapChipsInGrid(MapChipArea{100, 320, 140, 360}, -1, found);
  EXPECT_LE(found.size(), 6u);  // the neighbourhood, not the map
  FindMapChipsInGrid(MapChipArea{100, 320, 140, 360}, 4, found);
  for (uint32_t f : found) EXPECT_GT(f, 4u);  // only after the given position
}

TEST_F(ChipGrid, NotANumberNamesNothingWrongAndDoesNotFail) {
  for (int c = 0; c < 10; ++c) Chip(40.0f * c - 20.0f, 380.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<uint32_t> found;
  FindMapChipsInGrid(MapChipArea{nan, nan, nan, nan}, -1, found);
  for (uint32_t f : found) EXPECT_LT(f, MapChips.size());
  // A chip that went to a non-number position is never met and does not disturb the others.
  MapChips[3]->x = nan;
  MapChips[3]->left = nan;
  MapChipMoved(MapChips[3]);
  ExpectCovers(MapChipArea{100, 340, 140, 360});
  // An area with one edge not a number may reach anywhere on that side: a test against its
  // other edges alone can still meet chips there.
  FindMapChipsInGrid(MapChipArea{nan, 340, 140, 360}, -1, found);
  for (std::size_t i = 0; i < MapChips.size(); ++i) {
    if (i == 3 || MapChips[i]->left > 140.0f) continue;
    EXPECT_NE(std::find(found.begin(), found.end(), static_cast<uint32_t>(i)), found.end()) << "chip " << i;
  }
}

TEST_F(ChipGrid, FollowsChipsThatMoveAppearAndGo) {
  for (int c = 0; c < 20; ++c) Chip(40.0f * c - 20.0f, 380.0f);
  // A sliding block adds to its fields and says so.
  cMapHitObjectBase* slider = MapChips[5];
  for (int step = 0; step < 300; ++step) {
    slider->x += 1.3f;
    slider->left += 1.3f;
    slider->right += 1.3f;
    slider->y -= 0.7f;
    slider->top -= 0.7f;
    slider->bottom -= 0.7f;
    MapChipMoved(slider);
  }
  ExpectCovers(MapChipArea{slider->x - 1, slider->y - 1, slider->x + 1, slider->y + 1});
  // SetPosition tells the grid itself, also far outside the extent the grid was built for.
  int fx = 90000, fy = -30000;
  MapChips[7]->SetPosition(fx, fy);
  ExpectCovers(MapChipArea{89990, -30010, 90010, -29990});
  // One chip erased and another appended: the same length, a new list.
  delete MapChips[2];
  MapChips.erase(MapChips.begin() + 2);
  Chip(2000.0f, 2000.0f);
  ExpectCovers(MapChipArea{1990, 1990, 2010, 2010});
  ExpectCovers(MapChipArea{60, 340, 120, 360});
}

TEST_F(ChipGrid, ChipsSpreadFarApartStillFitTheGrid) {
  // Two chips a hundred million pixels apart: the cells grow instead of the memory.
  Chip(0.0f, 0.0f);
  Chip(1.0e8f, 1.0e8f);
  for (int c = 0; c < 30; ++c) Chip(40.0f * c, 400.0f);
  ExpectCovers(MapChipArea{-10, -10, 10, 10});
  ExpectCovers(MapChipArea{1.0e8f - 5, 1.0e8f - 5, 1.0e8f + 5, 1.0e8f + 5});
  ExpectCovers(MapChipArea{300, 390, 340, 400});
}

// ---- the differential run ----

// A deterministic stream for the scenario itself, apart from the game's rand.
struct Lcg {
  uint32_t state;
  int Next(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

// A map object made only of the base class's motions and its terrain step: styles walk with
// gravity and turn at ledges, hop, swing, slide along an angle, or ride up and down as platforms.
class Roamer : public cEnemyObjectBase {
 public:
  int style = 0;
  void Move() override {
    switch (style) {
      case 0:
        ApplyVelocity();
        break;
      case 1:
        Hop(5.0f);
        break;
      case 2:
        PatrolX(0.25f);
        ApplyVelocity();
        break;
      case 3:
        MoveSlope();
        vy += 0.2f;
        y += vy;
        break;
      default:
        PatrolY(0.2f);
        break;
    }
  }
  void CheckTerrain() override {
    if (style == 4) return;  // a platform rides through everything
    MapCollision();
    if (style == 0) TurnAtLedge();
  }
};

MapObjectFactory g_realFactory = nullptr;

void MakeRoamer(float x, float y, int kind, int mode, float speed, int extra, int param) {
  if (kind == 300) {  // the heroine's start goes to the game's own factory
    g_realFactory(x, y, kind, mode, speed, extra, param);
    return;
  }
  auto* o = new Roamer();
  o->style = mode;
  o->halfWidth = 8 + extra % 32;
  o->halfHeight = 8 + (extra / 32) % 32;
  o->hitRadius = o->halfWidth;
  int ix = static_cast<int>(x), iy = static_cast<int>(y);
  o->SetPosition(ix, iy);
  o->vx = speed;
  o->spawnSpeed = speed;
  o->param = param;
  o->spawnParam = param;
  o->angle = param * 1500;
  o->alwaysAwake = 1;
  o->solidTop = mode == 4 ? 1 : 0;
  o->reverseAtWall = (extra & 1) ? 0 : 1;
  ObjectLists::EnemyObjects.push_back(o);
}

FixtureStage RandomStage(Lcg& rng) {
  const int w = 30 + rng.Next(40), h = 12 + rng.Next(12);
  const char kChips[] = "####==/\\~|i+";
  std::vector<std::string> picture(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const bool border = c == 0 || c == w - 1 || r == h - 1;
      if (border && rng.Next(8) != 0) {
        picture[r][c] = '#';
      } else if (r >= 3 && rng.Next(100) < 32) {
        picture[r][c] = kChips[rng.Next(static_cast<int>(sizeof(kChips) - 1))];
      }
    }
  }
  const int pc = 2 + rng.Next(w - 4);
  picture[1][pc] = 'P';
  picture[2][pc] = '.';
  FixtureMap m = FixtureMap::FromPicture(picture);
  m.chipLegend['i'] = 204;  // icy one-way
  m.chipLegend['+'] = 28;   // the block a switch slides
  const int count = 20 + rng.Next(30);
  for (int i = 0; i < count; ++i) {
    FixtureObject o;
    o.tileX = static_cast<float>(1 + rng.Next(w - 1));
    o.tileY = static_cast<float>(1 + rng.Next(h - 1));
    o.kind = 1;
    o.mode = rng.Next(5);
    o.speed = static_cast<float>(rng.Next(25) - 12) * 0.5f;
    o.param = rng.Next(40);
    o.extra = rng.Next(1024);
    m.objects.push_back(o);
  }
  FixtureStage st;
  st.maps = {m};
  return st;
}

// One value the passes write, named well enough to find it when the runs part.
struct Field {
  const char* what;
  std::size_t index;  // of the object, bullet or chip
  const char* name;
  float value;
  bool operator==(const Field& o) const {
    return what == o.what && index == o.index && name == o.name &&
           (value == o.value || (std::isnan(value) && std::isnan(o.value)));
  }
};

std::ostream& operator<<(std::ostream& out, const Field& f) {
  return out << f.what << " " << f.index << " " << f.name << " = " << f.value;
}

// Everything the heroine's physics step writes of her.
void AddHeroine(std::vector<Field>& out) {
  const cPlayer& p = Player;
  auto her = [&](const char* name, float v) { out.push_back(Field{"heroine", 0, name, v}); };
  her("x", p.x), her("y", p.y), her("posX", p.posX), her("posY", p.posY), her("vx", p.vx), her("vy", p.vy);
  her("boxLeft", p.boxLeft), her("boxTop", p.boxTop), her("boxRight", p.boxRight), her("boxBottom", p.boxBottom);
  her("halfW", float(p.halfW)), her("halfH", float(p.halfH)), her("onGround", p.onGround), her("inAir", p.inAir);
  her("onIce", p.onIce), her("onSlopeUp", p.onSlopeUp), her("onSlopeDown", p.onSlopeDown), her("wallHit", p.wallHit);
  her("wallRight", p.wallRight), her("wallLeft", p.wallLeft), her("stuck", p.stuck);
  her("stuckPushTurned", p.stuckPushTurned);
  her("jumpHoldFrames", float(p.jumpHoldFrames)), her("jumpHoldLimit", float(p.jumpHoldLimit));
  her("motion", float(p.motion)), her("life", float(p.life)), her("groundFriction", p.groundFriction);
}

// Everything the passes write, one frame's worth.
std::vector<Field> Snapshot() {
  std::vector<Field> out;
  AddHeroine(out);
  for (std::size_t i = 0; i < ObjectLists::EnemyObjects.size(); ++i) {
    const cEnemyObjectBase* o = ObjectLists::EnemyObjects[i];
    auto obj = [&](const char* name, float v) { out.push_back(Field{"object", i, name, v}); };
    obj("x", o->x), obj("y", o->y), obj("vx", o->vx), obj("vy", o->vy), obj("hitWall", o->hitWall);
    obj("onGround", o->onGround), obj("hitCeiling", o->hitCeiling), obj("noFloorAhead", o->noFloorAhead);
    obj("isDead", o->isDead);
  }
  for (std::size_t i = 0; i < ObjectLists::PlayerBulletPool.size(); ++i) {
    const cPlayerBullet* b = ObjectLists::PlayerBulletPool[i];
    if (!b->active) continue;
    auto bul = [&](const char* name, float v) { out.push_back(Field{"bullet", i, name, v}); };
    bul("kind", float(b->kind)), bul("x", b->x), bul("y", b->y), bul("hitMap", b->hitMap);
    bul("crawlDir", float(b->crawlDir));
  }
  // The heroine writes the tops of slopes; the sliding blocks move.
  for (std::size_t i = 0; i < MapChips.size(); ++i) {
    const cMapHitObjectBase* c = MapChips[i];
    if (c->slopeUp || c->slopeDown) out.push_back(Field{"chip", i, "top", c->top});
    if (c->id == 28) out.push_back(Field{"chip", i, "x", c->x});
  }
  return out;
}

// The sliding blocks (id 28) drift the way a switch moves them: every field added to, then told.
void SlideBlocks(int frame) {
  const float dx = std::sin(static_cast<float>(frame) * 0.05f) * 1.7f;
  const float dy = std::cos(static_cast<float>(frame) * 0.07f) * 0.9f;
  for (cMapHitObjectBase* c : MapChips) {
    if (c->id != 28) continue;
    c->x += dx;
    c->left += dx;
    c->right += dx;
    c->y += dy;
    c->top += dy;
    c->bottom += dy;
    MapChipMoved(c);
  }
}

void Shoot(Lcg& rng) {
  const int roll = rng.Next(12);
  const float x = Player.posX + static_cast<float>(rng.Next(200) - 100);
  const float y = Player.posY + static_cast<float>(rng.Next(120) - 80);
  if (roll == 0) SpawnPlayerBullet(x, y, 1, 1, rng.Next(0x10000), 3 + rng.Next(8));  // fire
  if (roll == 1) SpawnPlayerBullet(x, y, 16, 16, 0, 0);                               // thunder
  if (roll == 2) SpawnPlayerBullet(x, y, 15, 15, rng.Next(2), 7);                     // shock bomb
}

constexpr int kButtonSets[] = {BtnRight, BtnLeft, BtnRight | BtnJump, BtnLeft | BtnJump, BtnRight | BtnDash,
                               BtnLeft | BtnDash | BtnJump, BtnDown, BtnUp, 0, BtnJump};

// One run of a scenario; every frame's snapshot.
std::vector<std::vector<Field>> RunScenario(uint32_t seed, int magic, int frames, MapChipFinder finder) {
  FindMapChips = finder;
  g_realFactory = LoadMapObjectFactory;
  LoadMapObjectFactory = &MakeRoamer;
  Lcg rng{seed};
  std::vector<std::vector<Field>> shots;
  {
    StageRunner run;
    run.Load(RandomStage(rng));
    for (int f = 0; f < frames; ++f) {
      Player.magic = magic;
      if (f % 9 == 0) run.Buttons(kButtonSets[rng.Next(static_cast<int>(std::size(kButtonSets)))]);
      if (f % 4 == 0) Shoot(rng);
      SlideBlocks(f);
      run.Step(1);
      shots.push_back(Snapshot());
    }
  }
  LoadMapObjectFactory = g_realFactory;
  FindMapChips = FindMapChipsInGrid;
  return shots;
}

TEST(ChipGridDifferential, StageFramesMatchAWalkOverEveryChip) {
  // The heroine's normal, small and ball forms, each on several random maps.
  const int kForms[] = {0, 5, 8};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    const int magic = kForms[seed % 3];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", magic " + std::to_string(magic));
    const auto grid = RunScenario(seed, magic, 120, &FindMapChipsInGrid);
    const auto every = RunScenario(seed, magic, 120, &FindEveryMapChip);
    ASSERT_EQ(grid.size(), every.size());
    for (std::size_t f = 0; f < grid.size(); ++f) {
      ASSERT_EQ(grid[f].size(), every[f].size()) << "frame " << f;
      for (std::size_t k = 0; k < grid[f].size(); ++k) ASSERT_EQ(grid[f][k], every[f][k]) << "frame " << f;
    }
  }
}


// ---- each pass alone, from random states ----
// Dense random chips (some slid by fractions of a pixel, their fields drifting apart as a sliding
// block's do), platforms on the tile grid and off it, and then many random states of the heroine,
// of an object and of a shot, each run once through the grid and once through the reference walk.

// A bare object for the passes: its record is all they read.
class Probe : public cEnemyObjectBase {
 public:
  using cEnemyObjectBase::SetPositionNoLift;
};

// Without platforms her box keeps whatever it held into the chip pass (each platform would
// refit it to her centre).
void BuildPassWorld(Lcg& rng, bool platforms) {
  ClearObjectLists();
  const int w = 24, h = 16;
  const int ids[] = {1, 1, 1, 100, 4, 5, 52, 204, 22, 28, 13};
  for (int r = 1; r <= h; ++r)
    for (int c = 1; c <= w; ++c)
      if (rng.Next(100) < 45) CreateMapChip(ids[rng.Next(11)], 40.0f * c - 20.0f, 40.0f * r - 20.0f);
  for (cMapHitObjectBase* c : MapChips) {
    if (rng.Next(8) != 0) continue;
    const float dx = static_cast<float>(rng.Next(100) - 50) * 0.0137f, dy = static_cast<float>(rng.Next(100) - 50) * 0.0113f;
    for (int k = 0; k < 40; ++k) {
      c->x += dx, c->left += dx, c->right += dx, c->y += dy, c->top += dy, c->bottom += dy;
      MapChipMoved(c);
    }
  }
  for (int i = 0; i < 12; ++i) {
    auto* o = new Probe();
    const bool onGrid = rng.Next(2) == 0;
    o->halfWidth = onGrid ? 20 : 10 + rng.Next(30);
    o->halfHeight = onGrid ? 20 : 10 + rng.Next(20);
    int x = onGrid ? 40 * (1 + rng.Next(w)) - 20 : rng.Next(40 * w);
    int y = onGrid ? 40 * (1 + rng.Next(h)) - 20 : rng.Next(40 * h);
    o->SetPositionNoLift(x, y);
    o->vy = static_cast<float>(rng.Next(7) - 3);
    o->solidTop = (platforms && rng.Next(3) != 0) ? 1 : 0;
    o->isLadder = rng.Next(4) == 0 ? 1 : 0;
    o->stompable = rng.Next(4) == 0 ? 1 : 0;
    o->diesByStomp = o->stompable;
    o->hurtsPlayer = rng.Next(4) == 0 ? 1 : 0;
    o->fixedBox = rng.Next(3) == 0 ? 1 : 0;
    ObjectLists::EnemyObjects.push_back(o);
  }
  CurrentMap.widthPx = 40 * w;
  CurrentMap.heightPx = 40 * h;
}

float Spread(Lcg& rng, float half) { return static_cast<float>(rng.Next(1001) - 500) * half / 500.0f; }

// The heroine at a random place and in a random state; her box need not agree with her centre.
void RandomHeroine(Lcg& rng) {
  cPlayer& p = Player;
  const int forms[] = {0, 5, 8};
  p.magic = forms[rng.Next(3)];
  p.halfW = p.magic == 5 ? p.smallHalfW : p.normalHalfW;
  p.halfH = p.magic == 5 ? p.smallHalfH : (rng.Next(4) == 0 ? 10 + rng.Next(20) : 30);
  p.x = 40.0f + static_cast<float>(rng.Next(40 * 24));
  p.y = 40.0f + static_cast<float>(rng.Next(40 * 15));
  p.vx = rng.Next(4) == 0 ? 0.0f : Spread(rng, 12.0f);
  p.vy = rng.Next(4) == 0 ? 0.0f : Spread(rng, 12.0f);
  p.posX = p.x - p.vx + (rng.Next(2) ? 0.0f : Spread(rng, 3.0f));
  p.posY = p.y - p.vy + (rng.Next(2) ? 0.0f : Spread(rng, 3.0f));
  const int motions[] = {0, 1, 6, 7, 8, 9, 12, 13, 14, 15, 18, 40};
  p.motion = motions[rng.Next(12)];
  // Now and then far apart, so every edge the chip tests read must be looked up around.
  const float apart = rng.Next(3) == 0 ? 50.0f : 6.0f;
  p.boxLeft = p.x - p.halfW + (rng.Next(3) ? 0.0f : Spread(rng, apart));
  p.boxRight = p.x + p.halfW + (rng.Next(3) ? 0.0f : Spread(rng, apart));
  p.boxTop = p.y - p.halfH + (rng.Next(3) ? 0.0f : Spread(rng, apart));
  p.boxBottom = p.y + p.halfH + (rng.Next(3) ? 0.0f : Spread(rng, apart));
  p.stuck = rng.Next(6) == 0 ? 1 : 0;
  p.stuckPushTurned = p.stuck && rng.Next(2) == 0 ? 1 : 0;
  p.onLadder = rng.Next(6) == 0 ? 1 : 0;
  p.jumpHoldFrames = rng.Next(20);
  p.jumpHoldLimit = rng.Next(20);
  p.invincible = 0;
  p.noDamage = 1;
  const int buttons[] = {0, BtnLeft, BtnRight, BtnLeft | BtnJump, BtnRight | BtnJump, BtnDown, BtnUp, BtnJump};
  SetScriptedButtons(0);
  UpdateInput();
  SetScriptedButtons(buttons[rng.Next(8)]);
  UpdateInput();
}

void RandomObject(Lcg& rng, cEnemyObjectBase& o) {
  o.halfWidth = 4 + rng.Next(50);
  o.halfHeight = 4 + rng.Next(50);
  o.x = static_cast<float>(rng.Next(40 * 26)) + Spread(rng, 0.5f);
  o.y = static_cast<float>(rng.Next(40 * 17)) + Spread(rng, 0.5f);
  o.vx = rng.Next(5) == 0 ? 0.0f : Spread(rng, 14.0f);
  o.vy = rng.Next(5) == 0 ? 0.0f : Spread(rng, 14.0f);
  o.angle = rng.Next(0x10000);
  o.reverseAtWall = rng.Next(2);
  o.hp = 1.0f;
  o.onGround = rng.Next(2);
}

void RandomShot(Lcg& rng, cPlayerBullet& b) {
  b = cPlayerBullet();
  b.active = 1;
  b.kind = 15;
  b.radius = 4 + rng.Next(40);
  b.x = static_cast<float>(rng.Next(40 * 26));
  b.y = static_cast<float>(rng.Next(40 * 17));
  // Often exactly on a chip's edge, where the crawl's flush tests decide.
  if (rng.Next(2) == 0) b.x = static_cast<float>(40 * rng.Next(26) - b.radius);
  if (rng.Next(2) == 0) b.y = static_cast<float>(40 * rng.Next(17) - b.radius);
  b.vx = 7.0f;
  b.vy = Spread(rng, 30.0f);
  const int dirs[] = {0, 2, 4, 6, 8};
  b.crawlDir = dirs[rng.Next(5)];
  b.angle = rng.Next(2);
}

std::vector<Field> HeroineFields() {
  std::vector<Field> out;
  AddHeroine(out);
  for (std::size_t i = 0; i < MapChips.size(); ++i) out.push_back(Field{"chip", i, "top", MapChips[i]->top});
  for (std::size_t i = 0; i < ObjectLists::EnemyObjects.size(); ++i)
    out.push_back(Field{"object", i, "stomped", static_cast<float>(ObjectLists::EnemyObjects[i]->stomped)});
  return out;
}

std::vector<Field> ObjectFields(const cEnemyObjectBase& o) {
  return {{"object", 0, "x", o.x},         {"object", 0, "y", o.y},
          {"object", 0, "vx", o.vx},       {"object", 0, "vy", o.vy},
          {"object", 0, "hitWall", static_cast<float>(o.hitWall)}, {"object", 0, "onGround", static_cast<float>(o.onGround)},
          {"object", 0, "hitCeiling", static_cast<float>(o.hitCeiling)}, {"object", 0, "noFloorAhead", static_cast<float>(o.noFloorAhead)},
          {"object", 0, "boxLeft", o.boxLeft}, {"object", 0, "boxTop", o.boxTop}};
}

std::vector<Field> ShotFields(const cPlayerBullet& b) {
  return {{"shot", 0, "x", b.x}, {"shot", 0, "y", b.y}, {"shot", 0, "crawlDir", static_cast<float>(b.crawlDir)},
          {"shot", 0, "hitMap", static_cast<float>(b.hitMap)}, {"shot", 0, "boxLeft", b.boxLeft}, {"shot", 0, "boxTop", b.boxTop}};
}

// Runs `pass` from the same start through both finders; the chips' tops and the objects' stomp
// marks, which the passes write, go back to their start before the second run.
template <class Start, class Pass>
void ExpectSameThroughBoth(Start start, Pass pass) {
  std::vector<float> tops;
  for (const cMapHitObjectBase* c : MapChips) tops.push_back(c->top);
  std::vector<Field> results[2];
  const MapChipFinder finders[2] = {&FindMapChipsInGrid, &FindEveryMapChip};
  for (int run = 0; run < 2; ++run) {
    for (std::size_t i = 0; i < MapChips.size(); ++i) MapChips[i]->top = tops[i];
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) o->stomped = 0;
    SetGameRandState(7);
    start();
    FindMapChips = finders[run];
    results[run] = pass();
    FindMapChips = FindMapChipsInGrid;
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  for (std::size_t k = 0; k < results[0].size(); ++k) ASSERT_EQ(results[0][k], results[1][k]);
}

TEST(ChipGridDifferential, EachPassFromRandomStatesMatchesAWalkOverEveryChip) {
  StageRunner::ResetRecords();
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Lcg world{seed};
    BuildPassWorld(world, seed % 2 == 0);
    for (int n = 0; n < 300; ++n) {
      SCOPED_TRACE("world " + std::to_string(seed) + ", case " + std::to_string(n));
      const uint32_t caseSeed = seed * 1000 + static_cast<uint32_t>(n);
      // The heroine's physics step: object pass, chip pass, edges.
      ExpectSameThroughBoth([&] { Lcg rng{caseSeed}; RandomHeroine(rng); }, [] {
        UpdatePlayerPhysics(Player);
        return HeroineFields();
      });
      // An object's terrain step and ledge test.
      auto* o = new Probe();
      ObjectLists::EnemyObjects.push_back(o);
      ExpectSameThroughBoth([&] { Lcg rng{caseSeed}; RandomObject(rng, *o); }, [&] {
        o->MapCollision();
        o->TurnAtLedge();
        return ObjectFields(*o);
      });
      delete o;
      ObjectLists::EnemyObjects.pop_back();
      // A Shock Bomb's crawl step and a shot's map test.
      cPlayerBullet shot;
      ExpectSameThroughBoth([&] { Lcg rng{caseSeed}; RandomShot(rng, shot); }, [&] {
        MovePlayerBullet(shot);
        CollidePlayerBulletWithMap(shot);
        return ShotFields(shot);
      });
    }
  }
  ClearObjectLists();
  StageRunner::ResetRecords();
}

}  // namespace

}  // namespace maps_chip_index_test
}  // namespace
