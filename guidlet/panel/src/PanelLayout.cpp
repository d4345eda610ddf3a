// The panel's items, their places for the current tool, and what its items do.
#include <algorithm>

#include "QXDM/ADMSuites.h"
#include "guidlet/pages/HelpPages.h"
#include "guidlet/panel/GuidletPanel.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/PanelChrome.h"

namespace guidlet {

namespace {

constexpr int32_t kDialogID = 16000;
constexpr int32_t kFlyoutMenu = 700;
constexpr int32_t kBannerIcon = 8608, kPlainIcon = 8108;
constexpr const char* kUserType = "ADM User Type";
constexpr const char* kButtonType = "ADM Text Push Button Type";
// The tool whose pages have no User Manual to open (a partner's).
constexpr int32_t kToolWithoutManual = 45;
constexpr const char* kUserManualTopic = "gdlt:ba58c0c1-4a60-416d-bc19-5b95433ca727";

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) {
  return dialog != nullptr ? admDialogSuite->GetItem(dialog, id) : nullptr;
}

void showItem(ADMDialogRef dialog, int32_t id, bool show) {
  if (ADMItemRef item = itemOf(dialog, id)) admItemSuite->Show(item, show);
}

void placePageArea(ADMDialogRef dialog, const GuidletState& state) {
  ADMItemRef page = itemOf(dialog, panelitem::kPage);
  if (page == nullptr) return;
  ADMRect r{};
  admItemSuite->GetBoundsRect(page, &r);
  r.top = pageAreaTop(state);
  r.bottom = r.top + kPageHeight;
  admItemSuite->SetBoundsRect(page, &r);
}

// ---------------------------------------------------------------- item procedures

void drawTitleItem(ADMItemRef, ADMDrawerRef drawer) {
  if (GuidletPlugin* p = plugin()) drawGuidletTitle(drawer, p->view);
}
void drawIntroItem(ADMItemRef, ADMDrawerRef drawer) {
  if (GuidletPlugin* p = plugin()) drawGuidletIntro(drawer, p->view);
}
void drawPageItem(ADMItemRef, ADMDrawerRef drawer) {
  if (GuidletPlugin* p = plugin()) drawHelpPage(drawer, p->view, p->keyColour());
}

void onUserManualButton(ADMItemRef item, ADMNotifierRef notifier) {
  pluginbase::showHelpTopic(kUserManualTopic);
  if (GuidletPlugin* p = plugin())
    if (const char* topic = helpTopicOf(p->view.tool)) sendDocsRequest(topic);
  admItemSuite->DefaultNotify(item, notifier);
}

void onFlyoutMenu(ADMItemRef item, ADMNotifierRef notifier) {
  GuidletPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (p != nullptr && chosen != nullptr &&
      admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") &&
      admEntrySuite->GetIndex(chosen) == 0 && p->hooks.showPreferences) {
    ::AppContextScope context(p->pluginRef);
    p->hooks.showPreferences();
    return;
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void onGuidletPanelBoundsChanged(ADMDialogRef dialog, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(dialog, notifier);
  GuidletPlugin* p = plugin();
  // Only the panel's own bounds, and only where there is a banner row to stretch.
  if (p == nullptr || p->view.prefs.panelBanners == 0 ||
      admNotifierSuite->GetItem(notifier) != nullptr ||
      !admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier"))
    return;
  qxshared::onPanelBoundsChanged(dialog, p->view.prefs.helpButtons != 0);
}

void setPanelIcon(GuidletPlugin& p, ADMDialogRef dialog) {
  const int32_t id = p.view.prefs.panelBanners != 0 ? kBannerIcon : kPlainIcon;
  if (ADMIconRef icon = admIconSuite->GetFromResource(p.pluginRef, nullptr, id, 0)) {
    admDialogSuite->SetPanelIcon(dialog, 0, icon, 0);
    admImageSuite->Destroy(icon);
  }
}

ADMErr initGuidletPanel(ADMDialogRef dialog) {
  GuidletPlugin* p = plugin();
  if (p == nullptr) return 0;
  const GuidletState& state = p->view;
  const int32_t b = state.bannerHeight();
  if (state.prefs.panelBanners != 0) {
    qxshared::createPanelBanner(dialog, kPanelWidth, state.prefs.helpButtons != 0, nullptr);
    qxshared::setPanelHelpTopic(dialog, kProductIdentifier, kPanelTopic,
                                qxshared::CommandForm::Array);
  }
  struct Item {
    int32_t id;
    const char* type;
    ADMRect rect;
    bool shown;
  };
  const Item items[] = {
      {panelitem::kTitle, kUserType, {8, b + 7, 232, b + 22}, false},
      {panelitem::kUserManual, kButtonType, {7, b + 31, 195, b + 50}, false},
      {panelitem::kPage, kUserType, {7, b + 58, 233, b + 386}, false},
      {panelitem::kIntro, kUserType, {8, b + 10, 232, b + 353}, true},
  };
  for (const Item& item : items) {
    ADMItemRef made =
        admDialogSuite->CreateItem(dialog, item.id, item.type, &item.rect, nullptr, 0, 0);
    if (made != nullptr && !item.shown) admItemSuite->Show(made, 0);
  }
  if (ADMItemRef title = itemOf(dialog, panelitem::kTitle))
    admItemSuite->SetDrawProc(title, drawTitleItem);
  if (ADMItemRef button = itemOf(dialog, panelitem::kUserManual)) {
    admItemSuite->SetText(button, "Open User Manual in Brivel Manager");
    admItemSuite->SetNotifyProc(button, onUserManualButton);
  }
  if (ADMItemRef page = itemOf(dialog, panelitem::kPage))
    admItemSuite->SetDrawProc(page, drawPageItem);
  if (ADMItemRef intro = itemOf(dialog, panelitem::kIntro))
    admItemSuite->SetDrawProc(intro, drawIntroItem);

  if (ADMItemRef flyout = itemOf(dialog, panelitem::kFlyout)) {
    admItemSuite->SetNotifyProc(flyout, onFlyoutMenu);
    if (ADMListRef list = admItemSuite->GetList(flyout))
      admListSuite->SetMenuID(list, p->pluginRef, kFlyoutMenu, nullptr);
  }
  admDialogSuite->SetNotifyProc(dialog, onGuidletPanelBoundsChanged);
  setPanelIcon(*p, dialog);
  const ADMRect local{0, 0, kPanelWidth, guidletPanelHeight(state)};
  admDialogSuite->SetLocalRect(dialog, &local);
  return 0;
}

}  // namespace

bool showsUserManual(const GuidletState& state) {
  return state.prefs.showHelpButton != 0 && state.tool != kToolWithoutManual;
}

int32_t pageAreaTop(const GuidletState& state) {
  return state.bannerHeight() + (showsUserManual(state) ? kPageTopUnderButton : kPageTopUnderTitle);
}

int32_t guidletPanelHeight(const GuidletState& state) {
  return kPanelBaseHeight + state.bannerHeight() +
         (state.prefs.showHelpButton != 0 ? kUserManualHeight : 0);
}

void repaintGuidletPanel() {
  GuidletPlugin* p = plugin();
  if (p == nullptr || p->panelDialog() == nullptr) return;
  for (int32_t id : {panelitem::kTitle, panelitem::kPage, panelitem::kIntro})
    if (ADMItemRef item = itemOf(p->panelDialog(), id)) admItemSuite->Invalidate(item);
}

void updateGuidletPanelLayout() {
  GuidletPlugin* p = plugin();
  ADMDialogRef dialog = p != nullptr ? p->panelDialog() : nullptr;
  if (dialog == nullptr) return;
  ::AppContextScope context(p->pluginRef);
  const GuidletState& state = p->view;
  const bool tool = state.tool != 0;
  showItem(dialog, panelitem::kTitle, tool);
  showItem(dialog, panelitem::kUserManual, tool && showsUserManual(state));
  if (tool) placePageArea(dialog, state);
  showItem(dialog, panelitem::kPage, tool);
  showItem(dialog, panelitem::kIntro, !tool);
  for (int32_t id : {panelitem::kTitle, panelitem::kPage})
    if (ADMItemRef item = itemOf(dialog, id)) admItemSuite->Invalidate(item);
}

void resizeGuidletPanel() {
  GuidletPlugin* p = plugin();
  ADMDialogRef dialog = p != nullptr ? p->panelDialog() : nullptr;
  if (dialog == nullptr) return;
  const GuidletState& state = p->view;
  // The panel keeps its place; only its size follows the settings.
  const ADMRect local{0, 0, kPanelWidth, guidletPanelHeight(state)};
  admDialogSuite->SetLocalRect(dialog, &local);
  // The button of a tool without a manual stays as it is (hidden).
  if (state.tool != kToolWithoutManual)
    showItem(dialog, panelitem::kUserManual, state.tool != 0 && state.prefs.showHelpButton != 0);
  placePageArea(dialog, state);
}

void installGuidletPanel(GuidletPlugin& p) {
  qxshared::setBannerPictures({5100, 5104, 5106});
  pluginbase::PanelRow row{};
  static_cast<pluginbase::PanelNames&>(row) = {
      "Guidlet",       kDialogID, 0, kBannerIcon, kPlainIcon, "Guidlet Panel Menu Item",
      "Brivel Guidlet"};
  row.build = [](ADMDialogRef dialog) { return initGuidletPanel(dialog); };
  p.panels.push_back(std::move(row));
  p.hooks.updatePanelLayout = updateGuidletPanelLayout;
}

}  // namespace guidlet
