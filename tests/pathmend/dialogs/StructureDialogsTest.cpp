// Completely Ungroup's options and warning and Remove All Brivel Graphics Active Content's
// caution and confirmation, worked through the panel menu of the module beside the core
// module in the headless host as a user would; the drawing read back afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Actions.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

// The panel menu's entries as the flyout numbers them (from 1).
constexpr int kUngroupEntry = 30, kOpacityMasksEntry = 31, kActiveContentEntry = 35;

class PathmendStructureDialogs : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    preferences = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    preferences->PutBooleanPreference("Pathmend", "BrivelProfilesWritten", 1);
    beforeStart();
    openDocument("structure", 400, 400);
    ASSERT_NE(host.load(QXHUB_MODULE), nullptr);
    ASSERT_NE(host.load(PATHMEND_MODULE), nullptr);
    loadMore();
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    ASSERT_TRUE(run("menu Pathmend Panel Menu Item"));
    art = acquire<HostArtSuite>();
    masks = acquire<HostMaskSuite>();
    host.watchBroadcasts([this](const std::string& type, void*) { broadcasts.push_back(type); });
  }
  virtual void beforeStart() {}
  virtual void loadMore() {}
  void TearDown() override {
    host.watchBroadcasts(nullptr);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::fx::reset();
    qxhost::doc::Model::current().clear();
  }
  bool run(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    const bool ok = sc.run(host, lines);
    EXPECT_TRUE(qxhost::ui::takeModalFailures().empty()) << lines;
    return ok;
  }
  std::string flyout(int entry, const char* keys = "") {
    return "flyout Pathmend | " + std::to_string(entry) + keys + "\n";
  }
  std::string resultIs(const std::string& text) {
    return "expect-panel-text Pathmend | 29 | " + text + "\n";
  }
  bool exists(HostArtHandle a) { return art->ValidArt(a, 1) != 0; }
  // A group of two squares, with an opacity mask when `masked` (a look of its own).
  HostArtHandle group(double x, bool masked) {
    const HostArtHandle g = newArt(hostart::kGroup);
    newSquare(x, 0, 10, g);
    newSquare(x + 20, 0, 10, g);
    if (masked) EXPECT_EQ(masks->CreateMask(g), 0);
    return g;
  }
  std::string logged(const std::string& needle) {
    const std::string text = qxtest::logText(host);
    const size_t at = text.rfind(needle);
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
  }

  qxtest::OwnAppData appData;
  const HostPreferenceSuite* preferences = nullptr;
  const HostArtSuite* art = nullptr;
  const HostMaskSuite* masks = nullptr;
  std::vector<std::string> broadcasts;
};

const std::string kUngroup = "dialog-answer Completely Ungroup | ";

// The warning's three answers: Cancel changes nothing and shows no new text; Skip keeps the
// masked group; Ungroup Them Anyway dissolves it and says the effects are lost.
TEST_F(PathmendStructureDialogs, CompletelyUngroupAsksAboutGroupsWithALook) {
  const HostArtHandle plain = group(0, false), masked = group(100, true);
  ASSERT_TRUE(run(kUngroup + "1 | click\n" + kUngroup + "2 | click\n" + flyout(kUngroupEntry)));
  EXPECT_TRUE(exists(plain) && exists(masked));
  ASSERT_TRUE(run(kUngroup + "1 | click\n" + kUngroup + "1 | click\n" + flyout(kUngroupEntry) +
                  resultIs("1 group removed")));
  EXPECT_FALSE(exists(plain));
  EXPECT_TRUE(exists(masked));
  ASSERT_TRUE(run(kUngroup + "1 | click\n" + kUngroup + "3 | click\n" + flyout(kUngroupEntry) +
                  resultIs("1 group removed (effects lost)")));
  EXPECT_FALSE(exists(masked));
}

// The options dialog: Remove Clipping Paths follows Include Clip Groups, its tips read as
// written, OK keeps the ticks for the next run (Shift runs with them without asking), and
// with the warning switched off nothing asks.
TEST_F(PathmendStructureDialogs, UngroupOptionsAreKept) {
  const HostArtHandle masked = group(0, true);
  ASSERT_TRUE(run(kUngroup + "4 | log\n" + kUngroup + "3 | click\n" + kUngroup + "4 | log\n" +
                  kUngroup + "5 | click\n" + kUngroup + "1 | click\n" + flyout(kUngroupEntry) +
                  resultIs("1 group removed (effects lost)")));
  EXPECT_FALSE(exists(masked));
  const HostArtHandle again = group(100, true);
  // No dialog is answered: one waiting would fail the run.
  ASSERT_TRUE(run(flyout(kUngroupEntry, " | shift") + resultIs("1 group removed (effects lost)")));
  EXPECT_FALSE(exists(again));
  // Cancel in the options leaves the stored ones and the drawing.
  const HostArtHandle kept = group(200, false);
  ASSERT_TRUE(run(kUngroup + "5 | click\n" + kUngroup + "2 | click\n" + flyout(kUngroupEntry)));
  EXPECT_TRUE(exists(kept));
  ASSERT_TRUE(run(kUngroup + "5 | log\n" + kUngroup + "2 | click\n" + flyout(kUngroupEntry)));
  EXPECT_NE(logged("item 5").find("Warn If Group Effects Would Be Lost"), std::string::npos);
}

// Remove Opacity Masks from the menu works on the selection.
TEST_F(PathmendStructureDialogs, OpacityMasksOfTheSelectionFromTheMenu) {
  const HostArtHandle a = newSquare(0, 0, 10);
  ASSERT_EQ(masks->CreateMask(a), 0);
  ASSERT_EQ(art->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  ASSERT_TRUE(run(flyout(kOpacityMasksEntry) + resultIs("1 opacity mask removed")));
  HostMaskRef mask = nullptr;
  EXPECT_TRUE(masks->GetMask(a, &mask) != 0 || mask == nullptr);
}

// With no group to ungroup the command only says so and records nothing; Remove Opacity
// Masks records itself even when it found nothing; a run that ungroups is recorded.
TEST_F(PathmendStructureDialogs, AnUngroupThatFindsNoGroupIsNotRecorded) {
  newSquare(0, 0, 10);
  qxhost::actions::clearRecorded();
  qxhost::actions::setRecording(true);
  ASSERT_TRUE(run(flyout(kUngroupEntry, " | shift") + resultIs("No groups found")));
  EXPECT_TRUE(qxhost::actions::recorded().empty());
  ASSERT_TRUE(run(flyout(kOpacityMasksEntry) + resultIs("No opacity masks found")));
  group(100, false);
  ASSERT_TRUE(run(flyout(kUngroupEntry, " | shift") + resultIs("1 group removed")));
  qxhost::actions::setRecording(false);
  std::vector<std::string> events;
  for (const qxhost::actions::Recorded& r : qxhost::actions::recorded()) events.push_back(r.event);
  qxhost::actions::clearRecorded();
  EXPECT_EQ(events, (std::vector<std::string>{"brivel_pmd_removeopacitymasks",
                                              "brivel_pmd_completelyungroup"}));
}

// Once the morph figures product answers with major version 3, the menu gains "Convert to
// Morph Figures" at position 31 and the entries after it move down by one, each still
// running its own command. Choosing it broadcasts the request with no data, records action
// code 24, and playing that action back broadcasts the request again.
TEST_F(PathmendStructureDialogs, MorphFiguresEntryBroadcastsTheRequestAndIsRecorded) {
  std::vector<void*> requestData;
  host.watchBroadcasts([this, &requestData](const std::string& type, void* data) {
    broadcasts.push_back(type);
    if (type == "Brivel Convert To MF Notifier") requestData.push_back(data);
  });
  const auto requests = [&] {
    return std::count(broadcasts.begin(), broadcasts.end(), "Brivel Convert To MF Notifier");
  };
  char reply[] = "3.0.1";
  host.broadcast("Brivel NCVersionReply v2 Notifier", reply);
  ASSERT_TRUE(run("flyout-entries Pathmend"));
  const auto entry = [&](int n) { return logged("flyout 'Pathmend' " + std::to_string(n) + " '"); };
  EXPECT_NE(entry(31).find("'Remove Opacity Masks'"), std::string::npos) << entry(31);
  EXPECT_NE(entry(32).find("'Convert to Morph Figures'"), std::string::npos) << entry(32);
  EXPECT_NE(entry(34).find("'Flush Font Data Cache'"), std::string::npos) << entry(34);
  EXPECT_NE(entry(36).find("'Remove All Brivel Graphics Active Content...'"), std::string::npos);
  EXPECT_NE(entry(40).find("'Pathmend Preferences...'"), std::string::npos) << entry(40);
  EXPECT_EQ(entry(41), "");

  const HostArtHandle a = newSquare(0, 0, 10);
  ASSERT_EQ(masks->CreateMask(a), 0);
  ASSERT_EQ(art->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  qxhost::actions::clearRecorded();
  qxhost::actions::setRecording(true);
  ASSERT_TRUE(run(flyout(kOpacityMasksEntry) + resultIs("1 opacity mask removed")));
  EXPECT_EQ(requests(), 0);
  ASSERT_TRUE(run(flyout(kOpacityMasksEntry + 1)));
  EXPECT_EQ(requests(), 1);
  EXPECT_EQ(requestData, std::vector<void*>{nullptr});
  qxhost::actions::setRecording(false);
  std::vector<std::string> events;
  for (const qxhost::actions::Recorded& r : qxhost::actions::recorded()) events.push_back(r.event);
  EXPECT_EQ(events, (std::vector<std::string>{"brivel_pmd_removeopacitymasks",
                                              "brivel_pmd_converttomorphfigures"}));
  EXPECT_EQ(qxhost::actions::playRecorded(), 0);
  qxhost::actions::clearRecorded();
  EXPECT_EQ(requests(), 2);
  EXPECT_EQ(requestData, (std::vector<void*>{nullptr, nullptr}));

  // The active content entry, one further down, still opens its caution.
  const std::string caution = "dialog-answer Remove All Brivel Graphics Active Content | ";
  ASSERT_TRUE(
      run(caution + "4 | log\n" + caution + "2 | click\n" + flyout(kActiveContentEntry + 1)));
  EXPECT_NE(logged("item 4: ").find("Caution: This operation"), std::string::npos);
  EXPECT_EQ(requests(), 2);
}

const std::string kCaution = "dialog-answer Remove All Brivel Graphics Active Content | ";
const std::string kConfirm = "dialog-answer Pathmend Remove QX Active Content | ";

// Beside Vestora, whose Offset runs as a live effect of the maker's own.
class PathmendBesideVestora : public PathmendStructureDialogs {
 protected:
  void loadMore() override { ASSERT_NE(host.load(VESTORA_MODULE), nullptr); }
  static qxhost::doc::ArtRef ref(HostArtHandle a) {
    return qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(a));
  }
};

// The Offset applied through its panel is a running effect with three copies; removing the
// active content leaves the square without it and its copies as plain paths in its place,
// none carrying the offset's note; the confirmation says something was removed.
TEST_F(PathmendBesideVestora, RemovingActiveContentExpandsARunningOffset) {
  const auto* paths = acquire<HostPathStyleSuite>();
  const HostArtHandle square = newSquare(100, 100, 40);
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill.color.kind = colorkind::kThree;
  style.fill.color.c.three = {0.3, 0.4, 0.6};
  ASSERT_EQ(paths->SetPathStyle(square, &style), 0);
  const auto* unicode =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostUnicodeString name = nullptr;
  ASSERT_EQ(unicode->NewFromUTF8("ringed", -1, &name), 0);
  ASSERT_EQ(art->SetArtName(square, name), 0);
  unicode->Dispose(name);
  ASSERT_TRUE(
      run("preference BrivelToolWarningShown true\nmenu QX Offset Panel Menu Item\n"
          "select ringed\nidle 100\npanel-item QX Offset | 14 | text 3\n"
          "panel-item QX Offset | 2 | text 6 pt\npanel-item QX Offset | 43 | click\n"
          "deselect\n"));
  const auto effectNames = [&] {
    std::vector<std::string> names;
    for (const qxhost::fx::Instance& in : qxhost::fx::instances(ref(square)))
      names.push_back(in.name);
    return names;
  };
  ASSERT_EQ(effectNames().size(), 1u) << qxtest::logText(host);
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(art->GetLayerOfArt(square, &layer), 0);
  const auto pathsAround = [&] {
    // Every path of the layer whose bounds hold the square's middle, the square included.
    int count = 0;
    HostArtHandle top = nullptr;
    EXPECT_EQ(art->GetFirstArtOfLayer(layer, &top), 0);
    std::vector<HostArtHandle> todo{top};
    while (!todo.empty()) {
      const HostArtHandle a = todo.back();
      todo.pop_back();
      HostArtHandle c = nullptr;
      for (art->GetArtFirstChild(a, &c); c != nullptr;) {
        todo.push_back(c);
        HostArtHandle next = nullptr;
        art->GetArtSibling(c, &next);
        c = next;
      }
      int16_t type = 0;
      HostRealRect r{};
      if (art->GetArtType(a, &type) != 0 || type != hostart::kPath ||
          art->GetArtBounds(a, &r) != 0 || !(r.left <= 120 && r.right >= 120))
        continue;
      HostUnicodeString s = nullptr;
      EXPECT_EQ(unicode->NewFromUTF8("", 0, &s), 0);
      const char16_t* text = nullptr;
      int32_t length = 0;
      if (art->GetNote(a, s) == 0 && unicode->GetUTF16(s, &text, &length) == 0 && length > 0)
        ADD_FAILURE() << "a path keeps a note of " << length << " units";
      unicode->Dispose(s);
      ++count;
    }
    return count;
  };
  EXPECT_EQ(pathsAround(), 1);
  ASSERT_TRUE(run(kCaution + "1 | click\n" + kConfirm + "4 | log\n" + kConfirm + "1 | click\n" +
                  flyout(kActiveContentEntry)));
  EXPECT_NE(logged("item 4: ").find("All Brivel Graphics active content has been removed"),
            std::string::npos);
  if (exists(square)) EXPECT_TRUE(effectNames().empty());
  // The three offset rings and the square they were made around.
  EXPECT_EQ(pathsAround(), 4);
}

// Cancel at the caution changes nothing; Proceed clears the marks of locked art too and
// says so; a second run finds nothing and says that; the mirror axes' notice goes out only
// when a mirror layer was flattened.
TEST_F(PathmendStructureDialogs, ActiveContentWithItsCautionAndConfirmation) {
  const auto* unicode =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  const auto* dictionaries = acquire<HostDictionarySuite>();
  const auto* counted = acquire<HostCountedObjectSuite>();
  const HostArtHandle offset = newSquare(0, 0, 10);
  HostUnicodeString note = nullptr;
  ASSERT_EQ(unicode->NewFromUTF8("QXVE1Offset", -1, &note), 0);
  ASSERT_EQ(art->SetNote(offset, note), 0);
  unicode->Dispose(note);
  ASSERT_EQ(art->SetArtUserAttr(offset, hostart::kLocked, hostart::kLocked), 0);
  HostLayerHandle layer = nullptr;
  HostArtHandle layerArt = nullptr;
  ASSERT_EQ(art->GetLayerOfArt(offset, &layer), 0);
  ASSERT_EQ(art->GetFirstArtOfLayer(layer, &layerArt), 0);
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(art->GetDictionary(layerArt, &d), 0);
  ASSERT_EQ(dictionaries->SetBooleanEntry(d, dictionaries->Key("ReflectaRF"), 1), 0);
  counted->Release(d);
  const auto noteText = [&] {
    HostUnicodeString s = nullptr;
    EXPECT_EQ(unicode->NewFromUTF8("", 0, &s), 0);
    const char16_t* text = nullptr;
    int32_t length = 0;
    std::string out;
    if (art->GetNote(offset, s) == 0 && unicode->GetUTF16(s, &text, &length) == 0)
      for (int32_t i = 0; i < length; ++i) out.push_back(static_cast<char>(text[i]));
    unicode->Dispose(s);
    return out;
  };

  ASSERT_TRUE(run(kCaution + "2 | click\n" + flyout(kActiveContentEntry)));
  EXPECT_EQ(noteText(), "QXVE1Offset");
  ASSERT_TRUE(run(kCaution + "1 | click\n" + kConfirm + "4 | log\n" + kConfirm + "1 | click\n" +
                  flyout(kActiveContentEntry)));
  EXPECT_EQ(noteText(), "");
  EXPECT_NE(logged("item 4: ").find("All Brivel Graphics active content has been removed"),
            std::string::npos);
  EXPECT_EQ(std::count(broadcasts.begin(), broadcasts.end(), "Brivel PMD Remove Mirror Axes"), 1);
  int32_t attr = 0;
  ASSERT_EQ(art->GetArtUserAttr(offset, hostart::kLocked, &attr), 0);
  EXPECT_NE(attr, 0) << "the layers and the art stay as locked as they were";

  ASSERT_TRUE(run(kCaution + "1 | click\n" + kConfirm + "4 | log\n" + kConfirm + "1 | click\n" +
                  flyout(kActiveContentEntry)));
  EXPECT_NE(logged("item 4: ").find("No Brivel Graphics active content was found"),
            std::string::npos);
  EXPECT_EQ(std::count(broadcasts.begin(), broadcasts.end(), "Brivel PMD Remove Mirror Axes"), 1);
}

// The pause/start picture of the automatic checkup, with a timed checkup on: each click
// turns it, its tip says what the next click does.
class PathmendPauseToggle : public PathmendStructureDialogs {
 protected:
  void beforeStart() override {
    preferences->PutBooleanPreference("Pathmend", "AutoCheckupOnDelay", 1);
  }
};

TEST_F(PathmendPauseToggle, ClicksPauseAndResume) {
  const std::string tip = "expect-panel-tip Pathmend | 17 | ";
  const std::string click = "panel-item Pathmend | 17 | click\n";
  ASSERT_TRUE(run(tip + "Pause autochecking of document"));
  ASSERT_TRUE(run(click + tip + "Start autochecking of document"));
  ASSERT_TRUE(run(click + tip + "Pause autochecking of document"));
  ASSERT_TRUE(run(click));
  host.shutdownAll();
  HostBool paused = 0;
  ASSERT_EQ(preferences->GetBooleanPreference("Pathmend", "AutoCheckupPaused", &paused), 0);
  EXPECT_NE(paused, 0) << "the pause is kept at shut-down";
}

// The automatic checkup end to end: switched on for opened documents in its schedule dialog
// (as the user does it; the module keeps the schedule's switches as booleans), a drawing
// with a lone anchor opened from disk is checked at once and its results listed as the
// automatic checkup's.
TEST_F(PathmendStructureDialogs, AnOpenedDocumentIsCheckedByItself) {
  const qxtest::TempFolder folder("pathmend-autocheckup");
  const std::string drawing = (folder.path() / "stray.svg").string();
  {
    std::ofstream f(drawing);
    f << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">)"
      << R"(<path id="lone" d="M 50 50" fill="none" stroke="#000000"/>)"
      << R"(<rect id="box" x="100" y="100" width="40" height="40" fill="#4a7090"/></svg>)";
  }
  const std::string schedule = "dialog-answer Pathmend AutoCheckup Schedule | ";
  // Not yet switched on: opening lists nothing.
  EXPECT_FALSE(
      run("open " + drawing + "\nexpect-panel-text Pathmend | 22 | Auto Checkup Results:"));
  ASSERT_TRUE(run("close"));
  ASSERT_TRUE(run(schedule + "4 | click\n" + schedule + "1 | click\n" +
                  "panel-item Pathmend | 16 | click"));
  ASSERT_TRUE(run("open " + drawing + "\nexpect-panel-text Pathmend | 22 | Auto Checkup Results:"));
}

}  // namespace
