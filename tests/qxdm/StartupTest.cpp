// Start-up and shut-down of the dialog manager against the headless host: host suites,
// UI scale, theme colours, notifier steps; and the suite tables' not-offered positions.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <cstring>

#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "qxhost/UI.h"
#include "qxhost/Host.h"

namespace {

using namespace QXDM;
namespace ui = qxhost::ui;

class DialogManagerStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    qxwinSetScreenDpi(96);
    message.check = kHostMessageCheck;
    message.basic = host.basicSuite();
  }
  void TearDown() override {
    QXDM::shutdown();
    uiContext(0) = UIContext{};
    uiContext(1) = UIContext{};
    qxwinSetScreenDpi(96);
  }
  qxhost::Host host;
  HostMessageData message{};
};

TEST_F(DialogManagerStartup, UIScaleFromResolutionAndHostFactor) {
  struct Case {
    int dpi;
    double factor;
    int32_t percent;
  } cases[] = {{96, 1.0, 100}, {120, 1.0, 125}, {144, 1.0, 150}, {192, 1.0, 200}, {96, 1.1, 125},
               {96, 0.5, 100}, {96, 2.0, 200},  {288, 2.0, 400}, {96, 1.5, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, factor " + std::to_string(c.factor));
    qxwinSetScreenDpi(c.dpi);
    ui::setUIScaleFactor(c.factor);
    QXDM::startup(&message);
    EXPECT_EQ(uiScalePercent(), c.percent);
    EXPECT_DOUBLE_EQ(uiScaleFactor(), c.percent / 100.0);
    QXDM::shutdown();
  }
}

TEST(UIScale, SnappingAndConversions) {
  EXPECT_EQ(snapUIScale(4.6), 4.0);
  EXPECT_EQ(snapUIScale(0.5), 1.0);
  EXPECT_EQ(snapUIScale(1.125), 1.0);  // a tie goes to the smaller entry
  EXPECT_EQ(snapUIScale(1.15), 1.25);
  setUIScalePercent(150);
  EXPECT_EQ(toDevice(10), 15);
  EXPECT_EQ(toDevice(11), 17);
  EXPECT_EQ(fromDevice(15), 10);
  EXPECT_EQ(fromDevice(16), 11);
  // Negative values mirror the positive ones.
  EXPECT_EQ(toDevice(-10), -15);
  EXPECT_EQ(toDevice(-11), -17);
  EXPECT_EQ(toDevice(-3), -5);
  EXPECT_EQ(fromDevice(-15), -10);
  EXPECT_EQ(fromDevice(-3), -2);
  setUIScalePercent(125);
  EXPECT_EQ(toDevice(1), 1);
  EXPECT_EQ(fromDevice(1), 1);
  setUIScalePercent(100);
  for (int32_t v : {-7, -2, -1, 0, 1, 2, 7}) {
    EXPECT_EQ(toDevice(v), v) << v;
    EXPECT_EQ(fromDevice(v), v) << v;
  }
}

TEST_F(DialogManagerStartup, SuitesAcquiredOnceAndReleasedAtShutdown) {
  QXDM::startup(&message);
  QXDM::startup(&message);  // a second start-up does nothing
  EXPECT_TRUE(QXDM::started);
  for (const char* name : {kHostUserSuite, kHostPanelSuite, kHostRuntimeSuite, kHostThemeSuite,
                           kHostFlyoutMenuSuite, kHostAccessSuite, kHostNotifierSuite,
                           kHostContextSuite, kHostPreferenceSuite, kHostModalParentSuite})
    EXPECT_EQ(host.acquireCount(name), 1) << name;
  ASSERT_NE(hostSuites().user, nullptr);
  QXDM::shutdown();
  EXPECT_FALSE(QXDM::started);
  EXPECT_EQ(hostSuites().user, nullptr);
  for (const char* name : {kHostUserSuite, kHostThemeSuite, kHostModalParentSuite})
    EXPECT_EQ(host.acquireCount(name), 0) << name;
}

TEST_F(DialogManagerStartup, RefusedSuitesAreNeverCalled) {
  host.refuseSuite(kHostUserSuite);
  host.refuseSuite(kHostThemeSuite);
  host.refuseSuite(kHostNotifierSuite);
  host.refuseSuite(kHostAccessSuite);
  ui::setUIScaleFactor(3.0);  // not reachable: the scale comes from the resolution alone
  qxwinSetScreenDpi(144);
  QXDM::startup(&message);
  EXPECT_EQ(uiScalePercent(), 150);
  EXPECT_EQ(QXDM::moduleHandle, nullptr);
  EXPECT_EQ(QXDM::uiBrightnessNotifier, nullptr);
  onUIBrightnessChanged();
  onAllPluginsStarted(nullptr);
  onApplicationShutdown();
  admBasicSuite->ErrorAlert("lost");
  EXPECT_EQ(admBasicSuite->QuestionAlert("asked?"), -1);
  float v = 7;
  EXPECT_EQ(admBasicSuite->StringToValue("2", &v, 2), 0);
  EXPECT_EQ(v, 7.0f);
  EXPECT_TRUE(ui::alerts().empty());
}

TEST_F(DialogManagerStartup, ThemeColoursAtStartupAndOnBrightnessChange) {
  ui::setThemeColor(0, 0, {1, 0.25, 0.5, 0.75});
  ui::setThemeColor(1, 1, {1, 0.9, 0.8, 0.7});
  DrawColor c;
  themeColor(c, 8, nullptr);
  EXPECT_EQ(c.alpha, 0.0);  // before start-up the sets are empty
  QXDM::startup(&message);
  themeColor(c, 8, nullptr);
  EXPECT_EQ(c.red, 0.25);
  EXPECT_EQ(c.alpha, 1.0);
  themeColor(c, 15, &uiContext(1));
  EXPECT_EQ(c.red, 0.9);
  themeColor(c, 2, nullptr);
  EXPECT_EQ(c.blue, 1.0);  // light-theme highlight

  ui::setThemeColor(0, 0, {1, 0.1, 0.1, 0.1});
  ui::setDarkUI(true);
  onUIBrightnessChanged();
  themeColor(c, 8, nullptr);
  EXPECT_EQ(c.red, 0.1);
  themeColor(c, 10, nullptr);
  EXPECT_DOUBLE_EQ(c.red, 0.1 * static_cast<double>(0.53f));
  themeColor(c, 2, nullptr);
  EXPECT_DOUBLE_EQ(c.red, static_cast<double>(108.0f / 255.0f));
  EXPECT_TRUE(uiContext(1).isDarkUI);
}

TEST(ThemeColor, Codes) {
  struct Case {
    uint32_t code;
    DrawColor expected;
  } cases[] = {{0x000000FF, {1, 0, 0, 0}}, {0xFF0000FF, {1, 1, 0, 0}}, {0xFFFFFFFF, {1, 1, 1, 1}},
               {0x12345600, {1, 0, 0, 0}}, {1, {1, 1, 1, 1}},          {16, {1, 0.5, 0, 0}},
               {3, {1, 0, 0, 0}},          {99, {1, 0, 0, 0}}};
  UIContext empty;
  for (const Case& c : cases) {
    DrawColor out;
    themeColor(out, static_cast<int32_t>(c.code), &empty);
    EXPECT_EQ(out.alpha, c.expected.alpha) << c.code;
    EXPECT_EQ(out.red, c.expected.red) << c.code;
    EXPECT_EQ(out.green, c.expected.green) << c.code;
    EXPECT_EQ(out.blue, c.expected.blue) << c.code;
  }
  EXPECT_EQ(packRGBA(DrawColor(1, 1, 1, 1)), 0xFFFFFFFFu);
  EXPECT_EQ(packRGBA(DrawColor(1, 0.5, 0, 1)), 0xFF7F00FFu);
  EXPECT_EQ(toColorRef(DrawColor(1, 1, 0.5, 0)), 0x007FFFu);
}

TEST_F(DialogManagerStartup, BasicSuiteAlertsAndNumbers) {
  QXDM::startup(&message);
  ui::setQuestionAnswer(5);
  EXPECT_EQ(admBasicSuite->QuestionAlert("Sure?"), -1);
  ui::setQuestionAnswer(2);
  EXPECT_EQ(admBasicSuite->YesNoAlertW(u"Sure?"), 2);
  admBasicSuite->ErrorAlert("Broken");
  ASSERT_EQ(ui::alerts().size(), 3u);
  EXPECT_EQ(ui::alerts()[2].kind, "error");
  EXPECT_EQ(ui::alerts()[2].text, "Broken");
  float v = 0;
  EXPECT_EQ(admBasicSuite->StringToValue("2", &v, 2), 1);
  EXPECT_EQ(v, 144.0f);
  char text[32];
  admBasicSuite->ValueToString(42.0f, text, 32, 5, 1, 1);
  EXPECT_STREQ(text, "3p6");
  ADMRGBColor rgb{};
  EXPECT_EQ(admBasicSuite->ADMColorToRGB(0xFF0000FF, &rgb), 1);
  EXPECT_EQ(rgb.red, 65535);
  EXPECT_EQ(rgb.green, 0);
}

TEST(SuiteTables, NotOfferedPositionsThrowWithTheirNames) {
#include "NotOfferedTable.inc"
  for (const NotOffered& n : kNotOffered) {
    auto entries = static_cast<void (*const*)()>(n.table);
    ASSERT_LT(static_cast<size_t>(n.position), n.size);
    testing::internal::CaptureStdout();
    try {
      entries[n.position]();
      ADD_FAILURE() << n.name << " did not throw";
    } catch (const QXDMNotImpl& e) {
      EXPECT_STREQ(e.what(), "QXDM: Function not implemented");
      EXPECT_EQ(std::string(e.function()), std::string("{anonymous}::") + n.name);
      EXPECT_STREQ(e.file(), n.file);
    }
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed,
              std::string("Not implemented: {anonymous}::") + n.name + " in " + n.file + "\n");
  }
}

}  // namespace
