// Outlines of art for previews and marquees: the quadrilateral of a text frame or of a
// symbol instance, the boundary of a gradient mesh as one chain of cubics, whether the
// compound paths of a text outline touch a rectangle, and a custom colour's name.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/SuiteRow.h"
#include "host/TextEngineSuites.h"
#include "products/shared/artkit/BezierGeometry.h"

namespace qxartkit {

// The suites of this file and of the text walks beyond the product helpers' set: the
// module's import table fills them (artkitSuiteRows).
extern const HostSymbolSuite* sAISymbol;
extern const HostMeshSuite* sAIMesh;
extern const HostMeshSegmentSuite* sAIMeshSegment;
extern const HostMeshVertexSuite* sAIMeshVertex;
extern const HostMeshSelectionSuite* sAIMeshSelection;
extern const HostTextFrameSuite* sAITextFrame;
std::vector<HostSuiteRow> artkitSuiteRows();

// Four corners in boundary order, each next to the following one.
using Quad = std::array<HostRealPoint, 4>;

// The frame's bounds in its own coordinates mapped back by its matrix: a rotated frame gives
// a rotated quad along its baseline. False when the host cannot give the frame, invert its
// matrix or measure it.
bool textFrameQuad(HostArtHandle frame, Quad& quad);
// The instance's bounds in the symbol's coordinates mapped by the instance matrix (a mirror
// gives the mirrored quad).
bool symbolQuad(HostArtHandle instance, Quad& quad);
// The mesh's boundary edges chained end to end (reversed where they arrive backwards); edges
// that never connect are left out. The list is cleared first.
void meshBoundary(HostArtHandle mesh, std::vector<HostRealBezier>& chain);
// For a group: whether a member path of one of its compound-path children touches the
// rectangle at the zoom; other children are not tested.
bool outlineTouchesRect(HostArtHandle art, HostRealRect& rect, double zoom);
// The member paths outlineTouchesRect tests, read once, and the same test on them.
std::vector<PathPieces> readOutlinePieces(HostArtHandle art);
bool outlinePiecesTouchRect(const std::vector<PathPieces>& paths, HostRealRect& rect, double zoom);
// The custom colour's name in 62 units and a terminator (a longer name is cut).
inline constexpr size_t kCustomColorNameUnits = 63;
bool customColorName(HostCustomColorHandle colour, char16_t* name);

}  // namespace qxartkit
