// The English item names and clerk lines: which entry each id draws, in which shop, and where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/ShopData.h"
#include "core/SpriteSlots.h"
#include "platform/CFontSprite2D.h"
#include "platform/CSprite2D.h"
#include "screens/Shop.h"
#include "support/LfdWriter.h"
#include "support/StageFixture.h"
#include "texts/ShopTalk.h"
#include "texts/ShopTalkSecret.h"

namespace {
namespace shop_texts_test {

namespace {

constexpr int kFontSize = 16;

// A font whose glyph for each printable ASCII byte c is c - 0x20 pixels wide, and which has none
// for two-byte characters: the quads it queues spell out the text that was drawn.
class ShopTextFont : public ::testing::Test {
 protected:
  ShopTextFont() {
    testsupport::LfdLayout layout;
    layout.fontSize = kFontSize;
    layout.sheets = {"shopfont_0"};  // no sheet image: the batch takes the quads without a texture
    for (uint16_t c = 0x21; c < 0x7F; ++c)
      layout.glyphs.push_back({c, 0, 0, 7, 0, 0, 0, static_cast<uint16_t>(c - 0x20), 8});
    const std::vector<uint8_t> lfd = testsupport::BuildLfd(layout);
    fixture_.WriteFile("shopfont.lfd", std::string(lfd.begin(), lfd.end()));
    if (FontSprites.size() < 3) FontSprites.resize(3, nullptr);
    for (int i : {0, 2}) {
      saved_[i] = FontSprites[i];
      FontSprites[i] = CFontSprite2D::Create("shopfont.lfd", ".tga", 14, 8192);
    }
  }
  ~ShopTextFont() override {
    for (int i : {0, 2}) {
      if (FontSprites[i]) FontSprites[i]->Release();
      FontSprites[i] = saved_[i];
    }
    ShopData = ShopDataRecord{};
    GameData.Language = 2;
  }
  struct Drawn {
    std::string text;  // the printable ASCII characters, in order
    float x = 0, y = 0;  // the first glyph's corner
  };
  static Drawn Read(int font) {
    Drawn d;
    const auto& v = FontSprites[font]->SheetSprite(0)->Vertices();
    for (std::size_t k = 0; k + 5 < v.size(); k += 6) {
      if (k == 0) {
        d.x = v[k].x;
        d.y = v[k].y;
      }
      d.text.push_back(static_cast<char>(0x20 + static_cast<int>(v[k + 1].x - v[k].x)));
    }
    return d;
  }
  static void Clear() {
    for (int i : {0, 2}) FontSprites[i]->Begin(0);
  }
  // What the fixture font shows of a Shift-JIS text: its printable ASCII characters.
  static std::string Visible(const char* sjis) {
    std::string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(sjis); *p; ++p) {
      if ((*p >= 0x81 && *p <= 0x9F) || *p >= 0xE0) {
        if (*++p == 0) break;  // a two-byte character: no glyph
      } else if (*p > 0x20 && *p < 0x7F) {
        out.push_back(static_cast<char>(*p));
      }
    }
    return out;
  }

  StageFixture fixture_;  // the working folder, where the font is found
  CFontSprite2D* saved_[3] = {};
};

TEST_F(ShopTextFont, ItemNamesByIdAtTheGivenPlace) {
  ASSERT_NE(FontSprites[2], nullptr);
  struct Case {
    int item;
    const char* name;  // as the fixture shows it (no glyph for a star or a note); null: nothing
  } cases[] = {
      {1, "Fire"},          {7, "ShockBomb"},    {10, "Invincible"},    {12, "Light"},
      {19, "1-Up"},         {21, "Save"},        {22, "RabbitFriends"}, {23, nullptr},
      {24, nullptr},        {25, nullptr},       {26, nullptr},         {27, "SecretWorld"},
      {28, "100-Up"},       {29, "BoothPhoto"},  {30, "SecretPhoto"},   {0, nullptr},
      {31, nullptr},        {-1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Clear();
    DrawItemNameEN(210, 155, c.item);  // row 2 of the list: y first, then x
    const Drawn d = Read(2);
    EXPECT_TRUE(Read(0).text.empty()) << "the shop font only";
    if (!c.name) {
      EXPECT_TRUE(d.text.empty()) << d.text;
      continue;
    }
    EXPECT_EQ(d.text, c.name);
    EXPECT_FLOAT_EQ(d.x, 156.0f);  // proportional: one pixel right of the pen
    EXPECT_FLOAT_EQ(d.y, 210.0f);
  }
}

TEST_F(ShopTextFont, ClerkLinesByMessageAndShop) {
  ASSERT_NE(FontSprites[0], nullptr);
  const auto shop = [](int id) { return texts::ShopTalk::Find(id); };
  const auto secret = [](int id) { return texts::ShopTalkSecret::Find(id); };
  // The secret clerk's own greeting, refusals and farewell differ from the ordinary ones.
  for (int id : {0, 24, 25, 100}) {
    ASSERT_NE(shop(id), nullptr) << id;
    ASSERT_NE(secret(id), nullptr) << id;
    EXPECT_NE(Visible(shop(id)->en), Visible(secret(id)->en)) << id;
  }
  struct Case {
    int shopId, message;
    const texts::Text* line;  // null: nothing drawn
  } cases[] = {
      {0, 0, shop(0)},        {100, 24, shop(24)},     {199, 100, shop(100)},  {200, 0, secret(0)},
      {208, 24, secret(24)},  {200, 25, secret(25)},   {205, 100, secret(100)},
      {200, 23, shop(23)},    {200, 26, shop(26)},     {200, 30, shop(30)},    {0, 22, shop(22)},
      {0, 31, nullptr},       {200, 99, nullptr},      {0, 101, nullptr},      {200, -1, nullptr},
      {0, 23, shop(23)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shopId) + " / " + std::to_string(c.message));
    ShopData.shopId = c.shopId;
    ShopData.messageId = c.message;
    for (int language : {2, 1}) {
      GameData.Language = language;
      Clear();
      if (language == 2) {
        DrawShopTalkEN();
      } else {
        DrawShopTalkJP();
      }
      const Drawn d = Read(0);
      EXPECT_TRUE(Read(2).text.empty()) << "the ordinary font only";
      if (language == 1) {  // the Japanese twin picks the same entry
        EXPECT_EQ(d.text, c.line ? Visible(c.line->jp) : "");
        continue;
      }
      if (!c.line) {
        EXPECT_TRUE(d.text.empty()) << d.text;
        continue;
      }
      ASSERT_FALSE(Visible(c.line->en).empty());
      EXPECT_EQ(d.text, Visible(c.line->en));
      EXPECT_FLOAT_EQ(d.x, 76.0f);
      EXPECT_FLOAT_EQ(d.y, 439.0f);
    }
  }
  // With English set, the Japanese routine hands the whole line over.
  GameData.Language = 2;
  ShopData.shopId = 200;
  ShopData.messageId = 24;
  Clear();
  DrawShopTalkJP();
  EXPECT_EQ(Read(0).text, Visible(secret(24)->en));
}

}  // namespace

}  // namespace shop_texts_test
}  // namespace
