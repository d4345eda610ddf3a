// Remove Text Transforms: the frame set upright in place, its characters' horizontal
// scaling kept, reset to 100 % or divided by the scale most characters share.
#include <algorithm>
#include <cmath>

#include "TextSuites.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

using namespace textengine;

namespace {

constexpr int32_t kTransformObjects = 0x41;

void transformArt(HostArtHandle art, const HostRealMatrix& m) {
  if (sAITransformArt == nullptr) throw ai::Error(hosterr::kBadParameter);
  ai::check(sAITransformArt->TransformArt(art, &m, 1.0, kTransformObjects));
}

// Point text: its anchor (the frame matrix's origin); other text: its bounds' centre.
HostRealPoint referenceOf(HostArtHandle art, bool point) {
  // The anchor stays meaningful however the glyphs are turned or stretched, whereas the bounds of
  // a point text change size once it stands upright.
  if (point) {
    Frame f = frameOf(art);
    const HostRealMatrix m = engineFrameMatrix(f.get());
    return {m.tx, m.ty};
  }
  HostRealRect b{};
  ai::check(sAIArt->GetArtBounds(art, &b));
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// Each text run of the frame's whole text (overflow included) with its horizontal scale.
struct ScaledRun {
  int32_t start, end;
  double scale;
};
// Only offsets and numbers leave this function. The iterator and the engine objects are released
// by then, so callers can change the text while walking the result.
std::vector<ScaledRun> scaledRuns(HostArtHandle art) {
  Range all;
  ai::check(qxartkit::sAITextFrame->GetATETextRange(art, all.out()));
  std::vector<ScaledRun> out;
  TextRunIterator it;
  ai::check(ranges().GetTextRuns(all.get(), it.out()));
  for (;;) {
    HostBool done = 1;
    ai::check(textRuns().IsDone(it.get(), &done));
    if (done) break;
    Range run;
    ai::check(textRuns().Item(it.get(), run.out()));
    // The first value of the run's horizontal-scale list from the character inspector; the
    // engine keeps the scale in single precision.
    using Inspector = Held<HostATECharInspectorSuite, HostATECharInspectorRef>;
    using Reals = Held<HostATEArrayRealSuite, HostATEArrayRealRef>;
    Inspector inspector;
    ai::check(ranges().GetCharInspector(run.get(), inspector.out()));
    Reals scales;
    ai::check(suite<HostATECharInspectorSuite>().GetHorizontalScale(inspector.get(), scales.out()));
    int32_t count = 0;
    // Stays 1 when the inspector lists no value, so such a run counts as unscaled.
    double scale = 1;
    ai::check(suite<HostATEArrayRealSuite>().GetSize(scales.get(), &count));
    if (count > 0) ai::check(suite<HostATEArrayRealSuite>().Item(scales.get(), 0, &scale));
    // Rounding to single precision lets callers compare with 1 exactly: 1.00000001 becomes 1.
    out.push_back({rangeStart(run.get()), rangeEnd(run.get()),
                   static_cast<double>(static_cast<float>(scale))});
    ai::check(textRuns().Next(it.get()));
  }
  return out;
}

// The range is fetched anew from the run's character offsets. They stay valid from one run to the
// next because changing a scale adds or removes no characters. The feature set is given the
// horizontal scale alone.
void setScale(HostArtHandle art, const ScaledRun& run, double scale) {
  Range all;
  ai::check(qxartkit::sAITextFrame->GetATETextRange(art, all.out()));
  Range r = subRange(all.get(), run.start, run.end);
  CharFeatures f;
  ai::check(charFeatures().Initialize(f.out()));
  ai::check(charFeatures().SetHorizontalScale(f.get(), scale));
  ai::check(ranges().ReplaceOrAddLocalCharFeatures(r.get(), f.get()));
}

}  // namespace

// Returns true only when the frame was transformed; a frame that is already upright or cannot be
// inverted is left untouched.
bool resetTextFrameTransform(HostArtHandle art) {
  if (!isTextFrame(art)) return false;
  const bool point = isPointText(art);
  // Must be measured before the inverse is applied, as it is the position the frame is brought
  // back to.
  const HostRealPoint before = referenceOf(art, point);
  HostRealMatrix m{};
  {
    Frame f = frameOf(art);
    m = engineFrameMatrix(f.get());
  }
  // What a reset leaves is the identity up to the single precision the engine reads it in:
  // that frame has no transform (a second run would only shuffle the rounding).
  constexpr double kRounding = 1e-6;
  // The translation is not tested, because a frame that is merely moved has nothing to reset.
  if (std::abs(m.a - 1) <= kRounding && std::abs(m.d - 1) <= kRounding &&
      std::abs(m.b) <= kRounding && std::abs(m.c) <= kRounding)
    return false;
  const HostRealMatrix w = artworkForm(m);
  const double det = w.a * w.d - w.b * w.c;
  // A collapsed or non-finite matrix has no usable inverse, and dividing by this determinant would
  // spread infinities or NaN into the art.
  if (det == 0 || !std::isfinite(det)) return false;
  // The 2x2 inverse: a plain scale of 2 has determinant 4 and gives 2 / 4 = 0.5 on the diagonal.
  // Its translation is zero, so the art may shift.
  const HostRealMatrix inverse{w.d / det, -w.b / det, -w.c / det, w.a / det, 0, 0};
  transformArt(art, inverse);
  const HostRealPoint after = referenceOf(art, point);
  // Undoes that shift: a reference that went from (100, 50) to (50, 25) moves the art by (50, 25).
  transformArt(art, {1, 0, 0, 1, before.h - after.h, before.v - after.v});
  qxartkit::writeAccumRotation(art, 0);
  return true;
}

bool removeHorizontalScaling(HostArtHandle art) {
  if (!isTextFrame(art)) return false;
  bool changed = false;
  for (const ScaledRun& run : scaledRuns(art))
    if (run.scale != 1) {
      setScale(art, run, 1);
      changed = true;
    }
  return changed;
}

// Sorts its own copy so equal scales lie together, then returns the value of the longest stretch
// and sets `runs` to the number of stretches. For 1, 0.8, 0.8, 1, 0.8 it returns 0.8 with `runs`
// 2. An empty list gives 1 and 0.
double commonScale(std::vector<double> values, int32_t& runs) {
  runs = 0;
  if (values.empty()) return 1;
  std::sort(values.begin(), values.end());
  double common = values.front();
  size_t longest = 1, current = 1;
  runs = 1;
  for (size_t i = 1; i < values.size(); ++i) {
    // Each value is compared with its predecessor, not with the start of the stretch.
    if (values[i] - values[i - 1] < 1e-5) {
      // The strict comparison lets the smaller scale win a tie.
      if (++current > longest) {
        longest = current;
        common = values[i];
      }
    } else {
      current = 1;
      ++runs;
    }
  }
  return common;
}

bool normalizeHorizontalScaling(HostArtHandle art) {
  if (!isTextFrame(art)) return false;
  const std::vector<ScaledRun> all = scaledRuns(art);
  std::vector<double> values;
  bool allOne = true;
  for (const ScaledRun& run : all) {
    // One entry per character, so a scale is weighted by the text it covers, not by how many runs
    // use it.
    values.insert(values.end(), static_cast<size_t>(run.end - run.start), run.scale);
    allOne = allOne && run.scale == 1;
  }
  if (allOne) return false;
  int32_t runs = 0;
  const double common = commonScale(values, runs);
  // Catches a uniform scale that is not exactly 1 but too close to matter.
  if (runs == 1 && std::abs(common - 1) < 1e-5) return false;
  // Proportions between runs survive: with 0.5 most common, runs at 0.5 and 1 become 1 and 2.
  for (const ScaledRun& run : all) setScale(art, run, run.scale / common);
  return true;
}

// Mode 1 also resets the horizontal scaling and mode 2 normalizes it; other values only set the
// frames upright. Returns the number of frames changed.
int32_t removeTextTransforms(int32_t mode) {
  HostArtSet set = nullptr;
  uint64_t count = 0;
  collectSelectedArt(set, count);
  if (set == nullptr) return 0;
  std::vector<HostArtHandle> art;
  for (uint64_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &a) == 0 && isTextFrame(a))
      art.push_back(a);
  }
  // Disposed before the loop below, whose calls can throw and would otherwise leak the set.
  sAIArtSet->DisposeArtSet(&set);
  int32_t changed = 0;
  for (HostArtHandle a : art) {
    const bool reset = resetTextFrameTransform(a);
    bool scaled = false;
    if (mode == 1) scaled = removeHorizontalScaling(a);
    if (mode == 2) scaled = normalizeHorizontalScaling(a);
    // A frame both reset and rescaled counts once.
    if (reset || scaled) ++changed;
  }
  return changed;
}

}  // namespace pathmend
