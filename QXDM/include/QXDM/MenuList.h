// The list side of a menu: entries that are not drawn by the dialog manager, so every
// operation about drawing, tracking, bounds, sizes, scrolling and selection has nothing
// to do. Menu lists derive from this and supply the entries themselves; their entries
// derive from MenuEntry, which keeps what the menu behind them does not.
#pragma once

#include <string>

#include "QXDM/List.h"

namespace QXDM {

class MenuEntryList : public IQXDMList {
 public:
  IQXDMEntry* pickEntry(POINT) override { return nullptr; }
  int32_t numberOfSelectedEntries() override { return 0; }
  IQXDMEntry* indexSelectedEntry(int32_t) override { return nullptr; }
  void removeEntry(IQXDMEntry* entry) override { removeEntryAt(getEntryIndex(entry)); }
  void defaultDrawEntry(IQXDMEntry*, CoADMDrawer*) override {}
  bool defaultTrackEntry(IQXDMEntry*, TrackerEvent*) override { return false; }
  void invalidateEntry(IQXDMEntry*) override {}
  bool isEntryInBounds(IQXDMEntry*) override { return true; }
  void makeEntryInBounds(IQXDMEntry*) override {}
  int32_t getEntryHeight() override { return 0; }
  void setEntryHeight(int32_t) override {}
  int32_t getEntryWidth() override { return 0; }
  void setEntryWidth(int32_t) override {}
  ADMEntryTrackProc getTrackProc() override { return nullptr; }
  void setTrackProc(ADMEntryTrackProc) override {}
  ADMEntryNotifyProc getNotifyProc() override { return entryNotifyProc; }
  void setNotifyProc(ADMEntryNotifyProc proc) override { entryNotifyProc = proc; }
  intptr_t getUserData() override { return listUserData; }
  void setUserData(intptr_t data) override { listUserData = data; }
  ADMEntryDrawProc getDrawProc() override { return nullptr; }
  void setDrawProc(ADMEntryDrawProc) override {}
  ADMEntryInitProc getInitProc() override { return nullptr; }
  void setInitProc(ADMEntryInitProc) override {}
  ADMEntryDestroyProc getDestroyProc() override { return nullptr; }
  void setDestroyProc(ADMEntryDestroyProc) override {}
  uint32_t getMask() override { return 0; }
  void setMask(uint32_t) override {}
  void setBackgroundColor(int32_t) override {}
  int32_t getScrollPosition() override { return 0; }
  void setScrollPosition(int32_t, bool) override {}

  // Named apart from an item's own notify procedure and user data, which a menu that is
  // also an item has as well.
  ADMEntryNotifyProc entryNotifyProc = nullptr;
  intptr_t listUserData = 0;

 protected:
  ~MenuEntryList() = default;
};

// An entry of a menu list. The text is kept here as well, so that it reads back as it was
// set; separators, enabled states and check marks live in the menu itself.
class MenuEntry : public IQXDMEntry {
 public:
  const std::u16string& getText() override { return text; }
  RECT getBoundsRect() override { return RECT{0, 0, 0, 0}; }
  void setBoundsRect(const RECT&) override {}
  intptr_t getUserData() override { return userData; }
  void setUserData(intptr_t data) override { userData = data; }
  void setID(int32_t value) override { id = value; }
  int32_t getID() override { return id; }

  std::u16string text;
  int32_t id = 0;
  intptr_t userData = 0;

 protected:
  ~MenuEntry() = default;
};

}  // namespace QXDM
