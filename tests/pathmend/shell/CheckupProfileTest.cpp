// The reserved checkup profile built from the options, and the cut of stored names.
#include <gtest/gtest.h>

#include <string>

#include "pathmend/shell/CheckupProfile.h"
#include "QXDM/ADMSuites.h"
#include "pathmend/shell/Pathmend.h"

namespace {

using pathmend::CheckupProfile;

// The numeric options all have different values, so a parameter taken from the wrong option cannot
// pass by chance.
TEST(CheckupProfile, CheckAllIssuesHoldsEveryKindWithTheOptionsItRunsWith) {
  pathmend::PathmendPreferences o;
  o.unneededIgnoreBlends = false;
  o.unneededPointTol = 0.07;
  o.textBoundsByOutline = true;
  o.unusedArtboardsIncludeDup = true;
  o.shortHandleTol = 2.5;
  o.openPathTol = 3.25;
  o.coincidentPointTol = 4.5;
  o.axisAlignTol = 0.03;
  o.redundantPointTol = 0.02;
  o.unpaintedIgnoreBlends = false;
  o.duplicateArtPathGeometryOnly = true;
  o.smoothPointTol = 0.04;
  o.unnecessaryHandleTol = 0.06;
  const CheckupProfile p = pathmend::checkAllIssuesProfile(o);
  EXPECT_EQ(std::u16string(p.name.data()), u"[Check All Issues]");
  ASSERT_EQ(p.entries.size(), 22u);
  // Operation 18 takes two options: its own angle, 0.03, and the coincident point tolerance 4.5,
  // which operation 17 uses as well.
  struct Expected {
    int32_t operation;
    double a, b;
  };
  // Each kind's parameters and the options they come from, as the operations take them.
  const Expected withParameters[] = {{1, 0.0, 0.07}, {2, 0.02, 0}, {4, 1.0, 0},     {7, 0.0, 0},
                                     {8, 1.0, 0},    {9, 1.0, 0},  {13, 1.0, 1.0},  {14, 2.5, 0},
                                     {15, 3.25, 0},  {17, 4.5, 0}, {18, 0.03, 4.5}, {20, 0.04, 0},
                                     {21, 0.06, 0}};
  // The entry at index n is operation n, so the position doubles as the operation's number.
  for (int32_t n = 0; n < 22; ++n) {
    SCOPED_TRACE(n);
    const pathmend::CheckupEntry& e = p.entries[static_cast<size_t>(n)];
    EXPECT_EQ(e.operation, n);
    // Stays zero for the nine operations missing from the table: an entry without parameters has
    // to hold zeros, not leftovers.
    double a = 0, b = 0;
    for (const Expected& x : withParameters)
      if (x.operation == n) a = x.a, b = x.b;
    EXPECT_EQ(e.parameters[0], a);
    EXPECT_EQ(e.parameters[1], b);
    EXPECT_EQ(e.parameters[2], 0.0);
    EXPECT_FALSE(e.flag);
  }
}

TEST(CheckupProfile, StoredNamesKeepTheirFirstSixtyThreeUnitsAndNoHalfCharacter) {
  const std::u16string pair = u"\U0001F600";  // two units
  struct Case {
    std::u16string stored, kept;
  };
  // Units are UTF-16 units. After 62 of them only the first half of the pair would fit, so the
  // whole pair is dropped and 62 remain; after 61 the pair fills units 62 and 63 and is kept.
  const Case cases[] = {{std::u16string(70, u'a'), std::u16string(63, u'a')},
                        {std::u16string(64, u'b'), std::u16string(63, u'b')},
                        {std::u16string(63, u'c'), std::u16string(63, u'c')},
                        {std::u16string(62, u'd') + pair, std::u16string(62, u'd')},
                        {std::u16string(61, u'e') + pair, std::u16string(61, u'e') + pair},
                        {u"", u""}};
  for (const Case& c : cases) {
    pathmend::StoredName buffer;
    // Filled beforehand so that a missing terminator shows up as trailing x characters, above all
    // for the empty name.
    buffer.fill(u'x');
    pathmend::storeName(buffer, c.stored);
    EXPECT_EQ(std::u16string(buffer.data()), c.kept);
  }
}

}  // namespace

namespace pathmend {
namespace {

TEST(PathmendStripes, EveryPixelIsTheGreyAtAlphaTen) {
  for (const uint8_t grey : {uint8_t{255}, uint8_t{0}}) {
    ADMImageRef image = makeStripeImage(grey);
    ASSERT_NE(image, nullptr);
    const auto* pixels = static_cast<const uint8_t*>(admImageSuite->BeginPixelAccess(image));
    ASSERT_NE(pixels, nullptr);
    size_t wrong = 0;
    // 524 by 20 pixels of four bytes, read as one run of 10480 without gaps between rows.
    for (size_t i = 0; i < size_t{524} * 20; ++i) {
      const uint8_t* p = pixels + i * 4;
      // The fourth byte is the alpha. The grey is stored as given and not scaled by it: 255 stays
      // 255 at alpha 10. Wrong pixels are counted so that a bad image gives one failure, not
      // thousands.
      if (p[0] != grey || p[1] != grey || p[2] != grey || p[3] != 10) ++wrong;
    }
    // Pixel access is closed before the image is destroyed.
    admImageSuite->EndPixelAccess(image);
    admImageSuite->Destroy(image);
    EXPECT_EQ(wrong, 0u) << int{grey};
  }
}

}  // namespace
}  // namespace pathmend
