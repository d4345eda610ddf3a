#include "tintwell/shell/SelectCommands.h"

#include <cstring>
#include <vector>

#include "host/ActionSuites.h"
#include "host/CanvasSuites.h"
#include "host/EffectSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/Plugin.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/adjust/ArtContents.h"
#include "products/shared/artkit/ArtWalks.h"

const HostLayerSuite* sTintwellLayer = nullptr;

namespace tintwell {

namespace {

// The alpha bit of a raster colour space, and the spaces the image commands tell apart.
constexpr int16_t kAlphaBit = hostraster::kAlpha;
constexpr int16_t kNChannelSpace = 5;
// Raster flag of a one-bit image that the host colours with its fill.
constexpr uint16_t kColorizedOneBit = 0x2;
// The host enables the items by itself while a document is open: any art in it (all
// ones), with condition 0x40.
constexpr int32_t kAutoEnable = 1, kAnyArt = -1, kDocumentOpenCondition = 0x40;

// The art sets of one command, disposed of when it ends.
class ArtSet {
 public:
  ArtSet() = default;
  ArtSet(const ArtSet&) = delete;
  ArtSet& operator=(const ArtSet&) = delete;
  ~ArtSet() {
    if (set_ != nullptr) sAIArtSet->DisposeArtSet(&set_);
  }
  HostErr make() { return sAIArtSet->NewArtSet(&set_); }
  // Fills the set with the document's art of the listed types (no attribute condition); a
  // failure leaves it empty.
  void fillWithTypes(std::initializer_list<int16_t> types) {
    std::vector<HostMatchingArtSpec> specs;
    for (int16_t t : types) specs.push_back({t, 0, 0});
    if (sAIArtSet->MatchingArtSet(specs.data(), static_cast<int16_t>(specs.size()), set_) != 0)
      sAIArtSet->ClearArtSet(set_);
  }
  size_t size() const {
    size_t n = 0;
    return sAIArtSet->CountArtSet(set_, &n) == 0 ? n : 0;
  }
  HostArtHandle at(size_t i) const {
    HostArtHandle art = nullptr;
    return sAIArtSet->IndexArtSet(set_, i, &art) == 0 ? art : nullptr;
  }
  HostArtSet get() const { return set_; }

 private:
  HostArtSet set_ = nullptr;
};

void selectArt(HostArtHandle art) {
  sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

// The art and everything below it.
void selectDeeply(HostArtHandle art) {
  std::vector<HostArtHandle> pending{art};
  while (!pending.empty()) {
    HostArtHandle a = pending.back();
    pending.pop_back();
    selectArt(a);
    HostArtHandle child = nullptr;
    if (sAIArt->GetArtFirstChild(a, &child) != 0) continue;
    for (; child != nullptr;) {
      pending.push_back(child);
      if (sAIArt->GetArtSibling(child, &child) != 0) break;
    }
  }
}

bool hasAttribute(HostArtHandle art, int32_t which) {
  int32_t attr = 0;
  return sAIArt->GetArtUserAttr(art, which, &attr) == 0 && (attr & which) != 0;
}

int16_t artType(HostArtHandle art) {
  int16_t type = hostart::kUnknown;
  return sAIArt->GetArtType(art, &type) == 0 ? type : hostart::kUnknown;
}

// Undo and Redo texts of a command: "Undo " and "Redo " before its words.
void setUndoWords(const char* words) {
  if (sAIUndo != nullptr) pluginbase::setUndoRedoNames(words);
}

bool effectEntryIsTintwell(HostParserLiveEffect entry) {
  HostLiveEffectHandle effect = nullptr;
  if (sAIArtStyleParser->GetLiveEffectHandle(entry, &effect) != 0 || effect == nullptr)
    return false;
  return isTintwellLiveEffect(effect);
}

bool styleHasTintwellEffect(HostStyleParser parser) {
  HostParserLiveEffect entry = nullptr;
  for (int32_t i = 0, n = sAIArtStyleParser->CountPostEffects(parser); i < n; ++i)
    if (sAIArtStyleParser->GetNthPostEffect(parser, i, &entry) == 0 && effectEntryIsTintwell(entry))
      return true;
  for (int32_t i = 0, n = sAIArtStyleParser->CountPreEffects(parser); i < n; ++i)
    if (sAIArtStyleParser->GetNthPreEffect(parser, i, &entry) == 0 && effectEntryIsTintwell(entry))
      return true;
  for (int32_t f = 0, fields = sAIArtStyleParser->CountPaintFields(parser); f < fields; ++f) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, f, &field) != 0) continue;
    for (int32_t i = 0, n = sAIArtStyleParser->CountEffectsOfPaintField(field); i < n; ++i)
      if (sAIArtStyleParser->GetNthEffectOfPaintField(field, i, &entry) == 0 &&
          effectEntryIsTintwell(entry))
        return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- SMenuAction

HostErr SMenuAction::addToMenu() { return registerMenuItems(kSelectMenuGroup, recordsAction()); }

HostErr SMenuAction::addWithAutoUpdate() {
  const HostErr err = registerMenuItems(kSelectMenuGroup, recordsAction());
  if (err == 0 && item_ != nullptr)
    sAIMenu->UpdateMenuItemAutomatically(item_, kAutoEnable, kAnyArt, 0, 0, 0,
                                         kDocumentOpenCondition, 0);
  return err;
}

HostErr SMenuAction::registerMenuItems(const char* group, bool registerAction) {
  if (sAIMenu == nullptr) return qxadjust::code::kSuiteMissing;
  const char* name = getItemName();
  const char* text = getMenuText();
  if (name == nullptr || *name == '\0' || text == nullptr || *text == '\0')
    return qxadjust::code::kNameMissing;
  const pluginbase::HostString unicode = pluginbase::HostString::fromPlatform(text);
  HostMenuItemHandle item = nullptr;
  if (HostErr err = sAIMenu->AddMenuItem(gPlugin->pluginRef, name, group, unicode.get(), 0, &item))
    return err;
  setMenuItem(item, 0);
  if (!registerAction || sAIActionManager == nullptr) return 0;
  const char* title = getActionTitle();
  if (title == nullptr || *title == '\0') title = text;
  return sAIActionManager->RegisterActionEvent(name, title, 1, 0, nullptr, gPlugin->pluginRef, item,
                                               nullptr);
}

void SMenuAction::removeMenuItems() {
  for (int32_t i = 0; i < countMenuItems(); ++i)
    if (HostMenuItemHandle item = getMenuItem(i); item != nullptr) {
      sAIMenu->RemoveMenuItem(item);
      setMenuItem(nullptr, i);
    }
}

HostMenuItemHandle SMenuAction::getMenuItem(int32_t) const { return item_; }
void SMenuAction::setMenuItem(HostMenuItemHandle item, int32_t) { item_ = item; }
bool SMenuAction::ownsMenuItem(HostMenuItemHandle item) const {
  return item != nullptr && item == item_;
}
HostErr SMenuAction::notify(const HostNotifierMessage&) { return 0; }

// ---------------------------------------------------------------- selection

void clearSelectionByLayer() {
  if (sTintwellLayer == nullptr) return;
  int32_t count = 0;
  if (sTintwellLayer->CountLayers(&count) != 0) return;
  for (int32_t i = 0; i < count; ++i) {
    HostLayerHandle layer = nullptr;
    HostBool selected = 0;
    if (sTintwellLayer->GetNthLayer(i, &layer) != 0 ||
        sTintwellLayer->LayerHasSelectedArt(layer, &selected) != 0)
      continue;
    if (selected) sTintwellLayer->DeselectArtOnLayer(layer);
  }
}

bool isTintwellEffectName(const char* name) {
  return name != nullptr && std::strncmp(name, "Tintwell", 8) == 0;
}

bool isTintwellLiveEffect(HostLiveEffectHandle effect) {
  const char* name = nullptr;
  if (effect == nullptr || sAILiveEffect->GetLiveEffectName(effect, &name) != 0) return false;
  return isTintwellEffectName(name);
}

bool artHasTintwellEffect(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) == 0 && style != nullptr) {
    HostStyleParser parser = nullptr;
    if (sAIArtStyleParser->NewParser(&parser) == 0) {
      const bool found =
          sAIArtStyleParser->ParseStyle(parser, style) == 0 && styleHasTintwellEffect(parser);
      sAIArtStyleParser->DisposeParser(parser);
      if (found) {
        selectDeeply(art);
        return true;
      }
    }
  }
  const int16_t type = artType(art);
  if (type != hostart::kGroup && type != hostart::kCompoundPath) return false;
  HostArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(art, &child) != 0) return false;
  while (child != nullptr) {
    artHasTintwellEffect(child);
    if (sAIArt->GetArtSibling(child, &child) != 0) break;
  }
  return false;
}

// ---------------------------------------------------------------- images

HostErr SBitmapSelector::go() {
  clearSelectionByLayer();
  ArtSet set;
  if (HostErr err = set.make()) return err;
  set.fillWithTypes({hostart::kRaster});
  int32_t selected = 0;
  for (size_t i = 0, n = set.size(); i < n; ++i) {
    HostArtHandle art = set.at(i);
    HostRasterRecord record{};
    if (art == nullptr || sAIRaster->GetRasterInfo(art, &record) != 0) continue;
    if (!matchesRaster(art, record)) continue;
    selectArt(art);
    ++selected;
  }
  if (selected > 0) setUndoTexts();
  return 0;
}

bool SRGBBitmapSelector::matchesRaster(HostArtHandle, const HostRasterRecord& record) const {
  return (record.colorSpace & ~kAlphaBit) == hostraster::kRGB;
}
void SRGBBitmapSelector::setUndoTexts() const { setUndoWords("Select RGB Images"); }

bool SCMYKBitmapSelector::matchesRaster(HostArtHandle, const HostRasterRecord& record) const {
  return (record.colorSpace & ~kAlphaBit) == hostraster::kCMYK;
}
void SCMYKBitmapSelector::setUndoTexts() const { setUndoWords("Select CMYK Images"); }

bool SGrayBitmapSelector::matchesRaster(HostArtHandle, const HostRasterRecord& record) const {
  return (record.colorSpace & ~kAlphaBit) == hostraster::kGrey;
}
void SGrayBitmapSelector::setUndoTexts() const { setUndoWords("Select Gray Images"); }

bool SColGrayBitmapSelector::matchesRaster(HostArtHandle raster,
                                           const HostRasterRecord& record) const {
  if (record.colorSpace != hostraster::kGrey &&
      record.colorSpace != (hostraster::kGrey | kAlphaBit))
    return false;
  if (record.bitsPerPixel == 1 && (record.flags & kColorizedOneBit) == 0) return false;
  HostPathStyle style{};
  if (sAIPathStyle->GetPathStyle(raster, &style, nullptr) != 0) return false;
  return style.fillPaint != 0;
}
void SColGrayBitmapSelector::setUndoTexts() const { setUndoWords("Select Colorized Images"); }

bool SNChannelBitmapSelector::matchesRaster(HostArtHandle, const HostRasterRecord& record) const {
  return (record.colorSpace & ~kAlphaBit) == kNChannelSpace;
}
void SNChannelBitmapSelector::setUndoTexts() const { setUndoWords("Select NChannel Images"); }

// ---------------------------------------------------------------- effects and spots

HostErr SEffectsSelector::go() {
  clearSelectionByLayer();
  ArtSet set;
  if (HostErr err = set.make()) return err;
  set.fillWithTypes({hostart::kGroup, hostart::kPath, hostart::kCompoundPath,
                     qxartkit::arttype::kTextFrame, qxartkit::arttype::kMesh, hostart::kRaster});
  int32_t examined = 0;
  for (size_t i = 0, n = set.size(); i < n; ++i) {
    HostArtHandle art = set.at(i);
    if (art == nullptr) continue;
    artHasTintwellEffect(art);
    ++examined;
  }
  if (examined > 0) setUndoWords("Select Tintwell Effects");
  return 0;
}

bool SSpotSelector::selectIfSpotContent(HostArtHandle art) {
  uint16_t types = 0, colors = 0;
  qxadjust::classifyArtContents(context_, art, types, colors);
  if ((colors & qxadjust::content::kSpotColor) == 0) return false;
  selectDeeply(art);
  return true;
}

HostErr SSpotSelector::go() {
  clearSelectionByLayer();
  // The visible, unlocked art in document order, kept in a list of its own: adding to a
  // host set one by one searches the set each time.
  std::vector<HostArtHandle> shown;
  {
    ArtSet all;
    if (HostErr err = all.make()) return err;
    all.fillWithTypes({hostart::kAny});
    for (size_t i = 0, n = all.size(); i < n; ++i) {
      HostArtHandle art = all.at(i);
      if (art == nullptr || hasAttribute(art, hostart::kHidden) ||
          hasAttribute(art, hostart::kLocked))
        continue;
      bool hiddenAbove = false;
      for (HostArtHandle p = art; !hiddenAbove;) {
        HostArtHandle parent = nullptr;
        if (sAIArt->GetArtParent(p, &parent) != 0 || parent == nullptr) break;
        hiddenAbove =
            hasAttribute(parent, hostart::kHidden) || hasAttribute(parent, hostart::kLocked);
        p = parent;
      }
      if (!hiddenAbove) shown.push_back(art);
    }
  }
  int32_t examined = 0;
  for (HostArtHandle art : shown) {
    HostBool layerGroup = 0;
    if (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) continue;
    selectIfSpotContent(art);
    ++examined;
  }
  if (examined > 0) setUndoWords("Select Spot Colors");
  return 0;
}

SelectCommands makeSelectCommands(qxadjust::AdjustContext& context) {
  return {std::make_unique<SSpotSelector>(context),   std::make_unique<SRGBBitmapSelector>(),
          std::make_unique<SCMYKBitmapSelector>(),    std::make_unique<SGrayBitmapSelector>(),
          std::make_unique<SColGrayBitmapSelector>(), std::make_unique<SNChannelBitmapSelector>(),
          std::make_unique<SEffectsSelector>()};
}

}  // namespace tintwell
