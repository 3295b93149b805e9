#include "enemies/DarkDoubles.h"

#include "stage/ConstructorValues.h"

DarkAsuka::DarkAsuka() { ApplyConstructorValues(*this, ObjectClass::DarkAsuka); }
DarkTubaki::DarkTubaki() { ApplyConstructorValues(*this, ObjectClass::DarkTubaki); }
DarkHina::DarkHina() { ApplyConstructorValues(*this, ObjectClass::DarkHina); }
DarkLusha::DarkLusha() { ApplyConstructorValues(*this, ObjectClass::DarkLusha); }
