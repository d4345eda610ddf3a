// The host's user-interface suites, as tables of functions acquired by name and version
// through the basic suite: alerts, expression evaluation and the UI scale ("AI User
// Suite"), host panels and their flyout menus, the theme colours, the modal parent, the
// runtime version and the preference store. Positions in each table are part of the
// interface: never reorder. Positions that the host offers nobody are filled with an
// entry that answers kUnimplemented.
//
// Host texts (the SDK's Unicode strings) travel as NUL-terminated UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/HostTypes.h"
#include "host/Notifiers.h"

struct HostPanelRec;
using HostPanelRef = HostPanelRec*;
struct HostFlyoutMenuRec;
using HostFlyoutMenuRef = HostFlyoutMenuRec*;
struct HostCursorManagerRec;
using HostCursorManagerRef = HostCursorManagerRec*;

using HostReservedProc = HostErr (*)();

// Options of the expression evaluation (AI User Suite position 49).
struct HostEvaluateOptions {
  int32_t units;  // ADM unit code of the field
  double lowerBound;
  double upperBound;
  double reserved;
  int32_t flags;
};

// "AI User Suite" 18.
inline constexpr const char* kHostUserSuite = host::suite::kUser;
inline constexpr int32_t kHostUserSuiteVersion = 18;
struct HostUnicodeStringRec;

// A module's generator of automatic names: the host proposes "<base name> <n>" for n from
// `nextIndex` on in steps of `increment`, the base cut so that the whole fits in
// `maximumLength` UTF-16 units, and asks `hasName` about each; the first candidate it
// answers free is the name, and `nextIndex` moves past it. A module keeps its own data
// beside the structure (the callback gets the structure back).
struct HostAutoNameGenerator;
using HostAutoNameCheckProc = HostErr (*)(HostAutoNameGenerator* generator,
                                          HostUnicodeStringRec* candidate, HostBool* taken);
struct HostAutoNameGenerator {
  int32_t maximumLength;
  int32_t nextIndex;
  HostUnicodeStringRec* baseName;
  int32_t increment;
  HostAutoNameCheckProc hasName;
};
struct HostUserSuite {
  // The progress of a long operation: whether the user asked to cancel, the position
  // (current of max), the text shown, and closing it.
  HostBool (*Cancel)();  // 0
  void (*UpdateProgress)(int32_t current, int32_t max);  // 1
  void (*SetProgressText)(HostUnicodeStringRec* text);  // 2
  void (*CloseProgress)();  // 3
  // A number as the user's locale writes it, with `precision` decimals (0 to 10).
  HostErr (*RealToString)(double value, int16_t precision, HostUnicodeStringRec* text);  // 4
  // A distance (in points) in the document's ruler units, with the unit's abbreviation.
  HostErr (*RealToDistance)(double value, int16_t precision, HostUnicodeStringRec* text);  // 5
  // The generator's next free name into `name` (kBadParameter for a generator without a
  // base name or test, a length below 1 or an increment below 1; the test's own error
  // ends the search with it; kCantHappen when 100000 candidates were all taken).
  HostErr (*NextAutoName)(HostAutoNameGenerator* generator, HostUnicodeStringRec* name);  // 6
  HostReservedProc reserved7[36];  // 7-42
  // The host clock in ticks of 1/60 s (the one the timers run on), wrapping at 2^32.
  uint32_t (*GetClockTicks)();  // 43
  int32_t (*QuestionAlert)(const char16_t* text);  // 44: 0, 1, 2 or other
  HostReservedProc reserved45;  // 45
  HostErr (*ErrorAlert)(const char16_t* text);  // 46
  HostErr (*MessageAlert)(const char16_t* text);  // 47
  HostReservedProc reserved48;  // 48
  // result: UTF-16 text of the evaluated value (host-owned, valid until the next call).
  HostErr (*EvaluateExpression)(const char16_t* text, const HostEvaluateOptions* options,
                                const char16_t** result, HostBool* changed,
                                double* value);  // 49
  HostReservedProc reserved50[2];  // 50-51
  HostErr (*CreateCursorResourceMgr)(HostPluginRef plugin,
                                     HostCursorManagerRef* manager);  // 52
  // Makes a cursor resource of a plug-in module the current cursor: the module's
  // "IDToFile" table names the picture of the id ("<id>.svg" or "<id>.png"), which must be
  // one of the module's resources. An id the module has no cursor for is refused and the
  // current cursor stays.
  HostErr (*SetCursor)(int32_t cursorId, HostAccessRef access);  // 53: the module's access
  HostErr (*SetSVGCursor)(int32_t cursorId,
                          HostCursorManagerRef manager);  // 54: its cursor resource manager
  HostErr (*DisposeCursorResourceMgr)(HostCursorManagerRef manager);  // 55
  HostReservedProc reserved56[3];  // 56-58
  double (*GetUIScaleFactor)();  // 59
};
static_assert(sizeof(HostUserSuite) == 60 * sizeof(void*));
static_assert(offsetof(HostUserSuite, RealToDistance) == 5 * sizeof(void*));
static_assert(offsetof(HostUserSuite, GetClockTicks) == 43 * sizeof(void*));
static_assert(offsetof(HostUserSuite, QuestionAlert) == 44 * sizeof(void*));
static_assert(offsetof(HostUserSuite, ErrorAlert) == 46 * sizeof(void*));
static_assert(offsetof(HostUserSuite, MessageAlert) == 47 * sizeof(void*));
static_assert(offsetof(HostUserSuite, EvaluateExpression) == 49 * sizeof(void*));
static_assert(offsetof(HostUserSuite, CreateCursorResourceMgr) == 52 * sizeof(void*));
static_assert(offsetof(HostUserSuite, SetCursor) == 53 * sizeof(void*));
static_assert(offsetof(HostUserSuite, SetSVGCursor) == 54 * sizeof(void*));
static_assert(offsetof(HostUserSuite, DisposeCursorResourceMgr) == 55 * sizeof(void*));
static_assert(offsetof(HostUserSuite, GetUIScaleFactor) == 59 * sizeof(void*));

// "AI Panel Suite" 4: host panels that carry a plug-in's window.
inline constexpr const char* kHostPanelSuite = host::suite::kPanel;
inline constexpr int32_t kHostPanelSuiteVersion = 4;
using HostPanelFlyoutMenuProc = void (*)(HostPanelRef panel, uint32_t item);
using HostPanelFlyoutPreVisibilityProc = void (*)(HostPanelRef panel);
using HostPanelVisibilityProc = void (*)(HostPanelRef panel, HostBool shown);
using HostPanelSizeProc = void (*)(HostPanelRef panel);
using HostPanelStateProc = void (*)(HostPanelRef panel, int16_t state);
struct HostPanelSuite {
  HostErr (*Create)(HostPluginRef plugin, const char16_t* id, const char16_t* title,
                    int16_t stateCount, double minWidth, double minHeight, HostBool resizable,
                    HostFlyoutMenuRef menu, void* userData, HostPanelRef* panel);  // 0
  HostErr (*Destroy)(HostPanelRef panel);  // 1
  HostErr (*GetPlatformWindow)(HostPanelRef panel, void** window);  // 2
  HostErr (*Show)(HostPanelRef panel, HostBool show);  // 3
  HostErr (*IsShown)(HostPanelRef panel, HostBool* shown);  // 4
  HostErr (*GetUserData)(HostPanelRef panel, void** userData);  // 5
  HostErr (*SetUserData)(HostPanelRef panel, void* userData);  // 6
  HostErr (*SetTitle)(HostPanelRef panel, const char16_t* title);  // 7
  // Copies the title (cut to capacity - 1 units and terminated).
  HostErr (*GetTitle)(HostPanelRef panel, char16_t* buffer, int32_t capacity);  // 8
  HostErr (*GetID)(HostPanelRef panel, char16_t* buffer, int32_t capacity);  // 9
  // Each list: a 32-bit count followed by that many 32-bit picture ids.
  HostErr (*SetIcons)(HostPanelRef panel, const void* lightList, const void* darkList);  // 10
  HostErr (*SetSize)(HostPanelRef panel, double width, double height);  // 11
  HostErr (*GetSize)(HostPanelRef panel, double* width, double* height);  // 12
  HostErr (*SetMinSize)(HostPanelRef panel, double width, double height);  // 13
  HostErr (*GetMinSize)(HostPanelRef panel, double* width, double* height);  // 14
  HostErr (*SetMaxSize)(HostPanelRef panel, double width, double height);  // 15
  HostErr (*GetMaxSize)(HostPanelRef panel, double* width, double* height);  // 16
  HostReservedProc reserved17[2];  // 17-18
  // Resizes the panel as the plug-in asks; the size handler runs as for a user's resize.
  HostErr (*Resize)(HostPanelRef panel, double width, double height);  // 19
  HostReservedProc reserved20[2];  // 20-21
  HostErr (*SetValueA)(HostPanelRef panel, int16_t value);  // 22
  HostErr (*GetValueA)(HostPanelRef panel, int16_t* value);  // 23
  HostErr (*SetValueB)(HostPanelRef panel, int16_t value);  // 24
  HostErr (*GetValueB)(HostPanelRef panel, int16_t* value);  // 25
  HostErr (*SetVerticalResizeIncrement)(HostPanelRef panel, double increment);  // 26
  HostErr (*GetVerticalResizeIncrement)(HostPanelRef panel, double* increment);  // 27
  HostErr (*SetFlyoutMenu)(HostPanelRef panel, HostFlyoutMenuRef menu);  // 28
  HostErr (*GetFlyoutMenu)(HostPanelRef panel, HostFlyoutMenuRef* menu);  // 29
  HostReservedProc reserved30[3];  // 30-32
  HostErr (*SetFlyoutMenuPreVisibilityProc)(HostPanelRef panel,
                                            HostPanelFlyoutPreVisibilityProc proc);  // 33
  HostErr (*SetFlyoutMenuProc)(HostPanelRef panel, HostPanelFlyoutMenuProc proc);  // 34
  HostErr (*SetVisibilityChangedProc)(HostPanelRef panel, HostPanelVisibilityProc proc);  // 35
  HostErr (*SetSizeChangedProc)(HostPanelRef panel, HostPanelSizeProc proc);  // 36
  HostErr (*SetStateChangedProc)(HostPanelRef panel, HostPanelStateProc proc);  // 37
};
static_assert(sizeof(HostPanelSuite) == 38 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, Create) == 0 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, Destroy) == 1 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetPlatformWindow) == 2 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, Show) == 3 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, IsShown) == 4 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetUserData) == 5 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetUserData) == 6 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetTitle) == 7 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetTitle) == 8 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetID) == 9 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetIcons) == 10 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetSize) == 11 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetSize) == 12 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetMinSize) == 13 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetMinSize) == 14 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetMaxSize) == 15 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetMaxSize) == 16 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, Resize) == 19 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetValueA) == 22 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetValueA) == 23 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetValueB) == 24 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetValueB) == 25 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetVerticalResizeIncrement) == 26 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetVerticalResizeIncrement) == 27 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetFlyoutMenu) == 28 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, GetFlyoutMenu) == 29 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetFlyoutMenuPreVisibilityProc) == 33 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetFlyoutMenuProc) == 34 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetVisibilityChangedProc) == 35 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetSizeChangedProc) == 36 * sizeof(void*));
static_assert(offsetof(HostPanelSuite, SetStateChangedProc) == 37 * sizeof(void*));

// "AI Runtime Suite" 13.
inline constexpr const char* kHostRuntimeSuite = host::suite::kRuntime;
inline constexpr int32_t kHostRuntimeSuiteVersion = 13;
struct HostRuntimeSuite {
  HostErr (*GetAppName)(const char** name);  // 0
  HostReservedProc reserved1[10];  // 1-10
  HostErr (*GetAppMajorVersion)(int32_t* major);  // 11
  HostErr (*GetAppMinorVersion)(int32_t* minor);  // 12
};
static_assert(sizeof(HostRuntimeSuite) == 13 * sizeof(void*));
static_assert(offsetof(HostRuntimeSuite, GetAppName) == 0 * sizeof(void*));
static_assert(offsetof(HostRuntimeSuite, GetAppMajorVersion) == 11 * sizeof(void*));
static_assert(offsetof(HostRuntimeSuite, GetAppMinorVersion) == 12 * sizeof(void*));

// "AI User Interface Theme Suite" 2.
inline constexpr const char* kHostThemeSuite = host::suite::kUserInterfaceTheme;
inline constexpr int32_t kHostThemeSuiteVersion = 2;
struct HostThemeColor {
  double alpha, red, green, blue;
};
struct HostThemeSuite {
  // context: 0 dialogs, 1 panels; index: 0 face, 1 text, 2 focus, 3 field text, 4 field
  // background. Writes four doubles (alpha, red, green, blue).
  HostErr (*GetUIComponentColor)(int32_t context, int32_t index, HostThemeColor* color);  // 0
  HostBool (*IsDarkUI)();  // 1
};
static_assert(sizeof(HostThemeSuite) == 2 * sizeof(void*));
static_assert(offsetof(HostThemeSuite, GetUIComponentColor) == 0 * sizeof(void*));
static_assert(offsetof(HostThemeSuite, IsDarkUI) == 1 * sizeof(void*));

// "AI Panel Flyout Menu Suite" 2.
inline constexpr const char* kHostFlyoutMenuSuite = host::suite::kPanelFlyoutMenu;
inline constexpr int32_t kHostFlyoutMenuSuiteVersion = 2;
// Items are named by a 32-bit item ID that the plug-in gives them; a few operations take a
// 0-based position instead.
struct HostFlyoutMenuSuite {
  HostErr (*Create)(HostFlyoutMenuRef* menu);  // 0
  HostErr (*Destroy)(HostFlyoutMenuRef menu);  // 1
  HostErr (*CountItems)(HostFlyoutMenuRef menu, uint32_t* count);  // 2
  HostErr (*AppendItem)(HostFlyoutMenuRef menu, uint32_t item, const char16_t* text);  // 3
  HostErr (*RemoveAllItems)(HostFlyoutMenuRef menu);  // 4
  // Inserts in front of the item `before`.
  HostErr (*InsertItem)(HostFlyoutMenuRef menu, uint32_t before, uint32_t item,
                        const char16_t* text);  // 5
  HostErr (*InsertSeparator)(HostFlyoutMenuRef menu, uint32_t before, uint32_t item);  // 6
  HostErr (*RemoveItem)(HostFlyoutMenuRef menu, uint32_t item);  // 7
  HostErr (*SetItemEnabled)(HostFlyoutMenuRef menu, uint32_t item, HostBool enabled);  // 8
  HostErr (*GetItemEnabled)(HostFlyoutMenuRef menu, uint32_t item, HostBool* enabled);  // 9
  HostErr (*SetItemMark)(HostFlyoutMenuRef menu, uint32_t item, int32_t mark);  // 10: 0 or 1
  HostErr (*GetItemMark)(HostFlyoutMenuRef menu, uint32_t item, int32_t* mark);  // 11
  HostErr (*SetItemText)(HostFlyoutMenuRef menu, uint32_t item, const char16_t* text);  // 12
  HostErr (*AppendSeparator)(HostFlyoutMenuRef menu, uint32_t item);  // 13
  HostErr (*IsSeparatorAt)(HostFlyoutMenuRef menu, uint32_t position, HostBool* separator);  // 14
  HostErr (*GetItemIDAt)(HostFlyoutMenuRef menu, uint32_t position, uint32_t* item);  // 15
  // A menu attached to an item opens from it and belongs to it from then on: it goes when
  // the item is removed, the menu cleared or destroyed, or another submenu is attached.
  // A menu attached elsewhere already, the menu itself or one that holds it is refused.
  HostErr (*SetItemSubmenu)(HostFlyoutMenuRef menu, uint32_t item,
                            HostFlyoutMenuRef submenu);  // 16
  HostErr (*GetItemSubmenu)(HostFlyoutMenuRef menu, uint32_t item,
                            HostFlyoutMenuRef* submenu);  // 17: null when it has none
  HostErr (*SetItemIDAt)(HostFlyoutMenuRef menu, uint32_t position, uint32_t item);  // 18
};
static_assert(sizeof(HostFlyoutMenuSuite) == 19 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, Create) == 0 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, Destroy) == 1 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, CountItems) == 2 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, AppendItem) == 3 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, RemoveAllItems) == 4 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, InsertItem) == 5 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, InsertSeparator) == 6 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, RemoveItem) == 7 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, SetItemEnabled) == 8 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, GetItemEnabled) == 9 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, SetItemMark) == 10 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, GetItemMark) == 11 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, SetItemText) == 12 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, AppendSeparator) == 13 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, IsSeparatorAt) == 14 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, GetItemIDAt) == 15 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, SetItemSubmenu) == 16 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, GetItemSubmenu) == 17 * sizeof(void*));
static_assert(offsetof(HostFlyoutMenuSuite, SetItemIDAt) == 18 * sizeof(void*));

// "AI Preference Suite" 7: the host's preference store (prefix, suffix) -> value.
inline constexpr const char* kHostPreferenceSuite = host::suite::kPreference;
inline constexpr int32_t kHostPreferenceSuiteVersion = 7;
// Values are typed: a getter answers the stored value of its own type only; a key that
// is missing, or holds another type, answers kNotFound and leaves `*value` as it was (the
// caller's default stays). A null prefix is the host's own ("application") preferences,
// which start with the host's defaults (qxhost::ui::hostPreferenceDefaults).
struct HostPrefPoint {
  double h, v;
};
struct HostPrefRect {
  double left, top, right, bottom;
};
struct HostPreferenceSuite {
  HostErr (*GetBooleanPreference)(const char* prefix, const char* suffix, HostBool* value);  // 0
  HostErr (*PutBooleanPreference)(const char* prefix, const char* suffix, HostBool value);  // 1
  HostErr (*GetIntegerPreference)(const char* prefix, const char* suffix, int32_t* value);  // 2
  HostErr (*PutIntegerPreference)(const char* prefix, const char* suffix, int32_t value);  // 3
  HostErr (*GetRealPreference)(const char* prefix, const char* suffix, double* value);  // 4
  HostErr (*PutRealPreference)(const char* prefix, const char* suffix, double value);  // 5
  HostErr (*RemovePreference)(const char* prefix, const char* suffix);  // 6
  // UTF-8 text: `len` receives the length without terminator; a null buffer only asks for
  // it; a buffer too small receives what fits and the call answers kBadParameter.
  HostErr (*GetStringPreference)(const char* prefix, const char* suffix, char* buffer,
                                 size_t capacity, size_t* len);  // 7
  HostErr (*PutStringPreference)(const char* prefix, const char* suffix, const char* value);  // 8
  HostErr (*GetUnicodeStringPreference)(const char* prefix, const char* suffix,
                                        const char16_t** value);  // 9: host-owned
  HostErr (*PutUnicodeStringPreference)(const char* prefix, const char* suffix,
                                        const char16_t* value);  // 10
  HostErr (*GetPointPreference)(const char* prefix, const char* suffix,
                                HostPrefPoint* value);  // 11
  HostErr (*PutPointPreference)(const char* prefix, const char* suffix, HostPrefPoint value);  // 12
  HostErr (*GetRectPreference)(const char* prefix, const char* suffix, HostPrefRect* value);  // 13
  HostErr (*PutRectPreference)(const char* prefix, const char* suffix, HostPrefRect value);  // 14
  HostErr (*GetFilePathPreference)(const char* prefix, const char* suffix,
                                   HostFilePath value);  // 15
  HostErr (*PutFilePathPreference)(const char* prefix, const char* suffix,
                                   HostFilePath value);  // 16
  // Whether the key exists, and the type it holds (see qxhost::ui::PreferenceType).
  HostErr (*GetPreferenceType)(const char* prefix, const char* suffix, int32_t* type);  // 17
  // Raw blocks of bytes (a record stored whole). The getter copies only a block stored
  // with exactly `size` bytes; any other size answers kBadParameter and leaves the
  // caller's bytes alone, as a missing key (kNotFound) does.
  HostErr (*GetBlockPreference)(const char* prefix, const char* suffix, void* buffer,
                                size_t size);  // 18
  HostErr (*PutBlockPreference)(const char* prefix, const char* suffix, const void* block,
                                size_t size);  // 19
};
static_assert(sizeof(HostPreferenceSuite) == 20 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, GetBooleanPreference) == 0 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, PutBooleanPreference) == 1 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, GetIntegerPreference) == 2 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, PutIntegerPreference) == 3 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, GetRealPreference) == 4 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, PutRealPreference) == 5 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, RemovePreference) == 6 * sizeof(void*));
static_assert(offsetof(HostPreferenceSuite, GetBlockPreference) == 18 * sizeof(void*));

// "AI Modal Parent Suite" 2: the window that the host treats as the running modal dialog.
inline constexpr const char* kHostModalParentSuite = host::suite::kModalParent;
inline constexpr int32_t kHostModalParentSuiteVersion = 2;
struct HostModalParentSuite {
  HostErr (*SetModalParent)(void* const* window);  // 0
  HostErr (*ClearModalParent)();  // 1
};
static_assert(sizeof(HostModalParentSuite) == 2 * sizeof(void*));
static_assert(offsetof(HostModalParentSuite, SetModalParent) == 0 * sizeof(void*));
static_assert(offsetof(HostModalParentSuite, ClearModalParent) == 1 * sizeof(void*));
