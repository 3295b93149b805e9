#include "talk/TalkEvent.h"

#include <cmath>

#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "core/SaveData.h"
#include "stage/ConstructorValues.h"
#include "core/StageSelectData.h"
#include "stage/CameraState.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "talk/Talk.h"
#include "talk/TalkEventScenes.h"
#include "talk/TalkScene.h"

namespace {

constexpr float kDepth = 32767.0f;
constexpr int kNpcSlot = 39;
constexpr int kWorldMapSlot = 51;
constexpr float kWalkSpeed = 3.0f;
constexpr float kTalkDistance = 200.0f;
constexpr int kMoonWorld = 7;

enum EventKind : int32_t {
  KindOpening = 0,
  KindMeetAsuka = 1,
  KindMeetTubaki = 2,
  KindIntroFirst = 3,  // 3..7: the world intros, seen flag D[kind - 2]
  KindIntroLast = 7,
  KindMoon = 10,
};

bool IsMeeting(int kind) { return kind == KindMeetAsuka || kind == KindMeetTubaki; }
bool IsIntro(int kind) { return kind >= KindIntroFirst && kind <= KindIntroLast; }

// The scene routine of a kind that talks in state 1 (null for the meetings and unknown kinds).
using SceneRoutine = void (*)(TalkDataRecord&);
SceneRoutine StateOneScene(int kind) {
  switch (kind) {
    case KindOpening:
      return TalkIntroWorld1JP;
    case 3:
      return TalkIntroWorld3JP;
    case 4:
      return TalkIntroWorld4JP;
    case 5:
      return TalkIntroWorld5JP;
    case 6:
      return TalkIntroWorld6JP;
    case 7:
      return TalkIntroSheepWorldJP;
    case KindMoon:
      return TalkIntroMoonJP;
    default:
      return nullptr;
  }
}

// The step table behind a kind's scene (null for unknown kinds).
const TalkScene* KindScene(int kind) {
  switch (kind) {
    case KindOpening: return &kTalkIntroWorld1;
    case KindMeetAsuka: return &kTalkMeetAsuka;
    case KindMeetTubaki: return &kTalkMeetTubaki;
    case 3: return &kTalkIntroWorld3;
    case 4: return &kTalkIntroWorld4;
    case 5: return &kTalkIntroWorld5;
    case 6: return &kTalkIntroWorld6;
    case 7: return &kTalkIntroSheepWorld;
    case KindMoon: return &kTalkIntroMoon;
    default: return nullptr;
  }
}

// The opening monologue plays on a fresh start of stage 1-1 only.
bool OpeningPlays() {
  const GameDataRecord& g = GameData;
  return !g.Checkpoint.set && g.stageClear[StageIndex(1, 1)] == 0 && Player.lives == 5;
}

const char* NpcSheet(int kind) { return kind == KindMeetAsuka ? "img/asuka.png" : "img/tubaki.png"; }
int MeetingPicture(int kind) { return kind == KindMeetAsuka ? 0 : 1; }

// One NPC pose: its loop length in drawn frames, frames per picture and the picture's cell.
struct NpcPose {
  int pose;
  int wrap;
  int framesPerCell;
  int left, stepX, top, w, h;  // cell k's left = left + k * stepX
  int ox, oy;                   // drawn at the NPC's point minus this
};

constexpr NpcPose kAsukaPoses[] = {
    {9, 16, 4, 4 * 32, 32, 276, 32, 78, 16, 46},
    {6, 9, 3, 0, 30, 202, 30, 74, 15, 37},
};
constexpr NpcPose kTubakiPoses[] = {
    {9, 16, 4, 160, 40, 194, 40, 64, 20, 32},
    {6, 20, 5, 0, 40, 128, 40, 66, 20, 33},
};

template <std::size_t N>
void DrawNpc(TalkEvent& e, const NpcPose (&poses)[N]) {
  if (e.npcPose != e.npcPrevPose) e.animCounter = 0;
  for (const NpcPose& p : poses) {
    if (p.pose != e.npcPose) continue;
    if (e.animCounter >= p.wrap) e.animCounter = 0;
    const int cell = e.animCounter / p.framesPerCell;
    rect src{static_cast<float>(p.left + cell * p.stepX), static_cast<float>(p.top), static_cast<float>(p.w),
             static_cast<float>(p.h)};
    rect dst{e.npcX - CameraState.x - static_cast<float>(p.ox), e.npcY - CameraState.y - static_cast<float>(p.oy),
             static_cast<float>(p.w), static_cast<float>(p.h)};
    DrawSprite(kNpcSlot, &src, &dst, kDepth, 0xFFFFFFFFu);
  }
  e.npcPrevPose = e.npcPose;
}

}  // namespace

TalkEvent::TalkEvent() { ApplyConstructorValues(*this, ObjectClass::TalkEvent); }

void DrawAsukaNpc(TalkEvent& event) { DrawNpc(event, kAsukaPoses); }
void DrawTubakiNpc(TalkEvent& event) { DrawNpc(event, kTubakiPoses); }

void TalkEvent::CheckTerrain() {
  if (param != 0) return;
  if (IsMeeting(mode) && midBossMade) {
    // Put back at its spawn point after the meeting: the NPC has gone and the mid-boss exists.
    param = 3;
    return;
  }
  if (IsMeeting(mode)) {
    npcX = x;
    npcY = y + 8.0f;
  }
  // One talk at a time: a second event touched in the same frame waits for the first to end.
  if (StageState.talkActive) return;
  if (Player.onGround != 1) return;
  if (mode == KindOpening) {
    if (!OpeningPlays()) return;
    StartTalk(false);
  } else if (IsMeeting(mode)) {
    Player.motion = MotionStandR;
    LoadEventImage1(MeetingPicture(mode));
    ReleaseSpriteSlot(kNpcSlot);
    LoadSpriteFile(NpcSheet(mode), kNpcSlot, 600);
    StartTalk(true);
  } else if (IsIntro(mode)) {
    if (GameData.eventSeen[mode - 2] == 0) StartTalk(true);
  } else if (mode == KindMoon) {
    StartTalk(true);
  }
}

void TalkEvent::TalkPictures(std::vector<std::string>& paths) const {
  const TalkScene* scene = KindScene(mode);
  // A meeting's scene begins only once she has walked up (state 2); the others talk at once.
  if (!scene || param > (IsMeeting(mode) ? 1 : 0)) return;
  if ((IsMeeting(mode) && midBossMade) || (mode == KindOpening && !OpeningPlays()) ||
      (IsIntro(mode) && GameData.eventSeen[mode - 2] != 0))
    return;
  if (IsMeeting(mode)) {  // loaded by the contact step, in the frame the meeting starts
    if (const char* picture = EventImageFile(1, MeetingPicture(mode))) paths.emplace_back(picture);
    paths.emplace_back(NpcSheet(mode));
  }
  AddTalkStartPictures(*scene, paths);
}

// Every kind but the opening monologue also holds the world while it talks.
void TalkEvent::StartTalk(bool freezeWorld) {
  if (freezeWorld) StageState.freeze = 1;
  BeginTalk(TalkData);
  param = 1;
}

void TalkEvent::Draw() {
  if (IsMeeting(mode)) {
    DrawMeeting();
    return;
  }
  if (param != 1) return;
  const SceneRoutine scene = StateOneScene(mode);
  if (!scene) return;
  scene(TalkData);
  if (talkDone != 1) return;
  if (mode == KindOpening) {
    // The opening sets no flag: it plays again on a fresh start of stage 1-1.
    isDead = 1;
    EndTalk(TalkData);
  } else if (IsIntro(mode)) {
    EndTalk(TalkData);
    StageState.freeze = 0;
    GameData.eventSeen[mode - 2] = 1;
    isDead = 1;
  } else {
    ArriveOnTheMoon();
  }
}

void TalkEvent::DrawMeeting() {
  if (param == 0 || param == 1) npcPose = 9;
  if (mode == KindMeetAsuka)
    DrawAsukaNpc(*this);
  else
    DrawTubakiNpc(*this);
  if (param == 1) WalkUp();
  if (param == 2) {
    if (mode == KindMeetAsuka)
      TalkMeetAsukaJP(TalkData);
    else
      TalkMeetTubakiJP(TalkData);
    DrawScreenFade();
    if (talkDone == 1) {
      if (mode == KindMeetAsuka) EndTalk(TalkData);  // the Tubaki scene's end test has ended it
      FinishMeeting();
    }
  }
  if (param == 3) {
    npcPose = 6;
    npcX += 6.0f;
    if (mode == KindMeetAsuka || npcY <= 30.0f) npcY -= 4.0f;
  }
}

// The heroine runs toward the event at 3 px a frame until she is within 200 px of its centre.
// She stops at the event's x at the latest, so a heroine beside or far above it ends the walk
// there instead of running on for ever.
void TalkEvent::WalkUp() {
  const float dx = x - Player.posX;
  float stepX = 0.0f;
  if (dx > 0.0f) {
    Player.motion = MotionDashR;
    stepX = std::fmin(kWalkSpeed, dx);
  } else if (dx < 0.0f) {
    Player.motion = MotionDashL;
    stepX = std::fmax(-kWalkSpeed, dx);
  }
  Player.x += stepX;
  Player.posX += stepX;
  UpdateCamera();
  const float distance = std::hypot(x - Player.posX, y - Player.posY);
  if (distance <= kTalkDistance || Player.posX == x) param = 2;
}

void TalkEvent::FinishMeeting() {
  param = 3;
  stateTimer = 0;
  if (mode == KindMeetAsuka)
    CreateEnemyObject(x + 150.0f, y - 200.0f, 250, 0, -2.0f, 0, 0);
  else
    CreateEnemyObject(x + 150.0f, y, 251, 0, -8.0f, 0, 0);
  StageState.freeze = 0;
  midBossMade = 1;
}

// The moon-arrival talk is over: the stage counts as cleared and the game moves on to the world
// map of world 7, saved, without the usual clear sequence.
void TalkEvent::ArriveOnTheMoon() {
  EndTalk(TalkData);
  int index = 0;
  if (StageTableIndex(MapState.world, MapState.stage, index)) GameData.stageClear[index] = 1;
  StageState.freeze = 0;
  StageState.secretExit = 0;
  isDead = 1;
  StartTransition(4);
  StageState.goStageSelect = 1;
  StageSelectData.world = kMoonWorld;
  MapState.world = kMoonWorld;
  ReleaseSpriteSlot(kWorldMapSlot);
  BuildWorldMap(StageSelectData);
  PlaceMapCursor(0, 0);
  WriteSlotSave();
}
