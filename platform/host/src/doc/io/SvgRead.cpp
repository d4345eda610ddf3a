// The SVG reader proper: svgpp walks the libxml2 tree and turns attributes, style
// properties, path data (arcs and quadratic pieces become cubics), basic shapes and
// transforms into events, which this context gathers into nodes (SvgTree.h).
// The element and attribute sets below are larger than Boost.MPL's default limit.
#define BOOST_MPL_CFG_NO_PREPROCESSED_HEADERS
// Boost.MPL fixes its limits when its headers are first read, so both macros must stand above the
// includes. The limit also takes effect only while the ready-made preprocessed headers are off.
// With 40, the 35 element and attribute pairs of ElementAttributes fit in one set; together with
// the 17 of TileAndTextAttributes they would not.
#define BOOST_MPL_LIMIT_SET_SIZE 40

#include <libxml/tree.h>

#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <sstream>

#include "doc/io/SvgTree.h"

namespace qxhost::doc::svg {
namespace {

namespace st = svgpp::tag;

// The declaration is enough to name the class in the error policy below. The unnamed namespace is
// reopened further down, and within one translation unit that is the same namespace, so this is
// the class defined there.
class Builder;

}  // namespace
}  // namespace qxhost::doc::svg

// What the document cannot take is counted as a warning and the walk goes on; the
// library's default is to stop at the first unknown element or attribute.
namespace svgpp::policy::error {
// The specialization has to be seen before svgpp is instantiated for Builder, or the general
// policy would be picked. Builder is still incomplete here, so the members that call its warn are
// only declared, and their bodies stand at the end. In the handlers, true means go on. Errors
// without a handler here keep the inherited behaviour and throw.
template <>
struct default_policy<qxhost::doc::svg::Builder> : raise_exception<qxhost::doc::svg::Builder> {
  using Context = qxhost::doc::svg::Builder;
  template <class XMLElement, class ElementName>
  static bool unknown_element(Context const& c, XMLElement const&, ElementName const& name);
  // Attributes svgpp does not know are common in drawings (an editor's own, for one), so they pass
  // without being counted, unlike unknown elements. The second overload does the same for
  // properties found in a style.
  template <class XMLAttribute, class AttributeName>
  static bool unknown_attribute(Context const&, XMLAttribute const&, AttributeName const&,
                                BOOST_SCOPED_ENUM(detail::namespace_id), tag::source::attribute) {
    return true;
  }
  template <class XMLAttribute, class AttributeName>
  static bool unknown_attribute(Context const&, XMLAttribute const&, AttributeName const&,
                                tag::source::css) {
    return true;
  }
  // An attribute svgpp knows but does not expect on this element is passed over in silence as
  // well.
  static bool unexpected_attribute(Context const&, detail::attribute_id, tag::source::attribute) {
    return true;
  }
  template <class AttributeTag>
  static bool required_attribute_not_found(Context const& c, AttributeTag);
  template <class AttributeTag, class AttributeValue>
  static bool parse_failed(Context const& c, AttributeTag, AttributeValue const&);
  template <class XMLElement>
  static bool unexpected_element(Context const& c, XMLElement const&);
  template <class AttributeTag>
  static bool negative_value(Context const& c, AttributeTag);
};
}  // namespace svgpp::policy::error

namespace qxhost::doc::svg {
namespace {

// An arc whose turn is a whole number of quarter turns up to rounding keeps that many pieces
// rather than gaining a sliver piece.
constexpr double kArcPieceSlack = 1e-9;

// The colour comes packed as 0xRRGGBB, and bits above the lowest 24 are masked off. 0xFF8000 gives
// 1, 128/255 (about 0.502) and 0.
Rgb rgbOf(int c) {
  return {((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0};
}

// The range points into memory it does not own and need not end in a zero byte, so the text is
// copied by its two ends before it is stored in a node.
std::string text(const boost::iterator_range<const char*>& r) {
  return std::string(r.begin(), r.end());
}

// Gathers the walk's events into a tree of nodes. Entering an element pushes it, the attribute,
// path and text events write to the node on top of the stack, and leaving pops it again. Events
// that use top() therefore need an entered element. Parents own their children through unique_ptr,
// so the raw pointers on the stack stay good while the child vectors grow.
class Builder {
 public:
  explicit Builder(std::map<std::string, int>& warn) : warn_(warn) {}

  // This can be const because the counts lie behind a reference. It has to be, since the error
  // policy is handed the context as const.
  void warn(const std::string& kind) const { ++warn_[kind]; }

  // Set by the first enter on an empty stack, and moved out by the reading function when the walk
  // is over.
  std::unique_ptr<Node> root;
  // Points to the caller's callback, which must outlive the walk. It stays null when one element
  // is read by itself.
  const ReadyElement* ready = nullptr;  // see readTree
  // Asked while the element is on top of the stack. It lists the kinds whose content is read, so
  // shapes, uses, stops, images and the Unsupported kinds are kept as nodes without children. A
  // new container kind has to be added here, or what it holds is passed over.
  bool skipContent() const {
    return !stack_.empty() && stack_.back()->kind != Node::Kind::Svg &&
           stack_.back()->kind != Node::Kind::Group && stack_.back()->kind != Node::Kind::Defs &&
           stack_.back()->kind != Node::Kind::Symbol &&
           stack_.back()->kind != Node::Kind::ClipPath && stack_.back()->kind != Node::Kind::Mask &&
           stack_.back()->kind != Node::Kind::LinearGradient &&
           stack_.back()->kind != Node::Kind::RadialGradient &&
           stack_.back()->kind != Node::Kind::Pattern && stack_.back()->kind != Node::Kind::Text &&
           stack_.back()->kind != Node::Kind::Tspan;
  }

  // Elements.
  void enter(Node::Kind k, const char* tag) {
    // The raw pointer is taken before the node is moved into its owner, because the stack needs it
    // afterwards. With an empty stack the node becomes the root, otherwise the last child of the
    // node on top, which keeps document order.
    auto n = std::make_unique<Node>();
    n->kind = k;
    n->tag = tag;
    Node* raw = n.get();
    if (stack_.empty()) root = std::move(n);
    else stack_.back()->children.push_back(std::move(n));
    stack_.push_back(raw);
  }
  // One overload for each element tag in ProcessedElements: a new element needs both the entry in
  // that set and an overload here. The name given is kept in the node, since several elements
  // share one kind: g, a and switch are all groups, and the seven basic shapes and paths are all
  // shapes.
  void on_enter_element(st::element::svg) { enter(Node::Kind::Svg, "svg"); }
  void on_enter_element(st::element::g) { enter(Node::Kind::Group, "g"); }
  void on_enter_element(st::element::a) { enter(Node::Kind::Group, "a"); }
  void on_enter_element(st::element::switch_) { enter(Node::Kind::Group, "switch"); }
  void on_enter_element(st::element::defs) { enter(Node::Kind::Defs, "defs"); }
  void on_enter_element(st::element::symbol) { enter(Node::Kind::Symbol, "symbol"); }
  void on_enter_element(st::element::use_) { enter(Node::Kind::Use, "use"); }
  void on_enter_element(st::element::path) { enter(Node::Kind::Shape, "path"); }
  void on_enter_element(st::element::rect) { enter(Node::Kind::Shape, "rect"); }
  void on_enter_element(st::element::circle) { enter(Node::Kind::Shape, "circle"); }
  void on_enter_element(st::element::ellipse) { enter(Node::Kind::Shape, "ellipse"); }
  void on_enter_element(st::element::line) { enter(Node::Kind::Shape, "line"); }
  void on_enter_element(st::element::polyline) { enter(Node::Kind::Shape, "polyline"); }
  void on_enter_element(st::element::polygon) { enter(Node::Kind::Shape, "polygon"); }
  void on_enter_element(st::element::clipPath) { enter(Node::Kind::ClipPath, "clipPath"); }
  void on_enter_element(st::element::mask) { enter(Node::Kind::Mask, "mask"); }
  void on_enter_element(st::element::linearGradient) {
    enter(Node::Kind::LinearGradient, "linearGradient");
  }
  void on_enter_element(st::element::radialGradient) {
    enter(Node::Kind::RadialGradient, "radialGradient");
  }
  void on_enter_element(st::element::stop) { enter(Node::Kind::Stop, "stop"); }
  void on_enter_element(st::element::image) { enter(Node::Kind::Image, "image"); }
  void on_enter_element(st::element::text) { enter(Node::Kind::Text, "text"); }
  void on_enter_element(st::element::tspan) { enter(Node::Kind::Tspan, "tspan"); }
  void on_enter_element(st::element::pattern) { enter(Node::Kind::Pattern, "pattern"); }
  // Unsupported elements still get a node, so their attributes have somewhere to land and do not
  // overwrite the parent's. Their content is skipped.
  void on_enter_element(st::element::marker) { enter(Node::Kind::Unsupported, "marker"); }
  void on_enter_element(st::element::filter) { enter(Node::Kind::Unsupported, "filter"); }
  void on_enter_element(st::element::foreignObject) {
    enter(Node::Kind::Unsupported, "foreignObject");
  }
  void on_enter_element(st::element::style) { enter(Node::Kind::Unsupported, "style sheet"); }
  template <class Range>
  void set_text(const Range& r) {
    // Character data elsewhere, such as the line breaks between shapes, is dropped here.
    if (stack_.empty() || (top().kind != Node::Kind::Text && top().kind != Node::Kind::Tspan))
      return;
    // A run of text becomes a child of its own, so its place among the tspans is kept: a text
    // holding "a", a tspan with "b", then "c" gets the children Characters "a", Tspan and
    // Characters "c". The run is not pushed on the stack, as nothing can be inside it.
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Characters;
    n->chars.assign(r.begin(), r.end());
    top().children.push_back(std::move(n));
  }
  void on_exit_element() {
    Node* n = stack_.back();
    // current_ points into the shape's own subpaths, so it must not outlast the shape. Otherwise a
    // later path would add to the wrong node.
    if (n->kind == Node::Kind::Shape && current_) {
      current_ = nullptr;
    }
    // Popped before the callback runs, so that the back of the stack is now the parent and its
    // size is the depth of the element just read: 1 for a child of the root, 2 for a grandchild.
    stack_.pop_back();
    // An element of the root's content or of a top-level element, read whole.
    if (ready && *ready && (stack_.size() == 1 || stack_.size() == 2)) {
      // The callback gets the root, the parent, the owning pointer of the finished node and the
      // depth. When it returns true the slot is removed, so the tree does not grow with elements
      // already dealt with. Inner elements end first: a child of the root is handed over after its
      // own children, some of which may already be gone. The comparison with n makes sure the last
      // child is the element just left.
      auto& kids = stack_.back()->children;
      if (!kids.empty() && kids.back().get() == n &&
          (*ready)(*stack_.front(), *stack_.back(), kids.back(), static_cast<int>(stack_.size())))
        kids.pop_back();
    }
  }
  Node& top() { return *stack_.back(); }

  // Path data and basic shapes.
  void path_move_to(double x, double y, st::coordinate::absolute) {
    // In "M0 0 L10 0 z M20 20" the "z" has already opened a subpath at 0,0. The move takes that
    // unused start away, so that no lone anchor remains between the two real subpaths.
    if (pendingStart_) top().subpaths.pop_back();  // the start left by "z" is not used
    pendingStart_ = false;
    top().subpaths.push_back({});
    // Taken again after the push, because growing the vector can move the subpaths and leave an
    // older pointer dangling.
    current_ = &top().subpaths.back();
    // An anchor is stored as its point, the incoming handle and the outgoing handle. Both handles
    // on the point itself mean straight pieces, until a curve moves one of them.
    Point p{x, y};
    current_->segs.push_back({p, p, p, true});
  }
  void path_line_to(double x, double y, st::coordinate::absolute) {
    ensureSubpath();
    Point p{x, y};
    current_->segs.push_back({p, p, p, true});
  }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                            st::coordinate::absolute) {
    ensureSubpath();
    // A cubic is split over two anchors: its first control point is the outgoing handle of the
    // anchor before, its second the incoming handle of the new one. "M0 0 C1 2 3 4 5 6" gives 0,0
    // with the outgoing handle 1,2, and 5,6 with the incoming handle 3,4. The new anchor's
    // outgoing handle waits on the point for the next piece.
    current_->segs.back().out = {x1, y1};
    Point p{x, y};
    current_->segs.push_back({p, {x2, y2}, p, true});
  }
  // The path policy has svgpp turn quadratic pieces into cubics before they get here, so there is
  // nothing to store.
  void path_quadratic_bezier_to(double, double, double, double, st::coordinate::absolute) {}
  // Arcs become cubics here rather than in svgpp, which divides by a zero radius: an arc
  // with a radius of 0 is a straight line (and one ending where it starts is nothing).
  void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep,
                              double x, double y, st::coordinate::absolute) {
    // Must come before the last anchor is read, as there may be no subpath yet. The start point is
    // then copied, not referenced, because the pieces added below can move the anchors in memory.
    ensureSubpath();
    const Point from = current_->segs.back().p;
    // Compared exactly: with both ends on the same point the ellipse's centre is not determined.
    if (from.x == x && from.y == y) return;
    // A negative radius counts by its size, so -5 draws like 5.
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry)) {
      path_line_to(x, y, st::coordinate::absolute());
      return;
    }
    // The drawing gives the rotation in degrees; the trigonometry below needs radians.
    double phi = rotation * boost::math::constants::degree<double>();
    double cx = 0, cy = 0, theta1 = 0, theta2 = 0;
    svgpp::arc_endpoint_to_center(from.x, from.y, x, y, rx, ry, phi, largeArc, sweep, cx, cy,
                                  theta1, theta2);
    // The centre can fail to come out finite even for finite radii, when the numbers overflow on
    // the way. A straight line keeps the path connected and keeps NaN out of the anchors.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta1) ||
        !std::isfinite(theta2)) {
      path_line_to(x, y, st::coordinate::absolute());
      return;
    }
    const double turn = boost::math::constants::two_pi<double>();
    // The two angles fix the ends but not the way round. A sweep must run upwards and its opposite
    // downwards, so the end angle is moved by a full turn where needed: from 270 to 0 degrees with
    // sweep becomes 270 to 360, a span of +90 and not of -270.
    if (sweep && theta2 < theta1) theta2 += turn;
    if (!sweep && theta2 > theta1) theta2 -= turn;
    // Pieces of at most a quarter turn of the ellipse's own angle, each the image of a
    // circular arc's cubic with handles 4/3 tan(angle / 4) long: off the ellipse by under
    // 0.03 % of its radius. (svgpp's converter picks shorter handles, which leaves the
    // middle of a piece near a quarter turn 0.18 % of the radius inside.)
    const double span = theta2 - theta1;
    // A span of 180 degrees gives 2 pieces, and one of 100 degrees gives 2 pieces of 50. A span of
    // 90 degrees plus rounding noise gives 1, because the slack is taken off before rounding up.
    // For a tiny span the slack can bring the count to 0, and the lower bound of 1 keeps the
    // division below defined.
    const int count =
        std::max(1, static_cast<int>(std::ceil(std::fabs(span) / (turn / 4) - kArcPieceSlack)));
    const double step = span / count;
    // For a quarter turn this is 4/3 tan(22.5 degrees), about 0.5523. When the arc runs backwards
    // the step is negative and so is the handle, which turns the tangents round; the loop needs no
    // second case for that.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // Gives the point at an angle and the derivative by that angle, both worked out on the upright
    // ellipse and then turned by phi. The centre is added to the point alone, since a derivative
    // is a direction. Its length carries the radii, so the same handle factor serves both axes.
    auto at = [&](double angle, Point& p, Point& d) {
      const double ux = rx * std::cos(angle), uy = ry * std::sin(angle);
      const double dx = -rx * std::sin(angle), dy = ry * std::cos(angle);
      p = {cx + cosPhi * ux - sinPhi * uy, cy + sinPhi * ux + cosPhi * uy};
      d = {cosPhi * dx - sinPhi * dy, sinPhi * dx + cosPhi * dy};
    };
    // The first piece starts on the anchor already stored, not on the computed point for theta1,
    // which may differ from it by rounding. Only the tangent at theta1 is used.
    Point p0 = from, d0, ignored;
    at(theta1, ignored, d0);
    for (int i = 1; i <= count; ++i) {
      Point p3, d3;
      // The last angle is taken as theta2 itself and not summed up from steps, so no rounding
      // builds up in the final tangent.
      at(i == count ? theta2 : theta1 + step * i, p3, d3);
      // The last piece ends on the drawing's own end point, not on its rounded image.
      if (i == count) p3 = {x, y};
      // The outgoing handle runs forwards along the start tangent and the incoming one backwards
      // along the end tangent. Passing the end point and its tangent on to the next round joins
      // the pieces without a kink.
      path_cubic_bezier_to(p0.x + handle * d0.x, p0.y + handle * d0.y, p3.x - handle * d3.x,
                           p3.y - handle * d3.y, p3.x, p3.y, st::coordinate::absolute());
      p0 = p3;
      d0 = d3;
    }
  }
  void path_close_subpath() {
    // Without a subpath there is nothing to close. This also guards the calls of front and back
    // below.
    if (!current_ || current_->segs.empty()) return;
    Subpath& s = *current_;
    // A closing piece drawn back onto the first anchor is the path's closing segment,
    // not an anchor of its own. Arcs converted to curves land there up to rounding.
    auto near = [](double a, double b) {
      // The tolerance is 1e-9 near the origin and grows with the coordinate: at 1000 it is 1e-6.
      // It is the same test as nearlyEqual in SvgMeta.h.
      return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
    };
    const Point& a = s.segs.back().p;
    const Point& b = s.segs.front().p;
    // "M0 0 L10 0 L10 10 L0 10 L0 0 z" arrives with five anchors and is kept with four. The
    // dropped anchor's incoming handle goes to the first anchor, or a curved closing piece would
    // lose half its shape. A lone anchor would match itself, so the size is checked first;
    // removing it would leave the subpath empty.
    if (s.segs.size() > 1 && near(a.x, b.x) && near(a.y, b.y)) {
      s.segs.front().in = s.segs.back().in;
      s.segs.pop_back();
    }
    s.closed = true;
    // A drawing that goes on after "z" starts from the first anchor again.
    Point start = s.segs.front().p;
    // The start point was copied above because this push can move the subpath that s refers to; s
    // must not be used from here on. The new subpath is provisional, and pendingStart_ marks it as
    // such until a drawing event takes it up.
    top().subpaths.push_back({});
    current_ = &top().subpaths.back();
    current_->segs.push_back({start, start, start, true});
    pendingStart_ = true;
  }
  void path_exit() {
    // Drop the implicit start left behind by a final "z".
    auto& subs = top().subpaths;
    // Ending "M0 0 L10 0 z" would otherwise leave an open subpath with the single anchor 0,0
    // behind the closed one. The flag tells such a leftover from a lone anchor the drawing asked
    // for with a move.
    if (pendingStart_ && !subs.empty() && subs.back().segs.size() == 1 && !subs.back().closed)
      subs.pop_back();
    // Both are reset for the next shape, whose subpaths belong to another node.
    pendingStart_ = false;
    current_ = nullptr;
  }
  void ensureSubpath() {
    // A drawing event with no move before it starts from a default point instead of reading
    // through a null pointer.
    if (!current_) {
      top().subpaths.push_back({});
      current_ = &top().subpaths.back();
      current_->segs.push_back({{}, {}, {}, true});
    }
    // Something is being drawn from here, so the start left by a "z" is now a real anchor. In "M0
    // 0 L5 0 z L3 3" this keeps the second subpath from 0,0 to 3,3, which path_exit would
    // otherwise be free to consider for removal.
    pendingStart_ = false;
  }

  void transform_matrix(const boost::array<double, 6>& m) {
    // The six numbers are in SVG's order a b c d e f. The transforms of gradients and patterns
    // arrive through this same event, so the kind of the node decides which field gets the matrix.
    // It is assigned, not multiplied onto an earlier one.
    Matrix mx{m[0], m[1], m[2], m[3], m[4], m[5]};
    if (top().kind == Node::Kind::LinearGradient || top().kind == Node::Kind::RadialGradient ||
        top().kind == Node::Kind::Pattern)
      top().gradientTransform = mx;
    else top().transform = mx;
  }

  // Attributes.
  void set(st::attribute::id, const boost::iterator_range<const char*>& v) { top().id = text(v); }
  // The iri_fragment tag marks a reference to an element of the same drawing. The overload without
  // it gets addresses that lead elsewhere, which are kept for images and counted as a warning for
  // other elements.
  void set(st::attribute::xlink::href, st::iri_fragment,
           const boost::iterator_range<const char*>& v) {
    top().href = text(v);
  }
  void set(st::attribute::xlink::href, const boost::iterator_range<const char*>& v) {
    if (top().kind == Node::Kind::Image) {  // a picture's file becomes its placed record's source
      top().href = text(v);
      return;
    }
    warn("reference outside the drawing: ignored");
  }
  // A single number comes here and fills one coordinate. The lists of positions that text and
  // tspan carry match the templates further down instead and go to xs and ys.
  void set(st::attribute::x, double v) { geometry(&Node::x, &Node::gx1, v, true); }
  void set(st::attribute::y, double v) { geometry(&Node::y, &Node::gy1, v, true); }
  void set(st::attribute::width, double v) { top().width = v; }
  void set(st::attribute::height, double v) { top().height = v; }
  void set(st::attribute::viewBox, double x, double y, double w, double h) {
    top().viewBox = Rect{x, y, w, h};
  }
  // These fields belong to gradients. A line's x1 and its companions do not come this way, as
  // svgpp turns the basic shapes into path events.
  void set(st::attribute::x1, double v) { top().gx1 = v; }
  void set(st::attribute::y1, double v) { top().gy1 = v; }
  void set(st::attribute::x2, double v) { top().gx2 = v; }
  void set(st::attribute::y2, double v) { top().gy2 = v; }
  void set(st::attribute::cx, double v) { top().gcx = v; }
  void set(st::attribute::cy, double v) { top().gcy = v; }
  void set(st::attribute::r, double v) { top().gr = v; }
  void set(st::attribute::fx, double v) { top().gfx = v; }
  void set(st::attribute::fy, double v) { top().gfy = v; }
  // Gradients, clip paths, masks and the content of patterns share userSpaceUnits. They do not get
  // in each other's way, since a node is one of these kinds at a time. When the attribute is
  // missing, the field keeps the node's initial value.
  void set(st::attribute::gradientUnits, st::value::userSpaceOnUse) { top().userSpaceUnits = true; }
  void set(st::attribute::gradientUnits, st::value::objectBoundingBox) {
    top().userSpaceUnits = false;
  }
  void set(st::attribute::clipPathUnits, st::value::userSpaceOnUse) { top().userSpaceUnits = true; }
  void set(st::attribute::clipPathUnits, st::value::objectBoundingBox) {
    top().userSpaceUnits = false;
  }
  void set(st::attribute::maskContentUnits, st::value::userSpaceOnUse) {
    top().userSpaceUnits = true;
  }
  void set(st::attribute::maskContentUnits, st::value::objectBoundingBox) {
    top().userSpaceUnits = false;
  }
  // A pattern has two unit attributes, one for the tile's rectangle and one for its content, so
  // the tile's needs a field of its own.
  void set(st::attribute::patternUnits, st::value::userSpaceOnUse) { top().tileUserSpace = true; }
  void set(st::attribute::patternUnits, st::value::objectBoundingBox) {
    top().tileUserSpace = false;
  }
  void set(st::attribute::patternContentUnits, st::value::userSpaceOnUse) {
    top().userSpaceUnits = true;
  }
  void set(st::attribute::patternContentUnits, st::value::objectBoundingBox) {
    top().userSpaceUnits = false;
  }
  void set(st::attribute::spreadMethod, st::value::pad) { top().spread = 0; }
  void set(st::attribute::spreadMethod, st::value::reflect) { top().spread = 1; }
  void set(st::attribute::spreadMethod, st::value::repeat) { top().spread = 2; }
  // Offsets and opacities outside 0 to 1 are brought to the nearer end and not rejected: 1.2
  // becomes 1, -0.5 becomes 0.
  void set(st::attribute::offset, double v) { top().stopOffset = std::clamp(v, 0.0, 1.0); }
  void set(st::attribute::stop_color, int c) { top().stopColor = rgbOf(c); }
  template <class Icc>
  void set(st::attribute::stop_color, int c, const Icc&) {
    top().stopColor = rgbOf(c);
  }
  void set(st::attribute::stop_color, st::value::currentColor) {}
  void set(st::attribute::stop_color, st::value::inherit) {}
  void set(st::attribute::stop_opacity, double v) { top().stopOpacity = std::clamp(v, 0.0, 1.0); }
  void set(st::attribute::stop_opacity, st::value::inherit) {}

  // Paint.
  void paint(std::optional<PaintSpec>& dst, PaintSpec::Kind k, Rgb c = {}, std::string url = {}) {
    // A fresh record replaces the old one whole, so a plain colour set after a reference leaves no
    // old url behind.
    PaintSpec p;
    p.kind = k;
    p.color = c;
    p.url = std::move(url);
    dst = p;
  }
  // Picks the field by the tag's type at compile time. Whatever is not fill ends up as stroke, so
  // a third paint property would need its own branch.
  template <class Tag>
  std::optional<PaintSpec>& paintSlot(Tag) {
    if constexpr (std::is_same_v<Tag, st::attribute::fill>) return top().props.fill;
    else return top().props.stroke;
  }
// The events differ by argument type, so fill and stroke each need the full set of overloads,
// which the macro writes once. The value inherit leaves the slot as it is. A colour with an ICC
// profile keeps its plain RGB value, and a reference with a fallback stores the reference without
// the fallback. A paint from outside the drawing is counted and leaves the slot untouched.
#define QX_PAINT_EVENTS(TAG)                                                                       \
  void set(TAG t, st::value::none) { paint(paintSlot(t), PaintSpec::Kind::None); }                 \
  void set(TAG t, st::value::currentColor) { paint(paintSlot(t), PaintSpec::Kind::CurrentColor); } \
  void set(TAG, st::value::inherit) {}                                                             \
  void set(TAG t, int c) { paint(paintSlot(t), PaintSpec::Kind::Color, rgbOf(c)); }                \
  template <class Icc>                                                                             \
  void set(TAG t, int c, const Icc&) {                                                             \
    paint(paintSlot(t), PaintSpec::Kind::Color, rgbOf(c));                                         \
  }                                                                                                \
  void set(TAG t, st::iri_fragment, const boost::iterator_range<const char*>& iri) {               \
    paint(paintSlot(t), PaintSpec::Kind::Url, {}, text(iri));                                      \
  }                                                                                                \
  template <class... Fallback>                                                                     \
  void set(TAG t, st::iri_fragment, const boost::iterator_range<const char*>& iri,                 \
           const Fallback&...) {                                                                   \
    paint(paintSlot(t), PaintSpec::Kind::Url, {}, text(iri));                                      \
  }                                                                                                \
  template <class... Rest>                                                                         \
  void set(TAG, const boost::iterator_range<const char*>&, const Rest&...) {                       \
    warn("paint from outside the drawing: ignored");                                               \
  }
  QX_PAINT_EVENTS(st::attribute::fill)
  QX_PAINT_EVENTS(st::attribute::stroke)
#undef QX_PAINT_EVENTS

  // Text: positions as lists, fonts.
  template <class Range>
  void set(st::attribute::x, const Range& r) {
    // The range may yield its numbers while the attribute is being parsed, so they are copied into
    // the node at once.
    top().xs.assign(r.begin(), r.end());
  }
  template <class Range>
  void set(st::attribute::y, const Range& r) {
    top().ys.assign(r.begin(), r.end());
  }
  template <class Range>
  void set(st::attribute::dx, const Range& r) {
    top().dxs.assign(r.begin(), r.end());
  }
  template <class Range>
  void set(st::attribute::dy, const Range& r) {
    top().dys.assign(r.begin(), r.end());
  }
  void set(st::attribute::font_family, const boost::iterator_range<const char*>& v) {
    top().props.fontFamily = text(v);
  }
  void set(st::attribute::font_family, st::value::inherit) {}
  void set(st::attribute::font_size, double v) {
    // Sizes of zero or below are ignored. This also keeps the negative values free for the
    // relative keywords below.
    if (v > 0) top().props.fontSize = v;
  }
  void set(st::attribute::font_size, st::value::inherit) {}
  // The absolute size keywords at CSS's medium of 16 px; relative ones scale the
  // parent's size by CSS's factor of 1.2.
  void set(st::attribute::font_size, st::value::xx_small) { top().props.fontSize = 9; }
  void set(st::attribute::font_size, st::value::x_small) { top().props.fontSize = 10; }
  void set(st::attribute::font_size, st::value::small) { top().props.fontSize = 13; }
  void set(st::attribute::font_size, st::value::medium) { top().props.fontSize = 16; }
  void set(st::attribute::font_size, st::value::large) { top().props.fontSize = 18; }
  void set(st::attribute::font_size, st::value::x_large) { top().props.fontSize = 24; }
  void set(st::attribute::font_size, st::value::xx_large) { top().props.fontSize = 32; }
  // The minus sign marks a factor instead of a size: -1.2 says 1.2 times the parent's size, and -1
  // / 1.2 about 0.833 times. The parent's size is not looked up here, so whoever uses fontSize has
  // to test the sign first.
  void set(st::attribute::font_size, st::value::larger) { top().props.fontSize = -1.2; }
  void set(st::attribute::font_size, st::value::smaller) { top().props.fontSize = -1 / 1.2; }
  void set(st::attribute::font_weight, st::value::normal) { top().props.fontWeight = 400; }
  void set(st::attribute::font_weight, st::value::bold) { top().props.fontWeight = 700; }
  // Like the relative sizes, bolder and lighter depend on the parent's weight, so a marker is
  // stored in place of a number.
  void set(st::attribute::font_weight, st::value::bolder) {
    top().props.fontWeight = Props::kBolder;
  }
  void set(st::attribute::font_weight, st::value::lighter) {
    top().props.fontWeight = Props::kLighter;
  }
  void set(st::attribute::font_weight, st::value::value_100) { top().props.fontWeight = 100; }
  void set(st::attribute::font_weight, st::value::value_200) { top().props.fontWeight = 200; }
  void set(st::attribute::font_weight, st::value::value_300) { top().props.fontWeight = 300; }
  void set(st::attribute::font_weight, st::value::value_400) { top().props.fontWeight = 400; }
  void set(st::attribute::font_weight, st::value::value_500) { top().props.fontWeight = 500; }
  void set(st::attribute::font_weight, st::value::value_600) { top().props.fontWeight = 600; }
  void set(st::attribute::font_weight, st::value::value_700) { top().props.fontWeight = 700; }
  void set(st::attribute::font_weight, st::value::value_800) { top().props.fontWeight = 800; }
  void set(st::attribute::font_weight, st::value::value_900) { top().props.fontWeight = 900; }
  void set(st::attribute::font_weight, st::value::inherit) {}
  void set(st::attribute::font_style, st::value::normal) { top().props.italic = false; }
  void set(st::attribute::font_style, st::value::italic) { top().props.italic = true; }
  // Oblique and italic are kept as one flag, so the difference between them is lost from here on.
  void set(st::attribute::font_style, st::value::oblique) { top().props.italic = true; }
  void set(st::attribute::font_style, st::value::inherit) {}
  void set(st::attribute::text_anchor, st::value::start) { top().props.textAnchor = 0; }
  void set(st::attribute::text_anchor, st::value::middle) { top().props.textAnchor = 1; }
  void set(st::attribute::text_anchor, st::value::end) { top().props.textAnchor = 2; }
  void set(st::attribute::text_anchor, st::value::inherit) {}

  void set(st::attribute::color, int c) { top().props.color = rgbOf(c); }
  void set(st::attribute::color, st::value::inherit) {}
  void set(st::attribute::stroke_width, double v) { top().props.strokeWidth = v; }
  void set(st::attribute::stroke_width, st::value::inherit) {}
  void set(st::attribute::fill_opacity, double v) {
    top().props.fillOpacity = std::clamp(v, 0.0, 1.0);
  }
  void set(st::attribute::fill_opacity, st::value::inherit) {}
  void set(st::attribute::stroke_opacity, double v) {
    top().props.strokeOpacity = std::clamp(v, 0.0, 1.0);
  }
  void set(st::attribute::stroke_opacity, st::value::inherit) {}
  void set(st::attribute::opacity, double v) { top().props.opacity = std::clamp(v, 0.0, 1.0); }
  void set(st::attribute::opacity, st::value::inherit) {}
  void set(st::attribute::stroke_miterlimit, double v) { top().props.miterLimit = v; }
  void set(st::attribute::stroke_miterlimit, st::value::inherit) {}
  void set(st::attribute::stroke_dashoffset, double v) { top().props.dashOffset = v; }
  void set(st::attribute::stroke_dashoffset, st::value::inherit) {}
  // The value none stores an empty list, which overrides an earlier dash, while inherit writes
  // nothing at all.
  void set(st::attribute::stroke_dasharray, st::value::none) {
    top().props.dash = std::vector<double>{};
  }
  void set(st::attribute::stroke_dasharray, st::value::inherit) {}
  template <class Range>
  void set(st::attribute::stroke_dasharray, const Range& r) {
    std::vector<double> d(r.begin(), r.end());
    top().props.dash = d;
  }
  // The fill rule and the clip rule are kept apart, because a shape can carry both: one for when
  // it is painted, the other for when it serves as a clip.
  void set(st::attribute::fill_rule, st::value::nonzero) { top().props.evenOdd = false; }
  void set(st::attribute::fill_rule, st::value::evenodd) { top().props.evenOdd = true; }
  void set(st::attribute::fill_rule, st::value::inherit) {}
  void set(st::attribute::clip_rule, st::value::nonzero) { top().props.clipEvenOdd = false; }
  void set(st::attribute::clip_rule, st::value::evenodd) { top().props.clipEvenOdd = true; }
  void set(st::attribute::clip_rule, st::value::inherit) {}
  void set(st::attribute::stroke_linecap, st::value::butt) { top().props.cap = 0; }
  void set(st::attribute::stroke_linecap, st::value::round) { top().props.cap = 1; }
  void set(st::attribute::stroke_linecap, st::value::square) { top().props.cap = 2; }
  void set(st::attribute::stroke_linecap, st::value::inherit) {}
  void set(st::attribute::stroke_linejoin, st::value::miter) { top().props.join = 0; }
  void set(st::attribute::stroke_linejoin, st::value::round) { top().props.join = 1; }
  void set(st::attribute::stroke_linejoin, st::value::bevel) { top().props.join = 2; }
  void set(st::attribute::stroke_linejoin, st::value::inherit) {}
  // Of the display values only none has an effect; the template takes the others, inherit among
  // them, and does nothing. The plain overload wins for none because it is not a template.
  void set(st::attribute::display, st::value::none) { top().props.displayNone = true; }
  template <class V>
  void set(st::attribute::display, V) {}
  void set(st::attribute::visibility, st::value::visible) { top().props.visible = true; }
  void set(st::attribute::visibility, st::value::hidden) { top().props.visible = false; }
  // Collapse is stored the same way as hidden.
  void set(st::attribute::visibility, st::value::collapse) { top().props.visible = false; }
  void set(st::attribute::visibility, st::value::inherit) {}
  void set(st::attribute::clip_path, st::value::none) {}
  void set(st::attribute::clip_path, st::value::inherit) {}
  void set(st::attribute::clip_path, st::iri_fragment,
           const boost::iterator_range<const char*>& v) {
    top().props.clipPath = text(v);
  }
  // Without the iri_fragment tag the address leads out of the drawing. The element is then kept
  // unclipped, and the warning says so.
  void set(st::attribute::clip_path, const boost::iterator_range<const char*>&) {
    warn("clip path from outside the drawing: ignored");
  }
  void set(st::attribute::mask, st::value::none) {}
  void set(st::attribute::mask, st::value::inherit) {}
  void set(st::attribute::mask, st::iri_fragment, const boost::iterator_range<const char*>& v) {
    top().props.mask = text(v);
  }
  void set(st::attribute::mask, const boost::iterator_range<const char*>&) {
    warn("mask from outside the drawing: ignored");
  }
  template <class... A>
  void set(st::attribute::filter, const A&...) {
    warn("filter: not drawn");
  }
  template <class... A>
  void set(st::attribute::marker_start, const A&...) {
    warn("markers: not drawn");
  }
  template <class... A>
  void set(st::attribute::marker_mid, const A&...) {
    warn("markers: not drawn");
  }
  template <class... A>
  void set(st::attribute::marker_end, const A&...) {
    warn("markers: not drawn");
  }

 private:
  void geometry(std::optional<double> Node::*plain, std::optional<double> Node::*, double v, bool) {
    top().*plain = v;
  }

  std::map<std::string, int>& warn_;
  // The elements entered and not yet left, outermost first. The pointers do not own their nodes.
  std::vector<Node*> stack_;
  // The subpath being drawn, a pointer into the top node's subpaths. Code that pushes to that
  // vector has to set it again afterwards.
  Subpath* current_ = nullptr;
  // True while the last subpath is no more than the start a "z" left behind. The next move or the
  // end of the path then removes it, and a drawing event keeps it.
  bool pendingStart_ = false;
};

// The walk asks these before it goes into content. Skipping is decided by the element on top of
// the stack, so the answer relies on the enter event having come first.
struct TraversalControl {
  static bool proceed_to_element_content(Builder& c) { return !c.skipContent(); }
  static bool proceed_to_next_child(Builder&) { return true; }
  template <class XMLElement>
  static bool process_child(Builder&, XMLElement&) {
    return true;
  }
};

using ProcessedElements =
    boost::mpl::set<st::element::svg, st::element::g, st::element::a, st::element::switch_,
                    st::element::defs, st::element::symbol, st::element::use_, st::element::path,
                    st::element::rect, st::element::circle, st::element::ellipse, st::element::line,
                    st::element::polyline, st::element::polygon, st::element::clipPath,
                    st::element::mask, st::element::linearGradient, st::element::radialGradient,
                    st::element::stop, st::element::image, st::element::text, st::element::pattern,
                    st::element::marker, st::element::filter, st::element::foreignObject,
                    st::element::style, st::element::tspan>::type;

using PaintAttributes = boost::mpl::set<
    st::attribute::transform, st::attribute::id, st::attribute::fill, st::attribute::stroke,
    st::attribute::stroke_width, st::attribute::fill_opacity, st::attribute::stroke_opacity,
    st::attribute::opacity, st::attribute::stroke_miterlimit, st::attribute::stroke_dashoffset,
    st::attribute::stroke_dasharray, st::attribute::fill_rule, st::attribute::clip_rule,
    st::attribute::stroke_linecap, st::attribute::stroke_linejoin, st::attribute::display,
    st::attribute::visibility, st::attribute::clip_path, st::attribute::mask, st::attribute::color,
    st::attribute::filter, st::attribute::marker_start, st::attribute::marker_mid,
    st::attribute::marker_end, st::attribute::font_family, st::attribute::font_size,
    st::attribute::font_weight, st::attribute::font_style, st::attribute::text_anchor>::type;

using ElementAttributes =
    boost::mpl::set<boost::mpl::pair<st::element::svg, st::attribute::x>,
                    boost::mpl::pair<st::element::svg, st::attribute::y>,
                    boost::mpl::pair<st::element::svg, st::attribute::width>,
                    boost::mpl::pair<st::element::svg, st::attribute::height>,
                    boost::mpl::pair<st::element::svg, st::attribute::viewBox>,
                    boost::mpl::pair<st::element::use_, st::attribute::x>,
                    boost::mpl::pair<st::element::use_, st::attribute::y>,
                    boost::mpl::pair<st::element::use_, st::attribute::xlink::href>,
                    boost::mpl::pair<st::element::image, st::attribute::x>,
                    boost::mpl::pair<st::element::image, st::attribute::y>,
                    boost::mpl::pair<st::element::image, st::attribute::width>,
                    boost::mpl::pair<st::element::image, st::attribute::height>,
                    boost::mpl::pair<st::element::image, st::attribute::xlink::href>,
                    boost::mpl::pair<st::element::clipPath, st::attribute::clipPathUnits>,
                    boost::mpl::pair<st::element::mask, st::attribute::maskContentUnits>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::x1>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::y1>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::x2>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::y2>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::gradientUnits>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::gradientTransform>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::spreadMethod>,
                    boost::mpl::pair<st::element::linearGradient, st::attribute::xlink::href>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::cx>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::cy>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::r>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::fx>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::fy>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::gradientUnits>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::gradientTransform>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::spreadMethod>,
                    boost::mpl::pair<st::element::radialGradient, st::attribute::xlink::href>,
                    boost::mpl::pair<st::element::stop, st::attribute::offset>,
                    boost::mpl::pair<st::element::stop, st::attribute::stop_color>,
                    boost::mpl::pair<st::element::stop, st::attribute::stop_opacity>>::type;

// Patterns' and text's own attributes (a second set: one set holds at most 40).
using TileAndTextAttributes =
    boost::mpl::set<boost::mpl::pair<st::element::pattern, st::attribute::x>,
                    boost::mpl::pair<st::element::pattern, st::attribute::y>,
                    boost::mpl::pair<st::element::pattern, st::attribute::width>,
                    boost::mpl::pair<st::element::pattern, st::attribute::height>,
                    boost::mpl::pair<st::element::pattern, st::attribute::viewBox>,
                    boost::mpl::pair<st::element::pattern, st::attribute::patternUnits>,
                    boost::mpl::pair<st::element::pattern, st::attribute::patternContentUnits>,
                    boost::mpl::pair<st::element::pattern, st::attribute::patternTransform>,
                    boost::mpl::pair<st::element::pattern, st::attribute::xlink::href>,
                    boost::mpl::pair<st::element::text, st::attribute::x>,
                    boost::mpl::pair<st::element::text, st::attribute::y>,
                    boost::mpl::pair<st::element::text, st::attribute::dx>,
                    boost::mpl::pair<st::element::text, st::attribute::dy>,
                    boost::mpl::pair<st::element::tspan, st::attribute::x>,
                    boost::mpl::pair<st::element::tspan, st::attribute::y>,
                    boost::mpl::pair<st::element::tspan, st::attribute::dx>,
                    boost::mpl::pair<st::element::tspan, st::attribute::dy>>::type;

using ProcessedAttributes = boost::mpl::fold<
    TileAndTextAttributes,
    boost::mpl::fold<ElementAttributes,
                     boost::mpl::fold<PaintAttributes, svgpp::traits::shapes_attributes_by_element,
                                      boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type,
                     boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type,
    boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type;

// svgpp's path events, but arcs come to the builder as arcs.
struct ArcsOfOurOwn : svgpp::policy::path::minimal {
  // Hides the constant of the base, which has arcs turned into cubics. With false,
  // path_elliptical_arc_to gets them; the base's other simplifications, such as quadratics made
  // into cubics, stay in force.
  static const bool arc_as_cubic_bezier = false;
};

// svgpp's libxml2 walk, but character data is read where it lies: the library's own
// reading hands out a range into a copy it has already freed, made of the text of every
// later sibling as well.
struct TextInPlace : svgpp::policy::xml::element_iterator<xmlNode*> {
  // Hides the base's function of the same name. The range points straight into the tree and holds
  // as long as the node's text is unchanged, which is enough because set_text copies it. A node
  // without content gives an empty range, not a null pointer for strlen.
  static element_text_type get_text(iterator_type n) {
    const char* t = n->content ? reinterpret_cast<const char*>(n->content) : "";
    return {t, t + std::strlen(t)};
  }
};

using Traversal = svgpp::document_traversal<
    svgpp::xml_element_policy<TextInPlace>, svgpp::processed_elements<ProcessedElements>,
    svgpp::processed_attributes<ProcessedAttributes>, svgpp::path_policy<ArcsOfOurOwn>,
    svgpp::basic_shapes_policy<svgpp::policy::basic_shapes::all_to_path>,
    svgpp::document_traversal_control_policy<TraversalControl>>;

}  // namespace

namespace {

// Attribute values are parsed with character classes of plain ASCII: a byte above 127 in
// a value is not SVG syntax of any attribute parsed here, and the parser's classes do not
// take it. Such values are dropped before reading (a `style` keeps its other
// declarations; names, links and classes are not parsed and stay), named in the warnings.
void dropNonAsciiValues(xmlNode* n, std::map<std::string, int>& warn) {
  // The cast matters where char is signed: the byte 0xC3 would read as -61 there and pass the
  // comparison as if it were ASCII.
  auto ascii = [](std::string_view v) {
    return std::all_of(v.begin(), v.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  // Siblings are taken in a loop and only children by recursion, so the call depth follows the
  // nesting of the drawing and not its number of elements.
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    // Only SVG's own elements are parsed; metadata (ours among it) keeps any text.
    const char* ns = n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
    // An element without a namespace counts as SVG, for drawings that leave the declaration out.
    // The continue also skips the recursion at the end of the loop, so everything below a metadata
    // or foreign element stays untouched.
    if ((*ns && std::strcmp(ns, "http://www.w3.org/2000/svg") != 0) ||
        xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>("metadata")) == 0)
      continue;
    for (xmlAttr* a = n->properties; a;) {
      // Fetched first, because removing the attribute frees it and its next pointer with it.
      xmlAttr* next = a->next;
      // libxml2 hands out a copy that the caller must free, so it is freed as soon as the value is
      // in a string. A null result counts as an empty value.
      xmlChar* raw = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
      std::string value = raw ? reinterpret_cast<const char*>(raw) : "";
      xmlFree(raw);
      // The name comes without its prefix, so xlink:href is met as "href" and xml:lang as "lang"
      // in the test below.
      std::string name = reinterpret_cast<const char*>(a->name);
      // Names, links and classes may hold any text; they are not parsed as syntax.
      bool text = name == "id" || name == "href" || name == "class" || name == "lang";
      if (!text && !ascii(value)) {
        if (name == "style") {
          // Whole declarations are kept or dropped. "fill:red;font-family:Ä;stroke:blue" becomes
          // "fill:red;stroke:blue;". The existing attribute gets the new value, so the next
          // pointer saved above stays good.
          std::string kept;
          std::istringstream decls(value);
          for (std::string d; std::getline(decls, d, ';');)
            if (ascii(d)) kept += d + ";";
          xmlSetProp(n, a->name, reinterpret_cast<const xmlChar*>(kept.c_str()));
        } else {
          xmlRemoveProp(a);
        }
        // Counted once per attribute, however many declarations of a style were dropped.
        ++warn["attribute value with characters outside ASCII: ignored"];
      }
      a = next;
    }
    dropNonAsciiValues(n->children, warn);
  }
}

}  // namespace

// Reads a whole drawing from its root element. The tree passed in is changed, since the values
// that cannot be parsed are removed from it before the walk. Elements for which ready returned
// true are no longer in the result.
std::unique_ptr<Node> readTree(void* root, std::map<std::string, int>& warn,
                               const ReadyElement& ready) {
  dropNonAsciiValues(static_cast<xmlNode*>(root), warn);
  Builder b(warn);
  b.ready = &ready;
  // Without this node the stack would be empty when the root's own attributes arrive, and top()
  // would have nothing to return. It also gives the root's children the depth of 1 that
  // on_exit_element counts on.
  b.enter(Node::Kind::Svg, "svg");  // the root element gets no enter event of its own
  Traversal::load_document(static_cast<xmlNode*>(root), b);
  return std::move(b.root);
}

// Reads one element of a tree with its content, with no callback, so that nothing is taken out of
// the result. Here the element's own enter event makes the root, and if no element is entered the
// result is null. Values outside ASCII are not removed here; that has been done for elements of a
// tree readTree has gone through.
std::unique_ptr<Node> readElement(void* element, std::map<std::string, int>& warn) {
  Builder b(warn);
  Traversal::load_referenced_element<
      svgpp::expected_elements<boost::mpl::set<
          st::element::g, st::element::switch_, st::element::symbol, st::element::svg,
          st::element::use_, st::element::path, st::element::rect, st::element::circle,
          st::element::ellipse, st::element::line, st::element::polyline, st::element::polygon,
          st::element::clipPath, st::element::mask, st::element::linearGradient,
          st::element::radialGradient, st::element::image, st::element::text, st::element::pattern,
          st::element::marker, st::element::filter, st::element::foreignObject>::type>,
      svgpp::processed_elements<ProcessedElements>>::load(static_cast<xmlNode*>(element), b);
  return std::move(b.root);
}

}  // namespace qxhost::doc::svg

namespace svgpp::policy::error {
using qxhost::doc::svg::Builder;
// These bodies have to stand below Builder: the type of c does not depend on the template's
// parameters, so the class must be complete where warn is called. The element's name is not used,
// so unknown elements of different names share one count.
template <class XMLElement, class ElementName>
bool default_policy<Builder>::unknown_element(Context const& c, XMLElement const&,
                                              ElementName const&) {
  c.warn("unknown element: ignored");
  return true;
}
template <class AttributeTag>
bool default_policy<Builder>::required_attribute_not_found(Context const& c, AttributeTag) {
  c.warn("element without a required attribute: ignored");
  return true;
}
// After true the walk goes on with the next attribute. No set event comes for the bad value, so
// the node's field stays as it was.
template <class AttributeTag, class AttributeValue>
bool default_policy<Builder>::parse_failed(Context const& c, AttributeTag, AttributeValue const&) {
  c.warn("attribute value that cannot be read: ignored");
  return true;
}
template <class XMLElement>
bool default_policy<Builder>::unexpected_element(Context const& c, XMLElement const&) {
  c.warn("element out of place: ignored");
  return true;
}
// Counted apart from values that cannot be read, because the number itself was well formed and
// only its sign is not allowed there.
template <class AttributeTag>
bool default_policy<Builder>::negative_value(Context const& c, AttributeTag) {
  c.warn("negative length: ignored");
  return true;
}
}  // namespace svgpp::policy::error
