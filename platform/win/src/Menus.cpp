// Menus: popup and bar menus with their items, menu resources, and the headless choice.
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "CoreState.h"
#include "qxwin_test.h"

namespace {

// Keeps menus as trees of items in memory and tracks a popup without drawing it: the choice comes
// from a queue filled in advance or by a hook. A menu handle is the address of a MenuObj, and it
// counts only while that object is in gMenus, so each function looks it up before use. Items refer
// to submenus by handle, which lets a search or a destruction walk down the tree. gMenuMutex
// guards the menus, the queued choices and the hook, and the internal helpers that touch items
// expect it to be held.
struct MenuItem {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  HMENU submenu = nullptr;
  ULONG_PTR data = 0;
  std::u16string text;
};

struct MenuObj {
  bool popup = true;
  std::vector<MenuItem> items;
};

std::recursive_mutex gMenuMutex;
std::unordered_set<MenuObj*>& gMenus = *new std::unordered_set<MenuObj*>();  // lives to the end
// Command ids waiting to be chosen, oldest first; each tracked menu takes at most one.
std::deque<UINT> gChoices;
QXWIN_MENU_HOOK gHook = nullptr;
void* gHookContext = nullptr;

MenuObj* menuOf(HMENU h) {
  // The cast pointer is only compared with the set here, never followed, so a null or destroyed
  // handle simply gives null.
  auto* m = reinterpret_cast<MenuObj*>(h);
  return gMenus.count(m) ? m : nullptr;
}

HMENU create(bool popup) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  auto* m = new MenuObj();
  m->popup = popup;
  gMenus.insert(m);
  return reinterpret_cast<HMENU>(m);
}

// The item by position or by command (searching submenus too); its menu in *owner.
MenuItem* findItem(MenuObj* m, UINT item, bool byPosition, MenuObj** owner = nullptr,
                   size_t* index = nullptr) {
  // A position counts within this menu alone and never reaches into submenus.
  if (byPosition) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = item;
    return &m->items[item];
  }
  // By command the search goes depth first in item order, so the first of several equal ids wins.
  // Separators and items that open a submenu never match by their own id. The pointer returned
  // goes into the items vector and holds only until that vector changes.
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!it.submenu && !(it.type & MFT_SEPARATOR) && it.id == item) {
      if (owner) *owner = m;
      if (index) *index = i;
      return &it;
    }
    if (MenuObj* sub = menuOf(it.submenu))
      if (MenuItem* found = findItem(sub, item, false, owner, index)) return found;
  }
  return nullptr;
}

// Only the fields named in the mask change. A bad submenu handle is found after earlier fields
// have been written, so callers pass a new item or a copy and drop it on failure.
bool applyInfo(MenuItem& it, const MENUITEMINFOW* info) {
  UINT mask = info->fMask;
  if (mask & MIIM_TYPE) {  // the old form: type and string together
    it.type = info->fType;
    // With MIIM_TYPE a null string keeps the old text, whereas MIIM_STRING below clears it.
    if (!(info->fType & MFT_SEPARATOR) && info->dwTypeData) it.text = info->dwTypeData;
  }
  if (mask & MIIM_FTYPE) it.type = info->fType;
  if (mask & MIIM_STRING)
    it.text = info->dwTypeData ? std::u16string(info->dwTypeData) : std::u16string();
  if (mask & MIIM_STATE) it.state = info->fState;
  if (mask & MIIM_ID) it.id = info->wID;
  if (mask & MIIM_SUBMENU) {
    // Null is accepted and detaches the submenu from the item.
    if (info->hSubMenu && !menuOf(info->hSubMenu)) return false;
    it.submenu = info->hSubMenu;
  }
  if (mask & MIIM_DATA) it.data = info->dwItemData;
  return true;
}

void destroyMenu(MenuObj* m) {
  // Submenus go first, each looked up again, so one that is already destroyed is skipped.
  for (MenuItem& it : m->items)
    if (MenuObj* sub = menuOf(it.submenu)) destroyMenu(sub);
  gMenus.erase(m);
  delete m;
}

bool chooseable(MenuObj* m, UINT id) {
  // The id may sit in any submenu below m; an unknown id counts as not chooseable.
  MenuItem* it = findItem(m, id, false);
  return it && !(it->state & MFS_GRAYED);
}

}  // namespace

QXWIN_FN HMENU CreateMenu(void) { return create(false); }
QXWIN_FN HMENU CreatePopupMenu(void) { return create(true); }

QXWIN_FN BOOL DestroyMenu(HMENU h) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  destroyMenu(m);
  return TRUE;
}

QXWIN_FN BOOL IsMenu(HMENU h) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  return menuOf(h) ? TRUE : FALSE;
}

QXWIN_FN int GetMenuItemCount(HMENU h) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return int(m->items.size());
}

QXWIN_FN BOOL InsertMenuItemW(HMENU h, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!info || info->cbSize != sizeof(MENUITEMINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MenuItem it;
  if (!applyInfo(it, info)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuObj* owner = m;
  size_t at = m->items.size();
  // By command the new item goes in front of the one with that id, inside whichever submenu holds
  // it: findItem redirects owner and at. Without a match it is appended to the menu given.
  if (byPosition) {
    at = std::min<size_t>(item, m->items.size());  // beyond the end appends
  } else if (findItem(m, item, false, &owner, &at) == nullptr) {
    owner = m;
    at = m->items.size();
  }
  owner->items.insert(owner->items.begin() + ptrdiff_t(at), it);
  return TRUE;
}

namespace {
// The item that Set/GetMenuItemInfo address, after the checks Windows makes; null (with
// the last error set) when the menu, the record or the item is not right.
MenuItem* itemForInfo(HMENU h, UINT item, BOOL byPosition, UINT infoSize) {
  // The order of the checks decides which error is reported. Callers pass a null record as size 0,
  // so it fails the size check before anything reads it.
  MenuObj* m = menuOf(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  if (infoSize != sizeof(MENUITEMINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MenuItem* it = findItem(m, item, byPosition);
  if (!it) SetLastError(1456);  // ERROR_MENU_ITEM_NOT_FOUND
  return it;
}
}  // namespace

QXWIN_FN BOOL SetMenuItemInfoW(HMENU h, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuItem* it = itemForInfo(h, item, byPosition, info ? info->cbSize : 0);
  if (!it) return FALSE;
  // The changes go to a copy first, so a refused submenu leaves the item as it was.
  MenuItem copy = *it;
  if (!applyInfo(copy, info)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  *it = copy;
  return TRUE;
}

QXWIN_FN BOOL GetMenuItemInfoW(HMENU h, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuItem* it = itemForInfo(h, item, byPosition, info ? info->cbSize : 0);
  if (!it) return FALSE;
  // Fields outside the mask are left untouched in the caller's record.
  UINT mask = info->fMask;
  if (mask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = it->type;
  if (mask & MIIM_STATE) info->fState = it->state;
  if (mask & MIIM_ID) info->wID = it->id;
  if (mask & MIIM_SUBMENU) info->hSubMenu = it->submenu;
  if (mask & MIIM_DATA) info->dwItemData = it->data;
  if (mask & (MIIM_STRING | MIIM_TYPE)) {
    // Without a buffer cch answers the text's length; with one, the characters copied.
    if (info->dwTypeData && info->cch > 0) {
      // One place is kept for the terminating zero: "Open" with cch 3 copies "Op" and sets cch to
      // 2. Neither answer counts the zero, so a caller sizing a buffer must add one.
      size_t n = std::min<size_t>(it->text.size(), info->cch - 1);
      std::memcpy(info->dwTypeData, it->text.data(), n * sizeof(WCHAR));
      info->dwTypeData[n] = 0;
      info->cch = UINT(n);
    } else {
      info->cch = UINT(it->text.size());
    }
  }
  return TRUE;
}

QXWIN_FN BOOL AppendMenuW(HMENU h, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
  mi.fType = (flags & MF_SEPARATOR) ? MFT_SEPARATOR : MFT_STRING;
  mi.fState = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  // With MF_POPUP the argument is a menu handle instead of a command id, and the id stays 0.
  if (flags & MF_POPUP) {
    mi.fMask |= MIIM_SUBMENU;
    mi.hSubMenu = reinterpret_cast<HMENU>(idOrPopup);
  } else {
    mi.wID = UINT(idOrPopup);
  }
  mi.dwTypeData = const_cast<LPWSTR>(text);
  int count = GetMenuItemCount(h);
  // A negative count means a bad handle, with the last error already set.
  if (count < 0) return FALSE;
  return InsertMenuItemW(h, UINT(count), TRUE, &mi);
}

namespace {
BOOL removeItem(HMENU h, UINT item, UINT flags, bool destroySub) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuObj* owner = nullptr;
  size_t index = 0;
  // By command the item may lie in a submenu, so the erase below works on owner, not on m.
  MenuItem* it = findItem(m, item, (flags & MF_BYPOSITION) != 0, &owner, &index);
  if (!it) {
    SetLastError(1456);  // ERROR_MENU_ITEM_NOT_FOUND
    return FALSE;
  }
  // The submenu must be destroyed before the erase, which invalidates the pointer to the item.
  if (destroySub)
    if (MenuObj* sub = menuOf(it->submenu)) destroyMenu(sub);
  owner->items.erase(owner->items.begin() + ptrdiff_t(index));
  return TRUE;
}
}  // namespace

QXWIN_FN BOOL DeleteMenu(HMENU h, UINT item, UINT flags) {
  return removeItem(h, item, flags, true);
}
QXWIN_FN BOOL RemoveMenu(HMENU h, UINT item, UINT flags) {
  // The submenu stays alive, so the caller can attach it elsewhere or must destroy it.
  return removeItem(h, item, flags, false);
}

QXWIN_FN DWORD CheckMenuItem(HMENU h, UINT item, UINT check) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  MenuItem* it = m ? findItem(m, item, (check & MF_BYPOSITION) != 0) : nullptr;
  // A missing menu and a missing item give the same answer, and the last error is not set.
  if (!it) return DWORD(-1);
  DWORD old = it->state & MF_CHECKED;
  // Only the check bit is taken from the argument, so flags such as MF_BYPOSITION never end up in
  // the state.
  it->state = (it->state & ~UINT(MF_CHECKED)) | (check & MF_CHECKED);
  return old;
}

QXWIN_FN BOOL EnableMenuItem(HMENU h, UINT item, UINT enable) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  MenuItem* it = m ? findItem(m, item, (enable & MF_BYPOSITION) != 0) : nullptr;
  // The result is the old state, where 0 means enabled, so failure has to be told apart by
  // comparing with -1 and not by truth.
  if (!it) return -1;
  BOOL old = BOOL(it->state & (MF_GRAYED | MF_DISABLED));
  it->state = (it->state & ~UINT(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

QXWIN_FN UINT GetMenuState(HMENU h, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  MenuItem* it = m ? findItem(m, item, (flags & MF_BYPOSITION) != 0) : nullptr;
  if (!it) return UINT(-1);
  UINT st = it->state | (it->type & (MF_SEPARATOR | MFT_RADIOCHECK));
  // For a submenu the item count goes above the low byte: a checked item with three entries gives
  // 0x300 | 0x08 | 0x10 = 0x318.
  if (MenuObj* sub = menuOf(it->submenu))
    st = (UINT(sub->items.size()) << 8) | (st & 0xFF) | MF_POPUP;
  return st;
}

QXWIN_FN UINT GetMenuItemID(HMENU h, int position) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  if (!m || position < 0 || size_t(position) >= m->items.size()) return UINT(-1);
  const MenuItem& it = m->items[size_t(position)];
  // An item that opens a submenu has no command, so it answers the same -1 as a bad position.
  return it.submenu ? UINT(-1) : it.id;
}

QXWIN_FN HMENU GetSubMenu(HMENU h, int position) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  MenuObj* m = menuOf(h);
  if (!m || position < 0 || size_t(position) >= m->items.size()) return nullptr;
  return m->items[size_t(position)].submenu;
}

namespace {
// Reads items of the standard menu resource layout until the one marked MF_END.
// Popups nested deeper than this make the resource invalid: the reading recurses per
// level, and no menu a person can use comes near it.
constexpr int kMaxMenuDepth = 32;

// The read position is shared by reference, so after a nested call it stands just behind the
// submenu's last item. False means the data ended early or nested too deep; the caller then
// destroys the partly filled menu.
bool readMenuItems(const unsigned char*& p, const unsigned char* end, HMENU menu, int depth) {
  if (depth > kMaxMenuDepth) return false;
  auto word = [&](UINT* out) {
    // Words are little-endian and read byte by byte, so they need no alignment: 0x34, 0x12 gives
    // 0x1234.
    if (p + 2 > end) return false;
    *out = UINT(p[0] | (p[1] << 8));
    p += 2;
    return true;
  };
  auto text = [&](std::u16string* out) {
    for (;;) {
      UINT c;
      if (!word(&c)) return false;
      if (!c) return true;
      out->push_back(char16_t(c));
    }
  };
  for (;;) {
    UINT flags, id = 0;
    std::u16string t;
    if (!word(&flags)) return false;
    bool popup = flags & MF_POPUP;
    // A popup entry has no id word; its text follows the flags directly.
    if (!popup && !word(&id)) return false;
    if (!text(&t)) return false;
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    mi.fState = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // An entry with id 0 and no text is a separator even without the flag.
    mi.fType =
        (!popup && id == 0 && t.empty()) || (flags & MF_SEPARATOR) ? MFT_SEPARATOR : MFT_STRING;
    mi.wID = id;
    mi.dwTypeData = t.data();
    if (popup) {
      HMENU sub = CreatePopupMenu();
      // The submenu is filled before it is attached, so on failure no parent refers to it yet and
      // it must be destroyed here. Submenus attached earlier go with the menu that holds them.
      if (!readMenuItems(p, end, sub, depth + 1)) {
        DestroyMenu(sub);
        return false;
      }
      mi.fMask |= MIIM_SUBMENU;
      mi.hSubMenu = sub;
    }
    InsertMenuItemW(menu, UINT(GetMenuItemCount(menu)), TRUE, &mi);
    // These are the flags of this level's entry, read before the nested items, so a submenu's own
    // end mark does not end its parent.
    if (flags & MF_END) return true;
  }
}
}  // namespace

QXWIN_FN HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  HRSRC r = FindResourceW(instance, name, MAKEINTRESOURCEW(4));
  if (!r) return nullptr;
  auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(instance, r)));
  DWORD size = SizeofResource(instance, r);
  if (!data || size < 4) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // The second word gives the size of an extra header, so with size 0 the items begin at byte 4.
  UINT headerSize = UINT(data[2] | (data[3] << 8));
  const unsigned char* p = data + 4 + headerSize;
  const unsigned char* end = data + size;
  HMENU menu = CreateMenu();
  // A resource that ends with its header gives an empty menu, not an error. On success the caller
  // owns the menu and releases it with DestroyMenu.
  if (p < end && !readMenuItems(p, end, menu, 1)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

QXWIN_FN BOOL TrackPopupMenuEx(HMENU h, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  {
    // The mutex is held only in short blocks. Sent messages and the hook run without it, so their
    // code can change menus, even from another thread.
    std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
    if (!menuOf(h)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
  }
  if (!IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!(flags & TPM_NONOTIFY)) {
    SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    // The owner can still gray or add items here, because the choice is checked against the menu
    // only afterwards.
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(h), 0);
  }
  QXWIN_MENU_HOOK hook;
  void* context;
  {
    std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
    // Hook and context are copied under one lock, so they always belong together.
    hook = gHook;
    context = gHookContext;
  }
  // The queue is read after the hook returns, so a hook may look at the menu and then queue its
  // choice.
  if (hook) hook(h, POINT{x, y}, context);
  // The menu's own loop takes the release of a button pressed to open it: whatever runs
  // after the choice sees the buttons up, as the user left them.
  qxwinSetKeyState(VK_LBUTTON, FALSE);
  qxwinSetKeyState(VK_RBUTTON, FALSE);
  UINT choice = 0;
  {
    std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
    // An empty queue means the menu was dismissed. A queued id is used up even if it turns out not
    // to be chooseable.
    if (!gChoices.empty()) {
      choice = gChoices.front();
      gChoices.pop_front();
    }
    // The menu is looked up again because a handler or the hook may have destroyed it.
    MenuObj* m = menuOf(h);
    if (choice && (!m || !chooseable(m, choice))) choice = 0;  // grayed items cannot be chosen
  }
  if (!(flags & TPM_NONOTIFY)) {
    SendMessageW(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(h), 0);
    SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  // A dismissed menu returns 0 here, the same as a refused choice.
  if (flags & TPM_RETURNCMD) return BOOL(choice);
  // Without TPM_RETURNCMD the choice arrives as a posted WM_COMMAND; a dismissed menu is
  // still a menu tracked successfully.
  if (choice && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(choice, 0), 0);
  return TRUE;
}

QXWIN_FN BOOL TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(h, flags, x, y, owner, nullptr);
}

QXWIN_FN void qxwinChooseMenuItem(UINT commandId) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  // The id is not checked until a menu is tracked. Queueing 0 stands for a dismissal, since 0
  // means no choice.
  gChoices.push_back(commandId);
}

QXWIN_FN UINT qxwinForgetMenuChoices() {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  // The count tells the caller how many queued choices no menu has taken.
  const UINT n = static_cast<UINT>(gChoices.size());
  gChoices.clear();
  return n;
}

QXWIN_FN void qxwinSetMenuHook(QXWIN_MENU_HOOK hook, void* context) {
  std::lock_guard<std::recursive_mutex> lk(gMenuMutex);
  // Null switches the hook off. The context is only handed back to the hook, so it must stay valid
  // as long as the hook can be called.
  gHook = hook;
  gHookContext = context;
}
