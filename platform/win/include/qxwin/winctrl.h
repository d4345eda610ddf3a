// System controls ("BUTTON", "EDIT", "STATIC"), dialog keyboard handling and the
// clipboard (part of windows.h).
#pragma once

// button styles, messages, states and notifications
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
// The low four bits hold one number, not separate flags, so a style test must mask first and then
// compare. A style of 0x2009 masks to 9, BS_AUTORADIOBUTTON; testing it with & BS_DEFPUSHBUTTON
// would also succeed, since 9 contains bit 1.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_TEXT 0x00000000L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// Both horizontal bits together, so testing BS_LEFT alone also matches centred text; compare
// (style & BS_CENTER) == BS_LEFT. BS_VCENTER is built the same way from the top and bottom bits.
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
// Check states are the values 0 to 2 in the low two bits, while pushed and focus are bits of their
// own. A checked button with the focus reads 0x0009, so mask with 3 before comparing the check
// state.
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// edit styles, messages and notifications
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
// The same number as EM_LIMITTEXT, so a switch can have a case for only one of the two names.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETREADONLY 0x00CF
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501

// static styles
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L

// dialogs
#define DM_GETDEFID (WM_USER + 0)
// Counted from WM_USER, where numbers belong to the window class that receives them; send these to
// dialogs only.
#define DM_SETDEFID (WM_USER + 1)
// Comes in the high word of the DM_GETDEFID reply with the control id in the low word: default id
// 1 gives 0x534B0001. It tells a real answer apart from 0.
#define DC_HASDEFID 0x534B

// Call it before TranslateMessage and DispatchMessageW. A true result means the message has been
// handled, and dispatching it again would process the key twice.
QXWIN_FN BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
QXWIN_FN HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
QXWIN_FN HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
QXWIN_FN LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN BOOL CheckDlgButton(HWND dialog, int id, UINT check);
QXWIN_FN UINT IsDlgButtonChecked(HWND dialog, int id);

// clipboard (one per process here)
#define CF_TEXT 1
#define CF_UNICODETEXT 13
QXWIN_FN BOOL OpenClipboard(HWND owner);
QXWIN_FN BOOL CloseClipboard(void);
QXWIN_FN BOOL EmptyClipboard(void);
// By the Win32 contract a successful call hands the memory over to the clipboard, so the caller
// must not free it afterwards; after a failure the caller still owns it.
QXWIN_FN HANDLE SetClipboardData(UINT format, HANDLE data);
QXWIN_FN HANDLE GetClipboardData(UINT format);
QXWIN_FN BOOL IsClipboardFormatAvailable(UINT format);

#ifdef UNICODE
#define IsDialogMessage IsDialogMessageW
#define SendDlgItemMessage SendDlgItemMessageW
#endif
