/*
 * Keeps one state record for the length of a run: the document's textures, the library textures
 * that pass the filter, and the chosen row of each list. List rows hold positions in index
 * vectors, which lead on to the document textures or the library, so a refill rebuilds the vector
 * and its rows together. User changes set a selection or a switch, refill what depends on it,
 * redraw the preview and settle again whether the replace buttons are enabled. A replacement edits
 * loose art in place and a symbol's definition through a copy, then builds the document list anew.
 * The fills read the switches from the dialog items, so those must be set before a list is filled.
 */
#include "mottlex/findreplace/FindReplaceDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/findreplace/FindReplaceRules.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "mottlex/library/TextureMetadata.h"
#include "mottlex/names/TextureNames.h"
#include "mottlex/panel/DialogPreview.h"
#include "mottlex/panel/TextureBrowsing.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace mottlex {

namespace {

constexpr int32_t kLayout = 16026;
namespace item {
constexpr int32_t kDone = 1, kProblemsOnly = 4, kDocumentList = 5, kDocumentPreview = 6, kCount = 7,
                  kCountSign = 8, kGrey = 10, kColour = 11, kNonRepeating = 12, kCategory = 14,
                  kReplacementList = 15, kReplacementPreview = 16, kFind = 17, kReplace = 18,
                  kReplaceAll = 19, kSymbolLabel = 20, kSymbolName = 21;
}
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr size_t kFixedCategories = 4;  // "All", "Favorites", "Recently Used", separator
constexpr int32_t kStripTop = 84, kStripRows = 56;
constexpr const char* kPositionKey = "MXSeekswapDlgPos";
// Pictures: the problem sign of a row and the previews' magnifiers.
constexpr int32_t kProblemSign = 2611, kFitMagnifier = 1280, kDetailMagnifier = 1282;
constexpr int32_t kSelectionColour = 2, kTextColour = 15;

// Stops at the first zero unit or at the end of the array, so a name that fills the array without
// a terminator is taken whole.
std::u16string nameText(const TextureName& n) {
  size_t i = 0;
  while (i < n.size() && n[i] != 0) ++i;
  return std::u16string(n.data(), i);
}

// One texture effect use: the art and the symbol whose definition holds it (none outside).
struct Instance {
  HostArtHandle art = nullptr;
  HostPatternHandle symbol = nullptr;
};

// What the dialog works on while it is open.
struct FindReplaceState {
  // Null outside a run; the drawing and tracking procedures test it before they read a preference.
  MottlexPlugin* plugin = nullptr;
  ADMDialogRef dialog = nullptr;
  std::vector<DocumentTextureEntry> textures;
  // Parallel to `textures`: each holds the position in that texture's instances that Find has
  // reached. It must be assigned anew whenever `textures` is rebuilt.
  std::vector<size_t> currentInstance;  // by texture
  std::vector<size_t> shown;  // the document list's entries: indices into `textures`
  // -1 when no row is selected. It is a row position, so it means something else after `shown` is
  // refilled.
  int32_t selected = -1;  // in `shown`
  std::vector<size_t> replacements;  // the replacement list: library indices
  int32_t replacement = -1;
  // Set once a commit into art has succeeded and kept for the rest of the run; it decides whether
  // showing an instance may still mark the undo step silent.
  bool replaced = false;
  bool canReplace = false;  // the current instance can be replaced (shown and unlocked)
  MagnifierSquare documentMagnifier, replacementMagnifier;
};

// Shared by all the callbacks, which receive no context of their own. It is reset before and after
// each run, so art handles are not kept from one run to the next.
FindReplaceState gState;
// The replacement category lasts as long as the plug-in object (installFindReplace sets it
// to "All").
std::u16string gCategory = kCategoryAll;

// Null while no dialog is set or when the item is not found; the helpers below then do nothing, so
// callers need no checks of their own.
ADMItemRef get(int32_t id) {
  return gState.dialog != nullptr ? admDialogSuite->GetItem(gState.dialog, id) : nullptr;
}
void enable(int32_t id, bool on) {
  if (ADMItemRef i = get(id)) admItemSuite->Enable(i, on);
}
void show(int32_t id, bool on) {
  if (ADMItemRef i = get(id)) admItemSuite->Show(i, on);
}
void invalidate(int32_t id) {
  if (ADMItemRef i = get(id)) admItemSuite->Invalidate(i);
}
// A missing item reads as off.
bool checked(int32_t id) {
  ADMItemRef i = get(id);
  return i != nullptr && admItemSuite->GetBooleanValue(i) != 0;
}
void setChecked(int32_t id, bool on) {
  if (ADMItemRef i = get(id)) admItemSuite->SetBooleanValue(i, on);
}
ADMListRef listOf(int32_t id) {
  ADMItemRef i = get(id);
  return i != nullptr ? admItemSuite->GetList(i) : nullptr;
}

// Resolves two levels of index: with `shown` = {0, 3} and `selected` = 1 the result is
// textures[3]. The pointer leads into `textures` and must not be used after that vector is
// rebuilt.
const DocumentTextureEntry* selectedTexture() {
  if (gState.selected < 0 || static_cast<size_t>(gState.selected) >= gState.shown.size())
    return nullptr;
  return &gState.textures[gState.shown[static_cast<size_t>(gState.selected)]];
}
// Both the row and the library index it leads to are checked, so an index beyond the library's
// present entries gives null instead of a read past the end.
TextureLibraryEntry* selectedReplacement() {
  TextureLibraryState& l = textureLibrary();
  if (gState.replacement < 0 ||
      static_cast<size_t>(gState.replacement) >= gState.replacements.size())
    return nullptr;
  const size_t index = gState.replacements[static_cast<size_t>(gState.replacement)];
  return index < l.entries.size() ? l.entries[index].get() : nullptr;
}

// The symbol whose definition holds the art; null for art of the document's layers.
HostPatternHandle symbolHolding(HostArtHandle art) {
  int32_t count = 0;
  if (sMXSymbol == nullptr || sMXSymbol->CountSymbols(&count) != 0) return nullptr;
  std::vector<HostArtHandle> chain;
  // Gathers the art and its ancestors once, so that each symbol needs only a search of this chain.
  // The art itself is included, which covers a definition that carries the effect directly.
  for (HostArtHandle a = art; a != nullptr;) {
    chain.push_back(a);
    HostArtHandle parent = nullptr;
    if (sAIArt->GetArtParent(a, &parent) != 0) break;
    a = parent;
  }
  // A symbol whose definition cannot be read is passed over, and the search goes on with the next
  // one.
  for (int32_t i = 0; i < count; ++i) {
    HostPatternHandle symbol = nullptr;
    HostArtHandle definition = nullptr;
    if (sMXSymbol->GetNthSymbol(i, &symbol) != 0 ||
        sMXSymbol->GetSymbolDefinition(symbol, &definition) != 0)
      continue;
    if (std::find(chain.begin(), chain.end(), definition) != chain.end()) return symbol;
  }
  return nullptr;
}

// Any failure gives an empty name. The symbol suite is not tested here because the symbol passed
// in was itself found through it.
std::u16string symbolName(HostPatternHandle symbol) {
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  if (sMXSymbol->GetSymbolName(symbol, name.get()) != 0) return {};
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0 || units == nullptr) return {};
  return std::u16string(units, static_cast<size_t>(length));
}

// The first placed instance of the symbol in the document that is not hidden.
HostArtHandle firstVisiblePlacement(HostPatternHandle symbol) {
  // Hidden means the art or any ancestor. Null when no placement is visible; the caller then
  // centres nothing and leaves replacing disabled.
  for (HostArtHandle art : artListOf(collectAllArt)) {
    if (pluginbase::artType(art) != hostart::kSymbol) continue;
    HostPatternHandle of = nullptr;
    if (sMXSymbol->GetSymbolOfInstance(art, &of) != 0 || of != symbol) continue;
    if (!pluginbase::isArtOrAncestorHidden(art)) return art;
  }
  return nullptr;
}

Instance currentInstanceOf(const DocumentTextureEntry& entry, size_t textureIndex) {
  if (entry.instances.empty()) return {};
  // The remainder keeps the position within the list: position 4 with 3 instances gives instance
  // 1. The empty list is turned away above, as the division needs a count above zero.
  const size_t n = gState.currentInstance[textureIndex] % entry.instances.size();
  HostArtHandle art = entry.instances[n];
  return {art, symbolHolding(art)};
}

// Needs all three: an instance that may be edited, a document texture and a library texture. Call
// it after a change to any of them.
void updateReplaceButtons() {
  const bool on = gState.canReplace && selectedTexture() != nullptr && selectedReplacement();
  enable(item::kReplace, on);
  enable(item::kReplaceAll, on);
}

// Shows the selected texture's current instance: selected and centred in the view, the
// symbol it lies in named; Replace only for art that is shown and not locked.
void showCurrentInstance() {
  // Cleared first, so that every path that does not reach an unlocked, visible target leaves the
  // replace buttons off.
  gState.canReplace = false;
  const DocumentTextureEntry* entry = selectedTexture();
  if (entry == nullptr) {
    show(item::kSymbolLabel, false);
    show(item::kSymbolName, false);
    updateReplaceButtons();
    return;
  }
  // The earlier selection goes first, so that only the instance shown now ends up selected.
  if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
  const Instance current =
      currentInstanceOf(*entry, gState.shown[static_cast<size_t>(gState.selected)]);
  HostArtHandle target = current.art;
  show(item::kSymbolLabel, current.symbol != nullptr);
  show(item::kSymbolName, current.symbol != nullptr);
  if (current.symbol != nullptr) {
    if (ADMItemRef name = get(item::kSymbolName))
      admItemSuite->SetTextW(name, symbolName(current.symbol).c_str());
    // Art inside a definition has no place of its own on the page, so a visible placement of the
    // symbol stands in for it when centring, testing locks and selecting.
    target = firstVisiblePlacement(current.symbol);
  }
  if (target != nullptr) {
    HostRealRect b{};
    if (sAIArt->GetArtBounds(target, &b) == 0 && sAIDocumentView != nullptr) {
      // The middle of the bounds: left 10 and right 30 give 20.
      const HostRealPoint middle{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
      sAIDocumentView->SetDocumentViewCenter(nullptr, &middle);
    }
    // A lock on any ancestor counts too. Locked art is still centred in the view, but it is not
    // selected and cannot be replaced.
    if (!pluginbase::isArtOrAncestorLocked(target)) {
      sAIArt->SetArtUserAttr(target, hostart::kSelected, hostart::kSelected);
      gState.canReplace = true;
    }
  }
  updateReplaceButtons();
  // Until a replacement has been written only the selection has changed, which should not show up
  // as an undo step. After one the step has to stay visible, so it is no longer silenced.
  if (!gState.replaced && sAIUndo != nullptr) sAIUndo->SetSilent(1);
  // Redrawn at once, since the dialog is modal and the user needs to see the new view and
  // selection behind it.
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

void setCountText() {
  const size_t problems = problemTextureCount(gState.textures);
  if (ADMItemRef count = get(item::kCount)) {
    const std::string text = "Missing/Mismatched Textures: " + std::to_string(problems);
    admItemSuite->SetText(count, text.c_str());
  }
  // The sign follows the count over all textures, so it stays when the list is narrowed or nothing
  // is selected.
  show(item::kCountSign, problems > 0);
}

// Refills the document list: the entry named `keep` stays selected, else `index`.
void fillDocumentList(std::u16string_view keep, int32_t index) {
  const bool problemsOnly = checked(item::kProblemsOnly);
  gState.shown.clear();
  std::vector<std::u16string> names;
  for (size_t i = 0; i < gState.textures.size(); ++i) {
    const DocumentTextureEntry& e = gState.textures[i];
    // Skipped entries leave gaps between row and texture index, which is why `shown` records the
    // index of each row.
    if (problemsOnly && !e.missing && !e.mismatched) continue;
    gState.shown.push_back(i);
    names.push_back(nameText(e.name));
  }
  // Worked out before the rows exist, so the right one can be selected as it is inserted. When the
  // last of six rows disappears, index 5 equals the new count of 5 and moves back to 4.
  gState.selected = refilledSelection(names, keep, index);
  if (ADMListRef list = listOf(item::kDocumentList)) {
    while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
    for (size_t i = 0; i < names.size(); ++i) {
      ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
      if (e == nullptr) continue;
      // The row's ID is its position in `shown`; drawRow reads it back to find the texture.
      admEntrySuite->SetID(e, static_cast<int32_t>(i));
      admEntrySuite->SetTextW(e, names[i].c_str());
      if (static_cast<int32_t>(i) == gState.selected) admEntrySuite->Select(e, true);
    }
  }
  // Find steps through the selected texture's instances, so it needs a selected row but no
  // replacement.
  enable(item::kFind, gState.selected >= 0);
  if (gState.selected < 0) {
    show(item::kSymbolLabel, false);
    show(item::kSymbolName, false);
  }
  updateReplaceButtons();
}

ReplacementFilter currentFilter() {
  // The switches are read from the dialog items at the time of the call, so a caller that corrects
  // them must write them back before asking for the filter.
  return {checked(item::kGrey), checked(item::kColour), checked(item::kNonRepeating), gCategory};
}

// Refills the replacement list, the texture of the previously selected name kept.
void fillReplacementList() {
  TextureLibraryState& l = textureLibrary();
  // The name is taken before `replacements` is cleared, because the selection is looked up through
  // that vector.
  const TextureLibraryEntry* before = selectedReplacement();
  const std::u16string keep = before != nullptr ? nameText(before->name) : std::u16string();
  const ReplacementFilter filter = currentFilter();
  gState.replacements.clear();
  std::vector<std::u16string> names;
  for (size_t i = 0; i < l.entries.size(); ++i) {
    const bool visible = passesReplacementFilter(l, *l.entries[i], filter);
    // This flag belongs to the shared library, not to the dialog; runFindReplaceTextures has it
    // recomputed after the dialog closes.
    l.entries[i]->visible = visible ? 1 : 0;
    if (!visible) continue;
    gState.replacements.push_back(i);
    names.push_back(nameText(l.entries[i]->name));
  }
  // When the kept name no longer passes the filter the first row is selected, and -1 results when
  // nothing passes.
  gState.replacement = refilledSelection(names, keep, 0);
  if (ADMListRef list = listOf(item::kReplacementList)) {
    while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
    for (size_t i = 0; i < names.size(); ++i) {
      ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
      if (e == nullptr) continue;
      admEntrySuite->SetID(e, static_cast<int32_t>(i));
      admEntrySuite->SetTextW(e, names[i].c_str());
      if (static_cast<int32_t>(i) == gState.replacement) admEntrySuite->Select(e, true);
    }
  }
  updateReplaceButtons();
}

void fillCategoryPopup() {
  ADMListRef list = listOf(item::kCategory);
  if (list == nullptr) return;
  const std::vector<std::u16string> names = replacementCategoryNames(textureLibrary());
  // Checked against the library's present names, so a category that has disappeared falls back to
  // "All" before it is used as a filter.
  gCategory = validReplacementCategory(gCategory, names);
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  // The "-" only holds the separator's place, so that positions in this vector and in the popup
  // stay equal.
  std::vector<std::u16string> all = {kCategoryAll, kCategoryFavorites, kCategoryRecentlyUsed, u"-"};
  all.insert(all.end(), names.begin(), names.end());
  // Position 0 is "All", the choice when no entry matches.
  int32_t chosen = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    if (e == nullptr) continue;
    admEntrySuite->SetID(e, static_cast<int32_t>(i));
    // The count includes the separator, so it is the last fixed entry: i = 3 gives 4. Its text is
    // never set, and the library's own categories begin at i = 4.
    if (i + 1 == kFixedCategories) {
      admEntrySuite->MakeSeparator(e, true);
      continue;
    }
    admEntrySuite->SetTextW(e, all[i].c_str());
    if (i + 1 != kFixedCategories && all[i] == gCategory) chosen = static_cast<int32_t>(i);
  }
  if (ADMEntryRef e = admListSuite->IndexEntry(list, chosen)) admEntrySuite->Select(e, true);
}

// ---- previews

bool isLarge(const TextureLibraryEntry* texture) {
  // One long side is enough: with a limit of 224, a texture of 300 by 100 is large and one of 224
  // by 224 is not.
  return texture != nullptr && (texture->width > static_cast<uint32_t>(kThumbnailSide) ||
                                texture->height > static_cast<uint32_t>(kThumbnailSide));
}

void drawPreview(ADMItemRef item, ADMDrawerRef drawer, const char* text,
                 TextureLibraryEntry* texture, bool fit, const MagnifierSquare& square) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  const ADMRGBColor backdrop{0xE8E8, 0xE8E8, 0xE8E8}, ink{0, 0, 0};
  admDrawerSuite->SetRGBColor(drawer, &backdrop);
  admDrawerSuite->FillRect(drawer, &r);
  admDrawerSuite->SetRGBColor(drawer, &ink);
  // A given text wins over the texture. With neither, the fallback text is drawn, so a null
  // texture never reaches the thumbnail code below.
  if (text != nullptr || texture == nullptr) {
    admDrawerSuite->DrawTextCentered(drawer, text != nullptr ? text : "No matching textures", &r);
    return;
  }
  // Thumbnails are asked for only when a texture is about to be drawn, and this must come before
  // either of them is read.
  ensureTextureThumbnails(*texture);
  drawThumbnailRows(drawer, fit ? texture->fitThumbnail : texture->cropThumbnail, kStripTop,
                    kStripRows, {r.left, r.top});
  // The magnifier appears only while hovered and only for a large texture, the same condition
  // under which the tracking procedures pass tracking on.
  if (square.hovered && isLarge(texture)) {
    const ADMPoint at{r.right - 30, r.bottom - 30};
    admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item),
                                   fit ? kFitMagnifier : kDetailMagnifier, &at);
  }
}

// The library texture item 6 shows: none for a missing or mismatched one.
TextureLibraryEntry* shownDocumentTexture(const char** text) {
  // Missing is tested before mismatched, so an entry with both flags reads as missing. A null text
  // means there is an entry and neither flag is set.
  const DocumentTextureEntry* entry = selectedTexture();
  const TextureLibraryState& l = textureLibrary();
  const char* shown = entry == nullptr    ? "No matching textures"
                      : entry->missing    ? "Missing texture"
                      : entry->mismatched ? "Mismatched texture"
                                          : nullptr;
  TextureLibraryEntry* texture = nullptr;
  if (shown == nullptr) {
    // The entry cannot be null here, as that case has set a text. If the lookup finds nothing both
    // results stay null, and drawPreview shows its fallback text.
    const int32_t found = findLibraryTexture(l, entry->hash, entry->name.data());
    if (found >= 0) texture = l.entries[static_cast<size_t>(found)].get();
  }
  *text = shown;
  return texture;
}

void drawDocumentPreview(ADMItemRef item, ADMDrawerRef drawer) {
  const char* text = nullptr;
  TextureLibraryEntry* texture = shownDocumentTexture(&text);
  // Read from the preferences at each draw, so a switch made by the tracking procedure takes
  // effect with the next one.
  const bool fit = gState.plugin != nullptr && gState.plugin->prefs.findReplaceSourceThumbFit;
  drawPreview(item, drawer, text, texture, fit, gState.documentMagnifier);
}

void drawReplacementPreview(ADMItemRef item, ADMDrawerRef drawer) {
  const bool fit = gState.plugin != nullptr && gState.plugin->prefs.findReplaceTargetThumbFit;
  drawPreview(item, drawer, nullptr, selectedReplacement(), fit, gState.replacementMagnifier);
}

// The previews' magnifier square lies at x 194 to 224, y 26 to 56; a missing or mismatched
// texture, and one of at most 224 by 224 pixels, takes no tracking.
ADMBoolean trackDocumentPreview(ADMItemRef item, ADMTrackerRef tracker) {
  const char* text = nullptr;
  TextureLibraryEntry* texture = shownDocumentTexture(&text);
  gState.documentMagnifier.corner = {194, 26};
  if (trackMagnifier(item, tracker, gState.documentMagnifier, isLarge(texture)) &&
      gState.plugin != nullptr) {
    // The reference writes straight into the preferences, so the change between the fitted and the
    // cropped thumbnail outlasts this run.
    bool& fit = gState.plugin->prefs.findReplaceSourceThumbFit;
    fit = !fit;
  }
  return 1;
}

ADMBoolean trackReplacementPreview(ADMItemRef item, ADMTrackerRef tracker) {
  // The corner is set before every call because trackMagnifier takes it from this square, and a
  // fresh state record does not hold it.
  gState.replacementMagnifier.corner = {194, 26};
  if (trackMagnifier(item, tracker, gState.replacementMagnifier, isLarge(selectedReplacement())) &&
      gState.plugin != nullptr) {
    bool& fit = gState.plugin->prefs.findReplaceTargetThumbFit;
    fit = !fit;
  }
  return 1;
}

// The lists' rows: the name, and for a missing or mismatched document texture its sign.
void drawRow(ADMEntryRef entry, ADMDrawerRef drawer, bool documentList) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  if (admEntrySuite->IsSelected(entry)) {
    admDrawerSuite->SetADMColor(drawer, kSelectionColour);
    admDrawerSuite->FillRect(drawer, &r);
  }
  admDrawerSuite->SetADMColor(drawer, kTextColour);
  // The ID is the row position given at the fill. One outside the current vector draws an empty
  // name and no sign.
  const int32_t at = admEntrySuite->GetID(entry);
  const TextureLibraryState& l = textureLibrary();
  std::u16string name;
  bool problem = false;
  if (documentList && at >= 0 && static_cast<size_t>(at) < gState.shown.size()) {
    const DocumentTextureEntry& e = gState.textures[gState.shown[static_cast<size_t>(at)]];
    name = nameText(e.name);
    problem = e.missing || e.mismatched;
  } else if (!documentList && at >= 0 && static_cast<size_t>(at) < gState.replacements.size()) {
    const size_t index = gState.replacements[static_cast<size_t>(at)];
    if (index < l.entries.size()) name = nameText(l.entries[index]->name);
  }
  // In the document list the text ends at 224, about where the sign begins at 223. The replacement
  // list has no sign, so its names may run on to 266.
  const ADMRect text{r.left + 3, r.top, r.left + (documentList ? 224 : 266), r.bottom};
  admDrawerSuite->DrawTextLeftW(drawer, name.c_str(), &text);
  if (problem && gState.plugin != nullptr) {
    const ADMPoint sign{r.left + 223, r.top + 2};
    admDrawerSuite->DrawResPicture(drawer, gState.plugin->pluginRef, kProblemSign, &sign);
  }
}
void drawDocumentRow(ADMEntryRef entry, ADMDrawerRef drawer) { drawRow(entry, drawer, true); }
void drawReplacementRow(ADMEntryRef entry, ADMDrawerRef drawer) { drawRow(entry, drawer, false); }

// ---- replacing

bool sameCaseless(const TextureName& a, const TextureName& b) {
  // Both names are cut at their zero first, so units left behind a terminator do not count.
  return sameNameCaseless(nameText(a), nameText(b));
}

// The effect takes the replacement's texture, its placement kept covering the art where
// it covers automatically or the texture repeats, and goes back into the art.
void writeReplacement(HostArtHandle art, TextureEditor& editor, const TextureLibraryEntry& r) {
  // Hash and name change together and before the geometry is recomputed, so that step already
  // receives the editor with its new texture.
  editor.record.hash = r.digest;
  editor.record.name = r.name;
  // An effect that neither covers automatically nor receives a repeating texture keeps its
  // placement as it was.
  if (editor.record.autocover || r.repeating) recomputeTextureGeometry(art, editor, false);
  // A failed commit leaves `replaced` and the undo names alone, so a run in which nothing was
  // written stays silent in the undo history.
  if (commitTextureEffectInstance(art, editor.location, editor.record)) {
    gState.replaced = true;
    pluginbase::setUndoRedoNames("Replace Texture");
  }
}

// Every effect of the art using `name` (the first only when `firstOnly`) takes `r`.
void replaceInArt(HostArtHandle art, const TextureName& name, const TextureLibraryEntry& r,
                  bool firstOnly) {
  // Art without a matching effect is left untouched, so callers may pass every piece of a
  // definition.
  for (TextureEditor& editor : collectTextureEditors(art)) {
    if (!sameCaseless(editor.record.name, name)) continue;
    writeReplacement(art, editor, r);
    // For an art with two effects of the same texture, Replace changes the first one and Replace
    // All changes both.
    if (firstOnly) return;
  }
}

// The current layer is made editable for the time it lives, when it is not.
class EditableLayerScope {
 public:
  explicit EditableLayerScope(bool wanted) {
    if (!wanted || sMXLayer == nullptr || sMXLayer->GetCurrentLayer(&layer_) != 0 ||
        layer_ == nullptr)
      return;
    // Starts as editable, and a failed query also leaves the layer alone, so nothing is unlocked
    // whose earlier state is unknown.
    HostBool editable = 1;
    if (sMXLayer->GetLayerEditable(layer_, &editable) == 0 && editable == 0)
      restore_ = sMXLayer->SetLayerEditable(layer_, 1) == 0;
  }
  ~EditableLayerScope() {
    // Uses the handle remembered by the constructor, so the same layer is locked again even if
    // another has become current.
    if (restore_) sMXLayer->SetLayerEditable(layer_, 0);
  }
  EditableLayerScope(const EditableLayerScope&) = delete;
  EditableLayerScope& operator=(const EditableLayerScope&) = delete;

 private:
  HostLayerHandle layer_ = nullptr;
  // True only when this object itself made the layer editable; a layer that was editable before is
  // never locked.
  bool restore_ = false;
};

// A copy of the symbol's definition above all art takes the replacement and becomes the
// definition; the copy goes again on every path.
void replaceInSymbol(HostPatternHandle symbol, const TextureName& name,
                     const TextureLibraryEntry& r) {
  HostArtHandle definition = nullptr, copy = nullptr;
  if (sMXSymbol->GetSymbolDefinition(symbol, &definition) != 0 || definition == nullptr ||
      sAIArt->DuplicateArt(definition, hostart::kPlaceAboveAll, nullptr, &copy) != 0 ||
      copy == nullptr)
    return;
  // The copy's root comes first because it can carry an effect itself, and the leaf art is added
  // behind it.
  std::vector<HostArtHandle> art{copy};
  collectLeafArt(copy, art);
  // Every matching use in the definition changes, for Replace as well as for Replace All.
  for (HostArtHandle a : art) replaceInArt(a, name, r, false);
  // The definition is set from the copy before the copy is disposed of; the other order would pass
  // on a dead handle.
  sMXSymbol->SetSymbolDefinition(symbol, copy);
  sAIArt->DisposeArt(copy);
}

void replace(bool all) {
  const DocumentTextureEntry* entry = selectedTexture();
  const TextureLibraryEntry* r = selectedReplacement();
  if (entry == nullptr || r == nullptr) return;
  // Taken by value: `entry` points into `textures`, which is rebuilt below, and the name is still
  // needed after that to restore the selection.
  const TextureName name = entry->name;
  // Holds just the three fields that writeReplacement reads, detached from the library's own
  // entry.
  const TextureLibraryEntry replacement = [&] {
    TextureLibraryEntry copy;
    copy.digest = r->digest;
    copy.name = r->name;
    copy.repeating = r->repeating;
    return copy;
  }();
  std::vector<Instance> instances;
  if (all) {
    // An art listed more than once is taken once, because replaceInArt then handles all its
    // matching effects in one call.
    for (HostArtHandle art : entry->instances) {
      if (std::any_of(instances.begin(), instances.end(),
                      [art](const Instance& i) { return i.art == art; }))
        continue;
      instances.push_back({art, symbolHolding(art)});
    }
  } else {
    instances.push_back(
        currentInstanceOf(*entry, gState.shown[static_cast<size_t>(gState.selected)]));
  }
  std::vector<HostPatternHandle> symbols;
  std::vector<HostArtHandle> loose;
  // Each symbol is gathered once: five uses within one definition lead to a single copy and a
  // single new definition.
  for (const Instance& i : instances) {
    if (i.symbol == nullptr) loose.push_back(i.art);
    else if (std::find(symbols.begin(), symbols.end(), i.symbol) == symbols.end())
      symbols.push_back(i.symbol);
  }
  {
    // The definition's copy is placed in the document, which needs an editable layer. The block
    // ends before the loose art is edited, so the layer's own state is back by then.
    EditableLayerScope editable(!symbols.empty());
    for (HostPatternHandle symbol : symbols) replaceInSymbol(symbol, name, replacement);
  }
  for (HostArtHandle art : loose) replaceInArt(art, name, replacement, !all);
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();

  const int32_t index = gState.selected;
  // Passes true where the opening list, which leaves hidden art out, passes false. The handles and
  // pointers from the old list are finished from here on.
  gState.textures = buildDocumentTextureList(textureLibrary(), true);
  // Stepping begins again at each texture's first instance, as the old positions refer to the old
  // lists.
  gState.currentInstance.assign(gState.textures.size(), 0);
  // A texture still used elsewhere stays selected by name; one that is gone hands the selection to
  // the row now at its old index.
  fillDocumentList(nameText(name), index);
  setCountText();
  invalidate(item::kDocumentPreview);
  showCurrentInstance();
}

// ---- notifications

bool userChanged(ADMItemRef i, ADMNotifierRef notifier) {
  // Any other notification gets the default handling here, and the false result makes the handler
  // return without acting on it.
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged)) return true;
  admItemSuite->DefaultNotify(i, notifier);
  return false;
}

int32_t selectedIndex(ADMItemRef i) {
  ADMListRef list = admItemSuite->GetList(i);
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  // The active entry need not be a selected one, so both are required; -1 stands for no selection.
  return e != nullptr && admEntrySuite->IsSelected(e) ? admEntrySuite->GetIndex(e) : -1;
}

void onProblemsOnly(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  if (gState.plugin != nullptr)
    gState.plugin->prefs.findReplaceSourceProblemOnly = checked(item::kProblemsOnly);
  // The two lists may share few rows, so no name is kept and the selection starts again at the
  // top.
  fillDocumentList({}, 0);
  invalidate(item::kDocumentPreview);
  showCurrentInstance();
}

void onDocumentList(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  const int32_t index = selectedIndex(i);
  gState.selected = index >= 0 && static_cast<size_t>(index) < gState.shown.size() ? index : -1;
  enable(item::kFind, gState.selected >= 0);
  invalidate(item::kDocumentPreview);
  showCurrentInstance();
}

void afterFilterChange() {
  // The switches and `gCategory` must hold their final values by now, since the fill reads its
  // filter from them.
  fillReplacementList();
  invalidate(item::kReplacementPreview);
  updateReplaceButtons();
}

void onSwitch(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  // The clicked switch already shows its new state here. With Color off, turning Gray off reads as
  // both off, setGreySwitch then turns Color on, and both are written back.
  ReplacementFilter f = currentFilter();
  const int32_t id = admItemSuite->GetID(i);
  if (id == item::kGrey) setGreySwitch(f, checked(item::kGrey));
  if (id == item::kColour) setColourSwitch(f, checked(item::kColour));
  setChecked(item::kGrey, f.grey);
  setChecked(item::kColour, f.colour);
  if (MottlexPlugin* p = gState.plugin) {
    p->prefs.findReplaceIncludeGray = f.grey;
    p->prefs.findReplaceIncludeColor = f.colour;
    // The third switch is not coupled to the other two and is stored as read.
    p->prefs.findReplaceIncludeNR = f.nonRepeating;
  }
  afterFilterChange();
}

void onCategory(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  ADMListRef list = admItemSuite->GetList(i);
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  // The separator can be hit like a row but is no category; the earlier choice then remains.
  if (e == nullptr || admEntrySuite->IsSeparator(e)) return;
  // One unit more than the longest text leaves room for the terminator; the string is then cut
  // back to the text actually received.
  std::u16string text(kCategoryUnits + 1, u'\0');
  admEntrySuite->GetTextW(e, text.data(), static_cast<int32_t>(text.size()));
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  gCategory = text;
  afterFilterChange();
}

void onReplacementList(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  const int32_t index = selectedIndex(i);
  // Only the selection changes; the list is not refilled, so the row positions remain valid.
  gState.replacement =
      index >= 0 && static_cast<size_t>(index) < gState.replacements.size() ? index : -1;
  invalidate(item::kReplacementPreview);
  updateReplaceButtons();
}

void onFind(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  const DocumentTextureEntry* entry = selectedTexture();
  if (entry == nullptr || entry->instances.empty()) return;
  // The position is kept by texture, so going to another row and back resumes where Find had
  // stopped.
  size_t& current = gState.currentInstance[gState.shown[static_cast<size_t>(gState.selected)]];
  // Wraps round: with 3 instances, position 2 goes to 0. A single instance is simply shown again.
  current = (current + 1) % entry->instances.size();
  showCurrentInstance();
}

void onDone(ADMItemRef i, ADMNotifierRef n) {
  if (!userChanged(i, n)) return;
  // Stored before EndModal, while the dialog still exists to be asked for its position.
  storeDialogPosition(admItemSuite->GetDialog(i), kPositionKey);
  admDialogSuite->EndModal(admItemSuite->GetDialog(i), item::kDone, 0);
}

void onReplace(ADMItemRef i, ADMNotifierRef n) {
  if (userChanged(i, n)) replace(false);
}
void onReplaceAll(ADMItemRef i, ADMNotifierRef n) {
  if (userChanged(i, n)) replace(true);
}

ADMErr initialise(ADMDialogRef dialog) {
  // Must come first, since every item helper finds its item through this reference.
  gState.dialog = dialog;
  const MottlexPreferences& prefs = gState.plugin->prefs;
  setChecked(item::kProblemsOnly, prefs.findReplaceSourceProblemOnly);
  ReplacementFilter f;
  // The filter starts with both on, so stored values that are both off still give a valid pair:
  // Gray goes off, then turning Color off puts Gray back on.
  setGreySwitch(f, prefs.findReplaceIncludeGray);
  setColourSwitch(f, prefs.findReplaceIncludeColor);
  setChecked(item::kGrey, f.grey);
  setChecked(item::kColour, f.colour);
  setChecked(item::kNonRepeating, prefs.findReplaceIncludeNR);
  const std::pair<int32_t, ADMItemNotifyProc> notifiers[] = {
      {item::kProblemsOnly, onProblemsOnly},
      {item::kDocumentList, onDocumentList},
      {item::kGrey, onSwitch},
      {item::kColour, onSwitch},
      {item::kNonRepeating, onSwitch},
      {item::kCategory, onCategory},
      {item::kReplacementList, onReplacementList},
      {item::kFind, onFind},
      {item::kReplace, onReplace},
      {item::kReplaceAll, onReplaceAll}};
  for (const auto& [id, proc] : notifiers)
    if (ADMItemRef i = get(id)) admItemSuite->SetNotifyProc(i, proc);
  const std::pair<ADMItemDrawProc, ADMItemTrackProc> previews[] = {
      {drawDocumentPreview, trackDocumentPreview},
      {drawReplacementPreview, trackReplacementPreview}};
  // The index pairs each preview with its own draw and track procedures, so the order of
  // `previews` must match this choice.
  for (int32_t k = 0; k < 2; ++k)
    if (ADMItemRef preview = get(k == 0 ? item::kDocumentPreview : item::kReplacementPreview)) {
      admItemSuite->SetDrawProc(preview, previews[k].first);
      admItemSuite->SetMask(preview, kPreviewTrackMask);
      admItemSuite->SetTrackProc(preview, previews[k].second);
    }
  for (int32_t id : {item::kDocumentList, item::kReplacementList})
    if (ADMListRef list = listOf(id)) {
      admListSuite->SetEntryHeight(list, 20);
      admListSuite->SetDrawProc(list,
                                id == item::kDocumentList ? drawDocumentRow : drawReplacementRow);
    }
  if (ADMItemRef done = get(item::kDone)) admItemSuite->SetNotifyProc(done, onDone);
  fillDocumentList({}, 0);
  setCountText();
  // Comes before the replacement list, because it checks the kept category that the list is then
  // filtered by.
  fillCategoryPopup();
  fillReplacementList();
  // Hidden to begin with; showCurrentInstance brings them back when the first texture's instance
  // lies in a symbol.
  show(item::kSymbolLabel, false);
  show(item::kSymbolName, false);
  showCurrentInstance();
  restoreDialogPosition(dialog, kPositionKey);
  return 0;
}

}  // namespace

void runFindReplaceTextures(MottlexPlugin& plugin) {
  AppContextScope context(plugin.pluginRef);
  // Starts from a clean record, so no selection, stepping position or `replaced` flag carries over
  // from an earlier run.
  gState = FindReplaceState{};
  gState.plugin = &plugin;
  gState.textures = buildDocumentTextureList(textureLibrary(), false);
  gState.currentInstance.assign(gState.textures.size(), 0);
  // The earlier value is put back instead of plain false, so a caller that had already suspended
  // notifications finds them still suspended.
  const bool suspended = plugin.notificationsSuspended;
  plugin.notificationsSuspended = true;
  // Returns only when the dialog has ended, so `gState` and the reference to the plug-in are valid
  // for every callback.
  Eve::runModalLayout(plugin.pluginRef, "MXSeekswapTexturesDLOG", kLayout, initialise);
  plugin.notificationsSuspended = suspended;
  // Drops the dialog reference and the art handles, after which the item helpers find nothing and
  // do nothing.
  gState = FindReplaceState{};
  // The Texture panel's own filter sets the visible flags again.
  updateTextureVisibility(textureLibrary());
}

void installFindReplace(MottlexPlugin& plugin) {
  gCategory = kCategoryAll;
  // The hook captures the plug-in by reference and is stored in that same object, so it must not
  // be copied to anything that outlives it.
  plugin.hooks.runFindReplaceDialog = [&plugin] { runFindReplaceTextures(plugin); };
}

}  // namespace mottlex
