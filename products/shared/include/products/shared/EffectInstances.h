// Live-effect instances inside an art's appearance: finding, counting and removing them,
// and writing one parameter of one instance. Every routine goes through ParsedStyle: the
// art's style (or the current style when no art is given) is parsed, a copy is changed
// and set back. None opens an undo step of its own, and none reports an error: a
// failed host call ends the routine with false, none or no change.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/EffectSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ParamColor.h"

namespace qxshared {

// Visits every instance of the parsed style in the order pre-effects, the paint fields'
// effects, post-effects (`fromLast`: each list from its last entry, the paint fields still
// first to last), skipping those the host fails to give; `visit` answers true to stop.
void forEachEffectInstance(HostStyleParser parser, bool fromLast,
                           const std::function<bool(HostParserLiveEffect)>& visit);

// The n-th instance (from 0) whose effect has the wanted effect's registered name, in
// the order pre-effects, the paint fields' effects, post-effects; null when none.
HostParserLiveEffect findEffectInstance(HostStyleParser parser, HostLiveEffectHandle effect,
                                        int32_t n);
// Removes the n-th instance of exactly this handle, counting from the last pre-effect, the
// paint fields' effects from last to first, then from the last post-effect.
void removeEffectInstance(HostArtHandle art, HostLiveEffectHandle effect, int32_t n);
// Removes the n-th instance of exactly this handle counted in style order (as
// findEffectInstance counts), the order in which the Parameter Editor numbers copies.
void removeEffectInstanceInStyleOrder(HostArtHandle art, HostLiveEffectHandle effect, int32_t n);
// Removes every instance of the handle or of one of `others`.
void removeEffectFromArt(HostArtHandle art, HostLiveEffectHandle effect,
                         const std::vector<HostLiveEffectHandle>& others = {});
// Counts the instances of exactly this handle; true when there is one.
bool countEffectInstances(HostArtHandle art, HostLiveEffectHandle effect, int32_t& total,
                          int32_t& preEffects);
// The same count in a style (art of one style hold the same instances).
bool countEffectInstancesInStyle(HostArtStyleHandle style, HostLiveEffectHandle effect,
                                 int32_t& total, int32_t& preEffects);
bool hasLiveEffects(HostArtHandle art);

// The steps every parameter writer shares: the art's style (null: the current style) parsed,
// a copy parsed, the instance `find` picks in it handed to `write` with the key, the copy
// set on the art. False, with nothing set, when a step fails or `write` answers false.
bool writeInstanceParameters(HostArtHandle art,
                             const std::function<HostParserLiveEffect(HostStyleParser)>& find,
                             const char* key,
                             const std::function<bool(HostDictionaryRef, HostDictKey)>& write);

// Parameter writers of instance n of the effect on the art (null: the current style).
// Each answers true when it wrote the value; a value equal to the stored one is not
// written (compared exactly).
bool setEffectStringParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                          const char* key, HostUnicodeString value);
bool setEffectHostColorParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                             const char* key, const HostColor& value);
bool setEffectIntegerParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                           const char* key, int32_t value);
bool setEffectBooleanParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                           const char* key, bool value);
bool setEffectRealParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, const char* key,
                        double value);
// Always writes: the custom colour with the host tint, a gradient as it is, any other
// colour in the document's colour model.
void setEffectColorParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, const char* key,
                         const pluginbase::ParamColor& value);

// Exact equality of two host colours: the kind, then the grey level, the four or three
// components, the pattern or gradient reference, or the custom colour and its tint; two
// colours of kind none are equal.
bool hostColorsEqual(const HostColor& a, const HostColor& b);

}  // namespace qxshared
