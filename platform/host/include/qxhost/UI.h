// The headless host's user-interface state behind the user-interface suites (alerts,
// panels, flyout menus, theme, runtime, modal parent): what the host and the tests use to
// install the suites, act as the user would and look at what the modules did. Modules
// never see this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostUISuites.h"
#include "host/Notifiers.h"

namespace qxhost {
class Host;
class Scenario;

// The user-interface state behind these suites, for the host and for tests.
namespace ui {

// Offers the seven suites on the host (again after a host is made) and resets the state.
void installUISuites(Host& host);
void reset();

// AI User Suite.
void setUIScaleFactor(double factor);  // default 1.0
double uiScaleFactor();
struct Alert {
  std::string kind;  // "error", "message" or "question"
  std::string text;  // UTF-8
};
const std::vector<Alert>& alerts();
void clearAlerts();
void setQuestionAnswer(int32_t answer);  // default 1
// The answers of the next question alerts, in order; after them the default answer.
void scriptQuestionAnswers(std::vector<int32_t> answers);
// The expression evaluation; default: evaluateUnitExpression, 'PARM' for text it refuses.
// Whatever the evaluator answers, a value that is not finite is refused and the value is
// brought within the bounds given (the caller is told it changed).
using Evaluator = std::function<HostErr(const std::u16string& text,
                                        const HostEvaluateOptions& options, double* value)>;
void setEvaluator(Evaluator evaluator);
// Reads typed text (UTF-8): decimal numbers with an optional unit ("2 in", "5mm", "12pt",
// "50%"), + - * / and parentheses; lengths are converted to the field's ADM unit code,
// a plain number counts in that unit. Refuses names ("nan", "inf"), hexadecimal, values
// out of range, units the field cannot take and division by zero.
bool evaluateUnitExpression(std::string_view text, int32_t units, double* value);
int liveCursorManagers();
// The cursor last set through the user suite (positions 53 and 54): the module's cursor
// resource id, the module and the picture resource ("Crosshair.png"); id 0 before any.
struct CurrentCursor {
  int32_t id = 0;
  std::string module;
  std::string picture;
};
CurrentCursor currentCursor();

// AI User Interface Theme Suite. The host starts light; useTheme loads the built-in light
// or dark colours of both contexts, setThemeColor and setDarkUI change single parts.
enum class Theme { Light, Dark };
void useTheme(Theme theme);
void setThemeColor(int32_t context, int32_t index, HostThemeColor color);
void setDarkUI(bool dark);
// The notifier a host broadcasts when the user interface turns lighter or darker.
inline constexpr const char* kUIBrightnessNotifier = host::notifier::kUIBrightnessChanged;
// Scenario commands of the user interface:
//   theme light|dark   switches the theme and broadcasts the brightness notifier
//   file-dialog <full path> [| <full path> ...]   or   file-dialog cancel
//                      queues the user's next answer in a Windows file dialog (several
//                      paths are one answer choosing them all)
//   flyout <panel title> | <number> [| <sub number>] [| shift] [| alt]   the user chooses
//                      entry <number> (from 1) of the panel's flyout menu, or entry <sub
//                      number> (from 1) of the submenu that opens from it (the handler gets
//                      its item ID), holding Shift with "shift" and Alt with "alt"
//   flyout-entries <panel title>   opens the panel's flyout menu and logs its entries, one
//                      line each with its number (separators counted, not logged); a
//                      submenu's entries follow their item, numbered "<n>.<m>"
//   panel-item <title> | <item id> | <action>   the user works an item of a shown panel,
//                      or of a shown dialog window with that title, through its window, so
//                      that the module's own item procedures
//                      run: "text <value>" types into a field and leaves it, "click [shift]
//                      [alt]" presses and releases the mouse on it with those keys held,
//                      "entry <n>" steps a popup list to its entry <n> (from 1) with the
//                      keyboard, "from-end <k>" to the entry <k> before its last one
//                      with End and Up, "drag X1 Y1 X2 Y2 [steps N] [shift] [alt] [ctrl] [space]"
//                      drags in the item's pixels, "hover X Y" moves the mouse over (X, Y)
//                      with no button held, "double-click X Y" presses twice there (the
//                      second a double click), "key delete|backspace|enter|escape" presses a
//                      key in the item's window; an unknown panel, a missing or disabled item or
//                      an unknown action fails the command
//   expect-panel-text <title> | <item id> | <text>   fails unless the item reads that text
//   expect-panel-tip <title> | <item id> | <text>|none   fails unless the tooltip the item
//                      would show now reads that text ("none": the item has no tooltip)
//   save-panel <title> | <file>   saves the picture of a shown panel (its host window with
//                      the dialog inside) or of a shown dialog window with that title (PNG)
//   preference <key> true|false|<number>   sets one of the host's own preferences (as a
//                      user who answered a one-time question before, or set it in the
//                      host's dialog): a boolean, or a number as the key's type (a new key
//                      is an integer when written without a point or exponent, else a real)
//   expect-preference <key> <value>   fails unless the host's preference holds the value
//                      (true or false, or a number that equals the stored one)
//   store-preference <section> | <key> | <integer>   stores an integer in a module's
//                      section (as a user who edited the store between runs)
//   expect-preference <section> | <key> | <integer>   fails unless the store holds that
//                      integer there
//   save-clipboard <file>   writes the clipboard's text to the file in UTF-8 (fails
//                      when the clipboard holds no text)
//   dialog-answer <title> | <item id> | <action>   queues what the user does in a modal
//                      dialog with that title: each time such a dialog waits for the user,
//                      its first queued answer is worked (actions as panel-item, and
//                      "save <file>", which saves the dialog's picture as PNG, and
//                      "probe <name>", which runs the check a test set with setModalProbe
//                      while the dialog is up, "log", which logs the item's text, and
//                      "rows", which logs each row of the item's list, a popup list's
//                      entries, as "dialog '<title>' item <id> row <k>: <text>"); a common
//                      file dialog inside it takes the file-dialog answers. A modal dialog
//                      that waits with no answer left ends as Cancel would, and the running
//                      scenario command fails naming it (never a hang).
void addUICommands(Scenario& scenario);
// The modal dialogs given up since the last call (see dialog-answer), for the scenario
// that runs.
std::vector<std::string> takeModalFailures();
// The check a test runs while a modal dialog is up, named by a "probe <name>" answer; an
// empty function forgets the name. A probe answer with no check of its name gives the
// dialog up.
void setModalProbe(const std::string& name, std::function<void()> check);

// AI Runtime Suite.
void setAppVersion(int32_t major, int32_t minor);

// AI Preference Suite: the types of stored values, and the host's own keys with their
// defaults (under the null prefix), set again by reset().
enum class PreferenceType : int32_t {
  Boolean = 1,
  Integer,
  Real,
  String,
  Point,
  Rect,
  FilePath,
  Block
};
struct HostPreferenceDefault {
  const char* suffix;
  PreferenceType type;
  double number;  // Boolean, Integer, Real
  const char* text;  // String
};
const std::vector<HostPreferenceDefault>& hostPreferenceDefaults();
// A preference of the host's own (null prefix) as the host itself reads it: `fallback`
// when it is missing or holds another type.
int32_t hostIntegerPreference(const char* key, int32_t fallback);
double hostRealPreference(const char* key, double fallback);
// A boolean one: 1 or 0, or -1 when it is missing or holds another type.
int hostBooleanPreference(const char* key);
// Whether a module or the user stored a preference value that differs from the one before
// (or removed one) since the last take: the end of the context then broadcasts "AI
// Preference Changed Notifier". reset() leaves none pending.
bool preferencesChanged();
bool takePreferenceChange();
// The whole store in a file, so that it outlives the host as an application's preferences
// do (qxhost --preferences FILE): saved with every value exactly, and loaded back over
// the store as it is (a missing file loads nothing; a file that does not read changes
// nothing and answers false with the reason). Loading is no change the modules hear of.
bool savePreferences(const std::filesystem::path& file, std::string& error);
bool loadPreferences(const std::filesystem::path& file, std::string& error);

// AI Modal Parent Suite: the windows announced, innermost last.
const std::vector<void*>& modalParents();

// AI Panel Suite.
struct PanelState {
  HostPluginRef plugin = nullptr;
  std::u16string id, title;
  int16_t stateCount = 1;
  double width = 0, height = 0, minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  bool resizable = false, shown = false;
  void* userData = nullptr;
  void* window = nullptr;
  bool ownWindow = false;  // made by the host (no factory): destroyed with the panel
  int16_t valueA = 0, valueB = 0;
  double resizeIncrement = 0;
  int resizeRequests = 0;  // Resize calls from the plug-in
  HostFlyoutMenuRef menu = nullptr;
  std::vector<int32_t> lightIcons, darkIcons;
  HostPanelFlyoutMenuProc flyoutProc = nullptr;
  HostPanelFlyoutPreVisibilityProc preVisibilityProc = nullptr;
  HostPanelVisibilityProc visibilityProc = nullptr;
  HostPanelSizeProc sizeProc = nullptr;
  HostPanelStateProc stateProc = nullptr;
};
std::vector<HostPanelRef> panels();
PanelState* panelState(HostPanelRef panel);
// Makes the platform window of each new panel (without one GetPlatformWindow fails). The
// application window itself is made when the suites are installed.
void setPanelWindowFactory(std::function<void*(HostPanelRef)> factory);
// As the user would: resize a panel (size handler runs), show or hide it (visibility
// handler runs). The panel suite's Show also runs the visibility handler on a change.
void resizePanel(HostPanelRef panel, double width, double height);
void setPanelShown(HostPanelRef panel, bool shown);

// AI Panel Flyout Menu Suite.
struct FlyoutItem {
  uint32_t item;
  std::u16string text;
  bool separator = false, enabled = true, marked = false;
  HostFlyoutMenuRef submenu = nullptr;  // the item's own, opened from it
};
const std::vector<FlyoutItem>* flyoutItems(HostFlyoutMenuRef menu);
// As the user would: open the panel's flyout menu (its opening handler runs), then choose
// an entry: the choice handler runs with the 1-based number as given.
void chooseFlyoutItem(HostPanelRef panel, uint32_t number);
// As the user would: open the panel's flyout menu, point at its entry `number` (from 1)
// and choose entry `subNumber` (from 1) of the submenu that opens: the choice handler runs
// with that entry's item ID. False, with no handler run, when there is no such entry or
// the entry is a separator.
bool chooseFlyoutSubmenuItem(HostPanelRef panel, uint32_t number, uint32_t subNumber);

}  // namespace ui
}  // namespace qxhost
