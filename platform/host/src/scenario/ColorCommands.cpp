// Scenario commands on the colour resources of the current document:
//
//   custom-color <name> rgb|cmyk|lab <components...> [spot] [registration]
//   gradient <name> linear|radial <ramp %> <r> <g> <b> ...    (at least two stops)
//   swatch <name> rgb <r> <g> <b> | cmyk <c> <m> <y> <k> | gray <ink> | none
//          | custom <colour name> [tint] | gradient <gradient name>
//   select-swatch <name>            adds the swatch to the panel's selection
//   swatch-group <name> [color] <swatch names...>   a group of those swatches (a colour
//                                   group with "color")
//   picker <swatch name> | cancel   queues the colour picker's next answer
//   paint <art name> with <swatch name>   the art's fill (a custom colour's swatch paints
//                                   that custom colour at its tint, a spot stays a spot)
//   overprint <art name> fill|stroke on|off   the art's fill or stroke overprints or not
//   paint-focus fill|stroke         the paint style's focus (what an applied colour paints)
//   shade <art name> <u> <v> <r> <g> <b> ...   a smooth shading (free-form gradient) on a
//                                   path or compound path: RGB points (0..1) at fractions of
//                                   its geometric bounds (0 0 the top left, 1 1 the bottom
//                                   right); 1 to 1024 points
//   rename-symbol <name> : <new name>   renames a symbol (its instances follow); the names
//                                   may hold spaces
//   symbol <name> from <art name>   a new symbol of a copy of the art (the art stays)
//   graphic-style <name> from <art name>   a new graphic style of the art's style
//   swatch-library <drawing>        opens the drawing's swatches and custom colours as a
//                                   swatch library (qxhost/SwatchLibraries.h)
//
// Names are one word. Each command logs what it made ("colours: ...").
#include <sstream>
#include <vector>

#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"
#include "qxhost/Mesh.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/Scenario.h"
#include "qxhost/SwatchLibraries.h"

namespace qxhost::color {
namespace {

using doc::DocRef;
using doc::Model;

struct Words {
  std::vector<std::string> w;
  explicit Words(const std::string& s) {
    std::istringstream in(s);
    for (std::string x; in >> x;) w.push_back(x);
  }
  // The numbers from word i on; false when one is not a number.
  bool numbers(size_t i, std::vector<double>& out) const {
    for (; i < w.size(); ++i) {
      char* end = nullptr;
      double v = std::strtod(w[i].c_str(), &end);
      if (end == w[i].c_str() || *end) return false;
      out.push_back(v);
    }
    return true;
  }
};

DocRef current(std::string& e) {
  DocRef d = Model::current().currentDocument();
  if (!d) e = "no document is open";
  return d;
}

bool failed(std::string& e, const std::string& what, HostErr r) {
  if (!r) return false;
  e = what + " failed (" + std::to_string(r) + ")";
  return true;
}

// A colour from "rgb r g b", "cmyk c m y k", "gray g", "none", "custom name [tint]" or
// "gradient name", starting at word i.
bool colorOf(DocRef d, const Words& a, size_t i, HostColor& c, std::string& e) {
  Resources& r = Resources::current();
  c = HostColor{};
  c.kind = colorkind::kNone;
  const std::string kind = i < a.w.size() ? a.w[i] : "";
  std::vector<double> v;
  const bool nums = a.numbers(i + 1, v);
  if (kind == "rgb" && nums && v.size() == 3) {
    c.kind = colorkind::kThree;
    c.c.three = {v[0], v[1], v[2]};
  } else if (kind == "cmyk" && nums && v.size() == 4) {
    c.kind = colorkind::kFour;
    c.c.four = {v[0], v[1], v[2], v[3]};
  } else if (kind == "gray" && nums && v.size() == 1) {
    c.kind = colorkind::kGray;
    c.c.gray = v[0];
  } else if (kind == "custom" && i + 1 < a.w.size()) {
    std::vector<double> tint;
    if (!a.numbers(i + 2, tint) || tint.size() > 1) return (e = "custom takes one tint", false);
    CustomColorRef cc = r.customColorByName(d, a.w[i + 1]);
    if (!cc) return (e = "no custom colour '" + a.w[i + 1] + "'", false);
    c.kind = colorkind::kCustom;
    c.c.custom = {handleOf<HostCustomColorHandle>(cc), tint.empty() ? 0 : tint[0]};
  } else if (kind == "gradient" && i + 2 == a.w.size()) {
    GradientRef g = r.gradientByName(d, a.w[i + 1]);
    if (!g) return (e = "no gradient '" + a.w[i + 1] + "'", false);
    c.kind = colorkind::kGradient;
    c.c.gradient.gradient = handleOf<HostGradientHandle>(g);
    c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
  } else if (kind != "none" || i + 1 != a.w.size()) {
    e = "a colour is: rgb r g b | cmyk c m y k | gray g | none | custom name [tint] | "
        "gradient name";
    return false;
  }
  if (HostErr err = r.checkColor(d, c)) return !failed(e, "the colour", err);
  return true;
}


// The named art of the current document (the first of that name).
doc::ArtRef namedArt(DocRef d, const std::string& name) {
  Model& m = Model::current();
  doc::ArtRef art;
  m.forEachArt(d, [&](doc::ArtRef x, int) {
    std::string n;
    bool dflt = false;
    if (!art && m.artName(x, n, &dflt) == 0 && !dflt && n == name) art = x;
  });
  return art;
}

// A suite of the host as a module acquires it, released when this goes.
template <class S>
struct Acquired {
  Host& host;
  const char* name;
  int32_t version;
  const S* suite = nullptr;
  Acquired(Host& h, const char* n, int32_t v) : host(h), name(n), version(v) {
    const void* procs = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &procs) == 0)
      suite = static_cast<const S*>(procs);
  }
  ~Acquired() {
    if (suite) host.basicSuite()->ReleaseSuite(name, version);
  }
  Acquired(const Acquired&) = delete;
  Acquired& operator=(const Acquired&) = delete;
};

// "<name> from <art name>" of the symbol and graphic-style commands, through the suites a
// module would call: make(art handle, name string) answers the suite's result.
template <class Make>
bool makeFromArt(Host& host, const std::string& command, const std::string& args, std::string& e,
                 Make make) {
  DocRef d = current(e);
  if (!d) return false;
  const size_t from = args.rfind(" from ");
  if (from == std::string::npos || from == 0 || from + 6 >= args.size())
    return (e = command + " needs: <name> from <art name>", false);
  const std::string name = args.substr(0, from), source = args.substr(from + 6);
  const doc::ArtRef art = namedArt(d, source);
  if (!art) return (e = "no art '" + source + "'", false);
  Acquired<HostUnicodeStringSuite> strings(host, kHostUnicodeStringSuite,
                                           kHostUnicodeStringSuiteVersion);
  if (!strings.suite) return (e = "no unicode string suite", false);
  const HostUnicodeStringSuite* ss = strings.suite;
  HostUnicodeString text = nullptr;
  if (failed(e, command, ss->NewFromUTF8(name.c_str(), -1, &text))) return false;
  const HostErr r = make(reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(art.bits())), text);
  ss->Dispose(text);
  if (failed(e, command + " " + name, r)) return false;
  host.logLine("colours: " + command + " " + name + " from " + source);
  return true;
}

}  // namespace

void addColorCommands(Scenario& sc) {
  sc.addCommand("swatch-library",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  if (c.args.empty()) {
                    e = "swatch-library needs a drawing";
                    return false;
                  }
                  if (!openSwatchLibrary(Model::current(), c.args, e)) return false;
                  const SwatchLibrary& lib = swatchLibraries().back();
                  host.logLine("colours: swatch library " + lib.name + " with " +
                               std::to_string(lib.swatches.size()) + " swatches and " +
                               std::to_string(lib.colors.size()) + " named colours");
                  return true;
                });
  sc.addCommand("custom-color", [](Scenario&, Host& host, const ScenarioCommand& c,
                                   std::string& e) {
    Words a(c.args);
    DocRef d = current(e);
    if (!d) return false;
    CustomColor v;
    const char* kinds[] = {"cmyk", "rgb", "lab"};
    const size_t counts[] = {4, 3, 3};
    int kind = -1;
    for (int k = 0; k < 3; ++k)
      if (a.w.size() > 1 && a.w[1] == kinds[k]) kind = k;
    std::vector<double> n;
    size_t end = a.w.size();
    while (end > 2 && (a.w[end - 1] == "spot" || a.w[end - 1] == "registration"))
      v.flags |= a.w[--end] == "spot" ? CustomColor::kSpot : CustomColor::kRegistration;
    Words comps(c.args);
    comps.w.resize(end);
    if (kind < 0 || !comps.numbers(2, n) || n.size() != counts[kind]) {
      e = "custom-color needs: <name> rgb|cmyk|lab <components> [spot] [registration]";
      return false;
    }
    v.kind = static_cast<CustomColor::Kind>(kind);
    for (size_t i = 0; i < n.size(); ++i) v.c[i] = n[i];
    CustomColorRef out;
    if (failed(e, "custom-color " + a.w[0], Resources::current().newCustomColor(d, a.w[0], v, out)))
      return false;
    notifyChange(kCustomColorChanged, d);
    host.logLine("colours: custom colour " + a.w[0]);
    return true;
  });
  sc.addCommand("gradient", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Words a(c.args);
    DocRef d = current(e);
    if (!d) return false;
    std::vector<double> n;
    if (a.w.size() < 2 || (a.w[1] != "linear" && a.w[1] != "radial") || !a.numbers(2, n) ||
        n.size() < 8 || n.size() % 4) {
      e = "gradient needs: <name> linear|radial <ramp %> <r> <g> <b> ... (two stops or more)";
      return false;
    }
    Resources& r = Resources::current();
    if (r.gradientByName(d, a.w[0])) return (e = "gradient '" + a.w[0] + "' exists", false);
    GradientRef g;
    if (failed(e, "gradient " + a.w[0], r.newGradient(d, g))) return false;
    doc::Gradient* gr = r.editGradient(g);
    gr->id = a.w[0];
    doc::Model::current().gradientRenamed(d);
    gr->radial = a.w[1] == "radial";
    gr->stops.clear();
    for (size_t i = 0; i < n.size(); i += 4)
      gr->stops.push_back({n[i] / 100, {n[i + 1], n[i + 2], n[i + 3]}, 1, 50});
    host.logLine("colours: gradient " + a.w[0]);
    return true;
  });
  sc.addCommand("swatch", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Words a(c.args);
    DocRef d = current(e);
    HostColor color;
    if (!d || a.w.empty() || !colorOf(d, a, 1, color, e)) return false;
    Resources& r = Resources::current();
    SwatchRef s;
    if (failed(e, "swatch " + a.w[0], r.insertSwatch(d, -1, s))) return false;
    r.setSwatchName(s, a.w[0]);
    r.setSwatchColor(s, color);
    host.logLine("colours: swatch " + a.w[0]);
    return true;
  });
  sc.addCommand("swatch-group", [](Scenario&, Host& host, const ScenarioCommand& c,
                                   std::string& e) {
    Words a(c.args);
    DocRef d = current(e);
    if (!d || a.w.empty()) return (e = e.empty() ? "swatch-group needs a name" : e, false);
    Resources& r = Resources::current();
    SwatchGroupRef g;
    if (failed(e, "swatch-group " + a.w[0], r.newSwatchGroup(d, a.w[0], g))) return false;
    size_t i = 1;
    if (i < a.w.size() && a.w[i] == "color" && !r.setSwatchGroupKind(g, swatchgroupkind::kColor))
      ++i;
    for (; i < a.w.size(); ++i) {
      SwatchRef s = r.swatchByName(d, a.w[i]);
      if (!s || r.addToGroup(g, s)) {
        r.removeSwatchGroup(g, false);
        return (e = "swatch-group: cannot take swatch '" + a.w[i] + "'", false);
      }
    }
    host.logLine("colours: swatch group " + a.w[0]);
    return true;
  });
  sc.addCommand("rename-symbol", [](Scenario&, Host& host, const ScenarioCommand& c,
                                    std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    const size_t colon = c.args.find(" : ");
    if (colon == std::string::npos) return (e = "rename-symbol needs: <name> : <new name>", false);
    const std::string from = c.args.substr(0, colon), to = c.args.substr(colon + 3);
    Resources& r = Resources::current();
    const SymbolRef s = r.symbolByName(d, from);
    if (!s || !r.isSymbol(s)) return (e = "no symbol '" + from + "'", false);
    if (HostErr err = r.setArtResourceName(s, to))
      return (e = "the symbol cannot be named '" + to + "' (" + std::to_string(err) + ")", false);
    host.logLine("colours: renamed symbol " + from + " to " + to);
    return true;
  });
  sc.addCommand("select-swatch",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  DocRef d = current(e);
                  if (!d) return false;
                  SwatchRef s = Resources::current().swatchByName(d, c.args);
                  if (!s) return (e = "no swatch '" + c.args + "'", false);
                  Resources::current().selectSwatch(s, true);
                  host.logLine("colours: selected swatch " + c.args);
                  return true;
                });
  sc.addCommand("picker", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Resources& r = Resources::current();
    DocRef d = current(e);
    if (!d) return false;
    if (c.args == "cancel") {
      r.setPickerAnswers({});
      host.logLine("colours: the picker cancels");
      return true;
    }
    SwatchRef s = r.swatchByName(d, c.args);
    HostColor color;
    if (!s || r.swatchColor(s, color)) return (e = "picker needs: <swatch name> | cancel", false);
    r.setPickerAnswers({color});
    host.logLine("colours: the picker answers " + c.args);
    return true;
  });
  sc.addCommand("paint-focus", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    constexpr std::pair<const char*, PaintFocus> kFocus[] = {{"fill", PaintFocus::Fill},
                                                             {"stroke", PaintFocus::Stroke}};
    for (const auto& [name, focus] : kFocus) {
      if (c.args != name) continue;
      setPaintFocus(focus);
      host.logLine(std::string("colours: the paint focus is on the ") + name);
      return true;
    }
    return (e = "paint-focus needs: fill|stroke", false);
  });
  sc.addCommand("paint", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Words a(c.args);
    DocRef d = current(e);
    if (!d) return false;
    Resources& r = Resources::current();
    Model& m = Model::current();
    SwatchRef s = a.w.size() == 3 && a.w[1] == "with" ? r.swatchByName(d, a.w[2]) : SwatchRef{};
    if (!s) return (e = "paint needs: <art name> with <swatch name>", false);
    doc::ArtRef art;
    m.forEachArt(d, [&](doc::ArtRef x, int) {
      std::string n;
      bool dflt = false;
      if (!art && m.artName(x, n, &dflt) == 0 && !dflt && n == a.w[0]) art = x;
    });
    HostColor color;
    doc::Style st;
    doc::Paint p;
    if (!art || m.style(art, st)) return (e = "no art '" + a.w[0] + "' to paint", false);
    if (failed(e, "paint", r.swatchColor(s, color))) return false;
    // A custom colour is kept as one, as a swatch applied in the application would be; the
    // other swatches paint their colour as drawings give it.
    if (failed(e, "paint",
               color.kind == colorkind::kCustom ? paint::paintOf(d, color, true, p)
                                                : r.paintOf(color, p)))
      return false;
    st.fill = p;
    if (failed(e, "paint", m.setStyle(art, st))) return false;
    host.logLine("colours: painted " + a.w[0] + " with " + a.w[2]);
    return true;
  });
  sc.addCommand("shade", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Words a(c.args);
    DocRef d = current(e);
    if (!d) return false;
    Model& m = Model::current();
    std::vector<double> v;
    if (a.w.size() < 6 || !a.numbers(1, v) || v.size() % 5 != 0)
      return (e = "shade needs: <art name> <u> <v> <r> <g> <b> ...", false);
    doc::ArtRef art;
    m.forEachArt(d, [&](doc::ArtRef x, int) {
      std::string n;
      bool dflt = false;
      if (!art && m.artName(x, n, &dflt) == 0 && !dflt && n == a.w[0]) art = x;
    });
    doc::Rect box;
    if (!art || m.artBounds(art, doc::bounds::kNoStroke, box) || box.empty())
      return (e = "no art '" + a.w[0] + "' to shade", false);
    std::vector<mesh::ShadingPoint> points;
    for (size_t i = 0; i < v.size(); i += 5) {
      for (size_t k = 2; k < 5; ++k)
        if (!(v[i + k] >= 0 && v[i + k] <= 1))
          return (e = "shade: colour components lie in 0..1", false);
      doc::Color colour;
      colour.kind = 1;
      colour.c[0] = v[i + 2], colour.c[1] = v[i + 3], colour.c[2] = v[i + 4];
      points.push_back(
          {{box.left + v[i] * (box.right - box.left), box.top - v[i + 1] * (box.top - box.bottom)},
           colour});
    }
    if (failed(e, "shade", mesh::setShading(m, art, points))) return false;
    host.logLine("colours: shaded " + a.w[0] + " with " + std::to_string(points.size()) +
                 " points");
    return true;
  });
  sc.addCommand("symbol", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Acquired<HostSymbolSuite> symbols(host, HostSymbolSuite::kName, HostSymbolSuite::kVersion);
    if (!symbols.suite) return (e = "no symbol suite", false);
    return makeFromArt(host, "symbol", c.args, e, [&](HostArtHandle art, HostUnicodeString name) {
      HostPatternHandle made = nullptr;
      return symbols.suite->NewSymbol(art, name, &made);
    });
  });
  sc.addCommand("graphic-style", [](Scenario&, Host& host, const ScenarioCommand& c,
                                    std::string& e) {
    Acquired<HostArtStyleSuite> styles(host, HostArtStyleSuite::kName, HostArtStyleSuite::kVersion);
    if (!styles.suite) return (e = "no art style suite", false);
    return makeFromArt(host, "graphic-style", c.args, e,
                       [&](HostArtHandle art, HostUnicodeString name) {
                         HostArtStyleHandle style = nullptr, named = nullptr;
                         if (HostErr r = styles.suite->GetArtStyle(art, &style)) return r;
                         return styles.suite->CreateNewNamedArtStyle(name, style, &named);
                       });
  });
  sc.addCommand("overprint", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Words a(c.args);
    DocRef d = current(e);
    if (!d) return false;
    if (a.w.size() != 3 || (a.w[1] != "fill" && a.w[1] != "stroke") ||
        (a.w[2] != "on" && a.w[2] != "off"))
      return (e = "overprint needs: <art name> fill|stroke on|off", false);
    Model& m = Model::current();
    doc::ArtRef art;
    m.forEachArt(d, [&](doc::ArtRef x, int) {
      std::string n;
      bool dflt = false;
      if (!art && m.artName(x, n, &dflt) == 0 && !dflt && n == a.w[0]) art = x;
    });
    doc::Style st;
    if (!art || m.style(art, st)) return (e = "no art '" + a.w[0] + "' to change", false);
    (a.w[1] == "fill" ? st.fill : st.stroke).overprint = a.w[2] == "on";
    if (failed(e, "overprint", m.setStyle(art, st))) return false;
    host.logLine("colours: " + a.w[0] + "'s " + a.w[1] + " overprint " + a.w[2]);
    return true;
  });
}

}  // namespace qxhost::color
