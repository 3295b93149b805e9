// Stand-in until the music engine lands: no music library, so no music.
#include "app/Bgm.h"

BGMObject* CurrentBgm = nullptr;
int CurrentBgmNumber = 0;
int SavedBgmNumber = 0;

bool LoadBGMPlayer() { return false; }
void PlayBGM(int number) { CurrentBgmNumber = number; }
void StopCurrentBgm() {}
void UnloadBGMPlayer() {}
