// Distribute to Grid: the targeted objects laid out in the cells of a grid (fixed cells, or
// columns and rows as large as their largest object plus a gap), each placed in its cell by
// one of nine orientations, with grid lines when asked, the whole re-centred where the
// objects were.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/Preferences.h"

namespace tracewise::snapacts {

struct DistributeToGridSettings {
  int32_t fixedSpacing = 1;
  int32_t usePreviewBounds = 1;
  int32_t columnCount = 5;
  int32_t rowCount = 5;
  double fixedDistance = 144.0;
  double gapDistance = 12.0;
  int32_t orientation = 4;  // row x 3 + column of the picker, 4 the centre
  int32_t stackingOrder = 0;  // 0 up by row, 1 up by column, 2 down by row, 3 down by column
  int32_t gridLines = 0;  // 0 no, 1 while previewing only, 2 yes
  ParamColor gridLinesColor = fourColorBlack();
  double gridLinesWeight = 1.0;
  int32_t occupiedCellsOnly = 0;
  int32_t groupGridLines = 1;

  void setDefaults() { *this = DistributeToGridSettings(); }
  // Counts into 1..1000, distances into 0..4000, orientation 0..8, stacking 0..3, lines
  // 0..2, weight 0..1000; a colour of another kind than four-colour, three-colour or custom
  // becomes black.
  void clamp();
  bool byColumn() const { return stackingOrder == 1 || stackingOrder == 3; }
};

DistributeToGridSettings gridSettingsFromPreferences(const TracewisePreferences& p);
void storeGridSettings(const DistributeToGridSettings& s, TracewisePreferences& p);

struct GridCell {
  int32_t column = 0, row = 0;
};
// The cell of position k in the fill order.
GridCell gridCellOf(int32_t k, const DistributeToGridSettings& s);
// Cell (0, 0) centred on the origin, columns to the right, rows downwards; a cell outside
// the lists is the empty rectangle.
HostRealRect gridCellRect(int32_t column, int32_t row, const std::vector<double>& widths,
                          const std::vector<double>& heights);
// The widest (tallest) of the objects that fill column i (row j); 0 for none.
double maxColumnWidth(int32_t i, const DistributeToGridSettings& s,
                      const std::vector<HostRealRect>& bounds);
double maxRowHeight(int32_t j, const DistributeToGridSettings& s,
                    const std::vector<HostRealRect>& bounds);
// Column widths and row heights for the objects' bounds in placement order.
void gridSizes(const DistributeToGridSettings& s, const std::vector<HostRealRect>& bounds,
               std::vector<double>& widths, std::vector<double>& heights);
// The move that puts b into the cell by the orientation; (0, 0) for an orientation outside
// 0..8.
HostRealPoint placementOffset(int32_t orientation, const HostRealRect& cell, const HostRealRect& b);
// Fit: Shift alone keeps the columns, Alt alone the rows, otherwise a square-ish grid.
void fitGrid(int32_t objects, bool shift, bool alt, int32_t& columns, int32_t& rows);
// The name recorded for an orientation; empty for the centre.
const char* orientationName(int32_t orientation);

// The objects a run works on: the targeted art without guides, groups of guides and layers.
std::vector<HostArtHandle> collectGridObjects();
// Arranges the objects; the bounds measured before the move are left in `bounds`.
void applyDistributeToGrid(const DistributeToGridSettings& s,
                           const std::vector<HostArtHandle>& objects,
                           std::vector<HostRealRect>& bounds);

}  // namespace tracewise::snapacts
