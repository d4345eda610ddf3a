// Replace All Missing Fonts' dialog: the replacement chosen from the host's fonts.
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/dialogs/ParameterDialogs.h"

namespace pathmend {

namespace {

constexpr int32_t kFontPopupItem = 4;
// Counted in UTF-16 units: a name of 300 units is cut to its first 255 when OK stores it.
constexpr size_t kMaxFontName = 255;

// Shared by initFontDialog and onFontOK through the dialog's user data. It lives on the stack of
// runReplacementFontDialog, so it is valid only while the modal call runs.
struct FontRun {
  std::vector<std::u16string> names;  // the popup's rows
  std::u16string* font;
};

FontRun* fontRunOf(ADMDialogRef dialog) {
  return reinterpret_cast<FontRun*>(admDialogSuite->GetUserData(dialog));
}

// Stores the choice before DefaultNotify, since the default handling of OK can end the dialog.
// With no active entry the row is -1 and the font stays as it was.
void onFontOK(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (FontRun* run = fontRunOf(dialog))
    if (ADMItemRef item = admDialogSuite->GetItem(dialog, kFontPopupItem)) {
      ADMListRef list = admItemSuite->GetList(item);
      ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
      const int32_t row = e != nullptr ? admEntrySuite->GetIndex(e) : -1;
      if (row >= 0 && static_cast<size_t>(row) < run->names.size())
        *run->font = run->names[static_cast<size_t>(row)].substr(0, kMaxFontName);
    }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initFontDialog(ADMDialogRef dialog) {
  FontRun* run = fontRunOf(dialog);
  if (run == nullptr) return 0;
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, kFontPopupItem))
    if (ADMListRef list = admItemSuite->GetList(item)) {
      HostFontKey standard = nullptr;
      if (sAIFont != nullptr && sAIFont->FindFont("", &standard) != 0) standard = nullptr;
      int32_t count = 0;
      // A missing suite or a failed count gives 0, so the loop below never calls through a null
      // suite pointer.
      if (sAIFont == nullptr || sAIFont->CountFonts(&count) != 0) count = 0;
      int32_t chosen = -1, fallback = -1;
      for (int32_t i = 0; i < count; ++i) {
        HostFontKey key = nullptr;
        if (sAIFont->GetNthFont(i, &key) != 0) continue;
        // Rows are numbered by the names already stored, not by i: if font 2 cannot be fetched,
        // font 3 takes row 2, and the row read on OK still indexes names.
        const auto row = static_cast<int32_t>(run->names.size());
        run->names.push_back(fullNameOf(key));
        if (ADMEntryRef e = admListSuite->InsertEntry(list, row)) {
          admEntrySuite->SetID(e, row);
          admEntrySuite->SetTextW(e, run->names.back().c_str());
        }
        if (chosen < 0 && run->names.back() == *run->font) chosen = row;
        if (fallback < 0 && key == standard) fallback = row;
      }
      // The current font wins over the standard one, and row 0 serves when neither was met. Both
      // keep their first match, so a duplicated name selects its earliest row.
      const int32_t row = chosen >= 0 ? chosen : fallback >= 0 ? fallback : 0;
      if (ADMEntryRef e = admListSuite->IndexEntry(list, row)) admEntrySuite->Select(e, true);
    }
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1)) admItemSuite->SetNotifyProc(ok, onFontOK);
  return 0;
}

}  // namespace

bool runReplacementFontDialog(HostPluginRef plugin, std::u16string& font) {
  std::u16string edited = font;
  FontRun run{{}, &edited};
  if (Eve::runModalLayout(plugin, "PMParamsReplaceMissingFontsDLOG", kReplaceMissingFontsDialog,
                          initFontDialog, reinterpret_cast<intptr_t>(&run)) != 1)
    return false;
  font = edited;
  return true;
}

}  // namespace pathmend
