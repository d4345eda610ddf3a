// The layer comp commands (create, duplicate, edit, update, delete, move, apply, step,
// unify, restore, clear a warning), the bookkeeping of the current comp and of each
// document's last state, the reactions to the host's notices, and the recorded actions.
// What the panel and the dialogs do for a command comes through LayerCompUi.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tracewise/layer_comps/LayerComp.h"

namespace tracewise {

// What the name dialog is handed and answers (the proposal in, the entered name and the
// two capture boxes out).
struct LayerCompNameRequest {
  std::u16string proposed, entered;
  bool capturesCenter = false, capturesZoom = false;
};

struct LayerCompUi {
  std::function<void()> rebuildEntries{}, redrawList{}, updateControls{}, disableControls{};
  std::function<void(const std::vector<size_t>& rows)> selectRows{};
  // New Layer Comp's dialog; true for OK.
  std::function<bool(LayerCompNameRequest&)> nameDialog{};
  // The edit dialog on a comp: true for OK, with the capture boxes written into the comp.
  std::function<bool(LayerComp&, std::u16string& entered)> editDialog{};
  // The broken-comp warning; true for OK.
  std::function<bool()> warningDialog{};
  std::function<void(const char* text)> alert{};
  // Isolation, pattern or symbol editing, or another layer list shown.
  std::function<bool()> blocked{};
  // "Don't show again" was chosen in the broken-comp warning (the preference).
  std::function<bool()> warningSuppressed{};
};

// The actions' events and codes.
inline constexpr const char* kApplyCompEvent = "brivel_tracewise_lcapplycomp";
inline constexpr const char* kSetZoomCenterEvent = "brivel_tracewise_lcsetzoomcenter";
inline constexpr int32_t kApplyCompCode = 10, kSetZoomCenterCode = 21;

class LayerCompCommands {
 public:
  LayerCompCommands(LayerCompsState& state, LayerCompUi& ui) : s_(state), ui_(ui) {}

  // -2 without comps, -1 when none is current.
  int64_t currentLayerCompIndex() const;
  bool layerCompsBlocked() const { return ui_.blocked && ui_.blocked(); }
  void setCurrentLayerComp(size_t index);
  void clearCurrentLayerComp();
  void captureLastDocumentState();
  void restoreLastDocumentState();
  bool checkCurrentLayerCompView();
  void refreshLayerCompsPanel();

  bool newLayerComp();
  void duplicateLayerComp();
  void editSelectedLayerComp();
  void updateSelectedLayerComps();
  void deleteSelectedLayerComps();
  void moveSelectedLayerComps(bool up);
  void stepLayerComp(bool previous);
  void applySelectedLayerComp(bool shift);
  void restoreCommand();
  void unifyLayerCompViews();
  void clearBrokenFlag(size_t index, bool alt, HostPluginRef plugin);

  bool layerCompNameExists(const std::u16string& name) const;
  void deleteLayerCompByName(const std::u16string& name);
  void rebuildCycleList();

  // Playback of a recorded event by its "code" and "indx".
  void playBack(int32_t code, int64_t index);

  // The host's notices.
  void onLayerSet() { refreshLayerCompsPanel(); }
  void onLayerOptions();
  void onDocumentChanged() { reloadLayerComps(s_); }
  void onViewChanged() { checkCurrentLayerCompView(); }
  void onBeforeSave() { s_.ignoreNextLayerOptions = true; }
  void onAfterUndoOrRedo();

 private:
  void store() const { storeLayerCompsInDocument(s_.layerComps); }
  void makeOnlyCurrent(size_t index);
  void record(const char* event, int32_t code, int64_t index) const;
  static void call(const std::function<void()>& f) {
    if (f) f();
  }

  LayerCompsState& s_;
  LayerCompUi& ui_;
};

// "Sky copy" or "Sky copy 3": a name whose duplicate numbers on from its base.
bool nameEndsWithCopySuffix(const std::u16string& name);

}  // namespace tracewise
