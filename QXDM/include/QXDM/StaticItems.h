// Frames, item groups and labels: the three simple items that neither take the focus nor
// keep a value of their own.
#pragma once

#include <vector>

#include "QXDM/Item.h"

namespace Gdiplus {
class Bitmap;
}

namespace QXDM {

// An etched rule or box with an optional caption in its top edge. Its own window stays
// hidden away two by two pixels outside the dialog; the dialog paints the frame onto its
// own surface at `frameBounds`.
class QXDMFrame : public CoADMItem {
 public:
  QXDMFrame(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
            ADMItemInitProc initProc, intptr_t userData, int32_t options);

  void show(bool show) override;
  RECT getLocalRect() override;
  void setLocalRect(const RECT& rect) override;
  RECT getBoundsRect() override;
  void setBoundsRect(const RECT& rect) override;
  void invalidate(const RECT* rect) override;
  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  bool isDrawnByParent() override { return true; }
  LRESULT onPaint(WPARAM wParam, LPARAM lParam) override;
  bool calculateHorizontalExtents(ItemExtents* extents, void* layoutWidget) override;
  bool calculateVerticalExtents(ItemExtents* extents) override;

  RECT frameBounds{0, 0, 0, 0};

 private:
  void invalidateDialog();
};

// An invisible set of items that are shown, hidden, enabled and disabled together. The
// members are not owned: an item that is destroyed leaves every group it is in.
class QXDMItemGroup : public CoADMItem {
 public:
  QXDMItemGroup(CoADMDialog* dialog, const char* itemType, int32_t itemID, ADMItemInitProc initProc,
                intptr_t userData, int32_t options);
  ~QXDMItemGroup() override;

  bool isVisible() override;
  void show(bool show) override;
  RECT getLocalRect() override { return RECT{0, 0, 0, 0}; }
  void setLocalRect(const RECT&) override {}
  RECT getBoundsRect() override { return RECT{0, 0, 0, 0}; }
  void setBoundsRect(const RECT&) override {}
  bool isEnabled() override;
  void enable(bool enable) override;
  void addChildItem(CoADMItem* item) override;
  void removeChildItem(CoADMItem* item) override;

  std::vector<CoADMItem*> members;
};

// Takes a destroyed item out of every item group (the item's destructor calls it).
void leaveItemGroups(CoADMItem* item);

// Static text or a picture. A click hands the focus to the item that follows the label,
// so a label created just before an edit field acts as the field's caption.
class QXDMLabel : public CoADMItem {
 public:
  QXDMLabel(CoADMDialog* dialog, const char* itemType, const RECT& bounds, int32_t itemID,
            ADMItemInitProc initProc, intptr_t userData, int32_t options);

  bool wantsCustomPaint() override { return true; }
  void defaultDraw(CoADMDrawer* drawer) override;
  LRESULT onGetDlgCode(WPARAM wParam, LPARAM lParam) override;
  LRESULT onNcHitTest(WPARAM wParam, LPARAM lParam) override;
  LRESULT onUpdateUIState(WPARAM wParam, LPARAM lParam) override;
  bool defaultTrack(TrackerEvent& event) override;
  bool calculateHorizontalExtents(ItemExtents* extents, void* layoutWidget) override;
  bool calculateVerticalExtents(ItemExtents* extents) override;
  LRESULT onCommand(WPARAM wParam, LPARAM lParam) override;
  void valueChanged() override;

  bool multiLine = false;

 private:
  void focusNextItem();
};

// The light or the dark bitmap of a picture record for the theme (the other one when the
// preferred one is missing); null without either.
Gdiplus::Bitmap* themedBitmap(const PictureRecord* picture, bool darkUI);
// A bitmap's size in 96-dpi layout units: (pixels * 96 + 95) div the rounded resolution.
int32_t nominalWidth(Gdiplus::Bitmap* bitmap);
int32_t nominalHeight(Gdiplus::Bitmap* bitmap);

}  // namespace QXDM
