#include "enemies/CastleEnemies.h"

#include "stage/ConstructorValues.h"

Armor::Armor() { ApplyConstructorValues(*this, ObjectClass::Armor); }
GorstUsagi::GorstUsagi() { ApplyConstructorValues(*this, ObjectClass::GorstUsagi); }
Meidosan::Meidosan() { ApplyConstructorValues(*this, ObjectClass::Meidosan); }
WallHand::WallHand() { ApplyConstructorValues(*this, ObjectClass::WallHand); }
Hasigo::Hasigo() { ApplyConstructorValues(*this, ObjectClass::Hasigo); }
HasigoChain::HasigoChain() { ApplyConstructorValues(*this, ObjectClass::HasigoChain); }
Shanderia::Shanderia() { ApplyConstructorValues(*this, ObjectClass::Shanderia); }
BeltConvear::BeltConvear() { ApplyConstructorValues(*this, ObjectClass::BeltConvear); }
