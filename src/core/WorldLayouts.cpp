// The nine layouts of the world map. One row per cell that is not empty:
// column, row, kind, stage (or shop id), shown from the start, open exits, clear exits, secret exit.
#include "core/WorldLayouts.h"

#include <iterator>

#include "core/StageSelectData.h"

namespace {

// One-letter aliases keep each row on one line. They are int8_t to match the LayoutCell fields
// they fill, and Y and N fill the shown column.
constexpr int8_t D = MapDown, L = MapLeft, R = MapRight, U = MapUp;
constexpr bool Y = true, N = false;
constexpr int8_t Across = CellPathAcross, UpDown = CellPathUpDown, Plot = CellEmptyPlot, Stage = CellStage,
                 Shop = CellShop, Next = CellNextWorld, Prev = CellPreviousWorld, Select = CellWorldSelect,
                 Tall = CellTallStage;

// clang-format off
constexpr LayoutCell kWorld1[] = {
    {0, 0, Plot,   0,   Y, {R},    {},  0},
    {1, 0, Across, 0,   Y, {},     {},  0},
    {2, 0, Stage,  1,   Y, {L},    {D}, 0},
    {6, 0, Shop,   100, Y, {D},    {},  0},
    {0, 1, UpDown, 0,   N, {},     {},  0},
    {2, 1, UpDown, 0,   N, {},     {},  0},
    {6, 1, UpDown, 0,   N, {},     {},  0},
    {0, 2, Select, 0,   N, {U},    {},  0},
    {2, 2, Stage,  2,   N, {U},    {R}, 0},
    {3, 2, Across, 0,   N, {},     {},  0},
    {4, 2, Stage,  3,   N, {L},    {R}, 0},
    {5, 2, Across, 0,   N, {},     {},  0},
    {6, 2, Stage,  4,   N, {L},    {D}, U},
    {6, 3, UpDown, 0,   N, {},     {},  0},
    {2, 4, Next,   0,   N, {R},    {},  0},
    {3, 4, Across, 0,   N, {},     {},  0},
    {4, 4, Stage,  6,   N, {R},    {L}, 0},
    {5, 4, Across, 0,   N, {},     {},  0},
    {6, 4, Stage,  5,   N, {U},    {L}, 0},
};

// Stage 1, the previous-world cell, world select and the shop are shown from the start. Clear
// exits chain stages 1 to 6 up the left side and across the top, and the plot at (4,0) turns the
// path down to stage 5. Stage 5's secret exit points left toward the shop.
constexpr LayoutCell kWorld2[] = {
    {0, 0, Stage,  3,   N, {D},    {R}, 0},
    {1, 0, Across, 0,   N, {},     {},  0},
    {2, 0, Stage,  4,   N, {L},    {R}, 0},
    {3, 0, Across, 0,   N, {},     {},  0},
    {4, 0, Plot,   0,   N, {L, D}, {},  0},
    {6, 0, Next,   0,   N, {D},    {},  0},
    {0, 1, UpDown, 0,   N, {},     {},  0},
    {4, 1, UpDown, 0,   N, {},     {},  0},
    {6, 1, UpDown, 0,   N, {},     {},  0},
    {0, 2, Stage,  2,   N, {D},    {U}, 0},
    {2, 2, Shop,   100, Y, {R},    {},  0},
    {3, 2, Across, 0,   N, {},     {},  0},
    {4, 2, Stage,  5,   N, {U},    {R}, L},
    {5, 2, Across, 0,   N, {},     {},  0},
    {6, 2, Stage,  6,   N, {L},    {U}, 0},
    {0, 3, UpDown, 0,   N, {},     {},  0},
    {4, 3, UpDown, 0,   N, {},     {},  0},
    {0, 4, Stage,  1,   Y, {R},    {U}, 0},
    {1, 4, Across, 0,   Y, {},     {},  0},
    {2, 4, Prev,   0,   Y, {L, R}, {},  0},
    {3, 4, Across, 0,   Y, {},     {},  0},
    {4, 4, Select, 0,   Y, {L},    {},  0},
};

// Stage 1 starts at (6,2), below the shown previous-world cell. Clear exits lead from stage 1 to
// stage 7 in turn, with the next-world cell below stage 7. Stage 4's secret exit points left
// toward the shop at (0,4); the shop is shown from the start, but the piece at (1,4) is not.
constexpr LayoutCell kWorld3[] = {
    {0, 0, Stage,  7,   N, {R},    {D}, 0},
    {1, 0, Across, 0,   N, {},     {},  0},
    {2, 0, Stage,  6,   N, {D},    {L}, 0},
    {4, 0, Select, 0,   Y, {R},    {},  0},
    {5, 0, Across, 0,   Y, {},     {},  0},
    {6, 0, Prev,   0,   Y, {D, L}, {},  0},
    {0, 1, UpDown, 0,   N, {},     {},  0},
    {2, 1, UpDown, 0,   N, {},     {},  0},
    {6, 1, UpDown, 0,   Y, {},     {},  0},
    {0, 2, Next,   0,   N, {U},    {},  0},
    {2, 2, Stage,  5,   N, {D},    {U}, 0},
    {4, 2, Stage,  2,   N, {R},    {D}, 0},
    {5, 2, Across, 0,   N, {},     {},  0},
    {6, 2, Stage,  1,   Y, {U},    {L}, 0},
    {2, 3, UpDown, 0,   N, {},     {},  0},
    {4, 3, UpDown, 0,   N, {},     {},  0},
    {0, 4, Shop,   100, Y, {R},    {},  0},
    {1, 4, Across, 0,   N, {},     {},  0},
    {2, 4, Stage,  4,   N, {R},    {U}, L},
    {3, 4, Across, 0,   N, {},     {},  0},
    {4, 4, Stage,  3,   N, {U},    {L}, 0},
};

// The shown left column joins world select, the previous-world cell and stage 1. Clear exits run
// stages 1 to 7 around the grid to the next-world cell, and stage 5's secret exit points down
// toward the shop.
constexpr LayoutCell kWorld4[] = {
    {0, 0, Select, 0,   Y, {D},    {},  0},
    {2, 0, Next,   0,   N, {R},    {},  0},
    {3, 0, Across, 0,   N, {},     {},  0},
    {4, 0, Stage,  7,   N, {R},    {L}, 0},
    {5, 0, Across, 0,   N, {},     {},  0},
    {6, 0, Stage,  6,   N, {D},    {L}, 0},
    {0, 1, UpDown, 0,   Y, {},     {},  0},
    {6, 1, UpDown, 0,   N, {},     {},  0},
    {0, 2, Prev,   0,   Y, {D, U}, {},  0},
    {2, 2, Stage,  3,   N, {D},    {R}, 0},
    {3, 2, Across, 0,   N, {},     {},  0},
    {4, 2, Stage,  4,   N, {L},    {R}, 0},
    {5, 2, Across, 0,   N, {},     {},  0},
    {6, 2, Stage,  5,   N, {L},    {U}, D},
    {0, 3, UpDown, 0,   Y, {},     {},  0},
    {2, 3, UpDown, 0,   N, {},     {},  0},
    {6, 3, UpDown, 0,   N, {},     {},  0},
    {0, 4, Stage,  1,   Y, {U},    {R}, 0},
    {1, 4, Across, 0,   N, {},     {},  0},
    {2, 4, Stage,  2,   N, {L},    {U}, 0},
    {6, 4, Shop,   100, Y, {U},    {},  0},
};

// The previous-world cell opens both up toward world select and right toward stage 1. Stages 1 to
// 7 follow one another by clear exits up to the next-world cell, and stage 4's secret exit points
// up toward the shop.
constexpr LayoutCell kWorld5[] = {
    {2, 0, Stage,  7,   N, {D},    {R}, 0},
    {3, 0, Across, 0,   N, {},     {},  0},
    {4, 0, Next,   0,   N, {L},    {},  0},
    {6, 0, Shop,   100, Y, {D},    {},  0},
    {2, 1, UpDown, 0,   N, {},     {},  0},
    {6, 1, UpDown, 0,   N, {},     {},  0},
    {0, 2, Select, 0,   Y, {D},    {},  0},
    {2, 2, Stage,  6,   N, {R},    {U}, 0},
    {3, 2, Across, 0,   N, {},     {},  0},
    {4, 2, Stage,  5,   N, {R},    {L}, 0},
    {5, 2, Across, 0,   N, {},     {},  0},
    {6, 2, Stage,  4,   N, {D},    {L}, U},
    {0, 3, UpDown, 0,   Y, {},     {},  0},
    {6, 3, UpDown, 0,   N, {},     {},  0},
    {0, 4, Prev,   0,   Y, {R, U}, {},  0},
    {1, 4, Across, 0,   Y, {},     {},  0},
    {2, 4, Stage,  1,   Y, {L},    {R}, 0},
    {3, 4, Across, 0,   N, {},     {},  0},
    {4, 4, Stage,  2,   N, {L},    {R}, 0},
    {5, 4, Across, 0,   N, {},     {},  0},
    {6, 4, Stage,  3,   N, {L},    {U}, 0},
};

// This world has no next-world cell. Clear exits lead stages 1 to 6 on to the tall stage 7 at
// (4,2), which has no clear exit. The plot at (0,2) joins stages 3 and 4, and stage 5's secret
// exit points right to the plot at (4,0), whose open exits lead on toward the shop.
constexpr LayoutCell kWorld6[] = {
    {0, 0, Stage,  4,   N, {D},    {R}, 0},
    {1, 0, Across, 0,   N, {},     {},  0},
    {2, 0, Stage,  5,   N, {L},    {D}, R},
    {3, 0, Across, 0,   N, {},     {},  0},
    {4, 0, Plot,   0,   N, {R, L}, {},  0},
    {5, 0, Across, 0,   N, {},     {},  0},
    {6, 0, Shop,   100, Y, {L},    {},  0},
    {0, 1, UpDown, 0,   N, {},     {},  0},
    {2, 1, UpDown, 0,   N, {},     {},  0},
    {0, 2, Plot,   0,   N, {U, D}, {},  0},
    {2, 2, Stage,  6,   N, {U},    {R}, 0},
    {3, 2, Across, 0,   N, {},     {},  0},
    {4, 2, Tall,   7,   N, {L},    {},  0},
    {6, 2, Select, 0,   Y, {D},    {},  0},
    {0, 3, UpDown, 0,   N, {},     {},  0},
    {6, 3, UpDown, 0,   Y, {},     {},  0},
    {0, 4, Stage,  3,   N, {R},    {U}, 0},
    {1, 4, Across, 0,   N, {},     {},  0},
    {2, 4, Stage,  2,   N, {R},    {L}, 0},
    {3, 4, Across, 0,   N, {},     {},  0},
    {4, 4, Stage,  1,   Y, {R},    {L}, 0},
    {5, 4, Across, 0,   Y, {},     {},  0},
    {6, 4, Prev,   0,   Y, {L, U}, {},  0},
};

// This world has eight stages, and the next-world cell is reached only by stage 7's secret exit.
// Stage 8's clear exit points left toward shop 200, which is not shown from the start.
constexpr LayoutCell kWorld7[] = {
    {0, 0, Select, 0,   Y, {D},    {},  0},
    {2, 0, Next,   0,   N, {R},    {},  0},
    {3, 0, Across, 0,   N, {},     {},  0},
    {4, 0, Stage,  7,   N, {R},    {D}, L},
    {5, 0, Across, 0,   N, {},     {},  0},
    {6, 0, Stage,  6,   N, {D},    {L}, 0},
    {0, 1, UpDown, 0,   Y, {},     {},  0},
    {4, 1, UpDown, 0,   N, {},     {},  0},
    {6, 1, UpDown, 0,   N, {},     {},  0},
    {0, 2, Stage,  1,   Y, {U},    {D}, 0},
    {2, 2, Shop,   200, N, {R},    {},  0},
    {3, 2, Across, 0,   N, {},     {},  0},
    {4, 2, Stage,  8,   N, {U},    {L}, 0},
    {6, 2, Plot,   0,   N, {U, D}, {},  0},
    {0, 3, UpDown, 0,   N, {},     {},  0},
    {6, 3, UpDown, 0,   N, {},     {},  0},
    {0, 4, Stage,  2,   N, {U},    {R}, 0},
    {1, 4, Across, 0,   N, {},     {},  0},
    {2, 4, Stage,  3,   N, {L},    {R}, 0},
    {3, 4, Across, 0,   N, {},     {},  0},
    {4, 4, Stage,  4,   N, {L},    {R}, 0},
    {5, 4, Across, 0,   N, {},     {},  0},
    {6, 4, Stage,  5,   N, {L},    {U}, 0},
};

// This world has no next-world cell, and stage 7 at (0,0) ends the chain with no clear exit. Stage
// 1's clear exit goes down to the plot at (2,4), which turns right to stage 2. Stage 4's secret
// exit points down toward shop 208.
constexpr LayoutCell kWorld8[] = {
    {0, 0, Stage,  7,   N, {R},    {},  0},
    {1, 0, Across, 0,   N, {},     {},  0},
    {2, 0, Plot,   0,   N, {L, R}, {},  0},
    {3, 0, Across, 0,   N, {},     {},  0},
    {4, 0, Stage,  6,   N, {R},    {L}, 0},
    {5, 0, Across, 0,   N, {},     {},  0},
    {6, 0, Stage,  5,   N, {D},    {L}, 0},
    {6, 1, UpDown, 0,   N, {},     {},  0},
    {0, 2, Prev,   0,   Y, {D, R}, {},  0},
    {1, 2, Across, 0,   Y, {},     {},  0},
    {2, 2, Stage,  1,   Y, {L},    {D}, 0},
    {4, 2, Stage,  3,   N, {D},    {R}, 0},
    {5, 2, Across, 0,   N, {},     {},  0},
    {6, 2, Stage,  4,   N, {L},    {U}, D},
    {0, 3, UpDown, 0,   Y, {},     {},  0},
    {2, 3, UpDown, 0,   N, {},     {},  0},
    {4, 3, UpDown, 0,   N, {},     {},  0},
    {6, 3, UpDown, 0,   N, {},     {},  0},
    {0, 4, Select, 0,   Y, {U},    {},  0},
    {2, 4, Plot,   0,   N, {U, R}, {},  0},
    {3, 4, Across, 0,   N, {},     {},  0},
    {4, 4, Stage,  2,   N, {L},    {U}, 0},
    {6, 4, Shop,   208, Y, {U},    {},  0},
};

// The test layout: stages 1-7 shown and joined; the piece at (5,0) stays hidden.
constexpr LayoutCell kTestLayout[] = {
    {0, 0, Plot,   0,   Y, {R, D},    {}, 0},
    {1, 0, Across, 0,   Y, {},       {}, 0},
    {2, 0, Stage,  1,   Y, {R, L, D}, {}, 0},
    {3, 0, Across, 0,   Y, {},       {}, 0},
    {4, 0, Stage,  2,   Y, {R, L, D}, {}, 0},
    {5, 0, Across, 0,   N, {},       {}, 0},
    {6, 0, Stage,  3,   Y, {L},       {}, 0},
    {0, 1, UpDown, 0,   Y, {},       {}, 0},
    {2, 1, UpDown, 0,   Y, {},       {}, 0},
    {4, 1, UpDown, 0,   Y, {},       {}, 0},
    {0, 2, Stage,  4,   Y, {R, U},    {}, 0},
    {1, 2, Across, 0,   Y, {},       {}, 0},
    {2, 2, Stage,  5,   Y, {R, L, U}, {}, 0},
    {3, 2, Across, 0,   Y, {},       {}, 0},
    {4, 2, Stage,  6,   Y, {U, L, R}, {}, 0},
    {6, 2, Stage,  7,   Y, {U, L},    {}, 0},
};
// clang-format on

template <size_t Count>
constexpr WorldLayout Layout(const LayoutCell (&cells)[Count]) {
  // The count comes from the array's own length, so adding or removing a row needs no hand-kept
  // count.
  return WorldLayout{cells, static_cast<int>(Count)};
}

// Indexed by world - 1: worlds 1 to 8 in order, then the test layout at index 8.
constexpr WorldLayout kLayouts[] = {
    Layout(kWorld1), Layout(kWorld2), Layout(kWorld3), Layout(kWorld4), Layout(kWorld5),
    Layout(kWorld6), Layout(kWorld7), Layout(kWorld8), Layout(kTestLayout),
};
// Holds the array to nine entries, so the test layout stays at the index that LayoutOfWorld clamps
// to.
static_assert(std::size(kLayouts) == kTestLayoutWorld);

}  // namespace

const WorldLayout& LayoutOfWorld(int world) {
  // Out-of-range worlds are clamped rather than rejected. World 0 returns world 1's layout, and
  // world 12 returns the test layout at index 8, so the index below stays within 0..8.
  if (world < 1) world = 1;
  if (world > kTestLayoutWorld) world = kTestLayoutWorld;
  return kLayouts[world - 1];
}
