// Set and Revert Bounding Box Angle from the SnapActs panel: the runs, the angle dialog,
// the recorded events.
#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// The run comes first because it settles angle_, from the view or the dialog, and the recorded
// event reads it.
void SnapActs::runAndRecordBoundingBoxAngle(bool shift, bool ctrl) {
  runSetBoundingBoxAngle(shift, ctrl, true);
  if (shift) record(kRevertAngleEvent, kRevertAngleCode, [](HostActionParamValue) {});
  else
    record(kSetAngleEvent, kSetAngleCode, [this, ctrl](HostActionParamValue v) {
      sAIActionManager->SetBoolean(v, hostActionCode("idcr"), ctrl);
      sAIActionManager->SetUnitReal(v, hostActionCode("angl"), kUnitAngle, angle_);
      // Both values are stored, but only the one that applies is shown: the flag with ctrl, the
      // angle without it.
      sAIActionManager->SetValueVisible(v, hostActionCode("idcr"), ctrl);
      sAIActionManager->SetValueVisible(v, hostActionCode("angl"), !ctrl);
    });
}

// Answers 0 when the rotation cannot be read or is smaller than 1e-9. The result is used as
// degrees by setBoundingBoxAngle.
double SnapActs::viewRotation() const {
  int32_t major = 0, minor = 0;
  if (sAIRuntime != nullptr) {
    sAIRuntime->GetAppMajorVersion(&major);
    sAIRuntime->GetAppMinorVersion(&minor);
  }
  double angle = 0;
  // Hosts before 25.3 have no view rotation to read.
  if (qxshared::hostUsesNewerViewSuites(major, minor) && sAIDocumentView15 != nullptr &&
      sAIDocumentView15->GetDocumentViewRotation(nullptr, &angle) == 0 && std::fabs(angle) >= 1e-9)
    return angle;
  return 0;
}

// The selection is copied into a vector so that the host's set is disposed of before the dialog
// opens and the art changes. Without useView or interactive, angle_ is used as it already stands.
void SnapActs::runSetBoundingBoxAngle(bool revert, bool useView, bool interactive) {
  std::vector<HostArtHandle> art;
  {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getSelectedArtSet(set, count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle a = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a != nullptr) art.push_back(a);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  if (art.empty()) return;
  // The dialog shows its warning item from this flag, so it must be known before runAngleDialog;
  // one live shape is enough.
  liveShape_ = false;
  for (HostArtHandle a : art)
    if ((liveShape_ = isLiveShape(a))) break;
  if (!revert || useView) {
    if (useView) {
      angle_ = viewRotation();
    } else if (interactive && !runAngleDialog()) {
      // A cancelled dialog ends the run before any art is touched or an undo step is named.
      return;
    }
  }
  for (HostArtHandle a : art) {
    if (revert) revertBoundingBoxAngle(a);
    else setBoundingBoxAngle(a, angle_);
  }
  // The command flips the setting, so it may run only when the box is known to be hidden; starting
  // at 1 means a failed read does not toggle it.
  HostBool shown = 1;
  if (sAIPreference != nullptr &&
      sAIPreference->GetBooleanPreference(nullptr, "showBoundingBox", &shown) == 0 && !shown)
    runHostCommand("AI Bounding Box Toggle");
  // The select tool comes last and is the one left active.
  if (sAITool != nullptr)
    for (const char* name : {"Adobe Direct Select Tool", "Adobe Select Tool"})
      sAITool->SetSelectedToolByName(name);
  redraw();
  pluginbase::showHelpTopic("");
  pluginbase::setUndoRedoNames("Set Bounding Box Angle");
}

void SnapActs::runHostCommand(const char* name) {
  const auto* commands = static_cast<const HostCommandManagerSuite*>(gHeldSuites[kCommandSlot]);
  int32_t id = 0;
  if (sAIMenu != nullptr && commands != nullptr && commands->GetCommandIDFromName(name, &id) == 0)
    sAIMenu->InvokeMenuAction(id);
}

// The callbacks capture nothing and reach the panel through the dialog's user data, which is this.
bool SnapActs::runAngleDialog() {
  const int32_t answer = Eve::runModalLayout(
      p_.pluginRef, "UTSetBoundingBoxAngleDLOG", 16133,
      [](ADMDialogRef d) -> ADMErr {
        auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
        if (ADMItemRef angle = itemOf(d, 4)) {
          admItemSuite->SetRealValue(angle, self != nullptr ? self->viewRotation() : 0);
          admItemSuite->SelectAll(angle);
        }
        if (ADMItemRef warning = itemOf(d, 100))
          admItemSuite->Show(warning, self != nullptr && self->liveShape_);
        if (ADMItemRef ok = itemOf(d, 1))
          admItemSuite->SetNotifyProc(ok, [](ADMItemRef item, ADMNotifierRef n) {
            ADMDialogRef dialog = admItemSuite->GetDialog(item);
            auto* s = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(dialog));
            if (ADMItemRef angle = itemOf(dialog, 4); angle != nullptr && s != nullptr)
              s->angle_ = admItemSuite->GetRealValue(angle);
            admItemSuite->DefaultNotify(item, n);
          });
        return 0;
      },
      reinterpret_cast<intptr_t>(this));
  return answer == 1;
}

}  // namespace tracewise::snapactspanel
