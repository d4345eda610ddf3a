/*
 * Keeps four user favourites and a set of contour presets, on disk and in exchange files. A
 * favourite is a list of effect editors, one shared contour and a preview; it is taken from art,
 * applied to art, and written to or read from a stream in a fixed order. FavoritesFile and
 * ContourPresetsFile each load and save a file in the user-settings folder, and remember a failed
 * load so that an unreadable file is not replaced by unchanged data. Export and import put the
 * favourites first and then the presets in one stream, and keep count of the records that went
 * through whole.
 */
#include "vestora/settings/Favorites.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "products/shared/ParsedStyle.h"
#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/settings/SettingsFolders.h"

namespace vestora {

namespace {

// The version that is written; reading also takes version 1, which differs in its preview.
constexpr int16_t kFavoriteVersion = 2;
constexpr int kOldPreviewSide = 24;

constexpr const char* kFavoritesFileName = "UDF";
constexpr const char* kContourPresetsFileName = "CP";

// What an export or import tells when nothing, or only part, of it was done.
struct TransferMessages {
  const char* failed;
  const char* partly;
};
constexpr TransferMessages kExport{"Could not export the user-defined favorites.",
                                   "Some of the user-defined favorites could not be exported."};
constexpr TransferMessages kImport{"Could not import the user-defined favorites.",
                                   "Some of the user-defined favorites could not be imported."};

// The message for a count of records written or read whole out of eight.
const char* countMessage(int done, const TransferMessages& messages) {
  // Null means that all records went through and there is nothing to tell. From 1 up to one short
  // of the total gives the partial message.
  if (done == 0) return messages.failed;
  return done < kFavoriteCount + kContourPresetCount ? messages.partly : nullptr;
}

bool readPreview(QXFile& f, int16_t version, std::array<uint8_t, kPreviewBytes>& preview) {
  if (version == kFavoriteVersion) return f.readExact(preview.data(), preview.size());
  // Version 1: 24 x 24 pixels, each shown twice side by side and each row twice.
  uint8_t row[kOldPreviewSide * 4];
  // On a short file the rows already expanded stay in `preview`, so a failed read leaves a mixed
  // picture.
  for (int y = 0; y < kOldPreviewSide; ++y) {
    if (!f.readExact(row, sizeof row)) return false;
    // Old row y fills new rows 2y and 2y + 1. Pixel 5 of old row 3, bytes 20 to 23, goes to bytes
    // 40 to 47 of rows 6 and 7.
    uint8_t* top = preview.data() + 2 * y * kPreviewRowBytes;
    for (int x = 0; x < kOldPreviewSide; ++x) {
      std::memcpy(top + 8 * x, row + 4 * x, 4);
      std::memcpy(top + 8 * x + 4, row + 4 * x, 4);
    }
    std::memcpy(top + kPreviewRowBytes, top, kPreviewRowBytes);
  }
  return true;
}

// The record's contour: the mode word, the curve and the map, clamped and rebuilt.
bool readRecordContour(QXFile& f, Contour& contour) {
  int16_t mode = 0;
  if (!f.readInt16(mode)) return false;
  // Read into a local so that the caller's contour is unchanged when the data ends early.
  Contour read;
  if (!readContourCurve(f, read.curve) || !readContourMap(f, read.map)) return false;
  read.usesPoints = mode != 0 ? 1 : 0;
  clampContourCurve(read.curve);
  // The map is read from the stream even when it is then rebuilt, as the fields after it would
  // otherwise be read from the wrong place. The curve must be clamped first because the map is
  // built from it.
  if (read.usesPoints) buildContourMap(read.curve, read.map);
  contour = read;
  return true;
}

// The file `name` of the user-settings folder; false when the folder cannot be had.
bool userSettingsFile(const char* name, HostFilePath path) {
  return qxshared::settingsFilePath(settingsFolderOf(settingskind::kUser), name, path);
}

// Writes a file of the user-settings folder whole (see qxshared::writeWholeFile).
bool replaceFile(const char* name, const std::function<bool(QXFile&)>& writeRecords) {
  qxshared::OwnedFilePath path;
  // Without the folder nothing is opened and the result is false, which save() reports as Failed.
  return userSettingsFile(name, path.get()) && qxshared::writeWholeFile(path.get(), writeRecords);
}

// Opens a file of the user-settings folder for reading; without the folder it is missing,
// which is no failure.
SettingsFileOpen openUserFile(const char* name, QXFile& f) {
  qxshared::OwnedFilePath path;
  if (!userSettingsFile(name, path.get())) return SettingsFileOpen::missing;
  return openSettingsFileForRead(path.get(), f);
}

// A load that opened its file and read it whole, or found none, has not failed.
bool loadFailedAfter(SettingsFileOpen open, bool readWhole) {
  // A missing file is a normal start. A file that is there but could not be opened, is not
  // regular, or broke off halfway counts as failed.
  return open != SettingsFileOpen::missing && !(open == SettingsFileOpen::opened && readWhole);
}

// Splits a filter whose strings end with ':' into UTF-16 strings, each ended by 0, with an
// empty string at the end, within `capacity` units.
void dialogFilter(const char* filter, char16_t* out, size_t capacity) {
  size_t n = 0;
  // Two units are held back for the closing zeros, so a filter that is too long is cut but still
  // ends properly. "A (*.x):*.x:" becomes "A (*.x)", 0, "*.x", 0, 0.
  for (const char* c = filter; *c && n + 2 < capacity; ++c)
    out[n++] = *c == ':' ? u'\0' : static_cast<char16_t>(static_cast<unsigned char>(*c));
  // Ends a last string that has no ':' of its own; the zeros below then form the empty string that
  // closes the list.
  if (n > 0 && out[n - 1] != 0 && n + 2 < capacity) out[n++] = 0;
  out[n] = 0;
  out[n + 1 < capacity ? n + 1 : n] = 0;
}

// The Windows calls take WCHAR, a 16-bit unit like char16_t on every platform this builds for.
static_assert(sizeof(WCHAR) == sizeof(char16_t));
WCHAR* wide(char16_t* text) { return reinterpret_cast<WCHAR*>(text); }

void narrowToWide(const char* text, char16_t* out, size_t units) {
  // The length -1 converts the closing zero too. The call gives 0 when the text does not fit or
  // cannot be converted, and the result is then an empty string rather than part of one. `units`
  // counts the zero and must be at least 1.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide(out), static_cast<int>(units));
  if (n <= 0) out[0] = 0;
  out[units - 1] = 0;
}

// The chosen name as a host file path; a host error is thrown.
void takeChosenPath(const char16_t* chosen, HostFilePath path) {
  if (!sAIFilePath) throw ai::Error(hosterr::kSuiteNotFound);
  HostFilePath made = nullptr;
  ai::check(sAIFilePath->NewFromUTF16(chosen, &made));
  // The error is held back until the temporary path is disposed of; checking it at once would
  // throw past the disposal.
  const HostErr err = sAIFilePath->CopyFilePath(path, made);
  sAIFilePath->DisposeFilePath(made);
  ai::check(err);
}

// These sizes leave out the closing zero; the buffers in runFileDialog are one unit longer.
constexpr size_t kDialogFileUnits = 300;
constexpr size_t kDialogFilterUnits = 256;
constexpr size_t kDialogTitleUnits = 32;

// The text between "*." and the end of the pattern, in lower case.
std::string filterExtension(const char* filter) {
  const char* star = std::strstr(filter, "*.");
  if (!star) return {};
  std::string ext;
  // Takes the first pattern it meets, so "A (*.ABC):*.ABC:" gives "abc", stopping at the bracket.
  // Without "*." the result is empty.
  for (const char* c = star + 2; *c && *c != ':' && *c != ')' && *c != ';'; ++c)
    ext += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return ext;
}

// The kind whose effect name the entry carries, or -1.
int32_t kindOf(HostParserLiveEffect entry, const FavoriteEditorKinds& kinds) {
  if (!kinds.effectName) return -1;
  // The lowest kind whose name matches wins; kinds without a name are passed over.
  for (int32_t kind = 0; kind < kEditorKindCount; ++kind) {
    const char* name = kinds.effectName(kind);
    if (name && qxshared::effectNamed(entry, name)) return kind;
  }
  return -1;
}

// Calls visit(kind, position, entry) for every effect of a known kind in favourite order.
template <class Visit>
void visitEditorEffects(HostArtHandle art, const FavoriteEditorKinds& kinds, Visit visit) {
  // Walks the art's own style in four steps: effects before the paint fields are position 0, those
  // of fills 1, those of strokes 2, and those after the paint fields 3. Effects of an unknown kind
  // and entries the host cannot deliver are skipped.
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!parsed.hasEffects()) return;
  HostStyleParser p = parsed.parser();
  auto take = [&](HostParserLiveEffect e, int32_t position) {
    const int32_t kind = kindOf(e, kinds);
    if (kind >= 0) visit(kind, position, e);
  };
  HostParserLiveEffect e = nullptr;
  for (int32_t i = 0; i < sAIArtStyleParser->CountPreEffects(p); ++i)
    if (sAIArtStyleParser->GetNthPreEffect(p, i, &e) == 0) take(e, 0);
  // Two passes over the same fields, so the effects of all fills come before those of any stroke,
  // however the fields are mixed in the style.
  for (int32_t position : {1, 2}) {
    for (int32_t f = 0; f < sAIArtStyleParser->CountPaintFields(p); ++f) {
      HostParserPaintField field = nullptr;
      if (sAIArtStyleParser->GetNthPaintField(p, f, &field) != 0) continue;
      const bool fill = sAIArtStyleParser->IsFill(field) != 0;
      if (fill != (position == 1)) continue;
      for (int32_t i = 0; i < sAIArtStyleParser->CountEffectsOfPaintField(field); ++i)
        if (sAIArtStyleParser->GetNthEffectOfPaintField(field, i, &e) == 0) take(e, position);
    }
  }
  for (int32_t i = 0; i < sAIArtStyleParser->CountPostEffects(p); ++i)
    if (sAIArtStyleParser->GetNthPostEffect(p, i, &e) == 0) take(e, 3);
}

}  // namespace

std::array<int32_t, kEditorKindCount> countEditorEffects(HostArtHandle art, int32_t position,
                                                         const FavoriteEditorKinds& kinds) {
  std::array<int32_t, kEditorKindCount> counts{};
  // Counts per kind at one position. applyToArt compares these with the favourite's editors to
  // find out what is missing.
  visitEditorEffects(art, kinds, [&](int32_t kind, int32_t at, HostParserLiveEffect) {
    if (at == position) ++counts[static_cast<size_t>(kind)];
  });
  return counts;
}

// ---- UserFavorite ----

void UserFavorite::setFromArt(HostArtHandle art, const FavoriteEditorKinds& kinds) {
  // Emptied first, so art without known effects, or a caller without fromEffect, leaves a
  // favourite with no editors. The preview is not touched.
  editors.clear();
  if (!kinds.fromEffect) return;
  visitEditorEffects(art, kinds, [&](int32_t kind, int32_t, HostParserLiveEffect entry) {
    // An effect for which no editor is made is left out, and the others keep their order.
    if (auto editor = kinds.fromEffect(kind, art, entry)) editors.push_back(std::move(editor));
  });
}

// Adds the effects that the art lacks and leaves those it has as they are, without changing their
// values. Editors are matched by kind and position alone.
void UserFavorite::applyToArt(HostArtHandle art, const FavoriteEditorKinds& kinds) const {
  if (!kinds.addToArt) return;
  for (int32_t position = 0; position < 4; ++position) {
    // Counted once per position, before anything is added there.
    const std::array<int32_t, kEditorKindCount> present = countEditorEffects(art, position, kinds);
    std::array<int32_t, kEditorKindCount> running{};
    for (const auto& editor : editors) {
      const int32_t kind = editor->kind();
      if (editor->position() != position || kind < 0 || kind >= kEditorKindCount) continue;
      // The nth editor of a kind is added only when the art had fewer than n. With one blur
      // present and two in the favourite, the first is skipped (1 < 1 fails) and the second is
      // added (1 < 2).
      if (present[static_cast<size_t>(kind)] < ++running[static_cast<size_t>(kind)])
        kinds.addToArt(art, *editor);
    }
  }
}

UserFavorite::UserFavorite(int16_t slotNumber) : slot(slotNumber) { clearPreview(); }

void UserFavorite::clearPreview() {
  // White with zero alpha: an empty slot is fully transparent.
  for (size_t i = 0; i < preview.size(); i += 4) {
    preview[i] = preview[i + 1] = preview[i + 2] = 255;
    preview[i + 3] = 0;
  }
}

void UserFavorite::clear() {
  editors.clear();
  clearPreview();
}

// A record has room for one contour, so the first editor with a contour other than the identity
// supplies it. The pointer leads into that editor and must not be kept after `editors` changes;
// null means no contour is written.
const Contour* UserFavorite::recordContour() const {
  for (const auto& editor : editors)
    if (editor && editor->hasContour() && !editor->contour().isIdentity())
      return &editor->contour();
  return nullptr;
}

// The order here is the file format and has to match read(): version, slot, count, all kinds, all
// values, contour flag, contour, preview. Single writes are not tested; the stream's state at the
// end tells whether the record is whole.
HostErr UserFavorite::write(QXFile& f) const {
  f.writeInt16(kFavoriteVersion);
  f.writeInt16(slot);
  f.writeInt16(static_cast<int16_t>(editors.size()));
  for (const auto& editor : editors) f.writeInt16(static_cast<int16_t>(editor->kind()));
  // A kind outside the range is still in the list above but has no values, and read() skips such
  // kinds in the same way.
  for (const auto& editor : editors)
    if (editor->kind() >= 0 && editor->kind() < kEditorKindCount) editor->writeFavorite(f);
  const Contour* contour = recordContour();
  f.writeInt16(contour ? 1 : 0);
  if (contour) {
    f.writeInt16(contour->usesPoints ? 1 : 0);
    writeContourCurve(contour->curve, f);
    writeContourMap(contour->map, f);
  }
  f.write(preview.data(), preview.size());
  return f.isGood() ? 0 : kRecordInvalid;
}

// Fills the favourite as it goes and appends to `editors` without clearing them, so it must be
// called on a fresh object. After an error the object is half filled; the callers here throw it
// away.
HostErr UserFavorite::read(QXFile& f, const FavoriteEditorFactory& factory) {
  int16_t version = 0;
  if (!f.isGood() || !f.readInt16(version)) return kRecordInvalid;
  if (version != 1 && version != kFavoriteVersion) return kRecordVersion;
  int16_t readSlot = 0;
  // The number stored in the record replaces the one given to the constructor once it is within
  // range.
  if (!f.readInt16(readSlot) || readSlot < 0 || readSlot >= kFavoriteCount) return kRecordInvalid;
  slot = readSlot;
  int16_t count = 0;
  if (!f.readInt16(count)) return kRecordInvalid;
  std::vector<uint16_t> kinds;
  // A zero or negative count gives an empty list. The kinds are gathered first because all of them
  // come before the first editor's values.
  for (int i = 0; i < count; ++i) {
    int16_t kind = 0;
    if (!f.readInt16(kind)) return kRecordInvalid;
    // Unsigned, so a negative kind turns into a large one, -1 into 65535, and the single range
    // test below drops it as well.
    kinds.push_back(static_cast<uint16_t>(kind));
  }
  for (uint16_t kind : kinds) {
    if (kind >= kEditorKindCount) continue;  // an editor this version does not know
    // Without an editor of the kind its values cannot be passed over.
    std::shared_ptr<FavoriteEditor> editor = factory ? factory(kind) : nullptr;
    if (!editor) return kRecordInvalid;
    editors.push_back(editor);
    if (!editor->readFavorite(f)) return kRecordInvalid;
  }
  int16_t hasContour = 0;
  // A flag other than 0 or 1 shows that the stream is out of step, for instance after values of an
  // unexpected length.
  if (!f.readInt16(hasContour) || (hasContour != 0 && hasContour != 1)) return kRecordInvalid;
  if (hasContour) {
    Contour contour;
    if (!readRecordContour(f, contour)) return kRecordInvalid;
    // The one stored contour is given to all the editors, not just to the one it was written from.
    for (const auto& editor : editors) editor->setContour(contour);
  }
  if (!readPreview(f, version, preview)) return kRecordInvalid;
  return f.isGood() ? 0 : kRecordInvalid;
}

// ---- The favourites file ----

FavoritesFile::FavoritesFile()
    : favorites{UserFavorite(0), UserFavorite(1), UserFavorite(2), UserFavorite(3)} {}

bool FavoritesFile::readFrom(QXFile& f, const FavoriteEditorFactory& factory) {
  for (int i = 0; i < kFavoriteCount; ++i) {
    UserFavorite read(static_cast<int16_t>(i));
    // Stops at the first bad record, since where the next one starts is then unknown. The earlier
    // favourites stay as loaded, this one is emptied, and the later ones keep what they held.
    if (read.read(f, factory) != 0) {
      favorites[i].clear();
      return false;
    }
    favorites[i] = std::move(read);
  }
  return true;
}

bool FavoritesFile::writeTo(QXFile& f) const {
  bool all = true;
  // The write stands before "&& all" so that it still runs after a failure; the other way round,
  // the first failure would skip the remaining favourites.
  for (const UserFavorite& favorite : favorites) all = favorite.write(f) == 0 && all;
  return all;
}

void FavoritesFile::load(const FavoriteEditorFactory& factory) {
  QXFile f;
  const SettingsFileOpen open = openUserFile(kFavoritesFileName, f);
  // A file that breaks off halfway sets loadFailed_ although some favourites were taken from it.
  const bool readWhole = open == SettingsFileOpen::opened && readFrom(f, factory);
  loadFailed_ = loadFailedAfter(open, readWhole);
  notRegular_ = open == SettingsFileOpen::notRegular;
  changed_ = false;
}

SaveOutcome FavoritesFile::save() {
  // After a failed load, memory holds less than the file on disk may still hold, so saving waits
  // until something has been changed.
  if (loadFailed_ && !changed_) return SaveOutcome::Kept;
  if (!replaceFile(kFavoritesFileName, [this](QXFile& f) { return writeTo(f); }))
    return SaveOutcome::Failed;
  // Cleared only after a successful write; a failed save leaves the flags as they were, and the
  // next call tries again.
  loadFailed_ = changed_ = false;
  return SaveOutcome::Saved;
}

// ---- The contour presets file ----

void ContourPresetsFile::load() {
  QXFile f;
  const SettingsFileOpen open = openUserFile(kContourPresetsFileName, f);
  bool read = open == SettingsFileOpen::opened;
  // Presets are read straight into place, and the first failure ends the loop, so those after it
  // keep their present values.
  for (int i = 0; read && i < kContourPresetCount; ++i) read = readContourPreset(f, presets[i]);
  loadFailed_ = loadFailedAfter(open, read);
  notRegular_ = open == SettingsFileOpen::notRegular;
  changed_ = false;
}

SaveOutcome ContourPresetsFile::save() {
  // The same rule as for the favourites: a file that failed to load is left alone until a preset
  // changes.
  if (loadFailed_ && !changed_) return SaveOutcome::Kept;
  auto writeAll = [this](QXFile& f) {
    bool all = true;
    // The call comes before "&& all" so that every preset is written even when an earlier one
    // failed.
    for (const Contour& preset : presets) all = writeContourPreset(preset, f) && all;
    return all && f.isGood();
  };
  if (!replaceFile(kContourPresetsFileName, writeAll)) return SaveOutcome::Failed;
  loadFailed_ = changed_ = false;
  return SaveOutcome::Saved;
}

// ---- Export and import ----

void favoritesFilterText(char* out, size_t capacity) {
  // The ':' separators stand for the zeros that dialogFilter puts in later. A description "A" and
  // a type "x" give "A (*.x):*.x:". Text beyond the capacity is cut off.
  std::snprintf(out, capacity, "%s (*.%s):*.%s:", kFavoritesFileDescription, kFavoritesFileType,
                kFavoritesFileType);
}

void favoritesDefaultFileName(const char* filter, char* out, size_t capacity) {
  std::string name = "Untitled";
  const char* open = std::strstr(filter, "(*");
  const char* close = open ? std::strchr(open, ')') : nullptr;
  // The extension is taken over with its dot when both together have at most five characters, so
  // "(*.ABC)" gives "Untitled.abc". A longer or missing one leaves plain "Untitled".
  if (open && close && open[2] == '.' && close - (open + 2) <= 5) {
    for (const char* c = open + 2; c < close; ++c)
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  std::snprintf(out, capacity, "%s", name.c_str());
}

void favoritesDefaultExtension(const char* filter, char* out, size_t capacity) {
  std::snprintf(out, capacity, "%s", filterExtension(filter).c_str());
}

namespace {

// A Windows file dialog with the favourites' filter; the chosen name as a host path.
bool runFileDialog(bool save, void* owner, const char* title, const char* filter,
                   const char* defaultName, HostFilePath path) {
  char16_t titleText[kDialogTitleUnits + 1];
  narrowToWide(title, titleText, kDialogTitleUnits + 1);
  char16_t filterText[kDialogFilterUnits + 1] = {};
  dialogFilter(filter, filterText, kDialogFilterUnits + 1);
  // All zeros, so without a default name the dialog opens with an empty name field. The same
  // buffer receives the chosen path.
  char16_t file[kDialogFileUnits + 1] = {};
  if (defaultName) narrowToWide(defaultName, file, kDialogFileUnits + 1);
  char extension[16];
  favoritesDefaultExtension(filter, extension, sizeof extension);
  char16_t wideExtension[16];
  narrowToWide(extension, wideExtension, 16);
  OPENFILENAMEW d{};
  d.lStructSize = sizeof d;
  d.hwndOwner = static_cast<HWND>(owner);
  d.lpstrFilter = wide(filterText);
  d.lpstrFile = wide(file);
  // One less than the buffer holds, which leaves its last unit zero.
  d.nMaxFile = kDialogFileUnits;
  d.lpstrTitle = wide(titleText);
  if (save) {
    // Windows appends this when the user types a name without an extension, so it is given without
    // a dot and only for saving.
    d.lpstrDefExt = wide(wideExtension);
    d.Flags = OFN_NOREADONLYRETURN | OFN_OVERWRITEPROMPT;
  } else {
    d.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  }
  // Cancelling and a dialog that fails both give false, and `path` is then not written.
  if (!(save ? GetSaveFileNameW(&d) : GetOpenFileNameW(&d))) return false;
  // May throw a host error, which passes through the choose and run functions to their caller.
  takeChosenPath(file, path);
  return true;
}

}  // namespace

bool chooseFavoritesImportFile(void* owner, const char* filter, HostFilePath path) {
  return runFileDialog(false, owner, "Import User-Defined Favorites", filter, nullptr, path);
}

bool chooseFavoritesExportFile(void* owner, const char* filter, const char* defaultName,
                               HostFilePath path) {
  return runFileDialog(true, owner, "Export User-Defined Favorites", filter, defaultName, path);
}

const char* exportFavorites(HostFilePath file, const FavoritesFile& favorites,
                            const ContourPresetsFile& presets) {
  QXFile f;
  if (!f.openForWrite(file)) return kExport.failed;
  int written = 0;
  // Each record is tried even after one has failed, and the successes are added up as 0 or 1.
  for (const UserFavorite& favorite : favorites.favorites) written += favorite.write(f) == 0;
  for (const Contour& preset : presets.presets) written += writeContourPreset(preset, f);
  // With nothing written whole the output is discarded instead of committed.
  if (written == 0) {
    f.discardWrite();
    return kExport.failed;
  }
  // A failed commit overrides the count: even with all records written, the export is then
  // reported as failed.
  if (!f.commitWrite()) return kExport.failed;
  return countMessage(written, kExport);
}

const char* importFavorites(HostFilePath file, FavoritesFile& favorites,
                            ContourPresetsFile& presets, const FavoriteEditorFactory& factory) {
  QXFile f;
  const SettingsFileOpen open = openSettingsFileForRead(file, f);
  if (open == SettingsFileOpen::notRegular) return kImportNotRegularError;
  // Unlike in load(), a missing file is a failure here, because the user has just picked it.
  if (open != SettingsFileOpen::opened) return kImport.failed;
  int read = 0;
  // Every record is tried on the stream; a favourite or preset is replaced only by one
  // that was read whole.
  for (int i = 0; i < kFavoriteCount; ++i) {
    // A fresh favourite for each record, as read() appends to its editors and may stop halfway.
    // After a failure the next record is read from wherever the stream then stands.
    UserFavorite incoming(static_cast<int16_t>(i));
    if (incoming.read(f, factory) != 0) continue;
    favorites.favorites[i] = std::move(incoming);
    favorites.markChanged();
    ++read;
  }
  for (int i = 0; i < kContourPresetCount; ++i) {
    // Works on a copy, so a preset that breaks off midway does not disturb the one in use.
    Contour incoming = presets.presets[i];
    if (!readContourPreset(f, incoming)) continue;
    presets.presets[i] = incoming;
    presets.markChanged();
    ++read;
  }
  return countMessage(read, kImport);
}

// False means that no file was chosen, and `message` is then null. True with a null message means
// a complete export; otherwise the message says what went wrong.
bool runFavoritesExport(void* owner, const FavoritesFile& favorites,
                        const ContourPresetsFile& presets, const char*& message) {
  message = nullptr;
  char filter[128], name[64];
  favoritesFilterText(filter, sizeof filter);
  favoritesDefaultFileName(filter, name, sizeof name);
  qxshared::OwnedFilePath path;
  if (!chooseFavoritesExportFile(owner, filter, name, path.get())) return false;
  message = exportFavorites(path.get(), favorites, presets);
  return true;
}

// Returns and reports in the same way as runFavoritesExport. The imported records are only in
// memory afterwards; writing them to the settings folder takes a separate save() on each of the
// two objects.
bool runFavoritesImport(void* owner, FavoritesFile& favorites, ContourPresetsFile& presets,
                        const FavoriteEditorFactory& factory, const char*& message) {
  message = nullptr;
  char filter[128];
  favoritesFilterText(filter, sizeof filter);
  qxshared::OwnedFilePath path;
  if (!chooseFavoritesImportFile(owner, filter, path.get())) return false;
  message = importFavorites(path.get(), favorites, presets, factory);
  return true;
}

}  // namespace vestora
