// Menus (part of windows.h).
#pragma once

// Zero, like MF_BYCOMMAND, MF_ENABLED, MF_UNCHECKED and MF_STRING, so & can't detect it; test for
// the opposite flag instead.
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
// Decides how the item argument is read: 3 is the fourth entry with this flag and the entry with
// command id 3 without it.
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_POPUP 0x00000010L
#define MF_END 0x00000080L
#define MFT_STRING MF_STRING
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RADIOCHECK 0x00000200L
// Equals MF_GRAYED | MF_DISABLED, and MFS_DISABLED is the same value, so the two can't be told
// apart in fState.
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_DEFAULT 0x00001000L
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
// The older combined form of MIIM_FTYPE, MIIM_STRING and MIIM_BITMAP; don't mix it with those.
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
// Turns the BOOL result of the tracking call into the chosen command id, with 0 for no choice, so
// an item with id 0 can't be recognised.
#define TPM_RETURNCMD 0x0100L

typedef struct tagMENUITEMINFOW {
  UINT cbSize;
  // Names the fields that are valid; a set call ignores the others and a get call fills in only
  // these.
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPWSTR dwTypeData;
  // For a get call, set it to the buffer size in characters beforehand; it comes back as the text
  // length, so reset it before each reuse.
  UINT cch;
  HBITMAP hbmpItem;
} MENUITEMINFOW, *LPMENUITEMINFOW;
typedef const MENUITEMINFOW* LPCMENUITEMINFOW;

typedef struct tagTPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;

QXWIN_FN HMENU CreateMenu(void);
QXWIN_FN HMENU CreatePopupMenu(void);
QXWIN_FN BOOL DestroyMenu(HMENU menu);
QXWIN_FN BOOL IsMenu(HMENU menu);
QXWIN_FN int GetMenuItemCount(HMENU menu);
QXWIN_FN BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
QXWIN_FN BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
QXWIN_FN BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info);
// With MF_POPUP, idOrPopup carries a menu handle, which is why it is pointer-sized.
QXWIN_FN BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
QXWIN_FN BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// Detaches a submenu and leaves it alive for the caller, whereas DeleteMenu destroys it.
QXWIN_FN BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Returns the previous check state, or 0xFFFFFFFF when the item doesn't exist.
QXWIN_FN DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
QXWIN_FN BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
QXWIN_FN UINT GetMenuState(HMENU menu, UINT item, UINT flags);
QXWIN_FN UINT GetMenuItemID(HMENU menu, int position);
QXWIN_FN HMENU GetSubMenu(HMENU menu, int position);
QXWIN_FN HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
// Shows the menu and waits for the user's choice. Headless: the choice is the one the
// test controls arranged (qxwinChooseMenuItem), otherwise the menu is dismissed.
QXWIN_FN BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner,
                               LPTPMPARAMS params);
QXWIN_FN BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                             const RECT* rect);

#ifdef UNICODE
#define MENUITEMINFO MENUITEMINFOW
#define InsertMenuItem InsertMenuItemW
#define SetMenuItemInfo SetMenuItemInfoW
#define GetMenuItemInfo GetMenuItemInfoW
#define AppendMenu AppendMenuW
#define LoadMenu LoadMenuW
#endif
