// Start-up, the frame loop's scene switch and shutdown, run headless through the harness.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Bgm.h"
#include "game/GameMain.h"
#include "core/Input.h"
#include "core/SaveFolder.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna.h"
#include "platform/Luna3D.h"
#include "support/Harness.h"
#include "support/PngWriter.h"
#include "support/WavWriter.h"

namespace {
namespace startup_test {

namespace fs = std::filesystem;

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The log lines whose text begins with one of the prefixes, in order, from `from` on.
std::vector<std::string> Lines(const std::vector<std::string>& log, std::initializer_list<const char*> prefixes,
                               size_t from = 0) {
  std::vector<std::string> out;
  for (size_t i = from; i < log.size(); ++i)
    for (const char* p : prefixes)
      if (StartsWith(log[i], p)) {
        out.push_back(log[i]);
        break;
      }
  return out;
}

int g_titleFrames, g_selectFrames, g_stageFrames;
}  // namespace

TEST(Startup, LoadsTheCommonResourcesInOrderWithTheirLogLines) {
  GameHarness h;
  h.WriteDataFile("img/system/wipe.png", MakeSolidPng(8, 8, 0xFFFFFFFF));
  h.WriteDataFile("img/addeffect.png", MakeSolidPng(8, 8, 0xFF00FF00));
  h.WriteDataFile("img/dodeza.png", MakeSolidPng(8, 8, 0xFFFF0000));
  // "img/system/shop.png" is missing.
  h.WriteDataFile("SE/jump.wav", MakeWav(22050, 1, 100));
  h.WriteDataFile("SE/stardust.wav", MakeWav(22050, 1, 100));
  h.WriteDataFile("voice/t_get26.wav", MakeWav(22050, 1, 100));
  CurrentScene = SceneStage;
  ASSERT_TRUE(h.Start());

  const auto& log = h.Log();
  size_t first = 0;
  while (first < log.size() && log[first] != "【loadSprite】 filename: img/system/wipe.png\n\n") ++first;
  ASSERT_LT(first, log.size());
  std::vector<std::string> expected = {
      "【loadSprite】 filename: img/system/wipe.png\n\n",
      "【loadSprite】 filename: img/addeffect.png\n\n",
      "【loadSprite】 filename: img/system/shop.png\n\n",
      "【 ! loadSprite Failed】",
      "【loadSprite】 filename: img/dodeza.png\n\n",
      "【loadFontSprite】 FontFileName: font.lfd\n",
      "【loadFontSprite】 FontFileName: font_stage.lfd\n",
      "【loadFontSprite】 FontFileName: font_shop.lfd\n",
  };
  EXPECT_EQ(Lines(log, {"【loadSprite】", "【 ! loadSprite", "【loadFontSprite】"}, first), expected);

  struct SlotCase {
    int slot, vertices;
    bool textured;
  } slots[] = {{9, 1200, true}, {35, 2200, true}, {10, 600, false}, {24, 900, true}};
  for (const SlotCase& c : slots) {
    const SpriteSlot& s = SpriteSlots[static_cast<size_t>(c.slot)];
    ASSERT_NE(s.sprite, nullptr) << c.slot;
    EXPECT_EQ(s.sprite->Capacity(), c.vertices) << c.slot;
    EXPECT_EQ(s.texture != nullptr, c.textured) << c.slot;
  }
  EXPECT_EQ(SpriteSlots.size(), 140u);
  EXPECT_EQ(FontSprites.size(), 3u);

  EXPECT_GE(SoundHandle("SE/jump.wav"), 0);
  EXPECT_EQ(SoundHandle("SE/coin.wav"), -1);  // missing: only that sound is silent
  EXPECT_GE(SoundHandle("voice/t_get26.wav"), 0);
  int a = SoundHandle("SE/stardust.wav"), b = SoundHandle("SE/stardust.wav", true);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_NE(a, b);
  for (int i = 0; i < kBossVoiceCount; ++i) EXPECT_EQ(BossVoiceHandles[i], -1);

  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_EQ(CurrentBgmNumber, 20);
  EXPECT_EQ(Luna::WindowTitle, "Dodeza and the Hour of the Roriza Divurar ver1.16");
  EXPECT_EQ(Luna::UseFlags, 3);
  EXPECT_EQ(Luna::FrameRate, 60);
  EXPECT_NE(LunaCamera::Current, -1);
  EXPECT_EQ(Luna3D::GetFilterEnable(), 1);
  EXPECT_EQ(Luna3D::GetBlendingType(), 1);
}

TEST(Startup, CommonResourcesPutTheTitleOnWhateverSceneWasSet) {
  GameHarness h;
  ASSERT_TRUE(h.Start());
  for (int scene : {5, 3, 7}) {
    CurrentScene = scene;
    LoadCommonResources();
    EXPECT_EQ(CurrentScene, SceneTitle);
    EXPECT_EQ(CurrentBgmNumber, 20);
  }
}

TEST(Startup, SaveFoldersAreMadeOrReportedTwice) {
  fs::path root = fs::temp_directory_path() / ("dodeza_savefolders_" + std::to_string(getpid()));
  fs::remove_all(root);
  SetSaveFolderForTest((root / "a" / "b").string() + "/");
  CreateSaveFolders();
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));

  // A plain file where the folder should be: the box (on standard error here), once per call.
  fs::create_directories(root);
  { std::ofstream(root / "file") << "x"; }
  SetSaveFolderForTest((root / "file" / "sub").string() + "/");
  testing::internal::CaptureStderr();
  GameInit();
  std::string err = testing::internal::GetCapturedStderr();
  const std::string box = "[エラー] セーブフォルダを作れませんでした。\nまるどか☆までご連絡ください。\n";
  size_t count = 0;
  for (size_t at = err.find(box); at != std::string::npos; at = err.find(box, at + 1)) ++count;
  EXPECT_EQ(count, 2u) << err;
  fs::remove_all(root);
  ResetStartupRecords();
}

TEST(FrameLoop, ASceneChangeTakesEffectTheNextFrame) {
  GameHarness h;
  ASSERT_TRUE(h.Start());
  g_titleFrames = g_selectFrames = g_stageFrames = 0;
  SetSceneFunctionForTest(SceneTitle, [] {
    ++g_titleFrames;
    CurrentScene = SceneStageSelect;
  });
  SetSceneFunctionForTest(SceneStageSelect, [] {
    ++g_selectFrames;
    CurrentScene = SceneStage;
  });
  SetSceneFunctionForTest(SceneStage, [] { ++g_stageFrames; });
  ASSERT_EQ(h.Step(1), 1);
  EXPECT_EQ(g_titleFrames, 1);
  EXPECT_EQ(g_selectFrames, 0);
  ASSERT_EQ(h.Step(1), 1);
  EXPECT_EQ(g_selectFrames, 1);
  EXPECT_EQ(g_stageFrames, 0);
  ASSERT_EQ(h.Step(2), 2);
  EXPECT_EQ(g_stageFrames, 2);
  EXPECT_EQ(g_titleFrames, 1);

  // Any other number: the frame is cleared and presented with nothing drawn.
  CurrentScene = 7;
  unsigned before = Luna::FrameCount();
  EXPECT_EQ(h.Step(3), 3);
  EXPECT_EQ(Luna::FrameCount(), before + 3);
  EXPECT_TRUE(h.Rendered().empty());
  EXPECT_EQ(g_stageFrames, 2);
}

TEST(FrameLoop, ScriptedButtonsReachTheInputWords) {
  GameHarness h;
  ASSERT_TRUE(h.Start());
  h.Step(1, BtnMagic | BtnLeft);
  EXPECT_EQ(InputState.pressed, BtnMagic | BtnLeft);
  h.Step(1, BtnMagic);
  EXPECT_EQ(InputState.held, BtnMagic);
  EXPECT_EQ(InputState.pressed, 0);
}

// A pad attached before the start is open when the key map is read, so a map that names it keeps
// it: with the keyboard switched off the pad alone drives the game, and the key configuration shows
// the pad (its rows read "PAD 0" while the player's keyboard flag is 0).
TEST(Startup, APadAttachedBeforeTheStartServesAPadOnlyKeyMap) {
  // The dummy video driver never gives the window the focus, and SDL drops pad presses of an
  // unfocused window unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
  ASSERT_GE(device, 0) << SDL_GetError();
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
  GameHarness h;
  std::ofstream(h.SaveDir() + "KeyMap.ini") << "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nPADNO=0\nKEYBOARD=0\nMAGIC=5\n";
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(CountPads(), 1);
  EXPECT_EQ(GetPadNumber(0), 0);
  EXPECT_EQ(GetPlayerKeyboardFlag(0), 0);
  EXPECT_EQ(KeyMap.systemKeyboard, 0);
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(pad, nullptr) << "the game opened it";
  SDL_JoystickSetVirtualButton(pad, 5, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(pad, 0, -32768);
  h.Step(1, -1);  // the devices, not scripted buttons
  EXPECT_EQ(InputState.pressed, BtnMagic | BtnLeft);
  h.Stop();
  // The platform's shutdown quit SDL, and the virtual pad went with it.
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_JOYSTICK));
}

TEST(Shutdown, ReleasesSlotsThenFontsAndLeavesNothingLoaded) {
  GameHarness h;
  for (const char* img : {"img/system/wipe.png", "img/addeffect.png", "img/system/shop.png", "img/dodeza.png"})
    h.WriteDataFile(img, MakeSolidPng(4, 4, 0xFFFFFFFF));
  ASSERT_TRUE(h.Start());
  h.Step(5);
  h.ClearLog();
  h.Stop([&] {
    std::vector<std::string> expected(15, "【releaseSprite】\n");
    for (int i = 0; i < 3; ++i) expected.push_back("【releaseFontSprite】\n");
    EXPECT_EQ(Lines(h.Log(), {"【release"}), expected);
    EXPECT_EQ(SpriteSlots[24].sprite, nullptr);
    EXPECT_EQ(SpriteSlots[24].texture, nullptr);
    EXPECT_EQ(SpriteSlots[10].sprite, nullptr);
    EXPECT_EQ(SpriteSlots[9].sprite, nullptr);
    EXPECT_NE(SpriteSlots[35].sprite, nullptr);  // slot 35 goes with the platform
    for (CFontSprite2D* f : FontSprites) EXPECT_EQ(f, nullptr);
    EXPECT_EQ(LunaCamera::Current, -1);
  });
  EXPECT_EQ(CSprite2D::LiveCount(), 0);
  EXPECT_EQ(CTexture::LiveCount(), 0);
  // A second run in the same process starts clean.
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(h.Step(2), 2);
  EXPECT_NE(SpriteSlots[24].texture, nullptr);
}

namespace {
// Texture destructions in order (the file name of each), and whether "globalsave.dat" already
// existed when the first one went.
std::vector<std::string> g_destroyed;
bool g_savedBeforeFirstRelease = false;
std::string g_savePath;
void (*g_destroyNext)(CTexture*) = nullptr;
void RecordDestroy(CTexture* t) {
  if (g_destroyed.empty()) g_savedBeforeFirstRelease = fs::exists(g_savePath);
  g_destroyed.push_back(fs::path(t->Key()).filename().string());
  if (g_destroyNext) g_destroyNext(t);
}
}  // namespace

TEST(Shutdown, ClosingTheWindowMidStageWritesTheGlobalSaveThenReleasesSlot24ThenSlots0To13) {
  GameHarness h;
  for (const char* img : {"img/system/wipe.png", "img/addeffect.png", "img/system/shop.png", "img/dodeza.png"})
    h.WriteDataFile(img, MakeSolidPng(4, 4, 0xFFFFFFFF));
  for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 50})
    h.WriteDataFile("img/s" + std::to_string(slot) + ".png", MakeSolidPng(4, 4, 0xFF000000u | unsigned(slot)));
  ASSERT_TRUE(h.Start());
  for (int slot : {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 50})
    LoadSpriteFile(("img/s" + std::to_string(slot) + ".png").c_str(), slot, 600);
  CurrentScene = SceneStage;
  ASSERT_EQ(h.Step(2), 2);
  g_savePath = h.SaveDir() + "globalsave.dat";
  ASSERT_FALSE(fs::exists(g_savePath));

  // The window closes: the loop grants no further frame.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(h.Step(1), 0);

  g_destroyed.clear();
  // Released pictures go at once, so their destruction shows the order of the releases.
  CTexture::SetReleasedLimit(0);
  g_destroyNext = LunaBackend::DestroyTexture;
  LunaBackend::DestroyTexture = RecordDestroy;
  h.Stop([&] {
    LunaBackend::DestroyTexture = g_destroyNext;
    CTexture::SetReleasedLimit(CTexture::kDefaultReleasedLimit);
    EXPECT_TRUE(g_savedBeforeFirstRelease);
    const std::vector<std::string> expected = {"dodeza.png", "s0.png",    "s1.png",   "s2.png",  "s3.png",
                                               "s4.png",     "s5.png",    "s6.png",   "s7.png",  "s8.png",
                                               "wipe.png",   "shop.png",  "s11.png",  "s12.png", "s13.png"};
    EXPECT_EQ(g_destroyed, expected);
    // The other slots are left to the platform's own shutdown.
    for (int slot : {14, 35, 50}) EXPECT_NE(SpriteSlots[static_cast<size_t>(slot)].texture, nullptr) << slot;
  });
  LunaBackend::DestroyTexture = g_destroyNext;
  EXPECT_TRUE(fs::exists(g_savePath));
  EXPECT_EQ(CTexture::LiveCount(), 0);
}

TEST(Startup, APlatformThatCannotStartEndsGameMainBeforeAnyLoad) {
  GameHarness h;  // folders and the log; GameMain starts the platform itself here
  ResetStartupRecords();
  SetSaveFolderForTest(h.SaveDir());
  // No video driver by that name, and no display for a box that would wait for a click.
  std::string video = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ASSERT_TRUE(GameInit());
  h.ClearLog();
  testing::internal::CaptureStderr();
  GameMain();
  std::string err = testing::internal::GetCapturedStderr();
  Luna::Shutdown();
  setenv("SDL_VIDEODRIVER", video.c_str(), 1);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);

  EXPECT_NE(err.find("[ERROR] "), std::string::npos) << err;  // the platform's own message
  // Nothing loaded, and no shutdown steps either: the log holds the platform's message alone.
  ASSERT_EQ(h.Log().size(), 1u);
  EXPECT_EQ(h.Log()[0].rfind("【MessageBox】 ERROR: Failed to create the window.", 0), 0u) << h.Log()[0];
  EXPECT_EQ(SpriteSlots[24].sprite, nullptr);
  EXPECT_FALSE(fs::exists(h.SaveDir() + "globalsave.dat"));
}

}  // namespace startup_test
}  // namespace
