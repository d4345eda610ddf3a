/*
 * Draws the small rounded hint label beside the pointer and decides when it goes. The drawing path
 * splits the text into one or two lines, measures them with the annotator's current font, turns
 * the width into a Bezier outline and two text positions, then paints the box and the text over
 * it. The invalidation path asks for a redraw around the old and new pointer positions and clears
 * the caller's shown flag once the stamp is too old. No state is kept here: the flag, the stamp
 * and the colours belong to the caller.
 */
#include "scatterly/tools/HintLabels.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/TextHelpers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace scatterly::tools {

namespace {

constexpr double kFontSize = 11;
constexpr int32_t kBoxOnTopMode = 1;  // the drawer's mode switch around translucent marks

// Interface lengths are whole pixels: a length a at scale s is the integer part of a x s.
struct Scaled {
  double s;
  // Truncation goes toward zero, so opposite lengths stay mirror images: at scale 1.5, 3 gives 4
  // and -3 gives -4.
  int32_t operator()(double a) const { return int32_t(std::trunc(a * s)); }
};

}  // namespace

// The sum is formed in double because stamp + lifetime could wrap in 32 bits. The limit itself
// already counts as expired.
bool hintExpired(uint32_t stamp, uint32_t now) {
  return double(now) >= double(stamp) + kHintLifetimeMs;
}

HintLines splitHintLines(const std::string& text) {
  const size_t newline = text.find('\n');
  // Without a newline, with nothing after it, or with a second newline right behind it, the whole
  // text stays one line, newline included. Only the first newline splits: "a\nb\nc" gives "a" and
  // "b\nc".
  if (newline == std::string::npos || newline + 1 >= text.size() || text[newline + 1] == '\n')
    return {text, {}, false};
  return {text.substr(0, newline), text.substr(newline + 1), true};
}

HintLabelGeometry hintLabelGeometry(HostViewPoint at, int32_t textWidth, bool twoLines,
                                    double scale) {
  const Scaled k{scale};
  const int32_t whole = int32_t(std::trunc(scale));
  // The measured width is in pixels, so it is taken back to unscaled units before right() adds its
  // margins and scales the sum. At scale 1 a width of 51 gives t = 50, and right(14) lies 64
  // pixels from x.
  const int32_t t = int32_t(std::trunc((textWidth - whole) / scale));
  const int32_t x = at.h - k(-3), y = at.v - k(-9);
  auto right = [&](double c) { return x + int32_t(std::trunc((t + c) * scale)); };
  auto left = [&](double a) { return x - k(a); };
  HintLabelGeometry g;
  // The first point is the start and every three after it are one cubic segment. Repeated points
  // put the control points on the segment's ends, which makes the straight edges; the corners have
  // distinct ones. Either branch below must add a multiple of three points: 9 make 6 segments in
  // all, 15 make 8.
  g.outline = {
      {x, y + k(-3)},         {left(-3), y + k(-7)}, {left(-7), y + k(-7)}, {left(-7), y + k(-7)},
      {left(-7), y + k(-7)},  {right(7), y + k(-7)}, {right(7), y + k(-7)}, {right(11), y + k(-7)},
      {right(14), y + k(-3)}, {right(14), y},
  };
  if (!twoLines) {
    g.outline.insert(g.outline.end(), {
                                          {right(14), y + k(3)},
                                          {right(11), y + k(7)},
                                          {right(4), y + k(7)},
                                          {right(4), y + k(7)},
                                          {left(-7), y + k(7)},
                                          {left(-7), y + k(7)},
                                          {left(-3), y + k(7)},
                                          {x, y + k(3)},
                                          {x, y},
                                      });
  } else {
    g.outline.insert(g.outline.end(), {
                                          {right(14), y},
                                          {right(14), y + k(14)},
                                          {right(14), y + k(14)},
                                          {right(14), y + k(17)},
                                          {right(11), y + k(21)},
                                          {right(7), y + k(21)},
                                          {right(7), y + k(21)},
                                          {left(-7), y + k(21)},
                                          {left(-7), y + k(21)},
                                          {left(-3), y + k(21)},
                                          {x, y + k(17)},
                                          {x, y + k(14)},
                                          {x, y + k(14)},
                                          {x, y + k(3)},
                                          {x, y},
                                      });
  }
  g.firstLine = {x - k(-6), y - k(-4)};
  // The second line sits 13 units below the first, while the two-line box is 14 units taller.
  g.secondLine = {g.firstLine.h, g.firstLine.v + k(13)};
  return g;
}

HostViewRect hintLabelArea(HostViewPoint at, double scale) {
  const Scaled k{scale};
  HostViewRect r{};
  r.left = at.h + k(12) - k(3);
  r.top = at.v + k(-3) - k(9);
  r.right = r.left + k(6) - k(-300);
  r.bottom = r.top + k(6) - k(-19);
  return r;
}

void drawHintLabel(HostAnnotatorDrawer drawer, HostViewPoint at, const std::string& text,
                   const HintColors& colors, double scale) {
  // The suite pointer is used without a test, so it must have been acquired before this is called.
  const HostAnnotatorDrawerSuite& d = *sAIAnnotatorDrawer;
  d.SetFontPreset(drawer, 0);
  pluginbase::setAnnotationFont(drawer, false);
  // The font and its size must be set before the measuring below, or the box would be fitted to
  // another font's text.
  d.SetFontSize(drawer, kFontSize * scale);
  const HintLines lines = splitHintLines(text);
  const pluginbase::HostString first = pluginbase::HostString::fromPlatform(lines.first.c_str());
  const pluginbase::HostString second = pluginbase::HostString::fromPlatform(lines.second.c_str());
  auto width = [&](const pluginbase::HostString& line) {
    HostViewPoint origin{0, 0};
    HostViewRect bounds{};
    d.GetTextBounds(drawer, line.get(), &origin, &bounds);
    return bounds.right - bounds.left;
  };
  // The wider line sets the box width; the second line is measured only when there is one.
  const int32_t textWidth = lines.twoLines ? std::max(width(first), width(second)) : width(first);
  const HintLabelGeometry g = hintLabelGeometry(at, textWidth, lines.twoLines, scale);
  d.SetColor(drawer, &colors.box);
  d.SetOpacity(drawer, colors.boxOpacity);
  d.SetMode(drawer, kBoxOnTopMode, 1);
  // The drawer counts cubic segments: three points each after the start.
  d.DrawPolyBezier(drawer, g.outline.data(), int32_t((g.outline.size() - 1) / 3), 1);
  d.SetColor(drawer, &colors.text);
  // Opacity is drawer state, so it is put back to 1 or the text would be drawn with the box's
  // translucency.
  d.SetOpacity(drawer, 1);
  d.DrawText(drawer, first.get(), &g.firstLine);
  if (lines.twoLines) d.DrawText(drawer, second.get(), &g.secondLine);
  d.SetMode(drawer, kBoxOnTopMode, 0);
}

void invalidateHintLabels(HostRealPoint a, HostRealPoint b, double scale, bool& shown,
                          uint32_t stamp, uint32_t now) {
  if (!shown) return;
  if (sAIDocumentView && sAIAnnotator)
    for (const HostRealPoint& p : {a, b}) {
      HostViewPoint at{};
      // A point that cannot be converted is skipped, and the other one is still invalidated.
      if (sAIDocumentView->FixedArtworkPointToViewPoint(nullptr, &p, &at) != 0) continue;
      const HostViewRect area = hintLabelArea(at, scale);
      sAIAnnotator->InvalAnnotationRect(nullptr, &area);
    }
  // The flag is cleared only after both areas were invalidated; the test at the top would
  // otherwise skip the redraw that removes the label. Expiry also works without the suites.
  if (hintExpired(stamp, now)) shown = false;
}

}  // namespace scatterly::tools
