/*
 * Rewrites the paint of document art in place for two previews: one keeps a single selected ink,
 * the other dims paint and puts a highlight colour on what overprints. A shared recursive walk
 * goes through groups, paths, text runs, images and meshes and hands their colours or handles to
 * the adjuster given as a template argument, so both adjusters offer adjustPaintColor,
 * adjustRaster and adjustMesh. Their answers say whether something changed, and the walk writes a
 * style back on that answer. The overprint adjuster needs setup first and hands its overprint
 * state to adjustColor through a member flag.
 */
#include "huefinder/preview/PreviewAdjusters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/RasterChannels.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/RasterArt.h"
#include "products/shared/adjust/AdjustContext.h"

namespace huefinder {

namespace {

// The stops are copies, so changing them leaves the gradient alone. A missing suite, a null
// gradient or a failed count gives an empty list, and a stop that cannot be read is left out.
std::vector<HostGradientStop> stopsOf(HostGradientHandle gradient) {
  std::vector<HostGradientStop> stops;
  int16_t count = 0;
  if (sAIGradient == nullptr || gradient == nullptr ||
      sAIGradient->GetGradientStopCount(gradient, &count) != 0)
    return stops;
  for (int16_t i = 0; i < count; ++i) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(gradient, i, &stop) == 0) stops.push_back(stop);
  }
  return stops;
}

// A gradient paint through `adjust` stop by stop: when a stop changed, the paint gets a new
// gradient of the same type with the adjusted stops (the document's gradient stays as it
// is for other art).
bool mapGradient(HostColor& color, const std::function<bool(HostColor&)>& adjust) {
  const HostGradientHandle source = color.c.gradient.gradient;
  std::vector<HostGradientStop> stops = stopsOf(source);
  bool changed = false;
  // The call stands before the `||` so that later stops are still adjusted once one has changed;
  // the other way round, short-circuiting would skip them.
  for (HostGradientStop& stop : stops) changed = adjust(stop.color) || changed;
  if (!changed || stops.size() < 2) return false;
  int16_t type = 0;
  HostGradientHandle made = nullptr;
  // The suite needs no null check here: without it stopsOf gives no stops, and the method has
  // already returned.
  if (sAIGradient->GetGradientType(source, &type) != 0 || sAIGradient->NewGradient(&made) != 0 ||
      made == nullptr)
    return false;
  bool ok = sAIGradient->SetGradientType(made, type) == 0;
  for (size_t i = 0; ok && i < stops.size(); ++i) {
    const auto n = static_cast<int16_t>(i);
    // The new gradient is taken to start with two stops, so stops 0 and 1 are overwritten and the
    // rest inserted. A four-stop gradient gets two sets and two inserts.
    ok = (i < 2 ? sAIGradient->SetNthGradientStop(made, n, &stops[i])
                : sAIGradient->InsertGradientStop(made, n, &stops[i])) == 0;
  }
  // The half-built gradient is deleted and the paint still points at its source, so a failure
  // leaves the colour as it was.
  if (!ok) {
    sAIGradient->DeleteGradient(made);
    return false;
  }
  color.c.gradient.gradient = made;
  return true;
}

HostColor cmykOf(double c, double m, double y, double k) {
  HostColor out{colorkind::kFour, {}};
  out.c.four = {c, m, y, k};
  return out;
}

// A CMYK colour with its values clamped to 0..1; none for any other kind.
bool clampedCmyk(const HostColor& in, HostColor& out) {
  // On false `out` is untouched; setup relies on this to keep its fallback for the white
  // highlight.
  if (in.kind != colorkind::kFour) return false;
  const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
  out = cmykOf(clamp(in.c.four.cyan), clamp(in.c.four.magenta), clamp(in.c.four.yellow),
               clamp(in.c.four.black));
  return true;
}

// Expects values already in 0..1, because a negative or larger product would not fit a byte. The
// fraction is cut, not rounded: 0.5 gives 127.5 and so 127, while 1 gives 255.
std::array<uint8_t, 4> bytesOf(const HostColor& cmyk) {
  const auto byte = [](double v) { return static_cast<uint8_t>(std::trunc(255 * v)); };
  return {byte(cmyk.c.four.cyan), byte(cmyk.c.four.magenta), byte(cmyk.c.four.yellow),
          byte(cmyk.c.four.black)};
}

// kAlphaSpace is a flag on top of the colour space number. It is masked off before a space is
// compared, and where it is set the alpha takes channel 0 and moves the ink channels up by one.
constexpr int16_t kAlphaSpace = 0x10, kGreySpace = 0, kCmykSpace = 2, kSeparationSpace = 4,
                  kNChannelSpace = 5, kMeshArt = 11, kTextFrameArt = 12;
// Record flags of a one-bit image: its clear bits show what lies below (it takes its fill
// colour where bits are set), and its bits read inverted.
constexpr uint16_t kOneBitMask = 0x2, kOneBitInverted = 0x4;

// Every bit of a one-bit image set (or cleared), in bands of rows.
bool fillOneBitRaster(HostArtHandle raster, const HostRasterRecord& info, bool set) {
  const int32_t width = info.bounds.right - info.bounds.left;
  const int32_t height = info.bounds.bottom - info.bounds.top;
  if (width <= 0 || height <= 0) return false;
  // Rows are packed to whole bytes, so a width of 1001 takes 126 bytes, the last one partly used.
  const int32_t rowBytes = (width + 7) / 8;
  // A band holds as many rows as fit in 4096 bytes: 32 rows at 126 bytes each. The outer max keeps
  // one row where a single row is longer than that and the division gives 0.
  const int32_t band = std::max<int32_t>(1, std::min<int32_t>(height, 4096 / rowBytes));
  std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * band, set ? 0xFF : 0x00);
  for (int32_t top = 0; top < height; top += band) {
    // The last band may be shorter. The same buffer serves each band, since its bytes are all
    // alike.
    const int32_t rows = std::min(band, height - top);
    const HostSlice art{top + info.bounds.top,
                        info.bounds.left,
                        top + rows + info.bounds.top,
                        info.bounds.right,
                        0,
                        1};
    const HostSlice into{0, 0, rows, width, 0, 1};
    const HostTile tile{bits.data(), into, rowBytes, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    // A failure here leaves the bands above already written.
    if (sAIRaster->SetRasterTile(raster, &art, &tile, &into) != 0) return false;
  }
  return true;
}

// Whether the art reports overprinting among its contents.
bool artOverprints(HostArtHandle art) {
  int32_t found = 0;
  // The callback gets the address of `found` and marks it. Without the suite the answer is false,
  // so callers treat the art as knocking out.
  if (sHuefinderFOConversion != nullptr)
    sHuefinderFOConversion->ReportContents(art, markOverprintFound, &found);
  return found != 0;
}

// Every vertex colour of the mesh through `adjust`, set again when it changed.
bool mapMeshColours(HostArtHandle mesh, const std::function<bool(HostColor&)>& adjust) {
  HostMeshIterator it = nullptr;
  if (sAIMesh == nullptr || sAIMeshVertex == nullptr || sAIMesh->NewVertexIterator(mesh, &it) != 0)
    return false;
  bool changed = false;
  for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it)) {
    HostMeshVertex vertex = nullptr;
    HostColor color{colorkind::kNone, {}};
    // The `continue` still runs the loop's Next, so a vertex without a readable colour is passed
    // over and the walk goes on.
    if (sAIMesh->GetIteratorVertex(it, &vertex) != 0 ||
        sAIMeshVertex->GetColor(vertex, &color) != 0 || color.kind == colorkind::kNone)
      continue;
    if (adjust(color) && sAIMeshVertex->SetColor(vertex, &color) == 0) changed = true;
  }
  // The loop has no early return, so the iterator is released on each path once it was made.
  sAIMesh->ReleaseIterator(it);
  return changed;
}

// One paint of a text run (its fill or its stroke), when shown, through the adjuster; the
// change goes into `changes`. True when anything was set.
template <class Adjuster, class Shown, class GetColor, class GetOverprint, class SetColor,
          class SetOverprint>
bool adjustRunPaint(Adjuster& adjuster, HostATECharFeaturesRef shared,
                    HostATECharFeaturesRef changes, Shown shown, GetColor getColor,
                    GetOverprint getOverprint, SetColor setColor, SetOverprint setOverprint) {
  HostBool assigned = 0, on = 0;
  // Both flags matter: `assigned` says the run has a value for this feature, `on` that the paint
  // is shown.
  if (shown(shared, &assigned, &on) != 0 || !assigned || !on) return false;
  HostATEApplicationPaintRef paint = nullptr;
  if (getColor(shared, &assigned, &paint) != 0 || !assigned || paint == nullptr) return false;
  HostColor color{colorkind::kNone, {}};
  const bool read = sAdjustTextPaint->GetAIColor(paint, &color) == 0;
  // Released before the result is tested, so a failed read does not leak the paint; `color` is a
  // separate value and outlives it.
  sAdjustApplicationPaint->Release(paint);
  if (!read) return false;
  HostBool overprint = 0;
  // An overprint that is unreadable or unassigned counts as off.
  if (getOverprint(shared, &assigned, &overprint) != 0 || !assigned) overprint = 0;
  HostBool adjustedOverprint = overprint;
  if (!adjuster.adjustPaintColor(color, &adjustedOverprint)) return false;
  HostATEApplicationPaintRef adjusted = nullptr;
  if (sAdjustTextPaint->GetATEApplicationPaint(&color, &adjusted) != 0 || adjusted == nullptr)
    return false;
  const bool set = setColor(changes, adjusted) == 0;
  sAdjustApplicationPaint->Release(adjusted);
  // Overprint is written only when the adjuster altered it and the colour was set, so otherwise
  // the run gains no overprint setting of its own.
  if (set && adjustedOverprint != overprint) setOverprint(changes, adjustedOverprint);
  return set;
}

// A text frame's characters: each run's fill and stroke, written back as the run's own.
template <class Adjuster>
bool adjustTextPaint(Adjuster& adjuster, HostArtHandle frame) {
  if (sAdjustTextFrame == nullptr || sAdjustTextRange == nullptr || sAdjustTextRuns == nullptr ||
      sAdjustCharFeatures == nullptr || sAdjustTextPaint == nullptr ||
      sAdjustApplicationPaint == nullptr)
    return false;
  HostATETextRangeRef range = nullptr;
  if (sAdjustTextFrame->GetATETextRange(frame, &range) != 0 || range == nullptr) return false;
  const HostATECharFeaturesSuite& cf = *sAdjustCharFeatures;
  bool changed = false;
  HostATETextRunsIteratorRef runs = nullptr;
  if (sAdjustTextRange->GetTextRuns(range, &runs) == 0 && runs != nullptr) {
    for (HostBool done = 0; sAdjustTextRuns->IsDone(runs, &done) == 0 && !done;) {
      HostATETextRangeRef run = nullptr;
      if (sAdjustTextRuns->Item(runs, &run) != 0 || run == nullptr) break;
      HostATECharFeaturesRef shared = nullptr, changes = nullptr;
      // `shared` is what the run's characters have in common and is just read. `changes` starts
      // fresh and takes the new paints alone, so the run's other features are not written back.
      if (sAdjustTextRange->GetUniqueCharFeatures(run, &shared) == 0 && shared != nullptr &&
          cf.Initialize(&changes) == 0 && changes != nullptr) {
        bool any = adjustRunPaint(adjuster, shared, changes, cf.GetFill, cf.GetFillColor,
                                  cf.GetFillOverPrint, cf.SetFillColor, cf.SetFillOverPrint);
        // The stroke call comes before `|| any`, so the stroke is adjusted even when the fill
        // already changed.
        any = adjustRunPaint(adjuster, shared, changes, cf.GetStroke, cf.GetStrokeColor,
                             cf.GetStrokeOverPrint, cf.SetStrokeColor, cf.SetStrokeOverPrint) ||
              any;
        if (any && sAdjustTextRange->ReplaceOrAddLocalCharFeatures(run, changes) == 0)
          changed = true;
      }
      // These releases stand outside the block above because one of the two objects may exist when
      // the other could not be made.
      if (changes != nullptr) cf.Release(changes);
      if (shared != nullptr) cf.Release(shared);
      sAdjustTextRange->Release(run);
      if (sAdjustTextRuns->Next(runs) != 0) break;
    }
    sAdjustTextRuns->Release(runs);
  }
  sAdjustTextRange->Release(range);
  return changed;
}

// Works depth first and answers whether something in the subtree changed. Hidden art is skipped
// with all it contains, and null or unreadable art counts as unchanged.
template <class Adjuster>
bool walkArtPaint(Adjuster& adjuster, HostArtHandle art) {
  int16_t type = 0;
  int32_t hidden = 0;
  if (art == nullptr || sAIArt == nullptr || sAIArt->GetArtType(art, &type) != 0) return false;
  if (sAIArt->GetArtUserAttr(art, hostart::kHidden, &hidden) == 0 && hidden != 0) return false;
  bool changed = false;
  if (type == hostart::kGroup) {
    // The next member is taken first: an image may be deleted on the way.
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    while (child != nullptr) {
      HostArtHandle next = nullptr;
      if (sAIArt->GetArtSibling(child, &next) != 0) next = nullptr;
      changed = walkArtPaint(adjuster, child) || changed;
      child = next;
    }
  } else if (type == hostart::kRaster) {
    changed = adjuster.adjustRaster(art);
  } else if (type == kMeshArt) {
    changed = adjuster.adjustMesh(art);
  } else if (type == kTextFrameArt) {
    changed = adjustTextPaint(adjuster, art);
  } else if ((type == hostart::kPath || type == hostart::kCompoundPath) &&
             sAIPathStyle != nullptr) {
    // A compound path's members paint with its style.
    HostPathStyle style{};
    if (sAIPathStyle->GetPathStyle(art, &style, nullptr) != 0) return false;
    bool styled = false;
    if (style.fillPaint)
      styled = adjuster.adjustPaintColor(style.fill.color, &style.fill.overprint);
    if (style.strokePaint)
      styled = adjuster.adjustPaintColor(style.stroke.color, &style.stroke.overprint) || styled;
    // Fill and stroke are changed in a local copy of the style, which reaches the art in this one
    // call; it counts as a change only if the host accepts it.
    if (styled && sAIPathStyle->SetPathStyle(art, &style) == 0) changed = true;
  }
  return changed;
}

}  // namespace

// The template stays private to this source, and these two overloads are the instances other code
// can call.
bool adjustArtPaint(SIsolateChannelAdjuster& adjuster, HostArtHandle art) {
  return walkArtPaint(adjuster, art);
}

bool adjustArtPaint(SOverprintPreviewAdjuster& adjuster, HostArtHandle art) {
  return walkArtPaint(adjuster, art);
}

// Runs over the visible layers of the document and answers whether art on one of them changed. The
// highlight colours are clamped or replaced by setup, so other kinds than CMYK may be passed.
bool applyOverprintPreview(const HostColor& highlight, const HostColor& whiteHighlight,
                           double dimFactor) {
  SOverprintPreviewAdjuster adjuster;
  adjuster.setup(highlight, whiteHighlight, dimFactor);
  PluginGlobals* g = context().globals;
  const auto clearCaches = [g] {
    if (g != nullptr) g->gradientCache.count = g->secondPaintCache.count = 0;
  };
  clearCaches();
  if (sHuefinderLayer == nullptr || sAIArt == nullptr) return false;
  bool changed = false;
  HostLayerHandle layer = nullptr;
  // `layer` starts null, so a document that yields no first layer ends the loop at once.
  for (sHuefinderLayer->GetFirstLayer(&layer); layer != nullptr;) {
    HostBool visible = 0;
    HostArtHandle top = nullptr;
    if (sHuefinderLayer->GetLayerVisible(layer, &visible) == 0 && visible &&
        sAIArt->GetFirstArtOfLayer(layer, &top) == 0 && top != nullptr) {
      // Both caches are emptied again for each visible layer, so no entry from one layer is
      // counted while the next is walked.
      clearCaches();
      changed = walkArtPaint(adjuster, top) || changed;
    }
    HostLayerHandle next = nullptr;
    if (sHuefinderLayer->GetNextLayer(layer, &next) != 0) break;
    layer = next;
  }
  return changed;
}

// Scales differ by kind: grey and CMYK have no ink at 0, while a custom tint and RGB have none at
// 1. A gradient needs all its stops free of ink, and one with fewer than two readable stops counts
// as free too. A pattern counts as inked, a missing paint as free.
bool isNoInk(const HostColor& color) {
  switch (color.kind) {
    case colorkind::kGray: return color.c.gray <= 0;
    case colorkind::kFour:
      return color.c.four.cyan <= 0 && color.c.four.magenta <= 0 && color.c.four.yellow <= 0 &&
             color.c.four.black <= 0;
    case colorkind::kPattern: return false;
    case colorkind::kCustom: return color.c.custom.tint >= 1;
    case colorkind::kGradient: {
      const std::vector<HostGradientStop> stops = stopsOf(color.c.gradient.gradient);
      return stops.size() < 2 || std::all_of(stops.begin(), stops.end(),
                                             [](const auto& s) { return isNoInk(s.color); });
    }
    case colorkind::kThree:
      return color.c.three.red >= 1 && color.c.three.green >= 1 && color.c.three.blue >= 1;
    default: return true;
  }
}

// ---------------------------------------------------------------- one ink isolated

HostCustomColorHandle SIsolateChannelAdjuster::selectedSpot() const {
  // Process inks are 0 to 3 and spots are negative, counted down from -1: -1 picks spot 0 and -3
  // picks spot 2. A process ink, or a number past the list, gives null.
  if (ink_ >= 0) return nullptr;
  const auto inks = spotInks();
  const auto n = static_cast<size_t>(-(ink_ + 1));
  return n < inks.size() ? inks[n] : nullptr;
}

bool SIsolateChannelAdjuster::adjustPaintColor(HostColor& color, HostBool* overprint) {
  const bool changed = adjustColor(color);
  // An overprinting paint with no ink left would leave no mark, so it becomes no paint. One that
  // knocks out stays as a zero-ink paint, because it still hides what lies below it on this plate.
  if (overprint != nullptr && *overprint && color.kind != colorkind::kNone && isNoInk(color)) {
    color = HostColor{colorkind::kNone, {}};
    return true;
  }
  return changed;
}

bool SIsolateChannelAdjuster::adjustColor(HostColor& color) {
  switch (color.kind) {
    case colorkind::kFour: {
      double* values[4] = {&color.c.four.cyan, &color.c.four.magenta, &color.c.four.yellow,
                           &color.c.four.black};
      // With a spot selected `ink_` is negative and matches no index, so all four values go to 0.
      // The answer is true even if they were 0 before.
      for (int i = 0; i < 4; ++i)
        if (i != ink_) *values[i] = 0;
      return true;
    }
    case colorkind::kGray:
      // Grey prints on the black plate, ink 3, and stays there; on another plate it becomes 0, no
      // ink.
      if (ink_ == 3) return false;
      color.c.gray = 0;
      return true;
    case colorkind::kCustom: return adjustCustomColor(color);
    case colorkind::kGradient:
      return mapGradient(color, [this](HostColor& c) { return adjustColor(c); });
    default: return false;  // RGB, none; patterns keep their art
  }
}

bool SIsolateChannelAdjuster::adjustCustomColor(HostColor& color) {
  HostCustomColor definition{};
  if (sAICustomColor == nullptr ||
      sAICustomColor->GetCustomColor(color.c.custom.color, &definition) != 0)
    return false;
  // Registration colour prints on all plates, so it stays whichever ink is selected. The test
  // comes before the spot test, which would otherwise empty a colour that carries both flags.
  if (definition.flags & hostpaint::kRegistrationColor) return false;
  if (definition.flags & hostpaint::kSpotColor) return adjustSpotColor(color);
  // A global process colour: its process values at the tint, isolated.
  std::optional<HostColor> process =
      qxadjust::processColorAtStrength(definition, color.c.custom.tint);
  // The colour is replaced by plain process values only after the isolation changed them;
  // otherwise it keeps its link to the global colour.
  if (!process || !adjustColor(*process)) return false;
  color = *process;
  return true;
}

bool SIsolateChannelAdjuster::adjustSpotColor(HostColor& color) {
  // The sign test keeps a null handle from matching, since selectedSpot gives null for process
  // inks. Other spots become a CMYK colour without ink, which adjustPaintColor turns into no paint
  // if it overprints.
  if (ink_ < 0 && color.kind == colorkind::kCustom && color.c.custom.color == selectedSpot())
    return false;
  color = cmykOf(0, 0, 0, 0);
  return true;
}

// Whether a one-ink image prints on the selected plate: process colorants by their names
// ("Cyan"/"Red" ink 0 ... "Black"/"Gray" ink 3), other names as the document's custom
// colour of that name being the selected spot. An unreadable space counts as printing.
bool SIsolateChannelAdjuster::inkImagePrints(HostArtHandle raster) const {
  // Uses sAIRaster and sHuefinderColorSpace without a check, so callers must have tested both, as
  // adjustRaster does.
  HostColorSpaceRef space = nullptr;
  if (sAIRaster->GetRasterColorSpace(raster, &space) != 0 || space == nullptr ||
      sAIUnicodeString == nullptr)
    return true;
  HostUnicodeString name = nullptr;
  if (sAIUnicodeString->NewFromUTF8("", -1, &name) != 0) return true;
  bool prints = true;
  const char16_t* text = nullptr;
  int32_t n = 0;
  if (sHuefinderColorSpace->GetNthColorantName(space, 0, name) == 0 &&
      sAIUnicodeString->GetUTF16(name, &text, &n) == 0) {
    const std::u16string colorant(text, static_cast<size_t>(n));
    static const char16_t* const kProcess[4][2] = {
        {u"Cyan", u"Red"}, {u"Magenta", u"Green"}, {u"Yellow", u"Blue"}, {u"Black", u"Gray"}};
    int process = -1;
    for (int i = 0; i < 4; ++i)
      if (colorant == kProcess[i][0] || colorant == kProcess[i][1]) process = i;
    // Process names are tried first. "Magenta" gives 1, so it prints when `ink_` is 1 and not when
    // it is 0 or a spot is selected; an image with such a name is not looked up among the custom
    // colours.
    if (process >= 0) prints = process == ink_;
    else {
      HostCustomColorHandle custom = nullptr;
      prints = ink_ < 0 && sAICustomColor != nullptr &&
               sAICustomColor->GetCustomColorByName(name, &custom) == 0 && custom != nullptr &&
               custom == selectedSpot();
    }
  }
  // The name is released on both outcomes of the reads above, and if they failed `prints` is still
  // true.
  sAIUnicodeString->Dispose(name);
  return prints;
}

// An image of one ink that does not print here keeps knocking out: its ink emptied, in the
// selected process ink's space (black for a spot ink).
bool SIsolateChannelAdjuster::emptyInkImage(HostArtHandle raster, const HostRasterRecord& info) {
  const int32_t alpha = (info.colorSpace & kAlphaSpace) != 0 ? 1 : 0;
  // The ink is channel 0, or channel 1 behind an alpha. The alpha itself is left alone, so the
  // image covers the same shape without ink.
  fillRasterChannel(raster, alpha, info, 0);
  // The image gets a process ink's space so that it no longer belongs to the ink it was made for;
  // a selected spot falls back on 3, black.
  const HostColorant process{kCmykSpace, static_cast<int16_t>(ink_ >= 0 ? ink_ : 3), nullptr};
  HostColorSpaceRef space = nullptr;
  if (sHuefinderColorSpace->NewNChannelSpace(&process, 1, alpha, &space) == 0)
    sAIRaster->SetRasterColorSpace(raster, space);
  return true;
}

// A grey image that takes its fill colour (8-bit, or one-bit with its clear bits showing
// through): the colour goes through the paint rule; no ink left deletes the image.
bool SIsolateChannelAdjuster::adjustColorizedRaster(HostArtHandle raster, bool& handled) {
  // `handled` tells the caller whether the image took its fill colour at all, since a false result
  // alone could also mean that a handled image could not be changed.
  handled = false;
  HostBool colorized = 0;
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIRaster->IsColorized == nullptr || sAIRaster->IsColorized(raster, &colorized) != 0 ||
      colorized == 0 || sAIPathStyle == nullptr ||
      sAIPathStyle->GetPathStyle(raster, &style, &advanced) != 0 || style.fillPaint == 0)
    return false;
  handled = true;
  adjustPaintColor(style.fill.color, &style.fill.overprint);
  // After this the handle is dead, so the caller must return without using it again; adjustRaster
  // does so as soon as `handled` is set.
  if (style.fill.color.kind == colorkind::kNone) return sAIArt->DisposeArt(raster) == 0;
  return sAIPathStyle->SetPathStyle(raster, &style) == 0;
}

// A grey image on a plate other than black: deleted when it overprints, else emptied to
// paper (a one-bit mask through a grey copy with alpha, whose grey becomes paper).
bool SIsolateChannelAdjuster::emptyGreyRaster(HostArtHandle raster, const HostRasterRecord& info,
                                              bool overprints) {
  if (overprints) return sAIArt->DisposeArt(raster) == 0;
  if (info.bitsPerPixel != 1) {
    const int32_t alpha = (info.colorSpace & kAlphaSpace) != 0 ? 1 : 0;
    // Grey samples run the other way from ink channels: 255 is paper here, while an emptied ink is
    // filled with 0.
    return fillRasterChannel(raster, alpha, info, 255);  // paper
  }
  // Without the mask flag clear bits are paper, so they are cleared, or set when the image reads
  // inverted.
  if ((info.flags & kOneBitMask) == 0)
    return fillOneBitRaster(raster, info, (info.flags & kOneBitInverted) != 0);
  // Clearing a mask would let the art below show through and end the knockout. The grey copy keeps
  // the shape in its alpha, channel 0, while channel 1, the grey, is filled with paper.
  qxadjust::AdjustContext conversion;
  HostArtHandle grey = nullptr;
  HostRasterRecord made{};
  if (qxadjust::convertRasterColorSpace(conversion, raster, &grey, qxadjust::rastercode::kGray) !=
          0 ||
      grey == nullptr)
    return false;
  // If the copy cannot be filled it is deleted and the original stays; the original goes only once
  // the copy is complete.
  if (sAIRaster->GetRasterInfo(grey, &made) != 0 || !fillRasterChannel(grey, 1, made, 255)) {
    sAIArt->DisposeArt(grey);
    return false;
  }
  return sAIArt->DisposeArt(raster) == 0;
}

// May delete the image or replace it by others, so the caller must not use the handle afterwards.
// That is why walkArtPaint takes the next sibling before it comes here.
bool SIsolateChannelAdjuster::adjustRaster(HostArtHandle raster) {
  HostRasterRecord info{};
  if (raster == nullptr || sAIRaster == nullptr || sAIRaster->GetRasterInfo(raster, &info) != 0)
    return false;
  const int32_t alpha = (info.colorSpace & kAlphaSpace) != 0 ? 1 : 0;
  const int16_t space = static_cast<int16_t>(info.colorSpace & ~kAlphaSpace);
  const bool overprints = artOverprints(raster);
  // Grey comes before the depth test because it includes the one-bit images, which the test below
  // turns away.
  if (space == kGreySpace) {
    bool handled = false;
    const bool changed = adjustColorizedRaster(raster, handled);
    if (handled) return changed;
    if (ink_ == 3) return false;
    return emptyGreyRaster(raster, info, overprints);
  }
  if (info.bitsPerPixel < 8) return false;
  if (space == kSeparationSpace && sHuefinderColorSpace != nullptr && sAIUnicodeString != nullptr &&
      sAICustomColor != nullptr) {
    if (inkImagePrints(raster)) return false;
    if (overprints) return sAIArt->DisposeArt(raster) == 0;
    return emptyInkImage(raster, info);
  }
  if (space == kCmykSpace) {
    // An image that knocks out keeps its place with the other inks at 0. An overprinting one is
    // kept only if the selected process channel holds ink; with nothing there, or with a spot
    // selected, it is deleted.
    if (!overprints || (ink_ >= 0 && !rasterChannelIsEmpty(raster, ink_ + alpha, info))) {
      for (int32_t c = 0; c < 4; ++c)
        if (c != ink_) fillRasterChannel(raster, c + alpha, info, 0);
      return true;
    }
    return sAIArt->DisposeArt(raster) == 0;
  }
  if (space == kNChannelSpace && sHuefinderColorSpace != nullptr && sAIUnicodeString != nullptr &&
      sAICustomColor != nullptr) {
    int32_t count = 0;
    // The first call passes no array and just asks for the count, which sizes the array for the
    // second.
    if (sAIRaster->SplitChannels(raster, nullptr, 0, &count) != 0 || count < 1) return false;
    if (count == 1) {
      // One named ink: the image stays as it is where that ink prints.
      if (inkImagePrints(raster)) return false;
      if (overprints) return sAIArt->DisposeArt(raster) == 0;
      return emptyInkImage(raster, info);
    }
    std::vector<HostArtHandle> channels(static_cast<size_t>(count));
    if (sAIRaster->SplitChannels(raster, channels.data(), count, &count) != 0) return false;
    // The split images now stand for the original, which would otherwise print along with them.
    sAIArt->DisposeArt(raster);
    bool kept = false;
    for (size_t i = 0; i < channels.size(); ++i) {
      const HostArtHandle c = channels[i];
      if (inkImagePrints(c)) {
        kept = true;
        continue;
      }
      HostRasterRecord part{};
      // One emptied image must remain to knock out when no ink prints, and only at the last
      // channel is that known. With three channels and none printing, the first two are deleted
      // and the third is emptied; if the second prints, the others are deleted.
      if (i + 1 == channels.size() && !kept && !overprints &&
          sAIRaster->GetRasterInfo(c, &part) == 0)
        emptyInkImage(c, part);
      else sAIArt->DisposeArt(c);
    }
    return true;
  }
  return false;
}

bool SIsolateChannelAdjuster::adjustMesh(HostArtHandle mesh) {
  // Vertices go through adjustColor and not adjustPaintColor, as a vertex colour has no overprint
  // flag of its own.
  return mapMeshColours(mesh, [this](HostColor& c) { return adjustColor(c); });
}

// ---------------------------------------------------------------- overprint preview

void SOverprintPreviewAdjuster::setup(const HostColor& highlight, const HostColor& whiteHighlight,
                                      double dimFactor) {
  dim_ = dimFactor;
  // The factor becomes a fraction of 256 and is expected in 0..1, so that the products fit a byte:
  // 0.5 gives 128 and takes 200 to 100, while 1 gives 256 and changes nothing.
  const auto d = static_cast<uint32_t>(std::trunc(dimFactor * 256));
  for (uint32_t i = 0; i < 256; ++i) {
    dimTable_[i] = static_cast<uint8_t>((i * d) >> 8);
    // The upper half holds the same dimming for values where 255 is white. Entry 311 stands for
    // value 55 (311 - 256): with 0.5 it is 255 - 100 = 155, moved halfway to white.
    dimTable_[511 - i] = static_cast<uint8_t>(255 - dimTable_[i]);
  }
  if (!clampedCmyk(highlight, highlight_)) highlight_ = cmykOf(0, 0, 0, 0);
  highlightCopy_ = highlight_;
  // The plain highlight is put in first as the fallback; the next call overwrites it only when the
  // white highlight is CMYK.
  whiteHighlight_ = highlight_;
  clampedCmyk(whiteHighlight, whiteHighlight_);
  highlightBytes_ = bytesOf(highlight_);
  whiteBytes_ = bytesOf(whiteHighlight_);
}

bool SOverprintPreviewAdjuster::adjustPaintColor(HostColor& color, HostBool* overprint) {
  bool cleared = false;
  if (overprint != nullptr && *overprint) {
    *overprint = 0;
    // The flag tells adjustColor to highlight instead of dim. It must be reset after the call, or
    // the next paint would be highlighted as well.
    overprintSeen = true;
    cleared = true;
  }
  const bool changed = adjustColor(color);
  overprintSeen = false;
  // Clearing the overprint is a change in itself, so the caller writes the style back.
  return changed || cleared;
}

bool SOverprintPreviewAdjuster::adjustColor(HostColor& color) {
  // The highlight replaces the whole paint whatever its kind, so an overprinting gradient or
  // pattern becomes one flat colour.
  if (overprintSeen) {
    color = qxadjust::isWhiteColor(color) ? whiteHighlight_ : highlightCopy_;
    return true;
  }
  const double f = dim_;
  switch (color.kind) {
    case colorkind::kGray: color.c.gray *= f; return true;
    case colorkind::kFour:
      color.c.four = {color.c.four.cyan * f, color.c.four.magenta * f, color.c.four.yellow * f,
                      color.c.four.black * f};
      return true;
    // Tint 0 is full strength, so the strength is dimmed and turned back: tint 0.4 is strength
    // 0.6, halved to 0.3, giving tint 0.7. RGB works alike and moves towards white.
    case colorkind::kCustom: color.c.custom.tint = 1 - (1 - color.c.custom.tint) * f; return true;
    case colorkind::kThree:
      color.c.three = {1 - (1 - color.c.three.red) * f, 1 - (1 - color.c.three.green) * f,
                       1 - (1 - color.c.three.blue) * f};
      return true;
    case colorkind::kGradient: return dimGradient(color);
    default: return false;
  }
}

bool SOverprintPreviewAdjuster::adjustRaster(HostArtHandle raster) {
  HostRasterRecord info{};
  if (raster == nullptr || sAIRaster == nullptr || sAIRaster->GetRasterInfo(raster, &info) != 0 ||
      (info.colorSpace & ~kAlphaSpace) != kCmykSpace)
    return false;
  const int32_t alpha = (info.colorSpace & kAlphaSpace) != 0 ? 1 : 0;
  const bool overprints = artOverprints(raster);
  bool changed = false;
  for (int32_t c = 0; c < 4; ++c) {
    changed =
        (overprints ? fillRasterChannel(raster, c + alpha, info, highlightBytes_[c])
                    : mapRasterChannel(raster, c + alpha, info,
                                       std::span<const uint8_t, 256>(dimTable_.data(), 256))) ||
        changed;
  }
  return changed;
}

bool SOverprintPreviewAdjuster::adjustMesh(HostArtHandle mesh) {
  // Overprint is asked for the mesh as a whole, so its vertices are either all highlighted or all
  // dimmed. The flag has to be down again before other art is adjusted.
  overprintSeen = artOverprints(mesh);
  const bool changed = mapMeshColours(mesh, [this](HostColor& c) { return adjustColor(c); });
  overprintSeen = false;
  return changed;
}

bool SOverprintPreviewAdjuster::dimGradient(HostColor& color) {
  // Reached with overprintSeen false, as adjustColor returns earlier otherwise, so the stops are
  // dimmed and not highlighted.
  return mapGradient(color, [this](HostColor& c) { return adjustColor(c); });
}

}  // namespace huefinder
