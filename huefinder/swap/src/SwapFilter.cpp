// Swap Channels as a filter (its dialog on "Get Parameters", its run on "Go"), the replay of
// its recorded steps and of the menu commands, and the live effect's dialog and render.
#include "huefinder/swap/SwapFilter.h"

#include <cstring>
#include <string>
#include <vector>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/swap/SwapChannels.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/FilterRuns.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/artkit/BinaryStream.h"

namespace huefinder {

namespace {

// Answers the host's messages for the swap filter and its live effect by steering the adjusters
// held in moduleTables(). For the filter, the parameter block in the message carries the settings:
// handleFilterParameters writes the dialog's choices into it and handleFilterGo reads them back
// before changing art. handleDoAction rebuilds such a block from recorded parameters and calls the
// same two in that order, or passes a menu command to handleMenuGo. The live effect keeps its
// settings in a dictionary, which handleEditParameters writes and handleGoLive reads. The
// adjusters and context() outlive a message, so the colour model and the parameters are set afresh
// before stored settings are read over them.
constexpr const char* kDialogName = "Huefinder Dialog";
// The dialog state a run is recorded with when it offers its dialog on replay.
constexpr int32_t kDialogOnReplay = 3;
constexpr HostErr kOutOfMemory = hostCode("!MEM");

// A null filter is refused before the comparison, so it can't match an adjuster whose own handle
// is still null.
qxadjust::SAdjustmentCore* byFilter(HostFilter filter) {
  qxadjust::SAdjustmentCore* first = moduleTables().filterAdjuster;
  return first != nullptr && filter != nullptr && first->filterHandle() == filter ? first : nullptr;
}

// The render instance for the module's effect or for the one under the legacy name.
qxadjust::SAdjustmentCore* byEffect(HostLiveEffectHandle effect) {
  qxadjust::SAdjustmentCore* run = moduleTables().runAdjuster;
  // The null test has to come first: a null effect would otherwise equal a liveEffectHandle() or
  // legacyEffect() that is null, and an unknown message would be rendered.
  if (run == nullptr || effect == nullptr) return nullptr;
  return run->liveEffectHandle() == effect || legacyEffect() == effect ? run : nullptr;
}

// A missing document suite or a failing call counts as no text focus, which sends the callers down
// the art selection path.
bool textFocus() {
  HostBool focus = 0;
  return sAIDocument != nullptr && sAIDocument->HasTextFocus(&focus) == 0 && focus != 0;
}

// The stored model is set to -1 before the read, so a value from an earlier message can't survive
// if the read leaves the field alone. The handlers below call this ahead of
// parametersChanged(true).
void refreshColourModel() {
  context().colorModel = -1;
  readDocumentColorModel();
}

void readParameterBlock(qxadjust::SAdjustmentCore& adjuster, HostMdMemoryHandle block) {
  qxadjust::readFilterParameterBlock(adjuster, sHuefinderMdMemory, block);
}

// The parameters written into the handle (resized, or made when there is none). A handle
// that cannot be had answers '!MEM', and the caller must not go on with stale parameters.
HostErr writeParameterBlock(qxadjust::SAdjustmentCore& adjuster, HostMdMemoryHandle& block) {
  // The stream is written twice. This first pass has no memory attached and serves only to learn
  // the length from position(); the second writes into the locked block. Both passes must produce
  // the same number of bytes, so writeStream must not depend on anything that changes between
  // them.
  qxartkit::PMemory counter;
  adjuster.writeStream(counter);
  const size_t size = static_cast<size_t>(counter.position());
  size_t current = 0;
  if (block == nullptr) {
    // The new handle goes out through the reference into the caller's message, and the caller's
    // side has to dispose of it. On failure it is put back to null, so nobody disposes of a
    // half-made one.
    if (sHuefinderMdMemory->MdMemoryNewHandle(size, &block) != 0 || block == nullptr) {
      block = nullptr;
      return kOutOfMemory;
    }
  } else if (sHuefinderMdMemory->MdMemoryGetSize(block, &current) != 0 || current != size) {
    // Only a differing or unreadable size gets here: a 40 byte block is resized when the
    // parameters now take 64, and one that already holds 64 is reused as it is.
    if (sHuefinderMdMemory->MdMemoryResize(block, size) != 0) return kOutOfMemory;
  }
  void* memory = nullptr;
  if (sHuefinderMdMemory->MdMemoryLock(block, &memory) != 0 || memory == nullptr)
    return kOutOfMemory;
  qxartkit::PMemory stream;
  stream.attach(memory, size);
  adjuster.writeStream(stream);
  sHuefinderMdMemory->MdMemoryUnLock(block);
  return 0;
}

// The walk starts at the parent, so the art's own selection doesn't count, and it climbs through
// all levels: a path two groups below a selected group is still found. A parent whose attributes
// can't be read is passed over and the climb goes on.
bool insideSelection(HostArtHandle art) {
  HostArtHandle parent = nullptr;
  while (sAIArt->GetArtParent(art, &parent) == 0 && parent != nullptr) {
    int32_t attr = 0;
    if (sAIArt->GetArtUserAttr(parent, hostart::kSelected, &attr) == 0 &&
        (attr & hostart::kSelected))
      return true;
    art = parent;
  }
  return false;
}

// The selected art without the members of selected groups: a member is reached through its
// group, and a swap applied twice would undo itself.
HostArtSet selectedArtSet() {
  // Null means that no set could be made or filled. Any other result, even an empty set, belongs
  // to the caller, who must dispose of it.
  HostArtSet set = nullptr;
  if (sAIArtSet == nullptr || sAIArtSet->NewArtSet(&set) != 0 || set == nullptr) return nullptr;
  if (sAIArtSet->SelectedArtSet(set) != 0) {
    sAIArtSet->DisposeArtSet(&set);
    return nullptr;
  }
  size_t count = 0;
  sAIArtSet->CountArtSet(set, &count);
  // Members are gathered first and removed after the loop, since removing one during it would
  // shift the indices and skip its neighbour. With a selected group G and its selected paths A and
  // B, the set starts as G, A, B and ends as G alone.
  std::vector<HostArtHandle> nested;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr && insideSelection(art))
      nested.push_back(art);
  }
  for (HostArtHandle art : nested) sAIArtSet->RemoveArtFromArtSet(set, art);
  return set;
}

// adjusterDialogRunning is raised just for the length of the dialog, while dialogShown stays true
// on return. handleEditParameters clears it after the call; on the filter path the next handler
// clears it on entry.
int32_t runDialog(qxadjust::SAdjustmentDlg& dlg) {
  qxadjust::AdjustContext& adjust = context().adjust;
  context().dialogShown = true;
  adjust.run.adjusterDialogRunning = 1;
  dlg.dialogName = kDialogName;
  const int32_t result = dlg.runAdjusterDialog();
  adjust.run.adjusterDialogRunning = 0;
  return result;
}

}  // namespace

HostErr handleFilterParameters(HostFilterMessage* m) {
  if (m == nullptr) return hosterr::kBadParameter;
  context().dialogShown = false;
  qxadjust::SAdjustmentCore* adjuster = byFilter(m->filter);
  // The stop code, unlike 0, tells the caller that no run should follow.
  if (adjuster == nullptr) {
    static_cast<void>(showHuefinderAbout());
    return qxadjust::code::kStopped;
  }
  // Without a dialog layout there is nothing to ask: 0 lets the run go on and the block is left
  // untouched.
  if (adjuster->dialogLayoutId() <= 0) return 0;
  if (sAIFilter == nullptr || sAIUndo == nullptr || sHuefinderMdMemory == nullptr ||
      sAIArt == nullptr || sAIArtSet == nullptr || sAIDocument == nullptr)
    return qxadjust::code::kSuiteMissing;
  refreshColourModel();
  // The reset comes before the read, so what the block doesn't supply holds reset values and not
  // those of the previous run.
  adjuster->parametersChanged(true);
  readParameterBlock(*adjuster, m->parameters);
  const bool focus = textFocus();
  qxadjust::SAdjustmentDlg dlg(*adjuster, m, !focus && sAIUndo != nullptr);
  // Set only if the edges were showing and hiding them succeeded. A user who works with hidden
  // edges therefore doesn't find them switched on after the dialog.
  bool edgesOff = false;
  if (focus) {
    HostATETextRangesRef ranges = nullptr;
    if (adjuster->acceptsTextSelection() && sHuefinderTextRanges != nullptr &&
        sAIDocument->GetTextSelection(&ranges) == 0 && ranges != nullptr) {
      int32_t n = 0;
      sHuefinderTextRanges->GetSize(ranges, &n);
      for (int32_t i = 0; i < n; ++i) {
        HostATETextRangeRef range = nullptr;
        if (sHuefinderTextRanges->Item(ranges, i, &range) != 0 || range == nullptr) continue;
        // Adds the kinds of paint in this range to the dialog's two masks, so they describe all
        // the ranges together; the art branch fills the same masks from the selected art.
        collectTextPaintKinds(range, dlg.artTypeMask, dlg.colorContentFlags);
        if (sHuefinderTextRange != nullptr) sHuefinderTextRange->Release(range);
      }
      sHuefinderTextRanges->Release(ranges);
    }
  } else {
    HostBool edges = 0;
    if (sAIDocumentView != nullptr && sAIDocumentView->GetShowEdges(nullptr, &edges) == 0 &&
        edges != 0 && sAIDocumentView->SetShowEdges(nullptr, 0) == 0)
      edgesOff = true;
    dlg.previewArtSet = selectedArtSet();
    size_t count = 0;
    if (dlg.previewArtSet != nullptr) sAIArtSet->CountArtSet(dlg.previewArtSet, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(dlg.previewArtSet, i, &art) == 0 && art != nullptr)
        collectArtTypeMask(art, dlg.artTypeMask, dlg.colorContentFlags);
    }
  }
  const int32_t result = runDialog(dlg);
  // The dialog holds this set while it runs, so it may be disposed of only after runDialog
  // returns. This and the edges are put back before the result is tested, so that cancelling
  // restores them too.
  if (dlg.previewArtSet != nullptr) sAIArtSet->DisposeArtSet(&dlg.previewArtSet);
  if (edgesOff) sAIDocumentView->SetShowEdges(nullptr, 1);
  if (result != qxadjust::dlgitem::kOK) return qxadjust::code::kStopped;
  return writeParameterBlock(*adjuster, m->parameters);
}

HostErr handleFilterGo(HostFilterMessage* m) {
  if (m == nullptr) return hosterr::kBadParameter;
  qxadjust::SAdjustmentCore* adjuster = byFilter(m->filter);
  if (adjuster == nullptr) return 0;
  context().dialogShown = false;
  if (sAIFilter == nullptr || sHuefinderMdMemory == nullptr || sAIArt == nullptr ||
      sAIArtSet == nullptr || sAIDocument == nullptr)
    return qxadjust::code::kSuiteMissing;
  refreshColourModel();
  adjuster->parametersChanged(true);
  if (adjuster->dialogLayoutId() > 0) readParameterBlock(*adjuster, m->parameters);
  qxadjust::SAdjustmentCore* run = moduleTables().runAdjuster;
  // The render instance must be registered for the same filter as well; otherwise nothing is
  // changed or recorded.
  if (run == nullptr || run->filterHandle() != m->filter) return 0;
  adjuster->beginGo();
  if (textFocus()) {
    HostATETextRangesRef ranges = nullptr;
    if (adjuster->acceptsTextSelection() && sAIDocument->GetTextSelection(&ranges) == 0 &&
        ranges != nullptr) {
      if (sHuefinderTextRanges == nullptr || sHuefinderTextRange == nullptr ||
          sHuefinderTextRuns == nullptr)
        return qxadjust::code::kSuiteMissing;
      // The cast is unchecked: the adjuster in moduleTables().filterAdjuster must really be an
      // SAdjustment.
      auto& adjustment = static_cast<qxadjust::SAdjustment&>(*adjuster);
      int32_t n = 0;
      sHuefinderTextRanges->GetSize(ranges, &n);
      for (int32_t i = 0; i < n; ++i) {
        HostATETextRangeRef range = nullptr;
        if (sHuefinderTextRanges->Item(ranges, i, &range) != 0 || range == nullptr) continue;
        HostATETextRunsIteratorRef runs = nullptr;
        if (sHuefinderTextRange->GetTextRuns(range, &runs) == 0 && runs != nullptr) {
          static_cast<void>(adjustment.adjustTextRuns(runs, true, true));
          sHuefinderTextRuns->Release(runs);
        }
        sHuefinderTextRange->Release(range);
      }
      sHuefinderTextRanges->Release(ranges);
    }
  } else if (HostArtSet set = selectedArtSet()) {
    // The outcome is dropped, so the set is disposed of and the run recorded whether or not any
    // art changed.
    static_cast<void>(adjuster->adjustArtSet(set));
    sAIArtSet->DisposeArtSet(&set);
  }
  qxadjust::recordFilterRun(*adjuster);
  return 0;
}

HostErr handleDoAction(HostDoActionMessage* m) {
  if (m == nullptr) return hosterr::kBadParameter;
  // A menu command: the event's user data is its menu item, or its name the command's.
  SMenuAction* command = findMenuCommand(static_cast<HostMenuItemHandle>(m->userData));
  if (command == nullptr && m->eventName != nullptr) {
    // Reached only when the user data named no command. Commands that can't be recorded are passed
    // over, and as the loop doesn't stop at a match, the last one of that name wins.
    for (SMenuAction* c : moduleTables().commands)
      if (c != nullptr && c->isRecordable() && std::strcmp(c->commandName(), m->eventName) == 0)
        command = c;
  }
  if (command != nullptr) {
    HostMenuItemMessage menu{};
    menu.d = m->d;
    menu.menuItem = command->menuItem(0);
    return handleMenuGo(&menu);
  }
  qxadjust::SAdjustmentCore* adjuster = moduleTables().filterAdjuster;
  if (adjuster == nullptr || m->userData == nullptr ||
      static_cast<HostFilter>(m->userData) != adjuster->filterHandle())
    return 0;
  // Both marks must be set before the handlers run. applyChannelMask reads runningAsFilter and
  // leaves linked images alone when it is true.
  context().filterMode = true;
  context().adjust.run.runningAsFilter = true;
  // A message of our own stands in for the host's. Its parameters start as null, so
  // writeParameterBlock makes a new handle there, and the dialog and the run then share it.
  HostFilterMessage filter{};
  filter.d = m->d;
  filter.filter = adjuster->filterHandle();
  adjuster->parametersChanged(true);
  if (adjuster->dialogLayoutId() > 0 && m->params != nullptr) {
    if (sHuefinderMdMemory == nullptr || sAIActionManager == nullptr)
      return qxadjust::code::kSuiteMissing;
    // Recorded parameters that do not read whole are not replayed: the action is told.
    if (const int32_t err = adjuster->readActionParams(m->params)) return err;
    // Without the block the run would take the reset parameters instead of the recorded.
    if (HostErr err = writeParameterBlock(*adjuster, filter.parameters)) return err;
  }
  HostErr result = 0;
  // 1 and 3 ask for the dialog, 0 and 2 play without it.
  if (m->dialogStatus == 1 || m->dialogStatus == kDialogOnReplay)
    result = handleFilterParameters(&filter);
  // A cancelled dialog answers kStopped and so skips the run. After OK the block already holds the
  // edited values, and these are used in place of the recorded ones.
  if (result == 0) result = handleFilterGo(&filter);
  // The block was made for this replay alone, so it is freed here, whether the run took place,
  // failed or was cancelled.
  if (filter.parameters != nullptr) sHuefinderMdMemory->MdMemoryDisposeHandle(filter.parameters);
  return result;
}

HostErr handleEditParameters(HostLiveEffectEditParamMessage* m) {
  if (m == nullptr) return hosterr::kBadParameter;
  // Only the effect's own handle is accepted for editing; the legacy one, which byEffect lets
  // through for rendering, gets 0 and no dialog.
  qxadjust::SAdjustmentCore* adjuster = moduleTables().filterAdjuster;
  if (adjuster == nullptr || m->effect == nullptr || adjuster->liveEffectHandle() != m->effect)
    return 0;
  refreshColourModel();
  adjuster->parametersChanged(true);
  // A missing dictionary is allowed and opens the dialog on the reset parameters. One that is
  // there but can't be read or validated ends the edit before any dialog appears.
  if (m->parameters != nullptr &&
      (adjuster->readDictionary(m->parameters) != 0 || adjuster->validateParameters() != 0))
    return qxadjust::code::kParamsUnreadable;
  qxadjust::SAdjustmentDlg dlg(*adjuster, m);
  const int32_t result = runDialog(dlg);
  context().dialogShown = false;
  if (result != qxadjust::dlgitem::kOK) return qxadjust::code::kStopped;
  if (dlg.previewCurrent) return 0;
  // UpdateParameters comes after a successful write, so the host is never told of a change that
  // the dictionary doesn't hold.
  if (adjuster->writeDictionary(m->parameters) != 0) return qxadjust::code::kStopped;
  return sAILiveEffect != nullptr ? sAILiveEffect->UpdateParameters(m->context) : 0;
}

HostErr handleGoLive(HostLiveEffectGoMessage* m) {
  if (m == nullptr) return hosterr::kBadParameter;
  qxadjust::SAdjustmentCore* adjuster = byEffect(m->effect);
  if (adjuster == nullptr) return 0;
  refreshColourModel();
  adjuster->parametersChanged(true);
  // Stricter than the edit handler: a render without a dictionary is refused, because reset
  // parameters would give a result the user never chose.
  if (m->parameters == nullptr || adjuster->readDictionary(m->parameters) != 0 ||
      adjuster->validateParameters() != 0)
    return hosterr::kBadParameter;
  adjuster->beginGo();
  // The art may come back replaced; the walk's outcome is not the message's.
  static_cast<void>(adjuster->adjustArtTree(m));
  return 0;
}

}  // namespace huefinder
