/*
 * Mirrors the selected objects about an axis through the centre of their common bounds, yet leaves
 * text readable. The run gathers the selection, measures it, reads the text frames' angles,
 * reflects everything with one matrix and then corrects each text frame in a second pass. Text is
 * measured through temporary outlines, both for the common bounds and for putting a corrected
 * frame back in place. A separate helper sets a frame's paragraphs to left justification through
 * the text engine.
 */
#include "tracewise/snapacts/TextAwareReflect.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "host/AIError.h"
#include "host/PlumbingSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/ArtUtilities.h"

namespace tracewise::snapacts {

namespace {

constexpr int16_t kTextFrameArt = 12;
constexpr int32_t kTransformArtSlot = 26;
// The text engine's paragraph features, paragraphs, paragraph walk and text ranges.
constexpr int32_t kATEParaFeaturesSlot = 103, kATEParagraphSlot = 104,
                  kATEParagraphsIteratorSlot = 105, kATETextRangeSlot = 116;
constexpr int32_t kLeftJustified = 0;
// Objects, fills, patterns, gradients and strokes, without the children: a selected group's
// members are in the list themselves.
constexpr int32_t kReflectOptions = 1055;
constexpr int32_t kWithChildren = 65;
// The geometry without the stroke.
constexpr int32_t kGeometryBounds = 2;

// The held pointer may be null, so callers test it before use.
const HostTextFrameSuite* textFrames() {
  return static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
}
const HostTransformArtSuite* transforms() {
  return static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
}

bool isTextFrame(HostArtHandle art) {
  int16_t type = 0;
  return sAIArt->GetArtType(art, &type) == 0 && type == kTextFrameArt;
}

// A measuring outline, disposed of on every way out.
struct Outline {
  HostArtHandle art = nullptr;
  explicit Outline(HostArtHandle frame) {
    // A failed call may leave anything in the handle, so it is set back to null. Null is how users
    // of this type learn that there is nothing to measure.
    if (const HostTextFrameSuite* t = textFrames();
        t != nullptr && t->CreateOutline(frame, &art) != 0)
      art = nullptr;
  }
  // A copy would dispose of the same art a second time.
  Outline(const Outline&) = delete;
  Outline& operator=(const Outline&) = delete;
  ~Outline() {
    if (art != nullptr) sAIArt->DisposeArt(art);
  }
};

HostRealPoint geometryCentre(HostArtHandle art) {
  HostRealRect r{};
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  sAIArt->GetArtTransformBounds(art, &identity, kGeometryBounds, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

// Only a text frame itself is outlined; a group is measured as it stands, even with text inside.
// If no outline can be made, the frame's own visible bounds serve instead. The result is computed
// before the outline is disposed of.
HostRealRect getArtBoundsTextAsOutlines(HostArtHandle art) {
  if (isTextFrame(art)) {
    Outline outline(art);
    if (outline.art != nullptr) return getArtVisibleBounds(outline.art);
  }
  return getArtVisibleBounds(art);
}

// Answers 0 for art that is no text frame, and also when a suite or the engine's matrix can't be
// had, so such a frame counts as unrotated.
double textFrameRotation(HostArtHandle art) {
  const auto* texts = textFrames();
  const auto* frames = static_cast<const HostATETextFrameSuite*>(gHeldSuites[kATETextFrameSlot]);
  HostATETextFrameRef engine = nullptr;
  if (texts == nullptr || frames == nullptr || !isTextFrame(art) ||
      texts->GetATETextFrame(art, &engine) != 0 || engine == nullptr)
    return 0;
  HostATEMatrix f{};
  const HostErr e = frames->GetMatrix(engine, &f);
  // Released before the error is looked at, so that both ways out let the reference go.
  frames->Release(engine);
  if (e != 0) return 0;
  // Negating b and c turns the sign of the rotation, as flipping the vertical axis does. The
  // translation has no effect on the angle read from the matrix.
  const HostRealMatrix m{f.a, -f.b, -f.c, f.d, f.tx, f.ty};
  double angle = 0;
  sAIRealMath->MatrixGetRotate(&m, &angle);
  return angle;
}

// Failures are thrown, not returned. Paragraphs handled before a failure keep their new
// justification, as nothing here puts them back.
void leftJustifyParagraphs(HostArtHandle art) {
  const auto* texts = textFrames();
  const auto* frames = static_cast<const HostATETextFrameSuite*>(gHeldSuites[kATETextFrameSlot]);
  const auto* ranges = static_cast<const HostATETextRangeSuite*>(gHeldSuites[kATETextRangeSlot]);
  const auto* walks =
      static_cast<const HostATEParagraphsIteratorSuite*>(gHeldSuites[kATEParagraphsIteratorSlot]);
  const auto* paragraphs =
      static_cast<const HostATEParagraphSuite*>(gHeldSuites[kATEParagraphSlot]);
  const auto* features =
      static_cast<const HostATEParaFeaturesSuite*>(gHeldSuites[kATEParaFeaturesSlot]);
  if (texts == nullptr || frames == nullptr || ranges == nullptr || walks == nullptr ||
      paragraphs == nullptr || features == nullptr)
    throw ai::Error(hosterr::kSuiteNotFound);
  // Every reference taken below is let go however the walk ends.
  struct Held {
    std::function<void()> release;
    ~Held() {
      if (release) release();
    }
  };
  HostATETextFrameRef engine = nullptr;
  ai::check(texts->GetATETextFrame(art, &engine));
  // Each holder is declared only after its call has succeeded, so a reference that was never
  // obtained is not released. Holders run in reverse order, the frame last.
  Held heldFrame{[&] { frames->Release(engine); }};
  HostATETextRangeRef whole = nullptr;
  ai::check(frames->GetTextRange(engine, 1, &whole));
  Held heldWhole{[&] { ranges->Release(whole); }};
  HostATEParagraphsIteratorRef walk = nullptr;
  ai::check(ranges->GetParagraphs(whole, &walk));
  Held heldWalk{[&] { walks->Release(walk); }};
  for (;;) {
    HostBool done = 0;
    ai::check(walks->IsDone(walk, &done));
    if (done != 0) break;
    HostATEParagraphRef paragraph = nullptr;
    ai::check(walks->Item(walk, &paragraph));
    Held heldParagraph{[&] { paragraphs->Release(paragraph); }};
    HostATETextRangeRef range = nullptr;
    ai::check(paragraphs->GetTextRange(paragraph, &range));
    Held heldRange{[&] { ranges->Release(range); }};
    HostATEParaFeaturesRef shared = nullptr;
    // The range's features are read, one value is changed and the set is written back to that same
    // range, paragraph by paragraph, so differing paragraphs are not levelled to each other's
    // settings.
    ai::check(ranges->GetUniqueParaFeatures(range, &shared));
    Held heldFeatures{[&] { features->Release(shared); }};
    ai::check(features->SetJustification(shared, kLeftJustified));
    ai::check(ranges->SetLocalParaFeatures(range, shared));
    ai::check(walks->Next(walk));
  }
}

// Answers false when nothing is left to reflect, which includes a selection of layers only.
bool runTextAwareReflect(bool horizontal) {
  std::vector<HostArtHandle> list;
  {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getSelectedArtSet(set, count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      HostBool layer = 0;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
      // Art stays in the list when the layer query itself fails.
      if (sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0) continue;
      list.push_back(art);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  if (list.empty()) return false;

  // The union starts from the first object's bounds, not from an empty rectangle, which would pull
  // the centre towards the origin.
  HostRealRect b = getArtBoundsTextAsOutlines(list.front());
  for (size_t i = 1; i < list.size(); ++i) {
    const HostRealRect r = getArtBoundsTextAsOutlines(list[i]);
    // The vertical axis points up, so the top is the larger value. Objects spanning 10 to 30 and
    // 50 to 90 across give left 10, right 90 and a centre of 50.
    b = {std::min(b.left, r.left), std::max(b.top, r.top), std::max(b.right, r.right),
         std::min(b.bottom, r.bottom)};
  }
  const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;

  // The frames' angles are read before anything moves.
  struct Frame {
    HostArtHandle art;
    double angle;
  };
  std::vector<Frame> frames;
  for (HostArtHandle art : list)
    if (isTextFrame(art)) frames.push_back({art, textFrameRotation(art)});

  HostRealMatrix reflect{};
  if (horizontal) {
    // Moving the axis to zero, flipping and moving back maps y to 2cy - y: with cy at 100, a point
    // at 130 lands on 70 and x is unchanged.
    sAIRealMath->MatrixSetTranslate(&reflect, 0, -cy);
    sAIRealMath->MatrixConcatScale(&reflect, 1, -1);
    sAIRealMath->MatrixConcatTranslate(&reflect, 0, cy);
  } else {
    sAIRealMath->MatrixSetTranslate(&reflect, -cx, 0);
    sAIRealMath->MatrixConcatScale(&reflect, -1, 1);
    sAIRealMath->MatrixConcatTranslate(&reflect, cx, 0);
  }
  const HostTransformArtSuite* transform = transforms();
  if (transform == nullptr) return true;
  for (HostArtHandle art : list) transform->TransformArt(art, &reflect, 1, kReflectOptions);

  // Each frame, now mirrored, is turned by -2q so that its glyphs read again, and put back
  // where its mirrored glyphs were.
  for (const Frame& f : frames) {
    // Made after the reflection, so it shows where the mirrored glyphs lie. A frame that yields no
    // outline keeps the plain mirroring.
    Outline outline(f.art);
    if (outline.art == nullptr) continue;
    const HostRealPoint c1 = geometryCentre(outline.art);
    // Starting from the same reflection cancels the first one, which leaves a pure turn. A frame
    // at 30 degrees is turned by -60 and ends at -30, the mirrored slope, with its glyphs no
    // longer reversed.
    HostRealMatrix m = reflect;
    sAIRealMath->MatrixConcatRotate(&m, -2 * f.angle);
    transform->TransformArt(f.art, &m, 1, kReflectOptions);
    // The outline goes through the same matrix as the frame, so the shift of its centre is the
    // shift of the text. Its members are not in the list, hence the option that includes children.
    transform->TransformArt(outline.art, &m, 1, kWithChildren);
    const HostRealPoint c2 = geometryCentre(outline.art);
    HostRealMatrix back{};
    sAIRealMath->MatrixSetTranslate(&back, c1.h - c2.h, c1.v - c2.v);
    // Only the frame is moved back; the outline has done its work and goes at the end of this
    // pass.
    transform->TransformArt(f.art, &back, 1, kReflectOptions);
  }
  return true;
}

}  // namespace tracewise::snapacts
