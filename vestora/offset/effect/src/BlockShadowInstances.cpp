/*
 * Reads, writes, converts, detaches and selects the Block Shadow instances stored in an art's
 * style. Reads and edits go through a ParsedStyle, in which an instance is found by its index
 * among the shadow effects and its dictionary is read or changed before the style is applied. The
 * two conversions rebuild the outline that the render casts from and turn angle and length into a
 * fixed vanishing point, or the reverse. Fixed points are stored in the host's hard coordinates,
 * whereas geometry and rulers work in soft ones, so each crossing goes through soften or harden.
 */
#include "vestora/offset/effect/BlockShadowInstances.h"

#include <cmath>
#include <numbers>

#include "EffectArt_p.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"
#include "qxgeom/BlockShadow.h"
#include "qxgeom/Subpath.h"
#include "vestora/helpers/ArtCollection.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/OffsetEffect.h"

namespace vestora {

using pluginbase::artChildren;
using pluginbase::artType;
using qxgeom::CompoundPath;
using qxgeom::GeomPoint;
using qxshared::ParsedStyle;

namespace {

// The parameters of one parser entry, from the defaults.
bool readEntry(const OffsetEffectState& state, HostParserLiveEffect entry,
               BlockShadowParams& params) {
  HostDictionaryRef d = nullptr;
  if (sAIArtStyleParser->GetLiveEffectParams(entry, &d) != 0 || !d) return false;
  params = BlockShadowParams();
  readBlockShadowParameters(state, params, d);
  sAICountedObject->Release(d);
  return true;
}

// Writes keys into instance `index` of the art's style and applies the style.
template <class Write>
bool editInstance(OffsetEffectState& state, HostArtHandle art, int32_t index, Write write) {
  // A style that cannot be parsed or an index without an instance ends in false before anything is
  // written.
  ParsedStyle style(art);
  HostParserLiveEffect entry =
      style.parseable() ? qxshared::findEffectInstance(style.parser(), state.shadowEffect, index)
                        : nullptr;
  HostDictionaryRef d = nullptr;
  if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &d) != 0 || !d) return false;
  write(d);
  sAICountedObject->Release(d);
  if (!style.apply()) return false;
  // Recorded only after the style was applied, so a failed edit does not list the art as changed
  // by the plug-in.
  if (state.editedArt && art) state.editedArt->push_back(art);
  return true;
}

// Expects an index of 0 or more. `out` keeps its value when the instance is missing or unreadable.
bool readOne(OffsetEffectState& state, HostArtHandle art, int32_t index, BlockShadowParams& out) {
  std::vector<BlockShadowParams> found;
  readBlockShadowInstances(state, art, found, index);
  if (found.empty()) return false;
  out = found.front();
  return true;
}

// soften and harden convert in opposite directions; a point that one of them prepared for storage
// has to come back through the other.
HostRealPoint soften(double x, double y) {
  const HostRealPoint hard{x, y};
  HostRealPoint soft = hard;
  sAIHardSoft->SoftenPoint(&hard, &soft);
  return soft;
}
HostRealPoint harden(double x, double y) {
  const HostRealPoint soft{x, y};
  HostRealPoint hard = soft;
  sAIHardSoft->HardenPoint(&soft, &hard);
  return hard;
}

// The active artboard's bounds and ruler origin; false when there is no artboard.
bool activeArtboard(HostRealRect& bounds, HostRealPoint& origin, bool& hasOrigin) {
  HostArtboardList list = nullptr;
  // This early exit leaves `hasOrigin` as it was, so callers initialise it to false.
  if (sAIArtboard->GetArtboardList(&list) != 0) return false;
  int32_t active = 0;
  HostArtboardProperties props = nullptr;
  const bool ok = sAIArtboard->GetActive(list, &active) == 0 &&
                  sAIArtboard->GetArtboardProperties(list, active, &props) == 0 &&
                  sAIArtboard->GetPosition(props, &bounds) == 0;
  // A missing ruler origin does not fail the call; it is reported separately because the bounds
  // are usable without it.
  hasOrigin = ok && sAIArtboard->GetRulerOrigin(props, &origin) == 0;
  // Properties and list are released on success and on failure alike, once the list has been
  // obtained.
  if (props) sAIArtboard->Dispose(props);
  sAIArtboard->ReleaseArtboardList(list);
  return ok;
}

// A ruler y of 0 is shown as 0, never as -0.
void flipY(const OffsetEffectState& state, double& y) {
  // -0 compares equal to 0, so this assignment replaces it with a plain 0 and also keeps 0 from
  // being negated. With the axis pointing down, 12 becomes -12.
  if (y == 0) y = 0;
  else if (state.yAxisDown) y = -y;
}

}  // namespace

// A negative index reads all instances, any other just that one. The loop has no bound of its own:
// it ends at the first number for which no instance is found. Unreadable entries are skipped, so a
// position in `out` can be lower than the instance number.
void readBlockShadowInstances(OffsetEffectState& state, HostArtHandle art,
                              std::vector<BlockShadowParams>& out, int32_t index) {
  ParsedStyle style(art);
  if (!style.hasEffects()) return;
  for (int32_t n = index < 0 ? 0 : index;; ++n) {
    HostParserLiveEffect entry =
        qxshared::findEffectInstance(style.parser(), state.shadowEffect, n);
    BlockShadowParams p;
    if (!entry) return;
    if (readEntry(state, entry, p)) out.push_back(p);
    if (index >= 0) return;
  }
}

bool writeBlockShadowInstance(OffsetEffectState& state, HostArtHandle art, int32_t index) {
  return editInstance(state, art, index,
                      [&](HostDictionaryRef d) { writeBlockShadowParameters(state, d); });
}

bool addBlockShadowInstance(OffsetEffectState& state, HostArtHandle art) {
  ParsedStyle style(art);
  if (!style.parseable()) return false;
  HostDictionaryRef d = nullptr;
  if (sAILiveEffect->CreateLiveEffectParameters(&d) != 0 || !d) return false;
  writeBlockShadowParameters(state, d);
  HostParserLiveEffect entry = nullptr;
  const HostStyleParser parser = style.parser();
  // The new entry is inserted at the current count of post effects, which puts it after the
  // existing ones: with two present it goes in at index 2. The dictionary is released whether or
  // not this works.
  const bool made = sAIArtStyleParser->NewParserLiveEffect(state.shadowEffect, d, &entry) == 0 &&
                    sAIArtStyleParser->InsertNthPostEffect(
                        parser, sAIArtStyleParser->CountPostEffects(parser), entry) == 0;
  sAICountedObject->Release(d);
  return made && style.apply();
}

int32_t countBlockShadowInstances(const OffsetEffectState& state, HostArtHandle art) {
  int32_t total = 0, pre = 0;
  qxshared::countEffectInstances(art, state.shadowEffect, total, pre);
  return total;
}

// Rebuilds the outline of an art for the conversions, using the same region readers as the render.
// `out` stays untouched when nothing casts.
void uniteShadowCastingGeometry(HostArtHandle art, const BlockShadowParams& params,
                                CompoundPath& out) {
  std::vector<CompoundPath> parts;
  ArtList paths, placed;
  collectPathArt(art, paths, true, true);
  collectPlacedArt(art, placed);
  const bool anyPainted = !isUnpaintedArt(art);
  for (HostArtHandle path : paths) {
    // As soon as some of the art is painted, unpainted paths are left out; art without any paint
    // casts from all of its paths.
    if (anyPainted && !pluginbase::hasPaint(path)) continue;
    CompoundPath region;
    readPaintedPathRegion(path, paths.size() > 1 && hasFill(path), params, region);
    if (!region.subpaths.empty()) parts.push_back(std::move(region));
  }
  for (HostArtHandle p : placed) {
    CompoundPath region;
    readPlacedArtRegion(p, region);
    if (!region.subpaths.empty()) parts.push_back(std::move(region));
  }
  if (parts.empty()) return;
  out = uniteRegions(parts, 2);
}

// Replaces angle and length by the vanishing point they lead to on the art's present geometry. The
// point is fixed from then on and no longer follows from the outline.
VanishingPointConversion convertBlockShadowToVanishingPoint(OffsetEffectState& state,
                                                            HostArtHandle art, int32_t index) {
  BlockShadowParams p;
  if (!readOne(state, art, index, p) || p.fixedVP)
    return VanishingPointConversion::nothingToConvert;
  // Near a scale of 1 the shadow runs practically parallel, so there is no usable vanishing point:
  // 0.9995 is refused, 0.999 is still converted.
  if (p.scale > 0.999 && p.scale < 1.001) return VanishingPointConversion::notPossible;
  CompoundPath outline;
  uniteShadowCastingGeometry(art, p, outline);
  // A copy, because computeVanishingPoint may adjust the scale it is given; the stored scale is
  // not rewritten.
  double scale = p.scale;
  const GeomPoint v = qxgeom::computeVanishingPoint(
      outline, (p.angle - 90) / 180 * std::numbers::pi, p.length, scale);
  // The render softens the stored point again, so it is hardened here to arrive at the same place.
  const HostRealPoint hard = harden(v.x, v.y);
  editInstance(state, art, index, [&](HostDictionaryRef d) {
    sAIDictionary->SetBooleanEntry(d, sAIDictionary->Key("fixedVP"), 1);
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key("VPX"), hard.h);
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key("VPY"), hard.v);
  });
  return VanishingPointConversion::converted;
}

// Derives length and angle from where the centre of the outline lands when it is scaled about the
// fixed point. Returns false for an instance that has no fixed point.
bool convertBlockShadowToStandard(OffsetEffectState& state, HostArtHandle art, int32_t index) {
  BlockShadowParams p;
  if (!readOne(state, art, index, p) || !p.fixedVP) return false;
  CompoundPath outline;
  uniteShadowCastingGeometry(art, p, outline);
  const qxgeom::GeomBounds b = qxgeom::pathBounds(outline);
  const GeomPoint c{(b.maxX - b.minX) * 0.5 + b.minX, (b.maxY - b.minY) * 0.5 + b.minY};
  const HostRealPoint soft = soften(p.vpX, p.vpY);
  const GeomPoint v{soft.h, soft.v};
  // Scaling c about v by s gives c + (v - c) * (1 - s). With v 100 to the right of c and a scale
  // of 0.8, the centre moves 20 to the right, so the length becomes 20.
  const GeomPoint e = (v - c) * (1 - p.scale) + c;
  const GeomPoint d = e - c;
  double angle = std::atan2(d.y, d.x);
  // atan2 returns negative angles for the lower half; a full turn is added so that -90 degrees is
  // stored as 270.
  if (angle < 0) angle += 2 * std::numbers::pi;
  return editInstance(state, art, index, [&](HostDictionaryRef dict) {
    sAIDictionary->SetBooleanEntry(dict, sAIDictionary->Key("fixedVP"), 0);
    sAIDictionary->SetRealEntry(dict, sAIDictionary->Key("length"), qxgeom::length(d));
    sAIDictionary->SetRealEntry(dict, sAIDictionary->Key("angle"), angle * 180 / std::numbers::pi);
  });
}

// Expands a duplicate of the art, picks the shadows out of the expansion by their notes and moves
// them below the art. The effect is removed from the art only when at least one shadow was found,
// and results are appended to `out`.
bool detachBlockShadows(OffsetEffectState& state, HostArtHandle art,
                        std::vector<HostArtHandle>& out) {
  HostArtHandle duplicate = nullptr;
  if (sAIArt->DuplicateArt(art, hostart::kPlaceBelow, art, &duplicate) != 0 || !duplicate)
    return false;
  // The expansion takes the duplicate's place: directly below the art.
  HostArtHandle expanded = nullptr;
  if (sOffsetExpand->Expand(duplicate, 0, 0) != 0 || sAIArt->GetArtSibling(art, &expanded) != 0 ||
      !expanded || expanded == duplicate) {
    // The expansion may already have used up the duplicate, so its handle is checked before it is
    // disposed.
    if (sAIArt->ValidArt(duplicate, 1)) sAIArt->DisposeArt(duplicate);
    return false;
  }
  std::vector<HostArtHandle> detached;
  if (artType(expanded) == hostart::kGroup) {
    ArtList paths;
    collectPathArt(expanded, paths, false, false);
    // Each shadow is moved directly below the expansion, above those moved before it. Walking
    // backwards therefore keeps the order: for A, B, first B and then A is moved, which ends as A,
    // B.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
      HostArtHandle path = *it;
      const bool consuming = effectart::hasNote(path, kConsumingShadowNote);
      if (!consuming && !effectart::hasNote(path, kBlockShadowNote)) continue;
      sAIArt->DeleteNote(path);
      HostArtHandle moved = path;
      const HostArtHandle parent = pluginbase::artParent(path);
      // A consuming shadow takes its parent group along, unless that parent is the expansion
      // itself, which is disposed below.
      if (consuming && parent != expanded) moved = parent;
      if (!moved) continue;
      sAIArt->ReorderArt(moved, hostart::kPlaceBelow, expanded);
      detached.push_back(moved);
    }
  }
  // Safe to run only after the loop, since the shadows have to be out of the expansion before it
  // goes.
  sAIArt->DisposeArt(expanded);
  if (detached.empty()) return false;
  qxshared::removeEffectFromArt(art, state.shadowEffect);
  if (state.editedArt) state.editedArt->push_back(art);
  out.insert(out.end(), detached.begin(), detached.end());
  return true;
}

bool selectBlockShadows(OffsetEffectState& state, int32_t kind) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectVisibleArt(set, count);
  ArtList kept;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    if (kind == kSelectStandardShadows || kind == kSelectVanishingPointShadows) {
      std::vector<BlockShadowParams> all;
      readBlockShadowInstances(state, art, all, -1);
      const bool wantFixed = kind == kSelectVanishingPointShadows;
      // One matching instance is enough, so an art that carries both kinds is selected by either
      // choice.
      if (std::any_of(all.begin(), all.end(),
                      [&](const BlockShadowParams& p) { return (p.fixedVP != 0) == wantFixed; }))
        kept.push_back(art);
    } else if (countBlockShadowInstances(state, art) > 0) {
      kept.push_back(art);
    }
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  // The matches are complete before the selection is cleared. When there are none, the old
  // selection is still gone, and false is returned without naming an undo step.
  sAIMatchingArt->DeselectAll();
  for (HostArtHandle art : kept)
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
  if (kept.empty()) return false;
  pluginbase::setUndoRedoNames("Select QX Block Shadows");
  return true;
}

// Gives 0, 0 when no document is open. With artboard rulers, the artboard's left edge and ruler
// origin are subtracted: a soft x of 150 with left 100 and origin 10 shows as 40.
void documentToRulerPoint(const OffsetEffectState& state, double x, double y, double& outX,
                          double& outY) {
  outX = outY = 0;
  int32_t documents = 0;
  if (sAIDocumentList->Count(&documents) != 0 || documents == 0) return;
  const HostRealPoint soft = soften(x, y);
  outX = soft.h;
  outY = soft.v;
  HostRealRect bounds{};
  HostRealPoint origin{};
  bool hasOrigin = false;
  if (state.artboardRulers && activeArtboard(bounds, origin, hasOrigin) && hasOrigin) {
    outX = outX - origin.h - bounds.left;
    outY = outY - origin.v + bounds.top;
  }
  // The sign changes last, after the offsets, so rulerToDocumentPoint has to undo it first.
  flipY(state, outY);
}

void rulerToDocumentPoint(const OffsetEffectState& state, double x, double y, double& outX,
                          double& outY) {
  HostRealRect bounds{};
  HostRealPoint origin{};
  bool hasOrigin = false;
  const bool rulers = state.artboardRulers && activeArtboard(bounds, origin, hasOrigin);
  // An origin that could not be read counts as 0, 0.
  if (!hasOrigin) origin = {};
  if (rulers) x = x + origin.h + bounds.left;
  // Undoes the steps of documentToRulerPoint in reverse: first the sign of y, then its offset,
  // then the conversion to hard coordinates. Adding the offset before the flip would negate it as
  // well.
  flipY(state, y);
  if (rulers) y = y + origin.v - bounds.top;
  const HostRealPoint hard = harden(x, y);
  outX = hard.h;
  outY = hard.v;
}

}  // namespace vestora
