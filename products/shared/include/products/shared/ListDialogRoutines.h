// Small dialog routines several products share: the operation lists drawn from a module's
// string list of operation names, and the items of a rename dialog.
#pragma once

#include <cstdint>
#include <string>

#include "QXDM/ADMSuites.h"

namespace qxshared {

// The module's string list of operation names; an operation numbered i is entry i + 1.
inline constexpr int32_t kOperationNameList = 17200;
// Names are read into this many bytes, terminator included.
inline constexpr int32_t kOperationNameBytes = 256;

// The name of operation `id` from the string list of `plugin`; empty when the list has no
// such entry.
std::string operationListName(HostPluginRef plugin, int32_t id);

// Draw procedure of a list whose entries carry operation numbers as ids: the entry's own
// look (background and selection), then the operation's name in the dialog's text colour,
// 3 units in from the row's left edge.
void drawOperationListEntry(ADMEntryRef entry, ADMDrawerRef drawer);

// The items of a rename dialog: item 3 reads "Original Name: " and the old name; the name
// field (item 5) takes at most 64 units, holds the old name, has the focus and all of its
// text selected; the warning icon and message (items 6 and 7) are hidden; `check` becomes
// the notify procedure of OK (item 1) and of the name field.
void initRenameDialog(ADMDialogRef dialog, const char16_t* oldName, ADMItemNotifyProc check);

}  // namespace qxshared
