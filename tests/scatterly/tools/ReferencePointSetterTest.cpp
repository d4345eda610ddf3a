// The Reference Point Setter's handler on its own (no host: the point is used unsnapped):
// which point each kind's click writes, the hint's text, what the events write and that
// the release ends the tool and lets the hint expire.
#include <gtest/gtest.h>

#include <string>

#include "scatterly/tools/HintLabels.h"
#include "scatterly/tools/ReferencePointSetter.h"

namespace scatterly::tools {
namespace {

HostToolMessage at(double h, double v) {
  HostToolMessage m{};
  m.cursor = {h, v};
  return m;
}

TEST(ReferencePointSetter, EachKindsClickWritesItsOwnPoint) {
  struct Case {
    int32_t kind;
    const char* hint;  // after a label that said "before"
    double rotation[2], scaling[2], start[2];
  };
  const Case cases[] = {
      {kRotation, "Click to set reference point", {12, -34}, {0, 0}, {0, 0}},
      {kScaling, "Click to set reference point", {0, 0}, {12, -34}, {0, 0}},
      {kOffsetDA, "Click to set start point", {0, 0}, {0, 0}, {12, -34}},
      {kOffsetXY, "before", {0, 0}, {0, 0}, {0, 0}},
      {kStackingOrder, "before", {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    KindSettings r;
    r.kind = c.kind;
    int synced = 0;
    ReferencePointSetter setter;
    setter.settings = &r;
    setter.hint.text = "before";
    setter.active = true;
    setter.applyRelativeReference = [&] { ++synced; };
    EXPECT_EQ(referencePointToolHandler(setter, at(12, -34), SetterEvent::MouseUp, 5000), 0);
    EXPECT_EQ(setter.hint.text, c.hint) << c.kind;
    EXPECT_EQ(r.rotation_tpoint.absolute_x, c.rotation[0]) << c.kind;
    EXPECT_EQ(r.rotation_tpoint.absolute_y, c.rotation[1]) << c.kind;
    EXPECT_EQ(r.scaling_tpoint.absolute_x, c.scaling[0]) << c.kind;
    EXPECT_EQ(r.scaling_tpoint.absolute_y, c.scaling[1]) << c.kind;
    EXPECT_EQ(r.offsetA_relative_startX, c.start[0]) << c.kind;
    EXPECT_EQ(r.offsetA_relative_startY, c.start[1]) << c.kind;
    EXPECT_EQ(synced, 1) << "the settings are resolved for every kind";
    EXPECT_FALSE(setter.active) << "the release ends the tool";
  }
}

TEST(ReferencePointSetter, PressAndDragFollowTheButtonTheReleaseIsFinal) {
  KindSettings r;
  r.kind = kRotation;
  ReferencePointSetter setter;
  setter.settings = &r;
  setter.active = true;
  int cursors = 0;
  setter.setCursor = [&](int32_t id) { cursors += id == kCrosshairCursor; };
  referencePointToolHandler(setter, at(1, 2), SetterEvent::TrackCursor, 1000);
  EXPECT_EQ(r.rotation_tpoint.absolute_x, 0) << "moving the pointer writes nothing";
  EXPECT_TRUE(setter.hint.shown);
  EXPECT_EQ(setter.hint.stamp, 1000u);
  referencePointToolHandler(setter, at(5, 6), SetterEvent::MouseDown, 1100);
  EXPECT_EQ(r.rotation_tpoint.absolute_x, 5);
  referencePointToolHandler(setter, at(7, 8), SetterEvent::MouseDrag, 1200);
  EXPECT_EQ(r.rotation_tpoint.absolute_y, 8);
  EXPECT_TRUE(setter.active);
  referencePointToolHandler(setter, at(9, 10), SetterEvent::MouseUp, 1300);
  EXPECT_EQ(r.rotation_tpoint.absolute_x, 9);
  EXPECT_EQ(r.rotation_tpoint.absolute_y, 10);
  EXPECT_EQ(cursors, 4) << "every event shows the crosshair";
  EXPECT_EQ(setter.previousCursorPoint.h, 7);
  // The release moved the stamp a lifetime back: the label is gone at the next refresh.
  EXPECT_TRUE(hintExpired(setter.hint.stamp, 1300));
  EXPECT_FALSE(hintExpired(1300, 1300 + 1249));
}

}  // namespace
}  // namespace scatterly::tools
