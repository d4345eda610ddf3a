// The row list of a search record.
#include "seekswap/criteria/CriteriaRows.h"

#include <algorithm>

namespace seekswap {

namespace {

bool validId(int32_t id) { return id >= 0 && id < kAttributeCount; }

bool listed(const SearchCriteria& c, int32_t id) {
  return std::find(c.attribute_ids.begin(), c.attribute_ids.end(), id) != c.attribute_ids.end();
}

int32_t paintModeOf(const SearchCriteria& c, int32_t parent) {
  return parent == kStrokeAttribute ? c.path_stroke_mode : c.path_fill_mode;
}

bool modeHasSubRows(int32_t mode) { return mode != kPaintNone && mode != kPaintMultiple; }

// The paint mode each sub-attribute needs besides "Any" (-1: any mode that has sub-rows),
// and the mode that inserting it sets.
struct SubRowMode {
  int32_t id;
  int32_t mode;
};
constexpr SubRowMode kSubRowModes[] = {
    {21, kPaintColor}, {22, kPaintGradient}, {23, kPaintGradient}, {24, kPaintPattern},
    {36, kPaintColor}, {37, kPaintGradient}, {38, kPaintPattern},
};

int32_t modeShowing(int32_t id) {
  for (const SubRowMode& m : kSubRowModes) {
    if (m.id == id) return m.mode;
  }
  return -1;
}

void eraseRow(SearchCriteria& c, size_t index) {
  c.attribute_ids.erase(c.attribute_ids.begin() + static_cast<ptrdiff_t>(index));
}

}  // namespace

bool isSubAttribute(int32_t id) { return validId(id) && attributeParents[id] != kNoAttribute; }

bool kindAdmitsAttribute(int32_t kind, int32_t id) {
  if (!validId(id)) return false;
  const int32_t top = isSubAttribute(id) ? attributeParents[id] : id;
  for (int32_t a : anyAttributes) {
    if (a == top) return true;
  }
  if (kind < 0 || kind >= kArtKindCount) return false;
  for (int32_t a : kindAttributes[kind]) {
    if (a == kNoAttribute) break;
    if (a == top) return true;
  }
  return false;
}

int32_t countSubRows(const SearchCriteria& c, int32_t id) {
  if (!validId(id) || isSubAttribute(id) || !listed(c, id)) return -1;
  return static_cast<int32_t>(
      std::count_if(c.attribute_ids.begin(), c.attribute_ids.end(),
                    [&](int32_t a) { return validId(a) && attributeParents[a] == id; }));
}

void addAttributeRow(SearchCriteria& c, int32_t id) {
  if (!validId(id) || listed(c, id)) return;
  auto& ids = c.attribute_ids;
  if (!isSubAttribute(id)) {
    const auto tops =
        std::count_if(ids.begin(), ids.end(), [](int32_t a) { return !isSubAttribute(a); });
    if (tops >= kMaxTopRows) return;
    ids.push_back(id);
  } else {
    const int32_t parent = attributeParents[id];
    const int32_t under = countSubRows(c, parent);
    if (under < 0 || under >= kMaxSubRows) return;
    auto at = std::find(ids.begin(), ids.end(), parent) + 1;
    while (at != ids.end() && isSubAttribute(*at)) ++at;
    ids.insert(at, id);
  }
  computeRowSlots(c);
}

void insertAttributeRow(SearchCriteria& c, int32_t rowIndex, int32_t id) {
  if (!validId(id)) return;
  auto& ids = c.attribute_ids;
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= ids.size()) {
    ids.push_back(id);
  } else {
    ids.insert(ids.begin() + rowIndex + 1, id);
  }
  if (const int32_t mode = modeShowing(id); mode >= 0) {
    (attributeParents[id] == kStrokeAttribute ? c.path_stroke_mode : c.path_fill_mode) = mode;
  }
  computeRowSlots(c);
}

void setRowAttribute(SearchCriteria& c, int32_t rowIndex, int32_t id) {
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= c.attribute_ids.size()) return;
  c.attribute_ids[static_cast<size_t>(rowIndex)] = id;
  if (!removeOrphanSubRows(c)) computeRowSlots(c);
}

void removeRow(SearchCriteria& c, int32_t rowIndex) {
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= c.attribute_ids.size()) return;
  eraseRow(c, static_cast<size_t>(rowIndex));
  if (!removeOrphanSubRows(c)) computeRowSlots(c);
}

bool isSubRowAllowed(const SearchCriteria& c, int32_t id) {
  if (!isSubAttribute(id)) return false;
  const int32_t parent = attributeParents[id];
  if (!listed(c, parent)) return false;
  const int32_t mode = paintModeOf(c, parent);
  if (const int32_t needed = modeShowing(id); needed >= 0) {
    return mode == kPaintAny || mode == needed;
  }
  return modeHasSubRows(mode);
}

bool removeOrphanSubRows(SearchCriteria& c) {
  bool removed = false;
  for (size_t i = c.attribute_ids.size(); i-- > 0;) {
    const int32_t id = c.attribute_ids[i];
    if (isSubAttribute(id) && !isSubRowAllowed(c, id)) {
      eraseRow(c, i);
      removed = true;
    }
  }
  if (removed) computeRowSlots(c);
  return removed;
}

bool removeRowsNotAllowedForKind(SearchCriteria& c) {
  bool removed = false;
  for (size_t i = c.attribute_ids.size(); i-- > 0;) {
    if (!kindAdmitsAttribute(c.art_kind, c.attribute_ids[i])) {
      eraseRow(c, i);
      removed = true;
    }
  }
  if (removed) computeRowSlots(c);
  return removed;
}

void computeRowSlots(SearchCriteria& c) {
  c.row_slots.clear();
  int32_t top = 0;
  int32_t sub = kFirstSubSlot;
  int32_t paintedBlocks = 0;
  for (int32_t id : c.attribute_ids) {
    if (isSubAttribute(id)) {
      c.row_slots.push_back(sub++);
      continue;
    }
    c.row_slots.push_back(top++);
    if ((id == kStrokeAttribute || id == kFillAttribute) && modeHasSubRows(paintModeOf(c, id)) &&
        ++paintedBlocks == 2) {
      sub = kSecondSubSlot;
    }
  }
}

}  // namespace seekswap
