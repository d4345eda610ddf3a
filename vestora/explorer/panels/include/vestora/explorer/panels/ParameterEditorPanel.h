// The Live Effect Parameter Editor panel: the catalogued live effects of the targeted art
// with the chosen effect, copy and parameter, the parameter's value (or a summary of the
// disagreeing values), the controls that change it in every target, Sync to the key object
// and Remove. The model and the edits are ParameterEditorModel's.
//
// The dialog's user data is the panel (ParameterEditorPanel::of finds it again).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "vestora/explorer/editor/ParameterEditorModel.h"

namespace vestora {

struct ParameterEditorPanel {
  static constexpr int32_t kWidth = 240, kHeight = 200;

  ADMDialogRef dialog = nullptr;
  ParameterEditorModel model;
  const std::vector<EffectCatalogueEntry>* catalogue = nullptr;

  // What the message area says: 0 no targeted art, 1 no catalogued effect, 2 nothing.
  int32_t message = 0;
  size_t selectedEffect = 0;
  std::string selectedEffectName;
  size_t selectedParam = 0;
  std::string selectedParamName;
  int32_t rememberedCopy = 0;
  bool colourMixed = false;
  // The radio pair's layout needs the widths of the two-choice names: updates wait until
  // the message area has been drawn once and measured them.
  bool namesMeasured = false;
  bool refreshPending = false;
  std::unordered_map<std::string, int32_t> nameWidths;

  // The Sync Effect Copies dialog: the copy it copies from, and its preview box's last
  // state ("PESyncEffectCopiesPreview").
  int32_t syncSourceCopy = 0;
  bool previewSync = true;
  bool previewShown = false;

  bool banners = false;
  bool helpButtons = false;
  double uiSizeFactor = 1;
  char decimalSeparator = '.';
  std::function<void()> selectTool;  // the panel has no tool of its own
  // The host's colour picker on a colour; true when the user accepted it.
  std::function<bool(HostColor&)> pickColor;

  static ParameterEditorPanel* of(ADMDialogRef d);
  ADMItemRef item(int32_t id) const;

  // Rebuilds the editor from the targeted art (only while the panel is visible).
  void updateFromSelection();
  void refreshSyncButton();
  void refreshUnits();
  void itemChanged(int32_t id);
  // After the message area's first drawing.
  void measureNames(ADMDrawerRef drawer);
  // The flyout's entry 0: the Sync Effect Copies dialog (modal, "VestoraPESyncEffectCopiesDLOG",
  // layout 16036); answers the item that ended it.
  std::function<int32_t(ParameterEditorPanel&)> runSyncCopies;
  void flyoutChosen(int32_t index);
  // The dialog's work: the preview made or withdrawn, and the sync.
  void previewCopies(bool on);
  void syncCopies();

 private:
  void fillEffectPopup();
  void fillCopyPopup();
  void decideCopyWarning(int32_t low, int32_t high);
  void fillParameterPopup();
  void fillValuePopup();
  void showValueControls();
  void showSummary();
  void refreshChosen();
  EditorRow* row();
};

ADMErr buildParameterEditorLayout(ADMDialogRef dialog);
// The Sync Effect Copies dialog's initialisation; its user data is the panel.
ADMErr initSyncCopiesDialog(ADMDialogRef dialog);

}  // namespace vestora
