// Outline-to-glyph matching.
#include "pathmend/unoutline/GlyphMatching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/PathSegments.h"
#include "pathmend/unoutline/MapFit.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Finds which font glyph an art outline is, and under which map. A search walks the store's fonts
// and tries each signature in steps of rising cost: the counts, quickTest on a few key anchors,
// then a comparison of whole contours. readKeys reads a rough map from three key anchors, the
// remaining contours are paired up by it, and finalReading fits the map that the candidate
// carries. Font and art contours are compared anchor by anchor at equal indices. chooseKeyPoints
// and signatureOfOutline prepare outlines and signatures of the kind the search reads, and
// rankGlyphCandidates picks the likeliest readings.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHandleTolerance2 = 0.0025;  // 0.05 pt, squared
constexpr double kFourthPointTolerance2 = 0.01;  // 0.1 pt, squared
constexpr double kSameMapTolerance = 0.004;
// Contours longer than this are compared over their first 1024 segments.
constexpr size_t kContourBuffer = 1024;
// A key point packs an anchor index into these bits and keeps kRetractedFlag beside it, so the
// index has to be masked out before use.
constexpr uint16_t kIndexBits = 0x7FFF;

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }
bool handlesRetracted(const HostPathSegment& s) {
  return samePoint(s.in, s.p) && samePoint(s.out, s.p);
}
double squared(HostRealPoint a, HostRealPoint b) {
  const double dx = a.h - b.h, dy = a.v - b.v;
  return dx * dx + dy * dy;
}
HostRealPoint minus(HostRealPoint a, HostRealPoint b) { return {a.h - b.h, a.v - b.v}; }
HostRealPoint apply(const HostRealMatrix& m, HostRealPoint p) {
  return {m.a * p.h + m.c * p.v, m.b * p.h + m.d * p.v};
}
// Turns and scales about the font origin, then lands on the art origin; the matrix's own
// translation plays no part.
HostRealPoint mapped(const HostRealMatrix& m, HostRealPoint font, HostRealPoint fontOrigin,
                     HostRealPoint artOrigin) {
  const HostRealPoint o = apply(m, minus(font, fontOrigin));
  return {o.h + artOrigin.h, o.v + artOrigin.v};
}

struct Span {
  const HostPathSegment* first = nullptr;
  size_t count = 0;
};

// contourStarts holds one entry more than there are contours, so contour k runs from entry k up to
// entry k + 1. Anything out of range gives an empty span, and the span points into the outline's
// segments, so it is good while those stay put.
Span contourOf(const GlyphOutline& o, size_t k) {
  if (k + 1 >= o.contourStarts.size()) return {};
  const size_t from = o.contourStarts[k], to = o.contourStarts[k + 1];
  if (to > o.segments.size() || from > to) return {};
  return {o.segments.data() + from, to - from};
}
size_t contourCountOf(const GlyphOutline& o) {
  return o.contourStarts.empty() ? 0 : o.contourStarts.size() - 1;
}

// The anchor nearest the point (first on ties), leaving out anchors at chosen positions.
size_t nearestFree(const Span& c, HostRealPoint target, const std::vector<size_t>& chosen) {
  size_t best = c.count;
  double bestDistance = 0;
  for (size_t i = 0; i < c.count; ++i) {
    // Anchors that share a position with a chosen one are passed over as well, since a triangle
    // with two equal corners gives no map. If nothing is free, the result is anchor 0.
    const bool taken = std::any_of(chosen.begin(), chosen.end(), [&](size_t k) {
      return k == i || samePoint(c.first[k].p, c.first[i].p);
    });
    if (taken) continue;
    const double d = squared(c.first[i].p, target);
    if (best == c.count || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best == c.count ? 0 : best;
}

double triangleArea(const Span& c, const std::array<size_t, 3>& k) {
  const HostRealPoint p1 = c.first[k[0]].p, p2 = c.first[k[1]].p, p3 = c.first[k[2]].p;
  return std::fabs(((p3.v - p1.v) * (p2.h - p1.h) - (p2.v - p1.v) * (p3.h - p1.h)) / 2);
}

std::array<size_t, 3> triple(const Span& c, HostRealPoint t1, HostRealPoint t2, HostRealPoint t3) {
  std::vector<size_t> chosen;
  for (HostRealPoint t : {t1, t2, t3}) chosen.push_back(nearestFree(c, t, chosen));
  return {chosen[0], chosen[1], chosen[2]};
}

struct Box {
  double left, top, right, bottom;
};
Box boundsOf(const Span& c) {
  // Needs at least one anchor. Handles are left out, so a curve may bulge beyond the box; top is
  // the greatest v.
  Box b{c.first[0].p.h, c.first[0].p.v, c.first[0].p.h, c.first[0].p.v};
  for (size_t i = 1; i < c.count; ++i) {
    b.left = std::min(b.left, c.first[i].p.h);
    b.right = std::max(b.right, c.first[i].p.h);
    b.bottom = std::min(b.bottom, c.first[i].p.v);
    b.top = std::max(b.top, c.first[i].p.v);
  }
  return b;
}

bool fontAllowed(const MatchContext& m, const FontGlyphTable& table) {
  // A negative index or no sets at all allows every font, while an index past the end allows none.
  if (m.setIndex < 0 || m.sets == nullptr) return true;
  if (static_cast<size_t>(m.setIndex) >= m.sets->size()) return false;
  const std::string_view name(table.fontName.data());
  return (*m.sets)[static_cast<size_t>(m.setIndex)].contains(name);
}

// The signature positions tried for a font: the Cyrillic glyphs first when asked, then every
// position in order.
std::vector<size_t> positionsToTry(const MatchContext& m, const FontGlyphTable& table,
                                   const std::vector<uint32_t>* counted = nullptr) {
  std::vector<size_t> positions;
  if (m.tryCyrillicGlyphs && sAIFont != nullptr)
    for (uint32_t code = 0x401; code <= 0x4D9; ++code) {
      uint32_t glyph = 0;
      if (sAIFont->GetGlyphID(table.fontKey, code, &glyph) != 0 || glyph == 0) continue;
      for (size_t g = 0; g < table.glyphs.size(); ++g)
        if (table.glyphs[g].glyphId == glyph) {
          positions.push_back(g);
          break;
        }
    }
  // A glyph tried as a Cyrillic one is not tried again.
  const size_t first = positions.size();
  // The search covers just the first `first` entries. Those added after them come from a list
  // walked once, and comparing against them too would make the loop quadratic.
  const auto add = [&](size_t g) {
    if (std::find(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(first), g) ==
        positions.begin() + static_cast<std::ptrdiff_t>(first))
      positions.push_back(g);
  };
  if (counted != nullptr)
    for (uint32_t g : *counted) add(g);
  else
    for (size_t g = 0; g < table.glyphs.size(); ++g) add(g);
  return positions;
}

bool keyPointAgrees(const Contour& c, uint16_t key, HostRealPoint& anchor) {
  const size_t i = key & kIndexBits;
  if (i >= c.size()) return false;
  anchor = c[i].p;
  // The handles must be retracted in the art exactly when the flag says so for the font, which
  // tells a corner from a curve before any arithmetic is done.
  return handlesRetracted(c[i]) == ((key & kRetractedFlag) != 0);
}

// The quick test on one art contour: its key-point anchors agree with the signature's.
bool quickTest(const GlyphSignature& s, const Contour& c) {
  HostRealPoint a1, a2, a3;
  if (!keyPointAgrees(c, s.keyPoint1, a1) || !keyPointAgrees(c, s.keyPoint2, a2) ||
      !keyPointAgrees(c, s.keyPoint3, a3))
    return false;
  if (samePoint(a1, a2) || samePoint(a1, a3) || samePoint(a2, a3)) return false;
  if (s.keyPoint4 == kNoKeyPoint) return true;
  HostRealPoint a4;
  if (!keyPointAgrees(c, s.keyPoint4, a4)) return false;
  // The map from three key points must also predict the fourth. With offsets (10, 0), (0, 10) and
  // (10, 10) and art anchors (100, 100), (120, 100) and (100, 120), the map doubles, and the
  // fourth anchor must lie within 0.1 pt of (120, 120).
  const std::optional<HostRealMatrix> l =
      solveKeyPointTransform(s.offset2, s.offset3, minus(a2, a1), minus(a3, a1));
  if (!l) return false;
  const HostRealPoint guess = apply(*l, {s.offset4.x, s.offset4.y});
  return squared({guess.h + a1.h, guess.v + a1.v}, a4) <= kFourthPointTolerance2;
}

struct MapReading {
  HostRealMatrix map{};
  double scaleX = 0, scaleY = 0, angle = 0;
};

// The map from the font's key-point offsets to the art's, snapped; none when the points
// are degenerate.
std::optional<HostRealMatrix> keyPointMap(HostRealPoint u, HostRealPoint v, HostRealPoint p,
                                          HostRealPoint q) {
  const double det = u.h * v.v - v.h * u.v;
  if (det == 0) return std::nullopt;
  // Solves for the matrix that takes u to p and v to q. det is 0 when u and v lie on one line, and
  // then no single answer exists.
  HostRealMatrix m{(p.h * v.v - q.h * u.v) / det,
                   (p.v * v.v - q.v * u.v) / det,
                   (q.h * u.h - p.h * v.h) / det,
                   (q.v * u.h - p.v * v.h) / det,
                   0,
                   0};
  // Small remainders are snapped away, so nearly level text becomes exactly level and nearly equal
  // scales become one. The second branch does the same for a quarter turn, where a and d are the
  // terms that vanish.
  if (std::fabs(m.b) < 0.0008 && std::fabs(m.c) < 0.0008) {
    m.b = 0;
    m.c = 0;
    if (std::fabs(m.a / m.d - 1) < 0.0002) m.a = m.d = (m.a + m.d) / 2;
  } else if (std::fabs(m.a) < 0.0008 && std::fabs(m.d) < 0.0008) {
    m.a = 0;
    m.d = 0;
  }
  return m;
}

// The map with its scales and angle; none when the scales are out of bounds.
std::optional<MapReading> readMap(const HostRealMatrix& m) {
  MapReading r{m, 0, 0, 0};
  sAIRealMath->MatrixGetScale(&m, &r.scaleX, &r.scaleY);
  sAIRealMath->MatrixGetRotate(&m, &r.angle);
  if (r.scaleX == 0 || r.scaleY == 0) return std::nullopt;
  const double ratio = std::fabs(r.scaleX / r.scaleY);
  // Written as a negation so that a ratio that is not a number is turned down too.
  if (!(ratio <= 100 && ratio >= 0.01)) return std::nullopt;
  // Folds the angle into 0 up to but not including 2 pi. Adding 2 pi to a tiny negative angle can
  // round to 2 pi itself, which the last test turns into 0.
  r.angle = std::fmod(r.angle, kTwoPi);
  if (r.angle < 0) r.angle += kTwoPi;
  if (r.angle >= kTwoPi) r.angle = 0;
  return r;
}

bool continuesLastMatch(const GlyphCandidate& c, const GlyphCandidate* last) {
  if (last == nullptr) return false;
  // The four turning and scaling terms are compared and the place is not, since the next glyph of
  // a line stands elsewhere under the same map.
  const HostRealMatrix &m = c.transform, &l = last->transform;
  return std::fabs(m.a - l.a) <= kSameMapTolerance && std::fabs(m.b - l.b) <= kSameMapTolerance &&
         std::fabs(m.c - l.c) <= kSameMapTolerance && std::fabs(m.d - l.d) <= kSameMapTolerance;
}

// The font outline's reference contour and key points, read against an art contour: the map
// the key points give (for a glyph of several contours fitted over the whole reference
// contour, to find the others by) and the origins; none when the contour is not near the
// font's under it. The map a candidate is made with is fitted over all its contours and
// simplified (`finalReading`), and only that map is held to the 0.05-pt tolerance.
struct KeyReading {
  mapfit::FittedMap fit;
  HostRealPoint f1{}, a1{};
  Span reference;
};

// How far a contour may lie from the font's under a map read from a part of the glyph: the
// host's 1/64-pt steps, at the art's size and the data's, over the spread the map was read
// from, carried out to the far side of the glyph; the final test is the strict one.
double looseTolerance(const Contour& c) {
  double left = c[0].p.h, right = left, bottom = c[0].p.v, top = bottom;
  for (const HostPathSegment& s : c) {
    left = std::min(left, s.p.h);
    right = std::max(right, s.p.h);
    bottom = std::min(bottom, s.p.v);
    top = std::max(top, s.p.v);
  }
  // A contour 36 pt across gets 0.15 + 0.02 * 36 = 0.87 pt.
  return 0.15 + 0.02 * std::max(right - left, top - bottom);
}

std::optional<KeyReading> readKeys(const Contour& c, const GlyphOutline& o) {
  // Anchor i of the art is read as anchor i of the font, so the contour needs the reference
  // contour's exact count. f1 and a1, the first key anchor on each side, are the origins that the
  // map turns about.
  const Span r = contourOf(o, o.refContour);
  if (r.count == 0 || c.size() != r.count) return std::nullopt;
  std::array<size_t, 3> keys{};
  for (size_t i = 0; i < 3; ++i) {
    keys[i] = o.keyPoints[i] & kIndexBits;
    if (keys[i] >= r.count) return std::nullopt;
  }
  const HostRealPoint f1 = r.first[keys[0]].p;
  const HostRealPoint u = minus(r.first[keys[1]].p, f1), v = minus(r.first[keys[2]].p, f1);
  const HostRealPoint a1 = c[keys[0]].p, a2 = c[keys[1]].p, a3 = c[keys[2]].p;
  if (samePoint(a1, a2) || samePoint(a1, a3) || samePoint(a2, a3)) return std::nullopt;
  const std::optional<HostRealMatrix> map = keyPointMap(u, v, minus(a2, a1), minus(a3, a1));
  if (!map) return std::nullopt;
  const mapfit::ContourPair pair{c.data(), r.first, std::min(c.size(), kContourBuffer)};
  const double loose = looseTolerance(c);
  // Turns a wrong contour away before the dearer fit is made.
  if (!mapfit::within(pair, f1, {*map, a1}, loose)) return std::nullopt;
  // A glyph of one contour is fitted once, over all its contours; the reference contour of
  // several is fitted first, to find the others by.
  if (o.contourCount <= 1) return KeyReading{{*map, a1}, f1, a1, r};
  const std::optional<mapfit::FittedMap> fit = mapfit::fitLinear({pair}, f1);
  if (!fit || !mapfit::within(pair, f1, *fit, loose)) return std::nullopt;
  return KeyReading{*fit, f1, a1, r};
}

// The simplest map over every matched contour that holds them all within 0.05 pt, with the
// host's scales and turn of it; none when there is no such map or its scales are out of
// bounds.
struct FinalReading {
  MapReading map;
  HostRealPoint f1{}, a1{};
};
std::optional<FinalReading> finalReading(const std::vector<mapfit::ContourPair>& pairs,
                                         HostRealPoint f1, const GlyphCandidate* lastMatch) {
  // The last match's map is handed on when there is one. Only the linear map and origin that come
  // back are used, so the scales and angle are read anew from it.
  const std::optional<mapfit::FittedMap> fit =
      mapfit::simplestMap(pairs, f1, lastMatch != nullptr ? &lastMatch->transform : nullptr,
                          std::sqrt(kHandleTolerance2));
  if (!fit) return std::nullopt;
  const std::optional<MapReading> m = readMap(fit->map);
  if (!m) return std::nullopt;
  return FinalReading{*m, f1, fit->artOrigin};
}

GlyphCandidate candidateOf(const GlyphSignature& s, const GlyphOutline& o, const FinalReading& k) {
  GlyphCandidate c;
  c.glyphId = s.glyphId;
  c.charCode = static_cast<int16_t>(o.charCode);
  c.contourCount = static_cast<int16_t>(o.contourCount);
  c.segmentCount = static_cast<int16_t>(o.segmentCount);
  c.transform = k.map.map;
  c.keyPointOrigin = k.f1;
  c.keyPointOffset = minus(k.a1, k.f1);
  c.scaleX = k.map.scaleX;
  c.scaleY = k.map.scaleY;
  c.angle = k.map.angle;
  return c;
}

// The signature and the outline come from different places in the store, so their counts are
// compared before the outline's contours are indexed.
bool countsAgree(const GlyphSignature& s, const GlyphOutline& o) {
  return o.contourCount == static_cast<uint16_t>(s.contourCount) &&
         o.segmentCount == static_cast<uint16_t>(s.segmentCount) &&
         contourCountOf(o) == o.contourCount;
}

// The full test of a glyph against the art's contours; the candidate when it is that glyph.
std::optional<GlyphCandidate> fullTest(const std::vector<Contour>& contours,
                                       const size_t* sortedArtCounts, const GlyphSignature& s,
                                       const GlyphOutline& o, const GlyphCandidate* lastMatch) {
  if (!countsAgree(s, o) || contourCountOf(o) != contours.size()) return std::nullopt;
  // One contour: its anchor count is the outline's, which countsAgree compared.
  // The counts and the contours taken, on the stack for the usual few contours (this runs
  // for every glyph that passes the quick test).
  constexpr size_t kFew = 16;
  std::array<size_t, kFew> fewCounts{};
  std::vector<size_t> manyCounts;
  const size_t n = contours.size();
  if (n > 1) {
    size_t* fontCounts = fewCounts.data();
    if (n > kFew) {
      manyCounts.resize(n);
      fontCounts = manyCounts.data();
    }
    // The contours may come in any order, so the sorted sizes are compared: 4, 12 and 8 agree with
    // 12, 8 and 4. sortedArtCounts must therefore be sorted and as long as contours.
    for (size_t k = 0; k < n; ++k) fontCounts[k] = contourOf(o, k).count;
    std::sort(fontCounts, fontCounts + n);
    if (!std::equal(fontCounts, fontCounts + n, sortedArtCounts)) return std::nullopt;
  }
  // Any art contour may be the glyph's reference contour, so each is tried in turn. A failure
  // later in the loop moves on to the next one, and the first full fit is returned.
  for (size_t j = 0; j < contours.size(); ++j) {
    const std::optional<KeyReading> k = readKeys(contours[j], o);
    if (!k) continue;
    std::vector<mapfit::ContourPair> pairs{
        {contours[j].data(), k->reference.first, std::min(contours[j].size(), kContourBuffer)}};
    // Each other art contour pairs with the unused font contour of its count nearest to it
    // under the reference contour's map.
    std::vector<char> used(n, 0);
    used[o.refContour] = 1;
    bool all = true;
    for (size_t i = 0; i < contours.size() && all; ++i) {
      if (i == j) continue;
      const double loose = looseTolerance(contours[i]);
      size_t best = n;
      double bestDistance = 0;
      for (size_t f = 0; f < n; ++f) {
        const Span font = contourOf(o, f);
        if (used[f] || font.count != contours[i].size()) continue;
        const double d = mapfit::worstDistance(
            {contours[i].data(), font.first, std::min(font.count, kContourBuffer)}, k->f1, k->fit);
        if (d <= loose && (best == n || d < bestDistance)) {
          best = f;
          bestDistance = d;
        }
      }
      // best stays at n when no unused font contour has the right count and lies near enough; the
      // pairing then stops and this choice of reference is given up.
      all = best != n;
      if (all) {
        used[best] = 1;
        const Span font = contourOf(o, best);
        pairs.push_back({contours[i].data(), font.first, std::min(font.count, kContourBuffer)});
      }
    }
    if (!all) continue;
    if (const std::optional<FinalReading> r = finalReading(pairs, k->f1, lastMatch))
      return candidateOf(s, o, *r);
  }
  return std::nullopt;
}

// The fonts and glyph positions a search walks, in order; `visit` answers whether the
// previous match was continued exactly (the search then ends after the current font).
// With counts, only the signatures of those counts are walked (and the Cyrillic ones).
// `visit` is given the position and the signature there.
template <class Visit>
void walkGlyphs(const MatchContext& m, Visit visit, const size_t* counts = nullptr) {
  static const std::vector<uint32_t> kNone;
  for (size_t fontIndex : m.store->fontOrder) {
    if (fontIndex >= m.store->fontGlyphTables.size()) continue;
    const FontGlyphTable& table = *m.store->fontGlyphTables[fontIndex];
    if (!fontAllowed(m, table)) continue;
    const CountBucket* bucket = nullptr;
    const std::vector<uint32_t>* counted = nullptr;
    if (counts != nullptr) {
      bucket = signaturesWithCounts(*m.store, fontIndex, counts[0], counts[1]);
      // A font without a bucket gets the shared empty list, not null, because null means that no
      // counts were asked for. With nothing to walk, the font is skipped unless Cyrillic glyphs
      // are to be tried.
      counted = bucket != nullptr ? &bucket->positions : &kNone;
      if (counted->empty() && !m.tryCyrillicGlyphs) continue;
    }
    bool endAfterFont = false;
    if (!m.tryCyrillicGlyphs) {
      // No glyph goes first: the positions in order, without a list made for them.
      if (bucket != nullptr) {
        // positions and signatures run side by side, so the signature comes from the bucket
        // without reading the font's table.
        for (size_t k = 0; k < bucket->positions.size(); ++k)
          if (visit(fontIndex, table, bucket->positions[k], bucket->signatures[k]))
            endAfterFont = true;
      } else if (counted == nullptr) {
        for (size_t g = 0; g < table.glyphs.size(); ++g)
          if (visit(fontIndex, table, g, table.glyphs[g])) endAfterFont = true;
      }
    } else {
      // The Cyrillic positions are not filtered by count, so `visit` has to check the counts
      // itself, as tryGlyph does.
      for (size_t g : positionsToTry(m, table, counted))
        if (visit(fontIndex, table, g, table.glyphs[g])) endAfterFont = true;
    }
    // The rest of the current font has been walked by now, so its other readings are among the
    // candidates too.
    if (endAfterFont) break;
  }
}

bool addCandidate(GlyphCandidate c, const MatchContext& m, size_t fontIndex,
                  const FontGlyphTable& table, size_t g, std::vector<GlyphCandidate>& out) {
  c.fontKey = table.fontKey;
  c.fontIndex = fontIndex;
  c.signatureIndex = g;
  c.spaceGlyphId = table.spaceGlyphId;
  out.push_back(c);
  // True means the same font and nearly the same map as the last match, which makes walkGlyphs
  // stop after this font.
  return m.lastMatch != nullptr && c.fontIndex == m.lastMatch->fontIndex &&
         continuesLastMatch(c, m.lastMatch);
}

// The full test of a glyph that passed the quick test, and the reading added when it is that
// glyph; kept out of line so that the quick rejects of a search stay small.
[[gnu::noinline]] bool fullTestAndAdd(const std::vector<Contour>& contours,
                                      const size_t* sortedArtCounts, const MatchContext& m,
                                      size_t fontIndex, const FontGlyphTable& table, size_t g,
                                      const GlyphSignature& s,
                                      std::vector<GlyphCandidate>& candidates) {
  // The outline is asked for this late because finding it can mean building it; null counts as no
  // match.
  const GlyphOutline* o = m.boxOutlineFor(table.fontKey, s.glyphId, s.charCode);
  if (o == nullptr) return false;
  const std::optional<GlyphCandidate> c = fullTest(contours, sortedArtCounts, s, *o, m.lastMatch);
  return c && addCandidate(*c, m, fontIndex, table, g, candidates);
}

}  // namespace

void chooseKeyPoints(GlyphOutline& outline) {
  const size_t contours = contourCountOf(outline);
  if (contours == 0) {
    outline.refContour = 0;
    outline.keyPoints = {0, 0, 0};
    return;
  }
  size_t ref = 0;
  // The contour with the most anchors becomes the reference; on a tie the one with the longer side
  // wins, and if that is equal too the earlier one stays.
  for (size_t k = 1; k < contours; ++k) {
    const Span c = contourOf(outline, k), best = contourOf(outline, ref);
    if (c.count > best.count) {
      ref = k;
    } else if (c.count == best.count && c.count > 0) {
      const Box a = boundsOf(c), b = boundsOf(best);
      if (std::max(a.right - a.left, a.top - a.bottom) >
          std::max(b.right - b.left, b.top - b.bottom))
        ref = k;
    }
  }
  outline.refContour = ref;
  const Span c = contourOf(outline, ref);
  if (c.count <= 2) return;  // two anchors: the key points stay as they are, without flags
  std::array<size_t, 3> keys{0, 1, 2};
  // A wide triangle gives a steadier map, so one with its tip up and one with its tip down are
  // compared. For anchors (0, 0), (10, 0), (5, 10) and (5, 0) the first picks the outer three,
  // with area 50, and the second picks (5, 10), (10, 0) and (5, 0), with area 25, so the first is
  // used.
  if (c.count > 3) {
    const Box b = boundsOf(c);
    const double cx = (b.left + b.right) / 2;
    const std::array<size_t, 3> tripleA =
        triple(c, {cx, b.top}, {b.right, b.bottom}, {b.left, b.bottom});
    const std::array<size_t, 3> tripleB =
        triple(c, {b.left, b.top}, {b.right, b.top}, {cx, b.bottom});
    keys = triangleArea(c, tripleA) > triangleArea(c, tripleB) ? tripleA : tripleB;
  }
  for (size_t i = 0; i < 3; ++i)
    outline.keyPoints[i] =
        static_cast<uint16_t>(keys[i] | (handlesRetracted(c.first[keys[i]]) ? kRetractedFlag : 0));
}

GlyphOutline outlineOfContours(const std::vector<Contour>& contours, uint16_t glyphId,
                               uint16_t charCode) {
  GlyphOutline o;
  o.glyphId = glyphId;
  o.charCode = charCode;
  // The leading 0 and one end per contour give the n + 1 entries that contourOf expects: contours
  // of 4 and 8 segments make 0, 4, 12. Segments and starts must be complete before chooseKeyPoints
  // reads them.
  o.contourStarts.push_back(0);
  for (const Contour& c : contours) {
    o.segments.insert(o.segments.end(), c.begin(), c.end());
    o.contourStarts.push_back(o.segments.size());
  }
  o.contourCount = static_cast<uint16_t>(contours.size());
  o.segmentCount = static_cast<uint16_t>(o.segments.size());
  chooseKeyPoints(o);
  return o;
}

bool signatureOfOutline(const GlyphOutline& o, GlyphSignature& s, int32_t& boxFlag) {
  boxFlag = 0;
  size_t largest = 0;
  for (size_t k = 0; k < contourCountOf(o); ++k) largest = std::max(largest, contourOf(o, k).count);
  const Span r = contourOf(o, o.refContour);
  // Three key points need three anchors. On this way out s is left untouched and boxFlag is 0.
  if (largest < 3 || r.count < 3) return false;
  s = GlyphSignature{};
  s.glyphId = o.glyphId;
  s.charCode = o.charCode;
  s.contourCount = static_cast<int16_t>(contourCountOf(o));
  s.segmentCount = static_cast<int16_t>(o.segments.size());
  s.refContourSegments = static_cast<uint16_t>(r.count);
  s.keyPoint1 = o.keyPoints[0];
  s.keyPoint2 = o.keyPoints[1];
  s.keyPoint3 = o.keyPoints[2];
  const HostRealPoint origin = r.first[s.keyPoint1 & kIndexBits].p;
  auto offsetOf = [&](size_t i) {
    const HostRealPoint d = minus(r.first[i].p, origin);
    return FloatOffset{static_cast<float>(d.h), static_cast<float>(d.v)};
  };
  s.offset2 = offsetOf(s.keyPoint2 & kIndexBits);
  s.offset3 = offsetOf(s.keyPoint3 & kIndexBits);
  if (r.count > 3) {
    size_t fourth = 0;
    // Takes the lowest index that is not yet a key point. Three are taken, so it ends at 3 at the
    // latest, which exists because the contour has more than three anchors. For key points 0, 2
    // and 3 it is 1.
    while (fourth == (s.keyPoint1 & kIndexBits) || fourth == (s.keyPoint2 & kIndexBits) ||
           fourth == (s.keyPoint3 & kIndexBits))
      ++fourth;
    s.keyPoint4 =
        static_cast<uint16_t>(fourth | (handlesRetracted(r.first[fourth]) ? kRetractedFlag : 0));
    s.offset4 = offsetOf(fourth);
  }
  const size_t contours = contourCountOf(o);
  // boxFlag becomes 1 or 2 for an outline of one or two contours with four anchors each and no
  // curve handles, as with starts 0, 4, 8. Right angles are not tested, so any four-cornered
  // straight shape counts.
  const bool fours = std::all_of(o.contourStarts.begin(), o.contourStarts.end(),
                                 [&](size_t start) { return start % 4 == 0; });
  if ((contours == 1 || contours == 2) && o.segments.size() == 4 * contours && fours &&
      std::all_of(o.segments.begin(), o.segments.end(), handlesRetracted))
    boxFlag = static_cast<int32_t>(contours);
  return true;
}

std::optional<HostRealMatrix> solveKeyPointTransform(FloatOffset u32, FloatOffset v32,
                                                     HostRealPoint p, HostRealPoint q) {
  const double ux = u32.x, uy = u32.y, vx = v32.x, vy = v32.y;
  // For u (10, 0), v (0, 10), p (20, 0) and q (0, 20), det is 100 and the result is a = d = 2 and
  // b = c = 0. Unlike keyPointMap, nothing is snapped.
  const double det = ux * vy - uy * vx;
  if (det == 0) return std::nullopt;
  return HostRealMatrix{(p.h * vy - q.h * uy) / det,
                        (p.v * vy - q.v * uy) / det,
                        (q.h * ux - p.h * vx) / det,
                        (q.v * ux - p.v * vx) / det,
                        0,
                        0};
}

bool contourMatchesOutline(const HostPathSegment* art, size_t artCount, const HostPathSegment* font,
                           HostRealPoint fontOrigin, HostRealPoint artOrigin,
                           const HostRealMatrix& map) {
  // `font` must hold at least this many segments; its own length is not passed in, so the caller
  // has to compare the counts first.
  const size_t n = std::min(artCount, kContourBuffer);
  for (size_t i = 0; i < n; ++i) {
    const HostPathSegment &f = font[i], &s = art[i];
    if (squared(mapped(map, f.p, fontOrigin, artOrigin), s.p) > kHandleTolerance2) return false;
    const auto handleAgrees = [&](HostRealPoint fontHandle, HostRealPoint artHandle) {
      // A retracted handle must be retracted in the art as well, with no tolerance; other handles
      // may lie up to 0.05 pt off, like the anchors.
      if (samePoint(fontHandle, f.p)) return samePoint(artHandle, s.p);
      return squared(mapped(map, fontHandle, fontOrigin, artOrigin), artHandle) <=
             kHandleTolerance2;
    };
    if (!handleAgrees(f.in, s.in) || !handleAgrees(f.out, s.out)) return false;
  }
  return true;
}

void findGlyphCandidates(const std::vector<Contour>& contours, const MatchContext& m,
                         std::vector<GlyphCandidate>& candidates) {
  candidates.clear();
  if (contours.empty() || m.store == nullptr || !m.boxOutlineFor) return;
  size_t total = 0;
  // A contour of one anchor is a lone point of the font's outline (DejaVu Sans "u" has one),
  // which the host outlines as a path of that anchor and the data holds as well; it is
  // matched as a contour like the others. An empty contour matches nothing.
  for (const Contour& c : contours) {
    if (c.empty()) return;
    total += c.size();
  }
  // The art's contour sizes, sorted; on the stack for the usual few contours.
  std::array<size_t, 16> fewArtCounts{};
  std::vector<size_t> manyArtCounts;
  size_t* artCounts = fewArtCounts.data();
  if (contours.size() > fewArtCounts.size()) {
    manyArtCounts.resize(contours.size());
    artCounts = manyArtCounts.data();
  }
  for (size_t k = 0; k < contours.size(); ++k) artCounts[k] = contours[k].size();
  std::sort(artCounts, artCounts + contours.size());
  const auto tryGlyph = [&](size_t fontIndex, const FontGlyphTable& table, size_t g,
                            const GlyphSignature& s) {
    // The counts are signed in the signature, so negative ones are turned down before the cast
    // makes them huge.
    if (s.segmentCount < 0 || static_cast<size_t>(s.segmentCount) != total || s.contourCount < 0 ||
        static_cast<size_t>(s.contourCount) != contours.size())
      return false;
    // One contour that passes is enough to start the full test, which tries every contour as the
    // reference itself, so each glyph is fully tested once at most.
    for (const Contour& c : contours)
      if (c.size() == s.refContourSegments && quickTest(s, c))
        return fullTestAndAdd(contours, artCounts, m, fontIndex, table, g, s, candidates);
    return false;
  };
  // walkGlyphs expects the segment total first and the contour count second.
  const size_t counts[2] = {total, contours.size()};
  if (m.useCountIndex) walkGlyphs(m, tryGlyph, counts);
  else walkGlyphs(m, tryGlyph);
}

bool matchSubpathsToGlyph(std::vector<SubpathEntry>& entries, const MatchContext& m,
                          std::vector<GlyphCandidate>& candidates) {
  candidates.clear();
  if (m.store == nullptr || !m.boxOutlineFor) return false;
  // Each entry in turn is taken as a glyph's reference contour. The entries may belong to several
  // glyphs, so their total says nothing about one glyph and the walk is made without counts. The
  // first entry that gives a candidate ends the search.
  for (size_t k = 0; k < entries.size(); ++k) {
    const Contour& reference = entries[k].segments;
    walkGlyphs(
        m, [&](size_t fontIndex, const FontGlyphTable& table, size_t g, const GlyphSignature& s) {
          if (reference.size() != s.refContourSegments || !quickTest(s, reference)) return false;
          const GlyphOutline* o = m.boxOutlineFor(table.fontKey, s.glyphId, s.charCode);
          if (o == nullptr || !countsAgree(s, *o)) return false;
          const std::optional<KeyReading> key = readKeys(reference, *o);
          if (!key) return false;
          // Each other contour of the glyph is the other entry of its count nearest to it under
          // the reference contour's map.
          std::vector<size_t> taken{k};
          std::vector<mapfit::ContourPair> pairs{
              {reference.data(), key->reference.first, std::min(reference.size(), kContourBuffer)}};
          for (size_t f = 0; f < contourCountOf(*o); ++f) {
            if (f == o->refContour) continue;
            const Span font = contourOf(*o, f);
            size_t best = entries.size();
            double bestDistance = 0;
            for (size_t e = 0; e < entries.size(); ++e) {
              const Contour& c = entries[e].segments;
              if (std::find(taken.begin(), taken.end(), e) != taken.end() || c.size() != font.count)
                continue;
              const double d = mapfit::worstDistance(
                  {c.data(), font.first, std::min(c.size(), kContourBuffer)}, key->f1, key->fit);
              if (d <= looseTolerance(c) && (best == entries.size() || d < bestDistance)) {
                best = e;
                bestDistance = d;
              }
            }
            // One contour of the glyph without a partner rules the glyph out, and nothing has been
            // marked as used by then.
            if (best == entries.size()) return false;
            taken.push_back(best);
            const Contour& c = entries[best].segments;
            pairs.push_back({c.data(), font.first, std::min(c.size(), kContourBuffer)});
          }
          const std::optional<FinalReading> r = finalReading(pairs, key->f1, m.lastMatch);
          if (!r) return false;
          // Marked after the final fit has held. When one reference yields several candidates, the
          // entries of all of them are marked.
          for (size_t e : taken) entries[e].used = true;
          return addCandidate(candidateOf(s, *o, *r), m, fontIndex, table, g, candidates);
        });
    if (!candidates.empty()) return true;
  }
  return false;
}

void rankGlyphCandidates(const std::vector<GlyphCandidate>& candidates, const GlyphCandidate* last,
                         std::vector<size_t>& best) {
  best.clear();
  if (candidates.empty()) return;
  std::vector<int32_t> scores;
  for (const GlyphCandidate& c : candidates) {
    const HostRealMatrix& m = c.transform;
    int32_t score = 0;
    // The kind of map sets the rank. The extras further down add at most 8 + 4 + 2 = 14, less than
    // the lowest kind's 16, so they settle ties within a kind and cannot lift one kind over the
    // next.
    if (last != nullptr && continuesLastMatch(c, last)) {
      score = 256;
    } else if (m.b == 0 && m.c == 0) {
      score = m.a == m.d ? 128 : 64;
    } else if (m.d != 0 && std::fabs(m.a / m.d - 1) < 0.001 && m.c != 0 &&
               std::fabs(m.b / m.c + 1) < 0.001) {
      // A turn with equal scales: at 30 degrees and scale 1, a and d are 0.866, b is 0.5 and c is
      // -0.5.
      score = 32;
    } else if (m.d * m.b != 0 ? std::fabs((-m.c * m.a) / (m.d * m.b) - 1) < 0.0001
                              : -m.c * m.a == 0) {
      // The two axes are still square to each other, a * c + b * d being about 0, but their scales
      // differ.
      score = 16;
    }
    if (last != nullptr) {
      if (c.fontIndex == last->fontIndex) score += 8;
      const double turn = std::fabs(c.angle - last->angle);
      // Angles just above 0 and just below 2 pi are the same direction, hence the second test.
      if (turn < 0.0018 || std::fabs(turn - kTwoPi) < 0.0018) score += 4;
      if (std::fabs(c.scaleY / last->scaleY - 1) < 0.002) score += 2;
      else if (2 * last->scaleY >= c.scaleY) score += 1;
    }
    scores.push_back(score);
  }
  const int32_t top = *std::max_element(scores.begin(), scores.end());
  for (size_t i = 0; i < candidates.size(); ++i)
    if (scores[i] == top) best.push_back(i);
  // A tie with a top score above 1 is handed back whole. At 1 or less the maps are skewed and have
  // next to nothing in common with the last match, so the lean of (b, d) is compared instead: it
  // is 0 when b is 0 and d is positive.
  if (best.size() < 2 || top > 1) return;
  std::vector<double> t;
  for (size_t i : best) {
    const HostRealMatrix& m = candidates[i].transform;
    t.push_back(std::fabs(std::atan2(m.d, m.b) - 1.5707963267948966));
  }
  const double smallest = *std::min_element(t.begin(), t.end());
  const auto closeOnes =
      std::count_if(t.begin(), t.end(), [&](double x) { return x - smallest <= 0.002; });
  // The least leaning reading wins only if no other is within 0.002 of it; otherwise all the tied
  // ones stay in best.
  if (closeOnes != 1) return;
  const size_t first = best[static_cast<size_t>(std::min_element(t.begin(), t.end()) - t.begin())];
  best = {first};
}

const GlyphOutline* boxOutlineFor(
    FontDataStore& store, HostFontKey font, uint16_t glyphId, uint16_t charCode,
    const std::function<bool(HostFontKey, uint16_t, uint16_t, GlyphOutline&)>& make) {
  // Saved outlines are searched before those made during the run. The break leaves only the inner
  // loop, so a font whose saved list lacks the glyph is still looked up among the transient ones.
  for (auto* lists : {&store.savedBoxOutlines, &store.transientBoxOutlines}) {
    for (const std::unique_ptr<FontBoxOutlines>& list : *lists) {
      if (list->fontKey != font) continue;
      if (const GlyphOutline* o = outlineWithGlyph(*list, glyphId)) return o;
      break;
    }
  }
  GlyphOutline made;
  // A failed make stores nothing, so the next request for the glyph tries again.
  if (!make || !make(font, glyphId, charCode, made)) return nullptr;
  FontBoxOutlines* list = nullptr;
  for (const std::unique_ptr<FontBoxOutlines>& l : store.transientBoxOutlines)
    if (l->fontKey == font) list = l.get();
  if (list == nullptr) {
    store.transientBoxOutlines.push_back(std::make_unique<FontBoxOutlines>());
    list = store.transientBoxOutlines.back().get();
    list->fontKey = font;
    std::string name;
    if (fontDataName(font, name))
      std::memcpy(list->fontName.data(), name.data(), std::min(name.size(), kFontNameCapacity - 1));
  }
  // The store owns the new outline and the pointer handed back leads into it. Later requests for
  // this glyph find it in the transient list.
  list->outlines.push_back(std::move(made));
  return &list->outlines.back();
}

std::vector<Contour> artContours(HostArtHandle art) {
  std::vector<Contour> contours;
  int16_t type = 0;
  if (art == nullptr || sAIArt->GetArtType(art, &type) != 0) return contours;
  const auto read = [&](HostArtHandle path) {
    std::vector<SegmentRecord> list;
    readPathSegments(path, list, false);
    Contour c;
    for (const SegmentRecord& r : list) c.push_back(toHostSegment(r));
    contours.push_back(std::move(c));
  };
  if (type == hostart::kPath) {
    read(art);
  } else if (type == hostart::kCompoundPath) {
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    while (child != nullptr) {
      int16_t childType = 0;
      // Children of other kinds, and those whose type cannot be read, are passed over, while a
      // failed step to the next sibling ends the walk with the contours read so far.
      if (sAIArt->GetArtType(child, &childType) == 0 && childType == hostart::kPath) read(child);
      HostArtHandle next = nullptr;
      if (sAIArt->GetArtSibling(child, &next) != 0) break;
      child = next;
    }
  }
  return contours;
}

bool outlineGlyphOfCharacter(HostFontKey font, uint16_t glyphId, uint16_t charCode,
                             GlyphOutline& outline) {
  uint32_t glyph = 0;
  // The host outlines text, not glyph numbers, so the character must lead to exactly this glyph in
  // the font. A glyph that no character code reaches cannot be made this way.
  if (charCode == 0 || sAIFont == nullptr || sAIFont->GetGlyphID(font, charCode, &glyph) != 0 ||
      glyph != glyphId)
    return false;
  const char16_t text[2] = {static_cast<char16_t>(charCode), 0};
  HostUnicodeString string = nullptr;
  if (sAIUnicodeString->NewFromUTF16(text, 1, &string) != 0) return false;
  const HostRealPoint origin{0, 0};
  HostArtHandle group = nullptr;
  const bool made = sAIFont->CreateOutlines(font, string, 36, &origin, &group) == 0;
  // Released before the result is looked at, so that no way out leaves the string behind.
  sAIUnicodeString->Dispose(string);
  if (!made || group == nullptr) return false;
  HostArtHandle first = nullptr;
  std::vector<Contour> contours;
  if (sAIArt->GetArtFirstChild(group, &first) == 0 && first != nullptr)
    contours = artContours(first);
  // The contours are copies, so the temporary group can go from the document before they are used.
  sAIArt->DisposeArt(group);
  if (contours.empty()) return false;
  outline = outlineOfContours(contours, glyphId, charCode);
  return true;
}

}  // namespace pathmend
