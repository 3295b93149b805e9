// Stand-in until start-up lands.
#include "app/GameMain.h"

int CurrentScene = 0;

// Reports success without doing any start-up work.
bool GameInit() { return true; }
void GameMain() {}
void CreateSaveFolders() {}
void LoadCommonResources() {}
void RunFrame() {}
void ShutdownGame() {}
