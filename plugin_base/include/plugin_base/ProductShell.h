// The product shell: the plug-in object every product of the suite derives from. A
// product gives rows (its live effects, menu items, notifiers with their reactions,
// annotators, tools, actions, panels and timers) and the shell registers them with the
// host, finds the row of every host message by the handle the message carries (an action
// row by the name of the event played back), and runs the row's entry. A row whose entry
// is empty answers "not handled" ('!MSG'); a handle that matches no row answers 0 and does
// nothing.
//
// What every product of the maker does alike is the shell's own:
//   - the maker's shared menu groups (About, Window, Learn), made by the first product
//     that starts, and the product's About and Learn items in them;
//   - each panel's Window-menu item: it shows or hides the panel and is checked while
//     the panel shows; the panel's icon follows the banner setting and the UI brightness;
//   - "Show All" and "Hide All" of the Window menu, made by the first product that hears
//     that all plug-ins started, and the suite's show-all notifier that they send;
//   - the warning shown once, from a timer, when the core plug-in is missing, announced to
//     the other products first: a product that heard another's announcement (it lists
//     the notifier among its rows) or finds another's warning timer stays silent;
//   - when the application has started: the envoy suite of the core plug-in, the suites
//     of the application-started step (paint style, art converter, views, annotator
//     drawers) and the cursor manager;
//   - the user's decimal separator;
//   - workspace messages, routed to the panel they name;
//   - the start-up check of the bindings: after the last part is installed, every row has
//     its handler and every required hook of the product's hook sets is bound. What is
//     unbound is written to the standard error; a debug build (or any build run with
//     QX_STRICT_BINDINGS=1 in its environment) names it in an error alert and fails the
//     start-up.
//
// The shell calls the host through the pointers of plugin_base/ProductSuites.h: a product
// imports the menu, Unicode string, character encoding, timer and user suites, and the
// live effect, annotator, tool, action manager and workspace suites where it has rows of
// those kinds (a kind of row the product has none of needs no suite).
//
// Sections: rows; the shell.
//
// Every entry runs on the host's main thread, from a host message or a dialog callback.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/ActionSuites.h"
#include "host/CanvasSuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/ToolSuites.h"
#include "plugin_base/AboutBox.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/Plugin.h"

namespace pluginbase {

// ---------------------------------------------------------------- rows

// What the host sees of a live effect, fit for a constant table.
struct LiveEffectNames {
  const char* name;  // unique among all effects
  const char* title;
  const char* menuText;
  int32_t inputMask;
  int32_t flags;
  // Sent to the companion application when the effect is applied anew.
  const char* newInstanceTopic = nullptr;
  // The unique key of the Effect-menu item; null: the menu text.
  const char* menuKey = nullptr;
};

// One live effect with its Effect-menu item (category of the product).
struct LiveEffectRow : LiveEffectNames {
  // The notes the effect leaves on the art it makes (a product removes them where the
  // art outlives the effect, as after "Expand Style").
  std::vector<const char*> artNotes{};
  // The user edits the instance; a host code.
  std::function<HostErr(HostLiveEffectEditParamMessage&)> edit{};
  // Renders the instance. The shell answers 0 whatever it reports.
  std::function<HostErr(HostLiveEffectGoMessage&)> render{};
  // The whole message each; an empty entry answers "not handled".
  std::function<HostErr(HostLiveEffectInterpParamMessage&)> interpolate{};
  std::function<HostErr(HostLiveEffectScaleParamMessage&)> scale{};
  // Passes the instance's colours through the message's procedure; an effect without
  // colours leaves it empty (answered 0).
  std::function<HostErr(HostLiveEffectAdjustColorsMessage&)> adjustColors{};

  HostLiveEffectHandle handle = nullptr;  // set by the registration
  HostMenuItemHandle menuItem = nullptr;
};

// Menu item options.
inline constexpr int32_t kMenuWantsUpdate = 1, kMenuSeparator = 4;

// One menu item of the product.
struct MenuRow {
  const char* group;
  const char* key;  // unique among all items of the host
  const char* text;
  int32_t options = 0;  // kMenuWantsUpdate, kMenuSeparator
  int32_t autoObjectMask = -1;  // enabled by the host while a document is open; -1: not
  const char* subGroup = nullptr;  // the item becomes this sub-menu group (options 0)
  int32_t ownGroupOptions = -1;  // >= 0: `group` is made first, with these options
  // The user chose the item; a host code.
  std::function<HostErr()> go{};
  // Made right after the step of this shared group (made or found), before the product's
  // own items; null: after the panels' items.
  const char* afterSharedGroup = nullptr;
  // When set, the host enables the item by these masks alone (autoObjectMask is not used):
  // selected art of a type in `selected` and none in `notSelected`, and the conditions of
  // `ifTrue` (kHostIf... bits).
  struct AutoEnable {
    int32_t selected = 0, notSelected = 0, ifTrue = 0;
  };
  std::optional<AutoEnable> autoEnable{};

  HostMenuItemHandle handle = nullptr;
};

// One notifier the product registers, with what it does when the notifier fires.
struct NotifierRow {
  const char* type;
  std::function<void(const HostNotifierMessage&)> react{};

  HostNotifierHandle handle = nullptr;
  // The owner name of this notifier alone; null: the product's (ProductRows::notifierOwner).
  const char* owner = nullptr;
  // Why a notifier registered without a reaction needs none (the start-up check then
  // takes it as bound); null: it needs its reaction.
  const char* noReactionBecause = nullptr;
};

// One annotator; only the first-active ones are active after registration.
struct AnnotatorRow {
  const char* name;
  bool activeAtStart = false;
  std::function<HostErr(HostAnnotatorMessage&)> draw{};
  // The host asks the annotator to invalidate what it drew in the message's view.
  std::function<void(HostAnnotatorMessage&)> invalidate{};

  HostAnnotatorHandle handle = nullptr;
};

// Tool options.
inline constexpr int32_t kToolTracksCursor = 1, kToolTakesBrackets = 32;
// Where a tool goes in the toolbox (ToolNames::group, toolset).
inline constexpr int32_t kToolJoinsFirst = -1, kToolOpensNew = -2;

// What the host sees of a tool, fit for a constant table.
struct ToolNames {
  const char* name;
  int32_t icon, darkIcon;
  int32_t options;  // kToolTracksCursor, kToolTakesBrackets
  // The toolbox group and toolset: kToolJoinsFirst joins the product's first tool (the
  // first row opens a group), kToolOpensNew opens a new one, k >= 0 joins row k.
  int32_t group = kToolJoinsFirst, toolset = kToolJoinsFirst;
  // The Info panel's variables of the tool, ending with -1; none when null.
  const int32_t* infoVars = nullptr;
  // The tool's title in the toolbox; null: its name.
  const char* title = nullptr;
  // What the toolbox shows when the pointer rests on the tool; null: its title.
  const char* tooltip = nullptr;
};

// One tool; the product's tools make one group of the toolbox, in row order.
struct ToolRow : ToolNames {
  std::function<HostErr()> editOptions{};  // the tool's options (the toolbox's double click)
  std::function<HostErr(HostToolMessage&)> trackCursor{};
  std::function<HostErr(HostToolMessage&)> mouseDown{};
  std::function<HostErr(HostToolMessage&)> mouseDrag{};
  std::function<HostErr(HostToolMessage&)> mouseUp{};
  std::function<void()> selected{};
  std::function<void()> deselected{};
  // The bracket keys: one step down (false) or up (true); a host code.
  std::function<HostErr(bool up)> step{};

  HostToolHandle handle = nullptr;
  bool isSelected = false;  // between the host's select and deselect messages
};

// One key of an action's parameters.
struct ActionKey {
  uint32_t key = 0;  // 0 ends the list
  const char* label = nullptr;
  uint32_t type = 0;
  bool shown = false;
};
// What the host sees of an action event the product records and plays back, fit for a
// constant table.
struct ActionNames {
  const char* event;
  const char* localized;
  // The longest action of the suite declares 27 keys; the list ends at the first key 0.
  ActionKey keys[27];
};

// One action event: the host's Do Action for it (by the event's name) plays it back.
struct ActionRow : ActionNames {
  // Plays the recorded event with the message's parameters; a host code.
  std::function<HostErr(HostDoActionMessage&)> play{};
};

// What the host sees of a panel and its item in the maker's Window group, fit for a
// constant table.
struct PanelNames {
  const char* name;
  int32_t layout;
  int32_t options;
  int32_t bannerPicture, plainPicture;  // panel icons with and without banners
  const char* menuKey;
  const char* menuText;
};

// One panel: a floating dialog made from its layout resource.
struct PanelRow : PanelNames {
  // A panel that fails to be made stops the making of the panels after it; the others
  // are made and their failure is answered together at the end.
  bool stopsOnFailure = false;
  // The suite's Show All and Hide All of the Window menu leave the panel as it is.
  bool apartFromShowAll = false;
  // Builds the panel's items into the new dialog; a nonzero answer fails the creation.
  // A panel without it is not made.
  std::function<ADMErr(ADMDialogRef)> build{};
  // Workspace messages for the panel (by its name); empty entries answer 0.
  std::function<HostErr(const HostWorkspaceMessage&)> writeWorkspace{}, restoreWorkspace{},
      defaultWorkspace{};

  ADMDialogRef dialog = nullptr;  // null until made
  HostMenuItemHandle menuItem = nullptr;
};

// One timer: made on its first start, activated again by a later start.
struct TimerRow {
  const char* name;
  int32_t period;  // host clock ticks
  std::function<HostErr()> go{};  // the timer fired (it is made inactive first)
  // Made, inactive, at start-up between the annotators and the tools (its failure ends
  // the registrations there) instead of on its first start.
  bool madeAtStartup = false;

  HostTimerHandle handle = nullptr;
};

// What the shell says of the product in the maker's groups and the About box.
struct ProductRows {
  AboutProduct about;  // name, version, learn topic and web page
  const char* effectCategory = nullptr;  // the Effect-menu category of the live effects
  const char* notifierOwner = nullptr;  // the owner name of the product's notifiers
  // The item keys of About and Learn (the host names every item by a unique key).
  const char* aboutKey = nullptr;
  const char* learnKey = nullptr;
  const char* aboutText = nullptr;  // "Vestora..."
  const char* learnText = nullptr;  // "Learn Vestora..."
  // The product's page opened by Learn (the maker's address for it).
  const char* learnPage = nullptr;
  // The companion application's messages (added when all plug-ins started).
  int (*companionHandler)(const char* source, const char* message) = nullptr;
  // Action events the host refuses do not stop the ones after them: every event is
  // offered and the result is the last one's (else the first refusal ends registration).
  bool registerEveryAction = false;
  // Whether the product makes the suite's "Show All" and "Hide All" Window items when it
  // is the first to hear that all plug-ins started (a product may only follow them).
  bool makesShowHideItems = true;
  // The live effects are registered after the notifiers, and a refused effect or notifier
  // ends the registration there (nothing after it is made); otherwise the effects come
  // first and a refused one leaves the rest to be made.
  bool effectsAfterNotifiers = false;
};

// The suites the shell acquires when the application has started, each only when the host
// has it, in the order of ApplicationSuite.
enum class ApplicationSuite : int {
  PaintStyle,
  ArtConverter,
  DocumentView,
  AnnotatorDrawer,
  DocumentView15,
  AnnotatorDrawer8,
  Count
};

// The maker's groups shared by every product: an item in a host group that becomes a
// sub-menu group of the same name.
inline constexpr const char* kAboutGroup = "com.brivelgraphics.about";
inline constexpr const char* kWindowGroup = "com.brivelgraphics.window";
inline constexpr const char* kLearnGroup = "com.brivelgraphics.learn";

// Layout resource of the core-module warning, and the timer that shows it.
inline constexpr int32_t kHubWarningLayout = 16201;
inline constexpr const char* kHubWarningTimerName = "QXHubWarningTimer";
// The timer of the products that show the warning their own way (coreMissing).
inline constexpr const char* kUnifiedWarningTimerName = "QX WK UnifiedPluginWarningTimer";
// A warning's timer fires this long after it is started (host clock ticks): the warning
// comes once the host is done with the message that asked for it.
inline constexpr int32_t kWarningTimerPeriod = 100;

// Shows a made panel; a picture of it goes to the folder that QX_PICTURE_DIR names.
// (Apart from the shell, so that a part's tests show panels without the plug-in object.)
void showPanel(PanelRow& panel);

// What the start-up check finds unbound: the rows without their handler and the
// required hooks of the hook sets the product lists (ProductShell::listHooks).
class BindingCheck {
 public:
  // The required hooks of `set` that are unbound, named "<where>.<hook>".
  void hooks(const std::string& where, const HookSet& set);
  // Something else the product finds unbound.
  void unbound(std::string what) { unbound_.push_back(std::move(what)); }
  const std::vector<std::string>& unbound() const { return unbound_; }

 private:
  std::vector<std::string> unbound_;
};

// ---------------------------------------------------------------- the shell

class ProductShell : public Plugin {
 public:
  ProductShell(HostPluginRef plugin, ProductRows product);
  ~ProductShell() override;

  // The product's rows, filled while the object is made (before start-up); the shell
  // keeps the handles in them. Rows are not added after start-up.
  std::vector<LiveEffectRow> liveEffects;
  std::vector<MenuRow> menuRows;
  std::vector<NotifierRow> notifierRows;
  std::vector<AnnotatorRow> annotators;
  std::vector<ToolRow> tools;
  std::vector<ActionRow> actions;
  std::vector<PanelRow> panels;
  std::vector<TimerRow> timers;

  // --- what the shell knows for the product
  const ProductRows& product() const { return product_; }
  char decimalSeparator() const { return decimalSeparator_; }
  const void* applicationSuite(ApplicationSuite which) const {
    return applicationSuites_[static_cast<size_t>(which)];
  }
  HostCursorManagerRef cursorManager() const { return cursorManager_; }
  // Panel icons: with (true) or without banners.
  void setPanelBanners(bool banners) { banners_ = banners; }
  bool panelBanners() const { return banners_; }

  // Starts the timer of `row` (made on the first start, activated again after).
  void startTimer(TimerRow& row);
  // Runs a modal dialog of the module's layouts with `init` as its initialisation
  // procedure (none when empty); 'CANT' when the dialog could not run.
  [[nodiscard]] HostErr runModal(const char* name, int32_t layout,
                                 const std::function<ADMErr(ADMDialogRef)>& init);
  // The first host live effect of that name, or null.
  static HostLiveEffectHandle findLiveEffect(const char* name);

  // Life.
  HostErr startup(HostMessageData* message) override;
  HostErr shutdown(HostMessageData* message) override;

  // Routing by handle.
  HostErr notify(HostMessageData* message) override;
  HostErr goMenuItem(HostMessageData* message) override;
  HostErr updateMenuItem(HostMessageData* message) override;
  HostErr editTool(HostMessageData* message) override;
  HostErr trackToolCursor(HostMessageData* message) override;
  HostErr toolMouseDown(HostMessageData* message) override;
  HostErr toolMouseDrag(HostMessageData* message) override;
  HostErr toolMouseUp(HostMessageData* message) override;
  HostErr selectTool(HostMessageData* message) override;
  HostErr deselectTool(HostMessageData* message) override;
  HostErr decreaseDiameter(HostMessageData* message) override;
  HostErr increaseDiameter(HostMessageData* message) override;
  HostErr drawAnnotation(HostMessageData* message) override;
  HostErr invalidateAnnotation(HostMessageData* message) override;
  HostErr editLiveEffectParameters(HostMessageData* message) override;
  HostErr goLiveEffect(HostMessageData* message) override;
  HostErr interpolateLiveEffectParameters(HostMessageData* message) override;
  HostErr scaleLiveEffectParameters(HostMessageData* message) override;
  HostErr adjustLiveEffectColors(HostMessageData* message) override;
  HostErr goTimer(HostMessageData* message) override;
  HostErr doAction(HostMessageData* message) override;
  HostErr writeWorkspace(HostMessageData* message) override;
  HostErr restoreWorkspace(HostMessageData* message) override;
  HostErr defaultWorkspace(HostMessageData* message) override;

  // The rows without their handler and the product's unbound required hooks, as the
  // start-up check names them (empty when everything is bound).
  std::vector<std::string> unboundHandlers();

  // Lookup by handle; null when no row has it.
  LiveEffectRow* liveEffectOf(HostLiveEffectHandle handle);
  ToolRow* toolOf(HostToolHandle handle);
  AnnotatorRow* annotatorOf(HostAnnotatorHandle handle);
  NotifierRow* notifierOf(HostNotifierHandle handle);
  PanelRow* panelNamed(const char* name);

 protected:
  // The product's steps around the shell's own. At start-up: `beforeRegistration` after
  // the plug-in base started and the decimal separator was read (the preferences are read
  // here; the bindings are checked right after it), `afterRegistration` after every row was
  // registered. At shut-down `stopping`
  // runs first (an error it answers, such as a settings file that could not be saved, is
  // the shut-down's answer after the rest of it ran, so the host hears the loss) and
  // `panelsDestroyed` right after the panels' dialogs are gone. When the
  // application has started: `applicationStarted` after the shell's own work. After every
  // notification of a row: `notified` with its type (the application-started one too).
  virtual void beforeRegistration() {}
  virtual void afterRegistration() {}
  virtual HostErr stopping() { return 0; }
  virtual void panelsDestroyed() {}
  virtual void applicationStarted() {}
  virtual void notified(const char* type) { static_cast<void>(type); }
  // The core plug-in is missing (no envoy suite when the application started): answers
  // whether the shell shows its own warning (announced first, unless another product
  // announced one); a product that warns its own way answers false.
  virtual bool coreMissing() { return true; }
  // Lists the product's hook sets for the start-up check (BindingCheck::hooks); the rows
  // are the shell's own to check.
  virtual void listHooks(BindingCheck& check) { static_cast<void>(check); }
  // Whether the product's `notified` step reacts to its notifier rows by type (a row
  // without its own reaction is then not unbound).
  virtual bool hearsEveryNotifier() const { return false; }

 private:
  HostErr checkBindings(HostMessageData* message);
  HostErr registerRows();
  HostErr addLiveEffects();
  HostErr addMenuItems();
  HostErr addNotifiers();
  HostErr addAnnotators();
  HostErr addTimers();
  HostErr addTools();
  HostErr addActions();
  HostErr addPanels();
  void startApplication();
  void allPluginsStarted();
  void showAllPanels(const HostNotifierMessage& m);
  void refreshPanelIcons();
  template <class Entry>
  HostErr toolEvent(HostMessageData* message, Entry entry);
  template <class Message>
  HostErr effectEvent(HostMessageData* message,
                      std::function<HostErr(Message&)> LiveEffectRow::*entry);
  HostErr workspaceEvent(HostMessageData* message,
                         std::function<HostErr(const HostWorkspaceMessage&)> PanelRow::*entry);

  ProductRows product_;
  char decimalSeparator_ = '.';
  bool banners_ = true;
  HostMenuItemHandle aboutItem_ = nullptr, learnItem_ = nullptr;
  HostMenuItemHandle showAllItem_ = nullptr, hideAllItem_ = nullptr;
  TimerRow hubWarning_;
  bool hubWarningShown_ = false;  // shown at most once per run
  bool warningAnnounced_ = false;  // another product announced its warning
  bool announcing_ = false;  // this product's own announcement is going out
  HostCursorManagerRef cursorManager_ = nullptr;
  std::array<const void*, static_cast<size_t>(ApplicationSuite::Count)> applicationSuites_{};
};

// The shell of the module while it is started; null otherwise.
ProductShell* productShell();

}  // namespace pluginbase
