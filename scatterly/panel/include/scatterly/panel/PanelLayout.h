// The main panel's geometry: every item's rectangle as the panel builds it, the panel's
// height per kind, and which items the panel shows for a record's kind, method and
// parameter, with the rows the sync moves them to. The panel is built in code from these
// tables and its sync applies them; nothing here talks to the dialog manager.
#pragma once

#include <cstdint>
#include <vector>

#include "scatterly/Scatterly.h"

namespace scatterly::panel {

inline constexpr int32_t kPanelWidth = 240;
// The banner row's height: every item but the bottom rows lies that much lower with it,
// and the panel is that much taller.
inline constexpr int32_t kBannerOffset = 16;
inline constexpr int32_t kFirstItem = 1, kLastItem = 119;
// The banner row's own items (the shared panel chrome's banner and help button).
inline constexpr int32_t kBannerItem = 999, kHelpItem = 1000;

struct ItemRect {
  int32_t left, top, right, bottom;
  bool operator==(const ItemRect&) const = default;
};

// The rectangle an item is built with, without the banner offset; the bottom rows (117 to
// 119) sit on the panel height `height` (banner included). An empty rectangle for an id
// the panel does not have.
ItemRect builtRect(int32_t id, int32_t height);

// The panel's height for the record's kind, method and live-effect parameter.
int32_t panelHeight(const KindSettings& record, bool banners);

// An item the panel shows. The sync moves some of them to a row of the kind: a `top` and
// a `height` (without the banner offset); the others keep their built rectangle
// (kKeepRow).
inline constexpr int32_t kKeepRow = -1;
struct ShownItem {
  int32_t id;
  int32_t top = kKeepRow;
  int32_t height = 0;
  bool operator==(const ShownItem&) const = default;
};

// The items shown for the record, in id order.
std::vector<ShownItem> shownItems(const KindSettings& record);

// Where a shown item lies: its built rectangle moved to its row and lowered by the
// banner offset (not for the bottom rows, which follow the height).
ItemRect placedRect(const ShownItem& item, int32_t height, bool banners);

}  // namespace scatterly::panel
