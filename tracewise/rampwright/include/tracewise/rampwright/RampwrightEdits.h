// What the Rampwright panel does with the selected gradients apart from its dialog: the
// values it shows (gathered over the gradient art, blank where they differ), which items
// it enables, the item-to-command table with its undo names and help topics, a command
// over the whole selection, Capture, Apply and Reset, and the source item's switches.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "host/ActionSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintRecords.h"
#include "tracewise/gradient_foundry/SelectionScan.h"
#include "tracewise/rampwright/GradientCommands.h"

namespace tracewise {

// The panel's items.
namespace rampwrightitem {
inline constexpr int32_t kSource = 1, kOriginIcon = 2, kOriginX = 4, kOriginY = 6,
                         kSetPointIcon = 7, kLength = 9, kFitToArt = 10, kSetAngleIcon = 11,
                         kAngle = 12, kChangeAngleIcon = 13, kAngleChange = 14, kChange = 15,
                         kAspectIcon = 16, kAspect = 17, kCapture = 19, kApply = 20,
                         kMatrixIcon = 21, kReset = 22, kDistribute = 24, kReverse = 25,
                         kRotateLeft = 26, kRotateRight = 27, kRandomize = 28;
}  // namespace rampwrightitem

// The panel's session: its shared state and the captured paint's gradient style (the
// state keeps the rest of the capture).
struct Rampwright {
  RampwrightState state;
  HostGradientStyle capturedStyle{};  // gradient null: nothing captured
};

// What the refresh found beside the shown values it wrote into the state.
struct RampwrightShown {
  bool somethingToEdit = false;
  bool matrixPresent = false;  // an apparent matrix other than the identity
};

// Gathers origin, length, angle (-180..180) and aspect ratio over the gradient art with
// their mixed flags, in artwork units; the walk ends once all five are mixed.
RampwrightShown gatherRampwrightValues(RampwrightState& state);

// The enabling of items 2 to 28 after a refresh (16, 17 with a radial shown, 21's picture
// and 22 with a matrix).
bool rampwrightItemEnabled(const Rampwright& r, const RampwrightShown& shown, int32_t item);

// A shown artwork value as a number field shows it (times the document's scale, Y negated
// for a downward ruler) and a typed value back in artwork units.
double shownFieldValue(double artwork, double scale, bool negate);
double typedFieldValue(double typed, double scale, bool negate);

// The angle field's typed value brought into -360..360 (725 gives 5, -400 gives -40); a
// value that is not finite is refused.
std::optional<double> typedAngle(double value);

// One item's command: the gradient command each art gets, the undo name, the help topic
// and, for those that are recorded, the action's name and code.
struct RampwrightItemCommand {
  int32_t command = -1;
  const char* undoName = nullptr;
  const char* topic = nullptr;
  const char* action = nullptr;
  int32_t code = 0;
};
std::optional<RampwrightItemCommand> rampwrightItemCommand(int32_t item, bool shift);

// The command on every art of the gradient art list, with the gradient map emptied before
// and after.
void runRampwrightCommand(Rampwright& r, std::mt19937& random, int32_t command);

// ---- Recorded actions

// The recorded gradient actions' codes, as the shell registers them.
namespace rampwrightaction {
inline constexpr int32_t kDistribute = 3, kReverse = 4, kRotateLeft = 5, kRotateRight = 6,
                         kRandomize = 7, kFitToArt = 8, kChangeAngle = 9;
}  // namespace rampwrightaction

// The block of a recorded item command: 'code', the command's own keys (Distribute: 'ease'
// as 100 minus the easing, shown only off 50, and 'rtmp'; Change: 'angr', negated for the
// decreasing command), then 'afct', 'afff' and 'affs'. False for an item with no action.
bool writeRampwrightAction(HostActionParamValue v, const RampwrightItemCommand& c,
                           const RampwrightState& state);

// What a played recording runs: the command, its undo name, the two switches and the
// settings the command reads (a key the recording lacks keeps its default).
struct RampwrightPlayback {
  int32_t command = -1;
  const char* undoName = nullptr;
  bool fill = true, stroke = true;
  double distributeEasing = 50;
  double angleChange = 0;
};
std::optional<RampwrightPlayback> rampwrightPlaybackFromAction(int32_t code,
                                                               HostActionParamValue v);

// Plays a recorded gradient action on the selected gradient art, one undo step named as
// the action; the Change amount is put back afterwards. False for a code of another owner.
bool playRampwrightAction(Rampwright& r, std::mt19937& random, int32_t code,
                          HostActionParamValue v);

// Takes the first gradient art's focus fill (or, failing that and with strokes on, its
// stroke) as the captured paint, with the shown origin and length; answers whether Apply
// is to be enabled.
bool captureRampwrightGradient(Rampwright& r, bool matrixIconVisible);

// Apply without Shift: every target's switched-on paints become the captured gradient,
// each object written once in its final form. `confirmSharedMatrix` is asked at most once
// (a captured matrix onto a style of several gradients) and false leaves everything as it
// was. With Shift: the captured origin and length through command 7. False when nothing
// was captured or the question was declined.
bool applyCapturedGradient(Rampwright& r, std::mt19937& random, bool shift,
                           const std::function<bool()>& confirmSharedMatrix);

// Removes the matrices of the gradient art's switched-on paints, keeping their apparent
// origin, length and direction (Shift: angle 0).
void resetGradientTransforms(Rampwright& r, bool shift);

// The source item's text colour from the theme's panel text colour: each channel times
// 0.8, and 0.2 more on a light interface.
HostThemeColor rampwrightSourceTextColor(const HostThemeColor& theme, bool darkUI);

// A swatch laid over the transparency checkerboard: 2-pixel cells, grey (203) and white,
// grey first, 7 rows of 34 from (1, 1) (each cell row starting with the colour the one
// above ended with); every pixel there becomes opaque, the swatch blended over its cell by
// its alpha; pixels outside keep theirs.
GradientSwatchImage swatchOverCheckerboard(const GradientSwatchImage& swatch);
// A swatch is laid over the checkerboard when its gradient (shown, not mixed) has a stop
// that is not fully opaque.
bool swatchNeedsCheckerboard(const GradientModel& model, bool mixed);

// A press at x in the source item: the fill's side (9..108) or the stroke's (116..231)
// toggled, one side always on; false for a press in neither.
bool toggleGradientSource(RampwrightState& state, int32_t x);

// Over all paint fields of the art's style: more than one gradient fill (fills on) or
// stroke (strokes on).
bool styleHasMultipleGradients(const RampwrightState& state, HostArtHandle art);

}  // namespace tracewise
