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
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/StyleInstancePanelBase.h"
#include "vestora/settings/SettingsFolders.h"
#include "vestora/splatter/effect/SplatterEffectState.h"

namespace vestora {

ADMErr buildSplatterPanelLayout(ADMDialogRef dialog);

struct SplatterPanel : StyleInstancePanelBase<SplatterPanel, SplatterEffectState> {
  static constexpr int32_t kWidth = 240, kHeight = 358;
  static constexpr int32_t kSwatch = 35, kSeedButton = 38, kApplyButton = 39, kChooser = 40;
  static constexpr int32_t kLastItem = 40;
  // The named settings of the flyout, from entry kFirstSettingsEntry on.
  static constexpr int32_t kFirstSettingsEntry = 9;
  static constexpr EffectPanelTraits kTraits{
      "QX Splatter",  16021,        8662, 8162, kFirstSettingsEntry, buildSplatterPanelLayout,
      "QX Splatters", kApplyButton, -1};
  // Apply sends the panel's companion topic (the edit message's for a new instance).
  static constexpr const char* kApplyTopic = "vesd2:7c8d6ba2-ca4b-4b67-be2c-bc2b63d8ad2e";

  // What the last loading from the targets found besides the base's flags: a profile
  // differs (densityProfile ... angleProfile); the items shown blank.
  std::array<bool, 5> profileMixed{};
  std::array<bool, kLastItem + 1> blank{};

  SplatterPanel() : StyleInstancePanelBase(settingskind::kSplatter) {}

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
  // The art's Splatter instances: every one for index -1, else the one at `index`.
  std::vector<SplatterParams> readInstances(HostArtHandle art, int32_t index) const;
  // Every field the same (reals exactly, the colour by its values).
  static bool sameRecord(const SplatterParams& a, const SplatterParams& b);
  void refreshValues();
  void refreshUnits();
  // The swatch or its label was clicked: Alt resets to black, else the picker runs.
  void pickFillColor(bool reset) { pickSwatchColor(reset); }
  // The flyout's entries: 0 detach, 1 remove the selected art's instances, 3 the time
  // warning on again, 5 save, 6 manage, 8 the default settings, 9 on the named settings.
  void menuChosen(int32_t index);
  // Detach and remove enabled while a target carries the effect, "Reset Warning Dialog"
  // while the warning is off.
  void prepareMenu(ADMListRef list);
  // The constructor's values, the lengths meaning 6 and 16 points on the page, shown.
  void resetToDefaults();

  // What the base asks of the panel.
  pluginbase::ParamColor& swatchColor() { return params().fillColor; }
  void writeParameters(HostDictionaryRef dictionary) const;
  bool detachArt(HostArtHandle art, std::vector<HostArtHandle>& out, bool above) const;
  // The drops go below the art, whatever the instance's positioning.
  bool detachesAbove() const { return false; }
  bool firstDetachesAbove(HostArtHandle) const { return false; }
  bool writeSettings(QXFile& stream);
  void readSettings(QXFile& stream);
  void resetPanelState();
  void showPanelState() { refreshControls(); }
};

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

// The flyout's fixed entries and the named settings after them (while the panel is built).
void setUpSplatterFlyout(SplatterPanel& panel);

}  // namespace vestora
