// Map chips: which ids make a chip, their flags, their pictures and their drawing.
#include <gtest/gtest.h>

#include <set>

#include "core/SpriteSlots.h"
#include "stage/CameraState.h"
#include "stage/MapChip.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"

namespace {
namespace maps_chip_test {

namespace {
// Both ends of each range count, so 14 and 20 both fall in {14, 20}. An empty list gives false.
bool InRanges(int id, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [a, b] : ranges)
    if (id >= a && id <= b) return true;
  return false;
}

TEST(MapsChipTable, EveryIdFrom1To207) {
  // Ids that leave their cell empty.
  auto empty = [](int id) {
    // Every id in these runs, and every id from 131 to 199, must report creates false. Every other
    // id from 1 to 207 must make a chip.
    return InRanges(id, {{14, 20}, {29, 31}, {34, 45}, {49, 49}, {74, 83}, {91, 99}, {108, 109}, {111, 119},
                         {121, 123}, {131, 199}});
  };
  const std::set<int> slopeUp{4}, slopeDown{5}, ice{52, 56, 57, 58, 59, 204};
  // These make a chip that is drawn but is neither solid nor one-way.
  const std::set<int> drawnOnly{22, 27, 120};
  // Ids 100 to 103 and 200 to 207 are one-way, and the solid check below requires them to be not
  // solid.
  auto oneWay = [](int id) { return InRanges(id, {{100, 103}, {200, 207}}); };
  for (int id = 1; id <= 207; ++id) {
    SCOPED_TRACE(id);
    MapChipInfo info = GetMapChipInfo(id);
    // ASSERT ends the whole test at the first id with a wrong creates flag, so the flag checks
    // never run on such an id.
    ASSERT_EQ(info.creates, !empty(id));
    if (!info.creates) continue;
    // The sheet slot splits at 50: lower ids use slot 8, and every id from 50 up uses slot 11,
    // including 200 to 207.
    EXPECT_EQ(info.slot, id < 50 ? 8 : 11);
    EXPECT_EQ(info.slopeUp, slopeUp.count(id) ? 1 : 0);
    EXPECT_EQ(info.slopeDown, slopeDown.count(id) ? 1 : 0);
    EXPECT_EQ(info.ice, ice.count(id) ? 1 : 0);
    EXPECT_EQ(info.oneWay, oneWay(id) ? 1 : 0);
    // Solid is worked out, not listed: 22 gives 0 (drawn only), 101 gives 0 (one-way), and 4 gives
    // 1 even though it is also a slope.
    EXPECT_EQ(info.solid, (!oneWay(id) && !drawnOnly.count(id)) ? 1 : 0);
  }
  // Ids outside 1 to 207, including 0 and negatives, make nothing.
  for (int id : {0, -1, 208, 1000}) EXPECT_FALSE(GetMapChipInfo(id).creates) << id;
}

// Checks the top-left corner of each id's picture in its sheet. The run from 6 to 11 steps x from
// 0 to 200 in 40-pixel cells along row y 80.
TEST(MapsChipTable, SourceCells) {
  struct Cell {
    int id;
    float x, y;
  };
  // The first and last id of every run, and the single cells.
  const Cell cells[] = {
      {1, 0, 0},      {3, 80, 0},     {4, 120, 0},    {5, 160, 0},    {6, 0, 80},     {11, 200, 80},
      {12, 240, 0},   {13, 280, 0},   {21, 0, 40},    {22, 40, 40},   {23, 80, 40},   {25, 160, 40},
      {26, 0, 120},   {27, 40, 120},  {28, 80, 120},  {32, 240, 40},  {33, 280, 40},  {46, 0, 160},
      {48, 80, 160},  {50, 0, 0},     {51, 120, 0},   {52, 160, 0},   {53, 240, 0},   {55, 320, 0},
      {56, 120, 40},  {57, 160, 40},  {58, 120, 80},  {59, 160, 80},  {60, 200, 40},  {65, 400, 40},
      {66, 200, 80},  {71, 400, 80},  {72, 440, 40},  {73, 440, 80},  {84, 0, 120},   {86, 80, 120},
      {87, 320, 160}, {90, 440, 160}, {100, 120, 120}, {102, 200, 120}, {103, 160, 160}, {104, 0, 160},
      {106, 80, 160}, {107, 320, 200}, {110, 440, 200}, {120, 120, 160}, {124, 0, 200}, {126, 80, 200},
      {127, 320, 240}, {130, 440, 240}, {200, 240, 120}, {203, 360, 120}, {204, 400, 120}, {205, 240, 160},
      {206, 280, 160}, {207, 440, 120},
  };
  for (const Cell& c : cells) {
    MapChipInfo info = GetMapChipInfo(c.id);
    EXPECT_EQ(info.srcX, c.x) << c.id;
    EXPECT_EQ(info.srcY, c.y) << c.id;
  }
}

class MapsChip : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearObjectLists();
    CameraState = CameraStateRecord{};
  }
  void TearDown() override {
    ClearObjectLists();
    // Slots 8 and 11 hold the two chip sheets. Releasing them stops a sheet loaded by one test
    // from reaching the next.
    releaseSprite(SpriteSlots[8]);
    releaseSprite(SpriteSlots[11]);
  }
};

TEST_F(MapsChip, CreateTruncatesThePositionAndAppends) {
  // The fractional position is cut toward zero, so 100.9 becomes 100 and -20.7 becomes -20.
  cMapHitObjectBase* chip = CreateMapChip(4, 100.9f, -20.7f);
  ASSERT_NE(chip, nullptr);
  ASSERT_EQ(ObjectLists::MapChips.size(), 1u);
  EXPECT_EQ(ObjectLists::MapChips[0], chip);
  EXPECT_EQ(chip->id, 4);
  EXPECT_EQ(chip->drawId, 4);
  EXPECT_EQ(chip->half, 20);
  EXPECT_EQ(chip->x, 100.0f);
  EXPECT_EQ(chip->y, -20.0f);
  // The box is the centre plus or minus half: 100 - 20 = 80, and -20 - 20 = -40.
  EXPECT_EQ(chip->left, 80.0f);
  EXPECT_EQ(chip->right, 120.0f);
  EXPECT_EQ(chip->top, -40.0f);
  EXPECT_EQ(chip->bottom, 0.0f);
  EXPECT_EQ(chip->solid, 1);
  EXPECT_EQ(chip->slopeUp, 1);
  // Moved again (as the gimmicks that carry chips do): the box follows, id and flags stay.
  int nx = 300, ny = 60;
  // SetPosition rebuilds the box around the new centre: 300 ± 20 and 60 ± 20.
  chip->SetPosition(nx, ny);
  EXPECT_EQ(chip->left, 280.0f);
  EXPECT_EQ(chip->right, 320.0f);
  EXPECT_EQ(chip->top, 40.0f);
  EXPECT_EQ(chip->bottom, 80.0f);
  EXPECT_EQ(chip->id, 4);
  EXPECT_EQ(chip->slopeUp, 1);
  // Ids 14 and 49 return null and append nothing, so the list still holds one chip.
  EXPECT_EQ(CreateMapChip(14, 0, 0), nullptr);
  EXPECT_EQ(CreateMapChip(49, 0, 0), nullptr);
  EXPECT_EQ(ObjectLists::MapChips.size(), 1u);
}

TEST_F(MapsChip, DrawsAtItsPlaceMinusTheCameraFromItsSheet) {
  LoadSpriteFile("img/mapchip/none.png", 8, 60);
  LoadSpriteFile("img/mapchip/none2.png", 11, 60);
  CameraState.x = 100;
  CameraState.y = 50;
  cMapHitObjectBase* low = CreateMapChip(2, 140, 180);
  cMapHitObjectBase* high = CreateMapChip(60, 300, 60);
  low->Draw();
  high->Draw();
  const auto& v8 = SlotSprite(8)->Vertices();
  const auto& v11 = SlotSprite(11)->Vertices();
  // Each Draw queues one quad of six vertices in the slot that its drawId picks.
  ASSERT_EQ(v8.size(), 6u);
  ASSERT_EQ(v11.size(), 6u);
  EXPECT_EQ(v8[0].x, 20.0f);   // 140 - 100 - 20
  EXPECT_EQ(v8[0].y, 110.0f);  // 180 - 50 - 20
  // Vertex 2 is the opposite corner, 40 pixels further on each axis: 20 + 40 and 110 + 40.
  EXPECT_EQ(v8[2].x, 60.0f);
  EXPECT_EQ(v8[2].y, 150.0f);
  EXPECT_EQ(v8[0].color, 0xFFFFFFFFu);
  // The id-60 chip went to slot 11: 300 - 100 - 20 = 180, and 60 - 50 - 20 = -10.
  EXPECT_EQ(v11[0].x, 180.0f);
  EXPECT_EQ(v11[0].y, -10.0f);
  // The sheet follows drawId: below 50 the stage chip set.
  high->drawId = 49;
  high->Draw();
  // Twelve vertices: the id-2 chip's quad plus the id-60 chip's second quad, now sent to slot 8.
  EXPECT_EQ(SlotSprite(8)->Vertices().size(), 12u);
}

TEST_F(MapsChip, DrawWithoutASheetDrawsNothing) {
  // With slot 8 empty, Draw must not load a sheet there.
  releaseSprite(SpriteSlots[8]);
  CreateMapChip(1, 20, 20)->Draw();
  EXPECT_EQ(SlotSprite(8), nullptr);
}
}  // namespace

}  // namespace maps_chip_test
}  // namespace
