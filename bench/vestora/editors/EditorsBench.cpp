// The Vestora tool over 300 targeted objects with three editors each (Transform, Drop
// Shadow, Gaussian Blur): one "AI Track Cursor" and one "AI Draw" of its annotator, the
// tool's handlers run in this process over the headless host's suites as the module runs
// them (the host's own repaint of the document is not part of the figure); then the same
// with the active object's Transform making 1,000 copies (the current editor draws every
// copy's box). Beside them the same handlers over a document with no targeted art.
//
// The Offset Path editor's ray crossings (countRayCrossings) against lib2geom's winding
// number on a glyph outline of about 1,000 segments: 10,000 points, the same inside or
// outside answers (counter `disagree`, which must be 0), time per query; the peer runs
// twice, so that the noise floor shows.
#include <benchmark/benchmark.h>

#include <2geom/path.h>
#include <2geom/pathvector.h>
#include <cairo.h>

#include <memory>
#include <random>
#include <string>

#include "LongGlyph.h"
#include "ToolHost.h"
#include "qxgeom/Subpath.h"
#include "qxhost/Annotation.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Views.h"
#include "vestora/editors/EditorKinds.h"
#include "vestora/editors/EditorTool.h"
#include "vestora/editors/OffsetPathEditor.h"

namespace {

using namespace qxhost::doc;
using namespace vestora;

constexpr int kObjects = 300;

template <class Suite>
void acquire(qxhost::Host& host, const Suite*& pointer) {
  const void* p = nullptr;
  if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort();
  pointer = static_cast<const Suite*>(p);
}

// A document of `objects` targeted squares, each with a Transform (`copies` for the first,
// 2 for the others), a Drop Shadow and a Gaussian Blur, and the tool over its target list.
struct Drawing {
  qxhost::Host host;
  qxshared::ViewState view;
  BezierScratch scratch;
  ArtList edited;
  ToolContext context;
  VestoraPanels panels;
  std::shared_ptr<EffectEditState> edit = std::make_shared<EffectEditState>();
  std::unique_ptr<EditorTool> tool;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;

  Drawing(int objects, int copies) {
    Model& m = Model::current();
    m.clear();
    m.newDocument("bench", {0, 2000, 2000, 0});
    if (!qxtest::acquireToolSuites(host, context)) std::abort();
    acquire(host, sAIEntry);
    acquire(host, sAICustomColor);
    acquire(host, sAILiveEffect);
    const int side = 20;
    for (int i = 0; i < objects; ++i) {
      const double x = 20 + (i % 20) * 90, y = 30 + (i / 20) * 90;
      ArtRef art;
      m.newArt(ArtType::Path, PaintOrder::AboveAll, {}, art);
      const std::vector<Segment> square{
          {{x, y}, {x, y}, {x, y}, true},
          {{x + side, y}, {x + side, y}, {x + side, y}, true},
          {{x + side, y + side}, {x + side, y + side}, {x + side, y + side}, true},
          {{x, y + side}, {x, y + side}, {x, y + side}, true}};
      m.setSegmentCount(art, 4);
      m.setSegments(art, 0, 4, square.data());
      m.setClosed(art, true);
      DictRef transform = m.newDictionary();
      m.set(transform, "moveH_Pts", Value(4.0));
      m.set(transform, "numCopies", Value(int32_t{i == 0 ? copies : 2}));
      m.set(transform, "scaleH_Factor", Value(0.999));
      m.set(transform, "scaleV_Factor", Value(0.999));
      qxhost::fx::applyEffect(art, "Adobe Transform", transform, false);
      qxhost::fx::applyEffect(art, "Adobe Drop Shadow", {}, false);
      qxhost::fx::applyEffect(art, "Adobe PSL Gaussian Blur", {}, false);
      m.setUserAttrs(art, attr::kTargeted, attr::kTargeted);
    }
    context.view = &view;
    context.scratch = &scratch;
    context.editedArt = &edited;
    panels.view = &view;
    setCurrentPanels(&panels);
    for (int k = 0; k < editorkind::kCount; ++k)
      panels.editorPrototypes[static_cast<size_t>(k)] = makePrototype(k);
    tool = std::make_unique<EditorTool>(panels, edit, context);
    panels.services.collectEditableEffects = [this](HostArtHandle art, TargetEditors& entry) {
      tool->collectEditableEffects(art, entry);
    };
    invalidateAllAnnotations(panels);
    rebuildTargetEditors(panels);
    edit->toolSelected = true;
    qxhost::views::View* v = qxhost::views::frontView();
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(v->width),
                                         static_cast<int>(v->height));
    cr = cairo_create(surface);
  }
  ~Drawing() {
    setCurrentPanels(nullptr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    Model::current().clear();
  }
  void hover(const HostRealPoint& at) {
    HostToolMessage m{};
    m.cursor = at;
    tool->trackCursor(m);
  }
  // One "AI Draw" over the whole view.
  void draw() {
    qxhost::views::View* v = qxhost::views::frontView();
    const HostRealRect whole{0, 0, v->width, v->height};
    HostAnnotatorMessage m{};
    m.view = qxhost::views::handle(v);
    m.drawer = qxhost::annotation::beginDrawer(*v, cr);
    m.invalidationRectCount = 1;
    m.invalidationRects = &whole;
    tool->annotate(m);
    qxhost::annotation::endDrawer(m.drawer);
  }
};

std::unique_ptr<Drawing> gDrawing;
Drawing& drawing(int objects, int copies) {
  static int made = -1;
  const int key = objects * 10000 + copies;
  if (!gDrawing || made != key) {
    gDrawing.reset();
    gDrawing = std::make_unique<Drawing>(objects, copies);
    made = key;
  }
  return *gDrawing;
}

// The pointer over the middle of the page and back, so that each hover moves it.
void BM_TrackCursor(benchmark::State& state) {
  Drawing& d = drawing(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  bool flip = false;
  for (auto _ : state) {
    d.hover(flip ? HostRealPoint{1000, 1000} : HostRealPoint{1001, 1001});
    flip = !flip;
  }
  state.counters["targets"] = static_cast<double>(d.panels.targetEditors.size());
}

void BM_Draw(benchmark::State& state) {
  Drawing& d = drawing(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) d.draw();
  state.counters["targets"] = static_cast<double>(d.panels.targetEditors.size());
}

// objects/copies of the active object's Transform; no objects: the floor.
BENCHMARK(BM_TrackCursor)
    ->Args({0, 0})
    ->Args({kObjects, 2})
    ->Args({kObjects, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)
    ->Args({0, 0})
    ->Args({kObjects, 2})
    ->Args({kObjects, 1000})
    ->Unit(benchmark::kMillisecond);
// No peer: the heaviest rows twice give the noise floor.
BENCHMARK(BM_TrackCursor)
    ->Name("BM_TrackCursor_again")
    ->Args({kObjects, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->Name("BM_Draw_again")->Args({kObjects, 1000})->Unit(benchmark::kMillisecond);
// The draw at a tenth and ten times the targets, and the 300 targets' row again (its floor).
BENCHMARK(BM_Draw)
    ->Name("BM_DrawTargets")
    ->Args({kObjects / 10, 2})
    ->Args({kObjects, 2})
    ->Args({kObjects * 10, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)
    ->Name("BM_DrawTargets_again")
    ->Args({kObjects, 2})
    ->Unit(benchmark::kMillisecond);

// ---- Ray crossings against lib2geom's winding number ----


struct Crossings {
  std::vector<std::vector<qxgeom::CubicBezier>> paths;
  Geom::PathVector peer;
  std::vector<HostRealPoint> points;
  size_t segments = 0;
  Crossings() {
    const qxgeom::CompoundPath glyph = qxbench::longGlyph();
    HostRealRect box{1e9, -1e9, -1e9, 1e9};
    for (const qxgeom::BezierSubpath& s : glyph.subpaths) {
      std::vector<qxgeom::CubicBezier> pieces;
      Geom::Path path;
      for (size_t i = 0; i < s.segmentCount(); ++i) {
        const qxgeom::CubicBezier c = s.segment(i);
        pieces.push_back(c);
        if (i == 0) path.start(Geom::Point(c.p0.x, c.p0.y));
        path.appendNew<Geom::CubicBezier>(Geom::Point(c.p1.x, c.p1.y), Geom::Point(c.p2.x, c.p2.y),
                                          Geom::Point(c.p3.x, c.p3.y));
        for (const qxgeom::GeomPoint& p : {c.p0, c.p3}) {
          box.left = std::min(box.left, p.x);
          box.right = std::max(box.right, p.x);
          box.bottom = std::min(box.bottom, p.y);
          box.top = std::max(box.top, p.y);
        }
      }
      path.close(true);
      segments += pieces.size();
      paths.push_back(std::move(pieces));
      peer.push_back(path);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(box.left, box.right), y(box.bottom, box.top);
    for (int i = 0; i < 10000; ++i) points.push_back({x(random), y(random)});
  }
  bool insideOurs(const HostRealPoint& p) const {
    int n = 0;
    // A ray to the far right, a little off the horizontal, as the editor casts them.
    for (const auto& path : paths) n += vestora::countRayCrossings(path, p, {p.h + 32768, p.v + 1});
    return n % 2 == 1;
  }
  bool insidePeer(const HostRealPoint& p) const {
    return peer.winding(Geom::Point(p.h, p.v)) % 2 != 0;
  }
};

const Crossings& crossings() {
  static Crossings c;
  return c;
}

void BM_RayCrossings(benchmark::State& state) {
  const Crossings& c = crossings();
  size_t inside = 0, disagree = 0;
  for (auto _ : state) {
    inside = disagree = 0;
    for (const HostRealPoint& p : c.points) {
      const bool in = c.insideOurs(p);
      inside += in;
      benchmark::DoNotOptimize(in);
    }
  }
  for (const HostRealPoint& p : c.points) disagree += c.insideOurs(p) != c.insidePeer(p);
  state.counters["inside"] = static_cast<double>(inside);
  state.counters["disagree"] = static_cast<double>(disagree);
  state.counters["segments"] = static_cast<double>(c.segments);
  state.counters["per_query_us"] = benchmark::Counter(
      static_cast<double>(c.points.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Lib2geomWinding(benchmark::State& state) {
  const Crossings& c = crossings();
  size_t inside = 0;
  for (auto _ : state) {
    inside = 0;
    for (const HostRealPoint& p : c.points) {
      const bool in = c.insidePeer(p);
      inside += in;
      benchmark::DoNotOptimize(in);
    }
  }
  state.counters["inside"] = static_cast<double>(inside);
  state.counters["per_query_us"] = benchmark::Counter(
      static_cast<double>(c.points.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RayCrossings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lib2geomWinding)->Unit(benchmark::kMillisecond);
// The peer against itself: the noise floor of the comparison.
BENCHMARK(BM_Lib2geomWinding)->Name("BM_Lib2geomWinding_again")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  gDrawing.reset();
  benchmark::Shutdown();
  return 0;
}
