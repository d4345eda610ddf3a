/*
 * Captures the visible art of the current view as one raster and describes colours sampled from
 * it, as swatch names and display values. The view's bounds decide which top-level objects
 * collectViewTopLevelObjects lists; that list is both what captureViewRaster rasterizes and what
 * colorSelectNeedsCapture compares to tell whether a held capture still fits. A capture that
 * cannot be made is mostly reported as success with an empty raster, so callers must test the
 * raster and not only the error.
 */
#include "tracewise/gradient_from_art/ColorSelect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/DocumentTypes.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "tracewise/gradient_from_art/TemporaryLayer.h"

namespace tracewise {

namespace {

bool meets(const HostRealRect& a, const HostRealRect& b) {  // touching edges meet
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Clamped, then rounded to nearest, so out-of-range components cannot produce odd names: 0.5 gives
// 128 here and 50 as a percentage.
int byte255(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
int percent(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 100)); }

}  // namespace

// Without highRes the zoom plays no part and the start is 144. With it, the resolution follows the
// screen: zoom 1.5 gives 108, zoom 0.1 gives 8 and is raised to 18, zoom 20 gives 1440 and is
// lowered to 1200.
double colorSelectResolution(bool highRes, double zoom, double width, double height) {
  double r = 144;
  if (highRes) {
    r = std::ceil((zoom > 0 && std::isfinite(zoom) ? zoom : 1) * 72);
  } else {
    r = capResolutionToPixels(r, width, height);
  }
  r = std::clamp(r, 18.0, 1200.0);
  // Neither the zoom nor the floor of 18 may lift a capture over the cap.
  return capResolutionToPixels(r, width, height);
}

// The lists must match in order as well as content. Only zooming in asks for a new capture: one
// made at zoom 2 still serves zoom 1, but not zoom 3 in high resolution. Handles alone are
// compared, so a change inside the same objects does not show here.
bool colorSelectNeedsCapture(const std::vector<HostArtHandle>& inView,
                             const std::vector<HostArtHandle>& captured, bool highRes, double zoom,
                             double captureZoom) {
  return inView != captured || (highRes && zoom > captureZoom);
}

// Alt wins over Shift: with both down the tip is about saving, whatever the selection.
const char* colorSelectModeTip(bool alt, bool shift, bool hasSelection) {
  if (alt) return shift ? "Save to global swatch" : "Save to swatch";
  if (shift && hasSelection) return "Retain transparency";
  return nullptr;
}

uint8_t colorSelectKeyState(bool hasDocument, bool hasSelection) {
  if (!hasDocument) return 0;
  return hasSelection ? 2 : 1;
}

// Any kind other than grey and three components is read as CMYK, so 0, 0.5, 1, 0 becomes "C=0 M=50
// Y=100 K=0".
std::string sampleSwatchName(const SampleColor& colour) {
  char text[96];
  const double* c = colour.components;
  switch (colour.kind) {
    case colorkind::kGray: std::snprintf(text, sizeof text, "K=%d", percent(c[0])); break;
    case colorkind::kThree:
      std::snprintf(text, sizeof text, "R=%d G=%d B=%d", byte255(c[0]), byte255(c[1]),
                    byte255(c[2]));
      break;
    default:
      std::snprintf(text, sizeof text, "C=%d M=%d Y=%d K=%d", percent(c[0]), percent(c[1]),
                    percent(c[2]), percent(c[3]));
      break;
  }
  return text;
}

void sampleDisplayRGB(const SampleColor& colour, int16_t rgb[3]) {
  // Full intensity is 32767, the largest int16_t, so the clamp also keeps the cast in range; 0.5
  // gives 16384.
  auto light = [](double v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 32767));
  };
  const double* c = colour.components;
  double r = 1, g = 1, b = 1;
  if (colour.kind == colorkind::kThree) {
    r = c[0], g = c[1], b = c[2];
  } else if (colour.kind == colorkind::kGray) {
    // Grey is ink and is inverted to light: 0.25 shows as 0.75 in all three channels.
    r = g = b = 1 - c[0];
  } else {
    // A plain conversion without a colour profile: C = 0.2 with K = 0.5 gives a red of 0.8 x 0.5 =
    // 0.4.
    const double k = 1 - c[3];
    r = (1 - c[0]) * k, g = (1 - c[1]) * k, b = (1 - c[2]) * k;
  }
  rgb[0] = light(r), rgb[1] = light(g), rgb[2] = light(b);
}

bool currentViewBounds(HostRealRect& bounds) {
  return sAIDocumentView != nullptr &&
         sAIDocumentView->GetDocumentViewBounds(nullptr, &bounds) == 0;
}

void collectViewTopLevelObjects(const HostRealRect& view, std::vector<HostArtHandle>& list) {
  list.clear();
  HostArtSet visible = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(visible, count, {{hostart::kAny, 0, 0}}, [](HostArtHandle a) {
    return !pluginbase::isArtOrAncestorHidden(a);
  });
  std::vector<HostArtHandle> tops;
  tops.reserve(count);
  for (size_t i = 0; visible && i < count; ++i) {
    HostArtHandle art = nullptr;
    HostBool layerGroup = 0;
    if (sAIArtSet->IndexArtSet(visible, i, &art) != 0 || !art) continue;
    if ((sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) ||
        pluginbase::isGuidePath(art))
      continue;
    // The same ancestor may be pushed many times here; appendEachOnce drops the repeats and keeps
    // those that pass the test.
    tops.push_back(qxartkit::findTopLevelAncestor(art));
  }
  // Each top-level object is judged once, however many of its members are visible.
  appendEachOnce(tops, list, [&view](HostArtHandle top) {
    HostRealRect b{};
    return sAIArt->GetArtBounds(top, &b) == 0 && meets(b, view);
  });
  if (visible) sAIArtSet->DisposeArtSet(&visible);
}

HostErr captureViewRaster(const RasterCaptureSuites& suites,
                          const std::vector<HostArtHandle>& objects, bool highRes, double zoom,
                          int32_t documentColorModel, SamplingRaster& raster) {
  raster = SamplingRaster{};
  if (objects.empty()) return hosterr::kNoError;
  HostArtSet set = nullptr;
  // Failing to make the set or to open the layer is returned as an error, unlike missing bounds or
  // a refused rasterization.
  if (HostErr e = sAIArtSet->NewArtSet(&set)) return e;
  for (HostArtHandle a : objects) (void)sAIArtSet->AddArtToArtSet(set, a);
  HostRealRect bounds{};
  if (suites.rasterize->ComputeArtBounds(set, &bounds) != 0) {
    sAIArtSet->DisposeArtSet(&set);
    return hosterr::kNoError;  // no bounds: no capture, white samples
  }
  // Opened only after the bounds are known, so no layer is made when there is nothing to
  // rasterize.
  TemporaryLayer temporary(suites);
  HostErr e = temporary.open();
  if (e == 0) {
    HostRasterizeSettings s{};
    // The size is that of the objects in full, which can reach far beyond the view; the cap
    // therefore also limits a small view onto large art.
    s.resolution = colorSelectResolution(highRes, zoom, bounds.right - bounds.left,
                                         bounds.top - bounds.bottom);
    s.type =
        documentColorModel == 1 ? hostraster::kRasterizeAlphaRGB : hostraster::kRasterizeAlphaCMYK;
    s.antialiasing = 0;
    s.options = 0;
    s.colorConvert = 1;
    HostArtHandle art = nullptr;
    e = suites.rasterize->Rasterize(set, &s, &bounds, hostart::kPlaceInsideOnBottom,
                                    temporary.group(), &art, nullptr);
    if (e == 0 && art) {
      if (!readRasterArt(art, s.resolution, raster)) raster = SamplingRaster{};
      (void)sAIArt->DisposeArt(art);
    }
    if (e != 0) e = hosterr::kNoError;  // a refused rasterization leaves no capture
  }
  // The set is released whether or not the layer opened.
  sAIArtSet->DisposeArtSet(&set);
  return e;
}

}  // namespace tracewise
