// Measuring items for the layout binding.
#include "QXDM/LayoutMeasure.h"

#include <climits>

#include "QXDM/Fonts.h"
#include "QXDM/Item.h"
#include "QXDM/Startup.h"

namespace QXDM {

namespace {

// Items set the baseline and guide only when they have one; a value the item did not
// touch is told apart by this mark.
constexpr int32_t kUnset = INT32_MIN;

ItemExtents toDeviceRecord(const LayoutExtents& e) {
  ItemExtents d;
  d.width = toDevice(e.width);
  d.height = toDevice(e.height);
  d.baseline = kUnset;
  d.guide = kUnset;
  return d;
}

void fromDeviceRecord(const ItemExtents& d, LayoutExtents& e, bool horizontal) {
  // Items round their own sizes to whole pixels; at 150 percent and more the conversion
  // back can lose the last unit, which one more unit keeps from cutting text.
  const int32_t more = uiScalePercent() >= 150 ? 1 : 0;
  e.width = fromDevice(d.width) + more;
  e.height = fromDevice(d.height) + more;
  if (horizontal) {
    e.hasGuide = d.guide != kUnset;
    e.guide = e.hasGuide ? fromDevice(d.guide) : 0;
  } else {
    e.hasBaseline = d.baseline != kUnset;
    e.baseline = e.hasBaseline ? fromDevice(d.baseline) : 0;
  }
}

}  // namespace

bool calculateItemExtentsForWidget(CoADMItem* item, LayoutExtents& extents, void* widget) {
  if (!item) return false;
  ItemExtents d = toDeviceRecord(extents);
  if (!item->calculateHorizontalExtents(&d, widget)) return false;
  fromDeviceRecord(d, extents, true);
  return true;
}

bool calculateItemExtents(CoADMItem* item, LayoutExtents& extents) {
  if (!item) return false;
  ItemExtents d = toDeviceRecord(extents);
  if (!item->calculateVerticalExtents(&d)) return false;
  fromDeviceRecord(d, extents, false);
  return true;
}

int32_t measureTextWidthLogical(const std::u16string& text, int32_t fontID) {
  try {
    return fromDevice(measureTextWidth(text.c_str(), fontID));
  } catch (...) {
    return 0;
  }
}

int32_t getFontAscentLogical(int32_t fontID) {
  try {
    return fromDevice(getFontMetrics(fontID).tmAscent);
  } catch (...) {
    return 0;
  }
}

}  // namespace QXDM
