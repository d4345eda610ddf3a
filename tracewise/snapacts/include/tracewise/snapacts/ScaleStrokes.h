// Scale Strokes: stroke weights of the selection changed by an amount or a percentage, at
// least a minimum when asked, rounded to a step of the stroke unit when asked, at most
// 1000 points; dashes follow the weight. A weight that would become 0 removes the stroke.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/TextEngineSuites.h"

namespace tracewise {
struct TracewisePreferences;
}

namespace tracewise::snapacts {

struct ScaleStrokesSettings {
  int32_t method = 1;  // 0 absolute, 1 relative
  double absoluteAmount = 1;
  double relativeAmount = 200;
  bool useMinimum = false;
  double minimum = 0.25;
  bool roundWeight = false;
  int32_t precision = 2;
  bool includeBrushed = true;
  bool includeVariableWidth = true;
  bool scaleDashes = true;

  // The change leaves every weight as it is (and no rounding is asked).
  bool neutral() const;
  // The settings kept within their ranges (playback's clamps; the minimum too).
  void clamp();
};

ScaleStrokesSettings settingsFromPreferences(const TracewisePreferences& p);
void storeSettings(const ScaleStrokesSettings& s, TracewisePreferences& p);

// The rounding steps by precision index, in the stroke unit, and their texts.
inline constexpr double kRoundingSteps[] = {1.0, 0.5, 0.25, 0.1, 0.05, 0.01};
inline constexpr const char* kRoundingStepTexts[] = {"1.0", "0.5", "0.25", "0.1", "0.05", "0.01"};

// A weight rounded to the step in `unit` (a dialog manager unit code); never 0, and a
// weight below the minimum raised by a step.
double roundStrokeWeight(double weight, const ScaleStrokesSettings& s, int32_t unit);
// The new weight of a stroke of weight w: the amount, the floor (the minimum, or w when
// w is thinner), the cap of 1000 and the rounding.
double scaledStrokeWeight(double w, const ScaleStrokesSettings& s, int32_t unit);

// The effect names that make a stroke a brushed one.
bool isBrushEffectName(const char* name);

// The targets of a run: fully selected groups, paths and other art whose style paints a
// stroke, in the selection's order.
std::vector<HostArtHandle> collectScaleStrokesTargets();
// The thinnest weight the run would change; 99999 when none.
double minTargetStrokeWeight(const std::vector<HostArtHandle>& targets,
                             const ScaleStrokesSettings& s);
// Whether text is being edited in the document (a text selection is set).
bool hasTextFocus();
// Whether some run of the range has stroked characters.
bool textRangeHasStrokedRun(HostATETextRangeRef range);
// A text frame some of whose characters are stroked (false when the engine cannot tell).
bool isStrokedTextFrame(HostArtHandle art);
// The thinnest line width of the range's stroked runs; 99999 when none.
double minTextStrokeWeight(HostATETextRangeRef range);
// Each stroked run of the range gets the new weight (dashes scaled alike when asked); a
// weight of 0 switches its stroke off. Text engine errors raise ai::Error.
void scaleTextRangeStrokes(HostATETextRangeRef range, const ScaleStrokesSettings& s,
                           int32_t strokeUnit);
// Changes the targets' strokes (or, while text is edited, the selected text's); answers
// whether anything changed.
bool applyScaleStrokes(const std::vector<HostArtHandle>& targets, const ScaleStrokesSettings& s,
                       int32_t strokeUnit);

}  // namespace tracewise::snapacts
