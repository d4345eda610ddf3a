#include "mottlex/brushes/TextureBrushTool.h"

#include <algorithm>
#include <cmath>

#include <windows.h>

#include "host/AIError.h"
#include "host/StyleSuites.h"
#include "mottlex/brushes/WorkerPool.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/effect/TextureEffectStyle.h"
#include "mottlex/effect/TextureRender.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/helpers/ToolFeedback.h"
#include "mottlex/raster/Resample.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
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
  double height() const { return top - bottom; }
};

void layOver(RasterCanvas& c, const Bounds& b) {
  const double p = 72.0 / c.resolution;
  c.left = (b.left + b.right) / 2 - c.width * p / 2;
  c.right = c.left + c.width * p;
  c.top = (b.top + b.bottom) / 2 + c.height * p / 2;
  c.bottom = c.top - c.height * p;
}

int32_t pixelsFor(double length, double p) {
  return static_cast<int32_t>(std::clamp(std::ceil(length / p), 1.0, double(kMaxMaskSide)));
}

// Runs `use` on the parameter dictionary of the texture effect at `location`; with `copy` on
// a style parsed anew (the one in use is never changed) which is then given to the art.
bool withEffectParams(HostArtHandle art, TextureEffectLocation location, bool copy,
                      const std::function<bool(HostDictionaryRef)>& use) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (copy ? !style.reparseCopy() : !style.parseable()) return false;
  bool done = false;
  for (const TextureEffectEntry& e : textureEffectEntries(style.parser())) {
    if (e.location.kind != location.kind || e.location.index != location.index) continue;
    HostDictionaryRef params = nullptr;
    if (sAIArtStyleParser->GetLiveEffectParams(e.entry, &params) != 0 || params == nullptr) break;
    done = use(params) && (!copy || sAIArtStyleParser->SetLiveEffectParams(e.entry, params) == 0);
    if (sAICountedObject != nullptr) sAICountedObject->Release(params);
    break;
  }
  return done && (!copy || style.apply());
}

// Reads the target's mask and lays it over the bounds at the size they need; a mask of
// another size is re-sampled and marked resized. False when the effect has no mask yet.
bool readMask(TextureBrushTarget& t, const Bounds& b, const BrushSettings& brush, double scale) {
  TextureBrushMask stored;
  if (!withEffectParams(t.art, t.location, false,
                        [&](HostDictionaryRef d) { return readTextureBrushMask(d, stored); }))
    return false;
  const double resolution = (stored.resolution > 0 ? stored.resolution : brush.resolution) * scale;
  t.mask.resolution = resolution;
  const double p = 72.0 / resolution;
  const int32_t w = pixelsFor(b.width(), p), h = pixelsFor(b.height(), p);
  if (w != stored.width || h != stored.height) {
    t.maskPixels.assign(size_t(w) * size_t(h), 255);
    resampleGray(t.maskPixels.data(), w, h, stored.pixels.data(), stored.width, stored.height);
    t.resized = true;
  } else {
    t.maskPixels = std::move(stored.pixels);
  }
  t.mask.width = w;
  t.mask.height = h;
  t.mask.pixels = t.maskPixels.data();
  layOver(t.mask, b);
  return true;
}

// A new mask of the base value over the bounds, no side above 16000 pixels.
void createMask(TextureBrushTarget& t, const Bounds& b, const BrushSettings& brush, double scale,
                uint8_t base) {
  double resolution = brush.resolution * scale;
  const double longest = std::max(b.width(), b.height());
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

BrushSample sampleOf(const HostToolMessage& m) {
  return {m.cursor.h, m.cursor.v,    m.pen.pressure, m.pen.stylusWheel,
          m.pen.tilt, m.pen.bearing, m.pen.rotation};
}

StampContext stampContext(MottlexPlugin& p) {
  return {p.documentScale, &p.random, &brushWorkerPool(), brushProcessorCount()};
}

}  // namespace

TextureBrushState& textureBrushState() {
  static TextureBrushState state;
  return state;
}

std::vector<TextureBrushTarget> collectTextureBrushTargets(const BrushSettings& brush,
                                                           double scale) {
  std::vector<TextureBrushTarget> targets;
  const uint8_t base = brush.baseOpacityForNew
                           ? static_cast<uint8_t>(std::trunc(255 * (1 - brush.baseOpacity) + 0.5))
                           : 255;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) {
    HostRealRect r{};
    getArtBoundsUnion(art, r);
    const Bounds b{r.left, r.top, r.right, r.bottom};
    if (!(b.width() > 0) || !(b.height() > 0)) continue;
    for (const TextureEditor& e : collectTextureEditors(art)) {
      if (!e.visible) continue;
      TextureBrushTarget t;
      t.art = art;
      t.location = e.location;
      if (!readMask(t, b, brush, scale)) createMask(t, b, brush, scale, base);
      t.stroke = t.mask;
      t.strokePixels.assign(t.maskPixels.size(), 255);
      t.stroke.pixels = t.strokePixels.data();
      targets.push_back(std::move(t));
      // "Topmost Visible" and a chosen effect paint one instance of each art. (The chosen
      // effect of the panel's "Target Texture" popup comes with the brush panels; until
      // then it is the first visible one.)
      if (brush.targetTexture != 0) break;
    }
  }
  return targets;
}

bool writeTextureBrushMask(const TextureBrushTarget& t, double scale) {
  const bool written = withEffectParams(t.art, t.location, true, [&](HostDictionaryRef d) {
    bool ok =
        sAIDictionary->SetRealEntry(d, sAIDictionary->Key("maskresolution"),
                                    t.mask.resolution / scale) == 0 &&
        sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("maskwidth"), t.mask.width) == 0 &&
        sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("maskheight"), t.mask.height) == 0;
    const HostDictKey data = sAIDictionary->Key("maskdata");
    if (t.mask.pixels != nullptr && t.mask.width > 0 && t.mask.height > 0)
      ok = ok && sAIDictionary->SetBinaryEntry(d, data, t.mask.pixels,
                                               size_t(t.mask.width) * size_t(t.mask.height)) == 0;
    else sAIDictionary->DeleteEntry(d, data);
    return ok;
  });
  if (written)
    if (MottlexPlugin* p = plugin())
      p->notificationSkips = pluginbase::artType(t.art) == hostart::kGroup ? 1 : 2;
  return written;
}

void installTextureBrush(MottlexPlugin& plugin) {
  MottlexPlugin* p = &plugin;
  pluginbase::ToolRow& row = plugin.tool(ToolId::TextureBrush);
  const auto cursorFor = [p](const TextureBrushState& s) {
    if (s.resizeMode != 0) return kResizeCursor;
    return s.eraseMode ? kEraseCursor : kPaintCursor;
  };

  row.mouseDown = [p, cursorFor](HostToolMessage& m) -> HostErr {
    TextureBrushState& s = textureBrushState();
    BrushSettings& brush = p->prefs.textureBrush;
    p->activeBrush = &brush;
    s.stroke.clear();
    s.targets.clear();
    s.painting = s.cancelled = false;
    s.resizeMode = 0;
    const bool alt = (m.event.modifiers & kHostAltKey) != 0;
    const bool shift = (m.event.modifiers & kHostShiftKey) != 0;
    // Erasing is decided at the press for the whole stroke.
    s.eraseMode = alt || p->tabletPointerType == kHostTabletEraser;
    s.strokePhase = 0;
    s.hasMoved = false;
    s.mouseDownPoint = pointOf(m);
    p->previousCursorPoint = p->cursorPoint = pointOf(m);
    if (alt && shift) {
      s.resizeMode = 1;
      s.resizeStartRadius = brush.size / 2;
    } else {
      s.targets = collectTextureBrushTargets(brush, p->documentScale);
      s.painting = !s.targets.empty();
      s.nothingToPaint = s.targets.empty();
      if (s.painting && allControlsFixed(brush)) {
        // The press gives the first dab; otherwise its pen values are not trusted.
        BrushSample first = sampleOf(m);
        first.pressure = first.wheel = kHostPenFull;
        addBrushSample(s.stroke, first, p->tabletPointerType);
        remakeFirstDab(s.stroke, brush);
      }
    }
    p->feedbackLabel.on = false;
    setToolCursor(p->cursorManager(), cursorFor(s));
    p->invalidateToolAnnotation();
    return 0;
  };

  row.mouseDrag = [p, cursorFor](HostToolMessage& m) -> HostErr {
    TextureBrushState& s = textureBrushState();
    BrushSettings& brush = p->prefs.textureBrush;
    const bool alt = (m.event.modifiers & kHostAltKey) != 0;
    const bool shift = (m.event.modifiers & kHostShiftKey) != 0;
    if (s.resizeMode == 1 && (!alt || !shift)) {
      s.resizeMode = 2;
      s.resizeAnchor = pointOf(m);
    }
    if (isKeyDown(VK_ESCAPE) && !s.cancelled && s.resizeMode == 0) {
      s.painting = false;
      s.cancelled = true;
      s.stroke.dabs.clear();
      p->invalidateToolAnnotation();
      return 0;
    }
    const HostRealPoint at = pointOf(m);
    if (!s.hasMoved) {
      if (at.h == s.mouseDownPoint.h && at.v == s.mouseDownPoint.v) {
        if (s.painting && isPenPointer(p->tabletPointerType)) {
          addBrushSample(s.stroke, sampleOf(m), p->tabletPointerType);
          if (s.stroke.samples.size() == 1) remakeFirstDab(s.stroke, brush);
        }
        return 0;
      }
      s.hasMoved = true;
      s.strokePhase = 1;
    }
    p->previousCursorPoint = p->cursorPoint;
    p->cursorPoint = at;
    if (s.resizeMode == 2 && (at.h != s.resizeAnchor.h || at.v != s.resizeAnchor.v))
      s.resizeMode = 3;
    const double scale = p->documentScale;
    if (s.resizeMode == 1) {
      const double r = s.resizeStartRadius + (at.h - s.mouseDownPoint.h) * scale +
                       (at.v - s.mouseDownPoint.v) * scale + 0.5;
      brush.size = std::floor(2 * std::clamp(r, 0.5, 500.0));
    } else if (s.resizeMode == 3) {
      const double R = brush.size / 2;
      const double o = R + (at.h - s.resizeAnchor.h) * scale + (at.v - s.resizeAnchor.v) * scale;
      brush.hardness = o >= R ? 100 : o <= 0 ? 0 : std::floor(o / R * 100 + 0.5);
    } else if (s.painting) {
      const size_t before = s.stroke.dabs.size();
      if (addBrushSample(s.stroke, sampleOf(m), p->tabletPointerType)) {
        if (s.stroke.dabs.empty()) remakeFirstDab(s.stroke, brush);
        else if (s.stroke.samples.size() >= 2) appendSegmentDabs(s.stroke, brush, scale);
      }
      if (s.stroke.dabs.size() != before) p->invalidateToolAnnotation();
    }
    setToolCursor(p->cursorManager(), cursorFor(s));
    return 0;
  };

  row.mouseUp = [p](HostToolMessage&) -> HostErr {
    TextureBrushState& s = textureBrushState();
    BrushSettings& brush = p->prefs.textureBrush;
    p->feedbackLabel.on = false;
    s.strokePhase = 3;
    p->broadcastToolKeys(kTextureBrushToolNumber, 0);
    if (s.painting && !s.cancelled) {
      StampContext context = stampContext(*p);
      bool changed = false;
      // The hardness and noise of the release apply to every dab of the stroke.
      for (TextureBrushTarget& t : s.targets) {
        bool reached = t.resized;
        for (const BrushStamp& dab : s.stroke.dabs)
          reached =
              stampBrushStroke(dab, brush.hardness, brush.noise, t.stroke, context) || reached;
        if (!reached) continue;
        combineStrokeIntoMask(t.stroke, t.mask, s.eraseMode);
        changed = writeTextureBrushMask(t, p->documentScale) || changed;
      }
      if (changed) pluginbase::setUndoRedoNames(kUndoName);
    }
    s.targets.clear();
    s.stroke.clear();
    s.painting = false;
    s.resizeMode = 0;
    s.hasMoved = false;
    setToolCursor(p->cursorManager(), s.eraseMode ? kEraseCursor : kPaintCursor);
    p->invalidateToolAnnotation();
    return 0;
  };
}

}  // namespace mottlex
