// Start-up, the frame loop with its scene switch, and shutdown.
#include "game/GameMain.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveFolder.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/SaveData.h"
#include "platform/BGMPlayer.h"
#include "platform/CFontSprite2D.h"
#include "platform/Luna.h"
#include "platform/Luna3D.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"
#include "platform/LunaSound.h"
#include "screens/StageSelect.h"
#include "screens/Title.h"
#include "stage/ObjectLists.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"


namespace {
constexpr uint32_t kClearColour = 0xff5a5a78;
bool g_depthStencil = false;

struct SceneEntry {
  int scene;
  void (*update)();
};
// The scene switch: CurrentScene selects one function; other values draw nothing.
constexpr std::array<SceneEntry, 3> kDefaultScenes = {{
    {SceneTitle, UpdateTitle},
    {SceneStageSelect, UpdateStageSelect},
    {SceneStage, UpdateStageScene},
}};
std::array<SceneEntry, 3> g_scenes = kDefaultScenes;  // tests may replace a scene's function

struct SpriteLoad {
  const char* path;
  int slot;
  int vertices;
};
// The sprite slots that live from start-up to exit.
const SpriteLoad kCommonSprites[] = {
    {"img/system/wipe.png", 9, 1200},
    {"img/addeffect.png", 35, 2200},
    {"img/system/shop.png", 10, 600},
    {"img/dodeza.png", 24, 900},
};

struct FontLoad {
  const char* file;
  int vertices;
};
const FontLoad kFonts[3] = {{"font.lfd", 2048}, {"font_stage.lfd", 1024}, {"font_shop.lfd", 1024}};

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder, and any missing folder above it (the application-data folder itself may not
// exist yet on a fresh system).
bool MakeFolders(const std::string& path) {
  if (IsFolder(path)) return true;
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (!IsFolder(part) && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  if (!IsFolder(path) && mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return IsFolder(path);
}

// The title music at start-up: it goes on only when it is the current number and its object
// still plays; otherwise it starts afresh, also when an earlier attempt found no track (which
// PlayBGM alone would not try again for the same number).
void PlayTitleMusic() {
  constexpr int kTitleBgm = 20;
  if (CurrentBgmNumber == kTitleBgm && !(CurrentBgm && CurrentBgm->IsPlaying())) CurrentBgmNumber = -1;
  PlayBGM(kTitleBgm);
}

}  // namespace

bool GameInit() {
  Luna::WindowTitle = "Dodeza and the Hour of the Roriza Divurar ver1.16";
  Luna::Scale2D = 1.0f;
  Luna::ScreenWidth = 800;
  Luna::ScreenHeight = 600;
  Luna::Windowed = 1;
  Luna::ShowFpsInCaption = 1;
  Luna::ShowCursor = 1;
  Luna::FrameRate = 60;

  LunaFile::SetPackFile(0, "datae", "datae.bin");
  LunaFile::SetPackFile(1, "data2", "data2.bin");
  LunaFile::SetPackFile(2, "data", "data.bin");

  Luna::UseFlags = 3;  // input and sound
  LunaSound::SetAyamePath(".\\Ayame.dll");
  CreateSaveFolders();

  SpriteSlots.assign(kSpriteSlotCount, SpriteSlot{});
  FontSprites.assign(3, nullptr);
  LunaCamera::Current = -1;
  LunaSound::SlotCount = 240;

  CreateSaveFolders();
  // The single running copy is decided in the save folder: two copies never share one.
  Luna::LockFolder = SaveFolderPath();
  return true;
}

void CreateSaveFolders() {
  const std::string& parent = SaveParentFolderPath();
  const std::string& folder = SaveFolderPath();
  const std::string* failed = !MakeFolders(parent) ? &parent : !MakeFolders(folder) ? &folder : nullptr;
  if (failed) Luna::MessageBox("セーブフォルダを作れませんでした。\nまるどか☆までご連絡ください。", "エラー", failed->c_str());
}

bool SetUpGame() {
  if (!Luna::Start()) return false;

  Luna3D::SetColorkeyEnable(1);
  Luna3D::SetFilterEnable(1);  // every start renders linear; the saved option applies only when changed
  Luna3D::SetBlendingType(1);
  Luna3D::SetZBufferEnable(1);

  g_depthStencil = Luna3D::CreateDepthStencil(800, 600, 1);

  LunaCamera::Current = LunaCamera::Create();
  LunaCamera::SetProjection(LunaCamera::Current, 1.0471976f, 1.0f, 1000.0f, 1.3333334f);

  Luna3D::SetZBufferEnable(1);
  Luna3D::SetZWriteEnable(1);
  Luna3D::SetCullMode(3);

  // The music engine: bound, started on the mixer, and given its two data roots. Without it
  // the game runs without music.
  if (LoadBGMPlayer()) {
    BGM_Initialize(nullptr);
    BGM_SetRootPath(0, "data2", "data2.bin");
    BGM_SetRootPath(1, "data", "data.bin");
  }

  LoadCommonResources();
  LoadKeyMap();
  return true;
}

void GameMain() {
  if (!SetUpGame()) return;
  while (Luna::MessageLoop()) RunFrame();
  ShutdownGame();
}

void RunFrame() {
  Luna3D::Clear(kClearColour, 1.0f);
  UpdateInput();
  TickPlayTime();
  if (LunaCamera::Current != -1) {
    LunaCamera::TransformInit(LunaCamera::Current);
    LunaCamera::LookAt(LunaCamera::Current, 0.0f, 0.0f, -50.0f, 0.0f, 0.0f, 0.0f);
    LunaCamera::Update(LunaCamera::Current);
    LunaCamera::SetDevice(LunaCamera::Current);
  }
  // Read once: a scene that switches CurrentScene is followed by the new one next frame.
  int scene = CurrentScene;
  for (const SceneEntry& e : g_scenes) {
    if (e.scene == scene) {
      if (e.update) e.update();
      break;
    }
  }
  Luna3D::Refresh();
}

void ShutdownGame() {
  WriteGlobalSave();
  FreeStageList();
  DeleteObjectLists();
  if (g_depthStencil) Luna3D::ReleaseDepthStencil();
  g_depthStencil = false;

  ReleaseSpriteSlot(24);
  for (int slot = 0; slot <= 13; ++slot) ReleaseSpriteSlot(slot);

  UnloadBGMPlayer();

  for (CFontSprite2D*& font : FontSprites) {
    if (font) font->Release();
    font = nullptr;
    LogPrintf("【releaseFontSprite】\n");
  }

  if (LunaCamera::Current != -1) LunaCamera::Release(LunaCamera::Current);
  LunaCamera::Current = -1;
}

void LoadCommonResources() {
  CreateStageList();
  LoadStageList();
  LoadGlobalSave();
  CreatePlayerBulletPool();
  CreateEffectPool();
  LoadTitleImages();
  ResetTitle();

  {
    std::vector<std::string> paths;
    for (const SpriteLoad& s : kCommonSprites) paths.emplace_back(s.path);
    const PicturesAhead ahead(paths);
    for (const SpriteLoad& s : kCommonSprites) LoadSpriteFile(s.path, s.slot, s.vertices);
  }

  if (FontSprites.size() < 3) FontSprites.resize(3, nullptr);
  for (int i = 0; i < 3; ++i) {
    FontSprites[static_cast<size_t>(i)] = CFontSprite2D::Create(kFonts[i].file, ".tga", 14, kFonts[i].vertices);
    LogPrintf("【loadFontSprite】 FontFileName: %s\n", kFonts[i].file);
  }

  LoadCommonSounds();
  ApplySoundVolumes();

  CurrentScene = SceneTitle;
  PlayTitleMusic();
}

void SetSceneFunctionForTest(int scene, void (*update)()) {
  for (SceneEntry& e : g_scenes)
    if (e.scene == scene) e.update = update;
}

void ResetSceneFunctionsForTest() { g_scenes = kDefaultScenes; }
