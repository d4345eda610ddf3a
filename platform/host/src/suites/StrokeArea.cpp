#include "StrokeArea_p.h"

#include <cmath>

#include <boost/geometry.hpp>

namespace qxhost::detail {

namespace {

namespace bg = boost::geometry;
namespace sb = bg::strategy::buffer;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;
using BPolygon = bg::model::polygon<BPoint, false>;  // outlines counterclockwise
using BArea = bg::model::multi_polygon<BPolygon>;

constexpr int kCirclePoints = 72;

// Joins as strokes draw them: a miter whose tip lies within `limit` half widths of the
// corner (the miter limit of the style), else a bevel; a bevel always when `limit` is 0.
class StrokeJoin {
 public:
  explicit StrokeJoin(double limit) : limit_(limit) {}
  template <class P, class D, class Out>
  bool apply(const P& tip, const P& vertex, const P& perp1, const P& perp2, const D& distance,
             Out& out) const {
    out.push_back(perp1);
    if (limit_ > 0 && bg::distance(tip, vertex) <= limit_ * distance) out.push_back(tip);
    out.push_back(perp2);
    return true;
  }
  template <class D>
  D max_distance(const D& distance) const {
    return distance * std::max(limit_, 1.0);
  }

 private:
  double limit_;
};

// A projecting cap is a butt cap on a line made half a width longer at both ends.
void extendEnds(BLine& l, double by) {
  auto extend = [by](BPoint& end, const BPoint& inner) {
    const double dx = end.x() - inner.x(), dy = end.y() - inner.y();
    const double len = std::hypot(dx, dy);
    end = BPoint(end.x() + dx / len * by, end.y() + dy / len * by);
  };
  extend(l.front(), l[1]);
  extend(l.back(), l[l.size() - 2]);
}

template <class Join, class End>
BArea buffered(const BLine& l, double halfWidth, const Join& join, const End& end) {
  BArea out;
  bg::buffer(l, out, sb::distance_symmetric<double>(halfWidth), sb::side_straight(), join, end,
             sb::point_circle(kCirclePoints));
  return out;
}

}  // namespace

std::vector<Ring> strokeArea(const std::vector<doc::Point>& line, bool closed,
                             const doc::Style& style) {
  BLine l;
  for (const doc::Point& p : line)
    if (l.empty() || l.back().x() != p.x || l.back().y() != p.y) l.emplace_back(p.x, p.y);
  if (closed && l.size() > 2 && bg::equals(l.front(), l.back())) l.pop_back();
  if (l.size() < 2 || style.strokeWidth <= 0) return {};
  const double half = style.strokeWidth / 2;
  bool roundEnds = false;
  if (closed) {
    // On past the start to the second point: the start gets a join like every other
    // corner, and the flat ends lie inside the stroke.
    l.push_back(l[0]);
    l.push_back(l[1]);
  } else if (style.cap == 2) {
    extendEnds(l, half);
  } else {
    roundEnds = style.cap == 1;
  }
  BArea area;
  if (style.join == 1) {
    const sb::join_round join(kCirclePoints);
    area = roundEnds ? buffered(l, half, join, sb::end_round(kCirclePoints))
                     : buffered(l, half, join, sb::end_flat());
  } else {
    const StrokeJoin join(style.join == 0 ? style.miterLimit : 0);
    area = roundEnds ? buffered(l, half, join, sb::end_round(kCirclePoints))
                     : buffered(l, half, join, sb::end_flat());
  }
  std::vector<Ring> rings;
  auto add = [&rings](const auto& ring) {
    Ring r;
    for (const BPoint& p : ring) r.push_back({p.x(), p.y()});
    if (r.size() > 1 && r.front() == r.back()) r.pop_back();
    if (r.size() > 2) rings.push_back(std::move(r));
  };
  for (const BPolygon& p : area) {
    add(p.outer());
    for (const auto& hole : p.inners()) add(hole);
  }
  return rings;
}

}  // namespace qxhost::detail
