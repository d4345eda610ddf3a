// The geometry sample's description, preview pieces and equality.
#include "seekswap/criteria/GeometryCriterion.h"

#include <cmath>
#include <cstdio>

namespace seekswap {

std::string describeGeometry(const SearchCriteria& c) {
  char text[64];
  const auto& subpaths = c.path_geometry_subpath;
  if (subpaths.empty()) return "No geometry specified";
  if (subpaths.size() == 1) {
    const bool closed =
        !c.path_geometry_subpath_closed.empty() && c.path_geometry_subpath_closed[0];
    std::snprintf(text, sizeof text, "%s path with %zd points", closed ? "Closed" : "Open",
                  static_cast<ptrdiff_t>(subpaths[0].size()));
  } else {
    std::snprintf(text, sizeof text, "Compound path with %zd subpaths",
                  static_cast<ptrdiff_t>(subpaths.size()));
  }
  return text;
}

std::vector<std::vector<PreviewCubic>> geometryPreviewPieces(const SearchCriteria& c) {
  std::vector<std::vector<PreviewCubic>> lists;
  for (size_t s = 0; s < c.path_geometry_subpath.size(); ++s) {
    const GeometrySubpath& seg = c.path_geometry_subpath[s];
    std::vector<PreviewCubic> pieces;
    for (size_t i = 1; i < seg.size(); ++i) {
      pieces.push_back({seg[i - 1].p, seg[i - 1].out, seg[i].in, seg[i].p});
    }
    const bool closed =
        s < c.path_geometry_subpath_closed.size() && c.path_geometry_subpath_closed[s];
    if (closed && !seg.empty()) {
      pieces.push_back({seg.back().p, seg.back().out, seg.front().in, seg.front().p});
    }
    lists.push_back(std::move(pieces));
  }
  return lists;
}

namespace {

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v) <= 0.0;
}

}  // namespace

bool sameGeometry(const SearchCriteria& a, const SearchCriteria& b) {
  if (a.path_geometry_subpath_closed != b.path_geometry_subpath_closed) return false;
  if (a.path_geometry_allowscaling != b.path_geometry_allowscaling ||
      a.path_geometry_allowrotation != b.path_geometry_allowrotation ||
      a.path_geometry_allowreversal != b.path_geometry_allowreversal) {
    return false;
  }
  if (!(a.path_geometry_tolerance == b.path_geometry_tolerance)) return false;
  if (a.path_geometry_subpath.size() != b.path_geometry_subpath.size()) return false;
  for (size_t s = 0; s < a.path_geometry_subpath.size(); ++s) {
    if (a.path_geometry_subpath[s].size() != b.path_geometry_subpath[s].size()) return false;
  }
  for (size_t s = 0; s < a.path_geometry_subpath.size(); ++s) {
    const GeometrySubpath& x = a.path_geometry_subpath[s];
    const GeometrySubpath& y = b.path_geometry_subpath[s];
    for (size_t i = 0; i < x.size(); ++i) {
      if (!samePoint(x[i].p, y[i].p) || !samePoint(x[i].in, y[i].in) ||
          !samePoint(x[i].out, y[i].out) || (x[i].corner != 0) != (y[i].corner != 0)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace seekswap
