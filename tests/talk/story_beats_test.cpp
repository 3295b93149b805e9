// Where the story's beats fall in the second Hina fight's scenes: a line that the boss or a picture
// keys on must be spoken on that very step, not one early or late. The dark Hina starts walking
// in on step 43 of the transformation, so that is where the heroine first sees her; on the
// moon-tower route the shards start to shine on steps 120-124, and the tower itself only shows on
// step 125, so no earlier line may describe it.
#include <gtest/gtest.h>

#include <string>

#include "platform/SjisText.h"
#include "talk/TalkHina02EndScenes.h"
#include "talk/TalkHina02Scenes.h"
#include "talk/TalkScene.h"

namespace {
namespace story_beats_test {

namespace {

// Whether any line spoken on steps from..to (in either language, as its table gives it) holds
// the word.
bool Speaks(const TalkScene& scene, int from, int to, const char* en, const char* jp) {
  const std::string jpWord = ToSjis(jp);
  for (std::size_t i = 0; i < scene.count; ++i) {
    const TalkRow& r = scene.rows[i];
    if (r.op != TalkOp::Line || r.text == nullptr || r.step < from || r.step > to) continue;
    if (std::string(r.text->en).find(en) != std::string::npos) return true;
    if (std::string(r.text->jp).find(jpWord) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(StoryBeats, LinesFallOnTheStepsTheirPicturesAndMovesKeyOn) {
  struct Beat {
    const char* what;
    const TalkScene& scene;
    int from, to;
    const char* en;
    const char* jp;
    bool spoken;
  };
  const TalkScene& mid = TalkHina02MidScene();
  const TalkScene& tower = kTalkHina02EndOther;
  const Beat beats[] = {
      {"someone comes as the dark Hina starts walking in", mid, 43, 43, "coming", "来る", true},
      {"and it is Hina", mid, 43, 43, "Hina", "陽菜", true},
      {"nobody comes before she walks", mid, 20, 42, "coming", "来る", false},
      {"the shards do not shine before Falilina's account has ended", tower, 1, 109, "shining", "光ってる", false},
      {"nor glow", tower, 1, 109, "glow", "光って", false},
      {"they start to shine after it", tower, 120, 124, "shining", "光ってる", true},
      {"no tower before its picture", tower, 100, 124, "tower", "塔", false},
      {"the tower once it shows", tower, 126, 126, "tower", "塔", true},
  };
  for (const Beat& b : beats)
    EXPECT_EQ(Speaks(b.scene, b.from, b.to, b.en, b.jp), b.spoken) << b.what;
}

}  // namespace story_beats_test
}  // namespace
