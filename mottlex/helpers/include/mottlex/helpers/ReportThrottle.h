// Whether an error code is reported: the repeat of the last reported code within the
// throttle window is not. A code that is reported becomes the last one, with its time.
#pragma once

#include <cstdint>

namespace mottlex {

struct ReportThrottle {
  int32_t& lastCode;
  int64_t& lastTime;  // seconds
  bool on;
  int32_t windowSeconds;
};

bool takeReport(const ReportThrottle& throttle, int32_t code, int64_t now);

}  // namespace mottlex
