/*
 * Changes stroke weights by an amount or a percentage, with an optional minimum and rounding.
 * Strokes come from two sources: the character features of text, walked run by run, and the stroke
 * fields in the parsed style of an art object. Both go through scaledStrokeWeight, where 0 means
 * that the stroke is to be removed. While text is being edited, minTargetStrokeWeight and
 * applyScaleStrokes ignore the target list and work on the selected characters. The switches for
 * brushed and variable-width strokes apply to style fields, not to characters.
 */
#include "tracewise/snapacts/ScaleStrokes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/AIError.h"
#include "host/DictionarySuites.h"
#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/Preferences.h"
#include "tracewise/toolbase/ArtStyles.h"
#include "tracewise/toolbase/Units.h"

namespace tracewise::snapacts {

namespace {

// Weights never grow past this many points.
constexpr double kWeightCap = 1000;
// What the thinnest-weight search answers when it found nothing.
constexpr double kNoWeight = 99999;
constexpr int32_t kBeautifulStrokesSlot = 16;
constexpr int16_t kTextFrameArt = 12;
constexpr int32_t kArrayRealSlot = 55, kArrayBoolSlot = 56, kArrayArrayRealSlot = 72,
                  kCharFeaturesSlot = 91, kCharInspectorSlot = 92, kTextRangeSlot = 116,
                  kTextRangesSlot = 117, kTextRunsIteratorSlot = 119;

// Throws when the slot is empty, so the returned reference needs no test. The slot number must
// belong to the suite type asked for, since the cast cannot check it.
template <class Suite>
const Suite& held(int32_t slot) {
  const auto* s = static_cast<const Suite*>(gHeldSuites[slot]);
  if (s == nullptr) throw ai::Error(hosterr::kSuiteNotFound);
  return *s;
}
const HostATETextRangeSuite& ranges() { return held<HostATETextRangeSuite>(kTextRangeSlot); }

// A counted text engine object, released however the caller leaves.
template <class Ref>
class Held {
 public:
  // Keeps the release function from the start, so that letting go needs no suite lookup that might
  // throw.
  explicit Held(HostErr (*release)(Ref)) : release_(release) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (ref_ != nullptr) release_(ref_);
  }
  Ref* out() { return &ref_; }
  Ref get() const { return ref_; }

 private:
  HostErr (*release_)(Ref);
  Ref ref_ = nullptr;
};

// One run of equal character features: its stroke as its first character has it.
struct TextRunStroke {
  bool on = false;
  double width = 0;
  std::vector<double> dashes;
};

// The inspector answers with arrays, and index 0 stands for the whole run because its characters
// share their features. The run must not be empty; forEachTextRun sees to that.
TextRunStroke inspectRun(HostATETextRangeRef run) {
  const auto& inspectors = held<HostATECharInspectorSuite>(kCharInspectorSlot);
  const auto& bools = held<HostATEArrayBoolSuite>(kArrayBoolSlot);
  const auto& reals = held<HostATEArrayRealSuite>(kArrayRealSlot);
  const auto& realArrays = held<HostATEArrayArrayRealSuite>(kArrayArrayRealSlot);
  TextRunStroke r;
  Held<HostATECharInspectorRef> in(inspectors.Release);
  ai::check(ranges().GetCharInspector(run, in.out()));
  Held<HostATEArrayBoolRef> strokes(bools.Release);
  ai::check(inspectors.GetStroke(in.get(), strokes.out()));
  int32_t n = 0;
  ai::check(bools.GetSize(strokes.get(), &n));
  // No entry at all counts as not stroked. Width and dashes are read only for a stroke that is on;
  // otherwise they stay 0 and empty.
  if (n == 0) return r;
  HostBool on = 0;
  ai::check(bools.Item(strokes.get(), 0, &on));
  r.on = on != 0;
  if (!r.on) return r;
  Held<HostATEArrayRealRef> widths(reals.Release);
  ai::check(inspectors.GetLineWidth(in.get(), widths.out()));
  ai::check(reals.Item(widths.get(), 0, &r.width));
  Held<HostATEArrayArrayRealRef> dashLists(realArrays.Release);
  ai::check(inspectors.GetLineDashArray(in.get(), dashLists.out()));
  Held<HostATEArrayRealRef> dashes(reals.Release);
  // The dash attribute is an array of arrays, so the first character's pattern has to be taken out
  // as an array of its own before its lengths can be read.
  ai::check(realArrays.Item(dashLists.get(), 0, dashes.out()));
  ai::check(reals.GetSize(dashes.get(), &n));
  for (int32_t k = 0; k < n; ++k) {
    double v = 0;
    ai::check(reals.Item(dashes.get(), k, &v));
    r.dashes.push_back(v);
  }
  return r;
}

// Calls `visit` with each run of equal character features of the range (a range of its own,
// released after the visit).
template <typename Visit>
void forEachTextRun(HostATETextRangeRef range, Visit visit) {
  const auto& runs = held<HostATETextRunsIteratorSuite>(kTextRunsIteratorSlot);
  Held<HostATETextRunsIteratorRef> it(runs.Release);
  ai::check(ranges().GetTextRuns(range, it.out()));
  // The comma makes the condition ask the iterator first and then test the fresh answer, on every
  // pass.
  for (HostBool done = 0; ai::check(runs.IsDone(it.get(), &done)), !done;
       ai::check(runs.Next(it.get()))) {
    Held<HostATETextRangeRef> run(ranges().Release);
    ai::check(runs.Item(it.get(), run.out()));
    int32_t size = 0;
    ai::check(ranges().GetSize(run.get(), &size));
    // Visitors read the first character of a run, so an empty one is passed over.
    if (size > 0) visit(run.get());
  }
}

bool isTextFrame(HostArtHandle art) {
  int16_t type = 0;
  return sAIArt->GetArtType(art, &type) == 0 && type == kTextFrameArt;
}

// The whole text of a frame, or nothing when the frame gives none.
template <typename Use>
void withFrameText(HostArtHandle frame, Use use) {
  const auto* frames = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  if (frames == nullptr) throw ai::Error(hosterr::kSuiteNotFound);
  Held<HostATETextRangeRef> text(ranges().Release);
  ai::check(frames->GetATETextRange(frame, text.out()));
  use(text.get());
}

// The ranges of the text being edited, each of some size.
template <typename Use>
void withTextSelection(Use use) {
  // Uses sAIDocument without a test, so call it only after hasTextFocus has answered true, which
  // implies that the suite is there.
  const auto& lists = held<HostATETextRangesSuite>(kTextRangesSlot);
  Held<HostATETextRangesRef> selection(lists.Release);
  ai::check(sAIDocument->GetTextSelection(selection.out()));
  int32_t n = 0;
  ai::check(lists.GetSize(selection.get(), &n));
  for (int32_t i = 0; i < n; ++i) {
    Held<HostATETextRangeRef> range(ranges().Release);
    ai::check(lists.Item(selection.get(), i, range.out()));
    int32_t size = 0;
    ai::check(ranges().GetSize(range.get(), &size));
    if (size > 0) use(range.get());
  }
}

// Such a group is in the selection only because of something inside it, so its own style is to be
// left alone. If the attributes cannot be read they stay 0, and a group counts as not fully
// selected.
bool isGroupNotFullySelected(HostArtHandle art) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0 || type != hostart::kGroup) return false;
  int32_t attrs = 0;
  sAIArt->GetArtUserAttr(art, hostart::kFullySelected, &attrs);
  return (attrs & hostart::kFullySelected) == 0;
}

struct FieldKind {
  bool effect = false, params = false, brushed = false, variableWidth = false;
};

// Finds out what the two include switches need to know about a field. Any detail that cannot be
// read keeps its default: no brush and a constant width.
FieldKind strokeFieldKind(HostParserPaintField field) {
  FieldKind k;
  HostBool present = 0;
  HostParserLiveEffect effect = nullptr;
  HostDictionaryRef params = nullptr;
  if (sAIArtStyleParser->GetStrokeEffect(field, &present, &effect, &params) != 0 || !present)
    return k;
  k.effect = true;
  if (params == nullptr) return k;
  k.params = true;
  const char* name = nullptr;
  int32_t major = 0, minor = 0;
  if (sAIArtStyleParser->GetLiveEffectNameAndVersion(effect, &name, &major, &minor) == 0)
    k.brushed = isBrushEffectName(name);
  HostDictionaryRef widths = nullptr;
  if (sAIDictionary->GetDictionaryEntry(params, sAIDictionary->Key(kHostStrokeParamsKey),
                                        &widths) == 0 &&
      widths != nullptr) {
    int32_t source = hoststroke::kConstantWidth;
    const auto* strokes =
        static_cast<const HostBeautifulStrokesSuite*>(gHeldSuites[kBeautifulStrokesSlot]);
    // The suite is asked for the width source if it is there; without it, the entry is read
    // straight from the dictionary.
    if (strokes != nullptr) strokes->GetWidthSource(widths, &source);
    else sAIDictionary->GetIntegerEntry(widths, sAIDictionary->Key("WidthSource"), &source);
    k.variableWidth = source == hoststroke::kWidthProfile;
    sAICountedObject->Release(widths);
  }
  // Both dictionaries are counted references. There is no return between obtaining params and this
  // line, so it is released on each path; a new early return would have to release it too.
  sAICountedObject->Release(params);
  return k;
}

// A field with an effect but no parameters is scaled whatever the two switches say.
bool fieldIncluded(const FieldKind& k, const ScaleStrokesSettings& s) {
  if (k.effect && !k.params) return true;
  // Each trait needs its own switch: a brushed stroke with a width profile is left out when
  // brushed strokes are included but variable widths are not.
  return !(k.brushed && !s.includeBrushed) && !(k.variableWidth && !s.includeVariableWidth);
}

// Visits only strokes that are really painted: fills, fields that cannot be read and strokes
// without a colour are passed over. The visitor gets a local record, so a change counts only once
// it is written back with SetStroke.
template <typename Visit>
void forEachStrokeField(const qxshared::ParsedStyle& parsed, Visit visit) {
  const int32_t n = sAIArtStyleParser->CountPaintFields(parsed.parser());
  for (int32_t i = 0; i < n; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parsed.parser(), i, &field) != 0 || field == nullptr ||
        !sAIArtStyleParser->IsStroke(field))
      continue;
    HostStrokeStyle stroke{};
    if (sAIArtStyleParser->GetStroke(field, &stroke, nullptr) != 0 ||
        stroke.color.kind == colorkind::kNone)
      continue;
    visit(field, stroke);
  }
}

}  // namespace

bool hasTextFocus() {
  HostBool focus = 0;
  return sAIDocument != nullptr && sAIDocument->HasTextFocus(&focus) == 0 && focus != 0;
}

bool textRangeHasStrokedRun(HostATETextRangeRef range) {
  bool stroked = false;
  // Once a stroked run is found the rest are still walked, but the short circuit spares their
  // inspection.
  forEachTextRun(range, [&](HostATETextRangeRef run) { stroked = stroked || inspectRun(run).on; });
  return stroked;
}

bool isStrokedTextFrame(HostArtHandle art) {
  if (!isTextFrame(art)) return false;
  bool stroked = false;
  try {
    withFrameText(art, [&](HostATETextRangeRef text) { stroked = textRangeHasStrokedRun(text); });
  } catch (const ai::Error&) {
    // An error just means no here, as this is a plain yes or no question.
    // collectScaleStrokesTargets runs the same walk and lets the error through.
    return false;
  }
  return stroked;
}

// Answers kNoWeight when no run is stroked. That value lies far above kWeightCap, so it loses
// every comparison with an ordinary weight.
double minTextStrokeWeight(HostATETextRangeRef range) {
  double thinnest = kNoWeight;
  forEachTextRun(range, [&](HostATETextRangeRef run) {
    const TextRunStroke r = inspectRun(run);
    if (r.on) thinnest = std::min(thinnest, r.width);
  });
  return thinnest;
}

// Treats each run by itself, so characters of different weights keep their differences. Runs
// without a stroke are not touched.
void scaleTextRangeStrokes(HostATETextRangeRef range, const ScaleStrokesSettings& s,
                           int32_t strokeUnit) {
  const auto& features = held<HostATECharFeaturesSuite>(kCharFeaturesSlot);
  const auto& reals = held<HostATEArrayRealSuite>(kArrayRealSlot);
  forEachTextRun(range, [&](HostATETextRangeRef run) {
    const TextRunStroke r = inspectRun(run);
    if (!r.on) return;
    const double weight = scaledStrokeWeight(r.width, s, strokeUnit);
    Held<HostATECharFeaturesRef> change(features.Release);
    // The change starts empty and holds only stroke features, so adding it to the run leaves all
    // other character features as they are.
    ai::check(features.Initialize(change.out()));
    if (weight != 0) {
      ai::check(features.SetLineWidth(change.get(), weight));
      // Dashes follow the ratio of the weights: from 2 to 3 points, a pattern of 4 and 2 becomes 6
      // and 3. A width of 0 gives no ratio and would divide by zero, so its dashes stay.
      if (s.scaleDashes && !r.dashes.empty() && r.width != 0) {
        std::vector<double> dashes = r.dashes;
        for (double& d : dashes) d *= weight / r.width;
        Held<HostATEArrayRealRef> array(reals.Release);
        ai::check(
            reals.Initialize(dashes.data(), static_cast<int32_t>(dashes.size()), array.out()));
        ai::check(features.SetLineDashArray(change.get(), array.get()));
      }
    } else {
      // The characters are no longer stroked.
      ai::check(features.SetStroke(change.get(), 0));
      ai::check(features.SetLineWidth(change.get(), 0));
    }
    ai::check(ranges().ReplaceOrAddLocalCharFeatures(run, change.get()));
  });
}

bool ScaleStrokesSettings::neutral() const {
  // Rounding can change weights even when the amount changes nothing. The minimum needs no
  // mention: it never lifts a weight above its old value, so alone it has no effect.
  if (roundWeight) return false;
  return method == 0 ? absoluteAmount == 0 : relativeAmount == 100;
}

// Brings values from outside into the ranges the calculation expects. The percentage stays above
// 0, so it cannot turn a weight negative, and the precision stays a valid index into the rounding
// steps.
void ScaleStrokesSettings::clamp() {
  method = std::clamp(method, 0, 1);
  // A value that is no finite number takes the default.
  const ScaleStrokesSettings defaults;
  const auto within = [](double v, double lo, double hi, double otherwise) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : otherwise;
  };
  absoluteAmount = within(absoluteAmount, -1000, 1000, defaults.absoluteAmount);
  relativeAmount = within(relativeAmount, 0.01, 10000, defaults.relativeAmount);
  minimum = within(minimum, 0.001, 500, defaults.minimum);
  precision = std::clamp(precision, 0, 5);
}

// Only the precision is limited here, because it serves as an index; clamp() deals with the ranges
// of the other values.
ScaleStrokesSettings settingsFromPreferences(const TracewisePreferences& p) {
  ScaleStrokesSettings s;
  s.method = p.UTSSMethod;
  s.absoluteAmount = p.UTSSAbsoluteAmount;
  s.relativeAmount = p.UTSSRRelativeAmount;
  s.useMinimum = p.UTSSUseMinimum;
  s.minimum = p.UTSSMinimumVal;
  s.roundWeight = p.UTSSRoundWeight;
  s.precision = std::clamp(p.UTSSRoundWeightPrecision, 0, 5);
  s.includeBrushed = p.UTSSIncludeBrushed;
  s.includeVariableWidth = p.UTSSIncludeVariableWidth;
  s.scaleDashes = p.UTSSScaleDashes;
  return s;
}

// The counterpart of settingsFromPreferences: a setting added to one has to be added to the other,
// or it will not survive the round trip.
void storeSettings(const ScaleStrokesSettings& s, TracewisePreferences& p) {
  p.UTSSMethod = s.method;
  p.UTSSAbsoluteAmount = s.absoluteAmount;
  p.UTSSRRelativeAmount = s.relativeAmount;
  p.UTSSUseMinimum = s.useMinimum;
  p.UTSSMinimumVal = s.minimum;
  p.UTSSRoundWeight = s.roundWeight;
  p.UTSSRoundWeightPrecision = s.precision;
  p.UTSSIncludeBrushed = s.includeBrushed;
  p.UTSSIncludeVariableWidth = s.includeVariableWidth;
  p.UTSSScaleDashes = s.scaleDashes;
}

// Rounds to the nearest step of the stroke unit, halves upwards, and answers in points. A weight
// of 0 stays 0, so that a removed stroke does not come back.
double roundStrokeWeight(double x, const ScaleStrokesSettings& s, int32_t unit) {
  if (!s.roundWeight || x == 0) return x;
  // The shell's display factor is 1: the step is the stroke unit's.
  const double step = kRoundingSteps[std::clamp(s.precision, 0, 5)];
  // With a step of 0.5 in a unit equal to the point, 1.3 gives floor(2.6 + 0.5) = 3 steps and so
  // 1.5.
  const double r = unitsToPoints(std::floor(pointsToUnits(x, unit) / step + 0.5) * step, unit);
  // Rounding must neither erase a stroke nor fall below the minimum, so one step is added. With
  // the step of 0.5, a weight of 0.2 rounds to 0 and becomes 0.5; with a minimum of 1.2, a weight
  // of 1.2 rounds to 1 and becomes 1.5.
  if (r == 0 || (s.useMinimum && r < s.minimum)) return r + unitsToPoints(step, unit);
  return r;
}

double scaledStrokeWeight(double w, const ScaleStrokesSettings& s, int32_t unit) {
  // Method 0 adds the amount in points, and any other value takes the percentage: 4 points at 150
  // percent give 6.
  const double candidate = s.method == 0 ? w + s.absoluteAmount : s.relativeAmount / 100 * w;
  // A stroke already thinner than the minimum is held at its own weight, not raised to the
  // minimum. With a minimum of 1 and 10 percent, a weight of 4 stops at 1, while a weight of 0.5
  // stays 0.5 before rounding. Without a minimum the floor is 0, so 2 points less 3 give 0, which
  // callers take as removal.
  const double floor = s.useMinimum ? std::min(w, s.minimum) : 0;
  double weight = candidate;
  if (candidate < floor) weight = floor;
  else if (candidate > kWeightCap) weight = kWeightCap;
  // Rounding comes last, so its result lies on a step even when the floor or the cap decided the
  // weight.
  return roundStrokeWeight(weight, s, unit);
}

bool isBrushEffectName(const char* name) {
  static constexpr const char* kBrushes[] = {
      "Adobe Calligraphic Brush Tool", "Adobe Scatter Brush Tool", "Adobe ArtOnPath Brush Tool",
      "Adobe dBrush Brush Tool", "Adobe PatternOnPath Brush Tool"};
  if (name == nullptr) return false;
  // The whole name has to match, letter case included.
  for (const char* b : kBrushes)
    if (std::strcmp(b, name) == 0) return true;
  return false;
}

std::vector<HostArtHandle> collectScaleStrokesTargets() {
  std::vector<HostArtHandle> targets;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    // Objects inside a partly selected group are judged on their own when the set lists them.
    if (isGroupNotFullySelected(art)) continue;
    bool stroked = false;
    if (isTextFrame(art))
      withFrameText(art, [&](HostATETextRangeRef text) { stroked = textRangeHasStrokedRun(text); });
    // Text can be stroked through its characters or through the style of its frame, and either one
    // makes it a target.
    if (stroked || artStyleHasStroke(art)) targets.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return targets;
}

// Looks at the strokes that applyScaleStrokes would change and changes none. The answer is
// kNoWeight when there are none, so callers have to expect that value.
double minTargetStrokeWeight(const std::vector<HostArtHandle>& targets,
                             const ScaleStrokesSettings& s) {
  double thinnest = kNoWeight;
  if (hasTextFocus()) {
    withTextSelection([&](HostATETextRangeRef range) {
      thinnest = std::min(thinnest, minTextStrokeWeight(range));
    });
    return thinnest;
  }
  for (HostArtHandle art : targets) {
    // A text frame is not finished after its characters: its style may hold strokes too, so the
    // code goes on to the fields below.
    if (isTextFrame(art))
      withFrameText(art, [&](HostATETextRangeRef text) {
        thinnest = std::min(thinnest, minTextStrokeWeight(text));
      });
    qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!parsed.parsed()) continue;
    forEachStrokeField(parsed, [&](HostParserPaintField field, const HostStrokeStyle& stroke) {
      // Fields that the switches exclude do not count, so the answer depends on the settings as
      // well as on the art.
      if (fieldIncluded(strokeFieldKind(field), s)) thinnest = std::min(thinnest, stroke.width);
    });
  }
  return thinnest;
}

// Answers whether anything was changed. With text focus, and for a text frame among the targets,
// the answer is true even if no character turned out to be stroked.
bool applyScaleStrokes(const std::vector<HostArtHandle>& targets, const ScaleStrokesSettings& s,
                       int32_t strokeUnit) {
  // Leaves before anything is touched when the settings would not change a weight.
  if (s.neutral()) return false;
  bool changed = false;
  if (hasTextFocus()) {
    // While text is edited only the stroked characters of its selection change.
    withTextSelection(
        [&](HostATETextRangeRef range) { scaleTextRangeStrokes(range, s, strokeUnit); });
    return true;
  }
  for (HostArtHandle art : targets) {
    if (isTextFrame(art)) {
      withFrameText(art,
                    [&](HostATETextRangeRef text) { scaleTextRangeStrokes(text, s, strokeUnit); });
      changed = true;
    }
    qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!parsed.parsed()) continue;
    bool fieldChanged = false;
    // The stroke is taken by value, so it can be edited here before it is written back to the
    // field.
    forEachStrokeField(parsed, [&](HostParserPaintField field, HostStrokeStyle stroke) {
      if (!fieldIncluded(strokeFieldKind(field), s)) return;
      const double w = stroke.width;
      const double weight = scaledStrokeWeight(w, s, strokeUnit);
      if (weight != 0) {
        stroke.width = weight;
        // The ratio needs a weight other than 0. The loop also stops at kHostDashCount, so a
        // larger length in the record cannot lead past the dash array.
        if (s.scaleDashes && stroke.dash.length > 0 && w != 0)
          for (int16_t k = 0; k < stroke.dash.length && k < kHostDashCount; ++k)
            stroke.dash.array[k] *= weight / w;
      } else {
        // The stroke is no longer painted; its weight stays.
        stroke.color.kind = colorkind::kNone;
      }
      // Changes only the parsed style. The art itself changes with parsed.apply(), which is called
      // once for all its fields and only if at least one was written.
      if (sAIArtStyleParser->SetStroke(field, &stroke) == 0) fieldChanged = true;
    });
    if (fieldChanged && parsed.apply()) changed = true;
  }
  return changed;
}

}  // namespace tracewise::snapacts
