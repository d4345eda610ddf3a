/*
 * Reads and changes the instances of one live effect in the styles of the targeted or selected
 * art, for the effects' panels. Targets are gathered first, keeping art that carries the effect,
 * and a callback then reads or writes the parameters of the instance at a given index. Style edits
 * go through a parsed copy of the style and reach the art only when that copy is applied. Other
 * functions turn an expanded effect into separate paths, set the selection, and change seeds and
 * swatch colours.
 */
#include "vestora/effect_panels/StyleInstancePanel.h"

#include <algorithm>
#include <ctime>

#include <boost/random/mersenne_twister.hpp>

#include "host/PluginGroupSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/effect_panels/PanelTargets.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtNotes.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora::styleinstances {

namespace {

// Seeded once from the clock in seconds, then shared by the calls of nextRandomSeed, which each
// advance it.
boost::random::mt19937 gSeeds{static_cast<uint32_t>(std::time(nullptr))};

int32_t instanceCount(HostLiveEffectHandle effect, HostArtHandle art) {
  int32_t total = 0, pre = 0;
  qxshared::countEffectInstances(art, effect, total, pre);
  return total;
}

// The host's expansion of `art` in its place, through the expand suite held for this call
// alone (another plug-in's suite: false when the host has none to give).
bool expandInPlace(HostArtHandle art) {
  const HostExpandSuite* expand = nullptr;
  const ImportSuite row =
      QX_IMPORT_SUITE(HostExpandSuite::kName, HostExpandSuite::kVersion, expand);
  // Once acquired, the suite must be released on the way out whether or not the expansion worked,
  // so the result is kept until after the release.
  if (SuiteSet::acquireRow(row) != 0) return false;
  const bool expanded = expand->Expand(art, 0, 0) == 0;
  static_cast<void>(SuiteSet::releaseRow(row));
  return expanded;
}

}  // namespace

// Appends to `targets` without emptying it. True means that some art was targeted, even if none of
// it carries the effect; the caller tells the two cases apart by looking at `targets`.
bool collectTargets(HostLiveEffectHandle effect, std::vector<HostArtHandle>& targets,
                    int32_t& largest) {
  largest = 0;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  if (!set) return false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    const int32_t total = instanceCount(effect, art);
    if (total <= 0) continue;
    targets.push_back(art);
    largest = std::max(largest, total);
  }
  sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

std::vector<HostArtHandle> writeToTargets(
    HostLiveEffectHandle effect, int32_t index,
    const std::function<void(HostArtHandle, int32_t)>& write) {
  std::vector<HostArtHandle> targets, written;
  int32_t largest = 0;
  collectTargets(effect, targets, largest);
  for (HostArtHandle art : targets) {
    // Targets may hold different numbers of instances. With index 1, art with two instances is
    // written and art with one is skipped and left out of the answer.
    if (instanceCount(effect, art) <= index) continue;
    write(art, index);
    written.push_back(art);
  }
  return written;
}

void readInstances(HostLiveEffectHandle effect, HostArtHandle art, int32_t index,
                   const std::function<void(HostDictionaryRef)>& read) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return;
  const int32_t total = instanceCount(effect, art);
  // A negative index reads all instances. Otherwise the loop runs once at most: with index 2 and
  // total 5 it reads 2 and stops at 3, and with index 5 it does not start.
  for (int32_t n = index < 0 ? 0 : index; n < total && (index < 0 || n == index); ++n) {
    HostParserLiveEffect entry = qxshared::findEffectInstance(style.parser(), effect, n);
    HostDictionaryRef dictionary = nullptr;
    if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &dictionary) != 0 || !dictionary)
      continue;
    read(dictionary);
    // The dictionary came with a reference of its own, which is given back after the callback;
    // `read` must not keep the bare pointer.
    sAICountedObject->Release(dictionary);
  }
}

bool rewriteInstance(HostLiveEffectHandle effect, HostArtHandle art, int32_t n,
                     const std::function<void(HostDictionaryRef)>& write) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return false;
  HostParserLiveEffect entry = qxshared::findEffectInstance(style.parser(), effect, n);
  HostDictionaryRef params = nullptr;
  if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || !params)
    return false;
  write(params);
  // The parameters go back into the parser's entry first; style.apply() then puts the changed
  // style on the art.
  sAIArtStyleParser->SetLiveEffectParams(entry, params);
  sAICountedObject->Release(params);
  return style.apply();
}

bool appendInstance(HostLiveEffectHandle effect, HostArtHandle art,
                    const std::function<void(HostDictionaryRef)>& write) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  HostDictionaryRef params = nullptr;
  if (!style.parseable() || sAILiveEffect->CreateLiveEffectParameters(&params) != 0 || !params)
    return false;
  write(params);
  HostParserLiveEffect entry = nullptr;
  const HostStyleParser parser = style.parser();
  const bool made = sAIArtStyleParser->NewParserLiveEffect(effect, params, &entry) == 0;
  // Inserting at the current count puts the new entry last: with two post effects it goes in at
  // index 2.
  if (made)
    sAIArtStyleParser->InsertNthPostEffect(parser, sAIArtStyleParser->CountPostEffects(parser),
                                           entry);
  style.apply();
  sAICountedObject->Release(params);
  return made;
}

std::vector<HostArtHandle> selectedStyledArt() {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  std::vector<HostArtHandle> out;
  if (!set) return out;
  pluginbase::pruneArtSetByStyle(set);
  // Pruning can take art out of the set, so the count from before no longer holds.
  sAIArtSet->CountArtSet(set, &count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art) out.push_back(art);
  }
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

// Works on a copy, so that `art` itself stays as the source and only loses the effect at the end.
// On false the effect is still on `art` and nothing has been added to `detached`. True means that
// the expansion was found, even if no path in it bore the note.
bool detachNotedArt(HostLiveEffectHandle effect, HostArtHandle art, const char* note, bool above,
                    bool reversed, std::vector<HostArtHandle>& detached) {
  const int32_t place = above ? hostart::kPlaceAbove : hostart::kPlaceBelow;
  HostArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(art, place, art, &copy) != 0 || !copy) return false;
  // The expansion takes the copy's place, next to the art on the copy's side.
  HostArtHandle expanded = nullptr;
  const bool found = expandInPlace(copy) &&
                     (above ? sAIArt->GetArtPriorSibling(art, &expanded)
                            : sAIArt->GetArtSibling(art, &expanded)) == 0 &&
                     expanded;
  if (!found) {
    // The expansion may already have used up the copy, so it is disposed only while still valid.
    if (sAIArt->ValidArt(copy, 1)) sAIArt->DisposeArt(copy);
    return false;
  }
  if (pluginbase::artType(expanded) == hostart::kGroup) {
    ArtList paths;
    collectPathArt(expanded, paths, false, false);
    if (reversed) std::reverse(paths.begin(), paths.end());
    for (HostArtHandle path : paths) {
      if (!artNoteIs(path, note)) continue;
      sAIArt->DeleteNote(path);
      // Each path lands right next to the group, between it and the path moved before. Placing p1,
      // p2, p3 above gives p1, p2, p3, group from the top; placing them below gives group, p3, p2,
      // p1. `reversed` turns that order round.
      sAIArt->ReorderArt(path, place, expanded);
      detached.push_back(path);
    }
  }
  // The noted paths have left the group by now, so disposing it removes only the rest.
  sAIArt->DisposeArt(expanded);
  qxshared::removeEffectFromArt(art, effect);
  return true;
}

void selectSourceArt(const std::vector<HostArtHandle>& applied) {
  // The art the effect acts on is selected as the rendered document has it.
  if (sAIDocument != nullptr) sAIDocument->SyncDocument();
  sAIMatchingArt->DeselectAll();
  for (HostArtHandle art : applied) {
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
    ArtList inside;
    collectEffectTargets(art, inside, true);
    for (HostArtHandle a : inside)
      sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
  }
}

// With `alt` the user is asked once and all targets get that same seed; no answer changes nothing.
// Without it nextSeed is called for each target, so each gets a value of its own.
void changeSeeds(HostLiveEffectHandle effect, int32_t index, bool alt,
                 const std::function<std::optional<int32_t>()>& askSeed,
                 const std::function<int32_t()>& nextSeed) {
  if (alt) {
    if (const std::optional<int32_t> seed = askSeed ? askSeed() : std::nullopt)
      writeToTargets(effect, index, [&](HostArtHandle art, int32_t n) {
        qxshared::setEffectIntegerParam(art, effect, n, "seed", *seed);
      });
    return;
  }
  if (!nextSeed) return;
  writeToTargets(effect, index, [&](HostArtHandle art, int32_t n) {
    qxshared::setEffectIntegerParam(art, effect, n, "seed", nextSeed());
  });
}

// The generator gives 32 unsigned bits, so the seed can be negative: 4294967295 becomes -1.
int32_t nextRandomSeed() { return static_cast<int32_t>(gSeeds()); }

void changeSwatchColor(pluginbase::ParamColor& colour, bool reset,
                       const std::function<bool(HostColor&)>& pick, ADMItemRef swatch) {
  if (reset) {
    colour.resetForDocument();
  } else {
    HostColor edit{};
    colour.toAIColor(edit, false);
    // A cancelled picker leaves the colour as it was and sends no notification.
    if (!pick || !pick(edit)) return;
    colour.assignFromAIColor(edit);
  }
  if (swatch) {
    admItemSuite->Invalidate(swatch);
    // Sent as if the user had changed the swatch, so that the panel's own handler takes up the new
    // colour.
    admItemSuite->SendNotify(swatch, qxshared::panelitems::kUserChanged);
  }
}

}  // namespace vestora::styleinstances
