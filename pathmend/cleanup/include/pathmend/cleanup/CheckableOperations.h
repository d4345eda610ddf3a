// The checkable operations this module carries out, by operation number, with a profile
// entry's three parameters: one entry point for the checkup's counts, its fixes and the
// replay of recorded actions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pathmend/cleanup/PointCleanups.h"

namespace pathmend {

// The run's scope and the options that are not parameters of the operation.
struct OperationRun {
  bool selection = false;  // the selected art, else the document's
  bool affectLocked = false;  // the document's locked art too
  double redundantTolerance = 0.01;  // merges the ends that Close Open Paths joins
  double documentScale = 1.0;  // document distances times this are real points
};

// The workers of operations whose code lives above the clean-ups (the path tidying):
// installed by the module, asked by runCheckableOperation. Each answers like it.
using LinkedOperation = std::optional<int32_t> (*)(int32_t operation,
                                                   const std::array<double, 3>& parameters,
                                                   const OperationRun& run, HostArtSet set,
                                                   IssueList& issues, bool countOnly);
void linkOperation(LinkedOperation worker, int32_t operation);
template <std::size_t N>
void linkOperations(LinkedOperation worker, const std::array<int32_t, N>& operations) {
  for (const int32_t operation : operations) linkOperation(worker, operation);
}

// The operation has a worker here.
bool isOperationLinked(int32_t operation);

// How many counts so far made temporary outlines of text to measure it (made and deleted
// again, a silent step): a check that made some changed the document by itself alone.
uint64_t temporaryOutlineCounts();

// Runs the operation on its art set: counting (issues appended) or changing the document.
// Tolerances are held to the ranges the options allow. Nullopt for an operation without a
// worker here ("not handled"); 0 when there is nothing to work on.
std::optional<int32_t> runCheckableOperation(int32_t operation,
                                             const std::array<double, 3>& parameters,
                                             const OperationRun& run, IssueList& issues,
                                             bool countOnly);

}  // namespace pathmend
