// What the panels of the effects that find their instances by the effect's handle in the
// art's parsed style (Architect, Splatter) do alike: collect the targets, write into the
// instance at the panel's instance index of each, read and rewrite whole instances, append
// a new one, turn the effect's noted art into plain paths, and the seed button's two ways.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/EffectSuites.h"
#include "host/HostTypes.h"
#include "plugin_base/ParamColor.h"
#include "vestora/effect_panels/EffectPanelBase.h"

namespace vestora::styleinstances {

// The targeted art (falling back to the selected art) that carries an instance of
// `effect`, in art-set order; `largest` takes the most instances on one art (0 for none).
// Answers whether any art was targeted at all.
bool collectTargets(HostLiveEffectHandle effect, std::vector<HostArtHandle>& targets,
                    int32_t& largest);

// `write` (art, instance index) for every target that has an instance at `index`; answers
// the art written to. Art with fewer instances is left alone.
std::vector<HostArtHandle> writeToTargets(HostLiveEffectHandle effect, int32_t index,
                                          const std::function<void(HostArtHandle, int32_t)>& write);

// The parameter dictionaries of the art's instances, in style order (pre-effects, the
// paint fields' effects, post-effects): every one for index -1, else the one at `index`.
// Art whose style cannot be parsed gives none.
void readInstances(HostLiveEffectHandle effect, HostArtHandle art, int32_t index,
                   const std::function<void(HostDictionaryRef)>& read);

// Instance `n`'s dictionary rewritten by `write` and the style set again; false when the
// art has no such instance or a step fails (nothing changes then).
bool rewriteInstance(HostLiveEffectHandle effect, HostArtHandle art, int32_t n,
                     const std::function<void(HostDictionaryRef)>& write);

// A new instance whose dictionary `write` fills, as the last post-effect of the art's
// style; false when the style cannot be parsed or the instance cannot be made.
bool appendInstance(HostLiveEffectHandle effect, HostArtHandle art,
                    const std::function<void(HostDictionaryRef)>& write);

// The selected art less the art whose style fails the host's art-style test.
std::vector<HostArtHandle> selectedStyledArt();

// The effect's result of `art` as plain art: a copy on the `above` side expanded, each of
// its paths and compound paths noted `note` stripped of the note and moved next to the
// art on that side (in reverse order of the collection when `reversed`), appended to
// `detached`; what is left of the expansion is disposed of and every instance of the
// effect removed from the art. False when the expansion fails (the art keeps its effect).
bool detachNotedArt(HostLiveEffectHandle effect, HostArtHandle art, const char* note, bool above,
                    bool reversed, std::vector<HostArtHandle>& detached);

// Shift and Alt on Apply: the source art and the art their effects act on selected, and
// nothing else.
void selectSourceArt(const std::vector<HostArtHandle>& applied);

// The Seed button. With Alt, `askSeed` runs the seed dialog and answers the one seed for
// every target (none when the dialog was cancelled or left the seed mixed). Without Alt,
// every target gets a seed of its own from `nextSeed`, in target order.
void changeSeeds(HostLiveEffectHandle effect, int32_t index, bool alt,
                 const std::function<std::optional<int32_t>()>& askSeed,
                 const std::function<int32_t()>& nextSeed);

// The seeds the panels' Seed buttons hand out: one generator for all of them, any varied
// sequence will do, so it starts from the clock.
int32_t nextRandomSeed();

// A click on a panel's colour swatch: with `reset` the colour becomes black of the
// document's colour model, else the host's colour picker (`pick`) offers it and only OK
// changes it. A change redraws the swatch and sends it the user's change, whose handler
// writes the colour into the targets.
void changeSwatchColor(pluginbase::ParamColor& colour, bool reset,
                       const std::function<bool(HostColor&)>& pick, ADMItemRef swatch);

// The seed dialog of a panel `Panel` (its user data), which has params().seed and
// seedMixed: the field shows the seed, blank while the targets' seeds differ; OK takes
// the seed typed, and clears seedMixed, unless the field was left empty.
template <class Panel>
void onSeedDialogOK(ADMItemRef item, ADMNotifierRef notifier) {
  auto* p = reinterpret_cast<Panel*>(admItemSuite->GetUserData(item));
  if (int32_t seed = 0; p && effectpanel::typedSeed(item, seed)) {
    p->params().seed = seed;
    p->seedMixed = false;
  }
  admItemSuite->DefaultNotify(item, notifier);
}
template <class Panel>
ADMErr initSeedDialog(ADMDialogRef dialog) {
  auto* p = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(dialog));
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1)) {
    admItemSuite->SetNotifyProc(ok, onSeedDialogOK<Panel>);
    admItemSuite->SetUserData(ok, reinterpret_cast<intptr_t>(p));
  }
  if (p) effectpanel::setUpSeedField(dialog, p->seedMixed, p->params().seed);
  return 0;
}

}  // namespace vestora::styleinstances
