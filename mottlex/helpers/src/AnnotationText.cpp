/*
 * Draws a text label over a half-transparent capsule built from scaled whole-pixel offsets. The
 * font is set before the text is measured, because the measured width decides the capsule's
 * length, and the capsule is drawn before the text so that the text lies on top. The outline and
 * the text origin start from the same base point, so a change to that offset must be made in both
 * functions.
 */
#include "mottlex/helpers/AnnotationText.h"

#include "plugin_base/TextHelpers.h"

namespace mottlex {

namespace {

int32_t scaled(double v, double s) { return static_cast<int32_t>(v * s); }

}  // namespace

std::array<HostViewPoint, 19> annotationCapsule(HostViewPoint anchor, int32_t textWidth, double s) {
  // (f, g) is the capsule's left tip at mid height. For anchor (100, 100), scale 1 and text width
  // 50, it is (103, 109) and w is 49, so the outline spans x 103 to 166 and y 102 to 116.
  const int32_t f = anchor.h + scaled(3, s), g = anchor.v + scaled(9, s);
  const int32_t w = textWidth - scaled(1, s);
  const int32_t k3 = scaled(3, s), k7 = scaled(7, s), k11 = scaled(11, s), k14 = scaled(14, s);
  const HostViewPoint topLeft{f + k7, g - k7}, topRight{f + w + k7, g - k7};
  const HostViewPoint right{f + w + k14, g}, bottomRight{f + w + k7, g + k7};
  const HostViewPoint bottomLeft{f + k7, g + k7}, start{f, g};
  // Each segment adds two control points and an end point, starting at the previous end. The
  // straight edges repeat their corners as control points, which keeps those cubics straight.
  return {start,
          // up round the left end to the top
          HostViewPoint{f, g - k3}, HostViewPoint{f + k3, g - k7}, topLeft,
          // along the top
          topLeft, topRight, topRight,
          // round the right end
          HostViewPoint{f + w + k11, g - k7}, HostViewPoint{f + w + k14, g - k3}, right,
          HostViewPoint{f + w + k14, g + k3}, HostViewPoint{f + w + k11, g + k7}, bottomRight,
          // along the bottom
          bottomRight, bottomLeft, bottomLeft,
          // and back up to the start
          HostViewPoint{f + k3, g + k7}, HostViewPoint{f, g + k3}, start};
}

HostViewPoint annotationTextOrigin(HostViewPoint anchor, double s) {
  const int32_t f = anchor.h + scaled(3, s), g = anchor.v + scaled(9, s);
  // With anchor (100, 100) at scale 1 this gives (109, 113), 6 right of the left tip and 4 below
  // the middle.
  return {f + scaled(6, s), g + scaled(4, s)};
}

HostErr drawAnnotationText(const HostAnnotatorDrawerSuite& drawer, HostAnnotatorDrawer d,
                           HostViewPoint anchor, const std::u16string& text, double s,
                           const AnnotationColors& colors) {
  const pluginbase::HostString label = pluginbase::HostString::fromUTF16(text.c_str());
  if (HostErr err = drawer.SetFontPreset(d, 0)) return err;
  if (HostErr err = drawer.SetFontSize(d, 11 * s)) return err;
  const HostViewPoint origin = annotationTextOrigin(anchor, s);
  HostViewRect bounds{0, 0, 0, 0};
  if (HostErr err = drawer.GetTextBounds(d, label.get(), &origin, &bounds)) return err;
  const std::array<HostViewPoint, 19> capsule =
      annotationCapsule(anchor, bounds.right - bounds.left, s);
  if (HostErr err = drawer.SetColor(d, &colors.fill)) return err;
  if (HostErr err = drawer.SetOpacity(d, 0.5)) return err;
  // The start point is shared, so 19 points make (19 - 1) / 3 = 6 segments.
  if (HostErr err = drawer.DrawPolyBezier(d, capsule.data(),
                                          static_cast<int32_t>((capsule.size() - 1) / 3), 1))
    return err;
  if (HostErr err = drawer.SetColor(d, &colors.text)) return err;
  if (HostErr err = drawer.SetOpacity(d, 1.0)) return err;
  return drawer.DrawText(d, label.get(), &origin);
}

}  // namespace mottlex
