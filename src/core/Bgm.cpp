// Background music by number: at most one music object alive, replaced by PlayBGM.
#include "core/Bgm.h"

#include "core/GameData.h"

// Either null or the one live track: PlayBGM and UnloadBGMPlayer release it and set it null before
// anything else is opened.
BGMObject* CurrentBgm = nullptr;
// The number last asked for through PlayBGM(number), kept even when its row is silent or its file
// failed to open.
int CurrentBgmNumber = 0;
int SavedBgmNumber = 0;

namespace {
// How a row's start and length reach the track: None sets no loop, Samples goes to SetLoop as
// ints, Seconds to SetLoopTime as doubles.
enum class Loop { None, Samples, Seconds };

struct BgmRow {
  const char* file;  // null: silence
  Loop loop;
  double start, length;  // loop start and length, in samples or seconds
};

constexpr int kBgmCount = 52;
// Indexed by number 0..51; rows with a null file play nothing, and rows 9 and 20 name the same
// file and loop.
constexpr BgmRow kBgmTable[kBgmCount] = {
    {nullptr, Loop::None, 0, 0},                               // 0
    {"BGM/w1.ogg", Loop::Samples, 2366464, 2304000},           // 1
    {"BGM/w2.ogg", Loop::None, 0, 0},                          // 2
    {"BGM/w3.ogg", Loop::Samples, 0, 3628996},                 // 3
    {"BGM/w4.ogg", Loop::Samples, 320, 3175072},               // 4
    {"BGM/w5.ogg", Loop::None, 0, 0},                          // 5
    {"BGM/w6.ogg", Loop::Samples, 4452976, 7007336},           // 6
    {"BGM/w7.ogg", Loop::None, 0, 0},                          // 7
    {"BGM/wselect.ogg", Loop::None, 0, 0},                     // 8
    {"BGM/title.ogg", Loop::Samples, 192, 5291712},            // 9
    {"BGM/boss_asuka.ogg", Loop::Samples, 3653712, 3292800},   // 10
    {"BGM/boss_tubaki.ogg", Loop::Samples, 168, 3951384},      // 11
    {nullptr, Loop::None, 0, 0},                               // 12
    {"BGM/boss_yamihina.ogg", Loop::Samples, 3439640, 6475756},  // 13
    {"BGM/boss05.ogg", Loop::None, 0, 0},                      // 14
    {"BGM/boss_lusha02.ogg", Loop::None, 0, 0},                // 15
    {nullptr, Loop::None, 0, 0},                               // 16
    {nullptr, Loop::None, 0, 0},                               // 17
    {nullptr, Loop::None, 0, 0},                               // 18
    {nullptr, Loop::None, 0, 0},                               // 19
    {"BGM/title.ogg", Loop::Samples, 192, 5291712},            // 20
    {"BGM/stageselect.ogg", Loop::Samples, 0, 3175712},        // 21
    {"BGM/stageclear.ogg", Loop::Samples, 233896, 3386880},    // 22
    {"BGM/shop.ogg", Loop::Samples, 160, 3529052},             // 23
    {"BGM/normalend.ogg", Loop::None, 0, 0},                   // 24
    {"BGM/ex_ending.ogg", Loop::None, 0, 0},                   // 25
    {nullptr, Loop::None, 0, 0},                               // 26
    {nullptr, Loop::None, 0, 0},                               // 27
    {nullptr, Loop::None, 0, 0},                               // 28
    {nullptr, Loop::None, 0, 0},                               // 29
    {nullptr, Loop::None, 0, 0},                               // 30
    {nullptr, Loop::None, 0, 0},                               // 31
    {nullptr, Loop::None, 0, 0},                               // 32
    {nullptr, Loop::None, 0, 0},                               // 33
    {nullptr, Loop::None, 0, 0},                               // 34
    {"BGM/iseki.ogg", Loop::None, 0, 0},                       // 35
    {"BGM/climaxstage.ogg", Loop::Samples, 2533540, 2879904},  // 36
    {"BGM/moontower.ogg", Loop::Samples, 406528, 8082464},     // 37
    {"BGM/tukiyoinomizuumi.ogg", Loop::None, 0, 0},            // 38
    {"BGM/stage_underground.ogg", Loop::None, 0, 0},           // 39
    {"BGM/stage_athretic.ogg", Loop::None, 0, 0},              // 40
    {"BGM/moontower_another.ogg", Loop::None, 0, 0},           // 41
    {"BGM/w8.ogg", Loop::None, 0, 0},                          // 42
    {"BGM/hs_st1.ogg", Loop::Seconds, 24.661, 152.796},        // 43
    {"BGM/hs_chat.ogg", Loop::Seconds, 7.279, 77.867},         // 44
    {nullptr, Loop::None, 0, 0},                               // 45
    {nullptr, Loop::None, 0, 0},                               // 46
    {nullptr, Loop::None, 0, 0},                               // 47
    {nullptr, Loop::None, 0, 0},                               // 48
    {nullptr, Loop::None, 0, 0},                               // 49
    {"BGM/muteki.ogg", Loop::None, 0, 0},                      // 50
    {"BGM/staffroll.ogg", Loop::None, 0, 0},                   // 51
};

// The music engine is linked into the program, so binding it only decides whether the game
// uses it; a test can make it unavailable, as a missing or incomplete music library would be.
bool g_bound = false;
// Read only when LoadBGMPlayer binds, so it must be set before that call to take effect.
bool g_unavailable = false;

// Null for numbers outside 0..51, e.g. -1 or 52, so callers treat them like silent rows.
const BgmRow* Row(int number) { return number >= 0 && number < kBgmCount ? &kBgmTable[number] : nullptr; }
}  // namespace

// Null both for out-of-range numbers and for silent rows.
const char* BgmFileName(int number) {
  const BgmRow* row = Row(number);
  return row ? row->file : nullptr;
}

void SetBGMPlayerUnavailableForTest(bool unavailable) { g_unavailable = unavailable; }

// Binding only records availability; unbound, PlayBGM opens no files and UnloadBGMPlayer skips
// uninitialising the engine.
bool LoadBGMPlayer() {
  g_bound = !g_unavailable;
  return g_bound;
}

// Records into CurrentBgmNumber; the two-argument form lets a caller keep its own current-number
// variable, though both share the one CurrentBgm.
void PlayBGM(int number) { PlayBGM(number, &CurrentBgmNumber); }

// With the same number and a track that reports it is not playing, the early return is skipped and
// the track is released and reopened from the start.
void PlayBGM(int number, int* current) {
  // The track asked for again goes on; one that failed to open is not tried again.
  if (*current == number && (!CurrentBgm || CurrentBgm->IsPlaying())) return;
  // The old track is released before the new one opens, so at most one exists even when the new
  // row is silent or its file fails.
  if (CurrentBgm) {
    CurrentBgm->Release(1);
    CurrentBgm = nullptr;
  }
  const BgmRow* row = Row(number);
  // Unbound, nothing opens: CurrentBgm stays null while the number is still recorded below.
  if (row && row->file && g_bound) {
    CurrentBgm = BGM_CreateFromFile(row->file, 1);
    // The table's doubles are cast for SetLoop, e.g. row 1 loops 2304000 samples from sample
    // 2366464; Seconds rows keep fractions such as 24.661.
    if (CurrentBgm && row->loop == Loop::Samples)
      CurrentBgm->SetLoop(static_cast<int>(row->start), static_cast<int>(row->length));
    else if (CurrentBgm && row->loop == Loop::Seconds)
      CurrentBgm->SetLoopTime(row->start, row->length);
  }
  if (CurrentBgm) {
    // Within this file the volume is set only here, when a track starts, from the game-wide
    // record.
    CurrentBgm->SetVolume(static_cast<float>(GameData.bgmVolume));
    CurrentBgm->Play();
  }
  *current = number;
}

// Keeps the track object and CurrentBgmNumber; a later PlayBGM with the same number reopens the
// track only if it reports that it is not playing.
void StopCurrentBgm() {
  if (CurrentBgm) CurrentBgm->Stop();
}

void UnloadBGMPlayer() {
  if (CurrentBgm) {
    CurrentBgm->Release(1);
    CurrentBgm = nullptr;
  }
  // Uninitialises only an engine that LoadBGMPlayer bound; clearing g_bound afterwards makes a
  // second call release nothing and leave the engine alone.
  if (g_bound) BGM_Uninitialize();
  g_bound = false;
}
