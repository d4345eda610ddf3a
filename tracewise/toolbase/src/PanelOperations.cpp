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

void enableItem(ADMDialogRef dialog, int32_t id, bool enabled) {
  if (dialog == nullptr) return;
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, id)) admItemSuite->Enable(item, enabled);
}

}  // namespace

void enableDialogItem8(ADMDialogRef dialog, bool enabled) { enableItem(dialog, 8, enabled); }
void enableDialogItem7(ADMDialogRef dialog, bool enabled) { enableItem(dialog, 7, enabled); }

void drawOperationListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  if (entry == nullptr || drawer == nullptr) return;
  const int32_t id = admEntrySuite->GetID(entry);
  ADMRect bounds{};
  admDrawerSuite->GetBoundsRect(drawer, &bounds);
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMItemRef item = admListSuite->GetItem(admEntrySuite->GetList(entry));
  char name[256] = {};
  if (item == nullptr || id < 0 || id >= kOperationCount ||
      admBasicSuite->GetIndexString(admItemSuite->GetPluginRef(item), kOperationNames, id + 1, name,
                                    sizeof name) != 0)
    return;
  admDrawerSuite->SetADMColor(drawer, kDialogTextColor);
  const ADMRect text{bounds.left + 3, bounds.top, bounds.left + 237, bounds.bottom};
  admDrawerSuite->DrawTextLeft(drawer, name, &text);
}

void fillImageWithThemeColor(ADMImageRef image) {
  const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
  if (image == nullptr || theme == nullptr) return;
  HostThemeColor colour{};
  if (theme->GetUIComponentColor(0, 1, &colour) != 0) return;
  auto byte = [](double v) { return static_cast<uint8_t>(v * 255); };
  const uint8_t pixel[4] = {byte(colour.blue), byte(colour.green), byte(colour.red),
                            kThemeImageAlpha};
  auto* rows = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  if (rows == nullptr) return;
  // Every pixel of the image, row by row (rows may be wider than their pixels); an image
  // without alpha takes the colour alone.
  const QXDM::PixelAccessBlock& access = image->access;
  const size_t step =
      access.pixelFormat == PixelFormat24bppRGB ? 3
      : access.pixelFormat == PixelFormat32bppARGB || access.pixelFormat == PixelFormat32bppPARGB
          ? 4
          : 0;
  for (UINT y = 0; step != 0 && y < access.height; ++y) {
    uint8_t* row = rows + static_cast<ptrdiff_t>(y) * access.stride;
    for (UINT x = 0; x < access.width; ++x) std::memcpy(row + step * x, pixel, step);
  }
  admImageSuite->EndPixelAccess(image);
}

void FctgSettingsEntry::copy(FctgSettingsEntry& destination, const FctgSettingsEntry& source) {
  if (destination.path != nullptr) sAIFilePath->DisposeFilePath(destination.path);
  destination.path = nullptr;
  HostFilePath path = nullptr;
  ai::check(sAIFilePath->NewFilePath("", &path));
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

bool rampwrightSettingsFolder(HostFilePath folder) {
  return qxshared::getSettingsFolder(kRampwrightFolder, folder);
}

void listRampwrightSettingsFiles(std::vector<qxshared::OwnedFilePath>& list) {
  for (qxshared::OwnedFilePath& file : qxshared::listSettingsFiles(kRampwrightFolder))
    list.push_back(std::move(file));
}

}  // namespace tracewise
