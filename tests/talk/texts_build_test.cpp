// The text build: scripts/texts.py run on small text and source folders, the way CMake runs it.
// It must refuse, naming file and line, every text the game could not show or that nothing draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TextBuildFixture.h"

namespace {
namespace texts_build_test {

namespace {

// Drives the text build script through the fixture: each test writes text files under texts/ and
// sources under src/, runs "generate" or "check", and inspects the run's status, its error text
// and the files written under out/texts. Generate turns each texts/<Name>.txt into a header of
// extern Text declarations and a source that defines them. Check compares every
// texts::<Table>::<key> the sources name with the entries the files hold. Files written earlier in
// a test stay in place, so each later Write replaces only the file it names.
class TextBuild : public TextBuildFixture {};

const char* const kGreeting =
    "# a comment\n"
    "@lines 3\n"
    "\n"
    "== hello\n"
    "en: Good morning.\n"
    "en: It is a fine day.\n"
    "jp: おはようございます♪\n"
    "== bye lines=1\n"
    "en: See you!\n"
    "jp: またね！\n";

TEST_F(TextBuild, GeneratesCp932TablesJoinedByTheTableSeparator) {
  Write("texts/Greeting.txt", kGreeting);
  // "@join" sets the table separator named in the test's title, and the numeric keys 2 and 0 turn
  // Items into a table looked up by id.
  Write("texts/Items.txt", "@join \\n\n== 2\nen: Wind\njp: 風\n== 0\nen: Fire\njp: 炎\n");
  ASSERT_EQ(Run("generate").status, 0) << Read("errors.txt");
  const std::string header = Read("out/texts/Greeting.h");
  EXPECT_NE(header.find("extern const Text hello;"), std::string::npos);
  EXPECT_NE(header.find("extern const Text bye;"), std::string::npos);
  const std::string source = Read("out/texts/Greeting.cpp");
  // "Good morning." and the second line joined by an empty line; お is 0x82 0xA8, ♪ 0x81 0xF4.
  EXPECT_NE(source.find("\"Good morning.\\n\\nIt is a fine day.\""), std::string::npos);
  EXPECT_NE(source.find("\\202\\250"), std::string::npos);
  EXPECT_NE(source.find("\\201\\364"), std::string::npos);
  // A byte-order mark and CR LF line ends, as an editor on Windows may save the file.
  Write("texts/Crlf.txt", "\xEF\xBB\xBF== only\r\nen: Done.  \r\njp: 完了\r\n");
  ASSERT_EQ(Run("generate").status, 0) << Read("errors.txt");
  // Generation strips the byte-order mark, the CR before each LF and the trailing spaces of "Done.
  // ". Each language has one line, which gives the closing 1, 1.
  EXPECT_NE(Read("out/texts/Crlf.cpp").find("const Text only{\"Done.\", \"\\212\\256\\227\\271\", 1, 1};"),
            std::string::npos)
      << Read("out/texts/Crlf.cpp");
  const std::string items = Read("out/texts/Items.cpp");
  // With ids 0 and 2 the array holds the highest id plus one, three slots, and the absent id 1
  // stays nullptr. Find refuses anything outside 0..2 before it indexes.
  EXPECT_NE(items.find("kById[3] = {&id0, nullptr, &id2}"), std::string::npos) << items;
  EXPECT_NE(items.find("if (id < 0 || id > 2) return nullptr;"), std::string::npos);
}

TEST_F(TextBuild, RefusesBadTextsNamingFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    const char* expected;
  };
  const Case cases[] = {
      {"a fourth line", "== a\nen: 1\nen: 2\nen: 3\nen: 4\njp: x\n", "T.txt:5: en text of 'a' has more than 3 lines"},
      {"a second line of a one-line entry", "== a lines=1\nen: 1\njp: x\njp: y\n", "T.txt:4: jp text of 'a'"},
      {"a third Japanese line of a 2/1 entry", "== a lines=1/2\nen: 1\njp: x\njp: y\njp: z\n",
       "T.txt:5: jp text of 'a' has more than 2 lines"},
      {"an English line beyond a 1/2 entry", "== a lines=1/2\nen: 1\nen: 2\njp: x\n",
       "T.txt:3: en text of 'a' has more than 1 lines"},
      {"a character outside CP932", "== a\nen: caf\xC3\xA9 \xF0\x9F\x98\x80\njp: x\n", "T.txt:2: '\xC3\xA9' (U+00E9)"},
      {"a line wider than declared", "@width en 5\n== a\nen: 123456\njp: x\n", "T.txt:3: en line is 6 wide"},
      {"a full-width line counted in bytes", "@width jp 4\n== a\nen: x\njp: あいう\n", "T.txt:4: jp line is 6 wide"},
      {"an entry's own width", "@width en 20\n== a width=4/6\nen: 12345\njp: x\n", "T.txt:3: en line is 5 wide"},
      {"an entry's own Japanese width", "== a width=9/4\nen: x\njp: あいう\n", "T.txt:3: jp line is 6 wide"},
      {"a lost line of an exact table", "@lines 2\n@exact\n== a\nen: 1\nen: 2\njp: x\n",
       "T.txt:3: jp text of 'a' has 1 lines, not exactly 2"},
      {"a lost line of an exact 1/2 entry", "@exact\n== a lines=1/2\nen: 1\njp: x\n",
       "T.txt:2: jp text of 'a' has 1 lines, not exactly 2"},
      {"a missing language", "== a\nen: only English\n", "T.txt:1: 'a' has no jp text"},
      {"a repeated key", "== a\nen: x\njp: x\n== a\nen: y\njp: y\n", "T.txt:4: key 'a' already used on line 1"},
      {"a key that is no C++ name", "== two words\nen: x\njp: x\n", "T.txt:1: unknown entry option"},
      {"a keyword as key", "== default\nen: x\njp: x\n", "T.txt:1: 'default' is neither"},
      {"numbers and names mixed", "== 1\nen: x\njp: x\n== a\nen: y\njp: y\n", "T.txt:4: a table keys"},
      {"text before any key", "en: x\n", "T.txt:1: text before the first"},
      {"an unknown setting", "@colour red\n", "T.txt:1: unknown setting"},
      {"a file that is not UTF-8", "== a\nen: x\njp: \x82\xA0\n", "T.txt:3: the file is not UTF-8"},
      {"a key line cut short", "== a\nen: x\njp: y\n==", "T.txt:4: an entry needs a key"},
      {"a file cut inside its first entry", "== a\nen: x", "T.txt:1: 'a' has no jp text"},
      {"garbage before any key", "\x01\x02 nonsense\n", "T.txt:1: text before the first"},
      {"garbage inside an entry", "== a\nen: x\njp: y\n\x01\x02 nonsense\n", "T.txt:4: expected 'en:'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("texts/T.txt", c.file);
    const ScriptRun run = Run("generate");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
  }
}

// Check passes only when every key the sources name exists and every entry is named by some
// source. Here hello and bye are each used once.
TEST_F(TextBuild, KeyCheckRefusesMissingAndUnusedKeys) {
  Write("texts/Greeting.txt", kGreeting);
  Write("src/a.cpp", "void f() { Draw(texts::Greeting::hello); }\n");
  Write("src/b.h", "// nothing here\n\ninline auto g() { return texts::Greeting::bye; }\n");
  ASSERT_EQ(Run("check").status, 0) << Read("errors.txt");

  // A key the code asks for that no file has.
  Write("src/b.h", "\n\ninline auto g() { return texts::Greeting::bye; }\nauto h = texts::Greeting::hi;\n");
  ScriptRun run = Run("check");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("src/b.h:4: texts::Greeting::hi: no such key"), std::string::npos) << run.errors;

  // A table that does not exist.
  Write("src/b.h", "auto g = texts::Greeting::bye;\nauto h = texts::Farewell::bye;\n");
  run = Run("check");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("src/b.h:2: texts::Farewell::bye: there is no texts/Farewell.txt"), std::string::npos);

  // A key nothing uses, reported at its entry.
  Write("src/b.h", "\n");
  run = Run("check");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("Greeting.txt:8: key 'bye' is used by no source"), std::string::npos) << run.errors;
}

// A table keyed by numbers counts as used only when some source calls its Find. Naming one of its
// generated entries directly, as id1 here, is refused even when Find is also called.
TEST_F(TextBuild, TablesKeyedByIdMustBeLookedUp) {
  Write("texts/Items.txt", "== 1\nen: Fire\njp: 炎\n");
  Write("src/a.cpp", "\n");
  ScriptRun run = Run("check");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("Items.txt:1: no source looks up texts::Items::Find"), std::string::npos);
  Write("src/a.cpp", "auto t = texts::Items::Find(1);\n");
  EXPECT_EQ(Run("check").status, 0) << Read("errors.txt");
  Write("src/a.cpp", "auto t = texts::Items::Find(1);\nauto u = texts::Items::id1;\n");
  run = Run("check");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("src/a.cpp:2: texts::Items is looked up by id"), std::string::npos);
}

}  // namespace

}  // namespace texts_build_test
}  // namespace
