// The composition root of TintwellNeo: the adjusters the module holds, in table order.
// Slots of adjusters the module does not hold stay empty.
#include <memory>

#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/ColorShift.h"
#include "tintwell/adjusters/Duotone.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/HueSaturation.h"
#include "tintwell/adjusters/Levels.h"
#include "tintwell/adjusters/PrepressCorrect.h"
#include "tintwell/adjusters/SwitchAdjusters.h"
#include "tintwell/adjusters/TemperatureTint.h"
#include "tintwell/adjusters/ToneGraphLook.h"
#include "tintwell/halftone/Halftone.h"
#include "tintwell/panel/TintwellPanel.h"
#include "tintwell/shell/TintwellParts.h"

namespace tintwell {

// Sets up the shared tone graph settings, hands the plug-in its adjusters as pairs, and installs
// the panel last. The two objects of a pair are of the same class and built on the same
// plugin.context, yet are separate objects. The graph settings keep references into the plug-in,
// so it must stay alive and at the same address for as long as the graphs use them.
void installTintwellAdjusters(TintwellNeoPlugin& plugin) {
  // The graphs keep their fine grid in the preferences and show the plug-in's cursors.
  ToneGraphSettings& graphs = toneGraphSettings();
  // The address is stored, not the value, so the graphs and the preferences work on one flag and
  // neither needs to be told of a change.
  graphs.fineGrid = &plugin.prefs.fineGrid;
  // The manager is asked for at each call instead of being kept here, so one made or replaced
  // after this point is still found.
  graphs.cursors = [&plugin] { return plugin.cursorManager(); };
  // The cast drops the result on purpose: whatever addAdjusterPair answers, the pairs after it are
  // still offered. Moving a pair changes the order in which the plug-in receives them.
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SInvert>(plugin.context),
                                           std::make_unique<SInvert>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SDesaturate>(plugin.context),
                                           std::make_unique<SDesaturate>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<STemperatureTint>(plugin.context),
                                           std::make_unique<STemperatureTint>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SPrepressCorrect>(plugin.context),
                                           std::make_unique<SPrepressCorrect>(plugin.context)));
  // Each object has its own shift and target, and its own RGB and CMYK forms of that target for a
  // run, so the two can hold different settings.
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SColorShift>(plugin.context),
                                           std::make_unique<SColorShift>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SExposure>(plugin.context),
                                           std::make_unique<SExposure>(plugin.context)));
  // Both start with brightness and contrast at 0, which the class counts as neutral.
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SBrightnessContrast>(plugin.context),
                                           std::make_unique<SBrightnessContrast>(plugin.context)));
  // Curves, maps and the open graph's state are members, so editing one object leaves the other's
  // curves alone.
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SCurves>(plugin.context),
                                           std::make_unique<SCurves>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SLevels>(plugin.context),
                                           std::make_unique<SLevels>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SHueSaturation>(plugin.context),
                                           std::make_unique<SHueSaturation>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SDuotone>(plugin.context),
                                           std::make_unique<SDuotone>(plugin.context)));
  static_cast<void>(plugin.addAdjusterPair(std::make_unique<SHalftone>(plugin.context),
                                           std::make_unique<SHalftone>(plugin.context)));
  // Stays after the last pair, so that the panel is installed on a plug-in that has already been
  // offered every adjuster above.
  installTintwellPanel(plugin);
}

}  // namespace tintwell
