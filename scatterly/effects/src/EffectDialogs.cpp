#include "scatterly/effects/EffectDialogs.h"

#include <windows.h>

#include <algorithm>

#include "QXDM/ADMSuites.h"
#include "QXDM/Units.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace scatterly::effects::dialogparts {

namespace {

constexpr const char* kPreferencePrefix = "Scatterly";
constexpr double kNoPosition = 99999;
constexpr int32_t kHelpArea = 102, kHelpIcon = 103;
constexpr int32_t kEnterAndLeave = 0x08000800;
constexpr int32_t kMouseEntered = 11, kMouseExited = -11;

}  // namespace

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

void setInt(ADMDialogRef d, int32_t id, int32_t v) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetIntValue(i, v);
}
void setBool(ADMDialogRef d, int32_t id, bool v) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, v ? 1 : 0);
}
void enable(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->Enable(i, on ? 1 : 0);
}
void show(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, on ? 1 : 0);
}

void selectIndex(ADMItemRef popup, int32_t index) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (!list) return;
  if (ADMEntryRef e = admListSuite->IndexEntry(list, index)) admEntrySuite->Select(e, 1);
}
int32_t chosenIndex(ADMItemRef popup) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr;
  return chosen ? admEntrySuite->GetIndex(chosen) : -1;
}

void setUpIndexValue(ADMItemRef field, int32_t mode, int32_t firstCount, int32_t lastCount,
                     double chance) {
  if (!field) return;
  if (mode <= 1) {
    admItemSuite->SetUnits(field, QXDM::kUnitsNone);
    admItemSuite->ShowUnits(field, 0);
    admItemSuite->SetPrecision(field, 0);
    admItemSuite->SetMinIntValue(field, 1);
    admItemSuite->SetMaxIntValue(field, 99999);
    admItemSuite->SetIntValue(field, mode == 0 ? firstCount : lastCount);
  } else {
    admItemSuite->SetUnits(field, QXDM::kUnitsPercent);
    admItemSuite->ShowUnits(field, 1);
    admItemSuite->SetPrecision(field, 3);
    admItemSuite->SetMinFloatValue(field, 0.0f);
    admItemSuite->SetMaxFloatValue(field, 100.0f);
    admItemSuite->SetRealValue(field, chance);
  }
}

void setEdges(bool on) {
  if (sAIDocumentView) sAIDocumentView->SetShowEdges(nullptr, on ? 1 : 0);
  if (sAIDocument) sAIDocument->RedrawDocument();
}

void saveDialogPosition(ADMDialogRef d, const char* preference) {
  if (!sAIPreference) return;
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(d, &bounds);
  sAIPreference->PutPointPreference(kPreferencePrefix, preference,
                                    {double(bounds.left), double(bounds.top)});
}

void restoreDialogPosition(ADMDialogRef d, const char* preference) {
  if (!sAIPreference) return;
  HostPrefPoint at{kNoPosition, kNoPosition};
  sAIPreference->GetPointPreference(kPreferencePrefix, preference, &at);
  if (at.h == kNoPosition) return;
  // A position saved on a screen that is gone, or partly off one, is brought into the work
  // area of the screen nearest to it.
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(d, &bounds);
  const int32_t width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  const auto clampTo = [](double v, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp(v, double(low), double((std::max)(low, high))));
  };
  int32_t x = clampTo(at.h, -1000000, 1000000), y = clampTo(at.v, -1000000, 1000000);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
      monitor && GetMonitorInfoW(monitor, &info)) {
    x = clampTo(x, info.rcWork.left, info.rcWork.right - width);
    y = clampTo(y, info.rcWork.top, info.rcWork.bottom - height);
  }
  admDialogSuite->Move(d, x, y);
}

void createHelpArea(ADMDialogRef d, int32_t top, ADMItemDrawProc draw) {
  const ADMRect icon{17, top, 37, top + 20}, area{42, top, 494, top + 57};
  if (ADMItemRef picture = admDialogSuite->CreateItem(d, kHelpIcon, "ADM Picture Static Type",
                                                      &icon, nullptr, 0, 0)) {
    admItemSuite->SetItemStyle(picture, 2);
    admItemSuite->SetPictureID(picture, 2552, nullptr);
  }
  if (ADMItemRef text =
          admDialogSuite->CreateItem(d, kHelpArea, "ADM User Type", &area, nullptr, 0, 0))
    admItemSuite->SetDrawProc(text, draw);
}

void trackHover(ADMDialogRef d, int32_t id, ADMItemTrackProc track) {
  if (ADMItemRef i = itemOf(d, id)) {
    admItemSuite->SetMask(i, kEnterAndLeave);
    admItemSuite->SetTrackProc(i, track);
  }
}

int32_t hoverChange(ADMTrackerRef tracker) {
  if (admTrackerSuite->TestAction(tracker, kMouseEntered)) return 1;
  if (admTrackerSuite->TestAction(tracker, kMouseExited)) return -1;
  return 0;
}

}  // namespace scatterly::effects::dialogparts
