// Host path and compound-path art read into Vestora's geometry: compound paths for the
// path geometry library, cubic lists for the effects, host segment lists for the tools,
// and the tests and bounds that work on host paths directly.
#pragma once

#include <vector>

#include "host/DocumentTypes.h"
#include "qxgeom/Types.h"
#include "vestora/helpers/BezierHelpers.h"

namespace vestora {

using qxgeom::BezierAnchor;
using qxgeom::BezierSubpath;
using qxgeom::CompoundPath;

// What appendArtToCompoundPath reads into: the target and whether open paths are closed.
struct CompoundPathReader {
  bool closeOpenPaths = false;
  CompoundPath* target = nullptr;
};

// Appends the path, or the member paths of the compound path, and sets the fill rule
// from the art's style (even-odd or non-zero).
void readArtIntoCompoundPath(HostArtHandle art, CompoundPath& compound, bool closeOpenPaths);
// Appends a path, or each member path of a compound path (last member first); answers
// how many paths were appended, 0 for other art. A failing type query throws ai::Error.
int appendArtToCompoundPath(HostArtHandle art, const CompoundPathReader& reader);
void appendPathArtToCompoundPath(const CompoundPathReader& reader, HostArtHandle path);

// Cubic lists become subpaths; an open subpath's first in-handle and last out-handle
// are (0, 0).
void appendBezierListToCompoundPath(const BezierList& list, CompoundPath& compound);
void appendBezierLoopsToCompoundPath(const std::vector<BezierList>& lists, CompoundPath& compound);

// The path's cubics and closed flag (left alone for paths of fewer than two anchors).
void readPathBezierList(HostArtHandle path, BezierList& list);
// The non-empty cubic lists of a path or of each member path of a compound path.
void readPathSegmentLists(HostArtHandle art, std::vector<BezierList>& lists);
void appendPathSegmentLists(HostArtHandle art, std::vector<std::vector<BezierList>>& listOfLists);
// The path's host segments as one list; a closed path repeats its first segment at the end.
void appendPathArtSegments(HostArtHandle path,
                           std::vector<std::vector<PathSegmentRecord>>& listOfSegmentLists);
// Appends the path's cubics; with `skipPointSegments`, segments that are one point are left out.
void getPathBeziers(HostArtHandle path, std::vector<CubicBezier>& cubics, bool skipPointSegments);

// The art's type; a host error is thrown as ai::Error.
int16_t getArtTypeOrThrow(HostArtHandle art);
bool isZeroLengthPath(HostArtHandle path);
bool isZeroLengthArt(HostArtHandle art);
// Exact bounds of a path's or compound path's cubics: min x, max x, max y, min y.
bool getArtTightBounds(HostArtHandle art, double bounds[4]);
// Point and tangent direction at x, read as segment index plus fraction; answers the angle.
double pathPointAtParameter(HostArtHandle path, double x, GeomPoint& point, double& angle);

// Empties `anchors` and, when the corners of placed or raster art can be read, fills it
// with the four corners (handles on their anchors) and the first corner again.
void placedArtOutline(HostArtHandle art, std::vector<qxgeom::BezierAnchor>& anchors);

}  // namespace vestora
