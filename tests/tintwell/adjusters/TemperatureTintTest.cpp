// Temperature/Tint: the mid-grey numbers worked out by hand, the tables against the colour
// path over every byte value, and the two parameters through their forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "tintwell/adjusters/TemperatureTint.h"

namespace {

using adjusttest::cmyk;
using adjusttest::rgb;
using tintwell::STemperatureTint;

// The colour path is checked first against hand-worked numbers, and the byte tables are then
// checked against the colour path, so an error in the first would carry into the second.
// Parameters are set before beginGo, and beginGo comes before any colour, space or pixel call. The
// last test sends temperature and tint through action, dictionary, stream and dialog values.
class TemperatureTintTest : public adjusttest::AdjustTest {
 protected:
  tintwell::AdjustContext context;
};

TEST_F(TemperatureTintTest, MidGreyByHand) {
  struct Case {
    double temperature, tint, red, green, blue;
  };
  // At 0.5 the blue curve gives 0.25 + 0.05625 = 0.30625 and red mirrors it as 1 - 0.30625 =
  // 0.69375; a negative temperature swaps them. Tint moves green by the full amount, while red and
  // blue take the mean of the opposite curve and 0.5, for example 0.69375 / 2 + 0.25 = 0.596875.
  const Case cases[] = {
      // t = 1: exponent 2, scale 1/4, gain 0.6 (in single precision, hence the tolerance).
      {1, 0, 1 - 0.25 - 0.05625, 0.5, 0.25 + 0.75 * 0.6 * 0.5 * 0.25},
      {-1, 0, 0.30625, 0.5, 0.69375},
      {0, -1, 0.69375 / 2 + 0.25, 0.30625, 0.69375 / 2 + 0.25},
      {0, 1, 0.30625 / 2 + 0.25, 0.69375, 0.30625 / 2 + 0.25},
  };
  for (const Case& c : cases) {
    STemperatureTint a(context);
    a.temperature = c.temperature;
    a.tint = c.tint;
    a.beginGo();
    HostColor grey = rgb(0.5, 0.5, 0.5);
    ASSERT_TRUE(a.adjustColorValues(grey));
    EXPECT_NEAR(grey.c.three.red, c.red, 1e-8) << c.temperature << " " << c.tint;
    EXPECT_NEAR(grey.c.three.green, c.green, 1e-8);
    EXPECT_NEAR(grey.c.three.blue, c.blue, 1e-8);
    // Black and white stay.
    HostColor ends = rgb(0, 1, 0);
    a.adjustColorValues(ends);
    EXPECT_NEAR(ends.c.three.red, 0, 1e-8);
    EXPECT_NEAR(ends.c.three.green, 1, 1e-8);
    EXPECT_NEAR(ends.c.three.blue, 0, 1e-8);
  }
  EXPECT_NEAR(0.25 + 0.75 * 0.6 * 0.5 * 0.25, 0.30625, 1e-15);

  // CMYK through its light values, black ink untouched.
  STemperatureTint warm(context);
  warm.temperature = 1;
  warm.beginGo();
  HostColor inks = cmyk(0.5, 0.5, 0.5, 0.4);
  ASSERT_TRUE(warm.adjustColorValues(inks));
  // Cyan 0.5 is light 0.5, which warms to red 0.69375 and returns as ink 0.30625.
  EXPECT_NEAR(inks.c.four.cyan, 1 - 0.69375, 1e-8);
  EXPECT_NEAR(inks.c.four.magenta, 0.5, 1e-8);
  EXPECT_NEAR(inks.c.four.yellow, 1 - 0.30625, 1e-8);
  EXPECT_EQ(inks.c.four.black, 0.4);
  STemperatureTint neutral(context);
  neutral.beginGo();
  HostColor same = rgb(0.2, 0.3, 0.4);
  // With both parameters at 0 the adjuster reports that there is nothing to change.
  EXPECT_FALSE(neutral.adjustColorValues(same));
}

TEST_F(TemperatureTintTest, TablesEqualTheColourPath) {
  for (double t : {0.37, -0.8}) {
    STemperatureTint a(context);
    a.temperature = t;
    a.tint = -t / 2;
    a.beginGo();
    context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
    int16_t space = 0;
    ASSERT_TRUE(a.rasterColorSpace(space));
    // These codes differ from those of adjustPixels: here 1 answers an RGB document and 2 a CMYK
    // one, while adjustPixels takes 2 for three-byte and 4 for four-byte pixels.
    EXPECT_EQ(space, 1);  // grey images in the document's model
    std::vector<uint8_t> light, ink;
    for (int i = 0; i < 256; ++i) {
      light.insert(light.end(), {uint8_t(i), uint8_t(i), uint8_t(i)});
      ink.insert(ink.end(), {uint8_t(i), uint8_t(i), uint8_t(i), uint8_t(i)});
    }
    ASSERT_TRUE(a.adjustPixels(2, light.data(), 256, light.size(), 0));
    ASSERT_TRUE(a.adjustPixels(4, ink.data(), 256, ink.size(), 0));
    for (int i = 0; i < 256; ++i) {
      HostColor c = rgb(i / 255.0, i / 255.0, i / 255.0);
      a.adjustColorValues(c);
      const double want[3] = {c.c.three.red * 255, c.c.three.green * 255, c.c.three.blue * 255};
      for (int j = 0; j < 3; ++j) {
        EXPECT_LE(std::abs(light[3 * i + j] - want[j]), 0.5 + 1e-9) << t << " " << i << " " << j;
        // The ink twin: an ink byte v is the light value 255 - v.
        EXPECT_EQ(ink[4 * (255 - i) + j], 255 - light[3 * i + j]) << i;
      }
      // Ink pixel 255 - i was filled with that same number, so this shows black passing through
      // unchanged.
      EXPECT_EQ(ink[4 * (255 - i) + 3], 255 - i);
    }
    std::vector<uint8_t> grey = {9};
    // Single-channel samples are refused and left alone, as a tint cannot be held in one channel;
    // grey images are sent to a colour space beforehand.
    EXPECT_FALSE(a.adjustPixels(1, grey.data(), 1, 1, 0));
    EXPECT_EQ(grey[0], 9);
    context.documentColorModel = qxadjust::DocumentColorModel::Cmyk;
    int16_t oneBit = -3;
    ASSERT_TRUE(a.rasterColorSpace(oneBit));
    EXPECT_EQ(oneBit, 2);
  }
  STemperatureTint n(context);
  n.beginGo();
  int16_t stays = 0;
  EXPECT_FALSE(n.rasterColorSpace(stays));
  EXPECT_EQ(stays, 0);
}

TEST_F(TemperatureTintTest, ParameterForms) {
  STemperatureTint a(context);
  a.temperature = 1;
  a.tint = -0.25;
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  uint32_t unit = 0;
  double stored = 0;
  ASSERT_EQ(sAIActionManager->GetUnitReal(value, hostActionCode("temp"), &unit, &stored), 0);
  // The action stores the value times 100 but marks it as having no unit, not as a percentage.
  EXPECT_EQ(stored, 100.0);
  EXPECT_EQ(unit, kHostUnitNone);
  STemperatureTint b(context);
  ASSERT_EQ(b.readActionParams(value), 0);
  sAIActionManager->DeleteActionParamValue(value);
  EXPECT_EQ(b.temperature, 1.0);
  EXPECT_EQ(b.tint, -0.25);

  STemperatureTint d(context);
  ASSERT_EQ(a.writeDictionary(dict), 0);
  ASSERT_EQ(d.readDictionary(dict), 0);
  EXPECT_EQ(d.temperature, 1.0);
  EXPECT_EQ(d.tint, -0.25);
  // Reading takes the stored -7 without complaint, and validateParameters then brings it to the
  // end of the range, -1.
  sAIDictionary->SetRealEntry(dict, key("tint"), -7.0);
  d.readDictionary(dict);
  ASSERT_EQ(d.validateParameters(), 0);
  EXPECT_EQ(d.tint, -1.0);

  std::vector<uint8_t> bytes(400);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeStream(out), 0);
  ASSERT_EQ(out.position(), 296u);
  STemperatureTint s(context);
  qxartkit::PMemory in;
  in.attach(bytes.data(), 296);
  ASSERT_EQ(s.readStream(in), 0);
  EXPECT_EQ(s.tint, -0.25);
  qxartkit::PMemory cut;
  // The full stream ends with two eight-byte reals, so 290 bytes cut the last one short. The read
  // must fail and leave temperature at its default, not half loaded.
  cut.attach(bytes.data(), 290);
  STemperatureTint c(context);
  EXPECT_NE(c.readStream(cut), 0);
  EXPECT_EQ(c.temperature, 0.0);

  STemperatureTint dialog(context);
  dialog.setFromDialog(37, -3);
  // The division is done in single precision and then widened, so 37 does not give exactly the
  // double 0.37; the expected value has to take the same route.
  EXPECT_EQ(dialog.temperature, static_cast<double>(37.0f / 100.0f));
  EXPECT_EQ(dialog.tint, static_cast<double>(-3.0f / 100.0f));
}

}  // namespace
