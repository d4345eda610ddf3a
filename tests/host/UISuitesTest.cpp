// The host's user-interface suites driven directly: the user suite's evaluation of typed
// numbers, the theme suite with its light and dark colours and the theme command.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shobjidl.h>
#include <windowsx.h>

#include "qxwin_test.h"

#include "ProbeHost.h"
#include "TempFolder.h"
#include "host/HostAppSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/App.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace ui = qxhost::ui;

namespace {

// The fixture for tests that need the host. SetUp runs the base's own set-up and then acquires the
// three suites used most; other suites are acquired in the tests that need them. Cursor,
// preferences and similar state live behind the ui functions and not in this object, so TearDown
// resets them there; otherwise one test's cursor or settings would greet the next.
class UISuites : public ProbeHost {
 protected:
  void SetUp() override {
    ProbeHost::SetUp();
    user = acquire<HostUserSuite>(kHostUserSuite, kHostUserSuiteVersion);
    theme = acquire<HostThemeSuite>(kHostThemeSuite, kHostThemeSuiteVersion);
    panels = acquire<HostPanelSuite>(kHostPanelSuite, kHostPanelSuiteVersion);
  }
  void TearDown() override { ui::reset(); }

  const HostUserSuite* user = nullptr;
  const HostThemeSuite* theme = nullptr;
  const HostPanelSuite* panels = nullptr;
  // Its address serves as a plug-in reference: non-null and distinct, but with no module behind
  // it. Panels and cursor managers can be created with it, while setting a cursor through such a
  // manager is refused because there are no resources to look in.
  int plugin = 0;
  HostPluginRef self() { return reinterpret_cast<HostPluginRef>(&plugin); }
};

// The unit asked for decides what a bare number means and what the result is converted to: "12"
// under kPoints is 12 points, and "72pt" under kInches is 1. Under kNone a length is refused.
constexpr int32_t kNone = 0, kPoints = 1, kInches = 2, kMillimeters = 3, kPercent = 6;

// A plain TEST without the fixture: the evaluator is a free function and needs no host, suites or
// reset.
TEST(UnitExpressions, TypedNumbersWithUnitsAndArithmetic) {
  struct Case {
    const char* text;
    int32_t units;
    double value;
  };
  // At 72 points to the inch, "1in + 36pt" is 72 + 36 = 108 and "3 * 1in" is 216. "1in / 1pt"
  // loses its unit and leaves the count 72, which is then read in the unit asked for. Spaces
  // around the text and capitals in a unit make no difference.
  const Case accepted[] = {
      {"12", kPoints, 12},        {" 2.5 ", kInches, 2.5},  {"1 in", kPoints, 72},
      {"72pt", kInches, 1},       {"25.4 mm", kInches, 1},  {"1in + 36pt", kPoints, 108},
      {"2 * (3 + 4)", kNone, 14}, {"1in / 2", kPoints, 36}, {"3 * 1in", kPoints, 216},
      {"1in / 1pt", kPoints, 72},  // a ratio of lengths is a count
      {"-(2 - 5)", kNone, 3},     {"1e2", kNone, 100},      {"50%", kPercent, 50},
      {"6p", kPoints, 72},  // picas
      {".5 IN", kPoints, 36},
  };
  for (const Case& c : accepted) {
    // No accepted row expects -1, so a call that returns true without writing a value fails the
    // comparison.
    double v = -1;
    ASSERT_TRUE(ui::evaluateUnitExpression(c.text, c.units, &v)) << c.text;
    EXPECT_NEAR(v, c.value, 1e-9) << c.text;
  }
  // The refusals fall into groups: results that are not finite (nan, inf, 1e999, division by
  // zero), units that do not fit (an area, a number over a length, a length where a plain number
  // is asked, a percentage where points are), and text that does not read (hexadecimal, an unknown
  // unit, an open bracket, a lacking operand, two points).
  const std::pair<const char*, int32_t> refused[] = {
      {"", kPoints},           {"nan", kPoints},     {"inf", kPoints},  {"1e999", kPoints},
      {"0x1A", kPoints},       {"1 / 0", kNone},     {"2 in", kNone},   {"50%", kPoints},
      {"1in * 1in", kPoints},  {"2 / 1in", kPoints}, {"(1 + 2", kNone}, {"1 +", kNone},
      {"3 furlongs", kPoints}, {"1..2", kNone},
  };
  for (auto [text, units] : refused) {
    // A refusal must leave the caller's value alone, so the -1 has to be there still afterwards. A
    // field can then keep its old number when the typed text is bad.
    double v = -1;
    EXPECT_FALSE(ui::evaluateUnitExpression(text, units, &v)) << text;
    EXPECT_EQ(v, -1) << text;
  }
  // nesting is bounded instead of exhausting the stack
  double v = 0;
  EXPECT_FALSE(ui::evaluateUnitExpression(std::string(100000, '(') + "1", kNone, &v));
}

TEST_F(UISuites, EvaluationAppliesBoundsAndAnswersTheText) {
  HostEvaluateOptions options{kMillimeters, 0.0, 100.0, 0.0, 4};
  const char16_t* text = nullptr;
  // Starts at 1 so that the first evaluation has to write 0: converting a unit does not count as a
  // change, being brought within the bounds does.
  HostBool changed = 1;
  double v = 0;
  ASSERT_EQ(user->EvaluateExpression(u"1 in", &options, &text, &changed, &v), 0);
  EXPECT_NEAR(v, 25.4, 1e-12);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(std::u16string(text), u"25.4");
  // 10 cm is 100 mm and the bare 5 counts as 5 mm, which gives 105 and is brought down to 100. The
  // text is written from the bounded value and not from what was typed, so a field that shows it
  // agrees with v.
  ASSERT_EQ(user->EvaluateExpression(u"10 cm + 5", &options, &text, &changed, &v), 0);
  EXPECT_EQ(v, 100.0) << "brought within the upper bound";
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(std::u16string(text), u"100");
  // A value below the range is moved to the lower bound and the call still succeeds; an error is
  // kept for text that gives no number, such as the "nan" that follows.
  ASSERT_EQ(user->EvaluateExpression(u"-3", &options, &text, &changed, &v), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_NE(user->EvaluateExpression(u"nan", &options, &text, &changed, &v), 0);
  // a replaced evaluator still cannot hand out a value that is not finite
  ui::setEvaluator([](const std::u16string&, const HostEvaluateOptions&, double* out) {
    *out = INFINITY;
    return HostErr(0);
  });
  // The evaluator set above reports success with an infinite value, so the refusal has to come
  // from a check made after the evaluator returns.
  EXPECT_NE(user->EvaluateExpression(u"1", &options, &text, &changed, &v), 0);
}

// The clock the user suite gives is the timers' clock: 60 ticks a second, counted on from
// where it stands, the thousandths of a tick carried to the next advance.
TEST_F(UISuites, TheClockCountsTheTimersTicks) {
  // An assertion and not an expectation, because the next line calls through this pointer and
  // would crash the test program if it were null.
  ASSERT_NE(user->GetClockTicks, nullptr);
  const uint32_t start = user->GetClockTicks();
  EXPECT_EQ(user->GetClockTicks(), start) << "the clock stands still between advances";
  qxhost::app::advanceClock(5);
  EXPECT_EQ(user->GetClockTicks(), start + 5);
  // 1000 ms at 60 ticks a second are 60 ticks, on top of the 5 already counted: 65.
  qxhost::app::advanceClockMilliseconds(1000);  // one second
  EXPECT_EQ(user->GetClockTicks(), start + 65);
  // 10 ms are 600 thousandths of a tick, so the clock does not move yet. The next 10 ms bring the
  // sum to 1200: one tick is counted and 200 thousandths stay for later. Dropping the remainder
  // would lose both steps.
  qxhost::app::advanceClockMilliseconds(10);  // 0.6 of a tick
  EXPECT_EQ(user->GetClockTicks(), start + 65);
  qxhost::app::advanceClockMilliseconds(10);  // 1.2 ticks in all
  EXPECT_EQ(user->GetClockTicks(), start + 66);
}

// A generator whose test finds some names taken: the first free number after them, the
// index moved past it; a long base cut to leave room for the number; the test's error
// ends the search; a generator without a test or base is refused.
TEST_F(UISuites, AutomaticNamesSkipTakenOnesAndFitTheLength) {
  const auto* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  // Copies the string's units into a string of its own. The test reuses one handle, name, for the
  // results, so a bare pointer into it could not be relied on after the next NextAutoName.
  auto text = [&](HostUnicodeString s) {
    const char16_t* units = nullptr;
    int32_t n = 0;
    EXPECT_EQ(strings->GetUTF16(s, &units, &n), 0);
    return std::u16string(units, static_cast<size_t>(n));
  };
  // host has to stay the first member: the callback receives a pointer to it and casts that to the
  // whole Generator. taken lists the names to report as in use, asked collects the candidates in
  // the order they were offered, and read points to the text lambda, which the callback cannot
  // capture.
  struct Generator {
    HostAutoNameGenerator host;
    std::vector<std::u16string> taken, asked;
    decltype(text)* read;
  };
  HostUnicodeString base = nullptr, name = nullptr;
  ASSERT_EQ(strings->NewFromUTF16(u"New Color", -1, &base), 0);
  ASSERT_EQ(strings->NewFromUTF16(u"", -1, &name), 0);
  // Captures nothing, so it converts to the plain function pointer the generator record takes; its
  // state comes from the cast instead. For "New Color 9" it returns an error before writing
  // *taken, which plays a lookup that fails.
  auto check = [](HostAutoNameGenerator* g, HostUnicodeStringRec* candidate, HostBool* taken) {
    auto* self = reinterpret_cast<Generator*>(g);
    const std::u16string c = (*self->read)(candidate);
    self->asked.push_back(c);
    if (c == u"New Color 9") return hostCode("OOPS");
    *taken = std::find(self->taken.begin(), self->taken.end(), c) != self->taken.end();
    return HostErr(0);
  };
  // The record holds the greatest length 64, the next index 1, the base, the step 1 and the test.
  // Candidates 1 and 2 are taken and 3 is free, so 3 is the name and the index ends at 3 + 1 = 4.
  Generator g{{64, 1, base, 1, check}, {u"New Color 1", u"New Color 2"}, {}, &text};
  ASSERT_EQ(user->NextAutoName(&g.host, name), 0);
  EXPECT_EQ(text(name), u"New Color 3");
  EXPECT_EQ(g.host.nextIndex, 4);
  EXPECT_EQ(g.asked, (std::vector<std::u16string>{u"New Color 1", u"New Color 2", u"New Color 3"}));
  // Steps of 3 from 4: 4 is free.
  g.host.increment = 3;
  ASSERT_EQ(user->NextAutoName(&g.host, name), 0);
  EXPECT_EQ(text(name), u"New Color 4");
  EXPECT_EQ(g.host.nextIndex, 7);
  // 7 taken: 10, the next in steps of 3.
  g.taken.push_back(u"New Color 7");
  ASSERT_EQ(user->NextAutoName(&g.host, name), 0);
  EXPECT_EQ(text(name), u"New Color 10");
  // The index is put on the number whose test fails. The error comes back to the caller unchanged
  // and the index stays at 9, so another try would begin with the same number.
  g.host.nextIndex = 9;
  EXPECT_EQ(user->NextAutoName(&g.host, name), hostCode("OOPS"));
  EXPECT_EQ(g.host.nextIndex, 9);

  // The base alone is longer than the limit of 64. The suffix " 12" takes 3 units, so 61 of the 70
  // are kept; cutting the finished name at 64 instead would lose the number that makes it unique.
  const std::u16string longBase(70, u'x');
  HostUnicodeString wide = nullptr;
  ASSERT_EQ(strings->NewFromUTF16(longBase.c_str(), -1, &wide), 0);
  Generator cut{{64, 12, wide, 1, check}, {}, {}, &text};
  ASSERT_EQ(user->NextAutoName(&cut.host, name), 0);
  EXPECT_EQ(text(name), std::u16string(61, u'x') + u" 12");

  // Three generators that cannot work: no base, no test, and a greatest length of zero, which
  // leaves no room for a name. They are refused with the same error.
  Generator bad{{64, 1, nullptr, 1, check}, {}, {}, &text};
  EXPECT_EQ(user->NextAutoName(&bad.host, name), hosterr::kBadParameter);
  bad.host = {64, 1, base, 1, nullptr};
  EXPECT_EQ(user->NextAutoName(&bad.host, name), hosterr::kBadParameter);
  bad.host = {0, 1, base, 1, check};
  EXPECT_EQ(user->NextAutoName(&bad.host, name), hosterr::kBadParameter);
  for (HostUnicodeString s : {base, name, wide}) strings->Dispose(s);
}

TEST_F(UISuites, ThemesAreLightOrDarkAndTheCommandTellsTheModules) {
  // Reads component 0, the face colour, in the given context. Component 1, read further down, is
  // the text colour. Contexts 0 and 1 are accepted; context 2 and component 5 are refused.
  auto face = [&](int32_t context) {
    HostThemeColor c{};
    EXPECT_EQ(theme->GetUIComponentColor(context, 0, &c), 0);
    return c;
  };
  // Before a theme command has run the theme is light: a face with red above one half, and
  // IsDarkUI answers 0.
  HostThemeColor light = face(0);
  EXPECT_EQ(light.alpha, 1.0);
  EXPECT_GT(light.red, 0.5);
  EXPECT_EQ(theme->IsDarkUI(), 0);
  HostThemeColor c{};
  EXPECT_NE(theme->GetUIComponentColor(2, 0, &c), 0);
  EXPECT_NE(theme->GetUIComponentColor(0, 5, &c), 0);
  // each switch is broadcast, and text stands out from the face in both themes
  for (const char* name : {"dark", "light"}) {
    qxhost::Scenario sc;
    ui::addUICommands(sc);
    // The log keeps the lines of earlier rounds, so the count is taken anew before the switch and
    // must grow by exactly one. Dark comes first because the host starts light; both rounds are
    // therefore real changes.
    const int before = countLines("host: broadcast 'AI UI Brightness Changed Notifier'");
    ASSERT_TRUE(sc.run(host, std::string("theme ") + name)) << logText();
    EXPECT_EQ(countLines("host: broadcast 'AI UI Brightness Changed Notifier'"), before + 1);
    HostThemeColor f = face(1), t{};
    theme->GetUIComponentColor(1, 1, &t);
    // Contrast is measured on the red channel alone, as the distance between face and text, so the
    // same check holds for dark on light and light on dark.
    EXPECT_GT(std::abs(f.red - t.red), 0.5) << name;
    EXPECT_EQ(theme->IsDarkUI() != 0, std::string(name) == "dark");
  }
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  EXPECT_FALSE(sc.run(host, "theme purple"));
}

// A scenario answers the next file dialogs: a path, then a cancel.
TEST_F(UISuites, ScenariosQueueTheFileDialogsAnswers) {
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // The queue of answers does not belong to the scenario object. Answers left by an earlier test
  // would be taken first and shift the two queued here.
  qxwinClearFileDialogAnswers();
  ASSERT_TRUE(sc.run(host, "file-dialog /tmp/chosen.vudf\nfile-dialog cancel")) << logText();
  EXPECT_FALSE(sc.run(host, "file-dialog"));
  WCHAR file[300] = {};
  // The size field must be set before the call, and nMaxFile counts characters and not bytes. The
  // file buffer begins empty because its content would be read as the suggested name.
  OPENFILENAMEW d{};
  d.lStructSize = sizeof d;
  d.lpstrFile = file;
  d.nMaxFile = 300;
  ASSERT_TRUE(GetSaveFileNameW(&d));
  EXPECT_EQ(std::u16string(file), u"/tmp/chosen.vudf");
  EXPECT_FALSE(GetSaveFileNameW(&d));
  // GetSaveFileNameW returns FALSE for a cancel and for a failure alike. An extended error of 0 is
  // what marks this one as a cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// Paths joined by " | " are one answer of the item dialog that chooses several files.
TEST_F(UISuites, AScenarioAnswerCanChooseSeveralFiles) {
  const qxtest::TempFolder folder("host-several-files");
  const std::filesystem::path& dir = folder.path();
  // The files really exist, and one has a space in its name, so the answer can only be split at
  // the whole " | " and not at single spaces.
  for (const char* name : {"a b.png", "c.tif"}) std::ofstream(dir / name) << "x";
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  qxwinClearFileDialogAnswers();
  ASSERT_TRUE(
      sc.run(host, "file-dialog " + (dir / "a b.png").string() + " | " + (dir / "c.tif").string()))
      << logText();
  IFileOpenDialog* picker = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IFileOpenDialog, reinterpret_cast<void**>(&picker)),
            S_OK);
  // Several results need the multi-select option; FOS_FORCEFILESYSTEM limits the choice to items
  // that have a file system path, which the SIGDN_FILESYSPATH request below relies on.
  picker->SetOptions(FOS_ALLOWMULTISELECT | FOS_FORCEFILESYSTEM);
  ASSERT_EQ(picker->Show(nullptr), S_OK);
  IShellItemArray* items = nullptr;
  ASSERT_EQ(picker->GetResults(&items), S_OK);
  std::vector<std::u16string> chosen;
  DWORD count = 0;
  items->GetCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    IShellItem* item = nullptr;
    LPWSTR path = nullptr;
    ASSERT_EQ(items->GetItemAt(i, &item), S_OK);
    // The path is allocated for the caller. It is copied into chosen first, then freed with
    // CoTaskMemFree, and the item's reference is given back before the next round.
    ASSERT_EQ(item->GetDisplayName(SIGDN_FILESYSPATH, &path), S_OK);
    chosen.emplace_back(path);
    CoTaskMemFree(path);
    item->Release();
  }
  items->Release();
  picker->Release();
  EXPECT_EQ(chosen, (std::vector<std::u16string>{(dir / "a b.png").u16string(),
                                                 (dir / "c.tif").u16string()}));
}

// The next popup menu takes the scenario's entry; a later one, unanswered, is dismissed.
TEST_F(UISuites, ScenariosAnswerTheNextPopupMenu) {
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // Entries are counted from one and written as digits. Both bad lines must leave nothing queued:
  // the first menu below answers 2, from the line after them.
  EXPECT_FALSE(sc.run(host, "popup-choice 0"));
  EXPECT_FALSE(sc.run(host, "popup-choice two"));
  ASSERT_TRUE(sc.run(host, "popup-choice 2")) << logText();
  HWND owner = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(owner, nullptr);
  HMENU menu = CreatePopupMenu();
  for (UINT id = 1; id <= 3; ++id) AppendMenuW(menu, MF_STRING, id, u"entry");
  // TPM_RETURNCMD makes the call return the chosen entry's ID instead of posting a command; the
  // IDs equal the positions here. The second call finds no answer left and returns 0, the value
  // for a dismissed menu.
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, 5, 5, owner, nullptr), 2);
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, 5, 5, owner, nullptr), 0);
  DestroyMenu(menu);
  DestroyWindow(owner);
}

// A user's edit of a module's stored integer, and the check of what the store holds.
TEST_F(UISuites, ScenariosStoreAndCheckAModulesIntegerPreference) {
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // The parts are split at " | ". The value is then read through the preference suite as well,
  // which shows that the scenario writes to the same store a module reads, and not to one of its
  // own.
  ASSERT_TRUE(sc.run(host,
                     "store-preference Probe | Count | -7\n"
                     "expect-preference Probe | Count | -7"))
      << logText();
  const void* procs = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs),
      0);
  int32_t value = 0;
  EXPECT_EQ(static_cast<const HostPreferenceSuite*>(procs)->GetIntegerPreference("Probe", "Count",
                                                                                 &value),
            0);
  EXPECT_EQ(value, -7);
  host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  // A wrong value, a key that is not stored, a value that is not a number and a line with no
  // value. The second expects 0 on purpose: an absent key must not pass for a stored zero.
  for (const char* wrong :
       {"expect-preference Probe | Count | 7", "expect-preference Probe | Other | 0",
        "store-preference Probe | Count | seven", "store-preference Probe | Count"})
    EXPECT_FALSE(sc.run(host, wrong)) << wrong;
}

// The application window exists from start-up, a shown top-level window; panels take the
// window the factory makes, and have none without one.
TEST_F(UISuites, TheApplicationWindowExistsFromStartUp) {
  auto* context = acquire<HostContextSuite>(kHostContextSuite, kHostContextSuiteVersion);
  void* app = nullptr;
  ASSERT_EQ(context->GetPlatformAppWindow(&app), 0);
  HWND first = static_cast<HWND>(app);
  ASSERT_TRUE(IsWindow(first));
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_EQ(GetParent(first), nullptr);
  RECT r;
  GetClientRect(first, &r);
  EXPECT_GT(r.right, 0);
  HWND made = CreateWindowExW(0, u"STATIC", u"panel", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
  // Hands the same window to whichever panel asks. The handle is captured by value, and the test
  // destroys the window itself in its last line.
  ui::setPanelWindowFactory([made](HostPanelRef) -> void* { return made; });
  HostPanelRef panel = nullptr;
  ASSERT_EQ(panels->Create(self(), u"p", u"Layers", 1, 100, 80, 1, nullptr, nullptr, &panel), 0);
  void* window = nullptr;
  ASSERT_EQ(panels->GetPlatformWindow(panel, &window), 0);
  EXPECT_EQ(window, made);
  panels->Destroy(panel);
  ui::setPanelWindowFactory(nullptr);
  // Without a factory the host gives the panel a window of its own, owned by the
  // application window, and destroys it with the panel.
  ASSERT_EQ(panels->Create(self(), u"q", u"", 1, 0, 0, 0, nullptr, nullptr, &panel), 0);
  ASSERT_EQ(panels->GetPlatformWindow(panel, &window), 0);
  // A panel with an empty title and no size is accepted too. Its window has the application window
  // as owner, not as parent, so it is looked up with GW_OWNER.
  HWND own = static_cast<HWND>(window);
  EXPECT_TRUE(IsWindow(own));
  EXPECT_EQ(GetWindow(own, GW_OWNER), first);
  panels->Destroy(panel);
  EXPECT_FALSE(IsWindow(own));
  DestroyWindow(made);
}

// Panels keep what the plug-in sets, tell their owner about visibility and size changes
// (a repeated Show is no change) and refuse what is not a panel.
int gVisibilityCalls = 0, gSizeCalls = 0;
// The suite takes plain function pointers that receive the panel and nothing of the test's own,
// hence the counters at namespace level.
void visibilityChanged(HostPanelRef, HostBool) { ++gVisibilityCalls; }
void sizeChanged(HostPanelRef) { ++gSizeCalls; }

TEST_F(UISuites, PanelsKeepTheirStateAndTellTheirOwner) {
  HostPanelRef panel = nullptr;
  ASSERT_EQ(panels->Create(self(), u"id-1", u"Swatches", 1, 120, 90, 1, nullptr, nullptr, &panel),
            0);
  // The counters outlive a test, so they start from zero here, before the handlers are attached.
  gVisibilityCalls = gSizeCalls = 0;
  panels->SetVisibilityChangedProc(panel, visibilityChanged);
  panels->SetSizeChangedProc(panel, sizeChanged);
  HostBool shown = 1;
  ASSERT_EQ(panels->IsShown(panel, &shown), 0);
  EXPECT_EQ(shown, 0);
  // A new panel is hidden. The first Show makes it visible, the second changes nothing and the
  // third hides it: three calls, two changes, two notifications.
  panels->Show(panel, 1);
  panels->Show(panel, 1);
  panels->Show(panel, 0);
  EXPECT_EQ(gVisibilityCalls, 2);
  double w = 0, h = 0;
  // The minimum size is the 120 by 90 given at creation. Resize then moves the current size to 300
  // by 200 and tells the owner once.
  panels->GetMinSize(panel, &w, &h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(120.0, 90.0));
  ASSERT_EQ(panels->Resize(panel, 300, 200), 0);
  panels->GetSize(panel, &w, &h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(300.0, 200.0));
  EXPECT_EQ(gSizeCalls, 1);
  // The capacity counts the terminator: 5 units hold four letters, so "Swatches" becomes "Swat"
  // and "id-1" just fits. A capacity of 0 has no room even for the terminator and is refused.
  char16_t buffer[5] = {};
  ASSERT_EQ(panels->GetTitle(panel, buffer, 5), 0);
  EXPECT_EQ(std::u16string(buffer), u"Swat") << "cut to the capacity";
  ASSERT_EQ(panels->GetID(panel, buffer, 5), 0);
  EXPECT_EQ(std::u16string(buffer), u"id-1");
  EXPECT_NE(panels->GetTitle(panel, buffer, 0), 0);
  ASSERT_EQ(panels->Destroy(panel), 0);
  // A destroyed panel's reference is recognised as stale, by a second Destroy and by Show alike,
  // and answered with an error. A panel without an owning plug-in is refused from the start.
  EXPECT_NE(panels->Destroy(panel), 0);
  EXPECT_NE(panels->Show(panel, 1), 0);
  EXPECT_NE(panels->Create(nullptr, u"x", u"", 1, 0, 0, 0, nullptr, nullptr, &panel), 0);
}

TEST_F(UISuites, FlyoutMenusKeepOrderSeparatorsAndMarks) {
  auto* menus = acquire<HostFlyoutMenuSuite>(kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion);
  HostFlyoutMenuRef menu = nullptr;
  ASSERT_EQ(menus->Create(&menu), 0);
  menus->AppendItem(menu, 10, u"First");
  menus->AppendItem(menu, 30, u"Third");
  // The second argument names the item to insert before, by ID and not by position. 20 goes before
  // 30 and then the separator 25 goes before 30 too, which gives 10, 20, 25, 30.
  ASSERT_EQ(menus->InsertItem(menu, 30, 20, u"Second"), 0);
  ASSERT_EQ(menus->InsertSeparator(menu, 30, 25), 0);
  EXPECT_NE(menus->InsertItem(menu, 99, 40, u"x"), 0) << "no item 99 to insert before";
  const std::vector<ui::FlyoutItem>* items = ui::flyoutItems(menu);
  ASSERT_NE(items, nullptr);
  std::vector<uint32_t> order;
  for (const auto& i : *items) order.push_back(i.item);
  EXPECT_EQ(order, (std::vector<uint32_t>{10, 20, 25, 30}));
  HostBool separator = 0;
  // Here the argument is a position counted from zero: 2 is the separator 25, and 4 is one past
  // the last item. The calls for marks, enabling and removal take IDs again.
  ASSERT_EQ(menus->IsSeparatorAt(menu, 2, &separator), 0);
  EXPECT_EQ(separator, 1);
  EXPECT_NE(menus->IsSeparatorAt(menu, 4, &separator), 0);
  menus->SetItemMark(menu, 20, 1);
  menus->SetItemEnabled(menu, 10, 0);
  int32_t mark = 0;
  HostBool enabled = 1;
  menus->GetItemMark(menu, 20, &mark);
  menus->GetItemEnabled(menu, 10, &enabled);
  EXPECT_EQ(mark, 1);
  EXPECT_EQ(enabled, 0);
  // A separator has an ID like an item and is removed by it. The second removal finds no 25 any
  // more and fails, leaving three entries.
  ASSERT_EQ(menus->RemoveItem(menu, 25), 0);
  EXPECT_NE(menus->RemoveItem(menu, 25), 0);
  uint32_t count = 0;
  menus->CountItems(menu, &count);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(menus->Destroy(menu), 0);
  EXPECT_NE(menus->CountItems(menu, &count), 0);
}

// Submenus hang from items and go with them; a menu opens from one item only and never
// from inside itself. The scenario's flyout chooses a submenu entry by its numbers and the
// panel's choice handler gets that entry's item ID.
std::vector<uint32_t> gFlyoutChoices;
// flyoutChosen appends to these together with gFlyoutChoices. The test clears them separately, so
// equal indices belong to the same choice only while none has been emptied alone.
std::vector<bool> gFlyoutShift, gFlyoutAlt;
// The keys held while a flyout menu opens: "S" for Shift, "A" for Alt.
std::vector<std::string> gOpeningKeys;
// Runs before a menu is shown. It appends a string even when no key is down, so an opening without
// keys still leaves an entry, and the fixed order makes Shift with Alt read "SA" whichever was
// named first.
void flyoutOpening(HostPanelRef) {
  std::string keys;
  if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) keys += "S";
  if ((GetKeyState(VK_MENU) & 0x8000) != 0) keys += "A";
  gOpeningKeys.push_back(keys);
}
// The high bit of GetKeyState is set while a key is down. The keys are read inside the handler
// because the scenario releases them afterwards; read later, they would look untouched.
void flyoutChosen(HostPanelRef, uint32_t item) {
  gFlyoutChoices.push_back(item);
  gFlyoutShift.push_back((GetKeyState(VK_SHIFT) & 0x8000) != 0);
  gFlyoutAlt.push_back((GetKeyState(VK_MENU) & 0x8000) != 0);
}

TEST_F(UISuites, FlyoutSubmenusBelongToTheirItemAndAreChosenByNumber) {
  auto* menus = acquire<HostFlyoutMenuSuite>(kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion);
  HostFlyoutMenuRef top = nullptr, colors = nullptr, rotations = nullptr, spare = nullptr;
  for (HostFlyoutMenuRef* m : {&top, &colors, &rotations, &spare}) ASSERT_EQ(menus->Create(m), 0);
  menus->AppendItem(top, 1, u"Preferences...");
  ASSERT_EQ(menus->AppendSeparator(top, 2), 0);
  menus->AppendItem(top, 20, u"Color");
  menus->AppendItem(top, 25, u"Rotation");
  menus->AppendItem(colors, 101, u"B");
  menus->AppendItem(rotations, 100, u"A");
  ASSERT_EQ(menus->AppendSeparator(rotations, 7), 0);
  menus->AppendItem(rotations, 102, u"C");
  ASSERT_EQ(menus->SetItemSubmenu(top, 20, colors), 0);
  ASSERT_EQ(menus->SetItemSubmenu(top, 25, rotations), 0);

  std::vector<uint32_t> ids;
  // Walks the positions until the first one refused, which for four entries is position 4. This is
  // how a caller can list a menu without asking for its length.
  for (uint32_t p = 0, id = 0; menus->GetItemIDAt(top, p, &id) == 0; ++p) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 20, 25}));
  HostBool separator = 0;
  menus->IsSeparatorAt(top, 1, &separator);
  EXPECT_EQ(separator, 1);
  HostFlyoutMenuRef got = nullptr;
  ASSERT_EQ(menus->GetItemSubmenu(top, 25, &got), 0);
  EXPECT_EQ(got, rotations);
  // An item without a submenu is no error: the call succeeds and writes null over the reference
  // that the previous query left in got.
  ASSERT_EQ(menus->GetItemSubmenu(top, 1, &got), 0);
  EXPECT_EQ(got, nullptr);

  struct Refused {
    const char* why;
    HostFlyoutMenuRef menu;
    uint32_t item;
    HostFlyoutMenuRef submenu;
  } refused[] = {
      {"attached to another item already", top, 1, colors},
      {"the menu itself", spare, 0, spare},
      {"a menu that holds it", colors, 101, top},
      {"no such item", top, 99, spare},
      {"no such submenu", top, 1, nullptr},
  };
  // This has to come before the loop. Without an item 0 in spare, the row that attaches spare to
  // itself would be refused for the lack of an item, and the check against a menu holding itself
  // would go untested.
  menus->AppendItem(spare, 0, u"x");
  for (const Refused& r : refused)
    EXPECT_NE(menus->SetItemSubmenu(r.menu, r.item, r.submenu), 0) << r.why;
  uint32_t id = 0;
  EXPECT_NE(menus->GetItemIDAt(top, 4, &id), 0);

  // The user's choices through a panel: by the scenario, and the entry lines it reads.
  HostPanelRef panel = nullptr;
  // The panel is created with top as its flyout menu. The scenario finds the menu through the
  // panel's title, "Scatter".
  ASSERT_EQ(panels->Create(self(), u"sy", u"Scatter", 1, 100, 100, 0, top, nullptr, &panel), 0);
  panels->SetFlyoutMenuProc(panel, flyoutChosen);
  gFlyoutChoices.clear();
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // Numbers are positions from one, and separators count. Top reads Preferences, separator, Color,
  // Rotation, so 4 is Rotation; its third entry, after A and a separator, is C with ID 102. 3 then
  // 1 is B with ID 101, and a lone 1 is the item with ID 1.
  ASSERT_TRUE(sc.run(host,
                     "flyout Scatter | 4 | 3\nflyout Scatter | 3 | 1\nflyout Scatter | 1\n"
                     "flyout-entries Scatter"))
      << logText();
  EXPECT_EQ(gFlyoutChoices, (std::vector<uint32_t>{102, 101, 1}));
  // Shift and Alt held while choosing, and only then.
  gFlyoutShift.clear();
  gFlyoutAlt.clear();
  ASSERT_TRUE(sc.run(host,
                     "flyout Scatter | 4 | 1 | shift\nflyout Scatter | 4 | 1\n"
                     "flyout Scatter | 1 | alt\nflyout Scatter | 4 | 1 | shift | alt"))
      << logText();
  // Four choices in order: with Shift, with none, with Alt, with both. The second being false for
  // both keys shows that Shift from the first line was let go before the next choice.
  EXPECT_EQ(gFlyoutShift, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(gFlyoutAlt, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0) << "released afterwards";
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0) << "released afterwards";
  EXPECT_EQ(countLines("host ui: flyout 'Scatter' entry 1 with alt"), 1) << logText();
  // Seven choices have been recorded by now, three and then four. Cutting the list to three gives
  // the refused lines below a known size to be measured against.
  gFlyoutChoices.resize(3);
  for (const char* line : {"host ui: flyout 'Scatter' 3.1 'B'", "host ui: flyout 'Scatter' 4.3 'C'",
                           "host ui: flyout 'Scatter' 4 'Rotation'"})
    EXPECT_EQ(countLines(line), 1) << line;
  EXPECT_EQ(countLines("host ui: flyout 'Scatter' 4.2"), 0) << "a separator has no line";
  // Entry 4.2 is a separator, 4.4 is past the end, item 1 has no submenu to go into, and numbers
  // begin at one, so 3.0 names nothing.
  for (const char* wrong : {"flyout Scatter | 4 | 2", "flyout Scatter | 4 | 4",
                            "flyout Scatter | 1 | 1", "flyout Scatter | 3 | 0"})
    EXPECT_FALSE(sc.run(host, wrong)) << wrong;
  EXPECT_EQ(gFlyoutChoices.size(), 3u) << "a refused choice runs no handler";
  // The menu read as it opens with Alt, Shift or both held, and with none.
  ASSERT_EQ(panels->SetFlyoutMenuPreVisibilityProc(panel, flyoutOpening), 0);
  gOpeningKeys.clear();
  ASSERT_TRUE(sc.run(host,
                     "flyout-entries Scatter | alt\nflyout-entries Scatter | shift | alt\n"
                     "flyout-entries Scatter | shift\nflyout-entries Scatter"))
      << logText();
  EXPECT_EQ(gOpeningKeys, (std::vector<std::string>{"A", "SA", "S", ""}));
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0) << "released afterwards";
  EXPECT_FALSE(sc.run(host, "flyout-entries Scatter | ctrl"));
  ASSERT_EQ(panels->SetFlyoutMenuPreVisibilityProc(panel, nullptr), 0);

  // A removed item takes its submenu along; replacing a submenu drops the old one; so
  // does clearing the menu, and destroying the top menu destroys what hangs from it.
  uint32_t count = 0;
  // Colors hung from item 20 and is destroyed with it, so its reference is stale from here on.
  // Code that removes an item must drop its references to the submenu as well.
  ASSERT_EQ(menus->RemoveItem(top, 20), 0);
  EXPECT_NE(menus->CountItems(colors, &count), 0) << "gone with item 20";
  HostFlyoutMenuRef fresh = nullptr, deeper = nullptr;
  menus->Create(&fresh);
  menus->Create(&deeper);
  menus->AppendItem(fresh, 5, u"deep");
  // Builds top, then fresh, then deeper. Attaching fresh to item 25 destroys rotations, which hung
  // there; emptying top then has to reach two levels down.
  ASSERT_EQ(menus->SetItemSubmenu(fresh, 5, deeper), 0);
  ASSERT_EQ(menus->SetItemSubmenu(top, 25, fresh), 0);
  EXPECT_NE(menus->CountItems(rotations, &count), 0) << "replaced";
  EXPECT_NE(menus->SetItemSubmenu(spare, 0, rotations), 0) << "a destroyed menu";
  ASSERT_EQ(menus->RemoveAllItems(top), 0);
  EXPECT_NE(menus->CountItems(fresh, &count), 0);
  EXPECT_NE(menus->CountItems(deeper, &count), 0) << "a submenu's own submenu goes too";
  HostFlyoutMenuRef again = nullptr;
  menus->Create(&again);
  menus->AppendItem(top, 9, u"again");
  menus->SetItemSubmenu(top, 9, again);
  // The panel was created with top as its menu, so it goes before the menu does.
  panels->Destroy(panel);
  ASSERT_EQ(menus->Destroy(top), 0);
  EXPECT_NE(menus->CountItems(again, &count), 0);
  // The attempts to attach spare were refused, so it still belongs to the test: it outlives top
  // and is destroyed by hand.
  ASSERT_EQ(menus->CountItems(spare, &count), 0) << "a menu no one held stays";
  menus->Destroy(spare);
}

TEST_F(UISuites, ModalParentsNestAndRuntimeAnswersTheVersion) {
  auto* modal = acquire<HostModalParentSuite>(kHostModalParentSuite, kHostModalParentSuiteVersion);
  // The suite stores these as bare pointer values, so the addresses of two ints can stand for
  // windows. It takes the address of the pointer, hence the extra variables wa and wb.
  int a = 0, b = 0;
  void* wa = &a;
  void* wb = &b;
  modal->SetModalParent(&wa);
  modal->SetModalParent(&wb);
  modal->SetModalParent(&wb);  // the same again: no new level
  EXPECT_EQ(ui::modalParents(), (std::vector<void*>{wa, wb}));
  // One clear after setting wb twice must lead back to wa. Had the repeated call opened a level of
  // its own, wb would still be on the list.
  modal->ClearModalParent();
  EXPECT_EQ(ui::modalParents(), (std::vector<void*>{wa}));
  modal->ClearModalParent();
  EXPECT_EQ(modal->ClearModalParent(), 0) << "clearing with none left is harmless";
  EXPECT_NE(modal->SetModalParent(nullptr), 0);

  auto* runtime = acquire<HostRuntimeSuite>(kHostRuntimeSuite, kHostRuntimeSuiteVersion);
  ui::setAppVersion(30, 2);
  int32_t major = 0, minor = 0;
  runtime->GetAppMajorVersion(&major);
  runtime->GetAppMinorVersion(&minor);
  EXPECT_EQ(std::make_pair(major, minor), std::make_pair(30, 2));
  const char* name = nullptr;
  ASSERT_EQ(runtime->GetAppName(&name), 0);
  EXPECT_STRNE(name, "");
  EXPECT_NE(runtime->GetAppName(nullptr), 0);
}

// A module's cursor is set by its resource id, through its access record or its cursor
// resource manager; ids it has no picture resource for are refused and change nothing.
TEST_F(UISuites, CursorsComeFromTheCallingModulesResources) {
  qxhost::Module& a = probe("HostProbeA");
  auto* access = acquire<HostAccessSuite>(kHostAccessSuite, kHostAccessSuiteVersion);
  HostAccessRef record = nullptr;
  ASSERT_EQ(access->GetPluginAccess(a.ref, &record), 0);
  HostCursorManagerRef manager = nullptr, stranger = nullptr, gone = nullptr;
  ASSERT_EQ(user->CreateCursorResourceMgr(a.ref, &manager), 0);
  // Creating a manager does not check for a module, so this one exists and fails later, when a
  // cursor is asked of it. The third is disposed at once to give a stale reference.
  ASSERT_EQ(user->CreateCursorResourceMgr(self(), &stranger), 0);  // no module behind it
  ASSERT_EQ(user->CreateCursorResourceMgr(a.ref, &gone), 0);
  ASSERT_EQ(user->DisposeCursorResourceMgr(gone), 0);
  EXPECT_EQ(ui::currentCursor().id, 0) << "no cursor before the first one is set";

  enum class Via { Access, Manager };
  // One step of a sequence and not an independent case: currentId and picture are what stands
  // after the row, so a refused row repeats the values of the last accepted one. Moving rows
  // changes what the later ones must expect.
  struct Case {
    Via via;
    HostCursorManagerRef manager;
    int32_t id;
    bool accepted;
    int32_t currentId;  // the current cursor afterwards
    const char* picture;
  };
  const Case cases[] = {
      {Via::Manager, manager, 16021, true, 16021, "Cross.png"},
      {Via::Manager, manager, 16030, true, 16030, "Ring.svg"},  // SVG before PNG
      {Via::Manager, manager, 16022, false, 16030, "Ring.svg"},  // table entry, no picture
      {Via::Access, nullptr, 16021, true, 16021, "Cross.png"},
      {Via::Access, nullptr, 16099, false, 16021, "Cross.png"},  // unknown id
      {Via::Access, nullptr, -9, false, 16021, "Cross.png"},
      {Via::Manager, stranger, 16030, false, 16021, "Cross.png"},
      {Via::Manager, gone, 16030, false, 16021, "Cross.png"},
  };
  for (const Case& c : cases) {
    const HostErr r =
        c.via == Via::Access ? user->SetCursor(c.id, record) : user->SetSVGCursor(c.id, c.manager);
    EXPECT_EQ(r == 0, c.accepted) << c.id;
    EXPECT_EQ(ui::currentCursor().id, c.currentId) << c.id;
    EXPECT_EQ(ui::currentCursor().picture, c.picture) << c.id;
    EXPECT_EQ(ui::currentCursor().module, a.name) << c.id;
  }
  EXPECT_NE(user->SetCursor(16021, nullptr), 0);
  EXPECT_GE(at("set cursor 16099 (access): no such cursor"), 0);
  ASSERT_EQ(user->DisposeCursorResourceMgr(manager), 0);
  ASSERT_EQ(user->DisposeCursorResourceMgr(stranger), 0);
  ui::reset();
  EXPECT_EQ(ui::currentCursor().id, 0);
}

TEST_F(UISuites, AlertsAreRecordedAndCursorManagersCounted) {
  // Fixes the reply in advance, so QuestionAlert returns 2 without waiting for a user. Alerts are
  // recorded in the order raised, with the kind and the text as a narrow string.
  ui::setQuestionAnswer(2);
  EXPECT_EQ(user->QuestionAlert(u"Replace \u00e9?"), 2);
  user->ErrorAlert(u"Broken");
  ASSERT_EQ(ui::alerts().size(), 2u);
  EXPECT_EQ(ui::alerts()[0].kind, "question");
  EXPECT_EQ(ui::alerts()[1].text, "Broken");
  HostCursorManagerRef manager = nullptr;
  ASSERT_EQ(user->CreateCursorResourceMgr(self(), &manager), 0);
  EXPECT_EQ(ui::liveCursorManagers(), 1);
  ASSERT_EQ(user->DisposeCursorResourceMgr(manager), 0);
  EXPECT_NE(user->DisposeCursorResourceMgr(manager), 0) << "disposed twice";
  EXPECT_EQ(ui::liveCursorManagers(), 0);
  ui::setUIScaleFactor(1.5);
  EXPECT_EQ(user->GetUIScaleFactor(), 1.5);
}

// The host's own preferences, set and checked by scenario lines: booleans, and numbers
// that keep the type a key already has (a new key is an integer unless written with a
// point or an exponent).
// The store saved to a file and loaded into a fresh one (as the next run of the host
// loads it) holds every value exactly: reals to the last bit, text with spaces and
// non-ASCII letters, blocks with zero bytes, an empty section name. A missing file loads
// nothing; a broken one changes nothing and says which line.
TEST_F(UISuites, PreferencesOutliveTheStoreThroughAFile) {
  const void* procs = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs),
      0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(procs);
  // Zero bytes and a 10, the code of a line feed, would cut or split the value if the file held
  // the block as raw text.
  const uint8_t block[5] = {0, 255, 7, 0, 10};
  // 5e-324 is the smallest positive double and is lost by a writer with too few digits. -0.0
  // equals 0.0 under ==, so the loop further down compares bytes with memcmp.
  const double tenth = 0.1, tiny = 5e-324, minusZero = -0.0;
  ASSERT_EQ(prefs->PutBooleanPreference("Probe", "Flag", 1), 0);
  // The least 32-bit integer. It is written as a subtraction because 2147483648 does not fit an
  // int, so its negation would not be an int either.
  ASSERT_EQ(prefs->PutIntegerPreference("Probe", "Count", -2147483647 - 1), 0);
  ASSERT_EQ(prefs->PutRealPreference("Probe", "Tenth", tenth), 0);
  ASSERT_EQ(prefs->PutRealPreference("Probe", "Tiny", tiny), 0);
  ASSERT_EQ(prefs->PutRealPreference("Probe", "Minus zero", minusZero), 0);
  ASSERT_EQ(prefs->PutStringPreference("Probe", "Text", "two words, caf\xc3\xa9\n"), 0);
  ASSERT_EQ(prefs->PutPointPreference("Probe", "At", {1.0 / 3, -7.25}), 0);
  ASSERT_EQ(prefs->PutRectPreference("Probe", "Box", {1, 2.5, 3e300, -4}), 0);
  ASSERT_EQ(prefs->PutBlockPreference("Probe", "Block", block, sizeof block), 0);
  // A null first argument addresses the host's own preferences and not a module's; in the file
  // this is the section with the empty name.
  ASSERT_EQ(prefs->PutRealPreference(nullptr, "constrain/angle", 45), 0);
  const qxtest::TempFolder folder("host-preferences");
  const std::filesystem::path file = folder.path() / "preferences.txt";
  std::string error;
  ASSERT_TRUE(ui::savePreferences(file, error)) << error;

  // Plays the start of a new run: the stored values are gone, and the host's own angle is back at
  // 0. The two checks below confirm this first, since otherwise the values read later could be
  // leftovers and not loaded ones.
  ui::reset();
  double real = 0;
  ASSERT_EQ(prefs->GetRealPreference(nullptr, "constrain/angle", &real), 0);
  EXPECT_EQ(real, 0);  // the host's default again
  EXPECT_NE(prefs->GetRealPreference("Probe", "Tenth", &real), 0);
  ASSERT_TRUE(ui::loadPreferences(file, error)) << error;
  // Values that come from the file do not count as changes.
  EXPECT_FALSE(ui::preferencesChanged());

  HostBool flag = 0;
  int32_t count = 0;
  EXPECT_EQ(prefs->GetBooleanPreference("Probe", "Flag", &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(prefs->GetIntegerPreference("Probe", "Count", &count), 0);
  EXPECT_EQ(count, -2147483647 - 1);
  const std::pair<const char*, double> reals[] = {
      {"Tenth", tenth}, {"Tiny", tiny}, {"Minus zero", minusZero}};
  for (const auto& [key, expected] : reals) {
    ASSERT_EQ(prefs->GetRealPreference("Probe", key, &real), 0) << key;
    EXPECT_EQ(std::memcmp(&real, &expected, sizeof real), 0) << key << " " << real;
  }
  char text[64] = {};
  size_t length = 0;
  EXPECT_EQ(prefs->GetStringPreference("Probe", "Text", text, sizeof text, &length), 0);
  EXPECT_STREQ(text, "two words, caf\xc3\xa9\n");
  HostPrefPoint at{};
  EXPECT_EQ(prefs->GetPointPreference("Probe", "At", &at), 0);
  EXPECT_EQ(at.h, 1.0 / 3);
  EXPECT_EQ(at.v, -7.25);
  HostPrefRect box{};
  EXPECT_EQ(prefs->GetRectPreference("Probe", "Box", &box), 0);
  EXPECT_EQ(box.right, 3e300);
  EXPECT_EQ(box.bottom, -4);
  uint8_t read[5] = {};
  EXPECT_EQ(prefs->GetBlockPreference("Probe", "Block", read, sizeof read), 0);
  EXPECT_EQ(std::memcmp(read, block, sizeof block), 0);
  ASSERT_EQ(prefs->GetRealPreference(nullptr, "constrain/angle", &real), 0);
  EXPECT_EQ(real, 45);

  // No file yet: nothing loaded, no failure.
  EXPECT_TRUE(ui::loadPreferences(folder.path() / "none.txt", error));
  // A line that does not read: the store stays as it was.
  const std::filesystem::path broken = folder.path() / "broken.txt";
  std::ofstream(broken) << "qxhost preferences 1\n3 50726f6265 54656e7468 0x1p-1\n3 - zz 1\n";
  ASSERT_FALSE(ui::loadPreferences(broken, error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  ASSERT_EQ(prefs->GetRealPreference("Probe", "Tenth", &real), 0);
  EXPECT_EQ(real, tenth);
  host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
}

TEST_F(UISuites, ScenariosSetAndExpectHostPreferences) {
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // The last word is the value and what stands before it is the key, so keys may contain spaces,
  // as in "WK test count 7". Values compare as numbers: 12.0 matches 12. cursorKeyLength stays a
  // real although 12 is written without a point; the new key set to 7 becomes an integer, and the
  // one set to 1e1 a real.
  EXPECT_TRUE(sc.run(host,
                     "preference cursorKeyLength 12\n"
                     "expect-preference cursorKeyLength 12\n"
                     "expect-preference cursorKeyLength 12.0\n"
                     "preference constrain/angle -22.5\n"
                     "expect-preference constrain/angle -22.5\n"
                     "preference WK test count 7\n"
                     "expect-preference WK test count 7\n"
                     "preference WK test length 1e1\n"
                     "expect-preference WK test length 10\n"
                     "preference editableGuides false\n"
                     "expect-preference editableGuides false\n"))
      << logText();
  const void* procs = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs),
      0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(procs);
  double length = 0;
  int32_t count = 0;
  EXPECT_EQ(prefs->GetRealPreference(nullptr, "cursorKeyLength", &length), 0);
  EXPECT_EQ(length, 12);
  EXPECT_EQ(prefs->GetIntegerPreference(nullptr, "WK test count", &count), 0);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(prefs->GetRealPreference(nullptr, "WK test length", &length), 0);
  EXPECT_EQ(length, 10);
  host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);

  // A new scenario starts with an empty list of failures, yet sees the 12 set before, because
  // preferences belong to the host. A failed line does not stop the script: four bad lines give
  // four failures, each headed by its line number.
  qxhost::Scenario failing;
  ui::addUICommands(failing);
  EXPECT_FALSE(failing.run(host,
                           "expect-preference cursorKeyLength 13\n"
                           "expect-preference no such key 1\n"
                           "preference cursorKeyLength nan\n"
                           "preference lonely\n"));
  ASSERT_EQ(failing.failures().size(), 4u);
  EXPECT_EQ(failing.failures()[0], "1: expect-preference cursorKeyLength: 12, not 13");
  EXPECT_EQ(failing.failures()[1], "2: expect-preference no such key: no such preference, not 1");
}

}  // namespace

// A panel whose window records what its controls tell it, with the keys held then.
struct Told {
  int id;
  int code;
  bool shift, alt;
};
std::vector<Told> gTold;
std::vector<WPARAM> gKeys;
std::vector<UINT> gPresses;
// WM_COMMAND carries the control's ID in the low word of wParam and its notification code in the
// high word. A negative GetKeyState means the key is down; it is read here because the scenario
// lets the keys go after the step.
LRESULT CALLBACK recordingPanel(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND)
    gTold.push_back(
        {LOWORD(wParam), HIWORD(wParam), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0});
  return DefWindowProcW(w, message, wParam, lParam);
}
WNDPROC gEditProc = nullptr;
// Put in front of the edit control's own procedure to note keys and presses, then passes the
// message on to it, so the control goes on working as an edit field.
LRESULT CALLBACK recordingKeys(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) gKeys.push_back(wParam);
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK)
    gPresses.push_back(message);
  return CallWindowProcW(gEditProc, w, message, wParam, lParam);
}

// The user works the items of a shown panel through their windows: a field is typed into
// and left, a check box clicked with Shift and Alt held, a list stepped to its third entry;
// what is not there, hidden, disabled or not an action fails with a message.
TEST_F(UISuites, PanelItemWorksTheItemsOfAShownPanel) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = recordingPanel;
  cls.lpszClassName = u"RecordingPanel";
  RegisterClassExW(&cls);
  HWND window = CreateWindowExW(0, u"RecordingPanel", u"panel", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  // For a child window the menu parameter carries the control's ID, hence the cast. The scenario
  // lines name items by this number.
  auto child = [&](const char16_t* kind, DWORD style, int id, int left) {
    return CreateWindowExW(0, kind, u"", WS_CHILD | WS_VISIBLE | style, left, 10, 40, 20, window,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  };
  HWND field = child(u"EDIT", 0, 4, 10);
  HWND box = child(u"BUTTON", BS_AUTOCHECKBOX, 5, 60);
  HWND list = child(u"EDIT", 0, 6, 110);
  HWND off = child(u"BUTTON", BS_PUSHBUTTON, 7, 150);
  EnableWindow(off, FALSE);
  // The call returns the procedure that was in place. It has to be stored before the list gets its
  // next message, because recordingKeys forwards to it.
  gEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordingKeys)));
  ui::setPanelWindowFactory([window](HostPanelRef) -> void* { return window; });
  HostPanelRef panel = nullptr;
  ASSERT_EQ(panels->Create(self(), u"p", u"QX Probe", 1, 200, 100, 1, nullptr, nullptr, &panel), 0);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  EXPECT_FALSE(sc.run(host, "panel-item QX Probe | 4 | text 12 pt")) << "hidden panel";
  // The panel has to be shown first, as the refused line above proves. The record is cleared
  // afterwards so that the checks see what the three steps cause and nothing from setting up.
  panels->Show(panel, 1);
  gTold.clear();
  ASSERT_TRUE(sc.run(host,
                     "panel-item QX Probe | 4 | text 12 pt\n"
                     "panel-item QX Probe | 5 | click shift alt\n"
                     "panel-item QX Probe | 6 | entry 3"))
      << logText();
  WCHAR text[16] = {};
  GetWindowTextW(field, text, 16);
  EXPECT_EQ(std::u16string(text), u"12 pt");
  // Finds the first notification with this ID and code, or null. The pointer leads into gTold, so
  // it must not be kept across a step that adds to the list.
  auto told = [](int id, int code) {
    for (const Told& t : gTold)
      if (t.id == id && t.code == code) return &t;
    return static_cast<const Told*>(nullptr);
  };
  EXPECT_NE(told(4, EN_CHANGE), nullptr);
  EXPECT_NE(told(4, EN_KILLFOCUS), nullptr) << "the field was left, so it commits";
  const Told* clicked = told(5, BN_CLICKED);
  ASSERT_NE(clicked, nullptr);
  EXPECT_TRUE(clicked->shift && clicked->alt);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "the keys are released again";
  // An entry is reached as from the keyboard: Home goes to the first, and entry 3 needs two more
  // steps down.
  EXPECT_EQ(gKeys, (std::vector<WPARAM>{VK_HOME, VK_DOWN, VK_DOWN}));
  gKeys.clear();
  ASSERT_TRUE(
      sc.run(host, "panel-item QX Probe | 6 | from-end 2\npanel-item QX Probe | 6 | from-end 0"))
      << logText();
  // Counting from the end starts with End: 2 is two steps up from the last entry, and 0 is the
  // last entry itself, so no step follows.
  EXPECT_EQ(gKeys, (std::vector<WPARAM>{VK_END, VK_UP, VK_UP, VK_END}));
  gKeys.clear();
  ASSERT_TRUE(
      sc.run(host, "panel-item QX Probe | 6 | key delete\npanel-item QX Probe | 6 | key enter"))
      << logText();
  EXPECT_EQ(gKeys, (std::vector<WPARAM>{VK_DELETE, VK_RETURN}));
  gPresses.clear();
  ASSERT_TRUE(sc.run(host, "panel-item QX Probe | 6 | double-click 5 5")) << logText();
  // Windows' own order for a double click: the second press arrives as WM_LBUTTONDBLCLK in place
  // of a second WM_LBUTTONDOWN, and each press has its release.
  EXPECT_EQ(gPresses,
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

  // In order: no such panel, no item 9, a disabled button, a drag without numbers, an unknown key
  // name, entry numbers below one, a negative count from the end, an unknown key, a word too many,
  // one coordinate instead of two, and no action at all.
  for (const char* wrong :
       {"panel-item QX Nothing | 4 | text 1", "panel-item QX Probe | 9 | click",
        "panel-item QX Probe | 7 | click", "panel-item QX Probe | 4 | drag",
        "panel-item QX Probe | 5 | click ctrl", "panel-item QX Probe | 6 | entry 0",
        "panel-item QX Probe | 6 | from-end -1", "panel-item QX Probe | 6 | key f13",
        "panel-item QX Probe | 6 | key delete twice", "panel-item QX Probe | 6 | double-click 5",
        "panel-item QX Probe | 4"})
    EXPECT_FALSE(sc.run(host, wrong)) << wrong;
  // A dialog window (no panel) by its title.
  HWND dialog = CreateWindowExW(0, u"RecordingPanel", u"QX Probe Dialog", WS_POPUP | WS_VISIBLE, 0,
                                0, 100, 50, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 5, 5, 40, 20, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(1)), nullptr, nullptr);
  gTold.clear();
  ASSERT_TRUE(sc.run(host, "panel-item QX Probe Dialog | 1 | click")) << logText();
  EXPECT_NE(told(1, BN_CLICKED), nullptr);
  ShowWindow(dialog, SW_HIDE);
  EXPECT_FALSE(sc.run(host, "panel-item QX Probe Dialog | 1 | click")) << "hidden dialog";
  DestroyWindow(dialog);
  panels->Destroy(panel);
  // The factory captured this window. It is taken away before the window is destroyed, so that no
  // later panel is given a dead handle.
  ui::setPanelWindowFactory(nullptr);
  DestroyWindow(window);
}

// A hover moves the mouse over an item with no button held; the tooltip an item carries is
// read from the tooltip window that holds it, and an item without one has none.
std::vector<LPARAM> gMoves;
// wParam lists the buttons and the Shift and Ctrl keys held during the move. Asking for 0 keeps
// drags out, so what is recorded is a pure hover.
LRESULT CALLBACK recordingMoves(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE && wParam == 0) gMoves.push_back(lParam);
  return DefWindowProcW(w, message, wParam, lParam);
}
TEST_F(UISuites, HoverMovesOverAnItemAndItsTooltipIsRead) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = recordingMoves;
  cls.lpszClassName = u"RecordingMoves";
  RegisterClassExW(&cls);
  HWND dialog = CreateWindowExW(0, u"RecordingMoves", u"QX Tip Probe", WS_POPUP | WS_VISIBLE, 0, 0,
                                200, 100, nullptr, nullptr, nullptr, nullptr);
  auto child = [&](int id, int left) {
    // The items use the recording class too, so a move over one is noted in its own coordinates:
    // "hover 7 12" must arrive as 7 and 12 and not shifted by the item's place in the dialog.
    return CreateWindowExW(0, u"RecordingMoves", u"", WS_CHILD | WS_VISIBLE, left, 10, 40, 20,
                           dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr,
                           nullptr);
  };
  HWND tipped = child(3, 10);
  child(4, 60);
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, u"", WS_POPUP, 0, 0, 0, 0, dialog,
                              nullptr, nullptr, nullptr);
  WCHAR text[] = u"Apply this one";
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // With TTF_IDISHWND the tool's uId is a window handle, so the tip can be found from the item's
  // window. TTF_SUBCLASS lets the tooltip window watch that item's mouse messages.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = tipped;
  ti.uId = reinterpret_cast<UINT_PTR>(tipped);
  ti.lpszText = text;
  ASSERT_TRUE(SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  gMoves.clear();
  ASSERT_TRUE(sc.run(host,
                     "panel-item QX Tip Probe | 3 | hover 7 12\n"
                     "expect-panel-tip QX Tip Probe | 3 | Apply this one\n"
                     "expect-panel-tip QX Tip Probe | 4 | none"))
      << logText();
  EXPECT_EQ(gMoves, (std::vector<LPARAM>{MAKELPARAM(7, 12)}));
  // The tip must match in full, so "Apply" is not enough for "Apply this one". Expecting "none" of
  // item 9 fails too: an item that does not exist is not an item without a tip.
  for (const char* wrong :
       {"expect-panel-tip QX Tip Probe | 3 | Apply", "expect-panel-tip QX Tip Probe | 4 | Apply",
        "expect-panel-tip QX Tip Probe | 9 | none", "panel-item QX Tip Probe | 3 | hover 7",
        "panel-item QX Tip Probe | 3 | hover 7 12 shift"})
    EXPECT_FALSE(sc.run(host, wrong)) << wrong;
  // The same record serves again, since a tool is identified by its hwnd and uId. The item stays
  // and just its tip goes, so "none" is right from now on.
  SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_TRUE(sc.run(host, "expect-panel-tip QX Tip Probe | 3 | none")) << "the tool went";
  DestroyWindow(tips);
  DestroyWindow(dialog);
}

// A hidden panel with the same title as a shown dialog leaves the dialog's items to be
// read; once the panel is shown, its own items are the ones named.
TEST_F(UISuites, AHiddenPanelDoesNotHideADialogOfTheSameTitle) {
  HostPanelRef panel = nullptr;
  ASSERT_EQ(panels->Create(self(), u"twin", u"QX Twin", 1, 120, 90, 1, nullptr, nullptr, &panel),
            0);
  HWND dialog = CreateWindowExW(0, u"STATIC", u"QX Twin", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  HWND tipped =
      CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, dialog,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(3)), nullptr, nullptr);
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, u"", WS_POPUP, 0, 0, 0, 0, dialog,
                              nullptr, nullptr, nullptr);
  WCHAR text[] = u"Reset it later";
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = tipped;
  ti.uId = reinterpret_cast<UINT_PTR>(tipped);
  ti.lpszText = text;
  ASSERT_TRUE(SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // Two windows share the title here, the hidden panel and the dialog. The step reaches the
  // dialog's item 3, so a hidden panel is passed over in the search.
  EXPECT_TRUE(sc.run(host, "expect-panel-tip QX Twin | 3 | Reset it later")) << logText();
  panels->Show(panel, 1);
  // The title now leads to the panel, and the search does not fall back to the dialog when the
  // panel has no such item.
  EXPECT_FALSE(sc.run(host, "expect-panel-tip QX Twin | 3 | Reset it later"))
      << "the shown panel has no item 3";
  panels->Show(panel, 0);
  DestroyWindow(tips);
  DestroyWindow(dialog);
  // With the panel hidden and the dialog destroyed no window bears the title. "none" must fail
  // here; it speaks of an item that can be found.
  EXPECT_FALSE(sc.run(host, "expect-panel-tip QX Twin | 3 | none")) << "no window left";
  ASSERT_EQ(panels->Destroy(panel), 0);
}

// An item that opens a popup menu when pressed: "choose" picks the menu's entry by its
// number, as the user would.
UINT gChosen = 0;
// The menu is opened and answered inside the press: TrackPopupMenuEx returns the chosen ID, or 0
// when nothing is chosen, and gChosen is set before the press returns. The scenario step therefore
// has to arrange its choice before it sends the press.
LRESULT CALLBACK menuButton(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    HMENU menu = CreatePopupMenu();
    for (UINT id = 1; id <= 3; ++id) AppendMenuW(menu, MF_STRING, id, u"entry");
    gChosen = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, w, nullptr));
    DestroyMenu(menu);
    return 0;
  }
  return DefWindowProcW(w, message, wParam, lParam);
}
TEST_F(UISuites, PanelItemChoosesAnEntryOfTheMenuAnItemOpens) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = DefWindowProcW;
  cls.lpszClassName = u"MenuPanel";
  RegisterClassExW(&cls);
  WNDCLASSEXW button{};
  button.cbSize = sizeof button;
  button.lpfnWndProc = menuButton;
  button.lpszClassName = u"MenuButton";
  RegisterClassExW(&button);
  HWND window = CreateWindowExW(0, u"MenuPanel", u"QX Menu Probe", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"MenuButton", u"", WS_CHILD | WS_VISIBLE, 5, 5, 40, 20, window,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(3)), nullptr, nullptr);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // The 3 is the item's ID in the panel and the 2 the entry's number in the menu. The menu's IDs
  // run from 1, so the number and the ID reported in gChosen agree.
  ASSERT_TRUE(sc.run(host, "panel-item QX Menu Probe | 3 | choose 2")) << logText();
  EXPECT_EQ(gChosen, 2u);
  ASSERT_TRUE(sc.run(host, "panel-item QX Menu Probe | 3 | choose 3")) << logText();
  EXPECT_EQ(gChosen, 3u);
  EXPECT_FALSE(sc.run(host, "panel-item QX Menu Probe | 3 | choose 0"));
  DestroyWindow(window);
}

// "rows" presses the item and logs each entry of the menu it opens, in order, with its
// enabled and checked state as the menu holds them, and chooses none; an item that opens no
// menu fails the step.
LRESULT CALLBACK statesButton(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    HMENU menu = CreatePopupMenu();
    // The four entries cover the combinations of enabled or greyed with checked or not. The
    // accented letter in the second must come out as UTF-8 in the log.
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 1, u"Grey");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 2, u"Tint \u00e9");
    AppendMenuW(menu, MF_STRING, 3, u"Last");
    AppendMenuW(menu, MF_STRING | MF_GRAYED | MF_CHECKED, 4, u"Both");
    gChosen = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, w, nullptr));
    DestroyMenu(menu);
    return 0;
  }
  return DefWindowProcW(w, message, wParam, lParam);
}
TEST_F(UISuites, PanelItemRowsLogsTheEntriesOfTheMenuItOpens) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = DefWindowProcW;
  cls.lpszClassName = u"RowsPanel";
  RegisterClassExW(&cls);
  WNDCLASSEXW button{};
  button.cbSize = sizeof button;
  button.lpfnWndProc = statesButton;
  button.lpszClassName = u"RowsButton";
  RegisterClassExW(&button);
  HWND window = CreateWindowExW(0, u"RowsPanel", u"QX Rows Probe", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"RowsButton", u"", WS_CHILD | WS_VISIBLE, 5, 5, 40, 20, window,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(3)), nullptr, nullptr);
  CreateWindowExW(0, u"STATIC", u"plain", WS_CHILD | WS_VISIBLE, 5, 40, 40, 20, window,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(4)), nullptr, nullptr);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // 99 is no entry of the menu and not the dismissed value either. Finding 0 afterwards proves
  // that the menu did open and was closed without a choice.
  gChosen = 99;
  ASSERT_TRUE(sc.run(host, "panel-item QX Rows Probe | 3 | rows")) << logText();
  EXPECT_EQ(gChosen, 0u) << "no entry is chosen";
  const std::string log = logText();
  const char* want[] = {"menu row 1: Grey (enabled, checked)",
                        "menu row 2: Tint \xc3\xa9 (disabled)", "menu row 3: Last (enabled)",
                        "menu row 4: Both (disabled, checked)"};
  size_t at = 0;
  for (const char* line : want) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " (in order)\n" << log;
    // The next search starts where this line was found, so the rows must stand in the log in the
    // menu's order and not merely be present.
    at = found;
  }
  EXPECT_EQ(log.find("menu row 5"), std::string::npos);
  // The menu is gone after the step: a later choice works as before.
  ASSERT_TRUE(sc.run(host, "panel-item QX Rows Probe | 3 | choose 3")) << logText();
  EXPECT_EQ(gChosen, 3u);
  // Item 4 is a plain static text, which opens no menu when pressed. The step must report this and
  // not pass with an empty list.
  EXPECT_FALSE(sc.run(host, "panel-item QX Rows Probe | 4 | rows"));
  DestroyWindow(window);
}

// A scenario reads what an item of a shown panel shows: the right text passes, another
// text and an item that is not there fail with the text it reads.
TEST_F(UISuites, ExpectPanelTextReadsTheItemsText) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = DefWindowProcW;
  cls.lpszClassName = u"TextPanel";
  RegisterClassExW(&cls);
  HWND window = CreateWindowExW(0, u"TextPanel", u"QX Text Probe", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"STATIC", u"3 objects selected", WS_CHILD | WS_VISIBLE, 5, 5, 150, 20, window,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(997)), nullptr, nullptr);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  EXPECT_TRUE(sc.run(host, "expect-panel-text QX Text Probe | 997 | 3 objects selected"))
      << logText();
  EXPECT_FALSE(sc.run(host, "expect-panel-text QX Text Probe | 997 | 2 objects selected"));
  // The failed step logs the text it found, so a reader of the log sees the difference without
  // running the scenario again.
  EXPECT_NE(logText().find("reads '3 objects selected'"), std::string::npos);
  EXPECT_FALSE(sc.run(host, "expect-panel-text QX Text Probe | 998 | x"));
  EXPECT_FALSE(sc.run(host, "expect-panel-text QX Text Probe | 997"));
  DestroyWindow(window);
}

// A window that records the mouse messages it gets: what it was told, where, with which
// buttons.
struct Mouse {
  UINT message;
  int x, y;
  WPARAM keys;
};
std::vector<Mouse> gMouse;
// Notes the presses, moves and releases and leaves the handling to the default procedure.
// Positions are relative to the window that got the message and are read as signed numbers, since
// a drag may leave the window to the left or above.
LRESULT CALLBACK recordingMouse(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE || message == WM_LBUTTONUP)
    gMouse.push_back({message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam});
  return DefWindowProcW(w, message, wParam, lParam);
}

// A drag presses at its start, moves there in even steps with the button held and releases
// at its end; a drag without its four numbers or with a bad step count fails.
TEST_F(UISuites, PanelItemDragsAcrossAnItem) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = recordingMouse;
  cls.lpszClassName = u"RecordingMouse";
  RegisterClassExW(&cls);
  HWND dialog = CreateWindowExW(0, u"RecordingMouse", u"QX Drag Dialog", WS_POPUP | WS_VISIBLE, 0,
                                0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"RecordingMouse", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(14)), nullptr, nullptr);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  gMouse.clear();
  // From 10, 20 to 50, 80 in 4 steps is 10 across and 15 down a step: 20, 35; 30, 50; 40, 65; 50,
  // 80. The last move is already at the end point, where the release follows.
  ASSERT_TRUE(sc.run(host, "panel-item QX Drag Dialog | 14 | drag 10 20 50 80 steps 4"))
      << logText();
  // Part of the drag may still be in the message queue when the step returns, such as its release.
  // The queue is emptied so that the record is complete before it is compared.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  struct Want {
    UINT message;
    int x, y;
    bool held;
  };
  const Want want[] = {{WM_LBUTTONDOWN, 10, 20, true}, {WM_MOUSEMOVE, 20, 35, true},
                       {WM_MOUSEMOVE, 30, 50, true},   {WM_MOUSEMOVE, 40, 65, true},
                       {WM_MOUSEMOVE, 50, 80, true},   {WM_LBUTTONUP, 50, 80, false}};
  // Drops moves made without the left button, which are not part of the drag; presses and releases
  // are kept.
  std::vector<Mouse> moves;
  for (const Mouse& m : gMouse)
    if (m.message != WM_MOUSEMOVE || (m.keys & MK_LBUTTON)) moves.push_back(m);
  ASSERT_EQ(moves.size(), std::size(want));
  for (size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].message, want[i].message) << i;
    EXPECT_EQ(moves[i].x, want[i].x) << i;
    EXPECT_EQ(moves[i].y, want[i].y) << i;
    // The release comes after the button has gone up, so its own message no longer lists the
    // button as held.
    EXPECT_EQ((moves[i].keys & MK_LBUTTON) != 0, want[i].held) << i;
  }
  EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0) << "the button is up again";
  for (const char* wrong : {"panel-item QX Drag Dialog | 14 | drag 1 2 3",
                            "panel-item QX Drag Dialog | 14 | drag 1 2 3 4 steps 0",
                            "panel-item QX Drag Dialog | 14 | drag 1 2 3 4 by 2"})
    EXPECT_FALSE(sc.run(host, wrong)) << wrong;
  DestroyWindow(dialog);
}

// The keys a drag names are down from its press to its release (the item's own tracking
// runs inside the press), and up again after it.
std::vector<std::array<bool, 4>> gKeysAtMouse;
// Notes the four keys in the order Shift, Alt, Ctrl, Space with each press, move and release. They
// are read while the message is handled, which is when an item would look at them for its
// tracking.
LRESULT CALLBACK recordingDragKeys(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE || message == WM_LBUTTONUP)
    gKeysAtMouse.push_back({GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0,
                            GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SPACE) < 0});
  return DefWindowProcW(w, message, wParam, lParam);
}

TEST_F(UISuites, PanelItemDragsHoldTheKeysTheyName) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = recordingDragKeys;
  cls.lpszClassName = u"RecordingDragKeys";
  RegisterClassExW(&cls);
  HWND dialog = CreateWindowExW(0, u"RecordingDragKeys", u"QX Key Dialog", WS_POPUP | WS_VISIBLE, 0,
                                0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"RecordingDragKeys", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(15)), nullptr, nullptr);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  const struct {
    const char* keys;
    std::array<bool, 4> held;  // Shift, Alt, Ctrl, Space
  } cases[] = {{"space", {false, false, false, true}},
               {"alt space", {false, true, false, true}},
               {"shift ctrl", {true, false, true, false}},
               {"", {false, false, false, false}}};
  for (const auto& c : cases) {
    gKeysAtMouse.clear();
    // The last case adds no key and leaves a space at the end of the command, which is accepted.
    // It also shows that keys of the cases before do not linger.
    const std::string command =
        std::string("panel-item QX Key Dialog | 15 | drag 10 20 30 20 steps 2 ") + c.keys;
    ASSERT_TRUE(sc.run(host, command)) << logText();
    ASSERT_FALSE(gKeysAtMouse.empty()) << c.keys;
    EXPECT_EQ(gKeysAtMouse.front(), c.held) << c.keys;  // at the press
    EXPECT_GE(GetKeyState(VK_SPACE), 0) << c.keys;
    EXPECT_GE(GetKeyState(VK_MENU), 0) << c.keys;
    // Messages still waiting are delivered before the next round. A leftover release would
    // otherwise be recorded after the list is cleared and be taken for the next press, which
    // front() is meant to be.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  EXPECT_FALSE(sc.run(host, "panel-item QX Key Dialog | 15 | drag 1 2 3 4 spacebar"));
  DestroyWindow(dialog);
}

// save-clipboard writes the clipboard's text as UTF-8, line ends and all; an empty
// clipboard fails the command.
TEST_F(UISuites, SaveClipboardWritesTheClipboardsText) {
  const qxtest::TempFolder folder("host-save-clipboard");
  const std::u16string text = u"Process Cyan\t15.0%\t0.5 in²\r\nSignal\t25.0\r\n";
  // CF_UNICODETEXT data ends with a zero unit, so one more than the text's size is allocated and
  // copied.
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  // The clipboard requires movable memory. Such a block has no fixed address, so it is locked for
  // the copy and unlocked before it is handed over.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  HWND owner = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // On success the system owns the memory, so the test does not free it.
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  CloseClipboard();
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  const std::string file = (folder.path() / "clip.txt").string();
  ASSERT_TRUE(sc.run(host, "save-clipboard " + file)) << logText();
  // Read in binary mode so that the carriage returns are compared as written; text mode on Windows
  // would fold each line end into one character.
  std::ifstream in(file, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, "Process Cyan\t15.0%\t0.5 in\xC2\xB2\r\nSignal\t25.0\r\n");

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  qxhost::Scenario empty;
  ui::addUICommands(empty);
  EXPECT_FALSE(empty.run(host, "save-clipboard " + file));
  DestroyWindow(owner);
}

// A press that opens a modal dialog (the dialog manager's loop in small: the dialog is the
// modal parent while its loop runs), and, once the dialog is gone, enters a tracking loop
// if the button still reads down, as an item that tracks its presses does.
struct PressedModal {
  bool answered = false;  // the dialog's button took the scripted click
  bool tracked = false;  // a tracking loop was entered after the dialog
  bool stuck = false;  // ... and found no release to end it: it would wait for ever
};
PressedModal gPressedModal;
// A window procedure gets no pointer to the fixture, so the suite it needs is left here by the
// test before the press.
const HostModalParentSuite* gModalSuite = nullptr;
// The release is what counts as the answer. The flag set here ends the loop in pressOpensModal,
// which looks at it after each message it dispatches.
LRESULT CALLBACK answerButton(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONUP) gPressedModal.answered = true;
  return DefWindowProcW(w, message, wParam, lParam);
}
LRESULT CALLBACK pressOpensModal(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN) return DefWindowProcW(w, message, wParam, lParam);
  // Registering the same text gives the same message number wherever it is done in the session, so
  // a sender needs just the name to end this loop. The static keeps it after the first press.
  static const UINT endModal = RegisterWindowMessageW(u"QXDM End Modal");
  HWND dialog = CreateWindowExW(0, u"STATIC", u"QX Name Question", WS_POPUP | WS_VISIBLE, 0, 0, 120,
                                60, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"PressedModalButton", u"OK", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(1)), nullptr, nullptr);
  const HostModalParentSuite* modal = gModalSuite;
  void* parent = dialog;
  // Set before the loop starts and cleared before the dialog is destroyed, so the host does not
  // name a dead window as the modal parent.
  modal->SetModalParent(&parent);
  MSG msg;
  // The loop ends in three ways: the button was clicked, the dialog was sent the end message, or
  // GetMessageW returned zero or less, which means quit or an error. The flag is tested before
  // GetMessageW, which would otherwise wait for a message after the answer has come.
  while (!gPressedModal.answered && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == dialog && msg.message == endModal) break;
    DispatchMessageW(&msg);
  }
  modal->ClearModalParent();
  DestroyWindow(dialog);
  // A drag's own release may have been dispatched by the loop above. If the button still read as
  // down now, an item would start tracking and wait for a release that has already gone by.
  if (GetAsyncKeyState(VK_LBUTTON) < 0) {
    gPressedModal.tracked = true;
    SetCapture(w);
    for (;;) {
      // A real tracking loop would block in GetMessageW. Looking without waiting turns an empty
      // queue into the flag stuck, so the test can fail with a message and not hang.
      if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        gPressedModal.stuck = true;
        break;
      }
      if (msg.message == WM_LBUTTONUP) break;
      DispatchMessageW(&msg);
    }
    ReleaseCapture();
  }
  return 0;
}

// A modal dialog opened by a panel press takes its scripted answer, and the press ends with
// the button up (the release queued by a drag was taken while the dialog waited).
TEST_F(UISuites, AModalOpenedByAPanelPressTakesItsAnswer) {
  // Both classes are registered up front because the second is needed in the middle of a press,
  // when pressOpensModal creates the dialog's button.
  const std::pair<LPCWSTR, WNDPROC> classes[] = {{u"PressOpensModal", pressOpensModal},
                                                 {u"PressedModalButton", answerButton}};
  for (const auto& [name, proc] : classes) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = proc;
    cls.lpszClassName = name;
    RegisterClassExW(&cls);
  }
  gModalSuite = acquire<HostModalParentSuite>(kHostModalParentSuite, kHostModalParentSuiteVersion);
  HWND panel = CreateWindowExW(0, u"STATIC", u"QX Pressed Panel", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                               200, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"PressOpensModal", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, panel,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(16)), nullptr, nullptr);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  // The presses differ in what is pending when the dialog opens: a drag on the spot with Shift
  // held, a drag over a distance with several moves, and a plain click.
  for (const char* press :
       {"drag 20 20 20 20 steps 1 shift", "drag 10 10 40 40 steps 3", "click"}) {
    gPressedModal = PressedModal{};
    // The answer has to be queued first. The panel press does not return until the dialog has been
    // answered, so a line after it would come too late.
    ASSERT_TRUE(sc.run(host, "dialog-answer QX Name Question | 1 | click")) << logText();
    ASSERT_TRUE(sc.run(host, std::string("panel-item QX Pressed Panel | 16 | ") + press))
        << press << "\n"
        << logText();
    EXPECT_TRUE(gPressedModal.answered) << press;
    EXPECT_FALSE(gPressedModal.stuck) << press << ": the press waits for a release it lost";
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0) << press;
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << press;
  }
  DestroyWindow(panel);
}
