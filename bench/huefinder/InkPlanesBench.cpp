// The page as printing plates on the headless host at 1, 4 and 16 megapixels: the plates'
// rendering (a page of 400 flat CMYK, RGB and spot rectangles) timed apart from the colour
// conversion, which is the host's LittleCMS conversion beside lcms2 called directly (one
// cmsDoTransform, the same profiles, intent and flags) and libvips' ICC transform on one
// thread and on all. The lcms2 conversion runs under two names: their difference is the
// noise floor.
#include <benchmark/benchmark.h>
#include <lcms2.h>
#include <malloc.h>
#if QX_PLANES_VIPS
#include <vips/vips.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/ColorSuites.h"
#include "host/PaintRecords.h"
#include "qxhost/Color.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/InkPlanes.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"

namespace {

using namespace qxhost::doc;

// Pixels a side for the megapixels of the argument.
int sideOf(int64_t megapixels) {
  return static_cast<int>(std::lround(1000 * std::sqrt(megapixels)));
}

std::vector<uint8_t> rgbImage(int side) {
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 3);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
  return px;
}

void BM_HostConversion(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  const std::vector<uint8_t> rgb = rgbImage(side);
  std::vector<uint8_t> cmyk(static_cast<size_t>(side) * side * 4);
  for (auto _ : state) {
    qxhost::color::convertPixels(hostcolor::kRGB, rgb.data(), hostcolor::kCMYK, cmyk.data(),
                                 static_cast<int64_t>(side) * side);
    benchmark::DoNotOptimize(cmyk.data());
  }
}

// The host's export conversion as lcms2 gives it: sRGB to the CMYK profile, relative
// colorimetric with black point compensation, no cache.
void lcms2Conversion(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  const std::vector<uint8_t> rgb = rgbImage(side);
  std::vector<uint8_t> cmyk(static_cast<size_t>(side) * side * 4);
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE press = cmsOpenProfileFromFile(qxhost::color::kCMYKProfilePath, "r");
  cmsHTRANSFORM t =
      cmsCreateTransform(srgb, TYPE_RGB_8, press, TYPE_CMYK_8, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_NOCACHE | cmsFLAGS_BLACKPOINTCOMPENSATION);
  for (auto _ : state) {
    cmsDoTransform(t, rgb.data(), cmyk.data(), static_cast<cmsUInt32Number>(side) * side);
    benchmark::DoNotOptimize(cmyk.data());
  }
  cmsDeleteTransform(t);
  cmsCloseProfile(press);
  cmsCloseProfile(srgb);
}
void BM_Lcms2Conversion(benchmark::State& state) { lcms2Conversion(state); }
void BM_Lcms2ConversionAgain(benchmark::State& state) { lcms2Conversion(state); }

#if QX_PLANES_VIPS
// The same conversion through libvips: the sRGB pixels wrapped as an image, transformed to
// the CMYK profile (relative colorimetric, black point compensation) and written into a
// buffer, on `threads` threads (0: libvips' own choice, every core).
void vipsConversion(benchmark::State& state, int threads) {
  static const bool started = VIPS_INIT("huefinder_planes_bench") == 0;
  if (!started) {
    state.SkipWithError("libvips did not start");
    return;
  }
  vips_cache_set_max(0);
  vips_concurrency_set(threads);
  const int side = sideOf(state.range(0));
  const std::vector<uint8_t> rgb = rgbImage(side);
  std::vector<uint8_t> cmyk(static_cast<size_t>(side) * side * 4);
  for (auto _ : state) {
    VipsImage* in =
        vips_image_new_from_memory(rgb.data(), rgb.size(), side, side, 3, VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    size_t size = 0;
    void* pixels = nullptr;
    if (in == nullptr ||
        vips_icc_transform(in, &out, qxhost::color::kCMYKProfilePath, "input_profile", "srgb",
                           "intent", VIPS_INTENT_RELATIVE, "black_point_compensation", TRUE,
                           "embedded", FALSE, nullptr) != 0 ||
        (pixels = vips_image_write_to_memory(out, &size)) == nullptr) {
      state.SkipWithError(vips_error_buffer());
      break;
    }
    std::memcpy(cmyk.data(), pixels, std::min(cmyk.size(), size));
    g_free(pixels);
    benchmark::DoNotOptimize(cmyk.data());
    g_object_unref(out);
    g_object_unref(in);
  }
  vips_concurrency_set(0);
}
void BM_VipsConversionOneThread(benchmark::State& state) { vipsConversion(state, 1); }
void BM_VipsConversionAllThreads(benchmark::State& state) { vipsConversion(state, 0); }
#endif

// A 1000 x 1000 point page of 20 x 20 rectangles: CMYK, RGB (through the profile) and a
// spot colour, every fifth overprinting; rendered at the resolution that gives the pixels.
void BM_PlatesRender(benchmark::State& state) {
  static qxhost::Host host;
  Model& m = Model::current();
  m.clear();
  const DocRef d = m.newDocument("plates", {0, 1000, 1000, 0});
  qxhost::color::CustomColor def;
  def.c[1] = 1;
  def.flags = qxhost::color::CustomColor::kSpot;
  qxhost::color::CustomColorRef spot;
  qxhost::color::Resources::current().newCustomColor(d, "Signal", def, spot);
  for (int i = 0; i < 400; ++i) {
    const double x = (i % 20) * 50, y = (i / 20) * 50;
    ArtRef a;
    m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a);
    Segment s[4] = {{{x, y}, {x, y}, {x, y}},
                    {{x + 60, y}, {x + 60, y}, {x + 60, y}},
                    {{x + 60, y + 60}, {x + 60, y + 60}, {x + 60, y + 60}},
                    {{x, y + 60}, {x, y + 60}, {x, y + 60}}};
    m.setSegmentCount(a, 4);
    m.setSegments(a, 0, 4, s);
    m.setClosed(a, true);
    HostColor c{};
    if (i % 3 == 0) {
      c.kind = colorkind::kFour;
      c.c.four = {0.1 * (i % 10), 0.5, 0.2, 0.1};
    } else if (i % 3 == 1) {
      c.kind = colorkind::kThree;
      c.c.three = {0.8, 0.3, 0.1 * (i % 10)};
    } else {
      c.kind = colorkind::kCustom;
      c.c.custom = {qxhost::color::handleOf<HostCustomColorHandle>(spot), 0.3};
    }
    Style st;
    qxhost::paint::paintOf(d, c, true, st.fill);
    st.fill.overprint = i % 5 == 0;
    st.strokeWidth = 0;
    m.setStyle(a, st);
  }
  const double ppi = sideOf(state.range(0)) / 1000.0 * 72;
  for (auto _ : state) {
    qxhost::raster::InkPlanes planes;
    qxhost::raster::rasterizeInkPlanes(m, d, {0, 1000, 1000, 0}, ppi, false, true, planes);
    benchmark::DoNotOptimize(planes.ink.data());
  }
  state.counters["plates"] = 5;
}

BENCHMARK(BM_HostConversion)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lcms2Conversion)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lcms2ConversionAgain)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
#if QX_PLANES_VIPS
BENCHMARK(BM_VipsConversionOneThread)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsConversionAllThreads)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_PlatesRender)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);


// The view's picture of a page of 400 rectangles in CMYK, RGB and `spots` spot colours
// (4 + spots plates), every fifth overprinting, at the pixels of the first argument, with
// overprint preview off (third argument 0) or on (1, or 2: without the plates' surfaces kept
// from the picture before). With `circles`, each rectangle is the circle inside it, so every
// edge is antialiased.
void viewPicture(benchmark::State& state, bool circles) {
  static qxhost::Host host;
  Model& m = Model::current();
  m.clear();
  qxhost::views::reset();
  const DocRef d = m.newDocument("preview", {0, 1000, 1000, 0});
  const int spots = static_cast<int>(state.range(1)) - 4;
  std::vector<qxhost::color::CustomColorRef> inks(static_cast<size_t>(std::max(spots, 0)));
  for (int k = 0; k < spots; ++k) {
    qxhost::color::CustomColor def;
    def.c[k % 4] = 0.2 + 0.1 * k;
    def.flags = qxhost::color::CustomColor::kSpot;
    qxhost::color::Resources::current().newCustomColor(d, "Spot " + std::to_string(k + 1), def,
                                                       inks[static_cast<size_t>(k)]);
  }
  for (int i = 0; i < 400; ++i) {
    const double x = (i % 20) * 50, y = (i / 20) * 50;
    ArtRef a;
    m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a);
    Segment s[4] = {{{x, y}, {x, y}, {x, y}},
                    {{x + 60, y}, {x + 60, y}, {x + 60, y}},
                    {{x + 60, y + 60}, {x + 60, y + 60}, {x + 60, y + 60}},
                    {{x, y + 60}, {x, y + 60}, {x, y + 60}}};
    if (circles) {
      // Four cubics through the sides' midpoints, handles at the usual 0.5523 of the radius.
      const double cx = x + 30, cy = y + 30, r = 30, k = 0.5522847498 * r;
      s[0] = {{cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}};
      s[1] = {{cx, cy + r}, {cx + k, cy + r}, {cx - k, cy + r}};
      s[2] = {{cx - r, cy}, {cx - r, cy + k}, {cx - r, cy - k}};
      s[3] = {{cx, cy - r}, {cx - k, cy - r}, {cx + k, cy - r}};
    }
    m.setSegmentCount(a, 4);
    m.setSegments(a, 0, 4, s);
    m.setClosed(a, true);
    HostColor c{};
    if (i % 3 == 0 || (i % 3 == 2 && spots <= 0)) {
      c.kind = colorkind::kFour;
      c.c.four = {0.1 * (i % 10), 0.5, 0.2, 0.1};
    } else if (i % 3 == 1) {
      c.kind = colorkind::kThree;
      c.c.three = {0.8, 0.3, 0.1 * (i % 10)};
    } else {
      c.kind = colorkind::kCustom;
      c.c.custom = {qxhost::color::handleOf<HostCustomColorHandle>(
                        inks[static_cast<size_t>((i / 3) % spots)]),
                    0.3};
    }
    Style st;
    qxhost::paint::paintOf(d, c, true, st.fill);
    st.fill.overprint = i % 5 == 0;
    st.strokeWidth = 0;
    m.setStyle(a, st);
  }
  qxhost::views::View* v = qxhost::views::viewOf(d);
  if (v == nullptr) return state.SkipWithError("no view");
  const int side = sideOf(state.range(0));
  v->width = v->height = side;
  v->zoom = side / 1000.0;
  v->center = {500, 500};
  v->style = state.range(2) ? 0x100 : 0;
  uint32_t check = 0;
  for (auto _ : state) {
    v->picture.reset();
    if (state.range(2) == 2) v->plateSurfaces.clear();
    const Pixels px = qxhost::views::pixels(*v);
    benchmark::DoNotOptimize(px.argb.data());
    state.PauseTiming();
    // FNV-1a over the pixels: equal figures from two builds show the same picture.
    check = 2166136261u;
    for (uint32_t p : px.argb)
      for (int k = 0; k < 4; ++k) check = (check ^ ((p >> (8 * k)) & 0xff)) * 16777619u;
    state.ResumeTiming();
  }
  state.counters["plates"] = static_cast<double>(4 + std::max(spots, 0));
  state.counters["pixels"] = static_cast<double>(check);
}

void BM_ViewPicture(benchmark::State& state) { viewPicture(state, false); }
void BM_ViewPictureCircles(benchmark::State& state) { viewPicture(state, true); }

}  // namespace

BENCHMARK(BM_ViewPicture)
    ->ArgsProduct({{1, 4, 16}, {4, 6, 7, 10}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
// The normal picture again under another name: its difference from the first is the floor.
BENCHMARK(BM_ViewPicture)
    ->Name("BM_ViewPictureAgain")
    ->ArgsProduct({{1, 4, 16}, {4, 6, 7, 10}, {0}})
    ->Unit(benchmark::kMillisecond);
// The same page with circles in place of the rectangles, and its normal picture again.
BENCHMARK(BM_ViewPictureCircles)
    ->ArgsProduct({{1, 4, 16}, {4, 6, 10}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPictureCircles)
    ->Name("BM_ViewPictureCirclesAgain")
    ->ArgsProduct({{1, 4, 16}, {4, 6, 10}, {0}})
    ->Unit(benchmark::kMillisecond);

// Freed memory stays with the process: glibc would otherwise give the picture's and the
// plates' buffers back to the kernel after every iteration (trim and mmap thresholds), and
// each row would time the page faults of taking them again rather than the drawing.
int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
