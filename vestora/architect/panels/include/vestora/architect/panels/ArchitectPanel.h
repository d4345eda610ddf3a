// The Architect's panel, its editor: the items that show and change the panel state and
// the chosen instance of the targeted art, the stroke-colour swatch, the seed button with
// its dialog, the instance chooser and the loading from the selection.
//
// The dialog's user data is the panel (ArchitectPanel::of finds it again).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "vestora/architect/effect/ArchitectEffectState.h"
#include "vestora/offset/panels/PanelServices.h"
#include "vestora/settings/SettingsFolders.h"

namespace vestora {

struct ArchitectPanel {
  static constexpr int32_t kWidth = 240, kHeight = 521;
  static constexpr int32_t kLengthField = 22, kSwatch = 26, kStyledEndField = 37, kSeedButton = 40,
                           kApplyButton = 47, kChooser = 48;
  static constexpr int32_t kLastItem = 48;

  // The effect's state (the panel state, the instance index, the effect's handle).
  ArchitectEffectState* effect = nullptr;
  ADMDialogRef dialog = nullptr;

  // Document and preferences, as the module has them when the panel is built or loaded.
  double documentScale = 1;
  int32_t colorModel = 2;  // 1 RGB, else CMYK
  bool banners = false;
  bool helpButtons = false;

  // What the last loading from the targets found: some value differs (values), the stroke
  // colours differ, the seeds differ; the items shown blank; the end styles met.
  bool valuesMixed = false, colorMixed = false, seedMixed = false;
  std::array<bool, kLastItem + 1> blank{};
  bool someEndNormal = false, someEndDashed = false;
  int32_t largestInstanceCount = 0;

  // The module's services: the host's colour picker (true when the user accepted), the
  // seed dialog run modally (the item that ended it), the shell's seed generator, art whose
  // randomisation was just switched (the shell's list of freshly applied art), the tool.
  std::function<bool(HostColor& colour)> pickColor;
  std::function<int32_t(ArchitectPanel&)> runSeedDialog;
  std::function<int32_t()> nextSeed;
  std::function<void(HostArtHandle art)> freshlyApplied;
  std::function<void()> selectTool;  // the panel has no tool of its own
  // A help topic to the companion application (Apply sends the effect's).
  std::function<void(const char* topic)> showHelpTopic;

  // The named settings of the flyout, from entry kFirstSettingsEntry on.
  static constexpr int32_t kFirstSettingsEntry = 7;
  std::vector<SettingsFileEntry> settingsList;
  SettingsFolderAccess settingsFolder{settingskind::kArchitect, {}, {}};

  ArchitectPanel() = default;
  ArchitectPanel(const ArchitectPanel&) = delete;
  ArchitectPanel& operator=(const ArchitectPanel&) = delete;

  static ArchitectPanel* of(ADMDialogRef d);
  ADMItemRef item(int32_t id) const;
  ArchitectParams& params() { return effect->panel; }

  // A value item the user changed: the panel state, the items that follow it and the key
  // in the targets' instances at the instance index.
  void itemChanged(int32_t id);
  // Every item from the panel state, each known unless `blank` says its field differs.
  void showValues();
  // The enabling and showing rules of the items that depend on others.
  void applyEnabling();
  // Loads the panel from the targeted art (only while the dialog is visible).
  void updateFromSelection();
  // The targeted art carrying an instance, in art-set order (largestInstanceCount set);
  // answers whether any art was targeted at all.
  bool collectTargets(std::vector<HostArtHandle>& targets);
  // The art's Architect instances: every one for index -1, else the one at `index`.
  std::vector<ArchitectParams> readInstances(HostArtHandle art, int32_t index) const;
  // The host's edit of an instance read into the panel state: the panel shown and, for an
  // existing instance, the instance index moved to the first of the first target's
  // instances that equals it.
  void showForEdit(bool newInstance);
  void refreshColorSwatch(bool colorModelChanged);
  void refreshValues();
  void refreshUnits();
  // Item 47: a new instance of the panel state on every targeted art (Shift: detached at
  // once; Shift and Alt: the applied art selected rather than the extensions).
  void apply(bool shift, bool alt);
  // The flyout's entries: 0 detach, 1 remove the selected art's instances, 3 save, 4
  // manage, 6 the default settings, 7 on the named settings.
  void menuChosen(int32_t index);
  // The settings list refilled from the folder, and the flyout's entries with it.
  void refreshSettingsMenu();
  // Whether a targeted art carries the effect (the flyout's entries 0 and 1 are enabled).
  bool targetsCarryEffect();
  // The panel state into instance `n` of the art; false when it has none.
  bool writePanelToInstance(HostArtHandle art, int32_t n);
  // The swatch or its label was clicked: Alt resets to black, else the picker runs.
  void pickStrokeColor(bool reset);
};

ADMErr buildArchitectPanelLayout(ADMDialogRef dialog);
// The seed dialog ("Enter Random Seed", layout 16020); its user data is the panel.
ADMErr initArchitectSeedDialog(ADMDialogRef dialog);

// Turns the Architect of one art object into plain art: its extension paths, without
// notes, above the art (`above`) or below it (appended to `detached`), and every Architect
// instance removed. False when the expansion fails (the art keeps its effect).
bool detachArchitect(HostLiveEffectHandle effect, HostArtHandle art,
                     std::vector<HostArtHandle>& detached, bool above);
// The flyout's procedures (the panel's dialog is the menu item's).
void onArchitectPanelMenu(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackArchitectPanelMenu(ADMItemRef item, ADMTrackerRef tracker);
void onApplyArchitect(ADMItemRef item, ADMNotifierRef notifier);
// The flyout's fixed entries and the named settings after them (while the panel is built).
void setUpArchitectFlyout(ArchitectPanel& panel);

}  // namespace vestora
