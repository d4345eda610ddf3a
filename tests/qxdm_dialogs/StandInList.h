// A list of the tests' own, for the List and Entry suites and for items that take a list.
// Entries keep whatever they are given; the list keeps its entry sizes and notes what the
// suites ask of it. The dialog manager draws none of it.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QXDM/List.h"
#include "QXDM/MenuList.h"

namespace qxdmtest {

class StandInList;

class StandInEntry final : public QXDM::StoredEntry {
 public:
  explicit StandInEntry(StandInList* owner) : list(owner) {}
  RECT getBoundsRect() override;
  QXDM::IQXDMList* getList() override;

  StandInList* list;
};

class StandInList : public QXDM::MenuEntryList {
 public:
  std::vector<std::unique_ptr<StandInEntry>> entries;
  int32_t height = 0, width = 0;
  // What the suites asked: "pick x,y", "invalidate" and the types of entry notifications.
  std::vector<std::string> calls;
  QXDM::IQXDMEntry* madeInBounds = nullptr;

  virtual ~StandInList() = default;

  // An entry's bounds: the ones it was given.
  virtual RECT entryBounds(const StandInEntry& e) { return e.bounds; }

  QXDM::IQXDMEntry* insertEntry(int32_t i) override {
    auto e = std::make_unique<StandInEntry>(this);
    QXDM::IQXDMEntry* raw = e.get();
    entries.insert(entries.begin() + std::clamp<int32_t>(i, 0, numberOfEntries()), std::move(e));
    return raw;
  }
  QXDM::IQXDMEntry* indexEntry(int32_t i) override {
    return i >= 0 && i < numberOfEntries() ? entries[static_cast<size_t>(i)].get() : nullptr;
  }
  int32_t numberOfEntries() override { return static_cast<int32_t>(entries.size()); }
  QXDM::IQXDMEntry* pickEntry(POINT p) override {
    calls.push_back("pick " + std::to_string(p.x) + "," + std::to_string(p.y));
    return nullptr;
  }
  int32_t getEntryIndex(QXDM::IQXDMEntry* e) override {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].get() == e) return static_cast<int32_t>(i);
    return -1;
  }
  int32_t numberOfSelectedEntries() override {
    return static_cast<int32_t>(
        std::count_if(entries.begin(), entries.end(), [](auto& e) { return e->selected; }));
  }
  QXDM::IQXDMEntry* indexSelectedEntry(int32_t n) override {
    for (auto& e : entries)
      if (e->selected && n-- == 0) return e.get();
    return nullptr;
  }
  QXDM::IQXDMEntry* getActiveEntry() override { return indexSelectedEntry(0); }
  QXDM::IQXDMEntry* findEntry(const std::u16string& t) override {
    for (auto& e : entries)
      if (e->text == t) return e.get();
    return nullptr;
  }
  void removeEntryAt(int32_t i) override {
    if (i >= 0 && i < numberOfEntries()) entries.erase(entries.begin() + i);
  }
  void defaultNotifyEntry(QXDM::IQXDMEntry*, QXDM::NotifierRecord*) override {}
  void sendEntryNotify(QXDM::IQXDMEntry*, const char* type) override { calls.push_back(type); }
  void invalidateEntry(QXDM::IQXDMEntry*) override { calls.push_back("invalidate"); }
  void makeEntryInBounds(QXDM::IQXDMEntry* e) override { madeInBounds = e; }
  int32_t getEntryHeight() override { return height; }
  void setEntryHeight(int32_t h) override { height = h; }
  int32_t getEntryWidth() override { return width; }
  void setEntryWidth(int32_t w) override { width = w; }
  QXDM::CoADMItem* getItem() override { return nullptr; }
  QXDM::IQXDMEntry* getEntryByID(int32_t id) override {
    for (auto& e : entries)
      if (e->id == id) return e.get();
    return nullptr;
  }
  intptr_t getNotifierData() override { return 0; }
  void setNotifierData(intptr_t) override {}
};

inline RECT StandInEntry::getBoundsRect() { return list ? list->entryBounds(*this) : bounds; }
inline QXDM::IQXDMList* StandInEntry::getList() { return list; }

}  // namespace qxdmtest
