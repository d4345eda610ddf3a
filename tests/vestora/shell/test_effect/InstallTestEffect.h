// A live effect made only for tests, written as a new effect of the module is: one part
// that brings its row (name, help topic, notes, key tables) and its messages. It renders
// nothing; it counts what the host sends it.
#pragma once

#include "vestora/shell/EffectHooks.h"

namespace vestoratest {

inline constexpr const char* kTestEffectName = "BRVGQXTestEffect";

struct TestEffectCalls {
  int edits = 0;
  int renders = 0;
};
TestEffectCalls& testEffectCalls();

void installTestEffect(vestora::PartContext& context);

}  // namespace vestoratest
