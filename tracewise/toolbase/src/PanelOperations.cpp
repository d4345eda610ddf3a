/*
 * Holds the shared pieces behind the panels: enabling items, drawing the operation list, filling
 * images, creating the panels' image sets and handling Rampwright's settings files. Images are
 * described by a table, created in its order and, where a row asks for it, given a checkerboard
 * before being filed under their owner. Both fill functions write pixels directly between
 * BeginPixelAccess and EndPixelAccess. The settings functions reach their folder through one
 * helper, which first tries to adopt earlier settings.
 */
#include "tracewise/toolbase/PanelOperations.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include <gdiplus.h>

#include "QXDM/Picture.h"
#include "host/AIError.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise {

namespace {

// The dialog manager's colour code of dialog text.
constexpr int32_t kDialogTextColor = 15;

// A null dialog, or one without the item, is left alone, so callers needn't know which panel is
// open.
void enableItem(ADMDialogRef dialog, int32_t id, bool enabled) {
  if (dialog == nullptr) return;
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, id)) admItemSuite->Enable(item, enabled);
}

// Bytes of one pixel of the formats the images come in; 0 for any other.
size_t bytesPerPixel(const QXDM::PixelAccessBlock& access) {
  return access.pixelFormat == PixelFormat24bppRGB ? 3
         : access.pixelFormat == PixelFormat32bppARGB || access.pixelFormat == PixelFormat32bppPARGB
             ? 4
             : 0;
}

}  // namespace

void enableDialogItem8(ADMDialogRef dialog, bool enabled) { enableItem(dialog, 8, enabled); }
void enableDialogItem7(ADMDialogRef dialog, bool enabled) { enableItem(dialog, 7, enabled); }

void drawOperationListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  if (entry == nullptr || drawer == nullptr) return;
  const int32_t id = admEntrySuite->GetID(entry);
  ADMRect bounds{};
  admDrawerSuite->GetBoundsRect(drawer, &bounds);
  // The default drawing goes first so that the name lands on top of it.
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMItemRef item = admListSuite->GetItem(admEntrySuite->GetList(entry));
  char name[256] = {};
  // Entry ids count from 0 but the string list from 1, so id 0 reads string 1. An id outside the
  // operations keeps just the default drawing.
  if (item == nullptr || id < 0 || id >= kOperationCount ||
      admBasicSuite->GetIndexString(admItemSuite->GetPluginRef(item), kOperationNames, id + 1, name,
                                    sizeof name) != 0)
    return;
  admDrawerSuite->SetADMColor(drawer, kDialogTextColor);
  // The text box starts 3 in from the left edge and is 234 wide, whatever the width of the entry.
  const ADMRect text{bounds.left + 3, bounds.top, bounds.left + 237, bounds.bottom};
  admDrawerSuite->DrawTextLeft(drawer, name, &text);
}

void fillImageWithThemeColor(ADMImageRef image) {
  const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
  if (image == nullptr || theme == nullptr) return;
  // The panels' face colour: theme context 1 (panels), colour 0 (face and background).
  HostThemeColor colour{};
  if (theme->GetUIComponentColor(1, 0, &colour) != 0) return;
  // Scales 0 to 1 up to 0 to 255 and drops the fraction: 0.5 gives 127.
  auto byte = [](double v) { return static_cast<uint8_t>(v * 255); };
  // Bytes lie in memory as blue, green, red, alpha, so copying the first three suits a 24-bit
  // image and all four a 32-bit one.
  const uint8_t pixel[4] = {byte(colour.blue), byte(colour.green), byte(colour.red),
                            kThemeImageAlpha};
  auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  if (rows == nullptr) return;
  // Every pixel of the image, row by row (rows may be wider than their pixels); an image
  // without alpha takes the colour alone.
  const QXDM::PixelAccessBlock& access = image->access;
  const size_t step = bytesPerPixel(access);
  // An unknown pixel format has step 0 and skips the loop, yet the access begun above is still
  // ended below.
  for (UINT y = 0; step != 0 && y < access.height; ++y) {
    uint8_t* row = rows + static_cast<ptrdiff_t>(y) * access.stride;
    for (UINT x = 0; x < access.width; ++x) std::memcpy(row + step * x, pixel, step);
  }
  admImageSuite->EndPixelAccess(image);
}

void fillCheckerboard(ADMImageRef image, const CheckerboardArea& area) {
  if (image == nullptr || area.cellSize <= 0) return;
  auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  if (rows == nullptr) return;
  const QXDM::PixelAccessBlock& access = image->access;
  const size_t step = bytesPerPixel(access);
  const int64_t width = access.width, height = access.height, cell = area.cellSize;
  // A count of 0 means as many cells as cover the image, rounded up: a width of 107 with cells of
  // 4 gives (107 + 3) / 4 = 27 cells. The start offset is not taken into account.
  const int64_t cellRows = area.cellRows > 0 ? area.cellRows : (height + cell - 1) / cell;
  const int64_t cells = area.cellsPerRow > 0 ? area.cellsPerRow : (width + cell - 1) / cell;
  static constexpr uint8_t kColours[2][4] = {{kCheckerGrey, kCheckerGrey, kCheckerGrey, 255},
                                             {255, 255, 255, 255}};
  int colour = 0;  // grey first
  for (int64_t r = 0; step != 0 && r < cellRows; ++r) {
    const int64_t top = area.startRow + r * cell;
    // A given row count may reach past the image, so rows stop at its bottom edge.
    if (top >= height) break;
    uint8_t* first = rows + static_cast<ptrdiff_t>(top) * access.stride;
    // The cell row's first pixel row; the colour changes after every cell but the last, so
    // the next cell row starts with this one's last colour.
    for (int64_t j = 0; j < cells; ++j) {
      // The last cell is cut at the image's edge: with 27 cells of 4 in a width of 107, it covers
      // columns 104 to 106.
      for (int64_t x = area.startColumn + j * cell;
           x < (std::min)(area.startColumn + (j + 1) * cell, width); ++x)
        std::memcpy(first + step * static_cast<size_t>(x), kColours[colour], step);
      // With 250 cells the colour flips 249 times, so a row begun in grey ends in white and the
      // next begins in white. The check therefore relies on an even count of cells.
      if (j + 1 < cells) colour ^= 1;
    }
    // The rest of the cell's pixel rows copy it.
    const int64_t left = (std::min)(static_cast<int64_t>(area.startColumn), width);
    // Only the painted span is copied, which leaves margins beside it untouched. If the start
    // column lies beyond the image, both ends clamp to the width and nothing is copied.
    const int64_t right = (std::min)(area.startColumn + cells * cell, width);
    for (int64_t y = top + 1; y < (std::min)(top + cell, height); ++y)
      std::memcpy(rows + static_cast<ptrdiff_t>(y) * access.stride + step * left,
                  first + step * left, step * static_cast<size_t>(right - left));
  }
  admImageSuite->EndPixelAccess(image);
}

std::span<const PanelImageRow> panelImageRows() {
  using O = ImageOwner;
  constexpr CheckerboardArea kNone{0, 0, 0, 0, 0};
  // Row order matters: images are appended to their owner's list in this order, so inserting or
  // moving a row shifts the index of that owner's later images. Equal rows are separate images,
  // not repeats to be merged. The array is static because the returned span only points to it.
  static const PanelImageRow kRows[] = {
      {O::Foundry, 500, 20, kNone},
      {O::Foundry, 540, 158, kNone},
      {O::Foundry, 501, 10, kNone},
      {O::Foundry, 501, 5, kNone},
      {O::Foundry, 198, 44, kNone},
      {O::Foundry, 198, 44, kNone},
      {O::Foundry, 13, 13, kNone},
      // The colour chips; their owner draws their frames.
      {O::Foundry, 107, 13, kNone},
      {O::Foundry, 107, 13, kNone},
      {O::Foundry, 107, 13, kNone},
      {O::Foundry, 107, 13, kNone},
      {O::Foundry, 107, 13, kNone},
      {O::Rampwright, 70, 16, kNone},
      {O::Rampwright, 70, 16, kNone},
      {O::Rampwright, 208, 64, kNone},
      {O::Foundry, 304, 48, kNone},
      {O::Foundry, 304, 48, kNone},
      {O::Foundry, 304, 48, kNone},
      {O::Foundry, 304, 48, kNone},
      {O::Foundry, 500, 20, {2, 0, 0, 0, 0}},
      {O::Foundry, 106, 22, {2, 3, 50, 3, 3}},
      {O::Rampwright, 70, 16, {2, 7, 34, 1, 1}},
      {O::Rampwright, 208, 64, {4, 0, 0, 0, 0}},
      {O::Foundry, 304, 48, {4, 0, 0, 0, 0}},
      {O::Foundry, 13, 21, kNone},
      {O::Foundry, 13, 21, kNone},
      {O::Dirodava, 500, 40, kNone},
      {O::Dirodava, 500, 40, {2, 0, 0, 0, 0}},
      {O::Dirodava, 13, 21, kNone},
      {O::Dirodava, 13, 21, kNone},
      {O::Dirodava, 540, 24, kNone},
  };
  return kRows;
}

void createPanelImages(TracewisePanelImages& images) {
  // With alpha, as the panels draw them.
  constexpr int32_t kImageOptions = 1;
  constexpr int32_t kThumbnailWidth = 106, kThumbnailHeight = 22;
  for (const PanelImageRow& row : panelImageRows()) {
    ADMImageRef image = admImageSuite->Create(row.width, row.height, kImageOptions);
    if (image != nullptr && row.backdrop.cellSize > 0) fillCheckerboard(image, row.backdrop);
    // An owner other than the first two falls to the last list.
    std::vector<ADMImageRef>& list = row.owner == ImageOwner::Foundry      ? images.foundry
                                     : row.owner == ImageOwner::Rampwright ? images.rampwright
                                                                           : images.dirodava;
    // An image that could not be created is pushed as null, which keeps the positions of those
    // after it.
    list.push_back(image);
  }
  // Each pocket gets two thumbnails, and these start without a checkerboard.
  images.pockets.resize(kFoundryPocketCount);
  for (std::array<ADMImageRef, 2>& pocket : images.pockets)
    for (ADMImageRef& thumbnail : pocket)
      thumbnail = admImageSuite->Create(kThumbnailWidth, kThumbnailHeight, kImageOptions);
}

// Only stores the function; no image is made until the plugin calls it.
void installPanelImages(TracewiseNeoPlugin& plugin) { plugin.makePanelImages = createPanelImages; }

// Replaces destination with a copy that owns its own path. The two must be different entries,
// because destination's path is disposed of before the source's is read.
void FctgSettingsEntry::copy(FctgSettingsEntry& destination, const FctgSettingsEntry& source) {
  if (destination.path != nullptr) sAIFilePath->DisposeFilePath(destination.path);
  // Cleared at once, so a throw below leaves no pointer to the disposed path.
  destination.path = nullptr;
  HostFilePath path = nullptr;
  ai::check(sAIFilePath->NewFilePath("", &path));
  // The new path stays local until the copy succeeds. On failure it is freed here, and destination
  // keeps a null path and its old values.
  if (HostErr err = sAIFilePath->CopyFilePath(path, source.path)) {
    sAIFilePath->DisposeFilePath(path);
    throw ai::Error(err);
  }
  destination.path = path;
  std::copy(std::begin(source.firstBlock), std::end(source.firstBlock), destination.firstBlock);
  destination.firstValue = source.firstValue;
  std::copy(std::begin(source.secondBlock), std::end(source.secondBlock), destination.secondBlock);
  destination.secondValue = source.secondValue;
  std::copy(std::begin(source.bytes), std::end(source.bytes), destination.bytes);
}

// Adoption is tried on every call, ahead of any reading; a host error there is swallowed and the
// same folder is returned.
const qxshared::SettingsFolder& rampwrightFolder() {
  try {
    qxshared::adoptEarlierSettings(kRampwrightFolder, kEarlierRampwrightFolder);
  } catch (const ai::Error&) {
    // Without the host's paths there is no folder to read either.
  }
  return kRampwrightFolder;
}

bool rampwrightSettingsFolder(HostFilePath folder) {
  return qxshared::getSettingsFolder(rampwrightFolder(), folder);
}

// Appends to list, so entries already in it stay; each path's ownership moves over to the list.
void listRampwrightSettingsFiles(std::vector<qxshared::OwnedFilePath>& list) {
  for (qxshared::OwnedFilePath& file : qxshared::listSettingsFiles(rampwrightFolder()))
    list.push_back(std::move(file));
}

}  // namespace tracewise
