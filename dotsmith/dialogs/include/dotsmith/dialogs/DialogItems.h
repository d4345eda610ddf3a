// Small steps on the items of Dotsmith's parameter dialogs, shared by both of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "dotsmith/shell/DotsmithPlugin.h"
#include "host/PaintSuites.h"

namespace dotsmith::dialogitems {

inline constexpr const char* kUserChanged = "ADM User Changed Notifier";
inline constexpr const char* kHelpTopic = "dsmd2:f508ea57-cec4-4163-bafa-1bf08f3a41d2";
inline constexpr int32_t kPercentUnits = 6, kNoUnits = 0, kDegreeUnits = 7;
inline constexpr double kNoPosition = 99999;
inline constexpr uint32_t kPressMask = 1u << 2;

inline ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) {
  return admDialogSuite->GetItem(dialog, id);
}

inline void setBool(ADMDialogRef dialog, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->SetBooleanValue(i, on ? 1 : 0);
}

inline bool boolOf(ADMDialogRef dialog, int32_t id) {
  ADMItemRef i = itemOf(dialog, id);
  return i != nullptr && admItemSuite->GetBooleanValue(i) != 0;
}

inline void enable(ADMDialogRef dialog, int32_t id, bool on) {
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->Enable(i, on ? 1 : 0);
}

void setNumber(ADMItemRef i, int32_t units, int32_t precision, double low, double high,
               double value);
// A density field's steps: its small step and ten times it.
void setDensitySteps(ADMItemRef i, double density);
void selectEntry(ADMItemRef popup, int32_t index);
// The number of the chosen entry, `fallback` when none is.
int32_t chosenEntry(ADMItemRef popup, int32_t fallback);
// A click on the Preview box: Alt-click keeps the preview on at later openings, turning it
// off forgets that. True while the preview is on.
bool previewClicked(ADMDialogRef dialog, int32_t previewItem, int32_t& preview, int32_t& sticky);
// The dialogs' help button: the topic in the help viewer and to the companion.
void openHelpTopic();
// Moves the dialog where it was last closed, when a place is stored under `key`.
void restorePosition(ADMDialogRef dialog, const char* key);
void storePosition(ADMDialogRef dialog, const char* key);

// The document's symbols: a symbol's name (empty when the host has none), every symbol's
// name in the host's order, and whether a symbol of the name exists.
std::u16string symbolName(HostPatternHandle symbol);
std::vector<std::u16string> documentSymbolNames();
bool symbolExists(const char16_t* name);

}  // namespace dotsmith::dialogitems
