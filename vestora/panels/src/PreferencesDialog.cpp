// The modal dialog "Vestora Preferences" and the automatic-padding warning whose
// dismissal it resets.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "vestora/helpers/ItemUnits.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/PanelChrome.h"
#include "vestora/helpers/PanelTopics.h"
#include "vestora/panels/VestoraPanels.h"

namespace vestora {

namespace {

constexpr const char* kPreferencesHelpTopic = "vesd2:53988745-0dda-4c42-8ef1-d46f69fe2b0c";
constexpr int32_t kMouseEntered = 11, kMouseExited = -11;
constexpr uint32_t kEnterAndLeave = 0x08000800;

namespace item {
constexpr int32_t kOK = 1, kHint = 4, kFirstHinted = 5, kColor = 6, kDivider = 8, kCompact = 10,
                  kNormal = 11, kReset = 12, kHelp = 13;
}

// Hints of items 5 to 13.
constexpr const char* kHints[] = {
    "Color of the annotations which the tool uses to control the live effect parameters (change "
    "on the fly with the 'C' key)",
    "Color of the annotations which the tool uses to control the live effect parameters (change "
    "on the fly with the 'C' key)",
    "Specifies the factor by which to divide the movement of the cursor when slow-dragging",
    "Specifies the factor by which to divide the movement of the cursor when slow-dragging",
    "The vertical height of the Live Effect Explorer dialog (Normal shows more effects without "
    "scrolling)",
    "The vertical height of the Live Effect Explorer dialog (Normal shows more effects without "
    "scrolling)",
    "The vertical height of the Live Effect Explorer dialog (Normal shows more effects without "
    "scrolling)",
    "Vestora tool warning dialogs which have been dismissed with 'Don't Show Again' will be shown "
    "again",
    "Click for help (opens in Brivel Manager)"};

ADMItemRef dialogItem(ADMItemRef any, int32_t id) {
  return admDialogSuite->GetItem(admItemSuite->GetDialog(any), id);
}

void setHint(VestoraPanels& p, const char* text) {
  if (!p.view) return;
  char16_t wide[512];
  pluginbase::toWideText(text, wide, std::size(wide));
  p.view->preferenceHint = wide;
}

void drawHint(ADMItemRef item, ADMDrawerRef drawer) {
  VestoraPanels* p = currentPanels();
  qxshared::drawPreferenceHint(item, drawer, p && p->view ? p->view->preferenceHint.c_str() : u"");
}

ADMBoolean hintTrack(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  VestoraPanels* p = currentPanels();
  if (!p) return 0;
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const int32_t id = admItemSuite->GetID(item);
  if (action == kMouseEntered) {
    if (id >= item::kFirstHinted && id <= item::kHelp) setHint(*p, kHints[id - item::kFirstHinted]);
  } else if (action == kMouseExited) {
    if (p->view) qxshared::setPreferenceHintDefault(*p->view);
  } else {
    return 0;
  }
  if (ADMItemRef hint = dialogItem(item, item::kHint)) admItemSuite->Invalidate(hint);
  return 0;
}

void resetNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier"))
    admItemSuite->Enable(item, 0);
}

void helpNotify(ADMItemRef item, ADMNotifierRef notifier) {
  qxshared::showHelpPage(kVestoraIdentifier, kPreferencesHelpTopic);
  admItemSuite->DefaultNotify(item, notifier);
}

void okNotify(ADMItemRef item, ADMNotifierRef notifier) {
  VestoraPanels* p = currentPanels();
  if (p) {
    GeneralSettings& v = p->settings();
    ADMListRef list = admItemSuite->GetList(dialogItem(item, item::kColor));
    ADMEntryRef selected = list ? admListSuite->IndexSelectedEntry(list, 0) : nullptr;
    if (selected) v.annotationColor = std::clamp(admEntrySuite->GetIndex(selected), 0, 5);
    v.slowDragDivider =
        std::clamp(admItemSuite->GetRealValue(dialogItem(item, item::kDivider)), 1.0, 500.0);
    v.explorerCompact = admItemSuite->GetBooleanValue(dialogItem(item, item::kCompact)) != 0;
    if (!admItemSuite->IsEnabled(dialogItem(item, item::kReset))) v.autoPadWarningDisabled = false;
  }
  admItemSuite->DefaultNotify(item, notifier);
  if (p) invalidateAllAnnotations(*p);
}

void autoPadOK(ADMItemRef item, ADMNotifierRef notifier) {
  VestoraPanels* p = currentPanels();
  if (p && admItemSuite->GetBooleanValue(dialogItem(item, 3)))
    p->settings().autoPadWarningDisabled = true;
  admItemSuite->DefaultNotify(item, notifier);
}

}  // namespace

ADMErr initPreferencesDialog(ADMDialogRef dialog) {
  VestoraPanels* p = currentPanels();
  if (!p) return 0;
  const GeneralSettings& v = p->settings();
  auto get = [&](int32_t id) { return admDialogSuite->GetItem(dialog, id); };
  if (ADMItemRef ok = get(item::kOK)) admItemSuite->SetNotifyProc(ok, okNotify);
  if (ADMItemRef colour = get(item::kColor)) {
    qxshared::useAnnotationColorPopup(colour);
    if (ADMListRef list = admItemSuite->GetList(colour))
      if (ADMEntryRef e = admListSuite->IndexEntry(list, std::clamp(v.annotationColor, 0, 5)))
        admEntrySuite->Select(e, 1);
  }
  if (ADMItemRef divider = get(item::kDivider)) {
    admItemSuite->SetUnits(divider, 0);
    admItemSuite->ShowUnits(divider, 0);
    admItemSuite->SetPrecision(divider, 3);
    admItemSuite->SetMinFloatValue(divider, 1.0f);
    admItemSuite->SetMaxFloatValue(divider, 500.0f);
    admItemSuite->SetRealValue(divider, v.slowDragDivider);
  }
  if (ADMItemRef r = get(item::kCompact)) admItemSuite->SetBooleanValue(r, v.explorerCompact);
  if (ADMItemRef r = get(item::kNormal)) admItemSuite->SetBooleanValue(r, !v.explorerCompact);
  if (ADMItemRef reset = get(item::kReset)) {
    admItemSuite->Enable(reset, v.autoPadWarningDisabled);
    admItemSuite->SetNotifyProc(reset, resetNotify);
  }
  if (ADMItemRef help = get(item::kHelp)) admItemSuite->SetNotifyProc(help, helpNotify);
  if (ADMItemRef hint = get(item::kHint)) admItemSuite->SetDrawProc(hint, drawHint);
  for (int32_t id = item::kFirstHinted; id <= item::kHelp; ++id)
    if (ADMItemRef i = get(id)) {
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterAndLeave);
      admItemSuite->SetTrackProc(i, hintTrack);
    }
  return 0;
}

int32_t runPreferencesDialog(VestoraPanels& p) {
  if (p.view) qxshared::setPreferenceHintDefault(*p.view);
  return Eve::runModalLayout(p.plugin, "REPreferenceDLOG", kPreferencesLayoutID,
                             initPreferencesDialog);
}

ADMErr initAutoPadWarningDialog(ADMDialogRef dialog) {
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1))
    admItemSuite->SetNotifyProc(ok, autoPadOK);
  if (ADMItemRef check = admDialogSuite->GetItem(dialog, 3))
    admItemSuite->SetTipString(check, "You may reset warnings in the Vestora Preferences dialog");
  admDialogSuite->SetDrawProc(dialog, qxshared::drawWarningDialog);
  return 0;
}

}  // namespace vestora
