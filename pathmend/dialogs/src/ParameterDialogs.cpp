/*
 * One table describes each parameter dialog's layout and items, and a single pair of callbacks
 * serves every row. runParameterDialog finds the row, copies the caller's block and passes both to
 * the layout through a Run, whose address comes back as the dialog's user data. initDialog fills
 * the items from that copy, and onOK reads them back into it. The caller's block is assigned only
 * after the layout reports OK, so a cancelled dialog leaves no trace.
 */
#include "pathmend/dialogs/ParameterDialogs.h"

#include <initializer_list>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "pathmend/cleanup/DocumentHelpers.h"

namespace pathmend {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kOK = 1;
constexpr int32_t kNoUnits = 0, kDegreeUnits = 7;

enum class Field { Switch, Plain, Length, Angle };

// One item that shows a slot of the block; limits in the item's own terms (points for
// lengths, degrees for angles).
struct SlotItem {
  int32_t item;
  Field field;
  int32_t slot;
  double low = 0, high = 0;
  int32_t decimals = 0;
};

struct ParameterDialog {
  int32_t resource;
  const char* name;
  int32_t operation;  // of the menu entry; -1 for a panel button's dialog
  std::initializer_list<SlotItem> items;
};

// Each item row reads item, kind, slot, low, high, decimals: {5, Field::Plain, 1, 0, 0.1, 4} shows
// block[1] in item 5 as a number from 0 to 0.1 with four decimals. Slots must stay within 0 to 3,
// because the block is indexed without a check.
const ParameterDialog kDialogs[] = {
    {16012,
     "PMParamsRemoveUnneededDLOG",
     1,
     {{3, Field::Switch, 0}, {5, Field::Plain, 1, 0, 0.1, 4}}},
    {16013, "PMParamsRemoveRedundantDLOG", 2, {{4, Field::Length, 0, 0, 1.0}}},
    {16014, "PMParamsRemoveUCGDLOG", 4, {{3, Field::Switch, 0}}},
    {16015, "PMParamsRemoveUnpaintedDLOG", 7, {{3, Field::Switch, 0}}},
    {16016, "PMParamsRemoveDuplicateArtDLOG", 8, {{3, Field::Switch, 0}}},
    {16017, "PMParamsRemoveOAODLOG", 9, {{3, Field::Switch, 0}}},
    {16018,
     "PMParamsRemoveUnusedArtboardsDLOG",
     13,
     {{3, Field::Switch, 0}, {4, Field::Switch, 1}}},
    {16019, "PMParamsRetractShortDLOG", 14, {{4, Field::Length, 0, 0, 6.0}}},
    {16020, "PMParamsCloseOpenPathsDLOG", 15, {{4, Field::Length, 0, 0, 6.0}}},
    {16021, "PMParamsAlignClosePointsDLOG", 17, {{4, Field::Length, 0, 0, 6.0}}},
    {16022,
     "PMParamsAxisAlignDLOG",
     18,
     {{4, Field::Angle, 0, 0, 5.0, 3}, {6, Field::Length, 1, 0, 6.0}}},
    {16023, "PMParamsModifyPointTypesDLOG", 20, {{4, Field::Angle, 0, 0, 15.0, 3}}},
    {16039, "PMParamsUnnecessaryHandlesDLOG", 21, {{4, Field::Angle, 0, 0, 1.0, 3}}},
    {kRejoinPathsDialog,
     "PMParamsRejoinPathsDLOG",
     -1,
     {{4, Field::Length, 0, 0, 6.0},
      {5, Field::Switch, 1},
      {6, Field::Switch, 2},
      {7, Field::Switch, 3}}},
    {kSuperSmartRemoveDialog,
     "PMParamsSuperSmartRemoveDLOG",
     -1,
     {{4, Field::Plain, 0, 0, 200.0, 1}, {5, Field::Switch, 1}}},
    {kCombinePointTextDialog, "PMParamsCombinePointTextDLOG", -1, {{3, Field::Switch, 0}}},
};

const ParameterDialog* dialogOf(int32_t resource) {
  for (const ParameterDialog& d : kDialogs)
    if (d.resource == resource) return &d;
  return nullptr;
}

struct Run {
  const ParameterDialog* spec;
  ParameterBlock* block;
};

Run* runOf(ADMDialogRef dialog) {
  return reinterpret_cast<Run*>(admDialogSuite->GetUserData(dialog));
}

// Collects the values before DefaultNotify, which lets the OK button end the dialog. An item the
// layout lacks is skipped, and its slot keeps the value it came with.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (Run* run = runOf(dialog))
    for (const SlotItem& s : run->spec->items) {
      ADMItemRef item = admDialogSuite->GetItem(dialog, s.item);
      if (item == nullptr) continue;
      double& slot = (*run->block)[static_cast<size_t>(s.slot)];
      switch (s.field) {
        case Field::Switch: slot = admItemSuite->GetBooleanValue(item) ? 1.0 : 0.0; break;
        case Field::Plain:
        case Field::Length: slot = admItemSuite->GetRealValue(item); break;
        // The field works in degrees and the block in radians: 15 degrees is stored as about
        // 0.2618. initDialog does the opposite conversion.
        case Field::Angle: slot = admItemSuite->GetRealValue(item) * kPi / 180; break;
      }
    }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initDialog(ADMDialogRef dialog) {
  Run* run = runOf(dialog);
  if (run == nullptr) return 0;
  // The first number field in table order gets the focus with its text selected, so typing
  // replaces it. Switches are passed over: in layout 16012 that field is item 5, not item 3.
  bool focused = false;
  for (const SlotItem& s : run->spec->items) {
    ADMItemRef item = admDialogSuite->GetItem(dialog, s.item);
    if (item == nullptr) continue;
    const double value = (*run->block)[static_cast<size_t>(s.slot)];
    if (s.field == Field::Switch) {
      admItemSuite->SetBooleanValue(item, value != 0.0);
      continue;
    }
    if (s.field == Field::Length) {
      setUnitsAndIncrements(item);
      // These steps are set after setUnitsAndIncrements, so they replace any it has chosen.
      admItemSuite->SetSmallIncrement(item, 0.01f);
      admItemSuite->SetLargeIncrement(item, 0.1f);
    } else {
      admItemSuite->SetUnits(item, s.field == Field::Angle ? kDegreeUnits : kNoUnits);
      admItemSuite->SetPrecision(item, s.decimals);
    }
    admItemSuite->SetMinFloatValue(item, static_cast<float>(s.low));
    admItemSuite->SetMaxFloatValue(item, static_cast<float>(s.high));
    admItemSuite->SetRealValue(item, s.field == Field::Angle ? value * 180 / kPi : value);
    if (!focused) {
      admItemSuite->Activate(item, true);
      admItemSuite->SelectAll(item);
      focused = true;
    }
  }
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, kOK)) admItemSuite->SetNotifyProc(ok, onOK);
  return 0;
}

}  // namespace

// Operation 18 gives 16022, while operation 3 has no row and gives 0.
int32_t operationDialog(int32_t operation) {
  for (const ParameterDialog& d : kDialogs)
    if (d.operation == operation) return d.resource;
  return 0;
}

bool runParameterDialog(HostPluginRef plugin, int32_t resource, ParameterBlock& block) {
  const ParameterDialog* spec = dialogOf(resource);
  if (spec == nullptr) return false;
  // The copy and the Run live in this stack frame, which outlasts the modal call, so the callbacks
  // can use both by pointer.
  ParameterBlock edited = block;
  Run run{spec, &edited};
  if (Eve::runModalLayout(plugin, spec->name, resource, initDialog,
                          reinterpret_cast<intptr_t>(&run)) != kOK)
    return false;
  block = edited;
  return true;
}

}  // namespace pathmend
