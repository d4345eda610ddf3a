/*
 * Turns selected point and area text into a centred stack of one-line point text frames, each
 * scaled evenly to a common block width. applyScaleJustify drives the work: it fixes the centre
 * axis from the untouched texts, has splitTextIntoLines break them up, then turns, scales and
 * measures each line before it stacks them by height. ScaleJustifyLines carries the outcome,
 * namely the line frames and the originals that were hidden but not deleted. Only
 * finishScaleJustify deletes those, so until it runs an undo or a failure still finds the
 * originals in place. Text engine references live in Held and measuring outlines in Outline, so an
 * ai::Error thrown midway releases both.
 */
#include "tracewise/snapacts/ScaleJustify.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "host/AIError.h"
#include "host/PlumbingSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/TextAwareReflect.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise::snapacts {

namespace {

constexpr int16_t kTextFrameArt = 12;
constexpr int32_t kPointText = 0, kAreaText = 1;
constexpr int32_t kTransformArtSlot = 26;
constexpr int32_t kGlyphRunSlot = 42, kGlyphRunsIteratorSlot = 43, kCharFeaturesSlot = 91,
                  kStorySlot = 112, kTextRangeSlot = 116, kTextRunsIteratorSlot = 119;
// Transform the object alone.
constexpr int32_t kObjectsOnly = 0x1;
// Objects with their children: the outlines are a group.
constexpr int32_t kWithChildren = 0x41;
// The visible bounds, without the stroke.
constexpr int32_t kVisibleBounds = 2;
// A forced line break within a paragraph.
constexpr char16_t kForcedBreak = 3;
// Narrower lines cannot be scaled to a width.
constexpr double kNarrowest = 0.005;
constexpr uint64_t kAllAttributes = ~uint64_t{0};

// Looks the suite up on each call and throws when its slot is empty, so callers get a reference
// and need no null test. The cast is unchecked, so slot and suite type must match; the small
// functions below write each pairing once.
template <class Suite>
const Suite& held(int32_t slot) {
  const auto* s = static_cast<const Suite*>(gHeldSuites[slot]);
  if (s == nullptr) throw ai::Error(hosterr::kSuiteNotFound);
  return *s;
}
const HostTextFrameSuite& textFrames() { return held<HostTextFrameSuite>(kTextFrameSlot); }
const HostATETextFrameSuite& engineFrames() {
  return held<HostATETextFrameSuite>(kATETextFrameSlot);
}
const HostATETextLinesIteratorSuite& lineWalks() {
  return held<HostATETextLinesIteratorSuite>(kATETextLinesIteratorSlot);
}
const HostATETextLineSuite& lines() { return held<HostATETextLineSuite>(kATETextLineSlot); }
const HostATEGlyphRunsIteratorSuite& runWalks() {
  return held<HostATEGlyphRunsIteratorSuite>(kGlyphRunsIteratorSlot);
}
const HostATEGlyphRunSuite& glyphRuns() { return held<HostATEGlyphRunSuite>(kGlyphRunSlot); }
const HostATECharFeaturesSuite& charFeatures() {
  return held<HostATECharFeaturesSuite>(kCharFeaturesSlot);
}
const HostATEStorySuite& stories() { return held<HostATEStorySuite>(kStorySlot); }
const HostATETextRangeSuite& ranges() { return held<HostATETextRangeSuite>(kTextRangeSlot); }
const HostATETextRunsIteratorSuite& textRuns() {
  return held<HostATETextRunsIteratorSuite>(kTextRunsIteratorSlot);
}
const HostTransformArtSuite& transforms() { return held<HostTransformArtSuite>(kTransformArtSlot); }

// A counted text engine object, released however the caller leaves.
template <class Ref>
class Held {
 public:
  // The release function is stored at construction, so the destructor needs no suite lookup, which
  // could throw.
  explicit Held(HostErr (*release)(Ref)) : release_(release) {}
  // A copy would release the same reference a second time.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (ref_ != nullptr) release_(ref_);
  }
  // Good for one fill per object: a second reference written through it would replace the first
  // without releasing it.
  Ref* out() { return &ref_; }
  Ref get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  HostErr (*release_)(Ref);
  Ref ref_ = nullptr;
};

// A measuring outline, disposed of on every way out.
struct Outline {
  HostArtHandle art = nullptr;
  // A frame that cannot be outlined leaves art null instead of throwing. Users test for that and
  // either skip the text or measure the frame itself.
  explicit Outline(HostArtHandle frame) {
    if (textFrames().CreateOutline(frame, &art) != 0) art = nullptr;
  }
  Outline(const Outline&) = delete;
  Outline& operator=(const Outline&) = delete;
  ~Outline() {
    if (art != nullptr) sAIArt->DisposeArt(art);
  }
};

// The call's error is not looked at. The rectangle starts zeroed, so a call that writes nothing
// gives a width of 0, which the callers' width tests catch.
HostRealRect boundsOf(HostArtHandle art) {
  HostRealRect r{};
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  sAIArt->GetArtTransformBounds(art, &identity, kVisibleBounds, &r);
  return r;
}

// By default only the object itself is transformed. An outline is a group, so its caller has to
// pass kWithChildren or the shapes inside stay put.
void transform(HostArtHandle art, const HostRealMatrix& m, int32_t options = kObjectsOnly) {
  ai::check(transforms().TransformArt(art, &m, 1, options));
}
void moveBy(HostArtHandle art, double dx, double dy) { transform(art, {1, 0, 0, 1, dx, dy}); }
// Counterclockwise by an angle in radians: for a quarter turn c is 0 and s is 1, so (1, 0) goes to
// (0, 1). It turns about the page origin, not about the object, so a caller that wants the object
// to stay must move it back.
HostRealMatrix rotation(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c, s, -s, c, 0, 0};
}

HostRealPoint anchorOf(HostArtHandle frame) {
  HostRealPoint p{};
  ai::check(textFrames().GetPointTextAnchor(frame, &p));
  return p;
}

// The frame's host matrix, from the engine's (a, -b, -c, d, tx, ty).
HostRealMatrix hostMatrixOf(HostATETextFrameRef engine) {
  HostATEMatrix f{};
  ai::check(engineFrames().GetMatrix(engine, &f));
  // The engine's y axis runs the other way, which flips the sign of the two terms that mix the
  // axes; the offsets come over as they are.
  return {f.a, -f.b, -f.c, f.d, f.tx, f.ty};
}

// A glyph origin in the engine's text space (y down) as a page point.
HostRealPoint pageOrigin(const HostRealMatrix& m, HostRealPoint o) {
  // With a unit matrix and offsets (100, 500), the engine origin (10, 20) becomes x = 10, y = -20
  // and then the page point (110, 480), 20 below the frame's offset.
  const double x = o.h, y = -o.v;
  return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

// Calls `each` with every line the frame sets, first to last.
void forEachLine(HostATETextFrameRef engine, const std::function<void(HostATETextLineRef)>& each) {
  Held<HostATETextLinesIteratorRef> walk(lineWalks().Release);
  ai::check(engineFrames().GetTextLinesIterator(engine, walk.out()));
  for (;;) {
    HostBool done = 0;
    ai::check(lineWalks().IsDone(walk.get(), &done));
    if (done != 0) break;
    // The reference lives for one pass of the loop, so the callback must not keep it; what it
    // needs later, such as the line's text range, it has to fetch itself.
    Held<HostATETextLineRef> line(lines().Release);
    ai::check(lineWalks().Item(walk.get(), line.out()));
    each(line.get());
    ai::check(lineWalks().Next(walk.get()));
  }
}

// Calls `each` with the line's glyph runs until it answers false.
void forEachRun(HostATETextLineRef line, const std::function<bool(HostATEGlyphRunRef)>& each) {
  Held<HostATEGlyphRunsIteratorRef> walk(runWalks().Release);
  ai::check(lines().GetGlyphRunsIterator(line, walk.out()));
  for (;;) {
    HostBool done = 0;
    ai::check(runWalks().IsDone(walk.get(), &done));
    if (done != 0) break;
    Held<HostATEGlyphRunRef> run(glyphRuns().Release);
    ai::check(runWalks().Item(walk.get(), run.out()));
    if (!each(run.get())) break;
    ai::check(runWalks().Next(walk.get()));
  }
}

HostRealPoint firstOrigin(HostATEGlyphRunRef run) {
  int32_t count = 0;
  // The first call passes no buffer and only learns the count. The vector holds at least one
  // element, so front() is valid even for a count of 0, but the point is then just (0, 0); callers
  // that need a real origin check the glyph count first.
  ai::check(glyphRuns().GetOrigins(run, nullptr, 0, &count));
  std::vector<HostRealPoint> origins(static_cast<size_t>(std::max(count, 1)));
  ai::check(glyphRuns().GetOrigins(run, origins.data(), count, &count));
  return origins.front();
}

std::u16string contentsOf(HostATETextRangeRef range) {
  int32_t length = 0;
  ai::check(ranges().GetSize(range, &length));
  std::u16string text(static_cast<size_t>(std::max(length, 0)), u'\0');
  // The length goes in as the buffer's size and comes back as what was written, so the string is
  // cut to it afterwards.
  if (length > 0) ai::check(ranges().GetContents(range, text.data(), length, &length));
  text.resize(static_cast<size_t>(std::max(length, 0)));
  return text;
}

// The page origin of the first glyph the frame sets; false when it sets none.
bool firstGlyphOrigin(HostArtHandle frame, HostRealPoint& out) {
  Held<HostATETextFrameRef> engine(engineFrames().Release);
  ai::check(textFrames().GetATETextFrame(frame, engine.out()));
  const HostRealMatrix m = hostMatrixOf(engine.get());
  bool found = false;
  forEachLine(engine.get(), [&](HostATETextLineRef line) {
    // forEachLine cannot be stopped early, so once a glyph is found the remaining lines are passed
    // over here. Leading lines without glyphs do not end the search.
    if (found) return;
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      int32_t glyphs = 0;
      ai::check(glyphRuns().GetSize(run, &glyphs));
      if (glyphs < 1) return true;
      out = pageOrigin(m, firstOrigin(run));
      found = true;
      return false;
    });
  });
  return found;
}

// The characters of `from` copied after the end of `to`, run by run with their features.
void copyCharacters(HostATETextRangeRef from, HostATETextRangeRef to) {
  const std::u16string text = contentsOf(from);
  if (text.empty()) return;
  int32_t start = 0;
  // Read before the insertion, because the copied characters begin where the target ended until
  // then.
  ai::check(ranges().GetEnd(to, &start));
  ai::check(ranges().InsertAfter(to, text.data(), static_cast<int32_t>(text.size())));
  Held<HostATETextRunsIteratorRef> walk(textRuns().Release);
  ai::check(ranges().GetTextRuns(from, walk.out()));
  // Position in the target of the run being copied. Starting at 0, runs of 5 and 3 characters are
  // set on the ranges 0 to 5 and 5 to 8, which matches the text inserted above because both follow
  // the same order.
  int32_t at = start;
  for (;;) {
    HostBool done = 0;
    ai::check(textRuns().IsDone(walk.get(), &done));
    if (done != 0) break;
    Held<HostATETextRangeRef> run(ranges().Release);
    ai::check(textRuns().Item(walk.get(), run.out()));
    int32_t size = 0;
    ai::check(ranges().GetSize(run.get(), &size));
    Held<HostATECharFeaturesRef> features(charFeatures().Release);
    ai::check(ranges().GetUniqueCharFeatures(run.get(), features.out()));
    Held<HostATETextRangeRef> target(ranges().Release);
    // A clone is narrowed to the run, so the caller's range keeps its own limits.
    ai::check(ranges().Clone(to, target.out()));
    ai::check(ranges().SetRange(target.get(), at, at + size));
    ai::check(ranges().SetLocalCharFeatures(target.get(), features.get()));
    at += size;
    ai::check(textRuns().Next(walk.get()));
  }
}

// The largest font size of the frame's first line (0 when it has no glyphs).
double largestFirstLineSize(HostArtHandle frame) {
  Held<HostATETextFrameRef> engine(engineFrames().Release);
  ai::check(textFrames().GetATETextFrame(frame, engine.out()));
  double largest = 0;
  bool first = true;
  forEachLine(engine.get(), [&](HostATETextLineRef line) {
    if (!first) return;
    first = false;
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      Held<HostATECharFeaturesRef> f(charFeatures().Release);
      ai::check(glyphRuns().GetCharFeatures(run, f.out()));
      HostBool assigned = 0;
      double size = 0;
      // A size that cannot be read or is not assigned does not count. If none counts the result is
      // 0, for which fontSizeReduction answers 1, and the line's sizes are left alone.
      if (charFeatures().GetFontSize(f.get(), &assigned, &size) == 0 && assigned != 0)
        largest = std::max(largest, size);
      return true;
    });
  });
  return largest;
}

// Every character of the first line whose size times `u` exceeds the limit gets its
// size divided by `w` and its scales multiplied by it, with the story's reflow held.
void reduceFirstLineSizes(HostArtHandle frame, double u, double w) {
  Held<HostATETextFrameRef> engine(engineFrames().Release);
  ai::check(textFrames().GetATETextFrame(frame, engine.out()));
  // Declared outside the callback because the range is needed after the line reference has been
  // released.
  Held<HostATETextRangeRef> line(ranges().Release);
  bool first = true;
  forEachLine(engine.get(), [&](HostATETextLineRef l) {
    if (!first) return;
    first = false;
    ai::check(lines().GetTextRange(l, line.out()));
  });
  if (!line) return;
  Held<HostATEStoryRef> story(stories().Release);
  ai::check(engineFrames().GetStory(engine.get(), story.out()));
  int32_t start = 0, end = 0;
  ai::check(ranges().GetStart(line.get(), &start));
  ai::check(ranges().GetEnd(line.get(), &end));
  ai::check(stories().SuspendReflow(story.get()));
  // Resumes reflow also when a check in the loop throws. It is declared after the story reference
  // and so is destroyed before it, while the story is still held.
  struct Resume {
    HostATEStoryRef story;
    ~Resume() { stories().ResumeReflow(story); }
  } resume{story.get()};
  // Goes character by character because size and scales may differ within the line, and each
  // character's new values depend on its own old ones.
  for (int32_t i = start; i < end; ++i) {
    Held<HostATETextRangeRef> one(ranges().Release);
    ai::check(ranges().Clone(line.get(), one.out()));
    ai::check(ranges().SetRange(one.get(), i, i + 1));
    Held<HostATECharFeaturesRef> now(charFeatures().Release);
    ai::check(ranges().GetUniqueCharFeatures(one.get(), now.out()));
    HostBool assigned = 0;
    double size = 0, h = 1, v = 1;
    if (charFeatures().GetFontSize(now.get(), &assigned, &size) != 0 || assigned == 0 ||
        size * u <= kLargestFontSize)
      continue;
    // A scale that cannot be read or is not assigned counts as 1, that is, unscaled.
    if (charFeatures().GetHorizontalScale(now.get(), &assigned, &h) != 0 || assigned == 0) h = 1;
    if (charFeatures().GetVerticalScale(now.get(), &assigned, &v) != 0 || assigned == 0) v = 1;
    Held<HostATECharFeaturesRef> next(charFeatures().Release);
    // Starts from an empty feature set and fills in three values only, so that adding it to the
    // character leaves font, colour and the rest as they were.
    ai::check(charFeatures().Initialize(next.out()));
    // Size and scales change in opposite directions, so the drawn height and width stay the same:
    // with w = 1.5, size 300 at scale 1 becomes size 200 at scale 1.5.
    ai::check(charFeatures().SetFontSize(next.get(), size / w));
    ai::check(charFeatures().SetHorizontalScale(next.get(), h * w));
    ai::check(charFeatures().SetVerticalScale(next.get(), v * w));
    ai::check(ranges().ReplaceOrAddLocalCharFeatures(one.get(), next.get()));
  }
}

bool isTextFrame(HostArtHandle art) {
  int16_t type = 0;
  return sAIArt->GetArtType(art, &type) == 0 && type == kTextFrameArt;
}

// Turns a frame upright (one that reads upside down stays upside down) about its anchor.
void straighten(HostArtHandle frame) {
  // The rotation is about the page origin and carries the anchor along, so its old place is noted
  // for the move back.
  const HostRealPoint a0 = anchorOf(frame);
  constexpr double kPi = std::numbers::pi;
  double theta = std::fmod(textFrameRotation(frame), 2 * kPi);
  // fmod keeps the sign of its first argument, so a negative angle needs one full turn added to
  // land in the range from 0 up to 2 pi that the tests below expect.
  if (theta < 0) theta += 2 * kPi;
  if (theta != 0 && std::fabs(theta - kPi) >= 0.000001) {
    // Up to a quarter turn either side of upright goes back to 0, the rest goes to a half turn. 30
    // degrees turns by -30; 350 turns by -350, the same as +10; 170 turns by +10 and ends at 180.
    const double turn = theta <= kPi / 2 || theta >= 3 * kPi / 2 ? -theta : kPi - theta;
    transform(frame, rotation(turn));
    const HostRealPoint a1 = anchorOf(frame);
    moveBy(frame, a0.h - a1.h, a0.v - a1.v);
  }
  setBBAccumRotation(frame, 0);
}

// One scaled line on its way into the stack. The anchor and bounds are taken after scaling, the
// largest font size before it.
struct LineRecord {
  HostArtHandle frame = nullptr;
  HostRealPoint anchor{};
  HostRealRect bounds{};
  double largestSize = 0;
};

}  // namespace

std::vector<HostArtHandle> collectScaleJustifyText() {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(
      set, count, {HostMatchingArtSpec{kTextFrameArt, hostart::kSelected, hostart::kSelected}});
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    int32_t type = -1;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    // Frames of another type, and those whose type cannot be read, are left out.
    if (textFrames().GetType(art, &type) == 0 && (type == kPointText || type == kAreaText))
      out.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

// Prefers the bounds of the outlined glyphs, since the frame's own bounds need not fit the letters
// tightly. The frame serves when there is no outline or the outline has no width. The temporary
// outline is gone by the time the caller has the rectangle.
HostRealRect measureText(HostArtHandle art) {
  if (isTextFrame(art)) {
    Outline outline(art);
    if (outline.art != nullptr) {
      const HostRealRect r = boundsOf(outline.art);
      if (r.right - r.left > 0) return r;
    }
  }
  return boundsOf(art);
}

// The starting block width for the dialog. It begins at 1, so the answer is never below the
// dialog's lower limit, even when no text can be outlined.
double largestStraightenedWidth(const std::vector<HostArtHandle>& texts) {
  double widest = 1.0;
  for (HostArtHandle t : texts) {
    Outline outline(t);
    if (outline.art == nullptr) continue;
    // The outline is turned upright and not the text, so measuring leaves the text itself
    // unchanged.
    if (const double theta = textFrameRotation(t); theta != 0)
      transform(outline.art, rotation(-theta), kWithChildren);
    HostRealRect r = boundsOf(outline.art);
    if (r.right - r.left <= 0) r = boundsOf(t);
    widest = std::max(widest, r.right - r.left);
  }
  return widest;
}

double fontSizeReduction(double scaledLargestSize) {
  // Negated so that a size that is not a number also gives 1, no reduction.
  if (!(scaledLargestSize > kLargestFontSize)) return 1;
  // Rounded up in hundredths; a quotient a hair above a hundredth by rounding stays there.
  const double hundredths = scaledLargestSize / kLargestFontSize * 100;
  const double nearest = std::round(hundredths);
  // Rounding up keeps the divided size within the limit. A ratio of 1.234 gives 123.4 hundredths
  // and so 1.24; a ratio of 1.1 that comes out as 110.00000000000001 stays 1.1 and does not become
  // 1.11.
  return (std::fabs(hundredths - nearest) < 1e-9 ? nearest : std::ceil(hundredths)) / 100;
}

// First notes range and origin of each line to keep, then builds a point text frame for each of
// them. The noted ranges still refer to the original text, so it has to exist until the copying is
// done, and is hidden only at the end.
void splitTextIntoLines(HostArtHandle text, ScaleJustifyLines& out) {
  int32_t orientation = 0, type = -1;
  ai::check(textFrames().GetOrientation(text, &orientation));
  ai::check(textFrames().GetType(text, &type));
  Held<HostATETextFrameRef> engine(engineFrames().Release);
  if (textFrames().GetATETextFrame(text, engine.out()) != 0 || !engine) return;
  // The engine's matrix as the host's.
  const HostRealMatrix m = hostMatrixOf(engine.get());

  struct Kept {
    // Held can be neither copied nor moved, so it sits behind a pointer to let the vector move its
    // elements.
    std::unique_ptr<Held<HostATETextRangeRef>> range;
    HostRealPoint origin;
  };
  std::vector<Kept> kept;
  int32_t lineCount = 0;
  forEachLine(engine.get(), [&](HostATETextLineRef line) {
    ++lineCount;
    bool keep = false;
    HostRealPoint origin{};
    // Every path answers false, so the first run alone decides about the line. If it has no
    // glyphs, or is a single forced break, the line is dropped and gets no frame.
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      int32_t glyphs = 0;
      ai::check(glyphRuns().GetSize(run, &glyphs));
      if (glyphs == 1) {
        Held<HostATETextRangeRef> r(ranges().Release);
        ai::check(glyphRuns().GetTextRange(run, r.out()));
        if (contentsOf(r.get()) == std::u16string(1, kForcedBreak)) return false;
      }
      if (glyphs > 0) {
        keep = true;
        origin = pageOrigin(m, firstOrigin(run));
      }
      return false;
    });
    if (!keep) return;
    auto range = std::make_unique<Held<HostATETextRangeRef>>(ranges().Release);
    ai::check(lines().GetTextRange(line, range->out()));
    kept.push_back({std::move(range), origin});
  });
  if (lineCount == 0) return;
  // Point text that is already one line is used itself and not hidden, so it has no entry in
  // out.hidden. The count includes dropped lines, so one line followed by a blank one is still
  // split. Area text is replaced even when it has one line, because the later steps need a point
  // text anchor.
  if (lineCount == 1 && type == kPointText) {
    out.lines.push_back(text);
    return;
  }

  for (const Kept& k : kept) {
    HostArtHandle frame = nullptr;
    if (textFrames().NewPointText(hostart::kPlaceBelow, text, orientation, {0, 0}, &frame) != 0 ||
        frame == nullptr)
      continue;
    // Gives the new frame the original's scale and rotation. Its position is only provisional and
    // is corrected once the characters are in.
    transform(frame, m);
    {
      Held<HostATETextRangeRef> whole(ranges().Release);
      ai::check(textFrames().GetATETextRange(frame, whole.out()));
      // Emptied first, so that nothing a new frame may contain ends up in front of the copied
      // characters.
      ai::check(ranges().Remove(whole.get()));
      copyCharacters(k.range->get(), whole.get());
    }
    HostRealPoint now{};
    // Both origins are page points, so their difference is the move: wanted (110, 480) and found
    // (100, 500) gives (10, -20). It has to follow the copying, as an empty frame has no glyph to
    // compare.
    if (firstGlyphOrigin(frame, now)) moveBy(frame, k.origin.h - now.h, k.origin.v - now.v);
    ai::check(sAIArt->TransferAttributes(text, frame, kAllAttributes));
    out.lines.push_back(frame);
  }
  ai::check(sAIArt->SetArtUserAttr(text, hostart::kHidden, hostart::kHidden));
  out.hidden.push_back(text);
}

void applyScaleJustify(const std::vector<HostArtHandle>& texts, const ScaleJustifyValues& values,
                       ScaleJustifyLines& out) {
  // Drops the handles of an earlier run. If a later step throws, the document and this list may be
  // half done, and the caller has to undo the changes.
  out = {};
  if (texts.empty()) return;
  double sum = 0;
  for (HostArtHandle t : texts) {
    const HostRealRect r = measureText(t);
    // Measured before any text is split or moved. Texts spanning 0 to 100 and 100 to 300 have
    // centres 50 and 200, which puts the axis at 125.
    sum += (r.left + r.right) / 2;
  }
  const double axis = sum / static_cast<double>(texts.size());
  for (HostArtHandle t : texts) splitTextIntoLines(t, out);

  std::vector<LineRecord> records;
  for (HostArtHandle frame : out.lines) {
    LineRecord rec;
    rec.frame = frame;
    rec.largestSize = largestFirstLineSize(frame);
    leftJustifyParagraphs(frame);
    straighten(frame);
    const HostRealRect measured = measureText(frame);
    const double w = measured.right - measured.left;
    // Too narrow to scale: left where the split put it, out of the stack.
    if (!(w >= kNarrowest)) continue;
    double u = values.blockWidth / w;
    if (const double reduce = fontSizeReduction(u * rec.largestSize); reduce != 1) {
      reduceFirstLineSizes(frame, u, reduce);
      // The host sets the smaller sizes a hair differently: the line is measured again so
      // that it still comes out at the block width.
      const HostRealRect again = measureText(frame);
      // If the second measurement is unusable, the factor from the first one stays.
      if (again.right - again.left >= kNarrowest)
        u = values.blockWidth / (again.right - again.left);
    }
    // Scaling works from the page origin, so it shifts the frame as well: with factor 2.5 an
    // anchor at (100, 200) lands on (250, 500) and is brought back by (-150, -300).
    const HostRealPoint before = anchorOf(frame);
    transform(frame, {u, 0, 0, u, 0, 0});
    const HostRealPoint after = anchorOf(frame);
    moveBy(frame, before.h - after.h, before.v - after.v);
    rec.anchor = anchorOf(frame);
    {
      Outline outline(frame);
      rec.bounds = boundsOf(outline.art != nullptr ? outline.art : frame);
    }
    records.push_back(rec);
  }
  std::stable_sort(records.begin(), records.end(), [](const LineRecord& a, const LineRecord& b) {
    // Page y grows upwards, so the highest line comes first, whichever text it came from. The
    // stable sort keeps lines of equal height in the order of the split.
    return a.anchor.v > b.anchor.v;
  });
  if (records.empty()) return;
  double h = records.front().bounds.top;
  for (size_t i = 0; i < records.size(); ++i) {
    const HostRealRect& b = records[i].bounds;
    // The first line moves only sideways and fixes the top of the stack; the others are also set
    // with their top at h.
    moveBy(records[i].frame, axis - (b.left + b.right) / 2, i == 0 ? 0 : h - b.top);
    // The top of the next line: a line from 500 down to 460 with a spacing of 10 puts it at 450. A
    // negative spacing lets lines overlap.
    h = h - (b.top - b.bottom) - values.lineSpacing;
  }
}

// The step that makes the result final, to be called only after applyScaleJustify has succeeded.
// The handles in made.hidden are dead afterwards and must not be used again.
void finishScaleJustify(const ScaleJustifyLines& made) {
  for (HostArtHandle art : made.hidden) sAIArt->DisposeArt(art);
  for (HostArtHandle art : made.lines)
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

}  // namespace tracewise::snapacts
