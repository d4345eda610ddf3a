#include "pathmend/pathops/ActiveContent.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/DictionarySuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

const HostExpandSuite* sAIExpand = nullptr;

namespace {

constexpr int kMaxPasses = 10;
// Expansion of plug-in art, locked objects included.
constexpr int32_t kExpandPluginArt = 0x1;
constexpr int32_t kExpandLockedObjects = 0x100;

// The notes the maker's effects and tools leave on their result art, in the order they
// are tried.
constexpr std::array<std::u16string_view, 9> kMakerNotes = {u"QXVE1BlockShadow",
                                                            u"QXVE1BlockConsumingShadow",
                                                            u"QXVE1Offset",
                                                            u"QXVE1Architect",
                                                            u"QXVE1Splatter",
                                                            u"QXMakeShape_",
                                                            u"QXTransformStartEndPath",
                                                            u"QXTransformRotatePath",
                                                            u"QXTransformScalePath"};


// The art's dictionary, held until the holder goes.
class ArtDictionary {
 public:
  explicit ArtDictionary(HostArtHandle art) {
    if (sAIDictionary != nullptr && art != nullptr && sAIArt->HasDictionary(art) != 0 &&
        sAIArt->GetDictionary(art, &dictionary_) != 0)
      dictionary_ = nullptr;
  }
  ~ArtDictionary() {
    if (dictionary_ != nullptr && sAICountedObject != nullptr)
      sAICountedObject->Release(dictionary_);
  }
  ArtDictionary(const ArtDictionary&) = delete;
  ArtDictionary& operator=(const ArtDictionary&) = delete;
  bool holds(const char* key) const {
    return dictionary_ != nullptr && sAIDictionary->IsKnown(dictionary_, sAIDictionary->Key(key));
  }
  bool erase(const char* key) {
    return holds(key) && sAIDictionary->DeleteEntry(dictionary_, sAIDictionary->Key(key)) == 0;
  }
  HostDictionaryRef get() const { return dictionary_; }

 private:
  HostDictionaryRef dictionary_ = nullptr;
};

bool expandAppearance(HostArtHandle& art) {
  if (sAIArtStyle == nullptr || !hasMakerLiveEffect(art)) return false;
  HostArtHandle expanded = nullptr;
  if (sAIArtStyle->ExpandAppearance(art, &expanded) != 0) return false;
  if (expanded != nullptr) art = expanded;
  return true;
}

bool expandMakerPluginGroup(HostArtHandle art) {
  return sAIExpand != nullptr && isMakerPluginArt(art) &&
         sAIExpand->Expand(art, kExpandPluginArt | kExpandLockedObjects, 0) == 0;
}

// Art that still exists (an opacity mask's art lies in no layer list, so the host's layer
// search would not find it).
bool valid(HostArtHandle art) {
  int16_t type = 0;
  return art != nullptr && sAIArt->GetArtType(art, &type) == 0;
}

// One pass over the tree, the innermost first.
bool removeActiveContentOnce(HostArtHandle& root, bool withRoot) {
  std::vector<HostArtHandle> list;
  if (withRoot) list.push_back(root);
  walkArtTree(root, list);
  bool changed = false;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    HostArtHandle art = *it;
    if (!valid(art)) continue;  // gone with an expansion of something inside it
    const bool isRoot = art == root;
    changed |= stripNodecraftMarkers(art);
    if (expandAppearance(art)) {
      changed = true;
      if (isRoot) root = art;
    }
    changed |= expandMakerEffectArt(art);
    if (expandMakerPluginGroup(art)) changed = true;
  }
  return changed;
}

// The document's layers, sublayers included, in preorder.
std::vector<HostLayerHandle> allLayers() {
  std::vector<HostLayerHandle> out;
  HostLayerHandle layer = nullptr;
  if (sAILayer == nullptr || sAILayer->GetFirstLayer(&layer) != 0) return out;
  while (layer != nullptr) {
    out.push_back(layer);
    HostLayerHandle next = nullptr;
    if (sAILayer->GetNextPreorderLayer(layer, &next) != 0) break;
    layer = next;
  }
  return out;
}

HostArtHandle firstArtOf(HostLayerHandle layer) {
  HostArtHandle art = nullptr;
  return sAIArt->GetFirstArtOfLayer(layer, &art) == 0 ? art : nullptr;
}

std::vector<HostArtHandle> documentArtLastFirst() {
  std::vector<HostArtHandle> all = allDocumentArt();
  return {all.rbegin(), all.rend()};
}

}  // namespace

bool stripNodecraftMarkers(HostArtHandle art) {
  ArtDictionary dictionary(art);
  bool removed = dictionary.erase("NodecraftMF");
  removed |= dictionary.erase("NodecraftKC");
  return removed;
}

bool expandMakerEffectArt(HostArtHandle art) {
  const std::u16string note = artNote(art);
  if (note.empty()) return false;
  for (std::u16string_view mark : kMakerNotes)
    if (note == mark) return sAIArt->DeleteNote(art) == 0;
  return false;
}

int32_t flattenMirrorMarkers(HostLayerHandle layer) {
  if (layer == nullptr || sAILayer == nullptr) return 0;
  for (HostLayerHandle parent = nullptr;
       sAILayer->GetLayerParent(layer, &parent) == 0 && parent != nullptr; parent = nullptr)
    layer = parent;
  const HostArtHandle root = firstArtOf(layer);
  if (root == nullptr) return 0;
  std::vector<HostArtHandle> list{root};
  walkArtTree(root, list);
  int32_t freed = 0;
  for (HostArtHandle art : list) {
    ArtDictionary dictionary(art);
    if (!dictionary.holds("RFMirroredv1")) continue;
    // Which side the copy mirrors (1 or 2; a failed read or a value out of range is held
    // to the nearer one) decides nothing once the axis is gone: the mark goes either way.
    if (!dictionary.erase("RFMirroredv1")) continue;
    sAIArt->SetArtUserAttr(art, hostart::kLocked, 0);
    ++freed;
  }
  return freed;
}

namespace {

// The passes over one tree; `art` follows its root when an expansion replaced it.
bool removeActiveContentTracked(HostArtHandle& art, bool withRoot) {
  bool changed = false;
  for (int pass = 0; pass < kMaxPasses && valid(art); ++pass) {
    if (!removeActiveContentOnce(art, pass == 0 && withRoot)) break;
    changed = true;
  }
  return changed;
}

// Each symbol's definition made plain through a copy, which becomes the definition when it
// changed and is then disposed of.
bool removeSymbolsActiveContent() {
  const HostSymbolSuite* symbols = qxartkit::sAISymbol;
  int32_t n = 0;
  if (symbols == nullptr || symbols->CountSymbols(&n) != 0) return false;
  bool changed = false;
  for (int32_t i = 0; i < n; ++i) {
    HostPatternHandle symbol = nullptr;
    HostArtHandle definition = nullptr, copy = nullptr;
    if (symbols->GetNthSymbol(i, &symbol) != 0 ||
        symbols->GetSymbolDefinition(symbol, &definition) != 0 || definition == nullptr ||
        sAIArt->DuplicateArt(definition, hostart::kPlaceAboveAll, nullptr, &copy) != 0 ||
        copy == nullptr)
      continue;
    if (removeActiveContentTracked(copy, true) && valid(copy) &&
        symbols->SetSymbolDefinition(symbol, copy) == 0)
      changed = true;
    if (valid(copy)) sAIArt->DisposeArt(copy);
  }
  return changed;
}

}  // namespace

bool removeActiveContent(HostArtHandle art, bool withRoot) {
  return removeActiveContentTracked(art, withRoot);
}

ActiveContentRemoval removeDocumentActiveContent() {
  ActiveContentRemoval result;
  for (HostLayerHandle layer : allLayers()) {
    const HostArtHandle first = firstArtOf(layer);
    ArtDictionary dictionary(first);
    if (!dictionary.erase("ReflectaRF")) continue;
    result.changed = true;
    result.mirrorsFlattened = true;
    flattenMirrorMarkers(layer);
  }
  for (int round = 0; round < kMaxPasses; ++round) {
    bool changed = false;
    for (HostArtHandle art : documentArtLastFirst())
      if (valid(art)) changed |= expandAppearance(art);
    changed |= removeSymbolsActiveContent();
    // Opacity masks: a copy of the mask's art is tried first, so that a mask with nothing
    // live in it is left as it was.
    if (sAIMask != nullptr) {
      for (HostArtHandle art : documentArtLastFirst()) {
        HostMaskRef mask = nullptr;
        if (!valid(art) || sAIMask->GetMask(art, &mask) != 0 || mask == nullptr) continue;
        const HostArtHandle maskArt = sAIMask->GetArt(mask);
        sAIMask->Release(mask);
        if (maskArt == nullptr) continue;
        HostArtHandle probe = nullptr;
        if (sAIArt->DuplicateArt(maskArt, hostart::kPlaceAboveAll, nullptr, &probe) != 0 ||
            probe == nullptr)
          continue;
        const bool live = removeActiveContent(probe, true);
        sAIArt->DisposeArt(probe);
        if (live) changed |= removeActiveContent(maskArt, true);
      }
    }
    for (HostArtHandle art : documentArtLastFirst()) {
      if (!valid(art)) continue;
      if (isMakerPluginArt(art)) {
        changed |= expandMakerPluginGroup(art);
      } else {
        changed |= expandMakerEffectArt(art);
        changed |= stripNodecraftMarkers(art);
      }
    }
    if (!changed) break;
    result.changed = true;
  }
  return result;
}

}  // namespace pathmend
