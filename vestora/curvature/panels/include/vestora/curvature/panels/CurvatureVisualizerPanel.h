// The Curvature Visualizer's panel, its editor: the items that show and change the panel
// state and the chosen instance of the targeted art, the colour-scheme swatch with its
// picker over the document's gradients, the instance chooser, the loading from the
// selection, and the commands that apply, detach and remove the effect.
//
// The dialog's user data is the panel (CurvatureVisualizerPanel::of finds it again).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "vestora/curvature/effect/CurvatureVisualizerParameters.h"

namespace vestora {

struct CurvatureVisualizerPanel {
  static constexpr int32_t kWidth = 240, kHeight = 231;
  static constexpr int32_t kApplyButton = 18, kChooser = 19, kSchemeSwatch = 7;

  // The effect's state (the panel state, the instance index, the largest count).
  CurvatureVisualizerState* effect = nullptr;
  ADMDialogRef dialog = nullptr;

  // Document and preferences, as the module has them when the panel is built or loaded.
  double documentScale = 1;
  int32_t colorModel = 2;  // 1 RGB, else CMYK
  bool banners = false;
  bool helpButtons = false;
  bool documentOpen = false;

  bool valuesMixed = false;
  bool schemeMixed = false;
  bool pickerCancelled = false;
  int32_t pickerListIndex = 0;
  // The preview of the panel state's scheme, and the picker's entries' previews (while the
  // picker is open).
  ADMImageRef preview = nullptr;
  std::vector<ADMImageRef> pickerImages;

  // The module's services: the picker as a modal dialog (the item that ended it); the
  // preview of a gradient paint in an image; a help topic to the companion application;
  // art just given the effect (the shell's list of freshly applied art).
  std::function<int32_t(CurvatureVisualizerPanel&)> runPicker;
  std::function<void(const HostColor& paint, ADMImageRef image)> renderPreview;
  std::function<void(const char* topic)> showHelpTopic;
  std::function<void(HostArtHandle art)> freshlyApplied;
  std::function<void()> selectTool;  // the panel has no tool of its own

  CurvatureVisualizerPanel() = default;
  CurvatureVisualizerPanel(const CurvatureVisualizerPanel&) = delete;
  CurvatureVisualizerPanel& operator=(const CurvatureVisualizerPanel&) = delete;
  ~CurvatureVisualizerPanel();

  static CurvatureVisualizerPanel* of(ADMDialogRef d);
  ADMItemRef item(int32_t id) const;
  CurvatureVisualizerParams& params() { return effect->panel; }

  // A value item (3 to 19) the user changed: the panel state, the items that follow it and
  // the targets' instances at the instance index.
  void itemChanged(int32_t id);
  // The slider (item 2), on every notification: rounded to tens, shown in item 3; the
  // targets are written only when `userChanged`.
  void sliderMoved(bool userChanged);
  // Loads the panel from the targeted art (only while the dialog is visible).
  void updateFromSelection();
  // The items from the panel state, each known unless `mixed` says its field differs.
  void showValues(const bool mixed[10]);
  // "No limit" beside the limit value while limit length is off (known), else nothing.
  void showLimitState(bool mixed);
  void refreshColorSwatch();
  void refreshUnits();
  // The colour-scheme picker ran (from the swatch's tracking).
  void pickScheme();

  // Item 18 (Shift: detached at once; Shift and Alt: the applied art selected).
  void apply(bool shift, bool alt);
  // The flyout's entries: 0 detach, 1 remove the selected art's instances.
  void menuChosen(int32_t index);
  // Whether a targeted art carries the effect (the flyout's entries are enabled then).
  bool targetsCarryEffect();
};

ADMErr buildCurvatureVisualizerPanelLayout(ADMDialogRef dialog);
// The picker ("CVGradientPickerDLOG", layout 16031); its user data is the panel.
ADMErr initColorSchemePicker(ADMDialogRef dialog);

// Turns the Curvature Visualizer of one art object into plain art: its visualisation
// groups, without notes, below the art in their stacking order (appended to `detached`),
// and the effect removed. False when the expansion fails (the art keeps its effect).
bool detachCurvatureVisualizer(HostLiveEffectHandle effect, HostArtHandle art,
                               std::vector<HostArtHandle>& detached);

}  // namespace vestora
