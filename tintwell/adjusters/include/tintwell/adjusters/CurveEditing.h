// Editing a tone curve on the graph: the graph's percent display, the rules by which a
// point may move, the hit tests of the pointer, inserting and removing points, and pencil
// strokes into a map. Kept apart from the dialog so that every graph (Curves, Halftone's
// transfer function) edits curves the same way.
#pragma once

#include <cstdint>

#include "tintwell/adjusters/CurveMap.h"

namespace tintwell {

// Percent display shows ink: level 0 is 100 %, level 255 is 0 %.
constexpr int levelToPercent(int level) { return (51255 - 200 * level) / 510; }
constexpr int percentToLevel(int percent) { return 255 - (255 * percent + 50) / 100; }

// The first point and every later one that is not (0, 0).
bool isValidCurvePoint(const CurveRecord& curve, int index);

// Moves point `index` to (input, output). An inner point is refused (false, nothing
// changes) when the output is outside 0..255 or the input comes within 4 of a
// neighbour; the first and last points always move, corrected into place (the corrected
// input handed back, with a "Setting input to" line on standard output).
bool setCurvePoint(CurveRecord& curve, int index, int& input, int& output);

// Drops every inner (0, 0) point of a curve of three or more points; `selected` follows
// its point (-1 when that point went). Answers whether the selected point was removed.
bool removeDeletedPoints(CurveRecord& curve, int& selected);

// How close to the curve a click adds a point or hits one, in output levels and inputs.
inline constexpr int kCurveHitOutput = 29;
inline constexpr int kCurveHitInput = 3;

// The point under a position (input, output), or -1; `nearCurve` tells whether the
// position lies within reach of the drawn map.
int hitCurvePoint(const CurveRecord& curve, const CurveMap& drawn, int input, int output,
                  bool& nearCurve);

// Inserts a point in input order; its index, or -1 when the curve is full.
int insertCurvePoint(CurveRecord& curve, int input, int output);

// A pencil stroke from one position to the next: the entries strictly between the two
// inputs get the interpolated outputs (rounded, clamped), then the position's own entry.
void pencilStroke(CurveMap& map, int fromInput, int fromOutput, int toInput, int toOutput);

// The pointer in graph item coordinates to levels: the inner area is inset by 3 pixels
// and `innerWidth` wide; outputs grow upward in level display, inputs grow leftward (ink
// to the right) in percent display.
struct GraphPosition {
  int input = 0;
  int output = 0;
  bool valid = false;
};
GraphPosition graphPosition(int x, int y, int innerWidth, bool percent);

// The editor limits of a selected point: the neighbours' inputs 4 away (0 and 255 at
// the ends).
void curvePointLimits(const CurveRecord& curve, int index, int& low, int& high);

}  // namespace tintwell
