// The Rampwright tests' host fixture: a document, the suites the commands and the panel's
// edits call, and gradient-painted squares to work on.
#pragma once

#include <gtest/gtest.h>

#include "HostSuiteFixture.h"
#include "host/ActionSuites.h"
#include "host/CanvasSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace rampwrighttest {

// Helpers chain: gradient() makes a handle, paint() wraps it in a colour, painted() puts that on a
// square, and styleOf() reads the result back after the code under test has run.
class RampwrightHostTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("rampwright", 400, 400);
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIPathStyle);
    acquire(sAIGradient);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAICustomColor);
    acquire(sAIColorConversion);
    acquire(sAIActionManager);
  }
  // Mirrors SetUp: a suite acquired there needs its line here too, or its pointer outlives the
  // test. The base class tears down last.
  void TearDown() override {
    sAIArt = nullptr;
    sAIArtSet = nullptr;
    sAIArtStyle = nullptr;
    sAIArtStyleParser = nullptr;
    sAIPathStyle = nullptr;
    sAIGradient = nullptr;
    sAIDictionary = nullptr;
    sAICountedObject = nullptr;
    sAICustomColor = nullptr;
    sAIColorConversion = nullptr;
    sAIActionManager = nullptr;
    HostSuiteTest::TearDown();
  }
  // The checks are EXPECT, not ASSERT, because gtest's ASSERT macros only compile in functions
  // returning void.
  HostGradientHandle gradient(int16_t type) {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    EXPECT_EQ(sAIGradient->SetGradientType(g, type), 0);
    return g;
  }
  // The matrix has no default: an empty one would be all zeros, not the identity {1, 0, 0, 1, 0,
  // 0}.
  static HostColor paint(HostGradientHandle g, HostRealMatrix m, double length = 100,
                         double angle = 0, HostRealPoint origin = {0, 0}) {
    HostColor c{};
    c.kind = colorkind::kGradient;
    c.c.gradient.gradient = g;
    c.c.gradient.length = length;
    c.c.gradient.angle = angle;
    c.c.gradient.origin = origin;
    c.c.gradient.matrix = m;
    return c;
  }
  // A 100-point square with the paints (none: not painted), its stroke 1 wide.
  HostArtHandle painted(const HostColor* fill, const HostColor* stroke) {
    const HostArtHandle art = newSquare(0, 0, 100);
    HostPathStyle s{};
    HostBool adv = 0;
    // Reads the square's own style first, so fields not set below keep their values. With a null
    // stroke, strokePaint becomes 0 while stroke.color stays as read.
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &s, &adv), 0);
    s.fillPaint = fill != nullptr;
    if (fill) s.fill.color = *fill;
    s.strokePaint = stroke != nullptr;
    if (stroke) s.stroke.color = *stroke;
    s.stroke.width = 1;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(art, &s), 0);
    return art;
  }
  // Returns a snapshot; call it again after each change.
  HostPathStyle styleOf(HostArtHandle art) {
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &s, &adv), 0);
    return s;
  }
};

}  // namespace rampwrighttest
