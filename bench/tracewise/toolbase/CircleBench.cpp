// The annotation of a circle of 10,000 points in an 800 x 600 view, at zoom 64 (the view
// shows 12.5 x 9.4 points of its rim) and at zoom 1 (the whole circle is 20,000 pixels
// across): the tools' chords of the stretches that meet the view (forEachCircleArcInView,
// within a quarter pixel), the older chords of the 1,800 steps whose ends lie in the view,
// and cairo stroking the whole circle clipped to the view, each into its own picture, in one
// binary (run with --benchmark_repetitions=5 or more and the median; cairo timed twice is
// the noise floor). Counter: the picture's inked pixels (the chords should ink what cairo
// inks).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <numbers>

#include "tracewise/toolbase/Annotations.h"

namespace {

using namespace tracewise;

constexpr int kWidth = 800, kHeight = 600;
constexpr double kRadius = 10000;

// The view: its zoom and the artwork point at its centre (y grows upward in artwork).
struct View {
  double zoom;
  HostRealPoint centre;
  HostRealRect bounds() const {
    const double w = kWidth / 2.0 / zoom, h = kHeight / 2.0 / zoom;
    return {centre.h - w, centre.v + h, centre.h + w, centre.v - h};
  }
  double x(const HostRealPoint& p) const { return kWidth / 2.0 + (p.h - centre.h) * zoom; }
  double y(const HostRealPoint& p) const { return kHeight / 2.0 - (p.v - centre.v) * zoom; }
};

// On the rim, halfway between two steps' ends, at zoom 64; the circle's middle at zoom 1.
const double kHalfStep = 0.1 * std::numbers::pi / 180;
const View kZoom64{64, {kRadius * std::cos(kHalfStep), kRadius* std::sin(kHalfStep)}};
const View kZoom1{1, {kRadius * 0.7, kRadius * 0.7}};

int inked(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  int n = 0;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < kWidth; ++x) n += (row[x] >> 24) != 0;
  }
  return n;
}

enum class How { ArcsInView, StepChords, Cairo };

void draw(benchmark::State& state, const View& v, How how) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_width(cr, 1);
  const HostRealPoint centre{0, 0};
  auto line = [&](const HostRealPoint& a, const HostRealPoint& b) {
    cairo_move_to(cr, v.x(a), v.y(a));
    cairo_line_to(cr, v.x(b), v.y(b));
  };
  for (auto _ : state) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    if (how == How::ArcsInView)
      forEachCircleArcInView(centre, kRadius, v.bounds(), 0.25 / v.zoom, line);
    else if (how == How::StepChords) forEachVisibleCircleChord(centre, kRadius, v.bounds(), line);
    else cairo_arc(cr, v.x(centre), v.y(centre), kRadius * v.zoom, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
    cairo_surface_flush(s);
  }
  state.counters["inked"] = inked(s);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

void BM_ArcsInViewZoom64(benchmark::State& s) { draw(s, kZoom64, How::ArcsInView); }
void BM_StepChordsZoom64(benchmark::State& s) { draw(s, kZoom64, How::StepChords); }
void BM_CairoZoom64(benchmark::State& s) { draw(s, kZoom64, How::Cairo); }
void BM_ArcsInViewZoom1(benchmark::State& s) { draw(s, kZoom1, How::ArcsInView); }
void BM_CairoZoom1(benchmark::State& s) { draw(s, kZoom1, How::Cairo); }

BENCHMARK(BM_CairoZoom64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoZoom64)->Name("BM_CairoZoom64Again")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcsInViewZoom64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepChordsZoom64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoZoom1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoZoom1)->Name("BM_CairoZoom1Again")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcsInViewZoom1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
