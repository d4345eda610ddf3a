/*
 * Shows the Windows open and save dialogs for settings files and hands the chosen file back as a
 * host path. Both public dialog functions go through runFileDialog, which turns the
 * colon-separated filter into the dialog's list, runs the dialog and copies the result into a path
 * the caller already holds. A false return means the dialog gave no file and that path is
 * untouched. The two helpers at the end read a default name and an extension out of the same
 * filter text.
 */
#include "products/shared/adjust/SettingsFileDialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <cctype>
#include <cstddef>
#include <string>

#include "QXDM/WideText.h"
#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"

namespace qxadjust {

namespace {

// The sizes the dialogs are given, in UTF-16 units.
constexpr size_t kFilterUnits = 256;
constexpr size_t kTitleUnits = 32;
constexpr size_t kFileUnits = 300;
constexpr size_t kSuggestedUnits = 256;

// Text in the platform encoding as UTF-16, cut to `units` (the terminator included).
std::u16string widened(const std::string& text, size_t units) {
  std::u16string out(units, u'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, QXDM::wide(out.data()),
                                    QXDM::wideCount(units));
  // The conversion returns 0 when the text does not fit together with its terminator; the result
  // is then all zeros, which reads as an empty string.
  if (n <= 0) return std::u16string(units, u'\0');
  out[units - 1] = 0;
  return out;
}

// The filter's pieces as the dialog's list: each piece ended by 0, the list by an empty
// piece, all within kFilterUnits.
std::u16string filterList(const std::string& filter) {
  // For example "A:*.a" becomes A 0 * . a 0 0, seven units. An empty filter gives a single 0, and
  // c_str() supplies the second one that ends the list.
  std::u16string list;
  size_t start = 0;
  while (start < filter.size()) {
    size_t end = filter.find(':', start);
    if (end == std::string::npos) end = filter.size();
    const std::u16string piece = widened(filter.substr(start, end - start), kFilterUnits);
    const size_t length = piece.find(u'\0');
    // Room for the piece, its end and the list's end.
    if (list.size() + length + 2 > kFilterUnits) break;
    list.append(piece, 0, length);
    list.push_back(0);
    start = end + 1;
  }
  list.push_back(0);
  return list;
}

bool runFileDialog(bool save, ADMDialogRef owner, const char* filter, const char* suggested,
                   HostFilePath path) {
  const std::string filterText = filter != nullptr ? filter : "";
  const std::u16string filters = filterList(filterText);
  const std::u16string title = widened(save ? "Save" : "Load", kTitleUnits);
  // One unit longer than the nMaxFile given below, so the last unit stays 0. A suggested name has
  // at most 255 units and replaces as many zeros, which keeps the buffer's size.
  std::u16string file(kFileUnits + 1, u'\0');
  if (save && suggested != nullptr) {
    const std::u16string name = widened(suggested, kSuggestedUnits);
    file.replace(0, name.find(u'\0'), name, 0, name.find(u'\0'));
  }
  const std::u16string extension = widened(settingsFileExtension(filterText), 4);
  OPENFILENAMEW d{};
  d.lStructSize = sizeof d;
  d.hwndOwner =
      owner != nullptr && admDialogSuite != nullptr ? admDialogSuite->GetWindowRef(owner) : nullptr;
  d.lpstrFilter = QXDM::wide(filters.c_str());
  d.nFilterIndex = 1;
  d.lpstrFile = QXDM::wide(file.data());
  d.nMaxFile = static_cast<DWORD>(kFileUnits);
  d.lpstrTitle = QXDM::wide(title.c_str());
  if (save) {
    if (extension[0] != 0) d.lpstrDefExt = QXDM::wide(extension.c_str());
    d.Flags = OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;
  } else {
    d.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  }
  if (!(save ? GetSaveFileNameW(&d) : GetOpenFileNameW(&d))) return false;
  if (sAIFilePath == nullptr) throw ai::Error(hosterr::kSuiteNotFound);
  HostFilePath chosen = nullptr;
  ai::check(sAIFilePath->NewFromUTF16(file.c_str(), &chosen));
  const HostErr err = sAIFilePath->CopyFilePath(path, chosen);
  // The temporary path is disposed of before the copy's result is checked, so a failed copy does
  // not leak it.
  sAIFilePath->DisposeFilePath(chosen);
  ai::check(err);
  return true;
}

}  // namespace

bool showOpenFileDialog(ADMDialogRef owner, const char* filter, HostFilePath path) {
  return runFileDialog(false, owner, filter, nullptr, path);
}

bool showSaveFileDialog(ADMDialogRef owner, const char* filter, const char* suggestedName,
                        HostFilePath path) {
  return runFileDialog(true, owner, filter, suggestedName, path);
}

std::string defaultSettingsFileName(const std::string& filter) {
  std::string name = "Untitled";
  const size_t open = filter.find("(*.");
  const size_t close = filter.find(')');
  if (open == std::string::npos || close == std::string::npos) return name;
  // The dot's position: in "Set (*.ABC)" the bracket is at 4, the dot at 6 and the close at 10, so
  // four characters are added in lower case: "Untitled.abc". More than five characters from the
  // dot on, or a close before it, leave the plain name.
  const size_t dot = open + 2;
  if (close > dot && close - dot <= 5)
    for (size_t i = dot; i < close; ++i)
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(filter[i])));
  return name;
}

std::string settingsFileExtension(const std::string& filter) {
  const size_t star = filter.find("*.");
  if (star == std::string::npos) return {};
  std::string extension;
  // Three bytes at most, which with the terminator fill the 4 units runFileDialog allows;
  // "(*.jpeg)" gives "jpe".
  for (size_t i = star + 2; i < filter.size() && extension.size() < 3; ++i) {
    if (filter[i] == ':' || filter[i] == ')' || filter[i] == ';') break;
    extension += filter[i];
  }
  return extension;
}

}  // namespace qxadjust
