/*
 * Runs the dialog of an adjustment and keeps its parameters, its items and the preview in step. It
 * serves three kinds of caller: a live effect, a filter and a panel with its own targets. Item
 * notifications pass through adjusterDialogNotify to itemChanged, which handles the common buttons
 * and ends in refreshPreview. previewCurrent tells whether the document shows the present values,
 * and filterPreviewApplied whether there is a filter preview to undo. A filter preview must be
 * reverted before the next is applied, as otherwise the adjustment would add up.
 */
#include "products/shared/adjust/SAdjustmentDlg.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include <string>
#include <utility>
#include <vector>

#include "eve/Layout.h"
#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "products/shared/SettingsFolders.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/ArtContents.h"
#include "products/shared/adjust/OptionsFiles.h"
#include "products/shared/adjust/SettingsFileDialogs.h"

namespace qxadjust {

namespace {

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kIntermediateChanged = "ADM Intermediate Changed Notifier";
// Cancel's user data: 1 while it stands for Reset.
constexpr intptr_t kShowsReset = 1;
// A number field and its slider are at most this many items apart.
constexpr int32_t kPairDistance = 4;

// The notifications that the dialog's own value changes cause do not run the common work
// again (one dialog runs at a time).
bool gInNotify = false;

// Units of a fine slider report ten times the shown value.
ADMBoolean tenthsToText(ADMItemRef item, float value, char* text, int32_t capacity) {
  // A stored 25 is shown as 2.5; textToTenths turns a typed 2.5 back into 25. setupSlider installs
  // the two together, since one without the other would shift the value by a factor of ten.
  return admItemSuite->DefaultFloatToText(item, value / 10.0f, text, capacity);
}
ADMBoolean textToTenths(ADMItemRef item, const char* text, float* value) {
  const ADMBoolean ok = admItemSuite->DefaultTextToFloat(item, text, value);
  // Only a text that parsed is scaled; after a failure the value is left alone.
  if (ok && value != nullptr) *value *= 10.0f;
  return ok;
}

ADMBoolean trackCancelButton(ADMItemRef cancel, ADMTrackerRef tracker);

void redrawDocument() {
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

void errorAlert(const char* text) {
  if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert(text);
}

// The adjuster's filter text, as far as its 256 bytes hold it.
std::string settingsFilter(SAdjustmentCore& adjustment, bool forLoading) {
  constexpr size_t kFilterBytes = 255;
  std::string filter;
  adjustment.getSettingsFileFilter(filter, forLoading);
  if (filter.size() > kFilterBytes) filter.resize(kFilterBytes);
  return filter;
}

// The chosen file's extension without the dot, cut to the 15 bytes the adjusters are
// given (they compare short extensions only).
std::string extensionOf(HostFilePath path) {
  constexpr size_t kExtensionBytes = 16;
  char extension[kExtensionBytes] = {};
  size_t length = 0;
  if (sAIFilePath == nullptr ||
      sAIFilePath->GetFileExtension(path, extension, sizeof extension, &length) != 0)
    return {};
  // The terminator is forced in case the suite filled the whole buffer.
  extension[kExtensionBytes - 1] = 0;
  return extension;
}

// The parameters before a load, in a block of their own sized by a counting pass; empty
// when the adjuster could not write them whole.
std::vector<uint8_t> backupParameters(SAdjustmentCore& adjustment) {
  qxartkit::PMemory counting;
  if (adjustment.writeSettingsFile(counting, nullptr) != 0 || !counting.isOk()) return {};
  std::vector<uint8_t> bytes(counting.position());
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  // A second pass that fails or ends at another length than the first counts as no backup, so
  // loadSettings never restores from half a block.
  if (adjustment.writeSettingsFile(out, nullptr) != 0 || !out.isOk() ||
      out.position() != bytes.size())
    return {};
  return bytes;
}

}  // namespace

namespace settingsmessage {
inline constexpr const char* kCouldNotLoad = "Could not load the settings from the file.";
inline constexpr const char* kNotCompatible =
    "Could not load the settings because the file is not compatible with this version of "
    "Tintwell.";
inline constexpr const char* kInvalidSettings =
    "Could not load the settings because the settings in the file are invalid.";
inline constexpr const char* kCouldNotSave =
    "Could not save the settings to the file. Please make sure that there is enough free disk "
    "space and that you have write access to the destination folder.";
}  // namespace settingsmessage

namespace {}  // namespace

SAdjustmentDlg::SAdjustmentDlg(SAdjustmentCore& adj, HostLiveEffectEditParamMessage* effect)
    : adjustment(adj), effectMessage(effect), previewAllowed(true) {
  adj.context().usedSpotColors.clear();
}

// Unlike the other two constructors this one leaves usedSpotColors alone, so a list that
// collectAdjustmentTargets has filled beforehand survives.
SAdjustmentDlg::SAdjustmentDlg(SAdjustmentCore& adj, HostFilterMessage* filter, bool allowed)
    : adjustment(adj), filterMessage(filter), previewAllowed(allowed) {}

SAdjustmentDlg::SAdjustmentDlg(SAdjustmentCore& adj, std::vector<HostArtHandle> targets)
    : adjustment(adj), previewAllowed(true), panelTargets(std::move(targets)), panelForm(true) {
  // The list is cleared before the loop, because classifyArtContents receives the same context for
  // each target.
  adj.context().usedSpotColors.clear();
  runCount = static_cast<int32_t>(panelTargets.size());
  for (HostArtHandle art : panelTargets)
    if (art != nullptr) classifyArtContents(adj.context(), art, artTypeMask, colorContentFlags);
}

// The user data is the object pointer that runAdjusterDialog handed to the layout, so the cast is
// valid only for dialogs opened there. A dialog without user data gives null.
SAdjustmentDlg* adjusterDialogOf(ADMDialogRef dialog) {
  return dialog != nullptr ? reinterpret_cast<SAdjustmentDlg*>(admDialogSuite->GetUserData(dialog))
                           : nullptr;
}

namespace {
constexpr int32_t kDontShowAgainBox = 4;

void dontShowAgainOK(ADMItemRef ok, ADMNotifierRef notifier) {
  const ADMDialogRef notice = admItemSuite->GetDialog(ok);
  // The notice's user data points to the caller's int32_t. It is written before DefaultNotify,
  // which lets OK end the notice and its items.
  if (auto* state = reinterpret_cast<int32_t*>(admDialogSuite->GetUserData(notice)))
    *state =
        admItemSuite->GetBooleanValue(admDialogSuite->GetItem(notice, kDontShowAgainBox)) ? 1 : 0;
  admItemSuite->DefaultNotify(ok, notifier);
}
}  // namespace

ADMErr dontShowAgainNotice(ADMDialogRef notice) {
  admDialogSuite->Activate(notice, 1);
  if (ADMItemRef ok = admDialogSuite->GetItem(notice, dlgitem::kOK))
    admItemSuite->SetNotifyProc(ok, dontShowAgainOK);
  return 0;
}

// Passes `this` as user data of the modal dialog; the object has to outlive the call, since each
// procedure gets back to it through adjusterDialogOf.
int32_t SAdjustmentDlg::runAdjusterDialog() {
  return Eve::runModalLayout(adjustment.context().self, dialogName, adjustment.dialogLayoutId(),
                             initAdjusterDialog, reinterpret_cast<intptr_t>(this));
}

// ---------------------------------------------------------------- procedures

ADMErr initAdjusterDialog(ADMDialogRef dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return kADMBadParameterErr;
  // Set before anything else, because item() returns null for as long as the object does not know
  // its dialog.
  dlg->dialog = dialog;
  admDialogSuite->SetMask(dialog, admDialogSuite->GetMask(dialog) | kAdjusterDialogMask);
  admDialogSuite->SetTrackProc(dialog, updateResetCancelButton);
  if (ADMItemRef cancel = dlg->item(dlgitem::kCancel)) {
    // User data 0 means that the button reads Cancel; followAlt compares against it.
    admItemSuite->SetUserData(cancel, 0);
    admItemSuite->SetMask(cancel, admItemSuite->GetMask(cancel) | kAdjusterDialogMask);
    admItemSuite->SetTrackProc(cancel, trackCancelButton);
  }
  AdjustContext& context = dlg->adjustment.context();
  context.foldedOptionsHeight = 0;
  // The shared notifier is installed only when fillDialog returns 0; with another result the
  // dialog keeps the notify procedure it has.
  if (dlg->adjustment.fillDialog(dialog, true) == 0)
    admDialogSuite->SetNotifyProc(dialog, adjusterDialogNotify);
  dlg->setItemEnabled(dlgitem::kPreview, dlg->previewAllowed);
  if (dlg->previewAllowed) {
    if (ADMItemRef preview = dlg->item(dlgitem::kPreview)) {
      admItemSuite->SetBooleanValue(preview, context.preview ? 1 : 0);
      // Setting the box is followed by the same call a click would cause, so a preview left on in
      // the context is drawn as soon as the dialog opens.
      dlg->itemChanged(dlgitem::kPreview, preview, false);
    }
  }
  return 0;
}

namespace {

// Cancel shows Reset while Alt is held (its user data 1, the cancel identifier 200).
void followAlt(ADMDialogRef dialog, ADMTrackerRef tracker) {
  // Text, user data and cancel identifier change together, and only when the Alt state differs
  // from what the button shows. Moving the cancel identifier to kAltCancel keeps a press on the
  // Reset button from counting as the dialog's cancel.
  const bool alt = (admTrackerSuite->GetModifiers(tracker) & kAltModifier) != 0;
  if (ADMItemRef cancel = admDialogSuite->GetItem(dialog, dlgitem::kCancel)) {
    const bool showsReset = admItemSuite->GetUserData(cancel) == kShowsReset;
    if (showsReset != alt) {
      admItemSuite->SetText(cancel, alt ? "Reset" : "Cancel");
      admItemSuite->SetUserData(cancel, alt ? kShowsReset : 0);
      admDialogSuite->SetCancelItemID(dialog, alt ? dlgitem::kAltCancel : dlgitem::kCancel);
    }
  }
}

// The button itself follows Alt too: a press with Alt held is a Reset even when the
// dialog saw no key go down before it.
ADMBoolean trackCancelButton(ADMItemRef cancel, ADMTrackerRef tracker) {
  followAlt(admItemSuite->GetDialog(cancel), tracker);
  return admItemSuite->DefaultTrack(cancel, tracker);
}

}  // namespace

// Lets the button change while the pointer is elsewhere in the dialog; the default tracking still
// runs afterwards.
ADMBoolean updateResetCancelButton(ADMDialogRef dialog, ADMTrackerRef tracker) {
  followAlt(dialog, tracker);
  return admDialogSuite->DefaultTrack(dialog, tracker);
}

// Sorts out the dialog's notifications. First a field and its slider are matched, then itemChanged
// does the common work, then the default handling runs unless the item was reported as handled.
// Notifications raised while gInNotify is set go straight to the default handling.
void adjusterDialogNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  const bool intermediate = admNotifierSuite->IsNotifierType(notifier, kIntermediateChanged) != 0;
  const bool final = admNotifierSuite->IsNotifierType(notifier, kUserChanged) != 0;
  ADMItemRef item = admNotifierSuite->GetItem(notifier);
  if (dlg != nullptr && (intermediate || final) && item != nullptr && !gInNotify) {
    gInNotify = true;
    const int32_t n = admItemSuite->GetID(item);
    if (n >= dlgitem::kFirstAdjusterItem && n <= dlgitem::kLastAdjusterItem) {
      const intptr_t p = admItemSuite->GetUserData(item);
      // A positive user data is the number of the twin item, as set by bindSliderToEdit. The
      // distance must be below 4: items 20 and 23 follow each other, 20 and 24 do not. This keeps
      // user data with another meaning from being taken for an item.
      if (p > 0 && std::abs(p - n) < kPairDistance) {
        if (ADMItemRef twin = dlg->item(static_cast<int32_t>(p))) {
          admItemSuite->SetRealValue(twin, admItemSuite->GetRealValue(item));
          // Releasing a slider puts the cursor into its field.
          if (!intermediate && p < n) {
            admItemSuite->Activate(twin, 1);
            admItemSuite->SelectAll(twin);
          }
        }
      }
    }
    bool handled = false;
    // Without the catch an exception would leave gInNotify set, and each later change in any of
    // these dialogs would be ignored.
    try {
      handled = dlg->itemChanged(n, item, intermediate);
      if (n == dlgitem::kOK || n == dlgitem::kCancel) {
        // Remembered for the next time the dialog opens.
        ADMRect bounds{};
        admDialogSuite->GetBoundsRect(dialog, &bounds);
        char section[kNameBufferBytes] = {};
        dlg->adjustment.getEffectName(section);
        // The position is stored under the effect's name, so each adjuster has its own. An
        // adjuster without a name stores none.
        if (sAIPreference != nullptr && section[0] != 0)
          sAIPreference->PutPointPreference(
              section, kDialogPositionKey,
              HostPrefPoint{static_cast<double>(bounds.left), static_cast<double>(bounds.top)});
      }
    } catch (...) {
      gInNotify = false;
      throw;
    }
    gInNotify = false;
    // itemChanged returns false for OK and Cancel, so the default handling below still gets to
    // close the dialog.
    if (handled) return;
  }
  admDialogSuite->DefaultNotify(dialog, notifier);
}

// ---------------------------------------------------------------- the common handling

bool SAdjustmentDlg::itemChanged(int32_t n, ADMItemRef itemRef, bool intermediate) {
  // The adjuster sees each change first, including those during a drag. Intermediate changes stop
  // right after it, so the preview is not recomputed until the item is released.
  adjustment.optionsDialog(dialog, n, itemRef, intermediate);
  if (intermediate) return false;
  AdjustContext& context = adjustment.context();
  bool redraw = false;
  switch (n) {
    case dlgitem::kOK: {
      // With a current preview the parameters were already read from the dialog, so they are read
      // again only when it is out of date.
      if (!previewCurrent) adjustment.readDialog(dialog);
      if (adjustment.storeDefaultOptions()) saveDefaultOptionsFile(context);
      // The filter run applies the result itself, over the document as it was.
      if (isFilterDialog() && revertPreview(*this)) redrawDocument();
      // A panel dialog's preview gave the objects their effect already.
      bool on = false;
      getItemBoolean(dlgitem::kPreview, on);
      // The targets are adjusted here unless the preview is allowed, switched on and current.
      // Doing it in that case too would apply the effect to them once more.
      if (isPanelDialog() && !(previewAllowed && on && previewCurrent)) {
        applyToTargets();
        redrawDocument();
      }
      return false;
    }
    case dlgitem::kCancel:
      // A plain Cancel only takes back a filter preview. A button that shows Reset, or a call
      // without an item, goes on to reset the values; it then leaves the switch so that
      // refreshPreview shows them.
      if (itemRef != nullptr && admItemSuite->GetUserData(itemRef) != kShowsReset) {
        if (isFilterDialog() && revertPreview(*this)) redrawDocument();
        return false;
      }
      if (adjustment.resetDialog(dialog)) previewCurrent = false;
      break;
    case dlgitem::kAltCancel:
      if (isFilterDialog() && revertPreview(*this)) redrawDocument();
      return false;
    case dlgitem::kLoad: loadSettings(); break;
    case dlgitem::kSave: saveSettings(); break;
    case dlgitem::kPreview: {
      bool on = false;
      getItemBoolean(dlgitem::kPreview, on);
      context.preview = on;
      // Switching off takes the preview back at once. revertPreview also clears previewCurrent, so
      // switching on again gets past the first test in refreshPreview.
      if (isFilterDialog() && !on) redraw = revertPreview(*this);
      break;
    }
    default: break;
  }
  // `redraw` is passed by reference and collects the wishes of both steps, so the document is
  // redrawn once at most.
  refreshPreview(n, redraw);
  if (redraw) redrawDocument();
  return false;
}

// Reads a chosen file into the parameters. Success validates them, refills the dialog and marks
// the preview as out of date; failure puts the old values back if a backup exists. Leaving the
// file dialog without a choice changes nothing.
void SAdjustmentDlg::loadSettings() {
  const std::string filter = settingsFilter(adjustment, true);
  qxshared::OwnedFilePath path;
  if (!showOpenFileDialog(dialog, filter.c_str(), path.get())) return;
  qxartkit::QXTintwellFile file;
  if (!file.openForRead(hostPathToFsPath(path.get()))) {
    errorAlert(settingsmessage::kCouldNotLoad);
    return;
  }
  const std::string extension = extensionOf(path.get());
  // A failed read may have changed some parameters; the backup puts them all back. Only a
  // backup written whole is used.
  std::vector<uint8_t> backup;
  // The backup must be taken before readSettingsFile, which writes into the live parameters.
  const bool backsUp = adjustment.backsUpSettingsOnLoad();
  if (backsUp) backup = backupParameters(adjustment);
  const int32_t result = adjustment.readSettingsFile(file, extension.c_str());
  if (result == 0) {
    adjustment.validateParameters();
    adjustment.fillDialog(dialog, false);
    previewCurrent = false;
  } else if (!backup.empty()) {
    qxartkit::PMemory in;
    in.attach(backup.data(), backup.size());
    // The dialog is not refilled after a restore, since its items were not touched and still show
    // the earlier values.
    adjustment.readSettingsFile(in, "");
  }
  // The file is closed before any alert, so it is not held open while the message waits for an
  // answer.
  file.close();
  if (result == 0) return;
  if (result == code::kOtherVersion) errorAlert(settingsmessage::kNotCompatible);
  else if (result == code::kInvalid) errorAlert(settingsmessage::kInvalidSettings);
  else errorAlert(settingsmessage::kCouldNotLoad);
}

// Writes the parameters to a chosen file and reports any failure with a single message, whether it
// came from opening, writing or closing.
void SAdjustmentDlg::saveSettings() {
  const std::string filter = settingsFilter(adjustment, false);
  const std::string name = defaultSettingsFileName(filter);
  qxshared::OwnedFilePath path;
  if (!showSaveFileDialog(dialog, filter.c_str(), name.c_str(), path.get())) return;
  qxartkit::QXTintwellFile file;
  bool saved = file.openForWrite(hostPathToFsPath(path.get()));
  if (saved) {
    saved = adjustment.writeSettingsFile(file, name.c_str()) == 0 && file.good();
    // The file is replaced only at a complete close; a failed write keeps the old one.
    if (saved) {
      file.close();
      // good() is asked again because closing can fail after each write went well.
      saved = file.good();
    }
  }
  if (!saved) errorAlert(settingsmessage::kCouldNotSave);
}

// Brings parameters and document up to date after a change. The dialog is read even with the
// preview off, so the parameters follow the items in any case; only the part that touches the
// document depends on the preview box.
void SAdjustmentDlg::refreshPreview(int32_t n, bool& redraw) {
  if (previewCurrent) return;
  adjustment.readDialog(dialog);
  adjustment.optionsItemChanged(dialog, n);
  bool on = false;
  getItemBoolean(dlgitem::kPreview, on);
  if (!previewAllowed || !on) return;
  if (isFilterDialog()) {
    redraw = applyPreview(*this) || redraw;
  } else if (isEffectDialog()) {
    // The values reach the host through the dictionary of the effect message, followed by the
    // request to update. If either step fails, previewCurrent stays false and the next change
    // tries again.
    if (adjustment.writeDictionary(effectMessage->parameters) == 0 && sAILiveEffect != nullptr &&
        sAILiveEffect->UpdateParameters(effectMessage->context) == 0) {
      previewCurrent = true;
      redraw = true;
    }
  } else if (isPanelDialog()) {
    // Panel targets are adjusted directly, without an undo step here.
    applyToTargets();
    previewCurrent = true;
    redraw = true;
  }
}

// ---------------------------------------------------------------- the filter preview

bool revertPreview(SAdjustmentDlg& dlg) {
  RunFlags& run = dlg.adjustment.context().run;
  if (!run.filterPreviewApplied) return false;
  bool reverted = false;
  // The flags are cleared only after a successful undo. After a failed one filterPreviewApplied
  // remains set, and applyPreview reads it to know that the old result still stands.
  if (sAIUndo != nullptr && sAIUndo->UndoChanges() == 0) {
    dlg.previewCurrent = false;
    run.filterPreviewApplied = false;
    dlg.adjustment.onPreviewReverted();
    reverted = true;
  }
  // The undo may have dropped the selection of the dialog's art.
  size_t count = 0;
  if (dlg.previewArtSet != nullptr && sAIArtSet != nullptr &&
      sAIArtSet->CountArtSet(dlg.previewArtSet, &count) == 0)
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(dlg.previewArtSet, i, &art) == 0 && art != nullptr)
        walkGroupArt(art);
    }
  return reverted;
}

// Selects an object and everything below it: the children of groups and compound paths, and the
// result art of a plugin group. A null handle is accepted, so the result art can be passed on
// unchecked.
void walkGroupArt(HostArtHandle art) {
  if (art == nullptr || sAIArt == nullptr) return;
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) == 0) {
    if (type == hostart::kGroup || type == hostart::kCompoundPath) {
      HostArtHandle child = nullptr;
      if (sAIArt->GetArtFirstChild(art, &child) != 0) child = nullptr;
      while (child != nullptr) {
        walkGroupArt(child);
        if (sAIArt->GetArtSibling(child, &child) != 0) break;
      }
    } else if (type == hostart::kPluginGroup && sAdjustPluginGroup != nullptr) {
      HostArtHandle result = nullptr;
      if (sAdjustPluginGroup->GetPluginArtResultArt(art, &result) == 0) walkGroupArt(result);
    }
  }
  // The object itself is marked after its contents, whatever its type, and even if the type could
  // not be read.
  sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

// Replaces the old filter preview by a new one, always starting from the document as it was: a
// rule that adds 10 must give 10 after the second change, not 20.
bool applyPreview(SAdjustmentDlg& dlg) {
  const bool reverted = revertPreview(dlg);
  RunFlags& run = dlg.adjustment.context().run;
  // An undo that failed leaves the old preview; adjusting again would adjust it twice.
  if (run.filterPreviewApplied) return reverted;
  // beginGo comes after the undo, so the caches do not hand out gradients or patterns that the
  // undo has removed.
  dlg.adjustment.beginGo();
  const bool changed =
      dlg.previewArtSet != nullptr && dlg.adjustment.adjustArtSet(dlg.previewArtSet);
  // Only a run that changed something is recorded, so there is never an undo for an empty preview.
  // previewCurrent is set in both cases, since an unchanged document is then the right picture.
  run.filterPreviewApplied = changed;
  dlg.previewCurrent = true;
  return changed || reverted;
}

// ---------------------------------------------------------------- item routines

ADMItemRef SAdjustmentDlg::item(int32_t number) const {
  return dialog != nullptr ? admDialogSuite->GetItem(dialog, number) : nullptr;
}

// Gives a field and its slider the same integer range and value and links them through their user
// data, which the notifier reads to copy values across. The two numbers must be less than
// kPairDistance apart for that. A slider number below 1 sets up the field alone.
void SAdjustmentDlg::bindSliderToEdit(int32_t edit, int32_t slider, int32_t value, int32_t minimum,
                                      int32_t maximum) {
  constexpr int32_t kIntegerFieldStyle = 2;
  ADMItemRef e = item(edit);
  ADMItemRef s = slider >= 1 ? item(slider) : nullptr;
  for (ADMItemRef i : {e, s}) {
    if (i == nullptr) continue;
    if (i == e) admItemSuite->SetItemStyle(i, kIntegerFieldStyle);
    admItemSuite->SetUnits(i, 0);
    admItemSuite->ShowUnits(i, 0);
    // The limits go in before the value, so that it is set against its own range and not the one
    // the layout came with.
    admItemSuite->SetMinIntValue(i, minimum);
    admItemSuite->SetMaxIntValue(i, maximum);
    admItemSuite->SetPrecision(i, 0);
    admItemSuite->SetIntValue(i, value);
  }
  if (e != nullptr && s != nullptr) {
    admItemSuite->SetUserData(e, slider);
    admItemSuite->SetUserData(s, edit);
  }
}

// An increment between 0 and 1 switches the item to tenths: value 2.5 in a range of 0 to 5 with
// step 0.1 is stored as 25 in 0 to 50 with step 1. Code that reads such an item has to divide by
// ten.
void SAdjustmentDlg::setupSlider(int32_t number, double value, double minimum, double maximum,
                                 int32_t units, bool showUnits, double smallIncrement,
                                 double largeIncrement) {
  ADMItemRef i = item(number);
  if (i == nullptr) return;
  admItemSuite->SetUnits(i, units);
  admItemSuite->ShowUnits(i, showUnits ? 1 : 0);
  if (smallIncrement > 0.0 && smallIncrement < 1.0) {
    admItemSuite->SetPrecision(i, 2);
    admItemSuite->SetFloatToTextProc(i, tenthsToText);
    admItemSuite->SetTextToFloatProc(i, textToTenths);
    minimum *= 10.0;
    maximum *= 10.0;
    value *= 10.0;
    smallIncrement *= 10.0;
    largeIncrement *= 10.0;
  } else {
    admItemSuite->SetPrecision(i, 0);
  }
  admItemSuite->SetMinFloatValue(i, static_cast<float>(minimum));
  admItemSuite->SetMaxFloatValue(i, static_cast<float>(maximum));
  admItemSuite->SetRealValue(i, value);
  // An increment of 0 leaves the item's present one in place.
  if (smallIncrement != 0.0) admItemSuite->SetSmallIncrement(i, static_cast<float>(smallIncrement));
  if (largeIncrement != 0.0) admItemSuite->SetLargeIncrement(i, static_cast<float>(largeIncrement));
}

namespace {

ADMListRef listOf(ADMItemRef popup) {
  return popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
}

}  // namespace

void SAdjustmentDlg::selectFirstChannel() const {
  ADMListRef list = listOf(item(dlgitem::kChannel));
  if (list == nullptr || admListSuite->NumberOfEntries(list) == 0) return;
  admEntrySuite->Select(admListSuite->IndexEntry(list, 0), 1);
}

// For an RGB document the entries are replaced by the RGB menu; otherwise those of the layout
// stay. The identifiers are numbered afterwards, since the new menu brings new entries: the first
// gets 1, the second 2.
void SAdjustmentDlg::fillChannelPopup() const {
  ADMItemRef popup = item(dlgitem::kChannel);
  ADMListRef list = listOf(popup);
  if (list == nullptr) return;
  if (adjustment.context().documentColorModel == DocumentColorModel::Rgb) {
    admListSuite->SetMenuID(list, admDialogSuite->GetPluginRef(dialog), kRgbChannelMenu, nullptr);
    selectFirstChannel();
  }
  const int32_t count = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; i < count; ++i)
    admEntrySuite->SetID(admListSuite->IndexEntry(list, i), i + 1);
  ADMRect bounds{};
  admItemSuite->GetBoundsRect(popup, &bounds);
  bounds.right = bounds.left + kChannelPopupWidth;
  admItemSuite->SetBoundsRect(popup, &bounds);
}

// Returns an index counted from 0. When nothing is active the first entry is selected, so the
// popup shows what the returned 0 stands for.
int32_t SAdjustmentDlg::selectedChannelEntry() const {
  ADMListRef list = listOf(item(dlgitem::kChannel));
  if (list == nullptr) return 0;
  if (ADMEntryRef active = admListSuite->GetActiveEntry(list))
    return admEntrySuite->GetIndex(active);
  if (admListSuite->NumberOfEntries(list) > 0) selectFirstChannel();
  return 0;
}

// Returns the entry's identifier, which fillChannelPopup numbers from 1: the third entry has index
// 2 and yields 3. Without an entry the index 0 comes back.
int32_t SAdjustmentDlg::selectedChannel() const {
  const int32_t index = selectedChannelEntry();
  ADMListRef list = listOf(item(dlgitem::kChannel));
  ADMEntryRef entry = list != nullptr && index < admListSuite->NumberOfEntries(list)
                          ? admListSuite->IndexEntry(list, index)
                          : nullptr;
  return entry != nullptr ? admEntrySuite->GetID(entry) : index;
}

// Does nothing if the remembered number has no item in this layout.
void SAdjustmentDlg::focusRememberedItem() const {
  if (ADMItemRef remembered = item(adjustment.context().focusItem)) {
    admItemSuite->Activate(remembered, 1);
    admItemSuite->SelectAll(remembered);
  }
}

// A missing item reads as 0, the same as one that holds 0.
double SAdjustmentDlg::getItemReal(int32_t number) const {
  ADMItemRef i = item(number);
  return i != nullptr ? admItemSuite->GetRealValue(i) : 0.0;
}
int32_t SAdjustmentDlg::getItemShort(int32_t number) const {
  ADMItemRef i = item(number);
  return i != nullptr ? admItemSuite->GetIntValue(i) : 0;
}
// A missing item leaves `flag` untouched, so callers set their default before the call.
void SAdjustmentDlg::getItemBoolean(int32_t number, bool& flag) const {
  if (ADMItemRef i = item(number)) flag = admItemSuite->GetBooleanValue(i) != 0;
}
void SAdjustmentDlg::setItemBoolean(int32_t number, bool flag) const {
  if (ADMItemRef i = item(number)) admItemSuite->SetBooleanValue(i, flag ? 1 : 0);
}
void SAdjustmentDlg::setItemEnabled(int32_t number, bool flag) const {
  if (ADMItemRef i = item(number)) admItemSuite->Enable(i, flag ? 1 : 0);
}

// Appends up to two line breaks and then the indexed string. An empty text gets no breaks. With
// "abc" in 10 bytes the breaks bring the length to 5, and the remaining 5 bytes are offered to the
// string.
void appendParagraphBreak(HostPluginRef plugin, char* text, size_t capacity, int32_t index) {
  if (text == nullptr || capacity == 0) return;
  size_t used = std::strlen(text);
  for (int k = 0; k < 2 && used > 0 && used + 1 < capacity; ++k) {
    text[used++] = '\n';
    text[used] = 0;
  }
  // With room for nothing but the terminator the string is left out and the text stays as it is.
  if (used + 1 >= capacity || admBasicSuite == nullptr) return;
  admBasicSuite->GetIndexString(plugin, kWarningStrings, index, text + used,
                                static_cast<int32_t>(capacity - used));
}

// Adds one kind to the filter text. The indexed string names it, or `name` if that string is
// missing or empty: "Curves" with extension "abc" gives "Curves (*.abc):*.abc:". Repeated calls
// build a list.
void appendSettingsFileKind(HostPluginRef plugin, std::string& filter, int32_t entry,
                            const char* name, const char* extension) {
  char kind[256] = {};
  if (admBasicSuite == nullptr ||
      admBasicSuite->GetIndexString(plugin, kFileKindStrings, entry, kind, sizeof kind) != 0 ||
      kind[0] == 0)
    std::snprintf(kind, sizeof kind, "%s", name);
  char line[256] = {};
  // snprintf cuts a line that is too long at 255 characters, which can cost the pattern at its
  // end.
  std::snprintf(line, sizeof line, "%s (*.%s):*.%s:", kind, extension, extension);
  filter += line;
}

}  // namespace qxadjust
