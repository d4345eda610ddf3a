// Typed reads of an effect's parameter dictionary with the clamps of its readers: a key
// that is present is read and clamped, a missing one takes the value the caller gives
// (the panel's, or a value for dictionaries written before the key existed).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "plugin_base/ParamColor.h"

namespace vestora {

struct DictionaryReader {
  HostDictionaryRef dict;

  bool has(const char* key) const;
  // A value that is not a number reads as `missing`.
  void real(const char* key, double& out, double low, double high, double missing) const;
  void integer(const char* key, int32_t& out, int32_t low, int32_t high, int32_t missing) const;
  // Taken as read, no clamp (seeds).
  void anyInteger(const char* key, int32_t& out, int32_t missing) const;
  void flag(const char* key, int32_t& out, int32_t missing) const;
  // A colour entry through the record's own rule (a custom colour is found again by its
  // handle, any other colour goes into the document's model); one that is missing or is
  // not a colour is a copy of `fallback`.
  void color(const char* key, pluginbase::ParamColor& out,
             const pluginbase::ParamColor& fallback) const;
};

// Typed writes of an effect's parameter dictionary (no clamps: readers clamp).
struct DictionaryWriter {
  HostDictionaryRef dict;

  void flag(const char* key, int32_t value) const;  // any non-zero value is written as true
  void integer(const char* key, int32_t value) const;
  void real(const char* key, double value) const;
  // In the document's colour model (documentColorOf).
  void color(const char* key, const pluginbase::ParamColor& value) const;
};

// The host colour an effect stores or draws with for a record colour: a custom colour
// known only by name is created first; a custom colour, a gradient or a colour already in
// the document's model stays as it is; any other process colour goes into that model.
HostColor documentColorOf(pluginbase::ParamColor colour);
// Black of the document's colour model (RGB 0, 0, 0 or CMYK 0, 0, 0, 1).
HostColor documentBlack();

}  // namespace vestora
