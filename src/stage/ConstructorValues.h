#pragma once
// The construction values of every stage object class: one row per class, in the order of
// ObjectClass. A constructor starts from the base defaults and applies its row; own fields
// start from their member initialisers.
#include <cstdint>

class cEnemyObjectBase;

enum class ObjectClass : int {
  NormalUsagi,
  KuroUsagi,
  AkaUsagi,
  PinkUsagi,
  MurasakiUsagi,
  AoUsagi,
  RibonUsagi,
  MidoriUsagi,
  KiUsagi,
  BigBallUsagi,
  DossunUsagi,
  AkaMahoutukai,
  AoMahoutukai,
  KiMahoutukai,
  PinkMahoutukai,
  MurasakiMahoutukai,
  MidoriMahoutukai,
  MizuiroMahoutukai,
  KuroMahoutukai,
  SiroMahoutukai,
  Tobiusa_red,
  Tobiusa_ki,
  Tobiusa_ao,
  Tobiusa_midori,
  Tobiusa_pink,
  Tobiusa_kuro,
  Tobiusa_siro,
  ArrowGirl,
  ChangeIce,
  HoukiHamu,
  Patainu,
  Prairiedog,
  MiniTekkyuu,
  OkimonoSword,
  StraightBird,
  StraightBird_Big,
  Kobitosan,
  PunchUsagi,
  Patainu_V,
  Prairiedog_BIG,
  BiriUsa,
  TeatimeUsagi,
  Hebisan,
  SabakuTori,
  SabakuKaijuu,
  SabakuArijigoku,
  SabakuSaboten,
  Yukidaruma,
  Yukinko,
  YukiKaijuu,
  Turara,
  Yukidama,
  Armor,
  GorstUsagi,
  Meidosan,
  WallHand,
  Hasigo,
  HasigoChain,
  Shanderia,
  BeltConvear,
  Tensi_Kimousa_siro,
  Tensi_Kimousa_kuro,
  Tensi_Kimousa_ao,
  Tensi_Kimousa_orange,
  Tensi_Kimousa_red,
  Tensi_Girl_siro,
  Tensi_Girl_aka,
  Tensi_Girl_ki,
  Tensi_Girl_kuro,
  HitujiShituji,
  Hituji_Start,
  ChuubosuUsagi,
  ChuubosuPanchi,
  ChuubosuSaboten,
  ChuubosuUsagi2,
  ChuubosuKaijuu,
  ChuubosuYukinko,
  ChuubosuMeido,
  ChuubosuSiroma,
  ChuubosuUsagi3,
  ChuubosuKimokuro,
  DarkAsuka,
  DarkTubaki,
  DarkHina,
  DarkLusha,
  EnemyBullet,
  EnemyBullet_wind,
  EnemyBullet_SniperCursor,
  EnemyBullet_slow,
  EnemyBullet_HanshaBall,
  EnemyBullet_BoundBall,
  Tubaki_Drill,
  Koumori,
  EnemyBullet_BoundBall2,
  EnemyBullet_BoundBall2_asuka,
  EnemyBullet_Ice_tubaki02,
  EnemyBullet_OutMove,
  EnemyBullet_Hinayari,
  EnemyBullet_Hinahasira,
  EnemyBullet_HinaChainMake,
  EnemyBullet_Lushahasira,
  EnemyBullet_LushaCrystal,
  EnemyBullet_LushaEventBullet,
  EnemyBullet_LushaLance,
  EnemyBullet_LushaSlowBullet,
  Lift_sayuu,
  FallLift,
  JougeLift,
  OnTimeFallLift,
  YukkuriFallLift,
  LineLift,
  LineLift_Line,
  LineLift_Line_Start,
  ApeearBlockSwitch,
  ApeearBlock,
  HiddenBlockSwitch,
  HiddenBlock,
  MoveBlockSwitch,
  TouchBrakeBlock,
  BrakeBlock,
  BrakeBlock_acs,
  Tuta_Fire,
  SwordBrakeObj,
  KakusiBlock,
  Bane,
  Toge_Normal,
  Toge_Death,
  Nobitoge,
  Baanaa,
  Ryuusa,
  TogeBall,
  CareerBlock,
  EnemyMakeObject,
  FieldWind,
  SnowDrop,
  Tubaki_Armor,
  Okane,
  OneupItem,
  LifeItem,
  Medalmaker,
  MagicGet,
  Yajirusi,
  ItemBlock,
  ChuukanPoint,
  StageClear,
  StageClear_Secret,
  SecretStar,
  ShopIriguti,
  NormalDoor,
  WorldSelectDoor,
  MapMove_H,
  MapMove_V,
  CaremaStartObj,
  CaremaStopObj,
  CaremaScrollChange,
  Kurayami,
  StaffRollEnd,
  PlayerMuteki,
  StaffRoll01,
  StaffRoll02,
  StaffRoll03,
  Tatehuda,
  Tatehuda_Moon,
  TalkEvent,
  Count
};

// Flags a constructor switches on (everything else keeps the base value).
namespace ConstructFlag {
constexpr uint32_t kHurtsPlayer = 1u << 0;
constexpr uint32_t kSolidTop = 1u << 1;
constexpr uint32_t kStompable = 1u << 2;
constexpr uint32_t kShootable = 1u << 3;
constexpr uint32_t kDiesByStomp = 1u << 4;
constexpr uint32_t kFixedBox = 1u << 5;
constexpr uint32_t kAlwaysAwake = 1u << 6;
constexpr uint32_t kRemoveWhenFar = 1u << 7;
constexpr uint32_t kCarriesMagic = 1u << 8;
constexpr uint32_t kLadder = 1u << 9;
constexpr uint32_t kNoFloorAhead = 1u << 10;
constexpr uint32_t kKeepsSpeedAtWall = 1u << 11;  // reverseAtWall 0
}  // namespace ConstructFlag

struct ConstructorValues {
  ObjectClass id;
  const char* className;
  int32_t storedKind;
  float hp, coins;
  int32_t hitRadius, halfWidth, halfHeight;
  uint32_t flags;
  int32_t magicKind;
  float maxFall;
  int32_t graphic;
  int32_t immuneBulletKind;
  int32_t wakeRange;
};

constexpr int kObjectClassCount = static_cast<int>(ObjectClass::Count);

// The row of a class; null for a value outside the table.
const ConstructorValues* FindConstructorValues(ObjectClass id);
// Sets the class's stored kind, sizes, hit points, coins, flags, magic, fall limit, picture,
// immunity and wake range on a freshly constructed object.
void ApplyConstructorValues(cEnemyObjectBase& object, ObjectClass id);
