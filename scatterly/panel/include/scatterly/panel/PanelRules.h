// The rules by which the panel keeps the settings record consistent while the user edits
// it: ranges, value lists, groups of switches of which one stays on, and the typed
// reference point. They work on the record's values alone (the panel's procedures read
// the fields, call a rule and show what it says changed), so they hold for every kind.
//
// Sections: ranges; value lists; switch groups; the typed point.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace scatterly::panel {

// ---------------------------------------------------------------- ranges

// The three reals of one range in the record (low, centre, high).
struct RangeRef {
  double* low;
  double* centre;
  double* high;
};

// The field of a range the user typed into.
enum class RangeField : uint8_t { kLow, kCentre, kHigh };

// Which of the three values a rule changed, so that the panel shows those fields again.
struct RangeChange {
  bool low = false, centre = false, high = false;
  bool any() const { return low || centre || high; }
  bool operator==(const RangeChange&) const = default;
};

// The range rule: a low passing the high (or a high passing the low) swaps them and the
// centre becomes the midpoint; a new centre moves the end farther from it so the range is
// symmetric about it, and a centre outside the range collapses the range onto it.
RangeChange applyRangeRule(RangeRef range, RangeField field, double value);

// The scaling ranges' rule, on factors (1 is 100 %): as the range rule with the geometric
// midpoint and distances measured in logarithms. A Gaussian range (distribution 1) centred
// on exactly 1 that holds 1 keeps that centre: the other end becomes the reciprocal.
RangeChange applyLogRangeRule(RangeRef range, RangeField field, double value, int32_t distribution);

// The hue range, in degrees, which may run through 0 (a low above the high): a new low or
// high keeps the other end and sets the circular midpoint; a new centre turns the whole
// arc; ends that meet at 0 or at 360 open the full circle. A value equal to the stored one
// changes nothing.
RangeChange applyHueRule(RangeRef range, RangeField field, double value);

// ---------------------------------------------------------------- value lists

// Adds `value` to a list kept in ascending order; false (nothing changed) when duplicates
// are not allowed and the value is in the list already, or the list holds as many values
// as a settings file keeps (`kListValuesMax`).
bool addListValue(std::vector<double>& list, double value, bool allowDuplicates);

// Keeps the first of every run of equal neighbours; true when the list got shorter.
template <class T, class Equal>
bool dropAdjacentDuplicates(std::vector<T>& list, Equal equal) {
  const size_t before = list.size();
  list.erase(std::unique(list.begin(), list.end(), equal), list.end());
  return list.size() != before;
}
bool dropAdjacentDuplicates(std::vector<double>& list);

// Erases the entries at the selected positions (entry IDs are positions). The answer is
// the entry to select afterwards: the highest selected position, or the new last entry
// when that is past the end; -1 when nothing was selected or the list is now empty.
template <class T>
int32_t removeSelectedEntries(std::vector<T>& list, std::vector<int32_t> selected) {
  const auto size = int32_t(list.size());
  std::erase_if(selected, [&](int32_t p) { return p < 0 || p >= size; });
  if (selected.empty()) return -1;
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  const int32_t remembered = selected.back();
  for (auto p = selected.rbegin(); p != selected.rend(); ++p) list.erase(list.begin() + *p);
  if (list.empty()) return -1;
  return std::min(remembered, int32_t(list.size()) - 1);
}

// ---------------------------------------------------------------- switch groups

// A group of switches (0 or 1) of which at least one stays on: the edited switch takes
// `on`; when that leaves all of them off, the next switch after it (cycling) is turned on
// again. The answer is the switch turned back on, or -1.
int32_t setKeepingOneOn(std::span<int32_t* const> group, size_t edited, bool on);

// The rotation affect boxes: the flags take the boxes' states unless all are off, when the
// first alone is on (whichever was cleared). True when the first was turned back on.
bool setAllOrFirst(std::span<int32_t* const> group, std::span<const bool> boxes);

// ---------------------------------------------------------------- the typed point

// How the document shows coordinates: its scale factor, its vertical axis and, when the
// rulers are the active artboard's, that artboard's top left and ruler origin.
// Below this a shown coordinate is the rounding left over from the artboard terms, and
// would show as "-0".
inline constexpr double kShownZero = 1e-6;

struct PointFrame {
  double scale = 1;
  bool flippedY = false;  // the vertical ruler grows downwards
  bool artboardRulers = false;
  double left = 0, top = 0, originH = 0, originV = 0;
};

// A coordinate as the user types it into the X or Y field, stored in document terms, and
// the other way: shown X = (X - left - originH) x scale, shown Y = +-(Y - top + originV) x
// scale, the artboard terms only with artboard rulers; a shown coordinate within
// kShownZero of 0 is 0.
double storedX(const PointFrame& frame, double typed);
double storedY(const PointFrame& frame, double typed);
double shownX(const PointFrame& frame, double stored);
double shownY(const PointFrame& frame, double stored);

}  // namespace scatterly::panel
