/*
 * Defines the game-wide record and current scene; InitGameData resets the record to its member
 * initialisers.
 */
#include "core/GameData.h"

GameDataRecord GameData;

void InitGameData() { GameData = GameDataRecord{}; }

int CurrentScene = SceneTitle;
