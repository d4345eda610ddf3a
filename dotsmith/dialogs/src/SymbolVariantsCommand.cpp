/*
 * Turns each targeted piece of art into a symbol of its own and names the results as numbered
 * variants of a base name picked in a modal dialog. The installer hooks the command into its menu
 * row; running it shows the help topic, then the dialog, then makes the symbols. Dialog and
 * creation share state through the plugin object: the OK handler stores the base name and the
 * delete option there, and the creation loop reads them once the dialog has closed. Cancelling
 * therefore creates nothing.
 */
#include "dotsmith/dialogs/SymbolVariantsCommand.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "dotsmith/dialogs/DialogItems.h"
#include "dotsmith/params/VariantNames.h"
#include "dotsmith/shell/DotsmithMenus.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "eve/Layout.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace dotsmith {

namespace {

using namespace dialogitems;
using pluginbase::HostString;

namespace item {
// kOK is also the answer createSymbolVariants compares with 1, so the two must change together.
inline constexpr int32_t kOK = 1, kBase = 4, kDeleteArt = 5;
}

constexpr size_t kEntryTextUnits = 63;
constexpr char16_t kDefaultBase[] = u"Base";
constexpr const char* kCommandName = "Create Symbol Variants";

// The symbols a variant can be made for: no variants, and names short enough for a variant
// name of 63 units.
bool offeredAsBase(const std::u16string& name) {
  // Only needed as the output argument of findVariantMarker; its value is not used here.
  size_t suffix = 0;
  return !name.empty() && name.size() < kVariantBaseUnits && !findVariantMarker(name, suffix);
}

// The document's targeted art of any type that has a parent (no layer's own group).
std::vector<HostArtHandle> targetedArt() {
  // A failure at any step gives an empty or shorter list instead of an error, so the caller simply
  // has less to do.
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  if (!sAIArtSet || sAIArtSet->NewArtSet(&set) != 0) return out;
  // The same flag serves as mask and wanted value: only the targeted bit is tested, and it must be
  // set.
  const HostMatchingArtSpec targeted{hostart::kAny, hostart::kTargeted, hostart::kTargeted};
  size_t count = 0;
  if (sAIArtSet->MatchingArtSet(&targeted, 1, set) == 0 && sAIArtSet->CountArtSet(set, &count) == 0)
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr, parent = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art &&
          sAIArt->GetArtParent(art, &parent) == 0 && parent)
        out.push_back(art);
    }
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

void setUndoTexts() {
  // The undo suite is optional; without it the command still works and only the menu texts are
  // left alone.
  if (!sAIUndo) return;
  char undo[64], redo[64];
  std::snprintf(undo, sizeof undo, "Undo %s", kCommandName);
  std::snprintf(redo, sizeof redo, "Redo %s", kCommandName);
  const HostString u = HostString::fromPlatform(undo), r = HostString::fromPlatform(redo);
  sAIUndo->SetUndoTextUS(u.get(), r.get());
}

}  // namespace

ADMErr initVariantsDialog(ADMDialogRef dialog) {
  DotsmithPlugin* p = plugin();
  if (!p) return 0;
  if (ADMItemRef ok = itemOf(dialog, item::kOK))
    admItemSuite->SetNotifyProc(ok, onVariantsDialogOK);
  ADMItemRef popup = itemOf(dialog, item::kBase);
  if (ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr) {
    admItemSuite->SetTipString(popup,
                               "The symbol to use as the base for creating the variant names");
    while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
    // `next` counts offered names only, so it is both list position and entry ID. With symbols
    // Leaf, a variant of Leaf, and Star, the entries are Leaf 0 and Star 1.
    int32_t next = 0, remembered = -1;
    for (const std::u16string& name : documentSymbolNames()) {
      if (!offeredAsBase(name)) continue;
      const std::u16string text = name.substr(0, kEntryTextUnits);
      if (ADMEntryRef e = admListSuite->InsertEntry(list, next)) {
        admEntrySuite->SetID(e, next);
        admEntrySuite->SetTextW(e, text.c_str());
      }
      if (text == p->variantBaseName) remembered = next;
      ++next;
    }
    if (remembered < 0) {
      // With no remembered match the first entry is selected and its text stored at once. An empty
      // list has no entry 0, and the stored name stays as it was.
      if (ADMEntryRef e = admListSuite->IndexEntry(list, 0)) {
        admEntrySuite->Select(e, 1);
        // Zero-filled and one unit longer than the size passed on, so the text ends in a zero even
        // if all 64 units are written.
        char16_t text[kEntryTextUnits + 2] = {};
        admEntrySuite->GetTextW(e, text, static_cast<int32_t>(kEntryTextUnits + 1));
        p->variantBaseName = text;
      }
    } else if (symbolExists(p->variantBaseName.c_str())) {
      selectEntry(popup, remembered);
    }
  }
  setBool(dialog, item::kDeleteArt, p->prefs.deleteArtAfterCreate != 0);
  restorePosition(dialog, kVariantsDialogPosKey);
  return 0;
}

void onVariantsDialogOK(ADMItemRef i, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  if (DotsmithPlugin* p = plugin()) {
    ADMItemRef popup = itemOf(dialog, item::kBase);
    ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
    if (ADMEntryRef e = list ? admListSuite->GetActiveEntry(list) : nullptr) {
      char16_t text[kEntryTextUnits + 2] = {};
      admEntrySuite->GetTextW(e, text, static_cast<int32_t>(kEntryTextUnits + 1));
      p->variantBaseName = text;
    }
    p->prefs.deleteArtAfterCreate = boolOf(dialog, item::kDeleteArt) ? 1 : 0;
    storePosition(dialog, kVariantsDialogPosKey);
  }
  // Runs last, after the items have been read, and also when there is no plugin object, so the
  // click still gets its default handling.
  admItemSuite->DefaultNotify(i, notifier);
}

void createSymbolVariants(DotsmithPlugin& plugin) {
  if (Eve::runModalLayout(plugin.pluginRef, kVariantsDialogName, kVariantsDialogLayout,
                          initVariantsDialog) != 1)
    return;
  const std::u16string base =
      plugin.variantBaseName.empty() ? std::u16string(kDefaultBase) : plugin.variantBaseName;
  // Gathered before the loop, which adds symbols and may delete art while it runs.
  const std::vector<HostArtHandle> art = targetedArt();
  int32_t number = 1;
  bool failed = false;
  // Goes from the back, so the last art in the set gets the lowest free number.
  for (auto it = art.rbegin(); it != art.rend(); ++it) {
    if (number > kLastVariantNumber) {
      // Once the numbers run out, the remaining art is neither converted nor deleted; the alert
      // after the loop reports it once.
      failed = true;
      continue;
    }
    HostPatternHandle symbol = nullptr;
    if (!sAISymbol ||
        sAISymbol->NewSymbolWithRegistration(*it, nullptr, hostsymbol::kRegistrationCenter, 1, 0,
                                             &symbol) != 0 ||
        !symbol) {
      failed = true;
      continue;
    }
    // The symbol's instances show a centre point when the art did.
    HostBool centre = 0;
    if (sAIArt->GetArtCenterPointVisible(*it, &centre) == 0 && centre)
      sAISymbol->SetSymbolCenterPointVisible(symbol, 1);
    // Must follow the symbol's creation and the centre point query, the last uses of this art.
    if (plugin.prefs.deleteArtAfterCreate) sAIArt->DisposeArt(*it);
    bool named = false;
    // The returned number is where the next art's search starts, so numbers already passed are not
    // tried again.
    number = nameNextVariant(
        base, number,
        [&](const std::u16string& name) {
          const HostString n = HostString::fromUTF16(name.c_str());
          return sAISymbol->SetSymbolName(symbol, n.get());
        },
        named);
    // Without a free number the symbol keeps the name the host gave it.
    if (!named) failed = true;
  }
  if (failed && admBasicSuite) admBasicSuite->ErrorAlert(kVariantsFailedText);
  setUndoTexts();
}

void installSymbolVariantsCommand(DotsmithPlugin& plugin) {
  // The stored function keeps this pointer after the installer returns, so the plugin object must
  // outlive the row's use and stay at its address.
  DotsmithPlugin* self = &plugin;
  for (pluginbase::MenuRow& row : plugin.menuRows)
    if (row.key != nullptr && std::string_view(row.key) == kSymbolVariantsKey)
      row.go = [self]() -> HostErr {
        pluginbase::showHelpTopic(kVariantsHelpTopic);
        createSymbolVariants(*self);
        return 0;
      };
}

}  // namespace dotsmith
