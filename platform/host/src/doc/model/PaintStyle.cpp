// Path style records over the model's styles, and the colour visitor.
#include "qxhost/PaintStyle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "doc/io/GroupPaint.h"
#include "qxhost/Color.h"
#include "qxhost/ColorResources.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Mesh.h"

namespace qxhost::paint {

using namespace qxhost::doc;

namespace {

// Translates between the model's Style and Paint and the host's path style and colour records, and
// walks art so that a callback can rewrite its colours. colorOf and paintOf are the two directions
// the rest builds on: toRecord and fromRecord call them for fill and stroke, pathStyle and
// setPathStyle apply those to a piece of art, and adjustColors sends a paint out through one and
// back through the other. A Paint made from a record keeps the record's raw colour bytes beside
// its resolved RGB, so it reads back as it was given; the size check here is what those memcpy
// calls rely on.
static_assert(sizeof(Paint::hostValues) == sizeof(HostColorValues));

using color::handleOf;  // handles of the colour resources (qxhost/ColorResources.h)
using color::refOf;

// A gradient of a drawing as the host's gradient colour: as drawn, in page coordinates.
void drawingGradient(DocRef d, const Paint& p, const Matrix& gm, ArtRef a, HostGradientStyle& out) {
  color::GradientRef g;
  color::Resources::current().gradientHandle(d, p.gradient, g);
  out.gradient = handleOf<HostGradientHandle>(g);
  out.matrix = {gm.a, gm.b, gm.c, gm.d, gm.tx, gm.ty};
  Model& m = Model::current();
  const auto* list = m.gradientList(d);
  // A missing list or an index outside it ends here with the handle and matrix already set; only
  // the placement that gradientOnPage writes is left out.
  if (!list || p.gradient < 0 || static_cast<size_t>(p.gradient) >= list->size()) return;
  const Gradient& gr = (*list)[p.gradient];
  Matrix space;
  // Without the art (or its box) a gradient in box units reads over the unit square.
  if (!gradientSpace(m, a, gr, gm, space)) space = gr.transform.then(gm);
  gradientOnPage(gr, space, out);
}

// Gray counts ink, so 0 is white and 0.25 gives 0.75 in all three channels. Kinds other than gray
// and four-ink are read through c.c.three, so the result has meaning only for kThree among them.
Rgb processRgb(const HostColor& c) {
  switch (c.kind) {
    case colorkind::kGray: {
      double v = 1 - std::clamp(c.c.gray, 0.0, 1.0);
      return {v, v, v};
    }
    case colorkind::kFour: {
      auto ink = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
      const float in[4] = {ink(c.c.four.cyan), ink(c.c.four.magenta), ink(c.c.four.yellow),
                           ink(c.c.four.black)};
      float out[3];
      if (color::convertSample(hostcolor::kCMYK, in, hostcolor::kRGB, out) == hosterr::kNoError)
        return {out[0], out[1], out[2]};
      // Without the CMYK profile: the plain subtractive equivalent.
      double k = 1 - std::clamp(c.c.four.black, 0.0, 1.0);
      // Cyan 0.5 with black 0.2 and no other ink: k is 0.8 and the result is {0.4, 0.8, 0.8}.
      return {(1 - std::clamp(c.c.four.cyan, 0.0, 1.0)) * k,
              (1 - std::clamp(c.c.four.magenta, 0.0, 1.0)) * k,
              (1 - std::clamp(c.c.four.yellow, 0.0, 1.0)) * k};
    }
    default:
      return {std::clamp(c.c.three.red, 0.0, 1.0), std::clamp(c.c.three.green, 0.0, 1.0),
              std::clamp(c.c.three.blue, 0.0, 1.0)};
  }
}

}  // namespace

// A hostKind of 0 or more marks a paint that came in through paintOf, and its stored bytes are
// handed back. Since that is tested before p.kind, a paint that is switched off still returns the
// colour it was given. gm and a matter only for a gradient without stored bytes.
HostColor colorOf(DocRef d, const Paint& p, const Matrix& gm, ArtRef a) {
  HostColor c{};
  if (p.hostKind >= 0) {
    c.kind = p.hostKind;
    std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
    if (c.kind == colorkind::kGradient) {
      // The document's handle of the gradient (also after the document was reopened).
      color::GradientRef g;
      color::Resources::current().gradientHandle(d, p.gradient, g);
      // Only the handle is replaced; origin, angle, length and matrix stay as they were stored.
      c.c.gradient.gradient = handleOf<HostGradientHandle>(g);
    }
    return c;
  }
  switch (p.kind) {
    case Paint::Kind::None: c.kind = colorkind::kNone; break;
    case Paint::Kind::Color:
      c.kind = colorkind::kThree;
      c.c.three = {p.color.r, p.color.g, p.color.b};
      break;
    case Paint::Kind::Gradient:
      c.kind = colorkind::kGradient;
      drawingGradient(d, p, gm, a, c.c.gradient);
      break;
  }
  return c;
}

// Works on a local Paint and assigns out last, so a refused colour leaves the caller's paint
// alone. The colour is checked even when painted is false. A HostColor carries no overprint, so
// callers set that afterwards.
HostErr paintOf(DocRef d, const HostColor& c, bool painted, Paint& out) {
  Paint p;
  p.hostKind = c.kind;
  std::memcpy(p.hostValues.data(), &c.c, sizeof c.c);
  color::Resources& res = color::Resources::current();
  switch (c.kind) {
    case colorkind::kGray:
    case colorkind::kFour:
    case colorkind::kThree:
      p.kind = Paint::Kind::Color;
      p.color = processRgb(c);
      break;
    // A pattern counts as painted but gets no RGB here; hostKind is what tells it from a real
    // colour, and paintRgb refuses it on that ground.
    case colorkind::kPattern: p.kind = Paint::Kind::Color; break;
    case colorkind::kCustom: {
      double rgb[3];
      // A nonzero return means the colour did not resolve. The RGB kept from this call is what
      // paintRgb falls back on if the colour later goes away.
      if (res.customColorRGB(refOf<color::CustomColorRef>(c.c.custom.color), c.c.custom.tint, rgb))
        return hosterr::kBadParameter;
      p.kind = Paint::Kind::Color;
      p.color = {rgb[0], rgb[1], rgb[2]};
      break;
    }
    case colorkind::kGradient: {
      DocRef gd;
      int index = 0;
      // The paint stores only an index into its own document's gradients, so a gradient of another
      // document is refused: the same index would name something else here.
      if (res.gradientIndex(refOf<color::GradientRef>(c.c.gradient.gradient), gd, index) || gd != d)
        return hosterr::kBadParameter;
      p.kind = Paint::Kind::Gradient;
      p.gradient = index;
      break;
    }
    case colorkind::kNone: p.kind = Paint::Kind::None; break;
    default: return hosterr::kBadParameter;
  }
  // Only kind is switched off. hostKind and the stored bytes stay, so an unpainted four-ink fill
  // reads back unpainted with the same inks.
  if (!painted) p.kind = Paint::Kind::None;
  out = p;
  return hosterr::kNoError;
}


HostErr toRecord(DocRef d, const Style& s, HostPathStyle& out, ArtRef a) {
  HostPathStyle r{};
  r.fillPaint = s.fill.kind != Paint::Kind::None;
  r.fill.color = colorOf(d, s.fill, s.fillGradientMatrix, a);
  r.fill.overprint = s.fill.overprint;
  r.strokePaint = s.stroke.kind != Paint::Kind::None;
  r.stroke.color = colorOf(d, s.stroke, s.strokeGradientMatrix, a);
  r.stroke.overprint = s.stroke.overprint;
  r.stroke.width = s.strokeWidth;
  r.stroke.dash.offset = s.dashOffset;
  // A longer dash list is cut to kHostDashCount entries, and the copy below uses the cut length.
  r.stroke.dash.length = static_cast<int16_t>(std::min<size_t>(s.dash.size(), kHostDashCount));
  std::copy_n(s.dash.begin(), r.stroke.dash.length, r.stroke.dash.array);
  r.stroke.cap = s.cap;
  r.stroke.join = s.join;
  r.stroke.miterLimit = s.miterLimit;
  r.evenOdd = s.evenOdd;
  r.resolution = s.resolution;
  out = r;
  return hosterr::kNoError;
}

// t starts as a copy of s, so fields the record has no place for, such as the gradient matrices,
// are kept. s is assigned only at the end: a bad stroke colour after a good fill changes nothing.
HostErr fromRecord(DocRef d, const HostPathStyle& in, Style& s) {
  const HostStrokeStyle& k = in.stroke;
  // Written as !(width >= 0) so that NaN is refused along with negative widths.
  if (!(k.width >= 0) || k.dash.length < 0 || k.dash.length > kHostDashCount || k.cap < 0 ||
      k.cap > 2 || k.join < 0 || k.join > 2)
    return hosterr::kBadParameter;
  Style t = s;
  if (HostErr e = paintOf(d, in.fill.color, in.fillPaint, t.fill)) return e;
  if (HostErr e = paintOf(d, k.color, in.strokePaint, t.stroke)) return e;
  // Must follow paintOf, which replaces the whole Paint and its overprint with it.
  t.fill.overprint = in.fill.overprint != 0;
  t.stroke.overprint = k.overprint != 0;
  t.strokeWidth = k.width;
  t.dash.assign(k.dash.array, k.dash.array + k.dash.length);
  t.dashOffset = k.dash.offset;
  t.cap = k.cap;
  t.join = k.join;
  t.miterLimit = k.miterLimit;
  t.evenOdd = in.evenOdd != 0;
  t.resolution = in.resolution;
  s = t;
  return hosterr::kNoError;
}

// Going through toRecord makes the defaults those of a default Style, with no second list to keep
// in step.
void initialPathStyle(HostPathStyle& out) { toRecord({}, Style{}, out); }

namespace {
// A group with paint of its own paints (and reads) as its topmost fill and stroke: the
// group's style with those paints, and which fields they are (-1: none of that kind).
bool ownGroupPaint(Model& m, ArtRef a, const Style& own, Style& s, int& fill, int& stroke,
                   std::vector<svg::GroupPaintField>& fields) {
  ArtType t = ArtType::Unknown;
  const auto* extras = std::as_const(m).extras(a);
  if (m.artType(a, t) || t != ArtType::Group || !extras) return false;
  fields = svg::readGroupPaint(*extras);
  if (fields.empty()) return false;
  // The lowest index of each kind is the topmost field. Fields in the order stroke, fill, fill
  // give stroke 0 and fill 1.
  fill = stroke = -1;
  for (size_t i = 0; i < fields.size(); ++i) {
    int& first = fields[i].stroke ? stroke : fill;
    if (first < 0) first = static_cast<int>(i);
  }
  s = own;
  // Both kinds are cleared first, so a kind without a field reads as unpainted and not as the
  // group's own style.
  s.fill.kind = s.stroke.kind = Paint::Kind::None;
  for (int i : {fill, stroke}) {
    if (i < 0) continue;
    const Style f = svg::groupFieldStyle(fields[static_cast<size_t>(i)]);
    if (fields[static_cast<size_t>(i)].stroke) takeStrokePaint(s, f);
    else takeFillPaint(s, f);
  }
  return true;
}
}  // namespace

// advancedFill is written only once the style has been read. When it comes back true, the record
// still holds the art's ordinary style, without the shading.
HostErr pathStyle(ArtRef a, HostPathStyle& out, bool& advancedFill) {
  Model& m = Model::current();
  Style s;
  if (HostErr e = m.style(a, s)) return e;
  {
    Style painted;
    int fill = -1, stroke = -1;
    std::vector<svg::GroupPaintField> fields;
    if (ownGroupPaint(m, a, s, painted, fill, stroke, fields)) {
      advancedFill = false;
      return toRecord(m.documentOf(a), painted, out, a);
    }
  }
  // A freeform gradient (a smooth shading) is a fill the record cannot hold.
  std::vector<mesh::ShadingPoint> shading;
  advancedFill = mesh::shading(m, a, shading) == 0 && !shading.empty();
  return toRecord(m.documentOf(a), s, out, a);
}

// A gradient paint of negative length is laid across the art: a linear one through the
// centre of its bounds along its angle, as long as the bounds' extent in that direction; a
// radial one about the centre with half the longer side as its radius. The matrix and the
// highlight stay as given.
void fitGradient(const Rect& b, HostColor& c, bool radial) {
  // Empty bounds give nothing to fit to, so the negative length is then left in place.
  if (c.kind != colorkind::kGradient || !(c.c.gradient.length < 0) || b.empty()) return;
  HostGradientStyle& g = c.c.gradient;
  const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  const double w = b.right - b.left, h = b.top - b.bottom;
  if (radial) {
    g.origin = {cx, cy};
    g.length = std::max(w, h) / 2;
    return;
  }
  const double a = g.angle * std::numbers::pi / 180;
  const double dx = std::cos(a), dy = std::sin(a);
  // Bounds 200 wide and 100 high from (0, 0), at 45 degrees: the length is about 212.1 and the
  // origin, half of that back from the centre (100, 50), is (25, -25). At 0 degrees the length is
  // 200 and the origin lies on the left edge.
  g.length = std::fabs(w * dx) + std::fabs(h * dy);
  g.origin = {cx - dx * g.length / 2, cy - dy * g.length / 2};
}

// The result goes to one of two places: the art's style, or, for a group with paint of its own,
// the field text in its extras. Either way the caller's record is left as it is, since fitting
// works on a copy.
HostErr setPathStyle(ArtRef a, const HostPathStyle& in) {
  Model& m = Model::current();
  Style s;
  if (HostErr e = m.style(a, s)) return e;
  HostPathStyle fitted = in;
  // Only a gradient of negative length is fitted to the art's bounds.
  const auto fits = [](const HostColor& c) {
    return c.kind == colorkind::kGradient && c.c.gradient.length < 0;
  };
  Rect b;
  // If the bounds cannot be had, the negative length is passed on as given and the call continues.
  if ((fits(in.fill.color) || fits(in.stroke.color)) &&
      m.artBounds(a, bounds::kNoStroke, b) == hosterr::kNoError) {
    const auto radial = [&](const HostColor& c) {
      DocRef gd;
      int index = -1;
      // A gradient that does not resolve counts as linear here; refusing it is left to paintOf.
      if (c.kind != colorkind::kGradient || c.c.gradient.gradient == nullptr ||
          color::Resources::current().gradientIndex(
              refOf<color::GradientRef>(c.c.gradient.gradient), gd, index) != hosterr::kNoError)
        return false;
      const auto* list = m.gradientList(gd);
      return list != nullptr && index >= 0 && static_cast<size_t>(index) < list->size() &&
             (*list)[static_cast<size_t>(index)].radial;
    };
    fitGradient(b, fitted.fill.color, radial(fitted.fill.color));
    fitGradient(b, fitted.stroke.color, radial(fitted.stroke.color));
  }
  Style painted;
  int fill = -1, stroke = -1;
  std::vector<svg::GroupPaintField> fields;
  if (ownGroupPaint(m, a, s, painted, fill, stroke, fields)) {
    // The record's fill and stroke go into the group's topmost fields (a kind the group has
    // no field of gets one, over the members); the group's style keeps its own paint.
    const Style read = painted;
    if (HostErr e = fromRecord(m.documentOf(a), fitted, painted)) return e;
    svg::GroupPaintField probe;
    // Old and new paint are compared after both pass through groupFieldStyle, once as a stroke
    // field and once as a fill field, so each kind is judged alone. The probe's stroke flag
    // carries over from line to line, so the order of these steps matters.
    probe.paint = read;
    const Style readFill = svg::groupFieldStyle(probe);
    probe.stroke = true;
    const Style readStroke = svg::groupFieldStyle(probe);
    probe.paint = painted;
    const bool strokeSame = svg::groupFieldStyle(probe) == readStroke;
    probe.stroke = false;
    const bool fillSame = svg::groupFieldStyle(probe) == readFill;
    const auto place = [&](bool isStroke, int at) -> svg::GroupPaintField& {
      // The reference returned points into fields, and an insertion invalidates earlier ones, so
      // each is used up before the next call.
      if (at >= 0) return fields[static_cast<size_t>(at)];
      svg::GroupPaintField made;
      made.stroke = isStroke;
      fields.insert(fields.begin(), made);
      return fields.front();
    };
    // An unpainted fill adds no field where there was none, but is written into an existing field,
    // which stays in the list.
    if (!fillSame && (painted.fill.kind != Paint::Kind::None || fill >= 0)) {
      svg::GroupPaintField& f = place(false, fill);
      // The new fill went in at the front and pushed the stroke down: with a lone stroke field at
      // 0, the stroke is now at 1. The stroke step needs no such correction, because fill is not
      // used after it.
      if (fill < 0 && stroke >= 0) ++stroke;
      f.visible = true;
      takeFillPaint(f.paint, painted);
    }
    if (!strokeSame && (painted.stroke.kind != Paint::Kind::None || stroke >= 0)) {
      svg::GroupPaintField& f = place(true, stroke);
      f.visible = true;
      takeStrokePaint(f.paint, painted);
    }
    (*m.extras(a))[svg::kGroupPaintKey] = svg::groupPaintText(fields);
    // s is still the group's own style, so setStyle writes its paint back unchanged.
    s.resolution = painted.resolution;
    return m.setStyle(a, s);
  }
  if (HostErr e = fromRecord(m.documentOf(a), fitted, s)) return e;
  return m.setStyle(a, s);
}

Rgb colorRgb(const HostColor& c) { return processRgb(c); }

// Kinds 0 to 3 are gray, RGB, four inks and none, the numbering hostColor reads back. Components
// are passed on unclamped; for other kinds c is left untouched.
bool plainColor(const HostColor& h, Color& c) {
  switch (h.kind) {
    case colorkind::kGray: c = {0, {h.c.gray, 0, 0, 0}}; return true;
    case colorkind::kThree:
      c = {1, {h.c.three.red, h.c.three.green, h.c.three.blue, 0}};
      return true;
    case colorkind::kFour:
      c = {2, {h.c.four.cyan, h.c.four.magenta, h.c.four.yellow, h.c.four.black}};
      return true;
    case colorkind::kNone: c = {3, {0, 0, 0, 0}}; return true;
    default: return false;
  }
}

// Kind 3 and any number outside 0 to 2 become kNone.
HostColor hostColor(const Color& c) {
  HostColor h{};
  switch (c.kind) {
    case 0: h.kind = colorkind::kGray, h.c.gray = c.c[0]; break;
    case 1: h.kind = colorkind::kThree, h.c.three = {c.c[0], c.c[1], c.c[2]}; break;
    case 2: h.kind = colorkind::kFour, h.c.four = {c.c[0], c.c[1], c.c[2], c.c[3]}; break;
    default: h.kind = colorkind::kNone; break;
  }
  return h;
}

// A custom colour is looked up again on each call, so an edit to it shows without the style being
// rewritten. When the result is false, out is not written.
bool paintRgb(const Paint& p, Rgb& out) {
  if (p.kind != Paint::Kind::Color || p.hostKind == colorkind::kPattern) return false;
  if (p.hostKind == colorkind::kCustom) {
    HostColor c{};
    std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
    double rgb[3];
    // A custom colour that is gone paints as it last did.
    out = color::Resources::current().customColorRGB(refOf<color::CustomColorRef>(c.c.custom.color),
                                                     c.c.custom.tint, rgb)
              ? p.color
              : Rgb{rgb[0], rgb[1], rgb[2]};
    return true;
  }
  out = p.color;
  return true;
}

HostErr adjustColors(ArtRef a, HostAdjustColorProc visit, void* userData, int32_t flags,
                     bool& modified) {
  Model& m = Model::current();
  if (!visit || !m.valid(a)) return hosterr::kBadParameter;
  modified = false;
  HostErr result = hosterr::kNoError;
  // One paint through the visitor; true when it changed and may be written.
  auto one = [&](DocRef d, Paint& p, const Matrix& gm, ArtRef x) {
    HostColor c = colorOf(d, p, gm, x);
    HostBool altered = 0;
    visit(&c, userData, &result, &altered);
    // An error drops the change reported with it. In read-only mode the visitor still sees the
    // colour, but its change is ignored.
    if (result || !altered || (flags & hostvisit::kReadOnly)) return false;
    Paint q;
    // A colour that paintOf refuses is skipped without an error, and the walk goes on.
    if (paintOf(d, c, true, q)) return false;
    q.overprint = p.overprint;
    p = q;
    return true;
  };
  std::vector<ArtRef> stack{a};
  // A symbol's colours live in its definition, which all its instances share: it is visited
  // once however many of them the art holds, and a change shows in every instance.
  std::vector<ArtRef> definitionsSeen;
  while (!stack.empty() && !result) {
    ArtRef x = stack.back();
    stack.pop_back();
    ArtType t = ArtType::Unknown;
    m.artType(x, t);
    if (t == ArtType::Path || t == ArtType::CompoundPath) {
      Style s;
      m.style(x, s);
      DocRef d = m.documentOf(x);
      bool changed = false;
      if (!(flags & hostvisit::kNoFills) && s.fill.kind != Paint::Kind::None)
        changed |= one(d, s.fill, s.fillGradientMatrix, x);
      // An error from the fill's visit keeps the stroke from being visited.
      if (!result && !(flags & hostvisit::kNoStrokes) && s.stroke.kind != Paint::Kind::None)
        changed |= one(d, s.stroke, s.strokeGradientMatrix, x);
      if (changed) {
        m.setStyle(x, s);
        modified = true;
      }
    } else if (t == ArtType::Group || t == ArtType::PluginGroup) {
      std::vector<ArtRef> kids = m.children(x);
      // Pushed in reverse because the stack pops from its end: children A, B, C are visited in
      // that order.
      stack.insert(stack.end(), kids.rbegin(), kids.rend());
    } else if (t == ArtType::Symbol) {
      const color::Resources& res = color::Resources::current();
      const ArtRef def = res.symbolDefinition(res.symbolOf(x));
      if (m.valid(def) &&
          std::find(definitionsSeen.begin(), definitionsSeen.end(), def) == definitionsSeen.end()) {
        // Recorded when pushed, so a definition that contains an instance of itself cannot keep
        // the walk going.
        definitionsSeen.push_back(def);
        stack.push_back(def);
      }
    }
    if (!result && (flags & hostvisit::kEffects)) {
      // A flag of its own keeps an earlier true in modified, whatever the call writes.
      bool fxChanged = false;
      fx::adjustColors(x, visit, userData, flags, &fxChanged);
      modified |= fxChanged;
    }
  }
  return result;
}

}  // namespace qxhost::paint
