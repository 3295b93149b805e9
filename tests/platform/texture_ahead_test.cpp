// Pictures decoded ahead of their loads: taken by the loads without a decode, within their budget,
// decoded again when the file changed, dropped when no longer wanted, held as they are when alive
// or kept, and, without helper threads, loaded as they always were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "platform/CTexture.h"
#include "platform/HelperThread.h"
#include "support/PngWriter.h"
#include "support/StageRunner.h"
#include "support/TgaWriter.h"

namespace {
namespace texture_ahead_test {

namespace {
class TextureAheadTest : public PictureFilesTest {
 protected:
  void SetUp() override {
    PictureFilesTest::SetUp();
    CTexture::SetReleasedLimit(8 * kBytes);
    CTexture::SetAheadLimit(CTexture::kDefaultAheadLimit);
  }
  void TearDown() override {
    LunaThread::FailStartForTest(false);
    CTexture::DropAhead();
    CTexture::SetAheadLimit(CTexture::kDefaultAheadLimit);
    CTexture::SetReleasedLimit(CTexture::kDefaultReleasedLimit);
  }
  static std::vector<std::string> Names(std::initializer_list<int> pictures) {
    std::vector<std::string> out;
    for (int i : pictures) out.push_back(Name(i));
    return out;
  }
  // Asked for ahead, on helper threads as while play goes on: frames until every one is a texture
  // (ten frames where no helper can start).
  static void AheadOnHelpers(const std::vector<std::string>& names, bool helpers = true) {
    CTexture::DecodeAhead(names, false);
    if (!helpers) {
      for (int f = 0; f < 10; ++f) CTexture::UpdateAhead();
      return;
    }
    StageRunner::FinishDecodingAhead();
  }
};
}  // namespace

// At a map's load (decoded at once) and while play goes on (on helpers, a texture a frame), the
// loads find the pictures decoded: the same pixels, the store's reference handed over.
TEST_F(TextureAheadTest, PicturesDecodedAheadAreLoadedWithoutADecode) {
  for (bool now : {true, false}) {
    SCOPED_TRACE(now ? "at once" : "on helper threads");
    const int live = CTexture::LiveCount();
    const int ahead = CTexture::AheadDecodeCount();
    if (now)
      CTexture::DecodeAhead(Names({0, 1, 2}), true);
    else
      AheadOnHelpers(Names({0, 1, 2}));
    ASSERT_TRUE(CTexture::AheadReady());
    EXPECT_EQ(CTexture::AheadDecodeCount() - ahead, 3);
    EXPECT_EQ(CTexture::AheadBytes(), 3 * kBytes);
    EXPECT_EQ(CTexture::LiveCount(), live + 3);

    const int decodes = CTexture::DecodeCount();
    const std::vector<CTexture*> got = CTexture::CreateFromFiles(Names({0, 2}));
    bool decoded = true;
    CTexture* one = Load(1, decoded);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(CTexture::DecodeCount(), decodes);
    EXPECT_EQ(CTexture::AheadBytes(), 0u);
    EXPECT_EQ(CTexture::LiveCount(), live + 3);
    const CTexture* textures[] = {got[0], one, got[1]};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(textures[i], nullptr) << i;
      EXPECT_EQ(textures[i]->RefCount(), 1) << i;
      EXPECT_EQ(textures[i]->ReadPixels(), Pattern(static_cast<uint32_t>(i))) << i;
    }
    for (CTexture* t : got) t->Release();
    one->Release();
    EXPECT_EQ(CTexture::LiveCount(), live);
    // Let go of, they are kept among the released as any loaded picture is.
    EXPECT_EQ(CTexture::ReleasedBytes(), 3 * kBytes);
    CTexture::SetReleasedLimit(0);  // emptied for the next case
    CTexture::SetReleasedLimit(8 * kBytes);
  }
}

// Pictures are decoded ahead in the order they are needed while they fit the budget; the rest
// are decoded by their loads.
TEST_F(TextureAheadTest, TheBudgetBoundsWhatIsDecodedAhead) {
  struct Case {
    size_t limit;
    int ahead;  // of pictures 0, 1, 2 in that order
  };
  for (const Case c : {Case{0, 0}, Case{kBytes - 1, 0}, Case{kBytes, 1}, Case{2 * kBytes + kBytes / 2, 2},
                       Case{3 * kBytes, 3}}) {
    SCOPED_TRACE(c.limit);
    CTexture::SetAheadLimit(c.limit);
    for (bool now : {true, false}) {
      CTexture::DropAhead();
      if (now)
        CTexture::DecodeAhead(Names({0, 1, 2}), true);
      else
        AheadOnHelpers(Names({0, 1, 2}));
      EXPECT_LE(CTexture::AheadBytes(), c.limit);
      EXPECT_EQ(CTexture::AheadBytes(), static_cast<size_t>(c.ahead) * kBytes);
      for (int i = 0; i < 3; ++i) {
        bool decoded = false;
        CTexture* t = Load(i, decoded);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(decoded, i >= c.ahead) << i;
        EXPECT_EQ(t->ReadPixels(), Pattern(static_cast<uint32_t>(i)));
        t->Release();
      }
      CTexture::SetReleasedLimit(0);
      CTexture::SetReleasedLimit(8 * kBytes);
    }
  }
}

// A file rewritten after it was read ahead is decoded again by its load, whether it was already
// a texture or its job still waits for a helper; the others are taken as they were. A file taken
// away is found by no load.
TEST_F(TextureAheadTest, AFileChangedAfterItWasReadIsDecodedAgain) {
  for (bool helpers : {true, false}) {
    SCOPED_TRACE(helpers ? "made a texture" : "waiting for a helper that never started");
    for (int i = 0; i < 2; ++i) Write(i, Pattern(static_cast<uint32_t>(i)));
    LunaThread::FailStartForTest(!helpers);
    AheadOnHelpers(Names({0, 1}), helpers);
    EXPECT_EQ(CTexture::AheadReady(), helpers);
    h_.WriteDataFile(Name(0), MakePng(kSide, kSide, Pattern(77)));
    bool decoded = false;
    CTexture* changed = Load(0, decoded);
    ASSERT_NE(changed, nullptr);
    EXPECT_TRUE(decoded);
    EXPECT_EQ(changed->ReadPixels(), Pattern(77));
    EXPECT_EQ(changed->RefCount(), 1);
    CTexture* same = Load(1, decoded);
    EXPECT_EQ(decoded, !helpers);  // without a helper only the first file was read
    EXPECT_EQ(same->ReadPixels(), Pattern(1));
    EXPECT_EQ(CTexture::AheadBytes(), 0u);
    same->Release();
    changed->Release();
    LunaThread::FailStartForTest(false);
    CTexture::SetReleasedLimit(0);
    CTexture::SetReleasedLimit(8 * kBytes);
  }
  // Taken away after it was decoded ahead: its load finds no file, as it would have.
  AheadOnHelpers(Names({2}));
  ASSERT_TRUE(CTexture::AheadReady());
  std::filesystem::remove(h_.DataDir() + Name(2));
  bool decoded = true;
  EXPECT_EQ(Load(2, decoded), nullptr);
  EXPECT_FALSE(decoded);
}

// A request names all that is wanted: what it no longer names is dropped (not kept among the
// released in place of what was), what it still names is not decoded twice; leaving the stage
// (nothing named) drops everything, a decode a helper has under way included.
TEST_F(TextureAheadTest, WhatIsNoLongerWantedIsDropped) {
  const int live = CTexture::LiveCount();
  CTexture::DecodeAhead(Names({0, 1}), true);
  const int ahead = CTexture::AheadDecodeCount();
  CTexture::DecodeAhead(Names({1, 2}), true);
  EXPECT_EQ(CTexture::AheadDecodeCount() - ahead, 1);  // 2 only
  EXPECT_EQ(CTexture::AheadBytes(), 2 * kBytes);
  EXPECT_EQ(CTexture::LiveCount(), live + 2);
  EXPECT_EQ(CTexture::ReleasedBytes(), 0u);
  bool decoded = false;
  CTexture* zero = Load(0, decoded);
  EXPECT_TRUE(decoded);
  zero->Release();

  CTexture::DecodeAhead(Names({3, 4}), false);
  CTexture::UpdateAhead();  // 3 read and handed to a helper
  CTexture::DropAhead();
  EXPECT_EQ(CTexture::AheadBytes(), 0u);
  EXPECT_EQ(CTexture::LiveCount(), live);
  EXPECT_EQ(CTexture::ReleasedBytes(), kBytes);  // picture 0, as its load let it go
  for (int f = 0; f < 5; ++f) CTexture::UpdateAhead();
  EXPECT_EQ(CTexture::LiveCount(), live);
  for (int i : {1, 3}) {
    CTexture* t = Load(i, decoded);
    EXPECT_TRUE(decoded) << i;
    t->Release();
  }
}

// A picture alive when it is asked for is held as it is: its slot may let it go, and the next
// load still finds it without a decode. One kept among the released comes back into the store.
// A picture alive whose file has changed since is left to its loads (which share it, as ever).
TEST_F(TextureAheadTest, PicturesAliveOrKeptAreHeldAsTheyAre) {
  bool decoded = false;
  CTexture* alive = Load(0, decoded);
  CTexture* released = Load(1, decoded);
  released->Release();
  ASSERT_EQ(CTexture::ReleasedBytes(), kBytes);
  const int ahead = CTexture::AheadDecodeCount();
  CTexture::DecodeAhead(Names({0, 1}), false);
  EXPECT_EQ(CTexture::AheadDecodeCount(), ahead);
  EXPECT_TRUE(CTexture::AheadReady());
  EXPECT_EQ(CTexture::AheadBytes(), 2 * kBytes);
  EXPECT_EQ(CTexture::ReleasedBytes(), 0u);
  alive->Release();  // the talk that used it ends
  EXPECT_EQ(CTexture::ReleasedBytes(), 0u);
  for (int i : {0, 1}) {
    CTexture* again = Load(i, decoded);
    EXPECT_FALSE(decoded) << i;
    EXPECT_EQ(again->ReadPixels(), Pattern(static_cast<uint32_t>(i)));
    EXPECT_EQ(again->RefCount(), 1);
    again->Release();
  }

  CTexture* kept = Load(2, decoded);
  h_.WriteDataFile(Name(2), MakePng(kSide, kSide, Pattern(99)));
  CTexture::DecodeAhead(Names({2}), true);
  EXPECT_EQ(CTexture::AheadBytes(), 0u);
  CTexture* shared = Load(2, decoded);
  EXPECT_EQ(shared, kept);
  EXPECT_FALSE(decoded);
  shared->Release();
  kept->Release();
}

// Where no helper thread can be started, a request made while play goes on decodes nothing
// ahead and waits for nothing: the loads decode as they always did. One made under a transition
// decodes at once on the asking thread.
TEST_F(TextureAheadTest, WithoutHelperThreadsTheLoadsDecodeAsBefore) {
  LunaThread::FailStartForTest(true);
  const int ahead = CTexture::AheadDecodeCount();
  AheadOnHelpers(Names({0, 1, 2}), false);
  EXPECT_EQ(CTexture::AheadDecodeCount(), ahead);
  EXPECT_TRUE(h_.Logged("[Luna] a helper thread could not be started (Resource temporarily unavailable): the "
                        "pictures are decoded when they are loaded\n"));
  int decodes = CTexture::DecodeCount();
  std::vector<CTexture*> got = CTexture::CreateFromFiles(Names({0, 1, 2}));
  EXPECT_EQ(CTexture::DecodeCount() - decodes, 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(got[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(got[static_cast<size_t>(i)]->ReadPixels(), Pattern(static_cast<uint32_t>(i)));
    got[static_cast<size_t>(i)]->Release();
  }
  EXPECT_EQ(CTexture::AheadBytes(), 0u);

  CTexture::SetReleasedLimit(0);
  CTexture::DecodeAhead(Names({3, 4}), true);
  EXPECT_EQ(CTexture::AheadDecodeCount() - ahead, 2);
  decodes = CTexture::DecodeCount();
  got = CTexture::CreateFromFiles(Names({3, 4}));
  EXPECT_EQ(CTexture::DecodeCount(), decodes);
  for (CTexture* t : got) {
    ASSERT_NE(t, nullptr);
    t->Release();
  }
}

// Files that are missing, broken or no PNG are not held: their loads answer as they always did.
TEST_F(TextureAheadTest, WhatCannotBeDecodedAheadIsLeftToItsLoad) {
  std::vector<uint8_t> broken = MakePng(kSide, kSide, Pattern(5));
  broken.resize(broken.size() - 20);  // the header passes, the rows do not
  h_.WriteDataFile("img/broken.png", broken);
  h_.WriteDataFile("img/picture.tga", testsupport::BuildTga(kSide, kSide, Pattern(6)));
  const std::vector<std::string> names = {"img/none.png", "img/broken.png", "img/picture.tga", Name(0)};
  for (bool now : {true, false}) {
    SCOPED_TRACE(now ? "at once" : "on helper threads");
    const int live = CTexture::LiveCount();
    if (now)
      CTexture::DecodeAhead(names, true);
    else
      AheadOnHelpers(names);
    EXPECT_TRUE(CTexture::AheadReady());
    EXPECT_EQ(CTexture::AheadBytes(), kBytes);  // picture 0 alone
    const std::vector<CTexture*> got = CTexture::CreateFromFiles(names);
    EXPECT_EQ(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);
    ASSERT_NE(got[2], nullptr);
    EXPECT_EQ(got[2]->ReadPixels(), Pattern(6));
    ASSERT_NE(got[3], nullptr);
    for (CTexture* t : got)
      if (t) t->Release();
    EXPECT_EQ(CTexture::LiveCount(), live);
    CTexture::SetReleasedLimit(0);  // nothing kept for the next case to hold
    CTexture::SetReleasedLimit(8 * kBytes);
  }
}

}  // namespace texture_ahead_test
}  // namespace
