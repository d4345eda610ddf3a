// Super Smart Remove Points on the document: the paths of the scope read, worked on by
// the threads and written back, with the progress display and the undo step.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "pathmend/cleanup/StrayArt.h"
#include "pathmend/pathops/SuperSmartRemove.h"

namespace pathmend {

// The anchors removed from the paths (those of more than two anchors take part). Paths
// keep their closed flag and, when they were selected, their selection. Nothing is
// written when the work could not start its threads (0).
int32_t superSmartRemove(const std::vector<HostArtHandle>& paths, double tolerance,
                         bool protectCorners, const SmartRemoveThreads& threads);

// The selected paths, or every path of the document when nothing is selected (locked
// ones as the scope allows); names the undo step "Super Smart Remove" when anchors went.
int32_t runSuperSmartRemove(const CleanupScope& scope, double tolerance, bool protectCorners,
                            const SmartRemoveThreads& threads);

}  // namespace pathmend
