// The warning that the core plug-in is missing (layout 16201): its link line, item 99,
// reads "Find more help in our support page »"; the part from x 123 on is the link, under
// the hand cursor, and a click on it opens the core plug-in's support page.
#include "tintwell/shell/CoreWarning.h"

#include "QXDM/ADMSuites.h"
#include "plugin_base/HelpLinks.h"

namespace tintwell {

namespace {

constexpr int32_t kLinkItem = 99;
// The item draws and tracks itself.
constexpr int32_t kCustomItemStyle = 0x60000;
// Where the link text begins within the item.
constexpr int32_t kLinkStartX = 123;
// The dialog manager's hand and arrow cursors.
constexpr int32_t kHandCursor = -6, kArrowCursor = -4;
constexpr int32_t kMouseMoved = -1, kButtonDown = 2;
constexpr const char* kLead = "Find more help in our ";
constexpr const char* kLinkText = "support page \xBB";  // a right-pointing double angle mark
constexpr ADMRGBColor kLinkColour{0x1E1E, 0x5A5A, 0xC8C8};
constexpr ADMRGBColor kTextColour{0x2020, 0x2020, 0x2020};

void drawLink(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  admDrawerSuite->SetRGBColor(drawer, &kTextColour);
  admDrawerSuite->DrawTextLeft(drawer, kLead, &r);
  ADMRect link = r;
  link.left = r.left + kLinkStartX;
  admDrawerSuite->SetRGBColor(drawer, &kLinkColour);
  admDrawerSuite->DrawTextLeft(drawer, kLinkText, &link);
}

ADMBoolean trackLink(ADMItemRef item, ADMTrackerRef tracker) {
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  const bool overLink = at.h > kLinkStartX;
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kMouseMoved)
    admItemSuite->SetCursorID(item, admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item)),
                              overLink ? kHandCursor : kArrowCursor);
  if (action == kButtonDown && overLink) {
    static_cast<void>(pluginbase::openUrl(kCoreSupportPage));
    admTrackerSuite->Abort(tracker);
    return 0;
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

}  // namespace

ADMErr initCoreWarning(ADMDialogRef dialog) {
  if (ADMItemRef link = admDialogSuite->GetItem(dialog, kLinkItem)) {
    admItemSuite->SetItemStyle(link, kCustomItemStyle);
    admItemSuite->SetDrawProc(link, drawLink);
    admItemSuite->SetTrackProc(link, trackLink);
    admItemSuite->SetCursorID(link, admDialogSuite->GetPluginRef(dialog), kArrowCursor);
  }
  return 0;
}

}  // namespace tintwell
