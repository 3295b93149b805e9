// UTF-8 game strings to the CP932 bytes the fonts address, and back.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/SjisText.h"

namespace {
namespace sjis_test {

TEST(SjisText, ConvertsToCp932) {
  const struct {
    const char* utf8;
    const char* sjis;
  } cases[] = {
      {"Dodeza ver1.16", "Dodeza ver1.16"},
      {"", ""},
      {"エラー", "\x83\x47\x83\x89\x81\x5B"},
      {"表", "\x95\x5C"},           // the second byte is 0x5C, the backslash
      {"ソ", "\x83\x5C"},
      {"　", "\x81\x40"},           // the full-width space
      {"〜", "\x81\x60"},           // the wave dash, as Japanese text is usually typed
      {"～", "\x81\x60"},
      {"\\~", "\\~"},               // ASCII stays ASCII
      {"①", "\x87\x40"},           // a vendor row strict Shift-JIS lacks
      {"ｱ", "\xB1"},               // half-width katakana: one byte
      {"é!", "?!"},                // not in CP932
      {"a\xF0\x9F\x98\x80z", "a?z"},
      {"a\xFFz", "a?z"},            // not UTF-8 at all
      {"a\xE3\x82", "a?"},          // a sequence cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(ToSjis(c.utf8), c.sjis) << c.utf8;
}

TEST(SjisText, CachedTextKeepsItsPointer) {
  const char* p = SjisText("ステージファイルが不正です。");
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, ToSjis("ステージファイルが不正です。").c_str());
  for (int i = 0; i < 2000; ++i) SjisText(std::to_string(i).c_str());
  EXPECT_EQ(SjisText("ステージファイルが不正です。"), p);
  EXPECT_STREQ(p, ToSjis("ステージファイルが不正です。").c_str());
  EXPECT_STREQ(SjisText(nullptr), "");
}

TEST(SjisText, ConvertsBackToUtf8) {
  EXPECT_EQ(SjisToUtf8("\x83\x47\x83\x89\x81\x5B"), "エラー");
  EXPECT_EQ(SjisToUtf8("\x95\x5C" "A"), "表A");
  EXPECT_EQ(SjisToUtf8("a\xA0z"), "a?z");    // not a CP932 byte
  EXPECT_EQ(SjisToUtf8("a\x81"), "a?");      // a lead byte at the end
  EXPECT_EQ(SjisToUtf8("a\x81\nz"), "a?\nz");  // a lead byte without a valid partner: only it goes
  const std::string text = "【loadSprite】 ドデザ";
  EXPECT_EQ(SjisToUtf8(ToSjis(text)), text);
}

}  // namespace sjis_test
}  // namespace
