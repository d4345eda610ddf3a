/*
 * Turns pointer positions into edits of a curve's points or of a hand-drawn map. graphPosition
 * gives the levels, hitCurvePoint finds the point meant, and insertCurvePoint or setCurvePoint
 * changes the record. Past index 0, a point at (0, 0) counts as deleted; it keeps its slot until
 * removeDeletedPoints closes the gap, so loops over points have to test for it.
 */
#include "tintwell/adjusters/CurveEditing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tintwell {

namespace {
// Smallest distance in input levels that setCurvePoint keeps between neighbors.
constexpr int kGap = 4;

void reportInput(int input) {
  std::printf("Setting input to %d\n", input);
  std::fflush(stdout);
}
}  // namespace

// Index 0 is exempt because (0, 0) is an ordinary place for a curve to start.
bool isValidCurvePoint(const CurveRecord& curve, int index) {
  if (index == 0) return true;
  const auto& p = curve.points[static_cast<size_t>(index)];
  return !(p[0] == 0 && p[1] == 0);
}

// Inner points that go out of range are refused, while end points are pulled back into range. The
// corrected values are returned through input and output, so callers should show those.
bool setCurvePoint(CurveRecord& curve, int index, int& input, int& output) {
  const int count = curve.count;
  if (index < 0 || index >= count) return false;
  auto& pts = curve.points;
  const bool first = index == 0, last = index == count - 1;
  if (!first && !last) {
    if (output < 0 || output > 255 || input < pts[index - 1][0] + kGap ||
        input > pts[index + 1][0] - kGap)
      return false;
  } else {
    output = std::clamp(output, 0, 255);
    // A lone point is both first and last; the index test sends it to the other branch, as it has
    // no predecessor. With the predecessor at input 100, a last point dragged to 90 lands on 104.
    if (last && index > 0) {
      if (input < pts[index - 1][0] + kGap) {
        input = pts[index - 1][0] + kGap;
        reportInput(input);
      } else if (input > 255) {
        input = 255;
        reportInput(input);
      }
    } else {
      if (input < 0) {
        input = 0;
        reportInput(input);
      } else if (count > 1 && input > pts[1][0] - kGap) {
        input = pts[1][0] - kGap;
        reportInput(input);
      }
    }
  }
  pts[static_cast<size_t>(index)] = {static_cast<int16_t>(input), static_cast<int16_t>(output)};
  return true;
}

// Compacts the record in place and keeps selected on the same point. Both end points stay, so
// fewer than three points leave nothing to remove. Returns true if the selected point itself went,
// with selected then -1.
bool removeDeletedPoints(CurveRecord& curve, int& selected) {
  if (curve.count < 3) return false;
  bool removedSelected = false;
  int kept = 1;
  const int count = curve.count;
  const int wasSelected = selected;
  for (int i = 1; i < count; ++i) {
    const bool inner = i < count - 1;
    if (inner && !isValidCurvePoint(curve, i)) {
      if (i == wasSelected) {
        selected = -1;
        // The comparison uses the original selection, since selected shifts during the loop. With
        // 4 selected and points 1 and 2 deleted, it drops to 3 and then 2.
        removedSelected = true;
      } else if (i < wasSelected && selected > 0) {
        --selected;
      }
      continue;
    }
    curve.points[static_cast<size_t>(kept++)] = curve.points[static_cast<size_t>(i)];
  }
  // Freed slots are zeroed, which is the mark of a deleted point.
  for (int i = kept; i < count; ++i) curve.points[static_cast<size_t>(i)] = {0, 0};
  curve.count = static_cast<int16_t>(kept);
  return removedSelected;
}

// Returns the index of the point meant, or -1. nearCurve is set in every case, so a caller can
// tell a miss near the curve from one far away.
int hitCurvePoint(const CurveRecord& curve, const CurveMap& drawn, int input, int output,
                  bool& nearCurve) {
  const int count = curve.count;
  // The range test must precede the lookup, as input indexes the map.
  nearCurve = input >= 0 && input <= 255 &&
              std::abs(output - drawn[static_cast<size_t>(input)]) <= kCurveHitOutput;
  if (count < 1) return -1;
  int lastValid = 0;
  for (int i = 0; i < count; ++i)
    if (isValidCurvePoint(curve, i)) lastValid = i;
  // At or beyond an end point's input, that end is taken however far off the output is.
  if (input <= curve.points[0][0]) return 0;
  if (input >= curve.points[static_cast<size_t>(lastValid)][0]) return lastValid;
  // A full curve cannot take another point, so the nearest one by input is returned instead of a
  // miss. On a tie the lower index wins.
  if (count >= CurveRecord::kMaxPoints) {
    int best = 0, distance = 1 << 30;
    for (int i = 0; i < count; ++i) {
      if (!isValidCurvePoint(curve, i)) continue;
      const int d = std::abs(curve.points[static_cast<size_t>(i)][0] - input);
      if (d < distance) {
        distance = d;
        best = i;
      }
    }
    return best;
  }
  if (!nearCurve) return -1;
  int hit = -1;
  for (int i = 0; i < count; ++i)
    if (isValidCurvePoint(curve, i) &&
        std::abs(curve.points[static_cast<size_t>(i)][0] - input) <= kCurveHitInput)
      hit = i;
  return hit;
}

// Returns the new index, or -1 if the record is full. The search starts at 1, so the first point
// is never displaced. With inputs 0, 128 and 255, an input of 64 goes to index 1.
int insertCurvePoint(CurveRecord& curve, int input, int output) {
  const int count = curve.count;
  if (count >= CurveRecord::kMaxPoints) return -1;
  int at = count;
  for (int i = 1; i < count; ++i)
    if (isValidCurvePoint(curve, i) && curve.points[static_cast<size_t>(i)][0] > input) {
      at = i;
      break;
    }
  // Moving from the end backward keeps each point from being overwritten before it is copied.
  for (int i = count; i > at; --i)
    curve.points[static_cast<size_t>(i)] = curve.points[static_cast<size_t>(i - 1)];
  curve.points[static_cast<size_t>(at)] = {static_cast<int16_t>(input),
                                           static_cast<int16_t>(output)};
  curve.count = static_cast<int16_t>(count + 1);
  return at;
}

// Fills the entries between two pointer positions so that a fast stroke leaves no holes. The start
// entry is not written. From (10, 100) to (14, 120), entries 11 to 14 become 105, 110, 115 and
// 120.
void pencilStroke(CurveMap& map, int fromInput, int fromOutput, int toInput, int toOutput) {
  const int step = toInput > fromInput ? 1 : -1;
  // With equal inputs the loop would step away from its end value, so it is skipped and just the
  // final entry is set.
  if (toInput != fromInput)
    for (int i = fromInput + step; i != toInput; i += step) {
      if (i < 0 || i > 255) continue;
      const double t = static_cast<double>(i - fromInput) / (toInput - fromInput);
      const double v = std::floor(fromOutput + t * (toOutput - fromOutput) + 0.5);
      map[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
    }
  if (toInput >= 0 && toInput <= 255)
    map[static_cast<size_t>(toInput)] = static_cast<uint8_t>(std::clamp(toOutput, 0, 255));
}

// Maps a pointer position to levels. The offset of 3 equals the insets of 2 and 1 in
// drawCurveGraphPicture. With a width of 256, x = 131 gives input 128.
GraphPosition graphPosition(int x, int y, int innerWidth, bool percent) {
  GraphPosition p;
  if (innerWidth <= 0) return p;
  // Integer division toward zero, as the pointer left of the area gives negative levels.
  p.input = ((x - 3) * 256 + innerWidth / 2) / innerWidth;
  p.output = ((y - 3) * 256 + innerWidth / 2) / innerWidth;
  // Percent mode mirrors the input axis; otherwise output is flipped, because y grows downward.
  if (percent) p.input = 255 - p.input;
  else p.output = 255 - p.output;
  p.valid = p.input >= 0 && p.input <= 255 && p.output >= 0 && p.output <= 255;
  return p;
}

// Gives the input range open to a point: neighbors at 100 and 200 leave 104 to 196.
void curvePointLimits(const CurveRecord& curve, int index, int& low, int& high) {
  low = index == 0 ? 0 : curve.points[static_cast<size_t>(index - 1)][0] + kGap;
  high = index >= curve.count - 1 ? 255 : curve.points[static_cast<size_t>(index + 1)][0] - kGap;
}

}  // namespace tintwell
