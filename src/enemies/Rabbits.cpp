#include "enemies/Rabbits.h"

#include "stage/ConstructorValues.h"

NormalUsagi::NormalUsagi() { ApplyConstructorValues(*this, ObjectClass::NormalUsagi); }
KuroUsagi::KuroUsagi() { ApplyConstructorValues(*this, ObjectClass::KuroUsagi); }
AkaUsagi::AkaUsagi() { ApplyConstructorValues(*this, ObjectClass::AkaUsagi); }
PinkUsagi::PinkUsagi() { ApplyConstructorValues(*this, ObjectClass::PinkUsagi); }
MurasakiUsagi::MurasakiUsagi() { ApplyConstructorValues(*this, ObjectClass::MurasakiUsagi); }
AoUsagi::AoUsagi() { ApplyConstructorValues(*this, ObjectClass::AoUsagi); }
RibonUsagi::RibonUsagi() { ApplyConstructorValues(*this, ObjectClass::RibonUsagi); }
MidoriUsagi::MidoriUsagi() { ApplyConstructorValues(*this, ObjectClass::MidoriUsagi); }
KiUsagi::KiUsagi() { ApplyConstructorValues(*this, ObjectClass::KiUsagi); }
BigBallUsagi::BigBallUsagi() { ApplyConstructorValues(*this, ObjectClass::BigBallUsagi); }
DossunUsagi::DossunUsagi() { ApplyConstructorValues(*this, ObjectClass::DossunUsagi); }
