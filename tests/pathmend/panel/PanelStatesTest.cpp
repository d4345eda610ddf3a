// The Pathmend panel in the headless host beside the core module, worked through its windows
// as a user works it: what the results list's buttons let the user do before any checkup,
// after a checkup that found issues and after one that found none.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "OwnAppData.h"
#include "PanelWindows.h"
#include "ScenarioPlay.h"
#include "TempFolder.h"
#include "host/HostSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

// The panel's items a user works after a checkup.
constexpr int kCheck = 15, kHeader = 22, kShow = 24, kFixSelected = 25, kFixAll = 26,
              kInfoPicture = 27, kExplanation = 28;

class PathmendPanelStates : public ::testing::Test {
 protected:
  void TearDown() override {
    if (hostBox) hostBox->shutdownAll();
    hostBox.reset();
    qxhost::doc::Model::current().clear();
  }
  // The host with the core module and Pathmend, `svg` open and the panel shown.
  void start(const std::string& svg) {
    hostBox = std::make_unique<qxhost::Host>();
    ASSERT_NE(hostBox->load(QXHUB_MODULE), nullptr);
    ASSERT_NE(hostBox->load(PATHMEND_MODULE), nullptr);
    ASSERT_EQ(hostBox->startAll(), 0);
    const fs::path file = folder.path() / "drawing.svg";
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                           "height=\"300\">"
                        << svg << "</svg>\n";
    ASSERT_TRUE(play("open " + file.string() + "\nmenu Pathmend Panel Menu Item\n")) << failures;
    ASSERT_NE(dialog(), nullptr);
  }
  bool play(const std::string& script) {
    return qxtest::playScenario(*hostBox, script, failures, /*panels=*/true);
  }
  bool click(int id) { return play("panel-item Pathmend | " + std::to_string(id) + " | click\n"); }
  HWND dialog() const { return qxtest::panelDialogWindow(u"Pathmend"); }
  HWND item(int id) const { return qxtest::childItemWindow(dialog(), id); }
  bool enabled(int id) const { return item(id) != nullptr && IsWindowEnabled(item(id)); }
  std::string text(int id) const {
    WCHAR wide[512] = {};
    GetWindowTextW(item(id), wide, 512);
    std::string out;
    for (const WCHAR* c = wide; *c != 0; ++c) out += static_cast<char>(*c < 128 ? *c : '?');
    return out;
  }
  // Whether Show, Fix Selected, Fix All and the information picture work.
  struct Buttons {
    bool show, fixSelected, fixAll, info;
    bool operator==(const Buttons&) const = default;
  };
  Buttons buttons() const {
    return {enabled(kShow), enabled(kFixSelected), enabled(kFixAll), enabled(kInfoPicture)};
  }

  qxtest::OwnAppData appData;
  std::unique_ptr<qxhost::Host> hostBox;
  qxtest::TempFolder folder{"pathmend_panel"};
  std::string failures;
};

// A curve only in name (both handles on its level chord) and a plain level line.
constexpr const char* kWithIssues =
    "<path d=\"M 10 100 C 40 100 70 100 100 100\" fill=\"none\" stroke=\"black\"/>";
constexpr const char* kClean = "<path d=\"M 10 100 L 100 100\" fill=\"none\" stroke=\"black\"/>";

TEST_F(PathmendPanelStates, TheFixButtonsWaitForACheckupAndFollowWhatItFound) {
  struct Case {
    const char* name;
    const char* svg;
    Buttons after;
    std::string explanationStart;
  };
  const Case cases[] = {
      {"issues", kWithIssues, {true, true, true, true}, ""},
      {"none", kClean, {false, false, false, true}, "This document has no issues"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start(c.svg));
    // Nothing checked yet: the list is empty and nothing in it can be shown or fixed.
    EXPECT_TRUE(enabled(kCheck));
    EXPECT_EQ(buttons(), (Buttons{false, false, false, false}));
    EXPECT_EQ(text(kHeader), "");
    EXPECT_FALSE(click(kFixAll));
    EXPECT_FALSE(click(kFixSelected));
    EXPECT_FALSE(click(kShow));

    ASSERT_TRUE(click(kCheck)) << failures;
    EXPECT_EQ(text(kHeader), "Manual Checkup Results:");
    EXPECT_EQ(buttons(), c.after);
    // The first entry is selected and explained.
    EXPECT_FALSE(text(kExplanation).empty());
    EXPECT_EQ(text(kExplanation).rfind(c.explanationStart, 0), 0u) << text(kExplanation);
    if (c.after.fixAll) {
      ASSERT_TRUE(click(kFixAll)) << failures;
      // Everything fixed: no valid results are left to act on.
      EXPECT_EQ(buttons(), (Buttons{false, false, false, false}));
      EXPECT_EQ(text(kHeader), "");
    }
    hostBox->shutdownAll();
    hostBox.reset();
    qxhost::doc::Model::current().clear();
  }
}

// Three kinds listed; the second fixed alone: the list keeps the others and the entry now at
// the fixed one's place is the selected and explained one.
TEST_F(PathmendPanelStates, AfterAFixTheEntryAtItsPlaceIsSelected) {
  ASSERT_NO_FATAL_FAILURE(start(std::string(kWithIssues) +
                                "<rect x=\"200\" y=\"20\" width=\"40\" height=\"30\"/>"
                                "<rect x=\"200\" y=\"20\" width=\"40\" height=\"30\"/>"
                                "<path d=\"M 300 200 L 350 250\" fill=\"none\" stroke=\"none\"/>"));
  ASSERT_TRUE(click(kCheck)) << failures;
  std::vector<std::string> explained;
  for (int entry = 1; entry <= 3; ++entry) {
    ASSERT_TRUE(play("panel-item Pathmend | 23 | entry " + std::to_string(entry) + "\n"))
        << failures;
    explained.push_back(text(kExplanation));
  }
  ASSERT_EQ(explained.size(), 3u);
  EXPECT_NE(explained[0], explained[1]);
  EXPECT_NE(explained[1], explained[2]);
  ASSERT_TRUE(play("panel-item Pathmend | 23 | entry 2\n")) << failures;
  ASSERT_TRUE(click(kFixSelected)) << failures;
  EXPECT_EQ(text(kExplanation), explained[2]);
  EXPECT_EQ(buttons(), (Buttons{true, true, true, true}));
}

}  // namespace
