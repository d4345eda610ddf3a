// The host's user-interface suites (see host/HostUISuites.h and qxhost/UI.h), offered on
// the host by installUISuites. Alerts, preferences, theme and runtime are kept here; the
// panels and flyout menus are the application's state (app/AppState.h), which the panel
// and flyout-menu tables only check their arguments for and call.
#include "qxhost/UI.h"
#include "doc/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <set>

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <windows.h>

#include "BufferCopy.h"
#include "HostState.h"
#include "Services_p.h"
#include "SuiteTable.h"
#include "app/AppState.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"
#include "qxhost/Services.h"

namespace qxhost::ui {
namespace {

std::string utf8(const char16_t* text) { return text ? qxhost::doc::toUtf8(text) : std::string(); }

void log(const std::string& line) {
  if (Host* h = Host::current()) h->logLine("host ui: " + line);
}

HostErr copyText(const std::u16string& text, char16_t* buffer, int32_t capacity) {
  if (!buffer || capacity < 1) return hosterr::kBadParameter;
  size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, text.data(), n * sizeof(char16_t));
  buffer[n] = 0;
  return hosterr::kNoError;
}

HostErr defaultEvaluate(const std::u16string& text, const HostEvaluateOptions& options,
                        double* value) {
  return evaluateUnitExpression(utf8(text.c_str()), options.units, value) ? hosterr::kNoError
                                                                          : hosterr::kBadParameter;
}

// One stored preference: its type and value (text is kept as UTF-8, with its UTF-16 form
// for the Unicode getter).
struct Preference {
  PreferenceType type = PreferenceType::Boolean;
  std::variant<bool, int32_t, double, std::string, HostPrefPoint, HostPrefRect,
               std::vector<uint8_t>>
      value;
  std::u16string wide;
};

struct State {
  double uiScale = 1.0;
  std::vector<Alert> alerts;
  int32_t questionAnswer = 1;
  std::deque<int32_t> scripted;  // answers of the next question alerts, in order
  Evaluator evaluator = defaultEvaluate;
  std::u16string evaluated;
  HostThemeColor theme[2][5] = {};
  bool dark = false;
  int32_t major = 28, minor = 1;
  std::vector<void*> modal;
  std::map<std::pair<std::string, std::string>, Preference> preferences;
  bool preferencesChanged = false;  // a value stored or removed since the last notice
  uint64_t preferenceEdits = 0;  // counts every change of the store, loads and resets too
  std::map<HostCursorManagerRef, HostPluginRef> cursorManagers;  // each with its module
  CurrentCursor cursor;
};

State& st() {
  static State s;
  return s;
}


// ---- AI User Suite

int32_t questionAlert(const char16_t* text) {
  st().alerts.push_back({"question", utf8(text)});
  int32_t answer = st().questionAnswer;
  if (!st().scripted.empty()) {
    answer = st().scripted.front();
    st().scripted.pop_front();
  }
  log("question alert '" + utf8(text) + "' -> " + std::to_string(answer));
  return answer;
}
HostErr errorAlert(const char16_t* text) {
  st().alerts.push_back({"error", utf8(text)});
  log("error alert '" + utf8(text) + "'");
  return hosterr::kNoError;
}
HostErr messageAlert(const char16_t* text) {
  st().alerts.push_back({"message", utf8(text)});
  log("message alert '" + utf8(text) + "'");
  return hosterr::kNoError;
}
HostErr evaluateExpression(const char16_t* text, const HostEvaluateOptions* options,
                           const char16_t** result, HostBool* changed, double* value) {
  if (!text || !options || !value) return hosterr::kBadParameter;
  double v = 0;
  HostErr err = st().evaluator ? st().evaluator(text, *options, &v) : hosterr::kBadParameter;
  log("evaluate '" + utf8(text) + "' -> " + std::to_string(err));
  if (err) return err;
  if (!std::isfinite(v)) return hosterr::kBadParameter;
  const double bounded = options->lowerBound <= options->upperBound
                             ? std::clamp(v, options->lowerBound, options->upperBound)
                             : v;
  *value = bounded;
  if (changed) *changed = bounded != v ? 1 : 0;
  char digits[64];
  auto end = std::to_chars(digits, digits + sizeof digits, bounded).ptr;
  st().evaluated.assign(digits, end);
  if (result) *result = st().evaluated.c_str();
  return hosterr::kNoError;
}
HostErr createCursorManager(HostPluginRef plugin, HostCursorManagerRef* manager) {
  if (!plugin || !manager) return hosterr::kBadParameter;
  auto* rec = reinterpret_cast<HostCursorManagerRef>(new char(0));
  st().cursorManagers.emplace(rec, plugin);
  *manager = rec;
  log("cursor resource manager created");
  return hosterr::kNoError;
}
HostErr disposeCursorManager(HostCursorManagerRef manager) {
  auto it = st().cursorManagers.find(manager);
  if (it == st().cursorManagers.end()) return hosterr::kBadParameter;
  delete reinterpret_cast<char*>(manager);
  st().cursorManagers.erase(it);
  log("cursor resource manager disposed");
  return hosterr::kNoError;
}

// The resource that holds the picture of a module's cursor, found as the dialog manager
// finds its pictures: the "IDToFile" text maps "<id>.<type>" to "<name>.<extension>", and
// the module must carry a resource of that type and name. SVG pictures come first.
bool findCursorPicture(HostPluginRec& plugin, int32_t id, std::string& picture) {
  auto module = static_cast<HMODULE>(plugin.module.moduleBase);
  if (!module) return false;
  HRSRC table = FindResourceA(module, "IDToFile", "txt");
  HGLOBAL loaded = table ? LoadResource(module, table) : nullptr;
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (!bytes) return false;
  std::istringstream lines(std::string(bytes, SizeofResource(module, table)));
  std::map<std::string, std::string> names;  // "<id>.<type>" -> resource name
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key, file;
    if (!(words >> key >> file)) continue;
    if (size_t dot = file.rfind('.'); dot != std::string::npos && dot > 0)
      names.emplace(key, file.substr(0, dot));
  }
  for (const char* type : {"svg", "png"}) {
    auto it = names.find(std::to_string(id) + "." + type);
    if (it == names.end()) continue;
    HRSRC found = FindResourceA(module, it->second.c_str(), type);
    if (found && SizeofResource(module, found) > 0) {
      picture = it->second + "." + type;
      return true;
    }
  }
  return false;
}

HostErr setModuleCursor(HostPluginRec* plugin, int32_t id, const char* how) {
  std::string picture;
  if (!plugin || !findCursorPicture(*plugin, id, picture)) {
    log(std::string("set cursor ") + std::to_string(id) + " (" + how + "): no such cursor");
    return hosterr::kBadParameter;
  }
  st().cursor = {id, plugin->module.name, picture};
  log(std::string("set cursor ") + std::to_string(id) + " of " + plugin->module.name + " (" +
      picture + ")");
  return hosterr::kNoError;
}
HostErr setCursorByAccess(int32_t id, HostAccessRef access) {
  detail::State* s = detail::state();
  return setModuleCursor(s ? s->pluginOf(access) : nullptr, id, "access");
}
HostErr setCursorByManager(int32_t id, HostCursorManagerRef manager) {
  auto it = st().cursorManagers.find(manager);
  detail::State* s = detail::state();
  HostPluginRec* plugin = it != st().cursorManagers.end() && s ? s->plugin(it->second) : nullptr;
  return setModuleCursor(plugin, id, "manager");
}
double getUIScaleFactor() { return st().uiScale; }
uint32_t getClockTicks() { return static_cast<uint32_t>(app::clockTicks()); }

const HostUserSuite kUserSuite =
    services::setUserServices(
        detail::SuiteBuilder<HostUserSuite>()
            .set<&HostUserSuite::QuestionAlert>(questionAlert)
            .set<&HostUserSuite::ErrorAlert>(errorAlert)
            .set<&HostUserSuite::MessageAlert>(messageAlert)
            .set<&HostUserSuite::EvaluateExpression>(evaluateExpression)
            .set<&HostUserSuite::CreateCursorResourceMgr>(createCursorManager)
            .set<&HostUserSuite::SetCursor>(setCursorByAccess)
            .set<&HostUserSuite::SetSVGCursor>(setCursorByManager)
            .set<&HostUserSuite::DisposeCursorResourceMgr>(disposeCursorManager)
            .set<&HostUserSuite::GetClockTicks>(getClockTicks)
            .set<&HostUserSuite::GetUIScaleFactor>(getUIScaleFactor))
        .build(kHostUserSuite, kHostUserSuiteVersion);

// ---- AI Panel Suite

// The panels and their flyout menus are the application's (app/Panels.cpp).
PanelState* panelOf(HostPanelRef panel) { return app::panels().panel(panel); }

#define QX_PANEL_OR_FAIL()        \
  PanelState* p = panelOf(panel); \
  if (!p) return hosterr::kBadParameter

// Plain fields of a panel: stored and answered as they are.
template <auto Field, class V>
HostErr panelSet(HostPanelRef panel, V v) {
  QX_PANEL_OR_FAIL();
  p->*Field = v;
  return hosterr::kNoError;
}
template <auto Field, class V>
HostErr panelGet(HostPanelRef panel, V* v) {
  QX_PANEL_OR_FAIL();
  if (!v) return hosterr::kBadParameter;
  *v = p->*Field;
  return hosterr::kNoError;
}
template <auto W, auto H>
HostErr panelSetPair(HostPanelRef panel, double w, double h) {
  QX_PANEL_OR_FAIL();
  p->*W = w;
  p->*H = h;
  return hosterr::kNoError;
}
template <auto W, auto H>
HostErr panelGetPair(HostPanelRef panel, double* w, double* h) {
  QX_PANEL_OR_FAIL();
  if (!w || !h) return hosterr::kBadParameter;
  *w = p->*W;
  *h = p->*H;
  return hosterr::kNoError;
}

HostErr panelCreate(HostPluginRef plugin, const char16_t* id, const char16_t* title,
                    int16_t stateCount, double minWidth, double minHeight, HostBool resizable,
                    HostFlyoutMenuRef menu, void* userData, HostPanelRef* panel) {
  if (!plugin || !id || !panel) return hosterr::kBadParameter;
  auto rec = std::make_unique<PanelState>();
  rec->plugin = plugin;
  rec->id = id;
  rec->title = title ? title : u"";
  rec->stateCount = stateCount;
  rec->minWidth = rec->width = minWidth;
  rec->minHeight = rec->height = minHeight;
  rec->resizable = resizable != 0;
  rec->menu = menu;
  rec->userData = userData;
  *panel = app::panels().create(std::move(rec));
  log("panel created '" + utf8(id) + "'");
  return hosterr::kNoError;
}
HostErr panelDestroy(HostPanelRef panel) {
  if (!panelOf(panel)) return hosterr::kBadParameter;
  app::panels().destroy(panel);
  log("panel destroyed");
  return hosterr::kNoError;
}
HostErr panelWindow(HostPanelRef panel, void** window) {
  QX_PANEL_OR_FAIL();
  if (!window || !p->window) return hosterr::kBadParameter;
  *window = p->window;
  return hosterr::kNoError;
}
HostErr panelShow(HostPanelRef panel, HostBool show) {
  if (!panelOf(panel)) return hosterr::kBadParameter;
  // As the application does: the panel's owner hears about a change of visibility.
  app::panels().show(panel, show != 0, true);
  return hosterr::kNoError;
}
HostErr panelIsShown(HostPanelRef panel, HostBool* shown) {
  QX_PANEL_OR_FAIL();
  if (!shown) return hosterr::kBadParameter;
  *shown = p->shown ? 1 : 0;
  return hosterr::kNoError;
}
HostErr panelSetTitle(HostPanelRef panel, const char16_t* title) {
  QX_PANEL_OR_FAIL();
  p->title = title ? title : u"";
  return hosterr::kNoError;
}
HostErr panelGetTitle(HostPanelRef panel, char16_t* buffer, int32_t capacity) {
  QX_PANEL_OR_FAIL();
  return copyText(p->title, buffer, capacity);
}
HostErr panelGetID(HostPanelRef panel, char16_t* buffer, int32_t capacity) {
  QX_PANEL_OR_FAIL();
  return copyText(p->id, buffer, capacity);
}
std::vector<int32_t> iconList(const void* list) {
  std::vector<int32_t> ids;
  if (!list) return ids;
  int32_t count = 0;
  std::memcpy(&count, list, sizeof count);
  const auto* bytes = static_cast<const unsigned char*>(list) + sizeof count;
  for (int32_t i = 0; i < count && i < 64; ++i) {
    int32_t id = 0;
    std::memcpy(&id, bytes + i * sizeof id, sizeof id);
    ids.push_back(id);
  }
  return ids;
}
HostErr panelSetIcons(HostPanelRef panel, const void* light, const void* dark) {
  QX_PANEL_OR_FAIL();
  p->lightIcons = iconList(light);
  p->darkIcons = iconList(dark);
  return hosterr::kNoError;
}
// A size the plug-in asks for: the panel takes it and reports it like any other resize.
HostErr panelResize(HostPanelRef panel, double w, double h) {
  if (!panelOf(panel)) return hosterr::kBadParameter;
  app::panels().resize(panel, w, h, true);
  return hosterr::kNoError;
}

const HostPanelSuite kPanelSuite =
    detail::SuiteBuilder<HostPanelSuite>()
        .set<&HostPanelSuite::Create>(panelCreate)
        .set<&HostPanelSuite::Destroy>(panelDestroy)
        .set<&HostPanelSuite::GetPlatformWindow>(panelWindow)
        .set<&HostPanelSuite::Show>(panelShow)
        .set<&HostPanelSuite::IsShown>(panelIsShown)
        .set<&HostPanelSuite::GetUserData>(panelGet<&PanelState::userData, void*>)
        .set<&HostPanelSuite::SetUserData>(panelSet<&PanelState::userData, void*>)
        .set<&HostPanelSuite::SetTitle>(panelSetTitle)
        .set<&HostPanelSuite::GetTitle>(panelGetTitle)
        .set<&HostPanelSuite::GetID>(panelGetID)
        .set<&HostPanelSuite::SetIcons>(panelSetIcons)
        .set<&HostPanelSuite::SetSize>(panelSetPair<&PanelState::width, &PanelState::height>)
        .set<&HostPanelSuite::GetSize>(panelGetPair<&PanelState::width, &PanelState::height>)
        .set<&HostPanelSuite::SetMinSize>(
            panelSetPair<&PanelState::minWidth, &PanelState::minHeight>)
        .set<&HostPanelSuite::GetMinSize>(
            panelGetPair<&PanelState::minWidth, &PanelState::minHeight>)
        .set<&HostPanelSuite::SetMaxSize>(
            panelSetPair<&PanelState::maxWidth, &PanelState::maxHeight>)
        .set<&HostPanelSuite::GetMaxSize>(
            panelGetPair<&PanelState::maxWidth, &PanelState::maxHeight>)
        .set<&HostPanelSuite::Resize>(panelResize)
        .set<&HostPanelSuite::SetValueA>(panelSet<&PanelState::valueA, int16_t>)
        .set<&HostPanelSuite::GetValueA>(panelGet<&PanelState::valueA, int16_t>)
        .set<&HostPanelSuite::SetValueB>(panelSet<&PanelState::valueB, int16_t>)
        .set<&HostPanelSuite::GetValueB>(panelGet<&PanelState::valueB, int16_t>)
        .set<&HostPanelSuite::SetVerticalResizeIncrement>(
            panelSet<&PanelState::resizeIncrement, double>)
        .set<&HostPanelSuite::GetVerticalResizeIncrement>(
            panelGet<&PanelState::resizeIncrement, double>)
        .set<&HostPanelSuite::SetFlyoutMenu>(panelSet<&PanelState::menu, HostFlyoutMenuRef>)
        .set<&HostPanelSuite::GetFlyoutMenu>(panelGet<&PanelState::menu, HostFlyoutMenuRef>)
        .set<&HostPanelSuite::SetFlyoutMenuPreVisibilityProc>(
            panelSet<&PanelState::preVisibilityProc, HostPanelFlyoutPreVisibilityProc>)
        .set<&HostPanelSuite::SetFlyoutMenuProc>(
            panelSet<&PanelState::flyoutProc, HostPanelFlyoutMenuProc>)
        .set<&HostPanelSuite::SetVisibilityChangedProc>(
            panelSet<&PanelState::visibilityProc, HostPanelVisibilityProc>)
        .set<&HostPanelSuite::SetSizeChangedProc>(
            panelSet<&PanelState::sizeProc, HostPanelSizeProc>)
        .set<&HostPanelSuite::SetStateChangedProc>(
            panelSet<&PanelState::stateProc, HostPanelStateProc>)
        .build(kHostPanelSuite, kHostPanelSuiteVersion);

// ---- AI Runtime Suite

HostErr runtimeName(const char** name) {
  if (!name) return hosterr::kBadParameter;
  *name = "Headless Host";
  return hosterr::kNoError;
}
HostErr runtimeMajor(int32_t* v) {
  if (!v) return hosterr::kBadParameter;
  *v = st().major;
  return hosterr::kNoError;
}
HostErr runtimeMinor(int32_t* v) {
  if (!v) return hosterr::kBadParameter;
  *v = st().minor;
  return hosterr::kNoError;
}
const HostRuntimeSuite kRuntimeSuite = detail::SuiteBuilder<HostRuntimeSuite>()
                                           .set<&HostRuntimeSuite::GetAppName>(runtimeName)
                                           .set<&HostRuntimeSuite::GetAppMajorVersion>(runtimeMajor)
                                           .set<&HostRuntimeSuite::GetAppMinorVersion>(runtimeMinor)
                                           .build(kHostRuntimeSuite, kHostRuntimeSuiteVersion);

// ---- AI User Interface Theme Suite

HostErr themeColor(int32_t context, int32_t index, HostThemeColor* color) {
  if (!color || context < 0 || context > 1 || index < 0 || index > 4) return hosterr::kBadParameter;
  *color = st().theme[context][index];
  return hosterr::kNoError;
}
HostBool themeDark() { return st().dark ? 1 : 0; }
const HostThemeSuite kThemeSuite = detail::SuiteBuilder<HostThemeSuite>()
                                       .set<&HostThemeSuite::GetUIComponentColor>(themeColor)
                                       .set<&HostThemeSuite::IsDarkUI>(themeDark)
                                       .build(kHostThemeSuite, kHostThemeSuiteVersion);

// ---- AI Panel Flyout Menu Suite

std::vector<FlyoutItem>* menuOf(HostFlyoutMenuRef menu) { return app::panels().menu(menu); }
FlyoutItem* menuItem(HostFlyoutMenuRef menu, uint32_t item) {
  if (auto* items = menuOf(menu))
    for (auto& i : *items)
      if (i.item == item) return &i;
  return nullptr;
}
HostErr menuCreate(HostFlyoutMenuRef* menu) {
  if (!menu) return hosterr::kBadParameter;
  *menu = app::panels().createMenu();
  return hosterr::kNoError;
}
HostErr menuDestroy(HostFlyoutMenuRef menu) {
  if (!menuOf(menu)) return hosterr::kBadParameter;
  app::panels().destroyMenu(menu);
  return hosterr::kNoError;
}
std::vector<FlyoutItem>::iterator itemPosition(std::vector<FlyoutItem>& items, uint32_t item) {
  return std::find_if(items.begin(), items.end(),
                      [&](const FlyoutItem& i) { return i.item == item; });
}
HostErr menuCount(HostFlyoutMenuRef menu, uint32_t* count) {
  auto* items = menuOf(menu);
  if (!items || !count) return hosterr::kBadParameter;
  *count = static_cast<uint32_t>(items->size());
  return hosterr::kNoError;
}
HostErr menuAppend(HostFlyoutMenuRef menu, uint32_t item, const char16_t* text) {
  auto* items = menuOf(menu);
  if (!items) return hosterr::kBadParameter;
  items->push_back({item, text ? text : u""});
  return hosterr::kNoError;
}
// The submenu of an item goes with the item.
void dropSubmenu(FlyoutItem& item) {
  if (HostFlyoutMenuRef sub = std::exchange(item.submenu, nullptr)) app::panels().destroyMenu(sub);
}
HostErr menuAppendSeparator(HostFlyoutMenuRef menu, uint32_t item) {
  auto* items = menuOf(menu);
  if (!items) return hosterr::kBadParameter;
  items->push_back({item, u"", true});
  return hosterr::kNoError;
}
HostErr menuClear(HostFlyoutMenuRef menu) {
  auto* items = menuOf(menu);
  if (!items) return hosterr::kBadParameter;
  std::vector<FlyoutItem> gone = std::move(*items);
  items->clear();
  for (FlyoutItem& i : gone) dropSubmenu(i);
  return hosterr::kNoError;
}
HostErr insertBefore(HostFlyoutMenuRef menu, uint32_t before, FlyoutItem entry) {
  auto* items = menuOf(menu);
  if (!items) return hosterr::kBadParameter;
  auto at = itemPosition(*items, before);
  if (at == items->end()) return hosterr::kBadParameter;
  items->insert(at, std::move(entry));
  return hosterr::kNoError;
}
HostErr menuInsert(HostFlyoutMenuRef menu, uint32_t before, uint32_t item, const char16_t* text) {
  return insertBefore(menu, before, FlyoutItem{item, text ? text : u""});
}
HostErr menuInsertSeparator(HostFlyoutMenuRef menu, uint32_t before, uint32_t item) {
  return insertBefore(menu, before, FlyoutItem{item, u"", true});
}
HostErr menuRemove(HostFlyoutMenuRef menu, uint32_t item) {
  auto* items = menuOf(menu);
  if (!items) return hosterr::kBadParameter;
  auto at = itemPosition(*items, item);
  if (at == items->end()) return hosterr::kBadParameter;
  FlyoutItem gone = std::move(*at);
  items->erase(at);
  dropSubmenu(gone);
  return hosterr::kNoError;
}
// The enabled and marked flags of an item (marks travel as 32-bit integers).
template <bool FlyoutItem::*Flag, class V>
HostErr menuSetFlag(HostFlyoutMenuRef menu, uint32_t item, V on) {
  FlyoutItem* i = menuItem(menu, item);
  if (!i) return hosterr::kBadParameter;
  i->*Flag = on != 0;
  return hosterr::kNoError;
}
template <bool FlyoutItem::*Flag, class V>
HostErr menuGetFlag(HostFlyoutMenuRef menu, uint32_t item, V* on) {
  FlyoutItem* i = menuItem(menu, item);
  if (!i || !on) return hosterr::kBadParameter;
  *on = i->*Flag ? 1 : 0;
  return hosterr::kNoError;
}
HostErr menuSetText(HostFlyoutMenuRef menu, uint32_t item, const char16_t* text) {
  FlyoutItem* i = menuItem(menu, item);
  if (!i) return hosterr::kBadParameter;
  i->text = text ? text : u"";
  return hosterr::kNoError;
}
HostErr menuIsSeparatorAt(HostFlyoutMenuRef menu, uint32_t position, HostBool* separator) {
  auto* items = menuOf(menu);
  if (!items || !separator || position >= items->size()) return hosterr::kBadParameter;
  *separator = (*items)[position].separator ? 1 : 0;
  return hosterr::kNoError;
}
HostErr menuSetIDAt(HostFlyoutMenuRef menu, uint32_t position, uint32_t item) {
  auto* items = menuOf(menu);
  if (!items || position >= items->size()) return hosterr::kBadParameter;
  (*items)[position].item = item;
  return hosterr::kNoError;
}
HostErr menuIDAt(HostFlyoutMenuRef menu, uint32_t position, uint32_t* item) {
  auto* items = menuOf(menu);
  if (!items || !item || position >= items->size()) return hosterr::kBadParameter;
  *item = (*items)[position].item;
  return hosterr::kNoError;
}
HostErr menuSetSubmenu(HostFlyoutMenuRef menu, uint32_t item, HostFlyoutMenuRef submenu) {
  FlyoutItem* i = menuItem(menu, item);
  if (!i || !menuOf(submenu) || i->submenu == submenu) return hosterr::kBadParameter;
  // A menu opens from one item only, and never from inside itself.
  if (app::panels().attached(submenu) || app::panels().holds(submenu, menu))
    return hosterr::kBadParameter;
  dropSubmenu(*i);
  i->submenu = submenu;
  return hosterr::kNoError;
}
HostErr menuSubmenu(HostFlyoutMenuRef menu, uint32_t item, HostFlyoutMenuRef* submenu) {
  FlyoutItem* i = menuItem(menu, item);
  if (!i || !submenu) return hosterr::kBadParameter;
  *submenu = i->submenu;
  return hosterr::kNoError;
}
const HostFlyoutMenuSuite kFlyoutMenuSuite =
    detail::SuiteBuilder<HostFlyoutMenuSuite>()
        .set<&HostFlyoutMenuSuite::Create>(menuCreate)
        .set<&HostFlyoutMenuSuite::Destroy>(menuDestroy)
        .set<&HostFlyoutMenuSuite::CountItems>(menuCount)
        .set<&HostFlyoutMenuSuite::AppendItem>(menuAppend)
        .set<&HostFlyoutMenuSuite::RemoveAllItems>(menuClear)
        .set<&HostFlyoutMenuSuite::InsertItem>(menuInsert)
        .set<&HostFlyoutMenuSuite::InsertSeparator>(menuInsertSeparator)
        .set<&HostFlyoutMenuSuite::RemoveItem>(menuRemove)
        .set<&HostFlyoutMenuSuite::SetItemEnabled>(menuSetFlag<&FlyoutItem::enabled, HostBool>)
        .set<&HostFlyoutMenuSuite::GetItemEnabled>(menuGetFlag<&FlyoutItem::enabled, HostBool>)
        .set<&HostFlyoutMenuSuite::SetItemMark>(menuSetFlag<&FlyoutItem::marked, int32_t>)
        .set<&HostFlyoutMenuSuite::GetItemMark>(menuGetFlag<&FlyoutItem::marked, int32_t>)
        .set<&HostFlyoutMenuSuite::SetItemText>(menuSetText)
        .set<&HostFlyoutMenuSuite::AppendSeparator>(menuAppendSeparator)
        .set<&HostFlyoutMenuSuite::IsSeparatorAt>(menuIsSeparatorAt)
        .set<&HostFlyoutMenuSuite::GetItemIDAt>(menuIDAt)
        .set<&HostFlyoutMenuSuite::SetItemSubmenu>(menuSetSubmenu)
        .set<&HostFlyoutMenuSuite::GetItemSubmenu>(menuSubmenu)
        .set<&HostFlyoutMenuSuite::SetItemIDAt>(menuSetIDAt)
        .build(kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion);

// ---- AI Preference Suite

std::pair<std::string, std::string> prefKey(const char* prefix, const char* suffix) {
  return {prefix ? prefix : "", suffix ? suffix : ""};
}

// The stored preference of the key when it holds `type`, else null (missing or another
// type: the getter then leaves the caller's value alone).
Preference* prefOf(const char* prefix, const char* suffix, PreferenceType type) {
  auto it = st().preferences.find(prefKey(prefix, suffix));
  return it != st().preferences.end() && it->second.type == type ? &it->second : nullptr;
}

bool sameValue(const Preference& a, const Preference& b) {
  if (a.type != b.type || a.value.index() != b.value.index()) return false;
  return std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b.value);
        // Points and rectangles are plain doubles with no comparison of their own.
        if constexpr (std::is_same_v<T, HostPrefPoint> || std::is_same_v<T, HostPrefRect>)
          return std::memcmp(&x, &y, sizeof x) == 0;
        else return x == y;
      },
      a.value);
}

// Stores a preference; a value that differs from the one stored is a change the modules
// hear of at the end of the context.
void store(const char* prefix, const char* suffix, Preference pref) {
  auto [it, added] = st().preferences.try_emplace(prefKey(prefix, suffix), pref);
  if (!added && sameValue(it->second, pref)) return;
  it->second = std::move(pref);
  st().preferencesChanged = true;
  ++st().preferenceEdits;
}

// Booleans are stored as bool (HostBool is a 32-bit integer, like the integers).
template <PreferenceType Type>
using Stored = std::conditional_t<
    Type == PreferenceType::Boolean, bool,
    std::conditional_t<Type == PreferenceType::Integer, int32_t,
                       std::conditional_t<Type == PreferenceType::Real, double,
                                          std::conditional_t<Type == PreferenceType::Point,
                                                             HostPrefPoint, HostPrefRect>>>>;

template <PreferenceType Type, class T>
HostErr prefGet(const char* prefix, const char* suffix, T* value) {
  if (!suffix || !value) return hosterr::kBadParameter;
  Preference* p = prefOf(prefix, suffix, Type);
  if (!p) return hosterr::kNotFound;
  *value = static_cast<T>(std::get<Stored<Type>>(p->value));
  return hosterr::kNoError;
}
template <PreferenceType Type, class T>
HostErr prefPut(const char* prefix, const char* suffix, T value) {
  if (!suffix) return hosterr::kBadParameter;
  Preference pref;
  pref.type = Type;
  if constexpr (Type == PreferenceType::Boolean) pref.value = value != 0;
  else pref.value = value;
  store(prefix, suffix, std::move(pref));
  return hosterr::kNoError;
}
HostErr prefRemove(const char* prefix, const char* suffix) {
  if (!suffix) return hosterr::kBadParameter;
  if (st().preferences.erase(prefKey(prefix, suffix))) {
    st().preferencesChanged = true;
    ++st().preferenceEdits;
  }
  return hosterr::kNoError;
}

std::u16string widen(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    uint32_t cp = c;
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (n > 1) {
      cp = c & (0x3F >> (n - 1));
      for (size_t k = 1; k < n && i + k < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += n;
    qxhost::doc::appendUtf16(out, cp);
  }
  return out;
}

HostErr prefGetString(const char* prefix, const char* suffix, char* buffer, size_t capacity,
                      size_t* len) {
  if (!suffix || (!buffer && !len)) return hosterr::kBadParameter;
  Preference* p = prefOf(prefix, suffix, PreferenceType::String);
  if (!p) return hosterr::kNotFound;
  const std::string& text = std::get<std::string>(p->value);
  return detail::copyOut(text, buffer, capacity, len);
}
HostErr prefPutString(const char* prefix, const char* suffix, const char* value) {
  if (!suffix || !value) return hosterr::kBadParameter;
  std::string text = value;
  store(prefix, suffix, Preference{PreferenceType::String, text, widen(text)});
  return hosterr::kNoError;
}
HostErr prefGetUnicode(const char* prefix, const char* suffix, const char16_t** value) {
  if (!suffix || !value) return hosterr::kBadParameter;
  Preference* p = prefOf(prefix, suffix, PreferenceType::String);
  if (!p) return hosterr::kNotFound;
  *value = p->wide.c_str();
  return hosterr::kNoError;
}
HostErr prefPutUnicode(const char* prefix, const char* suffix, const char16_t* value) {
  if (!suffix || !value) return hosterr::kBadParameter;
  std::u16string wide = value;
  store(prefix, suffix, Preference{PreferenceType::String, utf8(value), wide});
  return hosterr::kNoError;
}
HostErr prefGetFilePath(const char* prefix, const char* suffix, HostFilePath value) {
  detail::State* hs = detail::state();
  HostFilePathRec* rec = hs ? hs->filePath(value) : nullptr;
  if (!suffix || !rec) return hosterr::kBadParameter;
  Preference* p = prefOf(prefix, suffix, PreferenceType::FilePath);
  if (!p) return hosterr::kNotFound;
  rec->path = std::filesystem::u8path(std::get<std::string>(p->value));
  return hosterr::kNoError;
}
HostErr prefPutFilePath(const char* prefix, const char* suffix, HostFilePath value) {
  detail::State* hs = detail::state();
  HostFilePathRec* rec = hs ? hs->filePath(value) : nullptr;
  if (!suffix || !rec) return hosterr::kBadParameter;
  std::string text = rec->path.string();
  store(prefix, suffix, Preference{PreferenceType::FilePath, text, widen(text)});
  return hosterr::kNoError;
}
HostErr prefGetType(const char* prefix, const char* suffix, int32_t* type) {
  if (!suffix || !type) return hosterr::kBadParameter;
  auto it = st().preferences.find(prefKey(prefix, suffix));
  if (it == st().preferences.end()) return hosterr::kNotFound;
  *type = static_cast<int32_t>(it->second.type);
  return hosterr::kNoError;
}

HostErr prefGetBlock(const char* prefix, const char* suffix, void* buffer, size_t size) {
  if (!suffix || (!buffer && size > 0)) return hosterr::kBadParameter;
  Preference* p = prefOf(prefix, suffix, PreferenceType::Block);
  if (!p) return hosterr::kNotFound;
  const auto& bytes = std::get<std::vector<uint8_t>>(p->value);
  if (bytes.size() != size) return hosterr::kBadParameter;
  if (size > 0) std::memcpy(buffer, bytes.data(), size);
  return hosterr::kNoError;
}
HostErr prefPutBlock(const char* prefix, const char* suffix, const void* block, size_t size) {
  if (!suffix || (!block && size > 0)) return hosterr::kBadParameter;
  const auto* bytes = static_cast<const uint8_t*>(block);
  Preference pref;
  pref.type = PreferenceType::Block;
  pref.value = std::vector<uint8_t>(bytes, bytes + size);
  store(prefix, suffix, std::move(pref));
  return hosterr::kNoError;
}

const HostPreferenceSuite kPreferenceSuite =
    detail::SuiteBuilder<HostPreferenceSuite>()
        .set<&HostPreferenceSuite::GetBooleanPreference>(prefGet<PreferenceType::Boolean, HostBool>)
        .set<&HostPreferenceSuite::PutBooleanPreference>(prefPut<PreferenceType::Boolean, HostBool>)
        .set<&HostPreferenceSuite::GetIntegerPreference>(prefGet<PreferenceType::Integer, int32_t>)
        .set<&HostPreferenceSuite::PutIntegerPreference>(prefPut<PreferenceType::Integer, int32_t>)
        .set<&HostPreferenceSuite::GetRealPreference>(prefGet<PreferenceType::Real, double>)
        .set<&HostPreferenceSuite::PutRealPreference>(prefPut<PreferenceType::Real, double>)
        .set<&HostPreferenceSuite::RemovePreference>(prefRemove)
        .set<&HostPreferenceSuite::GetStringPreference>(prefGetString)
        .set<&HostPreferenceSuite::PutStringPreference>(prefPutString)
        .set<&HostPreferenceSuite::GetUnicodeStringPreference>(prefGetUnicode)
        .set<&HostPreferenceSuite::PutUnicodeStringPreference>(prefPutUnicode)
        .set<&HostPreferenceSuite::GetPointPreference>(
            prefGet<PreferenceType::Point, HostPrefPoint>)
        .set<&HostPreferenceSuite::PutPointPreference>(
            prefPut<PreferenceType::Point, HostPrefPoint>)
        .set<&HostPreferenceSuite::GetRectPreference>(prefGet<PreferenceType::Rect, HostPrefRect>)
        .set<&HostPreferenceSuite::PutRectPreference>(prefPut<PreferenceType::Rect, HostPrefRect>)
        .set<&HostPreferenceSuite::GetFilePathPreference>(prefGetFilePath)
        .set<&HostPreferenceSuite::PutFilePathPreference>(prefPutFilePath)
        .set<&HostPreferenceSuite::GetPreferenceType>(prefGetType)
        .set<&HostPreferenceSuite::GetBlockPreference>(prefGetBlock)
        .set<&HostPreferenceSuite::PutBlockPreference>(prefPutBlock)
        .build(kHostPreferenceSuite, kHostPreferenceSuiteVersion);

void setHostDefaults() {
  for (const HostPreferenceDefault& d : hostPreferenceDefaults()) {
    switch (d.type) {
      case PreferenceType::Boolean:
        prefPut<PreferenceType::Boolean, HostBool>(nullptr, d.suffix, d.number != 0 ? 1 : 0);
        break;
      case PreferenceType::Integer:
        prefPut<PreferenceType::Integer, int32_t>(nullptr, d.suffix,
                                                  static_cast<int32_t>(d.number));
        break;
      case PreferenceType::Real:
        prefPut<PreferenceType::Real, double>(nullptr, d.suffix, d.number);
        break;
      default: prefPutString(nullptr, d.suffix, d.text ? d.text : ""); break;
    }
  }
}

// ---- AI Modal Parent Suite

HostErr setModalParent(void* const* window) {
  if (!window) return hosterr::kBadParameter;
  // Announcing the current modal parent again changes nothing.
  if (st().modal.empty() || st().modal.back() != *window) st().modal.push_back(*window);
  return hosterr::kNoError;
}
HostErr clearModalParent() {
  if (!st().modal.empty()) st().modal.pop_back();
  return hosterr::kNoError;
}
const HostModalParentSuite kModalParentSuite =
    detail::SuiteBuilder<HostModalParentSuite>()
        .set<&HostModalParentSuite::SetModalParent>(setModalParent)
        .set<&HostModalParentSuite::ClearModalParent>(clearModalParent)
        .build(kHostModalParentSuite, kHostModalParentSuiteVersion);

}  // namespace

void reset() {
  State& s = st();
  for (auto& [m, plugin] : s.cursorManagers) delete reinterpret_cast<char*>(m);
  s.cursorManagers.clear();
  s.cursor = {};
  s.uiScale = 1.0;
  s.alerts.clear();
  s.questionAnswer = 1;
  s.scripted.clear();
  s.evaluator = defaultEvaluate;
  s.evaluated.clear();
  useTheme(Theme::Light);
  s.major = 28;
  s.minor = 1;
  s.modal.clear();
  app::panels().reset();
  s.preferences.clear();
  ++s.preferenceEdits;
  setHostDefaults();
  s.preferencesChanged = false;
}

void installUISuites(Host& host) {
  reset();
  // the application has its window from start-up
  host.setAppWindow(app::panels().openAppWindow());
  auto add = [&](const char* name, int32_t version, const auto* table) {
    detail::addTable(host, name, version, table);
  };
  add(kHostUserSuite, kHostUserSuiteVersion, &kUserSuite);
  add(kHostPanelSuite, kHostPanelSuiteVersion, &kPanelSuite);
  add(kHostRuntimeSuite, kHostRuntimeSuiteVersion, &kRuntimeSuite);
  add(kHostThemeSuite, kHostThemeSuiteVersion, &kThemeSuite);
  add(kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion, &kFlyoutMenuSuite);
  add(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &kPreferenceSuite);
  add(kHostModalParentSuite, kHostModalParentSuiteVersion, &kModalParentSuite);
}

const std::vector<HostPreferenceDefault>& hostPreferenceDefaults() {
  using T = PreferenceType;
  static const std::vector<HostPreferenceDefault> defaults = {
      {"constrain/angle", T::Real, 0.0, nullptr},
      {"constrain/cos", T::Real, 1.0, nullptr},
      {"constrain/sin", T::Real, 0.0, nullptr},
      {"cursorKeyLength", T::Real, 1.0, nullptr},
      {"editableGuides", T::Boolean, 1, nullptr},
      {"rulerType", T::Integer, 2, nullptr},  // points
      {"strokeUnits", T::Integer, 2, nullptr},  // points
      {"isRulerIn4thQuad", T::Boolean, 1, nullptr},
      {"smartGuides/showToolGuides", T::Boolean, 1, nullptr},
      {"blackPreservation/Onscreen", T::Boolean, 1, nullptr},
      {"snappingTolerance", T::Integer, 3, nullptr},
      {"transformPatterns", T::Boolean, 0, nullptr},
      {"includeStrokeInBounds", T::Boolean, 0, nullptr},
      {"showGrid", T::Boolean, 0, nullptr},
      {"snapToGrid", T::Boolean, 0, nullptr},
      {"showGuides", T::Boolean, 1, nullptr},
  };
  return defaults;
}

int32_t hostIntegerPreference(const char* key, int32_t fallback) {
  int32_t v = fallback;
  return prefGet<PreferenceType::Integer>(nullptr, key, &v) ? fallback : v;
}
int hostBooleanPreference(const char* key) {
  // One key kept with the store's count of changes: bounds ask for the same key at every call.
  struct Kept {
    uint64_t edits = ~uint64_t{0};
    std::string key;
    int value = -1;
  };
  static Kept kept;
  if (!key) return -1;
  if (kept.edits == st().preferenceEdits && kept.key == key) return kept.value;
  bool v = false;
  kept.value = prefGet<PreferenceType::Boolean>(nullptr, key, &v) ? -1 : v ? 1 : 0;
  kept.edits = st().preferenceEdits;
  kept.key = key;
  return kept.value;
}
double hostRealPreference(const char* key, double fallback) {
  double v = fallback;
  return prefGet<PreferenceType::Real>(nullptr, key, &v) ? fallback : v;
}

// ---- the store in a file
//
// One line a preference: its type (the PreferenceType number), the prefix and the suffix
// as hex of their bytes ("-" for an empty one), then the value: 0 or 1, a decimal integer,
// reals in C's hexadecimal form (exact, as the store holds them), text and blocks as hex.

namespace {

constexpr const char* kPreferencesHeader = "qxhost preferences 1";

std::string hexOf(std::string_view bytes) {
  if (bytes.empty()) return "-";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

bool fromHex(const std::string& hex, std::string& out) {
  out.clear();
  if (hex == "-") return true;
  if (hex.empty() || hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (ec != std::errc() || end != hex.data() + i + 2) return false;
    out += static_cast<char>(value);
  }
  return true;
}

std::string realText(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

bool readReals(std::istream& in, double* values, int count) {
  for (int i = 0; i < count; ++i) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    values[i] = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size()) return false;
  }
  return true;
}

std::string valueText(const Preference& p) {
  switch (p.type) {
    case PreferenceType::Boolean: return std::get<bool>(p.value) ? "1" : "0";
    case PreferenceType::Integer: return std::to_string(std::get<int32_t>(p.value));
    case PreferenceType::Real: return realText(std::get<double>(p.value));
    case PreferenceType::String:
    case PreferenceType::FilePath: return hexOf(std::get<std::string>(p.value));
    case PreferenceType::Point: {
      const auto& v = std::get<HostPrefPoint>(p.value);
      return realText(v.h) + " " + realText(v.v);
    }
    case PreferenceType::Rect: {
      const auto& v = std::get<HostPrefRect>(p.value);
      return realText(v.left) + " " + realText(v.top) + " " + realText(v.right) + " " +
             realText(v.bottom);
    }
    case PreferenceType::Block: {
      const auto& v = std::get<std::vector<uint8_t>>(p.value);
      return hexOf(std::string_view(reinterpret_cast<const char*>(v.data()), v.size()));
    }
  }
  return {};
}

// The value of one line after its names; false when it does not read as its type.
bool readValue(std::istream& in, Preference& p) {
  std::string word;
  switch (p.type) {
    case PreferenceType::Boolean:
      if (!(in >> word) || (word != "0" && word != "1")) return false;
      p.value = word == "1";
      return true;
    case PreferenceType::Integer: {
      int32_t v = 0;
      if (!(in >> word)) return false;
      const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
      if (ec != std::errc() || end != word.data() + word.size()) return false;
      p.value = v;
      return true;
    }
    case PreferenceType::Real: {
      double v = 0;
      if (!readReals(in, &v, 1)) return false;
      p.value = v;
      return true;
    }
    case PreferenceType::String:
    case PreferenceType::FilePath: {
      std::string text;
      if (!(in >> word) || !fromHex(word, text)) return false;
      p.wide = widen(text);
      p.value = std::move(text);
      return true;
    }
    case PreferenceType::Point: {
      double v[2];
      if (!readReals(in, v, 2)) return false;
      p.value = HostPrefPoint{v[0], v[1]};
      return true;
    }
    case PreferenceType::Rect: {
      double v[4];
      if (!readReals(in, v, 4)) return false;
      p.value = HostPrefRect{v[0], v[1], v[2], v[3]};
      return true;
    }
    case PreferenceType::Block: {
      std::string bytes;
      if (!(in >> word) || !fromHex(word, bytes)) return false;
      p.value = std::vector<uint8_t>(bytes.begin(), bytes.end());
      return true;
    }
  }
  return false;
}

}  // namespace

bool savePreferences(const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << kPreferencesHeader << '\n';
  for (const auto& [key, p] : st().preferences)
    out << static_cast<int32_t>(p.type) << ' ' << hexOf(key.first) << ' ' << hexOf(key.second)
        << ' ' << valueText(p) << '\n';
  out.close();
  if (!out) {
    error = "cannot write the preferences to " + file.string();
    return false;
  }
  return true;
}

bool loadPreferences(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kPreferencesHeader) {
    error = file.string() + " holds no preferences";
    return false;
  }
  std::vector<std::pair<std::pair<std::string, std::string>, Preference>> read;
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::istringstream words(line);
    int32_t type = 0;
    std::string prefixHex, suffixHex, prefix, suffix, rest;
    Preference p;
    const bool known = (words >> type) && type >= static_cast<int32_t>(PreferenceType::Boolean) &&
                       type <= static_cast<int32_t>(PreferenceType::Block);
    if (known) p.type = static_cast<PreferenceType>(type);
    if (!known || !(words >> prefixHex >> suffixHex) || !fromHex(prefixHex, prefix) ||
        !fromHex(suffixHex, suffix) || !readValue(words, p) || (words >> rest)) {
      error = file.string() + " line " + std::to_string(number) + " does not read";
      return false;
    }
    read.push_back({{prefix, suffix}, std::move(p)});
  }
  // All or nothing: a file that does not read leaves the store as it was.
  for (auto& [key, p] : read) st().preferences[key] = std::move(p);
  ++st().preferenceEdits;
  return true;
}

bool preferencesChanged() { return st().preferencesChanged; }
bool takePreferenceChange() { return std::exchange(st().preferencesChanged, false); }

void setUIScaleFactor(double factor) { st().uiScale = factor; }
double uiScaleFactor() { return st().uiScale; }
const std::vector<Alert>& alerts() { return st().alerts; }
void clearAlerts() { st().alerts.clear(); }
void setQuestionAnswer(int32_t answer) { st().questionAnswer = answer; }
void scriptQuestionAnswers(std::vector<int32_t> answers) {
  st().scripted.assign(answers.begin(), answers.end());
}
void setEvaluator(Evaluator evaluator) { st().evaluator = std::move(evaluator); }
int liveCursorManagers() { return static_cast<int>(st().cursorManagers.size()); }
CurrentCursor currentCursor() { return st().cursor; }
void setThemeColor(int32_t context, int32_t index, HostThemeColor color) {
  if (context >= 0 && context <= 1 && index >= 0 && index <= 4) st().theme[context][index] = color;
}
void setDarkUI(bool dark) { st().dark = dark; }
void useTheme(Theme theme) {
  // face, text, focus, field text, field background; dialogs and panels alike
  static constexpr HostThemeColor kLight[5] = {{1.0, 0.84, 0.84, 0.84},
                                               {1.0, 0.1, 0.1, 0.1},
                                               {1.0, 0.2, 0.4, 0.9},
                                               {1.0, 0.0, 0.0, 0.0},
                                               {1.0, 1.0, 1.0, 1.0}};
  static constexpr HostThemeColor kDark[5] = {{1.0, 0.2, 0.2, 0.2},
                                              {1.0, 0.9, 0.9, 0.9},
                                              {1.0, 0.3, 0.55, 1.0},
                                              {1.0, 0.95, 0.95, 0.95},
                                              {1.0, 0.11, 0.11, 0.11}};
  const bool dark = theme == Theme::Dark;
  for (auto& set : st().theme) std::copy(dark ? kDark : kLight, (dark ? kDark : kLight) + 5, set);
  st().dark = dark;
}
void setAppVersion(int32_t major, int32_t minor) {
  st().major = major;
  st().minor = minor;
}
const std::vector<void*>& modalParents() { return st().modal; }

}  // namespace qxhost::ui
