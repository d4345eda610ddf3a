// Measuring items for the layout binding: the items' best sizes, converted between layout
// units and device pixels at the UI scale.
#pragma once

#include <cstdint>
#include <string>

namespace QXDM {

class CoADMItem;

// What an item reports to the layout; device pixels while the item fills it, layout units
// before and after the two calls below.
struct LayoutExtents {
  int32_t width = 0;
  int32_t height = 0;
  bool hasBaseline = false;
  int32_t baseline = 0;  // from the item's top
  bool hasGuide = false;
  int32_t guide = 0;  // horizontal guide, from the item's left
};

// The horizontal best size (width, height and horizontal guide); false when the item
// cannot measure itself. `widget` is handed to the item unchanged.
bool calculateItemExtentsForWidget(CoADMItem* item, LayoutExtents& extents, void* widget);
// The vertical best size for extents.width (height and baseline); false when the item
// cannot measure itself.
bool calculateItemExtents(CoADMItem* item, LayoutExtents& extents);

// Width of a text in a dialog-manager font, in layout units (0 on a drawing failure).
int32_t measureTextWidthLogical(const std::u16string& text, int32_t fontID);
// Ascent of a dialog-manager font, in layout units.
int32_t getFontAscentLogical(int32_t fontID);

}  // namespace QXDM
