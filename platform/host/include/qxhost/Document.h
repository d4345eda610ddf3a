// The headless host's document model: documents, layers, the art tree, styles,
// dictionaries and art sets, as plain C++ for the host's suites, its tests and qxhost.
//
// Sections: 1 handles and values - 2 art records - 3 dictionaries - 4 the model
// (documents, layers, art, paths, matching, bounds, transforms, dictionaries, art sets)
// - 5 reading the tree (the walk that draws and writes it, and what opening puts back)
// - 6 drawings in and out (SVG, PNG, tree dump).
//
// Behaviour contract:
// - Every reference (document, layer, art, dictionary, array, art set) is a handle that
//   carries a generation: a disposed one is answered with hosterr::kBadParameter, never
//   followed. Art of a closed document dies with it.
// - Document coordinates run up (y up, like the host's): a rectangle has top >= bottom.
//   SVG files are read and written with y negated, which is exact.
// - Children are kept front to back: the first child is the frontmost.
// - User attributes are per art: a layer's hidden or locked state is its own group's
//   attribute and never copied to the art inside it.
// - Every change of an art moves its own time stamp and the tree stamp (kind 4) of the
//   art and all its ancestors to a new value of one counter that only grows.
// - Dictionary getters never convert a type and leave the output alone when they fail.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/HostTypes.h"

namespace qxhost::raster {
struct Bitmap;
}
namespace qxhost::text {
struct Story;
}

namespace qxhost::doc {

// ---- 1. Handles and values ----------------------------------------------------------

// An index into one of the model's pools plus the generation of the slot when the handle
// was made; index 0 is "none". bits()/fromBits() pack it into the pointer-sized handles
// of the C suites.
template <class Tag>
struct Ref {
  uint32_t index = 0;
  uint32_t gen = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const Ref&) const = default;
  uint64_t bits() const { return (static_cast<uint64_t>(gen) << 32) | index; }
  static Ref fromBits(uint64_t b) {
    return {static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)};
  }
};
using DocRef = Ref<struct DocTag>;
using ArtRef = Ref<struct ArtTag>;
using LayerRef = Ref<struct LayerTag>;  // same slot as the layer's group art
using DictRef = Ref<struct DictTag>;
using ArrayRef = Ref<struct ArrayTag>;
using SetRef = Ref<struct SetTag>;

namespace err {
inline constexpr HostErr kBadRef = hosterr::kBadParameter;  // unknown or disposed handle
inline constexpr HostErr kWrongType = hostCode("TYP!");  // art or entry of another type
inline constexpr HostErr kNoEntry = hosterr::kNotFound;  // missing key or index
inline constexpr HostErr kCantPlace = hostCode("~VAT");  // art of that type cannot go there
inline constexpr HostErr kTooDeep = hostCode("NEST");  // nesting deeper than kMaxDepth
}  // namespace err

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
  bool empty() const { return right < left || top < bottom; }
};
// x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const Matrix&) const = default;
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Matrix then(const Matrix& m) const;  // this first, then m
  bool inverse(Matrix& out) const;  // false (out untouched) for a flat matrix
  bool identity() const { return *this == Matrix{}; }
};
// One anchor of a path: the anchor point, the handle towards the previous anchor (in)
// and towards the next (out), and whether the anchor is a corner.
struct Segment {
  Point p, in, out;
  bool corner = true;
  bool operator==(const Segment&) const = default;
};

// ---- 2. Art records -------------------------------------------------------------------

enum class ArtType : int16_t {
  Unknown = 0,
  Group = 1,
  Path = 2,
  CompoundPath = 3,
  Placed = 7,
  Raster = 9,
  PluginGroup = 10,
  Mesh = 11,
  TextFrame = 12,
  Symbol = 13,
  Foreign = 14,
};
const char* artTypeName(ArtType t);

enum class PaintOrder : int16_t {
  Above = 1,
  Below = 2,
  InsideOnTop = 3,
  InsideOnBottom = 4,
  AboveAll = 5,
  BelowAll = 6,  // top or bottom of the current layer
};

namespace attr {
inline constexpr uint32_t kSelected = 0x1;
inline constexpr uint32_t kLocked = 0x2;
inline constexpr uint32_t kHidden = 0x4;
inline constexpr uint32_t kFullySelected = 0x8;
inline constexpr uint32_t kExpanded = 0x10;
inline constexpr uint32_t kTargeted = 0x20;
inline constexpr uint32_t kPartOfCompound = 0x800;  // kept by the model, not settable
inline constexpr uint32_t kClipMask = 0x1000;
// The art shows its centre point while selected (kept and saved like the others).
inline constexpr uint32_t kCenterPointVisible = 0x40000;
}  // namespace attr

// Groups nest at most this deep below a layer.
inline constexpr int kMaxDepth = 100;

// What the bounds include (the option bits modules pass). The stroke's half width counts
// only with kStrokeByPreference and only while the document's "includeStrokeInBounds"
// setting is on; kNoStroke and kNoExtended ask for the geometry, which is what the other
// options give too. A clip group's bounds are its clip paths'.
namespace bounds {
inline constexpr uint32_t kNoStroke = 0x2;
inline constexpr uint32_t kNoExtended = 0x4;
inline constexpr uint32_t kStrokeByPreference = 0x8;
inline constexpr uint32_t kControl = 0x1000;  // control points instead of the curve
inline constexpr uint32_t kNoHidden = 0x2000;  // leave hidden art out
}  // namespace bounds

// What a transform touches. Geometry moves only with kObjects; kChildren is the usual
// "members of groups too" bit and changes nothing here (members always follow).
namespace xform {
inline constexpr uint32_t kObjects = 0x1;
inline constexpr uint32_t kFillGradients = 0x2;
inline constexpr uint32_t kFillPatterns = 0x4;
inline constexpr uint32_t kStrokePatterns = 0x8;
inline constexpr uint32_t kScaleLines = 0x10;  // stroke widths times the line scale
inline constexpr uint32_t kLinkedMasks = 0x20;  // the opacity mask follows
inline constexpr uint32_t kChildren = 0x40;
inline constexpr uint32_t kStrokeGradients = 0x400;
// Our own: the art alone, its members left where they are (the transform suite without
// kChildren).
inline constexpr uint32_t kOwnArtOnly = 0x10000;
}  // namespace xform

struct Rgb {
  double r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
struct Paint {
  enum class Kind : uint8_t { None, Color, Gradient };
  Kind kind = Kind::None;
  Rgb color;
  int gradient = -1;  // index into Document gradients
  // The colour as a module gave it through a path style, kept so that it reads back
  // exactly: the host colour kind (-1 when the paint came from a drawing) and the kind's
  // values as the record lays them out. `color` is what a grey, CMYK or RGB colour paints.
  int32_t hostKind = -1;
  std::array<uint64_t, 16> hostValues{};
  bool overprint = false;
  bool operator==(const Paint&) const = default;
};
struct Style {
  Paint fill{Paint::Kind::Color, {}, -1};
  Paint stroke;
  double strokeWidth = 1, miterLimit = 4;
  int cap = 0;  // 0 butt, 1 round, 2 square
  int join = 0;  // 0 miter, 1 round, 2 bevel
  std::vector<double> dash;
  double dashOffset = 0;
  bool evenOdd = false;
  double opacity = 1, fillOpacity = 1, strokeOpacity = 1;
  Matrix fillGradientMatrix, strokeGradientMatrix;  // gradient space of this art
  int blendMode = 0;  // 0 normal, 1 multiply ... 15 luminosity
  bool knockout = false;  // a group's members do not show through each other
  double resolution = 800;
  // The opacity mask: moves with the art, clips to the mask art's area, inverted.
  bool maskLinked = true, maskClip = true, maskInverted = false;
  bool operator==(const Style&) const = default;
};
// A style's stroke (paint, width, dashes, caps, joins, opacity, gradient space) or its fill
// (paint, opacity, rule, gradient space) taken from another style; the rest stays.
inline void takeStrokePaint(Style& to, const Style& from) {
  to.stroke = from.stroke;
  to.strokeWidth = from.strokeWidth;
  to.dash = from.dash;
  to.dashOffset = from.dashOffset;
  to.cap = from.cap;
  to.join = from.join;
  to.miterLimit = from.miterLimit;
  to.strokeOpacity = from.strokeOpacity;
  to.strokeGradientMatrix = from.strokeGradientMatrix;
}
inline void takeFillPaint(Style& to, const Style& from) {
  to.fill = from.fill;
  to.fillOpacity = from.fillOpacity;
  to.evenOdd = from.evenOdd;
  to.fillGradientMatrix = from.fillGradientMatrix;
}

struct GradientStop {
  double offset = 0;
  Rgb color;
  double opacity = 1;
  double midpoint = 50;  // percent of the way to the next stop where the colours meet
  // The stop as ink when a change of the document's colour model made it CMYK (colorkind
  // kFour) or grey (kGray), `color` then showing it; -1: `color` is the stop's colour.
  // A custom (spot or global) colour stop in any document: colorkind kCustom, `custom` the
  // custom colour's reference bits and ink[0] its host tint (0 full, 1 paper).
  int32_t inkKind = -1;
  double ink[4] = {0, 0, 0, 0};
  uint64_t custom = 0;
  bool operator==(const GradientStop&) const = default;
};
// A gradient as the drawing gave it, kept for painting later.
struct Gradient {
  std::string id;
  bool radial = false;
  bool userSpace = false;  // gradientUnits="userSpaceOnUse"
  double x1 = 0, y1 = 0, x2 = 1, y2 = 0;  // linear
  double cx = 0.5, cy = 0.5, r = 0.5, fx = 0.5, fy = 0.5;  // radial
  Matrix transform;
  int spread = 0;  // 0 pad, 1 reflect, 2 repeat
  std::vector<GradientStop> stops;
  bool operator==(const Gradient&) const = default;
};

struct Artboard {
  std::string name;
  Rect rect;
  Point rulerOrigin{0, 0};  // of the artboard's rulers, from its top left corner
  bool operator==(const Artboard&) const = default;
};

// ---- 3. Dictionary values -------------------------------------------------------------

enum class EntryType : int16_t {
  None = -1,
  Integer = 0,
  Boolean = 1,
  Real = 2,
  String = 3,
  Dict = 4,
  Array = 5,
  Binary = 6,
  Art = 7,
  UnicodeString = 8,
  Color = 9,
  Pointer = 10,
  Gradient = 11,
  CustomColor = 12,
  FillStyle = 13,
  StrokeStyle = 14,
  Symbol = 15,
};
const char* entryTypeName(EntryType t);

struct Binary {
  std::vector<uint8_t> bytes;
  bool operator==(const Binary&) const = default;
};
struct Color {
  int kind = 0;  // 0 gray, 1 rgb, 2 cmyk, 3 none
  double c[4] = {0, 0, 0, 0};
  bool operator==(const Color&) const = default;
};
// An address that a module stores for itself; it means nothing to another process and
// is not saved with the document.
struct Pointer {
  intptr_t address = 0;
  bool operator==(const Pointer&) const = default;
};
// A document's gradient or custom colour that a dictionary holds, by the handle of the
// colour resources (GradientRef or CustomColorRef bits). With `whole` the entry is a colour
// record of that kind (3 custom, 4 gradient) whose values (the tint, or the gradient's
// placement) `values` keeps as the record lays them out; otherwise the object alone. The
// object's name is kept beside the handle: a saved drawing names the object, and the entry
// finds it again by that name when the handle no longer names a live object.
struct ColorObject {
  int32_t kind = 0;
  bool whole = false;
  uint64_t object = 0;
  std::string name;
  std::array<uint64_t, 16> values{};
  bool operator==(const ColorObject&) const = default;
};
// A fill style, a stroke style or a symbol as an entry keeps it. The style's colour is
// kept as a colour entry keeps one: a plain colour, or a gradient or custom colour of the
// document (`object`); a symbol by its handle and its name (found by the name when the
// handle is stale, as after reading a saved drawing).
struct StyleEntry {
  enum class Kind : int32_t { Fill, Stroke, Symbol };
  Kind kind = Kind::Fill;
  Color color;
  std::optional<ColorObject> object;
  bool overprint = false;
  double width = 0, miterLimit = 0, dashOffset = 0;  // a stroke's
  std::vector<double> dashes;
  int32_t cap = 0, join = 0;
  uint64_t symbol = 0;
  std::string symbolName;
  bool operator==(const StyleEntry&) const = default;
};
// Everything a style entry holds but its colour object, as text (saved drawings,
// appearance inputs).
std::string styleEntryText(const StyleEntry& e);
// Reads styleEntryText back into `e` (its colour object and symbol name apart); false
// for text of no style entry.
bool readStyleEntryText(const std::string& text, StyleEntry& e);

// A value as a dictionary or array keeps it. A stored dictionary, array or art belongs
// to its container (a counted reference for dictionaries and arrays, the art itself for
// art, which lives outside every art tree).
using Value = std::variant<std::monostate, int32_t, bool, double, std::string, DictRef, ArrayRef,
                           Binary, ArtRef, std::u16string, Color, Pointer, ColorObject, StyleEntry>;
EntryType typeOf(const Value& v);

// ---- 4. The model ---------------------------------------------------------------------

struct MatchSpec {
  int16_t type = -1;  // -1: any type
  uint32_t whichAttr = 0;
  uint32_t attr = 0;
};

class Model {
 public:
  Model();
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // The process's model, which the host's suites act on.
  static Model& current();
  void clear();  // closes every document, frees every dictionary and set

  // Documents. A new document has one layer ("Layer 1") and one artboard.
  DocRef newDocument(std::string name, Rect artboard);
  HostErr closeDocument(DocRef d);
  std::vector<DocRef> documents() const;  // in opening order
  DocRef currentDocument() const;
  HostErr setCurrentDocument(DocRef d);
  bool valid(DocRef d) const;
  HostErr documentName(DocRef d, std::string& out) const;
  HostErr setDocumentName(DocRef d, std::string name);
  std::filesystem::path documentFile(DocRef d) const;
  void setDocumentFile(DocRef d, std::filesystem::path file);
  std::vector<Artboard>* artboards(DocRef d);
  std::vector<Gradient>* gradients(DocRef d);
  // The list to read only (what `gradients` gives may be changed, so it drops the names'
  // index), a gradient added at its end, the first index of a name (-1: none), and the
  // lowest number n at or above `from` whose "Gradient n" no gradient is named.
  const std::vector<Gradient>* gradientList(DocRef d) const;
  HostErr addGradient(DocRef d, Gradient g);
  int gradientNamed(DocRef d, const std::string& name);
  int freeGradientNumber(DocRef d);
  // One gradient to change in place but for its name (the names' index is kept), and the
  // notice a caller gives after renaming one.
  Gradient* gradientAt(DocRef d, int index);
  void gradientRenamed(DocRef d);
  HostErr documentDictionary(DocRef d, DictRef& out);  // counted reference for the caller
  bool documentModified(DocRef d) const;
  void setDocumentModified(DocRef d, bool m);
  bool includeStrokeInBounds(DocRef d) const;
  void setIncludeStrokeInBounds(DocRef d, bool on);
  DocRef documentOf(ArtRef a) const;

  // Layers, top first. A layer is kept as its group art (isLayerGroup).
  HostErr newLayer(DocRef d, PaintOrder order, LayerRef prep, LayerRef& out);
  HostErr deleteLayer(LayerRef l);
  // Moves a layer with its art and sublayers above, below or inside (on top or at the
  // bottom of) another layer of its document; never into itself or its own sublayers.
  HostErr moveLayer(LayerRef l, PaintOrder order, LayerRef target);
  std::vector<LayerRef> layers(DocRef d) const;  // top-level layers, top first
  std::vector<LayerRef> allLayers(DocRef d) const;  // preorder, sublayers included
  LayerRef currentLayer(DocRef d) const;
  HostErr setCurrentLayer(LayerRef l);
  LayerRef layerByTitle(DocRef d, std::string_view title) const;
  ArtRef layerGroup(LayerRef l) const;
  LayerRef layerOf(ArtRef a) const;  // the innermost layer holding the art
  LayerRef parentLayer(LayerRef l) const;
  bool valid(LayerRef l) const;
  HostErr layerTitle(LayerRef l, std::string& out) const;
  HostErr setLayerTitle(LayerRef l, std::string title);
  // visible/locked are the layer group's own hidden/locked attributes.
  HostErr layerFlag(LayerRef l, uint32_t attrBit, bool& on) const;
  HostErr setLayerFlag(LayerRef l, uint32_t attrBit, bool on);
  // A sublayer on top inside `parent`, or at its bottom.
  HostErr newSublayer(LayerRef parent, LayerRef& out, bool atBottom = false);
  // Options of a layer beside visible and editable (a new layer prints and previews and
  // is no template). They are the layer's own and saved with the document.
  enum class LayerOption { Printed, Preview, Template };
  HostErr layerOption(LayerRef l, LayerOption o, bool& on) const;
  HostErr setLayerOption(LayerRef l, LayerOption o, bool on);
  // A layer's colour in 16-bit components (red, green, blue), saved with the document.
  HostErr layerColor(LayerRef l, std::array<uint16_t, 3>& rgb) const;
  HostErr setLayerColor(LayerRef l, const std::array<uint16_t, 3>& rgb);

  // Artboards beyond the first: one of them is active (index into artboards()). Deleting
  // moves the active index with the list; the last artboard cannot be deleted.
  int activeArtboard(DocRef d) const;  // -1 for a dead document
  HostErr setActiveArtboard(DocRef d, int index);
  HostErr addArtboard(DocRef d, Artboard b, int& index);
  HostErr deleteArtboard(DocRef d, int index);
  // The page is the first artboard: a new size keeps its top-left corner.
  HostErr setPageSize(DocRef d, double width, double height);
  // The origin of the document's rulers (when no artboard's rulers are used), in artwork
  // coordinates; (0, 0) for a new document.
  Point rulerOrigin(DocRef d) const;
  HostErr setRulerOrigin(DocRef d, Point origin);
  // The origin of the document's print tiling (the page), in artwork coordinates.
  Point pageOrigin(DocRef d) const;
  HostErr setPageOrigin(DocRef d, Point origin);
  // The document's ruler units, as the host's unit codes (0 points, 1 inches, 2
  // centimetres, ... 11); saved with the document.
  int16_t rulerUnits(DocRef d) const;
  HostErr setRulerUnits(DocRef d, int16_t units);
  // The document's colour model (0 grey, 1 RGB, 2 CMYK; a new document is RGB) and its
  // scale factor (1 for an ordinary document, above 1 for a large canvas whose units stand
  // for that many points). Both are saved with the document and a change is a change of
  // the document (an undo step, the document-changed notice).
  int16_t colorModel(DocRef d) const;  // -1 for a dead document
  HostErr setColorModel(DocRef d, int16_t model);
  double documentScale(DocRef d) const;  // 0 for a dead document
  HostErr setDocumentScale(DocRef d, double scale);
  // The alignment key object: selected art the user marked; null when none, when it is
  // gone or no longer selected. Not saved.
  ArtRef keyArt(DocRef d) const;
  HostErr setKeyArt(DocRef d, ArtRef a);  // a null art clears it
  // The document's XMP packet as text (empty when none); saved with the document.
  HostErr xmp(DocRef d, std::string& out) const;
  HostErr setXmp(DocRef d, std::string packet);

  // Art.
  HostErr newArt(ArtType type, PaintOrder order, ArtRef prep, ArtRef& out);
  // order and prep as for newArt; prep may be null for AboveAll/BelowAll.
  HostErr newArtIn(DocRef d, ArtType type, PaintOrder order, ArtRef prep, ArtRef& out);
  HostErr disposeArt(ArtRef a);
  HostErr reorderArt(ArtRef a, PaintOrder order, ArtRef prep);
  HostErr duplicateArt(ArtRef a, PaintOrder order, ArtRef prep, ArtRef& out);
  // A duplicate outside every tree (for dictionaries), or into another document.
  HostErr duplicateDetached(ArtRef a, ArtRef& out);
  // New art outside every tree (a dictionary's art, an opacity mask's group).
  HostErr newDetachedArt(DocRef d, ArtType type, ArtRef& out);
  // The group outside every tree that holds an art's rendered appearance: changes of what
  // it holds change no document (see contentClock).
  HostErr newAppearanceArt(DocRef d, ArtRef& out);
  bool valid(ArtRef a) const;
  HostErr artType(ArtRef a, ArtType& out) const;
  ArtRef parent(ArtRef a) const;
  ArtRef firstChild(ArtRef a) const;
  ArtRef lastChild(ArtRef a) const;
  ArtRef nextSibling(ArtRef a) const;  // towards the back
  ArtRef prevSibling(ArtRef a) const;  // towards the front
  std::vector<ArtRef> children(ArtRef a) const;
  bool isLayerGroup(ArtRef a) const;
  bool isDetached(ArtRef a) const;  // lives in a dictionary
  HostErr userAttrs(ArtRef a, uint32_t which, uint32_t& out) const;
  HostErr setUserAttrs(ArtRef a, uint32_t which, uint32_t value);
  HostErr artName(ArtRef a, std::string& out, bool* isDefault = nullptr) const;
  HostErr setArtName(ArtRef a, std::string name);
  HostErr note(ArtRef a, std::string& out) const;  // kNoEntry when there is none
  HostErr setNote(ArtRef a, std::string text);
  HostErr deleteNote(ArtRef a);
  HostErr uuid(ArtRef a, uint64_t& out) const;
  ArtRef artByUuid(DocRef d, uint64_t id) const;
  // kind 4: the art and its descendants; any other kind: the art itself.
  HostErr timeStamp(ArtRef a, int kind, uint64_t& out) const;
  HostErr style(ArtRef a, Style& out) const;
  HostErr setStyle(ArtRef a, const Style& s);
  HostErr clipped(ArtRef a, bool& out) const;
  HostErr setClipped(ArtRef a, bool on);
  // Placed, raster, symbol and text art: a record of its source, an extent and a matrix.
  struct Record {
    std::string source;  // file of placed art, symbol name, plug-in group's owner
    Rect extent;  // before the matrix
    Matrix matrix;
    int width = 0, height = 0;  // raster pixels
    std::shared_ptr<const raster::Bitmap> bitmap;  // raster art's pixels (qxhost/RasterRecord.h)
    std::shared_ptr<const text::Story> story;  // a text frame's text (qxhost/Text.h)
    bool operator==(const Record&) const = default;
  };
  HostErr record(ArtRef a, Record& out) const;
  HostErr setRecord(ArtRef a, const Record& r);
  // Opacity mask of an art (a detached group), null when none.
  ArtRef maskOf(ArtRef a) const;
  HostErr setMask(ArtRef a, ArtRef detachedGroup);
  // Free-form attributes that a drawing carried and the model has no field for.
  std::map<std::string, std::string>* extras(ArtRef a);
  // The same to read: the art's record is not handed out for writing (nor copied by the
  // next snapshot).
  const std::map<std::string, std::string>* extras(ArtRef a) const;

  // Paths.
  HostErr segmentCount(ArtRef a, int& out) const;
  HostErr setSegmentCount(ArtRef a, int count);
  HostErr segments(ArtRef a, int first, int count, Segment* out) const;
  HostErr setSegments(ArtRef a, int first, int count, const Segment* in);
  HostErr insertSegments(ArtRef a, int after, int count, const Segment* in);  // after -1: at start
  HostErr deleteSegments(ArtRef a, int first, int count);
  HostErr closed(ArtRef a, bool& out) const;
  HostErr setClosed(ArtRef a, bool on);
  // Bezier piece n: anchor n, its out handle, the next in handle, the next anchor.
  HostErr bezier(ArtRef a, int n, Point out[4]) const;
  HostErr reversePath(ArtRef a);
  // Anchor selection: a path selected as a whole has every anchor selected; a path with
  // some of its anchors selected is selected, not fully. Selecting the last unselected
  // anchor makes the path fully selected, deselecting the last selected one deselects it.
  HostErr segmentSelected(ArtRef a, int i, bool& out) const;
  HostErr setSegmentSelected(ArtRef a, int i, bool on);
  const std::vector<Segment>* pathSegments(ArtRef a) const;

  // Walks. Art in document order: layers top first, each group's children front to
  // back, a group before its children. Layer groups themselves are not visited.
  void forEachArt(DocRef d, const std::function<void(ArtRef, int depth)>& f) const;
  std::vector<ArtRef> matching(DocRef d, const std::vector<MatchSpec>& specs) const;
  // Whether any art below `group` that is no layer group is selected (a text frame's
  // path too), answered from the selection rather than a walk of the group.
  bool hasSelectedBelow(ArtRef group) const;
  // Whether any art of document d's tree is selected, answered from the selection.
  bool anySelected(DocRef d) const;
  void deselectAll(DocRef d);

  // Bounds. An empty art has an empty rectangle (left > right).
  HostErr artBounds(ArtRef a, uint32_t flags, Rect& out) const;
  HostErr transformBounds(ArtRef a, const Matrix* m, uint32_t flags, Rect& out) const;
  // Transforms any art: paths' segments, records' matrices, groups' members.
  HostErr transformArt(ArtRef a, const Matrix& m, double lineScale, uint32_t flags);

  // Dictionaries and arrays: counted. A new one has a count of 1.
  DictRef newDictionary();
  ArrayRef newArray();
  HostErr addRef(DictRef d);
  HostErr release(DictRef d);
  HostErr addRef(ArrayRef a);
  HostErr release(ArrayRef a);
  int refCount(DictRef d) const;
  bool valid(DictRef d) const;
  bool valid(ArrayRef a) const;
  // The art's dictionary, made when asked for; counted reference for the caller.
  HostErr artDictionary(ArtRef a, DictRef& out);
  bool hasDictionary(ArtRef a) const;  // one with at least one entry
  HostErr set(DictRef d, std::string_view key, Value v);  // the dictionary takes ownership
  const Value* get(DictRef d, std::string_view key) const;
  HostErr remove(DictRef d, std::string_view key);
  std::vector<std::string> keys(DictRef d) const;  // sorted
  // The entries themselves, sorted by key (null for a disposed dictionary); good until the
  // dictionary next changes. For walking a dictionary without copying its keys.
  const std::map<std::string, Value, std::less<>>* entries(DictRef d) const;
  HostErr copyDictionary(DictRef from, DictRef& out);  // deep copy, count 1
  HostErr copyEntries(DictRef from, DictRef to);
  HostErr arraySize(ArrayRef a, int& out) const;
  const Value* at(ArrayRef a, int i) const;
  HostErr setAt(ArrayRef a, int i, Value v);
  HostErr insertAt(ArrayRef a, int i, Value v);  // i == size appends
  HostErr removeAt(ArrayRef a, int i);
  HostErr copyArray(ArrayRef from, ArrayRef& out);
  // A value's deep copy (dictionaries, arrays and art copied, not shared).
  Value copyValue(const Value& v);
  // Whether a live dictionary or array holds an entry naming the colour object `o` (its
  // handle, or its kind and name for an entry read from a drawing that has no handle yet):
  // such an object is in use, as art painting with it is.
  bool holdsColorObject(const ColorObject& o) const;

  // Art sets: lists of art references.
  SetRef newArtSet();
  HostErr disposeArtSet(SetRef s);
  std::vector<ArtRef>* artSet(SetRef s);

  uint64_t clock() const;  // the last time stamp given out
  // Moves whenever an art or document handle may have died (art disposed of, a document
  // closed, a snapshot put back): while it stays, every handle valid before still is.
  uint64_t handleDeaths() const;
  // The last time stamp given to a change of the documents' content: art in their trees or
  // kept in dictionaries, their settings; rendered appearances are no content, and neither
  // is which art is selected or targeted.
  uint64_t contentClock() const;
  // The last time stamp given to a change of the selection alone (art selected, deselected,
  // targeted, anchors selected) in the documents' content.
  uint64_t selectionClock() const;

  // The documents, art, dictionaries and arrays as they are now, and back (undo). Handles
  // of what existed then work again after a restore; handles of what was made since die.
  // Art sets are the callers' own and are left alone; time stamps keep moving forward.
  struct Snapshot;
  std::shared_ptr<const Snapshot> snapshot() const;
  // About the bytes `s` holds of its own, beyond what it shares with `base` (none: all).
  static size_t snapshotBytes(const Snapshot& s, const Snapshot* base);
  void restore(const Snapshot& s);

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  // The model's records, read-only through a const model: what a const member reads is
  // never taken as written (snapshots go by what was handed out for writing).
  class ImplPtr {
   public:
    explicit ImplPtr(Impl* p) : p_(p) {}
    Impl* operator->() { return p_; }
    const Impl* operator->() const { return p_; }
    Impl& operator*() { return *p_; }
    const Impl& operator*() const { return *p_; }
    Impl* get() { return p_; }

   private:
    Impl* p_;
  };
  ImplPtr impl_;
};

// ---- 5. Reading the tree ----------------------------------------------------------------

// A read-only walk for the renderer, the SVG writer and the tree dump: an art's own values
// by reference (good until the model next changes) and its neighbours. It takes live art
// only, as a walk reaches it from a document's layers along these links: no handle is
// checked, which keeps drawing and saving large documents fast.
class ArtWalk {
 public:
  explicit ArtWalk(const Model& m);
  ArtType type(ArtRef a) const;
  uint32_t attrs(ArtRef a) const;
  bool isLayer(ArtRef a) const;
  const std::string& name(ArtRef a) const;
  const std::optional<std::string>& note(ArtRef a) const;
  uint64_t uuid(ArtRef a) const;
  const std::vector<Segment>& segments(ArtRef a) const;
  bool closed(ArtRef a) const;
  bool clipped(ArtRef a) const;
  const Style& style(ArtRef a) const;
  const Model::Record& record(ArtRef a) const;
  const std::map<std::string, std::string>& extras(ArtRef a) const;
  ArtRef mask(ArtRef a) const;  // null when none
  DictRef dictionary(ArtRef a) const;  // null when the art has none with an entry
  // A layer's options that differ from a new layer's: 0x1 not printed, 0x2 outline view,
  // 0x4 a template.
  uint32_t layerOptionsChanged(ArtRef a) const;
  // A layer's colour when it was set ("RRRRGGGGBBBB" in hex), else empty.
  std::string layerColorChanged(ArtRef a) const;
  ArtRef parent(ArtRef a) const;
  ArtRef first(ArtRef a) const;  // frontmost child
  ArtRef last(ArtRef a) const;
  ArtRef next(ArtRef a) const;  // towards the back
  ArtRef prev(ArtRef a) const;

 private:
  const Model::Impl& m_;
};

// What opening a drawing puts back of art it has just made, exactly as the drawing saved
// it (numbers the SVG reader cannot give exactly, corner flags, UUIDs): written in place,
// with no new stamp and nothing told, as the art is being read, not edited.
class ArtLoad {
 public:
  ArtLoad(Model& m, ArtRef a);
  std::vector<Segment>& segments();
  bool& closed();
  bool& clipped();
  Style& style();
  void setUuid(uint64_t id);  // art made later never repeats it

 private:
  Model::Impl& m_;
  uint32_t slot_;
};

// ---- 6. Drawings in and out -------------------------------------------------------------

// Opens an SVG file as a new document; what the model cannot represent is named in
// `warnings`, one line per kind. On failure answers a null document and sets `error`.
DocRef openSvg(Model& m, const std::filesystem::path& file, std::vector<std::string>& warnings,
               std::string& error);
DocRef openSvgText(Model& m, std::string_view text, std::string name,
                   std::vector<std::string>& warnings, std::string& error);
// Writes a document as SVG; what SVG cannot hold goes into a namespaced metadata element.
bool saveSvg(Model& m, DocRef d, const std::filesystem::path& file, std::string& error);
std::string svgText(Model& m, DocRef d);
// Renders the artboard (or `area`, in document coordinates) at `scale` pixels per point
// to a PNG file.
bool renderPng(Model& m, DocRef d, const std::filesystem::path& file, double scale,
               std::string& error, const Rect* area = nullptr);
// The same into RGBA rows (premultiplied ARGB32 as cairo keeps it), for tests.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};
Pixels renderPixels(Model& m, DocRef d, double scale, const Rect* area = nullptr);
// Isolated art (opacity, blending, masks, clipping, knockout) is painted in a group the
// size of its ink; on, in a group of the whole view instead (the same picture, slower:
// for tests to compare with).
void setWholeViewGroups(bool on);
// One line per art: depth, type, name, attributes, bounds.
std::string dumpTree(Model& m, DocRef d);

}  // namespace qxhost::doc
