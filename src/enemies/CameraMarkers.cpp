#include "enemies/CameraMarkers.h"

#include "stage/ConstructorValues.h"

CaremaStartObj::CaremaStartObj() { ApplyConstructorValues(*this, ObjectClass::CaremaStartObj); }
CaremaStopObj::CaremaStopObj() { ApplyConstructorValues(*this, ObjectClass::CaremaStopObj); }
CaremaScrollChange::CaremaScrollChange() { ApplyConstructorValues(*this, ObjectClass::CaremaScrollChange); }
Kurayami::Kurayami() { ApplyConstructorValues(*this, ObjectClass::Kurayami); }
StaffRollEnd::StaffRollEnd() { ApplyConstructorValues(*this, ObjectClass::StaffRollEnd); }
PlayerMuteki::PlayerMuteki() { ApplyConstructorValues(*this, ObjectClass::PlayerMuteki); }
StaffRoll01::StaffRoll01() { ApplyConstructorValues(*this, ObjectClass::StaffRoll01); }
StaffRoll02::StaffRoll02() { ApplyConstructorValues(*this, ObjectClass::StaffRoll02); }
StaffRoll03::StaffRoll03() { ApplyConstructorValues(*this, ObjectClass::StaffRoll03); }
