// The real program when its window manager ends under it (killed, or crashed), seen from outside
// as the player sees it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/DesktopTools.h"
#include "support/ProgramRunner.h"
#include "support/VirtualDisplay.h"
#include "support/WindowOnDisplay.h"

namespace {
namespace program_window_manager_test {

using ProgramWindowManager = ProgramTest;

// openbox killed with the game at its title: the window lost its focus with it, and with no window
// manager nobody reports it coming back, yet keys pressed in the window reach it (the X server's
// own focus follows the pointer). The game takes them as the player's return and plays on: Z opens
// the file select, and Z there starts the game, whose world map loads its pictures.
TEST_F(ProgramWindowManager, KilledUnderTheTitleTheGamePlaysOnWithTheKeys) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  const std::string openbox = InstalledTool("openbox");
  if (openbox.empty()) SKIP_WITHOUT_TOOL(WindowManagerLacking("openbox"));
  if (!WindowOnDisplay::CanType()) SKIP_WITHOUT_TOOL("no XTest library to press keys with (libxtst6)");
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  WindowOnDisplay window(display.name);
  ASSERT_TRUE(window.Connected());
  ProgramOnDisplay manager;
  ASSERT_TRUE(manager.Start(display.name, {openbox, "--sm-disable"}));
  const auto within = [](auto holds, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!holds() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return holds();
  };
  ASSERT_TRUE(within([&] { return window.WindowManagerRuns(); }, 60) && window.FramesNewWindows(60))
      << "openbox did not start";

  ProgramRun run("killed");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, display.name));
  ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
  ASSERT_TRUE(within([&] { return window.Framed(); }, 60)) << "openbox did not frame the window";
  ASSERT_TRUE(manager.End(SIGKILL));
  // The X server gives the window back to the root window as its frame goes.
  ASSERT_TRUE(within([&] { return !window.Framed(); }, 60)) << "the window stayed in openbox's frame";

  // Each press held a while, so that a frame sees it on a machine busy enough to run few of them.
  const std::string worldMap = "【loadSprite】 filename: img/stageselect/";
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (run.Running() && run.Out().find(worldMap) == std::string::npos && std::chrono::steady_clock::now() < end) {
    ASSERT_TRUE(window.Type("z", true));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(window.Type("z", false));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ASSERT_TRUE(run.Running()) << run.Err();
  EXPECT_NE(run.Out().find(worldMap), std::string::npos) << "no frame ran on Z: the world map never loaded";
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
}

}  // namespace program_window_manager_test
}  // namespace
