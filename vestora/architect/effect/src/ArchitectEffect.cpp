/*
 * Grows extra strokes out of the ends of path segments and puts them in a group next to the input
 * art. A go reads the parameters, re-seeds the generator, then hands a path or compound path to
 * architectArt directly, and a group through architectGroup, which calls it for each listed piece
 * of art. architectArt composes the styles, extendPath tests both ends of each segment, and
 * buildStyledEnd draws a plain, tapered or dashed extension for an end that qualifies. One
 * generator in the state serves the whole go, so the order of art, segments and draws decides the
 * result.
 */
#include "vestora/architect/effect/ArchitectEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include <boost/random/uniform_real_distribution.hpp>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Plane.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/WidthProfile.h"
#include "vestora/architect/effect/ArchitectParameters.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/BezierHelpers.h"
#include "vestora/helpers/DictionaryReader.h"
#include "vestora/helpers/EffectOutput.h"
#include "vestora/helpers/EffectWorkList.h"
#include "vestora/helpers/PathConversion.h"

namespace vestora {

using namespace qxgeom;
using pluginbase::artChildren;
using pluginbase::artType;

namespace {

constexpr double kPi = std::numbers::pi;
// Tangent angles come in radians while the angle condition is held in degrees; multiplying by this
// converts one to the other.
constexpr double kDegrees = 180 / kPi;
// Two tangents closer than half a degree (in radians) make a smooth join.
constexpr double kSmoothJoinLimit = 0.00872665;
// Relative lengths are bounded like absolute ones on the page.
constexpr double kRelativeLengthLimit = 16000;
// Arc lengths of the length condition: halving depth and flatness tolerance.
constexpr int kLengthDepth = 12;
constexpr double kLengthTolerance = 0.005;
// Dashes measure their extension at this depth and tolerance.
constexpr int kDashTableDepth = 11;
constexpr double kDashTableTolerance = 0.005;
// Curved tapers of thin strokes are built magnified, so that the width profile's
// tolerances act on a curve of about 1000 units: below this width, up to that length.
constexpr double kTaperMagnifyBelowWidth = 20;
constexpr double kTaperMagnifiedLength = 1000;
constexpr double kTaperLengthTolerance = 1;
// The width the styled part keeps three quarters of, before the point.
constexpr double kTaperShoulder = 0.75;
// Below this styled fraction the taper has no shoulder sample.
constexpr double kTaperShoulderMinimum = 0.04;
// New path styles of the extensions.
constexpr double kStyleResolution = 800;
// The options of the union that makes compound paths hole-free.
constexpr BooleanOptions kHoleFreeUnion = 2;
// Where each end's draws start among the segment's 24: the probability, the length
// factor, then the end style's draw.
constexpr int kStartEndDraws = 0;
constexpr int kEndEndDraws = 14;

constexpr int32_t kAbove = kOutputAbove;
// These numbers are stored in dictionaries under "strokeOp" and clamped to 0..3 by the reader, so
// they must keep their values.
enum StrokeOp : int32_t {
  kUseOriginal = 0,
  kSpecifyColor = 1,
  kSpecifyWeight = 2,
  kSpecifyBoth = 3
};
// Stored under "terminusType", so the values are fixed. An end whose styled part has zero length
// is drawn as kNormal whatever the type.
enum Terminus : int32_t { kNormal = 0, kTapered = 1, kDashed = 2 };

// Tapered ends are filled outlines while plain and dashed pieces are stroked lines, hence two
// styles. A null art style handle makes applyStyle use the plain path style.
struct Styles {
  HostPathStyle line{};  // plain and dashed extensions
  HostPathStyle end{};  // tapered ends
  HostArtStyleHandle lineStyle = nullptr, endStyle = nullptr;
};

// Falls back to the path style when there is no art style or the host refuses it, so the extension
// still gets its paint.
void applyStyle(HostArtHandle art, const HostPathStyle& style, HostArtStyleHandle artStyle) {
  if (artStyle == nullptr || sAIArtStyle->SetArtStyle(art, artStyle) != 0)
    sAIPathStyle->SetPathStyle(art, &style);
}

// The arguments follow the path (in, anchor, out), but the host record stores the anchor first.
HostPathSegment record(const GeomPoint& in, const GeomPoint& p, const GeomPoint& out, bool corner) {
  return {{p.x, p.y}, {in.x, in.y}, {out.x, out.y}, static_cast<uint8_t>(corner ? 1 : 0)};
}

// A path on top of `group` with its style and note; null when it cannot be made.
HostArtHandle makePath(HostArtHandle group, const std::vector<HostPathSegment>& segments,
                       bool closed, const HostPathStyle& style, HostArtStyleHandle artStyle) {
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path) != 0) return nullptr;
  // The host counts segments in 16 bits. The count is set before the records, which then fill the
  // places it made.
  const auto n = static_cast<int16_t>(segments.size());
  sAIPath->SetPathSegmentCount(path, n);
  sAIPath->SetPathSegments(path, 0, n, segments.data());
  sAIPath->SetPathClosed(path, closed);
  applyStyle(path, style, artStyle);
  setEffectNote(path, kArchitectNote);
  return path;
}

// A two-anchor open path along a cubic.
HostArtHandle makePiece(HostArtHandle group, const CubicBezier& c, bool straight,
                        const Styles& styles) {
  return makePath(group, {record(c.p0, c.p0, c.p1, straight), record(c.p2, c.p3, c.p3, straight)},
                  false, styles.line, styles.lineStyle);
}

// Copies the corner flag anchor by anchor: a polygon taper has corners throughout, while a curved
// one also carries smooth anchors from its spine.
HostArtHandle makeOutline(HostArtHandle group, const BezierSubpath& outline, const Styles& styles) {
  std::vector<HostPathSegment> segments;
  for (const BezierAnchor& a : outline.anchors)
    segments.push_back(record(a.in, a.point, a.out, a.corner));
  return makePath(group, segments, outline.closed, styles.end, styles.endStyle);
}

bool isStraight(const CubicBezier& c) {
  double angle = 0;
  return bezierIsStraight(c, angle);
}

// The extension art of one end (the segment starts at the anchor extended from).
void buildStyledEnd(const CubicBezier& segment, double length, double width,
                    const ArchitectParams& p, const double* draws, HostArtHandle group,
                    const Styles& styles) {
  // The extension bends only if the segment itself is curved and the curved type is chosen; a
  // straight segment gets a straight extension either way.
  const bool curved = !isStraight(segment) && p.extendAsType != 0;
  const CubicBezier e = architectExtension(segment, length, curved);
  int32_t type = p.terminusType;
  double styled = 0;
  if (type != kNormal) {
    // Turns the styled length into a fraction of this extension: 30 units on a length of 120 give
    // 0.25, and 150 units give 1. The comparison also catches a length of 0 before the division.
    if (p.terminusLengthMode != 0) styled = p.terminusLengthRelVal;
    else styled = p.terminusLengthAbsVal >= length ? 1 : p.terminusLengthAbsVal / length;
    if (styled == 0) type = kNormal;
  }
  switch (type) {
    case kNormal: makePiece(group, e, !curved, styles); break;
    case kTapered:
      makeOutline(group,
                  curved ? buildCurvedTaper(e, width, p.terminusLengthRelVal)
                         : buildTaperPolygon(e.p0, e.p3, width, styled),
                  styles);
      break;
    case kDashed: {
      int32_t n = p.terminusDashCount;
      // Rounds to the nearest count and can only lower it: 6 dashes, variation 0.5 and a draw of
      // 0.8 give 3.6, so 4. draws[0] is here the end's third draw, since the caller has moved past
      // probability and length.
      if (p.randomize && p.dashCountVariation > 0)
        n = static_cast<int32_t>(std::trunc((1 - p.dashCountVariation * draws[0]) * n + 0.5));
      // A variation near 1 can bring the count down to 0; the end then gets no art at all, not
      // even the plain part.
      if (n <= 0) return;
      std::vector<CubicBezier> pieces;
      splitIntoDashes(e, n, styled, pieces);
      for (const CubicBezier& piece : pieces) makePiece(group, piece, !curved, styles);
      break;
    }
    default: break;
  }
}

// The stroke the extensions get, from the art's own path style.
bool composeStyles(const ArchitectParams& p, HostArtHandle art, Styles& styles, double& width) {
  // With the original stroke chosen, unstroked art has nothing to copy and the function returns
  // false.
  HostPathStyle own{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(art, &own, &advanced);
  if (p.strokeOp == kUseOriginal && !own.strokePaint) return false;
  HostStrokeStyle stroke = own.stroke;
  // Marks the colour as absent before the overrides, so that a specified colour replaces it, and a
  // specified weight alone still reaches the fallback below.
  if (!own.strokePaint) stroke.color.kind = colorkind::kNone;
  if (p.strokeOp == kSpecifyColor || p.strokeOp == kSpecifyBoth)
    stroke.color = documentColorOf(p.strokeColor);
  if (p.strokeOp == kSpecifyWeight || p.strokeOp == kSpecifyBoth) stroke.width = p.strokeWeight;
  // Unstroked art with only a weight specified takes its fill colour, or black when it has no
  // fill.
  if (stroke.color.kind == colorkind::kNone)
    stroke.color = own.fillPaint ? own.fill.color : documentBlack();
  // The art's own dash pattern would break up the extensions, whose dashes are separate paths.
  stroke.dash.length = 0;
  width = stroke.width;

  styles.line = HostPathStyle{};
  styles.line.strokePaint = 1;
  styles.line.stroke = stroke;
  styles.line.fill.color.kind = colorkind::kNone;
  styles.line.resolution = kStyleResolution;
  styles.end = HostPathStyle{};
  // A taper is an outline as wide as the stroke, so it is filled with the stroke's colour and left
  // unstroked; a stroke would widen it and blunt the point.
  styles.end.fillPaint = 1;
  styles.end.fill.color = stroke.color;
  styles.end.stroke.color.kind = colorkind::kNone;
  styles.end.resolution = kStyleResolution;
  sAIArtStyle->GetArtStyleByPaintAttributes(&styles.line, nullptr, &styles.lineStyle);
  sAIArtStyle->GetArtStyleByPaintAttributes(&styles.end, nullptr, &styles.endStyle);
  return true;
}

// Serves as the base of relative lengths. A failed query gives 0, which makes the relative length
// 0 as well.
double boundsDiagonal(HostArtHandle path) {
  HostRealRect r{};
  if (sAIArt->GetArtTransformBounds(path, nullptr, 2, &r) != 0) return 0;
  const double w = r.right - r.left, h = r.top - r.bottom;
  return std::sqrt(w * w + h * h);
}

// The paths whose segments are extended.
ArtList pathsToExtend(const ArchitectParams& p, HostArtHandle art, HostArtHandle group,
                      ScratchArt& scratch) {
  const int16_t type = artType(art);
  if (type == hostart::kPath) return {art};
  if (type != hostart::kCompoundPath) return {};
  // With holes included, the children are used as they are and no temporary art is needed.
  if (p.extendCPHoles) return artChildren(art);
  // Holes left out: the closed subpaths united, the open ones kept, and of that only the
  // counter-clockwise (outer) subpaths.
  CompoundPath geometry;
  readArtIntoCompoundPath(art, geometry, false);
  CompoundPath closed, open;
  for (const BezierSubpath& s : geometry.subpaths) (s.closed ? closed : open).subpaths.push_back(s);
  CompoundPath united;
  if (!closed.subpaths.empty())
    (void)booleanPaths(united, closed, CompoundPath{}, BooleanOperation::unite, kHoleFreeUnion);
  for (const BezierSubpath& s : open.subpaths) united.subpaths.push_back(s);
  CompoundPath outer;
  outer.fillRule = united.fillRule;
  for (const BezierSubpath& s : united.subpaths)
    if (subpathSignedArea(s) >= 0) outer.subpaths.push_back(s);
  HostArtHandle made = nullptr;
  // When the united copy cannot be made, the original children are extended instead, holes
  // included. Partly made art is disposed of first so that it does not stay in the document.
  if (createArt(outer, hostart::kPlaceAbove, group, made) != 0 || made == nullptr) {
    if (made) sAIArt->DisposeArt(made);
    return artChildren(art);
  }
  // The copy is scratch art: architectArt declares the scratch list before the loop over these
  // paths, so it outlives their use.
  scratch.art.push_back(made);
  return artType(made) == hostart::kPath ? ArtList{made} : artChildren(made);
}

// What endQualifies needs to judge one end of a segment. The pointers lead into extendPath's
// segment list and draw array, so a plan must not outlive the current pass of its loop.
struct EndPlan {
  bool atPathEnd;  // the first segment's start or the last one's end of an open path
  const CubicBezier* neighbour;  // the joined segment, for the join test
  double tangent;  // direction of the extension's start tangent test, degrees
  const double* draws;
};

// Tests angle, join, path end and probability in turn; one failure drops the end.
bool endQualifies(const ArchitectParams& p, const EndPlan& end, double joinDifference) {
  if (p.extendOnlyIf && !angleMatches(end.tangent, p.extendOnlyIfAngle, p.extendOnlyIfAngleTol,
                                      p.extendOnlyIfAngleIgnore180 != 0))
    return false;
  // The join test applies where another segment meets this end. The free end of an open path has
  // no neighbour and is left to the endpoint option.
  if (!(p.extendSmooth && p.extendCorner) && end.neighbour != nullptr) {
    const bool smooth = joinDifference < kSmoothJoinLimit;
    if (smooth ? !p.extendSmooth : !p.extendCorner) return false;
  }
  if (end.atPathEnd && !p.extendEndpoints) return false;
  // Draws lie in [0, 1), so a probability of 1 keeps every end and 0 keeps none.
  return !p.randomize || end.draws[0] < p.extensionProb;
}

void extendPath(ArchitectEffectState& state, const ArchitectParams& p, HostArtHandle path,
                double width, HostArtHandle group, const Styles& styles) {
  // The relative base is measured once per path: a diagonal of 200 with a factor of 0.25 gives 50
  // for all its segments.
  double base = p.lengthAbsVal;
  if (p.lengthMode != 0)
    base = std::clamp(boundsDiagonal(path) * p.lengthRelVal, 0.0, kRelativeLengthLimit);
  HostBool closedFlag = 0;
  sAIPath->GetPathClosed(path, &closedFlag);
  const bool closed = closedFlag != 0;
  std::vector<CubicBezier> segments;
  getPathBeziers(path, segments, true);
  const size_t n = segments.size();
  boost::random::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::array<double, kArchitectDrawsPerSegment> d{};
  for (size_t j = 0; j < n; ++j) {
    // All draws are taken before any test can skip the segment. A changed filter or end style
    // therefore leaves the random values of later segments as they were.
    for (double& x : d) x = uniform(state.random);
    const CubicBezier& s = segments[j];
    double direction = 0;
    const bool straight = bezierIsStraight(s, direction);
    if (straight ? !p.extendStraight : !p.extendCurved) continue;
    // An arc is never shorter than its chord, so a chord above the limit passes without measuring.
    // With a limit of 50, a chord of 40 and an arc of 55 pass, while an arc of exactly 50 is
    // skipped.
    if (p.extendOnlyIfLength && pointDistance(s.p0, s.p3) <= p.extendOnlyIfLengthVal) {
      double arc = 0;
      bezierAccumulateLength(s, kLengthDepth, arc, kLengthTolerance);
      if (arc <= p.extendOnlyIfLengthVal) continue;
    }
    // The two ends of a straight segment point in opposite directions, which are equal once 180
    // degrees are ignored, so one test rejects both early.
    if (straight && p.extendOnlyIfAngleIgnore180 && p.extendStraight && p.extendOnlyIf &&
        !angleMatches(direction * kDegrees, p.extendOnlyIfAngle, p.extendOnlyIfAngleTol, true))
      continue;

    const bool first = j == 0, last = j + 1 == n;
    // On a closed path the neighbours wrap around, joining the last segment to the first; on an
    // open path the outer ends get null.
    const CubicBezier* before = !first ? &segments[j - 1] : (closed ? &segments[n - 1] : nullptr);
    const CubicBezier* after = !last ? &segments[j + 1] : (closed ? &segments[0] : nullptr);
    // The tangent runs into the segment at its start, so 180 degrees turn it outwards, the way the
    // extension will go. At the end it already points outwards.
    const EndPlan start{first && !closed, before, s.tangentAngleAt(0) * kDegrees + 180,
                        &d[kStartEndDraws]};
    const EndPlan end{last && !closed, after, s.tangentAngleAt(1) * kDegrees, &d[kEndEndDraws]};
    // The 0 for a missing neighbour is never judged, because endQualifies looks at the neighbour
    // pointer first.
    const double startJoin =
        before ? angleDifference(before->tangentAngleAt(1), s.tangentAngleAt(0)) : 0;
    const double endJoin =
        after ? angleDifference(s.tangentAngleAt(1), after->tangentAngleAt(0)) : 0;
    // buildStyledEnd extends backwards from p0, so the far end is handled by reversing the cubic.
    const CubicBezier reversed(s.p3, s.p2, s.p1, s.p0);
    for (const auto& [plan, join, cubic] :
         {std::tuple{start, startJoin, s}, std::tuple{end, endJoin, reversed}}) {
      if (!endQualifies(p, plan, join)) continue;
      // Variation only shortens: a base of 100, a variation of 0.5 and a draw of 0.6 give 70.
      const double length = p.randomize ? base * (1 - plan.draws[1] * p.lengthVariation) : base;
      buildStyledEnd(cubic, length, width, p, plan.draws + 2, group, styles);
    }
  }
}

// One path or compound path: its result group next to `placement`, or null.
HostArtHandle architectArt(ArchitectEffectState& state, const ArchitectParams& p,
                           HostLiveEffectGoMessage& m, HostArtHandle art, HostArtHandle placement,
                           bool top) {
  if (placement == nullptr) return nullptr;
  // An absolute length of 0 draws nothing, so the function leaves before making a group. Relative
  // lengths are kept above 0 by the reader.
  if (p.lengthMode == 0 && p.lengthAbsVal == 0) return nullptr;
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup,
                     p.positioning == kAbove ? hostart::kPlaceAbove : hostart::kPlaceBelow,
                     placement, &group) != 0)
    return nullptr;
  Styles styles;
  double width = 0;
  // The styles are read from the listed art before `art` is replaced by its clipped input below.
  if (!composeStyles(p, art, styles, width)) return nullptr;

  ScratchArt scratch;
  art = clippedInput(art, group, scratch);
  if (art == nullptr) return nullptr;
  for (HostArtHandle path : pathsToExtend(p, art, group, scratch))
    extendPath(state, p, path, width, group, styles);

  // Art that is the whole input is stacked here and replaces the message's art. Members of a group
  // skip this, as architectGroup stacks all their results at once.
  if (top)
    if (HostArtHandle outer =
            stackEffectOutput(placement, {group}, p.positioning, hostart::kPlaceBelow))
      m.art = outer;
  return group;
}

// True for a stroked candidate against an unstroked listed one; when both are alike it is false,
// so neither is preferred over the other.
bool preferStroked(HostArtHandle candidate, HostArtHandle listed) {
  return hasStroke(candidate) && !hasStroke(listed);
}

// Each result group is placed next to the input group, not inside it, and the message's art
// changes once, after the last entry. The generator is not re-seeded between entries, so adding or
// removing art shifts the draws of the entries after it.
void architectGroup(ArchitectEffectState& state, const ArchitectParams& p,
                    HostLiveEffectGoMessage& m) {
  HostArtHandle input = m.art;
  ArtList candidates, list;
  collectPathArt(input, candidates, false, false);
  WorkListRules rules;
  rules.preferred = preferStroked;
  buildEffectWorkList(candidates, rules, list);
  addClippedForeignArtCase(input, list);
  ArtList results;
  for (HostArtHandle entry : list)
    if (HostArtHandle g = architectArt(state, p, m, entry, input, false)) results.push_back(g);

  if (HostArtHandle outer =
          stackEffectOutput(input, results, p.positioning,
                            p.positioning == kAbove ? hostart::kPlaceAbove : hostart::kPlaceBelow))
    m.art = outer;
}

}  // namespace

// All angles and the tolerance `t` are in degrees, and a difference equal to the tolerance
// matches.
bool angleMatches(double a, double b, double t, bool ignore180) {
  if (ignore180) {
    // Brings an angle into (-90, 90], where opposite directions coincide: 170 becomes -10, and so
    // does 350.
    auto fold = [](double x) {
      while (x > 90) x -= 180;
      while (x <= -90) x += 180;
      return x;
    };
    a = fold(a);
    b = fold(b);
  }
  double d = std::fabs(a - b);
  // Folded angles can still lie on either side of the seam: 85 and -85 differ by 170, which stands
  // for 10.
  if (ignore180 && d > 90) d = 180 - d;
  // The second test handles full turns: 355 and 0 differ by 355, which is 5 from a whole turn.
  return t >= d || t >= std::fabs(d - 360);
}

// Returns a cubic that starts at s.p0 and runs backwards, away from the segment.
CubicBezier architectExtension(const CubicBezier& s, double length, bool curved) {
  if (curved) {
    double t = 0;
    CubicBezier e;
    bezierExtendByLength(s, length, t, e);
    return e;
  }
  // Adding half a turn reverses the start tangent: from (0, 0) heading right, a length of 20 ends
  // at (-20, 0). The handles sit on the anchors, which is how splitIntoDashes recognises a
  // straight extension.
  const double theta = s.tangentAngleAt(0) + kPi;
  const GeomPoint f{s.p0.x + length * std::cos(theta), s.p0.y + length * std::sin(theta)};
  return CubicBezier(s.p0, s.p0, f, f);
}

// Lays the unstyled part as one piece, then n times a gap and a dash, each dash half as long as
// the one before. `n` must be at least 1, and `f` is the styled fraction.
void splitIntoDashes(const CubicBezier& e, int32_t n, double f, std::vector<CubicBezier>& out) {
  out.clear();
  const bool straight = e.p0 == e.p1 && e.p2 == e.p3;
  LengthTable table;
  table.emplace_back(0.0, 0.0);
  double total = 0;
  if (straight) total = pointDistance(e.p0, e.p3);
  else bezierAppendLengthSamples(e, 0, 1, kDashTableDepth, total, table, kDashTableTolerance);
  // The curve's total is taken from the table itself, so that positions and the parameters looked
  // up for them agree.
  if (!straight) total = table.back().second;
  const double styled = total * f;
  const double gap = styled / (3.0 * n);
  // Gaps take a third of the styled length and dashes two thirds. For n = 2 and 90 units, each gap
  // is 15 and the dashes are 40 and 20: 15 + 40 + 15 + 20 = 90.
  double dash = std::ldexp(1.0, n - 1) / (std::ldexp(1.0, n) - 1) * (2 * styled / 3);
  auto parameter = [&](double s) { return std::clamp(parameterForLength(s, table), 0.0, 1.0); };
  // The piece between two lengths; `toEnd` ends it exactly at the far end.
  auto piece = [&](double s0, double s1, bool toEnd) {
    if (straight) {
      const GeomPoint a = pointTowardAtDistance(e.p0, s0, e.p3);
      const GeomPoint b = toEnd ? e.p3 : pointTowardAtDistance(e.p0, s1, e.p3);
      return CubicBezier(a, a, b, b);
    }
    const double t1 = toEnd ? 1 : parameter(s1);
    const CubicBezier head = toEnd ? e : e.splitAt(t1).first;
    // The head covers 0..t1 of the curve, so the start parameter is rescaled by t1 before the
    // second split; the test avoids dividing by 0.
    return t1 > 0 ? head.splitAt(parameter(s0) / t1).second : head;
  };
  double position = 0;
  if (f < 1) {
    position = total - styled;
    out.push_back(straight ? CubicBezier(e.p0, e.p0, pointTowardAtDistance(e.p0, position, e.p3),
                                         pointTowardAtDistance(e.p0, position, e.p3))
                           : e.splitAt(parameter(position)).first);
  }
  for (int32_t i = 0; i < n; ++i) {
    position += gap;
    const double start = position;
    position += dash;
    // The last dash is tied to the far end, so rounding in the summed positions cannot leave it
    // short or past the tip.
    out.push_back(piece(start, position, i + 1 == n));
    dash /= 2;
  }
}

// Outline of a straight taper from `a` to the point `f`: five anchors with a full-width part,
// three when the whole length is styled.
BezierSubpath buildTaperPolygon(const GeomPoint& a, const GeomPoint& f, double w, double styled) {
  const double h = w / 2;
  // The taper begins at `c`. From (0, 0) to (100, 0) with width 10 and styled 0.4, c is (60, 0)
  // and the upper side starts at (60, 5) with its handle at (80, 5).
  const GeomPoint c = styled == 1 ? a : a + (f - a) * (1 - styled);
  const double l = pointDistance(f, c);
  const double theta = angleBetweenPoints(a, f);
  const GeomPoint plus{std::cos(theta + kPi / 2), std::sin(theta + kPi / 2)};
  const GeomPoint minus{std::cos(theta - kPi / 2), std::sin(theta - kPi / 2)};
  const GeomPoint u{std::cos(theta), std::sin(theta)};
  BezierSubpath outline;
  outline.closed = true;
  auto add = [&](const GeomPoint& in, const GeomPoint& p, const GeomPoint& out) {
    outline.anchors.push_back({in, p, out, true});
  };
  if (styled < 1) add(a + h * plus, a + h * plus, a + h * plus);
  const GeomPoint cp = c + h * plus, cm = c + h * minus;
  // The handle runs parallel to the axis, so the side leaves the full-width part without a kink
  // and then curves in to the point.
  add(cp, cp, cp + (l / 2) * u);
  add(f, f, f);
  add(cm + (l / 2) * u, cm, cm);
  if (styled < 1) add(a + h * minus, a + h * minus, a + h * minus);
  return outline;
}

// Fits a width profile along the extension and joins the two offset sides into one closed outline;
// `r` is the styled fraction.
BezierSubpath buildCurvedTaper(const CubicBezier& extension, double w, double r) {
  CubicBezier e = extension;
  const GeomPoint origin = e.p0;
  double magnify = 1;
  if (w < kTaperMagnifyBelowWidth) {
    double l = 0;
    bezierAccumulateLength(e, kLengthDepth, l, kTaperLengthTolerance);
    if (l > 0 && l < kTaperMagnifiedLength) {
      // Very short curves are magnified by no more than 1000. Points move to the origin first, and
      // the width grows by the same factor to keep the proportions.
      magnify = std::min(kTaperMagnifiedLength, kTaperMagnifiedLength / l);
      for (GeomPoint* q : {&e.p0, &e.p1, &e.p2, &e.p3}) *q = (*q - origin) * magnify;
      w *= magnify;
    }
  }
  const double h = w / 2;
  // Half widths along the spine. For r = 0.4 the full value holds at 0, 0.2, 0.4 and 0.6, three
  // quarters of it at 0.8, midway through the taper, and 0 at 1.
  std::vector<double> positions{0}, widths{h};
  if (r < 1)
    for (double x : {(1 - r) / 3, 2 * (1 - r) / 3, 1 - r}) {
      positions.push_back(x);
      widths.push_back(h);
    }
  if (r > kTaperShoulderMinimum) {
    positions.push_back((2 - r) / 2);
    widths.push_back(kTaperShoulder * h);
  }
  positions.push_back(1);
  widths.push_back(0);
  const WidthProfile profile = fitWidthProfile(widths, positions, widths, positions);
  BezierSubpath spine;
  spine.anchors.push_back({e.p0, e.p0, e.p1, false});
  spine.anchors.push_back({e.p2, e.p3, e.p3, false});
  const ArchitectPathInfo info = buildArchitectPathInfo(spine);
  const BezierSubpath minus = offsetSubpathByWidthProfile(spine, info, profile, -1);
  const BezierSubpath plus = offsetSubpathByWidthProfile(spine, info, profile, 1);
  // One side runs out to the point and the other is reversed to run back, so together they go once
  // around.
  BezierSubpath outline = appendSubpath(minus, reverseSubpath(plus));
  if (outline.anchors.empty()) return outline;
  // The straight segment back to the first anchor closes it.
  outline.anchors.front().in = outline.anchors.front().point;
  outline.anchors.back().out = outline.anchors.back().point;
  outline.closed = true;
  // The branch above always magnifies by more than 1, so this test tells whether the points were
  // moved and scaled. Division comes before the shift, the reverse of that step.
  if (magnify != 1)
    for (BezierAnchor& a : outline.anchors)
      for (GeomPoint* q : {&a.in, &a.point, &a.out}) *q = *q / magnify + origin;
  return outline;
}

// Leaves the message's art as it is when nothing can be extended, and returns 0 in either case.
HostErr runArchitectEffect(ArchitectEffectState& state, HostLiveEffectGoMessage& m) {
  ArchitectParams p;
  readArchitectParameters(state, p, m.parameters);
  // Seeding on every go makes the same art and parameters give the same extensions each time the
  // host renders.
  state.random.seed(static_cast<uint32_t>(p.seed));
  HostArtHandle art = m.art;
  switch (artType(art)) {
    case hostart::kPath: {
      // A closed path has as many segments as anchors, an open one has one fewer, so an open path
      // needs three anchors and a closed one two.
      int16_t anchors = 0;
      sAIPath->GetPathSegmentCount(art, &anchors);
      HostBool closed = 0;
      sAIPath->GetPathClosed(art, &closed);
      // Fewer than two segments: nothing to extend.
      if ((closed ? anchors : anchors - 1) < 2) return 0;
      architectArt(state, p, m, art, art, true);
      break;
    }
    case hostart::kCompoundPath:
      if (isCompoundOfLines(art)) return 0;
      architectArt(state, p, m, art, art, true);
      break;
    case hostart::kGroup: architectGroup(state, p, m); break;
    default: break;
  }
  return 0;
}

}  // namespace vestora
