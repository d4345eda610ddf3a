// The colour functors' walk over the host's art and paint model.
#include "products/shared/adjust/SAdjuster.h"

#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

namespace {

constexpr int16_t kMeshArt = 11;
constexpr int16_t kTextFrameArt = 12;

// Puts `state` back as it was found when the operation ends.
struct StateMark {
  // The mark is OR-ed in, so nested operations add their bits together, and the destructor
  // restores the whole saved value on each way out, early returns included.
  uint32_t& state;
  uint32_t saved;
  StateMark(uint32_t& s, uint32_t mark) : state(s), saved(s) { state |= mark; }
  ~StateMark() { state = saved; }
  StateMark(const StateMark&) = delete;
  StateMark& operator=(const StateMark&) = delete;
};

void releasePaint(HostATEApplicationPaintRef paint) {
  if (paint != nullptr) sAdjustApplicationPaint->Release(paint);
}

// One paint of a text run (fill or stroke) through the functor; what changed goes into
// `changes`. True when a setting succeeded.
template <class Shown, class GetColor, class GetOverprint, class SetShown, class SetColor,
          class SetOverprint>
bool adjustRunPaint(SAdjuster& adjuster, HostATECharFeaturesRef features,
                    HostATECharFeaturesRef changes, Shown shown, GetColor getColor,
                    GetOverprint getOverprint, SetShown setShown, SetColor setColor,
                    SetOverprint setOverprint) {
  // A paint that is unassigned or switched off ends the work here, before the functor sees a
  // colour. `features` is only read and `changes` only written, so the run later receives nothing
  // but what differs.
  HostBool assigned = 0, on = 0;
  if (shown(features, &assigned, &on) != 0 || !assigned || !on) return false;
  HostATEApplicationPaintRef paint = nullptr;
  if (getColor(features, &assigned, &paint) != 0 || !assigned || paint == nullptr) return false;
  // The colour is copied out before the paint reference is released, so both the failed and the
  // successful read leave no reference behind.
  HostColor color{};
  const bool read = sAdjustTextPaint->GetAIColor(paint, &color) == 0;
  releasePaint(paint);
  if (!read) return false;
  HostBool defined = 0, overprintOn = 0;
  // Overprint counts as on only when the call succeeds, the attribute is defined and its value is
  // set; an undefined one reads as off.
  const bool was = getOverprint(features, &defined, &overprintOn) == 0 && defined && overprintOn;
  bool overprint = was;
  if (!adjuster.adjustPaint(&color, overprint, nullptr)) return false;
  bool set = false;
  if (color.kind == colorkind::kNone) {
    // A run shows no paint by having it switched off, never by a none colour.
    set = setShown(changes, HostBool{0}) == 0;
  } else {
    // GetATEApplicationPaint hands over a new reference, which is released once the feature set
    // has taken the colour.
    HostATEApplicationPaintRef adjusted = nullptr;
    if (sAdjustTextPaint->GetATEApplicationPaint(&color, &adjusted) == 0 && adjusted != nullptr) {
      set = setColor(changes, adjusted) == 0;
      releasePaint(adjusted);
    }
  }
  // Overprint is written only when the functor flipped it. This alone makes the result true, even
  // if the colour could not be set.
  if (overprint != was && setOverprint(changes, HostBool{overprint ? 1 : 0}) == 0) set = true;
  return set;
}

}  // namespace

// The overprint flag travels to adjustColor by address, as the first of its two opaque arguments.
// Gradient stops and mesh vertices have no overprint and pass null there.
bool SAdjuster::adjustPaint(HostColor* color, bool& overprint, void* extra) {
  if (color == nullptr) return false;
  return adjustColor(*color, &overprint, extra);
}

// Handles the colour kinds that refer to another object. Each needs both its host suite and its
// flag; with either absent the colour is left alone and the result is false. Gradient and pattern
// handles are passed by reference, so a replacement lands directly in `color`.
bool SAdjuster::adjustPatternOrGradient(HostColor& color, void* first, void* second) {
  switch (color.kind) {
    case colorkind::kGradient:
      return sAIGradient != nullptr && (flags & adjusterflag::kGradient) &&
             adjustGradient(color.c.gradient.gradient);
    case colorkind::kPattern:
      return sAIPattern != nullptr && (flags & adjusterflag::kPattern) &&
             adjustPattern(color.c.pattern.pattern);
    case colorkind::kCustom:
      return sAICustomColor != nullptr && (flags & adjusterflag::kCustom) &&
             adjustCustomColor(color, first, second);
    default: return false;
  }
}

// Registration colours are left untouched and spot colours go to adjustSpotColor with their
// definition. What remains is a global process colour, which is resolved with its tint in the
// document's colour model and then adjusted as an ordinary colour.
bool SAdjuster::adjustCustomColor(HostColor& color, void* first, void* second) {
  HostCustomColor definition{};
  if (sAICustomColor->GetCustomColor(color.c.custom.color, &definition) != 0) return false;
  if (definition.flags & hostpaint::kRegistrationColor) return false;
  if (definition.flags & hostpaint::kSpotColor) return adjustSpotColor(color, definition);
  // A global process colour becomes the plain process colour it stands for.
  HostColor process{};
  // The work is done on the local `process`. If the conversion fails or the rule changes nothing,
  // `color` keeps its link to the global colour.
  if (!tintColorToProcess(definition, color.c.custom.tint, process, context().documentColorModel) ||
      !adjustColor(process, first, second))
    return false;
  color = process;
  return true;
}

// Builds an adjusted copy of the gradient and redirects the caller's handle to it; the source is
// only read. The cache spares a second rebuild of a handle it knows. While the host walks a plugin
// group's colours (kPluginColor) gradients are refused.
bool SAdjuster::adjustGradient(HostGradientHandle& gradient) {
  if (state & adjusterstate::kPluginColor) return false;
  const StateMark mark(state, adjusterstate::kGradient);
  GradientCache& cache = context().gradientCache;
  if (const GradientCacheEntry* e = cache.find(gradient)) {
    // An entry without a replacement records a gradient the rule left unchanged, so it is not
    // rebuilt just to find that out again.
    if (e->replacement == nullptr) return false;
    gradient = e->replacement;
    return true;
  }
  const HostGradientHandle source = gradient;
  int16_t n = 0;
  // A gradient with fewer than two stops is not rebuilt.
  if (sAIGradient->GetGradientStopCount(source, &n) != 0 || n < 2) return false;
  HostGradientHandle rebuilt = nullptr;
  if (sAIGradient->NewGradient(&rebuilt) != 0 || rebuilt == nullptr) return false;
  bool changed = false;
  // adjustColor stands before `|| changed` on purpose: with the operands swapped, the first
  // changed stop would short-circuit the call and leave all later stops unadjusted.
  rebuildGradientStops(source, n, rebuilt, [&](HostColor& c) {
    changed = adjustColor(c, nullptr, nullptr) || changed;
  });
  if (refinementPasses > 0) refineGradientStops(source, rebuilt);
  HostGradientHandle replacement = nullptr;
  if (changed) {
    replacement = gradient = rebuilt;
  } else {
    // The copy has no user when no stop changed, so it is deleted instead of staying in the
    // document.
    sAIGradient->DeleteGradient(rebuilt);
  }
  // Keyed by the handle as it now stands: a replacement met again maps to itself.
  cache.add({gradient, replacement, 1});
  return changed;
}

void SAdjuster::refineGradientStops(HostGradientHandle source, HostGradientHandle rebuilt) {
  // The qualified name is needed: inside this method a plain refineGradientStops would find the
  // member and not the free function that does the work.
  qxadjust::refineGradientStops(source, rebuilt, refinementPasses,
                                [this](HostColor& c) { adjustColor(c, nullptr, nullptr); });
}

// The rule is applied to the art of a copy made by numberedPatternCopy. The caller's handle moves
// to the copy only when something changed; on the other ways out after the copy exists it is
// deleted and the handle stays as it was.
bool SAdjuster::adjustPattern(HostPatternHandle& pattern) {
  if ((state & adjusterstate::kPluginColor) || sAIPattern == nullptr) return false;
  HostArtHandle art = nullptr;
  if (sAIPattern->GetPatternArt(pattern, &art) != 0 || art == nullptr) return false;
  const HostPatternHandle made = numberedPatternCopy(pattern, art);
  if (made == nullptr) return false;
  HostArtHandle copy = nullptr;
  if (sAIPattern->GetPatternArt(made, &copy) != 0 || copy == nullptr) {
    sAIPattern->DeletePattern(made);
    return false;
  }
  bool changed = false;
  {
    // The inner scope ends the kPattern mark as soon as the pattern's art has been walked.
    const StateMark mark(state, adjusterstate::kPattern);
    changed = adjustArt(copy);
  }
  if (!changed) {
    sAIPattern->DeletePattern(made);
    return false;
  }
  pattern = made;
  return true;
}

// A text frame has two independent parts: the runs of its text, and the path it stands on, which
// is walked only with kTextPath. A missing range or runs suite skips the first part but not the
// second.
bool SAdjuster::adjustTextFrame(HostArtHandle frame) {
  if (sAdjustTextFrame == nullptr) return false;
  bool changed = false;
  if (sAdjustTextRange != nullptr && sAdjustTextRuns != nullptr) {
    HostATETextRangeRef range = nullptr;
    if (sAdjustTextFrame->GetATETextRange(frame, &range) == 0 && range != nullptr) {
      HostATETextRunsIteratorRef runs = nullptr;
      if (sAdjustTextRange->GetTextRuns(range, &runs) == 0 && runs != nullptr) {
        changed = adjustTextRuns(runs);
        sAdjustTextRuns->Release(runs);
      }
      sAdjustTextRange->Release(range);
    }
  }
  HostArtHandle path = nullptr;
  if ((flags & adjusterflag::kTextPath) && sAdjustTextFrame->GetPathObject(frame, &path) == 0 &&
      path != nullptr) {
    // kReserved is cleared only for the walk over the frame's path; the saved flags come back
    // afterwards, so the art that follows is treated with the full set.
    const uint32_t saved = flags;
    flags &= ~adjusterflag::kReserved;
    changed = adjustArt(path) || changed;
    flags = saved;
  }
  return changed;
}

// The suites are checked together here because the loop and adjustRunPaint call them without
// further tests.
bool SAdjuster::adjustTextRuns(HostATETextRunsIteratorRef runs) {
  if (runs == nullptr || sAdjustCharFeatures == nullptr || sAdjustTextPaint == nullptr ||
      sAdjustApplicationPaint == nullptr || sAdjustTextRange == nullptr ||
      sAdjustTextRuns == nullptr)
    return false;
  const StateMark mark(state, adjusterstate::kTextRun);
  // The suite is held by reference so that its function pointers can be handed to adjustRunPaint;
  // the same template then serves fill and stroke with different getters and setters.
  const HostATECharFeaturesSuite& cf = *sAdjustCharFeatures;
  bool changed = false;
  for (HostBool done = 0; sAdjustTextRuns->IsDone(runs, &done) == 0 && !done;) {
    HostATETextRangeRef range = nullptr;
    if (sAdjustTextRuns->Item(runs, &range) == 0 && range != nullptr) {
      HostATECharFeaturesRef features = nullptr, changes = nullptr;
      if (sAdjustTextRange->GetUniqueCharFeatures(range, &features) == 0 && features != nullptr &&
          cf.Initialize(&changes) == 0 && changes != nullptr) {
        bool any = false;
        if (flags & adjusterflag::kFill)
          any = adjustRunPaint(*this, features, changes, cf.GetFill, cf.GetFillColor,
                               cf.GetFillOverPrint, cf.SetFill, cf.SetFillColor,
                               cf.SetFillOverPrint) ||
                any;
        // Fill and stroke write into the same `changes`, so a run with both adjusted is updated by
        // one call. `any` stands last in the expression so that a changed fill does not skip the
        // stroke.
        if (flags & adjusterflag::kStroke)
          any = adjustRunPaint(*this, features, changes, cf.GetStroke, cf.GetStrokeColor,
                               cf.GetStrokeOverPrint, cf.SetStroke, cf.SetStrokeColor,
                               cf.SetStrokeOverPrint) ||
                any;
        if (any && sAdjustTextRange->ReplaceOrAddLocalCharFeatures(range, changes) == 0)
          changed = true;
      }
      // The releases stand outside the success branch, because one of the two sets may exist
      // although the other could not be obtained.
      if (changes != nullptr) cf.Release(changes);
      if (features != nullptr) cf.Release(features);
      sAdjustTextRange->Release(range);
    }
    // An iterator that cannot advance ends the loop; otherwise the same run would be adjusted
    // again and again.
    if (sAdjustTextRuns->Next(runs) != 0) break;
  }
  return changed;
}

// Called back by the host for each colour of a plugin group, with the SAdjuster as user data. An
// error already in `result` makes it do nothing. `altered` is only ever set to 1, not cleared, so
// one changed colour is enough to report the whole group as changed.
void adjustPluginGroupColorOf(HostColor* color, void* adjuster, HostErr* result,
                              HostBool* altered) {
  if (color == nullptr || adjuster == nullptr || (result != nullptr && *result != 0)) return;
  SAdjuster& functor = *static_cast<SAdjuster*>(adjuster);
  const StateMark mark(functor.state, adjusterstate::kPluginColor);
  if (functor.adjustColor(*color, result, altered) && altered != nullptr) *altered = 1;
}

bool SAdjuster::adjustPluginArt(HostArtHandle art) {
  if (sAdjustPluginGroup == nullptr) return false;
  HostArtHandle result = nullptr;
  // The host's colour walk reaches the same result art: walking both would apply the rule
  // twice to every colour, so the host walks only what could not be read here.
  if (sAdjustPluginGroup->GetPluginArtResultArt(art, &result) == 0 && result != nullptr)
    return adjustArt(result);
  bool changed = false;
  int32_t visit = hostvisit::kColors;
  // The host's mask works by exclusion: with kFill off and kStroke on, visit becomes kColors |
  // kNoFills and only strokes are visited.
  if (!(flags & adjusterflag::kFill)) visit |= hostvisit::kNoFills;
  if (!(flags & adjusterflag::kStroke)) visit |= hostvisit::kNoStrokes;
  HostBool altered = 0;
  // `this` comes back as the callback's second parameter and is cast to SAdjuster there, so the
  // pointer passed and that cast have to agree.
  if (sAIPathStyle->AdjustObjectAIColors(art, reinterpret_cast<void*>(&adjustPluginGroupColorOf),
                                         this, visit, &altered) == 0 &&
      altered)
    changed = true;
  return changed;
}

// Adjusts the colour of each mesh vertex in place. The iterator belongs to this method and is
// released after the loop.
bool SAdjuster::adjustMesh(HostArtHandle art) {
  if (sAIMesh == nullptr || sAIMeshVertex == nullptr) return false;
  HostMeshIterator it = nullptr;
  if (sAIMesh->NewVertexIterator(art, &it) != 0 || it == nullptr) return false;
  bool changed = false;
  for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it)) {
    HostMeshVertex v{};
    HostColor c{};
    // A vertex that cannot be read is skipped; `continue` still runs Next, so the walk goes on.
    if (sAIMesh->GetIteratorVertex(it, &v) != 0 || !sAIMeshVertex->IsValid(v) ||
        sAIMeshVertex->GetColor(v, &c) != 0)
      continue;
    if (adjustColor(c, nullptr, nullptr) && sAIMeshVertex->SetColor(v, &c) == 0) changed = true;
  }
  sAIMesh->ReleaseIterator(it);
  return changed;
}

// Edits the paint fields of a parsed style, builds a new style from the parser and assigns that to
// the art. The result is true only if the assignment succeeded, because adjustArtPaint relies on
// it to decide whether the path's own paint still has to be adjusted.
bool SAdjuster::adjustArtStyle(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle == nullptr || sAIArtStyleParser == nullptr ||
      sAIArtStyle->GetArtStyle(art, &style) != 0 || style == nullptr)
    return false;
  HostStyleParser parser = nullptr;
  if (sAIArtStyleParser->NewParser(&parser) != 0 || parser == nullptr) return false;
  bool written = false;
  if (sAIArtStyleParser->ParseStyle(parser, style) == 0) {
    const int32_t n = sAIArtStyleParser->CountPaintFields(parser);
    for (int32_t i = 0; i < n; ++i) {
      HostParserPaintField field = nullptr;
      // A field that cannot be fetched ends the walk, yet fields written before it still go into
      // the new style.
      if (sAIArtStyleParser->GetNthPaintField(parser, i, &field) != 0 || field == nullptr) break;
      if (sAIArtStyleParser->IsFill(field)) {
        if (!(flags & adjusterflag::kFill)) continue;
        HostFillStyle fill{};
        if (sAIArtStyleParser->GetFill(field, &fill, nullptr) != 0) continue;
        bool overprint = fill.overprint != 0;
        // A field without paint is passed over before the functor is called, so the rule cannot
        // give colour to an empty fill.
        if (fill.color.kind == colorkind::kNone || !adjustPaint(&fill.color, overprint, nullptr))
          continue;
        fill.overprint = overprint ? 1 : 0;
        if (sAIArtStyleParser->SetFill(field, &fill) == 0) written = true;
      } else if (sAIArtStyleParser->IsStroke(field)) {
        if (!(flags & adjusterflag::kStroke)) continue;
        HostStrokeStyle stroke{};
        if (sAIArtStyleParser->GetStroke(field, &stroke, nullptr) != 0) continue;
        bool overprint = stroke.overprint != 0;
        if (stroke.color.kind == colorkind::kNone ||
            !adjustPaint(&stroke.color, overprint, nullptr))
          continue;
        stroke.overprint = overprint ? 1 : 0;
        if (sAIArtStyleParser->SetStroke(field, &stroke) == 0) written = true;
      }
    }
  }
  bool applied = false;
  HostArtStyleHandle rebuilt = nullptr;
  // Without a written field no new style is made and the art keeps its own. The new style is
  // created before the parser it is built from is disposed.
  if (written && sAIArtStyleParser->CreateNewStyle(parser, &rebuilt) == 0 && rebuilt != nullptr)
    applied = sAIArtStyle->SetArtStyle(art, rebuilt) == 0;
  sAIArtStyleParser->DisposeParser(parser);
  return applied;
}

// Works on one art object by its type. The art style comes first, since its outcome decides what
// happens to paths; rasters skip that step. Children and nested art go back through adjustArt.
bool SAdjuster::adjustArtPaint(HostArtHandle& art) {
  int16_t type = 0;
  if (art == nullptr || sAIArt->GetArtType(art, &type) != 0) return false;
  const bool styled =
      type != hostart::kRaster && (flags & adjusterflag::kArtStyle) && adjustArtStyle(art);
  bool changed = styled;
  switch (type) {
    case hostart::kGroup: {
      HostArtHandle child = nullptr;
      if (sAIArt->GetArtFirstChild(art, &child) != 0) child = nullptr;
      while (child != nullptr) {
        // The next sibling first: the child may be replaced in its place.
        HostArtHandle next = nullptr;
        // A failed sibling call marks the last child, but that child is still adjusted before the
        // loop ends.
        const bool last = sAIArt->GetArtSibling(child, &next) != 0;
        changed = adjustArt(child) || changed;
        if (last) break;
        child = next;
      }
      break;
    }
    case hostart::kPath:
    case hostart::kCompoundPath: {
      // A style that was rebuilt already carries the adjusted paint. Going on to the path style
      // would apply the rule a second time.
      if (styled || !(flags & (adjusterflag::kFill | adjusterflag::kStroke))) break;
      HostPathStyle style{};
      if (sAIPathStyle->GetPathStyle(art, &style, nullptr) != 0) break;
      bool any = false;
      if (style.fillPaint && (flags & adjusterflag::kFill)) {
        bool overprint = style.fill.overprint != 0;
        if (adjustPaint(&style.fill.color, overprint, nullptr)) {
          style.fill.overprint = overprint ? 1 : 0;
          any = true;
        }
      }
      if (style.strokePaint && (flags & adjusterflag::kStroke)) {
        bool overprint = style.stroke.overprint != 0;
        if (adjustPaint(&style.stroke.color, overprint, nullptr)) {
          style.stroke.overprint = overprint ? 1 : 0;
          any = true;
        }
      }
      // Fill and stroke changes are gathered in `style` and written back once, and only if at
      // least one of them changed.
      if (any && sAIPathStyle->SetPathStyle(art, &style) == 0) changed = true;
      break;
    }
    case kTextFrameArt:
      if (flags & adjusterflag::kText) changed = adjustTextFrame(art) || changed;
      break;
    case hostart::kPluginGroup:
      if (flags & adjusterflag::kPluginArt) changed = adjustPluginArt(art) || changed;
      break;
    case kMeshArt:
      if (flags & adjusterflag::kMesh) changed = adjustMesh(art) || changed;
      break;
    case hostart::kRaster:
      if ((flags & adjusterflag::kRaster) && sAIRaster != nullptr) {
        HostRasterRecord record{};
        record.colorSpace = record.originalColorSpace = 255;
        if (sAIRaster->GetRasterInfo(art, &record) == 0)
          changed = adjustRaster(art, record) || changed;
      }
      break;
    case hostart::kSymbol:
      if (flags & adjusterflag::kSymbol) changed = adjustSymbol(art) || changed;
      break;
    default: break;
  }
  return changed;
}

}  // namespace qxadjust
