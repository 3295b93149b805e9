// The factory: which class each kind makes and the kind it stores, presets, mode and extra
// precedence, the player start and the boss.
#include <limits>
#include <map>
#include <type_traits>
#include <typeinfo>

#include "ObjectTestWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/Angels.h"
#include "enemies/Blocks.h"
#include "enemies/Bosses.h"
#include "enemies/CameraMarkers.h"
#include "enemies/CastleEnemies.h"
#include "enemies/DarkDoubles.h"
#include "enemies/DesertEnemies.h"
#include "enemies/EnemyBullets.h"
#include "enemies/FieldEnemies.h"
#include "enemies/SwordsAndBirds.h"
#include "enemies/FlyingRabbits.h"
#include "enemies/Hazards.h"
#include "enemies/Lifts.h"
#include "enemies/Mages.h"
#include "enemies/MidBosses.h"
#include "enemies/OtherGimmicks.h"
#include "enemies/Pickups.h"
#include "enemies/Rabbits.h"
#include "enemies/Sheep.h"
#include "enemies/Signs.h"
#include "enemies/SnowEnemies.h"
#include "enemies/StageMarkers.h"
#include "talk/TalkEvent.h"

namespace {
namespace objects_factory_test {

namespace {

using IsFn = bool (*)(const cEnemyObjectBase*);

// The check matches the exact dynamic type only, so a subclass of T does not count. A null pointer
// gives false.
template <class T>
bool Is(const cEnemyObjectBase* o) {
  return o != nullptr && typeid(*o) == typeid(T);
}

// This is the class check the factory must pass for one kind, together with the kind it must
// store.
struct Expected {
  IsFn is;
  int storedKind;  // 0: same as the factory kind
};

// The kind table as the game documents it, row by row.
std::map<int, Expected> ExpectedKinds() {
  // This maps every factory kind that should create a list object. Any kind not in it must create
  // nothing in the list.
  std::map<int, Expected> m;
  // The lambda writes m[kind], so a later add for the same kind replaces the earlier one. A stored
  // value of 0 becomes the kind itself.
  auto add = [&m](int kind, IsFn is, int stored = 0) { m[kind] = Expected{is, stored == 0 ? kind : stored}; };
  // Rabbits and their stored kinds.
  add(1, Is<NormalUsagi>, 1);
  add(2, Is<KuroUsagi>, 2);
  add(3, Is<AkaUsagi>, 5);
  add(4, Is<PinkUsagi>, 3);
  add(5, Is<MurasakiUsagi>, 6);
  add(6, Is<AoUsagi>, 7);
  add(7, Is<RibonUsagi>, 8);
  add(8, Is<MidoriUsagi>, 9);
  add(9, Is<KiUsagi>, 4);
  add(10, Is<BigBallUsagi>, 10);
  add(11, Is<DossunUsagi>, 11);
  add(20, Is<Lift_sayuu>);
  add(21, Is<FallLift>);
  add(22, Is<JougeLift>);
  add(23, Is<OnTimeFallLift>, 21);
  add(24, Is<LineLift>, 23);
  add(25, Is<LineLift_Line>, 50);
  add(26, Is<ApeearBlockSwitch>);
  add(27, Is<ApeearBlock>);
  add(28, Is<HiddenBlockSwitch>);
  add(29, Is<HiddenBlock>);
  add(30, Is<MoveBlockSwitch>, 28);
  add(31, Is<MoveBlockSwitch>, 28);
  add(32, Is<TouchBrakeBlock>, 25);
  add(33, Is<ArrowGirl>);
  add(34, Is<ChangeIce>);
  add(35, Is<HoukiHamu>);
  add(36, Is<Patainu>);
  add(37, Is<Prairiedog>, 35);
  add(38, Is<MiniTekkyuu>);
  const IsFn mages[] = {Is<AkaMahoutukai>,  Is<AoMahoutukai>,      Is<KiMahoutukai>,
                        Is<PinkMahoutukai>, Is<MurasakiMahoutukai>, Is<MidoriMahoutukai>,
                        Is<MizuiroMahoutukai>, Is<KuroMahoutukai>, Is<SiroMahoutukai>};
  // The nine mage classes follow in this order for kinds 40 to 48, each storing its own kind.
  for (int i = 0; i < 9; ++i) add(40 + i, mages[i]);
  // Kinds 50 to 55 and 60 make rail pieces stored as 50, as kind 25 does. Kinds 56 to 59 make the
  // rail start, stored as 51.
  for (int k = 50; k <= 55; ++k) add(k, Is<LineLift_Line>, 50);
  add(60, Is<LineLift_Line>, 50);
  for (int k = 56; k <= 59; ++k) add(k, Is<LineLift_Line_Start>, 51);
  for (int k = 61; k <= 63; ++k) add(k, Is<Bane>, 61);
  for (int k = 64; k <= 67; ++k) add(k, Is<Toge_Normal>, 64);
  for (int k = 68; k <= 71; ++k) add(k, Is<Toge_Death>, 64);
  add(72, Is<Baanaa>);
  add(74, Is<OkimonoSword>);
  add(75, Is<StraightBird>);
  add(76, Is<StraightBird_Big>);
  add(78, Is<Kobitosan>);
  add(79, Is<PunchUsagi>);
  add(81, Is<Hebisan>);
  add(82, Is<SabakuTori>, 81);
  for (int k = 83; k <= 85; ++k) add(k, Is<SabakuKaijuu>, 83);
  add(86, Is<SabakuArijigoku>);
  for (int k = 87; k <= 90; ++k) add(k, Is<SabakuSaboten>, 87);
  for (int k = 91; k <= 94; ++k) add(k, Is<Nobitoge>, 91);
  add(95, Is<Ryuusa>);
  add(98, Is<Yukidaruma>, 98);
  add(99, Is<Yukidaruma>, 98);
  add(100, Is<Okane>);
  add(101, Is<OneupItem>);
  add(102, Is<LifeItem>);
  add(105, Is<Yukinko>, 105);
  // Kind 106 makes the same class as 105 and stores 105.
  add(106, Is<Yukinko>, 105);
  add(107, Is<YukiKaijuu>, 83);
  add(110, Is<Turara>);
  add(111, Is<Turara>, 110);
  add(112, Is<Yukidama>, 110);
  add(113, Is<SnowDrop>);
  add(115, Is<Armor>);
  add(116, Is<Armor>, 115);
  add(117, Is<GorstUsagi>);
  add(118, Is<Meidosan>);
  add(119, Is<WallHand>);
  add(120, Is<Hasigo>);
  add(121, Is<BrakeBlock>);
  add(122, Is<HasigoChain>, 120);
  add(123, Is<Shanderia>, 110);
  add(124, Is<Tuta_Fire>);
  add(125, Is<Patainu_V>);
  for (int k = 126; k <= 128; ++k) add(k, Is<BeltConvear>, 126);
  add(129, Is<Prairiedog_BIG>);
  add(130, Is<CareerBlock>, 60);
  add(131, Is<YukkuriFallLift>, 130);
  add(132, Is<SwordBrakeObj>);
  add(133, Is<EnemyMakeObject>);
  add(134, Is<KakusiBlock>);
  add(135, Is<FieldWind>);
  add(136, Is<BiriUsa>);
  add(137, Is<TeatimeUsagi>);
  add(138, Is<BrakeBlock_acs>);
  const IsFn tobi[] = {Is<Tobiusa_red>, Is<Tobiusa_ki>,   Is<Tobiusa_ao>,  Is<Tobiusa_midori>,
                       Is<Tobiusa_pink>, Is<Tobiusa_kuro>, Is<Tobiusa_siro>};
  // Kinds 140 to 146 make the seven flying rabbits in this order, each storing its own kind.
  for (int i = 0; i < 7; ++i) add(140 + i, tobi[i]);
  add(148, Is<Medalmaker>);
  add(149, Is<TogeBall>);
  const IsFn angels[] = {Is<Tensi_Kimousa_siro>, Is<Tensi_Kimousa_kuro>,   Is<Tensi_Kimousa_ao>,
                         Is<Tensi_Kimousa_orange>, Is<Tensi_Kimousa_red>, Is<Tensi_Girl_siro>,
                         Is<Tensi_Girl_aka>,     Is<Tensi_Girl_ki>,       Is<Tensi_Girl_kuro>};
  // Kinds 150 to 158 make the angels in this order.
  for (int i = 0; i < 9; ++i) add(150 + i, angels[i]);
  add(160, Is<HitujiShituji>);
  add(161, Is<Hituji_Start>);
  add(200, Is<MagicGet>);
  add(201, Is<MapMove_H>);
  add(202, Is<MapMove_V>);
  // Five separate kinds make signs, all stored as 203. Kind 215 makes a different sign class.
  for (int k : {203, 204, 205, 214, 216}) add(k, Is<Tatehuda>, 203);
  add(206, Is<Yajirusi>);
  add(207, Is<ItemBlock>);
  add(209, Is<ChuukanPoint>);
  add(210, Is<StageClear>);
  add(211, Is<StageClear_Secret>);
  add(212, Is<SecretStar>);
  add(213, Is<ShopIriguti>);
  add(215, Is<Tatehuda_Moon>);
  add(220, Is<NormalDoor>);
  add(221, Is<WorldSelectDoor>);
  add(222, Is<CaremaStartObj>);
  add(223, Is<CaremaStopObj>);
  add(224, Is<CaremaScrollChange>);
  add(225, Is<Kurayami>);
  add(226, Is<StaffRollEnd>);
  add(227, Is<PlayerMuteki>);
  add(228, Is<StaffRoll01>);
  add(229, Is<StaffRoll02>);
  add(230, Is<StaffRoll03>);
  const IsFn mids[] = {Is<ChuubosuUsagi>,  Is<ChuubosuPanchi>, Is<ChuubosuSaboten>, Is<ChuubosuUsagi2>,
                       Is<ChuubosuKaijuu>, Is<ChuubosuYukinko>, Is<ChuubosuMeido>,  Is<ChuubosuSiroma>,
                       Is<ChuubosuUsagi3>, Is<ChuubosuKimokuro>};
  // Kinds 250 to 259 make the ten mid-bosses in this order.
  for (int i = 0; i < 10; ++i) add(250 + i, mids[i]);
  add(270, Is<TalkEvent>);
  add(400, Is<EnemyBullet>);
  add(401, Is<EnemyBullet_wind>);
  add(402, Is<EnemyBullet_SniperCursor>);
  add(403, Is<EnemyBullet_slow>);
  add(404, Is<EnemyBullet_HanshaBall>);
  add(405, Is<EnemyBullet_BoundBall>);
  add(406, Is<Tubaki_Armor>, 115);
  add(407, Is<Tubaki_Drill>);
  add(408, Is<Koumori>);
  add(409, Is<EnemyBullet_BoundBall2>);
  add(410, Is<EnemyBullet_BoundBall2_asuka>);
  add(411, Is<EnemyBullet_Ice_tubaki02>);
  add(412, Is<EnemyBullet_OutMove>);
  add(413, Is<EnemyBullet_Hinayari>);
  add(414, Is<EnemyBullet_Hinahasira>);
  add(415, Is<EnemyBullet_HinaChainMake>);
  add(416, Is<EnemyBullet_Lushahasira>);
  add(417, Is<EnemyBullet_LushaCrystal>);
  add(418, Is<EnemyBullet_LushaEventBullet>);
  add(419, Is<EnemyBullet_LushaLance>);
  add(420, Is<EnemyBullet_LushaSlowBullet>);
  add(421, Is<DarkAsuka>);
  add(422, Is<DarkTubaki>);
  add(423, Is<DarkHina>);
  add(424, Is<DarkLusha>);
  return m;
}

using FactoryTest = ObjectWorldTest;

// The loop sweeps kinds -1 to 425 in a fresh world each time. A kind outside the map must return
// null and leave the list empty. Kind 300 instead moves the player's posX. Kinds 301 to 309
// instead set CurrentBoss and bossPresent. Every other missing kind leaves no boss and must also
// give false from ObjectKindCreates.
TEST_F(FactoryTest, SweepOfEveryKind) {
  const std::map<int, Expected> expected = ExpectedKinds();
  int created = 0;
  for (int kind = -1; kind <= 425; ++kind) {
    SCOPED_TRACE(kind);
    ResetObjectWorld();
    const float px = Player.posX;
    cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, kind, 0, 0.0f, 0, 0);
    const auto it = expected.find(kind);
    if (it == expected.end()) {
      EXPECT_EQ(o, nullptr);
      EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
      if (kind == 300) {
        EXPECT_NE(Player.posX, px);
      } else if (kind >= 301 && kind <= 309) {
        EXPECT_NE(CurrentBoss, nullptr);
        EXPECT_EQ(StageState.bossPresent, 1);
      } else {
        EXPECT_EQ(CurrentBoss, nullptr);
        EXPECT_EQ(StageState.bossPresent, 0);
        EXPECT_FALSE(ObjectKindCreates(kind));
      }
      continue;
    }
    ++created;
    ASSERT_NE(o, nullptr);
    // Exactly one object is in the list and it is the one returned. The factory must not add
    // helper objects for these kinds.
    ASSERT_EQ(ObjectLists::EnemyObjects.size(), 1u);
    EXPECT_EQ(ObjectLists::EnemyObjects[0], o);
    EXPECT_TRUE(it->second.is(o)) << typeid(*o).name();
    EXPECT_EQ(o->kind, it->second.storedKind);
    EXPECT_EQ(o->isDead, 0);
    EXPECT_EQ(o->stateTimer, 0);
  }
  // Every map key lies inside -1..425, so this count proves that each kind in the table was
  // reached and created.
  EXPECT_EQ(created, static_cast<int>(expected.size()));
}

TEST_F(FactoryTest, PositionPresets) {
  struct Case {
    int kind;
    float dx, dy;  // preset offset of the placed point
  };
  // Each object records its placed point plus a per-kind offset as spawnX and spawnY. For example,
  // kind 11 placed at (400, 300) gives (420, 338). Kind 1 has no offset.
  const Case cases[] = {{11, 20, 38}, {33, 0, -20}, {37, 0, 5},  {56, 0, 40},  {57, -40, 0}, {58, 40, 0},
                        {59, 0, -40}, {72, 0, 4},   {74, 0, -14}, {110, 0, 17}, {111, 0, 17}, {129, 0, -10},
                        {136, 20, 40}, {137, 0, -10}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, c.kind, 0, 0.0f, 0, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->spawnX, 400.0f + c.dx);
    EXPECT_FLOAT_EQ(o->spawnY, 300.0f + c.dy);
  }
}

TEST_F(FactoryTest, ModeAndExtraPrecedence) {
  struct Case {
    int kind, modeArg, extraArg;
    int mode, extra;
  };
  // Some kinds take mode from the argument: 61, 25, 203, 270 and 400 keep 5, 4, 7, 10 and 9.
  // Others force a mode that ignores the argument: 62 gives 1 for 5, 126 gives 0 for 5, and 216
  // gives 4 for 2. Kind 116 forces extra to 1 where 115 keeps the 9 it is given.
  const Case cases[] = {
      {61, 5, 0, 5, 0},    {62, 5, 0, 1, 0},   {63, 0, 0, 2, 0},   {126, 5, 0, 0, 0},  {127, 5, 0, 1, 0},
      {128, 0, 0, 2, 0},   {116, 0, 9, 0, 1},  {115, 0, 9, 0, 9},  {203, 7, 0, 7, 0},  {204, 7, 0, 1, 0},
      {214, 0, 0, 3, 0},   {216, 2, 0, 4, 0},  {50, 9, 0, 1, 0},   {60, 0, 0, 5, 0},   {25, 4, 0, 4, 0},
      {87, 4, 0, 2, 0},    {94, 2, 0, 8, 0},   {112, 0, 0, 1, 0},  {270, 10, 0, 10, 0}, {400, 9, 3, 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, c.kind, c.modeArg, 0.0f, c.extraArg, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->mode, c.mode);
    // initialMode must equal the final mode, including a forced one.
    EXPECT_EQ(o->initialMode, c.mode);
    EXPECT_EQ(o->extra, c.extra);
  }
}

TEST_F(FactoryTest, FieldPresets) {
  // With extra 10, kind 409 grows from the table's 22, 26 and 26 to 32, 36 and 36.
  cEnemyObjectBase* o = CreateEnemyObject(0, 0, 409, 0, 1.0f, 10, 0);
  EXPECT_EQ(o->hitRadius, 32);
  EXPECT_EQ(o->halfWidth, 36);
  EXPECT_EQ(o->halfHeight, 36);

  // Kind 116 clears the contact, magic, shot and stomp flags of the class it shares with 115.
  o = CreateEnemyObject(0, 0, 116, 0, 0.0f, 0, 0);
  EXPECT_EQ(o->hurtsPlayer, 0);
  EXPECT_EQ(o->carriesMagic, 0);
  EXPECT_EQ(o->shootable, 0);
  EXPECT_EQ(o->stompable, 0);

  // Kind 20 takes maxFall straight from the speed. Kind 24 takes the angle from the speed
  // truncated to an int, so 3.9 gives 3.
  o = CreateEnemyObject(0, 0, 20, 0, 3.5f, 0, 0);
  EXPECT_FLOAT_EQ(o->maxFall, 3.5f);
  o = CreateEnemyObject(0, 0, 24, 0, 3.9f, 0, 0);
  EXPECT_EQ(o->angle, 3);
  // Kind 26 takes its angle from the parameter, here 180.
  o = CreateEnemyObject(0, 0, 26, 0, 0.0f, 0, 180);
  EXPECT_EQ(o->angle, 180);
  o = CreateEnemyObject(0, 0, 74, 0, 0.0f, 0, 0);
  EXPECT_EQ(o->angle, 0x4000);
  // Kind 200 spawned with mode 5, speed 1 and parameter 300 must start with vy -5.
  o = CreateEnemyObject(0, 0, 200, 5, 1.0f, 0, 300);
  EXPECT_FLOAT_EQ(o->vy, -5.0f);
  // Kind 400 starts awake, with the parameter as both angle and param.
  o = CreateEnemyObject(0, 0, 400, 9, 7.0f, 0, 0x4000);
  EXPECT_EQ(o->isAwake, 1);
  EXPECT_EQ(o->angle, 0x4000);
  EXPECT_EQ(o->param, 0x4000);
  o = CreateEnemyObject(0, 0, 1, 0, 0.0f, 0, 1234);
  EXPECT_EQ(o->angle, 0);  // below 400 the parameter is not an angle
  EXPECT_EQ(o->isAwake, 0);

  // For kind 36, only extra 1 adds magic kind 9. The speed of 2 becomes maxFall in all three
  // cases.
  for (int extra : {0, 1, 2}) {
    o = CreateEnemyObject(0, 0, 36, 0, 2.0f, extra, 0);
    EXPECT_EQ(o->carriesMagic, extra == 1 ? 1 : 0);
    EXPECT_EQ(o->magicKind, extra == 1 ? 9 : 0);
    EXPECT_FLOAT_EQ(o->maxFall, 2.0f);
  }
  // For kind 118, extra 4 and above adds magic kind 6, while extra 3 adds nothing.
  for (int extra : {3, 4, 7}) {
    o = CreateEnemyObject(0, 0, 118, 0, 0.0f, extra, 0);
    EXPECT_EQ(o->carriesMagic, extra >= 4 ? 1 : 0);
    EXPECT_EQ(o->magicKind, extra >= 4 ? 6 : 0);
  }

  // Kind 222 moves the camera to the placed point; only the camera is checked here.
  CreateEnemyObject(1234.5f, 567.0f, 222, 0, 0.0f, 0, 0);
  EXPECT_FLOAT_EQ(CameraState.x, 1234.5f);
  EXPECT_FLOAT_EQ(CameraState.y, 567.0f);
}

// The spawn speed becomes the starting vx and is kept as spawnSpeed, along with the parameter.
// ReturnObjectToSpawn restores vx from it after vx has been changed to -9.
TEST_F(FactoryTest, SpawnSpeedAndParameterSurviveRespawn) {
  cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, 1, 0, 2.5f, 0, 17);
  EXPECT_FLOAT_EQ(o->vx, 2.5f);
  EXPECT_FLOAT_EQ(o->spawnSpeed, 2.5f);
  EXPECT_EQ(o->spawnParam, 17);
  o->vx = -9.0f;
  ReturnObjectToSpawn(*o);
  EXPECT_FLOAT_EQ(o->vx, 2.5f);
}

TEST_F(FactoryTest, ConstructorEdgeValues) {
  // Values of the class table that other code depends on.
  cEnemyObjectBase* o = CreateEnemyObject(0, 0, 11, 0, 0.0f, 0, 0);  // DossunUsagi: touch only
  EXPECT_EQ(o->hurtsPlayer, 1);
  EXPECT_EQ(o->stompable, 0);
  EXPECT_EQ(o->shootable, 0);
  EXPECT_FLOAT_EQ(o->hp, 100.0f);

  o = CreateEnemyObject(0, 0, 136, 0, 0.0f, 0, 0);  // BiriUsa
  EXPECT_EQ(o->hurtsPlayer, 0);
  EXPECT_EQ(o->shootable, 0);
  EXPECT_EQ(o->carriesMagic, 1);
  EXPECT_EQ(o->magicKind, 12);

  o = CreateEnemyObject(0, 0, 115, 0, 0.0f, 0, 0);  // Armor
  EXPECT_EQ(o->hurtsPlayer, 0);
  EXPECT_EQ(o->noFloorAhead, 1);
  EXPECT_EQ(o->magicKind, 24);

  o = CreateEnemyObject(0, 0, 154, 0, 0.0f, 0, 0);  // red angel
  EXPECT_FLOAT_EQ(o->hp, 10.0f);
  EXPECT_FLOAT_EQ(o->coins, 1.0f);
  o = CreateEnemyObject(0, 0, 151, 0, 0.0f, 0, 0);
  EXPECT_FLOAT_EQ(o->coins, 6.0f);

  o = CreateEnemyObject(0, 0, 419, 0, 0.0f, 0, 0);  // lance: sleeps like a map object
  EXPECT_EQ(o->alwaysAwake, 0);
  EXPECT_EQ(o->removeWhenFar, 0);
  // The pillar starts with alpha 0 and a zero half height.
  auto* pillar = dynamic_cast<EnemyBullet_Hinahasira*>(CreateEnemyObject(0, 0, 414, 0, 0.0f, 0, 0));
  ASSERT_NE(pillar, nullptr);
  EXPECT_EQ(pillar->alpha, 0);
  EXPECT_EQ(pillar->halfHeight, 0);

  o = CreateEnemyObject(0, 0, 3, 0, 0.0f, 0, 0);  // AkaUsagi keeps its speed at walls
  EXPECT_EQ(o->reverseAtWall, 0);
  o = CreateEnemyObject(0, 0, 120, 0, 0.0f, 0, 0);
  EXPECT_EQ(o->isLadder, 1);
  o = CreateEnemyObject(0, 0, 34, 0, 0.0f, 0, 0);
  EXPECT_EQ(o->immuneBulletKind, 3);
  o = CreateEnemyObject(0, 0, 223, 0, 0.0f, 0, 0);
  EXPECT_EQ(o->wakeRange, 0);
  o = CreateEnemyObject(0, 0, 48, 0, 0.0f, 0, 0);  // the white mage
  EXPECT_EQ(o->magicKind, 23);
  EXPECT_EQ(o->hitRadius, 17);
  // The first mid-boss starts with hp equal to its gauge maximum of 40.
  auto* usagi = dynamic_cast<ChuubosuUsagi*>(CreateEnemyObject(0, 0, 250, 0, 0.0f, 0, 0));
  ASSERT_NE(usagi, nullptr);
  EXPECT_EQ(usagi->gaugeMax, 40);
  EXPECT_FLOAT_EQ(usagi->hp, 40.0f);
}

// Two player starts are placed, and the later one wins. Its x is truncated from 1000.9 to 1000,
// and its y is 20 above the placed 500, giving 480. No list object is made.
TEST_F(FactoryTest, PlayerStartTakesTheLaterLine) {
  CreateEnemyObject(400.0f, 300.0f, 300, 0, 0.0f, 0, 0);
  CreateEnemyObject(1000.9f, 500.0f, 300, 0, 0.0f, 0, 0);
  EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
  // Both her positions move there.
  EXPECT_FLOAT_EQ(Player.x, 1000.0f);
  EXPECT_FLOAT_EQ(Player.y, 480.0f);
}

// This is bumped in each CountedBoss destructor, so the test can see when a boss object is freed.
int gDestroyed = 0;
class CountedBoss : public cBossBase {
 public:
  ~CountedBoss() override { ++gDestroyed; }
};

using BossFactoryTest = ObjectWorldTest;

// Boss x is the placed x truncated, here 500. Boss y is the placed y minus a per-kind lift, then
// truncated: for 301, 300.9 - 10 = 290.9 gives 290. hp can start below maxHp, as with 2 of 70 for
// kinds 301 and 304. Both icon counts start equal.
TEST_F(BossFactoryTest, PlacementAndValues) {
  struct Case {
    int kind;
    int lift;
    float hp, maxHp;
    int icons;
    uint8_t reverse;
  };
  const Case cases[] = {{301, 10, 2, 70, 2, 1},     {302, 12, 90, 90, 2, 1}, {303, 16, 10, 10, 2, 1},
                        {304, 10, 2, 70, 3, 0},     {305, 12, 90, 90, 3, 1}, {306, 12, 50, 50, 4, 1},
                        {307, 12, 50, 50, 5, 1},    {308, 12, 9999, 9999, 1, 0}, {309, 12, 50, 50, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    // Even with non-zero mode, speed, extra and parameter, a boss kind returns null and adds
    // nothing to the list.
    EXPECT_EQ(CreateEnemyObject(500.7f, 300.9f, c.kind, 3, 4.0f, 5, 6), nullptr);
    ASSERT_NE(CurrentBoss, nullptr);
    EXPECT_EQ(StageState.bossPresent, 1);
    EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
    EXPECT_FLOAT_EQ(CurrentBoss->x, 500.0f);
    EXPECT_FLOAT_EQ(CurrentBoss->y, static_cast<float>(static_cast<int>(300.9f - static_cast<float>(c.lift))));
    EXPECT_FLOAT_EQ(CurrentBoss->boxLeft, 500.0f - static_cast<float>(CurrentBoss->halfWidth));
    EXPECT_FLOAT_EQ(CurrentBoss->hp, c.hp);
    EXPECT_FLOAT_EQ(CurrentBoss->maxHp, c.maxHp);
    EXPECT_EQ(CurrentBoss->lifeIcons, c.icons);
    EXPECT_EQ(CurrentBoss->lifeIconsLeft, c.icons);
    EXPECT_EQ(CurrentBoss->reverseAtWall, c.reverse);
    EXPECT_EQ(CurrentBoss->state, 0);
  }
  ResetObjectWorld();
  // Each call replaces CurrentBoss without resetting the world.
  CreateEnemyObject(0, 0, 303, 0, 0.0f, 0, 0);
  EXPECT_NE(dynamic_cast<Boss_Hina*>(CurrentBoss.get()), nullptr);
  CreateEnemyObject(0, 0, 307, 0, 0.0f, 0, 0);
  EXPECT_EQ(CurrentBoss->hitRadius, 38);
  EXPECT_FLOAT_EQ(CurrentBoss->maxFall, 0.0f);
}

TEST_F(BossFactoryTest, EachBossKindMakesItsClass) {
  using BossIs = bool (*)(const cBossBase*);
  struct Case {
    int kind;
    BossIs is;
  };
  // The tag is a typed null pointer used only to carry T. The inner lambda captures nothing, so it
  // converts to the function pointer type.
  const auto is = [](auto* tag) -> BossIs {
    using T = std::remove_pointer_t<decltype(tag)>;
    return [](const cBossBase* b) { return b != nullptr && typeid(*b) == typeid(T); };
  };
  const Case cases[] = {{301, is(static_cast<Boss_Asuka*>(nullptr))},   {302, is(static_cast<Boss_Tubaki*>(nullptr))},
                        {303, is(static_cast<Boss_Hina*>(nullptr))},    {304, is(static_cast<Boss_Asuka02*>(nullptr))},
                        {305, is(static_cast<Boss_Tubaki02*>(nullptr))}, {306, is(static_cast<Boss_Hina02*>(nullptr))},
                        {307, is(static_cast<Boss_Lusha*>(nullptr))},   {308, is(static_cast<Boss_Hituji*>(nullptr))},
                        {309, is(static_cast<Boss_Falilina*>(nullptr))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CreateEnemyObject(0, 0, c.kind, 0, 0.0f, 0, 0);
    ASSERT_NE(CurrentBoss, nullptr);
    const cBossBase& boss = *CurrentBoss;
    EXPECT_TRUE(c.is(&boss)) << typeid(boss).name();
  }
}

TEST_F(FactoryTest, KindsFarOutsideTheTableMakeNothing) {
  // These kinds lie outside the table, from 0 and 425 up to the int limits. None may make an
  // object or a boss, or set bossPresent.
  for (int kind : {0, 425, 500, 1000, -424, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(CreateEnemyObject(400.0f, 300.0f, kind, 1, 1.0f, 1, 1), nullptr);
    EXPECT_FALSE(ObjectKindCreates(kind));
  }
  EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
  EXPECT_EQ(CurrentBoss, nullptr);
  EXPECT_EQ(StageState.bossPresent, 0);
}

// Setting a boss through the factory destroys the boss it replaces, which brings gDestroyed to 1.
// ClearCurrentBoss destroys the second CountedBoss, which brings it to 2.
TEST_F(BossFactoryTest, ASecondBossFreesTheFirst) {
  gDestroyed = 0;
  SetCurrentBoss(std::make_unique<CountedBoss>());
  CreateEnemyObject(100.0f, 100.0f, 302, 0, 0.0f, 0, 0);
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_NE(dynamic_cast<Boss_Tubaki*>(CurrentBoss.get()), nullptr);
  CreateEnemyObject(100.0f, 100.0f, 305, 0, 0.0f, 0, 0);  // replaced again: no leak under LSan
  EXPECT_NE(dynamic_cast<Boss_Tubaki02*>(CurrentBoss.get()), nullptr);

  SetCurrentBoss(std::make_unique<CountedBoss>());
  ClearCurrentBoss();  // the map's objects are cleared
  EXPECT_EQ(gDestroyed, 2);
  EXPECT_EQ(CurrentBoss, nullptr);
}

// With no boss, the call changes nothing. With a live boss it raises state from 0 to 1. Once
// bossPresent is 0 it leaves state alone even though CurrentBoss is still set.
TEST_F(BossFactoryTest, MidBossDeathWithoutABossDoesNothing) {
  AdvanceCurrentBossState();  // no boss at all
  EXPECT_EQ(CurrentBoss, nullptr);

  CreateEnemyObject(0, 0, 303, 0, 0.0f, 0, 0);
  AdvanceCurrentBossState();
  EXPECT_EQ(CurrentBoss->state, 1);
  StageState.bossPresent = 0;  // a new map: the old boss is no longer live
  AdvanceCurrentBossState();
  EXPECT_EQ(CurrentBoss->state, 1);
}

TEST_F(BossFactoryTest, BossSheetsGoToTheirSlots) {
  // With the slot table sized, each sheet slot is (re)loaded; a missing file leaves the slot
  // without a texture but with its batch.
  if (SpriteSlots.size() < static_cast<std::size_t>(kSpriteSlotCount)) SpriteSlots.resize(kSpriteSlotCount);
  CreateEnemyObject(0, 0, 309, 0, 0.0f, 0, 0);
  for (int slot : {39, 40, 41, 42, 43}) EXPECT_NE(SpriteSlots[static_cast<std::size_t>(slot)].sprite, nullptr) << slot;
  CreateEnemyObject(0, 0, 309, 0, 0.0f, 0, 0);  // loaded again over the first
  CreateEnemyObject(0, 0, 308, 0, 0.0f, 0, 0);  // the sheep loads nothing
  // All slots are released here so the loaded sheets do not outlive the test.
  for (SpriteSlot& s : SpriteSlots) releaseSprite(s);
}

}  // namespace

}  // namespace objects_factory_test
}  // namespace
