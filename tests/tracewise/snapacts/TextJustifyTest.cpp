// Left-justifying a text frame's paragraphs in the headless host: the lines the host sets
// afterwards are compared with those of a twin frame that was never justified otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolbaseHost.h"
#include "host/AIError.h"
#include "host/TextEngineSuites.h"
#include "tracewise/snapacts/TextAwareReflect.h"

namespace {

using namespace tracewise;

// Lays out area text in a headless host, justifies it right or centred, runs leftJustifyParagraphs
// on it and compares the resulting lines with a frame that was left alone. SetUp has to run first,
// because the helpers work through the suite pointers it fetches and the test fills the global
// suite slots from the same list. Helpers that take a reference from the host release it
// themselves, except wholeRange, which hands its range to the caller. Text past the box counts as
// well: it is set and read through the overflow range, while line positions come from the host's
// line iterator.
class TextJustify : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    frames = acquire<HostTextFrameSuite>();
    engine = acquire<HostATETextFrameSuite>();
    ranges = acquire<HostATETextRangeSuite>();
    features = acquire<HostATEParaFeaturesSuite>();
    held = {{kTextFrameSlot, frames},
            {kATETextFrameSlot, engine},
            {103, features},
            {104, acquire<HostATEParagraphSuite>()},
            {105, acquire<HostATEParagraphsIteratorSuite>()},
            {116, ranges}};
    // TearDown walks the same list to null these slots, so an entry added to held is both filled
    // and cleared.
    for (auto [slot, suite] : held) gHeldSuites[slot] = suite;
  }
  void TearDown() override {
    for (auto [slot, suite] : held) gHeldSuites[slot] = nullptr;
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    ToolbaseHostTest::TearDown();
  }

  // Area text in the box (left, bottom) to (left + 200, bottom + 30), holding `text`.
  HostArtHandle areaText(double left, double bottom, const std::u16string& text) {
    HostArtHandle box = newPath(
        {{left, bottom}, {left + 200, bottom}, {left + 200, bottom + 30}, {left, bottom + 30}},
        true);
    HostArtHandle frame = nullptr;
    EXPECT_EQ(frames->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, box, &frame), 0);
    HostATETextRangeRef r = nullptr;
    EXPECT_EQ(frames->GetATETextRange(frame, &r), 0);
    // The length is counted in UTF-16 units and passed explicitly, so no terminator is relied on.
    EXPECT_EQ(ranges->InsertAfter(r, text.data(), static_cast<int32_t>(text.size())), 0);
    ranges->Release(r);
    sAIArt->DisposeArt(box);
    return frame;
  }
  // The caller must release the returned range; only the frame reference is released here. With
  // overflow true the range also takes in text that does not fit the box.
  HostATETextRangeRef wholeRange(HostArtHandle frame, bool overflow) {
    HostATETextFrameRef f = nullptr;
    EXPECT_EQ(frames->GetATETextFrame(frame, &f), 0);
    HostATETextRangeRef r = nullptr;
    EXPECT_EQ(engine->GetTextRange(f, overflow ? 1 : 0, &r), 0);
    engine->Release(f);
    return r;
  }
  int32_t size(HostATETextRangeRef r) {
    int32_t n = 0;
    ranges->GetSize(r, &n);
    return n;
  }
  // The feature set starts fresh and carries the justification alone, and it goes onto the range
  // with overflow so hidden paragraphs change too.
  void justify(HostArtHandle frame, int32_t value) {
    HostATETextRangeRef r = wholeRange(frame, true);
    HostATEParaFeaturesRef p = nullptr;
    ASSERT_EQ(features->Initialize(&p), 0);
    ASSERT_EQ(features->SetJustification(p, value), 0);
    ASSERT_EQ(ranges->SetLocalParaFeatures(r, p), 0);
    features->Release(p);
    ranges->Release(r);
  }
  // The justification every paragraph of the frame, overflow included, shares; -1 mixed.
  int32_t justification(HostArtHandle frame) {
    HostATETextRangeRef r = wholeRange(frame, true);
    HostATEParaFeaturesRef p = nullptr;
    EXPECT_EQ(ranges->GetUniqueParaFeatures(r, &p), 0);
    HostBool assigned = 0;
    int32_t value = -1;
    features->GetJustification(p, &assigned, &value);
    features->Release(p);
    ranges->Release(r);
    // A value counts only when the host reports it as assigned, so 0 means left throughout and
    // cannot be confused with "no common value".
    return assigned != 0 ? value : -1;
  }
  // Where the host sets each line, relative to the frame's left: its baseline's start and end.
  std::vector<HostATELine> lines(HostArtHandle frame, double left) {
    const auto* iterators = acquire<HostATETextLinesIteratorSuite>();
    const auto* lineSuite = acquire<HostATETextLineSuite>();
    const auto* arrays = acquire<HostATEArrayLineSuite>();
    HostATETextFrameRef f = nullptr;
    EXPECT_EQ(frames->GetATETextFrame(frame, &f), 0);
    HostATETextLinesIteratorRef it = nullptr;
    EXPECT_EQ(engine->GetTextLinesIterator(f, &it), 0);
    std::vector<HostATELine> out;
    for (HostBool done = 0; iterators->IsDone(it, &done) == 0 && done == 0; iterators->Next(it)) {
      HostATETextLineRef line = nullptr;
      iterators->Item(it, &line);
      HostATEArrayLineRef a = nullptr;
      lineSuite->GetBaselines(line, &a);
      HostATELine b{};
      // Only a line's first baseline is taken. A line without one adds no entry, which the size
      // checks in the test would show.
      if (arrays->Item(a, 0, &b) == 0)
        out.push_back({{b.start.h - left, b.start.v}, {b.end.h - left, b.end.v}});
      arrays->Release(a);
      lineSuite->Release(line);
    }
    iterators->Release(it);
    engine->Release(f);
    return out;
  }

  const HostTextFrameSuite* frames = nullptr;
  const HostATETextFrameSuite* engine = nullptr;
  const HostATETextRangeSuite* ranges = nullptr;
  const HostATEParaFeaturesSuite* features = nullptr;
  std::vector<std::pair<int32_t, const void*>> held;
};

TEST_F(TextJustify, EveryParagraphIsSetLikeTextThatWasAlwaysLeftJustified) {
  const std::u16string text = u"One\nTwo words here\nThree\nFour is hidden";
  // The twin is set where the host puts text that was never justified otherwise.
  HostArtHandle twin = areaText(0, 300, text);
  for (int32_t from : {1, 2}) {
    SCOPED_TRACE(from == 1 ? "right" : "centre");
    HostArtHandle frame = areaText(0, 100, text);
    {
      HostATETextRangeRef shown = wholeRange(frame, false), all = wholeRange(frame, true);
      ASSERT_LT(size(shown), size(all)) << "the last paragraphs overflow the box";
      ranges->Release(shown);
      ranges->Release(all);
    }
    justify(frame, from);
    const std::vector<HostATELine> before = lines(frame, 0), expected = lines(twin, 0);
    ASSERT_GE(expected.size(), 2u);
    // Lines are compared by index, so both frames must break the text into the same number of
    // lines.
    ASSERT_EQ(before.size(), expected.size());
    // Without this check the test could pass even if justify had moved nothing.
    EXPECT_GT(before[0].start.h, expected[0].start.h + 10) << "the justification took";

    tracewise::snapacts::leftJustifyParagraphs(frame);
    EXPECT_EQ(justification(frame), 0) << "the overflow's paragraphs too";
    const std::vector<HostATELine> after = lines(frame, 0);
    ASSERT_EQ(after.size(), expected.size());
    // The boxes' bottoms are at 100 and 300. A baseline 20 above each lies at 120 and 320, or -120
    // and -320 counted downwards, so adding 100 and 300 gives -20 for both.
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_DOUBLE_EQ(after[i].start.h, expected[i].start.h) << "line " << i;
      EXPECT_DOUBLE_EQ(after[i].end.h, expected[i].end.h) << "line " << i;
      // The baselines come in ruler coordinates, which run downwards.
      EXPECT_NEAR(after[i].start.v + 100, expected[i].start.v + 300, 1e-9) << "line " << i;
    }
    sAIArt->DisposeArt(frame);
  }
}

TEST_F(TextJustify, ArtThatIsNotTextThrowsTheHostsCode) {
  HostArtHandle square = newSquare(10, 10, 20);
  try {
    tracewise::snapacts::leftJustifyParagraphs(square);
    // Reached only when nothing was thrown; an exception of another type escapes the catch and
    // fails the test as well.
    ADD_FAILURE() << "a path has no paragraphs";
  } catch (const ai::Error& e) {
    EXPECT_NE(e.code(), 0);
  }
}

}  // namespace
