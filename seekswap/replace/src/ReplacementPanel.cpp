// The replacement in the panel: picked up from the selection (909) or chosen among the
// document's symbols (910), its preview (911) and tooltip, the three replace buttons'
// states, and their refresh when the document, its colours or its symbols change.
#include <cstdio>
#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/CriteriaPreviews.h"
#include "seekswap/criteria/SearchColors.h"
#include "seekswap/panel/SearchPanel.h"
#include "seekswap/replace/ReplaceArt.h"
#include "seekswap/replace/Replacement.h"
#include "seekswap/replace/ReplacementPreview.h"

namespace seekswap {

namespace {

constexpr int32_t kButtonUp = -2;
constexpr const char* kNoReplacement = "No replacement art specified";

// With no search panel this gives null and the helpers below do nothing, so the refreshes can run
// from hooks that fire while there is no panel.
ADMItemRef itemOf(int32_t id) {
  ADMDialogRef panel = searchPanel();
  return panel != nullptr ? admDialogSuite->GetItem(panel, id) : nullptr;
}
void enable(int32_t id, bool on) {
  if (ADMItemRef item = itemOf(id)) admItemSuite->Enable(item, on);
}
void setButtons(bool findNext, bool replace, bool replaceAll) {
  enable(panelitem::kFindNext, findNext);
  enable(panelitem::kReplace, replace);
  enable(panelitem::kReplaceAll, replaceAll);
}
// Also repaints the preview item, so callers render into previewImage() first and set the tip
// afterwards. A path that leaves the tip alone has to invalidate the item itself, as
// checkReplacementSymbol does.
void setPreviewTip(const std::u16string& text) {
  if (ADMItemRef item = itemOf(panelitem::kReplacementPreview)) {
    admItemSuite->SetTipStringW(item, text.c_str());
    admItemSuite->Invalidate(item);
  }
}
std::u16string widen(const char* text) {
  std::u16string out;
  // The cast keeps bytes from 128 up positive: where char is signed, 0xE9 would otherwise become
  // 0xFFE9 instead of 0x00E9. Each byte gives one unit, so multi-byte UTF-8 text would not
  // survive.
  for (; *text != 0; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

// The last of the eight panel images is the replacement chip; clearPreview and the render
// functions resize and overwrite it in place.
PanelImage& previewImage() { return seekswapPlugin()->images[7]; }
// Near-white art is shown on the theme colour; only the user switches back.
void showPreviewOf(bool nearWhite) {
  if (nearWhite) seekswapPlugin()->prefs.replaceArtChipBackground = 1;
}

}  // namespace

// Rebuilds preview, tooltip and buttons from what the document has stored. Each branch returns
// once its entry yields a handle; no document, no entry or a null handle falls through to the
// empty state at the end.
void refreshReplacementArt() {
  // Replace stays as Find Next left it: armed until the located matches are dropped.
  const SeekswapPlugin* p = seekswapPlugin();
  const bool armed = p != nullptr && p->findNextArmed;
  int32_t documents = 0;
  const bool open =
      sAIDocumentList != nullptr && sAIDocumentList->Count(&documents) == 0 && documents >= 1;
  if (open) {
    if (replacementIsSymbol()) {
      if (HostPatternHandle symbol = replacementSymbol()) {
        showPreviewOf(renderSymbolPreview(symbol, previewImage()));
        pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
        const char16_t* units = nullptr;
        int32_t length = 0;
        std::u16string text;
        // A name that cannot be read only leaves the tooltip empty: the symbol itself was found,
        // so its preview and the buttons stand.
        if (qxartkit::sAISymbol->GetSymbolName(symbol, name.get()) == 0 &&
            sAIUnicodeString->GetUTF16(name.get(), &units, &length) == 0 && units != nullptr)
          text.assign(units, static_cast<size_t>((std::max)(length, 0)));
        setPreviewTip(text);
        setButtons(true, armed, true);
        return;
      }
    } else if (HostArtHandle stored = replacementArt()) {
      // With true the renderer ignores the handle and takes a fresh copy of the stored art into a
      // temporary layer; here `stored` serves only as the sign that art exists and for the
      // description.
      showPreviewOf(renderReplacementPreview(stored, previewImage(), true));
      setPreviewTip(describeArt(stored));
      setButtons(true, armed, true);
      return;
    }
  }
  // The empty state is shown with or without a document, but the stored entry is dropped only
  // while one is open.
  clearPreview(previewImage());
  setPreviewTip(widen(kNoReplacement));
  setButtons(false, false, false);
  // A missing or unreadable entry leaves nothing behind, and says so: the document named a
  // replacement that is gone.
  if (open && clearReplacement())
    std::fprintf(stderr, "Seekswap: the document's replacement art could not be read; cleared\n");
}

// Does nothing while the replacement is stored art. A symbol that is gone or fails validation is
// cleared from the stored entry as well, so later refreshes do not look for it again.
void checkReplacementSymbol() {
  if (replacementIsSymbol()) {
    HostPatternHandle symbol = replacementSymbol();
    if (symbol != nullptr && qxartkit::sAISymbol->ValidateSymbol(symbol)) {
      showPreviewOf(renderSymbolPreview(symbol, previewImage()));
    } else {
      clearPreview(previewImage());
      setPreviewTip(widen(kNoReplacement));
      setButtons(false, false, false);
      clearReplacement();
    }
    // The branch for a valid symbol sets no tooltip, so nothing else there would repaint the new
    // preview.
    if (ADMItemRef item = itemOf(panelitem::kReplacementPreview)) admItemSuite->Invalidate(item);
  }
}

// The document's symbols in item 910's list.
void fillReplacementSymbolMenu() {
  ADMItemRef popup = itemOf(panelitem::kSymbolButton);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr || qxartkit::sAISymbol == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  int32_t count = 0;
  // A failed count is taken as no symbols: the list stays empty and the popup is disabled below.
  if (qxartkit::sAISymbol->CountSymbols(&count) != 0) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    HostPatternHandle symbol = nullptr;
    if (qxartkit::sAISymbol->GetNthSymbol(i, &symbol) != 0 || symbol == nullptr) continue;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    const char16_t* units = nullptr;
    int32_t length = 0;
    if (qxartkit::sAISymbol->GetSymbolName(symbol, name.get()) != 0 ||
        sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0 || units == nullptr)
      continue;
    const std::u16string text(units, static_cast<size_t>((std::max)(length, 0)));
    ADMEntryRef e = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
    admEntrySuite->SetTextW(e, text.c_str());
    // The ID is the symbol's index in the document, which runs ahead of the entry's position once
    // a symbol is skipped: if symbol 1 of 0..2 has no readable name, symbol 2 becomes entry 1 with
    // ID 2. pickReplacementSymbol goes by the entry's text, not by this ID.
    admEntrySuite->SetID(e, i);
  }
  // A menu of commands: no entry stays chosen, so choosing any one of them is a change.
  for (int32_t k = 0; k < admListSuite->NumberOfEntries(list); ++k)
    admEntrySuite->Select(admListSuite->IndexEntry(list, k), false);
  admItemSuite->Enable(popup, count > 0);
}

// Works only on the button's release over an enabled item; every event still ends in the default
// tracking, whose answer is returned.
ADMBoolean pickUpReplacementArt(ADMItemRef item, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == kButtonUp && admItemSuite->IsEnabled(item)) {
    SeekswapPlugin* p = seekswapPlugin();
    AppContextScope context(p->pluginRef);
    // Must run before replacementCandidate is read, or the handle could belong to an earlier
    // selection.
    collectSelectionCandidates(*p);
    HostArtHandle candidate = p->replacementCandidate;
    // The candidate is live art of the document, hence false: the renderer draws it where it is
    // and duplicates it only if it holds guides.
    showPreviewOf(renderReplacementPreview(candidate, previewImage(), false));
    if (candidate != nullptr) {
      setPreviewTip(describeArt(candidate));
      p->showStatusMessage("Replacement art picked up");
      if (ADMItemRef status = itemOf(panelitem::kStatus)) {
        admItemSuite->SetText(status, "Replacement art picked up");
        admItemSuite->Update(status);
      }
      storeReplacementArt(candidate);
    } else {
      setPreviewTip(widen(kNoReplacement));
    }
    // New art turns Replace off even when Find Next had left it armed; the other two depend only
    // on whether something was picked up.
    setButtons(candidate != nullptr, false, candidate != nullptr);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void pickReplacementSymbol(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling runs for every notification; only a change made by the user goes on to
  // pick a symbol.
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) == 0) return;
  SeekswapPlugin* p = seekswapPlugin();
  AppContextScope context(p->pluginRef);
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef active = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (active == nullptr) return;
  // One unit more than is read and zeroed throughout, so the text is terminated even when all 64
  // units are used.
  char16_t text[65] = {};
  admEntrySuite->GetTextW(active, text, 64);
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(text);
  HostPatternHandle symbol = nullptr;
  // The symbol is resolved before anything is changed: a name the document does not know leaves
  // the preview, tooltip, buttons and stored entry as they were.
  if (qxartkit::sAISymbol->GetSymbolByName(name.get(), &symbol) != 0 || symbol == nullptr) return;
  showPreviewOf(renderSymbolPreview(symbol, previewImage()));
  setPreviewTip(text);
  setButtons(true, false, true);
  storeReplacementSymbol(text);
}

void installReplace(SeekswapPlugin& p) {
  setReplaceProcedures({replaceMatchingArt, pickUpReplacementArt, pickReplacementSymbol});
  // Adds a step to a hook without losing what is already there: the earlier function is moved into
  // the new one and runs first, or is skipped if empty. Running installReplace twice would
  // therefore run each refresh twice.
  const auto chain = [](std::function<void()>& hook, std::function<void()> then) {
    hook = [before = std::move(hook), then = std::move(then)] {
      if (before) before();
      then();
    };
  };
  // The shell then refreshes the item states and the located matches.
  chain(p.hooks.documentChanged, [] {
    refreshReplacementArt();
    fillReplacementSymbolMenu();
  });
  chain(p.hooks.colorModelChanged, refreshReplacementArt);
  chain(p.hooks.customColorsChanged, refreshReplacementArt);
  chain(p.hooks.symbolsChanged, [] {
    checkReplacementSymbol();
    fillReplacementSymbolMenu();
  });
  chain(p.hooks.panelBuilt, [] {
    refreshReplacementArt();
    fillReplacementSymbolMenu();
  });
}

}  // namespace seekswap
