// The context an ambiguous outline is read in.
#include "pathmend/unoutline/ReadingContext.h"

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

uint64_t cellKey(long x, long y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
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

void NeighbourIndex::enter(const std::vector<PlacedGlyph>& placed) {
  if (placed.size() < entered_) *this = NeighbourIndex{};
  if (cell_ == 0) {
    // A cell as wide as the glyphs there are now are high, on average.
    double sizes = 0;
    for (const PlacedGlyph& g : placed) sizes += g.match.fontSize;
    cell_ = placed.empty() || !(sizes > 0) ? 12 : sizes / static_cast<double>(placed.size());
  }
  for (; entered_ < placed.size(); ++entered_) {
    const HostRealPoint m = middleOf(placed[entered_]);
    middles_.push_back(m);
    if (!std::isfinite(m.h) || !std::isfinite(m.v)) continue;
    const long x = std::lround(std::floor(m.h / cell_)), y = std::lround(std::floor(m.v / cell_));
    if (cells_.empty()) {
      minX_ = maxX_ = x;
      minY_ = maxY_ = y;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
    cells_[cellKey(x, y)].push_back(entered_);
  }
}

const PlacedGlyph* NeighbourIndex::nearest(const std::vector<PlacedGlyph>& placed,
                                           HostRealPoint at) {
  enter(placed);
  if (cells_.empty() || !std::isfinite(at.h) || !std::isfinite(at.v)) return nullptr;
  size_t best = placed.size();
  double bestDistance = std::numeric_limits<double>::infinity();
  const auto consider = [&](size_t i) {
    const double d = std::hypot(middles_[i].h - at.h, middles_[i].v - at.v);
    if (d < bestDistance || (d == bestDistance && i < best)) {
      best = i;
      bestDistance = d;
    }
  };
  const double fx = std::floor(at.h / cell_), fy = std::floor(at.v / cell_);
  // Rings of cells about the point's cell, out to the far side of the cells in use; past a
  // ring as many cells as there are glyphs, every glyph is looked at instead.
  const double reach = std::max(
      {std::fabs(fx - static_cast<double>(minX_)), std::fabs(fx - static_cast<double>(maxX_)),
       std::fabs(fy - static_cast<double>(minY_)), std::fabs(fy - static_cast<double>(maxY_))});
  const double rings = std::min(reach, std::sqrt(static_cast<double>(middles_.size())) + 2);
  const long cx = std::lround(fx), cy = std::lround(fy);
  const auto look = [&](long x, long y) {
    const auto cell = cells_.find(cellKey(x, y));
    if (cell != cells_.end())
      for (size_t i : cell->second) consider(i);
  };
  for (long r = 0; r <= static_cast<long>(rings); ++r) {
    // The ring's cells: its top and bottom rows, then its sides between them.
    for (long x = cx - r; x <= cx + r; ++x) {
      look(x, cy - r);
      if (r > 0) look(x, cy + r);
    }
    for (long y = cy - r + 1; y <= cy + r - 1; ++y) {
      look(cx - r, y);
      look(cx + r, y);
    }
    // Every glyph nearer than r cells lies within the rings looked at.
    if (bestDistance <= static_cast<double>(r) * cell_) return &placed[best];
  }
  if (rings < reach)
    for (size_t i = 0; i < middles_.size(); ++i) consider(i);
  return best < placed.size() ? &placed[best] : nullptr;
}

void takeNeighbourContext(UnoutlineState& s, NeighbourIndex& index, HostArtHandle art) {
  HostRealPoint centre;
  if (s.placed.empty() || !centreOf(art, centre)) return;
  const PlacedGlyph* nearest = index.nearest(s.placed, centre);
  if (nearest == nullptr) return;
  s.lastMatch = nearest->match;
  s.lastTextAnchor = nearest->anchor;
  s.lineStartMatch = nearest->match;
  s.lineStartAnchor = nearest->anchor;
}

}  // namespace pathmend
