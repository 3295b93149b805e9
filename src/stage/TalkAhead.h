#pragma once
// A talk's pictures decoded before the frame that starts it. The pictures the next talk of the
// boss, and of each talk event near the view, loads on its first frames are asked of the texture
// cache when a map is loaded or the heroine is put somewhere else on it (decoded at once, under
// the transition that hides the load), and after each stage frame whenever they have changed (she
// came near a talk event, a talk ended, or began with another right behind it; decoded on helper
// threads while play goes on). A talk's end asks before its sheets are let go, so that those the
// next talk shares are held as they are. Leaving the stage drops them. Nothing here changes the
// game's state.
#include <string>
#include <vector>

// A talk event is asked for once it stands within this much of the window in which it wakes
// (and starts its talk): a screen's width and height.
constexpr float kTalkAheadMarginX = 800.0f, kTalkAheadMarginY = 600.0f;

// The pictures of the next talk of the boss (while a talk runs, only of a talk that begins in the
// frame it ends) and of each talk event near the view, in the order their talks load them;
// defined where the object classes live (enemies/).
void NextTalkPictures(std::vector<std::string>& paths);
// NextTalkPictures asked of the texture cache: `now` (a map loaded, the heroine placed anew)
// decoded at once; otherwise only when they differ from what was asked for last.
void DecodeTalkPicturesAhead(bool now);
// The stage is left: nothing is held for its talks.
void DropTalkPicturesAhead();
