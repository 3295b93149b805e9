// CreateEnemyObject: the kind table (one row per kind that makes a list object), the boss
// kinds and the player start.
#include "stage/ObjectFactory.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/SpriteSlots.h"
#include "stage/BossBase.h"
#include "enemies/Bosses.h"
#include "enemies/Angels.h"
#include "enemies/Blocks.h"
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
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "talk/TalkEvent.h"

namespace {
using MakeFn = cEnemyObjectBase* (*)();

// One instantiation per table class gives each row a plain function pointer that creates that
// class with its default constructor. The raw pointer goes back to CreateEnemyObject, which pushes
// it onto ObjectLists::EnemyObjects and also returns it.
template <class T>
cEnemyObjectBase* Make() {
  return new T;
}

// What the factory does besides the constructor.
constexpr uint32_t kMaxFallFromSpeed = 1u << 0;      // maxFall = speed
// The bits combine with |, as row 36 does with kMaxFallFromSpeed | kLightMagicWithExtra1.
// ApplyPresets tests each bit on its own in the order listed here, so a later bit that writes the
// same field wins over an earlier one: kAngleDown writes angle after kAngleFromParam.
constexpr uint32_t kAngleFromSpeed = 1u << 1;        // angle = speed, truncated
constexpr uint32_t kAngleFromParam = 1u << 2;        // angle = param
constexpr uint32_t kLightMagicWithExtra1 = 1u << 3;  // extra 1: carries Light (9)
// Because this writes o.extra = 1 before CreateEnemyObject fills a zero extra from its argument,
// the map's extra never replaces it on a statue.
constexpr uint32_t kArmorStatue = 1u << 4;           // extra 1; no touch, stomp, shot or magic
// Tests the extra argument, not o.extra: an extra of 4 or 7 gives the Broom, 3 does not.
constexpr uint32_t kBroomMagicWithExtra4 = 1u << 5;  // extra >= 4: carries Broom (6)
constexpr uint32_t kAngleDown = 1u << 6;             // angle = 0x4000
constexpr uint32_t kPopUp = 1u << 7;                 // vy = -5
// The corner is set from the position after the row's dx and dy are added, and before any
// truncation.
constexpr uint32_t kCameraStart = 1u << 8;           // the view's corner = the creation point
constexpr uint32_t kLoadExStaffRoll = 1u << 9;       // slot 68 <- the extra staff-roll sheet
constexpr uint32_t kLoadHinaSheet = 1u << 10;        // slot 42 <- the Hina sheet
constexpr uint32_t kAwakeAtOnce = 1u << 11;          // isAwake = 1
constexpr uint32_t kGrowByExtra = 1u << 12;          // hitRadius and half sizes + extra

// No row uses -1 as a real mode argument. The only overrides are the three BeltConvear rows, which
// use 0, 1 and 2.
constexpr int kNoModeOverride = -1;

// One row per kind that makes a list object. CreateEnemyObject reads the offsets and modeArgument
// itself, and hands presetMode and presets to ApplyPresets.
struct KindRow {
  int kind;
  MakeFn make;
  float dx, dy;      // added to the position before placing
  // ApplyPresets writes this before the factory's mode == 0 check, so the mode argument only fills
  // a mode still left at zero. For kind 57 the mode is always 4, whatever the map passes.
  int presetMode;    // non-zero wins over the mode argument
  // For kind 127 the mode argument becomes 1. It is used only if neither the constructor nor
  // presetMode has already set a non-zero mode.
  int modeArgument;  // replaces the mode argument (kNoModeOverride: keep it)
  uint32_t presets;
};

// Kinds ascend with gaps. Several kinds share one class and differ only by presetMode, offset or
// presets, as the four spike directions of Toge_Normal do. Lookups go through KindIndex, where a
// kind listed twice would resolve to its later row.
constexpr KindRow kKindRows[] = {
    {1, &Make<NormalUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {2, &Make<KuroUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {3, &Make<AkaUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {4, &Make<PinkUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {5, &Make<MurasakiUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {6, &Make<AoUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {7, &Make<RibonUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {8, &Make<MidoriUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {9, &Make<KiUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {10, &Make<BigBallUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {11, &Make<DossunUsagi>, 20.0f, 38.0f, 0, kNoModeOverride, 0},
    {20, &Make<Lift_sayuu>, 0.0f, 0.0f, 0, kNoModeOverride, kMaxFallFromSpeed},
    {21, &Make<FallLift>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {22, &Make<JougeLift>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {23, &Make<OnTimeFallLift>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {24, &Make<LineLift>, 0.0f, 0.0f, 0, kNoModeOverride, kAngleFromSpeed},
    {25, &Make<LineLift_Line>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {26, &Make<ApeearBlockSwitch>, 0.0f, 0.0f, 0, kNoModeOverride, kAngleFromParam},
    {27, &Make<ApeearBlock>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {28, &Make<HiddenBlockSwitch>, 0.0f, 0.0f, 0, kNoModeOverride, kAngleFromParam},
    {29, &Make<HiddenBlock>, 0.0f, 0.0f, 0, kNoModeOverride, kAngleFromParam},
    {30, &Make<MoveBlockSwitch>, 0.0f, 0.0f, 0, kNoModeOverride, kAngleFromParam},
    {31, &Make<MoveBlockSwitch>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {32, &Make<TouchBrakeBlock>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {33, &Make<ArrowGirl>, 0.0f, -20.0f, 0, kNoModeOverride, 0},
    {34, &Make<ChangeIce>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {35, &Make<HoukiHamu>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {36, &Make<Patainu>, 0.0f, 0.0f, 0, kNoModeOverride, kMaxFallFromSpeed | kLightMagicWithExtra1},
    {37, &Make<Prairiedog>, 0.0f, 5.0f, 0, kNoModeOverride, 0},
    {38, &Make<MiniTekkyuu>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {40, &Make<AkaMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {41, &Make<AoMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {42, &Make<KiMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {43, &Make<PinkMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {44, &Make<MurasakiMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {45, &Make<MidoriMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {46, &Make<MizuiroMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {47, &Make<KuroMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {48, &Make<SiroMahoutukai>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {50, &Make<LineLift_Line>, 0.0f, 0.0f, 1, kNoModeOverride, 0},
    {51, &Make<LineLift_Line>, 0.0f, 0.0f, 3, kNoModeOverride, 0},
    {52, &Make<LineLift_Line>, 0.0f, 0.0f, 7, kNoModeOverride, 0},
    {53, &Make<LineLift_Line>, 0.0f, 0.0f, 9, kNoModeOverride, 0},
    {54, &Make<LineLift_Line>, 0.0f, 0.0f, 2, kNoModeOverride, 0},
    {55, &Make<LineLift_Line>, 0.0f, 0.0f, 4, kNoModeOverride, 0},
    {56, &Make<LineLift_Line_Start>, 0.0f, 40.0f, 2, kNoModeOverride, 0},
    {57, &Make<LineLift_Line_Start>, -40.0f, 0.0f, 4, kNoModeOverride, 0},
    {58, &Make<LineLift_Line_Start>, 40.0f, 0.0f, 6, kNoModeOverride, 0},
    {59, &Make<LineLift_Line_Start>, 0.0f, -40.0f, 8, kNoModeOverride, 0},
    {60, &Make<LineLift_Line>, 0.0f, 0.0f, 5, kNoModeOverride, 0},
    {61, &Make<Bane>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {62, &Make<Bane>, 0.0f, 0.0f, 1, kNoModeOverride, 0},
    {63, &Make<Bane>, 0.0f, 0.0f, 2, kNoModeOverride, 0},
    {64, &Make<Toge_Normal>, 0.0f, 0.0f, 2, kNoModeOverride, 0},
    {65, &Make<Toge_Normal>, 0.0f, 0.0f, 4, kNoModeOverride, 0},
    {66, &Make<Toge_Normal>, 0.0f, 0.0f, 6, kNoModeOverride, 0},
    {67, &Make<Toge_Normal>, 0.0f, 0.0f, 8, kNoModeOverride, 0},
    {68, &Make<Toge_Death>, 0.0f, 0.0f, 2, kNoModeOverride, 0},
    {69, &Make<Toge_Death>, 0.0f, 0.0f, 4, kNoModeOverride, 0},
    {70, &Make<Toge_Death>, 0.0f, 0.0f, 6, kNoModeOverride, 0},
    {71, &Make<Toge_Death>, 0.0f, 0.0f, 8, kNoModeOverride, 0},
    {72, &Make<Baanaa>, 0.0f, 4.0f, 0, kNoModeOverride, 0},
    {74, &Make<OkimonoSword>, 0.0f, -14.0f, 0, kNoModeOverride, kAngleDown},
    {75, &Make<StraightBird>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {76, &Make<StraightBird_Big>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {78, &Make<Kobitosan>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {79, &Make<PunchUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {81, &Make<Hebisan>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {82, &Make<SabakuTori>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {83, &Make<SabakuKaijuu>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {84, &Make<SabakuKaijuu>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {85, &Make<SabakuKaijuu>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {86, &Make<SabakuArijigoku>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {87, &Make<SabakuSaboten>, 0.0f, 0.0f, 2, kNoModeOverride, 0},
    {88, &Make<SabakuSaboten>, 0.0f, 0.0f, 4, kNoModeOverride, 0},
    {89, &Make<SabakuSaboten>, 0.0f, 0.0f, 6, kNoModeOverride, 0},
    {90, &Make<SabakuSaboten>, 0.0f, 0.0f, 8, kNoModeOverride, 0},
    {91, &Make<Nobitoge>, 0.0f, 0.0f, 2, kNoModeOverride, 0},
    {92, &Make<Nobitoge>, 0.0f, 0.0f, 4, kNoModeOverride, 0},
    {93, &Make<Nobitoge>, 0.0f, 0.0f, 6, kNoModeOverride, 0},
    {94, &Make<Nobitoge>, 0.0f, 0.0f, 8, kNoModeOverride, 0},
    {95, &Make<Ryuusa>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {98, &Make<Yukidaruma>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {99, &Make<Yukidaruma>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {100, &Make<Okane>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {101, &Make<OneupItem>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {102, &Make<LifeItem>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {105, &Make<Yukinko>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {106, &Make<Yukinko>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {107, &Make<YukiKaijuu>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {110, &Make<Turara>, 0.0f, 17.0f, 0, kNoModeOverride, 0},
    {111, &Make<Turara>, 0.0f, 17.0f, 1, kNoModeOverride, 0},
    {112, &Make<Yukidama>, 0.0f, 0.0f, 1, kNoModeOverride, 0},
    {113, &Make<SnowDrop>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {115, &Make<Armor>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {116, &Make<Armor>, 0.0f, 0.0f, 0, kNoModeOverride, kArmorStatue},
    {117, &Make<GorstUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {118, &Make<Meidosan>, 0.0f, 0.0f, 0, kNoModeOverride, kBroomMagicWithExtra4},
    {119, &Make<WallHand>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {120, &Make<Hasigo>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {121, &Make<BrakeBlock>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {122, &Make<HasigoChain>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {123, &Make<Shanderia>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {124, &Make<Tuta_Fire>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {125, &Make<Patainu_V>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {126, &Make<BeltConvear>, 0.0f, 0.0f, 0, 0, 0},
    {127, &Make<BeltConvear>, 0.0f, 0.0f, 0, 1, 0},
    {128, &Make<BeltConvear>, 0.0f, 0.0f, 0, 2, 0},
    {129, &Make<Prairiedog_BIG>, 0.0f, -10.0f, 0, kNoModeOverride, 0},
    {130, &Make<CareerBlock>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {131, &Make<YukkuriFallLift>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {132, &Make<SwordBrakeObj>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {133, &Make<EnemyMakeObject>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {134, &Make<KakusiBlock>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {135, &Make<FieldWind>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {136, &Make<BiriUsa>, 20.0f, 40.0f, 0, kNoModeOverride, kAngleFromParam},
    {137, &Make<TeatimeUsagi>, 0.0f, -10.0f, 0, kNoModeOverride, 0},
    {138, &Make<BrakeBlock_acs>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {140, &Make<Tobiusa_red>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {141, &Make<Tobiusa_ki>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {142, &Make<Tobiusa_ao>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {143, &Make<Tobiusa_midori>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {144, &Make<Tobiusa_pink>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {145, &Make<Tobiusa_kuro>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {146, &Make<Tobiusa_siro>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {148, &Make<Medalmaker>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {149, &Make<TogeBall>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {150, &Make<Tensi_Kimousa_siro>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {151, &Make<Tensi_Kimousa_kuro>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {152, &Make<Tensi_Kimousa_ao>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {153, &Make<Tensi_Kimousa_orange>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {154, &Make<Tensi_Kimousa_red>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {155, &Make<Tensi_Girl_siro>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {156, &Make<Tensi_Girl_aka>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {157, &Make<Tensi_Girl_ki>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {158, &Make<Tensi_Girl_kuro>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {160, &Make<HitujiShituji>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {161, &Make<Hituji_Start>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {200, &Make<MagicGet>, 0.0f, 0.0f, 0, kNoModeOverride, kPopUp},
    {201, &Make<MapMove_H>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {202, &Make<MapMove_V>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {203, &Make<Tatehuda>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {204, &Make<Tatehuda>, 0.0f, 0.0f, 1, kNoModeOverride, 0},
    {205, &Make<Tatehuda>, 0.0f, 0.0f, 2, kNoModeOverride, 0},
    {206, &Make<Yajirusi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {207, &Make<ItemBlock>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {209, &Make<ChuukanPoint>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {210, &Make<StageClear>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {211, &Make<StageClear_Secret>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {212, &Make<SecretStar>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {213, &Make<ShopIriguti>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {214, &Make<Tatehuda>, 0.0f, 0.0f, 3, kNoModeOverride, 0},
    {215, &Make<Tatehuda_Moon>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {216, &Make<Tatehuda>, 0.0f, 0.0f, 4, kNoModeOverride, 0},
    {220, &Make<NormalDoor>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {221, &Make<WorldSelectDoor>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {222, &Make<CaremaStartObj>, 0.0f, 0.0f, 0, kNoModeOverride, kCameraStart},
    {223, &Make<CaremaStopObj>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {224, &Make<CaremaScrollChange>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {225, &Make<Kurayami>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {226, &Make<StaffRollEnd>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {227, &Make<PlayerMuteki>, 0.0f, 0.0f, 0, kNoModeOverride, kLoadExStaffRoll},
    {228, &Make<StaffRoll01>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {229, &Make<StaffRoll02>, 0.0f, 0.0f, 0, kNoModeOverride, kLoadExStaffRoll},
    {230, &Make<StaffRoll03>, 0.0f, 0.0f, 0, kNoModeOverride, kLoadHinaSheet},
    {250, &Make<ChuubosuUsagi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {251, &Make<ChuubosuPanchi>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {252, &Make<ChuubosuSaboten>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {253, &Make<ChuubosuUsagi2>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {254, &Make<ChuubosuKaijuu>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {255, &Make<ChuubosuYukinko>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {256, &Make<ChuubosuMeido>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {257, &Make<ChuubosuSiroma>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {258, &Make<ChuubosuUsagi3>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {259, &Make<ChuubosuKimokuro>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {270, &Make<TalkEvent>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {400, &Make<EnemyBullet>, 0.0f, 0.0f, 0, kNoModeOverride, kAwakeAtOnce},
    {401, &Make<EnemyBullet_wind>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {402, &Make<EnemyBullet_SniperCursor>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {403, &Make<EnemyBullet_slow>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {404, &Make<EnemyBullet_HanshaBall>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {405, &Make<EnemyBullet_BoundBall>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {406, &Make<Tubaki_Armor>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {407, &Make<Tubaki_Drill>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {408, &Make<Koumori>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {409, &Make<EnemyBullet_BoundBall2>, 0.0f, 0.0f, 0, kNoModeOverride, kGrowByExtra},
    {410, &Make<EnemyBullet_BoundBall2_asuka>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {411, &Make<EnemyBullet_Ice_tubaki02>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {412, &Make<EnemyBullet_OutMove>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {413, &Make<EnemyBullet_Hinayari>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {414, &Make<EnemyBullet_Hinahasira>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {415, &Make<EnemyBullet_HinaChainMake>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {416, &Make<EnemyBullet_Lushahasira>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {417, &Make<EnemyBullet_LushaCrystal>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {418, &Make<EnemyBullet_LushaEventBullet>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {419, &Make<EnemyBullet_LushaLance>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {420, &Make<EnemyBullet_LushaSlowBullet>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {421, &Make<DarkAsuka>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {422, &Make<DarkTubaki>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {423, &Make<DarkHina>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
    {424, &Make<DarkLusha>, 0.0f, 0.0f, 0, kNoModeOverride, 0},
};

// Sizes the index table, so it must be at least the largest kind in kKindRows (424, DarkLusha).
// CreateEnemyObject and ObjectKindCreates reject larger kinds before indexing.
constexpr int kMaxKind = 424;

// Row index by kind (-1: the kind makes no list object).
const std::array<int16_t, kMaxKind + 1>& KindIndex() {
  // Built once, on the first call, by the lambda in the static initializer; every later call
  // returns the same table.
  static const std::array<int16_t, kMaxKind + 1> index = [] {
    std::array<int16_t, kMaxKind + 1> table{};
    // The fill is needed because 0 is a real row index (row 0 is kind 1). Zero-initialization
    // alone would send every unlisted kind to NormalUsagi.
    table.fill(-1);
    for (std::size_t i = 0; i < sizeof(kKindRows) / sizeof(kKindRows[0]); ++i) {
      // int16_t holds every row index, since the table has far fewer than 32767 rows.
      table[static_cast<std::size_t>(kKindRows[i].kind)] = static_cast<int16_t>(i);
    }
    return table;
  }();
  return index;
}



// Releases the slot before loading, so each load goes into an emptied slot even when the same path
// was loaded there before.
void ReloadSlot(int slot, const char* path) {
  ReleaseSpriteSlot(slot);
  LoadSpriteFile(path, slot, 600);
}

// ---- bosses ----
using MakeBossFn = std::unique_ptr<cBossBase> (*)();

// The same pattern as Make, but the boss is returned in a unique_ptr whose ownership passes to
// SetCurrentBoss.
template <class T>
std::unique_ptr<cBossBase> MakeBoss() {
  return std::make_unique<T>();
}

// Entries left out of a row's sheets[5] are value-initialized with a null path, and CreateBoss
// skips them; Boss_Hituji's row has none at all.
struct BossSheet {
  int slot;
  const char* path;
};

struct BossRow {
  int kind;
  MakeBossFn make;
  // The lift is subtracted from y: Boss_Hina's map point y = 200 with lift 16 places it at 184.
  int lift;  // pixels the boss is placed above its map point
  BossSheet sheets[5];
};

// Holds exactly one row for each kind from 301 to 309, searched linearly.
const BossRow kBossRows[] = {
    {301, &MakeBoss<Boss_Asuka>, 10, {{39, "img/asuka.png"}}},
    {302, &MakeBoss<Boss_Tubaki>, 12, {{39, "img/tubaki.png"}}},
    {303, &MakeBoss<Boss_Hina>, 16, {{39, "img/hina.png"}}},
    {304, &MakeBoss<Boss_Asuka02>, 10, {{39, "img/asuka.png"}}},
    {305, &MakeBoss<Boss_Tubaki02>, 12, {{39, "img/tubaki.png"}}},
    {306, &MakeBoss<Boss_Hina02>, 12, {{39, "img/hina.png"}, {44, "img/falilina.png"}}},
    {307, &MakeBoss<Boss_Lusha>, 12, {{39, "img/lusha.png"}, {44, "img/falilina.png"}, {42, "img/hina.png"}}},
    {308, &MakeBoss<Boss_Hituji>, 12, {}},
    {309, &MakeBoss<Boss_Falilina>, 12,
     {{39, "img/falilina.png"}, {40, "img/asuka.png"}, {41, "img/tubaki.png"}, {42, "img/hina.png"},
      {43, "img/lusha.png"}}},
};

// Sheets are loaded before the boss object exists, then the flag is set, the boss is made and
// placed, and only after that do Init and LoadVoices run.
void CreateBoss(const BossRow& row, float x, float y) {
  // Every sheet slot is emptied before its load, also the four extra ones of the last fight.
  for (const BossSheet& sheet : row.sheets) {
    if (sheet.path != nullptr) ReloadSlot(sheet.slot, sheet.path);
  }
  // NextTalkPictures reads talks from CurrentBoss only while this flag is set and CurrentBoss is
  // non-null.
  StageState.bossPresent = 1;
  SetCurrentBoss(row.make());  // frees the boss made before
  // x is only truncated; the lift applies to y alone.
  int bx = TruncateToPixel(x);
  int by = TruncateToPixel(y - static_cast<float>(row.lift));
  CurrentBoss->SetPosition(bx, by);
  CurrentBoss->Init();
  CurrentBoss->LoadVoices();
}

// Runs on the freshly constructed object before CreateEnemyObject writes position and the shared
// fields. x and y already include the row's dx and dy.
void ApplyPresets(cEnemyObjectBase& o, const KindRow& row, float x, float y, float speed, int extra, int param) {
  const uint32_t p = row.presets;
  // A zero presetMode leaves the constructor's mode alone.
  if (row.presetMode != 0) o.mode = row.presetMode;
  // The factory later also sets vx = speed, so for these kinds one speed value sets both the fall
  // limit and the starting horizontal speed.
  if (p & kMaxFallFromSpeed) o.maxFall = speed;
  // Passed through TruncateToPixel, which is also used to turn positions into ints.
  if (p & kAngleFromSpeed) o.angle = TruncateToPixel(speed);
  if (p & kAngleFromParam) o.angle = param;
  // Only an extra of exactly 1 gives the Light; magicKind 9 is what the constant's comment names
  // Light.
  if ((p & kLightMagicWithExtra1) && extra == 1) {
    o.carriesMagic = 1;
    o.magicKind = 9;
  }
  // Clears every way of harming or hitting the object. It also sets carriesMagic = 0, but a later
  // bit in this function could still set it again.
  if (p & kArmorStatue) {
    o.extra = 1;
    o.hurtsPlayer = 0;
    o.carriesMagic = 0;
    o.shootable = 0;
    o.stompable = 0;
  }
  if ((p & kBroomMagicWithExtra4) && extra >= 4) {
    o.carriesMagic = 1;
    o.magicKind = 6;
  }
  if (p & kAngleDown) o.angle = 0x4000;
  if (p & kPopUp) o.vy = -5.0f;
  // Only kind 222 carries this bit, so the camera corner moves each time that kind is created.
  if (p & kCameraStart) {
    CameraState.x = x;
    CameraState.y = y;
  }
  // Kinds 227 and 229 both reload slot 68 on every creation, releasing whatever sheet was there
  // before.
  if (p & kLoadExStaffRoll) ReloadSlot(68, "img/system/exstaffroll.png");
  if (p & kLoadHinaSheet) ReloadSlot(42, "img/hina.png");
  if (p & kAwakeAtOnce) o.isAwake = 1;
  if (p & kGrowByExtra) {
    // Map data can hand in any extra: sizes stay within a sane range.
    const int grow = extra < -1000 ? -1000 : (extra > 1000 ? 1000 : extra);
    o.hitRadius += grow;
    o.halfWidth += grow;
    o.halfHeight += grow;
  }
}
}  // namespace

// Takes one of three paths. Kind 300 places the player and kinds 301 to 309 make the boss; both
// return nullptr. Any other kind is looked up in kKindRows. A nullptr return therefore also means
// an unknown kind, not only a failure.
cEnemyObjectBase* CreateEnemyObject(float x, float y, int kind, int mode, float speed, int extra, int param) {
  if (kind == 300) {
    // The player is placed 20 pixels above the map point; nothing is added to any list.
    int px = TruncateToPixel(x);
    int py = TruncateToPixel(y - 20.0f);
    Player.SetPosition(px, py);
    return nullptr;
  }
  if (kind >= 301 && kind <= 309) {
    for (const BossRow& row : kBossRows) {
      // Without a break the loop visits all nine rows, but only the matching one acts, so one boss
      // is made.
      if (row.kind == kind) CreateBoss(row, x, y);
    }
    return nullptr;
  }
  // The bounds check comes before indexing, since the index table covers only 0 to kMaxKind.
  if (kind < 1 || kind > kMaxKind) return nullptr;
  const int index = KindIndex()[static_cast<std::size_t>(kind)];
  if (index < 0) return nullptr;
  const KindRow& row = kKindRows[index];

  // Offsets apply before ApplyPresets and before truncation. Kind 11 at (100, 200) is placed at
  // (120, 238).
  x += row.dx;
  y += row.dy;
  // The override replaces only the argument; a mode already set on the object still wins below.
  if (row.modeArgument != kNoModeOverride) mode = row.modeArgument;

  cEnemyObjectBase* object = row.make();
  ApplyPresets(*object, row, x, y, speed, extra, param);
  int px = TruncateToPixel(x);
  int py = TruncateToPixel(y);
  object->SetPosition(px, py);
  // Example: for kind 51, presetMode 3 was written by ApplyPresets, so a map mode of 5 is ignored.
  if (object->mode == 0) object->mode = mode;
  object->isDead = 0;
  // initialMode keeps the mode exactly as settled here, after the constructor, presetMode and the
  // argument have been applied.
  object->initialMode = object->mode;
  // This overwrites any vx the constructor set; spawnSpeed and spawnParam keep the creation values
  // next to the fields the object changes later.
  object->vx = object->spawnSpeed = speed;
  object->param = object->spawnParam = param;
  // A non-zero extra from the constructor or from kArmorStatue is kept; otherwise the map's extra
  // is stored.
  if (object->extra == 0) object->extra = extra;
  // The stateTimer reset applies only to the table's kinds below 300. Kinds from 400 up keep
  // whatever their constructor set.
  if (kind < 300) object->stateTimer = 0;
  // For kinds 400 and up the angle always ends as param, after any preset; no row from 400 up
  // carries an angle preset.
  if (kind >= 400) object->angle = param;
  ObjectLists::EnemyObjects.push_back(object);
  return object;
}

// Mirrors CreateEnemyObject's checks. It returns true for the player start and the boss kinds even
// though CreateEnemyObject returns nullptr for them, so it answers whether a kind acts, not
// whether it yields a list object.
bool ObjectKindCreates(int kind) {
  if (kind == 300 || (kind >= 301 && kind <= 309)) return true;
  if (kind < 1 || kind > kMaxKind) return false;
  return KindIndex()[static_cast<std::size_t>(kind)] >= 0;
}
