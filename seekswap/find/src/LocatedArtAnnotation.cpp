// The located art's marks on the canvas: translucent boxes over located objects and dots
// where a located thing has no extent, in the highlight colour of the preferences.
#include <algorithm>
#include <array>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "seekswap/find/FindMatchingArt.h"

namespace seekswap {

namespace {

// Channels run from 0 to 65535. The clamp in highlightColor repeats the length of this table, so
// adding a colour means raising its upper limit of 4.
constexpr std::array<HostRGBColor, 5> kHighlightColors = {{
    {65535, 0, 65535},  // magenta
    {0, 65535, 0},  // green
    {0, 65535, 65535},  // cyan
    {65535, 0, 0},  // red
    {65535, 65535, 0},  // yellow
}};
constexpr double kDotRadius = 8, kBoxMargin = 4, kOpacity = 0.5;
constexpr int32_t kTranslucentMode = 1;

// The casts cut towards zero: 10.9 becomes 10 and -3.7 becomes -3.
HostViewRect toViewRect(const HostRealRect& r) {
  return {static_cast<int32_t>(r.left), static_cast<int32_t>(r.top), static_cast<int32_t>(r.right),
          static_cast<int32_t>(r.bottom)};
}

}  // namespace

const HostRGBColor& highlightColor(int32_t index) {
  return kHighlightColors[static_cast<size_t>(std::clamp(index, 0, 4))];
}

HostErr drawLocatedArt(SeekswapPlugin& p, HostAnnotatorMessage& m) {
  if (m.invalidationRectCount <= 0 || m.invalidationRects == nullptr) return 0;
  const auto* views14 = static_cast<const HostDocumentViewSuiteBase*>(
      p.applicationSuite(pluginbase::ApplicationSuite::DocumentView));
  const auto* views15 = static_cast<const HostDocumentViewSuiteBase*>(
      p.applicationSuite(pluginbase::ApplicationSuite::DocumentView15));
  const auto* drawer7 = static_cast<const HostAnnotatorDrawerSuiteBase*>(
      p.applicationSuite(pluginbase::ApplicationSuite::AnnotatorDrawer));
  const auto* drawer8 = static_cast<const HostAnnotatorDrawerSuiteBase*>(
      p.applicationSuite(pluginbase::ApplicationSuite::AnnotatorDrawer8));
  // The newer view and drawer suites are used as a pair or not at all, so the coordinates and the
  // drawing calls come from the same generation.
  const bool rotatable = p.fractionalViews && views15 != nullptr && drawer8 != nullptr;
  const HostDocumentViewSuiteBase* views = rotatable ? views15 : views14;
  const HostAnnotatorDrawerSuiteBase* d = rotatable ? drawer8 : drawer7;
  if (views == nullptr || d == nullptr) return 0;
  HostAnnotatorDrawer drawer = m.drawer;
  // Only the invalidated area is drawn.
  d->SetLineWidth(drawer, 0);
  d->DefineClipStart(drawer);
  // Rectangles drawn between the clip start and end define the clip area and are not painted as
  // marks.
  for (int32_t i = 0; i < m.invalidationRectCount; ++i) {
    const HostViewRect r = toViewRect(m.invalidationRects[i]);
    d->DrawRect(drawer, &r, 1);
  }
  d->DefineClipEnd(drawer);
  double zoom = 1;
  // If the zoom can't be read, drawing goes on with zoom 1 and the error is still returned at the
  // end.
  const HostErr result = views14 != nullptr ? views14->GetDocumentViewZoom(m.view, &zoom) : 0;
  if (p.locatedArtBounds.empty()) return result;

  d->SetMode(drawer, kTranslucentMode, 1);
  d->SetColor(drawer, &highlightColor(p.prefs.highlightColor));
  d->SetOpacity(drawer, kOpacity);
  double angle = 0;
  // A nonzero angle also marks that rotated drawing has begun: the box calculation and the
  // matching end call below both depend on it.
  if (rotatable && views15->GetDocumentViewRotation(m.view, &angle) == 0 && angle != 0) {
    d->BeginRotatedViewDrawing(drawer);
    d->SetMode(drawer, 2, 2);
  }
  const auto radius = static_cast<int32_t>(kDotRadius * p.annotationScale);
  // Radius and margin are view units added after the conversion, so marks keep their size at any
  // zoom. An annotation scale of 2 gives a radius of 16 and a margin of 8.
  const auto margin = static_cast<int32_t>(kBoxMargin * p.annotationScale);
  for (const HostRealRect& r : p.locatedArtBounds) {
    if (r.left == r.right && r.top == r.bottom) {
      const HostRealPoint at{r.left, r.top};
      HostViewPoint v{};
      views->ArtworkPointToViewPoint(m.view, &at, &v);
      const HostViewRect dot{v.h - radius, v.v - radius, v.h + radius, v.v + radius};
      d->DrawEllipse(drawer, &dot, 1);
      continue;
    }
    HostViewRect box{};
    if (angle != 0) {
      // Drawn in the turned frame a rectangle turns about its own centre: it keeps the art's
      // own size about the point where the turned view shows the art's centre (the box
      // around the turned corners would be turned a second time).
      const HostRealPoint mid{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      HostViewPoint c{};
      views->ArtworkPointToViewPoint(m.view, &mid, &c);
      // Art 100 wide at zoom 2 gives a half width of 100 view units.
      const double halfWidth = (r.right - r.left) * zoom / 2;
      // Top minus bottom, because artwork coordinates grow upwards while view coordinates grow
      // downwards; the height comes out positive.
      const double halfHeight = (r.top - r.bottom) * zoom / 2;
      box = toViewRect({c.h - halfWidth, c.v - halfHeight, c.h + halfWidth, c.v + halfHeight});
    } else if (rotatable) {
      HostRealRect f{};
      views15->ArtworkRectToViewRect(m.view, &r, &f);
      box = toViewRect(f);
    } else {
      HostViewPoint a{}, b{};
      // Without rotation two opposite corners are enough to place the box.
      const HostRealPoint topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
      views->ArtworkPointToViewPoint(m.view, &topLeft, &a);
      views->ArtworkPointToViewPoint(m.view, &bottomRight, &b);
      box = {a.h, a.v, b.h, b.v};
    }
    box = {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
    d->DrawRect(drawer, &box, 1);
  }
  // Undoes the settings in turn: the rotated frame ends first, then opacity and the translucent
  // mode return to normal, so later drawing is not affected.
  if (angle != 0) d->EndRotatedViewDrawing(drawer);
  d->SetOpacity(drawer, 1.0);
  d->SetMode(drawer, kTranslucentMode, 0);
  return result;
}

}  // namespace seekswap
