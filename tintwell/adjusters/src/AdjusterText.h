// The adjusters' names into the framework's fixed name buffers.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

// Cut to the buffer, always terminated.
inline void copyName(char* out, std::string_view s) {
  const size_t n = (std::min)(s.size(), qxadjust::kNameBufferBytes - 1);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

}  // namespace tintwell
