// Stage list and stage roots: valid, hostile and missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/LunaFile.h"
#include "platform/LunaLog.h"
#include "stage/StageList.h"
#include "support/PackWriter.h"
#include "support/StageFixture.h"

namespace {
namespace maps_stagelist_test {

namespace {
// The message LoadStageRoot writes to stderr for a root it refuses; the tests count how often it
// appears in the captured output.
const char kBadRoot[] = "ステージファイルが不正です。";

// Counts non-overlapping occurrences by resuming the search just past each match, so "aaaa" holds
// "aa" twice, not three times.
int CountOf(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + needle.size())) ++n;
  return n;
}

// The four bytes of v in host byte order, copied with memcpy; on a little-endian host Int(5) gives
// 05 00 00 00.
std::string Int(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

// Arguments are taken in the order map, graphics set, bgm, width, height, chipset, which the
// lookup tests read back one by one.
FixtureMap Record(int map, int set, int bgm, int w, int h, int chipset) {
  FixtureMap m;
  m.map = map;
  m.graphicsSet = set;
  m.bgm = bgm;
  m.widthTiles = w;
  m.heightTiles = h;
  m.chipset = chipset;
  return m;
}

// Root bytes: magic, a header for world 1 stage 1 declaring `count`, then the given records.
std::string Root(int32_t count, const std::vector<FixtureMap>& records) {
  // The records are written in full first, so the declared count can later be made to disagree
  // with the records actually present.
  FixtureStage s;
  s.world = 1;
  s.stage = 1;
  s.maps = records;
  std::string bytes = BuildStageRootBytes(s);
  // Overwrites the four bytes at offset 272 (8 magic bytes plus 264) with the count the case
  // wants, e.g. 5 for two records, or -1 or 0x7FFFFFFF.
  bytes.replace(8 + 264, 4, Int(count));
  return bytes;
}

// One load of stage/1_1Root.bml and what it must leave behind: messages is the number of refusal
// messages on stderr, header whether root.header is set, maps both the records kept and the
// header's mapCount.
struct RootCase {
  const char* name;
  std::string bytes;  // empty name: no file at all
  bool writeFile;
  int messages;
  bool header;
  int maps;
  int width;  // GetMapWidth for map 1 (-1: none)
  std::string log = "";  // what the one log line of the root says (empty: no line)
};

// The parameter is an index into RootCases().
class StageRootTable : public ::testing::TestWithParam<int> {};

// Rebuilt on every call; the index stays meaningful because the list is built the same way each
// time.
std::vector<RootCase> RootCases() {
  const FixtureMap a = Record(1, 20, 5, 30, 15, 0);
  const FixtureMap b = Record(2, 30, 6, 40, 16, 4);
  // Declares 5 records but holds 2 followed by 100 filler bytes; the filler is not a whole record,
  // so the loader keeps 2.
  std::string twoAndAHalf = Root(5, {a, b}) + std::string(100, '\x7f');
  // The 8 magic bytes followed by 100 bytes, fewer than the header needs: a header is still made,
  // holding no maps.
  std::string shortHeader = std::string("BML\0\0\0\0\0", 8) + std::string(100, 'x');
  return {
      {"valid", Root(2, {a, b}), true, 0, true, 2, 30},
      {"any five bytes after BML", [&] {
         // Replaces bytes 3 to 7, leaving only "BML" intact; the load still succeeds.
         std::string r = Root(2, {a, b});
         r.replace(3, 5, "\xff\x01zz\x80");
         return r;
       }(), true, 0, true, 2, 30},
      {"bad magic", [&] {
         std::string r = Root(2, {a, b});
         // Changing the third magic byte is enough for the root to be refused.
         r[2] = 'X';
         return r;
       }(), true, 1, false, 0, -1},
      {"missing", "", false, 0, false, 0, -1, "the stage root was not found"},
      {"two bytes", "BM", true, 1, false, 0, -1},
      {"empty", "", true, 1, false, 0, -1},
      {"mapCount 0", Root(0, {a, b}), true, 0, true, 0, -1},
      {"mapCount -1", Root(-1, {a, b}), true, 0, true, 0, -1, "declares -1 maps but holds 0 whole map records"},
      {"mapCount 0x7FFFFFFF", Root(0x7FFFFFFF, {a, b}), true, 0, true, 2, 30,
       "declares 2147483647 maps but holds 2 whole map records"},
      {"mapCount beyond the file", twoAndAHalf, true, 0, true, 2, 30, "declares 5 maps but holds 2 whole map records"},
      {"shorter than its header", shortHeader, true, 0, true, 0, -1, "the file ends inside its header"},
      // More than any stage's maps: refused unread, as a missing root is.
      {"larger than a root can be", Root(2000, std::vector<FixtureMap>(2000, a)), true, 0, false, 0, -1,
       "more than a stage root can hold"},
  };
}

TEST_P(StageRootTable, LoadsWhatTheFileHolds) {
  // Takes a copy, so the case outlives the temporary vector.
  const RootCase c = RootCases()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  StageFixture fx;
  // The "missing" case writes nothing and expects only a log line; the "empty" case writes a
  // zero-byte file and expects one refusal message instead.
  if (c.writeFile) fx.WriteFile("stage/1_1Root.bml", c.bytes);
  StageRoot root;
  // Clearing before capturing leaves only this load's lines to inspect.
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  testing::internal::CaptureStderr();
  LoadStageRoot(root, "stage/1_1Root.bml");
  std::string err = testing::internal::GetCapturedStderr();
  LunaLog::StopCapture();
  EXPECT_EQ(CountOf(err, kBadRoot), c.messages);
  std::vector<std::string> log;
  // Only lines naming this root's path are checked, so lines from other loaders do not count.
  for (const std::string& line : LunaLog::Captured())
    if (line.find("stage/1_1Root.bml: ") != std::string::npos) log.push_back(line);
  if (c.log.empty()) {
    // The streamed log[0] is evaluated only when the check fails, which is when log is non-empty.
    EXPECT_TRUE(log.empty()) << log[0];
  } else {
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.log), std::string::npos) << log[0];
  }
  EXPECT_EQ(root.header != nullptr, c.header);
  EXPECT_EQ(static_cast<int>(root.maps.size()), c.maps);
  if (root.header) {
    // mapCount follows the records kept, not the declared count: the 0x7FFFFFFF case ends with 2,
    // the -1 case with 0.
    EXPECT_EQ(root.header->mapCount, c.maps);
  }
  // -1 means no record for map 1, whether there are no maps or no header at all.
  EXPECT_EQ(GetMapWidth(&root, 1), c.width);
}
// One test per case, from 0 to the number of cases minus one.
INSTANTIATE_TEST_SUITE_P(Maps, StageRootTable, ::testing::Range(0, static_cast<int>(RootCases().size())));

TEST(MapsStageRoot, BadMagicKeepsItsMagicBytesAndOnlyThem) {
  StageFixture fx;
  // Eight magic bytes "BMX12345" followed by "rest".
  fx.WriteFile("stage/1_1Root.bml", "BMX12345rest");
  StageRoot root;
  testing::internal::CaptureStderr();
  LoadStageRoot(root, "stage/1_1Root.bml");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("エラー"), std::string::npos);
  ASSERT_EQ(root.magicBytes.size(), 8u);
  // Only the first eight bytes are kept, even though the root is refused.
  EXPECT_EQ(std::string(root.magicBytes.begin(), root.magicBytes.end()), "BMX12345");
}

TEST(MapsStageRoot, NameWithoutZeroIsCutAndTerminated) {
  StageFixture fx;
  FixtureStage s;
  s.name = std::string(300, 'A');
  std::string bytes = BuildStageRootBytes(s);
  // Overwrites the 256 bytes from offset 8, the stage name, with 'A', leaving no zero byte in it.
  std::memset(bytes.data() + 8, 'A', 256);  // no terminating zero anywhere in the name
  fx.WriteFile("stage/1_1Root.bml", bytes);
  StageRoot root;
  LoadStageRoot(root, "stage/1_1Root.bml");
  ASSERT_TRUE(root.header);
  // The loader keeps at most 255 characters and puts the zero after them.
  EXPECT_EQ(strnlen(root.header->stageName, 256), 255u);
}

TEST(MapsStageRoot, LookupsTakeTheFirstRecordOfAMapNumber) {
  StageFixture fx;
  // Map 1 appears twice; the second copy's values (40, 7, 99, 98, 6) must never be returned.
  fx.WriteFile("stage/1_1Root.bml", Root(3, {Record(1, 20, 5, 30, 15, 3), Record(1, 40, 7, 99, 98, 6),
                                           Record(4, 50, 8, 10, 11, 12)}));
  StageRoot root;
  LoadStageRoot(root, "stage/1_1Root.bml");
  EXPECT_EQ(GetMapGraphicsSet(&root, 1), 20);
  EXPECT_EQ(GetMapBGM(&root, 1), 5);
  EXPECT_EQ(GetMapWidth(&root, 1), 30);
  EXPECT_EQ(GetMapHeight(&root, 1), 15);
  EXPECT_EQ(GetMapChipSet(&root, 1), 3);
  EXPECT_EQ(GetMapChipSet(&root, 4), 12);
  // A map number the root lacks, and no root at all: every lookup -1.
  for (const StageRoot* r : {static_cast<const StageRoot*>(&root), static_cast<const StageRoot*>(nullptr)}) {
    int map = r ? 2 : 1;
    EXPECT_EQ(GetMapGraphicsSet(r, map), -1);
    EXPECT_EQ(GetMapBGM(r, map), -1);
    EXPECT_EQ(GetMapWidth(r, map), -1);
    EXPECT_EQ(GetMapHeight(r, map), -1);
    EXPECT_EQ(GetMapChipSet(r, map), -1);
    EXPECT_EQ(FindMapRecord(r, map), nullptr);
  }
}

TEST(MapsStageList, ListsEveryRecordAndTheFirstWorldStageWins) {
  StageFixture fx;
  FixtureStage first;
  first.world = 2;
  first.stage = 3;
  first.maps = {Record(1, 20, 1, 10, 10, 0)};
  fx.AddStage(first);
  // The root named 2_4 claims to be world 2 stage 3 as well: the earlier entry wins.
  FixtureStage second = first;
  second.maps = {Record(1, 30, 1, 10, 10, 0)};
  fx.WriteFile("stage/2_4Root.bml", BuildStageRootBytes(second));
  // The roots are indexed in list order; the 2_4 file declares world 2 stage 3, the same as the
  // first entry.
  fx.WriteStageList({{2, 3}, {9, 9}, {2, 4}});  // 9_9 is missing: its entry stays, empty
  testing::internal::CaptureStderr();
  fx.LoadList();
  // A missing root produces no refusal message.
  EXPECT_EQ(CountOf(testing::internal::GetCapturedStderr(), kBadRoot), 0);
  ASSERT_TRUE(StageList);
  ASSERT_EQ(StageList->roots.size(), 3u);
  EXPECT_FALSE(StageList->roots[1]->header);
  // A search by world and stage stops at the first matching entry, roots[0], so the later
  // duplicate is never found.
  const StageRoot* found = FindStageRoot(2, 3);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, StageList->roots[0].get());
  EXPECT_EQ(GetMapGraphicsSet(found, 1), 20);
  EXPECT_EQ(FindStageRoot(9, 9), nullptr);
  EXPECT_EQ(FindStageRoot(0, 0), nullptr);  // entries without a header never match
  FreeStageList();
}

TEST(MapsStageList, TrailingPartialRecordIsDroppedAndBadRootsReportOnceEach) {
  StageFixture fx;
  // Both files fail the magic check, and each must produce exactly one message.
  fx.WriteFile("stage/1_1Root.bml", "XYZ");
  fx.WriteFile("stage/1_2Root.bml", "BMQ");
  // List records are 8 bytes each, so the 5 extra bytes cannot form a record and are dropped.
  fx.WriteFile("stage/stagelist.bin", BuildStageListBytes({{1, 1}, {1, 2}}) + std::string("\x01\0\0\0\x05", 5));
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  testing::internal::CaptureStderr();
  fx.LoadList();
  EXPECT_EQ(CountOf(testing::internal::GetCapturedStderr(), kBadRoot), 2);
  LunaLog::StopCapture();
  EXPECT_NE(std::find(LunaLog::Captured().begin(), LunaLog::Captured().end(),
                      "【LoadStageList】 stage/stagelist.bin: ends in a partial record of 5 bytes; dropped\n"),
            LunaLog::Captured().end());
  ASSERT_TRUE(StageList);
  EXPECT_EQ(StageList->roots.size(), 2u);
  FreeStageList();
  // FreeStageList empties the roots but keeps the list object.
  EXPECT_TRUE(StageList->roots.empty());
}

// A list of more records than the game has stage-table entries is refused whole, as a missing
// list is, with a log line; one of exactly that many records loads.
TEST(MapsStageList, AListLongerThanTheStageTablesIsRefused) {
  // 100 records take 800 bytes, exactly the limit; 101 take 808 and are refused.
  for (int records : {100, 101}) {
    SCOPED_TRACE(records);
    StageFixture fx;
    std::vector<std::pair<int, int>> stages;
    // World 1 + i/10 and stage i%10, e.g. i=57 gives world 6 stage 7; no root files are written,
    // yet each entry still counts.
    for (int i = 0; i < records; ++i) stages.push_back({1 + i / 10, i % 10});
    fx.WriteStageList(stages);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    fx.LoadList();
    LunaLog::StopCapture();
    const bool refused = records > 100;
    EXPECT_EQ(StageList->roots.size(), refused ? 0u : 100u);
    const bool logged = std::any_of(LunaLog::Captured().begin(), LunaLog::Captured().end(), [](const std::string& l) {
      return l.find("stage/stagelist.bin: 808 bytes, more than a stage list can hold (800)") != std::string::npos;
    });
    EXPECT_EQ(logged, refused);
    FreeStageList();
  }
}

TEST(MapsStageList, EmptyOrMissingListGivesNoEntries) {
  {
    StageFixture fx;
    fx.WriteFile("stage/stagelist.bin", "");
    fx.LoadList();
    ASSERT_TRUE(StageList);
    EXPECT_TRUE(StageList->roots.empty());
  }
  {
    StageFixture fx;
    fx.LoadList();
    // A missing list file still leaves a list object, so this dereference holds.
    EXPECT_TRUE(StageList->roots.empty());
    EXPECT_EQ(FindStageRoot(1, 1), nullptr);
  }
}

// The list and the roots come through the data search: archive members and loose files of a
// pack slot. A member's stream ends at the member: the bytes of the next member are not read as
// records the root declares but does not hold.
TEST(MapsStageList, ReadFromAnArchiveAndALooseFolder) {
  using testsupport::Bytes;
  StageFixture fx;
  FixtureStage inArchive;
  inArchive.world = 1;
  inArchive.stage = 1;
  inArchive.maps = {Record(1, 20, 3, 30, 15, 0), Record(2, 30, 4, 31, 16, 0)};
  // Declares 3 records while holding 2; the member written after it holds the record a third entry
  // would need.
  std::string root = Root(3, inArchive.maps);  // declares one record more than it holds
  FixtureStage loose = inArchive;
  loose.stage = 2;
  loose.maps = {Record(1, 40, 5, 32, 17, 0)};
  fx.WriteFile("data/stage/1_2Root.bml", BuildStageRootBytes(loose));
  // The member after the root holds a whole record for map 3.
  const std::string next = BuildMapRecordBytes(Record(3, 50, 6, 33, 18, 0));
  const std::vector<uint8_t> pack = testsupport::BuildPack({{"stage/1_1Root.bml", Bytes(root)},
                                                            {"stage/zz_next.bin", Bytes(next)},
                                                            {"stage/stagelist.bin", Bytes(BuildStageListBytes({{1, 1}, {1, 2}}))}});
  fx.WriteFile("data.bin", std::string(pack.begin(), pack.end()));
  LunaFile::ClearPackSlots();
  // Pack slot 2 takes the "data" folder and the archive data.bin, so the loose data/stage file is
  // found too.
  LunaFile::SetPackFile(2, "data", "data.bin");
  fx.LoadList();
  ASSERT_EQ(StageList->roots.size(), 2u);
  const StageRoot* first = FindStageRoot(1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->maps.size(), 2u);
  EXPECT_EQ(GetMapWidth(first, 2), 31);
  // Map 3 stays unknown: the root's stream stopped at the end of its member and did not go on into
  // zz_next.bin.
  EXPECT_EQ(GetMapWidth(first, 3), -1);
  EXPECT_EQ(GetMapGraphicsSet(FindStageRoot(1, 2), 1), 40);
  FreeStageList();
  // Clears the slot so later tests do not see this archive.
  LunaFile::ClearPackSlots();
}

TEST(MapsStageList, DeleteAfterFreeAndCreateAgain) {
  CreateStageList();
  FreeStageList();
  // Deleting after a free leaves StageList null, and lookups then return null.
  DeleteStageList();
  EXPECT_EQ(StageList, nullptr);
  EXPECT_EQ(FindStageRoot(1, 1), nullptr);
  FreeStageList();  // nothing to free
  CreateStageList();
  StageListRecord* made = StageList;
  // A second create leaves the existing object in place.
  CreateStageList();  // exists already: kept
  EXPECT_EQ(StageList, made);
}
}  // namespace

}  // namespace maps_stagelist_test
}  // namespace
