// Gradient stops in the headless host keep the colour a module gives them: a spot colour
// stop reads back as that spot colour with its tint in an RGB document and after the
// document turns CMYK, paints as its tinted colour, and falls back to the colour it showed
// once its custom colour is deleted.
#include <gtest/gtest.h>

#include "HostSuiteFixture.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/ColorModel.h"

namespace {

class GradientStops : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("stops", 100, 100);
    acquire(gradients_);
    acquire(customs_);
    acquire(strings_, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  // A spot colour defined as RGB red.
  HostCustomColorHandle newSpot() {
    const HostCustomColor red{hostpaint::kCustomThreeColor, hostpaint::kSpotColor, {1, 0, 0, 0}};
    HostUnicodeString name = nullptr;
    EXPECT_EQ(strings_->NewFromPlatform("Signal Red", -1, &name), 0);
    HostCustomColorHandle spot = nullptr;
    EXPECT_EQ(customs_->NewCustomColor(&red, name, &spot), 0);
    strings_->Dispose(name);
    return spot;
  }
  // A new gradient whose first stop is the spot at host tint 0.6 (40 % ink).
  HostGradientHandle spotGradient(HostCustomColorHandle spot) {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(gradients_->NewGradient(&g), 0);
    HostGradientStop s{};
    EXPECT_EQ(gradients_->GetNthGradientStop(g, 0, &s), 0);
    s.color = HostColor{};
    s.color.kind = colorkind::kCustom;
    s.color.c.custom = {spot, 0.6};
    EXPECT_EQ(gradients_->SetNthGradientStop(g, 0, &s), 0);
    return g;
  }
  void expectSpotStop(HostGradientHandle g, HostCustomColorHandle spot) {
    HostGradientStop s{};
    ASSERT_EQ(gradients_->GetNthGradientStop(g, 0, &s), 0);
    EXPECT_EQ(s.color.kind, colorkind::kCustom);
    EXPECT_EQ(s.color.c.custom.color, spot);
    EXPECT_EQ(s.color.c.custom.tint, 0.6);
  }

  const HostGradientSuite* gradients_ = nullptr;
  const HostCustomColorSuite* customs_ = nullptr;
  const HostUnicodeStringSuite* strings_ = nullptr;
};

TEST_F(GradientStops, SpotStopKeepsItsColourAndTint) {
  const HostCustomColorHandle spot = newSpot();
  const HostGradientHandle g = spotGradient(spot);
  expectSpotStop(g, spot);

  // Drawn as red at 40 % ink: 1 - (1 - 0) x 0.4 = 0.6 in green and blue.
  HostColor shown{};
  ASSERT_EQ(gradients_->GetGradientColorAt(g, 0, &shown), 0);
  EXPECT_EQ(shown.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(shown.c.three.red, 1);
  EXPECT_DOUBLE_EQ(shown.c.three.green, 0.6);
  EXPECT_DOUBLE_EQ(shown.c.three.blue, 0.6);

  // A change of the document's colour model leaves custom colours alone.
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  ASSERT_EQ(qxhost::doc::changeColorModel(m, m.currentDocument(), 2), 0);
  expectSpotStop(g, spot);

  // Stop 1 stays the process colour it was.
  HostGradientStop other{};
  ASSERT_EQ(gradients_->GetNthGradientStop(g, 1, &other), 0);
  EXPECT_NE(other.color.kind, colorkind::kCustom);
}

TEST_F(GradientStops, StopOfADeletedCustomColourShowsItsLastColour) {
  const HostCustomColorHandle spot = newSpot();
  const HostGradientHandle g = spotGradient(spot);
  ASSERT_EQ(customs_->DeleteCustomColor(spot), 0);
  HostGradientStop s{};
  ASSERT_EQ(gradients_->GetNthGradientStop(g, 0, &s), 0);
  ASSERT_EQ(s.color.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(s.color.c.three.red, 1);
  EXPECT_DOUBLE_EQ(s.color.c.three.green, 0.6);
  EXPECT_DOUBLE_EQ(s.color.c.three.blue, 0.6);
}

}  // namespace
