// The host application's suites: Unicode strings, menus, timers, tools and the
// interface suite, driven directly and through the AppProbe modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeHost.h"
#include "host/ActionSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Scenario.h"

namespace app = qxhost::app;

namespace {

// Fixture for the suite tests: SetUp fetches four suite tables into the pointers below, str()
// makes strings that TearDown disposes of, and startProbes() is called by the tests that need
// running modules. Tests of strings alone leave it out, so a and b stay null there.
class AppSuites : public ProbeHost {
 protected:
  void SetUp() override {
    ProbeHost::SetUp();
    strings =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    menus = acquire<HostMenuSuite>(kHostMenuSuite, kHostMenuSuiteVersion);
    timers = acquire<HostTimerSuite>(kHostTimerSuite, kHostTimerSuiteVersion);
    tools = acquire<HostToolSuite>(kHostToolSuite, kHostToolSuiteVersion);
  }

  // The length -1 takes the text up to its terminator. The check is an EXPECT because gtest's
  // ASSERT macros return without a value and so cannot be used in a function that returns one. A
  // failed creation puts null on the list, and disposing of null is accepted.
  HostUnicodeString str(const char* text) {
    HostUnicodeString s = nullptr;
    EXPECT_EQ(strings->NewFromPlatform(text, -1, &s), 0);
    made.push_back(s);
    return s;
  }
  void TearDown() override {
    for (HostUnicodeString s : made) strings->Dispose(s);
  }

  // Loads and starts both probes.
  void startProbes() {
    // Tests count on AppProbeA registering before AppProbeB: timer 0 must be A's and tool number 1
    // B's. A failing ASSERT here leaves only this helper; the calling test goes on.
    a = &probe("AppProbeA");
    b = &probe("AppProbeB");
    ASSERT_EQ(host.startAll(), 0) << logText();
  }

  const HostUnicodeStringSuite* strings = nullptr;
  const HostMenuSuite* menus = nullptr;
  const HostTimerSuite* timers = nullptr;
  const HostToolSuite* tools = nullptr;
  // Strings for TearDown to dispose of. A test that disposes of a handle itself keeps it off this
  // list, since a second Dispose of the same handle is an error.
  std::vector<HostUnicodeString> made;
  // Null until startProbes() has run, so a test must call that before it uses a->ref or b->ref.
  qxhost::Module* a = nullptr;
  qxhost::Module* b = nullptr;
};

// Each name goes with the exact version asked for, and each acquire is paired with a release. The
// checks are EXPECTs that print the name, so one run reports every suite that is not served.
TEST_F(AppSuites, ServesEverySuiteOfTheCoreModuleStartUpTable) {
  const std::pair<const char*, int32_t> table[] = {
      {"SP Basic Suite", 4},    {"SP Interface Suite", 2},  {"SP Suites Suite", 2},
      {"SP Plug-ins Suite", 6}, {"SP Access Suite", 3},     {"AI Unicode String Suite", 9},
      {"AI Notifier Suite", 4}, {"AI Panel Suite", 4},      {"AI Context Suite", 10},
      {"AI User Suite", 18},    {"AI Preference Suite", 7}, {"AI Runtime Suite", 13},
      {"SP Blocks Suite", 2},   {"AI Menu Suite", 11},      {"AI Timer Suite", 5},
      {"AI Tool Suite", 19}};
  for (auto [name, version] : table) {
    // Declared inside the loop so that a pointer left from the previous suite cannot satisfy the
    // null check.
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    EXPECT_NE(p, nullptr) << name;
    host.basicSuite()->ReleaseSuite(name, version);
  }
}

// ---- Unicode strings

TEST_F(AppSuites, UnicodeStringsHoldUtf16FromPlatformTextAndUtf16) {
  // In the literal below, the space after \x80 also ends the escape: a hex escape takes every hex
  // digit that follows, so "\x80caf" would read as one oversized character.
  HostUnicodeString s = nullptr;
  // Windows-1252: 0x80 is the euro sign, 0xE9 e acute.
  ASSERT_EQ(strings->NewFromPlatform("\x80 caf\xE9", -1, &s), 0);
  made.push_back(s);
  const char16_t* text = nullptr;
  // Starts at a value no string can have, so a call that succeeds without writing the length is
  // caught.
  int32_t len = -1;
  ASSERT_EQ(strings->GetUTF16(s, &text, &len), 0);
  // Building the u16string from the bare pointer reads up to a zero, so the text handed out has to
  // be terminated as well as counted.
  EXPECT_EQ(std::u16string(text), u"\u20AC caf\u00E9");
  // Counted in UTF-16 units: the euro sign, the space, c, a, f and the e acute make 6.
  EXPECT_EQ(len, 6);
  ASSERT_EQ(strings->Length(s, &len), 0);
  EXPECT_EQ(len, 6);

  HostUnicodeString w = nullptr;
  // A count of 0 or more limits what is taken: 3 of the six units give "abc".
  ASSERT_EQ(strings->NewFromUTF16(u"abcdef", 3, &w), 0);
  made.push_back(w);
  EXPECT_EQ(app::unicodeText(w), u"abc");
  HostUnicodeString part = nullptr;
  ASSERT_EQ(strings->NewFromPlatform("xyz", 2, &part), 0);
  made.push_back(part);
  EXPECT_EQ(app::unicodeText(part), u"xy");
  HostUnicodeString empty = nullptr;
  // Null text is accepted with the count -1 and gives an empty string; null with a positive count
  // is refused, as the handle test checks.
  ASSERT_EQ(strings->NewFromUTF16(nullptr, -1, &empty), 0);
  made.push_back(empty);
  ASSERT_EQ(strings->Length(empty, &len), 0);
  EXPECT_EQ(len, 0);
}

TEST_F(AppSuites, UnicodeStringCompareTakesPartsOfBothSides) {
  HostUnicodeString abc = str("abc"), abd = str("abd"), xabcx = str("xabcx"), ab = str("ab");
  // One comparison: a position and a count for each side, and the sign wanted. A count of -1 runs
  // to the end, and one past the end is cut short, so "ab" with count 99 equals the first 2 units
  // of "abc". A position equal to the length is allowed and means an empty part: position 3 of
  // "abc" against position 2 of "ab" gives 0.
  struct Case {
    HostUnicodeString a;
    int32_t aPos, aCount;
    HostUnicodeString b;
    int32_t bPos, bCount;
    int32_t want;
  } cases[] = {
      {abc, 0, -1, abc, 0, -1, 0},  {abc, 0, -1, abd, 0, -1, -1}, {abd, 0, -1, abc, 0, -1, 1},
      {abc, 0, -1, xabcx, 1, 3, 0}, {abc, 0, -1, ab, 0, -1, 1},   {ab, 0, -1, abc, 0, -1, -1},
      {abc, 0, 2, ab, 0, 99, 0},    {abc, 3, -1, ab, 2, -1, 0},
  };
  for (const Case& c : cases) {
    // 99 is none of the wanted results, so a comparison that does not write its answer fails.
    int32_t r = 99;
    EXPECT_EQ(strings->Compare(c.a, c.aPos, c.aCount, c.b, c.bPos, c.bCount, &r), 0);
    EXPECT_EQ(r, c.want) << app::unicodeText(c.a).size() << " " << c.aPos << " " << c.bPos;
  }
  int32_t r = 0;
  // "abc" has 3 units, so position 3 is the last one allowed and 4 is refused, as is a negative
  // position on either side.
  EXPECT_EQ(strings->Compare(abc, 4, -1, abc, 0, -1, &r), hosterr::kBadParameter);
  EXPECT_EQ(strings->Compare(abc, 0, -1, abc, -1, -1, &r), hosterr::kBadParameter);
}

TEST_F(AppSuites, UnicodeStringFindWalksEveryOccurrence) {
  HostUnicodeString s = str("a_var_b_var_c"), marker = str("_var_");
  std::vector<int32_t> hits;
  int32_t at = 0;
  // The marker is 5 units long, so each search starts just after the last hit. In "a_var_b_var_c"
  // the first hit is 1, the search from 6 finds 7, and the search from 12 finds nothing and gives
  // -1, which ends the loop.
  for (int32_t start = 0;; start = at + 5) {
    ASSERT_EQ(strings->Find(s, marker, start, &at), 0);
    if (at < 0) break;
    hits.push_back(at);
  }
  EXPECT_EQ(hits, (std::vector<int32_t>{1, 7}));
  // A start beyond the text counts as not found, with the result 0 and the position -1; only a
  // negative start is an error.
  ASSERT_EQ(strings->Find(s, marker, 100, &at), 0);
  EXPECT_EQ(at, -1);
  ASSERT_EQ(strings->Find(s, str("zz"), 0, &at), 0);
  EXPECT_EQ(at, -1);
  EXPECT_EQ(strings->Find(s, marker, -1, &at), hosterr::kBadParameter);
}

TEST_F(AppSuites, UnicodeStringHandlesAreCheckedAndDisposedOfOnce) {
  // Other strings may be alive already, so the test compares with this number and not with zero.
  const int before = app::liveUnicodeStrings();
  HostUnicodeString s = nullptr;
  ASSERT_EQ(strings->NewFromPlatform("abc", -1, &s), 0);
  EXPECT_EQ(app::liveUnicodeStrings(), before + 1);
  EXPECT_EQ(strings->Dispose(s), 0);
  EXPECT_EQ(app::liveUnicodeStrings(), before);
  // Dispose takes the handle by value, so s still holds the old one; the host has to recognise it
  // as dead here and in the Length call below.
  EXPECT_EQ(strings->Dispose(s), hosterr::kBadParameter) << "disposed of twice";
  EXPECT_EQ(strings->Dispose(nullptr), 0);
  int32_t len = 0;
  const char16_t* text = nullptr;
  // The address of a local integer stands for a handle the host never gave out. Each call has to
  // refuse it without treating the memory behind it as a string.
  auto* bogus = reinterpret_cast<HostUnicodeString>(&len);
  EXPECT_EQ(strings->Length(s, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->Length(bogus, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->GetUTF16(bogus, &text, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->Find(bogus, str("a"), 0, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->NewFromPlatform("abc", -1, nullptr), hosterr::kBadParameter);
  EXPECT_EQ(strings->NewFromUTF16(nullptr, 3, &s), hosterr::kBadParameter);
}

// ---- Interface suite

TEST_F(AppSuites, InterfaceSuiteIsThereToAcquireAndOffersNothingYet) {
  auto* itf = acquire<HostInterfaceSuite>(kHostInterfaceSuite, kHostInterfaceSuiteVersion);
  ASSERT_NE(itf, nullptr);
  // Acquiring the suite succeeds, yet its entry answers kUnimplemented, so a caller cannot take a
  // successful acquire as a sign that the function works.
  EXPECT_EQ(itf->reserved0(), hosterr::kUnimplemented);
}

// ---- Menus

TEST_F(AppSuites, MenusBuildASubmenuUnderAHostGroupAndFindGroupsByWalking) {
  startProbes();
  // Walk the groups as a module does: count, n-th, name.
  auto hasGroup = [&](const std::string& name) {
    int32_t n = 0;
    EXPECT_EQ(menus->CountMenuGroups(&n), 0);
    // Count, handles and names are asked for afresh on each call, so a group added between two
    // calls of hasGroup is seen by the second.
    for (int32_t i = 0; i < n; ++i) {
      HostMenuGroup g = nullptr;
      const char* gname = nullptr;
      EXPECT_EQ(menus->GetNthMenuGroup(i, &g), 0);
      EXPECT_EQ(menus->GetMenuGroupName(g, &gname), 0);
      if (name == gname) return true;
    }
    return false;
  };
  EXPECT_TRUE(hasGroup("Tool Palettes"));
  EXPECT_FALSE(hasGroup("com.example.window"));

  // The order of the three calls matters: the parent item must exist before a submenu can hang
  // from it, and the submenu's group must exist before an item can name it.
  HostMenuItemHandle parent = nullptr, item = nullptr;
  HostMenuGroup sub = nullptr;
  ASSERT_EQ(
      menus->AddMenuItem(a->ref, "com.example.window", "Tool Palettes", str("Example"), 0, &parent),
      0);
  // The group takes the same name as its parent item and is accepted, so items and groups do not
  // compete for names.
  ASSERT_EQ(menus->AddMenuGroupAsSubMenu("com.example.window", 1, parent, &sub), 0);
  ASSERT_EQ(menus->AddMenuItem(a->ref, "Example Panel Item", "com.example.window",
                               str("Example Panel"), kHostMenuItemWantsUpdate, &item),
            0);
  EXPECT_TRUE(hasGroup("com.example.window"));
  EXPECT_EQ(app::findMenuItem("Example Panel Item"), item);
  EXPECT_EQ(app::menuItem(parent)->submenu, sub);
  EXPECT_EQ(app::menuItem(item)->group, sub);
  EXPECT_EQ(app::menuItem(item)->text, u"Example Panel");

  // Items walk the same way; key names come back.
  int32_t n = 0;
  ASSERT_EQ(menus->CountMenuItems(&n), 0);
  HostMenuItemHandle last = nullptr;
  const char* key = nullptr;
  // New items go to the end of the walk, so n - 1 is the one added last. An item added between the
  // count and this call would break that.
  ASSERT_EQ(menus->GetNthMenuItem(n - 1, &last), 0);
  ASSERT_EQ(menus->GetMenuItemKeyName(last, &key), 0);
  EXPECT_STREQ(key, "Example Panel Item");
  HostPluginRef owner = nullptr;
  ASSERT_EQ(menus->GetMenuItemPlugin(item, &owner), 0);
  EXPECT_EQ(owner, a->ref);

  // State round trips.
  HostBool on = -1;
  EXPECT_EQ(menus->DisableItem(item), 0);
  EXPECT_EQ(menus->IsItemEnabled(item, &on), 0);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(menus->EnableItem(item), 0);
  EXPECT_EQ(menus->IsItemEnabled(item, &on), 0);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(menus->CheckItem(item, 1), 0);
  EXPECT_EQ(menus->IsItemChecked(item, &on), 0);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(menus->SetItemText(item, str("Renamed")), 0);
  HostUnicodeString text = nullptr;
  ASSERT_EQ(menus->GetItemText(item, &text), 0);
  // The text comes back as a string handle of its own, so it joins the list that TearDown disposes
  // of.
  made.push_back(text);
  EXPECT_EQ(app::unicodeText(text), u"Renamed");
}

TEST_F(AppSuites, RemovingAMenuItemTakesItOutOfTheWalkAndFreesItsName) {
  // Three items cover the cases: one that is removed, a neighbour in the same group that must
  // stay, and a parent whose submenu prevents its removal.
  startProbes();
  HostMenuItemHandle parent = nullptr, item = nullptr, other = nullptr;
  HostMenuGroup sub = nullptr;
  ASSERT_EQ(menus->AddMenuItem(a->ref, "com.example.sub", "Help Menu", str("Sub"), 0, &parent), 0);
  ASSERT_EQ(menus->AddMenuGroupAsSubMenu("com.example.sub", 1, parent, &sub), 0);
  ASSERT_EQ(menus->AddMenuItem(a->ref, "Example Gone", "SelectExternal", str("Gone"), 0, &item), 0);
  ASSERT_EQ(menus->AddMenuItem(a->ref, "Example Kept", "SelectExternal", str("Kept"), 0, &other),
            0);
  // Taken once all three items are in, so the only difference between the two counts is the
  // removal.
  int32_t before = 0, after = 0;
  ASSERT_EQ(menus->CountMenuItems(&before), 0);

  EXPECT_EQ(menus->RemoveMenuItem(item), 0);
  ASSERT_EQ(menus->CountMenuItems(&after), 0);
  EXPECT_EQ(after, before - 1);
  EXPECT_EQ(app::findMenuItem("Example Gone"), nullptr);
  EXPECT_EQ(app::findMenuItem("Example Kept"), other);
  // The handle is dead: a second removal and its other calls are refused.
  EXPECT_EQ(menus->RemoveMenuItem(item), hosterr::kBadParameter);
  HostBool on = 0;
  EXPECT_EQ(menus->IsItemEnabled(item, &on), hosterr::kBadParameter);
  // An item that opens a submenu stays; the name can be taken again.
  EXPECT_EQ(menus->RemoveMenuItem(parent), hosterr::kBadParameter);
  EXPECT_NE(app::findMenuItem("com.example.sub"), nullptr);
  // The owner is still running, so the name is free because the item was removed. A name whose
  // item still exists would be refused.
  HostMenuItemHandle again = nullptr;
  EXPECT_EQ(menus->AddMenuItem(a->ref, "Example Gone", "SelectExternal", str("Back"), 0, &again),
            0);
}

// Each call has one thing wrong and the rest valid, so the refusal can come only from that. The
// name "X" can be used again and again because none of these calls succeeds in registering it.
TEST_F(AppSuites, MenuCallsRefuseBadHandlesUnknownGroupsAndTakenNames) {
  startProbes();
  HostMenuItemHandle item = nullptr;
  HostMenuGroup group = nullptr;
  HostBool flag = 0;
  const char* name = nullptr;
  // Both bogus handles point at a local variable: an address that can be read but is no handle of
  // the host's.
  auto* bogusItem = reinterpret_cast<HostMenuItemHandle>(&flag);
  auto* bogusGroup = reinterpret_cast<HostMenuGroup>(&flag);
  // An unknown group gives kNotFound, unlike the other refusals here, which give kBadParameter.
  EXPECT_EQ(menus->AddMenuItem(a->ref, "X", "No Such Group", str("X"), 0, &item),
            hosterr::kNotFound);
  // Item names are shared by all modules: module A cannot use a name that B's item holds.
  EXPECT_EQ(menus->AddMenuItem(a->ref, "AppProbeB Item", "Tool Palettes", str("X"), 0, &item),
            hosterr::kBadParameter)
      << "item name taken";
  EXPECT_EQ(menus->AddMenuGroup("Tool Palettes", 0, &group), hosterr::kBadParameter);
  EXPECT_EQ(menus->AddMenuItem(reinterpret_cast<HostPluginRef>(&flag), "X", "Tool Palettes",
                               str("X"), 0, &item),
            hosterr::kBadParameter);
  EXPECT_EQ(menus->AddMenuItem(a->ref, "X", "Tool Palettes",
                               reinterpret_cast<HostUnicodeString>(&flag), 0, &item),
            hosterr::kBadParameter);
  EXPECT_EQ(menus->CheckItem(bogusItem, 1), hosterr::kBadParameter);
  EXPECT_EQ(menus->EnableItem(nullptr), hosterr::kBadParameter);
  EXPECT_EQ(menus->IsItemChecked(bogusItem, &flag), hosterr::kBadParameter);
  EXPECT_EQ(menus->GetMenuItemKeyName(bogusItem, &name), hosterr::kBadParameter);
  EXPECT_EQ(menus->GetMenuGroupName(bogusGroup, &name), hosterr::kBadParameter);
  EXPECT_EQ(menus->AddMenuGroupAsSubMenu("Y", 0, bogusItem, &group), hosterr::kBadParameter);
  EXPECT_EQ(menus->GetNthMenuGroup(999, &group), hosterr::kBadParameter);
  EXPECT_EQ(menus->GetNthMenuItem(-1, &item), hosterr::kBadParameter);
  EXPECT_EQ(app::chooseMenuItem(bogusItem), hosterr::kBadParameter);
}

TEST_F(AppSuites, ChoosingAMenuItemUpdatesTheMenusThenSendsGoWithTheItemToItsOwner) {
  startProbes();
  HostMenuItemHandle itemA = app::findMenuItem("AppProbeA Item");
  ASSERT_NE(itemA, nullptr) << logText();
  // Start-up has filled the log already; clearing it makes the positions and counts below speak of
  // this one choice.
  host.clearLog();
  EXPECT_EQ(app::chooseMenuItem(itemA), 0);
  long updA = at("AppProbeA got AI Menu/AI Update item=AppProbeA Item mine=1");
  long updB = at("AppProbeB got AI Menu/AI Update item=AppProbeB Item mine=1");
  long go = at("AppProbeA got AI Menu/AI Go item=AppProbeA Item mine=1");
  EXPECT_GE(updA, 0) << logText();
  EXPECT_GE(updB, 0);
  // Go needs no check that it was found: it must lie beyond updA, which has just been checked to
  // be at least 0.
  EXPECT_GT(go, updA);
  EXPECT_GT(go, updB);
  EXPECT_EQ(countLines("AppProbeB got AI Menu/AI Go"), 0);
  // The owner toggled its state on "AI Go"; the next showing of the menus checks the item.
  EXPECT_FALSE(app::menuItem(itemA)->checked);
  // The check mark is set while the menus update, not on "AI Go". The toggle made by the choice
  // therefore shows only after this second update.
  app::updateMenus();
  EXPECT_TRUE(app::menuItem(itemA)->checked);
  EXPECT_FALSE(app::menuItem(app::findMenuItem("AppProbeB Item"))->checked);

  // A disabled item is not sent.
  menus->DisableItem(itemA);
  host.clearLog();
  EXPECT_EQ(app::chooseMenuItem(itemA), hosterr::kNotHandled);
  EXPECT_EQ(countLines("AI Menu/AI Go"), 0);
  // Enabled again so that the next refusal can come only from the owner's shutdown. The handle
  // itself stays valid, which is why the answer there is kNotHandled and not kBadParameter.
  menus->EnableItem(itemA);

  // Nor is the item of a module that has shut down.
  host.shutdown(*a);
  host.clearLog();
  EXPECT_EQ(app::chooseMenuItem(itemA), hosterr::kNotHandled);
  EXPECT_EQ(countLines("AppProbeA got"), 0);
  // The update still goes out to the modules that run, although the choice itself reaches nobody.
  EXPECT_EQ(countLines("AppProbeB got AI Menu/AI Update"), 1);
}

// A module shut down and started again in the same run gets its own menu item, timer and
// action event back (registered anew while it does not run), with the same handles, and
// they reach it again; another module's names stay refused, and so do a running module's
// own.
TEST_F(AppSuites, AModuleStartedAgainGetsItsOwnItemsTimersAndEventsBack) {
  startProbes();
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostActionManagerSuite::kName,
                                            HostActionManagerSuite::kVersion, &p),
            0);
  const auto* actions = static_cast<const HostActionManagerSuite*>(p);
  // The same event name each time, so the result depends only on which module asks and whether it
  // is running.
  auto registerEvent = [&](qxhost::Module* m) {
    return actions->RegisterActionEvent("probe_event", "Probe Event", 1, 0, nullptr, m->ref,
                                        nullptr, nullptr);
  };
  ASSERT_EQ(registerEvent(a), 0);
  EXPECT_EQ(registerEvent(a), hosterr::kBadParameter) << "running: its own name is taken";
  // Handles and the timer count are noted before the shutdown, to show afterwards that the restart
  // reused the records and did not add new ones.
  HostMenuItemHandle item = app::findMenuItem("AppProbeA Item");
  HostTimerHandle timer = nullptr;
  ASSERT_EQ(timers->GetNthTimer(0, &timer), 0);
  int32_t count = 0;
  ASSERT_EQ(timers->CountTimers(&count), 0);

  ASSERT_EQ(host.shutdown(*a), 0);
  EXPECT_EQ(registerEvent(b), hosterr::kBadParameter) << "another module's event";
  EXPECT_EQ(registerEvent(a), 0) << "not running: its own event registers anew";
  host.clearLog();
  ASSERT_EQ(host.startup(*a), 0);
  // The probe adds its item and timer again at each start; result 0 means that the host accepted
  // names it still held for this module.
  EXPECT_EQ(countLines("AppProbeA added item -> 0"), 1) << logText();
  EXPECT_EQ(countLines("AppProbeA added timer -> 0"), 1);
  EXPECT_EQ(app::findMenuItem("AppProbeA Item"), item);
  int32_t again = 0;
  ASSERT_EQ(timers->CountTimers(&again), 0);
  EXPECT_EQ(again, count);
  size_t events = 0;
  // Adds 1 for each event of that name. Two registrations succeeded, before and after the
  // shutdown, yet a single entry may remain.
  for (const auto& e : qxhost::actions::registeredEvents()) events += e.name == "probe_event";
  EXPECT_EQ(events, 1u);

  host.clearLog();
  EXPECT_EQ(app::chooseMenuItem(item), 0);
  EXPECT_EQ(countLines("AppProbeA got AI Menu/AI Go item=AppProbeA Item mine=1"), 1) << logText();
  app::advanceClock(10);
  EXPECT_EQ(countLines("AppProbeA got AI Timer/AI Go timer=AppProbeA Timer mine=1"), 1);
  // Another module cannot take the name over, shut down or not.
  HostMenuItemHandle taken = nullptr;
  // A is shut down again so that B's refusal cannot be put down to the owner still running.
  ASSERT_EQ(host.shutdown(*a), 0);
  EXPECT_EQ(menus->AddMenuItem(b->ref, "AppProbeA Item", "Tool Palettes", str("X"), 0, &taken),
            hosterr::kBadParameter);
  host.basicSuite()->ReleaseSuite(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion);
}

// ---- Timers

TEST_F(AppSuites, TimersFireOncePerPeriodOfClockAdvanceAndNotWhenInactive) {
  startProbes();
  const std::string firesA = "AppProbeA got AI Timer/AI Go timer=AppProbeA Timer mine=1";
  HostTimerHandle ta = nullptr;
  ASSERT_EQ(timers->GetNthTimer(0, &ta), 0);
  const char* name = nullptr;
  ASSERT_EQ(timers->GetTimerName(ta, &name), 0);
  ASSERT_STREQ(name, "AppProbeA Timer");
  // All tick sums below count from here; the log is cleared once, so the counts of A's firings add
  // up through the test.
  const int64_t t0 = app::clockTicks();

  host.clearLog();
  app::advanceClock(9);
  EXPECT_EQ(countLines("AI Timer/AI Go"), 0);
  app::advanceClock(1);
  EXPECT_EQ(countLines(firesA), 1) << logText();
  EXPECT_EQ(countLines("AppProbeB got AI Timer/AI Go timer=AppProbeB Timer mine=1"), 1);
  EXPECT_LT(at("AppProbeA got AI Timer"), at("AppProbeB got AI Timer")) << "added first";
  // The clock goes from 10 to 35 in one step. Each period passed fires on its own, which brings
  // the count from 1 to 3.
  app::advanceClock(25);  // due at 20 and 30
  EXPECT_EQ(countLines(firesA), 3);
  EXPECT_EQ(app::clockTicks(), t0 + 35);

  // Deactivated: nothing; activated again: due one period later.
  ASSERT_EQ(timers->SetTimerActive(ta, 0), 0);
  HostBool active = 1;
  ASSERT_EQ(timers->GetTimerActive(ta, &active), 0);
  EXPECT_EQ(active, 0);
  // The 100 idle ticks are not made up for later. Activated again at tick 135, the timer is next
  // due at 145: 9 ticks bring nothing, the tenth fires.
  app::advanceClock(100);
  EXPECT_EQ(countLines(firesA), 3);
  ASSERT_EQ(timers->SetTimerActive(ta, 1), 0);
  app::advanceClock(9);
  EXPECT_EQ(countLines(firesA), 3);
  app::advanceClock(1);
  EXPECT_EQ(countLines(firesA), 4);

  // A new period counts from now.
  ASSERT_EQ(timers->SetTimerPeriod(ta, 3), 0);
  int32_t period = 0;
  ASSERT_EQ(timers->GetTimerPeriod(ta, &period), 0);
  EXPECT_EQ(period, 3);
  app::advanceClock(7);
  EXPECT_EQ(countLines(firesA), 6);

  // Milliseconds: 60 ticks a second, the remainder carried over.
  const int64_t before = app::clockTicks();
  // 10 ms are 0.6 of a tick, so the clock stays put; the next 10 ms make 1.2, which gives one tick
  // and leaves 0.2. The 1000 ms then add 60 ticks, for 61 in all.
  app::advanceClockMilliseconds(10);
  EXPECT_EQ(app::clockTicks(), before);
  app::advanceClockMilliseconds(10);
  EXPECT_EQ(app::clockTicks(), before + 1);
  app::advanceClockMilliseconds(1000);
  EXPECT_EQ(app::clockTicks(), before + 61);
}

TEST_F(AppSuites, TimerCallsRefuseBadHandlesAndNegativePeriods) {
  startProbes();
  HostTimerHandle t = nullptr;
  int32_t n = 0;
  auto* bogus = reinterpret_cast<HostTimerHandle>(&n);
  EXPECT_EQ(timers->AddTimer(a->ref, "T", -1, &t), hosterr::kBadParameter);
  EXPECT_EQ(timers->AddTimer(reinterpret_cast<HostPluginRef>(&n), "T", 5, &t),
            hosterr::kBadParameter);
  EXPECT_EQ(timers->SetTimerActive(bogus, 0), hosterr::kBadParameter);
  EXPECT_EQ(timers->SetTimerPeriod(bogus, 5), hosterr::kBadParameter);
  EXPECT_EQ(timers->GetTimerPeriod(nullptr, &n), hosterr::kBadParameter);
  // The probes have one timer each, so 2 is the first index past the end.
  EXPECT_EQ(timers->GetNthTimer(2, &t), hosterr::kBadParameter);
  ASSERT_EQ(timers->GetNthTimer(0, &t), 0);
  EXPECT_EQ(timers->SetTimerPeriod(t, -5), hosterr::kBadParameter);
  // The count is still 2, so the refused AddTimer calls left nothing behind.
  ASSERT_EQ(timers->CountTimers(&n), 0);
  EXPECT_EQ(n, 2);
}

// ---- Tools

TEST_F(AppSuites, SelectingAToolDeselectsThePreviousOneFirstThenBroadcasts) {
  startProbes();
  HostToolHandle toolA = app::findTool("AppProbeA Tool"), toolB = app::findTool("AppProbeB Tool");
  ASSERT_NE(toolA, nullptr) << logText();
  ASSERT_NE(toolB, nullptr);
  // Preset to a real tool, so the null read next shows that the call wrote "no selection".
  HostToolHandle sel = toolA;
  ASSERT_EQ(tools->GetSelectedTool(&sel), 0);
  EXPECT_EQ(sel, nullptr);

  host.clearLog();
  ASSERT_EQ(tools->SetSelectedTool(toolA), 0);
  // Nothing was selected before, so there is no tool to deselect.
  EXPECT_EQ(countLines("AI Deselect"), 0);
  long selA = at("AppProbeA got AI Tool/AI Select tool=AppProbeA Tool mine=1");
  long notified = at("AppProbeB got notify AI Effective Tool Changed Notifier tool=AppProbeA Tool");
  EXPECT_GE(selA, 0) << logText();
  EXPECT_GT(notified, selA);
  // The broadcast reaches both modules, the tool's owner included, hence two lines.
  EXPECT_EQ(countLines("got notify AI Effective Tool Changed Notifier tool=AppProbeA Tool"), 2);

  host.clearLog();
  // Selecting through the host's own function has to send the same messages as the suite call
  // above.
  ASSERT_EQ(app::selectTool(toolB), 0);
  long deselA = at("AppProbeA got AI Tool/AI Deselect tool=AppProbeA Tool mine=1");
  long selB = at("AppProbeB got AI Tool/AI Select tool=AppProbeB Tool mine=1");
  long notifyB = at("got notify AI Effective Tool Changed Notifier tool=AppProbeB Tool");
  EXPECT_GE(deselA, 0) << logText();
  EXPECT_GT(selB, deselA);
  EXPECT_GT(notifyB, selB);
  ASSERT_EQ(tools->GetSelectedTool(&sel), 0);
  EXPECT_EQ(sel, toolB);

  // The selected tool again: nothing happens.
  host.clearLog();
  ASSERT_EQ(tools->SetSelectedTool(toolB), 0);
  EXPECT_EQ(countLines("got "), 0);
}

TEST_F(AppSuites, ToolCallsNumberToolsAndRefuseBadHandlesAndTakenNames) {
  startProbes();
  HostToolHandle toolB = app::findTool("AppProbeB Tool"), t = nullptr;
  int32_t number = -1;
  ASSERT_EQ(tools->GetToolNumberFromHandle(toolB, &number), 0);
  // Tools are numbered from 0 in the order they were added: A's is 0 and B's is 1.
  EXPECT_EQ(number, 1);
  ASSERT_EQ(tools->GetToolHandleFromNumber(1, &t), 0);
  EXPECT_EQ(t, toolB);
  const char* text = nullptr;
  ASSERT_EQ(tools->GetToolTitle(toolB, &text), 0);
  EXPECT_STREQ(text, "AppProbeB Tool") << "the title defaults to the name";
  ASSERT_EQ(tools->SetToolTitle(toolB, "Other Title"), 0);
  ASSERT_EQ(tools->GetToolTitle(toolB, &text), 0);
  EXPECT_STREQ(text, "Other Title");
  int32_t options = 0;
  ASSERT_EQ(tools->GetToolOptions(toolB, &options), 0);
  EXPECT_EQ(options, 1);

  // kHostNewToolGroup in the last two fields starts a group and a toolset of the tool's own; an
  // existing tool's number there joins that tool's instead, as tried below.
  HostAddToolData data{"T", nullptr, 0, 0, kHostNewToolGroup, kHostNewToolGroup};
  EXPECT_EQ(tools->AddTool(a->ref, "AppProbeB Tool", &data, 0, &t), hosterr::kBadParameter);
  data.sameGroupAs = 7;  // no tool 7
  EXPECT_EQ(tools->AddTool(a->ref, "New Tool", &data, 0, &t), hosterr::kBadParameter);
  data.sameGroupAs = 1;
  ASSERT_EQ(tools->AddTool(a->ref, "New Tool", &data, 0, &t), 0);
  // The host keeps where the tool joined the toolbox and its Info variables.
  const int32_t infoVars[] = {15, 16, 2, -1};
  ASSERT_EQ(tools->SetToolInfoVars(t, infoVars), 0);
  const app::ToolPlacement placed = app::toolPlacement(t);
  EXPECT_EQ(placed.sameGroupAs, 1);
  EXPECT_EQ(placed.sameToolsetAs, kHostNewToolGroup);
  EXPECT_EQ(placed.infoVars, (std::vector<int32_t>{15, 16, 2}));
  // Asking for the placement of a null handle gives an empty one and no error.
  EXPECT_TRUE(app::toolPlacement(nullptr).infoVars.empty());
  auto* bogus = reinterpret_cast<HostToolHandle>(&options);
  EXPECT_EQ(tools->SetSelectedTool(bogus), hosterr::kBadParameter);
  // Null is refused too, so this call cannot be used to clear the selection.
  EXPECT_EQ(tools->SetSelectedTool(nullptr), hosterr::kBadParameter);
  EXPECT_EQ(tools->GetToolName(bogus, &text), hosterr::kBadParameter);
  EXPECT_EQ(tools->GetToolNumberFromHandle(bogus, &number), hosterr::kBadParameter);
  // The two probes' tools and "New Tool" take the numbers 0 to 2, so 3 is the first without a
  // tool.
  EXPECT_EQ(tools->GetToolHandleFromNumber(3, &t), hosterr::kBadParameter);
  EXPECT_EQ(app::selectTool(bogus), hosterr::kBadParameter);
}

// ---- Scenario commands

TEST_F(AppSuites, ScenarioChoosesMenuItemsAndChecksTheirState) {
  startProbes();
  // The first choice leaves the item unchecked until "menus" updates it, as the mark follows on
  // the next update. The second choice turns the mark off again the same way.
  qxhost::Scenario sc;
  EXPECT_TRUE(sc.run(host, R"(
menu AppProbeA Item
expect-result 0
expect-log AppProbeA got AI Menu/AI Go item=AppProbeA Item mine=1
expect-menu AppProbeA Item unchecked
menus
expect-menu AppProbeA Item checked
expect-menu AppProbeA Item enabled
menu AppProbeA Item
menus
expect-menu AppProbeA Item unchecked
)")) << logText();
  EXPECT_EQ(countLines("AppProbeA got AI Menu/AI Go"), 2);
  qxhost::Scenario bad;
  EXPECT_FALSE(bad.run(host,
                       "menu No Such Item\nexpect-menu AppProbeA Item disabled\n"
                       "expect-menu AppProbeA Item sideways\n"));
  // A failed line does not stop the run. Each of the three counts: an unknown item, an item that
  // is enabled when disabled was expected, and a state word the scenario does not know.
  EXPECT_EQ(bad.failures().size(), 3u);
}

TEST_F(AppSuites, ScenarioIdleAndTicksAdvanceTheHostClock) {
  startProbes();
  qxhost::Scenario sc;
  EXPECT_TRUE(sc.run(host, R"(
idle 200
expect-log AppProbeB got AI Timer/AI Go timer=AppProbeB Timer
ticks 10
)")) << logText();
  // The timers have a period of 10 ticks: the 12 ticks of "idle 200" pass the one due at 10, and
  // 10 more, to 22, pass the one due at 20.
  EXPECT_EQ(countLines("AppProbeA got AI Timer/AI Go"), 2) << "200 ms are 12 ticks, then 22";
  qxhost::Scenario bad;
  EXPECT_FALSE(bad.run(host, "ticks x\nticks -1\n"));
  // Text that is no number and a negative count are each recorded as a failure of their own.
  EXPECT_EQ(bad.failures().size(), 2u);
}

TEST_F(AppSuites, ScenarioToolSelectsARegisteredToolAndOnlyBroadcastsOtherNames) {
  startProbes();
  qxhost::Scenario sc;
  EXPECT_TRUE(sc.run(host, R"(
tool AppProbeB Tool
expect-log AppProbeB got AI Tool/AI Select tool=AppProbeB Tool
tool Pen
expect-log AppProbeA got notify AI Effective Tool Changed Notifier tool=Pen
)")) << logText();
  EXPECT_EQ(app::selectedTool(), app::findTool("AppProbeB Tool"))
      << "an unknown tool name leaves the selection";
  // The one Select is for AppProbeB Tool; the name Pen belongs to no registered tool, so it brings
  // only the notification.
  EXPECT_EQ(countLines("AI Tool/AI Select"), 1);
}

}  // namespace
