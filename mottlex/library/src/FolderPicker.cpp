/*
 * Runs the shell's folder dialog through COM and copies the chosen item's path into a string. The
 * open flag in the shared library state brackets the run, and a failed creation, a cancel or a
 * missing path falls through to the same release and reset.
 */
#include "mottlex/library/FolderPicker.h"

#include <windows.h>
#include <shobjidl.h>

#include "QXDM/WideText.h"
#include "plugin_base/HostSuitePointers.h"

namespace mottlex {

namespace {

// Null when the host gives no window; the picker then shows without an owner.
HWND hostMainWindow() {
  void* window = nullptr;
  if (sAIContext == nullptr || sAIContext->GetPlatformAppWindow(&window) != 0) return nullptr;
  return static_cast<HWND>(window);
}

template <class Interface>
void release(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace

std::u16string chooseDestinationFolder(TextureLibraryState& library) {
  if (library.folderPickerOpen) return {};
  library.folderPickerOpen = true;
  std::u16string chosen;
  IFileOpenDialog* picker = nullptr;
  IShellItem* item = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IFileOpenDialog, reinterpret_cast<void**>(&picker))) &&
      picker != nullptr) {
    // FOS_FORCEFILESYSTEM limits the choice to items that have the file system path asked for
    // below.
    picker->SetOptions(FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                       FOS_DONTADDTORECENT | FOS_DEFAULTNOMINIMODE);
    picker->SetTitle(QXDM::wide(kDestinationFolderTitle));
    LPWSTR path = nullptr;
    if (SUCCEEDED(picker->Show(hostMainWindow())) && SUCCEEDED(picker->GetResult(&item)) &&
        item != nullptr && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) &&
        path != nullptr)
      chosen = reinterpret_cast<const char16_t*>(path);
    // The shell allocated this text, so it is freed once copied.
    if (path != nullptr) CoTaskMemFree(path);
  }
  release(item);
  release(picker);
  library.folderPickerOpen = false;
  return chosen;
}

}  // namespace mottlex
