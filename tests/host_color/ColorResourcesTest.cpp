// Custom colours and gradient handles belong to their document: shared by name, unique
// names, and stale once deleted or once the document closes, even when a new document
// takes the old one's place.
#include <gtest/gtest.h>

#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::CustomColor;
using qxhost::color::CustomColorRef;
using qxhost::color::GradientRef;
using qxhost::color::Resources;

class ColorResources : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    r.clear();
    d = m.newDocument("colours", {0, 100, 100, 0});
  }
  void TearDown() override {
    r.clear();
    m.clear();
  }
  Model& m = Model::current();
  Resources& r = Resources::current();
  DocRef d;
};

TEST_F(ColorResources, CustomColoursAreNamedPerDocumentAndRead) {
  CustomColor spot{CustomColor::Kind::CMYK, {0, 0.8, 0.9, 0}, CustomColor::kSpot};
  CustomColorRef c;
  ASSERT_EQ(r.newCustomColor(d, "Signal", spot, c), 0);
  CustomColorRef dup;
  EXPECT_EQ(r.newCustomColor(d, "Signal", spot, dup), Resources::kNameTaken);
  EXPECT_EQ(r.customColorByName(d, "Signal"), c);
  CustomColor back;
  ASSERT_EQ(r.customColor(c, back), 0);
  EXPECT_EQ(back, spot);
  // Another document may use the same name for its own colour.
  DocRef other = m.newDocument("other", {0, 100, 100, 0});
  CustomColorRef c2;
  ASSERT_EQ(r.newCustomColor(other, "Signal", {CustomColor::Kind::RGB, {0, 0, 1}, 0}, c2), 0);
  EXPECT_NE(c2, c);
  EXPECT_EQ(r.customColors(d), std::vector<CustomColorRef>{c});
  ASSERT_EQ(m.setCurrentDocument(other), 0);
  EXPECT_FALSE(r.isCurrentDocumentColor(c));
  EXPECT_TRUE(r.isCurrentDocumentColor(c2));
  // Tints: RGB goes towards white, CMYK scales the inks before the profile.
  double rgb[3];
  ASSERT_EQ(r.customColorRGB(c2, 0.5, rgb), 0);
  EXPECT_DOUBLE_EQ(rgb[0], 0.5);
  EXPECT_DOUBLE_EQ(rgb[2], 1.0);
  double full[3], light[3];
  ASSERT_EQ(r.customColorRGB(c, 0, full), 0);
  ASSERT_EQ(r.customColorRGB(c, 0.75, light), 0);
  EXPECT_GT(full[0], 0.8);   // an orange red
  EXPECT_LT(full[2], 0.3);
  EXPECT_GT(light[2], full[2] + 0.3);  // lighter
  EXPECT_NE(r.customColorRGB(c, 1.5, rgb), 0);
}

TEST_F(ColorResources, HandlesGoStaleWhenDeletedOrTheirDocumentCloses) {
  CustomColorRef c, gone;
  ASSERT_EQ(r.newCustomColor(d, "Kept", {}, c), 0);
  ASSERT_EQ(r.newCustomColor(d, "Gone", {}, gone), 0);
  ASSERT_EQ(r.deleteCustomColor(gone), 0);
  CustomColor v;
  EXPECT_NE(r.customColor(gone, v), 0);
  EXPECT_FALSE(r.customColorByName(d, "Gone"));
  Gradient g;
  g.stops = {{0, {1, 0, 0}, 1}, {1, {0, 0, 1}, 1}};
  m.gradients(d)->push_back(g);
  GradientRef gh, again;
  ASSERT_EQ(r.gradientHandle(d, 0, gh), 0);
  ASSERT_EQ(r.gradientHandle(d, 0, again), 0);
  EXPECT_EQ(gh, again);
  ASSERT_NE(r.gradient(gh), nullptr);
  EXPECT_EQ(r.gradient(gh)->stops, g.stops);
  EXPECT_TRUE(r.isCurrentDocumentGradient(gh));
  EXPECT_NE(r.gradientHandle(d, 1, again), 0);

  ASSERT_EQ(m.closeDocument(d), 0);
  EXPECT_FALSE(r.valid(c));
  EXPECT_FALSE(r.isCurrentDocumentColor(c));
  EXPECT_NE(r.customColor(c, v), 0);
  EXPECT_NE(r.setCustomColor(c, v), 0);
  EXPECT_FALSE(r.valid(gh));
  EXPECT_EQ(r.gradient(gh), nullptr);
  EXPECT_FALSE(r.isCurrentDocumentGradient(gh));
  // A new document (which may take the closed one's slot) does not revive them, and its
  // own colours take fresh handles.
  DocRef d2 = m.newDocument("next", {0, 100, 100, 0});
  m.gradients(d2)->push_back(g);
  CustomColorRef c2;
  ASSERT_EQ(r.newCustomColor(d2, "Kept", {}, c2), 0);
  GradientRef g2;
  ASSERT_EQ(r.gradientHandle(d2, 0, g2), 0);
  EXPECT_FALSE(r.valid(c));
  EXPECT_FALSE(r.valid(gh));
  EXPECT_NE(c2, c);
  EXPECT_NE(g2, gh);
  EXPECT_TRUE(r.isCurrentDocumentColor(c2));
}

}  // namespace
