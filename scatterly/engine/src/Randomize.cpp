/*
 * Applies one random change to a piece of art, with the kind in the settings choosing between
 * rotation, scaling, moves, stroke weight, opacity, colours and live effects. applyRandomization
 * deals with edited text and text frames first and then branches on the kind. The random...
 * functions only draw numbers, and the helpers around them find reference points and call the
 * host. A draw from an empty list leaves its output alone, so callers start from a neutral value
 * such as 0 or 1. The suite pointers must be filled from engineSuiteRows before art is
 * transformed.
 */
#include "scatterly/engine/Randomize.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "host/ArtSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "scatterly/engine/ColorRandomizer.h"
#include "scatterly/engine/LiveEffectParams.h"

namespace scatterly {

// Null until the host's suites are acquired through the rows below. transformArt uses this pointer
// without a test, so it must be set before any rotation, scaling or move.
const HostTransformArtSuite* sAITransformArt = nullptr;
const HostBlendStyleSuite* sAIBlendStyle = nullptr;

// The two rows made here carry the addresses of the pointers above, to be filled when the suites
// are acquired; the artkit's rows follow, so one list covers both.
std::vector<HostSuiteRow> engineSuiteRows() {
  std::vector<HostSuiteRow> rows{
      {HostTransformArtSuite::kName, HostTransformArtSuite::kVersion,
       hostSuiteSlot(&sAITransformArt)},
      {HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion, hostSuiteSlot(&sAIBlendStyle)}};
  for (const HostSuiteRow& row : qxartkit::artkitSuiteRows()) rows.push_back(row);
  return rows;
}

namespace {

using qxartkit::ArtList;

constexpr double kDegree = std::numbers::pi / 180;
// GetArtTransformBounds: the bounds of the art's geometry without its stroke.
constexpr int32_t kGeometricBounds = 8;
// The host's corner policies: 1 scale corners, 2 keep them.
constexpr int32_t kScaleCorners = 1;
constexpr int32_t kKeepCorners = 2;

// Reference types of the reference point.
enum ReferenceType : int32_t { kBounds = 0, kFirstAnchor = 1, kLastAnchor = 2, kArtboard = 3 };

// A step of 0 counts as no step, even when stepping is switched on.
void snapIf(bool on, double stepValue, double& value) {
  if (on && stepValue != 0) snapToStep(value, stepValue);
}

// An empty list leaves out as it was, so the caller's start value stands.
void pick(RandomDraws& draws, const std::vector<double>& list, double& out) {
  if (const auto v = draws.pickFromList(list)) out = *v;
}

// A factor drawn in logarithmic space: u (distribution 0) or the truncated normal mapped
// to [0, 1] by the distribution.
double logDraw(RandomDraws& draws, GaussianSource& gaussian, int32_t distribution, double low,
               double high) {
  // Drawing the exponent makes shrinking and growing equally likely: for 0.5..2, s = 0.5 gives
  // exactly 1, where a linear draw would give 1.25. Both limits must be above 0 for the logarithm.
  const double l = std::log10(low), u = std::log10(high);
  double s = 0;
  switch (distribution) {
    case 1: s = (gaussian.truncatedNormal() + 1) / 2; break;
    case 2: s = std::fabs(gaussian.truncatedNormal()); break;
    case 3: s = 1 - std::fabs(gaussian.truncatedNormal()); break;
    default: s = draws.uniform(); break;
  }
  return std::pow(10.0, s * (u - l) + l);
}

// If the transform bounds cannot be had, the art's plain bounds are used instead.
HostRealRect artBounds(HostArtHandle art) {
  HostRealRect r{};
  HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  if (sAIArt->GetArtTransformBounds(art, &identity, kGeometricBounds, &r) != 0)
    sAIArt->GetArtBounds(art, &r);
  return r;
}

// The flag tells whether into holds a rectangle yet. The first one is copied, because uniting it
// with the initial zero rectangle would pull the origin into the result.
void unite(bool& any, HostRealRect& into, const HostRealRect& r) {
  if (!any) {
    into = r;
    any = true;
    return;
  }
  sAIRealMath->RectUnion(&into, &r, &into);
}

bool isClipPath(HostArtHandle a) {
  return qxartkit::isPathArt(a) && pluginbase::hasUserAttribute(a, hostart::kClipMask);
}

// The clip paths of a clipping group: its clip-mask children and the children of child
// groups made only of clip paths.
void clipPathsOf(HostArtHandle group, bool& any, HostRealRect& into) {
  // The search goes one level down and no further: direct children first, then the children of a
  // child group that holds only clip paths.
  ArtList children;
  qxartkit::collectChildArt(group, children);
  for (HostArtHandle c : children) {
    if (isClipPath(c)) {
      unite(any, into, artBounds(c));
    } else if (pluginbase::isGroup(c) && pluginbase::isGroupOfClipPaths(c)) {
      ArtList inner;
      qxartkit::collectChildArt(c, inner);
      for (HostArtHandle i : inner) unite(any, into, artBounds(i));
    }
  }
}

// The path whose anchors a reference takes: the last path of a group's list, the first
// member of a compound path, the path itself.
HostArtHandle anchorPath(HostArtHandle art, const ArtList& groupPaths) {
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kPath) return art;
  if (type == hostart::kCompoundPath) {
    // A compound path has no anchors of its own to ask for, so its first member stands in for it;
    // without members the result is null, which anchorOf turns into false.
    ArtList members;
    qxartkit::collectLeafArtWithAttribute(art, members);
    return members.empty() ? nullptr : members.front();
  }
  if (type == hostart::kGroup && !groupPaths.empty()) return groupPaths.back();
  return nullptr;
}

// Reads a single segment, index 0 for the first anchor or count - 1 for the last. A null path, a
// failed call or a path without segments gives false and leaves out unset.
bool anchorOf(HostArtHandle path, int32_t type, HostRealPoint& out) {
  int16_t count = 0;
  if (!path || sAIPath->GetPathSegmentCount(path, &count) != 0 || count == 0) return false;
  HostPathSegment s{};
  if (sAIPath->GetPathSegments(path, type == kFirstAnchor ? 0 : count - 1, 1, &s) != 0)
    return false;
  out = s.p;
  return true;
}

// The reference point of a rotation or scaling; false when an anchor is asked for and there
// is none (the art then stays as it is).
bool referencePoint(HostArtHandle art, const RelativePoint& p, const ArtList& groupPaths,
                    HostRealPoint& out) {
  // An absolute point is taken as it stands; the art plays no part in it.
  if (p.relative == 0) {
    out = {p.absolute_x, p.absolute_y};
    return true;
  }
  const bool anchors = p.relative_type == kFirstAnchor || p.relative_type == kLastAnchor;
  const int16_t type = pluginbase::artType(art);
  // Only paths and groups with paths can answer for an anchor. Other art falls through to its
  // bounds even when an anchor was asked for.
  if (anchors && (qxartkit::isPathArt(art) || (type == hostart::kGroup && !groupPaths.empty())))
    return anchorOf(anchorPath(art, groupPaths), p.relative_type, out);
  HostRealRect r{};
  HostRealPoint origin{};
  // The artboard's rectangle is used if there is an active one; otherwise the point is taken from
  // the art's own bounds.
  if (!(p.relative_type == kArtboard && qxshared::activeArtboard(origin, r)))
    r = referenceBounds(art);
  out = orientationPoint(r, p.orientation);
  return true;
}

void transformArt(HostArtHandle art, const HostRealMatrix& m, double lineScale, int32_t options) {
  sAITransformArt->TransformArt(art, &m, lineScale, options);
}

// Builds a matrix that leaves the point r fixed: r is moved to the origin, the change is applied,
// and r is moved back. Doubling about h = 10 takes 12 to 2, then 4, then 14, while 10 itself
// stays. Another order would shift the art as well.
HostRealMatrix aboutPoint(HostRealPoint r, const std::function<void(HostRealMatrix&)>& concat) {
  HostRealMatrix m{};
  sAIRealMath->MatrixSetTranslate(&m, -r.h, -r.v);
  concat(m);
  sAIRealMath->MatrixConcatTranslate(&m, r.h, r.v);
  return m;
}

// Adds the turn to the total recorded on the art. The unit is radians, so callers convert their
// degrees first.
void growAccumRotation(HostArtHandle art, double radians) {
  double before = 0;
  qxartkit::readAccumRotation(art, before);
  qxartkit::writeAccumRotation(art, before + radians);
}

// Sets an integer preference for the life of the scope and gives the old value back at its
// end, also when the transform between throws.
class PreferenceScope {
 public:
  // Keeps the key as a pointer, so the string must outlive the scope. The fallback is the value
  // assumed when the preference suite is missing.
  PreferenceScope(const char* key, int32_t fallback) : key_(key) {
    value_ = fallback;
    if (sAIPreference) sAIPreference->GetIntegerPreference(nullptr, key_, &value_);
    before_ = value_;
  }
  // Writes only if the value differs and notes the change only after the host accepted it, so the
  // destructor restores nothing that was never altered.
  void set(int32_t value) {
    if (value == value_ || !sAIPreference) return;
    if (sAIPreference->PutIntegerPreference(nullptr, key_, value) == 0) {
      value_ = value;
      changed_ = true;
    }
  }
  // changed_ can be true only after a successful write, which needed the preference suite, so the
  // pointer is not tested again.
  ~PreferenceScope() {
    if (changed_) sAIPreference->PutIntegerPreference(nullptr, key_, before_);
  }
  // A copy would restore the old value a second time, perhaps after a later change.
  PreferenceScope(const PreferenceScope&) = delete;
  PreferenceScope& operator=(const PreferenceScope&) = delete;

 private:
  const char* key_;
  int32_t value_ = 0, before_ = 0;
  bool changed_ = false;
};

int32_t withIf(int32_t options, bool on, int32_t bits) { return on ? options | bits : options; }

// Returns true also when nothing is turned, because of an angle of 0, an empty list or a missing
// anchor: none of these counts as a failure.
bool rotate(HostArtHandle art, const KindSettings& s, const ArtList& groupPaths,
            RandomizeContext& c) {
  double angle = 0;
  randomRotation(c.draws, s, angle);
  if (angle == 0) return true;
  HostRealPoint r{};
  if (!referencePoint(art, s.rotation_tpoint, groupPaths, r)) return true;
  const HostRealMatrix m = aboutPoint(
      r, [&](HostRealMatrix& x) { sAIRealMath->MatrixConcatRotate(&x, angle * kDegree); });
  // Children are included in any case; the settings decide which of objects, gradients and
  // patterns turn along, so patterns can turn while the objects stay.
  int32_t options = transform::kChildren;
  options =
      withIf(options, s.rotation_affect_objects, transform::kObjects | transform::kLinkedMasks);
  options = withIf(options, s.rotation_affect_gradients,
                   transform::kFillGradients | transform::kStrokeGradients);
  options = withIf(options, s.rotation_affect_patterns,
                   transform::kFillPatterns | transform::kStrokePatterns);
  transformArt(art, m, 1, options);
  // A group with paths records the turn on each of those paths and not on itself; other art, or a
  // group without paths, records it on itself.
  if (groupPaths.empty()) growAccumRotation(art, angle * kDegree);
  else
    for (HostArtHandle p : groupPaths) growAccumRotation(p, angle * kDegree);
  return true;
}

// Starts from factors of 1, so an empty list means no scaling and ends the call before the host is
// asked for anything.
bool scale(HostArtHandle art, const KindSettings& s, const ArtList& groupPaths,
           RandomizeContext& c) {
  double h = 1, v = 1;
  randomScale(c.draws, s, h, v);
  if (h == 1 && v == 1) return true;
  HostRealPoint r{};
  if (!referencePoint(art, s.scaling_tpoint, groupPaths, r)) return true;
  const HostRealMatrix m =
      aboutPoint(r, [&](HostRealMatrix& x) { sAIRealMath->MatrixConcatScale(&x, h, v); });
  int32_t options = transform::kChildren;
  options = withIf(options, s.scaling_affect_objects,
                   transform::kObjects | transform::kFillGradients | transform::kLinkedMasks |
                       transform::kStrokeGradients);
  options = withIf(options, s.scaling_affect_patterns,
                   transform::kFillPatterns | transform::kStrokePatterns);
  // Must stay in scope until transformArt has returned, because the host's preference is restored
  // when this object is destroyed.
  PreferenceScope corners(kCornerPolicyPreference, kScaleCorners);
  if (s.scaling_affect_corners) {
    corners.set(kScaleCorners);
    options |= transform::kCornersKept;
  } else {
    corners.set(kKeepCorners);
    options |= transform::kCornersScaled;
  }
  options = withIf(options, s.scaling_affect_strokesAndEffects, transform::kLinesAndEffects);
  // Lines have a single scale, so they get the geometric mean of the two factors: 4 across and 1
  // down scale them by 2.
  transformArt(art, m, std::sqrt(h * v), options);
  return true;
}

// A shift does not alter sizes, so the line scale is 1. The distances must already be divided by
// the document scale.
bool moveBy(HostArtHandle art, double dx, double dy, bool objects, bool patterns) {
  HostRealMatrix m{};
  sAIRealMath->MatrixSetTranslate(&m, dx, dy);
  int32_t options = transform::kChildren;
  options = withIf(options, objects, transform::kObjects | transform::kLinkedMasks);
  options = withIf(options, patterns, transform::kFillPatterns | transform::kStrokePatterns);
  transformArt(art, m, 1, options);
  return true;
}

}  // namespace

// Adds to the list without clearing it. Groups are left out since their contents are listed
// themselves; with skipCompoundMembers, a compound path stands for its members, which would
// otherwise be handled twice.
void collectNonGroupDescendants(HostArtHandle art, std::vector<HostArtHandle>& list,
                                bool skipCompoundMembers) {
  ArtList below;
  qxartkit::collectLeafArt(art, below);
  for (HostArtHandle a : below) {
    if (pluginbase::isGroup(a)) continue;
    if (skipCompoundMembers && pluginbase::isPathInCompound(a)) continue;
    list.push_back(a);
  }
}

// Walks the tree with its own stack instead of recursion, so deep nesting does not use up the call
// stack. The art itself is never added, only paths below it, and a path already in the list is not
// added again.
void collectPathsBelow(HostArtHandle art, std::vector<HostArtHandle>& list) {
  std::vector<HostArtHandle> stack{art};
  while (!stack.empty()) {
    HostArtHandle node = stack.back();
    stack.pop_back();
    for (HostArtHandle c : pluginbase::artChildren(node)) {
      if (pluginbase::artType(c) == hostart::kPath) {
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
      } else if (pluginbase::hasFirstChild(c)) {
        stack.push_back(c);
      }
    }
  }
}

HostRealPoint orientationPoint(const HostRealRect& r, int32_t orientation) {
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const double xs[3] = {r.left, cx, r.right}, ys[3] = {r.top, cy, r.bottom};
  if (orientation < 0 || orientation > 8) return {cx, cy};
  return {xs[orientation % 3], ys[orientation / 3]};
}

// Measures what the clipping shows instead of the full contents. A clipping group is measured by
// its clip paths, art inside one by the clip paths around it, and the art's own bounds are used if
// no clip path is found.
HostRealRect clipAwareBounds(HostArtHandle art) {
  bool any = false;
  HostRealRect r{};
  if (pluginbase::isClipGroup(art)) {
    clipPathsOf(art, any, r);
  } else if (qxartkit::hasParentGroupWithClip(art)) {
    HostArtHandle parent = pluginbase::artParent(art);
    // The mask of the outermost clipping group is measured by itself, without a walk up through
    // its parents.
    const bool ownMask = pluginbase::isClipGroup(parent) &&
                         !qxartkit::hasParentGroupWithClip(parent) &&
                         pluginbase::hasUserAttribute(art, hostart::kClipMask);
    if (!ownMask)
      for (HostArtHandle a = parent; a; a = pluginbase::artParent(a))
        if (pluginbase::isClipGroup(a)) clipPathsOf(a, any, r);
  }
  return any ? r : artBounds(art);
}

// Guides get special treatment in a group: they are measured by their own bounds and added to the
// clip-aware bounds of the group, so clipping does not cut them off.
HostRealRect referenceBounds(HostArtHandle art) {
  if (pluginbase::isGroup(art)) {
    ArtList below;
    collectNonGroupDescendants(art, below, false);
    bool anyGuide = false, allGuides = true;
    HostRealRect guides{};
    for (HostArtHandle a : below) {
      if (pluginbase::isGuidePath(a)) unite(anyGuide, guides, artBounds(a));
      else allGuides = false;
    }
    // Both flags are needed, because allGuides is also true for a group with nothing in it; such a
    // group is measured like any other.
    if (anyGuide && allGuides) return guides;
    HostRealRect r = clipAwareBounds(art);
    if (anyGuide) sAIRealMath->RectUnion(&r, &guides, &r);
    return r;
  }
  if (pluginbase::isGuidePath(art)) return artBounds(art);
  return clipAwareBounds(art);
}

// A picked list value is used as it is; the step applies only to values drawn from a range.
void randomRotation(RandomDraws& d, const KindSettings& s, double& angle) {
  if (s.rotation_method == 1) return pick(d, s.rotation_set_values, angle);
  angle = d.randomValue(s.rotation_distribution, s.rotation_val_low, s.rotation_val_centre,
                        s.rotation_val_high);
  snapIf(s.rotation_step, s.rotation_step_val, angle);
}

void randomScale(RandomDraws& d, const KindSettings& s, double& h, double& v) {
  if (s.scaling_method == 1) {
    if (s.scaling_uniform) {
      // Uniform scaling uses the horizontal settings alone and picks once, so both factors are the
      // same. An empty list leaves both at the caller's values.
      if (const auto p = d.pickFromList(s.scalingH_set_values)) h = v = *p;
      return;
    }
    // With both lists empty the caller's factors stay; with only one empty, that direction gets 1
    // and the other is still picked.
    if (s.scalingH_set_values.empty() && s.scalingV_set_values.empty()) return;
    h = d.pickFromList(s.scalingH_set_values).value_or(1);
    v = d.pickFromList(s.scalingV_set_values).value_or(1);
    return;
  }
  GaussianSource& g = d.gaussian();
  // Uniform scaling counts as switched on whatever the horizontal range switch says.
  const bool hOn = s.scaling_uniform || s.scalingH_rangeEnable;
  h = hOn ? logDraw(d, g, s.scalingH_distribution, s.scalingH_val_low, s.scalingH_val_high) : 1;
  if (s.scaling_uniform) v = h;
  else
    v = s.scalingV_rangeEnable
            ? logDraw(d, g, s.scalingV_distribution, s.scalingV_val_low, s.scalingV_val_high)
            : 1;
  // A uniform v is copied again after h was snapped, as it would otherwise keep the unsnapped
  // factor. A direction that is switched off keeps its 1 and is not snapped.
  if (s.scaling_step && s.scaling_step_val != 0) {
    if (hOn) snapToStep(h, s.scaling_step_val);
    if (s.scaling_uniform) v = h;
    else if (s.scalingV_rangeEnable) snapToStep(v, s.scaling_step_val);
  }
}

// Each axis is drawn only if switched on, and an axis that is off keeps the caller's start value.
// The two share one step; a start value of 0 stays 0 when snapped.
void randomMoveXY(RandomDraws& d, const KindSettings& s, double& dx, double& dy) {
  if (s.offsetXY_method == 1) {
    pick(d, s.offsetX_set_values, dx);
    pick(d, s.offsetY_set_values, dy);
    return;
  }
  if (s.offsetX_rangeEnable)
    dx = d.randomValue(s.offsetX_distribution, s.offsetX_val_low, s.offsetX_val_centre,
                       s.offsetX_val_high);
  if (s.offsetY_rangeEnable)
    dy = d.randomValue(s.offsetY_distribution, s.offsetY_val_low, s.offsetY_val_centre,
                       s.offsetY_val_high);
  if (s.offsetXY_step && s.offsetXY_step_val != 0) {
    snapToStep(dx, s.offsetXY_step_val);
    snapToStep(dy, s.offsetXY_step_val);
  }
}

// With a relative angle only the distance is random: the angle is that of the line from the set
// start point to the art's anchor or centre. The distance is drawn first, so an early return still
// leaves a distance, with the caller's angle.
void randomMoveDistanceAngle(RandomDraws& d, HostArtHandle art, const KindSettings& s,
                             double& distance, double& angle) {
  if (s.offsetDA_method == 1) {
    pick(d, s.offsetD_set_values, distance);
    pick(d, s.offsetA_set_values, angle);
    return;
  }
  distance = d.randomValue(s.offsetD_distribution, s.offsetD_val_low, s.offsetD_val_centre,
                           s.offsetD_val_high);
  if (!s.offsetA_relative) {
    angle = d.randomValue(s.offsetA_distribution, s.offsetA_val_low, s.offsetA_val_centre,
                          s.offsetA_val_high);
    snapIf(s.offsetD_step, s.offsetD_step_val, distance);
    snapIf(s.offsetA_step, s.offsetA_step_val, angle);
    return;
  }
  HostRealPoint target{};
  const int32_t e = s.offsetA_relative_endpoint_type;
  // Anchors are asked for only on paths and groups; other art is aimed at by the centre of its
  // reference bounds.
  if (art && (e == kFirstAnchor || e == kLastAnchor) &&
      (qxartkit::isPathArt(art) || pluginbase::isGroup(art))) {
    ArtList paths;
    if (pluginbase::isGroup(art)) qxartkit::collectPathArt(art, paths, true);
    if (!anchorOf(anchorPath(art, paths), e, target)) return;  // no snaps either
  } else if (art) {
    const HostRealRect r = referenceBounds(art);
    target = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  } else {
    return;
  }
  // Brings the result from -180..180 to 0..360 degrees before any use: a target straight below the
  // start gives -90 and becomes 270.
  double a = std::atan2(target.v - s.offsetA_relative_startY, target.h - s.offsetA_relative_startX);
  if (a < 0) a += 2 * std::numbers::pi;
  angle = a / kDegree;
  snapIf(s.offsetD_step, s.offsetD_step_val, distance);
}

// Leaves weight alone for an empty list, and snaps only values drawn from a range. The result is
// in the settings' unit; the caller divides it by the document scale.
void randomStrokeWeight(RandomDraws& d, const KindSettings& s, double& weight) {
  if (s.strokeweight_method == 1) return pick(d, s.strokeweight_set_values, weight);
  weight = d.randomValue(s.strokeweight_distribution, s.strokeweight_val_low,
                         s.strokeweight_val_centre, s.strokeweight_val_high);
  snapIf(s.strokeweight_step, s.strokeweight_step_val, weight);
}

// Works like the stroke weight's draw, but its result goes to the host without division, as
// opacity is not a length.
void randomOpacity(RandomDraws& d, const KindSettings& s, double& opacity) {
  if (s.opacity_method == 1) return pick(d, s.opacity_set_values, opacity);
  opacity = d.randomValue(s.opacity_distribution, s.opacity_val_low, s.opacity_val_centre,
                          s.opacity_val_high);
  snapIf(s.opacity_step, s.opacity_step_val, opacity);
}

// Gives the strokes of the style their weights in the order of its paint fields. The changes are
// collected in the parsed style and reach the art with the single apply at the end.
void applyStrokeWeights(HostArtHandle art, const std::vector<double>& weights,
                        int32_t documentColorModel) {
  if (weights.empty()) return;
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable() || !style.reparseCopy()) return;
  const auto& p = *sAIArtStyleParser;
  size_t stroke = 0;
  for (int32_t i = 0, n = p.CountPaintFields(style.parser()); i < n; ++i) {
    HostParserPaintField field = nullptr;
    if (p.GetNthPaintField(style.parser(), i, &field) != 0 || !field || !p.IsStroke(field))
      continue;
    // Only strokes use up a weight, fills do not. The last weight serves any strokes beyond the
    // list: weights 1 and 2 on three strokes give 1, 2 and 2. The counter also moves on for a
    // stroke that then cannot be read, so later ones keep their own weights.
    const double w = weights[std::min(stroke++, weights.size() - 1)];
    HostStrokeStyle s{};
    if (p.GetStroke(field, &s, nullptr) != 0) continue;
    s.width = w;
    // A weight of 0 or less removes the stroke's colour. A positive weight on a colourless stroke
    // has to bring a colour with it, or the stroke would stay invisible; which kind depends on the
    // document's colour model.
    if (w <= 0) {
      s.color.kind = colorkind::kNone;
    } else if (s.color.kind == colorkind::kNone) {
      s.color = HostColor{};
      if (documentColorModel == 1) {
        s.color.kind = colorkind::kThree;
      } else {
        s.color.kind = colorkind::kFour;
        s.color.c.four.black = 1;
      }
    }
    p.SetStroke(field, &s);
  }
  style.apply();
}

namespace {

// While text is edited the characters selected are what the run randomises, whatever art
// it is handed; they are randomised once a run.
bool randomizeTextSelection(HostArtHandle art, const KindSettings& s, RandomizeContext& c) {
  HostBool focus = false;
  if (!sAIDocument || sAIDocument->HasTextFocus(&focus) != 0 || !focus) return false;
  // True means the art has been dealt with, so the caller leaves it alone. Later art in the same
  // run ends here without drawing again.
  if (c.textSelectionDone) return true;
  // Set before the steps that can fail, so a missing suite or selection is not tried again for the
  // next art.
  c.textSelectionDone = true;
  HostATETextRangesRef selection = nullptr;
  const auto* list =
      static_cast<const HostATETextRangesSuite*>(gTextEngineSuite<HostATETextRangesSuite>);
  const auto* ranges =
      static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
  if (!list || !ranges || sAIDocument->GetTextSelection(&selection) != 0 || !selection) return true;
  int32_t count = 0;
  list->GetSize(selection, &count);
  for (int32_t i = 0; i < count; ++i) {
    HostATETextRangeRef range = nullptr;
    if (list->Item(selection, i, &range) != 0 || !range) continue;
    int32_t size = 0;
    // An empty range, such as a bare insertion point, is skipped but still released below.
    if (ranges->GetSize(range, &size) == 0 && size > 0) randomizeTextCharacters(art, range, s, c);
    ranges->Release(range);
  }
  list->Release(selection);
  return true;
}

}  // namespace

// The order of the tests matters: edited text comes before everything, and a text frame treated as
// characters comes before the kind is looked at. False is returned for a stroke weight or opacity
// list without entries and when the live effect step reports it.
bool applyRandomization(HostArtHandle art, const KindSettings& s, RandomizeContext& c) {
  if (randomizeTextSelection(art, s, c)) return true;
  if (c.textAsCharacters && pluginbase::artType(art) == qxartkit::arttype::kTextFrame &&
      qxartkit::sAITextFrame) {
    // A frame treated as characters ends in this block even if its range cannot be had; it is
    // never changed as a whole instead.
    HostATETextRangeRef range = nullptr;
    if (qxartkit::sAITextFrame->GetATETextRange(art, &range) == 0 && range) {
      randomizeTextCharacters(art, range, s, c);
      static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>)
          ->Release(range);
    }
    return true;
  }
  ArtList groupPaths;
  // Collected once for rotation and scaling, which look for their anchor in this list; rotation
  // also records its turn on these paths. It stays empty for art that is not a group.
  if (pluginbase::artType(art) == hostart::kGroup) qxartkit::collectPathArt(art, groupPaths, true);
  // A scale of 0 is treated as 1, since moves and stroke weights are divided by it.
  const double docScale = c.documentScale == 0 ? 1 : c.documentScale;
  switch (s.kind) {
    case kRotation: return rotate(art, s, groupPaths, c);
    case kScaling: return scale(art, s, groupPaths, c);
    case kOffsetXY: {
      double dx = 0, dy = 0;
      randomMoveXY(c.draws, s, dx, dy);
      // No movement, whether drawn or left over from empty lists, ends here without a call to the
      // host.
      if (dx == 0 && dy == 0) return true;
      return moveBy(art, dx / docScale, dy / docScale, s.offsetXY_affect_objects,
                    s.offsetXY_affect_patterns);
    }
    case kOffsetDA: {
      double distance = 0, angle = 0;
      randomMoveDistanceAngle(c.draws, art, s, distance, angle);
      if (distance == 0) return true;
      // Splits the distance into two shifts: distance 10 at 90 degrees with a scale of 1 moves by
      // 0 across and 10 along the vertical axis.
      const double a = angle * kDegree;
      return moveBy(art, std::cos(a) * distance / docScale, std::sin(a) * distance / docScale,
                    s.offsetDA_affect_objects, s.offsetDA_affect_patterns);
    }
    case kStrokeWeight: {
      // Without this test the start value of 1 below would be given to each stroke as if it had
      // been drawn.
      if (s.strokeweight_method == 1 && s.strokeweight_set_values.empty()) return false;
      std::vector<double> weights;
      // Draws once per stroke, so the strokes of one art can get different weights; the order
      // matches the one applyStrokeWeights uses.
      for (int32_t i = 0, n = qxartkit::countStrokePaintFields(art); i < n; ++i) {
        double w = 1;
        randomStrokeWeight(c.draws, s, w);
        weights.push_back(w / docScale);
      }
      applyStrokeWeights(art, weights, c.documentColorModel);
      return true;
    }
    case kOpacity: {
      // As with stroke weights, an empty list must not let the start value of 1 reach the art.
      if (s.opacity_method == 1 && s.opacity_set_values.empty()) return false;
      double opacity = 1;
      randomOpacity(c.draws, s, opacity);
      if (sAIBlendStyle) sAIBlendStyle->SetOpacity(art, opacity);
      return true;
    }
    case kColor: randomizeArtColors(art, s, c); return true;
    case kLiveEffect: return randomizeLiveEffectParams(art, s, c);
    default: return true;  // the stacking order is the run's
  }
}

}  // namespace scatterly
