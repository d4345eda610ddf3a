// The checkup's counting, its list and Fix All.
#include "pathmend/checkup/Checkup.h"

#include <algorithm>

#include "pathmend/ops/Operations.h"

namespace pathmend {

namespace {

bool isDocumentResourceKind(int32_t operation) { return operation >= 10 && operation <= 13; }

bool hasIssues(const CheckupState& state) {
  return std::any_of(state.results.begin(), state.results.end(),
                     [](const CheckupResult& r) { return r.count > 0; });
}

// Fixes every kind with issues once; answers how many kinds were fixed.
int32_t fixFound(CheckupState& state, const OperationWorker& worker, std::string& resultText) {
  int32_t kinds = 0;
  for (CheckupResult& result : state.results) {
    if (result.count <= 0) continue;
    IssueList issues;
    const std::optional<int32_t> done =
        worker(result.operation, result.parameters, state.selection, issues, false);
    if (!done) continue;
    resultText = formatOperationResult(result.operation, state.selection, *done);
    result.count = 0;
    result.text.clear();
    result.issues.clear();
    ++kinds;
  }
  return kinds;
}

}  // namespace

void IssueHighlight::clear() {
  rectangles.clear();
  changed.clear();
  segmentCounts.clear();
  segmentPairs.clear();
}

void runCheckup(const CheckupProfile& profile, CheckupState& state, bool forceDocument,
                bool hasSelection, const OperationWorker& worker) {
  state.temporaryChanges = false;
  state.running = true;
  state.results.clear();
  state.valid = true;
  const bool selectionScope = !forceDocument && hasSelection;
  for (const CheckupEntry& entry : profile.entries) {
    if (state.selection && isDocumentResourceKind(entry.operation)) continue;
    CheckupResult result;
    result.operation = entry.operation;
    result.parameters = entry.parameters;
    const std::optional<int32_t> count =
        worker(entry.operation, entry.parameters, selectionScope, result.issues, true);
    if (!count) continue;  // no worker for the kind yet: no count is claimed
    result.count = *count;
    result.text = formatCheckupCount(entry.operation, result.count);
    result.showable = entry.operation < 10 || entry.operation > 12;
    result.objectIssues = entry.operation <= 9 || entry.operation >= 14;
    state.results.push_back(std::move(result));
  }
  state.running = false;
}

std::vector<CheckupListEntry> checkupListEntries(const CheckupState& state) {
  std::vector<CheckupListEntry> out;
  if (!state.valid) return out;
  for (const CheckupResult& r : state.results)
    if (r.count > 0) out.push_back({r.text, r.operation});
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
    for (int32_t round = 0; options.autofix && round < options.repeatLimit && hasIssues(state);
         ++round) {
      out.kindsFixed += fixFound(state, worker, out.resultText);
      runCheckup(profile, state, !state.manual, hasSelection, worker);
      ++out.reruns;
    }
  } else if (!hasIssues(state)) {
    state.valid = false;
  }
  if (out.kindsFixed > 1) out.undoName = "Fix Multiple Issues";
  state.selectedKind = -1;
  state.highlight.clear();
  return out;
}

}  // namespace pathmend
