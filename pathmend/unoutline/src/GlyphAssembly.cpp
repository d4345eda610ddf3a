// Grouping of Unoutline Text's placed glyphs into rotation groups and lines, the merging of
// raised and lowered glyphs into their lines, and the spaces and tracking of each line.
#include "pathmend/unoutline/GlyphAssembly.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "pathmend/text/GlyphGeometry.h"

namespace pathmend {

namespace {

// Sorts single placed glyphs into groups of one angle, turns each group level and cuts it into
// lines by baseline height. mergeLines then folds raised or lowered lines into their neighbours,
// measureLineSpacing reads a line's gaps as spaces and tracking, and planParagraph works out which
// lines stack into one paragraph. The steps share the AngleGroup: glyphs are copied into its
// lines, while the inLine, merged and inParagraph flags say what is already taken. The order
// matters, since merging relies on lines sorted top first and spacing on glyphs sorted by lineX.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kSameBaseline = 0.15;
// How far below the line above it a paragraph's next line may stand, in font sizes: double
// spacing (twice the usual 1.2) and a little more.
constexpr double kParagraphReach = 2.5;
constexpr int32_t kSpaceMark = 999999;

HostRealMatrix matrixOf(const PlacedGlyph& g) {
  const std::array<double, 6>& m = g.match.textMatrix;
  return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

bool sameOrientation(const PlacedGlyph& a, const PlacedGlyph& b) {
  return sameTextOrientation(matrixOf(a), matrixOf(b));
}

// `p` turned about `centre` by `angle` (counter-clockwise for a positive angle).
HostRealPoint turnedAbout(HostRealPoint p, HostRealPoint centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.h - centre.h, dy = p.v - centre.v;
  return {centre.h + dx * c - dy * s, centre.v + dx * s + dy * c};
}

bool isHorizontal(double angle) { return angle < kSameAngle || angle > kTwoPi - kSameAngle; }

// The shift of K's slanted vertical at L's baseline.
double slantShift(const GlyphLine& k, const GlyphLine& l) {
  // Upright text has a slant angle of pi/2 and so no shift. At 75 degrees with K 12 higher than L,
  // tan(15 degrees) * 12 gives about 3.2, which is added to L's x positions before they are
  // compared with K's.
  return std::tan(std::numbers::pi / 2 - k.slantAngle) * (k.baseline - l.baseline);
}

void widen(GlyphLine& line, const PlacedGlyph& g) {
  line.left = std::min(line.left, g.lineX);
  line.right = std::max(line.right, g.lineX + g.advance);
}

void sortByLineX(GlyphLine& line) {
  std::stable_sort(line.glyphs.begin(), line.glyphs.end(),
                   [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.lineX < b.lineX; });
}

int32_t roundedEm(double v) { return static_cast<int32_t>(std::round(v)); }

// The tracking of a line from its gaps' whole values (spaced gaps marked): the clear mode,
// else the mean without the lowest and highest fifth.
int32_t trackingOf(std::vector<int32_t> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::remove(values.begin(), values.end(), kSpaceMark), values.end());
  const size_t n = values.size();
  if (n == 0) return 0;
  int32_t mode = values.front();
  size_t c1 = 0, c2 = 0;
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && values[j] == values[i]) ++j;
    const size_t count = j - i;
    // c2 trails c1 as the second highest count, and reaches it when another value is as frequent
    // as the mode. For 0, 0, 0, 5, 5 the counts are 3 and 2 and the mode 0 is clear; for 0, 0, 5,
    // 5 both are 2 and the mean is used.
    if (count > c1) {
      c2 = c1;
      c1 = count;
      mode = values[i];
    } else if (count > c2) {
      c2 = count;
    }
    i = j;
  }
  int32_t tracking = 0;
  if (c1 != c2 && static_cast<double>(c1) / static_cast<double>(n) > 0.25) {
    tracking = mode;
  } else {
    // Ten values lose two at each end and six are averaged; five to nine lose one at each end;
    // fewer lose none. At least one value remains, so the divisor is not 0.
    const size_t drop = n >= 10 ? n / 5 : (n >= 5 ? 1 : 0);
    double sum = 0;
    for (size_t i = drop; i < n - drop; ++i) sum += values[i];
    tracking = roundedEm(sum / static_cast<double>(n - 2 * drop));
  }
  return std::min(tracking, 10000);
}

}  // namespace

// The glyphs come by value and are erased from that copy as they are grouped, so the caller's list
// stays whole. Level glyphs form the first group; a last glyph left over by itself goes into no
// group.
std::vector<AngleGroup> formAngleGroups(std::vector<PlacedGlyph> glyphs) {
  std::vector<AngleGroup> groups;
  AngleGroup horizontal;
  // Walked from the end so that an erase does not move glyphs still to be visited; the group
  // therefore holds them in reverse order.
  for (size_t i = glyphs.size(); i-- > 0;) {
    if (!isHorizontal(glyphs[i].match.angle)) continue;
    PlacedGlyph g = glyphs[i];
    g.lineAnchor = g.anchor;
    g.lineX = g.anchor.h;
    horizontal.glyphs.push_back(g);
    glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!horizontal.glyphs.empty()) groups.push_back(std::move(horizontal));
  while (glyphs.size() >= 2) {
    size_t best = 0, bestCount = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      size_t n = 0;
      // A plain difference is enough: with the level glyphs gone, angles on either side of 0 are
      // at least 2 * kSameAngle apart round the circle.
      for (size_t j = 0; j < glyphs.size(); ++j)
        if (j != i && std::abs(glyphs[j].match.angle - glyphs[i].match.angle) < kSameAngle) ++n;
      if (i == 0 || n > bestCount) {
        best = i;
        bestCount = n;
      }
    }
    AngleGroup group;
    group.angle = glyphs[best].match.angle;
    group.glyphs.push_back(glyphs[best]);
    glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(best));
    // With fewer than two others at this angle, the chosen glyph makes a group by itself, which
    // assembleGlyphs passes over.
    if (bestCount >= 2)
      for (size_t i = glyphs.size(); i-- > 0;)
        if (std::abs(glyphs[i].match.angle - group.angle) < kSameAngle) {
          group.glyphs.push_back(glyphs[i]);
          glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    double sx = 0, sy = 0;
    for (const PlacedGlyph& g : group.glyphs) {
      sx += g.anchor.h;
      sy += g.anchor.v;
    }
    const double n = static_cast<double>(group.glyphs.size());
    group.centre = {sx / n, sy / n};
    for (PlacedGlyph& g : group.glyphs) {
      // Turned back by the group's angle, a baseline becomes level and lines can be told apart by
      // height. At pi/2, anchors (10, 0) and (10, 20) turn about (10, 10) to (0, 10) and (20, 10).
      g.lineAnchor = turnedAbout(g.anchor, group.centre, -group.angle);
      g.lineX = g.lineAnchor.h;
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

int32_t firstUnplacedGlyph(const AngleGroup& group) {
  for (size_t i = 0; i < group.glyphs.size(); ++i)
    if (!group.glyphs[i].inLine) return static_cast<int32_t>(i);
  return -1;
}

namespace {

// A line opened by glyph `first`: its extent, baseline and mean size once `joined` (the
// later glyphs that share its baseline, in the group's order) are in it.
void openLine(AngleGroup& group, size_t first, const std::vector<size_t>& joined) {
  PlacedGlyph& s = group.glyphs[first];
  s.inLine = true;
  s.lineX = s.lineAnchor.h;
  GlyphLine line;
  line.left = s.lineAnchor.h;
  line.right = line.left + s.advance;
  line.slantAngle = s.match.slantAngle;
  line.glyphs.push_back(s);
  for (size_t i : joined) {
    PlacedGlyph& g = group.glyphs[i];
    g.inLine = true;
    g.lineX = g.lineAnchor.h;
    widen(line, g);
    line.glyphs.push_back(g);
  }
  double y = 0, size = 0;
  for (const PlacedGlyph& g : line.glyphs) {
    y += g.lineAnchor.v;
    size += g.match.fontSize;
  }
  const double n = static_cast<double>(line.glyphs.size());
  line.baseline = y / n;
  line.meanFontSize = size / n;
  sortByLineX(line);
  group.lines.push_back(std::move(line));
}

bool joinsLineOf(const PlacedGlyph& g, const PlacedGlyph& s) {
  return !g.inLine && std::abs(g.lineAnchor.v - s.lineAnchor.v) < kSameBaseline &&
         sameOrientation(g, s);
}

// mergeLines expects the nearest baselines side by side, and planParagraph expects lower lines at
// higher indices; both depend on this order.
void sortLinesTopFirst(AngleGroup& group) {
  std::stable_sort(group.lines.begin(), group.lines.end(),
                   [](const GlyphLine& a, const GlyphLine& b) { return a.baseline > b.baseline; });
}

}  // namespace

void formLinesByScan(AngleGroup& group) {
  for (int32_t first = firstUnplacedGlyph(group); first >= 0; first = firstUnplacedGlyph(group)) {
    const size_t f = static_cast<size_t>(first);
    std::vector<size_t> joined;
    for (size_t i = f + 1; i < group.glyphs.size(); ++i)
      if (joinsLineOf(group.glyphs[i], group.glyphs[f])) joined.push_back(i);
    openLine(group, f, joined);
  }
  sortLinesTopFirst(group);
}

void formLines(AngleGroup& group) {
  // A reference will do: openLine changes flags and lineX in these glyphs but neither adds glyphs
  // nor moves lineAnchor, so the sorted heights stay true while inLine is read up to date.
  const std::vector<PlacedGlyph>& g = group.glyphs;
  // The glyphs by height: a line's glyphs lie within the baseline tolerance of its opening
  // glyph, found by two searches instead of a walk over every later glyph.
  std::vector<size_t> byHeight(g.size());
  for (size_t i = 0; i < g.size(); ++i) byHeight[i] = i;
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [&g](size_t a, size_t b) { return g[a].lineAnchor.v < g[b].lineAnchor.v; });
  std::vector<double> heights(g.size());
  for (size_t i = 0; i < g.size(); ++i) heights[i] = g[byHeight[i]].lineAnchor.v;
  // A window a little wider than the tolerance; the test itself is the scan's.
  constexpr double kWindow = kSameBaseline * 1.01;
  std::vector<size_t> joined;
  for (size_t f = 0; f < g.size(); ++f) {
    if (g[f].inLine) continue;
    const double v = g[f].lineAnchor.v;
    const auto from = std::lower_bound(heights.begin(), heights.end(), v - kWindow);
    const auto to = std::upper_bound(from, heights.end(), v + kWindow);
    joined.clear();
    for (auto it = from; it != to; ++it) {
      const size_t i = byHeight[static_cast<size_t>(it - heights.begin())];
      if (i > f && joinsLineOf(g[i], g[f])) joined.push_back(i);
    }
    // The search yields height order. Back in group order, the sums and the ties in sortByLineX
    // come out as in formLinesByScan.
    std::sort(joined.begin(), joined.end());
    openLine(group, f, joined);
  }
  sortLinesTopFirst(group);
}

bool canMergeLineInto(const GlyphLine& a, const GlyphLine& b, double maxDistance) {
  if (b.glyphs.empty() || a.glyphs.empty()) return false;
  if (std::abs(b.baseline - a.baseline) > maxDistance) return false;
  if (!sameOrientation(a.glyphs.front(), b.glyphs.front())) return false;
  // Keeps the main line as the target. At sizes 12 and 7 the smaller b passes; at equal sizes a
  // needs twice b's glyphs, so 10 against 2 passes and 3 against 2 does not.
  if (b.meanFontSize >= a.meanFontSize && a.glyphs.size() < 2 * b.glyphs.size()) return false;
  const double t = std::tan(std::numbers::pi / 2 - a.slantAngle) * (a.baseline - b.baseline);
  const bool overlaps = std::any_of(b.glyphs.begin(), b.glyphs.end(), [&](const PlacedGlyph& g) {
    const double x = t + g.lineAnchor.h;
    return a.left - 3 * g.advance <= x && x <= a.right + 3 * g.advance;
  });
  if (!overlaps) return false;
  const double towardsB = b.baseline > a.baseline ? 1.0 : -1.0;
  int32_t pairs = 0;
  for (const PlacedGlyph& gb : b.glyphs) {
    const double v = t + gb.lineAnchor.h, w = gb.advance;
    for (const PlacedGlyph& ga : a.glyphs) {
      const double u = ga.lineAnchor.h, uEnd = u + ga.advance;
      const double overlap = std::min(v + w, uEnd) - std::max(v, u);
      if (overlap <= 0) continue;
      const bool inside = u >= v && uEnd <= v + w;
      // A slight touch is let pass. With b's glyph from 100 to 106 and a's from 95 to 101 the
      // overlap is 1, under 0.25 * 6 = 1.5.
      if (!inside && overlap <= 0.25 * w) continue;
      // Glyphs merged earlier on the other side are not counted, so a lowered glyph can stand
      // under a raised one. More than two pairs mean that b runs along a as a line of its own.
      if (ga.baselineShift == 0 || ga.baselineShift * towardsB > 0) ++pairs;
    }
  }
  return pairs <= 2;
}

void mergeLines(AngleGroup& group) {
  std::vector<GlyphLine>& lines = group.lines;
  if (lines.size() < 2) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    GlyphLine& target = lines[i];
    if (target.merged) continue;
    const double k = 0.7 * target.meanFontSize;
    // The lines are sorted by baseline, so if neither neighbour is within k no other line is, and
    // the full search can be skipped.
    const bool nearPrevious = i > 0 && std::abs(target.baseline - lines[i - 1].baseline) <= k;
    const bool nearNext =
        i + 1 < lines.size() && std::abs(target.baseline - lines[i + 1].baseline) <= k;
    if (!nearPrevious && !nearNext) continue;
    bool any = false;
    for (size_t j = 0; j < lines.size(); ++j) {
      if (j == i || lines[j].merged || !canMergeLineInto(target, lines[j], k)) continue;
      for (PlacedGlyph g : lines[j].glyphs) {
        // The mark tells new glyphs from old until the search is done. Their places and the wider
        // extent are worked out after it, so one merge does not stretch the reach of the next.
        g.lineX = kMergedMark;
        // Added rather than set, because the other line may hold glyphs merged earlier with shifts
        // of their own. Dividing by the sine measures the height difference along the slant.
        g.baselineShift += (lines[j].baseline - target.baseline) / std::sin(target.slantAngle);
        target.glyphs.push_back(g);
      }
      lines[j].merged = true;
      any = true;
    }
    if (!any) continue;
    const double c = std::abs(target.slantAngle - std::numbers::pi / 2) <= 0.0000001
                         ? 0.0
                         : std::cos(target.slantAngle);
    for (PlacedGlyph& g : target.glyphs)
      if (g.lineX == kMergedMark) {
        // Slides the glyph along the slant to the line's baseline. At 75 degrees and a height
        // difference of 5 the shift is 5.18, and 0.259 * 5.18 takes 1.34 off x.
        g.lineX = g.lineAnchor.h - c * g.baselineShift;
        widen(target, g);
      }
    sortByLineX(target);
  }
}

void measureLineSpacing(GlyphLine& line) {
  std::vector<PlacedGlyph>& g = line.glyphs;
  line.gaps.clear();
  line.gapsEm.clear();
  if (line.merged || g.size() < 2) return;
  double most = -1e300;
  for (size_t k = 0; k + 1 < g.size(); ++k) {
    // Entry k of both lists lies between glyphs k and k + 1. The em value is in thousandths of the
    // left glyph's size: a gap of 3 at size 12 and scale 1 is 250.
    const double gap = g[k + 1].lineX - (g[k].lineX + g[k].advance);
    const double em = 1000 * gap / g[k].match.fontSize / g[k].match.horizontalScale;
    line.gaps.push_back(gap);
    line.gapsEm.push_back(em);
    most = std::max(most, em);
  }
  const std::vector<double>& e = line.gapsEm;
  // The typical gap: the whole value near which most gaps lie, the largest on ties.
  int32_t typical = 0;
  if (most >= -990) {
    size_t bestCount = 0;
    // Gaps of 0, 0 and 278 give a count of 1 at 278, then 2 at n = 9, which becomes typical. The
    // mean of the gaps within 10 of it then gives a common gap of exactly 0.
    for (int32_t n = static_cast<int32_t>(most); n >= -990; --n) {
      size_t count = 0;
      for (double v : e)
        if (std::abs(v - n) < 10) ++count;
      if (count > bestCount) {
        bestCount = count;
        typical = n;
      }
    }
  }
  double sum = 0;
  size_t close = 0;
  for (double v : e)
    if (std::abs(v - typical) < 10) {
      sum += v;
      ++close;
    }
  if (close > 0) {
    const double common = sum / static_cast<double>(close);
    for (size_t k = 0; k + 1 < g.size(); ++k) {
      PlacedGlyph& l = g[k];
      PlacedGlyph& r = g[k + 1];
      const double x = e[k] - common;
      // A gap that exceeds the common one by more than 0.4 of a space is taken to hold spaces.
      // They go after the left glyph, unless that one is raised or lowered and the right glyph has
      // the wider space, which then takes them.
      if (x / (common + l.spaceWidthEm) > 0.4) {
        if (l.baselineShift != 0 && r.spaceWidth > l.spaceWidth &&
            r.spaceWidthEm != kNoSpaceWidth &&
            x * (l.spaceWidth / r.spaceWidth) / r.spaceWidthEm > 0.4)
          r.spacesBefore = 1;
        if (r.spacesBefore != 1) l.spacesAfter = 1;
      } else if (l.spaceWidth > r.spaceWidth && r.spaceWidthEm != kNoSpaceWidth &&
                 x * (l.spaceWidth / r.spaceWidth) > 0.4 * (common + r.spaceWidthEm)) {
        r.spacesBefore = 1;
      }
    }
  }
  std::vector<int32_t> whole;
  // Spaced gaps are marked before the tracking is taken, as their width would pull it up.
  for (size_t k = 0; k + 1 < g.size(); ++k)
    whole.push_back(g[k].spacesAfter != 0 || g[k + 1].spacesBefore != 0 ? kSpaceMark
                                                                        : roundedEm(e[k]));
  line.tracking = trackingOf(std::move(whole));
  const double tracking = line.tracking;
  for (size_t k = 0; k + 1 < g.size(); ++k) {
    PlacedGlyph& l = g[k];
    PlacedGlyph& r = g[k + 1];
    // The marks of 1 become counts, measured against the final tracking. With tracking 0 and a
    // space of 278, a gap of 278 gives int(1.5) = 1 and one of 556 gives int(2.5) = 2.
    const double y = e[k] - tracking;
    if (l.spacesAfter == 1)
      l.spacesAfter = static_cast<int32_t>(y / (tracking + l.spaceWidthEm) + 0.5);
    if (r.spacesBefore == 1)
      r.spacesBefore = static_cast<int32_t>(
          y * (l.spaceWidth / r.spaceWidth) / (tracking + r.spaceWidthEm) + 0.5);
  }
}

bool extentsOverlap(const GlyphLine& k, const GlyphLine& l) {
  const double t = slantShift(k, l);
  return k.right >= t + l.left && k.left <= t + l.right;
}

bool bothEdgesAligned(const GlyphLine& k, const GlyphLine& l) {
  const double t = slantShift(k, l);
  return std::abs(k.left - (t + l.left)) < 0.25 && std::abs(k.right - (t + l.right)) < 0.25;
}

bool centresAligned(const GlyphLine& k, const GlyphLine& l) {
  const double t = slantShift(k, l);
  return std::abs((k.left + k.right) / 2 - (t + (l.left + l.right) / 2)) < 0.25;
}

bool rightEdgesAligned(const GlyphLine& k, const GlyphLine& l) {
  return std::abs(k.right - (slantShift(k, l) + l.right)) < 0.25;
}

ParagraphPlan planParagraph(const AngleGroup& group, size_t k) {
  ParagraphPlan plan;
  const std::vector<GlyphLine>& lines = group.lines;
  if (k >= lines.size() || lines[k].glyphs.empty()) return plan;
  const GlyphLine& head = lines[k];
  plan.members.push_back(k);
  for (size_t j = k + 1; j < lines.size(); ++j) {
    const GlyphLine& l = lines[j];
    if (l.inParagraph || l.merged || l.glyphs.empty()) continue;
    // A line stands in the paragraph only within a few lines' height of the member above it:
    // text far below is text of its own, however its ends line up.
    const double below = lines[plan.members.back()].baseline - l.baseline;
    // With a head of size 12, a member stands more than 4.8 below the head and at most 30 below
    // the last member found. A line that fails is passed over without ending the search, so a
    // column alongside does not cut the paragraph off.
    if (extentsOverlap(head, l) && head.baseline - l.baseline > 0.4 * head.meanFontSize &&
        below <= kParagraphReach * head.meanFontSize &&
        sameOrientation(head.glyphs.front(), l.glyphs.front()))
      plan.members.push_back(j);
  }
  if (plan.members.size() < 2) {
    plan.members.clear();
    return plan;
  }
  // Alignment, told by the second member; the others that do not follow it are left out.
  const GlyphLine& second = lines[plan.members[1]];
  // Runs from the end so that erasing moves no unvisited member, and stops at index 2, which keeps
  // the head and the second member. Lines dropped here stay free for a later paragraph.
  const auto keepOnly = [&](bool (*aligned)(const GlyphLine&, const GlyphLine&)) {
    for (size_t i = plan.members.size(); i-- > 2;)
      if (!aligned(head, lines[plan.members[i]]))
        plan.members.erase(plan.members.begin() + static_cast<std::ptrdiff_t>(i));
  };
  // Tested first because two lines of equal extent would pass the centre and right tests as well.
  // If no test holds, the alignment stays as ParagraphPlan starts it and no member is dropped.
  if (bothEdgesAligned(head, second)) {
    plan.alignment = ParagraphAlignment::Left;
  } else if (centresAligned(head, second)) {
    plan.alignment = ParagraphAlignment::Centre;
    keepOnly(centresAligned);
  } else if (rightEdgesAligned(head, second)) {
    plan.alignment = ParagraphAlignment::Right;
    keepOnly(rightEdgesAligned);
  }
  const size_t n = plan.members.size();
  plan.indents.assign(n, 0);
  if (plan.alignment == ParagraphAlignment::Left) {
    std::vector<double> edge(n);
    for (size_t i = 0; i < n; ++i) {
      const GlyphLine& l = lines[plan.members[i]];
      edge[i] = slantShift(head, l) + l.left;
    }
    // Left edges of 90, 72 and 72 give indents of 18, 0 and 0.
    const double least = *std::min_element(edge.begin(), edge.end());
    for (size_t i = 0; i < n; ++i) {
      plan.indents[i] = edge[i] - least < 0.05 ? 0 : edge[i] - least;
      if (plan.indents[i] != 0) ++plan.indented;
    }
  }
  const double across = std::sin(head.slantAngle);
  for (size_t i = 0; i + 1 < n; ++i)
    plan.leadings.push_back(
        (lines[plan.members[i]].baseline - lines[plan.members[i + 1]].baseline) / across);
  // Repeats the last distance so that each member has a leading; at least two members remain here,
  // so the list is not empty.
  plan.leadings.push_back(plan.leadings.back());
  // Carries the text from the head's left edge to where the new alignment needs it: half the
  // head's width, its full width, or back by the head's own indent, which is -18 for the edges 90,
  // 72 and 72.
  switch (plan.alignment) {
    case ParagraphAlignment::Centre: plan.offset = (head.left + head.right) / 2 - head.left; break;
    case ParagraphAlignment::Right: plan.offset = head.right - head.left; break;
    default: plan.offset = -plan.indents[0]; break;
  }
  return plan;
}

}  // namespace pathmend
