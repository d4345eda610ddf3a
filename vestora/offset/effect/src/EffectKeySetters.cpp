/*
 * Writes single parameters of the Offset or Block Shadow instance that the state currently points
 * at. The key's type picks a writeKey overload, which passes the key's text and the value to the
 * matching shared setter and hands back its bool.
 */
#include "vestora/offset/effect/EffectKeySetters.h"

#include "products/shared/EffectInstances.h"

namespace vestora {

namespace {

bool writeKey(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, RealKey key,
              double value) {
  return qxshared::setEffectRealParam(art, effect, n, key.text, value);
}
bool writeKey(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, IntegerKey key,
              int32_t value) {
  return qxshared::setEffectIntegerParam(art, effect, n, key.text, value);
}
bool writeKey(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, FlagKey key, bool value) {
  return qxshared::setEffectBooleanParam(art, effect, n, key.text, value);
}
// The setter takes a host colour, so the ParamColor is converted into a zeroed HostColor first.
bool writeKey(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, ColorKey key,
              const pluginbase::ParamColor& value) {
  HostColor colour{};
  value.toAIColor(colour, false);
  return qxshared::setEffectHostColorParam(art, effect, n, key.text, colour);
}

}  // namespace

// type_identity_t keeps the value out of deduction, so T comes from the key alone: an int 3 given
// with a double key is converted to 3.0.
template <class T>
bool setOffsetParam(OffsetEffectState& s, HostArtHandle art, EffectKey<T> key,
                    const std::type_identity_t<T>& value) {
  return writeKey(art, s.offsetEffect, s.offsetInstance, key, value);
}
template <class T>
bool setBlockShadowParam(OffsetEffectState& s, HostArtHandle art, EffectKey<T> key,
                         const std::type_identity_t<T>& value) {
  return writeKey(art, s.shadowEffect, s.shadowInstance, key, value);
}

// The templates are defined in this source file, so other sources can link only to the types
// instantiated here. A new type needs its own writeKey overload and a line below.
#define QX_KEY_SETTERS(T)                                                                     \
  template bool setOffsetParam<T>(OffsetEffectState&, HostArtHandle, EffectKey<T>, const T&); \
  template bool setBlockShadowParam<T>(OffsetEffectState&, HostArtHandle, EffectKey<T>, const T&);
QX_KEY_SETTERS(double)
QX_KEY_SETTERS(int32_t)
QX_KEY_SETTERS(bool)
QX_KEY_SETTERS(pluginbase::ParamColor)
#undef QX_KEY_SETTERS

}  // namespace vestora
