// What the SVG reader gathers before it builds art: one node per element with the
// properties it specifies, its transform and its geometry in the element's own user
// space. Inheritance, references (use, clip paths, masks, gradients) and the flip to
// document coordinates are resolved when art is built.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::doc::svg {

// The namespace of our metadata element and attributes.
inline constexpr const char* kMetaNs = "urn:qx:host-document:1";

struct PaintSpec {
  enum class Kind { None, Color, CurrentColor, Url };
  Kind kind = Kind::None;
  Rgb color;
  std::string url;
  std::optional<PaintSpec*> fallback;  // unused: a url without a target paints nothing
};

// Properties an element specifies; inherited ones are optional (absent: from the parent).
struct Props {
  std::optional<PaintSpec> fill, stroke;
  std::optional<double> strokeWidth, fillOpacity, strokeOpacity, miterLimit, dashOffset;
  std::optional<int> cap, join;
  std::optional<bool> evenOdd, clipEvenOdd, visible;
  std::optional<std::vector<double>> dash;
  std::optional<Rgb> color;
  std::optional<std::string> fontFamily;
  std::optional<double> fontSize;
  std::optional<int> fontWeight;  // 100 .. 900; bolder and lighter: kBolder, kLighter
  std::optional<bool> italic;
  std::optional<int> textAnchor;  // 0 start, 1 middle, 2 end
  static constexpr int kBolder = -1, kLighter = -2;
  // Not inherited.
  double opacity = 1;
  std::string clipPath, mask;
  bool displayNone = false;
};

struct Subpath {
  std::vector<Segment> segs;
  bool closed = false;
};

struct Node {
  enum class Kind {
    Svg,
    Group,
    Shape,
    Use,
    Defs,
    Symbol,
    ClipPath,
    Mask,
    LinearGradient,
    RadialGradient,
    Pattern,
    Stop,
    Image,
    Text,
    Tspan,
    Characters,  // character data of a text or tspan
    Unsupported,
  };
  Kind kind = Kind::Group;
  std::string tag;  // element name, for warnings
  std::string id;
  Props props;
  Matrix transform;
  std::vector<Subpath> subpaths;
  // svg, use, image, mask geometry
  std::optional<double> x, y, width, height;
  std::optional<Rect> viewBox;  // x, y as left/top, w/h in right/bottom
  std::string href;
  // gradients, stops, clip paths
  std::optional<double> gx1, gy1, gx2, gy2, gcx, gcy, gr, gfx, gfy;
  // gradientUnits / clipPathUnits / maskContentUnits / patternContentUnits
  std::optional<bool> userSpaceUnits;
  std::optional<bool> tileUserSpace;  // patternUnits
  std::optional<Matrix> gradientTransform;  // and patternTransform
  std::optional<int> spread;
  double stopOffset = 0;
  std::optional<Rgb> stopColor;
  double stopOpacity = 1;
  // text and tspan: the positions of their characters in turn; character data
  std::vector<double> xs, ys, dxs, dys;
  std::string chars;  // UTF-8
  std::vector<std::unique_ptr<Node>> children;
};

// Whether an anchor's handles leave it in exactly opposite directions (SVG keeps no
// corner flags: they follow from this unless the metadata says otherwise).
bool smoothAnchor(const Segment& s);

// Called as reading goes with each element of the root's content (depth 1) and of a
// top-level element (depth 2) once it is read whole, with the root and its parent (whose
// attributes are read): answering true takes it out of the tree (its art is built).
using ReadyElement = std::function<bool(const Node& root, const Node& parent,
                                        std::unique_ptr<Node>& element, int depth)>;
// Reads a parsed document into nodes; the reader's own warnings are added to `warn`
// (kind -> count). Elements `ready` takes are not in the answer.
std::unique_ptr<Node> readTree(void* xmlRootElement, std::map<std::string, int>& warn,
                               const ReadyElement& ready = {});
// Reads one element found by id (the target of use, clip-path, mask, fill url).
std::unique_ptr<Node> readElement(void* xmlElement, std::map<std::string, int>& warn);

}  // namespace qxhost::doc::svg
