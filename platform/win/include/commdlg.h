// The common file dialogs: GetOpenFileNameW and GetSaveFileNameW with OPENFILENAMEW.
//
// Headless, no dialog is shown: the user's answer is the next one queued with
// qxwinQueueFileDialogAnswer (qxwin_test.h), a full path or a cancel; with nothing queued
// the dialog is cancelled. Every dialog is recorded (qxwinTakeFileDialogLog) with its
// title, filter, initial file name, default extension and flags.
//
// What the dialog checks, as Windows does:
// - lStructSize must be sizeof(OPENFILENAMEW) (else CDERR_STRUCTSIZE), lpstrFile and
//   nMaxFile must be given (else CDERR_INITIALIZATION).
// - A chosen name without an extension gets "." and lpstrDefExt when that is given.
// - OFN_FILEMUSTEXIST refuses a file that does not exist, OFN_PATHMUSTEXIST a missing
//   folder, OFN_NOREADONLYRETURN a read-only file: the user is told and the dialog takes
//   the next queued answer. OFN_OVERWRITEPROMPT on an existing file asks the user, who
//   confirms (the question is recorded in the log as "overwrite <path>").
// - A name that does not fit nMaxFile fails with FNERR_BUFFERTOOSMALL; the first two
//   bytes of lpstrFile then hold the size needed.
// On success lpstrFile holds the path, nFileOffset and nFileExtension point into it, and
// lpstrFileTitle (when given) receives the file name.
#pragma once

#include <windows.h>

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFNW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
} OPENFILENAMEW, *LPOPENFILENAMEW;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000

#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_BUFFERTOOSMALL 0x3003

QXWIN_FN BOOL GetOpenFileNameW(LPOPENFILENAMEW dialog);
QXWIN_FN BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog);
// The error of the last dialog: 0 when the user cancelled.
QXWIN_FN DWORD CommDlgExtendedError(void);
