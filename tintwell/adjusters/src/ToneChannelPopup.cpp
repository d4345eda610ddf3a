// The channel popups of Curves and Levels: the process channels of the layout's menu, one
// entry per spot colour of the document (by swatch name), then the image alpha.
#include <algorithm>
#include <cstdio>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/adjusters/ToneChannels.h"

namespace tintwell {

namespace {

using tonechannel::kAlpha;
using tonechannel::kStandard;

// String 12111 of the module, this when it cannot be read.
constexpr const char* kImageAlphaName = "Image Alpha";
constexpr int32_t kImageAlphaString = 12111;

}  // namespace

// Lists the document's spot swatches in the host's own order, and that order decides the channel
// numbers in fillChannelPopup. A swatch that cannot be read, or whose flags lack kSpotColor, is
// passed over; a missing suite or a failed count gives an empty list.
std::vector<HostCustomColorHandle> documentSpotColors() {
  std::vector<HostCustomColorHandle> out;
  int32_t count = 0;
  if (sAICustomColor == nullptr || sAICustomColor->CountCustomColors(&count) != 0) return out;
  for (int32_t i = 0; i < count; ++i) {
    HostCustomColorHandle h = nullptr;
    HostCustomColor d{};
    if (sAICustomColor->GetNthCustomColor(i, &h) == 0 && h != nullptr &&
        sAICustomColor->GetCustomColor(h, &d) == 0 && (d.flags & hostpaint::kSpotColor) != 0)
      out.push_back(h);
  }
  return out;
}

void SToneAdjustment::fillChannelPopup(SAdjustmentDlg& dlg) {
  dlg.fillChannelPopup();
  ADMItemRef popup = dlg.item(dlgitem::kChannel);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  const std::vector<HostCustomColorHandle> spots = documentSpotColors();
  // Spot i of the document belongs to channel kStandard + i, so the storage must match the swatch
  // count before the loop indexes spotChannels. If it cannot, the popup gets neither spot entries
  // nor the alpha entry.
  if (resizeChannels(kStandard + static_cast<int32_t>(spots.size()))) {
    for (size_t i = 0; i < spots.size(); ++i) {
      // Places before i are already settled, so the search starts behind it. With swatches A, B
      // and stored entries B, A, the first pass swaps both and the second finds B in place. The
      // entry and its channel data must be swapped together, or a swatch would take over another's
      // adjustment.
      const auto channel = static_cast<int32_t>(kStandard + i);
      // The adjuster's channel of this swatch moves to the swatch's place.
      for (size_t j = i + 1; j < spots.size(); ++j)
        if (spotChannels[j].customColor == spots[i]) {
          std::swap(spotChannels[i], spotChannels[j]);
          swapChannels(channel, static_cast<int32_t>(kStandard + j));
          break;
        }
      SpotChannelEntry& e = spotChannels[i];
      // Still a different colour after the search means the swatch is new here, so the channel is
      // reset and does not inherit what the slot's former owner had set.
      if (e.customColor != spots[i]) {
        e = SpotChannelEntry{};
        e.customColor = spots[i];
        static_cast<void>(getCustomColorName(spots[i], e.name.data()));
        resetChannel(channel);
      }
      if (list != nullptr) {
        ADMEntryRef entry = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
        admEntrySuite->SetTextW(entry, e.name.data());
        // The ID carries the channel number, so a choice can be traced to its channel without
        // relying on the entry's position.
        admEntrySuite->SetID(entry, channel);
      }
    }
    if (list != nullptr) {
      ADMEntryRef alpha = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
      char name[64] = {};
      if (admBasicSuite == nullptr ||
          admBasicSuite->GetIndexString(admDialogSuite->GetPluginRef(dlg.dialog), kImageAlphaString,
                                        0, name, sizeof name) != 0 ||
          name[0] == 0)
        std::snprintf(name, sizeof name, "%s", kImageAlphaName);
      admEntrySuite->SetText(alpha, name);
      admEntrySuite->SetID(alpha, kAlpha);
    }
  }
  dlg.selectFirstChannel();
}

}  // namespace tintwell
