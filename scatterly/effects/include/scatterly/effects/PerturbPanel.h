// "Perturb": the panel through which new Perturb instances get their values and the
// targeted art's instances are edited live (every change goes into the shown instance of
// each targeted art at once), with "Apply Perturb", the instance chooser ("Copy %d") for art
// holding several, and values shown blank while the instances disagree. Also the commands
// that add Perturb to the targeted art and select the art holding it.
#pragma once

#include <cstdint>
#include <functional>

#include "QXDM/ADMTypes.h"
#include "host/EffectSuites.h"
#include "scatterly/effects/Perturb.h"

namespace scatterly::effects {

namespace perturbitem {
inline constexpr int32_t kDistanceSlider = 3, kDistance = 4, kRelative = 5, kAbsolute = 6,
                         kCrinkleSlider = 8, kCrinkle = 9, kSeed = 10, kIgnoreGrouping = 11,
                         kApply = 12, kInstances = 13;
}  // namespace perturbitem

struct PerturbPanelModel {
  PerturbParams* params = nullptr;  // the panel's values: what new instances take
  const double* documentScale = nullptr;
  const HostLiveEffectHandle* effect = nullptr;  // the registered effect's handle
  bool banners = false, helpButtons = false;
  std::function<int32_t()> nextSeed{};
  // Sent with a new instance (the effect's topic).
  std::function<void()> announce{};
  // The panel's values changed (the plug-in keeps them).
  std::function<void()> changed{};
  // What the panel last counted and shows.
  int32_t instanceIndex = 0, maxInstances = 0;
  bool mixed = false, seedsMixed = false;
};

// The model the panel's procedures work on; null unbinds.
void bindPerturbPanelModel(PerturbPanelModel* model);

ADMErr buildPerturbPanel(ADMDialogRef panel);
// Re-reads the targeted art's instances and shows them; nothing while the panel is hidden.
void refreshPerturbPanel(ADMDialogRef panel);
// The ruler's unit changed: an absolute distance is shown in the new unit.
void updatePerturbDistanceUnits(ADMDialogRef panel);
// The flyout's "Remove All Selected Perturb Effects": every Perturb instance leaves the
// selected art (its style test passed) as one step "Remove All Perturb Effects".
void removeAllSelectedPerturbs();
// An instance being edited: the panel is shown, and for an existing one the chooser picks
// the first instance of the first targeted art whose values are the panel's.
void showPerturbInstance(ADMDialogRef panel, bool isNew);

// The targeted art holding Perturb, in set order (the most instances on one art counted
// into the model); false when nothing is targeted.
bool collectPerturbArt(std::vector<HostArtHandle>& list);
// A new Perturb instance with the panel's values after the art's post-effects.
bool applyPerturbToArt(HostArtHandle art, const PerturbParams& values, HostLiveEffectHandle effect);
// Selects every visible, unlocked art holding Perturb (and everything inside it); false
// when there is none.
bool selectPerturbEffects(HostLiveEffectHandle effect);

}  // namespace scatterly::effects
