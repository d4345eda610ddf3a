// The Splatter's panel, its editor: sliders and edits of the panel state on logarithmic and
// linear scales, the five profile popups, the fill-colour swatch, the seed button with its
// dialog, the instance chooser, the loading from the selection, and the commands of its
// buttons and flyout (Apply, Detach, Remove, the time warning's reset and the named
// settings).
//
// The dialog's user data is the panel (SplatterPanel::of finds it again).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "vestora/offset/panels/PanelServices.h"
#include "vestora/settings/SettingsFolders.h"
#include "vestora/splatter/effect/SplatterEffectState.h"

namespace vestora {

struct SplatterPanel {
  static constexpr int32_t kWidth = 240, kHeight = 358;
  static constexpr int32_t kSwatch = 35, kSeedButton = 38, kApplyButton = 39, kChooser = 40;
  static constexpr int32_t kLastItem = 40;

  // The effect's state (the panel state, the instance index, the time warning, the handle).
  SplatterEffectState* effect = nullptr;
  ADMDialogRef dialog = nullptr;

  // Document and preferences, as the module has them when the panel is built or loaded.
  double documentScale = 1;
  int32_t colorModel = 2;  // 1 RGB, else CMYK
  bool banners = false;
  bool helpButtons = false;

  // What the last loading from the targets found: some value differs, the fill colours
  // differ, the seeds differ, a profile differs (densityProfile ... angleProfile); the
  // items shown blank.
  bool valuesMixed = false, colorMixed = false, seedMixed = false;
  std::array<bool, 5> profileMixed{};
  std::array<bool, kLastItem + 1> blank{};

  // The module's services: the host's colour picker (true when the user accepted), the
  // seed dialog run modally (the item that ended it), the shell's seed generator, art just
  // given an effect (the shell's list of freshly applied art), the tool, a help topic to
  // the companion application (Apply sends the panel's).
  std::function<bool(HostColor& colour)> pickColor;
  std::function<int32_t(SplatterPanel&)> runSeedDialog;
  std::function<int32_t()> nextSeed;
  std::function<void(HostArtHandle art)> freshlyApplied;
  std::function<void()> selectTool;  // the panel has no tool of its own
  std::function<void(const char* topic)> showHelpTopic;

  // The named settings of the flyout, from entry kFirstSettingsEntry on.
  static constexpr int32_t kFirstSettingsEntry = 9;
  std::vector<SettingsFileEntry> settingsList;
  SettingsFolderAccess settingsFolder{settingskind::kSplatter, {}, {}};

  SplatterPanel() = default;
  SplatterPanel(const SplatterPanel&) = delete;
  SplatterPanel& operator=(const SplatterPanel&) = delete;

  static SplatterPanel* of(ADMDialogRef d);
  ADMItemRef item(int32_t id) const;
  SplatterParams& params() { return effect->panel; }

  // A slider moved (`user`: the user let it go or stepped it): the panel state and the
  // slider's edit, and with `user` the key in the targets.
  void sliderMoved(int32_t id, bool user);
  // Any other item the user changed: the panel state, the items that follow it and the
  // key in the targets' instances at the instance index.
  void itemChanged(int32_t id);
  // Every item from the panel state, each known unless `blank` says its field differs.
  void showValues();
  // Clears every mixed flag and shows the panel state.
  void refreshControls();
  // Loads the panel from the targeted art (only while the dialog is visible).
  void updateFromSelection();
  // The targeted art carrying an instance, in art-set order (the largest instance count
  // set); answers whether any art was targeted at all.
  bool collectTargets(std::vector<HostArtHandle>& targets);
  // The art's Splatter instances: every one for index -1, else the one at `index`.
  std::vector<SplatterParams> readInstances(HostArtHandle art, int32_t index) const;
  // The host's edit of an instance read into the panel state: the panel shown and, for an
  // existing instance, the instance index moved to the first of the first target's
  // instances that equals it.
  void showForEdit(bool newInstance);
  void refreshColorSwatch(bool colorModelChanged);
  void refreshValues();
  void refreshUnits();
  // The swatch or its label was clicked: Alt resets to black, else the picker runs.
  void pickFillColor(bool reset);

  // Item 39: a new instance of the panel state on every targeted art (Shift: its drops
  // detached at once; Shift and Alt: the source art selected rather than the drops).
  void apply(bool shift, bool alt);
  // The flyout's entries: 0 detach, 1 remove the selected art's instances, 3 the time
  // warning on again, 5 save, 6 manage, 8 the default settings.
  void menuChosen(int32_t index);
  // Named setting `position` of the list into the panel state and the selected art.
  bool loadSettings(size_t position);
  // The settings list refilled from the folder, and the flyout's entries with it.
  void refreshSettingsMenu();
  // Whether a targeted art carries the effect (the flyout's entries 0 and 1 are enabled).
  bool targetsCarryEffect();
  // The panel state into instance `n` of the art; false when it has none.
  bool writePanelToInstance(HostArtHandle art, int32_t n);
  // The constructor's values, the lengths meaning 6 and 16 points on the page, shown.
  void resetToDefaults();
};

ADMErr buildSplatterPanelLayout(ADMDialogRef dialog);
// The seed dialog ("Enter Random Seed", layout 16022); its user data is the panel.
ADMErr initSplatterSeedDialog(ADMDialogRef dialog);

// Turns the Splatter of one art object into plain art: its drops, without notes, below the
// art in their stacking order (appended to `drops`), and every Splatter instance removed.
// False when the expansion fails (the art keeps its effect).
bool detachSplatters(HostLiveEffectHandle effect, HostArtHandle art,
                     std::vector<HostArtHandle>& drops);

// The sliders' scales. Density: 0 .. 360 for 0.001 .. 999.999, 120 at 1. Lengths (points):
// log10(v + 1); back from a slider position the length is rounded to a step that suits
// the ruler units (`unit`, qxshared::unit) and kept within 0 .. `limit` points.
double densityToSlider(double density);
double densityFromSlider(double x);
double lengthToSlider(double points);
double lengthFromSlider(double x, double limit, int32_t unit);

// The flyout's procedures (the panel's dialog is the menu item's).
void onSplatterPanelMenu(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackSplatterPanelMenu(ADMItemRef item, ADMTrackerRef tracker);
void onApplySplatter(ADMItemRef item, ADMNotifierRef notifier);
// The flyout's fixed entries and the named settings after them (while the panel is built).
void setUpSplatterFlyout(SplatterPanel& panel);

}  // namespace vestora
