// Rejoin Paths: open paths whose end anchors meet within a tolerance joined into single
// paths. Each path in set order grows at its last and its first anchor by absorbing later
// paths one at a time; where several ends are in reach, the one that continues the path most
// smoothly wins by a greedy matching over all of them. The joining runs on entries held in
// memory; the host's side reads the paths that take part and writes the joins.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "pathmend/cleanup/PathSegments.h"
#include "pathmend/pathops/PathTidying.h"

namespace pathmend {

extern const HostBeautifulStrokesSuite* sAIBeautifulStrokes;

// Two paths whose anchor counts add up to more than this are never joined.
inline constexpr int32_t kMaxRejoinedAnchors = 31999;

struct RejoinEntry {
  std::vector<SegmentRecord> segments;  // an open path of two anchors or more
  int32_t style = 0;  // entries of equal values have the same art style
  bool consumed = false;  // absorbed by another entry, or done as a base that absorbed others
  int32_t absorbedBy = -1;  // the entry that took this one in
  int32_t joins = 0;  // entries this one absorbed
};

// An end of an entry: index 0 is its start, any other its last anchor.
struct RejoinItem {
  int32_t entry = 0;
  int32_t anchorCount = 0;
  int32_t end = 0;
  bool isStart() const { return end == 0; }
};

// The direction (0..2π) in which the path leaves its start, or arrives at its last anchor,
// along its handles (the next handle where the end's own lies on the anchor); 0 for fewer
// than two anchors.
double endTangentAngle(const std::vector<SegmentRecord>& segments, bool closed, int32_t end);

// The partner of `reference` among `items`: the greedy matching over every compatible pair
// (anchor counts within kMaxRejoinedAnchors; a start with an end unless different directions
// are allowed), smallest angle first.
std::optional<RejoinItem> chooseRejoinPartner(const RejoinItem& reference,
                                              const std::vector<RejoinItem>& items,
                                              const std::vector<RejoinEntry>& entries,
                                              bool differentDirections);

struct RejoinOptions {
  double tolerance = 0.1;
  double scale = 1.0;  // document distances times this are real points
  bool differentStyles = false;
  bool differentDirections = true;
};

// Joins the entries in place (absorbed ones consumed, their `absorbedBy` set); the number of
// joins.
int32_t rejoinEntries(std::vector<RejoinEntry>& entries, const RejoinOptions& options,
                      CandidateSearch search = CandidateSearch::rtree);

// The host's side. Paths of one anchor, closed paths that are not straight lines and, unless
// `variableWidth`, paths with a variable-width stroke take no part; straight paths that are
// not open two-anchor lines take part as open two-anchor copies of their two places. A joined
// path whose ends then meet within `openPathTolerance` is closed; a selected one has all its
// segments selected. The partners are deleted only once the host took the joined path.
struct RejoinRun {
  RejoinOptions options;
  bool variableWidth = false;
  double openPathTolerance = 0.1;
  double redundantTolerance = 0.01;
};
int32_t rejoinPaths(HostArtSet set, const RejoinRun& run);
// The selected paths, or every path of the document (locked ones as the scope allows); names
// the undo step "Rejoin Paths" when paths were joined.
int32_t runRejoinPaths(bool selection, bool affectLocked, const RejoinRun& run);

// The path's appearance has a stroke whose parameters take their widths from a profile.
bool hasVariableWidthStroke(HostArtHandle path);

}  // namespace pathmend
