// A preference store whose every value comes from the fuzzer's input: each read takes one
// presence byte (bit 0 set: the key is there) and then the value's bytes; once the input is
// used up every key is missing. The suite's readers are plain functions, so the input they
// read lives here, one per target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "plugin_base/ProductSuites.h"

namespace qxfuzz {

struct PreferenceInput {
  static inline const uint8_t* data = nullptr;
  static inline size_t left = 0;
  static inline std::vector<std::u16string> texts;

  static void start(const uint8_t* d, size_t size) {
    data = d;
    left = size;
    texts.clear();
    texts.reserve(size + 4);  // the texts handed out stay where they are
  }

  static bool take(void* out, size_t count) {
    if (left < count + 1) return false;
    const bool present = (data[0] & 1) != 0;
    ++data;
    --left;
    if (!present) return false;
    std::memcpy(out, data, count);
    data += count;
    left -= count;
    return true;
  }

  template <class T>
  static HostErr get(const char*, const char*, T* value) {
    T v{};
    if (!take(&v, sizeof v)) return hosterr::kNotFound;
    *value = v;
    return 0;
  }
  static HostErr getBlock(const char*, const char*, void* buffer, size_t size) {
    return take(buffer, size) ? 0 : hosterr::kNotFound;
  }
  // A text of up to 255 characters (a zero byte read as 'x', so the length holds).
  static HostErr getText(const char*, const char*, const char16_t** value) {
    uint8_t length = 0;
    if (!take(&length, 1)) return hosterr::kNotFound;
    std::u16string text;
    for (uint8_t i = 0; i < length && left > 0; ++i, ++data, --left)
      text.push_back(static_cast<char16_t>(*data == 0 ? u'x' : *data));
    texts.push_back(text);
    *value = texts.back().c_str();
    return 0;
  }

  static HostPreferenceSuite suite() {
    HostPreferenceSuite s{};
    s.GetBooleanPreference = get<HostBool>;
    s.GetIntegerPreference = get<int32_t>;
    s.GetRealPreference = get<double>;
    s.GetBlockPreference = getBlock;
    s.GetUnicodeStringPreference = getText;
    return s;
  }
};

}  // namespace qxfuzz
