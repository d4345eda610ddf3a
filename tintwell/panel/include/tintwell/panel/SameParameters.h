// Whether the targets of a panel edit carry one effect type with the same parameters: each
// target's entry read into an adjuster of its own, and two adjusters compared by what their
// type's dialog edits.
#pragma once

#include <memory>

#include "tintwell/shell/TintwellNeoPlugin.h"

namespace tintwell {

// An adjuster of the type with its defaults, then the parameters of the art's entry of the
// type (the entry the search order finds first), validated; the defaults stay when the
// entry cannot be read. Null for an unknown type.
std::unique_ptr<qxadjust::SAdjustmentCore> readTargetAdjuster(TintwellNeoPlugin& plugin,
                                                              int32_t type, HostArtHandle art);

// Two adjusters of one effect type carry the same parameters (reals exactly): the type's
// own values and the common options, except that Duotone compares its inks and undercoat
// only and Prepress Correct its six options. Adjusters of different types never do.
bool sameAdjustmentParameters(qxadjust::SAdjustmentCore& a, qxadjust::SAdjustmentCore& b);

}  // namespace tintwell
