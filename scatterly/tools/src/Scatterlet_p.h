// What the Scatterlet tool's files share: the angles the control is drawn with, small
// point and angle helpers, the selection's marks and one object's transform.
#pragma once

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "scatterly/tools/Scatterlet.h"

namespace scatterly::tools::detail {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double k120 = 2.0943951023931953;
inline constexpr double k240 = 4.1887902047863905;
inline constexpr double k60 = 1.0471975511965976;
inline constexpr double k10 = 0.17453292519943295;

inline HostRealPoint dir(double a) { return {std::cos(a), std::sin(a)}; }
inline HostRealPoint along(HostRealPoint c, double length, double a) {
  const HostRealPoint u = dir(a);
  return {c.h + length * u.h, c.v + length * u.v};
}
inline double dist(HostRealPoint a, HostRealPoint b) { return std::hypot(a.h - b.h, a.v - b.v); }
inline double wrap(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}
inline bool samePoint(HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; }

// The hit zones follow the UI scale as the drawing does, so every drawn part can be grabbed.
inline double hitRadius(const SLMetrics& m) { return 9 * m.s / m.z; }

inline bool insideFrame(const HostViewRect& r, HostViewPoint p) {
  return r.left < p.h && p.h < r.right && r.top < p.v && p.v < r.bottom;
}

// One object's transform: scaled by f and turned by `angle` about c, then moved.
inline HostRealMatrix objectMatrix(double f, double angle, HostRealPoint c, double mx, double my) {
  const double a = f * std::cos(angle), b = f * std::sin(angle);
  HostRealMatrix m{a, b, -b, a, 0, 0};
  m.tx = c.h - (m.a * c.h + m.c * c.v) + mx;
  m.ty = c.v - (m.b * c.h + m.d * c.v) + my;
  return m;
}

inline void setSelected(HostArtHandle art) {
  // The host keeps targeting apart from selecting; the tool's selection reads the target.
  sAIArt->SetArtUserAttr(art, hostart::kSelected | hostart::kTargeted,
                         hostart::kSelected | hostart::kTargeted);
}

inline void selectWithLeaves(HostArtHandle top) {
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(top, leaves);
  for (HostArtHandle a : leaves) setSelected(a);
  setSelected(top);
}

inline HostArtHandle editArtOf(HostArtHandle art) {
  if (pluginbase::artType(art) == hostart::kPluginGroup && sAIPluginGroup) {
    HostArtHandle edit = nullptr;
    if (sAIPluginGroup->GetPluginArtEditArt(art, &edit) == 0 && edit) return edit;
  }
  return art;
}

inline std::string trimmed(double v, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, v);
  std::string s = buffer;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace scatterly::tools::detail
