#include "app/GameData.h"

GameDataRecord GameData;

void InitGameData() { GameData = GameDataRecord{}; }
