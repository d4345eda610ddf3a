/*
 * Draws and lays out the banner strip at the top of a panel, with an optional help button at its
 * right end, and opens the panel's help page. createPanelBanner makes the items and attaches their
 * procs, and onPanelBoundsChanged fits them to a new panel size. Help topics sit in a map keyed by
 * dialog, which setPanelHelpTopic fills, a click on the button reads and forgetPanelHelpTopic
 * empties of that dialog. The button's hover state is kept in its user data, written by tracking
 * and read by drawing.
 */
#include "products/shared/PanelChrome.h"

#include <map>

#include "QXDM/ADMSuites.h"
#include "plugin_base/HelpLinks.h"

namespace qxshared {

namespace {

// The module's banner pictures (Vestora's numbers unless the product gives its own).
BannerPictures gBannerPictures{5120, 5124, 5126};
constexpr int32_t kWarningPicture = 2302;
// Tracker actions and masks of the dialog manager.
constexpr int32_t kMouseEntered = 11, kMouseExited = -11, kButtonDown = 2;
constexpr uint32_t kAllEvents = 0x40000;
constexpr uint32_t kHelpButtonMask = 0x08000804;
constexpr int32_t kBannerCursor = -9;

struct PanelHelp {
  std::string product;
  std::string topic;
  CommandForm form = CommandForm::Object;
};

std::map<ADMDialogRef, PanelHelp>& helpTopics() {
  static std::map<ADMDialogRef, PanelHelp> topics;
  return topics;
}

void drawPictureAtTopLeft(ADMItemRef item, ADMDrawerRef drawer, int32_t picture) {
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  ADMPoint at{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item), picture, &at);
}

}  // namespace

// The pictures are shared by the whole module; a banner already on screen takes the new ones at
// its next draw.
void setBannerPictures(const BannerPictures& pictures) { gBannerPictures = pictures; }

void drawPanelBanner(ADMItemRef item, ADMDrawerRef drawer) {
  drawPictureAtTopLeft(item, drawer, gBannerPictures.banner);
}

void drawHelpButton(ADMItemRef item, ADMDrawerRef drawer) {
  drawPictureAtTopLeft(item, drawer,
                       admItemSuite->GetUserData(item) != 0 ? gBannerPictures.helpHover
                                                            : gBannerPictures.help);
}

void drawWarningDialog(ADMDialogRef dialog, ADMDrawerRef drawer) {
  admDialogSuite->DefaultDraw(dialog, drawer);
  ADMPoint at{20, 18};
  admDrawerSuite->DrawResPicture(drawer, admDialogSuite->GetPluginRef(dialog), kWarningPicture,
                                 &at);
}

void setPanelHelpTopic(ADMDialogRef dialog, const char* product, const std::string& topic,
                       CommandForm form) {
  // A second call for the same dialog replaces the first, and a null product is kept as empty
  // text. The key is the bare dialog reference, so the entry stays after the dialog is gone until
  // forgetPanelHelpTopic removes it.
  helpTopics()[dialog] = {product ? product : "", topic, form};
}
void forgetPanelHelpTopic(ADMDialogRef dialog) { helpTopics().erase(dialog); }
std::string panelHelpTopic(ADMDialogRef dialog) {
  // A lookup by find adds nothing to the map, where operator[] would leave an empty entry for each
  // dialog asked about.
  auto it = helpTopics().find(dialog);
  return it == helpTopics().end() ? std::string() : it->second.topic;
}

// The topic is shown whatever the form is; the form just decides which of the two docs requests
// follows.
void showHelpPage(const char* product, const std::string& topic, CommandForm form) {
  pluginbase::showHelpTopic(topic);
  if (form == CommandForm::Object) pluginbase::sendDocsRequest({product}, topic);
  else sendDocsRequest(product, topic, form);
}

void createPanelBanner(ADMDialogRef dialog, int32_t width, bool helpButtons,
                       ADMItemTrackProc bannerTrack, BannerItems ids) {
  // The banner ends at the x where the button begins, so the two neither overlap nor leave a gap.
  // Without the button the banner takes the full width.
  const int32_t right = helpButtons ? width - kHelpButtonWidth : width;
  ADMRect r{0, 0, right, kBannerHeight};
  ADMItemRef banner =
      admDialogSuite->CreateItem(dialog, ids.banner, "ADM User Type", &r, nullptr, 0, 0);
  if (banner) {
    admItemSuite->SetDrawProc(banner, drawPanelBanner);
    admItemSuite->SetItemStyle(banner, 2);
    admItemSuite->SetCursorID(banner, admDialogSuite->GetPluginRef(dialog), kBannerCursor);
    admItemSuite->SetMask(banner, kAllEvents);
    if (bannerTrack) admItemSuite->SetTrackProc(banner, bannerTrack);
  }
  if (!helpButtons) return;
  ADMRect h{right, 0, width, kBannerHeight};
  ADMItemRef help =
      admDialogSuite->CreateItem(dialog, ids.help, "ADM User Type", &h, nullptr, 0, 0);
  if (!help) return;
  admItemSuite->SetTipString(help, kHelpButtonTip);
  // Zero is the resting state, so the first draw picks the plain picture and not the hover one.
  admItemSuite->SetUserData(help, 0);
  admItemSuite->SetDrawProc(help, drawHelpButton);
  admItemSuite->SetMask(help, kHelpButtonMask);
  admItemSuite->SetTrackProc(help, trackPanelHelpButton);
}

ADMBoolean trackPanelHelpButton(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  switch (admTrackerSuite->GetAction(tracker)) {
    case kMouseEntered:
      admItemSuite->SetUserData(item, 1);
      // The user data alone changes nothing on screen; the redraw this asks for is what swaps the
      // picture.
      admItemSuite->Invalidate(item);
      return 1;
    case kMouseExited:
      admItemSuite->SetUserData(item, 0);
      admItemSuite->Invalidate(item);
      return 1;
    case kButtonDown: {
      auto it = helpTopics().find(admItemSuite->GetDialog(item));
      // A dialog with no entry, or with an empty topic, shows no page, but the press still ends
      // the tracking below.
      if (it != helpTopics().end() && !it->second.topic.empty())
        showHelpPage(it->second.product.c_str(), it->second.topic, it->second.form);
      admTrackerSuite->Abort(tracker);
      return 0;
    }
    default: return 1;
  }
}

// The IDs and the helpButtons choice have to match those given to createPanelBanner, since the
// items are found again by ID. An item that is not found is passed over.
void onPanelBoundsChanged(ADMDialogRef dialog, bool helpButtons, BannerItems ids) {
  ADMRect local{};
  admDialogSuite->GetLocalRect(dialog, &local);
  if (ADMItemRef banner = admDialogSuite->GetItem(dialog, ids.banner)) {
    ADMRect r{local.left, local.top, helpButtons ? local.right - kHelpButtonWidth : local.right,
              kBannerHeight};
    admItemSuite->SetBoundsRect(banner, &r);
  }
  if (!helpButtons) return;
  if (ADMItemRef help = admDialogSuite->GetItem(dialog, ids.help)) {
    ADMRect r{local.right - kHelpButtonWidth, local.top, local.right, kBannerHeight};
    admItemSuite->SetBoundsRect(help, &r);
  }
}

}  // namespace qxshared
