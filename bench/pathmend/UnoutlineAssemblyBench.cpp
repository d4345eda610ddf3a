// Unoutline Text's repeated glyphs and its line forming:
// - BM_RepeatByWalk / BM_RepeatByWalkAgain (the noise floor) / BM_RepeatByIndex: N/2 glyph
//   outlines of DejaVu Sans made by the headless host (the 52 Latin letters at N/104 sizes)
//   as templates and N/2 shifted repeats of them looked up, every template tried beside the
//   index by counts and first step. Both are checked to find the same template for every
//   repeat before timing.
// - BM_LinesByScan / BM_LinesByScanAgain / BM_LinesByHeightIndex: N placed glyphs, ten to a
//   line, lines 1.2 x 10 pt apart, in a shuffled order, formed into lines by the scan over
//   every later glyph beside the glyphs sorted by height; both checked to give the same lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "BenchSuites.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/GlyphAssembly.h"
#include "pathmend/unoutline/GlyphMatching.h"
#include "pathmend/unoutline/UnoutlineText.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using namespace pathmend;
using qxbench::acquire;

struct Repeats {
  UnoutlineState state;
  std::vector<HostArtHandle> arts;
  std::vector<std::vector<Contour>> contours;
};

// One glyph outline of `ch` at `size` with its baseline starting at `origin`.
HostArtHandle letter(HostFontKey font, char16_t ch, double size, HostRealPoint origin) {
  const char16_t text[2] = {ch, 0};
  HostUnicodeString s = nullptr;
  sAIUnicodeString->NewFromUTF16(text, -1, &s);
  HostArtHandle group = nullptr;
  sAIFont->CreateOutlines(font, s, size, &origin, &group);
  sAIUnicodeString->Dispose(s);
  HostArtHandle glyph = nullptr;
  sAIArt->GetArtFirstChild(group, &glyph);
  sAIArt->ReorderArt(glyph, hostart::kPlaceAbove, group);
  sAIArt->DisposeArt(group);
  return glyph;
}

struct Session {
  qxhost::Host host;
  HostFontKey sans = nullptr;
  std::map<int64_t, std::unique_ptr<Repeats>> repeats;

  Session() {
    qxhost::doc::Model::current().newDocument("bench", {0, 20000, 20000, 0});
    gBasicSuite = host.basicSuite();
    acquire(sAIArt), acquire(sAIPath), acquire(sAIFont);
    if (SuiteSet::acquireRow(QX_IMPORT_SUITE(kHostUnicodeStringSuite,
                                             kHostUnicodeStringSuiteVersion, sAIUnicodeString)))
      std::abort();
    sAIFont->FindFont("DejaVuSans", &sans);
  }

  Repeats& of(int64_t n) {
    std::unique_ptr<Repeats>& r = repeats[n];
    if (r) return *r;
    r = std::make_unique<Repeats>();
    const char16_t letters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int64_t sizes = std::max<int64_t>(1, n / 104);
    for (int64_t k = 0; k < sizes; ++k)
      for (size_t c = 0; c < 52; ++c) {
        const double size = 8 + 0.25 * static_cast<double>(k);
        const HostRealPoint at{20.0 * static_cast<double>(c), 40.0 * static_cast<double>(k)};
        GlyphTemplate t;
        t.sourceArt = t.text = letter(sans, letters[c], size, at);
        const std::vector<Contour> contours = artContours(t.sourceArt);
        size_t anchors = 0;
        for (const Contour& x : contours) anchors += x.size();
        t.glyph.match.contourCount = static_cast<int16_t>(contours.size());
        t.glyph.match.segmentCount = static_cast<int16_t>(anchors);
        r->state.glyphTemplates.push_back(t);
        HostArtHandle repeat = letter(sans, letters[c], size, {at.h + 5000, at.v + 3});
        r->arts.push_back(repeat);
        r->contours.push_back(artContours(repeat));
      }
    // The same template for every repeat, whichever way it is found.
    size_t found = 0;
    for (size_t i = 0; i < r->arts.size(); ++i) {
      HostRealPoint a{}, b{};
      const int32_t walk = findRepeatTemplateByWalk(r->state, r->arts[i], r->contours[i], a);
      const int32_t index = findRepeatTemplate(r->state, r->arts[i], r->contours[i], b);
      if (walk != index) {
        std::fprintf(stderr, "the lookups differ at %zu: %d, %d\n", i, walk, index);
        std::abort();
      }
      found += walk >= 0 ? 1 : 0;
    }
    std::fprintf(stderr, "%zu templates, %zu repeats, %zu found\n", r->state.glyphTemplates.size(),
                 r->arts.size(), found);
    return *r;
  }
};

Session& session() {
  static Session s;
  return s;
}

void lookUpRepeats(benchmark::State& state, bool index) {
  Repeats& r = session().of(state.range(0));
  for (auto _ : state)
    for (size_t i = 0; i < r.arts.size(); ++i) {
      HostRealPoint o{};
      const int32_t t = index ? findRepeatTemplate(r.state, r.arts[i], r.contours[i], o)
                              : findRepeatTemplateByWalk(r.state, r.arts[i], r.contours[i], o);
      benchmark::DoNotOptimize(t);
    }
  state.counters["templates"] = static_cast<double>(r.state.glyphTemplates.size());
}

void BM_RepeatByWalk(benchmark::State& state) { lookUpRepeats(state, false); }
void BM_RepeatByWalkAgain(benchmark::State& state) { lookUpRepeats(state, false); }
void BM_RepeatByIndex(benchmark::State& state) { lookUpRepeats(state, true); }

// Placed glyphs ten to a line, 5 pt wide and 6 pt apart, the lines 12 pt apart, shuffled.
AngleGroup placedRows(int64_t n) {
  std::vector<PlacedGlyph> glyphs;
  for (int64_t i = 0; i < n; ++i) {
    PlacedGlyph g;
    g.anchor = {6.0 * static_cast<double>(i % 10), -12.0 * static_cast<double>(i / 10)};
    g.advance = 5;
    g.match.fontSize = 10;
    g.match.horizontalScale = 1;
    g.match.slantAngle = std::acos(-1.0) / 2;
    g.match.textMatrix = {1, 0, 0, 1, g.anchor.h, g.anchor.v};
    glyphs.push_back(g);
  }
  std::shuffle(glyphs.begin(), glyphs.end(), std::mt19937(11));
  std::vector<AngleGroup> groups = formAngleGroups(glyphs);
  return groups.front();
}

const AngleGroup& rows(int64_t n) {
  static std::map<int64_t, AngleGroup> made;
  auto it = made.find(n);
  if (it != made.end()) return it->second;
  AngleGroup g = placedRows(n);
  AngleGroup a = g, b = g;
  formLinesByScan(a);
  formLines(b);
  bool same = a.lines.size() == b.lines.size();
  for (size_t l = 0; same && l < a.lines.size(); ++l) {
    same = a.lines[l].baseline == b.lines[l].baseline &&
           a.lines[l].glyphs.size() == b.lines[l].glyphs.size();
    for (size_t k = 0; same && k < a.lines[l].glyphs.size(); ++k)
      same = a.lines[l].glyphs[k].anchor.h == b.lines[l].glyphs[k].anchor.h &&
             a.lines[l].glyphs[k].anchor.v == b.lines[l].glyphs[k].anchor.v;
  }
  if (!same) {
    std::fprintf(stderr, "the line forms differ\n");
    std::abort();
  }
  std::fprintf(stderr, "%lld glyphs, %zu lines\n", static_cast<long long>(n), a.lines.size());
  return made.emplace(n, std::move(g)).first->second;
}

void formAll(benchmark::State& state, bool index) {
  const AngleGroup& g = rows(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    AngleGroup work = g;
    state.ResumeTiming();
    if (index) formLines(work);
    else formLinesByScan(work);
    benchmark::DoNotOptimize(work.lines.data());
  }
}

void BM_LinesByScan(benchmark::State& state) { formAll(state, false); }
void BM_LinesByScanAgain(benchmark::State& state) { formAll(state, false); }
void BM_LinesByHeightIndex(benchmark::State& state) { formAll(state, true); }

BENCHMARK(BM_RepeatByWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatByWalkAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatByIndex)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesByScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesByScanAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesByHeightIndex)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
