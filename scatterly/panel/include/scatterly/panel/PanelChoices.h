// What the panel's four popups choose: the kind (which brings back that kind's remembered
// record), the method of the current kind or parameter, the live effect and its
// parameter (each multi-parameter effect remembers the parameter chosen last).
#pragma once

#include <array>
#include <cstdint>

#include "scatterly/Scatterly.h"

namespace scatterly::panel {

// The effects with several parameters, each remembering the position of its parameter
// chosen last: Tintwell, Roughen, Inner Glow, Outer Glow, Drop Shadow, Color Randomizer,
// Opacity Randomizer and the other product's effect at 36 to 44.
inline constexpr size_t kMultiParameterEffects = 8;
using LastEffectParameters = std::array<int32_t, kMultiParameterEffects>;

// Kind popup (item 1): the kind of a menu entry (the menu is alphabetical). A kind other
// than the current one replaces `current` by its remembered record: the record left is
// not stored first, so its unsaved edits are dropped. True when the record changed.
bool chooseKind(KindSettings& current, const std::array<KindSettings, kKindCount>& remembered,
                int32_t entry);
// The entry of the kind popup that shows a kind.
int32_t kindMenuEntry(int32_t kind);

// Method popup (item 3): the method field of the current kind or live-effect parameter;
// null for stacking order and the seeds, which have none.
int32_t* methodField(KindSettings& record);
// Writes a chosen method (0 range, 1 list) when it differs; true when it did.
bool chooseMethod(KindSettings& record, int32_t entry);

// Effect popup (item 113), the twelve effects in menu order, each by its first type.
inline constexpr size_t kEffectMenuEntries = 12;
extern const std::array<int32_t, kEffectMenuEntries> kEffectFirstTypes;
// The first type of a type's effect (the type itself for an effect of one parameter).
int32_t effectGroupStart(int32_t type);
// The popup's entry for a type; -1 for the types no entry offers.
int32_t effectMenuEntry(int32_t type);
// Chooses an effect: its parameter chosen last, or its one parameter. True when the
// parameter changed.
bool chooseEffect(KindSettings& record, LastEffectParameters& last, int32_t entry);
// Parameter popup (item 115): a parameter of the current multi-parameter effect by its
// position, remembered for the effect. True when the parameter changed.
bool chooseParameter(KindSettings& record, LastEffectParameters& last, int32_t entry);

}  // namespace scatterly::panel
