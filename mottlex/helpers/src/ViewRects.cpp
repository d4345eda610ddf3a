#include "mottlex/helpers/ViewRects.h"

#include <cmath>

namespace mottlex {

HostViewPoint artPointToViewPoint(const ViewSuites& s, HostDocumentView view,
                                  const HostRealPoint& p) {
  HostViewPoint out{0, 0};
  const HostDocumentViewSuiteBase* suite =
      s.rotationAware && s.v15 != nullptr ? static_cast<const HostDocumentViewSuiteBase*>(s.v15)
                                          : static_cast<const HostDocumentViewSuiteBase*>(s.v14);
  if (suite != nullptr) suite->ArtworkPointToViewPoint(view, &p, &out);
  return out;
}

HostViewRect artRectToViewRect(const ViewSuites& s, HostDocumentView view, const HostRealRect& r) {
  if (s.rotationAware && s.v15 != nullptr) {
    HostRealRect out{0, 0, 0, 0};
    if (s.v15->ArtworkRectToViewRect(view, &r, &out) != 0) return {0, 0, 0, 0};
    return {static_cast<int32_t>(out.left), static_cast<int32_t>(out.top),
            static_cast<int32_t>(out.right), static_cast<int32_t>(out.bottom)};
  }
  if (s.v14 == nullptr) return {0, 0, 0, 0};
  const HostViewPoint a = artPointToViewPoint(s, view, {r.left, r.top});
  const HostViewPoint b = artPointToViewPoint(s, view, {r.right, r.bottom});
  return {a.h, a.v, b.h, b.v};
}

HostViewRect artRectToViewRectOf(const ViewSuites& s, HostDocumentView view,
                                 const HostRealRect& r) {
  if (s.rotationAware && s.v15 != nullptr) {
    HostViewRect out{0, 0, 0, 0};
    if (s.v15->FixedArtworkRectToViewRect(view, &r, &out) != 0) return {0, 0, 0, 0};
    return out;
  }
  return artRectToViewRect(s, view, r);
}

HostViewRect squareAroundPointToViewRect(const ViewSuites& s, HostDocumentView view,
                                         const HostRealPoint& p, double h) {
  if (!s.rotationAware || s.v15 == nullptr)
    return artRectToViewRect(s, view, {p.h - h, p.v + h, p.h + h, p.v - h});
  double degrees = 0;
  s.v15->GetDocumentViewRotation(view, &degrees);
  // The host turns the artwork counter-clockwise on the screen by the view's rotation: the
  // artwork direction that lies along the view's x axis is at minus that angle.
  const double a = -degrees * 3.141592653589793 / 180;
  const double c = h * std::cos(a), e = h * std::sin(a);
  const HostViewPoint p1 = artPointToViewPoint(s, view, {p.h - c, p.v - e});
  const HostViewPoint p2 = artPointToViewPoint(s, view, {p.h + c, p.v + e});
  const HostViewPoint p3 = artPointToViewPoint(s, view, {p.h - e, p.v + c});
  const HostViewPoint p4 = artPointToViewPoint(s, view, {p.h + e, p.v - c});
  return {p1.h, p3.v, p2.h, p4.v};
}

}  // namespace mottlex
