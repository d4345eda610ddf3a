/*
 * Randomises text one character at a time and gathers character colours. Both entry points narrow
 * the caller's range object to single characters, work on the features record of each, and set the
 * range back to its old ends. When randomising, the drawn values go into the record first and
 * reach the text only when the record is written back to the range. The settings' kind picks which
 * feature changes, and the draws come from the shared context, so the order of characters decides
 * which draw each one gets.
 */
#include <cmath>
#include <numbers>

#include "host/TextEngineSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "scatterly/engine/ColorRandomizer.h"
#include "scatterly/engine/Randomize.h"

namespace scatterly {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr const char* kOpacityKey = "Opacity";

// Casts the untyped global slot of a text engine suite to its type. The slot may be null, so the
// two public functions test the suites they use directly before their loops.
template <class Suite>
const Suite* ate() {
  return static_cast<const Suite*>(gTextEngineSuite<Suite>);
}

// A fill or stroke colour of a character, randomised and set back when it is on and visible.
template <class GetOn, class GetVisible, class GetColor, class SetColor>
void randomizeCharacterPaint(HostATECharFeaturesRef f, GetOn getOn, GetVisible getVisible,
                             GetColor getColor, SetColor setColor, const KindSettings& s,
                             RandomizeContext& c) {
  const auto* features = ate<HostATECharFeaturesSuite>();
  const auto* paints = ate<HostTextEnginePaintSuite>();
  const auto* paintRefs = ate<HostATEApplicationPaintSuite>();
  HostBool assigned = false, on = false, visible = false;
  if ((features->*getOn)(f, &assigned, &on) != 0 || !on) return;
  // Only an explicit "not visible" stops here; an unassigned flag or a failed call counts as
  // visible.
  if ((features->*getVisible)(f, &assigned, &visible) == 0 && assigned && !visible) return;
  HostATEApplicationPaintRef paint = nullptr;
  if ((features->*getColor)(f, &assigned, &paint) != 0 || !paint) return;
  HostColor colour{};
  if (paints->GetAIColor(paint, &colour) == 0) {
    randomizeColor(colour, s, c);
    // If either conversion fails, the character keeps its paint. The new paint is released once
    // set, and the one read is released on every path from here.
    HostATEApplicationPaintRef changed = nullptr;
    if (paints->GetATEApplicationPaint(&colour, &changed) == 0 && changed) {
      (features->*setColor)(f, changed);
      paintRefs->Release(changed);
    }
  }
  paintRefs->Release(paint);
}

// Reads a number feature through a suite getter. The fallback also covers a successful call that
// reports the value as unassigned, whatever it wrote to v.
double assignedOr(HostErr (*get)(HostATECharFeaturesRef, HostBool*, double*),
                  HostATECharFeaturesRef f, double fallback) {
  HostBool assigned = false;
  double v = fallback;
  if (get(f, &assigned, &v) != 0 || !assigned) return fallback;
  return v;
}

void randomizeCharacter(HostArtHandle art, HostATECharFeaturesRef f, const KindSettings& s,
                        RandomizeContext& c) {
  const auto* cf = ate<HostATECharFeaturesSuite>();
  // Drawn lengths are divided by this before they are stored; a scale of 0 counts as 1 to avoid
  // dividing by zero.
  const double scale = c.documentScale == 0 ? 1 : c.documentScale;
  switch (s.kind) {
    case kRotation: {
      double angle = 0;
      randomRotation(c.draws, s, angle);
      cf->SetCharacterRotation(f, angle);
      break;
    }
    case kScaling: {
      double h = 1, v = 1;
      randomScale(c.draws, s, h, v);
      cf->SetHorizontalScale(f, h);
      cf->SetVerticalScale(f, v);
      break;
    }
    case kOffsetXY: {
      double dx = 0, dy = 0;
      randomMoveXY(c.draws, s, dx, dy);
      // Only the vertical part is applied, added to the shift already there: dy = 6 at scale 2
      // over a shift of 1 gives 4. A zero dy leaves the feature untouched.
      if (dy != 0) cf->SetBaselineShift(f, dy / scale + assignedOr(cf->GetBaselineShift, f, 0));
      break;
    }
    case kOffsetDA: {
      double distance = 0, angle = 0;
      randomMoveDistanceAngle(c.draws, art, s, distance, angle);
      // Along the baseline (a multiple of 180 degrees) there is no rise at all; the sine of
      // the rounded radians would leave a trace of 1e-16 of the distance.
      const double rise = std::fmod(angle, 180.0) == 0 ? 0.0 : std::sin(angle * kDegree) * distance;
      // Distance 10 at 30 degrees rises 5, so at scale 1 a shift of 2 becomes 7.
      if (distance != 0 && rise != 0)
        cf->SetBaselineShift(f, rise / scale + assignedOr(cf->GetBaselineShift, f, 0));
      break;
    }
    case kStrokeWeight: {
      double weight = 0;
      randomStrokeWeight(c.draws, s, weight);
      // A weight of 0 turns the stroke off, any other turns it on, even for a character that had
      // none.
      cf->SetStroke(f, weight != 0);
      cf->SetLineWidth(f, weight != 0 ? weight / scale : 0);
      break;
    }
    case kOpacity: {
      double opacity = 1;
      randomOpacity(c.draws, s, opacity);
      HostDictionaryRef attrs = nullptr;
      // The opacity is already drawn here, so a failure skips this character without changing the
      // draws later ones get.
      if (sAIDictionary->CreateDictionary(&attrs) != 0 || !attrs) break;
      const auto* paints = ate<HostTextEnginePaintSuite>();
      // The current attributes are loaded first, so that replacing the opacity entry keeps the
      // others.
      if (paints->GetTransparencyAttrs(f, attrs) == 0 &&
          sAIDictionary->SetRealEntry(attrs, sAIDictionary->Key(kOpacityKey), opacity) == 0)
        paints->SetTransparencyAttrs(attrs, f);
      sAICountedObject->Release(attrs);
      break;
    }
    case kColor:
      if (s.color_affect_fills)
        randomizeCharacterPaint(
            f, &HostATECharFeaturesSuite::GetFill, &HostATECharFeaturesSuite::GetFillVisible,
            &HostATECharFeaturesSuite::GetFillColor, &HostATECharFeaturesSuite::SetFillColor, s, c);
      if (s.color_affect_strokes)
        randomizeCharacterPaint(f, &HostATECharFeaturesSuite::GetStroke,
                                &HostATECharFeaturesSuite::GetStrokeVisible,
                                &HostATECharFeaturesSuite::GetStrokeColor,
                                &HostATECharFeaturesSuite::SetStrokeColor, s, c);
      break;
    default: break;  // stacking order and live effects leave characters alone
  }
}

// A character's fill or stroke colour when it is on and visible.
template <class GetOn, class GetVisible, class GetColor>
void collectCharacterPaint(HostATECharFeaturesRef f, GetOn getOn, GetVisible getVisible,
                           GetColor getColor, std::vector<HostColor>& out) {
  const auto* features = ate<HostATECharFeaturesSuite>();
  HostBool assigned = false, on = false, visible = false;
  if ((features->*getOn)(f, &assigned, &on) != 0 || !on) return;
  if ((features->*getVisible)(f, &assigned, &visible) == 0 && assigned && !visible) return;
  HostATEApplicationPaintRef paint = nullptr;
  if ((features->*getColor)(f, &assigned, &paint) != 0 || !paint) return;
  HostColor colour{};
  if (ate<HostTextEnginePaintSuite>()->GetAIColor(paint, &colour) == 0) out.push_back(colour);
  ate<HostATEApplicationPaintSuite>()->Release(paint);
}

}  // namespace

// Appends to colours without clearing it, fill before stroke for each character, duplicates
// included. Gradients and patterns are passed on as they are.
void collectCharacterColors(HostATETextRangeRec* range, const KindSettings& s,
                            std::vector<HostColor>& colours) {
  const auto* ranges = ate<HostATETextRangeSuite>();
  const auto* features = ate<HostATECharFeaturesSuite>();
  if (!range || !ranges || !features) return;
  // Read before the loop, because SetRange below changes this same range object.
  int32_t size = 0, start = 0, end = 0;
  ranges->GetSize(range, &size);
  ranges->GetStart(range, &start);
  ranges->GetEnd(range, &end);
  // Start 5 and size 3 visit 5 to 6, 6 to 7 and 7 to 8.
  for (int32_t at = start; at < start + size; ++at) {
    HostATECharFeaturesRef f = nullptr;
    if (ranges->SetRange(range, at, at + 1) != 0 || ranges->GetUniqueCharFeatures(range, &f) != 0 ||
        !f)
      continue;
    if (s.color_affect_fills)
      collectCharacterPaint(f, &HostATECharFeaturesSuite::GetFill,
                            &HostATECharFeaturesSuite::GetFillVisible,
                            &HostATECharFeaturesSuite::GetFillColor, colours);
    if (s.color_affect_strokes)
      collectCharacterPaint(f, &HostATECharFeaturesSuite::GetStroke,
                            &HostATECharFeaturesSuite::GetStrokeVisible,
                            &HostATECharFeaturesSuite::GetStrokeColor, colours);
    features->Release(f);
  }
  // The caller's range would otherwise stay on the last character visited.
  ranges->SetRange(range, start, end);
}

void randomizeTextCharacters(HostArtHandle art, HostATETextRangeRec* range, const KindSettings& s,
                             RandomizeContext& c) {
  const auto* ranges = ate<HostATETextRangeSuite>();
  const auto* stories = ate<HostATEStorySuite>();
  const auto* features = ate<HostATECharFeaturesSuite>();
  if (!range || !ranges || !stories || !features) return;
  HostATEStoryRef story = nullptr;
  // Leaving here is still free of clean-up; once reflow is suspended, every path must reach the
  // resume and release at the end.
  if (ranges->GetStory(range, &story) != 0 || !story) return;
  // Holds back layout while characters change, so that the text is not reflowed for each one.
  stories->SuspendReflow(story);
  int32_t size = 0, start = 0, end = 0;
  ranges->GetSize(range, &size);
  ranges->GetStart(range, &start);
  ranges->GetEnd(range, &end);
  for (int32_t at = start; at < start + size; ++at) {
    // A character that fails is skipped with continue, not return, so reflow is still resumed.
    if (ranges->SetRange(range, at, at + 1) != 0) continue;
    HostATECharFeaturesRef f = nullptr;
    if (ranges->GetUniqueLocalCharFeatures(range, &f) != 0 || !f) continue;
    randomizeCharacter(art, f, s, c);
    // Writes the changed record back to this one character; until then the setters have only
    // altered f.
    ranges->SetLocalCharFeatures(range, f);
    features->Release(f);
  }
  ranges->SetRange(range, start, end);
  stories->ResumeReflow(story);
  stories->Release(story);
}

}  // namespace scatterly
