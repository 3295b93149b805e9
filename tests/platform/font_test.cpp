// LFD fonts and text drawing, read back from the quads queued on the sheet batches.
#include <algorithm>
#include <string>

#include "core/SpriteSlots.h"
#include "platform/DataFixture.h"
#include "platform/LfdFont.h"
#include "platform/CFontSprite2D.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "platform/LunaLog.h"
#include "support/Harness.h"
#include "support/LfdWriter.h"
#include "support/LzssEncoder.h"
#include "support/PackWriter.h"
#include "support/TgaWriter.h"

namespace {
namespace font_test {

using namespace testsupport;

TEST(CodeToIndex, RangesAndTheirOverlaps) {
  constexpr uint16_t none = 0xFFFF;
  const struct {
    uint16_t code, position;
  } cases[] = {
      {0x00, 0x00},     {0x41, 0x41},     {0xFF, 255},      {0x100, none},    {0x8040, none},
      {0x8041, 0},      {0x8140, 255},    {0x889F, 0x85E},  {0x9FFF, 0x1FBE}, {0xA000, none},
      {0xC081, none},   {0xC082, 0},      {0xE040, 0x1FBE}, {0xEEFF, 0x2E7D}, {0xEF00, 0x24DD},
      {0xFA40, 0x301D}, {0xFC4E, 12843},  {0xFC4F, 12844},  {0xFC50, none},   {0xFD40, none},
      {0xFE40, none},   {0xFFFF, none},
  };
  for (const auto& c : cases) EXPECT_EQ(CBaseFontSheet::CodeToIndex(c.code), c.position) << std::hex << c.code;
}

namespace {

// Glyph positions used by the fixture font.
constexpr uint16_t kPosLeadAtEnd = 0x8800 - 0x8041;  // a lead byte 0x88 followed by the terminator
constexpr uint16_t kPosKanji = 0x85E;               // 0x889F
constexpr uint16_t kPosLast = 12843;                // 0xFC4E, the last position inside the table

LfdLayout FixtureFont(uint8_t size) {
  LfdLayout layout;
  layout.fontSize = size;
  layout.sheetWidth = 64;
  layout.sheetHeight = 64;
  layout.sheets = {"font_0", "font_1"};
  layout.glyphs = {
      {'A', 0, 1, 9, 7, 0, 0, 10, 16},            // record 0
      {'B', 0, 2, 7, 0, 10, 0, 18, 16},           // record 1
      {255, 1, 0, 15, 0, 0, 16, 16, 32},          // record 2: byte 0xFF, also 0x8140
      {kPosKanji, 1, 0, 15, 0, 16, 0, 32, 16},    // record 3
      {'C', 5, 0, 7, 0, 0, 0, 8, 8},              // record 4: a sheet the font does not have
      {'D', 0, 0, 7, 0, 20, 0, 10, 16},           // record 5: right before left
      {'E', 0, 0, 7, 0, 0, 20, 8, 10},            // record 6: bottom before top
      {kPosLeadAtEnd, 0, 0, 15, 0, 32, 32, 48, 48},  // record 7
      {kPosLast, 0, 0, 15, 0, 48, 48, 64, 64},    // record 8
  };
  return layout;
}

std::vector<uint32_t> Sheet(uint32_t colour) { return std::vector<uint32_t>(64 * 64, colour); }

struct Quad {
  int sheet;
  float x, y, w, h;
};

// The quads of every sheet batch, sheet by sheet.
std::vector<Quad> Quads(const CFontSprite2D* f) {
  std::vector<Quad> out;
  for (int i = 0; i < CBaseFontSheet::kMaxSheets; ++i) {
    const CSprite2D* s = f->SheetSprite(i);
    if (!s) continue;
    const auto& v = s->Vertices();
    for (size_t k = 0; k + 5 < v.size(); k += 6) out.push_back({i, v[k].x, v[k].y, v[k + 1].x - v[k].x, v[k + 2].y - v[k].y});
  }
  return out;
}

std::vector<float> Xs(const CFontSprite2D* f) {
  std::vector<float> xs;
  for (const Quad& q : Quads(f)) xs.push_back(q.x);
  return xs;
}

class FontTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    textures_ = CTexture::LiveCount();
    batches_ = CSprite2D::LiveCount();
    WriteFile("font_0.tga", BuildTga(64, 64, Sheet(0xFFFFFFFF)));
    WriteFile("font_1.tga", BuildTga(64, 64, Sheet(0x80FF0000), {10, 32, true}));
    WriteFile("font.lfd", BuildLfd(FixtureFont(16)));
    WriteFile("font15.lfd", BuildLfd(FixtureFont(15)));
    Luna3D::SetFilterEnable(0);
  }
  void TearDown() override {
    Luna3D::SetFilterEnable(1);
    EXPECT_EQ(CTexture::LiveCount(), textures_) << "sheet textures released with their font";
    EXPECT_EQ(CSprite2D::LiveCount(), batches_) << "sheet batches released with their font";
    DataFolderTest::TearDown();
  }
  int textures_ = 0, batches_ = 0;
};

struct PenCase {
  const char* text;
  std::vector<float> xs;  // left edge of each quad queued, in sheet order
};

void CheckPen(CFontSprite2D* f, bool proportional, const PenCase& c, int spacing = 0) {
  f->Begin(spacing);
  if (proportional) {
    f->DrawStringP(c.text, 100, 50, 32767.0f, 0xFFFFFFFF);
  } else {
    f->DrawString(c.text, 100, 50, 32767.0f, 0xFFFFFFFF);
  }
  f->End();
  std::vector<float> xs = Xs(f);
  std::sort(xs.begin(), xs.end());
  std::vector<float> expect = c.xs;
  std::sort(expect.begin(), expect.end());
  EXPECT_EQ(xs, expect) << (proportional ? "DrawStringP " : "DrawString ") << '"' << c.text << '"';
}

}  // namespace

TEST_F(FontTest, LoadsTablesSheetsAndBatches) {
  CFontSprite2D* f = CFontSprite2D::Create("font.lfd", ".tga", 14, 2048);
  ASSERT_NE(f, nullptr);
  const CBaseFontSheet& s = f->Sheet();
  EXPECT_EQ(s.GetFontSize(), 16);
  EXPECT_EQ(s.SheetCount(), 2);
  EXPECT_EQ(s.SheetWidth(), 64);
  EXPECT_EQ(s.GlyphCount(), 9);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(f->SheetSprite(i), nullptr);
    EXPECT_EQ(f->SheetSprite(i)->Capacity(), 2048);
    ASSERT_NE(s.SheetTexture(i), nullptr);
    EXPECT_EQ(f->SheetSprite(i)->Texture(), s.SheetTexture(i));
  }
  EXPECT_EQ(f->SheetSprite(2), nullptr);
  EXPECT_EQ(s.SheetTexture(1)->ReadPixels()[0], 0x80FF0000u);

  int x = -1, adv = -1, extra = -1;
  EXPECT_TRUE(s.GetGlyphMetrics("A", x, adv, extra));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(adv, 9);
  EXPECT_EQ(extra, 7);
  EXPECT_FALSE(s.GetGlyphMetrics("Z", x, adv, extra));
  EXPECT_EQ(x, 1) << "outputs are left alone without a glyph";
  EXPECT_TRUE(s.GetGlyphMetrics("\x88\x9F", x, adv, extra));
  EXPECT_EQ(adv, 15);

  // The byte 0xFF and the full-width space share a glyph; codes past the table have none.
  EXPECT_EQ(s.FindGlyph(0xFF), s.FindGlyph(0x8140));
  ASSERT_NE(s.FindGlyph(0xFF), nullptr);
  EXPECT_NE(s.FindGlyph(0xFC4E), nullptr);
  EXPECT_EQ(s.FindGlyph(0xFC4F), nullptr);
  EXPECT_EQ(s.FindGlyph(0xFD40), nullptr);

  // A second font with the same sheets shares their textures.
  CFontSprite2D* g = CFontSprite2D::Create("font15.lfd", ".tga", 14, 1024);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Sheet().SheetTexture(0), s.SheetTexture(0));
  g->Release();
  f->Release();
}

TEST_F(FontTest, QuadsCarryTheGlyphRectangles) {
  CFontSprite2D* f = CFontSprite2D::Create("font.lfd", ".tga", 14, 2048);
  ASSERT_NE(f, nullptr);
  f->Begin(0);
  f->DrawString("A\x81\x40", 100, 50, 1000.0f, 0x80FFFFFF);
  f->End();
  const std::vector<Quad> q = Quads(f);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].sheet, 0);
  EXPECT_FLOAT_EQ(q[0].x, 101);
  EXPECT_FLOAT_EQ(q[0].y, 50);
  EXPECT_FLOAT_EQ(q[0].w, 10);
  EXPECT_FLOAT_EQ(q[0].h, 16);
  EXPECT_EQ(q[1].sheet, 1);  // 0x8140 shows the glyph of 0xFF
  EXPECT_FLOAT_EQ(q[1].x, 108);
  const SpriteVertex& v = f->SheetSprite(0)->Vertices()[0];
  EXPECT_EQ(v.color, 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(v.z, 1000.0f / 65535.0f);
  EXPECT_FLOAT_EQ(v.u, 0.0f);
  EXPECT_FLOAT_EQ(f->SheetSprite(0)->Vertices()[1].u, 10.0f / 64.0f);
  const SpriteVertex& w = f->SheetSprite(1)->Vertices()[2];  // bottom-right of the 0xFF glyph
  EXPECT_FLOAT_EQ(w.u, 16.0f / 64.0f);
  EXPECT_FLOAT_EQ(w.v, 32.0f / 64.0f);

  // Begin clears last frame's quads; Rendering renders each sheet batch.
  LunaRenderLog::Enable(true);
  LunaRenderLog::Clear();
  f->Rendering();
  ASSERT_EQ(LunaRenderLog::Entries().size(), 2u);
  EXPECT_EQ(LunaRenderLog::Entries()[0].source, f->SheetSprite(0));
  EXPECT_EQ(LunaRenderLog::Entries()[1].source, f->SheetSprite(1));
  LunaRenderLog::Enable(false);
  LunaRenderLog::Clear();
  f->Begin(0);
  EXPECT_TRUE(Quads(f).empty());
  f->Release();
}

// Font size 16, pen from (100, 50). 'A' has x offset 1 and advance 10, 'B' x offset 2 and
// advance 8; 0x889F x offset 0; 'Z' has no glyph; 'C' lies on a sheet the font lacks; 'D' and
// 'E' have inverted rectangles.
TEST_F(FontTest, FixedPitchPen) {
  CFontSprite2D* f = CFontSprite2D::Create("font.lfd", ".tga", 14, 2048);
  ASSERT_NE(f, nullptr);
  const PenCase cases[] = {
      {"", {}},
      {"AB", {101, 110}},                  // a single byte advances half a cell
      {"\x88\x9F\x88\x9F", {100, 116}},    // a two-byte character a whole cell
      {"\xFF\xFF", {100, 108}},            // 0xFF is a single byte
      {"A A", {101, 117}},                 // a space: half a cell
      {"ZA", {117}},                       // no glyph: a whole cell
      {"A\tA", {101, 173}},                // a tab: four cells
      {"AB\bA", {101, 110, 101}},          // a backspace: one cell back
      {"CA", {109}},                       // a glyph without a batch advances, draws nothing
      {"DEA", {117}},                      // inverted rectangles draw nothing
      {"A\x88", {101, 108}},               // a lead byte before the terminator takes it as its partner
      {"\xFC\x4F" "A", {117}},             // past the table: no glyph
      {"\xFC\x4E", {100}},
  };
  for (const PenCase& c : cases) CheckPen(f, false, c);

  // Lines: 10 and 13 each start one; the pen returns to x.
  f->Begin(0);
  f->DrawString("A\r\nB\nA", 100, 50, 32767.0f, 0xFFFFFFFF);
  std::vector<Quad> q = Quads(f);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_FLOAT_EQ(q[0].y, 50);
  EXPECT_FLOAT_EQ(q[1].y, 82);
  EXPECT_FLOAT_EQ(q[1].x, 102);
  EXPECT_FLOAT_EQ(q[2].y, 98);

  // Spacing widens every fixed-pitch advance.
  CheckPen(f, false, {"AB", {101, 111}}, 2);
  CheckPen(f, false, {"\x88\x9F\x88\x9F", {100, 118}}, 2);
  CheckPen(f, false, {"A\tA", {101, 182}}, 2);

  // Without the half-width flag a single byte advances a whole cell.
  f->ClearHalfWidth();
  CheckPen(f, false, {"AB", {101, 118}});
  f->Release();

  // Half cells of an odd size are truncated when placed.
  CFontSprite2D* g = CFontSprite2D::Create("font15.lfd", ".tga", 14, 1024);
  ASSERT_NE(g, nullptr);
  CheckPen(g, false, {"AAA", {101, 108, 116}});
  g->Release();
}

TEST_F(FontTest, ProportionalPen) {
  CFontSprite2D* f = CFontSprite2D::Create("font.lfd", ".tga", 14, 2048);
  ASSERT_NE(f, nullptr);
  const PenCase cases[] = {
      {"", {}},
      {"AB", {101, 111}},                  // advance minus 1 + 1; the x offset is ignored
      {"BA", {101, 109}},
      {"\x88\x9F\x88\x9F", {101, 117}},
      {"A B", {101, 119}},                 // a space: half the size
      {"ZA", {109}},                       // no glyph: half the size
      {"A\tA", {101, 175}},
      {"AB\bA", {101, 111, 103}},
      {"CA", {109}},
      {"A\x88", {101, 111}},
  };
  for (const PenCase& c : cases) CheckPen(f, true, c);
  CheckPen(f, true, {"AB", {101, 111}}, 5);  // spacing does not apply
  f->Begin(0);
  f->DrawStringP("A\r\nA", 100, 50, 32767.0f, 0xFFFFFFFF);
  std::vector<Quad> q = Quads(f);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_FLOAT_EQ(q[1].y, 82);
  f->Release();

  CFontSprite2D* g = CFontSprite2D::Create("font15.lfd", ".tga", 14, 1024);
  ASSERT_NE(g, nullptr);
  CheckPen(g, true, {"  A", {116}});  // a space: 7.5
  CheckPen(g, true, {"ZZA", {115}});  // no glyph: 15 / 2 = 7
  g->Release();
}

// Where the pen stands after a string from (100, 50), at both pitches; a mixed one- and two-byte
// string, spaces, missing glyphs and lines (which take the spacing at fixed pitch).
TEST_F(FontTest, StringSizesInBothPitches) {
  CFontSprite2D* f16 = CFontSprite2D::Create("font.lfd", ".tga", 14, 2048);
  CFontSprite2D* f15 = CFontSprite2D::Create("font15.lfd", ".tga", 14, 1024);
  ASSERT_NE(f16, nullptr);
  ASSERT_NE(f15, nullptr);
  struct Case {
    CFontSprite2D* font;
    const char* text;
    int spacing;
    FontPoint fixed, proportional;
  } cases[] = {
      {f16, "", 0, {100, 50}, {100, 50}},
      {f16, "A\x88\x9F" "B", 0, {132, 50}, {134, 50}},  // 8 + 16 + 8; 10 + 16 + 8
      {f16, "A B", 0, {124, 50}, {126, 50}},            // a space: half a cell; 16 / 2
      {f16, "ZA", 0, {124, 50}, {118, 50}},             // no glyph: a cell; 16 / 2
      {f16, "A\tA", 0, {180, 50}, {184, 50}},
      {f16, "A\x88\x9F", 2, {127, 50}, {126, 50}},      // spacing widens fixed-pitch cells only
      {f16, "AB\r\nB", 2, {109, 86}, {108, 82}},        // two lines of 18 at fixed pitch, of 16 else
      {f15, "AAA", 0, {122, 50}, {130, 50}},            // 122.5 truncated
      {f15, "  A", 0, {122, 50}, {124, 50}},            // spaces of 7.5 at fixed pitch, of 15 / 2 = 7 else
      {f16, "A\x88", 0, {124, 50}, {126, 50}},          // a lead byte takes the terminator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    c.font->Begin(c.spacing);
    const FontPoint fixed = c.font->GetStringSize(c.text, 100, 50);
    const FontPoint prop = c.font->GetStringSizeP(c.text, 100, 50);
    EXPECT_EQ(fixed.x, c.fixed.x);
    EXPECT_EQ(fixed.y, c.fixed.y);
    EXPECT_EQ(prop.x, c.proportional.x);
    EXPECT_EQ(prop.y, c.proportional.y);
    EXPECT_TRUE(Quads(c.font).empty()) << "measuring draws nothing";
  }
  f15->Release();
  f16->Release();
}

// One character stretched over a rectangle: plain, turned and with a colour per corner.
TEST_F(FontTest, OneCharacterDraws) {
  CFontSprite2D* f = CFontSprite2D::Create("font.lfd", ".tga", 14, 2048);
  ASSERT_NE(f, nullptr);
  const rect dst{10, 20, 40, 20};
  struct Case {
    const char* text;
    int used;   // bytes taken; 0: no glyph
    int sheet;  // -1: nothing drawn
    float sx, sw;
  } cases[] = {
      {"AB", 1, 0, 0, 10},                // only the first character
      {"\x88\x9F" "A", 2, 1, 16, 16},     // a two-byte character
      {"ZA", 0, -1, 0, 0},                // no glyph
      {"C", 1, -1, 0, 0},                 // a glyph on a sheet without a batch
      {"D", 1, -1, 0, 0},                 // an inverted rectangle
      {"", 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    f->Begin(0);
    EXPECT_EQ(f->DrawChar(c.text, &dst, 1000.0f, 0xFF00FF00), c.used);
    const std::vector<Quad> q = Quads(f);
    if (c.sheet < 0) {
      EXPECT_TRUE(q.empty());
      continue;
    }
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].sheet, c.sheet);
    EXPECT_FLOAT_EQ(q[0].x, 10);
    EXPECT_FLOAT_EQ(q[0].y, 20);
    EXPECT_FLOAT_EQ(q[0].w, 40);
    EXPECT_FLOAT_EQ(q[0].h, 20);
    const auto& v = f->SheetSprite(c.sheet)->Vertices();
    EXPECT_FLOAT_EQ(v[0].u, c.sx / 64.0f);
    EXPECT_FLOAT_EQ(v[1].u, (c.sx + c.sw) / 64.0f);
    EXPECT_EQ(v[0].color, 0xFF00FF00u);
  }

  // A quarter turn about the rectangle's centre (30, 30): the top-left corner goes to (40, 10).
  f->Begin(0);
  EXPECT_EQ(f->DrawCharRotate("\x88\x9F", &dst, 1000.0f, 0x80FFFFFF, 0x4000), 2);
  EXPECT_EQ(f->DrawCharRotate("Z", &dst, 1000.0f, 0x80FFFFFF, 0x4000), 0);
  const auto& turned = f->SheetSprite(1)->Vertices();
  ASSERT_EQ(turned.size(), 6u);
  EXPECT_NEAR(turned[0].x, 40.0f, 1e-3f);
  EXPECT_NEAR(turned[0].y, 10.0f, 1e-3f);
  EXPECT_NEAR(turned[2].x, 20.0f, 1e-3f);  // the bottom-right corner
  EXPECT_NEAR(turned[2].y, 50.0f, 1e-3f);
  EXPECT_EQ(turned[0].color, 0x80FFFFFFu);
  EXPECT_TRUE(f->SheetSprite(0)->Vertices().empty());

  // Each corner its own colour; the triangles share the corners they have in common.
  f->Begin(0);
  EXPECT_EQ(f->DrawCharEx("A", &dst, 1000.0f, 0x11111111, 0x22222222, 0x33333333, 0x44444444), 1);
  const auto& v = f->SheetSprite(0)->Vertices();
  ASSERT_EQ(v.size(), 6u);
  const uint32_t corners[6] = {0x11111111, 0x22222222, 0x33333333, 0x33333333, 0x44444444, 0x11111111};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].color, corners[i]) << i;
  EXPECT_FLOAT_EQ(v[4].x, 10.0f);  // bottom-left
  EXPECT_FLOAT_EQ(v[4].y, 40.0f);
  EXPECT_EQ(f->DrawCharEx("Z", &dst, 1000.0f, 0, 0, 0, 0), 0);
  f->Release();
}

TEST_F(FontTest, PackedFontsAndSheetsLoadThroughTheSearch) {
  std::filesystem::remove("font.lfd");
  std::filesystem::remove("font_0.tga");
  WriteFile("data.bin", BuildPack({{"font.lfd", LzssEncode(BuildLfd(FixtureFont(16)))},
                                   {"font_0.tga", LzssEncode(BuildTga(64, 64, Sheet(0xFF00FF00)))}}));
  RegisterGameSlots();
  CFontSprite2D* f = CFontSprite2D::Create("font.lfd", ".tga", 14, 1024);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Sheet().SheetTexture(0), nullptr);
  EXPECT_EQ(f->Sheet().SheetTexture(0)->ReadPixels()[0], 0xFF00FF00u);
  f->Release();
}

// Damaged or hostile font files: refused as a whole (null), or a sheet without its texture.
TEST_F(FontTest, HostileFontFiles) {
  auto variant = [](auto change) {
    LfdLayout s = FixtureFont(16);
    change(s);
    return BuildLfd(s);
  };
  auto cut = [](std::vector<uint8_t> b, size_t size) {
    b.resize(size);
    return b;
  };
  const std::vector<uint8_t> good = BuildLfd(FixtureFont(16));
  const size_t names = 25700;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool loads;
    const char* log = nullptr;  // what the log says of bad.lfd (null: nothing)
  };
  // Past the largest file the format can describe (trailing bytes the reader would never look
  // at), stored as it is or as an LZSS block.
  std::vector<uint8_t> oversized = good;
  oversized.resize(CBaseFontSheet::kMaxFileBytes + 1);
  const Case cases[] = {
      {"intact", good, true},
      {"lower-case magic", variant([](LfdLayout& s) { s.magic = "lfd"; }), true},
      {"wrong magic", variant([](LfdLayout& s) { s.magic = "LFX"; }), false, "bad.lfd: not a font (no LFD magic)"},
      {"magic without its zero byte", variant([](LfdLayout& s) { s.magic = "LFDX"; }), false,
       "bad.lfd: not a font (no LFD magic)"},
      {"empty", {}, false, "bad.lfd: too short for a font header"},
      {"shorter than the header", cut(good, 11), false, "bad.lfd: too short for a font header"},
      {"index table cut short", cut(good, 12 + 2 * 12844 - 1), false, "bad.lfd: shorter than its header announces"},
      {"sheet names cut short", cut(good, names + 40), false, "bad.lfd: shorter than its header announces"},
      {"glyph records cut short", cut(good, good.size() - 1), false, "bad.lfd: shorter than its header announces"},
      {"more records announced than stored", variant([](LfdLayout& s) { s.glyphCountOverride = 10; }), false,
       "bad.lfd: shorter than its header announces"},
      {"33 sheets", variant([](LfdLayout& s) { s.sheetCountOverride = 33; }), false, "bad.lfd: more than 32 sheets"},
      {"no sheets", variant([](LfdLayout& s) {
         s.sheets.clear();
       }),
       true},
      {"larger than any font", oversized, false, "bad.lfd: 813145 bytes, more than the 813144 its kind of file may hold"},
      {"an LZSS block that inflates past any font", LzssEncode(oversized), false,
       "bad.lfd: the LZSS block inflates to 813145 bytes, more than the 813144"},
  };
  for (const Case& c : cases) {
    WriteFile("bad.lfd", c.file);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    CFontSprite2D* f = CFontSprite2D::Create("bad.lfd", ".tga", 14, 1024);
    LunaLog::StopCapture();
    EXPECT_EQ(f != nullptr, c.loads) << c.what;
    std::vector<std::string> said;
    for (const std::string& l : LunaLog::Captured())
      if (l.find("bad.lfd") != std::string::npos) said.push_back(l);
    if (c.log) {
      ASSERT_EQ(said.size(), 1u) << c.what;
      EXPECT_NE(said[0].find(c.log), std::string::npos) << said[0];
    } else {
      EXPECT_TRUE(said.empty()) << said[0];
    }
    if (f) {
      f->Begin(0);
      f->DrawString("AB\x88\x9F", 0, 0, 0.0f, 0xFFFFFFFF);
      f->DrawStringP("AB\x88\x9F", 0, 0, 0.0f, 0xFFFFFFFF);
      f->End();
      f->Release();
    }
  }
  EXPECT_EQ(CFontSprite2D::Create("missing.lfd", ".tga", 14, 1024), nullptr);
  EXPECT_EQ(CFontSprite2D::Create(nullptr, ".tga", 14, 1024), nullptr);

  // A font with no sheets draws nothing.
  WriteFile("empty.lfd", variant([](LfdLayout& s) { s.sheets.clear(); }));
  CFontSprite2D* e = CFontSprite2D::Create("empty.lfd", ".tga", 14, 1024);
  ASSERT_NE(e, nullptr);
  e->Begin(0);
  e->DrawString("AB", 0, 0, 0.0f, 0xFFFFFFFF);
  EXPECT_TRUE(Quads(e).empty());
  e->Release();

  // An index entry beyond the glyph records means no glyph.
  std::vector<uint8_t> beyond = good;
  beyond[12 + 2 * 'Z'] = 9;  // record 9 of 9
  beyond[12 + 2 * 'Z' + 1] = 0;
  WriteFile("beyond.lfd", beyond);
  CFontSprite2D* b = CFontSprite2D::Create("beyond.lfd", ".tga", 14, 1024);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Sheet().FindGlyph('Z'), nullptr);
  b->Release();

  // Sheet names that leave the data folders, or name no image, give a sheet without texture;
  // its batch still takes the quads.
  WriteFile("outside.tga", BuildTga(64, 64, Sheet(0xFFFFFFFF)));
  WriteFile("sub/inner.lfd", variant([](LfdLayout& s) { s.sheets = {"../outside", "/etc/outside"}; }));
  WriteFile("names.lfd", variant([](LfdLayout& s) { s.sheets = {"sub\\..\\outside", "no_such_sheet"}; }));
  for (const char* name : {"names.lfd"}) {
    CFontSprite2D* n = CFontSprite2D::Create(name, ".tga", 14, 1024);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Sheet().SheetTexture(0), nullptr);
    EXPECT_EQ(n->Sheet().SheetTexture(1), nullptr);
    ASSERT_NE(n->SheetSprite(0), nullptr);
    n->Begin(0);
    n->DrawString("A", 0, 0, 0.0f, 0xFFFFFFFF);
    EXPECT_EQ(n->SheetSprite(0)->VertexCount(), 6);
    n->Release();
  }
  CFontSprite2D* inner = CFontSprite2D::Create("sub/inner.lfd", ".tga", 14, 1024);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Sheet().SheetTexture(0), nullptr);
  EXPECT_EQ(inner->Sheet().SheetTexture(1), nullptr);
  inner->Release();

  // A sheet name of exactly 32 characters keeps its end.
  const std::string longName(32, 'n');
  WriteFile(longName + ".tga", BuildTga(64, 64, Sheet(0xFFFFFFFF)));
  WriteFile("long.lfd", variant([&](LfdLayout& s) { s.sheets = {longName}; }));
  CFontSprite2D* l = CFontSprite2D::Create("long.lfd", ".tga", 14, 1024);
  ASSERT_NE(l, nullptr);
  EXPECT_NE(l->Sheet().SheetTexture(0), nullptr);
  l->Release();
}

TEST_F(FontTest, ResizeGivesEverySheetBatchANewCapacity) {
  CFontSprite2D* f = CFontSprite2D::Create("font.lfd", ".tga", 14, 12);
  ASSERT_NE(f, nullptr);
  f->Begin(0);
  f->DrawString("AAA", 0, 0, 0.0f, 0xFFFFFFFF);
  EXPECT_EQ(f->SheetSprite(0)->VertexCount(), 12) << "two quads fit in 12 vertices";
  f->Resize(18);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(f->SheetSprite(i), nullptr);
    EXPECT_EQ(f->SheetSprite(i)->Capacity(), 18);
    EXPECT_EQ(f->SheetSprite(i)->Texture(), f->Sheet().SheetTexture(i));
  }
  EXPECT_EQ(f->SheetSprite(2), nullptr);
  f->Begin(0);
  f->DrawString("AAAA", 0, 0, 0.0f, 0xFFFFFFFF);
  EXPECT_EQ(f->SheetSprite(0)->VertexCount(), 18);
  f->Release();
}

// The game's own start-up loads the fonts through the data search, and the text helpers queue
// their quads on the sheet batches.
TEST(FontsInTheGame, LoadedAtStartUpAndDrawnByTheTextHelpers) {
  GameHarness h;
  h.WriteDataFile("data/font.lfd", BuildLfd(FixtureFont(16)));
  h.WriteDataFile("datae/FONT_STAGE.LFD", BuildLfd(FixtureFont(15)));
  h.WriteDataFile("font_0.tga", BuildTga(64, 64, Sheet(0xFF00FF00)));
  h.WriteDataFile("data2.bin", BuildPack({{"font_1.tga", LzssEncode(BuildTga(64, 64, Sheet(0xFF0000FF)))}}));
  // "font_shop.lfd" is missing.
  ASSERT_TRUE(h.Start());
  EXPECT_TRUE(h.Logged("【loadFontSprite】 FontFileName: font.lfd\n"));
  EXPECT_TRUE(h.Logged("【loadFontSprite】 FontFileName: font_shop.lfd\n"));
  ASSERT_EQ(FontSprites.size(), 3u);
  ASSERT_NE(FontSprites[0], nullptr);
  ASSERT_NE(FontSprites[1], nullptr);
  EXPECT_EQ(FontSprites[2], nullptr);

  CFontSprite2D* f = FontSprites[0];
  EXPECT_EQ(f->Sheet().GetFontSize(), 16);
  ASSERT_NE(f->SheetSprite(0), nullptr);
  ASSERT_NE(f->SheetSprite(1), nullptr);
  EXPECT_EQ(f->SheetSprite(0)->Capacity(), 2048);
  EXPECT_EQ(FontSprites[1]->SheetSprite(0)->Capacity(), 1024);
  ASSERT_NE(f->Sheet().SheetTexture(0), nullptr);
  ASSERT_NE(f->Sheet().SheetTexture(1), nullptr);
  EXPECT_EQ(f->Sheet().SheetTexture(0)->ReadPixels()[0], 0xFF00FF00u);
  EXPECT_EQ(f->Sheet().SheetTexture(1)->ReadPixels()[0], 0xFF0000FFu);

  // 'A' advances 10 and 'B' 8 proportionally; each glyph lands one pixel right of the pen.
  f->Begin(0);
  DrawFontTextP(0, "AB", 100, 50, 32767.0f, 0xFFFFFFFF);
  EXPECT_EQ(Xs(f), (std::vector<float>{101, 111}));
  EXPECT_EQ(f->SheetSprite(0)->VertexCount(), 12);
  EXPECT_EQ(f->SheetSprite(1)->VertexCount(), 0);
  // Fixed pitch: half a cell per single byte, the glyph's x offset added.
  f->Begin(0);
  DrawFontText(0, "AB", 100, 50, 32767.0f, 0xFFFFFFFF);
  EXPECT_EQ(Xs(f), (std::vector<float>{101, 110}));
  // The shop's font did not load: its text is skipped.
  DrawFontTextP(2, "AB", 100, 50, 32767.0f, 0xFFFFFFFF);

  h.ClearLog();
  h.Stop();
  EXPECT_TRUE(h.Logged("【releaseFontSprite】\n"));
  for (CFontSprite2D* font : FontSprites) EXPECT_EQ(font, nullptr);
}

}  // namespace font_test
}  // namespace
