// The import's part of the plug-in object: the Texture panel's import command over the
// host's file chooser, the three warnings, the progress and the summary alert.
#pragma once

#include <filesystem>
#include <vector>

#include "mottlex/import/TextureImport.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

inline constexpr const char16_t* kImportChooserTitle = u"Import Textures";
inline constexpr const char16_t* kImportChooserLabel = u"Import";
inline constexpr const char16_t* kImportFilterName = u"Importable";
inline constexpr const char16_t* kImportFilterPattern = u"*.png;*.jpg;*.jpeg;*.tif;*.tiff";

// The common item dialog for several files, owned by the host's main window: the chosen
// paths in the dialog's order; empty when it is cancelled or cannot be made.
std::vector<std::filesystem::path> chooseImportFiles();
// Runs one warning over the library's work lists; answers its closing button.
int32_t runImportWarning(MottlexPlugin& plugin, ImportWarning warning);
// The import's dialogs, alerts and progress through the host.
ImportUi hostImportUi(MottlexPlugin& plugin);
void installTextureImport(MottlexPlugin& plugin);

}  // namespace mottlex
