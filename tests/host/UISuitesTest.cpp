// The host's user-interface suites driven directly: the user suite's evaluation of typed
// numbers, the theme suite with its light and dark colours and the theme command.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <windows.h>

#include "ProbeHost.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace ui = qxhost::ui;

namespace {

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
};

constexpr int32_t kNone = 0, kPoints = 1, kInches = 2, kMillimeters = 3, kPercent = 6;

TEST(UnitExpressions, TypedNumbersWithUnitsAndArithmetic) {
  struct Case {
    const char* text;
    int32_t units;
    double value;
  };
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
    double v = -1;
    ASSERT_TRUE(ui::evaluateUnitExpression(c.text, c.units, &v)) << c.text;
    EXPECT_NEAR(v, c.value, 1e-9) << c.text;
  }
  const std::pair<const char*, int32_t> refused[] = {
      {"", kPoints},           {"nan", kPoints},     {"inf", kPoints},  {"1e999", kPoints},
      {"0x1A", kPoints},       {"1 / 0", kNone},     {"2 in", kNone},   {"50%", kPoints},
      {"1in * 1in", kPoints},  {"2 / 1in", kPoints}, {"(1 + 2", kNone}, {"1 +", kNone},
      {"3 furlongs", kPoints}, {"1..2", kNone},
  };
  for (auto [text, units] : refused) {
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
  HostBool changed = 1;
  double v = 0;
  ASSERT_EQ(user->EvaluateExpression(u"1 in", &options, &text, &changed, &v), 0);
  EXPECT_NEAR(v, 25.4, 1e-12);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(std::u16string(text), u"25.4");
  ASSERT_EQ(user->EvaluateExpression(u"10 cm + 5", &options, &text, &changed, &v), 0);
  EXPECT_EQ(v, 100.0) << "brought within the upper bound";
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(std::u16string(text), u"100");
  ASSERT_EQ(user->EvaluateExpression(u"-3", &options, &text, &changed, &v), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_NE(user->EvaluateExpression(u"nan", &options, &text, &changed, &v), 0);
  // a replaced evaluator still cannot hand out a value that is not finite
  ui::setEvaluator([](const std::u16string&, const HostEvaluateOptions&, double* out) {
    *out = INFINITY;
    return HostErr(0);
  });
  EXPECT_NE(user->EvaluateExpression(u"1", &options, &text, &changed, &v), 0);
}

TEST_F(UISuites, ThemesAreLightOrDarkAndTheCommandTellsTheModules) {
  auto face = [&](int32_t context) {
    HostThemeColor c{};
    EXPECT_EQ(theme->GetUIComponentColor(context, 0, &c), 0);
    return c;
  };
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
    const int before = countLines("host: broadcast 'AI UI Brightness Changed Notifier'");
    ASSERT_TRUE(sc.run(host, std::string("theme ") + name)) << logText();
    EXPECT_EQ(countLines("host: broadcast 'AI UI Brightness Changed Notifier'"), before + 1);
    HostThemeColor f = face(1), t{};
    theme->GetUIComponentColor(1, 1, &t);
    EXPECT_GT(std::abs(f.red - t.red), 0.5) << name;
    EXPECT_EQ(theme->IsDarkUI() != 0, std::string(name) == "dark");
  }
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  EXPECT_FALSE(sc.run(host, "theme purple"));
}

TEST_F(UISuites, PanelsLiveInWindowsOwnedByTheApplicationWindow) {
  auto* context = acquire<HostContextSuite>(kHostContextSuite, kHostContextSuiteVersion);
  void* app = nullptr;
  ASSERT_EQ(context->GetPlatformAppWindow(&app), 0);
  int plugin = 0;
  HostPanelRef panel = nullptr;
  ASSERT_EQ(panels->Create(reinterpret_cast<HostPluginRef>(&plugin), u"p", u"Layers", 1, 100, 80, 1,
                           nullptr, nullptr, &panel),
            0);
  void* window = nullptr;
  ASSERT_EQ(panels->GetPlatformWindow(panel, &window), 0);
  HWND hwnd = static_cast<HWND>(window);
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_NE(hwnd, static_cast<HWND>(app));
  EXPECT_EQ(GetWindow(hwnd, GW_OWNER), static_cast<HWND>(app));
  char16_t title[16] = {};
  GetWindowTextW(hwnd, title, 16);
  EXPECT_EQ(std::u16string(title), u"Layers");
  ASSERT_EQ(panels->Destroy(panel), 0);
  EXPECT_FALSE(IsWindow(hwnd)) << "the panel's window goes with it";
  // a factory given by a test still has the last word
  ui::setPanelWindowFactory([](HostPanelRef) -> void* { return nullptr; });
  ASSERT_EQ(panels->Create(reinterpret_cast<HostPluginRef>(&plugin), u"q", u"", 1, 0, 0, 0, nullptr,
                           nullptr, &panel),
            0);
  EXPECT_NE(panels->GetPlatformWindow(panel, &window), 0);
  panels->Destroy(panel);
}

}  // namespace
