// VestoraPlugin: the one plug-in object of the Vestora module and the process-wide
// pointer to it (vestora::plugin()). It registers everything through which the host
// reaches the module (live effects, menus, notifiers, annotators, tools, actions,
// panels), routes every host message to its owner through the EffectHooks that the
// module's parts fill in, and keeps the state the parts share.
//
// Sections: names and numbers; the plug-in object (life, registrations, routing, state).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/CanvasSuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/Plugin.h"
#include "vestora/EffectHooks.h"
#include "products/shared/ViewState.h"

namespace vestora {

// ---------------------------------------------------------------- names and numbers

// The five live effects, in registration order.
enum class Effect : int { Offset, BlockShadow, Architect, Splatter, CurvatureVisualizer, Count };
inline constexpr int kEffectCount = static_cast<int>(Effect::Count);

// The seven panels, in creation (and destruction) order.
enum class Panel : int {
  Main,
  Offset,
  BlockShadow,
  Architect,
  Splatter,
  CurvatureVisualizer,
  ParameterEditor,
  Count
};
inline constexpr int kPanelCount = static_cast<int>(Panel::Count);

// The three tools and their annotators, in registration order.
enum class Tool : int { Vestora, Offset, BlockShadow, Count };
inline constexpr int kToolCount = static_cast<int>(Tool::Count);
enum class Annotator : int { EffectEditors, BlockShadow, Offset, Count };
inline constexpr int kAnnotatorCount = static_cast<int>(Annotator::Count);

// The 36 notifiers the module registers, in registration order (the application-started
// notifier is added apart, by start-up).
enum class Notice : int {
  PreferenceChanged,
  DocumentOpened,
  DocumentClosed,
  DocumentChanged,
  DocumentViewChanged,
  ActiveViewChanged,
  DocumentWritePreprocess,
  ArtSelectionChanged,
  ArtPropertiesChanged,
  CurrentLayer,
  LayerSet,
  LayerOptions,
  AfterUndo,
  AfterRedo,
  AfterLock,
  AfterUnlockAll,
  RulerUnitChanged,
  ColorModelChanged,
  ToolSuspend,
  ToolResume,
  ToolSuspendedByCmdKey,
  ToolResumedByCmdKey,
  ToolSuspendedBySpacebar,
  ToolResumedBySpacebar,
  CoordinateSystemChanged,
  RulerOriginChanged,
  UIBrightnessChanged,
  ShowAllPanels,
  RefreshPanelGraphs,
  AllPluginsStarted,
  AfterExpandStyle,
  SwatchListChanged,
  AlignmentKeyArtChanged,
  ArtObjectsChanged,
  ApplicationShutdown,
  DocumentScaleConverted,
  Count
};
inline constexpr int kNoticeCount = static_cast<int>(Notice::Count);

// The notifier types, indexed by Notice.
extern const std::array<const char*, kNoticeCount> kNoticeTypes;

// Tool numbers of the key-hint record sent with "Brivel ToolKeysShow Notifier"
// (kToolKeysShowNotifier of products/shared/ViewState.h).
inline constexpr uint8_t kVestoraToolHint = 14, kOffsetToolHint = 35, kBlockShadowToolHint = 36;

// Notifiers the products of the suite broadcast to each other.
inline constexpr const char* kShowAllPanelsNotifier = "Brivel Show All Panels Notifier";
inline constexpr const char* kRefreshPanelGraphsNotifier = "Brivel Refresh Panel Graphs Notifier";

// Layout resources of the modal dialogs the shell opens.
inline constexpr int32_t kHubWarningLayout = 16201;
inline constexpr int32_t kToolWarningLayout = 16600;

// Heights of the main panel for its two expansion states (panel banners add 16).
inline constexpr int32_t kMainPanelHeights[2] = {388, 207};

// ---------------------------------------------------------------- the plug-in object

// One registered panel: its dialog (null until created) and its Window-menu item.
struct PanelSlot {
  ADMDialogRef dialog = nullptr;
  HostMenuItemHandle menuItem = nullptr;
};

class VestoraPlugin : public Plugin {
 public:
  explicit VestoraPlugin(HostPluginRef plugin);
  ~VestoraPlugin() override;

  // Life (the operations of Plugin, in slot order).
  HostErr startup(HostMessageData* message) override;
  HostErr shutdown(HostMessageData* message) override;
  void setGlobal(Plugin* plugin) override;
  HostErr notify(HostMessageData* message) override;
  HostErr doAction(HostMessageData* message) override;
  HostErr goMenuItem(HostMessageData* message) override;
  HostErr updateMenuItem(HostMessageData* message) override;
  HostErr editTool(HostMessageData* message) override;
  HostErr trackToolCursor(HostMessageData* message) override;
  HostErr toolMouseDown(HostMessageData* message) override;
  HostErr toolMouseDrag(HostMessageData* message) override;
  HostErr toolMouseUp(HostMessageData* message) override;
  HostErr selectTool(HostMessageData* message) override;
  HostErr deselectTool(HostMessageData* message) override;
  HostErr decreaseDiameter(HostMessageData* message) override;
  HostErr increaseDiameter(HostMessageData* message) override;
  HostErr drawAnnotation(HostMessageData* message) override;
  HostErr invalidateAnnotation(HostMessageData* message) override;
  HostErr editLiveEffectParameters(HostMessageData* message) override;
  HostErr goLiveEffect(HostMessageData* message) override;
  HostErr interpolateLiveEffectParameters(HostMessageData* message) override;
  HostErr scaleLiveEffectParameters(HostMessageData* message) override;
  HostErr adjustLiveEffectColors(HostMessageData* message) override;
  HostErr goTimer(HostMessageData* message) override;
  HostErr writeWorkspace(HostMessageData* message) override;
  HostErr restoreWorkspace(HostMessageData* message) override;
  HostErr defaultWorkspace(HostMessageData* message) override;

  // The host gives back the object it kept over an unload: the handles, flags and values
  // keep what they held, the lists of art the shell keeps start empty, and the parts keep
  // their state (their panels still show it).
  void reloadFixup();

  // Registrations (start-up).
  void addMenus();
  HostErr addLiveEffects();
  HostErr addMenuItems();
  HostErr addNotifiers();
  HostErr addAnnotators();
  HostErr addTools();
  HostErr addActions();
  HostErr addPanels();

  // The work done when the host reports that the application has started.
  void applicationStarted();
  // The first host live effect of that name, or null.
  HostLiveEffectHandle findLiveEffect(const char* name) const;
  // Starts the timer that shows "QXHubWarningDLOG", or activates the pending one again.
  void startHubWarningTimer();

  // The operations of the module's parts; filled by their install functions.
  EffectHooks hooks;

  // --- host registrations (empty until the registration succeeded)
  std::array<HostLiveEffectHandle, kEffectCount> effects{};
  std::array<HostMenuItemHandle, kEffectCount> effectMenuItems{};
  std::array<HostNotifierHandle, kNoticeCount> notifiers{};
  std::array<HostAnnotatorHandle, kAnnotatorCount> annotators{};
  std::array<HostToolHandle, kToolCount> tools{};
  std::array<PanelSlot, kPanelCount> panels{};
  HostMenuItemHandle aboutItem = nullptr, learnItem = nullptr, showAllItem = nullptr,
                     hideAllItem = nullptr, explorerItem = nullptr;
  HostMenuItemHandle selectArchitectItem = nullptr, selectOffsetItem = nullptr,
                     selectSplatterItem = nullptr;
  HostMenuItemHandle selectBlockShadowGroupItem = nullptr;
  std::array<HostMenuItemHandle, 3> selectBlockShadowItems{};  // All, Standard, Vanishing Point
  HostTimerHandle toolWarningTimer = nullptr;
  HostTimerHandle hubWarningTimer = nullptr;
  HostCursorManagerRef cursorManager = nullptr;
  bool hubWarningShown = false;  // "QXHubWarningDLOG" was shown (once per run)
  // The suites acquired when the application started, each only when the host has it:
  // paint style 10, art converter 3, document view 14 and 15, annotator drawer 7 and 8.
  std::array<const void*, 6> applicationSuites{};

  // --- host effects the editors and the contour control use (application started)
  std::array<HostLiveEffectHandle, 8> editorEffectHandles{};
  HostLiveEffectHandle curvesEffectHandle = nullptr;
  bool curvesEffectAvailable = false;
  int32_t selectionNotificationsToIgnore = 0;

  // --- tools
  std::array<bool, kToolCount> toolSelected{};
  bool toolSuspended = false;
  bool toolSuspendedByKey = false;
  int32_t snappingTolerance = 0;
  bool showToolGuidesBefore = false;  // "smartGuides/showToolGuides" while the Vestora tool is out

  // --- view and document (the current view, its bounds, the key hints, the readouts and
  // the random numbers live in `view`)
  qxshared::ViewState view;
  int32_t documentColorModel = -1;
  double documentScale = 1.0;
  double constrainAngle = 0;
  double uiScaleFactor = 1.0;

  // --- panels and selection
  int32_t panelExpansion = 0;
  bool showPanelBanners = true;
  bool skipNextSelectionChange = false;
  std::vector<HostArtHandle> rerenderedArt;
};

// Shows a created panel; a picture of it goes to the folder that QX_PICTURE_DIR names.
void showPanel(VestoraPlugin& p, Panel panel);

// The module's plug-in object while it is started; null otherwise.
VestoraPlugin* plugin();

}  // namespace vestora
