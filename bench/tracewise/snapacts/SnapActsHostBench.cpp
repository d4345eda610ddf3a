// SnapActs in the headless host, in process.
//
// Scale Strokes over n selected stroked paths (n = 10^3 to 10^5): collecting the targets
// and changing every weight (200 %, then 50 % back), a cost an object that stays flat; and
// over one point text of n characters stroked in runs of five. Pixels To Vector over one
// RGB image of n pixels (n = 10^3 to 10^5): one path a pixel, the time a pixel flat. The
// panel's state walk over n selected squares, walked to the end or ending at the first
// objects. Shift Art's reference search over 10^5 selected anchors: the walk over every
// anchor, a track with the anchor grid kept from the track before, and the first track
// after a change (the grid built again). Each is timed twice (the second run is the noise
// floor). Run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and take the medians. Trim Open Paths: 100 selected lines among n = 10^3 to 10^5 visible
// paths, the whole command (the visible paths read, their index, the cuts).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/HostAppSuites.h"
#include "host/HostSuites.h"
#include "host/MeshSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/PixelsToVector.h"
#include "tracewise/snapacts/RectangleAtBounds.h"
#include "tracewise/snapacts/ReferenceSetter.h"
#include "tracewise/snapacts/ScaleStrokes.h"
#include "tracewise/snapacts/SnapActsPanel.h"
#include "tracewise/snapacts/TrimOpenPaths.h"
#include "tracewise/toolbase/PathQueries.h"

namespace {

using namespace tracewise::snapacts;

// Built on the first call and shared by the whole process, so one host serves every benchmark
// here. What separates them is freshDocument, not a new host.
qxhost::Host& host() {
  static qxhost::Host h;
  return h;
}

// T is deduced from the pointer passed in, so the suite's name and version follow from the
// global's type and can't be mismatched. A suite the host doesn't give ends the process here
// rather than at a null call inside a timed loop.
template <class T>
void bind(const T*& pointer) {
  const void* p = nullptr;
  if (host().basicSuite()->AcquireSuite(T::kName, T::kVersion, &p) != 0) std::abort();
  pointer = static_cast<const T*>(p);
}

// Every benchmark's setup goes through here before it makes art. The library may call a benchmark
// function several times while it settles the iteration count, so the model is cleared first;
// otherwise the objects of an earlier call would add to n. Binding again only sets the same
// globals anew.
void freshDocument() {
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("bench", {0, 4000, 4000, 0});
  bind(sAIArt);
  bind(sAIArtSet);
  bind(sAIArtStyle);
  bind(sAIMatchingArt);
  bind(sAIPath);
  bind(sAIPathStyle);
  bind(sAIArtStyleParser);
  bind(sAIDictionary);
  bind(sAICountedObject);
  bind(sAIDocument);
  bind(sAIRaster);
  bind(sAIBlock);
  bind(sAIUndo);
  bind(sAIPlaced);
  bind(sAICharacterEncoding);
  bind(sAICustomColor);
  bind(sAIColorConversion);
  bind(sAIGroup);
  // This suite is acquired by free constants for its name and version, not through bind, which
  // reads them from the suite type.
  const void* strings = nullptr;
  host().basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                    &strings);
  sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(strings);
  // The blend style suite goes into the held table rather than into a typed global, so it is
  // acquired by hand and stored untyped.
  const void* blend = nullptr;
  host().basicSuite()->AcquireSuite(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                                    &blend);
  tracewise::gHeldSuites[11] = blend;
}

// Makes n separate horizontal strokes, 300 to a row, each 8 long on a pitch of 10, so neighbours
// never touch. Object 301 starts at (10, 10); with n = 100000 the last row is at y = 3330, still
// within the 4000 page.
void strokedPaths(size_t n) {
  freshDocument();
  for (size_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    const double x = static_cast<double>(i % 300) * 10, y = static_cast<double>(i / 300) * 10;
    // Both control points sit on their anchor, which makes the segment straight.
    HostPathSegment s[2] = {{{x, y}, {x, y}, {x, y}, 1}, {{x + 8, y}, {x + 8, y}, {x + 8, y}, 1}};
    sAIPath->SetPathSegmentCount(a, 2);
    sAIPath->SetPathSegments(a, 0, 2, s);
    HostPathStyle st{};
    HostBool advanced = 0;
    // The style is read first and written back whole, so the fields not set below keep what the
    // host gave the new path.
    sAIPathStyle->GetPathStyle(a, &st, &advanced);
    st.strokePaint = 1;
    st.stroke.color.kind = colorkind::kGray;
    st.stroke.color.c.gray = 1;
    st.stroke.width = 1;
    sAIPathStyle->SetPathStyle(a, &st);
    sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
  }
}

// Each pass doubles every weight and then halves it, 1 to 2 and back to 1, so all passes start
// from the same drawing and the weights don't grow with the iteration count. The targets are
// collected anew before each change, and that is part of the time.
void BM_ScaleStrokes(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  strokedPaths(n);
  ScaleStrokesSettings up, down;
  up.relativeAmount = 200;
  down.relativeAmount = 50;
  // Checked once before timing: if fewer paths were collected, the time per item would be divided
  // by objects that were never changed.
  if (collectScaleStrokesTargets().size() != n) std::abort();
  for (auto _ : state) {
    benchmark::DoNotOptimize(applyScaleStrokes(collectScaleStrokesTargets(), up, 2));
    benchmark::DoNotOptimize(applyScaleStrokes(collectScaleStrokesTargets(), down, 2));
  }
  // Two changes a pass, so an item is one object changed once.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
void BM_ScaleStrokesAgain(benchmark::State& state) { BM_ScaleStrokes(state); }

// The counterpart of bind for suites found through the held table. Nothing in the arguments tells
// T, so the caller names it, and the slot has to be the one where users of that suite look: the
// table holds untyped pointers, so a wrong number would be cast to another suite without any
// error.
template <class T>
void hold(int32_t slot) {
  const void* p = nullptr;
  if (host().basicSuite()->AcquireSuite(T::kName, T::kVersion, &p) != 0) std::abort();
  tracewise::gHeldSuites[slot] = p;
}

// One point text of n characters, stroked in runs of five alternately 1 and 2 points wide,
// selected: Scale Strokes changes every run (200 %, then 50 % back).
void BM_ScaleStrokesText(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  freshDocument();
  hold<HostTextFrameSuite>(tracewise::kTextFrameSlot);
  hold<HostBeautifulStrokesSuite>(16);
  hold<HostATEArrayRealSuite>(55);
  hold<HostATEArrayBoolSuite>(56);
  hold<HostATEArrayArrayRealSuite>(72);
  hold<HostATECharFeaturesSuite>(91);
  hold<HostATECharInspectorSuite>(92);
  hold<HostATETextRangeSuite>(116);
  hold<HostATETextRangesSuite>(117);
  hold<HostATETextRunsIteratorSuite>(119);
  // These reads name the slots by number and have to agree with the hold calls above; the text
  // frame suite is stored under kTextFrameSlot and read back from 8.
  const auto* frames = static_cast<const HostTextFrameSuite*>(tracewise::gHeldSuites[8]);
  const auto* ranges = static_cast<const HostATETextRangeSuite*>(tracewise::gHeldSuites[116]);
  const auto* features = static_cast<const HostATECharFeaturesSuite*>(tracewise::gHeldSuites[91]);
  HostArtHandle text = nullptr;
  if (frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {10, 3000}, &text) != 0)
    std::abort();
  HostATETextRangeRef r = nullptr;
  if (frames->GetATETextRange(text, &r) != 0) std::abort();
  // A space at positions 0, 50, 100 and so on breaks the text into words of at most 49 letters.
  std::u16string letters(static_cast<size_t>(n), u'x');
  for (int32_t i = 0; i < n; i += 50) letters[static_cast<size_t>(i)] = u' ';
  if (ranges->InsertAfter(r, letters.data(), n) != 0) std::abort();
  // Characters 0 to 4 get width 1, 5 to 9 width 2, 10 to 14 width 1 again. Neighbouring runs
  // always differ, so they can't count as one run: 500 characters give 100 runs. The end is
  // clamped to n for lengths that aren't a multiple of five.
  for (int32_t from = 0; from < n; from += 5) {
    HostATECharFeaturesRef f = nullptr;
    features->Initialize(&f);
    features->SetStroke(f, 1);
    features->SetLineWidth(f, from % 10 == 0 ? 1 : 2);
    // The one range object is moved along the text, so it is released once after the loop, while
    // each run's feature set is released in its own pass.
    ranges->SetRange(r, from, std::min(from + 5, n));
    if (ranges->ReplaceOrAddLocalCharFeatures(r, f) != 0) std::abort();
    features->Release(f);
  }
  ranges->Release(r);
  sAIArt->SetArtUserAttr(text, hostart::kSelected, hostart::kSelected);
  ScaleStrokesSettings up, down;
  up.relativeAmount = 200;
  down.relativeAmount = 50;
  // The whole text is a single target however many runs it has, so the expected count is 1, not n.
  if (collectScaleStrokesTargets().size() != 1) std::abort();
  for (auto _ : state) {
    if (!applyScaleStrokes(collectScaleStrokesTargets(), up, 2)) std::abort();
    if (!applyScaleStrokes(collectScaleStrokesTargets(), down, 2)) std::abort();
  }
  // Items are characters here, counted twice for the two changes.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
void BM_ScaleStrokesTextAgain(benchmark::State& state) { BM_ScaleStrokesText(state); }

// The panel's state walk over n selected and targeted squares, unstroked: every object is
// looked at (argument 1: 0), or the topmost are an open stroked path painted with a
// pattern and a point text, so both walks end at once (argument 1: 1).
void BM_PanelState(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const bool early = state.range(1) != 0;
  freshDocument();
  hold<HostTextFrameSuite>(tracewise::kTextFrameSlot);
  for (size_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    const double x = static_cast<double>(i % 300) * 10, y = static_cast<double>(i / 300) * 10;
    HostPathSegment sq[4] = {{{x, y}, {x, y}, {x, y}, 1},
                             {{x + 8, y}, {x + 8, y}, {x + 8, y}, 1},
                             {{x + 8, y + 8}, {x + 8, y + 8}, {x + 8, y + 8}, 1},
                             {{x, y + 8}, {x, y + 8}, {x, y + 8}, 1}};
    sAIPath->SetPathSegmentCount(a, 4);
    sAIPath->SetPathSegments(a, 0, 4, sq);
    sAIPath->SetPathClosed(a, 1);
    HostPathStyle st{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(a, &st, &advanced);
    // The squares must not count as stroked, or the walk would have an answer at the first of them
    // and the facts check below would fail for argument 0.
    st.strokePaint = 0;
    sAIPathStyle->SetPathStyle(a, &st);
    sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kTargeted,
                           hostart::kSelected | hostart::kTargeted);
  }
  // Made after the squares and placed above all, so these objects are the topmost ones.
  if (early) {
    const void* p = nullptr;
    host().basicSuite()->AcquireSuite(HostPatternSuite::kName, HostPatternSuite::kVersion, &p);
    const auto* patterns = static_cast<const HostPatternSuite*>(p);
    HostArtHandle tile = nullptr, line = nullptr, text = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &tile);
    // Three points for the tile; the open line below reuses the first two, (0, 0) to (5, 0).
    HostPathSegment t[3] = {
        {{0, 0}, {0, 0}, {0, 0}, 1}, {{5, 0}, {5, 0}, {5, 0}, 1}, {{5, 5}, {5, 5}, {5, 5}, 1}};
    sAIPath->SetPathSegmentCount(tile, 3);
    sAIPath->SetPathSegments(tile, 0, 3, t);
    HostPatternHandle pattern = nullptr;
    if (patterns == nullptr) std::abort();
    HostUnicodeString name = nullptr;
    sAIUnicodeString->NewFromUTF8("dots", 4, &name);
    // The result is kept aside so that the name is disposed of whether or not the pattern was
    // made.
    const HostErr made = patterns->NewPattern(tile, name, &pattern);
    sAIUnicodeString->Dispose(name);
    if (const HostErr e = made) {
      std::fprintf(stderr, "pattern %d\n", static_cast<int>(e));
      std::abort();
    }
    // The tile was placed in the drawing as a path of its own, so it is removed once the pattern
    // has been made from it.
    sAIArt->DisposeArt(tile);
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &line);
    sAIPath->SetPathSegmentCount(line, 2);
    sAIPath->SetPathSegments(line, 0, 2, t);
    HostPathStyle st{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(line, &st, &advanced);
    st.fillPaint = 1;
    // The colour is reset before its kind changes, so nothing of the fill read back from the host
    // remains in pattern fields that aren't set here.
    st.fill.color = HostColor{};
    st.fill.color.kind = colorkind::kPattern;
    st.fill.color.c.pattern.pattern = pattern;
    st.fill.color.c.pattern.transform = {1, 0, 0, 1, 0, 0};
    st.strokePaint = 1;
    st.stroke.color.kind = colorkind::kGray;
    st.stroke.width = 1;
    if (const HostErr e = sAIPathStyle->SetPathStyle(line, &st)) {
      std::fprintf(stderr, "style %d\n", static_cast<int>(e));
      std::abort();
    }
    const auto* frames = static_cast<const HostTextFrameSuite*>(tracewise::gHeldSuites[8]);
    frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {10, 3000}, &text);
    for (HostArtHandle a : {line, text})
      sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kTargeted,
                             hostart::kSelected | hostart::kTargeted);
  }
  for (auto _ : state) {
    const SelectionFacts f = tracewise::gatherSelectionFacts();
    // Targeted may exceed n, because the early case adds the line and the text to the n squares.
    // The stroke, pattern and text facts must all be true in the early case and all false in the
    // other, which shows that the walk saw what its argument promises.
    if (f.targeted < n || f.stroked != early || f.pattern != early || f.text != early) {
      std::fprintf(stderr, "facts %zu %d %d %d %d\n", f.targeted, f.stroked, f.open, f.pattern,
                   f.text);
      std::abort();
    }
    benchmark::DoNotOptimize(f);
  }
  // n is counted in both modes, so with argument 1 the rate doesn't tell how many objects were
  // visited.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_PanelStateAgain(benchmark::State& state) { BM_PanelState(state); }

// Makes an RGB raster of three bytes a pixel with no padding between rows: a width of 40 gives
// rows of 120 bytes.
HostArtHandle rgbImage(int32_t width, int32_t height) {
  HostArtHandle image = nullptr;
  sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &image);
  HostRasterRecord r{};
  r.bounds = {0, 0, width, height};
  r.colorSpace = hostraster::kRGB;
  r.bitsPerPixel = 24;
  r.byteWidth = width * 3;
  sAIRaster->SetRasterInfo(image, &r);
  // The cast comes first so that the product is computed in size_t rather than in 32 bits.
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 3);
  // Wraps modulo 256, so pixel 0 is (0, 37, 74), pixel 1 (111, 148, 185) and pixel 2 (222, 3, 40).
  // The colours repeat only every 256 pixels, so at the widths used here no pixel matches the one
  // beside or below it.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37);
  // The slice spans the whole image and all three channels. It serves as both source and
  // destination, so the bytes go in one to one, with the channels in order.
  HostSlice slice{0, 0, height, width, 0, 3};
  HostTile tile{bytes.data(), slice, r.byteWidth, 3, {0, 1, 2}};
  sAIRaster->SetRasterTile(image, &slice, &tile, &slice);
  return image;
}

void BM_PixelsToVector(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  // Each width divides its n exactly: 40 x 25, 100 x 100 and 400 x 250. A new size needs its own
  // width here: 3000 would fall to 400 x 7, only 2800 pixels, while 3000 are reported as
  // processed.
  const int32_t width = n == 1000 ? 40 : n == 10000 ? 100 : 400;
  const int32_t height = n / width;
  freshDocument();
  HostArtHandle image = rgbImage(width, height);
  for (auto _ : state) {
    // Selected again in every pass, so the command finds the image whatever the run before left
    // selected.
    sAIArt->SetArtUserAttr(image, hostart::kSelected, hostart::kSelected);
    if (!pixelsToVector(true, nullptr, nullptr)) std::abort();
    state.PauseTiming();
    // The new group is the art right above the image (nothing else lies above it).
    HostArtHandle above = nullptr;
    if (sAIArt->GetArtPriorSibling(image, &above) != 0 || above == nullptr) std::abort();
    // Without this the groups would pile up, and later passes would run on a larger drawing than
    // the first.
    sAIArt->DisposeArt(above);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_PixelsToVectorAgain(benchmark::State& state) { BM_PixelsToVector(state); }

// n targeted squares, each getting its bounds rectangle above it; the rectangles are
// removed again outside the timing.
void BM_RectangleAtBounds(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  freshDocument();
  std::vector<HostArtHandle> squares;
  for (size_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    const double x = static_cast<double>(i % 300) * 10, y = static_cast<double>(i / 300) * 10;
    HostPathSegment sq[4] = {{{x, y}, {x, y}, {x, y}, 1},
                             {{x + 8, y}, {x + 8, y}, {x + 8, y}, 1},
                             {{x + 8, y + 8}, {x + 8, y + 8}, {x + 8, y + 8}, 1},
                             {{x, y + 8}, {x, y + 8}, {x, y + 8}, 1}};
    sAIPath->SetPathSegmentCount(a, 4);
    sAIPath->SetPathSegments(a, 0, 4, sq);
    sAIPath->SetPathClosed(a, 1);
    squares.push_back(a);
  }
  const BoundsRectangleSettings settings;
  for (auto _ : state) {
    // The clock runs only around runRectangleAtBounds. Marking the squares, checking the count and
    // deleting the rectangles all happen while it is paused.
    state.PauseTiming();
    for (HostArtHandle a : squares)
      sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kTargeted,
                             hostart::kSelected | hostart::kTargeted);
    state.ResumeTiming();
    const std::vector<HostArtHandle> made = runRectangleAtBounds(false, false, false, settings);
    state.PauseTiming();
    // One rectangle is expected for each square; a shorter result would make the time per object
    // look too small.
    if (made.size() != n) std::abort();
    for (HostArtHandle r : made) sAIArt->DisposeArt(r);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_RectangleAtBoundsAgain(benchmark::State& state) { BM_RectangleAtBounds(state); }

// Trim Open Paths as the command runs: 100 selected lines, each crossing two rails, among n
// visible open paths (the others short segments on a grid beside them). Each run cuts the
// lines back to the rails; their anchors are put back outside the timing.
HostArtHandle line(double x0, double y0, double x1, double y1, bool selected) {
  // Also used for the rails and the filler paths. The path is never closed, which keeps it among
  // the open paths the command works on, and only those made with selected true are to be cut.
  HostArtHandle a = nullptr;
  sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
  HostPathSegment s[2] = {{{x0, y0}, {x0, y0}, {x0, y0}, 1}, {{x1, y1}, {x1, y1}, {x1, y1}, 1}};
  sAIPath->SetPathSegmentCount(a, 2);
  sAIPath->SetPathSegments(a, 0, 2, s);
  if (selected) sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
  return a;
}

void BM_TrimOpenPaths(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  constexpr size_t kSelectedLines = 100;
  freshDocument();
  std::vector<HostArtHandle> lines;
  // The lines lie at y = 5, 7, up to 203 and run from x = -50 to 250. The rails at x = 0 and x =
  // 200 reach from y = 0 to 210, so each line crosses both.
  for (size_t i = 0; i < kSelectedLines; ++i)
    lines.push_back(
        line(-50, 5.0 + 2 * static_cast<double>(i), 250, 5.0 + 2 * static_cast<double>(i), true));
  line(0, 0, 0, 210, false);
  line(200, 0, 200, 210, false);
  // Counting starts after the 100 lines and the two rails, so the drawing holds n paths in all.
  // The fillers begin at x = 400, beyond the lines' right end at 250, so they add to the paths
  // read and indexed but never to the cuts.
  for (size_t i = kSelectedLines + 2; i < n; ++i) {
    const double x = 400 + static_cast<double>(i % 300) * 10, y = static_cast<double>(i / 300) * 10;
    line(x, y, x + 8, y, false);
  }
  const TrimSettings settings{false, false};
  for (auto _ : state) {
    HostErr error = 0;
    // Both the result and the error code are checked, so a run that stops partway can't pass as a
    // fast one.
    if (!runTrimOpenPaths(false, settings, error) || error != 0) std::abort();
    state.PauseTiming();
    for (size_t i = 0; i < lines.size(); ++i) {
      const double y = 5.0 + 2 * static_cast<double>(i);
      HostPathSegment s[2] = {{{-50, y}, {-50, y}, {-50, y}, 1}, {{250, y}, {250, y}, {250, y}, 1}};
      // A trimmed line starts on the left rail, at exactly 0 instead of -50, so any other value
      // means that the command didn't cut it.
      if (tracewise::pathSegmentsOf(lines[i]).front().p.h != 0) std::abort();  // trimmed
      // Overwrites the two segments in place, which relies on the trim keeping the same path
      // handle with two segments. Without it the next pass would find lines already ending at the
      // rails and nothing to cut.
      sAIPath->SetPathSegments(lines[i], 0, 2, s);
    }
    state.ResumeTiming();
  }
  // The rate is over all n visible paths, not over the 100 lines that are cut.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_TrimOpenPathsAgain(benchmark::State& state) { BM_TrimOpenPaths(state); }

// 25000 selected squares: 10^5 anchors for Shift Art's reference search.
void selectedSquares() {
  freshDocument();
  // The layer suite is read through the held table, so freshDocument's bindings don't cover it.
  const void* layers = nullptr;
  host().basicSuite()->AcquireSuite(HostLayerSuite::kName, HostLayerSuite::kVersion, &layers);
  tracewise::gHeldSuites[tracewise::kLayerSlot] = layers;
  for (size_t i = 0; i < 25000; ++i) {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    // 150 squares to a row, 20 apart and 8 wide. Square 11325 is in column 75 of row 75 and has
    // its first corner at (1500, 1500), one point away in x and y from the cursor at (1501, 1501)
    // used below.
    const double x = static_cast<double>(i % 150) * 20, y = static_cast<double>(i / 150) * 20;
    HostPathSegment sq[4] = {{{x, y}, {x, y}, {x, y}, 1},
                             {{x + 8, y}, {x + 8, y}, {x + 8, y}, 1},
                             {{x + 8, y + 8}, {x + 8, y + 8}, {x + 8, y + 8}, 1},
                             {{x, y + 8}, {x, y + 8}, {x, y + 8}, 1}};
    sAIPath->SetPathSegmentCount(a, 4);
    sAIPath->SetPathSegments(a, 0, 4, sq);
    sAIPath->SetPathClosed(a, 1);
    sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kFullySelected,
                           hostart::kSelected | hostart::kFullySelected);
  }
}

// One track of the reference search walking every selected anchor.
void BM_ReferenceSearch(benchmark::State& state) {
  selectedSquares();
  for (auto _ : state) {
    // A search object carries its best find, so each pass starts with a new one; a reused one
    // would begin with the answer already known.
    ReferenceSearch search({1501, 1501}, 12);
    if (!findSelectedPathAnchor(search)) std::abort();
    benchmark::DoNotOptimize(search.best());
  }
  // 25000 squares with four anchors each.
  state.SetItemsProcessed(state.iterations() * 100000);
}
void BM_ReferenceSearchAgain(benchmark::State& state) { BM_ReferenceSearch(state); }

// One track with the anchor grid kept from the track before (the same answer checked), the
// cursor moving a little each track as a pointer does.
void BM_ReferenceSearchGrid(benchmark::State& state) {
  selectedSquares();
  // Lives across the passes: the first track fills it and the later ones search what it holds.
  SelectedAnchorIndex index;
  double dx = 0;
  for (auto _ : state) {
    const HostRealPoint at{1501 + dx, 1501};
    // Moves the cursor after its position has been taken: 1501, 1504 and so on up to 1903, then
    // back to 1501, so the pointer stays over the squares for any number of passes.
    dx = dx > 400 ? 0 : dx + 3;
    // Two searches at the same place: one goes through the grid under the clock, the other walks
    // every anchor while it is paused and gives the answer to compare with.
    ReferenceSearch search(at, 12), walk(at, 12);
    findSelectedPathAnchor(search, index);
    state.PauseTiming();
    findSelectedPathAnchor(walk);
    // The segment is compared as well as the art, since a square has four anchors and the art
    // alone wouldn't tell which was found.
    if (search.best().art != walk.best().art || search.best().segment != walk.best().segment)
      std::abort();
    state.ResumeTiming();
    benchmark::DoNotOptimize(search.best());
  }
  // More than one build would mean that the index was thrown away between tracks, and the times
  // would be those of the rebuilding case below.
  if (index.builds() != 1) std::abort();
  state.SetItemsProcessed(state.iterations() * 100000);
}

// The first track after the drawing changed: the grid built again, then searched.
void BM_ReferenceSearchGridRebuilt(benchmark::State& state) {
  selectedSquares();
  SelectedAnchorIndex index;
  for (auto _ : state) {
    // Emptied inside the timing, so every pass pays for a build as well as a search.
    index.clear();
    ReferenceSearch search({1501, 1501}, 12);
    if (!findSelectedPathAnchor(search, index)) std::abort();
    benchmark::DoNotOptimize(search.best());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}

}  // namespace

// A row and its Again row need the same sizes, or their difference says nothing about noise.
BENCHMARK(BM_RectangleAtBounds)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectangleAtBoundsAgain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimOpenPaths)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimOpenPathsAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// No arguments for the reference searches: their drawing has a fixed size and they never read
// state.range.
BENCHMARK(BM_ReferenceSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSearchAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSearchGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSearchGridRebuilt)->Unit(benchmark::kMillisecond);
// Text from 500 to 10^5 characters: the time should grow with the length.
BENCHMARK(BM_ScaleStrokesText)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleStrokesTextAgain)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// Six rows, each of the three counts with both modes. The second argument is required, since the
// benchmark reads state.range(1).
BENCHMARK(BM_PanelState)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelStateAgain)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleStrokes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleStrokesAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The sizes must be ones for which the benchmark picks an exactly dividing width.
BENCHMARK(BM_PixelsToVector)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelsToVectorAgain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
