// The dispatchers every user command of a checkable operation goes through: the panel's
// menu entries and buttons, the checkup's fixes and a fix by a whole profile. Each runs the
// operation's worker on the art of the scope, names the undo step, writes the result text,
// keeps the checkup's results current and records the action while the host records.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pathmend/checkup/Checkup.h"
#include "pathmend/shell/CheckupProfile.h"

namespace pathmend {

// What the plug-in does around a dispatcher; an empty hook does nothing.
struct DispatchHooks {
  std::function<void(const std::string& text)> showResult;  // the panel's result line
  std::function<void()> rebuildResults;  // the panel's results list
};

// The state a dispatcher changes besides the document.
struct DispatchState {
  CheckupState& checkup;
  std::string& resultText;
  // Set before operations 0 to 6 so that the selection change they make is not taken
  // for a user's edit.
  bool& ignoreNextSelectionChange;
};

// Runs a checkable operation (0..21) as a user command with the entry's parameters:
// undo step, result text, the operation's entry dropped from the checkup results (the
// list rebuilt at once for 17, 18, 20 and 21, and after the run with `refresh`), the
// action recorded. Other numbers answer 0 and change nothing; a worker that is not linked
// answers nullopt and nothing is named, written or recorded.
std::optional<int32_t> runOperationFromAction(bool selection, const CheckupEntry& entry,
                                              bool refresh, DispatchState state,
                                              const OperationWorker& worker,
                                              const DispatchHooks& hooks = {});

// Fixes one issue kind for the checkup: as runOperationFromAction but the result is not
// shown (the caller shows it), nothing is recorded and the selection change counts; the
// kind's entry always leaves the results.
std::optional<int32_t> fixIssueKind(const CheckupEntry& entry, bool selection, DispatchState state,
                                    const OperationWorker& worker);

// Runs every entry of the profile in order as user commands without refreshing; the
// results are no longer valid, the undo step is "Fix Using Profile" and the list is
// rebuilt once at the end.
void fixUsingProfile(const CheckupProfile& profile, bool selection, DispatchState state,
                     const OperationWorker& worker, const DispatchHooks& hooks = {});

// The profile of the list whose name equals `name`, or the first ("[Check All Issues]")
// when none does; null for an empty list.
const CheckupProfile* profileNamed(const std::vector<CheckupProfile>& profiles,
                                   std::u16string_view name);

}  // namespace pathmend
