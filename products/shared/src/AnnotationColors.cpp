#include "products/shared/AnnotationColors.h"

#include <algorithm>

#include "QXDM/ADMSuites.h"

namespace qxshared {

namespace {

// The swatch's frame: the dialog manager's text colour.
constexpr int32_t kFrameColor = 15;

void drawSwatch(ADMDrawerRef drawer, const ADMRect& square, int32_t index) {
  admDrawerSuite->SetADMColor(drawer, kFrameColor);
  admDrawerSuite->DrawRect(drawer, &square);
  ADMRect inner{square.left + 1, square.top + 1, square.right - 1, square.bottom - 1};
  const ADMRGBColor& c = kAnnotationColors[std::clamp(index, 0, kAnnotationColorCount - 1)];
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &inner);
}

}  // namespace

void annotationColorFaceDraw(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef selected = list ? admListSuite->IndexSelectedEntry(list, 0) : nullptr;
  const int32_t index = selected ? admEntrySuite->GetIndex(selected) : 0;
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  drawSwatch(drawer, {r.left + 5, r.top + 4, r.left + 19, r.top + 18}, index);
}

void annotationColorEntryDraw(ADMEntryRef entry, ADMDrawerRef drawer) {
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  drawSwatch(drawer, {r.left + 19, r.top + 3, r.left + 33, r.top + 17},
             admEntrySuite->GetIndex(entry));
}

void useAnnotationColorPopup(ADMItemRef popup) {
  if (popup == nullptr) return;
  admItemSuite->SetDrawProc(popup, annotationColorFaceDraw);
  if (ADMListRef list = admItemSuite->GetList(popup))
    admListSuite->SetDrawProc(list, annotationColorEntryDraw);
}

}  // namespace qxshared
