#include "stage/MapState.h"

MapStateRecord MapState;
