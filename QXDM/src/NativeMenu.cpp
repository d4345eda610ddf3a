// Native menus over Win32 popup menus.
#include "QXDM/NativeMenu.h"

#include "QXDM/HWNDBased.h"
#include "QXDM/Item.h"
#include "QXDM/WideText.h"

namespace QXDM {

// ---------------------------------------------------------------- entries

int32_t QXDMNativeMenuItem::position() {
  if (!menu || !menu->win32Menu) return -1;
  const int32_t p = menu->getEntryIndex(this);
  return p >= 0 && p < GetMenuItemCount(menu->win32Menu) ? p : -1;
}

bool QXDMNativeMenuItem::readItem(UINT mask, MENUITEMINFOW* info) {
  const int32_t p = position();
  if (p < 0) return false;
  *info = MENUITEMINFOW{};
  info->cbSize = sizeof *info;
  info->fMask = mask;
  return GetMenuItemInfoW(menu->win32Menu, static_cast<UINT>(p), TRUE, info) != 0;
}

void QXDMNativeMenuItem::writeItem(MENUITEMINFOW info) {
  const int32_t p = position();
  if (p < 0) return;
  info.cbSize = sizeof info;
  SetMenuItemInfoW(menu->win32Menu, static_cast<UINT>(p), TRUE, &info);
}

bool QXDMNativeMenuItem::readState(UINT* state) {
  MENUITEMINFOW info;
  if (!readItem(MIIM_STATE, &info)) return false;
  *state = info.fState;
  return true;
}

void QXDMNativeMenuItem::writeState(UINT state) {
  MENUITEMINFOW info{};
  info.fMask = MIIM_STATE;
  info.fState = state;
  writeItem(info);
}

void QXDMNativeMenuItem::setText(const std::u16string& value) {
  text = value;
  MENUITEMINFOW info{};
  info.fMask = MIIM_STRING;
  info.dwTypeData = wide(text.data());
  info.cch = static_cast<UINT>(text.size());
  writeItem(info);
}

bool QXDMNativeMenuItem::isSeparator() {
  MENUITEMINFOW info;
  return readItem(MIIM_FTYPE, &info) && (info.fType & MFT_SEPARATOR) != 0;
}

void QXDMNativeMenuItem::makeSeparator(bool) {
  // A Win32 item turned into a separator stays one: the call only ever makes separators.
  MENUITEMINFOW info{};
  info.fMask = MIIM_FTYPE;
  info.fType = MFT_SEPARATOR;
  writeItem(info);
}

IQXDMList* QXDMNativeMenuItem::getList() { return menu; }

bool QXDMNativeMenuItem::isEnabled() {
  UINT state = 0;
  if (!readState(&state)) return false;
  return (state & (MFS_GRAYED | MFS_DISABLED)) == 0;
}

void QXDMNativeMenuItem::enable(bool on) {
  UINT state = 0;
  if (!readState(&state)) return;
  if (on) state &= ~static_cast<UINT>(MFS_GRAYED | MFS_DISABLED);
  else state |= MFS_GRAYED | MFS_DISABLED;
  writeState(state);
}

bool QXDMNativeMenuItem::isChecked() {
  UINT state = 0;
  return readState(&state) && (state & MFS_CHECKED) != 0;
}

void QXDMNativeMenuItem::check(bool on) {
  UINT state = 0;
  if (!readState(&state)) return;
  if (on) state |= MFS_CHECKED;
  else state &= ~static_cast<UINT>(MFS_CHECKED);
  writeState(state);
}

// ---------------------------------------------------------------- the menu

QXDMNativeMenu::QXDMNativeMenu(CoADMItem* ownerItem) : owner(ownerItem) {
  win32Menu = CreatePopupMenu();
  if (!win32Menu) throw QXDMResourceException();
}

QXDMNativeMenu::~QXDMNativeMenu() {
  if (!win32Menu) return;
  const int32_t count = GetMenuItemCount(win32Menu);
  for (int32_t p = 0; p < count; ++p) delete entryAt(p);
  DestroyMenu(win32Menu);
  win32Menu = nullptr;
}

QXDMNativeMenuItem* QXDMNativeMenu::entryAt(int32_t p) {
  if (!win32Menu || p < 0 || p >= GetMenuItemCount(win32Menu)) return nullptr;
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  if (!GetMenuItemInfoW(win32Menu, static_cast<UINT>(p), TRUE, &info)) return nullptr;
  return reinterpret_cast<QXDMNativeMenuItem*>(info.dwItemData);
}

void QXDMNativeMenu::renumber() {
  const int32_t count = GetMenuItemCount(win32Menu);
  for (int32_t p = 0; p < count; ++p) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID;
    info.wID = static_cast<UINT>(p + 1);
    SetMenuItemInfoW(win32Menu, static_cast<UINT>(p), TRUE, &info);
  }
}

IQXDMEntry* QXDMNativeMenu::insertEntry(int32_t index) {
  if (!win32Menu) return nullptr;
  auto* entry = new QXDMNativeMenuItem(this);
  const int32_t count = GetMenuItemCount(win32Menu);
  const int32_t at = index < 0 ? 0 : (index < count ? index : count);
  char16_t empty[1] = {0};
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_DATA | MIIM_FTYPE;
  info.fType = MFT_STRING;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(entry);
  info.dwTypeData = wide(empty);
  if (!InsertMenuItemW(win32Menu, static_cast<UINT>(at), TRUE, &info)) {
    delete entry;
    return nullptr;
  }
  renumber();
  return entry;
}

IQXDMEntry* QXDMNativeMenu::indexEntry(int32_t index) { return entryAt(index); }

int32_t QXDMNativeMenu::numberOfEntries() { return win32Menu ? GetMenuItemCount(win32Menu) : 0; }

int32_t QXDMNativeMenu::getEntryIndex(IQXDMEntry* entry) {
  if (!win32Menu || !entry) return -1;
  const int32_t count = GetMenuItemCount(win32Menu);
  for (int32_t p = 0; p < count; ++p)
    if (static_cast<IQXDMEntry*>(entryAt(p)) == entry) return p;
  return -1;
}

void QXDMNativeMenu::removeEntryAt(int32_t index) {
  if (!win32Menu || index < 0 || index >= GetMenuItemCount(win32Menu)) return;
  delete entryAt(index);
  DeleteMenu(win32Menu, static_cast<UINT>(index), MF_BYPOSITION);
  renumber();
}

IQXDMEntry* QXDMNativeMenu::getEntryByID(int32_t id) {
  const int32_t count = numberOfEntries();
  for (int32_t p = 0; p < count; ++p)
    if (QXDMNativeMenuItem* e = entryAt(p); e && e->getID() == id) return e;
  return nullptr;
}

void QXDMNativeMenu::sendEntryNotify(IQXDMEntry* entry, const char* type) {
  NotifierRecord record{owner ? owner->dialog : nullptr, owner, type};
  if (entryNotifyProc) entryNotifyProc(entry, &record);
}

int32_t QXDMNativeMenu::trackPopup(HWNDBased* window, POINT point) {
  if (!win32Menu) return 0;
  activeIndex = -1;
  HWND owningWindow = window ? window->hwnd : nullptr;
  MapWindowPoints(owningWindow, nullptr, &point, 1);
  const BOOL chosen = TrackPopupMenuEx(win32Menu, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y,
                                       owningWindow, nullptr);
  const int32_t command = static_cast<int32_t>(chosen);
  if (command > 0) {
    activeIndex = command - 1;
    sendEntryNotify(indexEntry(activeIndex), "ADM User Changed Notifier");
  }
  return command;
}

}  // namespace QXDM
