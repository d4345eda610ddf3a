/*
 * Replaces a live effect's input art with a group of symbol instances scattered according to the
 * tone of that art. The install function registers the callbacks for rendering, editing, scaling,
 * interpolating and colour adjustment, and the render and edit callbacks read their settings
 * afresh from the message's dictionary. A render measures the base symbol, rasterizes the input,
 * estimates how many symbols fit, scatters sites and then places at most one instance at each. The
 * plug-in object carries the shared state: its random generator, which is reseeded for each
 * scatter, and dotCount, which doubles as a status code. The input is disposed of and the
 * message's art replaced only at the very end, so an earlier exit leaves the art as it was.
 */
#include "dotsmith/effects/SymbolStippleEffect.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "EffectSteps_p.h"
#include "dotsmith/dialogs/SymbolStippleControls.h"
#include "dotsmith/dialogs/SymbolStippleDialog.h"
#include "dotsmith/effects/Recolor.h"
#include "dotsmith/effects/SlowWarning.h"
#include "dotsmith/effects/StippleEffect.h"
#include "dotsmith/params/VariantNames.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "dotsmith/stipple/Scatter.h"
#include "dotsmith/stipple/WorkFactor.h"
#include "dotsmith/symbols/NearestPathIndex.h"
#include "dotsmith/symbols/NearestPoint.h"
#include "dotsmith/symbols/SymbolPlacement.h"
#include "host/RasterSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace dotsmith {

namespace {

using namespace detail;
using pluginbase::HostString;

constexpr int32_t kInputMask = 0xFDFF;
constexpr int32_t kEffectFlags = 0x00120002;
constexpr const char* kNewInstanceTopic = "dsmd2:d6f32907-35e1-4711-9d0b-4a93f7cbcbf2";
constexpr const char* kWarningDialog = "SymbolStippleLEWarningDLOG";
constexpr int32_t kWarningLayout = 16004;
// The measuring raster: one pixel a point, smoothed.
constexpr double kMeasureResolution = 72;
constexpr int32_t kMeasureAntialiasing = 2;
// A hair above 1, so that the host transforms (and so settles) the measured instance.
constexpr double kNudge = 1.00000001;
constexpr int32_t kTransformObjects = 0x1;
constexpr double kFarDistance = 9999999.0;
// Transform bounds without the stroke's width.
constexpr int32_t kGeometricBounds = 6;

HostDictKey key(const char* k) { return sAIDictionary->Key(k); }

// Gives an empty string when the host cannot supply the name. The text is built from the reported
// length, not from a terminating zero.
std::u16string nameOf(HostPatternHandle symbol) {
  HostString name = HostString::fromUTF16(u"");
  if (sAISymbol->GetSymbolName(symbol, name.get()) != 0) return {};
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0 || !units) return {};
  return std::u16string(units, static_cast<size_t>(length));
}

// The symbol instances below `art`, each once; symbols are not entered.
bool collectSymbolInstances(HostArtHandle art, std::vector<HostArtHandle>& out) {
  // Art without children is answered at once and leaves `out` untouched. Otherwise results are
  // appended, so a caller that reuses its vector has to clear it between calls.
  HostArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(art, &child) != 0 || !child) return false;
  std::vector<HostArtHandle> stack{art};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    HostArtHandle c = nullptr;
    for (sAIArt->GetArtFirstChild(a, &c); c; sAIArt->GetArtSibling(c, &c)) {
      int16_t type = 0;
      sAIArt->GetArtType(c, &type);
      // An instance goes only to the result and never onto the stack, which is what keeps the walk
      // out of symbols. Everything else is searched for children in its turn.
      if (type == hostart::kSymbol) out.push_back(c);
      else stack.push_back(c);
    }
  }
  return !out.empty();
}

// The instance as plain art (nested instances too), or the instance itself when its link
// cannot be broken. A pass that breaks nothing ends the loop: an instance the host will not
// break would otherwise be found again for ever.
HostArtHandle expandInstance(HostArtHandle instance) {
  // On success the handle passed in is disposed of, so callers must go on with the returned one.
  // On failure both are the same handle.
  HostArtHandle art = nullptr;
  if (sAISymbol->BreakLinkToSymbol(instance, &art) != 0 || !art) return instance;
  sAIArt->DisposeArt(instance);
  // Breaking a link can bring further instances to light, hence the repeated search. If the
  // expanded art holds B and B holds C, the first pass breaks B, the second breaks C and the third
  // finds nothing and ends the loop.
  for (std::vector<HostArtHandle> nested; collectSymbolInstances(art, nested); nested.clear()) {
    bool broke = false;
    for (HostArtHandle n : nested) {
      HostArtHandle expanded = nullptr;
      if (sAISymbol->BreakLinkToSymbol(n, &expanded) == 0 && expanded) {
        sAIArt->DisposeArt(n);
        broke = true;
      }
    }
    if (!broke) break;
  }
  return art;
}

// The set is only a wrapper for the bounds call and is released whether or not that call succeeds.
// `bounds` means something only when the answer is true.
bool computeBounds(HostArtHandle art, HostRealRect& bounds) {
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return false;
  sAIArtSet->AddArtToArtSet(set, art);
  const bool ok = sAIRasterize->ComputeArtBounds(set, &bounds) == 0;
  sAIArtSet->DisposeArtSet(&set);
  return ok;
}

struct Measure {
  double size = 0;  // the scale times the square root of the bounds' area
  double area = 0;  // painted square points at the scale
};

// The base symbol's size and painted area, from an instance at the origin painted in the
// default colour; false when it cannot be placed or bounded.
bool measureSymbol(DotsmithPlugin& plugin, HostPatternHandle base, HostArtHandle input,
                   double scale, Measure& out) {
  HostArtHandle instance = nullptr;
  if (sAISymbol->NewInstanceCenteredAtPoint(base, {0, 0}, hostart::kPlaceAbove, input, &instance) !=
          0 ||
      !instance)
    return false;
  HostRealMatrix nudge{};
  sAIRealMath->MatrixSetScale(&nudge, kNudge, kNudge);
  sAITransformArt->TransformArt(instance, &nudge, 1.0, kTransformObjects);
  HostArtHandle art = expandInstance(instance);
  // A single fill for the whole symbol keeps its own light colours from reading as unpainted in
  // the pixel count below.
  recolorArt(plugin, art, plugin.defaultFill);
  HostRealRect b{};
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) {
    sAIArt->DisposeArt(art);
    return false;
  }
  sAIArtSet->AddArtToArtSet(set, art);
  const bool bounded = sAIRasterize->ComputeArtBounds(set, &b) == 0;
  if (bounded) {
    // With bounds of 20 by 5 points and a scale of 2 this gives 2 * sqrt(100) = 20.
    out.size = scale * std::sqrt((b.top - b.bottom) * (b.right - b.left));
    double painted = 0;
    if (HostArtHandle raster =
            rasterize(set, b, input, kGreyRaster, kMeasureResolution, kMeasureAntialiasing)) {
      HostRasterRecord info{};
      if (sAIRaster->GetRasterInfo(raster, &info) == 0 && info.bounds.right > 0 &&
          info.bounds.bottom > 0) {
        // Any pixel with ink counts as a whole one, including a smoothed edge pixel that is only
        // partly covered. If the raster cannot be made or read, the count stays 0 and the
        // measurement still succeeds with an area of 0.
        const auto ink = readChannels(raster, info.bounds.right, info.bounds.bottom, 1);
        // This host's grey pixels hold ink: white is 0.
        if (!ink.empty())
          for (uint8_t v : ink[0]) painted += v != 0 ? 1 : 0;
      }
      sAIArt->DisposeArt(raster);
    }
    // The scale enters twice because this is an area: 400 painted pixels at a scale of 0.5 make
    // 100 square points.
    out.area = scale * painted * scale;
  }
  sAIArtSet->DisposeArtSet(&set);
  sAIArt->DisposeArt(art);
  return bounded;
}

// An area of 0 also stands for bounds the host could not give.
double boundsArea(HostArtHandle art, HostRealRect& b) {
  if (sAIArt->GetArtTransformBounds(art, nullptr, kGeometricBounds, &b) != 0) return 0;
  return (b.top - b.bottom) * (b.right - b.left);
}

// The paths the placed symbols may turn along, with the ignore rules applied and compound
// paths opened into themselves and their parts.
std::vector<HostArtHandle> pathCandidates(const SymbolStippleParams& p, HostArtHandle input) {
  // Only a path, a compound path or a group yields candidates. Any other input leaves the list
  // empty, and the symbols then get no path angle.
  std::vector<HostArtHandle> listed;
  int16_t type = 0;
  sAIArt->GetArtType(input, &type);
  if (type == hostart::kPath || type == hostart::kCompoundPath) listed.push_back(input);
  else if (type == hostart::kGroup) collectArtLeavesForHalftone(input, listed);
  // Clipping paths only cut what is drawn; they are no drawn path to follow.
  std::erase_if(listed, [](HostArtHandle a) { return sAIArt->IsArtClipping(a) != 0; });
  std::vector<bool> keep(listed.size(), true);
  // This rule drops the path with the largest bounds, but only from a list of three or more. With
  // fewer, nothing is ignored.
  if (p.followpathsignore && p.followpathsignoretype == 0 && listed.size() >= 3) {
    size_t largest = listed.size();
    double most = 0;
    HostRealRect mostBounds{};
    for (size_t i = 0; i < listed.size(); ++i) {
      HostRealRect b{};
      const double area = boundsArea(listed[i], b);
      // The comparison is strict and starts from 0, so paths without area, such as a horizontal
      // line, never become the largest. If no path has an area, `largest` keeps its out-of-range
      // value and the removal below is skipped.
      if (area > most) most = area, largest = i, mostBounds = b;
    }
    if (largest < listed.size())
      for (size_t i = 0; i < listed.size(); ++i) {
        HostRealRect b{};
        boundsArea(listed[i], b);
        // Paths with exactly the same bounds as the largest go too, so a copy lying on top of it
        // does not stay behind as a candidate.
        if (i == largest || (b.left == mostBounds.left && b.top == mostBounds.top &&
                             b.right == mostBounds.right && b.bottom == mostBounds.bottom))
          keep[i] = false;
      }
  } else if (p.followpathsignore && p.followpathsignoretype == 1) {
    // The painted paths are gathered first so that the result does not depend on list order. With
    // a filled A, an unpainted copy B of A and an unpainted C, A goes for its paint, B for
    // matching A, and only C is kept.
    std::vector<HostArtHandle> painted;
    for (HostArtHandle a : listed)
      if (pluginbase::hasPaint(a)) painted.push_back(a);
    for (size_t i = 0; i < listed.size(); ++i) {
      if (pluginbase::hasPaint(listed[i])) keep[i] = false;
      for (HostArtHandle q : painted)
        if (keep[i] && q != listed[i] && sAIArt->ArtsHaveEqualPaths(q, listed[i])) keep[i] = false;
    }
  }
  std::vector<HostArtHandle> out;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (!keep[i]) continue;
    sAIArt->GetArtType(listed[i], &type);
    if (type != hostart::kCompoundPath) {
      out.push_back(listed[i]);
      continue;
    }
    // The compound itself first (it has no anchors of its own), then its parts.
    std::vector<HostArtHandle> stack{listed[i]};
    while (!stack.empty()) {
      HostArtHandle a = stack.back();
      stack.pop_back();
      out.push_back(a);
      std::vector<HostArtHandle> kids;
      HostArtHandle c = nullptr;
      for (sAIArt->GetArtFirstChild(a, &c); c; sAIArt->GetArtSibling(c, &c)) kids.push_back(c);
      // Children are pushed in reverse so that they are popped, and listed, in their order in the
      // art.
      stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
  }
  return out;
}

// The direction of the nearest candidate path at the site, 0 without one.
double pathAngle(const std::vector<HostArtHandle>& candidates, const NearestPathIndex& index,
                 HostRealPoint site, ClosestCandidates& scratch) {
  double distance = 0, parameter = 0;
  // The winner is a position in the list the index was built from, so `candidates` must be that
  // same list in the same order. A negative winner means that no path was found.
  const int winner = index.nearest(site, kFarDistance, distance, parameter, scratch);
  return winner >= 0
             ? tangentAngleAtPathParameter(candidates[static_cast<size_t>(winner)], parameter)
             : 0;
}

}  // namespace

// Besides a count, dotCount can leave here as the no-symbol code, the too-large code, or -1 when
// the user declines a slow run. The order in which random numbers are drawn is part of the result:
// moving a draw changes the pattern an existing seed gives.
void executeSymbolStipple(DotsmithPlugin& plugin, const SymbolStippleParams& p,
                          HostLiveEffectGoMessage& message) {
  HostArtHandle input = message.art;
  HostPatternHandle base = nullptr;
  if (p.symbolname[0]) {
    HostString name = HostString::fromUTF16(p.symbolname);
    if (sAISymbol->GetSymbolByName(name.get(), &base) != 0) base = nullptr;
  }
  if (!base) {
    std::fprintf(stderr,
                 "Dotsmith: Symbol Stipple has no symbol to place (%s); the art is "
                 "left unchanged\n",
                 p.symbolname[0] ? "the symbol it names is gone" : "the document has none");
    plugin.dotCount = ShellState::kDotCountNoSymbol;
    return;
  }
  // The base symbol is always entry 0. `symbols`, `names` and, when filled, `weights` run in
  // parallel, so an entry must be added or removed in all of them together.
  std::vector<HostPatternHandle> symbols{base};
  std::vector<std::u16string> names{p.symbolname};
  if (p.includevariants) {
    int32_t count = 0;
    sAISymbol->CountSymbols(&count);
    for (int32_t i = 0; i < count; ++i) {
      HostPatternHandle s = nullptr;
      if (sAISymbol->GetNthSymbol(i, &s) != 0 || !s || s == base) continue;
      std::u16string n = nameOf(s);
      if (!isVariantOf(n, names[0])) continue;
      symbols.push_back(s);
      names.push_back(std::move(n));
    }
  }
  const bool unique = anyVariantIsUnique(names);
  std::vector<double> weights, normalised, cumulative;
  if (symbols.size() >= 2) {
    weights = collectVariantWeights(names);
    // Only positive weights are summed. A sum of 0.6 is normalised for use, while a sum of 1.0
    // leaves `cumulative` empty.
    double given = 0;
    for (double w : weights)
      if (w > 0) given += w;
    // Weights that leave nothing over are not used: the choice stays uniform.
    if (!weights.empty() && given <= 0.99) normalizeVariantWeights(weights, normalised, cumulative);
  }

  HostRealRect area{};
  if (!computeBounds(input, area)) return;
  Measure measure;
  if (!measureSymbol(plugin, base, input, p.scale, measure)) return;

  const bool colorizeSampled = p.colorize && p.colorsampled;
  const double resolution = symbolStippleResolution(measure.size, colorizeSampled);
  InputRasters in;
  if (!rasterizeInput(input, resolution, colorizeSampled, !p.tonecontrolsdensity || colorizeSampled,
                      in))
    return;
  const ToneRaster raster = in.density();
  // Without a separate raster for sizes, the density tones also drive the scaling. Both are read
  // with the same pixel index.
  const uint8_t* sizes = in.sizes() ? in.sizes() : raster.bytes;
  const HostRealRect& bounds = in.bounds;

  const int64_t count = estimateSymbolCount(raster, measure.area, p.density, colorizeSampled);
  const int64_t samples = stippleSampleCount(p.quality, count);
  // The quality enters as a power of two: 3 gives a factor of 8 and 4 gives 16.
  const double cost = stippleCost(std::pow(2.0, p.quality), static_cast<double>(count));
  // These limits come before the scatter allocates its sites and samples, and the user cannot
  // override them. The slow-run question below is asked only for work that passes them.
  if (!stippleFitsInMemory(count, samples) || !stippleCostAllowed(cost)) {
    reportTooLarge("Symbol Stipple", count, cost);
    in.drop();
    plugin.dotCount = ShellState::kDotCountTooLarge;
    return;
  }
  if (plugin.prefs.symbolStippleShowWarnings && !p.ignorewarn && cost > kSlowStippleCost &&
      !proceedWhenSlow(plugin.pluginRef, kWarningDialog, kWarningLayout,
                       plugin.prefs.symbolStippleShowWarnings, "Symbol Stipple", cost)) {
    in.drop();
    plugin.dotCount = -1;
    return;
  }

  HostArtHandle group = nullptr;
  // The new group is positioned relative to the grey raster art, so that raster may be dropped
  // only after this call.
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, in.grey, &group) != 0 || !group) {
    in.drop();
    return;
  }
  // Tones, sizes and sampled colours are still read in the placing loop, so dropping must leave
  // that pixel data in place.
  in.drop();
  // Reseeding just before the first draw makes the same seed and settings repeat the same pattern.
  plugin.random.reseed(static_cast<uint32_t>(p.seed));
  HostProgress progress;
  setProgressText("Symbol Stipple (Preparation)");
  std::vector<StippleSite> sites = scatterSites(raster, count, samples, plugin.random);
  std::vector<StipplePoint> points;
  char quality[32];
  std::snprintf(quality, sizeof quality, "(Quality %.1f)", p.quality);
  setProgressText(std::string("Symbol Stipple ") + quality);
  const bool cancelled = scatterSamples(raster, samples, count, plugin.random, progress, points);
  // After a cancel the sites keep their first scattered positions, and the symbols are still
  // placed there.
  if (!cancelled) assignSamplesToSites(points, sites, progress);
  points = {};
  if (sAIUser) sAIUser->CloseProgress();

  // A rotation variation of 360 degrees already covers the full turn, so a path's direction would
  // be lost in it and the search for paths is left out.
  const bool following = p.followpaths && !(p.varyrotation && p.varyrotationval == 360);
  const std::vector<HostArtHandle> candidates =
      following ? pathCandidates(p, input) : std::vector<HostArtHandle>{};
  const NearestPathIndex pathIndex(candidates);
  ClosestCandidates scratch;
  std::vector<DepthItem> placed;
  for (const StippleSite& site : sites) {
    const int64_t i = raster.indexOf(site.x, site.y);
    // White pixels get no symbol and use up no random draws.
    if (raster.bytes[i] == 0) continue;
    // With curve scales of 0.2 and 1 and a table value of 51, the result is 51 / 255 * 0.8 + 0.2 =
    // 0.36.
    const double g = p.scalebytone ? dotScale(p.dotsizecurve, p.dotSizeTable, sizes[i]) : 1.0;
    // The draws come before the test for a zero scale. A site whose tone gives no size still uses
    // up its share, so the sites after it keep their draws when the curve changes.
    const SiteDraws draws = drawSite(plugin.random, p.varyscaleval, p.varyrotationval);
    if (g == 0) continue;
    ++plugin.dotCount;
    const size_t v = chooseSymbol(symbols.size(), cumulative, draws.choice);
    HostArtHandle instance = nullptr;
    if (sAISymbol->NewInstanceCenteredAtPoint(symbols[v], {0, 0}, hostart::kPlaceInsideOnTop, group,
                                              &instance) != 0 ||
        !instance)
      continue;
    bool noScale = false, noRotate = false;
    // Name flags are read for variants only; the base symbol is always scaled and rotated and can
    // be chosen any number of times.
    if (v != 0) {
      // This has to be a copy: the erase below removes this very entry, and the name is needed
      // again afterwards for the other two flags.
      const std::u16string name = names[v];
      // A variant marked "=u" is taken out of the choice once it has been placed. The base at
      // index 0 never comes this way, so there is always a symbol left to choose.
      if (unique && variantHasFlag(name, u"=u")) {
        symbols.erase(symbols.begin() + static_cast<std::ptrdiff_t>(v));
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(v));
        // When weights are in use, the cumulative table has to be rebuilt for the shorter list, or
        // its positions would no longer match the symbols.
        if (!cumulative.empty()) {
          weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(v));
          normalizeVariantWeights(weights, normalised, cumulative);
        }
      }
      noScale = variantHasFlag(name, u"=ns");
      noRotate = variantHasFlag(name, u"=nr");
    }
    const HostRealPoint at{site.x, site.y};
    const double depth =
        p.depthsort ? depthKey(p.depthsorttype, p.depthsortptorientation, at, bounds) : 0;
    HostRealMatrix current{};
    sAISymbol->GetInstanceMatrix(instance, &current);
    const double angleOfPath =
        candidates.empty() ? 0 : pathAngle(candidates, pathIndex, at, scratch);
    double scale = 1.0;
    // A variant marked "=ns" stays at 1.0 and so ignores the tone, the effect's own scale and the
    // random variation alike.
    if (!noScale) scale = g * p.scale * (p.varyscale ? draws.scale : 1.0);
    double angle = 0;
    // A variant marked "=nr" keeps angle 0 even when paths are followed. For the rest the setting
    // is turned from degrees into radians before the other angles are added, so 90 becomes about
    // 1.571.
    if (!noRotate)
      angle = p.rotation / 180 * std::numbers::pi + angleOfPath +
              (p.varyrotation ? draws.rotation : 0.0);
    HostRealMatrix m{};
    sAIRealMath->MatrixSetIdentity(&m);
    // The instance was placed with its centre at the origin. Starting from its negated offset puts
    // its registration point there instead: an offset of (3, -2) starts the matrix with a move by
    // (-3, 2).
    if (p.useregpoint) m = {current.a, current.b, current.c, current.d, -current.tx, -current.ty};
    // Scaling and rotation must come before the move to the site, while the instance still lies at
    // the origin; afterwards they would also shift it away from the site. The extra factor for
    // colorized symbols keeps the matrix from being a plain identity before the instance is
    // expanded.
    sAIRealMath->MatrixConcatScale(&m, scale, p.colorize ? scale * kNudge : scale);
    sAIRealMath->MatrixConcatRotate(&m, angle);
    sAIRealMath->MatrixConcatTranslate(&m, site.x, site.y);
    sAITransformArt->TransformArt(instance, &m, 1.0, kTransformObjects);
    if (p.colorize) {
      // Expanding replaces the handle, so this must happen before the instance is recorded in
      // `placed`.
      instance = expandInstance(instance);
      // Sampled colours are taken from the pixel that gave the site its tone. If none were read,
      // the fixed colour is used.
      const HostFillStyle fill = p.colorsampled && in.haveColours
                                     ? in.colourAt(static_cast<size_t>(i), plugin.defaultFill)
                                     : p.color.fill;
      recolorArt(plugin, instance, fill);
    }
    placed.push_back({instance, depth});
  }
  if (p.depthsort) {
    depthSort(placed, p.depthsortstrength, p.depthsortreverse != 0, plugin.random);
    // Each item is moved directly above its predecessor, so the stacking follows the sorted list
    // from bottom to top. For A, B, C, first B goes above A, then C above B. An empty or
    // single-item list needs no moves.
    for (size_t k = 1; k < placed.size(); ++k)
      sAIArt->ReorderArt(placed[k].art, hostart::kPlaceAbove, placed[k - 1].art);
  }
  HostArtHandle result = group;
  const auto* converter = static_cast<const HostArtConverterSuite*>(
      plugin.applicationSuite(pluginbase::ApplicationSuite::ArtConverter));
  if (p.cliptoobject && converter) result = clipToObject(*converter, input, group);
  // The input goes last because both the path search and the clipping work on it. From here on its
  // handle must not be used.
  sAIArt->DisposeArt(input);
  message.art = result;
}

// Always answers 0 to the host, even when nothing was placed; the outcome shows in dotCount and in
// whether the message's art was replaced. The count is reset first because placing only adds to
// it.
HostErr goSymbolStipple(DotsmithPlugin& plugin, HostLiveEffectGoMessage& message) {
  plugin.inGoLive = true;
  SymbolStippleParams params;
  readSymbolStippleParameters(params, message.parameters,
                              {getRulerUnitCode(), plugin.documentScale, plugin.defaultFill});
  plugin.dotCount = 0;
  executeSymbolStipple(plugin, params, message);
  plugin.inGoLive = false;
  return 0;
}

// The dialog works on a local record, which is written to the dictionary only when the dialog
// answers 1. The host is told to update after that, so that it finds the new values.
HostErr editSymbolStippleInstance(DotsmithPlugin& plugin, HostLiveEffectEditParamMessage& message) {
  plugin.inGoLive = false;
  SymbolStippleParams params;
  readSymbolStippleParameters(params, message.parameters,
                              {getRulerUnitCode(), plugin.documentScale, plugin.defaultFill});
  if (!plugin.prefs.symbolStippleStickyPreview) plugin.symbolStipplePreview = 0;
  plugin.dotCount = 0;
  if (runSymbolStippleDialog(plugin, params, message) != 1) return liveeffect::kCanceled;
  writeSymbolStippleParameters(params, message.parameters);
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(message.context);
  return 0;
}

HostErr scaleSymbolStipple(HostLiveEffectScaleParamMessage& message) {
  // Without a stored scale nothing is written and scaledParams is not set. Otherwise a scale of
  // 1.5 with a factor of 2 becomes 3, and the flag reports the change.
  if (!sAIDictionary->IsKnown(message.parameters, key("scale"))) return 0;
  double scale = 0;
  sAIDictionary->GetRealEntry(message.parameters, key("scale"), &scale);
  sAIDictionary->SetRealEntry(message.parameters, key("scale"), scale * message.scaleFactor);
  message.scaledParams = 1;
  return 0;
}

HostErr interpolateSymbolStipple(DotsmithPlugin& plugin,
                                 HostLiveEffectInterpParamMessage& message) {
  // Seeds are compared only when both ends have one. If they are equal or one is missing, this
  // function writes no seed to the output.
  const bool seeds = sAIDictionary->IsKnown(message.startParameters, key("seed")) &&
                     sAIDictionary->IsKnown(message.endParameters, key("seed"));
  int32_t a = 0, b = 0;
  if (seeds) {
    sAIDictionary->GetIntegerEntry(message.startParameters, key("seed"), &a);
    sAIDictionary->GetIntegerEntry(message.endParameters, key("seed"), &b);
  }
  // "quality" is a real like every reader expects; flags, the symbol and the curve stay the
  // start's.
  blendStippleEntries(
      message,
      {"density", "quality", "scale", "varyscaleval", "varyrotationval", "depthsortstrength"}, {});
  // Two different seeds have no seed between them: each step scatters afresh.
  if (seeds && a != b)
    sAIDictionary->SetIntegerEntry(message.outputParameters, key("seed"),
                                   seedFromRandom(plugin.nextJkissRandom()));
  return 0;
}

void installSymbolStippleEffect(DotsmithPlugin& plugin) {
  pluginbase::LiveEffectRow row{};
  static_cast<pluginbase::LiveEffectNames&>(row) = {
      kSymbolStippleEffectName, "Symbol Stipple", "Symbol Stipple...", kInputMask, kEffectFlags,
      kNewInstanceTopic};
  // The callbacks keep a bare pointer to the plug-in, which must therefore stay at the same
  // address for as long as they can be called.
  DotsmithPlugin* self = &plugin;
  row.render = [self](HostLiveEffectGoMessage& m) { return goSymbolStipple(*self, m); };
  row.edit = [self](HostLiveEffectEditParamMessage& m) {
    return editSymbolStippleInstance(*self, m);
  };
  row.scale = scaleSymbolStipple;
  row.interpolate = [self](HostLiveEffectInterpParamMessage& m) {
    return interpolateSymbolStipple(*self, m);
  };
  // Only the fixed colour is the effect's own: sampled colours come from the art.
  row.adjustColors = adjustStippleColors;
  plugin.liveEffects.push_back(std::move(row));
}

}  // namespace dotsmith
