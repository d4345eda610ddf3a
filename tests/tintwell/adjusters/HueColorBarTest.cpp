// Hue/Saturation's colour bar at W = 360 (a column a degree, red in the middle): the
// default Reds' markers and texts worked out by hand from the handles' widths, the hit
// order, a sustain handle pushing the handles ahead of it, the sustain dragged whole, and
// the Edit popup's names by the centre of each range's sustain.
#include <gtest/gtest.h>

#include <array>

#include "tintwell/adjusters/HueColorBar.h"

namespace {

using tintwell::HueColorBar;
using tintwell::HueSatRange;

// Reds 315/345/15/45 at offset 180: the begin ramp handle ends at column 316 + 180 - 360,
// the sustain handles start or end at 346 and 15, the end ramp handle starts at 45.
TEST(HueColorBar, DefaultRedsMarkersAndTexts) {
  const auto ranges = tintwell::defaultHueRanges();
  HueColorBar bar(360);
  EXPECT_EQ(bar.offset(), 180);
  bar.place(ranges[0]);
  EXPECT_EQ(bar.markers(), (std::array<int32_t, 8>{131, 136, 162, 166, 195, 199, 225, 230}));
  const auto texts = tintwell::hueRangeAngleTexts(ranges[0]);
  EXPECT_EQ(texts[0], "315\xB0/ 345\xB0");
  EXPECT_EQ(texts[1], "15\xB0 \\45\xB0");
  // The markers give the angles back, for every default range.
  for (const HueSatRange& r : ranges) {
    bar.place(r);
    HueSatRange back = r;
    back.beginRamp = back.beginSustain = back.endSustain = back.endRamp = -1;
    bar.storeAngles(back);
    EXPECT_EQ(back, r) << r.beginRamp;
  }
}

TEST(HueColorBar, HitOrderAndTheNearerRampHandle) {
  HueColorBar bar(360);
  bar.place(tintwell::defaultHueRanges()[0]);
  const std::array<std::pair<int32_t, int32_t>, 10> cases{{{131, 0},
                                                           {135, 0},
                                                           {150, 1},
                                                           {164, 2},
                                                           {180, 3},
                                                           {197, 4},
                                                           {210, 5},
                                                           {227, 6},
                                                           {300, 6},
                                                           {50, 0}}};
  for (const auto& [x, part] : cases) EXPECT_EQ(bar.hit(x), part) << x;
}

// The begin sustain handle dragged right: first into the end sustain handle's gap of 30
// (pushing it 6), then on (pushing it and, 20 columns further, the end ramp handle).
TEST(HueColorBar, SustainHandlePushesTheHandlesAhead) {
  HueSatRange reds = tintwell::defaultHueRanges()[0];
  HueColorBar bar(360);
  bar.place(reds);
  bar.press(164, reds);  // the handle's right edge jumps to 165
  EXPECT_EQ(bar.part(), 2);
  EXPECT_EQ(bar.markers()[3], 165);
  bar.drag(200, reds);
  EXPECT_EQ(bar.markers(), (std::array<int32_t, 8>{131, 136, 197, 201, 201, 205, 225, 230}));
  bar.drag(240, reds);
  EXPECT_EQ(bar.markers(), (std::array<int32_t, 8>{131, 136, 237, 241, 241, 245, 245, 250}));
  // Angles: round((column - offset - 1) / W x 360) for the begin side, without the 1 for
  // the end side.
  EXPECT_EQ(reds.beginRamp, 315);
  EXPECT_EQ(reds.beginSustain, 60);
  EXPECT_EQ(reds.endSustain, 61);
  EXPECT_EQ(reds.endRamp, 65);
  bar.release();
  EXPECT_EQ(bar.part(), -1);
}

// The sustain dragged by 100 columns moves the four angles by 100; scrolling moves the
// markers and the offset alike and leaves the angles.
TEST(HueColorBar, SustainDraggedWholeAndScrolling) {
  HueSatRange reds = tintwell::defaultHueRanges()[0];
  HueColorBar bar(360);
  bar.place(reds);
  bar.press(180, reds);
  EXPECT_EQ(bar.part(), 3);
  bar.drag(280, reds);
  EXPECT_EQ(reds.beginRamp, 55);
  EXPECT_EQ(reds.beginSustain, 85);
  EXPECT_EQ(reds.endSustain, 115);
  EXPECT_EQ(reds.endRamp, 145);
  const auto before = bar.markers();
  bar.scroll(-50);
  EXPECT_EQ(bar.offset(), 130);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(bar.markers()[i], (before[i] + 310) % 360);
  HueSatRange back = reds;
  bar.storeAngles(back);
  EXPECT_EQ(back, reds);
}

// A Reds range moved to a sustain of 225..255 is named Blues, and the fifth range, the
// second of that family, Blues 2; a sustain across 0 counts from its wrapped centre.
TEST(HueColorBar, EntriesNamedByTheirSustainsCentre) {
  auto ranges = tintwell::defaultHueRanges();
  EXPECT_EQ(
      tintwell::hueRangeEntryNames(ranges),
      (std::array<std::string, 6>{"Reds", "Yellows", "Greens", "Cyans", "Blues", "Magentas"}));
  ranges[0].beginSustain = 225;
  ranges[0].endSustain = 255;
  auto names = tintwell::hueRangeEntryNames(ranges);
  EXPECT_EQ(names[0], "Blues");
  EXPECT_EQ(names[4], "Blues 2");
  ranges[2].beginSustain = 350;
  ranges[2].endSustain = 20;  // centre (350 + 380) / 2 - 360 = 5
  names = tintwell::hueRangeEntryNames(ranges);
  EXPECT_EQ(names[2], "Reds");
  // The module's formats, the suffix where its "%s" stands; a format that is not one
  // "%s" alone keeps the built-in name.
  const std::array<std::string, 6> families{"Rouges%s", "Gelbe%s.", "Greens %d",
                                            "",         "Blaus%s",  "Magentas%s%s"};
  names = tintwell::hueRangeEntryNames(ranges, families);
  EXPECT_EQ(names, (std::array<std::string, 6>{"Blaus", "Gelbe.", "Rouges", "Cyans", "Blaus 2",
                                               "Magentas"}));
}

// The families' edges, every one: a sustain centred on 30 is red and on 31 yellow, and so on
// every 60 degrees; a centre at 329 is magenta, and a sustain whose sum reaches 660 counts
// from below 0 again.
TEST(HueColorBar, EveryFamilyEdgeOfTheSustainsCentre) {
  struct Case {
    int16_t beginSustain, endSustain;
    const char* family;
  };
  for (const Case& c : {Case{20, 40, "Reds"}, Case{21, 41, "Yellows"}, Case{80, 100, "Yellows"},
                        Case{81, 101, "Greens"}, Case{140, 160, "Greens"}, Case{141, 161, "Cyans"},
                        Case{200, 220, "Cyans"}, Case{201, 221, "Blues"}, Case{260, 280, "Blues"},
                        Case{261, 281, "Magentas"}, Case{319, 339, "Magentas"},
                        Case{320, 340, "Reds"}, Case{350, 10, "Reds"}}) {
    auto ranges = tintwell::defaultHueRanges();
    // The first range moved; the other five keep their own families.
    ranges[0].beginSustain = c.beginSustain;
    ranges[0].endSustain = c.endSustain;
    const std::string name = tintwell::hueRangeEntryNames(ranges)[0];
    EXPECT_EQ(name, c.family) << c.beginSustain << ".." << c.endSustain;
  }
}

}  // namespace
