// A gradient paint as it looks on the artboard, and the geometry edits of one paint. The
// host keeps a gradient's origin, angle and length in the space of the paint's matrix and a
// radial gradient's aspect ratio beside it; the panel shows and edits the apparent
// geometry, so every edit is mapped back through the inverse of the apparent matrix.
#pragma once

#include <cstdint>
#include <optional>

#include "host/PaintRecords.h"

namespace tracewise {

// The commands of the Rampwright panel, one art object at a time.
namespace gradientcommand {
inline constexpr int32_t kSetOriginX = 0;
inline constexpr int32_t kSetOriginY = 1;
inline constexpr int32_t kSetOrigin = 2;
inline constexpr int32_t kSetCenter = 3;
inline constexpr int32_t kOriginToBoundsCenter = 4;
inline constexpr int32_t kSetLength = 5;
inline constexpr int32_t kFitToArt = 6;
inline constexpr int32_t kApplyCapturedOriginLength = 7;
inline constexpr int32_t kSetAngle = 8;
inline constexpr int32_t kIncreaseAngle = 9;
inline constexpr int32_t kDecreaseAngle = 10;
inline constexpr int32_t kSetAspectRatio = 11;
inline constexpr int32_t kRotateColorsLeft = 12;
inline constexpr int32_t kRotateColorsRight = 13;
inline constexpr int32_t kRandomizeColors = 14;
inline constexpr int32_t kDistributeStops = 15;
inline constexpr int32_t kDistributeStopsKeepMidpoints = 16;
inline constexpr int32_t kReverseStops = 17;
inline constexpr int32_t kSetAnglesTowards = 18;
}  // namespace gradientcommand

// The smallest legal length relative to the default (fitted) length, and the bound below
// which a typed length is taken as too short.
inline constexpr double kSmallestLengthFactor = 0.001;
inline constexpr double kLengthLimit = 0.001001;

struct ApparentGradient {
  HostRealPoint origin{0, 0};
  HostRealPoint end{0, 0};
  double aspectRatio = 1;
  double angle = 0;  // radians, [0, 2 pi)
};

// The apparent matrix {a, b, c / r, d / r, tx, ty} of a paint with aspect ratio r.
HostRealMatrix apparentMatrix(const HostRealMatrix& m, double r);
std::optional<HostRealMatrix> invertMatrix(const HostRealMatrix& m);
HostRealPoint transformPoint(const HostRealMatrix& m, HostRealPoint p);
// The direction of a vector in [0, 2 pi).
double direction(double dx, double dy);

ApparentGradient computeApparentGradient(const HostGradientStyle& style, double r);

// One paint a command acts on: its gradient style, the aspect ratio and length factor the
// paint data report, and whether its gradient is radial.
struct GradientPaint {
  HostGradientStyle style{};
  double aspectRatio = 1;
  double lengthFactor = 1;
  bool radial = false;
};

// The values the commands apply (the panel's fields, artwork units and degrees).
struct GeometryValues {
  double originX = 0, originY = 0;
  double length = 0;
  double angle = 0;
  double aspectRatio = 1;
  double angleChange = 45;
  bool lengthFromCenter = false;
  HostRealPoint boundsCenter{0, 0};
};

// What one paint's edit reports beside its new geometry.
struct GeometryOutcome {
  bool linearOriginMoved = false;
  bool lengthLimitHit = false;
  // The typed length was below the limit: the paint is to get the smallest legal length.
  bool smallestLength = false;
  // Keep-centre on a linear gradient raised the typed length to the limit: the panel's
  // length is to show this value.
  std::optional<double> correctedLength;
  // Command 11 on a radial gradient: the paint's new aspect ratio.
  std::optional<double> newAspectRatio;
};

// The geometry commands (0 to 11 and 18) on one paint; the stop commands and any other
// number leave it alone. A step whose inverse matrix does not exist keeps what it needed
// it for.
GeometryOutcome applyGeometryCommand(int32_t command, GradientPaint& paint,
                                     const GeometryValues& values);

// Brings an angle in degrees into -180..180 without stepping; false (nothing changed) for a
// value that is not finite.
bool normalizeShownAngle(double& degrees);

}  // namespace tracewise
