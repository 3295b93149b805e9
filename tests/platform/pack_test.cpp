// The data search: pack slots, archives, loose files, streams and damaged archives.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/CTexture.h"
#include "platform/DataFixture.h"
#include "platform/LfdFont.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"
#include "support/LzssEncoder.h"
#include "support/PackWriter.h"

namespace {
namespace pack_test {

using namespace testsupport;

namespace {

std::string LoadText(const char* name) {
  std::vector<uint8_t> data;
  if (!LunaFile::Load(name, data)) return "<none>";
  return std::string(data.begin(), data.end());
}

std::string StreamText(const char* name) {
  LunaFile::Stream* s = LunaFile::FileOpen(name);
  if (!s) return "<none>";
  std::string out(LunaFile::FileSize(s), '\0');
  const int n = LunaFile::FileRead(static_cast<uint32_t>(out.size()), s, out.data());
  LunaFile::FileClose(s);
  out.resize(static_cast<size_t>(n));
  return out;
}

// The whole stream, read in pieces until it ends; "<none>" when nothing opened.
std::string ReadAll(LunaFile::Stream* s) {
  if (!s) return "<none>";
  std::string out;
  char buf[7];
  for (int n; (n = LunaFile::FileRead(sizeof buf, s, buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  LunaFile::FileClose(s);
  return out;
}

std::string InRootText(const char* folder, const char* archive, const char* name) {
  return ReadAll(LunaFile::FileOpenInRoot(folder, archive, name));
}

std::string Resolved(const char* name) {
  std::string out;
  return LunaFile::ResolvePath(name, out) ? out : "<none>";
}

}  // namespace

using PackSearch = DataFolderTest;

// Seven places hold "img/dodeza.png"; removing them one by one from the front walks the order
// datae/ -> datae.bin -> data2/ -> data2.bin -> data/ -> data.bin -> bare name.
TEST_F(PackSearch, PrecedenceAcrossAllSevenPlaces) {
  const char* name = "img/dodeza.png";
  struct Expect {
    const char* text;
    const char* resolved;
  };
  const Expect expect[] = {
      {"loose datae", "datae/img/dodeza.png"}, {"member datae.bin", "img/dodeza.png"},
      {"loose data2", "data2/img/dodeza.png"}, {"member data2.bin", "img/dodeza.png"},
      {"loose data", "data/img/dodeza.png"},   {"member data.bin", "img/dodeza.png"},
      {"bare", "img/dodeza.png"},
  };
  for (int first = 0; first < 7; ++first) {
    SCOPED_TRACE(first);
    std::filesystem::remove_all("datae");
    std::filesystem::remove_all("data2");
    std::filesystem::remove_all("data");
    std::filesystem::remove_all("img");
    const char* folders[] = {"datae", "data2", "data"};
    for (int slot = 0; slot < 3; ++slot) {
      const int loose = 2 * slot, member = 2 * slot + 1;
      if (loose >= first) WriteFile(std::string(folders[slot]) + "/img/dodeza.png", expect[loose].text);
      std::vector<PackMember> members = {{"other.png", Bytes("other")}};
      if (member >= first) members.push_back({name, Bytes(expect[member].text)});
      WriteFile(std::string(folders[slot]) + ".bin", BuildPack(members));
    }
    WriteFile("img/dodeza.png", expect[6].text);
    LunaFile::ClearPackSlots();
    RegisterGameSlots();
    EXPECT_EQ(LoadText(name), expect[first].text);
    EXPECT_EQ(StreamText(name), expect[first].text);
    EXPECT_EQ(Resolved(name), expect[first].resolved);
  }
  LunaFile::ClearPackSlots();
  RegisterGameSlots();
  EXPECT_EQ(LoadText("img/missing.png"), "<none>");
  EXPECT_EQ(LunaFile::FileOpen("img/missing.png"), nullptr);
  EXPECT_EQ(Resolved("img/missing.png"), "<none>");
}

TEST_F(PackSearch, LetterCaseAndSlashesDoNotMatter) {
  WriteFile("data/img/Dodezaitem.png", "item");
  WriteFile("data/SE/1UP.wav", "one up");
  WriteFile("data/stage/1_1_1Map.dat", "map");
  WriteFile("data.bin", BuildPack({{"img/system/Title.png", Bytes("title")}}));
  RegisterGameSlots();

  for (const char* n : {"img/Dodezaitem.png", "img/dodezaitem.png", "IMG\\DODEZAITEM.PNG", "img\\dodezaItem.png"})
    EXPECT_EQ(LoadText(n), "item") << n;
  EXPECT_EQ(StreamText("se/1up.WAV"), "one up");
  EXPECT_EQ(StreamText("SE\\1UP.wav"), "one up");
  for (const char* n : {"img/system/Title.png", "IMG\\SYSTEM\\TITLE.PNG", "img/System\\title.png"})
    EXPECT_EQ(LoadText(n), "title") << n;

  // Every spelling resolves to the one file on disk, so textures share one key.
  EXPECT_EQ(Resolved("img/dodezaitem.png"), "data/img/Dodezaitem.png");
  EXPECT_EQ(Resolved("IMG\\DODEZAITEM.PNG"), "data/img/Dodezaitem.png");

  std::string actual;
  ASSERT_TRUE(LunaFile::ResolveDiskPath("./data/stage/1_1_1Map.dat", actual));
  EXPECT_EQ(actual, "data/stage/1_1_1Map.dat");
  ASSERT_TRUE(LunaFile::ResolveDiskPath(".\\DATA\\Stage\\1_1_1map.DAT", actual));
  EXPECT_EQ(actual, "data/stage/1_1_1Map.dat");
  EXPECT_FALSE(LunaFile::ResolveDiskPath("./data/stage/9_9_9Map.dat", actual));
  EXPECT_FALSE(LunaFile::ResolveDiskPath("./data/stage", actual)) << "a folder is not a file";
  EXPECT_FALSE(LunaFile::ResolveDiskPath("", actual));
}

TEST_F(PackSearch, FilesAddedAfterALookupAreFound) {
  WriteFile("data/a.txt", "a");
  RegisterGameSlots();
  EXPECT_EQ(LoadText("A.TXT"), "a");
  EXPECT_EQ(LoadText("B.TXT"), "<none>");
  WriteFile("data/b.txt", "b");
  EXPECT_EQ(LoadText("B.TXT"), "b");
  LunaFile::ForgetDiskListings();
  EXPECT_EQ(LoadText("b.TXT"), "b");
}

TEST_F(PackSearch, NameChecksumIsCrc32OfTheNormalisedName) {
  EXPECT_EQ(LunaFile::NameCrc32("123456789"), 0xCBF43926u);  // the standard CRC-32 check value
  EXPECT_EQ(LunaFile::NormalizePackName("img/system/title.png"), "IMG\\SYSTEM\\TITLE.PNG");
  const std::string upper = "IMG\\DODEZA.PNG";
  EXPECT_EQ(LunaFile::NameCrc32("img/dodeza.png"),
            crc32(0, reinterpret_cast<const Bytef*>(upper.data()), static_cast<uInt>(upper.size())));
  // Shift-JIS pairs are copied unchanged, even when the second byte is '/', '\\' or a letter.
  EXPECT_EQ(LunaFile::NormalizePackName("a\x81/b"), "A\x81/B");
  EXPECT_EQ(LunaFile::NormalizePackName("\x83\x61x"), "\x83\x61X");
  EXPECT_EQ(LunaFile::NormalizePackName("\xE0\x5C/"), "\xE0\x5C\\");
  // A lead byte just before the end stays alone; the terminator is not taken as its partner.
  EXPECT_EQ(LunaFile::NormalizePackName("ab\x81"), "AB\x81");
  EXPECT_EQ(LunaFile::NormalizePackName(""), "");
}

// Tables of 0, 1, 5, 6 and 100 entries: every member is found with its own data, other names
// are not (those below the first or above the last checksum included).
TEST_F(PackSearch, EntryTablesOfEverySize) {
  for (int count : {0, 1, 5, 6, 100}) {
    SCOPED_TRACE(count);
    std::vector<PackMember> members;
    for (int i = 0; i < count; ++i) {
      char name[32];
      snprintf(name, sizeof name, "member/%03d.bin", i);
      members.push_back({name, Bytes(std::string("data of ") + name)});
    }
    WriteFile("pack.bin", BuildPack(members));
    LunaFile::ClearPackSlots();
    LunaFile::SetPackFile(0, "", "pack.bin");
    uint32_t lowest = UINT32_MAX, highest = 0;
    for (const PackMember& m : members) {
      EXPECT_EQ(LoadText(m.name.c_str()), std::string(m.data.begin(), m.data.end()));
      uint32_t offset = 0, size = 0;
      EXPECT_TRUE(LunaFile::FindPackEntry(0, m.name.c_str(), offset, size));
      EXPECT_EQ(size, m.data.size());
      lowest = std::min(lowest, PackChecksum(m.name));
      highest = std::max(highest, PackChecksum(m.name));
    }
    int below = 0, above = 0, inside = 0;
    for (int i = 0; i < 400; ++i) {
      char name[32];
      snprintf(name, sizeof name, "absent/%03d.bin", i);
      const uint32_t c = PackChecksum(name);
      (c < lowest ? below : c > highest ? above : inside)++;
      uint32_t offset = 0, size = 0;
      EXPECT_FALSE(LunaFile::FindPackEntry(0, name, offset, size)) << name;
      EXPECT_EQ(LoadText(name), "<none>");
    }
    if (count >= 5) {
      EXPECT_GT(inside, 0);
      EXPECT_GT(below + above, 0);
    }
  }
}

TEST_F(PackSearch, StreamsStopAtTheEndOfTheirMember) {
  std::vector<uint8_t> big(1000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  WriteFile("data.bin", BuildPack({{"a.bin", Bytes("AAAA")}, {"stage/big.bin", big}, {"z.bin", Bytes("ZZZZ")}}));
  RegisterGameSlots();

  LunaFile::Stream* s = LunaFile::FileOpen("stage/big.bin");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(LunaFile::FileSize(s), 1000u);
  std::vector<uint8_t> buf(4096);
  EXPECT_EQ(LunaFile::FileRead(900, s, buf.data()), 900);
  EXPECT_EQ(LunaFile::FileTell(s), 900);
  EXPECT_EQ(LunaFile::FileRead(4096, s, buf.data()), 100) << "100 bytes before the end";
  EXPECT_EQ(0, std::memcmp(buf.data(), big.data() + 900, 100));
  EXPECT_EQ(LunaFile::FileRead(4096, s, buf.data()), 0);

  // Seeking is relative to the member.
  EXPECT_TRUE(LunaFile::FileSeek(s, -10, SEEK_END));
  EXPECT_EQ(LunaFile::FileTell(s), 990);
  EXPECT_TRUE(LunaFile::FileSeek(s, -990, SEEK_CUR));
  EXPECT_EQ(LunaFile::FileRead(3, s, buf.data()), 3);
  EXPECT_EQ(0, std::memcmp(buf.data(), big.data(), 3));
  EXPECT_FALSE(LunaFile::FileSeek(s, 1001, SEEK_SET));
  EXPECT_FALSE(LunaFile::FileSeek(s, -1, SEEK_SET));
  EXPECT_FALSE(LunaFile::FileSeek(s, 0, 42));
  EXPECT_EQ(LunaFile::FileTell(s), 3) << "a refused seek leaves the position";
  EXPECT_TRUE(LunaFile::FileSeek(s, 1000, SEEK_SET));
  EXPECT_EQ(LunaFile::FileRead(10, s, buf.data()), 0);

  // A second stream over the same member has its own position.
  LunaFile::Stream* t = LunaFile::FileOpen("STAGE\\BIG.BIN");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(LunaFile::FileRead(2, t, buf.data()), 2);
  EXPECT_EQ(0, std::memcmp(buf.data(), big.data(), 2));
  LunaFile::FileClose(t);
  LunaFile::FileClose(s);

  // Null streams are harmless.
  EXPECT_EQ(LunaFile::FileRead(10, nullptr, buf.data()), 0);
  EXPECT_EQ(LunaFile::FileSize(nullptr), 0u);
  EXPECT_EQ(LunaFile::FileTell(nullptr), -1);
  EXPECT_FALSE(LunaFile::FileSeek(nullptr, 0, SEEK_SET));
  LunaFile::FileClose(nullptr);

  // A loose file streams the same way.
  WriteFile("data/stage/loose.bin", big);
  s = LunaFile::FileOpen("stage/loose.bin");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(LunaFile::FileSize(s), 1000u);
  EXPECT_TRUE(LunaFile::FileSeek(s, 900, SEEK_SET));
  EXPECT_EQ(LunaFile::FileRead(4096, s, buf.data()), 100);
  LunaFile::FileClose(s);
}

TEST_F(PackSearch, WholeLoadsUnpackLzssStreamsDoNot) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "moon shard " + std::to_string(i % 7) + "; ";
  const std::vector<uint8_t> plain = Bytes(text);
  const std::vector<uint8_t> packed = LzssEncode(plain);
  ASSERT_LT(packed.size(), plain.size());
  WriteFile("data.bin", BuildPack({{"font.lfd", packed}}));
  WriteFile("data/loose.lfd", packed);
  RegisterGameSlots();

  EXPECT_EQ(LoadText("font.lfd"), text);
  EXPECT_EQ(LoadText("loose.lfd"), text) << "a loose LZSS file is unpacked like a member";
  LunaFile::Stream* s = LunaFile::FileOpen("font.lfd");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(LunaFile::FileSize(s), packed.size());
  std::vector<uint8_t> raw(packed.size());
  EXPECT_EQ(LunaFile::FileRead(static_cast<uint32_t>(raw.size()), s, raw.data()), static_cast<int>(raw.size()));
  EXPECT_EQ(raw, packed) << "a stream delivers the raw block, beginning \"LZSS\"";
  LunaFile::FileClose(s);
}

TEST_F(PackSearch, SlotsCanBeReRegisteredAndClosed) {
  WriteFile("one.bin", BuildPack({{"x.txt", Bytes("one")}}));
  WriteFile("two.bin", BuildPack({{"x.txt", Bytes("two")}}));
  LunaFile::SetPackFile(4, "", "one.bin");
  EXPECT_EQ(LoadText("x.txt"), "one");
  LunaFile::SetPackFile(4, "", "two.bin");
  EXPECT_EQ(LoadText("x.txt"), "two");
  LunaFile::SetPackFile(99, "", "one.bin");  // out of range: ignored
  LunaFile::SetPackFile(-1, "", "one.bin");
  EXPECT_EQ(LoadText("x.txt"), "two");
  WriteFile("x.txt", "bare");
  LunaFile::ClosePackFiles();
  EXPECT_EQ(LoadText("x.txt"), "bare") << "after closing, the archives serve nothing";
  EXPECT_EQ(LoadText(nullptr), "<none>");
  EXPECT_EQ(LoadText(""), "<none>");
}

// Damaged archives and members: refused without reading out of bounds; the search goes on.
TEST_F(PackSearch, DamagedArchivesAreRefused) {
  const std::vector<uint8_t> good = BuildPack({{"a.png", Bytes("member a")}, {"b.png", Bytes("member b")}});
  auto patched = [&](auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  // Entry 0 belongs to whichever name has the lower checksum.
  const bool aFirst = PackChecksum("a.png") < PackChecksum("b.png");
  const size_t entryA = PackEntryOffset(aFirst ? 0 : 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> archive;
    const char* a;  // what a.png loads as (the fallback "loose a" lives under data2/)
    const char* b;
    const char* log;  // what the log says of the archive (null: nothing)
  };
  std::vector<uint8_t> noise(4000);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 7919 + 13) >> 3);
  const Case cases[] = {
      {"intact", good, "member a", "member b", nullptr},
      {"empty file", {}, "loose a", "<none>", "datae.bin: 0 bytes, too short for an archive"},
      {"header cut short", Bytes("PACK\x02"), "loose a", "<none>", "datae.bin: 5 bytes, too short for an archive"},
      {"six bytes", Bytes(std::string("PACK\x01\0", 6)), "loose a", "<none>",
       "datae.bin: 6 bytes, too short for an archive"},
      {"random bytes", noise, "loose a", "<none>", "datae.bin: not an archive (no PACK magic)"},
      {"no magic", patched([](auto& b) { b[0] = 'X'; }), "loose a", "<none>", "datae.bin: not an archive (no PACK magic)"},
      {"table passes the end", patched([](auto& b) { PutLe32(b, 4, 3); b.resize(8 + 80 * 2 + 10); }), "loose a",
       "<none>", "datae.bin: the entry table does not fit in the archive"},
      {"huge entry count", patched([](auto& b) { PutLe32(b, 4, 0xFFFFFFFFu); }), "loose a", "<none>",
       "datae.bin: 4294967295 entries is more than an archive may hold"},
      {"member passes the end", patched([&](auto& b) { PutLe32(b, entryA + 76, static_cast<uint32_t>(b.size())); }),
       "loose a", "member b", "datae.bin: member a.png passes the end of the archive"},
      {"offset + size wraps in 32 bits",
       patched([&](auto& b) {
         PutLe32(b, entryA + 72, 0xFFFFFFF0u);
         PutLe32(b, entryA + 76, 0x20);
       }),
       "loose a", "member b", "datae.bin: member a.png passes the end of the archive"},
      {"offset past the end", patched([&](auto& b) { PutLe32(b, entryA + 72, 0x7FFFFFFF); }), "loose a", "member b",
       "datae.bin: member a.png passes the end of the archive"},
      {"entries not sorted",
       patched([](auto& b) {
         std::vector<uint8_t> e0(b.begin() + 8, b.begin() + 88);
         std::copy(b.begin() + 88, b.begin() + 168, b.begin() + 8);
         std::copy(e0.begin(), e0.end(), b.begin() + 88);
       }),
       "loose a", "<none>", "datae.bin: entries are not sorted by checksum"},
  };
  WriteFile("data2/a.png", "loose a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("datae.bin", c.archive);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    LunaFile::ClearPackSlots();
    RegisterGameSlots();
    EXPECT_EQ(LoadText("a.png"), c.a);
    EXPECT_EQ(StreamText("a.png"), c.a);
    EXPECT_EQ(LoadText("b.png"), c.b);
    // A root pair outside the slots (the music's) refuses the same archives; its folder holds
    // nothing, so the member or nothing.
    const std::string a = c.a == std::string("loose a") ? "<none>" : c.a;
    EXPECT_EQ(InRootText("music", "datae.bin", "a.png"), a);
    EXPECT_EQ(InRootText("music", "datae.bin", "b.png"), c.b);
    LunaLog::StopCapture();
    const auto& log = LunaLog::Captured();
    const bool saidSo = c.log && std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find(c.log) != std::string::npos;
    });
    EXPECT_TRUE(!c.log || saidSo) << c.log;
    // An intact archive: nothing said of it (the other slots, which have none, say so).
    if (!c.log) {
      for (const std::string& l : log) EXPECT_EQ(l.find("datae.bin"), std::string::npos) << l;
    }
  }
}

// The music's own roots: the loose file under the folder wins over the archive's member; the
// member is found whatever the letter case or slashes; neither gives null.
TEST_F(PackSearch, OneRootPairOutsideTheSlots) {
  std::vector<uint8_t> longMember(300);
  for (size_t i = 0; i < longMember.size(); ++i) longMember[i] = static_cast<uint8_t>(i);
  WriteFile("data2/BGM/Title.ogg", "loose title");
  WriteFile("data2.bin", BuildPack({{"BGM/title.ogg", Bytes("member title")},
                                    {"BGM/stage01.ogg", Bytes("member stage01")},
                                    {"BGM/long.ogg", longMember}}));
  WriteFile("bare.ogg", "bare");
  const struct {
    const char* folder;
    const char* archive;
    const char* name;
    const char* text;
  } cases[] = {
      {"data2", "data2.bin", "BGM/title.ogg", "loose title"},
      {"data2", "data2.bin", "bgm\\TITLE.OGG", "loose title"},
      {"data2\\", "data2.bin", "BGM/title.ogg", "loose title"},
      {"data2", "data2.bin", "BGM/stage01.ogg", "member stage01"},
      {"data2", "data2.bin", "bgm\\Stage01.OGG", "member stage01"},
      {"nothing", "DATA2.BIN", "BGM/title.ogg", "member title"},
      {"nothing", "data2.bin", "BGM/missing.ogg", "<none>"},
      {"data2", "missing.bin", "BGM/stage01.ogg", "<none>"},
      {"data2", "", "BGM/stage01.ogg", "<none>"},
      {"", "", "bare.ogg", "<none>"},  // no bare-name step: only the pair is searched
      {"data2", "data2.bin", "", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(InRootText(c.folder, c.archive, c.name), c.text) << c.folder << " " << c.name;
  EXPECT_EQ(LunaFile::FileOpenInRoot("data2", "data2.bin", nullptr), nullptr);

  // A member stream stops at the member's end: 100 bytes before it, a long read returns 100.
  LunaFile::Stream* s = LunaFile::FileOpenInRoot("nothing", "data2.bin", "BGM/long.ogg");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(LunaFile::FileSize(s), 300u);
  ASSERT_TRUE(LunaFile::FileSeek(s, 200, SEEK_SET));
  std::vector<uint8_t> buf(4096);
  EXPECT_EQ(LunaFile::FileRead(4096, s, buf.data()), 100);
  EXPECT_EQ(0, std::memcmp(buf.data(), longMember.data() + 200, 100));
  LunaFile::FileClose(s);

  // The stream keeps its own handle: the slots and other streams are untouched by its close.
  RegisterGameSlots();
  s = LunaFile::FileOpenInRoot("nothing", "data2.bin", "BGM/stage01.ogg");
  LunaFile::FileClose(s);
  EXPECT_EQ(LoadText("BGM/stage01.ogg"), "member stage01");
}

// An archive whose header claims a huge table in a file large enough to hold it (sparse, so it
// costs no disk) is refused before anything is sized by the count: no allocation of gigabytes,
// no long read. The bound still lets a real archive of a million members open.
TEST_F(PackSearch, HugeEntryCountsAreRefusedBeforeAnythingIsAllocated) {
  const std::string member = "member a";
  // "PACK", the count, zero entries up to the last one, which names a.png; its data after the table.
  auto writeSparse = [&](uint64_t count) {
    const int fd = open("datae.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const uint64_t tableEnd = 8 + 80 * count;
    std::vector<uint8_t> head = Bytes("PACK");
    head.resize(8);
    PutLe32(head, 4, static_cast<uint32_t>(count));
    std::vector<uint8_t> entry(80);
    PutLe32(entry, 64, PackChecksum("a.png"));
    PutLe32(entry, 72, static_cast<uint32_t>(std::min<uint64_t>(tableEnd, 0xFFFFFFFFu)));
    PutLe32(entry, 76, static_cast<uint32_t>(member.size()));
    ASSERT_EQ(pwrite(fd, head.data(), head.size(), 0), 8);
    ASSERT_EQ(pwrite(fd, entry.data(), entry.size(), static_cast<off_t>(tableEnd - 80)), 80);
    ASSERT_EQ(pwrite(fd, member.data(), member.size(), static_cast<off_t>(tableEnd)),
              static_cast<ssize_t>(member.size()));
    close(fd);
  };
  auto maxRssKb = [] {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
  };
  WriteFile("data2/a.png", "loose a");
  const long rssBefore = maxRssKb();
  for (uint64_t count : {uint64_t{LunaFile::kMaxPackEntries} + 1, uint64_t{20000000}, uint64_t{0x0FFFFFFF},
                         uint64_t{0xFFFFFFFF}}) {
    SCOPED_TRACE(count);
    writeSparse(count);
    LunaFile::ClearPackSlots();
    const auto start = std::chrono::steady_clock::now();
    RegisterGameSlots();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));  // a watchdog, not a measure
    EXPECT_EQ(LoadText("a.png"), "loose a");  // the slot serves loose files only
    EXPECT_EQ(InRootText("music", "datae.bin", "a.png"), "<none>");
  }
  EXPECT_LT(maxRssKb() - rssBefore, 64 * 1024) << "kB of peak memory grew while refusing";

  writeSparse(LunaFile::kMaxPackEntries);
  LunaFile::ClearPackSlots();
  RegisterGameSlots();
  EXPECT_EQ(LoadText("a.png"), member);
}

// A pipe (or anything else that is not a regular file) at a loose file's or an archive's name
// counts as missing and is never waited on: the search goes on to the next place.
TEST_F(PackSearch, PipesInPlaceOfFilesCountAsMissing) {
  alarm(60);  // a reader that waits on a pipe ends the test program instead of hanging it
  WriteFile("data/a.png", "loose a");
  std::filesystem::create_directories("datae");
  ASSERT_EQ(mkfifo("datae/a.png", 0644), 0);
  ASSERT_EQ(mkfifo("datae.bin", 0644), 0);
  ASSERT_EQ(mkfifo("data2.bin", 0644), 0);
  RegisterGameSlots();
  EXPECT_EQ(LoadText("a.png"), "loose a");
  EXPECT_EQ(StreamText("a.png"), "loose a");
  EXPECT_EQ(Resolved("a.png"), "data/a.png");
  EXPECT_EQ(InRootText("datae", "data2.bin", "a.png"), "<none>");
  alarm(0);
}

// Reading a file through a stream leaves its dates as they were at opening.
TEST_F(PackSearch, ClosingAStreamPutsBackTheAccessTime) {
  WriteFile("data/SE/loose.wav", "loose");
  WriteFile("data.bin", BuildPack({{"SE/member.wav", Bytes("member")}}));
  RegisterGameSlots();
  auto setTimes = [](const char* path, time_t atime, time_t mtime) {
    const struct timespec t[2] = {{atime, 0}, {mtime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path, t, 0), 0) << path;
  };
  const struct {
    const char* file;  // the file on disk that the stream reads
    std::function<LunaFile::Stream*()> open;
  } cases[] = {
      {"data/SE/loose.wav", [] { return LunaFile::FileOpen("se/loose.wav"); }},
      {"data.bin", [] { return LunaFile::FileOpen("se/member.wav"); }},
      {"data/SE/loose.wav", [] { return LunaFile::FileOpenInRoot("data", "data.bin", "SE/loose.wav"); }},
      {"data.bin", [] { return LunaFile::FileOpenInRoot("none", "data.bin", "SE/member.wav"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    setTimes(c.file, 1000000000, 1100000000);
    LunaFile::Stream* s = c.open();
    ASSERT_NE(s, nullptr);
    char buf[16];
    EXPECT_GT(LunaFile::FileRead(sizeof buf, s, buf), 0);
    setTimes(c.file, 1200000000, 1100000000);  // as a read may have stamped it
    LunaFile::FileClose(s);
    struct stat st {};
    ASSERT_EQ(stat(c.file, &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
    EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
  }
}

// A whole-file load takes no more than its caller's format can hold: a file or member past that
// is refused unread with a log line, as if it were missing (a sparse picture of 200 MiB, a
// member too large for a font).
TEST_F(PackSearch, WholeLoadsRefuseMoreThanTheirFormatHolds) {
  WriteFile("img/huge.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  ASSERT_EQ(truncate("img/huge.png", off_t{200} << 20), 0);
  WriteFile("data.bin", BuildPack({{"font.lfd", std::vector<uint8_t>(2u << 20, 0)}}));
  RegisterGameSlots();
  const struct {
    const char* what;
    std::function<bool()> load;
    std::string log;
  } cases[] = {
      {"a picture file", [] { return CTexture::CreateFromFile("img/huge.png", 0, 0) != nullptr; },
       "img/huge.png: 209715200 bytes, more than the " + std::to_string(kMaxImageFileBytes)},
      {"a font member",
       [] {
         std::vector<uint8_t> data;
         return LunaFile::Load("font.lfd", data, CBaseFontSheet::kMaxFileBytes);
       },
       "data.bin member font.lfd: 2097152 bytes, more than the " + std::to_string(CBaseFontSheet::kMaxFileBytes)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    EXPECT_FALSE(c.load());
    LunaLog::StopCapture();
    ASSERT_EQ(LunaLog::Captured().size(), 1u);
    EXPECT_NE(LunaLog::Captured()[0].find(c.log), std::string::npos) << LunaLog::Captured()[0];
  }
  LunaLog::ClearCaptured();
}

TEST_F(PackSearch, DamagedLzssMembersAreNotReportedAsLoaded) {
  std::vector<uint8_t> text = Bytes("a line of text that repeats, a line of text that repeats");
  std::vector<uint8_t> cut = LzssEncode(text);
  cut.resize(cut.size() - 5);
  std::vector<uint8_t> huge = {'L', 'Z', 'S', 'S', 0, 0, 0, 0x20, 0xFF, 'a'};  // 512 MiB announced
  std::vector<uint8_t> shortBlock = {'L', 'Z', 'S', 'S', 1};
  WriteFile("data.bin", BuildPack({{"cut.lfd", cut}, {"huge.lfd", huge}, {"short.lfd", shortBlock}}));
  RegisterGameSlots();
  const std::pair<const char*, const char*> cases[] = {
      {"cut.lfd", "cut.lfd: damaged LZSS block"},
      {"huge.lfd", "huge.lfd: the LZSS block inflates to 536870912 bytes, more than the"},
      {"short.lfd", "short.lfd: damaged LZSS block"},
  };
  for (const auto& [n, log] : cases) {
    std::vector<uint8_t> data = {1, 2, 3};
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    EXPECT_FALSE(LunaFile::Load(n, data)) << n;
    LunaLog::StopCapture();
    EXPECT_TRUE(data.empty()) << n;
    ASSERT_EQ(LunaLog::Captured().size(), 1u) << n;
    EXPECT_NE(LunaLog::Captured()[0].find(log), std::string::npos) << LunaLog::Captured()[0];
  }
  LunaLog::ClearCaptured();
}

}  // namespace pack_test
}  // namespace
