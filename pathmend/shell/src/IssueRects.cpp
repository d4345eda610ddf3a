// Issue rectangles converted to the view and united.
#include "pathmend/shell/IssueRects.h"

#include <algorithm>

#include "plugin_base/ProductSuites.h"

namespace pathmend {

// False means no usable rectangle. On the older path viewRect is written only after both corners
// have converted, so a failure there leaves it untouched.
bool issueRectToViewRect(HostDocumentView view, const HostRealRect& artRect, HostViewRect& viewRect,
                         bool newerViewSuite) {
  if (newerViewSuite)
    return sAIDocumentView15 != nullptr &&
           sAIDocumentView15->FixedArtworkRectToViewRect(view, &artRect, &viewRect) == 0;
  if (sAIDocumentView == nullptr) return false;
  const HostRealPoint topLeft{artRect.left, artRect.top},
      bottomRight{artRect.right, artRect.bottom};
  HostViewPoint a{}, b{};
  if (sAIDocumentView->ArtworkPointToViewPoint(view, &topLeft, &a) != 0 ||
      sAIDocumentView->ArtworkPointToViewPoint(view, &bottomRight, &b) != 0)
    return false;
  viewRect = {a.h, a.v, b.h, b.v};
  return true;
}

// Artwork coordinates grow upward, so top takes the maximum and bottom the minimum: {0, 10, 5, 0}
// and {3, 20, 8, 12} unite to {0, 20, 8, 0}.
HostRealRect uniteIssueRects(std::span<const HostRealRect> rects) {
  if (rects.empty()) return {};
  // Starting from a real rectangle, not a zero one, keeps the origin from being drawn into the
  // union.
  HostRealRect u = rects.front();
  for (const HostRealRect& r : rects) {
    u.left = (std::min)(u.left, r.left);
    u.top = (std::max)(u.top, r.top);
    u.right = (std::max)(u.right, r.right);
    u.bottom = (std::min)(u.bottom, r.bottom);
  }
  return u;
}

}  // namespace pathmend
