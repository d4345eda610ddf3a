// Scenario commands that make text in the current document:
//
//   text <name> point <x> <y> | area <left> <top> <right> <bottom> | on <path name>
//        [font <PostScript name>] [size <points>] [rgb <r> <g> <b>] : <text>
//   outline-text <name> [replace]   the text's glyph outlines, above the frame; with replace
//                                   the frame is removed and the outlines take its name
//   thread-text <name> <next name>  the story flows on from area or path text <name> (the
//                                   last frame of its thread) into <next name>
//   select-text <name> <start> <end> | none   the text being edited (text focus), from
//                                   UTF-16 unit start to end
//   font-add <file>                 the file's fonts join the font list (as a font activated
//                                   while the host runs); "AI Font List Changed Notifier"
//                                   when it brought a font not listed yet
//
// The text after the colon is taken as it stands; "\n" in it ends a paragraph. Area text
// fills a rectangle made for it; path text runs along the named path.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "doc/TextCodec.h"
#include "host/Notifiers.h"
#include "qxhost/Fonts.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Text.h"

namespace qxhost::text {
namespace {

using doc::ArtRef;
using doc::Model;

// The character index of UTF-16 unit `unit` of `chars`; inside a pair, the pair's start
// (or, with `roundUp`, its end); past the end, past the last character as far.
int characterAtUnit(const std::u32string& chars, int unit, bool roundUp) {
  int units = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const int width = chars[i] > 0xFFFF ? 2 : 1;
    if (unit < units + width) return static_cast<int>(i) + (roundUp && unit > units ? 1 : 0);
    units += width;
  }
  return static_cast<int>(chars.size()) + (unit - units);
}

ArtRef artNamed(Model& m, doc::DocRef d, const std::string& name) {
  ArtRef art;
  m.forEachArt(d, [&](ArtRef x, int) {
    std::string n;
    bool dflt = false;
    if (!art && m.artName(x, n, &dflt) == 0 && !dflt && n == name) art = x;
  });
  return art;
}

bool number(const std::string& w, double& v) {
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  return end != w.c_str() && !*end;
}

bool makeText(Host& host, const std::string& args, std::string& e) {
  Model& m = Model::current();
  const doc::DocRef d = m.currentDocument();
  const size_t colon = args.find(':');
  if (!d || colon == std::string::npos)
    return (e = "text needs an open document and: <name> point|area|on ... : <text>", false);
  std::istringstream in(args.substr(0, colon));
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  std::string body = args.substr(colon + 1);
  if (!body.empty() && body[0] == ' ') body.erase(0, 1);
  for (size_t at; (at = body.find("\\n")) != std::string::npos;) body.replace(at, 2, "\r");
  // "\b": a forced line break (U+0003), which ends a line within its paragraph.
  for (size_t at; (at = body.find("\\b")) != std::string::npos;) body.replace(at, 2, "\x03");
  if (w.size() < 2) return (e = "text needs: <name> point|area|on ...", false);
  ArtRef frame;
  size_t i = 2;
  std::vector<double> v;
  auto numbers = [&](size_t count) {
    for (; v.size() < count && i < w.size(); ++i) {
      double x;
      if (!number(w[i], x)) return false;
      v.push_back(x);
    }
    return v.size() == count;
  };
  HostErr r = hosterr::kBadParameter;
  if (w[1] == "point" && numbers(2)) {
    r = newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {v[0], v[1]}, frame);
  } else if (w[1] == "area" && numbers(4)) {
    ArtRef box;
    const doc::Segment s[4] = {{{v[0], v[1]}, {v[0], v[1]}, {v[0], v[1]}, true},
                               {{v[2], v[1]}, {v[2], v[1]}, {v[2], v[1]}, true},
                               {{v[2], v[3]}, {v[2], v[3]}, {v[2], v[3]}, true},
                               {{v[0], v[3]}, {v[0], v[3]}, {v[0], v[3]}, true}};
    if (!m.newArtIn(d, doc::ArtType::Path, doc::PaintOrder::AboveAll, {}, box)) {
      m.setSegmentCount(box, 4);
      m.setSegments(box, 0, 4, s);
      m.setClosed(box, true);
      doc::Style st;
      st.fill.kind = doc::Paint::Kind::None;
      m.setStyle(box, st);
      r = newPathText(m, FrameKind::Area, doc::PaintOrder::AboveAll, {}, box, frame);
      m.disposeArt(box);
    }
  } else if (w[1] == "on" && w.size() > 2) {
    ArtRef path = artNamed(m, d, w[2]);
    ++i;
    if (!path) return (e = "no path '" + w[2] + "' for the text", false);
    r = newPathText(m, FrameKind::OnPath, doc::PaintOrder::AboveAll, {}, path, frame);
  }
  if (r) return (e = "text " + w[0] + ": cannot make the frame (" + std::to_string(r) + ")", false);
  Story s;
  for (; i < w.size(); ++i) {
    double x;
    if (w[i] == "font" && i + 1 < w.size() && (s.defaults.font = fontIndex(w[i + 1])) >= 0) {
      ++i;
    } else if (w[i] == "size" && i + 1 < w.size() && number(w[i + 1], x) && x > 0) {
      s.defaults.size = x;
      ++i;
    } else if (w[i] == "rgb" && i + 3 < w.size()) {
      double c[3];
      for (int k = 0; k < 3; ++k)
        if (!number(w[i + 1 + k], c[k])) return (e = "text: rgb needs three numbers", false);
      s.defaults.fill.color = {c[0], c[1], c[2]};
      i += 3;
    } else {
      m.disposeArt(frame);
      return (e = "text: unknown option '" + w[i] + "'", false);
    }
  }
  s.chars = doc::toUtf32(doc::toUtf16(body));
  m.setArtName(frame, w[0]);
  if (HostErr er = setStory(m, frame, std::move(s)))
    return (e = "text " + w[0] + ": " + std::to_string(er), false);
  host.logLine("text: made " + w[0]);
  return true;
}

}  // namespace

void addTextCommands(Scenario& sc) {
  sc.addCommand("text", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    return makeText(host, c.args, e);
  });
  sc.addCommand("outline-text",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  Model& m = Model::current();
                  std::istringstream in(c.args);
                  std::string name, mode, extra;
                  in >> name >> mode >> extra;
                  if (!extra.empty() || (!mode.empty() && mode != "replace"))
                    return (e = "outline-text needs: <name> [replace]", false);
                  ArtRef frame = artNamed(m, m.currentDocument(), name), group;
                  if (!frame || createOutline(m, frame, group))
                    return (e = "no text '" + name + "' to outline", false);
                  if (mode == "replace") {
                    // As a user's Create Outlines: the outlines stand in the frame's place.
                    if (m.disposeArt(frame) || m.setArtName(group, name))
                      return (e = "outline-text could not replace '" + name + "'", false);
                  }
                  host.logLine("text: outlined " + name + (mode.empty() ? "" : " (replaced)"));
                  return true;
                });
  sc.addCommand("thread-text", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Model& m = Model::current();
    const doc::DocRef d = m.currentDocument();
    std::istringstream in(c.args);
    std::string first, next;
    in >> first >> next;
    if (threadFrames(m, artNamed(m, d, first), artNamed(m, d, next)))
      return (e = "thread-text needs: <area or path text> <area or path text in no thread>", false);
    host.logLine("text: threaded " + first + " into " + next);
    return true;
  });
  sc.addCommand("select-text", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Model& m = Model::current();
    const doc::DocRef d = m.currentDocument();
    std::istringstream in(c.args);
    std::string name;
    int start = 0, end = 0;
    in >> name;
    if (name == "none" && !setTextSelection(m, d, {})) {
      host.logLine("text: no text selected");
      return true;
    }
    const ArtRef frame = artNamed(m, d, name);
    // Positions count UTF-16 units, as the text engine's ranges do: a boundary inside a
    // character past the basic plane takes the whole character.
    Story story;
    if (!(in >> start >> end) || start < 0 || end < start || text::story(m, frame, story) ||
        setTextSelection(m, d,
                         {{frame, characterAtUnit(story.chars, start, false),
                           characterAtUnit(story.chars, end, true)}}))
      return (e = "select-text needs: <text name> <start> <end> | none", false);
    host.logLine("text: selected " + c.args);
    return true;
  });
  // The frame turned, scaled or skewed: its matrix followed by a b c d tx ty.
  sc.addCommand(
      "transform-text", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
        Model& m = Model::current();
        std::istringstream in(c.args);
        std::string name;
        doc::Matrix mx;
        in >> name >> mx.a >> mx.b >> mx.c >> mx.d >> mx.tx >> mx.ty;
        FrameKind k;
        const ArtRef frame = artNamed(m, m.currentDocument(), name);
        if (!in || frameKind(m, frame, k) ||
            m.transformArt(frame, mx, 1, doc::xform::kObjects | doc::xform::kChildren))
          return (e = "transform-text needs: <text name> <a> <b> <c> <d> <tx> <ty>", false);
        host.logLine("text: transformed " + name);
        return true;
      });
  // Characters start..end of the frame's story at a horizontal scale (percent).
  sc.addCommand("scale-text", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    Model& m = Model::current();
    std::istringstream in(c.args);
    std::string name;
    int start = 0, end = 0;
    double percent = 0;
    in >> name >> start >> end >> percent;
    const ArtRef frame = artNamed(m, m.currentDocument(), name);
    Story s;
    if (!in || story(m, frame, s) || start < 0 || end < start ||
        end > static_cast<int>(s.chars.size()) || !(percent > 0))
      return (e = "scale-text needs: <text name> <start> <end> <percent above 0>", false);
    for (int i = start; i < end; ++i)
      s.features[static_cast<size_t>(i)].horizontalScale = percent / 100;
    if (setStory(m, frame, s)) return (e = "scale-text: the story could not be set", false);
    host.logLine("text: scaled " + c.args);
    return true;
  });
  // One line a text frame of the document, in the model's order: its characters (U+XXXX
  // for those below U+0020), its frame matrix, and the page origin of each set glyph with
  // its character's index.
  sc.addCommand("text-glyphs", [](Scenario&, Host& host, const ScenarioCommand&, std::string&) {
    Model& m = Model::current();
    m.forEachArt(m.currentDocument(), [&](ArtRef a, int) {
      Story s;
      doc::Matrix mx;
      if (story(m, a, s) || frameMatrix(m, a, mx)) return;
      std::string text;
      for (char32_t ch : s.chars) {
        char buf[16];
        if (ch < 0x20 || ch > 0x7e) {
          std::snprintf(buf, sizeof buf, "<U+%04X>", static_cast<unsigned>(ch));
          text += buf;
        } else {
          text += static_cast<char>(ch);
        }
      }
      char line[256];
      std::snprintf(line, sizeof line,
                    "text: glyphs [%s] matrix %.6f %.6f %.6f %.6f %.4f %.4f :", text.c_str(), mx.a,
                    mx.b, mx.c, mx.d, mx.tx, mx.ty);
      std::string out = line;
      for (const PlacedGlyph& g : layout(m, a)) {
        std::snprintf(line, sizeof line, " %d@%.4f,%.4f", g.charIndex, g.toPage.tx, g.toPage.ty);
        out += line;
      }
      // The horizontal scales the characters use, each once in story order.
      std::vector<double> scales;
      for (const CharFeatures& f : s.features)
        if (std::find(scales.begin(), scales.end(), f.horizontalScale) == scales.end())
          scales.push_back(f.horizontalScale);
      out += " scales";
      for (double v : scales) {
        std::snprintf(line, sizeof line, " %.6f", v);
        out += line;
      }
      host.logLine(out);
    });
    return true;
  });
  sc.addCommand("font-add", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    const int added = addFontFile(c.args);
    if (added < 0) return (e = "font-add: no font in '" + c.args + "'", false);
    if (added > 0) host.broadcast(::host::notifier::kFontListChanged, nullptr);
    host.logLine("text: " + std::to_string(added) + " font(s) added from " + c.args);
    return true;
  });
}

}  // namespace qxhost::text
