#include "talk/TalkEvent.h"

#include "enemies/ConstructorValues.h"

TalkEvent::TalkEvent() { ApplyConstructorValues(*this, ObjectClass::TalkEvent); }
