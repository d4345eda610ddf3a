// Native menus: a list whose entries are the items of a Win32 popup menu. The popup menu
// item embeds one; the Basic suite makes free-standing ones for product code. The Win32
// menu is the only store of order and state: each menu item carries its entry object in
// its item data, its position is the entry's index and its command ID is position + 1.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "QXDM/MenuList.h"

namespace QXDM {

class QXDMNativeMenu;
class HWNDBased;

class QXDMNativeMenuItem : public MenuEntry {
 public:
  explicit QXDMNativeMenuItem(QXDMNativeMenu* menu) : menu(menu) {}
  virtual ~QXDMNativeMenuItem() = default;

  void setText(const std::u16string& text) override;
  bool isSeparator() override;
  void makeSeparator(bool separator) override;
  IQXDMList* getList() override;
  bool isSelected() override { return false; }
  void select(bool) override {}
  bool isEnabled() override;
  void enable(bool enable) override;
  bool isChecked() override;
  void check(bool check) override;

  QXDMNativeMenu* menu;

 private:
  // The position of this entry's Win32 item, or -1 when it has none.
  int32_t position();
  // Reads the fields named by `mask` of this entry's Win32 item; false when it has none.
  bool readItem(UINT mask, MENUITEMINFOW* info);
  // Writes the fields that `info` names to this entry's Win32 item, when it has one.
  void writeItem(MENUITEMINFOW info);
  bool readState(UINT* state);
  void writeState(UINT state);
};

class QXDMNativeMenu : public MenuEntryList {
 public:
  // Throws QXDMResourceException when the Win32 menu cannot be made.
  explicit QXDMNativeMenu(CoADMItem* owner);
  QXDMNativeMenu(const QXDMNativeMenu&) = delete;
  QXDMNativeMenu& operator=(const QXDMNativeMenu&) = delete;

  IQXDMEntry* insertEntry(int32_t index) override;
  IQXDMEntry* indexEntry(int32_t index) override;
  int32_t numberOfEntries() override;
  int32_t getEntryIndex(IQXDMEntry* entry) override;
  IQXDMEntry* getActiveEntry() override { return indexEntry(activeIndex); }
  IQXDMEntry* findEntry(const std::u16string&) override { return nullptr; }
  void removeEntryAt(int32_t index) override;
  void defaultNotifyEntry(IQXDMEntry*, NotifierRecord*) override {}
  void sendEntryNotify(IQXDMEntry* entry, const char* type) override;
  CoADMItem* getItem() override { return owner; }
  IQXDMEntry* getEntryByID(int32_t id) override;
  intptr_t getNotifierData() override { return notifierData; }
  void setNotifierData(intptr_t data) override { notifierData = data; }
  virtual ~QXDMNativeMenu();

  // Shows the menu at a client point (device pixels) of the window and waits for the
  // choice: the chosen command (position + 1) or 0 when the menu was dismissed.
  int32_t trackPopup(HWNDBased* window, POINT point);

  HMENU win32Menu = nullptr;
  int32_t activeIndex = -1;
  CoADMItem* owner;
  intptr_t notifierData = 0;

 private:
  void renumber();
  QXDMNativeMenuItem* entryAt(int32_t position);
};

}  // namespace QXDM
