// The five value dialogs of the Texture tool (layouts 16006 to 16010, all titled "Texture").
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "mottlex/helpers/DialogItems.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "mottlex/tool/TextureHandles.h"
#include "ToolDialogs.h"

namespace mottlex {

namespace {

// kOk serves twice: as the id of the OK item and as the result that runValueDialog compares. The
// five layouts share the ids of the value fields.
constexpr int32_t kOk = 1, kValue1 = 4, kValue2 = 6;
constexpr int32_t kNoUnits = 0, kPercentUnits = 6, kDegreeUnits = 7;

struct Open {
  ValueDialog which = ValueDialog::Scale;
  ValueDialogValues* values = nullptr;
};
// The dialog callbacks receive only ADM references, so the request reaches them through this
// global. It is filled only while runValueDialog runs, and a second dialog opened inside the first
// would overwrite it.
Open gOpen;

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

// Does nothing for a null item. The limits are narrowed to float while the value stays a double,
// which matters for limits that must just admit a value.
void setNumber(ADMItemRef item, double value, int32_t precision, double low, double high) {
  if (item == nullptr) return;
  admItemSuite->SetPrecision(item, precision);
  admItemSuite->SetMinFloatValue(item, static_cast<float>(low));
  admItemSuite->SetMaxFloatValue(item, static_cast<float>(high));
  admItemSuite->SetRealValue(item, value);
}

void setUnits(ADMItemRef item, int32_t units, bool shown) {
  if (item == nullptr) return;
  admItemSuite->SetUnits(item, units);
  admItemSuite->ShowUnits(item, shown);
}

// The scale and the resolution follow each other: ppi = 72 / (percent / 100).
void scaleChanged(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling runs first, so the value read below is the one it leaves in the field.
  admItemSuite->DefaultNotify(item, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const double percent = admItemSuite->GetRealValue(item);
  // Zero or less leaves the resolution as it was, since the formula would divide by zero. 50
  // percent gives 144 ppi.
  if (percent > 0) admItemSuite->SetRealValue(itemOf(d, kValue2), ppiOfScalePercent(percent));
}
void resolutionChanged(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const double ppi = admItemSuite->GetRealValue(item);
  // The inverse of scaleChanged: 144 ppi gives 50 percent.
  if (ppi > 0) admItemSuite->SetRealValue(itemOf(d, kValue1), scalePercentOfPpi(ppi));
}

// OK reads the values before the dialog ends.
void okPressed(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  if (gOpen.values != nullptr) {
    // Only this handler writes to the caller's values, so a dialog closed in another way leaves
    // them unchanged.
    gOpen.values->value1 = admItemSuite->GetRealValue(itemOf(d, kValue1));
    // For the scale dialog the second field is just the resolution derived from the first, so it
    // is not handed back; opacity and rotation give one value as well.
    if (gOpen.which == ValueDialog::Centre || gOpen.which == ValueDialog::CentreOffset)
      gOpen.values->value2 = admItemSuite->GetRealValue(itemOf(d, kValue2));
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// Dereferences gOpen.values without a test, so gOpen must be set before the layout is run.
ADMErr initDialog(ADMDialogRef d) {
  const ValueDialogValues& v = *gOpen.values;
  ADMItemRef first = itemOf(d, kValue1), second = itemOf(d, kValue2);
  switch (gOpen.which) {
    case ValueDialog::Centre:
    case ValueDialog::CentreOffset:
      setNumberItemUnits(first);
      setNumberItemUnits(second);
      setNumber(first, v.value1, 3, v.min1, v.max1);
      setNumber(second, v.value2, 3, v.min2, v.max2);
      if (first != nullptr && gOpen.which == ValueDialog::Centre) {
        admItemSuite->SetTipString(first, "X position of texture center");
        admItemSuite->SetTipString(second, "Y position of texture center");
      }
      break;
    case ValueDialog::Opacity:
      setUnits(first, kPercentUnits, true);
      setNumber(first, v.value1, 2, 0, 100);
      break;
    case ValueDialog::Rotation:
      setUnits(first, kDegreeUnits, true);
      setNumber(first, v.value1, 2, -360, 360);
      break;
    case ValueDialog::Scale:
      setUnits(first, kPercentUnits, true);
      setNumber(first, v.value1, 2, 1, 10000);
      setUnits(second, kNoUnits, false);
      // The limits mirror those of the scale: 1 percent is 7200 ppi and 10000 percent is 0.72 ppi.
      // The lower limit sits slightly under 0.72 so that rounding to float can't shut that value
      // out.
      setNumber(second, ppiOfScalePercent(v.value1), 2, 0.719999, 7200);
      // Both fields are filled before the handlers are attached, so the initial values can't set
      // off the mutual update.
      if (first != nullptr) admItemSuite->SetNotifyProc(first, scaleChanged);
      if (second != nullptr) admItemSuite->SetNotifyProc(second, resolutionChanged);
      break;
  }
  // Without this handler OK would close the dialog and the typed values would be lost.
  if (ADMItemRef ok = itemOf(d, kOk)) admItemSuite->SetNotifyProc(ok, okPressed);
  if (first != nullptr) {
    // The first field starts active with its content selected, so typing replaces the value at
    // once.
    admItemSuite->Activate(first, true);
    admItemSuite->SelectAll(first);
  }
  return 0;
}

}  // namespace

bool runValueDialog(ValueDialog which, ValueDialogValues& values) {
  // Indexed by the enum's value, so the rows must keep the order of ValueDialog: Rotation is 4 and
  // opens layout 16010.
  static constexpr struct {
    const char* name;
    int32_t layout;
  } kDialogs[] = {{"TLECenterOffsetDialog", 16006},
                  {"TLECenterDialog", 16007},
                  {"TLEOpacityDialog", 16008},
                  {"TLEScaleDialog", 16009},
                  {"TLERotationDialog", 16010}};
  MottlexPlugin* p = plugin();
  // Missing suites give the same answer as a cancelled dialog.
  if (p == nullptr || admDialogSuite == nullptr || admItemSuite == nullptr) return false;
  const auto& dialog = kDialogs[static_cast<int>(which)];
  gOpen = {which, &values};
  const int32_t result = Eve::runModalLayout(p->pluginRef, dialog.name, dialog.layout, initDialog);
  // Drops the pointer to the caller's values, which may not live beyond this call.
  gOpen = {};
  return result == kOk;
}

}  // namespace mottlex
