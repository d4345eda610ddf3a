// The Texture Manager's rows without the dialog: the column a click in the header picks,
// the sort state it leads to, the rows' order, the preview's strips, the text of the
// in-use warning before a deletion and the export's file names on a conflict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mottlex {

// Sort columns; the state adds kDescending.
enum ManagerColumn : int32_t {
  kColumnName = 0,
  kColumnCategory = 1,
  kColumnRepeating = 2,
  kColumnBlend = 3,
  kColumnMode = 4,
  kColumnSize = 5,
  kColumnFavourite = 6
};
inline constexpr int32_t kDescending = 16;
inline constexpr int32_t kPreviewHeight = 448, kPreviewMostRows = 24;

struct ManagerRow {
  std::u16string name, category;
  bool repeating = false, favourite = false, grey = false;
  int32_t blendMode = 1;
  uint32_t width = 0, height = 0;
  bool deleted = false, selected = false;
  size_t texture = 0;  // the library entry's index
};

// The column under x (from the header's left edge).
ManagerColumn managerColumnAt(int32_t x);
// A click on `column`: the same column flips the direction, another sorts ascending by it.
int32_t nextSortState(int32_t state, ManagerColumn column);
// A stored state that is not 0..6 or 16..22 reads as 0.
int32_t validSortState(int32_t state);
// By name (case ignored), then by the column's key (colour before greyscale, the pixel
// area, a set flag after a clear one); a descending state reverses the sequence.
void sortManagerRows(std::vector<ManagerRow>& rows, int32_t state);

// The preview of n selected rows (2 to 24 shown): the strips' tops and heights, 448 / n
// each and the first 448 mod n one taller.
struct PreviewStrip {
  int32_t top, height;
};
std::vector<PreviewStrip> previewStrips(size_t selected);

// The warning of layout 16020: `used` the names of the selected textures the document
// uses, `deleting` how many are to be deleted.
std::string deleteWarningText(const std::vector<std::string>& used, size_t deleting);

// Export's Rename: the name cut to 58 units, " [n]" and ".png" with the first n from 1 for
// which `exists` answers false.
std::filesystem::path renamedExportFile(
    const std::filesystem::path& folder, const std::u16string& name,
    const std::function<bool(const std::filesystem::path&)>& exists);

}  // namespace mottlex
