/*
 * Ties texture packaging to the host: the installed hook gathers the document's textures, shows
 * the warning when one of them has no match in the library, then opens the package dialog filled
 * in from the document's path. Both dialogs run through runBusy, which marks the library busy
 * while they are up. From there the notifiers take over: the folder icon rewrites the location
 * text, and the Package button reads both texts back, calls packageTextures and closes the dialog
 * unless the outcome asks to keep it. The dialog's text items are the only place the user's
 * choices are held between these steps.
 */
#include "mottlex/package/PackageInstall.h"

#include <filesystem>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/library/FolderPicker.h"
#include "mottlex/package/TexturePackage.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "products/shared/SettingsFolders.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kPackageLayout = 16024, kWarningLayout = 16025;
constexpr int32_t kPackage = 1, kContinue = 1, kLocation = 4, kFolderIcon = 5, kFolderName = 7;
constexpr const char* kUserChanged = "ADM User Changed Notifier";

// The extra unit is room for the terminator, and the zero fill makes a missing item read as empty
// text. The text is then cut at its first zero, so callers get no padding.
std::u16string itemText(ADMDialogRef dialog, int32_t id, size_t units) {
  std::u16string text(units + 1, u'\0');
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, id))
    admItemSuite->GetTextW(item, text.data(), static_cast<int32_t>(text.size()));
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

void setItemText(ADMDialogRef dialog, int32_t id, const std::u16string& text) {
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, id))
    admItemSuite->SetTextW(item, text.c_str());
}

void alert(const char* text) {
  if (text != nullptr && admBasicSuite != nullptr) admBasicSuite->MessageAlert(text);
}

// The document's textures, hidden art included.
std::vector<PackageEntry> documentTextures() {
  std::vector<PackageEntry> out;
  for (const DocumentTextureEntry& e : buildDocumentTextureList(textureLibrary(), true))
    out.push_back({e.hash, e.name});
  return out;
}

// Notifications other than a user change go on to the default handling. An empty answer from the
// chooser leaves the location text as it was.
void onFolderIcon(ADMItemRef item, ADMNotifierRef notifier) {
  if (!admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  MottlexPlugin* p = plugin();
  if (p == nullptr) return;
  AppContextScope context(p->pluginRef);
  const std::u16string chosen = chooseDestinationFolder(textureLibrary());
  if (!chosen.empty()) setItemText(admItemSuite->GetDialog(item), kLocation, chosen);
}

// The texture list is built again at the press, so it does not depend on the one the warning used.
// The message comes up before the dialog is ended; when the outcome keeps the dialog open, the
// typed texts stay there to be corrected.
void onPackage(ADMItemRef item, ADMNotifierRef notifier) {
  if (!admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  const TextureLibraryState& library = textureLibrary();
  const PackageOutcome outcome = packageTextures(library, documentTextures(),
                                                 itemText(dialog, kLocation, kPackageLocationUnits),
                                                 itemText(dialog, kFolderName, kPackageNameUnits));
  alert(outcome.alert);
  if (!outcome.keepDialogOpen) admDialogSuite->EndModal(dialog, kPackage, 0);
}

// The document's file path as the host reports it; empty for none.
fs::path documentFile() {
  if (sAIDocument == nullptr) return {};
  qxshared::OwnedFilePath path;
  if (sAIDocument->GetDocumentFileSpecification(path.get()) != 0) return {};
  return hostPathToFsPath(path.get());
}

// Runs a dialog with the library busy, then a refresh asked for meanwhile.
int32_t runBusy(MottlexPlugin& p, const char* name, int32_t layout, const Eve::LayoutInit& init) {
  // The busy flag goes down before the pending refresh is run, so that the refresh does not find
  // the library still held. Both pending flags are looked at, since a request may have been left
  // on either the plug-in or the library.
  TextureLibraryState& library = textureLibrary();
  library.libraryBusy = true;
  const int32_t result = Eve::runModalLayout(p.pluginRef, name, layout, init);
  library.libraryBusy = false;
  if ((p.libraryRefreshPending || library.refreshPending) && p.hooks.refreshTextureLibrary)
    p.hooks.refreshTextureLibrary();
  return result;
}

}  // namespace

void packageDocumentTextures(MottlexPlugin& p) {
  const TextureLibraryState& library = textureLibrary();
  if (packageHasUnavailableTextures(library, documentTextures()) &&
      runBusy(p, "MXPackageWarningDLOG", kWarningLayout, {}) != kContinue)
    return;
  // For C:\Art\logo.ai the dialog proposes C:\Art and "logo.ai_Textures", the extension included.
  // Without a document path the location starts empty, and packageTextures refuses it until one is
  // entered.
  const fs::path document = documentFile();
  const std::u16string location = document.parent_path().u16string();
  const std::u16string folderName = packageFolderName(document.filename().u16string());
  // The texts are captured by reference, which holds because they outlive the modal run. The
  // length limits set here are the same constants onPackage reads the texts with, so change them
  // together.
  runBusy(p, "MXPackageTexturesDLOG", kPackageLayout, [&](ADMDialogRef d) -> ADMErr {
    setItemText(d, kLocation, location);
    setItemText(d, kFolderName, folderName);
    if (ADMItemRef name = admDialogSuite->GetItem(d, kFolderName))
      admItemSuite->SetMaxTextLength(name, static_cast<int32_t>(kPackageNameUnits));
    if (ADMItemRef where = admDialogSuite->GetItem(d, kLocation))
      admItemSuite->SetMaxTextLength(where, static_cast<int32_t>(kPackageLocationUnits));
    if (ADMItemRef icon = admDialogSuite->GetItem(d, kFolderIcon))
      admItemSuite->SetNotifyProc(icon, onFolderIcon);
    if (ADMItemRef package = admDialogSuite->GetItem(d, kPackage))
      admItemSuite->SetNotifyProc(package, onPackage);
    return 0;
  });
}

void installTexturePackage(MottlexPlugin& plugin) {
  plugin.hooks.packageTextures = [&plugin] { packageDocumentTextures(plugin); };
}

}  // namespace mottlex
