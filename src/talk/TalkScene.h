#pragma once
// Scenes: every story conversation is a table of steps run by one interpreter, shared by the
// English and the Japanese routine of the scene.
//
// A scene is a list of rows in step order; the rows of one step number are its ops, run in order
// each frame for as long as TalkData::step keeps that number. Step numbers may be sparse (longer
// scenes count in blocks of 20, and owners read the numbers), and a number without rows does
// nothing. One frame of a scene (RunTalkScene):
//   1. unless the window is hidden, the rows of the current step, in order;
//   2. DrawTalk, then UpdateTalkInput (confirm advances the step by one);
//   3. the end test, when the scene has one: once step is above `endAfter`, the end actions (if
//      any), EndTalk and talkDone.
//
// Ops (one row each; helpers below build the rows):
//   TalkCast(s, p, c)        character[p] = c
//   TalkWindow(s, w)         window = w (1 normal, 0 without fading, 2 not drawn)
//   TalkSheet(s, f, slot)    the slot released, then file f loaded into it (capacity 600, or given)
//   TalkSetActive(s)         StageState::talkActive = 1
//   TalkStopPlayer(s)        the heroine's motion = 0 (standing)
//   TalkPictureIn(s, n)      show n and busy n raised for a picture the owner loaded; with an
//                            index, the picture is loaded first (LoadEventImage1 / 2); with `from`,
//                            its alpha starts there
//   TalkPictureAtOnce(s, n)  show n = 1, alpha n = 255
//   TalkPictureLoad(s, n, i) the picture of index i loaded for layer n, not yet shown
//   TalkPictureOut(s, n)     alpha n -= 4, show n = 0
//   TalkWait(s, n)           while picture n fades (busy n) the rest of the step does nothing
//   TalkWaitAlpha(s)         likewise until picture 1's alpha has reached 248
//   TalkLine(s, p, f, text)  SetTalkSpeaker(p, 1, f) and the text at (textX, textY) with font 0;
//                            English proportional, Japanese fixed-pitch; a colour may be given;
//                            TalkHiddenLine passes shown 0
//   TalkMusic(s, m)          PlayBGM(m)
//   TalkSound(s, file)       the start-up sound of that file plays
//   TalkJump(s, k)           step = k at once; the rest of the step's rows still run (a jump row
//                            is often followed by the line of step k, so no frame lacks text)
//   TalkJumpWhenClear(s,n,k) step = k in a frame in which picture n is not fading
//   TalkFinal(s)             EndTalk and talkDone; the rest of the frame still runs, so the bare
//                            window shows once
//
// A scene's routine pair keeps the game's form: TalkXxxJP(TalkData&) hands the frame to
// TalkXxxEN when Language is 2 and otherwise runs the table with the Japanese texts; TalkXxxEN
// runs it with the English ones:
//   void TalkXxxEN(TalkDataRecord& t) { RunTalkScene(t, kTalkXxx, true); }
//   void TalkXxxJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkXxx, TalkXxxEN); }
// Texts are named by their full key, namespace texts, table, key (texts/README.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "talk/Talk.h"
#include "texts/Text.h"

enum class TalkOp : uint8_t {
  Cast,
  Window,
  Sheet,
  SetActive,
  StopPlayer,
  PictureIn,
  PictureAtOnce,
  PictureLoad,
  PictureOut,
  Wait,
  WaitAlpha,
  Line,
  Music,
  Sound,
  Jump,
  JumpWhenClear,
  Final,
};

constexpr uint32_t kTalkWhite = 0xFFFFFFFFu;

struct TalkRow {
  int32_t step;
  TalkOp op;
  int32_t a = 0;  // position, layer, window, slot, music or target step
  int32_t b = 0;  // character, face, picture index, capacity or target step
  int32_t c = 0;  // shown flag of a line, start alpha of a picture (-1: keep)
  const texts::Text* text = nullptr;
  const char* file = nullptr;
  uint32_t colour = kTalkWhite;
};

struct TalkScene {
  const TalkRow* rows;
  std::size_t count;
  int32_t endAfter;                        // the end test's k; -1 when the scene has none
  void (*endActions)(TalkDataRecord&);     // run by the end test before EndTalk; may be null
};

template <std::size_t N>
constexpr TalkScene MakeTalkScene(const TalkRow (&rows)[N], int endAfter = -1,
                                  void (*endActions)(TalkDataRecord&) = nullptr) {
  return TalkScene{rows, N, endAfter, endActions};
}

// One frame of a scene; `english` picks the English texts and the proportional font.
void RunTalkScene(TalkDataRecord& talk, const TalkScene& scene, bool english);
// The frame of a scene's Japanese routine: when Language is 2 the English routine `english`
// runs it instead, otherwise the scene runs with the Japanese texts.
void RunTalkSceneJP(TalkDataRecord& talk, const TalkScene& scene, void (*english)(TalkDataRecord&));
// The rows of one step, in order (the interpreter's step 1); exposed for the scenes' tests.
void RunTalkStep(TalkDataRecord& talk, const TalkScene& scene, bool english);
// The pictures the scene's first frame loads (the sheets and the event pictures of its step 0),
// added to `paths` in the order its rows load them.
void AddTalkStartPictures(const TalkScene& scene, std::vector<std::string>& paths);

// ---- row builders ----
constexpr TalkRow TalkCast(int s, int position, int character) { return {s, TalkOp::Cast, position, character}; }
constexpr TalkRow TalkWindow(int s, int window) { return {s, TalkOp::Window, window}; }
constexpr TalkRow TalkSheet(int s, const char* file, int slot, int capacity = 600) {
  return {s, TalkOp::Sheet, slot, capacity, 0, nullptr, file};
}
constexpr TalkRow TalkSetActive(int s) { return {s, TalkOp::SetActive}; }
constexpr TalkRow TalkStopPlayer(int s) { return {s, TalkOp::StopPlayer}; }
constexpr TalkRow TalkPictureIn(int s, int layer, int index = -1, int from = -1) {
  return {s, TalkOp::PictureIn, layer, index, from};
}
constexpr TalkRow TalkPictureLoad(int s, int layer, int index) { return {s, TalkOp::PictureLoad, layer, index}; }
constexpr TalkRow TalkPictureAtOnce(int s, int layer) { return {s, TalkOp::PictureAtOnce, layer}; }
constexpr TalkRow TalkPictureOut(int s, int layer) { return {s, TalkOp::PictureOut, layer}; }
constexpr TalkRow TalkWait(int s, int layer) { return {s, TalkOp::Wait, layer}; }
constexpr TalkRow TalkWaitAlpha(int s) { return {s, TalkOp::WaitAlpha}; }
constexpr TalkRow TalkLine(int s, int position, int face, const texts::Text& text, uint32_t colour = kTalkWhite) {
  return {s, TalkOp::Line, position, face, 1, &text, nullptr, colour};
}
constexpr TalkRow TalkHiddenLine(int s, int position, int face, const texts::Text& text,
                                 uint32_t colour = kTalkWhite) {
  return {s, TalkOp::Line, position, face, 0, &text, nullptr, colour};
}
// The speaker call of a line without its text (SetTalkSpeaker(p, 1, f) alone).
constexpr TalkRow TalkSpeaker(int s, int position, int face) { return {s, TalkOp::Line, position, face, 1}; }
// Face 50 lies on no portrait sheet: a position shown with it is not drawn.
constexpr int kTalkNoFace = 50;
// The position's portrait leaves the screen.
constexpr TalkRow TalkFaceOff(int s, int position) { return TalkSpeaker(s, position, kTalkNoFace); }
constexpr TalkRow TalkMusic(int s, int music) { return {s, TalkOp::Music, music}; }
constexpr TalkRow TalkSound(int s, const char* file) { return {s, TalkOp::Sound, 0, 0, 0, nullptr, file}; }
constexpr TalkRow TalkJump(int s, int target) { return {s, TalkOp::Jump, target}; }
constexpr TalkRow TalkJumpWhenClear(int s, int layer, int target) { return {s, TalkOp::JumpWhenClear, layer, target}; }
constexpr TalkRow TalkFinal(int s) { return {s, TalkOp::Final}; }
