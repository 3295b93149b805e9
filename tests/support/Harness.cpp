/*
 * Runs the game headlessly for tests. The constructor makes a temporary root with data and save
 * folders and starts capturing the log. Start resets game-wide records, points saves at the
 * temporary folder, moves into the data folder, turns off pacing and the frame limit, turns on the
 * render log, then runs GameInit and SetUpGame. Step drives frames through MessageLoop and
 * RunFrame with scripted buttons. Stop undoes this in reverse; running_ makes it run once, and
 * setUp_ lets ShutdownGame run only after a successful set-up.
 */
#include "support/Harness.h"

#include "core/SpriteSlots.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/Input.h"
#include "core/SaveFolder.h"
#include "core/SpriteSlots.h"
#include "platform/Luna.h"
#include "platform/LunaInput.h"
#include "platform/LunaLog.h"
#include "screens/Config.h"
#include "screens/KeyConfig.h"
#include "screens/Title.h"

namespace fs = std::filesystem;

void ResetStartupRecords() {
  InitGameData();
  CurrentScene = SceneTitle;
  // -1 gives input back to the keyboard and pads.
  SetScriptedButtons(-1);
  LunaInput::ResetForTest();
  ResetSceneFunctionsForTest();
  InitTitleData();
  InitKeyConfig();
  optionsRow = 0;
  // The music records outlive a run (the shutdown releases the object, not the number).
  CurrentBgmNumber = 0;
  SavedBgmNumber = 0;
}

bool StartHeadlessPlatform(const std::string& title) {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Luna::WindowTitle = title;
  Luna::UseFlags = 0;
  Luna::SetPacing(false);
  return Luna::Start();
}

GameHarness::GameHarness() {
  char tmpl[] = "/tmp/dodeza_test_XXXXXX";
  const char* made = mkdtemp(tmpl);
  // Where mkdtemp fails, this fixed path is used instead.
  root_ = made ? made : "/tmp/dodeza_test_fallback";
  data_ = root_ + "/data/";
  save_ = root_ + "/save/";
  fs::create_directories(data_);
  fs::create_directories(save_);
  char cwd[4096];
  // previousDir_ stays empty when getcwd fails, and Stop then leaves the working folder as it is.
  if (getcwd(cwd, sizeof cwd)) previousDir_ = cwd;
  // Clearing before the capture starts makes Log hold only this harness's lines.
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
}

GameHarness::~GameHarness() {
  Stop();
  LunaLog::StopCapture();
  LunaLog::ClearCaptured();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, ec);
}

void GameHarness::WriteDataFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  fs::path p = fs::path(data_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameHarness::WriteDataFile(const std::string& relative, const std::string& text) const {
  WriteDataFile(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

bool GameHarness::Start() {
  // A second Start does nothing and reports success.
  if (running_) return true;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ResetStartupRecords();
  SetSaveFolderForTest(save_);
  // The working folder changes before GameInit so the game's relative paths resolve in the data
  // folder; on failure, running_ stays false.
  if (chdir(data_.c_str()) != 0) return false;
  Luna::SetPacing(false);
  Luna::SetFrameLimit(0);
  LunaRenderLog::Enable(true);
  GameInit();
  // running_ is set before SetUpGame so that the Stop below does the platform's shutdown.
  running_ = true;
  setUp_ = SetUpGame();
  if (!setUp_) {
    Stop();  // as GameMain does when the platform cannot start: no shutdown steps of the game
    return false;
  }
  return true;
}

namespace {
// Thread CPU time leaves out work done by other threads, such as audio.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}
}  // namespace

int GameHarness::Step(int frames, int buttons) {
  int done = 0;
  // done counts finished frames only. A frame whose MessageLoop returns false is not counted, and
  // a frame that clears running_ ends the loop.
  for (; done < frames && running_; ++done) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    SetScriptedButtons(buttons);
    if (!Luna::MessageLoop()) break;
    RunFrame();
    if (onEachFrame_)
      onEachFrame_(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                   ThreadCpuMs() - cpuStart);
  }
  return done;
}

void GameHarness::Stop(const std::function<void()>& between) {
  if (!running_) return;
  running_ = false;
  // The game's shutdown runs only when its set-up ran.
  if (setUp_) ShutdownGame();
  setUp_ = false;
  if (between) between();
  Luna::Shutdown();
  // The platform freed every texture and batch the game still held: forget them, so the next
  // test never reaches a freed batch through a slot.
  for (SpriteSlot& slot : SpriteSlots) slot = SpriteSlot{};
  LunaRenderLog::Clear();
  LunaRenderLog::Enable(false);
  SetScriptedButtons(-1);
  if (!previousDir_.empty() && chdir(previousDir_.c_str()) != 0) {
  }
}

const std::vector<LunaRenderLog::Entry>& GameHarness::Rendered() const { return LunaRenderLog::Entries(); }
const std::vector<std::string>& GameHarness::Log() const { return LunaLog::Captured(); }
// Only a whole line that matches exactly counts.
bool GameHarness::Logged(const std::string& line) const {
  const auto& log = LunaLog::Captured();
  return std::find(log.begin(), log.end(), line) != log.end();
}
void GameHarness::ClearLog() const { LunaLog::ClearCaptured(); }
