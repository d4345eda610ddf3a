// The Output Preview command: the "Huefinder Output Preview" submenu of the host's View
// Mode group with its three items, each opening the Output Preview dialog in its mode.
// Every preview is a temporary change of the document, reverted when the dialog closes;
// the settings live in the host's preferences between runs.
#pragma once

#include <array>
#include <cstdint>

#include "huefinder/preview/InkMeasure.h"
#include "huefinder/preview/OutputPreviewDialog.h"
#include "huefinder/preview/OutputPreviewSettings.h"
#include "huefinder/preview/PlateOverlays.h"
#include "huefinder/shell/Huefinder.h"

namespace huefinder {

enum class OutputPreviewMode : int32_t { QuickSeparations = 0, Overprint = 1, InkCoverage = 2 };

inline constexpr int32_t kOutputPreviewLayout = 16807;
inline constexpr const char* kOutputPreviewDialog = "Huefinder Output Preview";
inline constexpr int32_t kGenerateSeparationsResult = 149;
// View style bit of overprint preview.
inline constexpr int16_t kOverprintPreviewStyle = 0x100;

// 0 until a separations document is being made; the Output Preview items are disabled in
// state 3.
int32_t& separationsDocumentState();

// A visible top-level layer that had to change for a preview, and what it was.
struct LayerPreviewState {
  HostLayerHandle layer;
  int32_t editable;
  int32_t visible;
  int32_t printed;
  int32_t preview;
  int32_t isTemplate;
};

class SOutputPreview : public SMenuAction {
 public:
  SOutputPreview() : SMenuAction(3) {}
  HostErr addMenuItems() override;
  bool isRecordable() override { return true; }
  void removeMenuItems() override;
  const char* commandName() override;
  // String 17010 + index; string 17009 for index -1.
  static std::string menuText(int index);
  bool ownsMenuItem(HostMenuItemHandle item) override;
  HostErr go() override;
  HostErr updateMenuItems() override;

  // Before each preview change: the first call saves and opens up the layers that would
  // hide art from the preview; the saved states are kept until the dialog closes.
  void prepareLayersForPreview();
  // The saved layer states back, then every change since the last undo point reverted.
  void restoreLayersAfterPreview();

  // Reverts the document's changes, then builds the mode's preview: the measurement for
  // Quick Separations and Ink Coverage (once per dialog), the overprint highlights, the
  // coverage heat map of the shown level set.
  void buildModePreview(OutputPreviewMode mode);
  // -1: Composite; else the index of a measured channel.
  int32_t selectedInk() const { return selectedInk_; }
  void setSelectedInk(int32_t ink) { selectedInk_ = ink; }
  OutputPreviewMode mode() const { return static_cast<OutputPreviewMode>(current_); }
  OutputPreviewSettings& settings() { return settings_; }
  const std::array<double, 4>& levelsOfProfile() const { return profileLevels_; }
  // A full measurement makes the last profile level the number of measured channels.
  void setFourthProfileLevel(double level) { profileLevels_[3] = level; }
  CoverageMeasurement& measurement() { return measurement_; }
  InkList& inkList() { return inkList_; }
  // An eye of the ink list clicked: the plates shown again as the list says.
  void inkEyeClicked(int32_t userValue, bool alt);
  int32_t savedLayerCount() const { return savedCount_; }
  const LayerPreviewState* savedLayers() const;
  HostMenuItemHandle submenuItem() const { return submenu_; }
  int32_t dialogResult() const { return result_; }

  // The open dialog's own state.
  OutputPreviewDialogState dialog;

 private:
  HostMenuItemHandle submenu_ = nullptr;
  OutputPreviewSettings settings_ = defaultOutputPreviewSettings();
  std::array<double, 4> profileLevels_{};
  CoverageMeasurement measurement_;
  InkList inkList_;
  int32_t selectedInk_ = -1;
  int32_t savedCount_ = -1;
  int32_t result_ = 0;
};

}  // namespace huefinder
