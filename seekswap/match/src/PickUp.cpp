// The eyedroppers' pick-up and their enable test.
#include "seekswap/match/PickUp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "MatchQueries_p.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/ArtKinds.h"
#include "seekswap/criteria/CriteriaRows.h"

namespace seekswap {

namespace {

using namespace matchquery;

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;

int16_t typeOf(HostArtHandle art) { return pluginbase::artType(art); }

// The shorter way round between two angles in radians, from 0 to pi. For 350 and 10 degrees the
// plain difference is 340, more than half a turn, so the result is 20 degrees.
double circularDifference(double a, double b) {
  double d = std::fmod(std::fabs(a - b), kTurn);
  return d > kPi ? kTurn - d : d;
}

// A range over the objects: start values, then every value lowers min and raises max.
struct Range {
  // Start with lo at the top of the row's scale and hi at the bottom, as in {100, 0}, so that the
  // first value sets both: taking 40 gives 40..40, then taking 70 gives 40..70. If no value is
  // taken, the start pair itself goes on to storeRange.
  double lo, hi;
  void take(double v) {
    lo = (std::min)(lo, v);
    hi = (std::max)(hi, v);
  }
};

// How a row's range reacts to the clearance option: kNo stores the found values as they are, kYes
// widens them and caps the maximum, kRounded widens them and rounds both ends to whole numbers
// without a cap.
enum class Widen { kNo, kYes, kRounded };

void storeRange(double& min, double& max, Range r, Widen widen, double clampMax,
                const PickUpOptions& o) {
  if (o.widen && widen != Widen::kNo) {
    const double e = o.clearance / 100.0;
    r.lo *= 1 - e;
    r.hi *= 1 + e;
    // Whole-number rows round instead of clamping: with clearance 10, a single value of 101 gives
    // 90.9 and 111.1, stored as 91 and 111.
    if (widen == Widen::kRounded) {
      r.lo = std::round(r.lo);
      r.hi = std::round(r.hi);
    } else {
      r.hi = std::clamp(r.hi, 0.0, clampMax);
    }
  }
  min = r.lo;
  max = r.hi;
}
// Integer rows may pass kNo or kRounded but not kYes: the clampMax handed on here is 0, which
// would cut the maximum to 0. The casts drop fractions, which does no harm to counts or to values
// already rounded.
void storeRange(int32_t& min, int32_t& max, Range r, Widen widen, const PickUpOptions& o) {
  double lo = 0, hi = 0;
  storeRange(lo, hi, r, widen, 0, o);
  min = static_cast<int32_t>(lo);
  max = static_cast<int32_t>(hi);
}

// The lengths of the matrix's two axis vectors are the size of one pixel in points, and 72 points
// make an inch, so a pixel of 0.24 points gives 300 per inch. A pixel size of zero would divide by
// zero and gets the cap of 99999 instead; tiny sizes are held to the same cap.
bool rasterResolution(HostArtHandle art, double& x, double& y) {
  HostRealMatrix m{};
  if (sAIRaster == nullptr || sAIRaster->GetRasterMatrix(art, &m) != 0) return false;
  const auto of = [](double s) {
    return s == 0 ? 99999.0 : (std::min)(72.0 / std::fabs(s), 99999.0);
  };
  x = of(std::hypot(m.a, m.b));
  y = of(std::hypot(m.c, m.d));
  return true;
}

bool instanceMatrix(HostArtHandle art, HostRealMatrix& m) {
  return qxartkit::sAISymbol != nullptr && qxartkit::sAISymbol->GetInstanceMatrix(art, &m) == 0;
}

// -1 stands for art without a readable text type or for a missing suite; callers have to map it
// before they store it.
int32_t textType(HostArtHandle art) {
  int32_t t = -1;
  if (qxartkit::sAITextFrame == nullptr || qxartkit::sAITextFrame->GetType(art, &t) != 0) return -1;
  return t;
}

// One kind for each leaf below the art, in walk order and with repeats. Groups that turn up among
// the leaves are left out. A kind can be kNoMemberKind, so callers must filter for it.
std::vector<int32_t> memberKinds(HostArtHandle art) {
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  std::vector<int32_t> kinds;
  for (HostArtHandle a : leaves)
    if (typeOf(a) != hostart::kGroup) kinds.push_back(classifyMemberKind(a));
  return kinds;
}

int32_t effectsCodeOf(HostArtHandle art) {
  std::vector<qxartkit::StyleEffectEntry> effects;
  qxartkit::collectArtLiveEffects(art, effects);
  return effectsCodeOfList(effects);
}

// The switch rows' value for an object: their test with the switch on.
bool switchValue(const SearchCriteria& c, HostArtHandle art, int32_t id, const MatchContext& m) {
  SearchCriteria probe = c;
  switch (id) {
    case 4: probe.any_grouped = true; break;
    case 5: probe.any_clipped = true; break;
    case 8: probe.group_clipping = true; break;
    case 14: probe.path_clipping = true; break;
    case 16: probe.path_bezierhandles = true; break;
    case 54: probe.blend_spline_yes = true; break;
    default: break;
  }
  ArtMatcher matcher(m);
  bool strokes = false, fills = false;
  return matcher.testAttribute(probe, art, id, strokes, fills);
}

// The counterpart of switchValue: it writes the found state into the same field that the probe
// forced on.
void setSwitchRow(SearchCriteria& c, int32_t id, bool value) {
  switch (id) {
    case 4: c.any_grouped = value; break;
    case 5: c.any_clipped = value; break;
    case 8: c.group_clipping = value; break;
    case 14: c.path_clipping = value; break;
    case 16: c.path_bezierhandles = value; break;
    case 54: c.blend_spline_yes = value; break;
    default: break;
  }
}

// Stores the shape of the first object, or of its whole compound path if it is a subpath, with all
// points relative to the very first anchor. The outlines and the closed flags are parallel lists,
// so both are pushed only after a path has been read in full; unreadable or empty paths are
// skipped in both.
void pickGeometry(SearchCriteria& c, HostArtHandle first) {
  std::vector<HostArtHandle> paths{first};
  if (pluginbase::isPathInCompound(first)) paths = judgedPaths(pluginbase::artParent(first));
  c.path_geometry_subpath.clear();
  c.path_geometry_subpath_closed.clear();
  for (HostArtHandle p : paths) {
    int16_t n = 0;
    if (sAIPath->GetPathSegmentCount(p, &n) != 0 || n <= 0) continue;
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (sAIPath->GetPathSegments(p, 0, n, s.data()) != 0) continue;
    GeometrySubpath sub;
    for (const HostPathSegment& g : s) sub.push_back({g.p, g.in, g.out, g.corner});
    c.path_geometry_subpath.push_back(std::move(sub));
    c.path_geometry_subpath_closed.push_back(pluginbase::isClosedPath(p));
  }
  if (c.path_geometry_subpath.empty() || c.path_geometry_subpath.front().empty()) return;
  // This has to be a copy: the loop below moves the first anchor itself to (0, 0), and through a
  // reference all later points would then be shifted by nothing. With the first anchor at (100,
  // 50), a point at (130, 90) is stored as (30, 40).
  const HostRealPoint o = c.path_geometry_subpath.front().front().p;
  for (GeometrySubpath& sub : c.path_geometry_subpath)
    for (GeometrySegment& g : sub)
      for (HostRealPoint* q : {&g.p, &g.in, &g.out}) *q = {q->h - o.h, q->v - o.v};
}

// Mode 2 survives a pick-up, any other mode goes back to 0. That happens even when the colour is
// no plain paint, in which case the reference colour stays as it was.
void pickColor(SearchColor& reference, int32_t& mode, bool& useTint, double& tintValue,
               const HostColor& colour, const MatchContext& m) {
  if (mode != 2) mode = 0;
  if (paintModeOfColor(colour) != kPaintColor) return;
  setSearchColorFromHost(reference, colour, true, m.colors);
  // The reference holds tint as a fraction and the row as a percentage, so 0.5 becomes 50. For
  // other colours the tint fields keep their values.
  if (isSpotSearchColor(reference)) {
    tintValue = reference.tint * 100;
    useTint = true;
  }
}

// Adds or picks the paint row under a stroke or fill row for its new paint mode.
bool pickPaintSubRow(SearchCriteria& c, int32_t parent, const std::vector<HostArtHandle>& objects,
                     const PickUpOptions& o, const MatchContext& m) {
  const int32_t mode = parent == kStrokeAttribute ? c.path_stroke_mode : c.path_fill_mode;
  if (!o.force || objects.size() != 1 ||
      (mode != kPaintColor && mode != kPaintGradient && mode != kPaintPattern))
    return false;
  // The paint rows are 21, 22 and 24 for strokes and 36, 37 and 38 for fills. The stroke pattern
  // row lies one further from its base because 23 is the gradient mode row.
  const int32_t base = parent == kStrokeAttribute ? 21 : 36;
  const int32_t sub = mode == kPaintColor      ? base
                      : mode == kPaintGradient ? base + 1
                                               : base + (parent == kStrokeAttribute ? 3 : 2);
  auto& ids = c.attribute_ids;
  bool added = false;
  if (std::find(ids.begin(), ids.end(), sub) == ids.end()) {
    if (countSubRows(c, parent) >= kMaxSubRows) return false;
    addAttributeRow(c, sub);
    // addAttributeRow is not taken at its word: the id is looked up again, and without it there is
    // no row whose values could be picked.
    added = std::find(ids.begin(), ids.end(), sub) != ids.end();
    if (!added) return false;
  }
  PickUpOptions plain = o;
  plain.force = false;
  // A nested call, but only one level deep: sub is a paint row and never 20 or 35, the two ids
  // that lead back here.
  pickUpCriteriaFromArt(c, objects, sub, plain, m);
  return added;
}

}  // namespace

// Finds a base angle and a tolerance in degrees that cover all rotations given in radians. Equal
// rotations keep their exact angle with tolerance 0; otherwise the base is the whole degree whose
// farthest rotation is nearest. Without rotations both outputs stay unchanged.
void rotationBaseAndTolerance(const std::vector<double>& r, double& base, double& tolerance) {
  if (r.empty()) return;
  const bool same = std::all_of(r.begin(), r.end(),
                                [&](double x) { return circularDifference(x, r[0]) <= 1e-10; });
  if (same) {
    base = r[0] * 180 / kPi;
    tolerance = 0;
    return;
  }
  double bestError = 1e300;
  int32_t best = 0;
  // Tries each whole degree and measures its worst distance. For rotations of 10 and 21 degrees,
  // both 15 and 16 are at most 6 away; the lower one wins, giving base 15 and tolerance 6.
  // Distances go round the circle, so 350 and 10 meet at 0 with tolerance 10.
  for (int32_t j = 0; j < 360; ++j) {
    double error = 0;
    for (double x : r) error = (std::max)(error, circularDifference(j * kPi / 180, x));
    // Errors equal but for rounding keep the lower degree.
    if (error < bestError - 1e-12) {
      bestError = error;
      best = j;
    }
  }
  base = best;
  // Rounded up, but not for the last bits of a whole degree's rounding.
  tolerance = std::ceil(bestError * 180 / kPi - 1e-9);
}

// Fills one row's criteria from the objects. Rows with a range look at all objects through each;
// most others read only the first one and so speak for the whole list only where
// canPickUpAttribute has found the objects alike. The result is no success flag: it is true only
// for rows 20 and 35, which may drop or add other rows, and false for the rest even when values
// were stored.
bool pickUpCriteriaFromArt(SearchCriteria& c, const std::vector<HostArtHandle>& objects, int32_t id,
                           const PickUpOptions& o, const MatchContext& m) {
  if (objects.empty()) return false;
  HostArtHandle first = objects.front();
  ArtMatcher matcher(m);
  std::vector<StrokeEntry> strokes;
  std::vector<FillEntry> fills;
  // These two lists describe the first object only. The range rows for strokes and fills parse
  // each object again for themselves.
  parseStrokes(first, strokes);
  parseFills(first, fills);
  const auto each = [&](auto take) {
    for (HostArtHandle a : objects) take(a);
  };
  switch (id) {
    case 0: {
      Range r{100, 0};
      each([&](HostArtHandle a) { r.take(sAIBlendStyle->GetOpacity(a) * 100); });
      storeRange(c.any_opacity_min, c.any_opacity_max, r, Widen::kYes, 100, o);
      break;
    }
    case 3: {
      Range r{999999, 0};
      each([&](HostArtHandle a) {
        const HostRealRect b = matchingBounds(a, m);
        // The extent is the longer side of the matching bounds in the user's unit. Art coordinates
        // grow upwards, hence top minus bottom.
        r.take((std::max)((b.right - b.left) * m.unitScale, (b.top - b.bottom) * m.unitScale));
      });
      storeRange(c.any_linearextent_min, c.any_linearextent_max, r, Widen::kYes, 32000, o);
      break;
    }
    case 9: {
      Range r{28, 1};
      each([&](HostArtHandle a) { r.take(groupDepth(a)); });
      storeRange(c.group_depth_min, c.group_depth_max, r, Widen::kNo, o);
      break;
    }
    case 10: {
      Range r{999999, 1};
      each(
          [&](HostArtHandle a) { r.take(static_cast<double>(pluginbase::artChildren(a).size())); });
      storeRange(c.group_size_min, c.group_size_max, r, Widen::kNo, o);
      break;
    }
    case 15: {
      Range r{32000, 1};
      each([&](HostArtHandle a) {
        int16_t n = 0;
        // An object whose count can't be read adds nothing, so it doesn't pull the minimum down to
        // 0.
        if (sAIPath->GetPathSegmentCount(a, &n) == 0) r.take(n);
      });
      storeRange(c.path_pointcount_min, c.path_pointcount_max, r, Widen::kNo, o);
      break;
    }
    case 17: {
      Range r{999999, 0};
      each([&](HostArtHandle a) {
        double length = 0;
        if (sAIPath->GetPathLength(a, &length, 0.01) == 0) r.take(length * m.unitScale);
      });
      storeRange(c.path_length_min, c.path_length_max, r, Widen::kYes, 999999, o);
      break;
    }
    case 25:
    case 33: {
      Range r = id == 25 ? Range{10000, 0} : Range{100, 0};
      each([&](HostArtHandle a) {
        std::vector<StrokeEntry> s;
        parseStrokes(a, s);
        // Each stroke of each object counts, not just the first. Weights are converted to the
        // user's unit and stored without widening.
        for (const StrokeEntry& e : s) r.take(id == 25 ? e.style.width * m.unitScale : e.opacity);
      });
      if (id == 25)
        storeRange(c.path_stroke_weight_min, c.path_stroke_weight_max, r, Widen::kNo, 0, o);
      else storeRange(c.path_stroke_opacity_min, c.path_stroke_opacity_max, r, Widen::kYes, 100, o);
      break;
    }
    case 39: {
      Range r{100, 0};
      each([&](HostArtHandle a) {
        std::vector<FillEntry> f;
        parseFills(a, f);
        for (const FillEntry& e : f) r.take(e.opacity);
      });
      storeRange(c.path_fill_opacity_min, c.path_fill_opacity_max, r, Widen::kYes, 100, o);
      break;
    }
    case 42: {
      Range r{999999, 0};
      each([&](HostArtHandle a) {
        double x = 0, y = 0;
        // Both axes go into one range: a raster with 300 by 150 pixels per inch alone gives
        // 150..300.
        if (rasterResolution(a, x, y)) r.take(x), r.take(y);
      });
      storeRange(c.raster_resolution_min, c.raster_resolution_max, r, Widen::kYes, 999999, o);
      break;
    }
    case 43:
    case 44: {
      Range r{99999, 0};
      each([&](HostArtHandle a) {
        HostRasterRecord info{};
        if (rasterInfoOf(a, info))
          r.take(id == 43 ? info.bounds.right - info.bounds.left
                          : info.bounds.bottom - info.bounds.top);
      });
      if (id == 43)
        storeRange(c.raster_pixelwidth_min, c.raster_pixelwidth_max, r, Widen::kRounded, o);
      else storeRange(c.raster_pixelheight_min, c.raster_pixelheight_max, r, Widen::kRounded, o);
      break;
    }
    case 48: {
      Range r{999999, 0};
      size_t anamorphic = 0, count = 0;
      each([&](HostArtHandle a) {
        HostRealMatrix mx{};
        if (!instanceMatrix(a, mx)) return;
        // The lengths of the matrix's axis vectors are the horizontal and vertical scale whatever
        // the rotation; 1 is stored as 100 percent.
        const double sx = std::hypot(mx.a, mx.b), sy = std::hypot(mx.c, mx.d);
        r.take(sx * 100), r.take(sy * 100);
        ++count;
        anamorphic += std::fabs(sx - sy) > 1e-6 ? 1 : 0;
      });
      storeRange(c.symbol_scaling_min, c.symbol_scaling_max, r, Widen::kYes, 999999, o);
      // The question of uneven scaling is switched on only if all instances agree. Scales of 1.5
      // by 1 on each instance give on and yes; even scales throughout give on and no; a mixture
      // turns it off and leaves the yes flag alone. The count test keeps yes off when no matrix
      // could be read.
      c.symbol_scaling_anamorphic = anamorphic == 0 || anamorphic == count;
      if (c.symbol_scaling_anamorphic)
        c.symbol_scaling_anamorphic_yes = anamorphic == count && count > 0;
      break;
    }
    case 49: {
      std::vector<double> rotations;
      each([&](HostArtHandle a) {
        HostRealMatrix mx{};
        // Unreadable instances are left out; if none is left, the old base and tolerance stay.
        if (instanceMatrix(a, mx)) rotations.push_back(matrixRotation(mx));
      });
      rotationBaseAndTolerance(rotations, c.symbol_rotation_base, c.symbol_rotation_tolerance);
      break;
    }
    case 51:
    case 52: {
      Range r = id == 51 ? Range{50, 1} : Range{50, 0};
      each([&](HostArtHandle a) {
        int32_t columns = 0, rows = 0;
        if (qxartkit::sAIMesh != nullptr && qxartkit::sAIMesh->GetSize(a, &columns, &rows) == 0)
          r.take(id == 51 ? columns : rows);
      });
      if (id == 51) storeRange(c.mesh_columnsize_min, c.mesh_columnsize_max, r, Widen::kNo, o);
      else storeRange(c.mesh_rowsize_min, c.mesh_rowsize_max, r, Widen::kNo, o);
      break;
    }
    case 55:
    case 57: {
      Range r{999999, 1};
      each([&](HostArtHandle a) {
        // Row 55 counts the paths and compound paths directly in the edit art, row 57 the symbols
        // directly in the result art. Art without that inner group adds no value to the range.
        HostArtHandle inner = id == 55 ? pluginEditArt(a) : pluginResultArt(a);
        if (inner == nullptr) return;
        r.take(id == 55 ? countChildrenOfTypes(inner, {hostart::kPath, hostart::kCompoundPath})
                        : countChildrenOfTypes(inner, {hostart::kSymbol}));
      });
      if (id == 55) storeRange(c.livepaint_size_min, c.livepaint_size_max, r, Widen::kRounded, o);
      else storeRange(c.symbolset_size_min, c.symbolset_size_max, r, Widen::kRounded, o);
      break;
    }
    case 1:
      c.any_blendmode_is = true;
      c.any_blendmode_mode = sAIBlendStyle->GetBlendingMode(first);
      break;
    case 2: c.any_opacitymask = sAIBlendStyle->HasOpacityMask(first) != 0; break;
    case 4:
    case 5:
    case 8:
    case 14:
    case 16: setSwitchRow(c, id, switchValue(c, first, id, m)); break;
    case 6: c.any_effects_type = effectsCodeOf(first); break;
    case 7: {
      std::u16string name;
      // Starting as true makes a failed read count as a default name, which is taken up only with
      // force on.
      bool isDefault = true;
      artName(first, name, isDefault);
      if (!isDefault || o.force) {
        c.any_name_mode = 2;
        // Clearing the whole buffer first and copying at most one unit less than its size keeps
        // the string terminated and leaves no tail of a longer earlier name.
        c.any_name_string.fill(0);
        std::copy_n(name.begin(), (std::min)(name.size(), kNameStringUnits - 1),
                    c.any_name_string.begin());
      } else {
        c.any_name_mode = 0;
      }
      break;
    }
    case 11: {
      const std::vector<int32_t> kinds = memberKinds(first);
      if (kinds.empty()) break;
      // Mode 2 requires one known kind throughout: kinds {3, 3} give mode 2 with kind 3. A mixture
      // gives mode 0 with the first known kind, so {kNoMemberKind, 5, 3} stores 5. If no kind is
      // known, the old kind stays.
      if (std::all_of(kinds.begin(), kinds.end(), [&](int32_t k) { return k == kinds[0]; }) &&
          kinds[0] != kNoMemberKind) {
        c.group_members_mode = 2;
        c.group_members_kind = kinds[0];
      } else {
        c.group_members_mode = 0;
        for (int32_t k : kinds)
          if (k != kNoMemberKind) {
            c.group_members_kind = k;
            break;
          }
      }
      break;
    }
    case 12: c.path_type_open = !pluginbase::isClosedPath(first); break;
    case 13:
      // The same numbering is used when canPickUpAttribute compares objects: 0 for the compound
      // path itself, 1 for a path inside one, 2 for any other art.
      c.path_compound_role = typeOf(first) == hostart::kCompoundPath ? 0
                             : pluginbase::isPathInCompound(first)   ? 1
                                                                     : 2;
      break;
    case 19: pickGeometry(c, first); break;
    case 20:
    case 35: {
      // The order matters: the new paint mode decides which sub rows have lost their parent, these
      // go first, and only then is the matching paint row added or refreshed. The slots are
      // computed after each change to the row list. The return value is true whether or not a row
      // was really added.
      if (id == 20) c.path_stroke_mode = strokeModeOfEntries(strokes);
      else c.path_fill_mode = fillModeOfEntries(fills);
      removeOrphanSubRows(c);
      computeRowSlots(c);
      pickPaintSubRow(c, id, objects, o, m);
      computeRowSlots(c);
      return true;
    }
    case 21:
      // Without a stroke the colour stays and the mode is reset as pickColor does it, sparing mode
      // 2.
      if (!strokes.empty())
        pickColor(c.path_stroke_color_def, c.path_stroke_color_mode, c.path_stroke_color_useTint,
                  c.path_stroke_color_tintVal, strokes[0].style.color, m);
      else if (c.path_stroke_color_mode != 2) c.path_stroke_color_mode = 0;
      break;
    case 36:
      // A freeform fill is not read as a colour here; it takes the same way as having no fill.
      if (!fills.empty() && !fills[0].freeform)
        pickColor(c.path_fill_color_def, c.path_fill_color_mode, c.path_fill_color_useTint,
                  c.path_fill_color_tintVal, fills[0].style.color, m);
      else if (c.path_fill_color_mode != 2) c.path_fill_color_mode = 0;
      break;
    case 22:
      if (!strokes.empty() && strokes[0].style.color.kind == colorkind::kGradient) {
        c.path_stroke_gradient_type = 0;
        setSearchColorFromHost(c.path_stroke_gradient_def, strokes[0].style.color, true, m.colors);
      }
      break;
    case 37:
      // Freeform comes first because it is told by the entry's flag and not by the colour's kind.
      // It gets type 4 and leaves the gradient reference untouched.
      if (!fills.empty() && fills[0].freeform) {
        c.path_fill_gradient_type = 4;
      } else if (!fills.empty() && fills[0].style.color.kind == colorkind::kGradient) {
        c.path_fill_gradient_type = 0;
        setSearchColorFromHost(c.path_fill_gradient_def, fills[0].style.color, true, m.colors);
      }
      break;
    case 23:
      if (!strokes.empty() && paintModeOfColor(strokes[0].style.color) == kPaintGradient)
        c.path_stroke_gradientmode_mode = strokes[0].gradientMode;
      break;
    case 24:
      if (!strokes.empty() && strokes[0].style.color.kind == colorkind::kPattern)
        setSearchColorFromHost(c.path_stroke_pattern_def, strokes[0].style.color, true, m.colors);
      break;
    case 38:
      if (!fills.empty() && fills[0].style.color.kind == colorkind::kPattern)
        setSearchColorFromHost(c.path_fill_pattern_def, fills[0].style.color, true, m.colors);
      break;
    case 26:
      if (!strokes.empty())
        c.path_stroke_cap_is = true, c.path_stroke_cap_mode = strokes[0].style.cap;
      break;
    case 27:
      if (!strokes.empty())
        c.path_stroke_join_is = true, c.path_stroke_join_mode = strokes[0].style.join;
      break;
    case 28:
      if (!strokes.empty())
        c.path_stroke_alignment_is = true, c.path_stroke_alignment_mode = strokes[0].alignment;
      break;
    case 32:
      if (!strokes.empty()) c.path_stroke_brush_type = strokes[0].brushKind;
      break;
    case 34:
      if (!strokes.empty())
        c.path_stroke_blendmode_is = true, c.path_stroke_blendmode_mode = strokes[0].blendMode;
      break;
    case 40:
      if (!fills.empty())
        c.path_fill_blendmode_is = true, c.path_fill_blendmode_mode = fills[0].blendMode;
      break;
    case 29:
      if (!strokes.empty()) c.path_stroke_dashed_yes = strokes[0].style.dash.length != 0;
      break;
    case 31:
      if (!strokes.empty()) c.path_stroke_vw_yes = strokes[0].variableWidth;
      break;
    case 30: {
      // Sorts all strokes of all objects by how many ends carry an arrowhead. A type is stored
      // only if all strokes share it: 1 for none, 2 for one end, 3 for both. One stroke with both
      // and one with none gives total 2, both 1, none 1 and so 0. No strokes at all count as 1.
      size_t total = 0, both = 0, one = 0, none = 0;
      each([&](HostArtHandle a) {
        std::vector<StrokeEntry> s;
        parseStrokes(a, s);
        for (const StrokeEntry& e : s) {
          ++total;
          if (e.arrowheadStart && e.arrowheadEnd) ++both;
          else if (e.arrowheadStart || e.arrowheadEnd) ++one;
          else ++none;
        }
      });
      c.path_stroke_arrowheads_type = total == 0 || none == total ? 1
                                      : both == total             ? 3
                                      : one == total              ? 2
                                                                  : 0;
      break;
    }
    case 53:
    case 54: {
      const std::vector<uint8_t> data = pluginData(first);
      BlendSettings b;
      // Art whose data can't be read as blend settings leaves both rows as they were.
      if (!readBlendSettings(data.data(), data.size(), b)) break;
      if (id == 54) {
        c.blend_spline_yes = b.spline;
        break;
      }
      c.blend_spacing_type = b.spacing;
      // The step count is taken over only for spacing 1; for other spacings the row keeps its
      // earlier count.
      if (b.spacing == 1) {
        c.blend_spacing_stepmode = 1;
        c.blend_spacing_stepcount = b.steps;
      }
      break;
    }
    case 56: {
      const int32_t style = envelopeStyle(first);
      c.envelope_type_is = true;
      // envelopeStyle counts from 1 and the row from 0, so 3 is stored as 2. Art without a style
      // is stored as 0, the same as style 1.
      c.envelope_type_type = style == 0 ? 0 : style - 1;
      break;
    }
    case 41: c.guide_type_type = guideTypeOf(first); break;
    case 45: {
      HostRasterRecord info{};
      // Unreadable art and an unknown format (-1) leave the row unchanged instead of storing a
      // value it has no entry for.
      if (rasterInfoOf(first, info) && rasterFormatOfInfo(info) != -1) {
        c.raster_format_is = true;
        c.raster_format_type = rasterFormatOfInfo(info);
      }
      break;
    }
    case 46: {
      const int32_t t = linkedTypeOfArt(first);
      // Unlike the raster format, a missing type is written too: it turns the condition off and
      // sets type 4.
      c.linked_type_is = t != -1;
      c.linked_type_type = t != -1 ? t : 4;
      break;
    }
    case 47: {
      const std::u16string name = symbolNameOf(first);
      c.symbol_instance_is = true;
      c.symbol_instance_name.fill(0);
      std::copy_n(name.begin(), (std::min)(name.size(), kSymbolNameUnits - 1),
                  c.symbol_instance_name.begin());
      break;
    }
    case 50: {
      const int32_t t = textType(first);
      c.text_type_is = true;
      // -1 from textType is stored as 0, so that the row never holds a negative type.
      c.text_type_type = t == -1 ? 0 : t;
      break;
    }
    default: break;
  }
  return false;
}

// Tells whether the objects agree enough for row id to be picked up from them. First come the
// demands on each object, then the special rows 11 and 46, then the comparison between objects,
// which a single object doesn't need. Nothing in the criteria is changed.
bool canPickUpAttribute(const SearchCriteria& c, const std::vector<HostArtHandle>& objects,
                        int32_t id, const MatchContext& m) {
  if (objects.empty() || id == 18) return false;
  std::vector<std::vector<StrokeEntry>> strokes(objects.size());
  std::vector<std::vector<FillEntry>> fills(objects.size());
  // The rows that describe one particular stroke or fill. The opacity rows 33 and 39 are left out
  // because they build a range over any number of entries.
  const bool strokeRow = (id >= 21 && id <= 32) || id == 34;
  const bool fillRow = id >= 36 && id <= 40 && id != 39;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (strokeRow) parseStrokes(objects[i], strokes[i]);
    if (fillRow || id == 35) parseFills(objects[i], fills[i]);
    // Rows 20 and 35 need the entries to compare their overall mode, but they are not held to
    // exactly one entry below.
    if (id == 20) parseStrokes(objects[i], strokes[i]);
  }
  // Exactly one stroke (fill) of the row's paint on every object.
  const auto paintOk = [&](int32_t mode, const HostColor& col, bool freeform) {
    switch (id) {
      case 21:
      case 36: return !freeform && paintModeOfColor(col) == kPaintColor;
      case 22:
      case 23: return col.kind == colorkind::kGradient;
      case 37: return freeform || col.kind == colorkind::kGradient;
      case 24:
      case 38: return col.kind == colorkind::kPattern;
      default: return mode >= 0;
    }
  };
  if (strokeRow && id != 30) {
    // After this check each object has exactly one stroke of the right paint. The comparisons
    // further down rely on it when they read strokes[i][0] and the gradient or pattern field of
    // its colour. The fill check does the same for fills[i][0].
    for (const auto& s : strokes)
      if (s.size() != 1 || !paintOk(0, s[0].style.color, false)) return false;
  }
  if (id == 30)
    for (const auto& s : strokes)
      if (s.size() != 1) return false;
  if (fillRow)
    for (const auto& f : fills)
      if (f.size() != 1 || !paintOk(0, f[0].style.color, f[0].freeform)) return false;
  // The members row is never picked from several objects, and a single one must have at least one
  // leaf of a known kind.
  if (id == 11) {
    if (objects.size() != 1) return false;
    const std::vector<int32_t> kinds = memberKinds(objects[0]);
    return std::any_of(kinds.begin(), kinds.end(), [](int32_t k) { return k != kNoMemberKind; });
  }
  if (id == 46 && objects.size() == 1) return linkedTypeOfArt(objects[0]) != -1;
  if (objects.size() == 1) return true;

  // Compares each object's value with that of the first and stops at the first difference.
  // Equality carries over, so comparing all pairs isn't needed.
  const auto allSame = [&](auto value) {
    const auto v0 = value(size_t{0});
    for (size_t i = 1; i < objects.size(); ++i)
      if (!(value(i) == v0)) return false;
    return true;
  };
  switch (id) {
    case 1: return allSame([&](size_t i) { return sAIBlendStyle->GetBlendingMode(objects[i]); });
    case 2:
      return allSame([&](size_t i) { return sAIBlendStyle->HasOpacityMask(objects[i]) != 0; });
    case 4:
    case 5:
    case 8:
    case 14:
    case 16:
    case 54: return allSame([&](size_t i) { return switchValue(c, objects[i], id, m); });
    case 12: return allSame([&](size_t i) { return pluginbase::isClosedPath(objects[i]); });
    case 13:
      return allSame([&](size_t i) {
        return typeOf(objects[i]) == hostart::kCompoundPath ? 0
               : pluginbase::isPathInCompound(objects[i])   ? 1
                                                            : 2;
      });
    case 6: {
      const int32_t code = effectsCodeOf(objects[0]);
      for (size_t i = 1; i < objects.size(); ++i) {
        const int32_t other = effectsCodeOf(objects[i]);
        // If the first object's code is kEffectsAny, the others need only have some effects;
        // otherwise their codes must be equal to the first.
        if (code == kEffectsAny ? other == kEffectsNone : other != code) return false;
      }
      return true;
    }
    case 7: {
      std::u16string n0;
      bool d0 = true;
      artName(objects[0], n0, d0);
      for (size_t i = 1; i < objects.size(); ++i) {
        std::u16string n;
        bool d = true;
        artName(objects[i], n, d);
        // Default names match only default names, whatever their text. Other names must be equal:
        // two objects both named "leaf" pass, "leaf" next to a default name fails. Failed reads
        // count as default, since d starts as true.
        if (d0 ? !d : (d || n != n0)) return false;
      }
      return true;
    }
    case 19: {
      // Several objects pass only as subpaths of one and the same compound path. pickGeometry then
      // reads that whole compound from the first of them, so which subpaths were chosen makes no
      // difference.
      HostArtHandle parent = pluginbase::artParent(objects[0]);
      for (HostArtHandle a : objects)
        if (!pluginbase::isPathInCompound(a) || pluginbase::artParent(a) != parent) return false;
      return true;
    }
    case 20: return allSame([&](size_t i) { return strokeModeOfEntries(strokes[i]); });
    case 35: return allSame([&](size_t i) { return fillModeOfEntries(fills[i]); });
    case 21:
    case 36: {
      const auto colourOf = [&](size_t i) {
        return searchColorOf(id == 21 ? strokes[i][0].style.color : fills[i][0].style.color, m);
      };
      const SearchColor first = colourOf(0);
      const bool useTint = id == 21 ? c.path_stroke_color_useTint : c.path_fill_color_useTint;
      for (size_t i = 1; i < objects.size(); ++i) {
        const SearchColor other = colourOf(i);
        if (!colorsEqual(first, other)) return false;
        // Tints are compared separately only for spot colours, and only while the row uses its
        // tint.
        if (useTint && isSpotSearchColor(first) && other.tint != first.tint) return false;
      }
      return true;
    }
    case 22:
      // Compares handles, not looks: two gradients with equal stops but separate handles count as
      // different. The patterns are compared the same way.
      return allSame([&](size_t i) { return strokes[i][0].style.color.c.gradient.gradient; });
    case 23: return allSame([&](size_t i) { return strokes[i][0].gradientMode; });
    case 24: return allSame([&](size_t i) { return strokes[i][0].style.color.c.pattern.pattern; });
    case 38: return allSame([&](size_t i) { return fills[i][0].style.color.c.pattern.pattern; });
    case 26: return allSame([&](size_t i) { return strokes[i][0].style.cap; });
    case 27: return allSame([&](size_t i) { return strokes[i][0].style.join; });
    case 28: return allSame([&](size_t i) { return strokes[i][0].alignment; });
    case 32: return allSame([&](size_t i) { return strokes[i][0].brushKind; });
    case 34: return allSame([&](size_t i) { return strokes[i][0].blendMode; });
    case 40: return allSame([&](size_t i) { return fills[i][0].blendMode; });
    case 29: return allSame([&](size_t i) { return strokes[i][0].style.dash.length != 0; });
    case 31: return allSame([&](size_t i) { return strokes[i][0].variableWidth; });
    case 30:
      // Only asks whether there is an arrowhead at all. A stroke with one and a stroke with two
      // therefore pass together, and the pick-up stores 0 for that mixture.
      return allSame(
          [&](size_t i) { return strokes[i][0].arrowheadStart || strokes[i][0].arrowheadEnd; });
    case 37:
      // A freeform fill gives a null handle here so that its colour's gradient field isn't read.
      // The second pass over the flag itself keeps freeform and gradient fills apart whatever the
      // handles are.
      return allSame([&](size_t i) {
               return fills[i][0].freeform ? static_cast<HostGradientHandle>(nullptr)
                                           : fills[i][0].style.color.c.gradient.gradient;
             }) &&
             allSame([&](size_t i) { return fills[i][0].freeform; });
    case 41: return allSame([&](size_t i) { return guideTypeOf(objects[i]); });
    case 45:
      return allSame([&](size_t i) {
        HostRasterRecord info{};
        // -2 keeps a record that can't be read apart from -1, the unknown format.
        return rasterInfoOf(objects[i], info) ? rasterFormatOfInfo(info) : -2;
      });
    case 46:
      // Agreement alone isn't enough: objects that all lack a linked type would be equal at -1,
      // hence the test of the first one.
      return linkedTypeOfArt(objects[0]) != -1 &&
             allSame([&](size_t i) { return linkedTypeOfArt(objects[i]); });
    case 47: return allSame([&](size_t i) { return symbolNameOf(objects[i]); });
    case 50: return allSame([&](size_t i) { return textType(objects[i]); });
    case 11: return false;
    case 53: {
      const auto settings = [&](size_t i) {
        const std::vector<uint8_t> data = pluginData(objects[i]);
        BlendSettings b;
        const bool read = readBlendSettings(data.data(), data.size(), b);
        // The count of steps matters only for spacing 1 and is zeroed otherwise, so two blends
        // with spacing 2 and counts of 5 and 9 are equal. The first number keeps unreadable data
        // apart from readable settings.
        return std::array<int32_t, 3>{read ? 1 : 0, b.spacing, b.spacing == 1 ? b.steps : 0};
      };
      return allSame(settings);
    }
    case 56: return allSame([&](size_t i) { return envelopeStyle(objects[i]); });
    // What remains are mainly the range rows, where differing objects simply make the range wider.
    default: return true;
  }
}

}  // namespace seekswap
