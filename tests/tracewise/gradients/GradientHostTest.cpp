// The gradient model against the headless host's gradients: stops read in the host's order
// on the model's scale, a five-stop model written stop for stop, refused writes that change
// nothing, and the host's colour at a location through a temporary gradient.
#include <gtest/gtest.h>

#include "HostSuiteFixture.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradients/GradientHost.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;

HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

class GradientHost : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("gradients", 200, 200);
    acquire(sAIGradient);
    acquire(sAICustomColor);
    acquire(sAIColorConversion);
    pluginbase::colorEnvironment().documentColorModel = 1;
  }
  void TearDown() override {
    sAIGradient = nullptr;
    sAICustomColor = nullptr;
    sAIColorConversion = nullptr;
    sAIUnicodeString = nullptr;
    HostSuiteTest::TearDown();
  }
  HostGradientHandle redToBlue() {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    HostGradientStop s{};
    EXPECT_EQ(sAIGradient->GetNthGradientStop(g, 0, &s), 0);
    s.color = rgb(1, 0, 0);
    s.rampPoint = 0;
    s.midPoint = 70;
    EXPECT_EQ(sAIGradient->SetNthGradientStop(g, 0, &s), 0);
    s.color = rgb(0, 0, 1);
    s.rampPoint = 100;
    s.opacity = 0.25;
    EXPECT_EQ(sAIGradient->SetNthGradientStop(g, 1, &s), 0);
    EXPECT_EQ(sAIGradient->SetGradientType(g, 1), 0);
    return g;
  }
};

TEST_F(GradientHost, StopsAreReadOnTheModelsScale) {
  GradientModel m;
  readFromGradient(m, redToBlue());
  ASSERT_EQ(m.stops.size(), 2u);
  EXPECT_EQ(m.type, 1);
  EXPECT_EQ(m.stops[0].rampPoint, 0);
  EXPECT_EQ(m.stops[0].midPoint, 700);
  EXPECT_EQ(m.stops[1].rampPoint, 1000);
  EXPECT_EQ(m.stops[1].opacity, 0.25);
  EXPECT_EQ(m.stops[0].displayColor[0], 65535);
  EXPECT_EQ(m.stops[1].displayColor[2], 65535);
  EXPECT_EQ(m.stops[0].color.kind, colorkind::kThree);
  // A null handle empties the stops and keeps the type.
  readFromGradient(m, nullptr);
  EXPECT_TRUE(m.stops.empty());
  EXPECT_EQ(m.type, 1);
}

TEST_F(GradientHost, AFiveStopModelIsWrittenStopForStop) {
  GradientModel m;
  for (int i = 0; i < 5; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = i * 250;
    s.midPoint = 300 + i * 100;
    s.opacity = 1 - i * 0.2;
    s.color.kind = colorkind::kThree;
    s.color.setComponent(0, i / 4.0);
    m.stops.push_back(s);
  }
  m.type = 1;
  HostGradientHandle g = redToBlue();
  ASSERT_TRUE(writeToGradient(m, g));
  int16_t count = 0;
  ASSERT_EQ(sAIGradient->GetGradientStopCount(g, &count), 0);
  ASSERT_EQ(count, 5);
  for (int16_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    HostGradientStop s{};
    ASSERT_EQ(sAIGradient->GetNthGradientStop(g, i, &s), 0);
    EXPECT_DOUBLE_EQ(s.rampPoint, i * 25.0);
    EXPECT_DOUBLE_EQ(s.midPoint, 30 + i * 10.0);
    EXPECT_DOUBLE_EQ(s.opacity, 1 - i * 0.2);
    EXPECT_NEAR(s.color.c.three.red, i / 4.0, 1e-12);
  }
  int16_t type = 0;
  ASSERT_EQ(sAIGradient->GetGradientType(g, &type), 0);
  EXPECT_EQ(type, 1);

  // Fewer than two stops write nothing.
  GradientModel one;
  one.stops.push_back(m.stops[0]);
  EXPECT_FALSE(writeToGradient(one, g));
  ASSERT_EQ(sAIGradient->GetGradientStopCount(g, &count), 0);
  EXPECT_EQ(count, 5);
}

// A spot colour stop at 40 % ink goes into the host and comes back as that spot colour
// with its tint, not as the RGB it shows.
TEST_F(GradientHost, ASpotStopIsReadBackAsItself) {
  const HostCustomColor red{hostpaint::kCustomThreeColor, hostpaint::kSpotColor, {1, 0, 0, 0}};
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostCustomColorHandle spot = nullptr;
  {
    pluginbase::HostString name = pluginbase::HostString::fromPlatform("Signal Red");
    ASSERT_EQ(sAICustomColor->NewCustomColor(&red, name.get(), &spot), 0);
  }
  GradientModel m;
  for (int i = 0; i < 2; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = i * 1000;
    m.stops.push_back(s);
  }
  m.stops[0].color.setFromCustomColor(reinterpret_cast<uint64_t>(spot));
  m.stops[0].color.tint = 0.4;
  HostGradientHandle g = redToBlue();
  ASSERT_TRUE(writeToGradient(m, g));
  GradientModel back;
  readFromGradient(back, g);
  ASSERT_EQ(back.stops.size(), 2u);
  const tracewise::ColorRecord& c = back.stops[0].color;
  EXPECT_EQ(c.customColor, reinterpret_cast<uint64_t>(spot));
  EXPECT_NEAR(c.tint, 0.4, 1e-12);
  EXPECT_TRUE(c.isSpot());
  EXPECT_FALSE(back.stops[1].color.hasCustomColor());
  sAIUnicodeString = nullptr;
}

// Black to white with the midpoint halfway: the host's colour at 50 % is the even mix; the
// temporary gradient is gone afterwards.
TEST_F(GradientHost, TheHostsColourAtALocationThroughATemporaryGradient) {
  GradientModel m;
  GradientStop a, b;
  a.reset();
  a.color.kind = colorkind::kThree;
  for (int i = 0; i < 3; ++i) a.color.setComponent(i, 0);
  b = a;
  b.rampPoint = 1000;
  for (int i = 0; i < 3; ++i) b.color.setComponent(i, 1);
  m.stops = {a, b};
  int32_t before = 0, after = 0;
  ASSERT_EQ(sAIGradient->CountGradients(&before), 0);
  HostColor c{};
  ASSERT_TRUE(hostColorAt(m, 50, c));
  ASSERT_EQ(sAIGradient->CountGradients(&after), 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(c.kind, colorkind::kThree);
  EXPECT_NEAR(c.c.three.red, 0.5, 1e-9);
  EXPECT_NEAR(c.c.three.blue, 0.5, 1e-9);
}

}  // namespace
