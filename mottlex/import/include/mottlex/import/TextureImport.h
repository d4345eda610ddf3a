// Texture import: PNG, JPEG and TIFF files chosen by the user decoded, compared with the
// library by content and by name, stored in the Textures folder as PNGs with their side
// files and added to the library; unreadable files, duplicates and name conflicts settled
// in three dialogs, then a summary and the Texture Manager with the new textures selected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

inline constexpr const char* kImportHelpTopic = "mlxd2:324ef57b-df2c-4788-86af-a1449b296472";
inline constexpr const char* kImportProgressText = "Import Textures";
inline constexpr const char* kNoMetadataFolderAlert =
    "The metadata folder could not be found or created.";

enum class ImportFormat : int32_t { Png = 0, Jpeg = 1, Tiff = 2 };

// The three warnings and the buttons that close them.
enum class ImportWarning { Unreadable, Duplicate, Conflict };
namespace importanswer {
inline constexpr int32_t kOk = 1;
inline constexpr int32_t kSkipDuplicates = 1, kImportDuplicates = 2;
inline constexpr int32_t kRename = 1, kCancel = 2, kOverwrite = 3, kSkipConflicts = 4;
}  // namespace importanswer

struct TextureImportCandidate {
  std::filesystem::path source;
  std::filesystem::path destination;  // "<name>.png" in the Textures folder
  ImportFormat format = ImportFormat::Png;
  std::unique_ptr<TextureLibraryEntry> entry = std::make_unique<TextureLibraryEntry>();
  bool loaded = false;
  TextureName name{};
  int32_t sameContent = -1;  // the first library texture with the same digest
  int32_t sameName = -1;  // findLibraryTextureByName of the name
};

struct ImportCounters {
  size_t added = 0, alreadyInLibrary = 0, unreadable = 0, duplicatesSkipped = 0,
         conflictsSkipped = 0, copyFailures = 0;
};

// The summary alert's text.
std::string importSummary(const ImportCounters& counters);

// The format by the extension (case ignored): "png" 0, "jpg"/"jpeg" 1, anything else 2;
// whether the extension is one the import takes.
ImportFormat importFormatOf(const std::filesystem::path& file);
bool isImportableFile(const std::filesystem::path& file);

// The destination of a chosen file in `folder`: its name without the extension (from the
// last dot), made a name a file may have (illegal units as '_', trailing dots and blanks
// cut, a device name given a trailing '_', nothing left as "Texture"), cut to 64 units,
// then ".png". The candidate's name is the destination's name without ".png".
std::filesystem::path importDestination(const std::filesystem::path& folder,
                                        const std::filesystem::path& source);

// The rename rule for a name conflict: the destination's name cut to 58 units followed by
// " [n]" with the first n from 1 for which `taken` answers false.
std::u16string renamedImportName(const std::u16string& stem,
                                 const std::function<bool(const std::u16string&)>& taken);

// What the import asks of the user and of the rest of the module; tests replace it.
struct ImportUi {
  // The chosen files (empty: cancelled).
  std::function<std::vector<std::filesystem::path>()> chooseFiles;
  // Shows a warning over the library's work lists; answers the closing button.
  std::function<int32_t(ImportWarning)> warn;
  std::function<void(const std::string&)> alert;
  std::function<void(const char* text)> progressBegin;
  std::function<void(int32_t done, int32_t total)> progress;
  std::function<void()> progressEnd;
  std::function<void(const char* topic)> helpTopic;
  // CMYK pixels (4 bytes) into alpha-RGB (4 bytes) through the host's conversion.
  std::function<bool(const uint8_t* cmyk, uint8_t* argb, int32_t count)> cmykToArgb;
  // After the library changed: the panel's popup, list, buttons and preview.
  std::function<void()> libraryChanged;
  // A refresh the companion asked for while the import ran.
  std::function<void()> runPendingRefresh;
  // The Texture Manager with the work names selected.
  std::function<void()> openManager;
};

// Decodes the candidate's source into its entry (digest, thumbnails) and fills the two
// indices against the library.
bool loadImportCandidate(const TextureLibraryState& library, TextureImportCandidate& candidate,
                         const ImportUi& ui);
// The rename rule for every candidate with a same-name index: no name of a file in the
// destination's folder, of a library texture or of another candidate of this run.
void renameConflictingImports(const TextureLibraryState& library,
                              std::vector<TextureImportCandidate>& candidates);

// The whole import; answers the counters (nothing was shown when it was cancelled or
// nothing was chosen).
ImportCounters importTextures(TextureLibraryState& library, const ImportUi& ui);

}  // namespace mottlex
