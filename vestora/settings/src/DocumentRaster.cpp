/*
 * Reads and writes a resolution and a padding in the document's "AI Auto Rasterize" dictionary,
 * and keeps a panel in step with host notifications. Each getter or setter opens the dictionary
 * for one call through AutoRasterize. Resolution defaults and limits grow with the document scale,
 * padding ones shrink with it, and the panel text divides the scale out again. Notifications enter
 * through refreshPanelOnNotification, which matches the name and then runs whichever PanelRefresh
 * callbacks are set.
 */
#include "vestora/settings/DocumentRaster.h"

#include <algorithm>
#include <cmath>

#include "host/Notifiers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ViewState.h"

namespace vestora {

namespace {

constexpr const char* kAutoRasterizeKey = "AI Auto Rasterize";
constexpr const char* kResolutionKey = "dpi.";
constexpr const char* kPaddingKey = "padd";
constexpr int32_t kDefaultResolution = 72;
constexpr double kDefaultPadding = 36.0;

// Turns NaN, infinite, zero and negative scales into 1.0, so that callers can divide by the
// result.
double usableScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0; }

// The document's "AI Auto Rasterize" dictionary, released with the scope.
class AutoRasterize {
 public:
  // Both handles may stay null: with no document open, a suite missing or no such entry. Users
  // must test get() before touching the dictionary.
  AutoRasterize() {
    if (!qxshared::documentOpen() || !sAIDocument || !sAIDictionary) return;
    if (sAIDocument->GetDictionary(&document_) != 0) {
      // Set back to null after a failed call so that the destructor does not release it.
      document_ = nullptr;
      return;
    }
    if (sAIDictionary->GetDictionaryEntry(document_, sAIDictionary->Key(kAutoRasterizeKey),
                                          &entry_) != 0)
      entry_ = nullptr;
  }
  ~AutoRasterize() {
    if (entry_) sAICountedObject->Release(entry_);
    if (document_) sAICountedObject->Release(document_);
  }
  AutoRasterize(const AutoRasterize&) = delete;
  AutoRasterize& operator=(const AutoRasterize&) = delete;
  HostDictionaryRef get() const { return entry_; }

 private:
  HostDictionaryRef document_ = nullptr;
  HostDictionaryRef entry_ = nullptr;
};

}  // namespace

int32_t getDocumentRasterResolution(double documentScale) {
  if (!qxshared::documentOpen()) return kDefaultResolution;
  // The scaled default stands when no dictionary is found; a scale of 2 gives 144.
  int32_t value = static_cast<int32_t>(kDefaultResolution * usableScale(documentScale));
  AutoRasterize settings;
  if (settings.get())
    sAIDictionary->GetIntegerEntry(settings.get(), sAIDictionary->Key(kResolutionKey), &value);
  return value;
}

void setDocumentRasterResolution(int32_t value, double documentScale) {
  const double scale = usableScale(documentScale);
  // The limits scale too: at a scale of 2 the accepted values run from 2 to 4800.
  const auto low = static_cast<int32_t>(scale);
  const auto high = static_cast<int32_t>(2400 * scale);
  if (value < low) value = low;
  else if (value > high) value = high;
  AutoRasterize settings;
  if (settings.get())
    sAIDictionary->SetIntegerEntry(settings.get(), sAIDictionary->Key(kResolutionKey), value);
}

double getDocumentRasterPadding(double documentScale) {
  if (!qxshared::documentOpen()) return kDefaultPadding;
  // Padding goes the other way from resolution: a scale of 2 turns the default 36 into 18.
  double value = kDefaultPadding / usableScale(documentScale);
  AutoRasterize settings;
  if (settings.get())
    sAIDictionary->GetRealEntry(settings.get(), sAIDictionary->Key(kPaddingKey), &value);
  return value;
}

void setDocumentRasterPadding(double value, double documentScale) {
  // NaN fails both comparisons below and would be stored as it is.
  if (std::isnan(value)) return;
  // At a scale of 2 the largest padding is 360; an infinite value ends at this limit too.
  const double high = 720 / usableScale(documentScale);
  value = value < 0 ? 0 : std::min(value, high);
  AutoRasterize settings;
  if (settings.get())
    sAIDictionary->SetRealEntry(settings.get(), sAIDictionary->Key(kPaddingKey), value);
}

void updatePanelResolutionText(const PanelRefresh& panel) {
  if (!panel.panelExists || !panel.showResolution) return;
  if (!qxshared::documentOpen()) {
    panel.showResolution(kDefaultResolution, false);
    return;
  }
  const double scale = usableScale(panel.documentScale);
  // Undoes the scaling, so a stored 144 at a scale of 2 shows as 72; a fraction is cut off.
  panel.showResolution(static_cast<int32_t>(getDocumentRasterResolution(scale) / scale), true);
}

void updatePanelDistanceUnits(const PanelRefresh& panel) {
  if (!panel.panelExists || !panel.setDistanceUnits) return;
  const int32_t units = qxshared::getRulerUnits();
  const bool fine = units == 2 || units == 4 || (units >= 13 && units <= 16);
  panel.setDistanceUnits(units, fine ? 4 : 3);
}

int32_t refreshPanelOnNotification(std::string_view notifier, PanelRefresh& panel) {
  auto run = [](const std::function<void()>& f) {
    if (f) f();
  };
  // Read once, before any callback runs, so one notification is handled with one answer.
  const bool toolSelected = panel.vestoraToolSelected && *panel.vestoraToolSelected;
  auto rebuildForTool = [&] {
    run(panel.clearToolHitState);
    run(panel.rebuildTargetEditors);
    updatePanelResolutionText(panel);
  };
  if (notifier == host::notifier::kArtSelectionChanged ||
      notifier == host::notifier::kArtPropertiesChanged ||
      notifier == host::notifier::kCommandAfterLock ||
      notifier == host::notifier::kCommandAfterUnlockAll) {
    // Each of these notifications uses up one count. With the counter at 2, as renderColorChip
    // leaves it, the next two are swallowed and the third is handled.
    if (panel.selectionNotificationsToIgnore && *panel.selectionNotificationsToIgnore > 0) {
      --*panel.selectionNotificationsToIgnore;
      return 0;
    }
    if (toolSelected) rebuildForTool();
    run(panel.updateMainPanelState);
  } else if (notifier == host::notifier::kCommandAfterUndo ||
             notifier == host::notifier::kCommandAfterRedo) {
    // Undo and redo leave the ignore counter alone, and without the tool selected they change
    // nothing.
    if (toolSelected) {
      rebuildForTool();
      run(panel.updateMainPanelState);
    }
  } else if (notifier == host::notifier::kDocumentOpened ||
             notifier == host::notifier::kDocumentClosed ||
             notifier == host::notifier::kDocumentChanged) {
    // Zoom and units need a document; the resolution text below is refreshed even after the last
    // one closes, to show the default with false.
    if (qxshared::documentOpen()) {
      run(panel.updateViewZoom);
      updatePanelDistanceUnits(panel);
    }
    updatePanelResolutionText(panel);
  } else if (notifier == host::notifier::kLayerSet || notifier == host::notifier::kCurrentLayer) {
    updatePanelResolutionText(panel);
  } else if (notifier == host::notifier::kDocumentViewChanged ||
             notifier == host::notifier::kDocumentViewStyleActiveViewChanged) {
    run(panel.updateViewZoom);
  } else if (notifier == host::notifier::kPreferenceChanged ||
             notifier == host::notifier::kDocumentRulerUnitChanged) {
    updatePanelResolutionText(panel);
    updatePanelDistanceUnits(panel);
  } else if (notifier == host::notifier::kDocumentRulerOriginChanged) {
    if (panel.hasFreeDistortEditor && panel.hasFreeDistortEditor()) run(panel.rebuildTargetEditors);
  }
  return 0;
}

}  // namespace vestora
