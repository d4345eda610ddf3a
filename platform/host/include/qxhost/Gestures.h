// Gestures of the user with the selected tool, as scenario commands and for tests:
//   hover|press|drag|release [view] X Y [shift] [alt] [ctrl] [space] [PEN]
//       the cursor at an artwork point (view pixels after "view"), sent to the selected
//       tool as "AI Track Cursor" (only to tools that track the cursor), "AI Mouse Down",
//       "AI Mouse Drag" or "AI Mouse Up"; a press through its release is one undo context
//       (one step; the undo suite's UndoChanges takes back what the gesture changed so
//       far, whichever message asks); the keys named are held for the event (in the
//       event's modifiers and in the keyboard state). PEN: the tablet pen's values for
//       the event, any of "pressure P" and "wheel W" (0 to 1, 1 full), "tilt T" (0 to 90
//       degrees), "bearing B" (-180 to 180), "rotation R" (0 to 359); a mouse without them.
//   drag-to X Y [steps N] [shift] [alt] [ctrl] [space] [PEN]
//       N drag messages (1 without "steps") at evenly spaced points of the line from the
//       last gesture's point to the artwork point X Y, the last one at X Y
//   tablet-pointer mouse|pen|cursor|eraser
//       the user takes another pointer of the tablet: "AI Tablet Pointer Type Changed
//       Notifier" with its type
//   tool-options              a double click on the selected tool: "AI Edit Options"
//   expect-undo-text TEXT     the last undo step is named TEXT ("Undo Apply ...")
//   key NAME [down|up]
//       a key stroke (down and up without a word): "[" and "]" send "AI Decrease
//       Diameter"/"AI Increase Diameter" to a tool that wants them; every key passes
//       through the keyboard state (shift, alt, ctrl, space, escape, enter, backspace,
//       a letter).
//   smart-guides on|off       cursor snapping on or off
//   guide h Y | guide v X     a guide of the front document
//   expect-snap X Y SX SY     the point X Y snaps (anchors, paths, guides) to SX SY
//   expect-info VAR VALUE     the selected tool showed VALUE in Info-panel variable VAR
#pragma once

#include "host/HostAppSuites.h"
#include "qxhost/Host.h"

namespace qxhost {
class Scenario;

namespace gestures {

// The pen of a mouse.
inline constexpr HostPenValues kMousePen = {kHostPenFull, kHostPenFull, 0, 0, 0};

// One cursor event of the selected tool at an artwork point, with the event's pressure
// (a fraction) and the pen's values; answers the tool owner's result (kNotHandled when no
// module tool is selected).
HostErr send(const char* selector, HostRealPoint artwork, int32_t modifiers, double pressure = 1,
             const HostPenValues& pen = kMousePen);
void addToolCommands(Scenario& scenario);
// Closes the undo context of a gesture pressed and not released; nothing without one. A
// press inside a command's own context (as every scenario command is) only joins the
// gesture open before it, which its release then closes.
void endGesture();

}  // namespace gestures
}  // namespace qxhost
