// The row tests of a search against one art object.
#include "seekswap/match/ArtMatching.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/ArtKinds.h"
#include "seekswap/criteria/SearchArtQueries.h"
#include "seekswap/match/GeometryMatch.h"
#include "seekswap/match/ShapeRecognition.h"
#include "MatchQueries_p.h"

namespace seekswap {

namespace {

using namespace matchquery;
using pluginbase::HostString;

// Leeway at both ends of the weight range in row 25, so that a width the unit conversion leaves a
// hair outside still passes: 2.00000001 is accepted against a maximum of 2.
constexpr double kComponentSlack = 1e-7;

// Both ends belong to the range. A range whose lower end lies above its upper end accepts no
// value.
bool inRange(double v, double lo, double hi) { return lo <= v && v <= hi; }
// "is" / "is not": with the switch on the value must equal the mode, off it must differ.
bool isOrNot(bool is, int32_t value, int32_t mode) { return is ? value == mode : value != mode; }

int16_t typeOf(HostArtHandle art) { return pluginbase::artType(art); }

// A null art or a failing host call reads as "not a layer". The walk up the parents in row 4
// relies on this test to know where to stop.
bool isLayerGroup(HostArtHandle art) {
  HostBool layer = 0;
  return art != nullptr && sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer;
}

// The vertical axis points up, so top is the larger number: the union takes the larger top and the
// smaller bottom. Tops 10 and 30 give 30, bottoms 0 and -5 give -5.
HostRealRect unite(const HostRealRect& a, const HostRealRect& b) {
  return {(std::min)(a.left, b.left), (std::max)(a.top, b.top), (std::max)(a.right, b.right),
          (std::min)(a.bottom, b.bottom)};
}

// The exact bounds of a guide's curve: the host's art bounds leave guides out.
HostRealRect guideBounds(HostArtHandle art) {
  std::vector<HostRealBezier> pieces;
  qxartkit::ArtList paths;
  // The outlines of a compound path are those of its member paths, so these are collected first;
  // other art is measured directly as the only entry of the list.
  if (typeOf(art) == hostart::kCompoundPath) qxartkit::collectLeafArt(art, paths);
  else paths.push_back(art);
  // While this is true the box is still empty. Without it the zero rectangle below would pull the
  // origin into the result. Art with no readable segment returns that zero rectangle.
  bool first = true;
  HostRealRect r{};
  for (HostArtHandle p : paths) {
    int16_t n = 0;
    // A member that is no path, cannot be read or has no segments is passed over and the others
    // still count. The check on n also comes before the cast that sizes the buffer.
    if (typeOf(p) != hostart::kPath || sAIPath->GetPathSegmentCount(p, &n) != 0 || n <= 0) continue;
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (sAIPath->GetPathSegments(p, 0, n, s.data()) != 0) continue;
    for (const HostPathSegment& g : s) {
      // The box grows over the anchor and both handles of the segment, each taken as a rectangle
      // of no size.
      for (HostRealPoint q : {g.p, g.in, g.out}) {
        const HostRealRect one{q.h, q.v, q.h, q.v};
        r = first ? one : unite(r, one);
        first = false;
      }
    }
  }
  return r;
}

// The modes go in pairs, a test and its opposite: default name, equal, contains, begins with, ends
// with. With an empty search text the positive modes 4, 6 and 8 pass and their opposites 5, 7 and
// 9 fail. An unknown mode does not restrict the search.
bool nameRowPasses(int32_t mode, const std::u16string& n, bool isDefault, const std::u16string& s) {
  const size_t found = s.empty() ? 0 : n.find(s);
  // The end test needs the last occurrence: in "abcab" the text "ab" is first found at 0 but last
  // at 3, which is 5 - 2, so the name ends with it. The length checks keep the unsigned
  // subtraction from wrapping when the text is longer than the name.
  const size_t back = s.empty() || n.size() < s.size() ? std::u16string::npos : n.rfind(s);
  const bool endsWith = n.size() >= s.size() && (s.empty() || back == n.size() - s.size());
  switch (mode) {
    case 0: return isDefault;
    case 1: return !isDefault;
    case 2: return n == s;
    case 3: return n != s;
    case 4: return s.empty() || (n.size() >= s.size() && found != std::u16string::npos);
    case 5: return !s.empty() && found == std::u16string::npos;
    case 6: return n.size() >= s.size() && (s.empty() || found == 0);
    case 7: return !s.empty() && found != 0;
    case 8: return endsWith;
    case 9: return !s.empty() && !endsWith;
    default: return true;
  }
}


// Rows 21 and 36: whether the entry's colour fails the colour row.
bool colorEntryFails(const HostColor& colour, int32_t mode, const SearchColor& reference,
                     bool useTint, double tintValue, const MatchContext& context) {
  // These paints have no single colour to compare, so they fail in every mode, the negative ones
  // included: a gradient stroke is not found by "is not this colour".
  if (colour.kind == colorkind::kPattern || colour.kind == colorkind::kGradient ||
      colour.kind == colorkind::kNone)
    return true;
  const SearchColor art = searchColorOf(colour, context);
  const bool spot = isSpotSearchColor(art);
  // Tints count only for a spot colour and only with the switch on. A different tint then makes an
  // otherwise equal colour a different one, so mode 0 rejects it and mode 1 keeps it.
  const bool tintsDiffer = useTint && spot && art.tint != reference.tint;
  switch (mode) {
    // A different tint of the same spot colour only clears this entry, so that another
    // stroke or fill can still match.
    case 0: return !colorsEqual(art, reference) || tintsDiffer;
    case 1: return colorsEqual(art, reference) && !tintsDiffer;
    // The close modes take the tint from the row's own value, given in per cent: 40 is handed on
    // as 0.4. With the tint switch off it is ignored.
    case 2:
      return !isCloseColor(art, reference, context.closeColorTolerance, !useTint,
                           tintValue / 100.0);
    case 3:
      return isCloseColor(art, reference, context.closeColorTolerance, !useTint, tintValue / 100.0);
    // True means that the entry fails, so mode 4 keeps the colours that are not spot colours and
    // mode 5 keeps the spot colours.
    case 4: return spot;
    case 5: return !spot;
    default: return false;
  }
}

// Rows 20 and 35: the whole list by the paint mode.
template <class Entry, class ModeOf>
bool paintRow(int32_t mode, std::vector<Entry>& entries, ModeOf modeOf) {
  // The first three modes look only at the length of the list and leave the entries' flags alone,
  // so an entry cleared by an earlier row still counts towards "multiple". The three paint modes
  // clear the flags of entries with another paint.
  switch (mode) {
    case kPaintAny: return !entries.empty();
    case kPaintNone: return entries.empty();
    case kPaintMultiple: return entries.size() >= 2;
    case kPaintColor:
    case kPaintGradient:
    case kPaintPattern: {
      bool any = false;
      // The loop does not stop at the first hit, because later rows test only entries still
      // marked. With a plain and a gradient stroke under kPaintColor, the gradient one is cleared
      // here and a following weight row can no longer match through it.
      for (Entry& e : entries) {
        if (modeOf(e) != mode) e.matching = false;
        any = any || e.matching;
      }
      return any;
    }
    default: return true;
  }
}

// A flag only ever goes from true to false here, so the rows add up on the same entry. With a red
// stroke of weight 1 and a blue one of weight 3, a row for red clears the second and a row for
// weight 3 then clears the first, so the search fails although each row alone would pass. An empty
// list gives false.
template <class Entry, class Fails>
bool clearFailing(std::vector<Entry>& entries, Fails fails) {
  bool any = false;
  for (Entry& e : entries) {
    if (e.matching && fails(e)) e.matching = false;
    any = any || e.matching;
  }
  return any;
}

// Compares the references to the gradients, not their stops. It has a meaning only for a gradient
// colour, so the callers test the kind first.
bool sameGradient(const HostColor& c, const SearchColor& reference) {
  return c.c.gradient.gradient == reference.color.c.gradient.gradient;
}

// A missing suite or a failing call gives -1, which is neither 0 nor 1, so the rows that ask for a
// certain type reject the entry.
int32_t gradientType(const HostColor& c) {
  int16_t type = -1;
  if (sAIGradient == nullptr || sAIGradient->GetGradientType(c.c.gradient.gradient, &type) != 0)
    return -1;
  return type;
}

}  // namespace

SearchColor searchColorOf(const HostColor& c, const MatchContext& context) {
  SearchColor r;
  setSearchColorFromHost(r, c, false, context.colors);
  return r;
}

MatchContext matchContextOf(const SeekswapPlugin& p) {
  MatchContext m;
  m.unitScale = p.unitScale;
  m.closeColorTolerance = p.prefs.closeColorTolerance;
  m.useClippingPathForArtBounds = p.prefs.useClippingPathForArtBounds;
  m.colors.decimalSeparator = p.decimalSeparator();
  int16_t model = 0;
  // Only a successful answer of model 1 counts as RGB; without the suite or on an error the flag
  // is false.
  m.colors.documentIsRgb =
      sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0 && model == 1;
  return m;
}

bool isSpotSearchColor(const SearchColor& c) {
  return c.customColor != nullptr && (c.flags & colorflag::kSpot) != 0;
}

// A spot colour is never close to a colour that is not one. Two spot colours are compared by
// identity and tint, two others by their distance in RGB. The tint argument stands in for the
// criterion's own tint.
bool isCloseColor(const SearchColor& artColor, const SearchColor& criterion, int32_t tolerance,
                  bool ignoreTint, double tint) {
  const bool a = isSpotSearchColor(artColor), b = isSpotSearchColor(criterion);
  if (a != b) return false;
  if (a) {
    if (artColor.customColor != criterion.customColor) return false;
    // Tints are fractions and the tolerance is in hundredths: with tolerance 10, a tint of 0.45 is
    // close to 0.5 because 0.05 is no more than 0.1.
    return ignoreTint || std::fabs(artColor.tint - tint) <= tolerance / 100.0;
  }
  // Works on copies because the conversion to RGB changes its argument. The criterion's copy gets
  // the requested tint, or full tint when tints are ignored, before it is converted.
  SearchColor x = artColor, y = criterion;
  y.tint = ignoreTint ? 1.0 : tint;
  const ColorEnvironment env;
  convertSearchColorToRGB(x, env);
  convertSearchColorToRGB(y, env);
  // The limit grows by 4 for each step of tolerance, so tolerance 10 accepts a distance of up to
  // 40.
  return colorDistance(x, y) <= 4.0 * tolerance;
}

// Applies one stroke row to the list and tells whether an entry is still left. The predicates
// given to clearFailing answer "does this entry fail", which is why the conditions read as
// negated. The flags stay in the list for the next row, so the caller must pass the same list for
// all rows of one object.
bool filterStrokeEntries(const SearchCriteria& c, int32_t id, std::vector<StrokeEntry>& entries,
                         const MatchContext& context) {
  using E = StrokeEntry;
  const auto& kind = [](const E& e) { return e.style.color.kind; };
  switch (id) {
    case 20:
      return paintRow(c.path_stroke_mode, entries,
                      [](const E& e) { return paintModeOfColor(e.style.color); });
    case 21:
      return clearFailing(entries, [&](const E& e) {
        return colorEntryFails(e.style.color, c.path_stroke_color_mode, c.path_stroke_color_def,
                               c.path_stroke_color_useTint, c.path_stroke_color_tintVal, context);
      });
    case 22:
      return clearFailing(entries, [&](const E& e) {
        if (kind(e) != colorkind::kGradient) return true;
        // Type 0 keeps the given gradient, 1 keeps other gradients, 2 keeps those of host type 0
        // and 3 those of host type 1. Strokes without a gradient were already rejected above, also
        // for type 1.
        switch (c.path_stroke_gradient_type) {
          case 0: return !sameGradient(e.style.color, c.path_stroke_gradient_def);
          case 1: return sameGradient(e.style.color, c.path_stroke_gradient_def);
          case 2: return gradientType(e.style.color) != 0;
          case 3: return gradientType(e.style.color) != 1;
          default: return false;
        }
      });
    case 23:
      return clearFailing(entries, [&](const E& e) {
        return kind(e) != colorkind::kGradient ||
               !isOrNot(c.path_stroke_gradientmode_is, e.gradientMode,
                        c.path_stroke_gradientmode_mode);
      });
    case 24:
      return clearFailing(entries, [&](const E& e) {
        // An entry fails when the wanted and the found equality disagree. "Is not" still asks for
        // a pattern stroke, only a different one.
        return kind(e) != colorkind::kPattern ||
               (c.path_stroke_pattern_is != (e.style.color.c.pattern.pattern ==
                                             c.path_stroke_pattern_def.color.c.pattern.pattern));
      });
    case 25:
      return clearFailing(entries, [&](const E& e) {
        // The width is brought into the unit of the criterion before the comparison: at a scale of
        // 0.5 a width of 4 is tested as 2.
        const double w = e.style.width * context.unitScale;
        return w < c.path_stroke_weight_min - kComponentSlack ||
               w > c.path_stroke_weight_max + kComponentSlack;
      });
    case 26:
      return clearFailing(entries, [&](const E& e) {
        return !isOrNot(c.path_stroke_cap_is, e.style.cap, c.path_stroke_cap_mode);
      });
    case 27:
      return clearFailing(entries, [&](const E& e) {
        return !isOrNot(c.path_stroke_join_is, e.style.join, c.path_stroke_join_mode);
      });
    case 28:
      return clearFailing(entries, [&](const E& e) {
        return !isOrNot(c.path_stroke_alignment_is, e.alignment, c.path_stroke_alignment_mode);
      });
    case 29:
      return clearFailing(entries, [&](const E& e) {
        // A dash length of 0 is a solid stroke.
        return (e.style.dash.length != 0) != c.path_stroke_dashed_yes;
      });
    case 30:
      return clearFailing(entries, [&](const E& e) {
        // Type 0 wants an arrowhead at either end or both, 1 wants none, 2 exactly one and 3 both.
        // A stroke with only a start arrowhead passes 0 and 2 and fails 1 and 3.
        const bool s = e.arrowheadStart, t = e.arrowheadEnd;
        switch (c.path_stroke_arrowheads_type) {
          case 0: return !s && !t;
          case 1: return s || t;
          case 2: return s == t;
          case 3: return !s || !t;
          default: return false;
        }
      });
    case 31:
      return clearFailing(entries,
                          [&](const E& e) { return e.variableWidth != c.path_stroke_vw_yes; });
    case 32:
      return clearFailing(entries, [&](const E& e) {
        // Type 0 means some brush, whichever it is, so only kind 1, no brush, fails. Other types
        // must equal the entry's kind, and type 1 therefore finds strokes without a brush.
        return c.path_stroke_brush_type == 0 ? e.brushKind == 1
                                             : e.brushKind != c.path_stroke_brush_type;
      });
    case 33:
      return clearFailing(entries, [&](const E& e) {
        return !inRange(e.opacity, c.path_stroke_opacity_min, c.path_stroke_opacity_max);
      });
    case 34:
      return clearFailing(entries, [&](const E& e) {
        return !isOrNot(c.path_stroke_blendmode_is, e.blendMode, c.path_stroke_blendmode_mode);
      });
    default: return true;
  }
}

bool filterFillEntries(const SearchCriteria& c, int32_t id, std::vector<FillEntry>& entries,
                       const MatchContext& context) {
  using E = FillEntry;
  // This row must run before the test for an empty list below: "none" is satisfied by an empty
  // list, while the rows 36 to 40 need a fill to test.
  if (id == kFillAttribute)
    return paintRow(c.path_fill_mode, entries, [](const E& e) {
      // A freeform fill is recognised by its flag and counted as a gradient before its colour is
      // looked at, since the colour kind need not say gradient.
      return e.freeform ? static_cast<int32_t>(kPaintGradient) : paintModeOfColor(e.style.color);
    });
  if (id < 36 || id > 40) return true;
  if (entries.empty()) return false;
  switch (id) {
    case 36:
      return clearFailing(entries, [&](const E& e) {
        // A freeform fill has no single colour, so it fails here whatever the colour mode, as an
        // ordinary gradient does.
        return e.freeform ||
               colorEntryFails(e.style.color, c.path_fill_color_mode, c.path_fill_color_def,
                               c.path_fill_color_useTint, c.path_fill_color_tintVal, context);
      });
    case 37:
      return clearFailing(entries, [&](const E& e) {
        const bool gradient = e.style.color.kind == colorkind::kGradient;
        if (!gradient && !e.freeform) return true;
        // For a freeform fill there is no gradient reference or type to ask for, so its flag is
        // tested first in each case. It fails 0, 2 and 3, passes 1 as being a different gradient,
        // and is the only fill that passes 4.
        switch (c.path_fill_gradient_type) {
          case 0: return e.freeform || !sameGradient(e.style.color, c.path_fill_gradient_def);
          case 1: return !e.freeform && sameGradient(e.style.color, c.path_fill_gradient_def);
          case 2: return e.freeform || gradientType(e.style.color) != 0;
          case 3: return e.freeform || gradientType(e.style.color) != 1;
          case 4: return !e.freeform;
          default: return false;
        }
      });
    case 38:
      return clearFailing(entries, [&](const E& e) {
        return e.style.color.kind != colorkind::kPattern ||
               (c.path_fill_pattern_is != (e.style.color.c.pattern.pattern ==
                                           c.path_fill_pattern_def.color.c.pattern.pattern));
      });
    case 39:
      return clearFailing(entries, [&](const E& e) {
        return !inRange(e.opacity, c.path_fill_opacity_min, c.path_fill_opacity_max);
      });
    case 40:
      return clearFailing(entries, [&](const E& e) {
        return !isOrNot(c.path_fill_blendmode_is, e.blendMode, c.path_fill_blendmode_mode);
      });
    default: return true;
  }
}

// Takes three 16-bit words, in the byte order of the machine, from offsets 0, 12 and 32. The last
// one ends at byte 34, which is the least size accepted. Shorter or null data returns false and
// leaves the output untouched.
bool readBlendSettings(const uint8_t* data, size_t size, BlendSettings& out) {
  constexpr size_t kLeast = 34;
  if (data == nullptr || size < kLeast) return false;
  const auto word = [data](size_t at) {
    uint16_t v = 0;
    // Copied byte by byte because the data need not be aligned for a 16-bit read.
    std::memcpy(&v, data + at, sizeof v);
    return v;
  };
  out.spacing = word(0);
  out.steps = word(12);
  out.spline = word(32) != 0;
  return true;
}

// Serves row 54, the spline switch, and otherwise row 53, the spacing. Data that cannot be read
// fails both, whichever way the switch is set.
bool blendRowPasses(const SearchCriteria& c, int32_t id, const uint8_t* data, size_t size) {
  BlendSettings b;
  if (!readBlendSettings(data, size, b)) return false;
  if (id == 54) return b.spline == c.blend_spline_yes;
  if (b.spacing != c.blend_spacing_type) return false;
  // The step count is compared for spacing 1 alone; another spacing has passed once its kind
  // agrees. With mode 2 and a count of 5, a blend of 6 steps passes and one of 5 does not.
  if (b.spacing != 1) return true;
  switch (c.blend_spacing_stepmode) {
    case 0: return b.steps < c.blend_spacing_stepcount;
    case 1: return b.steps == c.blend_spacing_stepcount;
    case 2: return b.steps > c.blend_spacing_stepcount;
    default: return true;
  }
}

// A guide is measured from its own segments. Other art starts from the search bounds, and for a
// group these are then widened by the guides inside it.
HostRealRect matchingBounds(HostArtHandle art, const MatchContext& context) {
  if (pluginbase::isGuidePath(art)) return guideBounds(art);
  HostRealRect r = artBoundsForSearch(art, context.useClippingPathForArtBounds);
  if (typeOf(art) != hostart::kGroup) return r;
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  bool anyLeaf = false, allGuides = true;
  for (HostArtHandle a : leaves) {
    // A nested group listed among the leaves has no outline itself, so it must not decide whether
    // the group holds guides only.
    if (typeOf(a) == hostart::kGroup) continue;
    anyLeaf = true;
    if (!pluginbase::isGuidePath(a)) allGuides = false;
  }
  // In a group of nothing but guides the bounds read above describe no visible art, so the first
  // guide replaces them instead of being united with them. With a single other leaf the flag is
  // false and each guide only widens the box.
  bool first = anyLeaf && allGuides;
  for (HostArtHandle a : leaves) {
    const int16_t t = typeOf(a);
    if ((t != hostart::kPath && t != hostart::kCompoundPath) || !pluginbase::isGuidePath(a))
      continue;
    // A member is left to its compound path, whose own guideBounds already takes in all members.
    if (t == hostart::kPath && pluginbase::isPathInCompound(a)) continue;
    const HostRealRect g = guideBounds(a);
    r = first ? g : unite(r, g);
    first = false;
  }
  return r;
}

// The rows are joined by "and", and the first one that fails ends the test. The stroke and fill
// lists are members reused from one object to the next, so they must be parsed anew for each art,
// and one matcher cannot test two objects at the same time.
bool ArtMatcher::matches(const SearchCriteria& c, HostArtHandle art) {
  if (!artIsOfKind(c.art_kind, art)) return false;
  const auto& ids = c.attribute_ids;
  bool strokesParsed = false, fillsParsed = false;
  // With the paint mode row among the ids the list is parsed up front; otherwise the first row
  // that needs it does so. The flag carries this over to testAttribute.
  if (std::find(ids.begin(), ids.end(), kStrokeAttribute) != ids.end()) {
    parseStrokes(art, strokes_);
    strokesParsed = true;
  }
  if (std::find(ids.begin(), ids.end(), kFillAttribute) != ids.end()) {
    parseFills(art, fills_);
    fillsParsed = true;
  }
  for (int32_t id : ids)
    if (!testAttribute(c, art, id, strokesParsed, fillsParsed)) return false;
  return true;
}

bool ArtMatcher::testAttribute(const SearchCriteria& c, HostArtHandle art, int32_t id,
                               bool& strokesParsed, bool& fillsParsed) {
  if (id >= kStrokeAttribute && id <= 34) {
    // Parsed once per object. A second parse would set the matching flags back to true and lose
    // what the earlier stroke rows have cleared.
    if (!strokesParsed) parseStrokes(art, strokes_);
    strokesParsed = true;
    return filterStrokeEntries(c, id, strokes_, context_);
  }
  if (id >= kFillAttribute && id <= 40) {
    if (!fillsParsed) parseFills(art, fills_);
    fillsParsed = true;
    return filterFillEntries(c, id, fills_, context_);
  }
  const int16_t type = typeOf(art);
  switch (id) {
    case 0: {
      // The host gives a fraction and the criterion is in per cent, so the limits are divided: a
      // minimum of 50 is compared as 0.5.
      const double o = sAIBlendStyle->GetOpacity(art);
      return c.any_opacity_min / 100.0 <= o && o <= c.any_opacity_max / 100.0;
    }
    case 1:
      return isOrNot(c.any_blendmode_is, sAIBlendStyle->GetBlendingMode(art), c.any_blendmode_mode);
    case 2: return (sAIBlendStyle->HasOpacityMask(art) != 0) == c.any_opacitymask;
    case 3: {
      const HostRealRect b = matchingBounds(art, context_);
      // The longer side counts: a box 30 wide and 80 high has an extent of 80. Height is top minus
      // bottom because the vertical axis points up.
      const double extent = (std::max)((b.right - b.left) * context_.unitScale,
                                       (b.top - b.bottom) * context_.unitScale);
      return inRange(extent, c.any_linearextent_min, c.any_linearextent_max);
    }
    case 4: {
      bool grouped = false;
      // Starts at the parent, so a group does not count as grouped by itself, and stops at the
      // layer, whose own group must not make everything on it look grouped.
      for (HostArtHandle p = pluginbase::artParent(art); p && !isLayerGroup(p);
           p = pluginbase::artParent(p))
        if (typeOf(p) == hostart::kGroup) grouped = true;
      return grouped == c.any_grouped;
    }
    case 5: return qxartkit::isClippedByGroup(art) == c.any_clipped;
    case 6: {
      qxartkit::collectArtLiveEffects(art, effects_);
      const int32_t t = c.any_effects_type;
      if (t == kEffectsAny) return !effects_.empty();
      if (t == kEffectsNone) return effects_.empty();
      if (t == kEffectsMissing)
        return std::any_of(effects_.begin(), effects_.end(),
                           [](const auto& e) { return std::string_view(e.name) == "M"; });
      if (t == kEffectsMultiple) return effects_.size() >= 2;
      if (t >= kFirstEffectCode && t <= kLastEffectCode) {
        // The code is turned into an index by subtracting the first code, so the table must keep
        // the order of the codes. The range test above keeps the index inside it.
        const std::string_view want = effectNames[static_cast<size_t>(t - kFirstEffectCode)];
        return std::any_of(effects_.begin(), effects_.end(),
                           [&](const auto& e) { return std::string_view(e.name) == want; });
      }
      return false;
    }
    case 7: {
      std::u16string name;
      bool isDefault = false;
      // A name that cannot be read is treated as empty and still goes through the row's mode.
      if (!artName(art, name, isDefault)) name.clear();
      // Built from the bare pointer, so the text ends at the first zero unit and the rest of the
      // buffer is left out.
      const std::u16string s(c.any_name_string.data());
      return nameRowPasses(c.any_name_mode, name, isDefault, s);
    }
    case 8: return pluginbase::isClipGroup(art) == c.group_clipping;
    case 9: return inRange(groupDepth(art), c.group_depth_min, c.group_depth_max);
    case 10:
      return inRange(static_cast<double>(pluginbase::artChildren(art).size()), c.group_size_min,
                     c.group_size_max);
    case 11: {
      qxartkit::ArtList leaves;
      qxartkit::collectLeafArt(art, leaves);
      std::vector<int32_t> kinds;
      for (HostArtHandle a : leaves)
        if (typeOf(a) != hostart::kGroup) kinds.push_back(classifyMemberKind(a));
      // Without this test an empty group would pass modes 1 and 2, since "none of" and "all of"
      // are true for an empty list.
      if (kinds.empty()) return false;
      const int32_t want = c.group_members_kind;
      const auto has = [want](int32_t k) { return k == want; };
      switch (c.group_members_mode) {
        case 0: return std::any_of(kinds.begin(), kinds.end(), has);
        case 1: return std::none_of(kinds.begin(), kinds.end(), has);
        case 2: return std::all_of(kinds.begin(), kinds.end(), has);
        default: return true;
      }
    }
    case 12:
      // All judged paths must agree with the switch, so a mix of open and closed paths fails both
      // settings.
      for (HostArtHandle p : judgedPaths(art))
        if (pluginbase::isClosedPath(p) != !c.path_type_open) return false;
      return true;
    case 13: {
      // 0 is the compound path itself, 1 a path inside one and 2 a path that stands alone.
      const int32_t role = type == hostart::kCompoundPath      ? 0
                           : pluginbase::isPathInCompound(art) ? 1
                                                               : 2;
      return role == c.path_compound_role;
    }
    case 14: return pluginbase::isClipMaskPath(art) == c.path_clipping;
    case 15:
      for (HostArtHandle p : judgedPaths(art)) {
        int16_t n = 0;
        // A path whose count cannot be read is taken as having no points, so it passes only if the
        // range includes 0.
        if (sAIPath->GetPathSegmentCount(p, &n) != 0) n = 0;
        if (!inRange(n, c.path_pointcount_min, c.path_pointcount_max)) return false;
      }
      return true;
    case 16: {
      if (type != hostart::kCompoundPath) return hasHandles(art) == c.path_bezierhandles;
      // For a compound path one member with handles is enough for "yes", while "no" needs every
      // member to be without. With one curved member out of three, "yes" passes and "no" fails.
      int32_t with = 0;
      for (HostArtHandle p : judgedPaths(art)) with += hasHandles(p) ? 1 : 0;
      return c.path_bezierhandles ? with >= 1 : with == 0;
    }
    case 17:
      for (HostArtHandle p : judgedPaths(art)) {
        double length = 0;
        if (sAIPath->GetPathLength(p, &length, 0.01) != 0) length = 0;
        // The length is tested path by path, not as a sum: lengths of 40 and 70 fail a range of 50
        // to 100 because of the first.
        if (!inRange(length * context_.unitScale, c.path_length_min, c.path_length_max))
          return false;
      }
      return true;
    case 41: return guideTypeOf(art) == c.guide_type_type;
    case 42: {
      HostRealMatrix m{};
      if (sAIRaster == nullptr || sAIRaster->GetRasterMatrix(art, &m) != 0) return false;
      // A scale of 0.24 points per pixel gives 72 / 0.24 = 300 pixels per inch. A zero scale would
      // divide by zero, so it gets the upper limit, which also caps very small scales.
      const auto resolution = [](double scale) {
        return scale == 0 ? 99999.0 : (std::min)(72.0 / std::fabs(scale), 99999.0);
      };
      // The length of each pair is the scale along that axis, whatever the rotation: a = 0 and b =
      // 0.24 still gives 0.24. Both axes must lie in the range.
      const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
      return inRange(resolution(sx), c.raster_resolution_min, c.raster_resolution_max) &&
             inRange(resolution(sy), c.raster_resolution_min, c.raster_resolution_max);
    }
    case 43:
    case 44:
    case 45: {
      HostRasterRecord info{};
      if (!rasterInfoOf(art, info)) return false;
      if (id == 43)
        return inRange(info.bounds.right - info.bounds.left, c.raster_pixelwidth_min,
                       c.raster_pixelwidth_max);
      // Height is bottom minus top here, because pixel bounds run downwards, unlike the bounds of
      // the art.
      if (id == 44)
        return inRange(info.bounds.bottom - info.bounds.top, c.raster_pixelheight_min,
                       c.raster_pixelheight_max);
      return isOrNot(c.raster_format_is, rasterFormatOfInfo(info), c.raster_format_type);
    }
    case 46: return isOrNot(c.linked_type_is, linkedTypeOfArt(art), c.linked_type_type);
    case 47: {
      std::u16string name = symbolNameOf(art);
      // Cut to kHostNameUnits before the comparison, so that a longer name is compared by its
      // leading part.
      if (name.size() > kHostNameUnits) name.resize(kHostNameUnits);
      const bool same = name == std::u16string(c.symbol_instance_name.data());
      return same == c.symbol_instance_is;
    }
    case 48:
    case 49: {
      HostRealMatrix m{};
      if (qxartkit::sAISymbol == nullptr || qxartkit::sAISymbol->GetInstanceMatrix(art, &m) != 0)
        return false;
      if (id == 48) {
        const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        // Asked only when the switch for uneven scaling is on. Differences up to 1e-6 are taken as
        // rounding, so 1 and 1.0000001 count as even. The range below then applies to both axes in
        // per cent.
        if (c.symbol_scaling_anamorphic &&
            (std::fabs(sx - sy) > 1e-6) != c.symbol_scaling_anamorphic_yes)
          return false;
        return inRange(sx * 100, c.symbol_scaling_min, c.symbol_scaling_max) &&
               inRange(sy * 100, c.symbol_scaling_min, c.symbol_scaling_max);
      }
      // The circular difference brought into [0, pi] whatever the base, so that a base
      // outside one turn cannot pass every tolerance.
      constexpr double kTurn = 2 * std::numbers::pi;
      const double base = c.symbol_rotation_base * std::numbers::pi / 180.0;
      // With a base of 350 degrees and a rotation of 10 the difference is 340, which the next line
      // turns into 20, the shorter way round.
      double d = std::fmod(std::fabs(base - matrixRotation(m)), kTurn);
      if (d > std::numbers::pi) d = kTurn - d;
      // Rounding noise is cleared so that a tolerance of 0 can still find the exact angle.
      if (d < 1e-9) d = 0;
      return d <= c.symbol_rotation_tolerance * std::numbers::pi / 180.0;
    }
    case 50: {
      int32_t t = -1;
      if (qxartkit::sAITextFrame == nullptr || qxartkit::sAITextFrame->GetType(art, &t) != 0)
        return false;
      return isOrNot(c.text_type_is, t, c.text_type_type);
    }
    case 51:
    case 52: {
      int32_t columns = 0, rows = 0;
      if (qxartkit::sAIMesh == nullptr || qxartkit::sAIMesh->GetSize(art, &columns, &rows) != 0)
        return false;
      return id == 51 ? inRange(columns, c.mesh_columnsize_min, c.mesh_columnsize_max)
                      : inRange(rows, c.mesh_rowsize_min, c.mesh_rowsize_max);
    }
    case 55: {
      HostArtHandle edit = pluginEditArt(art);
      // Unlike the rows that fail when their data is missing, this one lets art through when there
      // is no edit art to count in. Row 57 treats a missing result art in the same way.
      if (edit == nullptr) return true;
      return inRange(countChildrenOfTypes(edit, {hostart::kPath, hostart::kCompoundPath}),
                     c.livepaint_size_min, c.livepaint_size_max);
    }
    case 57: {
      HostArtHandle result = pluginResultArt(art);
      if (result == nullptr) return true;
      return inRange(countChildrenOfTypes(result, {hostart::kSymbol}), c.symbolset_size_min,
                     c.symbolset_size_max);
    }
    case 18: {
      // A compound path is no single outline: it has no shape.
      int16_t n = 0;
      if (type != hostart::kPath || sAIPath->GetPathSegmentCount(art, &n) != 0 || n <= 0)
        return false;
      ShapePath segments(static_cast<size_t>(n));
      if (sAIPath->GetPathSegments(art, 0, n, segments.data()) != 0) return false;
      // Stars have their own limits for the number of points; every other shape is handed the
      // limits for polygon sides.
      const bool star = c.path_shape_type == kStarShape;
      return matchesShape(c.path_shape_type, segments, pluginbase::isClosedPath(art),
                          c.path_shape_tolerance,
                          star ? c.path_shape_starpoints_min : c.path_shape_polygonsides_min,
                          star ? c.path_shape_starpoints_max : c.path_shape_polygonsides_max,
                          context_.unitScale, c.path_shape_roundedcorners);
    }
    case 53:
    case 54: {
      const std::vector<uint8_t> data = pluginData(art);
      return blendRowPasses(c, id, data.data(), data.size());
    }
    case 56: {
      const int32_t style = envelopeStyle(art);
      // Rejected before the comparison, as otherwise "is not" would accept art without an envelope
      // style. The styles start one above the criterion's types, so type 0 is compared with style
      // 1.
      if (style == 0) return false;
      return (style == c.envelope_type_type + 1) == c.envelope_type_is;
    }
    case 19: {
      std::vector<GeometrySubpath> paths;
      std::vector<bool> closed;
      for (HostArtHandle p : judgedPaths(art)) {
        int16_t n = 0;
        if (typeOf(p) != hostart::kPath || sAIPath->GetPathSegmentCount(p, &n) != 0 || n < 0)
          continue;
        std::vector<HostPathSegment> s(static_cast<size_t>(n));
        if (n > 0 && sAIPath->GetPathSegments(p, 0, n, s.data()) != 0) continue;
        GeometrySubpath sub;
        for (const HostPathSegment& g : s) sub.push_back({g.p, g.in, g.out, g.corner});
        // Both lists grow together, so that one index means the same path in each. A path that
        // cannot be read is left out of both, while one without segments stays in as an empty
        // subpath.
        paths.push_back(std::move(sub));
        closed.push_back(pluginbase::isClosedPath(p));
      }
      return matchesGeometry(paths, closed, type == hostart::kCompoundPath, c.path_geometry_subpath,
                             c.path_geometry_subpath_closed,
                             {c.path_geometry_allowscaling, c.path_geometry_allowrotation,
                              c.path_geometry_allowreversal},
                             c.path_geometry_tolerance, context_.unitScale);
    }
    default: return true;
  }
}

}  // namespace seekswap
