/*
 * Lays objects out in the cells of a grid, keeps the whole centred where it was, and can draw a
 * rectangle round the cells. Settings have to pass through clamp() before the geometry uses them,
 * since the cell functions divide by the counts. applyDistributeToGrid measures the objects,
 * derives column widths and row heights, moves the objects into a grid laid near the origin, then
 * shifts everything back to the old centre. An object's index in the list decides its cell
 * throughout, so the list's order is the filling order. collectGridObjects supplies that list from
 * the targeted art, without guides and layers.
 */
#include "tracewise/snapacts/DistributeToGrid.h"

#include <algorithm>
#include <cmath>

#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/snapacts/StoredColor.h"
#include "tracewise/toolbase/ArtUtilities.h"

namespace tracewise::snapacts {

namespace {

// Objects, fill and stroke patterns and gradients, line scaling, linked masks, children.
constexpr int32_t kMoveEverything = 0x47F;
// Index into gHeldSuites; moveBy casts the entry to HostTransformArtSuite, so the two must stay
// matched.
constexpr int32_t kTransformArtSlot = 26;

// A value that is no finite number takes the default.
double clampReal(double v, double lo, double hi, double otherwise) {
  // The finite test comes first because comparisons with a NaN are false, so the clamp alone would
  // not bring it into range. An infinity also takes the default, not the nearer limit.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : otherwise;
}

// The list must not be empty, since front() is read at once. applyDistributeToGrid ensures this by
// returning early when there are no objects.
HostRealRect unionOf(const std::vector<HostRealRect>& list) {
  HostRealRect u = list.front();
  for (const HostRealRect& r : list)
    u = {std::min(u.left, r.left), std::max(u.top, r.top), std::max(u.right, r.right),
         std::min(u.bottom, r.bottom)};
  return u;
}

void moveBy(HostArtHandle art, double dx, double dy) {
  const auto* transform = static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
  if (transform == nullptr) return;
  const HostRealMatrix m{1, 0, 0, 1, dx, dy};
  transform->TransformArt(art, &m, 1, kMoveEverything);
}

// Puts the host's "includeStrokeInBounds" to a value for a scope and back on every exit.
class StrokeInBounds {
 public:
  explicit StrokeInBounds(bool wanted) {
    if (sAIPreference == nullptr) return;
    HostBool now = 1;
    // A failed read may leave the variable in doubt, so the value is set to 1 again and treated as
    // the host's setting.
    if (sAIPreference->GetBooleanPreference(nullptr, "includeStrokeInBounds", &now) != 0) now = 1;
    // When the preference already has the wanted value, changed_ stays false and neither
    // constructor nor destructor writes to it.
    if ((now != 0) == wanted) return;
    old_ = now;
    changed_ = true;
    sAIPreference->PutBooleanPreference(nullptr, "includeStrokeInBounds", wanted ? 1 : 0);
  }
  ~StrokeInBounds() {
    if (changed_) sAIPreference->PutBooleanPreference(nullptr, "includeStrokeInBounds", old_);
  }
  // A copy would write the old value back a second time, possibly while the original scope is
  // still running.
  StrokeInBounds(const StrokeInBounds&) = delete;
  StrokeInBounds& operator=(const StrokeInBounds&) = delete;

 private:
  bool changed_ = false;
  HostBool old_ = 1;
};

// True for a group whose leaves are guide paths, with at least one of them. Empty subgroups are
// passed over, so a group holding nothing but empty groups gives false and still counts as an
// object.
bool isGuideGroup(HostArtHandle art) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0 || type != hostart::kGroup) return false;
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  int guides = 0;
  for (HostArtHandle leaf : leaves) {
    int16_t t = 0;
    if (sAIArt->GetArtType(leaf, &t) == 0 && t == hostart::kGroup) continue;  // an empty group
    if (!pluginbase::isGuidePath(leaf)) return false;
    ++guides;
  }
  return guides > 0;
}

}  // namespace

// Brings each number into the range the other functions rely on. Counts of at least 1 keep
// gridCellOf from dividing by zero, and at most 1000 by 1000 cells keeps a cell index well inside
// int32_t.
void DistributeToGridSettings::clamp() {
  columnCount = std::clamp(columnCount, 1, 1000);
  rowCount = std::clamp(rowCount, 1, 1000);
  const DistributeToGridSettings defaults;
  fixedDistance = clampReal(fixedDistance, 0, 4000, defaults.fixedDistance);
  gapDistance = clampReal(gapDistance, 0, 4000, defaults.gapDistance);
  orientation = std::clamp(orientation, 0, 8);
  stackingOrder = std::clamp(stackingOrder, 0, 3);
  gridLines = std::clamp(gridLines, 0, 2);
  gridLinesWeight = clampReal(gridLinesWeight, 0, 1000, defaults.gridLinesWeight);
  keepStoredColor(gridLinesColor);
}

// occupiedCellsOnly and groupGridLines have no preference and come back with their defaults, so a
// caller that wants to keep them must put them back. The result is already clamped.
DistributeToGridSettings gridSettingsFromPreferences(const TracewisePreferences& p) {
  DistributeToGridSettings s;
  s.fixedSpacing = p.UTDTGFixedSpacing ? 1 : 0;
  s.usePreviewBounds = p.UTDTGUsePreviewBounds ? 1 : 0;
  s.columnCount = p.UTDTGColumnCount;
  s.rowCount = p.UTDTGRowCount;
  s.fixedDistance = p.UTDTGFixedDistance;
  s.gapDistance = p.UTDTGGapDistance;
  s.orientation = p.UTDTGOrientation;
  s.stackingOrder = p.UTDTGStackingOrder;
  s.gridLines = p.UTDTGGridLines;
  s.gridLinesColor = p.UTDTGGridLinesColor;
  s.gridLinesWeight = p.UTDTGGridLinesWeight;
  s.clamp();
  return s;
}

void storeGridSettings(const DistributeToGridSettings& s, TracewisePreferences& p) {
  p.UTDTGFixedSpacing = s.fixedSpacing != 0;
  p.UTDTGUsePreviewBounds = s.usePreviewBounds != 0;
  p.UTDTGColumnCount = s.columnCount;
  p.UTDTGRowCount = s.rowCount;
  p.UTDTGFixedDistance = s.fixedDistance;
  p.UTDTGGapDistance = s.gapDistance;
  p.UTDTGOrientation = s.orientation;
  p.UTDTGStackingOrder = s.stackingOrder;
  p.UTDTGGridLines = s.gridLines;
  p.UTDTGGridLinesColor = s.gridLinesColor;
  p.UTDTGGridLinesWeight = s.gridLinesWeight;
}

// Maps an object's index to its cell. With 3 columns and 2 rows, index 4 gives column 1, row 1
// when filling by row (4 % 3, 4 / 3), and column 2, row 0 when filling by column (4 / 2, 4 % 2).
GridCell gridCellOf(int32_t k, const DistributeToGridSettings& s) {
  if (s.byColumn()) return {k / s.rowCount, k % s.rowCount};
  return {k % s.columnCount, k / s.columnCount};
}

// The first cell is centred on the origin; columns run right and rows run down, towards smaller
// values. With widths 10 and 20 and one height of 6, cell (1, 0) starts at -5 + 10 = 5 and is {5,
// 3, 25, -3}. An index outside the grid gives an empty rectangle.
HostRealRect gridCellRect(int32_t c, int32_t r, const std::vector<double>& w,
                          const std::vector<double>& h) {
  if (c < 0 || r < 0 || static_cast<size_t>(c) >= w.size() || static_cast<size_t>(r) >= h.size())
    return {0, 0, 0, 0};
  double left = -w[0] / 2;
  for (int32_t i = 0; i < c; ++i) left += w[static_cast<size_t>(i)];
  double top = h[0] / 2;
  for (int32_t j = 0; j < r; ++j) top -= h[static_cast<size_t>(j)];
  return {left, top, left + w[static_cast<size_t>(c)], top - h[static_cast<size_t>(r)]};
}

double maxColumnWidth(int32_t i, const DistributeToGridSettings& s,
                      const std::vector<HostRealRect>& bounds) {
  double m = 0;
  for (size_t k = 0; k < bounds.size(); ++k)
    if (gridCellOf(static_cast<int32_t>(k), s).column == i)
      m = std::max(m, bounds[k].right - bounds[k].left);
  return m;
}

double maxRowHeight(int32_t j, const DistributeToGridSettings& s,
                    const std::vector<HostRealRect>& bounds) {
  double m = 0;
  for (size_t k = 0; k < bounds.size(); ++k)
    if (gridCellOf(static_cast<int32_t>(k), s).row == j)
      m = std::max(m, bounds[k].top - bounds[k].bottom);
  return m;
}

// Fixed spacing makes every cell a square of fixedDistance whatever the objects' sizes, so large
// ones may overlap. Otherwise a column is as wide as its widest object plus the gap, and a row as
// high as its tallest plus the gap.
void gridSizes(const DistributeToGridSettings& s, const std::vector<HostRealRect>& bounds,
               std::vector<double>& widths, std::vector<double>& heights) {
  const size_t c = static_cast<size_t>(s.columnCount), r = static_cast<size_t>(s.rowCount);
  if (s.fixedSpacing != 0) {
    widths.assign(c, s.fixedDistance);
    heights.assign(r, s.fixedDistance);
    return;
  }
  // Every maximum in one pass over the objects.
  widths.assign(c, 0);
  heights.assign(r, 0);
  // The indexing below is unchecked, so bounds must not hold more entries than the grid has cells;
  // applyDistributeToGrid cuts its list first.
  for (size_t k = 0; k < bounds.size(); ++k) {
    const GridCell cell = gridCellOf(static_cast<int32_t>(k), s);
    double& w = widths[static_cast<size_t>(cell.column)];
    double& h = heights[static_cast<size_t>(cell.row)];
    w = std::max(w, bounds[k].right - bounds[k].left);
    h = std::max(h, bounds[k].top - bounds[k].bottom);
  }
  // Columns and rows without an object get the gap too, so with a gap of 0 they have no size at
  // all.
  for (double& w : widths) w += s.gapDistance;
  for (double& h : heights) h += s.gapDistance;
}

// Orientation counts row by row through a 3 by 3 field: orientation / 3 picks top, middle or
// bottom and orientation % 3 picks left, middle or right. For example, 5 gives 1 and 2, so the
// object is centred vertically and set against the right edge.
HostRealPoint placementOffset(int32_t orientation, const HostRealRect& cell,
                              const HostRealRect& b) {
  if (orientation < 0 || orientation > 8) return {0, 0};
  double dx = 0, dy = 0;
  switch (orientation / 3) {
    case 0: dy = cell.top - b.top; break;
    case 1: dy = (cell.top + cell.bottom) / 2 - (b.top + b.bottom) / 2; break;
    default: dy = cell.bottom - b.bottom; break;
  }
  switch (orientation % 3) {
    case 0: dx = cell.left - b.left; break;
    case 1: dx = (cell.left + cell.right) / 2 - (b.left + b.right) / 2; break;
    default: dx = cell.right - b.right; break;
  }
  return {dx, dy};
}

// Shift alone keeps the columns and Alt alone keeps the rows, while the other count is rounded up
// to hold n. Neither or both give a nearly square grid: for n = 10, columns = ceil(3.16) = 4 and
// rows = (10 + 3) / 4 = 3.
void fitGrid(int32_t n, bool shift, bool alt, int32_t& columns, int32_t& rows) {
  const auto ceilDiv = [](int32_t a, int32_t b) { return b <= 0 ? a : (a + b - 1) / b; };
  if (shift && !alt) {
    rows = ceilDiv(n, columns);
  } else if (alt && !shift) {
    columns = ceilDiv(n, rows);
  } else {
    columns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    rows = ceilDiv(n, columns);
  }
  columns = std::clamp(columns, 1, 1000);
  rows = std::clamp(rows, 1, 1000);
}

const char* orientationName(int32_t orientation) {
  static constexpr const char* kNames[] = {
      "Top Left",     "Top Middle",  "Top Right",     "Middle Left", "",
      "Middle Right", "Bottom Left", "Bottom Middle", "Bottom Right"};
  return orientation >= 0 && orientation <= 8 ? kNames[orientation] : "";
}

std::vector<HostArtHandle> collectGridObjects() {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    HostBool layer = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    // Guides are tested before the layer query and left out, so they neither take up a cell nor
    // get moved.
    if (pluginbase::isGuidePath(art) || isGuideGroup(art)) continue;
    if (sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0) continue;
    out.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

void applyDistributeToGrid(const DistributeToGridSettings& s,
                           const std::vector<HostArtHandle>& objects,
                           std::vector<HostRealRect>& bounds) {
  const int64_t cells = static_cast<int64_t>(s.columnCount) * s.rowCount;
  // With fewer than two objects or a single cell there is nothing to distribute; the caller's
  // bounds are then left untouched.
  if (objects.size() == 1 || cells == 1 || objects.empty()) return;
  // Lives until the function returns, so the sizes before the move and the final centre are
  // measured under the same stroke setting.
  const StrokeInBounds strokes(s.usePreviewBounds != 0);
  std::vector<HostArtHandle> placed = objects;
  HostPathStyle lineStyle{};
  pluginbase::initNoPaintPathStyle(lineStyle);
  {
    ParamColor colour = s.gridLinesColor;
    // A custom colour is matched and resolved on a local copy, which leaves the settings' own
    // colour as it was.
    if (colour.hasCustomColor()) {
      colour.findMatchingSwatch();
      colour.resolveCustomColor();
    }
    lineStyle.strokePaint = 1;
    colour.toAIColor(lineStyle.stroke.color, false);
    lineStyle.stroke.width = s.gridLinesWeight;
  }
  // Orders 0 and 1 fill the grid from the end of the list. This has to come before the cut below,
  // because it decides which objects are dropped.
  if (s.stackingOrder == 0 || s.stackingOrder == 1) std::reverse(placed.begin(), placed.end());
  // Objects beyond the last cell are not moved at all: with 5 objects and 2 by 2 cells, the fifth
  // in filling order stays in place.
  if (cells < static_cast<int64_t>(placed.size())) placed.resize(static_cast<size_t>(cells));
  bounds.clear();
  for (HostArtHandle a : placed) bounds.push_back(getArtVisibleBounds(a));
  // The centre is taken before any move and covers the placed objects, not those cut off above.
  const HostRealRect before = unionOf(bounds);
  const double cx = (before.left + before.right) / 2, cy = (before.top + before.bottom) / 2;
  std::vector<double> widths, heights;
  gridSizes(s, bounds, widths, heights);
  for (size_t k = 0; k < placed.size(); ++k) {
    const GridCell c = gridCellOf(static_cast<int32_t>(k), s);
    const HostRealPoint d =
        placementOffset(s.orientation, gridCellRect(c.column, c.row, widths, heights), bounds[k]);
    moveBy(placed[k], d.h, d.v);
  }
  std::vector<HostArtHandle> lines;
  if (s.gridLines != 0) {
    // Since cells fill in index order, the first placed.size() indexes are exactly the occupied
    // cells.
    const int64_t m = s.occupiedCellsOnly != 0 ? static_cast<int64_t>(placed.size()) : cells;
    for (int64_t k = 0; k < m; ++k) {
      const GridCell c = gridCellOf(static_cast<int32_t>(k), s);
      const HostRealRect r = gridCellRect(c.column, c.row, widths, heights);
      // A cell without width or height, as with a distance of 0, gets no rectangle.
      if (!(r.right - r.left > 0 && r.top - r.bottom > 0)) continue;
      HostArtHandle path = nullptr;
      if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceBelow, objects.back(), &path) != 0 ||
          path == nullptr)
        continue;
      const HostPathSegment corners[4] = {
          {{r.left, r.top}, {r.left, r.top}, {r.left, r.top}, 1},
          {{r.right, r.top}, {r.right, r.top}, {r.right, r.top}, 1},
          {{r.right, r.bottom}, {r.right, r.bottom}, {r.right, r.bottom}, 1},
          {{r.left, r.bottom}, {r.left, r.bottom}, {r.left, r.bottom}, 1}};
      sAIPath->SetPathSegmentCount(path, 4);
      sAIPath->SetPathSegments(path, 0, 4, corners);
      sAIPath->SetPathClosed(path, 1);
      sAIPathStyle->SetPathStyle(path, &lineStyle);
      lines.push_back(path);
    }
  }
  // The bounds are measured again because objects rarely fill their cells evenly, so the grid's
  // centre is not the centre of the art. Lines get the same shift as the objects and therefore
  // stay aligned with them.
  std::vector<HostRealRect> after;
  for (HostArtHandle a : placed) after.push_back(getArtVisibleBounds(a));
  const HostRealRect now = unionOf(after);
  const double tx = cx - (now.left + now.right) / 2, ty = cy - (now.top + now.bottom) / 2;
  for (HostArtHandle a : placed) moveBy(a, tx, ty);
  HostArtHandle group = nullptr;
  // A group is made when gridLines is 2, not for the preview setting 1. If it cannot be created,
  // the lines are still moved and stay ungrouped.
  if (!lines.empty() && s.groupGridLines != 0 && s.gridLines == 2 &&
      (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, lines.front(), &group) != 0))
    group = nullptr;
  for (HostArtHandle line : lines) {
    moveBy(line, tx, ty);
    if (group != nullptr) sAIArt->ReorderArt(line, hostart::kPlaceInsideOnTop, group);
  }
}

}  // namespace tracewise::snapacts
