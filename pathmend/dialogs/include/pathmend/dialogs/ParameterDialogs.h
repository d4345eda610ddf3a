// The dialogs that show an operation's parameters before a run with Alt held, and the
// automatic checkup's schedule. Values pass in and out through a block of four reals:
// switches as 1.0 or 0.0, angles in radians, lengths in points.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/HostTypes.h"

namespace pathmend {

using ParameterBlock = std::array<double, 4>;

inline constexpr int32_t kRejoinPathsDialog = 16024;
inline constexpr int32_t kSuperSmartRemoveDialog = 16025;
inline constexpr int32_t kCombinePointTextDialog = 16026;
inline constexpr int32_t kReplaceMissingFontsDialog = 16027;
inline constexpr int32_t kScheduleDialog = 16005;

// The parameter dialog of a checkable operation's menu entry; 0 for an operation without
// one (it runs at once).
int32_t operationDialog(int32_t operation);

// Runs the parameter dialog of layout `resource` on `block`: true when it ended with OK,
// and then the block holds the values confirmed; the block is left as it was otherwise.
bool runParameterDialog(HostPluginRef plugin, int32_t resource, ParameterBlock& block);

// Runs Replace All Missing Fonts' dialog: a popup of the host's fonts by full name, the row
// of `font` chosen (else the default font's, else the first). True when it ended with OK,
// and then `font` is the chosen row's name (at most 255 characters).
bool runReplacementFontDialog(HostPluginRef plugin, std::u16string& font);

// What "Pathmend AutoCheckup Schedule" edits.
struct ScheduleSettings {
  bool onOpen = false;
  bool onDelay = false;
  double delay = 5;  // minutes, 0.25 to 60
  bool onChange = false;
  int32_t changeCount = 100;
  bool waitForSelectionResults = true;
};
inline constexpr int32_t kMinChangeCount = 10, kMaxChangeCount = 5000;

// Runs the schedule dialog on `settings`; true when it ended with OK (the settings then hold
// the dialog's values).
bool runScheduleDialog(HostPluginRef plugin, ScheduleSettings& settings);

}  // namespace pathmend
