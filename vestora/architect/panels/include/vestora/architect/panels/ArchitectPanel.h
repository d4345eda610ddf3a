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
  // The swatch or its label was clicked: Alt resets to black, else the picker runs.
  void pickStrokeColor(bool reset);
};

ADMErr buildArchitectPanelLayout(ADMDialogRef dialog);
// The seed dialog ("Enter Random Seed", layout 16020); its user data is the panel.
ADMErr initArchitectSeedDialog(ADMDialogRef dialog);

}  // namespace vestora
