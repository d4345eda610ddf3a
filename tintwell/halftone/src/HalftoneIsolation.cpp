// Screened RGB separations composited among themselves: their dots lighten one another, as
// light does, and not the art that lies under the result (which white art would turn all
// white). A clipping group is composited as a whole, so the result becomes one, clipped to
// a rectangle round everything it holds.
#include <array>

#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "tintwell/halftone/Halftone.h"

namespace tintwell {

bool SHalftone::isolateResult(HostArtHandle output) {
  HostRealRect r{};
  if (sAIGroup == nullptr || sAIPath == nullptr || sAIArt->GetArtBounds(output, &r) != 0 ||
      r.right < r.left)
    return false;
  HostArtHandle frame = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, output, &frame) != 0) return false;
  const std::array<HostRealPoint, 4> corners{
      {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}};
  std::array<HostPathSegment, 4> segments{};
  for (size_t i = 0; i < corners.size(); ++i) segments[i] = {corners[i], corners[i], corners[i], 1};
  HostPathStyle none{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(frame, &none, &advanced);
  none.fillPaint = 0;
  none.strokePaint = 0;
  if (sAIPath->SetPathSegmentCount(frame, 4) != 0 ||
      sAIPath->SetPathSegments(frame, 0, 4, segments.data()) != 0 ||
      sAIPath->SetPathClosed(frame, 1) != 0 || sAIPathStyle->SetPathStyle(frame, &none) != 0 ||
      sAIGroup->SetGroupClipped(output, 1) != 0 ||
      sAIArt->SetArtUserAttr(frame, hostart::kClipMask, hostart::kClipMask) != 0) {
    sAIGroup->SetGroupClipped(output, 0);
    sAIArt->DisposeArt(frame);
    return false;
  }
  return true;
}

}  // namespace tintwell
