// The Output Preview dialog opened and its notifications routed; the steps of its items are
// in the files beside this one (OutputPreviewDialog_p.h names them).
#include "huefinder/preview/OutputPreviewDialog.h"

#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <utility>

#include "OutputPreviewDialog_p.h"

namespace huefinder {

using namespace opdialog;

// Routes a change by item ID. The named items are tested before the broad range 100 to 142, so an
// item with its own branch never reaches the coverage step. The default handling runs last in
// every case, even when the dialog has no owner.
void notifyOutputPreviewDialog(ADMDialogRef dialog, ADMNotifierRef notifier) {
  SOutputPreview* p = ownerOf(dialog);
  AppContextScope scope(context().self);
  ADMItemRef item = admNotifierSuite->GetItem(notifier);
  if (p != nullptr && item != nullptr && admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    const int32_t id = admItemSuite->GetID(item);
    if (id == opitem::kModePopup) {
      const int32_t m = chosenIndex(item);
      // The index is checked before it is used as a mode, so a popup without a valid choice
      // changes nothing.
      if (m >= 0 && m < 3) modeChanged(dialog, *p, m);
    } else if (id >= 152 && id <= 157) {
      overprintChanged(dialog, *p, id);
    } else if (id == opitem::kZoom) {
      zoomChanged(dialog);
    } else if (id == opitem::kInkList) {
      // A change in the ink list only needs the existing overlays shown or hidden, not a new
      // preview.
      applyPlateVisibility(p->inkList());
      redraw();
    } else if (id == opitem::kGenerate) {
      // Only ends the dialog. go() compares this result after its clean-up and starts the
      // separations then, on a document free of preview changes.
      admDialogSuite->EndModal(dialog, kGenerateSeparationsResult, 0);
    } else if (id >= 100 && id <= 142) {
      // Reverting is the default. coverageChanged() clears the flag when it has already reverted,
      // which spares refreshHeatMap() a second undo.
      bool revert = true;
      if (coverageChanged(dialog, *p, id, revert)) refreshHeatMap(dialog, *p, revert);
    }
  } else if (p != nullptr && item == nullptr) {
    // A notification without an item comes from the dialog itself, and its position is stored
    // before the default handling goes on.
    storeDialogPosition(dialog, *p);
  }
  admDialogSuite->DefaultNotify(dialog, notifier);
}

// Installs the supplied presets before looking for their folder, so a first run can find it too.
// The result is empty when there is no roaming folder or the preset folder does not exist, and
// callers have to allow for that.
std::filesystem::path inkPresetFolder() {
  PWSTR appData = nullptr;
  std::filesystem::path roaming;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData)) &&
      appData != nullptr)
    roaming = std::filesystem::path(std::u16string(reinterpret_cast<const char16_t*>(appData)));
  // The shell allocates this string and the caller frees it, after a failed lookup as well; a null
  // pointer is allowed. The path above has already taken its own copy.
  CoTaskMemFree(appData);
  // A failed lookup leaves the path empty, which is not absolute, so nothing gets installed
  // relative to the current directory.
  if (!roaming.is_absolute()) return {};
  const std::filesystem::path presets = roaming / "Brivel Graphics" / "Huefinder" / "Presets";
  installInkCoveragePresets(presets);
  const std::filesystem::path folder = presets / "Ink Coverage";
  // With the error code the test does not throw, and a folder that cannot be examined counts as
  // absent.
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path{};
}

// Fills the items from the owner's settings and ends by announcing the mode, which builds the
// first preview. That step needs the notifier, the swatches and the lists in place, so new set-up
// belongs before it.
ADMErr initOutputPreviewDialog(ADMDialogRef dialog) {
  SOutputPreview* p = ownerOf(dialog);
  if (p == nullptr) return 0;
  AppContextScope scope(context().self);
  const double scale = documentScale();
  admDialogSuite->SetNotifyProc(dialog, notifyOutputPreviewDialog);
  // Done is both the default and the cancel item, so Enter and Escape close the dialog in the same
  // way and there is no path that discards the settings.
  admDialogSuite->SetDefaultItemID(dialog, opitem::kDone);
  admDialogSuite->SetCancelItemID(dialog, opitem::kDone);
  admDialogSuite->SetTrackProc(dialog, trackOutputPreviewDialog);
  // The bit is added to the existing mask so the tracker also receives ordinary keys, which its
  // Control+C needs.
  admDialogSuite->SetMask(dialog, admDialogSuite->GetMask(dialog) | kOtherKeyDownBit);
  // The clock of the last copy outlives the reset, since the tracker compares it with new key
  // presses to let repeats go.
  const uint32_t lastCopyClock = p->dialog.lastCopyClock;
  p->dialog = {};
  p->dialog.lastCopyClock = lastCopyClock;
  p->dialog.shownMode = static_cast<int>(p->mode());
  // The inks popup 200 pixels wide, the units popup wide enough for its longest entry.
  for (const auto& [id, width] : {std::pair{opitem::kInksPopup, 200}, {opitem::kUnitsPopup, 110}})
    if (ADMItemRef popup = itemOf(dialog, id)) {
      ADMRect r{};
      admItemSuite->GetBoundsRect(popup, &r);
      // Only the right edge moves: an inks popup starting at 40 then ends at 240.
      r.right = r.left + width;
      admItemSuite->SetBoundsRect(popup, &r);
    }
  // Where each item of the shared area was laid out.
  for (int32_t id = 100; id <= 157; ++id)
    if (ADMItemRef i = itemOf(dialog, id)) {
      ADMRect r{};
      admItemSuite->GetBoundsRect(i, &r);
      // IDs without an item are skipped, so this list has to be searched by ID and not indexed by
      // it.
      p->dialog.placed.push_back({id, r});
    }
  // The pan pad.
  if (ADMItemRef pan = itemOf(dialog, opitem::kPan)) {
    admItemSuite->SetUserData(pan, static_cast<intptr_t>(packPanState({10, 0, 0})));
    // Custom drawing depends on the drawer suite, but tracking is installed either way, so the pad
    // still responds without it.
    if (admDrawerSuite != nullptr) admItemSuite->SetDrawProc(pan, drawPanControl);
    admItemSuite->SetTrackProc(pan, trackPanControl);
    admItemSuite->SetMask(pan, admItemSuite->GetMask(pan) | 0x640066);
  }
  // The zoom field, with an entry per artboard when there are several.
  if (ADMItemRef zoom = itemOf(dialog, opitem::kZoom)) {
    admItemSuite->SetUnits(zoom, 6);
    admItemSuite->ShowUnits(zoom, 1);
    admItemSuite->SetMinFloatValue(zoom, 1);
    admItemSuite->SetMaxFloatValue(zoom, 6400);
    // The zoom is shown as a percentage in the document's own scale: a view zoom of 1.5 at scale
    // 10 shows as 15.
    admItemSuite->SetFloatValue(zoom, static_cast<float>(viewZoom() * 100 / scale));
    admItemSuite->SetTextToFloatProc(zoom, parseZoomText);
    HostArtboardList boards = nullptr;
    int32_t count = 0;
    if (sAIArtboard != nullptr && sAIArtboard->GetArtboardList(&boards) == 0) {
      sAIArtboard->GetCount(boards, &count);
      // The count has been copied out, so the list can be released before the entries are built.
      // Without the suite the count stays 0 and no entries are added.
      sAIArtboard->ReleaseArtboardList(boards);
    }
    ADMListRef list = admItemSuite->GetList(zoom);
    if (count > 1 && list != nullptr) {
      const std::string format = resourceString(kArtboardFormat, 0, 64);
      for (int32_t n = 1; n <= count; ++n) {
        // The buffer is bounded, so a long format string is cut short and not written past its
        // end. Artboards are numbered from 1, both in the text and in the user data.
        char text[80] = {};
        std::snprintf(text, sizeof text, format.c_str(), n);
        appendEntry(list, widen(text), n, admListSuite->NumberOfEntries(list));
      }
    }
  }
  // The overprint colours and dim.
  OutputPreviewSettings& s = p->settings();
  // componentsToRecord() takes a plain array of exactly four doubles, so the components are copied
  // into one first.
  const double area[4] = {s.overprintColor[0], s.overprintColor[1], s.overprintColor[2],
                          s.overprintColor[3]};
  const double white[4] = {s.overprintWhiteColor[0], s.overprintWhiteColor[1],
                           s.overprintWhiteColor[2], s.overprintWhiteColor[3]};
  componentsToRecord(area, p->dialog.overprintSwatches[0]);
  componentsToRecord(white, p->dialog.overprintSwatches[1]);
  const auto swatch = [&](int32_t id, qxadjust::AdjustmentColorRecord& record) {
    if (ADMItemRef i = itemOf(dialog, id)) {
      // The item keeps a raw pointer to a record inside p->dialog. That state must therefore not
      // be replaced once the swatches are bound, which is why it was reset at the start.
      admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(&record));
      if (admDrawerSuite != nullptr) admItemSuite->SetDrawProc(i, qxadjust::drawColorSwatchItem);
      admItemSuite->SetTrackProc(i, qxadjust::trackColorSwatch);
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | qxadjust::kButtonUpAction);
    }
  };
  swatch(opitem::kAreaColour, p->dialog.overprintSwatches[0]);
  swatch(opitem::kWhiteColour, p->dialog.overprintSwatches[1]);
  if (ADMItemRef dim = itemOf(dialog, opitem::kDim)) {
    admItemSuite->SetMinFloatValue(dim, 0);
    admItemSuite->SetMaxFloatValue(dim, 100);
    admItemSuite->SetUnits(dim, 0);
    // The setting is a fraction and the field a percentage, so 0.35 shows as 35.
    admItemSuite->SetFloatValue(dim, static_cast<float>(s.dim * 100));
  }
  // The level set, its swatches and ramp.
  for (int i = 0; i <= 4; ++i)
    swatch(opitem::levelSwatch(i), p->dialog.levelSwatches[static_cast<size_t>(i)]);
  showInkLevelSet(dialog, *p);
  if (ADMItemRef ramp = itemOf(dialog, opitem::kRamp)) {
    // The ramp gets the owner and not a single record, because it is drawn from a whole level set.
    admItemSuite->SetUserData(ramp, reinterpret_cast<intptr_t>(p));
    if (admDrawerSuite != nullptr) admItemSuite->SetDrawProc(ramp, drawInkRamp);
  }
  // The ink list and Generate Separations.
  if (ADMListRef list = listOf(dialog, opitem::kInkList)) {
    admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(p));
    admListSuite->SetEntryHeight(list, kInkEntryHeight);
  }
  // Generating is offered only in state 1, which is narrower than the menu's rule of any state
  // below 3.
  if (ADMItemRef generate = itemOf(dialog, opitem::kGenerate))
    admItemSuite->Enable(generate, separationsDocumentState() == 1 ? 1 : 0);
  // The mode and unit popups' entries.
  if (ADMListRef modes = listOf(dialog, opitem::kModePopup)) {
    clearList(modes);
    for (int i = 0; i < 3; ++i) appendEntry(modes, widen(kModeEntries[i]), i, i);
  }
  if (ADMListRef units = listOf(dialog, opitem::kUnitsPopup)) {
    clearList(units);
    for (int i = 0; i < 5; ++i) appendEntry(units, widen(kUnitEntries[i]), i, i);
  }
  // Has to come before the selection, because the reset above has put unitIndex back to its
  // default.
  readUnits(*p);
  selectIndex(itemOf(dialog, opitem::kUnitsPopup), p->dialog.unitIndex);
  if (ADMListRef inks = listOf(dialog, opitem::kInksPopup)) {
    clearList(inks);
    // The user data -1 matches the negative selectedInk_ by which buildModePreview() recognises
    // the composite.
    appendEntry(inks, u"Composite", -1, 0);
    selectIndex(itemOf(dialog, opitem::kInksPopup), 0);
  }
  // The presets, from the menu's fourth entry on.
  fillPresetsMenu(dialog, *p);
  // The dialog where it was last, per command.
  if (sAIPreference != nullptr) {
    HostPrefPoint at{};
    // The command name is the key, so each of the three commands remembers its own position.
    // Negative coordinates are raised to 0: a stored -30 opens at 0.
    if (sAIPreference->GetPointPreference(p->commandName(), "dlgPos", &at) == 0) {
      ADMRect r{};
      admDialogSuite->GetBoundsRect(dialog, &r);
      admDialogSuite->Move(dialog, (std::max)(0, static_cast<int32_t>(at.h)),
                           (std::max)(0, static_cast<int32_t>(at.v)));
    }
  }
  // The mode of the command, which builds the first preview.
  if (ADMItemRef mode = itemOf(dialog, opitem::kModePopup)) {
    // The popup must show the mode before the notification is sent, since the notifier reads the
    // chosen index back from it.
    selectIndex(mode, p->dialog.shownMode);
    ADMRect r{};
    admItemSuite->GetBoundsRect(mode, &r);
    // Both edges move by 8, which shifts the popup and keeps its width.
    r.left += 8;
    r.right += 8;
    admItemSuite->SetBoundsRect(mode, &r);
    // Goes through notifyOutputPreviewDialog() to modeChanged(), so the opening mode takes the
    // same path as one the user picks later.
    admItemSuite->SendNotify(mode, kUserChanged);
  }
  return 0;
}

}  // namespace huefinder
