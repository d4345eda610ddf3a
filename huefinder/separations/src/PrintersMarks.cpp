/*
 * Draws trim marks, registration targets, star targets and colour bars around a rectangle, into
 * the sublayers of the first child of the document's first layer. drawPrintersMarks finds the
 * rectangle through printersMarksBounds, unlocks the top layer, shows hidden layers while it
 * draws, and stores offset and box in the marks group's dictionary for later calls. Each shape
 * goes through newPath and then paint, and later shapes lie above earlier ones. Sizes are divided
 * by the document scale, so a length of 6 becomes 12 at scale 0.5. The y axis points up, so a
 * rectangle's top is its larger value.
 */
#include "huefinder/separations/PrintersMarks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "host/DictionarySuites.h"
#include "host/PaintSuites.h"
#include "huefinder/separations/SeparationAdjusters.h"
#include "huefinder/shell/Huefinder.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace huefinder {

namespace {

HostColor noPaint() { return HostColor{colorkind::kNone, {}}; }

// A path inside the group on top with the anchors (handles on the anchors, corners) or
// the given segments; none when any step fails.
HostArtHandle newPath(HostArtHandle group, const std::vector<HostPathSegment>& segments,
                      bool closed) {
  // A null group is accepted and gives no path, so callers can hand over the result of layerGroup
  // unchecked.
  if (group == nullptr || sAIArt == nullptr || sAIPath == nullptr) return nullptr;
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path) != 0 ||
      path == nullptr)
    return nullptr;
  const auto n = static_cast<int16_t>(segments.size());
  // The segment count comes first, because the segments are written into slots 0 to n-1.
  if (sAIPath->SetPathSegmentCount(path, n) != 0 ||
      sAIPath->SetPathSegments(path, 0, n, segments.data()) != 0 ||
      sAIPath->SetPathClosed(path, closed ? 1 : 0) != 0) {
    // A half-built path would otherwise stay in the document as stray art.
    sAIArt->DisposeArt(path);
    return nullptr;
  }
  return path;
}

// Both handles lie on the anchor, so the sides that meet here are straight; the final 1 marks a
// corner, where circle uses 0 for smooth points.
HostPathSegment corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

// A closed four-segment circle starting at its bottom point, counter-clockwise.
std::vector<HostPathSegment> circle(double x, double y, double r) {
  // The handle length grows with the radius. Each segment lists anchor, incoming handle and
  // outgoing handle: at the bottom point the outgoing handle lies at x + k, which leads on to the
  // right-hand point.
  const double k = r * kCircleHandle;
  return {{{x, y - r}, {x - k, y - r}, {x + k, y - r}, 0},
          {{x + r, y}, {x + r, y - k}, {x + r, y + k}, 0},
          {{x, y + r}, {x + k, y + r}, {x - k, y + r}, 0},
          {{x - r, y}, {x - r, y + k}, {x - r, y - k}, 0}};
}

// Fill and stroke of a mark; a stroke of width 0 means none.
void paint(HostArtHandle path, const HostColor& fill, const HostColor& stroke, double width) {
  // A null path is ignored, so the result of newPath can be passed straight in.
  if (path == nullptr || sAIPathStyle == nullptr) return;
  HostPathStyle style{};
  // Fields not set below keep what the path already has, or zero when the style cannot be read.
  sAIPathStyle->GetPathStyle(path, &style, nullptr);
  style.fillPaint = fill.kind != colorkind::kNone ? 1 : 0;
  style.fill.color = fill;
  style.fill.overprint = 0;
  // A positive width is not enough: when registrationColor falls back to no paint, the stroke is
  // switched off as well.
  style.strokePaint = width > 0 && stroke.kind != colorkind::kNone ? 1 : 0;
  style.stroke.color = stroke;
  style.stroke.overprint = 0;
  style.stroke.width = width;
  style.stroke.miterLimit = 10;
  style.stroke.dash.length = 0;
  // A path that cannot be styled is removed rather than left with whatever paint it was created
  // with.
  if (sAIPathStyle->SetPathStyle(path, &style) != 0) sAIArt->DisposeArt(path);
}

HostArtHandle layerGroup(HostLayerHandle layer) {
  HostArtHandle group = nullptr;
  if (layer == nullptr || sAIArt == nullptr || sAIArt->GetFirstArtOfLayer(layer, &group) != 0)
    return nullptr;
  return group;
}

HostLayerHandle firstChildLayer(HostLayerHandle layer) {
  HostLayerHandle child = nullptr;
  if (layer == nullptr || sHuefinderLayer->GetLayerFirstChild(layer, &child) != 0) return nullptr;
  return child;
}

// Null in gives null out, so calls can be chained along the sublayers and only the last results
// need a check.
HostLayerHandle nextLayer(HostLayerHandle layer) {
  HostLayerHandle next = nullptr;
  if (layer == nullptr || sHuefinderLayer->GetNextLayer(layer, &next) != 0) return nullptr;
  return next;
}

// A failed query counts as hidden.
bool layerVisible(HostLayerHandle layer) {
  HostBool visible = 0;
  return sHuefinderLayer->GetLayerVisible(layer, &visible) == 0 && visible != 0;
}

// Shown for the duration of one drawing, hidden again afterwards when it was hidden.
class ShownLayer {
 public:
  // Remembers only a change it made itself, so a layer that was visible before stays visible
  // afterwards.
  explicit ShownLayer(HostLayerHandle layer) : layer_(layer) {
    if (layer_ != nullptr && !layerVisible(layer_)) {
      hidden_ = true;
      sHuefinderLayer->SetLayerVisible(layer_, 1);
    }
  }
  ~ShownLayer() {
    if (hidden_) sHuefinderLayer->SetLayerVisible(layer_, 0);
  }
  // A copy would hide the layer when it goes, while the first holder still needs it shown.
  ShownLayer(const ShownLayer&) = delete;
  ShownLayer& operator=(const ShownLayer&) = delete;

 private:
  HostLayerHandle layer_;
  bool hidden_ = false;
};

HostColor cmyk(double c, double m, double y, double k) {
  HostColor out{colorkind::kFour, {}};
  out.c.four = {c, m, y, k};
  return out;
}

}  // namespace

// Tint runs opposite to ink: 0 is full ink and 1 is none. Without a registration colour the result
// is no paint, which paint turns into a missing fill or stroke.
HostColor registrationColor(double tint) {
  HostCustomColorHandle reg = nullptr;
  if (sAICustomColor == nullptr || sAICustomColor->GetRegistrationColor(&reg) != 0 ||
      reg == nullptr)
    return noPaint();
  HostColor out{colorkind::kCustom, {}};
  out.c.custom = {reg, tint};
  return out;
}

// Empties the layer's group but keeps the group itself, which the new marks are then drawn into.
void clearLayerArt(HostLayerHandle layer) {
  const HostArtHandle group = layerGroup(layer);
  if (group == nullptr) return;
  HostArtHandle child = nullptr;
  sAIArt->GetArtFirstChild(group, &child);
  while (child != nullptr) {
    HostArtHandle next = nullptr;
    // The sibling is fetched before the disposal, since the disposed art can no longer be asked
    // for it. A failed query ends the loop.
    if (sAIArt->GetArtSibling(child, &next) != 0) next = nullptr;
    sAIArt->DisposeArt(child);
    child = next;
  }
}

// The line runs along one axis from one value to the other, in either direction, while the third
// value fixes the other axis: vertical with from 10, to 20 and at 5 joins (5, 10) and (5, 20).
void drawMarkLine(HostArtHandle group, double from, double to, double at, bool vertical,
                  double tint, double scale) {
  const std::vector<HostPathSegment> line =
      vertical ? std::vector<HostPathSegment>{corner(at, from), corner(at, to)}
               : std::vector<HostPathSegment>{corner(from, at), corner(to, at)};
  paint(newPath(group, line, false), noPaint(), registrationColor(tint), 0.25 / scale);
}

void drawRegistrationTarget(HostArtHandle group, double x, double y, double scale) {
  const double u = 1 / scale;
  // The drawing order makes the target: an outlined ring of radius 6, a filled disc of radius 3, a
  // full-ink cross reaching 9 each way, and last a cross in tint 1 reaching 3. That last cross
  // shows as blank lines across the disc, so it has to come after it.
  paint(newPath(group, circle(x, y, 6 * u), true), noPaint(), registrationColor(0), 0.25 * u);
  paint(newPath(group, circle(x, y, 3 * u), true), registrationColor(0), noPaint(), 0);
  drawMarkLine(group, x - 9 * u, x + 9 * u, y, false, 0, scale);
  drawMarkLine(group, y - 9 * u, y + 9 * u, x, true, 0, scale);
  drawMarkLine(group, x - 3 * u, x + 3 * u, y, false, 1, scale);
  drawMarkLine(group, y - 3 * u, y + 3 * u, x, true, 1, scale);
}

void drawStarTarget(HostArtHandle group, double x, double y, double scale) {
  const double u = 1 / scale;
  paint(newPath(group, circle(x, y, 9 * u), true), noPaint(), registrationColor(0), 0.3 * u);
  constexpr double kDegree = std::numbers::pi / 180;
  for (int i = 0; i < 36; ++i) {
    // Wedges are 5 degrees wide and start every 10 degrees, which leaves gaps as wide as the
    // wedges. The first spans -2.5 to 2.5 degrees and the tenth 87.5 to 92.5, so wedges are
    // centred on the axes.
    const double theta = (-2.5 + 10.0 * i) * kDegree;
    const double mid = theta + 2.5 * kDegree, end = theta + 5 * kDegree;
    // The tip sits at radius 1 on the wedge's middle line, not at the centre, so the wedges never
    // meet in one point.
    const std::vector<HostPathSegment> wedge{
        corner(x + u * std::cos(mid), y + u * std::sin(mid)),
        corner(x + 9 * u * std::cos(theta), y + 9 * u * std::sin(theta)),
        corner(x + 9 * u * std::cos(end), y + 9 * u * std::sin(end))};
    paint(newPath(group, wedge, true), registrationColor(0), noPaint(), 0);
  }
}

// The patch's label: point text just above the square in its paint order, centred on the
// patch, in Courier at 3.5 pt (both single-precision values, as the marks were always
// drawn); left out when the font or the text suites are missing.
void drawPatchLabel(HostArtHandle square, double cx, double cy, const char* label,
                    double outlineTint, double scale) {
  // The tint ramp passes a null label, so its patches end here without text.
  if (square == nullptr || label == nullptr || *label == '\0' || sHuefinderFont == nullptr ||
      qxartkit::sAITextFrame == nullptr || sHuefinderTextRange == nullptr ||
      sHuefinderCharFeatures == nullptr || sHuefinderParaFeatures == nullptr ||
      sHuefinderTextPaint == nullptr || sHuefinderApplicationPaint == nullptr)
    return;
  HostFontKey font = nullptr;
  if (sHuefinderFont->FindFont("Courier", &font) != 0 || font == nullptr) return;
  constexpr float kLabelDrop = 1.0925f, kLabelSize = 3.5f;
  HostArtHandle frame = nullptr;
  if (qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAbove, square, 0,
                                           {cx, cy - static_cast<double>(kLabelDrop) / scale},
                                           &frame) != 0 ||
      frame == nullptr)
    return;
  // Widens each byte to one 16-bit unit, which is right for plain ASCII labels such as CMY.
  const std::u16string text(label, label + std::strlen(label));
  HostATETextRangeRef range = nullptr;
  bool written = false;
  if (qxartkit::sAITextFrame->GetATETextRange(frame, &range) == 0 && range != nullptr) {
    written = sHuefinderTextRange->InsertAfter(range, text.data(),
                                               static_cast<int32_t>(text.size())) == 0;
    // This range was taken while the frame was empty; it is released here so that the variable can
    // take the second one without losing a reference.
    sHuefinderTextRange->Release(range);
    range = nullptr;
  }
  // The whole text, as it is after the insertion.
  if (!written || qxartkit::sAITextFrame->GetATETextRange(frame, &range) != 0 || range == nullptr) {
    // A frame without its text, or one that cannot be styled, is removed; the patch stays without
    // a label.
    sAIArt->DisposeArt(frame);
    return;
  }
  HostATECharFeaturesRef chars = nullptr;
  // Character settings are collected in one feature set and applied to the range together. If the
  // set cannot be created, the text stays with its default look.
  if (sHuefinderCharFeatures->Initialize(&chars) == 0 && chars != nullptr) {
    sHuefinderCharFeatures->SetFont(chars, font);
    // Divided by the scale like the patch, so label and square keep their proportion.
    sHuefinderCharFeatures->SetFontSize(chars, static_cast<double>(kLabelSize) / scale);
    sHuefinderCharFeatures->SetFill(chars, 1);
    const HostColor ink = registrationColor(outlineTint);
    HostATEApplicationPaintRef paint = nullptr;
    if (sHuefinderTextPaint->GetATEApplicationPaint(&ink, &paint) == 0 && paint != nullptr) {
      sHuefinderCharFeatures->SetFillColor(chars, paint);
      // Each object obtained here is released once it has been used, on the paths where it was
      // obtained.
      sHuefinderApplicationPaint->Release(paint);
    }
    sHuefinderTextRange->SetLocalCharFeatures(range, chars);
    sHuefinderCharFeatures->Release(chars);
  }
  constexpr int32_t kCentred = 2;
  HostATEParaFeaturesRef para = nullptr;
  if (sHuefinderParaFeatures->Initialize(&para) == 0 && para != nullptr) {
    // Centring makes the text spread evenly to both sides of cx, whatever the length of the label.
    sHuefinderParaFeatures->SetJustification(para, kCentred);
    sHuefinderTextRange->SetLocalParaFeatures(range, para);
    sHuefinderParaFeatures->Release(para);
  }
  sHuefinderTextRange->Release(range);
}

void drawColorPatch(HostArtHandle group, double cx, double cy, const HostColor& color,
                    const char* label, double outlineTint, double scale) {
  // Half the side: patches are squares of 15 units divided by the scale.
  const double h = 7.5 / scale;
  const HostArtHandle square = newPath(group,
                                       {corner(cx - h, cy - h), corner(cx + h, cy - h),
                                        corner(cx + h, cy + h), corner(cx - h, cy + h)},
                                       true);
  paint(square, color, registrationColor(outlineTint), 0.5 / scale);
  drawPatchLabel(square, cx, cy, label, outlineTint, scale);
}

// Returns the group that holds the patches so that the caller can recolour them as a whole, as
// releaseSeparations does; null when the group cannot be made.
HostArtHandle drawColorBars(HostArtHandle parent, const HostRealRect& r, double offset, bool exact,
                            double scale) {
  HostArtHandle group = nullptr;
  if (parent == nullptr || sAIArt == nullptr ||
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, parent, &group) != 0)
    return nullptr;
  const double u = 1 / scale;
  const double d = (offset + kTargetDistance) * u, p = kPatchPitch * u;
  // The tint grows in single precision, as the ramp was always drawn.
  float tint = 0;
  // The bottom row starts 82.5 units left of the middle and goes right by one pitch per patch,
  // with tints from 0, full ink, to about 0.9. The outlines have tint 1, so they add no ink.
  const double x0 = (r.left + r.right) / 2 - 82.5 * u;
  for (int i = 0; i < 10; ++i, tint += 0.1f)
    drawColorPatch(group, x0 + i * p, r.bottom - d, registrationColor(tint), nullptr, 1, scale);
  // The exact bars are adjusted again later by SColorMarkAdjuster, which takes only values
  // strictly between 0 and 1 as a patch's ink. A value of 1.0 would be lost there, so it is used
  // only for bars that go straight into a released plate.
  const double v = exact ? kPatchInk : 1.0;
  struct Row {
    double c, m, y, k;
    const char* label;
  };
  // Listed from the bottom up, because y grows with the index: K is the lowest patch and C the
  // highest, the same on both sides.
  const Row rows[] = {{0, 0, 0, v, "K"},  {v, v, v, 0, "CMY"}, {v, 0, v, 0, "CY"},
                      {0, v, v, 0, "MY"}, {v, v, 0, 0, "CM"},  {0, 0, v, 0, "Y"},
                      {0, v, 0, 0, "M"},  {v, 0, 0, 0, "C"}};
  const double y0 = (r.top + r.bottom) / 2 - 67.5 * u;
  for (double x : {r.left - d, r.right + d})
    for (int i = 0; i < 8; ++i)
      drawColorPatch(group, x, y0 + i * p, cmyk(rows[i].c, rows[i].m, rows[i].y, rows[i].k),
                     rows[i].label, 0, scale);
  return group;
}

// Tries sources in turn, and each success replaces the rectangle found before: the page, then the
// artboard numbered bbox, or the artwork when bbox is negative. The rectangle is all zero if
// nothing can be read.
void printersMarksBounds(HostLayerHandle marks, HostRealRect& rect, int32_t bbox) {
  HostDocumentSetup setup{};
  rect = {0, 0, 0, 0};
  if (sAIDocument != nullptr && sAIDocument->GetDocumentSetup(&setup) == 0)
    rect = {0, setup.height, setup.width, 0};
  HostRealPoint origin{};
  if (sAIDocument != nullptr && sAIDocument->GetDocumentPageOrigin(&origin) == 0) {
    // Moves the page from its own corner to document coordinates. A page 600 wide and 800 high
    // with origin (10, 20) becomes left -10, top 780, right 590, bottom -20.
    rect.left -= origin.h;
    rect.right -= origin.h;
    rect.top -= origin.v;
    rect.bottom -= origin.v;
  }
  if (bbox >= 0) {
    HostArtboardList list = nullptr;
    if (sAIArtboard == nullptr || sAIArtboard->GetArtboardList(&list) != 0) return;
    int32_t count = 0;
    HostArtboardProperties props = nullptr;
    bool found = false;
    if (sAIArtboard->GetCount(list, &count) == 0 && bbox < count &&
        sAIArtboard->Init(&props) == 0) {
      HostRealRect board{};
      if (sAIArtboard->GetArtboardProperties(list, bbox, &props) == 0 &&
          sAIArtboard->GetPosition(props, &board) == 0) {
        rect = board;
        found = true;
      }
      sAIArtboard->Dispose(props);
    }
    sAIArtboard->ReleaseArtboardList(list);
    // An artboard the document no longer has: the marks go around the artwork.
    if (found || bbox < count) return;
  }
  // The layer after the marks is the first plate; its art bounds stand for the artwork.
  const HostArtHandle group = layerGroup(nextLayer(marks));
  HostRealRect bounds{};
  if (group != nullptr && sAIArt->GetArtBounds(group, &bounds) == 0) rect = bounds;
}

void drawPrintersMarks(double offset, int32_t bbox, bool creating, double scale) {
  if (sHuefinderLayer == nullptr || sAIArt == nullptr || sAIDictionary == nullptr) return;
  // The negated comparison also catches NaN, and the second test catches infinity. Every size
  // below is divided by this value.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  // NaN must be sorted out before the clamp, which cannot order it.
  offset = std::isfinite(offset) ? std::clamp(offset, 0.0, 72.0) : 0;
  HostLayerHandle top = nullptr;
  if (sHuefinderLayer->GetFirstLayer(&top) != 0 || top == nullptr) return;
  const HostLayerHandle marks = firstChildLayer(top);
  if (marks == nullptr) return;
  HostRealRect r{};
  printersMarksBounds(marks, r, bbox);
  // The top layer is kept locked between operations, so it is opened for the changes below and
  // locked again at the end.
  sHuefinderLayer->SetLayerEditable(top, 1);
  {
    // The inner block ends before the top layer is locked, so this holder hides the marks again
    // while they can still be changed. The holders for the sublayers go earlier still.
    ShownLayer shownMarks(marks);
    const HostArtHandle group = layerGroup(marks);
    HostDictionaryRef dict = nullptr;
    if (group != nullptr && sAIArt->GetDictionary(group, &dict) == 0 && dict != nullptr) {
      const HostDictionarySuite& d = *sAIDictionary;
      // A redraw touches only a marks layer that already carries an offset entry; without one,
      // nothing is cleared or drawn unless the marks are being created.
      if (creating || d.IsKnown(dict, d.Key(kPrinterOffsetKey))) {
        const HostLayerHandle trim = firstChildLayer(marks);
        const HostLayerHandle registration = nextLayer(trim);
        const HostLayerHandle colour = nextLayer(registration);
        // The sublayers are known by order alone: trim, registration, colour. If one is missing,
        // nothing is drawn and the stored entries stay as they were.
        if (trim != nullptr && registration != nullptr && colour != nullptr) {
          const double u = 1 / scale;
          {
            ShownLayer shown(trim);
            if (!creating) clearLayerArt(trim);
            const HostArtHandle g = layerGroup(trim);
            // Marks start at the offset outside the edge and end kTrimLength further out. With
            // offset 6 and scale 1, the left marks begin at r.left - 6, so the offset itself stays
            // clear.
            const double a = offset * u, e = (offset + kTrimLength) * u;
            for (double y : {r.top, r.bottom}) {
              drawMarkLine(g, r.left - a, r.left - e, y, false, 0, scale);
              drawMarkLine(g, r.right + a, r.right + e, y, false, 0, scale);
            }
            for (double x : {r.left, r.right}) {
              drawMarkLine(g, r.top + a, r.top + e, x, true, 0, scale);
              drawMarkLine(g, r.bottom - a, r.bottom - e, x, true, 0, scale);
            }
          }
          {
            ShownLayer shown(registration);
            if (!creating) clearLayerArt(registration);
            const HostArtHandle g = layerGroup(registration);
            // Targets sit outside the rectangle by l and are moved in from its corners by k, two
            // on each side; the stars use l in both directions and so stand diagonally off the
            // corners.
            const double k = kTargetInset * u, l = (offset + kTargetDistance) * u;
            const HostRealPoint targets[] = {
                {r.left - l, r.top - k},     {r.right + l, r.top - k},   {r.left - l, r.bottom + k},
                {r.right + l, r.bottom + k}, {r.left + k, r.top + l},    {r.left + k, r.bottom - l},
                {r.right - k, r.top + l},    {r.right - k, r.bottom - l}};
            for (const HostRealPoint& t : targets) drawRegistrationTarget(g, t.h, t.v, scale);
            const HostRealPoint stars[] = {{r.left - l, r.top + l},
                                           {r.left - l, r.bottom - l},
                                           {r.right + l, r.top + l},
                                           {r.right + l, r.bottom - l}};
            for (const HostRealPoint& s : stars) drawStarTarget(g, s.h, s.v, scale);
          }
          {
            ShownLayer shown(colour);
            if (!creating) clearLayerArt(colour);
            drawColorBars(layerGroup(colour), r, offset, true, scale);
          }
          // The offset is stored after clamping but before scaling, so a later reader has to
          // divide by the scale itself.
          d.SetRealEntry(dict, d.Key(kPrinterOffsetKey), offset);
          d.SetIntegerEntry(dict, d.Key(kPrinterBBoxKey), bbox);
        }
      }
      if (sAICountedObject != nullptr) sAICountedObject->Release(dict);
    }
  }
  sHuefinderLayer->SetLayerEditable(top, 0);
}

}  // namespace huefinder
