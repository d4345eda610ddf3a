// Fonts through fontconfig and cairo, and the text layout shared by GDI and GDI+.
// The DejaVu families stand in for the Windows families.
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "GdiInternal.h"
#include "qxwin/font_config.h"

// Built once, on first use, and shared by every lookup here. It is a separate configuration, not
// fontconfig's current one, so it has to be passed explicitly to FcFontList and FcFontMatch.
QXWIN_API FcConfig* qxwin::fonts::config() {
  static FcConfig* config = [] {
    FcConfig* c = FcConfigCreate();
    // The folders' caches go to the user's cache folder ($XDG_CACHE_HOME/fontconfig, else
    // ~/.cache/fontconfig), as with the machine's own configuration; an empty configuration
    // has none and complains on every folder it reads.
    static const char kCacheDir[] =
        "<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    // This must come before the folders are added, because adding a folder scans it and looks for
    // its cache.
    FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kCacheDir), FcFalse);
    // QX_FONT_DIRS (folders separated by ':') stands for the machine's font folders, so that
    // a run can see a few fonts only.
    const char* only = std::getenv("QX_FONT_DIRS");
    if (only != nullptr && *only != '\0') {
      std::string dirs(only);
      // The <= lets the part after the last ':' be handled, and min turns npos into the string's
      // end. "/a::/b" gives "/a", an empty part that is skipped, and "/b"; start then becomes 7,
      // past the size of 6, and the loop ends.
      for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) FcConfigAppFontAddDir(c, reinterpret_cast<const FcChar8*>(dir.c_str()));
        start = end + 1;
      }
      return c;
    }
    for (const char* dir : {"/usr/share/fonts", "/usr/local/share/fonts"})
      FcConfigAppFontAddDir(c, reinterpret_cast<const FcChar8*>(dir));
    return c;
  }();
  return config;
}

namespace qxwin {

namespace {

// Guards the static caches of familyInstalled and fontFace and the fontconfig queries. It is not
// recursive, so a function that holds it must not call another one that locks it.
std::mutex gFontMutex;

std::string lower(std::string s) {
  // The cast matters: UTF-8 bytes above 0x7F may be negative as char, and std::tolower is
  // undefined for such values.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The caller must hold gFontMutex, as the cache has no lock of its own. Negative answers are
// cached too, so a family is looked up once per process for each spelling.
bool familyInstalled(const std::string& family) {
  static std::map<std::string, bool> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  // FcFontList returns only fonts that really have the family. FcFontMatch would return its
  // nearest font for an unknown name and make every family look installed.
  FcFontSet* set = FcFontList(fonts::config(), pat, os);
  bool found = set && set->nfont > 0;
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  cache[family] = found;
  return found;
}

// The dialog font, "Tahoma" (what "MS Shell Dlg" stands for), comes from a face with its
// metrics (Debian's fonts-wine), read from its files rather than from the font folders, so
// that it widens no font list of the host's. Without those files DejaVu Sans stands in.
struct UiFace {
  const char* family;
  const char* regular;
  const char* bold;
};
constexpr UiFace kDialogFace{"Tahoma", "/usr/share/wine/fonts/tahoma.ttf",
                             "/usr/share/wine/fonts/tahomabd.ttf"};

// Only the regular file is tested. If the bold one cannot be opened, fontFace goes on to its
// fontconfig lookup.
bool dialogFaceInstalled() {
  static const bool installed = access(kDialogFace.regular, R_OK) == 0;
  return installed;
}

}  // namespace

// Names are tried in order: dialog names, the fixed table, then installed families. The table
// therefore wins even where a real Arial is installed. A name that none of them knows gives DejaVu
// Sans or, without fallbackToDefault, an empty string, for which styleInstalled returns false.
std::string resolveFamily(std::u16string_view name, bool fallbackToDefault) {
  std::string n = lower(toUtf8(name));
  static const std::map<std::string, std::string> kMap = {
      {"segoe ui", "DejaVu Sans"},
      {"segoe ui semibold", "DejaVu Sans"},
      {"arial", "DejaVu Sans"},
      {"verdana", "DejaVu Sans"},
      {"calibri", "DejaVu Sans"},
      {"helvetica", "DejaVu Sans"},
      {"sans-serif", "DejaVu Sans"},
      {"myriad pro", "DejaVu Sans"},
      {"times new roman", "DejaVu Serif"},
      {"georgia", "DejaVu Serif"},
      {"cambria", "DejaVu Serif"},
      {"serif", "DejaVu Serif"},
      {"courier new", "DejaVu Sans Mono"},
      {"consolas", "DejaVu Sans Mono"},
      {"lucida console", "DejaVu Sans Mono"},
      {"monospace", "DejaVu Sans Mono"},
  };
  static const char* const kDialogNames[] = {"tahoma", "ms shell dlg", "ms shell dlg 2",
                                             "microsoft sans serif", "ms sans serif"};
  for (const char* d : kDialogNames)
    if (n == d) return dialogFaceInstalled() ? kDialogFace.family : "DejaVu Sans";
  std::lock_guard<std::mutex> lk(gFontMutex);
  auto it = kMap.find(n);
  if (it != kMap.end()) return it->second;
  std::string utf8 = toUtf8(name);
  if (!utf8.empty() && familyInstalled(utf8)) return utf8;
  return fallbackToDefault ? "DejaVu Sans" : std::string();
}

// Asks for one face that has exactly this combination. A family with only regular and bold faces
// answers false for italic, and also for bold italic.
bool styleInstalled(const std::string& family, bool bold, bool italic) {
  if (family.empty()) return false;
  // The dialog face has its regular and bold files only.
  if (family == kDialogFace.family && dialogFaceInstalled()) return !italic;
  std::lock_guard<std::mutex> lk(gFontMutex);
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* os = FcObjectSetBuild(FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* set = FcFontList(fonts::config(), pat, os);
  bool found = false;
  for (int i = 0; set && i < set->nfont && !found; ++i) {
    // These values stand when the font's pattern lacks the property.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
    // Semi-bold lies below FC_WEIGHT_BOLD and counts as not bold; italic and oblique both count as
    // italic.
    found = (weight >= FC_WEIGHT_BOLD) == bold && (slant != FC_SLANT_ROMAN) == italic;
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return found;
}

// The cache keeps the reference to the returned face, so callers borrow it and must not destroy
// it.
cairo_font_face_t* fontFace(const FontSpec& spec) {
  std::lock_guard<std::mutex> lk(gFontMutex);
  static std::map<std::string, cairo_font_face_t*> cache;
  // Bold italic DejaVu Sans becomes "DejaVu Sans|bi". Underline and strikeout are left out because
  // drawTextLayout draws them as rectangles over the same face.
  std::string key = spec.family + (spec.bold ? "|b" : "|") + (spec.italic ? "i" : "");
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  auto faceOfFile = [&](const char* file, int index) -> cairo_font_face_t* {
    FT_Face ft = nullptr;
    if (!library || FT_New_Face(library, file, index, &ft) != 0) return nullptr;
    static std::vector<FT_Face> faces;  // both live as long as the process
    faces.push_back(ft);
    return cairo_ft_font_face_create_for_ft_face(ft, 0);
  };
  if (spec.family == kDialogFace.family && dialogFaceInstalled()) {
    cairo_font_face_t* face = faceOfFile(spec.bold ? kDialogFace.bold : kDialogFace.regular, 0);
    if (face) {
      cache[key] = face;
      return face;
    }
  }
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(spec.family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, spec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, spec.italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  // FcFontMatch expects the properties left unset to be filled in first. It then picks the nearest
  // font, so a missing family or style still gives a face.
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(fonts::config(), pat, &res);
  FcPatternDestroy(pat);
  cairo_font_face_t* face = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // One file can hold several faces; the index selects the matched one. The file string belongs
    // to match, so the face is opened before match is destroyed.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    face = faceOfFile(reinterpret_cast<const char*>(file), index);
  }
  if (match) FcPatternDestroy(match);
  // The last resort ignores bold and italic. It is cached like any other face, so the failed
  // lookup is not repeated.
  if (!face)
    face =
        cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cache[key] = face;
  return face;
}

namespace {

// The caller must destroy the result. The size sits in the font matrix and the other matrix is the
// identity, so extents come out in the units of em. With metric hinting off, advances stay
// fractional instead of being rounded to whole pixels.
cairo_scaled_font_t* scaledFont(const FontSpec& spec, double em) {
  cairo_font_face_t* face = fontFace(spec);
  cairo_matrix_t fm, ctm;
  cairo_matrix_init_scale(&fm, em, em);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* sf = cairo_scaled_font_create(face, &fm, &ctm, opt);
  cairo_font_options_destroy(opt);
  return sf;
}

}  // namespace

FontMetrics fontMetrics(const FontSpec& spec, double em) {
  // A zero size would give a font matrix that cannot be inverted, which cairo treats as an error.
  if (em <= 0) return FontMetrics{0, 0, 0, 0};
  cairo_scaled_font_t* sf = scaledFont(spec, em);
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(sf, &fe);
  cairo_scaled_font_destroy(sf);
  return FontMetrics{fe.ascent, fe.descent, fe.height, fe.max_x_advance};
}

namespace {

// Advance widths per character, cached per font and size: cairo's text drawing places
// glyphs by their advances without kerning, so a text's width is the sum of its characters'.
struct AdvanceCache {
  // Separate from gFontMutex. textWidth holds this one while scaledFont takes the other through
  // fontFace, so code that needs both must lock them in that order.
  std::mutex m;
  std::map<std::string, std::map<char32_t, double>> fonts;
};
AdvanceCache& advanceCache() {
  static auto* c = new AdvanceCache();
  return *c;
}

}  // namespace

double textWidth(const FontSpec& spec, double em, std::u16string_view text) {
  if (text.empty() || em <= 0) return 0;
  // std::to_string keeps six decimals, so sizes that differ by less share one entry.
  std::string key =
      spec.family + (spec.bold ? "|b" : "|") + (spec.italic ? "i|" : "|") + std::to_string(em);
  AdvanceCache& cache = advanceCache();
  std::lock_guard<std::mutex> lk(cache.m);
  auto& advances = cache.fonts[key];
  // Created at the first character missing from the cache; a text whose characters are all known
  // needs no cairo font.
  cairo_scaled_font_t* sf = nullptr;
  double total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    size_t units = 1;
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // A surrogate pair is measured as one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. An unpaired surrogate keeps its own value as key.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    }
    auto it = advances.find(cp);
    if (it == advances.end()) {
      if (!sf) sf = scaledFont(spec, em);
      std::string utf8 = toUtf8(text.substr(i, units));
      cairo_text_extents_t te;
      cairo_scaled_font_text_extents(sf, utf8.c_str(), &te);
      it = advances.emplace(cp, te.x_advance).first;
    }
    total += it->second;
    i += units - 1;
  }
  if (sf) cairo_scaled_font_destroy(sf);
  return total;
}

namespace {

// Removes hotkey prefixes: "&x" underlines x (its index is returned), "&&" is a literal "&".
std::u16string stripPrefix(std::u16string_view s, int* underline) {
  // "S&ave && go" becomes "Save & go" with underline 1, the length of the output when the marker
  // is met. Later markers are removed but do not move the underline.
  std::u16string out;
  *underline = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != u'&' && *underline < 0) *underline = int(out.size());
    } else if (s[i] == u'&') {
      // A single "&" at the very end marks nothing and is dropped.
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

// Text that fits comes back unchanged. Otherwise it is shortened until it fits together with the
// ellipsis: by words for trimming 4, else from the end. If nothing fits, the ellipsis alone is
// returned, even when it is wider than the room.
std::u16string ellipsize(const FontSpec& spec, double em, std::u16string text, double room,
                         int trimming) {
  const std::u16string ell = u"\u2026";
  if (textWidth(spec, em, text) <= room) return text;
  if (trimming == 4) {  // ellipsis word: cut at word ends
    while (!text.empty()) {
      size_t sp = text.find_last_of(u' ');
      text = sp == std::u16string::npos ? std::u16string() : text.substr(0, sp);
      if (textWidth(spec, em, text + ell) <= room) break;
    }
    return text + ell;
  }
  while (!text.empty() && textWidth(spec, em, text + ell) > room) text.pop_back();
  return text + ell;
}

}  // namespace

TextLayout layoutText(const FontSpec& spec, double em, std::u16string_view input,
                      const TextLayoutParams& p) {
  TextLayout out;
  out.metrics = fontMetrics(spec, em);
  int underline = -1;
  std::u16string text = p.hotkey ? stripPrefix(input, &underline) : std::u16string(input);
  // Any nonzero hotkey value strips the prefixes, but only 1 keeps the underline.
  if (p.hotkey != 1) underline = -1;
  // A width of 100 with padding 3 leaves 94. Zero means no limit: below, it turns off both
  // wrapping and trimming.
  double room = p.width > 0 ? std::max(0.0, p.width - 2 * p.padding) : 0;
  // split into paragraphs, then wrap
  struct Piece {
    std::u16string text;
    // Offset in the text after prefix removal, the same numbering that underline uses.
    int from;
  };
  std::vector<Piece> lines;
  size_t start = 0;
  // Running to i == size closes the last paragraph. Empty text thus still gives one empty line,
  // and "a\n" gives two lines.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\n') continue;
    size_t end = i;
    if (end > start && text[end - 1] == u'\r') --end;
    std::u16string para = text.substr(start, end - start);
    int paraFrom = int(start);
    if (!p.wrap || room <= 0) {
      lines.push_back({para, paraFrom});
    } else {
      // prefix sums of the characters' advances make each candidate line's width O(1)
      std::vector<double> prefix(para.size() + 1, 0.0);
      for (size_t k = 0; k < para.size(); ++k)
        prefix[k + 1] = prefix[k] + textWidth(spec, em, std::u16string_view(para).substr(k, 1));
      auto widthOf = [&](size_t from, size_t to) {  // trailing spaces do not count
        while (to > from && para[to - 1] == u' ') --to;
        return prefix[to] - prefix[from];
      };
      size_t pos = 0;
      // The loop below adds nothing for an empty paragraph, yet its line must take up height.
      if (para.empty()) lines.push_back({para, paraFrom});
      while (pos < para.size()) {
        size_t best = pos;
        size_t lastBreak = std::u16string::npos;
        // best is the farthest end that fits, lastBreak the last one that stands before a space.
        // With 10 per character and room 55, "aa bb cc" reaches best 6, since the trailing space
        // is free, and lastBreak 5. The line is "aa bb" and the next starts at 6.
        for (size_t k = pos + 1; k <= para.size(); ++k) {
          if (widthOf(pos, k) > room + 1e-6) break;
          best = k;
          if (k < para.size() && para[k] == u' ') lastBreak = k;
          if (k == para.size()) lastBreak = k;
        }
        // The rest is taken whole if it fits, else up to the last space, else the word is split.
        // Taking at least one character, even one wider than the room, keeps the loop moving
        // forward.
        size_t cut;
        if (best == para.size()) cut = para.size();
        else if (lastBreak != std::u16string::npos && lastBreak > pos) cut = lastBreak;
        else cut = std::max(best, pos + 1);  // a word longer than the line is broken
        std::u16string line = para.substr(pos, cut - pos);
        if (cut < para.size() || p.trailing != TextLayoutParams::Trailing::Counted)
          while (!line.empty() && line.back() == u' ') line.pop_back();
        lines.push_back({line, paraFrom + int(pos)});
        // Spaces at the break belong to no line, so the next line's offset starts after them.
        pos = cut;
        while (pos < para.size() && para[pos] == u' ') ++pos;
      }
    }
    start = i + 1;
  }
  double lh = out.metrics.lineSpacing;
  size_t count = lines.size();
  if (p.height > 0 && lh > 0) {
    // Height 50 with line spacing 20 fits 2.5 lines: 2 with lineLimit, otherwise 3, the last
    // partly outside. The small tolerance keeps an exact fit from losing or gaining a line through
    // rounding.
    double fit = p.height / lh;
    size_t full = size_t(std::floor(fit + 1e-6));
    size_t allowed = p.lineLimit ? full : size_t(std::ceil(fit - 1e-6));
    if (allowed == 0 && !p.lineLimit) allowed = 1;
    if (allowed < count) {
      count = allowed;
      // trimming applies to the last line shown
      if (count > 0 && p.trimming >= 3 && room > 0) {
        auto& last = lines[count - 1];
        last.text = ellipsize(spec, em, last.text + u" ", room, p.trimming);
      }
    }
  }
  lines.resize(count);
  double totalH = double(count) * lh;
  double y0 = p.y;
  if (p.height > 0) {
    // Centring 40 of text in a height of 100 moves it down by 30. Without a height, lineAlign has
    // no effect and p.y stays the top.
    if (p.lineAlign == 1) y0 = p.y + (p.height - totalH) / 2;
    else if (p.lineAlign == 2) y0 = p.y + p.height - totalH;
  }
  double maxW = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine tl;
    tl.text = lines[i].text;
    // Catches lines that wrapping did not shorten, such as those of unwrapped text.
    if (room > 0 && p.trimming >= 3 && textWidth(spec, em, tl.text) > room)
      tl.text = ellipsize(spec, em, tl.text, room, p.trimming);
    std::u16string_view measured(tl.text);
    // Only the measured width loses the trailing spaces; the line's text keeps them.
    if (p.trailing == TextLayoutParams::Trailing::Dropped)
      while (!measured.empty() && measured.back() == u' ') measured.remove_suffix(1);
    tl.width = textWidth(spec, em, measured);
    tl.charsFrom = lines[i].from;
    tl.charsCount = int(lines[i].text.size());
    double x = p.x + p.padding;
    if (p.width > 0) {
      if (p.align == 1) x = p.x + (p.width - tl.width) / 2;
      else if (p.align == 2) x = p.x + p.width - p.padding - tl.width;
    } else {
      if (p.align == 1) x = p.x - tl.width / 2;
      else if (p.align == 2) x = p.x - tl.width - p.padding;
    }
    tl.x = x;
    tl.y = y0 + double(i) * lh;
    // The underline is turned into an index within its own line, the form drawTextLayout uses.
    if (underline >= lines[i].from && underline < lines[i].from + int(lines[i].text.size()))
      tl.underlineIndex = underline - lines[i].from;
    maxW = std::max(maxW, tl.width);
    out.charsFitted = tl.charsFrom + tl.charsCount;
    out.lines.push_back(std::move(tl));
  }
  out.width = lines.empty() ? 0 : maxW + 2 * p.padding;
  out.height = totalH;
  // When the lines shown reach the end, with one unit of slack for a dropped last character, the
  // whole input counts as fitted. "&Open" has 4 characters after stripping but reports 5.
  if (!lines.empty() && out.charsFitted >= int(text.size()) - 1)
    out.charsFitted = int(input.size());
  return out;
}

// Takes the spec and em the layout was made with, since hotkey underlines are measured again here.
// It sets no colour, so the caller's source is used, and cr keeps the changed font settings.
void drawTextLayout(cairo_t* cr, const FontSpec& spec, double em, const TextLayout& layout) {
  cairo_set_font_face(cr, fontFace(spec));
  cairo_set_font_size(cr, em);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_get_font_options(cr, opt);
  // Reading the context's options replaced what opt held, so this is set after it. Unhinted
  // advances make the drawn text match the widths from textWidth.
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
  double thick = std::max(1.0, em / 14.0);
  for (const TextLine& l : layout.lines) {
    if (l.text.empty()) continue;
    std::string utf8 = toUtf8(l.text);
    // l.y is the top of the line, while cairo places text by its baseline.
    double base = l.y + layout.metrics.ascent;
    cairo_move_to(cr, l.x, base);
    cairo_show_text(cr, utf8.c_str());
    auto line = [&](double x0, double x1, double y) {
      cairo_rectangle(cr, x0, y, x1 - x0, thick);
      cairo_fill(cr);
    };
    if (spec.underline) line(l.x, l.x + l.width, base + thick);
    if (spec.strikeout) line(l.x, l.x + l.width, base - layout.metrics.ascent * 0.3);
    if (l.underlineIndex >= 0) {
      // The mark runs from the width of the text before the character to the width including it.
      double a =
          textWidth(spec, em, std::u16string_view(l.text).substr(0, size_t(l.underlineIndex)));
      double b =
          textWidth(spec, em, std::u16string_view(l.text).substr(0, size_t(l.underlineIndex) + 1));
      line(l.x + a, l.x + b, base + thick);
    }
  }
}

}  // namespace qxwin
