/*
 * Paints strokes into the masks of texture effects and into selected grey rasters, and draws the
 * brush's outline, stroke preview and texts over the view. The press collects the targets, each
 * with an empty stroke buffer as large as its mask or raster; drags turn pen samples into dabs and
 * preview them; the release stamps the dabs into the stroke buffers, merges these into the masks
 * and pixels and writes them back. Press, drag, release and drawing share the one state of
 * textureBrushState(). The press has to come first, since it names the active brush and clears
 * what the last stroke left.
 */
#include "mottlex/brushes/TextureBrushTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <windows.h>

#include "QXDM/ADMSuites.h"
#include "host/AIError.h"
#include "host/StyleSuites.h"
#include "mottlex/brushes/BrushKeys.h"
#include "mottlex/brushes/BrushPreview.h"
#include "mottlex/brushes/HiddenTextureNotice.h"
#include "mottlex/brushes/OpacityMasks.h"
#include "mottlex/brushes/WorkerPool.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/effect/TextureEffectStyle.h"
#include "mottlex/effect/TextureRender.h"
#include "mottlex/helpers/AnnotationText.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/helpers/RasterTiles.h"
#include "mottlex/helpers/TextConversion.h"
#include "mottlex/helpers/ToolFeedback.h"
#include "mottlex/helpers/Units.h"
#include "mottlex/helpers/ViewRects.h"
#include "mottlex/raster/Resample.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace mottlex {

namespace {

// No side of a mask is larger.
constexpr int32_t kMaxMaskSide = 16000;
constexpr int32_t kResizeCursor = 16002;
constexpr const char* kUndoName = "Brush Texture";

// The art's bounds are the mask's place; a pixel is 72 / resolution points.
struct Bounds {
  double left, top, right, bottom;
  double width() const { return right - left; }
  // Artwork y grows upwards, so top is the larger value and a proper rectangle has a positive
  // height.
  double height() const { return top - bottom; }
};

void layOver(RasterCanvas& c, const Bounds& b) {
  const double p = 72.0 / c.resolution;
  c.left = (b.left + b.right) / 2 - c.width * p / 2;
  c.right = c.left + c.width * p;
  c.top = (b.top + b.bottom) / 2 + c.height * p / 2;
  c.bottom = c.top - c.height * p;
}

// Rounds up so that the last partly covered pixel is kept, within 1 to 16000: with p = 1 a length
// of 10.2 gives 11 and a length of 0 still gives 1.
int32_t pixelsFor(double length, double p) {
  return static_cast<int32_t>(std::clamp(std::ceil(length / p), 1.0, double(kMaxMaskSide)));
}

// Runs `use` on the parameter dictionary of the texture effect at `location`; with `copy` on
// a style parsed anew (the one in use is never changed) which is then given to the art.
bool withEffectParams(HostArtHandle art, TextureEffectLocation location, bool copy,
                      const std::function<bool(HostDictionaryRef)>& use) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  // Reading needs no more than a style that can be parsed; writing needs the separate copy,
  // because the parameters are changed in place.
  if (copy ? !style.reparseCopy() : !style.parseable()) return false;
  bool done = false;
  for (const TextureEffectEntry& e : textureEffectEntries(style.parser())) {
    // Kind and index must both agree; the index alone does not name an effect.
    if (e.location.kind != location.kind || e.location.index != location.index) continue;
    HostDictionaryRef params = nullptr;
    if (sAIArtStyleParser->GetLiveEffectParams(e.entry, &params) != 0 || params == nullptr) break;
    // `use` fills the dictionary first and the entry takes it afterwards. When `use` fails, the
    // entry is not set and `done` stays false.
    done = use(params) && (!copy || sAIArtStyleParser->SetLiveEffectParams(e.entry, params) == 0);
    // Gives back the reference taken with GetLiveEffectParams, whether or not `use` succeeded.
    if (sAICountedObject != nullptr) sAICountedObject->Release(params);
    break;
  }
  // The art gets the new style only after the entry was found and changed without error; otherwise
  // the parsed copy is dropped and the art stays as it was.
  return done && (!copy || style.apply());
}

// Reads the target's mask and lays it over the bounds at the size they need; a mask of
// another size is re-sampled and marked resized. False when the effect has no mask yet.
bool readMask(TextureBrushTarget& t, const Bounds& b, const BrushSettings& brush, double scale) {
  TextureBrushMask stored;
  if (!withEffectParams(t.art, t.location, false,
                        [&](HostDictionaryRef d) { return readTextureBrushMask(d, stored); }))
    return false;
  // A stored resolution is free of the document scale, which is multiplied in here and divided out
  // again in writeTextureBrushMask: 150 at scale 2 works as 300 and is stored as 150. A stored
  // value of 0 or less gives way to the brush's own resolution.
  const double resolution = (stored.resolution > 0 ? stored.resolution : brush.resolution) * scale;
  t.mask.resolution = resolution;
  const double p = 72.0 / resolution;
  const int32_t w = pixelsFor(b.width(), p), h = pixelsFor(b.height(), p);
  if (w != stored.width || h != stored.height) {
    t.maskPixels.assign(size_t(w) * size_t(h), 255);
    resampleGray(t.maskPixels.data(), w, h, stored.pixels.data(), stored.width, stored.height);
    // Makes the release write this mask even if no dab reaches it, so that the stored size follows
    // the art.
    t.resized = true;
  } else {
    t.maskPixels = std::move(stored.pixels);
  }
  t.mask.width = w;
  t.mask.height = h;
  // The canvas only points into maskPixels, so this has to follow the assignment or move that
  // settles the vector's storage.
  t.mask.pixels = t.maskPixels.data();
  layOver(t.mask, b);
  return true;
}

// A new mask of the base value over the bounds, no side above 16000 pixels.
void createMask(TextureBrushTarget& t, const Bounds& b, const BrushSettings& brush, double scale,
                uint8_t base) {
  double resolution = brush.resolution * scale;
  const double longest = std::max(b.width(), b.height());
  // Lowers the resolution until the longer side fits: 1000 points at 2000 pixels per inch are cut
  // to 16000 / 1000 * 72 = 1152, which gives exactly 16000 pixels. Rounding down keeps the count
  // from passing the limit.
  if (longest > 0) resolution = std::min(resolution, std::floor(kMaxMaskSide / longest * 72));
  t.mask.resolution = resolution;
  const double p = 72.0 / resolution;
  t.mask.width = pixelsFor(b.width(), p);
  t.mask.height = pixelsFor(b.height(), p);
  t.maskPixels.assign(size_t(t.mask.width) * size_t(t.mask.height), base);
  t.mask.pixels = t.maskPixels.data();
  layOver(t.mask, b);
}

HostRealPoint pointOf(const HostToolMessage& m) { return m.cursor; }

// Tells the brushes apart by address, not by value, so activeBrush must point at the settings
// inside prefs and not at a copy of them.
bool opacityBrushActive(const MottlexPlugin& p) { return p.activeBrush == &p.prefs.opacityBrush; }

BrushSample sampleOf(const HostToolMessage& m) {
  return {m.cursor.h, m.cursor.v,    m.pen.pressure, m.pen.stylusWheel,
          m.pen.tilt, m.pen.bearing, m.pen.rotation};
}

// The context holds pointers to the plugin's random state and to the shared worker pool, so it is
// built where it is needed and not kept.
StampContext stampContext(MottlexPlugin& p) {
  return {p.documentScale, &p.random, &brushWorkerPool(), brushProcessorCount()};
}

// The drawer suite is the shell's, acquired once the application has started.
const HostAnnotatorDrawerSuite* drawerSuite() {
  MottlexPlugin* p = plugin();
  return p == nullptr ? nullptr
                      : static_cast<const HostAnnotatorDrawerSuite*>(
                            p->applicationSuite(pluginbase::ApplicationSuite::AnnotatorDrawer));
}

void allocationAlert() {
  if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert("Couldn't allocate memory.");
}

// Beyond the dirty rectangle the full preview draws this many view pixels.
constexpr int32_t kPreviewMargin = 7;
// The outline: white under dark grey, in the UI's scale.
constexpr HostRGBColor kOutlineWhite{65535, 65535, 65535}, kOutlineGrey{16384, 16384, 16384};
// Picked by the preview colour setting, which drawStrokePreview clamps to 0..5; the same index
// also goes to previewImage, so the order of the entries matters. Components run to 65535.
constexpr HostRGBColor kStrokeColours[6] = {{65535, 0, 0},     {0, 32768, 65535},
                                            {65535, 0, 65535}, {0, 65535, 0},
                                            {0, 0, 0},         {65535, 65535, 65535}};

const HostDocumentViewSuite* viewSuite() {
  MottlexPlugin* p = plugin();
  return p != nullptr ? p->viewSuites().v14 : nullptr;
}

// Gives 1 when there is no view suite, the call fails or the zoom is not positive.
// setUpFullPreview divides by the result, so it must not be 0.
double viewZoom(HostDocumentView view) {
  double zoom = 1;
  const HostDocumentViewSuite* views = viewSuite();
  if (views == nullptr || views->GetDocumentViewZoom(view, &zoom) != 0 || !(zoom > 0)) zoom = 1;
  return zoom;
}

// A host that cannot report a rotation counts as not rotated, which leaves the full preview
// available there.
bool viewRotated(HostDocumentView view) {
  double angle = 0;
  // Only hosts that turn their views report a rotation (view suite 15).
  MottlexPlugin* p = plugin();
  if (p == nullptr) return false;
  const ViewSuites views = p->viewSuites();
  return views.rotationAware && views.v15 != nullptr &&
         views.v15->GetDocumentViewRotation(view, &angle) == 0 && angle != 0;
}

// An empty `a` yields `b` alone. Without this the zero rectangle that startBrushStroke sets would
// pull each union out to the view's origin: {0,0,0,0} with {10,10,20,20} would become {0,0,20,20}.
// `b` is not tested, so it should hold an area.
HostViewRect unite(const HostViewRect& a, const HostViewRect& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The preview canvas over the current view (all 255); off when it cannot be had.
void setUpFullPreview(MottlexPlugin& p, TextureBrushState& s, int32_t quality) {
  // Switched off first and on again in the last line, so each early return leaves the preview off
  // and drawStrokePreview falls back to drawing shapes.
  s.fullPreview = false;
  s.previewPixels.clear();
  p.takeFirstView();
  const HostViewRect& v = p.viewValues.viewRect;
  if (p.viewValues.view == nullptr || v.right <= 0 || v.bottom <= 0) return;
  const double zoom = viewZoom(p.viewValues.view);
  s.mediumPreview = quality == kPreviewFullMedium;
  RasterCanvas& c = s.previewCanvas;
  // Ties canvas pixels to view pixels. At zoom 2 the fine canvas has 144 pixels per inch, so a
  // pixel is 0.5 points, or one view pixel; the medium one has 72, so a pixel covers two view
  // pixels each way.
  c.resolution = (s.mediumPreview ? 36 : 72) * zoom;
  // Half the size is rounded up so that an odd last column is still covered: 801 view pixels need
  // 401 canvas pixels.
  c.width = s.mediumPreview ? (v.right + 1) / 2 : v.right;
  c.height = s.mediumPreview ? (v.bottom + 1) / 2 : v.bottom;
  const HostRealRect& b = p.viewValues.artworkBounds;
  // The view offset is in pixels and is divided by the zoom to give points; it is subtracted for
  // the top, because view y grows downwards and artwork y upwards.
  c.left = b.left + v.left / zoom;
  c.top = b.top - v.top / zoom;
  c.right = c.left + c.width * 72 / c.resolution;
  c.bottom = c.top - c.height * 72 / c.resolution;
  try {
    s.previewPixels.assign(size_t(c.width) * size_t(c.height), 255);
  } catch (const std::bad_alloc&) {
    // The stroke goes on without the full preview; the dabs are then drawn as plain shapes.
    allocationAlert();
    return;
  }
  // Later resets refill the buffer with std::fill, which keeps its storage, so this pointer holds
  // until the buffer is cleared or assigned again.
  c.pixels = s.previewPixels.data();
  s.fullPreview = true;
}

// Stamps the dabs from index `from` on, with the hardness and noise of this moment. Stamping adds
// to what the canvas holds, so callers that pass 0 do so on a canvas that is all 255.
void stampPreview(MottlexPlugin& p, TextureBrushState& s, size_t from) {
  if (!s.fullPreview) return;
  StampContext context = stampContext(p);
  const BrushSettings& brush = activeBrushOf(p);
  for (size_t k = from; k < s.stroke.dabs.size(); ++k)
    stampBrushStroke(s.stroke.dabs[k], brush.hardness, brush.noise, s.previewCanvas, context);
}

// Invalidates the dabs added since the last call: the last one's rectangle with that of
// the last dab already invalidated.
void invalidateNewDabs(MottlexPlugin& p, TextureBrushState& s) {
  if (s.stroke.dabs.empty() || sAIAnnotator == nullptr) return;
  p.takeFirstView();
  const BrushSettings& brush = activeBrushOf(p);
  const size_t last = s.stroke.dabs.size() - 1;
  HostViewRect r = dabViewRect(s.stroke.dabs[last], brush, p.documentScale);
  // The older dab joins the rectangle so that the stretch between the two is redrawn as well. The
  // index is clamped to the last dab, which keeps it inside the list should that have become
  // shorter.
  if (last > 0)
    r = unite(r, dabViewRect(s.stroke.dabs[std::min(s.lastInvalidatedDab, last)], brush,
                             p.documentScale));
  // Kept for drawStrokePreview, which cuts the part of the canvas it draws from this rectangle.
  s.dirtyRect = r;
  s.lastInvalidatedDab = last;
  if (p.viewValues.view != nullptr) sAIAnnotator->InvalAnnotationRect(p.viewValues.view, &r);
}

}  // namespace

namespace {

// The selected grey rasters with a stroke buffer each; stops at a failed allocation.
std::vector<RasterBrushTarget> collectRasterTargets() {
  std::vector<RasterBrushTarget> out;
  if (sAIRaster == nullptr || sAIArt == nullptr) return out;
  for (HostArtHandle raster : artListOf(collectSelectedRasters)) {
    HostRasterRecord record{};
    HostRealMatrix matrix{};
    HostRealRect bounds{};
    // A raster that cannot be queried or is of an unsuitable kind is passed over; the others are
    // still collected.
    if (sAIRaster->GetRasterInfo(raster, &record) != 0 ||
        sAIRaster->GetRasterMatrix(raster, &matrix) != 0 ||
        sAIArt->GetArtBounds(raster, &bounds) != 0 || !isConvertibleGreyRaster(record, matrix))
      continue;
    const int32_t w = record.bounds.right - record.bounds.left;
    const int32_t h = record.bounds.bottom - record.bounds.top;
    if (w <= 0 || h <= 0) continue;
    RasterBrushTarget t;
    t.raster = raster;
    try {
      t.strokePixels.assign(size_t(w) * size_t(h), 255);
    } catch (const std::bad_alloc&) {
      allocationAlert();
      // The rasters collected so far stay in the result, so the stroke can still paint those.
      break;
    }
    // matrix.a is the width of a pixel in points, so 72 / a is the resolution: 0.24 points per
    // pixel gives 300.
    t.stroke = {bounds.left, bounds.top, bounds.right,         bounds.bottom, 72 / matrix.a,
                w,           h,          t.strokePixels.data()};
    // Moving the target hands over the vector's storage unchanged, so stroke.pixels still points
    // at the right buffer. A copy would leave it pointing into the source object.
    out.push_back(std::move(t));
  }
  return out;
}

// Merges the stroke into the raster's own pixels; false when nothing was written.
bool writeRasterTarget(const RasterBrushTarget& t, bool erase) {
  HostRasterRecord record{};
  if (sAIRaster->GetRasterInfo(t.raster, &record) != 0) return false;
  const int32_t w = record.bounds.right - record.bounds.left;
  const int32_t h = record.bounds.bottom - record.bounds.top;
  // The stroke buffer has the size the raster had at the press. If the raster has changed size
  // since, the two no longer match pixel for pixel and nothing is written.
  if (w != t.stroke.width || h != t.stroke.height) return false;
  std::vector<uint8_t> pixels(size_t(w) * size_t(h));
  if (!readRasterTile(t.raster, record, pixels.data(), false)) return false;
  combineStrokeIntoMask(t.strokePixels.data(), pixels.data(), pixels.size(), erase);
  if (sAIRaster->GetRasterInfo(t.raster, &record) != 0) return false;
  // writeRasterTile reports an error code with 0 for success, while readRasterTile above returns
  // true for success.
  return writeRasterTile(t.raster, record, pixels.data()) == 0;
}

void setSelected(HostArtHandle art, bool on) {
  if (sAIArt != nullptr)
    sAIArt->SetArtUserAttr(art, hostart::kSelected, on ? hostart::kSelected : 0);
}

// Deselects each targeted art and every leaf inside it, so that the host draws no selection
// edges while the stroke is drawn; each is remembered to be selected again.
void hideTargetEdges(TextureBrushState& s) {
  if (sAIArt == nullptr) return;
  for (const TextureBrushTarget& t : s.targets) {
    // Art with several painted textures appears once per texture among the targets; the later ones
    // have nothing left to hide.
    if (std::find(s.hidden.begin(), s.hidden.end(), t.art) != s.hidden.end()) continue;
    std::vector<HostArtHandle> arts{t.art};
    collectLeafArt(t.art, arts);
    for (HostArtHandle a : arts) {
      int32_t attr = 0;
      // Only art that is selected now is remembered, so showHiddenEdges does not select anything
      // that was not selected before the stroke. The search comes first because the list from
      // collectLeafArt may name an art already handled.
      if (std::find(s.hidden.begin(), s.hidden.end(), a) != s.hidden.end() ||
          sAIArt->GetArtUserAttr(a, hostart::kSelected, &attr) != 0 || attr == 0)
        continue;
      s.hidden.push_back(a);
      setSelected(a, false);
    }
  }
}

// Empties the list after selecting, so a second call changes nothing.
void showHiddenEdges(TextureBrushState& s) {
  for (HostArtHandle a : s.hidden) setSelected(a, true);
  s.hidden.clear();
}

}  // namespace

size_t countTargetTextures() {
  size_t count = 0;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet))
    for (const TextureEditor& e : collectTextureEditors(art)) count += e.visible ? 1 : 0;
  return count;
}

// Applies the same test as collectRasterTargets but allocates no stroke buffers, so it is cheap
// enough for the moment the tool is selected. The first match ends the search.
bool selectionHasConvertibleGreyRaster() {
  if (sAIRaster == nullptr) return false;
  for (HostArtHandle raster : artListOf(collectSelectedRasters)) {
    HostRasterRecord record{};
    HostRealMatrix matrix{};
    if (sAIRaster->GetRasterInfo(raster, &record) == 0 &&
        sAIRaster->GetRasterMatrix(raster, &matrix) == 0 && isConvertibleGreyRaster(record, matrix))
      return true;
  }
  return false;
}

// Created at the first call and kept until the program ends. It is the same object for whichever
// brush is active, which is why beginBrushPress resets it.
TextureBrushState& textureBrushState() {
  static TextureBrushState state;
  return state;
}

namespace {
// Declared early because collectTextureBrushTargets needs it before its definition further down;
// both stand in the same unnamed namespace.
bool sameTarget(const TextureMaskTarget& a, const TextureMaskTarget& b);
}  // namespace

// Makes one target per visible texture effect of the selected art. targetTexture narrows this: 1
// keeps the first visible effect of each art, 2 the effects that collectTargetTextures picks, and
// other values keep them all. Nothing is written to the document here; a new mask exists in memory
// alone until the release.
std::vector<TextureBrushTarget> collectTextureBrushTargets(const BrushSettings& brush,
                                                           double scale) {
  std::vector<TextureBrushTarget> targets;
  // Mask values run against the opacity: a base opacity of 0 gives 255 and 1 gives 0. 0.25 gives
  // 255 * 0.75 + 0.5 = 191.75, cut to 191.
  const uint8_t base = brush.baseOpacityForNew
                           ? static_cast<uint8_t>(std::trunc(255 * (1 - brush.baseOpacity) + 0.5))
                           : 255;
  // A chosen effect: the one the panel's popup names (kept on its art, else each art's
  // first visible one).
  const std::vector<TextureMaskTarget> picked =
      brush.targetTexture == 2 ? collectTargetTextures(brush) : std::vector<TextureMaskTarget>{};
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) {
    HostRealRect r{};
    getArtBoundsUnion(art, r);
    const Bounds b{r.left, r.top, r.right, r.bottom};
    // Art without an area has no place for a mask. Written as a negated test, this also drops a
    // width or height that is not a number.
    if (!(b.width() > 0) || !(b.height() > 0)) continue;
    for (const TextureEditor& e : collectTextureEditors(art)) {
      if (!e.visible) continue;
      if (brush.targetTexture == 2 &&
          std::none_of(picked.begin(), picked.end(), [&](const TextureMaskTarget& m) {
            return sameTarget(m, {art, e.location});
          }))
        continue;
      TextureBrushTarget t;
      t.art = art;
      t.location = e.location;
      // An existing mask is kept and painted further; the base value is used only for an effect
      // that has none to read.
      if (!readMask(t, b, brush, scale)) createMask(t, b, brush, scale, base);
      // Copies size, place and resolution, but also the pixel pointer. It has to be turned to
      // strokePixels below, or the dabs would be stamped straight into the mask.
      t.stroke = t.mask;
      t.strokePixels.assign(t.maskPixels.size(), 255);
      t.stroke.pixels = t.strokePixels.data();
      targets.push_back(std::move(t));
      // "Topmost Visible" paints the first visible instance of each art.
      if (brush.targetTexture == 1) break;
    }
  }
  return targets;
}

namespace {

// The panel's chosen effect: its art and place (valid until the selection changes it).
TextureMaskTarget gChosen;

// Ends at the first zero unit, so anything after it in the name is ignored. As an example of the
// two-byte case, U+00E9 becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string utf8Of(const TextureName& name) {
  std::string out;
  for (char16_t c : name) {
    if (c == 0) break;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool sameTarget(const TextureMaskTarget& a, const TextureMaskTarget& b) {
  return a.art == b.art && a.location.kind == b.location.kind &&
         a.location.index == b.location.index;
}

}  // namespace

// Numbers the effects of the whole selection in one run and groups the numbers by art, so that
// pickTargetInstances works on plain numbers. Two arts with two and one effects give the groups
// {0, 1} and {2}; each number picked is an index into `places`.
std::vector<TextureMaskTarget> collectTargetTextures(const BrushSettings& brush) {
  std::vector<std::vector<TargetInstance>> entries;
  std::vector<TextureMaskTarget> places;
  int32_t chosen = -1;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) {
    const std::vector<TextureEditor> editors = collectTextureEditors(art);
    if (editors.empty()) continue;
    std::vector<TargetInstance> list;
    for (const TextureEditor& e : editors) {
      const TextureMaskTarget t{art, e.location};
      // Finds the remembered choice among the current effects; `chosen` stays -1 when its art or
      // effect is not in the selection.
      if (sameTarget(t, gChosen)) chosen = static_cast<int32_t>(places.size());
      list.push_back({static_cast<int32_t>(places.size()), e.visible});
      places.push_back(t);
    }
    entries.push_back(std::move(list));
  }
  std::vector<TextureMaskTarget> out;
  for (int32_t id : pickTargetInstances(entries, brush.targetTexture, chosen))
    out.push_back(places[static_cast<size_t>(id)]);
  // A choice that was not found is forgotten here, so a stale art handle is not carried into the
  // next call.
  gChosen = chosen >= 0 ? places[static_cast<size_t>(chosen)] : TextureMaskTarget{};
  return out;
}

// Counts visible effects only, in the first selected art that has one: with effects visible,
// hidden, visible, index 1 picks the third. A negative index just clears the choice.
void chooseTargetTexture(int32_t visibleIndex) {
  gChosen = {};
  if (visibleIndex < 0) return;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) {
    int32_t n = 0;
    for (const TextureEditor& e : collectTextureEditors(art))
      if (e.visible && n++ == visibleIndex) {
        gChosen = {art, e.location};
        return;
      }
    // The first art with a visible effect settles it. If it has too few for the index, later arts
    // are not tried and nothing is chosen.
    if (n > 0) return;
  }
}

// Art without a visible effect adds no list, so the outer index does not count selected art. The
// first list belongs to the art that chooseTargetTexture counts in, and its positions are the
// indexes that function takes.
std::vector<std::vector<std::string>> selectedTextureNames() {
  std::vector<std::vector<std::string>> out;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) {
    std::vector<std::string> names;
    for (const TextureEditor& e : collectTextureEditors(art))
      if (e.visible) names.push_back(utf8Of(e.record.name));
    if (!names.empty()) out.push_back(std::move(names));
  }
  return out;
}

// False covers several cases alike: the style cannot be parsed, no effect stands at this place, or
// the effect has no mask that can be read.
bool readEffectMask(const TextureMaskTarget& t, TextureBrushMask& mask) {
  return withEffectParams(t.art, t.location, false,
                          [&](HostDictionaryRef d) { return readTextureBrushMask(d, mask); });
}

// Wraps the mask in a temporary target that borrows the pixels and does not copy them. The cast is
// needed for the canvas's pointer type; writeTextureBrushMask only hands the pixels on to the
// dictionary.
bool writeEffectMask(const TextureMaskTarget& t, const TextureBrushMask& mask) {
  TextureBrushTarget target;
  target.art = t.art;
  target.location = t.location;
  target.mask.resolution = mask.resolution;
  target.mask.width = mask.width;
  target.mask.height = mask.height;
  target.mask.pixels = mask.pixels.empty() ? nullptr : const_cast<uint8_t*>(mask.pixels.data());
  // Scale 1 stores the resolution as it stands, matching readEffectMask, which returns it
  // unscaled.
  return writeTextureBrushMask(target, 1);
}

// Stores the mask through a newly parsed copy of the style. t.mask.resolution must carry the same
// `scale` that is passed here, as it does for targets made by collectTextureBrushTargets.
bool writeTextureBrushMask(const TextureBrushTarget& t, double scale) {
  const bool written = withEffectParams(t.art, t.location, true, [&](HostDictionaryRef d) {
    bool ok =
        sAIDictionary->SetRealEntry(d, sAIDictionary->Key("maskresolution"),
                                    t.mask.resolution / scale) == 0 &&
        sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("maskwidth"), t.mask.width) == 0 &&
        sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("maskheight"), t.mask.height) == 0;
    const HostDictKey data = sAIDictionary->Key("maskdata");
    // A mask without pixels removes the data entry, so that no old pixels stay behind next to the
    // new width and height.
    if (t.mask.pixels != nullptr && t.mask.width > 0 && t.mask.height > 0)
      ok = ok && sAIDictionary->SetBinaryEntry(d, data, t.mask.pixels,
                                               size_t(t.mask.width) * size_t(t.mask.height)) == 0;
    else sAIDictionary->DeleteEntry(d, data);
    return ok;
  });
  // Set only once the art really got the new style; after a failed write the count stays as it
  // was.
  if (written)
    if (MottlexPlugin* p = plugin())
      p->notificationSkips = pluginbase::artType(t.art) == hostart::kGroup ? 1 : 2;
  return written;
}

namespace {

// The annotation font (the first the host has), through the shell's drawer suite.
void setAnnotationFont(const HostAnnotatorDrawerSuite& drawer, HostAnnotatorDrawer d, bool bold) {
  static constexpr const char* kBold[] = {"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold"};
  static constexpr const char* kRegular[] = {"Tahoma", "Verdana", "MyriadPro-Regular"};
  for (const char* name : bold ? kBold : kRegular) {
    const pluginbase::HostString font = pluginbase::HostString::fromPlatform(name);
    if (drawer.SetFontByName(d, font.get()) == 0) return;
  }
  // Reached when the host accepted none of the names, so that the text still gets a font.
  drawer.SetFontPreset(d, 1);
}

}  // namespace

// The square in view pixels that the dab may touch in the preview. It relies on viewValues.view,
// so invalidateNewDabs calls takeFirstView() before it.
HostViewRect dabViewRect(const BrushStamp& dab, const BrushSettings& brush, double scale) {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return {0, 0, 0, 0};
  // Dab sizes carry the document scale and dab positions do not, so the size alone is divided: 40
  // at scale 2 covers 20 points of artwork.
  const double a = dab.size / (scale > 0 ? scale : 1);
  const double radius = brush.previewQuality < kPreviewRings
                            ? a / 2
                            : dabRadii(a, std::min(brush.hardness, 0.95)).outer;
  return squareAroundPointToViewRect(p->viewSuites(), p->viewValues.view, {dab.x, dab.y}, radius);
}

namespace {

// An ellipse of semi-axes rx, ry (view pixels) turned by `angle`, as `count` points.
std::vector<HostViewPoint> ellipsePoints(HostViewPoint c, double rx, double ry, double angle,
                                         int count) {
  // Worked case: with rx 10, ry 5 and a quarter turn, the first point lies 10 pixels above the
  // centre, because its x of 10 is subtracted from the view's v. The first point is not repeated
  // at the end.
  std::vector<HostViewPoint> points;
  for (int k = 0; k < count; ++k) {
    const double t = 2 * 3.14159265358979323846 * k / count;
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    // View y grows downwards: the artwork angle turns the other way on screen.
    points.push_back(
        {static_cast<int32_t>(std::lround(c.h + x * std::cos(angle) + y * std::sin(angle))),
         static_cast<int32_t>(std::lround(c.v + x * std::sin(angle) * -1 + y * std::cos(angle)))});
  }
  return points;
}

void drawShape(HostAnnotatorDrawer d, HostViewPoint c, double radius, double roundness,
               double angle, int points, bool fill) {
  // drawBrushAnnotation, from which all drawing here starts, has already returned when the suite
  // is null, so it is not tested again.
  const auto& drawer = *drawerSuite();
  // A round brush goes through the host's own ellipse, and `angle` and `points` are not used. The
  // radius is at least 1 pixel so that a tiny brush stays visible.
  if (roundness == 1) {
    const int32_t r = std::max<int32_t>(1, static_cast<int32_t>(std::lround(radius)));
    const HostViewRect rect{c.h - r, c.v - r, c.h + r, c.v + r};
    drawer.DrawEllipse(d, &rect, fill ? 1 : 0);
    return;
  }
  // The radius is the ellipse's first half axis, and roundness scales the second: radius 20 with
  // roundness 0.5 gives half axes of 20 and 10.
  const std::vector<HostViewPoint> pts =
      ellipsePoints(c, radius, radius * roundness, angle, points);
  drawer.DrawPolygon(d, pts.data(), static_cast<int32_t>(pts.size()), fill ? 1 : 0);
}

void drawStrokePreview(MottlexPlugin& p, TextureBrushState& s, HostAnnotatorMessage& m) {
  const BrushSettings& brush = activeBrushOf(p);
  const auto& drawer = *drawerSuite();
  const int32_t colour = std::clamp(s.eraseMode ? brush.previewEColor : brush.previewDColor, 0, 5);
  drawer.SetColor(m.drawer, &kStrokeColours[colour]);
  // The canvas is laid out along the view's own axes and drawn as upright images, so in a turned
  // view the dabs are drawn as shapes instead.
  if (s.fullPreview && !viewRotated(m.view)) {
    const HostViewRect& v = p.viewValues.viewRect;
    // The new dabs' area, and whatever else the host asks to be drawn again in this pass
    // (it may gather several drags' invalidations into one).
    HostViewRect dirty = s.dirtyRect;
    // Edges are rounded outwards so that pixels covered in part are redrawn too.
    for (int32_t k = 0; k < m.invalidationRectCount; ++k) {
      const HostRealRect& r = m.invalidationRects[k];
      dirty = unite(dirty, {static_cast<int32_t>(std::floor(r.left)),
                            static_cast<int32_t>(std::floor(r.top)),
                            static_cast<int32_t>(std::ceil(r.right)),
                            static_cast<int32_t>(std::ceil(r.bottom))});
    }
    HostViewRect area{std::max(v.left, dirty.left - kPreviewMargin),
                      std::max(v.top, dirty.top - kPreviewMargin),
                      std::min(v.right, dirty.right + kPreviewMargin),
                      std::min(v.bottom, dirty.bottom + kPreviewMargin)};
    const int32_t rep = s.mediumPreview ? 2 : 1;
    // The image must start on a whole canvas pixel. Clearing the lowest bit moves an odd edge one
    // view pixel back: 13 becomes 12, which is canvas column 6 when the view starts at 0.
    if (rep == 2) {
      area.left &= ~1;
      area.top &= ~1;
    }
    // The area's right and bottom edges are exclusive, while this range includes its last pixel,
    // hence the - 1: view columns 12 to 20 of the medium preview become canvas columns 6 to 9.
    const PixelRange pixels{(area.left - v.left) / rep, (area.right - v.left - 1) / rep,
                            (area.top - v.top) / rep, (area.bottom - v.top - 1) / rep};
    const PreviewImage image = previewImage(s.previewCanvas, pixels, colour, s.mediumPreview);
    if (image.empty()) return;
    drawer.SetOpacity(m.drawer, 1);
    for (const PreviewBand& band :
         encodePreviewBands(image, &brushWorkerPool(), brushProcessorCount())) {
      if (band.png.empty()) continue;
      // Both row offsets are added to the area's top, so that each band lands below the ones
      // before it.
      const HostViewPoint at{area.left, area.top + image.firstRow + band.row};
      drawer.DrawPNGImage(m.drawer, band.png.data(), static_cast<uint32_t>(band.png.size()), &at);
    }
    return;
  }
  const double zoom = viewZoom(m.view), scale = p.documentScale > 0 ? p.documentScale : 1;
  for (const BrushStamp& dab : s.stroke.dabs) {
    const HostViewPoint c = artPointToViewPoint(p.viewSuites(), m.view, {dab.x, dab.y});
    const bool ellipse = dab.roundness != 1;
    // With this preview quality or at full hardness one filled shape per dab is enough, since
    // there is no soft edge to show.
    if (brush.previewQuality == kPreviewRadius || brush.hardness >= 100) {
      drawer.SetOpacity(m.drawer, 1);
      // A round dab is drawn half a unit larger than its radius: size 20 at scale 1 gives 10.5,
      // against 10 for an ellipse.
      const double r = ellipse ? dab.size / 2 / scale : (dab.size * 0.5 + 0.5) / scale;
      drawShape(m.drawer, c, r * zoom, dab.roundness, dab.angle, 36, true);
      continue;
    }
    // Rings are filled shapes laid over one another, so the list's order decides which comes on
    // top.
    for (const PreviewRing& ring : previewRings(dab.size, brush.hardness, scale, ellipse)) {
      drawer.SetOpacity(m.drawer, ring.opacity);
      drawShape(m.drawer, c, ring.radius * zoom, dab.roundness, dab.angle, 36, true);
    }
  }
  drawer.SetOpacity(m.drawer, 1);
}

}  // namespace

// Returns 0 when there is nothing to draw too. The early returns stand before SetMode, so the mode
// switched on below is switched off again at the end of each pass that gets that far.
HostErr drawBrushAnnotation(HostAnnotatorMessage& m) {
  MottlexPlugin* p = plugin();
  if (p == nullptr || drawerSuite() == nullptr || m.drawer == nullptr) return 0;
  // A feedback text showing is drawn even while the tool is suspended.
  if (!p->feedbackLabel.on &&
      (p->toolSuspended || p->toolSuspendedByKey || m.invalidationRectCount <= 0))
    return 0;
  TextureBrushState& s = textureBrushState();
  const BrushSettings& brush = activeBrushOf(*p);
  const bool opacity = opacityBrushActive(*p);
  const auto& drawer = *drawerSuite();
  p->takeFirstView();
  drawer.SetMode(m.drawer, 1, 1);
  if (s.painting && brush.previewQuality > kPreviewNone) drawStrokePreview(*p, s, m);
  // The outline shows while the tool is idle, when there is nothing to paint, when no stroke
  // preview is wanted, or while resizing. In an ordinary stroke the preview takes its place.
  if (s.strokePhase == 3 || s.nothingToPaint || brush.previewQuality == kPreviewNone ||
      s.resizeMode != 0) {
    // While resizing, the pointer's travel sets a value, so the outline stays where the button was
    // pressed.
    const HostRealPoint at = s.resizeMode != 0 ? s.mouseDownPoint : p->cursorPoint;
    const HostViewPoint c = artPointToViewPoint(p->viewSuites(), m.view, at);
    // Half the size, freed of the document scale and brought to view pixels: size 40, scale 2 and
    // zoom 3 give 30.
    const double radius =
        brush.size * 0.5 / (p->documentScale > 0 ? p->documentScale : 1) * viewZoom(m.view);
    drawer.SetOpacity(m.drawer, 1);
    // The Opacity Brush's outline is dashed (both lines), dash and gap 4 in the UI's scale.
    if (opacity) {
      const double dash[2] = {4 * p->uiScale, 4 * p->uiScale};
      drawer.SetLineDashPattern(m.drawer, dash, 2);
      drawer.SetLineDashed(m.drawer, 1);
    }
    // White has to be drawn first: the grey line is half as wide and leaves 0.75 of white showing
    // on either side.
    drawer.SetColor(m.drawer, &kOutlineWhite);
    drawer.SetLineWidth(m.drawer, 3 * p->uiScale);
    drawShape(m.drawer, c, radius, brush.roundness, brush.angle, 90, false);
    drawer.SetColor(m.drawer, &kOutlineGrey);
    drawer.SetLineWidth(m.drawer, 1.5 * p->uiScale);
    drawShape(m.drawer, c, radius, brush.roundness, brush.angle, 90, false);
    // The inner outline shows the hardness as a share of the radius, 15 for 50 percent of 30, and
    // at least 1 pixel so that it does not vanish at 0.
    if (s.resizeMode == 3)
      drawShape(m.drawer, c, std::max(1.0, brush.hardness / 100 * radius), brush.roundness,
                brush.angle, 90, false);
    // Turned off again so that the dashes do not carry over to later drawing with this drawer.
    if (opacity) drawer.SetLineDashed(m.drawer, 0);
  }
  const HostRealPoint anchorPoint = s.resizeMode != 0 ? s.mouseDownPoint : p->cursorPoint;
  const HostViewPoint anchor = artPointToViewPoint(p->viewSuites(), m.view, anchorPoint);
  const double ui = p->uiScale;
  if (brush.showData) {
    // Four readouts below and right of the outline, black at half opacity.
    const double radius =
        brush.size * 0.5 / (p->documentScale > 0 ? p->documentScale : 1) * viewZoom(m.view);
    // 0.7071 is the cosine of 45 degrees, so the text starts from the lower right point of a round
    // outline and moves away as the brush grows.
    const double x = anchor.h + 0.7071 * radius + 6 * ui, y = anchor.v + 0.7071 * radius + 9 * ui;
    const HostRGBColor black{0, 0, 0};
    drawer.SetColor(m.drawer, &black);
    drawer.SetOpacity(m.drawer, 0.5);
    setAnnotationFont(drawer, m.drawer, false);
    drawer.SetFontSize(m.drawer, 11 * ui);
    const std::array<std::string, 4> lines = brushReadouts(brush);
    for (size_t k = 0; k < lines.size(); ++k) {
      const pluginbase::HostString text = pluginbase::HostString::fromPlatform(lines[k].c_str());
      const HostViewPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y + 11 * ui * k)};
      drawer.DrawText(m.drawer, text.get(), &at);
    }
  }
  if (p->feedbackLabel.on && p->feedbackLabel.index == kBrushSizeLabel) {
    const HostViewPoint at{anchor.h + static_cast<int32_t>(12 * ui),
                           anchor.v - static_cast<int32_t>(9 * ui)};
    drawAnnotationText(drawer, m.drawer, at, utf16Of(p->brushFeedbackText), ui, {});
  }
  if (s.nothingToPaint) {
    const HostRGBColor red{65535, 0, 0};
    drawer.SetColor(m.drawer, &red);
    drawer.SetOpacity(m.drawer, 1);
    setAnnotationFont(drawer, m.drawer, true);
    drawer.SetFontSize(m.drawer, 12 * ui);
    const pluginbase::HostString text =
        pluginbase::HostString::fromPlatform(opacity ? "No Selection" : "No Texture Art");
    const HostViewPoint at{anchor.h + static_cast<int32_t>(12 * ui),
                           anchor.v + static_cast<int32_t>(17 * ui)};
    drawer.DrawText(m.drawer, text.get(), &at);
  }
  drawer.SetOpacity(m.drawer, 1);
  drawer.SetMode(m.drawer, 1, 0);
  return 0;
}

namespace {

// The brush's timed feedback text beside the cursor (gone 1250 ms after it was shown).
void showBrushFeedback(MottlexPlugin& p, std::string text) {
  p.brushFeedbackText = std::move(text);
  showFeedbackLabel(p.feedbackLabel, kBrushSizeLabel, p.milliseconds());
}

// After a size key: the size on the ruler units' grid, and its text as feedback.
void showBrushSize(MottlexPlugin& p, BrushSettings& brush) {
  // Clamped after snapping, so that the units' grid cannot carry the size outside 1 to 1000.
  brush.size = std::clamp(snapSizeToRulerUnits(brush.size, getRulerUnitsCode()), 1.0, 1000.0);
  const std::string text = p.hooks.brushLengthText ? p.hooks.brushLengthText(brush.size) : "";
  // Without the hook that words the length, the size is still snapped but no text is shown.
  if (text.empty()) return;
  showBrushFeedback(p, "Size: " + text);
}

void showBrushHardness(MottlexPlugin& p, const BrushSettings& brush) {
  char text[40];
  std::snprintf(text, sizeof text, "Hardness: %.0f%%", brush.hardness);
  showBrushFeedback(p, text);
}

void showBrushNoise(MottlexPlugin& p, const BrushSettings& brush) {
  char text[40];
  std::snprintf(text, sizeof text, "Noise: %d", static_cast<int>(brush.noise));
  showBrushFeedback(p, text);
}

// The notice for a mask written into a texture that shows nothing over its black art.
std::string hiddenStrokeNotice(const TextureBrushTarget& t) {
  // Looks the effect up again by its place, because the target does not carry the blend mode. An
  // empty result means there is nothing to tell.
  for (const TextureEditor& e : collectTextureEditors(t.art))
    if (e.location.kind == t.location.kind && e.location.index == t.location.index)
      return blendModeKeepsBlack(e.record.mode) && artIsAllBlack(t.art)
                 ? hiddenTextureNotice(e.record.mode)
                 : std::string();
  return {};
}

int32_t brushCursorFor(const TextureBrushState& s) {
  if (s.resizeMode != 0) return kResizeCursor;
  return s.eraseMode ? kEraseCursor : kPaintCursor;
}

}  // namespace

// Resets the stroke state and decides what the press is for. True means a stroke, for which the
// caller collects targets and calls startBrushStroke; false means a resize, where nothing is
// painted.
bool beginBrushPress(MottlexPlugin& plugin, HostToolMessage& m, BrushSettings& brush) {
  MottlexPlugin* p = &plugin;
  TextureBrushState& s = textureBrushState();
  // The drag and the drawing find their settings through this pointer, so it is set before
  // anything else.
  p->activeBrush = &brush;
  s.stroke.clear();
  s.targets.clear();
  s.rasters.clear();
  s.painting = s.cancelled = false;
  s.resizeMode = 0;
  s.angleFixed = false;
  const bool alt = (m.event.modifiers & kHostAltKey) != 0;
  const bool shift = (m.event.modifiers & kHostShiftKey) != 0;
  // Erasing is decided at the press for the whole stroke.
  s.eraseMode = alt || p->tabletPointerType == kHostTabletEraser;
  s.strokePhase = 0;
  s.hasMoved = false;
  s.mouseDownPoint = pointOf(m);
  p->previousCursorPoint = p->cursorPoint = pointOf(m);
  // resizeMode runs 0 for none, 1 while both keys are held and the drag sets the size, 2 once a
  // key is let go, and 3 when the pointer then moves and sets the hardness.
  if (alt && shift) {
    s.resizeMode = 1;
    s.resizeStartRadius = brush.size / 2;
    return false;
  }
  return true;
}

// Expects s.painting to be decided already, since without it neither the preview canvas nor a
// first dab is made.
void startBrushStroke(MottlexPlugin& plugin, HostToolMessage& m, BrushSettings& brush) {
  MottlexPlugin* p = &plugin;
  TextureBrushState& s = textureBrushState();
  s.fullPreview = false;
  s.dirtyRect = {0, 0, 0, 0};
  s.lastInvalidatedDab = 0;
  if (s.painting && brush.previewQuality > kPreviewRings)
    setUpFullPreview(*p, s, brush.previewQuality);
  // When no brush value depends on the pen, the first dab can be laid at once; otherwise it waits
  // for samples from the drag.
  if (s.painting && allControlsFixed(brush)) {
    // The press gives the first dab; otherwise its pen values are not trusted.
    BrushSample first = sampleOf(m);
    first.pressure = first.wheel = kHostPenFull;
    addBrushSample(s.stroke, first, p->tabletPointerType);
    remakeFirstDab(s.stroke, brush);
    stampPreview(*p, s, 0);
    invalidateNewDabs(*p, s);
  }
}

// Also runs for a press that began a resize, so the cursor is chosen from the state and not from
// the brush.
void endBrushPress(MottlexPlugin& plugin) {
  plugin.feedbackLabel.on = false;
  setToolCursor(plugin.cursorManager(), brushCursorFor(textureBrushState()));
  plugin.invalidateToolAnnotation();
}

void endBrushStroke(MottlexPlugin& plugin) {
  TextureBrushState& s = textureBrushState();
  // The targets own the stroke buffers, so this must come after the release has merged and written
  // them.
  s.targets.clear();
  s.rasters.clear();
  s.stroke.clear();
  s.previewPixels.clear();
  // The canvas points into the buffer just cleared; emptying it drops that pointer.
  s.previewCanvas = {};
  s.fullPreview = false;
  s.painting = false;
  s.resizeMode = 0;
  s.hasMoved = false;
  setToolCursor(plugin.cursorManager(), s.eraseMode ? kEraseCursor : kPaintCursor);
  plugin.invalidateToolAnnotation();
}

// Handles one pointer move in a fixed order: cancelling, brush keys, the test for real movement,
// then resizing or painting. Keys come before the movement test so that they work while the
// pointer rests.
HostErr brushMouseDrag(MottlexPlugin& plugin, HostToolMessage& m) {
  MottlexPlugin* p = &plugin;
  const auto cursorFor = brushCursorFor;

  TextureBrushState& s = textureBrushState();
  BrushSettings& brush = activeBrushOf(*p);
  const bool alt = (m.event.modifiers & kHostAltKey) != 0;
  const bool shift = (m.event.modifiers & kHostShiftKey) != 0;
  // Letting go of Shift frees the line; pressing it again later in the stroke fixes a new angle.
  if (!shift) s.angleFixed = false;
  if (s.resizeMode == 1 && (!alt || !shift)) {
    s.resizeMode = 2;
    // The hardness is measured from where the keys were let go, not from the press.
    s.resizeAnchor = pointOf(m);
  }
  if (isKeyDown(VK_ESCAPE) && !s.cancelled && s.resizeMode == 0) {
    s.painting = false;
    // Stays set until the next press. Holding Escape therefore cancels once, and the release
    // writes nothing.
    s.cancelled = true;
    s.stroke.dabs.clear();
    p->invalidateToolAnnotation();
    return 0;
  }
  // The keys held now: the brush's values, the readouts and the preview colours.
  const BrushKeyChanges keys = pollBrushKeys(brush, s.keyLatches, s.hasMoved, !s.nothingToPaint,
                                             [](int key) { return isKeyDown(key); });
  // With a single dab the stroke has hardly begun, so a key still changes that dab. In a longer
  // stroke the dabs already laid keep their size and opacity.
  if (keys.values() && s.stroke.dabs.size() == 1) {
    BrushStamp& only = s.stroke.dabs.front();
    only.size = brush.size;
    only.opacity = brush.opacity;
    if (s.fullPreview) {
      // The old dab cannot be taken out of the canvas, so the canvas is emptied and the dab
      // stamped anew.
      std::fill(s.previewPixels.begin(), s.previewPixels.end(), 255);
      stampPreview(*p, s, 0);
    }
  }
  if (keys.size) showBrushSize(*p, brush);
  if (keys.hardness) showBrushHardness(*p, brush);
  if (keys.noise) showBrushNoise(*p, brush);
  if (keys.values() && p->hooks.brushValuesChanged)
    p->hooks.brushValuesChanged(opacityBrushActive(*p));
  if (keys.values() || keys.colour || keys.readouts) p->invalidateToolAnnotation();
  const HostRealPoint at = pointOf(m);
  if (!s.hasMoved) {
    if (at.h == s.mouseDownPoint.h && at.v == s.mouseDownPoint.v) {
      // A pen can change its pressure without moving, so its samples are still taken. As long as
      // there is one sample, the first dab is made again from it.
      if (s.painting && isPenPointer(p->tabletPointerType)) {
        addBrushSample(s.stroke, sampleOf(m), p->tabletPointerType);
        if (s.stroke.samples.size() == 1) remakeFirstDab(s.stroke, brush);
      }
      return 0;
    }
    s.hasMoved = true;
    s.strokePhase = 1;
  }
  // The previous point gives the direction for the Shift line and the start of the feedback
  // label's move.
  p->previousCursorPoint = p->cursorPoint;
  p->cursorPoint = at;
  if (s.resizeMode == 2 && (at.h != s.resizeAnchor.h || at.v != s.resizeAnchor.v)) s.resizeMode = 3;
  const double scale = p->documentScale;
  if (s.resizeMode == 1) {
    // Moving right or up enlarges the brush: from radius 20, 10 right and 5 up at scale 1 give
    // 35.5 and a size of 71. The radius limits of 0.5 and 500 keep the size within 1 to 1000.
    const double r = s.resizeStartRadius + (at.h - s.mouseDownPoint.h) * scale +
                     (at.v - s.mouseDownPoint.v) * scale + 0.5;
    brush.size = std::floor(2 * std::clamp(r, 0.5, 500.0));
  } else if (s.resizeMode == 3) {
    // With size 100 the radius is 50; 20 to the left of the anchor gives 30, which is 60 percent.
    // Moving right or up from the anchor stays at 100, and the ends are handled apart so that the
    // result stays within 0 to 100.
    const double R = brush.size / 2;
    const double o = R + (at.h - s.resizeAnchor.h) * scale + (at.v - s.resizeAnchor.v) * scale;
    brush.hardness = o >= R ? 100 : o <= 0 ? 0 : std::floor(o / R * 100 + 0.5);
    showBrushHardness(*p, brush);
  }
  if (s.resizeMode == 1 || s.resizeMode == 3) {
    // The outline and the text stand at the press: the whole annotation is drawn again.
    if (p->hooks.brushValuesChanged) p->hooks.brushValuesChanged(opacityBrushActive(*p));
    p->invalidateToolAnnotation();
  } else if (s.painting) {
    const size_t before = s.stroke.dabs.size();
    BrushSample sample = sampleOf(m);
    if (shift && !s.angleFixed &&
        (at.h != p->previousCursorPoint.h || at.v != p->previousCursorPoint.v)) {
      // The direction of this move, snapped; the line runs from the stroke's last sample so
      // that every later sample lies on the one line.
      s.angleFixed = true;
      s.constrainAngle = constrainedStrokeAngle(
          std::atan2(at.v - p->previousCursorPoint.v, at.h - p->previousCursorPoint.h),
          p->suitePrefs.constrainAngle * std::numbers::pi / 180);
      // Without a sample yet, the line starts at the previous cursor position.
      s.constrainFrom = s.stroke.samples.empty()
                            ? p->previousCursorPoint
                            : HostRealPoint{s.stroke.samples.back().x, s.stroke.samples.back().y};
    }
    // Moves the sample alone; cursorPoint stays at the real pointer, so the next move's direction
    // is still measured from that.
    if (s.angleFixed)
      projectOntoStrokeLine(s.constrainFrom.h, s.constrainFrom.v, s.constrainAngle, sample.x,
                            sample.y);
    if (addBrushSample(s.stroke, sample, p->tabletPointerType)) {
      if (s.stroke.dabs.empty()) {
        remakeFirstDab(s.stroke, brush);
        // Cleared so that the preview holds nothing but the dab just made.
        if (s.fullPreview) std::fill(s.previewPixels.begin(), s.previewPixels.end(), 255);
        stampPreview(*p, s, 0);
      } else if (s.stroke.samples.size() >= 2) {
        // Needs two samples, as dabs are laid along the segment between them. `before` then limits
        // the preview to the dabs this call added.
        appendSegmentDabs(s.stroke, brush, scale);
        stampPreview(*p, s, before);
      }
    }
    if (s.stroke.dabs.size() != before) invalidateNewDabs(*p, s);
  }
  // The feedback text follows the cursor and ends on time.
  drawTimedFeedbackLine(p->feedbackLabel, p->viewSuites(), p->viewValues.view,
                        p->previousCursorPoint, p->cursorPoint, p->annotationScale,
                        p->milliseconds());
  setToolCursor(p->cursorManager(), cursorFor(s));
  return 0;
}

void installTextureBrush(MottlexPlugin& plugin) {
  // The handlers below keep this pointer, so the plugin object must outlive them.
  MottlexPlugin* p = &plugin;
  pluginbase::ToolRow& row = plugin.tool(ToolId::TextureBrush);
  // The brushes' worker threads end with the module's panels at shut-down.
  plugin.hooks.flushTextureLibrary = [flush = plugin.hooks.flushTextureLibrary] {
    if (flush) flush();
    stopBrushWorkerPool();
  };
  // The annotators are listed Texture Brush first.
  if (!plugin.annotators.empty()) plugin.annotators[0].draw = drawBrushAnnotation;

  // Selecting the tool: whether the selection holds anything to paint (the warning beside
  // the cursor), the stroke idle.
  row.selected = [select = row.selected] {
    if (select) select();
    TextureBrushState& s = textureBrushState();
    s.strokePhase = 3;
    s.hasMoved = s.painting = false;
    s.resizeMode = 0;
    // Serves the warning beside the cursor until the next stroke press, which works it out again
    // from the targets it really collected.
    s.nothingToPaint = countTargetTextures() == 0 && !selectionHasConvertibleGreyRaster();
  };

  // The diameter keys: the outline is drawn again at the new size (a stroke in progress
  // redraws its own dabs).
  row.step = [step = row.step, p](bool up) -> HostErr {
    const HostErr e = step ? step(up) : 0;
    if (!textureBrushState().painting) p->invalidateToolAnnotation();
    return e;
  };

  row.mouseDown = [p](HostToolMessage& m) -> HostErr {
    TextureBrushState& s = textureBrushState();
    BrushSettings& brush = p->prefs.textureBrush;
    if (beginBrushPress(*p, m, brush)) {
      // Both collections go by the host's selection, so they must be done before hideTargetEdges
      // takes the art out of it.
      s.targets = collectTextureBrushTargets(brush, p->documentScale);
      s.rasters = collectRasterTargets();
      // One stroke can paint texture masks and grey rasters together; either kind is enough to
      // start it.
      s.painting = !s.targets.empty() || !s.rasters.empty();
      s.nothingToPaint = !s.painting;
      s.hidden.clear();
      if (s.painting && brush.hideEdges) hideTargetEdges(s);
      startBrushStroke(*p, m, brush);
    }
    endBrushPress(*p);
    return 0;
  };

  row.mouseDrag = [p](HostToolMessage& m) -> HostErr { return brushMouseDrag(*p, m); };

  row.mouseUp = [p](HostToolMessage&) -> HostErr {
    TextureBrushState& s = textureBrushState();
    BrushSettings& brush = p->prefs.textureBrush;
    // Switched off before the work below, because a notice shown there turns the label on again
    // and has to stay.
    p->feedbackLabel.on = false;
    s.strokePhase = 3;
    p->broadcastToolKeys(kTextureBrushToolNumber, 0);
    if (s.painting && !s.cancelled) {
      StampContext context = stampContext(*p);
      bool changed = false;
      std::string notice;  // why a mask written shows no change
      // The hardness and noise of the release apply to every dab of the stroke.
      for (TextureBrushTarget& t : s.targets) {
        // A mask that was re-sampled at the press counts as changed from the start.
        bool reached = t.resized;
        // The stamp call stands left of `||` so that each dab is stamped even after an earlier one
        // has reached the mask; the other way round, stamping would stop at the first hit.
        for (const BrushStamp& dab : s.stroke.dabs)
          reached =
              stampBrushStroke(dab, brush.hardness, brush.noise, t.stroke, context) || reached;
        // A target that no dab touched keeps its style as it is and causes no write.
        if (!reached) continue;
        combineStrokeIntoMask(t.stroke, t.mask, s.eraseMode);
        const bool written = writeTextureBrushMask(t, p->documentScale);
        // With several targets, the first notice found is the one shown.
        if (written && notice.empty()) notice = hiddenStrokeNotice(t);
        changed = written || changed;
      }
      for (RasterBrushTarget& t : s.rasters) {
        bool reached = false;
        for (const BrushStamp& dab : s.stroke.dabs)
          reached =
              stampBrushStroke(dab, brush.hardness, brush.noise, t.stroke, context) || reached;
        // Here too the call stands on the left, so each reached raster is written even if
        // something has changed before.
        if (reached) changed = writeRasterTarget(t, s.eraseMode) || changed;
      }
      // The undo step is named only if the document was really changed.
      if (changed) pluginbase::setUndoRedoNames(kUndoName);
      if (!notice.empty()) {
        std::fprintf(stderr, "Mottlex: %s; change the texture's blend mode to see its mask\n",
                     notice.c_str());
        showBrushFeedback(*p, std::move(notice));
      }
    }
    // Selected again after a cancelled stroke too.
    showHiddenEdges(s);
    endBrushStroke(*p);
    return 0;
  };
}

}  // namespace mottlex
