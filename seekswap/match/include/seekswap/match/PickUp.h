// The eyedroppers: a row's values picked up from the selected art (ranges stretched over
// every object, optionally widened by the clearance; other rows from the first object),
// and whether the selection agrees on what the row would take.
#pragma once

#include <cstdint>
#include <vector>

#include "seekswap/match/ArtMatching.h"

namespace seekswap {

struct PickUpOptions {
  bool force = false;  // Name takes a default name; a stroke or fill row adds its paint row
  bool widen = false;  // range rows widened by the clearance
  double clearance = 0;  // per cent, 0..50
};

// Nothing happens for an empty selection. Answers whether the rows changed so that they
// must be laid out again (a paint row's slots, a sub-row added).
bool pickUpCriteriaFromArt(SearchCriteria& c, const std::vector<HostArtHandle>& objects, int32_t id,
                           const PickUpOptions& options, const MatchContext& context);

bool canPickUpAttribute(const SearchCriteria& c, const std::vector<HostArtHandle>& objects,
                        int32_t id, const MatchContext& context);

// The rotation scan of instances: the whole degree (0..359) whose largest circular
// difference from every rotation is least, and that difference rounded up; all within
// 1e-10 of the first: that rotation with tolerance 0. Degrees.
void rotationBaseAndTolerance(const std::vector<double>& radians, double& base, double& tolerance);

}  // namespace seekswap
