// Graphics sets, chip-set overrides and the parallax background.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SpriteSlots.h"
#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "platform/LunaLog.h"
#include "stage/CameraState.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "maps_log.h"

namespace {
namespace maps_graphics_test {

namespace {
void ReleaseStageSlots() {
  for (int slot : {5, 6, 7, 8}) releaseSprite(SpriteSlots[static_cast<size_t>(slot)]);
}

class MapsGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseStageSlots();
    MapState = MapStateRecord{};
    CameraState = CameraStateRecord{};
    StageState = StageStateRecord{};
    CurrentMap = cMapBase{};
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
  }
  void TearDown() override {
    LunaLog::StopCapture();
    LunaLog::ClearCaptured();
    ReleaseStageSlots();
    MapState = MapStateRecord{};
  }
};

struct SetRow {
  int set;
  std::vector<std::string> paths;  // back, middle, front (those that exist), then the chip set
  int backOn, midOn, frontOn;
  float w, h;
};

TEST_F(MapsGraphics, EveryGraphicsSet) {
  const std::string b = "img/bg/", c = "img/mapchip/";
  const SetRow rows[] = {
      {0, {b + "1_1_b.png", b + "1_1_f.png", c + "chipset_01.png"}, 1, 0, 1, 2048, 1024},
      {10, {b + "1_1_b1.png", b + "1_1_f1.png", c + "chipset_01.png"}, 1, 0, 1, 2048, 1024},
      {11, {b + "1_1_b2.png", b + "1_1_f2.png", c + "chipset_01.png"}, 1, 0, 1, 2048, 1024},
      {20, {b + "2_1_b.png", b + "2_1_f.png", c + "chipset_02.png"}, 1, 0, 1, 2048, 1024},
      {30, {b + "3_1_b.png", b + "3_1_f.png", c + "chipset_04.png"}, 1, 0, 1, 2048, 1024},
      {31, {b + "3_2_b.png", b + "3_2_f.png", c + "chipset_04.png"}, 1, 0, 1, 2048, 1024},
      {32, {b + "3_3_b.png", b + "3_3_f.png", c + "chipset_04.png"}, 1, 0, 1, 2048, 1024},
      {40, {b + "4_1_b.png", b + "4_1_f.png", c + "chipset_05.png"}, 1, 0, 1, 2048, 1024},
      {50, {b + "5_1_b.png", b + "5_1_f.png", c + "chipset_06.png"}, 1, 0, 1, 2048, 1024},
      {51, {b + "5_2_b.png", c + "chipset_06.png"}, 1, 0, 0, 2048, 1024},
      {60, {b + "6_1_b.png", b + "6_1_m.png", b + "6_1_f.png", c + "chipset_16.png"}, 1, 1, 1, 2048, 1024},
      {61, {b + "6_2_b.png", b + "6_2_m.png", c + "chipset_16.png"}, 1, 1, 0, 2048, 1024},
      {70, {b + "7_1_b.png", b + "7_1_m.png", b + "7_1_f.png", c + "chipset_16.png"}, 1, 1, 1, 1024, 1024},
      {80, {b + "8_1_b.png", b + "8_1_m.png", b + "8_1_f.png", c + "chipset_16.png"}, 1, 1, 1, 2048, 1024},
      {89, {b + "w7boss_b.png", b + "w7boss_f.png", c + "chipset_16.png"}, 1, 0, 1, 2048, 1024},
      {90, {b + "staff_b.png", b + "staff_f.png", c + "chipset_16.png"}, 1, 0, 1, 2048, 1024},
      {92, {b + "9_2_b.png", b + "9_2_m.png", b + "9_2_f.png", c + "chipset_19.png"}, 1, 1, 1, 2048, 1024},
      {100, {b + "9_1_b.png", b + "9_1_f.png", c + "chipset_16.png"}, 1, 0, 1, 1365, 1024},
  };
  for (const SetRow& row : rows) {
    SCOPED_TRACE(row.set);
    LunaLog::ClearCaptured();
    MapState.backOn = MapState.midOn = MapState.frontOn = 7;
    LoadStageGraphics(row.set);
    EXPECT_EQ(GraphicsSetId, row.set);
    EXPECT_EQ(LoadedSpritePaths(), row.paths);
    EXPECT_EQ(MapState.backOn, row.backOn);
    EXPECT_EQ(MapState.midOn, row.midOn);
    EXPECT_EQ(MapState.frontOn, row.frontOn);
    EXPECT_EQ(CurrentMap.backW, row.w);
    EXPECT_EQ(CurrentMap.frontW, row.w);
    EXPECT_EQ(CurrentMap.backH, row.h);
    EXPECT_EQ(CurrentMap.midW, row.set == 70 ? 1024.0f : 2048.0f);
    EXPECT_EQ(SlotSprite(6) != nullptr, row.midOn == 1);
    EXPECT_EQ(SlotSprite(7) != nullptr, row.frontOn == 1);
    ASSERT_NE(SlotSprite(8), nullptr);
    EXPECT_EQ(SlotSprite(8)->Capacity(), 2800);
    EXPECT_EQ(SlotSprite(5)->Capacity(), row.set == 51 ? 300 : 600);
  }
}

TEST_F(MapsGraphics, UnknownSetEmptiesTheLayersAndKeepsTheRest) {
  LoadStageGraphics(60);
  CSprite2D* chips = SlotSprite(8);
  LunaLog::ClearCaptured();
  LoadStageGraphics(-1);
  EXPECT_EQ(GraphicsSetId, -1);
  EXPECT_EQ(SlotSprite(5), nullptr);
  EXPECT_EQ(SlotSprite(6), nullptr);
  EXPECT_EQ(SlotSprite(7), nullptr);
  EXPECT_EQ(SlotSprite(8), chips);
  EXPECT_EQ(MapState.midOn, 1);
  EXPECT_TRUE(LoadedSpritePaths().empty());
  EXPECT_EQ(CurrentMap.backW, 2048.0f);
}

TEST_F(MapsGraphics, ChipSetOverrides) {
  const std::string c = "img/mapchip/";
  const std::pair<int, std::string> rows[] = {
      {0, c + "chipset_01.png"},  {1, c + "chipset_01.png"},  {2, c + "chipset_02.png"},  {3, c + "chipset_04.png"},
      {4, c + "chipset_03.png"},  {5, c + "chipset_05.png"},  {6, c + "chipset_06.png"},  {7, ""},
      {8, ""},                    {9, ""},                    {10, c + "chipset_10.png"}, {15, c + "chipset_15.png"},
      {19, c + "chipset_19.png"}, {20, ""},                   {-1, ""},                   {0x7FFFFFFF, ""},
  };
  for (const auto& [number, path] : rows) {
    SCOPED_TRACE(number);
    LoadSpriteFile("img/mapchip/previous.png", 8, 10);
    LunaLog::ClearCaptured();
    CurrentMap.LoadChipset(number);
    if (path.empty()) {
      EXPECT_EQ(SlotSprite(8), nullptr);
      EXPECT_TRUE(LoadedSpritePaths().empty());
    } else {
      EXPECT_EQ(LoadedSpritePaths(), std::vector<std::string>{path});
      ASSERT_NE(SlotSprite(8), nullptr);
      EXPECT_EQ(SlotSprite(8)->Capacity(), 2800);
    }
  }
}

// The parallax tests give the layer slots empty batches and read what was queued.
class MapsParallax : public MapsGraphics {
 protected:
  void SetUp() override {
    MapsGraphics::SetUp();
    for (int slot : {5, 6, 7}) LoadSpriteFile("img/bg/none.png", slot, 600);
    CurrentMap.widthPx = 4000;
    CurrentMap.heightPx = 600;
    GraphicsSetId = 0;
    Player.posX = 100;
    Player.posY = 300;
  }
  // Loads a graphics set, then gives its layer slots empty batches again.
  static void UseSet(int set) {
    LoadStageGraphics(set);
    for (int slot : {5, 6, 7}) LoadSpriteFile("img/bg/none.png", slot, 600);
  }
  static size_t Quads(int slot) { return SlotSprite(slot)->Vertices().size() / 6; }
  static void ResetBatches() {
    for (int slot : {5, 6, 7}) SlotSprite(slot)->ResetBuffer();
  }
};

TEST_F(MapsParallax, FollowModeOffsetsByHeroine) {
  struct Row {
    float px, lead;
    float front, mid, back;
  };
  const Row rows[] = {
      {100, 0, 216, 144, 72},    // before 360
      {360, 0, 216, 144, 72},    // exactly 360 changes nothing (starts from the row above)
      {1000, 0, 600, 400, 200},  // between
      {900, 100, 600, 400, 200}, // the look-ahead counts
      {3600, 0, 2136, 1424, 712},  // beyond W - 440 (3560): the limit's values, wrapped
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.px);
    Player.posX = r.px;
    CameraState.lead = r.lead;
    DrawParallaxBackground();
    float wrappedFront = r.front > 2048 ? r.front - 2048 : r.front;
    EXPECT_FLOAT_EQ(MapState.frontX, wrappedFront);
    EXPECT_FLOAT_EQ(MapState.midX, r.mid);
    EXPECT_FLOAT_EQ(MapState.backX, r.back);
  }
}

TEST_F(MapsParallax, Set70FollowModeOffsetsByHeroineHeight) {
  UseSet(70);
  CurrentMap.widthPx = 800;
  CurrentMap.heightPx = 4000;  // H - 440 = 3560
  struct Row {
    float py;
    float front, mid, back;
  };
  const Row rows[] = {
      {100, 216, 144, 72},    // above 360
      {360, 216, 144, 72},    // exactly 360 changes nothing (keeps the row above)
      {1000, 600, 400, 200},  // between
      {2000, 176, 800, 400},  // 1200 is brought under 1024
      {3560, 176, 800, 400},  // exactly H - 440 changes nothing
      {3600, 88, 400, 712},   // beyond: p = 3560; 2136 and 1424 lose 1024 until not above it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.py);
    Player.posY = r.py;
    DrawParallaxBackground();
    EXPECT_FLOAT_EQ(MapState.frontY, r.front);
    EXPECT_FLOAT_EQ(MapState.midY, r.mid);
    EXPECT_FLOAT_EQ(MapState.backY, r.back);
    // The horizontal offsets follow the camera: a map narrower than the layer gives
    // (1024 - 800) + 0 + 40, held at 224.
    EXPECT_FLOAT_EQ(MapState.frontX, 224);
    EXPECT_FLOAT_EQ(MapState.backX, 224);
  }
  CurrentMap.widthPx = 4000;
  CameraState.x = 1560;  // (1024 - 800) / (4000 - 800) * 1600 = 112
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.midX, 112);
}

TEST_F(MapsParallax, FrontPulsesInWorld5AndSet89) {
  struct Row {
    int world, set;
    int alpha, rising;
    int alphaAfter, risingAfter;
  };
  const Row rows[] = {
      {5, 50, 52, 0, 52, 1},    // falls to 50, turns, rises again
      {5, 0, 248, 1, 250, 0},   // reaches 250 and turns
      {1, 89, 100, 1, 102, 1},  // set 89 pulses in any world
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.set);
    ResetBatches();
    MapState.world = r.world;
    GraphicsSetId = r.set;
    MapState.pulseAlpha = r.alpha;
    MapState.pulseRising = static_cast<uint8_t>(r.rising);
    DrawParallaxBackground();
    EXPECT_EQ(MapState.pulseAlpha, r.alphaAfter);
    EXPECT_EQ(MapState.pulseRising, r.risingAfter);
    ASSERT_GE(Quads(7), 1u);
    EXPECT_EQ(SlotSprite(7)->Vertices()[0].color, (static_cast<uint32_t>(r.alphaAfter) << 24) | 0xFFFFFFu);
    EXPECT_EQ(SlotSprite(5)->Vertices()[0].color, 0xFFFFFFFFu);
  }
}

TEST_F(MapsParallax, Set89DriftsEvenWhilePaused) {
  GraphicsSetId = 89;
  StageState.paused = 1;
  MapState.frontX = 10;
  MapState.midX = 2040;
  MapState.backX = -3000;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontX, 19);
  EXPECT_FLOAT_EQ(MapState.midX, 2054 - 2048);
  EXPECT_FLOAT_EQ(MapState.backX, -2980 + 2048);
}

TEST_F(MapsParallax, OneQuadUpTo1248AndTwoBeyond) {
  GraphicsSetId = 51;  // leaves the horizontal offsets alone; its back is pinned to 100
  MapState.midX = 1248.0f;
  MapState.frontX = 1248.5f;
  DrawParallaxBackground();
  EXPECT_EQ(Quads(5), 1u);
  EXPECT_EQ(Quads(6), 1u);
  ASSERT_EQ(Quads(7), 2u);
  const auto& v = SlotSprite(7)->Vertices();
  EXPECT_FLOAT_EQ(v[1].x, 2048 - 1248.5f);  // first quad's right edge
  EXPECT_FLOAT_EQ(v[6].x, 2048 - 1248.5f);  // second quad's left edge
  EXPECT_FLOAT_EQ(v[7].x, 801);              // a pixel past the view (see the next test)
  EXPECT_FLOAT_EQ(MapState.backX, 100);
}

// A layer whose view crosses the image's right edge at a fractional offset is drawn as two
// quads that meet between pixels. On SDL's software renderer (the one under Xvfb and in these
// tests) a quad copied at its own size is put at its left edge cut down to a whole pixel, so the
// second quad ended a pixel short and the view's last column kept whatever lay under the
// background. Every column must show the layer, whichever the offset.
TEST_F(MapsParallax, AWrappedLayerShowsInEveryColumnOfTheView) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  LunaBackend::Install(renderer);
  constexpr uint32_t kUnder = 0xFF102030u, kLayer = 0xFF60A040u;
  CTexture* layer = CTexture::CreateFromPixels("wrapped_layer", 2048, 1024, std::vector<uint32_t>(2048 * 1024, kLayer));
  for (int slot : {5, 7}) SlotSprite(slot)->SetTexture(0, layer);
  layer->Release();  // the batches hold it
  // Draws the background and renders `slot`'s layer over kUnder; the pixels along `line`
  // (a row across the view or a column down it) that do not show the layer, none if all do.
  const auto bare = [&](int slot, SDL_Rect line) {
    ResetBatches();
    DrawParallaxBackground();
    EXPECT_EQ(Quads(slot), 2u);
    Luna3D::Clear(kUnder);
    Luna3D::SetBlendingType(1);
    SlotSprite(slot)->Rendering();
    Luna3D::Refresh();
    std::vector<uint32_t> px(static_cast<size_t>(line.w) * line.h);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_ARGB8888, px.data(), line.w * 4), 0);
    std::string out;
    for (size_t i = 0; i < px.size(); ++i)
      if ((px[i] | 0xFF000000u) != kLayer) out += std::to_string(i) + " ";
    return out;
  };
  GraphicsSetId = 51;  // the front layer keeps the offset given here
  for (int filter : {1, 0}) {
    Luna3D::SetFilterEnable(filter);
    for (float offset : {1248.3f, 1610.31f, 1700.5f, 1799.69f, 2000.9f, 2047.5f}) {
      MapState.frontX = offset;
      EXPECT_EQ(bare(7, SDL_Rect{0, 300, 800, 1}), "") << "columns; offset " << offset << ", filter " << filter;
    }
  }
  // The same down the view: set 70 scrolls its back layer up and down (held here, no follow).
  GraphicsSetId = 70;
  CameraState.mode = 2;
  CurrentMap.backW = CurrentMap.backH = 1024.0f;
  for (float offset : {424.4f, 600.31f, 700.5f, 1000.69f}) {
    MapState.backY = offset;
    EXPECT_EQ(bare(5, SDL_Rect{400, 0, 1, 600}), "") << "rows; offset " << offset;
  }
  Luna3D::SetFilterEnable(1);
  for (int slot : {5, 7}) SlotSprite(slot)->SetTexture(0, nullptr);
  ResetBatches();
  LunaBackend::Uninstall();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(MapsParallax, PulsingMiddleOfSet61) {
  GraphicsSetId = 61;
  MapState.pulseAlpha = 102;
  MapState.pulseRising = 0;
  DrawParallaxBackground();  // falls to 100, turns and rises to 102 in one step
  EXPECT_EQ(MapState.pulseAlpha, 102);
  EXPECT_EQ(MapState.pulseRising, 1);
  EXPECT_EQ(SlotSprite(6)->Vertices()[0].color, 0x66FFFFFFu);
  EXPECT_EQ(SlotSprite(5)->Vertices()[0].color, 0xFFFFFFFFu);
  MapState.pulseAlpha = 248;
  DrawParallaxBackground();
  EXPECT_EQ(MapState.pulseAlpha, 250);
  EXPECT_EQ(MapState.pulseRising, 0);
}

TEST_F(MapsParallax, Set70ScrollsUpAndDownAndPulsesTwice) {
  UseSet(70);
  CurrentMap.widthPx = 800;
  CurrentMap.heightPx = 4000;
  Player.posY = 1000;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontY, 600);
  EXPECT_FLOAT_EQ(MapState.midY, 400);
  EXPECT_FLOAT_EQ(MapState.backY, 200);
  EXPECT_EQ(Quads(5), 1u);
  EXPECT_EQ(Quads(6), 1u);
  EXPECT_EQ(Quads(7), 2u);  // 600 is beyond 424
  EXPECT_EQ(MapState.pulseAlpha, 102);
  EXPECT_EQ(MapState.pulseAlpha2, 101);
  EXPECT_EQ(SlotSprite(7)->Vertices()[0].color, 0x65FFFFFFu);
}

TEST_F(MapsParallax, VerticalOffsetsFollowTheCamera) {
  CurrentMap.heightPx = 2200;
  CameraState.y = 760;  // (1024 - 600) / (2200 - 600) * 800 = 212
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontY, 212);
  EXPECT_FLOAT_EQ(MapState.backY, 212);
  EXPECT_FLOAT_EQ(MapState.midY, 424.0f / 2200.0f * 800.0f);
  CurrentMap.heightPx = 600;  // smaller than the layer: 424 + 0 + 40, clamped
  CameraState.y = 0;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontY, 424);
}

TEST_F(MapsParallax, HostileOffsetsAndSpeedsDoNotHang) {
  // Follow mode with a huge drift in set 89, then an auto-scroll of 1e30 pixels per frame.
  GraphicsSetId = 89;
  MapState.frontX = 1e30f;
  MapState.midX = -1e30f;
  MapState.backX = -1e30f;
  DrawParallaxBackground();
  EXPECT_LE(MapState.frontX, 2048.0f);
  EXPECT_GE(MapState.backX, -2048.0f);
  GraphicsSetId = 0;
  CameraState.mode = 1;
  CameraState.scrollSpeed = 1e30f;
  CameraState.scrollAngle = -1;  // masked into the sine table
  for (int i = 0; i < 3; ++i) {
    ResetBatches();
    DrawParallaxBackground();
    for (float v : {MapState.frontX, MapState.midX, MapState.backX}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_LE(v, 2048.0f);
    }
  }
}

// Auto-scroll moves the offsets along the scroll and wraps nothing but an offset that passes the
// layer's width: leftwards they go negative, and set 70's vertical offsets run on past its image.
TEST_F(MapsParallax, AutoScrollWrapsOnlyAnOffsetPastTheLayersWidth) {
  struct Case {
    int set;
    int angle;
    float start;  // every offset on the scrolled axis before the frame
    float front, mid, back;  // after it
  } cases[] = {
      {0, 0x8000, 10, -50, -30, -10},          // left: below 0 stays below 0
      {0, 0, 2040, 52, 2080 - 2048, 2060 - 2048},  // right: past 2048 starts over
      {0, 0, 1990, 2050 - 2048, 2030, 2010},
      {70, 0x4000, 1000, 1060, 1040, 1020},  // down: beyond set 70's 1024 high image
      {70, -0x4000, 10, -50, -30, -10},      // up: above its top
  };
  for (const Case& c : cases) {
    UseSet(c.set);
    CameraState.mode = 1;
    CameraState.scrollSpeed = 100;
    CameraState.scrollAngle = c.angle;
    const bool vertical = c.set == 70;
    for (float* v : {&MapState.frontX, &MapState.midX, &MapState.backX, &MapState.frontY, &MapState.midY,
                     &MapState.backY})
      *v = c.start;
    DrawParallaxBackground();
    const float front = vertical ? MapState.frontY : MapState.frontX;
    const float mid = vertical ? MapState.midY : MapState.midX;
    const float back = vertical ? MapState.backY : MapState.backX;
    EXPECT_NEAR(front, c.front, 0.01f) << c.set << " angle " << c.angle << " from " << c.start;
    EXPECT_NEAR(mid, c.mid, 0.01f) << c.set << " angle " << c.angle << " from " << c.start;
    EXPECT_NEAR(back, c.back, 0.01f) << c.set << " angle " << c.angle << " from " << c.start;
  }
}

TEST_F(MapsParallax, AutoScrollHoldsWhilePausedOrStopped) {
  CameraState.mode = 1;
  CameraState.scrollSpeed = 10;
  CameraState.scrollAngle = 0;
  MapState.frontX = 100;
  StageState.paused = 1;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontX, 100);
  StageState.paused = 0;
  StageState.freeze = 1;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontX, 100);
  StageState.freeze = 0;
  CameraState.scrollStopped = 1;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontX, 100);
  CameraState.scrollStopped = 0;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.frontX, 106);
  EXPECT_FLOAT_EQ(MapState.backX, 2);
}

TEST_F(MapsParallax, Set100FollowsTheCameraAndDrawsOneBackQuad) {
  UseSet(100);
  CurrentMap.widthPx = 4000;
  CameraState.x = 1560;  // (1365 - 800) / (4000 - 800) * 1600 = 282.5
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.backX, 282.5f);
  EXPECT_FLOAT_EQ(MapState.frontX, 282.5f);
  EXPECT_FLOAT_EQ(MapState.midX, 565);  // its 2048-wide layer: (2048 - 800) / 3200 * 1600 = 624, held at 565
  EXPECT_EQ(Quads(5), 1u);
  EXPECT_EQ(Quads(6), 0u);
  EXPECT_EQ(Quads(7), 1u);
  CameraState.x = 1e9f;
  DrawParallaxBackground();
  EXPECT_FLOAT_EQ(MapState.backX, 565);
}
}  // namespace

}  // namespace maps_graphics_test
}  // namespace
