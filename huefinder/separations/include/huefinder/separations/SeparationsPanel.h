// The Separations panel and its command. The panel works on the current document: in an
// ordinary CMYK document it offers "Generate Separations"; in a separations document it
// lists the plates with an eye each (Alt-click shows one plate alone, a single visible
// plate is drawn in black), the printer's-marks controls and "Release Separations". The
// command is the "Huefinder Separations" item of the maker's window group, which shows or
// hides the panel, and the listener that keeps the panel on the current document.
#pragma once

#include <cstdint>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "huefinder/shell/Huefinder.h"

namespace huefinder {

inline constexpr const char* kSeparationsPanelName = "HuefinderSeparationsDialog";
inline constexpr int32_t kSeparationsLayout = 16808;
inline constexpr int32_t kSeparationsPanelStyle = 3;
inline constexpr const char* kSeparationsCommand = "Huefinder Separations";

// The panel's items.
namespace sepitem {
inline constexpr int32_t kBanner = 611, kHelp = 612, kList = 140, kAddMarks = 300, kTrim = 301,
                         kRegistration = 302, kColor = 303, kBBoxLabel = 314, kBBox = 304,
                         kOffsetLabel = 317, kOffset = 307, kNoticeIcon = 285, kNotice = 287,
                         kButton = 141, kMenu = -5;
}  // namespace sepitem

// The list's rows: 0 the process group, 1.. the process plates, 5 the spot group, 6.. the
// spot plates.
inline constexpr int32_t kProcessGroupRow = 0, kSpotGroupRow = 5;

class SSeparations : public SMenuAction {
 public:
  SSeparations() : SMenuAction(1) {}
  HostErr addMenuItems() override;
  void removeMenuItems() override;
  const char* commandName() override { return kSeparationsCommand; }
  static const char* menuText() { return kSeparationsCommand; }
  HostErr go() override;
  HostErr notify(HostNotifierMessage* message) override;
  HostErr updateMenuItems() override;

  // Brings the panel up to the current document (nothing without a panel).
  void refreshPanel();

  // Start-up and shut-down: the panel built from its layout, and destroyed.
  void createPanel(HostPluginRef plugin);
  void destroyPanel();
  // Shown or hidden for the show-all notifier and the companion's request.
  void showPanel(bool show);

  ADMDialogRef panel() const { return panel_; }
  void setPanel(ADMDialogRef panel) { panel_ = panel; }
  HostPluginRef plugin() const { return plugin_; }
  int32_t alternativeHeight() const { return alternativeHeight_; }
  void setAlternativeHeight(int32_t height) { alternativeHeight_ = height; }
  bool releaseAsBlack() const { return releaseAsBlack_ != 0; }
  void setReleaseAsBlack(bool on) { releaseAsBlack_ = on ? 1 : 0; }

 private:
  ADMDialogRef panel_ = nullptr;
  HostNotifierHandle documentChanged_ = nullptr;
  HostNotifierHandle documentNew_ = nullptr;
  HostNotifierHandle selectionChanged_ = nullptr;
  HostNotifierHandle layerOptions_ = nullptr;
  int32_t alternativeHeight_ = 0;
  int32_t releaseAsBlack_ = 1;
  HostPluginRef plugin_ = nullptr;
};

// The module's instance.
SSeparations& separationsCommand();

// The panel's init procedure (the SSeparations object is the dialog's user data).
ADMErr separationsPanelInit(ADMDialogRef dialog);
// The layer of the only visible separation row; none when no row or several are visible.
HostLayerHandle singleVisibleSeparation(ADMListRef list);
// The units of the offset field for the document's ruler units.
int32_t offsetFieldUnits(int16_t rulerUnits);

}  // namespace huefinder
