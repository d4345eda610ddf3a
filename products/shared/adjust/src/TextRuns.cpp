// The engine's walk over text: the runs of a text frame, their fill and stroke colours.
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

namespace {

// The walk uses these four suites without further checks, so both callers test them first. The
// text frame suite is needed only by adjustText, which tests it separately.
bool textSuitesPresent() {
  return sAdjustTextRange != nullptr && sAdjustTextRuns != nullptr &&
         sAdjustCharFeatures != nullptr && sAdjustTextPaint != nullptr;
}

void releasePaint(HostATEApplicationPaintRef paint) {
  if (paint != nullptr && sAdjustApplicationPaint != nullptr)
    sAdjustApplicationPaint->Release(paint);
}

// One paint of a run (its fill or its stroke): when it is shown, its colour and overprint
// through the adjustment; the changes go into `changes`. True when anything was set.
template <class Shown, class GetColor, class GetOverprint, class SetColor, class SetOverprint>
bool adjustRunPaint(SAdjustment& adjustment, HostATECharFeaturesRef shared,
                    HostATECharFeaturesRef changes, Shown shown, GetColor getColor,
                    GetOverprint getOverprint, SetColor setColor, SetOverprint setOverprint) {
  // `assigned` is reused by each getter below, so it has to be tested right after each call. A
  // feature the run does not have assigned is left alone.
  HostBool assigned = 0, on = 0;
  if (shown(shared, &assigned, &on) != 0 || !assigned || !on) return false;
  HostATEApplicationPaintRef paint = nullptr;
  if (getColor(shared, &assigned, &paint) != 0 || !assigned || paint == nullptr) return false;
  HostFillStyle entry{};
  const bool read = sAdjustTextPaint->GetAIColor(paint, &entry.color) == 0;
  // The colour has been copied into `entry` by now, so the paint is released before the read
  // result is tested, on success and failure alike.
  releasePaint(paint);
  if (!read) return false;
  HostBool overprint = 0;
  // An overprint that cannot be read or is not assigned counts as off.
  if (getOverprint(shared, &assigned, &overprint) != 0 || !assigned) overprint = 0;
  entry.overprint = overprint;
  if (!adjustment.adjustColorEntry(entry)) return false;
  HostATEApplicationPaintRef adjusted = nullptr;
  if (sAdjustTextPaint->GetATEApplicationPaint(&entry.color, &adjusted) != 0 || adjusted == nullptr)
    return false;
  // Setting takes its own reference; the paint handed out is ours to release.
  const bool set = setColor(changes, adjusted) == 0;
  releasePaint(adjusted);
  // Overprint is written only when the adjustment changed it, for example from 0 to 1, and only
  // after the colour was set. Its own result does not affect the return value.
  if (set && entry.overprint != overprint) setOverprint(changes, entry.overprint);
  return set;
}

}  // namespace

bool SAdjustment::adjustTextRuns(HostATETextRunsIteratorRef runs, bool fills, bool strokes) {
  if (runs == nullptr || !textSuitesPresent()) return false;
  RunFlags& run = context().run;
  // Puts the flag back on every way out, exceptions included. The old value is saved before the
  // flag is set, so a walk started while it was already true leaves it true.
  struct Restore {
    bool& flag;
    bool saved;
    ~Restore() { flag = saved; }
  } restore{run.inTextWalk, run.inTextWalk};
  run.inTextWalk = true;
  const HostATECharFeaturesSuite& cf = *sAdjustCharFeatures;
  bool changed = false;
  // A failing IsDone ends the walk just as reaching the end does. Runs already changed stay
  // changed and are still reported. The iterator itself belongs to the caller and is not released
  // here.
  for (HostBool done = 0; sAdjustTextRuns->IsDone(runs, &done) == 0 && !done;) {
    HostATETextRangeRef range = nullptr;
    if (sAdjustTextRuns->Item(runs, &range) != 0 || range == nullptr) break;
    HostATECharFeaturesRef shared = nullptr, changes = nullptr;
    if (sAdjustTextRange->GetUniqueCharFeatures(range, &shared) == 0 && shared != nullptr &&
        cf.Initialize(&changes) == 0 && changes != nullptr) {
      bool any = false;
      // The call stands to the left of `|| any` here and for strokes, so a changed fill does not
      // short-circuit the stroke's adjustment.
      if (fills)
        any = adjustRunPaint(*this, shared, changes, cf.GetFill, cf.GetFillColor,
                             cf.GetFillOverPrint, cf.SetFillColor, cf.SetFillOverPrint) ||
              any;
      if (strokes)
        any = adjustRunPaint(*this, shared, changes, cf.GetStroke, cf.GetStrokeColor,
                             cf.GetStrokeOverPrint, cf.SetStrokeColor, cf.SetStrokeOverPrint) ||
              any;
      // Only what changed is written, so the run keeps its other local features.
      if (any && sAdjustTextRange->ReplaceOrAddLocalCharFeatures(range, changes) == 0)
        changed = true;
    }
    // Released whether or not the run was changed; either may be null when an earlier step failed.
    if (changes != nullptr) cf.Release(changes);
    if (shared != nullptr) cf.Release(shared);
    sAdjustTextRange->Release(range);
    // Without this exit a failing Next could leave the iterator on the same run and adjust it
    // again and again.
    if (sAdjustTextRuns->Next(runs) != 0) break;
  }
  return changed;
}

bool SAdjustment::adjustText(HostArtHandle frame) {
  if (!options.adjustText || sAdjustTextFrame == nullptr || !textSuitesPresent()) return false;
  RunFlags& run = context().run;
  // These flags live in the shared context and are set before the walk starts. Unlike inTextWalk
  // they are not put back afterwards.
  run.richBlackActive = options.convertRichBlack != 0;
  run.overprintBlackActive = options.overprintPureBlack != 0;
  HostATETextRangeRef range = nullptr;
  if (sAdjustTextFrame->GetATETextRange(frame, &range) != 0 || range == nullptr) return false;
  bool changed = false;
  HostATETextRunsIteratorRef runs = nullptr;
  if (sAdjustTextRange->GetTextRuns(range, &runs) == 0 && runs != nullptr) {
    changed = adjustTextRuns(runs, options.adjustFill != 0, options.adjustStroke != 0);
    // The iterator is released before the range it was taken from.
    sAdjustTextRuns->Release(runs);
  }
  sAdjustTextRange->Release(range);
  return changed;
}

}  // namespace qxadjust
