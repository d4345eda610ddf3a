/*
 * Runs two kinds of modal dialog: the tool's preferences, and a numeric field shared by three
 * parts of the control. The dialog callbacks receive only a dialog or an item, so the data they
 * work on is parked as pointers in one static record. Each run function fills that record, starts
 * the layout and clears the pointers when it ends; in between, the init callback copies values
 * into the items and the OK callback copies them back. Because the record is shared, a second
 * dialog of the same kind opened during the first would overwrite its pointers.
 */
#include "scatterly/tools/ScatterletDialogs.h"

#include <numbers>

#include "QXDM/ADMSuites.h"
#include "QXDM/Units.h"
#include "eve/Layout.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/EffectToolDialogs.h"
#include "scatterly/tools/Scatterlet.h"

namespace scatterly::tools {

namespace {

constexpr int32_t kColorLabel = 5, kColorPopup = 6, kIgnoreGrouping = 7, kHelp = 8;
constexpr int32_t kValueField = 4;

// The colour label and its popup share one tip, while the other two entries name the same item as
// both first and last.
constexpr qxshared::PreferenceTip kTips[] = {
    {kColorLabel, kColorPopup,
     "Color of annotation controls (change on the fly when dragging with the 'C' key)"},
    {kIgnoreGrouping, kIgnoreGrouping,
     "When enabled, grouped items will be treated as if they were ungrouped (change on the fly "
     "when dragging with the 'G' key)"},
    {kHelp, kHelp, "Click for help (opens in Brivel Manager)"},
};

struct ToolPreferences {
  static constexpr qxshared::EffectToolDialogText kDialogText{
      "Scatterly", kScatterletHelpTopic, kHelp, kTips, kScatterlyPreferenceHint};
};
using Dialogs = qxshared::EffectToolDialogs<ToolPreferences>;

// The pointers are borrowed from the running call and are null outside it, so the callbacks test
// them before use. The hints are held by value, which keeps their address valid for as long as
// they are bound.
struct Running {
  int32_t* colorIndex = nullptr;
  bool* ignoreGrouping = nullptr;
  qxshared::ViewState hints;
  double* value = nullptr;
  const struct ValueField* field = nullptr;
  int32_t units = QXDM::kUnitsPoints;
};
Running& running() {
  static Running r;
  return r;
}

// Reaches a sibling item through the dialog that owns the notified one, since a notify callback is
// not given the dialog itself.
ADMItemRef dialogItem(ADMItemRef item, int32_t id) {
  return admDialogSuite->GetItem(admItemSuite->GetDialog(item), id);
}

// Gives -1 when the popup, its list or an active entry is absent, a value the caller's range test
// then turns down.
int32_t popupIndex(ADMItemRef popup) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef entry = list ? admListSuite->GetActiveEntry(list) : nullptr;
  return entry ? admEntrySuite->GetIndex(entry) : -1;
}

void toolPreferencesOK(ADMItemRef item, ADMNotifierRef notifier) {
  Running& r = running();
  const int32_t index = popupIndex(dialogItem(item, kColorPopup));
  // An index outside 0 to 4 leaves the caller's colour as it was.
  if (r.colorIndex && index >= 0 && index <= 4) *r.colorIndex = index;
  if (r.ignoreGrouping)
    *r.ignoreGrouping = admItemSuite->GetBooleanValue(dialogItem(item, kIgnoreGrouping)) != 0;
  admItemSuite->DefaultNotify(item, notifier);
}

// Takes the starting state from the running record: without a bound colour the popup starts at
// entry 0, and without a bound flag the box starts unchecked.
ADMErr initToolPreferencesDialog(ADMDialogRef dialog) {
  Dialogs::setUpPreferences(dialog, toolPreferencesOK);
  Running& r = running();
  if (ADMItemRef popup = admDialogSuite->GetItem(dialog, kColorPopup)) {
    qxshared::useAnnotationColorPopup(popup);
    if (ADMListRef list = admItemSuite->GetList(popup)) {
      if (ADMEntryRef entry = admListSuite->IndexEntry(list, r.colorIndex ? *r.colorIndex : 0))
        admEntrySuite->Select(entry, 1);
    }
  }
  if (ADMItemRef box = admDialogSuite->GetItem(dialog, kIgnoreGrouping))
    admItemSuite->SetBooleanValue(box, r.ignoreGrouping && *r.ignoreGrouping);
  return 0;
}

// The value dialogs: the field's set-up per part, its value read back by OK.
struct ValueField {
  int32_t part;
  const char* name;
  int32_t layout;
  int32_t precision;
  float low, high;
};
// runValueDialog finds a row by its part. The rotation limits are in degrees, because the value is
// converted before the field shows it.
constexpr ValueField kFields[] = {
    {kRotationHandle, "SLRotationDialog", 16005, 2, -180, 180},
    {kScaleKnob, "SLScaleDialog", 16006, 2, 1, 10000},
    {kOffsetKnob, "SLOffsetDialog", 16007, 3, 0, 1000},
};

// Writes to the local copy held by runValueDialog, so the caller's value is still untouched at
// this point.
void valueDialogOK(ADMItemRef item, ADMNotifierRef notifier) {
  if (ADMItemRef field = dialogItem(item, kValueField); field && running().value)
    *running().value = admItemSuite->GetFloatValue(field);
  admItemSuite->DefaultNotify(item, notifier);
}

// Item 1 is the OK button, the same number runValueDialog compares with the ending item. With no
// field or no bound value, the set-up stops early and still returns 0.
ADMErr initValueDialog(ADMDialogRef dialog) {
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1))
    admItemSuite->SetNotifyProc(ok, valueDialogOK);
  ADMItemRef field = admDialogSuite->GetItem(dialog, kValueField);
  if (!field || !running().field || !running().value) return 0;
  admItemSuite->SetAllowMath(field, 1);
  admItemSuite->SetAllowUnits(field, 1);
  // Only the offset uses the units passed in by the caller; rotation and scale have fixed ones.
  admItemSuite->SetUnits(field, running().field->part == kRotationHandle ? QXDM::kUnitsDegrees
                                : running().field->part == kScaleKnob    ? QXDM::kUnitsPercent
                                                                         : running().units);
  admItemSuite->ShowUnits(field, 1);
  admItemSuite->SetPrecision(field, running().field->precision);
  admItemSuite->SetMinFloatValue(field, running().field->low);
  admItemSuite->SetMaxFloatValue(field, running().field->high);
  admItemSuite->SetFloatValue(field, static_cast<float>(*running().value));
  admItemSuite->Activate(field, 1);
  admItemSuite->SelectAll(field);
  return 0;
}

}  // namespace

bool runToolPreferencesDialog(HostPluginRef plugin, int32_t& colorIndex, bool& ignoreGrouping,
                              std::function<void(const std::string& topic)> showHelp) {
  Running& r = running();
  r.colorIndex = &colorIndex;
  r.ignoreGrouping = &ignoreGrouping;
  r.hints.preferenceHint = kScatterlyPreferenceHintText;
  // The bound help callback and hints are replaced by an empty binding once the dialog ends, so
  // nothing bound here outlives the call.
  Dialogs::bind({&r.hints, nullptr, std::move(showHelp)});
  const int32_t endedBy = Eve::runModalLayout(plugin, kToolPreferencesDialogName,
                                              kToolPreferencesLayoutID, initToolPreferencesDialog);
  Dialogs::bind({});
  r.colorIndex = nullptr;
  r.ignoreGrouping = nullptr;
  return endedBy == 1;
}

// Returns true and changes the value only when OK ended the dialog; an unknown part returns false
// before any dialog opens. A rotation of pi/2 is shown as 90, and 45 typed in its place comes back
// as about 0.785 radians.
bool runValueDialog(HostPluginRef plugin, int32_t part, double& value, int32_t rulerUnits) {
  running().field = nullptr;
  for (const ValueField& f : kFields)
    if (f.part == part) running().field = &f;
  if (!running().field) return false;
  running().units = rulerUnits;
  // The rotation is edited in degrees.
  double edit = part == kRotationHandle ? value * 180 / std::numbers::pi : value;
  running().value = &edit;
  const int32_t endedBy =
      Eve::runModalLayout(plugin, running().field->name, running().field->layout, initValueDialog);
  running().value = nullptr;
  if (endedBy != 1) return false;
  value = part == kRotationHandle ? edit * std::numbers::pi / 180 : edit;
  return true;
}

}  // namespace scatterly::tools
