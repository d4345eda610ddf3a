// The names and numbers of the shell's own rows (menu items, actions, timers) as the host
// sees them; the plug-in object makes its rows from them (VestoraPlugin.cpp). The panels,
// tools and annotators are the parts' entries (EffectHooks.h).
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

using pluginbase::ActionKey;
using pluginbase::ActionNames;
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
inline constexpr ActionNames kActionRows[] = {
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

// The effect whose art each select action's code selects (EffectHooks::selects).
struct SelectActionEffect {
  int32_t code;
  const char* effect;
};
inline constexpr SelectActionEffect kSelectActionEffects[] = {
    {kSelectOffsetsAction, "BRVGQXOffset"},
    {kSelectBlockShadowsAction, "BRVGQXLongShadow"},
    {kSelectArchitectsAction, "BRVGQXArchitect"},
    {kSelectSplattersAction, "BRVGQXSplatter"},
};

// Block Shadow kinds of the select commands, with the text recorded in 'type'.
struct BlockShadowKind {
  int32_t code;
  const char* text;
};
inline constexpr BlockShadowKind kBlockShadowKinds[3] = {
    {100, "All"}, {101, "Standard"}, {102, "Vanishing Point"}};

}  // namespace vestora
