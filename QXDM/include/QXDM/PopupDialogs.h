// Small popup windows that open under an item: a list of choices and a horizontal
// slider. Each is an ordinary dialog-manager dialog, built and run through the ADM
// suites as product code would use them. The owner item makes its popup once, when it is
// made itself, and destroys it with itself.
#pragma once

#include <cstdint>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"

namespace QXDM {

class CoADMItem;

// Called with the owner item when the user makes a choice in a popup.
using PopupCallback = void (*)(CoADMItem* argument);

class BaseDialog {
 public:
  BaseDialog() = default;
  BaseDialog(const BaseDialog&) = delete;
  BaseDialog& operator=(const BaseDialog&) = delete;
  virtual ~BaseDialog();
  // Builds the dialog's items; answers an error code.
  virtual ADMErr init();
  virtual void dialogNotify(ADMNotifierRef notifier);
  virtual void itemNotify(ADMItemRef item, ADMNotifierRef notifier);

  // The popup's dialog; null until its init procedure has run.
  ADMDialogRef dialog = nullptr;

 protected:
  // Makes the hidden popup dialog (dialog id 16900, style 9) with the owner's plug-in.
  void createDialog(CoADMItem* owner);
};

// The dialog's init, notify and item notify procedures of every popup.
ADMErr popupInitProc(ADMDialogRef dialog);
void popupDialogNotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier);
void popupItemNotifyProc(ADMItemRef item, ADMNotifierRef notifier);

class QXDMListPopup : public BaseDialog {
 public:
  QXDMListPopup(CoADMItem* owner, PopupCallback selectionCallback, CoADMItem* callbackArgument);

  ADMErr init() override;
  void dialogNotify(ADMNotifierRef notifier) override;
  // Sizes the popup to its entries, places it under the owner and runs it.
  void layoutAndPlace();

  CoADMItem* owner;
  ADMItemRef listItem = nullptr;
  ADMListRef list = nullptr;
  PopupCallback selectionCallback;
  CoADMItem* callbackArgument;
};

class QXDMSliderPopup : public BaseDialog {
 public:
  QXDMSliderPopup(CoADMItem* owner, PopupCallback userChangedCallback,
                  PopupCallback intermediateChangedCallback, CoADMItem* callbackArgument);

  ADMErr init() override;
  void itemNotify(ADMItemRef item, ADMNotifierRef notifier) override;

  CoADMItem* owner;
  PopupCallback userChangedCallback;
  PopupCallback intermediateChangedCallback;
  CoADMItem* callbackArgument;
  ADMItemRef slider = nullptr;
};

// The owner's window rectangle on the screen, in layout units.
ADMRect ownerScreenRect(CoADMItem* owner);

}  // namespace QXDM
