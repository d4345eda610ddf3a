// What the Offset tool shows: its annotation (Full and Fast previews, the "No Selection"
// note, the prohibited mark, the labels), the areas it invalidates, the readout, and its
// preferences dialog and pattern-editing warning.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "QXDM/ADMSuites.h"
#include "QXDM/Units.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/helpers/ItemUnits.h"
#include "vestora/offset/tools/OffsetTool.h"

namespace vestora {

namespace {

// Channels are 16-bit with 65535 as full intensity, so kLightGrey at 58368 is about 89 percent of
// white.
constexpr HostRGBColor kWhite{65535, 65535, 65535};
constexpr HostRGBColor kRed{65535, 0, 0};
constexpr HostRGBColor kLightGrey{58368, 58368, 58368};
// Square root of two: the corner of a square offset by d lies d times this from the original
// corner. invalidatePreview widens its margin by it, so a distance of 10 clears about 14.14 units
// around the art.
constexpr double kDiagonal = 1.4142135;

// Rounds toward zero, not down: 2.7 gives 2 and -2.7 gives -2.
int32_t trunc32(double v) { return static_cast<int32_t>(std::trunc(v)); }

using Dialogs = qxshared::EffectToolDialogs<OffsetTool>;

// The leading numbers match the item IDs used by the dialog procedures below. The popups, 8 and
// 10, each share a tip with the item before them, so renumbering the dialog means changing this
// table too.
constexpr qxshared::PreferenceTip kPreferenceTips[] = {
    {5, 5,
     "When enabled, information about the offset is displayed near the cursor (toggle on the "
     "fly while dragging with the 'A' key)"},
    {6, 6,
     "When enabled, changing the easing value with the left and right arrow keys will "
     "automatically turn easing on if it wasn't already"},
    {7, 8,
     "Style of preview showing positions of offset paths (change on the fly while dragging "
     "with the 'Q' key)"},
    {9, 10,
     "Color of the annotations used for previewing the offsets (change on the fly with the "
     "'C' key)"},
    {11, 11, "When enabled, the tool will only operate on art objects which are selected"},
    {12, 12, "Click for help (opens in Brivel Manager)"},
};

// An index with no entry in the list leaves the popup's selection as it was.
void selectPopupEntry(ADMItemRef popup, int32_t index) {
  if (ADMEntryRef e = admListSuite->IndexEntry(admItemSuite->GetList(popup), index))
    admEntrySuite->Select(e, 1);
}

// Falls back to 0 when nothing is active, so the OK procedure then stores the first choice and the
// swatch shows the first palette colour.
int32_t activePopupIndex(ADMItemRef popup) {
  ADMEntryRef e = admListSuite->GetActiveEntry(admItemSuite->GetList(popup));
  return e ? admEntrySuite->GetIndex(e) : 0;
}

// A framed square filled with the preview colour of palette entry `index`.
void drawPaletteSwatch(ADMDrawerRef drawer, const ADMRect& square, int32_t index) {
  const ADMRGBColor frame{0, 0, 0};
  // The clamp keeps an out-of-range index from reading outside entries 0 to 5: an index of 9 draws
  // entry 5.
  const HostRGBColor& colour = kAnnotationPalette[std::clamp(index, 0, 5)];
  const ADMRGBColor fill{colour.red, colour.green, colour.blue};
  // Inset by one pixel on each side so that the fill, painted second, leaves the black frame
  // visible.
  const ADMRect inside{square.left + 1, square.top + 1, square.right - 1, square.bottom - 1};
  admDrawerSuite->SetRGBColor(drawer, &frame);
  admDrawerSuite->DrawRect(drawer, &square);
  admDrawerSuite->SetRGBColor(drawer, &fill);
  admDrawerSuite->FillRect(drawer, &inside);
}

// A 14-pixel square at `left`, centred between `top` and `bottom`.
ADMRect swatchSquare(int32_t left, int32_t top, int32_t bottom) {
  // With top 0 and bottom 20, y is 3 and the square spans 3 to 17.
  const int32_t y = (top + bottom) / 2 - 7;
  return {left, y, left + 14, y + 14};
}

}  // namespace

// ---- Preview-colour popups ----

void drawColorPopupSwatch(ADMItemRef item, ADMDrawerRef drawer) {
  // The default drawing comes first because the swatch is painted over it; in the other order it
  // could cover the swatch.
  admItemSuite->DefaultDraw(item, drawer);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  drawPaletteSwatch(drawer, swatchSquare(r.left + 5, r.top, r.bottom), activePopupIndex(item));
}

// Draws one row of the opened list. The colour follows the row's own index, whereas
// drawColorPopupSwatch uses the active entry of the closed popup.
void drawColorEntrySwatch(ADMEntryRef entry, ADMDrawerRef drawer) {
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  drawPaletteSwatch(drawer, swatchSquare(r.left + 19, r.top, r.bottom),
                    admEntrySuite->GetIndex(entry));
}

// Needs two draw procedures, one for the closed popup and one for the entries of its list. A null
// popup is ignored, so callers can pass the result of an item lookup unchecked.
void showColorSwatches(ADMItemRef popup) {
  if (!popup) return;
  admItemSuite->SetDrawProc(popup, drawColorPopupSwatch);
  if (ADMListRef list = admItemSuite->GetList(popup))
    admListSuite->SetDrawProc(list, drawColorEntrySwatch);
}

// ---- Preferences dialog procedures ----

void onOffsetPreferenceOK(ADMItemRef item, ADMNotifierRef notifier) {
  // Copies the dialog's items into the preferences that OffsetTool::dialogPreferences() points to.
  // When that pointer is null nothing is stored, but the default handling below still runs.
  ADMDialogRef d = admItemSuite->GetDialog(item);
  if (OffsetTool::dialogPreferences()) {
    OffsetToolPreferences& p = *OffsetTool::dialogPreferences();
    p.showReadout = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, 5));
    p.autoEasing = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, 6));
    p.selectedOnly = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, 11));
    p.previewType = activePopupIndex(admDialogSuite->GetItem(d, 8));
    p.annotationColor = activePopupIndex(admDialogSuite->GetItem(d, 10));
  }
  // Runs last because the default handling of OK can end the dialog, and the items must be read
  // before that.
  admItemSuite->DefaultNotify(item, notifier);
}

// Mirror of onOffsetPreferenceOK: each item ID loaded here is read back there into the same field,
// so the two must change together.
ADMErr initOffsetToolPreferences(ADMDialogRef dialog) {
  auto item = [dialog](int32_t id) { return admDialogSuite->GetItem(dialog, id); };
  Dialogs::setUpPreferences(dialog, onOffsetPreferenceOK);
  if (OffsetTool::dialogPreferences()) {
    const OffsetToolPreferences& p = *OffsetTool::dialogPreferences();
    admItemSuite->SetBooleanValue(item(5), p.showReadout);
    admItemSuite->SetBooleanValue(item(6), p.autoEasing);
    admItemSuite->SetBooleanValue(item(11), p.selectedOnly);
    selectPopupEntry(item(8), p.previewType);
    selectPopupEntry(item(10), p.annotationColor);
  }
  // Installed even when there are no preferences to load, so the colour popup has its swatches in
  // either case.
  showColorSwatches(item(10));
  return 0;
}

ADMErr initOffsetPatternWarning(ADMDialogRef dialog) { return Dialogs::initPatternWarning(dialog); }

const qxshared::EffectToolDialogText OffsetTool::kDialogText{
    "QX Offset", "vesd2:256f1a49-b0f1-4ab9-a946-feee1d397d8b", 12, kPreferenceTips};
const ToolDialogLayout OffsetTool::kPreferencesDialog{"VestoraLOPreferenceDLOG", 16013,
                                                      initOffsetToolPreferences};
const ToolDialogLayout OffsetTool::kPatternWarningDialog{"VestoraLOPatternEditingWarningDLOG",
                                                         16027, initOffsetPatternWarning};

// ---- Readout ----


void OffsetTool::showDistanceReadout(const OffsetParams& p, bool negate) {
  // The stored distance is scaled to document size before the sign is flipped: distance 5 at a
  // documentScale of 10 with negate set is shown as the length of -50.
  double v = context_.documentScale * p.distance;
  if (negate) v = -v;
  char steps[32] = "";
  // A single copy gets no step text; a stepCount of 3 appends "  Steps: 3". The buffer starts
  // empty so it can be appended in either case.
  if (p.stepCount >= 2) std::snprintf(steps, sizeof steps, "  Steps: %d", p.stepCount);
  // An easing value of exactly 0.5 counts as no easing, and easing means nothing without at least
  // two steps, so the tag is left off in both cases.
  const bool eased = p.stepCount >= 2 && p.useEasing && p.easingValue != 0.5;
  const std::string text = std::string(p.distanceIsTotal ? "DT" : "D") + ": " + rulerLengthText(v) +
                           steps + (eased ? " (eased)" : "");
  showLabel(*context_.view, Label::readout, text, context_.now());
}

// ---- Invalidation ----

void OffsetTool::invalidateArtArea(HostArtHandle art, double margin) {
  // Null art or unreadable bounds invalidate nothing.
  HostRealRect b{};
  if (!art || sAIArt->GetArtTransformBounds(art, nullptr, 6, &b) != 0) return;
  b.left -= margin;
  b.right += margin;
  // Artwork y runs upward, so the top grows by adding and the bottom by subtracting. This margin
  // is in artwork units; the 12 passed on below is in view pixels, times the image scale.
  b.top += margin;
  b.bottom -= margin;
  invalidateArtworkRect(*context_.view, b, trunc32(12 * context_.view->imageScaleFactor));
}

// Picks the area by preview style. The Fast preview is just the line from a to b, so its bounding
// box is enough; the Full preview follows the art's outline, so the art's bounds are widened by
// the farthest offset distance.
void OffsetTool::invalidatePreview(const OffsetHoverTarget& h) {
  const qxshared::ViewState& view = *context_.view;
  if (prefs_.previewType == 1) {
    // Coincident points have no line, and annotate draws none for them either.
    if (pointDistance(h.a, h.b) <= 0) return;
    // Ordered left, top, right, bottom, with the larger y as the top because artwork y runs
    // upward.
    const HostRealRect r{std::min(h.a.x, h.b.x), std::max(h.a.y, h.b.y), std::max(h.a.x, h.b.x),
                         std::min(h.a.y, h.b.y)};
    invalidateArtworkRect(view, r, trunc32(12 * view.imageScaleFactor));
    return;
  }
  // The member value serves targets that follow the panel; a target with its own parameters
  // replaces it below.
  double margin = lastStepDistance_;
  if (h.ownParameters) {
    margin = h.parameters.distance;
    // A positive distance given per step puts the last copy farther out than the distance itself,
    // so the margin has to come from that last copy.
    if (!h.parameters.distanceIsTotal && h.parameters.stepCount > 1 && margin > 0)
      margin = lastDistanceOf(h.parameters);
  }
  // The distance can be negative for an inward offset, while a margin must widen the bounds, hence
  // the absolute value.
  invalidateArtArea(h.targetArt, std::abs(margin * kDiagonal));
}

void OffsetTool::invalidateMarks(const HostRealPoint& a, const HostRealPoint& b) {
  invalidateProhibitedMark(*context_.view, a);
  invalidateProhibitedMark(*context_.view, b);
}

// ---- Annotation ----

void drawOutlineLists(const qxshared::ViewState& view, HostAnnotatorDrawer drawer,
                      const AnchorLists& lists, bool fill) {
  // Strokes or fills each anchor list as one chain of cubics. As a stroke, an outline looks closed
  // only if its list ends on its starting anchor, because nothing here joins the last anchor to
  // the first.
  size_t longest = 0;
  for (const auto& l : lists) longest = std::max(longest, l.size());
  // One buffer serves all the lists. A list of n anchors needs 3(n - 1) + 1 points: 4 anchors use
  // 10, and the buffer holds 15.
  std::vector<HostViewPoint> points(3 * (longest + 1));
  for (const auto& l : lists) {
    if (l.empty()) continue;
    // A lone anchor has no curve to draw, so it is marked with a small X reaching one pixel each
    // way.
    if (l.size() == 1) {
      const HostViewPoint v = artworkToView(view, l.front().point);
      const HostViewPoint a{v.h - 1, v.v - 1}, b{v.h + 1, v.v + 1}, c{v.h - 1, v.v + 1},
          d{v.h + 1, v.v - 1};
      sAIAnnotatorDrawer->DrawLine(drawer, &a, &b);
      sAIAnnotatorDrawer->DrawLine(drawer, &c, &d);
      continue;
    }
    points[0] = artworkToView(view, l.front().point);
    size_t k = 1;
    for (size_t i = 1; i < l.size(); ++i) {
      // Each segment adds the previous anchor's out handle, the next anchor's in handle and the
      // next anchor, the order a poly-Bezier expects after its starting point.
      points[k++] = artworkToView(view, l[i - 1].out);
      points[k++] = artworkToView(view, l[i].in);
      points[k++] = artworkToView(view, l[i].point);
    }
    // The count is of segments, not points: 4 anchors give 3.
    sAIAnnotatorDrawer->DrawPolyBezier(drawer, points.data(), static_cast<int32_t>(l.size() - 1),
                                       fill);
  }
}

// Draws the hover preview first, then the mark or note at the cursor, and lets endToolAnnotation
// reset the drawer and add the label. When beginToolAnnotation refuses, nothing has been set up,
// so it returns without the closing call.
HostErr OffsetTool::annotate(const HostAnnotatorMessage& m) {
  qxshared::ViewState& view = *context_.view;
  if (!beginToolAnnotation(view, m, cancelled_)) return 0;
  HostAnnotatorDrawer drawer = m.drawer;
  const double s = view.imageScaleFactor;
  const HostRGBColor& colour = annotationColour();
  if (hover_.targetArt) {
    if (prefs_.previewType == 0) {
      const int32_t index = findTargetIndex(hover_.targetArt);
      // A negative index means there is no stored preview to draw for this art.
      if (index >= 0) {
        sAIAnnotatorDrawer->SetColor(drawer, &colour);
        sAIAnnotatorDrawer->SetLineWidth(drawer, 1.333 * s);
        sAIAnnotatorDrawer->SetOpacity(drawer, 1);
        drawOutlineLists(view, drawer, targets_[static_cast<size_t>(index)].preview, false);
      }
    } else {
      const OffsetParams& p = hover_.ownParameters ? hover_.parameters : panel_;
      const double theta = angleBetweenPoints(hover_.a, hover_.b);
      sAIAnnotatorDrawer->SetLineWidth(drawer, 4 * s);
      // Equal points give no direction for the line or its ticks.
      if (!(hover_.a == hover_.b)) {
        const HostViewPoint a = artworkToView(view, hover_.a), b = artworkToView(view, hover_.b);
        // The white line is twice as wide as the grey one drawn over it, which leaves a white edge
        // on both sides and keeps the line visible on dark art.
        sAIAnnotatorDrawer->SetColor(drawer, &kWhite);
        sAIAnnotatorDrawer->DrawLine(drawer, &a, &b);
        sAIAnnotatorDrawer->SetLineWidth(drawer, 2 * s);
        sAIAnnotatorDrawer->SetColor(drawer, &kLightGrey);
        sAIAnnotatorDrawer->DrawLine(drawer, &a, &b);
        sAIAnnotatorDrawer->SetColor(drawer, &colour);
        sAIAnnotatorDrawer->SetOpacity(drawer, 0.7);
        // Dividing by the zoom keeps the ticks the same size on screen: at zoom 2 half is 1
        // artwork unit, which is 2 view pixels, so a tick is 4 pixels long at any zoom.
        const double half = 2 / currentZoom(view);
        const GeomPoint h{half * std::cos(theta + std::numbers::pi / 2),
                          half * std::sin(theta + std::numbers::pi / 2)};
        for (double d : distances(p)) {
          // The absolute value places ticks from a toward b for inward offsets too: with a at the
          // origin and theta 0, a distance of -10 puts its tick at x = 10.
          const GeomPoint c{hover_.a.x + std::abs(d) * std::cos(theta),
                            hover_.a.y + std::abs(d) * std::sin(theta)};
          const HostViewPoint t0 = artworkToView(view, {c.x + h.x, c.y + h.y});
          const HostViewPoint t1 = artworkToView(view, {c.x - h.x, c.y - h.y});
          sAIAnnotatorDrawer->DrawLine(drawer, &t0, &t1);
        }
      }
    }
  }
  // The prohibited mark wins over the "No Selection" note, as both are drawn beside the cursor.
  if (patternMark_) {
    drawProhibitedMark(drawer, artworkToView(view, toGeom(current_)), s);
  } else if (prefs_.selectedOnly && noSelection_) {
    // The ticks above may have left the opacity at 0.7.
    sAIAnnotatorDrawer->SetOpacity(drawer, 1);
    const HostViewPoint c = artworkToView(view, toGeom(current_));
    sAIAnnotatorDrawer->SetColor(drawer, &kRed);
    pluginbase::setAnnotationFont(drawer, true);
    sAIAnnotatorDrawer->SetFontSize(drawer, 12);
    pluginbase::HostString text = pluginbase::HostString::fromPlatform("No Selection");
    const HostViewPoint at{c.h + trunc32(12 * s), c.v + trunc32(17 * s)};
    sAIAnnotatorDrawer->DrawText(drawer, text.get(), &at);
  }
  endToolAnnotation(view, drawer, toGeom(current_));
  return 0;
}

}  // namespace vestora
