// Walks over the art tree below an object, tests of what kinds of art it holds, and live
// effects of an art's style found by their registered name. Host errors read as an
// empty tree or a missing effect; nothing here reports them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/ArtSuites.h"
#include "host/EffectSuites.h"
#include "host/StyleSuites.h"

namespace qxartkit {

using ArtList = std::vector<HostArtHandle>;

// Art types beyond those the host header names.
namespace arttype {
inline constexpr int16_t kMesh = 11;
inline constexpr int16_t kTextFrame = 12;
}  // namespace arttype

// Clears the list, then appends the art's direct children, first to last.
void collectChildArt(HostArtHandle art, ArtList& list);
// Appends every art below the given one (containers and their contents alike), each once,
// never the given art. Order: a popped container's children first to last, containers
// popped last-in first-out. Membership is kept in a hash set, so the walk stays linear in
// the size of the tree.
void collectLeafArt(HostArtHandle art, ArtList& list);
// The same order with membership by a linear search of the list (quadratic); kept beside
// the hash-set form so that a benchmark can compare the two.
void collectLeafArtLinearSearch(HostArtHandle art, ArtList& list);
// Appends every childless art below or equal to the given one whose user attribute
// `attribute` is set (no test for duplicates; the tree holds none).
void collectLeafArtWithAttribute(HostArtHandle art, ArtList& list,
                                 int32_t attribute = hostart::kPartOfCompound);
// Appends the art when it is a path or compound path (unless `skipClipping` and it is a
// clipping path); for a group, the same for each child in order. Compound paths are not
// entered; other art is ignored.
void collectPathArt(HostArtHandle art, ArtList& list, bool skipClipping);

bool isPathArt(HostArtHandle art);  // a path or compound path
// The art-type tests look below the art (collectLeafArt): an art without children tests
// false whatever its own type.
bool artContainsSymbols(HostArtHandle art);
bool artContainsMeshes(HostArtHandle art);
bool artContainsImages(HostArtHandle art);  // placed or raster art
bool artContainsText(HostArtHandle art);
bool artContainsPaths(HostArtHandle art);
// A group with a style of its own whose every non-group art below is a path or compound
// path painting nothing: the paint comes from the group's appearance.
bool groupHasArtStyle(HostArtHandle art);
// True when some art of the document has the targeted attribute.
bool hasSelectedArt();

// The n-th instance (from 0) of the parsed style whose effect's registered name is `name`
// byte for byte, in the order pre-effects, each paint field's effects, post-effects.
HostParserLiveEffect findNthNamedEffect(HostStyleParser parser, const char* name, int32_t n);
// The number of instances named `name` in the art's style; false (count 0) when there is
// none or the style cannot be read or parsed.
bool countNamedEffects(HostArtHandle art, const char* name, int32_t& count);

// Writes one entry of the parameters of the n-th instance named `name` in the art's style
// (a null art: the current style) and sets the changed style; false when any step fails,
// with nothing applied.
bool setNamedEffectRealParam(HostArtHandle art, const char* name, int32_t n, const char* key,
                             double value);
bool setNamedEffectIntegerParam(HostArtHandle art, const char* name, int32_t n, const char* key,
                                int32_t value);
// A real entry of the n-th named instance of the art's own style; 0 when it is missing.
double namedEffectRealParam(HostArtHandle art, const char* name, int32_t n, const char* key);

// Interpolating two instances whose integer `key` differs (a seed) gives a fresh seed rather
// than a blend: writes |nextSeed()| under `key` in `out` (a drawn -2^31 stays as it is);
// nothing when the values are equal or either is missing.
void refreshSeedOnMismatch(HostDictionaryRef start, HostDictionaryRef end, HostDictionaryRef out,
                           const char* key, const std::function<int32_t()>& nextSeed);

}  // namespace qxartkit
