// Dabs per second of the stamp engine (one thread and the worker pool) beside libmypaint's
// mypaint_surface_draw_dab on its fixed tiled surface at the same diameter, hardness and
// aspect; and one full-preview frame (2000 x 1200, its rows trimmed, PNG bands on the pool)
// beside libpng at compression level 1 on the same bands.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <vector>

extern "C" {
#include <libmypaint/mypaint-brush.h>
#include <libmypaint/mypaint-fixed-tiled-surface.h>
}

#include "mottlex/brushes/BrushPreview.h"
#include "mottlex/brushes/StampEngine.h"
#include "mottlex/brushes/StrokeSampling.h"
#include "mottlex/brushes/WorkerPool.h"

namespace {

using mottlex::RasterCanvas;

// Arguments: diameter (pixels), hardness, noise, aspect x 10 (10 round, 5 an ellipse).
void stampArgs(benchmark::internal::Benchmark* b) {
  // The nested loops register 5 x 3 x 2 x 2 = 60 argument sets. The order inside Args is a
  // contract: stamp and BM_MypaintDab read the values back by position through state.range(0) to
  // state.range(3).
  for (int size : {10, 50, 100, 200, 1000})
    for (int hardness : {0, 50, 100})
      for (int noise : {0, 10})
        for (int aspect : {10, 5}) b->Args({size, hardness, noise, aspect});
}

// Shared body of the one-thread and pool runs. The pool is a function-local static, so the first
// call builds it, pooled or not, and later calls reuse its threads.
void stamp(benchmark::State& state, bool pooled) {
  const int size = int(state.range(0));
  const double hardness = double(state.range(1));
  const int noise = int(state.range(2));
  const double roundness = state.range(3) / 10.0;
  // The square grows with the dab and adds a fixed border, so the dab stays clear of the edges:
  // diameter 10 gives side 84, centre 42, and 37 pixels between the dab and each edge.
  const int side = size * 2 + 64;
  std::vector<uint8_t> pixels(size_t(side) * size_t(side), 255);
  // The canvas borrows the vector's memory, so pixels must not be resized while the canvas is in
  // use.
  RasterCanvas canvas{0, double(side), double(side), 0, 72, side, side, pixels.data()};
  qxshared::JkissState generator;
  static mottlex::WorkerPool pool(mottlex::brushProcessorCount());
  // A null pool with a count of 1 is how the one-thread run is asked for. The context holds a
  // pointer to generator, which therefore has to outlive it.
  mottlex::StampContext context{1, &generator, pooled ? &pool : nullptr,
                                pooled ? mottlex::brushProcessorCount() : 1};
  // The pool survives from one benchmark call to the next, so its count is noted here and the
  // counter below reports the difference, not the total since the process began.
  const size_t startedBefore = pool.threadsStarted();
  const mottlex::BrushStamp dab{side / 2.0, side / 2.0, double(size), 1, roundness, 0.5};
  for (auto _ : state) {
    // A fresh buffer each time, so every dab walks its whole rectangle.
    std::memset(pixels.data(), 255, pixels.size());
    mottlex::stampBrushStroke(dab, hardness, noise, canvas, context);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["dabs/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["threads started"] = double(pool.threadsStarted() - startedBefore);
}

void BM_StampOneThread(benchmark::State& state) { stamp(state, false); }
void BM_StampPool(benchmark::State& state) { stamp(state, true); }

// Reads the same argument sets as stamp but not the noise in range(2), so two sets that differ
// only in noise time identical work here.
void BM_MypaintDab(benchmark::State& state) {
  const int size = int(state.range(0));
  // libmypaint takes hardness from 0 to 1, so the argument 50 becomes 0.5; stampBrushStroke gets
  // the 50 as it stands.
  const float hardness = float(state.range(1)) / 100;
  // The reciprocal of the roundness in stamp: argument 5 is roundness 0.5 there and aspect 2.0
  // here, and argument 10 is 1.0 in both.
  const float aspect = 10.0f / float(state.range(3));  // libmypaint: long over short axis
  const int side = size * 2 + 64;
  MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(side, side);
  // libmypaint's C types embed their base as the first member, which is what lets the fixed
  // surface pointer stand for a MyPaintSurface.
  MyPaintSurface* surface = reinterpret_cast<MyPaintSurface*>(fixed);
  for (auto _ : state) {
    mypaint_surface_begin_atomic(surface);
    // libmypaint wants a radius, so the diameter is halved. The colour is black at full opacity,
    // and the 1 after hardness means paint, not erase.
    mypaint_surface_draw_dab(surface, side / 2.0f, side / 2.0f, size / 2.0f, 0, 0, 0, 1, hardness,
                             1, aspect, 28.6f, 0, 0);
    MyPaintRectangle roi;
    // Drawing a dab queues work on the tiles it touches, and ending the atomic section renders
    // what is queued. This call must stay inside the timed loop, or the pixel work would go
    // unmeasured.
    mypaint_surface_end_atomic(surface, &roi);
    benchmark::ClobberMemory();
  }
  state.counters["dabs/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // Drops the reference taken at creation. fixed and surface are the same object, so it is
  // released once.
  mypaint_surface_unref(surface);
}

// The same peer run a second time: the noise floor of the comparison.
void BM_MypaintDabAgain(benchmark::State& state) { BM_MypaintDab(state); }

BENCHMARK(BM_StampOneThread)->Apply(stampArgs);
BENCHMARK(BM_StampPool)->Apply(stampArgs);
BENCHMARK(BM_MypaintDab)->Apply(stampArgs);
BENCHMARK(BM_MypaintDabAgain)->Apply(stampArgs);

// A 1,000-point stroke (a wave across the canvas) sampled and stamped into a 4000 x 4000
// canvas: ours with its 0.005-point walk (circular, hardness 50, spacing 0.2 x diameter)
// beside libmypaint's stroke_to at 2.5 dabs per actual radius (the same 0.2 x diameter).
constexpr int kStrokePoints = 1000, kStrokeCanvas = 4000;
// x runs from 200 at k = 0 to 3796.4 at k = 999, and y swings between 1200 and 2800, so the path
// stays inside the 4000-pixel canvas.
double strokeX(int k) { return 200 + 3.6 * k; }
double strokeY(int k) { return 2000 + 800 * std::sin(k * 0.02); }

// Times sampling and stamping together: an iteration first turns the 1,000 points into a list of
// dabs, then stamps that list in order.
void strokeOurs(benchmark::State& state, bool pooled) {
  const double size = double(state.range(0));
  std::vector<uint8_t> pixels(size_t(kStrokeCanvas) * kStrokeCanvas, 255);
  RasterCanvas canvas{0,  double(kStrokeCanvas), double(kStrokeCanvas), 0,
                      72, kStrokeCanvas,         kStrokeCanvas,         pixels.data()};
  qxshared::JkissState generator;
  mottlex::StampContext context{1, &generator, pooled ? &mottlex::brushWorkerPool() : nullptr,
                                pooled ? mottlex::brushProcessorCount() : 1};
  mottlex::BrushSettings brush;
  brush.size = size;
  brush.hardness = 50;
  brush.noise = 0;
  brush.sizeControl = brush.opacityControl = brush.roundnessAngleControl = 0;
  size_t dabs = 0;
  for (auto _ : state) {
    // A new state for each iteration. A kept one would still hold the earlier dabs, so the list
    // would grow and the first-dab branch would not be taken again.
    mottlex::BrushStrokeState stroke;
    for (int k = 0; k < kStrokePoints; ++k) {
      const mottlex::BrushSample sample{strokeX(k), strokeY(k)};
      // A sample that is refused adds no segment, so the dab steps are skipped for it.
      if (!mottlex::addBrushSample(stroke, sample, 0)) continue;
      // While no dab exists there is no segment to walk, so the first dab is made from the state;
      // later samples extend the list from there.
      if (stroke.dabs.empty()) mottlex::remakeFirstDab(stroke, brush);
      else mottlex::appendSegmentDabs(stroke, brush, 1);
    }
    for (const mottlex::BrushStamp& dab : stroke.dabs)
      mottlex::stampBrushStroke(dab, brush.hardness, brush.noise, canvas, context);
    // Overwritten, not summed, so the counter shows the dabs of one stroke whatever the iteration
    // count.
    dabs = stroke.dabs.size();
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["dabs"] = double(dabs);
}

void BM_StrokeOurs(benchmark::State& state) { strokeOurs(state, true); }
// The same stroke on the calling thread alone (the peer's stroke uses one thread too).
void BM_StrokeOursOneThread(benchmark::State& state) { strokeOurs(state, false); }

void BM_StrokeMypaint(benchmark::State& state) {
  const float radius = float(state.range(0)) / 2;
  MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kStrokeCanvas, kStrokeCanvas);
  MyPaintSurface* surface = reinterpret_cast<MyPaintSurface*>(fixed);
  MyPaintBrush* brush = mypaint_brush_new();
  // Loading the defaults overwrites the brush's settings, so it has to come before the values set
  // below.
  mypaint_brush_from_defaults(brush);
  // The setting is the natural logarithm of the radius: diameter 20 gives radius 10 and a value of
  // about 2.303.
  mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_RADIUS_LOGARITHMIC, std::log(radius));
  mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_HARDNESS, 0.5f);
  mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_OPAQUE, 1);
  // 2.5 dabs per radius is a step of 0.4 radius: diameter 20, radius 10, a dab every 4 pixels.
  mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_DABS_PER_ACTUAL_RADIUS, 2.5f);
  // libmypaint adds its three dab rates together, so the other two are held at zero; otherwise the
  // spacing would be tighter than the 0.2 x diameter being compared.
  mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_DABS_PER_BASIC_RADIUS, 0);
  mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_DABS_PER_SECOND, 0);
  for (auto _ : state) {
    // Without the reset, the first point would be joined to the last point of the previous
    // iteration by a long extra line of dabs.
    mypaint_brush_reset(brush);
    mypaint_brush_new_stroke(brush);
    mypaint_surface_begin_atomic(surface);
    // The arguments after the position are full pressure, no tilt on either axis, and 0.01 seconds
    // since the previous point.
    for (int k = 0; k < kStrokePoints; ++k)
      mypaint_brush_stroke_to(brush, surface, float(strokeX(k)), float(strokeY(k)), 1, 0, 0, 0.01);
    MyPaintRectangle roi;
    mypaint_surface_end_atomic(surface, &roi);
    benchmark::ClobberMemory();
  }
  mypaint_brush_unref(brush);
  mypaint_surface_unref(surface);
}

BENCHMARK(BM_StrokeOurs)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeOursOneThread)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeMypaint)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
// The peer's stroke again: the floor.
void BM_StrokeMypaintAgain(benchmark::State& state) { BM_StrokeMypaint(state); }
BENCHMARK(BM_StrokeMypaintAgain)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The full preview of a 2000 x 1200 view with a stroke across it.
struct PreviewFrame {
  // canvas points into this buffer, so a copied PreviewFrame would still refer to the original's
  // pixels. The benchmarks keep theirs as a static and pass its canvas on.
  std::vector<uint8_t> pixels;
  RasterCanvas canvas;
  PreviewFrame() : pixels(2000 * 1200, 255) {
    // The canvas is not square, so order matters: the height comes before the width among the
    // bounds, but the width comes first in the pixel counts.
    canvas = {0, 1200, 2000, 0, 72, 2000, 1200, pixels.data()};
    qxshared::JkissState g;
    mottlex::StampContext context{1, &g, nullptr, 1};
    // The centres run from (100, 200) to (1895.5, 599). With diameter 300 the stroke spills past
    // both sides in x and reaches about 749 in y, which leaves blank rows for the preview to trim.
    for (int k = 0; k < 400; ++k)
      mottlex::stampBrushStroke({100 + 4.5 * k, 200 + 0.5 * k * 2, 300, 1, 1, 0}, 40, 10, canvas,
                                context);
  }
};

void BM_PreviewFramePool(benchmark::State& state) {
  // Built on the first call, before the loop starts, so stamping the 400 dabs is not part of the
  // measured time.
  static PreviewFrame frame;
  for (auto _ : state) {
    // The rectangle gives first and last pixel indexes, not sizes: 0 to 1999 across and 0 to 1199
    // down.
    const mottlex::PreviewImage image =
        mottlex::previewImage(frame.canvas, {0, 1999, 0, 1199}, 1, false);
    auto bands = mottlex::encodePreviewBands(image, &mottlex::brushWorkerPool(),
                                             mottlex::brushProcessorCount());
    benchmark::DoNotOptimize(bands.data());
  }
}

// libpng's write callback. It may be called many times per image, and it appends each piece to the
// vector registered as the io pointer.
void writeBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// Nothing is buffered outside the vector. An explicit function is still needed, because with a
// null one libpng falls back to its stdio flush, which would take the io pointer for a FILE.
void flushNothing(png_structp) {}

// Encodes the rows as one complete PNG of its own. The rows must be tightly packed RGBA, width x 4
// bytes apart.
std::vector<uint8_t> libpngBand(const uint8_t* rows, int width, int height) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, where setjmp then returns nonzero. The structs are
  // freed and the caller gets an empty band.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, writeBytes, flushNothing);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rows + size_t(y) * size_t(width) * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void BM_PreviewFrameLibpng(benchmark::State& state) {
  static PreviewFrame frame;
  const size_t n = mottlex::brushProcessorCount();
  for (auto _ : state) {
    const mottlex::PreviewImage image =
        mottlex::previewImage(frame.canvas, {0, 1999, 0, 1199}, 1, false);
    // Split by image.height, not 1200, because the preview may have trimmed rows.
    const std::vector<int32_t> rows = mottlex::previewBandRows(image.height, n);
    std::vector<std::vector<uint8_t>> bands(rows.size());
    std::vector<int32_t> starts(rows.size(), 0);
    // Running sum of the row counts: bands of 300, 300 and 150 rows start at rows 0, 300 and 600.
    for (size_t k = 1; k < rows.size(); ++k) starts[k] = starts[k - 1] + rows[k - 1];
    // bands already has its full size, so concurrent calls write to separate elements and no
    // reallocation can move them.
    mottlex::brushWorkerPool().run(rows.size(), [&](size_t k) {
      bands[k] = libpngBand(image.pixels.data() + size_t(starts[k]) * size_t(image.width) * 4,
                            image.width, rows[k]);
    });
    benchmark::DoNotOptimize(bands.data());
  }
}

BENCHMARK(BM_PreviewFramePool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFrameLibpng)->Unit(benchmark::kMillisecond);
// libpng's frame again: the floor.
void BM_PreviewFrameLibpngAgain(benchmark::State& state) { BM_PreviewFrameLibpng(state); }
BENCHMARK(BM_PreviewFrameLibpngAgain)->Unit(benchmark::kMillisecond);


// The merge of a finished stroke into a 4000 x 4000 mask: the single-precision formula pair
// by pair, beside the table of its results (the same bytes; the table runs twice as its
// own floor). The stroke buffer is a soft stroke's spread of values, the mask mid-grey.
constexpr size_t kMergeSide = 4000;

struct MergeBuffers {
  std::vector<uint8_t> stroke, mask;
  MergeBuffers() : stroke(kMergeSide * kMergeSide), mask(kMergeSide * kMergeSide) {
    // A fixed seed gives the same buffers in every process, so runs can be compared.
    uint32_t x = 12345;
    for (size_t k = 0; k < stroke.size(); ++k) {
      // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The values are
      // taken from the high bits, since the low bits of such a sequence repeat after short
      // periods.
      x = x * 1664525u + 1013904223u;
      stroke[k] = uint8_t(x >> 24);
      // The top four bits add 0 to 15, so the mask stays within 128 to 143. A top byte of 167
      // gives stroke 167 and mask 128 + 10 = 138.
      mask[k] = uint8_t(128 + (x >> 28));
    }
  }
};

void merge(benchmark::State& state, bool table) {
  static MergeBuffers buffers;
  // The merge writes into the mask, so each call works on its own copy and the shared static
  // buffers stay as generated for the other benchmarks.
  std::vector<uint8_t> mask = buffers.mask;
  for (auto _ : state) {
    if (table)
      mottlex::combineStrokeIntoMask(buffers.stroke.data(), mask.data(), mask.size(), false);
    else
      mottlex::combineStrokeIntoMaskByFormula(buffers.stroke.data(), mask.data(), mask.size(),
                                              false);
    benchmark::DoNotOptimize(mask.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(mask.size()));
}

void BM_MergeFormula(benchmark::State& state) { merge(state, false); }
void BM_MergeTable(benchmark::State& state) { merge(state, true); }
void BM_MergeTableAgain(benchmark::State& state) { merge(state, true); }
BENCHMARK(BM_MergeFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeTableAgain)->Unit(benchmark::kMillisecond);

// A release over 10 targets of 4000 x 4000 pixels: a 100-point stroke of 200-pixel dabs
// stamped into each target's stroke buffer on the pool, then merged into its mask (the
// host's raster writes are not part of it: they are the host's).
void BM_ReleaseTenTargets(benchmark::State& state) {
  constexpr int kTargets = 10;
  // Ten stroke buffers and ten masks of 16,000,000 bytes each: about 320 MB held for the whole
  // benchmark.
  std::vector<std::vector<uint8_t>> strokes(kTargets), masks(kTargets);
  for (int t = 0; t < kTargets; ++t) {
    strokes[size_t(t)].assign(kMergeSide * kMergeSide, 255);
    masks[size_t(t)].assign(kMergeSide * kMergeSide, 255);
  }
  qxshared::JkissState noise;
  mottlex::StampContext context{1, &noise, &mottlex::brushWorkerPool(),
                                mottlex::brushProcessorCount()};
  mottlex::BrushSettings brush;
  brush.size = 200;
  brush.hardness = 50;
  brush.noise = 10;
  brush.sizeControl = brush.opacityControl = brush.roundnessAngleControl = 0;
  mottlex::BrushStrokeState stroke;
  // The stroke is sampled once, before the timed loop. x runs from 200 to 3764, and the loop
  // reuses the finished dab list for every target.
  for (int k = 0; k < 100; ++k) {
    const mottlex::BrushSample sample{200.0 + k * 36, 2000.0 + 800 * std::sin(k / 10.0)};
    if (!mottlex::addBrushSample(stroke, sample, 0)) continue;
    if (stroke.dabs.empty()) mottlex::remakeFirstDab(stroke, brush);
    else mottlex::appendSegmentDabs(stroke, brush, 1);
  }
  for (auto _ : state) {
    for (int t = 0; t < kTargets; ++t) {
      // The buffer goes back to 255 before stamping, so the merge sees this stroke alone and not
      // dabs left by the previous iteration. This clearing is part of the measured time.
      std::fill(strokes[size_t(t)].begin(), strokes[size_t(t)].end(), 255);
      RasterCanvas canvas{0,
                          4000,
                          4000,
                          0,
                          72,
                          int32_t(kMergeSide),
                          int32_t(kMergeSide),
                          strokes[size_t(t)].data()};
      for (const mottlex::BrushStamp& dab : stroke.dabs)
        mottlex::stampBrushStroke(dab, brush.hardness, brush.noise, canvas, context);
      mottlex::combineStrokeIntoMask(strokes[size_t(t)].data(), masks[size_t(t)].data(),
                                     masks[size_t(t)].size(), false);
    }
    benchmark::DoNotOptimize(masks.data());
  }
  state.counters["dabs"] = double(stroke.dabs.size());
}
BENCHMARK(BM_ReleaseTenTargets)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, so it must stand outside the unnamed namespace to be the program's entry point.
BENCHMARK_MAIN();
