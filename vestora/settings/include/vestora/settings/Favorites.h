// User-defined favourites and the files of favourites and contour presets.
//
// A favourite remembers the on-canvas editors of the appearance effects one art object
// carried, with their values and contour, and a 48 x 48 preview. The plug-in object keeps
// four (FavoritesFile) and four contour presets (ContourPresetsFile); both are read at
// start-up from the user-settings folder ("UDF", "CP"), written at shut-down, and
// exported to or imported from one file of type "VUDF" (four favourite records, then four
// contour preset records).
//
// Record of one favourite (16-bit words little-endian): version 2 (1 is read too), slot
// 0..3, editor count n, n editor kinds, each editor's own values (kinds 0..7), a contour
// flag and, when 1, the mode word, a one-curve curves block (big-endian) and the 256-byte
// map, then the preview: 48 rows of 192 bytes (version 1: 24 x 24 pixels, doubled).
//
// The editors belong to the on-canvas editing subsystem; favourites reach them through
// FavoriteEditor and make new ones through a FavoriteEditorFactory, so the bytes of each
// editor's values are its own format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/ArtSuites.h"
#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "vestora/helpers/Contour.h"

class QXFile;

namespace vestora {

// Results of the record readers and writers.
inline constexpr HostErr kRecordInvalid = hostCode("INVD");
inline constexpr HostErr kRecordVersion = hostCode("VERS");

inline constexpr int kFavoriteCount = 4;
inline constexpr int kContourPresetCount = 4;
inline constexpr int kEditorKindCount = 8;  // Drop Shadow ... Gaussian Blur

// One on-canvas editor as a favourite holds it.
class FavoriteEditor {
 public:
  virtual ~FavoriteEditor() = default;
  virtual int32_t kind() const = 0;  // 0..7
  // Where its effect sits: 0 pre-effect, 1 a fill's effects, 2 a stroke's, 3 post-effect.
  virtual int32_t position() const = 0;
  virtual bool hasContour() const = 0;
  virtual const Contour& contour() const = 0;
  // Takes the mode, points and map of the contour (editors without a contour ignore it).
  virtual void setContour(const Contour& contour) = 0;
  // What the preview's square must make room for: a Gaussian Blur's raster padding, a
  // Feather's radius (0 for other kinds).
  virtual double rasterPadding() const { return 0; }
  virtual double featherRadius() const { return 0; }
  // The editor's own favourite values.
  virtual void writeFavorite(QXFile& stream) const = 0;
  virtual bool readFavorite(QXFile& stream) = 0;
};

// A default editor of a kind (0..7), or null when that kind cannot be made.
using FavoriteEditorFactory = std::function<std::shared_ptr<FavoriteEditor>(int32_t kind)>;

// The editor kinds as the favourites meet them in art styles (the editing subsystem fills
// this in).
struct FavoriteEditorKinds {
  // The host effect name of a kind ("Adobe Drop Shadow", ...), or null.
  std::function<const char*(int32_t kind)> effectName;
  // An editor of the kind from the art and one of its effect instances, or null.
  std::function<std::shared_ptr<FavoriteEditor>(int32_t kind, HostArtHandle art,
                                                HostParserLiveEffect entry)>
      fromEffect;
  // Adds the editor's effect with its contour to the art at the editor's position, its
  // spot colour made to exist in the document first.
  std::function<void(HostArtHandle art, const FavoriteEditor& editor)> addToArt;
};

// The art's effects of each editor kind at one position (see FavoriteEditor::position).
std::array<int32_t, kEditorKindCount> countEditorEffects(HostArtHandle art, int32_t position,
                                                         const FavoriteEditorKinds& kinds);

inline constexpr int kPreviewSide = 48;
inline constexpr size_t kPreviewRowBytes = kPreviewSide * 4;
inline constexpr size_t kPreviewBytes = kPreviewSide * kPreviewRowBytes;

// What rendering a preview or a colour chip needs of the plug-in object.
struct RenderSetup {
  const HostRasterizeSuite* rasterize = nullptr;  // "AI Rasterize Suite" 12
  HostArtStyleHandle previewStyle = nullptr;  // the plug-in's preview path style
  HostArtStyleHandle chipBackgroundStyle = nullptr;  // behind pattern chips
  FavoriteEditorKinds kinds;
  double documentScale = 1.0;
  // Set to 2 before a chip is rendered: the selection notifications of the temporary art
  // are passed over.
  int32_t* selectionNotificationsToIgnore = nullptr;
};

// The resolution (pixels an inch) that makes a square of half-side `halfSide` points
// `pixels` wide, a little under so that the raster is never a pixel larger; none when the
// half-side is no finite positive number (a collapsed art).
std::optional<double> squareResolution(double halfSide, int pixels);

inline constexpr int kChipSide = 20;
inline constexpr size_t kChipBytes = kChipSide * kChipSide * 4;
// Draws a colour chip (blue, green, red, alpha, rows of 80 bytes) for a fill: patterns and
// gradients are rendered through temporary art placed above `placement`, other colours are
// filled with their RGB equivalent. False when nothing was drawn.
bool renderColorChip(HostArtHandle placement, const HostFillStyle& fill, const RenderSetup& setup,
                     uint8_t* pixels);

class UserFavorite {
 public:
  explicit UserFavorite(int16_t slot = 0);

  int16_t slot;
  std::vector<std::shared_ptr<FavoriteEditor>> editors;
  // Blue, green, red, alpha; rows of 192 bytes, top row first.
  std::array<uint8_t, kPreviewBytes> preview;

  // The editors are released, the preview becomes transparent white.
  void clear();
  void clearPreview();
  bool isEmpty() const { return editors.empty(); }

  // Writes the record; 0, or kRecordInvalid when the stream failed.
  HostErr write(QXFile& stream) const;
  // Reads a record and appends its editors; 0, kRecordVersion for an unknown version,
  // kRecordInvalid for damage (also a slot outside 0..3, an editor kind that cannot be
  // made, or a contour flag other than 0 and 1).
  HostErr read(QXFile& stream, const FavoriteEditorFactory& factory);

  // Empties the editors and takes one of every effect of a known kind in the art's style:
  // pre-effects, the fills' effects, the strokes' effects, post-effects, each first to last.
  // The art is not changed.
  void setFromArt(HostArtHandle art, const FavoriteEditorKinds& kinds);
  // Adds the favourite's effects the art lacks: at each position, a kind the art already
  // carries k times receives only the favourite's copies beyond the k-th.
  void applyToArt(HostArtHandle art, const FavoriteEditorKinds& kinds) const;

  // Renders the preview: the favourite applied to a temporary square in the layer of
  // `art`, rasterised to 48 by 48 pixels. The document's raster padding is the same
  // afterwards; a failed or collapsed render keeps the old pixels. Answers the host's
  // rasterise result (0 also when the temporary art cannot be made).
  HostErr makePreview(HostArtHandle art, const RenderSetup& setup);

  // The contour written with the record: that of the first editor with a contour that is
  // not the identity, or null.
  const Contour* recordContour() const;
};

// What a save did.
enum class SaveOutcome {
  Saved,
  Kept,  // the file was not rewritten: its last load failed and nothing changed since
  Failed,
};

// The four favourites and their file "UDF".
class FavoritesFile {
 public:
  FavoritesFile();

  std::array<UserFavorite, kFavoriteCount> favorites;

  // Reads "UDF" of the user-settings folder. The first record that does not read empties
  // its favourite (transparent preview) and stops the reading; the later favourites keep
  // what they had. A missing file is no failure.
  void load(const FavoriteEditorFactory& factory);
  // Writes "UDF" through a temporary file. After a failed load the file is kept as it is
  // (it may hold the user's later favourites) unless a favourite has changed since.
  SaveOutcome save();
  // Called whenever the user sets, imports or clears a favourite.
  void markChanged() { changed_ = true; }
  bool loadFailed() const { return loadFailed_; }
  // The last load found a FIFO, a device or a folder where the file should be and did
  // not open it (loadFailed too).
  bool notRegular() const { return notRegular_; }

  // Reading and writing on an open stream (the file and the export file).
  bool readFrom(QXFile& stream, const FavoriteEditorFactory& factory);
  bool writeTo(QXFile& stream) const;

 private:
  bool loadFailed_ = false;
  bool notRegular_ = false;
  bool changed_ = false;
};

// The four contour presets and their file "CP".
class ContourPresetsFile {
 public:
  std::array<Contour, kContourPresetCount> presets;

  // Reads "CP": presets in order, the first that does not read stops the rest (it keeps
  // what it had). A missing file is no failure.
  void load();
  // Writes "CP" through a temporary file, with the same rule as the favourites.
  SaveOutcome save();
  void markChanged() { changed_ = true; }
  bool loadFailed() const { return loadFailed_; }
  bool notRegular() const { return notRegular_; }  // as FavoritesFile::notRegular

 private:
  bool loadFailed_ = false;
  bool notRegular_ = false;
  bool changed_ = false;
};

// Shut-down messages (shown in an alert by the caller).
inline constexpr const char* kFavoritesSaveError = "Error saving user-defined favorites.";
inline constexpr const char* kContourPresetsSaveError = "Error saving contour presets.";
// Loading messages (shown in an alert by the caller) for a file that is not a regular one.
inline constexpr const char* kFavoritesNotRegularError =
    "The user-defined favorites file is not a regular file and was not read.";
inline constexpr const char* kContourPresetsNotRegularError =
    "The contour presets file is not a regular file and was not read.";
// The import's message for a chosen file that is not a regular one.
inline constexpr const char* kImportNotRegularError =
    "The chosen file is not a regular file: nothing was imported.";

// ---- Export and import of favourites with the contour presets ----

inline constexpr const char* kFavoritesFileDescription = "Vestora User-Defined Favorites";
inline constexpr const char* kFavoritesFileType = "VUDF";

// Dialog filter "<description> (*.VUDF):*.VUDF:", each colon ending one string.
void favoritesFilterText(char* out, size_t capacity);
// "Untitled" and the filter's extension in lower case: "Untitled.vudf".
void favoritesDefaultFileName(const char* filter, char* out, size_t capacity);
// The default extension of the save dialog: the filter's extension after its first "*.",
// in lower case ("vudf").
void favoritesDefaultExtension(const char* filter, char* out, size_t capacity);

// The Windows file dialogs of import and export. `owner` is the panel's window; false when
// the user cancelled or the dialog failed; `path` receives the chosen file. A host error
// on the way is thrown as ai::Error.
bool chooseFavoritesImportFile(void* owner, const char* filter, HostFilePath path);
bool chooseFavoritesExportFile(void* owner, const char* filter, const char* defaultName,
                               HostFilePath path);

// Writes the four favourites and presets; answers the message to show, or null.
const char* exportFavorites(HostFilePath file, const FavoritesFile& favorites,
                            const ContourPresetsFile& presets);
// Reads the four favourites and presets into temporaries and takes each one that was
// read whole; answers the message to show, or null. Marks what it replaced as changed.
const char* importFavorites(HostFilePath file, FavoritesFile& favorites,
                            ContourPresetsFile& presets, const FavoriteEditorFactory& factory);
// The export and import commands: file dialog, then the file; false when cancelled.
bool runFavoritesExport(void* owner, const FavoritesFile& favorites,
                        const ContourPresetsFile& presets, const char*& message);
bool runFavoritesImport(void* owner, FavoritesFile& favorites, ContourPresetsFile& presets,
                        const FavoriteEditorFactory& factory, const char*& message);

}  // namespace vestora
