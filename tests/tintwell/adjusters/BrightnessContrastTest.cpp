// Brightness/Contrast: its numbers worked out by hand, its tables against closed forms,
// and its parameters through the dictionary, stream and action forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "tintwell/adjusters/BrightnessContrast.h"

namespace {

using adjusttest::cmyk;
using adjusttest::gray;
using adjusttest::rgb;
using tintwell::SBrightnessContrast;

// Checks the adjuster from single light values up to whole parameter records. The fixture turns
// user units into stored fractions and holds the context that a test's adjusters are built on.
// Colours go straight through adjustColorValues, while image samples need beginGo, then
// rasterColorSpace, which fills the context's two tables, and then adjustPixels, which reads them.
// The later tests send the parameters through actions, dictionaries and streams and compare what
// comes back, exactly where the arithmetic allows it.
class BrightnessContrastTest : public adjusttest::AdjustTest {
 protected:
  // Brightness is stored as a fraction of 255 and contrast as a fraction of 100, so 51 and -20
  // become 0.2 and -0.2. Both divisions are in double precision, which the exact comparisons below
  // depend on.
  static void set(SBrightnessContrast& a, double userBrightness, double userContrast) {
    a.brightness = userBrightness / 255.0;
    a.contrast = userContrast / 100.0;
  }
  // Shared by the adjusters of one test: the tables live here and not in the adjuster, so the last
  // one to build them decides what they hold.
  tintwell::AdjustContext context;
};

// Light values worked out by hand from the transfer's cases.
TEST(BrightnessContrastTransfer, HandWorkedValues) {
  struct Case {
    double v, userBrightness, userContrast, expected;
  };
  // Contrast pivots on 0.5 and brightness is added in light. For 0.9 with +51 and -100 the slope
  // is 0, leaving 0.5 + 0.2 = 0.7. At full contrast 0.5 itself counts as white.
  const Case cases[] = {
      {0.5, 0, 100, 1.0},  // full contrast: mid-grey is white
      {0.49, 0, 100, 0.0},
      {0.3, 0, -100, 0.5},  // no contrast: everything mid-grey, plus
                            // brightness
      {0.9, 51, -100, 0.7},
      {0.75, 0, 50, 1.0},  // (0.75 - 0.5) / 0.5 + 0.5, clamped
      {0.6, 0, 50, 0.7},
      {0.6, 0, -50, 0.55},  // 0.5 (0.6 - 0.5) + 0.5
      {1.0, 100, 0, 1.0},
      {0.0, -100, 0, 0.0},
      {0.2, 51, 0, 0.4},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(
        tintwell::brightnessContrastTransfer(c.v, c.userBrightness / 255.0, c.userContrast / 100.0),
        c.expected, 1e-12)
        << c.v << " " << c.userBrightness << " " << c.userContrast;
}

TEST_F(BrightnessContrastTest, ColoursByKind) {
  // 30 % grey ink, brightness +50: light 0.7 + 50/255, ink about 10.4 %.
  SBrightnessContrast up(context);
  set(up, 50, 0);
  HostColor g = gray(0.3);
  ASSERT_TRUE(up.adjustColorValues(g));
  // Ink is one minus light, so more brightness takes ink away: 0.3 - 0.196 = 0.104.
  EXPECT_NEAR(g.c.gray, 0.3 - 50.0 / 255.0, 1e-12);
  EXPECT_NEAR(g.c.gray, 0.104, 0.0005);

  // Brightness +100: RGB black to 100/255, white stays; CMYK full black to about 60.8 %.
  SBrightnessContrast full(context);
  set(full, 100, 0);
  HostColor black = rgb(0, 0, 0), white = rgb(1, 1, 1), k = cmyk(0, 0, 0, 1);
  full.adjustColorValues(black);
  full.adjustColorValues(white);
  full.adjustColorValues(k);
  EXPECT_NEAR(black.c.three.green, 100.0 / 255.0, 1e-15);
  // Exact, because 1 + 100/255 is clamped to 1.
  EXPECT_EQ(white.c.three.red, 1.0);
  EXPECT_NEAR(k.c.four.black, 1.0 - 100.0 / 255.0, 1e-15);
  EXPECT_NEAR(k.c.four.black, 0.608, 0.0005);
  EXPECT_EQ(k.c.four.cyan, 0.0);  // no ink gains no ink under more brightness

  // Neutral parameters leave every kind; other kinds are never touched.
  SBrightnessContrast neutral(context);
  set(neutral, 0, 0);
  HostColor n = cmyk(0.2, 0.3, 0.4, 0.5);
  // The return value tells whether the colour was changed, so neutral parameters must answer false
  // as well as keep the components.
  EXPECT_FALSE(neutral.adjustColorValues(n));
  EXPECT_EQ(n.c.four.magenta, 0.3);
  HostColor none{colorkind::kNone, {}};
  EXPECT_FALSE(full.adjustColorValues(none));
}

TEST_F(BrightnessContrastTest, TablesAgainstClosedForms) {
  struct Case {
    double userBrightness, userContrast;
    int (*expected)(int i);
  };
  // A brightness of 51 is 0.2 of 255, so the tables shift by whole levels. Full contrast switches
  // between 127 (0.498, below the pivot) and 128 (0.502).
  const Case cases[] = {
      {51, 0, [](int i) { return std::min(i + 51, 255); }},
      {-51, 0, [](int i) { return std::max(i - 51, 0); }},
      {0, -100, [](int) { return 128; }},  // floor(0.5 * 255 + 0.5)
      {0, 100, [](int i) { return i >= 128 ? 255 : 0; }},
  };
  for (const Case& c : cases) {
    SBrightnessContrast a(context);
    set(a, c.userBrightness, c.userContrast);
    a.beginGo();
    int16_t space = 1;
    ASSERT_TRUE(a.rasterColorSpace(space));
    EXPECT_EQ(space, 1);
    const auto& direct = context.tables[0];
    const auto& inverted = context.tables[1];
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(direct[i], c.expected(i)) << c.userBrightness << " " << c.userContrast << " " << i;
      // The second table works on ink: invert, adjust, invert back. With +51, ink 100 is light
      // 155, which becomes 206, so the entry is 49.
      EXPECT_EQ(inverted[i], 255 - c.expected(255 - i)) << i;
    }
    // Samples: CMYK through the twin, every other space through the direct table.
    std::vector<uint8_t> ink = {0, 0, 0, 255}, light = {255, 0, 100};
    // With +51 the full black sample 255 becomes 204 and the light sample 100 becomes 151.
    EXPECT_TRUE(a.adjustPixels(4, ink.data(), 1, ink.size(), 0));
    EXPECT_TRUE(a.adjustPixels(2, light.data(), 1, light.size(), 0));
    EXPECT_EQ(ink[0], 255 - c.expected(255));
    EXPECT_EQ(ink[3], 255 - c.expected(0));
    EXPECT_EQ(light[2], c.expected(100));
    // An empty run of samples is accepted with a null pointer and still reports success.
    EXPECT_TRUE(a.adjustPixels(4, nullptr, 0, 0, 0));
  }
}

TEST_F(BrightnessContrastTest, TablesOncePerRunAndOneBitAsGray) {
  SBrightnessContrast a(context);
  set(a, 51, 0);
  a.beginGo();
  int16_t oneBit = -3;
  ASSERT_TRUE(a.rasterColorSpace(oneBit));
  // One bit cannot hold the table's grey levels, so the space passed by reference is changed to 0
  // for the caller.
  EXPECT_EQ(oneBit, 0);
  // A second call of the run keeps the tables, even after the parameters moved.
  a.brightness = 0.2;
  // A marker no build would produce: entry 10 under +51 is 61. The new brightness of 0.2 is also
  // 51 / 255, so it is the marker that shows whether the table was rebuilt.
  context.tables[0][10] = 7;
  int16_t rgbSpace = 1;
  a.rasterColorSpace(rgbSpace);
  EXPECT_EQ(context.tables[0][10], 7);
  // A new run builds them again.
  a.beginGo();
  a.rasterColorSpace(rgbSpace);
  EXPECT_EQ(context.tables[0][10], 61);

  // Neutral: no tables, a one-bit image stays one-bit.
  SBrightnessContrast n(context);
  set(n, 0, 0);
  n.beginGo();
  int16_t stays = -2;
  // False tells the caller that there is nothing to do, and the space must then stay as it was
  // passed.
  EXPECT_FALSE(n.rasterColorSpace(stays));
  EXPECT_EQ(stays, -2);
}

TEST_F(BrightnessContrastTest, ThirtySevenInDoubleAndSingle) {
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  SBrightnessContrast recorded(context);
  set(recorded, 37, -20);
  ASSERT_EQ(recorded.writeActionParams(value), 0);
  uint32_t unit = 0;
  double stored = 0;
  // The action holds user units, 37 and not 37 / 255, so reading it back has to divide again.
  ASSERT_EQ(sAIActionManager->GetUnitReal(value, hostActionCode("brig"), &unit, &stored), 0);
  EXPECT_EQ(unit, kHostUnitNone);
  EXPECT_DOUBLE_EQ(stored, 37.0);
  SBrightnessContrast replayed(context);
  ASSERT_EQ(replayed.readActionParams(value), 0);
  sAIActionManager->DeleteActionParamValue(value);
  EXPECT_EQ(replayed.brightness, 37.0 / 255.0);
  EXPECT_DOUBLE_EQ(replayed.contrast, -0.2);

  SBrightnessContrast dialog(context);
  dialog.setFromDialog(37, -20);
  // The dialog path divides in single precision and then widens. As 37 / 255 has no finite binary
  // form, the result differs from the replayed double, and both values are pinned here.
  EXPECT_EQ(dialog.brightness, static_cast<double>(37.0f / 255.0f));
  EXPECT_NE(dialog.brightness, 37.0 / 255.0);
  EXPECT_EQ(dialog.contrast, static_cast<double>(-20.0f / 100.0f));
}

TEST_F(BrightnessContrastTest, DictionaryStreamAndValidation) {
  SBrightnessContrast a(context);
  set(a, -30, 45);
  a.options.ignoreWhite = 1;
  ASSERT_EQ(a.writeDictionary(dict), 0);
  SBrightnessContrast b(context);
  ASSERT_EQ(b.readDictionary(dict), 0);
  EXPECT_EQ(b.brightness, a.brightness);
  EXPECT_EQ(b.contrast, a.contrast);
  EXPECT_EQ(b.options.ignoreWhite, 1);

  // Another product's brightness 1.0 is clamped before use.
  sAIDictionary->SetRealEntry(dict, key("brightness"), 1.0);
  // An integer entry where a real was written before: it must still be read as a number, since
  // only -3 clamped to the lower limit gives the -1.0 below.
  sAIDictionary->SetIntegerEntry(dict, key("contrast"), -3);
  b.readDictionary(dict);
  ASSERT_EQ(b.validateParameters(), 0);
  EXPECT_EQ(b.brightness, 100.0 / 255.0);
  EXPECT_EQ(b.contrast, -1.0);

  // The stream: the 280 common bytes, then the two doubles little-endian.
  std::vector<uint8_t> bytes(400);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeStream(out), 0);
  ASSERT_EQ(out.position(), 296u);
  const uint64_t bits = std::bit_cast<uint64_t>(a.brightness);
  // Brightness fills bytes 280 to 287, lowest byte first, and contrast follows up to 295, which
  // makes the 296 in all.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[280 + i], uint8_t(bits >> (8 * i)));
  SBrightnessContrast c(context);
  qxartkit::PMemory in;
  in.attach(bytes.data(), 296);
  ASSERT_EQ(c.readStream(in), 0);
  EXPECT_EQ(c.contrast, a.contrast);
  SBrightnessContrast cut(context);
  qxartkit::PMemory shortIn;
  // At 290 bytes the brightness is complete but the contrast is cut short. The read must fail and
  // leave brightness at its initial 0, not half a record.
  shortIn.attach(bytes.data(), 290);
  EXPECT_NE(cut.readStream(shortIn), 0);
  EXPECT_EQ(cut.brightness, 0.0);
}

TEST_F(BrightnessContrastTest, Interpolation) {
  HostDictionaryRef start = nullptr, end = nullptr, output = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&start), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&end), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&output), 0);
  sAIDictionary->SetRealEntry(start, key("brightness"), 0.2);
  sAIDictionary->SetRealEntry(end, key("brightness"), 0.4);
  // With no end value to blend towards, the start's contrast must reach the output unchanged at
  // every percent.
  sAIDictionary->SetRealEntry(start, key("contrast"), 0.5);  // only in the start
  SBrightnessContrast a(context);
  struct Case {
    double percent, brightness;
  };
  // The percent is the weight of the start, so 0 gives the end's 0.4 and 1 the start's 0.2. At
  // 0.25 the result is 0.25 * 0.2 + 0.75 * 0.4 = 0.35.
  for (Case c : {Case{0.0, 0.4}, Case{1.0, 0.2}, Case{0.25, 0.2 + 0.75 * 0.2}}) {
    HostLiveEffectInterpParamMessage m{};
    m.startParameters = start;
    m.endParameters = end;
    m.outputParameters = output;
    m.percent = c.percent;
    ASSERT_EQ(a.interpolateParameters(&m), 0);
    // Preset to a value no case expects, so that an entry missing from the output shows up as a
    // failure.
    double b = -1, k = -1;
    sAIDictionary->GetRealEntry(output, key("brightness"), &b);
    sAIDictionary->GetRealEntry(output, key("contrast"), &k);
    EXPECT_DOUBLE_EQ(b, c.brightness) << c.percent;
    EXPECT_EQ(k, 0.5);
  }
  // The test created these three dictionaries and gives up its own references.
  for (HostDictionaryRef d : {start, end, output}) sAICountedObject->Release(d);
}

}  // namespace
