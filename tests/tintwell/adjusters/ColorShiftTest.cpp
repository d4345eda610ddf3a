// Shift to Color: the blends worked out by hand, the tables against the blend of the
// colour path over every byte value, and the target through its parameter forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConversionFixture.h"
#include "HostColors.h"
#include "tintwell/adjusters/ColorShift.h"

namespace {

using adjusttest::cmyk;
using adjusttest::gray;
using adjusttest::rgb;
using qxadjust::DocumentColorModel;
using tintwell::SColorShift;

class ColorShiftTest : public tintwelltest::ConversionTest {
 protected:
  tintwell::AdjustContext context;
};

TEST_F(ColorShiftTest, BlendsByHand) {
  SColorShift a(context);
  // Pure red in a CMYK document.
  ASSERT_EQ(a.target.color.kind, colorkind::kFour);
  EXPECT_EQ(a.target.color.c.four.magenta, 1.0);
  EXPECT_EQ(a.target.flags, 0x3000);
  a.shift = 0.5;
  a.beginGo();
  HostColor c = cmyk(1, 0, 0, 0);
  ASSERT_TRUE(a.adjustColorValues(c));
  for (double v : {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow}) EXPECT_NEAR(v, 0.5, 1e-12);
  EXPECT_EQ(c.c.four.black, 0.0);

  a.shift = 1;
  HostColor all = cmyk(0.3, 0.2, 0.1, 0.9);
  ASSERT_TRUE(a.adjustColorValues(all));
  EXPECT_EQ(all.c.four.cyan, 0.0);
  EXPECT_EQ(all.c.four.yellow, 1.0);
  EXPECT_EQ(all.c.four.black, 0.0);

  for (double s : {0.0, -0.4}) {
    a.shift = s;
    HostColor same = rgb(0.1, 0.2, 0.3);
    EXPECT_FALSE(a.adjustColorValues(same));
    int16_t space = 1;
    EXPECT_FALSE(a.rasterColorSpace(space));
  }

  // A grey target of 80 % at 25 %: 0.75 grey + 0.2.
  SColorShift g(context);
  g.target.color = gray(0.8);
  g.shift = 0.25;
  g.beginGo();
  HostColor grey = gray(0.4);
  ASSERT_TRUE(g.adjustColorValues(grey));
  EXPECT_NEAR(grey.c.gray, 0.75 * 0.4 + 0.2, 1e-12);
}

TEST_F(ColorShiftTest, TablesAgainstTheColourBlend) {
  SColorShift a(context);
  a.target.color = cmyk(0.1, 0.6, 0.9, 0.25);
  a.shift = 0.37;
  a.beginGo();
  int16_t space = 0;
  ASSERT_TRUE(a.rasterColorSpace(space));
  EXPECT_EQ(space, 2);  // grey images in the CMYK document's model
  std::vector<uint8_t> ink;
  for (int i = 0; i < 256; ++i)
    ink.insert(ink.end(), {uint8_t(i), uint8_t(i), uint8_t(i), uint8_t(i)});
  ASSERT_TRUE(a.adjustPixels(4, ink.data(), 256, ink.size(), 0));
  for (int i = 0; i < 256; ++i) {
    HostColor c = cmyk(i / 255.0, i / 255.0, i / 255.0, i / 255.0);
    ASSERT_TRUE(a.adjustColorValues(c));
    const double want[4] = {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
    for (int j = 0; j < 4; ++j)
      EXPECT_LE(std::abs(ink[4 * i + j] - want[j] * 255), 0.5 + 1e-9) << i << " " << j;
  }

  // A grey target: grey images stay grey, their light values towards the target's light.
  SColorShift g(context);
  g.target.color = gray(0.8);
  g.shift = 0.5;
  g.beginGo();
  int16_t oneBit = -3;
  ASSERT_TRUE(g.rasterColorSpace(oneBit));
  EXPECT_EQ(oneBit, 0);
  std::vector<uint8_t> light(256);
  for (int i = 0; i < 256; ++i) light[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(g.adjustPixels(1, light.data(), 256, 256, 0));
  for (int i = 0; i < 256; ++i) {
    HostColor c = gray(1 - i / 255.0);  // the ink of this light value
    g.adjustColorValues(c);
    EXPECT_LE(std::abs(light[i] - (1 - c.c.gray) * 255), 0.5 + 1e-9) << i;
  }
}

TEST_F(ColorShiftTest, TargetThroughItsForms) {
  SColorShift a(context);
  a.target.color = gray(0.3);
  a.shift = 0.5;
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  uint32_t unit = 0;
  double v = 0;
  ASSERT_EQ(sAIActionManager->GetUnitReal(value, 39, &unit, &v), 0);
  EXPECT_DOUBLE_EQ(v, 30.0);
  EXPECT_EQ(unit, kHostUnitPercent);
  SColorShift b(context);
  ASSERT_EQ(b.readActionParams(value), 0);
  sAIActionManager->DeleteActionParamValue(value);
  ASSERT_EQ(b.target.color.kind, colorkind::kGray);
  EXPECT_DOUBLE_EQ(b.target.color.c.gray, 0.3);
  EXPECT_DOUBLE_EQ(b.shift, 0.5);

  // An RGB target through the dictionary into a CMYK document is converted; a grey one stays.
  SColorShift r(context);
  r.target.color = rgb(0, 1, 0);
  ASSERT_EQ(r.writeDictionary(dict), 0);
  int32_t kind = -1;
  ASSERT_EQ(sAIDictionary->GetIntegerEntry(dict, key("kind"), &kind), 0);
  EXPECT_EQ(kind, colorkind::kThree);
  double green = 0;
  ASSERT_EQ(sAIDictionary->GetRealEntry(dict, key("gren"), &green), 0);
  EXPECT_EQ(green, 1.0);
  SColorShift d(context);
  ASSERT_EQ(d.readDictionary(dict), 0);
  EXPECT_EQ(d.target.color.kind, colorkind::kFour);
  context.documentColorModel = DocumentColorModel::Rgb;
  SColorShift inRgb(context);
  EXPECT_EQ(inRgb.target.color.kind, colorkind::kThree);  // pure red by model
  EXPECT_EQ(inRgb.target.color.c.three.red, 1.0);
  ASSERT_EQ(inRgb.readDictionary(dict), 0);
  EXPECT_EQ(inRgb.target.color.c.three.green, 1.0);
  context.documentColorModel = DocumentColorModel::Cmyk;

  // The stream: common bytes, the shift, the kind and the components.
  std::vector<uint8_t> bytes(400);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeStream(out), 0);
  ASSERT_EQ(out.position(), 280u + 8 + 4 + 8);
  SColorShift s(context);
  qxartkit::PMemory in;
  in.attach(bytes.data(), out.position());
  ASSERT_EQ(s.readStream(in), 0);
  EXPECT_EQ(s.target.color.kind, colorkind::kGray);
  EXPECT_EQ(s.target.color.c.gray, 0.3);
  EXPECT_EQ(s.shift, 0.5);
}

}  // namespace
