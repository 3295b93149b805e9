#include "screens/TitleFixture.h"

#include "core/Input.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "screens/Title.h"
#include "support/WavWriter.h"

// Outside the file's namespace: the definitions of what TitleFixture.h declares for the title tests.
const char* const kTitleSounds[6] = {"SE/submenuopen.wav", "SE/titledecide.wav", "SE/menucancel.wav",
                                     "voice/ac_01.wav",    "voice/ac_02.wav",    "voice/ac_03.wav"};

void TitleTest::SetUp() {
  // Long enough that a sound started by a frame is still sounding when the test looks.
  for (const char* f : kTitleSounds) h_.WriteDataFile(f, MakeWav(8000, 1, 8000 * 3));
  ASSERT_TRUE(h_.Start());
  std::vector<uint32_t> pixels(static_cast<size_t>(kSheetSide) * kSheetSide, 0xFFFFFFFFu);
  sheet_ = CTexture::CreateFromPixels("title-test:blank", kSheetSide, kSheetSide, std::move(pixels));
  BindSheets();
  Luna3D::SetFilterEnable(0);
  SetGameRandState(1);
  Hush();
}

void TitleTest::TearDown() {
  // Our own reference goes first; the platform's shutdown frees what the slots still hold.
  if (sheet_) sheet_->Release();
  sheet_ = nullptr;
  h_.Stop();
  Luna3D::SetFilterEnable(1);
}

void TitleTest::BindSheets() {
  for (int slot : {0, 1, 2, 3, 4, 24, 42, 9, 35}) {
    SpriteSlot& s = SpriteSlots[static_cast<size_t>(slot)];
    if (!s.sprite) continue;
    if (s.texture) s.texture->Release();
    sheet_->AddRef();
    s.texture = sheet_;
    s.sprite->SetTexture(0, sheet_);
  }
}

void TitleTest::AtMenu(int item, int frames) {
  ResetTitle();
  TitleData.item = item;
  TitleData.frames = frames;
  Idle();  // a frame with nothing down, so the next one's buttons count as pressed
}

bool TitleTest::Playing(const char* path) { return LunaSound::IsPlaying(SoundHandle(path)); }

void TitleTest::Hush() {
  for (const char* f : kTitleSounds) LunaSound::Stop(SoundHandle(f));
}

std::vector<QuadRecord> QuadsAt(const std::vector<QuadRecord>& quads, float x, float y, float w, float h) {
  std::vector<QuadRecord> out;
  for (const QuadRecord& q : quads)
    if (q.x == x && q.y == y && q.w == w && q.h == h) out.push_back(q);
  return out;
}
