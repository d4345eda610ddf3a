// Remove Paragraph Breaks' replacement over a text range of 10^3 to 10^5 breaks in the
// headless host: the search again from the range's start after each replacement, beside the
// module's replaceAllInRange, which goes on from the replacement and gives the same text
// (checked before timing). Both edit the story through the same range calls, one
// replacement at a time. The module's form is timed twice: the two rows' ratio is the run's
// noise floor. Then Break Text Apart into glyphs of one area text of 10^4 characters.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "TextSuites.h"
#include "host/AIError.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Fonts.h"
#include "qxhost/Host.h"
#include "qxhost/Text.h"

namespace {

using namespace pathmend::textengine;

struct Fixture {
  qxhost::Host host;
  Fixture() {
    acquire(sAIArt), acquire(sAIArtSet), acquire(qxartkit::sAITextFrame);
    acquire(pathmend::sAITransformArt), acquire(pathmend::sAIHardSoft), acquire(sAIDocument);
    acquire(sAIMatchingArt), acquire(sAIPath), acquire(sAIPathStyle), acquire(sAIDictionary);
    acquire(sAICountedObject), acquire(sAIUndo), acquire(sAIGroup);
    const void* unicode = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                        &unicode) != 0)
      std::abort();
    sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(unicode);
    const void* p = nullptr;
#define QX_ACQUIRE_ENGINE(Suite)                                                             \
  if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort(); \
  gTextEngineSuite<Suite> = p;
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
  }
  template <class Suite>
  void acquire(const Suite*& pointer) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// A point text of `breaks` paragraphs "word" on a fresh drawing; its whole range.
HostATETextRangeRef storyOfBreaks(int breaks, HostArtHandle& frame) {
  fixture();
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  m.clear();
  qxhost::color::Resources::current().clear();
  m.newDocument("breaks", {0, 600, 600, 0});
  if (qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {50, 550},
                                           &frame) != 0)
    std::abort();
  qxhost::text::Story s;
  for (int i = 0; i < breaks; ++i) s.chars += U"word\r";
  s.defaults.font = qxhost::text::fontIndex("DejaVuSans");
  s.features.assign(s.chars.size(), s.defaults);
  if (qxhost::text::setStory(m, qxhost::color::refOf<qxhost::doc::ArtRef>(frame), s) != 0)
    std::abort();
  HostATETextRangeRef range = nullptr;
  if (qxartkit::sAITextFrame->GetATETextRange(frame, &range) != 0) std::abort();
  return range;
}

// The search again from the range's start after every replacement.
int32_t replaceFromTheStart(HostATETextRangeRef range, const std::u16string& search,
                            const std::u16string& replacement) {
  const int32_t start = rangeStart(range);
  std::u16string text = rangeText(range);
  int32_t count = 0;
  for (;;) {
    const size_t at = text.find(search);
    if (at == std::u16string::npos) break;
    const int32_t pos = start + static_cast<int32_t>(at);
    Range match = subRange(range, pos, pos + static_cast<int32_t>(search.size()));
    ai::check(ranges().Remove(match.get()));
    ai::check(ranges().InsertAfter(match.get(), replacement.data(),
                                   static_cast<int32_t>(replacement.size())));
    text.replace(at, search.size(), replacement);
    ++count;
  }
  ai::check(ranges().SetRange(range, start, start + static_cast<int32_t>(text.size())));
  return count;
}

using Form = int32_t (*)(HostATETextRangeRef, const std::u16string&, const std::u16string&);

template <Form F>
void BM_Replace(benchmark::State& state) {
  const int breaks = static_cast<int>(state.range(0));
  // Checked once a size (the repetitions come back here).
  static std::set<int> checked;
  if (breaks <= 10000 && checked.insert(breaks).second) {
    HostArtHandle a = nullptr, b = nullptr;
    HostATETextRangeRef ra = storyOfBreaks(breaks, a);
    replaceFromTheStart(ra, u"\r", u" ");
    const std::u16string byStart = rangeText(ra);
    ranges().Release(ra);
    HostATETextRangeRef rb = storyOfBreaks(breaks, b);
    pathmend::replaceAllInRange(rb, u"\r", u" ");
    if (rangeText(rb) != byStart || byStart.find(u'\r') != std::u16string::npos) std::abort();
    ranges().Release(rb);
  }
  for (auto _ : state) {
    state.PauseTiming();
    HostArtHandle frame = nullptr;
    HostATETextRangeRef range = storyOfBreaks(breaks, frame);
    state.ResumeTiming();
    benchmark::DoNotOptimize(F(range, u"\r", u" "));
    state.PauseTiming();
    ranges().Release(range);
    state.ResumeTiming();
  }
}

void BM_FromTheStart(benchmark::State& s) { BM_Replace<replaceFromTheStart>(s); }
void BM_Forward(benchmark::State& s) { BM_Replace<pathmend::replaceAllInRange>(s); }
void BM_ForwardAgain(benchmark::State& s) { BM_Replace<pathmend::replaceAllInRange>(s); }

BENCHMARK(BM_FromTheStart)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Forward)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForwardAgain)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// Break Text Apart into glyphs: an area text 500 pt wide of 10^4 characters (words of five
// letters), every glyph its own point text.
void BM_BreakIntoGlyphs(benchmark::State& state) {
  const int chars = static_cast<int>(state.range(0));
  size_t pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixture();
    qxhost::doc::Model& m = qxhost::doc::Model::current();
    m.clear();
    qxhost::color::Resources::current().clear();
    m.newDocument("area", {0, 4000, 600, 0});
    HostArtHandle path = nullptr, frame = nullptr;
    if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &path) != 0) std::abort();
    std::vector<HostPathSegment> corners;
    for (HostRealPoint p : {HostRealPoint{50, 3950}, HostRealPoint{550, 3950},
                            HostRealPoint{550, 50}, HostRealPoint{50, 50}})
      corners.push_back({p, p, p, 1});
    if (sAIPath->SetPathSegmentCount(path, 4) != 0 ||
        sAIPath->SetPathSegments(path, 0, 4, corners.data()) != 0 ||
        sAIPath->SetPathClosed(path, 1) != 0 ||
        qxartkit::sAITextFrame->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, path, &frame) !=
            0)
      std::abort();
    sAIArt->DisposeArt(path);
    qxhost::text::Story s;
    for (int i = 0; static_cast<int>(s.chars.size()) < chars; ++i)
      s.chars += i % 6 == 5 ? U' ' : static_cast<char32_t>(U'a' + i % 26);
    s.chars.resize(static_cast<size_t>(chars));
    s.defaults.font = qxhost::text::fontIndex("DejaVuSans");
    s.defaults.size = 10;
    s.features.assign(s.chars.size(), s.defaults);
    if (qxhost::text::setStory(m, qxhost::color::refOf<qxhost::doc::ArtRef>(frame), s) != 0)
      std::abort();
    std::vector<HostArtHandle> made;
    state.ResumeTiming();
    if (!pathmend::breakTextFrame(frame, 2, made)) std::abort();
    pieces = made.size();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_BreakIntoGlyphs)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The same again: the two rows' ratio is the run's noise floor.
void BM_BreakIntoGlyphsAgain(benchmark::State& state) { BM_BreakIntoGlyphs(state); }
BENCHMARK(BM_BreakIntoGlyphsAgain)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
