// The operation dispatchers around the workers.
#include "pathmend/checkup/Dispatch.h"

#include <algorithm>

#include "pathmend/ops/LongPaths.h"
#include "pathmend/ops/Operations.h"
#include "pathmend/ops/Replay.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/HostUIHelpers.h"

namespace pathmend {

namespace {

bool isCheckable(int32_t operation) { return operation >= 0 && operation < kCheckableCount; }

// Removes the entry outright, unlike the checkup's own fixes, which keep it with a count of 0.
void dropResult(CheckupState& checkup, int32_t operation) {
  std::erase_if(checkup.results,
                [operation](const CheckupResult& r) { return r.operation == operation; });
}

// Steps common to both dispatchers: the worker, the undo step, the result text.
std::optional<int32_t> runFix(const CheckupEntry& entry, bool selection, std::string& resultText,
                              const OperationWorker& worker) {
  IssueList issues;
  const std::optional<int32_t> count =
      worker(entry.operation, entry.parameters, selection, issues, false);
  // Without a worker the previous result text and undo name are left as they were.
  if (!count) return count;
  const std::string_view undo = undoNameOfCode(codeOfOperation(entry.operation));
  // A run that fixed nothing leaves the undo name alone, as does an operation without a name; the
  // result text is written in both cases.
  if (*count > 0 && !undo.empty()) pluginbase::setUndoRedoNames(std::string(undo).c_str());
  resultText = formatOperationResult(entry.operation, selection, *count);
  // Counted after the worker has run, so the number added to the text is that of the art as the
  // fix left it.
  if (operationReadsAnchors(entry.operation))
    resultText = withPathsTooLong(resultText, countPathsTooLongToCheck(selection));
  return count;
}

}  // namespace

std::optional<int32_t> runOperationFromAction(bool selection, const CheckupEntry& entry,
                                              bool refresh, DispatchState state,
                                              const OperationWorker& worker,
                                              const DispatchHooks& hooks) {
  // Ends before any state is touched, so a number such as -1 or one past the checkable range
  // cannot set the selection flag or reach the worker.
  if (!isCheckable(entry.operation)) return 0;
  if (entry.operation <= 6) state.ignoreNextSelectionChange = true;
  const std::optional<int32_t> count = runFix(entry, selection, state.resultText, worker);
  if (!count) return count;
  if (hooks.showResult) hooks.showResult(state.resultText);
  const bool listed =
      std::any_of(state.checkup.results.begin(), state.checkup.results.end(),
                  [&entry](const CheckupResult& r) { return r.operation == entry.operation; });
  // The entry goes even when the count is 0, since the operation has now been run and the old
  // count no longer holds.
  if (listed) {
    dropResult(state.checkup, entry.operation);
    const int32_t op = entry.operation;
    if ((op == 17 || op == 18 || op == 20 || op == 21) && hooks.rebuildResults)
      hooks.rebuildResults();
  }
  const int32_t code = codeOfOperation(entry.operation);
  // Recorded after the worker has answered, with the entry's parameters turned back into the
  // action's options, so a replay runs with the same settings.
  recordAction(code,
               recordedValuesOf(code, optionsOfParameters(entry.operation, entry.parameters)));
  if (refresh && hooks.rebuildResults) hooks.rebuildResults();
  return count;
}

// Leaves the selection flag alone and takes no hooks; the caller has to update the panel itself.
std::optional<int32_t> fixIssueKind(const CheckupEntry& entry, bool selection, DispatchState state,
                                    const OperationWorker& worker) {
  if (!isCheckable(entry.operation)) return 0;
  const std::optional<int32_t> count = runFix(entry, selection, state.resultText, worker);
  dropResult(state.checkup, entry.operation);
  return count;
}

void fixUsingProfile(const CheckupProfile& profile, bool selection, DispatchState state,
                     const OperationWorker& worker, const DispatchHooks& hooks) {
  // Cleared before the first entry runs, so a list rebuilt from a hook during the loop does not
  // offer old results.
  state.checkup.valid = false;
  for (const CheckupEntry& entry : profile.entries)
    static_cast<void>(runOperationFromAction(selection, entry, false, state, worker, hooks));
  // Comes after the loop because each entry that fixed something has set its own undo name, which
  // this one replaces.
  pluginbase::setUndoRedoNames("Fix Using Profile");
  if (hooks.rebuildResults) hooks.rebuildResults();
}

const CheckupProfile* profileNamed(const std::vector<CheckupProfile>& profiles,
                                   std::u16string_view name) {
  // Exact names are tried over the whole list first, so a longer name that is cut to the same text
  // cannot win over a later exact match. The pointer returned leads into the caller's list and
  // holds only while that list is unchanged.
  for (const CheckupProfile& p : profiles)
    if (std::u16string_view(p.name.data()) == name) return &p;
  // A stored name keeps 63 units of a profile's 64.
  for (const CheckupProfile& p : profiles)
    if (keptName(p.name.data()) == name) return &p;
  return profiles.empty() ? nullptr : &profiles.front();
}

}  // namespace pathmend
