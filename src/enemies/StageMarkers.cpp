#include "enemies/StageMarkers.h"

#include "stage/ConstructorValues.h"

Yajirusi::Yajirusi() { ApplyConstructorValues(*this, ObjectClass::Yajirusi); }
ItemBlock::ItemBlock() { ApplyConstructorValues(*this, ObjectClass::ItemBlock); }
ChuukanPoint::ChuukanPoint() { ApplyConstructorValues(*this, ObjectClass::ChuukanPoint); }
StageClear::StageClear() { ApplyConstructorValues(*this, ObjectClass::StageClear); }
StageClear_Secret::StageClear_Secret() { ApplyConstructorValues(*this, ObjectClass::StageClear_Secret); }
SecretStar::SecretStar() { ApplyConstructorValues(*this, ObjectClass::SecretStar); }
ShopIriguti::ShopIriguti() { ApplyConstructorValues(*this, ObjectClass::ShopIriguti); }
NormalDoor::NormalDoor() { ApplyConstructorValues(*this, ObjectClass::NormalDoor); }
WorldSelectDoor::WorldSelectDoor() { ApplyConstructorValues(*this, ObjectClass::WorldSelectDoor); }
MapMove_H::MapMove_H() { ApplyConstructorValues(*this, ObjectClass::MapMove_H); }
MapMove_V::MapMove_V() { ApplyConstructorValues(*this, ObjectClass::MapMove_V); }
