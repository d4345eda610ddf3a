/*
 * Connects the texture import to the host and to Windows. installTextureImport sets a plugin hook,
 * and each run of it builds a set of callbacks for choosing files, asking questions, showing
 * progress and converting colour. The import leaves the names in question in the shared library
 * state before it asks for a warning, and the dialogs read them from there. The number of the item
 * that ends a dialog goes back as the answer. Hook and callbacks hold the plugin by reference, so
 * it has to outlive them.
 */
#include "mottlex/import/ImportInstall.h"

#include <windows.h>
#include <shobjidl.h>

#include "QXDM/ADMSuites.h"
#include "QXDM/WideText.h"
#include "eve/Layout.h"
#include "host/ColorSuites.h"
#include "mottlex/panel/TexturePanel.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kConflictLayout = 16012, kDuplicateLayout = 16013, kUnreadableLayout = 16014;
constexpr int32_t kConflictList = 7, kDuplicateList = 7, kUnreadableList = 5;
constexpr const char* kUserChanged = "ADM User Changed Notifier";

// A null result leaves the file chooser without an owner window, which Windows accepts.
HWND hostMainWindow() {
  void* window = nullptr;
  if (sAIContext == nullptr || sAIContext->GetPlatformAppWindow(&window) != 0) return nullptr;
  return static_cast<HWND>(window);
}

// Sets the pointer to null after releasing it, so the same cleanup serves pointers that were never
// filled.
template <class Interface>
void release(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// Row i shows names[i]. If the item or its list is missing, the dialog still opens, only without
// names.
void fillNames(ADMDialogRef dialog, int32_t listId, const std::vector<TextureName>& names) {
  ADMItemRef item = admDialogSuite->GetItem(dialog, listId);
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  if (list == nullptr) return;
  for (size_t i = 0; i < names.size(); ++i) {
    ADMEntryRef entry = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    admEntrySuite->SetTextW(entry, names[i].data());
  }
}

// A duplicate entry: the imported name and the library's name in two columns.
void drawDuplicateEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMRect b{};
  admDrawerSuite->GetBoundsRect(drawer, &b);
  admDrawerSuite->ClearRect(drawer, &b);
  // The drawer finds both names by row index, so rows must keep the order of workNamePairs, and
  // the pairs must stay in place while the dialog is open.
  const auto& pairs = textureLibrary().workNamePairs;
  const int32_t i = admEntrySuite->GetIndex(entry);
  if (i < 0 || static_cast<size_t>(i) >= pairs.size()) return;
  // Both columns are 180 wide with a gap of 7: from a left edge of 0 they run from 1 to 181 and
  // from 188 to 368.
  const ADMRect mine{b.left + 1, b.top, b.left + 181, b.bottom};
  const ADMRect theirs{b.left + 188, b.top, b.left + 368, b.bottom};
  admDrawerSuite->DrawTextLeftW(drawer, pairs[static_cast<size_t>(i)].first.data(), &mine);
  admDrawerSuite->DrawTextLeftW(drawer, pairs[static_cast<size_t>(i)].second.data(), &theirs);
}

// Overwrite and Skip end the conflict dialog with their own number.
void endWithOwnNumber(ADMItemRef item, ADMNotifierRef notifier) {
  // Only the user's final change ends the dialog; other notifications get the default handling.
  if (!admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  // The item's ID becomes the dialog's result, which the import compares with the importanswer
  // constants.
  admDialogSuite->EndModal(admItemSuite->GetDialog(item), admItemSuite->GetID(item), 0);
}

void setTip(ADMDialogRef dialog, int32_t id, const char* tip) {
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, id)) admItemSuite->SetTipString(item, tip);
}

}  // namespace

// Cancelling and a failing COM call both give an empty list, which the import treats as nothing to
// do. COM has to be initialised on the calling thread.
std::vector<fs::path> chooseImportFiles() {
  std::vector<fs::path> chosen;
  IFileOpenDialog* dialog = nullptr;
  IShellItemArray* items = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog))) &&
      dialog != nullptr) {
    const COMDLG_FILTERSPEC filter{QXDM::wide(kImportFilterName), QXDM::wide(kImportFilterPattern)};
    dialog->SetOptions(FOS_ALLOWMULTISELECT | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                       FOS_FILEMUSTEXIST);
    dialog->SetFileTypes(1, &filter);
    dialog->SetOkButtonLabel(QXDM::wide(kImportChooserLabel));
    dialog->SetTitle(QXDM::wide(kImportChooserTitle));
    DWORD count = 0;
    // Show reports a cancelled dialog as a failure, so the chain stops before results are asked
    // for.
    if (SUCCEEDED(dialog->Show(hostMainWindow())) && SUCCEEDED(dialog->GetResults(&items)) &&
        items != nullptr && SUCCEEDED(items->GetCount(&count))) {
      for (DWORD i = 0; i < count; ++i) {
        IShellItem* item = nullptr;
        LPWSTR path = nullptr;
        // An item without a file-system path is left out.
        if (SUCCEEDED(items->GetItemAt(i, &item)) && item != nullptr &&
            SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path != nullptr)
          chosen.emplace_back(std::u16string(reinterpret_cast<const char16_t*>(path)));
        // The shell allocates the path and the caller frees it; the list already holds its own
        // copy. This runs for a skipped item too.
        if (path != nullptr) CoTaskMemFree(path);
        release(item);
      }
    }
  }
  release(items);
  release(dialog);
  return chosen;
}

// Returns the dialog's answer unchanged, or -1 for a value that matches no case. The library is
// captured by reference, so the lists must not change until the dialog has closed.
int32_t runImportWarning(MottlexPlugin& plugin, ImportWarning warning) {
  const TextureLibraryState& library = textureLibrary();
  switch (warning) {
    case ImportWarning::Unreadable:
      return Eve::runModalLayout(plugin.pluginRef, "ImportUnreadableWarningDLOG", kUnreadableLayout,
                                 [&library](ADMDialogRef d) -> ADMErr {
                                   fillNames(d, kUnreadableList, library.workNames);
                                   return 0;
                                 });
    case ImportWarning::Duplicate:
      return Eve::runModalLayout(
          plugin.pluginRef, "ImportDuplicateWarningDLOG", kDuplicateLayout,
          [&library](ADMDialogRef d) -> ADMErr {
            ADMItemRef item = admDialogSuite->GetItem(d, kDuplicateList);
            ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
            if (list != nullptr) {
              // The draw procedure is set before the rows go in, because the row text holds just
              // the first name and the second column comes from the drawer.
              admListSuite->SetDrawProc(list, drawDuplicateEntry);
              for (size_t i = 0; i < library.workNamePairs.size(); ++i) {
                ADMEntryRef entry = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
                admEntrySuite->SetTextW(entry, library.workNamePairs[i].first.data());
              }
            }
            // Escape answers Import, as the button 2 it is.
            admDialogSuite->SetCancelItemID(d, importanswer::kImportDuplicates);
            return 0;
          });
    case ImportWarning::Conflict:
      return Eve::runModalLayout(
          plugin.pluginRef, "ImportConflictWarningDLOG", kConflictLayout,
          [&library](ADMDialogRef d) -> ADMErr {
            fillNames(d, kConflictList, library.workNames);
            setTip(d, importanswer::kRename,
                   "The textures listed above will be renamed during the import by appending "
                   "'[1]', '[2]', etc. to their original names.");
            setTip(d, importanswer::kOverwrite,
                   "The textures listed above will overwrite the existing textures of the same "
                   "name.");
            setTip(d, importanswer::kSkipConflicts,
                   "The textures listed above will be skipped during the import.");
            setTip(d, importanswer::kCancel,
                   "The import process will be cancelled; no new textures will be added.");
            // Only these two buttons get the notifier that ends the dialog with the button's own
            // ID; Rename and Cancel keep the handling they have.
            for (int32_t id : {importanswer::kOverwrite, importanswer::kSkipConflicts})
              if (ADMItemRef button = admDialogSuite->GetItem(d, id))
                admItemSuite->SetNotifyProc(button, endWithOwnNumber);
            // Rename is the default and gets the focus, so a hasty Return keeps the existing
            // textures instead of overwriting them.
            admDialogSuite->SetDefaultItemID(d, importanswer::kRename);
            if (ADMItemRef rename = admDialogSuite->GetItem(d, importanswer::kRename))
              admItemSuite->Activate(rename, true);
            return 0;
          });
  }
  return -1;
}

// Suite pointers are tested when a callback runs, not when it is made. A missing suite makes the
// alert and progress callbacks do nothing.
ImportUi hostImportUi(MottlexPlugin& plugin) {
  ImportUi ui;
  ui.chooseFiles = chooseImportFiles;
  ui.warn = [&plugin](ImportWarning w) { return runImportWarning(plugin, w); };
  ui.alert = [](const std::string& text) {
    if (admBasicSuite != nullptr) admBasicSuite->MessageAlert(text.c_str());
  };
  ui.progressBegin = [](const char* text) {
    if (sAIUser == nullptr) return;
    // The converted text is held in a local so that it lives until SetProgressText returns.
    pluginbase::HostString s = pluginbase::HostString::fromPlatform(text);
    sAIUser->SetProgressText(s.get());
  };
  ui.progress = [](int32_t done, int32_t total) {
    if (sAIUser != nullptr) sAIUser->UpdateProgress(done, total);
  };
  ui.progressEnd = [] {
    if (sAIUser != nullptr) sAIUser->CloseProgress();
  };
  ui.helpTopic = [](const char* topic) { pluginbase::showHelpTopic(topic); };
  // False means no suite or a host error. The CMYK image then fails to decode and counts as
  // unreadable in the import.
  ui.cmykToArgb = [](const uint8_t* cmyk, uint8_t* argb, int32_t count) {
    return sAIColorConversion != nullptr &&
           sAIColorConversion->ConvertImageColor(hostcolor::kCMYK, cmyk, hostcolor::kAlphaRGB, argb,
                                                 count, nullptr, nullptr) == 0;
  };
  ui.libraryChanged = [] { refreshTextureLibraryView(true); };
  // A refresh may be noted on the plugin or in the library state; either flag is enough. The
  // import calls this after it has dropped its busy flags.
  ui.runPendingRefresh = [&plugin] {
    if ((plugin.libraryRefreshPending || textureLibrary().refreshPending) &&
        plugin.hooks.refreshTextureLibrary)
      plugin.hooks.refreshTextureLibrary();
  };
  ui.openManager = [&plugin] {
    if (plugin.hooks.openTextureManager) plugin.hooks.openTextureManager();
  };
  return ui;
}

void installTextureImport(MottlexPlugin& plugin) {
  plugin.hooks.importTextures = [&plugin] {
    // The import opens modal dialogs, which keep handling messages, so the command can arrive
    // again during a run; the second call is ignored.
    if (textureLibrary().importRunning) return;
    importTextures(textureLibrary(), hostImportUi(plugin));
  };
}

}  // namespace mottlex
