// The Architect's panel, its editor: the items that show and change the panel state and
// the chosen instance of the targeted art, the stroke-colour swatch, the seed button with
// its dialog, the instance chooser and the loading from the selection.
//
// The dialog's user data is the panel (ArchitectPanel::of finds it again); what it shares
// with the Splatter panel is StyleInstancePanelBase's.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "vestora/architect/effect/ArchitectEffectState.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/StyleInstancePanelBase.h"
#include "vestora/settings/SettingsFolders.h"

namespace vestora {

ADMErr buildArchitectPanelLayout(ADMDialogRef dialog);

struct ArchitectPanel : StyleInstancePanelBase<ArchitectPanel, ArchitectEffectState> {
  static constexpr int32_t kWidth = 240, kHeight = 521;
  static constexpr int32_t kLengthField = 22, kSwatch = 26, kStyledEndField = 37, kSeedButton = 40,
                           kApplyButton = 47, kChooser = 48;
  static constexpr int32_t kLastItem = 48;
  // The named settings of the flyout, from entry kFirstSettingsEntry on.
  static constexpr int32_t kFirstSettingsEntry = 7;
  static constexpr EffectPanelTraits kTraits{
      "QX Architect",  16019,        8660, 8160, kFirstSettingsEntry, buildArchitectPanelLayout,
      "QX Architects", kApplyButton, -1};
  // Apply sends the effect's help topic.
  static constexpr const char* kApplyTopic = "vesd2:a526d48e-3279-449c-9d54-e359b17a229a";

  // The items shown blank by the last loading from the targets; the end styles it met.
  std::array<bool, kLastItem + 1> blank{};
  bool someEndNormal = false, someEndDashed = false;

  ArchitectPanel() : StyleInstancePanelBase(settingskind::kArchitect) {}

  // A value item the user changed: the panel state, the items that follow it and the key
  // in the targets' instances at the instance index.
  void itemChanged(int32_t id);
  // Every item from the panel state, each known unless `blank` says its field differs.
  void showValues();
  // The enabling and showing rules of the items that depend on others.
  void applyEnabling();
  // Loads the panel from the targeted art (only while the dialog is visible).
  void updateFromSelection();
  // The art's Architect instances: every one for index -1, else the one at `index`.
  std::vector<ArchitectParams> readInstances(HostArtHandle art, int32_t index) const;
  // Every field the same (reals exactly, the colour by its values).
  static bool sameRecord(const ArchitectParams& a, const ArchitectParams& b);
  void refreshValues();
  void refreshUnits();
  // The flyout's entries: 0 detach, 1 remove the selected art's instances, 3 save, 4
  // manage, 6 the default settings, 7 on the named settings.
  void menuChosen(int32_t index);
  void prepareMenu(ADMListRef list) { enableCarryingEntries(list); }
  // The swatch or its label was clicked: Alt resets to black, else the picker runs.
  void pickStrokeColor(bool reset) { pickSwatchColor(reset); }

  // What the base asks of the panel.
  pluginbase::ParamColor& swatchColor() { return params().strokeColor; }
  void writeParameters(HostDictionaryRef dictionary) const;
  bool detachArt(HostArtHandle art, std::vector<HostArtHandle>& out, bool above) const;
  bool detachesAbove() { return params().positioning == 0; }
  // Detach All: the first instance's positioning says where all the extensions go.
  bool firstDetachesAbove(HostArtHandle art) const;
  bool writeSettings(QXFile& stream);
  void readSettings(QXFile& stream);
  void resetPanelState();
  void showPanelState();
};

// The seed dialog ("Enter Random Seed", layout 16020); its user data is the panel.
ADMErr initArchitectSeedDialog(ADMDialogRef dialog);

// Turns the Architect of one art object into plain art: its extension paths, without
// notes, above the art (`above`) or below it (appended to `detached`), and every Architect
// instance removed. False when the expansion fails (the art keeps its effect).
bool detachArchitect(HostLiveEffectHandle effect, HostArtHandle art,
                     std::vector<HostArtHandle>& detached, bool above);
// The flyout's fixed entries and the named settings after them (while the panel is built).
void setUpArchitectFlyout(ArchitectPanel& panel);

}  // namespace vestora
