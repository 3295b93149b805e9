#pragma once
// Title tests: the program started headless on a data folder that holds the title's sounds, the
// title sheets replaced by one blank texture large enough for every source rectangle (so quads
// report their source in image pixels), and helpers to press buttons and listen for sounds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/StageRunner.h"

class TitleTest : public ::testing::Test {
 protected:
  static constexpr int kSheetSide = 2048;

  void SetUp() override;
  void TearDown() override;

  // One frame with `buttons` down; Tap adds a frame with nothing down, so the next press counts.
  void Press(int buttons) { h_.Step(1, buttons); }
  void Tap(int buttons) {
    h_.Step(1, buttons);
    h_.Step(1, 0);
  }
  void Idle(int frames = 1) { h_.Step(frames, 0); }

  // The title's sounds: whether one is sounding, and silencing them all.
  static bool Playing(const char* path);
  static void Hush();
  // The quads queued on a slot this frame, sources in image pixels.
  static std::vector<QuadRecord> Quads(int slot) { return StageRunner::Quads(slot); }
  // Gives the title's slots (and the heroine's) the blank sheet; LoadTitleImages found no files.
  void BindSheets();
  // The menu with `frames` already counted, no sub-screen open and `item` chosen.
  void AtMenu(int item, int frames = 10);

  std::string SavePath(const char* name) const { return h_.SaveDir() + name; }

  GameHarness h_;
  class CTexture* sheet_ = nullptr;
};

// The sounds the title screens play.
extern const char* const kTitleSounds[6];

// Quads at a destination spot (x, y) with a size.
std::vector<QuadRecord> QuadsAt(const std::vector<QuadRecord>& quads, float x, float y, float w, float h);
