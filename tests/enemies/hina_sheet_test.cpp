// The Hina sheet: which cell each anim and counter picks, where the rows wrap, and the anims
// without a row.
#include <gtest/gtest.h>

#include "enemies/HinaSheet.h"

namespace {
namespace hina_sheet_test {

namespace {

struct SheetCase {
  int32_t anim, counterIn;
  int32_t counterOut;  // after the wrap
  int32_t srcX, srcY, width, height, offsetX, offsetY;
};

TEST(HinaSheet, CellsByAnimAndCounter) {
  const SheetCase cases[] = {
      // stand right: 4 x 7, wraps at 28
      {0, 0, 0, 0, 0, 28, 66, 14, 33},
      {0, 6, 6, 0, 0, 28, 66, 14, 33},
      {0, 7, 7, 28, 0, 28, 66, 14, 33},
      {0, 27, 27, 84, 0, 28, 66, 14, 33},
      {0, 28, 0, 0, 0, 28, 66, 14, 33},
      // stand left starts at 112
      {1, 21, 21, 196, 0, 28, 66, 14, 33},
      {1, 28, 0, 112, 0, 28, 66, 14, 33},
      // run: 6 x 6, wraps at 36
      {2, 35, 35, 220, 66, 44, 66, 22, 36},
      {2, 36, 0, 0, 66, 44, 66, 22, 36},
      {2, 12, 12, 88, 66, 44, 66, 22, 36},
      // air: 4 x 5, wraps at 20
      {6, 19, 19, 90, 198, 30, 69, 15, 35},
      {6, 20, 0, 0, 198, 30, 69, 15, 35},
      {7, 5, 5, 150, 198, 30, 69, 15, 35},
      // second pose: 4 x 4, wraps at 16
      {8, 15, 15, 120, 329, 40, 66, 20, 33},
      {8, 16, 0, 0, 329, 40, 66, 20, 33},
      {9, 4, 4, 200, 329, 40, 66, 20, 33},
      // single cells: the counter neither moves the cell nor wraps
      {10, 0, 0, 256, 0, 32, 66, 16, 33},
      {10, 500, 500, 256, 0, 32, 66, 16, 33},
      {11, 3, 3, 224, 0, 32, 66, 16, 33},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "anim " << c.anim << " counter " << c.counterIn);
    int32_t counter = c.counterIn;
    HinaSheetCell cell;
    ASSERT_TRUE(LookupHinaSheet(c.anim, counter, cell));
    EXPECT_TRUE(HasHinaSheetRow(c.anim));
    EXPECT_EQ(counter, c.counterOut);
    EXPECT_EQ(cell.srcX, c.srcX);
    EXPECT_EQ(cell.srcY, c.srcY);
    EXPECT_EQ(cell.width, c.width);
    EXPECT_EQ(cell.height, c.height);
    EXPECT_EQ(cell.offsetX, c.offsetX);
    EXPECT_EQ(cell.offsetY, c.offsetY);
  }
}

TEST(HinaSheet, AnimWithoutARowGivesNothingAndLeavesTheCounter) {
  for (int32_t anim : {-1, 3, 4, 5, 12, 100}) {
    SCOPED_TRACE(anim);
    int32_t counter = 99;
    HinaSheetCell cell;
    cell.srcX = 7;
    EXPECT_FALSE(LookupHinaSheet(anim, counter, cell));
    EXPECT_FALSE(HasHinaSheetRow(anim));
    EXPECT_EQ(counter, 99);
    EXPECT_EQ(cell.srcX, 7);
  }
}

}  // namespace

}  // namespace hina_sheet_test
}  // namespace
