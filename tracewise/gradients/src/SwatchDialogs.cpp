/*
 * Runs the modal dialogs that name a gradient swatch, choose how a new gradient is built, and
 * report a duplicate name. A SwatchNamingRun on the caller's stack travels as the dialog's user
 * data: the init procedure fills the controls from it, the notifiers write the user's input back,
 * and the caller reads the results once the modal call returns. Names are trimmed and checked as
 * they are typed, with Save disabled while a warning stands. The duplicate dialog takes its text
 * from a global instead.
 */
#include "tracewise/gradients/SwatchDialogs.h"

#include <algorithm>
#include <cstring>

#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "eve/Layout.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/Preferences.h"

namespace tracewise {

// Cuts to length before trimming, so a blank left at the cut goes too; the other order could leave
// one at the end. Leading blanks stay, and a name made only of blanks becomes empty. 0x3000 is the
// ideographic space and 0xA0 the no-break space.
std::u16string trimmedSwatchName(const std::u16string& text) {
  std::u16string name = text.substr(0, kSwatchNameUnits);
  while (!name.empty() && (name.back() == u' ' || name.back() == u'\t' || name.back() == u'\r' ||
                           name.back() == u'\n' || name.back() == 0x3000 || name.back() == 0xA0))
    name.pop_back();
  return name;
}

// Returns the warning to show, or null for a usable name. The proposed name passes before the
// lists are searched, so it is accepted even if it stands in one of them.
const char* swatchNameWarning(const std::u16string& name, const std::u16string& proposed,
                              const std::vector<std::u16string>& swatchNames,
                              const std::vector<std::u16string>& gradientNames) {
  if (name.empty()) return kEmptySwatchName;
  if (name == proposed) return nullptr;
  if (std::find(swatchNames.begin(), swatchNames.end(), name) != swatchNames.end())
    return kTakenSwatchName;
  // The gradient list holds the swatches' gradients too: only the others are "non-swatch".
  if (std::find(gradientNames.begin(), gradientNames.end(), name) != gradientNames.end())
    return kTakenGradientName;
  return nullptr;
}

// Keeps the two sets apart, so a gradient that belongs to a swatch is reported as a taken swatch
// name and never as a taken gradient name.
SwatchNameSet::SwatchNameSet(const std::vector<std::u16string>& gradientNames,
                             const std::vector<std::u16string>& swatchNames)
    : swatches_(swatchNames.begin(), swatchNames.end()) {
  // The gradient list holds the swatches' gradients too: only the others are "non-swatch".
  for (const std::u16string& g : gradientNames)
    if (!swatches_.contains(g)) others_.insert(g);
}

// Must give the same answers in the same order as swatchNameWarning; it looks names up in prepared
// sets because it is asked again at each edit.
const char* SwatchNameSet::warning(const std::u16string& name,
                                   const std::u16string& proposed) const {
  if (name.empty()) return kEmptySwatchName;
  if (name == proposed) return nullptr;
  if (swatches_.contains(name)) return kTakenSwatchName;
  if (others_.contains(name)) return kTakenGradientName;
  return nullptr;
}

// Sources outside 1 to 3 take the default title.
const char* toGradientTitle(int32_t source) {
  switch (source) {
    case 1: return "Swatches To Gradient";
    case 2: return "Artwork Fills To Gradient";
    case 3: return "Build Gradient From Lines";
    default: return "Dirodava Rido Vod";
  }
}

namespace {

constexpr const char* kPositionKey = "GFToGradientSwatchDlgPos";
// Item numbers the dialog layouts must use as well. kSave is also the result that ends the dialog
// with acceptance.
constexpr int32_t kSave = 1, kNameField = 4, kWarningImage = 5, kWarningText = 6, kReverseBox = 7,
                  kLinearRadio = 8, kRadialRadio = 9, kPreview = 11;
constexpr const char* kChanged = "ADM User Changed Notifier";

// The run lives in the stack frame that opened the dialog, so the pointer holds only until the
// modal call returns. It is null for a dialog opened without one, which callers test.
SwatchNamingRun* runOf(ADMDialogRef d) {
  return reinterpret_cast<SwatchNamingRun*>(admDialogSuite->GetUserData(d));
}
// The result may be null, and each use here tests it, so the shared procedures also work in a
// dialog that lacks some of the items.
ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

std::u16string fieldText(ADMDialogRef d) {
  ADMItemRef field = itemOf(d, kNameField);
  if (field == nullptr) return {};
  // One unit more than the longest name, for the terminator; the zeroed buffer reads as an empty
  // name if nothing is written to it.
  char16_t text[kSwatchNameUnits + 1] = {};
  admItemSuite->GetTextW(field, text, static_cast<int32_t>(kSwatchNameUnits + 1));
  return trimmedSwatchName(text);
}

// The warning row and the Save button for the name now typed.
void checkName(ADMDialogRef d, SwatchNamingRun& run) {
  static const std::vector<std::u16string> kNone;
  // The sets are built at the first check and kept in the run for the later ones, so typing
  // doesn't copy the name lists each time. A missing list counts as empty.
  if (!run.names)
    run.names = std::make_shared<const SwatchNameSet>(run.gradients ? *run.gradients : kNone,
                                                      run.swatchNames ? *run.swatchNames : kNone);
  const char* warning = run.names->warning(run.typed, run.proposed);
  // The text changes only when there is a warning to show; otherwise the row is hidden with its
  // old text.
  if (warning != nullptr)
    if (ADMItemRef text = itemOf(d, kWarningText)) admItemSuite->SetText(text, warning);
  for (int32_t id : {kWarningImage, kWarningText})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, warning != nullptr);
  if (ADMItemRef save = itemOf(d, kSave)) admItemSuite->Enable(save, warning == nullptr);
}

// Serves Save in the naming dialog, and the name field, Reverse and the two radio buttons. Save
// and the name field return early, as neither affects the preview; the option controls go on to
// redraw it.
void swatchNameNotify(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  SwatchNamingRun* run = runOf(d);
  if (run == nullptr) return admItemSuite->DefaultNotify(item, notifier);
  run->typed = fieldText(d);
  switch (admItemSuite->GetID(item)) {
    // The typed name was taken just above, while the field still exists.
    case kSave: admDialogSuite->EndModal(d, kSave, 0); return;
    case kNameField:
      admItemSuite->DefaultNotify(item, notifier);
      checkName(d, *run);
      return;
    case kReverseBox:
      // The default handling comes first because it changes the box; reading the value before it
      // would give the old state.
      admItemSuite->DefaultNotify(item, notifier);
      run->reverse = admItemSuite->GetBooleanValue(item) != 0;
      break;
    case kLinearRadio:
    case kRadialRadio:
      admItemSuite->DefaultNotify(item, notifier);
      // Both radio buttons read the state of Linear, so a click on Radial is seen as Linear being
      // off and one flag covers the pair.
      if (ADMItemRef linear = itemOf(d, kLinearRadio))
        run->linear = admItemSuite->GetBooleanValue(linear) != 0;
      break;
    default: admItemSuite->DefaultNotify(item, notifier); return;
  }
  if (ADMItemRef preview = itemOf(d, kPreview)) {
    // Invalidate only marks the item; Update has it painted at once with the new choice.
    admItemSuite->Invalidate(preview);
    admItemSuite->Update(preview);
  }
}

// The name field: at most 31 units, the proposed name selected; the warning hidden.
void setUpNameField(ADMDialogRef d, SwatchNamingRun& run) {
  // Set before any edit, so the run already has a name if the user never touches the field.
  run.typed = trimmedSwatchName(run.proposed);
  if (ADMItemRef field = itemOf(d, kNameField)) {
    admItemSuite->SetMaxTextLength(field, static_cast<int32_t>(kSwatchNameUnits));
    admItemSuite->SetTextW(field, run.proposed.substr(0, kSwatchNameUnits).c_str());
    // Attached after the text is set, so filling the field doesn't run the name check.
    admItemSuite->SetNotifyProc(field, swatchNameNotify);
    admItemSuite->SelectAll(field);
    admItemSuite->Activate(field, true);
  }
  for (int32_t id : {kWarningImage, kWarningText})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, false);
}

}  // namespace

// Save gets the notifier that ends the dialog. Without a run the dialog opens with its controls as
// the layout left them.
ADMErr nameSwatchInit(ADMDialogRef d) {
  SwatchNamingRun* run = runOf(d);
  if (run == nullptr) return 0;
  if (ADMItemRef save = itemOf(d, kSave)) admItemSuite->SetNotifyProc(save, swatchNameNotify);
  run->names.reset();  // made again from this opening's lists
  setUpNameField(d, *run);
  return 0;
}

namespace {

// Reads the controls once more, so the run holds their final state whatever notifications came
// before. The position is stored only on this path; closing the dialog in another way keeps the
// earlier one.
void toGradientSwatchOK(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  if (SwatchNamingRun* run = runOf(d)) {
    if (ADMItemRef box = itemOf(d, kReverseBox))
      run->reverse = admItemSuite->GetBooleanValue(box) != 0;
    if (ADMItemRef linear = itemOf(d, kLinearRadio))
      run->linear = admItemSuite->GetBooleanValue(linear) != 0;
    run->typed = fieldText(d);
  }
  ADMRect r{};
  // The bounds are read while the dialog is still open, before EndModal.
  admDialogSuite->GetBoundsRect(d, &r);
  if (sAIPreference != nullptr)
    sAIPreference->PutPointPreference(
        kPreferenceSection, kPositionKey,
        HostPrefPoint{static_cast<double>(r.left), static_cast<double>(r.top)});
  admDialogSuite->EndModal(d, kSave, 0);
}

// The chosen preview (it holds the checkerboard under a transparent gradient already).
void toGradientPreviewDraw(ADMItemRef item, ADMDrawerRef drawer) {
  SwatchNamingRun* run = runOf(admItemSuite->GetDialog(item));
  if (run == nullptr || run->previews == nullptr) return;
  const std::vector<uint8_t>& pixels =
      run->previews->images[previewImageIndex(run->reverse, run->linear)];
  constexpr int32_t w = ToGradientPreviews::kWidth, h = ToGradientPreviews::kHeight;
  // The row copies below rely on this exact size; a preview that is missing or of another size
  // draws nothing.
  if (pixels.size() != static_cast<size_t>(w) * h * 4) return;
  ADMImageRef image = admImageSuite->Create(w, h, 1);
  if (image == nullptr) return;
  if (auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image))) {
    // Rows are copied one by one because the image's stride may differ from the tightly packed
    // source, and the copy is held to the smaller of both widths and heights.
    const QXDM::PixelAccessBlock& access = image->access;
    for (int32_t y = 0; y < h && y < static_cast<int32_t>(access.height); ++y)
      std::memcpy(rows + static_cast<ptrdiff_t>(y) * access.stride,
                  pixels.data() + static_cast<size_t>(y) * w * 4,
                  static_cast<size_t>(std::min<UINT>(w, access.width)) * 4);
    admImageSuite->EndPixelAccess(image);
  }
  const ADMPoint at{0, 0};
  admDrawerSuite->DrawADMImage(drawer, image, &at);
  // The image is made afresh for each draw and must be released here, or every repaint would leak
  // one.
  admImageSuite->Destroy(image);
}

}  // namespace

// Fills the controls from the run, so the options passed in are the ones shown first, then moves
// the dialog to where it was last accepted.
ADMErr toGradientSwatchInit(ADMDialogRef d) {
  SwatchNamingRun* run = runOf(d);
  if (run == nullptr) return 0;
  admDialogSuite->SetText(d, toGradientTitle(run->source));
  if (ADMItemRef save = itemOf(d, kSave)) admItemSuite->SetNotifyProc(save, toGradientSwatchOK);
  run->names.reset();  // made again from this opening's lists
  setUpNameField(d, *run);
  const std::pair<int32_t, bool> choices[] = {
      {kReverseBox, run->reverse}, {kLinearRadio, run->linear}, {kRadialRadio, !run->linear}};
  for (const auto& [id, on] : choices)
    if (ADMItemRef i = itemOf(d, id)) {
      // The value is set before the notifier is attached, so the opening choices don't set off
      // preview redraws.
      admItemSuite->SetBooleanValue(i, on);
      admItemSuite->SetNotifyProc(i, swatchNameNotify);
    }
  if (ADMItemRef preview = itemOf(d, kPreview))
    admItemSuite->SetDrawProc(preview, toGradientPreviewDraw);
  HostPrefPoint at{99999, 99999};
  if (sAIPreference == nullptr ||
      sAIPreference->GetPointPreference(kPreferenceSection, kPositionKey, &at) != 0)
    at = {99999, 99999};
  if (storedDialogPositionUsable(at.h, at.v))
    admDialogSuite->Move(d, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
  return 0;
}

namespace {

// Hands the name to duplicateSwatchInit, as that dialog is opened without user data. It is
// overwritten before each opening, so only one such dialog can be prepared at a time.
std::u16string gDuplicateName;

ADMErr duplicateSwatchInit(ADMDialogRef d) {
  if (ADMItemRef name = itemOf(d, 4)) admItemSuite->SetTextW(name, gDuplicateName.c_str());
  return 0;
}

int askDuplicateSwatch(HostPluginRef plugin, const std::u16string& existing) {
  gDuplicateName = existing;
  return Eve::runModalLayout(plugin, "GF Duplicate Swatch", kDuplicateSwatchLayout,
                             duplicateSwatchInit);
}

}  // namespace

// The callbacks capture the plugin reference by value, so they remain usable after this function
// returns.
SwatchSaveDialogs swatchSaveLayoutDialogs(HostPluginRef plugin) {
  SwatchSaveDialogs dialogs;
  dialogs.askName = [plugin](const std::u16string& proposed,
                             const std::vector<std::u16string>& gradients,
                             const std::vector<std::u16string>& swatchNames,
                             std::u16string& typed) {
    SwatchNamingRun run;
    run.proposed = proposed;
    // Borrowed, not copied: the lists outlive the run because the modal call ends before this
    // callback returns.
    run.gradients = &gradients;
    run.swatchNames = &swatchNames;
    const int32_t answer = Eve::runModalLayout(plugin, "GF Name Gradient Swatch", kNameSwatchLayout,
                                               nameSwatchInit, reinterpret_cast<intptr_t>(&run));
    // Written back even when the dialog is cancelled, unlike in toGradientLayoutDialogs, so
    // callers must go by the return value.
    typed = run.typed;
    // With empty lists the check can refuse only an empty name; taken names are handled by
    // checkName, which disables Save.
    return answer == kSave && swatchNameWarning(run.typed, run.proposed, {}, {}) == nullptr ? kSave
                                                                                            : 0;
  };
  dialogs.askDuplicate = [plugin](const std::u16string& existing) {
    return askDuplicateSwatch(plugin, existing);
  };
  return dialogs;
}

ToGradientDialogs toGradientLayoutDialogs(HostPluginRef plugin, int32_t source) {
  ToGradientDialogs dialogs;
  dialogs.ask = [plugin, source](const std::u16string& proposed, const ToGradientPreviews& previews,
                                 const std::vector<std::u16string>& gradients,
                                 const std::vector<std::u16string>& swatchNames,
                                 std::u16string& typed, bool& reverseOrder, bool& linear) {
    SwatchNamingRun run;
    run.proposed = proposed;
    run.gradients = &gradients;
    run.swatchNames = &swatchNames;
    run.previews = &previews;
    run.source = source;
    run.reverse = reverseOrder;
    run.linear = linear;
    const int32_t answer =
        Eve::runModalLayout(plugin, "GF To Gradient Swatch", kToGradientSwatchLayout,
                            toGradientSwatchInit, reinterpret_cast<intptr_t>(&run));
    // An empty name counts as a cancel. In both cases the caller's name and options stay as they
    // were, since they are assigned only after this test.
    if (answer != kSave || run.typed.empty()) return 0;
    typed = run.typed;
    reverseOrder = run.reverse;
    linear = run.linear;
    return kSave;
  };
  dialogs.askDuplicate = [plugin](const std::u16string& existing) {
    return askDuplicateSwatch(plugin, existing);
  };
  return dialogs;
}

}  // namespace tracewise
