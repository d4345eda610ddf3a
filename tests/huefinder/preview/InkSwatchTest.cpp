// What an ink swatch shows for each code: process inks in their printing colours, the codes
// that are no colour as pictures, colour records through their RGB with their marks.
#include <gtest/gtest.h>

#include <vector>

#include "huefinder/preview/InkSwatch.h"

namespace {

using huefinder::inkSwatchLook;
namespace pic = huefinder::swatchpicture;

qxadjust::AdjustmentColorRecord record(const HostColor& c, uint16_t flags) {
  qxadjust::AdjustmentColorRecord r;
  r.color = c;
  r.flags = flags;
  return r;
}

TEST(InkSwatch, EachCodeShowsItsInkOrPicture) {
  HostColor rgb{colorkind::kThree, {}};
  rgb.c.three = {0.2, 0.4, 0.6};
  HostColor grey{colorkind::kGray, {}};
  grey.c.gray = 0.25;  // ink: three quarters light
  const std::vector<qxadjust::AdjustmentColorRecord> records = {
      record(rgb, 0), record(grey, 0x1), record(rgb, 0x10),
      record(HostColor{colorkind::kNone, {}}, 0)};
  struct Case {
    int32_t code;
    bool cmyk;
    bool filled;
    ADMRGBColor colour;
    int32_t picture;
  };
  const std::vector<Case> cases = {
      {0, true, true, {0, 43434, 60910}, 0},
      {1, true, true, {58596, 0, 36398}, 0},
      {2, true, true, {65535, 63994, 0}, 0},
      {3, true, true, {0, 0, 0}, 0},
      {0, false, true, {65535, 0, 0}, 0},
      {2, false, true, {0, 0, 65535}, 0},
      {3, false, true, {0, 0, 0}, 0},
      {5, true, false, {0, 0, 0}, pic::kRemove},
      {10, true, false, {0, 0, 0}, pic::kImageAlpha},
      {6, true, false, {0, 0, 0}, pic::kProcessCMYK},
      {6, false, false, {0, 0, 0}, pic::kProcessRGB},
      // 0.2 x 65535 = 13107, 0.4 x 65535 = 26214, 0.6 x 65535 = 39321.
      {-1, true, true, {13107, 26214, 39321}, 0},
      {-2, true, true, {49151, 49151, 49151}, pic::kSpotMark},  // 0.75 x 65535 rounded
      {-3, true, true, {13107, 26214, 39321}, pic::kGlobalMark},
      {-4, true, true, {65535, 65535, 65535}, 0},  // no colour: white
      {-9, true, true, {65535, 65535, 65535}, 0},  // no such record: white
  };
  for (const Case& c : cases) {
    const huefinder::InkSwatchLook look = inkSwatchLook(c.code, records, c.cmyk);
    EXPECT_EQ(look.filled, c.filled) << c.code;
    EXPECT_EQ(look.picture, c.picture) << c.code;
    if (!c.filled) continue;
    EXPECT_EQ(look.colour.red, c.colour.red) << c.code << (c.cmyk ? " cmyk" : " rgb");
    EXPECT_EQ(look.colour.green, c.colour.green) << c.code;
    EXPECT_EQ(look.colour.blue, c.colour.blue) << c.code;
  }
}

}  // namespace
