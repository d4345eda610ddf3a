// Unoutline set files: the text format, the folder's sets, names and their rules.
#include "pathmend/unoutline/UnoutlineSets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {

namespace fs = std::filesystem;

namespace {

// Reads, writes, names and lists the font sets that Unoutline Text can be limited to, each kept as
// a small text file whose file name is the set's name. Text goes through readUnoutlineSetText and
// unoutlineSetText, which have to agree so that a saved list reads back the same. Names pass
// validateSetName before they become paths, both when sets are listed and when one is saved or
// renamed. Loading sorts the fonts and then the sets, and a set's position in that result is the
// index other code selects it by.
bool isLeadingBlank(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' '; }
bool isInlineBlank(char c) { return c == '\t' || c == '\v' || c == ' '; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over one line end: CR, LF or CR LF.
size_t skipLineEnd(std::string_view text, size_t at) {
  // Testing CR first makes CR LF one line end. LF CR counts as two, and the empty line between
  // them ends a font list.
  if (at < text.size() && text[at] == '\r') ++at;
  if (at < text.size() && text[at] == '\n') ++at;
  return at;
}

// The value is a whole decimal integer, or failing that a whole real number truncated.
bool versionValue(std::string_view value, int64_t& version) {
  const char* first = value.data();
  const char* last = value.data() + value.size();
  if (value.empty()) return false;
  int64_t whole = 0;
  auto [end, error] = std::from_chars(first, last, whole);
  // Both parses must use up the entire value. "1" passes here; "1.9" stops at the point, is parsed
  // again as a real and gives 1; "1x" fails both ways.
  if (error == std::errc() && end == last) {
    version = whole;
    return true;
  }
  double real = 0;
  auto [realEnd, realError] = std::from_chars(first, last, real);
  // The bound keeps the cast below within int64_t, whose largest value is about 9.22e18; casting a
  // larger real would be undefined.
  if (realError != std::errc() || realEnd != last || !std::isfinite(real) ||
      std::fabs(real) > 9.0e18)
    return false;
  version = static_cast<int64_t>(real);
  return true;
}

// Names compared as the host compares them without letter case.
bool sameNameNoCase(const char16_t* a, const char16_t* b) {
  const pluginbase::HostString sa = pluginbase::HostString::fromUTF16(a);
  const pluginbase::HostString sb = pluginbase::HostString::fromUTF16(b);
  int32_t result = 1;
  // A comparison that fails counts as different names.
  return sAIUnicodeString->CompareNoCase(sa.get(), sb.get(), &result) == 0 && result == 0;
}

// Orders by the names' char values, so capitals come before small letters. setsDiffer compares
// position by position, so sets need the same order to compare as equal.
void sortFonts(UnoutlineSet& set) {
  std::stable_sort(
      set.fonts.begin(), set.fonts.end(),
      [](const UnoutlineSetFont& a, const UnoutlineSetFont& b) { return a.fontName < b.fontName; });
}

}  // namespace

void UnoutlineSet::clear() {
  name.fill(0);
  fonts.clear();
}

bool UnoutlineSet::contains(std::string_view fontName) const {
  return std::any_of(fonts.begin(), fonts.end(),
                     [&](const UnoutlineSetFont& f) { return f.fontName == fontName; });
}

std::vector<std::string> UnoutlineSet::fontNames() const {
  std::vector<std::string> names;
  for (const UnoutlineSetFont& f : fonts) names.push_back(f.fontName);
  return names;
}

// The same fonts in another order count as a difference; the file paths are not compared.
bool setsDiffer(const UnoutlineSet& a, const UnoutlineSet& b) {
  if (a.kind != b.kind || a.fonts.size() != b.fonts.size()) return true;
  for (size_t i = 0; i < a.fonts.size(); ++i)
    if (a.fonts[i].fontName != b.fonts[i].fontName) return true;
  // The views end at the first null, so units left behind it in the fixed arrays do not matter.
  return std::u16string_view(a.name.data()) != std::u16string_view(b.name.data());
}

// Fills only the fonts; name, kind and file stay as they were. On false the list is empty, since
// no font is added before the version is accepted.
bool readUnoutlineSetText(std::string_view text, UnoutlineSet& set) {
  set.fonts.clear();
  size_t at = 0;
  while (at < text.size() && isLeadingBlank(text[at])) ++at;
  const size_t colon = text.find(':', at);
  if (colon == std::string_view::npos || colon - at > kSetVersionKeyLength ||
      text.substr(at, colon - at) != "version")
    return false;
  at = colon + 1;
  while (at < text.size() && isInlineBlank(text[at])) ++at;
  size_t end = at;
  while (end < text.size() && !isLineEnd(text[end])) ++end;
  int64_t version = 0;
  if (!versionValue(text.substr(at, std::min(end - at, kSetVersionValueLength)), version) ||
      version != 1)
    return false;
  at = skipLineEnd(text, end);
  while (at < text.size()) {
    // Just one blank is dropped, so a line with two leading blanks gives a name that starts with a
    // blank.
    if (isInlineBlank(text[at])) ++at;
    end = at;
    while (end < text.size() && !isLineEnd(text[end])) ++end;
    if (end == at) break;  // an empty line ends the list
    // An overlong name is cut, but the next line is still found from the line's real end, so the
    // remainder is not taken for another font.
    set.fonts.push_back({std::string(text.substr(at, std::min(end - at, kSetFontNameLength))), 0});
    at = skipLineEnd(text, end);
  }
  return true;
}

bool readUnoutlineSetFile(QXFile& file, UnoutlineSet& set) {
  std::string text;
  char c = 0;
  while (file.good() && file.readExact(&c, 1)) text += c;
  return readUnoutlineSetText(text, set);
}

// A set without fonts is valid and gives the version line alone. On false, text holds the lines
// before the refused name and must not be used.
bool unoutlineSetText(const UnoutlineSet& set, std::string& text) {
  text = "version: 1\n";
  for (const UnoutlineSetFont& f : set.fonts) {
    // A name that would read back as more than one line, or end the list, is refused.
    if (f.fontName.empty() || f.fontName.find_first_of("\r\n") != std::string::npos ||
        isInlineBlank(f.fontName.front()) || f.fontName.size() > kSetFontNameLength)
      return false;
    text += f.fontName;
    text += '\n';
  }
  return true;
}

bool writeUnoutlineSetFile(QXFile& file, const UnoutlineSet& set) {
  std::string text;
  // The text is built in full first, so a refused font name leaves the file unwritten.
  if (!unoutlineSetText(set, text)) return false;
  file.write(text.data(), text.size());
  return file.good();
}

bool getUnoutlineSetsFolder(HostFilePath folder) {
  return qxshared::getSettingsFolder(kUnoutlineSetsFolder, folder);
}

bool unoutlineSetFilePath(const char16_t* name, fs::path& file) {
  const char* refused = nullptr;
  if (name == nullptr || !validateSetName(name, refused)) return false;
  qxshared::OwnedFilePath path;
  if (!qxshared::settingsFilePathW(kUnoutlineSetsFolder, name, path.get())) return false;
  file = hostPathToFsPath(path.get());
  return true;
}

std::vector<UnoutlineSet> loadUnoutlineSets() {
  std::vector<UnoutlineSet> sets;
  for (const qxshared::OwnedFilePath& path : qxshared::listSettingsFiles(kUnoutlineSetsFolder)) {
    const fs::path file = hostPathToFsPath(path.get());
    // The whole file name is the set's name; names a set may not have are passed over,
    // and no file of the user's is deleted here.
    const std::u16string name = file.filename().u16string();
    const char* refused = nullptr;
    // The length is checked before the name is copied into the set's fixed array below.
    if (name.empty() || name.size() > kStoredNameUnits || !validateSetName(name.c_str(), refused))
      continue;
    UnoutlineSet set;
    set.file = file;
    pluginbase::copyWide64(name.c_str(), set.name.data());
    QXFile in;
    // A file that cannot be opened or lacks version 1 is left out without stopping the others.
    if (!in.openForRead(path.get()) || !readUnoutlineSetFile(in, set)) continue;
    sortFonts(set);
    sets.push_back(std::move(set));
  }
  std::sort(sets.begin(), sets.end(), [](const UnoutlineSet& a, const UnoutlineSet& b) {
    return std::u16string_view(a.name.data()) < std::u16string_view(b.name.data());
  });
  return sets;
}

// Returns the lowest free number: with sets 1 and 3 present the result ends in 2. The search ends
// because the list is finite.
StoredName defaultSetName(const std::vector<UnoutlineSet>& sets) {
  for (unsigned n = 1;; ++n) {
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "Pathmend Unoutline Set %u", n);
    StoredName candidate{};
    for (size_t i = 0; narrow[i] != 0 && i < kStoredNameUnits; ++i)
      candidate[i] = static_cast<char16_t>(static_cast<unsigned char>(narrow[i]));
    const bool taken = std::any_of(sets.begin(), sets.end(), [&](const UnoutlineSet& s) {
      return pluginbase::equalUTF16Text(s.name.data(), candidate.data());
    });
    if (!taken) return candidate;
  }
}

// The name must not be null, as it is copied before any test. On true the message is null; on
// false it points to the reason. Trailing blanks are trimmed from the copy only, so a name of
// blanks is refused as empty while the caller's text is unchanged.
bool validateSetName(const char16_t* name, const char*& message) {
  message = nullptr;
  std::u16string trimmed(name);
  trimmed.push_back(0);
  pluginbase::trimTrailingBlanks(trimmed.data());
  const std::u16string_view text(trimmed.data());
  if (text.empty()) {
    message = setmessage::kEmpty;
    return false;
  }
  static constexpr std::u16string_view kIllegal = u"/?<>\\:*|\"";
  if (std::any_of(text.begin(), text.end(), [](char16_t u) {
        return u < 0x20 || u == 0x7F || kIllegal.find(u) != std::u16string_view::npos;
      })) {
    message = setmessage::kIllegal;
    return false;
  }
  if (sameNameNoCase(trimmed.data(), kAllSets)) {
    message = setmessage::kReserved;
    return false;
  }
  // The name becomes a file name: the file system's own names ("CON", "." and "..") and
  // names it would change (a trailing dot) are refused too. The characters it refuses were
  // refused above.
  const char* shared = nullptr;
  // A true result here means refusal, the reverse of this function's own result. The shared
  // check's reserved-name refusal is let through; the name reserved for sets was tested above.
  if (qxshared::validateSettingsName(trimmed.data(), shared) &&
      std::strcmp(shared, qxshared::settingsmessage::kReserved) != 0) {
    message = setmessage::kSystemName;
    return false;
  }
  return true;
}

// Letter case is ignored here, whereas runUnoutlineButton looks for an exact match. With several
// matches the first wins, and -1 means none.
int32_t setIndexNamed(const std::vector<UnoutlineSet>& sets, const char16_t* name) {
  for (size_t i = 0; i < sets.size(); ++i)
    if (sameNameNoCase(sets[i].name.data(), name)) return static_cast<int32_t>(i);
  return -1;
}

// The set passed in keeps its own name and file, so the caller still holds the original after
// saving under another name.
bool saveUnoutlineSetAs(const UnoutlineSet& set, const char16_t* name) {
  const char* refused = nullptr;
  if (!validateSetName(name, refused)) return false;
  qxshared::OwnedFilePath file;
  if (!qxshared::settingsFilePathW(kUnoutlineSetsFolder, name, file.get())) return false;
  return qxshared::writeWholeFile(file.get(),
                                  [&](QXFile& f) { return writeUnoutlineSetFile(f, set); });
}

bool renameUnoutlineSet(UnoutlineSet& set, const char16_t* name) {
  fs::path target;
  if (set.file.empty() || !unoutlineSetFilePath(name, target)) return false;
  // Where the file system ignores letter case, renaming "latin" to "Latin" finds the target
  // already present; equivalent sees that it is the set's own file and lets the rename go on.
  std::error_code error;
  // Another set's file is never replaced; the set's own file may change its letter case.
  if (fs::exists(target, error) && !fs::equivalent(target, set.file, error)) return false;
  fs::rename(set.file, target, error);
  if (error || !fs::is_regular_file(target, error)) return false;
  // File and name change only after the rename has been confirmed, so a refused rename leaves the
  // set describing its old file. The list holding the set is not sorted again here.
  set.file = target;
  pluginbase::copyWide64(name, set.name.data());
  return true;
}

}  // namespace pathmend
