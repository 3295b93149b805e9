// The text build on the Tubaki scenes' own files: scripts/texts.py run on a copy of them and of
// the scene table that names their keys, the way CMake runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TextBuildFixture.h"

namespace {
namespace talk_tubaki_texts_test {

namespace {

class TubakiTextBuild : public TextBuildFixture {};

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(DODEZA_SOURCE_DIR "/") + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// The Tubaki scenes as they ship: their files pass, and the build refuses them with a text
// missing, a fourth line or an English line wider than the scene's window allows (59 characters
// for the first fight's scenes, 55 for the second's).
TEST_F(TubakiTextBuild, ShippedFilesPassAndTheBuildRefusesAMissingTextAFourthLineAndAnOverlongLine) {
  struct Scene {
    const char* table;
    int width;
  } scenes[] = {{"TalkTubakiStart", 59}, {"TalkTubakiEnd", 59}, {"TalkTubaki02Start", 55}, {"TalkTubaki02End", 55}};
  Write("src/TalkTubakiScenes.cpp", ReadSource("src/talk/TalkTubakiScenes.cpp"));
  for (const Scene& s : scenes) {
    const std::string file = std::string("texts/") + s.table + ".txt";
    const std::string shipped = ReadSource(file);
    ASSERT_FALSE(shipped.empty()) << file;
    for (const Scene& other : scenes) {
      const std::string name = std::string("texts/") + other.table + ".txt";
      Write(name, ReadSource(name));
    }
    SCOPED_TRACE(s.table);
    ASSERT_EQ(Run("generate").status, 0) << Read("errors.txt");
    ASSERT_EQ(Run("check").status, 0) << Read("errors.txt");

    // The first entry's first English line, at the width and one past it.
    const std::size_t en = shipped.find("en: ", shipped.find("== s1\n"));
    const std::size_t eol = shipped.find('\n', en);
    for (int extra : {0, 1}) {
      std::string text = shipped;
      text.replace(en + 4, eol - en - 4, std::string(static_cast<std::size_t>(s.width + extra), 'x'));
      Write(file, text);
      EXPECT_EQ(Run("generate").status == 0, extra == 0) << Read("errors.txt");
      if (extra) {
        EXPECT_NE(Read("errors.txt").find("en line is " + std::to_string(s.width + 1) + " wide"), std::string::npos);
      }
    }
    // A fourth line.
    std::string four = shipped;
    four.insert(eol + 1, "en: two\nen: three\nen: four\n");
    Write(file, four);
    ScriptRun run = Run("generate");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("has more than 3 lines"), std::string::npos) << run.errors;
    // The entry of step 1 gone: the scene's table names a text no file has.
    const std::size_t next = shipped.find("\n== ", shipped.find("== s1\n"));
    Write(file, shipped.substr(0, shipped.find("== s1\n")) + shipped.substr(next + 1));
    run = Run("check");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find(std::string("texts::") + s.table + "::s1: no such key"), std::string::npos) << run.errors;
    Write(file, shipped);
  }
}

}  // namespace talk_tubaki_texts_test
}  // namespace
