#include "guidlet/dialogs/GuidletDialogs.h"

#include <algorithm>
#include <array>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "guidlet/panel/GuidletPanel.h"
#include "plugin_base/AboutBox.h"
#include "plugin_base/HelpLinks.h"

#undef DrawText  // the drawer's member, not the system's wide-text macro

namespace guidlet {

namespace {

constexpr const char* kPreferencesDialog = "GDPreferenceDLOG";
constexpr int32_t kPreferencesLayout = 16001;
constexpr const char* kAboutDialog = "Guidlet About";
constexpr int32_t kAboutLayout = 16100;
constexpr int32_t kAboutPicture = 5030;

namespace item {
inline constexpr int32_t kOK = 1, kCancel = 2, kTip = 4, kAutoShow = 5, kAutoHide = 6,
                         kUserManual = 7, kLayoutLabel = 8, kLayout = 9, kHelp = 10;
inline constexpr int32_t kLearn = 1, kAboutImage = 4;
}  // namespace item

constexpr const char* kAutoShowOnTopic = "gdlt:89d9e36e-d97b-4e24-a66b-082b01ca7f5a";
constexpr const char* kAutoShowOffTopic = "gdlt:055a94dc-ecb8-4a21-9d77-0f1e5ab27cfc";
constexpr const char* kPreferencesTopic = "gdlt:ba74ec6a-1170-42a4-be8c-bb5692fcfae5";

constexpr const char* kDefaultTip = "Hold the cursor over a preference for additional information";
struct Tip {
  int32_t item;
  const char* text;
};
constexpr Tip kTips[] = {
    {item::kAutoShow,
     "When enabled, the Guidlet panel will automatically be made visible whenever a Brivel tool "
     "is selected or used"},
    {item::kAutoHide,
     "When enabled, the Guidlet panel will automatically be hidden whenever a Brivel tool is not "
     "selected (when using this option, the Guidlet panel should not be docked with other panels "
     "since they will also be hidden)"},
    {item::kUserManual,
     "When enabled, the panel will include a text button that opens the user manual for the "
     "current tool in the Brivel Manager"},
    {item::kLayoutLabel,
     "Specify the layout of the keyboard you are using for correct keypress identifiers"},
    {item::kLayout,
     "Specify the layout of the keyboard you are using for correct keypress identifiers"},
    {item::kHelp, "Click for help (opens in Brivel Manager)"},
};

// Tracker actions, and the mask bits of entering (11) and leaving (-11) an item.
constexpr int32_t kPointerEnters = 11, kPointerLeaves = -11;
constexpr uint32_t kEnterLeaveMask = 0x08000800;
// The tip is drawn this far below its area's top, in the theme's text colour.
constexpr int32_t kTipTopInset = 3;
constexpr int32_t kThemeText = 15, kPaletteFont = 2, kBoldFont = 6, kWhite = 1;

// The About picture's texts: the product with its version, the maker and the year.
constexpr ADMPoint kAboutNameAt{40, 310}, kAboutMakerAt{40, 352};
constexpr const char* kAboutMaker = "Brivel Graphics, 2026";

bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier");
}

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return admDialogSuite->GetItem(dialog, id); }

bool checked(ADMDialogRef dialog, int32_t id) {
  ADMItemRef it = itemOf(dialog, id);
  return it != nullptr && admItemSuite->GetBooleanValue(it) != 0;
}

// The tip into the plug-in's buffer: converted from the system code page and cut to it.
void setTip(const char* text) {
  GuidletPlugin* p = plugin();
  if (p == nullptr) return;
  std::array<char16_t, 4 * kTipCapacity> wide{};
  const size_t written = pluginbase::toWideText(text, wide.data(), wide.size());
  const size_t units = std::min(written > 0 ? written - 1 : 0, kTipCapacity - 1);
  std::copy_n(wide.begin(), units, p->tipText.begin());
  p->tipText[units] = 0;
}

void repaintTip(ADMDialogRef dialog) {
  if (ADMItemRef tip = itemOf(dialog, item::kTip)) admItemSuite->Invalidate(tip);
}

// ---------------------------------------------------------------- preferences items

void onGuidletPreferencesOK(ADMItemRef it, ADMNotifierRef notifier) {
  GuidletPlugin* p = plugin();
  if (p != nullptr && userChanged(notifier)) {
    ADMDialogRef dialog = admItemSuite->GetDialog(it);
    GuidletPreferences& prefs = p->view.prefs;
    prefs.autoShow = checked(dialog, item::kAutoShow);
    prefs.autoHide = checked(dialog, item::kAutoHide);
    prefs.showHelpButton = checked(dialog, item::kUserManual);
    if (ADMItemRef popup = itemOf(dialog, item::kLayout))
      if (ADMListRef list = admItemSuite->GetList(popup))
        if (ADMEntryRef active = admListSuite->GetActiveEntry(list))
          prefs.keyboardLayout =
              std::clamp(admEntrySuite->GetIndex(active), keyboard::kQwerty, keyboard::kAzerty);
  }
  admItemSuite->DefaultNotify(it, notifier);
}

void onAutoShowToggled(ADMItemRef it, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(it, notifier);
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(it);
  const bool on = checked(dialog, item::kAutoShow);
  if (ADMItemRef hide = itemOf(dialog, item::kAutoHide)) admItemSuite->Enable(hide, on);
  pluginbase::showHelpTopic(on ? kAutoShowOnTopic : kAutoShowOffTopic);
}

void onPreferencesHelpButton(ADMItemRef it, ADMNotifierRef notifier) {
  if (userChanged(notifier)) {
    pluginbase::showHelpTopic(kPreferencesTopic);
    sendDocsRequest(kPreferencesTopic);
  }
  admItemSuite->DefaultNotify(it, notifier);
}

ADMBoolean trackPreferenceTip(ADMItemRef it, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(it, tracker);
  ADMDialogRef dialog = admItemSuite->GetDialog(it);
  switch (admTrackerSuite->GetAction(tracker)) {
    case kPointerEnters: {
      const int32_t id = admItemSuite->GetID(it);
      if (id >= item::kAutoShow && id <= item::kHelp) setTip(preferenceTip(id));
      repaintTip(dialog);
      break;
    }
    case kPointerLeaves:
      setTip(kDefaultTip);
      repaintTip(dialog);
      break;
    default: break;
  }
  return 0;
}

void drawPreferenceTip(ADMItemRef, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->ClearRect(drawer, &r);
  r.top += kTipTopInset;
  admDrawerSuite->SetADMColor(drawer, kThemeText);
  admDrawerSuite->SetFont(drawer, kPaletteFont);
  if (GuidletPlugin* p = plugin()) admDrawerSuite->DrawTextInABoxW(drawer, &r, p->tipText.data());
}

ADMErr initGuidletPreferences(ADMDialogRef dialog) {
  GuidletPlugin* p = plugin();
  if (p == nullptr) return 0;
  const GuidletPreferences& prefs = p->view.prefs;
  if (ADMItemRef ok = itemOf(dialog, item::kOK))
    admItemSuite->SetNotifyProc(ok, onGuidletPreferencesOK);
  if (ADMItemRef show = itemOf(dialog, item::kAutoShow)) {
    admItemSuite->SetBooleanValue(show, prefs.autoShow != 0);
    admItemSuite->SetNotifyProc(show, onAutoShowToggled);
  }
  if (ADMItemRef hide = itemOf(dialog, item::kAutoHide)) {
    admItemSuite->SetBooleanValue(hide, prefs.autoHide != 0);
    admItemSuite->Enable(hide, prefs.autoShow != 0);
  }
  if (ADMItemRef button = itemOf(dialog, item::kUserManual))
    admItemSuite->SetBooleanValue(button, prefs.showHelpButton != 0);
  if (ADMItemRef popup = itemOf(dialog, item::kLayout))
    if (ADMListRef list = admItemSuite->GetList(popup))
      if (ADMEntryRef entry = admListSuite->IndexEntry(list, prefs.keyboardLayout))
        admEntrySuite->Select(entry, 1);
  if (ADMItemRef help = itemOf(dialog, item::kHelp))
    admItemSuite->SetNotifyProc(help, onPreferencesHelpButton);
  if (ADMItemRef tip = itemOf(dialog, item::kTip))
    admItemSuite->SetDrawProc(tip, drawPreferenceTip);
  for (int32_t id = item::kAutoShow; id <= item::kHelp; ++id)
    if (ADMItemRef it = itemOf(dialog, id)) {
      admItemSuite->SetMask(it, admItemSuite->GetMask(it) | kEnterLeaveMask);
      admItemSuite->SetTrackProc(it, trackPreferenceTip);
    }
  return 0;
}

// ---------------------------------------------------------------- About

void drawAboutImage(ADMItemRef it, ADMDrawerRef drawer) {
  GuidletPlugin* p = plugin();
  ADMRect r{};
  admItemSuite->GetLocalRect(it, &r);
  const ADMPoint origin{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(it), kAboutPicture, &origin);
  if (p == nullptr) return;
  const pluginbase::AboutProduct& product = p->product().about;
  const std::string nameAndVersion = std::string(product.name) + " v" + product.version;
  admDrawerSuite->SetADMColor(drawer, kWhite);
  admDrawerSuite->SetFont(drawer, kBoldFont);
  admDrawerSuite->DrawText(drawer, nameAndVersion.c_str(), &kAboutNameAt);
  admDrawerSuite->SetFont(drawer, kPaletteFont);
  admDrawerSuite->DrawText(drawer, kAboutMaker, &kAboutMakerAt);
}

ADMErr initGuidletAbout(ADMDialogRef dialog) {
  if (ADMItemRef image = itemOf(dialog, item::kAboutImage))
    admItemSuite->SetDrawProc(image, drawAboutImage);
  return 0;
}

}  // namespace

const char* preferenceTip(int32_t id) {
  for (const Tip& tip : kTips)
    if (tip.item == id) return tip.text;
  return kDefaultTip;
}

int32_t showGuidletPreferences() {
  GuidletPlugin* p = plugin();
  if (p == nullptr) return -1;
  setTip(kDefaultTip);
  const int32_t buttonBefore = p->view.prefs.showHelpButton;
  const int32_t result = Eve::runModalLayout(p->pluginRef, kPreferencesDialog, kPreferencesLayout,
                                             initGuidletPreferences);
  if (result != item::kOK) return result;
  // Only the button changes the panel's size; every setting may change what it shows.
  if (p->view.prefs.showHelpButton != buttonBefore) resizeGuidletPanel();
  repaintGuidletPanel();
  return result;
}

int32_t showGuidletAbout() {
  GuidletPlugin* p = plugin();
  if (p == nullptr) return -1;
  const int32_t result =
      Eve::runModalLayout(p->pluginRef, kAboutDialog, kAboutLayout, initGuidletAbout);
  if (result == item::kLearn) {
    pluginbase::showHelpTopic(kProductTopic);
    static_cast<void>(pluginbase::openUrl(kLearnPage));
  }
  return result;
}

void installGuidletDialogs(GuidletPlugin& p) {
  p.hooks.showPreferences = [] { static_cast<void>(showGuidletPreferences()); };
  p.hooks.showAbout = [] { static_cast<void>(showGuidletAbout()); };
}

}  // namespace guidlet
