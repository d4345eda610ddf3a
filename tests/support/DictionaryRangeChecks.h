// The clamps of an effect's parameter reader, key by key: a stored value far outside its
// range reads as the range's end, a non-finite real as the panel's value. One loop for
// every effect whose reader takes (state, params, dictionary).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "plugin_base/ProductSuites.h"

namespace qxtest {

template <class Params>
struct RealKeyRange {
  const char* key;
  double Params::*field;
  double low, high;
};

template <class Params>
struct IntegerKeyRange {
  const char* key;
  int32_t Params::*field;
  int32_t low, high;
};

// Each real key stored far below, far above and non-finite; `panel` is the state's panel
// values, set inside each range so that the non-finite reads are told from the ends.
template <class Params, class State, class Read>
void expectRealKeysClamped(std::initializer_list<RealKeyRange<Params>> ranges, State& state,
                           Params& panel, Read read) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const RealKeyRange<Params>& c : ranges) {
    const double shown = c.low + (c.high - c.low) * 0.375;
    panel.*c.field = shown;
    const double stored[] = {-1e9, 1e9, inf, -inf};
    const double expected[] = {c.low, c.high, shown, shown};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(c.key) + " " + std::to_string(stored[i]));
      HostDictionaryRef d = nullptr;
      ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
      ASSERT_EQ(sAIDictionary->SetRealEntry(d, sAIDictionary->Key(c.key), stored[i]), 0);
      Params r;
      read(state, r, d);
      EXPECT_EQ(r.*c.field, expected[i]);
      sAICountedObject->Release(d);
    }
  }
}

// Each integer key stored at both ends of its type and just outside its range.
template <class Params, class State, class Read>
void expectIntegerKeysClamped(std::initializer_list<IntegerKeyRange<Params>> ranges, State& state,
                              Read read) {
  for (const IntegerKeyRange<Params>& c : ranges) {
    for (const int32_t stored : {std::numeric_limits<int32_t>::min(), int32_t{-1}, int32_t{10},
                                 std::numeric_limits<int32_t>::max()}) {
      SCOPED_TRACE(std::string(c.key) + " " + std::to_string(stored));
      HostDictionaryRef d = nullptr;
      ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
      ASSERT_EQ(sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(c.key), stored), 0);
      Params r;
      read(state, r, d);
      EXPECT_EQ(r.*c.field, stored < c.low ? c.low : c.high);
      sAICountedObject->Release(d);
    }
  }
}

}  // namespace qxtest
