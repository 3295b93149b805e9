// The shots of Hina and Lusha (kinds 413-420).
#include <cmath>
#include <vector>

#include "BulletTestWorld.h"
#include "core/Bgm.h"
#include "platform/BGMPlayer.h"
#include "support/MusicFixture.h"
#include "platform/LunaMath.h"

namespace {
namespace bullets_late_test {

namespace {

using LateShotTest = BulletWorldTest;

// ---- the pillar and the beam ----

TEST_F(LateShotTest, PillarShowsGrowsAndFadesOnItsTimetable) {
  // She stands 2600 px to the pillar's side, far outside the 30 px column it hurts in the next
  // test, so she never touches it here.
  ReadyHeroine(3000.0f, 300.0f);
  auto* p = Make<EnemyBullet_Hinahasira>(414, 0, 400.0f, 300.0f, 0.0f, 0, 0);
  // For its first 80 updates the pillar is invisible: its alpha and half-height both stay 0.
  for (int t = 1; t <= 80; ++t) p->Update();
  EXPECT_EQ(p->alpha, 0);
  EXPECT_EQ(p->halfHeight, 0);
  // Expected values for updates 81 to 95: alpha goes 100, 200, holds 255 for eight frames, then
  // drops to 205; the half-height grows 200 a frame until it holds at 800 from the fourth frame.
  const int alphas[] = {100, 200, 255, 255, 255, 255, 255, 255, 255, 255, 205, 205, 205, 205, 205};
  const int lengths[] = {200, 400, 600, 800, 800};
  for (int t = 81; t <= 95; ++t) {
    p->Update();
    EXPECT_EQ(p->alpha, alphas[t - 81]) << t;
    // Only the first five lengths are checked, which is enough to see it reach 800 and keep it.
    if (t <= 85) {
      EXPECT_EQ(p->halfHeight, lengths[t - 81]) << t;
    }
    // The shake shows on the third visible frame, the first at full brightness: 5 frames at power
    // 4.
    if (t == 83) {
      EXPECT_EQ(CameraState.shakeFrames, 5);
      EXPECT_FLOAT_EQ(CameraState.shakePower, 4.0f);
    }
  }
  // It is still alive after 95 updates and dies on the 96th, the same frame its hurting window
  // ends in the next test.
  EXPECT_EQ(p->isDead, 0);
  p->Update();
  EXPECT_EQ(p->isDead, 1);
  EXPECT_FLOAT_EQ(p->boxTop, p->boxBottom);  // its own box stays a flat line
}

TEST_F(LateShotTest, BeamReaches1200AtFrame86) {
  // She is 2700 px below the beam's row, outside the 60 px band it hurts.
  ReadyHeroine(400.0f, 3000.0f);
  auto* b = Make<EnemyBullet_Lushahasira>(416, 0, 400.0f, 300.0f, 0.0f, 0, 0);
  for (int t = 1; t <= 85; ++t) b->Update();
  // The half-length is 1000 after 85 updates, reaches 1200 on the 86th and stays there, so 1200 is
  // its full length.
  EXPECT_EQ(b->halfHeight, 1000);
  b->Update();
  EXPECT_EQ(b->halfHeight, 1200);
  b->Update();
  EXPECT_EQ(b->halfHeight, 1200);
}

// Each case puts her at a fixed offset from the shot and records the frames on which she is hurt;
// an offset inside the band must be hurt on exactly the 16 frames from 81 to 96.
TEST_F(LateShotTest, PillarAndBeamHurtAlongTheirWholeColumnOrRowFrom81To96) {
  struct Case {
    int kind;
    float dx, dy;  // the heroine's place from the shot's centre
    bool inside;
  };
  // The pillar (414) hurts at 30 px to either side, however far above or below, but not at 31; the
  // beam (416) hurts at 60 px above or below, however far along, but not at 61.
  const Case cases[] = {{414, 30.0f, -5000.0f, true}, {414, -30.0f, 4000.0f, true}, {414, 31.0f, 0.0f, false},
                        {416, 5000.0f, 60.0f, true},  {416, -900.0f, -60.0f, true}, {416, 0.0f, 61.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.dx << " " << c.dy);
    ResetObjectWorld();
    cEnemyObjectBase* s = Make<cEnemyObjectBase>(c.kind, 0, 400.0f, 300.0f, 0.0f, 0, 0);
    std::vector<int> hurtAt;
    while (s->isDead == 0) {
      // She is placed again before each update, measured from the shot's current y, so the offset
      // holds even if the shot moves.
      ReadyHeroine(400.0f + c.dx, s->y + c.dy);
      s->Update();
      // stateTimer is read after the update, so it names the frame that update ran; 16 entries
      // from 81 to 96 is 96 - 81 + 1, so there are no gaps.
      if (HeroineWasHurt()) hurtAt.push_back(s->stateTimer);
    }
    if (c.inside) {
      ASSERT_EQ(hurtAt.size(), 16u);
      EXPECT_EQ(hurtAt.front(), 81);
      EXPECT_EQ(hurtAt.back(), 96);
    } else {
      EXPECT_TRUE(hurtAt.empty());
    }
  }
}

TEST_F(LateShotTest, BeamIsDrawnAlongItsSideOfTheCentre) {
  struct Case {
    int param;
    float left;  // the band's left end on the map, from x
  };
  // 0x8000 is half a turn in angles of 0x10000 per turn, so that beam runs left: its band spans
  // 400 + 70 - 1200 = -730 to 470, where the unturned beam spans 470 to 1670.
  for (const Case c : {Case{0, 70.0f}, Case{0x8000, 70.0f - 1200.0f}}) {
    SCOPED_TRACE(c.param);
    ResetObjectWorld();
    ReadyHeroine(400.0f, 3000.0f);
    auto* b = Make<EnemyBullet_Lushahasira>(416, 0, 400.0f, 300.0f, 0.0f, 0, c.param);
    // After 86 updates it is at its full 1200 length.
    for (int t = 1; t <= 86; ++t) b->Update();
    ClearBatches();
    b->DrawFrame();
    const std::vector<SpriteVertex>& v = SlotSprite(52)->Vertices();
    // Only the first six vertices, which make one quad, are measured.
    ASSERT_EQ(v.size(), 12u);  // drawn twice
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i < 6; ++i) {
      minX = std::min(minX, v[i].x);
      maxX = std::max(maxX, v[i].x);
      minY = std::min(minY, v[i].y);
      maxY = std::max(maxY, v[i].y);
    }
    EXPECT_NEAR(minX, 400.0f + c.left, 0.01f);
    EXPECT_NEAR(maxX, 400.0f + c.left + 1200.0f, 0.01f);
    // The band is 140 px tall, 70 on each side of the centre line at y 300.
    EXPECT_NEAR(minY, 300.0f - 70.0f, 0.01f);
    EXPECT_NEAR(maxY, 300.0f + 70.0f, 0.01f);
  }
}

// ---- the crystal and its event shot ----

TEST_F(LateShotTest, TwoBreakingShotsInOneFrameAddTwiceTheHitStop) {
  auto* c = Make<EnemyBullet_LushaCrystal>(417, 0, 400.0f, 300.0f, 0.0f, 0, 0);
  const float cy = c->y;
  ActivateBullet(1, 26, 400.0f + 70.0f, cy, 1);   // within 90 of its centre, beyond its shot reach of 60
  ActivateBullet(2, 26, 400.0f, cy - 89.0f, 1);
  ActivateBullet(3, 26, 400.0f - 90.0f, cy, 1);   // 90: not closer than 90
  ActivateBullet(4, 5, 400.0f, cy + 70.0f, 1);    // another kind
  c->Collide();
  // Two breaking shots give 22 frames of hit stop, 11 each, and one kind-10 effect each, while the
  // shake is set once to 5 frames at power 3.
  EXPECT_EQ(StageState.hitStopFrames, 22);
  EXPECT_EQ(CameraState.shakeFrames, 5);
  EXPECT_FLOAT_EQ(CameraState.shakePower, 3.0f);
  // The crystal ends while its hp stays at 999, so breaking it does not go through hp.
  EXPECT_EQ(c->isDead, 1);
  EXPECT_EQ(CountActiveEffects(10), 2);
  EXPECT_FLOAT_EQ(c->hp, 999.0f);
}

TEST_F(LateShotTest, CrystalSpraysEventShotsAndAnAimedOneEvery20Frames) {
  // She is 300 px right of the crystal and a little above it, so the aimed angle is Atan2(260 - y,
  // 300).
  ReadyHeroine(700.0f, 260.0f);
  auto* c = Make<EnemyBullet_LushaCrystal>(417, 0, 400.0f, 300.0f, 0.0f, 0, 0);
  for (int t = 1; t <= 119; ++t) c->Update();
  EXPECT_TRUE(OfKind(418).empty());
  for (int t = 120; t <= 179; ++t) c->Update();  // 30 even frames, three of them aimed
  const auto shots = OfKind(418);
  // Updates 120 to 179 are 60 frames: 30 even frames with one sprayed shot each, plus three aimed
  // ones, 33 in all.
  ASSERT_EQ(shots.size(), 33u);
  int aimed = 0;
  // Aimed shots are told apart by their speed of 4.
  for (cEnemyObjectBase* s : shots) aimed += s->vx == 4.0f ? 1 : 0;
  EXPECT_EQ(aimed, 3);
  EXPECT_EQ(c->angle, LunaMath::Atan2(260.0f - c->y, 300.0f));
}

TEST_F(LateShotTest, CrystalOfExtraOneTurnsItsSprayAndKeepsItsAngleInOneTurn) {
  // With extra 1 the crystal fires type-23 shots instead, 20 of them in 200 updates, each turned
  // 5234 beyond the last, so the first already carries one step.
  auto* c = Make<EnemyBullet_LushaCrystal>(417, 0, 400.0f, 300.0f, 0.0f, 1, 0);
  for (int t = 1; t <= 200; ++t) c->Update();
  const auto spray = ShotsOfType(23);
  ASSERT_EQ(spray.size(), 20u);
  EXPECT_EQ(spray[0]->angle, 5234);
  // The angle wraps within one turn: 5234 × 20 = 104680, and 104680 & 0xFFFF = 39144; the crystal
  // keeps the same wrapped value as its last shot.
  EXPECT_EQ(spray[19]->angle, (5234 * 20) & 0xFFFF);
  EXPECT_EQ(c->angle, (5234 * 20) & 0xFFFF);
  EXPECT_FLOAT_EQ(spray[0]->vx, 3.0f);
}

TEST_F(LateShotTest, EventShotMakesHerInvincibleWithoutHurtingUnlessExtraOne) {
  ReadyHeroine(420.0f, 300.0f);
  auto* e = Make<EnemyBullet_LushaEventBullet>(418, 0, 400.0f, 320.0f, 0.0f, 0, 0);
  EXPECT_FLOAT_EQ(e->y, 300.0f);  // placed 20 px higher
  // Touching her gives her 10 invincible frames and costs no life, and the shot itself stays
  // harmless.
  e->Collide();
  EXPECT_EQ(Player.invincibleFrames, 10);
  EXPECT_EQ(Player.life, 3);
  EXPECT_EQ(e->hurtsPlayer, 0);
  ReadyHeroine(435.0f, 300.0f);  // 35 px: no contact
  e->Collide();
  EXPECT_EQ(Player.invincibleFrames, 0);

  // With extra 1 the first collision step turns the shot into a hurting one with radius 30, even
  // with her 35 px away and out of contact.
  auto* hurting = Make<EnemyBullet_LushaEventBullet>(418, 0, 400.0f, 320.0f, 0.0f, 1, 0);
  EXPECT_EQ(hurting->hurtsPlayer, 0);
  hurting->Collide();
  EXPECT_EQ(hurting->hurtsPlayer, 1);
  EXPECT_EQ(hurting->hitRadius, 30);
}

TEST_F(LateShotTest, EventShotSpinsBackwardsAndFadesOut) {
  auto* e = Make<EnemyBullet_LushaEventBullet>(418, 0, 400.0f, 320.0f, 0.0f, 0, 0);
  Tick(e, 3);  // drawn at t 0, 1, 2
  // The spin has turned backwards by 500 and is kept wrapped as 0x10000 - 500 rather than stored
  // as -500.
  EXPECT_EQ(e->spin, 0x10000 - 500);
  Tick(e, 579);  // drawn up to t 581: two fade steps
  const auto q = StageRunner::Quads(52);
  ASSERT_EQ(q.size(), 1u);
  // From 250, two fade steps of 20 leave 210.
  EXPECT_EQ(Alpha(q[0].argb), 250u - 40u);
  EXPECT_GE(e->spin, 0);
  EXPECT_LT(e->spin, 0x10000);
  // Its whole life is 600 frames, counted from when it was made.
  EXPECT_EQ(LifeOf(e), 600);
}

// ---- the slow orb and the lance ----

TEST_F(LateShotTest, UnlaunchedOrbFadesInHangsHarmlessAndEndsAt710) {
  // A speed of 1 and an angle of 0x4000 are given, but with extra 0 the orb is never launched and
  // never moves.
  auto* orb = Make<EnemyBullet_LushaSlowBullet>(420, 0, 400.0f, 300.0f, 1.0f, 0, 0x4000);
  // It fades in by 3 a frame: 84 × 3 = 252, and the 85th update holds it at 255.
  for (int t = 1; t <= 84; ++t) orb->Update();
  EXPECT_EQ(orb->alpha, 252);
  orb->Update();
  EXPECT_EQ(orb->alpha, 255);
  EXPECT_FLOAT_EQ(orb->x, 400.0f);
  EXPECT_FLOAT_EQ(orb->y, 300.0f);
  EXPECT_EQ(orb->hurtsPlayer, 0);
  // It lasts 710 frames in all and stays harmless and in place until the end.
  EXPECT_EQ(LifeOf(orb), 710);
  EXPECT_EQ(orb->hurtsPlayer, 0);
  EXPECT_FLOAT_EQ(orb->x, 400.0f);
}

TEST_F(LateShotTest, LaunchedOrbSpeedsUpAlongItsAngleAndHurts) {
  auto* orb = Make<EnemyBullet_LushaSlowBullet>(420, 0, 400.0f, 300.0f, 0.0f, 0, 0);
  orb->Update();
  orb->extra = 1;  // the boss launches it
  orb->angle = 0;
  // Once launched at angle 0, each update adds 0.04 to vx and then moves by it, so two updates
  // give x a gain of 0.04 + 0.08.
  orb->Update();
  orb->Update();
  EXPECT_EQ(orb->hurtsPlayer, 1);
  EXPECT_FLOAT_EQ(orb->vx, 0.04f + 0.04f);
  EXPECT_FLOAT_EQ(orb->x, 400.0f + 0.04f + (0.04f + 0.04f));
}

TEST_F(LateShotTest, LanceCarriesItsBoxAndSleepsLikeAMapEnemy) {
  auto* lance = Make<EnemyBullet_LushaLance>(419, 0, 400.0f, 320.0f, 5.0f, 0, 0);
  // Made at y 320, it stands at 315; both the always-awake and remove-when-far flags are 0.
  EXPECT_FLOAT_EQ(lance->y, 315.0f);
  EXPECT_EQ(lance->alwaysAwake, 0);
  EXPECT_EQ(lance->removeWhenFar, 0);
  lance->Update();
  // After one update its x has moved 5 to 405, and its box follows it: 180 wide and 50 tall around
  // it, with one kind-64 effect made.
  EXPECT_FLOAT_EQ(lance->boxLeft, 405.0f - 90.0f);
  EXPECT_FLOAT_EQ(lance->boxRight, 405.0f + 90.0f);
  EXPECT_FLOAT_EQ(lance->boxTop, 315.0f - 25.0f);
  EXPECT_FLOAT_EQ(lance->boxBottom, 315.0f + 25.0f);
  EXPECT_EQ(CountActiveEffects(64), 1);
}

// ---- the spear and the chain emitter ----

TEST_F(LateShotTest, SpearLandsAndSendsTwoShockWavesAlongTheFloor) {
  // Thirty chips 40 apart, from x -20 to 1140, make a floor at y 580; the spear rests with y at
  // 560 - 40.
  for (int c = 0; c < 30; ++c) AddChip(40.0f * static_cast<float>(c) - 20.0f, 580.0f);
  auto* spear = Make<EnemyBullet_Hinayari>(413, 0, 400.0f, 300.0f, 6.0f, 0, 0x4000);
  int t = 0;
  while (spear->isDead == 0 && t < 200) {
    spear->Update();
    spear->Collide();
    ++t;
  }
  EXPECT_EQ(spear->isDead, 1);
  EXPECT_FLOAT_EQ(spear->y, 560.0f - 40.0f);  // standing on the floor
  // On landing it sends two type-22 waves, one right at angle 0 and one left at 0x8000, each at
  // speed 7 and standing at y trunc(520 + 15) = 535, and it makes one kind-16 effect.
  const auto waves = ShotsOfType(22);
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(waves[0]->angle, 0);
  EXPECT_EQ(waves[1]->angle, 0x8000);
  for (EnemyBullet* w : waves) {
    EXPECT_FLOAT_EQ(w->vx, 7.0f);
    EXPECT_FLOAT_EQ(w->y, std::trunc(560.0f - 40.0f + 15.0f));
  }
  EXPECT_EQ(CountActiveEffects(16), 1);
}

TEST_F(LateShotTest, SpearKeepsTheBoxWhereItWasMadeAllTheWayDown) {
  // The heroine's touch test reads the spear's box: it stays where the spear was made however
  // far the spear falls, so only its shock waves reach her further down.
  for (int c = 0; c < 30; ++c) AddChip(40.0f * static_cast<float>(c) - 20.0f, 580.0f);
  auto* spear = Make<EnemyBullet_Hinayari>(413, 0, 400.0f, 300.0f, 6.0f, 0, 0x4000);
  const float left = spear->boxLeft, right = spear->boxRight, top = spear->boxTop, bottom = spear->boxBottom;
  EXPECT_FLOAT_EQ(top, 280.0f - 40.0f);
  int t = 0;
  while (spear->isDead == 0 && t < 200) {
    spear->Update();
    spear->Collide();
    ++t;
    ASSERT_FLOAT_EQ(spear->boxLeft, left) << t;
    ASSERT_FLOAT_EQ(spear->boxRight, right) << t;
    ASSERT_FLOAT_EQ(spear->boxTop, top) << t;
    ASSERT_FLOAT_EQ(spear->boxBottom, bottom) << t;
  }
  EXPECT_EQ(spear->isDead, 1);
  EXPECT_GT(spear->y, bottom + 100.0f);  // it did fall far below its box
}

TEST_F(LateShotTest, ChainEmitterLaysLinksAndTheWanderingOneEndsAfter900) {
  // With speed 2 and extra 0, it lays 5 type-26 links in 10 updates; the links stand still and the
  // emitter itself never hurts.
  auto* chain = Make<EnemyBullet_HinaChainMake>(415, 0, 400.0f, 300.0f, 2.0f, 0, 0);
  for (int t = 1; t <= 10; ++t) chain->Update();
  const auto links = ShotsOfType(26);
  ASSERT_EQ(links.size(), 5u);
  EXPECT_FLOAT_EQ(links[0]->vx, 0.0f);
  EXPECT_EQ(chain->hurtsPlayer, 0);

  // With extra 2 it wanders: its angle stays within 0 to 0xFFFF on every frame, it dies on update
  // 901, and it leaves 90 type-32 links.
  auto* wander = Make<EnemyBullet_HinaChainMake>(415, 0, 400.0f, 300.0f, 0.5f, 2, 0x4000);
  int t = 0;
  while (wander->isDead == 0 && t < 2000) {
    wander->Update();
    ++t;
    ASSERT_GE(wander->angle, 0);
    ASSERT_LT(wander->angle, 0x10000);
  }
  EXPECT_EQ(t, 901);
  EXPECT_EQ(ShotsOfType(32).size(), 90u);
}

TEST_F(LateShotTest, HomingChainEmitterTurnsUntil300ThenGoesStraight) {
  ReadyHeroine(400.0f, 2000.0f);
  // With extra 1 it homes: she is straight below at angle 0x4000, and it turns 400 a frame from 0
  // toward her.
  auto* chain = Make<EnemyBullet_HinaChainMake>(415, 0, 400.0f, 300.0f, 0.0f, 1, 0);
  for (int t = 1; t <= 10; ++t) chain->Update();
  EXPECT_EQ(chain->angle, 4000);  // 400 a frame toward her, below
  for (int t = 11; t <= 300; ++t) chain->Update();
  const int locked = chain->angle;
  // By frame 300 the angle is locked, so moving her far away changes nothing over the next 20
  // frames.
  ReadyHeroine(-3000.0f, -3000.0f);
  for (int t = 301; t <= 320; ++t) chain->Update();
  EXPECT_EQ(chain->angle, locked);
}

// The event shot stops the boss music on every frame of contact; the number stays, so the boss can
// start it again.
class EventShotMusicTest : public MusicTest {
 protected:
  void SetUp() override {
    // Each test starts from an empty object world, with a generated ogg stored as the boss track
    // under data2.
    MusicTest::SetUp();
    ResetObjectWorld();
    Put("data2", "BGM/boss_lusha02.ogg", SweepOgg());
  }
  void TearDown() override {
    // Enemy objects are cleared before the music teardown.
    ClearEnemyObjects();
    MusicTest::TearDown();
  }
};

TEST_F(EventShotMusicTest, ContactStopsTheMusicEachFrame) {
  PlayBGM(15);
  ASSERT_NE(CurrentBgm, nullptr);
  ASSERT_TRUE(CurrentBgm->IsPlaying());
  Player.posX = 400.0f;
  Player.posY = 300.0f;
  // CreateEnemyObject takes x and y before the kind; the dynamic_cast confirms that kind 418
  // yields an event shot.
  auto* e = dynamic_cast<EnemyBullet_LushaEventBullet*>(CreateEnemyObject(400.0f, 320.0f, 418, 0, 0.0f, 0, 0));
  ASSERT_NE(e, nullptr);
  e->Collide();
  EXPECT_FALSE(CurrentBgm->IsPlaying());
  // Only playback stops; CurrentBgmNumber keeps 15.
  EXPECT_EQ(CurrentBgmNumber, 15);
  CurrentBgm->Play();
  e->Collide();  // still touching her: stopped again
  EXPECT_FALSE(CurrentBgm->IsPlaying());
  // Two contacts still leave 10 invincible frames, because the value is set, not added to.
  EXPECT_EQ(Player.invincibleFrames, 10);
}

}  // namespace

}  // namespace bullets_late_test
}  // namespace
