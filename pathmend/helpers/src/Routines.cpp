// The version reply and the marker margin.
#include "pathmend/helpers/Routines.h"

#include <cstring>

namespace pathmend {

namespace {
// Issue markers reach this far (view pixels at UI scale 1) beyond the issue.
constexpr double kAnnotationMarginPixels = 16.0;
}  // namespace

int32_t parseVersionReply(const char* text) {
  // "M.m.p": digits at 0, 2 and 4; anything shorter or otherwise is no reply of ours.
  if (text == nullptr || std::strlen(text) < 5) return -1;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(text[0]) || !digit(text[2]) || !digit(text[4])) return -1;
  return 100 * (text[0] - '0') + 10 * (text[2] - '0') + (text[4] - '0');
}

double annotationScaleOf(double uiScale) {
  if (uiScale >= 3) return uiScale / 3;
  if (uiScale >= 2) return uiScale / 2;
  return uiScale;
}

int32_t annotationMargin(double annotationScale) {
  return static_cast<int32_t>(kAnnotationMarginPixels * annotationScale);
}

}  // namespace pathmend
