// Combine Point Text on records alone: rotation groups, rows, row merging and the spacing
// rules of a row's join.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

#include "pathmend/text/CombinePointText.h"
#include "pathmend/text/GlyphGeometry.h"

namespace pathmend {

namespace {

// Sorts point text pieces into groups of like rotation, the pieces of a group into rows, and rows
// into paragraph blocks, working on coordinates and recorded text measures alone.
// formRotationGroups comes first, because it fills the groupPosition that the row code compares.
// formRows then builds and merges rows of one-line pieces, and addMultiLineRows must follow it,
// since formRows replaces the group's row list. measureRowSpacing and formParagraphBlocks read the
// finished rows. The steps share state through the pieces (assigned, rowX, addedBaselineShift) and
// the rows (consumed, used), so a row merged into another stays in the list and has to be skipped
// by its flag.
struct GeomPoint {
  double x, y;
};

// The point turned clockwise by `angle` about the centre (a text turned counter-clockwise
// by the angle comes back upright).
void rotatePointAbout(GeomPoint& p, const GeomPoint& centre, double angle) {
  if (angle == 0) return;
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  // With y pointing up, a quarter turn about the origin takes (0, 1) to (1, 0).
  p = {dx * c + dy * s + centre.x, -dx * s + dy * c + centre.y};
}

// The angle limit is in radians, about a tenth of a degree. The other two are lengths in the units
// of the piece coordinates.
constexpr double kAngleLimit = 0.0018, kSingleDrift = 0.03, kRowBand = 0.15;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Expects angles from 0 up to a full turn, so that a tiny clockwise tilt arrives as a value just
// under kTwoPi. A negative angle of any size would pass the first comparison.
bool nearZeroAngle(double a) { return a < kAngleLimit || a > kTwoPi - kAngleLimit; }

// Horizontal run per unit of height along the slant. Upright text has a skew of half pi, which
// gives 0.
double tanSkew(double skew) { return std::tan(std::numbers::pi / 2 - skew); }

// The reference points of a group's pieces turned into its unrotated space about their mean.
void toGroupSpace(RotationGroup& g) {
  std::vector<PointPiece*> all(g.singles);
  all.insert(all.end(), g.multis.begin(), g.multis.end());
  // An empty group would divide by zero in the mean below.
  if (all.empty()) return;
  GeomPoint mean{0, 0};
  for (const PointPiece* p : all) {
    mean.x += p->reference.h;
    mean.y += p->reference.v;
  }
  mean.x /= static_cast<double>(all.size());
  mean.y /= static_cast<double>(all.size());
  for (PointPiece* p : all) {
    GeomPoint r{p->reference.h, p->reference.v};
    rotatePointAbout(r, mean, g.angle);
    p->groupPosition = {r.x, r.y};
    // rowX starts as the horizontal position. Merging rows later changes rowX alone, so
    // groupPosition keeps the true place.
    p->rowX = r.x;
    if (p->lineCount > 1) {
      // Turned about the same mean as the reference point, so the heights of the first and last
      // lines stay comparable.
      GeomPoint e{p->lastLineEnd.h, p->lastLineEnd.v};
      rotatePointAbout(e, mean, g.angle);
      p->lastLineEndInGroup = {e.x, e.y};
    }
  }
}

void addToGroup(RotationGroup& g, PointPiece* p) {
  (p->lineCount > 1 ? g.multis : g.singles).push_back(p);
}

// Needs at least one piece: the height is a plain mean over the pieces, and front() is read.
void finishRow(TextRow& row) {
  double weighted = 0;
  row.glyphCount = 0;
  row.left = kNoValue;
  row.right = -kNoValue;
  for (const PointPiece* p : row.pieces) {
    weighted += p->fontSize * p->glyphCount;
    row.glyphCount += p->glyphCount;
    row.left = std::min(row.left, p->rowX);
    row.right = std::max(row.right, p->rowX + p->width);
  }
  double y = 0;
  for (const PointPiece* p : row.pieces) y += p->groupPosition.v;
  row.y = y / static_cast<double>(row.pieces.size());
  // Weighted by glyphs: three glyphs at 10 and one at 20 give 50 / 4 = 12.5. With no glyphs at
  // all, the opening piece's size stands in.
  row.fontSize = row.glyphCount > 0 ? weighted / row.glyphCount : row.pieces.front()->fontSize;
  // Read before the sort, while front() is still the piece that opened the row.
  row.skew = row.pieces.front()->skew;
  std::stable_sort(row.pieces.begin(), row.pieces.end(),
                   [](const PointPiece* a, const PointPiece* b) { return a->rowX < b->rowX; });
}

}  // namespace

// A mirrored matrix has a negative determinant, which is read from signs here. With a and d both
// clear of zero, differing signs mean mirrored (1 and -1). Near a quarter turn a and d vanish and
// b and c decide: a plain rotation has b = 1, c = -1, so equal signs mean mirrored.
bool isMirroredMatrix(const HostRealMatrix& m) {
  if (std::fabs(m.a) > 1e-5 && std::fabs(m.d) > 1e-5) return (m.a < 0) != (m.d < 0);
  return (m.b < 0 && m.c < 0) || (m.b > 0 && m.c > 0);
}

// Takes the list by value, so the partition leaves the caller's order alone. Nearly level pieces
// form the first group, even if there is only one. The others are grouped greedily: in each round
// the piece with the most partners opens a group and sets its angle. Pieces without a partner go
// to leftOver and get no groupPosition here.
void formRotationGroups(std::vector<PointPiece*> pieces, std::vector<RotationGroup>& groups,
                        std::vector<PointPiece*>& leftOver) {
  groups.clear();
  leftOver.clear();
  // Singles before multis, so that a tie opens a group with a single.
  std::stable_partition(pieces.begin(), pieces.end(),
                        [](const PointPiece* p) { return p->lineCount <= 1; });
  RotationGroup level;
  std::vector<PointPiece*> rest;
  for (PointPiece* p : pieces)
    if (nearZeroAngle(p->angle)) addToGroup(level, p);
    else rest.push_back(p);
  if (!level.singles.empty() || !level.multis.empty()) {
    // The level group is not turned: positions are copied as they are, even for a piece tilted by
    // a little less than kAngleLimit.
    for (PointPiece* p : level.singles) p->groupPosition = p->reference, p->rowX = p->reference.h;
    for (PointPiece* p : level.multis) {
      p->groupPosition = p->reference;
      p->rowX = p->reference.h;
      p->lastLineEndInGroup = p->lastLineEnd;
    }
    groups.push_back(std::move(level));
  }
  // Indices into rest of the pieces that could join piece i. They hold only until rest is replaced
  // at the end of a round. The relation is not symmetric, because the drift test uses the width of
  // the candidate j.
  const auto partners = [&rest](size_t i) {
    std::vector<size_t> out;
    for (size_t j = 0; j < rest.size(); ++j) {
      if (j == i) continue;
      // A short single may differ by more than the angle limit as long as its far end hardly
      // drifts. At 0.002 radians, a width of 10 drifts 0.02 and joins, while a width of 20 drifts
      // 0.04 and does not.
      const double delta = std::fabs(rest[i]->angle - rest[j]->angle);
      if (delta < kAngleLimit ||
          (rest[j]->lineCount <= 1 && std::sin(delta) * rest[j]->width < kSingleDrift))
        out.push_back(j);
    }
    return out;
  };
  while (rest.size() > 1) {
    size_t best = 0;
    std::vector<size_t> bestPartners = partners(0);
    for (size_t i = 1; i < rest.size(); ++i) {
      std::vector<size_t> p = partners(i);
      // Strictly more partners are needed to replace the best, so on a tie the earlier piece opens
      // the group.
      if (p.size() > bestPartners.size()) best = i, bestPartners = std::move(p);
    }
    RotationGroup g;
    g.angle = rest[best]->angle;
    addToGroup(g, rest[best]);
    for (size_t j : bestPartners) addToGroup(g, rest[j]);
    // The opener leaves rest in each round even when it has no partner, which is what ends the
    // loop.
    std::vector<PointPiece*> left;
    for (size_t i = 0; i < rest.size(); ++i)
      if (i != best && std::find(bestPartners.begin(), bestPartners.end(), i) == bestPartners.end())
        left.push_back(rest[i]);
    rest = std::move(left);
    if (bestPartners.empty()) {
      leftOver.push_back(g.singles.empty() ? g.multis.front() : g.singles.front());
      continue;
    }
    toGroupSpace(g);
    groups.push_back(std::move(g));
  }
  // At most one piece is left when the loop ends, and it has nothing to pair with.
  leftOver.insert(leftOver.end(), rest.begin(), rest.end());
}

// Tells whether row a may take in row b, as with raised or lowered text beside a main line. The
// test is one-sided: a is the row that stays, and its size, skew and extent set the measure.
bool rowsCanMerge(const TextRow& a, const TextRow& b, double maxDistance) {
  if (a.pieces.empty() || b.pieces.empty()) return false;
  if (std::fabs(b.y - a.y) > maxDistance) return false;
  const PointPiece& a0 = *a.pieces.front();
  const PointPiece& b0 = *b.pieces.front();
  if (!sameTextOrientation(a0.matrix, b0.matrix) || a0.mirrored != b0.mirrored) return false;
  // Row b has to be set smaller or have at most half as many pieces. Against four pieces of the
  // same size, b may hold two but not three.
  if (b.fontSize >= a.fontSize && 2 * b.pieces.size() > a.pieces.size()) return false;
  // Slides b along a's slant to a's height, so that horizontal positions of slanted rows compare
  // fairly.
  const double t = tanSkew(a.skew) * (a.y - b.y);
  bool inWindow = false;
  for (const PointPiece* bp : b.pieces) {
    const double x = t + bp->groupPosition.h;
    // One piece of b within three of its own widths of a's extent is enough for the whole row.
    if (a.left - 3 * bp->width <= x && x <= a.right + 3 * bp->width) inWindow = true;
  }
  if (!inWindow) return false;
  const bool above = b.y > a.y;
  double sum = 0;
  for (const PointPiece* bp : b.pieces) {
    const double b0x = t + bp->groupPosition.h, b1x = b0x + bp->width;
    for (const PointPiece* ap : a.pieces) {
      const double a0x = ap->groupPosition.h, a1x = a0x + ap->width;
      // Overlap is counted in glyphs. If b's piece covers a's entirely, all glyphs of a's piece
      // count. Otherwise it is the shared part of b's piece: 4 of a width of 12 with 3 glyphs
      // gives 1.
      double overlap = 0;
      if (b1x <= a0x || a1x <= b0x) overlap = 0;
      else if (a0x >= b0x && a1x <= b1x) overlap = ap->glyphCount;
      else if (bp->width > 0)
        overlap = (std::min(a1x, b1x) - std::max(a0x, b0x)) / bp->width * bp->glyphCount;
      // A single pair over two glyphs refuses the merge at once, before the exception below can
      // leave it out of the sum.
      if (overlap > 2) return false;
      // A one-glyph piece of b is not charged for overlapping a piece already shifted to the other
      // side of the line, so a raised and a lowered glyph can share a place.
      const bool sameWay = ap->addedBaselineShift == 0 ||
                           (above ? ap->addedBaselineShift > 0 : ap->addedBaselineShift < 0);
      if (bp->glyphCount > 1 || sameWay) sum += overlap;
    }
  }
  return sum <= 2;
}

namespace {

// Pieces are measured against the one that opened the row, not their neighbour, so a row can't
// creep up or down. With heights 0, 0.1 and 0.2, the third piece does not join the row opened at
// 0.
bool joinsRowOf(const PointPiece& open, const PointPiece& p) {
  return !p.assigned && std::fabs(p.groupPosition.v - open.groupPosition.v) < kRowBand &&
         sameTextOrientation(p.matrix, open.matrix) && p.mirrored == open.mirrored;
}

TextRow openRow(PointPiece* open) {
  TextRow row;
  open->assigned = true;
  open->rowX = open->groupPosition.h;
  row.pieces.push_back(open);
  return row;
}

void closeRow(TextRow& row, std::vector<TextRow>& rows) {
  const double skew = row.pieces.front()->skew;
  finishRow(row);
  row.skew = skew;
  rows.push_back(std::move(row));
}

void takeIntoRow(TextRow& row, PointPiece* p) {
  p->assigned = true;
  p->rowX = p->groupPosition.h;
  row.pieces.push_back(p);
}

}  // namespace

// Tests each opening piece against the later ones directly. For distinct pieces it gives the same
// rows in the same order as rowsByIndex, so a change to the joining rule belongs in joinsRowOf,
// which both use.
std::vector<TextRow> rowsByScan(const std::vector<PointPiece*>& s) {
  std::vector<TextRow> rows;
  for (PointPiece* p : s) p->assigned = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i]->assigned) continue;
    TextRow row = openRow(s[i]);
    for (size_t j = i + 1; j < s.size(); ++j)
      if (joinsRowOf(*s[i], *s[j])) takeIntoRow(row, s[j]);
    closeRow(row, rows);
  }
  return rows;
}

std::vector<TextRow> rowsByIndex(const std::vector<PointPiece*>& s) {
  std::vector<TextRow> rows;
  for (PointPiece* p : s) p->assigned = false;
  // Heights with their input positions, sorted by height (ties in input order), held apart
  // from the pieces so that the search and the band's walk read one array; a row's
  // candidates lie in the band around its opening piece and are taken in input order.
  struct Entry {
    double y;
    size_t index;
  };
  std::vector<Entry> byY(s.size());
  for (size_t i = 0; i < s.size(); ++i) byY[i] = {s[i]->groupPosition.v, i};
  std::stable_sort(byY.begin(), byY.end(),
                   [](const Entry& a, const Entry& b) { return a.y < b.y; });
  // Mirrors the pieces' assigned flag by input position, so pieces already placed are passed over
  // without touching the piece itself.
  std::vector<uint8_t> taken(s.size(), 0);
  std::vector<size_t> band;
  for (size_t i = 0; i < s.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = 1;
    TextRow row = openRow(s[i]);
    const double y = s[i]->groupPosition.v;
    // A hair wider than the band: the test itself decides.
    auto from = std::lower_bound(byY.begin(), byY.end(), y - kRowBand - 1e-9,
                                 [](const Entry& e, double v) { return e.y < v; });
    band.clear();
    for (auto it = from; it != byY.end() && it->y - y < kRowBand + 1e-9; ++it)
      if (it->index > i && !taken[it->index] && joinsRowOf(*s[i], *s[it->index]))
        band.push_back(it->index);
    // The walk yields candidates by height. Sorting the indices restores input order, which also
    // settles the order of pieces with equal rowX in finishRow's stable sort.
    std::sort(band.begin(), band.end());
    for (size_t j : band) {
      taken[j] = 1;
      takeIntoRow(row, s[j]);
    }
    closeRow(row, rows);
  }
  return rows;
}

void formRows(RotationGroup& group) {
  group.rows = rowsByIndex(group.singles);
  // mergeCloseRows looks at direct neighbours to judge closeness, so the rows must be in height
  // order first.
  std::stable_sort(group.rows.begin(), group.rows.end(),
                   [](const TextRow& a, const TextRow& b) { return a.y > b.y; });
  mergeCloseRows(group.rows);
}

// Expects rows sorted by height. A row that takes others keeps its own y, fontSize and glyphCount.
// The rows it took keep their piece lists and are only marked consumed.
void mergeCloseRows(std::vector<TextRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    TextRow& row = rows[i];
    if (row.consumed) continue;
    const double limit = 0.7 * row.fontSize;
    // A cheap way out: in sorted rows, if neither neighbour is within the limit, no other row is.
    // A consumed neighbour still counts, which costs only an extra pass.
    const bool nearAbove = i > 0 && std::fabs(rows[i - 1].y - row.y) <= limit;
    const bool nearBelow = i + 1 < rows.size() && std::fabs(rows[i + 1].y - row.y) <= limit;
    if (!nearAbove && !nearBelow) continue;
    bool took = false;
    for (size_t j = 0; j < rows.size(); ++j) {
      TextRow& b = rows[j];
      if (j == i || b.consumed || !rowsCanMerge(row, b, limit)) continue;
      // The height difference measured along the slanted axis. For upright text it is the plain
      // difference.
      const double shift = (b.y - row.y) / std::sin(row.skew);
      for (PointPiece* p : b.pieces) {
        // Marks the piece as newly taken, so the loop after the merges places it once and leaves
        // the row's own pieces where they are.
        p->rowX = kNoValue;
        // Added rather than set: if b had earlier taken a row of its own, those pieces already
        // carry a shift relative to b and now need the sum.
        p->addedBaselineShift += shift;
        row.pieces.push_back(p);
      }
      b.consumed = true;
      took = true;
    }
    if (!took) continue;
    // The cosine of half pi is not exactly zero in floating point. Forcing 0 keeps the positions
    // of upright text exact.
    const double k = std::fabs(row.skew - std::numbers::pi / 2) < 1e-7 ? 0 : std::cos(row.skew);
    for (PointPiece* p : row.pieces)
      if (p->rowX == kNoValue) {
        // Moves the piece back along the slant to the row's baseline, matching the test in
        // rowsCanMerge. At a skew of 75 degrees, a piece 4 higher has a shift of about 4.14 and
        // moves left by about 1.07.
        p->rowX = p->groupPosition.h - k * p->addedBaselineShift;
        row.left = std::min(row.left, p->rowX);
        row.right = std::max(row.right, p->rowX + p->width);
      }
    std::stable_sort(row.pieces.begin(), row.pieces.end(),
                     [](const PointPiece* a, const PointPiece* b) { return a->rowX < b->rowX; });
  }
}

// Finds the window of 10 either side that holds the most gaps and returns their mean. For 100, 105
// and 300 the search runs down from 290, first finds two gaps at 110, and returns 102.5.
double typicalGap(const std::vector<double>& gapsEm) {
  if (gapsEm.empty()) return 0;
  const int64_t m =
      static_cast<int64_t>(std::trunc(*std::max_element(gapsEm.begin(), gapsEm.end())));
  const auto within = [&gapsEm](double n) {
    int32_t count = 0;
    for (double g : gapsEm)
      if (std::fabs(g - n) <= 10) ++count;
    return count;
  };
  int64_t best = 0;
  if (m - 10 >= -990) {
    int32_t bestCount = -1;
    for (int64_t n = m - 10; n >= -990; --n) {
      const int32_t c = within(static_cast<double>(n));
      // The search runs downwards and needs a strictly higher count, so the highest of equally
      // full windows wins.
      if (c > bestCount) bestCount = c, best = n;
    }
  }
  double sum = 0;
  int32_t count = 0;
  for (double g : gapsEm)
    if (std::fabs(g - static_cast<double>(best)) <= 10) sum += g, ++count;
  return count > 0 ? sum / count : 0;
}

// Uses the most frequent value if it stands alone at the top and makes up more than a quarter of
// the values. Otherwise it takes a trimmed mean: 10, 20, 30, 40, 200 has no single mode, drops one
// value at each end and gives 30.
int32_t rowTracking(std::vector<int32_t> values) {
  if (values.empty()) return 0;
  std::map<int32_t, int32_t> counts;
  for (int32_t v : values) ++counts[v];
  int32_t mode = 0, modeCount = 0;
  bool unique = false;
  for (const auto& [v, c] : counts)
    if (c > modeCount) mode = v, modeCount = c, unique = true;
    else if (c == modeCount) unique = false;
  double result = 0;
  if (unique && modeCount * 4 > static_cast<int32_t>(values.size())) {
    result = mode;
  } else {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Nothing is trimmed up to four values, one at each end up to nine, and a fifth at each end
    // beyond that, so values remain to average.
    const size_t k = n <= 4 ? 0 : n <= 9 ? 1 : n / 5;
    double sum = 0;
    for (size_t i = k; i < n - k; ++i) sum += values[i];
    result = std::round(sum / static_cast<double>(n - 2 * k));
  }
  return static_cast<int32_t>(std::min(result, 10000.0));
}

// Rounds halves up, so 2.5 gives 3. Negative results become 0, and the cap keeps the conversion to
// an integer in range.
int32_t spaceCount(double exact) {
  const double n = std::floor(exact + 0.5);
  return n < 0 ? 0 : static_cast<int32_t>(std::min(n, 1e6));
}

// Expects the pieces sorted by rowX. It works in two passes, because the row's tracking can only
// be taken from gaps without a space, and the final counts need that tracking. Earlier space
// counts are overwritten.
void measureRowSpacing(TextRow& row) {
  std::vector<PointPiece*>& ps = row.pieces;
  row.gaps.clear();
  row.gapsEm.clear();
  for (PointPiece* p : ps) p->spacesBefore = p->spacesAfter = 0;
  for (size_t i = 0; i + 1 < ps.size(); ++i) {
    const PointPiece& l = *ps[i];
    const double gap = ps[i + 1]->rowX - (l.rowX + l.width);
    row.gaps.push_back(gap);
    // In thousandths of an em of the left piece's last run: a gap of 3 at size 12 and scale 1 is
    // 250.
    row.gapsEm.push_back(gap / l.lastRunFontSize / l.lastRunHorizontalScale * 1000);
  }
  const double typical = typicalGap(row.gapsEm);
  // Space marks.
  for (size_t i = 0; i + 1 < ps.size(); ++i) {
    PointPiece& l = *ps[i];
    PointPiece& r = *ps[i + 1];
    // A one-glyph piece has no inner spacing to go by, so the row's typical gap stands in until
    // the row tracking is known.
    const double s = l.glyphCount < 2 ? typical : l.lastRunTracking;
    const double extra = row.gapsEm[i] - s;
    const bool rKnown = r.firstRunSpaceEm != kNoValue;
    if (extra >= 0) {
      // Beyond the tracking, the gap must exceed 0.4 of a tracked space. With tracking 0 and a
      // space of 250, an excess of 280 gives 1.12 and is marked.
      if (extra / (s + l.lastRunSpaceEm) > 0.4) {
        if (l.addedBaselineShift != 0 && l.lastRunSpacePt < r.firstRunSpacePt && rKnown &&
            (l.lastRunSpacePt / r.firstRunSpacePt * extra) / r.firstRunSpaceEm > 0.4)
          r.spacesBefore = 1;
        // A gap is marked on one side only, or its spaces would be counted twice.
        if (r.spacesBefore != 1) l.spacesAfter = 1;
      }
    } else if (l.lastRunSpacePt > r.firstRunSpacePt && rKnown) {
      const double s2 = r.glyphCount < 2 ? typical : r.firstRunTracking;
      if ((l.lastRunSpacePt / r.firstRunSpacePt) * extra > 0.4 * (s2 + r.firstRunSpaceEm))
        r.spacesBefore = 1;
    }
  }
  // Row tracking from the unmarked gaps after one-glyph pieces.
  std::vector<int32_t> values;
  for (size_t i = 0; i + 1 < ps.size(); ++i)
    if (ps[i]->glyphCount <= 1 && ps[i]->spacesAfter == 0 && ps[i + 1]->spacesBefore == 0)
      values.push_back(static_cast<int32_t>(std::round(row.gapsEm[i])));
  row.spaceTracking = values.empty() ? 0 : rowTracking(values);
  // Space counts.
  for (size_t i = 0; i + 1 < ps.size(); ++i) {
    PointPiece& l = *ps[i];
    PointPiece& r = *ps[i + 1];
    const double s = l.glyphCount < 2 ? row.spaceTracking : l.lastRunTracking;
    const double extra = row.gapsEm[i] - s;
    // Each inserted space also receives the tracking, hence the sum in the divisor: a gap of 530
    // with tracking 10 and a space of 250 gives 520 / 260 = 2. The mark was a looser test, so a
    // ratio such as 0.45 rounds to 0 and drops it again.
    if (l.spacesAfter != 0) l.spacesAfter = spaceCount(extra / (s + l.lastRunSpaceEm));
    if (r.spacesBefore != 0) {
      const double s2 = r.glyphCount < 2 ? row.spaceTracking : r.firstRunTracking;
      r.spacesBefore =
          spaceCount((l.lastRunSpacePt / r.firstRunSpacePt) * extra / (s2 + r.firstRunSpaceEm));
    }
  }
}

}  // namespace pathmend

namespace pathmend {

namespace {

// The horizontal offset that brings b to a's height along a's slant. It is added to b's edges
// before they are compared with a's.
double carried(const TextRow& a, const TextRow& b) {
  return std::tan(std::numbers::pi / 2 - a.skew) * (a.y - b.y);
}

}  // namespace

bool rightEdgesAligned(const TextRow& a, const TextRow& b) {
  return std::fabs(a.right - (carried(a, b) + b.right)) < 0.25;
}
bool centresAligned(const TextRow& a, const TextRow& b) {
  return std::fabs((a.left + a.right) / 2 - (carried(a, b) + (b.left + b.right) / 2)) < 0.25;
}
bool bothEdgesAligned(const TextRow& a, const TextRow& b) {
  const double t = carried(a, b);
  return std::fabs(a.left - (t + b.left)) < 0.25 && std::fabs(a.right - (t + b.right)) < 0.25;
}
bool extentsOverlap(const TextRow& a, const TextRow& b) {
  const double t = carried(a, b);
  // Rows that merely touch at an edge count as overlapping.
  return a.right >= t + b.left && a.left <= t + b.right;
}

// Line distance along the slanted axis. Values within 0.0002 of a tenth are snapped to it:
// 14.40015 becomes 14.4, while 14.4005 stays.
double blockLeading(double distance, double skew) {
  double leading = distance / std::sin(skew);
  const double tenths = std::round(leading * 10);
  if (std::fabs(leading * 10 - tenths) <= 0.002) leading = tenths / 10;
  return leading;
}

void addMultiLineRows(RotationGroup& group) {
  for (PointPiece* p : group.multis) {
    const double top = p->groupPosition.v, bottom = p->lastLineEndInGroup.v;
    // A row set between the object's first and last line keeps the object apart.
    const bool enclosing = std::any_of(group.rows.begin(), group.rows.end(), [&](const TextRow& r) {
      // Tests whether the height ranges meet, ends included, whatever the horizontal positions. An
      // object from 100 down to 60 is kept out by a row at 80 but not by one at 50. Objects added
      // earlier in this loop count too, so the first of two overlapping ones gets the row.
      return !r.consumed && !r.pieces.empty() && r.y >= bottom &&
             (r.multiLine ? r.lastY : r.y) <= top;
    });
    if (enclosing) continue;
    TextRow row;
    row.pieces.push_back(p);
    p->assigned = true;
    p->rowX = p->groupPosition.h;
    row.y = top;
    row.lastY = bottom;
    row.skew = p->skew;
    row.fontSize = p->fontSize;
    row.lastLineFontSize = p->lastLineFontSize;
    row.left = p->groupPosition.h;
    row.right = row.left + p->width;
    row.multiLine = true;
    group.rows.push_back(std::move(row));
  }
  std::stable_sort(group.rows.begin(), group.rows.end(),
                   [](const TextRow& a, const TextRow& b) { return a.y > b.y; });
}

// Splits a line distance into leading and paragraph spacing, keeping their sum equal to the
// distance passed in. Spacing may use only what exceeds 1.2 times the font size. With leading 20,
// size 12, after 4 and before 3, the room is 5.6, so before stays 3, after shrinks to 2.6 and the
// leading becomes 14.4.
MemberSpacing fitMemberSpacing(double leading, double fontSize, double after, double before) {
  const double p = after + before;
  if (p == 0) return {leading, after, before};
  double room = leading - 1.2 * fontSize;
  if (room < 1e-4) room = 0;
  if (p <= room) return {leading - p, after, before};
  MemberSpacing out{leading - room, after, before};
  if (room == 0) {
    out.after = out.before = 0;
  } else if (after != 0 && before != 0) {
    // The space before is kept whole if it fits, then the space after. If neither fits, they share
    // the room equally.
    if (room > before) out.after = room - before;
    else if (room > after) out.before = room - after;
    else out.after = out.before = room / 2;
  } else if (before != 0) {
    out.before = room;
  } else {
    out.after = room;
  }
  return out;
}

// Keeps the stops ascending by position, which the binary search relies on. A stop at exactly the
// same position is replaced, not doubled.
void addTabStop(std::vector<PieceTabStop>& stops, const PieceTabStop& stop) {
  for (PieceTabStop& t : stops)
    if (t.position == stop.position) {
      t = stop;
      return;
    }
  stops.insert(std::upper_bound(stops.begin(), stops.end(), stop,
                                [](const PieceTabStop& a, const PieceTabStop& b) {
                                  return a.position < b.position;
                                }),
               stop);
}

// Returns blocks of at least two rows. Blocks point into the rows vector, so it must not be
// resized while they are in use. Only rows in a finished block are marked used, so a row dropped
// from one block can still open or join a later one.
std::vector<ParagraphBlock> formParagraphBlocks(std::vector<TextRow>& rows, double groupAngle) {
  std::vector<TextRow*> live;
  for (TextRow& r : rows)
    if (!r.consumed && !r.pieces.empty()) live.push_back(&r);
  std::stable_sort(live.begin(), live.end(),
                   [](const TextRow* a, const TextRow* b) { return a->y > b->y; });
  std::vector<ParagraphBlock> blocks;
  for (size_t i = 0; i < live.size(); ++i) {
    TextRow& open = *live[i];
    if (open.used) continue;
    ParagraphBlock block;
    block.members.push_back(&open);
    const double lineY = open.multiLine ? open.lastY : open.y;
    const double size = open.multiLine ? open.lastLineFontSize : open.fontSize;
    const PointPiece& o0 = *open.pieces.front();
    for (size_t j = i + 1; j < live.size(); ++j) {
      TextRow& r = *live[j];
      const PointPiece& r0 = *r.pieces.front();
      // The distance is taken from the opening row's last line, not from the member before. It
      // must exceed 0.4 of that line's size, which keeps out rows at nearly the same height.
      if (r.used || !extentsOverlap(open, r) || !sameTextOrientation(o0.matrix, r0.matrix) ||
          o0.mirrored != r0.mirrored || !(lineY - r.y > 0.4 * size))
        continue;
      block.members.push_back(&r);
    }
    if (block.members.size() < 2) continue;
    if (open.multiLine) {
      block.alignment = o0.justification == 2 ? 2 : o0.justification == 1 ? 1 : 0;
    } else {
      const TextRow& b = *block.members[1];
      // The order matters: rows with both edges aligned would also pass the centre test, so that
      // case comes first. Only the opener and the next member decide.
      block.alignment = bothEdgesAligned(open, b)    ? 0
                        : centresAligned(open, b)    ? 2
                        : rightEdgesAligned(open, b) ? 1
                                                     : 0;
    }
    // Runs backwards so that erasing does not move the members still to be tested, and stops at 1
    // so the opener stays.
    for (size_t k = block.members.size() - 1; k >= 1; --k) {
      const TextRow& m = *block.members[k];
      const int32_t j = m.pieces.front()->justification;
      bool drop = false;
      if (block.alignment == 1) drop = !rightEdgesAligned(open, m) || (m.multiLine && j != 1);
      else if (block.alignment == 2) drop = !centresAligned(open, m) || (m.multiLine && j != 2);
      else drop = m.multiLine && j != 0;
      if (drop) block.members.erase(block.members.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (block.members.size() < 2) continue;
    const double slant = std::tan(std::numbers::pi / 2 - open.skew);
    if (block.alignment == 0) {
      double bw = kNoValue;
      // The block's left edge is the leftmost member edge, once each is carried along the slant to
      // the opener's height.
      for (const TextRow* m : block.members) bw = std::min(bw, slant * (open.y - m->y) + m->left);
      for (const TextRow* m : block.members) {
        const PointPiece& p = *m->pieces.front();
        const size_t lines = static_cast<size_t>(std::max(1, m->multiLine ? p.lineCount : 1));
        for (size_t l = 0; l < lines; ++l) {
          const double first = l < p.firstLineIndents.size() ? p.firstLineIndents[l] : 0;
          double indent = slant * (open.y - m->y) + m->left - bw + first;
          // Clears tiny offsets from uneven placement, but keeps the value when the line has an
          // indent of its own.
          if (indent < 0.05 && first == 0) indent = 0;
          block.indents.push_back(indent);
        }
      }
    }
    for (size_t k = 0; k + 1 < block.members.size(); ++k) {
      const TextRow& up = *block.members[k];
      const TextRow& down = *block.members[k + 1];
      // Measured from the last line of the upper member to the first line of the lower, giving one
      // leading fewer than there are members.
      block.leadings.push_back(blockLeading((up.multiLine ? up.lastY : up.y) - down.y, open.skew));
    }
    double b = 0;
    if (block.alignment == 0) {
      const PointPiece& p = *open.pieces.front();
      const double before = p.firstLineIndents.empty() ? 0 : p.firstLineIndents.front();
      // How far the anchor shifts from the opener's start to the block's edge. With upright rows
      // starting at 118 and 100 and no indents of their own, the opener's indent is 18 and b is
      // -18.
      b = block.indents.empty() || block.indents.front() == 0 ? 0 : before - block.indents.front();
    } else {
      // For right alignment the anchor moves to the opener's right edge, and for centred text to
      // its middle.
      b = open.right - open.left;
      if (block.alignment == 2) b /= 2;
    }
    // b runs along the unrotated baseline, so it is turned by the group's angle to become a move
    // on the page.
    block.move = {std::cos(groupAngle) * b, std::sin(groupAngle) * b};
    for (TextRow* m : block.members) m->used = true;
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace pathmend
