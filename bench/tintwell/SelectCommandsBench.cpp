// TintwellNeo's Select commands over drawings of 10^3, 10^4 and 10^5 objects, chosen from the
// menu of the loaded module in the headless host as a user would: "Spot Colors" over paths
// of which every tenth is filled with a spot colour, and "RGB Images" over the same drawing
// with every tenth object an RGB image instead. The time per object should stay flat
// (linear commands). "Spot Colors" runs twice under two names: their difference is the
// noise floor. A run fails unless exactly the expected tenth is selected.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ModuleSession.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using Session = tintwellbench::ModuleSession;
using tintwellbench::session;

// One document per size: every tenth object a spot-filled path and, after it, an RGB image.
struct Drawing {
  qxhost::doc::DocRef document;
  std::vector<HostArtHandle> all;
  explicit Drawing(int64_t objects) {
    Session& s = session();
    document = qxhost::doc::Model::current().newDocument("select-" + std::to_string(objects),
                                                         {0, 1000, 1000, 0});
    const auto* art = s.acquire<HostArtSuite>();
    const auto* style = s.acquire<HostPathStyleSuite>();
    const auto* custom = s.acquire<HostCustomColorSuite>();
    const auto* raster = s.acquire<HostRasterSuite>();
    const auto* strings = static_cast<const HostUnicodeStringSuite*>([&] {
      const void* p = nullptr;
      s.host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                        &p);
      return p;
    }());
    HostUnicodeString spotName = nullptr;
    strings->NewFromPlatform("Bench Spot", -1, &spotName);
    const HostCustomColor def{0, 0x0001, {0, 1, 0.5, 0}};
    HostCustomColorHandle spot = nullptr;
    if (custom->NewCustomColor(&def, spotName, &spot) != 0) std::abort();
    strings->Dispose(spotName);
    for (int64_t i = 0; i < objects; ++i) {
      HostArtHandle a = nullptr;
      const bool image = i % 10 == 5;
      art->NewArt(image ? hostart::kRaster : hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
      all.push_back(a);
      if (image) {
        const HostRasterRecord record{0, {0, 0, 8, 4}, 8, hostraster::kRGB, 24, hostraster::kRGB};
        raster->SetRasterInfo(a, &record);
      } else if (i % 10 == 0) {
        HostPathStyle st{};
        style->GetPathStyle(a, &st, nullptr);
        st.fillPaint = 1;
        st.fill.color.kind = colorkind::kCustom;
        st.fill.color.c.custom = {spot, 0};
        style->SetPathStyle(a, &st);
      }
    }
  }
};

int64_t selectedCount(const Drawing& d) {
  int64_t n = 0;
  const auto* art = session().acquire<HostArtSuite>();
  for (HostArtHandle a : d.all) {
    int32_t attr = 0;
    if (art->GetArtUserAttr(a, hostart::kSelected, &attr) == 0 && (attr & hostart::kSelected)) ++n;
  }
  return n;
}

void choose(benchmark::State& state, const char* item, int64_t expected) {
  // One drawing open at a time: the headless host's selection and art sets cost time in all
  // the art it holds, over every open document.
  static std::unique_ptr<Drawing> d;
  static int64_t drawn = 0;
  const int64_t n = state.range(0);
  if (!d || drawn != n) {
    d.reset();
    qxhost::doc::Model::current().clear();
    d = std::make_unique<Drawing>(n);
    drawn = n;
  }
  const HostMenuItemHandle h = qxhost::app::findMenuItem(item);
  if (h == nullptr) std::abort();
  for (auto _ : state)
    if (qxhost::app::chooseMenuItem(h) != 0) state.SkipWithError("the command failed");
  if (selectedCount(*d) != expected) state.SkipWithError("the command selected the wrong art");
  state.counters["objects/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SelectSpotColors(benchmark::State& s) {
  choose(s, "Tintwell Select Spot Colors", s.range(0) / 10);
}
void BM_SelectSpotColorsAgain(benchmark::State& s) {
  choose(s, "Tintwell Select Spot Colors", s.range(0) / 10);
}
void BM_SelectRgbImages(benchmark::State& s) {
  choose(s, "Tintwell Select RGB Bitmaps", s.range(0) / 10);
}

}  // namespace

#define SELECT_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SelectSpotColors) SELECT_SIZES;
BENCHMARK(BM_SelectSpotColorsAgain) SELECT_SIZES;
BENCHMARK(BM_SelectRgbImages) SELECT_SIZES;

BENCHMARK_MAIN();
