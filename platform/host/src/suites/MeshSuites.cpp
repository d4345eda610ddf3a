// The mesh suites over mesh art (qxhost/Mesh.h): the mesh itself, its vertices, its
// segments and selections of vertices (host/MeshSuites.h).
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/MeshSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Mesh.h"
#include "qxhost/PaintStyle.h"

// Serves the mesh suites by giving out pointers to small records as handles for vertices,
// segments, iterators and selections. A vertex or segment record holds only the art and a place in
// its grid. Calls that need mesh data read the grid afresh with mesh::read, and a setter changes
// that copy and stores it with mesh::write. The records belong to one static State, which
// installMeshSuites empties before it offers the four suites. Handles are looked up there before
// they are used, and unknown ones are refused.
struct HostMeshVertexRec {
  qxhost::doc::ArtRef art;
  int i = 0, j = 0;
};
// The edge from vertex (i, j) to (i + 1, j) when `along` a row, else to (i, j + 1).
struct HostMeshSegmentRec {
  qxhost::doc::ArtRef art;
  int i = 0, j = 0;
  bool along = true;
};
// A cursor over either the vertices or the segments of one mesh. The grid's size is copied when
// the iterator is made, so a walk keeps its first count; the handles it yields are checked against
// the current grid when they are used.
struct HostMeshIteratorRec {
  qxhost::doc::ArtRef art;
  bool segments = false;
  // `at` runs from 0 to `total`, and `at == total` is the end. Columns and rows count cells, so a
  // row holds columns + 1 vertices.
  int at = 0, total = 0, columns = 0, rows = 0;
};
// Names only the art. The selected flags live in the mesh's grid, so two selections of one mesh
// see the same state.
struct HostMeshSelectionRec {
  qxhost::doc::ArtRef art;
};

namespace qxhost::detail {

using namespace qxhost::doc;

namespace {

Model& model() { return Model::current(); }

// The handles given out for the meshes' parts, kept until the suites are offered again.
struct State {
  // The maps own the records, and a record's address is its handle. Keying by art and place means
  // that asking twice for vertex (1, 2) of a mesh gives the same pointer.
  std::map<std::tuple<uint64_t, int, int>, std::unique_ptr<HostMeshVertexRec>> vertices;
  std::map<std::tuple<uint64_t, int, int, bool>, std::unique_ptr<HostMeshSegmentRec>> segments;
  std::set<const HostMeshVertexRec*> liveVertices;  // the handles given out
  std::set<const HostMeshSegmentRec*> liveSegments;
  // Iterators and selections are not shared: each request adds a record, which stays until its
  // release call or the next install.
  std::set<std::unique_ptr<HostMeshIteratorRec>> iterators;
  std::set<std::unique_ptr<HostMeshSelectionRec>> selections;
};
State& st() {
  static State s;
  return s;
}

// Compares addresses without reading through `p`, so a released or foreign handle gives null
// instead of being dereferenced.
template <class T>
T* owned(const std::set<std::unique_ptr<T>>& list, const T* p) {
  for (auto& o : list)
    if (o.get() == p) return o.get();
  return nullptr;
}

// ---- AI Mesh Suite

HostMeshVertexRec* vertexHandle(ArtRef art, int i, int j) {
  // `slot` refers into the map, so filling it stores the record; a second request finds it filled
  // and returns it unchanged.
  auto& slot = st().vertices[{art.bits(), i, j}];
  if (!slot) {
    slot = std::make_unique<HostMeshVertexRec>(HostMeshVertexRec{art, i, j});
    st().liveVertices.insert(slot.get());
  }
  return slot.get();
}
HostMeshSegmentRec* segmentHandle(ArtRef art, int i, int j, bool along) {
  auto& slot = st().segments[{art.bits(), i, j, along}];
  if (!slot) {
    slot = std::make_unique<HostMeshSegmentRec>(HostMeshSegmentRec{art, i, j, along});
    st().liveSegments.insert(slot.get());
  }
  return slot.get();
}
// The vertex's grid when it still lies in it.
bool gridOf(const HostMeshVertexRec* v, mesh::Grid& g) {
  // One call both checks the vertex and loads the grid for the caller. With 3 columns i may be 0
  // to 3, hence `<=`. Only the upper bounds need a test, as meshVertex refuses negative places and
  // the iterators count up from 0.
  return v && mesh::read(model(), v->art, g) == hosterr::kNoError && v->i <= g.columns &&
         v->j <= g.rows;
}
// Membership is decided by address alone, before anything is read from the handle. Callers get
// null for an unknown one, which gridOf and segmentPoints accept and refuse.
HostMeshVertexRec* vertexOf(HostMeshVertex h) { return st().liveVertices.count(h) ? h : nullptr; }
HostMeshSegmentRec* segmentOf(HostMeshSegment h) {
  return st().liveSegments.count(h) ? h : nullptr;
}

HostErr initCartesian(HostArtHandle mesh, int32_t columns, int32_t rows, const HostRealRect* bounds,
                      const HostColor* color) {
  Color c;
  // A missing rectangle or an unusable colour is refused here; the column and row counts and the
  // art are left to mesh::init, whose result is returned.
  if (!bounds || !meshColor(color, c))
    return logged("mesh suite", "InitCartesian", hosterr::kBadParameter);
  return logged("mesh suite", "InitCartesian",
                mesh::init(model(), artOf(mesh), columns, rows,
                           {bounds->left, bounds->top, bounds->right, bounds->bottom}, c));
}
HostErr meshSize(HostArtHandle mesh, int32_t* columns, int32_t* rows) {
  mesh::Grid g;
  if (!columns || !rows) return logged("mesh suite", "GetSize", hosterr::kBadParameter);
  // The out-parameters are written only after the read succeeds. They count cells, so a mesh of 2
  // columns reports 2 although it has 3 vertices across.
  if (HostErr e = mesh::read(model(), artOf(mesh), g)) return logged("mesh suite", "GetSize", e);
  *columns = g.columns;
  *rows = g.rows;
  return logged("mesh suite", "GetSize", hosterr::kNoError);
}
HostErr meshVertex(HostArtHandle mesh, int32_t i, int32_t j, HostMeshVertex* vertex) {
  mesh::Grid g;
  // The read has to come before the index tests, which use the size it fills in. Its own error is
  // replaced by kBadParameter.
  if (!vertex || mesh::read(model(), artOf(mesh), g) || i < 0 || j < 0 || i > g.columns ||
      j > g.rows)
    return logged("mesh suite", "GetVertex", hosterr::kBadParameter);
  *vertex = vertexHandle(artOf(mesh), i, j);
  return logged("mesh suite", "GetVertex", hosterr::kNoError);
}
HostErr newIterator(HostArtHandle mesh, HostMeshIterator* out, bool segments) {
  mesh::Grid g;
  if (!out || mesh::read(model(), artOf(mesh), g)) return hosterr::kBadParameter;
  auto it = std::make_unique<HostMeshIteratorRec>();
  it->art = artOf(mesh);
  it->segments = segments;
  it->columns = g.columns;
  it->rows = g.rows;
  // For 2 columns and 1 row the segments are 2 * 2 along the rows plus 3 * 1 between them, 7 in
  // all. iteratorSegment relies on the same split.
  it->total = segments ? g.columns * (g.rows + 1) + (g.columns + 1) * g.rows : g.count();
  *out = it.get();
  // Moving the unique_ptr into the set leaves the record where it is, so the pointer already
  // written to `*out` stays good.
  st().iterators.insert(std::move(it));
  return hosterr::kNoError;
}
HostErr vertexIterator(HostArtHandle mesh, HostMeshIterator* out) {
  return logged("mesh suite", "NewVertexIterator", newIterator(mesh, out, false));
}
HostErr segmentIterator(HostArtHandle mesh, HostMeshIterator* out) {
  return logged("mesh suite", "NewSegmentIterator", newIterator(mesh, out, true));
}
// An unknown handle counts as finished, so a loop that waits for the end stops.
HostBool atEnd(HostMeshIterator it) {
  HostMeshIteratorRec* r = owned(st().iterators, it);
  return !r || r->at >= r->total;
}
HostErr next(HostMeshIterator it) {
  HostMeshIteratorRec* r = owned(st().iterators, it);
  // Refusing to step at the end keeps `at` from passing `total`.
  if (!r || r->at >= r->total) return logged("mesh suite", "Next", hosterr::kBadParameter);
  ++r->at;
  return logged("mesh suite", "Next", hosterr::kNoError);
}
HostErr iteratorVertex(HostMeshIterator it, HostMeshVertex* vertex) {
  HostMeshIteratorRec* r = owned(st().iterators, it);
  // Vertices are walked row by row, i fastest. With 2 columns, position 4 gives i = 4 % 3 = 1 and
  // j = 4 / 3 = 1. An iterator made for segments is refused.
  if (!r || r->segments || r->at >= r->total || !vertex)
    return logged("mesh suite", "GetIteratorVertex", hosterr::kBadParameter);
  *vertex = vertexHandle(r->art, r->at % (r->columns + 1), r->at / (r->columns + 1));
  return logged("mesh suite", "GetIteratorVertex", hosterr::kNoError);
}
HostErr iteratorSegment(HostMeshIterator it, HostMeshSegment* segment) {
  HostMeshIteratorRec* r = owned(st().iterators, it);
  if (!r || !r->segments || r->at >= r->total || !segment)
    return logged("mesh suite", "GetIteratorSegment", hosterr::kBadParameter);
  // Edges along the rows come first, then those between rows. With 2 columns and 1 row this is 4:
  // position 3 is the edge from (1, 1) to (2, 1), and position 5 gives k = 1, the edge from (1, 0)
  // to (1, 1).
  const int alongRows = r->columns * (r->rows + 1);
  if (r->at < alongRows) {
    *segment = segmentHandle(r->art, r->at % r->columns, r->at / r->columns, true);
  } else {
    const int k = r->at - alongRows;
    *segment = segmentHandle(r->art, k % (r->columns + 1), k / (r->columns + 1), false);
  }
  return logged("mesh suite", "GetIteratorSegment", hosterr::kNoError);
}
HostErr releaseIterator(HostMeshIterator it) {
  HostMeshIteratorRec* r = owned(st().iterators, it);
  if (!r) return logged("mesh suite", "ReleaseIterator", hosterr::kBadParameter);
  // This destroys the record, so neither `r` nor the handle may be used afterwards. Vertex and
  // segment handles obtained through the iterator live on in their own maps.
  std::erase_if(st().iterators, [r](const auto& p) { return p.get() == r; });
  return logged("mesh suite", "ReleaseIterator", hosterr::kNoError);
}
HostErr meshSelection(HostArtHandle mesh, HostMeshSelection* out) {
  mesh::Grid g;
  // The grid is read only to prove that the art is a mesh; nothing of it is kept.
  if (!out || mesh::read(model(), artOf(mesh), g))
    return logged("mesh suite", "GetSelection", hosterr::kBadParameter);
  auto s = std::make_unique<HostMeshSelectionRec>(HostMeshSelectionRec{artOf(mesh)});
  *out = s.get();
  st().selections.insert(std::move(s));
  return logged("mesh suite", "GetSelection", hosterr::kNoError);
}

// ---- AI Mesh Vertex Suite

HostBool vertexValid(HostMeshVertex v) {
  mesh::Grid g;
  // False also for a known handle whose place has gone, such as (4, 0) once the mesh has only 3
  // columns.
  return gridOf(vertexOf(v), g);
}
HostErr vertexIndex(HostMeshVertex v, int32_t* i, int32_t* j) {
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  if (!i || !j || !gridOf(r, g))
    return logged("mesh vertex suite", "GetIndex", hosterr::kBadParameter);
  *i = r->i;
  *j = r->j;
  return logged("mesh vertex suite", "GetIndex", hosterr::kNoError);
}
HostErr vertexPoint(HostMeshVertex v, HostRealPoint* point) {
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  if (!point || !gridOf(r, g))
    return logged("mesh vertex suite", "GetPoint", hosterr::kBadParameter);
  // Points are stored in the mesh's own coordinates; the placement matrix takes them to the page.
  // setVertexPoint goes the other way.
  const Point p = mesh::placement(model(), r->art).apply(g.points[g.index(r->i, r->j)]);
  *point = {p.x, p.y};
  return logged("mesh vertex suite", "GetPoint", hosterr::kNoError);
}
HostErr setVertexPoint(HostMeshVertex v, const HostRealPoint* point) {
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  Matrix inv;
  // Without an inverse no stored point would land on the requested page point, so the call is
  // refused before the grid is touched.
  if (!point || !gridOf(r, g) || !mesh::placement(model(), r->art).inverse(inv))
    return logged("mesh vertex suite", "SetPoint", hosterr::kBadParameter);
  g.points[g.index(r->i, r->j)] = inv.apply({point->h, point->v});
  return logged("mesh vertex suite", "SetPoint", mesh::write(model(), r->art, g));
}
HostErr vertexColor(HostMeshVertex v, HostColor* color) {
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  if (!color || !gridOf(r, g))
    return logged("mesh vertex suite", "GetColor", hosterr::kBadParameter);
  *color = paint::hostColor(g.colors[g.index(r->i, r->j)]);
  return logged("mesh vertex suite", "GetColor", hosterr::kNoError);
}
HostErr setVertexColor(HostMeshVertex v, const HostColor* color) {
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  Color c;
  // The colour is converted into `c` before the grid is read, and nothing is written unless both
  // steps succeed.
  if (!meshColor(color, c) || !gridOf(r, g))
    return logged("mesh vertex suite", "SetColor", hosterr::kBadParameter);
  g.colors[g.index(r->i, r->j)] = c;
  return logged("mesh vertex suite", "SetColor", mesh::write(model(), r->art, g));
}
HostErr vertexOpacity(HostMeshVertex v, double* opacity) {
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  if (!opacity || !gridOf(r, g))
    return logged("mesh vertex suite", "GetOpacity", hosterr::kBadParameter);
  *opacity = g.opacityAt(g.index(r->i, r->j));
  return logged("mesh vertex suite", "GetOpacity", hosterr::kNoError);
}
HostErr setVertexOpacity(HostMeshVertex v, double opacity) {
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  // NaN would pass both range comparisons, so isfinite has to reject it.
  if (!std::isfinite(opacity) || opacity < 0 || opacity > 1 || !gridOf(r, g))
    return logged("mesh vertex suite", "SetOpacity", hosterr::kBadParameter);
  // The list may be shorter than the grid. Growing it gives vertices without a value full opacity
  // and keeps the values already there.
  g.opacity.resize(static_cast<size_t>(g.count()), 1.0);
  g.opacity[static_cast<size_t>(g.index(r->i, r->j))] = opacity;
  return logged("mesh vertex suite", "SetOpacity", mesh::write(model(), r->art, g));
}

// ---- AI Mesh Segment Suite

// The edge's four points on the page: its ends and the points a third and two thirds along.
bool segmentPoints(const HostMeshSegmentRec* s, Point (&out)[4]) {
  mesh::Grid g;
  if (!s || mesh::read(model(), s->art, g)) return false;
  // The far end is one step along the row or one row on. Testing that end is enough, since the
  // start lies before it; this refuses an edge whose mesh has since become smaller.
  const int ei = s->along ? s->i + 1 : s->i, ej = s->along ? s->j : s->j + 1;
  if (ei > g.columns || ej > g.rows) return false;
  const Matrix at = mesh::placement(model(), s->art);
  const Point a = at.apply(g.points[g.index(s->i, s->j)]), b = at.apply(g.points[g.index(ei, ej)]);
  // An edge from x = 0 to x = 9 gives 0, 3, 6 and 9.
  for (int k = 0; k < 4; ++k) out[k] = {a.x + (b.x - a.x) * k / 3, a.y + (b.y - a.y) * k / 3};
  // The ends are stored directly because the computed last point can differ from `b` by rounding,
  // and edges that share a vertex should meet exactly.
  out[0] = a;
  out[3] = b;
  return true;
}
HostErr countPoints(HostMeshSegment s, int32_t* count) {
  Point p[4];
  // The count is fixed, but the segment must still exist for the call to succeed.
  if (!count || !segmentPoints(segmentOf(s), p))
    return logged("mesh segment suite", "CountPoints", hosterr::kBadParameter);
  *count = 4;
  return logged("mesh segment suite", "CountPoints", hosterr::kNoError);
}
HostErr getPoints(HostMeshSegment s, int32_t first, int32_t count, HostRealPoint* points) {
  Point p[4];
  // A range that does not fit is refused whole: first 2 with count 3 would need a fifth point.
  // First 4 with count 0 passes and writes nothing.
  if (!points || first < 0 || count < 0 || first + count > 4 || !segmentPoints(segmentOf(s), p))
    return logged("mesh segment suite", "GetPoints", hosterr::kBadParameter);
  for (int k = 0; k < count; ++k) points[k] = {p[first + k].x, p[first + k].y};
  return logged("mesh segment suite", "GetPoints", hosterr::kNoError);
}
HostBool onBoundary(HostMeshSegment s) {
  HostMeshSegmentRec* r = segmentOf(s);
  mesh::Grid g;
  Point p[4];
  // segmentPoints is called for its checks: it refuses a null `r` before `r->art` is read, and a
  // segment outside the grid. The second read supplies the size.
  if (!segmentPoints(r, p) || mesh::read(model(), r->art, g)) return 0;
  // An edge along a row is on the boundary in the first or last row, one between rows in the first
  // or last column. With 3 rows, an edge along j = 3 is on it.
  return r->along ? r->j == 0 || r->j == g.rows : r->i == 0 || r->i == g.columns;
}
HostErr segmentEnds(HostMeshSegment s, HostMeshVertex* start, HostMeshVertex* end) {
  HostMeshSegmentRec* r = segmentOf(s);
  Point p[4];
  // The ends come from vertexHandle, so they are the same pointers GetVertex gives for those
  // places and can be compared directly.
  if (!start || !end || !segmentPoints(r, p))
    return logged("mesh segment suite", "GetEnds", hosterr::kBadParameter);
  *start = vertexHandle(r->art, r->i, r->j);
  *end = vertexHandle(r->art, r->along ? r->i + 1 : r->i, r->along ? r->j : r->j + 1);
  return logged("mesh segment suite", "GetEnds", hosterr::kNoError);
}

// ---- AI Mesh Selection Suite

HostBool containsVertex(HostMeshSelection sel, HostMeshVertex v) {
  HostMeshSelectionRec* s = owned(st().selections, sel);
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  if (!s || !r || r->art != s->art || !gridOf(r, g)) return 0;
  // Once one vertex has its flag set, the flags decide for all of them. With no flag set, the
  // selected attribute of the whole art answers instead.
  if (std::find(g.selected.begin(), g.selected.end(), true) != g.selected.end())
    return g.selected[static_cast<size_t>(g.index(r->i, r->j))];
  uint32_t attrs = 0;
  model().userAttrs(s->art, attr::kSelected, attrs);
  return (attrs & attr::kSelected) != 0;
}
HostErr selectVertex(HostMeshSelection sel, HostMeshVertex v, HostBool on) {
  HostMeshSelectionRec* s = owned(st().selections, sel);
  HostMeshVertexRec* r = vertexOf(v);
  mesh::Grid g;
  if (!s || !r || r->art != s->art || !gridOf(r, g))
    return logged("mesh selection suite", "SelectVertex", hosterr::kBadParameter);
  // New entries start unselected. The first vertex selected in a mesh without flags therefore
  // becomes the only one containsVertex reports.
  g.selected.resize(static_cast<size_t>(g.count()));
  g.selected[static_cast<size_t>(g.index(r->i, r->j))] = on != 0;
  return logged("mesh selection suite", "SelectVertex", mesh::write(model(), s->art, g));
}
HostErr releaseSelection(HostMeshSelection sel) {
  HostMeshSelectionRec* s = owned(st().selections, sel);
  if (!s) return logged("mesh selection suite", "Release", hosterr::kBadParameter);
  std::erase_if(st().selections, [s](const auto& p) { return p.get() == s; });
  return logged("mesh selection suite", "Release", hosterr::kNoError);
}


}  // namespace

// The gate for colours entering a mesh, used by initCartesian and setVertexColor. Null is refused
// first. The kind is tested after the conversion, so `out` may hold a value even when the answer
// is false.
bool meshColor(const HostColor* in, Color& out) {
  return in && paint::plainColor(*in, out) && out.kind != 3;
}

void installMeshSuites(Host& host) {
  // Drops the records, so handles given out before this call are no longer known.
  st() = State{};
  // The tables are static because offer receives their addresses; they are built on the first
  // install and offered again on later ones.
  static const HostMeshSuite kMesh = SuiteBuilder<HostMeshSuite>()
                                         .set<&HostMeshSuite::InitCartesian>(initCartesian)
                                         .set<&HostMeshSuite::GetSize>(meshSize)
                                         .set<&HostMeshSuite::GetVertex>(meshVertex)
                                         .set<&HostMeshSuite::NewVertexIterator>(vertexIterator)
                                         .set<&HostMeshSuite::NewSegmentIterator>(segmentIterator)
                                         .set<&HostMeshSuite::AtEnd>(atEnd)
                                         .set<&HostMeshSuite::Next>(next)
                                         .set<&HostMeshSuite::GetIteratorVertex>(iteratorVertex)
                                         .set<&HostMeshSuite::GetIteratorSegment>(iteratorSegment)
                                         .set<&HostMeshSuite::ReleaseIterator>(releaseIterator)
                                         .set<&HostMeshSuite::GetSelection>(meshSelection)
                                         .build();
  static const HostMeshVertexSuite kVertex =
      SuiteBuilder<HostMeshVertexSuite>()
          .set<&HostMeshVertexSuite::IsValid>(vertexValid)
          .set<&HostMeshVertexSuite::GetIndex>(vertexIndex)
          .set<&HostMeshVertexSuite::GetPoint>(vertexPoint)
          .set<&HostMeshVertexSuite::SetPoint>(setVertexPoint)
          .set<&HostMeshVertexSuite::GetColor>(vertexColor)
          .set<&HostMeshVertexSuite::SetColor>(setVertexColor)
          .set<&HostMeshVertexSuite::GetOpacity>(vertexOpacity)
          .set<&HostMeshVertexSuite::SetOpacity>(setVertexOpacity)
          .build();
  static const HostMeshSegmentSuite kSegment =
      SuiteBuilder<HostMeshSegmentSuite>()
          .set<&HostMeshSegmentSuite::CountPoints>(countPoints)
          .set<&HostMeshSegmentSuite::GetPoints>(getPoints)
          .set<&HostMeshSegmentSuite::IsOnBoundary>(onBoundary)
          .set<&HostMeshSegmentSuite::GetEnds>(segmentEnds)
          .build();
  static const HostMeshSelectionSuite kSelection =
      SuiteBuilder<HostMeshSelectionSuite>()
          .set<&HostMeshSelectionSuite::ContainsVertex>(containsVertex)
          .set<&HostMeshSelectionSuite::SelectVertex>(selectVertex)
          .set<&HostMeshSelectionSuite::Release>(releaseSelection)
          .build();
  offer(host, &kMesh);
  offer(host, &kVertex);
  offer(host, &kSegment);
  offer(host, &kSelection);
}

}  // namespace qxhost::detail
