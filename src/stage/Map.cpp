#include "stage/Map.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "stage/StageState.h"

cMapBase CurrentMap;
int GraphicsSetId = 0;

namespace {
constexpr int kBackSlot = 5, kMidSlot = 6, kFrontSlot = 7, kChipSlot = 8;
constexpr int kLayerVertices = 600;
constexpr int kChipVertices = 2800;
constexpr float kDepth = 32767.0f;

struct GraphicsSetRow {
  int set;
  const char* back;
  const char* mid;
  const char* front;
  const char* chipset;
  uint8_t backOn, midOn, frontOn;
};

constexpr GraphicsSetRow kGraphicsSets[] = {
    {0, "img/bg/1_1_b.png", nullptr, "img/bg/1_1_f.png", "img/mapchip/chipset_01.png", 1, 0, 1},
    {10, "img/bg/1_1_b1.png", nullptr, "img/bg/1_1_f1.png", "img/mapchip/chipset_01.png", 1, 0, 1},
    {11, "img/bg/1_1_b2.png", nullptr, "img/bg/1_1_f2.png", "img/mapchip/chipset_01.png", 1, 0, 1},
    {20, "img/bg/2_1_b.png", nullptr, "img/bg/2_1_f.png", "img/mapchip/chipset_02.png", 1, 0, 1},
    {30, "img/bg/3_1_b.png", nullptr, "img/bg/3_1_f.png", "img/mapchip/chipset_04.png", 1, 0, 1},
    {31, "img/bg/3_2_b.png", nullptr, "img/bg/3_2_f.png", "img/mapchip/chipset_04.png", 1, 0, 1},
    {32, "img/bg/3_3_b.png", nullptr, "img/bg/3_3_f.png", "img/mapchip/chipset_04.png", 1, 0, 1},
    {40, "img/bg/4_1_b.png", nullptr, "img/bg/4_1_f.png", "img/mapchip/chipset_05.png", 1, 0, 1},
    {50, "img/bg/5_1_b.png", nullptr, "img/bg/5_1_f.png", "img/mapchip/chipset_06.png", 1, 0, 1},
    {51, "img/bg/5_2_b.png", nullptr, nullptr, "img/mapchip/chipset_06.png", 1, 0, 0},
    {60, "img/bg/6_1_b.png", "img/bg/6_1_m.png", "img/bg/6_1_f.png", "img/mapchip/chipset_16.png", 1, 1, 1},
    {61, "img/bg/6_2_b.png", "img/bg/6_2_m.png", nullptr, "img/mapchip/chipset_16.png", 1, 1, 0},
    {70, "img/bg/7_1_b.png", "img/bg/7_1_m.png", "img/bg/7_1_f.png", "img/mapchip/chipset_16.png", 1, 1, 1},
    {80, "img/bg/8_1_b.png", "img/bg/8_1_m.png", "img/bg/8_1_f.png", "img/mapchip/chipset_16.png", 1, 1, 1},
    {89, "img/bg/w7boss_b.png", nullptr, "img/bg/w7boss_f.png", "img/mapchip/chipset_16.png", 1, 0, 1},
    {90, "img/bg/staff_b.png", nullptr, "img/bg/staff_f.png", "img/mapchip/chipset_16.png", 1, 0, 1},
    {92, "img/bg/9_2_b.png", "img/bg/9_2_m.png", "img/bg/9_2_f.png", "img/mapchip/chipset_19.png", 1, 1, 1},
    {100, "img/bg/9_1_b.png", nullptr, "img/bg/9_1_f.png", "img/mapchip/chipset_16.png", 1, 0, 1},
};

// Chip-set overrides by number; 3 and 4 are crossed over on purpose (the data relies on it).
struct ChipsetRow {
  int number;
  const char* path;
};
constexpr ChipsetRow kChipsetOverrides[] = {
    {0, "img/mapchip/chipset_01.png"},  {1, "img/mapchip/chipset_01.png"},  {2, "img/mapchip/chipset_02.png"},
    {3, "img/mapchip/chipset_04.png"},  {4, "img/mapchip/chipset_03.png"},  {5, "img/mapchip/chipset_05.png"},
    {6, "img/mapchip/chipset_06.png"},  {10, "img/mapchip/chipset_10.png"}, {11, "img/mapchip/chipset_11.png"},
    {12, "img/mapchip/chipset_12.png"}, {13, "img/mapchip/chipset_13.png"}, {14, "img/mapchip/chipset_14.png"},
    {15, "img/mapchip/chipset_15.png"}, {16, "img/mapchip/chipset_16.png"}, {17, "img/mapchip/chipset_17.png"},
    {18, "img/mapchip/chipset_18.png"}, {19, "img/mapchip/chipset_19.png"},
};

const GraphicsSetRow* FindGraphicsSet(int set) {
  for (const GraphicsSetRow& row : kGraphicsSets)
    if (row.set == set) return &row;
  return nullptr;
}


// Brings v down into (0, limit] while it is above limit, as repeated subtraction would, but in
// one step, so a huge offset cannot stall the frame. A non-finite offset restarts at 0.
float WrapAbove(float v, float limit) {
  if (!std::isfinite(v)) return 0.0f;
  if (v <= limit) return v;
  float r = std::fmod(v, limit);
  return r <= 0.0f ? limit : r;
}
// Raises v into [-limit, 0) while it is below -limit.
float WrapBelow(float v, float limit) {
  if (!std::isfinite(v)) return 0.0f;
  if (v >= -limit) return v;
  float r = std::fmod(v, limit);
  return r >= 0.0f ? -limit : r;
}

float Clamp(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;  // also catches NaN
  return v > hi ? hi : v;
}

// One pulse step: falling by `step` until at or below `low`, then rising until at or above `high`.
void Pulse(int32_t& alpha, uint8_t& rising, int low, int high, int step) {
  if (!rising) {
    alpha -= step;
    if (alpha <= low) rising = 1;
  }
  if (rising) {
    alpha += step;
    if (alpha >= high) rising = 0;
  }
}

uint32_t AlphaColor(int32_t alpha) { return (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu; }

void Quad(int slot, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh, uint32_t color) {
  rect src{sx, sy, sw, sh};
  rect dst{dx, dy, dw, dh};
  DrawSprite(slot, &src, &dst, kDepth, color);
}

// Where the view crosses a layer's edge, the second quad starts between two pixels. SDL's
// software renderer puts a quad copied at its own size at its corner cut down to whole pixels, so
// that quad would end a pixel short and leave the view's last column (or row) bare: a thin line
// down the background's edge. The second quad reaches a pixel past the view, which is never shown.
constexpr float kPastTheView = 1.0f;

// A layer scrolled sideways: one quad, or two where the view crosses the image's right edge.
void DrawHorizontal(int slot, float x, float y, float layerW, uint32_t color) {
  if (x <= 1248.0f) {
    Quad(slot, x, y, 800, 600, 0, 0, 800, 600, color);
  } else {
    float first = layerW - x;
    float rest = 800 - first + kPastTheView;
    Quad(slot, x, y, first, 600, 0, 0, first, 600, color);
    Quad(slot, 0, y, rest, 600, first, 0, rest, 600, color);
  }
}

// A layer scrolled up and down: one quad, or two where the view crosses the image's bottom.
void DrawVertical(int slot, float x, float y, float layerH, uint32_t color) {
  if (y <= 424.0f) {
    Quad(slot, x, y, 800, 600, 0, 0, 800, 600, color);
  } else {
    float first = layerH - y;
    float rest = 600 - first + kPastTheView;
    Quad(slot, x, y, 800, first, 0, 0, 800, first, color);
    Quad(slot, x, 0, 800, rest, 0, first, 800, rest, color);
  }
}

// The follow rule on one axis: p between the limits gives 0.6 / 0.4 / 0.2 of p, beyond the far
// limit the far limit's values, before the near limit 216 / 144 / 72.
void FollowOffsets(float p, float far, float& front, float& mid, float& back) {
  auto set = [&](float q) {
    front = static_cast<float>(0.6 * q);
    mid = static_cast<float>(0.4 * q);
    back = static_cast<float>(0.2 * q);
  };
  if (360.0f < p && p < far) set(p);
  if (p > far) set(far);
  if (p < 360.0f) {
    front = 216.0f;
    mid = 144.0f;
    back = 72.0f;
  }
}
}  // namespace

const char* ChipsetOverridePath(int chipset) {
  for (const ChipsetRow& row : kChipsetOverrides)
    if (row.number == chipset) return row.path;
  return nullptr;
}

void cMapBase::LoadChipset(int chipset) {
  ReleaseSpriteSlot(kChipSlot);
  if (const char* path = ChipsetOverridePath(chipset)) LoadSpriteFile(path, kChipSlot, kChipVertices);
}

void LoadStageGraphics(int set) {
  GraphicsSetId = set;
  float backW = 2048, backH = 1024, midW = 2048, midH = 1024, frontW = 2048, frontH = 1024;
  if (set == 100) {
    backW = frontW = 1365;
  } else if (set == 70) {
    backW = midW = frontW = 1024;
  }
  CurrentMap.backW = backW;
  CurrentMap.backH = backH;
  CurrentMap.midW = midW;
  CurrentMap.midH = midH;
  CurrentMap.frontW = frontW;
  CurrentMap.frontH = frontH;

  ReleaseSpriteSlot(kBackSlot);
  ReleaseSpriteSlot(kFrontSlot);
  ReleaseSpriteSlot(kMidSlot);

  const GraphicsSetRow* row = FindGraphicsSet(set);
  if (!row) return;
  MapState.backOn = row->backOn;
  MapState.midOn = row->midOn;
  MapState.frontOn = row->frontOn;
  int backVertices = std::strcmp(row->back, "img/bg/5_2_b.png") == 0 ? 300 : kLayerVertices;
  LoadSpriteFile(row->back, kBackSlot, backVertices);
  if (row->mid) LoadSpriteFile(row->mid, kMidSlot, kLayerVertices);
  if (row->front) LoadSpriteFile(row->front, kFrontSlot, kLayerVertices);
  ReleaseSpriteSlot(kChipSlot);
  LoadSpriteFile(row->chipset, kChipSlot, kChipVertices);
}

void DrawParallaxBackground() {
  MapStateRecord& m = MapState;
  const int set = GraphicsSetId;
  const float W = static_cast<float>(CurrentMap.widthPx);
  const float H = static_cast<float>(CurrentMap.heightPx);
  // Every used layer of a set shares one size.
  const float layerW = CurrentMap.backW;
  const float layerH = CurrentMap.backH;
  const float camX = CameraState.x;
  const float camY = CameraState.y;

  // 1. Follow mode: the offsets follow the heroine.
  if (CameraState.mode == 0) {
    if (set == 70) {
      FollowOffsets(Player.posY, H - 440.0f, m.frontY, m.midY, m.backY);
      m.frontY = WrapAbove(m.frontY, 1024.0f);
      m.midY = WrapAbove(m.midY, 1024.0f);
      m.backY = WrapAbove(m.backY, 1024.0f);
    }
    if (set != 51 && set != 61 && set != 70 && set != 89) {
      FollowOffsets(Player.posX + CameraState.lead, W - 440.0f, m.frontX, m.midX, m.backX);
      m.frontX = WrapAbove(m.frontX, 2048.0f);
      m.midX = WrapAbove(m.midX, 2048.0f);
      m.backX = WrapAbove(m.backX, 2048.0f);
    }
    if (set == 89) {
      m.frontX += 9.0f;
      m.midX += 14.0f;
      m.backX += 20.0f;
      m.frontX = WrapAbove(m.frontX, 2048.0f);
      m.backX = WrapBelow(WrapAbove(m.backX, 2048.0f), 2048.0f);
      m.midX = WrapAbove(m.midX, 2048.0f);
    }
  }

  // 2. Set 51 holds its back layer still.
  if (set == 51) m.backX = 100.0f;

  // 3. Automatic scroll: the layers drift with the camera's direction.
  if (CameraState.mode == 1 && !StagePaused() && StageState.freeze == 0 && !CameraState.scrollStopped &&
      CameraState.scrollSpeed != 0.0f) {
    const float dx = CameraState.scrollSpeed * LunaMath::CosA(CameraState.scrollAngle);
    const float dy = CameraState.scrollSpeed * LunaMath::SinA(CameraState.scrollAngle);
    m.frontX += static_cast<float>(0.6 * dx);
    m.midX += static_cast<float>(0.4 * dx);
    m.backX += static_cast<float>(0.2 * dx);
    m.frontY += static_cast<float>(0.6 * dy);
    m.midY += static_cast<float>(0.4 * dy);
    m.backY += static_cast<float>(0.2 * dy);
    // Nothing else wraps here; only an offset past the layer's width starts over from the
    // image's left edge, where it would otherwise show nothing at all.
    for (float* v : {&m.frontX, &m.midX, &m.backX}) *v = WrapAbove(*v, layerW);
  }

  // 4. Sets 70 and 100: the horizontal offsets follow the camera within the image.
  if (set == 70 || set == 100) {
    const float hi = set == 70 ? 224.0f : 565.0f;
    auto follow = [&](float wl) {
      float x = W >= wl ? (wl - 800.0f) / (W - 800.0f) * (camX + 40.0f) : (wl - W) + camX + 40.0f;
      return Clamp(x, 0.0f, hi);
    };
    // Each layer by its own width (set 100's unused middle layer keeps 2048).
    m.frontX = follow(CurrentMap.frontW);
    m.backX = follow(CurrentMap.backW);
    m.midX = follow(CurrentMap.midW);
    if (set == 100) Quad(kBackSlot, m.backX, m.backY, 800, 600, 0, 0, 800, 600, 0xFFFFFFFFu);
  } else {
    // 5. Back, then middle.
    DrawHorizontal(kBackSlot, m.backX, m.backY, layerW, 0xFFFFFFFFu);
    uint32_t midColor = 0xFFFFFFFFu;
    if (set == 61) {
      Pulse(m.pulseAlpha, m.pulseRising, 100, 250, 2);
      midColor = AlphaColor(m.pulseAlpha);
    }
    DrawHorizontal(kMidSlot, m.midX, m.midY, layerW, midColor);
  }

  // 6. Front.
  if (MapState.world == 5 || set == 89) {
    Pulse(m.pulseAlpha, m.pulseRising, 50, 250, 2);
    DrawHorizontal(kFrontSlot, m.frontX, m.frontY, layerW, AlphaColor(m.pulseAlpha));
  } else if (set != 70) {
    DrawHorizontal(kFrontSlot, m.frontX, m.frontY, layerW, 0xFFFFFFFFu);
  }

  // 7. Set 70 scrolls its layers vertically, the upper two pulsing.
  if (set == 70) {
    DrawVertical(kBackSlot, m.backX, m.backY, layerH, 0xFFFFFFFFu);
    Pulse(m.pulseAlpha, m.pulseRising, 40, 250, 2);
    Pulse(m.pulseAlpha2, m.pulseRising2, 20, 240, 1);
    DrawVertical(kMidSlot, m.midX, m.midY, layerH, AlphaColor(m.pulseAlpha));
    DrawVertical(kFrontSlot, m.frontX, m.frontY, layerH, AlphaColor(m.pulseAlpha2));
  }

  // 8. The vertical offsets for the next frame follow the camera.
  if (set != 70) {
    const float cy = camY + 40.0f;
    float outer = H >= layerH ? (layerH - 600.0f) / (H - 600.0f) * cy : (layerH - H) + cy;
    float middle = H >= layerH ? (layerH - 600.0f) / H * cy : ((layerH - H) + cy) * (layerH - 600.0f) / layerH;
    m.frontY = Clamp(outer, 0.0f, 424.0f);
    m.backY = Clamp(outer, 0.0f, 424.0f);
    m.midY = Clamp(middle, 0.0f, 424.0f);
  }
}
