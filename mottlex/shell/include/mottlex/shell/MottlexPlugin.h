// The Mottlex plug-in object on the suite's product shell: its rows (menu items, the 28
// notifiers, the texture live effect, three annotators, three tools, four actions, three
// panels and two timers), the state its tools, panels and annotators share, what it does
// on each notifier, timer, menu item and action, and the routing of tool and annotation
// messages to the tool that owns them.
//
// The features of later parts (the texture effect's editing and rendering, the panels'
// items, the brushes and the Texture tool) fill the hooks below; until they do, their
// messages answer "not handled" and a panel without its build is not made.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "host/DocumentTypes.h"
#include "mottlex/helpers/DialogItems.h"
#include "mottlex/helpers/DiameterKeys.h"
#include "mottlex/helpers/Preferences.h"
#include "mottlex/helpers/ToolFeedback.h"
#include "mottlex/helpers/ViewRects.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"
#include "products/shared/Jkiss.h"
#include "products/shared/PreferenceTable.h"

namespace mottlex {

class MottlexPlugin;

// One part of the module: it adds its rows and hooks to the plug-in object.
using InstallPart = void (*)(MottlexPlugin&);

inline constexpr const char* kNotifierOwner = "MottlexPlugin";
inline constexpr const char* kProductIdentifier = "com.brivelgraphics.mottlex";
inline constexpr const char* kTextureEffectName = "BRVGTexture";
inline constexpr const char* kTexturePanelTopic = "mlxd2:6208c6e7-6d96-4a3b-8e88-79e1fed90b9c";
inline constexpr const char* kOpacityBrushPanelTopic = "mlxd2:eafb85ae-09a3-46b5-8645-daa355ace64e";
inline constexpr const char* kTextureBrushPanelTopic = "mlxd2:a82132c7-a3ae-45ee-aee9-42332acc5d21";
inline constexpr const char* kLearnTopic = "mlxd2:f6be1921-9228-4fa7-a9e9-560dea429fb9";

// The three tools and panels, in registration order.
enum class ToolId : int { OpacityBrush = 0, Texture = 1, TextureBrush = 2 };
enum class PanelId : int { OpacityBrush = 0, TextureBrush = 1, Texture = 2 };

// Tool numbers of "Brivel ToolKeysShow Notifier" and the suspended state.
// The brushes' cursors: painting, and erasing (the eraser end of a pen, or Alt without
// Shift).
inline constexpr int32_t kPaintCursor = 16000, kEraseCursor = 16004;

inline constexpr uint8_t kTextureToolNumber = 15, kTextureBrushToolNumber = 16,
                         kOpacityBrushToolNumber = 17, kSuspendedHint = 255;
// The feedback label the brushes show after a size key: the size in the ruler units.
inline constexpr int32_t kBrushSizeLabel = 3;

// What the later parts give the shell; an empty entry answers "not handled".
struct MottlexHooks : pluginbase::HookSet {
  pluginbase::Hook<void()> selectTextureEffects{
      this, "selectTextureEffects"};  // every visible, unlocked textured object
  // A document was opened (its textures are checked against the library).
  pluginbase::Hook<void()> documentOpened{this, "documentOpened"};
  pluginbase::Hook<void()> hideTextureEffects{this, "hideTextureEffects"};
  pluginbase::Hook<void()> showTextureEffects{this, "showTextureEffects"};
  pluginbase::Hook<void()> removeTextureEffects{this, "removeTextureEffects"};
  // Whether a selected object carries a texture effect (the panel menu's first entries).
  pluginbase::Hook<bool()> selectionHasTextureEffect{this, "selectionHasTextureEffect"};
  pluginbase::Hook<void()> refreshTextureLibrary{this, "refreshTextureLibrary"};
  // The start-up load of the library (when the Texture panel was made) and the shut-down
  // write of its changed settings.
  pluginbase::Hook<void()> loadTextureLibrary{this, "loadTextureLibrary"};
  pluginbase::Hook<void()> flushTextureLibrary{this, "flushTextureLibrary"};
  // Whether a library dialog or an import runs (a refresh then waits).
  pluginbase::Hook<bool()> libraryBusy{this, "libraryBusy"};

  // After the selection or the art's properties changed (the panel's effect buttons).
  pluginbase::Hook<void()> selectionChanged{this, "selectionChanged"};
  // After every selection change the module's notifications do not suspend, its own
  // included: the expanded pieces of texture effects lose their notes.
  pluginbase::Hook<void()> selectionMarkers{this, "selectionMarkers"};
  // After the art's properties changed or art was locked or unlocked, before the refresh
  // (unless the module's own write caused it): textures follow their changed art.
  pluginbase::Hook<void()> artPropertiesChanged{this, "artPropertiesChanged"};
  // A length in points as text in the document's ruler units (the Opacity Brush panel's
  // readout item formats it); empty while that panel does not exist.
  pluginbase::Hook<std::string(double points)> brushLengthText{this, "brushLengthText"};
  // The brush's values changed outside its panel (keys held during a stroke).
  pluginbase::Hook<void(bool opacityBrush)> brushValuesChanged{this, "brushValuesChanged"};
  // `pluginDisabled` was set: the brush panels hide their controls.
  pluginbase::Hook<void()> pluginDisabledChanged{this, "pluginDisabledChanged"};
  // The panels' dialogs are gone (shut-down): whatever points at them forgets them.
  pluginbase::Hook<void()> panelsDestroyed{this, "panelsDestroyed"};
  // The Texture panel's effect commands (Alt down or not) and what they read: whether an
  // object is targeted, whether the selection holds a raster object, the digests the
  // open document's texture effects use (hidden art included or not).
  pluginbase::Hook<void(bool alt)> addTexture{this, "addTexture"};
  pluginbase::Hook<void(bool alt)> replaceTexture{this, "replaceTexture"};
  pluginbase::Hook<void(bool alt)> resetTexture{this, "resetTexture"};
  pluginbase::Hook<void(bool alt)> removeTexture{this, "removeTexture"};
  pluginbase::Hook<bool()> anyObjectTargeted{this, "anyObjectTargeted"};
  pluginbase::Hook<bool()> selectionHasRaster{this, "selectionHasRaster"};
  pluginbase::Hook<std::vector<std::array<uint8_t, 20>>(bool withHidden)> documentTextureDigests{
      this, "documentTextureDigests"};
  // The panel menu's library commands; the preferences dialog answers whether it closed
  // with OK.
  pluginbase::Hook<void()> importTextures{this, "importTextures"};
  pluginbase::Hook<void()> convertRasterArt{this, "convertRasterArt"};
  pluginbase::Hook<void()> openTextureManager{this, "openTextureManager"};
  pluginbase::Hook<void()> packageTextures{this, "packageTextures"};
  pluginbase::Hook<void()> runFindReplaceDialog{this, "runFindReplaceDialog"};
  pluginbase::Hook<bool()> openTexturePreferences{this, "openTexturePreferences"};
  // How many selected objects carry a texture effect; the Texture Mismatch dialog over the
  // panel's current effect, true when an effect took the library's texture.
  pluginbase::Hook<size_t()> selectedTextureArtCount{this, "selectedTextureArtCount"};
  pluginbase::Hook<bool()> showMismatchOptions{this, "showMismatchOptions"};
  // The Texture tool: its targets rebuilt, its annotation redrawn, and one effect's
  // placement recomputed with write-back (true when it changed) and its on-canvas
  // geometry refreshed.
  pluginbase::Hook<void()> rebuildTextureToolTargets{this, "rebuildTextureToolTargets"};
  pluginbase::Hook<void()> redrawTextureAnnotation{this, "redrawTextureAnnotation"};
  // After the Texture tool was selected (its targets rebuilt) or deselected.
  pluginbase::Hook<void()> textureToolChanged{this, "textureToolChanged"};
  pluginbase::Hook<bool(size_t target, size_t editor)> recomputeTexturePlacement{
      this, "recomputeTexturePlacement"};
  pluginbase::Hook<void(size_t target, size_t editor)> refreshTextureHandleGeometry{
      this, "refreshTextureHandleGeometry"};
};

// The view values the tools and annotators share.
struct ViewValues {
  HostDocumentView view = nullptr;
  HostRealRect artworkBounds{0, 0, 0, 0};
  HostViewRect viewRect{0, 0, 0, 0};
};

class MottlexPlugin : public pluginbase::ProductShell {
 public:
  MottlexPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts);
  ~MottlexPlugin() override;

  // --- preferences (section "Mottlex" and the suite's shared keys)
  MottlexPreferences prefs;
  qxshared::SuitePreferences suitePrefs;
  int32_t selectionTolerance = 6;

  // --- shared state
  qxshared::JkissState random;
  double uiScale = 1.0, annotationScale = 1.0, documentScale = 1.0;
  int16_t tabletPointerType = 0;
  bool toolSuspended = false, toolSuspendedByKey = false;
  bool warningShownElsewhere = false;  // another product announced the core-missing warning
  bool hostNewerThan252 = false;
  std::array<bool, 3> toolActive{};  // by ToolId
  uint8_t toolKeys[2] = {0, 0};  // the last record broadcast {tool number, hint state}
  ViewValues viewValues;
  // The brushes' cursor point and the one before it (the far point until a tool tracks).
  HostRealPoint cursorPoint{50000, 50000}, previousCursorPoint{50000, 50000};
  FeedbackLabel feedbackLabel;
  // The brushes' feedback text ("Size: ..."), shown while the label is on at kBrushSizeLabel.
  std::string brushFeedbackText;
  // The hint line of the preference dialogs.
  PreferenceHint preferenceHint{};
  DiameterKeyState diameterKeys;
  BrushSettings* activeBrush = nullptr;
  // Set when the core plug-in's envoy suite could not be acquired at start: the brush
  // panels show only their notice and select no tool.
  bool pluginDisabled = false;
  bool libraryRefreshPending = false;
  // Art notifications the module's own write-back of an effect causes, still to ignore.
  int32_t notificationSkips = 0;
  // A library dialog edits the art: its selection and property notifications refresh nothing.
  bool notificationsSuspended = false;
  // The Texture Mismatch dialog's "Apply to all instances", as its Replace button left it.
  bool mismatchApplyToAll = false;
  // The special categories of the Texture panel.
  std::array<PreferenceText, 4> categoryNames{};
  std::array<ADMImageRef, 4> panelImages{};  // checkerboard, strip light, strip dark, second
  MottlexHooks hooks;
  // The clock of the error reporter (seconds); tests replace it.
  std::function<int64_t()> clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
  // Milliseconds since system start, for the feedback label; tests replace it.
  std::function<int64_t()> milliseconds = millisecondsNow;

  // The view conversions of this host: rotation-aware on hosts newer than 25.2.
  ViewSuites viewSuites() const;

  // The tool and panel rows by id; a row is there whether or not the host made it.
  pluginbase::ToolRow& tool(ToolId id) { return tools[static_cast<size_t>(id)]; }
  pluginbase::PanelRow& panel(PanelId id) { return panels[static_cast<size_t>(id)]; }

  // Reseeds the random state from the C library's generator seeded by the clock.
  void seedRandom();
  // Stores and broadcasts the key-hint record.
  void broadcastToolKeys(uint8_t tool, uint8_t state);
  // Takes the first view of the current document (none without one) and its bounds.
  void takeFirstView();
  // Invalidates the tools' annotation: the whole cached view rectangle of the first view.
  void invalidateToolAnnotation();
  // Records the action of a command (1 select, 2 hide, 3 show, 4 remove the texture
  // effects) while the host records.
  void recordCommand(int32_t code);
  // The companion asked for the library to be refreshed (now or when it is free).
  void requestLibraryRefresh();
  // Whether a reported code is shown (the repeat of the last code within the window is
  // not); records it when it is.
  bool takeReport(HostErr code);

  // The state of the object after a reload: the preference mirrors and the plug-in part
  // stay, the rest starts over.
  void reloaded();

  void setGlobal(Plugin* plugin) override;
  void reportError(HostErr code, const char* caller, const char* selector,
                   HostMessageData* message) override;
  // A recorded event played back (every event of the product's by its code).
  HostErr playAction(const HostDoActionMessage& m);
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TOOL_QUERY  // the module's plug-in base variant
  HostErr alternateSelectionToolQuery(HostMessageData* message) override;
#endif

 protected:
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override { check.hooks("hooks", hooks); }
  void afterRegistration() override;
  HostErr stopping() override;
  void panelsDestroyed() override;
  void applicationStarted() override;
  bool coreMissing() override;

 private:
  void addRows();
  void addNotifierRows();
  void addToolRows();
  void onDocumentView(bool opened);
  void onDocumentCountChanged(bool readScale);
  void readDocumentScale();
  void readHostPreferences();
  void startToolWarning();
  void trackBrushCursor(const HostToolMessage& message);
  void makePanelImages();
  void releasePanelImages();

  bool announcing_ = false;
  bool savedToolGuides_ = false;
};

// The plug-in object while the module is started; null otherwise.
MottlexPlugin* plugin();

// The companion application: the envoy handler, the documentation request of a panel's
// help button and the help topics.
int handleActivateUiElement(const char* source, const char* message);
void sendDocsRequest(const std::string& topic);

}  // namespace mottlex
