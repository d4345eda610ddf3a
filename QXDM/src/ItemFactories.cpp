// Factories of the built-in item types: each builds its item class and gives it the
// initial state of its kind.
#include "QXDM/ItemFactories.h"

#include "QXDM/Buttons.h"
#include "QXDM/EditText.h"
#include "QXDM/ListView.h"
#include "QXDM/PopupItems.h"
#include "QXDM/StaticItems.h"

namespace QXDM {

namespace {

// Runs `setup` on a newly built item; the item is destroyed when that throws.
template <class Setup>
CoADMItem* finish(CoADMItem* item, Setup setup) {
  // Setup runs after the constructor, so it reaches the finished derived class. The caller's init
  // proc has already run by then, inside the constructor, so what setup assigns replaces what the
  // init proc assigned.
  try {
    setup();
  } catch (...) {
    // The item already has a window, so it is taken down through destroyWindow(). The exception
    // goes on to createItemByType(), which turns it into a null result.
    item->destroyWindow();
    throw;
  }
  return item;
}

// Items that accept the keyboard focus are tab stops.
void markTabStop(CoADMItem* item) {
  // The new bit is added to the style read back from the window, which keeps the other style bits.
  // acceptsFocus() may depend on the dialog's style, so the item must already know its dialog.
  if (item->hwnd && item->acceptsFocus())
    SetWindowLongW(item->hwnd, GWL_STYLE, GetWindowLongW(item->hwnd, GWL_STYLE) | WS_TABSTOP);
}

}  // namespace

// The factories share this signature so that the registry can call any of them; the unnamed
// pointer is not used. The type name is handed on because one factory serves several types.
CoADMItem* newButtonItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                         ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMButton(d, type, r, id, init, data, options);
  return finish(item, [&] {
    // Push buttons start with justification 1 and the toggle buttons below with 0.
    item->setJustify(1);
    markTabStop(item);
  });
}

CoADMItem* newToggleButtonItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                               ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMToggleButton(d, type, r, id, init, data, options);
  return finish(item, [&] {
    item->setJustify(0);
    item->valueChanged();  // a new item is known with value 0: the box starts clear
    markTabStop(item);
  });
}

CoADMItem* newUserTypeItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                           ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMUserType(d, nullptr, type, r, id, init, data, options);
  return finish(item, [&] { markTabStop(item); });
}

CoADMItem* newSliderItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                         ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMSlider(d, type, r, id, init, data, options);
  return finish(item, [&] {
    item->tracking = false;
    markTabStop(item);
  });
}

CoADMItem* newLabelItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                        ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMLabel(d, type, r, id, init, data, options);
  return finish(item, [&] { markTabStop(item); });
}

CoADMItem* newEditTextItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                           ADMItemInitProc init, intptr_t data, int32_t options) {
  // There is no setup step after the constructor, so there is nothing for finish() to undo. The
  // tab stop is not marked here.
  return new QXDMEditText(d, nullptr, id, type, r, init, data, options);
}

CoADMItem* newFrameItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                        ADMItemInitProc init, intptr_t data, int32_t options) {
  return new QXDMFrame(d, type, r, id, init, data, options);
}

CoADMItem* newItemGroupItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT&,
                            ADMItemInitProc init, intptr_t data, int32_t options) {
  // A group is built without bounds; the rectangle passed by the caller is ignored.
  return new QXDMItemGroup(d, type, id, init, data, options);
}

CoADMItem* newListBoxItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                          ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMListView(d, type, r, id, init, data, options);
  return finish(item, [&] { markTabStop(item); });
}

CoADMItem* newPopupListItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                            ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMPopupList(d, type, r, id, init, data, options);
  return finish(item, [&] {
    markTabStop(item);
    // Made inside the setup step, so that a failure here also destroys the item and the caller
    // gets no half-built list.
    item->createPopup();
  });
}

CoADMItem* newPopupMenuItem(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                            ADMItemInitProc init, intptr_t data, int32_t options) {
  auto* item = new QXDMPopupMenu(d, type, r, id, init, data, options);
  return finish(item, [&] { markTabStop(item); });
}

// Runs while static objects are being initialized, before any dialog exists. It must not depend on
// global objects of other sources, which may not be built yet; the registry itself is safe to
// reach because it is created on first use.
void registerBuiltinItemTypes() {
  // Several names lead to one factory: the six edit, spin and popup edit names all build a
  // QXDMEditText, which receives the name as its type. A name must match exactly to be found.
  static const struct {
    const char* name;
    ItemFactory factory;
  } kTypes[] = {
      {"ADM Text Push Button Type", newButtonItem},
      {"ADM Picture Push Button Type", newButtonItem},
      {"ADM User Type", newUserTypeItem},
      {"ADM Text Static Type", newLabelItem},
      {"ADM Text Static Multi Line Type", newLabelItem},
      {"ADM Picture Static Type", newLabelItem},
      {"ADM Text Edit Type", newEditTextItem},
      {"ADM Spin Edit Type", newEditTextItem},
      {"ADM Popup Control Type", newEditTextItem},
      {"ADM Popup Spin Edit Control Type", newEditTextItem},
      {"ADM Text Edit Popup Type", newEditTextItem},
      {"ADM Spin Edit Popup Type", newEditTextItem},
      {"ADM Text Check Box Type", newToggleButtonItem},
      {"ADM Picture Check Box Button Type", newToggleButtonItem},
      {"ADM Text Radio Button Type", newToggleButtonItem},
      {"ADM Picture Radio Button Type", newToggleButtonItem},
      {"ADM Frame Type", newFrameItem},
      {"ADM Slider Type", newSliderItem},
      {"ADM List Box Type", newListBoxItem},
      {"ADM Popup List Type", newPopupListItem},
      {"ADM Scrolling Popup List Type", newPopupListItem},
      {"ADM Popup Menu Type", newPopupMenuItem},
      {"ADM Item Group Type", newItemGroupItem},
  };
  // The registry keeps the first factory of a name, so running this twice would change nothing.
  for (const auto& t : kTypes) registerItemType(t.name, t.factory);
}

}  // namespace QXDM
