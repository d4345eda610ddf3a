// The previews of the construction tools in TracewiseNeo.aip are drawn in the colour the host
// gives the layer (the current layer, or the layer of the path the tool works on): a layer
// given an orange of its own shows the preview in that orange in a picture of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HostLog.h"
#include "ToolFixture.h"

namespace {

constexpr HostLayerColor kOrange{0xFFFF, 0x8080, 0x0000};

std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }
std::string clickAt(double x, double y) {
  return "hover " + at(x, y) + "\npress " + at(x, y) + "\nrelease " + at(x, y) + "\n";
}

class LayerColorPreview : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  void paintLayer(const HostLayerColor& c) {
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    ASSERT_EQ(layers->GetCurrentLayer(&layer), 0);
    ASSERT_EQ(layers->SetLayerColor(layer, &c), 0);
  }
  // The quarter arcs of a circle.
  HostArtHandle circle(double x, double y, double r) {
    const double k = 0.5522847498307936 * r;
    return newPathOfSegments({{{x + r, y}, {x + r, y - k}, {x + r, y + k}, 0},
                              {{x, y + r}, {x + k, y + r}, {x - k, y + r}, 0},
                              {{x - r, y}, {x - r, y + k}, {x - r, y - k}, 0},
                              {{x, y - r}, {x - k, y - r}, {x + k, y - r}, 0}},
                             true);
  }
};

struct Case {
  const char* tool;
  const char* gestures;
};

TEST_F(LayerColorPreview, EachToolsPreviewIsDrawnInTheLayersColour) {
  start();
  // A straight base and a circle above it: every tool finds a path under its cursor.
  newPath({{50, 100}, {350, 100}}, false);
  circle(200, 250, 60);
  const std::string circleByPoints = "hover 100 330\npress 100 330\ndrag-to 160 330 steps 3\n";
  const std::string curvature = "hover " + at(200, 311.5) + "\n";
  const std::string tangent = clickAt(150, 100.5) + "hover " + at(200, 311.5) + "\n";
  const std::string line = clickAt(120, 100.3) + "hover " + at(180, 160) + "\n";
  // Circle by Points last: its drag is left in progress.
  const Case cases[] = {{"Curvature Circle Tool", curvature.c_str()},
                        {"Tangent Circle Tool", tangent.c_str()},
                        {"Perpendicular Line Tool", line.c_str()},
                        {"Tangent Line Tool", line.c_str()},
                        {"Circle by Points Tool", circleByPoints.c_str()}};
  auto orange = [](int r, int g, int b) { return r > 240 && std::abs(g - 128) < 16 && b < 24; };
  paintLayer(kOrange);
  EXPECT_EQ(countViewPixels("Curvature Circle Tool", "", orange), 0) << "nothing drawn yet";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    EXPECT_GT(countViewPixels(c.tool, c.gestures, orange), 20);
  }
}

}  // namespace

namespace {

// In a view turned by 30 degrees the Curvature Circle's preview of a circle path lies on the
// circle as the turned view shows it: its pixels are at the circle's radius from the view
// point that the host's turning conversion gives the centre.
TEST_F(LayerColorPreview, InATurnedViewThePreviewCircleLiesOnThePath) {
  start();
  paintLayer(kOrange);
  const HostRealPoint centre{280, 270};
  constexpr double kRadius = 40;
  circle(centre.h, centre.v, kRadius);
  const auto* turning = acquire<HostDocumentViewSuite15>();
  const auto* plain = acquire<HostDocumentViewSuite>();
  HostDocumentView view = nullptr;
  ASSERT_EQ(turning->GetNthDocumentView(0, &view), 0);
  ASSERT_EQ(turning->SetDocumentViewRotation(view, 30), 0);
  double zoom = 0;
  ASSERT_EQ(turning->GetDocumentViewZoom(view, &zoom), 0);
  HostViewPoint seen{}, unturned{};
  ASSERT_EQ(turning->ArtworkPointToViewPoint(view, &centre, &seen), 0);
  ASSERT_EQ(plain->ArtworkPointToViewPoint(view, &centre, &unturned), 0);
  ASSERT_GT(std::hypot(seen.h - unturned.h, seen.v - unturned.v), 10) << "the turn shows";
  const double ring = kRadius * zoom;
  int onRing = 0;
  const int orange = countPicturePixelsAt(
      "Curvature Circle Tool", "hover " + at(centre.h, centre.v + kRadius + 1.5) + "\n",
      "save-view", [&](int x, int y, int r, int g, int b) {
        if (r <= 240 || std::abs(g - 128) >= 16 || b >= 24) return false;
        onRing += std::abs(std::hypot(x + 0.5 - seen.h, y + 0.5 - seen.v) - ring) <= 2.5;
        return true;
      });
  EXPECT_GT(orange, 100);
  EXPECT_GE(onRing, orange * 9 / 10) << onRing << " of " << orange;
}

}  // namespace
