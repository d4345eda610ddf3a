// The main panel's clicks and drags: the orientation grid, the distribution pictures, the
// uniform-scaling switch, the set-point button, the colour rows' markers and handles, Enter
// in a list's field; and the two-value lists' entries drawn dimmed while switched off.
#include <algorithm>
#include <cmath>

#include "plugin_base/AppContextScope.h"
#include "scatterly/panel/ColorRamps.h"
#include "scatterly/panel/ColorSection.h"
#include "MainPanel_p.h"

namespace scatterly::panel {

ADMRGBColor pairListDisabledTextColor() {
  HostThemeColor a{1, 0, 0, 0}, b{1, 0, 0, 0};
  if (sAITheme) {
    sAITheme->GetUIComponentColor(1, 0, &a);
    sAITheme->GetUIComponentColor(1, 1, &b);
  }
  const auto channel = [](double x, double y) {
    return uint16_t(std::lround(std::clamp((x + y) / 2, 0.0, 1.0) * 65535));
  };
  return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

namespace detail {

namespace {

constexpr int32_t kButtonDown = 2;  // the tracker's left button press
constexpr int32_t kButtonUp = -2;
constexpr int32_t kMouseMoved = 1;
constexpr uint32_t kButtonHeld = 0x4;  // the tracker's modifiers: the left button, Shift
constexpr uint32_t kShiftHeld = 0x20;
constexpr int32_t kKeyDown = -15;  // the tracker's key press
constexpr uint8_t kEnterKey = 3, kReturnKey = 13;

}  // namespace

// The orientation grid: the third of the picture's width and height that was clicked.
ADMBoolean trackOrientationPicker(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->current && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    ADMRect bounds{};
    admItemSuite->GetBoundsRect(item, &bounds);
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    admTrackerSuite->Abort(tracker);
    const int32_t width = (std::max)(1, (bounds.right - bounds.left) / 3);
    const int32_t height = (std::max)(1, (bounds.bottom - bounds.top) / 3);
    const int32_t column = std::clamp(at.h / width, 0, 2), row = std::clamp(at.v / height, 0, 2);
    editedPoint(*m->current).orientation = column + 3 * row;
    setPicture(admItemSuite->GetDialog(item), 43,
               kFirstOrientationPicture + editedPoint(*m->current).orientation);
    return 0;
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// A click on a distribution picture takes the next distribution (uniform, normal, near
// low, near high, uniform ...); the sync shows the centre fields the normal one needs.
ADMBoolean trackDistributionPicture(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->current && admTrackerSuite->GetAction(tracker) == kButtonDown)
    if (int32_t* distribution = distributionField(*m->current, admItemSuite->GetID(item))) {
      admTrackerSuite->Abort(tracker);
      *distribution = (*distribution + 1) % 4;
      syncPanel(admItemSuite->GetDialog(item));
      return 0;
    }
  return admItemSuite->DefaultTrack(item, tracker);
}

// A click on the uniform-scaling switch turns uniform scaling on or off.
ADMBoolean trackUniformToggle(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->current && m->current->kind == kScaling &&
      admTrackerSuite->GetAction(tracker) == kButtonDown) {
    admTrackerSuite->Abort(tracker);
    m->current->scaling_uniform = m->current->scaling_uniform ? 0 : 1;
    syncPanel(admItemSuite->GetDialog(item));
    return 0;
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// The set-point button hands the next click on the artboard to the Reference Point Setter.
ADMBoolean trackSetPointButton(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->setReferencePoint && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    const AppContextScope context(admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item)));
    m->setReferencePoint();
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// The colour rows' centre markers (74, 83, 92) and range handles (76, 85, 94): a press
// grabs, a drag with the button down moves, a Shift click resets the handles' row; the
// row's three fields show the range as it goes.
ADMBoolean trackColorRow(ADMItemRef item, ADMTrackerRef tracker) {
  static ColorDrag drag;
  PanelModel* m = boundModel();
  const int32_t id = admItemSuite->GetID(item);
  const auto row = ColorRow((id - 70) / 9);
  const bool marker = (id - 70) % 9 == 4;
  if (!m || !m->current || !colorRangeOn(*m->current, row) ||
      (marker && m->current->color_distribution != 1))
    return 0;
  const RangeRef range = colorRange(*m->current, row);
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  RangeChange changed{};
  if (action == kButtonDown) {
    admItemSuite->Activate(item, 1);
    if (marker) pressCentreMarker(drag, range, row, at.h);
    else pressRangeHandles(drag, row, range, at.h);
  } else if (action == kMouseMoved && admTrackerSuite->TestModifier(tracker, kButtonHeld)) {
    changed = marker ? dragCentreMarker(drag, row, range, at.h)
                     : dragRangeHandles(drag, row, range, at.h);
  } else if (action == kButtonUp && !marker) {
    changed =
        releaseRangeHandles(drag, row, range, admTrackerSuite->TestModifier(tracker, kShiftHeld));
  }
  if (changed.any()) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    const double factor = row == ColorRow::kHue ? 1 : 100;
    const int32_t first = 71 + 9 * int32_t(row);
    admItemSuite->SetRealValue(itemOf(d, first), *range.low * factor);
    admItemSuite->SetRealValue(itemOf(d, first + 1), *range.centre * factor);
    admItemSuite->SetRealValue(itemOf(d, first + 2), *range.high * factor);
    for (int32_t shown : {first + 3, first + 5}) admItemSuite->Invalidate(itemOf(d, shown));
    // The saturation and brightness ramps show the other rows' centres.
    repaintDependentRamps(d, row != ColorRow::kSaturation, row != ColorRow::kBrightness);
    refreshColorPreview(d);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}
// Enter or Return in a list's field adds its value, as the add button beside it would.
ADMBoolean trackEntryField(ADMItemRef item, ADMTrackerRef tracker) {
  const uint8_t key = admTrackerSuite->GetVirtualKey(tracker);
  if (admTrackerSuite->GetAction(tracker) == kKeyDown && (key == kEnterKey || key == kReturnKey))
    admItemSuite->SendNotify(itemOf(admItemSuite->GetDialog(item), admItemSuite->GetID(item) - 1),
                             "ADM User Changed Notifier");
  admItemSuite->DefaultTrack(item, tracker);
  return true;
}

// The two lists draw their entries' texts themselves so that a switched-off list shows them
// in the host's dimmed colour rather than the dialog manager's own.
void drawPairListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  ADMListRef list = admEntrySuite->GetList(entry);
  ADMItemRef box = list ? admListSuite->GetItem(list) : nullptr;
  if (!box || admItemSuite->IsEnabled(box)) {
    admEntrySuite->DefaultDraw(entry, drawer);
    return;
  }
  const ADMRGBColor dimmed = pairListDisabledTextColor();
  admDrawerSuite->SetRGBColor(drawer, &dimmed);
  char16_t text[128] = {};
  admEntrySuite->GetTextW(entry, text, 128);
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  r.left += 3;
  admDrawerSuite->DrawTextLeftW(drawer, text, &r);
}

}  // namespace detail

}  // namespace scatterly::panel
