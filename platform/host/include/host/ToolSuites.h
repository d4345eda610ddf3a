// What tools ask of the host while the cursor moves over the artwork: hit tests, cursor
// snapping and the toolbox.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/HostAppSuites.h"
#include "host/HostMessages.h"
#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

// ---- "AI Hit Test Suite" 7
struct HostHitRec;
using HostHitRef = HostHitRec*;
// Requests: 0 and 8 every part (anchors, then segments, then fills), 6 anchors and
// segments only.
inline constexpr int32_t kHostHitAll = 0, kHostHitPathParts = 6, kHostHitAny = 8;
// Hit types.
inline constexpr int32_t kHostHitNothing = -1, kHostHitAnchor = 0, kHostHitSegment = 3,
                         kHostHitFill = 4;
struct HostHitTestSuite {
  static constexpr const char* kName = host::suite::kHitTest;
  static constexpr int32_t kVersion = 7;
  // The frontmost visible, unlocked leaf under the point (artwork coordinates) within the
  // host's tolerance of 3 view pixels; `art` null: the whole current document, else only
  // that art and what it holds. A reference is made also when nothing is hit (IsHit
  // answers false); release it with Release.
  HostErr (*HitTest)(HostArtHandle art, const HostRealPoint* point, int32_t request,
                     HostHitRef* hit);  // 0
  // The same with the tolerance in view pixels.
  HostErr (*HitTestEx)(HostArtHandle art, const HostRealPoint* point, double tolerance,
                       int32_t request, HostHitRef* hit);  // 1
  HostErr (*IsHit)(HostHitRef hit, HostBool* isHit);  // 2
  HostErr (*GetType)(HostHitRef hit, int32_t* type);  // 3
  HostErr (*GetArt)(HostHitRef hit, HostArtHandle* art);  // 4
  // The anchor, the nearest point of the segment, or the point tested (fills).
  HostErr (*GetPoint)(HostHitRef hit, HostRealPoint* point);  // 5
  // Anchor hits: the anchor's index. Segment hits: the segment from anchor i to i + 1 as
  // i + 1, the closing segment as 0.
  HostErr (*GetSegment)(HostHitRef hit, int32_t* segment);  // 6
  HostErr (*GetParameter)(HostHitRef hit, double* t);  // 7
  HostErr (*Release)(HostHitRef hit);  // 8
};
static_assert(sizeof(HostHitTestSuite) == 9 * sizeof(HostProc));

// ---- "AI Cursor Snap Suite" 16
// A custom constraint: a line through `origin` at `angle` (radians), counted from the
// host's constrain angle (the preference "constrain/angle", degrees).
struct HostSnapConstraint {
  HostRealPoint origin;
  double angle;
};
// Tracking this point clears the snapping feedback and leaves it alone.
inline constexpr double kHostSnapFarPoint = 50000;
struct HostCursorSnapSuite {
  static constexpr const char* kName = host::suite::kCursorSnap;
  static constexpr int32_t kVersion = 16;
  // Forgets the feedback of the view (null: the front view).
  HostErr (*Reset)(HostDocumentView view);  // 0
  // Snaps `point` (artwork) for the view (null: the front view) when smart guides are on,
  // to what the control letters before the first space ask: anchors ('A'), the corners
  // and centres of paths' bounds ('B'), segment middles ('M'), path outlines ('P'),
  // guides ('G'); the custom constraints always. Within the host's preference
  // "snappingTolerance" (view pixels): anchors first, then the nearest bounds or middle
  // point, then outlines, then the nearest guide or constraint. Other letters, and those
  // after the space, ask for nothing this host snaps to. With smart guides off, or nothing
  // near, `result` is the point. The event's Ctrl key held turns snapping off for the
  // call.
  HostErr (*Track)(HostDocumentView view, const HostRealPoint* point, const HostEvent* event,
                   const char* control, HostRealPoint* result);  // 1
  HostErr (*UseSmartGuides)(HostBool* on);  // 2
  HostErr (*SetCustom)(const HostSnapConstraint* constraints, int32_t count);  // 3
  HostErr (*ClearCustom)();  // 4
};
static_assert(sizeof(HostCursorSnapSuite) == 5 * sizeof(HostProc));

// ---- "AI Toolbox Suite" 7
struct HostToolboxSuite {
  static constexpr const char* kName = host::suite::kToolbox;
  static constexpr int32_t kVersion = 7;
  // The selected tool's number (AI Tool Suite numbering; -1 without one).
  HostErr (*GetCurrentToolNumber)(int32_t* number);  // 0
  // Selects the tool of that number, as the user would.
  HostErr (*SetCurrentToolByNumber)(int32_t number);  // 1
  HostErr (*CountToolboxTools)(int32_t* count);  // 2: the tools shown (not hidden ones)
};
static_assert(sizeof(HostToolboxSuite) == 3 * sizeof(HostProc));

// ---- "AI Command Manager Suite" 5: the host's commands by name ("Undo", "Redo", "Select
// All", "Deselect All", "Transform Again", "AI Bounding Box Toggle") and the modules' menu
// items by key name, numbered from 1; run through the menu suite's InvokeMenuAction.
struct HostCommandManagerSuite {
  static constexpr const char* kName = host::suite::kCommandManager;
  static constexpr int32_t kVersion = 5;
  HostErr (*GetCommandIDFromName)(const char* name, int32_t* command);  // 0: kNotFound
  HostErr (*GetCommandName)(int32_t command, const char** name);  // 1
  HostErr (*CountCommands)(int32_t* count);  // 2
};
static_assert(sizeof(HostCommandManagerSuite) == 3 * sizeof(HostProc));

// ---- "AI Transform Again Suite" 4: the module that did the last transformation gets
// "AI Transform Again"/"AI Go" when the user asks for it again.
inline constexpr const char* kHostTransformAgainCaller = "AI Transform Again";
struct HostTransformAgainSuite {
  static constexpr const char* kName = host::suite::kTransformAgain;
  static constexpr int32_t kVersion = 4;
  HostErr (*SetTransformAgain)(HostPluginRef self);  // 0
  HostErr (*GetTransformAgain)(HostPluginRef* plugin);  // 1: null when none
};
static_assert(sizeof(HostTransformAgainSuite) == 2 * sizeof(HostProc));

// ---- "AI Workspace Suite" 3: what modules keep of their dialogs in a workspace, by
// dialog name and key, during the "Workspace Manager" messages ("Write Workspace",
// "Restore Workspace", "Default Workspace"). A missing value answers kNotFound.
struct HostWorkspaceRec;
using HostWorkspaceRef = HostWorkspaceRec*;
inline constexpr const char* kHostWorkspaceCaller = "Workspace Manager";
inline constexpr const char* kHostWriteWorkspace = "Write Workspace";
inline constexpr const char* kHostRestoreWorkspace = "Restore Workspace";
inline constexpr const char* kHostDefaultWorkspace = "Default Workspace";
struct HostWorkspaceMessage {
  HostMessageData d;
  HostWorkspaceRef workspace;
  const char* dialogName;
};
struct HostWorkspaceSuite {
  static constexpr const char* kName = host::suite::kWorkspace;
  static constexpr int32_t kVersion = 3;
  HostErr (*GetIntegerValue)(HostWorkspaceRef ws, const char* dialog, const char* key,
                             int32_t* value);  // 0
  HostErr (*SetIntegerValue)(HostWorkspaceRef ws, const char* dialog, const char* key,
                             int32_t value);  // 1
  HostErr (*GetRealValue)(HostWorkspaceRef ws, const char* dialog, const char* key,
                          double* value);  // 2
  HostErr (*SetRealValue)(HostWorkspaceRef ws, const char* dialog, const char* key,
                          double value);  // 3
  HostErr (*GetBooleanValue)(HostWorkspaceRef ws, const char* dialog, const char* key,
                             HostBool* value);  // 4
  HostErr (*SetBooleanValue)(HostWorkspaceRef ws, const char* dialog, const char* key,
                             HostBool value);  // 5
};
static_assert(sizeof(HostWorkspaceSuite) == 6 * sizeof(HostProc));
