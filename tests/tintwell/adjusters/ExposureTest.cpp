// Exposure: the transfer against the sRGB curve written out here, the tables against the
// colour path, the slider scales, and the 14-byte EAP file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "tintwell/adjusters/Exposure.h"

namespace {

using adjusttest::cmyk;
using adjusttest::rgb;
using tintwell::SExposure;

// Tests that build an adjuster share this fixture for its context; the pure transfer and slider
// functions are tested without it.
class ExposureTest : public adjusttest::AdjustTest {
 protected:
  tintwell::AdjustContext context;
};

TEST(ExposureTransfer, ByHand) {
  // +1 stop on 0.5: linear 0.21404 doubles to 0.42808, about 0.686 again.
  EXPECT_NEAR(tintwell::exposureTransfer(0.5, 1, 0, 1), 0.686, 0.0005);
  // The result has to be exactly 0: an offset that takes the light below zero must be clamped
  // before any fractional power, which would give NaN for a negative base.
  EXPECT_EQ(tintwell::exposureTransfer(0.5, 0, -0.5, 1), 0.0);
  EXPECT_NEAR(tintwell::exposureTransfer(0.5, 0, 0, 1), 0.5, 1e-12);
  EXPECT_GT(tintwell::exposureTransfer(0.5, 0, 0, 9.99), 0.9);
  EXPECT_LT(tintwell::exposureTransfer(0.9, 0, 0, 0.01), 0.01);
  // Linear light through the closed sRGB formula (the IEC decode) at every byte.
  for (int i = 0; i < 256; ++i) {
    const double v = i / 255.0;
    // Bytes 0 to 10 decode on the straight piece, the rest on the power curve.
    const double lin = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    // Doubling saturates from byte 188 up, since linear 0.5 encodes to about 0.735, or 187.5 of
    // 255. The parentheses keep a min macro from expanding.
    const double twice = (std::min)(1.0, 2 * lin);
    const double back =
        twice <= 0.0031308 ? 12.92 * twice : 1.055 * std::pow(twice, 1 / 2.4) - 0.055;
    EXPECT_NEAR(tintwell::exposureTransfer(v, 1, 0, 1), (std::min)(back, 1.0), 1e-9) << i;
  }
}

TEST(ExposureTransfer, SliderScales) {
  // The exposure points lie on two straight pieces, mirrored for negatives: 10/3 stops per unit up
  // to position 1.2, then 20 per unit, so 1.5 gives 4 + 0.3 x 20 = 10.
  EXPECT_NEAR(tintwell::exposureFromSliderPosition(1.2), 4.0, 1e-12);
  EXPECT_NEAR(tintwell::exposureFromSliderPosition(2.0), 20.0, 1e-12);
  EXPECT_NEAR(tintwell::exposureFromSliderPosition(-0.6), -2.0, 1e-12);
  EXPECT_NEAR(tintwell::exposureSliderPosition(10), 1.5, 1e-12);
  EXPECT_NEAR(tintwell::exposureSliderPosition(-4), -1.2, 1e-12);
  for (double e : {-20.0, -7.5, -1.0, 0.0, 3.3, 12.0})
    EXPECT_NEAR(tintwell::exposureFromSliderPosition(tintwell::exposureSliderPosition(e)), e,
                1e-12);
  // The gamma scale runs backwards and is not straight: a line between its ends would give about
  // 7.5 at 0.25, not 2.
  EXPECT_EQ(tintwell::gammaFromSliderPosition(0), 9.99);
  EXPECT_EQ(tintwell::gammaFromSliderPosition(1), 0.01);
  EXPECT_NEAR(tintwell::gammaFromSliderPosition(0.25), 2.0, 1e-12);
  EXPECT_NEAR(tintwell::gammaSliderPosition(2.0), 0.25, 1e-12);
}

TEST_F(ExposureTest, ColoursAndTables) {
  SExposure a(context);
  HostColor same = rgb(0.5, 0.5, 0.5);
  // Neutral settings report false, meaning no change.
  EXPECT_FALSE(a.adjustColorValues(same));
  a.exposure = 1;
  HostColor half = cmyk(0.5, 0.5, 0.5, 0.5);
  ASSERT_TRUE(a.adjustColorValues(half));
  // Inks go through as complements of light: 0.5 becomes light 0.686, hence ink 0.314.
  EXPECT_NEAR(half.c.four.black, 1 - tintwell::exposureTransfer(0.5, 1, 0, 1), 1e-12);
  EXPECT_LT(half.c.four.cyan, 0.5);  // lighter

  a.beginGo();
  // Starts at a value other than the expected 0, so the call must really write it.
  int16_t space = -2;
  ASSERT_TRUE(a.rasterColorSpace(space));
  EXPECT_EQ(space, 0);
  std::vector<uint8_t> light(256), ink(256);
  for (int i = 0; i < 256; ++i) light[i] = ink[i] = static_cast<uint8_t>(i);
  // The width counts pixels: 85 of three bytes reach bytes 0 to 254, and byte 255 is white, which
  // stays 255.
  ASSERT_TRUE(a.adjustPixels(2, light.data(), 256 / 3, 256, 0));
  ASSERT_TRUE(a.adjustPixels(4, ink.data(), 64, 256, 0));
  for (int i = 0; i < 256; ++i) {
    HostColor c = rgb(i / 255.0, 0, 0);
    a.adjustColorValues(c);
    EXPECT_LE(std::abs(light[i] - c.c.three.red * 255), 0.5 + 1e-9) << i;
    // The ink result mirrors the light one: light 128 becomes 176, so ink 127 becomes 79.
    EXPECT_EQ(ink[255 - i], 255 - light[i]);
  }
}

TEST_F(ExposureTest, SettingsFileAndForms) {
  SExposure a(context);
  a.exposure = 1.5;
  a.offset = -0.25;
  a.gamma = 2;
  std::vector<uint8_t> bytes(32);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeSettingsFile(out, "x"), 0);
  // A two-byte version and three four-byte floats, high byte first: 2 + 12 = 14.
  ASSERT_EQ(out.position(), 14u);
  // 1.5f is 3FC00000, -0.25f BE800000, 2.0f 40000000.
  const std::vector<uint8_t> golden = {0, 1, 0x3F, 0xC0, 0, 0, 0xBE, 0x80, 0, 0, 0x40, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14), golden);

  struct Case {
    uint8_t version;
    size_t size;
    bool good;
  };
  // Nine bytes end one short of the second float, and one byte cuts the version itself.
  for (const Case c : {Case{1, 14, true}, Case{2, 14, true}, Case{0, 14, false}, Case{1, 9, false},
                       Case{1, 1, false}}) {
    std::vector<uint8_t> file = golden;
    file[1] = c.version;
    SExposure b(context);
    b.gamma = 1;
    qxartkit::PMemory in;
    in.attach(file.data(), c.size);
    EXPECT_EQ(b.readSettingsFile(in, "EAP"), c.good ? 0 : qxadjust::code::kInvalid)
        << int(c.version) << " " << c.size;
    if (c.good) {
      EXPECT_EQ(b.exposure, 1.5);
      EXPECT_EQ(b.gamma, 2.0);
    }
  }
  std::string filter;
  a.getSettingsFileFilter(filter, true);
  EXPECT_EQ(filter, "Exposure Adjustment (*.EAP):*.EAP:");

  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  // A fresh adjuster, so the values checked can only come from the action parameters.
  SExposure r(context);
  ASSERT_EQ(r.readActionParams(value), 0);
  sAIActionManager->DeleteActionParamValue(value);
  EXPECT_EQ(r.offset, -0.25);
  EXPECT_EQ(r.gamma, 2.0);

  ASSERT_EQ(a.writeDictionary(dict), 0);
  SExposure d(context);
  ASSERT_EQ(d.readDictionary(dict), 0);
  EXPECT_EQ(d.exposure, 1.5);
  // Overwrites the stored gamma with one beyond the limit; after validation it is 9.99, and the
  // call still returns 0.
  sAIDictionary->SetRealEntry(dict, key("gamma"), 40.0);
  d.readDictionary(dict);
  ASSERT_EQ(d.validateParameters(), 0);
  EXPECT_EQ(d.gamma, 9.99);
}

}  // namespace
