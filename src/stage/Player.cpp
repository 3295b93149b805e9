#include "stage/Player.h"

cPlayer Player;
