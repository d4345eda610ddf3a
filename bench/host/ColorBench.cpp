// Colour and rasterizing against the libraries used directly: a page of 10,000 paths
// rasterized at 300 ppi by the host and drawn by cairo alone, and CMYK pixels converted
// to RGB by the host and by LittleCMS alone with the same profiles. Counters: paths or
// pixels per second.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <lcms2.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Document.h"
#include "qxhost/Raster.h"

namespace {

using namespace qxhost::doc;

// Measures each job twice on identical input, once through the host and once through the library
// by itself, so the gap between two rows is the host's own cost. The rasterizing pair shares the
// lazily built page, and the colour pair shares one pixel buffer. Inputs are prepared before the
// timing loops and only read inside them. Colours, stroke width, scale and rendering intent are
// written out again on the library side, so a change to one side of a pair has to be repeated on
// the other.
constexpr int kSide = 100, kPaths = kSide * kSide;  // 100 x 100 paths on a letter page
constexpr double kPpi = 300;

Segment corner(double x, double y) { return {{x, y}, {x, y}, {x, y}}; }

// One path: a closed curved quadrilateral in a 6 x 7.9 point cell.
std::vector<Segment> shape(int i) {
  // The remainder picks the column and the quotient the row: path 250 is column 50, row 2, at x =
  // 306, y = 21.6. The last path starts at (600, 778.2), which still fits the 612 x 792 page.
  double x = 6 + (i % kSide) * 6, y = 6 + (i / kSide) * 7.8;
  std::vector<Segment> s{corner(x, y), corner(x + 4, y), corner(x + 4, y + 5), corner(x, y + 5)};
  // Only the right side bends: its two handles sit one point outside the edge, so the curve
  // reaches x + 4.75. The other sides have their handles on the corners and stay straight.
  s[1].out = {x + 5, y + 2};
  s[2].in = {x + 5, y + 3};
  return s;
}

struct Page {
  Model model;
  DocRef doc;
  ArtRef layer;
  Page() {
    doc = model.newDocument("bench", {0, 792, 612, 0});
    layer = model.layerGroup(model.currentLayer(doc));
    for (int i = 0; i < kPaths; ++i) {
      ArtRef a;
      model.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, a);
      auto s = shape(i);
      model.setSegmentCount(a, static_cast<int>(s.size()));
      model.setSegments(a, 0, static_cast<int>(s.size()), s.data());
      model.setClosed(a, true);
      Style st;
      // BM_RasterizeCairoAlone repeats these colours and the 0.5 width as literals; both must
      // change together.
      st.fill = {Paint::Kind::Color, {0.2, 0.4, 0.6}, -1};
      st.stroke = {Paint::Kind::Color, {0, 0, 0}, -1};
      st.strokeWidth = 0.5;
      model.setStyle(a, st);
    }
  }
};

Page& page() {
  // Built on the first call and kept for the whole run. Both rasterizing benchmarks call this
  // before their loops, so building 10,000 paths is never timed.
  static Page p;
  return p;
}

void BM_RasterizeHost(benchmark::State& state) {
  Page& p = page();
  const auto space = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // A fresh image each iteration puts its allocation and release in the timing, as the cairo row
    // does with its surface.
    qxhost::raster::Image img;
    qxhost::raster::rasterize(p.model, p.layer, kPpi, space, img);
    benchmark::DoNotOptimize(img.pixels.data());
  }
  // The library multiplies the value by the iterations and divides by the measured time: 10,000
  // paths at 20 ms an iteration give 500,000 paths/s.
  state.counters["paths/s"] =
      benchmark::Counter(kPaths, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RasterizeHost)
    ->Arg(hostcolor::kAlphaRGB)
    ->Arg(hostcolor::kCMYK)
    ->Unit(benchmark::kMillisecond);

// The same paths, the same bounds and scale, straight into a cairo surface.
void BM_RasterizeCairoAlone(benchmark::State& state) {
  Page& p = page();
  Rect b;
  p.model.artBounds(p.layer, bounds::kStrokeByPreference, b);
  const double scale = kPpi / 72;
  // Rounded up so a partly covered last pixel is kept: at 300 / 72 pixels per point, 600.1 points
  // make 2500.4 pixels, hence 2501.
  const int w = static_cast<int>(std::ceil((b.right - b.left) * scale));
  const int h = static_cast<int>(std::ceil((b.top - b.bottom) * scale));
  std::vector<std::vector<Segment>> shapes;
  for (int i = 0; i < kPaths; ++i) shapes.push_back(shape(i));
  for (auto _ : state) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // Page y grows upward and cairo's downward, so y is negated and shifted: the top left of the
    // bounds lands on pixel (0, 0), and a point 72 units below the top lands on row 300.
    cairo_matrix_t cm{scale, 0, 0, -scale, -b.left * scale, b.top * scale};
    cairo_set_matrix(cr, &cm);
    for (const auto& sh : shapes) {
      cairo_new_path(cr);
      cairo_move_to(cr, sh[0].p.x, sh[0].p.y);
      // Runs to size inclusive, and the remainder wraps the end point back to 0: with four
      // segments the last curve goes from segment 3 to segment 0.
      for (size_t k = 1; k <= sh.size(); ++k) {
        const Segment& from = sh[k - 1];
        const Segment& to = sh[k % sh.size()];
        cairo_curve_to(cr, from.out.x, from.out.y, to.in.x, to.in.y, to.p.x, to.p.y);
      }
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
      // Keeps the path for the stroke below; a plain cairo_fill would clear it and leave nothing
      // to stroke.
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Pending drawing must be finished before the pixel memory is read directly.
    cairo_surface_flush(s);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
    cairo_surface_destroy(s);
  }
  state.counters["paths/s"] =
      benchmark::Counter(kPaths, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RasterizeCairoAlone)->Unit(benchmark::kMillisecond);

// 10 megapixels a run of varied CMYK; the argument is the number of runs (10: 100 MP).
constexpr int64_t kPixels = 10'000'000;
const std::vector<uint8_t>& cmykPixels() {
  static const std::vector<uint8_t> px = [] {
    std::vector<uint8_t> v(kPixels * 4);
    uint32_t x = 12345;
    for (auto& b : v) {
      x = x * 1664525u + 1013904223u;
      // Takes the top byte because the low bits of this generator repeat quickly; the lowest one
      // merely alternates. The fixed seed gives the same bytes in every run.
      b = static_cast<uint8_t>(x >> 24);
    }
    return v;
  }();
  return px;
}

void BM_CMYKToRGBHost(benchmark::State& state) {
  const auto& in = cmykPixels();
  std::vector<uint8_t> out(kPixels * 3);
  for (auto _ : state) {
    for (int64_t run = 0; run < state.range(0); ++run)
      qxhost::color::convertPixels(hostcolor::kCMYK, in.data(), hostcolor::kRGB, out.data(),
                                   kPixels);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(kPixels * state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CMYKToRGBHost)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_CMYKToRGBLcmsAlone(benchmark::State& state) {
  const auto& in = cmykPixels();
  std::vector<uint8_t> out(kPixels * 3);
  cmsHPROFILE cmyk = cmsOpenProfileFromFile(qxhost::color::kCMYKProfilePath, "r");
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  // Created once, outside the loop, so only the conversion is timed. The no-cache flag turns off
  // the reuse of the previous pixel's result.
  cmsHTRANSFORM t =
      cmsCreateTransform(cmyk, TYPE_CMYK_8, srgb, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE);
  for (auto _ : state) {
    for (int64_t run = 0; run < state.range(0); ++run)
      cmsDoTransform(t, in.data(), out.data(), static_cast<cmsUInt32Number>(kPixels));
    benchmark::DoNotOptimize(out.data());
  }
  cmsDeleteTransform(t);
  cmsCloseProfile(srgb);
  cmsCloseProfile(cmyk);
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(kPixels * state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CMYKToRGBLcmsAlone)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
