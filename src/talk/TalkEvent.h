#pragma once
// TalkEvent (factory kind 270): the conversations that belong to a place rather than to a boss.
// A wide area placed in a map; its event kind is `mode` and its state `param` (0 from the map:
// an event placed with another parameter never starts). When it is awake and the heroine stands
// on the ground, its contact step starts the talk of its kind; its drawing runs the scene every
// frame and, once the talk is done, performs the kind's end actions.
//
// Kinds: 0 opening monologue, 1 meeting Asuka, 2 meeting Tubaki (each followed by a mid-boss),
// 3 to 6 the intros of worlds 3 to 6, 7 the sheep world intro, 10 the arrival in the moon world.
// States: 0 waiting, 1 talking (kinds 1 and 2: walking up), 2 talking (kinds 1 and 2),
// 3 the NPC has left (kinds 1 and 2; the others remove themselves).
#include <cstdint>
#include <string>
#include <vector>

#include "stage/EnemyObjectBase.h"

class TalkEvent : public cEnemyObjectBase {
 public:
  TalkEvent();
  void CheckTerrain() override;
  void Draw() override;
  // The pictures its talk loads on its first frames (for a meeting, the meeting picture and the
  // NPC's sheet too), added to `paths`; nothing once its scene has begun or while it never will.
  void TalkPictures(std::vector<std::string>& paths) const;

  int32_t npcPrevPose = 0;  // pose of the last NPC draw
  float npcX = 0.0f;        // where the NPC of kinds 1 and 2 stands, map pixels
  float npcY = 0.0f;
  int32_t npcPose = 0;  // 9 waiting, 6 leaving
  // Kinds 1 and 2: this event has made its mid-boss. Unlike `param`, it survives the object
  // being put back at its spawn point while asleep, so that does not make a second mid-boss.
  // A restart of the stage builds the event anew, and the meeting plays again.
  uint8_t midBossMade = 0;

 private:
  void StartTalk(bool freezeWorld);
  void DrawMeeting();
  void WalkUp();
  void FinishMeeting();
  void ArriveOnTheMoon();
};

// The NPCs of the meetings, from sprite slot 39 ("img/asuka.png" / "img/tubaki.png").
void DrawAsukaNpc(TalkEvent& event);
void DrawTubakiNpc(TalkEvent& event);
