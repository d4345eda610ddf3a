// Fonts through fontconfig and FreeType, and text as the glyphs' real outlines.
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"

#include "FontConfig.h"
#include "qxwin/font_config.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace qxhost::text {

using doc::ArtRef;
using doc::Model;
using doc::Point;
using doc::Segment;

FcConfig* fontConfig() { return qxwin::fonts::config(); }

namespace {

std::string fcText(FcPattern* p, const char* object) {
  FcChar8* s = nullptr;
  return FcPatternGetString(p, object, 0, &s) == FcResultMatch && s
             ? reinterpret_cast<const char*>(s)
             : std::string();
}

// A font's entry from its fontconfig pattern; false without a name or a file.
bool fontInfo(FcPattern* f, FontInfo& info) {
  info = {fcText(f, FC_POSTSCRIPT_NAME),
          fcText(f, FC_FAMILY),
          fcText(f, FC_STYLE),
          fcText(f, FC_FILE),
          0,
          fcText(f, FC_FULLNAME)};
  if (info.fullName.empty())
    info.fullName = info.style.empty() ? info.family : info.family + " " + info.style;
  FcPatternGetInteger(f, FC_INDEX, 0, &info.faceIndex);
  return !info.postScriptName.empty() && !info.file.empty();
}

std::vector<FontInfo> listFonts() {
  std::vector<FontInfo> out;
  FcConfig* config = fontConfig();
  if (!config) return out;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, FC_FILE,
                                          FC_INDEX, FC_FULLNAME, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FontInfo info;
    if (fontInfo(set->fonts[i], info)) out.push_back(std::move(info));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // A name several files carry (the same face as OpenType, Type 1 and a printer's Type 1
  // copy) keeps the OpenType or TrueType one, which the text shaper reads metrics from;
  // among equals the first by path, whatever order the listing came in.
  const auto outlineFile = [](const FontInfo& i) {
    const size_t dot = i.file.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : i.file.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "otf" || ext == "ttf" || ext == "ttc" || ext == "otc";
  };
  std::sort(out.begin(), out.end(), [&](const FontInfo& a, const FontInfo& b) {
    if (a.postScriptName != b.postScriptName) return a.postScriptName < b.postScriptName;
    const bool sa = outlineFile(a), sb = outlineFile(b);
    if (sa != sb) return sa;
    return a.file != b.file ? a.file < b.file : a.faceIndex < b.faceIndex;
  });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const FontInfo& a, const FontInfo& b) {
                          return a.postScriptName == b.postScriptName;
                        }),
            out.end());
  return out;
}

// The FreeType library and the faces opened so far, for the life of the process.
struct Faces {
  FT_Library lib = nullptr;
  std::map<int, FT_Face> open;
  Faces() { FT_Init_FreeType(&lib); }
  ~Faces() {
    for (auto& [i, f] : open) FT_Done_Face(f);
    if (lib) FT_Done_FreeType(lib);
  }
  FT_Face face(int font) {
    if (isMissingFont(font)) font = defaultFont();
    if (font < 0 || font >= static_cast<int>(fonts().size()) || !lib) return nullptr;
    auto it = open.find(font);
    if (it != open.end()) return it->second;
    FT_Face f = nullptr;
    const FontInfo& info = fonts()[font];
    if (FT_New_Face(lib, info.file.c_str(), info.faceIndex, &f)) return nullptr;
    return open[font] = f;
  }
};

Faces& faces() {
  static Faces f;
  return f;
}

// Sets the size in 26.6 points (one unit a point at 72 dpi).
bool sized(FT_Face f, double size) {
  return size > 0 && size <= 10000 &&
         FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(size * 64 + 0.5), 72, 72) == 0;
}

// Collects a glyph outline's contours as closed paths of cubic pieces, offset by `at`.
struct Contours {
  Point at;
  std::vector<std::vector<Segment>> paths;
  Point last;
  Point pt(const FT_Vector* v) const { return {at.x + v->x / 64.0, at.y + v->y / 64.0}; }
  void cubic(Point c1, Point c2, Point to) {
    paths.back().back().out = c1;
    paths.back().push_back({to, c2, to, false});
    last = to;
  }
  static Contours& of(void* user) { return *static_cast<Contours*>(user); }
  static int moveTo(const FT_Vector* to, void* user) {
    Contours& c = of(user);
    c.close();
    Point p = c.pt(to);
    c.paths.push_back({{p, p, p, true}});
    c.last = p;
    return 0;
  }
  static int lineTo(const FT_Vector* to, void* user) {
    Contours& c = of(user);
    Point p = c.pt(to);
    c.paths.back().push_back({p, p, p, true});
    c.last = p;
    return 0;
  }
  static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    // The cubic equal to a quadratic piece: controls two thirds of the way to its control.
    Contours& c = of(user);
    Point q = c.pt(control), p = c.pt(to);
    Point c1{c.last.x + 2.0 / 3 * (q.x - c.last.x), c.last.y + 2.0 / 3 * (q.y - c.last.y)};
    Point c2{p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y)};
    c.cubic(c1, c2, p);
    return 0;
  }
  static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Contours& c = of(user);
    c.cubic(c.pt(c1), c.pt(c2), c.pt(to));
    return 0;
  }
  // A contour ends back on its start: the last anchor's handle goes to the first.
  void close() {
    if (paths.empty() || paths.back().size() < 2) return;
    std::vector<Segment>& s = paths.back();
    const Segment& end = s.back();
    if (end.p.x == s.front().p.x && end.p.y == s.front().p.y) {
      s.front().in = end.in;
      s.pop_back();
    }
  }
};

}  // namespace

namespace {

// The fonts found at start, sorted by name, then those added while the host runs, in the
// order they came: a font keeps its index for the life of the process.
struct FontList {
  std::vector<FontInfo> list = listFonts();
  size_t sorted = list.size();
};

FontList& fontList() {
  static FontList f;
  return f;
}

}  // namespace

const std::vector<FontInfo>& fonts() { return fontList().list; }

int fontIndex(const std::string& postScriptName) {
  const FontList& f = fontList();
  const auto sortedEnd = f.list.begin() + static_cast<std::ptrdiff_t>(f.sorted);
  auto it = std::lower_bound(
      f.list.begin(), sortedEnd, postScriptName,
      [](const FontInfo& i, const std::string& name) { return i.postScriptName < name; });
  if (it == sortedEnd || it->postScriptName != postScriptName)
    it = std::find_if(sortedEnd, f.list.end(),
                      [&](const FontInfo& i) { return i.postScriptName == postScriptName; });
  return it != f.list.end() ? static_cast<int>(it - f.list.begin()) : -1;
}

namespace {

bool sameFamily(const std::string& a, const std::string& b) {
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a.c_str()),
                            reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

// The upright face of a family among fonts() (the first one listed when none is called
// so); -1 when the family has no face.
int familyFace(const std::string& family) {
  const std::vector<FontInfo>& list = fonts();
  int first = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!sameFamily(list[i].family, family)) continue;
    for (const char* upright : {"Regular", "Roman", "Book", "Normal"})
      if (sameFamily(list[i].style, upright)) return static_cast<int>(i);
    if (first < 0) first = static_cast<int>(i);
  }
  return first;
}

// The machine's substitution rules alone (no fonts are scanned with them): the families
// they bind to a name as its metric equals, in their order.
std::vector<std::string> metricAliases(const std::string& name) {
  static const struct Rules {
    FcConfig* config = FcInitLoadConfig();
    ~Rules() {
      if (config != nullptr) FcConfigDestroy(config);
    }
  } held;
  FcConfig* rules = held.config;
  std::vector<std::string> out;
  if (rules == nullptr) return out;
  FcPattern* p = FcPatternCreate();
  if (p == nullptr) return out;
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  if (FcConfigSubstitute(rules, p, FcMatchPattern)) {
    FcValue v{};
    FcValueBinding binding = FcValueBindingWeak;
    // Metric aliases are bound "same" and so take the strength of the name itself;
    // generic fallbacks (sans-serif and what it expands to) come weak and never stand for
    // a named font.
    for (int id = 1; FcPatternGetWithBinding(p, FC_FAMILY, id, &v, &binding) == FcResultMatch; ++id)
      if (binding != FcValueBindingWeak && v.type == FcTypeString)
        out.emplace_back(reinterpret_cast<const char*>(v.u.s));
  }
  FcPatternDestroy(p);
  return out;
}

}  // namespace

int fontByName(const std::string& name) {
  if (name.empty()) return -1;
  if (const int i = fontIndex(name); i >= 0) return i;
  if (const int i = familyFace(name); i >= 0) return i;
  for (const std::string& alias : metricAliases(name))
    if (const int i = familyFace(alias); i >= 0) return i;
  return -1;
}

namespace {
std::vector<std::string>& missingNames() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

int missingFont(const std::string& name) {
  std::vector<std::string>& names = missingNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) it = names.insert(names.end(), name);
  return kMissingFontBase + static_cast<int>(it - names.begin());
}

bool isMissingFont(int font) {
  return font >= kMissingFontBase &&
         font - kMissingFontBase < static_cast<int>(missingNames().size());
}

bool isKnownFont(int font) {
  return (font >= 0 && font < static_cast<int>(fonts().size())) || isMissingFont(font);
}

std::string fontName(int font) {
  if (isMissingFont(font)) return missingNames()[static_cast<size_t>(font - kMissingFontBase)];
  return font >= 0 && font < static_cast<int>(fonts().size()) ? fonts()[font].postScriptName
                                                              : std::string();
}

std::string fontFamily(int font) {
  if (isMissingFont(font)) return fontName(font);
  return font >= 0 && font < static_cast<int>(fonts().size()) ? fonts()[font].family
                                                              : std::string();
}

int addFontFile(const std::string& file) {
  // Read from the file itself, not added to fontconfig's folders, so that the Windows
  // stand-in's family lookups stay as they were.
  const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
  int faces = 0, added = 0;
  FcPattern* first = FcFreeTypeQuery(name, 0, nullptr, &faces);
  if (!first) return -1;
  for (int i = 0; i < faces; ++i) {
    FcPattern* p =
        i == 0 ? first : FcFreeTypeQuery(name, static_cast<unsigned>(i), nullptr, nullptr);
    FontInfo info;
    if (p && fontInfo(p, info) && fontIndex(info.postScriptName) < 0) {
      fontList().list.push_back(std::move(info));
      ++added;
    }
    if (p) FcPatternDestroy(p);
  }
  return added;
}

HostErr glyphId(int font, char32_t codePoint, uint32_t& glyph) {
  FT_Face f = faces().face(font);
  if (!f) return hosterr::kBadParameter;
  glyph = FT_Get_Char_Index(f, codePoint);
  return hosterr::kNoError;
}

HostErr glyphAdvance(int font, uint32_t glyph, double size, double& advance) {
  FT_Face f = faces().face(font);
  if (!f || !sized(f, size) || glyph >= static_cast<uint32_t>(f->num_glyphs) ||
      FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
    return hosterr::kBadParameter;
  advance = f->glyph->advance.x / 64.0;
  return hosterr::kNoError;
}

HostErr glyphCount(int font, int32_t& count) {
  FT_Face f = faces().face(font);
  if (!f) return hosterr::kBadParameter;
  count = static_cast<int32_t>(f->num_glyphs);
  return hosterr::kNoError;
}

FT_Face fontFace(int font) { return faces().face(font); }

std::vector<std::vector<Segment>> glyphContours(int font, uint32_t glyph, double size) {
  FT_Face f = faces().face(font);
  if (!f || !sized(f, size) || FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
    return {};
  FT_Outline_Funcs funcs{
      &Contours::moveTo, &Contours::lineTo, &Contours::conicTo, &Contours::cubicTo, 0, 0};
  Contours c;
  if (f->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Decompose(&f->glyph->outline, &funcs, &c);
  c.close();
  return std::move(c.paths);
}

HostErr outlineGlyph(Model& m, doc::DocRef d, ArtRef group,
                     const std::vector<std::vector<Segment>>& contours, ArtRef& compound) {
  compound = {};
  if (contours.empty()) return hosterr::kNoError;
  if (HostErr e =
          m.newArtIn(d, doc::ArtType::CompoundPath, doc::PaintOrder::InsideOnTop, group, compound))
    return e;
  for (const std::vector<Segment>& s : contours) {
    ArtRef p;
    if (HostErr e = m.newArtIn(d, doc::ArtType::Path, doc::PaintOrder::InsideOnBottom, compound, p))
      return e;
    if (HostErr e = m.setSegmentCount(p, static_cast<int>(s.size()))) return e;
    if (HostErr e = m.setSegments(p, 0, static_cast<int>(s.size()), s.data())) return e;
    if (HostErr e = m.setClosed(p, true)) return e;
  }
  return hosterr::kNoError;
}

HostErr createOutlines(Model& m, doc::DocRef d, int font, const std::u32string& text, double size,
                       Point origin, ArtRef& group) {
  FT_Face f = faces().face(font);
  if (!f || !m.valid(d) || !sized(f, size)) return hosterr::kBadParameter;
  ArtRef g;
  if (HostErr e = m.newArtIn(d, doc::ArtType::Group, doc::PaintOrder::AboveAll, {}, g)) return e;
  double pen = origin.x;
  uint32_t previous = 0;
  HostErr e = hosterr::kNoError;
  for (char32_t ch : text) {
    const uint32_t glyph = FT_Get_Char_Index(f, ch);
    if (previous && glyph && FT_HAS_KERNING(f)) {
      FT_Vector k;
      if (!FT_Get_Kerning(f, previous, glyph, FT_KERNING_UNSCALED, &k))
        pen += k.x * size / f->units_per_EM;
    }
    if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
      e = hosterr::kBadParameter;
      break;
    }
    const double advance = f->glyph->advance.x / 64.0;
    std::vector<std::vector<Segment>> contours = glyphContours(font, glyph, size);
    for (auto& c : contours)
      for (Segment& s : c)
        for (Point* p : {&s.p, &s.in, &s.out}) *p = {pen + p->x, origin.y + p->y};
    ArtRef compound;
    if ((e = outlineGlyph(m, d, g, contours, compound))) break;
    pen += advance;
    previous = glyph;
  }
  if (e) {
    m.disposeArt(g);
    return e;
  }
  group = g;
  return hosterr::kNoError;
}

HostErr createGlyphOutlines(Model& m, doc::DocRef d, int font, const std::vector<uint32_t>& glyphs,
                            double size, double spacing, Point origin, ArtRef& group) {
  FT_Face f = faces().face(font);
  if (!f || !m.valid(d) || !sized(f, size)) return hosterr::kBadParameter;
  for (uint32_t glyph : glyphs)
    if (glyph >= static_cast<uint32_t>(f->num_glyphs)) return hosterr::kBadParameter;
  ArtRef g;
  if (HostErr e = m.newArtIn(d, doc::ArtType::Group, doc::PaintOrder::AboveAll, {}, g)) return e;
  double pen = origin.x;
  HostErr e = hosterr::kNoError;
  for (uint32_t glyph : glyphs) {
    if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
      e = hosterr::kBadParameter;
      break;
    }
    const double advance = f->glyph->advance.x / 64.0;
    std::vector<std::vector<Segment>> contours = glyphContours(font, glyph, size);
    for (auto& c : contours)
      for (Segment& s : c)
        for (Point* p : {&s.p, &s.in, &s.out}) *p = {pen + p->x, origin.y + p->y};
    // Each glyph goes on top of the ones before it, so the group reads last glyph first.
    ArtRef compound;
    if ((e = outlineGlyph(m, d, g, contours, compound))) break;
    pen += advance + spacing;
  }
  if (e) {
    m.disposeArt(g);
    return e;
  }
  group = g;
  return hosterr::kNoError;
}

}  // namespace qxhost::text
