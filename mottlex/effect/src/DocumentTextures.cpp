/*
 * Reads the texture effects out of the document's art and writes changed records back, one effect
 * at a time. The art walk gives the handles, collectTextureEditors gives copies of the records
 * with their locations, and commitTextureEffectInstance finds the same location again in a fresh
 * parse of the style. A commit replaces parameters and neither adds nor removes effects, so the
 * locations collected for an art still hold while its effects are written in turn. The library
 * state, the tool state and the plug-in object are shared with the dialogs.
 */
#include "mottlex/effect/DocumentTextures.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "mottlex/effect/TextureEffectDictionary.h"
#include "mottlex/effect/TextureEffectStyle.h"
#include "mottlex/effect/TexturePlacement.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace mottlex {

namespace {

constexpr int32_t kMissingLayout = 16021, kMismatchedLayout = 16022;
constexpr int32_t kWarningList = 5, kOk = 1, kReplaceAll = 2;
// kReplace is both the item that gets the notifier and the dialog result that means Replace.
constexpr int32_t kMismatchLayout = 16023, kMismatchMessage = 5, kApplyToAll = 3, kReplace = 2;

// The last element is not counted, so a name that fills the array without a terminator still ends
// inside it.
size_t nameLength(const TextureName& n) {
  size_t i = 0;
  while (i + 1 < n.size() && n[i] != 0) ++i;
  return i;
}
// What stands behind the terminator is ignored, so two arrays with different leftovers can hold
// the same name.
bool sameExactly(const TextureName& a, const TextureName& b) {
  const size_t n = nameLength(a);
  return n == nameLength(b) &&
         std::equal(a.begin(), a.begin() + static_cast<ptrdiff_t>(n), b.begin());
}
// Folds A to Z only: "PAPER" equals "paper", but an accented capital stays different from its
// small letter.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
// The terminator is compared like a character: "Ink" and "Inks" differ at the fourth place, and
// neither string is read past its end.
bool sameCaseless(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (folded(*a) != folded(*b)) return false;
    if (*a == 0) return true;
  }
}
// Orders by folded code unit, a prefix first because its terminator is the lowest value. Names
// that differ only in case are neither less nor greater, which leaves their order to the stable
// sort.
bool lessCaseless(const TextureName& a, const TextureName& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = folded(a[i]), y = folded(b[i]);
    if (x != y) return x < y;
    if (x == 0) return false;
  }
  return false;
}

std::vector<HostArtHandle> allArt() { return artListOf(collectAllArt); }

// Appends each child before what is inside it, to any depth. `art` itself is not added, so the
// caller adds it first.
void collectBelow(HostArtHandle art, std::vector<HostArtHandle>& out) {
  for (HostArtHandle child : pluginbase::artChildren(art)) {
    out.push_back(child);
    collectBelow(child, out);
  }
}

void fillNames(ADMDialogRef dialog, const std::vector<TextureName>& names) {
  ADMItemRef item = admDialogSuite->GetItem(dialog, kWarningList);
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  if (list == nullptr) return;
  for (size_t i = 0; i < names.size(); ++i) {
    ADMEntryRef entry = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    admEntrySuite->SetTextW(entry, names[i].data());
  }
}

// Returns the dialog's result, or -1 without the plug-in, which is neither kOk nor kReplaceAll.
int32_t runWarning(const char* name, int32_t layout, const std::vector<TextureName>& names) {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return -1;
  return Eve::runModalLayout(p->pluginRef, name, layout, [&names](ADMDialogRef dialog) -> ADMErr {
    fillNames(dialog, names);
    return 0;
  });
}

// The Texture Mismatch dialog's Replace keeps the checkbox before the dialog closes.
void keepApplyToAll(ADMItemRef replace, ADMNotifierRef notifier) {
  ADMItemRef check = admDialogSuite->GetItem(admItemSuite->GetDialog(replace), kApplyToAll);
  if (MottlexPlugin* p = plugin(); p != nullptr && check != nullptr)
    p->mismatchApplyToAll = admItemSuite->GetBooleanValue(check) != 0;
  admItemSuite->DefaultNotify(replace, notifier);
}

// The result starts as the input, so without the suite the conversion is the identity; harden does
// the same.
HostRealPoint soften(HostRealPoint hard) {
  HostRealPoint soft = hard;
  if (sMXHardSoft != nullptr) sMXHardSoft->SoftenPoint(&hard, &soft);
  return soft;
}
HostRealPoint harden(HostRealPoint soft) {
  HostRealPoint hard = soft;
  if (sMXHardSoft != nullptr) sMXHardSoft->HardenPoint(&soft, &hard);
  return hard;
}

}  // namespace

// Needs the texture in the library, since its pixel size and its repeating flag decide the cover.
// On false the editor's record is as it was.
bool recomputeTextureGeometry(HostArtHandle art, TextureEditor& editor, bool writeBack) {
  const TextureLibraryState& library = textureLibrary();
  TextureEffectParams& r = editor.record;
  const int32_t found = findLibraryTexture(library, r.hash, r.name.data());
  HostRealRect b{};
  constexpr int32_t kVisibleBounds = 0x8;
  if (found < 0 || sAIArt->GetArtTransformBounds(art, nullptr, kVisibleBounds, &b) != 0)
    return false;
  const TextureLibraryEntry& entry = *library.entries[static_cast<size_t>(found)];
  const MottlexPlugin* p = plugin();
  const double documentScale = p != nullptr && p->documentScale > 0 ? p->documentScale : 1;
  // The preference is in points and the bounds are in document units: a padding of 1 at a document
  // scale of 10 adds 0.1.
  const double padding = p != nullptr ? p->prefs.paddingValue / documentScale : 0;
  // The cover is worked out on a copy, so the record changes only once the clamped result proves
  // different.
  TextureCover cover{r.centerX, r.centerY, r.abspos, r.scale, r.rotation};
  if (!coverArtWithTexture(cover, {b.left, b.top, b.right, b.bottom}, padding, entry.width,
                           entry.height, entry.repeating, soften, harden))
    return false;
  // An art far larger than its texture is covered as far as the largest scale a document
  // keeps reaches (what would be written beyond it reads back as that scale).
  const double scale = clampTextureScale(cover.scale, textureScaleRange(documentScale), r.scale);
  // Compared again because the clamp can undo the change: when the scale is already the largest
  // and only a larger one was wanted, nothing is left to write.
  if (cover.centerX == r.centerX && cover.centerY == r.centerY && scale == r.scale) return false;
  r.centerX = cover.centerX;
  r.centerY = cover.centerY;
  r.scale = scale;
  if (writeBack) commitTextureEffectInstance(art, editor.location, r);
  return true;
}

std::vector<HostArtHandle> collectTexturableArt() {
  std::vector<HostArtHandle> out = allArt();
  // The art of opacity masks, which the matching art leaves out.
  const size_t walked = out.size();
  for (size_t i = 0; i < walked && sMXMask != nullptr; ++i) {
    HostMaskRef mask = nullptr;
    if (sMXMask->GetMask(out[i], &mask) != 0 || mask == nullptr) continue;
    HostArtHandle art = sMXMask->GetArt(mask);
    // The mask reference is given back on every path once the art is taken from it, also when that
    // art is null.
    sMXMask->Release(mask);
    if (art == nullptr) continue;
    out.push_back(art);
    collectBelow(art, out);
  }
  // The symbols' definitions, which live outside the document's tree, and what is in them.
  int32_t symbols = 0;
  // A failed count is treated as no symbols. Without the suite the count stays 0 as well, so the
  // loop below does not touch the null pointer.
  if (sMXSymbol != nullptr && sMXSymbol->CountSymbols(&symbols) != 0) symbols = 0;
  for (int32_t i = 0; i < symbols; ++i) {
    HostPatternHandle symbol = nullptr;
    HostArtHandle definition = nullptr;
    // A symbol that cannot be read is passed over and the rest are still collected.
    if (sMXSymbol->GetNthSymbol(i, &symbol) != 0 ||
        sMXSymbol->GetSymbolDefinition(symbol, &definition) != 0 || definition == nullptr)
      continue;
    std::vector<HostArtHandle> inside;
    collectLeafArt(definition, inside);
    out.push_back(definition);
    out.insert(out.end(), inside.begin(), inside.end());
  }
  return out;
}

std::vector<TextureEditor> collectTextureEditors(HostArtHandle art) {
  std::vector<TextureEditor> out;
  // A style without live effects holds no texture: most art is answered without parsing.
  HostArtStyleHandle handle = nullptr;
  if (art == nullptr || sAIArtStyle == nullptr || pluginbase::artStyleQuery(art, handle) != 0 ||
      handle == nullptr)
    return out;
  // Starts as "has effects", so when the query is not offered or fails the style is parsed rather
  // than taken as empty.
  HostBool effects = 1;
  if (sAIArtStyle->ArtStyleHasEffects != nullptr &&
      sAIArtStyle->ArtStyleHasEffects(handle, &effects) == 0 && effects == 0)
    return out;
  const qxshared::ParsedStyle style(art, handle);
  if (!style.parseable()) return out;
  // Fetched once for the art and used for each of its effects, whose absent keys then read alike.
  const TextureEffectDefaults defaults = currentTextureEffectDefaults();
  for (const TextureEffectEntry& e : textureEffectEntries(style.parser())) {
    TextureEditor editor;
    editor.location = e.location;
    editor.visible = sAIArtStyleParser->IsEffectVisible(e.entry) != 0;
    HostDictionaryRef params = nullptr;
    // An effect whose parameters cannot be had still gets an editor, with the record as
    // constructed, so the list has one editor for each texture effect.
    if (sAIArtStyleParser->GetLiveEffectParams(e.entry, &params) == 0 && params != nullptr) {
      readTextureEffectParams(params, editor.record, textureLibrary(), defaults);
      // The dictionary came with a reference of its own, which is given back once the fields are
      // copied into the record.
      if (sAICountedObject != nullptr) sAICountedObject->Release(params);
    }
    out.push_back(editor);
  }
  return out;
}

bool commitTextureEffectInstance(HostArtHandle art, TextureEffectLocation location,
                                 const TextureEffectParams& record) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  // The copy is what gets edited; leaving before apply() drops the edits and the art keeps its
  // style.
  if (!style.reparseCopy()) return false;
  bool written = false;
  for (const TextureEffectEntry& e : textureEffectEntries(style.parser())) {
    // Kind and index together name the place. An index alone can occur in the pre-effects, the
    // paint fields and the post-effects.
    if (e.location.kind != location.kind || e.location.index != location.index) continue;
    HostDictionaryRef params = nullptr;
    if (sAIArtStyleParser->GetLiveEffectParams(e.entry, &params) != 0 || params == nullptr) break;
    // The dictionary is filled first and then set on the entry. If filling fails, the entry is not
    // set and the style is not applied.
    written = writeTextureEffectParams(record, params) == 0 &&
              sAIArtStyleParser->SetLiveEffectParams(e.entry, params) == 0;
    if (sAICountedObject != nullptr) sAICountedObject->Release(params);
    break;
  }
  if (!written || !style.apply()) return false;
  // Set only after the style was applied, so a failed write does not make the plug-in ignore
  // notifications that have another cause.
  if (MottlexPlugin* p = plugin())
    p->notificationSkips = pluginbase::artType(art) == hostart::kGroup ? 1 : 2;
  return true;
}

std::vector<DocumentTextureEntry> buildDocumentTextureList(const TextureLibraryState& library,
                                                           bool withHidden) {
  DocumentTextureGrouping grouping;
  for (HostArtHandle art : collectTexturableArt()) {
    if (!withHidden && pluginbase::isArtOrAncestorHidden(art)) continue;
    for (const TextureEditor& e : collectTextureEditors(art)) grouping.add(art, e.record);
  }
  std::vector<DocumentTextureEntry> entries = grouping.take();
  // The sort is stable, so entries whose names are equal without case, such as one name with two
  // digests, stay in the order they first appeared.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DocumentTextureEntry& a, const DocumentTextureEntry& b) {
                     return lessCaseless(a.name, b.name);
                   });
  for (DocumentTextureEntry& e : entries) {
    // An entry found here gets neither flag, even if the library has the pixels under another
    // name; checkOpenedDocumentTextures deals with that case.
    if (findLibraryTexture(library, e.hash, e.name.data()) >= 0) continue;
    (findLibraryTextureByName(library, e.name.data()) >= 0 ? e.mismatched : e.missing) = true;
  }
  return entries;
}

std::vector<TextureName> collectDocumentTextureNames() {
  std::vector<TextureName> names;
  std::unordered_set<std::u16string> seen;
  for (HostArtHandle art : collectTexturableArt())
    for (const TextureEditor& e : collectTextureEditors(art)) {
      const TextureName& name = e.record.name;
      // The insertion succeeds only for a name not seen before, which keeps the first appearance
      // and its order.
      if (seen.emplace(name.data(), nameLength(name)).second) names.push_back(name);
    }
  return names;
}

size_t renameTextureInDocument(const char16_t* from, const TextureName& to) {
  size_t changed = 0;
  for (HostArtHandle art : allArt())
    for (const TextureEditor& e : collectTextureEditors(art)) {
      if (!sameCaseless(e.record.name.data(), from)) continue;
      // The whole record is written back, so it starts as a copy and only the name differs; the
      // digest and the placement stay.
      TextureEffectParams record = e.record;
      record.name = to;
      // Only writes that succeeded count, and the undo step below depends on that count.
      if (commitTextureEffectInstance(art, e.location, record)) ++changed;
    }
  // The renaming is part of opening the document, not a step of its own.
  if (changed > 0 && sAIUndo != nullptr) sAIUndo->SetSilent(1);
  return changed;
}

bool showMismatchOptions() {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return false;
  AppContextScope context(p->pluginRef);
  TextureLibraryState& library = textureLibrary();
  // A copy, because the library's current name is overwritten further down.
  const TextureName shown = library.currentName;
  // Cleared on each run. Only the Replace notifier sets it, so an earlier answer cannot carry
  // over.
  p->mismatchApplyToAll = false;
  const int32_t result = Eve::runModalLayout(
      p->pluginRef, "MismatchOptionsDLOG", kMismatchLayout,
      [&shown](ADMDialogRef dialog) -> ADMErr {
        std::u16string text = u"This texture (";
        text.append(shown.data(), nameLength(shown));
        text += u") does not match the texture of the same name in your library.";
        if (ADMItemRef message = admDialogSuite->GetItem(dialog, kMismatchMessage))
          admItemSuite->SetTextW(message, text.c_str());
        if (ADMItemRef check = admDialogSuite->GetItem(dialog, kApplyToAll))
          admItemSuite->SetBooleanValue(check, false);
        if (ADMItemRef replace = admDialogSuite->GetItem(dialog, kReplace))
          admItemSuite->SetNotifyProc(replace, keepApplyToAll);
        return 0;
      });
  if (result != kReplace) return false;
  TextureToolState& tool = textureToolState();
  TextureToolTarget* target = tool.current();
  TextureEditor* current = target != nullptr ? target->current() : nullptr;
  // The current effect's name goes before the panel's. It is copied because the record it comes
  // from is overwritten in the single case below.
  const TextureName name = current != nullptr ? current->record.name : shown;
  const int32_t found = findLibraryTextureByName(library, name.data());
  // Left before the first assignment, so without a library texture of that name the panel and the
  // document stay as they are.
  if (found < 0) return false;
  const TextureLibraryEntry& texture = *library.entries[static_cast<size_t>(found)];
  // The panel's record and the library's current texture change together, so both name the texture
  // that was put in.
  tool.panelRecord.hash = library.currentDigest = texture.digest;
  tool.panelRecord.name = library.currentName = texture.name;
  if (p->mismatchApplyToAll) {
    for (HostArtHandle art : collectTexturableArt())
      for (const TextureEditor& e : collectTextureEditors(art)) {
        // The name already matches exactly, so only the digest has to change. The current effect
        // is reached through its art like the others; its record in the tool is not updated here.
        if (!sameExactly(e.record.name, name)) continue;
        TextureEffectParams record = e.record;
        record.hash = texture.digest;
        commitTextureEffectInstance(art, e.location, record);
      }
  } else if (current != nullptr) {
    // The tool's own record is changed first and then written, so memory and art agree when the
    // write succeeds.
    current->record.hash = texture.digest;
    current->record.name = texture.name;
    commitTextureEffectInstance(target->art, current->location, current->record);
  }
  return true;
}

// Names are settled first, then missing textures are reported, then mismatched ones. Hidden art is
// included.
void checkOpenedDocumentTextures() {
  TextureLibraryState& library = textureLibrary();
  std::vector<TextureName> missing, mismatched;
  // The list is complete before the loop starts and holds its own copies of the names, so the
  // renames made inside do not disturb it.
  for (const DocumentTextureEntry& e : buildDocumentTextureList(library, true)) {
    const int32_t found = findLibraryTexture(library, e.hash, e.name.data());
    if (found >= 0) {
      const TextureName& own = library.entries[static_cast<size_t>(found)]->name;
      // If an effect says "Linen" and the library has its pixels as "Paper", effects that say
      // "Linen" are renamed to "Paper". An exact match is skipped.
      if (!sameExactly(own, e.name)) renameTextureInDocument(e.name.data(), own);
    } else {
      (e.mismatched ? mismatched : missing).push_back(e.name);
    }
  }
  if (!missing.empty()) {
    if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    const int32_t result = runWarning("MissingTexturesWarningDLOG", kMissingLayout, missing);
    // Leaving it any other way than OK goes on to find and replace them.
    MottlexPlugin* p = plugin();
    // The plug-in is tested as well, because runWarning's -1 also differs from kOk, and the hook
    // may be empty.
    if (result != kOk && p != nullptr && p->hooks.runFindReplaceDialog)
      p->hooks.runFindReplaceDialog();
  }
  if (!mismatched.empty() &&
      runWarning("MismatchedTexturesWarningDLOG", kMismatchedLayout, mismatched) == kReplaceAll) {
    for (HostArtHandle art : collectTexturableArt())
      for (const TextureEditor& e : collectTextureEditors(art)) {
        // Each name is looked up in the library again at this point, and one without a texture is
        // passed over. That also keeps the index below from being negative when it is cast.
        const auto name =
            std::find_if(mismatched.begin(), mismatched.end(), [&](const TextureName& n) {
              return sameExactly(n, e.record.name) &&
                     findLibraryTextureByName(library, n.data()) >= 0;
            });
        if (name == mismatched.end()) continue;
        // Only the digest is replaced, so scale, position and the other settings of the effect are
        // kept.
        TextureEffectParams record = e.record;
        record.hash =
            library.entries[static_cast<size_t>(findLibraryTextureByName(library, name->data()))]
                ->digest;
        commitTextureEffectInstance(art, e.location, record);
      }
  }
}

}  // namespace mottlex
