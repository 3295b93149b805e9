#include "talk/TalkEvent.h"

#include "stage/ConstructorValues.h"

TalkEvent::TalkEvent() { ApplyConstructorValues(*this, ObjectClass::TalkEvent); }
