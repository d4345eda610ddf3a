// The names and numbers of Vestora's own rows (menu items, annotators, tools, actions,
// panels, timers) as the host sees them; the plug-in object makes the shell's rows from
// them (VestoraPlugin.cpp).
#pragma once

#include <cstdint>

#include "host/ActionSuites.h"
#include "plugin_base/ProductShell.h"
#include "vestora/shell/VestoraPlugin.h"

namespace vestora {

inline constexpr const char* kNotifierOwner = "VestoraPlugin";
inline constexpr const char* kToolWarningTimerName = "QXToolWarningTimer";

// The Select menu's items and the Block Shadow sub-menu.
inline constexpr const char* kSelectGroup = "SelectExternal";
inline constexpr const char* kSelectBlockShadowGroup = "Vestora Select BS";
// The Live Effect Explorer: a new group next to the host's "Effects" group.
inline constexpr const char* kExplorerGroup = "Vestora LEExplorer Group";
inline constexpr int32_t kExplorerGroupOptions = 18;
inline constexpr const char* kExplorerItem = "Vestora LEExplorer";

inline constexpr const char* kAnnotatorNames[kAnnotatorCount] = {
    "Brivel RE Annotator", "Brivel LS Annotator", "Brivel LO Annotator"};

inline constexpr pluginbase::ToolNames kToolRows[kToolCount] = {
    {"Vestora Tool", 8075, 9075, pluginbase::kToolTracksCursor | pluginbase::kToolTakesBrackets},
    {"QX Offset Tool", 8150, 9150, pluginbase::kToolTracksCursor | pluginbase::kToolTakesBrackets},
    {"QX Block Shadow Tool", 8154, 9154, pluginbase::kToolTracksCursor},
};

using pluginbase::ActionKey;
using pluginbase::ActionRow;
inline constexpr uint32_t kCommandKey = hostActionCode("cmnd"), kCodeKey = hostActionCode("code"),
                          kTypeKey = hostActionCode("type"), kTypeCodeKey = hostActionCode("typc"),
                          kIndexKey = hostActionCode("indx");
// Values of 'code'.
enum ActionCode : int32_t {
  kSelectOffsetsAction = 1,
  kSelectBlockShadowsAction,
  kSelectArchitectsAction,
  kSelectSplattersAction,
  kApplyFavoriteAction
};
inline constexpr ActionRow kActionRows[] = {
    {"brivel_vestora_selectoffsets",
     "Vestora",
     {{kCommandKey, "Select QX Offset Effects", kHostActionString, true},
      {kCodeKey, "", kHostActionInteger, false}}},
    {"brivel_vestora_selectblockshadows",
     "Vestora",
     {{kCommandKey, "Select QX Block Shadow Effects", kHostActionString, true},
      {kCodeKey, "", kHostActionInteger, false},
      {kTypeKey, "Type: ", kHostActionString, true},
      {kTypeCodeKey, "", kHostActionInteger, false}}},
    {"brivel_vestora_selectarchitects",
     "Vestora",
     {{kCommandKey, "Select QX Architect Effects", kHostActionString, true},
      {kCodeKey, "", kHostActionInteger, false}}},
    {"brivel_vestora_selectsplatters",
     "Vestora",
     {{kCommandKey, "Select QX Splatter Effects", kHostActionString, true},
      {kCodeKey, "", kHostActionInteger, false}}},
    {"brivel_vestora_applyudf",
     "Vestora Apply User-Defined Favorite",
     {{kCommandKey, "Apply User-Defined Favorite", kHostActionString, true},
      {kCodeKey, "", kHostActionInteger, false},
      {kIndexKey, "Number: ", kHostActionInteger, true}}},
};

// Block Shadow kinds of the select commands, with the text recorded in 'type'.
struct BlockShadowKind {
  int32_t code;
  const char* text;
};
inline constexpr BlockShadowKind kBlockShadowKinds[3] = {
    {100, "All"}, {101, "Standard"}, {102, "Vanishing Point"}};

inline constexpr pluginbase::PanelNames kPanelRows[kPanelCount] = {
    {"Vestora", 16005, 1, 8578, 8078, "Vestora Panel Menu Item", "Vestora"},
    {"QX Offset", 16012, 0, 8652, 8152, "QX Offset Panel Menu Item", "QX Offset"},
    {"QX Block Shadow", 16016, 0, 8656, 8156, "QX Block Shadow Panel Menu Item", "QX Block Shadow"},
    {"QX Architect", 16019, 0, 8660, 8160, "QX Architect Panel Menu Item", "QX Architect"},
    {"QX Splatter", 16021, 0, 8662, 8162, "QX Splatter Panel Menu Item", "QX Splatter"},
    {"QX Curvature Visualizer", 16030, 0, 8670, 8170, "QX Curvature Visualizer Panel Menu Item",
     "QX Curvature Visualizer"},
    {"Live Effect Parameter Editor", 16035, 0, 8696, 8196,
     "Live Effect Parameter Editor Panel Menu Item", "Live Effect Parameter Editor"},
};

}  // namespace vestora
