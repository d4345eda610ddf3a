/*
 * Shifts the pattern in the focus fill or stroke of targeted objects so that a point of its tile
 * lattice lands on a given place. alignPattern walks the art, parses its style, finds the focus
 * paint field and rewrites the pattern transform there. nearestPatternLatticePoint picks the
 * lattice point next to the hard origin, and alignedPatternMatrix turns it into the translation
 * that carries it to the place asked for.
 */
#include "tracewise/snapacts/AlignPattern.h"

#include <cfloat>
#include <cmath>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise::snapacts {

namespace {

const HostHardSoftSuite* hardSoft() {
  return static_cast<const HostHardSoftSuite*>(gHeldSuites[kHardSoftSlot]);
}

// The pattern of a paint's colour; null for another kind.
HostPatternHandle patternOf(const HostColor& c) {
  return c.kind == colorkind::kPattern ? c.c.pattern.pattern : nullptr;
}

// The tile's width and height in soft coordinates: a size is a difference of points, so the
// soft origin is taken off.
void softTileSize(HostPatternHandle pattern, double& w, double& h) {
  // A failing read leaves 0 by 0, for which nearestPatternLatticePoint answers (0, 0).
  w = h = 0;
  HostRealRect r{};
  if (sAIPattern == nullptr || sAIPattern->GetPatternTileBounds(pattern, &r) != 0) return;
  // The height is bottom minus top and may be negative; the lattice repeats by whole heights both
  // ways, so its sign does not matter.
  HostRealPoint size{r.right - r.left, r.bottom - r.top}, zero{0, 0}, soft{}, origin{};
  if (hardSoft() != nullptr && hardSoft()->SoftenPoint(&size, &soft) == 0 &&
      hardSoft()->SoftenPoint(&zero, &origin) == 0) {
    w = soft.h - origin.h;
    h = soft.v - origin.v;
    return;
  }
  w = size.h;
  h = size.v;
}

HostRealPoint hardOrigin() {
  HostRealPoint zero{0, 0}, hard{0, 0};
  if (hardSoft() == nullptr || hardSoft()->HardenPoint(&zero, &hard) != 0) return {0, 0};
  return hard;
}

}  // namespace

// The matrix's translation is ignored: i and j are the whole tiles that bring the image of p back
// closest to p. With w 100, h 50, a scale of 2 and p (130, 0), the image is (260, 0), dx is 130
// and det 20000; i is -0.65 rounded to -1, x is 30 and the answer is (60, 0).
HostRealPoint nearestPatternLatticePoint(double w, double h, const HostRealMatrix& m,
                                         const HostRealPoint& p) {
  const double a = m.a, b = m.b, c = m.c, d = m.d;
  const double dx = a * p.h + c * p.v - p.h, dy = b * p.h + d * p.v - p.v;
  const double det = (w * a) * (h * d) - (w * b) * (h * c);
  // A tile without area or a flat matrix has no lattice to solve for.
  if (det == 0 || !std::isfinite(det)) return {0, 0};
  // Rounded in doubles (halves away from zero): a quotient beyond the integers stays whole.
  const double i = std::round(-((h * d / det) * dx - (h * c / det) * dy));
  const double j = std::round(-(-(w * b / det) * dx + (w * a / det) * dy));
  const double x = i * w + p.h, y = j * h + p.v;
  const HostRealPoint q{a * x + c * y, b * x + d * y};
  if (!std::isfinite(q.h) || !std::isfinite(q.v)) return {0, 0};
  return q;
}

HostRealMatrix alignedPatternMatrix(const HostRealMatrix& m, const HostRealPoint& at,
                                    const HostRealPoint& q, bool reset) {
  // Scaling, rotation and skew are dropped, and q plays no part.
  if (reset) return {1, 0, 0, 1, at.h, at.v};
  // With at (200, 100) and q (60, 0) the translation is (140, 100), which puts q exactly on at.
  return {m.a, m.b, m.c, m.d, at.h - q.h, at.v - q.v};
}

void alignPattern(bool fills, bool reset, const HostRealPoint& at) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t n = 0; n < count; ++n) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, n, &art) != 0 || art == nullptr) continue;
    qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!parsed.parseable()) continue;
    HostParserPaintField focus = nullptr;
    if ((fills ? sAIArtStyleParser->GetFocusFill(parsed.parser(), &focus)
               : sAIArtStyleParser->GetFocusStroke(parsed.parser(), &focus)) != 0 ||
        focus == nullptr)
      continue;
    bool changed = false;
    const int32_t fields = sAIArtStyleParser->CountPaintFields(parsed.parser());
    // The focus field is recognised by its handle, and the loop ends once its paint has been
    // written.
    for (int32_t k = 0; k < fields && !changed; ++k) {
      HostParserPaintField field = nullptr;
      if (sAIArtStyleParser->GetNthPaintField(parsed.parser(), k, &field) != 0 || field != focus)
        continue;
      HostArtStylePaintData data{};
      for (double& v : data.fill) v = DBL_MAX;
      for (double& v : data.stroke) v = DBL_MAX;
      if (fills) {
        HostFillStyle fill{};
        if (sAIArtStyleParser->GetFill(field, &fill, &data) != 0) continue;
        HostPatternHandle pattern = patternOf(fill.color);
        if (pattern == nullptr) continue;
        // A reference into fill, so the transform set through it is part of what SetFill writes
        // back.
        HostPatternStyle& ps = fill.color.c.pattern;
        double w = 0, h = 0;
        softTileSize(pattern, w, h);
        const HostRealPoint q = nearestPatternLatticePoint(w, h, ps.transform, hardOrigin());
        ps.transform = alignedPatternMatrix(ps.transform, at, q, reset);
        changed = sAIArtStyleParser->SetFill(field, &fill) == 0;
      } else {
        HostStrokeStyle stroke{};
        if (sAIArtStyleParser->GetStroke(field, &stroke, &data) != 0) continue;
        HostPatternHandle pattern = patternOf(stroke.color);
        if (pattern == nullptr) continue;
        HostPatternStyle& ps = stroke.color.c.pattern;
        double w = 0, h = 0;
        softTileSize(pattern, w, h);
        const HostRealPoint q = nearestPatternLatticePoint(w, h, ps.transform, hardOrigin());
        ps.transform = alignedPatternMatrix(ps.transform, at, q, reset);
        changed = sAIArtStyleParser->SetStroke(field, &stroke) == 0;
      }
    }
    // The setters work on the parser; art whose paint was not rewritten is left alone.
    if (changed) parsed.apply();
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  pluginbase::showHelpTopic("twcd3:2ec068b0-1877-422e-a64c-356f31d1a1ed");
  pluginbase::setUndoRedoNames("Align Pattern");
}

}  // namespace tracewise::snapacts
