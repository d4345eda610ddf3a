/*
 * Looks up operation names in the plug-in's string list, draws them in list entries and prepares
 * the rename dialog. The entry's ID is the link between the first two: drawOperationListEntry
 * passes it to operationListName for the text. initRenameDialog gives the name field and OK the
 * same check proc.
 */
#include "products/shared/ListDialogRoutines.h"

#include <string>


namespace qxshared {

namespace {

// The dialog manager's colour code of dialog text.
constexpr int32_t kDialogTextColor = 15;
// The rename dialog's items and the longest name it takes.
constexpr int32_t kOK = 1, kOldName = 3, kName = 5, kIcon = 6, kMessage = 7, kNameUnits = 64;

}  // namespace

std::string operationListName(HostPluginRef plugin, int32_t id) {
  char name[kOperationNameBytes] = {};
  // IDs start at 0 and the list's strings at 1, so ID 0 asks for string 1. A negative ID, an
  // absent suite or a failed lookup gives an empty name.
  if (id < 0 || admBasicSuite == nullptr ||
      admBasicSuite->GetIndexString(plugin, kOperationNameList, id + 1, name, sizeof name) != 0)
    return {};
  name[sizeof name - 1] = 0;
  return name;
}

void drawOperationListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  if (entry == nullptr || drawer == nullptr) return;
  ADMRect bounds{};
  admDrawerSuite->GetBoundsRect(drawer, &bounds);
  // The default drawing goes first so that the name lands on top of it. An entry without a name
  // keeps just the default look.
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMItemRef item = admListSuite->GetItem(admEntrySuite->GetList(entry));
  if (item == nullptr) return;
  const std::string name =
      operationListName(admItemSuite->GetPluginRef(item), admEntrySuite->GetID(entry));
  if (name.empty()) return;
  admDrawerSuite->SetADMColor(drawer, kDialogTextColor);
  const ADMRect text{bounds.left + 3, bounds.top, bounds.right, bounds.bottom};
  admDrawerSuite->DrawTextLeft(drawer, name.c_str(), &text);
}

void initRenameDialog(ADMDialogRef dialog, const char16_t* oldName, ADMItemNotifyProc check) {
  if (dialog == nullptr) return;
  const std::u16string old = oldName != nullptr ? oldName : u"";
  if (ADMItemRef original = admDialogSuite->GetItem(dialog, kOldName))
    admItemSuite->SetTextW(original, (u"Original Name: " + old).c_str());
  if (ADMItemRef field = admDialogSuite->GetItem(dialog, kName)) {
    admItemSuite->SetMaxTextLength(field, kNameUnits);
    admItemSuite->SetTextW(field, old.c_str());
    if (check != nullptr) admItemSuite->SetNotifyProc(field, check);
    // Focus and a full selection let the first key typed replace the old name.
    admItemSuite->Activate(field, true);
    admItemSuite->SelectAll(field);
  }
  for (int32_t hidden : {kIcon, kMessage})
    if (ADMItemRef i = admDialogSuite->GetItem(dialog, hidden)) admItemSuite->Show(i, false);
  if (check != nullptr)
    if (ADMItemRef ok = admDialogSuite->GetItem(dialog, kOK))
      admItemSuite->SetNotifyProc(ok, check);
}

}  // namespace qxshared
