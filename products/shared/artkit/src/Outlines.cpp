#include "products/shared/artkit/Outlines.h"

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"

namespace qxartkit {

const HostSymbolSuite* sAISymbol = nullptr;
const HostMeshSuite* sAIMesh = nullptr;
const HostMeshSegmentSuite* sAIMeshSegment = nullptr;
const HostMeshVertexSuite* sAIMeshVertex = nullptr;
const HostMeshSelectionSuite* sAIMeshSelection = nullptr;
const HostTextFrameSuite* sAITextFrame = nullptr;

std::vector<HostSuiteRow> artkitSuiteRows() {
  return {
      {HostSymbolSuite::kName, HostSymbolSuite::kVersion, hostSuiteSlot(&sAISymbol)},
      {HostMeshSuite::kName, HostMeshSuite::kVersion, hostSuiteSlot(&sAIMesh)},
      {HostMeshSegmentSuite::kName, HostMeshSegmentSuite::kVersion, hostSuiteSlot(&sAIMeshSegment)},
      {HostTextFrameSuite::kName, HostTextFrameSuite::kVersion, hostSuiteSlot(&sAITextFrame)},
      {HostMeshVertexSuite::kName, HostMeshVertexSuite::kVersion, hostSuiteSlot(&sAIMeshVertex)},
      {HostMeshSelectionSuite::kName, HostMeshSelectionSuite::kVersion,
       hostSuiteSlot(&sAIMeshSelection)},
  };
}

namespace {

// No flags: the bounds of the art's geometry as the host measures it.
constexpr int32_t kPlainBounds = 0;
// A mesh edge is a cubic: four points, the end shared with the next.
constexpr int32_t kCubicPoints = 4;

HostRealPoint apply(const HostRealMatrix& m, double x, double y) {
  return {x * m.a + y * m.c + m.tx, x * m.b + y * m.d + m.ty};
}

// The corners of the art's bounds under the inverse of `m`, mapped back by `m`, in boundary
// order.
bool quadUnder(HostArtHandle art, const HostRealMatrix& m, Quad& quad) {
  HostRealMatrix inverse{};
  if (sAIRealMath->MatrixInvert(&m, &inverse) != 0) return false;
  HostRealRect r{};
  if (sAIArt->GetArtTransformBounds(art, &inverse, kPlainBounds, &r) != 0) return false;
  const double corners[4][2] = {
      {r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}};
  for (int k = 0; k < 4; ++k) quad[k] = apply(m, corners[k][0], corners[k][1]);
  return true;
}

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) {
  return sAIRealMath->PointEqual(&a, &b) != 0;
}

// Moves every pending cubic that fits the chain's end onto it, reversed when it arrives
// backwards, until none fits.
void drain(std::vector<HostRealBezier>& chain, std::vector<HostRealBezier>& pending) {
  for (bool moved = true; moved && !chain.empty();) {
    moved = false;
    for (size_t i = 0; i < pending.size(); ++i) {
      HostRealBezier c = pending[i];
      const HostRealPoint end = chain.back().p3;
      if (samePoint(c.p0, end)) {
      } else if (samePoint(c.p3, end)) {
        reverseBezier(c);
      } else {
        continue;
      }
      chain.push_back(c);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      moved = true;
      break;
    }
  }
}

}  // namespace

bool textFrameQuad(HostArtHandle frame, Quad& quad) {
  const auto* frames =
      static_cast<const HostATETextFrameSuite*>(gTextEngineSuite<HostATETextFrameSuite>);
  HostATETextFrameRef engineFrame = nullptr;
  if (!sAITextFrame || !frames || sAITextFrame->GetATETextFrame(frame, &engineFrame) != 0 ||
      !engineFrame)
    return false;
  HostATEMatrix f{};
  const HostErr read = frames->GetMatrix(engineFrame, &f);
  frames->Release(engineFrame);
  if (read != 0) return false;
  // The text engine's y axis points down: its matrix is the frame's with b and c negated.
  const HostRealMatrix m{f.a, -f.b, -f.c, f.d, f.tx, f.ty};
  return quadUnder(frame, m, quad);
}

bool symbolQuad(HostArtHandle instance, Quad& quad) {
  HostPatternHandle symbol = nullptr;
  HostRealMatrix m{};
  if (!sAISymbol || sAISymbol->GetSymbolOfInstance(instance, &symbol) != 0 || !symbol ||
      sAISymbol->GetInstanceMatrix(instance, &m) != 0)
    return false;
  return quadUnder(instance, m, quad);
}

void meshBoundary(HostArtHandle mesh, std::vector<HostRealBezier>& chain) {
  chain.clear();
  HostMeshIterator it = nullptr;
  if (!sAIMesh || !sAIMeshSegment || sAIMesh->NewSegmentIterator(mesh, &it) != 0 || !it) return;
  std::vector<HostRealBezier> pending;
  for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it)) {
    HostMeshSegment segment = nullptr;
    if (sAIMesh->GetIteratorSegment(it, &segment) != 0 || !segment ||
        !sAIMeshSegment->IsOnBoundary(segment))
      continue;
    int32_t count = 0;
    if (sAIMeshSegment->CountPoints(segment, &count) != 0 || count < kCubicPoints) continue;
    std::vector<HostRealPoint> points(static_cast<size_t>(count));
    if (sAIMeshSegment->GetPoints(segment, 0, count, points.data()) != 0) continue;
    for (size_t k = 0; k + kCubicPoints <= points.size(); k += kCubicPoints - 1) {
      const HostRealBezier c{points[k], points[k + 1], points[k + 2], points[k + 3]};
      if (chain.empty() || samePoint(c.p0, chain.back().p3)) chain.push_back(c);
      else pending.push_back(c);
      drain(chain, pending);
    }
  }
  sAIMesh->ReleaseIterator(it);
}

bool outlineTouchesRect(HostArtHandle art, HostRealRect& rect, double zoom) {
  if (pluginbase::artType(art) != hostart::kGroup) return false;
  ArtList children;
  collectChildArt(art, children);
  for (HostArtHandle child : children) {
    if (pluginbase::artType(child) != hostart::kCompoundPath) continue;
    ArtList members;
    collectLeafArtWithAttribute(child, members);
    for (HostArtHandle m : members)
      if (pathTouchesRect(m, rect, zoom)) return true;
  }
  return false;
}

std::vector<PathPieces> readOutlinePieces(HostArtHandle art) {
  std::vector<PathPieces> out;
  if (pluginbase::artType(art) != hostart::kGroup) return out;
  ArtList children;
  collectChildArt(art, children);
  for (HostArtHandle child : children) {
    if (pluginbase::artType(child) != hostart::kCompoundPath) continue;
    ArtList members;
    collectLeafArtWithAttribute(child, members);
    for (HostArtHandle m : members) out.push_back(readPathPieces(m));
  }
  return out;
}

bool outlinePiecesTouchRect(const std::vector<PathPieces>& paths, HostRealRect& rect, double zoom) {
  for (const PathPieces& path : paths)
    if (pathPiecesTouchRect(path, rect, zoom)) return true;
  return false;
}

bool customColorName(HostCustomColorHandle colour, char16_t* name) {
  name[0] = 0;
  char16_t full[64] = {};
  if (!pluginbase::getCustomColorName(colour, full)) return false;
  size_t n = 0;
  for (; n + 1 < kCustomColorNameUnits && full[n]; ++n) name[n] = full[n];
  name[n] = 0;
  return true;
}

}  // namespace qxartkit
