// The replacement in the panel: picked up from the selection (909) or chosen among the
// document's symbols (910), its preview (911) and tooltip, the three replace buttons'
// states, and their refresh when the document, its colours or its symbols change.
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

namespace seekswap {

namespace {

constexpr int32_t kButtonUp = -2;
constexpr int32_t kPreviewEdge = 128;
constexpr double kPreviewSide = 122;
constexpr const char* kNoReplacement = "No replacement art specified";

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
void setPreviewTip(const std::u16string& text) {
  if (ADMItemRef item = itemOf(panelitem::kReplacementPreview)) {
    admItemSuite->SetTipStringW(item, text.c_str());
    admItemSuite->Invalidate(item);
  }
}
std::u16string widen(const char* text) {
  std::u16string out;
  for (; *text != 0; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

PanelImage& previewImage() { return seekswapPlugin()->images[7]; }
void clearPreview(PanelImage& image) {
  image.width = image.height = kPreviewEdge;
  image.pixels.assign(static_cast<size_t>(kPreviewEdge * kPreviewEdge), 0);
}

// While a preview renders into the user's document: undo recording silent, and on every
// way out the document's modified state, the temporary layer gone and the current layer
// as it was.
class PreviewScope {
 public:
  PreviewScope() {
    if (sAIDocument != nullptr) sAIDocument->GetDocumentModified(&modified_);
    if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
    if (sAILayer != nullptr) sAILayer->GetCurrentLayer(&current_);
  }
  ~PreviewScope() {
    if (temporary_ != nullptr) sAILayer->DeleteLayer(temporary_);
    if (current_ != nullptr) sAILayer->SetCurrentLayer(current_);
    if (sAIDocument != nullptr) sAIDocument->SetDocumentModified(modified_);
  }
  PreviewScope(const PreviewScope&) = delete;
  PreviewScope& operator=(const PreviewScope&) = delete;
  // A new editable layer directly above the current one; its group (null on failure).
  HostArtHandle temporaryGroup() {
    if (sAILayer == nullptr || current_ == nullptr ||
        sAILayer->AddLayer(current_, hostart::kPlaceAbove, &temporary_) != 0 ||
        temporary_ == nullptr) {
      temporary_ = nullptr;
      return nullptr;
    }
    sAILayer->SetLayerEditable(temporary_, 1);
    sAILayer->SetLayerVisible(temporary_, 1);
    HostArtHandle group = nullptr;
    if (sAIArt->GetFirstArtOfLayer(temporary_, &group) != 0) return nullptr;
    return group;
  }

 private:
  HostBool modified_ = 0;
  HostLayerHandle current_ = nullptr;
  HostLayerHandle temporary_ = nullptr;
};

std::vector<HostArtHandle> guidesOf(HostArtHandle art) {
  std::vector<HostArtHandle> guides;
  if (pluginbase::isGuidePath(art)) {
    guides.push_back(art);
    return guides;
  }
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  for (HostArtHandle l : leaves)
    if (pluginbase::artType(l) != hostart::kGroup && pluginbase::isGuidePath(l))
      guides.push_back(l);
  return guides;
}

// Guides drawn as thin cyan lines: no fill, a 0.05 pt stroke, the guide flag off.
void showGuidesAsLines(const std::vector<HostArtHandle>& guides) {
  for (HostArtHandle g : guides) {
    std::vector<HostArtHandle> paths{g};
    if (pluginbase::artType(g) == hostart::kCompoundPath) paths = pluginbase::artChildren(g);
    for (HostArtHandle path : paths) {
      HostPathStyle style{};
      HostBool advanced = 0;
      if (sAIPathStyle->GetPathStyle(path, &style, &advanced) == 0) {
        style.fillPaint = 0;
        style.strokePaint = 1;
        style.stroke.color.kind = colorkind::kThree;
        style.stroke.color.c.three = {0, 1, 1};
        style.stroke.width = 0.05;
        sAIPathStyle->SetPathStyle(path, &style);
      }
      sAIPath->SetPathGuide(path, 0);
    }
  }
}

}  // namespace

void renderReplacementPreview(HostArtHandle art, PanelImage& image, bool fromDictionary) {
  clearPreview(image);
  if (sAIArt == nullptr || sAIArtSet == nullptr || sAIRasterize == nullptr) return;
  PreviewScope scope;
  HostArtHandle copy = nullptr;
  if (fromDictionary) {
    art = nullptr;
    if (HostArtHandle group = scope.temporaryGroup())
      if (copyReplacementArt(hostart::kPlaceInsideOnTop, group, copy) == CopyOut::kCopied)
        art = copy;
  }
  if (art == nullptr) return;
  std::vector<HostArtHandle> guides = guidesOf(art);
  if (!guides.empty()) {
    if (!fromDictionary) {
      // The given art is never changed: its guides turn into lines on a duplicate.
      if (sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &copy) != 0 || copy == nullptr)
        return;
      art = copy;
      guides = guidesOf(art);
    }
    showGuidesAsLines(guides);
  }
  HostRealRect b{};
  sAIArt->GetArtBounds(art, &b);
  const double w = std::fabs(b.right - b.left), h = std::fabs(b.top - b.bottom);
  HostArtHandle raster = nullptr;
  if (w > 0 || h > 0) {
    HostArtSet set = nullptr;
    if (sAIArtSet->NewArtSet(&set) == 0) {
      sAIArtSet->AddArtToArtSet(set, art);
      HostRasterizeSettings settings{};
      settings.type = hostraster::kRasterizeAlphaRGB;
      settings.resolution = 72 * kPreviewSide / (std::max)(w, h);
      settings.antialiasing = 2;
      settings.options = 0;
      settings.colorConvert = 1;
      if (sAIRasterize->Rasterize(set, &settings, &b, hostart::kPlaceAbove, art, &raster,
                                  nullptr) != 0)
        raster = nullptr;
      sAIArtSet->DisposeArtSet(&set);
    }
  }
  if (copy != nullptr) sAIArt->DisposeArt(copy);
  if (raster == nullptr) return;
  const bool nearWhite = copyRasterToPreview(raster, image, kPreviewEdge);
  sAIArt->DisposeArt(raster);
  if (nearWhite) seekswapPlugin()->prefs.replaceArtChipBackground = 1;
}

void renderSymbolPreview(HostPatternHandle symbol, PanelImage& image) {
  clearPreview(image);
  if (qxartkit::sAISymbol == nullptr || sAILayer == nullptr) return;
  HostLayerHandle first = nullptr;
  HostBool editable = 1, visible = 1;
  if (sAILayer->GetFirstLayer(&first) == 0 && first != nullptr) {
    sAILayer->GetLayerEditable(first, &editable);
    sAILayer->GetLayerVisible(first, &visible);
    if (!editable) sAILayer->SetLayerEditable(first, 1);
    if (!visible) sAILayer->SetLayerVisible(first, 1);
  }
  HostBool modified = 0;
  if (sAIDocument != nullptr) sAIDocument->GetDocumentModified(&modified);
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  HostArtHandle instance = nullptr;
  if (qxartkit::sAISymbol->NewInstanceCenteredAtPoint(symbol, {0, 0}, hostart::kPlaceAboveAll,
                                                      nullptr, &instance) == 0 &&
      instance != nullptr) {
    renderReplacementPreview(instance, image, false);
    sAIArt->DisposeArt(instance);
  }
  if (first != nullptr) {
    if (!visible) sAILayer->SetLayerVisible(first, 0);
    if (!editable) sAILayer->SetLayerEditable(first, 0);
  }
  if (sAIDocument != nullptr) sAIDocument->SetDocumentModified(modified);
}

void refreshReplacementArt() {
  int32_t documents = 0;
  const bool open =
      sAIDocumentList != nullptr && sAIDocumentList->Count(&documents) == 0 && documents >= 1;
  if (open) {
    if (replacementIsSymbol()) {
      if (HostPatternHandle symbol = replacementSymbol()) {
        renderSymbolPreview(symbol, previewImage());
        pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
        const char16_t* units = nullptr;
        int32_t length = 0;
        std::u16string text;
        if (qxartkit::sAISymbol->GetSymbolName(symbol, name.get()) == 0 &&
            sAIUnicodeString->GetUTF16(name.get(), &units, &length) == 0 && units != nullptr)
          text.assign(units, static_cast<size_t>((std::max)(length, 0)));
        setPreviewTip(text);
        setButtons(true, false, true);
        return;
      }
    } else if (HostArtHandle stored = replacementArt()) {
      renderReplacementPreview(stored, previewImage(), true);
      setPreviewTip(describeArt(stored));
      setButtons(true, false, true);
      return;
    }
  }
  clearPreview(previewImage());
  setPreviewTip(widen(kNoReplacement));
  setButtons(false, false, false);
  // A missing or unreadable entry leaves nothing behind.
  if (open) clearReplacement();
}

void checkReplacementSymbol() {
  if (replacementIsSymbol()) {
    HostPatternHandle symbol = replacementSymbol();
    if (symbol != nullptr && qxartkit::sAISymbol->ValidateSymbol(symbol)) {
      renderSymbolPreview(symbol, previewImage());
    } else {
      clearPreview(previewImage());
      setPreviewTip(widen(kNoReplacement));
      setButtons(false, false, false);
      clearReplacement();
    }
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
    admEntrySuite->SetID(e, i);
  }
  // A menu of commands: no entry stays chosen, so choosing any one of them is a change.
  for (int32_t k = 0; k < admListSuite->NumberOfEntries(list); ++k)
    admEntrySuite->Select(admListSuite->IndexEntry(list, k), false);
  admItemSuite->Enable(popup, count > 0);
}

ADMBoolean pickUpReplacementArt(ADMItemRef item, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == kButtonUp && admItemSuite->IsEnabled(item)) {
    SeekswapPlugin* p = seekswapPlugin();
    AppContextScope context(p->pluginRef);
    collectSelectionCandidates(*p);
    HostArtHandle candidate = p->replacementCandidate;
    renderReplacementPreview(candidate, previewImage(), false);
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
    setButtons(candidate != nullptr, false, candidate != nullptr);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void pickReplacementSymbol(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) == 0) return;
  SeekswapPlugin* p = seekswapPlugin();
  AppContextScope context(p->pluginRef);
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef active = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (active == nullptr) return;
  char16_t text[65] = {};
  admEntrySuite->GetTextW(active, text, 64);
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(text);
  HostPatternHandle symbol = nullptr;
  if (qxartkit::sAISymbol->GetSymbolByName(name.get(), &symbol) != 0 || symbol == nullptr) return;
  renderSymbolPreview(symbol, previewImage());
  setPreviewTip(text);
  setButtons(true, false, true);
  storeReplacementSymbol(text);
}

void installReplace(SeekswapPlugin& p) {
  setReplaceProcedures({replaceMatchingArt, pickUpReplacementArt, pickReplacementSymbol});
  const auto chain = [](std::function<void()>& hook, std::function<void()> then) {
    hook = [before = std::move(hook), then = std::move(then)] {
      if (before) before();
      then();
    };
  };
  chain(p.hooks.documentChanged, [] {
    refreshReplacementArt();
    fillReplacementSymbolMenu();
    updatePanelItemStates();
    resetLocatedMatches();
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
