// The checkup: every entry of a profile counted without changing the document, the results
// it lists, and Fix All with its reruns. The panel shows and starts it; the counting and
// fixing go through one worker that runs an operation by number (the module passes the
// clean-ups' entry point, tests pass their own).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pathmend/cleanup/PointCleanups.h"
#include "pathmend/shell/CheckupProfile.h"
#include "pathmend/shell/IssueRects.h"

namespace pathmend {

struct CheckupResult {
  int32_t operation = 0;
  std::array<double, 3> parameters{};
  std::string text;  // the count text, empty for no issues
  bool showable = false;  // Show can mark the issues (all kinds but 10, 11 and 12)
  int32_t count = 0;
  bool objectIssues = false;  // kinds 0 to 9 and 14 to 21
  IssueList issues;
  std::vector<HostRealRect> artboards;  // the unused artboards' rectangles
};

// What the annotator marks: issue rectangles (a point when left equals right and top
// bottom; left 99999 and right -99999 for an issue that is gone), a changed bit each, and
// the straight pieces of the issues made of segments.
struct IssueHighlight {
  std::vector<HostRealRect> rectangles;
  std::vector<bool> changed;
  std::vector<int32_t> segmentCounts;
  std::vector<std::array<HostRealPoint, 2>> segmentPairs;
  void clear();
  bool empty() const { return rectangles.empty(); }
};

struct CheckupState {
  bool valid = false;  // the results describe the document
  bool manual = false;  // started by the user
  bool selection = false;  // the checkup looked at the selection only
  std::vector<CheckupResult> results;
  int32_t selectedKind = -1;
  IssueHighlight highlight;
  bool temporaryChanges = false;  // a counting worker changed the artwork for a while
  bool running = false;
  int32_t shownInstance = -1;  // the issue Show marked last, -1 before the first click
  int32_t pathsTooLong = 0;  // paths the checks passed by: more anchors than the host counts
};

// Runs one operation by number: counting into `issues` or fixing; nullopt when the
// operation has no worker yet (its entry is then left out of the results).
using OperationWorker =
    std::function<std::optional<int32_t>(int32_t operation, const std::array<double, 3>& parameters,
                                         bool selection, IssueList& issues, bool countOnly)>;

// Counts every entry of the profile in order; kinds 10 to 13 are skipped for a selection
// checkup. The scope is the selection when `forceDocument` is off and `hasSelection`. A
// result is kept for every entry counted, also with no issues.
void runCheckup(const CheckupProfile& profile, CheckupState& state, bool forceDocument,
                bool hasSelection, const OperationWorker& worker);

// The results list: one entry per kind with issues (its count text, its operation number
// as id), then the entry of the paths too long to check (id kPathsTooLongEntry) when there
// are such paths, or else, with no kind listed, the one no-issues entry (id -1); nothing
// while the state is not valid.
struct CheckupListEntry {
  std::string text;
  int32_t id = -1;
};
inline constexpr int32_t kPathsTooLongEntry = -2;
std::vector<CheckupListEntry> checkupListEntries(const CheckupState& state);
// "Manual Checkup Results:", "Auto Checkup Results:", or empty while not valid.
std::string checkupHeader(const CheckupState& state);

// The explanation of a listed kind (-1: the no-issues entry, in the checkup's words).
std::string issueDescriptionText(const CheckupState& state, int32_t kind);

// What the panel shows after the user changed the list's selection (the ids of the selected
// entries, in list order): the explanation, and which buttons work. No kind stays marked.
struct ListSelectionView {
  std::string explanation;
  bool showEnabled = false;
  bool fixEnabled = false;  // Fix Selected and Fix All
};
ListSelectionView onResultsListChanged(CheckupState& state, const std::vector<int32_t>& selected);

// Show on the selected kind: the next issue after the one shown last (wrapping), the one
// before it (Alt), or every issue (Shift). Each issue's marks are read from the document as
// it is now: a mark for an issue that is gone, a changed bit for a path whose anchor count
// is no longer the one counted. Answers whether some mark is of an issue still there.
enum class ShowStep { Next, Back, All };
bool showIssues(CheckupState& state, ShowStep step);
// The mark of an issue that no longer exists.
inline constexpr HostRealRect kVanishedMark{99999, 99999, -99999, -99999};
bool isVanishedMark(const HostRealRect& r);


struct FixAllOptions {
  bool rerun = false;  // check again after fixing
  bool autofix = false;  // and fix again what the rerun finds
  int32_t repeatLimit = 3;
};
struct FixOutcome {
  int32_t kindsFixed = 0;  // over every round
  int32_t reruns = 0;  // checkups run after fixing
  std::string resultText;  // the last fix's result text
  std::string undoName;  // "Fix Multiple Issues" when more than one kind was fixed
};
// Fixes the kinds of the selected entries; the state is no longer valid once nothing is
// left to fix.
FixOutcome fixSelectedIssues(CheckupState& state, const std::vector<int32_t>& kinds,
                             const OperationWorker& worker);

// Fixes every kind the checkup found (the caller unlocks the locked layers around it unless
// the checkup looked at the selection). With a rerun the state is the last checkup's;
// without, the state is no longer valid once nothing is left to fix.
FixOutcome fixAllIssues(const CheckupProfile& profile, CheckupState& state,
                        const FixAllOptions& options, bool hasSelection,
                        const OperationWorker& worker);

}  // namespace pathmend
