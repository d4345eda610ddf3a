/*
 * Connects the panel's controls and recorded actions with the gradient commands.
 * gatherRampwrightValues walks the gradient art and leaves the values to show, with their mixed
 * flags, in the shared RampwrightState; its result also decides which items are enabled. An item
 * becomes a command, which is applied to the art in the list through a GradientCommandRun, and a
 * played action takes the same route with its own parameters. Capturing keeps one gradient style
 * for a later apply, and resetting turns a transformed gradient back into plain origin, length and
 * angle.
 */
#include "tracewise/rampwright/RampwrightEdits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/StyleSuites.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace tracewise {

namespace {

namespace item = rampwrightitem;
namespace gc = gradientcommand;

// Compared exactly: a value still equal to it has not met a paint yet.
constexpr double kUnset = RampwrightState::kUnsetValue;

// Compares without tolerance, so a matrix that is off by a rounding error counts as a transform.
bool isIdentity(const HostRealMatrix& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

// An advanced fill does not take part, even when a fill paint is present; strokes have no such
// condition.
bool fillReadable(const RampwrightState& state, const ArtPaints& p) {
  return state.editFill && !p.advancedFill && p.style.fillPaint &&
         p.style.fill.color.kind == colorkind::kGradient;
}
bool strokeReadable(const RampwrightState& state, const ArtPaints& p) {
  return state.editStroke && p.style.strokePaint &&
         p.style.stroke.color.kind == colorkind::kGradient;
}

// The first value stays the one shown and later ones are only compared with it. Lengths 10,
// 10.00000001 and 12 with tolerance 1e-7 show 10, and only the 12 makes them mixed.
void noteValue(double& shown, bool& mixed, double value, double tolerance) {
  if (shown == kUnset) shown = value;
  else if (std::fabs(value - shown) > tolerance) mixed = true;
}

// Every art of the gradient art list whose paints could be read, with the switches'
// paints that take part: false from `visit` ends the walk.
template <typename Visit>
void forEachGradientPaint(const RampwrightState& state, Visit visit) {
  // Art whose paints can be read is visited even if neither paint takes part; both flags are then
  // false.
  for (HostArtHandle art : state.gradientArt) {
    ArtPaints p;
    if (!readArtPaints(art, p)) continue;
    if (!visit(art, p, fillReadable(state, p), strokeReadable(state, p))) return;
  }
}

}  // namespace

RampwrightShown gatherRampwrightValues(RampwrightState& state) {
  RampwrightShown shown;
  shown.somethingToEdit = (!state.fillGradient.stops.empty() && state.editFill) ||
                          (!state.strokeGradient.stops.empty() && state.editStroke);
  // Reset ahead of the early return, so a selection with nothing to edit does not keep showing the
  // values of the one before.
  state.originX = state.originY = state.length = state.angle = state.aspectRatio = kUnset;
  state.radialPresent = false;
  state.originXMixed = state.originYMixed = state.lengthMixed = state.angleMixed =
      state.aspectMixed = false;
  if (!shown.somethingToEdit) return shown;
  forEachGradientPaint(state, [&](HostArtHandle, const ArtPaints& p, bool fill, bool stroke) {
    // Pass 0 is the fill and pass 1 the stroke, so in one art the fill's values are noted first
    // and win as the values shown.
    for (int k = 0; k < 2; ++k) {
      if (!(k == 0 ? fill : stroke)) continue;
      const HostGradientStyle& style =
          k == 0 ? p.style.fill.color.c.gradient : p.style.stroke.color.c.gradient;
      const double r = paintAspectRatio(k == 0 ? p.data.fill : p.data.stroke);
      if (!isIdentity(apparentMatrix(style.matrix, r))) shown.matrixPresent = true;
      const ApparentGradient a = computeApparentGradient(style, r);
      const double dx = a.end.h - a.origin.h, dy = a.end.v - a.origin.v;
      double angle = direction(dx, dy) * 180 / std::numbers::pi;
      // Brings the angle to the signed form: 270 becomes -90, while 180 itself stays.
      if (angle > 180) angle -= 360;
      const double angleTolerance = k == 0 ? 2e-7 : 1e-7;
      // Both coordinates are set from the same paint, so testing X alone tells whether an origin
      // has been noted.
      if (state.originX == kUnset) {
        state.originX = a.origin.h;
        state.originY = a.origin.v;
      } else {
        if (std::fabs(a.origin.h - state.originX) > 1e-7) state.originXMixed = true;
        if (std::fabs(a.origin.v - state.originY) > 1e-7) state.originYMixed = true;
      }
      noteValue(state.length, state.lengthMixed, std::hypot(dx, dy), 1e-7);
      noteValue(state.angle, state.angleMixed, angle, angleTolerance);
      // Only radial gradients contribute an aspect ratio; without one the value stays unset and
      // the aspect items stay disabled.
      if (isRadialGradient(style.gradient)) {
        state.radialPresent = true;
        noteValue(state.aspectRatio, state.aspectMixed, a.aspectRatio, angleTolerance);
      }
    }
    return !(state.originXMixed && state.originYMixed && state.lengthMixed && state.angleMixed &&
             state.aspectMixed);
  });
  return shown;
}

bool rampwrightItemEnabled(const Rampwright& r, const RampwrightShown& shown, int32_t id) {
  const RampwrightState& s = r.state;
  switch (id) {
    // Capture takes a single gradient, so it needs exactly one art and is refused when both
    // switches are on and both fill and stroke gradients were found.
    case item::kCapture:
      return shown.somethingToEdit && s.gradientArt.size() == 1 &&
             !(s.editFill && s.editStroke && !s.fillGradient.stops.empty() &&
               !s.strokeGradient.stops.empty());
    // Depends on the targets and not on the gradient art, so a captured gradient can go onto
    // objects that have none yet.
    case item::kApply: return r.capturedStyle.gradient != nullptr && !s.targets.empty();
    case item::kAspectIcon:
    case item::kAspect: return shown.somethingToEdit && s.radialPresent;
    case item::kMatrixIcon:
    case item::kReset: return shown.somethingToEdit && shown.matrixPresent;
    // Other items from 2 to 28 need only something to edit; a number outside that range is
    // disabled.
    default: return id >= 2 && id <= 28 && shown.somethingToEdit;
  }
}

// The inverse of typedFieldValue. With scale 2 and negate set, artwork 5 is shown as -10, and a
// typed -10 comes back as 5. The scale must not be zero, since the way back divides by it.
double shownFieldValue(double artwork, double scale, bool negate) {
  return (negate ? -artwork : artwork) * scale;
}
double typedFieldValue(double typed, double scale, bool negate) {
  const double v = typed / scale;
  return negate ? -v : v;
}

// Values up to 360 either way stay as typed, because fmod would turn 360 into 0. Beyond that the
// sign is kept: 725 gives 5 and -450 gives -90.
std::optional<double> typedAngle(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return std::fabs(value) <= 360 ? value : std::fmod(value, 360.0);
}

// The panel's route from an item to its command and undo name; an item that runs no gradient
// command gives nullopt. Shift matters only for the angle change and for distributing.
std::optional<RampwrightItemCommand> rampwrightItemCommand(int32_t id, bool shift) {
  switch (id) {
    case item::kOriginX:
      return RampwrightItemCommand{gc::kSetOriginX, "Change Gradient Origin",
                                   "twcd3:bf0de51e-8216-49f2-9b9d-2cffa2f1f26b"};
    case item::kOriginY:
      return RampwrightItemCommand{gc::kSetOriginY, "Change Gradient Origin",
                                   "twcd3:1aab8c9e-2fd8-4446-9df8-d7d2a421923e"};
    case item::kLength:
      return RampwrightItemCommand{gc::kSetLength, "Set Gradient Length/Radius",
                                   "twcd3:eeedf96e-cc34-472a-9d44-7731cd6caf77"};
    case item::kFitToArt:
      return RampwrightItemCommand{gc::kFitToArt, "Fit Gradient To Art",
                                   "twcd3:6cb1a69b-0cf4-477b-87c9-93c6d1fd142b",
                                   "brivel_tracewise_grfittoart", 8};
    case item::kAngle:
      return RampwrightItemCommand{gc::kSetAngle, "Set Gradient Angle",
                                   "twcd3:2fad9290-1a3e-4340-a42a-c96611679aa9"};
    case item::kChange:
      // Shift reverses the direction under the same undo name; the amount comes from the state and
      // not from here.
      return RampwrightItemCommand{
          shift ? gc::kDecreaseAngle : gc::kIncreaseAngle, "Change Gradient Angle",
          "twcd3:2fad9290-1a3e-4340-a42a-c96611679aa9", "brivel_tracewise_grchangeangle", 9};
    case item::kAspect:
      return RampwrightItemCommand{gc::kSetAspectRatio, "Set Gradient Aspect Ratio",
                                   "twcd3:5a8490cc-6231-4c4a-83da-215c5d9d8090"};
    case item::kDistribute:
      return RampwrightItemCommand{
          shift ? gc::kDistributeStopsKeepMidpoints : gc::kDistributeStops,
          shift ? "Distribute Gradient Stops (Retain Midpoints)" : "Distribute Gradient Stops",
          "twcd3:98763ab2-6724-4aa9-b9f9-80326dff4c52", "brivel_tracewise_grdistribute", 3};
    case item::kReverse:
      return RampwrightItemCommand{gc::kReverseStops, "Reverse Gradient",
                                   "twcd3:70c5c2ba-c0d4-4f9c-92d7-d5d2255ae725",
                                   "brivel_tracewise_grreverse", 4};
    case item::kRotateLeft:
      return RampwrightItemCommand{gc::kRotateColorsLeft, "Rotate Gradient Stop Colors Left",
                                   "twcd3:983b81ef-f2b8-4ba7-a3e1-31d41a618119",
                                   "brivel_tracewise_grrotateleft", 5};
    case item::kRotateRight:
      return RampwrightItemCommand{gc::kRotateColorsRight, "Rotate Gradient Stop Colors Right",
                                   "twcd3:24b295a2-8119-40d4-9bb2-a37aa6afea80",
                                   "brivel_tracewise_grrotateright", 6};
    case item::kRandomize:
      return RampwrightItemCommand{gc::kRandomizeColors, "Randomize Gradient Stop Colors",
                                   "twcd3:e85b3df0-8517-4417-89ea-dcf2edfa57a6",
                                   "brivel_tracewise_grrandomize", 7};
    default: return std::nullopt;
  }
}

// ---------------------------------------------------------------- recorded actions

namespace {

// The array size admits literals of exactly four characters plus the terminator, so a code of
// another length does not compile.
constexpr uint32_t key(const char (&code)[5]) { return hostActionCode(code); }

// Two cleared flags would read as strokes only, so this counts on at least one being set, which
// toggleGradientSource preserves.
const char* affectText(bool fill, bool stroke) {
  if (fill && stroke) return "Fills & Strokes";
  return fill ? "Fills Only" : "Strokes Only";
}

// A parameter that cannot be read takes the fallback, so an action lacking it still plays.
bool readFlag(HostActionParamValue v, const char (&code)[5], bool fallback) {
  HostBool b = 0;
  if (sAIActionManager->GetBoolean(v, key(code), &b) != 0) return fallback;
  return b != 0;
}

// An infinite or NaN value is treated like a missing one, so it never reaches the arithmetic of a
// command.
double readReal(HostActionParamValue v, const char (&code)[5], double fallback) {
  double x = 0;
  if (sAIActionManager->GetReal(v, key(code), &x) != 0 || !std::isfinite(x)) return fallback;
  return x;
}

}  // namespace

// Returns false without writing anything when the command has no action. Parameters that depend on
// the command come first, then the fill and stroke choice common to all.
bool writeRampwrightAction(HostActionParamValue v, const RampwrightItemCommand& c,
                           const RampwrightState& state) {
  const HostActionManagerSuite* am = sAIActionManager;
  if (am == nullptr || v == nullptr || c.action == nullptr) return false;
  am->SetInteger(v, key("code"), c.code);
  if (c.code == rampwrightaction::kDistribute) {
    // Easing is recorded as its complement and turned back at playback: 30 is written as 70, and
    // 100 - 70 gives 30 again. The neutral value 50 is written too, but hidden.
    am->SetUnitReal(v, key("ease"), kHostUnitPercent, 100 - state.distributeEasing);
    am->SetValueVisible(v, key("ease"), state.distributeEasing != 50 ? 1 : 0);
    am->SetBoolean(v, key("rtmp"), c.command == gc::kDistributeStopsKeepMidpoints ? 1 : 0);
  } else if (c.code == rampwrightaction::kChangeAngle) {
    // The sign carries the direction: a decrease by 15 is recorded as -15, and playback runs the
    // increase command with -15.
    const double amount = c.command == gc::kDecreaseAngle ? -state.angleChange : state.angleChange;
    am->SetUnitReal(v, key("angr"), kHostUnitDegrees, amount);
  }
  // Playback does not read this text; it takes the choice from the two flags that follow.
  am->SetString(v, key("afct"), affectText(state.editFill, state.editStroke));
  am->SetBoolean(v, key("afff"), state.editFill ? 1 : 0);
  am->SetBoolean(v, key("affs"), state.editStroke ? 1 : 0);
  return true;
}

std::optional<RampwrightPlayback> rampwrightPlaybackFromAction(int32_t code,
                                                               HostActionParamValue v) {
  if (sAIActionManager == nullptr) return std::nullopt;
  namespace ra = rampwrightaction;
  RampwrightPlayback p;
  switch (code) {
    case ra::kDistribute: {
      // Without this parameter the midpoints are kept.
      const bool retain = readFlag(v, "rtmp", true);
      p.command = retain ? gc::kDistributeStopsKeepMidpoints : gc::kDistributeStops;
      p.undoName =
          retain ? "Distribute Gradient Stops (Retain Midpoints)" : "Distribute Gradient Stops";
      // The clamp keeps easing well inside 0 to 100, where easedPosition has no zero divisor. A
      // recorded 95 is cut to 87 and gives easing 13.
      p.distributeEasing = 100 - std::clamp(readReal(v, "ease", 50), 13.0, 87.0);
      break;
    }
    case ra::kReverse: p.command = gc::kReverseStops, p.undoName = "Reverse Gradient"; break;
    case ra::kRotateLeft:
      p.command = gc::kRotateColorsLeft, p.undoName = "Rotate Gradient Stop Colors Left";
      break;
    case ra::kRotateRight:
      p.command = gc::kRotateColorsRight, p.undoName = "Rotate Gradient Stop Colors Right";
      break;
    case ra::kRandomize:
      p.command = gc::kRandomizeColors, p.undoName = "Randomize Gradient Stop Colors";
      break;
    case ra::kFitToArt: p.command = gc::kFitToArt, p.undoName = "Fit Gradient to Path"; break;
    case ra::kChangeAngle:
      p.command = gc::kIncreaseAngle, p.undoName = "Change Gradient Angle";
      // Brought into -360..360 as the Change amount is; a value that is not finite is none.
      p.angleChange = std::fmod(readReal(v, "angr", 0), 360.0);
      break;
    default: return std::nullopt;
  }
  // An action without these flags works on both fills and strokes.
  p.fill = readFlag(v, "afff", true);
  p.stroke = readFlag(v, "affs", true);
  return p;
}

// Returns false, before touching the state or the undo names, if the code is unknown or no action
// manager is present. True means the action was recognized, even if no art was changed.
bool playRampwrightAction(Rampwright& r, std::mt19937& random, int32_t code,
                          HostActionParamValue v) {
  const std::optional<RampwrightPlayback> p = rampwrightPlaybackFromAction(code, v);
  if (!p) return false;
  pluginbase::setUndoRedoNames(p->undoName);
  RampwrightState& s = r.state;
  // The command reads its amount from the shared state, so the panel's own amount is saved here
  // and put back after the run.
  const double angleChange = s.angleChange;
  s.distributeEasing = p->distributeEasing;
  s.angleChange = p->angleChange;
  // Playback works on what is selected now, so the list is collected afresh before it is walked.
  collectSelectedGradientArt(s);
  {
    // The block ends the run before the saved amount is restored. The action's own fill and stroke
    // flags are used in place of the panel switches.
    GradientCommandRun run(s, random);
    for (HostArtHandle art : s.gradientArt)
      applyGradientCommand(run, art, p->command, p->fill, p->stroke);
  }
  s.angleChange = angleChange;
  return true;
}

GradientSwatchImage swatchOverCheckerboard(const GradientSwatchImage& swatch) {
  constexpr int kCell = 2, kRows = 7, kCells = 34, kStart = 1;
  constexpr uint8_t kGrey = 203, kWhite = 255;
  GradientSwatchImage out = swatch;
  // The cells start one pixel in and cover x from 1 to 68 and y from 1 to 14, cut off at the image
  // size. Pixels outside keep their colour and alpha.
  for (int y = kStart; y < kStart + kRows * kCell && y < GradientSwatchImage::kHeight; ++y)
    for (int x = kStart; x < kStart + kCells * kCell && x < GradientSwatchImage::kWidth; ++x) {
      const int row = (y - kStart) / kCell, cell = (x - kStart) / kCell;
      // A row of 34 cells changes colour 33 times: the next row starts with the other one.
      const uint8_t back = ((row + cell) & 1) == 0 ? kGrey : kWhite;
      uint8_t* px = &out.pixels[static_cast<size_t>(y) * GradientSwatchImage::kRowBytes + x * 4];
      // Read before the pixel is made opaque below, since the blend of all three channels needs
      // the old alpha.
      const int a = px[3];
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<uint8_t>((px[k] * a + back * (255 - a) + 127) / 255);
      px[3] = 255;
    }
  return out;
}

// The board is wanted as soon as one stop's opacity differs from 1. Mixed gradients never get it,
// and a model without stops needs none.
bool swatchNeedsCheckerboard(const GradientModel& model, bool mixed) {
  if (mixed) return false;
  return std::any_of(model.stops.begin(), model.stops.end(),
                     [](const auto& stop) { return stop.opacity != 1; });
}

HostThemeColor rampwrightSourceTextColor(const HostThemeColor& theme, bool darkUI) {
  // Draws the text colour towards the background: in a light UI 0 becomes 0.2 and 1 stays 1, in a
  // dark UI 1 becomes 0.8 and 0 stays 0. Alpha is passed on unchanged.
  const double lift = darkUI ? 0 : 0.2;
  const auto soften = [lift](double v) { return std::clamp(v * 0.8 + lift, 0.0, 1.0); };
  return {theme.alpha, soften(theme.red), soften(theme.green), soften(theme.blue)};
}

// Uses the art list as last collected, so the caller must have it up to date; playRampwrightAction
// collects it first. Values such as origin or length must already be in the state.
void runRampwrightCommand(Rampwright& r, std::mt19937& random, int32_t command) {
  GradientCommandRun run(r.state, random);
  for (HostArtHandle art : r.state.gradientArt)
    applyGradientCommand(run, art, command, r.state.editFill, r.state.editStroke);
}

bool captureRampwrightGradient(Rampwright& r, bool matrixIconVisible) {
  RampwrightState& s = r.state;
  // With no readable art an earlier capture is left as it was, and the result tells whether there
  // is one.
  if (s.gradientArt.empty()) return r.capturedStyle.gradient != nullptr;
  ArtPaints p;
  if (!readArtPaints(s.gradientArt.front(), p)) return r.capturedStyle.gradient != nullptr;
  // The fill is taken first; the stroke is captured only when no fill gradient takes part.
  if (fillReadable(s, p)) {
    r.capturedStyle = p.style.fill.color.c.gradient;
    s.capturedAspect = paintAspectRatio(p.data.fill);
  } else if (strokeReadable(s, p)) {
    r.capturedStyle = p.style.stroke.color.c.gradient;
    s.capturedAspect = paintAspectRatio(p.data.stroke);
  }
  s.capturedGradient = r.capturedStyle.gradient;
  // Origin and length come from the panel values, so gatherRampwrightValues must have run for the
  // current art. They serve the shift form of applying.
  s.capturedOrigin[0] = s.originX;
  s.capturedOrigin[1] = s.originY;
  s.capturedLength = s.length;
  s.capturedHasMatrix = matrixIconVisible;
  return r.capturedStyle.gradient != nullptr;
}

// Counts fills and strokes separately and only for the kinds switched on: one gradient fill with
// one gradient stroke gives false, two gradient fills give true. A style that cannot be parsed
// also gives false.
bool styleHasMultipleGradients(const RampwrightState& state, HostArtHandle art) {
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!parsed.parsed() || sAIArtStyleParser == nullptr) return false;
  int fills = 0, strokes = 0;
  const int32_t n = sAIArtStyleParser->CountPaintFields(parsed.parser());
  for (int32_t i = 0; i < n; ++i) {
    HostParserPaintField field = nullptr;
    // A field that cannot be fetched is passed over and does not end the count.
    if (sAIArtStyleParser->GetNthPaintField(parsed.parser(), i, &field) != 0) continue;
    if (state.editFill && sAIArtStyleParser->IsFill(field)) {
      HostFillStyle f{};
      if (sAIArtStyleParser->GetFill(field, &f, nullptr) == 0 &&
          f.color.kind == colorkind::kGradient)
        ++fills;
    } else if (state.editStroke && sAIArtStyleParser->IsStroke(field)) {
      HostStrokeStyle st{};
      if (sAIArtStyleParser->GetStroke(field, &st, nullptr) == 0 &&
          st.color.kind == colorkind::kGradient)
        ++strokes;
    }
  }
  return fills > 1 || strokes > 1;
}

bool applyCapturedGradient(Rampwright& r, std::mt19937& random, bool shift,
                           const std::function<bool()>& confirmSharedMatrix) {
  RampwrightState& s = r.state;
  if (r.capturedStyle.gradient == nullptr) return false;
  // The shift form transfers only origin and length. It runs as a command over the gradient art
  // and never reaches the targets.
  if (shift) {
    s.originX = s.capturedOrigin[0];
    s.originY = s.capturedOrigin[1];
    s.length = s.capturedLength;
    runRampwrightCommand(r, random, gc::kApplyCapturedOriginLength);
    return true;
  }
  // The question comes before the first write, so declining leaves all targets as they were. One
  // art with several gradients is enough to ask, and it is asked at most once; with no callback
  // the apply goes ahead.
  if (s.capturedHasMatrix && !s.sharedMatrixWarningDisabled && !s.targets.empty()) {
    for (HostArtHandle art : s.targets)
      if (styleHasMultipleGradients(s, art)) {
        if (confirmSharedMatrix && !confirmSharedMatrix()) return false;
        break;
      }
  }
  // Each object is written once with its final paints: a later failure can leave no paint
  // half applied. The captured aspect ratio travels in the captured matrix, where this host
  // keeps it.
  HostColor captured{};
  captured.kind = colorkind::kGradient;
  captured.c.gradient = r.capturedStyle;
  for (HostArtHandle art : s.targets) {
    HostPathStyle style{};
    HostBool advanced = 0;
    // An object whose style cannot be read is skipped, and the rest still get the gradient.
    if (sAIPathStyle == nullptr || sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0)
      continue;
    bool set = false;
    // Only a paint the object already has is replaced, whatever its colour kind: a solid fill
    // becomes a gradient, but an object without a fill does not gain one.
    if (s.editFill && style.fillPaint) {
      style.fill.color = captured;
      set = true;
    }
    if (s.editStroke && style.strokePaint) {
      style.stroke.color = captured;
      set = true;
    }
    if (set) sAIPathStyle->SetPathStyle(art, &style);
  }
  return true;
}

// Rewrites paints so that they keep their apparent origin without the transform. Shift also drops
// the angle, and for radial gradients the highlight.
void resetGradientTransforms(Rampwright& r, bool shift) {
  RampwrightState& s = r.state;
  for (HostArtHandle art : s.gradientArt) {
    ArtPaints p;
    if (!readArtPaints(art, p)) continue;
    bool written = false;
    for (int k = 0; k < 2; ++k) {
      if (!(k == 0 ? fillReadable(s, p) : strokeReadable(s, p))) continue;
      HostGradientStyle& g =
          k == 0 ? p.style.fill.color.c.gradient : p.style.stroke.color.c.gradient;
      const double ratio = paintAspectRatio(k == 0 ? p.data.fill : p.data.stroke);
      // A paint without a transform is left alone, with shift as well, so its angle stays.
      if (isIdentity(apparentMatrix(g.matrix, ratio))) continue;
      // Everything is measured before the first field of g changes, because the apparent values
      // are computed from its current matrix and origin.
      const ApparentGradient a = computeApparentGradient(g, ratio);
      const double dx = a.end.h - a.origin.h, dy = a.end.v - a.origin.v;
      const double length = std::hypot(dx, dy), t = direction(dx, dy);
      if (isRadialGradient(g.gradient)) {
        if (shift) g.angle = g.hiliteAngle = g.hiliteLength = 0;
        // The aspect ratio is kept in the matrix, so a radial gradient that was an ellipse stays
        // one after the reset.
        g.matrix = {1, 0, 0, ratio, 0, 0};
      } else {
        // Projects the apparent vector onto the gradient's angle. Length 10 at 60 degrees from it
        // gives 5; at 120 degrees it gives -5, so the length becomes 5 and the angle is turned by
        // 180.
        const double along = std::cos(a.angle - t) * length;
        g.length = std::fabs(along);
        double angle = a.angle * 180 / std::numbers::pi + (along < 0 ? 180 : 0);
        // The half turn can pass a full circle: 270 plus 180 is 450, which becomes 90.
        angle = std::fmod(angle, 360.0);
        g.angle = shift ? 0 : angle;
        g.matrix = {1, 0, 0, 1, 0, 0};
      }
      g.origin = a.origin;
      written = true;
    }
    // Fill and stroke go back in a single write, and art with nothing to reset is not written at
    // all.
    if (written) sAIPathStyle->SetPathStyle(art, &p.style);
  }
}

// Both ranges include their ends. Switching off the last active source switches the other on: with
// only the fill active, a click at 50 leaves only the stroke. A click in the gap from 109 to 115
// changes nothing and returns false.
bool toggleGradientSource(RampwrightState& state, int32_t x) {
  if (x >= 9 && x <= 108) {
    state.editFill = !state.editFill;
    if (!state.editFill && !state.editStroke) state.editStroke = true;
    return true;
  }
  if (x >= 116 && x <= 231) {
    state.editStroke = !state.editStroke;
    if (!state.editStroke && !state.editFill) state.editFill = true;
    return true;
  }
  return false;
}

}  // namespace tracewise
