// The TracewiseNeo plug-in object on the product shell: the module's one holder of state.
// Its rows (menus, notifiers, annotators, timers, tools, actions, panels) are registered
// by the shell; the owners of the tools, panels and operations link themselves by filling
// the rows' entries (TracewiseOwners). A row whose owner is not linked answers "not
// handled" ('!MSG'), which the entry point answers as 0, and changes nothing.
//
// Sections: the random sources; the owners' links; the plug-in object.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"
#include "tracewise/shell/Preferences.h"
#include "tracewise/shell/ToolState.h"

namespace tracewise {

// ---------------------------------------------------------------- random sources

// The KISS generator's four words.
struct KissState {
  uint32_t x = 0, y = 0, z = 0, c = 0;
};

// Seeds KISS from the C library generator seeded with `seed`: each word is r1 * r2 + r3 of
// three successive draws, in the order x, y, z, c; a y of 0 (a xorshift word that would
// stay 0) becomes 362436000.
KissState makeKissState(uint32_t seed);

// The Mersenne Twister's standard default seed.
inline constexpr uint32_t kTwisterSeed = 5489;

// ---------------------------------------------------------------- owners' links

// What the owners outside the shell give it. An empty entry is an owner not linked yet:
// its rows answer '!MSG'.
struct TracewiseOwners : pluginbase::HookSet {
  // Flat Color to Gradient was changed since start-up (its file is written at shut-down).
  pluginbase::Hook<bool()> fctgChanged{this, "fctgChanged"};
  // The colour-sampling operations of the Object Utilities items.
  pluginbase::Hook<HostErr()> createColorStamp{this, "createColorStamp"};
  pluginbase::Hook<HostErr()> pixelsToVector{this, "pixelsToVector"};
  // Playback of a recorded action, by its 'code' (owners of the operations).
  pluginbase::Hook<HostErr(int32_t code, HostActionParamValue params)> playAction{this,
                                                                                  "playAction"};
  // The host's Transform Again command while the Orient or the Orient Transform tool is
  // selected: the tool repeats its last rotation or transformation.
  pluginbase::Hook<HostErr()> repeatOrient{this, "repeatOrient"};
  pluginbase::Hook<HostErr()> repeatOrientTransform{this, "repeatOrientTransform"};
  // The companion application named the module among those whose assets changed: the
  // Gradient Foundry pockets are emptied and read again from their file.
  pluginbase::Hook<void()> reloadPockets{this, "reloadPockets"};
  // The pockets file: read when the application has started, written at shut-down with
  // the preferences.
  pluginbase::Hook<void()> readPockets{this, "readPockets"}, writePockets{this, "writePockets"};
  // The last-used Flat Color to Gradient settings: read when the application has started,
  // written at shut-down (only when fctgChanged answers true).
  pluginbase::Hook<void()> readFlatColorSettings{this, "readFlatColorSettings"};
  pluginbase::Hook<void()> writeFlatColorSettings{this, "writeFlatColorSettings"};
  // The Rampwright panel menu's entries 1 to 5 (the conversions): their texts and enabling
  // as the menu opens (index 0 unused), and the entry chosen.
  pluginbase::Hook<void(bool shift, bool documentOpen, std::array<std::string, 6>& texts,
                        std::array<bool, 6>& enabled)>
      prepareRampwrightMenu{this, "prepareRampwrightMenu"};
  pluginbase::Hook<void(int entry)> chooseRampwrightMenu{this, "chooseRampwrightMenu"};
};

// ---------------------------------------------------------------- panel images

// The off-screen images the panels draw into, made at start-up in their owners' groups and
// destroyed at shut-down (each list in the order it was made).
struct TracewisePanelImages {
  std::vector<ADMImageRef> foundry, rampwright, dirodava;
  // Each Gradient Foundry pocket's two thumbnails.
  std::vector<std::array<ADMImageRef, 2>> pockets;
};
inline constexpr size_t kFoundryPocketCount = 60;

// ---------------------------------------------------------------- the plug-in object

class TracewiseNeoPlugin : public pluginbase::ProductShell, public pluginbase::HookSet {
 public:
  explicit TracewiseNeoPlugin(HostPluginRef plugin);
  ~TracewiseNeoPlugin() override;

  // Re-initialises the transient members after an unload, before Plugin::reload: the
  // Twister is seeded again and the percent table rebuilt; handles, the KISS words and
  // the settings keep their values.
  void reloadFixup();

  void setGlobal(Plugin* plugin) override;
  // Repeats of one code within the throttle window are reported once, on `clock`.
  void reportError(HostErr code, const char* caller, const char* selector,
                   HostMessageData* message) override;
  // A recorded event played back (every event of the module's by its code).
  HostErr playAction(const HostDoActionMessage& m);
  // The About item opens the module's own About box (its Legal notice and My Account);
  // every other item goes to the shell.
  HostErr goMenuItem(HostMessageData* message) override;
  // Transform Again belongs to whichever orient tool is selected; with neither it is
  // answered 0 and nothing changes.
  HostErr transformAgain(HostMessageData* message) override;
  // The gradient recalculation timer goes to its owner's reaction, made inactive first; the
  // other timers to the shell.
  HostErr goTimer(HostMessageData* message) override;

  TracewiseOwners owners;
  // Seconds since 1970; tests replace it.
  std::function<int64_t()> clock;

  // --- menu items of the module (the shared ones only when the module made them)
  HostMenuItemHandle supportItem = nullptr, myAccountItem = nullptr;
  HostMenuItemHandle createColorStampItem = nullptr, pixelsToVectorItem = nullptr;

  // --- the gradient swatch a save just made, selected in the Swatches panel when the host
  // next tells that the swatch list changed
  HostSwatchRef pendingNewSwatch = nullptr;
  uint64_t swatchListNotices = 0;  // "AI Swatch List Changed Notifier"s heard

  // --- module timers and flags
  pluginbase::TimerRow gaRecalculateTimer, oneFifthSecondTimer;
  bool oneFifthCountdown = false;
  int32_t oneFifthCount = 0;
  double documentScale = 1.0;
  int16_t docColorModel = 0;
  // Set, and never cleared, once the maker's other product answered the version query
  // with a version that makes circles dynamic (major version above 2, or 0.0.0).
  bool newerNC = false;

  // --- pointer and view state
  double constrainAngle = 0.0, viewZoom = 1.0, uiScale = 1.0, annotationScale = 1.0;
  bool rulerQuadrant = true;

  // --- what the on-canvas tools share (the tool framework works on it)
  ToolState tool;

  // --- the settings of every tool and panel, and the suite's shared keys
  TracewisePreferences preferences;
  qxshared::SuitePreferences suiteSettings;

  // --- random sources
  KissState kiss;
  std::mt19937 twister{kTwisterSeed};
  std::uniform_int_distribution<int32_t> twisterIntegers{0, 2147483647};
  std::uniform_real_distribution<double> twisterReals{0.0, 1.0};

  // --- Gradient Foundry: entry k - 1 is k / 100 of 255, rounded.
  std::array<uint8_t, 100> percentTable{};

  // --- the panels' images, and what makes them after the registrations (the composition
  // root's; none made while it is empty)
  TracewisePanelImages images;
  // What the envoy's handler passes the companion application's messages to (answers 0).
  pluginbase::Hook<int(const char* source, const char* message)> companionMessage{
      this, "companionMessage"};
  pluginbase::Hook<void(TracewisePanelImages&)> makePanelImages{this, "makePanelImages"};

 protected:
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override {
    check.hooks("plugin", *this);
    check.hooks("owners", owners);
  }
  void afterRegistration() override;
  HostErr stopping() override;
  // The views and annotator drawers the tools draw with, from the suites the shell took
  // when the application started (the import table holds the drawer's version 7 only).
  void applicationStarted() override;

 private:
  void addRows();
  void resetTransient();
  void destroyPanelImages();
};

// The version a "Brivel NCVersionReply v2 Notifier" carries: the digits at positions 0, 2
// and 4 as 100 a + 10 b + c (a missing or non-digit character reads 0); -1 for no text or
// a text of fewer than four characters.
int32_t readVersionReply(const char* text);
// The scale of the tools' on-canvas sizes for the dialog manager's UI scale `ratio`: a
// third of it from 3 on, half of it from 2 on, the ratio itself below (1 for a ratio that
// is not finite and positive).
double toolUIScale(double ratio);
// True when the other product of that version makes circles dynamic.
bool versionMakesCirclesDynamic(int32_t version);

// The object while the module is started; null otherwise.
TracewiseNeoPlugin* tracewisePlugin();

// The companion application's messages: a panel brought to the front and answered, the
// pockets read again; a message that does not read is dropped (Companion.cpp).
void installCompanion(TracewiseNeoPlugin& plugin);

// Links the module's parts (the composition root, Module.cpp).
void installParts(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
