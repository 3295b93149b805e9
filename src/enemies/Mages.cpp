#include "enemies/Mages.h"

#include "stage/ConstructorValues.h"

AkaMahoutukai::AkaMahoutukai() { ApplyConstructorValues(*this, ObjectClass::AkaMahoutukai); }
AoMahoutukai::AoMahoutukai() { ApplyConstructorValues(*this, ObjectClass::AoMahoutukai); }
KiMahoutukai::KiMahoutukai() { ApplyConstructorValues(*this, ObjectClass::KiMahoutukai); }
PinkMahoutukai::PinkMahoutukai() { ApplyConstructorValues(*this, ObjectClass::PinkMahoutukai); }
MurasakiMahoutukai::MurasakiMahoutukai() { ApplyConstructorValues(*this, ObjectClass::MurasakiMahoutukai); }
MidoriMahoutukai::MidoriMahoutukai() { ApplyConstructorValues(*this, ObjectClass::MidoriMahoutukai); }
MizuiroMahoutukai::MizuiroMahoutukai() { ApplyConstructorValues(*this, ObjectClass::MizuiroMahoutukai); }
KuroMahoutukai::KuroMahoutukai() { ApplyConstructorValues(*this, ObjectClass::KuroMahoutukai); }
SiroMahoutukai::SiroMahoutukai() { ApplyConstructorValues(*this, ObjectClass::SiroMahoutukai); }
