// The document's raster-effects settings (its dictionary entry "AI Auto Rasterize" with
// the resolution "dpi." and the padding "padd"), the main panel's resolution and unit
// fields that follow them, and the host notifications on which Vestora refreshes its panel
// and on-canvas editors.
//
// The document scale factor is the plug-in object's scale of the current document (1 for
// ordinary documents).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace vestora {

// 72, or 72 x scale without the entry, or the stored "dpi.".
int32_t getDocumentRasterResolution(double documentScale);
// Clamped to scale..2400 x scale (both truncated); written only into an existing entry.
void setDocumentRasterResolution(int32_t value, double documentScale);
// 36, or 36 / scale without the entry, or the stored "padd".
double getDocumentRasterPadding(double documentScale);
// Clamped to 0..720 / scale; written only into an existing entry.
void setDocumentRasterPadding(double value, double documentScale);

// What the refresh does to the main panel and the editors; the plug-in object fills it.
// Empty entries do nothing.
struct PanelRefresh {
  bool panelExists = false;  // the main panel has been made
  bool* vestoraToolSelected = nullptr;
  int32_t* selectionNotificationsToIgnore = nullptr;
  std::function<void()> clearToolHitState;
  std::function<void()> rebuildTargetEditors;  // also invalidates the annotations
  std::function<bool()> hasFreeDistortEditor;
  std::function<void()> updateMainPanelState;
  std::function<void()> updateViewZoom;
  // Main panel items: the resolution field (item 3) and its neighbours (items 2 and 4),
  // and the distance field (item 1).
  std::function<void(int32_t resolution, bool enabled)> showResolution;
  std::function<void(int32_t unitCode, int32_t precision)> setDistanceUnits;
  double documentScale = 1.0;
};

// Item 3 shows the resolution at scale 1 with items 2 to 4 enabled, or 72 disabled
// without a document.
void updatePanelResolutionText(const PanelRefresh& panel);
// Item 1 takes the ruler units (precision 4 for codes 2, 4, 13, 14, 15, 16, else 3).
void updatePanelDistanceUnits(const PanelRefresh& panel);
// Acts on one notification by its notifier's type name; answers 0.
int32_t refreshPanelOnNotification(std::string_view notifier, PanelRefresh& panel);

}  // namespace vestora
