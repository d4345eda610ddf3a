// The checkup's counting, its list and Fix All.
#include "pathmend/checkup/Checkup.h"

#include <algorithm>

#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/PathSegments.h"
#include "pathmend/ops/LongPaths.h"
#include "pathmend/ops/Operations.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

bool isDocumentResourceKind(int32_t operation) { return operation >= 10 && operation <= 13; }

// Kinds with a count of 0 stay in the results, so an empty list is not the test for having no
// issues.
bool hasIssues(const CheckupState& state) {
  return std::any_of(state.results.begin(), state.results.end(),
                     [](const CheckupResult& r) { return r.count > 0; });
}

// Where a kind's fix comes: the checkup's order, but the removal of unnecessary handles
// (21) right after the retraction of short handles (14). Both straighten segments, which
// Axis-Align Paths (18) then looks at, and leave anchors with one handle or none, whose
// type Consistent Point Types (20) then sets.
int32_t fixRank(int32_t operation) { return operation == 21 ? 2 * 14 + 1 : 2 * operation; }

// The fixes that move anchors or handles, and the kinds whose issues they can make.
bool reshapesPaths(int32_t operation) {
  return operation == 1 || operation == 2 || (operation >= 14 && operation <= 17) ||
         operation == 21;
}
bool madeByReshaping(int32_t operation) { return operation == 18 || operation == 20; }

// Fixes every kind with issues once (of `only` when given), in fix order; answers how many
// kinds were fixed. Fixing all, a kind the checkup found clean is counted again after a
// fix that reshaped paths, and fixed when that fix made issues of it.
int32_t fixFound(CheckupState& state, const OperationWorker& worker, std::string& resultText,
                 const std::vector<int32_t>* only = nullptr) {
  // Pointers are sorted rather than the results, so the list keeps the profile's order while the
  // fixes run in theirs.
  std::vector<CheckupResult*> order;
  for (CheckupResult& result : state.results) order.push_back(&result);
  std::stable_sort(order.begin(), order.end(), [](const CheckupResult* a, const CheckupResult* b) {
    return fixRank(a->operation) < fixRank(b->operation);
  });
  int32_t kinds = 0;
  bool reshaped = false;
  for (CheckupResult* result : order) {
    if (only != nullptr && std::find(only->begin(), only->end(), result->operation) == only->end())
      continue;
    if (result->count <= 0) {
      // Example: 14 fixes three paths and 18 had a count of 0. As paths were reshaped, 18 is
      // counted again, and if that finds two issues it falls through to the fix below. Kinds
      // chosen by the user are never widened this way.
      if (only != nullptr || !reshaped || !madeByReshaping(result->operation)) continue;
      IssueList made;
      const std::optional<int32_t> again =
          worker(result->operation, result->parameters, state.selection, made, true);
      if (!again || *again <= 0) continue;
    }
    // The last argument tells the worker to count (true) or to fix (false). The fix gets a list of
    // its own, so the issues of the checkup stay untouched if there is no worker.
    IssueList issues;
    const std::optional<int32_t> done =
        worker(result->operation, result->parameters, state.selection, issues, false);
    if (!done) continue;
    // Each kind overwrites the text, so the caller ends up with that of the last kind fixed.
    resultText = formatOperationResult(result->operation, state.selection, *done);
    if (operationReadsAnchors(result->operation))
      resultText = withPathsTooLong(resultText, countPathsTooLongToCheck(state.selection));
    reshaped = reshaped || (*done > 0 && reshapesPaths(result->operation));
    // The entry is emptied but not removed: its handles and anchor indices describe art from
    // before the fix, while its parameters are still needed if a later call counts the kind again.
    result->count = 0;
    result->text.clear();
    result->issues.clear();
    ++kinds;
  }
  return kinds;
}

bool artAlive(HostArtHandle art) {
  return art != nullptr && sAIArt != nullptr && sAIArt->ValidArt(art, 1) != 0;
}

// The path's anchors now, -1 when it is gone or no path.
int32_t anchorsNow(HostArtHandle art) {
  int16_t n = 0;
  if (!artAlive(art) || pluginbase::artType(art) != hostart::kPath || sAIPath == nullptr ||
      sAIPath->GetPathSegmentCount(art, &n) != 0)
    return -1;
  return n;
}

// A rectangle without width or height stands for a point; the drawing code tells points from
// frames by this.
HostRealRect pointMark(const HostRealPoint& p) { return {p.h, p.v, p.h, p.v}; }

// The three lists are parallel and must grow together. The segment pairs are kept apart: a mark's
// pairs start after the sum of the counts of the marks before it.
void addMark(IssueHighlight& h, const HostRealRect& r, bool changed, int32_t segments = 0) {
  h.rectangles.push_back(r);
  h.changed.push_back(changed);
  h.segmentCounts.push_back(segments);
}

// The marks of one issue of `operation`.
void markIssue(IssueHighlight& h, int32_t operation, const CheckupIssue& issue) {
  const int32_t now = anchorsNow(issue.art);
  // Only the number of anchors is compared: a path that went from 5 anchors to 4 is changed, one
  // whose anchors merely moved is not.
  const bool changed = now >= 0 && now != issue.anchorCount;
  if (!issue.anchors.empty()) {
    for (size_t i = 0; i < issue.anchors.size(); ++i) {
      const int16_t index = issue.anchors[i];
      HostPathSegment s{};
      // An anchor index past the present end has nothing to point at. One mark is still added per
      // anchor, so the drawing can say that some issues are gone.
      if (now < 0 || index >= now) {
        // A position stored by the checkup takes precedence over the anchor's present place.
        addMark(h, kVanishedMark, false);
      } else if (i < issue.markers.size()) {
        addMark(h, pointMark(issue.markers[i]), changed);
      } else if (sAIPath->GetPathSegments(issue.art, index, 1, &s) == 0) {
        addMark(h, pointMark(s.p), changed);
      } else {
        addMark(h, kVanishedMark, false);
      }
    }
    return;
  }
  HostRealRect bounds{};
  if (!issue.segments.empty()) {
    // The bounds become the rectangle that goes with the segments, so without them the whole issue
    // counts as vanished and no pairs are added.
    if (!artAlive(issue.art) || !readStraightLinePath(issue.art, bounds)) {
      addMark(h, kVanishedMark, false);
      return;
    }
    for (int16_t index : issue.segments) {
      HostPathSegment s[2]{};
      // The segment after the last anchor leads back to the first: with 4 anchors, index 3 pairs
      // with 0.
      const int16_t next = static_cast<int16_t>(index + 1 < now ? index + 1 : 0);
      if (index < now && sAIPath->GetPathSegments(issue.art, index, 1, &s[0]) == 0 &&
          sAIPath->GetPathSegments(issue.art, next, 1, &s[1]) == 0)
        h.segmentPairs.push_back({s[0].p, s[1].p});
      else h.segmentPairs.push_back({HostRealPoint{99999, 99999}, HostRealPoint{-99999, -99999}});
    }
    addMark(h, bounds, changed, static_cast<int32_t>(issue.segments.size()));
    return;
  }
  // An object issue: gone with the object, and when what made it an issue has gone.
  const bool gone = !artAlive(issue.art) || (operation == 0 && now != 1) ||
                    ((operation == 15 || operation == 16) && pluginbase::isClosedPath(issue.art));
  if (gone || !readStraightLinePath(issue.art, bounds)) addMark(h, kVanishedMark, false);
  else addMark(h, bounds, false);
}

}  // namespace

// These inverted edges cannot come from real bounds, where left is not greater than right.
bool isVanishedMark(const HostRealRect& r) { return r.left == 99999 && r.right == -99999; }

std::string issueDescriptionText(const CheckupState& state, int32_t kind) {
  if (kind == kPathsTooLongEntry)
    return "These paths have more than 32,767 anchors, more than can be read; they were not "
           "checked.";
  if (kind == -1)
    return state.selection
               ? "The current selection has no issues based upon the profile used to check it."
               : "This document has no issues based upon the profile used to check it.";
  return std::string(operationDescription(kind));
}

ListSelectionView onResultsListChanged(CheckupState& state, const std::vector<int32_t>& selected) {
  ListSelectionView view;
  if (selected.size() == 1) {
    view.explanation = issueDescriptionText(state, selected[0]);
    const auto r = std::find_if(state.results.begin(), state.results.end(),
                                [&](const CheckupResult& x) { return x.operation == selected[0]; });
    // A kind that is in the list but not in the results, such as the entry for paths too long to
    // read, cannot be shown.
    view.showEnabled = r != state.results.end() && r->showable;
  } else {
    view.explanation = "Select a single checkup issue for additional information.";
  }
  const std::vector<CheckupListEntry> entries = checkupListEntries(state);
  // The first entry has id -1 when the list only says that there are no issues, so there is
  // nothing to fix.
  view.fixEnabled = !selected.empty() && !entries.empty() && entries[0].id >= 0;
  // The kind is left unselected here, so the caller must set it before showIssues can find a
  // result.
  state.selectedKind = -1;
  state.shownInstance = -1;
  state.highlight.clear();
  return view;
}

FixOutcome fixSelectedIssues(CheckupState& state, const std::vector<int32_t>& kinds,
                             const OperationWorker& worker) {
  FixOutcome out;
  out.kindsFixed = fixFound(state, worker, out.resultText, &kinds);
  // Once nothing is left the results are dropped rather than shown as "No issues", which would
  // claim a check that has not been made since the fix.
  if (!hasIssues(state)) state.valid = false;
  if (out.kindsFixed > 1) out.undoName = "Fix Multiple Issues";
  state.selectedKind = -1;
  state.shownInstance = -1;
  state.highlight.clear();
  return out;
}

// Fills the highlight that drawIssueAnnotation draws. The answer is false when every mark has
// vanished, yet the marks stay in the highlight, so the drawing can explain why nothing is shown.
bool showIssues(CheckupState& state, ShowStep step) {
  state.highlight.clear();
  const auto result =
      std::find_if(state.results.begin(), state.results.end(),
                   [&state](const CheckupResult& r) { return r.operation == state.selectedKind; });
  if (result == state.results.end() || !result->showable || result->count <= 0) return false;
  // Operation 13 keeps its places as artboard rectangles and the others as issues, so the total
  // comes from the list that is going to be indexed, not from the count.
  const auto total = static_cast<int32_t>(result->operation == 13 ? result->artboards.size()
                                                                  : result->issues.size());
  if (total == 0) return false;
  const auto mark = [&](int32_t i) {
    if (result->operation == 13)
      addMark(state.highlight, result->artboards[static_cast<size_t>(i)], false);
    else markIssue(state.highlight, result->operation, result->issues[static_cast<size_t>(i)]);
  };
  if (step == ShowStep::All) {
    for (int32_t i = 0; i < total; ++i) mark(i);
  } else {
    int32_t& at = state.shownInstance;
    // Stepping wraps at both ends. With 3 issues and none shown yet (-1), Next goes 0, 1, 2, 0
    // while the other direction starts at 2.
    if (step == ShowStep::Next) at = at < 0 || at + 1 >= total ? 0 : at + 1;
    else at = at <= 0 ? total - 1 : at - 1;
    mark(at);
  }
  return std::any_of(state.highlight.rectangles.begin(), state.highlight.rectangles.end(),
                     [](const HostRealRect& r) { return !isVanishedMark(r); });
}

void IssueHighlight::clear() {
  rectangles.clear();
  changed.clear();
  segmentCounts.clear();
  segmentPairs.clear();
}

void runCheckup(const CheckupProfile& profile, CheckupState& state, bool forceDocument,
                bool hasSelection, const OperationWorker& worker) {
  state.temporaryChanges = false;
  // While this is set, drawIssueAnnotation draws the running message or nothing, never the old
  // marks.
  state.running = true;
  state.results.clear();
  state.valid = true;
  state.shownInstance = -1;
  const bool selectionScope = !forceDocument && hasSelection;
  state.pathsTooLong = 0;
  bool readsAnchors = false;
  // The counts change nothing: the kinds that work on the same art share its collection.
  const OperationSetReuse reuse;
  for (const CheckupEntry& entry : profile.entries) {
    if (state.selection && isDocumentResourceKind(entry.operation)) continue;
    CheckupResult result;
    result.operation = entry.operation;
    result.parameters = entry.parameters;
    const std::optional<int32_t> count =
        worker(entry.operation, entry.parameters, selectionScope, result.issues, true);
    if (!count) continue;  // no worker for the kind yet: no count is claimed
    readsAnchors = readsAnchors || operationReadsAnchors(entry.operation);
    result.count = *count;
    result.text = formatCheckupCount(entry.operation, result.count);
    // Kinds 10 to 12 have no place in the artwork to show. Kind 13 can be shown, by its artboards,
    // although it is no object issue.
    result.showable = entry.operation < 10 || entry.operation > 12;
    result.objectIssues = entry.operation <= 9 || entry.operation >= 14;
    // Kinds with no issues are stored too: Fix All needs their parameters to count them again
    // after paths were reshaped.
    state.results.push_back(std::move(result));
  }
  if (readsAnchors) state.pathsTooLong = countPathsTooLongToCheck(selectionScope);
  state.running = false;
}

std::vector<CheckupListEntry> checkupListEntries(const CheckupState& state) {
  std::vector<CheckupListEntry> out;
  // No entries at all means no valid results, as opposed to the single "No issues" entry of a
  // checkup that found nothing.
  if (!state.valid) return out;
  for (const CheckupResult& r : state.results)
    if (r.count > 0) out.push_back({r.text, r.operation});
  if (state.pathsTooLong > 0)
    out.push_back({pathsTooLongText(state.pathsTooLong), kPathsTooLongEntry});
  if (out.empty())
    out.push_back({state.selection ? "No issues in selection" : "No issues in document", -1});
  return out;
}

std::string checkupHeader(const CheckupState& state) {
  if (!state.valid) return {};
  return state.manual ? "Manual Checkup Results:" : "Auto Checkup Results:";
}

FixOutcome fixAllIssues(const CheckupProfile& profile, CheckupState& state,
                        const FixAllOptions& options, bool hasSelection,
                        const OperationWorker& worker) {
  FixOutcome out;
  out.kindsFixed = fixFound(state, worker, out.resultText);
  if (options.rerun) {
    // A manual checkup looks where it looked before; an automatic one at the document.
    runCheckup(profile, state, !state.manual, hasSelection, worker);
    ++out.reruns;
    // Each round fixes and then checks, so the results describe the document after the last fix.
    // With a limit of 3 there are at most 4 checkups, and the loop ends early once one finds
    // nothing.
    for (int32_t round = 0; options.autofix && round < options.repeatLimit && hasIssues(state);
         ++round) {
      out.kindsFixed += fixFound(state, worker, out.resultText);
      runCheckup(profile, state, !state.manual, hasSelection, worker);
      ++out.reruns;
    }
  } else if (!hasIssues(state)) {
    state.valid = false;
  }
  // The kinds are summed over the rounds, so one kind fixed in two rounds also gets the name for
  // multiple issues.
  if (out.kindsFixed > 1) out.undoName = "Fix Multiple Issues";
  state.selectedKind = -1;
  state.shownInstance = -1;
  state.highlight.clear();
  return out;
}

}  // namespace pathmend
