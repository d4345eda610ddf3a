// The point and path clean-ups behind their operation numbers.
#include "pathmend/cleanup/CheckableOperations.h"

#include <algorithm>

#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtboardCleanups.h"
#include "pathmend/cleanup/ResourceCleanups.h"
#include "pathmend/cleanup/StructureCleanups.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Routes a numbered clean-up operation to its built-in function or to a worker registered with
// linkOperation. runCheckableOperation is the way in: operations 4, 5 and 10 to 13 run without an
// art set, the others get one from collectOperationArt that is disposed at the end. Options arrive
// as doubles, which are read as switches or clamped to a range. The worker table and the outline
// counter are shared by all calls and outlive them.
bool flag(double value) { return value != 0; }

// The option's range; a NaN reads as the range's low end.
double held(double value, double most) { return value > 0 ? (std::min)(value, most) : 0.0; }

// Operation numbers 0..29 and the worker linked for each (null: none).
std::array<LinkedOperation, 30>& linkedWorkers() {
  // Created on first use with every slot empty, so workers can be linked even while other static
  // objects are still being initialised.
  static std::array<LinkedOperation, 30> table{};
  return table;
}

// Grows by one for each counting run that made temporary outlines and is never reset, so a caller
// learns of a new one by comparing two readings.
uint64_t gTemporaryOutlineCounts = 0;

LinkedOperation linkedWorkerOf(int32_t operation) {
  if (operation < 0 || operation >= 30) return nullptr;
  return linkedWorkers()[static_cast<std::size_t>(operation)];
}

}  // namespace

uint64_t temporaryOutlineCounts() { return gTemporaryOutlineCounts; }

// A number outside 0..29 is ignored, and a second link replaces the first. A worker linked to a
// built-in number is never called, because runCheckableOperation handles those numbers before it
// looks at the table.
void linkOperation(LinkedOperation worker, int32_t operation) {
  if (operation >= 0 && operation < 30)
    linkedWorkers()[static_cast<std::size_t>(operation)] = worker;
}

// The numbers listed are built in; 14, 17, 18 and 20 to 29 count only once a worker is linked.
bool isOperationLinked(int32_t operation) {
  switch (operation) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 19: return true;
    default: return linkedWorkerOf(operation) != nullptr;
  }
}

// An empty optional means that nothing handles the number, and issues is then left untouched. A
// handled operation that finds nothing returns 0.
std::optional<int32_t> runCheckableOperation(int32_t operation, const std::array<double, 3>& p,
                                             const OperationRun& run, IssueList& issues,
                                             bool countOnly) {
  if (!isOperationLinked(operation)) return std::nullopt;
  issues.clear();
  // Text measured by outlines made for the while leaves nothing a count should undo.
  bool temporaryOutlines = false;
  // The destructor does the counting so that every return below is covered. It holds the flag by
  // reference because the flag is set only later, by the operation itself.
  struct NoteOutlines {
    const bool& made;
    bool counting;
    ~NoteOutlines() {
      if (made && counting) ++gTemporaryOutlineCounts;
    }
  } note{temporaryOutlines, countOnly};
  const auto silenceCount = [&](int32_t done) {
    // The operation has already run when this is reached, since its result is the argument; only
    // then is the outline flag final.
    if (countOnly && temporaryOutlines && sAIUndo != nullptr) sAIUndo->SetSilent(1);
    return done;
  };
  if (operation == 4)
    return removeUnnecessaryClipGroups(flag(p[0]), issues, !run.selection, run.affectLocked,
                                       temporaryOutlines, countOnly);
  if (operation == 5)
    return removeUnnecessaryGroups(issues, !run.selection, run.affectLocked, countOnly);
  if (operation == 10) return removeUnusedSymbols(countOnly);
  if (operation == 11) return removeUnusedSwatches(countOnly);
  if (operation == 12) return removeUnusedGraphicStyles(countOnly);
  if (operation == 13) {
    std::vector<HostRealRect> found;
    const int32_t done =
        removeUnusedArtboards(flag(p[0]), flag(p[1]), found, temporaryOutlines, countOnly);
    // The checkup marks an artboard by its corners.
    for (const HostRealRect& r : found) {
      CheckupIssue issue;
      issue.markers = {{r.left, r.top}, {r.right, r.bottom}};
      issues.push_back(issue);
    }
    return silenceCount(done);
  }
  HostArtSet set = nullptr;
  uint64_t count = 0;
  if (!collectOperationArt(operation, run.selection, run.affectLocked, set, count) ||
      set == nullptr)
    return 0;
  int32_t done = 0;
  switch (operation) {
    case 0: done = removeStrayPoints(set, issues, countOnly); break;
    // held keeps the option within 0 to 0.1: 0.5 becomes 0.1 and -1 becomes 0.
    case 1: done = removeUnneededPoints(flag(p[0]), held(p[1], 0.1), set, issues, countOnly); break;
    case 2: done = removeRedundantPoints(held(p[0], 1.0), set, issues, countOnly); break;
    case 3: done = removeEmptyTextPaths(set, issues, countOnly); break;
    case 7: done = removeUnpaintedPaths(set, flag(p[0]), issues, countOnly); break;
    case 15:
      done = closeBarelyOpenPaths(held(p[0], 6.0), run.redundantTolerance, set, issues, countOnly);
      break;
    case 16: done = closeFilledUnstrokedPaths(set, issues, countOnly); break;
    case 6: done = removeUnnecessaryCompoundPaths(set, issues, countOnly); break;
    case 9:
      done =
          silenceCount(removeOffArtboardArt(set, flag(p[0]), issues, temporaryOutlines, countOnly));
      break;
    case 8: done = removeDuplicateArt(set, issues, flag(p[0]), countOnly); break;
    case 19: done = removeZeroOpacities(set, issues, countOnly); break;
    default:
      // A worker that returns no value counts as having done nothing.
      if (const LinkedOperation worker = linkedWorkerOf(operation))
        done = worker(operation, p, run, set, issues, countOnly).value_or(0);
      break;
  }
  // The cases above break instead of returning, so that the set is released here for each of them.
  sAIArtSet->DisposeArtSet(&set);
  return done;
}

}  // namespace pathmend
