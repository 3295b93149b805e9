#include "enemies/OtherGimmicks.h"

#include "stage/ConstructorValues.h"

CareerBlock::CareerBlock() { ApplyConstructorValues(*this, ObjectClass::CareerBlock); }
EnemyMakeObject::EnemyMakeObject() { ApplyConstructorValues(*this, ObjectClass::EnemyMakeObject); }
FieldWind::FieldWind() { ApplyConstructorValues(*this, ObjectClass::FieldWind); }
SnowDrop::SnowDrop() { ApplyConstructorValues(*this, ObjectClass::SnowDrop); }
Tubaki_Armor::Tubaki_Armor() { ApplyConstructorValues(*this, ObjectClass::Tubaki_Armor); }
