// The grid of the map chips: each chip is filed in every cell its box touches, edges included,
// and a lookup gathers the cells an area touches. Cells are TileSize wide, grown by powers of
// two only when the chips spread so far that the grid would pass kMaxCells.
//
// A lookup never misses a chip whose box meets the area: the cell of a coordinate is a
// non-decreasing function of it (clamped at the grid's edges, so a chip or an area beyond them,
// even at infinity, lands in the edge cells), so two boxes that meet share a cell.
#include "stage/MapChipIndex.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

namespace {

constexpr std::size_t kMaxCells = 1u << 17;
// The passes compare edges that they work out by different sums (a centre plus half, or the
// stored box); a pixel of slack around every lookup keeps their rounding from mattering.
constexpr float kSlack = 1.0f;

struct CellSpan {
  int c0 = 0, r0 = 0, c1 = -1, r1 = -1;  // inclusive; c1 < c0 for a chip in no cell
  bool operator==(const CellSpan&) const = default;
};

struct Grid {
  bool built = false;
  std::size_t count = 0;  // MapChips.size() when built
  float originX = 0.0f, originY = 0.0f;
  float cellSize = static_cast<float>(TileSize);
  int cols = 1, rows = 1;
  std::vector<std::vector<uint32_t>> cells;
  std::vector<CellSpan> spans;  // by position in MapChips
  std::unordered_map<const cMapHitObjectBase*, uint32_t> positions;
  std::vector<uint32_t> seen;  // by position: the lookup that gathered it last
  uint32_t lookup = 0;
};

Grid grid;

// Every place the passes test a chip at: the centre with its half, the stored box, and every top
// the heroine can write into a slope (from bottom - (right - left) up to bottom).
MapChipArea ChipArea(const cMapHitObjectBase& c) {
  const float h = static_cast<float>(c.half);
  MapChipArea a;
  a.left = std::min(c.x - h, c.left);
  a.right = std::max(c.x + h, c.right);
  a.top = std::min(std::min(c.y - h, c.top), c.bottom - (c.right - c.left));
  a.bottom = std::max(c.y + h, c.bottom);
  return a;
}

int CellOf(float v, float origin, int n) {
  const float t = (v - origin) / grid.cellSize;
  if (!(t >= 0.0f)) return 0;  // before the grid
  if (t >= static_cast<float>(n)) return n - 1;
  return static_cast<int>(t);
}

// The lower and the higher of two edges. An edge that is not a number could lie anywhere, so it
// widens the span to the grid's end.
float Low(float a, float b) {
  return std::isnan(a) || std::isnan(b) ? -std::numeric_limits<float>::infinity() : std::min(a, b);
}
float High(float a, float b) {
  return std::isnan(a) || std::isnan(b) ? std::numeric_limits<float>::infinity() : std::max(a, b);
}

// The cells an area touches; an area given with its edges the wrong way round touches the cells
// between them all the same.
CellSpan SpanOf(const MapChipArea& a) {
  CellSpan s;
  s.c0 = CellOf(Low(a.left, a.right) - kSlack, grid.originX, grid.cols);
  s.c1 = CellOf(High(a.left, a.right) + kSlack, grid.originX, grid.cols);
  s.r0 = CellOf(Low(a.top, a.bottom) - kSlack, grid.originY, grid.rows);
  s.r1 = CellOf(High(a.top, a.bottom) + kSlack, grid.originY, grid.rows);
  return s;
}

void File(uint32_t position, const CellSpan& s) {
  for (int r = s.r0; r <= s.r1; ++r)
    for (int c = s.c0; c <= s.c1; ++c) grid.cells[static_cast<std::size_t>(r) * grid.cols + c].push_back(position);
}

void Unfile(uint32_t position, const CellSpan& s) {
  for (int r = s.r0; r <= s.r1; ++r) {
    for (int c = s.c0; c <= s.c1; ++c) {
      std::vector<uint32_t>& cell = grid.cells[static_cast<std::size_t>(r) * grid.cols + c];
      cell.erase(std::remove(cell.begin(), cell.end(), position), cell.end());
    }
  }
}

// The grid's size follows the chips' extent (finite values only; the rest clamp to the edges).
void Measure() {
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  bool any = false;
  for (const cMapHitObjectBase* chip : ObjectLists::MapChips) {
    if (chip == nullptr) continue;
    const MapChipArea a = ChipArea(*chip);
    if (!std::isfinite(a.left) || !std::isfinite(a.right) || !std::isfinite(a.top) || !std::isfinite(a.bottom))
      continue;
    if (!any) {
      minX = a.left, maxX = a.right, minY = a.top, maxY = a.bottom;
      any = true;
    }
    minX = std::min(minX, a.left);
    maxX = std::max(maxX, a.right);
    minY = std::min(minY, a.top);
    maxY = std::max(maxY, a.bottom);
  }
  grid.originX = minX;
  grid.originY = minY;
  double size = TileSize;
  for (;;) {
    const double cols = std::floor((static_cast<double>(maxX) - minX) / size) + 1.0;
    const double rows = std::floor((static_cast<double>(maxY) - minY) / size) + 1.0;
    if (cols * rows <= static_cast<double>(kMaxCells)) {
      grid.cols = static_cast<int>(cols);
      grid.rows = static_cast<int>(rows);
      break;
    }
    size *= 2.0;
  }
  grid.cellSize = static_cast<float>(size);
}

void Rebuild() {
  const auto& chips = ObjectLists::MapChips;
  Measure();
  for (std::vector<uint32_t>& cell : grid.cells) cell.clear();
  grid.cells.resize(static_cast<std::size_t>(grid.cols) * grid.rows);
  grid.spans.assign(chips.size(), CellSpan{});
  grid.positions.clear();
  grid.seen.assign(chips.size(), 0);
  grid.lookup = 0;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    if (chips[i] == nullptr) continue;
    const auto position = static_cast<uint32_t>(i);
    grid.spans[i] = SpanOf(ChipArea(*chips[i]));
    File(position, grid.spans[i]);
    grid.positions[chips[i]] = position;
  }
  grid.count = chips.size();
  grid.built = true;
}

std::deque<std::vector<uint32_t>> scratchLists;  // a deque keeps the lists in place as it grows
std::size_t scratchDepth = 0;

}  // namespace

MapChipFinder FindMapChips = FindMapChipsInGrid;

void MapChipsChanged() { grid.built = false; }

void MapChipMoved(const cMapHitObjectBase* chip) {
  if (!grid.built || chip == nullptr) return;
  const auto found = grid.positions.find(chip);
  if (found == grid.positions.end() || found->second >= ObjectLists::MapChips.size() ||
      ObjectLists::MapChips[found->second] != chip) {
    grid.built = false;  // a chip the grid has not filed yet: file them all again
    return;
  }
  const uint32_t position = found->second;
  const CellSpan now = SpanOf(ChipArea(*chip));
  if (now == grid.spans[position]) return;
  Unfile(position, grid.spans[position]);
  File(position, now);
  grid.spans[position] = now;
}

void FindMapChipsInGrid(const MapChipArea& area, int after, std::vector<uint32_t>& out) {
  out.clear();
  // A list whose length changed without a word is filed again rather than trusted.
  if (!grid.built || grid.count != ObjectLists::MapChips.size()) Rebuild();
  if (grid.count == 0) return;
  if (++grid.lookup == 0) {
    std::fill(grid.seen.begin(), grid.seen.end(), 0u);
    grid.lookup = 1;
  }
  const CellSpan s = SpanOf(area);
  for (int r = s.r0; r <= s.r1; ++r) {
    for (int c = s.c0; c <= s.c1; ++c) {
      for (uint32_t position : grid.cells[static_cast<std::size_t>(r) * grid.cols + c]) {
        if (static_cast<int64_t>(position) <= after || grid.seen[position] == grid.lookup) continue;
        grid.seen[position] = grid.lookup;
        out.push_back(position);
      }
    }
  }
  std::sort(out.begin(), out.end());
}

MapChipScratch::MapChipScratch()
    : list(scratchDepth < scratchLists.size() ? scratchLists[scratchDepth] : scratchLists.emplace_back()) {
  ++scratchDepth;
}

MapChipScratch::~MapChipScratch() { --scratchDepth; }
