/*
 * Paints brush strokes into a grey raster that sits inside each targeted art's opacity mask. A
 * press collects the targets and gives each one a blank stroke canvas, the drag goes to the shared
 * brush code, and the release stamps the recorded dabs onto the canvases and merges each touched
 * canvas into its raster. Press and release share their targets through opacityState(), while dabs
 * and flags live in textureBrushState(), so the handlers depend on running in that order. A
 * separate path enlarges existing rasters to cover their art when the selection changes.
 */
#include "mottlex/brushes/OpacityBrushTool.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/AIError.h"
#include "host/StyleSuites.h"
#include "mottlex/brushes/BrushTargets.h"
#include "mottlex/brushes/OpacityMasks.h"
#include "mottlex/brushes/StampEngine.h"
#include "mottlex/brushes/TextureBrushTool.h"
#include "mottlex/brushes/WorkerPool.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/helpers/RasterTiles.h"
#include "mottlex/helpers/ToolFeedback.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

constexpr const char* kUndoName = "Brush Opacity Mask";
// The raster's blending inside the mask: Multiply darkens whatever the mask holds below it.
constexpr int32_t kMultiply = 1;

void allocationAlert() {
  if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert("Couldn't allocate memory.");
}

// Without the art suite the result is a zero rectangle at the origin, not an error.
HostRealRect boundsOf(HostArtHandle art) {
  HostRealRect r{0, 0, 0, 0};
  if (sAIArt != nullptr) sAIArt->GetArtBounds(art, &r);
  return r;
}

RealBox boxOf(const HostRealRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The art's opacity mask art, or null; the mask reference is released.
HostArtHandle maskArtOf(HostArtHandle art) {
  if (sMXMask == nullptr) return nullptr;
  HostMaskRef mask = nullptr;
  if (sMXMask->GetMask(art, &mask) != 0 || mask == nullptr) return nullptr;
  HostArtHandle group = sMXMask->GetArt(mask);
  sMXMask->Release(mask);
  return group;
}

// Sets the mask's clipping to what it is, so that the host renders the changed mask.
void touchMask(HostArtHandle art) {
  if (sMXMask == nullptr) return;
  HostMaskRef mask = nullptr;
  if (sMXMask->GetMask(art, &mask) != 0 || mask == nullptr) return;
  sMXMask->SetClipping(mask, sMXMask->GetClipping(mask));
  sMXMask->Release(mask);
}

bool readResolution(HostArtHandle raster, int32_t& value) {
  HostDictionaryRef d = nullptr;
  if (sAIDictionary == nullptr || sAIArt->GetDictionary(raster, &d) != 0 || d == nullptr)
    return false;
  const HostDictKey key = sAIDictionary->Key(kOpacityBrushResolutionKey);
  // The entry is what marks a raster as the brush's own, so a missing one gives false and the
  // caller passes the raster over.
  const bool found =
      sAIDictionary->IsKnown(d, key) && sAIDictionary->GetIntegerEntry(d, key, &value) == 0;
  if (sAICountedObject != nullptr) sAICountedObject->Release(d);
  return found;
}

bool writeResolution(HostArtHandle raster, int32_t value) {
  HostDictionaryRef d = nullptr;
  if (sAIDictionary == nullptr || sAIArt->GetDictionary(raster, &d) != 0 || d == nullptr)
    return false;
  const bool ok =
      sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(kOpacityBrushResolutionKey), value) == 0;
  if (sAICountedObject != nullptr) sAICountedObject->Release(d);
  return ok;
}

// One art the stroke paints: its stroke canvas over the raster (or the art), and the raster
// when it has one.
struct OpacityTarget {
  HostArtHandle art = nullptr, raster = nullptr;
  RasterCanvas stroke;
  // stroke.pixels points into this buffer. Moving a target keeps the buffer and so the pointer,
  // but a copied target would still point at the pixels of the one it was copied from.
  std::vector<uint8_t> strokePixels;
};

struct OpacityBrushState {
  std::vector<OpacityTarget> targets;
  std::vector<HostArtHandle> hidden;  // deselected while the stroke is drawn
};

// One state for the whole module: mouseDown clears and fills it, mouseUp uses it and empties it
// again.
OpacityBrushState& opacityState() {
  static OpacityBrushState s;
  return s;
}

StampContext stampContext(MottlexPlugin& p) {
  return {p.documentScale, &p.random, &brushWorkerPool(), brushProcessorCount()};
}

// Falls back to 1 for a zero or negative scale, because callers divide by the result.
double scaleOf(const MottlexPlugin& p) { return p.documentScale > 0 ? p.documentScale : 1; }

// Vertical coordinates grow upward here, so top is the larger value. Rectangles that only share an
// edge count as overlapping.
bool overlaps(const HostRealRect& a, const HostRealRect& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// The targets of a press (false when a canvas could not be had: none are kept then).
bool collectOpacityTargets(MottlexPlugin& p, const BrushSettings& brush,
                           std::vector<OpacityTarget>& out) {
  out.clear();
  p.takeFirstView();
  // The view is widened on every side so that art just outside it, which a dab's edge can still
  // reach, is kept. An outer radius of 600 at scale 2 widens it by 300.
  const double grow = dabRadii(1000, brush.hardness).outer / scaleOf(p);
  HostRealRect search = p.viewValues.artworkBounds;
  search = {search.left - grow, search.top + grow, search.right + grow, search.bottom - grow};
  for (HostArtHandle art : artListOf(pluginbase::getTargetedArtSet)) {
    const OpacityBrushRaster found = findOpacityBrushRaster(art);
    OpacityTarget t;
    t.art = art;
    t.raster = found.raster;
    // Where a brush raster exists its own bounds decide, since the stroke canvas covers just that
    // raster and not the rest of the art.
    const HostRealRect b = boundsOf(found.raster != nullptr ? found.raster : art);
    if (!overlaps(b, search)) continue;
    if (found.raster != nullptr) {
      HostRasterRecord record{};
      HostRealMatrix matrix{};
      // An unreadable raster drops this art alone; the others are still collected.
      if (sAIRaster->GetRasterInfo(found.raster, &record) != 0 ||
          sAIRaster->GetRasterMatrix(found.raster, &matrix) != 0)
        continue;
      // matrix.a is the size of one pixel in points. With 0.5 the resolution is 72 / 0.5 = 144,
      // and a raster 200 pixels wide reaches 100 points to the right of matrix.tx.
      t.stroke.resolution = 72 / matrix.a;
      t.stroke.width = record.bounds.right - record.bounds.left;
      t.stroke.height = record.bounds.bottom - record.bounds.top;
      t.stroke.left = matrix.tx;
      t.stroke.top = matrix.ty;
      t.stroke.right = matrix.tx + t.stroke.width * matrix.a;
      t.stroke.bottom = matrix.ty - t.stroke.height * matrix.a;
    } else {
      // No raster is made yet, only a canvas planned over the art's bounds; writeTarget creates
      // the raster if a dab reaches it. The right and bottom edges come from the whole pixel
      // counts, so 300 pixels at 150 span 300 * 72 / 150 = 144 points, which can differ slightly
      // from the art's own width.
      const BrushCanvasSize size =
          newBrushCanvasSize(b.right - b.left, b.top - b.bottom, brush.resolution, scaleOf(p));
      t.stroke.resolution = size.resolution;
      t.stroke.width = static_cast<int32_t>(size.width);
      t.stroke.height = static_cast<int32_t>(size.height);
      t.stroke.left = b.left;
      t.stroke.top = b.top;
      t.stroke.right = b.left + size.width * 72 / size.resolution;
      t.stroke.bottom = b.top - size.height * 72 / size.resolution;
    }
    // This has to come before the allocation: a negative size cast to size_t would turn into a
    // huge one.
    if (t.stroke.width <= 0 || t.stroke.height <= 0) continue;
    try {
      t.strokePixels.assign(size_t(t.stroke.width) * size_t(t.stroke.height), 255);
    } catch (const std::bad_alloc&) {
      out.clear();
      allocationAlert();
      return false;
    }
    // Set only after assign, which is what allocates the buffer.
    t.stroke.pixels = t.strokePixels.data();
    out.push_back(std::move(t));
  }
  return true;
}

// A new brush raster on top inside the art's opacity mask (the mask made, clipping, when
// the art has none), `pixels` laid over the stroke canvas's rectangle.
HostArtHandle createBrushRaster(HostArtHandle art, const RasterCanvas& canvas, int32_t setting) {
  // A mask that already exists keeps its clipping setting; only one made here is set to clip. The
  // raster gets its record and matrix here, and its pixels later from writeTarget.
  HostArtHandle group = maskArtOf(art);
  if (group == nullptr) {
    if (sMXMask->CreateMask(art) != 0) return nullptr;
    HostMaskRef mask = nullptr;
    if (sMXMask->GetMask(art, &mask) != 0 || mask == nullptr) return nullptr;
    sMXMask->SetClipping(mask, 1);
    group = sMXMask->GetArt(mask);
    sMXMask->Release(mask);
    if (group == nullptr) return nullptr;
  }
  HostArtHandle raster = nullptr;
  if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &raster) != 0 ||
      raster == nullptr)
    return nullptr;
  if (sMXBlendStyle != nullptr) sMXBlendStyle->SetBlendingMode(raster, kMultiply);
  // This entry lets findOpacityBrushRaster recognise the raster on the next press. The number kept
  // is the brush setting, which may differ from canvas.resolution.
  writeResolution(raster, setting);
  // One grey byte per pixel with the row width equal to the pixel width, so rows have no padding
  // and match the width * height buffers used elsewhere.
  const HostRasterRecord record{
      0, {0, 0, canvas.width, canvas.height}, canvas.width, hostraster::kGrey, 8, -1};
  const double p = 72 / canvas.resolution;
  const HostRealMatrix matrix{p, 0, 0, p, canvas.left, canvas.top};
  if (sAIRaster->SetRasterInfo(raster, &record) != 0 ||
      sAIRaster->SetRasterMatrix(raster, &matrix) != 0) {
    // Removes the new raster so that a failure leaves no half-configured one in the mask.
    sAIArt->DisposeArt(raster);
    return nullptr;
  }
  return raster;
}

// Merges one target's stroke into its raster (made first when missing); false when the art
// was skipped.
bool writeTarget(OpacityTarget& t, const BrushSettings& brush, bool erase) {
  std::vector<uint8_t> mask;
  try {
    // These starting values matter for a new raster only; for an existing one the read below
    // replaces them.
    mask.assign(t.strokePixels.size(),
                brush.baseOpacityForNew ? baseOpacityByte(brush.baseOpacity) : 255);
  } catch (const std::bad_alloc&) {
    allocationAlert();
    return false;
  }
  HostRasterRecord record{};
  if (t.raster != nullptr) {
    // The canvas was sized at the press. If the raster has since changed size, the two buffers
    // would no longer match pixel for pixel, so the art is skipped.
    if (sAIRaster->GetRasterInfo(t.raster, &record) != 0 ||
        record.bounds.right - record.bounds.left != t.stroke.width ||
        record.bounds.bottom - record.bounds.top != t.stroke.height ||
        !readBrushRasterBytes(t.raster, record, mask.data()))
      return false;
  } else {
    t.raster = createBrushRaster(t.art, t.stroke, std::clamp(brush.resolution, 1, 2400));
    if (t.raster == nullptr || sAIRaster->GetRasterInfo(t.raster, &record) != 0) return false;
  }
  combineStrokeIntoMask(t.strokePixels.data(), mask.data(), mask.size(), erase);
  if (writeBrushRasterBytes(t.raster, record, mask.data(), mask.size()) != 0) return false;
  // Comes after the pixels are written, so that the host renders the new content.
  touchMask(t.art);
  return true;
}

void setArtSelected(HostArtHandle art, bool on) {
  // kSelected is passed as the mask of attributes to change, so the art's other attributes stay as
  // they are.
  if (sAIArt != nullptr)
    sAIArt->SetArtUserAttr(art, hostart::kSelected, on ? hostart::kSelected : 0);
}

}  // namespace

bool readBrushRasterBytes(HostArtHandle raster, const HostRasterRecord& record, uint8_t* bytes) {
  return readRasterTile(raster, record, bytes, true);
}

HostErr writeBrushRasterBytes(HostArtHandle raster, const HostRasterRecord& record,
                              const uint8_t* bytes, size_t count) {
  // The inversion works on a copy, leaving the caller's bytes untouched. A mask byte of 255 is
  // stored as 0, and 55 as 200.
  std::vector<uint8_t> ink(bytes, bytes + count);
  for (uint8_t& v : ink) v = static_cast<uint8_t>(255 - v);
  return writeRasterTile(raster, record, ink.data());
}

OpacityBrushRaster findOpacityBrushRaster(HostArtHandle art) {
  OpacityBrushRaster out;
  if (sAIArt == nullptr || sAIRaster == nullptr) return out;
  HostArtHandle group = maskArtOf(art);
  if (group == nullptr) return out;
  std::vector<HostArtHandle> leaves;
  collectLeafArt(group, leaves);
  // The first leaf that passes every test wins: a raster, with a valid resolution entry, whose
  // record and matrix still have the grey form the brush can handle. A tagged raster that no
  // longer has that form is passed over.
  for (HostArtHandle leaf : leaves) {
    if (pluginbase::artType(leaf) != hostart::kRaster) continue;
    int32_t value = 0;
    if (!readResolution(leaf, value) || !isOpacityBrushResolution(value)) continue;
    HostRasterRecord record{};
    HostRealMatrix matrix{};
    if (sAIRaster->GetRasterInfo(leaf, &record) != 0 ||
        sAIRaster->GetRasterMatrix(leaf, &matrix) != 0 || !isConvertibleGreyRaster(record, matrix))
      continue;
    return {leaf, value};
  }
  return out;
}

bool hasTargetedArt() { return !artListOf(pluginbase::getTargetedArtSet).empty(); }

// Returns true only if the raster was enlarged. Pixels are read and the grown buffer is built
// before the raster is changed, so running out of memory leaves it as it was.
bool autoExtendOpacityMask(HostArtHandle raster, HostArtHandle art, const BrushSettings& brush) {
  HostRasterRecord record{};
  HostRealMatrix matrix{};
  if (sAIRaster->GetRasterInfo(raster, &record) != 0 ||
      sAIRaster->GetRasterMatrix(raster, &matrix) != 0 || !(matrix.a > 0))
    return false;
  const int64_t w = record.bounds.right - record.bounds.left;
  const int64_t h = record.bounds.bottom - record.bounds.top;
  const double p = matrix.a;
  const RealBox r{matrix.tx, matrix.ty, matrix.tx + w * p, matrix.ty - h * p};
  const MaskGrowth g = maskGrowth(r, boxOf(boundsOf(art)), p, w, h);
  if (g.none() || w <= 0 || h <= 0) return false;
  std::vector<uint8_t> grown;
  try {
    std::vector<uint8_t> old(static_cast<size_t>(w * h));
    if (!readBrushRasterBytes(raster, record, old.data())) return false;
    // The base opacity is passed here whatever baseOpacityForNew says, unlike in writeTarget.
    grown = growMaskPixels(old.data(), w, h, g, baseOpacityByte(brush.baseOpacity));
  } catch (const std::bad_alloc&) {
    allocationAlert();
    return false;
  }
  HostRasterRecord bigger = record;
  // A 100 by 80 raster that grows by 10 on the left and 4 at the top becomes 110 by 84. byteWidth
  // has to follow the new width.
  bigger.bounds = {0, 0, static_cast<int32_t>(w + g.left + g.right),
                   static_cast<int32_t>(h + g.top + g.bottom)};
  bigger.byteWidth = bigger.bounds.right;
  if (sAIRaster->SetRasterInfo(raster, &bigger) != 0) return false;
  if (writeBrushRasterBytes(raster, bigger, grown.data(), grown.size()) != 0) return false;
  HostRealMatrix moved = matrix;
  // The origin moves out by the added left and top pixels, which keeps the old pixels over the
  // same place. With p = 0.5, 10 pixels on the left move tx by -5 and 4 at the top move ty by +2.
  moved.tx -= g.left * p;
  moved.ty += g.top * p;
  sAIRaster->SetRasterMatrix(raster, &moved);
  touchMask(art);
  return true;
}

void extendOpacityBrushMasks(const BrushSettings& brush) {
  if (sAIRaster == nullptr || sMXMask == nullptr) return;
  // Art without a brush raster is left alone; nothing is created here.
  for (HostArtHandle art : artListOf(pluginbase::getTargetedArtSet))
    if (const OpacityBrushRaster found = findOpacityBrushRaster(art); found.raster != nullptr)
      autoExtendOpacityMask(found.raster, art, brush);
}

void installOpacityBrush(MottlexPlugin& plugin) {
  // The handlers below keep this pointer, so the plugin has to outlive them. selected, step and
  // selectionChanged wrap whatever handler was there before and call it first, while the mouse
  // handlers replace theirs.
  MottlexPlugin* p = &plugin;
  pluginbase::ToolRow& row = plugin.tool(ToolId::OpacityBrush);
  // The annotators are listed Texture Brush, Opacity Brush, Texture tool.
  if (plugin.annotators.size() > 1) plugin.annotators[1].draw = drawBrushAnnotation;

  row.selected = [select = row.selected] {
    if (select) select();
    TextureBrushState& s = textureBrushState();
    s.strokePhase = 3;
    s.hasMoved = s.painting = false;
    s.resizeMode = 0;
    s.nothingToPaint = !hasTargetedArt();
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
    OpacityBrushState& o = opacityState();
    BrushSettings& brush = p->prefs.opacityBrush;
    o.targets.clear();
    o.hidden.clear();
    // If the press is refused, the target lists stay empty and painting is not set here, but
    // endBrushPress still runs.
    if (beginBrushPress(*p, m, brush)) {
      const bool targeted = hasTargetedArt();
      s.nothingToPaint = !targeted;
      if (targeted && collectOpacityTargets(*p, brush, o.targets)) {
        // On even when every target is off the view: the stroke still ends in one step.
        s.painting = true;
        if (brush.hideEdges) {
          // Edges are hidden only after the targets are collected, since collecting reads the
          // targeted art, which deselecting could change.
          for (const OpacityTarget& t : o.targets) {
            o.hidden.push_back(t.art);
            setArtSelected(t.art, false);
            std::vector<HostArtHandle> leaves;
            collectLeafArt(t.art, leaves);
            for (HostArtHandle leaf : leaves) setArtSelected(leaf, false);
          }
        }
        startBrushStroke(*p, m, brush);
      }
    }
    endBrushPress(*p);
    return 0;
  };

  row.mouseDrag = [p](HostToolMessage& m) -> HostErr { return brushMouseDrag(*p, m); };

  row.mouseUp = [p](HostToolMessage&) -> HostErr {
    TextureBrushState& s = textureBrushState();
    OpacityBrushState& o = opacityState();
    const BrushSettings& brush = p->prefs.opacityBrush;
    p->feedbackLabel.on = false;
    s.strokePhase = 3;
    p->broadcastToolKeys(kOpacityBrushToolNumber, 0);
    if (s.painting && !s.cancelled) {
      StampContext context = stampContext(*p);
      bool changed = false;
      for (OpacityTarget& t : o.targets) {
        bool reached = false;
        // The stamp call stands left of the || so that it runs for every dab. With reached first,
        // stamping would stop after the first dab that hit the canvas.
        for (const BrushStamp& dab : s.stroke.dabs)
          reached =
              stampBrushStroke(dab, brush.hardness, brush.noise, t.stroke, context) || reached;
        // An art that no dab reached gets no raster and no write. The call again comes before
        // changed, or only the first target would be written.
        if (reached) changed = writeTarget(t, brush, s.eraseMode) || changed;
      }
      // The undo step is named only when at least one raster was really written.
      if (changed) pluginbase::setUndoRedoNames(kUndoName);
    }
    // Runs for cancelled strokes too, so art deselected at the press is selected again either way.
    for (HostArtHandle art : o.hidden) setArtSelected(art, true);
    o.hidden.clear();
    o.targets.clear();
    endBrushStroke(*p);
    return 0;
  };

  // A selection change: whether the selected brush has anything to paint now (the warning
  // beside its cursor), and the targeted art's brush rasters extended over their art.
  plugin.hooks.selectionChanged = [p, changed = plugin.hooks.selectionChanged] {
    if (changed) changed();
    TextureBrushState& s = textureBrushState();
    // When neither brush is active the flag keeps its value. The extension below does not depend
    // on the active tool, only on the autoExtendMasks preference.
    if (p->toolActive[static_cast<size_t>(ToolId::OpacityBrush)])
      s.nothingToPaint = !hasTargetedArt();
    else if (p->toolActive[static_cast<size_t>(ToolId::TextureBrush)])
      s.nothingToPaint = countTargetTextures() == 0 && !selectionHasConvertibleGreyRaster();
    if (p->prefs.opacityBrush.autoExtendMasks) extendOpacityBrushMasks(p->prefs.opacityBrush);
  };
}

}  // namespace mottlex
