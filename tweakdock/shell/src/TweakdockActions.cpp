// The six recorded actions: registration, recording while the host records, and
// playback by the event's code.
#include <algorithm>
#include <cmath>

#include "host/ActionSuites.h"
#include "plugin_base/HelpLinks.h"
#include "tweakdock/helpers/HostSettings.h"
#include "tweakdock/helpers/TweakdockPreferences.h"
#include "tweakdock/shell/ShellSuites.h"
#include "tweakdock/shell/TweakdockPlugin.h"

namespace tweakdock {

namespace {

constexpr uint32_t kCommandKey = hostActionCode("cmnd");
constexpr uint32_t kCodeKey = hostActionCode("code");
constexpr uint32_t kAngleKey = hostActionCode("angl");
// Two events share this key, the keyboard increment in pixels and the rotation increment in
// degrees, so playback tells them apart by the code.
constexpr uint32_t kIncrementKey = hostActionCode("incr");
constexpr uint32_t kOpacityKey = hostActionCode("opac");

constexpr const char* kDisplayName = "Tweakdock";

// By code - 1: the event, the value key and its unit (0: the event has no value).
struct EventRow {
  const char* event;
  const char* title;
  uint32_t valueKey;
  const char* valueLabel;
  uint32_t unit;
};
// Order matters: a row's index plus one is the code that recordAction stores and playAction
// switches on. Code 3, for example, is kEvents[2], the isolation mode opacity. Moving a row would
// make recorded codes play a different action.
constexpr EventRow kEvents[] = {
    {"brivel_tweakdock_constrainangle", "Change Constrain Angle", kAngleKey,
     "Angle: ", kHostUnitDegrees},
    {"brivel_tweakdock_keyboardincrement", "Change Keyboard Increment", kIncrementKey,
     "Increment: ", kHostUnitPixels},
    {"brivel_tweakdock_isomodeopacity", "Set Isolation Mode Opacity", kOpacityKey,
     "Opacity: ", kHostUnitPercent},
    {"brivel_tweakdock_viewrotationincrement", "Set View Rotation Increment", kIncrementKey,
     "Increment: ", kHostUnitDegrees},
    {"brivel_tweakdock_increaseviewrotation", "Increase View Rotation", 0, nullptr, 0},
    {"brivel_tweakdock_decreaseviewrotation", "Decrease View Rotation", 0, nullptr, 0},
};
constexpr int kEventCount = static_cast<int>(std::size(kEvents));

// A played-back angle keeps to the presets' range (kAngleLimit) as they do.
constexpr double kFullTurn = 360;  // the rotation increment's range, degrees

// Gives `absent` when the read fails, whatever the call left in `value`. A number that is read is
// passed on unchecked, so callers must deal with NaN, infinity and range themselves.
double realOf(HostActionParamValue params, uint32_t key, double absent) {
  double value = absent;
  if (sAIActionManager->GetReal(params, key, &value) != 0) value = absent;
  return value;
}

}  // namespace

const std::vector<pluginbase::ActionRow>& actionRows() {
  // Built once, on the first call. The plug-in's constructor copies the rows and sets the play
  // handlers on its copy, so these stay without one.
  static const std::vector<pluginbase::ActionRow> rows = [] {
    std::vector<pluginbase::ActionRow> out;
    for (const EventRow& e : kEvents) {
      pluginbase::ActionRow row{{e.event, kDisplayName, {}}};
      row.keys[0] = {kCommandKey, e.title, kHostActionString, true};
      row.keys[1] = {kCodeKey, nullptr, kHostActionInteger, false};
      if (e.valueKey != 0) row.keys[2] = {e.valueKey, e.valueLabel, kHostActionUnitReal, true};
      out.push_back(row);
    }
    return out;
  }();
  return rows;
}

// Does nothing for a code outside 1 to kEventCount or while the host is not recording. `value` is
// ignored for codes 5 and 6, whose rows have no value key.
void TweakdockPlugin::recordAction(int code, double value) {
  if (sAIActionManager == nullptr || code < 1 || code > kEventCount) return;
  HostBool recording = 0;
  if (sAIActionManager->InRecordMode(&recording) != 0 || recording == 0) return;
  const EventRow& e = kEvents[code - 1];
  HostActionParamValue params = nullptr;
  if (sAIActionManager->NewActionParamValue(&params) != 0) return;
  sAIActionManager->SetString(params, kCommandKey, "");
  sAIActionManager->SetInteger(params, kCodeKey, code);
  // The value goes in as given, in the row's unit: an opacity of 50 percent is stored as 50, and
  // playback does the division by 100.
  if (e.valueKey != 0) sAIActionManager->SetUnitReal(params, e.valueKey, e.unit, value);
  sAIActionManager->RecordActionEvent(e.event, 0, params);
  // The results of the calls above are not tested, so control reaches this release whenever the
  // block was created.
  sAIActionManager->DeleteActionParamValue(params);
}

void TweakdockPlugin::rotateViewBy(double delta) {
  const HostDocumentViewSuiteBase* rotating = rotatingViews();
  HostDocumentView view = currentView();
  if (rotating == nullptr || view == nullptr) return;
  double angle = 0;
  HostRealRect bounds{};
  if (rotating->GetDocumentViewRotation(view, &angle) != 0 ||
      rotating->GetDocumentViewBounds(view, &bounds) != 0)
    return;
  // Taken before the view turns, because the bounds may differ afterwards. With left 100 and right
  // 500 the centre's first coordinate is 300.
  const HostRealPoint centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  // Not normalised: the host decides how to present 440 degrees.
  rotating->SetDocumentViewRotation(view, angle + delta);
  // Puts the old centre back, so that the view turns about the middle of what was visible.
  rotating->SetDocumentViewCenter(view, &centre);
}

HostErr TweakdockPlugin::playAction(const HostDoActionMessage& m) {
  if (sAIActionManager == nullptr || m.params == nullptr) return 0;
  int32_t code = 0;
  const HostErr read = sAIActionManager->GetInteger(m.params, kCodeKey, &code);
  // A code that can't be read becomes 0, which no case handles, so nothing is changed.
  if (read != 0) code = 0;
  switch (code) {
    case 1: {
      // A recorded block may carry anything: what is not a finite number is not written,
      // and the angle keeps to the presets' range.
      const double angle = realOf(m.params, kAngleKey, 0);
      // The test comes before the clamp because std::clamp lets a NaN through.
      if (std::isfinite(angle))
        writeConstrainAngle(std::clamp(angle, -kAngleLimit, kAngleLimit), views());
      break;
    }
    case 2: {
      const double length = realOf(m.params, kIncrementKey, 0);
      if (std::isfinite(length)) writeKeyboardIncrement(std::max(length, 0.0), documentScale);
      break;
    }
    case 3: {
      // What is not a finite number is the default, as a stored preference's is.
      const double opacity = realOf(m.params, kOpacityKey, prefs.isolationOpacity);
      prefs.isolationOpacity = usableIsolationOpacity(opacity);
      if (sAIIsolationMode != nullptr)
        sAIIsolationMode->SetIsolationModeOpacity(prefs.isolationOpacity / 100);
      break;
    }
    case 4: {
      const double increment = realOf(m.params, kIncrementKey, 0);
      // An increment of 400 becomes 360 and -10 becomes 0; a number that is not finite brings back
      // the default. A missing one reads as 0, after which codes 5 and 6 turn the view by nothing.
      prefs.viewRotationIncrement = std::isfinite(increment)
                                        ? std::clamp(increment, 0.0, kFullTurn)
                                        : TweakdockPreferences{}.viewRotationIncrement;
      break;
    }
    case 5: rotateViewBy(prefs.viewRotationIncrement); break;
    case 6: rotateViewBy(-prefs.viewRotationIncrement); break;
    default: break;  // not one of ours
  }
  // A block without a code is no error to the host, but any other failure to read the code is
  // passed on. Failures to read a value don't show here.
  return read == kHostActionNoKey ? 0 : read;
}

}  // namespace tweakdock
