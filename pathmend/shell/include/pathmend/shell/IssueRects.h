// Issue rectangles in the view: the conversion the checkup's marks and the annotator's
// invalidation share.
#pragma once

#include <span>

#include "host/CanvasSuites.h"

namespace pathmend {

// An issue rectangle (artwork coordinates) in whole view pixels: on hosts past 25.2
// (`newerViewSuite`) by the newer view suite's rectangle conversion, on older ones by
// converting the top-left and bottom-right corners one by one.
bool issueRectToViewRect(HostDocumentView view, const HostRealRect& artRect, HostViewRect& viewRect,
                         bool newerViewSuite);

// The rectangles' union (smallest left, largest top, largest right, smallest bottom);
// the first rectangle for one, all zero for none.
HostRealRect uniteIssueRects(std::span<const HostRealRect> rects);

}  // namespace pathmend
