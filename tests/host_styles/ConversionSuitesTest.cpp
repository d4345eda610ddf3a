// Mesh art through the mesh suites (vertices read and written, edges, selection, drawing,
// saving), the temporary flattening layer and flattening, styled art, foreign-object and
// outline conversion, variable-width stroke parameters and smooth shadings.
#include <gtest/gtest.h>

#include "StyleTestSupport.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/ColorSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Text.h"
#include "suites/SuitesDoc.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
using qxhost::color::refOf;

using qxtest::rgb;
namespace fx = qxhost::fx;
namespace raster = qxhost::raster;
using qxhost::detail::artHandle;

// Fixture of the mesh, outline, stroke, shading and flattening tests. They share the current Model
// and colour Resources, which are emptied around each test, and one document d whose page runs
// from (0, 0) to (100, 100) with y upward. The suite pointers are acquired as the fixture is
// built. Art is made through the suites and then checked through the Model, or the other way
// round, with refOf and handleOf crossing between the two views of the same object.
class Conversions : public qxtest::SuiteTest {
 protected:
  // The Model and the colour Resources outlive a test, so both are emptied before the document is
  // made. Rectangles are given as left, top, right, bottom, so {0, 100, 100, 0} has its top at y =
  // 100.
  void SetUp() override {
    m.clear();
    qxhost::color::Resources::current().clear();
    d = m.newDocument("conversions", {0, 100, 100, 0});
  }
  void TearDown() override {
    qxhost::color::Resources::current().clear();
    m.clear();
  }
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A failed call
  // is therefore reported but the test goes on, and the caller may get null. New art goes above
  // all other, so art made later covers art made earlier.
  HostArtHandle newArt(ArtType t) {
    HostArtHandle a = nullptr;
    EXPECT_EQ(art->NewArt(static_cast<int16_t>(t), hostart::kPlaceAboveAll, nullptr, &a), 0);
    return a;
  }
  // Builds a path with straight sides: each segment has its anchor and both handles at the same
  // point. The segment count is set first so that the segments have places to be written to. An
  // open path with a fill style is possible too, as closed is passed on unchanged.
  HostArtHandle path(const std::vector<Point>& points, bool closed, const Style& s) {
    HostArtHandle h = newArt(ArtType::Path);
    ArtRef a = refOf<ArtRef>(h);
    std::vector<Segment> segs;
    for (Point p : points) segs.push_back({p, p, p, true});
    m.setSegmentCount(a, static_cast<int>(segs.size()));
    m.setSegments(a, 0, static_cast<int>(segs.size()), segs.data());
    m.setClosed(a, closed);
    m.setStyle(a, s);
    return h;
  }
  // The page's pixel at document point (x, y) as 0xAARRGGBB.
  uint32_t pixel(DocRef of, double x, double y) {
    // One pixel per point, rows counted from the top: on a 100 pixel wide page, (20, 50) reads
    // index 50 x 100 + 20 = 5020. Pass whole numbers, as a fraction in y would move the column.
    // Keep y above 0, since y = 0 names row 100, one past the last. Each call draws the whole page
    // again.
    Pixels p = renderPixels(m, of, 1);
    return p.argb[static_cast<size_t>((100 - y) * p.width + x)];
  }
  // Here i is the column and j the row, both from 0, so a mesh of 2 x 1 patches takes i up to 2
  // and j up to 1. Null comes back after a reported failure.
  HostMeshVertex vertex(HostArtHandle mesh, int i, int j) {
    HostMeshVertex v = nullptr;
    EXPECT_EQ(meshes->GetVertex(mesh, i, j, &v), 0);
    return v;
  }

  Model& m = Model::current();
  const HostArtSuite* art = acquire<HostArtSuite>();
  const HostMeshSuite* meshes = acquire<HostMeshSuite>();
  const HostMeshVertexSuite* vertices = acquire<HostMeshVertexSuite>();
  const HostMeshSegmentSuite* segments = acquire<HostMeshSegmentSuite>();
  const HostMeshSelectionSuite* selections = acquire<HostMeshSelectionSuite>();
  // Art made with NewArt lands in this document, which is why the tests can draw d to see it.
  DocRef d;
};

// Follows one mesh through creation, colouring, drawing, moving a vertex, transforming and a round
// trip through SVG text. The steps build on one another: the vertex moved to (120, 110) is brought
// back to (100, 100) by the later shift, and that is the position looked for after opening.
TEST_F(Conversions, AMeshDrawsItsVertexColoursAndKeepsThemWhenSaved) {
  HostArtHandle mesh = newArt(ArtType::Mesh);
  const HostRealRect area{0, 100, 100, 0};
  const HostColor white = rgb(1, 1, 1);
  // A grid needs at least one column: 0 x 1 is refused. The pattern colour below is refused as
  // well, so neither failed call hinders the valid one that follows on the same art.
  EXPECT_EQ(meshes->InitCartesian(mesh, 0, 1, &area, &white), hosterr::kBadParameter);
  HostColor lab{};
  lab.kind = colorkind::kPattern;
  EXPECT_EQ(meshes->InitCartesian(mesh, 2, 1, &area, &lab), hosterr::kBadParameter);
  // Counts are of patches, not vertices: 2 x 1 patches give 3 x 2 vertices, with columns at x = 0,
  // 50 and 100.
  ASSERT_EQ(meshes->InitCartesian(mesh, 2, 1, &area, &white), 0);
  int32_t columns = 0, rows = 0;
  ASSERT_EQ(meshes->GetSize(mesh, &columns, &rows), 0);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 1);

  // The left column of vertices red, the right blue: the left patch is red, the right one
  // blends from white to blue.
  const HostColor red = rgb(1, 0, 0), blue = rgb(0, 0, 1);
  // Columns 0 and 1 are both red, so the patch over x 0..50 has one colour and its pixel can be
  // compared exactly. Over x 50..100 the colour runs from red to blue, and x = 75 lies halfway,
  // with red and blue each near 0x80. The bound 0x60 leaves room for rounding.
  for (int j = 0; j <= 1; ++j) {
    ASSERT_EQ(vertices->SetColor(vertex(mesh, 0, j), &red), 0);
    ASSERT_EQ(vertices->SetColor(vertex(mesh, 1, j), &red), 0);
    ASSERT_EQ(vertices->SetColor(vertex(mesh, 2, j), &blue), 0);
  }
  HostColor got{};
  ASSERT_EQ(vertices->GetColor(vertex(mesh, 2, 1), &got), 0);
  EXPECT_EQ(got.kind, colorkind::kThree);
  EXPECT_EQ(got.c.three.blue, 1);
  EXPECT_EQ(pixel(d, 20, 50), 0xffff0000u);
  uint32_t mid = pixel(d, 75, 50);
  EXPECT_GT(mid & 0xff, 0x60u);  // between red and blue
  EXPECT_GT((mid >> 16) & 0xff, 0x60u);

  // A vertex moved: bounds and the grid follow, on the page.
  HostRealPoint p{};
  ASSERT_EQ(vertices->GetPoint(vertex(mesh, 2, 1), &p), 0);
  EXPECT_EQ(p.h, 100);
  EXPECT_EQ(p.v, 100);
  // Vertex (2, 1) is the top right corner. Moving it out stretches the right and top of the bounds
  // from 100 to 120 and 110, while left and bottom stay at 0.
  const HostRealPoint out{120, 110};
  ASSERT_EQ(vertices->SetPoint(vertex(mesh, 2, 1), &out), 0);
  Rect b;
  ASSERT_EQ(m.artBounds(refOf<ArtRef>(mesh), 0, b), 0);
  EXPECT_EQ(b, (Rect{0, 110, 120, 0}));
  // Transforming the art moves its vertices.
  const Matrix shift{1, 0, 0, 1, -20, -10};
  // A pure translation by (-20, -10) takes the moved corner from (120, 110) to (100, 100). The
  // other vertices move as well, so the red patch now starts at x = -20 and ends near x = 30.
  ASSERT_EQ(m.transformArt(refOf<ArtRef>(mesh), shift, 1, xform::kObjects), 0);
  ASSERT_EQ(vertices->GetPoint(vertex(mesh, 2, 1), &p), 0);
  EXPECT_EQ(p.h, 100);
  EXPECT_EQ(p.v, 100);

  // Saved and opened: the same grid and colours.
  std::vector<std::string> warnings;
  std::string error;
  // The text is opened as a second document in the same Model, so d and its mesh are still there.
  // The search for the mesh must walk the new document, or it would find the original.
  DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  HostArtHandle opened = nullptr;
  m.forEachArt(again, [&](ArtRef a, int) {
    ArtType t;
    if (m.artType(a, t) == 0 && t == ArtType::Mesh) opened = handleOf<HostArtHandle>(a);
  });
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(vertices->GetColor(vertex(opened, 0, 0), &got), 0);
  EXPECT_EQ(got.c.three.red, 1);
  ASSERT_EQ(vertices->GetPoint(vertex(opened, 2, 1), &p), 0);
  EXPECT_EQ(p.h, 100);
  // After the shift the red patch still covers x = 10, so the reopened page has to show pure
  // opaque red there.
  EXPECT_EQ(pixel(again, 10, 50), 0xffff0000u);
}

// A vertex's opacity: red vertices at half opacity draw red at half coverage (the page's
// pixels are premultiplied: alpha 128 and red 128, give or take a step); out-of-range values
// are refused; the opacity survives saving and opening.
TEST_F(Conversions, MeshVertexOpacityIsDrawnKeptAndChecked) {
  HostArtHandle mesh = newArt(ArtType::Mesh);
  const HostRealRect area{0, 100, 100, 0};
  const HostColor red = rgb(1, 0, 0);
  // One patch has four vertices. Giving all of them the same colour and later the same opacity
  // makes the whole patch uniform, so a single pixel in its middle is enough to judge it.
  ASSERT_EQ(meshes->InitCartesian(mesh, 1, 1, &area, &red), 0);
  double a = 0;
  // Opacity that was never set reads as 1, fully opaque.
  ASSERT_EQ(vertices->GetOpacity(vertex(mesh, 1, 1), &a), 0);
  EXPECT_EQ(a, 1);
  // NaN is tried beside the values below 0 and above 1 because every ordered comparison with it is
  // false: a check that only asks whether a value is too small or too large would let it pass.
  for (double bad : {-0.1, 1.5, std::nan("")})
    EXPECT_EQ(vertices->SetOpacity(vertex(mesh, 0, 0), bad), hosterr::kBadParameter) << bad;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i) ASSERT_EQ(vertices->SetOpacity(vertex(mesh, i, j), 0.5), 0);
  const uint32_t px = pixel(d, 50, 50);
  EXPECT_NEAR(static_cast<int>(px >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>(px >> 16 & 0xff), 128, 1);
  // Green and blue must be exactly 0, as a pure red at half coverage has nothing to round in them.
  EXPECT_EQ(px & 0xffff, 0u);
  ASSERT_EQ(vertices->GetOpacity(vertex(mesh, 0, 1), &a), 0);
  EXPECT_EQ(a, 0.5);

  std::vector<std::string> warnings;
  std::string error;
  DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  HostArtHandle opened = nullptr;
  m.forEachArt(again, [&](ArtRef x, int) {
    ArtType t;
    if (m.artType(x, t) == 0 && t == ArtType::Mesh) opened = handleOf<HostArtHandle>(x);
  });
  ASSERT_NE(opened, nullptr);
  // Reads a vertex other than the one checked before saving, with a still holding 0.5 from that
  // check. The returned 0 is what shows that this read took place.
  ASSERT_EQ(vertices->GetOpacity(vertex(opened, 1, 0), &a), 0);
  EXPECT_EQ(a, 0.5);
}

// Walks a grid of 3 x 2 patches over 90 x 60 points, so vertices lie 30 apart. The first part
// checks the order and number of vertices, the second the edges, the third what a selection
// answers, and the last what happens to a vertex handle when its mesh is disposed of.
TEST_F(Conversions, IteratorsWalkEveryVertexAndEdgeAndTheSelectionFollowsMarks) {
  HostArtHandle mesh = newArt(ArtType::Mesh);
  const HostRealRect area{0, 60, 90, 0};
  const HostColor grey = [] {
    HostColor c{};
    c.kind = colorkind::kGray;
    c.c.gray = 0.25;
    return c;
  }();
  ASSERT_EQ(meshes->InitCartesian(mesh, 3, 2, &area, &grey), 0);
  HostMeshIterator it = nullptr;
  ASSERT_EQ(meshes->NewVertexIterator(mesh, &it), 0);
  std::vector<std::pair<int, int>> seen;
  // AtEnd is asked before each read, so the body runs only while the iterator stands on a vertex.
  // Stepping on once the end is reached is an error rather than a silent no-op, as the check after
  // the loop shows.
  for (; !meshes->AtEnd(it); meshes->Next(it)) {
    HostMeshVertex v = nullptr;
    ASSERT_EQ(meshes->GetIteratorVertex(it, &v), 0);
    ASSERT_TRUE(vertices->IsValid(v));
    int32_t i = -1, j = -1;
    ASSERT_EQ(vertices->GetIndex(v, &i, &j), 0);
    seen.push_back({i, j});
  }
  EXPECT_EQ(meshes->Next(it), hosterr::kBadParameter);
  ASSERT_EQ(meshes->ReleaseIterator(it), 0);
  // 3 x 2 patches have (3 + 1) x (2 + 1) = 12 vertices. The column index runs fastest: entry 1 is
  // (1, 0), and entry 4 starts the second row at (0, 1) after four vertices of the first.
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(seen[1], (std::pair{1, 0}));
  EXPECT_EQ(seen[4], (std::pair{0, 1}));

  // 3 x 3 edges along the rows and 4 x 2 along the columns; 10 of them on the boundary,
  // each a straight cubic between its ends.
  ASSERT_EQ(meshes->NewSegmentIterator(mesh, &it), 0);
  int edges = 0, boundary = 0;
  for (; !meshes->AtEnd(it); meshes->Next(it), ++edges) {
    HostMeshSegment s = nullptr;
    ASSERT_EQ(meshes->GetIteratorSegment(it, &s), 0);
    // Adds the returned flag itself, so the count is right only while a boundary edge answers
    // exactly 1 and an inner edge 0.
    boundary += segments->IsOnBoundary(s);
    int32_t n = 0;
    ASSERT_EQ(segments->CountPoints(s, &n), 0);
    ASSERT_EQ(n, 4);
    HostRealPoint pts[4];
    ASSERT_EQ(segments->GetPoints(s, 0, 4, pts), 0);
    HostMeshVertex a = nullptr, b = nullptr;
    ASSERT_EQ(segments->GetEnds(s, &a, &b), 0);
    HostRealPoint pa{}, pb{};
    vertices->GetPoint(a, &pa);
    vertices->GetPoint(b, &pb);
    EXPECT_EQ(pts[0].h, pa.h);
    EXPECT_EQ(pts[3].v, pb.v);
    // The first control point of a straight cubic lies a third of the way along: on an edge from h
    // = 0 to h = 30 it is at 10. On an edge along a column both ends have the same h, so the sum
    // leaves pa.h.
    EXPECT_EQ(pts[1].h, pa.h + (pb.h - pa.h) / 3);
  }
  ASSERT_EQ(meshes->ReleaseIterator(it), 0);
  EXPECT_EQ(edges, 17);
  EXPECT_EQ(boundary, 10);

  // Selection: everything while the mesh is selected and nothing is marked; marks win.
  HostMeshSelection sel = nullptr;
  // The selection handle is a live view of the mesh, not a snapshot. The same handle answers
  // differently below after the art is selected and again after a vertex is marked.
  ASSERT_EQ(meshes->GetSelection(mesh, &sel), 0);
  EXPECT_FALSE(selections->ContainsVertex(sel, vertex(mesh, 1, 1)));
  m.setUserAttrs(refOf<ArtRef>(mesh), attr::kSelected, attr::kSelected);
  EXPECT_TRUE(selections->ContainsVertex(sel, vertex(mesh, 1, 1)));
  // The first mark ends the rule that a selected mesh with no marks counts as wholly selected.
  // From here only (2, 0) is contained, and (1, 1), which was contained a moment ago, is not.
  ASSERT_EQ(selections->SelectVertex(sel, vertex(mesh, 2, 0), 1), 0);
  EXPECT_FALSE(selections->ContainsVertex(sel, vertex(mesh, 1, 1)));
  EXPECT_TRUE(selections->ContainsVertex(sel, vertex(mesh, 2, 0)));
  ASSERT_EQ(selections->Release(sel), 0);
  // A handle can be released once; the second release is refused.
  EXPECT_EQ(selections->Release(sel), hosterr::kBadParameter);

  // A vertex of a mesh that is gone fails the vertex test.
  HostMeshVertex last = vertex(mesh, 3, 2);
  // The handle was fetched while the mesh was alive. Afterwards it has to be recognised as stale:
  // the validity test says no and reading the colour gives an error.
  ASSERT_EQ(art->DisposeArt(mesh), 0);
  EXPECT_FALSE(vertices->IsValid(last));
  HostColor c{};
  EXPECT_EQ(vertices->GetColor(last, &c), hosterr::kBadParameter);
}

// Creates the temporary layer, puts art into its group and disposes of the layer. The layer count
// taken at the start must be restored, and neither the old handle nor an ordinary layer may pass
// as a temporary one afterwards.
TEST_F(Conversions, TheFlatteningLayerHoldsAGroupAndGoesWithEverythingInIt) {
  const auto* flattener = acquire<HostMaskFlattenerSuite>();
  const size_t before = m.layers(d).size();
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(flattener->CreateTemporaryFlatteningLayer(&layer), 0);
  EXPECT_TRUE(flattener->IsTemporaryFlatteningLayer(layer));
  // A layer handle carries the bits of the Model's LayerRef, so it can be turned into one and,
  // further down, an ordinary layer's bits back into a handle.
  LayerRef l = LayerRef::fromBits(reinterpret_cast<uintptr_t>(layer));
  EXPECT_EQ(m.layers(d).front(), l);  // above all others
  std::vector<ArtRef> inside = m.children(m.layerGroup(l));
  ASSERT_EQ(inside.size(), 1u);
  ArtType t;
  ASSERT_EQ(m.artType(inside[0], t), 0);
  EXPECT_EQ(t, ArtType::Group);
  ArtRef temp;
  // This path exists only to show that disposal takes the contents with it: its reference must be
  // invalid afterwards.
  ASSERT_EQ(m.newArt(ArtType::Path, PaintOrder::InsideOnTop, inside[0], temp), 0);
  ASSERT_EQ(flattener->DisposeTemporaryFlatteningLayer(layer), 0);
  EXPECT_FALSE(m.valid(temp));
  EXPECT_EQ(m.layers(d).size(), before);
  EXPECT_FALSE(flattener->IsTemporaryFlatteningLayer(layer));
  // Disposing of the same layer again must fail instead of removing whichever layer has moved to
  // the front.
  EXPECT_EQ(flattener->DisposeTemporaryFlatteningLayer(layer), hosterr::kBadParameter);
  HostLayerHandle ordinary =
      reinterpret_cast<HostLayerHandle>(static_cast<uintptr_t>(m.layers(d)[0].bits()));
  EXPECT_FALSE(flattener->IsTemporaryFlatteningLayer(ordinary));
}

// Paints two paths in one group with the same spot colour, only the second of them overprinting,
// and listens to what the report callback is told. The second half converts foreign art to native
// art.
TEST_F(Conversions, ContentReportsAndForeignObjects) {
  const auto* fo = acquire<HostFOConversionSuite>();
  const auto* cc = acquire<HostCustomColorSuite>();
  const auto* us = static_cast<const HostUnicodeStringSuite*>([this] {
    const void* p = nullptr;
    host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &p);
    return p;
  }());
  HostUnicodeString name = nullptr;
  us->NewFromUTF8("Signal", -1, &name);
  const HostCustomColor spot{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}};
  HostCustomColorHandle signal = nullptr;
  ASSERT_EQ(cc->NewCustomColor(&spot, name, &signal), 0);
  us->Dispose(name);

  HostArtHandle group = newArt(ArtType::Group);
  Style plain;
  HostArtHandle a = path({{0, 0}, {10, 0}, {10, 10}}, true, plain);
  ASSERT_EQ(art->ReorderArt(a, hostart::kPlaceInsideOnTop, group), 0);
  HostArtHandle b = path({{20, 0}, {30, 0}, {30, 10}}, true, plain);
  ASSERT_EQ(art->ReorderArt(b, hostart::kPlaceInsideOnTop, group), 0);
  for (HostArtHandle x : {a, b}) {
    const auto* ps = acquire<HostPathStyleSuite>();
    HostPathStyle s{};
    ps->GetInitialPathStyle(&s);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kCustom;
    s.fill.color.c.custom = {signal, 0};
    // Only b overprints. That makes the report for the group differ from the report for a alone.
    s.fill.overprint = x == b;
    ASSERT_EQ(ps->SetPathStyle(x, &s), 0);
  }
  std::vector<std::pair<int32_t, void*>> told;
  // Captures nothing, so it converts to a plain function pointer. The list it fills arrives
  // through the user argument and must be the same vector type as the cast names.
  auto report = [](int32_t kind, void* value, void* user) {
    static_cast<std::vector<std::pair<int32_t, void*>>*>(user)->push_back({kind, value});
  };
  ASSERT_EQ(fo->ReportContents(group, report, &told), 0);
  // The colour is told once although both paths use it, and the overprint follows as the value 1.
  // The comparison also fixes the order of the two reports.
  EXPECT_EQ(told, (std::vector<std::pair<int32_t, void*>>{
                      {hostfo::kCustomColor, signal},
                      {hostfo::kOverprint, reinterpret_cast<void*>(uintptr_t{1})}}));
  // The callback only appends, so the list is emptied before the next report. Path a does not
  // overprint, which leaves one entry, the colour.
  told.clear();
  ASSERT_EQ(fo->ReportContents(a, report, &told), 0);
  EXPECT_EQ(told.size(), 1u);

  HostArtHandle foreign = newArt(ArtType::Foreign), native = nullptr;
  // Ordinary path art is refused. Foreign art becomes a group beside its source, placed below it
  // under the same parent.
  EXPECT_EQ(fo->ConvertToNative(a, 0, hostart::kPlaceBelow, a, &native), hosterr::kBadParameter);
  ASSERT_EQ(fo->ConvertToNative(foreign, 0, hostart::kPlaceBelow, foreign, &native), 0);
  EXPECT_EQ(m.parent(refOf<ArtRef>(native)), m.parent(refOf<ArtRef>(foreign)));
  ArtType t;
  ASSERT_EQ(m.artType(refOf<ArtRef>(native), t), 0);
  EXPECT_EQ(t, ArtType::Group);
}

// Converts a group of a filled square and a stroked open corner three times: fills only, strokes
// only, and both together. Each result is one compound path whose bounds show which parts were
// taken.
TEST_F(Conversions, OutlinesCoverFillsAndStrokesAsAsked) {
  const auto* converter = acquire<HostArtConverterSuite>();
  Style filled;
  filled.fill = {Paint::Kind::Color, {0, 0, 1}, -1};
  HostArtHandle square = path({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true, filled);
  Style stroked;
  stroked.fill = {};
  stroked.stroke = {Paint::Kind::Color, {1, 0, 0}, -1};
  // A width of 10 puts 5 on either side of the line. Its bounds are therefore 15 at the bottom and
  // 95 at the right, while the flat ends stop at x = 60 and y = 80.
  stroked.strokeWidth = 10;
  HostArtHandle line = path({{60, 20}, {90, 20}, {90, 80}}, false, stroked);
  HostArtHandle group = newArt(ArtType::Group);
  ASSERT_EQ(art->ReorderArt(square, hostart::kPlaceInsideOnTop, group), 0);
  ASSERT_EQ(art->ReorderArt(line, hostart::kPlaceInsideOnTop, group), 0);

  struct Case {
    int32_t options;
    // Left, top, right, bottom. The last case is the union of the first two: {10, 40, 40, 10} and
    // {60, 80, 95, 15} give {10, 80, 95, 10}.
    Rect bounds;
  } cases[] = {
      {hostconvert::kFills, {10, 40, 40, 10}},
      {hostconvert::kStrokes, {60, 80, 95, 15}},
      {hostconvert::kFills | hostconvert::kStrokes, {10, 80, 95, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    HostArtHandle outline = nullptr;
    ASSERT_EQ(converter->ConvertToOutline(group, c.options, hostart::kPlaceAbove, group, &outline),
              0);
    ArtType t;
    ASSERT_EQ(m.artType(refOf<ArtRef>(outline), t), 0);
    EXPECT_EQ(t, ArtType::CompoundPath);
    Rect b;
    ASSERT_EQ(m.artBounds(refOf<ArtRef>(outline), 0, b), 0);
    EXPECT_NEAR(b.left, c.bounds.left, 1e-9);
    EXPECT_NEAR(b.top, c.bounds.top, 1e-9);
    EXPECT_NEAR(b.right, c.bounds.right, 1e-9);
    EXPECT_NEAR(b.bottom, c.bounds.bottom, 1e-9);
    // The outline is black where the art painted, also inside the stroke's corner.
    if (c.options & hostconvert::kStrokes) {
      // The point lies right of the path's vertical line at x = 90, so it is painted only by the
      // outer half of the stroke. The horizontal leg covers y 15..25: y = 23 is black and y = 27
      // has no paint at all.
      EXPECT_EQ(pixel(d, 92, 21), 0xff000000u);
      EXPECT_EQ(pixel(d, 75, 23), 0xff000000u);
      EXPECT_EQ(pixel(d, 75, 27) >> 24, 0u);
    }
    // The outline has to go before the next case, or its black would still be on the page when
    // that case reads its pixels.
    ASSERT_EQ(art->DisposeArt(outline), 0);
  }
}

// Strokes outline with their join, miter limit and cap; a closed stroke keeps its hole.
TEST_F(Conversions, StrokeOutlinesFollowJoinsCapsAndMiterLimits) {
  const auto* converter = acquire<HostArtConverterSuite>();
  // A regular 72-gon of radius r has the area 36 r² sin(π/36). With r = 5 that is 900 sin(π/36),
  // about 78.44, so a quarter is about 19.61, a little less than the 19.63 of a true quarter disc.
  // Round joins and caps are expected to use this polygon, so the areas can be held to 1e-6.
  const double quarterDisc = 900 * std::sin(std::numbers::pi / 36) / 4;  // of the 72-gon, r 5
  // The expected areas are worked out by hand. The L has legs of 30 and 60 at width 10: 300 + 600
  // = 900, less the 5 x 5 overlap inside the corner, is 875. A miter adds the outer 25 for 900, a
  // bevel half of it for 887.5, and a round join adds quarterDisc.
  struct Case {
    const char* name;
    std::vector<Point> points;
    bool closed;
    // As the cases use them, join 0 is miter, 1 round and 2 bevel; cap 0 is butt, 1 round and 2
    // projecting. A round cap at both ends adds four quarter discs, and projecting caps add 5 to
    // each end, 90 x 10 = 900.
    int join, cap;
    // At a right angle the miter's length is √2, about 1.414, times the stroke width. A limit of 4
    // allows it; 1.2 does not, so that case falls back to the bevel's area. The right edge is 55
    // either way, because the vertical leg already reaches it.
    double miterLimit, area, left, right;
  } cases[] = {
      {"butt", {{10, 50}, {90, 50}}, false, 0, 0, 4, 800, 10, 90},
      {"round cap", {{10, 50}, {90, 50}}, false, 0, 1, 4, 800 + 4 * quarterDisc, 5, 95},
      {"projecting", {{10, 50}, {90, 50}}, false, 0, 2, 4, 900, 5, 95},
      // An L: 30 and 60 long, the corner square counted once; the joins add the outer corner.
      {"miter", {{20, 20}, {50, 20}, {50, 80}}, false, 0, 0, 4, 900, 20, 55},
      {"over the limit", {{20, 20}, {50, 20}, {50, 80}}, false, 0, 0, 1.2, 887.5, 20, 55},
      {"bevel", {{20, 20}, {50, 20}, {50, 80}}, false, 2, 0, 4, 887.5, 20, 55},
      {"round join", {{20, 20}, {50, 20}, {50, 80}}, false, 1, 0, 4, 875 + quarterDisc, 20, 55},
      // A square ring: 55 wide outside, 35 inside.
      {"closed", {{25, 25}, {70, 25}, {70, 70}, {25, 70}}, true, 0, 0, 4, 3025 - 1225, 20, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Style s;
    s.fill = {};
    s.stroke = {Paint::Kind::Color, {1, 0, 0}, -1};
    s.strokeWidth = 10;
    s.join = c.join;
    s.cap = c.cap;
    s.miterLimit = c.miterLimit;
    HostArtHandle line = path(c.points, c.closed, s);
    HostArtHandle outline = nullptr;
    ASSERT_EQ(converter->ConvertToOutline(line, hostconvert::kPaintedArea, hostart::kPlaceAbove,
                                          line, &outline),
              0);
    // Outlines counterclockwise, holes clockwise: the signed areas add up to the area.
    double area = 0;
    // Sums the signed polygon area of every ring from its anchors alone, which is exact as long as
    // the outlines consist of straight sides. The modulo joins the last point to the first. For
    // the closed square the outer ring gives 3025 and the hole -1225, together 1800; a hole wound
    // the same way as the outside would give 4250.
    for (ArtRef ring : m.children(refOf<ArtRef>(outline))) {
      const std::vector<Segment>& p = *m.pathSegments(ring);
      for (size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i].p, b = p[(i + 1) % p.size()].p;
        area += (a.x * b.y - b.x * a.y) / 2;
      }
    }
    EXPECT_NEAR(area, c.area, 1e-6);
    Rect b;
    ASSERT_EQ(m.artBounds(refOf<ArtRef>(outline), 0, b), 0);
    EXPECT_NEAR(b.left, c.left, 1e-9);
    EXPECT_NEAR(b.right, c.right, 1e-9);
    if (c.closed) {
      // The hole spans 30..65 in both directions, so (47, 47) is well inside it. Alpha must be 0,
      // which also shows that the source stroke below paints nothing there.
      EXPECT_EQ(pixel(d, 47, 47) >> 24, 0u);  // the hole stays open
    }
    ASSERT_EQ(art->DisposeArt(outline), 0);
    // The source line goes too, as the next case draws over the same part of the page.
    ASSERT_EQ(art->DisposeArt(line), 0);
  }
}

// Goes through a stroke's parameters in order: none at all, an effect that holds an empty set of
// them, a centred width profile, an uncentred one, and arrowheads. Widths are always read from the
// art, while the settings are written into the dictionary, so the test also shows that the
// dictionary handed out is the art's own and not a copy.
TEST_F(Conversions, StrokeWidthProfilesAreReadWrittenAndEvaluated) {
  const auto* strokes = acquire<HostBeautifulStrokesSuite>();
  Style stroked;
  stroked.fill = {};
  stroked.stroke = {Paint::Kind::Color, {0, 0, 0}, -1};
  stroked.strokeWidth = 4;
  HostArtHandle a = path({{0, 50}, {100, 50}}, false, stroked);
  // Starts as a non-null value so that the null checked below can only have been written by the
  // call.
  HostDictionaryRef params = reinterpret_cast<HostDictionaryRef>(1);
  double weight = 0;
  HostBool accepts = 0;
  ASSERT_EQ(strokes->GetArtStrokeParams(a, &params, &weight, &accepts), 0);
  EXPECT_EQ(params, nullptr);
  EXPECT_EQ(weight, 4);
  EXPECT_EQ(accepts, 1);
  double total = 0, left = 0, right = 0;
  // Without parameters the width is the plain stroke width, 4, at any place on the path.
  ASSERT_EQ(strokes->GetWidthsAtDistance(a, 0.5, 0.001, &total, &left, &right), 0);
  EXPECT_EQ(total, 4);

  // A stroke effect holding parameters in its stroke field, as a parsed style writes them.
  DictRef effectParams = m.newDictionary(), bs = m.newDictionary();
  // The stroke's parameters are a dictionary nested in the effect's own, under this key. Without
  // the key there would be nothing for GetArtStrokeParams to hand out.
  m.set(effectParams, kHostStrokeParamsKey, bs);
  std::vector<qxhost::fx::Instance> list(1);
  list[0].name = "Adobe Drop Shadow";
  list[0].kind = 3;
  list[0].params = effectParams;
  list[0].field = 0;
  ASSERT_EQ(qxhost::fx::setInstances(refOf<ArtRef>(a), list), 0);
  // Gives up the local reference only; the effect list still holds the dictionary, which the next
  // call relies on.
  m.release(effectParams);
  // This time a dictionary comes back, and with it a reference that the test releases at its end.
  ASSERT_EQ(strokes->GetArtStrokeParams(a, &params, &weight, &accepts), 0);
  ASSERT_NE(params, nullptr);
  int32_t source = -1;
  ASSERT_EQ(strokes->GetWidthSource(params, &source), 0);
  EXPECT_EQ(source, hoststroke::kConstantWidth);
  // The source reads as constant width until it is set. It is switched to the profile here, before
  // the profile itself is written and the widths are evaluated.
  ASSERT_EQ(strokes->SetWidthSource(params, hoststroke::kWidthProfile), 0);

  ArrayRef pos = m.newArray(), widths = m.newArray(), bad = m.newArray();
  // Each value is inserted at the front, so the array ends up in reverse order of insertion: 1,
  // 0.5 and 0 go in and it reads 0, 0.5, 1. The widths 1, 2, 1 read the same both ways.
  for (double v : {0.0, 0.5, 1.0}) m.insertAt(pos, 0, 1 - v);  // 0, 0.5, 1 from the front
  for (double v : {1.0, 2.0, 1.0}) m.insertAt(widths, 0, v);
  for (double v : {0.25, 0.5}) m.insertAt(bad, 0, v);  // 0.5, then 0.25: falling
  using qxhost::detail::arrayHandle;
  // Two refusals: positions that fall, and below it three positions paired with only two widths.
  EXPECT_EQ(strokes->SetCenteredWidthProfile(params, arrayHandle(bad), arrayHandle(bad)),
            hosterr::kBadParameter);
  EXPECT_EQ(strokes->SetCenteredWidthProfile(params, arrayHandle(pos), arrayHandle(bad)),
            hosterr::kBadParameter);
  ASSERT_EQ(strokes->SetCenteredWidthProfile(params, arrayHandle(pos), arrayHandle(widths)), 0);
  // Profile widths are factors of the stroke width 4, interpolated between the positions. At 0.25,
  // halfway from factor 1 to factor 2, the factor is 1.5 and the total 6; at 0.5 it is 2 and the
  // total 8. A centred profile gives half of the total to each side.
  struct At {
    double fraction, total;
  } at[] = {{0, 4}, {0.25, 6}, {0.5, 8}, {1, 4}};
  for (const At& c : at) {
    ASSERT_EQ(strokes->GetWidthsAtDistance(a, c.fraction, 0.001, &total, &left, &right), 0);
    EXPECT_EQ(total, c.total) << c.fraction;
    EXPECT_EQ(left, c.total / 2);
  }
  HostArrayRef gotPos = nullptr, gotWidths = nullptr;
  ASSERT_EQ(strokes->GetCenteredWidthProfile(params, &gotPos, &gotWidths), 0);
  int n = 0;
  m.arraySize(qxhost::detail::arrayOf(gotWidths), n);
  EXPECT_EQ(n, 3);
  // The two arrays come back as references the caller has to release.
  m.release(qxhost::detail::arrayOf(gotPos));
  m.release(qxhost::detail::arrayOf(gotWidths));

  // Uncentred: left and right apart; the centred profile goes.
  ASSERT_EQ(strokes->SetUncenteredWidthProfile(params, arrayHandle(pos), arrayHandle(widths),
                                               arrayHandle(pos)),
            0);
  // With the two sides stored apart there is no centred profile to return, and the answer is
  // kNotFound, which tells this from a bad argument.
  EXPECT_EQ(strokes->GetCenteredWidthProfile(params, &gotPos, &gotWidths), hosterr::kNotFound);
  ASSERT_EQ(strokes->GetWidthsAtDistance(a, 0.5, 0.001, &total, &left, &right), 0);
  // The left side uses widths and the right side uses pos as its factors. At the middle they are 2
  // and 0.5, so the sides are 2 x 4 = 8 and 0.5 x 4 = 2, and the total is their sum, 10.
  EXPECT_EQ(left, 8);
  EXPECT_EQ(right, 2);
  EXPECT_EQ(total, 10);

  // Both flags start as 1 so that the 0 read for a dictionary without arrowheads must have been
  // written by the call.
  HostBool start = 1, end = 1;
  ASSERT_EQ(strokes->GetArrowheads(params, &start, &end), 0);
  EXPECT_EQ(start, 0);
  m.set(qxhost::detail::dictOf(params), "EndArrowhead", std::string("Arrow 1"));
  ASSERT_EQ(strokes->GetArrowheads(params, &start, &end), 0);
  EXPECT_EQ(end, 1);
  for (ArrayRef r : {pos, widths, bad}) m.release(r);
  m.release(qxhost::detail::dictOf(params));
}

// Takes a path's shading from absent to set, refused, drawn, moved and removed, with the count and
// the flag checked after each change.
TEST_F(Conversions, SmoothShadingPointsAreKeptWithTheArt) {
  const auto* shading = acquire<HostSmoothShadingStyleSuite>();
  Style filled;
  HostArtHandle a = path({{10, 10}, {40, 10}, {40, 40}}, true, filled);
  HostBool has = 1;
  ASSERT_EQ(shading->HasSmoothShading(a, &has), 0);
  EXPECT_EQ(has, 0);
  HostSmoothShadingPoint pts[2] = {{{10, 10}, rgb(1, 0, 0)}, {{40, 40}, rgb(0, 0, 1)}};
  const auto* pathStyles = acquire<HostPathStyleSuite>();
  HostPathStyle record{};
  HostBool advanced = 1;
  // Before the shading is set, the whole style fits into the record, so advanced is 0. It is asked
  // again after the shading to show the flag change.
  ASSERT_EQ(pathStyles->GetPathStyle(a, &record, &advanced), 0);
  EXPECT_EQ(advanced, 0);
  ASSERT_EQ(shading->SetSmoothShading(a, pts, 2), 0);
  ASSERT_EQ(shading->HasSmoothShading(a, &has), 0);
  EXPECT_EQ(has, 1);
  // The path style's record cannot hold the shading: it says so.
  ASSERT_EQ(pathStyles->GetPathStyle(a, &record, &advanced), 0);
  EXPECT_EQ(advanced, 1);
  int32_t count = 0;
  ASSERT_EQ(shading->CountSmoothShadingPoints(a, &count), 0);
  EXPECT_EQ(count, 2);
  HostSmoothShadingPoint p{};
  ASSERT_EQ(shading->GetSmoothShadingPoint(a, 1, &p), 0);
  EXPECT_EQ(p.at.h, 40);
  EXPECT_EQ(p.color.c.three.blue, 1);
  HostSmoothShadingPoint bad = {{0, 0}, {}};
  bad.color.kind = colorkind::kGradient;
  EXPECT_EQ(shading->SetSmoothShading(a, &bad, 1), hosterr::kBadParameter);
  ASSERT_EQ(shading->CountSmoothShadingPoints(a, &count), 0);
  EXPECT_EQ(count, 2);  // a refused call changes nothing
  // A group is not a path and cannot be asked for a shading; the call reports an error instead of
  // answering no.
  EXPECT_EQ(shading->HasSmoothShading(newArt(ArtType::Group), &has), hosterr::kBadParameter);
  // The fill shows the points' colours, and they move with the art.
  auto page = [&](double x, double y) {
    Pixels px = renderPixels(m, d, 1);
    return px.argb[static_cast<size_t>((100 - y) * px.width + x)];
  };
  // (38, 12) is about 28.1 from each of the points (10, 10) and (40, 40), so red and blue both
  // take a clear share there.
  const uint32_t mix = page(38, 12);  // about as far from either point
  EXPECT_EQ(mix >> 24, 0xffu);
  EXPECT_GT(mix >> 16 & 0xff, 0x40u);
  EXPECT_GT(mix & 0xff, 0x40u);
  // The path is the triangle below the diagonal from (10, 10) to (40, 40). (12, 30) lies above
  // that diagonal, so the fill must leave it empty however far the shading's colours reach.
  EXPECT_EQ(page(12, 30) >> 24, 0u);  // outside the path
  EXPECT_GT(page(12, 11) >> 16 & 0xff, 0xe0u);  // by the red point
  EXPECT_LT(page(12, 11) & 0xff, 0x20u);
  EXPECT_GT(page(38, 37) & 0xff, 0xe0u);  // by the blue point
  // The points are moved with the path: the second goes from (40, 40) to (90, 90).
  ASSERT_EQ(m.transformArt(refOf<ArtRef>(a), {1, 0, 0, 1, 50, 50}, 1, xform::kObjects), 0);
  ASSERT_EQ(shading->GetSmoothShadingPoint(a, 1, &p), 0);
  EXPECT_EQ(p.at.h, 90);
  EXPECT_EQ(p.at.v, 90);
  // Setting no points removes the shading, and null is accepted for the points when the count is
  // 0.
  ASSERT_EQ(shading->SetSmoothShading(a, nullptr, 0), 0);
  ASSERT_EQ(shading->HasSmoothShading(a, &has), 0);
  EXPECT_EQ(has, 0);
}

// What the style parser tells of a paint field: a free-form gradient fill (the art's smooth
// shading), a stroke's effect with its parameters; and how a gradient paints the stroke.
TEST_F(Conversions, TheParserTellsFreeformFillsAndStrokeEffects) {
  // Two paths share one style; one gets a shading, the other a stroke effect. Reading the fields
  // of both then shows that each property is told only for the field it belongs to.
  const auto* shading = acquire<HostSmoothShadingStyleSuite>();
  const auto* styles = acquire<HostArtStyleSuite>();
  const auto* parser = acquire<HostArtStyleParserSuite>();
  const auto* strokes = acquire<HostBeautifulStrokesSuite>();
  Style painted;
  painted.stroke = {Paint::Kind::Color, {0, 0, 0}, -1};
  HostArtHandle shaded = path({{10, 10}, {40, 10}, {40, 40}}, true, painted);
  HostArtHandle plain = path({{50, 10}, {80, 10}, {80, 40}}, true, painted);
  HostSmoothShadingPoint pts[2] = {{{10, 10}, rgb(1, 0, 0)}, {{40, 40}, rgb(0, 0, 1)}};
  ASSERT_EQ(shading->SetSmoothShading(shaded, pts, 2), 0);
  DictRef effectParams = m.newDictionary(), bs = m.newDictionary();
  m.set(effectParams, kHostStrokeParamsKey, bs);
  std::vector<qxhost::fx::Instance> list(1);
  list[0].name = "Adobe Stroke Offset";
  list[0].kind = 3;
  list[0].params = effectParams;
  list[0].field = 0;  // the stroke
  ASSERT_EQ(qxhost::fx::setInstances(refOf<ArtRef>(plain), list), 0);
  m.release(effectParams);

  // What is expected of each field, in the parser's order: the stroke first, then the fill.
  struct Field {
    bool stroke, freeform, effect;
  };
  // Inside this loop art names the path under test and hides the fixture's suite pointer of the
  // same name.
  for (auto [art, want] :
       {std::pair{shaded, std::vector<Field>{{true, false, false}, {false, true, false}}},
        std::pair{plain, std::vector<Field>{{true, false, true}, {false, false, false}}}}) {
    HostArtStyleHandle style = nullptr;
    ASSERT_EQ(styles->GetArtStyle(art, &style), 0);
    HostStyleParser p = nullptr;
    ASSERT_EQ(parser->NewParser(&p), 0);
    ASSERT_EQ(parser->ParseStyle(p, style), 0);
    ASSERT_EQ(parser->CountPaintFields(p), static_cast<int32_t>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      HostParserPaintField f = nullptr;
      ASSERT_EQ(parser->GetNthPaintField(p, static_cast<int32_t>(i), &f), 0);
      EXPECT_EQ(parser->IsStroke(f) != 0, want[i].stroke);
      // The value 2 is neither yes nor no. Since the checks turn these into a bool, it is the
      // returned 0 that shows the call succeeded.
      HostBool freeform = 2, present = 2;
      ASSERT_EQ(parser->IsFreeformGradientField(f, &freeform), 0);
      EXPECT_EQ(freeform != 0, want[i].freeform);
      HostParserLiveEffect effect = nullptr;
      HostDictionaryRef params = nullptr;
      ASSERT_EQ(parser->GetStrokeEffect(f, &present, &effect, &params), 0);
      EXPECT_EQ(present != 0, want[i].effect);
      // A field without an effect still answers successfully, with present 0 and both pointers
      // null; there is nothing to release.
      if (!want[i].effect) {
        EXPECT_EQ(effect, nullptr);
        EXPECT_EQ(params, nullptr);
        continue;
      }
      const char* name = nullptr;
      ASSERT_EQ(parser->GetLiveEffectNameAndVersion(effect, &name, nullptr, nullptr), 0);
      EXPECT_STREQ(name, "Adobe Stroke Offset");
      ASSERT_NE(params, nullptr);
      const Value* held = m.get(qxhost::detail::dictOf(params), kHostStrokeParamsKey);
      ASSERT_TRUE(held && std::holds_alternative<DictRef>(*held));
      // The parameters come back as a reference to be released here. The effect and the fields are
      // used only while the parser lives, so the parser is disposed of after the loop.
      m.release(qxhost::detail::dictOf(params));
    }
    EXPECT_EQ(parser->IsFreeformGradientField(nullptr, nullptr), hosterr::kBadParameter);
    parser->DisposeParser(p);
  }

  HostDictionaryRef params = nullptr;
  double weight = 0;
  HostBool accepts = 0;
  ASSERT_EQ(strokes->GetArtStrokeParams(plain, &params, &weight, &accepts), 0);
  int32_t mode = -1;
  // Nothing was stored yet, and the reading is then that the gradient lies within the stroke.
  ASSERT_EQ(strokes->GetGradientApplication(params, &mode), 0);
  EXPECT_EQ(mode, hoststroke::kGradientWithin);
  // Along comes last on purpose: it is the value that has to survive the refused mode 3 below.
  for (int32_t given : {hoststroke::kGradientAcross, hoststroke::kGradientAlong}) {
    ASSERT_EQ(strokes->SetGradientApplication(params, given), 0);
    ASSERT_EQ(strokes->GetGradientApplication(params, &mode), 0);
    EXPECT_EQ(mode, given);
  }
  EXPECT_EQ(strokes->SetGradientApplication(params, 3), hosterr::kBadParameter);
  ASSERT_EQ(strokes->GetGradientApplication(params, &mode), 0);
  EXPECT_EQ(mode, hoststroke::kGradientAlong);
  m.release(qxhost::detail::dictOf(params));
}

// Two paths painted alike, one of them shaded: each one's style tells its own fill, in
// either order of asking (a style met before must not stand for the other).
TEST_F(Conversions, AShadedFillIsNotTheSameStyleAsThePlainOne) {
  const auto* shading = acquire<HostSmoothShadingStyleSuite>();
  const auto* styles = acquire<HostArtStyleSuite>();
  const auto* parser = acquire<HostArtStyleParserSuite>();
  Style painted;
  painted.fill = {Paint::Kind::Color, {0, 0, 0}, -1};
  HostArtHandle shaded = path({{10, 10}, {40, 10}, {40, 40}}, true, painted);
  HostArtHandle plain = path({{50, 10}, {80, 10}, {80, 40}}, true, painted);
  HostSmoothShadingPoint pts[2] = {{{10, 10}, rgb(1, 0, 0)}, {{40, 40}, rgb(0, 0, 1)}};
  ASSERT_EQ(shading->SetSmoothShading(shaded, pts, 2), 0);
  // Reads an art's style afresh with a parser of its own on each call. The answer starts as 2, so
  // an art in which no fill field is found matches neither 0 nor 1 and fails the comparison at the
  // call.
  const auto freeformFill = [&](HostArtHandle art) {
    HostArtStyleHandle style = nullptr;
    HostStyleParser p = nullptr;
    HostParserPaintField f = nullptr;
    HostBool freeform = 2;
    EXPECT_EQ(styles->GetArtStyle(art, &style), 0);
    EXPECT_EQ(parser->NewParser(&p), 0);
    EXPECT_EQ(parser->ParseStyle(p, style), 0);
    for (int32_t i = 0, n = parser->CountPaintFields(p); i < n; ++i)
      if (parser->GetNthPaintField(p, i, &f) == 0 && parser->IsFill(f))
        EXPECT_EQ(parser->IsFreeformGradientField(f, &freeform), 0);
    parser->DisposeParser(p);
    return freeform;
  };
  // The first pass asks plain, shaded, plain, the second shaded, plain. Each style is thus asked
  // for right after the other, when a mix-up of the two would show.
  for (bool plainFirst : {true, false}) {
    SCOPED_TRACE(plainFirst);
    if (plainFirst) EXPECT_EQ(freeformFill(plain), 0);
    EXPECT_EQ(freeformFill(shaded), 1);
    EXPECT_EQ(freeformFill(plain), 0);
  }
}

// In a CMYK document transparent art that paints with a spot colour keeps the spot's plate:
// its image holds the process inks and the spot beside the alpha. A half-opaque square in
// the spot at tint 0.3 (ink 0.7) over a CMYK square at half opacity: the spot's image has
// 255 x 0.7 = 178.5 of the spot and no process ink, alpha 128; the CMYK one stays a CMYK
// image with alpha.
TEST_F(Conversions, TransparentSpotArtKeepsItsSpotPlate) {
  const auto* flattener = acquire<HostMaskFlattenerSuite>();
  const auto* sets = acquire<HostArtSetSuite>();
  ASSERT_EQ(m.setColorModel(d, 2), 0);
  qxhost::color::CustomColor def;
  def.kind = qxhost::color::CustomColor::Kind::CMYK;
  // Indexes 1 and 2 are magenta and yellow in the order cyan, magenta, yellow, black.
  def.c[1] = 1, def.c[2] = 0.8;
  def.flags = qxhost::color::CustomColor::kSpot;
  qxhost::color::CustomColorRef signal;
  ASSERT_EQ(qxhost::color::Resources::current().newCustomColor(d, "Signal", def, signal), 0);
  HostColor spot{colorkind::kCustom, {}};
  spot.c.custom = {handleOf<HostCustomColorHandle>(signal), 0.3};
  HostColor process{colorkind::kFour, {}};
  process.c.four = {0.4, 0, 0, 0.2};
  Style veil, plain;
  ASSERT_EQ(qxhost::paint::paintOf(d, spot, true, veil.fill), 0);
  ASSERT_EQ(qxhost::paint::paintOf(d, process, true, plain.fill), 0);
  // Opacity below 1 is what turns both squares into images; opaque plain art could stay vector.
  veil.opacity = plain.opacity = 0.5;
  HostArtHandle spotSquare = path({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true, veil);
  HostArtHandle cmykSquare = path({{50, 50}, {90, 50}, {90, 90}, {50, 90}}, true, plain);
  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, spotSquare), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, cmykSquare), 0);
  HostArtHandle into = newArt(ArtType::Group);
  // The third value is the resolution in pixels an inch. At 72 a point is one pixel, so the 30
  // point square must give an image 30 pixels wide.
  const HostFlatteningOptions options{0, 50, 72, 150, {0, 0.75}};
  ASSERT_EQ(flattener->FlattenArt(set, &options, into, hostart::kPlaceInsideOnBottom), 0);

  std::vector<ArtRef> flat = m.children(refOf<ArtRef>(into));
  // Children are listed from the top and each copy goes in at the bottom, so the copies appear in
  // the order their art was added to the set: the spot square, then the CMYK one.
  ASSERT_EQ(flat.size(), 2u);
  const auto* spotImage = raster::rasterBitmap(m, flat[0]);
  const auto* cmykImage = raster::rasterBitmap(m, flat[1]);
  ASSERT_NE(spotImage, nullptr);
  ASSERT_NE(cmykImage, nullptr);
  ASSERT_EQ(spotImage->space, raster::kAlphaNChannel);
  ASSERT_EQ(spotImage->inks.size(), 5u);
  const std::u16string names[] = {u"Cyan", u"Magenta", u"Yellow", u"Black", u"Signal"};
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(spotImage->inks[k].name, names[k]);
  ASSERT_EQ(spotImage->width, 30);
  // The pixel begins with alpha, followed by one byte for each ink in the order of the names:
  // bytes 1 to 4 are the process inks and byte 5 is Signal.
  const uint8_t* centre = spotImage->pixel(15, 15);
  EXPECT_NEAR(centre[0], 128, 1);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(centre[k], 0) << k;
  // The ink value is not multiplied by alpha: it stays at 178.5 beside an alpha of 128, where a
  // premultiplied image would hold about 89.
  EXPECT_NEAR(centre[5], 178.5, 1);
  EXPECT_EQ(cmykImage->space, hostcolor::kAlphaCMYK);
  const uint8_t* inside = cmykImage->pixel(20, 20);
  EXPECT_NEAR(inside[0], 128, 1);
  // Cyan 0.4 gives 102 and black 0.2 gives 51, again independent of the half opacity.
  EXPECT_NEAR(inside[1], 0.4 * 255, 1);
  EXPECT_NEAR(inside[4], 0.2 * 255, 1);
}

// Clipping complex regions: transparent art becomes its image inside a clip group whose
// clip path is a paintless copy of the art's own path, and draws as the source did; without
// the flag the image stands alone.
TEST_F(Conversions, ClippingComplexRegionsClipsTheImageToTheArtsPath) {
  const auto* flattener = acquire<HostMaskFlattenerSuite>();
  const auto* sets = acquire<HostArtSetSuite>();
  Style faint;
  faint.fill = {Paint::Kind::Color, {0.5, 0.6, 0.4}, -1};
  faint.opacity = 0.5;
  HostArtHandle veil = path({{30, 30}, {70, 30}, {50, 70}}, true, faint);
  // Drawn before anything is flattened, so it holds the source alone and serves as the reference
  // for the comparison below.
  const Pixels source = renderPixels(m, d, 1);
  for (const uint32_t flags : {hostflatten::kClipComplexRegions, 0u}) {
    SCOPED_TRACE(flags);
    HostArtSet set = nullptr;
    ASSERT_EQ(sets->NewArtSet(&set), 0);
    ASSERT_EQ(sets->AddArtToArtSet(set, veil), 0);
    HostArtHandle into = newArt(ArtType::Group);
    const HostFlatteningOptions options{flags, 50, 144, 150, {0, 0.75}};
    ASSERT_EQ(flattener->FlattenArt(set, &options, into, hostart::kPlaceInsideOnBottom), 0);
    std::vector<ArtRef> flat = m.children(refOf<ArtRef>(into));
    ASSERT_EQ(flat.size(), 1u);
    ArtType t = ArtType::Unknown;
    m.artType(flat[0], t);
    if (flags == 0) {
      EXPECT_EQ(t, ArtType::Raster);
      // Removes the copies before leaving this pass, as the other branch does at its end.
      m.disposeArt(refOf<ArtRef>(into));
      continue;
    }
    ASSERT_EQ(t, ArtType::Group);
    bool clipped = false;
    ASSERT_EQ(m.clipped(flat[0], clipped), 0);
    EXPECT_TRUE(clipped);
    const std::vector<ArtRef> inside = m.children(flat[0]);
    ASSERT_EQ(inside.size(), 2u);
    ArtType first = ArtType::Unknown, second = ArtType::Unknown;
    m.artType(inside[0], first);
    m.artType(inside[1], second);
    EXPECT_EQ(first, ArtType::Path);
    EXPECT_EQ(second, ArtType::Raster);
    uint32_t attrs = 0;
    // Reads only the clip flag, so any nonzero result means that the path is marked as the clip.
    // The group's own clipped state was checked above; both are needed for the group to clip.
    ASSERT_EQ(m.userAttrs(inside[0], attr::kClipMask, attrs), 0);
    EXPECT_NE(attrs, 0u);
    Style clip;
    ASSERT_EQ(m.style(inside[0], clip), 0);
    EXPECT_EQ(clip.fill.kind, Paint::Kind::None);
    EXPECT_EQ(clip.stroke.kind, Paint::Kind::None);
    Rect b;
    ASSERT_EQ(m.artBounds(inside[0], 0, b), 0);
    EXPECT_NEAR(b.left, 30, 1e-9);
    EXPECT_NEAR(b.right, 70, 1e-9);
    EXPECT_NEAR(b.top, 70, 1e-9);

    // Drawn alone, the clipped image looks like the source.
    ASSERT_EQ(m.setUserAttrs(refOf<ArtRef>(veil), attr::kHidden, attr::kHidden), 0);
    const Pixels copy = renderPixels(m, d, 1);
    // The source has to be shown again before the next pass, because flattening leaves hidden art
    // out.
    ASSERT_EQ(m.setUserAttrs(refOf<ArtRef>(veil), attr::kHidden, 0), 0);
    ASSERT_EQ(copy.argb.size(), source.argb.size());
    // Inside and outside the triangle the same within the CMYK round trip; along its edges
    // the clip path's smoothing meets the image's, so there only the mean is held.
    int worst = 0;
    double sum = 0;
    for (size_t i = 0; i < copy.argb.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8) {
        const int diff = std::abs(static_cast<int>((copy.argb[i] >> shift) & 0xff) -
                                  static_cast<int>((source.argb[i] >> shift) & 0xff));
        sum += diff;
        const int x = static_cast<int>(i % copy.width), y = static_cast<int>(i / copy.width);
        // Rows count downward here. The box lies within the triangle even at its upper side: near
        // y = 54 the triangle still spans about 42..58, wider than the columns 46..54 that are
        // compared.
        if (x > 45 && x < 55 && y > 45 && y < 65) worst = std::max(worst, diff);  // inside
        if (x < 28 || x > 72 || y < 28 || y > 72) worst = std::max(worst, diff);  // outside
      }
    EXPECT_LE(worst, 12);
    // The mean runs over four channels of every pixel on the page, including the edge pixels that
    // the worst value leaves out.
    EXPECT_LT(sum / (4.0 * static_cast<double>(copy.argb.size())), 1.0);
    m.disposeArt(refOf<ArtRef>(into));
  }
}

// The raster/vector balance: between 1 and 99, plain art under a transparent art's bounds
// by more than the balance's share of its own becomes an image too; art above it, art it
// leaves alone, and everything at 100 stay vector. Top to
// bottom: a square above the veil, the veil (20..60), a square 0..40 (a quarter under the
// veil: 20 x 20 of 40 x 40) and a square 70..90 apart.
TEST_F(Conversions, TheBalanceMakesArtUnderTransparencyAnImage) {
  const auto* flattener = acquire<HostMaskFlattenerSuite>();
  const auto* sets = acquire<HostArtSetSuite>();
  HostArtHandle group = newArt(ArtType::Group);
  Style plain, faint;
  plain.fill = {Paint::Kind::Color, {0.2, 0.3, 0.9}, -1};
  faint.fill = {Paint::Kind::Color, {0.5, 0.6, 0.4}, -1};
  faint.opacity = 0.5;
  HostArtHandle apart = path({{70, 70}, {90, 70}, {90, 90}, {70, 90}}, true, plain);
  HostArtHandle under = path({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true, plain);
  HostArtHandle veil = path({{20, 20}, {60, 20}, {60, 60}, {20, 60}}, true, faint);
  HostArtHandle over = path({{30, 30}, {50, 30}, {50, 50}, {30, 50}}, true, plain);
  // Each path goes in on top of the ones before it, so the list runs from bottom to top and the
  // group reads over, veil, under, apart from the top.
  for (HostArtHandle a : {apart, under, veil, over})
    ASSERT_EQ(art->ReorderArt(a, hostart::kPlaceInsideOnTop, group), 0);
  struct Case {
    // The covered share is 20 x 20 of 40 x 40, or 25 percent. Balances 26 and 24 stand on either
    // side of it: at 26 the square stays a path, at 24 it becomes an image. The square above the
    // veil and the one apart stay paths at every balance tried.
    int16_t balance;
    std::vector<ArtType> types;  // top to bottom
  } cases[] = {{100, {ArtType::Path, ArtType::Raster, ArtType::Path, ArtType::Path}},
               {50, {ArtType::Path, ArtType::Raster, ArtType::Path, ArtType::Path}},
               {26, {ArtType::Path, ArtType::Raster, ArtType::Path, ArtType::Path}},
               {24, {ArtType::Path, ArtType::Raster, ArtType::Raster, ArtType::Path}},
               {1, {ArtType::Path, ArtType::Raster, ArtType::Raster, ArtType::Path}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    HostArtSet set = nullptr;
    ASSERT_EQ(sets->NewArtSet(&set), 0);
    ASSERT_EQ(sets->AddArtToArtSet(set, group), 0);
    HostArtHandle into = newArt(ArtType::Group);
    const HostFlatteningOptions options{0, c.balance, 72, 150, {0, 0.75}};
    ASSERT_EQ(flattener->FlattenArt(set, &options, into, hostart::kPlaceInsideOnBottom), 0);
    const std::vector<ArtRef> copies = m.children(refOf<ArtRef>(into));
    // The group was added as one piece, so its copy is a single group and the flattened members
    // are that copy's children.
    ASSERT_EQ(copies.size(), 1u);
    std::vector<ArtType> types;
    for (ArtRef a : m.children(copies[0])) {
      ArtType t = ArtType::Unknown;
      m.artType(a, t);
      types.push_back(t);
    }
    EXPECT_EQ(types, c.types);
    m.disposeArt(refOf<ArtRef>(into));
  }
}

}  // namespace

// The art as its appearance draws it: an effect's output for art with effects, the art itself
// otherwise.
TEST_F(Conversions, StyledArtIsTheAppearanceOfArtWithEffects) {
  const auto* styles = acquire<HostArtStyleSuite>();
  Style filled;
  filled.fill = {Paint::Kind::Color, {0, 0, 1}, -1};
  HostArtHandle plain = path({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true, filled);
  HostArtHandle grown = path({{60, 60}, {80, 60}, {80, 80}, {60, 80}}, true, filled);
  DictRef params = m.newDictionary();
  m.set(params, "ofst", 5.0);
  ASSERT_EQ(fx::applyEffect(refOf<ArtRef>(grown), "Adobe Offset Path", params, false), 0);

  EXPECT_FALSE(art->HasActiveStyle(plain));
  EXPECT_TRUE(art->HasActiveStyle(grown));
  HostArtHandle styled = nullptr;
  ASSERT_EQ(styles->GetStyledArt(plain, &styled), 0);
  // Art without effects is its own appearance, and the same handle comes back. The effect's output
  // is other art, so the handle must differ.
  EXPECT_EQ(styled, plain);
  ASSERT_EQ(styles->GetStyledArt(grown, &styled), 0);
  ASSERT_NE(styled, grown);
  // Offset by 5 all round: 55..85 (by hand from the square and the offset).
  m.setIncludeStrokeInBounds(d, true);
  Rect b;
  ASSERT_EQ(m.artBounds(refOf<ArtRef>(styled), bounds::kStrokeByPreference, b), 0);
  EXPECT_NEAR(b.left, 55, 1e-6);
  EXPECT_NEAR(b.right, 85, 1e-6);
  EXPECT_NEAR(b.top, 85, 1e-6);
  EXPECT_NEAR(b.bottom, 55, 1e-6);
  EXPECT_EQ(styles->GetStyledArt(nullptr, &styled), hosterr::kBadParameter);
  EXPECT_EQ(styles->GetStyledArt(plain, nullptr), hosterr::kBadParameter);
}

// Flattening copies the set's art into place as opaque plain art: the page looks the same
// drawn from the copies alone (within the CMYK round trip of the image), the sources stay as
// they were, and the options choose what is outlined and whether overprinting stays.
TEST_F(Conversions, FlattenedArtDrawsAsTheSourceAndIsOpaquePlainArt) {
  const auto* flattener = acquire<HostMaskFlattenerSuite>();
  const auto* sets = acquire<HostArtSetSuite>();
  HostArtHandle group = newArt(ArtType::Group);
  Style framed;
  framed.fill = {Paint::Kind::Color, {0, 0, 1}, -1};
  framed.fill.overprint = true;
  framed.stroke = {Paint::Kind::Color, {1, 0, 0}, -1};
  framed.strokeWidth = 6;
  HostArtHandle square = path({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true, framed);
  Style faint;
  faint.fill = {Paint::Kind::Color, {0.5, 0.6, 0.4}, -1};  // inside the CMYK gamut
  faint.opacity = 0.5;
  HostArtHandle veil = path({{30, 30}, {70, 30}, {70, 70}, {30, 70}}, true, faint);
  HostArtHandle hidden = path({{80, 10}, {95, 10}, {95, 25}}, true, faint);
  ASSERT_EQ(m.setUserAttrs(refOf<ArtRef>(hidden), attr::kHidden, attr::kHidden), 0);
  Style green;
  green.fill = {Paint::Kind::Color, {0, 1, 0}, -1};
  HostArtHandle grown = path({{75, 75}, {85, 75}, {85, 85}, {75, 85}}, true, green);
  DictRef params = m.newDictionary();
  m.set(params, "ofst", 4.0);
  ASSERT_EQ(fx::applyEffect(refOf<ArtRef>(grown), "Adobe Offset Path", params, false), 0);
  // The last one listed ends on top. From the top the group reads square, veil, hidden, grown,
  // which is the order the flattened copies are checked in.
  for (HostArtHandle a : {grown, hidden, veil, square})
    ASSERT_EQ(art->ReorderArt(a, hostart::kPlaceInsideOnTop, group), 0);
  // Must be drawn before flattening, while the sources are the only art on the page.
  const Pixels source = renderPixels(m, d, 1);

  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, group), 0);
  HostArtHandle into = newArt(ArtType::Group);
  // Strokes are to be outlined, so the framed square splits into two pieces: an outline for the
  // stroke and a path for the fill. Text outlining and clipping are not asked for.
  const HostFlatteningOptions options{hostflatten::kOutlineStrokes, 50, 72, 150, {0, 0.75}};
  ASSERT_EQ(flattener->FlattenArt(set, &options, into, hostart::kPlaceInsideOnBottom), 0);

  // The sources are untouched.
  Style kept;
  ASSERT_EQ(m.style(refOf<ArtRef>(square), kept), 0);
  EXPECT_EQ(kept, framed);
  EXPECT_EQ(fx::instances(refOf<ArtRef>(grown)).size(), 1u);

  std::vector<ArtRef> copies = m.children(refOf<ArtRef>(into));
  ASSERT_EQ(copies.size(), 1u);
  std::vector<ArtRef> flat = m.children(copies[0]);
  // Top to bottom: the square's stroke outline, its fill, the veil's image, the grown
  // square's expanded appearance; the hidden art is left out.
  ASSERT_EQ(flat.size(), 4u);
  std::vector<ArtType> types;
  for (ArtRef a : flat) {
    ArtType t = ArtType::Unknown;
    m.artType(a, t);
    types.push_back(t);
    EXPECT_TRUE(fx::instances(a).empty());
    Style s;
    // Art whose style cannot be read is passed over here; its type is checked further down.
    if (m.style(a, s) == 0) {
      EXPECT_EQ(s.opacity, 1);
      EXPECT_EQ(s.stroke.kind, Paint::Kind::None);
    }
  }
  EXPECT_EQ(types[0], ArtType::CompoundPath);
  EXPECT_EQ(types[1], ArtType::Path);
  Style squareFill;
  ASSERT_EQ(m.style(flat[1], squareFill), 0);
  EXPECT_TRUE(squareFill.fill.overprint);  // the square's fill still overprints
  EXPECT_EQ(types[2], ArtType::Raster);
  // The stroke's outline: 3 out and in from the square (by hand).
  Rect b;
  ASSERT_EQ(m.artBounds(flat[0], 0, b), 0);
  EXPECT_NEAR(b.left, 7, 1e-9);
  EXPECT_NEAR(b.right, 43, 1e-9);
  // The veil as a 40 x 40 CMYK image with alpha at 72 pixels an inch, half covering.
  const auto* image = raster::rasterBitmap(m, flat[2]);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->space, hostcolor::kAlphaCMYK);
  // At 72 pixels an inch the veil's 40 points become 40 pixels.
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 40);
  EXPECT_NEAR(image->pixel(20, 20)[0], 128, 1);

  // Drawn alone, the copies look like the sources.
  ASSERT_EQ(m.setUserAttrs(refOf<ArtRef>(group), attr::kHidden, attr::kHidden), 0);
  const Pixels copy = renderPixels(m, d, 1);
  ASSERT_EQ(copy.argb.size(), source.argb.size());
  int worst = 0;
  size_t at = 0;
  for (size_t i = 0; i < copy.argb.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      const int diff = std::abs(static_cast<int>((copy.argb[i] >> shift) & 0xff) -
                                static_cast<int>((source.argb[i] >> shift) & 0xff));
      // Remembers the index of the worst pixel, so that a failure can name its place and both
      // colours.
      if (diff > worst) worst = diff, at = i;
    }
  EXPECT_LE(worst, 12) << "at " << at % copy.width << ", " << at / copy.width << ": " << std::hex
                       << source.argb[at] << " drawn as " << copy.argb[at];

  // Overprinting kept either way (its plates are what simulating it gives), a stroke left as
  // it is; a balance of 0 makes everything an image.
  struct Case {
    uint32_t flags;
    int16_t balance;
    size_t count;
    bool overprint;
  } cases[] = {{hostflatten::kPreserveOverprints, 50, 3, true}, {0, 50, 3, true}, {0, 0, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    HostArtHandle again = newArt(ArtType::Group);
    // The sources were hidden for the drawing above, and hidden art is left out of flattening, so
    // they are shown again first.
    ASSERT_EQ(m.setUserAttrs(refOf<ArtRef>(group), attr::kHidden, 0), 0);
    const HostFlatteningOptions o{c.flags, c.balance, 72, 150, {0, 0.75}};
    ASSERT_EQ(flattener->FlattenArt(set, &o, again, hostart::kPlaceInsideOnTop), 0);
    std::vector<ArtRef> top = m.children(refOf<ArtRef>(again));
    ASSERT_EQ(top.size(), 1u);
    ArtType t = ArtType::Unknown;
    m.artType(top[0], t);
    // The whole group becomes a single image, so there are no members to look at, and the case's
    // count and overprint are not used.
    if (c.balance == 0) {
      EXPECT_EQ(t, ArtType::Raster);
      continue;
    }
    std::vector<ArtRef> members = m.children(top[0]);
    // One member fewer than before: the square keeps its stroke and stays one path instead of an
    // outline and a fill. With the veil's image and the grown square that makes three.
    ASSERT_EQ(members.size(), c.count);
    Style s;
    ASSERT_EQ(m.style(members[0], s), 0);
    EXPECT_EQ(s.fill.overprint, c.overprint);
    EXPECT_EQ(s.stroke.kind, Paint::Kind::Color);
  }

  // A resolution of 0 is refused, as are missing options.
  const HostFlatteningOptions noResolution{0, 50, 0, 150, {0, 0}};
  EXPECT_EQ(flattener->FlattenArt(set, &noResolution, into, hostart::kPlaceInsideOnBottom),
            hosterr::kBadParameter);
  EXPECT_EQ(flattener->FlattenArt(set, nullptr, into, hostart::kPlaceInsideOnBottom),
            hosterr::kBadParameter);
  sets->DisposeArtSet(&set);
}

// Text becomes its glyph outlines only when asked.
TEST_F(Conversions, FlatteningOutlinesTextWhenAsked) {
  const auto* flattener = acquire<HostMaskFlattenerSuite>();
  const auto* sets = acquire<HostArtSetSuite>();
  // The text frame is flattened twice, without and with the outline flag, and must still be a text
  // frame afterwards, since only copies may change.
  ArtRef frame;
  ASSERT_EQ(qxhost::text::newPointText(m, PaintOrder::AboveAll, {}, 0, {10, 50}, frame), 0);
  qxhost::text::Story story;
  story.chars = U"Ho";
  ASSERT_EQ(qxhost::text::setStory(m, frame, story), 0);
  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, artHandle(frame)), 0);
  for (uint32_t flags : {0u, hostflatten::kOutlineText}) {
    SCOPED_TRACE(flags);
    HostArtHandle into = newArt(ArtType::Group);
    const HostFlatteningOptions o{flags, 50, 72, 150, {0, 0.75}};
    ASSERT_EQ(flattener->FlattenArt(set, &o, into, hostart::kPlaceInsideOnBottom), 0);
    std::vector<ArtRef> copies = m.children(refOf<ArtRef>(into));
    ASSERT_EQ(copies.size(), 1u);
    int frames = 0, paths = 0;
    // A std::function, because the lambda has to call itself by name to go down through groups and
    // compound paths. Text frames are counted but not entered.
    std::function<void(ArtRef)> count = [&](ArtRef a) {
      ArtType t = ArtType::Unknown;
      m.artType(a, t);
      frames += t == ArtType::TextFrame;
      paths += t == ArtType::Path;
      if (t != ArtType::TextFrame)
        for (ArtRef c : m.children(a)) count(c);
    };
    count(copies[0]);
    EXPECT_EQ(frames, flags ? 0 : 1);
    // "H" is one contour, "o" two.
    if (flags) EXPECT_EQ(paths, 3);
  }
  ArtType t = ArtType::Unknown;
  ASSERT_EQ(m.artType(frame, t), 0);
  EXPECT_EQ(t, ArtType::TextFrame);
  sets->DisposeArtSet(&set);
}
