// What the main panel's two sources share: item ids, the banner offset and small item
// helpers.
#pragma once

#include "QXDM/ADMSuites.h"
#include "vestora/panels/VestoraPanels.h"

namespace vestora::mainpanel {

namespace item {
inline constexpr int32_t kUnitsField = 1, kResolutionLabel = 2, kResolution = 3, kPpi = 4,
                         kCustomRes1 = 5, kCustomRes2 = 6, kFirstEffect = 7, kFirstFavorite = 15,
                         kCurrentEffectLabel = 19, kChooser = 20, kContourArea = 21,
                         kCurveMode = 22, kMapMode = 23, kFirstPreset = 24, kNotInstalled = 28,
                         kHideSection = 29, kFirstSeparator = 30, kLastSeparator = 33,
                         kPanelMenu = -5;
}

// Tracker actions of the dialog manager.
inline constexpr int32_t kButtonDown = 2, kButtonUp = -2, kMouseEntered = 11, kMouseExited = -11;
inline constexpr const char* kUserChanged = "ADM User Changed Notifier";
inline constexpr int32_t kAddPresetCursor = 16030;

inline int32_t bannerOffset(const VestoraPanels& p) { return p.showPanelBanners() ? 16 : 0; }
inline ADMItemRef panelItem(const VestoraPanels& p, int32_t id) {
  return p.mainPanel ? admDialogSuite->GetItem(p.mainPanel, id) : nullptr;
}
inline void enableItem(const VestoraPanels& p, int32_t id, bool on) {
  if (ADMItemRef i = panelItem(p, id)) admItemSuite->Enable(i, on ? 1 : 0);
}
inline void showItem(const VestoraPanels& p, int32_t id, bool on) {
  if (ADMItemRef i = panelItem(p, id)) admItemSuite->Show(i, on ? 1 : 0);
}
inline void redrawItem(const VestoraPanels& p, int32_t id) {
  if (ADMItemRef i = panelItem(p, id)) admItemSuite->Invalidate(i);
}
inline bool userChanged(ADMNotifierRef n) {
  return admNotifierSuite->IsNotifierType(n, kUserChanged) != 0;
}
bool altDown();
bool shiftDown();
bool ctrlDown();

// Sets the panel's local size (width 240, the height of its state).
void resizeMainPanel(VestoraPanels& p);
// Takes a new expansion state (0 full, 1 collapsed): the size and, when `toHost`, the host
// panel's current state follow; the plug-in hears of it.
void setPanelExpansion(VestoraPanels& p, int32_t expansion, bool toHost);

// Creation of the resolution row, favourite buttons and contour section (their
// procedures live with them).
void createResolutionRow(VestoraPanels& p, ADMDialogRef dialog);
void createFavoriteButtons(VestoraPanels& p, ADMDialogRef dialog);
void createContourSection(VestoraPanels& p, ADMDialogRef dialog);
void showAlert(const char* text);

}  // namespace vestora::mainpanel
