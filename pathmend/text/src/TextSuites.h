// The text engine's tables as the text operations call them, counted objects released at
// the end of their scope, and engine errors raised as ai::Error.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "host/AIError.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/TextEngineImports.h"

namespace pathmend::textengine {

template <class Suite>
const Suite& suite() {
  const auto* s = static_cast<const Suite*>(gTextEngineSuite<Suite>);
  if (s == nullptr) throw ai::Error(hosterr::kBadParameter);
  return *s;
}
inline const HostATETextFrameSuite& frames() { return suite<HostATETextFrameSuite>(); }
inline const HostATETextRangeSuite& ranges() { return suite<HostATETextRangeSuite>(); }
inline const HostATETextLinesIteratorSuite& lineIterators() {
  return suite<HostATETextLinesIteratorSuite>();
}
inline const HostATETextLineSuite& lines() { return suite<HostATETextLineSuite>(); }
inline const HostATEArrayLineSuite& lineArrays() { return suite<HostATEArrayLineSuite>(); }
inline const HostATEGlyphRunsIteratorSuite& runIterators() {
  return suite<HostATEGlyphRunsIteratorSuite>();
}
inline const HostATEGlyphRunSuite& runs() { return suite<HostATEGlyphRunSuite>(); }
inline const HostATETextRunsIteratorSuite& textRuns() {
  return suite<HostATETextRunsIteratorSuite>();
}
inline const HostATECharFeaturesSuite& charFeatures() { return suite<HostATECharFeaturesSuite>(); }
inline const HostATEParaFeaturesSuite& paraFeatures() { return suite<HostATEParaFeaturesSuite>(); }
inline const HostATETextRangesSuite& rangeLists() { return suite<HostATETextRangesSuite>(); }
inline const HostATEDocumentTextResourcesSuite& documentText() {
  return suite<HostATEDocumentTextResourcesSuite>();
}
inline const HostATEFindSuite& finds() { return suite<HostATEFindSuite>(); }

// A counted engine object released when the holder goes.
template <class Suite, class Ref>
class Held {
 public:
  Held() = default;
  explicit Held(Ref r) : ref_(r) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Held(Held&& o) noexcept : ref_(std::exchange(o.ref_, nullptr)) {}
  Held& operator=(Held&& o) noexcept {
    if (this != &o) {
      reset();
      ref_ = std::exchange(o.ref_, nullptr);
    }
    return *this;
  }
  ~Held() { reset(); }
  void reset() {
    if (ref_ != nullptr && gTextEngineSuite<Suite> != nullptr) suite<Suite>().Release(ref_);
    ref_ = nullptr;
  }
  Ref get() const { return ref_; }
  Ref* out() {
    reset();
    return &ref_;
  }
  Ref release() { return std::exchange(ref_, nullptr); }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  Ref ref_ = nullptr;
};
using Frame = Held<HostATETextFrameSuite, HostATETextFrameRef>;
using Range = Held<HostATETextRangeSuite, HostATETextRangeRef>;
using LineIterator = Held<HostATETextLinesIteratorSuite, HostATETextLinesIteratorRef>;
using Line = Held<HostATETextLineSuite, HostATETextLineRef>;
using LineArray = Held<HostATEArrayLineSuite, HostATEArrayLineRef>;
using RunIterator = Held<HostATEGlyphRunsIteratorSuite, HostATEGlyphRunsIteratorRef>;
using Run = Held<HostATEGlyphRunSuite, HostATEGlyphRunRef>;
using TextRunIterator = Held<HostATETextRunsIteratorSuite, HostATETextRunsIteratorRef>;
using CharFeatures = Held<HostATECharFeaturesSuite, HostATECharFeaturesRef>;
using ParaFeatures = Held<HostATEParaFeaturesSuite, HostATEParaFeaturesRef>;
using RangeList = Held<HostATETextRangesSuite, HostATETextRangesRef>;
using TextResources = Held<HostATEDocumentTextResourcesSuite, HostATEDocumentTextResourcesRef>;
using Find = Held<HostATEFindSuite, HostATEFindRef>;

// The art's engine frame; empty when it has none.
Frame frameOf(HostArtHandle art);
int32_t rangeStart(HostATETextRangeRef r);
int32_t rangeEnd(HostATETextRangeRef r);
std::u16string rangeText(HostATETextRangeRef r);
Range cloneRange(HostATETextRangeRef r);
Range subRange(HostATETextRangeRef r, int32_t start, int32_t end);
// The whole text of the frame, overflow included.
Range frameRange(HostATETextFrameRef frame);
// Character rotation (degrees) of the range's first character; 0 for an empty range.
double firstCharRotation(HostATETextRangeRef r);

// Calls `each(line)` for every line of the frame in order; a callback answering a bool
// stops the walk when it answers false.
template <class F>
void forEachLine(HostATETextFrameRef frame, F each) {
  LineIterator it;
  ai::check(frames().GetTextLinesIterator(frame, it.out()));
  for (;;) {
    HostBool done = 1;
    ai::check(lineIterators().IsDone(it.get(), &done));
    if (done) return;
    Line line;
    ai::check(lineIterators().Item(it.get(), line.out()));
    if constexpr (std::is_void_v<std::invoke_result_t<F&, HostATETextLineRef>>) {
      each(line.get());
    } else if (!each(line.get())) {
      return;
    }
    ai::check(lineIterators().Next(it.get()));
  }
}

// Calls `each(run)` for every glyph run of the line in order; a callback answering a bool
// stops the walk when it answers false.
template <class F>
void forEachRun(HostATETextLineRef line, F each) {
  RunIterator it;
  ai::check(lines().GetGlyphRunsIterator(line, it.out()));
  for (;;) {
    HostBool done = 1;
    ai::check(runIterators().IsDone(it.get(), &done));
    if (done) return;
    Run run;
    ai::check(runIterators().Item(it.get(), run.out()));
    if constexpr (std::is_void_v<std::invoke_result_t<F&, HostATEGlyphRunRef>>) {
      each(run.get());
    } else if (!each(run.get())) {
      return;
    }
    ai::check(runIterators().Next(it.get()));
  }
}

}  // namespace pathmend::textengine

namespace pathmend {

// A point text directly below `source` with the source's attributes, transformed by
// `artworkMatrix` (its anchor at the origin before).
HostArtHandle newPointTextBelow(HostArtHandle source, const HostRealMatrix& artworkMatrix);
// Moves the art so that its first glyph's origin lands on `target` (engine page).
void moveFirstGlyphOnto(HostArtHandle art, HostRealPoint target);
// Appends the characters of `from` with their features and their paragraph's.
void appendRangeText(HostArtHandle art, HostATETextRangeRef from);
// Appends the characters of `from` with their own character features; the art's text keeps
// its paragraph features.
void appendRangeCharacters(HostArtHandle art, HostATETextRangeRef from);

}  // namespace pathmend
