#pragma once
// Background music by number (0 to 51) and the music object.
#include "platform/BGMPlayer.h"  // the engine's entry points: BGM_Initialize, BGM_SetRootPath ...

class BGMObject;  // the music engine's track (platform/BGMPlayer.h)

extern BGMObject* CurrentBgm;  // null when no track exists
extern int CurrentBgmNumber;
extern int SavedBgmNumber;

// Binds the music engine; false when it is unavailable: the game then runs without music.
// After it succeeds the start-up calls BGM_Initialize and registers the roots:
// BGM_SetRootPath(0, "data2", "data2.bin"), (1, "data", "data.bin").
bool LoadBGMPlayer();
void PlayBGM(int number);
void PlayBGM(int number, int* current);  // `current` always points to CurrentBgmNumber
void StopCurrentBgm();  // the music object's stop on CurrentBgm, CurrentBgmNumber unchanged
void UnloadBGMPlayer(); // shutdown: release CurrentBgm, uninitialise the engine, unbind it

// The BGM table: the file of a number (null for silence and for numbers outside 0..51).
const char* BgmFileName(int number);

// Tests: the next LoadBGMPlayer fails, as with a missing or incomplete music library.
void SetBGMPlayerUnavailableForTest(bool unavailable);
