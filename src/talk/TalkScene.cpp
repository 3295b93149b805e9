// The scene interpreter: one frame of a scene from its step table.
#include "talk/TalkScene.h"

#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "stage/EventImage.h"
#include "stage/Player.h"
#include "stage/StageState.h"

namespace {

constexpr float kDepth = 32767.0f;
constexpr int kTextFont = 0;

struct PictureLayer {
  int32_t& alpha;
  uint8_t& show;
  uint8_t& busy;
};

// Event-picture layer 1 or 2 (anything else is taken as 2, the only other layer).
PictureLayer Layer(int n) {
  EventImageStateRecord& s = EventImageState;
  if (n == 1) return {s.alpha1, s.show1, s.busy1};
  return {s.alpha2, s.show2, s.busy2};
}

void DrawLine(const TalkDataRecord& t, const TalkRow& row, bool english) {
  if (!row.text) return;
  if (english)
    DrawFontTextP(kTextFont, row.text->en, t.textX, t.textY, kDepth, row.colour);
  else
    DrawFontText(kTextFont, row.text->jp, t.textX, t.textY, kDepth, row.colour);
}

// One op; false when the rest of the step must wait for this frame.
bool RunRow(TalkDataRecord& t, const TalkRow& row, bool english) {
  switch (row.op) {
    case TalkOp::Cast:
      if (IsTalkPosition(row.a)) t.character[row.a] = row.b;
      return true;
    case TalkOp::Window:
      t.window = row.a;
      return true;
    case TalkOp::Sheet:
      // A slot may still hold a sheet from an earlier scene (EndTalk keeps 61 and 64).
      ReleaseSpriteSlot(row.a);
      LoadSpriteFile(row.file, row.a, row.b);
      return true;
    case TalkOp::SetActive:
      StageState.talkActive = 1;
      return true;
    case TalkOp::StopPlayer:
      Player.motion = 0;
      return true;
    case TalkOp::PictureIn: {
      if (row.b >= 0) {
        if (row.a == 1)
          LoadEventImage1(row.b);
        else
          LoadEventImage2(row.b);
      }
      PictureLayer layer = Layer(row.a);
      if (row.c >= 0) layer.alpha = row.c;
      layer.show = 1;
      layer.busy = 1;
      return true;
    }
    case TalkOp::PictureAtOnce: {
      PictureLayer layer = Layer(row.a);
      layer.show = 1;
      layer.alpha = 255;
      return true;
    }
    case TalkOp::PictureLoad:
      if (row.a == 1)
        LoadEventImage1(row.b);
      else
        LoadEventImage2(row.b);
      return true;
    case TalkOp::PictureOut: {
      PictureLayer layer = Layer(row.a);
      layer.alpha -= 4;
      layer.show = 0;
      return true;
    }
    case TalkOp::Wait:
      return Layer(row.a).busy == 0;
    case TalkOp::WaitAlpha:
      return EventImageState.alpha1 >= 248;
    case TalkOp::Line:
      SetTalkSpeaker(t, row.a, row.c, row.b);
      DrawLine(t, row, english);
      return true;
    case TalkOp::Music:
      PlayBGM(row.a);
      return true;
    case TalkOp::Sound:
      PlaySound(row.file);
      return true;
    case TalkOp::Jump:
      t.step = row.a;
      return true;
    case TalkOp::JumpWhenClear:
      if (Layer(row.a).busy == 0) t.step = row.b;
      return true;
    case TalkOp::Final:
      EndTalk(t);
      t.done = 1;
      return true;
  }
  return true;
}

// The pictures a step loads, in the order its rows load them: its sheets (a scene's first step
// loads its portraits, large pictures) and, with `events`, its event pictures.
std::vector<std::string> StepPictures(const TalkScene& scene, int32_t number, bool events) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < scene.count; ++i) {
    const TalkRow& row = scene.rows[i];
    if (row.step != number) continue;
    if (row.op == TalkOp::Sheet && row.file) files.emplace_back(row.file);
    const bool loads = row.op == TalkOp::PictureLoad || (row.op == TalkOp::PictureIn && row.b >= 0);
    if (events && loads)
      if (const char* file = EventImageFile(row.a == 1 ? 1 : 2, row.b)) files.emplace_back(file);
  }
  return files;
}

}  // namespace

void AddTalkStartPictures(const TalkScene& scene, std::vector<std::string>& paths) {
  for (std::string& file : StepPictures(scene, 0, true)) paths.push_back(std::move(file));
}

void RunTalkStep(TalkDataRecord& talk, const TalkScene& scene, bool english) {
  // The step is chosen once: a jump changes TalkData::step, but the rows of the step that jumped
  // finish this frame.
  const int32_t number = talk.step;
  const PicturesAhead sheets(StepPictures(scene, number, false));
  for (std::size_t i = 0; i < scene.count; ++i) {
    const TalkRow& row = scene.rows[i];
    if (row.step != number) continue;
    if (!RunRow(talk, row, english)) return;
  }
}

void RunTalkScene(TalkDataRecord& talk, const TalkScene& scene, bool english) {
  if (!talk.hidden) RunTalkStep(talk, scene, english);
  DrawTalk(talk);
  UpdateTalkInput(talk);
  if (scene.endAfter >= 0 && talk.step > scene.endAfter) {
    if (scene.endActions) scene.endActions(talk);
    EndTalk(talk);
    talk.done = 1;
  }
}

void RunTalkSceneJP(TalkDataRecord& talk, const TalkScene& scene, void (*english)(TalkDataRecord&)) {
  if (GameData.Language == 2) {
    english(talk);
    return;
  }
  RunTalkScene(talk, scene, false);
}
