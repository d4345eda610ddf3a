/*
 * Supplies the logic behind a sortable list of textures without drawing anything or touching the
 * disk. An x position becomes a column, the column and the current state give the next sort state,
 * and that state orders the rows in place. The remaining functions stand alone: they divide a
 * preview's height, word a deletion warning and find an unused export name.
 */
#include "mottlex/manager/ManagerRows.h"

#include <algorithm>

#include "mottlex/names/TextureNames.h"

namespace mottlex {

// The tests run left to right, so each one relies on those before it having failed. The bounds mix
// <= and <: 392 is still the repeating column and 393 is already blend. Negative positions give
// the name column, and everything from 629 up gives the favourite column.
ManagerColumn managerColumnAt(int32_t x) {
  if (x <= 199) return kColumnName;
  if (x <= 309) return kColumnCategory;
  if (x < 393) return kColumnRepeating;
  if (x <= 484) return kColumnBlend;
  if (x <= 560) return kColumnMode;
  if (x < 629) return kColumnSize;
  return kColumnFavourite;
}

// The low four bits hold the column. The same column again flips the direction, while another
// column starts ascending.
int32_t nextSortState(int32_t state, ManagerColumn column) {
  state = validSortState(state);
  if ((state & 0xF) == column) return state ^ kDescending;
  return column;
}

// 7 to 15, anything above 22 and negative values fall back to 0.
int32_t validSortState(int32_t state) {
  return (state >= 0 && state <= 6) || (state >= 16 && state <= 22) ? state : 0;
}

void sortManagerRows(std::vector<ManagerRow>& rows, int32_t state) {
  state = validSortState(state);
  // Sorting by name first makes it the tie-breaker: the later sort by column is stable, so rows
  // with equal keys stay in name order.
  std::stable_sort(rows.begin(), rows.end(), [](const ManagerRow& a, const ManagerRow& b) {
    return lessNameCaseless(a.name, b.name);
  });
  auto by = [&rows](auto key) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const ManagerRow& a, const ManagerRow& b) { return key(a, b); });
  };
  switch (state & 0xF) {
    case kColumnCategory:
      by([](const ManagerRow& a, const ManagerRow& b) {
        return lessNameCaseless(a.category, b.category);
      });
      break;
    case kColumnRepeating:
      by([](const ManagerRow& a, const ManagerRow& b) { return a.repeating < b.repeating; });
      break;
    case kColumnBlend:
      by([](const ManagerRow& a, const ManagerRow& b) { return a.blendMode < b.blendMode; });
      break;
    case kColumnMode:
      by([](const ManagerRow& a, const ManagerRow& b) { return a.grey < b.grey; });
      break;
    case kColumnSize:
      by([](const ManagerRow& a, const ManagerRow& b) {
        // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits.
        return uint64_t{a.width} * a.height < uint64_t{b.width} * b.height;
      });
      break;
    case kColumnFavourite:
      by([](const ManagerRow& a, const ManagerRow& b) { return a.favourite < b.favourite; });
      break;
    default: break;
  }
  // Reverses the whole order, so rows with equal keys also run backwards by name.
  if (state & kDescending) std::reverse(rows.begin(), rows.end());
}

std::vector<PreviewStrip> previewStrips(size_t selected) {
  const auto n = static_cast<int32_t>(std::min<size_t>(selected, kPreviewMostRows));
  std::vector<PreviewStrip> strips;
  int32_t top = 0;
  for (int32_t i = 0; i < n; ++i) {
    // The first rows take one extra unit each until the remainder is used up, so the strips fill
    // the height exactly. A height of 100 over 3 rows would give 34, 33 and 33, with tops 0, 34
    // and 67. With nothing selected the loop never runs, so n is not zero here.
    const int32_t h = kPreviewHeight / n + (i < kPreviewHeight % n ? 1 : 0);
    strips.push_back({top, h});
    top += h;
  }
  return strips;
}

std::string deleteWarningText(const std::vector<std::string>& used, size_t deleting) {
  if (used.empty()) return {};
  const bool one = used.size() == 1;
  std::string text = one && deleting == 1      ? "The texture "
                     : one                     ? "One of the textures "
                     : used.size() == deleting ? "The textures "
                                               : "Some of the textures ";
  text += "you are about to delete (" + used[0];
  // Names at most four textures; a fifth turns the rest into "and others".
  for (size_t i = 1; i < used.size() && i < 4; ++i) text += ", " + used[i];
  if (used.size() > 4) text += ", and others";
  text += ") ";
  text += one ? "is " : "are ";
  text += "being used in the current document.\n\n";
  text += one ? "The deleted texture " : "Any deleted texture ";
  text +=
      "won't be visible in art objects that are subsequently edited until a texture of the "
      "same name is again present in the texture library.";
  return text;
}

std::filesystem::path renamedExportFile(
    const std::filesystem::path& folder, const std::u16string& name,
    const std::function<bool(const std::filesystem::path&)>& exists) {
  // 58 units leave room for the suffix: up to " [999]" the name without its extension stays within
  // 64.
  std::u16string base = name.substr(0, std::min<size_t>(name.size(), 58));
  // The cut can split a surrogate pair; a leading half left at the end is dropped.
  if (!base.empty() && base.back() >= 0xD800 && base.back() <= 0xDBFF) base.pop_back();
  // Ends only when exists returns false. The file is not created here, so the name is free only as
  // of that call.
  for (uint32_t n = 1;; ++n) {
    const std::filesystem::path file =
        folder / std::filesystem::path(
                     base + std::filesystem::path(" [" + std::to_string(n) + "].png").u16string());
    if (!exists(file)) return file;
  }
}

}  // namespace mottlex
