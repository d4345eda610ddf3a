// Saving and reading the colour resources of a document (see ColorResourcesSvg.h).
//
//   <qx:colors>
//     <qx:custom name=".." kind="0" flags="1" c="c m y k"/>
//     <qx:gradient name=".." radial="0" stops="offset r g b opacity midpoint ..."/>
//     <qx:pattern name=".."><qx:snap ../></qx:pattern>
//     <qx:symbol name=".." centre="1"><qx:snap ../></qx:symbol>   (centre: instances show
//                                                                   their centre point)
//     <qx:swatch name=".." kind="5" v="..." ref=".." selected="1"/>
//     <qx:swatchgroup name=".." kind="0" members="0 3 4" selected="1"/>
//   </qx:colors>
//
// A swatch's colour names its custom colour or pattern by name and its gradient by index;
// v holds the kind's numbers (components; tint; or the gradient's or pattern's placement).
// A swatch group names its swatches by their index in the list.
#include "doc/io/ColorResourcesSvg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "doc/io/SvgMeta.h"
#include "qxhost/ColorResources.h"

namespace qxhost::color {

using doc::DocRef;
using doc::Model;
using doc::svg::escapeXml;
using doc::svg::num;
using doc::svg::prop;

namespace {

std::string nums(std::initializer_list<double> v) {
  std::string s;
  for (double x : v) s += (s.empty() ? "" : " ") + num(x);
  return s;
}

// The value is escaped here, so callers pass names as they are and must not escape them first.
std::string attr(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + escapeXml(value) + "\"";
}

// The numbers a colour of each kind keeps, in one order for writing and reading.
std::vector<double*> colorNumbers(HostColor& c) {
  // The pointers lead into the caller's colour, so one list serves both writing and reading; they
  // are valid only while that colour lives. The kind must be set before the call, as it selects
  // the member used. Reordering a list would change the meaning of drawings already saved.
  switch (c.kind) {
    case colorkind::kGray: return {&c.c.gray};
    case colorkind::kFour:
      return {&c.c.four.cyan, &c.c.four.magenta, &c.c.four.yellow, &c.c.four.black};
    case colorkind::kThree: return {&c.c.three.red, &c.c.three.green, &c.c.three.blue};
    case colorkind::kCustom: return {&c.c.custom.tint};
    case colorkind::kGradient: {
      HostGradientStyle& g = c.c.gradient;
      return {&g.origin.h,  &g.origin.v,  &g.angle,       &g.length,
              &g.matrix.a,  &g.matrix.b,  &g.matrix.c,    &g.matrix.d,
              &g.matrix.tx, &g.matrix.ty, &g.hiliteAngle, &g.hiliteLength};
    }
    case colorkind::kPattern: {
      HostPatternStyle& p = c.c.pattern;
      return {&p.shiftDistance, &p.shiftAngle,  &p.scale.h,      &p.scale.v,     &p.rotate,
              &p.reflectAngle,  &p.shearAngle,  &p.shearAxis,    &p.transform.a, &p.transform.b,
              &p.transform.c,   &p.transform.d, &p.transform.tx, &p.transform.ty};
    }
    // Other kinds keep no numbers, so their v attribute is written empty and reads back as nothing
    // to fill.
    default: return {};
  }
}

std::string swatchXml(Resources& r, DocRef d, SwatchRef s) {
  std::string name;
  HostColor c;
  r.swatchName(s, name);
  r.swatchColor(s, c);
  std::string out = "<qx:swatch" + attr("name", name) + attr("kind", std::to_string(c.kind));
  std::string v;
  for (double* x : colorNumbers(c)) v += (v.empty() ? "" : " ") + num(*x);
  out += attr("v", v);
  std::string ref;
  if (c.kind == colorkind::kCustom) {
    r.customColorName(refOf<CustomColorRef>(c.c.custom.color), ref);
  } else if (c.kind == colorkind::kGradient && c.c.gradient.gradient) {
    // The index refers to the gradient's place in the document's list, which is why reading
    // restores that order before it reads the swatches. It stays -1 if the lookup does not set it.
    DocRef gd;
    int index = -1;
    r.gradientIndex(refOf<GradientRef>(c.c.gradient.gradient), gd, index);
    ref = std::to_string(index);
  } else if (c.kind == colorkind::kPattern) {
    r.patternName(refOf<PatternRef>(c.c.pattern.pattern), ref);
    if (c.c.pattern.reflect) out += attr("reflect", "1");
  }
  if (!ref.empty()) out += attr("ref", ref);
  const auto sel = r.selectedSwatches(d);
  if (std::find(sel.begin(), sel.end(), s) != sel.end()) out += attr("selected", "1");
  return out + "/>";
}

}  // namespace

// Writes the resources in the order they depend on each other: swatches name custom colours,
// gradients and patterns, and groups name swatches. The document must have a gradient list, as the
// pointer is dereferenced directly.
std::string resourcesXml(Model& m, DocRef d) {
  Resources& r = Resources::current();
  std::string out;
  for (CustomColorRef c : r.customColors(d)) {
    CustomColor v;
    std::string name;
    r.customColor(c, v);
    r.customColorName(c, name);
    out += "<qx:custom" + attr("name", name) +
           attr("kind", std::to_string(static_cast<int>(v.kind))) +
           attr("flags", std::to_string(v.flags)) +
           attr("c", nums({v.c[0], v.c[1], v.c[2], v.c[3]})) + "/>";
  }
  for (const doc::Gradient& g : *m.gradients(d)) {
    std::string stops;
    for (const doc::GradientStop& s : g.stops)
      stops += (stops.empty() ? "" : " ") +
               nums({s.offset, s.color.r, s.color.g, s.color.b, s.opacity, s.midpoint});
    out += "<qx:gradient" + attr("name", g.id) + attr("radial", g.radial ? "1" : "0") +
           attr("stops", stops) + "/>";
  }
  // Patterns and symbols share one loop and one reference type; only the tag, the source of the
  // art and the centre flag differ.
  for (bool symbol : {false, true})
    for (SymbolRef p : symbol ? r.symbols(d) : r.patterns(d)) {
      std::string name;
      r.symbolName(p, name);
      const char* tag = symbol ? "qx:symbol" : "qx:pattern";
      bool centre = false;
      if (symbol) r.symbolCenterPointVisible(p, centre);
      out += std::string("<") + tag + attr("name", name) + (centre ? attr("centre", "1") : "") +
             ">" + doc::svg::snapshotXml(m, symbol ? r.symbolDefinition(p) : r.patternArt(p)) +
             "</" + tag + ">";
    }
  // This one copy of the list fixes the numbering for the groups below. A group holding the first
  // and fourth swatches is written as members "0 3".
  const std::vector<SwatchRef> list = r.swatches(d);
  for (SwatchRef s : list) out += swatchXml(r, d, s);
  const std::vector<SwatchGroupRef> selectedGroups = r.selectedSwatchGroups(d);
  for (SwatchGroupRef g : r.swatchGroups(d)) {
    std::string name, members;
    int32_t kind = 0;
    r.swatchGroupName(g, name);
    r.swatchGroupKind(g, kind);
    for (SwatchRef s : r.groupSwatches(g))
      members += (members.empty() ? "" : " ") +
                 std::to_string(std::find(list.begin(), list.end(), s) - list.begin());
    out += "<qx:swatchgroup" + attr("name", name) + attr("kind", std::to_string(kind)) +
           attr("members", members);
    if (std::find(selectedGroups.begin(), selectedGroups.end(), g) != selectedGroups.end())
      out += attr("selected", "1");
    out += "/>";
  }
  // A document without resources adds nothing to the drawing, not even an empty element.
  return out.empty() ? out : "<qx:colors>" + out + "</qx:colors>";
}

namespace {

// Matches the drawing's gradients to the saved ones and puts them in the saved order; a
// drawn gradient that matches none keeps its place after them.
void readGradients(Model& m, DocRef d, xmlNode* colors) {
  std::vector<doc::Gradient> saved;
  doc::svg::eachQx(colors, "gradient", [&](xmlNode* n) {
    doc::Gradient g;
    g.id = prop(n, "name");
    g.radial = prop(n, "radial") == "1";
    const std::vector<double> v = doc::svg::numbers(prop(n, "stops"));
    // Six numbers make a stop, and an incomplete rest is dropped: 13 numbers give two stops.
    for (size_t i = 0; i + 6 <= v.size(); i += 6)
      g.stops.push_back({v[i], {v[i + 1], v[i + 2], v[i + 3]}, v[i + 4], v[i + 5]});
    saved.push_back(std::move(g));
  });
  // With nothing saved, the gradients the drawing brought keep their names and order.
  if (saved.empty()) return;
  std::vector<doc::Gradient>& list = *m.gradients(d);
  // Compares the numbers exactly, without tolerance. Midpoints are left out, so stops that differ
  // only there still match and then take the saved midpoints.
  auto sameRamp = [](const doc::Gradient& a, const doc::Gradient& b) {
    if (a.radial != b.radial || a.stops.size() != b.stops.size()) return false;
    for (size_t i = 0; i < a.stops.size(); ++i)
      if (a.stops[i].offset != b.stops[i].offset || !(a.stops[i].color == b.stops[i].color) ||
          a.stops[i].opacity != b.stops[i].opacity)
        return false;
    return true;
  };
  // order[i] is the present index of the gradient that belongs at place i. With A, B drawn and B,
  // C, A saved, B is found at 1, C is appended at 2 and A is found at 0, so the order is 1, 2, 0.
  std::vector<int> order(saved.size(), -1);
  std::vector<bool> taken(list.size(), false);
  for (size_t i = 0; i < saved.size(); ++i) {
    // The taken flags let a drawn gradient be claimed once, so two saved gradients with equal
    // stops but different names find two separate drawn ones.
    for (size_t j = 0; j < list.size() && order[i] < 0; ++j)
      if (!taken[j] && sameRamp(list[j], saved[i])) {
        taken[j] = true;
        order[i] = static_cast<int>(j);
        list[j].id = saved[i].id;
        list[j].stops = saved[i].stops;  // with their midpoints
      }
    // A saved gradient that the drawing did not bring, for instance one no art uses, is added
    // whole.
    if (order[i] < 0) {
      list.push_back(saved[i]);
      // The flags must grow with the list, since the search above indexes both by j. Marking the
      // new entry taken keeps a later equal gradient from claiming it.
      taken.push_back(true);
      order[i] = static_cast<int>(list.size()) - 1;
    }
  }
  // Adds the indexes not yet placed, so that order names each gradient of the list once.
  for (size_t j = 0; j < taken.size(); ++j)
    if (!taken[j] || std::find(order.begin(), order.end(), static_cast<int>(j)) == order.end())
      order.push_back(static_cast<int>(j));
  Resources::current().reorderGradients(d, order);
}

// Rebuilds one swatch. The custom colours, gradients and patterns must have been read already,
// because the reference is looked up here and not revisited.
void readSwatch(Model&, DocRef d, xmlNode* n) {
  Resources& r = Resources::current();
  HostColor c;
  std::memset(&c, 0, sizeof c);  // saved colours compare whole
  c.kind = std::atoi(prop(n, "kind").c_str());
  const std::vector<double> v = doc::svg::numbers(prop(n, "v"));
  // The kind has to be in place by now, since it decides which fields are returned.
  std::vector<double*> fields = colorNumbers(c);
  // Stops at the shorter of the two lists: missing numbers stay zero from the memset and surplus
  // ones are ignored.
  for (size_t i = 0; i < fields.size() && i < v.size(); ++i) *fields[i] = v[i];
  const std::string ref = prop(n, "ref");
  if (c.kind == colorkind::kCustom) {
    c.c.custom.color = handleOf<HostCustomColorHandle>(r.customColorByName(d, ref));
  } else if (c.kind == colorkind::kGradient && !ref.empty()) {
    GradientRef g;
    r.gradientHandle(d, std::atoi(ref.c_str()), g);
    c.c.gradient.gradient = handleOf<HostGradientHandle>(g);
  } else if (c.kind == colorkind::kPattern) {
    c.c.pattern.pattern = handleOf<HostPatternHandle>(r.patternByName(d, ref));
    c.c.pattern.reflect = prop(n, "reflect") == "1";
  }
  SwatchRef s;
  // A non-zero result means no swatch was made, so there is nothing to name, colour or select.
  if (r.insertSwatch(d, -1, s)) return;
  r.setSwatchName(s, prop(n, "name"));
  r.setSwatchColor(s, c);  // refused, the swatch stays without colour, when what it named is gone
  if (prop(n, "selected") == "1") r.selectSwatch(s, true);
}

}  // namespace

// The steps follow the dependencies: custom colours, gradients in their saved order, patterns
// before symbols, then swatches, and groups last.
void readResourcesXml(Model& m, DocRef d, xmlNode* document) {
  Resources& r = Resources::current();
  doc::svg::eachQx(document, "colors", [&](xmlNode* colors) {
    doc::svg::eachQx(colors, "custom", [&](xmlNode* n) {
      CustomColor v;
      v.kind = static_cast<CustomColor::Kind>(std::atoi(prop(n, "kind").c_str()));
      v.flags = static_cast<uint32_t>(std::strtoul(prop(n, "flags").c_str(), nullptr, 10));
      const std::vector<double> c = doc::svg::numbers(prop(n, "c"));
      // Components missing from the text keep the values a new CustomColor starts with.
      for (size_t i = 0; i < 4 && i < c.size(); ++i) v.c[i] = c[i];
      CustomColorRef out;
      r.newCustomColor(d, prop(n, "name"), v, out);
    });
    readGradients(m, d, colors);
    for (bool symbol : {false, true})
      doc::svg::eachQx(colors, symbol ? "symbol" : "pattern", [&](xmlNode* n) {
        doc::svg::eachQx(n, "snap", [&](xmlNode* snap) {
          // The art is read detached from the document's layers and then offered to the resource
          // list. If it cannot be read, only this snapshot is passed over.
          doc::ArtRef art = doc::svg::readDetachedSnapshot(m, d, snap);
          if (!art) return;
          SymbolRef s;
          // On failure nothing has taken the art over, so it is disposed of here; on success it
          // belongs to the new pattern or symbol and must be left alone.
          if (r.adoptArtResource(d, prop(n, "name"), art, symbol, s)) m.disposeArt(art);
          else if (symbol && prop(n, "centre") == "1") r.setSymbolCenterPointVisible(s, true);
        });
      });
    doc::svg::eachQx(colors, "swatch", [&](xmlNode* n) { readSwatch(m, d, n); });
    // Must be fetched after the swatches are read, because the groups' member numbers index this
    // list.
    const std::vector<SwatchRef> list = r.swatches(d);
    doc::svg::eachQx(colors, "swatchgroup", [&](xmlNode* n) {
      SwatchGroupRef g;
      if (r.newSwatchGroup(d, prop(n, "name"), g)) return;
      // The range is tested while the number is still a double, before the cast to an index.
      // Numbers outside the list are skipped and the group keeps its other members.
      for (double i : doc::svg::numbers(prop(n, "members")))
        if (i >= 0 && i < static_cast<double>(list.size()))
          r.addToGroup(g, list[static_cast<size_t>(i)]);
      r.setSwatchGroupKind(g, std::atoi(prop(n, "kind").c_str()));
      if (prop(n, "selected") == "1") r.selectSwatchGroup(g, true);
    });
  });
}

}  // namespace qxhost::color
