#pragma once
// The game-wide record: options, play clocks, counters, the stage tables of the slot in play,
// global unlocks and the checkpoint. One static object, alive for the whole run.
#include <cstdint>

constexpr int kStageTableSize = 100;  // 10 * (world - 1) + stage, worlds 1..10
constexpr int kMaxPlaySeconds = 3599999;

inline int StageIndex(int world, int stage) { return 10 * (world - 1) + stage; }

struct CheckpointRecord {
  uint8_t set = 0;  // a checkpoint is stored
  float x = 0, y = 0;
  int world = 0, stage = 0, map = 0;
  uint8_t moonShardTaken = 0;
};

struct GameDataRecord {
  int seVolume = 60;
  int bgmVolume = 60;
  int voiceVolume = 60;
  int slotWorld1 = 0, slotWorld2 = 0, slotWorld0 = 0;  // file-select summaries; 9 = empty slot
  int slotPlaySeconds[3] = {};
  int secondFrames = 0;
  int totalPlaySeconds = 0;
  int totalGameOvers = 0;
  int slotGameOvers = 0;
  int slotDeaths = 0;
  int totalDeaths = 0;
  int textureFilter = 1;
  int currentSlot = 0;
  int stageClear[kStageTableSize] = {};   // table A
  int secretGoal[kStageTableSize] = {};   // table B
  int moonShard[kStageTableSize] = {};    // table C
  int eventSeen[kStageTableSize] = {};    // table D
  int secretFlags[10] = {};
  int worldCleared[8] = {};
  int bestProgress = 0;
  CheckpointRecord Checkpoint;
  int moneySpent = 0;
  int jellyBought = 0;
  int magicPickups[30] = {};
  int slotMapExits = 0;
  int rabbitFriend[7] = {};
  int Language = 2;  // 2 = English
};

extern GameDataRecord GameData;

// The static initialiser's values: volumes 60, filter 1, Language 2, everything else 0.
void InitGameData();
