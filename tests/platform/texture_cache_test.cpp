// Pictures released and asked for again: kept within their bound, revived without a decode when
// the file is the same, decoded when it changed; and their pixels, which the software renderer
// alone holds, read back the same.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/CTexture.h"
#include "platform/HelperThread.h"
#include "PictureFiles.h"
#include "support/PngWriter.h"

namespace {
namespace texture_cache_test {

namespace {
class TextureCacheTest : public PictureFilesTest {
 protected:
  void SetUp() override {
    PictureFilesTest::SetUp();
    CTexture::SetReleasedLimit(3 * kBytes);
  }
  void TearDown() override { CTexture::SetReleasedLimit(CTexture::kDefaultReleasedLimit); }
};
}  // namespace

TEST_F(TextureCacheTest, AReleasedPictureComesBackWithoutADecodeAndWithItsPixels) {
  const int live = CTexture::LiveCount();
  bool decoded = false;
  CTexture* t = Load(0, decoded);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(decoded);
  // The software renderer draws from our pixels: no second copy in SDL.
  EXPECT_FALSE(t->Pixels().empty());
  EXPECT_EQ(t->backend, nullptr);
  EXPECT_EQ(t->ReadPixels(), Pattern(0));
  t->Release();
  EXPECT_EQ(CTexture::LiveCount(), live);
  EXPECT_EQ(CTexture::ReleasedBytes(), kBytes);

  CTexture* again = Load(0, decoded);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(decoded);
  EXPECT_EQ(again->RefCount(), 1);
  EXPECT_EQ(CTexture::LiveCount(), live + 1);
  EXPECT_EQ(CTexture::ReleasedBytes(), 0u);
  EXPECT_EQ(again->ReadPixels(), Pattern(0));
  again->Release();
}

TEST_F(TextureCacheTest, TheLongestReleasedGoFirstAndAChangedFileIsDecodedAgain) {
  // Four alive (the most the living hold), then all released: three fit the bound.
  std::vector<CTexture*> held;
  bool decoded = false;
  for (int i = 0; i < 4; ++i) held.push_back(Load(i, decoded));
  for (CTexture* t : held) t->Release();
  EXPECT_EQ(CTexture::ReleasedBytes(), 3 * kBytes);

  Write(2, Pattern(42));  // changed while it was kept
  struct Case {
    int picture;
    bool decoded;
    uint32_t pattern;
  } cases[] = {
      {3, false, 3},   // kept
      {1, false, 1},   // kept
      {0, true, 0},    // the first released, let go for the fourth
      {2, true, 42},   // kept, but its file changed
  };
  for (const Case& c : cases) {
    CTexture* t = Load(c.picture, decoded);
    ASSERT_NE(t, nullptr) << c.picture;
    EXPECT_EQ(decoded, c.decoded) << c.picture;
    EXPECT_EQ(t->ReadPixels(), Pattern(c.pattern)) << c.picture;
    EXPECT_LE(CTexture::ReleasedBytes(), 3 * kBytes);
    held.push_back(t);
  }
  for (size_t i = 4; i < held.size(); ++i) held[i]->Release();
}

TEST_F(TextureCacheTest, KeptPicturesMakeRoomForNewOnesBeyondTheMostHeldAlive) {
  bool decoded = false;
  CTexture* a = Load(0, decoded);
  CTexture* b = Load(1, decoded);
  a->Release();
  b->Release();
  EXPECT_EQ(CTexture::ReleasedBytes(), 2 * kBytes);
  // Two new ones alive: the pixels held never pass the two the living held before.
  CTexture* c = Load(2, decoded);
  EXPECT_EQ(CTexture::ReleasedBytes(), kBytes);
  CTexture* d = Load(3, decoded);
  EXPECT_EQ(CTexture::ReleasedBytes(), 0u);
  // The platform's shutdown frees what is kept and what is alive alike.
  d->Release();
  h_.Stop();
  EXPECT_EQ(CTexture::ReleasedBytes(), 0u);
  EXPECT_EQ(CTexture::LiveCount(), 0);
  (void)c;  // freed by the shutdown
}

TEST_F(TextureCacheTest, APictureThatBreaksOffMidwayLoadsAsNothing) {
  std::vector<uint8_t> png = MakePng(kSide, kSide, Pattern(7));
  png.resize(png.size() - 20);  // the end of its data and IEND gone: the header passed, the rows do not
  h_.WriteDataFile("img/broken.png", png);
  const int live = CTexture::LiveCount();
  EXPECT_EQ(CTexture::CreateFromFile("img/broken.png"), nullptr);
  EXPECT_EQ(CTexture::LiveCount(), live);
  EXPECT_EQ(CTexture::ReleasedBytes(), 0u);
}

TEST_F(TextureCacheTest, SeveralLoadedAtOnceAreTheTexturesEachLoadWouldGive) {
  h_.WriteDataFile("img/broken.png", std::vector<uint8_t>(100, 0x89));
  bool decoded = false;
  CTexture* kept = Load(3, decoded);
  kept->Release();  // among the recently released
  const int live = CTexture::LiveCount();
  const int decodes = CTexture::DecodeCount();
  const std::vector<CTexture*> got =
      CTexture::CreateFromFiles({Name(0), "img/none.png", Name(1), "img/broken.png", Name(0), Name(3), Name(2)});
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[1], nullptr);  // missing
  EXPECT_EQ(got[3], nullptr);  // not a picture
  EXPECT_EQ(got[4], got[0]);   // named twice: one texture, two references
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0]->RefCount(), 2);
  EXPECT_EQ(CTexture::DecodeCount() - decodes, 4);  // 0, 1, broken and 2; 3 was kept
  EXPECT_EQ(CTexture::LiveCount(), live + 4);
  const int pattern[] = {0, -1, 1, -1, 0, 3, 2};
  for (size_t i = 0; i < got.size(); ++i) {
    if (pattern[i] < 0) continue;
    ASSERT_NE(got[i], nullptr) << i;
    EXPECT_EQ(got[i]->ReadPixels(), Pattern(static_cast<uint32_t>(pattern[i]))) << i;
  }
  for (CTexture* t : got)
    if (t) t->Release();
}

// Where no helper thread can be started (a task limit used up), pictures loaded together are all
// decoded on the loading thread: the textures each load would give, and a log line that says so.
TEST_F(TextureCacheTest, WithoutHelperThreadsSeveralLoadedAtOnceAreAllDecoded) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: the pictures are decoded on this thread alone";
  LunaThread::FailStartForTest(true);
  const std::vector<CTexture*> got = CTexture::CreateFromFiles({Name(0), Name(1), Name(2), Name(3), Name(4)});
  LunaThread::FailStartForTest(false);
  ASSERT_EQ(got.size(), 5u);
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_NE(got[i], nullptr) << i;
    EXPECT_EQ(got[i]->ReadPixels(), Pattern(static_cast<uint32_t>(i))) << i;
    got[i]->Release();
  }
  EXPECT_TRUE(h_.Logged("[Luna] a helper thread could not be started (Resource temporarily unavailable): fewer "
                        "threads decode the pictures\n"));
}

}  // namespace texture_cache_test
}  // namespace
