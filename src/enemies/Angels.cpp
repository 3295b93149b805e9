#include "enemies/Angels.h"

#include "stage/ConstructorValues.h"

Tensi_Kimousa_siro::Tensi_Kimousa_siro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_siro); }
Tensi_Kimousa_kuro::Tensi_Kimousa_kuro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_kuro); }
Tensi_Kimousa_ao::Tensi_Kimousa_ao() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_ao); }
Tensi_Kimousa_orange::Tensi_Kimousa_orange() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_orange); }
Tensi_Kimousa_red::Tensi_Kimousa_red() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_red); }
Tensi_Girl_siro::Tensi_Girl_siro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_siro); }
Tensi_Girl_aka::Tensi_Girl_aka() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_aka); }
Tensi_Girl_ki::Tensi_Girl_ki() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_ki); }
Tensi_Girl_kuro::Tensi_Girl_kuro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_kuro); }
