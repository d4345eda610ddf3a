// The shell's common item dialog, for picking a folder or files: CoCreateInstance of
// CLSID_FileOpenDialog gives an IFileOpenDialog whose Show takes the next answer queued
// for the file dialogs (qxwinQueueFileDialogAnswer, qxwinQueueFileDialogAnswers); the
// result is an IShellItem, the results (several files) an IShellItemArray.
#pragma once
#include "objbase.h"

typedef DWORD FILEOPENDIALOGOPTIONS;
#define FOS_OVERWRITEPROMPT 0x2
#define FOS_STRICTFILETYPES 0x4
#define FOS_NOCHANGEDIR 0x8
#define FOS_PICKFOLDERS 0x20
#define FOS_FORCEFILESYSTEM 0x40
#define FOS_ALLNONSTORAGEITEMS 0x80
#define FOS_NOVALIDATE 0x100
#define FOS_ALLOWMULTISELECT 0x200
#define FOS_PATHMUSTEXIST 0x800
#define FOS_FILEMUSTEXIST 0x1000
#define FOS_CREATEPROMPT 0x2000
#define FOS_SHAREAWARE 0x4000
#define FOS_NOREADONLYRETURN 0x8000
#define FOS_NOTESTFILECREATE 0x10000
#define FOS_HIDEMRUPLACES 0x20000
#define FOS_HIDEPINNEDPLACES 0x40000
#define FOS_NODEREFERENCELINKS 0x100000
#define FOS_OKBUTTONNEEDSINTERACTION 0x200000
#define FOS_DONTADDTORECENT 0x2000000
#define FOS_FORCESHOWHIDDEN 0x10000000
#define FOS_DEFAULTNOMINIMODE 0x20000000
#define FOS_FORCEPREVIEWPANEON 0x40000000

typedef enum _SIGDN {
  SIGDN_NORMALDISPLAY = 0,
  SIGDN_FILESYSPATH = static_cast<int>(0x80058000),
} SIGDN;

#define CLSCTX_INPROC_SERVER 0x1
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#ifndef E_UNEXPECTED
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#endif

// {DC1C5A9C-E88A-4DDE-A5A1-60F82A20AEF7}
inline constexpr CLSID CLSID_FileOpenDialog = {
    0xDC1C5A9C, 0xE88A, 0x4DDE, {0xA5, 0xA1, 0x60, 0xF8, 0x2A, 0x20, 0xAE, 0xF7}};
// {D57C7288-D4AD-4768-BE02-9D969532D960}
inline constexpr IID IID_IFileOpenDialog = {
    0xD57C7288, 0xD4AD, 0x4768, {0xBE, 0x02, 0x9D, 0x96, 0x95, 0x32, 0xD9, 0x60}};
// {42F85136-DB7E-439C-85F1-E4075D135FC8}
inline constexpr IID IID_IFileDialog = {
    0x42F85136, 0xDB7E, 0x439C, {0x85, 0xF1, 0xE4, 0x07, 0x5D, 0x13, 0x5F, 0xC8}};
// {B63EA76D-1F85-456F-A19C-48159EFA858B}
inline constexpr IID IID_IShellItemArray = {
    0xB63EA76D, 0x1F85, 0x456F, {0xA1, 0x9C, 0x48, 0x15, 0x9E, 0xFA, 0x85, 0x8B}};
// {43826D1E-E718-42EE-BC55-A1E261C37BFE}
inline constexpr IID IID_IShellItem = {
    0x43826D1E, 0xE718, 0x42EE, {0xBC, 0x55, 0xA1, 0xE2, 0x61, 0xC3, 0x7B, 0xFE}};

struct IShellItem : IUnknown {
  // The item's name as asked: its file-system path for SIGDN_FILESYSPATH (free it with
  // CoTaskMemFree).
  virtual HRESULT GetDisplayName(SIGDN form, LPWSTR* name) = 0;

 protected:
  ~IShellItem() = default;
};

// The chosen items of a dialog that allows several.
struct IShellItemArray : IUnknown {
  virtual HRESULT GetCount(DWORD* count) = 0;
  virtual HRESULT GetItemAt(DWORD index, IShellItem** item) = 0;

 protected:
  ~IShellItemArray() = default;
};

// One file-type filter: its display name and its patterns ("*.a;*.b").
typedef struct _COMDLG_FILTERSPEC {
  LPCWSTR pszName;
  LPCWSTR pszSpec;
} COMDLG_FILTERSPEC;

struct IModalWindow : IUnknown {
  virtual HRESULT Show(HWND owner) = 0;

 protected:
  ~IModalWindow() = default;
};

struct IFileDialog : IModalWindow {
  virtual HRESULT SetFileTypes(UINT count, const COMDLG_FILTERSPEC* types) = 0;
  virtual HRESULT SetOptions(FILEOPENDIALOGOPTIONS options) = 0;
  virtual HRESULT GetOptions(FILEOPENDIALOGOPTIONS* options) = 0;
  virtual HRESULT SetTitle(LPCWSTR title) = 0;
  virtual HRESULT GetResult(IShellItem** item) = 0;
  virtual HRESULT SetOkButtonLabel(LPCWSTR text) = 0;

 protected:
  ~IFileDialog() = default;
};

struct IFileOpenDialog : IFileDialog {
  // Every chosen item (one without FOS_ALLOWMULTISELECT); E_UNEXPECTED before a choice.
  virtual HRESULT GetResults(IShellItemArray** items) = 0;

 protected:
  ~IFileOpenDialog() = default;
};

QXWIN_FN HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                                  LPVOID* object);

// The shell link: CoCreateInstance of CLSID_ShellLink gives an IShellLinkW whose
// IPersistFile loads a shortcut (".lnk") file in the documented shell link format; GetPath
// answers the target's path from the link's information (its local base path and common
// suffix), S_FALSE with an empty path when the link holds none.
// {00021401-0000-0000-C000-000000000046}
inline constexpr CLSID CLSID_ShellLink = {
    0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {000214F9-0000-0000-C000-000000000046}
inline constexpr IID IID_IShellLinkW = {
    0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

#define SLGP_SHORTPATH 0x1
#define SLGP_UNCPRIORITY 0x2
#define SLGP_RAWPATH 0x4

struct IShellLinkW : IUnknown {
  // The target's path into `file` (at most `capacity` units with the terminator, cut when
  // longer); `findData` may be null.
  virtual HRESULT GetPath(LPWSTR file, int capacity, WIN32_FIND_DATAW* findData, DWORD flags) = 0;

 protected:
  ~IShellLinkW() = default;
};
