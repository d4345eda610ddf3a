// Opening a drawing: libxml2 parses the file, svgpp reads the elements (SvgRead.cpp), and
// this file resolves inheritance and references and builds the document's art. What
// SVG cannot say (attributes, notes, dictionaries, art kinds) comes back from our
// metadata element (SvgMeta.cpp).
#include <cctype>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>
#include <fstream>
#include <set>
#include <tuple>
#include <iterator>
#include <sstream>
#include <utility>

#include "doc/FontConfig.h"
#include "doc/TextCodec.h"
#include "doc/io/ImageArt.h"
#include "doc/io/SvgMeta.h"
#include "doc/io/SvgTree.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Text.h"

namespace qxhost::doc {
namespace {

using svg::Node;
using svg::PaintSpec;
using svg::Props;

struct Computed {
  PaintSpec fill{PaintSpec::Kind::Color, {}, {}, {}};
  PaintSpec stroke;
  double strokeWidth = 1, fillOpacity = 1, strokeOpacity = 1, miterLimit = 4, dashOffset = 0;
  int cap = 0, join = 0;
  bool evenOdd = false, clipEvenOdd = false, visible = true;
  std::vector<double> dash;
  Rgb color;
  // Text: viewers' defaults (the serif face, 12 px, upright, normal weight, from the start).
  std::string fontFamily;
  double fontSize = 12;
  int fontWeight = 400;
  bool italic = false;
  int textAnchor = 0;
};

// CSS's bolder and lighter: the next step of the weight scale from the parent's.
int relativeWeight(int parent, int step) {
  if (step == svg::Props::kBolder) return parent < 350 ? 400 : parent < 550 ? 700 : 900;
  if (step == svg::Props::kLighter) return parent < 550 ? 100 : parent < 750 ? 400 : 700;
  return step;
}

Computed inherit(const Computed& parent, const Props& p) {
  Computed c = parent;
  if (p.fill) c.fill = *p.fill;
  if (p.stroke) c.stroke = *p.stroke;
  if (p.strokeWidth) c.strokeWidth = *p.strokeWidth;
  if (p.fillOpacity) c.fillOpacity = *p.fillOpacity;
  if (p.strokeOpacity) c.strokeOpacity = *p.strokeOpacity;
  if (p.miterLimit) c.miterLimit = *p.miterLimit;
  if (p.dashOffset) c.dashOffset = *p.dashOffset;
  if (p.cap) c.cap = *p.cap;
  if (p.join) c.join = *p.join;
  if (p.evenOdd) c.evenOdd = *p.evenOdd;
  if (p.clipEvenOdd) c.clipEvenOdd = *p.clipEvenOdd;
  if (p.visible) c.visible = *p.visible;
  if (p.dash) c.dash = *p.dash;
  if (p.color) c.color = *p.color;
  if (p.fontFamily) c.fontFamily = *p.fontFamily;
  // A negative size is a factor of the parent's (larger, smaller).
  if (p.fontSize) c.fontSize = *p.fontSize > 0 ? *p.fontSize : c.fontSize * -*p.fontSize;
  if (p.fontWeight) c.fontWeight = relativeWeight(c.fontWeight, *p.fontWeight);
  if (p.italic) c.italic = *p.italic;
  if (p.textAnchor) c.textAnchor = *p.textAnchor;
  return c;
}

Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
constexpr Matrix kFlip{1, 0, 0, -1, 0, 0};

// How much a transform scales lengths (stroke widths, dashes): the square root of its
// area scale, exact for uniform scales and rotations.
double lengthScale(const Matrix& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

constexpr const char* kSvgNs = "http://www.w3.org/2000/svg";

// The parsed elements of a drawing built as it is read (Importer::ready), let go once
// built: the first element child of `from` on (`from` itself first) that is SVG's element
// of `tag` (the reader's tag: "style sheet" is style), else null.
xmlNode* nextElementNamed(xmlNode* from, const std::string& tag) {
  const std::string name = tag == "style sheet" ? "style" : tag;
  for (xmlNode* n = from; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
        std::strcmp(reinterpret_cast<const char*>(n->ns->href), kSvgNs) == 0 &&
        name == reinterpret_cast<const char*>(n->name))
      return n;
  return nullptr;
}
// Whether an element below n (or n) carries an id: other elements may name it later.
bool holdsIds(xmlNode* n) {
  if (xmlHasProp(n, BAD_CAST "id")) return true;
  for (xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && holdsIds(c)) return true;
  return false;
}
// An element built (and passed by the reader) lets go of its content and attributes,
// unless something in it may be named later; the element itself stays linked. Whether it
// did.
bool releaseBuilt(xmlNode* n) {
  if (!n || holdsIds(n)) return false;
  xmlFreeNodeList(n->children);
  n->children = n->last = nullptr;
  xmlFreePropList(n->properties);
  n->properties = nullptr;
  return true;
}

void walkXml(xmlNode* n, const std::function<void(xmlNode*)>& f) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    f(n);
    walkXml(n->children, f);
  }
}

std::string attrText(xmlNode* n, const char* name, const char* ns = nullptr) {
  xmlChar* v = ns ? xmlGetNsProp(n, BAD_CAST name, BAD_CAST ns) : xmlGetNoNsProp(n, BAD_CAST name);
  if (!v) return {};
  std::string s(reinterpret_cast<char*>(v));
  xmlFree(v);
  return svg::unescapeXmlText(std::move(s));
}

constexpr const char* kXlinkNs = "http://www.w3.org/1999/xlink";

// The font a viewer draws a family list, weight and slant with: fontconfig's best match
// under the machine's own configuration (its aliases and substitutes, which viewers
// use; the host's configuration lists the font files alone), as a font of the host's
// list; the host's default font when the match is not among them. An empty list is
// viewers' default family.
int matchFont(const std::string& families, int weight, bool italic) {
  static std::map<std::tuple<std::string, int, bool>, int> known;
  const auto key = std::make_tuple(families, weight, italic);
  if (auto it = known.find(key); it != known.end()) return it->second;
  // A list that names only families no installed face has (generic ones aside) names a
  // font the machine lacks: the document keeps its first name as a missing font.
  {
    std::istringstream names(families);
    std::string first;
    bool installed = false, generic = false;
    for (std::string f; std::getline(names, f, ',');) {
      const size_t b = f.find_first_not_of(" \t'\""), e = f.find_last_not_of(" \t'\"");
      if (b == std::string::npos) continue;
      const std::string name = f.substr(b, e - b + 1);
      // The generic families and the machine's own aliases for them, in any case.
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const char* g :
           {"serif", "sans-serif", "sans", "monospace", "mono", "cursive", "fantasy", "system-ui"})
        generic = generic || lower == g;
      if (first.empty()) first = name;
      installed = installed || text::fontByName(name) >= 0;
    }
    if (!first.empty() && !installed && !generic) return known[key] = text::missingFont(first);
  }
  FcPattern* p = FcPatternCreate();
  std::istringstream list(families.empty() ? std::string("Times New Roman") : families);
  for (std::string f; std::getline(list, f, ',');) {
    const size_t b = f.find_first_not_of(" \t'\""), e = f.find_last_not_of(" \t'\"");
    if (b != std::string::npos)
      FcPatternAddString(p, FC_FAMILY, BAD_CAST f.substr(b, e - b + 1).c_str());
  }
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The machine's rules alone (its configuration files, read without a font scan of their
  // own), matched against the host's fonts.
  static FcConfig* const rules = [] {
    FcConfig* c = FcConfigCreate();
    if (c && !FcConfigParseAndLoad(c, nullptr, FcTrue)) {
      FcConfigDestroy(c);
      c = nullptr;
    }
    return c;
  }();
  FcConfig* host = text::fontConfig();
  FcConfigSubstitute(rules ? rules : host, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcFontSet* sets[2];
  int count = 0;
  for (FcSetName which : {FcSetSystem, FcSetApplication})
    if (FcFontSet* set = FcConfigGetFonts(host, which)) sets[count++] = set;
  FcResult result;
  FcPattern* match = FcFontSetMatch(host, sets, count, p, &result);
  int font = text::defaultFont();
  FcChar8* file = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    const auto& all = text::fonts();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].file == reinterpret_cast<const char*>(file) && all[i].faceIndex == index) {
        font = static_cast<int>(i);
        break;
      }
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(p);
  return known[key] = font;
}

class Importer {
 public:
  Importer(Model& m, DocRef d, std::map<std::string, int>& warn) : m_(m), doc_(d), warn_(warn) {}

  void indexIds(xmlNode* root) {
    walkXml(root, [&](xmlNode* n) {
      // SVG 2 writes plain href; the reader knows the xlink form.
      std::string plain = attrText(n, "href");
      if (!plain.empty() && attrText(n, "href", kXlinkNs).empty()) {
        xmlNsPtr ns = xmlSearchNsByHref(n->doc, n, BAD_CAST kXlinkNs);
        if (!ns) ns = xmlNewNs(xmlDocGetRootElement(n->doc), BAD_CAST kXlinkNs, BAD_CAST "xlink");
        xmlSetNsProp(n, ns, BAD_CAST "href", BAD_CAST plain.c_str());
        xmlUnsetProp(n, BAD_CAST "href");
      }
      std::string id = attrText(n, "id");
      if (!id.empty()) ids_.emplace(id, n);
    });
  }

  void warn(const std::string& kind) { ++warn_[kind]; }

  const Node* ref(const std::string& id) {
    auto c = cache_.find(id);
    if (c != cache_.end()) return c->second.get();
    auto x = ids_.find(id);
    std::unique_ptr<Node> n;
    if (x != ids_.end()) n = svg::readElement(x->second, warn_);
    return (cache_[id] = std::move(n)).get();
  }

  // The drawing is built as it is read (svg::readTree's `ready`): each top-level element,
  // and each element of a top-level layer, once read whole, then leaves the element tree;
  // the tree and the art of a large drawing are not held whole side by side. Each element
  // goes in front of those before it, as it would when built from the whole tree.
  // `xmlRoot`: the parsed root, whose built elements let go of what they hold as the
  // reading passes them (null: kept whole).
  void startRoot(const svg::Meta& meta, std::string aspect, xmlNode* xmlRoot) {
    meta_ = &meta;
    aspect_ = std::move(aspect);
    xmlTop_.from = xmlRoot ? xmlRoot->children : nullptr;
  }
  bool ready(const Node& root, const Node& parent, std::unique_ptr<Node>& element, int depth) {
    if (!begun_) beginRoot(root);
    if (depth == 2) {
      if (!layerMeta(parent)) return false;  // built with its top-level group
      openLayer(parent);
      build(*element, layerStyle_, layerCtm_, m_.layerGroup(layer_), PaintOrder::InsideOnTop);
      if (xmlNode* top = xmlTop_.find(parent)) {
        if (xmlChild_.parent != top) xmlChild_ = {top, top->children, nullptr, nullptr};
        released(releaseBuilt(xmlChild_.find(*element)));
        xmlChild_.pass();
      }
      return true;
    }
    if (layerMeta(*element)) {
      openLayer(*element);
      for (auto& k : element->children) {  // what was not built as it was read
        build(*k, layerStyle_, layerCtm_, m_.layerGroup(layer_), PaintOrder::InsideOnTop);
        k.reset();
      }
      openLayer_ = nullptr;
    } else {
      firstLayer_ = false;
      build(*element, style_, ctm_, m_.layerGroup(m_.currentLayer(doc_)), PaintOrder::InsideOnTop);
    }
    released(releaseBuilt(xmlTop_.find(*element)));
    xmlTop_.pass();
    return true;
  }
  // The root once read: what it still holds is built, then the current layer and the size.
  void finishRoot(Node& root) {
    xmlTop_ = {};
    xmlChild_ = {};
    if (!begun_) beginRoot(root);
    for (auto& c : root.children) {
      ready(root, root, c, 1);
      c.reset();
    }
    if (!meta_->currentLayer.empty())
      if (LayerRef l = m_.layerByTitle(doc_, meta_->currentLayer)) m_.setCurrentLayer(l);
    if (!root.viewBox && (!root.width || !root.height)) sizeFromArt(root);
  }

  // The root's viewport: the artboard is width x height (one unit a point) from the
  // viewBox's origin, and the viewBox is fitted into it as preserveAspectRatio says.
  void beginRoot(const Node& root) {
    begun_ = true;
    Rect board;
    Matrix fit;
    if (root.viewBox) {
      const Rect& v = *root.viewBox;  // x, y, w, h
      double w = root.width.value_or(v.right), h = root.height.value_or(v.bottom);
      board = {v.left, -v.top, v.left + w, -(v.top + h)};
      if (v.right > 0 && v.bottom > 0) fit = viewBoxFit(v, w, h, aspect_);
    } else {
      double w = root.width.value_or(0), h = root.height.value_or(0);
      board = {0, 0, w, -h};
    }
    // A size of 1e308 or a viewBox far out can leave the page or its fit not finite.
    for (double v :
         {board.left, board.top, board.right, board.bottom, fit.a, fit.d, fit.tx, fit.ty})
      if (!std::isfinite(v)) throw std::runtime_error("the page size or viewBox is not finite");
    (*m_.artboards(doc_))[0].rect = board;
    style_ = inherit(Computed{}, root.props);
    ctm_ = root.transform.then(fit).then(kFlip);
  }

  // The metadata of a top-level layer's group (null: no layer).
  const svg::LayerMeta* layerMeta(const Node& n) const {
    if (n.kind != Node::Kind::Group) return nullptr;
    auto it = meta_->layers.find(n.id);
    return it == meta_->layers.end() ? nullptr : &it->second;
  }
  // The layer of top-level group n, made at its first element (or at its end when it has
  // none): the first layer is the document's own.
  void openLayer(const Node& n) {
    if (openLayer_ == &n) return;
    openLayer_ = &n;
    if (firstLayer_) {
      layer_ = m_.layers(doc_).front();
      firstLayer_ = false;
    } else {
      m_.newLayer(doc_, PaintOrder::Above, m_.layers(doc_).front(), layer_);
    }
    m_.setCurrentLayer(layer_);
    std::tie(layerStyle_, layerCtm_) = layerRecord(layer_, n, *layerMeta(n), style_, ctm_);
  }

  // A root that gives no size: viewers show the whole drawing, so the missing extent is
  // the art's bounds (strokes included, hidden art left out).
  void sizeFromArt(const Node& root) {
    const bool strokes = m_.includeStrokeInBounds(doc_);
    m_.setIncludeStrokeInBounds(doc_, true);
    Rect all{1, 0, 0, 1};  // empty
    for (LayerRef l : m_.layers(doc_)) {
      Rect b;
      if (m_.artBounds(m_.layerGroup(l), bounds::kStrokeByPreference | bounds::kNoHidden, b) ||
          b.empty())
        continue;
      all = all.empty() ? b
                        : Rect{std::min(all.left, b.left), std::max(all.top, b.top),
                               std::max(all.right, b.right), std::min(all.bottom, b.bottom)};
    }
    m_.setIncludeStrokeInBounds(doc_, strokes);
    Rect& board = (*m_.artboards(doc_))[0].rect;
    // Without art to measure (or art of no extent) a side is the size browsers give a
    // drawing that says none, 300 by 150.
    const bool across = !all.empty() && all.right > all.left,
               down = !all.empty() && all.top > all.bottom;
    if (!root.width) {
      board.left = across ? all.left : 0;
      board.right = across ? all.right : kViewerWidth;
    }
    if (!root.height) {
      board.top = down ? all.top : 0;
      board.bottom = down ? all.bottom : -kViewerHeight;
    }
  }
  static constexpr double kViewerWidth = 300, kViewerHeight = 150;

  const std::map<std::string, ArtRef>& artById() const { return artById_; }

  // The viewBox v (x, y, w, h) fitted into a viewport of w x h at the viewBox's origin.
  // An equal size leaves coordinates alone.
  Matrix viewBoxFit(const Rect& v, double w, double h, const std::string& aspect) {
    double sx = w / v.right, sy = h / v.bottom;
    std::istringstream in(aspect);
    std::string align = "xMidYMid", mode = "meet";
    in >> align;
    if (align == "defer") in >> align;
    in >> mode;
    double ax = 0, ay = 0;  // 0 min, 0.5 mid, 1 max
    if (align != "none") {
      if (align.size() != 8 || align[0] != 'x' || align[4] != 'Y') {
        warn("preserveAspectRatio that cannot be read: taken as xMidYMid meet");
        align = "xMidYMid";
        mode = "meet";
      }
      auto where = [](const std::string& s) { return s == "Min" ? 0.0 : s == "Max" ? 1.0 : 0.5; };
      ax = where(align.substr(1, 3));
      ay = where(align.substr(5, 3));
      sx = sy = mode == "slice" ? std::max(sx, sy) : std::min(sx, sy);
      if (mode == "slice") warn("preserveAspectRatio slice: content outside the artboard kept");
    }
    double ox = (w - v.right * sx) * ax, oy = (h - v.bottom * sy) * ay;
    return translate(-v.left, -v.top)
        .then(Matrix{sx, 0, 0, sy, ox, oy})
        .then(translate(v.left, v.top));
  }

 private:
  // A layer's (or sublayer's) own record and its art.
  void layerContent(LayerRef l, const Node& n, const svg::LayerMeta& meta, const Computed& parent,
                    const Matrix& parentCtm) {
    const auto [ls, lc] = layerRecord(l, n, meta, parent, parentCtm);
    for (const auto& k : n.children) build(*k, ls, lc, m_.layerGroup(l), PaintOrder::InsideOnTop);
  }
  // A layer's own record; answers the style and matrix its art inherits.
  std::pair<Computed, Matrix> layerRecord(LayerRef l, const Node& n, const svg::LayerMeta& meta,
                                          const Computed& parent, const Matrix& parentCtm) {
    m_.setLayerTitle(l, meta.title);
    m_.setUserAttrs(m_.layerGroup(l), ~0u, meta.attrs);
    m_.setLayerOption(l, Model::LayerOption::Printed, !(meta.options & 0x1));
    m_.setLayerOption(l, Model::LayerOption::Preview, !(meta.options & 0x2));
    m_.setLayerOption(l, Model::LayerOption::Template, (meta.options & 0x4) != 0);
    if (meta.color) m_.setLayerColor(l, *meta.color);
    artById_.emplace(n.id, m_.layerGroup(l));
    return {inherit(parent, n.props), n.transform.then(parentCtm)};
  }

  // Every art the drawing makes is counted: <use> fan-out and masks whose content uses
  // other masks multiply a small file into millions of elements, so past the bound the
  // drawing is refused whole.
  void count() {
    if (++made_ > kMaxElements)
      throw std::runtime_error("more than " + std::to_string(kMaxElements) +
                               " elements once <use> and masks are instantiated");
  }

  ArtRef make(ArtType t, ArtRef into, PaintOrder order) {
    count();
    ArtRef a;
    if (!into) {
      m_.newDetachedArt(doc_, t, a);
      return a;
    }
    if (m_.newArtIn(doc_, t, order, into, a)) {
      warn("nesting deeper than the document allows: ignored");
      return {};
    }
    return a;
  }

  Paint paintOf(const PaintSpec& p, const Computed& c, const Matrix& ctm, Matrix& gradientMatrix,
                ArtRef art) {
    Paint out;
    switch (p.kind) {
      case PaintSpec::Kind::None: break;
      case PaintSpec::Kind::Color:
        out.kind = Paint::Kind::Color;
        out.color = p.color;
        break;
      case PaintSpec::Kind::CurrentColor:
        out.kind = Paint::Kind::Color;
        out.color = c.color;
        break;
      case PaintSpec::Kind::Url: {
        int g = gradient(p.url);
        if (g < 0) {
          if (!patternPaint(p.url, art, ctm, out))
            warn("paint server that is neither a gradient nor a pattern: painted with none");
          break;
        }
        out.kind = Paint::Kind::Gradient;
        out.gradient = g;
        gradientMatrix = ctm;
        break;
      }
    }
    return out;
  }

  // A paint server and those it names through href, nearest first: at most 16, each
  // once, up to one that `takes` refuses.
  template <class Takes>
  std::vector<const Node*> hrefChain(const Node* n, Takes takes) {
    std::vector<const Node*> chain{n};
    for (int i = 0; i < 16 && !chain.back()->href.empty(); ++i) {
      const Node* next = ref(chain.back()->href);
      if (!next || !takes(*next) || std::find(chain.begin(), chain.end(), next) != chain.end())
        break;
      chain.push_back(next);
    }
    return chain;
  }
  // The nearest node of a chain that says something wins.
  template <class Field, class Value>
  static void pickNearest(const std::vector<const Node*>& chain, Field field, Value& dst) {
    for (const Node* c : chain)
      if (c->*field) {
        dst = *(c->*field);
        return;
      }
  }

  // A gradient by id, with what it inherits through href (stops, then attributes).
  int gradient(const std::string& id) {
    auto known = gradientIndex_.find(id);
    if (known != gradientIndex_.end()) return known->second;
    const Node* n = ref(id);
    if (!n || (n->kind != Node::Kind::LinearGradient && n->kind != Node::Kind::RadialGradient))
      return -1;
    Gradient g;
    g.id = id;
    g.radial = n->kind == Node::Kind::RadialGradient;
    const std::vector<const Node*> chain =
        hrefChain(n, [](const Node& next) { return next.kind != Node::Kind::Stop; });
    auto pick = [&](auto field, auto& dst) { pickNearest(chain, field, dst); };
    pick(&Node::gx1, g.x1);
    pick(&Node::gy1, g.y1);
    pick(&Node::gx2, g.x2);
    pick(&Node::gy2, g.y2);
    pick(&Node::gcx, g.cx);
    pick(&Node::gcy, g.cy);
    pick(&Node::gr, g.r);
    g.fx = g.cx;
    g.fy = g.cy;
    pick(&Node::gfx, g.fx);
    pick(&Node::gfy, g.fy);
    pick(&Node::userSpaceUnits, g.userSpace);
    pick(&Node::gradientTransform, g.transform);
    pick(&Node::spread, g.spread);
    for (const Node* c : chain) {
      bool any = false;
      for (const auto& s : c->children)
        if (s->kind == Node::Kind::Stop) {
          g.stops.push_back({s->stopOffset, s->stopColor.value_or(Rgb{}), s->stopOpacity});
          any = true;
        }
      if (any) break;
    }
    auto* list = m_.gradients(doc_);
    list->push_back(std::move(g));
    int index = static_cast<int>(list->size()) - 1;
    gradientIndex_[id] = index;
    return index;
  }

  // A pattern by id, each attribute from the nearest of it and the patterns it names
  // through href, the content from the first of them that has any.
  struct PatternSpec {
    double x = 0, y = 0, width = 0, height = 0;
    std::optional<Rect> viewBox;
    bool tileUserSpace = false, contentUserSpace = true;
    Matrix transform;
    const Node* content = nullptr;
  };
  bool patternSpec(const std::string& id, PatternSpec& out) {
    const Node* n = ref(id);
    if (!n || n->kind != Node::Kind::Pattern) return false;
    const std::vector<const Node*> chain =
        hrefChain(n, [](const Node& next) { return next.kind == Node::Kind::Pattern; });
    auto pick = [&](auto field, auto& dst) { pickNearest(chain, field, dst); };
    pick(&Node::x, out.x);
    pick(&Node::y, out.y);
    pick(&Node::width, out.width);
    pick(&Node::height, out.height);
    for (const Node* c : chain)
      if (c->viewBox) {
        out.viewBox = c->viewBox;
        break;
      }
    pick(&Node::tileUserSpace, out.tileUserSpace);
    pick(&Node::userSpaceUnits, out.contentUserSpace);
    pick(&Node::gradientTransform, out.transform);
    for (const Node* c : chain)
      if (!c->children.empty()) {
        out.content = c;
        break;
      }
    return true;
  }

  // A paint from a <pattern>: the host's pattern, whose tile art is the pattern's content
  // clipped to its tile (so the art's bounds are the tile), in the tile's space with y up,
  // placed by patternTransform and the painted art's user space. Tiles in box units are
  // made once a box, the others once a pattern. False when the id names no pattern (or
  // patterns belong to another model than the process's); a tile of no area paints
  // nothing, as in viewers.
  bool patternPaint(const std::string& id, ArtRef art, const Matrix& ctm, Paint& out) {
    PatternSpec p;
    if (!patternSpec(id, p)) return false;
    if (&m_ != &Model::current()) {
      warn("pattern outside the process's document model: painted with none");
      return true;
    }
    // A pattern we saved for viewers: the paint comes back with the colour resources
    // (the art's record names its pattern), so no second pattern is made of it.
    if (auto x = ids_.find(id);
        x != ids_.end() && xmlHasNsProp(x->second, BAD_CAST "copy", BAD_CAST svg::kMetaNs)) {
      out.kind = Paint::Kind::Color;
      out.hostKind = colorkind::kPattern;
      return true;
    }
    if (!(p.width > 0 && p.height > 0) || !p.content) return true;
    Matrix box{1, 0, 0, 1, 0, 0};
    const bool boxed = !p.tileUserSpace || (!p.viewBox && !p.contentUserSpace);
    if (boxed && !boxUnits(art, ctm, box)) {
      warn("pattern in objectBoundingBox units on art without a box: painted with none");
      return true;
    }
    const Rect tile = p.tileUserSpace ? Rect{p.x, p.y, p.width, p.height}
                                      : Rect{box.tx + p.x * box.a, box.ty + p.y * box.d,
                                             p.width * box.a, p.height * box.d};  // x, y, w, h
    const std::array<double, 6> key =
        boxed ? std::array<double, 6>{box.a, box.d, box.tx, box.ty, 0, 0} : std::array<double, 6>{};
    color::Resources& res = color::Resources::current();
    color::PatternRef made;
    if (auto it = patterns_.find({id, key}); it != patterns_.end()) {
      made = it->second;
    } else {
      if (!patternsBuilding_.insert(p.content).second) {
        warn("pattern used inside itself: ignored");
        return true;
      }
      Matrix content = translate(tile.left, tile.top);
      if (p.viewBox && p.viewBox->right > 0 && p.viewBox->bottom > 0)
        content = viewBoxFit(*p.viewBox, tile.right, tile.bottom, "")
                      .then(translate(-p.viewBox->left, -p.viewBox->top))
                      .then(content);
      else if (!p.contentUserSpace) content = Matrix{box.a, 0, 0, box.d, 0, 0}.then(content);
      ArtRef g;
      count();
      m_.newDetachedArt(doc_, ArtType::Group, g);
      Style none;
      none.fill.kind = Paint::Kind::None;
      m_.setStyle(g, none);
      const Computed pc = inherit(Computed{}, p.content->props);
      for (const auto& k : p.content->children)
        build(*k, pc, content.then(kFlip), g, PaintOrder::InsideOnTop);
      ArtRef clip = make(ArtType::Path, g, PaintOrder::InsideOnTop);
      if (clip) {
        const double l = tile.left, t = -tile.top, r = tile.left + tile.right,
                     b = -(tile.top + tile.bottom);
        svg::Subpath rect;
        for (Point q : {Point{l, t}, Point{r, t}, Point{r, b}, Point{l, b}})
          rect.segs.push_back({q, q, q, true});
        rect.closed = true;
        setPath(clip, rect);
        m_.setStyle(clip, none);
        m_.setUserAttrs(clip, attr::kClipMask, attr::kClipMask);
        m_.setClipped(g, true);
      }
      patternsBuilding_.erase(p.content);
      std::string name = id;
      for (int i = 2; res.patternByName(doc_, name); ++i) name = id + " " + std::to_string(i);
      if (res.adoptArtResource(doc_, name, g, false, made)) {
        m_.disposeArt(g);
        return true;
      }
      patterns_[{id, key}] = made;
    }
    const Matrix place = kFlip.then(p.transform).then(ctm);
    HostColor c;
    std::memset(&c, 0, sizeof c);
    c.kind = colorkind::kPattern;
    c.c.pattern.pattern = color::handleOf<HostPatternHandle>(made);
    c.c.pattern.scale = {100, 100};
    c.c.pattern.transform = {place.a, place.b, place.c, place.d, place.tx, place.ty};
    out.kind = Paint::Kind::Color;
    out.hostKind = colorkind::kPattern;
    static_assert(sizeof c.c <= sizeof out.hostValues);
    std::memcpy(out.hostValues.data(), &c.c, sizeof c.c);
    return true;
  }

  Style styleOf(const Computed& c, const Props& own, const Matrix& ctm, ArtRef art) {
    Style s;
    s.fill = paintOf(c.fill, c, ctm, s.fillGradientMatrix, art);
    s.stroke = paintOf(c.stroke, c, ctm, s.strokeGradientMatrix, art);
    double k = lengthScale(ctm);
    s.strokeWidth = c.strokeWidth * k;
    s.miterLimit = c.miterLimit;
    s.cap = c.cap;
    s.join = c.join;
    for (double d : c.dash) s.dash.push_back(d * k);
    s.dashOffset = c.dashOffset * k;
    s.evenOdd = c.evenOdd;
    s.fillOpacity = c.fillOpacity;
    s.strokeOpacity = c.strokeOpacity;
    s.opacity = own.opacity;
    return s;
  }

  void name(ArtRef a, const Node& n) {
    if (n.id.empty()) return;
    m_.setArtName(a, n.id);
    artById_.emplace(n.id, a);
  }

  void flags(ArtRef a, const Node& n, const Computed& c) {
    if (n.props.displayNone || !c.visible) m_.setUserAttrs(a, attr::kHidden, attr::kHidden);
  }

  // Subpaths in document coordinates.
  static std::vector<svg::Subpath> place(const std::vector<svg::Subpath>& subs, const Matrix& m) {
    std::vector<svg::Subpath> out = subs;
    for (auto& s : out)
      for (Segment& g : s.segs) {
        g.p = m.apply(g.p);
        g.in = m.apply(g.in);
        g.out = m.apply(g.out);
        g.corner = !smooth(g);
      }
    return out;
  }

 public:
  // An anchor whose handles leave it in exactly opposite directions is smooth.
  static bool smooth(const Segment& s) {
    double ix = s.in.x - s.p.x, iy = s.in.y - s.p.y, ox = s.out.x - s.p.x, oy = s.out.y - s.p.y;
    if ((ix == 0 && iy == 0) || (ox == 0 && oy == 0)) return false;
    return ix * oy - iy * ox == 0 && ix * ox + iy * oy < 0;
  }

 private:
  void setPath(ArtRef a, const svg::Subpath& s) {
    m_.setSegmentCount(a, static_cast<int>(s.segs.size()));
    m_.setSegments(a, 0, static_cast<int>(s.segs.size()), s.segs.data());
    m_.setClosed(a, s.closed);
  }

  ArtRef shape(const Node& n, const Computed& c, const Matrix& ctm, ArtRef into, PaintOrder order) {
    std::vector<svg::Subpath> subs;
    for (const auto& s : place(n.subpaths, ctm))
      if (!s.segs.empty()) subs.push_back(s);
    if (subs.empty()) return {};
    const svg::ArtMeta* meta = meta_->art(n.id);
    bool compound = subs.size() > 1 || (meta && meta->type == ArtType::CompoundPath);
    ArtRef a = make(compound ? ArtType::CompoundPath : ArtType::Path, into, order);
    if (!a) return {};
    std::vector<ArtRef> members;
    if (!compound) {
      setPath(a, subs[0]);
    } else {
      for (const auto& s : subs) {
        ArtRef p;
        count();
        m_.newArtIn(doc_, ArtType::Path, PaintOrder::InsideOnBottom, a, p);
        setPath(p, s);
        members.push_back(p);
      }
    }
    // The style once the geometry is there: a pattern in box units is sized by it.
    Style st = styleOf(c, n.props, ctm, a);
    m_.setStyle(a, st);
    Style member = st;
    member.opacity = 1;
    for (ArtRef p : members) m_.setStyle(p, member);
    return a;
  }

  // Clip paths of a clipPath element, frontmost first, into a clip group.
  // The bounding box of art in the user space that `ctm` leads out of, as the matrix that
  // maps the unit square onto it (objectBoundingBox units); false for an empty box.
  bool boxUnits(ArtRef a, const Matrix& ctm, Matrix& out) {
    Matrix inv;
    if (!a || !ctm.inverse(inv)) return false;
    Rect b;
    if (m_.transformBounds(a, &inv, 0, b) || b.empty() || b.right == b.left || b.top == b.bottom)
      return false;
    out = {b.right - b.left, 0, 0, b.top - b.bottom, b.left, b.bottom};
    return true;
  }

  // Clip paths of a clipPath element, frontmost first, into a clip group; `clipped` is
  // the art the clip applies to (its box for objectBoundingBox units).
  void clipInto(ArtRef group, const std::string& id, const Computed& c, const Matrix& ctm,
                ArtRef clipped) {
    const Node* cp = ref(id);
    if (!cp || cp->kind != Node::Kind::ClipPath) {
      warn("clip-path that names no clipPath: ignored");
      return;
    }
    Matrix cm = cp->transform.then(ctm);
    if (cp->userSpaceUnits == false) {
      Matrix box;
      if (!boxUnits(clipped, ctm, box)) {
        warn("clipPathUnits=objectBoundingBox on art without a box: clip ignored");
        return;
      }
      cm = cp->transform.then(box).then(ctm);
    }
    ArtRef front;
    for (const auto& k : cp->children) {
      const Node* shapeNode = k.get();
      Computed kc = inherit(c, k->props);
      Matrix km = k->transform.then(cm);
      // A <use> in a clip path names a shape directly: that shape, placed by the use.
      if (k->kind == Node::Kind::Use) {
        shapeNode = k->href.empty() ? nullptr : ref(k->href);
        if (!shapeNode || shapeNode->kind != Node::Kind::Shape) {
          warn("use inside clipPath that names no shape: ignored");
          continue;
        }
        kc = inherit(kc, shapeNode->props);
        km = shapeNode->transform.then(translate(k->x.value_or(0), k->y.value_or(0))).then(km);
      } else if (k->kind != Node::Kind::Shape) {
        warn(std::string(k->tag.empty() ? "element" : k->tag) + " inside clipPath: ignored");
        continue;
      }
      kc.evenOdd = kc.clipEvenOdd;
      // Clip paths follow each other in document order right at the front.
      ArtRef a = front ? shape(*shapeNode, kc, km, front, PaintOrder::Below)
                       : shape(*shapeNode, kc, km, group, PaintOrder::InsideOnTop);
      if (!a) continue;
      name(a, *k);
      m_.setUserAttrs(a, attr::kClipMask, attr::kClipMask);
      front = a;
    }
    m_.setClipped(group, true);
  }

  // One character of a text element once white space is gathered: its look and the
  // positions the element and its tspans give it.
  struct TextChar {
    char32_t ch = 0;
    Computed style;
    std::optional<double> x, y, dx, dy;
  };

  // The characters of a text or tspan in turn, white space as viewers treat it by default
  // (line ends dropped, tabs as spaces, runs of spaces as one, none at the start); each
  // element's position lists go to its own characters, an inner element's first.
  void gatherText(const Node& n, const Computed& c, std::vector<TextChar>& out) {
    const size_t start = out.size();
    for (const auto& k : n.children) {
      if (k->kind == Node::Kind::Characters) {
        for (char32_t ch : toUtf32(toUtf16(k->chars))) {
          if (ch == U'\n' || ch == U'\r') continue;
          if (ch == U'\t') ch = U' ';
          if (ch == U' ' && (out.empty() || out.back().ch == U' ')) continue;
          out.push_back({ch, c, {}, {}, {}, {}});
        }
      } else if (k->kind == Node::Kind::Tspan && !k->props.displayNone) {
        gatherText(*k, inherit(c, k->props), out);
      }
    }
    auto give = [&](const std::vector<double>& list, std::optional<double> TextChar::*field) {
      for (size_t i = 0; i < list.size() && start + i < out.size(); ++i)
        if (!(out[start + i].*field)) out[start + i].*field = list[i];
    };
    give(n.xs, &TextChar::x);
    give(n.ys, &TextChar::y);
    give(n.dxs, &TextChar::dx);
    give(n.dys, &TextChar::dy);
  }

  text::CharFeatures charFeatures(const Computed& c, const Matrix& ctm, ArtRef frame) {
    text::CharFeatures f;
    f.font = matchFont(c.fontFamily, c.fontWeight, c.italic);
    f.size = c.fontSize;
    Matrix ignored;
    f.fill = paintOf(c.fill, c, ctm, ignored, frame);
    f.fillOn = f.fill.kind != Paint::Kind::None;
    f.stroke = paintOf(c.stroke, c, ctm, ignored, frame);
    f.strokeOn = f.stroke.kind != Paint::Kind::None;
    // The glyphs are stroked in page space.
    f.lineWidth = c.strokeWidth * lengthScale(ctm);
    // One opacity a character: the fill's, or the stroke's for text only stroked.
    f.opacity = f.fillOn || !f.strokeOn ? c.fillOpacity : c.strokeOpacity;
    return f;
  }

  // The pen's advance over a frame's text, in the frame's own units: where its last
  // glyph ends along the baseline.
  double frameAdvance(ArtRef frame, const Matrix& toPage) {
    Matrix inv;
    if (!toPage.inverse(inv)) return 0;
    double end = 0;
    for (const text::PlacedGlyph& g : text::layout(m_, frame)) {
      double advance = 0;
      text::glyphAdvance(g.font, g.glyph, g.size, advance);
      const Point o = inv.apply(g.toPage.apply({0, 0})),
                  e = inv.apply(g.toPage.apply({advance, 0}));
      end = std::max({end, o.x, e.x});
    }
    return end;
  }

  // A text element as point text: one frame a run of characters that starts at a
  // position of its own (the element's start, and each character an x or y is given
  // for), set from there in the frame's space (baseline along x, y up). A dx within a
  // run widens the character before it (tracking), a dy shifts the baseline of the rest
  // of the run; text-anchor is the run's alignment. Several runs share a group.
  ArtRef textArt(const Node& n, const Computed& c, const Matrix& ctm, ArtRef into,
                 PaintOrder order) {
    std::vector<TextChar> chars;
    gatherText(n, c, chars);
    while (!chars.empty() && chars.back().ch == U' ') chars.pop_back();
    if (chars.empty()) return {};
    std::vector<size_t> starts;
    for (size_t i = 0; i < chars.size(); ++i)
      if (i == 0 || chars[i].x || chars[i].y) starts.push_back(i);
    ArtRef holder = into;
    PaintOrder where = order;
    ArtRef group;
    if (starts.size() > 1) {
      group = make(ArtType::Group, into, order);
      if (!group) return {};
      Style gs;
      gs.fill.kind = Paint::Kind::None;
      gs.opacity = n.props.opacity;
      m_.setStyle(group, gs);
      holder = group;
      where = PaintOrder::InsideOnTop;
    }
    double penX = 0, penY = 0;
    ArtRef last;
    for (size_t r = 0; r < starts.size(); ++r) {
      const size_t begin = starts[r], end = r + 1 < starts.size() ? starts[r + 1] : chars.size();
      const TextChar& first = chars[begin];
      penX = first.x.value_or(penX) + first.dx.value_or(0);
      penY = first.y.value_or(penY) + first.dy.value_or(0);
      const Matrix toPage = Matrix{1, 0, 0, -1, penX, penY}.then(ctm);
      ArtRef f = make(ArtType::TextFrame, holder, where);
      if (!f) break;
      Model::Record rec;
      rec.source = "point";
      rec.matrix = toPage;
      rec.story = std::make_shared<text::Story>();
      Style fs;
      fs.fill.kind = Paint::Kind::None;
      if (!group) fs.opacity = n.props.opacity;
      m_.setStyle(f, fs);
      m_.setRecord(f, rec);
      text::Story story;
      double shift = 0;
      for (size_t i = begin; i < end; ++i) {
        text::CharFeatures cf = charFeatures(chars[i].style, toPage, f);
        if (i > begin) {
          if (chars[i].dx && !story.features.empty())
            story.features.back().tracking +=
                static_cast<int32_t>(std::lround(*chars[i].dx * 1000 / story.features.back().size));
          shift -= chars[i].dy.value_or(0);
        }
        cf.baselineShift = shift;
        story.chars.push_back(chars[i].ch);
        story.features.push_back(cf);
      }
      static constexpr int32_t kJustification[] = {0, 2, 1};  // start, middle, end
      story.para.justification = kJustification[std::clamp(first.style.textAnchor, 0, 2)];
      story.defaults = story.features.front();
      text::setStory(m_, f, std::move(story));
      // A run that gives no x of its own goes on where the one before ended.
      penX += frameAdvance(f, toPage);
      last = f;
    }
    return group ? group : last;
  }

  std::set<const Node*> masksBuilding_;  // masks whose content is being built
  std::set<const Node*> patternsBuilding_;  // patterns whose tile is being built
  std::map<std::pair<std::string, std::array<double, 6>>, color::PatternRef> patterns_;

  void maskOf(ArtRef a, const std::string& id, const Computed& c, const Matrix& ctm) {
    const Node* mk = ref(id);
    if (!mk || mk->kind != Node::Kind::Mask) {
      warn("mask that names no mask: ignored");
      return;
    }
    Matrix mctm = ctm;
    if (mk->userSpaceUnits == false) {
      Matrix box;
      if (!boxUnits(a, ctm, box)) {
        warn("maskContentUnits=objectBoundingBox on art without a box: mask ignored");
        return;
      }
      mctm = box.then(ctm);
    }
    // A mask whose content uses the mask itself (directly or through another mask) would
    // build itself without end.
    if (!masksBuilding_.insert(mk).second) {
      warn("mask used inside itself: ignored");
      return;
    }
    ArtRef g;
    count();
    m_.newDetachedArt(doc_, ArtType::Group, g);
    name(g, *mk);
    Computed mc = inherit(c, mk->props);
    for (const auto& k : mk->children) build(*k, mc, mctm, g, PaintOrder::InsideOnTop);
    masksBuilding_.erase(mk);
    m_.setMask(a, g);
  }

 public:
  void build(const Node& n, const Computed& parent, const Matrix& parentCtm, ArtRef into,
             PaintOrder order) {
    switch (n.kind) {
      case Node::Kind::Defs:
      case Node::Kind::Symbol:
      case Node::Kind::ClipPath:
      case Node::Kind::Mask:
      case Node::Kind::LinearGradient:
      case Node::Kind::RadialGradient:
      case Node::Kind::Pattern:
      case Node::Kind::Stop:
      case Node::Kind::Tspan:
      case Node::Kind::Characters: return;
      case Node::Kind::Unsupported:
        if (!n.tag.empty() && n.tag != "marker" && n.tag != "filter")
          warn(n.tag + ": not imported");
        else if (n.tag == "style sheet") warn("style sheet: not applied");
        return;
      default: break;
    }
    // A sublayer: a group that our metadata names a layer, right inside a layer.
    if (auto sub = meta_->layers.find(n.id);
        sub != meta_->layers.end() && n.kind == Node::Kind::Group && m_.isLayerGroup(into)) {
      LayerRef l;
      if (m_.newSublayer(LayerRef{into.index, into.gen}, l) == 0)
        layerContent(l, n, sub->second, parent, parentCtm);
      return;
    }
    Computed c = inherit(parent, n.props);
    Matrix ctm = n.transform.then(parentCtm);
    const svg::ArtMeta* meta = meta_->art(n.id);

    // An element with a clip path sits in a clip group; a group is that group itself.
    bool clipSelf = !n.props.clipPath.empty() && n.kind == Node::Kind::Group &&
                    !(meta && meta->type != ArtType::Group);
    ArtRef clipGroup;
    if (!n.props.clipPath.empty() && !clipSelf) {
      clipGroup = make(ArtType::Group, into, order);
      if (!clipGroup) return;
      into = clipGroup;
      order = PaintOrder::InsideOnBottom;
    }

    ArtRef a;
    switch (n.kind) {
      case Node::Kind::Shape: a = shape(n, c, ctm, into, order); break;
      case Node::Kind::Group:
      case Node::Kind::Svg: {
        ArtType t = meta ? meta->type : ArtType::Group;
        if (t == ArtType::TextFrame) {
          // The story is in the metadata; of the element's content only the frame's path
          // is art (the text elements show the glyphs to viewers).
          a = make(t, into, order);
          if (a)
            for (const auto& k : n.children)
              if (k->kind == Node::Kind::Shape && meta_->art(k->id))
                build(*k, c, ctm, a, PaintOrder::InsideOnTop);
          break;
        }
        if (t != ArtType::Group && t != ArtType::PluginGroup) {
          a = make(t, into, order);
          break;  // a record kept in the metadata
        }
        a = make(t, into, order);
        if (!a) return;
        Style s;
        s.fill.kind = Paint::Kind::None;
        s.opacity = n.props.opacity;
        m_.setStyle(a, s);
        Matrix inner = ctm;
        if (n.kind == Node::Kind::Svg) {
          inner = translate(n.x.value_or(0), n.y.value_or(0)).then(ctm);
          if (n.viewBox) warn("nested svg viewport: placed without its viewBox scale");
        }
        // Later elements paint over earlier ones: each goes in front.
        for (const auto& k : n.children) build(*k, c, inner, a, PaintOrder::InsideOnTop);
        if (clipSelf) clipInto(a, n.props.clipPath, c, inner, a);
        break;
      }
      case Node::Kind::Use: {
        const Node* target = n.href.empty() ? nullptr : ref(n.href);
        if (!target) {
          warn("use that names nothing: ignored");
          return;
        }
        if (++useDepth_ > 32) {
          --useDepth_;
          warn("use nested too deep or in a loop: ignored");
          return;
        }
        a = make(ArtType::Group, into, order);
        if (a) {
          Style s;
          s.fill.kind = Paint::Kind::None;
          s.opacity = n.props.opacity;
          m_.setStyle(a, s);
          Matrix inner = translate(n.x.value_or(0), n.y.value_or(0)).then(ctm);
          if (target->kind == Node::Kind::Symbol) {
            if (target->viewBox) warn("symbol viewBox: placed without its scale");
            Computed sc = inherit(c, target->props);
            for (const auto& k : target->children) build(*k, sc, inner, a, PaintOrder::InsideOnTop);
          } else {
            build(*target, c, inner, a, PaintOrder::InsideOnTop);
          }
        }
        --useDepth_;
        break;
      }
      case Node::Kind::Text: a = textArt(n, c, ctm, into, order); break;
      case Node::Kind::Image: {
        // Pixels carried in the drawing are raster art; a linked file is placed art.
        Model::Record r;
        RgbaImage img;
        bool raster = (!meta || meta->type == ArtType::Raster) && decodeDataUri(n.href, img);
        a = make(raster ? ArtType::Raster : ArtType::Placed, into, order);
        if (!a) return;
        if (raster) {
          r.width = img.width;
          r.height = img.height;
          r.bitmap = bitmapOf(img);
        } else {
          r.source = n.href;
        }
        double x = n.x.value_or(0), y = n.y.value_or(0), w = n.width.value_or(0),
               h = n.height.value_or(0);
        r.extent = {x, -y, x + w, -(y + h)};
        r.matrix = kFlip.then(ctm);
        if (raster && img.width > 0 && img.height > 0) {
          // Raster art keeps its pixel extent; its matrix places the pixels on the image's
          // box, as the raster suite's matrix says.
          r.extent = {0, 0, static_cast<double>(img.width), -static_cast<double>(img.height)};
          const Matrix box{w / img.width, 0, 0, h / img.height, x, -y};
          r.matrix = box.then(kFlip).then(ctm);
        }
        m_.setRecord(a, r);
        break;
      }
      default: return;
    }
    if (!a) return;
    // The clip goes in front once the clipped art is there (its box may size the clip).
    if (clipGroup) clipInto(clipGroup, n.props.clipPath, c, ctm, a);
    if (n.kind != Node::Kind::Use) name(a, n);
    else if (!n.id.empty()) name(a, n);
    flags(a, n, c);
    if (!n.props.mask.empty()) maskOf(a, n.props.mask, c, ctm);
  }

 private:
  Model& m_;
  DocRef doc_;
  std::map<std::string, int>& warn_;
  std::map<std::string, xmlNode*> ids_;
  // The root's reading (startRoot, beginRoot) and the top-level layer being read.
  std::string aspect_;
  bool begun_ = false, firstLayer_ = true;
  Computed style_;
  Matrix ctm_;
  const Node* openLayer_ = nullptr;
  // The parsed element of a node being read: found among the elements after those passed
  // (the reader takes them in order); none found, the rest is kept whole.
  struct XmlCursor {
    xmlNode* parent = nullptr;
    xmlNode* from = nullptr;  // the first element not passed yet
    const Node* node = nullptr;
    xmlNode* found = nullptr;
    xmlNode* find(const Node& n) {
      if (node == &n) return found;
      node = &n;
      found = from ? nextElementNamed(from, n.tag) : nullptr;
      from = found ? found->next : nullptr;
      return found;
    }
    void pass() { node = nullptr; }
  };
  XmlCursor xmlTop_, xmlChild_;
  // The parsed elements lie in the order they were read: those let go free whole pages,
  // given back to the system now and then (the art built meanwhile takes new ones).
  int released_ = 0;
  void released(bool one) {
    if (one && ++released_ % 512 == 0) malloc_trim(0);
  }
  LayerRef layer_;
  Computed layerStyle_;
  Matrix layerCtm_;
  std::map<std::string, std::unique_ptr<Node>> cache_;
  std::map<std::string, int> gradientIndex_;
  std::map<std::string, ArtRef> artById_;
  const svg::Meta* meta_ = nullptr;
  int useDepth_ = 0;
  // Two and a half times the largest drawings the host is measured with (100,000
  // objects); a refused drawing has then cost some hundreds of megabytes at most.
  static constexpr int64_t kMaxElements = 250000;
  int64_t made_ = 0;
};

// Many drawings leave out the SVG namespace; viewers reading files take them as SVG all
// the same. Every element without a namespace is put into SVG's, so the reader (which
// matches elements by namespace) sees what they see.
void adoptSvgNamespace(xmlNode* root) {
  xmlNsPtr ns = xmlNewNs(root, BAD_CAST kSvgNs, nullptr);
  walkXml(root, [&](xmlNode* n) {
    if (!n->ns) xmlSetNs(n, ns);
  });
}

struct XmlDoc {
  xmlDocPtr doc = nullptr;
  ~XmlDoc() {
    if (doc) xmlFreeDoc(doc);
  }
};

}  // namespace

bool svg::smoothAnchor(const Segment& s) { return Importer::smooth(s); }

DocRef openSvgText(Model& m, std::string_view text, std::string name,
                   std::vector<std::string>& warnings, std::string& error) {
  // libxml2 takes the length as an int: a longer text would be read cut or not at all.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = name + ": too large to read (over 2 GiB)";
    return {};
  }
  XmlDoc x;
  x.doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), name.c_str(), nullptr,
                        // libxml2's own limits stay on: nesting deeper than it allows is
                        // refused before the recursive reader sees it.
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!x.doc) {
    const xmlError* e = xmlGetLastError();
    error = name + ": not an XML document" +
            (e && e->message
                 ? std::string(" (") + std::string(e->message, strcspn(e->message, "\n")) + ")"
                 : "");
    return {};
  }
  xmlNode* root = xmlDocGetRootElement(x.doc);
  if (!root || std::strcmp(reinterpret_cast<const char*>(root->name), "svg") != 0) {
    error = name + ": the root element is not svg";
    return {};
  }
  if (!root->ns) {
    adoptSvgNamespace(root);
  } else if (!root->ns->href ||
             std::strcmp(reinterpret_cast<const char*>(root->ns->href), kSvgNs)) {
    error = name + ": the root svg element is in another namespace than SVG's (" +
            (root->ns->href ? reinterpret_cast<const char*>(root->ns->href) : "") + ")";
    return {};
  }
  std::map<std::string, int> warn;
  svg::Meta meta;
  meta.read(root, warn);
  DocRef d = m.newDocument(name, {});
  Importer imp(m, d, warn);
  try {
    imp.indexIds(root);
    imp.startRoot(meta, attrText(root, "preserveAspectRatio"), root);
    std::unique_ptr<Node> tree =
        svg::readTree(root, warn,
                      [&](const Node& r, const Node& parent, std::unique_ptr<Node>& element,
                          int depth) { return imp.ready(r, parent, element, depth); });
    if (!tree) throw std::runtime_error("nothing to read");
    imp.finishRoot(*tree);
  } catch (const std::exception& e) {
    m.closeDocument(d);
    error = name + ": " + e.what();
    return {};
  }
  meta.apply(m, d, imp.artById(), warn);
  for (auto& [kind, count] : warn)
    warnings.push_back(kind + (count > 1 ? " (" + std::to_string(count) + " times)" : ""));
  m.setDocumentModified(d, false);
  // Styled art shows its effects' output from the start.
  if (&m == &Model::current()) fx::renderDocument(d);
  return d;
}

DocRef openSvg(Model& m, const std::filesystem::path& file, std::vector<std::string>& warnings,
               std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return {};
  }
  // Read once into the text that is parsed (a string stream's copy would double it).
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  DocRef d = openSvgText(m, text, file.filename().string(), warnings, error);
  if (d) m.setDocumentFile(d, file);
  return d;
}

}  // namespace qxhost::doc
