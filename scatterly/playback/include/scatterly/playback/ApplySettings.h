// The playback of a recorded "brivel_scatterly_applysettings": a saved setting read from
// "UserSettings" randomises the document's targeted art as the panel's Randomize button
// does, with the action's options (reseeding, the walk into groups, the stacking order,
// the live-effect message and the undo text).
#pragma once

#include <cstdint>
#include <string>

#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/StackingShuffle.h"

namespace scatterly {

// The module's generators and document state a run works with.
struct PlaybackContext {
  RandomDraws& draws;  // reseeded from `seeds` at the start of each run
  SeedGenerator& seeds;
  ShuffleGenerator& shuffle;
  // The plug-in's Text As Characters option: the action's value for the run, its own
  // again afterwards (also when a host error ends the run).
  bool& textAsCharacters;
  double documentScale = 1;
  int32_t documentColorModel = 2;  // 1 RGB, else CMYK
};

// The undo text of a run of `settings` (the file's kind; for live effects by the type);
// null for a live-effect type without a suffix, which sets none.
const char* applySettingsUndoText(const KindSettings& settings, std::string& storage);

// One randomisation of the document's targeted art with `settings`, as the panel's
// Randomize button makes it: the generator reseeded, every targeted object (with Ignore
// Grouping each leaf of a group, no path of a compound path) given its new value, or the
// stacking order shuffled; the live-effect message when no object has the effect; the undo
// text. Answers how many objects changed.
int32_t randomizeTargetedArt(PlaybackContext& context, const KindSettings& settings,
                             bool ignoreGrouping);

// Plays the action: false only when the saved setting `name` of `kind` cannot be found,
// opened or read (then nothing is reseeded or changed); true otherwise, also when nothing
// changed. The file's kind is applied whatever `kind` says (it only picks the prefix).
bool applySettingsAction(PlaybackContext& context, int32_t kind, const std::string& name,
                         bool ignoreGrouping, bool textAsCharacters);

}  // namespace scatterly
