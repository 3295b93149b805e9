#include "enemies/Lifts.h"

#include "stage/ConstructorValues.h"

Lift_sayuu::Lift_sayuu() { ApplyConstructorValues(*this, ObjectClass::Lift_sayuu); }
FallLift::FallLift() { ApplyConstructorValues(*this, ObjectClass::FallLift); }
JougeLift::JougeLift() { ApplyConstructorValues(*this, ObjectClass::JougeLift); }
OnTimeFallLift::OnTimeFallLift() { ApplyConstructorValues(*this, ObjectClass::OnTimeFallLift); }
YukkuriFallLift::YukkuriFallLift() { ApplyConstructorValues(*this, ObjectClass::YukkuriFallLift); }
LineLift::LineLift() { ApplyConstructorValues(*this, ObjectClass::LineLift); }
LineLift_Line::LineLift_Line() { ApplyConstructorValues(*this, ObjectClass::LineLift_Line); }
LineLift_Line_Start::LineLift_Line_Start() { ApplyConstructorValues(*this, ObjectClass::LineLift_Line_Start); }
