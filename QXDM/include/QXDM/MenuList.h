// The list side of a menu: entries that are not drawn by the dialog manager, so every
// operation about drawing, tracking, bounds, sizes, scrolling and selection has nothing
// to do. Menu lists derive from this and supply the entries themselves.
#pragma once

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
};

}  // namespace QXDM
