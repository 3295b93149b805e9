// The options screen: volume steps and bounds, the filter row, the voice sample's cooldown, and
// what reaches the sounds when the screen closes.
#include "core/GameData.h"
#include "core/Input.h"
#include "core/Sound.h"
#include "platform/Luna3D.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "screens/Config.h"
#include "screens/Title.h"
#include "screens/TitleFixture.h"
#include "stage/Player.h"

namespace {
namespace options_test {

namespace {

// Fixture for the options screen, built on the title-screen fixture; each test opens the screen
// with Open and then drives it with Press, Tap and Idle.
class OptionsTest : public TitleTest {
 protected:
  // Puts the title on menu entry 1 with the options open at `row`. It clears the voice cooldown so
  // the test's first voice change can play its sample, and calls Hush last so later Playing checks
  // only see sounds from after opening.
  void Open(int row) {
    AtMenu(1);
    TitleData.optionsOpen = 1;
    optionsRow = row;
    Player.voiceCooldown = 0;
    Hush();
  }
};

// Returns a writable reference to the volume the row edits: row 0 is music, row 1 is effects, and
// any other row is voice.
int& Volume(int row) {
  GameDataRecord& g = GameData;
  return row == 0 ? g.bgmVolume : row == 1 ? g.seVolume : g.voiceVolume;
}

}  // namespace

// A step that would leave 0..100 is refused, not clamped: 97 + 5 = 102 stays at 97, and 3 - 5 = -2
// stays at 3. Steps that land exactly on a bound are allowed (5 to 0, 95 to 100). Left and Right
// held together leave the value unchanged, and no case moves the cursor.
TEST_F(OptionsTest, VolumesMoveInStepsOfFiveWithinTheirBounds) {
  struct Case {
    int row, from, button, to;
  } cases[] = {
      {0, 0, BtnLeft, 0},     {0, 100, BtnRight, 100}, {0, 97, BtnRight, 97}, {0, 97, BtnLeft, 92},
      {1, 5, BtnLeft, 0},     {1, 95, BtnRight, 100},  {1, 3, BtnLeft, 3},    {2, 60, BtnLeft, 55},
      {2, 100, BtnRight, 100}, {2, 0, BtnRight, 5},    {1, 50, BtnLeft | BtnRight, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.from);
    Open(c.row);
    Volume(c.row) = c.from;
    Press(c.button);
    EXPECT_EQ(Volume(c.row), c.to);
    EXPECT_EQ(optionsRow, c.row);
  }
}

// Only the effect sample played on the row takes the new effects volume (65) at once; the other
// effects keep 70 until the screen closes. A voice change sets the voice sample to 80 at once.
TEST_F(OptionsTest, TheEffectSampleSoundsAtTheNewVolumeAndTheRestFollowOnClosing) {
  GameData.seVolume = 70;
  GameData.voiceVolume = 75;
  ApplySoundVolumes();
  Open(1);
  Tap(BtnLeft);
  EXPECT_EQ(GameData.seVolume, 65);
  EXPECT_TRUE(Playing("SE/submenuopen.wav"));
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/submenuopen.wav")), 65.0f);
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/menucancel.wav")), 70.0f);  // not yet
  Tap(BtnDown);
  Tap(BtnRight);
  EXPECT_EQ(GameData.voiceVolume, 80);
  EXPECT_EQ(LunaSound::Volume(SoundHandle("voice/ac_02.wav")), 80.0f);
  EXPECT_EQ(LunaSound::Volume(SoundHandle("voice/t_get26.wav")), -1.0f);  // not loaded here
  Hush();
  Press(BtnJump);  // closes from any row
  EXPECT_EQ(TitleData.optionsOpen, 0);
  EXPECT_EQ(TitleData.frames, 0);
  EXPECT_TRUE(Playing("SE/menucancel.wav"));
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/menucancel.wav")), 65.0f);
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/titledecide.wav")), 65.0f);
}

// Row 5 closes the screen with the cancel sound. Row 3 opens key configuration instead, silently,
// and does not push the pending volume of 40 to the sounds.
TEST_F(OptionsTest, TheBackRowClosesOnConfirmAndTheKeyRowHandsOverWithoutApplyingTheVolumes) {
  Open(5);
  Press(BtnMagic);
  EXPECT_EQ(TitleData.optionsOpen, 0);
  EXPECT_TRUE(Playing("SE/menucancel.wav"));

  Open(1);
  const float before = LunaSound::Volume(SoundHandle("SE/titledecide.wav"));
  // If the volume were already 40, the final equality could not show that the hand-over skipped
  // applying the volumes.
  ASSERT_NE(before, 40.0f);
  GameData.seVolume = 40;
  Press(BtnMagic);  // nothing on a volume row
  EXPECT_EQ(TitleData.optionsOpen, 1);
  optionsRow = 3;
  Idle();
  Hush();
  Press(BtnMagic);
  EXPECT_EQ(TitleData.optionsOpen, 0);
  EXPECT_EQ(TitleData.keyConfigOpen, 1);
  EXPECT_EQ(TitleData.frames, 0);
  EXPECT_FALSE(Playing("SE/menucancel.wav"));
  // Only closing the options gives every sound its volume; the hand-over does not.
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/titledecide.wav")), before);
}

// Up from row 0 wraps to row 5. The Left pressed in the same frame is not applied to the music
// volume, and the cursor move plays submenuopen.
TEST_F(OptionsTest, UpFromTheFirstRowOnlyMovesTheCursor) {
  Open(0);
  GameData.bgmVolume = 50;
  Press(BtnUp | BtnLeft);
  EXPECT_EQ(optionsRow, 5);
  EXPECT_EQ(GameData.bgmVolume, 50);
  EXPECT_TRUE(Playing("SE/submenuopen.wav"));
  Tap(BtnDown);
  EXPECT_EQ(optionsRow, 0);
  // Down past the last row lands on the music row and acts on it in the same frame.
  optionsRow = 5;
  Press(BtnDown | BtnRight);
  EXPECT_EQ(optionsRow, 0);
  EXPECT_EQ(GameData.bgmVolume, 55);
}

// Left turns filtering off in both the saved data and the renderer. Left and Right together end
// with the filter on.
TEST_F(OptionsTest, TheFilterRowSwitchesSamplingAndBothDirectionsEndLinear) {
  Open(4);
  Tap(BtnLeft);
  EXPECT_EQ(GameData.textureFilter, 0);
  EXPECT_EQ(Luna3D::GetFilterEnable(), 0);
  EXPECT_TRUE(Playing("SE/titledecide.wav"));
  // Source y of the filter row's first quad: 26 while filtering is off, 0 once it is on.
  auto filterQuad = [&] { return QuadsAt(Quads(2), 500, 355, 55, 26).at(0).sy; };
  EXPECT_EQ(filterQuad(), 26.0f);
  Hush();
  Press(BtnLeft | BtnRight);
  EXPECT_EQ(GameData.textureFilter, 1);
  EXPECT_EQ(Luna3D::GetFilterEnable(), 1);
  EXPECT_TRUE(Playing("SE/titledecide.wav"));
  Luna3D::SetFilterEnable(0);  // the fixture reads sources without the half-texel inset
  Idle();
  EXPECT_EQ(filterQuad(), 0.0f);
}

// The first change picks a voice with rand() % 3 and starts a 20-frame cooldown. A change inside
// the cooldown still steps the volume (50 to 60) but plays no voice.
TEST_F(OptionsTest, TwoVoiceChangesWithinTwentyFramesPlayOneSample) {
  Open(2);
  GameData.voiceVolume = 50;
  SetGameRandState(1);  // the first rand() is 41: 41 % 3 picks the third voice
  Press(BtnRight);
  EXPECT_EQ(Player.voiceChoice, 2);
  EXPECT_TRUE(Playing("voice/ac_03.wav"));
  EXPECT_EQ(Player.voiceCooldown, 20);
  Hush();
  Idle(10);
  Press(BtnRight);
  EXPECT_EQ(GameData.voiceVolume, 60);
  for (const char* v : {"voice/ac_01.wav", "voice/ac_02.wav", "voice/ac_03.wav"}) EXPECT_FALSE(Playing(v)) << v;
  Idle(9);  // the 20th frame after the first sample
  EXPECT_EQ(Player.voiceCooldown, 0);
  Press(BtnLeft);
  // After seed 1 the next rand() is 18467, and 18467 % 3 is 2.
  EXPECT_EQ(Player.voiceChoice, 18467 % 3);
  EXPECT_TRUE(Playing("voice/ac_01.wav") || Playing("voice/ac_02.wav") || Playing("voice/ac_03.wav"));
}

// Each volume is drawn as three digit quads placed 16 apart from x 495, with source x 603 + 14 ×
// digit. Leading zeros are drawn, so 5 shows as 0, 0, 5.
TEST_F(OptionsTest, TheScreenShowsEachVolumeAsThreeDigitsAndTheCursorRow) {
  Open(2);
  GameData.bgmVolume = 100;
  GameData.seVolume = 60;
  GameData.voiceVolume = 5;
  Idle();
  const struct {
    float y;
    int digits[3];
  } rows[] = {{143, {1, 0, 0}}, {196, {0, 6, 0}}, {250, {0, 0, 5}}};
  for (const auto& r : rows) {
    for (int k = 0; k < 3; ++k) {
      auto q = QuadsAt(Quads(2), 495.0f + 16 * k, r.y, 14, 23);
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(q[0].sx, 603.0f + 14 * r.digits[k]) << r.y << " " << k;
    }
  }
  // The cursor bar sits at y 135 + 54 × row for row 2; row 5's bar sits at 424.
  EXPECT_EQ(QuadsAt(Quads(2), 203, 135 + 54 * 2, 184, 38).size(), 1u);
  optionsRow = 5;
  Idle();
  EXPECT_EQ(QuadsAt(Quads(2), 203, 424, 184, 38).size(), 1u);
  // The tab slides in from -50 by 2 a frame and rests at 20.
  EXPECT_EQ(TitleData.tabX, -46.0f);
  Idle(40);
  EXPECT_EQ(TitleData.tabX, 20.0f);
  EXPECT_EQ(QuadsAt(Quads(2), 20, 69, 29, 57).at(0).sx, 842.0f);
}

}  // namespace options_test
}  // namespace
