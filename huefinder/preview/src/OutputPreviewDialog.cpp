#include "huefinder/preview/OutputPreviewDialog.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/HostUISuites.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/InkSwatch.h"
#include "huefinder/preview/OutputPreview.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace huefinder {

// ---------------------------------------------------------------- the items' arithmetic

uint32_t packPanState(const PanState& s) {
  const auto byte = [](int32_t v) { return static_cast<uint32_t>(static_cast<uint8_t>(v)); };
  return (static_cast<uint32_t>(s.step) << 16) | (byte(s.horizontal) << 8) | byte(s.vertical);
}

PanState unpackPanState(uint32_t word) {
  return {static_cast<int32_t>(word >> 16), static_cast<int8_t>((word >> 8) & 0xFF),
          static_cast<int8_t>(word & 0xFF)};
}

int32_t panDirection(int32_t position, int32_t extent) {
  if (extent <= 0) return 0;
  if (position * 3 < extent) return -1;
  if (position * 3 >= extent * 2) return 1;
  return 0;
}

int32_t panStep(bool control, bool shift) { return shift ? 40 : control ? 20 : 10; }

void panDelta(const PanState& s, double divisor, double& dx, double& dy) {
  const double step = divisor > 0 ? s.step / divisor : s.step;
  dx = s.horizontal * step;
  dy = -s.vertical * step;
}

int32_t panPicture(const PanState& s) { return 16259 + 3 * s.vertical + s.horizontal; }

double fitZoomPercent(double viewWidth, double viewHeight, double zoom, double width, double height,
                      double scale) {
  if (!(width > 0) || !(height > 0) || !(scale > 0)) return 100;
  const double fit = (std::min)(viewWidth * zoom / width, viewHeight * zoom / height);
  return std::floor(fit * 100) / 100 * 100 / scale;
}

int32_t artboardOfZoomText(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  int32_t n = 0;
  if (std::sscanf(narrow.c_str(), "Artboard %d", &n) != 1) return 0;
  return n > 0 ? n : 0;
}

LevelEditRange levelEditRange(const InkLevelSet& set, int i) {
  const int k = std::clamp(i, 1, 4);
  LevelEditRange r{};
  r.value = set.levels[k - 1] * 100;
  r.min = k == 1 ? 0.1 : set.levels[k - 2] * 100 + 0.1;
  r.max = k < 4 ? set.levels[k] * 100 - 0.1 : -1;
  return r;
}

void setLevelFromEdit(InkLevelSet& set, int i, double percent) {
  if (i < 1 || i > 4 || !std::isfinite(percent)) return;
  set.levels[i - 1] = static_cast<double>(static_cast<float>(percent * 0.01));
}

namespace {

// ---------------------------------------------------------------- small helpers

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr int32_t kMouseMovedUp = -1, kMouseMovedDown = 1, kButtonDown = 2, kButtonUp = -2;
constexpr int32_t kOtherKeyDown = -15;
constexpr uint32_t kOtherKeyDownBit = 1u << 31;
constexpr uint32_t kShiftKey = 0x20, kControlKey = 0x40, kAltKey = 0x80;
constexpr int32_t kPlainCursor = -4, kEyeCursor = -6;
constexpr int32_t kEyeShown = 16231, kEyeHidden = 16230;
constexpr int32_t kInkEntryHeight = 24, kCoverageEntryHeight = 22;
constexpr int32_t kHeaderColour = 7, kFrameColour = 15;
constexpr int32_t kProcessHeader = -1, kSpotHeader = -2;
constexpr int32_t kArtboardFormat = 14011, kWarningString = 18017;
constexpr const char* kCoverageSection = "Huefinder Ink Coverage";
constexpr const char* kUnitsKey = "dlgInkCoverageUnits";
constexpr const char* kModeEntries[3] = {"Quick Separations", "Overprint", "Ink Coverage"};
constexpr const char* kUnitEntries[5] = {"Meters", "Centimeters", "Millimeters", "Feet", "Inches"};

SOutputPreview* ownerOf(ADMDialogRef dialog) {
  return dialog != nullptr ? reinterpret_cast<SOutputPreview*>(admDialogSuite->GetUserData(dialog))
                           : nullptr;
}

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return admDialogSuite->GetItem(dialog, id); }

void showItem(ADMDialogRef dialog, int32_t id, bool shown) {
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->Show(i, shown ? 1 : 0);
}

ADMRect boundsOf(ADMDialogRef dialog, int32_t id) {
  ADMRect r{};
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->GetBoundsRect(i, &r);
  return r;
}

void redraw() {
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

std::u16string widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string singleString(int32_t id) { return widen(resourceString(id, 0, 256)); }

double documentScale() {
  double scale = 1;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentScale(&scale) != 0 || !(scale > 0))
    return 1;
  return scale;
}

ADMListRef listOf(ADMDialogRef dialog, int32_t id) {
  ADMItemRef i = itemOf(dialog, id);
  return i != nullptr ? admItemSuite->GetList(i) : nullptr;
}

void clearList(ADMListRef list) {
  while (list != nullptr && admListSuite->NumberOfEntries(list) > 0)
    admListSuite->RemoveEntry(list, 0);
}

ADMEntryRef appendEntry(ADMListRef list, const std::u16string& text, intptr_t userData,
                        int32_t id) {
  ADMEntryRef e = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
  if (e == nullptr) return nullptr;
  admEntrySuite->SetTextW(e, text.c_str());
  admEntrySuite->SetUserData(e, userData);
  admEntrySuite->SetID(e, id);
  return e;
}

int32_t chosenIndex(ADMItemRef popup) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return chosen != nullptr ? admEntrySuite->GetIndex(chosen) : -1;
}

void selectIndex(ADMItemRef popup, int32_t index) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  if (ADMEntryRef e = admListSuite->IndexEntry(list, index)) admEntrySuite->Select(e, 1);
}

HostDocumentView frontView() {
  HostDocumentView view = nullptr;
  if (sAIDocumentView == nullptr || sAIDocumentView->GetNthDocumentView(0, &view) != 0)
    return nullptr;
  return view;
}

// The view's bounds invalidated; a view that does not repaint on that alone is scrolled by
// half its width and back first.
void repaintView() {
  if (sAIDocumentView == nullptr) return;
  HostDocumentView view = frontView();
  HostRealRect bounds{};
  if (sAIDocumentView->GetDocumentViewBounds(view, &bounds) != 0) return;
  if (sAIDocumentView->IsGPURenderingOn != nullptr && sAIDocumentView->IsGPURenderingOn(view)) {
    sAIDocumentView->SetDocumentViewInvalidRect(view, &bounds);
    redraw();
    return;
  }
  const double half = (bounds.right - bounds.left) / 2;
  const HostRealPoint there{half, 0}, back{-half, 0};
  sAIDocumentView->DocumentViewScrollDelta(view, &there);
  sAIDocumentView->DocumentViewScrollDelta(view, &back);
  sAIDocumentView->SetDocumentViewInvalidRect(view, &bounds);
}

// The colour of a record as four CMYK components (a record without four-colour values
// keeps `fallback`).
void recordToComponents(const qxadjust::AdjustmentColorRecord& r, double (&out)[4]) {
  if (r.color.kind != colorkind::kFour) {
    if (r.color.kind == colorkind::kGray) {
      out[0] = out[1] = out[2] = 0;
      out[3] = r.color.c.gray;
    }
    return;
  }
  out[0] = r.color.c.four.cyan;
  out[1] = r.color.c.four.magenta;
  out[2] = r.color.c.four.yellow;
  out[3] = r.color.c.four.black;
}

void componentsToRecord(const double (&v)[4], qxadjust::AdjustmentColorRecord& r) {
  r = {};
  r.color.kind = colorkind::kFour;
  r.color.c.four = {v[0], v[1], v[2], v[3]};
  r.flags = qxadjust::kSwatchProcessOnly;
}

InkLevelSet& shownSet(SOutputPreview& p) {
  return p.selectedInk() < 0 ? p.settings().inkLevels.composite : p.settings().inkLevels.perInk;
}

// ---------------------------------------------------------------- the ink list (148)

SOutputPreview* listOwner(ADMEntryRef entry) {
  ADMListRef list = admEntrySuite->GetList(entry);
  return list != nullptr ? reinterpret_cast<SOutputPreview*>(admListSuite->GetUserData(list))
                         : nullptr;
}

bool entryShown(const InkList& list, intptr_t value) {
  if (value == kProcessHeader) return list.processShown != 0;
  if (value == kSpotHeader) return list.spotsShown != 0;
  if (value < 0 || static_cast<size_t>(value) >= list.inks.size()) return false;
  return (list.inks[static_cast<size_t>(value)].flags & kInkShown) != 0;
}

void drawInkListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  SOutputPreview* p = listOwner(entry);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  const ADMRGBColor white{65535, 65535, 65535}, black{0, 0, 0};
  admDrawerSuite->SetRGBColor(drawer, &white);
  admDrawerSuite->FillRect(drawer, &r);
  if (p == nullptr) return;
  const intptr_t value = admEntrySuite->GetUserData(entry);
  const InkList& inks = p->inkList();
  const ADMPoint eye{r.left + 4, r.top + (r.bottom - r.top - 16) / 2};
  admDrawerSuite->DrawResPicture(drawer, context().self,
                                 entryShown(inks, value) ? kEyeShown : kEyeHidden, &eye);
  char16_t text[qxadjust::kColorNameUnits + 1] = {};
  admEntrySuite->GetTextW(entry, text, qxadjust::kColorNameUnits + 1);
  ADMFontInfo font{};
  admDrawerSuite->GetFontInfo(drawer, &font);
  const ADMPoint at{r.left + 54, r.top + (r.bottom - r.top - font.height) / 2 + font.ascent};
  const bool header = value == kProcessHeader || value == kSpotHeader;
  if (header) {
    admDrawerSuite->SetADMColor(drawer, kHeaderColour);
    admDrawerSuite->DrawTextW(drawer, text, &at);
    const ADMPoint from{r.left + 54, r.bottom - 1}, to{r.right - 4, r.bottom - 1};
    admDrawerSuite->DrawLine(drawer, &from, &to);
    return;
  }
  admDrawerSuite->SetRGBColor(drawer, &black);
  admDrawerSuite->DrawTextW(drawer, text, &at);
  if (value < 0 || static_cast<size_t>(value) >= inks.inks.size()) return;
  const int32_t top = r.top + (r.bottom - r.top - 17) / 2;
  const ADMRect square{r.left + 30, top, r.left + 47, top + 17};
  const std::span<const qxadjust::AdjustmentColorRecord> all(inks.inks.data(), inks.inks.size());
  const std::span<const qxadjust::AdjustmentColorRecord> spots =
      all.size() > 4 ? all.subspan(4) : std::span<const qxadjust::AdjustmentColorRecord>{};
  const int32_t code = value < 4 ? static_cast<int32_t>(value) : 3 - static_cast<int32_t>(value);
  drawInkSwatch(drawer, square, code, spots, true);
}

ADMBoolean trackInkListEntry(ADMEntryRef entry, ADMTrackerRef tracker) {
  SOutputPreview* p = listOwner(entry);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  const bool inEye = at.h >= r.left + 4 && at.h <= r.left + 20;
  ADMItemRef item = admListSuite->GetItem(admEntrySuite->GetList(entry));
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kMouseMovedUp) {
    admItemSuite->SetCursorID(item, context().self, inEye ? kEyeCursor : kPlainCursor);
    return false;
  }
  if (action != kButtonDown || !inEye || p == nullptr) return false;
  const auto value = static_cast<int32_t>(admEntrySuite->GetUserData(entry));
  const bool alt = (admTrackerSuite->GetModifiers(tracker) & kAltKey) != 0;
  clickInkEye(p->inkList(), value, alt);
  admItemSuite->Invalidate(item);
  admItemSuite->SendNotify(item, kUserChanged);
  return true;
}

void fillInkList(ADMDialogRef dialog, SOutputPreview& p) {
  ADMItemRef item = itemOf(dialog, opitem::kInkList);
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  if (list == nullptr) return;
  admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(&p));
  admListSuite->SetEntryHeight(list, kInkEntryHeight);
  clearList(list);
  const InkList& inks = p.inkList();
  if (!inks.inks.empty()) {
    appendEntry(list, singleString(13101), kProcessHeader, 0);
    for (int32_t i = 0; i < 4 && static_cast<size_t>(i) < inks.inks.size(); ++i)
      appendEntry(list, inks.inks[static_cast<size_t>(i)].name, i, i + 1);
    if (inks.inks.size() > 4) {
      appendEntry(list, singleString(13103), kSpotHeader, 5);
      for (size_t i = 4; i < inks.inks.size(); ++i)
        appendEntry(list, inks.inks[i].name, static_cast<intptr_t>(i), static_cast<int32_t>(i + 2));
    }
  }
  if (admDrawerSuite != nullptr) admListSuite->SetDrawProc(list, drawInkListEntry);
  constexpr int32_t kOwnDrawnRows = 4;
  admItemSuite->SetItemStyle(item, admItemSuite->GetItemStyle(item) | kOwnDrawnRows);
  admListSuite->SetTrackProc(list, trackInkListEntry);
  admItemSuite->Invalidate(item);
}

// ---------------------------------------------------------------- the pan pad (52)

SOutputPreview* dialogOwner(ADMItemRef item) { return ownerOf(admItemSuite->GetDialog(item)); }

void scrollView(const PanState& s, double divisor) {
  if (sAIDocumentView == nullptr || (s.horizontal == 0 && s.vertical == 0)) return;
  double dx = 0, dy = 0;
  panDelta(s, divisor, dx, dy);
  const HostRealPoint delta{dx, dy};
  sAIDocumentView->DocumentViewScrollDelta(frontView(), &delta);
}

double viewZoom() {
  double zoom = 1;
  if (sAIDocumentView == nullptr || sAIDocumentView->GetDocumentViewZoom(frontView(), &zoom) != 0 ||
      !(zoom > 0))
    return 1;
  return zoom;
}

ADMBoolean panTimer(ADMItemRef item, ADMTimerRef) {
  const PanState s = unpackPanState(static_cast<uint32_t>(admItemSuite->GetUserData(item)));
  if (s.horizontal == 0 && s.vertical == 0) return false;
  AppContextScope scope(context().self);
  scrollView(s, viewZoom());
  return true;
}

void drawPanControl(ADMItemRef item, ADMDrawerRef drawer) {
  const PanState s = unpackPanState(static_cast<uint32_t>(admItemSuite->GetUserData(item)));
  const ADMPoint at{0, 0};
  admDrawerSuite->DrawResPicture(drawer, context().self, panPicture(s), &at);
}

ADMBoolean trackPanControl(ADMItemRef item, ADMTrackerRef tracker) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action != kButtonDown && action != kMouseMovedDown && action != kButtonUp) return false;
  uint32_t word = static_cast<uint32_t>(admItemSuite->GetUserData(item));
  PanState s = unpackPanState(word);
  if (action == kButtonUp) {
    s.horizontal = s.vertical = 0;
  } else {
    ADMRect r{};
    admItemSuite->GetLocalRect(item, &r);
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    if (action == kButtonDown ||
        (at.h >= r.left && at.h < r.right && at.v >= r.top && at.v < r.bottom)) {
      s.horizontal = panDirection(at.h - r.left, r.right - r.left);
      s.vertical = panDirection(at.v - r.top, r.bottom - r.top);
    }
    if (action == kButtonDown) {
      const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
      s.step = panStep((mods & kControlKey) != 0, (mods & kShiftKey) != 0);
      AppContextScope scope(context().self);
      scrollView(s, documentScale());
      constexpr uint32_t kAbortMask = 0x60002;
      admItemSuite->CreateTimer(item, 100, kAbortMask, panTimer, nullptr, 0);
    }
  }
  const uint32_t next = packPanState(s);
  if (next != word) {
    admItemSuite->SetUserData(item, static_cast<intptr_t>(next));
    admItemSuite->Invalidate(item);
  }
  return true;
}

// ---------------------------------------------------------------- the zoom field (54)

// A number typed keeps the dialog manager's reading; any other text fits an artboard (the
// one named, else the active one) into the view.
ADMBoolean parseZoomText(ADMItemRef item, const char* text, float* value) {
  const ADMBoolean read = admItemSuite->DefaultTextToFloat(item, text, value);
  if (text != nullptr && text[0] >= '0' && text[0] <= '9') return read;
  AppContextScope scope(context().self);
  std::u16string wide;
  for (const char* c = text; c != nullptr && *c != 0; ++c)
    wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
  HostArtboardList list = nullptr;
  if (sAIArtboard == nullptr || sAIDocumentView == nullptr ||
      sAIArtboard->GetArtboardList(&list) != 0)
    return read;
  int32_t index = artboardOfZoomText(wide) - 1;
  int32_t count = 0;
  sAIArtboard->GetCount(list, &count);
  if (index < 0 || index >= count) sAIArtboard->GetActive(list, &index);
  HostArtboardProperties props = nullptr;
  HostRealRect board{};
  bool found = false;
  if (sAIArtboard->Init(&props) == 0) {
    found = sAIArtboard->GetArtboardProperties(list, index, &props) == 0 &&
            sAIArtboard->GetPosition(props, &board) == 0;
    sAIArtboard->Dispose(props);
  }
  sAIArtboard->ReleaseArtboardList(list);
  if (!found) return read;
  HostDocumentView view = frontView();
  const HostRealPoint centre{(board.left + board.right) / 2, (board.top + board.bottom) / 2};
  sAIDocumentView->SetDocumentViewCenter(view, &centre);
  HostRealRect bounds{};
  sAIDocumentView->GetDocumentViewBounds(view, &bounds);
  const double percent = fitZoomPercent(
      std::fabs(bounds.right - bounds.left), std::fabs(bounds.top - bounds.bottom), viewZoom(),
      std::fabs(board.right - board.left), std::fabs(board.top - board.bottom), documentScale());
  *value = static_cast<float>(percent);
  return true;
}

void zoomChanged(ADMDialogRef dialog) {
  ADMItemRef field = itemOf(dialog, opitem::kZoom);
  if (field == nullptr || sAIDocumentView == nullptr) return;
  const double zoom = admItemSuite->GetFloatValue(field) * 0.01 * documentScale();
  if (zoom != viewZoom()) {
    std::printf("setUserVisibleZoom: %g\n", zoom);
    std::fflush(stdout);
    sAIDocumentView->SetDocumentViewZoom(frontView(), zoom);
  }
  repaintView();
}

// ---------------------------------------------------------------- coverage table

std::u16string areaText(SOutputPreview& p, uint64_t sum) {
  const CoverageMeasurement& m = p.measurement();
  const CoverageLine line{u"", sum};
  const CoverageTotals totals{m.totalUnits, m.resolution, documentScale(), p.dialog.unitIndex,
                              p.dialog.unitSuffix};
  std::u16string t = coverageClipboardText({&line, 1}, totals, false, true, true);
  // "\t<area><suffix>\r\n"
  return t.size() > 3 ? t.substr(1, t.size() - 3) : u"";
}

std::u16string percentText(SOutputPreview& p, uint64_t sum) {
  const CoverageMeasurement& m = p.measurement();
  if (m.totalUnits == 0) return u"";
  const CoverageLine line{u"", sum};
  const CoverageTotals totals{m.totalUnits, m.resolution, documentScale(), p.dialog.unitIndex,
                              p.dialog.unitSuffix};
  std::u16string t = coverageClipboardText({&line, 1}, totals, true, false, true);
  return t.size() > 3 ? t.substr(1, t.size() - 3) : u"";
}

uint64_t channelTotal(SOutputPreview& p) {
  uint64_t all = 0;
  for (const ChannelCoverage& c : p.measurement().channels) all += c.sum;
  return all;
}

void setUnitSuffix(SOutputPreview& p) {
  char16_t label[16] = {};
  p.dialog.unitSuffix = areaUnitLabel(label, 16, areaUnit(p.dialog.unitIndex).code) ? label : u"";
}

void showTotals(ADMDialogRef dialog, SOutputPreview& p) {
  const uint64_t all = channelTotal(p);
  if (ADMItemRef i = itemOf(dialog, opitem::kTotalArea))
    admItemSuite->SetTextW(i, areaText(p, p.measurement().totalUnits).c_str());
  if (ADMItemRef i = itemOf(dialog, opitem::kTotalSum)) {
    std::u16string t = areaText(p, all);
    if (t.size() > 63) t.resize(63);
    admItemSuite->SetTextW(i, t.c_str());
  }
  if (ADMItemRef i = itemOf(dialog, opitem::kTotalPercent))
    admItemSuite->SetTextW(i, percentText(p, all).c_str());
  if (ADMItemRef i = itemOf(dialog, opitem::kCoverageList)) admItemSuite->Invalidate(i);
}

void drawCoverageEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  SOutputPreview* p = listOwner(entry);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  const ADMRGBColor white{65535, 65535, 65535}, black{0, 0, 0};
  admDrawerSuite->SetRGBColor(drawer, &white);
  admDrawerSuite->FillRect(drawer, &r);
  if (p == nullptr) return;
  const int32_t index = admEntrySuite->GetID(entry);
  const auto& channels = p->measurement().channels;
  if (index < 0 || static_cast<size_t>(index) >= channels.size()) return;
  const ChannelCoverage& c = channels[static_cast<size_t>(index)];
  admDrawerSuite->SetRGBColor(drawer, &black);
  const ADMRect name{r.left + 2, r.top, r.right - 2, r.bottom};
  admDrawerSuite->DrawTextLeftW(drawer, c.name.c_str(), &name);
  const ADMRect area{r.left + 2, r.top, r.right - 2, r.bottom};
  admDrawerSuite->DrawTextRightW(drawer, areaText(*p, c.sum).c_str(), &area);
  if (p->measurement().totalUnits != 0) {
    const ADMRect pct{r.left + 2, r.top, r.right - 66, r.bottom};
    admDrawerSuite->DrawTextRightW(drawer, percentText(*p, c.sum).c_str(), &pct);
  }
}

void readUnits(SOutputPreview& p) {
  int32_t code = 5;
  if (sAIPreference == nullptr ||
      sAIPreference->GetIntegerPreference(kCoverageSection, kUnitsKey, &code) != 0)
    code = 5;
  p.dialog.unitIndex = 4;
  for (int i = 0; i < 5; ++i)
    if (areaUnit(i).code == code) p.dialog.unitIndex = i;
  setUnitSuffix(p);
}

void fillCoverageTable(ADMDialogRef dialog, SOutputPreview& p) {
  readUnits(p);
  selectIndex(itemOf(dialog, opitem::kUnitsPopup), p.dialog.unitIndex);
  for (int32_t id : {opitem::kTotalArea, opitem::kTotalSum, opitem::kTotalPercent})
    if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->SetJustify(i, 2);
  if (ADMItemRef b = itemOf(dialog, opitem::kBaseOnProfile))
    admItemSuite->Enable(b, p.selectedInk() < 0 ? 1 : 0);
  if (ADMListRef list = listOf(dialog, opitem::kCoverageList)) {
    admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(&p));
    admListSuite->SetEntryHeight(list, kCoverageEntryHeight);
    clearList(list);
    const auto& channels = p.measurement().channels;
    for (size_t i = 0; i < channels.size(); ++i)
      appendEntry(list, channels[i].name, static_cast<intptr_t>(i), static_cast<int32_t>(i));
    if (admDrawerSuite != nullptr) admListSuite->SetDrawProc(list, drawCoverageEntry);
  }
  if (ADMListRef inks = listOf(dialog, opitem::kInksPopup)) {
    clearList(inks);
    appendEntry(inks, u"Composite", -1, 0);
    const auto& channels = p.measurement().channels;
    for (size_t i = 0; i < channels.size(); ++i)
      appendEntry(inks, channels[i].name, static_cast<intptr_t>(i), static_cast<int32_t>(i + 1));
    selectIndex(itemOf(dialog, opitem::kInksPopup), p.selectedInk() + 1);
  }
  showTotals(dialog, p);
  p.dialog.coverageTableFilled = true;
}

// The clipboard text of the measured channels: true when it was placed there.
bool copyInkCoverageToClipboard(ADMDialogRef dialog, SOutputPreview& p, bool withPercentage,
                                bool withArea, bool withUnits) {
  const CoverageMeasurement& m = p.measurement();
  if (m.channels.empty()) return false;
  std::vector<CoverageLine> lines;
  for (const ChannelCoverage& c : m.channels) lines.push_back({c.name, c.sum});
  const CoverageTotals totals{m.totalUnits, m.resolution, documentScale(), p.dialog.unitIndex,
                              p.dialog.unitSuffix};
  const std::u16string text =
      coverageClipboardText(lines, totals, withPercentage, withArea, withUnits);
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  void* at = GlobalLock(memory);
  if (at == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(at, text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(admDialogSuite->GetWindowRef(dialog))) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!placed) GlobalFree(memory);
  return placed;
}

// The dialog's tracker: Control+C copies the coverage table while it is shown (percentages
// unless Shift is held, units unless Alt is held), once per press: a key repeating within a
// clock tick of the last copy is let go. Every event takes the highlight off the two option
// buttons before the dialog manager tracks it as usual.
ADMBoolean trackOutputPreviewDialog(ADMDialogRef dialog, ADMTrackerRef tracker) {
  SOutputPreview* p = ownerOf(dialog);
  const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
  ADMItemRef list = itemOf(dialog, opitem::kCoverageList);
  if (p != nullptr && admTrackerSuite->GetAction(tracker) == kOtherKeyDown &&
      admTrackerSuite->GetVirtualKey(tracker) == 'C' && (mods & kControlKey) != 0 &&
      list != nullptr && admItemSuite->IsVisible(list)) {
    const uint32_t now =
        sAIUser != nullptr && sAIUser->GetClockTicks != nullptr ? sAIUser->GetClockTicks() : 0;
    if (now - p->dialog.lastCopyClock > 1 &&
        copyInkCoverageToClipboard(dialog, *p, (mods & kShiftKey) == 0, true,
                                   (mods & kAltKey) == 0))
      p->dialog.lastCopyClock = now;
  }
  for (const int32_t id : {opitem::kPresetsMenu, opitem::kCopyMenu})
    if (ADMItemRef button = itemOf(dialog, id); button != nullptr) {
      admItemSuite->SetUserData(button, 0);
      admItemSuite->Invalidate(button);
    }
  return admDialogSuite->DefaultTrack(dialog, tracker);
}

// ---------------------------------------------------------------- level edits and swatches

void showInkLevelSet(ADMDialogRef dialog, SOutputPreview& p) {
  InkLevelSet& set = shownSet(p);
  const bool composite = p.selectedInk() < 0;
  const auto& profile = p.levelsOfProfile();
  for (int i = 1; i <= 4; ++i) {
    if (ADMItemRef edit = itemOf(dialog, opitem::levelEdit(i))) {
      const LevelEditRange r = levelEditRange(set, i);
      admItemSuite->SetPrecision(edit, 1);
      admItemSuite->SetUnits(edit, 0);
      admItemSuite->SetMinFloatValue(edit, static_cast<float>(r.min));
      admItemSuite->SetMaxFloatValue(edit, r.max >= 0 ? static_cast<float>(r.max) : 1e9f);
      admItemSuite->SetFloatValue(edit, static_cast<float>(r.value));
    }
    showItem(dialog, opitem::levelWarning(i),
             p.dialog.shownMode == 2 && composite &&
                 profile[static_cast<size_t>(i - 1)] < set.levels[i - 1] - 0.001);
  }
  for (int i = 0; i <= 4; ++i) {
    componentsToRecord(set.colours[i], p.dialog.levelSwatches[static_cast<size_t>(i)]);
    if (ADMItemRef s = itemOf(dialog, opitem::levelSwatch(i))) admItemSuite->Invalidate(s);
  }
  if (ADMItemRef b = itemOf(dialog, opitem::kBlend))
    admItemSuite->SetBooleanValue(b, p.settings().inkLevels.blend != 0 ? 1 : 0);
  if (ADMItemRef ramp = itemOf(dialog, opitem::kRamp)) admItemSuite->Invalidate(ramp);
}

// 16-bit RGB of a heat-map colour for the ramp.
ADMRGBColor rampColour(const double (&c)[4]) {
  qxadjust::AdjustmentColorRecord r;
  componentsToRecord(c, r);
  ADMRGBColor rgb{65535, 65535, 65535};
  if (!qxadjust::resolveCustomColorToProcess(r.color, &rgb)) return {65535, 65535, 65535};
  return rgb;
}

void drawInkRamp(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  SOutputPreview* p = dialogOwner(item);
  if (p == nullptr || !admItemSuite->IsVisible(item)) return;
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  r.top += 15;
  r.bottom -= 15;
  const int32_t band = (r.bottom - r.top - 2) / 4;
  if (band <= 0) return;
  r.bottom = r.top + band * 4 + 2;
  const InkLevelSet& set = shownSet(*p);
  const bool blend = p->settings().inkLevels.blend != 0;
  ADMRGBColor colours[5];
  for (int i = 0; i < 5; ++i) colours[i] = rampColour(set.colours[i]);
  for (int b = 0; b < 4; ++b) {
    const ADMRGBColor from = colours[b], to = colours[b + 1];
    for (int32_t y = 0; y < band; ++y) {
      ADMRGBColor c = to;
      if (b == 0 || blend) {
        const auto mix = [&](uint16_t a, uint16_t z) {
          return static_cast<uint16_t>(a + (static_cast<int32_t>(z) - a) * y / band);
        };
        c = {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
      }
      admDrawerSuite->SetRGBColor(drawer, &c);
      const ADMRect line{r.left + 1, r.top + 1 + b * band + y, r.right - 1,
                         r.top + 2 + b * band + y};
      admDrawerSuite->FillRect(drawer, &line);
    }
  }
  admDrawerSuite->SetADMColor(drawer, kFrameColour);
  admDrawerSuite->DrawRect(drawer, &r);
  for (int b = 1; b < 4; ++b) {
    const ADMPoint from{r.left - 4, r.top + 1 + b * band}, to{r.left, r.top + 1 + b * band};
    admDrawerSuite->DrawLine(drawer, &from, &to);
  }
}

// ---------------------------------------------------------------- presets (100)

constexpr int32_t kPresetEntries = 3;  // Save, Manage, the separator
constexpr int32_t kSavePresetLayout = 17002, kProposalString = 14009;
constexpr int32_t kLoadFailed = 15, kSaveFailed = 16, kReplaceQuestion = 23, kUnsafeName = 24;
constexpr int32_t kNameItem = 3, kNameUnits = 256;
constexpr int32_t kAnswerYes = 1;

void fillPresetsMenu(ADMDialogRef dialog, SOutputPreview& p) {
  p.dialog.presetFolder = inkPresetFolder();
  p.dialog.presetNames = p.dialog.presetFolder.empty() ? std::vector<std::u16string>{}
                                                       : listInkPresets(p.dialog.presetFolder);
  ADMListRef list = listOf(dialog, opitem::kPresetsMenu);
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > kPresetEntries)
    admListSuite->RemoveEntry(list, kPresetEntries);
  for (size_t i = 0; i < p.dialog.presetNames.size(); ++i)
    appendEntry(list, p.dialog.presetNames[i], static_cast<intptr_t>(i),
                kPresetEntries + static_cast<int32_t>(i));
}

// OK takes the typed name back into the dialog's buffer first.
void notifySavePresetOK(ADMItemRef item, ADMNotifierRef notifier) {
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) != 0) {
    ADMDialogRef dialog = admItemSuite->GetDialog(item);
    auto* buffer = reinterpret_cast<char16_t*>(admDialogSuite->GetUserData(dialog));
    if (ADMItemRef text = admDialogSuite->GetItem(dialog, kNameItem); buffer != nullptr && text)
      admItemSuite->GetTextW(text, buffer, kNameUnits);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// "Huefinder Save Preset" on the proposed name: true and the typed name when it closes with
// OK.
bool askPresetName(std::u16string& name) {
  std::vector<char16_t> buffer(kNameUnits + 1, 0);
  name.copy(buffer.data(), (std::min)(name.size(), static_cast<size_t>(kNameUnits - 1)));
  const int32_t closed = Eve::runModalLayout(
      context().self, "Huefinder Save Preset", kSavePresetLayout,
      [](ADMDialogRef dialog) -> ADMErr {
        const auto* text = reinterpret_cast<const char16_t*>(admDialogSuite->GetUserData(dialog));
        if (ADMItemRef field = admDialogSuite->GetItem(dialog, kNameItem)) {
          admItemSuite->SetMaxTextLength(field, kNameUnits - 1);
          if (text != nullptr) admItemSuite->SetTextW(field, text);
          admItemSuite->SelectAll(field);
          admItemSuite->Activate(field, 1);
        }
        if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1))
          admItemSuite->SetNotifyProc(ok, notifySavePresetOK);
        return 0;
      },
      reinterpret_cast<intptr_t>(buffer.data()));
  buffer[kNameUnits - 1] = 0;
  name = buffer.data();
  return closed == 1;
}

std::u16string alertText(int32_t index) { return widen(resourceString(18000 + index, 0, 256)); }

void savePreset(ADMDialogRef dialog, SOutputPreview& p) {
  const std::u16string proposal =
      proposePresetName(p.dialog.presetNames, resourceString(kProposalString, 0, 64));
  std::u16string name = proposal;
  if (!askPresetName(name)) return;
  // A typed name becomes a file name: nothing that leaves the folder or names a device.
  if (!isSafePresetName(name)) {
    showHuefinderAlert(kUnsafeName);
    return;
  }
  if (p.dialog.presetFolder.empty()) {
    showHuefinderAlert(kSaveFailed);
    return;
  }
  const std::filesystem::path file = p.dialog.presetFolder / (name + u".HUE");
  std::error_code ec;
  // An existing preset is replaced only when the user says so.
  if (std::filesystem::exists(file, ec) &&
      (admBasicSuite == nullptr ||
       admBasicSuite->YesNoAlertW(alertText(kReplaceQuestion).c_str()) != kAnswerYes))
    return;
  if (!writeInkPresetFile(file, p.settings().inkLevels)) {
    showHuefinderAlert(kSaveFailed);
    return;
  }
  fillPresetsMenu(dialog, p);
}

// ---------------------------------------------------------------- Manage Presets (17003)

constexpr int32_t kManageLayout = 17003, kManageList = 3, kManageName = 4, kManageDelete = 6;
constexpr intptr_t kRenamedBit = intptr_t{1} << 31;
constexpr int32_t kRenameRefused = 25;

struct ManagedPresets {
  int32_t changed = 0;
  const std::vector<std::u16string>* names = nullptr;
  std::filesystem::path folder;
};

ManagedPresets* managedOf(ADMDialogRef dialog) {
  return reinterpret_cast<ManagedPresets*>(admDialogSuite->GetUserData(dialog));
}

std::u16string entryText(ADMEntryRef e) {
  char16_t text[kNameUnits + 1] = {};
  admEntrySuite->GetTextW(e, text, kNameUnits + 1);
  return text;
}

std::u16string fieldText(ADMItemRef item) {
  char16_t text[kNameUnits + 1] = {};
  if (item != nullptr) admItemSuite->GetTextW(item, text, kNameUnits + 1);
  return text;
}

// The edit field's name given to the entry it shows, when it changed.
void renameSelectedPreset(ADMDialogRef dialog) {
  ManagedPresets* m = managedOf(dialog);
  ADMListRef list = listOf(dialog, kManageList);
  if (m == nullptr || list == nullptr) return;
  const auto shown = static_cast<int32_t>(admListSuite->GetUserData(list));
  ADMEntryRef e = shown >= 0 ? admListSuite->IndexEntry(list, shown) : nullptr;
  const std::u16string typed = fieldText(itemOf(dialog, kManageName));
  if (e == nullptr || typed.empty() || typed == entryText(e) || typed == u"HFNLastUsed") return;
  admEntrySuite->SetTextW(e, typed.c_str());
  admEntrySuite->SetUserData(e, admEntrySuite->GetUserData(e) | kRenamedBit);
  m->changed = 1;
}

void selectManagedPreset(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) == 0) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  renameSelectedPreset(dialog);
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (ADMItemRef field = itemOf(dialog, kManageName))
    admItemSuite->SetTextW(field, chosen != nullptr ? entryText(chosen).c_str() : u"");
  admListSuite->SetUserData(list, chosen != nullptr ? admEntrySuite->GetIndex(chosen) : -1);
  if (ADMItemRef del = itemOf(dialog, kManageDelete)) admItemSuite->Enable(del, chosen != nullptr);
}

void deleteManagedPreset(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) == 0) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  ADMListRef list = listOf(dialog, kManageList);
  ManagedPresets* m = managedOf(dialog);
  if (list == nullptr || m == nullptr) return;
  const auto shown = static_cast<int32_t>(admListSuite->GetUserData(list));
  if (shown < 0 || shown >= admListSuite->NumberOfEntries(list)) return;
  admListSuite->RemoveEntry(list, shown);
  m->changed = 1;
  admListSuite->SetUserData(list, -1);
  if (ADMItemRef field = itemOf(dialog, kManageName)) admItemSuite->SetTextW(field, u"");
  admItemSuite->Enable(item, 0);
}

// OK: the last typed name taken, then the files of removed entries deleted and the renamed
// ones renamed. A new name that is no plain file name, or that another preset keeps, is
// refused (the file keeps its name).
void applyManagedPresets(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  ManagedPresets* m = managedOf(dialog);
  ADMListRef list = listOf(dialog, kManageList);
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) != 0 && m != nullptr &&
      list != nullptr && m->names != nullptr) {
    renameSelectedPreset(dialog);
    const std::vector<std::u16string>& names = *m->names;
    std::vector<bool> kept(names.size(), false);
    const int32_t n = admListSuite->NumberOfEntries(list);
    for (int32_t i = 0; i < n; ++i) {
      const intptr_t v = admEntrySuite->GetUserData(admListSuite->IndexEntry(list, i));
      const auto index = static_cast<size_t>(v & (kRenamedBit - 1));
      if (index < kept.size()) kept[index] = true;
    }
    std::error_code ec;
    for (size_t k = 0; k < names.size(); ++k)
      if (!kept[k]) std::filesystem::remove(m->folder / (names[k] + u".HUE"), ec);
    bool refused = false;
    for (int32_t i = 0; i < n; ++i) {
      ADMEntryRef e = admListSuite->IndexEntry(list, i);
      const intptr_t v = admEntrySuite->GetUserData(e);
      const auto index = static_cast<size_t>(v & (kRenamedBit - 1));
      if ((v & kRenamedBit) == 0 || index >= names.size()) continue;
      const std::u16string to = entryText(e);
      const std::filesystem::path target = m->folder / (to + u".HUE");
      if (!isSafePresetName(to) || std::filesystem::exists(target, ec)) {
        refused = true;
        continue;
      }
      std::filesystem::rename(m->folder / (names[index] + u".HUE"), target, ec);
      if (ec) refused = true;
    }
    if (refused) showHuefinderAlert(kRenameRefused);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void managePresets(ADMDialogRef dialog, SOutputPreview& p) {
  if (p.dialog.presetFolder.empty()) return;
  ManagedPresets managed{0, &p.dialog.presetNames, p.dialog.presetFolder};
  const int32_t closed = Eve::runModalLayout(
      context().self, "Huefinder Manage Presets", kManageLayout,
      [](ADMDialogRef d) -> ADMErr {
        ManagedPresets* m = managedOf(d);
        ADMItemRef item = itemOf(d, kManageList);
        ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
        if (m == nullptr || list == nullptr) return 0;
        for (size_t i = 0; i < m->names->size(); ++i)
          appendEntry(list, (*m->names)[i], static_cast<intptr_t>(i), static_cast<int32_t>(i));
        admListSuite->SetUserData(list, -1);
        admItemSuite->SetNotifyProc(item, selectManagedPreset);
        if (ADMItemRef del = itemOf(d, kManageDelete)) {
          admItemSuite->Enable(del, 0);
          admItemSuite->SetNotifyProc(del, deleteManagedPreset);
        }
        if (ADMItemRef field = itemOf(d, kManageName))
          admItemSuite->SetMaxTextLength(field, kNameUnits - 1);
        if (ADMItemRef ok = itemOf(d, 1)) admItemSuite->SetNotifyProc(ok, applyManagedPresets);
        return 0;
      },
      reinterpret_cast<intptr_t>(&managed));
  if (closed == 1 && managed.changed != 0) fillPresetsMenu(dialog, p);
}

// A preset chosen: true when its levels are shown now.
bool loadPreset(ADMDialogRef dialog, SOutputPreview& p, size_t index) {
  if (index >= p.dialog.presetNames.size() || p.dialog.presetFolder.empty()) return false;
  const std::filesystem::path file =
      p.dialog.presetFolder / (p.dialog.presetNames[index] + u".HUE");
  if (!readInkPresetFile(file, p.settings().inkLevels)) {
    showHuefinderAlert(kLoadFailed);
    return false;
  }
  showInkLevelSet(dialog, p);
  return true;
}

// ---------------------------------------------------------------- modes

std::vector<PlacedItem>& placedItems(SOutputPreview& p) { return p.dialog.placed; }

void moveTo(ADMDialogRef dialog, int32_t id, int32_t dy, const ADMRect& at) {
  if (ADMItemRef i = itemOf(dialog, id)) {
    const ADMRect r{at.left, at.top + dy, at.right, at.bottom + dy};
    admItemSuite->SetBoundsRect(i, &r);
  }
}

bool inCoveragePane(int32_t id) { return id >= 101 && id <= 142 && id != opitem::kCopyMenu; }
bool inSeparationsPane(int32_t id) { return id == opitem::kInkList || id == opitem::kGenerate; }
bool inOverprintPane(int32_t id) { return id >= 151 && id <= 157; }

// The option button at the top right of a cluster.
void placeOptionButton(ADMDialogRef dialog, int32_t id, int32_t cluster) {
  const ADMRect c = boundsOf(dialog, cluster);
  const ADMRect r{c.right - 8 - 22, c.top - 2, c.right - 8, c.top - 2 + 21};
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->SetBoundsRect(i, &r);
}

void layOutMode(ADMDialogRef dialog, SOutputPreview& p, int m) {
  const ADMRect overprintTop = boundsOf(dialog, 151);
  const int32_t paneTop = overprintTop.top;
  int32_t separationsTop = INT32_MAX, coverageTop = INT32_MAX;
  for (const PlacedItem& pl : placedItems(p)) {
    if (inSeparationsPane(pl.id)) separationsTop = (std::min)(separationsTop, pl.at.top);
    if (inCoveragePane(pl.id)) coverageTop = (std::min)(coverageTop, pl.at.top);
  }
  // Quick Separations in the overprint controls' place.
  for (const PlacedItem& pl : placedItems(p))
    if (inSeparationsPane(pl.id)) moveTo(dialog, pl.id, paneTop - separationsTop, pl.at);
  const int32_t last = m == 0 ? opitem::kGenerate : m == 1 ? opitem::kDim : opitem::kZoom;
  const ADMRect lastRect = boundsOf(dialog, last);
  ADMRect cluster = boundsOf(dialog, opitem::kModeCluster);
  cluster.bottom = lastRect.bottom + 12;
  if (ADMItemRef c = itemOf(dialog, opitem::kModeCluster)) admItemSuite->SetBoundsRect(c, &cluster);
  // Ink Coverage below the mode cluster.
  for (const PlacedItem& pl : placedItems(p))
    if (inCoveragePane(pl.id)) moveTo(dialog, pl.id, cluster.bottom + 12 - coverageTop, pl.at);
  placeOptionButton(dialog, opitem::kPresetsMenu, opitem::kInksCluster);
  placeOptionButton(dialog, opitem::kCopyMenu, opitem::kCoverageCluster);
  int32_t bottom = m == 2 ? boundsOf(dialog, opitem::kCoverageCluster).bottom : cluster.bottom;
  bottom = (std::max)(bottom, boundsOf(dialog, opitem::kDone).bottom);
  if (ADMItemRef w = itemOf(dialog, opitem::kWarningText);
      w != nullptr && admItemSuite->IsVisible(w))
    bottom = (std::max)(bottom, boundsOf(dialog, opitem::kWarningText).bottom);
  ADMRect d{};
  admDialogSuite->GetLocalRect(dialog, &d);
  d.bottom = d.top + bottom + 12;
  admDialogSuite->SetLocalRect(dialog, &d);
}

void modeChanged(ADMDialogRef dialog, SOutputPreview& p, int m) {
  p.dialog.shownMode = m;
  for (const PlacedItem& pl : placedItems(p)) {
    if (inOverprintPane(pl.id)) showItem(dialog, pl.id, m == 1);
    if (inSeparationsPane(pl.id)) showItem(dialog, pl.id, m == 0);
    if (inCoveragePane(pl.id) || pl.id == opitem::kPresetsMenu || pl.id == opitem::kCopyMenu)
      showItem(dialog, pl.id, m == 2);
  }
  const bool composite = p.selectedInk() < 0;
  for (int i = 1; i <= 4; ++i)
    showItem(dialog, opitem::levelWarning(i),
             m == 2 && composite &&
                 shownSet(p).levels[i - 1] - 0.001 >
                     p.levelsOfProfile()[static_cast<size_t>(i - 1)]);
  // Quick Separations needs the view's overprint preview.
  int16_t style = 0;
  const bool previewOff = m == 0 && sAIDocumentView != nullptr &&
                          sAIDocumentView->GetDocumentViewStyle(frontView(), &style) == 0 &&
                          (style & kOverprintPreviewStyle) == 0;
  if (ADMItemRef w = itemOf(dialog, opitem::kWarningText)) {
    if (previewOff) {
      admItemSuite->SetTextW(w, singleString(kWarningString).c_str());
      ADMRect r{};
      admItemSuite->GetBoundsRect(w, &r);
      r.bottom = r.top + 300;
      admItemSuite->SetBoundsRect(w, &r);
    }
    admItemSuite->Show(w, previewOff ? 1 : 0);
  }
  showItem(dialog, opitem::kWarningImage, previewOff);
  showItem(dialog, opitem::kWarningMore, false);
  layOutMode(dialog, p, m);
  p.buildModePreview(static_cast<OutputPreviewMode>(m));
  if (!p.dialog.coverageTableFilled && !p.measurement().channels.empty())
    fillCoverageTable(dialog, p);
  if (m == 0) fillInkList(dialog, p);
  if (m == 2) showInkLevelSet(dialog, p);
}

// The heat map drawn again for the shown set.
void refreshHeatMap(ADMDialogRef dialog, SOutputPreview& p, bool revert) {
  if (ADMItemRef ramp = itemOf(dialog, opitem::kRamp)) admItemSuite->Invalidate(ramp);
  if (revert && sAIUndo != nullptr) sAIUndo->UndoChanges();
  if (!p.measurement().coverage.empty())
    drawCoverageHeatMap(p, shownSet(p), p.settings().inkLevels.blend != 0);
  redraw();
}

void overprintChanged(ADMDialogRef dialog, SOutputPreview& p, int32_t id) {
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
  redraw();
  OutputPreviewSettings& s = p.settings();
  if (id == opitem::kDim) {
    if (ADMItemRef dim = itemOf(dialog, opitem::kDim))
      s.dim = static_cast<double>(admItemSuite->GetFloatValue(dim)) * 0.01;
  }
  double v[4] = {s.overprintColor[0], s.overprintColor[1], s.overprintColor[2],
                 s.overprintColor[3]};
  recordToComponents(p.dialog.overprintSwatches[0], v);
  s.overprintColor = {v[0], v[1], v[2], v[3]};
  double w[4] = {s.overprintWhiteColor[0], s.overprintWhiteColor[1], s.overprintWhiteColor[2],
                 s.overprintWhiteColor[3]};
  recordToComponents(p.dialog.overprintSwatches[1], w);
  s.overprintWhiteColor = {w[0], w[1], w[2], w[3]};
  p.buildModePreview(OutputPreviewMode::Overprint);
}

// Ink Coverage items: true when the heat map is to be drawn again (`revert` false when the
// change already reverted).
bool coverageChanged(ADMDialogRef dialog, SOutputPreview& p, int32_t id, bool& revert) {
  revert = true;
  InkLevelSet& set = shownSet(p);
  for (int i = 1; i <= 4; ++i) {
    if (id != opitem::levelEdit(i)) continue;
    ADMItemRef edit = itemOf(dialog, id);
    if (edit == nullptr) return false;
    setLevelFromEdit(set, i, admItemSuite->GetFloatValue(edit));
    const LevelEditRange r = levelEditRange(set, i);
    if (i > 1)
      if (ADMItemRef before = itemOf(dialog, opitem::levelEdit(i - 1)))
        admItemSuite->SetMaxFloatValue(before, static_cast<float>(r.value - 0.1));
    if (i < 4)
      if (ADMItemRef after = itemOf(dialog, opitem::levelEdit(i + 1)))
        admItemSuite->SetMinFloatValue(after, static_cast<float>(r.value + 0.1));
    if (p.selectedInk() < 0)
      showItem(dialog, opitem::levelWarning(i),
               set.levels[i - 1] - 0.001 > p.levelsOfProfile()[static_cast<size_t>(i - 1)]);
    return true;
  }
  for (int i = 0; i <= 4; ++i) {
    if (id != opitem::levelSwatch(i)) continue;
    recordToComponents(p.dialog.levelSwatches[static_cast<size_t>(i)], set.colours[i]);
    return true;
  }
  switch (id) {
    case opitem::kBlend:
      if (ADMItemRef b = itemOf(dialog, id))
        p.settings().inkLevels.blend = admItemSuite->GetBooleanValue(b) != 0 ? 1 : 0;
      return true;
    case opitem::kBaseOnProfile: {
      InkLevelSet& composite = p.settings().inkLevels.composite;
      for (int i = 0; i < 4; ++i) composite.levels[i] = p.levelsOfProfile()[static_cast<size_t>(i)];
      showInkLevelSet(dialog, p);
      for (int i = 1; i <= 4; ++i) showItem(dialog, opitem::levelWarning(i), false);
      return true;
    }
    case opitem::kUnitsPopup: {
      const int32_t index = chosenIndex(itemOf(dialog, id));
      if (index < 0 || index > 4) return true;
      p.dialog.unitIndex = index;
      setUnitSuffix(p);
      if (sAIPreference != nullptr)
        sAIPreference->PutIntegerPreference(kCoverageSection, kUnitsKey, areaUnit(index).code);
      showTotals(dialog, p);
      return true;
    }
    case opitem::kInksPopup: {
      const int32_t ink = chosenIndex(itemOf(dialog, id)) - 1;
      if (ink == p.selectedInk() || ink < -1) return false;
      const bool kindChanged = (ink < 0) != (p.selectedInk() < 0);
      p.setSelectedInk(ink);
      if (kindChanged) showInkLevelSet(dialog, p);
      if (sAIUndo != nullptr) sAIUndo->UndoChanges();
      redraw();
      measureInkCoverage(p, ink, false);
      if (ADMItemRef b = itemOf(dialog, opitem::kBaseOnProfile))
        admItemSuite->Enable(b, ink < 0 ? 1 : 0);
      revert = false;
      return true;
    }
    case opitem::kPresetsMenu: {
      const int32_t entry = chosenIndex(itemOf(dialog, id));
      if (entry == 0) savePreset(dialog, p);
      if (entry == 1) managePresets(dialog, p);
      if (entry < kPresetEntries) return false;
      return loadPreset(dialog, p, static_cast<size_t>(entry - kPresetEntries));
    }
    case opitem::kCopyMenu: {
      const int32_t entry = chosenIndex(itemOf(dialog, id));
      // Copy All, All (no Units), Percentage, Percentage (no Units), Area, Area (no Units).
      if (entry >= 0 && entry < 6)
        copyInkCoverageToClipboard(dialog, p, entry < 4, entry < 2 || entry >= 4, entry % 2 == 0);
      return false;
    }
    default: return false;
  }
}

void storeDialogPosition(ADMDialogRef dialog, SOutputPreview& p) {
  if (sAIPreference == nullptr) return;
  ADMRect r{};
  admDialogSuite->GetBoundsRect(dialog, &r);
  sAIPreference->PutPointPreference(
      p.commandName(), "dlgPos",
      HostPrefPoint{static_cast<double>(r.left), static_cast<double>(r.top)});
}

}  // namespace

void notifyOutputPreviewDialog(ADMDialogRef dialog, ADMNotifierRef notifier) {
  SOutputPreview* p = ownerOf(dialog);
  AppContextScope scope(context().self);
  ADMItemRef item = admNotifierSuite->GetItem(notifier);
  if (p != nullptr && item != nullptr && admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    const int32_t id = admItemSuite->GetID(item);
    if (id == opitem::kModePopup) {
      const int32_t m = chosenIndex(item);
      if (m >= 0 && m < 3) modeChanged(dialog, *p, m);
    } else if (id >= 152 && id <= 157) {
      overprintChanged(dialog, *p, id);
    } else if (id == opitem::kZoom) {
      zoomChanged(dialog);
    } else if (id == opitem::kInkList) {
      applyPlateVisibility(p->inkList());
      redraw();
    } else if (id == opitem::kGenerate) {
      admDialogSuite->EndModal(dialog, kGenerateSeparationsResult, 0);
    } else if (id >= 100 && id <= 142) {
      bool revert = true;
      if (coverageChanged(dialog, *p, id, revert)) refreshHeatMap(dialog, *p, revert);
    }
  } else if (p != nullptr && item == nullptr) {
    storeDialogPosition(dialog, *p);
  }
  admDialogSuite->DefaultNotify(dialog, notifier);
}

std::filesystem::path inkPresetFolder() {
  PWSTR appData = nullptr;
  std::filesystem::path roaming;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData)) &&
      appData != nullptr)
    roaming = std::filesystem::path(std::u16string(reinterpret_cast<const char16_t*>(appData)));
  CoTaskMemFree(appData);
  if (!roaming.is_absolute()) return {};
  const std::filesystem::path presets = roaming / "Brivel Graphics" / "Huefinder" / "Presets";
  installInkCoveragePresets(presets);
  const std::filesystem::path folder = presets / "Ink Coverage";
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path{};
}

ADMErr initOutputPreviewDialog(ADMDialogRef dialog) {
  SOutputPreview* p = ownerOf(dialog);
  if (p == nullptr) return 0;
  AppContextScope scope(context().self);
  const double scale = documentScale();
  admDialogSuite->SetNotifyProc(dialog, notifyOutputPreviewDialog);
  admDialogSuite->SetDefaultItemID(dialog, opitem::kDone);
  admDialogSuite->SetCancelItemID(dialog, opitem::kDone);
  admDialogSuite->SetTrackProc(dialog, trackOutputPreviewDialog);
  admDialogSuite->SetMask(dialog, admDialogSuite->GetMask(dialog) | kOtherKeyDownBit);
  const uint32_t lastCopyClock = p->dialog.lastCopyClock;
  p->dialog = {};
  p->dialog.lastCopyClock = lastCopyClock;
  p->dialog.shownMode = static_cast<int>(p->mode());
  // The inks popup 200 pixels wide, the units popup wide enough for its longest entry.
  for (const auto& [id, width] : {std::pair{opitem::kInksPopup, 200}, {opitem::kUnitsPopup, 110}})
    if (ADMItemRef popup = itemOf(dialog, id)) {
      ADMRect r{};
      admItemSuite->GetBoundsRect(popup, &r);
      r.right = r.left + width;
      admItemSuite->SetBoundsRect(popup, &r);
    }
  // Where each item of the shared area was laid out.
  for (int32_t id = 100; id <= 157; ++id)
    if (ADMItemRef i = itemOf(dialog, id)) {
      ADMRect r{};
      admItemSuite->GetBoundsRect(i, &r);
      p->dialog.placed.push_back({id, r});
    }
  // The pan pad.
  if (ADMItemRef pan = itemOf(dialog, opitem::kPan)) {
    admItemSuite->SetUserData(pan, static_cast<intptr_t>(packPanState({10, 0, 0})));
    if (admDrawerSuite != nullptr) admItemSuite->SetDrawProc(pan, drawPanControl);
    admItemSuite->SetTrackProc(pan, trackPanControl);
    admItemSuite->SetMask(pan, admItemSuite->GetMask(pan) | 0x640066);
  }
  // The zoom field, with an entry per artboard when there are several.
  if (ADMItemRef zoom = itemOf(dialog, opitem::kZoom)) {
    admItemSuite->SetUnits(zoom, 6);
    admItemSuite->ShowUnits(zoom, 1);
    admItemSuite->SetMinFloatValue(zoom, 1);
    admItemSuite->SetMaxFloatValue(zoom, 6400);
    admItemSuite->SetFloatValue(zoom, static_cast<float>(viewZoom() * 100 / scale));
    admItemSuite->SetTextToFloatProc(zoom, parseZoomText);
    HostArtboardList boards = nullptr;
    int32_t count = 0;
    if (sAIArtboard != nullptr && sAIArtboard->GetArtboardList(&boards) == 0) {
      sAIArtboard->GetCount(boards, &count);
      sAIArtboard->ReleaseArtboardList(boards);
    }
    ADMListRef list = admItemSuite->GetList(zoom);
    if (count > 1 && list != nullptr) {
      const std::string format = resourceString(kArtboardFormat, 0, 64);
      for (int32_t n = 1; n <= count; ++n) {
        char text[80] = {};
        std::snprintf(text, sizeof text, format.c_str(), n);
        appendEntry(list, widen(text), n, admListSuite->NumberOfEntries(list));
      }
    }
  }
  // The overprint colours and dim.
  OutputPreviewSettings& s = p->settings();
  const double area[4] = {s.overprintColor[0], s.overprintColor[1], s.overprintColor[2],
                          s.overprintColor[3]};
  const double white[4] = {s.overprintWhiteColor[0], s.overprintWhiteColor[1],
                           s.overprintWhiteColor[2], s.overprintWhiteColor[3]};
  componentsToRecord(area, p->dialog.overprintSwatches[0]);
  componentsToRecord(white, p->dialog.overprintSwatches[1]);
  const auto swatch = [&](int32_t id, qxadjust::AdjustmentColorRecord& record) {
    if (ADMItemRef i = itemOf(dialog, id)) {
      admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(&record));
      if (admDrawerSuite != nullptr) admItemSuite->SetDrawProc(i, qxadjust::drawColorSwatchItem);
      admItemSuite->SetTrackProc(i, qxadjust::trackColorSwatch);
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | qxadjust::kButtonUpAction);
    }
  };
  swatch(opitem::kAreaColour, p->dialog.overprintSwatches[0]);
  swatch(opitem::kWhiteColour, p->dialog.overprintSwatches[1]);
  if (ADMItemRef dim = itemOf(dialog, opitem::kDim)) {
    admItemSuite->SetMinFloatValue(dim, 0);
    admItemSuite->SetMaxFloatValue(dim, 100);
    admItemSuite->SetUnits(dim, 0);
    admItemSuite->SetFloatValue(dim, static_cast<float>(s.dim * 100));
  }
  // The level set, its swatches and ramp.
  for (int i = 0; i <= 4; ++i)
    swatch(opitem::levelSwatch(i), p->dialog.levelSwatches[static_cast<size_t>(i)]);
  showInkLevelSet(dialog, *p);
  if (ADMItemRef ramp = itemOf(dialog, opitem::kRamp)) {
    admItemSuite->SetUserData(ramp, reinterpret_cast<intptr_t>(p));
    if (admDrawerSuite != nullptr) admItemSuite->SetDrawProc(ramp, drawInkRamp);
  }
  // The ink list and Generate Separations.
  if (ADMListRef list = listOf(dialog, opitem::kInkList)) {
    admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(p));
    admListSuite->SetEntryHeight(list, kInkEntryHeight);
  }
  if (ADMItemRef generate = itemOf(dialog, opitem::kGenerate))
    admItemSuite->Enable(generate, separationsDocumentState() == 1 ? 1 : 0);
  // The mode and unit popups' entries.
  if (ADMListRef modes = listOf(dialog, opitem::kModePopup)) {
    clearList(modes);
    for (int i = 0; i < 3; ++i) appendEntry(modes, widen(kModeEntries[i]), i, i);
  }
  if (ADMListRef units = listOf(dialog, opitem::kUnitsPopup)) {
    clearList(units);
    for (int i = 0; i < 5; ++i) appendEntry(units, widen(kUnitEntries[i]), i, i);
  }
  readUnits(*p);
  selectIndex(itemOf(dialog, opitem::kUnitsPopup), p->dialog.unitIndex);
  if (ADMListRef inks = listOf(dialog, opitem::kInksPopup)) {
    clearList(inks);
    appendEntry(inks, u"Composite", -1, 0);
    selectIndex(itemOf(dialog, opitem::kInksPopup), 0);
  }
  // The presets, from the menu's fourth entry on.
  fillPresetsMenu(dialog, *p);
  // The dialog where it was last, per command.
  if (sAIPreference != nullptr) {
    HostPrefPoint at{};
    if (sAIPreference->GetPointPreference(p->commandName(), "dlgPos", &at) == 0) {
      ADMRect r{};
      admDialogSuite->GetBoundsRect(dialog, &r);
      admDialogSuite->Move(dialog, (std::max)(0, static_cast<int32_t>(at.h)),
                           (std::max)(0, static_cast<int32_t>(at.v)));
    }
  }
  // The mode of the command, which builds the first preview.
  if (ADMItemRef mode = itemOf(dialog, opitem::kModePopup)) {
    selectIndex(mode, p->dialog.shownMode);
    ADMRect r{};
    admItemSuite->GetBoundsRect(mode, &r);
    r.left += 8;
    r.right += 8;
    admItemSuite->SetBoundsRect(mode, &r);
    admItemSuite->SendNotify(mode, kUserChanged);
  }
  return 0;
}

}  // namespace huefinder
