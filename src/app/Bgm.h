#pragma once
// Background music by number (0 to 51) and the music object.

class BGMObject;  // the music engine's track (app/Bgm.cpp)

extern BGMObject* CurrentBgm;  // null when no track exists
extern int CurrentBgmNumber;
extern int SavedBgmNumber;

bool LoadBGMPlayer();   // binds the music engine; false: the game runs without music
void PlayBGM(int number);
void StopCurrentBgm();  // the music object's stop on CurrentBgm, CurrentBgmNumber unchanged
void UnloadBGMPlayer(); // shutdown: release CurrentBgm, uninitialise the engine
