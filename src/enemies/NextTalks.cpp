// Which talk each object of the map starts next, for the pictures decoded ahead (stage/TalkAhead.h).
#include <span>
#include <string>
#include <vector>

#include "enemies/BossAsuka.h"
#include "enemies/BossFalilina.h"
#include "enemies/BossFlow.h"
#include "enemies/BossHina.h"
#include "enemies/BossHina02.h"
#include "enemies/BossHituji.h"
#include "enemies/BossLusha.h"
#include "enemies/BossTubaki.h"
#include "stage/ObjectLists.h"
#include "stage/StageState.h"
#include "stage/TalkAhead.h"
#include "talk/LushaScenes.h"
#include "talk/TalkAsukaScenes.h"
#include "talk/TalkEvent.h"
#include "talk/TalkFalilinaScenes.h"
#include "talk/TalkHina02EndScenes.h"
#include "talk/TalkHina02Scenes.h"
#include "talk/TalkHinaScenes.h"
#include "talk/TalkHitujiScenes.h"
#include "talk/TalkScene.h"
#include "talk/TalkTubakiScenes.h"

namespace {

constexpr int kTalkEventKind = 270;

// A boss's talk: the state its scene runs in (the talk begins as the boss enters it), and
// whether it begins in the frame the talk before it ends.
struct BossTalk {
  int state;
  const TalkScene* scene;
  bool chained = false;
};

// Each boss's talks in the order they come. Hina02's ending is one of two scenes, chosen as the
// records are made just before it: both are named, as talks of the normal ending's state.
std::span<const BossTalk> BossTalks(const cBossBase& boss) {
  if (dynamic_cast<const Boss_Lusha*>(&boss)) {
    static const BossTalk talks[] = {
        {1, &kTalkLushaStart}, {11, &kTalkLushaMid}, {21, &kTalkLushaEnd}, {22, &kTalkLushaAfter, true}};
    return talks;
  }
  if (dynamic_cast<const Boss_Asuka*>(&boss)) {
    static const BossTalk talks[] = {{1, &kTalkAsukaStart}, {BossClosingState(kBossAsukaFlow), &kTalkAsukaEnd}};
    return talks;
  }
  if (dynamic_cast<const Boss_Asuka02*>(&boss)) {
    static const BossTalk talks[] = {{1, &kTalkAsuka02Start},
                                     {BossClosingState(kBossAsuka02Flow), &kTalkAsuka02End}};
    return talks;
  }
  if (dynamic_cast<const Boss_Tubaki*>(&boss)) {
    static const BossTalk talks[] = {{1, &kTalkTubakiStart}, {BossClosingState(kTubakiFlow), &kTalkTubakiEnd}};
    return talks;
  }
  if (dynamic_cast<const Boss_Tubaki02*>(&boss)) {
    static const BossTalk talks[] = {{1, &kTalkTubaki02Start},
                                     {BossClosingState(kTubaki02Flow), &kTalkTubaki02End}};
    return talks;
  }
  if (dynamic_cast<const Boss_Hina*>(&boss)) {
    static const BossTalk talks[] = {{1, &kTalkHinaStart}, {4, &kTalkHinaEnd}, {7, &kTalkHinaAfter}};
    return talks;
  }
  if (dynamic_cast<const Boss_Hina02*>(&boss)) {
    static const BossTalk talks[] = {{Hina02Opening, &TalkHina02StartScene()},
                                     {Hina02Transformation, &TalkHina02MidScene(), true},
                                     {Hina02NormalEnding, &kTalkHina02End},
                                     {Hina02NormalEnding, &kTalkHina02EndOther}};
    return talks;
  }
  if (dynamic_cast<const Boss_Falilina*>(&boss)) {
    static const BossTalk talks[] = {{1, &kTalkFalilinaStart}, {12, &kTalkFalilinaEnd}};
    return talks;
  }
  if (dynamic_cast<const Boss_Hituji*>(&boss)) {
    static const BossTalk talks[] = {{1, &kTalkHitujiStart}, {kHitujiClosingState, &kTalkHitujiEnd}};
    return talks;
  }
  return {};
}

// The pictures of the boss's next talk: the first that begins in a later state than the one it
// is in (a talk that is ending is not its next). While a talk runs, only one that follows it in
// the same frame: the others wait for its end, so that no talk's pictures add to another's.
void BossTalkPictures(const cBossBase& boss, std::vector<std::string>& paths) {
  int next = -1;
  for (const BossTalk& talk : BossTalks(boss)) {
    if (talk.state <= boss.state || (next >= 0 && talk.state != next)) continue;
    next = talk.state;
    if (StageState.talkActive && !talk.chained) return;
    AddTalkStartPictures(*talk.scene, paths);
  }
}

}  // namespace

void NextTalkPictures(std::vector<std::string>& paths) {
  if (StageState.bossPresent && CurrentBoss) BossTalkPictures(*CurrentBoss, paths);
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->kind != kTalkEventKind || !InWakeWindow(*o, kTalkAheadMarginX, kTalkAheadMarginY)) continue;
    if (const auto* event = dynamic_cast<const TalkEvent*>(o)) event->TalkPictures(paths);
  }
}
