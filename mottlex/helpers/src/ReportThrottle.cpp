#include "mottlex/helpers/ReportThrottle.h"

namespace mottlex {

bool takeReport(const ReportThrottle& t, int32_t code, int64_t now) {
  if (t.on && code == t.lastCode && now < t.lastTime + t.windowSeconds) return false;
  t.lastCode = code;
  t.lastTime = now;
  return true;
}

}  // namespace mottlex
