#include "enemies/FieldEnemies.h"

#include "stage/ConstructorValues.h"

ArrowGirl::ArrowGirl() { ApplyConstructorValues(*this, ObjectClass::ArrowGirl); }
ChangeIce::ChangeIce() { ApplyConstructorValues(*this, ObjectClass::ChangeIce); }
HoukiHamu::HoukiHamu() { ApplyConstructorValues(*this, ObjectClass::HoukiHamu); }
Patainu::Patainu() { ApplyConstructorValues(*this, ObjectClass::Patainu); }
Prairiedog::Prairiedog() { ApplyConstructorValues(*this, ObjectClass::Prairiedog); }
MiniTekkyuu::MiniTekkyuu() { ApplyConstructorValues(*this, ObjectClass::MiniTekkyuu); }
Patainu_V::Patainu_V() { ApplyConstructorValues(*this, ObjectClass::Patainu_V); }
Prairiedog_BIG::Prairiedog_BIG() { ApplyConstructorValues(*this, ObjectClass::Prairiedog_BIG); }
