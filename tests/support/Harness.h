#pragma once
// The headless harness: a temporary data folder (the working folder while the game runs) and a
// temporary save folder, the platform started on SDL's dummy drivers without frame pacing,
// GameInit and GameMain's set-up, frames stepped one RunFrame at a time with scripted buttons,
// and a teardown that leaves the next test a clean start.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/CSprite2D.h"

class GameHarness {
 public:
  GameHarness();   // makes the two folders; nothing is started yet
  ~GameHarness();  // Stop(), then the folders are removed

  const std::string& DataDir() const { return data_; }  // ends in '/'
  const std::string& SaveDir() const { return save_; }  // ends in '/'
  // A file under the data folder (sub-folders are created), e.g. "img/dodeza.png".
  void WriteDataFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  void WriteDataFile(const std::string& relative, const std::string& text) const;

  // GameInit then GameMain's set-up (not its loop). False when the platform did not start.
  bool Start();
  // `frames` frames of the loop body, each reporting `buttons` down (the InputButton bits; -1:
  // what the keyboard and pads report, through the key map). Returns the number of frames run
  // (fewer when the platform ended the loop).
  int Step(int frames = 1, int buttons = 0);
  // While set, called after every frame Step runs with that frame's wall-clock time and the
  // processor time this thread spent on it, in milliseconds (the benchmarks of the real game's
  // frames); an empty function stops it.
  void OnEachFrame(std::function<void(double wall, double cpu)> timed) { onEachFrame_ = std::move(timed); }
  // ShutdownGame and the platform's shutdown; safe to call twice. `between` runs after the
  // game's shutdown and before the platform's (to look at what the game left loaded).
  void Stop(const std::function<void()>& between = {});
  bool Running() const { return running_; }

  // What was rendered in the last frame, one entry per batch rendering, in order.
  const std::vector<LunaRenderLog::Entry>& Rendered() const;
  // Log lines captured since the harness was made (one entry per LogPrintf call).
  const std::vector<std::string>& Log() const;
  bool Logged(const std::string& line) const;  // an exact line was logged
  void ClearLog() const;

 private:
  std::string root_, data_, save_, previousDir_;
  bool running_ = false;
  bool setUp_ = false;  // GameMain's set-up ran: the shutdown steps are due
  std::function<void(double, double)> onEachFrame_;
};

// The platform alone started on SDL's dummy drivers without frame pacing or sound and pads, for
// benchmarks that draw without the game; false when it did not start.
bool StartHeadlessPlatform(const std::string& title);

// Resets the game-wide records the start-up touches (GameData, CurrentScene, scripted input,
// the scene table) so that each test begins from the program's initial state.
void ResetStartupRecords();
