// The Vav Arudivad panel's operation: every targeted object moves to where another one
// stood (a point of its visible bounds, or its path's first or last anchor), in a cycle
// down or up or in a random permutation; optionally scaled to fill the bounds of the object
// it replaces, and optionally taking that object's place in the stacking order and group.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/ActionSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/Preferences.h"

namespace tracewise {

namespace switchop {
inline constexpr int32_t kCycleDown = 0, kCycleUp = 1, kRandomize = 2;
}
inline constexpr const char* kZeroSizeAlert =
    "'Use existing bounding boxes' cannot be used if any of the targeted art has zero width or "
    "zero height.";

// Where each of n entries goes: cycle down i -> i + 1, cycle up i -> i - 1 (mod n),
// randomize a permutation built by swapping each position k from 1 with a uniform j in
// 0..k drawn from `draw(k)`.
std::vector<size_t> switchTargets(int32_t operation, size_t n,
                                  const std::function<size_t(size_t)>& draw);

// The scale factors that make the art's visible bounds match the rectangle, corrected on
// trial copies (at most ten, each deleted) until within 0.0005; (1, 1) for a rectangle of
// no width or height; the last finite factors when a measurement gives none.
void fitArtToBox(HostArtHandle art, const HostRealRect& target, double& sx, double& sy);

// The whole operation on the targeted art with the panel's settings; false when it changed
// nothing (fewer than two objects, or zero-sized bounds in fit mode after the alert).
// `seed` gives the random permutation's seed (the system's random device in the panel).
bool switchArt(int32_t operation, const TracewisePreferences& settings,
               const std::function<uint64_t()>& seed);

// The recorded action and its code.
inline constexpr const char* kSwitchArtAction = "brivel_tracewise_switchart";
inline constexpr int32_t kSwitchArtActionCode = 11;
// Plays a recording: its operation ("modv", cycle down when missing) with its reference,
// orientation (the centre when missing) and three options, each clamped, a missing one the
// panel's own; the five settings are the panel's again afterwards. Answers 0.
HostErr playSwitchArt(HostActionParamValue params, TracewisePreferences& settings,
                      const std::function<uint64_t()>& seed);

}  // namespace tracewise
