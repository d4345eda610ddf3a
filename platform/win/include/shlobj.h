// Known folders of the shell: SHGetKnownFolderPath.
//
// The roaming and local application-data folders of the user are the folder set with
// qxwinSetAppDataFolder (qxwin_test.h), else $APPDATA, else $XDG_CONFIG_HOME, else
// $HOME/.config. A folder that does not exist answers
// HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) unless KF_FLAG_CREATE asks to create it; other
// folder ids answer E_INVALIDARG. The path is allocated with CoTaskMemAlloc and null on
// failure.
#pragma once

#include <windows.h>

#include "objbase.h"

#ifndef HRESULT_FROM_WIN32
#define HRESULT_FROM_WIN32(x) \
  ((HRESULT)(x) <= 0 ? ((HRESULT)(x)) : ((HRESULT)(((x)&0x0000FFFF) | (7 << 16) | 0x80000000)))
#endif

typedef GUID KNOWNFOLDERID;
typedef const KNOWNFOLDERID& REFKNOWNFOLDERID;

// {3EB685DB-65F9-4CF6-A03A-E3EF65729F3D}
inline constexpr KNOWNFOLDERID FOLDERID_RoamingAppData = {
    0x3EB685DB, 0x65F9, 0x4CF6, {0xA0, 0x3A, 0xE3, 0xEF, 0x65, 0x72, 0x9F, 0x3D}};
// {F1B32785-6FBA-4FCF-9D55-7B8E7F157091}
inline constexpr KNOWNFOLDERID FOLDERID_LocalAppData = {
    0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};

#define KF_FLAG_DEFAULT 0x00000000
#define KF_FLAG_CREATE 0x00008000
#define KF_FLAG_DONT_VERIFY 0x00004000

QXWIN_FN HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR* path);
