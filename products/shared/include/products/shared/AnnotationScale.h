// The scale annotations draw at for the interface's scale: on screens of three or two times
// they draw at a third or a half of it, so marks keep their size in view pixels.
#pragma once

namespace qxshared {

inline double annotationScaleOf(double uiScale) {
  if (uiScale >= 3) return uiScale / 3;
  if (uiScale >= 2) return uiScale / 2;
  return uiScale;
}

}  // namespace qxshared
