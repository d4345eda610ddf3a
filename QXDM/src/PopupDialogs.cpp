// The list and slider popups.
#include "QXDM/PopupDialogs.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/Fonts.h"
#include "QXDM/Item.h"
#include "QXDM/Startup.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kIntermediateChanged = "ADM Intermediate Changed Notifier";
constexpr int32_t kPopupDialogID = 16900;
constexpr int32_t kPopupStyle = 9;
constexpr int32_t kListItemID = 10;
constexpr int32_t kSliderItemID = 3;

BaseDialog* popupOf(ADMDialogRef dialog) {
  return dialog ? reinterpret_cast<BaseDialog*>(admDialogSuite->GetUserData(dialog)) : nullptr;
}

bool dialogExists(ADMDialogRef dialog) {
  const auto& all = allDialogs();
  return std::find(all.begin(), all.end(), dialog) != all.end();
}

// Width of an entry's text in layout units, measured with GDI+ on the screen; 0 when the
// measurement fails.
int32_t entryTextWidth(Gdiplus::Graphics* graphics, ADMEntryRef entry, int32_t fontID) {
  const int32_t length = admEntrySuite->GetTextLengthW(entry);
  if (length <= 0 || !graphics) return 0;
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  admEntrySuite->GetTextW(entry, text.data(), length + 1);
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  if (text.empty()) return 0;
  try {
    FontRecord* font = getADMFont(graphics, fontID);
    Gdiplus::RectF box;
    if (graphics->MeasureString(wide(text.c_str()), -1, font->font, Gdiplus::RectF(0, 0, 0, 0),
                                nullptr, &box) != Gdiplus::Ok)
      return 0;
    const int device = static_cast<int>(static_cast<double>(box.Width) + 1.99);
    return static_cast<int32_t>(std::ceil(device * 100.0 / uiScalePercent()));
  } catch (...) {
    return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------- base

BaseDialog::~BaseDialog() {
  // The dialog may already be gone with every other window (dialog-manager shut-down).
  if (dialog && dialogExists(dialog)) {
    admDialogSuite->SetNotifyProc(dialog, nullptr);
    admDialogSuite->SetUserData(dialog, 0);
    admDialogSuite->Destroy(dialog);
  }
  dialog = nullptr;
}

ADMErr BaseDialog::init() { return 0; }

void BaseDialog::dialogNotify(ADMNotifierRef notifier) {
  if (dialog) admDialogSuite->DefaultNotify(dialog, notifier);
}

void BaseDialog::itemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
}

void BaseDialog::createDialog(CoADMItem* owner) {
  HostPluginRef plugin = owner && owner->dialog ? owner->dialog->pluginRef : nullptr;
  if (!admDialogSuite->Create(plugin, "", kPopupDialogID, kPopupStyle, popupInitProc,
                              reinterpret_cast<intptr_t>(this), 0))
    dialog = nullptr;  // never opened
}

ADMErr popupInitProc(ADMDialogRef dialog) {
  BaseDialog* popup = popupOf(dialog);
  if (!popup) return 0;
  popup->dialog = dialog;
  admDialogSuite->SetNotifyProc(dialog, popupDialogNotifyProc);
  return popup->init();
}

void popupDialogNotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier) {
  if (BaseDialog* popup = popupOf(dialog)) popup->dialogNotify(notifier);
  else if (dialog) admDialogSuite->DefaultNotify(dialog, notifier);
}

void popupItemNotifyProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (BaseDialog* popup = popupOf(admItemSuite->GetDialog(item))) popup->itemNotify(item, notifier);
  else if (item) admItemSuite->DefaultNotify(item, notifier);
}

ADMRect ownerScreenRect(CoADMItem* owner) {
  // The owner's own rectangle (not its bounds in the parent) is what maps onto the screen.
  ADMRect r{0, 0, 0, 0};
  admItemSuite->GetLocalRect(owner, &r);
  admItemSuite->LocalToScreenRect(owner, &r);
  return r;
}

// ---------------------------------------------------------------- list popup

QXDMListPopup::QXDMListPopup(CoADMItem* owner_, PopupCallback callback, CoADMItem* argument)
    : owner(owner_), selectionCallback(callback), callbackArgument(argument) {
  createDialog(owner);
}

ADMErr QXDMListPopup::init() {
  const ADMRect bounds{0, 0, 200, 300};
  admDialogSuite->SetBoundsRect(dialog, &bounds);
  listItem = admItemSuite->Create(dialog, kListItemID, "ADM List Box Type", &bounds, nullptr, 0, 0);
  // Menu style: the marked entry follows the mouse and keys, a release also selects.
  admItemSuite->SetItemStyle(listItem, 0x200);
  list = admItemSuite->GetList(listItem);
  return 0;
}

void QXDMListPopup::dialogNotify(ADMNotifierRef notifier) {
  if (listItem && admNotifierSuite->IsNotifierType(notifier, kUserChanged) &&
      admNotifierSuite->GetItem(notifier) == listItem) {
    admDialogSuite->EndModal(dialog, 1, 0);
    if (selectionCallback) selectionCallback(callbackArgument);
  }
  admDialogSuite->DefaultNotify(dialog, notifier);
}

void QXDMListPopup::layoutAndPlace() {
  if (!dialog || !list) return;
  const int32_t n = admListSuite->NumberOfEntries(list);
  if (n <= 0) return;
  const int32_t font = admItemSuite->GetFont(listItem);
  admListSuite->SetEntryHeight(list, (font == 2 || font == 4 || font == 6 || font == 8) ? 19 : 22);

  ADMRect last{0, 0, 0, 0};
  admEntrySuite->GetBoundsRect(admListSuite->IndexEntry(list, n - 1), &last);
  const int32_t height = last.bottom + 2;

  int32_t width = 0;
  {
    HDC screen = GetDC(nullptr);
    Gdiplus::Graphics graphics(screen);
    for (int32_t i = 0; i < n; ++i)
      width = std::max(width, entryTextWidth(&graphics, admListSuite->IndexEntry(list, i), font));
    ReleaseDC(nullptr, screen);
  }

  const ADMRect rect = placePopupRect(ownerScreenRect(owner), width + 40, height);
  admDialogSuite->SetBoundsRect(dialog, &rect);
  // The list box's own border lies outside the popup.
  const ADMRect inside{-2, -2, rect.right - rect.left + 1, rect.bottom - rect.top + 1};
  admItemSuite->SetBoundsRect(listItem, &inside);
  if (ADMEntryRef active = admListSuite->GetActiveEntry(list)) admEntrySuite->MakeInBounds(active);
  admItemSuite->Activate(listItem, 1);
  admDialogSuite->DisplayAsPopupModal(dialog);
}

// ---------------------------------------------------------------- slider popup

QXDMSliderPopup::QXDMSliderPopup(CoADMItem* owner_, PopupCallback userChanged,
                                 PopupCallback intermediateChanged, CoADMItem* argument)
    : owner(owner_),
      userChangedCallback(userChanged),
      intermediateChangedCallback(intermediateChanged),
      callbackArgument(argument) {
  createDialog(owner);
}

ADMErr QXDMSliderPopup::init() {
  const ADMRect bounds{4, 4, 115, 20};
  slider = admItemSuite->Create(dialog, kSliderItemID, "ADM Slider Type", &bounds, nullptr, 0, 0);
  admItemSuite->SetNotifyProc(slider, popupItemNotifyProc);
  admItemSuite->SetNotifierData(slider, reinterpret_cast<intptr_t>(this));
  return 0;
}

void QXDMSliderPopup::itemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!item || item != slider) return;
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    if (userChangedCallback) userChangedCallback(callbackArgument);
  } else if (admNotifierSuite->IsNotifierType(notifier, kIntermediateChanged)) {
    if (intermediateChangedCallback) intermediateChangedCallback(callbackArgument);
  }
}

}  // namespace QXDM
