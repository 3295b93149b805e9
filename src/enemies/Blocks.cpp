#include "enemies/Blocks.h"

#include "stage/ConstructorValues.h"

ApeearBlockSwitch::ApeearBlockSwitch() { ApplyConstructorValues(*this, ObjectClass::ApeearBlockSwitch); }
ApeearBlock::ApeearBlock() { ApplyConstructorValues(*this, ObjectClass::ApeearBlock); }
HiddenBlockSwitch::HiddenBlockSwitch() { ApplyConstructorValues(*this, ObjectClass::HiddenBlockSwitch); }
HiddenBlock::HiddenBlock() { ApplyConstructorValues(*this, ObjectClass::HiddenBlock); }
MoveBlockSwitch::MoveBlockSwitch() { ApplyConstructorValues(*this, ObjectClass::MoveBlockSwitch); }
TouchBrakeBlock::TouchBrakeBlock() { ApplyConstructorValues(*this, ObjectClass::TouchBrakeBlock); }
BrakeBlock::BrakeBlock() { ApplyConstructorValues(*this, ObjectClass::BrakeBlock); }
BrakeBlock_acs::BrakeBlock_acs() { ApplyConstructorValues(*this, ObjectClass::BrakeBlock_acs); }
Tuta_Fire::Tuta_Fire() { ApplyConstructorValues(*this, ObjectClass::Tuta_Fire); }
SwordBrakeObj::SwordBrakeObj() { ApplyConstructorValues(*this, ObjectClass::SwordBrakeObj); }
KakusiBlock::KakusiBlock() { ApplyConstructorValues(*this, ObjectClass::KakusiBlock); }
