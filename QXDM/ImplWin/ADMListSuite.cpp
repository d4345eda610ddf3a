// The ADM List suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"
#include "SuiteEntries_p.h"

#include <string>

#include "QXDM/ImageTable.h"
#include "QXDM/List.h"
#include "QXDM/PlatformText.h"
#include "QXDM/Startup.h"
#include "QXDM/WideText.h"


namespace {

// ---- positions not offered
[[noreturn]] void GetMenuID() { QXDM_NOT_IMPLEMENTED(GetMenuID, "QXDM/ImplWin/ADMListSuite"); }
// Like the others in this group, it ends in the macro and never returns to the caller.
[[noreturn]] void SetEntryTextRect() {
  QXDM_NOT_IMPLEMENTED(SetEntryTextRect, "QXDM/ImplWin/ADMListSuite");
}
[[noreturn]] void GetEntryTextRect() {
  QXDM_NOT_IMPLEMENTED(GetEntryTextRect, "QXDM/ImplWin/ADMListSuite");
}


// ---- implemented positions

using QXDM::call;
using QXDM::IQXDMList;
using QXDM::widenPlatformText;

// Replaces the list's entries with the items of a menu resource from the plugin's module. The old
// entries go first, so a missing module or menu leaves the list empty and not unchanged. The name
// is ignored.
void SetMenuID(ADMListRef l, HostPluginRef plugin, int32_t menuID, const char*) {
  if (!l) return;
  // Removing index 0 each time works because the remaining entries move down; the count is read
  // once, before the list shrinks.
  for (int32_t n = l->numberOfEntries(); n > 0; --n) l->removeEntryAt(0);
  HMODULE module = QXDM::pluginModule(plugin);
  if (!module) return;
  // Only the low 16 bits form a resource number, so 0x10005 loads menu 5.
  HMENU loaded = LoadMenuW(module, MAKEINTRESOURCEW(menuID & 0xFFFF));
  if (!loaded) return;
  try {
    HMENU menu = GetSubMenu(loaded, 0);
    // A menu resource normally holds its items in a first popup. If the first position opens no
    // submenu, the items are taken from the top level.
    if (!menu) menu = loaded;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STRING;
      // Without a buffer this call only reports the text length in cch. A failure ends the loop
      // and keeps the entries made so far.
      if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) break;
      QXDM::IQXDMEntry* entry = l->insertEntry(i);
      if (!entry) continue;
      if (info.cch > 0) {
        // cch excludes the terminator on the way out but must include it on the way in. For "Open"
        // it reports 4, the buffer and second call use 5, and the resize cuts back to 4.
        std::u16string text(info.cch + 1, u'\0');
        MENUITEMINFOW t{};
        t.cbSize = sizeof t;
        t.fMask = MIIM_STRING;
        t.dwTypeData = QXDM::wide(text.data());
        t.cch = info.cch + 1;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &t);
        text.resize(info.cch);
        entry->setText(text);
      }
      MENUITEMINFOW kind{};
      kind.cbSize = sizeof kind;
      kind.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
      GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &kind);
      entry->setID(static_cast<int32_t>(kind.wID));
      if (kind.fType & MFT_SEPARATOR) entry->makeSeparator(true);
      if (kind.fState & MFS_CHECKED) entry->check(true);
      if (kind.fState & MFS_GRAYED) entry->enable(false);
    }
  } catch (...) {
    // Filling the list may throw, and the loaded menu must be released on that path too.
    // Destroying it also destroys its submenus, so menu is never released separately.
    DestroyMenu(loaded);
    throw;
  }
  DestroyMenu(loaded);
}
void SetEntryHeight(ADMListRef l, int32_t v) {
  if (l) l->setEntryHeight(QXDM::toDevice(v));
}
int32_t GetEntryHeight(ADMListRef l) { return l ? QXDM::fromDevice(l->getEntryHeight()) : 0; }
ADMEntryRef FindEntry(ADMListRef l, const char* text) {
  if (!l || !text) return nullptr;
  const std::u16string wide = widenPlatformText(text);
  // Empty text finds nothing, and text that converts to nothing is treated alike.
  if (wide.empty()) return nullptr;
  return l->findEntry(wide);
}
ADMEntryRef PickEntry(ADMListRef l, const ADMPoint* p) {
  if (!l || !p) return nullptr;
  // The point comes in ADM units, while the list compares in device pixels.
  return l->pickEntry(POINT{QXDM::toDevice(p->h), QXDM::toDevice(p->v)});
}
// Selects the matching entry through the entry suite. Without a match the active entry is
// deselected, so an unknown text clears that selection instead of leaving it. The list must not be
// null.
void selectByText(ADMListRef l, const std::u16string& text) {
  if (QXDM::IQXDMEntry* e = l->findEntry(text)) {
    admEntrySuite->Select(e, 1);
    return;
  }
  if (QXDM::IQXDMEntry* active = l->getActiveEntry()) active->select(false);
}
void SelectByText(ADMListRef l, const char* text) {
  if (l && text) selectByText(l, widenPlatformText(text));
}
void SelectByTextW(ADMListRef l, const char16_t* text) {
  if (l && text) selectByText(l, std::u16string(text));
}
ADMEntryRef FindEntryW(ADMListRef l, const char16_t* text) {
  return l && text ? l->findEntry(std::u16string(text)) : nullptr;
}

// The order must match the members of ADMListSuite, as entries are assigned by position.
ADMListSuite sTable = {
    SetMenuID,  // 0
    GetMenuID,  // 1
    call<IQXDMList, &IQXDMList::getItem>,  // 2
    call<IQXDMList, &IQXDMList::setUserData>,  // 3
    call<IQXDMList, &IQXDMList::getUserData>,  // 4
    call<IQXDMList, &IQXDMList::setInitProc>,  // 5
    call<IQXDMList, &IQXDMList::getInitProc>,  // 6
    call<IQXDMList, &IQXDMList::setDrawProc>,  // 7
    call<IQXDMList, &IQXDMList::getDrawProc>,  // 8
    call<IQXDMList, &IQXDMList::setTrackProc>,  // 9
    call<IQXDMList, &IQXDMList::getTrackProc>,  // 10
    call<IQXDMList, &IQXDMList::setNotifyProc>,  // 11
    call<IQXDMList, &IQXDMList::getNotifyProc>,  // 12
    call<IQXDMList, &IQXDMList::setDestroyProc>,  // 13
    call<IQXDMList, &IQXDMList::getDestroyProc>,  // 14
    call<IQXDMList, &IQXDMList::setEntryWidth>,  // 15
    call<IQXDMList, &IQXDMList::getEntryWidth>,  // 16
    SetEntryHeight,  // 17
    GetEntryHeight,  // 18
    SetEntryTextRect,  // 19
    GetEntryTextRect,  // 20
    call<IQXDMList, &IQXDMList::insertEntry>,  // 21
    call<IQXDMList, &IQXDMList::removeEntryAt>,  // 22
    call<IQXDMList, &IQXDMList::getEntryByID>,  // 23
    call<IQXDMList, &IQXDMList::indexEntry>,  // 24
    FindEntry,  // 25
    PickEntry,  // 26
    call<IQXDMList, &IQXDMList::getActiveEntry>,  // 27
    call<IQXDMList, &IQXDMList::indexSelectedEntry>,  // 28
    call<IQXDMList, &IQXDMList::numberOfEntries>,  // 29
    call<IQXDMList, &IQXDMList::numberOfSelectedEntries>,  // 30
    call<IQXDMList, &IQXDMList::setMask>,  // 31
    call<IQXDMList, &IQXDMList::getMask>,  // 32
    call<IQXDMList, &IQXDMList::setNotifierData>,  // 33
    call<IQXDMList, &IQXDMList::getNotifierData>,  // 34
    call<IQXDMList, &IQXDMList::setBackgroundColor>,  // 35
    SelectByText,  // 36
    SelectByTextW,  // 37
    FindEntryW,  // 38
    call<IQXDMList, &IQXDMList::getScrollPosition>,  // 39
    call<IQXDMList, &IQXDMList::setScrollPosition>,  // 40
};

}  // namespace

// The only way to the table from outside, since sTable is local to this source.
ADMListSuite* admListSuite = &sTable;
