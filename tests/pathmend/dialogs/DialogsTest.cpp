// The dialogs of the panel's operations and of the automatic checkup's schedule, answered
// by a script as a user would: the values confirmed serve one run, Cancel runs nothing,
// and the schedule's settings are the ones kept at shut-down. The panel's text commands,
// recorded, play back to the drawing they made.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cairo.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "HostLog.h"
#include "TempFolder.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "pathmend/dialogs/PreferencesDialog.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Document.h"
#include "qxhost/Fonts.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/Text.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

constexpr double kPi = 3.141592653589793;

class PathmendDialogs : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    preferences = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    // The built-in profiles count as written: the folder holds what a test saves.
    preferences->PutBooleanPreference("Pathmend", "BrivelProfilesWritten", 1);
    openDocument("dialogs", 400, 400);
    ASSERT_NE(host.load(QXHUB_MODULE), nullptr);
    ASSERT_NE(host.load(PATHMEND_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    ASSERT_TRUE(run("menu Pathmend Panel Menu Item"));
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::fx::reset();
    qxhost::doc::Model::current().clear();
  }
  bool run(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::text::addTextCommands(sc);
    qxhost::undo::addUndoCommands(sc);
    const bool ok = sc.run(host, lines);
    EXPECT_TRUE(qxhost::ui::takeModalFailures().empty()) << lines;
    return ok;
  }
  // A straight path from (x, y) 100 long, `degrees` off the horizontal.
  HostArtHandle slanted(double x, double y, double degrees) {
    const double a = degrees * kPi / 180;
    return newPath({{x, y}, {x + 100 * std::cos(a), y + 100 * std::sin(a)}}, false);
  }
  std::vector<HostPathSegment> segments(HostArtHandle path) {
    const auto* paths = acquire<HostPathSuite>();
    int16_t n = 0;
    paths->GetPathSegmentCount(path, &n);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (n > 0) paths->GetPathSegments(path, 0, n, s.data());
    return s;
  }
  bool horizontal(HostArtHandle path) {
    const std::vector<HostPathSegment> s = segments(path);
    return s.size() == 2 && s[0].p.v == s[1].p.v;
  }

  qxtest::OwnAppData appData;
  const HostPreferenceSuite* preferences = nullptr;
};

// Axis-Align Paths is the menu's entry 19; its dialog starts from the stored half degree.
TEST_F(PathmendDialogs, AltMenuEntryRunsOnceWithTheConfirmedAngle) {
  const HostArtHandle first = slanted(10, 10, 1.5);
  // OK on the values shown: the stored 0.5 degree leaves a 1.5 degree slant.
  ASSERT_TRUE(run("dialog-answer Axis-Align Paths | 1 | click\nflyout Pathmend | 19 | alt"))
      << qxtest::logText(host);
  EXPECT_FALSE(horizontal(first));
  // Cancel runs nothing, whatever was typed.
  ASSERT_TRUE(
      run("dialog-answer Axis-Align Paths | 4 | text 2\ndialog-answer Axis-Align Paths | 2 | "
          "click\nflyout Pathmend | 19 | alt"));
  EXPECT_FALSE(horizontal(first));
  // Two degrees confirmed: aligned.
  ASSERT_TRUE(
      run("dialog-answer Axis-Align Paths | 4 | text 2\ndialog-answer Axis-Align Paths | 1 | "
          "click\nflyout Pathmend | 19 | alt"))
      << qxtest::logText(host);
  EXPECT_TRUE(horizontal(first));
  // The next run without Alt has the stored angle again.
  const HostArtHandle second = slanted(10, 200, 1.5);
  ASSERT_TRUE(run("flyout Pathmend | 19"));
  EXPECT_FALSE(horizontal(second));
  const HostArtHandle third = slanted(10, 300, 0.4);
  ASSERT_TRUE(run("flyout Pathmend | 19"));
  EXPECT_TRUE(horizontal(third));
}

TEST_F(PathmendDialogs, AltOnAnOperationWithoutParametersRunsItAtOnce) {
  newPath({{50, 50}}, false);
  // No dialog is answered: one waiting would fail the run.
  ASSERT_TRUE(run("flyout Pathmend | 1 | alt")) << qxtest::logText(host);
  ASSERT_TRUE(run("expect-panel-text Pathmend | 29 | 1 stray point removed"))
      << qxtest::logText(host);
}

// Button 1 with Alt: a tolerance of 0 keeps every anchor of a circle the stored 20 thins.
TEST_F(PathmendDialogs, AltClickedSuperSmartRemoveUsesTheDialogsTolerance) {
  std::vector<HostPathSegment> ring;
  for (int i = 0; i < 90; ++i) {
    const double a = 2 * kPi * i / 90, k = 100 * 4.0 / 3 * std::tan(kPi / 180);
    const HostRealPoint p{200 + 100 * std::cos(a), 200 + 100 * std::sin(a)};
    const HostRealPoint t{-std::sin(a) * k, std::cos(a) * k};
    ring.push_back({p, {p.h - t.h, p.v - t.v}, {p.h + t.h, p.v + t.v}, 0});
  }
  const HostArtHandle circle = newPathOfSegments(ring, true);
  const std::string title = "dialog-answer Super Smart Remove Points | ";
  ASSERT_TRUE(
      run(title + "4 | text 0\n" + title + "1 | click\npanel-item Pathmend | 1 | click alt"))
      << qxtest::logText(host);
  EXPECT_EQ(segments(circle).size(), 90u);
  ASSERT_TRUE(
      run(title + "4 | text 0\n" + title + "2 | click\npanel-item Pathmend | 1 | click alt"));
  EXPECT_EQ(segments(circle).size(), 90u);
  ASSERT_TRUE(run("panel-item Pathmend | 1 | click"));
  EXPECT_LT(segments(circle).size(), 45u);
}

// Button 3 with Alt: "ab" and "cd" about three spaces apart (DejaVu Sans' space is 6.36 pt
// at 20 pt) join with one space when the dialog's Retain Horizontal Spacing is cleared, with
// three under the stored setting; Cancel joins nothing.
TEST_F(PathmendDialogs, AltClickedCombinePointTextTakesTheDialogsSpacing) {
  // "ab" ends 24.95 after its start; the two pairs share no baseline and no column.
  const auto pair = [this](double x, double y) {
    const std::string at = std::to_string(y) + " size 20 : ";
    return run("text ab point " + std::to_string(x) + " " + at + "ab\ntext cd point " +
               std::to_string(x + 44) + " " + at + "cd");
  };
  const auto joined = [this](const std::string& text) {
    return qxtest::logText(host).find("text: glyphs [" + text + "]") != std::string::npos;
  };
  const std::string title = "dialog-answer Combine Point Text | ";
  ASSERT_TRUE(pair(10, 300)) << qxtest::logText(host);
  ASSERT_TRUE(run(title + "2 | click\npanel-item Pathmend | 3 | click alt\ntext-glyphs"));
  EXPECT_FALSE(joined("ab cd") || joined("ab   cd")) << qxtest::logText(host);
  ASSERT_TRUE(run(title + "3 | click\n" + title +
                  "1 | click\npanel-item Pathmend | 3 | click alt\ntext-glyphs"))
      << qxtest::logText(host);
  EXPECT_TRUE(joined("ab cd")) << qxtest::logText(host);
  EXPECT_FALSE(joined("ab   cd"));
  // Without Alt the stored setting holds again.
  ASSERT_TRUE(pair(300, 100));
  ASSERT_TRUE(run("panel-item Pathmend | 3 | click\ntext-glyphs"));
  EXPECT_TRUE(joined("ab   cd")) << qxtest::logText(host);
}

// The text commands run from the panel and the Type Utilities menu while the host records,
// then played back on a second drawing built the same way with the same selection: the two
// drawings end with the same texts set in the same places.
TEST_F(PathmendDialogs, RecordedTextCommandsPlayBackToTheSameDrawing) {
  namespace doc = qxhost::doc;
  doc::Model& m = doc::Model::current();
  const auto frames = [&m]() {
    return m.matching(m.currentDocument(),
                      {doc::MatchSpec{static_cast<int16_t>(doc::ArtType::TextFrame), 0, 0}});
  };
  const auto play = [&](const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::actions::addActionCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::text::addTextCommands(sc);
    // Every text frame selected, as a drag over the drawing would.
    sc.addCommand("select-every-text", [&frames, &m](qxhost::Scenario&, qxhost::Host&,
                                                     const qxhost::ScenarioCommand&, std::string&) {
      for (doc::ArtRef a : frames()) m.setUserAttrs(a, doc::attr::kSelected, doc::attr::kSelected);
      return true;
    });
    EXPECT_TRUE(sc.run(host, script)) << script << qxtest::logText(host);
  };
  // A turned text with runs at 80 % and 100 %, paragraph and forced breaks, an area text
  // of three lines; every frame selected.
  const auto drawing = [&]() {
    play(
        "new 600 600\n"
        "text area3 area 40 560 140 440 size 20 : alpha beta gamma\n"
        "text turned point 300 150 size 20 : turned text\n"
        "scale-text turned 0 6 80\n"
        "transform-text turned 0.866025 0.5 -0.2 0.9 0 0\n"
        "text breaks point 40 250 size 14 : one\\ntwo\\n\\nthree\n"
        "text lines point 40 180 size 14 : a\\bb\n"
        "select-every-text\n");
  };
  // Each frame's text, its first glyph's page place and its frame matrix, in one order.
  struct Set {
    std::u32string text;
    std::vector<double> place;
    bool operator<(const Set& o) const { return std::tie(text, place) < std::tie(o.text, o.place); }
    bool operator==(const Set& o) const { return text == o.text && place == o.place; }
  };
  const auto state = [&]() {
    std::vector<Set> out;
    for (doc::ArtRef a : frames()) {
      Set s;
      qxhost::text::Story story;
      EXPECT_EQ(qxhost::text::story(m, a, story), 0);
      s.text = story.chars;
      const std::vector<qxhost::text::PlacedGlyph> glyphs = qxhost::text::layout(m, a);
      if (!glyphs.empty()) s.place = {glyphs[0].toPage.tx, glyphs[0].toPage.ty};
      doc::Matrix x;
      EXPECT_EQ(qxhost::text::frameMatrix(m, a, x), 0);
      s.place.insert(s.place.end(), {x.a, x.b, x.c, x.d, x.tx, x.ty});
      out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  drawing();
  qxhost::actions::clearRecorded();
  play(
      "actions record\n"
      // Upright with the scaling normalised, paragraph breaks with blank lines kept, line
      // breaks, words, right-aligned.
      "key shift down\nkey alt down\npanel-item Pathmend | 13 | click\nkey alt up\n"
      "menu QX PMD Remove Paragraph Breaks\nkey shift up\n"
      "menu QX PMD Remove Line Breaks\n"
      "panel-item Pathmend | 11 | click\n"
      "panel-item Pathmend | 9 | click\n"
      "actions stop\n");
  const std::vector<qxhost::actions::Recorded> recorded = qxhost::actions::recorded();
  std::vector<std::string> events;
  for (const auto& r : recorded) events.push_back(r.event);
  EXPECT_EQ(events, (std::vector<std::string>{"brivel_pmd_removetexttransforms",
                                              "brivel_pmd_removeparagraphbreaks",
                                              "brivel_pmd_removelinebreaks", "brivel_pmd_breaktext",
                                              "brivel_pmd_changetextalignment"}));
  const std::vector<Set> direct = state();
  // The breaks went and every word is an object of its own.
  std::vector<std::u32string> texts;
  for (const Set& s : direct) texts.push_back(s.text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::u32string>{U"a", U"alpha", U"b", U"beta", U"gamma", U"one",
                                                U"text", U"three", U"turned", U"two"}));
  drawing();
  EXPECT_NE(state(), direct);
  play("actions play\n");
  const std::vector<Set> played = state();
  ASSERT_EQ(played.size(), direct.size());
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].text, direct[i].text) << i;
    ASSERT_EQ(played[i].place.size(), direct[i].place.size()) << i;
    for (size_t k = 0; k < played[i].place.size(); ++k)
      EXPECT_NEAR(played[i].place[k], direct[i].place[k], 1e-9) << i << " " << k;
  }
  qxhost::actions::clearRecorded();
}

TEST_F(PathmendDialogs, ScheduleIsKeptOnOkAndLeftOnCancel) {
  const std::string title = "dialog-answer Pathmend AutoCheckup Schedule | ";
  // Cancel after changing every item.
  ASSERT_TRUE(run(title + "4 | click\n" + title + "5 | click\n" + title + "6 | text 15\n" + title +
                  "8 | click\n" + title + "9 | text 300\n" + title + "2 | click\n" +
                  "panel-item Pathmend | 16 | click"))
      << qxtest::logText(host);
  // OK: the timed checkup every 15 minutes; a change count below the range is held to it.
  ASSERT_TRUE(run(title + "5 | click\n" + title + "6 | text 15\n" + title + "8 | click\n" + title +
                  "9 | text 5\n" + title + "1 | click\n" + "panel-item Pathmend | 16 | click"))
      << qxtest::logText(host);
  ASSERT_EQ(host.shutdownAll(), 0);
  HostBool onOpen = 2, onDelay = 2, onChange = 2;
  double delay = 0;
  int32_t count = 0;
  preferences->GetBooleanPreference("Pathmend", "AutoCheckupOnDocOpen", &onOpen);
  preferences->GetBooleanPreference("Pathmend", "AutoCheckupOnDelay", &onDelay);
  preferences->GetBooleanPreference("Pathmend", "AutoCheckupOnChange", &onChange);
  preferences->GetRealPreference("Pathmend", "AutoCheckupDelay", &delay);
  preferences->GetIntegerPreference("Pathmend", "AutoCheckupChangeCount", &count);
  EXPECT_EQ(onOpen, 0);
  EXPECT_EQ(onDelay, 1);
  EXPECT_EQ(onChange, 1);
  EXPECT_EQ(delay, 15.0);
  EXPECT_EQ(count, 10);
}

// The editor from the manual popup's "Configure...": Align Close Points and Retract Short
// Handles added, saved as "Job Profile", listed in the popup.
TEST_F(PathmendDialogs, TheEditorSavesAProfileThePanelThenOffers) {
  const std::string editor = "dialog-answer Pathmend Profile Configuration | ";
  const std::string saveAs = "dialog-answer Save Profile As | ";
  ASSERT_TRUE(run(editor + "6 | entry 18\n" + editor + "7 | click\n" + editor + "6 | entry 15\n" +
                  editor + "7 | click\n" + saveAs + "4 | text Job Profile\n" + saveAs +
                  "1 | click\n" + editor + "23 | click\n" + editor + "2 | click\n" +
                  "panel-item Pathmend | 19 | entry 1"))
      << qxtest::logText(host);
  const std::filesystem::path file =
      appData.path() / "Brivel Graphics" / "Pathmend" / "PathmendProfiles" / "Job Profile";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 6u + 2 * 26u);
  EXPECT_EQ(static_cast<int>(bytes[6]), 17) << "Align Close Points first";
  EXPECT_EQ(static_cast<int>(bytes[6 + 26]), 14) << "then Retract Short Handles";
  // Done with a saved profile closed the editor without asking; the popup lists the profile
  // after "[Check All Issues]", and a choice of it is the manual checkup's profile.
  ASSERT_TRUE(run("panel-item Pathmend | 19 | from-end 0")) << qxtest::logText(host);
  ASSERT_EQ(host.shutdownAll(), 0);
  const char16_t* manual = nullptr;
  preferences->GetUnicodeStringPreference("Pathmend", "ManualCheckupProfile", &manual);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(std::u16string(manual), u"Job Profile");
}

// The profile's rows as drawn: each operation's name in a first column 200 pixels wide, its
// parameters' summary after it, odd rows under a faint stripe (black on the light theme).
TEST_F(PathmendDialogs, TheEditorsRowsShowNamesSummariesAndStripes) {
  const qxtest::TempFolder folder("pathmend-editor-rows");
  const std::string picture = (folder.path() / "editor.png").string();
  const std::string editor = "dialog-answer Pathmend Profile Configuration | ";
  ASSERT_TRUE(run(editor + "6 | entry 18\n" + editor + "7 | click\n" + editor + "6 | entry 1\n" +
                  editor + "7 | click\n" + editor + "6 | entry 15\n" + editor + "7 | click\n" +
                  editor + "2 | save " + picture + "\n" + editor + "2 | click\n" +
                  "dialog-answer Close Profile Configuration | 1 | click\n" +
                  "panel-item Pathmend | 19 | entry 1"))
      << qxtest::logText(host);
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgba;
  ASSERT_EQ(lodepng::decode(rgba, width, height, picture), 0u);
  const auto grey = [&](unsigned x, unsigned y) { return rgba[(y * width + x) * 4 + 1]; };
  // The list's frame: the first dark column right of the available list at mid height, the
  // first dark row of that column's list from the top.
  unsigned left = 300, top = 0;
  while (left < width && grey(left, height / 3) > 150) ++left;
  while (top < height && grey(left + 400, top) > 150) ++top;
  ASSERT_LT(left + 524, width);
  // The list's inside is 520 wide, its rows 508 (room for the scroll bar).
  ++left, ++top;  // inside the frame
  const auto darkIn = [&](unsigned row, unsigned from, unsigned to) {
    for (unsigned x = left + from; x < left + to; ++x)
      for (unsigned y = top + 20 * row; y < top + 20 * (row + 1); ++y)
        if (grey(x, y) < 120) return static_cast<int>(x - left);
    return -1;
  };
  // Rows: Align Close Points (a tolerance), Remove Stray Points (none), Close Barely-Open
  // Paths (selected, a tolerance).
  for (unsigned row : {0u, 1u, 2u}) EXPECT_GE(darkIn(row, 3, 200), 3) << "a name in row " << row;
  const int summary = darkIn(0, 120, 518);
  EXPECT_GE(summary, 200);
  EXPECT_LE(summary, 206);
  EXPECT_EQ(darkIn(1, 120, 518), -1) << "no summary for stray points";
  EXPECT_GE(darkIn(2, 200, 518), 200);
  // The stripe: the list's face under black at alpha 10 over the second row only, across
  // the list (214 becomes 214 x 245 / 255 = 205.6).
  const unsigned face = grey(left + 480, top + 10);
  EXPECT_EQ(grey(left + 480, top + 30), static_cast<unsigned>(face * 245.0 / 255 + 0.5));
  EXPECT_EQ(grey(left + 505, top + 30), grey(left + 480, top + 30));
  EXPECT_EQ(grey(left + 480, top + 70), face) << "the fourth row is empty and not striped";
}

// The editor's arrows are pictures with a roll-over face: the pointer over the enabled add
// arrow turns its 60 arrow cells the roll-over blue (20, 96, 190) of MakeArrows.py, and the
// pointer gone takes the blue away again.
TEST_F(PathmendDialogs, TheEditorsArrowsShowTheirRollOverFace) {
  const qxtest::TempFolder folder("pathmend-editor-arrows");
  const std::string editor = "dialog-answer Pathmend Profile Configuration | ";
  const auto picture = [&](const char* name) { return (folder.path() / name).string(); };
  ASSERT_TRUE(run(editor + "25 | hover 5 5\n" + editor + "2 | save " + picture("plain.png") + "\n" +
                  editor + "7 | hover 15 11\n" + editor + "2 | save " + picture("add.png") + "\n" +
                  editor + "25 | hover 5 5\n" + editor + "2 | save " + picture("away.png") + "\n" +
                  editor + "2 | click\n" + "panel-item Pathmend | 19 | entry 1"))
      << qxtest::logText(host);
  const auto blue = [](const std::string& path) {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> rgba;
    EXPECT_EQ(lodepng::decode(rgba, width, height, path), 0u) << path;
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      n += rgba[i] == 20 && rgba[i + 1] == 96 && rgba[i + 2] == 190;
    return n;
  };
  EXPECT_EQ(blue(picture("plain.png")), 0);
  EXPECT_EQ(blue(picture("add.png")), 60);
  EXPECT_EQ(blue(picture("away.png")), 0);
}

// Save As over a profile's name shows the warning icon beside its message; another name
// shows neither. The icon's caution yellow (250, 200, 40) is counted in the pictures.
TEST_F(PathmendDialogs, SaveAsOverAnExistingNameShowsTheWarningIcon) {
  const qxtest::TempFolder folder("pathmend-save-as-icon");
  const std::string over = (folder.path() / "over.png").string();
  const std::string fresh = (folder.path() / "fresh.png").string();
  const std::string editor = "dialog-answer Pathmend Profile Configuration | ";
  const std::string saveAs = "dialog-answer Save Profile As | ";
  ASSERT_TRUE(run(editor + "6 | entry 1\n" + editor + "7 | click\n" + saveAs + "4 | text Alpha\n" +
                  saveAs + "1 | click\n" + editor + "23 | click\n" + editor + "13 | entry 1\n" +
                  editor + "6 | entry 1\n" + editor + "7 | click\n" + saveAs + "4 | text Alpha\n" +
                  saveAs + "2 | save " + over + "\n" + saveAs + "4 | text Beta\n" + saveAs +
                  "2 | save " + fresh + "\n" + saveAs + "2 | click\n" + editor + "23 | click\n" +
                  editor + "2 | click\n" +
                  "dialog-answer Close Profile Configuration | 1 | click\n" +
                  "panel-item Pathmend | 19 | entry 1"))
      << qxtest::logText(host);
  const auto yellow = [](const std::string& path) {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> rgba;
    EXPECT_EQ(lodepng::decode(rgba, width, height, path), 0u) << path;
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      n += rgba[i] == 250 && rgba[i + 1] == 200 && rgba[i + 2] == 40;
    return n;
  };
  EXPECT_EQ(yellow(over), 199);
  EXPECT_EQ(yellow(fresh), 0);
}

// The parameter of the single selected entry: 2.5 degrees typed for Modify Point Types are
// kept in radians.
TEST_F(PathmendDialogs, TheEditorStoresATypedAngleInRadians) {
  const std::string editor = "dialog-answer Pathmend Profile Configuration | ";
  const std::string saveAs = "dialog-answer Save Profile As | ";
  ASSERT_TRUE(run(editor + "6 | entry 21\n" + editor + "7 | click\n" + editor + "70 | text 2.5\n" +
                  saveAs + "4 | text Angles\n" + saveAs + "1 | click\n" + editor + "23 | click\n" +
                  editor + "2 | click\n" + "panel-item Pathmend | 19 | entry 1"))
      << qxtest::logText(host);
  std::ifstream in(appData.path() / "Brivel Graphics" / "Pathmend" / "PathmendProfiles" / "Angles",
                   std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 6u + 26u);
  EXPECT_EQ(static_cast<int>(bytes[6]), 20);
  double p1 = 0;
  std::memcpy(&p1, bytes.data() + 8, sizeof p1);
  EXPECT_EQ(p1, 2.5 * kPi / 180);
  EXPECT_EQ(p1, 0.04363323129985824);
}

}  // namespace

namespace {

// The preferences dialog from the panel menu's last entry, answered as a user would.
class PathmendPreferencesDialog : public PathmendDialogs {
 protected:
  // The menu number of "Pathmend Preferences..." (the entries before it vary).
  std::string preferencesEntry() {
    host.clearLog();
    EXPECT_TRUE(run("flyout-entries Pathmend"));
    for (const std::string& line : host.log()) {
      const size_t at = line.find("host ui: flyout 'Pathmend' ");
      if (at != std::string::npos && line.find("'Pathmend Preferences...'") != std::string::npos) {
        const size_t from = at + std::strlen("host ui: flyout 'Pathmend' ");
        return line.substr(from, line.find(' ', from) - from);
      }
    }
    ADD_FAILURE() << "no preferences entry";
    return "0";
  }
  double real(const char* key) {
    double v = NAN;
    preferences->GetRealPreference("Pathmend", key, &v);
    return v;
  }
  bool flag(const char* key) {
    HostBool v = 0;
    preferences->GetBooleanPreference("Pathmend", key, &v);
    return v != 0;
  }
  int32_t integer(const char* key) {
    int32_t v = -1;
    preferences->GetIntegerPreference("Pathmend", key, &v);
    return v;
  }
};

// OK stores what the user typed: an angle in degrees as radians, a length clamped to its
// limit, check boxes; the stored values are the ones written at shut-down. The repeat
// field is typed once its two switches are on.
TEST_F(PathmendPreferencesDialog, OKStoresTheEditedValues) {
  const std::filesystem::path shot = appData.path() / "preferences.png";
  const std::string entry = preferencesEntry();
  ASSERT_TRUE(
      run("dialog-answer Pathmend Preferences | 20 | text 0.5\n"
          "dialog-answer Pathmend Preferences | 12 | text 3\n"
          "dialog-answer Pathmend Preferences | 10 | text 0.05\n"
          "dialog-answer Pathmend Preferences | 7 | click\n"
          "dialog-answer Pathmend Preferences | 43 | click\n"
          "dialog-answer Pathmend Preferences | 44 | click\n"
          "dialog-answer Pathmend Preferences | 46 | text 1\n"
          "dialog-answer Pathmend Preferences | 1 | save " +
          shot.string() +
          "\n"
          "dialog-answer Pathmend Preferences | 1 | click\n"
          "flyout Pathmend | " +
          entry))
      << qxtest::logText(host);
  EXPECT_TRUE(std::filesystem::exists(shot));
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_NEAR(real("AxisAlignTol"), 0.5 * kPi / 180, 1e-12);
  EXPECT_EQ(real("RedundantPointTol"), 1.0) << "3 pt is clamped to the field's 1 pt";
  EXPECT_TRUE(flag("DuplicateArtPathGeometryOnly"));
  EXPECT_NEAR(real("UnneededPointTol"), 0.05, 1e-7);
  EXPECT_TRUE(flag("RerunChecksAfterFixAll"));
  EXPECT_TRUE(flag("RerunningChecksAutofixes"));
  EXPECT_EQ(integer("RerunChecksRepeatLimit"), 1);
  EXPECT_TRUE(flag("TextBoundsByOutline")) << "an untouched box keeps its value";
}

// Cancel stores nothing; Reset puts the defaults into the items (OK then stores them).
TEST_F(PathmendPreferencesDialog, CancelKeepsAndResetRestoresTheDefaults) {
  const std::string entry = preferencesEntry();
  ASSERT_TRUE(
      run("dialog-answer Pathmend Preferences | 26 | text 150\n"
          "dialog-answer Pathmend Preferences | 2 | click\n"
          "flyout Pathmend | " +
          entry));
  ASSERT_TRUE(
      run("dialog-answer Pathmend Preferences | 26 | text 150\n"
          "dialog-answer Pathmend Preferences | 31 | click\n"
          "dialog-answer Pathmend Preferences | 1 | click\n"
          "flyout Pathmend | " +
          entry));
  ASSERT_TRUE(
      run("dialog-answer Pathmend Preferences | 3 | click\n"
          "dialog-answer Pathmend Preferences | 1 | click\n"
          "flyout Pathmend | " +
          entry));
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_EQ(real("SuperSmartRemoveTol"), 20.0);
  EXPECT_TRUE(flag("RejoinDifferentDirections"));
  EXPECT_EQ(integer("RerunChecksRepeatLimit"), 3);
}

// Pointing at an item shows its information text below the clusters; pointing away shows
// the hint again (the information line's pixels against the dialog's first picture).
TEST_F(PathmendPreferencesDialog, PointingAtAnItemShowsItsInformation) {
  const std::string entry = preferencesEntry();
  const std::filesystem::path idle = appData.path() / "idle.png",
                              over = appData.path() / "over.png",
                              away = appData.path() / "away.png";
  ASSERT_TRUE(run("dialog-answer Pathmend Preferences | 1 | save " + idle.string() +
                  "\ndialog-answer Pathmend Preferences | 42 | hover 5 5\n"
                  "dialog-answer Pathmend Preferences | 1 | save " +
                  over.string() +
                  "\ndialog-answer Pathmend Preferences | 91 | hover 5 5\n"
                  "dialog-answer Pathmend Preferences | 1 | save " +
                  away.string() +
                  "\ndialog-answer Pathmend Preferences | 2 | click\n"
                  "flyout Pathmend | " +
                  entry));
  // Pixels that differ from the idle picture in the information line (the dialog's lowest
  // 110 rows but the buttons' 50).
  auto differing = [&](const std::filesystem::path& file) {
    cairo_surface_t* a = cairo_image_surface_create_from_png(idle.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(file.c_str());
    int n = -1;
    if (cairo_surface_status(a) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_status(b) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_height(a) == cairo_image_surface_get_height(b)) {
      n = 0;
      const int h = cairo_image_surface_get_height(a), w = cairo_image_surface_get_width(a);
      const int stride = cairo_image_surface_get_stride(a);
      const unsigned char *pa = cairo_image_surface_get_data(a),
                          *pb = cairo_image_surface_get_data(b);
      for (int y = h - 110; y < h - 50; ++y)
        n += std::memcmp(pa + y * stride, pb + y * stride, static_cast<size_t>(w) * 4) != 0;
    }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return n;
  };
  EXPECT_GT(differing(over), 3) << "rows of the check box's information text";
  EXPECT_EQ(differing(away), 0) << "the hint again";
}

// Every item from 3 to 48 that the user can point at has its text; the labels share their
// fields' texts.
TEST(PathmendPreferenceInfo, TextsByItem) {
  for (int32_t item = 3; item <= 48; ++item)
    EXPECT_NE(pathmend::preferenceInfoText(item), nullptr) << item;
  EXPECT_EQ(pathmend::preferenceInfoText(2), nullptr);
  EXPECT_EQ(pathmend::preferenceInfoText(81), nullptr);
  EXPECT_STREQ(pathmend::preferenceInfoText(9), pathmend::preferenceInfoText(10));
  EXPECT_STREQ(pathmend::preferenceInfoText(45), pathmend::preferenceInfoText(47));
  EXPECT_STREQ(pathmend::preferenceInfoText(3), "Resets all values to their defaults.");
}

}  // namespace

namespace {

// The fonts of the document's text frames, one list a frame, characters in order.
std::vector<std::vector<int>> frameFonts() {
  namespace doc = qxhost::doc;
  doc::Model& m = doc::Model::current();
  std::vector<std::vector<int>> out;
  for (doc::ArtRef a :
       m.matching(m.currentDocument(),
                  {doc::MatchSpec{static_cast<int16_t>(doc::ArtType::TextFrame), 0, 0}})) {
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, a, s), 0);
    std::vector<int> fonts;
    for (const auto& c : s.features) fonts.push_back(c.font);
    out.push_back(fonts);
  }
  return out;
}

}  // namespace

// Button 4 with Alt: the dialog's popup lists the host's fonts in their order; the one
// chosen replaces the missing font of every character that had it, and undo brings the
// missing font back. Cancel replaces nothing.
TEST_F(PathmendDialogs, AltClickedReplaceMissingFontsSetsTheChosenFont) {
  namespace doc = qxhost::doc;
  doc::Model& m = doc::Model::current();
  ASSERT_TRUE(run("text ab point 20 300 size 20 : abc\ntext cd point 20 200 size 20 : de"));
  const int sans = qxhost::text::fontIndex("DejaVuSans");
  const int bold = qxhost::text::fontIndex("DejaVuSans-Bold");
  ASSERT_GE(bold, 0);
  const int lost = qxhost::text::missingFont("Quillmark Grotesk");
  auto frames = m.matching(m.currentDocument(),
                           {doc::MatchSpec{static_cast<int16_t>(doc::ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(frames.size(), 2u);
  for (doc::ArtRef a : frames) {
    qxhost::text::Story s;
    ASSERT_EQ(qxhost::text::story(m, a, s), 0);
    for (size_t i = 0; i < s.features.size(); ++i) s.features[i].font = i == 1 ? sans : lost;
    ASSERT_EQ(qxhost::text::setStory(m, a, s), 0);
  }
  const auto before = frameFonts();
  const std::string title = "dialog-answer Replace All Missing Fonts | ";
  // Popup rows are the host's fonts in list order (entries count from 1).
  const std::string choose = title + "4 | entry " + std::to_string(bold + 1) + "\n";
  ASSERT_TRUE(run(choose + title + "2 | click\npanel-item Pathmend | 4 | click alt"))
      << qxtest::logText(host);
  EXPECT_EQ(frameFonts(), before);
  ASSERT_TRUE(run(choose + title + "1 | click\npanel-item Pathmend | 4 | click alt"))
      << qxtest::logText(host);
  const auto after = frameFonts();
  ASSERT_EQ(after.size(), 2u);
  for (size_t f = 0; f < after.size(); ++f) {
    ASSERT_EQ(after[f].size(), before[f].size());
    for (size_t i = 0; i < after[f].size(); ++i) EXPECT_EQ(after[f][i], i == 1 ? sans : bold);
  }
  ASSERT_TRUE(run("undo"));
  EXPECT_EQ(frameFonts(), before);
}
