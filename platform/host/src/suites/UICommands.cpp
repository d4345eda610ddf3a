// Scenario commands that act on the host's user interface.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "qxhost/Annotation.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"
#include "qxwin_test.h"

namespace qxhost::ui {
namespace {

// "<key> <value>": the key may hold blanks, the value does not.
std::pair<std::string, std::string> splitKeyValue(const std::string& args) {
  const size_t space = args.rfind(' ');
  if (space == std::string::npos) return {};
  return {args.substr(0, space), args.substr(space + 1)};
}

// A whole decimal number (no names such as "nan" or "inf").
bool parseNumber(const std::string& text, double& value) {
  if (text.empty() || text.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// The host's preference store, held for one command.
struct HostPreference {
  explicit HostPreference(Host& h) : host(h) {
    const void* procs = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion,
                                        &procs) == 0)
      suite = static_cast<const HostPreferenceSuite*>(procs);
  }
  ~HostPreference() {
    if (suite) host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }
  HostPreference(const HostPreference&) = delete;
  HostPreference& operator=(const HostPreference&) = delete;

  // A stored boolean, integer or real as text (reals to 17 digits); empty when the key is
  // not held or holds another type.
  std::string text(const std::string& key) const {
    int32_t type = 0;
    if (suite->GetPreferenceType(nullptr, key.c_str(), &type) != 0) return "";
    char buffer[40] = {};
    switch (static_cast<PreferenceType>(type)) {
      case PreferenceType::Boolean: {
        HostBool b = 0;
        suite->GetBooleanPreference(nullptr, key.c_str(), &b);
        return b ? "true" : "false";
      }
      case PreferenceType::Integer: {
        int32_t i = 0;
        suite->GetIntegerPreference(nullptr, key.c_str(), &i);
        return std::to_string(i);
      }
      case PreferenceType::Real: {
        double d = 0;
        suite->GetRealPreference(nullptr, key.c_str(), &d);
        std::snprintf(buffer, sizeof buffer, "%.17g", d);
        return buffer;
      }
      default: return "";
    }
  }

  Host& host;
  const HostPreferenceSuite* suite = nullptr;
};

// The panel with that title; null when none.
HostPanelRef panelTitled(const std::string& title) {
  for (HostPanelRef panel : panels()) {
    const PanelState* state = panelState(panel);
    if (state && std::string(state->title.begin(), state->title.end()) == title) return panel;
  }
  return nullptr;
}

// The window of a shown panel with that title, else of a shown dialog window (a top-level
// window of this thread) with that title; null when there is none. A hidden panel does not
// hide a shown dialog of the same title.
HWND shownWindowTitled(const std::string& title) {
  HostPanelRef panel = panelTitled(title);
  if (const PanelState* state = panel ? panelState(panel) : nullptr)
    if (state->shown) return static_cast<HWND>(state->window);
  struct Search {
    std::u16string title;
    HWND found = nullptr;
  } search{std::filesystem::u8path(title).u16string()};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        WCHAR text[256] = {};
        GetWindowTextW(w, text, 256);
        if (!IsWindowVisible(w) || s->title != reinterpret_cast<const char16_t*>(text)) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The fields of "<a> | <b> | <c>", trimmed.
std::vector<std::string> barFields(const std::string& args) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(args);
  while (std::getline(in, field, '|')) {
    const size_t first = field.find_first_not_of(' ');
    const size_t last = field.find_last_not_of(' ');
    out.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
  }
  return out;
}

// The window of item `id` among the descendants of a panel's window: the first visible one
// with that control id (the dialog manager gives each item window its item id).
HWND itemWindow(HWND panel, int id) {
  struct Search {
    int id;
    HWND found = nullptr;
  } search{id};
  EnumChildWindows(
      panel,
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (GetDlgCtrlID(w) != s->id || !IsWindowVisible(w)) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The text of the tooltip registered for an item window in any tooltip window of the host's
// thread (a tool identified by its own window), or "none".
std::string tipOf(HWND item) {
  struct Search {
    HWND item;
    std::u16string text;
    bool found = false;
  } search{item, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        WCHAR name[64] = {};
        GetClassNameW(w, name, 64);
        if (std::u16string(reinterpret_cast<const char16_t*>(name)) != TOOLTIPS_CLASSW) return TRUE;
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = s->item;
        ti.uId = reinterpret_cast<UINT_PTR>(s->item);
        WCHAR text[1024] = {};
        ti.lpszText = text;
        if (!SendMessageW(w, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti))) return TRUE;
        ti.lpszText = text;
        SendMessageW(w, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
        s->text = reinterpret_cast<const char16_t*>(text);
        s->found = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.found) return "none";
  const std::u8string utf8 = std::filesystem::path(search.text).u8string();
  return std::string(utf8.begin(), utf8.end());
}

// The item an expectation "<title> | <item id> | <what>" names in a shown panel or dialog,
// with the fields; null and the command's message when there is none.
HWND expectedItem(const char* command, const char* what, const ScenarioCommand& c,
                  std::vector<std::string>& f, std::string& error) {
  f = barFields(c.args);
  if (f.size() != 3) {
    error = std::string(command) + " needs: <panel or dialog title> | <item id> | " + what;
    return nullptr;
  }
  HWND window = shownWindowTitled(f[0]);
  int id = 0;
  HWND item =
      window && std::sscanf(f[1].c_str(), "%d", &id) == 1 ? itemWindow(window, id) : nullptr;
  if (!item) error = std::string(command) + ": no shown item " + f[1] + " in '" + f[0] + "'";
  return item;
}

void sendKey(HWND window, WPARAM key) {
  SendMessageW(window, WM_KEYDOWN, key, 1);
  SendMessageW(window, WM_KEYUP, key, 1);
}

// What the user does to one item, through the item's window as Windows would deliver it:
//   text <value>   focuses the field, replaces its text and leaves it (the field commits)
//   click [shift] [alt]   presses and releases the mouse at the item's centre with those
//                  keys held
//   entry <n>      focuses a popup list and steps to its entry <n> (from 1) with Home and
//                  Down, as the keyboard does
//   from-end <k>   the same from the other end: End, then Up <k> times (0: the last
//                  entry), so that the entries before it are never passed
//   choose <n>     clicks an item that opens a popup menu and chooses the menu's entry <n>
//                  (from 1) when it opens
//   drag X1 Y1 X2 Y2 [steps N] [shift] [alt] [ctrl] [save FILE]   presses the left button
//                  at (X1, Y1) of the item's client area, moves with it held to (X2, Y2) in
//                  N even steps (8 when not given) and releases it there, the keys held
//                  throughout; with save, the picture of the item's window (PNG) is taken
//                  after the last move, before the release
//   hover X Y      moves the mouse over (X, Y) of the item's client area with no button held
//   double-click X Y   presses twice at (X, Y) of the item's client area, the second press
//                  arriving as a double click, and releases
//   key NAME       presses and releases a key (delete, backspace, enter, escape, or the up
//                  or down arrow) with the item's window as the one that has the keyboard
//   rows           presses the item and logs every entry of the menu it opens, with its
//                  enabled and checked state, choosing none
// The picture a drag takes before its release ("save FILE").
struct DragPicture {
  HWND item = nullptr, top = nullptr;
  WPARAM keys = 0;
  LPARAM at = 0;
  std::string file;
  bool saved = false;
};
DragPicture& dragPicture() {
  static DragPicture p;
  return p;
}

bool workItem(HWND item, const std::string& action, std::string& error) {
  std::istringstream words(action);
  std::string verb;
  words >> verb;
  if (verb == "text") {
    std::string text;
    std::getline(words >> std::ws, text);
    const std::u16string wide = std::filesystem::u8path(text).u16string();
    SetFocus(item);
    SendMessageW(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    SetFocus(nullptr);
    return true;
  }
  if (verb == "click") {
    bool shift = false, alt = false;
    for (std::string key; words >> key;) {
      if (key == "shift") shift = true;
      else if (key == "alt") alt = true;
      else {
        error = "panel-item click takes shift and alt, not '" + key + "'";
        return false;
      }
    }
    RECT r{};
    GetClientRect(item, &r);
    const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    const WPARAM keys = shift ? MK_SHIFT : 0;
    if (shift) qxwinSetKeyState(VK_SHIFT, TRUE);
    if (alt) qxwinSetKeyState(VK_MENU, TRUE);
    SendMessageW(item, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    if (IsWindow(item)) SendMessageW(item, WM_LBUTTONUP, keys, at);
    if (shift) qxwinSetKeyState(VK_SHIFT, FALSE);
    if (alt) qxwinSetKeyState(VK_MENU, FALSE);
    return true;
  }
  if (verb == "entry") {
    int number = 0;
    if (!(words >> number) || number < 1) {
      error = "panel-item entry needs an entry number from 1";
      return false;
    }
    SetFocus(item);
    sendKey(item, VK_HOME);
    for (int i = 1; i < number && IsWindow(item); ++i) sendKey(item, VK_DOWN);
    return true;
  }
  if (verb == "from-end") {
    int back = -1;
    if (!(words >> back) || back < 0) {
      error = "panel-item from-end needs a count of entries from the last one (0: the last)";
      return false;
    }
    SetFocus(item);
    sendKey(item, VK_END);
    for (int i = 0; i < back && IsWindow(item); ++i) sendKey(item, VK_UP);
    return true;
  }
  if (verb == "choose") {
    int number = 0;
    if (!(words >> number) || number < 1) {
      error = "panel-item choose needs an entry number from 1";
      return false;
    }
    qxwinChooseMenuItem(static_cast<UINT>(number));
    RECT r{};
    GetClientRect(item, &r);
    const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(item)) SendMessageW(item, WM_LBUTTONUP, 0, at);
    // An item that opened no menu (a popup list shows a list of its own) left the choice
    // unused: taken back, so that no later menu takes it, and told.
    if (qxwinForgetMenuChoices() != 0) {
      error = "panel-item choose: the item opened no menu (a popup list takes entry " +
              std::to_string(number) + ")";
      return false;
    }
    return true;
  }
  if (verb == "rows") {
    // The item is pressed as for "choose", with nothing chosen: the menu it opens is read
    // entry by entry into the log ("menu row K: text (enabled|disabled[, checked])") and
    // dismissed.
    struct Seen {
      int menus = 0;
      std::vector<std::string> lines;
    } seen;
    qxwinSetMenuHook(
        [](HMENU menu, POINT, void* context) {
          auto& s = *static_cast<Seen*>(context);
          ++s.menus;
          const int count = GetMenuItemCount(menu);
          for (int k = 0; k < count; ++k) {
            std::vector<WCHAR> text(256, 0);
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STATE | MIIM_STRING | MIIM_FTYPE;
            info.dwTypeData = text.data();
            info.cch = static_cast<UINT>(text.size());
            if (!GetMenuItemInfoW(menu, static_cast<UINT>(k), TRUE, &info)) continue;
            const std::u16string wide(reinterpret_cast<const char16_t*>(text.data()));
            const std::u8string utf8 = std::filesystem::path(wide).u8string();
            const bool off = (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0;
            const bool checked = (info.fState & MFS_CHECKED) != 0;
            s.lines.push_back("menu row " + std::to_string(k + 1) + ": " +
                              std::string(utf8.begin(), utf8.end()) + " (" +
                              (off ? "disabled" : "enabled") + (checked ? ", checked" : "") + ")");
          }
        },
        &seen);
    qxwinForgetMenuChoices();
    RECT r{};
    GetClientRect(item, &r);
    const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(item)) SendMessageW(item, WM_LBUTTONUP, 0, at);
    qxwinSetMenuHook(nullptr, nullptr);
    if (seen.menus == 0) {
      error = "panel-item rows: the item opened no menu";
      return false;
    }
    if (Host* host = Host::current())
      for (const std::string& line : seen.lines) host->logLine(line);
    return true;
  }
  if (verb == "drag") {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, steps = 8;
    bool shift = false, alt = false, ctrl = false, space = false, stepsOk = true;
    std::string picture;
    const bool read = static_cast<bool>(words >> x1 >> y1 >> x2 >> y2);
    for (std::string word; read && stepsOk && words >> word;) {
      if (word == "steps") stepsOk = (words >> steps) && steps >= 1;
      else if (word == "shift") shift = true;
      else if (word == "alt") alt = true;
      else if (word == "ctrl") ctrl = true;
      else if (word == "space") space = true;
      else if (word == "save") stepsOk = static_cast<bool>(words >> picture);
      else stepsOk = false;
    }
    if (!read || !stepsOk) {
      error =
          "panel-item drag needs: X1 Y1 X2 Y2 [steps N] [shift] [alt] [ctrl] [space] "
          "[save FILE] in the item's pixels";
      return false;
    }
    // The keys are held from the press to the release.
    const WPARAM keys = (shift ? MK_SHIFT : 0) | (ctrl ? MK_CONTROL : 0);
    // The moves and the release wait in the queue, so that an item that takes the mouse
    // capture on the press meets them in its own tracking loop, as it would the user's.
    for (int i = 1; i <= steps; ++i)
      PostMessageW(item, WM_MOUSEMOVE, MK_LBUTTON | keys,
                   MAKELPARAM(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps));
    if (picture.empty()) {
      PostMessageW(item, WM_LBUTTONUP, keys, MAKELPARAM(x2, y2));
    } else {
      // With "save": once the moves are handled (a timer comes round only when nothing
      // else waits), the picture of the item's top window as the drag shows it, then the
      // release.
      dragPicture() = {item, GetAncestor(item, GA_ROOT), keys, MAKELPARAM(x2, y2), picture, false};
      SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        DragPicture& p = dragPicture();
        p.saved = qxwinSaveWindowPNG(p.top, p.file.c_str()) != 0;
        PostMessageW(p.item, WM_LBUTTONUP, p.keys, p.at);
      });
    }
    if (shift) qxwinSetKeyState(VK_SHIFT, TRUE);
    if (ctrl) qxwinSetKeyState(VK_CONTROL, TRUE);
    if (alt) qxwinSetKeyState(VK_MENU, TRUE);
    if (space) qxwinSetKeyState(VK_SPACE, TRUE);
    qxwinSetKeyState(VK_LBUTTON, TRUE);
    SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x1, y1));
    qxwinSetKeyState(VK_LBUTTON, FALSE);
    if (shift) qxwinSetKeyState(VK_SHIFT, FALSE);
    if (ctrl) qxwinSetKeyState(VK_CONTROL, FALSE);
    if (alt) qxwinSetKeyState(VK_MENU, FALSE);
    if (space) qxwinSetKeyState(VK_SPACE, FALSE);
    if (!picture.empty() && !dragPicture().saved) {
      error = "panel-item drag: the picture " + picture + " was not saved during the drag";
      return false;
    }
    return true;
  }
  if (verb == "hover") {
    int x = 0, y = 0;
    std::string rest;
    if (!(words >> x >> y) || (words >> rest)) {
      error = "panel-item hover needs: X Y in the item's pixels";
      return false;
    }
    // As the mouse would arrive: at the screen point, to the window under it, leaving the
    // window it was over before; what it queues is handled before the next command.
    POINT at{x, y};
    ClientToScreen(item, &at);
    qxwinInjectMouse(WM_MOUSEMOVE, at.x, at.y, 0);
    for (MSG m; PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    return true;
  }
  if (verb == "double-click") {
    int x = 0, y = 0;
    std::string rest;
    if (!(words >> x >> y) || (words >> rest)) {
      error = "panel-item double-click needs: X Y in the item's pixels";
      return false;
    }
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(item)) SendMessageW(item, WM_LBUTTONUP, 0, at);
    if (IsWindow(item)) SendMessageW(item, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (IsWindow(item)) SendMessageW(item, WM_LBUTTONUP, 0, at);
    return true;
  }
  if (verb == "key") {
    static const std::pair<const char*, WPARAM> kKeyNames[] = {
        {"delete", VK_DELETE}, {"backspace", VK_BACK}, {"enter", VK_RETURN},
        {"escape", VK_ESCAPE}, {"up", VK_UP},          {"down", VK_DOWN}};
    std::string name, rest;
    words >> name;
    for (const auto& [known, key] : kKeyNames)
      if (name == known && !(words >> rest)) {
        sendKey(item, key);
        return true;
      }
    error = "panel-item key needs one of delete, backspace, enter, escape, up, down, not '" + name +
            "'";
    return false;
  }
  error =
      "panel-item knows the actions text, click, entry, choose, drag, hover, double-click and "
      "key, not '" +
      verb + "'";
  return false;
}

// ---- scripted answers to modal dialogs

// One thing the user does in a modal dialog when it waits for the user.
struct ModalAnswer {
  std::string title;
  int item = 0;
  std::string action;
};

struct ModalScript {
  std::vector<ModalAnswer> answers;  // in the order the scenario gave them
  std::vector<std::string> failures;  // not yet reported to a scenario
  DWORD thread = 0;  // the host's thread: only its modal loops are answered
  HWND waiting = nullptr;  // the dialog that waits with no answer, since `since` (ms)
  DWORD since = 0;
  HWND givenUp = nullptr;  // the last dialog given up, told once however often it is
};

// How long a modal dialog with timers of its own (an animation, a progress display) may
// wait without an answer before it counts as waiting for the user: far longer than any
// timer the modules run between two of the user's actions.
constexpr DWORD kUnansweredGraceMs = 3000;

ModalScript& modalScript() {
  static ModalScript script;
  return script;
}

std::map<std::string, std::function<void()>>& modalProbes() {
  static std::map<std::string, std::function<void()>> probes;
  return probes;
}

std::string windowTitle(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  const std::u8string utf8 =
      std::filesystem::path(std::u16string(reinterpret_cast<const char16_t*>(text))).u8string();
  return std::string(utf8.begin(), utf8.end());
}

// Gives up a modal dialog nobody answers: its loop ends as Cancel would (the dialog
// manager's loop knows this message), and the failure names the dialog.
BOOL giveUp(HWND dialog, std::string why) {
  ModalScript& script = modalScript();
  if (script.givenUp != dialog || script.failures.empty())
    script.failures.push_back(std::move(why));
  script.givenUp = dialog;
  PostMessageW(dialog, RegisterWindowMessageW(u"QXDM End Modal"), 0, 0);
  return TRUE;
}

// The stand-in's idle hook: the innermost modal dialog of the host's thread waits for the
// user; the first scripted answer for its title is worked, else the dialog is given up.
BOOL answerModalDialog(void*, BOOL noEnd) {
  ModalScript& script = modalScript();
  if (GetCurrentThreadId() != script.thread || modalParents().empty()) return FALSE;
  HWND dialog = static_cast<HWND>(modalParents().back());
  if (!IsWindow(dialog)) return FALSE;
  // The dialog waits with the queue empty: the release of a press that opened it (a panel
  // click or a drag, whose release was queued) has been taken, so the button is up, as the
  // user's would be. Held on, a tracking loop entered once the dialog ends would wait for a
  // release that never comes.
  if (GetKeyState(VK_LBUTTON) < 0) qxwinSetKeyState(VK_LBUTTON, FALSE);
  const std::string title = windowTitle(dialog);
  auto it = std::find_if(script.answers.begin(), script.answers.end(),
                         [&](const ModalAnswer& a) { return a.title == title; });
  if (it == script.answers.end()) {
    // A dialog whose timers still run may be busy rather than waiting for the user.
    const DWORD now = GetTickCount();
    if (script.waiting != dialog) {
      script.waiting = dialog;
      script.since = now;
    }
    if (!noEnd && now - script.since < kUnansweredGraceMs) return FALSE;
    script.waiting = nullptr;
    return giveUp(dialog, "modal dialog '" + title + "' got no scripted answer");
  }
  script.waiting = nullptr;
  script.givenUp = nullptr;
  const ModalAnswer answer = *it;
  script.answers.erase(it);
  // "save <file>": the dialog's picture as it is now (the item id is not used).
  if (answer.action.rfind("save ", 0) == 0) {
    const std::string file = answer.action.substr(5);
    if (file.empty() || !qxwinSaveWindowPNG(dialog, file.c_str()))
      return giveUp(dialog, "modal dialog '" + title + "': cannot save its picture to " + file);
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
  }
  // "save-view <file>": the front document view's picture while the dialog is open, with
  // what the modules drew into the document so far (the item id is not used).
  if (answer.action.rfind("save-view ", 0) == 0) {
    const std::string file = answer.action.substr(10);
    views::View* v = views::frontView();
    std::string error;
    if (Host* host = Host::current()) annotation::drawPending(*host);
    if (file.empty() || !v || !views::savePng(*v, file, error))
      return giveUp(dialog, "modal dialog '" + title + "': cannot save the view to " + file +
                                (error.empty() ? "" : ": " + error));
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
  }
  // "probe <name>": the test's own check while the dialog is up (the item id is not used).
  if (answer.action.rfind("probe ", 0) == 0) {
    const auto probe = modalProbes().find(answer.action.substr(6));
    if (probe == modalProbes().end())
      return giveUp(dialog,
                    "modal dialog '" + title + "': no probe named " + answer.action.substr(6));
    const std::function<void()> check = probe->second;
    check();
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
  }
  HWND item = itemWindow(dialog, answer.item);
  // "rows": each row of the item's list (a popup list's entries) into the host's log, as
  // "dialog 'T' item N row K: text" from row 1, asked as of a combo box.
  if (answer.action == "rows") {
    const LRESULT count = item ? SendMessageW(item, CB_GETCOUNT, 0, 0) : CB_ERR;
    if (count == CB_ERR)
      return giveUp(dialog, "modal dialog '" + title + "' shows no item " +
                                std::to_string(answer.item) + " holding a list");
    for (LRESULT row = 0; row < count; ++row) {
      const LRESULT length = SendMessageW(item, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
      std::vector<char16_t> buffer(length > 0 ? static_cast<size_t>(length) + 1 : 1, u'\0');
      if (length > 0)
        SendMessageW(item, CB_GETLBTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(buffer.data()));
      const std::u8string text = std::filesystem::path(std::u16string(buffer.data())).u8string();
      if (Host* host = Host::current())
        host->logLine("dialog '" + title + "' item " + std::to_string(answer.item) + " row " +
                      std::to_string(row + 1) + ": " + std::string(text.begin(), text.end()));
    }
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
  }
  // "log": the item's text as it is now into the host's log, for the run to check what
  // the dialog showed (any item, enabled or not).
  if (answer.action == "log") {
    if (!item)
      return giveUp(dialog,
                    "modal dialog '" + title + "' shows no item " + std::to_string(answer.item));
    if (Host* host = Host::current())
      host->logLine("dialog '" + title + "' item " + std::to_string(answer.item) + ": " +
                    windowTitle(item));
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
  }
  if (!item || !IsWindowEnabled(item))
    return giveUp(dialog, "modal dialog '" + title + "' shows no enabled item " +
                              std::to_string(answer.item));
  // The user lets go of the keys held for the gesture that opened the dialog before
  // working it; an answer holds the keys its own action names.
  constexpr int kHeldKeys[] = {VK_SHIFT, VK_MENU, VK_CONTROL};
  bool released[std::size(kHeldKeys)] = {};
  for (size_t k = 0; k < std::size(kHeldKeys); ++k)
    if (GetKeyState(kHeldKeys[k]) < 0) {
      qxwinSetKeyState(kHeldKeys[k], FALSE);
      released[k] = true;
    }
  std::string error;
  const bool worked = workItem(item, answer.action, error);
  for (size_t k = 0; k < std::size(kHeldKeys); ++k)
    if (released[k]) qxwinSetKeyState(kHeldKeys[k], TRUE);
  if (!worked) return giveUp(dialog, error);
  // The item's handlers ran inside this call; a message wakes the loop so that it sees
  // whether they ended it.
  PostMessageW(dialog, WM_NULL, 0, 0);
  return TRUE;
}

}  // namespace

std::vector<std::string> takeModalFailures() { return std::exchange(modalScript().failures, {}); }

void setModalProbe(const std::string& name, std::function<void()> check) {
  if (check) modalProbes()[name] = std::move(check);
  else modalProbes().erase(name);
}

void addUICommands(Scenario& sc) {
  // Answers left over from an earlier scenario (for a dialog that never came) are dropped.
  modalScript() = ModalScript{{}, {}, GetCurrentThreadId(), nullptr, 0, nullptr};
  qxwinSetIdleHook(answerModalDialog, nullptr);
  // dialog-answer <title> | <item id> | <action>: queued; worked when a modal dialog with
  // that title waits for the user (actions as panel-item).
  sc.addCommand("dialog-answer", [](Scenario&, Host& host, const ScenarioCommand& c,
                                    std::string& e) {
    const std::vector<std::string> f = barFields(c.args);
    int id = 0;
    if (f.size() != 3 || f[0].empty() || std::sscanf(f[1].c_str(), "%d", &id) != 1) {
      e = "dialog-answer needs: <dialog title> | <item id> | text <value> | click [shift] [alt] | "
          "entry <n> | choose <n> | drag X1 Y1 X2 Y2 [steps N] | key <name> | save <file> | "
          "save-view <file>";
      return false;
    }
    modalScript().answers.push_back({f[0], id, f[2]});
    host.logLine("host ui: dialog '" + f[0] + "' will have item " + f[1] + " " + f[2]);
    return true;
  });
  // save-clipboard <file>: the clipboard's text (CF_UNICODETEXT) written to the file in
  // UTF-8, as it is (line ends included); fails when the clipboard holds no text.
  sc.addCommand("save-clipboard",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  if (c.args.empty()) return (e = "save-clipboard needs: <file>", false);
                  std::u16string text;
                  bool found = false;
                  if (OpenClipboard(nullptr)) {
                    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
                      if (const auto* t = static_cast<const char16_t*>(GlobalLock(h))) {
                        text = t;
                        found = true;
                      }
                      GlobalUnlock(h);
                    }
                    CloseClipboard();
                  }
                  if (!found) return (e = "save-clipboard: the clipboard holds no text", false);
                  const std::u8string utf8 = std::filesystem::path(text).u8string();
                  std::FILE* f = std::fopen(c.args.c_str(), "wb");
                  if (f == nullptr) return (e = "save-clipboard: cannot write " + c.args, false);
                  const bool written = std::fwrite(utf8.data(), 1, utf8.size(), f) == utf8.size();
                  if (std::fclose(f) != 0 || !written)
                    return (e = "save-clipboard: cannot write " + c.args, false);
                  host.logLine("host ui: the clipboard's text saved to " + c.args);
                  return true;
                });
  sc.addCommand("theme", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args != "light" && c.args != "dark") {
      e = "theme needs light or dark";
      return false;
    }
    useTheme(c.args == "dark" ? Theme::Dark : Theme::Light);
    host.logLine("host ui: theme " + c.args);
    host.broadcast(kUIBrightnessNotifier);
    return true;
  });
  sc.addCommand("file-dialog", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args.empty()) {
      e = "file-dialog needs: <full path>[ | <full path>...] | cancel";
      return false;
    }
    if (c.args == "cancel") {
      qxwinQueueFileDialogAnswer(nullptr);
    } else {
      // Several paths, separated by " | ", are one answer choosing them all.
      std::vector<std::u16string> paths;
      for (size_t from = 0;;) {
        const size_t bar = c.args.find(" | ", from);
        paths.push_back(std::filesystem::u8path(c.args.substr(from, bar - from)).u16string());
        if (bar == std::string::npos) break;
        from = bar + 3;
      }
      std::vector<LPCWSTR> texts;
      for (const std::u16string& path : paths) texts.push_back(path.c_str());
      qxwinQueueFileDialogAnswers(texts.data(), texts.size());
    }
    host.logLine("host ui: the next file dialog answers " + c.args);
    return true;
  });
  // popup-choice <n>: the next popup menu a module shows (a dialog's native menu) is answered
  // with its entry <n> (from 1); a disabled entry, or an entry the menu lacks, dismisses it.
  sc.addCommand(
      "popup-choice", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
        int number = 0;
        char rest = 0;
        if (std::sscanf(c.args.c_str(), "%d %c", &number, &rest) != 1 || number < 1) {
          e = "popup-choice needs an entry number from 1";
          return false;
        }
        qxwinChooseMenuItem(static_cast<UINT>(number));
        host.logLine("host ui: the next popup menu answers entry " + std::to_string(number));
        return true;
      });
  // flyout <panel title> | <number> [| <sub number>] [| shift] [| alt]: the user chooses entry
  // <number> (from 1) of a panel's flyout menu, or entry <sub number> (from 1) of the submenu
  // that opens from it, with those keys held; the choice handler gets the number, or the
  // submenu entry's item ID.
  sc.addCommand("flyout", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    std::vector<std::string> f = barFields(c.args);
    // Last fields "shift" and "alt": the user holds those keys while choosing.
    bool shift = false, alt = false;
    while (f.size() >= 3 && (f.back() == "shift" || f.back() == "alt")) {
      (f.back() == "shift" ? shift : alt) = true;
      f.pop_back();
    }
    const std::string& title = f.empty() ? c.args : f[0];
    int number = 0, sub = 0;
    HostPanelRef panel = (f.size() == 2 || f.size() == 3) ? panelTitled(title) : nullptr;
    const bool numbered =
        panel && std::sscanf(f[1].c_str(), "%d", &number) == 1 && number >= 1 &&
        (f.size() == 2 || (std::sscanf(f[2].c_str(), "%d", &sub) == 1 && sub >= 1));
    if (!numbered) {
      e = "flyout needs: <panel title> | <entry number from 1> [| <submenu entry number from 1>] "
          "[| shift] [| alt], of a panel that exists";
      return false;
    }
    const std::string held =
        std::string(shift ? " with shift" : "") + (alt ? (shift ? " and alt" : " with alt") : "");
    if (shift) qxwinSetKeyState(VK_SHIFT, TRUE);
    if (alt) qxwinSetKeyState(VK_MENU, TRUE);
    bool chosen = true;
    if (f.size() == 2) {
      host.logLine("host ui: flyout '" + title + "' entry " + std::to_string(number) + held);
      chooseFlyoutItem(panel, static_cast<uint32_t>(number));
    } else {
      host.logLine("host ui: flyout '" + title + "' entry " + std::to_string(number) + "." +
                   std::to_string(sub) + held);
      chosen =
          chooseFlyoutSubmenuItem(panel, static_cast<uint32_t>(number), static_cast<uint32_t>(sub));
    }
    if (shift) qxwinSetKeyState(VK_SHIFT, FALSE);
    if (alt) qxwinSetKeyState(VK_MENU, FALSE);
    if (!chosen) {
      e = "flyout: panel '" + title + "' has no submenu entry " + std::to_string(number) + "." +
          std::to_string(sub);
      return false;
    }
    return true;
  });
  // flyout-entries <panel title> [| shift] [| alt]: the user opens a panel's flyout menu
  // (its opening handler runs, with those keys held) and reads it: one log line per entry,
  // "host ui: flyout '<title>' <n> '<text>'", numbered from 1 as the flyout command chooses
  // them.
  sc.addCommand(
      "flyout-entries", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
        std::vector<std::string> f = barFields(c.args);
        bool shift = false, alt = false;
        while (f.size() >= 2 && (f.back() == "shift" || f.back() == "alt")) {
          (f.back() == "shift" ? shift : alt) = true;
          f.pop_back();
        }
        const std::string title = f.empty() ? std::string() : f.front();
        HostPanelRef panel = f.size() == 1 ? panelTitled(title) : nullptr;
        const PanelState* state = panel ? panelState(panel) : nullptr;
        if (!state) {
          e = "flyout-entries needs the title of a panel that exists [| shift] [| alt]";
          return false;
        }
        if (shift) qxwinSetKeyState(VK_SHIFT, TRUE);
        if (alt) qxwinSetKeyState(VK_MENU, TRUE);
        if (state->preVisibilityProc) state->preVisibilityProc(panel);
        if (shift) qxwinSetKeyState(VK_SHIFT, FALSE);
        if (alt) qxwinSetKeyState(VK_MENU, FALSE);
        const std::vector<FlyoutItem>* items = state->menu ? flyoutItems(state->menu) : nullptr;
        if (!items) {
          e = "flyout-entries: panel '" + title + "' has no flyout menu";
          return false;
        }
        auto entryLine = [&](const std::string& number, const FlyoutItem& item) {
          const std::u8string text = std::filesystem::path(item.text).u8string();
          host.logLine("host ui: flyout '" + title + "' " + number + " '" +
                       std::string(text.begin(), text.end()) + "'");
        };
        int number = 0;
        for (const FlyoutItem& item : *items) {
          ++number;
          if (item.separator) continue;
          entryLine(std::to_string(number), item);
          // A submenu's entries follow their item's line, numbered "<n>.<m>".
          const std::vector<FlyoutItem>* sub = item.submenu ? flyoutItems(item.submenu) : nullptr;
          for (size_t m = 0; sub && m < sub->size(); ++m)
            if (!(*sub)[m].separator)
              entryLine(std::to_string(number) + "." + std::to_string(m + 1), (*sub)[m]);
        }
        return true;
      });
  // panel-item <title> | <item id> | <action>: the user works one item of a shown panel or
  // dialog (actions: see workItem).
  sc.addCommand("panel-item", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    const std::vector<std::string> f = barFields(c.args);
    if (f.size() != 3) {
      e = "panel-item needs: <panel or dialog title> | <item id> | text <value> | click [shift] [alt] | "
          "entry <n> | drag X1 Y1 X2 Y2 [steps N]";
      return false;
    }
    HWND window = shownWindowTitled(f[0]);
    if (!window) {
      e = "panel-item: no shown panel or dialog '" + f[0] + "'";
      return false;
    }
    int id = 0;
    HWND item = std::sscanf(f[1].c_str(), "%d", &id) == 1 ? itemWindow(window, id) : nullptr;
    if (!item) {
      e = "panel-item: panel '" + f[0] + "' shows no item " + f[1];
      return false;
    }
    if (!IsWindowEnabled(item)) {
      e = "panel-item: item " + f[1] + " of panel '" + f[0] + "' is disabled";
      return false;
    }
    host.logLine("host ui: panel-item '" + f[0] + "' item " + f[1] + " " + f[2]);
    return workItem(item, f[2], e);
  });
  // expect-panel-text <title> | <item id> | <text>: a shown item of a shown panel or dialog
  // reads that text now (a static line, a field, a button's caption).
  sc.addCommand("expect-panel-text",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  std::vector<std::string> f;
                  HWND item = expectedItem("expect-panel-text", "<text>", c, f, e);
                  if (!item) return false;
                  const int length = GetWindowTextLengthW(item);
                  std::u16string wide(static_cast<size_t>(length) + 1, u'\0');
                  GetWindowTextW(item, reinterpret_cast<LPWSTR>(wide.data()), length + 1);
                  wide.resize(static_cast<size_t>(length));
                  const std::u8string utf8 = std::filesystem::path(wide).u8string();
                  const std::string text(utf8.begin(), utf8.end());
                  host.logLine("host ui: item " + f[1] + " of '" + f[0] + "' reads '" + text + "'");
                  if (text != f[2]) {
                    e = "expect-panel-text: item " + f[1] + " of '" + f[0] + "' reads '" + text +
                        "', not '" + f[2] + "'";
                    return false;
                  }
                  return true;
                });
  // expect-panel-tip <title> | <item id> | <text>: the tooltip an item of a shown panel or
  // dialog would show now reads that text; "none" when the item has no tooltip.
  sc.addCommand("expect-panel-tip",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  std::vector<std::string> f;
                  HWND item = expectedItem("expect-panel-tip", "<text> or none", c, f, e);
                  if (!item) return false;
                  const std::string tip = tipOf(item);
                  host.logLine("host ui: tooltip of item " + f[1] + " of '" + f[0] + "': " + tip);
                  if (tip != f[2]) {
                    e = "expect-panel-tip: item " + f[1] + " of '" + f[0] + "' has tooltip '" +
                        tip + "', not '" + f[2] + "'";
                    return false;
                  }
                  return true;
                });
  // save-panel <title> | <file>: the picture of a shown panel (its host window, the dialog
  // inside included) or of a shown dialog window, as it shows now (PNG).
  sc.addCommand("save-panel", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    const std::vector<std::string> f = barFields(c.args);
    if (f.size() != 2 || f[0].empty() || f[1].empty()) {
      e = "save-panel needs: <panel or dialog title> | <file>";
      return false;
    }
    HWND window = shownWindowTitled(f[0]);
    if (!window) {
      e = "save-panel: no shown panel or dialog '" + f[0] + "'";
      return false;
    }
    if (!qxwinSaveWindowPNG(window, f[1].c_str())) {
      e = "save-panel: cannot write " + f[1];
      return false;
    }
    RECT r{};
    GetWindowRect(window, &r);
    host.logLine("host ui: picture of '" + f[0] + "' (" + std::to_string(r.right - r.left) + " x " +
                 std::to_string(r.bottom - r.top) + ") saved to " + f[1]);
    return true;
  });
  sc.addCommand("preference", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    const auto [key, value] = splitKeyValue(c.args);
    HostPreference p(host);
    if (key.empty() || value.empty() || !p.suite) {
      e = "preference needs a key and true, false or a number";
      return false;
    }
    if (value == "true" || value == "false") {
      p.suite->PutBooleanPreference(nullptr, key.c_str(), value == "true");
    } else {
      double number = 0;
      if (!parseNumber(value, number)) {
        e = "preference: '" + value + "' is neither true, false nor a number";
        return false;
      }
      // A key the host holds keeps its type; a new one is an integer when written as one.
      int32_t type = 0;
      const bool held = p.suite->GetPreferenceType(nullptr, key.c_str(), &type) == 0;
      const bool integer = held ? type == static_cast<int32_t>(PreferenceType::Integer)
                                : value.find_first_of(".eE") == std::string::npos;
      if (integer)
        p.suite->PutIntegerPreference(nullptr, key.c_str(), static_cast<int32_t>(number));
      else p.suite->PutRealPreference(nullptr, key.c_str(), number);
    }
    host.logLine("host ui: preference " + key + " " + value);
    return true;
  });
  // store-preference <section> | <key> | <integer>: the user edits a module's stored
  // integer between runs; expect-preference the same fields: the stored integer is that.
  auto integerFields = [](const ScenarioCommand& c, const char* name, std::string& e,
                          std::vector<std::string>& f, int32_t& value) {
    f = barFields(c.args);
    char* end = nullptr;
    if (f.size() == 3 && !f[0].empty() && !f[1].empty() && !f[2].empty())
      value = static_cast<int32_t>(std::strtol(f[2].c_str(), &end, 10));
    if (end == nullptr || *end != '\0') {
      e = std::string(name) + " needs: <section> | <key> | <integer>";
      return false;
    }
    return true;
  };
  sc.addCommand("store-preference", [integerFields](Scenario&, Host& host, const ScenarioCommand& c,
                                                    std::string& e) {
    std::vector<std::string> f;
    int32_t value = 0;
    if (!integerFields(c, "store-preference", e, f, value)) return false;
    const void* procs = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs))
      return false;
    const HostErr err = static_cast<const HostPreferenceSuite*>(procs)->PutIntegerPreference(
        f[0].c_str(), f[1].c_str(), value);
    host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    if (err != 0) e = "store-preference: the store refused " + f[0] + "/" + f[1];
    host.logLine("host ui: stored preference " + f[0] + "/" + f[1] + " " + std::to_string(value));
    return err == 0;
  });
  // expect-preference <key> <value>: one of the host's own preferences holds the value;
  // expect-preference <section> | <key> | <integer>: a module's stored integer is that.
  auto expectHostPreference = [](Host& host, const ScenarioCommand& c, std::string& e) {
    const auto [key, value] = splitKeyValue(c.args);
    HostPreference p(host);
    if (key.empty() || value.empty() || !p.suite) {
      e = "expect-preference needs a key and a value";
      return false;
    }
    const std::string stored = p.text(key);
    bool same = stored == value;
    double want = 0, got = 0;
    if (!same && parseNumber(value, want) && parseNumber(stored, got)) same = want == got;
    if (!same) {
      e = "expect-preference " + key + ": " + (stored.empty() ? "no such preference" : stored) +
          ", not " + value;
      return false;
    }
    host.logLine("host ui: preference " + key + " is " + stored);
    return true;
  };
  auto expectModuleInteger = [integerFields](Host& host, const ScenarioCommand& c, std::string& e) {
    std::vector<std::string> f;
    int32_t want = 0;
    if (!integerFields(c, "expect-preference", e, f, want)) return false;
    const void* procs = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs))
      return false;
    int32_t value = 0;
    const HostErr err = static_cast<const HostPreferenceSuite*>(procs)->GetIntegerPreference(
        f[0].c_str(), f[1].c_str(), &value);
    host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    if (err != 0) {
      e = "expect-preference: no integer " + f[0] + "/" + f[1] + " in the store";
      return false;
    }
    if (value != want) {
      e = "expect-preference: " + f[0] + "/" + f[1] + " is " + std::to_string(value) + ", not " +
          std::to_string(want);
      return false;
    }
    return true;
  };
  sc.addCommand("expect-preference",
                [expectHostPreference, expectModuleInteger](
                    Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  return c.args.find('|') == std::string::npos ? expectHostPreference(host, c, e)
                                                               : expectModuleInteger(host, c, e);
                });
}

}  // namespace qxhost::ui
