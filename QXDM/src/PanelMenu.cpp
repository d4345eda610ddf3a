// The panel flyout menu over the host's flyout menu suite.
#include "QXDM/PanelMenu.h"

#include <algorithm>

#include "QXDM/Dialog.h"
#include "QXDM/Startup.h"

namespace QXDM {

namespace {

const HostFlyoutMenuSuite* flyoutSuite() { return hostSuites().flyoutMenu; }

}  // namespace

// ---------------------------------------------------------------- entries

bool PanelMenuEntry::hostPlace(HostFlyoutMenuRef* menu, int32_t* position) {
  if (!owner) return false;
  *position = owner->getEntryIndex(this);
  if (*position < 0) return false;
  *menu = owner->hostMenu();
  return *menu && flyoutSuite();
}

void PanelMenuEntry::setText(const std::u16string& value) {
  text = value;
  HostFlyoutMenuRef menu = nullptr;
  int32_t p = -1;
  if (hostPlace(&menu, &p) && flyoutSuite()->SetItemText)
    flyoutSuite()->SetItemText(menu, static_cast<uint32_t>(p + 1), text.c_str());
}

bool PanelMenuEntry::isSeparator() {
  HostFlyoutMenuRef menu = nullptr;
  int32_t p = -1;
  if (!hostPlace(&menu, &p) || !flyoutSuite()->IsSeparatorAt) return false;
  HostBool separator = 0;
  flyoutSuite()->IsSeparatorAt(menu, static_cast<uint32_t>(p), &separator);
  return separator != 0;
}

void PanelMenuEntry::makeSeparator(bool separator) {
  HostFlyoutMenuRef menu = nullptr;
  int32_t p = -1;
  if (!hostPlace(&menu, &p)) return;
  const HostFlyoutMenuSuite* fs = flyoutSuite();
  const auto id = static_cast<uint32_t>(p + 1);
  // The new kind of item goes in front of the old one, which then goes.
  if (separator) {
    if (fs->InsertSeparator) fs->InsertSeparator(menu, id, kNewFlyoutItemID);
  } else {
    if (fs->InsertItem) fs->InsertItem(menu, id, kNewFlyoutItemID, text.c_str());
  }
  if (fs->RemoveItem) fs->RemoveItem(menu, id);
  if (fs->SetItemIDAt) fs->SetItemIDAt(menu, static_cast<uint32_t>(p), id);
}

IQXDMList* PanelMenuEntry::getList() { return owner; }

bool PanelMenuEntry::isEnabled() {
  HostFlyoutMenuRef menu = nullptr;
  int32_t p = -1;
  if (!hostPlace(&menu, &p) || !flyoutSuite()->GetItemEnabled) return false;
  HostBool enabled = 0;
  flyoutSuite()->GetItemEnabled(menu, static_cast<uint32_t>(p + 1), &enabled);
  return enabled != 0;
}

void PanelMenuEntry::enable(bool on) {
  HostFlyoutMenuRef menu = nullptr;
  int32_t p = -1;
  if (hostPlace(&menu, &p) && flyoutSuite()->SetItemEnabled)
    flyoutSuite()->SetItemEnabled(menu, static_cast<uint32_t>(p + 1), on ? 1 : 0);
}

bool PanelMenuEntry::isChecked() {
  HostFlyoutMenuRef menu = nullptr;
  int32_t p = -1;
  if (!hostPlace(&menu, &p) || !flyoutSuite()->GetItemMark) return false;
  int32_t mark = 0;
  flyoutSuite()->GetItemMark(menu, static_cast<uint32_t>(p + 1), &mark);
  return mark == 1;
}

void PanelMenuEntry::check(bool on) {
  HostFlyoutMenuRef menu = nullptr;
  int32_t p = -1;
  if (hostPlace(&menu, &p) && flyoutSuite()->SetItemMark)
    flyoutSuite()->SetItemMark(menu, static_cast<uint32_t>(p + 1), on ? 1 : 0);
}

// ---------------------------------------------------------------- the item

QXDMPanelMenu::QXDMPanelMenu(CoADMDialog* owner, HWND parent)
    : CoADMItem(owner, parent, "QXDMPanelMenu", RECT{-10, -10, -8, -8}, -5, nullptr, 0, 0) {}

QXDMPanelMenu::~QXDMPanelMenu() {
  entries.clear();
  if (dialog && dialog->panelMenuItem == this) dialog->panelMenuItem = nullptr;
}

bool QXDMPanelMenu::track(TrackerEvent& event) {
  if (trackProc) return trackProc(this, &event) != 0;
  return defaultTrack(event);
}

bool QXDMPanelMenu::defaultTrack(TrackerEvent& event) {
  event.abort = 1;
  return true;
}

HostFlyoutMenuRef QXDMPanelMenu::hostMenu() { return dialog ? dialog->getFlyoutMenu() : nullptr; }

void QXDMPanelMenu::renumber() {
  HostFlyoutMenuRef menu = hostMenu();
  const HostFlyoutMenuSuite* fs = flyoutSuite();
  if (!menu || !fs || !fs->CountItems || !fs->SetItemIDAt) return;
  uint32_t count = 0;
  fs->CountItems(menu, &count);
  for (uint32_t p = 0; p < count; ++p) fs->SetItemIDAt(menu, p, p + 1);
}

// ---------------------------------------------------------------- list operations

IQXDMEntry* QXDMPanelMenu::insertEntry(int32_t index) {
  HostFlyoutMenuRef menu = hostMenu();
  const HostFlyoutMenuSuite* fs = flyoutSuite();
  if (!menu || !fs) return nullptr;
  auto entry = std::make_unique<PanelMenuEntry>(this);
  const auto size = static_cast<int32_t>(entries.size());
  const int32_t at = std::clamp(index, 0, size);
  if (at == size) {
    if (fs->AppendItem) fs->AppendItem(menu, kNewFlyoutItemID, u"");
  } else {
    if (fs->InsertItem) fs->InsertItem(menu, static_cast<uint32_t>(at + 1), kNewFlyoutItemID, u"");
  }
  PanelMenuEntry* made = entry.get();
  entries.insert(entries.begin() + at, std::move(entry));
  renumber();
  return made;
}

IQXDMEntry* QXDMPanelMenu::indexEntry(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(entries.size())) return nullptr;
  return entries[static_cast<size_t>(index)].get();
}

int32_t QXDMPanelMenu::numberOfEntries() {
  HostFlyoutMenuRef menu = hostMenu();
  const HostFlyoutMenuSuite* fs = flyoutSuite();
  if (!menu || !fs || !fs->CountItems) return 0;
  uint32_t count = 0;
  fs->CountItems(menu, &count);
  return static_cast<int32_t>(count);
}

int32_t QXDMPanelMenu::getEntryIndex(IQXDMEntry* entry) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (static_cast<IQXDMEntry*>(entries[i].get()) == entry) return static_cast<int32_t>(i);
  return -1;
}

IQXDMEntry* QXDMPanelMenu::getActiveEntry() {
  for (auto& e : entries)
    if (e->selected) return e.get();
  return nullptr;
}

IQXDMEntry* QXDMPanelMenu::findEntry(const std::u16string& text) {
  for (auto& e : entries)
    if (e->text == text) return e.get();
  return nullptr;
}

void QXDMPanelMenu::removeEntryAt(int32_t index) {
  HostFlyoutMenuRef menu = hostMenu();
  const HostFlyoutMenuSuite* fs = flyoutSuite();
  if (index < 0 || index >= static_cast<int32_t>(entries.size()) || !menu || !fs) return;
  if (fs->RemoveItem) fs->RemoveItem(menu, static_cast<uint32_t>(index + 1));
  entries.erase(entries.begin() + index);
  renumber();
}

void QXDMPanelMenu::defaultNotifyEntry(IQXDMEntry*, NotifierRecord* record) {
  sendNotify(record ? record->type : nullptr);
}

void QXDMPanelMenu::sendEntryNotify(IQXDMEntry* entry, const char* type) {
  NotifierRecord record{dialog, this, type};
  if (entryNotifyProc) entryNotifyProc(entry, &record);
  else defaultNotifyEntry(entry, &record);
}

IQXDMEntry* QXDMPanelMenu::getEntryByID(int32_t id) {
  for (auto& e : entries)
    if (e->getID() == id) return e.get();
  return nullptr;
}

}  // namespace QXDM
