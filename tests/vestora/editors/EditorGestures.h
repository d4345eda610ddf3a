// Gestures on one editor, through the edit state as the Vestora tool drives them: the
// press, an optional drag step and the release, or the second click that opens a dialog.
#pragma once

#include "vestora/panels/EditableLE.h"
#include "vestora/panels/EffectEditState.h"

namespace vestora {

// Press at `press`, drag to `over` when given, release at `release`: what the release
// answered (the hit test at the press chooses the part; with an open list, only the list).
inline bool gesture(EditableLE& editor, EffectEditState& e, const HostRealPoint& press,
                    const HostRealPoint* over, const HostRealPoint& release) {
  int32_t cursor = 0;
  e.undoName.clear();
  if (!editor.hitTest(press, cursor)) return false;
  e.mousePhase = mousephase::kPressed;
  e.dragged = false;
  e.pointOfAction = press;
  editor.drag(press);
  if (over) {
    e.mousePhase = mousephase::kDragging;
    e.dragged = e.firstDragStep = true;
    e.pointOfAction = *over;
    editor.drag(*over);
  }
  e.mousePhase = mousephase::kReleasing;
  e.pointOfAction = release;
  const bool changed = editor.drag(release);
  e.mousePhase = mousephase::kIdle;
  e.dragged = e.firstDragStep = false;
  return changed;
}

// Two clicks without movement on the part at `p`: the press and release of the second one
// (the first armed the click); what the release answered.
inline bool secondClick(EditableLE& editor, EffectEditState& e, const HostRealPoint& p,
                        bool alt = false) {
  int32_t cursor = 0;
  e.alt = alt;
  if (!editor.hitTest(p, cursor)) return false;
  e.mousePhase = mousephase::kPressed;
  e.dragged = false;
  e.pointOfAction = p;
  editor.drag(p);
  e.mousePhase = mousephase::kReleasing;
  e.clickArmed = true;
  e.undoName.clear();
  const bool changed = editor.drag(p);
  e.clickArmed = false;
  return changed;
}

}  // namespace vestora
