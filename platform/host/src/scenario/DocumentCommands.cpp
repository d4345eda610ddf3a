/*
 * Registers the document part of the scenario language as lambdas added to a Scenario: opening,
 * saving, rendering, selecting, isolating, layer edits and the expect- checks. A handler gets its
 * arguments as one raw string, parses it, works on the document through Model::current(), and
 * answers with a bool, putting a message in e for input it rejects itself. Handlers that work on a
 * document get it from current(), and targets are resolved by findTarget(), so the model's current
 * document carries state from one command to the next. convert() is a separate route that opens,
 * saves, renders, dumps and closes one drawing without a Scenario.
 */
#include "qxhost/ColorModel.h"
#include "qxhost/Text.h"
#include "qxhost/DocumentCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <charconv>
#include <ostream>
#include <sstream>

#include "host/Notifiers.h"
#include "host/ServiceSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Filters.h"
#include "qxhost/Isolation.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Notices.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxhost {
namespace {

using namespace doc;

// Splits at white space, and runs of it count as one gap. There is no quoting, so a command that
// takes its file from here cannot name one with a space: "render my art.png" gives two words, and
// "art.png" is then refused as the scale.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Accepts s just when the whole of it is a number: "12" passes, while "12pt", " 12", "+12" and ""
// fail. On "12pt" v has already been set to 12, so the return value must be tested before v is
// used. "nan" and "inf" pass; callers that need a finite value check for themselves.
bool number(const std::string& s, double& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// Room around the art's geometry for what is painted outside it: half of a stroke up to
// 24 pt wide and the antialiased edge pixels.
constexpr double kPaintMargin = 12;

// The first artboard grown to hold every art and every shown appearance, with room for
// their strokes; false when the document has no artboard.
bool wholeArea(Model& m, DocRef d, Rect& out) {
  // Comes before the measuring below, which asks for the shown appearance of the art as well as
  // for the art itself.
  fx::renderDocument(d);
  const auto* boards = m.artboards(d);
  if (!boards || boards->empty()) return false;
  out = (*boards)[0].rect;
  // Grows out by one art's bounds. A null ref, art without readable bounds and an empty rectangle
  // are skipped, so they cannot pull the area towards a meaningless corner. The y axis points up,
  // hence min for bottom and max for top. With a right edge at 612, art ending at 700 moves it to
  // 712, and art ending at 605 still moves it to 617, since its stroke may cross the edge.
  auto take = [&](ArtRef a) {
    Rect r;
    if (!a || m.artBounds(a, bounds::kNoHidden, r) != 0 || r.empty()) return;
    out.left = std::min(out.left, r.left - kPaintMargin);
    out.right = std::max(out.right, r.right + kPaintMargin);
    out.bottom = std::min(out.bottom, r.bottom - kPaintMargin);
    out.top = std::max(out.top, r.top + kPaintMargin);
  };
  m.forEachArt(d, [&](ArtRef a, int) {
    take(a);
    take(fx::shownAppearance(a));
  });
  return true;
}

// A default name counts as no name, so art that nobody has named cannot be targeted by the name
// the model makes up for it.
std::string nameOf(Model& m, ArtRef a) {
  std::string n;
  bool dflt = false;
  m.artName(a, n, &dflt);
  return dflt ? std::string() : n;
}

// Resolves a target in one of two forms. Without a leading slash it is an art name, and the first
// match in forEachArt order wins. With one it is a path: "/Layer 1/Logo" starts at the group of
// the layer titled "Layer 1" and looks for "Logo" among its direct children. An empty target or
// one that matches nothing gives a null ref, which callers must test.
ArtRef findTarget(Model& m, DocRef d, const std::string& target) {
  if (target.empty()) return {};
  if (target[0] != '/') {
    ArtRef found;
    // The walk has no early exit, so !found is what keeps the first match from being replaced by a
    // later one.
    m.forEachArt(d, [&](ArtRef a, int) {
      if (!found && nameOf(m, a) == target) found = a;
    });
    return found;
  }
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(target.substr(1));
  while (std::getline(in, part, '/')) parts.push_back(part);
  // A bare "/" leaves no parts, and parts[0] below needs at least one.
  if (parts.empty()) return {};
  LayerRef l = m.layerByTitle(d, parts[0]);
  ArtRef at = m.layerGroup(l);
  // Goes down one level per part. When no child matches, next stays null, at becomes null and the
  // loop ends, so a path that matches halfway yields null and not the deepest art reached.
  for (size_t i = 1; at && i < parts.size(); ++i) {
    ArtRef next;
    // The first sibling that matches wins. A sublayer shows up here as a layer group, and its
    // title is kept on the layer, so it is matched by title as well as by art name. The LayerRef
    // is built from the group's own index and generation, which relies on a layer and its group
    // sharing both.
    for (ArtRef c = m.firstChild(at); c; c = m.nextSibling(c))
      if (nameOf(m, c) == parts[i] || (m.isLayerGroup(c) && [&] {
            std::string t;
            m.layerTitle(LayerRef{c.index, c.gen}, t);
            return t == parts[i];
          }())) {
        next = c;
        break;
      }
    at = next;
  }
  return at;
}

// The document colour models by the words scenarios use.
struct ColorModelName {
  const char* name;
  int16_t model;
};
// Read by both "open" and "color-model", so a new row is accepted by both; the usage text of
// "color-model" spells the names out separately.
constexpr ColorModelName kColorModels[] = {{"gray", 0}, {"rgb", 1}, {"cmyk", 2}};

struct AttrName {
  const char* name;
  uint32_t bit;
};
// The attribute words of "set". The bit serves there both as the mask and as the value to switch
// on.
constexpr AttrName kAttrs[] = {
    {"selected", attr::kSelected}, {"locked", attr::kLocked},
    {"hidden", attr::kHidden},     {"fully-selected", attr::kFullySelected},
    {"targeted", attr::kTargeted}, {"clip-mask", attr::kClipMask},
};

// Returns the current document, or a null ref with e already filled in, so a caller can return
// false at once.
DocRef current(std::string& e) {
  DocRef d = Model::current().currentDocument();
  if (!d) e = "no document is open";
  return d;
}

// Logs text line by line, so a multi-line dump carries the "doc: " prefix on each line.
void logLines(Host& host, const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) host.logLine("doc: " + line);
}

}  // namespace

// The handlers look up the model and the current document when they run, not when they are added,
// so this can be called before any document exists.
void addDocumentCommands(Scenario& sc) {
  undo::addUndoCommands(sc);
  views::addViewCommands(sc);
  sc.addCommand("open", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    // "open FILE cmyk": a last word that names a colour model opens the drawing in it.
    std::string file = c.args;
    const ColorModelName* as = nullptr;
    // Only the text after the last space is compared, so the file name itself may hold spaces: "my
    // art.svg cmyk" opens "my art.svg" as cmyk. With no match the whole string is the file name.
    if (const size_t space = file.find_last_of(' '); space != std::string::npos)
      for (const ColorModelName& n : kColorModels)
        if (file.compare(space + 1, std::string::npos, n.name) == 0) as = &n;
    if (as) file.resize(file.find_last_of(' '));
    std::vector<std::string> warnings;
    DocRef d = openSvg(Model::current(), file, warnings, e);
    // Logged before d is tested, so the warnings of an open that failed are seen too.
    for (const auto& w : warnings) host.logLine("doc: warning: " + w);
    if (!d) return false;
    host.logLine("doc: opened " + file);
    if (as) {
      // When this fails the command fails, but the drawing has been opened and stays open.
      if (changeColorModel(Model::current(), d, as->model) != 0) {
        e = "cannot make the drawing " + std::string(as->name);
        return false;
      }
      host.logLine("doc: color model " + std::string(as->name));
    }
    return true;
  });
  sc.addCommand("new", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    auto w = words(c.args);
    double width = 612, height = 792;
    // No arguments keeps the default page of 612 x 792; otherwise exactly two numbers are needed.
    if (!w.empty() && (w.size() != 2 || !number(w[0], width) || !number(w[1], height))) {
      e = "new needs: [<width> <height>]";
      return false;
    }
    // nan and inf read as numbers; the page must still be a finite size.
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) {
      // w[0] and w[1] exist here, because the defaults pass the test above and so failing it means
      // two words were given.
      e = "new: the page size must be finite and positive, not " + w[0] + " x " + w[1];
      return false;
    }
    Model& m = Model::current();
    // The rectangle is left, top, right, bottom with y pointing up, so the page's lower left
    // corner is the origin. The title counts the open documents: with two open, the new one is
    // "Untitled-3".
    m.newDocument("Untitled-" + std::to_string(m.documents().size() + 1), {0, height, width, 0});
    host.logLine("doc: new document");
    return true;
  });
  sc.addCommand("save", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    if (c.args.empty()) {
      e = "save needs a file";
      return false;
    }
    // The user's Save As: the modules hear of it first.
    host.broadcast(::host::notifier::kCommandBeforeSaveAs, nullptr);
    // Both announcements go out before the write is tried, so listeners have heard of the save
    // even when saveSvg then fails.
    notices::aboutToWrite(d);
    if (!saveSvg(Model::current(), d, c.args, e)) return false;
    host.logLine("doc: saved " + c.args);
    return true;
  });
  sc.addCommand("color-model", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    // "keep": the model changes and the art keeps its colours, as art placed into the
    // document from elsewhere would (an RGB image in a CMYK document).
    std::string name = c.args;
    // The length test demands something in front of " keep". "cmyk keep" has 9 characters and is
    // cut to the 4 of "cmyk".
    const bool keep = name.size() > 5 && name.ends_with(" keep");
    if (keep) name.resize(name.size() - 5);
    for (const ColorModelName& n : kColorModels)
      if (name == n.name)
        return (keep ? Model::current().setColorModel(d, n.model)
                     : changeColorModel(Model::current(), d, n.model)) == 0;
    e = "color-model needs: gray|rgb|cmyk [keep]";
    return false;
  });
  sc.addCommand("document-scale", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    double scale = 0;
    // The range is not tested here: a factor that setDocumentScale refuses ends in the same
    // message as text that is no number.
    if (number(c.args, scale) && Model::current().setDocumentScale(d, scale) == 0) return true;
    e = "document-scale needs a factor above 0, at most 100";
    return false;
  });
  sc.addCommand("ruler-units", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    double units = -1;
    // The comparison with floor drops fractions and nan, and the bounds drop inf, so the cast to
    // int16_t sees just whole numbers from 0 to 11.
    if (number(c.args, units) && units == std::floor(units) && units >= 0 && units <= 11 &&
        Model::current().setRulerUnits(d, static_cast<int16_t>(units)) == 0)
      return true;
    e = "ruler-units needs the document's ruler-unit code, 0 to 11";
    return false;
  });
  sc.addCommand("close", [](Scenario&, Host&, const ScenarioCommand&, std::string& e) {
    DocRef d = current(e);
    // Sent while the document is still open, since d no longer refers to an open one after
    // closeDocument.
    if (d) notices::aboutToClose(d);
    return d && Model::current().closeDocument(d) == 0;
  });
  // Makes the handler for both "render" and "render-view". The flag is captured by value because
  // the outer lambda has returned long before the handler runs.
  auto render = [](bool view) {
    return [view](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
      DocRef d = current(e);
      if (!d) return false;
      auto w = words(c.args);
      double scale = 1;
      Rect area;
      // The number of required words; one more may follow as the scale. For "render-view",
      // "out.png 0 792 612 0 2" has six words, so the area is read from the middle four and the
      // scale is 2.
      size_t need = view ? 5 : 1;
      bool ok = w.size() == need || w.size() == need + 1;
      // ok guards the indexing: with a wrong word count w[1] to w[4] are not touched.
      if (ok && view)
        ok = number(w[1], area.left) && number(w[2], area.top) && number(w[3], area.right) &&
             number(w[4], area.bottom);
      if (ok && w.size() == need + 1) ok = number(w.back(), scale) && scale > 0;
      if (!ok) {
        e = view ? "render-view needs: <file.png> <left> <top> <right> <bottom> [<scale>]"
                 : "render needs: <file.png> [<scale>]";
        return false;
      }
      // Plain "render" passes a null area and leaves the extent to renderPng.
      if (!renderPng(Model::current(), d, w[0], scale, e, view ? &area : nullptr)) return false;
      host.logLine("doc: rendered " + w[0]);
      return true;
    };
  };
  sc.addCommand("render", render(false));
  sc.addCommand("render-view", render(true));
  sc.addCommand(
      "render-whole", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
        DocRef d = current(e);
        if (!d) return false;
        auto w = words(c.args);
        double scale = 1;
        if (w.empty() || w.size() > 2 || (w.size() == 2 && !(number(w[1], scale) && scale > 0))) {
          e = "render-whole needs: <file.png> [<scale>]";
          return false;
        }
        Rect area;
        // Unlike "render", the extent comes from the art, so what lies off the artboard is in the
        // picture too.
        if (!wholeArea(Model::current(), d, area)) {
          e = "render-whole: the document has no artboard";
          return false;
        }
        if (!renderPng(Model::current(), d, w[0], scale, e, &area)) return false;
        host.logLine("doc: rendered the whole drawing " + w[0]);
        return true;
      });
  sc.addCommand("select", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    Model& m = Model::current();
    ArtRef a = findTarget(m, d, c.args);
    if (!a) {
      e = "no art '" + c.args + "'";
      return false;
    }
    // Done after the target is found, so a misspelt name leaves the selection as it was.
    m.deselectAll(d);
    return m.setUserAttrs(a, attr::kSelected, attr::kSelected) == 0;
  });
  sc.addCommand("isolate", [](Scenario& s, Host&, const ScenarioCommand& c, std::string& e) {
    // Tested before current(), so leaving isolation needs no open document. Art that is itself
    // named "exit" has to be given as a path.
    if (c.args == "exit") {
      isolation::exit();
      return true;
    }
    DocRef d = current(e);
    if (!d) return false;
    ArtRef a = findTarget(Model::current(), d, c.args);
    if (!a) {
      e = "no art '" + c.args + "'";
      return false;
    }
    // The command succeeds whatever enterArt answers; its result is kept in lastResult for the
    // scenario to look at.
    s.lastResult = isolation::enterArt(a);
    return true;
  });
  // Pattern and symbol editing: the resource's art is what is isolated.
  for (const isolation::Mode mode : {isolation::Mode::Pattern, isolation::Mode::Symbol}) {
    const bool symbol = mode == isolation::Mode::Symbol;
    sc.addCommand(
        symbol ? "edit-symbol" : "edit-pattern",
        [mode, symbol](Scenario& s, Host&, const ScenarioCommand& c, std::string& e) {
          DocRef d = current(e);
          if (!d) return false;
          color::Resources& res = color::Resources::current();
          const color::SymbolRef r =
              symbol ? res.symbolByName(d, c.args) : res.patternByName(d, c.args);
          if (!r) {
            e = std::string("no ") + (symbol ? "symbol" : "pattern") + " '" + c.args + "'";
            return false;
          }
          const ArtRef art = symbol ? res.symbolDefinition(r) : res.patternArt(r);
          // Patterns and symbols share one ref type and one handle type here, so mode is what
          // tells enterResource which of the two it gets. As with "isolate", a refusal shows in
          // lastResult and not as a failed command.
          s.lastResult = isolation::enterResource(mode, color::handleOf<HostPatternHandle>(r), art);
          return true;
        });
  }
  sc.addCommand("expect-isolation", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    // Indexed by the value of isolation::mode(), so the order must follow that enumeration. A
    // value past the end is reported as "?".
    constexpr const char* kModes[] = {"none", "art", "pattern", "symbol"};
    const auto now = static_cast<size_t>(isolation::mode());
    if (now < std::size(kModes) && c.args == kModes[now]) return true;
    e = std::string("the editing mode is ") + (now < std::size(kModes) ? kModes[now] : "?");
    return false;
  });
  sc.addCommand("expect-isolation-opacity", [](Scenario&, Host& host, const ScenarioCommand& c,
                                               std::string& e) {
    char* end = nullptr;
    const double want = std::strtod(c.args.c_str(), &end);
    // The empty string needs its own test: strtod then leaves end at the start, which is also the
    // end of the string.
    if (c.args.empty() || end != c.args.c_str() + c.args.size()) {
      e = "expect-isolation-opacity needs a number";
      return false;
    }
    const void* procs = nullptr;
    // Reads the opacity through the suite, the way a module gets at it, and not through the
    // isolation namespace.
    if (host.basicSuite()->AcquireSuite(HostIsolationModeSuite::kName,
                                        HostIsolationModeSuite::kVersion, &procs) != 0)
      return false;
    double got = -1;
    static_cast<const HostIsolationModeSuite*>(procs)->GetIsolationModeOpacity(&got);
    // Pairs with the acquire above and stands before both returns, so a failed expectation does
    // not leave the suite held.
    host.basicSuite()->ReleaseSuite(HostIsolationModeSuite::kName,
                                    HostIsolationModeSuite::kVersion);
    // An exact comparison with no tolerance, so the scenario must give a number that parses to the
    // very same double.
    if (got == want) return true;
    e = "the isolation-mode opacity is " + std::to_string(got);
    return false;
  });
  sc.addCommand("key-art", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    Model& m = Model::current();
    // Clears the key art. The word is taken before any lookup, so art named "none" is reached by
    // path.
    if (c.args == "none") return m.setKeyArt(d, {}) == 0;
    ArtRef a = findTarget(m, d, c.args);
    uint32_t selected = 0;
    // userAttrs returns an error code, so nonzero means failure; after success, selected is
    // nonzero if the art has the selected bit.
    if (!a || m.userAttrs(a, attr::kSelected, selected) || !selected) {
      e = "key-art needs selected art (or none)";
      return false;
    }
    return m.setKeyArt(d, a) == 0;
  });
  sc.addCommand("deselect", [](Scenario&, Host&, const ScenarioCommand&, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    Model::current().deselectAll(d);
    return true;
  });
  sc.addCommand("set", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    // The target may hold spaces: the last two words are the attribute and the state.
    auto w = words(c.args);
    if (w.size() < 3 || (w.back() != "on" && w.back() != "off")) {
      e = "set needs: <target> <attribute> on|off";
      return false;
    }
    const AttrName* which = nullptr;
    for (const auto& a : kAttrs)
      if (w[w.size() - 2] == a.name) which = &a;
    if (!which) {
      e = "unknown attribute '" + w[w.size() - 2] + "'";
      return false;
    }
    // Searches from the end because the target may contain the attribute's word. In "locked box
    // locked on" the last "locked" is at 11, which leaves "locked box"; the first one would leave
    // an empty target.
    size_t cut = c.args.rfind(w[w.size() - 2]);
    std::string target = c.args.substr(0, cut);
    while (!target.empty() && (target.back() == ' ' || target.back() == '\t')) target.pop_back();
    Model& m = Model::current();
    ArtRef a = findTarget(m, d, target);
    if (!a) {
      e = "no art '" + target + "'";
      return false;
    }
    // The mask holds the one bit, so the art's other attributes are left alone.
    return m.setUserAttrs(a, which->bit, w.back() == "on" ? which->bit : 0) == 0;
  });
  sc.addCommand("layer", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    Model& m = Model::current();
    // Splits "move Ink | above Paper" into the head "move Ink" and the place "above Paper". Titles
    // may hold spaces, but a "|" ends the first one. Without a bar, substr(0, npos) makes the
    // whole string the head.
    const size_t bar = c.args.find('|');
    auto trim = [](std::string t) {
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1);
      return t;
    };
    const std::string head = trim(c.args.substr(0, bar));
    const size_t space = head.find(' ');
    const std::string verb = head.substr(0, space);
    const std::string title = space == std::string::npos ? "" : trim(head.substr(space));
    if (title.empty()) {
      e = "layer needs: new|delete|show|hide|lock|unlock|move <title> [| above|below|inside|inside-bottom "
          "<other>]";
      return false;
    }
    // The place of a new or moved layer.
    PaintOrder order = PaintOrder::Above;
    // Also tells whether a place was given: an unknown name returns early, so past that block
    // other is null just when there was no "|". order has a meaning only together with it.
    LayerRef other;
    if (bar != std::string::npos) {
      const std::string place = trim(c.args.substr(bar + 1));
      const size_t gap = place.find(' ');
      const std::string how = place.substr(0, gap);
      const std::string name = gap == std::string::npos ? "" : trim(place.substr(gap));
      if (how == "above") order = PaintOrder::Above;
      else if (how == "below") order = PaintOrder::Below;
      else if (how == "inside") order = PaintOrder::InsideOnTop;
      else if (how == "inside-bottom") order = PaintOrder::InsideOnBottom;
      else {
        e = "layer: place '" + how + "' is none of above, below, inside, inside-bottom";
        return false;
      }
      other = m.layerByTitle(d, name);
      if (!other) {
        e = "layer: no layer '" + name + "'";
        return false;
      }
    }
    if (verb == "new") {
      LayerRef made;
      HostErr r = 0;
      // Without a place the layer goes above all others. The inside places make a sublayer of
      // other, with true for the bottom, and above or below make a neighbour of it.
      if (!other) r = m.newLayer(d, PaintOrder::AboveAll, {}, made);
      else if (order == PaintOrder::InsideOnTop || order == PaintOrder::InsideOnBottom)
        r = m.newSublayer(other, made, order == PaintOrder::InsideOnBottom);
      else r = m.newLayer(d, order, other, made);
      if (r != 0) {
        e = "layer new: the host refused (" + std::to_string(r) + ")";
        return false;
      }
      // The layer is made first and titled second, so a failure here leaves a new layer behind
      // without the wanted title.
      return m.setLayerTitle(made, title) == 0;
    }
    // From here on the verbs act on an existing layer, which is why "new" has returned before this
    // lookup.
    LayerRef l = m.layerByTitle(d, title);
    if (!l) {
      e = "layer: no layer '" + title + "'";
      return false;
    }
    HostErr r = hosterr::kBadParameter;
    // The last argument of setLayerFlag is the wanted state, so one call serves both words of a
    // pair: "lock" passes true and "unlock" false.
    if (verb == "delete") r = m.deleteLayer(l);
    else if (verb == "show" || verb == "hide") r = m.setLayerFlag(l, attr::kHidden, verb == "hide");
    else if (verb == "lock" || verb == "unlock")
      r = m.setLayerFlag(l, attr::kLocked, verb == "lock");
    else if (verb == "move") {
      if (!other) {
        e = "layer move needs: <title> | above|below|inside|inside-bottom <other>";
        return false;
      }
      r = m.moveLayer(l, order, other);
    } else {
      e = "layer: '" + verb + "' is none of new, delete, show, hide, lock, unlock, move";
      return false;
    }
    if (r != 0) e = "layer " + verb + ": the host refused (" + std::to_string(r) + ")";
    return r == 0;
  });
  sc.addCommand("dump-tree", [](Scenario&, Host& host, const ScenarioCommand&, std::string& e) {
    DocRef d = current(e);
    if (!d) return false;
    logLines(host, dumpTree(Model::current(), d));
    return true;
  });
  sc.addCommand("expect-documents", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    double n = -1;
    if (!number(c.args, n)) {
      e = "expect-documents needs a number";
      return false;
    }
    size_t have = Model::current().documents().size();
    if (have == static_cast<size_t>(n)) return true;
    e = "expected " + c.args + " open documents, there are " + std::to_string(have);
    return false;
  });
  fx::addEffectCommands(sc);
  color::addColorCommands(sc);
  text::addTextCommands(sc);
  filters::addFilterCommands(sc);
}

// Returns 0 when what was asked for succeeded and 1 otherwise. An empty save or render path skips
// that step. Messages go to err and the tree to out, so the tree can be redirected by itself.
int convert(const ConvertOptions& o, std::ostream& out, std::ostream& err) {
  Model& m = Model::current();
  std::vector<std::string> warnings;
  std::string error;
  DocRef d = openSvg(m, o.open, warnings, error);
  if (!d) {
    err << "qxhost: " << error << "\n";
    return 1;
  }
  for (const auto& w : warnings) err << "qxhost: warning: " << w << "\n";
  int status = 0;
  // A failed save sets the status but does not stop the run: the picture and the tree are still
  // produced, and the result is 1.
  if (!o.save.empty() && !saveSvg(m, d, o.save, error)) {
    err << "qxhost: " << error << "\n";
    status = 1;
  }
  if (!o.render.empty() && !renderPng(m, d, o.render, o.scale, error)) {
    err << "qxhost: " << error << "\n";
    status = 1;
  }
  if (o.dumpTree) out << dumpTree(m, d);
  // Reached on each path on which the open succeeded, so the document does not stay in the shared
  // model.
  m.closeDocument(d);
  return status;
}

}  // namespace qxhost
