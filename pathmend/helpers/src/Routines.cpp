// The version reply and the marker margin.
#include "pathmend/helpers/Routines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace pathmend {

namespace {
// Issue markers reach this far (view pixels at UI scale 1) beyond the issue.
constexpr double kAnnotationMarginPixels = 16.0;
}  // namespace

// Digits become one number, so "2.4.1" gives 241, and valid replies fall in 0 to 999. The
// characters at 1 and 3 and whatever follows index 4 are not looked at, and every rejected reply
// answers -1.
int32_t parseVersionReply(const char* text) {
  // "M.m.p": digits at 0, 2 and 4; anything shorter or otherwise is no reply of ours.
  if (text == nullptr || std::strlen(text) < 5) return -1;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(text[0]) || !digit(text[2]) || !digit(text[4])) return -1;
  return 100 * (text[0] - '0') + 10 * (text[2] - '0') + (text[4] - '0');
}

// The cast drops the fraction instead of rounding: a scale of 1.3 gives 20.8 and answers 20.
int32_t annotationMargin(double annotationScale) {
  return static_cast<int32_t>(kAnnotationMarginPixels * annotationScale);
}

namespace {

// "%<format>" of the value, trailing zeros and then a bare point dropped, the point
// replaced by the user's separator.
std::string trimmedNumber(const char* format, double value, char separator) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  std::string text = buffer;
  const size_t point = text.find('.');
  // Only a text with a point is trimmed, otherwise the zeros of a whole number such as "100" would
  // go too.
  if (point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    // "2.5000" has become "2.5" by now and keeps its point, while "2.0000" has become "2." and
    // loses it. Popping at the end leaves the index in `point` valid.
    if (text.back() == '.') text.pop_back();
    else if (separator != '.') text[point] = separator;
  }
  return text;
}

}  // namespace

std::string formatDistanceText(double points, int32_t unitCode, char separator) {
  switch (unitCode) {
    case rulerunit::kInches: return trimmedNumber("%1.4f", points / 72, separator) + " in";
    case rulerunit::kMillimeters:
      return trimmedNumber("%1.3f", points / 72 * 25.4, separator) + " mm";
    case rulerunit::kCentimeters:
      return trimmedNumber("%1.4f", points / 72 * 2.54, separator) + " cm";
    // Whole picas, "p", then the remaining points: 30 points are 2.5 picas and give "2p6".
    case rulerunit::kPicas: {
      const double picas = points / 12;
      const auto whole = static_cast<int32_t>(std::trunc(picas));
      const double rest = std::fabs(picas - whole) * 12;
      // An integer zero has no sign, so -6 points would read "0p6" without this and now give
      // "-0p6".
      std::string text = (points < 0 && whole == 0) ? "-" : "";
      return text + std::to_string(whole) + "p" + trimmedNumber("%1.3f", rest, separator);
    }
    case rulerunit::kPixels: return trimmedNumber("%1.3f", points, separator) + " px";
    default: return trimmedNumber("%1.3f", points, separator) + " pt";
  }
}

void reverseSegments(std::span<HostPathSegment> segments) {
  std::reverse(segments.begin(), segments.end());
  // Walking the path backwards turns the handle that led out of an anchor into the one that leads
  // in, so order and handles must change together to keep the shape.
  for (HostPathSegment& s : segments) std::swap(s.in, s.out);
}

// Only the anchors count; a curve or handle that reaches beyond them does not widen the result.
HostRealRect boundsOfPoints(std::span<const HostPathSegment> segments) {
  if (segments.empty()) return HostRealRect{0, 0, 0, 0};
  HostRealRect r{segments[0].p.h, segments[0].p.v, segments[0].p.h, segments[0].p.v};
  for (const HostPathSegment& s : segments) {
    r.left = (std::min)(r.left, s.p.h);
    r.right = (std::max)(r.right, s.p.h);
    // The vertical axis grows upwards here, so top is the largest v and bottom the smallest.
    r.top = (std::max)(r.top, s.p.v);
    r.bottom = (std::min)(r.bottom, s.p.v);
  }
  return r;
}

// Takes at most 64 units and cuts a longer name; a null source gives an empty name. The loop stops
// one short of the array's size, which leaves room for the terminator.
void copyFontName(const char16_t* source, std::array<char16_t, 65>& destination) {
  size_t n = 0;
  if (source != nullptr)
    for (; n + 1 < destination.size() && source[n] != u'\0'; ++n) destination[n] = source[n];
  destination[n] = u'\0';
}

}  // namespace pathmend
