// Camera markers, the darkness, the invincibility marker and the staff roll with its results
// screen.
#include <filesystem>

#include "MarkerWorld.h"
#include "core/GameData.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "enemies/CameraMarkers.h"
#include "stage/EventImage.h"
#include "support/TempDir.h"

namespace {
namespace steering_test {

namespace {

using SteeringTest = GimmickTest;

// Extras 0 to 3 each set a fixed scroll angle, and extra 2 also drops the speed to 1. Any other
// extra, such as 4 or -1, leaves the angle 123 and the speed 3 that are set before the marker. The
// camera mode stays 1 in every case.
TEST_F(SteeringTest, ScrollChangeTurnsTheAutoScroll) {
  struct Turn {
    int extra, angle;
    float speed;
  };
  const Turn turns[] = {{0, 0x8000, 3.0f}, {1, -0x4000, 3.0f}, {2, 0x4000, 1.0f}, {3, 0, 3.0f}, {4, 123, 3.0f}, {-1, 123, 3.0f}};
  for (const Turn& t : turns) {
    ResetObjectWorld();
    CameraState.mode = 1;
    CameraState.scrollAngle = 123;
    CameraState.scrollSpeed = 3.0f;
    cEnemyObjectBase* marker = CreateEnemyObject(500.0f, 300.0f, 224, 0, 0.0f, t.extra, 0);
    // A single update is enough to apply the turn.
    marker->Update();
    EXPECT_EQ(CameraState.scrollAngle, t.angle) << t.extra;
    EXPECT_FLOAT_EQ(CameraState.scrollSpeed, t.speed) << t.extra;
    EXPECT_EQ(CameraState.mode, 1);
  }
}

TEST_F(SteeringTest, StopMarkerHoldsTheScroll) {
  CameraState.mode = 1;
  CameraState.scrollSpeed = 2.0f;
  cEnemyObjectBase* marker = CreateEnemyObject(500.0f, 300.0f, 223, 0, 0.0f, 0, 0);
  // The stop marker is built with a wake range of 0, yet one update still stops the scroll and
  // zeroes its speed.
  EXPECT_EQ(marker->wakeRange, 0);
  marker->Update();
  EXPECT_EQ(CameraState.scrollStopped, 1);
  EXPECT_FLOAT_EQ(CameraState.scrollSpeed, 0.0f);
}

TEST_F(SteeringTest, StartMarkerPlacesTheView) {
  // The view is placed when the marker is created. No update is needed.
  CreateEnemyObject(1220.0f, 580.0f, 222, 0, 0.0f, 0, 0);
  EXPECT_FLOAT_EQ(CameraState.x, 1220.0f);
  EXPECT_FLOAT_EQ(CameraState.y, 580.0f);
}

TEST_F(SteeringTest, DarknessFadesWithLight) {
  StageRunner run;
  ResetObjectWorld();
  auto* dark = static_cast<Kurayami*>(CreateEnemyObject(500.0f, 300.0f, 225, 0, 0.0f, 0, 0));
  PlacePlayer(600.0f, 400.0f);
  Player.magic = 0;
  // Without light magic (9), 100 drawn frames are more than enough to reach full darkness: dark
  // 255, light 0.
  for (int n = 0; n < 100; ++n) dark->DrawFrame();
  EXPECT_EQ(dark->darkAlpha, 255);
  EXPECT_EQ(dark->lightAlpha, 0);
  // Light: 128 frames from full darkness to full light.
  Player.magic = 9;
  // The alphas move 2 a frame. After 127 frames from full darkness, dark is 255 - 254 = 1 and
  // light is 254. The 128th frame clamps them to 0 and 255 instead of going past.
  for (int n = 0; n < 127; ++n) dark->DrawFrame();
  EXPECT_EQ(dark->darkAlpha, 1);
  EXPECT_EQ(dark->lightAlpha, 254);
  dark->DrawFrame();
  EXPECT_EQ(dark->darkAlpha, 0);
  EXPECT_EQ(dark->lightAlpha, 255);
  // Dropping it reverses both.
  Player.magic = 3;
  // From full light, the same 128 frames at 2 a frame bring both back to their dark ends.
  for (int n = 0; n < 128; ++n) dark->DrawFrame();
  EXPECT_EQ(dark->darkAlpha, 255);
  EXPECT_EQ(dark->lightAlpha, 0);
}

TEST_F(SteeringTest, LightSparklesAroundHerUnlessPaused) {
  auto* dark = static_cast<Kurayami*>(CreateEnemyObject(500.0f, 300.0f, 225, 0, 0.0f, 0, 0));
  PlacePlayer(600.0f, 400.0f);
  Player.magic = 9;
  dark->animCounter = 90;  // both rhythms fall on it
  dark->Draw();
  EXPECT_EQ(CountActiveEffects(28), 1);
  EXPECT_EQ(CountActiveEffects(54), 1);
  // While paused, the draw adds no second sparkle of kind 28, so the count stays at the one from
  // the unpaused draw.
  StageState.paused = 1;
  dark->Draw();
  EXPECT_EQ(CountActiveEffects(28), 1);
  StageState.paused = 0;
}

TEST_F(SteeringTest, DarknessFollowsHerHeight) {
  struct Place {
    int mode;
    float py, cy, top;
  };
  // The map is 1200 high.
  const Place places[] = {
      {0, -10.0f, 300.0f, -600.0f},  {0, -10.0f, -500.0f, -600.0f}, {0, 500.0f, 100.0f, -200.0f},
      {0, 1300.0f, 100.0f, 0.0f},    {0, 1200.0f, 100.0f, 500.0f},  {1, 1000.0f, 300.0f, 0.0f},
      {1, 200.0f, 300.0f, -600.0f},  {1, 500.0f, 300.0f, -400.0f},  {1, 900.0f, 300.0f, 300.0f},
      {2, 500.0f, 300.0f, 300.0f},
  };
  // Each row is checked against a map 1200 high. The mode-0 row with her at 500 and the camera at
  // 100 gives -200, which is the quad top drawn below with the same numbers.
  for (const Place& p : places) {
    EXPECT_FLOAT_EQ(DarknessTop(p.py, p.cy, p.mode, 1200.0f), p.top) << p.mode << " " << p.py << " " << p.cy;
  }
  // The two cells drawn four times their size, the heroine at the horizontal centre.
  StageRunner run;
  ResetObjectWorld();
  SlotSprite(49)->ResetBuffer();
  CurrentMap.heightPx = 1200;
  CameraState.x = 100.0f;
  CameraState.y = 100.0f;
  PlacePlayer(600.0f, 500.0f);
  auto* dark = static_cast<Kurayami*>(CreateEnemyObject(500.0f, 300.0f, 225, 0, 0.0f, 0, 0));
  dark->Draw();
  const std::vector<QuadRecord> q = StageRunner::Quads(49);
  ASSERT_EQ(q.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // She is at screen x 600 - 100 = 500, and the quad starts half its 1600 width to her left, so
    // she sits at its horizontal centre.
    EXPECT_FLOAT_EQ(q[i].x, 600.0f - 100.0f - 800.0f);
    EXPECT_FLOAT_EQ(q[i].y, -200.0f);
    EXPECT_FLOAT_EQ(q[i].w, 1600.0f);
    EXPECT_FLOAT_EQ(q[i].h, 1200.0f);
    // The two cells sit side by side in the source, at x 0 and x 400.
    EXPECT_FLOAT_EQ(q[i].sx, 400.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(q[i].sw, 400.0f);
  }
  EXPECT_EQ(q[0].argb, 0x98FFFFFFu);  // 152: one step darker
  EXPECT_EQ(q[1].argb, 0x94FFFFFFu);  // 148: the light cell fades out
}

TEST_F(SteeringTest, InvincibilityMarker) {
  cEnemyObjectBase* marker = CreateEnemyObject(500.0f, 300.0f, 227, 0, 0.0f, 0, 0);
  EventImageState.alpha1 = 200;
  Player.motion = 6;
  // The first draw, before any update, sets no-damage, clears the event image alpha and turns
  // motion 6 into 1.
  marker->Draw();
  EXPECT_EQ(Player.noDamage, 1);
  EXPECT_EQ(EventImageState.alpha1, 0);
  EXPECT_EQ(Player.motion, 1);
  Player.motion = 6;
  Player.noDamage = 0;
  EventImageState.alpha1 = 200;
  // After an update the draw still sets no-damage but leaves the motion and the alpha alone.
  marker->Update();
  marker->Draw();
  EXPECT_EQ(Player.noDamage, 1);
  EXPECT_EQ(Player.motion, 6);
  EXPECT_EQ(EventImageState.alpha1, 200);
  // The event image state is global, so it is reset here for the later tests.
  EventImageState = EventImageStateRecord{};
}

TEST_F(SteeringTest, ResultsScreenTimelineAndASingleSave) {
  TempDir saves;
  // Saves go to a temporary folder, so the file checks below see only this test's writes.
  SetSaveFolderForTest(saves.path());
  GameData = GameDataRecord{};
  InputState = InputStateRecord{};
  cEnemyObjectBase* end = CreateEnemyObject(500.0f, 300.0f, 226, 0, 0.0f, 0, 0);
  for (int n = 1; n <= 419; ++n) {
    end->Update();
    end->Draw();
  }
  EXPECT_EQ(EventImageState.show1, 0);
  // For 419 frames the timer counts each update and the results stay hidden.
  EXPECT_EQ(end->stateTimer, 419);
  end->Update();
  end->Draw();  // the 420th update: the results come up
  // The 420th update jumps the timer to 500, shows the results and sets her motion to 45.
  EXPECT_EQ(end->stateTimer, 500);
  EXPECT_EQ(EventImageState.show1, 1);
  EXPECT_EQ(EventImageState.busy1, 1);
  EXPECT_EQ(Player.motion, 45);
  end->Draw();
  // Drawing the results alone writes no save and does not leave for the title.
  EXPECT_FALSE(std::filesystem::exists(saves / "save00.dat"));
  EXPECT_EQ(StageState.goTitle, 0);

  // The jump press saves once, starts transition 6 with the exit timer at 0, and sets the title
  // return. The timer stays at 500.
  PressOnly(BtnJump);
  end->Draw();
  EXPECT_EQ(StageState.goTitle, 1);
  EXPECT_EQ(StageState.exitTimer, 0);
  EXPECT_EQ(TransitionState.type, 6);
  EXPECT_EQ(end->stateTimer, 500);
  ASSERT_TRUE(std::filesystem::exists(saves / "save00.dat"));

  // Every press while the title return runs leaves once more: saved again, the transition and
  // the wait for the title start over.
  for (int button : {BtnMagic, BtnJump}) {
    SCOPED_TRACE(button);
    std::filesystem::remove(saves / "save00.dat");
    // The exit timer and transition frame are set to mid-run values so that the reset to 0 by the
    // press can be seen.
    StageState.exitTimer = 30;
    TransitionState.frame = 20;
    PressOnly(button);
    end->Draw();
    EXPECT_TRUE(std::filesystem::exists(saves / "save00.dat"));
    EXPECT_EQ(StageState.exitTimer, 0);
    EXPECT_EQ(TransitionState.type, 6);
    EXPECT_EQ(TransitionState.frame, 0);
    EXPECT_EQ(StageState.goTitle, 1);
    EXPECT_EQ(end->stateTimer, 500);
  }
  // Without a press the screen only stays up.
  std::filesystem::remove(saves / "save00.dat");
  StageState.exitTimer = 30;
  TransitionState.frame = 20;
  InputState = InputStateRecord{};
  end->Draw();
  EXPECT_FALSE(std::filesystem::exists(saves / "save00.dat"));
  EXPECT_EQ(StageState.exitTimer, 30);
  EXPECT_EQ(TransitionState.frame, 20);

  // The input, the event images and the title flag are global, so they are cleared for later
  // tests.
  InputState = InputStateRecord{};
  ReleaseEventImages();
  StageState.goTitle = 0;
}

TEST(StaffRollClock, HoursMinutesSeconds) {
  // 3725 s is 1 h, 2 min and 5 s. 3599999 s is 999 h, 59 min and 59 s, so the hours can take three
  // digits.
  EXPECT_EQ(PlayClockText(3725), "01:02:05");
  EXPECT_EQ(PlayClockText(0), "00:00:00");
  EXPECT_EQ(PlayClockText(3599999), "999:59:59");
  // The clock of a slot number that is no slot is 0.
  GameData.currentSlot = 7;
  EXPECT_EQ(CurrentSlotPlaySeconds(), 0);
  GameData.currentSlot = 1;
  GameData.slotPlaySeconds[1] = 3725;
  EXPECT_EQ(CurrentSlotPlaySeconds(), 3725);
  GameData = GameDataRecord{};
}

TEST_F(SteeringTest, CreditPlatesTakeTheirShapeFromExtra) {
  StageRunner run;
  struct Plate {
    int extra, magic, radius, hw, hh;
    float sx, sy, sw, sh, ox, oy;
    uint8_t solid;
  };
  const Plate plates[] = {
      {0, 1, 100, 125, 65, 0, 0, 250, 130, -125, -65, 1},
      {1, 4, 140, 60, 20, 870, 0, 344, 264, -80, -239, 1},
      {9, 12, 120, 205, 125, 0, 340, 410, 250, -205, -125, 1},
      {16, 2, 170, 205, 125, 1268, 591, 410, 250, -205, -125, 1},
      {17, 22, 150, 224, 158, 820, 590, 448, 316, -224, -168, 0},
      {18, 26, 170, 205, 125, 0, 840, 410, 250, -205, -125, 1},
  };
  for (const Plate& p : plates) {
    SCOPED_TRACE(p.extra);
    ResetObjectWorld();
    SlotSprite(68)->ResetBuffer();
    // Each plate is built with speed -2, and the extra picks its magic kind, hit radius, half
    // size, solidity and source rectangle. The quad is drawn at the plate's position plus the
    // row's offset.
    cEnemyObjectBase* plate = CreateEnemyObject(500.0f, 300.0f, 228, 0, -2.0f, p.extra, 0);
    plate->Draw();
    EXPECT_EQ(plate->magicKind, p.magic);
    EXPECT_EQ(plate->hitRadius, p.radius);
    EXPECT_EQ(plate->halfWidth, p.hw);
    EXPECT_EQ(plate->halfHeight, p.hh);
    EXPECT_EQ(plate->solidTop, p.solid);
    const std::vector<QuadRecord> q = StageRunner::Quads(68);
    ASSERT_EQ(q.size(), 1u);
    ExpectQuad(q[0], p.sx, p.sy, p.sw, p.sh, plate->x + p.ox, plate->y + p.oy, p.sw, p.sh);
  }
  // Other extras draw nothing and keep the constructor's values.
  for (int extra : {19, -1}) {
    ResetObjectWorld();
    SlotSprite(68)->ResetBuffer();
    cEnemyObjectBase* plate = CreateEnemyObject(500.0f, 300.0f, 228, 0, -2.0f, extra, 0);
    plate->Draw();
    EXPECT_TRUE(StageRunner::Quads(68).empty());
    EXPECT_EQ(plate->halfWidth, 20);
    EXPECT_EQ(plate->solidTop, 1);
  }
  // It flies straight at its speed.
  ResetObjectWorld();
  cEnemyObjectBase* plate = CreateEnemyObject(500.0f, 300.0f, 228, 0, -2.0f, 0, 0);
  for (int n = 0; n < 10; ++n) plate->Update();
  // Ten updates at -2 move it from 500 to 480, with y unchanged.
  EXPECT_FLOAT_EQ(plate->x, 480.0f);
  EXPECT_FLOAT_EQ(plate->y, 300.0f);
}

TEST_F(SteeringTest, ChasingPlateStartsOnlyWhenHurt) {
  AchievementData = AchievementDataRecord{};
  cEnemyObjectBase* plate = CreateEnemyObject(500.0f, 300.0f, 229, 0, -1.0f, 0, 0);
  PlacePlayer(100.0f, 300.0f);
  // At speed -1, five updates take it from 500 to 495 while it keeps mode 0.
  for (int n = 0; n < 5; ++n) plate->Update();
  EXPECT_EQ(plate->mode, 0);
  EXPECT_FLOAT_EQ(plate->x, 495.0f);
  // Any invincibility frames, as left by a hit, switch it to the chase mode on the next update.
  plate->invincibleFrames = 10;
  plate->Update();
  EXPECT_EQ(plate->mode, 1);
  // It turns toward her by 1200 a frame at 1.5 px a frame: round within a second, then closer.
  for (int n = 0; n < 60; ++n) plate->Update();
  EXPECT_FLOAT_EQ(plate->vx, 1.5f);
  EXPECT_LT(plate->x, 494.0f - 30.0f);
  // Shot down, it grants achievement 46.
  plate->Draw();
  // A draw while it still has hp grants nothing. With hp 0, the draw sets achievement 46 to state
  // 2.
  EXPECT_EQ(AchievementData.state[46], 0);
  plate->hp = 0.0f;
  plate->Draw();
  EXPECT_EQ(AchievementData.state[46], 2);
  AchievementData = AchievementDataRecord{};
}

TEST_F(SteeringTest, WalkingFigure) {
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* figure = CreateEnemyObject(500.0f, 300.0f, 230, 0, 0.0f, 0, 0);
  figure->Update();
  // One update moves it 0.5 to the left.
  EXPECT_FLOAT_EQ(figure->x, 499.5f);
  for (int count : {0, 6, 35, 36}) {
    SlotSprite(68)->ResetBuffer();
    figure->animCounter = count;
    figure->Draw();
    const int shown = count >= 36 ? 0 : count;
    // Each cell lasts 6 counts and is 44 px wide from source x 870. For example, count 35 gives
    // cell 5 at 870 + 5 × 44 = 1090, and 36 wraps back to cell 0 at 870.
    EXPECT_FLOAT_EQ(StageRunner::Quads(68)[0].sx, static_cast<float>((shown / 6) * 44 + 870)) << count;
  }
}

}  // namespace

}  // namespace steering_test
}  // namespace
