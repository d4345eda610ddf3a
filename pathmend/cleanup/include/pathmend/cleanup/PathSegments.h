// A path's segments as a list, and the geometry comparisons of the clean-ups. Every read
// and write of a whole path is one host call.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"

namespace pathmend {

struct SegmentRecord {
  double x = 0, y = 0;  // anchor
  double inX = 0, inY = 0;
  double outX = 0, outY = 0;
  bool corner = false;
};

// The most segments a path holds (the host counts them in 16 bits).
inline constexpr int32_t kMaxPathSegments = 32767;

SegmentRecord toSegmentRecord(const HostPathSegment& segment);
HostPathSegment toHostSegment(const SegmentRecord& record);

// Appends the path's segments to `list`, reversed first when asked (order reversed, in and
// out handles swapped, corner flags kept).
void readPathSegments(HostArtHandle path, std::vector<SegmentRecord>& list, bool reverse);

enum class WriteResult { Written, Disposed, TooManySegments, HostFailed };
// Replaces all segments of the path by `list`; an empty list disposes of the path. A list
// longer than kMaxPathSegments is refused and the path keeps its segments.
WriteResult writePathSegments(HostArtHandle path, const std::vector<SegmentRecord>& list);

// Path b read backwards equals path a anchor by anchor (within 1e-6; the start anchor of a
// closed path is not rotated).
bool isReversedPathCopy(HostArtHandle a, HostArtHandle b);
// Two paths, or two compound paths, with the same geometry in either direction.
bool artsHaveSameGeometry(HostArtHandle a, HostArtHandle b);

// A path of corner anchors without handles on exactly two positions (Rejoin Paths);
// `openTwoPoint` tells an open two-anchor path. Outputs stay unwritten for one anchor.
bool checkRejoinEndpoint(HostArtHandle path, HostRealPoint& first, HostRealPoint& second,
                         bool& openTwoPoint);

// Two paths of the same anchor count and closed state whose six coordinates per segment
// differ by at most 0.002; a closed path is also tried from each of its other anchors
// (the reversed direction is not).
bool pathsMatchWithin(HostArtHandle a, HostArtHandle b);

// Both handles exactly on the anchor (a NaN coordinate answers false).
bool segmentHasNoHandles(const HostPathSegment& segment);
// Same length and each of the six coordinates within `tolerance`; corner flags ignored.
bool segmentListsMatch(const std::vector<SegmentRecord>& a, const std::vector<SegmentRecord>& b,
                       double tolerance);
// The rectangle of the four control points, y up (top is the greatest y).
void bezierControlBounds(const HostRealBezier& cubic, HostRealRect& bounds);
// The rectangle that marks `art` on the canvas: the control-point bounds of the single
// segment of an open two-anchor guide (its host bounds would be flat), else the host's art
// bounds. False when the host gives neither.
bool readStraightLinePath(HostArtHandle art, HostRealRect& bounds);

}  // namespace pathmend
