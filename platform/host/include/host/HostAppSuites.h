// The host application's own suites: host Unicode strings, menus, timers, tools and the
// plug-in interface suite, as tables of functions acquired by name and version through
// the basic suite, with the message records the host sends for menus, timers and tools.
// Positions in each table are part of the interface: never reorder. Positions that the
// host offers nobody are filled with an entry that answers kUnimplemented.
//
// Every handle a module hands back (string, menu item, menu group, timer, tool, plug-in)
// is looked up first; an unknown one is answered with hosterr::kBadParameter. A name
// that names nothing (a menu group, a tool) is answered with hosterr::kNotFound.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/DocumentTypes.h"
#include "host/HostMessages.h"
#include "host/HostTypes.h"
#include "host/Notifiers.h"

struct HostUnicodeStringRec;
using HostUnicodeString = HostUnicodeStringRec*;
struct HostMenuItemRec;
using HostMenuItemHandle = HostMenuItemRec*;
struct HostMenuGroupRec;
using HostMenuGroup = HostMenuGroupRec*;
struct HostTimerRec;
using HostTimerHandle = HostTimerRec*;
struct HostToolRec;
using HostToolHandle = HostToolRec*;

using HostAppReservedProc = HostErr (*)();

// ---- "SP Interface Suite" 2. The host sends messages itself; the suite offers modules
// nothing yet beyond being there to acquire.
inline constexpr const char* kHostInterfaceSuite = host::suite::kInterface;
inline constexpr int32_t kHostInterfaceSuiteVersion = 2;
struct HostInterfaceSuite {
  HostAppReservedProc reserved0;  // 0
};
static_assert(sizeof(HostInterfaceSuite) == 1 * sizeof(void*));

// ---- "AI Unicode String Suite" 9: host string objects holding UTF-16 text. Lengths and
// positions count UTF-16 units. Platform text is 8-bit Windows-1252.
inline constexpr const char* kHostUnicodeStringSuite = host::suite::kUnicodeString;
inline constexpr int32_t kHostUnicodeStringSuiteVersion = 9;
struct HostUnicodeStringSuite {
  // length -1: up to the terminator. A null text makes an empty string.
  HostErr (*NewFromPlatform)(const char* text, int32_t length, HostUnicodeString* str);  // 0
  HostErr (*NewFromUTF16)(const char16_t* text, int32_t length, HostUnicodeString* str);  // 1
  HostErr (*Dispose)(HostUnicodeString str);  // 2: null is fine
  // The string's units and their count; host-owned, NUL-terminated, valid until the
  // string is disposed of or changed.
  HostErr (*GetUTF16)(HostUnicodeString str, const char16_t** text, int32_t* length);  // 3
  // Malformed UTF-8 answers kBadParameter.
  HostErr (*NewFromUTF8)(const char* text, int32_t length, HostUnicodeString* str);  // 4
  HostErr (*Duplicate)(HostUnicodeString str, HostUnicodeString* copy);  // 5
  HostErr (*Append)(HostUnicodeString str, HostUnicodeString tail);  // 6
  HostErr (*AppendUTF16)(HostUnicodeString str, const char16_t* text, int32_t length);  // 7
  // Platform (Windows-1252) text into a buffer of `capacity` bytes with a terminator;
  // `len` receives the full length. Characters the code page lacks become '?'. A buffer
  // too small receives what fits and the call answers kBadParameter.
  HostErr (*GetPlatform)(HostUnicodeString str, char* buffer, size_t capacity, size_t* len);  // 8
  HostErr (*GetUTF8)(HostUnicodeString str, char* buffer, size_t capacity, size_t* len);  // 9
  HostErr (*Clear)(HostUnicodeString str);  // 10
  HostErr (*SetUTF16)(HostUnicodeString str, const char16_t* text, int32_t length);  // 11
  // A new string of [pos, pos + count) (count -1: to the end).
  HostErr (*Substring)(HostUnicodeString str, int32_t pos, int32_t count,
                       HostUnicodeString* part);  // 12
  // Compares a[aPos, aPos + aCount) with b[bPos, bPos + bCount) unit by unit; a count of
  // -1 (or one past the end) runs to the end. result < 0, 0 or > 0. A position beyond the
  // end answers kBadParameter.
  HostErr (*Compare)(HostUnicodeString a, int32_t aPos, int32_t aCount, HostUnicodeString b,
                     int32_t bPos, int32_t bCount, int32_t* result);  // 13
  // As Compare, with ASCII letters compared without case.
  HostErr (*CompareNoCase)(HostUnicodeString a, HostUnicodeString b, int32_t* result);  // 14
  HostErr (*IsEmpty)(HostUnicodeString str, HostBool* empty);  // 15
  HostErr (*Length)(HostUnicodeString str, int32_t* length);  // 16
  HostErr (*Insert)(HostUnicodeString str, int32_t pos, HostUnicodeString text);  // 17
  HostErr (*Erase)(HostUnicodeString str, int32_t pos, int32_t count);  // 18
  HostErr (*UnitAt)(HostUnicodeString str, int32_t pos, char16_t* unit);  // 19
  // First occurrence of `pattern` at or after `start`; -1 when there is none.
  HostErr (*Find)(HostUnicodeString str, HostUnicodeString pattern, int32_t start,
                  int32_t* position);  // 20
  // Last occurrence starting at or before `start` (-1: the end); -1 when there is none.
  HostErr (*FindLast)(HostUnicodeString str, HostUnicodeString pattern, int32_t start,
                      int32_t* position);  // 21
};
static_assert(sizeof(HostUnicodeStringSuite) == 22 * sizeof(void*));
static_assert(offsetof(HostUnicodeStringSuite, NewFromPlatform) == 0 * sizeof(void*));
static_assert(offsetof(HostUnicodeStringSuite, NewFromUTF16) == 1 * sizeof(void*));
static_assert(offsetof(HostUnicodeStringSuite, Dispose) == 2 * sizeof(void*));
static_assert(offsetof(HostUnicodeStringSuite, GetUTF16) == 3 * sizeof(void*));
static_assert(offsetof(HostUnicodeStringSuite, Compare) == 13 * sizeof(void*));
static_assert(offsetof(HostUnicodeStringSuite, Length) == 16 * sizeof(void*));
static_assert(offsetof(HostUnicodeStringSuite, Find) == 20 * sizeof(void*));

// ---- "AI Menu Suite" 11: menu groups (by name) and the items in them (by key name).
inline constexpr const char* kHostMenuSuite = host::suite::kMenu;
inline constexpr int32_t kHostMenuSuiteVersion = 11;
// Item option: the owner gets "AI Menu"/"AI Update" before the menus are shown.
inline constexpr int32_t kHostMenuItemWantsUpdate = 1;
// Menu groups the host itself has from the start.
inline constexpr const char* kHostToolPalettesMenuGroup = "Tool Palettes";
inline constexpr const char* kHostWindowUtilitiesMenuGroup = "Window Utilities";
struct HostMenuSuite {
  // Adds the item `name` (unique among items) with the text to the group; the text is
  // copied. An unknown group answers kNotFound.
  HostErr (*AddMenuItem)(HostPluginRef self, const char* name, const char* group,
                         HostUnicodeString text, int32_t options,
                         HostMenuItemHandle* item);  // 0
  // Adds a group (unique name) to the host's menus.
  HostErr (*AddMenuGroup)(const char* name, int32_t options, HostMenuGroup* group);  // 1
  HostErr (*GetMenuItemKeyName)(HostMenuItemHandle item, const char** name);  // 2
  // Adds a group as the submenu of an item.
  HostErr (*AddMenuGroupAsSubMenu)(const char* name, int32_t options, HostMenuItemHandle item,
                                   HostMenuGroup* group);  // 3
  HostErr (*GetMenuItemPlugin)(HostMenuItemHandle item, HostPluginRef* plugin);  // 4
  HostErr (*GetMenuItemGroup)(HostMenuItemHandle item, HostMenuGroup* group);  // 5
  HostErr (*CountMenuItems)(int32_t* count);  // 6
  HostErr (*GetNthMenuItem)(int32_t n, HostMenuItemHandle* item);  // 7
  HostErr (*EnableItem)(HostMenuItemHandle item);  // 8
  HostErr (*DisableItem)(HostMenuItemHandle item);  // 9
  HostErr (*IsItemEnabled)(HostMenuItemHandle item, HostBool* enabled);  // 10
  HostErr (*CheckItem)(HostMenuItemHandle item, HostBool checked);  // 11
  HostErr (*IsItemChecked)(HostMenuItemHandle item, HostBool* checked);  // 12
  HostErr (*SetItemText)(HostMenuItemHandle item, HostUnicodeString text);  // 13
  // Makes a new string of the item's text; the caller disposes of it.
  HostErr (*GetItemText)(HostMenuItemHandle item, HostUnicodeString* text);  // 14
  // The host enables (action 1) or checks (action 2) the item by itself before the menus
  // show, with no message: on when the current document holds art of a type in
  // `inArtwork` (bit 1 << art type; -1 any) and none of `notInArtwork`, selected art of
  // a type in `selected` and none of `notSelected`, every condition of `ifTrue` holds
  // and none of `ifNotTrue` (kHostIf... bits). A mask of 0 asks nothing.
  HostErr (*UpdateMenuItemAutomatically)(HostMenuItemHandle item, int32_t action, int32_t inArtwork,
                                         int32_t notInArtwork, int32_t selected,
                                         int32_t notSelected, int32_t ifTrue,
                                         int32_t ifNotTrue);  // 15
  // Runs a command of the host (AI Command Manager Suite numbers) or of a menu item of a
  // module, as if chosen from the menus.
  HostErr (*InvokeMenuAction)(int32_t command);  // 16
  // Takes a module's item out of the menus; its handle is dead afterwards. An item that
  // opens a submenu, or an unknown handle, is refused (kBadParameter).
  HostErr (*RemoveMenuItem)(HostMenuItemHandle item);  // 17
  HostAppReservedProc reserved18[2];  // 18-19
  HostErr (*GetMenuGroupName)(HostMenuGroup group, const char** name);  // 20
  HostAppReservedProc reserved21[3];  // 21-23
  HostErr (*CountMenuGroups)(int32_t* count);  // 24
  HostErr (*GetNthMenuGroup)(int32_t n, HostMenuGroup* group);  // 25
};
static_assert(sizeof(HostMenuSuite) == 26 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, AddMenuItem) == 0 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, AddMenuGroup) == 1 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, GetMenuItemKeyName) == 2 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, RemoveMenuItem) == 17 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, AddMenuGroupAsSubMenu) == 3 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, GetMenuItemPlugin) == 4 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, GetMenuItemGroup) == 5 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, CountMenuItems) == 6 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, GetNthMenuItem) == 7 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, EnableItem) == 8 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, DisableItem) == 9 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, IsItemEnabled) == 10 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, CheckItem) == 11 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, IsItemChecked) == 12 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, SetItemText) == 13 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, GetItemText) == 14 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, UpdateMenuItemAutomatically) == 15 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, InvokeMenuAction) == 16 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, GetMenuGroupName) == 20 * sizeof(void*));
// Automatic menu update: actions and conditions.
inline constexpr int32_t kHostAutoEnable = 1, kHostAutoCheck = 2;
inline constexpr int32_t kHostIfLayerEditable = 0x1, kHostIfTextEditing = 0x2,
                         kHostIfSelection = 0x4, kHostIfDocumentOpen = 0x40,
                         kHostIfCMYKDocument = 0x80;
static_assert(offsetof(HostMenuSuite, CountMenuGroups) == 24 * sizeof(void*));
static_assert(offsetof(HostMenuSuite, GetNthMenuGroup) == 25 * sizeof(void*));

// ---- "AI Timer Suite" 5: periodic "AI Timer"/"AI Go" messages. Periods count host
// clock ticks of 1/60 s; the headless host's clock moves only when it is advanced
// (by the test or the scenario's idle and ticks commands).
inline constexpr const char* kHostTimerSuite = host::suite::kTimer;
inline constexpr int32_t kHostTimerSuiteVersion = 5;
struct HostTimerSuite {
  // A new timer is active and first due one period from now. A period of 0 fires on
  // every tick; a negative one answers kBadParameter.
  HostErr (*AddTimer)(HostPluginRef self, const char* name, int32_t period,
                      HostTimerHandle* timer);  // 0
  HostErr (*GetTimerName)(HostTimerHandle timer, const char** name);  // 1
  HostErr (*GetTimerActive)(HostTimerHandle timer, HostBool* active);  // 2
  // Activating a timer makes it due one period from now.
  HostErr (*SetTimerActive)(HostTimerHandle timer, HostBool active);  // 3
  HostErr (*GetTimerPeriod)(HostTimerHandle timer, int32_t* period);  // 4
  // The new period counts from now.
  HostErr (*SetTimerPeriod)(HostTimerHandle timer, int32_t period);  // 5
  HostErr (*GetTimerPlugin)(HostTimerHandle timer, HostPluginRef* plugin);  // 6
  HostErr (*CountTimers)(int32_t* count);  // 7
  HostErr (*GetNthTimer)(int32_t n, HostTimerHandle* timer);  // 8
};
static_assert(sizeof(HostTimerSuite) == 9 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, AddTimer) == 0 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, GetTimerName) == 1 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, GetTimerActive) == 2 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, SetTimerActive) == 3 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, GetTimerPeriod) == 4 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, SetTimerPeriod) == 5 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, GetTimerPlugin) == 6 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, CountTimers) == 7 * sizeof(void*));
static_assert(offsetof(HostTimerSuite, GetNthTimer) == 8 * sizeof(void*));

// ---- "AI Tool Suite" 19: tools in the host's toolbox, one of them selected.
inline constexpr const char* kHostToolSuite = host::suite::kTool;
inline constexpr int32_t kHostToolSuiteVersion = 19;
// Group and toolset references of a new tool: the number of an earlier tool, or this
// value for a new group or toolset.
inline constexpr int32_t kHostNewToolGroup = -2;
struct HostAddToolData {
  const char* title;  // null: the name
  const char* tooltip;  // null: the title
  int32_t iconId;
  int32_t darkIconId;
  int32_t sameGroupAs;  // tool number or kHostNewToolGroup
  int32_t sameToolsetAs;  // tool number or kHostNewToolGroup
};
struct HostToolSuite {
  // Adds the tool `name` (unique among tools). Tools are numbered from 0 in the order
  // they were added.
  HostErr (*AddTool)(HostPluginRef self, const char* name, const HostAddToolData* data,
                     int32_t options, HostToolHandle* tool);  // 0
  HostErr (*GetToolName)(HostToolHandle tool, const char** name);  // 1
  HostErr (*GetToolOptions)(HostToolHandle tool, int32_t* options);  // 2
  HostErr (*SetToolOptions)(HostToolHandle tool, int32_t options);  // 3
  HostErr (*GetToolPlugin)(HostToolHandle tool, HostPluginRef* plugin);  // 4
  // Null when no tool is selected.
  HostErr (*GetSelectedTool)(HostToolHandle* tool);  // 5
  // Makes the tool the selected one: "AI Tool"/"AI Deselect" to the owner of the tool
  // selected so far, "AI Tool"/"AI Select" to this tool's owner, then the broadcast of
  // "AI Effective Tool Changed Notifier". Selecting the selected tool changes nothing.
  HostErr (*SetSelectedTool)(HostToolHandle tool);  // 6
  HostErr (*CountTools)(int32_t* count);  // 7
  HostErr (*GetNthTool)(int32_t n, HostToolHandle* tool);  // 8
  HostErr (*GetToolTitle)(HostToolHandle tool, const char** title);  // 9
  HostErr (*SetToolTitle)(HostToolHandle tool, const char* title);  // 10
  HostErr (*GetToolNumberFromHandle)(HostToolHandle tool, int32_t* number);  // 11
  HostErr (*GetToolHandleFromNumber)(int32_t number, HostToolHandle* tool);  // 12
  // The Info-panel variables the tool shows (a list ended by -1; at most 16).
  HostErr (*SetToolInfoVars)(HostToolHandle tool, const int32_t* infoVars);  // 13
  // Values of the selected tool's Info-panel variables: `infoVars` ends with -1, each of
  // `values` points to a double. A variable the tool did not declare answers
  // kBadParameter and sets nothing.
  HostErr (*SetToolInfoVarValues)(const int32_t* infoVars, const void* const* values);  // 14
  // Tools by name, the host's own included ("Adobe Select Tool", "Adobe Direct Select
  // Tool", "Pen Tool", numbered from kHostOwnToolNumber; also by their titles "Selection
  // Tool", "Direct Selection Tool"). Selecting a host tool tells the module whose tool was
  // selected "AI Deselect".
  HostErr (*GetToolHandleFromName)(const char* name, HostToolHandle* tool);  // 15
  HostErr (*SetSelectedToolByName)(const char* name);  // 16
};
static_assert(sizeof(HostToolSuite) == 17 * sizeof(void*));
static_assert(offsetof(HostToolSuite, SetSelectedToolByName) == 16 * sizeof(void*));
inline constexpr int32_t kHostOwnToolNumber = 1000;
// Tool options.
inline constexpr int32_t kHostToolTracksCursor = 1;
inline constexpr int32_t kHostToolNoAutoScroll = 2;
inline constexpr int32_t kHostToolWantsBracketKeys = 32;
inline constexpr int32_t kHostToolHidden = 128;
// Info-panel variables.
inline constexpr int32_t kHostInfoDocX = 0, kHostInfoDocY = 1, kHostInfoWidth = 2,
                         kHostInfoHeight = 3, kHostInfoAngle = 4, kHostInfoDistance = 5;
static_assert(offsetof(HostToolSuite, AddTool) == 0 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetToolName) == 1 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetToolOptions) == 2 * sizeof(void*));
static_assert(offsetof(HostToolSuite, SetToolOptions) == 3 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetToolPlugin) == 4 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetSelectedTool) == 5 * sizeof(void*));
static_assert(offsetof(HostToolSuite, SetSelectedTool) == 6 * sizeof(void*));
static_assert(offsetof(HostToolSuite, CountTools) == 7 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetNthTool) == 8 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetToolTitle) == 9 * sizeof(void*));
static_assert(offsetof(HostToolSuite, SetToolTitle) == 10 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetToolNumberFromHandle) == 11 * sizeof(void*));
static_assert(offsetof(HostToolSuite, GetToolHandleFromNumber) == 12 * sizeof(void*));

// ---- Messages.
namespace hostmsg {
inline constexpr const char* kMenu = "AI Menu";
inline constexpr const char* kTimer = "AI Timer";
inline constexpr const char* kTool = "AI Tool";
inline constexpr const char* kGo = "AI Go";
inline constexpr const char* kUpdate = "AI Update";
inline constexpr const char* kSelect = "AI Select";
inline constexpr const char* kDeselect = "AI Deselect";
inline constexpr const char* kTrackCursor = "AI Track Cursor";
inline constexpr const char* kMouseDown = "AI Mouse Down";
inline constexpr const char* kMouseDrag = "AI Mouse Drag";
inline constexpr const char* kMouseUp = "AI Mouse Up";
inline constexpr const char* kDecreaseDiameter = "AI Decrease Diameter";
inline constexpr const char* kIncreaseDiameter = "AI Increase Diameter";
// A double click on the tool in the toolbox: the tool's options.
inline constexpr const char* kEditOptions = "AI Edit Options";
}  // namespace hostmsg

// "AI Menu"/"AI Go" and "AI Update": the item where a notifier message has its handle.
struct HostMenuItemMessage {
  HostMessageData d;
  HostMenuItemHandle menuItem;
};
// "AI Timer"/"AI Go".
struct HostTimerMessage {
  HostMessageData d;
  HostTimerHandle timer;
};
// The event behind a tool message: the modifier keys held, the cursor in view pixels,
// the host clock in ticks and the tablet pressure (1 for a mouse).
inline constexpr int32_t kHostShiftKey = 1, kHostAltKey = 2, kHostCtrlKey = 4, kHostSpaceKey = 8;
struct HostEvent {
  int32_t modifiers;
  HostViewPoint where;
  int64_t when;
  double pressure;
};
// The tablet pen behind a cursor message: pressure and the stylus wheel from 0 to 255
// (255 full), the tilt from upright from 0 to 90 degrees, the bearing (the direction the
// pen leans, -180 to 180 degrees) and the barrel rotation (0 to 359 degrees). A mouse
// gives full pressure and wheel and no tilt, bearing or rotation.
inline constexpr int16_t kHostPenFull = 255;
// The end of the tablet's pointer in use; "AI Tablet Pointer Type Changed Notifier" sends
// a pointer to the new one (int16_t) when the user changes it.
inline constexpr int16_t kHostTabletMouse = 0, kHostTabletPen = 1, kHostTabletCursor = 2,
                         kHostTabletEraser = 3;
struct HostPenValues {
  int16_t pressure, stylusWheel, tilt, bearing, rotation;
};
// "AI Tool"/"AI Select", "AI Deselect", "AI Track Cursor", "AI Mouse Down", "AI Mouse
// Drag", "AI Mouse Up", "AI Decrease Diameter", "AI Increase Diameter": the tool, and for
// the cursor messages the cursor in artwork coordinates, the event and the pen.
struct HostToolMessage {
  HostMessageData d;
  HostToolHandle tool;
  HostRealPoint cursor;
  HostEvent event;
  HostPenValues pen;
};
