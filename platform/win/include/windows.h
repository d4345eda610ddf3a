// The Windows programming interface as this system uses it: types, constants and
// functions of user32, gdi32 and kernel32 with their Windows names and numeric values.
// Implemented by the qxwin library. Text is UTF-16 in 16-bit WCHAR (char16_t): write
// wide literals as u"..." (or TEXT("...") with UNICODE defined).
#pragma once

// Other Windows headers (<gdiplus.h>) require this one first and check for this name.
#ifndef _WINDOWS_
#define _WINDOWS_
#endif

// The Windows version this system is written for (Windows 10) unless the build names another.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef WINVER
// Follows _WIN32_WINNT when the build sets only that one. The version test further down (QS_INPUT)
// looks at _WIN32_WINNT, so setting WINVER alone changes nothing in this header.
#define WINVER _WIN32_WINNT
#endif

#include <stddef.h>
#include <stdint.h>

#include "qxwin_export.h"

// ---------------------------------------------------------------- base types
#define WINAPI
#define CALLBACK
#define APIENTRY
#define WINAPIV
#define STDMETHODCALLTYPE
#define CONST const
#define VOID void
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
#ifndef NULL
#define NULL 0
#endif
#define IN
#define OUT
#define OPTIONAL

// A 32-bit int, not bool: a function may answer any nonzero value for true, and GetMessage can
// answer -1. Test results against zero, since a comparison with TRUE misses values such as 2.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned char UCHAR;
// One byte, unlike BOOL. Storing a masked flag such as 0x100 in it leaves 0, so reduce the flag
// with != 0 first.
typedef unsigned char BOOLEAN;
typedef char CHAR;
// A 16-bit unit even where the compiler's wchar_t has 32 bits, which is why L"..." literals do not
// fit these parameters. A character beyond U+FFFF takes two units, so lengths given in WCHAR count
// units and not characters.
typedef char16_t WCHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef unsigned short WORD;
typedef int INT;
typedef unsigned int UINT;
// Fixed at 32 bits, because plain long has 64 on LP64 systems. With long, RECT would grow from 16
// to 32 bytes and every structure built on LONG would lose its Windows layout.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t DWORD;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint64_t DWORD64;
typedef float FLOAT;
typedef uint8_t UINT8;
typedef uint16_t UINT16;
typedef uint32_t UINT32;
typedef uint64_t UINT64;
typedef int8_t INT8;
typedef int16_t INT16;
typedef int32_t INT32;
typedef int64_t INT64;
// The pointer-sized integers from here on are written as 64-bit types, so the header assumes
// 64-bit pointers. A handle or address put into a LONG or DWORD instead loses its upper half.
typedef int64_t INT_PTR;
typedef uint64_t UINT_PTR;
typedef int64_t LONG_PTR;
typedef uint64_t ULONG_PTR;
typedef uint64_t DWORD_PTR;
typedef uint64_t SIZE_T;
typedef int64_t SSIZE_T;
// Both message parameters are wide enough for an address, which lets messages such as WM_CREATE or
// WM_NOTIFY carry a pointer to a structure. WPARAM is unsigned and LPARAM signed, so comparisons
// and right shifts behave differently on the two.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// Has to stay a signed 32-bit type: failure codes have bit 31 set, and SUCCEEDED and FAILED read
// that bit as the sign.
typedef LONG HRESULT;
typedef WORD ATOM;
// Red sits in the lowest byte, then green, then blue: 0x000000FF is pure red and 0x00FF0000 pure
// blue, the reverse of the usual RRGGBB notation.
typedef DWORD COLORREF;
typedef WORD LANGID;
typedef DWORD LCID;

typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BOOL* LPBOOL;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef LONG* LPLONG;
typedef INT* LPINT;
typedef WORD* LPWORD;
typedef CHAR* LPSTR;
typedef CHAR* PSTR;
typedef const CHAR* LPCSTR;
typedef const CHAR* PCSTR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWSTR;
typedef const WCHAR* LPCWSTR;
typedef const WCHAR* PCWSTR;
typedef COLORREF* LPCOLORREF;

#ifdef UNICODE
// UNICODE decides what TCHAR, TEXT and the generic function names at the end of this header mean.
// Sources that share declarations using TCHAR must be built with the same setting, or they
// disagree on the types.
typedef WCHAR TCHAR;
typedef LPWSTR LPTSTR;
typedef LPCWSTR LPCTSTR;
// Pastes the prefix onto the literal, so TEXT("ab") becomes u"ab". The operand of ## is not
// macro-expanded first: with NAME defined as "ab", TEXT(NAME) turns into the identifier uNAME.
#define TEXT(s) u##s
#else
typedef CHAR TCHAR;
typedef LPSTR LPTSTR;
typedef LPCSTR LPCTSTR;
#define TEXT(s) s
#endif
// The extra step lets the argument expand before TEXT pastes its prefix, so with NAME defined as
// "ab", _T(NAME) gives u"ab" under UNICODE where TEXT(NAME) does not.
#define _T(s) TEXT(s)

// Gives each handle kind a struct of its own, so passing an HPEN where an HBRUSH is wanted fails
// to compile. The struct exists for its type alone: handle values need not be addresses of such
// objects and must not be dereferenced.
#define DECLARE_HANDLE(name) \
  struct name##__ {          \
    int unused;              \
  };                         \
  typedef struct name##__* name

// An untyped pointer, so each of the typed handles below converts to it silently. The compiler
// therefore does not object when, say, an HWND is passed to CloseHandle.
typedef void* HANDLE;
typedef HANDLE* PHANDLE;
typedef HANDLE* LPHANDLE;
// Untyped so that one set of functions can serve pens, brushes, fonts and bitmaps. In C++ the way
// back, from HGDIOBJ to HPEN for instance, needs a cast.
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
// The same type as HINSTANCE, so either converts to the other without a cast.
typedef HINSTANCE HMODULE;
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HICON);
// An alias of HICON, so the compiler cannot tell an icon from a cursor; ICONINFO carries fIcon to
// make that difference.
typedef HICON HCURSOR;
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HHOOK);

// Each part is cut to a byte before joining, so surplus bits of the low part cannot reach the high
// one: MAKEWORD(0x34, 0x12) is 0x1234, and so is MAKEWORD(0xFF34, 0x12).
#define MAKEWORD(a, b) \
  ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// The masks stop a negative low part from spilling into the high one: MAKELONG(-5, 10) is
// 0x000AFFFB. The high part is shifted as a DWORD, which keeps values from 0x8000 up from
// overflowing a signed int; the result is then signed again.
#define MAKELONG(a, b) \
  ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The result is unsigned. A packed coordinate of -5 comes back as 65531, so code reading mouse
// positions must cast to short to work left of or above the primary monitor.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The step through DWORD prevents sign extension to 64 bits. MAKELONG(0, 0x8000) is negative;
// widened directly it would become 0xFFFFFFFF80000000, while this gives 0x80000000. The two macros
// below do the same for their types.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

#define S_OK ((HRESULT)0)
// Also a success code, since it is not negative. SUCCEEDED cannot tell it from S_OK, so callers
// that care must compare with S_FALSE itself.
#define S_FALSE ((HRESULT)1)
// The cast matters where long has 64 bits: 0x80004001L is a positive number there, and becomes the
// negative value that FAILED looks for only once it is an HRESULT.
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
// Codes of the form 0x8007xxxx wrap a Win32 error in their low 16 bits: 0x0E is 14,
// ERROR_OUTOFMEMORY, and the 0x57 of E_INVALIDARG is 87, ERROR_INVALID_PARAMETER.
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define STG_E_INVALIDFUNCTION ((HRESULT)0x80030001L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// Counts the terminator, so a buffer of this size holds at most 259 units of path text.
#define MAX_PATH 260
#define INFINITE 0xFFFFFFFF
// All bits set, not null. CreateFileW and FindFirstFileW report failure with it, while
// CreateEventW and OpenEventW answer null; a check for the wrong one of the two lets a failure
// through.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
// The base of a range: a wait on several handles answers WAIT_OBJECT_0 plus the index of the
// handle, so 2 means the third one. With at most MAXIMUM_WAIT_OBJECTS (64) handles the range stays
// below WAIT_ABANDONED, which is 128.
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 258L
// Has the same bits as INFINITE, but one is a result and the other a timeout. The reason for the
// failure is then read with GetLastError.
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)

// ---------------------------------------------------------------- errors
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
// These are positive numbers for GetLastError and SetLastError. Returned unchanged as an HRESULT
// they would count as success; HRESULT_FROM_WIN32 in shlobj.h turns 2 into 0x80070002.
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_FILE_EXISTS 80L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_DISK_FULL 112L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_CANCELLED 1223L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_INVALID_CURSOR_HANDLE 1402L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_NON_MDICHILD_WINDOW 1445L
#define ERROR_NO_SYSTEM_RESOURCES 1450L
#define ERROR_NOT_ENOUGH_QUOTA 1816L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_INVALID_WINDOW_STYLE 2002L

// ---------------------------------------------------------------- structures
typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagPOINTS {
  // Signed 16-bit members match the two halves of a packed position, so negative coordinates
  // survive, which they do not through LOWORD and HIWORD alone.
  SHORT x;
  SHORT y;
} POINTS;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;

typedef struct tagRECT {
  // Right and bottom lie just outside the rectangle: left 10 and right 110 make a width of 100,
  // with 109 as the last column inside. Width is right minus left, without adding 1.
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// The result usually says whether the dialog procedure handled the message, not what the message
// answers. An answer for the sender goes into the DWLP_MSGRESULT slot before TRUE is returned.
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
// Returning FALSE ends the enumeration early, so a callback that merely forgets to return TRUE
// sees one window.
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

typedef struct tagMSG {
  // Null for messages posted to a thread instead of a window. DispatchMessage has no procedure to
  // call for those, so the message loop must handle them itself.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Milliseconds in 32 bits, which wrap after about 49.7 days; compare two times by unsigned
  // subtraction and not by size.
  DWORD time;
  // In screen coordinates, whereas the lParam of client-area mouse messages such as WM_MOUSEMOVE
  // holds client coordinates.
  POINT pt;
} MSG, *PMSG, *LPMSG;

// The window-class and creation records come in a UTF-16 and an ANSI form that differ only
// in the type of their texts.
#define QX_WNDCLASS_MEMBERS(Text) \
  UINT style;                     \
  WNDPROC lpfnWndProc;            \
  int cbClsExtra;                 \
  int cbWndExtra;                 \
  HINSTANCE hInstance;            \
  HICON hIcon;                    \
  HCURSOR hCursor;                \
  HBRUSH hbrBackground;           \
  Text lpszMenuName;              \
  Text lpszClassName;
// The order is part of the binary layout and runs against the parameters of CreateWindowEx: height
// comes before width and y before x. An initialiser written in the order of the call would swap
// them.
#define QX_CREATESTRUCT_MEMBERS(Text) \
  LPVOID lpCreateParams;              \
  HINSTANCE hInstance;                \
  HMENU hMenu;                        \
  HWND hwndParent;                    \
  int cy;                             \
  int cx;                             \
  int y;                              \
  int x;                              \
  LONG style;                         \
  Text lpszName;                      \
  Text lpszClass;                     \
  DWORD dwExStyle;

typedef struct tagWNDCLASSEXW {
  // Must hold sizeof the structure before it is passed on; the callee uses it to know which form
  // it was given. The other structures here with a cbSize or length member follow the same rule.
  UINT cbSize;
  QX_WNDCLASS_MEMBERS(LPCWSTR)
  HICON hIconSm;
} WNDCLASSEXW, *LPWNDCLASSEXW;

typedef struct tagWNDCLASSEXA {
  UINT cbSize;
  // The same macro builds both forms, so members keep the same offsets and differ just in what the
  // two text pointers point to. A cast between the forms would compile and then misread the names.
  QX_WNDCLASS_MEMBERS(LPCSTR)
  HICON hIconSm;
} WNDCLASSEXA, *LPWNDCLASSEXA;

// Has neither cbSize nor hIconSm, so it cannot be cast to WNDCLASSEXW: style stands at the very
// start here, where the other form has its size.
typedef struct tagWNDCLASSW {
  QX_WNDCLASS_MEMBERS(LPCWSTR)
} WNDCLASSW, *LPWNDCLASSW;

// WM_NCCREATE and WM_CREATE pass a pointer to this in lParam. Its lpCreateParams is the last
// argument of CreateWindowEx, the usual way to hand an object to its window procedure, which then
// keeps it under GWLP_USERDATA.
typedef struct tagCREATESTRUCTW {
  QX_CREATESTRUCT_MEMBERS(LPCWSTR)
} CREATESTRUCTW, *LPCREATESTRUCTW;

typedef struct tagCREATESTRUCTA {
  QX_CREATESTRUCT_MEMBERS(LPCSTR)
} CREATESTRUCTA, *LPCREATESTRUCTA;

#undef QX_WNDCLASS_MEMBERS
#undef QX_CREATESTRUCT_MEMBERS

typedef struct tagWINDOWPOS {
  HWND hwnd;
  // Either a window to be placed behind or one of the special values HWND_TOP to HWND_NOTOPMOST.
  // It means nothing while flags contains SWP_NOZORDER, just as x and y do not count under
  // SWP_NOMOVE.
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

typedef struct tagNCCALCSIZE_PARAMS {
  // Changes meaning during WM_NCCALCSIZE: the first rectangle arrives as the proposed window
  // rectangle and must leave as the client rectangle. A handler that returns without changing it
  // makes the client area cover the whole window.
  RECT rgrc[3];
  PWINDOWPOS lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

typedef struct tagMINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
} MINMAXINFO, *PMINMAXINFO, *LPMINMAXINFO;

typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  // Nonzero when the background has not been erased yet, for instance because the WM_ERASEBKGND
  // handler answered 0; the painting code then has to fill it.
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

typedef struct tagTRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
} TRACKMOUSEEVENT, *LPTRACKMOUSEEVENT;

typedef struct tagMONITORINFO {
  // Tells GetMonitorInfo whether it was given this structure or the longer MONITORINFOEXW, since
  // the parameter has the same pointer type for both.
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
} MONITORINFO, *LPMONITORINFO;

#define CCHDEVICENAME 32
// Repeats the members of MONITORINFO in the same order and adds the device name at the end, so its
// address can be cast to LPMONITORINFO. Keep the two in step; cbSize must be that of the longer
// one for szDevice to be filled.
typedef struct tagMONITORINFOEXW {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
  WCHAR szDevice[CCHDEVICENAME];
} MONITORINFOEXW, *LPMONITORINFOEXW;

typedef struct tagNMHDR {
  // Stands first in the larger structures that notifications use, so a WM_NOTIFY handler can read
  // lParam as NMHDR, look at code, and then cast the same pointer to the full type.
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR, *LPNMHDR;

typedef struct tagWINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  // The restored position, kept while the window is minimised or maximised. Windows gives it in
  // workspace coordinates, which differ from screen coordinates when a taskbar lies at the top or
  // left, so do not mix it with GetWindowRect.
  RECT rcNormalPosition;
} WINDOWPLACEMENT;

// ---------------------------------------------------------------- window messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
// Comes again as long as part of the window is marked invalid. A handler that neither calls
// BeginPaint nor validates the area keeps the message loop busy without end.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Makes GetMessage answer 0 and so ends the loop. It belongs to the thread's queue and not to a
// window, so a window procedure does not get to see it.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
// Arrives before the change, and the handler may still edit the WINDOWPOS behind lParam;
// WM_WINDOWPOSCHANGED arrives afterwards with the final values. DefWindowProc derives WM_SIZE and
// WM_MOVE from the latter, so swallowing it also loses those two.
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_DISPLAYCHANGE 0x007E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// Arrives before WM_CREATE, and WM_NCDESTROY after WM_DESTROY. An object attached to the window is
// therefore best bound in the first and released in the last. The refusals differ too: FALSE stops
// creation here, -1 does in WM_CREATE.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// The non-client codes are the client ones minus 0x160: WM_LBUTTONDOWN 0x0201 becomes 0x00A1. The
// wheel code 0x020A has no partner, hence the gap at 0x00AA. These messages carry a hit-test code
// in wParam and screen coordinates in lParam.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
#define WM_NCXBUTTONDOWN 0x00AB
#define WM_NCXBUTTONUP 0x00AC
#define WM_NCXBUTTONDBLCLK 0x00AD
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
// Not sent by the keyboard itself: TranslateMessage posts it for a key-down message, so a loop
// without that call delivers keys but no text.
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
// The codes used with Alt are the plain ones plus 4: 0x0100 becomes 0x0104 and WM_CHAR 0x0102
// becomes WM_SYSCHAR 0x0106. Pass unhandled ones to DefWindowProc, or keyboard access to menus
// stops working.
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_UNICHAR 0x0109
// The upper end of the range for a message filter. With WM_KEYFIRST it spans 0x0100 to 0x0109 and
// so takes in the character messages as well as the keys.
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
// Has low priority: it is produced when nothing else is waiting, and missed ticks are not queued
// one by one. Measure elapsed time with GetTickCount instead of counting these messages.
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_UNINITMENUPOPUP 0x0125
#define WM_CHANGEUISTATE 0x0127
#define WM_UPDATEUISTATE 0x0128
#define WM_QUERYUISTATE 0x0129
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#define WM_XBUTTONDBLCLK 0x020D
#define WM_MOUSEHWHEEL 0x020E
// Together with WM_MOUSEFIRST spans 0x0200 to 0x020E, wheels included. WM_MOUSELEAVE (0x02A3) and
// the non-client codes lie outside, so a filter on this range does not pick them up.
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_MOUSEHOVER 0x02A1
#define WM_NCMOUSELEAVE 0x02A2
// Comes once for each request made through TrackMouseEvent. To hear of the next departure the
// window must ask again, usually at the first WM_MOUSEMOVE after this message.
#define WM_MOUSELEAVE 0x02A3
#define WM_DPICHANGED 0x02E0
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
// From here to 0x7FFF the meaning belongs to the window class, so two classes may use one number
// differently. Messages meant for a whole application start at WM_APP, and 0xC000 upwards is for
// RegisterWindowMessage.
#define WM_USER 0x0400
#define WM_APP 0x8000

// Combo box queries a list-holding control answers: its row count, a row's text length and
// text (wParam the row from 0, lParam the buffer), CB_ERR for a row it does not hold.
#define CB_GETCOUNT 0x0146
// The message carries no buffer size. Ask CB_GETLBTEXTLEN first and provide room for one unit
// more, for the terminator.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_ERR (-1)

// One notch of an ordinary wheel. Finer wheels send parts of it, so add the amounts up and act on
// each full 120: three messages of 40 make one step.
#define WHEEL_DELTA 120
// The cast to short restores the sign: a turn towards the user arrives as 0xFF88 in the high word,
// which is 65416 unsigned and -120 here.
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
#define GET_KEYSTATE_WPARAM(w) (LOWORD(w))

// WM_SIZE types
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
// WM_ACTIVATE states
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
// WM_MOUSEACTIVATE results
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4
// WM_PRINT flags
#define PRF_CHECKVISIBLE 0x00000001L
#define PRF_NONCLIENT 0x00000002L
#define PRF_CLIENT 0x00000004L
#define PRF_ERASEBKGND 0x00000008L
#define PRF_CHILDREN 0x00000010L
#define PRF_OWNED 0x00000020L
// WM_UPDATEUISTATE
#define UIS_SET 1
// These actions go into the low word of wParam and the UISF_ flags into the high word:
// MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS) is 0x00010002 and makes focus marks visible, because it
// clears a flag that hides them.
#define UIS_CLEAR 2
#define UIS_INITIALIZE 3
#define UISF_HIDEFOCUS 0x1
#define UISF_HIDEACCEL 0x2
#define UISF_ACTIVE 0x4

// mouse key flags
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_XBUTTON1 0x0020
#define MK_XBUTTON2 0x0040

// hit test results
#define HTERROR (-2)
// Passes the question on to the windows of the same thread lying underneath; it does not let the
// mouse through to windows of another thread.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTSIZE 4
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20

// WM_GETDLGCODE results
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Has the same bit as DLGC_WANTALLKEYS, so an answer with one is also an answer with the other.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// ---------------------------------------------------------------- window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
// For a child window the menu argument of CreateWindowEx is taken as the child's numeric id, the
// one GetDlgItem looks for, and not as a menu.
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Consists of two bits, WS_BORDER and WS_DLGFRAME. A window with only a border gives a nonzero
// style & WS_CAPTION, so test that the result equals WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The meaning depends on the
// window: group and tab stop for controls in a dialog, title bar buttons for a window with a
// caption.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
// Adds up to 0x00CF0000. WS_OVERLAPPED contributes 0, so it cannot be tested for with &; a window
// is overlapped when both WS_POPUP and WS_CHILD are absent.
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOINHERITLAYOUT 0x00100000L
#define WS_EX_LAYOUTRTL 0x00400000L
#define WS_EX_COMPOSITED 0x02000000L
#define WS_EX_NOACTIVATE 0x08000000L

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
// Without this class style a second quick click arrives as another button-down message, and the
// WM_..DBLCLK codes are not produced for the class.
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000
#define CS_DROPSHADOW 0x00020000

// The cast gives the most negative int, so it fits the int parameters of CreateWindowEx and does
// not clash with a real position. Windows honours it for overlapped windows; others get 0 instead.
#define CW_USEDEFAULT ((int)0x80000000)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
// Shows without activating, but restores the window's last size and position; SW_SHOWNA also
// leaves the activation alone and keeps the window as it currently is.
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// Most of these flags switch a part of SetWindowPos off, so flags of 0 move, resize, reorder and
// activate at once. To move only, pass SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, which is
// 0x0015.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
// Needed after changing frame styles with SetWindowLong: it forces a new WM_NCCALCSIZE even if the
// size stays the same. Without it the old frame stays in use.
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000

#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
// The step through LONG_PTR widens -1 to all 64 bits before it becomes a pointer, so the value
// compares equal wherever the macro is used.
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)
#define HWND_MESSAGE ((HWND)(LONG_PTR)-3)
#define HWND_DESKTOP ((HWND)0)
#define HWND_BROADCAST ((HWND)0xffff)

#define GWL_WNDPROC (-4)
// The predefined slots have negative indexes, because indexes from 0 up address the extra bytes
// reserved by cbWndExtra. The GWLP_ names are for the LongPtr functions: the value is a pointer,
// and a LONG cannot hold it.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWL_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_USERDATA (-21)
// These slots are offsets into the dialog's extra bytes, 8 apart because a result and a procedure
// pointer take 8 bytes each. The last one ends at 24, inside DLGWINDOWEXTRA, and a class using
// DefDlgProc must reserve at least that many.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 30
#define GCL_STYLE (-26)
#define GCLP_WNDPROC (-24)
#define GCLP_HCURSOR (-12)
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HMODULE (-16)
#define GCW_ATOM (-32)

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

// Follows parents only, whereas GetParent answers the owner for an owned popup. GA_ROOT climbs
// parents to the top-level window, and GA_ROOTOWNER goes on through owners as well.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
// The opposite of RDW_INVALIDATE; several flags here come in such pairs, and leaving both out of a
// call keeps that aspect unchanged.
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_RAWINPUT 0x0400
#define QS_TOUCH 0x0800
#define QS_POINTER 0x1000
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#if _WIN32_WINNT >= 0x0602
// With the default version, 0x0A00, this is 0x1C07. The newer input kinds are included from 0x0602
// on; the older form below comes to 0x0407.
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT | QS_TOUCH | QS_POINTER)
#else
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT)
#endif
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
// Differs from QS_ALLEVENTS by QS_SENDMESSAGE: 0x1CFF against 0x1CBF with the default version. A
// wait that uses the smaller mask does not wake for messages sent from other threads.
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)
#define MWMO_WAITALL 0x0001
#define MWMO_ALERTABLE 0x0002
#define MWMO_INPUTAVAILABLE 0x0004

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
// Combined with the kind of tracking to be ended: TME_CANCEL | TME_LEAVE withdraws a request for
// WM_MOUSELEAVE.
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001

#define SPI_GETNONCLIENTMETRICS 0x0029
#define SPI_GETWORKAREA 0x0030
#define SPI_GETWHEELSCROLLLINES 0x0068

// Covers the primary monitor only. For all monitors together use the SM_..VIRTUALSCREEN values,
// whose origin may be negative when a monitor lies left of or above the primary one.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CYSMCAPTION 51
// Has to be added to SM_CXFRAME for the full thickness of a sizing border; code that uses the
// frame value alone comes out too thin.
#define SM_CXPADDEDBORDER 92
#define SM_SWAPBUTTON 23
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

// ---------------------------------------------------------------- virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. MK_ flags have no bit for it, so mouse handlers find out about Alt through
// GetKeyState.
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// Digits and letters have no names in this list: their codes are the ASCII values of '0' to '9'
// and of the capitals 'A' to 'Z', which fill part of the gap between VK_HELP and this one.
// Lower-case letters do not work, as 'a' is 0x61 and means VK_NUMPAD1.
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// The function keys are consecutive, so key n is VK_F1 + n - 1: F5 is 0x70 + 4, or 0x74.
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_F17 0x80
#define VK_F18 0x81
#define VK_F19 0x82
#define VK_F20 0x83
#define VK_F21 0x84
#define VK_F22 0x85
#define VK_F23 0x86
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// The left and right codes are for asking GetKeyState and its relatives. Key messages carry the
// common VK_SHIFT, VK_CONTROL or VK_MENU in wParam, so a comparison with these codes there does
// not match.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
// The numbered OEM keys stand for different characters from one keyboard layout to another. For
// text use WM_CHAR; the plus, comma, minus and period codes are named after their character.
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

// ---------------------------------------------------------------- resources
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// Hides a 16-bit id in the low end of a pointer, which must not be dereferenced. IS_INTRESOURCE
// recognises it because nothing remains above bit 15. The WORD cast cuts larger ids: 65537 becomes
// 1.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTATOM(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#ifdef UNICODE
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#else
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

// These follow UNICODE through MAKEINTRESOURCE, so their pointer type fits the generic
// FindResource. In a build without UNICODE, RT_MENU does not fit FindResourceW and needs
// MAKEINTRESOURCEW(4).
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
// Strings are stored in blocks of 16, and the resource name is the block number, not the string's
// id: id 100 lies in block 100 / 16 + 1 = 7, as entry 4. LoadString does this arithmetic itself.
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_MANIFEST MAKEINTRESOURCE(24)

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
// Equals MB_ICONHAND | MB_ICONQUESTION, so the icon is a number in bits 4 to 7 and not a set of
// flags. Mask with 0xF0 and compare; the button choice in the low four bits works the same way.
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
// Turns the name parameter into an address inside the wanted module, cast to a string pointer.
// Without the flag the same pointer would be read as text.
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

// ---------------------------------------------------------------- code pages
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
// Makes the conversion fail with ERROR_NO_UNICODE_TRANSLATION on malformed input instead of going
// on with a substitute. Despite the prefix it is unrelated to the message box flags above.
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

// ---------------------------------------------------------------- global memory
#define GMEM_FIXED 0x0000
// The handle of such a block is not its address; the bytes are reached through GlobalLock.
// GMEM_FIXED is 0 and cannot be tested for with &.
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#include "qxwin/wingdi.h"
#include "qxwin/winmenu.h"
#include "qxwin/winctrl.h"

// ---------------------------------------------------------------- kernel32
QXWIN_FN DWORD GetLastError(void);
// Some calls answer 0 both for failure and as a valid value, SetWindowLongPtr among them. Clear
// the code with SetLastError(0) before such a call and look at GetLastError after it.
QXWIN_FN void SetLastError(DWORD code);
// Wraps to 0 after about 49.7 days. The unsigned difference stays right across the wrap: from
// 0xFFFFFFF0 to 0x00000010 it gives 0x20, or 32 ms. Adding a timeout and comparing with < goes
// wrong there.
QXWIN_FN DWORD GetTickCount(void);
QXWIN_FN ULONGLONG GetTickCount64(void);
QXWIN_FN DWORD GetCurrentThreadId(void);
QXWIN_FN DWORD GetCurrentProcessId(void);
QXWIN_FN void Sleep(DWORD milliseconds);

QXWIN_FN HMODULE GetModuleHandleW(LPCWSTR moduleName);
QXWIN_FN HMODULE GetModuleHandleA(LPCSTR moduleName);
QXWIN_FN BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);
QXWIN_FN BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module);
QXWIN_FN DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
QXWIN_FN DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

QXWIN_FN HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
QXWIN_FN HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// Takes the type before the name, the other way round from FindResourceW. Both have the same
// pointer type, so the compiler does not notice a swap.
QXWIN_FN HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
// The steps build on each other: find gives an HRSRC, this turns it into a data handle, and
// LockResource turns that into a pointer. SizeofResource wants the HRSRC, not the handle from
// here.
QXWIN_FN HGLOBAL LoadResource(HMODULE module, HRSRC resource);
QXWIN_FN LPVOID LockResource(HGLOBAL resourceData);
QXWIN_FN DWORD SizeofResource(HMODULE module, HRSRC resource);
QXWIN_FN BOOL FreeResource(HGLOBAL resourceData);
QXWIN_FN int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
QXWIN_FN int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

// A srcLen of -1 means terminated text, and the count then includes the terminator: "ab" gives 3.
// With an explicit length none is added. A dstLen of 0 only asks for the size, so callers usually
// call twice.
QXWIN_FN int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst,
                                 int dstLen);
QXWIN_FN int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst,
                                 int dstLen, LPCSTR defaultChar, LPBOOL usedDefaultChar);
QXWIN_FN UINT GetACP(void);
QXWIN_FN int lstrlenW(LPCWSTR s);
QXWIN_FN int lstrlenA(LPCSTR s);
QXWIN_FN LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src);
// The limit includes the terminator: with max 4, "abcdef" is copied as "abc". The result is
// terminated, unlike that of strncpy.
QXWIN_FN LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max);
QXWIN_FN int lstrcmpW(LPCWSTR a, LPCWSTR b);
QXWIN_FN int lstrcmpiW(LPCWSTR a, LPCWSTR b);
// Takes no buffer size, so the caller must provide room for the longest possible result and its
// terminator.
QXWIN_FN int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
QXWIN_FN int wsprintfA(LPSTR buffer, LPCSTR format, ...);

QXWIN_FN HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The size comes before the flags here, the reverse of GlobalAlloc, and both are integers. On
// failure the result is null and the old block remains valid, so do not overwrite the only copy of
// the handle with it.
QXWIN_FN HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
QXWIN_FN LPVOID GlobalLock(HGLOBAL mem);
QXWIN_FN BOOL GlobalUnlock(HGLOBAL mem);
QXWIN_FN SIZE_T GlobalSize(HGLOBAL mem);
// Answers null on success and the handle itself on failure, the opposite of what a habitual check
// for nonzero expects.
QXWIN_FN HGLOBAL GlobalFree(HGLOBAL mem);

// With manualReset TRUE the event stays set and releases waiters until ResetEvent; with FALSE one
// successful wait resets it. If the name exists already, the existing event is opened, its state
// is kept, and GetLastError says ERROR_ALREADY_EXISTS.
QXWIN_FN HANDLE CreateEventW(void* security, BOOL manualReset, BOOL initialState, LPCWSTR name);
QXWIN_FN HANDLE CreateEventA(void* security, BOOL manualReset, BOOL initialState, LPCSTR name);
// Named events are shared across processes (see README.md); the access rights are kept
// for the Windows signature only.
#define SYNCHRONIZE 0x00100000L
#define EVENT_MODIFY_STATE 0x0002
#define EVENT_ALL_ACCESS 0x1F0003
#define MAXIMUM_WAIT_OBJECTS 64
QXWIN_FN HANDLE OpenEventW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
QXWIN_FN HANDLE OpenEventA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
QXWIN_FN BOOL SetEvent(HANDLE event);
QXWIN_FN BOOL ResetEvent(HANDLE event);
QXWIN_FN DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// With waitAll FALSE the answer names the lowest index that is set. A handle early in the array
// that is set all the time therefore hides later ones.
QXWIN_FN DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                      DWORD milliseconds);
QXWIN_FN BOOL CloseHandle(HANDLE handle);

// ---------------------------------------------------------------- kernel32: files and folders
typedef struct _FILETIME {
  // Two halves of one 64-bit count of 100 ns steps since 1601, so one second is 10,000,000. Copy
  // them into a ULARGE_INTEGER to calculate; casting the pointer is no substitute, as this
  // structure is aligned to just 4 bytes.
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;
typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  // The high half comes first, unlike in FILETIME and LARGE_INTEGER, so the pair cannot be read as
  // one 64-bit number. The size is high * 2^32 + low: high 1 and low 0 mean 4 GiB.
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  // The bare name without its folder; to open the entry, join it to the folder part of the search
  // pattern.
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// Has all bits set, FILE_ATTRIBUTE_DIRECTORY too, so compare with this value before testing bits,
// or a missing file looks like a folder.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008
// Already fills findData with the first entry, so loops handle it before calling FindNextFileW.
// The handle is closed with FindClose, not CloseHandle.
QXWIN_FN HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
// FALSE is also the normal end of the listing; GetLastError tells ERROR_NO_MORE_FILES from a real
// failure.
QXWIN_FN BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData);
QXWIN_FN BOOL FindClose(HANDLE find);
QXWIN_FN BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
QXWIN_FN DWORD GetFileAttributesW(LPCWSTR fileName);
QXWIN_FN BOOL MoveFileW(LPCWSTR existingName, LPCWSTR newName);
QXWIN_FN BOOL DeleteFileW(LPCWSTR fileName);
QXWIN_FN BOOL CopyFileW(LPCWSTR existingName, LPCWSTR newName, BOOL failIfExists);
QXWIN_FN BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes);
QXWIN_FN BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags);

// File handles (closed with CloseHandle). Access is GENERIC_READ and GENERIC_WRITE (and
// FILE_READ_ATTRIBUTES); opens of one file are checked against each other's share modes.
typedef union _LARGE_INTEGER {
  // Overlays the halves on QuadPart, with the low one first to match little-endian memory. The
  // struct named u is the same pair once more, for code that writes u.LowPart. HighPart is signed
  // because file distances may be negative; ULARGE_INTEGER has it unsigned.
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;
typedef union _ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
} ULARGE_INTEGER, *PULARGE_INTEGER;
typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  union {
    struct {
      // The two halves of the file position for a read or write. They share their place with
      // Pointer, so set one or the other.
      DWORD Offset;
      DWORD OffsetHigh;
    };
    PVOID Pointer;
  };
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;
typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  // Stands between month and day, so an initialiser listing year, month, day puts the day here.
  // Sunday is 0, while months count from 1.
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;
#define GENERIC_READ ((DWORD)0x80000000)
#define GENERIC_WRITE ((DWORD)0x40000000)
#define FILE_READ_ATTRIBUTES 0x0080
// States what later opens may do while this handle is open; a share mode of 0 keeps others out.
// Both sides must agree: a reader has to share writing if a writer already holds the file.
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
// One of five values and not a flag to be combined: CREATE_NEW | CREATE_ALWAYS would be 3, which
// is OPEN_EXISTING.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
// The same number as GENERIC_READ. Access, share mode and flags are all DWORD parameters of
// CreateFileW, so a value in the wrong place compiles and means something else.
#define FILE_FLAG_WRITE_THROUGH ((DWORD)0x80000000)
#define FILE_FLAG_OVERLAPPED 0x40000000
#define FILE_FLAG_NO_BUFFERING 0x20000000
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
QXWIN_FN HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                            LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                            DWORD flagsAndAttributes, HANDLE templateFile);
// Reaching the end of a file is success with a count of 0, so a loop must check bytesRead as well
// as the result.
QXWIN_FN BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                       LPOVERLAPPED overlapped);
QXWIN_FN BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                        LPOVERLAPPED overlapped);
QXWIN_FN BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
// The distance is signed and counts from moveMethod, so stepping back with FILE_CURRENT or
// FILE_END takes a negative QuadPart. A target before the start of the file is an error.
QXWIN_FN BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPointer,
                               DWORD moveMethod);
QXWIN_FN BOOL FlushFileBuffers(HANDLE file);
QXWIN_FN BOOL GetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime,
                          LPFILETIME lastWriteTime);
QXWIN_FN BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
QXWIN_FN BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);

// ---------------------------------------------------------------- user32: classes and windows
QXWIN_FN ATOM RegisterClassExW(const WNDCLASSEXW* wc);
QXWIN_FN ATOM RegisterClassExA(const WNDCLASSEXA* wc);
QXWIN_FN ATOM RegisterClassW(const WNDCLASSW* wc);
// Destroy all windows of the class first; ERROR_CLASS_HAS_WINDOWS is the code for trying it too
// early.
QXWIN_FN BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
QXWIN_FN BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
QXWIN_FN BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc);
QXWIN_FN int GetClassNameW(HWND hwnd, LPWSTR className, int maxCount);
QXWIN_FN ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);

// The window procedure already runs during this call, with WM_NCCREATE and WM_CREATE among others,
// before the caller has the handle. Code in the procedure must use its own hwnd and not a variable
// that is assigned from this result.
QXWIN_FN HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu,
                              HINSTANCE instance, LPVOID param);
QXWIN_FN HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu,
                              HINSTANCE instance, LPVOID param);
#define CreateWindowW(c, n, s, x, y, w, h, p, m, i, l) \
  CreateWindowExW(0, c, n, s, x, y, w, h, p, m, i, l)
QXWIN_FN BOOL DestroyWindow(HWND hwnd);
QXWIN_FN BOOL IsWindow(HWND hwnd);
QXWIN_FN BOOL IsChild(HWND parent, HWND hwnd);
QXWIN_FN BOOL IsWindowVisible(HWND hwnd);
QXWIN_FN BOOL IsWindowEnabled(HWND hwnd);
QXWIN_FN BOOL IsWindowUnicode(HWND hwnd);
QXWIN_FN BOOL IsIconic(HWND hwnd);
QXWIN_FN BOOL IsZoomed(HWND hwnd);
QXWIN_FN BOOL EnableWindow(HWND hwnd, BOOL enable);
// Answers whether the window was visible before, not whether the call worked. EnableWindow is
// similar and tells whether the window was disabled before.
QXWIN_FN BOOL ShowWindow(HWND hwnd, int cmd);
QXWIN_FN BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
QXWIN_FN BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
QXWIN_FN BOOL BringWindowToTop(HWND hwnd);
QXWIN_FN BOOL GetWindowRect(HWND hwnd, LPRECT rect);
QXWIN_FN BOOL GetClientRect(HWND hwnd, LPRECT rect);
QXWIN_FN BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
QXWIN_FN BOOL ClientToScreen(HWND hwnd, LPPOINT point);
QXWIN_FN BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// Works on any number of points, so a RECT can be converted by passing its address as a POINT
// pointer with a count of 2.
QXWIN_FN int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
QXWIN_FN HWND WindowFromPoint(POINT point);
QXWIN_FN HWND ChildWindowFromPoint(HWND parent, POINT point);
QXWIN_FN HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
QXWIN_FN HWND GetParent(HWND hwnd);
QXWIN_FN HWND SetParent(HWND hwnd, HWND newParent);
QXWIN_FN HWND GetAncestor(HWND hwnd, UINT flags);
QXWIN_FN HWND GetWindow(HWND hwnd, UINT cmd);
QXWIN_FN HWND GetTopWindow(HWND hwnd);
QXWIN_FN HWND GetDesktopWindow(void);
QXWIN_FN HWND GetDlgItem(HWND dialog, int id);
QXWIN_FN int GetDlgCtrlID(HWND hwnd);
QXWIN_FN BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
QXWIN_FN BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM param);
QXWIN_FN DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

QXWIN_FN LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
// Answers the previous value, which may rightly be 0. Replacing GWLP_WNDPROC this way gives back
// the procedure that the new one must call through CallWindowProc.
QXWIN_FN LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
QXWIN_FN LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
QXWIN_FN LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
// Answers 32 bits only. A pointer such as 0x00007F1234567890 would come back as 0x34567890, so use
// the LongPtr forms for procedures, user data and handles.
QXWIN_FN LONG GetWindowLongW(HWND hwnd, int index);
QXWIN_FN LONG SetWindowLongW(HWND hwnd, int index, LONG value);
QXWIN_FN LONG GetWindowLongA(HWND hwnd, int index);
QXWIN_FN LONG SetWindowLongA(HWND hwnd, int index, LONG value);

QXWIN_FN BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
QXWIN_FN BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
// maxCount includes the terminator, while the answer does not. To read a whole text, allocate
// GetWindowTextLengthW plus 1 and pass that size.
QXWIN_FN int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount);
QXWIN_FN int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount);
QXWIN_FN int GetWindowTextLengthW(HWND hwnd);

// ---------------------------------------------------------------- user32: messages
QXWIN_FN LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled. A pointer to a local variable in wParam or lParam would
// be stale by then; SendMessage waits for the answer and can carry one.
QXWIN_FN BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN void PostQuitMessage(int exitCode);
// Has three outcomes: positive for a message, 0 for WM_QUIT and -1 for an error such as a bad
// window handle. Loop while the result is greater than 0, since -1 also counts as true.
QXWIN_FN BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
QXWIN_FN BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
QXWIN_FN BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
QXWIN_FN BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
QXWIN_FN LRESULT DispatchMessageW(const MSG* msg);
QXWIN_FN LRESULT DispatchMessageA(const MSG* msg);
// Must come before DispatchMessage in the loop, so that the characters are queued straight after
// the key that produced them.
QXWIN_FN BOOL TranslateMessage(const MSG* msg);
QXWIN_FN BOOL WaitMessage(void);
// Answers WAIT_OBJECT_0 plus count when input arrived: with 2 handles, 0 and 1 name a handle and 2
// means messages. Empty the queue then with PeekMessage, because input already seen but left there
// does not wake the next wait.
QXWIN_FN DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                         DWORD milliseconds, DWORD wakeMask);
QXWIN_FN DWORD GetQueueStatus(UINT flags);
QXWIN_FN LONG GetMessageTime(void);
QXWIN_FN DWORD GetMessagePos(void);
QXWIN_FN BOOL InSendMessage(void);
QXWIN_FN LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Call a replaced procedure through this function and not directly, since the value from
// GetWindowLongPtr may be a handle that stands for a procedure of the other text form.
QXWIN_FN LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QXWIN_FN UINT RegisterWindowMessageW(LPCWSTR name);
QXWIN_FN UINT RegisterWindowMessageA(LPCSTR name);

// ---------------------------------------------------------------- user32: painting
QXWIN_FN HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
// Every BeginPaint needs its EndPaint with the same structure. The device context in it belongs to
// the pair and is not passed to ReleaseDC.
QXWIN_FN BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
QXWIN_FN BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
QXWIN_FN BOOL ValidateRect(HWND hwnd, const RECT* rect);
QXWIN_FN BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
QXWIN_FN BOOL UpdateWindow(HWND hwnd);
QXWIN_FN BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Must be given back with ReleaseDC and the same window, whereas memory contexts are deleted.
// Drawing through it does not validate anything, so it cannot answer a WM_PAINT on its own.
QXWIN_FN HDC GetDC(HWND hwnd);
QXWIN_FN HDC GetWindowDC(HWND hwnd);
#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_INTERSECTUPDATE 0x00000200L
#define DCX_VALIDATE 0x00200000L
QXWIN_FN HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
QXWIN_FN int ReleaseDC(HWND hwnd, HDC hdc);
QXWIN_FN HWND WindowFromDC(HDC hdc);
QXWIN_FN int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
QXWIN_FN int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
QXWIN_FN BOOL InvertRect(HDC hdc, const RECT* rect);
QXWIN_FN int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
QXWIN_FN int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
QXWIN_FN DWORD GetSysColor(int index);
// The system owns these brushes, so they are not to be deleted.
QXWIN_FN HBRUSH GetSysColorBrush(int index);

// ---------------------------------------------------------------- user32: focus, activation, input
QXWIN_FN HWND SetFocus(HWND hwnd);
QXWIN_FN HWND GetFocus(void);
QXWIN_FN HWND SetActiveWindow(HWND hwnd);
QXWIN_FN HWND GetActiveWindow(void);
QXWIN_FN BOOL SetForegroundWindow(HWND hwnd);
QXWIN_FN HWND GetForegroundWindow(void);
QXWIN_FN HWND SetCapture(HWND hwnd);
QXWIN_FN HWND GetCapture(void);
QXWIN_FN BOOL ReleaseCapture(void);
QXWIN_FN BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
// Two facts in one value: the sign bit for a key held down and bit 0 for a toggle. Test with < 0
// for down and & 1 for Caps Lock; a plain nonzero test mixes the two.
QXWIN_FN SHORT GetKeyState(int virtKey);
QXWIN_FN SHORT GetAsyncKeyState(int virtKey);
QXWIN_FN BOOL GetKeyboardState(PBYTE keyState);
QXWIN_FN BOOL GetCursorPos(LPPOINT point);
QXWIN_FN BOOL SetCursorPos(int x, int y);
QXWIN_FN HCURSOR SetCursor(HCURSOR cursor);
QXWIN_FN HCURSOR GetCursor(void);
QXWIN_FN HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
QXWIN_FN HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Changes a counter and does not set a state: two calls with FALSE need two with TRUE before the
// cursor shows again.
QXWIN_FN int ShowCursor(BOOL show);
QXWIN_FN BOOL MessageBeep(UINT type);
QXWIN_FN UINT GetDoubleClickTime(void);

typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;
// Icons and cursors made from bitmaps keep copies of them.
QXWIN_FN HICON CreateIconIndirect(PICONINFO info);
// The bitmaps put into hbmMask and hbmColor are new copies that the caller has to delete after
// use.
QXWIN_FN BOOL GetIconInfo(HICON icon, PICONINFO info);
QXWIN_FN BOOL DestroyIcon(HICON icon);
QXWIN_FN BOOL DestroyCursor(HCURSOR cursor);

// ---------------------------------------------------------------- user32: timers
QXWIN_FN UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
QXWIN_FN BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---------------------------------------------------------------- user32: screen and monitors
QXWIN_FN HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
QXWIN_FN HMONITOR MonitorFromPoint(POINT point, DWORD flags);
QXWIN_FN HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
// The cbSize member must be filled in beforehand, for MONITORINFO or for the longer
// MONITORINFOEXW.
QXWIN_FN BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);
QXWIN_FN BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info);
QXWIN_FN BOOL SystemParametersInfoW(UINT action, UINT param, PVOID value, UINT winIni);
QXWIN_FN BOOL SystemParametersInfoA(UINT action, UINT param, PVOID value, UINT winIni);
QXWIN_FN int GetSystemMetrics(int index);
QXWIN_FN UINT GetDpiForWindow(HWND hwnd);

// ---------------------------------------------------------------- user32: rectangles
QXWIN_FN BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
QXWIN_FN BOOL SetRectEmpty(LPRECT rect);
QXWIN_FN BOOL CopyRect(LPRECT dst, const RECT* src);
QXWIN_FN BOOL IsRectEmpty(const RECT* rect);
// Left and top count as inside, right and bottom do not. Rectangles that share an edge thus never
// both contain a point: x = 110 belongs to 110..210 and not to 10..110.
QXWIN_FN BOOL PtInRect(const RECT* rect, POINT point);
QXWIN_FN BOOL OffsetRect(LPRECT rect, int dx, int dy);
QXWIN_FN BOOL InflateRect(LPRECT rect, int dx, int dy);
// Answers FALSE and empties dst when there is no overlap. Rectangles that only touch do not
// overlap: 0..10 and 10..20 share no column.
QXWIN_FN BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
QXWIN_FN BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
QXWIN_FN BOOL EqualRect(const RECT* a, const RECT* b);

// ---------------------------------------------------------------- generic names
#ifdef UNICODE
#define RegisterClassEx RegisterClassExW
// These are plain macros and replace the word everywhere, C++ members included: a method called
// GetMessage is compiled as GetMessageW. All sources that use such a class must therefore include
// this header with the same UNICODE setting, or the linker looks for two different names.
#define WNDCLASSEX WNDCLASSEXW
#define CREATESTRUCT CREATESTRUCTW
#define UnregisterClass UnregisterClassW
#define CreateWindowEx CreateWindowExW
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define PostThreadMessage PostThreadMessageW
#define GetMessage GetMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW
#define DefWindowProc DefWindowProcW
#define CallWindowProc CallWindowProcW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetModuleHandle GetModuleHandleW
#define GetModuleHandleEx GetModuleHandleExW
#define GetModuleFileName GetModuleFileNameW
#define FindResource FindResourceW
#define LoadString LoadStringW
#define LoadCursor LoadCursorW
#define GetMonitorInfo GetMonitorInfoW
#define SystemParametersInfo SystemParametersInfoW
#define DrawText DrawTextW
#define RegisterWindowMessage RegisterWindowMessageW
#define WIN32_FIND_DATA WIN32_FIND_DATAW
#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW
#define CreateDirectory CreateDirectoryW
#define GetFileAttributes GetFileAttributesW
#define MoveFile MoveFileW
#define DeleteFile DeleteFileW
#define CopyFile CopyFileW
#define SetFileAttributes SetFileAttributesW
#define MoveFileEx MoveFileExW
#define CreateEvent CreateEventW
#define OpenEvent OpenEventW
#define wsprintf wsprintfW
#define lstrlen lstrlenW
#else
// This half has no generic names for the file and folder functions, because those are declared in
// their W form alone; code built without UNICODE must call CreateDirectoryW and the like by their
// full names.
#define RegisterClassEx RegisterClassExA
#define WNDCLASSEX WNDCLASSEXA
#define CREATESTRUCT CREATESTRUCTA
#define UnregisterClass UnregisterClassA
#define CreateWindowEx CreateWindowExA
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetModuleHandle GetModuleHandleA
#define GetModuleHandleEx GetModuleHandleExA
#define GetModuleFileName GetModuleFileNameA
#define FindResource FindResourceA
#define LoadString LoadStringA
#define LoadCursor LoadCursorA
#define GetMonitorInfo GetMonitorInfoA
#define SystemParametersInfo SystemParametersInfoA
#define DrawText DrawTextA
#define RegisterWindowMessage RegisterWindowMessageA
#define CreateEvent CreateEventA
#define OpenEvent OpenEventA
#define wsprintf wsprintfA
#define lstrlen lstrlenA
#endif
