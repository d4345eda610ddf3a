// Unoutline sets: named lists of fonts that Unoutline Text limits itself to, one text file
// per set in "Brivel Graphics/Pathmend/PathmendUnoutlineSets" below the roaming
// application-data folder, named exactly as the set (no extension). The file holds
// "version: 1" and then one font's PostScript name a line, "\n" ending every line; CR, LF
// and CRLF line ends are all read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"
#include "pathmend/shell/Pathmend.h"
#include "products/shared/SettingsFolders.h"

class QXFile;

namespace pathmend {

inline constexpr qxshared::SettingsFolder kUnoutlineSetsFolder{"Pathmend", "PathmendUnoutlineSets"};
inline constexpr size_t kSetFontNameLength = 255;
inline constexpr size_t kSetVersionKeyLength = 299;
inline constexpr size_t kSetVersionValueLength = 63;

namespace setmessage {
inline constexpr const char* kEmpty =
    "Unoutline set names must include at least one non-space character.";
inline constexpr const char* kIllegal = "That unoutline set name contains an illegal character.";
inline constexpr const char* kReserved = "The unoutline set name '[All]' is reserved.";
inline constexpr const char* kSystemName = "That unoutline set name is reserved by the system.";
inline constexpr const char* kWillOverwrite =
    "That unoutline set name already exists; saving will overwrite it.";
inline constexpr const char* kExists = "That unoutline set name already exists.";
inline constexpr const char* kCouldNotSave = "Could not save the unoutline set.";
}  // namespace setmessage

struct UnoutlineSetFont {
  std::string fontName;  // the font's PostScript name
  int32_t flag = 0;  // 1 while selected in the editor's set list
};

struct UnoutlineSet {
  int32_t kind = 1;
  std::filesystem::path file;  // empty for a set not saved yet
  StoredName name{};
  std::vector<UnoutlineSetFont> fonts;

  // Empties the name and the fonts; kind and file stay.
  void clear();
  // A font of exactly that name (byte for byte).
  bool contains(std::string_view fontName) const;
  // The fonts' names in order.
  std::vector<std::string> fontNames() const;
};

// Kind, font count, a font's name at any position or the set's name differ (file and
// selection flags are not compared).
bool setsDiffer(const UnoutlineSet& a, const UnoutlineSet& b);

// Reads a set file's text into `set.fonts` (flags 0); true after a valid version line.
bool readUnoutlineSetText(std::string_view text, UnoutlineSet& set);
// Reads the rest of the stream as a set file.
bool readUnoutlineSetFile(QXFile& file, UnoutlineSet& set);
// The set's file text; false when a font name could not be read back (empty, or holding a
// line end).
bool unoutlineSetText(const UnoutlineSet& set, std::string& text);
// Writes the set's file text; true when the stream reports no error.
bool writeUnoutlineSetFile(QXFile& file, const UnoutlineSet& set);

// The sets folder, made level by level when missing.
bool getUnoutlineSetsFolder(HostFilePath folder);
// The sets folder's file for a set named `name`; false when the folder is not available or
// the name is refused.
bool unoutlineSetFilePath(const char16_t* name, std::filesystem::path& file);

// The folder's sets, sorted by name, each set's fonts sorted by name (byte order). Files
// that cannot be read, and a file named "[All]", are passed over and left on disk.
std::vector<UnoutlineSet> loadUnoutlineSets();
// "Pathmend Unoutline Set <n>" with the lowest n from 1 that no set is named.
StoredName defaultSetName(const std::vector<UnoutlineSet>& sets);
// Whether the name (trailing blanks cut) may name a set; when not, `message` says why.
bool validateSetName(const char16_t* name, const char*& message);
// The index of the set named `name` (compared as the host compares names without case, as
// the file system does); -1 when none.
int32_t setIndexNamed(const std::vector<UnoutlineSet>& sets, const char16_t* name);

// Writes the set to the file of `name` in the sets folder (through a temporary file).
bool saveUnoutlineSetAs(const UnoutlineSet& set, const char16_t* name);
// Moves the set's file to `name` and only then renames the set; false (nothing changed)
// when the name is refused, another set's file holds it, or the move failed.
bool renameUnoutlineSet(UnoutlineSet& set, const char16_t* name);

}  // namespace pathmend
