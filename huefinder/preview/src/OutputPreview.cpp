/*
 * Adds a submenu of three preview commands and runs the modal dialog behind them, changing the
 * document only for as long as the dialog is open. The menu item picked sets current_, which go()
 * turns into a mode. While the dialog runs, buildModePreview() reverts the last preview and builds
 * the next from a measurement and ink list that are kept between modes. Layers that would get in
 * the way are recorded once, adjusted for each preview that needs it and put back at the end. go()
 * has to reset this state before the dialog opens and restore the layers before it forgets their
 * count.
 */
#include "huefinder/preview/OutputPreview.h"

#include <cstring>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/PreviewAdjusters.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace huefinder {

namespace {

constexpr int32_t kSubmenuTextString = 17009;
constexpr int32_t kItemTextString = 17010;
constexpr const char* kViewModeGroup = "View Mode";
constexpr const char* kSubmenuKey = "Huefinder Output Preview";
constexpr int32_t kLayerScratchSlot = 1;
constexpr const char* kCommandNames[3] = {"Huefinder Quick Separations",
                                          "Huefinder Overprint Preview", "Huefinder Ink Coverage"};
constexpr const char* kHelpTopics[3] = {"hfnd2:08129747-21ff-4bb2-8510-f19f69cd3fba",
                                        "hfnd2:bc9819c6-87b5-45e2-b9a8-dad8c654ef1c",
                                        "hfnd2:da140e78-bad6-471b-a7cc-3b5da0800c4c"};

// A string resource read whole: the module's strings are lists of one entry.
std::string singleString(int32_t id) { return resourceString(id, 0, 256); }

// A missing getter or a failing call yields the fallback, and other answers are reduced to 0 or 1,
// so callers can compare and store them directly.
HostBool layerFlag(HostErr (*get)(HostLayerHandle, HostBool*), HostLayerHandle layer,
                   HostBool fallback) {
  HostBool value = fallback;
  if (get == nullptr || get(layer, &value) != 0) return fallback;
  return value != 0 ? 1 : 0;
}

void redraw() {
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

HostColor cmykColor(const std::array<double, 4>& v) {
  HostColor c{};
  c.kind = colorkind::kFour;
  c.c.four = {v[0], v[1], v[2], v[3]};
  return c;
}

}  // namespace

// One value serves the whole module. It is returned by reference so that callers can also set it,
// and it steers both the menu items here and the dialog's Generate Separations button.
int32_t& separationsDocumentState() {
  static int32_t state = 0;
  return state;
}

// A negative index asks for the submenu's title. The items use consecutive string resources, so
// index 2 reads 17012.
std::string SOutputPreview::menuText(int index) {
  return index < 0 ? singleString(kSubmenuTextString) : singleString(kItemTextString + index);
}

// An index outside 0 to 2, such as the -1 set while the submenu is being added, falls back to the
// first command's name.
const char* SOutputPreview::commandName() {
  return kCommandNames[current_ >= 0 && current_ < 3 ? current_ : 0];
}

// The submenu's own item has to exist before a group can be hung from it, and the group before the
// three items can join it by its key. An error in either of the first two steps ends the method
// before any command is added.
HostErr SOutputPreview::addMenuItems() {
  if (sAIMenu == nullptr) return hosterr::kSuiteNotFound;
  current_ = -1;
  const std::string title = menuText(-1);
  HostMenuItemHandle submenu = nullptr;
  if (const HostErr e = sAIMenu->AddMenuItem(
          context().self, kSubmenuKey, kViewModeGroup,
          pluginbase::HostString::fromPlatform(title.c_str()).get(), 0, &submenu))
    return e;
  HostMenuGroup group = nullptr;
  if (const HostErr e = sAIMenu->AddMenuGroupAsSubMenu(kSubmenuKey, 0, submenu, &group)) return e;
  submenu_ = submenu;
  HostErr result = 0;
  for (int i = 0; i < 3; ++i) {
    // commandName() takes no index but reads current_, so current_ has to move along with the
    // loop.
    current_ = i;
    const std::string text = menuText(i);
    HostMenuItemHandle item = nullptr;
    result = sAIMenu->AddMenuItem(context().self, commandName(), kSubmenuKey,
                                  pluginbase::HostString::fromPlatform(text.c_str()).get(),
                                  kHostMenuItemWantsUpdate, &item);
    // An item that could not be added has no handle to register, so its slot in items_ is left
    // alone and the loop goes on to the next command.
    if (result != 0) continue;
    sAIMenu->UpdateMenuItemAutomatically(item, kHostAutoEnable, 0, 0, 0, 0, kHostIfCMYKDocument, 0);
    items_[static_cast<size_t>(i)] = item;
  }
  return result;
}

void SOutputPreview::removeMenuItems() {
  SMenuAction::removeMenuItems();
  // The host keeps an item that opens a submenu; only the handle is forgotten.
  submenu_ = nullptr;
}

// This is more than a query: a match also makes the item's index current_, and that is how go()
// learns which command was picked. Without a match current_ keeps its value.
bool SOutputPreview::ownsMenuItem(HostMenuItemHandle item) {
  if (item == nullptr) return false;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item) {
      current_ = static_cast<int>(i);
      return true;
    }
  return false;
}

// Below state 3 nothing is touched, and the automatic rule registered in addMenuItems() decides
// whether the items are enabled. From 3 on they are disabled explicitly.
HostErr SOutputPreview::updateMenuItems() {
  if (sAIMenu == nullptr || separationsDocumentState() < 3) return 0;
  for (HostMenuItemHandle item : items_)
    if (item != nullptr) sAIMenu->DisableItem(item);
  return 0;
}

// A count of -1 means the layers have not been walked yet and 0 that none needed recording; both
// give null. Otherwise the records are fetched from the scratch slot by size on each call, so no
// pointer to them is kept.
const LayerPreviewState* SOutputPreview::savedLayers() const {
  if (savedCount_ <= 0) return nullptr;
  return static_cast<const LayerPreviewState*>(getScratchBuffer(
      sizeof(LayerPreviewState) * static_cast<size_t>(savedCount_), kLayerScratchSlot));
}

// Works in two phases. The walk over the layers happens once per dialog run, while savedCount_ is
// -1; applying the changes is repeated on each call, because buildModePreview() has reverted the
// previous preview by then. Walking again would record altered flags as if they were the user's
// own.
void SOutputPreview::prepareLayersForPreview() {
  const HostLayerSuite* layers = sHuefinderLayer;
  if (layers == nullptr) return;
  if (savedCount_ == -1) {
    savedCount_ = 0;
    HostLayerHandle layer = nullptr;
    if (layers->GetFirstLayer(&layer) != 0) layer = nullptr;
    while (layer != nullptr) {
      // The fallbacks describe an ordinary layer except for visibility: a layer whose visibility
      // cannot be read counts as hidden and is therefore not recorded.
      LayerPreviewState s{layer,
                          layerFlag(layers->GetLayerEditable, layer, 1),
                          layerFlag(layers->GetLayerVisible, layer, 0),
                          layerFlag(layers->GetLayerPrinted, layer, 1),
                          layerFlag(layers->GetLayerPreview, layer, 1),
                          layerFlag(layers->GetLayerIsTemplate, layer, 0)};
      // Only visible layers that differ from the ordinary are kept. A visible locked layer is
      // recorded, while a hidden one, or one that is editable, printed and previewed, is passed
      // over.
      if (s.visible != 0 && (s.editable == 0 || s.printed == 0 || s.preview == 0)) {
        // The slot is asked for one record more each time, which relies on it keeping the earlier
        // records as it grows. If no buffer comes back the walk stops, and what was recorded so
        // far is still used.
        auto* states = static_cast<LayerPreviewState*>(getScratchBuffer(
            sizeof(LayerPreviewState) * static_cast<size_t>(savedCount_ + 1), kLayerScratchSlot));
        if (states == nullptr) break;
        states[savedCount_++] = s;
      }
      HostLayerHandle next = nullptr;
      if (layers->GetNextLayer(layer, &next) != 0) next = nullptr;
      layer = next;
    }
  }
  if (savedCount_ <= 0) return;
  auto* states = const_cast<LayerPreviewState*>(savedLayers());
  if (states == nullptr) return;
  for (int32_t i = 0; i < savedCount_; ++i) {
    const LayerPreviewState& s = states[i];
    // Nonprinting layers and templates are hidden, as they would not reach the plates. The others
    // stay visible and are only unlocked or switched to preview where they were not already.
    if (s.printed == 0 || s.isTemplate != 0) {
      layers->SetLayerVisible(s.layer, 0);
      continue;
    }
    if (s.editable == 0) layers->SetLayerEditable(s.layer, 1);
    if (s.preview == 0) layers->SetLayerPreview(s.layer, 1);
  }
}

// Uses the same test as prepareLayersForPreview(), so each recorded layer gets back just the flags
// that were changed on it. With nothing recorded the loop is skipped, but the pending changes are
// still undone.
void SOutputPreview::restoreLayersAfterPreview() {
  const HostLayerSuite* layers = sHuefinderLayer;
  if (const LayerPreviewState* states = savedLayers(); layers != nullptr && states != nullptr) {
    for (int32_t i = 0; i < savedCount_; ++i) {
      const LayerPreviewState& s = states[i];
      if (s.printed == 0 || s.isTemplate != 0) {
        layers->SetLayerVisible(s.layer, s.visible);
        continue;
      }
      if (s.editable == 0) layers->SetLayerEditable(s.layer, 0);
      if (s.preview == 0) layers->SetLayerPreview(s.layer, 0);
    }
  }
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
}

void SOutputPreview::buildModePreview(OutputPreviewMode mode) {
  // Every preview starts from the document as it was.
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
  switch (mode) {
    case OutputPreviewMode::QuickSeparations:
      // The plates show through the view's overprint preview; the measurement names them.
      if (inkList_.inks.empty()) {
        if (measurement_.coverage.empty()) {
          redraw();
          measureInkCoverage(*this, -1, true);
        }
        inkList_ = buildInkList(measurement_);
      }
      prepareLayersForPreview();
      createPlateOverlays(inkList_);
      applyPlateVisibility(inkList_);
      redraw();
      break;
    case OutputPreviewMode::Overprint:
      redraw();
      // The layers are made ready first, so the overprint colours are applied with nonprinting
      // layers already hidden and locked ones opened.
      prepareLayersForPreview();
      applyOverprintPreview(cmykColor(settings_.overprintColor),
                            cmykColor(settings_.overprintWhiteColor), settings_.dim);
      redraw();
      break;
    case OutputPreviewMode::InkCoverage:
      if (measurement_.coverage.empty()) {
        redraw();
        measureInkCoverage(*this, -1, true);
      }
      // A measurement that found nothing leaves the document without a heat map. A negative
      // selectedInk_ stands for the composite and takes its own set of levels, while a single ink
      // takes the per-ink set.
      if (!measurement_.coverage.empty())
        drawCoverageHeatMap(
            *this, selectedInk_ < 0 ? settings_.inkLevels.composite : settings_.inkLevels.perInk,
            settings_.inkLevels.blend != 0);
      redraw();
      break;
  }
}

// The overlays made by buildModePreview() stay in place and only their visibility changes, so a
// click needs neither an undo nor a new measurement.
void SOutputPreview::inkEyeClicked(int32_t userValue, bool alt) {
  clickInkEye(inkList_, userValue, alt);
  applyPlateVisibility(inkList_);
  redraw();
}

// Runs one command from menu pick to clean-up. The dialog is modal, so everything after it sees
// the final settings and result.
HostErr SOutputPreview::go() {
  const int mode = current_ >= 0 && current_ < 3 ? current_ : 0;
  // 1. The mode's help topic to the companion's tray.
  pluginbase::showHelpTopic(kHelpTopics[mode]);
  // 2. Quick Separations shows the plates under overprint preview.
  if (mode == static_cast<int>(OutputPreviewMode::QuickSeparations) && sAIDocumentView != nullptr) {
    HostDocumentView view = nullptr;
    int16_t style = 0;
    // The conditions run in order: the style is read only from a view that was found, and it is
    // written only when the overprint flag is not yet set.
    if (sAIDocumentView->GetNthDocumentView(0, &view) == 0 &&
        sAIDocumentView->GetDocumentViewStyle(view, &style) == 0 &&
        (style & kOverprintPreviewStyle) == 0)
      sAIDocumentView->SetDocumentViewStyle(view, kOverprintPreviewStyle, kOverprintPreviewStyle);
  }
  // 3. Defaults, the profile's levels, then what the preferences hold.
  profileLevels_ = profileLevels();
  settings_ = readOutputPreviewPreferences();
  // 4. Nothing measured or overlaid yet.
  measurement_ = {};
  inkList_ = {};
  selectedInk_ = -1;
  // The -1 makes the first prepareLayersForPreview() of this run walk the layers; a 0 would claim
  // that there was nothing to record.
  savedCount_ = -1;
  // 5. Selection edges would draw over the preview.
  bool edgesOff = false;
  if (sAIDocumentView != nullptr) {
    HostBool edges = 0;
    // The flag is set only when edges were showing and hiding them succeeded, so edges the user
    // had off are not switched on afterwards. It also implies that the suite exists, which the
    // later restoring call relies on.
    if (sAIDocumentView->GetShowEdges(nullptr, &edges) == 0 && edges != 0 &&
        sAIDocumentView->SetShowEdges(nullptr, 0) == 0)
      edgesOff = true;
  }
  // 6. The dialog.
  result_ = Eve::runModalLayout(context().self, kOutputPreviewDialog, kOutputPreviewLayout,
                                initOutputPreviewDialog, reinterpret_cast<intptr_t>(this));
  // 7.-8. The measurement freed, edges back, layers back, every preview change reverted.
  measurement_ = {};
  inkList_ = {};
  if (edgesOff) sAIDocumentView->SetShowEdges(nullptr, 1);
  // Has to run before the count is reset, because savedLayers() returns null for -1 and the layers
  // would keep their preview flags.
  restoreLayersAfterPreview();
  savedCount_ = -1;
  // 9. The settings for the next run.
  writeOutputPreviewPreferences(settings_);
  // 10. The dialog's Generate Separations button.
  if (result_ == kGenerateSeparationsResult && moduleTables().generateSeparations != nullptr)
    moduleTables().generateSeparations();
  // A negative result is reported as an error; closing with Done or Generate Separations is not.
  return result_ < 0 ? hosterr::kBadParameter : 0;
}

}  // namespace huefinder
