// Item-building and item-filling steps shared by the Offset and Block Shadow panels.
#include <windows.h>

#include <cstdio>

#include <string>

#include "products/shared/EffectPanelItems.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/HostUIHelpers.h"
#include "products/shared/PanelChrome.h"

namespace qxshared::panelitems {

ADMItemRef createItem(ADMDialogRef dialog, const ItemRow& row, int32_t dy) {
  const ADMRect r{row.rect.left, row.rect.top + dy, row.rect.right, row.rect.bottom + dy};
  ADMItemRef item = admItemSuite->Create(dialog, row.id, row.type, &r, nullptr, 0, 0);
  if (!item) return nullptr;
  if (row.picture) admItemSuite->SetPictureID(item, row.picture, nullptr);
  if (row.text) admItemSuite->SetText(item, row.text);
  if (row.tip) admItemSuite->SetTipString(item, row.tip);
  return item;
}

void setNumeric(ADMItemRef item, double low, double high, int32_t units, bool showUnits,
                int32_t precision) {
  admItemSuite->SetMinFloatValue(item, static_cast<float>(low));
  admItemSuite->SetMaxFloatValue(item, static_cast<float>(high));
  admItemSuite->SetUnits(item, units);
  admItemSuite->ShowUnits(item, showUnits);
  admItemSuite->SetPrecision(item, precision);
}

void setIntegerBounds(ADMItemRef item, int32_t low, int32_t high) {
  admItemSuite->SetMinIntValue(item, low);
  admItemSuite->SetMaxIntValue(item, high);
}

int32_t createBannerRow(ADMDialogRef dialog, const char* product, const char* topic, int32_t width,
                        bool banners, bool helpButtons, ADMItemTrackProc bannerTrack) {
  if (!banners) return 0;
  createPanelBanner(dialog, width, helpButtons, bannerTrack);
  if (topic) setPanelHelpTopic(dialog, product, topic);
  return kBannerHeight;
}

void setPanelIconPicture(ADMDialogRef dialog, int32_t picture) {
  if (!dialog || !admIconSuite) return;
  ADMIconRef icon =
      admIconSuite->GetFromResource(admDialogSuite->GetPluginRef(dialog), nullptr, picture, 0);
  if (!icon) return;
  admDialogSuite->SetPanelIcon(dialog, 0, icon, 0);
  admImageSuite->Destroy(icon);
}

void fillEntries(ADMListRef list, std::span<const char* const> texts, int32_t firstId) {
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  int32_t index = 0;
  for (const char* text : texts) {
    ADMEntryRef e = admListSuite->InsertEntry(list, index);
    if (!e) continue;
    admEntrySuite->SetID(e, firstId + index);
    if (text) admEntrySuite->SetText(e, text);
    else admEntrySuite->MakeSeparator(e, true);
    ++index;
  }
}

void selectEntryById(ADMItemRef popup, int32_t id) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (!list) return;
  const int32_t n = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; i < n; ++i) {
    ADMEntryRef e = admListSuite->IndexEntry(list, i);
    admEntrySuite->Select(e, admEntrySuite->GetID(e) == id);
  }
}

void setFirstEntryText(ADMItemRef popup, const char* text) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (list && admListSuite->NumberOfEntries(list) > 0)
    admEntrySuite->SetText(admListSuite->IndexEntry(list, 0), text);
}

int32_t selectedEntryIndex(ADMItemRef popup) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (!list) return -1;
  const int32_t n = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; i < n; ++i)
    if (admEntrySuite->IsSelected(admListSuite->IndexEntry(list, i))) return i;
  return -1;
}

void showReal(ADMItemRef item, bool mixed, double value) {
  if (!item) return;
  if (mixed) {
    admItemSuite->Known(item, false);
    return;
  }
  if (!admItemSuite->IsKnown(item) || admItemSuite->GetRealValue(item) != value) {
    admItemSuite->SetRealValue(item, value);
    admItemSuite->Known(item, true);
    admItemSuite->Update(item);
  }
}

void showBool(ADMItemRef item, bool mixed, bool value) {
  if (!item) return;
  if (mixed) {
    admItemSuite->Known(item, false);
    return;
  }
  admItemSuite->SetBooleanValue(item, value);
  admItemSuite->Known(item, true);
}

void enable(ADMItemRef item, bool on) {
  if (item) admItemSuite->Enable(item, on);
}

void show(ADMItemRef item, bool on) {
  if (item) admItemSuite->Show(item, on);
}

int32_t refreshInstanceChooser(ADMItemRef chooser, int32_t maxCount, int32_t selected) {
  if (maxCount > 1) {
    if (maxCount < selected + 1) selected = 0;
    ADMListRef list = chooser ? admItemSuite->GetList(chooser) : nullptr;
    if (list) {
      while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
      for (int32_t i = 0; i < maxCount; ++i) {
        ADMEntryRef e = admListSuite->InsertEntry(list, i);
        if (!e) continue;
        char text[65];
        std::snprintf(text, sizeof text, "Copy %d", i + 1);
        admEntrySuite->SetText(e, text);
        admEntrySuite->SetID(e, i);
        admEntrySuite->Select(e, i == selected);
      }
    }
    show(chooser, true);
  } else {
    show(chooser, false);
    if (maxCount == 1 && selected > 0) selected = 0;
  }
  return selected;
}

namespace {

void fill(ADMDrawerRef drawer, const ADMRect& r, uint16_t red, uint16_t green, uint16_t blue) {
  const ADMRGBColor c{red, green, blue};
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &r);
}

ADMRect inset(ADMRect r, int32_t by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

constexpr uint16_t kDarkFrame = 0x1B00;
constexpr uint16_t kLightFrame = 0xE200;

}  // namespace

ADMRect drawWellFrame(ADMDrawerRef drawer, ADMRect r) {
  fill(drawer, r, kDarkFrame, kDarkFrame, kDarkFrame);
  r = inset(r, 1);
  fill(drawer, r, kLightFrame, kLightFrame, kLightFrame);
  return inset(r, 1);
}

void drawColorWell(ADMDrawerRef drawer, ADMRect r, const ParamColor& colour, HostPluginRef plugin,
                   int32_t spotBadge, int32_t globalBadge) {
  const ADMRect inner = drawWellFrame(drawer, r);
  ParamColor c = colour;
  if (c.hasCustomColor() && c.tint != 1) {
    if (c.isCMYK()) {
      for (int i = 0; i < 4; ++i) c.setComponent(i, c.component(i) * c.tint);
    } else if (c.isRGB()) {
      for (int i = 0; i < 3; ++i)
        c.setComponent(i, c.component(i) + (1 - c.component(i)) * (1 - c.tint));
    }
    c.markNotComputed();
  }
  uint16_t rgb[3];
  if (!colorToRGB16(c, rgb)) rgb[0] = rgb[1] = rgb[2] = kDarkFrame;
  fill(drawer, inner, rgb[0], rgb[1], rgb[2]);
  if (colour.hasCustomColor()) {
    const ADMPoint at{inner.left, inner.top};
    admDrawerSuite->DrawResPicture(drawer, plugin, colour.isSpot() ? spotBadge : globalBadge, &at);
  }
}

void drawMixedWell(ADMDrawerRef drawer) {
  ADMRect b;
  admDrawerSuite->GetBoundsRect(drawer, &b);
  b = inset(b, 1);
  admDrawerSuite->SetADMColor(drawer, static_cast<int32_t>(0x636363FFu));  // opaque (99, 99, 99)
  admDrawerSuite->FillRect(drawer, &b);
  b = inset(b, 1);
  admDrawerSuite->ClearRect(drawer, &b);
  admDrawerSuite->SetADMColor(drawer, 15);
  b.left += 1;
  b.bottom -= 1;
  admDrawerSuite->DrawTextCentered(drawer, "?", &b);
}

void sendHelpTopic(const char* topic) { envoy::send("tray", nlohmann::json(topic)); }

bool altKeyDown() { return (GetKeyState(VK_MENU) & 0x8000) != 0; }
bool shiftKeyDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace qxshared::panelitems

namespace qxshared::panelitems {

void populateSettingsList(ADMListRef list, const std::vector<SettingsFileEntry>& settings,
                          int32_t first) {
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > first) admListSuite->RemoveEntry(list, first);
  int32_t index = admListSuite->NumberOfEntries(list);
  for (size_t i = 0; i < settings.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, index);
    if (!e) continue;
    admEntrySuite->SetID(e, index);
    admEntrySuite->SetTextW(e, settings[i].fileName);
    admEntrySuite->SetUserData(e, static_cast<intptr_t>(i));
    ++index;
  }
}

void setSwatchTip(ADMItemRef item, const ParamColor& slot, bool gradient) {
  if (!item) return;
  if (!gradient) {
    char16_t text[256];
    pluginbase::formatTintSuffix(slot, text);
    admItemSuite->SetTipStringW(item, text);
    return;
  }
  if (slot.reference() == 0) {
    admItemSuite->SetTipString(item, "Default Gradient");
    return;
  }
  std::u16string tip = slot.label;
  int16_t type = 0;
  if (sAIGradient &&
      sAIGradient->GetGradientType(reinterpret_cast<HostGradientHandle>(slot.reference()), &type) ==
          0 &&
      type == 1)
    tip += u" [as linear]";
  admItemSuite->SetTipStringW(item, tip.c_str());
}

}  // namespace qxshared::panelitems
