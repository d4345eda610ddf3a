// The shell's "open" and friends: ShellExecuteW and its code-page twin ShellExecuteA.
//
// Headless, nothing is launched: every request is kept (verb, file, parameters, show
// command) for the host and tests to read (qxwinTakeShellRequests), and the call answers
// as the shell does when it hands the request on (a value above 32).
#pragma once

#include <windows.h>

QXWIN_FN HINSTANCE ShellExecuteW(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                                 LPCWSTR directory, INT showCommand);
// The texts in the platform code page, taken to UTF-16 and handed to ShellExecuteW: both
// keep one record of the request.
QXWIN_FN HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                 LPCSTR directory, INT showCommand);

// What the shell knows of a file or folder. Of the requests the stand-in answers
// SHGFI_ATTRIBUTES (SFGAO_FOLDER for a folder, SFGAO_LINK for a shortcut file, ".lnk",
// SFGAO_FILESYSTEM for both, SFGAO_FILESYSANCESTOR for a folder, SFGAO_READONLY for a
// read-only file) and SHGFI_DISPLAYNAME (the entry's name as the disk spells it); the answer
// is nonzero when the entry exists, 0 when it does not or another request is made.
typedef struct _SHFILEINFOW {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  WCHAR szDisplayName[MAX_PATH];
  WCHAR szTypeName[80];
} SHFILEINFOW;

#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_ATTRIBUTES 0x000000800
#define SFGAO_LINK 0x00010000L
#define SFGAO_READONLY 0x00040000L
#define SFGAO_FILESYSANCESTOR 0x10000000L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L

QXWIN_FN DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info,
                                  UINT infoSize, UINT flags);
