// Unoutline Text's matching and font data loading in the headless host:
// - BM_MatchByWalk / BM_MatchByWalkAgain (the noise floor) / BM_MatchByCountIndex: 10^3
//   glyph outlines (every 7th glyph of the tables, turned 10° and scaled 1.5) matched against
//   the data of the machine's DejaVu fonts (one table per face, a signature for every
//   character the face maps below U+3000), trying every signature of every font, beside the
//   signatures of the outline's counts only. Both are checked to give the same readings in
//   the same order before timing. The ...QuickOnly rows run the same searches with no outline
//   given (every glyph ends after its quick test): what a search costs besides the full
//   comparisons of the glyphs that pass the quick test.
// - BM_LoadAllFontData: loadAllFontData over 2,000 files in the data folder, one per usable
//   font (3,000 signatures and 20 box outlines each) and the rest for fonts not installed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSuites.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/FontData.h"
#include "pathmend/unoutline/GlyphMatching.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/SuiteSet.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxwin_test.h"

namespace {

using namespace pathmend;
using qxbench::acquire;
namespace fs = std::filesystem;

struct Session {
  qxhost::Host host;
  FontDataStore store;
  std::vector<std::vector<Contour>> outlines;
  fs::path appData;

  Session() {
    qxhost::doc::Model::current().newDocument("bench", {0, 2000, 2000, 0});
    gBasicSuite = host.basicSuite();
    acquire(sAIArt), acquire(sAIPath), acquire(sAIRealMath), acquire(sAIFont);
    SuiteSet::acquireRow(
        QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString));
    SuiteSet::acquireRow(
        QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath));
    SuiteSet::acquireRow(QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser));
    buildTables();
    makeOutlines();
  }

  void buildTables() {
    int32_t count = 0;
    sAIFont->CountFonts(&count);
    for (int32_t i = 0; i < count; ++i) {
      HostFontKey font = nullptr;
      std::string name;
      if (sAIFont->GetNthFont(i, &font) != 0 || !fontDataName(font, name) ||
          name.rfind("DejaVu", 0) != 0)
        continue;
      auto table = std::make_unique<FontGlyphTable>();
      std::strncpy(table->fontName.data(), name.c_str(), kFontNameCapacity - 1);
      table->fontKey = font;
      auto boxes = std::make_unique<FontBoxOutlines>();
      boxes->fontKey = font;
      std::vector<uint32_t> seen;
      for (uint32_t code = 0x21; code < 0x3000; ++code) {
        uint32_t glyph = 0;
        if (sAIFont->GetGlyphID(font, code, &glyph) != 0 || glyph == 0 || glyph > 0xFFFF) continue;
        if (std::find(seen.begin(), seen.end(), glyph) != seen.end()) continue;
        seen.push_back(glyph);
        GlyphOutline o;
        if (!outlineGlyphOfCharacter(font, static_cast<uint16_t>(glyph),
                                     static_cast<uint16_t>(code), o))
          continue;
        GlyphSignature s;
        int32_t box = 0;
        if (!signatureOfOutline(o, s, box)) continue;
        table->glyphs.push_back(s);
        boxes->outlines.push_back(std::move(o));  // every outline at hand: no host call timed
      }
      store.fontOrder.push_back(store.fontGlyphTables.size());
      store.fontGlyphTables.push_back(std::move(table));
      store.savedBoxOutlines.push_back(std::move(boxes));
    }
  }

  void makeOutlines() {
    const double turn = 10 * 3.141592653589793 / 180;
    const HostRealMatrix m{1.5 * std::cos(turn),
                           1.5 * std::sin(turn),
                           -1.5 * std::sin(turn),
                           1.5 * std::cos(turn),
                           40,
                           60};
    size_t k = 0;
    for (const auto& list : store.savedBoxOutlines)
      for (const GlyphOutline& o : list->outlines) {
        if (k++ % 7 != 0 || outlines.size() == 1000) continue;
        std::vector<Contour> contours;
        for (size_t c = 0; c + 1 < o.contourStarts.size(); ++c) {
          Contour contour(o.segments.begin() + static_cast<std::ptrdiff_t>(o.contourStarts[c]),
                          o.segments.begin() + static_cast<std::ptrdiff_t>(o.contourStarts[c + 1]));
          for (HostPathSegment& s : contour)
            for (HostRealPoint* p : {&s.p, &s.in, &s.out})
              *p = {m.a * p->h + m.c * p->v + m.tx, m.b * p->h + m.d * p->v + m.ty};
          contours.push_back(std::move(contour));
        }
        outlines.push_back(std::move(contours));
      }
  }

  // `outlines` false: no outline is given, so every glyph ends after its quick test (the
  // search's own cost without the full comparisons).
  MatchContext context(bool index, bool withOutlines = true) {
    MatchContext c;
    c.store = &store;
    c.useCountIndex = index;
    if (withOutlines)
      c.boxOutlineFor = [this](HostFontKey f, uint16_t glyph, uint16_t ch) {
        return boxOutlineFor(store, f, glyph, ch, nullptr);
      };
    else
      c.boxOutlineFor = [](HostFontKey, uint16_t, uint16_t) -> const GlyphOutline* {
        return nullptr;
      };
    return c;
  }

  // The two searches give the same readings in the same order.
  void check() {
    const MatchContext walk = context(false);
    MatchContext index = context(true);
    size_t asked = 0;  // outlines asked for: the glyphs that passed the quick test
    index.boxOutlineFor = [&](HostFontKey f, uint16_t glyph, uint16_t ch) {
      ++asked;
      return boxOutlineFor(store, f, glyph, ch, nullptr);
    };
    size_t matched = 0, readings = 0, anchors = 0;
    for (const std::vector<Contour>& o : outlines) {
      std::vector<GlyphCandidate> a, b;
      findGlyphCandidates(o, walk, a);
      findGlyphCandidates(o, index, b);
      bool same = a.size() == b.size();
      for (size_t i = 0; same && i < a.size(); ++i)
        same = a[i].fontIndex == b[i].fontIndex && a[i].signatureIndex == b[i].signatureIndex;
      if (!same) {
        std::fprintf(stderr, "the searches differ\n");
        std::abort();
      }
      matched += a.empty() ? 0 : 1;
      readings += a.size();
      for (const GlyphCandidate& c : a) anchors += static_cast<size_t>(c.segmentCount);
    }
    size_t signatures = 0, outlineBytes = 0;
    for (const auto& t : store.fontGlyphTables) signatures += t->glyphs.size();
    for (const auto& list : store.savedBoxOutlines)
      for (const GlyphOutline& o : list->outlines)
        outlineBytes += sizeof o + o.segments.size() * sizeof(HostPathSegment) +
                        o.contourStarts.size() * sizeof(size_t);
    std::fprintf(stderr,
                 "%zu fonts, %zu signatures, %zu MB of outlines; %zu outlines, %zu recognised, "
                 "%zu readings of %zu anchors in all, %zu full tests\n",
                 store.fontGlyphTables.size(), signatures, outlineBytes >> 20, outlines.size(),
                 matched, readings, anchors, asked);
  }
};

Session& session() {
  static Session s;
  static bool checked = false;
  if (!checked) {
    s.check();
    checked = true;
  }
  return s;
}

void matchAll(benchmark::State& state, bool index, bool withOutlines = true) {
  Session& s = session();
  const MatchContext c = s.context(index, withOutlines);
  std::vector<GlyphCandidate> found;
  for (auto _ : state)
    for (const std::vector<Contour>& o : s.outlines) {
      findGlyphCandidates(o, c, found);
      benchmark::DoNotOptimize(found.data());
    }
  state.counters["outlines/s"] = benchmark::Counter(static_cast<double>(s.outlines.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate);
  // How many readings an outline has: each one passed the full test.
  size_t readings = 0;
  for (const std::vector<Contour>& o : s.outlines) {
    findGlyphCandidates(o, c, found);
    readings += found.size();
  }
  state.counters["candidates/outline"] =
      static_cast<double>(readings) / static_cast<double>(s.outlines.size());
}

void BM_MatchByWalk(benchmark::State& state) { matchAll(state, false); }
void BM_MatchByWalkAgain(benchmark::State& state) { matchAll(state, false); }
void BM_MatchByCountIndex(benchmark::State& state) { matchAll(state, true); }
// Each outline matched ten times in a row: all but the first find the outlines and buckets
// they read in the caches (the time is for ten rounds of 10^3 outlines).
void matchWarm(benchmark::State& state, bool withOutlines) {
  Session& s = session();
  const MatchContext c = s.context(true, withOutlines);
  std::vector<GlyphCandidate> found;
  for (auto _ : state)
    for (const std::vector<Contour>& o : s.outlines)
      for (int k = 0; k < 10; ++k) {
        findGlyphCandidates(o, c, found);
        benchmark::DoNotOptimize(found.data());
      }
}
void BM_MatchByCountIndexWarm(benchmark::State& state) { matchWarm(state, true); }
void BM_MatchByCountIndexWarmQuickOnly(benchmark::State& state) { matchWarm(state, false); }
void BM_MatchByCountIndexQuickOnly(benchmark::State& state) { matchAll(state, true, false); }
void BM_MatchByWalkQuickOnly(benchmark::State& state) { matchAll(state, false, false); }

void BM_LoadAllFontData(benchmark::State& state) {
  Session& s = session();
  static bool written = false;
  if (!written) {
    s.appData = fs::temp_directory_path() / ("qx_unoutline_bench_" + std::to_string(::getpid()));
    fs::remove_all(s.appData);
    fs::create_directories(s.appData);
    qxwinSetAppDataFolder(s.appData.u16string().c_str());
    FontGlyphTable table;
    table.glyphs.resize(3000);
    FontBoxOutlines boxes;
    GlyphOutline box;
    box.glyphId = 7;
    box.segments.assign(4, HostPathSegment{{1, 2}, {1, 2}, {1, 2}, 1});
    boxes.outlines.assign(20, box);
    int32_t count = 0;
    sAIFont->CountFonts(&count);
    std::vector<std::string> names;
    for (HostFontKey font : listUsableFonts()) {
      std::string name;
      if (fontDataName(font, name)) names.push_back(name);
    }
    for (int i = 0; names.size() < 2000; ++i) names.push_back("NotInstalled-" + std::to_string(i));
    for (const std::string& name : names) {
      std::memset(table.fontName.data(), 0, kFontNameCapacity);
      std::strncpy(table.fontName.data(), name.c_str(), kFontNameCapacity - 1);
      HostFontKey font = nullptr;
      sAIFont->FindFont(name.c_str(), &font);
      table.fontKey = font;
      saveFontDataFile(table, boxes);
    }
    written = true;
  }
  size_t loaded = 0;
  for (auto _ : state) {
    FontDataStore store;
    loadAllFontData(store);
    loaded = store.fontGlyphTables.size();
    benchmark::DoNotOptimize(store.fontOrder.data());
  }
  state.counters["tables"] = static_cast<double>(loaded);
}

BENCHMARK(BM_MatchByWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchByWalkAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchByCountIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchByCountIndexQuickOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchByWalkQuickOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchByCountIndexWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchByCountIndexWarmQuickOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllFontData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
