// One row per class: stored kind, hp, coins, hitRadius, half width, half height, flags,
// magicKind, maxFall, graphic, immuneBulletKind, wakeRange.
#include "stage/ConstructorValues.h"

#include "stage/EnemyObjectBase.h"

namespace {
using namespace ConstructFlag;

// Rows are brace-initialised in the ConstructorValues field order: class id, name, then the twelve
// values listed above, with coins as a float. BigBallUsagi reads stored kind 10, hp 10, coins 10,
// hitRadius 25, a 92 x 94 box from half sizes 46 and 47, magicKind 8 and maxFall 8. Stored kinds
// repeat (HoukiHamu and Prairiedog are both 35, Hebisan and SabakuTori both 81), so the id, not
// the kind, picks a row. wakeRange is 1400 in every row except EnemyMakeObject (1000),
// CaremaStopObj and CaremaScrollChange (both 0).
constexpr ConstructorValues kConstructorValues[] = {
    {ObjectClass::NormalUsagi, "NormalUsagi", 1, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::KuroUsagi, "KuroUsagi", 2, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::AkaUsagi, "AkaUsagi", 5, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kKeepsSpeedAtWall, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::PinkUsagi, "PinkUsagi", 3, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::MurasakiUsagi, "MurasakiUsagi", 6, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::AoUsagi, "AoUsagi", 7, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::RibonUsagi, "RibonUsagi", 8, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::MidoriUsagi, "MidoriUsagi", 9, 5.0f, 5.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::KiUsagi, "KiUsagi", 4, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::BigBallUsagi, "BigBallUsagi", 10, 10.0f, 10.0f, 25, 46, 47, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 8, 8.0f, 1, 0, 1400},
    {ObjectClass::DossunUsagi, "DossunUsagi", 11, 100.0f, 1.0f, 40, 40, 40, kHurtsPlayer, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::AkaMahoutukai, "AkaMahoutukai", 40, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 1, 8.0f, 1, 0, 1400},
    {ObjectClass::AoMahoutukai, "AoMahoutukai", 41, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 3, 8.0f, 1, 0, 1400},
    {ObjectClass::KiMahoutukai, "KiMahoutukai", 42, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 16, 8.0f, 1, 0, 1400},
    {ObjectClass::PinkMahoutukai, "PinkMahoutukai", 43, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 10, 8.0f, 1, 0, 1400},
    {ObjectClass::MurasakiMahoutukai, "MurasakiMahoutukai", 44, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 7, 8.0f, 1, 0, 1400},
    {ObjectClass::MidoriMahoutukai, "MidoriMahoutukai", 45, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 2, 8.0f, 1, 0, 1400},
    {ObjectClass::MizuiroMahoutukai, "MizuiroMahoutukai", 46, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 21, 8.0f, 1, 0, 1400},
    {ObjectClass::KuroMahoutukai, "KuroMahoutukai", 47, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 1, 8.0f, 1, 0, 1400},
    {ObjectClass::SiroMahoutukai, "SiroMahoutukai", 48, 1.0f, 1.0f, 17, 15, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 23, 8.0f, 1, 0, 1400},
    {ObjectClass::Tobiusa_red, "Tobiusa_red", 140, 1.0f, 1.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 1, 8.0f, 0, 0, 1400},
    {ObjectClass::Tobiusa_ki, "Tobiusa_ki", 141, 1.0f, 1.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 16, 8.0f, 0, 0, 1400},
    {ObjectClass::Tobiusa_ao, "Tobiusa_ao", 142, 1.0f, 1.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 3, 8.0f, 0, 0, 1400},
    {ObjectClass::Tobiusa_midori, "Tobiusa_midori", 143, 1.0f, 1.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 2, 8.0f, 0, 0, 1400},
    {ObjectClass::Tobiusa_pink, "Tobiusa_pink", 144, 1.0f, 1.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 14, 8.0f, 0, 0, 1400},
    {ObjectClass::Tobiusa_kuro, "Tobiusa_kuro", 145, 1.0f, 1.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 1, 8.0f, 0, 0, 1400},
    {ObjectClass::Tobiusa_siro, "Tobiusa_siro", 146, 1.0f, 1.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 23, 8.0f, 0, 0, 1400},
    {ObjectClass::ArrowGirl, "ArrowGirl", 33, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 13, 8.0f, 50, 0, 1400},
    {ObjectClass::ChangeIce, "ChangeIce", 34, 1.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 8.0f, 0, 3, 1400},
    {ObjectClass::HoukiHamu, "HoukiHamu", 35, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 6, 8.0f, 0, 0, 1400},
    {ObjectClass::Patainu, "Patainu", 36, 1.0f, 1.0f, 18, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Prairiedog, "Prairiedog", 35, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::MiniTekkyuu, "MiniTekkyuu", 38, 1.0f, 1.0f, 10, 20, 20, kHurtsPlayer | kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::OkimonoSword, "OkimonoSword", 74, 1.0f, 1.0f, 20, 30, 16, kHurtsPlayer | kShootable | kCarriesMagic, 4, 8.0f, 0, 0, 1400},
    {ObjectClass::StraightBird, "StraightBird", 75, 1.0f, 1.0f, 20, 30, 16, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kAlwaysAwake, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::StraightBird_Big, "StraightBird_Big", 76, 1.0f, 1.0f, 20, 30, 16, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::Kobitosan, "Kobitosan", 78, 1.0f, 1.0f, 20, 14, 18, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 5, 0.0f, 0, 0, 1400},
    {ObjectClass::PunchUsagi, "PunchUsagi", 79, 3.0f, 3.0f, 26, 60, 53, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 18, 5.0f, 0, 0, 1400},
    {ObjectClass::Patainu_V, "Patainu_V", 125, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Prairiedog_BIG, "Prairiedog_BIG", 129, 3.0f, 3.0f, 20, 25, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 14, 8.0f, 0, 0, 1400},
    {ObjectClass::BiriUsa, "BiriUsa", 136, 3.0f, 1.0f, 40, 35, 35, kCarriesMagic, 12, 0.0f, 0, 0, 1400},
    {ObjectClass::TeatimeUsagi, "TeatimeUsagi", 137, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 22, 0.0f, 0, 0, 1400},
    {ObjectClass::Hebisan, "Hebisan", 81, 1.0f, 1.0f, 20, 20, 8, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 4.0f, 0, 0, 1400},
    {ObjectClass::SabakuTori, "SabakuTori", 81, 1.0f, 1.0f, 20, 20, 8, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::SabakuKaijuu, "SabakuKaijuu", 83, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 5.0f, 0, 0, 1400},
    {ObjectClass::SabakuArijigoku, "SabakuArijigoku", 86, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kShootable | kFixedBox, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::SabakuSaboten, "SabakuSaboten", 87, 200.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kSolidTop | kStompable | kShootable | kDiesByStomp | kFixedBox, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::Yukidaruma, "Yukidaruma", 98, 1.0f, 1.0f, 20, 18, 31, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 4.0f, 0, 0, 1400},
    {ObjectClass::Yukinko, "Yukinko", 105, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::YukiKaijuu, "YukiKaijuu", 83, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 3, 0.0f, 0, 0, 1400},
    {ObjectClass::Turara, "Turara", 110, 1.0f, 1.0f, 5, 13, 29, kHurtsPlayer | kFixedBox, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::Yukidama, "Yukidama", 110, 1.0f, 1.0f, 20, 36, 36, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Armor, "Armor", 115, 8.0f, 8.0f, 20, 20, 47, kStompable | kShootable | kCarriesMagic | kNoFloorAhead, 24, 0.0f, 0, 0, 1400},
    {ObjectClass::GorstUsagi, "GorstUsagi", 117, 100.0f, 3.0f, 20, 20, 20, kHurtsPlayer | kShootable, 0, 0.0f, 0, 9, 1400},
    {ObjectClass::Meidosan, "Meidosan", 118, 3.0f, 3.0f, 20, 33, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 4.0f, 0, 0, 1400},
    {ObjectClass::WallHand, "WallHand", 119, 2.0f, 1.0f, 20, 32, 32, 0, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::Hasigo, "Hasigo", 120, 1.0f, 1.0f, 20, 7, 20, kLadder, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::HasigoChain, "HasigoChain", 120, 1.0f, 1.0f, 20, 20, 20, kLadder, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::Shanderia, "Shanderia", 110, 1.0f, 1.0f, 20, 89, 38, kSolidTop | kFixedBox, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::BeltConvear, "BeltConvear", 126, 100.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Kimousa_siro, "Tensi_Kimousa_siro", 150, 1.0f, 1.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Kimousa_kuro, "Tensi_Kimousa_kuro", 151, 6.0f, 6.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Kimousa_ao, "Tensi_Kimousa_ao", 152, 1.0f, 1.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Kimousa_orange, "Tensi_Kimousa_orange", 153, 1.0f, 1.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Kimousa_red, "Tensi_Kimousa_red", 154, 10.0f, 1.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Girl_siro, "Tensi_Girl_siro", 155, 1.0f, 1.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Girl_aka, "Tensi_Girl_aka", 156, 1.0f, 1.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Girl_ki, "Tensi_Girl_ki", 157, 1.0f, 1.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tensi_Girl_kuro, "Tensi_Girl_kuro", 158, 4.0f, 4.0f, 33, 38, 41, kHurtsPlayer | kStompable | kShootable | kDiesByStomp, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::HitujiShituji, "HitujiShituji", 160, 1.0f, 2.0f, 10, 17, 16, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kAlwaysAwake, 0, 2.0f, 0, 0, 1400},
    {ObjectClass::Hituji_Start, "Hituji_Start", 161, 1.0f, 1.0f, 20, 40, 80, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::ChuubosuUsagi, "ChuubosuUsagi", 250, 40.0f, 1.0f, 40, 60, 50, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 1, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuPanchi, "ChuubosuPanchi", 251, 30.0f, 1.0f, 85, 40, 80, kHurtsPlayer | kStompable | kShootable | kFixedBox | kCarriesMagic, 8, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuSaboten, "ChuubosuSaboten", 252, 60.0f, 1.0f, 85, 60, 80, kShootable | kFixedBox | kCarriesMagic, 4, 0.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuUsagi2, "ChuubosuUsagi2", 253, 35.0f, 1.0f, 40, 60, 50, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 8, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuKaijuu, "ChuubosuKaijuu", 254, 60.0f, 1.0f, 40, 60, 50, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 8, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuYukinko, "ChuubosuYukinko", 255, 40.0f, 1.0f, 40, 60, 50, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 8, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuMeido, "ChuubosuMeido", 256, 45.0f, 1.0f, 70, 90, 90, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 6, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuSiroma, "ChuubosuSiroma", 257, 200.0f, 1.0f, 50, 60, 120, kHurtsPlayer | kStompable | kShootable | kFixedBox | kCarriesMagic, 23, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuUsagi3, "ChuubosuUsagi3", 258, 65.0f, 1.0f, 120, 150, 150, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 8, 8.0f, 1, 0, 1400},
    {ObjectClass::ChuubosuKimokuro, "ChuubosuKimokuro", 259, 105.0f, 1.0f, 140, 158, 166, kHurtsPlayer | kStompable | kShootable | kCarriesMagic, 1, 8.0f, 1, 0, 1400},
    {ObjectClass::DarkAsuka, "DarkAsuka", 421, 10.0f, 10.0f, 15, 20, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kAlwaysAwake, 0, 5.0f, 0, 0, 1400},
    {ObjectClass::DarkTubaki, "DarkTubaki", 422, 10.0f, 10.0f, 15, 20, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kAlwaysAwake, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::DarkHina, "DarkHina", 423, 10.0f, 10.0f, 15, 20, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kAlwaysAwake, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::DarkLusha, "DarkLusha", 424, 10.0f, 10.0f, 15, 20, 30, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kAlwaysAwake, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet, "EnemyBullet", 400, 1.0f, 1.0f, 20, 20, 20, kHurtsPlayer | kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_wind, "EnemyBullet_wind", 401, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_SniperCursor, "EnemyBullet_SniperCursor", 402, 1.0f, 1.0f, 60, 20, 20, kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_slow, "EnemyBullet_slow", 403, 1.0f, 1.0f, 70, 20, 20, kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_HanshaBall, "EnemyBullet_HanshaBall", 404, 1.0f, 1.0f, 22, 24, 24, kHurtsPlayer | kShootable | kAlwaysAwake | kRemoveWhenFar | kNoFloorAhead, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_BoundBall, "EnemyBullet_BoundBall", 405, 1.0f, 1.0f, 22, 26, 26, kHurtsPlayer | kShootable | kAlwaysAwake | kRemoveWhenFar | kNoFloorAhead, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tubaki_Drill, "Tubaki_Drill", 407, 9.0f, 1.0f, 20, 11, 30, kHurtsPlayer | kFixedBox | kRemoveWhenFar, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::Koumori, "Koumori", 408, 1.0f, 1.0f, 20, 20, 14, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kAlwaysAwake, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_BoundBall2, "EnemyBullet_BoundBall2", 409, 1.0f, 1.0f, 22, 26, 26, kHurtsPlayer | kAlwaysAwake | kRemoveWhenFar | kNoFloorAhead, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_BoundBall2_asuka, "EnemyBullet_BoundBall2_asuka", 410, 12.0f, 1.0f, 44, 52, 52, kHurtsPlayer | kShootable | kAlwaysAwake | kRemoveWhenFar | kNoFloorAhead, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_Ice_tubaki02, "EnemyBullet_Ice_tubaki02", 411, 12.0f, 1.0f, 20, 20, 40, kHurtsPlayer | kShootable | kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_OutMove, "EnemyBullet_OutMove", 412, 1.0f, 1.0f, 70, 20, 20, kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_Hinayari, "EnemyBullet_Hinayari", 413, 1.0f, 1.0f, 20, 20, 40, kHurtsPlayer | kFixedBox | kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_Hinahasira, "EnemyBullet_Hinahasira", 414, 1.0f, 1.0f, 20, 80, 0, kHurtsPlayer | kFixedBox | kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_HinaChainMake, "EnemyBullet_HinaChainMake", 415, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_Lushahasira, "EnemyBullet_Lushahasira", 416, 1.0f, 1.0f, 20, 0, 0, kHurtsPlayer | kFixedBox | kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_LushaCrystal, "EnemyBullet_LushaCrystal", 417, 999.0f, 1.0f, 40, 40, 80, kShootable | kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_LushaEventBullet, "EnemyBullet_LushaEventBullet", 418, 10.0f, 1.0f, 30, 40, 40, kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_LushaLance, "EnemyBullet_LushaLance", 419, 1.0f, 1.0f, 20, 90, 25, kHurtsPlayer | kFixedBox, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::EnemyBullet_LushaSlowBullet, "EnemyBullet_LushaSlowBullet", 420, 1.0f, 1.0f, 20, 90, 20, kAlwaysAwake | kRemoveWhenFar, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Lift_sayuu, "Lift_sayuu", 20, 1.0f, 1.0f, 20, 60, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::FallLift, "FallLift", 21, 1.0f, 1.0f, 20, 60, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::JougeLift, "JougeLift", 22, 1.0f, 1.0f, 20, 60, 20, kSolidTop | kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::OnTimeFallLift, "OnTimeFallLift", 21, 1.0f, 1.0f, 20, 60, 20, kSolidTop | kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::YukkuriFallLift, "YukkuriFallLift", 130, 1.0f, 1.0f, 20, 60, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::LineLift, "LineLift", 23, 1.0f, 1.0f, 20, 60, 20, kSolidTop | kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::LineLift_Line, "LineLift_Line", 50, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::LineLift_Line_Start, "LineLift_Line_Start", 51, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::ApeearBlockSwitch, "ApeearBlockSwitch", 26, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::ApeearBlock, "ApeearBlock", 27, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::HiddenBlockSwitch, "HiddenBlockSwitch", 28, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::HiddenBlock, "HiddenBlock", 29, 1.0f, 1.0f, 20, 20, 20, kSolidTop | kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::MoveBlockSwitch, "MoveBlockSwitch", 28, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::TouchBrakeBlock, "TouchBrakeBlock", 25, 1.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::BrakeBlock, "BrakeBlock", 121, 1.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::BrakeBlock_acs, "BrakeBlock_acs", 138, 1.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tuta_Fire, "Tuta_Fire", 124, 100.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 0.0f, 0, 1, 1400},
    {ObjectClass::SwordBrakeObj, "SwordBrakeObj", 132, 100.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 0.0f, 0, 4, 1400},
    {ObjectClass::KakusiBlock, "KakusiBlock", 134, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Bane, "Bane", 61, 1.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Toge_Normal, "Toge_Normal", 64, 1.0f, 1.0f, 20, 20, 16, kHurtsPlayer | kSolidTop | kFixedBox, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Toge_Death, "Toge_Death", 64, 1.0f, 1.0f, 20, 20, 16, kSolidTop, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Nobitoge, "Nobitoge", 91, 10.0f, 1.0f, 20, 20, 20, kFixedBox | kAlwaysAwake, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::Baanaa, "Baanaa", 72, 1.0f, 1.0f, 10, 10, 40, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Ryuusa, "Ryuusa", 95, 10.0f, 1.0f, 20, 20, 20, 0, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::TogeBall, "TogeBall", 149, 3.0f, 1.0f, 18, 19, 19, kKeepsSpeedAtWall, 0, 0.0f, 0, 0, 1400},
    {ObjectClass::CareerBlock, "CareerBlock", 60, 1.0f, 1.0f, 20, 20, 20, kSolidTop, 0, 8.0f, 1, 0, 1400},
    {ObjectClass::EnemyMakeObject, "EnemyMakeObject", 133, 20.0f, 10.0f, 100, 80, 60, kShootable, 0, 8.0f, 0, 0, 1000},
    {ObjectClass::FieldWind, "FieldWind", 135, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::SnowDrop, "SnowDrop", 113, 1.0f, 1.0f, 20, 32, 32, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tubaki_Armor, "Tubaki_Armor", 115, 5.0f, 1.0f, 20, 20, 47, kHurtsPlayer | kStompable | kShootable | kDiesByStomp | kCarriesMagic, 4, 0.0f, 0, 0, 1400},
    {ObjectClass::Okane, "Okane", 100, 1.0f, 1.0f, 20, 10, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::OneupItem, "OneupItem", 101, 1.0f, 1.0f, 20, 10, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::LifeItem, "LifeItem", 102, 1.0f, 1.0f, 20, 10, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Medalmaker, "Medalmaker", 148, 1.0f, 1.0f, 20, 30, 14, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::MagicGet, "MagicGet", 200, 1.0f, 1.0f, 30, 12, 30, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Yajirusi, "Yajirusi", 206, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::ItemBlock, "ItemBlock", 207, 1.0f, 1.0f, 20, 20, 20, kSolidTop | kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::ChuukanPoint, "ChuukanPoint", 209, 1.0f, 1.0f, 20, 25, 26, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::StageClear, "StageClear", 210, 1.0f, 1.0f, 20, 80, 320, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::StageClear_Secret, "StageClear_Secret", 211, 1.0f, 1.0f, 20, 80, 320, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::SecretStar, "SecretStar", 212, 1.0f, 1.0f, 20, 30, 30, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::ShopIriguti, "ShopIriguti", 213, 1.0f, 1.0f, 20, 20, 40, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::NormalDoor, "NormalDoor", 220, 1.0f, 1.0f, 20, 20, 40, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::WorldSelectDoor, "WorldSelectDoor", 221, 1.0f, 1.0f, 20, 20, 40, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::MapMove_H, "MapMove_H", 201, 1.0f, 1.0f, 20, 20, 40, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::MapMove_V, "MapMove_V", 202, 1.0f, 1.0f, 20, 40, 40, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::CaremaStartObj, "CaremaStartObj", 222, 1.0f, 1.0f, 20, 40, 40, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::CaremaStopObj, "CaremaStopObj", 223, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 0},
    {ObjectClass::CaremaScrollChange, "CaremaScrollChange", 224, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 0},
    {ObjectClass::Kurayami, "Kurayami", 225, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::StaffRollEnd, "StaffRollEnd", 226, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::PlayerMuteki, "PlayerMuteki", 227, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::StaffRoll01, "StaffRoll01", 228, 10.0f, 20.0f, 20, 20, 20, kSolidTop | kShootable | kCarriesMagic, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::StaffRoll02, "StaffRoll02", 229, 999.0f, 1.0f, 20, 20, 20, kShootable, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::StaffRoll03, "StaffRoll03", 230, 1.0f, 1.0f, 20, 20, 20, kAlwaysAwake, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tatehuda, "Tatehuda", 203, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::Tatehuda_Moon, "Tatehuda_Moon", 215, 1.0f, 1.0f, 20, 20, 20, 0, 0, 8.0f, 0, 0, 1400},
    {ObjectClass::TalkEvent, "TalkEvent", 270, 1.0f, 1.0f, 20, 200, 40, 0, 0, 8.0f, 0, 0, 1400},
};
// Fails the build when a class is added to ObjectClass without a row here, or a row without a
// class, so an in-range id always has a row.
static_assert(sizeof(kConstructorValues) / sizeof(kConstructorValues[0]) == kObjectClassCount,
              "one row per class");

// Evaluated at compile time. Row i must carry the class whose value is i, which lets
// FindConstructorValues index the array directly instead of searching. Moving a row or reordering
// the enum stops the build at the assert below, rather than giving an object another class's
// values.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kObjectClassCount; ++i) {
    if (static_cast<int>(kConstructorValues[i].id) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "rows follow ObjectClass");
}  // namespace

// Constant-time lookup by the class's integer value. A value outside 0..kObjectClassCount-1, such
// as a negative number cast to ObjectClass, gives nullptr. Every value inside maps to its own row
// by the two asserts above. The pointer points into static storage and stays valid for the
// program's life.
const ConstructorValues* FindConstructorValues(ObjectClass id) {
  const int index = static_cast<int>(id);
  // The one failure case a caller has to handle.
  if (index < 0 || index >= kObjectClassCount) return nullptr;
  return &kConstructorValues[index];
}

// Overwrites the stat, box and flag fields of an already built object with its class's row. An
// unknown id returns with the object untouched, so its fields keep whatever its own construction
// gave them. The row's id and name are not written, and no field outside the row is touched, so a
// second call with the same id gives the same result.
void ApplyConstructorValues(cEnemyObjectBase& object, ObjectClass id) {
  const ConstructorValues* v = FindConstructorValues(id);
  if (v == nullptr) return;
  // kind takes the stored kind, which several classes share, so code that branches on kind can't
  // tell those classes apart.
  object.kind = v->storedKind;
  object.hp = v->hp;
  // coins is 1 in most rows. A few differ: MidoriUsagi 5, Armor 8, BigBallUsagi 10 and StaffRoll01
  // 20.
  object.coins = v->coins;
  // hitRadius and the half sizes come straight from the row, and a box is twice its half sizes, so
  // Shanderia's halves of 89 and 38 make a 178 x 76 box. For rows with kSolidTop, these half sizes
  // are what cBossBase::MapCollision uses to land, bump and stop the boss.
  object.hitRadius = v->hitRadius;
  object.halfWidth = v->halfWidth;
  object.halfHeight = v->halfHeight;
  // magicKind is set whether or not kCarriesMagic is; rows without that flag hold 0.
  object.magicKind = v->magicKind;
  // maxFall is taken as written, 0 included. 8 is the most common value, with 5, 4 and 2 in a few
  // rows.
  object.maxFall = v->maxFall;
  // graphic is 0 or 1 in this table, except ArrowGirl's 50.
  object.graphic = v->graphic;
  // Only four rows set this: ChangeIce 3, GorstUsagi 9, Tuta_Fire 1 and SwordBrakeObj 4.
  object.immuneBulletKind = v->immuneBulletKind;
  object.wakeRange = v->wakeRange;
  // Each flag bit becomes its own field. A missing bit yields false, so a row with flags 0 (Okane,
  // NormalDoor and the like) clears every one of these fields and gets reverseAtWall 1.
  const uint32_t f = v->flags;
  object.hurtsPlayer = (f & kHurtsPlayer) != 0;
  // solidTop is the field cBossBase::MapCollision tests before treating an object as floor,
  // ceiling or wall for the boss.
  object.solidTop = (f & kSolidTop) != 0;
  object.stompable = (f & kStompable) != 0;
  object.shootable = (f & kShootable) != 0;
  // Stompable without diesByStomp: BigBallUsagi, Armor and every Chuubosu row except
  // ChuubosuSaboten, which isn't stompable at all.
  object.diesByStomp = (f & kDiesByStomp) != 0;
  object.fixedBox = (f & kFixedBox) != 0;
  object.alwaysAwake = (f & kAlwaysAwake) != 0;
  // Set only on Tubaki_Drill and on every EnemyBullet row except EnemyBullet_LushaLance.
  object.removeWhenFar = (f & kRemoveWhenFar) != 0;
  object.carriesMagic = (f & kCarriesMagic) != 0;
  // Only Hasigo and HasigoChain carry kLadder.
  object.isLadder = (f & kLadder) != 0;
  // Set on Armor and on the HanshaBall, BoundBall, BoundBall2 and BoundBall2_asuka bullets only.
  object.noFloorAhead = (f & kNoFloorAhead) != 0;
  // Inverted: kKeepsSpeedAtWall gives 0 and its absence gives 1. In this table only AkaUsagi and
  // TogeBall carry the flag, so every other class gets 1.
  object.reverseAtWall = (f & kKeepsSpeedAtWall) != 0 ? 0 : 1;
}
