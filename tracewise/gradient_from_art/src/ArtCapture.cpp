/*
 * Turns the art around the sampling line into a raster held in memory. captureSamplingRaster grows
 * the line's bounding box into a band, gathers the visible top-level objects whose bounds meet it,
 * rasterizes them as one set and has readRasterArt copy the pixels out. The temporary layer is
 * opened before the art is gathered, so that its group is known and can be excluded. The raster
 * art itself is deleted once its pixels are copied.
 */
#include "tracewise/gradient_from_art/ArtCapture.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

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

// The scales of a single raster object's matrix, or false when the set holds anything else.
bool singleRasterScales(const std::vector<HostArtHandle>& arts, double& sx, double& sy) {
  int16_t type = 0;
  HostRealMatrix m{};
  if (arts.size() != 1 || sAIArt->GetArtType(arts[0], &type) != 0 || type != hostart::kRaster ||
      sAIRaster->GetRasterMatrix(arts[0], &m) != 0)
    return false;
  // The length of each transformed unit axis, so a rotation does not change the scale: a = 0, b =
  // 0.5 still gives sx = 0.5.
  sx = std::hypot(m.a, m.b);
  sy = std::hypot(m.c, m.d);
  return true;
}

}  // namespace

double lineLength(const std::vector<LinePoint>& line) {
  double total = 0;
  for (size_t j = 1; j < line.size(); ++j)
    total += std::hypot(line[j].x - line[j - 1].x, line[j].y - line[j - 1].y);
  return total;
}

HostRealRect samplingBand(const std::vector<LinePoint>& line, double zoom) {
  if (line.empty()) return {};
  // The margin is constant on screen: 6 points at zoom 2, 24 at zoom 0.5. A zoom that is zero,
  // negative or not finite counts as 1, which keeps the division valid.
  const double grow = 12 / (zoom > 0 && std::isfinite(zoom) ? zoom : 1);
  HostRealRect band{line[0].x, line[0].y, line[0].x, line[0].y};
  for (const LinePoint& p : line) {
    band.left = (std::min)(band.left, p.x), band.right = (std::max)(band.right, p.x);
    band.bottom = (std::min)(band.bottom, p.y), band.top = (std::max)(band.top, p.y);
  }
  // y runs upwards, so the top grows by adding. A line of one node still gives a square, 24 points
  // wide at zoom 1.
  return {band.left - grow, band.top + grow, band.right + grow, band.bottom - grow};
}

std::vector<HostArtHandle> collectArtMeetingBand(const HostRealRect& band, HostArtHandle excluded,
                                                 JudgedTest test) {
  HostArtSet visible = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(visible, count, {{hostart::kAny, 0, 0}}, [](HostArtHandle a) {
    return !pluginbase::isArtOrAncestorHidden(a);
  });
  std::vector<HostArtHandle> taken;
  // Each top-level object is judged once, however many of its members are visible.
  std::unordered_set<HostArtHandle> judged;
  std::vector<HostArtHandle> judgedList;
  auto firstTime = [&](HostArtHandle top) {
    // Both branches answer true just once for a handle; the list gets there by a linear search and
    // the set by hashing.
    if (test == JudgedTest::HashSet) return judged.insert(top).second;
    if (std::find(judgedList.begin(), judgedList.end(), top) != judgedList.end()) return false;
    judgedList.push_back(top);
    return true;
  };
  for (size_t i = 0; visible && i < count; ++i) {
    HostArtHandle art = nullptr;
    HostBool layerGroup = 0;
    if (sAIArtSet->IndexArtSet(visible, i, &art) != 0 || !art) continue;
    if ((sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) ||
        pluginbase::isGuidePath(art))
      continue;
    HostArtHandle top = qxartkit::findTopLevelAncestor(art);
    // Both handles are compared, since the excluded art may be the top-level object itself or a
    // member met inside another one.
    if (!top || (excluded != nullptr && (top == excluded || art == excluded))) continue;
    // Marked before the bounds are tested, so an object outside the band is not measured again for
    // its next visible member.
    if (!firstTime(top)) continue;
    HostRealRect b{};
    if (sAIArt->GetArtBounds(top, &b) != 0 || !meets(b, band)) continue;
    taken.push_back(top);
  }
  if (visible) sAIArtSet->DisposeArtSet(&visible);
  return taken;
}

HostErr captureSamplingRaster(const RasterCaptureSuites& suites, const std::vector<LinePoint>& line,
                              double zoom, const SamplingSettings& settings, SamplingRaster& raster,
                              bool* ignoreNextArtChange) {
  // Raised before any return, so the caller finds it set even when the line is empty or a host
  // call fails.
  if (ignoreNextArtChange) *ignoreNextArtChange = true;
  // Emptied first: every early return below leaves an empty raster, and no error with an empty
  // raster means there was nothing to capture.
  raster = SamplingRaster{};
  if (line.empty()) return hosterr::kNoError;
  const HostRealRect band = samplingBand(line, zoom);

  TemporaryLayer temporary(suites);
  if (HostErr e = temporary.open()) return e;

  // The flattening layer's own art is never part of the picture.
  const std::vector<HostArtHandle> taken = collectArtMeetingBand(band, temporary.group());
  if (taken.empty()) return hosterr::kNoError;

  HostArtSet set = nullptr;
  if (HostErr e = sAIArtSet->NewArtSet(&set)) return e;
  // An object that cannot be added is left out and the others are still captured.
  for (HostArtHandle a : taken) (void)sAIArtSet->AddArtToArtSet(set, a);
  HostRealRect bounds{};
  HostErr e = suites.rasterize->ComputeArtBounds(set, &bounds);
  if (e == 0) {
    double sx = 0, sy = 0;
    const bool single = singleRasterScales(taken, sx, sy);
    HostRasterizeSettings s{};
    // The resolution follows the bounds of the whole set, not the band, because the objects are
    // rasterized in full. The raster's own scales are passed on only for node-only sampling of a
    // single raster object; otherwise they are 0.
    s.resolution = captureResolution(settings.nodeOnlySampling, bounds.right - bounds.left,
                                     bounds.top - bounds.bottom, lineLength(line),
                                     single && settings.nodeOnlySampling ? sx : 0,
                                     single && settings.nodeOnlySampling ? sy : 0);
    // Model 1 is RGB. Grey is asked for only there; a CMYK document ignores forceGrayscale.
    s.type = settings.documentColorModel == 1
                 ? (settings.forceGrayscale ? hostraster::kRasterizeAlphaGrey
                                            : hostraster::kRasterizeAlphaRGB)
                 : hostraster::kRasterizeAlphaCMYK;
    s.antialiasing =
        settings.nodeOnlySampling && settings.nodeAveraging ? hostraster::kSmoothFrom : 0;
    s.options = 0;
    s.colorConvert = 1;
    HostArtHandle art = nullptr;
    e = suites.rasterize->Rasterize(set, &s, &bounds, hostart::kPlaceInsideOnBottom,
                                    temporary.group(), &art, nullptr);
    if (e == 0 && art) {
      if (!readRasterArt(art, s.resolution, raster)) raster = SamplingRaster{};
      (void)sAIArt->DisposeArt(art);
    }
  }
  // Reached on success and failure alike once the set exists. The temporary layer is closed after
  // this, by its destructor.
  sAIArtSet->DisposeArtSet(&set);
  return e;
}

}  // namespace tracewise
