/*
 * Maps clicks and scrolling in a grid of pockets, three to a row, and moves gradients from a
 * pocket into the edited one. Pocket k sits in row k / 3, and the scroll row is the first one in
 * view, so hit testing and scrolling share the same arithmetic. Inserting either replaces the
 * whole gradient or squeezes the pocket's stops into the selected span. Separate passes over the
 * stops unify named custom colours and convert the others to the document's colour model.
 */
#include "tracewise/gradient_foundry/PocketArea.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace tracewise {

namespace {

bool within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// Both limits end the view at row 19: 16 with four rows in view, 18 with two.
uint32_t maxPocketScrollRow(int32_t rows) { return rows == 4 ? 16 : 18; }

// Cells are 173 wide and 26 high, starting at y 12. With scrollRow 5 and two rows, the point (200,
// 45) falls in column 1, second visible row, so pocket 3 * (5 + 1) + 1 = 19; inside the cell it is
// at (27, 7), which is Store.
PocketHit hitPocketArea(int32_t x, int32_t y, uint32_t scrollRow, int32_t rows) {
  PocketHit hit;
  hit.up = within(x, 513, 527) && within(y, 4, 15);
  hit.down = within(x, 513, 527) && (rows == 4 ? within(y, 100, 111) : within(y, 48, 59));
  // The arrows are tested before this return because the up arrow begins at y 4, above the cells.
  if (!within(y, 12, rows == 4 ? 116 : 64)) return hit;
  const int32_t c = std::min(std::max(x / 173, 0), 2);
  // The lower edge is included, so the clamp is needed: with two rows, y 64 gives 52 / 26 = 2, a
  // row too many.
  const int32_t r = std::min((y - 12) / 26, rows - 1);
  hit.pocket = 3 * (static_cast<int32_t>(scrollRow) + r) + c;
  const int32_t h = x - 173 * c, o = y - 12 - 26 * r;
  if (within(h, 16, 32) && within(o, 0, 15)) hit.part = PocketPart::Store;
  else if (within(h, 144, 161) && within(o, 1, 15)) hit.part = PocketPart::Insert;
  else if (within(h, 37, 140) && within(o, 3, 12)) hit.part = PocketPart::Thumbnail;
  else if (within(h, 16, 161) && within(o, 1, 27)) hit.part = PocketPart::Hover;
  return hit;
}

uint32_t scrollPocketsUp(uint32_t row, int32_t rows, bool shift, bool alt,
                         const std::array<bool, kPocketAreaPockets>& filled) {
  const auto page = static_cast<uint32_t>(rows);
  // Compared before subtracting, as the row is unsigned and would wrap below 0.
  if (shift) return row < page ? 0 : row - page;
  if (alt) {
    for (int32_t k = 0; k < kPocketAreaPockets; ++k)
      if (filled[static_cast<size_t>(k)])
        return std::min(static_cast<uint32_t>(k / 3), maxPocketScrollRow(rows));
    return 0;
  }
  return row > 0 ? row - 1 : 0;
}

// Shift moves by a page, alt goes to the last filled pocket and puts its row at the bottom of the
// view. With four rows and pocket 50, row 16, the view starts at 13 and shows rows 13 to 16.
uint32_t scrollPocketsDown(uint32_t row, int32_t rows, bool shift, bool alt,
                           const std::array<bool, kPocketAreaPockets>& filled) {
  const uint32_t top = maxPocketScrollRow(rows);
  if (shift) return std::min(row + static_cast<uint32_t>(rows), top);
  if (alt) {
    for (int32_t k = kPocketAreaPockets - 1; k >= 0; --k)
      if (filled[static_cast<size_t>(k)])
        return k < 3 * rows ? 0 : static_cast<uint32_t>(k / 3 - (rows == 4 ? 3 : 1));
    return 0;
  }
  return row < top ? row + 1 : row;
}

// Leaves the view alone if pocket k is already in it. Otherwise k's row becomes the bottom one, or
// the view returns to the top: pocket 20 with two rows gives 6 - 1 = 5.
uint32_t ensurePocketVisible(int32_t k, uint32_t row, int32_t rows) {
  const auto first = static_cast<int32_t>(3 * row);
  if (k >= first && k < first + 3 * rows) return row;
  if (k < 3 * rows) return 0;
  return static_cast<uint32_t>(k / 3 - (rows == 4 ? 3 : 1));
}

bool pocketInsertEnabled(const GradientModel& edited, bool pocketFilled) {
  if (!pocketFilled || edited.stops.empty()) return false;
  std::vector<size_t> sel;
  edited.selectedStopIndices(sel);
  if (sel.empty() || sel.size() == edited.stops.size()) return true;
  // The indices form an unbroken run when the span equals their number: 2, 3, 4 spans 3, but 2, 4
  // spans 3 with just two chosen. The run must also have some width on the ramp.
  return sel.size() >= 2 && sel.back() - sel.front() + 1 == sel.size() &&
         edited.stops[sel.back()].rampPoint > edited.stops[sel.front()].rampPoint;
}

PocketInsert insertPocketGradient(GradientModel& edited, const GradientModel& pocket,
                                  FoundrySelection& sel) {
  sel.remembered = sel.selectedStops;
  std::vector<size_t> chosen;
  edited.selectedStopIndices(chosen);
  if (chosen.empty()) {
    edited.type = pocket.type;
    edited.stops = pocket.stops;
    sel.refreshStops(edited);
    return PocketInsert::Done;
  }
  if (chosen.size() < 2 || chosen.back() - chosen.front() + 1 != chosen.size())
    return PocketInsert::Ignored;
  const size_t first = chosen.front(), last = chosen.back();
  const double a = edited.stops[first].rampPoint, b = edited.stops[last].rampPoint;
  if (b - a == 0 || pocket.stops.empty()) return PocketInsert::Ignored;
  // O and Q are 1 where the pocket doesn't reach that end of the ramp. The edited stop at that end
  // then stays to hold the edge; otherwise the pocket's own end stop takes its place.
  const size_t O = pocket.stops.front().rampPoint != 0 ? 1 : 0;
  const size_t Q = pocket.stops.back().rampPoint != 1000 ? 1 : 0;
  const size_t m = pocket.stops.size();
  // This is the exact count after the splice: 10 stops, 3 chosen, a pocket of 4 and O = 1 give 12.
  // It is checked before the stops change.
  if (m + O + Q + edited.stops.size() - chosen.size() > 32767) return PocketInsert::TooManyStops;
  std::vector<GradientStop> copies = pocket.stops;
  for (GradientStop& s : copies) {
    // Scales 0 to 1000 onto a to b: with a 200 and b 600, a pocket stop at 250 lands at 300.
    s.rampPoint = s.startRampPoint = (b - a) / 1000 * s.rampPoint + a;
    s.selected = s.wasSelected = true;
  }
  edited.clearStopSelection();
  const auto at = static_cast<std::ptrdiff_t>(first + O);
  edited.stops.erase(edited.stops.begin() + at,
                     edited.stops.begin() + static_cast<std::ptrdiff_t>(last + 1 - Q));
  edited.stops.insert(edited.stops.begin() + at, copies.begin(), copies.end());
  sel.selectedStops.clear();
  for (size_t k = 0; k < m; ++k) sel.selectedStops.push_back(first + O + k);
  return PocketInsert::Done;
}

// Stops that name the same custom colour take over the first such stop's whole record, keeping
// their own tint. resolve, if given, then runs on the stop's record.
void shareNamedCustomColors(GradientModel& g, const std::function<void(ColorRecord&)>& resolve) {
  // The first stop naming each custom colour, found through its name rather than a walk back
  // over the stops before.
  std::unordered_map<std::u16string, size_t> firstOfName;
  for (size_t i = 0; i < g.stops.size(); ++i) {
    ColorRecord& c = g.stops[i].color;
    if (c.customColor == 1) {
      const auto it = firstOfName.find(std::u16string(c.label));
      if (it != firstOfName.end()) {
        const double tint = c.tint;
        c = g.stops[it->second].color;
        c.tint = tint;
      }
      if (resolve) resolve(c);
    }
    // emplace leaves an existing entry in place, so the first stop of a name stays the source. The
    // label is read after resolve, which may alter the record.
    if (c.hasCustomColor()) firstOfName.emplace(std::u16string(c.label), i);
  }
}

// Converts only the opposite process kind; greys and custom colours stay as they are, and so does
// a stop whose conversion fails.
void bringPocketColorsToModel(GradientModel& g, int32_t documentColorModel) {
  const int32_t from = documentColorModel == 1 ? colorkind::kFour : colorkind::kThree;
  const int32_t to = documentColorModel == 1 ? colorkind::kThree : colorkind::kFour;
  for (GradientStop& s : g.stops) {
    if (s.color.hasCustomColor() || s.color.kind != from) continue;
    ColorRecord converted;
    converted.kind = to;
    if (s.color.convertTo(converted) != 0) continue;
    s.color.kind = to;
    std::copy(std::begin(converted.components), std::end(converted.components),
              std::begin(s.color.components));
    s.color.markNotComputed();
  }
}

}  // namespace tracewise
