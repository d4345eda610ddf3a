// The paint records the suites pass: a colour (a kind and that kind's values) and a path
// style (fill and stroke paints, stroke geometry, fill rule). Records are plain data,
// copied in and out; the references they hold (pattern, custom colour, gradient) are the
// host's handles and are checked when a record is applied.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/DocumentTypes.h"

struct HostPatternRec;
using HostPatternHandle = HostPatternRec*;
struct HostCustomColorRec;
using HostCustomColorHandle = HostCustomColorRec*;
struct HostGradientRec;
using HostGradientHandle = HostGradientRec*;

namespace colorkind {
inline constexpr int32_t kGray = 0;  // one ink value: 0 white, 1 black
inline constexpr int32_t kFour = 1;  // cyan, magenta, yellow, black
inline constexpr int32_t kPattern = 2;
inline constexpr int32_t kCustom = 3;  // a custom colour with the host's tint (0 full)
inline constexpr int32_t kGradient = 4;
inline constexpr int32_t kThree = 5;  // red, green, blue
inline constexpr int32_t kNone = 6;
}  // namespace colorkind

struct HostPatternStyle {
  HostPatternHandle pattern;
  double shiftDistance, shiftAngle;
  HostRealPoint scale;  // percent
  double rotate;
  HostBool reflect;
  double reflectAngle, shearAngle, shearAxis;
  HostRealMatrix transform;
};
struct HostCustomColorStyle {
  HostCustomColorHandle color;
  double tint;
};
// The gradient runs from `origin` along `angle` (degrees) for `length`, in the space of
// `matrix`; the highlight of a radial gradient lies at hiliteAngle / hiliteLength.
struct HostGradientStyle {
  HostGradientHandle gradient;
  HostRealPoint origin;
  double angle, length;
  HostRealMatrix matrix;
  double hiliteAngle, hiliteLength;
};
union HostColorValues {
  double gray;
  struct {
    double cyan, magenta, yellow, black;
  } four;
  struct {
    double red, green, blue;
  } three;
  HostPatternStyle pattern;
  HostCustomColorStyle custom;
  HostGradientStyle gradient;
};
struct HostColor {
  int32_t kind;  // colorkind::
  HostColorValues c;
};
static_assert(offsetof(HostColor, c) == 8 && sizeof(HostColorValues) == 128);
static_assert(sizeof(HostColor) == 136);

inline constexpr int kHostDashCount = 6;
struct HostFillStyle {
  HostColor color;
  HostBool overprint;
};
struct HostDashStyle {
  double offset;
  int16_t length;  // 0..kHostDashCount entries of `array` in use; 0 is a solid line
  double array[kHostDashCount];
};
struct HostStrokeStyle {
  HostColor color;
  HostBool overprint;
  double width;
  HostDashStyle dash;
  int32_t cap;  // 0 butt, 1 round, 2 projecting
  int32_t join;  // 0 miter, 1 round, 2 bevel
  double miterLimit;
};
struct HostPathStyle {
  HostBool fillPaint, strokePaint;
  HostFillStyle fill;
  HostStrokeStyle stroke;
  HostBool clip, lockClip;
  HostBool evenOdd;
  double resolution;  // 800 for new styles
};
static_assert(offsetof(HostPathStyle, fill) == 8);
static_assert(offsetof(HostPathStyle, resolution) == sizeof(HostPathStyle) - sizeof(double));

// What the art style suites report beside a fill's and a stroke's paint: four reals each,
// for a gradient the x and y of its origin, its length factor and its aspect ratio. The
// host keeps a gradient's length in the record itself, so the factor reads 1; the aspect
// ratio is 1 for a linear gradient and the length of the matrix's second column over its
// first for a radial one. A value the host does not report (every value of a paint that is
// no gradient, the other half when one paint is read) reads as the largest finite double.
struct HostArtStylePaintData {
  double fill[4];
  double stroke[4];
};

// The colour visitor: called once per colour; a colour written back with *altered set is
// applied. A visitor that sets *result stops the walk with that code.
using HostAdjustColorProc = void (*)(HostColor* color, void* userData, HostErr* result,
                                     HostBool* altered);
namespace hostvisit {
inline constexpr int32_t kColors = 0x1;  // the art's own paints
inline constexpr int32_t kNoStrokes = 0x10;
inline constexpr int32_t kNoFills = 0x20;
inline constexpr int32_t kReadOnly = 0x80;  // collect only: nothing is written back
inline constexpr int32_t kEffects = 0x400;  // the colours inside the art's live effects too
}  // namespace hostvisit
