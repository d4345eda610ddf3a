// TracewiseNeo.aip in a headless host with a fresh document, for the tools' gesture tests:
// settings stored before start-up, scenarios of gestures (with the document and dialog
// commands) after picking a tool, and the paths of the current layer read back.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <string>
#include <utility>
#include <vector>

#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "PathOracle.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "host/StyleSuites.h"
#include "host/PaintSuites.h"
#include "host/PaintRecords.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace qxtest {

class TracewiseToolTest : public HostSuiteTest {
 protected:
  const HostPreferenceSuite* preferences() {
    return acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }
  void setFlag(const char* key, bool on) {
    preferences()->PutBooleanPreference("Tracewise", key, on);
  }
  void start() {
    ASSERT_NE(host.load(TRACEWISE_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("tools", 400, 400);
    qxhost::undo::reset();
  }
  void TearDown() override {
    host.shutdownAll();
    HostSuiteTest::TearDown();
  }
  // Plays the gestures with `tool` picked and Smart Guides off.
  bool run(const std::string& tool, const std::string& gestures) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    const bool ok = sc.run(host, "smart-guides off\ntool " + tool + "\n" + gestures);
    failures.clear();
    for (const std::string& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  // From now on every key hint the module announces, as {tool code, state}.
  void watchKeyHints(std::vector<std::pair<int, int>>& seen) {
    host.watchBroadcasts([&seen](const std::string& type, void* data) {
      if (type != "Brivel ToolKeysShow Notifier" || data == nullptr) return;
      const auto* bytes = static_cast<const uint8_t*>(data);  // {tool, state}
      seen.emplace_back(bytes[0], bytes[1]);
    });
  }
  // The host suspending the tool and resuming it, by "Cmd Key" or "Spacebar".
  static std::string suspendAndResume(const std::string& how) {
    return "broadcast AI Tool Suspended by " + how + " Notifier\nbroadcast AI Tool Resumed by " +
           how + " Notifier\n";
  }
  static std::string click(double x, double y, const std::string& keys = "") {
    const std::string at = std::to_string(x) + " " + std::to_string(y) + " " + keys;
    return "hover " + at + "\npress " + at + "\nrelease " + at + "\n";
  }
  const HostArtSuite* art() { return acquire<HostArtSuite>(); }
  // A gradient of two stops: (red, 0, 0), then blue.
  HostGradientHandle redToBlue(double red = 1) {
    const auto* gr = acquire<HostGradientSuite>();
    HostGradientHandle g = nullptr;
    EXPECT_EQ(gr->NewGradient(&g), 0);
    HostGradientStop s{};
    for (int16_t n = 0; n < 2; ++n) {
      EXPECT_EQ(gr->GetNthGradientStop(g, n, &s), 0);
      s.color.kind = colorkind::kThree;
      s.color.c.three.red = n == 0 ? red : 0;
      s.color.c.three.green = 0;
      s.color.c.three.blue = n == 0 ? 0 : 1;
      EXPECT_EQ(gr->SetNthGradientStop(g, n, &s), 0);
    }
    return g;
  }
  // A 50-pt square at (x, 100) filled with `g`, targeted and selected.
  HostArtHandle gradientSquare(double x, HostGradientHandle g) {
    const HostArtHandle a = newSquare(x, 100, 50);
    const auto* ps = acquire<HostPathStyleSuite>();
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(ps->GetPathStyle(a, &s, &adv), 0);
    s.fillPaint = 1;
    s.fill.color = HostColor{};
    s.fill.color.kind = colorkind::kGradient;
    s.fill.color.c.gradient.gradient = g;
    s.fill.color.c.gradient.length = 50;
    s.fill.color.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    s.strokePaint = 0;
    EXPECT_EQ(ps->SetPathStyle(a, &s), 0);
    EXPECT_EQ(art()->SetArtUserAttr(a, hostart::kTargeted | hostart::kSelected,
                                    hostart::kTargeted | hostart::kSelected),
              0);
    return a;
  }
  const HostPathSuite* pathsOf() { return acquire<HostPathSuite>(); }
  // The paths of the current layer, top first.
  std::vector<HostArtHandle> paths() {
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle group = nullptr, a = nullptr;
    layers->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &group);
    std::vector<HostArtHandle> out;
    for (art()->GetArtFirstChild(group, &a); a; art()->GetArtSibling(a, &a)) {
      int16_t type = 0;
      art()->GetArtType(a, &type);
      if (type == hostart::kPath) out.push_back(a);
    }
    return out;
  }
  std::vector<HostPathSegment> segments(HostArtHandle path, bool& closed) {
    int16_t n = 0;
    HostBool c = 0;
    pathsOf()->GetPathSegmentCount(path, &n);
    pathsOf()->GetPathClosed(path, &c);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (n) pathsOf()->GetPathSegments(path, 0, n, s.data());
    closed = c != 0;
    return s;
  }
  // The cubics of a path (the closing one of a closed path last).
  std::vector<Cubic> cubicsOf(HostArtHandle path) {
    bool closed = false;
    const std::vector<HostPathSegment> s = segments(path, closed);
    std::vector<Cubic> out;
    const size_t n = s.size(), count = closed ? n : n - 1;
    for (size_t i = 0; i < count; ++i) {
      const HostPathSegment &a = s[i], &b = s[(i + 1) % n];
      out.push_back({a.p, a.out, b.in, b.p});
    }
    return out;
  }

  // After the gestures with `tool` picked, the pixels of a picture of the view for which
  // `counts` answers true, given red, green and blue.
  int countViewPixels(const std::string& tool, const std::string& gestures,
                      const std::function<bool(int, int, int)>& counts) {
    return countPicturePixels(tool, gestures, "save-view", counts);
  }
  // The same in the picture of the drawing alone (`render`, no annotations).
  int countDrawingPixels(const std::string& tool, const std::string& gestures,
                         const std::function<bool(int, int, int)>& counts) {
    return countPicturePixels(tool, gestures, "render", counts);
  }
  int countPicturePixels(const std::string& tool, const std::string& gestures,
                         const std::string& picture,
                         const std::function<bool(int, int, int)>& counts) {
    return countPicturePixelsAt(tool, gestures, picture, [&counts](int, int, int r, int g, int b) {
      return counts(r, g, b);
    });
  }
  // The same with each pixel's place in the picture: counts(x, y, red, green, blue).
  int countPicturePixelsAt(const std::string& tool, const std::string& gestures,
                           const std::string& picture,
                           const std::function<bool(int, int, int, int, int)>& counts) {
    const std::string file = (appData.path() / "picture.png").string();
    EXPECT_TRUE(run(tool, gestures + picture + " " + file + "\n")) << failures;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int count = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t px = 0;
        std::memcpy(&px, data + y * stride + x * 4, 4);
        // As seen on a white page: the premultiplied pixel over white.
        const int clear = 255 - static_cast<int>(px >> 24);
        count += counts(x, y, ((px >> 16) & 0xFF) + clear, ((px >> 8) & 0xFF) + clear,
                        (px & 0xFF) + clear);
      }
    cairo_surface_destroy(image);
    return count;
  }

  OwnAppData appData;
  std::string failures;
};

}  // namespace qxtest
