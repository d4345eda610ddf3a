// "AI Annotator Drawer Suite" 7 and 8: the drawer an annotator paints with during a draw
// pass. It paints into the view's picture with cairo, clipped to the pass's invalidated
// rectangles (and to a clip the annotator defines), in view pixels.
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "SuiteTable.h"
#include "doc/FontConfig.h"
#include "SuitesDoc.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"
#include "qxhost/Placed.h"
#include "host/ServiceSuites.h"
#include "qxhost/Views.h"

namespace qxhost::annotation {

// Lets an annotator paint lines, shapes, text, images and art outlines into a view's cairo context
// during one draw pass. beginDrawer makes a state with two saved context levels and hands out its
// address as the handle, each suite call checks that handle against the list of live drawers, and
// endDrawer undoes the levels and deletes the state. Most shapes build a path and pass it to
// finish, which either paints it or, between clipStart and clipEnd, stores it as part of the clip.
// Colours, widths and fonts stay in the state and are applied to the context when something is
// drawn.
struct DrawerState {
  views::View* view = nullptr;
  // Borrowed from the caller of beginDrawer; the drawer saves and restores it but does not destroy
  // it.
  cairo_t* cr = nullptr;
  HostRGBColor color{0, 0, 0};
  double width = 1, opacity = 1, fontSize = 11;
  bool dashed = false, bold = false, antialias = true;
  std::vector<double> dashes{4, 4};  // drawn, left out, ... in view pixels
  std::string family = "DejaVu Sans";
  bool definingClip = false;
  // Owned copies made by finish. They are freed by the next clipStart or by the destructor, not by
  // clipEnd.
  std::vector<cairo_path_t*> clip;  // the shapes of the clip being defined
  // A depth count, not an angle: any value above 0 makes box add the view's rotation once.
  int rotated = 0;  // nesting of the rotated-view drawing
  double rotation = 0;  // degrees rectangles and ellipses are turned by besides the view's
  // Values kept by selector for getMode to hand back; the drawing code here does not consult them.
  std::map<int32_t, int32_t> modes;
  ~DrawerState() {
    for (cairo_path_t* p : clip) cairo_path_destroy(p);
  }
};

namespace {

// Handles are valid exactly while their state is in this list, between beginDrawer and endDrawer.
std::vector<DrawerState*>& live() {
  static std::vector<DrawerState*> l;
  return l;
}

// Checks a handle before anything is read through it: the address is only compared with the live
// ones, so null or a handle from an ended pass gives null. The suite functions answer
// kBadParameter then.
DrawerState* of(HostAnnotatorDrawer d) {
  auto* s = reinterpret_cast<DrawerState*>(d);
  return std::find(live().begin(), live().end(), s) != live().end() ? s : nullptr;
}

// The font presets: 0 the regular label font, 1 the small one, 2 bold, 3 large.
struct Preset {
  // The three fields that setPreset copies into the drawer; later changes of size or family act on
  // the drawer's own copy.
  const char* family;
  double size;
  bool bold;
};
constexpr Preset kPresets[] = {{"DejaVu Sans", 11, false},
                               {"DejaVu Sans", 9, false},
                               {"DejaVu Sans", 11, true},
                               {"DejaVu Sans", 14, false}};

// Channels are 16-bit, cairo's run from 0 to 1: 65535 becomes 1.0 and 32768 about 0.5. The opacity
// applies to fills, strokes and text alike.
void source(DrawerState& s) {
  cairo_set_source_rgba(s.cr, s.color.red / 65535.0, s.color.green / 65535.0,
                        s.color.blue / 65535.0, s.opacity);
}

// Paints the current path: filled, or stroked with the line width (0 or less is a
// one-pixel line) on pixel centres. While a clip is being defined the path is kept for
// it instead.
HostErr finish(DrawerState& s, bool fill) {
  // The caller has just built the context's current path. Each branch leaves that path empty,
  // since cairo_fill and cairo_stroke consume it, so the next shape starts afresh.
  cairo_t* cr = s.cr;
  if (s.definingClip) {
    // Nothing is painted in this mode, and fill makes no difference. The path must be cleared
    // after the copy, or the next shape's copy would contain this one again.
    s.clip.push_back(cairo_copy_path(cr));
    cairo_new_path(cr);
    return hosterr::kNoError;
  }
  source(s);
  cairo_set_antialias(cr, s.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  if (fill) {
    cairo_fill(cr);
    return hosterr::kNoError;
  }
  // Line width and dashes are confined to this stroke, so highlightArt, which sets no dash of its
  // own, is not dashed by an earlier call.
  cairo_save(cr);
  cairo_set_line_width(cr, s.width > 0 ? s.width : 1);
  // A dash count of 0 means a solid line to cairo, so the pattern stays stored while dashing is
  // off.
  cairo_set_dash(cr, s.dashes.data(), s.dashed ? static_cast<int>(s.dashes.size()) : 0, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
  return hosterr::kNoError;
}

// Strokes sit on pixel centres: a one-pixel line from (x, y) covers pixel (x, y).
double at(int32_t v, bool fill) { return fill ? v : v + 0.5; }

// A rectangle or the ellipse inside it, turned with the view inside the rotated pair.
void box(DrawerState& s, const HostViewRect& r, bool fill, bool ellipse) {
  // Only adds to the current path; the caller then passes it to finish.
  cairo_t* cr = s.cr;
  // For left 10 and right 20 a stroke runs from 10.5 to 19.5, so a one-pixel line covers 10 to 20,
  // the same extent as the filled shape.
  const double l = at(r.left, fill), t = at(r.top, fill), rr = fill ? r.right : r.right - 0.5,
               b = fill ? r.bottom : r.bottom - 0.5;
  cairo_save(cr);
  // The shape is built around the origin after moving that to its centre, so that the rotation
  // turns it in place.
  cairo_translate(cr, (l + rr) / 2, (t + b) / 2);
  const double degrees = s.rotation + (s.rotated && s.view ? s.view->rotation : 0);
  // Cairo's positive angles turn from the x axis towards y, which is clockwise with y pointing
  // down; the minus makes positive degrees turn counterclockwise.
  if (degrees != 0) cairo_rotate(cr, -degrees * std::numbers::pi / 180);
  const double w = rr - l, h = b - t;
  if (ellipse) {
    // An empty or reversed rectangle adds no ellipse. Scaling by zero would put the cairo context
    // into an error state, and later drawing would then do nothing.
    if (w > 0 && h > 0) {
      cairo_scale(cr, w / 2, h / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    }
  } else {
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  }
  cairo_restore(cr);  // the path keeps its device coordinates
}

HostErr setColor(HostAnnotatorDrawer d, const HostRGBColor* c) {
  DrawerState* s = of(d);
  if (!s || !c) return hosterr::kBadParameter;
  s->color = *c;
  return hosterr::kNoError;
}
// Setters and getters of one value each.
template <auto Member, class T>
HostErr setValue(HostAnnotatorDrawer d, T v) {
  // Member selects the field at compile time. Ranges are not checked here, so setters with limits
  // test their value before calling this.
  DrawerState* s = of(d);
  if (!s) return hosterr::kBadParameter;
  s->*Member = v;
  return hosterr::kNoError;
}
// The cast converts a bool field to HostBool where the suite's signature asks for it.
template <auto Member, class T>
HostErr getValue(HostAnnotatorDrawer d, T* v) {
  DrawerState* s = of(d);
  if (!s || !v) return hosterr::kBadParameter;
  *v = static_cast<T>(s->*Member);
  return hosterr::kNoError;
}
HostErr setDashed(HostAnnotatorDrawer d, HostBool on) {
  return setValue<&DrawerState::dashed>(d, on != 0);
}
// Replaces the dash lengths without turning dashing on, which setDashed does. A count of 0 brings
// back the default 4, 4.
HostErr setDashPattern(HostAnnotatorDrawer d, const double* lengths, int32_t count) {
  constexpr int32_t kMostDashes = 6;
  DrawerState* s = of(d);
  if (!s || count < 0 || count > kMostDashes || (count > 0 && !lengths))
    return hosterr::kBadParameter;
  // The whole list is checked before anything is stored, so a refused call leaves the old pattern.
  // Cairo puts a context into an error state for negative lengths, and this test keeps them away
  // from it.
  for (int32_t i = 0; i < count; ++i)
    if (!std::isfinite(lengths[i]) || lengths[i] <= 0) return hosterr::kBadParameter;
  s->dashes =
      count == 0 ? std::vector<double>{4, 4} : std::vector<double>(lengths, lengths + count);
  return hosterr::kNoError;
}
HostErr setOpacity(HostAnnotatorDrawer d, double o) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused as
  // well. setFontSize does the same.
  if (!(o >= 0 && o <= 1)) return hosterr::kBadParameter;
  return setValue<&DrawerState::opacity>(d, o);
}
HostErr setWidth(HostAnnotatorDrawer d, double w) {
  // A width of 0 is accepted, stored and returned as 0; finish draws it one pixel wide.
  if (!std::isfinite(w) || w < 0) return hosterr::kBadParameter;
  return setValue<&DrawerState::width>(d, w);
}
HostErr setFontSize(HostAnnotatorDrawer d, double size) {
  if (!(size > 0 && size <= 1000)) return hosterr::kBadParameter;
  return setValue<&DrawerState::fontSize>(d, size);
}

HostErr line(HostAnnotatorDrawer d, const HostViewPoint* a, const HostViewPoint* b) {
  DrawerState* s = of(d);
  if (!s || !a || !b) return hosterr::kBadParameter;
  cairo_move_to(s->cr, at(a->h, false), at(a->v, false));
  cairo_line_to(s->cr, at(b->h, false), at(b->v, false));
  return finish(*s, false);
}
HostErr rect(HostAnnotatorDrawer d, const HostViewRect* r, HostBool fill) {
  DrawerState* s = of(d);
  if (!s || !r) return hosterr::kBadParameter;
  // A shape meant for a clip uses the pixel edges even when fill is off: left 10 and right 20 clip
  // to 10..20, not 10.5..19.5.
  box(*s, *r, fill || s->definingClip, false);
  return finish(*s, fill);
}
HostErr ellipse(HostAnnotatorDrawer d, const HostViewRect* r, HostBool fill) {
  DrawerState* s = of(d);
  if (!s || !r) return hosterr::kBadParameter;
  box(*s, *r, fill || s->definingClip, true);
  return finish(*s, fill);
}
HostErr polygon(HostAnnotatorDrawer d, const HostViewPoint* p, int32_t n, HostBool fill) {
  DrawerState* s = of(d);
  if (!s || n < 0 || (n && !p)) return hosterr::kBadParameter;
  // Fewer than two points draw nothing, yet count as success. Returning before any path call also
  // leaves the current path empty.
  if (n < 2) return hosterr::kNoError;
  // The first cairo_line_to acts as a move, because the path has no current point yet. That relies
  // on finish having cleared the path of the previous shape.
  for (int32_t i = 0; i < n; ++i) cairo_line_to(s->cr, at(p[i].h, fill), at(p[i].v, fill));
  cairo_close_path(s->cr);
  return finish(*s, fill);
}
HostErr bezier(HostAnnotatorDrawer d, const HostViewPoint* p0, const HostViewPoint* p1,
               const HostViewPoint* p2, const HostViewPoint* p3) {
  DrawerState* s = of(d);
  if (!s || !p0 || !p1 || !p2 || !p3) return hosterr::kBadParameter;
  cairo_move_to(s->cr, at(p0->h, false), at(p0->v, false));
  cairo_curve_to(s->cr, at(p1->h, false), at(p1->v, false), at(p2->h, false), at(p2->v, false),
                 at(p3->h, false), at(p3->v, false));
  return finish(*s, false);
}
// A chain of `count` cubics from points[0]: each takes the next three points.
HostErr polyBezier(HostAnnotatorDrawer d, const HostViewPoint* p, int32_t count, HostBool fill) {
  // The caller's array must hold 1 + 3 * count points, which cannot be checked here. With count 2
  // that is 7 points: the second cubic, i = 1, starts at p + 4.
  DrawerState* s = of(d);
  if (!s || !p || count < 0 || count > (1 << 24)) return hosterr::kBadParameter;
  cairo_move_to(s->cr, at(p[0].h, fill), at(p[0].v, fill));
  for (int32_t i = 0; i < count; ++i) {
    const HostViewPoint* q = p + 1 + 3 * static_cast<size_t>(i);
    cairo_curve_to(s->cr, at(q[0].h, fill), at(q[0].v, fill), at(q[1].h, fill), at(q[1].v, fill),
                   at(q[2].h, fill), at(q[2].v, fill));
  }
  // Closing joins the end to points[0] for a filled shape; a stroked chain stays open.
  if (fill) cairo_close_path(s->cr);
  return finish(*s, fill);
}

using text::fontConfig;

// The face of a family, bold or not, made once and kept for the process (null when the
// machine has no font at all).
cairo_font_face_t* faceOf(const std::string& family, bool bold) {
  // Keyed by family and weight, so a regular and a bold face of one family are separate entries.
  static std::map<std::pair<std::string, bool>, cairo_font_face_t*> faces;
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  // The null entry goes in before the search. If the search fails, the null stays and later calls
  // return it at once without asking fontconfig again.
  auto [it, made] = faces.try_emplace({family, bold}, nullptr);
  if (!made || !library) return it->second;
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcDefaultSubstitute(p);
  FcResult result;
  // FcFontMatch gives the nearest font and not necessarily the named one, so an unknown family
  // normally still gets a usable face.
  FcPattern* match = FcFontMatch(fontConfig(), p, &result);
  FcPatternDestroy(p);
  FcChar8* file = nullptr;
  int index = 0;
  FT_Face ft = nullptr;
  // The file name belongs to the match pattern, so the pattern may be destroyed only after
  // FT_New_Face has used it.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &ft) == 0)
      it->second = cairo_ft_font_face_create_for_ft_face(ft, 0);  // both kept for good
  }
  if (match) FcPatternDestroy(match);
  return it->second;
}

// Has to run before text is measured or turned into a path, since clearClip and the restores can
// bring back an older font. With no face found the context keeps the one it has, and the size is
// still set.
void font(DrawerState& s) {
  if (cairo_font_face_t* face = faceOf(s.family, s.bold)) cairo_set_font_face(s.cr, face);
  cairo_set_font_size(s.cr, s.fontSize);
}

// Whole view pixels within the 32-bit range.
int32_t pixel(double v) { return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0)); }

// The text's box with its baseline starting at `origin`.
HostViewRect textBounds(DrawerState& s, const std::string& text, HostViewPoint origin) {
  // The height comes from the font's ascent and descent, not from the letters, so lines of one
  // font are equally high. With origin (10, 20), ascent 10.2, descent 2.6 and advance 30.4 the box
  // is left 10, top 9, right 41, bottom 23: the edges round outwards.
  font(s);
  cairo_text_extents_t e;
  cairo_text_extents(s.cr, text.c_str(), &e);
  cairo_font_extents_t f;
  cairo_font_extents(s.cr, &f);
  return {origin.h, pixel(std::floor(origin.v - f.ascent)),
          pixel(std::ceil(origin.h + e.x_advance)), pixel(std::ceil(origin.v + f.descent))};
}

// One log of drawn strings for the process, across drawers. It grows until clearDrawnTexts empties
// it.
std::vector<DrawnText>& drawn() {
  static std::vector<DrawnText> texts;
  return texts;
}

HostErr text(HostAnnotatorDrawer d, HostUnicodeString str, const HostViewPoint* origin) {
  DrawerState* s = of(d);
  if (!s || !str || !origin) return hosterr::kBadParameter;
  font(*s);
  const std::string t = detail::utf8(app::unicodeText(str));
  // The origin is the baseline start and gets no half-pixel shift, since glyphs are filled and not
  // stroked.
  cairo_move_to(s->cr, origin->h, origin->v);
  // The glyphs become a path, so text goes through finish like other shapes and can also serve as
  // a clip.
  cairo_text_path(s->cr, t.c_str());
  // Text given while a clip is being defined is logged too, although it is not painted.
  drawn().push_back({t, *origin});
  return finish(*s, true);
}
HostErr getTextBounds(HostAnnotatorDrawer d, HostUnicodeString str, const HostViewPoint* origin,
                      HostViewRect* out) {
  DrawerState* s = of(d);
  if (!s || !str || !origin || !out) return hosterr::kBadParameter;
  *out = textBounds(*s, detail::utf8(app::unicodeText(str)), *origin);
  return hosterr::kNoError;
}
// horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre, 2 bottom.
HostErr textAligned(HostAnnotatorDrawer d, HostUnicodeString str, int32_t horizontal,
                    int32_t vertical, const HostViewRect* r) {
  DrawerState* s = of(d);
  if (!s || !str || !r || horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2)
    return hosterr::kBadParameter;
  const std::string t = detail::utf8(app::unicodeText(str));
  // Measured from origin (0, 0), so b.top is negative, the ascent above the baseline, and b.right
  // is the width.
  const HostViewRect b = textBounds(*s, t, {0, 0});
  // Computed in double because the difference of two 32-bit edges can exceed the 32-bit range.
  const double w = static_cast<double>(b.right) - b.left, h = static_cast<double>(b.bottom) - b.top;
  // horizontal / 2 is the share of free space put on the left. In a rectangle from 100 to 200 a
  // text 30 wide starts at 100, 135 or 170. Text wider than the rectangle gives a negative offset
  // and is cut by the clip below.
  const double x =
      r->left + std::floor((static_cast<double>(r->right) - r->left - w) * horizontal / 2);
  // Subtracting b.top goes from the box's top to the baseline. For a rectangle from 50 to 80 and a
  // box from -11 to 3, centred, this is 50 + 8 + 11 = 69.
  const double y =
      r->top + std::floor((static_cast<double>(r->bottom) - r->top - h) * vertical / 2) - b.top;
  cairo_save(s->cr);
  cairo_rectangle(s->cr, r->left, r->top, static_cast<double>(r->right) - r->left,
                  static_cast<double>(r->bottom) - r->top);
  // The text is cut at the rectangle. cairo_clip also consumes the rectangle's path, so only the
  // glyphs reach finish.
  cairo_clip(s->cr);
  cairo_move_to(s->cr, x, y);
  cairo_text_path(s->cr, t.c_str());
  // Logs the rectangle's corner, not the computed baseline start, unlike text.
  drawn().push_back({t, {r->left, r->top}});
  // Must run before the restore, which takes the rectangle's clip away again.
  HostErr e = finish(*s, true);
  cairo_restore(s->cr);
  return e;
}

// Sets family, size and weight together, replacing what setFontByName or setFontSize chose. An
// unknown number changes nothing.
HostErr setPreset(HostAnnotatorDrawer d, int32_t preset) {
  DrawerState* s = of(d);
  if (!s || preset < 0 || preset >= static_cast<int32_t>(std::size(kPresets)))
    return hosterr::kBadParameter;
  s->family = kPresets[preset].family;
  s->fontSize = kPresets[preset].size;
  s->bold = kPresets[preset].bold;
  return hosterr::kNoError;
}

// A font by its PostScript name ("Family-Style") or family name, when the machine has it.
HostErr setFontByName(HostAnnotatorDrawer d, HostUnicodeString str) {
  // On failure the drawer keeps its previous font. The size is not touched in either case.
  DrawerState* s = of(d);
  if (!s || !str) return hosterr::kBadParameter;
  const std::string name = detail::utf8(app::unicodeText(str));
  if (name.empty()) return hosterr::kBadParameter;
  std::string family;
  bool bold = false;
  // The PostScript name is tried first, and the family name only if that finds nothing.
  for (bool byPostScript : {true, false}) {
    const char* key = byPostScript ? FC_POSTSCRIPT_NAME : FC_FAMILY;
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, key, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, nullptr);
    // FcFontList returns just the installed fonts that match the pattern, where FcFontMatch would
    // offer a substitute, so an unknown name can be reported as not found.
    FcFontSet* fs = FcFontList(fontConfig(), p, os);
    if (fs && fs->nfont > 0) {
      FcChar8* f = nullptr;
      int weight = FC_WEIGHT_REGULAR;
      FcPatternGetString(fs->fonts[0], FC_FAMILY, 0, &f);
      FcPatternGetInteger(fs->fonts[0], FC_WEIGHT, 0, &weight);
      // The string belongs to the font set, so it is copied before the set is destroyed.
      if (f) family = reinterpret_cast<const char*>(f);
      // A PostScript name picks one style, so its weight counts. A family name may list any of its
      // styles first, so it selects the regular weight.
      bold = byPostScript && weight >= FC_WEIGHT_BOLD;
    }
    if (fs) FcFontSetDestroy(fs);
    FcObjectSetDestroy(os);
    FcPatternDestroy(p);
    if (!family.empty()) break;
  }
  if (family.empty()) return hosterr::kNotFound;
  s->family = family;
  s->bold = bold;
  return hosterr::kNoError;
}

HostErr clipStart(HostAnnotatorDrawer d) {
  DrawerState* s = of(d);
  // Definitions do not nest: a second start before the end is refused and keeps the shapes
  // collected so far.
  if (!s || s->definingClip) return hosterr::kBadParameter;
  for (cairo_path_t* p : s->clip) cairo_path_destroy(p);
  s->clip.clear();
  // Without this, leftovers of a current path would become part of the first shape. The clip in
  // force stays until clipEnd.
  cairo_new_path(s->cr);
  s->definingClip = true;
  return hosterr::kNoError;
}
// The annotator's clip lies inside the pass's rectangles: the context keeps those one
// save level down.
HostErr clearClip(HostAnnotatorDrawer d) {
  // The restore returns to the level saved in beginDrawer, and the save opens a new one for the
  // next clip, so endDrawer still finds two levels. It does not end a definition in progress or
  // drop its shapes.
  DrawerState* s = of(d);
  if (!s) return hosterr::kBadParameter;
  cairo_restore(s->cr);
  cairo_save(s->cr);
  return hosterr::kNoError;
}
HostErr clipEnd(HostAnnotatorDrawer d) {
  DrawerState* s = of(d);
  if (!s || !s->definingClip) return hosterr::kBadParameter;
  s->definingClip = false;
  // cairo_clip can only narrow the clip in force, so the previous one is removed first; otherwise
  // the new clip would be cut by the old one.
  clearClip(d);
  cairo_new_path(s->cr);
  // The shapes are joined into one path and clipped once. Clipping by each in turn would leave
  // only the area they have in common.
  for (cairo_path_t* p : s->clip) cairo_append_path(s->cr, p);
  cairo_clip(s->cr);  // no shapes: nothing is drawn until the clip is cleared
  return hosterr::kNoError;
}

HostErr setMode(HostAnnotatorDrawer d, int32_t selector, int32_t value) {
  DrawerState* s = of(d);
  if (!s) return hosterr::kBadParameter;
  s->modes[selector] = value;
  return hosterr::kNoError;
}
HostErr getMode(HostAnnotatorDrawer d, int32_t selector, int32_t* value) {
  DrawerState* s = of(d);
  if (!s || !value) return hosterr::kBadParameter;
  // A selector that was never set reads as 0.
  auto it = s->modes.find(selector);
  *value = it == s->modes.end() ? 0 : it->second;
  return hosterr::kNoError;
}
HostErr beginRotated(HostAnnotatorDrawer d) {
  DrawerState* s = of(d);
  if (!s) return hosterr::kBadParameter;
  // Pairs may nest; the view's rotation applies in box until the outermost one is closed.
  ++s->rotated;
  return hosterr::kNoError;
}
HostErr endRotated(HostAnnotatorDrawer d) {
  DrawerState* s = of(d);
  // An end without a begin is refused, so the count cannot go below zero.
  if (!s || !s->rotated) return hosterr::kBadParameter;
  --s->rotated;
  return hosterr::kNoError;
}

// A PNG in memory drawn from `topLeft`, `density` image pixels a view pixel.
HostErr pngImage(HostAnnotatorDrawer d, const uint8_t* png, uint32_t size,
                 const HostViewPoint* topLeft, int density) {
  // Shared by both PNG entries, which differ in density alone.
  DrawerState* s = of(d);
  if (!s || !png || !topLeft) return hosterr::kBadParameter;
  constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length is tested first, so the comparison does not read past a buffer shorter than the
  // signature.
  if (size < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), png))
    return hosterr::kBadParameter;
  raster::Bitmap image;
  if (raster::readImageBytes({png, png + size}, image) != hosterr::kNoError)
    return hosterr::kBadParameter;
  // Comes after decoding, so bad image data is refused during a clip definition as well.
  if (s->definingClip) return hosterr::kNoError;  // an image is no shape of a clip
  // Alpha-RGB bytes, straight, into cairo's premultiplied native words.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  // Cairo asks for a flush before its pixels are written directly and for cairo_surface_mark_dirty
  // afterwards, so that it does not work from stale contents.
  cairo_surface_flush(surface);
  uint8_t* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    // Rows are found by the stride that cairo reports, which may be larger than width * 4.
    auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* px = &image.bytes[(static_cast<size_t>(y) * image.width + x) * 4];
      const uint32_t a = px[0];
      // Scales a channel by alpha with rounding: c = 200 and a = 128 give (25600 + 127) / 255 =
      // 100. The result cannot exceed a, as cairo's premultiplied format requires.
      auto pre = [a](uint8_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | pre(px[1]) << 16 | pre(px[2]) << 8 | pre(px[3]);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_t* cr = s->cr;
  cairo_save(cr);
  cairo_translate(cr, topLeft->h, topLeft->v);
  // At density 2 an image 100 pixels wide covers 50 view pixels. The translation comes first, so
  // topLeft itself is not scaled.
  cairo_scale(cr, 1.0 / density, 1.0 / density);
  cairo_set_source_surface(cr, surface, 0, 0);
  // Halved images are averaged; drawn one to one they are copied.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           density == 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  // Opacity is given here because an image has its own colours and does not use source().
  cairo_paint_with_alpha(cr, s->opacity);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
  return hosterr::kNoError;
}
HostErr plainPng(HostAnnotatorDrawer d, const uint8_t* png, uint32_t size,
                 const HostViewPoint* topLeft) {
  return pngImage(d, png, size, topLeft, 1);
}
// A display of twice the density shows two image pixels in each view pixel.
constexpr int kHighDensity = 2;
HostErr highResPng(HostAnnotatorDrawer d, const uint8_t* png, uint32_t size,
                   const HostViewPoint* topLeft) {
  return pngImage(d, png, size, topLeft, kHighDensity);
}

HostErr setAntiAliasing(HostAnnotatorDrawer d, HostBool on) {
  return setValue<&DrawerState::antialias>(d, on != 0);
}
// Replaces the previous angle instead of adding to it. box adds the view's rotation on top inside
// a rotated pair; lines, polygons and text are not turned.
HostErr setRotation(HostAnnotatorDrawer d, double degrees) {
  if (!std::isfinite(degrees)) return hosterr::kBadParameter;
  return setValue<&DrawerState::rotation>(d, degrees);
}
// Also closes any open rotated pairs, so an endRotated for one of them is refused afterwards.
HostErr resetRotation(HostAnnotatorDrawer d) {
  DrawerState* s = of(d);
  if (!s) return hosterr::kBadParameter;
  s->rotation = 0;
  s->rotated = 0;
  return hosterr::kNoError;
}

// ---- the art highlight ("AI Draw Art Suite")

// Adds the outline of `a` (and of what it holds) to the current path, in view pixels.
void addOutline(DrawerState& s, const doc::Model& m, doc::ArtRef a) {
  // Calls itself for groups and other art with children, so one path collects the whole tree and
  // is stroked once by highlightArt.
  uint32_t attrs = 0;
  // Hidden art is left out together with what it holds, because the children are not visited.
  if (m.userAttrs(a, hostart::kHidden, attrs) == hosterr::kNoError && attrs != 0) return;
  doc::ArtType type{};
  if (m.artType(a, type) != hosterr::kNoError) return;
  cairo_t* cr = s.cr;
  auto toView = [&](doc::Point p) { return views::artworkToView(*s.view, {p.x, p.y}, true); };
  if (type == doc::ArtType::Path) {
    const std::vector<doc::Segment>* seg = m.pathSegments(a);
    bool closed = false;
    m.closed(a, closed);
    if (seg == nullptr || seg->empty()) return;
    const size_t n = seg->size();
    const HostRealPoint first = toView((*seg)[0].p);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, first.h, first.v);
    // Four anchors give three curves when open and four when closed; the extra one has i = 3 and
    // ends at (3 + 1) % 4 = 0. A single open anchor adds just a move.
    for (size_t i = 0; i + 1 < n || (closed && i < n); ++i) {
      const doc::Segment &from = (*seg)[i], &to = (*seg)[(i + 1) % n];
      // Each curve leaves by the out handle of its first anchor and arrives by the in handle of
      // the next.
      const HostRealPoint c1 = toView(from.out), c2 = toView(to.in), e = toView(to.p);
      cairo_curve_to(cr, c1.h, c1.v, c2.h, c2.v, e.h, e.v);
    }
    if (closed) cairo_close_path(cr);
    return;
  }
  const std::vector<doc::ArtRef> children = m.children(a);
  // The type test makes an empty group or compound path add nothing, where it would otherwise go
  // on to the bounds below.
  if (!children.empty() || type == doc::ArtType::Group || type == doc::ArtType::CompoundPath) {
    for (doc::ArtRef c : children) addOutline(s, m, c);
    return;
  }
  doc::Rect b{};
  // Other art without children is outlined by its bounding rectangle.
  if (m.artBounds(a, 0, b) != hosterr::kNoError || b.empty()) return;
  const doc::Point corners[4] = {
      {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
  // Drops the current point, so the first cairo_line_to starts a new shape instead of drawing a
  // line from the previous one.
  cairo_new_sub_path(cr);
  for (const doc::Point& c : corners) {
    // Each corner is converted by itself, so in a turned view the rectangle comes out turned as
    // well.
    const HostRealPoint v = toView(c);
    cairo_line_to(cr, v.h, v.v);
  }
  cairo_close_path(cr);
}

HostErr highlightArt(HostAnnotatorDrawer d, HostArtHandle art, const HostRGBColor* color,
                     double thickness) {
  DrawerState* s = of(d);
  doc::Model& m = doc::Model::current();
  const doc::ArtRef a = detail::artOf(art);
  // Needs a live drawer with a view, valid art and a finite thickness above 0; NaN fails the first
  // comparison.
  if (!s || !s->view || !color || !(thickness > 0) || !std::isfinite(thickness) || !m.valid(a))
    return hosterr::kBadParameter;
  cairo_t* cr = s->cr;
  cairo_save(cr);
  cairo_new_path(cr);
  addOutline(*s, m, a);
  // Uses the colour and thickness passed in, fully opaque; the drawer's own colour, width and
  // opacity are neither used nor changed. As this does not go through finish, it paints at once
  // even while a clip is being defined.
  cairo_set_source_rgb(cr, color->red / 65535.0, color->green / 65535.0, color->blue / 65535.0);
  cairo_set_line_width(cr, thickness);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
  return hosterr::kNoError;
}

// Both versions share their positions; the newer one builds the rotated-view pair too.
template <class T>
detail::SuiteBuilder<T> drawerTable() {
  // Returns the unfinished builder, not a table, so that the caller can add the entries of the
  // newer version before build().
  return detail::SuiteBuilder<T>()
      .template set<&T::SetColor>(setColor)
      .template set<&T::GetColor>(getValue<&DrawerState::color, HostRGBColor>)
      .template set<&T::SetLineWidth>(setWidth)
      .template set<&T::GetLineWidth>(getValue<&DrawerState::width, double>)
      .template set<&T::SetLineDashed>(setDashed)
      .template set<&T::GetLineDashed>(getValue<&DrawerState::dashed, HostBool>)
      .template set<&T::SetLineDashPattern>(setDashPattern)
      .template set<&T::SetOpacity>(setOpacity)
      .template set<&T::GetOpacity>(getValue<&DrawerState::opacity, double>)
      .template set<&T::DrawLine>(line)
      .template set<&T::DrawRect>(rect)
      .template set<&T::DrawEllipse>(ellipse)
      .template set<&T::DrawPolygon>(polygon)
      .template set<&T::DrawBezier>(bezier)
      .template set<&T::DrawPolyBezier>(polyBezier)
      .template set<&T::DrawText>(text)
      .template set<&T::GetTextBounds>(getTextBounds)
      .template set<&T::SetFontSize>(setFontSize)
      .template set<&T::GetFontSize>(getValue<&DrawerState::fontSize, double>)
      .template set<&T::SetFontPreset>(setPreset)
      .template set<&T::SetFontByName>(setFontByName)
      .template set<&T::DefineClipStart>(clipStart)
      .template set<&T::DefineClipEnd>(clipEnd)
      .template set<&T::ClearClip>(clearClip)
      .template set<&T::DrawTextAligned>(textAligned)
      .template set<&T::SetMode>(setMode)
      .template set<&T::GetMode>(getMode)
      .template set<&T::DrawPNGImage>(plainPng)
      .template set<&T::DrawHighResolutionPNGImage>(highResPng)
      .template set<&T::SetAntiAliasing>(setAntiAliasing)
      .template set<&T::GetAntiAliasing>(getValue<&DrawerState::antialias, HostBool>)
      .template set<&T::SetRotation>(setRotation)
      .template set<&T::ResetRotation>(resetRotation);
}

}  // namespace

std::vector<DrawnText> drawnTexts() { return drawn(); }
void clearDrawnTexts() { drawn().clear(); }

// Starts a drawer for one pass. The context must already carry the pass's clip, since this is what
// clearClip returns to, and both view and context must outlive the handle. Each call needs an
// endDrawer.
HostAnnotatorDrawer beginDrawer(views::View& v, cairo_t* cr) {
  auto* s = new DrawerState;
  s->view = &v;
  s->cr = cr;
  // Two levels are needed: clearClip pops and renews the upper one while the lower still holds the
  // state to give back at the end.
  cairo_save(cr);  // the pass's clip below, the annotator's clip above
  cairo_save(cr);
  live().push_back(s);
  return reinterpret_cast<HostAnnotatorDrawer>(s);
}

// An unknown or already ended handle is ignored, so a second call does nothing.
void endDrawer(HostAnnotatorDrawer d) {
  DrawerState* s = of(d);
  if (!s) return;
  // One restore for each save in beginDrawer, which gives the caller its clip and other drawing
  // settings back. Clip and mode changes by the annotator thus end with the pass.
  cairo_restore(s->cr);
  cairo_restore(s->cr);
  std::erase(live(), s);
  delete s;
}

void installAnnotatorDrawerSuites(Host& host) {
  using S8 = HostAnnotatorDrawerSuite8;
  // The tables are static because their addresses are handed to offer and must outlast this call.
  static const HostAnnotatorDrawerSuite k7 = drawerTable<HostAnnotatorDrawerSuite>().build();
  static const S8 k8 = drawerTable<S8>()
                           .set<&S8::BeginRotatedViewDrawing>(beginRotated)
                           .set<&S8::EndRotatedViewDrawing>(endRotated)
                           .build();
  detail::offer(host, &k7);
  detail::offer(host, &k8);
  static const HostDrawArtSuite kDrawArt =
      detail::SuiteBuilder<HostDrawArtSuite>()
          .set<&HostDrawArtSuite::DrawArtHighlight>(highlightArt)
          .build();
  detail::offer(host, &kDrawArt);
}

}  // namespace qxhost::annotation
