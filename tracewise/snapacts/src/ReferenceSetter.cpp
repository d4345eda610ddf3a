/*
 * Lets the user pick a reference point on the selected art, then either shifts that art to typed
 * coordinates (mode 1) or sets a pattern origin (mode 2). On pointer moves a ReferenceSearch is
 * handed to one finder after another, and the first kind of art with a point in reach supplies the
 * reference. Selected path anchors go through a grid that is rebuilt when the layers' stamps
 * change. A session runs from start() through select(), track(), mouseDown() and mouseUp() to
 * leave(), which returns to the earlier tool; deselect() then ends the mode. Callbacks do nothing
 * while the mode is 0.
 */
#include "tracewise/snapacts/ReferenceSetter.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/TextEngineSuites.h"
#include "host/ToolSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "host/MeshSuites.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/ViewState.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/AlignPattern.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/SymbolAnchors.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/toolbase/Units.h"

namespace tracewise::snapacts {

namespace {

constexpr const char* kToolName = "Gradient Origin Setter Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseUTAnnotator";
constexpr const char* kSnapControl = "ATFPLMXYZ v i o";
constexpr int32_t kCrosshairCursor = 16020;
// Indexes into gHeldSuites. The entries are untyped, so the cast at each use has to name the suite
// that is held in that slot.
constexpr int32_t kToolboxSlot = 7, kTransformArtSlot = 26, kTransformAgainSlot = 27;
// The two flag sets differ only in the bits 0x0C; shiftSelectedArt() chooses between them by the
// host's transformPatterns preference.
constexpr int32_t kMovePatterns = 0x43F, kMoveWithoutPatterns = 0x433;
constexpr uint32_t kTipLifetime = 1250;

double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

// Takes one or two art types; a longer list would have its further entries ignored. The handles
// are copied out so the set can be disposed of here, and callers own nothing.
std::vector<HostArtHandle> matching(std::initializer_list<int16_t> types) {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  if (types.size() == 1)
    pluginbase::collectMatchingArt(set, count,
                                   {{*types.begin(), hostart::kSelected, hostart::kSelected}});
  else
    pluginbase::collectMatchingArt(set, count,
                                   {{types.begin()[0], hostart::kSelected, hostart::kSelected},
                                    {types.begin()[1], hostart::kSelected, hostart::kSelected}});
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) out.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

// The corners must come in order around the shape, so that 0 and 2 are opposite and their midpoint
// is the centre, also for rotated art: (0, 0) and (10, 4) give (5, 2). The |= form offers all five
// points even after a hit, since a later one may be nearer.
bool cornersAndCentre(ReferenceSearch& search, HostArtHandle art, const HostRealPoint (&c)[4]) {
  bool any = false;
  for (const HostRealPoint& p : c) any |= search.offer(art, p);
  const HostRealPoint centre{(c[0].h + c[2].h) / 2, (c[0].v + c[2].v) / 2};
  any |= search.offer(art, centre);
  return any;
}

}  // namespace

// Accepts a point only if it is in reach and strictly nearer than the best so far, so the first of
// two equally near points stays. With a tolerance of 12, a point exactly 12 away is taken only
// when inclusive is set. A distance that is not a number fails both tests. The result is true if
// this point became the best, not merely if it was in reach.
bool ReferenceSearch::offer(HostArtHandle art, const HostRealPoint& p, int16_t segment,
                            bool inclusive) {
  const double d = distance(p, cursor_);
  if (!(inclusive ? d <= tolerance_ : d < tolerance_) || !(d < distance_)) return false;
  distance_ = d;
  best_ = {art, p, segment};
  return true;
}

namespace {

// Every anchor of the selected paths, path by path in the selection's order.
template <class Fn>
void forEachSelectedAnchor(Fn&& fn) {
  // The set is owned here and disposed of after the walk. A path that cannot be read, or has no
  // segments, is skipped without ending the walk.
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedPathArtSet(set, count);
  std::vector<HostPathSegment> s;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle path = nullptr;
    int16_t n = 0;
    if (sAIArtSet->IndexArtSet(set, i, &path) != 0 || path == nullptr ||
        sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0)
      continue;
    // One buffer serves all paths; it is resized to the exact count before the host fills it.
    s.resize(static_cast<size_t>(n));
    if (sAIPath->GetPathSegments(path, 0, n, s.data()) != 0) continue;
    for (int16_t k = 0; k < n; ++k) fn(path, s[static_cast<size_t>(k)].p, k);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

// What the grid was built from: per layer its group, the group's time stamp (the art and
// everything in it) and its visibility.
struct LayerStamp {
  HostArtHandle group = nullptr;
  uint32_t stamp = 0;
  HostBool visible = 0;
  friend bool operator==(const LayerStamp&, const LayerStamp&) = default;
};

// The host's time-stamp kind for an art and all it holds.
constexpr int32_t kStampWithDescendants = 4;

// False when the layers cannot be read: the grid is then built for every search.
bool layerStamps(std::vector<LayerStamp>& k) {
  k.clear();
  const auto* layers = static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]);
  int32_t count = 0;
  if (layers == nullptr || layers->CountLayers(&count) != 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    HostLayerHandle layer = nullptr;
    if (layers->GetNthLayer(i, &layer) != 0) continue;
    // A fresh stamp for each layer, so a value the host does not supply stays at its default
    // instead of being carried over from the layer before.
    LayerStamp ls;
    sAIArt->GetFirstArtOfLayer(layer, &ls.group);
    if (ls.group != nullptr) sAIArt->GetArtTimeStamp(ls.group, kStampWithDescendants, &ls.stamp);
    layers->GetLayerVisible(layer, &ls.visible);
    k.push_back(ls);
  }
  return true;
}

}  // namespace

// The direct form: walks the whole selection at each call. The overload with an index offers
// anchors in the same order and is the one used while tracking.
bool findSelectedPathAnchor(ReferenceSearch& search) {
  bool any = false;
  forEachSelectedAnchor([&](HostArtHandle path, const HostRealPoint& p, int16_t k) {
    any |= search.offer(path, p, k);
  });
  return any;
}

struct SelectedAnchorIndex::Impl {
  struct Anchor {
    HostArtHandle art;
    HostRealPoint point;
    int16_t segment;
  };
  // False until the first rebuild and again after clear(). The grid arrays may be stale while it
  // is false, which does no harm because find() rebuilds before using them.
  bool built = false;
  // Counts rebuilds over the object's whole life; clear() does not reset it.
  size_t builds = 0;
  std::vector<LayerStamp> key;
  std::vector<Anchor> anchors;  // in the walk's order
  // The grid: columns x rows cells of `cell` units from (left, bottom); the anchors of cell
  // c are order[start[c]] .. order[start[c + 1]] (each cell's in the walk's order).
  double left = 0, bottom = 0, cell = 1;
  int64_t columns = 0, rows = 0;
  std::vector<uint32_t> start, order;
  std::vector<uint32_t> nearby;  // a track's candidates

  // Coordinates outside the grid are clamped to its edge cells, so the result is a valid index as
  // long as there is at least one column. With left 0, cell 20 and 11 columns, x = 45 gives 2 and
  // x = -5 gives 0.
  int64_t column(double x) const {
    return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - left) / cell)), 0, columns - 1);
  }
  int64_t row(double y) const {
    return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - bottom) / cell)), 0, rows - 1);
  }

  // Reads the selection afresh and builds the grid in three steps: extent, cell size, then a
  // counting sort of anchor indexes. With no anchors it stops early with empty arrays, and find()
  // must test for that before touching them.
  void rebuild(std::vector<LayerStamp> newKey) {
    key = std::move(newKey);
    built = true;
    ++builds;
    anchors.clear();
    // Anchors that are not finite are never within a tolerance: left out.
    forEachSelectedAnchor([&](HostArtHandle path, const HostRealPoint& p, int16_t k) {
      if (std::isfinite(p.h) && std::isfinite(p.v)) anchors.push_back({path, p, k});
    });
    start.clear();
    order.clear();
    columns = rows = 0;
    if (anchors.empty()) return;
    double right = anchors[0].point.h, top = anchors[0].point.v;
    left = right;
    bottom = top;
    for (const Anchor& a : anchors) {
      left = std::min(left, a.point.h);
      right = std::max(right, a.point.h);
      bottom = std::min(bottom, a.point.v);
      top = std::max(top, a.point.v);
    }
    // About one anchor a cell over the anchors' extent.
    const double side = std::max(right - left, top - bottom);
    // For 100 anchors over 200 by 200 units this gives 200 / 10 = 20 units a cell, and 11 by 11
    // cells. The extra column and row hold the anchors lying exactly on the far edges.
    cell = side / std::sqrt(static_cast<double>(anchors.size()));
    // A single anchor, or several at the same place, gives an extent of 0 and so a cell of 0,
    // which would be divided by below.
    if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
    columns = std::clamp<int64_t>(static_cast<int64_t>((right - left) / cell) + 1, 1, 1 << 20);
    rows = std::clamp<int64_t>(static_cast<int64_t>((top - bottom) / cell) + 1, 1, 1 << 20);
    // Bounds the cell table by the number of anchors: 100 anchors allow at most 416 cells. Halving
    // rounds up so the doubled cells still cover the extent; 5 columns of 10 units become 3 of 20.
    while (columns * rows > static_cast<int64_t>(4 * anchors.size() + 16)) {
      cell *= 2;
      columns = (columns + 1) / 2;
      rows = (rows + 1) / 2;
    }
    // A counting sort by cell keeps each cell's anchors in the walk's order.
    std::vector<uint32_t> cellOf(anchors.size());
    // One entry more than there are cells, so that start[c + 1] is valid for the last cell too.
    start.assign(static_cast<size_t>(columns * rows) + 1, 0);
    for (size_t i = 0; i < anchors.size(); ++i) {
      cellOf[i] =
          static_cast<uint32_t>(row(anchors[i].point.v) * columns + column(anchors[i].point.h));
      // Counts are kept one place ahead, so the running sum below turns them into first positions.
      // Cells holding 2, 0 and 1 anchors give 0, 2, 2, 3.
      ++start[cellOf[i] + 1];
    }
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    order.resize(anchors.size());
    // A separate copy of the write positions, because start must keep the beginnings for find().
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < anchors.size(); ++i) order[next[cellOf[i]]++] = static_cast<uint32_t>(i);
  }
};

SelectedAnchorIndex::SelectedAnchorIndex() : impl_(std::make_unique<Impl>()) {}
SelectedAnchorIndex::~SelectedAnchorIndex() = default;

// Forces the next find() to read the selection again, whatever the layer stamps say.
void SelectedAnchorIndex::clear() {
  impl_->built = false;
  impl_->key.clear();
  impl_->anchors.clear();
}

size_t SelectedAnchorIndex::builds() const { return impl_->builds; }

// Gives the same answer as the direct search but offers only anchors from cells near the cursor.
// The grid is reused while the layer stamps match; if they cannot be read it is rebuilt on each
// call.
bool SelectedAnchorIndex::find(ReferenceSearch& search) {
  Impl& m = *impl_;
  std::vector<LayerStamp> key;
  const bool known = layerStamps(key);
  if (!known || !m.built || key != m.key) m.rebuild(std::move(key));
  if (m.anchors.empty()) return false;
  const HostRealPoint& c = search.cursor();
  const double t = search.tolerance();
  // A tolerance of 0 could accept nothing, since the offers below use the strict comparison; a
  // cursor that is not finite has no cell.
  if (!std::isfinite(c.h) || !std::isfinite(c.v) || !(t > 0)) return false;
  // Only anchors in the square of side 2t around the cursor can be nearer than t; the grid's
  // outer cells also hold anchors beyond it, so the square is cut to the anchors' extent.
  const double x0 = c.h - t, x1 = c.h + t, y0 = c.v - t, y1 = c.v + t;
  const double right = m.left + static_cast<double>(m.columns) * m.cell,
               top = m.bottom + static_cast<double>(m.rows) * m.cell;
  if (x1 < m.left || x0 > right || y1 < m.bottom || y0 > top) return false;
  // Emptied but not released, so repeated pointer moves reuse its storage. Each anchor sits in
  // exactly one cell, so no index is collected twice.
  m.nearby.clear();
  for (int64_t r = m.row(y0); r <= m.row(y1); ++r)
    for (int64_t col = m.column(x0); col <= m.column(x1); ++col) {
      const size_t cellIndex = static_cast<size_t>(r * m.columns + col);
      m.nearby.insert(m.nearby.end(), m.order.begin() + m.start[cellIndex],
                      m.order.begin() + m.start[cellIndex + 1]);
    }
  // Offered in the walk's order, so that of two equally near the first still wins.
  std::sort(m.nearby.begin(), m.nearby.end());
  bool any = false;
  for (uint32_t i : m.nearby) {
    const Impl::Anchor& a = m.anchors[i];
    any |= search.offer(a.art, a.point, a.segment);
  }
  return any;
}

bool findSelectedPathAnchor(ReferenceSearch& search, SelectedAnchorIndex& index) {
  return index.find(search);
}

// Considers point text only, one anchor a frame. Without the text engine's suite the frames are
// still walked, but with the far-away placeholder as their anchor.
bool findPointTextAnchor(ReferenceSearch& search) {
  constexpr int16_t kTextFrameArt = 12;
  const auto* texts = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  const auto* engine = static_cast<const HostATETextFrameSuite*>(gHeldSuites[kATETextFrameSlot]);
  if (texts == nullptr) return false;
  bool any = false;
  for (HostArtHandle frame : matching({kTextFrameArt})) {
    int32_t type = -1;
    if (texts->GetType(frame, &type) != 0 || type != hosttextframe::kPoint) continue;
    // The anchor is where the frame's matrix puts its origin; none read as far away.
    HostRealPoint anchor{99999, 99999};
    HostATETextFrameRef f = nullptr;
    if (engine != nullptr && texts->GetATETextFrame(frame, &f) == 0 && f != nullptr) {
      HostATEMatrix m{};
      if (engine->GetMatrix(f, &m) == 0 && std::isfinite(m.tx) && std::isfinite(m.ty))
        anchor = {m.tx, m.ty};
      // The frame reference is released whether or not its matrix could be read, and before the
      // next frame is fetched.
      engine->Release(f);
    }
    any |= search.offer(frame, anchor);
  }
  return any;
}

// Offers four corners and the centre of each selected placed or raster art; art whose corners
// cannot be read is passed over.
bool findPlacedOrRasterPoint(ReferenceSearch& search) {
  bool any = false;
  for (HostArtHandle art : matching({hostart::kPlaced, hostart::kRaster})) {
    HostRealPoint c[4];
    if (pluginbase::getPlacedOrRasterCorners(art, c)) any |= cornersAndCentre(search, art, c);
  }
  return any;
}

// Tries each symbol's corners and centre first and falls back on the anchors inside its artwork.
// The cursor and tolerance are passed besides the search for a cheap bounds test before that
// artwork is collected.
bool findSymbolPoint(ReferenceSearch& search, const HostRealPoint& cursor, double tolerance) {
  bool any = false;
  for (HostArtHandle art : matching({hostart::kSymbol})) {
    HostRealPoint c[4];
    if (!pluginbase::getPlacedOrRasterCorners(art, c)) continue;
    const bool took = cornersAndCentre(search, art, c);
    any |= took;
    // Hits on artwork count here as well: once one symbol has given a point, later ones offer just
    // their corners and centre, which can still win by being nearer.
    if (any) continue;
    // While no corner or centre of any symbol was near, its artwork's anchors count.
    HostRealRect r{};
    sAIArt->GetArtBounds(art, &r);
    // Bounds are widened by the tolerance so that an anchor on the edge can be reached from
    // outside. Taking min and max of top and bottom makes the test work whichever way the vertical
    // axis runs.
    if (cursor.h < r.left - tolerance || cursor.h > r.right + tolerance ||
        cursor.v < std::min(r.top, r.bottom) - tolerance ||
        cursor.v > std::max(r.top, r.bottom) + tolerance)
      continue;
    std::vector<HostRealPoint> points;
    collectSymbolInstanceArt(art, points, HostRealMatrix{1, 0, 0, 1, 0, 0});
    // Offered with the inclusive test, so an artwork anchor exactly at the tolerance counts,
    // unlike a corner. Segment -1 marks a point that belongs to no path segment.
    for (const HostRealPoint& p : points) any |= search.offer(art, p, -1, true);
  }
  return any;
}

// Offers the points of boundary edges only; interior mesh edges are passed over. Both mesh suites
// are needed, so without either the search ends with no hit.
bool findMeshPoint(ReferenceSearch& search) {
  constexpr int16_t kMeshArt = 11;
  const HostMeshSuite* meshes = qxartkit::sAIMesh;
  const HostMeshSegmentSuite* edges = qxartkit::sAIMeshSegment;
  if (meshes == nullptr || edges == nullptr) return false;
  bool any = false;
  std::vector<HostRealPoint> points;
  for (HostArtHandle mesh : matching({kMeshArt})) {
    HostMeshIterator it = nullptr;
    if (meshes->NewSegmentIterator(mesh, &it) != 0 || it == nullptr) continue;
    for (; !meshes->AtEnd(it); meshes->Next(it)) {
      HostMeshSegment edge = nullptr;
      int32_t n = 0;
      // Skipping an unreadable edge here still advances the iterator, since Next() is the loop's
      // step.
      if (meshes->GetIteratorSegment(it, &edge) != 0 || edge == nullptr ||
          !edges->IsOnBoundary(edge) || edges->CountPoints(edge, &n) != 0 || n <= 0)
        continue;
      points.resize(static_cast<size_t>(n));
      if (edges->GetPoints(edge, 0, n, points.data()) != 0) continue;
      for (const HostRealPoint& p : points) any |= search.offer(mesh, p);
    }
    // Released once per mesh, after the walk; the skips inside the inner loop do not bypass it.
    meshes->ReleaseIterator(it);
  }
  return any;
}

void shiftSelectedArt(const HostRealPoint& from, const HostRealPoint& to) {
  const auto* transform = static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
  HostBool patterns = 0;
  if (sAIPreference == nullptr ||
      sAIPreference->GetBooleanPreference(nullptr, "transformPatterns", &patterns) != 0)
    patterns = 0;
  // A pure translation by the difference of the points: from (10, 20) to (15, 18) moves everything
  // by 5 and -2.
  const HostRealMatrix m{1, 0, 0, 1, to.h - from.h, to.v - from.v};
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  // The suite is tested in the loop condition instead of returning early, so the art set is
  // disposed of even when nothing can be moved.
  for (size_t i = 0; i < count && transform != nullptr; ++i) {
    HostArtHandle art = nullptr;
    HostBool layer = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    // Only art positively reported as a layer's own group is skipped; if the query fails the art
    // is moved.
    if (sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0) continue;
    transform->TransformArt(art, &m, 1, patterns != 0 ? kMovePatterns : kMoveWithoutPatterns);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

class ReferenceSetter {
 public:
  explicit ReferenceSetter(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  // For mode 2, strokes decides whether fills or strokes are aligned, and that choice is taken
  // even if the tool is already active. Otherwise nothing starts without the tool row, without an
  // open document, or while a session is running.
  void start(int32_t mode, bool strokes) {
    if (mode == 2) fills_ = !strokes;
    if (row_ == nullptr || row_->handle == nullptr) return;
    const auto* toolbox = static_cast<const HostToolboxSuite*>(gHeldSuites[kToolboxSlot]);
    // The shared tool in its gradient-origin role: the tool before it comes back first.
    HostToolHandle current = nullptr;
    if (!selected_ && toolbox != nullptr && p_.tool.toolBeforeSharedTool >= 0 &&
        sAITool->GetSelectedTool(&current) == 0 && current == row_->handle)
      toolbox->SetCurrentToolByNumber(p_.tool.toolBeforeSharedTool);
    if (selected_ || !qxshared::documentOpen()) return;
    // Read after the possible restore above, so that leave() goes back to the user's earlier tool
    // and not to the shared tool itself.
    if (toolbox != nullptr && toolbox->GetCurrentToolNumber(&savedTool_) == 0)
      p_.tool.toolBeforeSharedTool = savedTool_;
    // Must be set before the tool is selected, because select() returns at once in mode 0.
    mode_ = mode;
    sAITool->SetSelectedTool(row_->handle);
  }

  void select() {
    // Mode 0 means the shared tool was chosen for another role, so its title and annotator are
    // left alone.
    if (mode_ == 0) return;
    // Far-off positions keep the first move of this session from starting at the pointer of an
    // earlier one.
    p_.tool.pointer.current = p_.tool.pointer.previous = {-50000, -50000};
    sAITool->SetToolTitle(row_->handle, mode_ == 1 ? "Shift Art Reference Setter Tool"
                                                   : "Align Pattern Reference Setter Tool");
    setAnnotatorActive(p_, kAnnotatorName, true);
    selected_ = true;
  }

  // Ends the session. The mode goes to 0 so that later callbacks for the shared tool are ignored,
  // and the anchors are dropped so the next session reads the selection anew.
  void deselect() {
    if (mode_ == 0) return;
    expireCursorTip(p_, 0);
    setAnnotatorActive(p_, kAnnotatorName, false);
    selected_ = false;
    mode_ = 0;
    anchors_.clear();
  }

  // Serves plain moves and drags alike, so the reference can still change between press and
  // release. Mode 1 searches for a reference point; mode 2 just follows the snapped cursor.
  HostErr track(HostToolMessage& m) {
    if (mode_ == 0) return hosterr::kNoError;
    PointerState& ptr = p_.tool.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    if (mode_ == 1) {
      // The old square is invalidated before the reference is forgotten; afterwards its position
      // would be lost and the square left on screen.
      if (reference_.art != nullptr) invalidateSquare(reference_.point);
      reference_ = {};
      // The reach is 12 on screen whatever the zoom: 6 artwork units at zoom 2, 24 at zoom 0.5.
      ReferenceSearch search(ptr.current, 12 / currentViewZoom(p_));
      // The chain stops at the first kind with a hit, so its order is a priority: a path anchor in
      // reach wins over a nearer text anchor. The search object is shared, but a failed finder
      // leaves no best point in it.
      if (findSelectedPathAnchor(search, anchors_) || findPointTextAnchor(search) ||
          findPlacedOrRasterPoint(search) ||
          findSymbolPoint(search, ptr.current, 12 / currentViewZoom(p_)) || findMeshPoint(search)) {
        reference_ = search.best();
        invalidateSquare(reference_.point);
      } else {
        // With no reference in reach the snapped cursor is kept, for mouseDown() to take as a free
        // reference point.
        ptr.tracked = snapCursor(m, kSnapControl);
      }
    } else {
      origin_ = snapCursor(m, kSnapControl);
    }
    if (qxshared::keyDown(VK_ESCAPE)) {
      leave();
      return hosterr::kNoError;
    }
    showTip();
    return hosterr::kNoError;
  }

  HostErr mouseDown(HostToolMessage&) {
    if (mode_ == 0) return hosterr::kNoError;
    p_.tool.pointer.mouseDown = p_.tool.pointer.tracked;
    if (mode_ == 2) p_.tool.pointer.mouseDown = origin_;
    showTip();
    return hosterr::kNoError;
  }

  HostErr mouseUp(HostToolMessage&) {
    if (mode_ == 0) return hosterr::kNoError;
    showTip();
    if (mode_ == 1) {
      // Without a reference on the art, the point snapped when the button went down is used, not
      // where it was released.
      if (reference_.art == nullptr) reference_.point = p_.tool.pointer.mouseDown;
      // The target starts at the reference, so it describes no movement until ok() replaces it
      // with the typed coordinates.
      target_ = reference_.point;
      const int32_t answer =
          Eve::runModalLayout(p_.pluginRef, "UTShiftArtCoordinatesDLOG", 16127,
                              &ReferenceSetter::initDialog, reinterpret_cast<intptr_t>(this));
      if (answer == 1) {
        // Transform Again comes to the module after the move.
        if (const auto* again =
                static_cast<const HostTransformAgainSuite*>(gHeldSuites[kTransformAgainSlot]))
          again->SetTransformAgain(p_.pluginRef);
        shiftSelectedArt(reference_.point, target_);
        reference_ = {};
        pluginbase::showHelpTopic("twcd3:94a248d8-e7b8-4b47-b960-5a911f1f6eee");
        pluginbase::setUndoRedoNames("Shift Art");
      }
    } else {
      // Shift is read at release and asks for the transforms to be reset too.
      alignPattern(fills_, qxshared::keyDown(VK_SHIFT), origin_);
    }
    leave();
    return hosterr::kNoError;
  }

  // Draws the red square around the current reference, if there is one, and the cursor tip. The
  // square's half-width and line scale with the interface: 8 and 3 at scale 1, 12 and 4.5 at 1.5.
  HostErr draw(HostAnnotatorMessage& m) {
    if (mode_ == 0 || m.drawer == nullptr) return hosterr::kNoError;
    const double ui = p_.uiScale;
    if (reference_.art != nullptr) {
      const HostViewPoint at = artworkToView(p_, reference_.point);
      const int32_t half = static_cast<int32_t>(8 * ui);
      const HostRGBColor red{65535, 0, 0};
      sAIAnnotatorDrawer->SetColor(m.drawer, &red);
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 3 * ui);
      const HostViewRect r{at.h - half, at.v - half, at.h + half, at.v + half};
      sAIAnnotatorDrawer->DrawRect(m.drawer, &r, 0);
    }
    drawVisibleCursorTip(p_, m.drawer, p_.tool.pointer.current);
    return hosterr::kNoError;
  }

  pluginbase::ToolRow* row_ = nullptr;

 private:
  // The extra 3 covers the outline drawn by draw(): at scale 1 the line reaches about 9.5 from the
  // centre and the invalidated area 11.
  void invalidateSquare(const HostRealPoint& p) {
    if (sAIAnnotator == nullptr || p_.tool.currentView == nullptr) return;
    const HostViewPoint at = artworkToView(p_, p);
    const int32_t half = static_cast<int32_t>(8 * p_.uiScale) + 3;
    const HostViewRect r{at.h - half, at.v - half, at.h + half, at.v + half};
    sAIAnnotator->InvalAnnotationRect(p_.tool.currentView, &r);
  }

  void showTip() {
    setToolCursor(p_, kCrosshairCursor);
    showCursorTip(p_, 0,
                  mode_ == 1 ? "Click to choose reference anchor/corner"
                             : "Click to set pattern origin (Shift to also reset transforms)");
    refreshCursorTips(p_, p_.tool.pointer.previous, p_.tool.pointer.current);
  }

  // Back to the tool selected before.
  void leave() {
    selected_ = false;
    expireCursorTip(p_, 0);
    if (const auto* toolbox = static_cast<const HostToolboxSuite*>(gHeldSuites[kToolboxSlot]))
      toolbox->SetCurrentToolByNumber(savedTool_);
  }

  // The rulers' coordinates are the host's soft ones times the document scale.
  static ADMErr initDialog(ADMDialogRef d) {
    auto* self = reinterpret_cast<ReferenceSetter*>(admDialogSuite->GetUserData(d));
    if (self == nullptr) return 0;
    // Starts as the unconverted point, which is what the dialog shows if the conversion suite is
    // not held.
    HostRealPoint shown = self->reference_.point;
    const auto* hardSoft = static_cast<const HostHardSoftSuite*>(gHeldSuites[kHardSoftSlot]);
    if (hardSoft != nullptr) hardSoft->SoftenPoint(&self->reference_.point, &shown);
    const double scale = self->p_.documentScale;
    for (const auto& [id, value] : {std::pair{5, shown.h * scale}, std::pair{7, shown.v * scale}})
      if (ADMItemRef i = admDialogSuite->GetItem(d, id)) {
        configureUnitItem(i, 1);
        admItemSuite->SetRealValue(i, value);
      }
    if (ADMItemRef ok = admDialogSuite->GetItem(d, 1))
      admItemSuite->SetNotifyProc(ok, &ReferenceSetter::ok);
    return 0;
  }

  // Reverses initDialog(): divides by the document scale, then converts to the host's hard
  // coordinates. At scale 10 a soft 72 is shown as 720, and typing 820 gives 82. A missing field
  // counts as 0.
  static void ok(ADMItemRef item, ADMNotifierRef n) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    if (auto* self = reinterpret_cast<ReferenceSetter*>(admDialogSuite->GetUserData(d))) {
      const double scale = self->p_.documentScale;
      HostRealPoint soft{0, 0};
      if (ADMItemRef i = admDialogSuite->GetItem(d, 5))
        soft.h = admItemSuite->GetRealValue(i) / scale;
      if (ADMItemRef i = admDialogSuite->GetItem(d, 7))
        soft.v = admItemSuite->GetRealValue(i) / scale;
      HostRealPoint hard = soft;
      const auto* hardSoft = static_cast<const HostHardSoftSuite*>(gHeldSuites[kHardSoftSlot]);
      if (hardSoft != nullptr) hardSoft->HardenPoint(&soft, &hard);
      // mouseUp() reads this once the dialog has closed with answer 1.
      self->target_ = hard;
    }
    admItemSuite->DefaultNotify(item, n);
  }

  TracewiseNeoPlugin& p_;
  int32_t mode_ = 0;
  bool fills_ = true, selected_ = false;
  // The tool number leave() returns to, taken in start().
  int32_t savedTool_ = -1;
  ShiftArtReference reference_;
  HostRealPoint target_{}, origin_{};
  SelectedAnchorIndex anchors_;
};

// Each handler holds a shared pointer, so the setter lives as long as any of them. It keeps a bare
// pointer to its tool row and a reference to the plugin, so the rows must stay where they are and
// the plugin must outlive it.
std::shared_ptr<ReferenceSetter> installReferenceSetter(TracewiseNeoPlugin& plugin) {
  auto setter = std::make_shared<ReferenceSetter>(plugin);
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, kToolName)) continue;
    setter->row_ = &row;
    row.selected = [setter] { setter->select(); };
    row.deselected = [setter] { setter->deselect(); };
    row.trackCursor = [setter](HostToolMessage& m) { return setter->track(m); };
    row.mouseDrag = [setter](HostToolMessage& m) { return setter->track(m); };
    row.mouseDown = [setter](HostToolMessage& m) { return setter->mouseDown(m); };
    row.mouseUp = [setter](HostToolMessage& m) { return setter->mouseUp(m); };
  }
  for (pluginbase::AnnotatorRow& row : plugin.annotators) {
    if (!pluginbase::sameName(row.name, kAnnotatorName)) continue;
    row.draw = [setter](HostAnnotatorMessage& m) { return setter->draw(m); };
    row.invalidate = [&plugin](HostAnnotatorMessage& m) { answerAnnotatorInvalidate(plugin, m); };
  }
  return setter;
}

void startReferenceSetter(ReferenceSetter& setter, int32_t mode, bool strokes) {
  setter.start(mode, strokes);
}

}  // namespace tracewise::snapacts
