#include "scatterly/playback/ApplySettings.h"

#include <algorithm>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/AIError.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "products/shared/SettingsFolders.h"
#include "products/shared/artkit/ArtWalks.h"
#include "scatterly/engine/LiveEffectParams.h"
#include "scatterly/engine/Randomize.h"
#include "scatterly/settings/SettingsFile.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly {

namespace {

using ArtList = std::vector<HostArtHandle>;

// The undo texts by kind; live effects name their type.
constexpr const char* kUndoTexts[kKindCount] = {
    "Scatterly Rotation",
    "Scatterly Scaling",
    "Scatterly Move (Horiz-Vert)",
    "Scatterly Move (Dist-Angle)",
    "Scatterly Stroke Weight",
    "Scatterly Opacity",
    "Scatterly Color",
    "Scatterly Stacking Order",
    nullptr,
};
constexpr const char* kNoEffectMessage =
    "None of the selected artwork has the specified live effect applied.";

// The document's targeted art, in the host's set order.
ArtList targetedArt() {
  ArtList arts;
  HostArtSet set = nullptr;
  if (sAIArtSet == nullptr || sAIArtSet->NewArtSet(&set) != 0) return arts;
  const HostMatchingArtSpec targeted{hostart::kAny, hostart::kTargeted, hostart::kTargeted};
  size_t count = 0;
  if (sAIArtSet->MatchingArtSet(&targeted, 1, set) == 0 && sAIArtSet->CountArtSet(set, &count) == 0)
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) arts.push_back(art);
    }
  sAIArtSet->DisposeArtSet(&set);
  return arts;
}

bool isLayerGroup(HostArtHandle art) {
  HostBool layer = 0;
  return sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0;
}

// The arts of `arts` whose key (parent or layer) is each of the keys in first-seen order
// with consecutive repeats dropped, shuffled together per key.
template <class Key>
void shuffleBy(const ArtList& arts, Key keyOf, ShuffleGenerator& generator) {
  using K = decltype(keyOf(arts.front()));
  std::vector<K> keys;
  for (HostArtHandle art : arts)
    if (const K k = keyOf(art); keys.empty() || keys.back() != k) keys.push_back(k);
  for (const K& k : keys) {
    ArtList same;
    for (HostArtHandle art : arts)
      if (keyOf(art) == k) same.push_back(art);
    shuffleStackingOrder(same, generator);
  }
}

void shuffleStacking(const ArtList& arts, const KindSettings& settings,
                     ShuffleGenerator& generator) {
  if (arts.size() < 2) return;
  ArtList nested, top;
  for (HostArtHandle art : arts) {
    if (isLayerGroup(art)) continue;
    (pluginbase::isInsideGroup(art) ? nested : top).push_back(art);
  }
  if (nested.size() >= 2) shuffleBy(nested, pluginbase::artParent, generator);
  if (top.size() < 2) return;
  if (settings.stacking_respect_layers != 0) {
    shuffleBy(
        top,
        [](HostArtHandle art) {
          HostLayerHandle layer = nullptr;
          sAIArt->GetLayerOfArt(art, &layer);
          return layer;
        },
        generator);
  } else {
    shuffleStackingOrder(top, generator);
  }
}

bool isGroup(HostArtHandle art) { return pluginbase::artType(art) == hostart::kGroup; }

// Sets a flag for one scope and gives it back on every way out.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

const char* applySettingsUndoText(const KindSettings& settings, std::string& storage) {
  if (settings.kind < 0 || settings.kind >= kKindCount) return "Scatterly";
  if (settings.kind != kLiveEffect) return kUndoTexts[settings.kind];
  const char* suffix = liveEffectUndoSuffix(settings.leparam_type);
  if (suffix == nullptr || *suffix == '\0') return nullptr;
  storage = std::string("Scatterly ") + suffix;
  return storage.c_str();
}

int32_t randomizeTargetedArt(PlaybackContext& context, const KindSettings& settings,
                             bool ignoreGrouping) {
  context.draws.reseed(static_cast<uint32_t>(context.seeds.nextRandomSeed()));
  const ArtList arts = targetedArt();
  RandomizeContext run{context.draws, context.seeds, context.documentScale,
                       context.documentColorModel, context.textAsCharacters};
  int32_t changed = 0;
  if (settings.kind == kStackingOrder) {
    shuffleStacking(arts, settings, context.shuffle);
  } else {
    for (HostArtHandle art : arts) {
      if (ignoreGrouping && isGroup(art)) {
        qxartkit::ArtList members;
        qxartkit::collectLeafArt(art, members);
        for (HostArtHandle member : members)
          if (!isGroup(member) && !pluginbase::isPathInCompound(member) &&
              applyRandomization(member, settings, run))
            ++changed;
      } else if (applyRandomization(art, settings, run)) {
        ++changed;
      }
    }
  }
  if (settings.kind == kLiveEffect && changed == 0 && admBasicSuite != nullptr)
    admBasicSuite->MessageAlert(kNoEffectMessage);
  std::string storage;
  if (const char* undo = applySettingsUndoText(settings, storage))
    pluginbase::setUndoRedoNames(undo);
  return changed;
}

bool applySettingsAction(PlaybackContext& context, int32_t kind, const std::string& name,
                         bool ignoreGrouping, bool textAsCharacters) {
  qxshared::OwnedFilePath file;
  if (!userSettingsFile(kind, name, file.get())) return false;
  QXFile stream;
  if (!stream.openForRead(file.get())) return false;
  KindSettings settings;
  if (readSettingsFile(settings, stream) != 0) return false;

  const FlagScope text(context.textAsCharacters, textAsCharacters);
  randomizeTargetedArt(context, settings, ignoreGrouping);
  return true;
}

}  // namespace scatterly
