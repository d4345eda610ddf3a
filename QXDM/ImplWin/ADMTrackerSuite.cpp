// The ADM Tracker suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include "QXDM/TrackerEvent.h"

namespace {

// ---- positions not offered
[[noreturn]] void ReleaseMouseCapture() {
  // Control ends in the macro, so no caller gets an answer from this position.
  QXDM_NOT_IMPLEMENTED(ReleaseMouseCapture, "QXDM/ImplWin/ADMTrackerSuite");
}
[[noreturn]] void GetCharacter() {
  QXDM_NOT_IMPLEMENTED(GetCharacter, "QXDM/ImplWin/ADMTrackerSuite");
}
[[noreturn]] void GetKeysState() {
  QXDM_NOT_IMPLEMENTED(GetKeysState, "QXDM/ImplWin/ADMTrackerSuite");
}

// ---- operations

void GetPoint(ADMTrackerRef tracker, ADMPoint* point) {
  // A null tracker gives the origin, so the output is always set when there is one.
  if (!point) return;
  *point = tracker ? ADMPoint{tracker->point.x, tracker->point.y} : ADMPoint{0, 0};
}
int32_t GetAction(ADMTrackerRef tracker) { return tracker ? tracker->action : 0; }
uint32_t GetModifiers(ADMTrackerRef tracker) { return tracker ? tracker->modifiers : 0; }
ADMBoolean TestAction(ADMTrackerRef tracker, int32_t action) {
  return tracker && tracker->action == action ? 1 : 0;
}
uint32_t TestModifier(ADMTrackerRef tracker, uint32_t modifiers) {
  // Answers the matching bits, not 1: modifiers 5 tested with 4 give 4, and with 2 give 0.
  return tracker ? tracker->modifiers & modifiers : 0;
}
uint32_t GetTime(ADMTrackerRef tracker) { return tracker ? tracker->time : 0; }
void Abort(ADMTrackerRef tracker) {
  // Only raises a flag in the event; it takes effect when the tracking code reads it.
  if (tracker) tracker->abort = 1;
}
// A null tracker answers 2 here, not 0 as in the other getters.
int32_t GetMouseState(ADMTrackerRef tracker) { return tracker ? tracker->mouseState : 2; }
uint8_t GetVirtualKey(ADMTrackerRef tracker) { return tracker ? tracker->virtualKey : 0; }


// Filled by position, so the order must follow ADMTrackerSuite.
ADMTrackerSuite sTable = {
    GetPoint,  // 0
    GetAction,  // 1
    GetModifiers,  // 2
    TestAction,  // 3
    TestModifier,  // 4
    GetTime,  // 5
    Abort,  // 6
    GetMouseState,  // 7
    ReleaseMouseCapture,  // 8
    GetVirtualKey,  // 9
    GetCharacter,  // 10
    GetKeysState,  // 11
};

}  // namespace

// Pointer and table are both read-only to users.
const ADMTrackerSuite* const admTrackerSuite = &sTable;
