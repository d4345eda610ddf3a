// The Scatterlet tool's dialogs: its preferences ("Scatterlet Preferences": the control's
// colour and Ignore Grouping, with hover help and a help button) and the three value
// dialogs a double click on the rotation handle, the offset knob or the scale knob opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/HostTypes.h"

namespace scatterly::tools {

inline constexpr const char* kToolPreferencesDialogName = "SLPreferencesDLOG";
inline constexpr int32_t kToolPreferencesLayoutID = 16004;
inline constexpr const char* kScatterletHelpTopic = "scy1:01a893b0-6c77-4101-a637-88d4cda094e7";

// OK stores the chosen colour (0 red, 1 blue, 2 magenta, 3 green, 4 black) and Ignore
// Grouping; Cancel changes nothing. True when the dialog ended with OK.
bool runToolPreferencesDialog(HostPluginRef plugin, int32_t& colorIndex, bool& ignoreGrouping,
                              std::function<void(const std::string& topic)> showHelp = {});

// The value dialog of a control part (1 rotation in radians, 2 offset in points shown in
// the ruler unit `rulerUnits`, 4 scale in percent); `value` carries the value in and, on
// OK, out (the rotation's degrees back in radians). True when the dialog ended with OK.
bool runValueDialog(HostPluginRef plugin, int32_t part, double& value, int32_t rulerUnits);

}  // namespace scatterly::tools
