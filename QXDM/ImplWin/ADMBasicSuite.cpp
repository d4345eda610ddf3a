// The ADM Basic suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include <string>

#include "QXDM/Cursors.h"
#include "QXDM/ImageTable.h"
#include "QXDM/NativeMenu.h"
#include "QXDM/PlatformText.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "QXDM/Units.h"
#include "QXDM/WideText.h"

namespace {

// ---- positions not offered
[[noreturn]] void GetScreenDimensions() {
  // The function is [[noreturn]], so QXDM_NOT_IMPLEMENTED must not fall through to the closing
  // brace: coming back from a noreturn function is undefined behaviour. The stub reads no
  // arguments and is here to fill its position in sTable.
  QXDM_NOT_IMPLEMENTED(GetScreenDimensions, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void EnableToolTips() {
  QXDM_NOT_IMPLEMENTED(EnableToolTips, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void AreToolTipsEnabled() {
  QXDM_NOT_IMPLEMENTED(AreToolTipsEnabled, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void StandardGetFileDialog() {
  QXDM_NOT_IMPLEMENTED(StandardGetFileDialog, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void StandardGetFileDialogW() {
  QXDM_NOT_IMPLEMENTED(StandardGetFileDialogW, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void StandardGetDirectoryDialog() {
  QXDM_NOT_IMPLEMENTED(StandardGetDirectoryDialog, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void StandardGetDirectoryDialogW() {
  QXDM_NOT_IMPLEMENTED(StandardGetDirectoryDialogW, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void StandardPutFileDialog() {
  QXDM_NOT_IMPLEMENTED(StandardPutFileDialog, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void StandardPutFileDialogW() {
  QXDM_NOT_IMPLEMENTED(StandardPutFileDialogW, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void ChooseColor() { QXDM_NOT_IMPLEMENTED(ChooseColor, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void SetAppUnits() { QXDM_NOT_IMPLEMENTED(SetAppUnits, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void GetAppUnits() { QXDM_NOT_IMPLEMENTED(GetAppUnits, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void SetNumbersArePoints() {
  QXDM_NOT_IMPLEMENTED(SetNumbersArePoints, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetNumbersArePoints() {
  QXDM_NOT_IMPLEMENTED(GetNumbersArePoints, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetDefaultIncrements() {
  QXDM_NOT_IMPLEMENTED(SetDefaultIncrements, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetDefaultIncrements() {
  QXDM_NOT_IMPLEMENTED(GetDefaultIncrements, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void AboutBox() { QXDM_NOT_IMPLEMENTED(AboutBox, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void AboutBoxW() { QXDM_NOT_IMPLEMENTED(AboutBoxW, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void AreToolTipsSticky() {
  QXDM_NOT_IMPLEMENTED(AreToolTipsSticky, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetToolTipDelays() {
  QXDM_NOT_IMPLEMENTED(GetToolTipDelays, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetWindowUIMode() {
  QXDM_NOT_IMPLEMENTED(SetWindowUIMode, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetWindowUIMode() {
  QXDM_NOT_IMPLEMENTED(GetWindowUIMode, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetUIBrightness() {
  QXDM_NOT_IMPLEMENTED(SetUIBrightness, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetUIBrightness() {
  QXDM_NOT_IMPLEMENTED(GetUIBrightness, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetUsePersistentPaletteDrawers() {
  QXDM_NOT_IMPLEMENTED(SetUsePersistentPaletteDrawers, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetUsePersistentPaletteDrawers() {
  QXDM_NOT_IMPLEMENTED(GetUsePersistentPaletteDrawers, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetUseUIAnimations() {
  QXDM_NOT_IMPLEMENTED(SetUseUIAnimations, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetUseUIAnimations() {
  QXDM_NOT_IMPLEMENTED(GetUseUIAnimations, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetDocumentAreaBounds() {
  QXDM_NOT_IMPLEMENTED(GetDocumentAreaBounds, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void GetPaletteLayoutBounds() {
  QXDM_NOT_IMPLEMENTED(GetPaletteLayoutBounds, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void PluginAboutBox() {
  QXDM_NOT_IMPLEMENTED(PluginAboutBox, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void PluginAboutBoxW() {
  QXDM_NOT_IMPLEMENTED(PluginAboutBoxW, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetAlertButtonText() {
  QXDM_NOT_IMPLEMENTED(SetAlertButtonText, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetAlertButtonTextW() {
  QXDM_NOT_IMPLEMENTED(SetAlertButtonTextW, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void ShowToolTip() { QXDM_NOT_IMPLEMENTED(ShowToolTip, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void ShowToolTipW() {
  QXDM_NOT_IMPLEMENTED(ShowToolTipW, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void HideToolTip() { QXDM_NOT_IMPLEMENTED(HideToolTip, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void GetLastADMError() {
  QXDM_NOT_IMPLEMENTED(GetLastADMError, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void SetAppFPS() { QXDM_NOT_IMPLEMENTED(SetAppFPS, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void GetAppFPS() { QXDM_NOT_IMPLEMENTED(GetAppFPS, "QXDM/ImplWin/ADMBasicSuite"); }
[[noreturn]] void LightweightErrorAlert() {
  QXDM_NOT_IMPLEMENTED(LightweightErrorAlert, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void LightweightErrorAlertW() {
  QXDM_NOT_IMPLEMENTED(LightweightErrorAlertW, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void LookUpZString() {
  QXDM_NOT_IMPLEMENTED(LookUpZString, "QXDM/ImplWin/ADMBasicSuite");
}
[[noreturn]] void LookUpZStringW() {
  QXDM_NOT_IMPLEMENTED(LookUpZStringW, "QXDM/ImplWin/ADMBasicSuite");
}

// ---- operations

const HostUserSuite* userSuite() { return QXDM::hostSuites().user; }

// Text for the host: narrow text is in the system code page; null is the empty text.
std::u16string hostText(const char* text) { return QXDM::widenPlatformText(text); }
std::u16string hostText(const char16_t* text) {
  return text ? std::u16string(text) : std::u16string();
}

// The string resource `index` places after `stringID`: resources are numbered 0 to 65535,
// and the sum is taken wide so that no pair of arguments overflows.
bool indexedStringId(int32_t stringID, int32_t index, UINT& id) {
  // Only one operand is widened by hand; the other follows by the usual conversions, so the
  // addition itself is done in 64 bits. 65535 plus 1 gives 65536 and is refused, while -1 plus 1
  // gives 0 and is accepted. When refused, id keeps the value it had.
  const int64_t n = int64_t{stringID} + index;
  if (n < 0 || n > 0xFFFF) return false;
  id = static_cast<UINT>(n);
  return true;
}

// Reads a string from the plugin's own module, not from this one. The result is 0 on success and
// kADMBadParameterErr for everything else, so a caller can't tell a bad buffer from a string that
// doesn't exist.
ADMErr GetIndexString(HostPluginRef plugin, int32_t stringID, int32_t index, char* buffer,
                      int32_t capacity) {
  HMODULE module = QXDM::pluginModule(plugin);
  UINT id = 0;
  // indexedStringId stands last because it also fills id; by the time LoadStringA runs, all the
  // arguments have passed and id is set.
  if (!module || !buffer || capacity < 1 || !indexedStringId(stringID, index, id))
    return kADMBadParameterErr;
  // LoadStringA cuts the text to fit and ends it with a null, returning the number of characters
  // copied without that null. A count of 0 means nothing was found or the resource is empty, and
  // both are reported as an error.
  int n = LoadStringA(module, id, buffer, capacity);
  return n > 0 ? 0 : kADMBadParameterErr;
}
ADMErr GetIndexStringW(HostPluginRef plugin, int32_t stringID, int32_t index, char16_t* buffer,
                       int32_t capacity) {
  HMODULE module = QXDM::pluginModule(plugin);
  UINT id = 0;
  // The capacity test matters more here than in the narrow version: given a size of 0, LoadStringW
  // doesn't copy but writes a pointer to the resource into the buffer, which would overrun a short
  // one.
  if (!module || !buffer || capacity < 1 || !indexedStringId(stringID, index, id))
    return kADMBadParameterErr;
  int n = LoadStringW(module, id, QXDM::wide(buffer), capacity);
  return n > 0 ? 0 : kADMBadParameterErr;
}
void Beep() { MessageBeep(MB_OK); }

// Without the host's user suite no alert can be shown: nothing happens, as when the host
// alert fails; a question then has no answer (-1).
void ErrorAlert(const char* text) {
  // The string made by hostText is a temporary that lives until the end of this statement. The
  // pointer is therefore good during the host's call and no longer, and the host call must stay in
  // the same expression as the conversion.
  if (userSuite()) userSuite()->ErrorAlert(hostText(text).c_str());
}
void ErrorAlertW(const char16_t* text) {
  if (userSuite()) userSuite()->ErrorAlert(hostText(text).c_str());
}
void MessageAlert(const char* text) {
  if (userSuite()) userSuite()->MessageAlert(hostText(text).c_str());
}
void MessageAlertW(const char16_t* text) {
  if (userSuite()) userSuite()->MessageAlert(hostText(text).c_str());
}
// Lets 0, 1 and 2 through unchanged and folds every other host answer into -1, the value question
// also gives when there is no host to ask. An answer of 3 becomes -1, and so does -5.
int32_t mapAnswer(int32_t answer) { return answer >= 0 && answer <= 2 ? answer : -1; }
// Common end of the four question entries. They differ only in how the text arrives: narrow and
// wide text are both UTF-16 by the time they get here.
int32_t question(const std::u16string& text) {
  if (!userSuite()) return -1;
  return mapAnswer(userSuite()->QuestionAlert(text.c_str()));
}
int32_t QuestionAlert(const char* text) { return question(hostText(text)); }
int32_t QuestionAlertW(const char16_t* text) { return question(hostText(text)); }
// Shows the same host alert as QuestionAlert and gives the same range of answers, so a caller must
// be ready for 2 and -1 as well as 0 and 1.
int32_t YesNoAlert(const char* text) { return question(hostText(text)); }
int32_t YesNoAlertW(const char16_t* text) { return question(hostText(text)); }

// The type of the buffer picks the overload of formatValueWithUnits, so the narrow and wide
// entries share their argument order and differ only in the character written. Any nonzero
// appendUnits counts as true.
void RealValueToString(double value, char* text, int32_t capacity, int32_t units, int32_t precision,
                       ADMBoolean appendUnits) {
  QXDM::formatValueWithUnits(value, text, capacity, units, precision, appendUnits != 0);
}
void ValueToString(float value, char* text, int32_t capacity, int32_t units, int32_t precision,
                   ADMBoolean appendUnits) {
  RealValueToString(static_cast<double>(value), text, capacity, units, precision, appendUnits);
}
void RealValueToStringW(double value, char16_t* text, int32_t capacity, int32_t units,
                        int32_t precision, ADMBoolean appendUnits) {
  QXDM::formatValueWithUnits(value, text, capacity, units, precision, appendUnits != 0);
}
void ValueToStringW(float value, char16_t* text, int32_t capacity, int32_t units, int32_t precision,
                    ADMBoolean appendUnits) {
  RealValueToStringW(static_cast<double>(value), text, capacity, units, precision, appendUnits);
}

// Has the host evaluate the text as an expression and stores the result in points. On any failure
// the answer is 0 and *value isn't written, so a caller can preset a fallback there.
ADMBoolean evaluate(const std::u16string& text, float* value, int32_t units) {
  if (!userSuite() || !value) return 0;
  // The two large numbers are the lowest and highest finite float written as doubles. They match
  // the float that the result is finally stored in.
  HostEvaluateOptions options{units, -3.4028234663852886e38, 3.4028234663852886e38, 0.0, 4};
  // EvaluateExpression takes addresses for these outputs too, so they must exist, although only v
  // is used afterwards.
  const char16_t* result = nullptr;
  HostBool changed = 0;
  double v = 0.0;
  // Zero is the host's success code. The number comes back in the caller's units and is scaled
  // after this test: if pointsPerUnit gives 72, an expression worth 2 is stored as 144.
  if (userSuite()->EvaluateExpression(text.c_str(), &options, &result, &changed, &v) != 0) return 0;
  *value = static_cast<float>(v * QXDM::pointsPerUnit(units));
  return 1;
}
ADMBoolean StringToValue(const char* text, float* value, int32_t units) {
  return evaluate(hostText(text), value, units);
}
ADMBoolean StringToValueW(const char16_t* text, float* value, int32_t units) {
  return evaluate(hostText(text), value, units);
}

// Gives the work area of the monitor that shows the host's main window, which leaves out the
// taskbar. The coordinates are those of the virtual screen, so they can be negative on a monitor
// to the left of or above the primary one. On failure bounds is left alone.
ADMBoolean GetWorkspaceBounds(ADMRect* bounds) {
  const HostContextSuite* context = QXDM::hostSuites().context;
  void* window = nullptr;
  // The order counts: context must be tested before it is called, and window is read only after
  // the call has had its chance to fill it. A host that reports success but hands over no window
  // is treated as a failure.
  if (!bounds || !context || context->GetPlatformAppWindow(&window) != 0 || !window) return 0;
  // For a window that is on no monitor, for example one moved off the screen, this falls back to
  // the primary monitor.
  HMONITOR monitor = MonitorFromWindow(static_cast<HWND>(window), MONITOR_DEFAULTTOPRIMARY);
  if (!monitor) return 0;
  MONITORINFO info{};
  // GetMonitorInfoW fails unless cbSize holds the size of the structure passed: 4 bytes for
  // cbSize, 16 for each of the two rectangles and 4 for the flags make 40.
  info.cbSize = 40;
  if (!GetMonitorInfoW(monitor, &info)) return 0;
  *bounds = ADMRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
  return 1;
}

void SetPlatformCursor(HostPluginRef plugin, int32_t cursorID) {
  // SetCursor(nullptr) would take the cursor off the screen, so when no cursor is found for the ID
  // the current one stays.
  if (HCURSOR cursor = QXDM::getCursor(plugin, cursorID)) SetCursor(cursor);
}

// The new menu belongs to the caller, who gives it back through DestroyMenu. Nothing in this suite
// keeps a list of the menus it has made.
ADMErr CreateMenu(ADMListRef* menu) {
  if (!menu) return kADMBadParameterErr;
  *menu = new QXDM::QXDMNativeMenu(nullptr);
  return 0;
}

// Accepts only native menus. The cast looks at the object's real type, so a null menu and a list
// of any other kind both come out as null and are refused.
ADMErr DisplayMenu(ADMListRef menu, QXDM::HWNDBased* window, ADMPoint point) {
  auto* native = dynamic_cast<QXDM::QXDMNativeMenu*>(menu);
  if (!native || !window) return kADMBadParameterErr;
  // The point is handed over as it came, with no conversion between layout units and device
  // pixels.
  native->trackPopup(window, POINT{point.h, point.v});
  return 0;
}

// Deleting null does nothing, so a null menu or a list of another kind is passed over and still
// answers 0. After the call the caller's reference to a native menu is dead.
ADMErr DestroyMenu(ADMListRef menu) {
  // Only menus made by CreateMenu are destroyed here; other lists belong to their items.
  delete dynamic_cast<QXDM::QXDMNativeMenu*>(menu);
  return 0;
}

// Looks up a theme colour by number and widens each part to 16 bits. A null output is the only
// thing refused.
ADMBoolean ADMColorToRGB(int32_t color, ADMRGBColor* rgb) {
  if (!rgb) return 0;
  DrawColor c;
  QXDM::themeColor(c, color, &QXDM::uiContext(0));
  // Maps 0.0 to 0 and 1.0 to 65535, dropping the fraction: 0.5 gives 32767.5 and is stored as
  // 32767. The parts must lie between 0 and 1, as a larger product doesn't fit in 16 bits.
  rgb->red = static_cast<uint16_t>(c.red * 65535);
  rgb->green = static_cast<uint16_t>(c.green * 65535);
  rgb->blue = static_cast<uint16_t>(c.blue * 65535);
  return 1;
}


// The initialisers are matched to the fields of ADMBasicSuite by position, not by name. An entry
// added, dropped or moved here without the same change in the structure shifts all that follow, so
// stubs have to keep their places too.
ADMBasicSuite sTable = {
    GetIndexString,  // 0
    GetIndexStringW,  // 1
    Beep,  // 2
    ErrorAlert,  // 3
    ErrorAlertW,  // 4
    MessageAlert,  // 5
    MessageAlertW,  // 6
    QuestionAlert,  // 7
    QuestionAlertW,  // 8
    YesNoAlert,  // 9
    YesNoAlertW,  // 10
    GetScreenDimensions,  // 11
    EnableToolTips,  // 12
    AreToolTipsEnabled,  // 13
    ValueToString,  // 14
    RealValueToString,  // 15
    ValueToStringW,  // 16
    RealValueToStringW,  // 17
    StringToValue,  // 18
    StringToValueW,  // 19
    StandardGetFileDialog,  // 20
    StandardGetFileDialogW,  // 21
    StandardGetDirectoryDialog,  // 22
    StandardGetDirectoryDialogW,  // 23
    StandardPutFileDialog,  // 24
    StandardPutFileDialogW,  // 25
    ChooseColor,  // 26
    SetAppUnits,  // 27
    GetAppUnits,  // 28
    SetNumbersArePoints,  // 29
    GetNumbersArePoints,  // 30
    SetDefaultIncrements,  // 31
    GetDefaultIncrements,  // 32
    AboutBox,  // 33
    AboutBoxW,  // 34
    AreToolTipsSticky,  // 35
    GetToolTipDelays,  // 36
    SetWindowUIMode,  // 37
    GetWindowUIMode,  // 38
    SetUIBrightness,  // 39
    GetUIBrightness,  // 40
    SetUsePersistentPaletteDrawers,  // 41
    GetUsePersistentPaletteDrawers,  // 42
    SetUseUIAnimations,  // 43
    GetUseUIAnimations,  // 44
    GetWorkspaceBounds,  // 45
    GetDocumentAreaBounds,  // 46
    GetPaletteLayoutBounds,  // 47
    SetPlatformCursor,  // 48
    PluginAboutBox,  // 49
    PluginAboutBoxW,  // 50
    SetAlertButtonText,  // 51
    SetAlertButtonTextW,  // 52
    ShowToolTip,  // 53
    ShowToolTipW,  // 54
    HideToolTip,  // 55
    CreateMenu,  // 56
    DisplayMenu,  // 57
    DestroyMenu,  // 58
    GetLastADMError,  // 59
    ADMColorToRGB,  // 60
    SetAppFPS,  // 61
    GetAppFPS,  // 62
    LightweightErrorAlert,  // 63
    LightweightErrorAlertW,  // 64
    LookUpZString,  // 65
    LookUpZStringW,  // 66
};

}  // namespace

// The one name in this file that other files can link to. Its value is an address known before the
// program runs, so it is set before any dynamic initialisation and can be read from static
// constructors elsewhere.
ADMBasicSuite* admBasicSuite = &sTable;
