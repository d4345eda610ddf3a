// applyRandomization as a run plays it back: every path of a drawing of N squares rotated,
// and every character of one text of N characters given an opacity (text as characters).
// Counters: art or characters per second, which stay flat while the growth is linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Text.h"
#include "scatterly/engine/Randomize.h"

namespace {

namespace doc = qxhost::doc;

// The type of the slot picks Suite, so the name and version asked for can't drift from the pointer
// they fill. The call writes through an untyped pointer, hence the local and the cast.
template <class Suite>
void acquireInto(const HostBasicSuite* basic, const Suite*& slot) {
  const void* p = nullptr;
  basic->AcquireSuite(Suite::kName, Suite::kVersion, &p);
  slot = static_cast<const Suite*>(p);
}

// Suite appears in no function argument, so callers must spell it out. The pointer goes straight
// into that suite's own instance of the variable template.
template <class Suite>
void acquireEngine(const HostBasicSuite* basic) {
  basic->AcquireSuite(Suite::kName, Suite::kVersion, &gTextEngineSuite<Suite>);
}

// The first call builds the host and fills the suite pointers; later calls return the same one. It
// is never deleted, so handles kept in the static caches don't outlive it at exit.
qxhost::Host& host() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    const HostBasicSuite* b = made->basicSuite();
    gBasicSuite = b;
    acquireInto(b, sAIArt);
    acquireInto(b, sAIPath);
    acquireInto(b, sAIDictionary);
    acquireInto(b, sAICountedObject);
    // This suite's name and version are free constants, not members of a suite type, so
    // acquireInto can't be used.
    b->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                    reinterpret_cast<const void**>(&sAIUnicodeString));
    acquireInto(b, sAIRealMath);
    acquireInto(b, sAIDocument);
    acquireInto(b, sAIArtStyle);
    acquireInto(b, sAIArtStyleParser);
    acquireInto(b, sAIGroup);
    for (const HostSuiteRow& row : scatterly::engineSuiteRows()) acquireSuiteRow(b, row);
    acquireEngine<HostATETextRangeSuite>(b);
    acquireEngine<HostATEStorySuite>(b);
    acquireEngine<HostATECharFeaturesSuite>(b);
    acquireEngine<HostTextEnginePaintSuite>(b);
    // Runs once, before either drawing is made, because both constructors call host() first. A
    // clear after that point would hit the cached drawings.
    doc::Model::current().clear();
    return made;
  }();
  return *h;
}

struct Squares {
  std::vector<HostArtHandle> art;
  explicit Squares(int n) {
    host();
    doc::Model::current().newDocument("squares", {0, 1000, 1000, 0});
    for (int i = 0; i < n; ++i) {
      HostArtHandle a = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
      // The grid is 100 by 100 with a pitch of 10, which keeps everything inside the 1000-unit
      // page. Square 12345 gets x = 45 * 10 = 450 and y = 23 * 10 = 230, the same place as square
      // 2345.
      const double x = i % 100 * 10, y = i / 100 % 100 * 10;
      std::vector<HostPathSegment> s;
      for (HostRealPoint p : {HostRealPoint{x, y}, HostRealPoint{x + 5, y},
                              HostRealPoint{x + 5, y + 5}, HostRealPoint{x, y + 5}})
        s.push_back({p, p, p, 1});
      sAIPath->SetPathSegmentCount(a, 4);
      sAIPath->SetPathSegments(a, 0, 4, s.data());
      sAIPath->SetPathClosed(a, true);
      art.push_back(a);
    }
  }
};

struct Text {
  HostArtHandle frame = nullptr;
  explicit Text(int n) {
    host();
    doc::Model& m = doc::Model::current();
    m.newDocument("text", {0, 1000, 1000, 0});
    doc::ArtRef ref;
    qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {10, 900}, ref);
    qxhost::text::Story story;
    // Lines of 80 characters, so that the layout stays a page of text.
    for (int i = 0; i < n; ++i) story.chars += (i % 81 == 80) ? U'\r' : U'a' + i % 26;
    // The returns count towards n: for n = 100, index 80 is a return and the other 99 are letters.
    qxhost::text::setStory(m, ref, story);
    frame = reinterpret_cast<HostArtHandle>(ref.bits());
  }
};

// Each T has its own map, with one drawing per size. The library may call a benchmark function
// several times while it settles the iteration count, and this keeps the building from being
// repeated. Changes made by earlier runs stay in the drawing.
template <class T>
T& cached(int n) {
  static std::map<int, std::unique_ptr<T>> made;
  auto& p = made[n];
  if (!p) p = std::make_unique<T>(n);
  return *p;
}

void BM_RotatePaths(benchmark::State& state) {
  Squares& d = cached<Squares>(static_cast<int>(state.range(0)));
  scatterly::GaussianSource gaussian;
  scatterly::RandomDraws draws(gaussian);
  scatterly::SeedGenerator seeds;
  // Built once outside the timed loop, so the draws carry on from one iteration to the next
  // instead of restarting.
  scatterly::RandomizeContext context{draws, seeds};
  scatterly::KindSettings s;
  s.kind = scatterly::kRotation;
  for (auto _ : state)
    for (HostArtHandle a : d.art)
      benchmark::DoNotOptimize(scatterly::applyRandomization(a, s, context));
  // The library multiplies the value by the iterations and divides by the time: 1000 paths over 50
  // iterations in 2 s give 25000 art/s.
  state.counters["art/s"] = benchmark::Counter(static_cast<double>(d.art.size()),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

void BM_OpacityOfCharacters(benchmark::State& state) {
  Text& t = cached<Text>(static_cast<int>(state.range(0)));
  scatterly::GaussianSource gaussian;
  scatterly::RandomDraws draws(gaussian);
  scatterly::SeedGenerator seeds;
  scatterly::RandomizeContext context{draws, seeds};
  context.textAsCharacters = true;
  scatterly::KindSettings s;
  s.kind = scatterly::kOpacity;
  // One call handles the whole frame, so the counter below takes its count from the argument.
  for (auto _ : state) benchmark::DoNotOptimize(scatterly::applyRandomization(t.frame, s, context));
  state.counters["chars/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// At 100000 the squares lie ten deep on each grid place.
BENCHMARK(BM_RotatePaths)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Characters stop at 10^3: each character's features set through the headless host copy
// and set its whole story, so a text of 10^4 would take minutes a run (README.md).
BENCHMARK(BM_OpacityOfCharacters)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
