// The list and entry interfaces behind ADM list and entry references. List boxes, native
// menus and panel flyout menus implement them; the List and Entry suites reach every list
// and entry only through these operations.
#pragma once

#include <cstdint>
#include <string>

#include "QXDM/ADMProcs.h"

namespace QXDM {

class CoADMItem;
class CoADMDrawer;
class TrackerEvent;
struct NotifierRecord;

class IQXDMEntry {
 public:
  virtual const std::u16string& getText() = 0;
  virtual void setText(const std::u16string& text) = 0;
  virtual bool isSeparator() = 0;
  virtual void makeSeparator(bool separator) = 0;
  virtual RECT getBoundsRect() = 0;
  virtual void setBoundsRect(const RECT& rect) = 0;
  virtual IQXDMList* getList() = 0;
  virtual intptr_t getUserData() = 0;
  virtual void setUserData(intptr_t data) = 0;
  virtual bool isSelected() = 0;
  virtual void select(bool select) = 0;
  virtual bool isEnabled() = 0;
  virtual void enable(bool enable) = 0;
  virtual bool isChecked() = 0;
  virtual void check(bool check) = 0;
  virtual void setID(int32_t id) = 0;
  virtual int32_t getID() = 0;

 protected:
  ~IQXDMEntry() = default;
};

class IQXDMList {
 public:
  virtual IQXDMEntry* insertEntry(int32_t index) = 0;
  virtual IQXDMEntry* indexEntry(int32_t index) = 0;
  virtual int32_t numberOfEntries() = 0;
  virtual IQXDMEntry* pickEntry(POINT point) = 0;
  virtual int32_t getEntryIndex(IQXDMEntry* entry) = 0;
  virtual int32_t numberOfSelectedEntries() = 0;
  virtual IQXDMEntry* indexSelectedEntry(int32_t n) = 0;
  virtual IQXDMEntry* getActiveEntry() = 0;
  virtual IQXDMEntry* findEntry(const std::u16string& text) = 0;
  virtual void removeEntry(IQXDMEntry* entry) = 0;
  virtual void removeEntryAt(int32_t index) = 0;
  virtual void defaultDrawEntry(IQXDMEntry* entry, CoADMDrawer* drawer) = 0;
  virtual bool defaultTrackEntry(IQXDMEntry* entry, TrackerEvent* event) = 0;
  virtual void defaultNotifyEntry(IQXDMEntry* entry, NotifierRecord* record) = 0;
  virtual void sendEntryNotify(IQXDMEntry* entry, const char* type) = 0;
  virtual void invalidateEntry(IQXDMEntry* entry) = 0;
  virtual bool isEntryInBounds(IQXDMEntry* entry) = 0;
  virtual void makeEntryInBounds(IQXDMEntry* entry) = 0;
  virtual int32_t getEntryHeight() = 0;
  virtual void setEntryHeight(int32_t height) = 0;
  virtual int32_t getEntryWidth() = 0;
  virtual void setEntryWidth(int32_t width) = 0;
  virtual CoADMItem* getItem() = 0;
  virtual IQXDMEntry* getEntryByID(int32_t id) = 0;
  virtual ADMEntryTrackProc getTrackProc() = 0;
  virtual void setTrackProc(ADMEntryTrackProc proc) = 0;
  virtual ADMEntryNotifyProc getNotifyProc() = 0;
  virtual void setNotifyProc(ADMEntryNotifyProc proc) = 0;
  virtual intptr_t getUserData() = 0;
  virtual void setUserData(intptr_t data) = 0;
  virtual ADMEntryDrawProc getDrawProc() = 0;
  virtual void setDrawProc(ADMEntryDrawProc proc) = 0;
  virtual ADMEntryInitProc getInitProc() = 0;
  virtual void setInitProc(ADMEntryInitProc proc) = 0;
  virtual ADMEntryDestroyProc getDestroyProc() = 0;
  virtual void setDestroyProc(ADMEntryDestroyProc proc) = 0;
  virtual uint32_t getMask() = 0;
  virtual void setMask(uint32_t mask) = 0;
  virtual intptr_t getNotifierData() = 0;
  virtual void setNotifierData(intptr_t data) = 0;
  virtual void setBackgroundColor(int32_t color) = 0;
  virtual int32_t getScrollPosition() = 0;
  virtual void setScrollPosition(int32_t position, bool clamp) = 0;

 protected:
  ~IQXDMList() = default;
};

// An entry that keeps all its state itself. A list that must hear of a change (to draw or
// lay out again) overrides the operations concerned; the check mark is the selection.
class StoredEntry : public IQXDMEntry {
 public:
  const std::u16string& getText() override { return text; }
  void setText(const std::u16string& value) override { text = value; }
  bool isSeparator() override { return separator; }
  void makeSeparator(bool on) override { separator = on; }
  RECT getBoundsRect() override { return bounds; }
  void setBoundsRect(const RECT& rect) override { bounds = rect; }
  intptr_t getUserData() override { return userData; }
  void setUserData(intptr_t data) override { userData = data; }
  bool isSelected() override { return selected; }
  void select(bool on) override { selected = on; }
  bool isEnabled() override { return !disabled; }
  void enable(bool on) override { disabled = !on; }
  bool isChecked() override { return selected; }
  void check(bool on) override { select(on); }
  void setID(int32_t value) override { id = value; }
  int32_t getID() override { return id; }

  std::u16string text;
  bool separator = false;
  RECT bounds{0, 0, 0, 0};
  intptr_t userData = 0;
  bool selected = false;
  bool disabled = false;
  int32_t id = 0;

 protected:
  ~StoredEntry() = default;
};

}  // namespace QXDM
