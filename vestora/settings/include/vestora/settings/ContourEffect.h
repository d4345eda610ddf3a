// A contour in the host: the sibling product's live effect "Tintwell CS Curves" placed
// after a raster effect carries it in its parameters, and the editors keep their contour
// defaults in the preference store.
//
// A curves effect counts as a contour only when its per-channel curves ("Crvs") or maps
// ("Maps") are all the identity: a curves effect the user applied with real corrections is
// never found, rewritten or removed here. The contour itself is "CrvA" (curve mode) or
// "MapA" (map mode); all blocks are big-endian.
//
// Every host call is checked; the first one that fails ends the operation and leaves the
// art's style as it was.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "vestora/helpers/Contour.h"

namespace vestora {

inline constexpr const char* kCurvesEffectName = "Tintwell CS Curves";

// ---- Parameters of the curves effect ----

// Whether a "Tintwell CS Curves" dictionary holds a contour (identity channel curves or
// maps).
bool isContourCurvesParams(HostDictionaryRef params);
// Writes "CrvA" and "Crvs" (curve mode) or "MapA" and "Maps" (map mode).
bool writeContourBlocks(HostDictionaryRef params, const Contour& contour);
// The options a new contour effect starts with, "autoRasterize" as given.
void writeContourEffectOptions(HostDictionaryRef params, bool autoRasterize);

// ---- The contour effect in an art's style ----

// Post-effect index of the first contour effect, or -1.
int32_t findContourEffectIndex(HostArtHandle art);
// Adds a contour effect (at the end of the post-effects) or rewrites the contour of the
// first one. Nothing happens without the curves effect (`curvesEffect` null). An
// "autoRasterize" already on stays on.
void applyContourEffect(HostLiveEffectHandle curvesEffect, HostArtHandle art, bool autoRasterize,
                        const Contour& contour);
void removeContourEffect(HostArtHandle art);
// A committed contour: the identity removes the contour effect, any other is applied.
void writeContourToArt(HostLiveEffectHandle curvesEffect, HostArtHandle art, bool autoRasterize,
                       const Contour& contour);
void setContourAutoRasterize(HostArtHandle art);
// Fills `contour` from the first contour effect (true); without one it becomes the default
// contour (false). A damaged "CrvA" gives the default points, a short "MapA" the identity
// map.
bool readContourFromArt(HostArtHandle art, Contour& contour);

// Removes the live effects named `effectName` from the art's style: every copy, or with
// `oneCopy` the last pre-effect copy, else the last copy of each paint field, else the last
// post-effect copy.
void removeEditorKindEffects(HostArtHandle art, const char* effectName, bool oneCopy);

// ---- Editor defaults in the preference store (section "Vestora") ----

// "<prefix>/contour/uc", "<prefix>/contour/c" (66 bytes) and "<prefix>/contour/m" (256).
// The curve read is clamped into shape; in curve mode the map is built from it.
void readContourPreferences(Contour& contour, const char* prefix);
void writeContourPreferences(const Contour& contour, const char* prefix);

}  // namespace vestora
