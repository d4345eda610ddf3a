// Controls of the Windows stand-in that have no Windows counterpart: the clock that
// timers run on, the keyboard and mouse as a user would drive them, the screen, and
// pictures of windows. Used by tests and by the headless host.
#pragma once

#include <windows.h>

// ---- clock
// By default GetTickCount and timers follow the real monotonic clock. In manual mode the
// clock stands still and moves only by qxwinAdvanceClock; timers fall due on it.
QXWIN_FN void qxwinSetManualClock(BOOL manual);
QXWIN_FN void qxwinAdvanceClock(DWORD milliseconds);

// ---- keyboard
// Sets the state that GetKeyState/GetAsyncKeyState report. `toggled` is the low bit
// (Caps Lock and the like).
QXWIN_FN void qxwinSetKeyState(int virtKey, BOOL down);
QXWIN_FN void qxwinSetKeyToggle(int virtKey, BOOL toggled);
// Presses or releases a key as the user would: updates the key state and posts
// WM_KEYDOWN/WM_KEYUP (WM_SYSKEYDOWN/UP while Alt is down) to the focus window's thread.
QXWIN_FN BOOL qxwinInjectKey(int virtKey, BOOL down);

// ---- mouse
// Moves the mouse to the screen point and, for button messages, presses or releases the
// button there. `message` is WM_MOUSEMOVE, WM_LBUTTONDOWN ... WM_MBUTTONUP or
// WM_MOUSEWHEEL (wheelDelta used). The message goes to the capture window or to the
// window under the point, in its client coordinates, through its thread's queue; leaving a
// window that asked for TrackMouseEvent posts its WM_MOUSELEAVE. Button state and Shift/
// Control go into wParam from the key state. FALSE when no window receives it.
QXWIN_FN BOOL qxwinInjectMouse(UINT message, int screenX, int screenY, int wheelDelta);

// ---- menus
// The user's next choice in a menu shown by TrackPopupMenu(Ex): the command id to choose,
// or 0 to dismiss. Each call arranges one choice; they are used in order. A menu shown with
// nothing arranged is dismissed. The hook, when set, is told of every menu shown (its
// handle and the screen point) before the choice is made, and may arrange it.
QXWIN_FN void qxwinChooseMenuItem(UINT commandId);
// Takes back the choices arranged and not yet used by a menu; answers how many there were.
QXWIN_FN UINT qxwinForgetMenuChoices(void);
typedef void (*QXWIN_MENU_HOOK)(HMENU menu, POINT screen, void* context);
QXWIN_FN void qxwinSetMenuHook(QXWIN_MENU_HOOK hook, void* context);

// ---- waiting
// The hook, when set, is called by GetMessage on any thread before it waits on an empty
// queue; `noEnd` says that no timer falls due (or the clock is manual), so that only
// another thread could end the wait. It may post or send what a user would do; TRUE makes
// GetMessage look at the queue again, FALSE lets it wait as before. A headless user
// answers modal loops through it.
typedef BOOL (*QXWIN_IDLE_HOOK)(void* context, BOOL noEnd);
QXWIN_FN void qxwinSetIdleHook(QXWIN_IDLE_HOOK hook, void* context);

// ---- screen
typedef struct QXWIN_MONITOR_DESC {
  RECT rcMonitor;
  RECT rcWork;
} QXWIN_MONITOR_DESC;
// Replaces the monitors; the first one is the primary. Default: one 1920 x 1080 monitor
// with a work area of 1920 x 1040. FALSE for count < 1.
QXWIN_FN BOOL qxwinSetMonitors(const QXWIN_MONITOR_DESC* monitors, int count);
// Dots per inch of the screen (LOGPIXELSX/Y); default 96.
QXWIN_FN void qxwinSetScreenDpi(int dpi);

// ---- pictures
// Paints the window and its visible children afresh (WM_ERASEBKGND and WM_PAINT into an
// offscreen picture) and writes the window's rectangle as a PNG file. FALSE on failure.
QXWIN_FN BOOL qxwinSaveWindowPNG(HWND hwnd, const char* path);
// Writes the bitmap (as selected into memory DCs or made by CreateDIBSection) as PNG.
QXWIN_FN BOOL qxwinSaveBitmapPNG(HBITMAP bitmap, const char* path);

// ---- resources
// One embedded resource of a module, as the resource build step generates them.
typedef struct QXWIN_RESOURCE {
  const char* type;  // "#<n>" for numeric types (6 string table, 4 menu), else the type name
  const char* name;  // "#<n>" for numeric names, else the name
  const unsigned char* data;
  unsigned long size;
} QXWIN_RESOURCE;
// Registers the resources of the module that contains `addressInModule` (module handle
// = base address of that shared object). Called by the generated resource source.
QXWIN_FN void qxwinRegisterResources(const void* addressInModule, const QXWIN_RESOURCE* resources,
                                     int count);
QXWIN_FN void qxwinUnregisterResources(const void* addressInModule);

// The module handle of the shared object (or executable) that holds the address.
QXWIN_FN HMODULE qxwinModuleFromAddress(const void* address);

#ifdef __cplusplus
// The module handle of the module that compiles this call (hidden inline: one per module).
inline HMODULE qxwinThisModule() {
  static const char anchor = 0;
  return qxwinModuleFromAddress(&anchor);
}
#endif

// ---- shell
// The requests ShellExecuteW received since the last call, one line each as UTF-8:
// "<verb>\t<file>\t<parameters>\t<show command>". Written into `buffer` (terminated,
// cut at `capacity`); answers the full length.
QXWIN_FN size_t qxwinTakeShellRequests(char* buffer, size_t capacity);

// ---- drawn texts
// The texts GDI+ DrawString drew since the last call (the latest 64 KiB at most), one line
// each as UTF-8; written and answered as qxwinTakeShellRequests does.
QXWIN_FN size_t qxwinTakeDrawnTexts(char* buffer, size_t capacity);

// ---- known folders and file dialogs
// The user's application-data folder (roaming and local) that SHGetKnownFolderPath
// answers; null goes back to the environment ($APPDATA, $XDG_CONFIG_HOME, $HOME/.config).
QXWIN_FN void qxwinSetAppDataFolder(LPCWSTR path);
// The user's next answer in a file dialog (GetOpenFileNameW, GetSaveFileNameW): a full
// path, or null to cancel. Answers are used in order; a dialog with none left cancels.
QXWIN_FN void qxwinQueueFileDialogAnswer(LPCWSTR path);
// One answer choosing several items at once (the common item dialog with
// FOS_ALLOWMULTISELECT; any other dialog refuses it as "several"); no paths is a cancel.
QXWIN_FN void qxwinQueueFileDialogAnswers(const LPCWSTR* paths, size_t count);
// Forgets the queued answers.
QXWIN_FN void qxwinClearFileDialogAnswers(void);
// The file dialogs shown since the last call, one line each as UTF-8:
// "<open|save>\t<title>\t<filter, its strings joined by '|'>\t<initial file name>\t
// <default extension>\t<flags in hexadecimal>\t<outcome>" where the outcome is the chosen
// path, "cancel" or "error <code>". Before it, a name the dialog refused adds a line
// "refused <path> (<reason>)" and an overwrite question a line "overwrite <path>".
// The common item dialog's line is "item\t<title>\t<options in hexadecimal>\t<outcome>\t
// <OK label>\t<filters, each name:patterns, joined by '|'>\t<owner window in hexadecimal,
// 0 for none>", several chosen paths joined by " | " in the outcome.
// Written into `buffer` (terminated, cut at `capacity`); answers the full length.
QXWIN_FN size_t qxwinTakeFileDialogLog(char* buffer, size_t capacity);
