// The context an ambiguous outline is read in.
#include "ReadingContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pathmend/unoutline/GlyphMatching.h"

namespace pathmend {

namespace {

// The middle of the bounds of the art's anchors.
bool centreOf(HostArtHandle art, HostRealPoint& centre) {
  bool any = false;
  double left = 0, right = 0, bottom = 0, top = 0;
  for (const Contour& c : artContours(art))
    for (const HostPathSegment& s : c) {
      if (!any) {
        left = right = s.p.h;
        bottom = top = s.p.v;
        any = true;
      }
      left = std::min(left, s.p.h);
      right = std::max(right, s.p.h);
      bottom = std::min(bottom, s.p.v);
      top = std::max(top, s.p.v);
    }
  centre = {(left + right) / 2, (bottom + top) / 2};
  return any;
}

// About the middle of a placed glyph: half its advance along its baseline and a third of its
// size above it.
HostRealPoint middleOf(const PlacedGlyph& g) {
  const double c = std::cos(g.match.angle), s = std::sin(g.match.angle);
  const double along = g.advance / 2, up = g.match.fontSize / 3;
  return {g.anchor.h + along * c - up * s, g.anchor.v + along * s + up * c};
}

// 0 for Basic Latin, 1 for Latin-1, 2 for any other character, 3 for none.
int plainness(const GlyphCandidate& c) {
  const auto code = static_cast<uint16_t>(c.charCode);
  if (code == 0) return 3;
  if (code >= 0x21 && code <= 0x7E) return 0;
  if (code >= 0xA1 && code <= 0xFF) return 1;
  return 2;
}

}  // namespace

void keepPlainestReadings(std::vector<GlyphCandidate>& candidates) {
  int best = 3;
  for (const GlyphCandidate& c : candidates) best = std::min(best, plainness(c));
  std::erase_if(candidates, [&](const GlyphCandidate& c) { return plainness(c) != best; });
}

bool readsAmbiguously(const std::vector<GlyphCandidate>& candidates) {
  for (const GlyphCandidate& c : candidates)
    if (c.fontIndex != candidates.front().fontIndex || c.glyphId != candidates.front().glyphId)
      return true;
  return false;
}

void takeNeighbourContext(UnoutlineState& s, HostArtHandle art) {
  HostRealPoint centre;
  if (s.placed.empty() || !centreOf(art, centre)) return;
  const PlacedGlyph* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const PlacedGlyph& g : s.placed) {
    const HostRealPoint m = middleOf(g);
    const double d = std::hypot(m.h - centre.h, m.v - centre.v);
    if (d < best) {
      best = d;
      nearest = &g;
    }
  }
  s.lastMatch = nearest->match;
  s.lastTextAnchor = nearest->anchor;
  s.lineStartMatch = nearest->match;
  s.lineStartAnchor = nearest->anchor;
}

}  // namespace pathmend
