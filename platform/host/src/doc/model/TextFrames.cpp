// Text frames: their stories, their layout through HarfBuzz and their glyph outlines.
#include <hb-ft.h>
#include <hb.h>
#include <hb-ot.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "doc/FontConfig.h"
#include "doc/io/SvgMeta.h"
#include "doc/model/TextLayout_p.h"
#include "qxhost/Fonts.h"

namespace qxhost::text {

using doc::ArtRec;
using doc::ArtRef;
using doc::ArtType;
using doc::Matrix;
using doc::Model;
using doc::Point;
using doc::Segment;

namespace {

// HarfBuzz fonts over the FreeType faces, at the font's own units (scaled per run); made
// once a font, released before the faces they are made over.
struct HbFonts {
  std::map<int, hb_font_t*> fonts;
  ~HbFonts() {
    for (auto& [i, f] : fonts)
      if (f) hb_font_destroy(f);
  }
};

hb_font_t* hbFont(int font) {
  FT_Face f = fontFace(font);  // first: the faces then outlive the cache below
  static HbFonts cache;
  auto it = cache.fonts.find(font);
  if (it != cache.fonts.end()) return it->second;
  hb_font_t* h = nullptr;
  if (f) {
    hb_face_t* face = hb_ft_face_create_referenced(f);
    h = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_set_scale(h, f->units_per_EM, f->units_per_EM);
  }
  return cache.fonts[font] = h;
}

int resolvedFont(const CharFeatures& c) { return c.font >= 0 ? c.font : defaultFont(); }

bool paragraphEnd(char32_t c) { return c == U'\r' || c == U'\n'; }
// A paragraph end, or the forced line break that ends a line within its paragraph.
bool lineEnd(char32_t c) { return paragraphEnd(c) || c == U'\u0003'; }

// A shaped glyph before it is placed on a line.
struct Shaped {
  int ch = 0;
  int font = -1;
  uint32_t glyph = 0;
  double advance = 0, dx = 0, dy = 0;  // points, the character's scales applied
};

// The story's glyphs in text order, shaped run by run (one font and size, no paragraph
// end inside); a paragraph end gives one glyph-less entry that breaks the line.
std::vector<Shaped> shape(const Story& s) {
  std::vector<Shaped> out;
  std::vector<uint32_t> cps(s.chars.begin(), s.chars.end());
  const int n = static_cast<int>(s.chars.size());
  hb_buffer_t* buf = hb_buffer_create();
  for (int start = 0; start < n;) {
    if (lineEnd(s.chars[start])) {
      out.push_back({start, -1, 0, 0, 0, 0});
      ++start;
      continue;
    }
    const CharFeatures& f0 = s.features[start];
    int end = start + 1;
    while (end < n && !lineEnd(s.chars[end]) && s.features[end].font == f0.font &&
           s.features[end].size == f0.size && s.features[end].otFeatures == f0.otFeatures &&
           s.features[end].autoKernType == f0.autoKernType)
      ++end;
    const int font = resolvedFont(f0);
    hb_font_t* hf = font >= 0 ? hbFont(font) : nullptr;
    FT_Face face = font >= 0 ? fontFace(font) : nullptr;
    if (!hf || !face) {
      start = end;
      continue;
    }
    hb_buffer_clear_contents(buf);
    hb_buffer_add_utf32(buf, cps.data(), n, static_cast<unsigned>(start), end - start);
    hb_buffer_guess_segment_properties(buf);
    std::vector<hb_feature_t> on;
    for (uint32_t tag : f0.otFeatures)
      on.push_back({tag, 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
    if (f0.autoKernType == 0)  // no automatic kerning: the font's pairs are not applied
      on.push_back({HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
    hb_shape(hf, buf, on.data(), static_cast<unsigned>(on.size()));
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    const double unit = f0.size / face->units_per_EM;
    for (unsigned g = 0; g < count; ++g) {
      const int ch = static_cast<int>(info[g].cluster);
      const CharFeatures& f = s.features[ch];
      Shaped sh{ch,
                font,
                info[g].codepoint,
                pos[g].x_advance * unit * f.horizontalScale,
                pos[g].x_offset * unit * f.horizontalScale,
                pos[g].y_offset * unit * f.verticalScale};
      // Tracking follows the last glyph of a character.
      if (g + 1 == count || info[g + 1].cluster != info[g].cluster) {
        sh.advance += f.tracking * f.size / 1000.0;
        // The next character's kerning widens the gap before it.
        const int next = g + 1 == count ? end : static_cast<int>(info[g + 1].cluster);
        if (next < n && !lineEnd(s.chars[next]))
          sh.advance += s.features[next].kerning * f.size * f.horizontalScale / 1000.0;
      }
      out.push_back(sh);
    }
    start = end;
  }
  hb_buffer_destroy(buf);
  return out;
}

Matrix glyphMatrix(const CharFeatures& f, double x, double y) {
  const double r = f.rotation * std::numbers::pi / 180;
  const double cs = std::cos(r), sn = std::sin(r);
  Matrix m{f.horizontalScale, 0, 0, f.verticalScale, 0, 0};
  return m.then({cs, sn, -sn, cs, x, y + f.baselineShift});
}

double ascent(const CharFeatures& f) {
  FT_Face face = fontFace(resolvedFont(f));
  return face ? face->ascender * f.size / face->units_per_EM : f.size * 0.8;
}

// The path as a polyline with arc lengths (cubic pieces in 64 steps).
struct Polyline {
  std::vector<Point> pts;
  std::vector<double> at;  // arc length at each point
  explicit Polyline(const std::vector<Segment>& segs, bool closed) {
    const size_t n = segs.size();
    if (n == 0) return;
    pts.push_back(segs[0].p);
    const size_t pieces = closed ? n : n - 1;
    for (size_t i = 0; i < pieces; ++i) {
      const Segment& s = segs[i];
      const Segment& e = segs[(i + 1) % n];
      for (int k = 1; k <= 64; ++k) {
        const double t = k / 64.0, u = 1 - t;
        pts.push_back({u * u * u * s.p.x + 3 * u * u * t * s.out.x + 3 * u * t * t * e.in.x +
                           t * t * t * e.p.x,
                       u * u * u * s.p.y + 3 * u * u * t * s.out.y + 3 * u * t * t * e.in.y +
                           t * t * t * e.p.y});
      }
    }
    at.push_back(0);
    for (size_t i = 1; i < pts.size(); ++i)
      at.push_back(at.back() + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y));
  }
  double length() const { return at.empty() ? 0 : at.back(); }
  // The point at arc length s and the direction there; false past the ends.
  bool where(double s, Point& p, double& angle) const {
    if (pts.size() < 2 || s < 0 || s > length()) return false;
    size_t i = std::upper_bound(at.begin(), at.end(), s) - at.begin();
    i = std::clamp<size_t>(i, 1, pts.size() - 1);
    while (i > 1 && at[i] == at[i - 1]) --i;
    const double span = at[i] - at[i - 1];
    const double t = span > 0 ? (s - at[i - 1]) / span : 0;
    p = {pts[i - 1].x + t * (pts[i].x - pts[i - 1].x),
         pts[i - 1].y + t * (pts[i].y - pts[i - 1].y)};
    angle = std::atan2(pts[i].y - pts[i - 1].y, pts[i].x - pts[i - 1].x);
    return true;
  }
};

// The glyphs of the story's characters from `from` on; `rest` is the first character the
// frame leaves unset (the story's length when it sets everything).
std::vector<PlacedGlyph> layoutOf(const Story& whole, int from, FrameKind kind, const Matrix& frame,
                                  const ArtRec* path, int& rest,
                                  std::vector<SetLine>* setLines = nullptr,
                                  std::vector<LineLayout>* lineInfo = nullptr) {
  std::vector<PlacedGlyph> out;
  const int total = static_cast<int>(whole.chars.size());
  from = std::clamp(from, 0, total);
  rest = total;
  Story tail;
  const Story* sp = &whole;
  if (from > 0) {
    tail.chars = whole.chars.substr(from);
    tail.features.assign(whole.features.begin() + from, whole.features.end());
    tail.para = whole.para;
    tail.defaults = whole.defaults;
    sp = &tail;
  }
  const Story& s = *sp;
  const std::vector<Shaped> glyphs = shape(s);
  const auto placedSoFar = [&] {
    for (PlacedGlyph& g : out) g.charIndex += from;
  };
  auto place = [&](const Shaped& g, const Matrix& toPage) {
    if (g.font < 0) return;
    const CharFeatures& f = s.features[g.ch];
    out.push_back({g.font, f.size, g.glyph, g.ch, toPage});
  };
  if (kind == FrameKind::OnPath) {
    if (!path) {
      rest = from;
      return out;
    }
    const Polyline line(path->segs, path->closed);
    double pen = 0;
    if (setLines) setLines->emplace_back();
    for (const Shaped& g : glyphs) {
      if (g.font >= 0 && lineInfo && lineInfo->empty()) lineInfo->push_back({from, total, 0, 0});
      if (g.font < 0) continue;  // one line: paragraph ends set nothing
      Point p;
      double angle;
      if (!line.where(pen + g.dx, p, angle) || pen + g.advance > line.length()) {
        rest = from + g.ch;
        break;
      }
      const CharFeatures& f = s.features[g.ch];
      place(g, glyphMatrix(f, 0, g.dy)
                   .then({std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), p.x,
                          p.y}));
      if (setLines)
        setLines->back().push_back(
            {p, {p.x + g.advance * std::cos(angle), p.y + g.advance * std::sin(angle)}});
      pen += g.advance;
    }
    if (lineInfo && !lineInfo->empty()) {
      lineInfo->back().end = rest;
      lineInfo->back().glyphCount = out.size();
    }
    placedSoFar();
    return out;
  }
  // Lines: paragraphs, and in area text also breaks at spaces within the area's width.
  double left = 0, width = 0, top = 0, bottom = -INFINITY;
  const bool area = kind == FrameKind::Area;
  if (area) {
    Matrix inv;
    if (!path || path->segs.empty() || !frame.inverse(inv)) {
      rest = from;
      return out;
    }
    double l = INFINITY, r = -INFINITY, b = INFINITY, t = -INFINITY;
    for (const Segment& sg : path->segs) {
      const Point q = inv.apply(sg.p);
      l = std::min(l, q.x);
      r = std::max(r, q.x);
      b = std::min(b, q.y);
      t = std::max(t, q.y);
    }
    left = l;
    width = r - l;
    top = t;
    bottom = b;
  }
  std::vector<std::pair<size_t, size_t>> lines;  // glyph ranges
  std::vector<std::pair<int, int>> lineChars;  // their characters in `s`
  const int length = static_cast<int>(s.chars.size());
  int startChar = 0;
  size_t begin = 0;
  for (size_t i = 0; i <= glyphs.size(); ++i) {
    if (i == glyphs.size() || glyphs[i].font < 0) {
      lines.push_back({begin, i});
      const int endChar = i < glyphs.size() ? glyphs[i].ch : length;
      lineChars.push_back({startChar, endChar});
      startChar = endChar + 1;
      begin = i + 1;
      continue;
    }
    if (!area) continue;
    double w = 0;
    for (size_t k = begin; k <= i; ++k) w += glyphs[k].advance;
    if (w <= width || i == begin) continue;
    // Break after the last space of the line, or before this glyph when there is none.
    size_t brk = i;
    for (size_t k = i; k > begin; --k)
      if (s.chars[glyphs[k - 1].ch] == U' ') {
        brk = k;
        break;
      }
    lines.push_back({begin, brk});
    lineChars.push_back({startChar, glyphs[brk].ch});
    startChar = glyphs[brk].ch;
    begin = brk;
  }
  double y = 0;
  bool first = true;
  for (size_t line = 0; line < lines.size(); ++line) {
    const auto [b, e] = lines[line];
    double size = 0;
    const CharFeatures* tallest = nullptr;
    for (size_t k = b; k < e; ++k) {
      const CharFeatures& f = s.features[glyphs[k].ch];
      if (!tallest || f.size > size) {
        size = f.size;
        tallest = &f;
      }
    }
    if (!tallest) size = s.defaults.size;
    double leading = 0;
    for (size_t k = b; k < e; ++k) {
      const CharFeatures& f = s.features[glyphs[k].ch];
      leading = std::max(leading, !f.autoLeading       ? f.leading
                                  : s.para.leading > 0 ? s.para.leading
                                                       : f.size * 1.2);
    }
    if (!tallest) leading = s.para.leading > 0 ? s.para.leading : size * 1.2;
    const int firstChar = lineChars[line].first;
    const bool opensParagraph =
        firstChar < length && (firstChar == 0 || paragraphEnd(s.chars[firstChar - 1]));
    if (first) {
      y = area ? top - (tallest ? ascent(*tallest) : size * 0.8) : 0;
    } else {
      y -= leading;
      // Between paragraphs: the space after the one above and before this one.
      if (opensParagraph)
        y -= s.features[firstChar - 1].spaceAfter + s.features[firstChar].spaceBefore;
    }
    first = false;
    if (area && y < bottom) {  // overflow
      rest = b < glyphs.size() ? from + glyphs[b].ch : total;
      break;
    }
    // Left-aligned lines start at their paragraph's start indent, a paragraph's first line
    // its first-line indent further on.
    const double indent = s.para.justification != 0 || firstChar >= length
                              ? 0
                              : s.features[firstChar].startIndent +
                                    (opensParagraph ? s.features[firstChar].firstLineIndent : 0);
    // Tabs reach their stops (from the left edge in left-aligned text, else from the line's
    // start): the text after a tab, up to the next tab or the line's end, stands at the
    // stop by the stop's alignment; past the last stop, every kDefaultTabInterval.
    std::vector<double> advance(e - b);
    {
      double pen = indent;
      for (size_t k = b; k < e; ++k) {
        const Shaped& g = glyphs[k];
        advance[k - b] = g.advance;
        if (g.font < 0 || s.chars[g.ch] != U'\t') {
          pen += g.advance;
          continue;
        }
        const std::vector<TabStop>& stops = s.features[g.ch].tabStops;
        const TabStop* stop = nullptr;
        for (const TabStop& t : stops)
          if (t.position > pen + 1e-9 && (!stop || t.position < stop->position)) stop = &t;
        double segment = 0, toPoint = 0;
        bool point = false;
        for (size_t j = k + 1; j < e && s.chars[glyphs[j].ch] != U'\t'; ++j) {
          if (!point && s.chars[glyphs[j].ch] == U'.') point = true, toPoint = segment;
          segment += glyphs[j].advance;
        }
        double at = 0;
        if (!stop) {
          double last = 0;
          for (const TabStop& t : stops) last = std::max(last, t.position);
          at = last + kDefaultTabInterval *
                          (std::floor((std::max(pen, last) - last) / kDefaultTabInterval) + 1);
        } else {
          at = stop->position;
          if (stop->alignment == 1) at -= segment / 2;
          else if (stop->alignment == 2) at -= segment;
          else if (stop->alignment == 3) at -= point ? toPoint : segment;
        }
        advance[k - b] = std::max(0.0, at - pen);
        pen += advance[k - b];
      }
    }
    double w = 0;
    for (double a : advance) w += a;
    double x = left + indent;
    const double room = area ? width : 0;
    if (s.para.justification == 1) x += room - w;
    if (s.para.justification == 2) x += (room - w) / 2;
    const double lineStart = x;
    if (lineInfo)
      lineInfo->push_back(
          {from + lineChars[line].first, from + lineChars[line].second, out.size(), 0});
    bool inked = false;
    for (size_t k = b; k < e; ++k) {
      const Shaped& g = glyphs[k];
      inked = inked || g.font >= 0;
      place(g, glyphMatrix(s.features[g.ch], x + g.dx, y + g.dy).then(frame));
      x += advance[k - b];
    }
    if (lineInfo) lineInfo->back().glyphCount = out.size() - lineInfo->back().firstGlyph;
    if (setLines) {
      setLines->emplace_back();
      if (inked) setLines->back().push_back({frame.apply({lineStart, y}), frame.apply({x, y})});
    }
  }
  placedSoFar();
  return out;
}

const ArtRec* frameRec(const Model& m, ArtRef a) {
  const ArtRec* r = m.impl().arts.find(a);
  return r && r->type == ArtType::TextFrame ? r : nullptr;
}

const ArtRec* memberPath(const doc::Model::Impl& im, const ArtRec& r) {
  return r.first && im.arts.slots[r.first].type == ArtType::Path ? &im.arts.slots[r.first]
                                                                 : nullptr;
}

FrameKind kindOf(const ArtRec& r) {
  return r.rec.source == "area"   ? FrameKind::Area
         : r.rec.source == "path" ? FrameKind::OnPath
                                  : FrameKind::Point;
}
const char* kindName(FrameKind k) {
  return k == FrameKind::Area ? "area" : k == FrameKind::OnPath ? "path" : "point";
}

// Pads the features to the characters (a new character looks like the one before it).
void normalize(Story& s) {
  if (s.features.size() > s.chars.size()) s.features.resize(s.chars.size());
  while (s.features.size() < s.chars.size())
    s.features.push_back(s.features.empty() ? s.defaults : s.features.back());
}

constexpr const char* kOrientationKey = "textOrientation";

HostErr newFrame(Model& m, FrameKind kind, doc::PaintOrder order, ArtRef prep, const Matrix& mx,
                 ArtRef& out) {
  ArtRef a;
  if (HostErr e = m.newArt(ArtType::TextFrame, order, prep, a)) return e;
  Model::Record rec;
  rec.source = kindName(kind);
  rec.matrix = mx;
  rec.story = std::make_shared<Story>();
  doc::Style st;
  st.fill.kind = doc::Paint::Kind::None;
  m.setStyle(a, st);
  m.setRecord(a, rec);
  out = a;
  return hosterr::kNoError;
}

}  // namespace

int defaultFont() {
  static const int font = [] {
    const int i = fontIndex("DejaVuSans");
    return i >= 0 ? i : fonts().empty() ? -1 : 0;
  }();
  return font;
}

HostErr newPointText(Model& m, doc::PaintOrder order, ArtRef prep, int orientation, Point anchor,
                     ArtRef& out) {
  if (orientation != 0 && orientation != 1) return hosterr::kBadParameter;
  const Matrix mx = orientation == 0 ? Matrix{1, 0, 0, 1, anchor.x, anchor.y}
                                     : Matrix{0, -1, 1, 0, anchor.x, anchor.y};
  if (HostErr e = newFrame(m, FrameKind::Point, order, prep, mx, out)) return e;
  if (orientation == 1) (*m.extras(out))[kOrientationKey] = "vertical";
  return hosterr::kNoError;
}

HostErr frameOrientation(const Model& m, ArtRef frame, int& out) {
  const ArtRec* r = frameRec(m, frame);
  if (!r) return hosterr::kBadParameter;
  auto it = r->extras.find(kOrientationKey);
  out = it != r->extras.end() && it->second == "vertical" ? 1 : 0;
  return hosterr::kNoError;
}

HostErr pointTextAnchor(const Model& m, ArtRef frame, Point& out) {
  const ArtRec* r = frameRec(m, frame);
  if (!r || kindOf(*r) != FrameKind::Point) return hosterr::kBadParameter;
  out = {r->rec.matrix.tx, r->rec.matrix.ty};
  return hosterr::kNoError;
}

HostErr newPathText(Model& m, FrameKind kind, doc::PaintOrder order, ArtRef prep, ArtRef path,
                    ArtRef& out) {
  doc::ArtType t;
  if (kind == FrameKind::Point || m.artType(path, t) || t != ArtType::Path)
    return hosterr::kBadParameter;
  ArtRef a, copy;
  if (HostErr e = newFrame(m, kind, order, prep, {}, a)) return e;
  if (HostErr e = m.duplicateArt(path, doc::PaintOrder::InsideOnTop, a, copy)) {
    m.disposeArt(a);
    return e;
  }
  out = a;
  return hosterr::kNoError;
}

HostErr frameKind(const Model& m, ArtRef frame, FrameKind& out) {
  const ArtRec* r = frameRec(m, frame);
  if (!r) return hosterr::kBadParameter;
  out = kindOf(*r);
  return hosterr::kNoError;
}

HostErr frameMatrix(const Model& m, ArtRef frame, Matrix& out) {
  const ArtRec* r = frameRec(m, frame);
  if (!r) return hosterr::kBadParameter;
  out = r->rec.matrix;
  return hosterr::kNoError;
}

HostErr framePath(const Model& m, ArtRef frame, ArtRef& out) {
  const ArtRec* r = frameRec(m, frame);
  if (!r) return hosterr::kBadParameter;
  out = kindOf(*r) == FrameKind::Point ? ArtRef{} : m.firstChild(frame);
  return hosterr::kNoError;
}

HostErr story(const Model& m, ArtRef frame, Story& out) {
  const ArtRec* r = frameRec(m, frame);
  if (!r) return hosterr::kBadParameter;
  out = r->rec.story ? *r->rec.story : Story{};
  return hosterr::kNoError;
}


// ---- Threads --------------------------------------------------------------------------
// A thread is kept in its frames' own free-form attributes (a token shared by the thread
// and each frame's place in it), so that copies of the document, undo steps and drawings
// keep it with the frames. Frames of a thread hold the same story.

namespace {

constexpr const char* kThreadKey = "textThread";
constexpr const char* kThreadAtKey = "textThreadAt";

const std::string* extraOf(const ArtRec& r, const char* key) {
  auto it = r.extras.find(key);
  return it == r.extras.end() ? nullptr : &it->second;
}

// Art in a document's own tree (not kept apart in a dictionary, a mask or an appearance).
bool inDocumentTree(const doc::Model::Impl& im, uint32_t slot) {
  for (uint32_t i = slot; i; i = im.arts.slots[i].parent) {
    const ArtRec& r = im.arts.slots[i];
    if (r.detached || r.appearance) return false;
  }
  return true;
}

// The frames of the thread that holds frame `slot`, first to last; the frame alone when it
// is in none. Two frames claiming one place (a frame copied with its attributes): the
// first in slot order keeps it.
std::vector<uint32_t> threadSlots(const doc::Model::Impl& im, uint32_t slot) {
  const ArtRec& r = im.arts.slots[slot];
  const std::string* token = extraOf(r, kThreadKey);
  if (!token || !inDocumentTree(im, slot)) return {slot};
  std::map<long, uint32_t> byPlace;
  for (uint32_t i = 1; i < im.arts.slots.size(); ++i) {
    const ArtRec& o = im.arts.slots[i];
    if (!o.live || o.type != ArtType::TextFrame || o.doc != r.doc) continue;
    const std::string* t = extraOf(o, kThreadKey);
    const std::string* at = extraOf(o, kThreadAtKey);
    if (!t || *t != *token || !at || !inDocumentTree(im, i)) continue;
    byPlace.emplace(std::strtol(at->c_str(), nullptr, 10), i);
  }
  std::vector<uint32_t> out;
  for (const auto& [at, i] : byPlace) out.push_back(i);
  if (std::find(out.begin(), out.end(), slot) == out.end()) return {slot};
  return out;
}

using FrameText = FrameLayout;

// Each frame of a thread sets what the frames before it leave unset; the last one also
// holds what none of them sets.
FrameText layFrame(const doc::Model::Impl& im, uint32_t slot) {
  FrameText out;
  const ArtRec& r = im.arts.slots[slot];
  if (r.type != ArtType::TextFrame || !r.rec.story) return out;
  const std::vector<uint32_t> thread = threadSlots(im, slot);
  int from = 0;
  for (size_t k = 0; k < thread.size(); ++k) {
    const ArtRec& f = im.arts.slots[thread[k]];
    int rest = 0;
    const bool own = thread[k] == slot;
    std::vector<PlacedGlyph> glyphs =
        layoutOf(*r.rec.story, from, kindOf(f), f.rec.matrix, memberPath(im, f), rest,
                 own ? &out.lines : nullptr, own ? &out.lineInfo : nullptr);
    if (own) {
      out.glyphs = std::move(glyphs);
      out.start = from;
      out.end = k + 1 == thread.size() ? static_cast<int>(r.rec.story->chars.size()) : rest;
      return out;
    }
    from = rest;
  }
  return out;
}

}  // namespace

// What a frame's layout was made from: the frame (its generation and tree stamp, which every
// change of its record, story or path moves), and for a frame in a thread, which its other
// frames lay out too, the model's clock.
struct FrameLayouts {
  struct Entry {
    uint32_t gen = 0;
    uint64_t tree = 0, clock = 0;
    bool threaded = false;
    std::shared_ptr<const FrameText> text;
  };
  std::map<uint32_t, Entry> bySlot;
};

namespace {

constexpr size_t kKeptLayouts = 4096;  // beyond: the ones kept are dropped and made again

std::shared_ptr<const FrameText> frameLayout(const doc::Model::Impl& im, uint32_t slot) {
  const ArtRec& r = im.arts.slots[slot];
  if (!im.textLayouts) im.textLayouts = std::make_shared<FrameLayouts>();
  FrameLayouts& kept = *im.textLayouts;
  const bool threaded = extraOf(r, kThreadKey) != nullptr;
  auto it = kept.bySlot.find(slot);
  if (it != kept.bySlot.end()) {
    const FrameLayouts::Entry& e = it->second;
    if (e.gen == r.gen && e.tree == treeStamp(im, slot) && e.threaded == threaded &&
        (!threaded || e.clock == im.clock))
      return e.text;
  }
  if (kept.bySlot.size() >= kKeptLayouts) kept.bySlot.clear();
  auto text = std::make_shared<const FrameText>(layFrame(im, slot));
  kept.bySlot[slot] = {r.gen, treeStamp(im, slot), im.clock, threaded, text};
  return text;
}

}  // namespace

std::shared_ptr<const FrameLayout> frameLayout(const Model& m, ArtRef frame) {
  static const auto kNone = std::make_shared<const FrameLayout>();
  return frameRec(m, frame) ? frameLayout(m.impl(), frame.index) : kNone;
}

HostErr threadFrames(Model& m, ArtRef last, ArtRef next) {
  const ArtRec* a = frameRec(m, last);
  const ArtRec* b = frameRec(m, next);
  if (!a || !b || last == next || a->doc != b->doc || kindOf(*a) == FrameKind::Point ||
      kindOf(*b) == FrameKind::Point)
    return hosterr::kBadParameter;
  doc::Model::Impl& im = m.impl();
  std::vector<uint32_t> thread = threadSlots(im, last.index);
  if (thread.back() != last.index || threadSlots(im, next.index).size() != 1 ||
      !inDocumentTree(im, last.index) || !inDocumentTree(im, next.index))
    return hosterr::kBadParameter;
  std::string token;
  if (const std::string* t = extraOf(*a, kThreadKey)) {
    token = *t;
  } else {
    // A token no thread of the document uses yet.
    long top = 0;
    for (uint32_t i = 1; i < im.arts.slots.size(); ++i)
      if (const std::string* t2 = extraOf(im.arts.slots[i], kThreadKey))
        top = std::max(top, std::strtol(t2->c_str(), nullptr, 10));
    token = std::to_string(top + 1);
    (*m.extras(last))[kThreadKey] = token;
    (*m.extras(last))[kThreadAtKey] = "0";
  }
  // The joining frame's own text follows the thread's.
  Story joined = a->rec.story ? *a->rec.story : Story{};
  if (b->rec.story) {
    joined.chars += b->rec.story->chars;
    joined.features.insert(joined.features.end(), b->rec.story->features.begin(),
                           b->rec.story->features.end());
  }
  const std::string* lastAt = extraOf(*frameRec(m, last), kThreadAtKey);
  (*m.extras(next))[kThreadKey] = token;
  (*m.extras(next))[kThreadAtKey] =
      std::to_string((lastAt ? std::strtol(lastAt->c_str(), nullptr, 10) : 0) + 1);
  return setStory(m, last, std::move(joined));
}

HostErr nextFrame(const Model& m, ArtRef frame, ArtRef& out) {
  if (!frameRec(m, frame)) return hosterr::kBadParameter;
  const doc::Model::Impl& im = m.impl();
  const std::vector<uint32_t> thread = threadSlots(im, frame.index);
  auto it = std::find(thread.begin(), thread.end(), frame.index);
  out = it + 1 < thread.end() ? im.arts.ref<ArtRef>(*(it + 1)) : ArtRef{};
  return hosterr::kNoError;
}

HostErr prevFrame(const Model& m, ArtRef frame, ArtRef& out) {
  if (!frameRec(m, frame)) return hosterr::kBadParameter;
  const doc::Model::Impl& im = m.impl();
  const std::vector<uint32_t> thread = threadSlots(im, frame.index);
  auto it = std::find(thread.begin(), thread.end(), frame.index);
  out = it != thread.begin() ? im.arts.ref<ArtRef>(*(it - 1)) : ArtRef{};
  return hosterr::kNoError;
}

HostErr frameRange(const Model& m, ArtRef frame, int& start, int& end) {
  if (!frameRec(m, frame)) return hosterr::kBadParameter;
  const std::shared_ptr<const FrameText> t = frameLayout(m.impl(), frame.index);
  start = t->start;
  end = t->end;
  return hosterr::kNoError;
}

std::vector<PlacedGlyph> layoutSlot(const doc::Model::Impl& im, uint32_t slot) {
  return frameLayout(im, slot)->glyphs;
}

HostErr setStory(Model& m, ArtRef frame, Story s) {
  if (!frameRec(m, frame)) return hosterr::kBadParameter;
  normalize(s);
  // Every frame of a thread holds the story.
  // Made as a changeable story (held as const) so that editStory may change it in place.
  const std::shared_ptr<const Story> shared = std::make_shared<Story>(std::move(s));
  doc::Model::Impl& im = m.impl();
  for (uint32_t slot : threadSlots(im, frame.index)) {
    const ArtRef a = im.arts.ref<ArtRef>(slot);
    Model::Record rec = frameRec(m, a)->rec;
    rec.story = shared;
    if (HostErr e = m.setRecord(a, rec)) return e;
  }
  return hosterr::kNoError;
}

const Story* storyOf(const Model& m, ArtRef frame) {
  const ArtRec* r = frameRec(m, frame);
  static const Story kEmpty;
  return !r ? nullptr : r->rec.story ? r->rec.story.get() : &kEmpty;
}

HostErr editStory(Model& m, ArtRef frame, const std::function<void(Story&)>& edit) {
  const ArtRec* r = frameRec(m, frame);
  if (!r) return hosterr::kBadParameter;
  doc::Model::Impl& im = m.impl();
  const std::vector<uint32_t> thread = threadSlots(im, frame.index);
  // The frames' records are handed out for writing first: a snapshot sharing one keeps its
  // own copy from now on, and so counts among the story's holders.
  for (uint32_t slot : thread) static_cast<void>(im.arts.slots[slot]);
  const std::shared_ptr<const Story>& held = r->rec.story;
  bool alone = held && held.use_count() == static_cast<long>(thread.size());
  for (uint32_t slot : thread) alone = alone && im.arts.slots[slot].rec.story == held;
  if (!alone) {
    Story s = held ? *held : Story{};
    edit(s);
    return setStory(m, frame, std::move(s));
  }
  // Every story a frame holds was made changeable (setStory, newFrame, the drawing reader).
  Story& s = const_cast<Story&>(*held);
  const uint64_t told = s.units.revision();
  edit(s);
  // An edit that did not say what it did to the characters may have changed any of them.
  if (s.units.revision() == told) s.units.forget();
  normalize(s);
  for (uint32_t slot : thread) {
    const ArtRef a = im.arts.ref<ArtRef>(slot);
    if (HostErr e = m.setRecord(a, frameRec(m, a)->rec)) return e;
  }
  return hosterr::kNoError;
}

std::vector<SetLine> setLines(const Model& m, ArtRef frame) {
  return frameRec(m, frame) ? frameLayout(m.impl(), frame.index)->lines : std::vector<SetLine>{};
}

std::vector<LineLayout> lineLayouts(const Model& m, ArtRef frame) {
  return frameRec(m, frame) ? frameLayout(m.impl(), frame.index)->lineInfo
                            : std::vector<LineLayout>{};
}

std::vector<PlacedGlyph> layout(const Model& m, ArtRef frame) {
  const ArtRec* r = frameRec(m, frame);
  return r ? layoutSlot(m.impl(), frame.index) : std::vector<PlacedGlyph>{};
}

std::vector<GlyphShape> frameOutlines(const doc::Model::Impl& im, uint32_t slot) {
  std::vector<GlyphShape> out;
  const ArtRec& r = im.arts.slots[slot];
  for (const PlacedGlyph& g : layoutSlot(im, slot)) {
    GlyphShape sh;
    sh.charIndex = g.charIndex;
    const CharFeatures& f = r.rec.story->features[g.charIndex];
    sh.stroke = f.strokeOn && f.stroke.kind != doc::Paint::Kind::None ? f.lineWidth : 0;
    sh.contours = glyphContours(g.font, g.glyph, g.size);
    if (sh.contours.empty()) continue;
    for (auto& c : sh.contours)
      for (Segment& sg : c)
        for (Point* p : {&sg.p, &sg.in, &sg.out}) *p = g.toPage.apply(*p);
    out.push_back(std::move(sh));
  }
  return out;
}

std::vector<GlyphShape> frameOutlines(const Model& m, ArtRef frame) {
  return frameRec(m, frame) ? frameOutlines(m.impl(), frame.index) : std::vector<GlyphShape>{};
}

HostErr createOutline(Model& m, ArtRef frame, ArtRef& group) {
  const ArtRec* r = frameRec(m, frame);
  if (!r) return hosterr::kBadParameter;
  const doc::DocRef d = m.documentOf(frame);
  const std::shared_ptr<const Story> st = r->rec.story;
  const std::vector<GlyphShape> shapes = frameOutlines(m.impl(), frame.index);
  ArtRef g;
  if (HostErr e = m.newArt(ArtType::Group, doc::PaintOrder::Above, frame, g)) return e;
  // Each glyph goes on top: the last one first, so that the group lists them in text order.
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    const GlyphShape& sh = *it;
    ArtRef compound;
    HostErr e = outlineGlyph(m, d, g, sh.contours, compound);
    if (!e && compound) {
      const CharFeatures& f = st->features[sh.charIndex];
      doc::Style s;
      s.fill = f.fillOn ? f.fill : doc::Paint{};
      s.fill.overprint = f.fillOn && f.fillOverprint;
      s.stroke = f.strokeOn ? f.stroke : doc::Paint{};
      s.stroke.overprint = f.strokeOn && f.strokeOverprint;
      s.strokeWidth = f.lineWidth;
      if (f.strokeOn) s.dash = f.lineDashes;
      s.opacity = f.opacity;
      e = m.setStyle(compound, s);
    }
    if (e) {
      m.disposeArt(g);
      return e;
    }
  }
  group = g;
  return hosterr::kNoError;
}

// ---- The text selection ---------------------------------------------------------------

namespace {
std::vector<std::pair<doc::DocRef, std::vector<TextSelection>>>& selections() {
  static std::vector<std::pair<doc::DocRef, std::vector<TextSelection>>> all;
  return all;
}
}  // namespace

HostErr setTextSelection(Model& m, doc::DocRef d, std::vector<TextSelection> ranges) {
  if (!m.valid(d)) return hosterr::kBadParameter;
  for (const TextSelection& t : ranges) {
    const ArtRec* r = frameRec(m, t.frame);
    if (!r || m.documentOf(t.frame) != d || t.start < 0 || t.end < t.start ||
        t.end > static_cast<int>(r->rec.story ? r->rec.story->chars.size() : 0))
      return hosterr::kBadParameter;
  }
  auto& all = selections();
  std::erase_if(all, [&](const auto& p) { return p.first == d || !m.valid(p.first); });
  if (!ranges.empty()) all.emplace_back(d, std::move(ranges));
  return hosterr::kNoError;
}

std::vector<TextSelection> textSelection(const Model& m, doc::DocRef d) {
  std::vector<TextSelection> out;
  for (const auto& [doc, ranges] : selections())
    if (doc == d && m.valid(d))
      for (const TextSelection& t : ranges)
        if (frameRec(m, t.frame)) out.push_back(t);
  return out;
}

// ---- The story as text ---------------------------------------------------------------
// "kind justification leading | code points | defaults ; features of run ; ..." where a
// run's features are preceded by its length. Numbers are written exactly.

namespace {

std::string paintWords(const doc::Paint& p) {
  std::string s = std::to_string(static_cast<int>(p.kind)) + " " + doc::svg::num(p.color.r) + " " +
                  doc::svg::num(p.color.g) + " " + doc::svg::num(p.color.b) + " " +
                  std::to_string(p.gradient) + " " + std::to_string(p.hostKind);
  for (uint64_t w : p.hostValues) s += " " + std::to_string(w);
  return s;
}

// " T" and the count, then each stop's position, alignment and leader (its length and
// code points); nothing without stops.
std::string tabStopWords(const std::vector<TabStop>& stops) {
  if (stops.empty()) return "";
  std::string s = " T" + std::to_string(stops.size());
  for (const TabStop& t : stops) {
    s += " " + doc::svg::num(t.position) + " " + std::to_string(t.alignment) + " " +
         std::to_string(t.leader.size());
    for (char32_t c : t.leader) s += " " + std::to_string(static_cast<uint32_t>(c));
  }
  return s;
}

// A dashed stroke's lengths: "D", the count, the lengths (written only when dashed).
std::string dashWords(const std::vector<double>& dashes) {
  if (dashes.empty()) return {};
  std::string s = " D " + std::to_string(dashes.size());
  for (double v : dashes) s += " " + doc::svg::num(v);
  return s;
}

// The OpenType features switched on for the character: "O", the count, the tags as numbers
// (written only when there are some).
std::string otFeatureWords(const std::vector<uint32_t>& tags) {
  if (tags.empty()) return {};
  std::string s = " O " + std::to_string(tags.size());
  for (uint32_t t : tags) s += " " + std::to_string(t);
  return s;
}

// A font as one word of the record: its name with '%' and white space written as %XX (a
// missing font's kept name may hold spaces; installed PostScript names never do).
std::string fontWord(const std::string& name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string w;
  for (unsigned char c : name) {
    if (c == '%' || c <= ' ') {
      w += '%';
      w += kHex[c >> 4];
      w += kHex[c & 15];
    } else {
      w += static_cast<char>(c);
    }
  }
  return w;
}

std::string fontFromWord(const std::string& w) {
  std::string name;
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i] == '%' && i + 2 < w.size() && std::isxdigit(static_cast<unsigned char>(w[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(w[i + 2]))) {
      name += static_cast<char>(std::stoi(w.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      name += w[i];
    }
  }
  return name;
}

std::string featureWords(const CharFeatures& f) {
  using doc::svg::num;
  return std::to_string(f.font >= 0 ? 1 : 0) + " " +
         (f.font >= 0 ? fontWord(fontName(f.font)) : std::string("-")) + " " + num(f.size) + " " +
         num(f.horizontalScale) + " " + num(f.verticalScale) + " " + num(f.rotation) + " " +
         num(f.baselineShift) + " " + std::to_string(f.tracking) + " " + (f.fillOn ? "1" : "0") +
         " " + (f.strokeOn ? "1" : "0") + " " + (f.fillOverprint ? "1" : "0") + " " +
         (f.strokeOverprint ? "1" : "0") + " " + num(f.lineWidth) + " " + num(f.opacity) + " " +
         paintWords(f.fill) + " " + paintWords(f.stroke) + (f.underline ? " U" : "") +
         (f.kerning != 0 ? " K" + std::to_string(f.kerning) : "") +
         (f.autoLeading ? "" : " L" + num(f.leading)) +
         (f.firstLineIndent != 0 ? " I" + num(f.firstLineIndent) : "") +
         (f.spaceBefore != 0 ? " B" + num(f.spaceBefore) : "") +
         (f.spaceAfter != 0 ? " A" + num(f.spaceAfter) : "") + tabStopWords(f.tabStops) +
         dashWords(f.lineDashes) + otFeatureWords(f.otFeatures) +
         (f.autoKernType != 1 ? " k" + std::to_string(f.autoKernType) : "") +
         (f.startIndent != 0 ? " S" + num(f.startIndent) : "");
}

bool readPaintWords(std::istream& in, doc::Paint& p) {
  int kind = 0;
  std::string r, g, b;
  if (!(in >> kind >> r >> g >> b >> p.gradient >> p.hostKind)) return false;
  p.kind = static_cast<doc::Paint::Kind>(kind);
  p.color = {std::strtod(r.c_str(), nullptr), std::strtod(g.c_str(), nullptr),
             std::strtod(b.c_str(), nullptr)};
  for (uint64_t& w : p.hostValues)
    if (!(in >> w)) return false;
  return kind >= 0 && kind <= 2;
}

bool readFeatureWords(std::istream& in, CharFeatures& f) {
  int named = 0, fillOn = 0, strokeOn = 0, fo = 0, so = 0;
  std::string font, size, hs, vs, rot, shift, lw, op;
  if (!(in >> named >> font >> size >> hs >> vs >> rot >> shift >> f.tracking >> fillOn >>
        strokeOn >> fo >> so >> lw >> op))
    return false;
  if (named) {
    // A font the machine lacks stays the document's, by name (drawn in the default face).
    const std::string name = fontFromWord(font);
    f.font = fontIndex(name);
    if (f.font < 0 && !name.empty()) f.font = missingFont(name);
  } else {
    f.font = -1;
  }
  auto d = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
  f.size = d(size);
  f.horizontalScale = d(hs);
  f.verticalScale = d(vs);
  f.rotation = d(rot);
  f.baselineShift = d(shift);
  f.lineWidth = d(lw);
  f.opacity = d(op);
  f.fillOn = fillOn;
  f.strokeOn = strokeOn;
  f.fillOverprint = fo;
  f.strokeOverprint = so;
  if (!(f.size > 0 && readPaintWords(in, f.fill) && readPaintWords(in, f.stroke))) return false;
  // An underline is written only when it is on (stories written before it read as off).
  in >> std::ws;
  f.underline = in.peek() == 'U';
  if (f.underline) in.get();
  // Kerning likewise ("K" and its value, written only when not 0).
  in >> std::ws;
  if (in.peek() == 'K') {
    in.get();
    if (!(in >> f.kerning)) return false;
  }
  // A leading of its own ("L" and the points) turns automatic leading off.
  in >> std::ws;
  if (in.peek() == 'L') {
    in.get();
    std::string lead;
    if (!(in >> lead)) return false;
    f.autoLeading = false;
    f.leading = std::strtod(lead.c_str(), nullptr);
    if (!(f.leading >= 0 && f.leading <= 10000)) return false;
  }
  // A paragraph's first-line indent ("I" and the points).
  in >> std::ws;
  if (in.peek() == 'I') {
    in.get();
    std::string indent;
    if (!(in >> indent)) return false;
    f.firstLineIndent = std::strtod(indent.c_str(), nullptr);
    if (!std::isfinite(f.firstLineIndent)) return false;
  }
  // Paragraph spacing ("B" before, "A" after, in points).
  for (auto [mark, value] : {std::pair{'B', &f.spaceBefore}, std::pair{'A', &f.spaceAfter}}) {
    in >> std::ws;
    if (in.peek() != mark) continue;
    in.get();
    std::string points;
    if (!(in >> points)) return false;
    *value = std::strtod(points.c_str(), nullptr);
    if (!(*value >= -10000 && *value <= 10000)) return false;
  }
  // Tab stops ("T", the count, then position, alignment, leader length and code points).
  in >> std::ws;
  if (in.peek() == 'T') {
    in.get();
    size_t count = 0;
    if (!(in >> count) || count > 1000) return false;
    f.tabStops.resize(count);
    for (TabStop& t : f.tabStops) {
      std::string position;
      size_t length = 0;
      if (!(in >> position >> t.alignment >> length) || length > 64) return false;
      t.position = std::strtod(position.c_str(), nullptr);
      if (!(t.position >= -10000 && t.position <= 10000) || t.alignment < 0 || t.alignment > 3)
        return false;
      for (size_t i = 0; i < length; ++i) {
        uint32_t c = 0;
        if (!(in >> c) || c > 0x10FFFF) return false;
        t.leader.push_back(static_cast<char32_t>(c));
      }
    }
  }
  // Dashes ("D", the count, the lengths).
  in >> std::ws;
  if (in.peek() == 'D') {
    in.get();
    size_t count = 0;
    if (!(in >> count) || count > 1000) return false;
    f.lineDashes.resize(count);
    for (double& v : f.lineDashes) {
      std::string length;
      if (!(in >> length)) return false;
      v = std::strtod(length.c_str(), nullptr);
      if (!(v >= 0 && v <= 10000)) return false;
    }
  }
  // OpenType features ("O", the count, the tags).
  in >> std::ws;
  if (in.peek() == 'O') {
    in.get();
    size_t count = 0;
    if (!(in >> count) || count > 64) return false;
    f.otFeatures.resize(count);
    for (uint32_t& tag : f.otFeatures)
      if (!(in >> tag)) return false;
  }
  // Automatic kerning other than the metrics ("k" and the type).
  in >> std::ws;
  if (in.peek() == 'k') {
    in.get();
    if (!(in >> f.autoKernType) || f.autoKernType < 0 || f.autoKernType > 2) return false;
  }
  // A paragraph's start indent ("S" and the points).
  in >> std::ws;
  if (in.peek() == 'S') {
    in.get();
    std::string indent;
    if (!(in >> indent)) return false;
    f.startIndent = std::strtod(indent.c_str(), nullptr);
    if (!(f.startIndent >= -10000 && f.startIndent <= 10000)) return false;
  }
  return true;
}

}  // namespace

std::string storyText(const Story& s, int32_t kind) {
  std::string out = std::to_string(kind) + " " + std::to_string(s.para.justification) + " " +
                    doc::svg::num(s.para.leading) + " |";
  for (char32_t c : s.chars) out += " " + std::to_string(static_cast<uint32_t>(c));
  out += " | " + featureWords(s.defaults);
  for (size_t i = 0; i < s.features.size();) {
    size_t j = i + 1;
    while (j < s.features.size() && s.features[j] == s.features[i]) ++j;
    out += " ; " + std::to_string(j - i) + " " + featureWords(s.features[i]);
    i = j;
  }
  return out;
}

bool readStory(const std::string& text, Story& s, int32_t& kind) {
  std::istringstream in(text);
  Story t;
  std::string leading, bar;
  if (!(in >> kind >> t.para.justification >> leading >> bar) || bar != "|") return false;
  t.para.leading = std::strtod(leading.c_str(), nullptr);
  std::string w;
  while (in >> w && w != "|") {
    char* end = nullptr;
    const unsigned long c = std::strtoul(w.c_str(), &end, 10);
    if (*end || c > 0x10FFFF) return false;
    t.chars.push_back(static_cast<char32_t>(c));
  }
  if (w != "|" || !readFeatureWords(in, t.defaults)) return false;
  while (in >> w && w == ";") {
    size_t count = 0;
    CharFeatures f;
    if (!(in >> count) || count > t.chars.size() - t.features.size() || !readFeatureWords(in, f))
      return false;
    t.features.insert(t.features.end(), count, f);
  }
  if (t.features.size() != t.chars.size() || kind < 0 || kind > 2 || t.para.justification < 0 ||
      t.para.justification > 2)
    return false;
  s = std::move(t);
  return true;
}

namespace {

// The glyphs HarfBuzz sets `text` in: `tag` switched to `value` (no tag: the defaults).
std::vector<uint32_t> shapedGlyphs(hb_font_t* font, const std::u32string& text, uint32_t tag,
                                   unsigned value) {
  hb_buffer_t* buf = hb_buffer_create();
  std::vector<uint32_t> cps(text.begin(), text.end());
  hb_buffer_add_utf32(buf, cps.data(), static_cast<int>(cps.size()), 0,
                      static_cast<int>(cps.size()));
  hb_buffer_guess_segment_properties(buf);
  const hb_feature_t f{tag, value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(font, buf, &f, tag != 0 ? 1 : 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  std::vector<uint32_t> out;
  for (unsigned i = 0; i < count; ++i) out.push_back(info[i].codepoint);
  hb_buffer_destroy(buf);
  return out;
}

// The first character the font maps to `glyph`; 0 when none does.
char32_t characterOf(FT_Face face, uint32_t glyph) {
  FT_UInt index = 0;
  for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0;
       c = FT_Get_Next_Char(face, c, &index))
    if (index == glyph) return static_cast<char32_t>(c);
  return 0;
}

bool hexDigits(const std::string& s, size_t from, size_t count, char32_t& out) {
  if (from + count > s.size()) return false;
  out = 0;
  for (size_t i = from; i < from + count; ++i) {
    const char h = s[i];
    const int d = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
    if (d < 0) return false;
    out = out * 16 + static_cast<char32_t>(d);
  }
  return true;
}

// The characters a glyph name spells: its part before the first '.', its components
// between '_', each "uniXXXX" (one or more groups of four digits), "uXXXX" to "uXXXXXX" or
// the name of a glyph the font maps a character to. Empty when a component spells nothing.
std::u32string nameCharacters(FT_Face face, const std::string& name) {
  const std::string base = name.substr(0, name.find('.'));
  std::u32string out;
  size_t at = 0;
  while (at <= base.size()) {
    const size_t next = std::min(base.find('_', at), base.size());
    const std::string part = base.substr(at, next - at);
    char32_t c = 0;
    if (part.size() >= 7 && part.rfind("uni", 0) == 0 && (part.size() - 3) % 4 == 0) {
      for (size_t i = 3; i < part.size(); i += 4) {
        if (!hexDigits(part, i, 4, c)) return {};
        out += c;
      }
    } else if (part.size() >= 5 && part.size() <= 7 && part[0] == 'u' &&
               hexDigits(part, 1, part.size() - 1, c)) {
      out += c;
    } else {
      std::string copy = part;
      const FT_UInt g = part.empty() ? 0 : FT_Get_Name_Index(face, copy.data());
      const char32_t ch = g != 0 ? characterOf(face, g) : 0;
      if (ch == 0) return {};
      out += ch;
    }
    at = next + 1;
  }
  return out;
}

}  // namespace

HostErr glyphText(int font, uint32_t glyph, std::u32string& text, std::vector<uint32_t>& features) {
  FT_Face face = fontFace(font);
  hb_font_t* hf = face ? hbFont(font) : nullptr;
  if (!face || !hf || glyph == 0 || glyph >= static_cast<uint32_t>(face->num_glyphs))
    return hosterr::kBadParameter;
  std::vector<std::u32string> candidates;
  if (const char32_t c = characterOf(face, glyph)) candidates.push_back(std::u32string(1, c));
  if (FT_HAS_GLYPH_NAMES(face)) {
    char name[128] = {};
    if (FT_Get_Glyph_Name(face, glyph, name, sizeof name) == 0) {
      const std::u32string spelt = nameCharacters(face, name);
      if (!spelt.empty()) candidates.push_back(spelt);
    }
  }
  // The font's substitution features, each tried on its own.
  hb_face_t* hface = hb_font_get_face(hf);
  unsigned tagCount = 0;
  tagCount = hb_ot_layout_table_get_feature_tags(hface, HB_OT_TAG_GSUB, 0, &tagCount, nullptr);
  std::vector<hb_tag_t> tags(tagCount);
  hb_ot_layout_table_get_feature_tags(hface, HB_OT_TAG_GSUB, 0, &tagCount, tags.data());
  tags.resize(tagCount);
  std::sort(tags.begin(), tags.end());
  tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
  const std::vector<uint32_t> alone{glyph};
  for (const std::u32string& t : candidates) {
    if (shapedGlyphs(hf, t, 0, 0) == alone) {
      text = t;
      features.clear();
      // A glyph of several characters comes from a default feature: the one that, switched
      // off, sets them apart.
      if (t.size() > 1)
        for (hb_tag_t tag : tags)
          if (shapedGlyphs(hf, t, tag, 0) != alone) {
            features.push_back(tag);
            break;
          }
      return hosterr::kNoError;
    }
    for (hb_tag_t tag : tags)
      if (shapedGlyphs(hf, t, tag, 1) == alone) {
        text = t;
        features.assign(1, tag);
        return hosterr::kNoError;
      }
  }
  return hosterr::kNotFound;
}

}  // namespace qxhost::text
