// Artwork rectangles and squares as view rectangles. Hosts newer than 25.2 turn their
// views: there the rotation-aware conversions of "AI Document View Suite" 15 are used,
// elsewhere the corners go through the point conversion of version 14.
#pragma once

#include "host/ArtSuites.h"

namespace mottlex {

struct ViewSuites {
  const HostDocumentViewSuite* v14 = nullptr;
  const HostDocumentViewSuite15* v15 = nullptr;
  bool rotationAware = false;  // the host is newer than 25.2 and 15 is there
};

// An artwork point in view pixels (turned with the view on rotating hosts); {0, 0} when
// the host cannot convert.
HostViewPoint artPointToViewPoint(const ViewSuites& s, HostDocumentView view,
                                  const HostRealPoint& p);
// The view rectangle of an artwork rectangle (the box around its corners on rotating
// hosts); {0, 0, 0, 0} when the host cannot convert.
HostViewRect artRectToViewRect(const ViewSuites& s, HostDocumentView view, const HostRealRect& r);
// The same in whole pixels from the host: on rotating hosts the box around the corners
// each rounded to a pixel (artRectToViewRect truncates the real box instead).
HostViewRect artRectToViewRectOf(const ViewSuites& s, HostDocumentView view, const HostRealRect& r);
// The square of half size `h` around an artwork point, turned with the view on rotating
// hosts: its left and right from the points along the view's x axis, its top and bottom
// from those along its y axis.
HostViewRect squareAroundPointToViewRect(const ViewSuites& s, HostDocumentView view,
                                         const HostRealPoint& p, double h);

}  // namespace mottlex
