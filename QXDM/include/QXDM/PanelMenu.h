// The flyout menu of a host panel as a list: every dialog owns a hidden item with ID -5 of
// type "QXDMPanelMenu" whose entries are the items of the host panel's flyout menu. Texts,
// separators, check marks and enabled states are kept by the host; the selection mark of
// an entry is kept here. Host item IDs follow the menu order: the item at position p has ID
// p + 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QXDM/Item.h"
#include "QXDM/MenuList.h"
#include "host/HostUISuites.h"

namespace QXDM {

class QXDMPanelMenu;

class PanelMenuEntry : public MenuEntry {
 public:
  explicit PanelMenuEntry(QXDMPanelMenu* owner) : owner(owner) {}
  virtual ~PanelMenuEntry() = default;

  void setText(const std::u16string& text) override;
  bool isSeparator() override;
  void makeSeparator(bool separator) override;
  IQXDMList* getList() override;
  bool isSelected() override { return selected != 0; }
  void select(bool on) override { selected = on ? 1 : 0; }
  bool isEnabled() override;
  void enable(bool enable) override;
  bool isChecked() override;
  void check(bool check) override;

  QXDMPanelMenu* owner;
  uint8_t selected = 0;

 private:
  // The host menu and this entry's position in it; false when either is missing.
  bool hostPlace(HostFlyoutMenuRef* menu, int32_t* position);
};

class QXDMPanelMenu : public CoADMItem, public MenuEntryList {
 public:
  // The dialog's hidden panel menu item (ID -5) under the dialog window.
  QXDMPanelMenu(CoADMDialog* dialog, HWND parent);
  ~QXDMPanelMenu() override;

  // Item operations.
  bool track(TrackerEvent& event) override;
  bool defaultTrack(TrackerEvent& event) override;
  IQXDMList* getList() override { return this; }

  // List operations.
  IQXDMEntry* insertEntry(int32_t index) override;
  IQXDMEntry* indexEntry(int32_t index) override;
  int32_t numberOfEntries() override;
  int32_t getEntryIndex(IQXDMEntry* entry) override;
  IQXDMEntry* getActiveEntry() override;
  IQXDMEntry* findEntry(const std::u16string& text) override;
  void removeEntryAt(int32_t index) override;
  void defaultNotifyEntry(IQXDMEntry* entry, NotifierRecord* record) override;
  void sendEntryNotify(IQXDMEntry* entry, const char* type) override;
  CoADMItem* getItem() override { return nullptr; }
  IQXDMEntry* getEntryByID(int32_t id) override;
  intptr_t getNotifierData() override { return 0; }
  void setNotifierData(intptr_t) override {}

  // The dialog's host flyout menu (made on first use), or null outside a panel.
  HostFlyoutMenuRef hostMenu();
  // Gives every host item the ID of its position + 1.
  void renumber();

  std::vector<std::unique_ptr<PanelMenuEntry>> entries;
};

// The temporary host item ID of an item just inserted, before renumbering.
inline constexpr uint32_t kNewFlyoutItemID = 999999;

}  // namespace QXDM
