// The ADM List suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include <string>

#include "QXDM/ImageTable.h"
#include "QXDM/List.h"
#include "QXDM/PlatformText.h"
#include "QXDM/Startup.h"
#include "QXDM/WideText.h"


namespace {

// ---- positions not offered
[[noreturn]] void GetMenuID() { QXDM_NOT_IMPLEMENTED(GetMenuID, "QXDM/ImplWin/ADMListSuite"); }
[[noreturn]] void SetEntryTextRect() {
  QXDM_NOT_IMPLEMENTED(SetEntryTextRect, "QXDM/ImplWin/ADMListSuite");
}
[[noreturn]] void GetEntryTextRect() {
  QXDM_NOT_IMPLEMENTED(GetEntryTextRect, "QXDM/ImplWin/ADMListSuite");
}


// ---- implemented positions

using QXDM::widenPlatformText;

void SetMenuID(ADMListRef l, HostPluginRef plugin, int32_t menuID, const char*) {
  if (!l) return;
  for (int32_t n = l->numberOfEntries(); n > 0; --n) l->removeEntryAt(0);
  HMODULE module = QXDM::pluginModule(plugin);
  if (!module) return;
  HMENU loaded = LoadMenuW(module, MAKEINTRESOURCEW(menuID & 0xFFFF));
  if (!loaded) return;
  try {
    HMENU menu = GetSubMenu(loaded, 0);
    if (!menu) menu = loaded;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STRING;
      if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) break;
      QXDM::IQXDMEntry* entry = l->insertEntry(i);
      if (!entry) continue;
      if (info.cch > 0) {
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
    DestroyMenu(loaded);
    throw;
  }
  DestroyMenu(loaded);
}
ADMItemRef GetItem(ADMListRef l) { return l ? l->getItem() : nullptr; }
void SetUserData(ADMListRef l, intptr_t v) {
  if (l) l->setUserData(v);
}
intptr_t GetUserData(ADMListRef l) { return l ? l->getUserData() : 0; }
void SetInitProc(ADMListRef l, ADMEntryInitProc p) {
  if (l) l->setInitProc(p);
}
ADMEntryInitProc GetInitProc(ADMListRef l) { return l ? l->getInitProc() : nullptr; }
void SetDrawProc(ADMListRef l, ADMEntryDrawProc p) {
  if (l) l->setDrawProc(p);
}
ADMEntryDrawProc GetDrawProc(ADMListRef l) { return l ? l->getDrawProc() : nullptr; }
void SetTrackProc(ADMListRef l, ADMEntryTrackProc p) {
  if (l) l->setTrackProc(p);
}
ADMEntryTrackProc GetTrackProc(ADMListRef l) { return l ? l->getTrackProc() : nullptr; }
void SetNotifyProc(ADMListRef l, ADMEntryNotifyProc p) {
  if (l) l->setNotifyProc(p);
}
ADMEntryNotifyProc GetNotifyProc(ADMListRef l) { return l ? l->getNotifyProc() : nullptr; }
void SetDestroyProc(ADMListRef l, ADMEntryDestroyProc p) {
  if (l) l->setDestroyProc(p);
}
ADMEntryDestroyProc GetDestroyProc(ADMListRef l) { return l ? l->getDestroyProc() : nullptr; }
void SetEntryWidth(ADMListRef l, int32_t v) {
  if (l) l->setEntryWidth(v);
}
int32_t GetEntryWidth(ADMListRef l) { return l ? l->getEntryWidth() : 0; }
void SetEntryHeight(ADMListRef l, int32_t v) {
  if (l) l->setEntryHeight(QXDM::toDevice(v));
}
int32_t GetEntryHeight(ADMListRef l) { return l ? QXDM::fromDevice(l->getEntryHeight()) : 0; }
ADMEntryRef InsertEntry(ADMListRef l, int32_t index) { return l ? l->insertEntry(index) : nullptr; }
void RemoveEntry(ADMListRef l, int32_t index) {
  if (l) l->removeEntryAt(index);
}
ADMEntryRef GetEntry(ADMListRef l, int32_t id) { return l ? l->getEntryByID(id) : nullptr; }
ADMEntryRef IndexEntry(ADMListRef l, int32_t index) { return l ? l->indexEntry(index) : nullptr; }
ADMEntryRef FindEntry(ADMListRef l, const char* text) {
  if (!l || !text) return nullptr;
  const std::u16string wide = widenPlatformText(text);
  if (wide.empty()) return nullptr;
  return l->findEntry(wide);
}
ADMEntryRef PickEntry(ADMListRef l, const ADMPoint* p) {
  if (!l || !p) return nullptr;
  return l->pickEntry(POINT{QXDM::toDevice(p->h), QXDM::toDevice(p->v)});
}
ADMEntryRef GetActiveEntry(ADMListRef l) { return l ? l->getActiveEntry() : nullptr; }
ADMEntryRef IndexSelectedEntry(ADMListRef l, int32_t n) {
  return l ? l->indexSelectedEntry(n) : nullptr;
}
int32_t NumberOfEntries(ADMListRef l) { return l ? l->numberOfEntries() : 0; }
int32_t NumberOfSelectedEntries(ADMListRef l) { return l ? l->numberOfSelectedEntries() : 0; }
void SetMask(ADMListRef l, uint32_t m) {
  if (l) l->setMask(m);
}
uint32_t GetMask(ADMListRef l) { return l ? l->getMask() : 0; }
void SetNotifierData(ADMListRef l, intptr_t d) {
  if (l) l->setNotifierData(d);
}
intptr_t GetNotifierData(ADMListRef l) { return l ? l->getNotifierData() : 0; }
void SetBackgroundColor(ADMListRef l, int32_t c) {
  if (l) l->setBackgroundColor(c);
}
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
int32_t GetScrollPosition(ADMListRef l) { return l ? l->getScrollPosition() : 0; }
void SetScrollPosition(ADMListRef l, int32_t position, ADMBoolean clamp) {
  if (l) l->setScrollPosition(position, clamp != 0);
}

ADMListSuite sTable = {
    SetMenuID,  // 0
    GetMenuID,  // 1
    GetItem,  // 2
    SetUserData,  // 3
    GetUserData,  // 4
    SetInitProc,  // 5
    GetInitProc,  // 6
    SetDrawProc,  // 7
    GetDrawProc,  // 8
    SetTrackProc,  // 9
    GetTrackProc,  // 10
    SetNotifyProc,  // 11
    GetNotifyProc,  // 12
    SetDestroyProc,  // 13
    GetDestroyProc,  // 14
    SetEntryWidth,  // 15
    GetEntryWidth,  // 16
    SetEntryHeight,  // 17
    GetEntryHeight,  // 18
    SetEntryTextRect,  // 19
    GetEntryTextRect,  // 20
    InsertEntry,  // 21
    RemoveEntry,  // 22
    GetEntry,  // 23
    IndexEntry,  // 24
    FindEntry,  // 25
    PickEntry,  // 26
    GetActiveEntry,  // 27
    IndexSelectedEntry,  // 28
    NumberOfEntries,  // 29
    NumberOfSelectedEntries,  // 30
    SetMask,  // 31
    GetMask,  // 32
    SetNotifierData,  // 33
    GetNotifierData,  // 34
    SetBackgroundColor,  // 35
    SelectByText,  // 36
    SelectByTextW,  // 37
    FindEntryW,  // 38
    GetScrollPosition,  // 39
    SetScrollPosition,  // 40
};

}  // namespace

ADMListSuite* admListSuite = &sTable;
