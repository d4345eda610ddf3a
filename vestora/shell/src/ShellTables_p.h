// The registration tables of the Vestora module: its live effects, menu rows, annotators,
// tools, actions and panels, with the names and numbers the host sees.
#pragma once

#include <cstdint>

#include "host/ActionSuites.h"
#include "vestora/VestoraPlugin.h"

namespace vestora {

inline constexpr const char* kEffectCategory = "Vestora";
inline constexpr const char* kNotifierOwner = "VestoraPlugin";
inline constexpr int32_t kAnnotatorOptions = 4;
inline constexpr int32_t kPanelStyle = 3;  // floating tabbed panel hosted by the host
inline constexpr const char* kHubWarningTimerName = "QXHubWarningTimer";
inline constexpr const char* kToolWarningTimerName = "QXToolWarningTimer";
inline constexpr int32_t kWarningTimerPeriod = 100;  // host clock ticks

struct LiveEffectRow {
  const char* name;
  const char* title;
  const char* menuText;
  int32_t inputMask;
  int32_t flags;
};
// Post-effect (2), scalable parameters (0x20000), adjusts colours (0x100000).
inline constexpr int32_t kScalableColorEffect = 0x120002;
inline constexpr LiveEffectRow kLiveEffectRows[kEffectCount] = {
    {"BRVGQXOffset", "QX Offset", "QX Offset...", 6, kScalableColorEffect},
    {"BRVGQXLongShadow", "QX Block Shadow", "QX Block Shadow...", 0x46, kScalableColorEffect},
    {"BRVGQXArchitect", "QX Architect", "QX Architect...", 6, kScalableColorEffect},
    {"BRVGQXSplatter", "QX Splatter", "QX Splatter...", 6, kScalableColorEffect},
    {"BRVGQXCurvatureVisualizer", "QX Curvature Visualizer", "QX Curvature Visualizer...", 6, 2},
};

// The maker's groups shared by every product of the suite: an item in a host group that
// becomes a sub-menu group of the same name (group options 1).
struct SharedGroupRow {
  const char* hostGroup;
  const char* group;
  const char* text;
};
inline constexpr const char* kAboutGroup = "com.brivelgraphics.about";
inline constexpr const char* kWindowGroup = "com.brivelgraphics.window";
inline constexpr const char* kLearnGroup = "com.brivelgraphics.learn";
inline constexpr SharedGroupRow kSharedGroupRows[] = {
    {"About", kAboutGroup, "About Brivel Graphics Plugins"},
    {"Tool Palettes", kWindowGroup, "Brivel Graphics"},
    {"Help Menu", kLearnGroup, "Brivel Graphics Learn"},
};

// Where a menu row's handle is kept.
enum class MenuTarget {
  None,
  About,
  Learn,
  SelectArchitect,
  SelectBlockShadow,
  SelectBlockShadowAll,
  SelectBlockShadowStandard,
  SelectBlockShadowVanishingPoint,
  SelectOffset,
  SelectSplatter,
  PanelMain,  // the seven panel items follow in panel order
};
constexpr MenuTarget panelTarget(Panel panel) {
  return static_cast<MenuTarget>(static_cast<int>(MenuTarget::PanelMain) + static_cast<int>(panel));
}

// The product's own menu rows. The host names every item by a unique key; the rows that
// have no key of their own (the About and Learn items, the separator) get one made from
// the product's name.
struct MenuRow {
  const char* group;
  const char* key;
  const char* text;
  int32_t options;  // 1 wants update, 4 separator
  int32_t autoObjectMask;  // enabled by the host while a document is open; -1: not
  const char* subGroup;  // the item becomes this sub-menu group (group options 0)
  MenuTarget target;
};
inline constexpr int32_t kMenuWantsUpdate = 1, kMenuSeparator = 4;
inline constexpr const char* kSelectGroup = "SelectExternal";
inline constexpr const char* kSelectBlockShadowGroup = "Vestora Select BS";
inline constexpr MenuRow kMenuRows[] = {
    {kAboutGroup, "Vestora About Item", "Vestora...", 0, -1, nullptr, MenuTarget::About},
    {kLearnGroup, "Vestora Learn Item", "Learn Vestora...", 0, -1, nullptr, MenuTarget::Learn},
    {kWindowGroup, "Vestora Panel Menu Item", "Vestora", kMenuWantsUpdate, -1, nullptr,
     panelTarget(Panel::Main)},
    {kWindowGroup, "QX Offset Panel Menu Item", "QX Offset", kMenuWantsUpdate, -1, nullptr,
     panelTarget(Panel::Offset)},
    {kWindowGroup, "QX Block Shadow Panel Menu Item", "QX Block Shadow", kMenuWantsUpdate, -1,
     nullptr, panelTarget(Panel::BlockShadow)},
    {kWindowGroup, "QX Architect Panel Menu Item", "QX Architect", kMenuWantsUpdate, -1, nullptr,
     panelTarget(Panel::Architect)},
    {kWindowGroup, "QX Splatter Panel Menu Item", "QX Splatter", kMenuWantsUpdate, -1, nullptr,
     panelTarget(Panel::Splatter)},
    {kWindowGroup, "QX Curvature Visualizer Panel Menu Item", "QX Curvature Visualizer",
     kMenuWantsUpdate, -1, nullptr, panelTarget(Panel::CurvatureVisualizer)},
    {kWindowGroup, "Live Effect Parameter Editor Panel Menu Item", "Live Effect Parameter Editor",
     kMenuWantsUpdate, -1, nullptr, panelTarget(Panel::ParameterEditor)},
    {kSelectGroup, "Vestora Select Architect", "QX Architect Effects", 0, 0, nullptr,
     MenuTarget::SelectArchitect},
    {kSelectGroup, kSelectBlockShadowGroup, "QX Block Shadow Effects", 0, -1,
     kSelectBlockShadowGroup, MenuTarget::SelectBlockShadow},
    {kSelectBlockShadowGroup, "QXBSAll Menu Item", "All", 0, 2, nullptr,
     MenuTarget::SelectBlockShadowAll},
    {kSelectBlockShadowGroup, "Vestora Select BS Separator", "", kMenuSeparator, -1, nullptr,
     MenuTarget::None},
    {kSelectBlockShadowGroup, "QXBSStandard Menu Item", "Standard", 0, 2, nullptr,
     MenuTarget::SelectBlockShadowStandard},
    {kSelectBlockShadowGroup, "QXBSVP Menu Item", "Vanishing Point", 0, 2, nullptr,
     MenuTarget::SelectBlockShadowVanishingPoint},
    {kSelectGroup, "Vestora Select Offset", "QX Offset Effects", 0, 0, nullptr,
     MenuTarget::SelectOffset},
    {kSelectGroup, "Vestora Select Splatter", "QX Splatter Effects", 0, 0, nullptr,
     MenuTarget::SelectSplatter},
};
// The last row: a new group next to the host's "Effects" group.
inline constexpr const char* kExplorerGroup = "Vestora LEExplorer Group";
inline constexpr int32_t kExplorerGroupOptions = 18;
inline constexpr const char* kExplorerItem = "Vestora LEExplorer";

// The Window-menu items "Show All" and "Hide All", made by the first product of the suite
// that hears that all plug-ins started.
inline constexpr const char* kShowAllItem = "QX Window Menu Show All Item";
inline constexpr const char* kHideAllItem = "QX Window Menu Hide All Item";
inline constexpr const char* kWindowSeparatorItem = "QX Window Menu Separator";

inline constexpr const char* kAnnotatorNames[kAnnotatorCount] = {
    "Brivel RE Annotator", "Brivel LS Annotator", "Brivel LO Annotator"};

struct ToolRow {
  const char* name;
  int32_t icon, darkIcon;
  int32_t options;  // 1 tracks the cursor, 32 takes the bracket keys
};
inline constexpr ToolRow kToolRows[kToolCount] = {
    {"Vestora Tool", 8075, 9075, 33},
    {"QX Offset Tool", 8150, 9150, 33},
    {"QX Block Shadow Tool", 8154, 9154, 1},
};

struct ActionKey {
  uint32_t key = 0;  // 0 ends the list
  const char* label = nullptr;
  uint32_t type = 0;
  bool shown = false;
};
struct ActionRow {
  const char* event;
  const char* localized;
  ActionKey keys[4];
};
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

struct PanelRow {
  const char* name;
  int32_t layout;
  int32_t options;
  int32_t bannerPicture, plainPicture;  // panel pictures with and without banners
};
inline constexpr PanelRow kPanelRows[kPanelCount] = {
    {"Vestora", 16005, 1, 8578, 8078},
    {"QX Offset", 16012, 0, 8652, 8152},
    {"QX Block Shadow", 16016, 0, 8656, 8156},
    {"QX Architect", 16019, 0, 8660, 8160},
    {"QX Splatter", 16021, 0, 8662, 8162},
    {"QX Curvature Visualizer", 16030, 0, 8670, 8170},
    {"Live Effect Parameter Editor", 16035, 0, 8696, 8196},
};

// The hook that builds a panel's items.
inline const std::function<ADMErr(ADMDialogRef)>& panelBuildHook(const EffectHooks& hooks,
                                                                 Panel panel) {
  switch (panel) {
    case Panel::Main: return hooks.mainPanel.build;
    case Panel::Offset: return hooks.offsetPanel.build;
    case Panel::BlockShadow: return hooks.blockShadowPanel.build;
    case Panel::Architect: return hooks.architectPanel.build;
    case Panel::Splatter: return hooks.splatterPanel.build;
    case Panel::CurvatureVisualizer: return hooks.curvatureVisualizerPanel.build;
    default: return hooks.parameterEditorPanel.build;
  }
}

// The effect panels other than the main panel, in panel order, with their hooks.
inline EffectPanelHooks* effectPanelHooks(EffectHooks& hooks, Panel panel) {
  switch (panel) {
    case Panel::Offset: return &hooks.offsetPanel;
    case Panel::BlockShadow: return &hooks.blockShadowPanel;
    case Panel::Architect: return &hooks.architectPanel;
    case Panel::Splatter: return &hooks.splatterPanel;
    case Panel::CurvatureVisualizer: return &hooks.curvatureVisualizerPanel;
    case Panel::ParameterEditor: return &hooks.parameterEditorPanel;
    default: return nullptr;
  }
}

}  // namespace vestora
