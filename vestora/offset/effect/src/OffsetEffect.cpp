/*
 * Turns one art into a series of offset copies: the go entry point reads the parameters, sorts the
 * art by type, and sends outlines through offsetArt, which the single paths and both group routes
 * share. offsetArt first has planSteps work out the distances, colours, opacities and weights for
 * the whole series, then makes, restyles and fades one copy per distance. Finished copies carry a
 * note, and that note is how a later run recognises a group of steps and offsets its paths in
 * place. The message's art handle is the output channel, so whoever wraps or replaces the art must
 * store the new handle there.
 */
#include "vestora/offset/effect/OffsetEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "EffectArt_p.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Subpath.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtCreation.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/StepColors.h"
#include "vestora/offset/effect/StepDistances.h"

namespace vestora {

using namespace qxgeom;
using pluginbase::artChildren;
using pluginbase::artType;
using pluginbase::hasPaint;

namespace {

// The operations of the "strokeop" and "fillop" popups.
enum StrokeOp : int32_t {
  kRetain = 0,
  kRemove = 1,
  kAlterColor = 2,
  kAlterWeight = 3,
  kAlterBoth = 4,
  // Paints a stroke on the step even if the source has none. The alter and remove operations act
  // only on a source that is stroked.
  kStrokeForce = 5
};
// The fill popup shares the values 0 to 2 with StrokeOp, and the code compares fillOp with those
// names. Value 3 differs: for a stroke it alters the weight, for a fill it forces paint.
inline constexpr int32_t kFillForce = 3;
// Positioning: above the source, in its place, below it.
enum Positioning : int32_t { kAbove = 0, kReplace = 1, kBelow = 2 };
// Every attribute of the source goes to a step copy.
inline constexpr uint64_t kAllAttributes = ~uint64_t{0};

// Everything one art's steps share.
struct StepPlan {
  // One entry per step. The vectors below are indexed by the same step number, and an empty one
  // means that this property is left alone.
  std::vector<double> distances;
  std::vector<double> opacityRamp, weightRamp;
  std::vector<HostColor> strokeColors, fillColors;
  std::vector<double> strokeOpacities, fillOpacities;
  HostPathStyle style{};
  bool stroked = false, filled = false;
};

// Null stands for "no value planned for this step", so callers can treat an empty vector as a
// switched-off option without a separate flag.
template <class T>
const T* at(const std::vector<T>& v, size_t k) {
  return k < v.size() ? &v[k] : nullptr;
}

// Gives n values that leave out the start and end on exactly `end`: from 1 to 0.2 in 4 steps the
// result is 0.8, 0.6, 0.4, 0.2. The last value is pushed as it is, so no rounding creeps in, and
// even n below 1 gives that one entry.
std::vector<double> linearRamp(double start, double end, int32_t n) {
  std::vector<double> ramp;
  for (int32_t k = 1; k < n; ++k) ramp.push_back(k * (end - start) / n + start);
  ramp.push_back(end);
  return ramp;
}

// Clears the paint flag and the colour kind together, so the style does not keep a colour for a
// stroke that is off.
void noStroke(HostPathStyle& s) {
  s.strokePaint = 0;
  s.stroke.color.kind = colorkind::kNone;
}
void noFill(HostPathStyle& s) {
  s.fillPaint = 0;
  s.fill.color.kind = colorkind::kNone;
}


// A target colour in the document's colour model when it is a process colour of the other.
ParamColor targetInDocumentModel(const ParamColor& colour) {
  ParamColor target = colour;
  // Model 1 is treated as RGB and every other value as CMYK. A target that is neither kind passes
  // through unchanged.
  const bool rgb = pluginbase::colorEnvironment().documentColorModel == 1;
  if (rgb && target.isCMYK()) target.toRGB();
  if (!rgb && target.isRGB()) target.toCMYK();
  return target;
}

// Reads the source once, so it must run before the source is restyled or disposed. The parameters
// are not const because computing the distances clamps the easing value in them and the gradient
// references are revalidated.
StepPlan planSteps(OffsetEffectState& state, OffsetParams& p, HostArtHandle source) {
  StepPlan plan;
  const int32_t n = p.stepCount;
  // Comes first because the gradient colours below are picked by the position of each distance.
  computeOffsetDistances(state.offsetRandom, p, plan.distances);
  if (p.useOpacity)
    plan.opacityRamp = linearRamp(sAIBlendStyle->GetOpacity(source), p.opacityValue, n);
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(source, &plan.style, &advanced);
  plan.stroked = plan.style.strokePaint != 0;
  plan.filled = plan.style.fillPaint != 0;

  // One side's colours: blended from the source's colour towards the target, or picked
  // from the side's gradient.
  auto sideColors = [&](bool fromGradient, bool alter, bool force, const HostColor& own,
                        const ParamColor& target, ParamColor& gradient,
                        std::vector<HostColor>& colors, std::vector<double>& opacities) {
    // Leaves both vectors empty when nothing is to be altered. A forced colour without a gradient
    // also ends up here with empty vectors, since restyleStep then takes the fixed colour straight
    // from the parameters.
    if (!fromGradient && alter) {
      ParamColor start;
      start.assignFromAIColor(own);
      colors = blendSteps(start, targetInDocumentModel(target), n);
    } else if (fromGradient && (alter || force)) {
      gradientStepColors(plan.distances, gradient, colors, opacities);
    }
  };
  // Altering needs a stroke to start from, while forcing does not, so only the alter condition
  // includes the stroked flag.
  sideColors(p.strokeColorFromGradient,
             (p.strokeOp == kAlterColor || p.strokeOp == kAlterBoth) && plan.stroked,
             p.strokeOp == kStrokeForce, plan.style.stroke.color, p.strokeColor, p.strokeGradient,
             plan.strokeColors, plan.strokeOpacities);
  // The ramp starts at the source's own weight. For an unstroked source it goes unused, as
  // restyleStep does not touch the stroke then.
  if (p.strokeOp == kAlterWeight || p.strokeOp == kAlterBoth)
    plan.weightRamp = linearRamp(plan.style.stroke.width, p.strokeWeight, n);
  sideColors(p.fillColorFromGradient, p.fillOp == kAlterColor && plan.filled,
             p.fillOp == kFillForce, plan.style.fill.color, p.fillColor, p.fillGradient,
             plan.fillColors, plan.fillOpacities);
  return plan;
}

// Restyles a step copy (and its fill copy when the step is split) for step k.
void restyleStep(const OffsetParams& p, const StepPlan& plan, size_t k, HostArtHandle copy,
                 HostArtHandle fillCopy) {
  // An operation counts only if there is paint to work on or it forces paint. If neither side
  // counts, the copy keeps the style it already has and no host call is made.
  const bool strokeTouched = p.strokeOp != kRetain && (plan.stroked || p.strokeOp == kStrokeForce);
  const bool fillTouched = p.fillOp != kRetain && (plan.filled || p.fillOp == kFillForce);
  if (!strokeTouched && !fillTouched) return;
  HostPathStyle s{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(copy, &s, &advanced);
  // Taken before the stroke edits, so the fill copy starts from the untouched style and only its
  // fill is changed further down.
  HostPathStyle s2 = s;
  if (strokeTouched) {
    const HostColor* colour = at(plan.strokeColors, k);
    switch (p.strokeOp) {
      case kRemove: noStroke(s); break;
      case kAlterColor:
      case kAlterBoth:
        if (colour) s.stroke.color = *colour;
        break;
      case kStrokeForce:
        s.strokePaint = 1;
        s.stroke.width = p.strokeWeight;
        // With a gradient chosen but no colour for this step, the stroke keeps the colour it has.
        if (p.strokeColorFromGradient && colour) s.stroke.color = *colour;
        else if (!p.strokeColorFromGradient) s.stroke.color = hostColorOf(p.strokeColor);
        break;
      default: break;
    }
    if (const double* w = at(plan.weightRamp, k)) {
      // A ramp that reaches zero switches the stroke off instead of setting a zero width: from 4
      // to 0 in 4 steps gives 3, 2, 1 and then no stroke.
      if (*w == 0) noStroke(s);
      else s.stroke.width = *w;
    }
  }
  // Splits the paint between the two arts: the first copy keeps only the stroke, the second only
  // the fill.
  if (fillCopy) {
    noFill(s);
    noStroke(s2);
  }
  if (fillTouched) {
    HostPathStyle& target = fillCopy ? s2 : s;
    const HostColor* colour = at(plan.fillColors, k);
    switch (p.fillOp) {
      // Editing s is enough here, because a step is split only when its fill stays painted, so a
      // removed fill has no second copy.
      case kRemove: noFill(s); break;
      case kAlterColor:
        if (colour) target.fill.color = *colour;
        break;
      case kFillForce:
        target.fillPaint = 1;
        if (p.fillColorFromGradient && colour) target.fill.color = *colour;
        else if (!p.fillColorFromGradient) target.fill.color = hostColorOf(p.fillColor);
        break;
      default: break;
    }
  }
  sAIPathStyle->SetPathStyle(copy, &s);
  if (fillCopy) sAIPathStyle->SetPathStyle(fillCopy, &s2);
}

void setOpacity(HostArtHandle art, double opacity) {
  if (opacity != 1) sAIBlendStyle->SetOpacity(art, opacity);
}

// Multiplies the step's opacity by that of the gradient colour: 0.8 from the ramp and 0.5 from the
// gradient give 0.4. A split step gets one product per art. On a single art the stroke's opacity
// takes precedence over the fill's.
void fadeStep(const OffsetParams& p, const StepPlan& plan, size_t k, HostArtHandle copy,
              HostArtHandle fillCopy) {
  const double q = p.useOpacity && at(plan.opacityRamp, k) ? plan.opacityRamp[k] : 1;
  const double* stroke = at(plan.strokeOpacities, k);
  const double* fill = at(plan.fillOpacities, k);
  if (fillCopy) {
    setOpacity(copy, stroke ? q * *stroke : q);
    setOpacity(fillCopy, fill ? q * *fill : q);
  } else {
    setOpacity(copy, stroke ? q * *stroke : fill ? q * *fill : q);
  }
}

// Replacing follows the sign of the distance: 5 puts the steps below, while -5 or 0 puts them
// above. The group routines use the same answer to choose their placement path.
bool placesBelow(const OffsetParams& p) {
  return p.positioning == kBelow || (p.positioning == kReplace && p.distance > 0);
}

void disposeAll(const ArtList& list) {
  for (HostArtHandle a : list) sAIArt->DisposeArt(a);
}

bool isNonZeroLength(HostArtHandle a) { return !isZeroLengthArt(a); }

}  // namespace

// Value 1 and any unknown value give a round join.
OffsetJoin offsetJoinOf(int32_t cornerType) {
  switch (cornerType) {
    case 0: return OffsetJoin::miter;
    case 2: return OffsetJoin::bevel;
    default: return OffsetJoin::round;
  }
}

// Returns the outline for one signed distance. A single closed outline that does not cross itself
// takes the direct route; anything else is cleaned up by a union before it is offset.
CompoundPath offsetPathForStep(const CompoundPath& geometry, double t, OffsetJoin join,
                               double miterLimit, LoopMode loopMode) {
  CompoundPath result;
  if (geometry.subpaths.size() == 1 && geometry.subpaths[0].closed &&
      findSelfIntersections(geometry.subpaths[0]).empty()) {
    const BezierSubpath& s = geometry.subpaths[0];
    // The sign depends on the drawing direction, so that the same t moves the outline to the same
    // side whichever way it was drawn: t = 5 becomes -5 for a positive area and stays 5 for a
    // negative one.
    offsetSimpleSubpath(result, s, subpathSignedArea(s) > 0 ? -t : t, join, miterLimit);
    return result;
  }
  // Only closed subpaths can go through the union, so the open ones are held back and appended
  // afterwards.
  CompoundPath closed, prepared;
  closed.fillRule = geometry.fillRule;
  for (const BezierSubpath& s : geometry.subpaths)
    if (s.closed) closed.subpaths.push_back(s);
  if (!closed.subpaths.empty()) (void)unionClosedSubpaths(prepared, closed);
  // Without closed subpaths no union ran, so the fill rule has to come from the geometry itself.
  prepared.fillRule = closed.subpaths.empty() ? geometry.fillRule : prepared.fillRule;
  for (const BezierSubpath& s : geometry.subpaths)
    if (!s.closed) prepared.subpaths.push_back(s);
  const OffsetFlags flags = join == OffsetJoin::bevel
                                ? OffsetFlags::combineRings
                                : (OffsetFlags::combineRings | OffsetFlags::fillBuilder);
  (void)offsetPath(result, prepared, -t, join, miterLimit, flags, loopMode);
  return result;
}

// Merges the parts into one shape. With three or more simple closed outlines a single union does
// all the work; otherwise the parts are added one after another, which is also the only route that
// uses the options.
CompoundPath uniteRegions(const std::vector<CompoundPath>& parts, BooleanOptions options,
                          const std::function<bool(size_t part)>& keepGoing) {
  const bool simple =
      parts.size() > 2 && std::all_of(parts.begin(), parts.end(), [](const CompoundPath& p) {
        return p.subpaths.size() == 1 && p.subpaths[0].closed &&
               findSelfIntersections(p.subpaths[0]).empty();
      });
  if (!simple) return uniteRegionsInOrder(parts, options, keepGoing);
  // The fast route has just one stage, so the callback is asked once, with part 0.
  if (keepGoing && !keepGoing(0)) return {};
  CompoundPath all, united;
  all.fillRule = FillRule::nonZero;
  for (const CompoundPath& part : parts) {
    const BezierSubpath& s = part.subpaths[0];
    // Turns every outline the same way. Under the nonzero rule, two overlapping outlines of
    // opposite direction would sum to winding 0 and leave a hole where they overlap.
    all.subpaths.push_back(subpathSignedArea(s) < 0 ? reverseSubpath(s) : s);
  }
  (void)unionClosedSubpaths(united, all);
  return united;
}

// Folds each part's closed subpaths into the running result and appends all open ones at the end.
// Stopping through the callback returns an empty path, not the part merged so far.
CompoundPath uniteRegionsInOrder(const std::vector<CompoundPath>& parts, BooleanOptions options,
                                 const std::function<bool(size_t part)>& keepGoing) {
  CompoundPath united;
  bool first = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (keepGoing && !keepGoing(i)) return {};
    const CompoundPath& part = parts[i];
    CompoundPath closed;
    closed.fillRule = part.fillRule;
    for (const BezierSubpath& s : part.subpaths)
      if (s.closed) closed.subpaths.push_back(s);
    // The first part is taken as it is, so it passes no boolean operation unless a later part
    // differs from it.
    if (first) {
      united = closed;
      first = false;
    } else if (!closed.subpaths.empty() && !closed.equals(united)) {
      CompoundPath next;
      (void)booleanPaths(next, united, closed, BooleanOperation::unite, options);
      united = std::move(next);
    }
  }
  // Open subpaths enclose no region to unite, so they are carried over unchanged, in the order of
  // the parts.
  for (const CompoundPath& part : parts)
    for (const BezierSubpath& s : part.subpaths)
      if (!s.closed) united.subpaths.push_back(s);
  return united;
}

// Walks through the instances of this effect in the art's style until one takes its stroke or fill
// colour from a gradient. The search ends with false at the first index that has no instance.
bool offsetTakesColorFromGradient(OffsetEffectState& state, HostArtHandle art) {
  qxshared::ParsedStyle style(art);
  if (!style.parseable()) return false;
  for (int32_t n = 0;; ++n) {
    HostParserLiveEffect entry =
        qxshared::findEffectInstance(style.parser(), state.offsetEffect, n);
    HostDictionaryRef d = nullptr;
    if (!entry) return false;
    // An entry whose parameters cannot be fetched is passed over, and the search goes on with the
    // next instance.
    if (sAIArtStyleParser->GetLiveEffectParams(entry, &d) != 0 || !d) continue;
    OffsetParams p;
    readOffsetParameters(state, p, d);
    // The dictionary is released as soon as it has been read, ahead of the return below, so no way
    // out of the loop keeps a reference.
    sAICountedObject->Release(d);
    if (p.strokeColorFromGradient || p.fillColorFromGradient) return true;
  }
}

// Looks for the note that offsetArt puts on its copies. One marked path or compound path is
// enough, and only direct children are looked at.
bool isOffsetEffectArt(HostArtHandle group) {
  for (HostArtHandle child : artChildren(group)) {
    const int16_t t = artType(child);
    if ((t == hostart::kPath || t == hostart::kCompoundPath) &&
        effectart::hasNote(child, kOffsetStepNote))
      return true;
  }
  return false;
}

// Builds all steps for one outline. The source supplies the style and opacity, the geometry the
// shape, and the placement the position in the stack, so a united shape can be drawn in the style
// of one of its members. Returns the step group, or the bare copy for a single step, and null when
// nothing could be made. With wrap set, the placement art and the result go into a new group that
// becomes the message's art.
HostArtHandle offsetArt(OffsetEffectState& state, OffsetParams& p, HostLiveEffectGoMessage& m,
                        HostArtHandle source, const CompoundPath& geometry, HostArtHandle placement,
                        bool wrap) {
  if (!source || !placement) return nullptr;
  const int32_t n = p.stepCount;
  const StepPlan plan = planSteps(state, p, source);
  // One step on one side needs no group around it; the copy is then placed directly next to the
  // placement art.
  const bool single = n == 1 && !p.bothSides;
  const bool below = placesBelow(p);

  HostArtHandle group = nullptr;
  if (!single) {
    if (sAIArt->NewArt(hostart::kGroup, below ? hostart::kPlaceBelow : hostart::kPlaceAbove,
                       placement, &group) != 0)
      return nullptr;
    effectart::setName(group, kOffsetGroupName);
  }
  char text[64];
  std::snprintf(text, sizeof text, "QX Offset (%d steps)", n);
  effectart::Progress progress(text);

  const bool strokePainted = p.strokeOp != kRemove && (plan.stroked || p.strokeOp == kStrokeForce);
  const bool fillPainted = p.fillOp != kRemove && (plan.filled || p.fillOp == kFillForce);
  // An art has one opacity for stroke and fill together. If both are painted and a gradient brings
  // its own opacities, the step needs two arts to fade them separately.
  const bool split = strokePainted && fillPainted &&
                     (!plan.strokeOpacities.empty() || !plan.fillOpacities.empty());
  const OffsetJoin join = offsetJoinOf(p.cornerType);
  const LoopMode loops = p.loopsInvert ? LoopMode::invert : LoopMode::cut;
  HostArtHandle lastCopy = nullptr, lastFillCopy = nullptr;
  // For both sides the same distances run a second time with the opposite sign, so a randomized
  // series is mirrored and not drawn anew.
  const std::vector<double> sides =
      p.bothSides ? std::vector<double>{1, -1} : std::vector<double>{1};
  for (double sign : sides) {
    for (int32_t k = 0; k < n && static_cast<size_t>(k) < plan.distances.size(); ++k) {
      if (!progress.step(k, n)) break;
      const double d = plan.distances[static_cast<size_t>(k)];
      // A distance this close to zero would give nearly the same outline, so the geometry is used
      // without going through the offset code.
      const bool plainCopy =
          std::fabs(d) < kOffsetCopyDistance || (kOffsetInsideCopyDistance < d && d < 0);
      const CompoundPath outline =
          plainCopy ? geometry : offsetPathForStep(geometry, d * sign, join, p.miterLimit, loops);
      HostArtHandle copy = nullptr, fillCopy = nullptr;
      // Each step goes to the bottom or the top of the group, so the stacking follows the order in
      // which the steps are made.
      const int16_t order =
          single ? (below ? hostart::kPlaceBelow : hostart::kPlaceAbove)
                 : (below ? hostart::kPlaceInsideOnBottom : hostart::kPlaceInsideOnTop);
      // A step that cannot be created is left out and the others still follow.
      if (createArt(outline, order, single ? placement : group, copy) != 0 || !copy) continue;
      // The fill copy goes directly below the stroke copy, so the stroke stays visible over its
      // fill. If it cannot be made, the single copy carries both paints.
      if (split && createArt(outline, hostart::kPlaceBelow, copy, fillCopy) != 0)
        fillCopy = nullptr;
      for (HostArtHandle made : {copy, fillCopy}) {
        if (!made) continue;
        // The source's path style is set as well: a host that transfers no style still
        // gives the copy the source's paint.
        sAIArt->TransferAttributes(source, made, kAllAttributes);
        // Has to precede restyleStep, which reads the style back from the copy and changes only
        // what the operations ask for.
        sAIPathStyle->SetPathStyle(made, &plan.style);
        effectart::setNote(made, kOffsetStepNote);
      }
      restyleStep(p, plan, static_cast<size_t>(k), copy, fillCopy);
      fadeStep(p, plan, static_cast<size_t>(k), copy, fillCopy);
      lastCopy = copy;
      lastFillCopy = fillCopy;
    }
  }
  HostArtHandle result = single ? lastCopy : group;
  if (wrap && result) {
    HostArtHandle wrapper = nullptr;
    // The wrapper takes its position from the placement art, so it is created before that art
    // moves into it.
    if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, placement, &wrapper) == 0) {
      sAIArt->ReorderArt(placement, hostart::kPlaceInsideOnTop, wrapper);
      sAIArt->ReorderArt(result, below ? hostart::kPlaceInsideOnBottom : hostart::kPlaceInsideOnTop,
                         wrapper);
      // A single split step consists of two arts without a group, so the fill copy has to be moved
      // along separately.
      if (single && lastFillCopy) sAIArt->ReorderArt(lastFillCopy, hostart::kPlaceBelow, result);
      // The source is disposed of only now, after its style, opacity and position have all been
      // used.
      if (p.positioning == kReplace) sAIArt->DisposeArt(m.art);
      m.art = wrapper;
    }
  }
  if (!single && p.knockoutGroup) sAIBlendStyle->SetKnockout(group, 1);
  return result;
}

namespace {

// A group that an earlier Offset instance made: its paths are offset again in place.
void offsetStepGroup(OffsetEffectState& state, OffsetParams& p, HostLiveEffectGoMessage& m,
                     HostArtHandle group) {
  ArtList paths;
  collectPathArt(group, paths, true, true);
  if (paths.empty()) return;
  // The end of the path list on the side where the steps go. Forced paint uses this one position
  // for all sources, so their steps gather there instead of next to each path.
  const HostArtHandle placementPath = placesBelow(p) ? paths.back() : paths.front();
  const bool eitherForce = p.strokeOp == kStrokeForce || p.fillOp == kFillForce;
  const bool replace = p.positioning == kReplace;
  auto run = [&](HostArtHandle source, const CompoundPath& geometry, HostArtHandle placement) {
    offsetArt(state, p, m, source, geometry, placement, false);
  };
  auto geometryOf = [](HostArtHandle a) {
    CompoundPath c;
    readArtIntoCompoundPath(a, c, false);
    return c;
  };
  // Paths without paint are all offset, whereas the general case below skips them unless an
  // operation forces paint.
  if (groupChildrenUnpainted(group)) {
    for (HostArtHandle path : paths)
      run(path, geometryOf(path), eitherForce ? placementPath : path);
    if (replace) disposeAll(paths);
    return;
  }
  const bool allUnfilled = std::all_of(paths.begin(), paths.end(),
                                       [](HostArtHandle a) { return hasPaint(a) && !hasFill(a); });
  const bool allUnstroked = std::all_of(
      paths.begin(), paths.end(), [](HostArtHandle a) { return hasPaint(a) && !hasStroke(a); });
  // Two or more paths that carry just one kind of paint can be merged into one shape, which then
  // takes its style from the first path.
  if (paths.size() >= 2 && (allUnfilled || allUnstroked) && p.groupsAsCompound) {
    std::vector<CompoundPath> parts;
    for (HostArtHandle path : paths) parts.push_back(geometryOf(path));
    run(paths.front(), uniteRegions(parts, 0), placementPath);
    if (replace) disposeAll(paths);
    return;
  }
  ArtList chosen;
  // A split step leaves a stroke art and a fill art with the same outline. Forcing paint on both
  // would draw the same series twice, so later arts with an equal path are dropped.
  auto duplicate = [&](HostArtHandle a) {
    return std::any_of(chosen.begin(), chosen.end(),
                       [&](HostArtHandle c) { return sAIArt->ArtsHaveEqualPaths(a, c) != 0; });
  };
  const bool strokeForce = p.strokeOp == kStrokeForce, fillForce = p.fillOp == kFillForce;
  if (strokeForce && fillForce) {
    for (HostArtHandle a : paths)
      if (!duplicate(a)) chosen.push_back(a);
  } else if (strokeForce || fillForce) {
    // Forcing a stroke prefers the arts that have only a fill, and the other way round; arts of
    // the other kind are added only if their outline is not yet covered.
    auto firstKind = strokeForce ? hasFillOnly : hasStrokeOnly;
    auto secondKind = strokeForce ? hasStrokeOnly : hasFillOnly;
    for (HostArtHandle a : paths)
      if (firstKind(a)) chosen.push_back(a);
    for (HostArtHandle a : paths)
      if (secondKind(a) && !duplicate(a)) chosen.push_back(a);
  } else {
    chosen = paths;
  }
  for (HostArtHandle a : chosen)
    if (hasPaint(a) || eitherForce) run(a, geometryOf(a), eitherForce ? placementPath : a);
  // The paths go last, since they serve as sources and as placement for the runs above.
  if (replace) disposeAll(paths);
}

// Any other group: its paths are offset as one compound shape or one by one, and the
// results gathered with the group into a new group.
void offsetGroup(OffsetEffectState& state, OffsetParams& p, HostLiveEffectGoMessage& m,
                 HostArtHandle group) {
  ArtList paths;
  collectPathArt(group, paths, true, true);
  const bool replace = p.positioning == kReplace;
  ArtList results;
  if (p.groupsAsCompound) {
    ArtList nonZero;
    // Paths of zero length have no outline to add, and if nothing else is left the group stays as
    // it is.
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(nonZero), isNonZeroLength);
    if (artChildren(group).empty() || nonZero.empty()) return;
    auto painted = std::find_if(nonZero.begin(), nonZero.end(), hasPaint);
    // The first painted path provides the style for the united shape; without one, the first
    // usable path does.
    const HostArtHandle keyPath = painted != nonZero.end() ? *painted : nonZero.front();
    // Other painted paths with the same outline as the key path get their own series, so a stroke
    // and a fill kept in separate arts both appear in the result.
    ArtList sources{keyPath};
    for (HostArtHandle a : paths)
      if (a != keyPath && hasPaint(a) && sAIArt->ArtsHaveEqualPaths(a, keyPath))
        sources.push_back(a);
    std::vector<CompoundPath> parts;
    // Equal outlines enter the union once, as a repeated one adds no area.
    ArtList kept;
    for (HostArtHandle a : nonZero) {
      if (std::any_of(kept.begin(), kept.end(),
                      [&](HostArtHandle k) { return sAIArt->ArtsHaveEqualPaths(a, k) != 0; }))
        continue;
      kept.push_back(a);
      parts.push_back(effectart::readClippedGeometry(a, false));
    }
    const CompoundPath united = uniteRegions(parts, 0);
    for (HostArtHandle source : sources)
      if (HostArtHandle r = offsetArt(state, p, m, source, united, group, false))
        results.push_back(r);
    if (replace) disposeAll(paths);
  } else {
    for (HostArtHandle a : paths) {
      if (!hasPaint(a)) continue;
      if (HostArtHandle r =
              offsetArt(state, p, m, a, effectart::readClippedGeometry(a, false), group, false))
        results.push_back(r);
      // A path can go at once here, because the steps are placed relative to the group and not to
      // the path.
      if (replace) sAIArt->DisposeArt(a);
    }
  }
  const bool above = p.positioning == kAbove;
  HostArtHandle gathered = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, above ? hostart::kPlaceAbove : hostart::kPlaceBelow, group,
                     &gathered) != 0)
    return;
  // The new group was positioned relative to this one, so it is disposed of or moved only after
  // that.
  if (replace) sAIArt->DisposeArt(group);
  else
    sAIArt->ReorderArt(group, above ? hostart::kPlaceInsideOnBottom : hostart::kPlaceInsideOnTop,
                       gathered);
  // Reversing keeps the first result uppermost in both cases: r3, r2, r1 each placed on top end
  // with r1 highest, and so do r1, r2, r3 each placed at the bottom.
  if (above) std::reverse(results.begin(), results.end());
  for (HostArtHandle r : results)
    sAIArt->ReorderArt(r, above ? hostart::kPlaceInsideOnTop : hostart::kPlaceInsideOnBottom,
                       gathered);
  m.art = gathered;
}

}  // namespace

// Returns 0 for every kind of art. Where there is nothing to offset, the message keeps the art it
// came with.
HostErr runOffsetEffect(OffsetEffectState& state, HostLiveEffectGoMessage& m) {
  OffsetParams p;
  readOffsetParameters(state, p, m.parameters);
  const HostArtHandle art = m.art;
  switch (artType(art)) {
    case hostart::kPath: {
      int16_t count = 0;
      sAIPath->GetPathSegmentCount(art, &count);
      // A path with fewer than two segments has no extent to offset. The test is for plain paths
      // only, which is why the compound case is entered below it.
      if (count < 2) return 0;
      [[fallthrough]];
    }
    case hostart::kCompoundPath: {
      CompoundPath geometry;
      readArtIntoCompoundPath(art, geometry, false);
      offsetArt(state, p, m, art, geometry, art, true);
      return 0;
    }
    case hostart::kGroup:
      if (isOffsetEffectArt(art)) offsetStepGroup(state, p, m, art);
      else offsetGroup(state, p, m, art);
      return 0;
    default: return 0;
  }
}

}  // namespace vestora
