// Mesh art's grid (qxhost/Mesh.h) kept in the art's dictionary, and smooth shadings
// (drawn by render/MeshDrawing.cpp).
#include <algorithm>
#include <cmath>

#include "qxhost/Mesh.h"

namespace qxhost::mesh {

using namespace qxhost::doc;

namespace {

// Keeps a mesh's grid in the art's dictionary and reads it back, and does the same for the shading
// points of paths and compound paths. init builds an even grid and hands it to write, which checks
// and stores it and sets the record's extent to its bounds; read rebuilds the grid and turns down
// malformed data. Grid points stay in the mesh's own coordinates, under the matrix placement
// returns, while shading points are kept as fractions of the art's bounds.
bool isMesh(Model& m, ArtRef a) {
  ArtType t = ArtType::Unknown;
  return m.artType(a, t) == hosterr::kNoError && t == ArtType::Mesh;
}
bool usable(const Color& c) { return c.kind >= 0 && c.kind <= 2; }

}  // namespace

// Fills a local grid and moves it to out only once every entry has passed, so a failed read leaves
// out as it was. Points and colours must be complete; selected and opacity may be absent or short.
HostErr read(Model& m, ArtRef mesh, Grid& out) {
  if (!isMesh(m, mesh) || !m.hasDictionary(mesh)) return hosterr::kBadParameter;
  DictRef d;
  if (HostErr e = m.artDictionary(mesh, d)) return e;
  Grid g;
  bool ok = false;
  const Value* v = m.get(d, kMeshKey);
  if (v && std::holds_alternative<DictRef>(*v)) {
    DictRef grid = std::get<DictRef>(*v);
    auto integer = [&](const char* key) {
      const Value* x = m.get(grid, key);
      return x && std::holds_alternative<int32_t>(*x) ? std::get<int32_t>(*x) : 0;
    };
    auto array = [&](const char* key) {
      const Value* x = m.get(grid, key);
      return x && std::holds_alternative<ArrayRef>(*x) ? std::get<ArrayRef>(*x) : ArrayRef{};
    };
    g.columns = integer("columns");
    g.rows = integer("rows");
    ArrayRef points = array("points"), colors = array("colors"), selected = array("selected");
    ArrayRef opacity = array("opacity");
    int np = 0, nc = 0, ns = 0, no = 0;
    // The ranges come first, so count() works on small numbers. A 2 by 1 grid has 3 * 2 = 6
    // points: points must hold 12 numbers, x and y in turn, and colors 6.
    ok = g.columns >= 1 && g.rows >= 1 && g.columns <= 256 && g.rows <= 256 && points && colors &&
         m.arraySize(points, np) == 0 && m.arraySize(colors, nc) == 0 && np == 2 * g.count() &&
         nc == g.count();
    if (selected) m.arraySize(selected, ns);
    if (opacity) m.arraySize(opacity, no);
    for (int i = 0; ok && i < g.count(); ++i) {
      const Value* x = m.at(points, 2 * i);
      const Value* y = m.at(points, 2 * i + 1);
      const Value* c = m.at(colors, i);
      ok = x && y && c && std::holds_alternative<double>(*x) &&
           std::holds_alternative<double>(*y) && std::holds_alternative<Color>(*c);
      if (!ok) break;
      g.points.push_back({std::get<double>(*x), std::get<double>(*y)});
      g.colors.push_back(std::get<Color>(*c));
      const Value* s = i < ns ? m.at(selected, i) : nullptr;
      g.selected.push_back(s && std::holds_alternative<bool>(*s) && std::get<bool>(*s));
      // A stored opacity outside 0..1 (or no real) reads as opaque.
      const Value* o = i < no ? m.at(opacity, i) : nullptr;
      const double a = o && std::holds_alternative<double>(*o) ? std::get<double>(*o) : 1.0;
      g.opacity.push_back(std::isfinite(a) && a >= 0 && a <= 1 ? a : 1.0);
    }
  }
  // Reached on failure too, since the loop leaves by break and not by return.
  m.release(d);
  if (!ok) return hosterr::kBadParameter;
  out = std::move(g);
  return hosterr::kNoError;
}

// Checks the whole grid before storing anything, so a bad one leaves the mesh as it was. Points
// that a short selected list doesn't cover are stored as false.
HostErr write(Model& m, ArtRef mesh, const Grid& g) {
  if (!isMesh(m, mesh) || g.columns < 1 || g.rows < 1 || g.columns > 256 || g.rows > 256 ||
      static_cast<int>(g.points.size()) != g.count() ||
      static_cast<int>(g.colors.size()) != g.count())
    return hosterr::kBadParameter;
  // The size check guarantees a first point. y grows upwards, so top takes the largest y.
  Rect box{g.points[0].x, g.points[0].y, g.points[0].x, g.points[0].y};
  for (const Point& p : g.points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return hosterr::kBadParameter;
    box = {std::min(box.left, p.x), std::max(box.top, p.y), std::max(box.right, p.x),
           std::min(box.bottom, p.y)};
  }
  for (const Color& c : g.colors)
    if (!usable(c)) return hosterr::kBadParameter;
  for (int i = 0; i < g.count(); ++i) {
    const double a = g.opacityAt(i);
    if (!std::isfinite(a) || a < 0 || a > 1) return hosterr::kBadParameter;
  }
  DictRef grid = m.newDictionary();
  ArrayRef points = m.newArray(), colors = m.newArray(), selected = m.newArray();
  ArrayRef opacity = m.newArray();
  for (int i = 0; i < g.count(); ++i) {
    m.insertAt(opacity, i, g.opacityAt(i));
    m.insertAt(points, 2 * i, g.points[i].x);
    m.insertAt(points, 2 * i + 1, g.points[i].y);
    m.insertAt(colors, i, g.colors[i]);
    m.insertAt(selected, i, i < static_cast<int>(g.selected.size()) && g.selected[i]);
  }
  m.set(grid, "columns", g.columns);
  m.set(grid, "rows", g.rows);
  m.set(grid, "points", points);
  m.set(grid, "colors", colors);
  m.set(grid, "selected", selected);
  m.set(grid, "opacity", opacity);
  DictRef d;
  if (HostErr e = m.artDictionary(mesh, d)) {
    m.release(grid);
    return e;
  }
  HostErr e = m.set(d, kMeshKey, grid);
  m.release(d);
  if (e) return e;
  // The record is read back and only its extent replaced, which keeps the matrix. The extent is in
  // grid coordinates; the bounds code maps its corners through that matrix.
  Model::Record rec;
  if (HostErr r = m.record(mesh, rec)) return r;
  rec.extent = box;
  return m.setRecord(mesh, rec);
}

HostErr init(Model& m, ArtRef mesh, int columns, int rows, const Rect& area, const Color& color) {
  if (!isMesh(m, mesh) || columns < 1 || rows < 1 || columns > 256 || rows > 256 ||
      !(area.right > area.left && area.top > area.bottom) || !usable(color))
    return hosterr::kBadParameter;
  Model::Record rec;
  if (HostErr e = m.record(mesh, rec)) return e;
  // A matrix left from before would displace the new grid. It is reset ahead of write, which reads
  // the record afresh and keeps the matrix it finds.
  rec.matrix = Matrix{};
  if (HostErr e = m.setRecord(mesh, rec)) return e;
  Grid g;
  g.columns = columns;
  g.rows = rows;
  // Rows run from the bottom up, so point (i, j) has index j * (columns + 1) + i. With 4 columns
  // across 0 to 100, i = 1 gives x = 25.
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i)
      g.points.push_back({area.left + (area.right - area.left) * i / columns,
                          area.bottom + (area.top - area.bottom) * j / rows});
  g.colors.assign(static_cast<size_t>(g.count()), color);
  return write(m, mesh, g);
}

Matrix placement(Model& m, ArtRef mesh) {
  Model::Record rec;
  return m.record(mesh, rec) == hosterr::kNoError ? rec.matrix : Matrix{};
}

namespace {

bool shaded(Model& m, ArtRef a) {
  ArtType t = ArtType::Unknown;
  return m.artType(a, t) == hosterr::kNoError && (t == ArtType::Path || t == ArtType::CompoundPath);
}
// The art's bounds as the frame shading points are kept in: origin and a size never 0.
void frame(Model& m, ArtRef a, Point& origin, Point& size) {
  Rect b;
  // Flags of 0 leave strokes out, so a new stroke width doesn't move the shading points. Art
  // without bounds gets the unit square.
  if (m.artBounds(a, 0, b) || b.empty()) b = {0, 1, 1, 0};
  origin = {b.left, b.bottom};
  // A flat path, such as a horizontal line, gets height 1, because setShading divides by these
  // sizes.
  size = {b.right > b.left ? b.right - b.left : 1, b.top > b.bottom ? b.top - b.bottom : 1};
}

}  // namespace

HostErr shading(Model& m, ArtRef a, std::vector<ShadingPoint>& out) {
  if (!shaded(m, a)) return hosterr::kBadParameter;
  out.clear();
  if (!m.hasDictionary(a)) return hosterr::kNoError;
  DictRef d;
  if (HostErr e = m.artDictionary(a, d)) return e;
  const Value* v = m.get(d, kShadingKey);
  ArrayRef list = v && std::holds_alternative<ArrayRef>(*v) ? std::get<ArrayRef>(*v) : ArrayRef{};
  int n = 0;
  if (list) m.arraySize(list, n);
  Point origin, size;
  frame(m, a, origin, size);
  // Entries of three values each: u and v in the frame, the colour.
  for (int i = 0; i + 2 < n; i += 3) {
    const Value* u = m.at(list, i);
    const Value* w = m.at(list, i + 1);
    const Value* c = m.at(list, i + 2);
    // The first malformed entry ends the list; those before it are kept and the call still
    // succeeds.
    if (!u || !w || !c || !std::holds_alternative<double>(*u) ||
        !std::holds_alternative<double>(*w) || !std::holds_alternative<Color>(*c))
      break;
    // With origin (10, 20) and size 200 by 100, the stored pair 0.5 and 0.25 gives the point (110,
    // 45).
    out.push_back(
        {{origin.x + std::get<double>(*u) * size.x, origin.y + std::get<double>(*w) * size.y},
         std::get<Color>(*c)});
  }
  m.release(d);
  return hosterr::kNoError;
}

// Stores positions relative to the bounds, so the points move and stretch with the art. Points
// outside the bounds are accepted and give fractions outside 0..1.
HostErr setShading(Model& m, ArtRef a, const std::vector<ShadingPoint>& points) {
  if (!shaded(m, a) || points.size() > 1024) return hosterr::kBadParameter;
  for (const ShadingPoint& p : points)
    if (!usable(p.color) || !std::isfinite(p.at.x) || !std::isfinite(p.at.y))
      return hosterr::kBadParameter;
  Point origin, size;
  frame(m, a, origin, size);
  DictRef d;
  if (HostErr e = m.artDictionary(a, d)) return e;
  HostErr e = hosterr::kNoError;
  if (points.empty()) {
    // An empty list takes the key away instead of storing an empty array; without a key the call
    // simply succeeds.
    if (m.get(d, kShadingKey)) e = m.remove(d, kShadingKey);
  } else {
    ArrayRef list = m.newArray();
    int at = 0;
    for (const ShadingPoint& p : points) {
      m.insertAt(list, at++, (p.at.x - origin.x) / size.x);
      m.insertAt(list, at++, (p.at.y - origin.y) / size.y);
      m.insertAt(list, at++, p.color);
    }
    e = m.set(d, kShadingKey, list);
  }
  m.release(d);
  return e;
}

}  // namespace qxhost::mesh
