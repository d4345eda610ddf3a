// The module's gradient: a type and an ordered list of colour stops, positions on a scale
// of 0 to 1000 of the ramp, midpoints 0 to 1000 of the interval to the next stop; and its
// text form, the block the pockets file keeps for each pocket.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugin_base/ParamColor.h"

class QXFile;

namespace tracewise {

using ColorRecord = pluginbase::ParamColor;

struct GradientStop {
  double startRampPoint = 0;
  double rampPoint = 0;
  double startMidPoint = 500;
  double midPoint = 500;
  ColorRecord color;
  uint16_t displayColor[3] = {0, 0, 0};
  double opacity = 1.0;
  bool wasSelected = false, selected = false, marked = false, deleteMark = false;
  bool midPointWasSelected = false, midPointSelected = false;
  int32_t rowOffset = 0;
  uint64_t orderIndex = 0;

  // Positions 0, midpoints 500, four-colour black, display colour black, opacity 1, no
  // selection or marks.
  void reset();
  // Ramp points and midpoints within 1e-9, opacities within 1e-6, equal colours.
  bool equals(const GradientStop& other) const;

  void writeText(QXFile& stream) const;
  // Resets the stop and reads its lines up to its "opacity" line; false when a value did not parse,
  // a line is not one of a stop's, or the text ended first (what was read is kept).
  bool readText(QXFile& stream);
};

struct GradientModel {
  void* gradient = nullptr;  // the host gradient last read, or null
  std::vector<GradientStop> stops;
  int16_t type = 0;  // 0 linear, 1 radial

  // Opacity and drawing colour at a relative position t (0 the ramp's start, 1 its end),
  // eased by the left stop's midpoint; among stops stacked at an end the innermost wins.
  double opacityAt(double t) const;
  void displayColorAt(double t, uint16_t rgb[3]) const;
  bool hasTransparentStop() const;  // an opacity other than exactly 1

  void sortStops();  // stable, by ramp point
  // Mirrors the ramp: positions and the intervals' midpoints, the list sorted again.
  void reverse();
  void removeMarkedStops();
  // Markers of stops at one position fan out: within a group the last keeps 0, the ones
  // before it step up by min(11, 28 / k) pixels, each truncated.
  void layoutStopRows();
  bool equals(const GradientModel& other) const;
  // The current index of the first stop of that order index; 0 when none has it.
  size_t indexOfOrderIndex(uint64_t value) const;

  // Selection, by index in the stops.
  void selectedStopIndices(std::vector<size_t>& list) const;
  void selectedMidPointIndices(std::vector<size_t>& list) const;
  size_t countSelectedStops(bool saved) const;  // saved: as a marquee or drag began
  size_t countSelectedMidPoints(bool saved) const;
  void selectAllStops();
  bool clearStopSelection();  // true when a stop was selected
  void clearMidPointSelection();
  int firstMarkedStop() const;  // -1 when none
  // The nearest selected stops below and above `index`; -1 for none.
  void selectedNeighbours(size_t index, int& before, int& after) const;
  // True below two selected stops: whether the selected stops share one colour kind (a
  // custom colour counting as its own kind) or one position.
  bool selectedStopsShareColorKind() const;
  bool selectedStopsShareRampPoint() const;
  // False below two selected stops: whether the selected stops follow one another.
  bool selectedStopsAreAdjacent() const;
  // The selected stops' opacity (clamped to 0..1); false when none is selected or none
  // changed.
  bool setSelectedOpacity(double value);
  // The selected stops' position (0..1000), or, with no stop selected, the selected
  // midpoints (130..870); true when a value changed. The list is not sorted again.
  bool setSelectedPosition(double value);

  void writeText(QXFile& stream) const;
  // Reads one gradient block, appending its stops: 0 when the model then holds two or more
  // stops (sorted and laid out), -1 otherwise (the stops emptied). When the stops end at a
  // key that is not "stop", that key is handed back in `pendingKey` (else it is cleared),
  // so that a reader of what follows the block does not lose it.
  int readText(QXFile& stream, std::string& pendingKey);
  // The same; `whole` tells whether the block read whole: only its type and stop count
  // before the stops, a count of at most 32767, two stops or more, each read whole.
  int readText(QXFile& stream, std::string& pendingKey, bool& whole);
};

// The model's opacity and drawing colour for many positions in a row: the same answers as
// the model's own, the stops found by halving when they are in order (checked once here).
// The model must outlive the sampler and keep its stops meanwhile.
class RampSampler {
 public:
  explicit RampSampler(const GradientModel& model);
  double opacityAt(double t) const;
  void displayColorAt(double t, uint16_t rgb[3]) const;
  // The same answers for `n` positions at once (colours three a position, red first). The
  // intervals' lengths and midpoint curves are worked out once, and a position in the same
  // interval as the one before it finds it without a search.
  void displayColorsAt(const double* t, size_t n, uint16_t* rgb) const;
  void opacitiesAt(const double* t, size_t n, double* opacity) const;
  // The opacities as bytes, floor(opacity x 255 + 0.5); all 255 when no stop is transparent.
  void alphaBytesAt(const double* t, size_t n, uint8_t* alpha) const;

 private:
  // One interval of stops in order: from `from`, `span` long, its midpoint curve (0 none,
  // 1 u to the power `exponent`, 2 one less (1 - u) to that power).
  struct Interval {
    double from = 0, span = 0, exponent = 1;
    int32_t curve = 0;
  };
  // Where position t falls (a stop, or an interval and its eased fraction), `k` the interval
  // of the position before.
  struct Found {
    int32_t at = -1, left = -1;
    double f = 0;
  };
  Found find(double t, size_t& k) const;

  const std::vector<GradientStop>& stops_;
  bool sorted_;
  std::vector<double> points_;  // the stops' ramp points, when in order
  std::vector<Interval> intervals_;
  int32_t lastAtZero_ = 0, firstAtEnd_ = 0;  // the stacked ends' stops that win
};

// The midpoint bias of an interval: u in 0..1 across it, m its midpoint / 1000; u = m gives
// exactly 0.5.
double easeMidpoint(double u, double m);

// The colour text of a stop: the colour record's text form, whose reader keeps the reset
// label for a process colour (the label is the caller's to rebuild).
void writeColorText(QXFile& stream, const ColorRecord& colour);
bool readColorText(QXFile& stream, ColorRecord& colour);

}  // namespace tracewise
