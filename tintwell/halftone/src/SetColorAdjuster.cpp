#include "tintwell/halftone/SetColorAdjuster.h"

#include <vector>

#include "plugin_base/ProductSuites.h"

namespace tintwell {

bool SSetColorAdjuster::adjustPaint(HostColor& paint, HostBool* overprintOut) const {
  paint = color;
  if (overprintOut != nullptr) *overprintOut = overprint ? 1 : 0;
  return true;
}

bool SSetColorAdjuster::adjustRaster(HostArtHandle& image) {
  HostRasterRecord r{};
  HostRealMatrix m{};
  if (sAIRaster == nullptr || sAIRaster->GetRasterInfo(image, &r) != 0 ||
      sAIRaster->GetRasterMatrix(image, &m) != 0)
    return false;
  HostArtHandle rect = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAbove, image, &rect) != 0) return false;
  // The pixel area in the image's own space, placed by the image's matrix: pixel (x, y)
  // lies at (a x - c y + tx, b x - d y + ty).
  const double w = r.bounds.right, h = r.bounds.bottom;
  std::vector<HostPathSegment> s;
  for (const auto& [x, y] :
       {std::pair{0.0, h}, std::pair{w, h}, std::pair{w, 0.0}, std::pair{0.0, 0.0}}) {
    const HostRealPoint p{m.a * x - m.c * y + m.tx, m.b * x - m.d * y + m.ty};
    s.push_back({p, p, p, 1});
  }
  sAIPath->SetPathSegmentCount(rect, 4);
  sAIPath->SetPathSegments(rect, 0, 4, s.data());
  sAIPath->SetPathClosed(rect, 1);
  HostPathStyle style{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(rect, &style, &advanced);
  style.fillPaint = 1;
  style.strokePaint = 0;
  adjustPaint(style.fill.color, &style.fill.overprint);
  sAIPathStyle->SetPathStyle(rect, &style);
  sAIArt->DisposeArt(image);
  image = rect;
  return true;
}

bool SSetColorAdjuster::adjustArt(HostArtHandle& art) {
  int32_t hidden = 0;
  if (sAIArt->GetArtUserAttr(art, hostart::kHidden, &hidden) == 0 && (hidden & hostart::kHidden))
    return false;
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return false;
  if (type == hostart::kGroup || type == hostart::kCompoundPath) {
    bool changed = false;
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    while (child != nullptr) {
      // The next sibling first: an image is replaced on the way.
      HostArtHandle next = nullptr;
      if (sAIArt->GetArtSibling(child, &next) != 0) next = nullptr;
      changed = adjustArt(child) || changed;
      child = next;
    }
    return changed;
  }
  if (type == hostart::kRaster) return adjustRaster(art);
  if (type != hostart::kPath) return false;
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0) return false;
  if (style.fillPaint) adjustPaint(style.fill.color, &style.fill.overprint);
  if (style.strokePaint) adjustPaint(style.stroke.color, &style.stroke.overprint);
  return sAIPathStyle->SetPathStyle(art, &style) == 0;
}

}  // namespace tintwell
