// The curve graph's picture and its ramps' gray steps.
#include "tintwell/adjusters/CurveGraphPicture.h"

#include <algorithm>

#include "QXDM/ADMSuites.h"
#include "tintwell/adjusters/CurveEditing.h"
#include "tintwell/adjusters/ToneGraphLook.h"

namespace tintwell {

namespace {

constexpr int32_t kDarkCurveColor = 15;
// An odd size lets the box sit centered: 5 / 2 = 2 pixels on either side of the point.
constexpr int kPointSize = 5;
constexpr uint16_t kCurveGray = 8929;

ADMRect inset(const ADMRect& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Leaves the drawer's color changed, so later drawing has to set its own.
void fill(ADMDrawerRef drawer, const ADMRect& r, const ADMRGBColor& c) {
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &r);
}

// Truncates each channel. Factors up to 1 keep the result within 16 bits.
ADMRGBColor scaled(const ADMRGBColor& c, double by) {
  auto f = [by](uint16_t v) { return static_cast<uint16_t>(v * by); };
  return {f(c.red), f(c.green), f(c.blue)};
}

// The frame, the background and the grid; the area inside them.
ADMRect drawGraphGround(ADMDrawerRef drawer, HostPluginRef plugin, const ADMRect& r, bool dark) {
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  const ADMRect area = inset(r, 2);
  if (dark) {
    const ADMRGBColor back = toneGraphBackground(true);
    // This fill reaches one pixel beyond the area, and the next one covers all but that rim,
    // leaving a slightly darker line around the graph.
    fill(drawer, inset(r, 1), scaled(back, 0.88));
    fill(drawer, area, back);
  } else {
    fill(drawer, area, toneGraphBackground(false));
  }
  // Set after the frame is drawn, since the frame lies outside the area. It stays in force
  // afterwards, so point boxes at the edge are cut off there.
  admDrawerSuite->SetClipRect(drawer, &area);
  const ADMPoint corner{area.left, area.top};
  admDrawerSuite->DrawResPicture(
      drawer, plugin, toneGraphGridPicture(dark, fineGridOn(), area.right - area.left), &corner);
  return area;
}

}  // namespace

// Draws in layers: ground, curve, then points. A null map leaves just the ground, and a null curve
// omits the points, as for a map drawn by hand.
void drawCurveGraphPicture(ADMDrawerRef drawer, HostPluginRef plugin,
                           const CurveGraphPicture& picture) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  const bool dark = toneGraphsDark();
  const ADMRect area = drawGraphGround(drawer, plugin, r, dark);
  if (picture.map == nullptr) return;
  const ADMRect inner = inset(area, 1);
  const int W = inner.right - inner.left;
  if (W <= 0) return;
  const bool pc = picture.percent;
  // Scales 256 levels to the width, rounding to the nearest pixel. With W = 256, level 255 lands
  // on the top row, or on the bottom row in percent mode.
  auto yOf = [&](int level) {
    const int up = (level * W + 128) / 256;
    return pc ? inner.top + up : inner.bottom - 1 - up;
  };
  // Mirrors the input in percent mode, in step with graphPosition, so that a point is drawn where
  // a click finds it.
  auto xOf = [&](int level) { return inner.left + ((pc ? 255 - level : level) * W + 128) / 256; };
  const ADMRGBColor curve{kCurveGray, kCurveGray, kCurveGray};
  // The color has to be set after the ground, whose fills change it. The point boxes below use it
  // too.
  if (dark) admDrawerSuite->SetADMColor(drawer, kDarkCurveColor);
  else admDrawerSuite->SetRGBColor(drawer, &curve);
  const CurveMap& map = *picture.map;
  for (int c = 0; c < W; ++c) {
    // Goes from column back to input level: W = 128 and c = 64 give 128. In wide graphs rounding
    // can reach 256, as for W = 512 and c = 511, so the clamp keeps the index inside the map.
    int index = (256 * c + W / 2) / W;
    if (pc) index = 255 - index;
    index = std::clamp(index, 0, 255);
    const int y = yOf(map[static_cast<size_t>(index)]);
    const ADMRect dot{inner.left + c, y, inner.left + c + 1, y + 1};
    admDrawerSuite->FillRect(drawer, &dot);
  }
  if (picture.curve == nullptr) return;
  const CurveRecord& rec = *picture.curve;
  // The second bound protects the array if the stored count is too large.
  for (int i = 0; i < rec.count && i < CurveRecord::kMaxPoints; ++i) {
    if (!isValidCurvePoint(rec, i)) continue;
    const int x = xOf(rec.points[static_cast<size_t>(i)][0]);
    const int y = yOf(rec.points[static_cast<size_t>(i)][1]);
    // Right and bottom are exclusive, hence the added 1 that makes the box 5 pixels wide.
    const ADMRect box{x - kPointSize / 2, y - kPointSize / 2, x + kPointSize / 2 + 1,
                      y + kPointSize / 2 + 1};
    if (i == picture.selected) admDrawerSuite->FillRect(drawer, &box);
    else admDrawerSuite->DrawRect(drawer, &box);
  }
}

// Paints a gray ramp in lines one pixel thick, running left to right or top to bottom. An empty
// rectangle draws nothing.
void drawCurveRampSteps(ADMDrawerRef drawer, const ADMRect& inner, bool horizontal,
                        bool lightFirst) {
  const int n = horizontal ? inner.right - inner.left : inner.bottom - inner.top;
  for (int k = 0; k < n; ++k) {
    // Dividing by n - 1 makes the last line reach exactly 65535; a single line would divide by
    // zero and takes 0 instead. With n = 256, k = 128 gives 32896.
    const int step = n > 1 ? k * 65535 / (n - 1) : 0;
    const auto g = static_cast<uint16_t>(lightFirst ? 65535 - step : step);
    const ADMRect line = horizontal
                             ? ADMRect{inner.left + k, inner.top, inner.left + k + 1, inner.bottom}
                             : ADMRect{inner.left, inner.top + k, inner.right, inner.top + k + 1};
    fill(drawer, line, {g, g, g});
  }
}

}  // namespace tintwell
