#pragma once
// The game-wide record: options, play clocks, counters, the stage tables of the slot in play,
// global unlocks and the checkpoint. One static object, alive for the whole run.
//
// Slot fields go to "save0%d.dat", global fields to "globalsave.dat"; the checkpoint, the
// file-select summaries, secondFrames, currentSlot, worldCleared (rebuilt from stageClear) and
// Language are never saved, and neither are the stage-table entries 90..99.
#include <cstdint>

constexpr int kStageTableSize = 100;  // 10 * (world - 1) + stage, worlds 1..10
constexpr int kSavedStageEntries = 90;  // worlds 1..9 are in the slot file; world 10 lives in memory
constexpr int kMaxPlaySeconds = 3599999;  // 999 h 59 min 59 s
constexpr int kMagicPickupCap = 1000;
constexpr int kJellyBoughtCap = 5001;

// The scene the frame loop runs: 0 title, 3 world map, 5 stage play.
enum SceneId { SceneTitle = 0, SceneStageSelect = 3, SceneStage = 5 };
extern int CurrentScene;

inline int StageIndex(int world, int stage) { return 10 * (world - 1) + stage; }

// The last checkpoint touched in the stage in play.
struct CheckpointRecord {
  uint8_t set = 0;  // a checkpoint is stored
  float x = 0, y = 0;  // where the heroine restarts, map pixels
  int world = 0, stage = 0, map = 0;
  uint8_t moonShardTaken = 0;  // the stage's moon shard was already taken when it was touched
};

struct GameDataRecord {
  // The ranges below are those the game keeps; a global field holds a saved value as written, out
  // of its range too, and the places that use it guard themselves.
  int seVolume = 60;     // 0..100, global
  int bgmVolume = 60;    // 0..100, global
  int voiceVolume = 60;  // 0..100, global
  int slotWorld1 = 0, slotWorld2 = 0, slotWorld0 = 0;  // file-select summaries; 9 = empty slot
  int slotPlaySeconds[3] = {};  // by slot; each slot file keeps its own entry
  int secondFrames = 0;         // 0..59, frames toward the next play second
  int totalPlaySeconds = 0;     // global, title screen included
  int totalGameOvers = 0;       // global
  int slotGameOvers = 0;        // slot
  int slotDeaths = 0;           // slot
  int totalDeaths = 0;          // global
  int textureFilter = 1;        // global; 1 linear, 0 point
  int currentSlot = 0;          // 0..2, the slot in play
  int stageClear[kStageTableSize] = {};   // table A: the stage was cleared
  int secretGoal[kStageTableSize] = {};   // table B: left by its secret goal
  int moonShard[kStageTableSize] = {};    // table C: cleared carrying its moon shard
  int eventSeen[kStageTableSize] = {};    // table D: entries 1..5, talk events 3..7 seen
  int secretFlags[10] = {};               // global; 0 and 1 bought in the secret shop
  int worldCleared[8] = {};  // 0..5 worlds 1..6, 7 world 7; entry 6 is never set
  int bestProgress = 0;      // global, 0..8, never decreases
  CheckpointRecord Checkpoint;
  int moneySpent = 0;        // slot
  int jellyBought = 0;       // global, counted up to 5001
  int magicPickups[30] = {};  // global, by MagicKind, at most 1000 each
  int slotMapExits = 0;       // slot
  int rabbitFriend[7] = {};   // slot, by world-map world 1..6; entry 0 is never set
  int Language = 2;           // 2 = English, anything else Japanese
};

extern GameDataRecord GameData;

// The play seconds of the slot in play; 0 while currentSlot names no slot.
inline int CurrentSlotPlaySeconds() {
  const int slot = GameData.currentSlot;
  return (slot >= 0 && slot <= 2) ? GameData.slotPlaySeconds[slot] : 0;
}

// The static initialiser's values: volumes 60, filter 1, Language 2, everything else 0.
void InitGameData();
