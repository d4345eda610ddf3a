// SHGetKnownFolderPath for the user's application-data folders, and COM task memory.
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "WinInternal.h"
#include "qxwin_test.h"

namespace {

// Finds the user's application-data folder and returns it as a string the caller releases with
// CoTaskMemFree. A folder set by qxwinSetAppDataFolder wins over the environment, and gFolderMutex
// guards that override.
std::mutex gFolderMutex;
std::optional<std::u16string> gAppData;  // set by the test control

std::optional<std::filesystem::path> appDataFolder() {
  {
    std::lock_guard lock(gFolderMutex);
    if (gAppData) return std::filesystem::path(*gAppData);
  }
  // An empty variable counts as unset, so the search goes on to the next one.
  if (const char* dir = std::getenv("APPDATA"); dir && *dir) return std::filesystem::path(dir);
  if (const char* dir = std::getenv("XDG_CONFIG_HOME"); dir && *dir)
    return std::filesystem::path(dir);
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config";
  return std::nullopt;
}

}  // namespace

// Asking for zero bytes still allocates one, so null means only that memory ran out.
LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size == 0 ? 1 : size); }

void CoTaskMemFree(LPVOID block) { std::free(block); }

void qxwinSetAppDataFolder(LPCWSTR path) {
  std::lock_guard lock(gFolderMutex);
  if (path) gAppData = std::u16string(path, qxwin::wideLen(path));
  else gAppData.reset();
}

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID id, DWORD flags, HANDLE, PWSTR* path) {
  if (!path) return E_INVALIDARG;
  *path = nullptr;
  // Both ids lead to the same folder.
  if (!(id == FOLDERID_RoamingAppData) && !(id == FOLDERID_LocalAppData)) return E_INVALIDARG;
  std::optional<std::filesystem::path> folder = appDataFolder();
  // A relative path would depend on the current directory, so it is refused.
  if (!folder || !folder->is_absolute()) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  std::error_code ec;
  if (!std::filesystem::is_directory(*folder, ec)) {
    if (!(flags & KF_FLAG_CREATE) || !std::filesystem::create_directories(*folder, ec))
      return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  }
  std::filesystem::path normal = folder->lexically_normal();
  // A trailing slash leaves an empty file name; taking the parent turns "/home/u/.config/" into
  // "/home/u/.config", while the root stays whole.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
    normal = normal.parent_path();
  const std::u16string text = normal.u16string();
  auto* out = static_cast<WCHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  if (!out) return E_OUTOFMEMORY;
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  *path = out;
  return S_OK;
}
