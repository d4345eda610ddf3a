/*
 * Runs one panel command on one art object as a read, edit and write of its path style.
 * readArtPaints fetches the style together with the aspect ratio and length factor reported for
 * each paint, and applyGradientCommand sends the paints that take part either to the stop
 * rearrangement or to applyGeometryCommand. Edits are made on a local copy that reaches the art
 * through a single SetPathStyle, so a failed read leaves the art untouched. The run's state is
 * both input and output: it supplies the typed values and collects the flags, a corrected length
 * and the count of length edits.
 */
#include "tracewise/rampwright/GradientCommands.h"

#include <cmath>
#include <limits>

#include "host/CanvasSuites.h"
#include "host/PaintRecords.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise {

namespace {

// Relies on the stop commands being numbered 12 to 17 without a gap; command 18 is a geometry
// command and must stay outside the range.
bool isStopCommand(int32_t command) {
  return command >= gradientcommand::kRotateColorsLeft && command <= gradientcommand::kReverseStops;
}

bool boundsCenter(HostArtHandle art, HostRealPoint& centre) {
  HostRealRect r{};
  if (sAIArt == nullptr || sAIArt->GetArtBounds(art, &r) != 0) return false;
  centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  return true;
}

// Scales the matrix's second column so that the host reads the new aspect ratio.
void writeAspectRatio(HostGradientStyle& style, double from, double to) {
  // apparentMatrix divides this column by the ratio, so the factor cancels there: going from 1 to
  // 2 doubles c and d, and dividing by 2 gives the same apparent matrix as before.
  const double s = to / from;
  style.matrix.c *= s;
  style.matrix.d *= s;
}

// Rejects the largest finite double that readArtPaints presets, so a value the host did not fill
// in falls back to 1, as do zero, negative and non-finite values.
bool usable(double v) {
  return std::isfinite(v) && v > 0 && v != std::numeric_limits<double>::max();
}

}  // namespace

double paintAspectRatio(const double (&half)[4]) { return usable(half[3]) ? half[3] : 1; }
double paintLengthFactor(const double (&half)[4]) { return usable(half[2]) ? half[2] : 1; }

bool readArtPaints(HostArtHandle art, ArtPaints& out) {
  if (sAIArtStyle == nullptr || sAIPathStyle == nullptr) return false;
  HostArtStyleHandle artStyle = nullptr;
  if (sAIArtStyle->GetArtStyleHandle(art, &artStyle) != 0 || artStyle == nullptr) return false;
  // The preset has to come before GetPaintAttributes, because it is what later tells an unreported
  // value from a reported one.
  for (double& v : out.data.fill) v = std::numeric_limits<double>::max();
  for (double& v : out.data.stroke) v = std::numeric_limits<double>::max();
  HostPathStyle attributes{};
  if (sAIArtStyle->GetPaintAttributes(artStyle, &attributes, nullptr, &out.data) != 0) return false;
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(art, &out.style, &advanced) != 0) return false;
  out.advancedFill = advanced != 0;
  return true;
}

// A failed type query answers false, so such a paint is handled as linear.
bool isRadialGradient(HostGradientHandle gradient) {
  int16_t type = 0;
  return sAIGradient != nullptr && sAIGradient->GetGradientType(gradient, &type) == 0 && type == 1;
}

// boundsCenter keeps its zero default here; applyGradientCommand fills it in for command 4 alone.
GeometryValues geometryValuesOf(const RampwrightState& state) {
  GeometryValues v;
  v.originX = state.originX;
  v.originY = state.originY;
  v.length = state.length;
  v.angle = state.angle;
  v.aspectRatio = state.aspectRatio;
  v.angleChange = state.angleChange;
  v.lengthFromCenter = state.lengthFromCenter != 0;
  return v;
}

void applyGradientCommand(GradientCommandRun& run, HostArtHandle art, int32_t command, bool fill,
                          bool stroke) {
  namespace gc = gradientcommand;
  if (command < gc::kSetOriginX || command > gc::kSetAnglesTowards) return;
  ArtPaints paints;
  if (!readArtPaints(art, paints)) return;
  HostPathStyle& style = paints.style;
  const HostArtStylePaintData& data = paints.data;

  HostColor* colours[2] = {&style.fill.color, &style.stroke.color};
  const double* halves[2] = {data.fill, data.stroke};
  const bool takesPart[2] = {
      fill && style.fillPaint && style.fill.color.kind == colorkind::kGradient,
      stroke && style.strokePaint && style.stroke.color.kind == colorkind::kGradient};
  if (!takesPart[0] && !takesPart[1]) return;
  RampwrightState& state = run.state;

  if (isStopCommand(command)) {
    bool changed = false;
    // The |= does not short-circuit, so the stroke is still transformed after the fill has
    // changed, and both share the run's map and generator.
    for (int k = 0; k < 2; ++k)
      if (takesPart[k])
        changed |= transformGradientStops(*colours[k], command, state.distributeEasing, run.random,
                                          run.map);
    if (changed) sAIPathStyle->SetPathStyle(art, &style);
    return;
  }

  GeometryValues values = geometryValuesOf(state);
  if (command == gc::kOriginToBoundsCenter && !boundsCenter(art, values.boundsCenter)) return;
  // Kept so that a paint that does not get the smallest length can be put back further down.
  const HostPathStyle original = style;
  bool smallest[2] = {false, false};
  bool aspectChanged = false;
  for (int k = 0; k < 2; ++k) {
    if (!takesPart[k]) continue;
    GradientPaint paint;
    paint.style = colours[k]->c.gradient;
    paint.aspectRatio = paintAspectRatio(k == 0 ? data.fill : data.stroke);
    paint.lengthFactor = paintLengthFactor(k == 0 ? data.fill : data.stroke);
    paint.radial = isRadialGradient(paint.style.gradient);
    const GeometryOutcome out = applyGeometryCommand(command, paint, values);
    if (out.linearOriginMoved) state.linearOriginMoved = true;
    if (out.lengthLimitHit) state.lengthLimitHit = true;
    // The raised length replaces the typed one in the state too, so the stroke and any later call
    // with this state start from it.
    if (out.correctedLength) state.length = values.length = *out.correctedLength;
    if (out.smallestLength) {
      // colours[k] still holds the unedited gradient here: a length of 200 with factor 0.5 means a
      // default of 400, so the new length is 0.4.
      smallest[k] = true;
      // This host keeps the length in the paint itself (its factor reads 1): the smallest
      // legal length is that share of the length the paint has now.
      if (paint.lengthFactor != kSmallestLengthFactor)
        paint.style.length =
            colours[k]->c.gradient.length * kSmallestLengthFactor / paint.lengthFactor;
    }
    if (out.newAspectRatio) {
      writeAspectRatio(paint.style, paint.aspectRatio, *out.newAspectRatio);
      aspectChanged = true;
    }
    colours[k]->c.gradient = paint.style;
  }

  if (command == gc::kSetAspectRatio) {
    if (aspectChanged) sAIPathStyle->SetPathStyle(art, &style);
    return;
  }
  const bool lengthCommand = command == gc::kSetLength || command == gc::kApplyCapturedOriginLength;
  if (lengthCommand && (smallest[0] || smallest[1])) {
    // Only the paints that get the smallest length change; a length worked out for the
    // other is dropped.
    bool changed = false;
    for (int k = 0; k < 2; ++k) {
      const HostColor& before = k == 0 ? original.fill.color : original.stroke.color;
      if (!smallest[k]) {
        *colours[k] = before;
        continue;
      }
      // Compares the reported factor, not the new length, so a paint already at the smallest
      // factor causes no write and no counted edit; the limit flag is set either way.
      changed |= halves[k][2] != kSmallestLengthFactor;
    }
    if (changed) {
      sAIPathStyle->SetPathStyle(art, &style);
      ++state.lengthEditCount;
    }
    state.lengthLimitHit = true;
    return;
  }
  sAIPathStyle->SetPathStyle(art, &style);
  if (lengthCommand) ++state.lengthEditCount;
}

}  // namespace tracewise
