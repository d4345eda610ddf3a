/*
 * Puts a banner row with an optional help button at the top of a panel and draws its pictures. The
 * panel's name picks a style, which is stored by dialog in a shared map; the draw callbacks
 * receive only an item, so they find their style again through the item's dialog. Creation comes
 * first, and later bounds changes arrive through the notifier and lay the row out again.
 */
#include "tracewise/toolbase/PanelBanner.h"

#include <map>

#include "QXDM/ADMSuites.h"
#include "plugin_base/HostNames.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"

namespace tracewise {

namespace {

constexpr const char* kProductIdentifier = "com.brivelgraphics.tracewise";

struct PanelRowStyle {
  const char* name;
  PanelBannerStyle style;
};
// The fallback for names not in the table; its null topic means no help topic is set.
constexpr PanelBannerStyle kGreen{5100, 5104, 5106, nullptr};
constexpr PanelRowStyle kStyles[] = {
    {"Rampwright", {5120, 5124, 5126, "twcd3:dcf2817c-f9e7-4e57-92b6-979534c8af9e"}},
    {"Gradient Foundry", {5120, 5124, 5126, "twcd3:118dbc4a-3942-4656-8bd8-3b178f113268"}},
    {"Dirodava Rido Vod", {5120, 5124, 5126, "twcd3:2f447114-4151-430c-8396-c88aa964bbf1"}},
    {"Vav Arudivad", {5100, 5104, 5106, "twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671"}},
    {"QX Layer Comps", {5100, 5104, 5106, "twcd3:d598c5d5-747d-4ff9-84ed-067df560f9e1"}},
    {"SnapActs", {5100, 5104, 5106, "twcd3:e7def536-1e9d-43c7-81a9-430c7d3ec5e7"}},
};

// Each made banner row's pictures, by its dialog.
std::map<ADMDialogRef, PanelBannerStyle>& styles() {
  // Built on first use and kept between calls, since drawing happens long after the row was made.
  static std::map<ADMDialogRef, PanelBannerStyle> byDialog;
  return byDialog;
}

PanelBannerStyle styleOf(ADMItemRef item) {
  auto it = styles().find(admItemSuite->GetDialog(item));
  return it == styles().end() ? kGreen : it->second;
}

void drawAtOrigin(ADMItemRef item, ADMDrawerRef drawer, int32_t picture) {
  admDrawerSuite->Clear(drawer);
  ADMPoint at{0, 0};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item), picture, &at);
}

void drawBanner(ADMItemRef item, ADMDrawerRef drawer) {
  drawAtOrigin(item, drawer, styleOf(item).banner);
}

void drawHelp(ADMItemRef item, ADMDrawerRef drawer) {
  const PanelBannerStyle s = styleOf(item);
  // Non-zero user data on the button selects the hover picture.
  drawAtOrigin(item, drawer, admItemSuite->GetUserData(item) != 0 ? s.helpHover : s.help);
}

}  // namespace

// A null name matches no row and gets the fallback.
PanelBannerStyle panelBannerStyle(const char* panelName) {
  for (const PanelRowStyle& row : kStyles)
    if (panelName != nullptr && pluginbase::sameName(row.name, panelName)) return row.style;
  return kGreen;
}

// Returns the height the row takes, or 0 when no row is made, so a caller can offset its content
// by the result.
int32_t createPanelBannerRow(const TracewiseNeoPlugin& plugin, ADMDialogRef dialog,
                             const char* panelName, int32_t width) {
  if (dialog == nullptr || !plugin.suiteSettings.panelBanners) return 0;
  const bool help = plugin.suiteSettings.helpButtons;
  const PanelBannerStyle style = panelBannerStyle(panelName);
  // Stored before the items exist, so that a draw finds the style; making a row again for the same
  // dialog replaces it.
  styles()[dialog] = style;
  qxshared::createPanelBanner(dialog, width, help, nullptr);
  if (ADMItemRef banner = admDialogSuite->GetItem(dialog, qxshared::kBannerItemID))
    admItemSuite->SetDrawProc(banner, drawBanner);
  if (ADMItemRef button = admDialogSuite->GetItem(dialog, qxshared::kHelpButtonItemID))
    admItemSuite->SetDrawProc(button, drawHelp);
  if (help && style.topic != nullptr)
    qxshared::setPanelHelpTopic(dialog, kProductIdentifier, style.topic,
                                qxshared::CommandForm::Array);
  return qxshared::kBannerHeight;
}

void placePanelBannerRow(ADMDialogRef dialog) {
  if (dialog == nullptr || admDialogSuite->GetItem(dialog, qxshared::kBannerItemID) == nullptr)
    return;
  // Asks the dialog whether it has the button instead of reading the settings, so the layout fits
  // the row as it was made.
  const bool help = admDialogSuite->GetItem(dialog, qxshared::kHelpButtonItemID) != nullptr;
  qxshared::onPanelBoundsChanged(dialog, help);
}

void panelBannerNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(dialog, notifier);
  // No item means that the dialog itself sent the notification; the row is placed after the
  // default handling has run.
  if (admNotifierSuite->GetItem(notifier) == nullptr &&
      admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kBoundsChanged))
    placePanelBannerRow(dialog);
}

}  // namespace tracewise
