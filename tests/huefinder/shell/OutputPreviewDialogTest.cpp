// The Output Preview dialog in Huefinder.aip, worked through its items as a user would: the
// ink list's eyes (Alt solo and back, a plain click after a solo, the Spot Colors header),
// the zoom field (a typed percentage, an artboard fitted), the mode popup (no mode leaves its
// preview behind), the dim and level edits reaching the stored settings, and the coverage
// table's clipboard copies. What the dialog did is read from the document, the view and the
// clipboard while it is up, through probes the scripted answers run.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <qxwin_test.h>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/ArtSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

constexpr const char* kDialog = "Huefinder Output Preview";

// A 128-point square of CMYK 20/40/60/80 with a 64-point square of the spot colour
// "Signal" in its middle: measured at 288 ppi (512 x 512 pixels), the spot covers a
// quarter of the raster and knocks the process inks out beneath it.
constexpr const char* kDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" "
    "viewBox=\"0 0 200 200\">\n"
    "<rect id=\"sq\" x=\"36\" y=\"36\" width=\"128\" height=\"128\" fill=\"#808080\"/>\n"
    "<rect id=\"sp\" x=\"68\" y=\"68\" width=\"64\" height=\"64\" fill=\"#ff0000\"/>\n"
    "</svg>\n";

class OutputPreviewDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(HUEFINDER_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::color::addColorCommands(sc);
    layers = suite<HostLayerSuite>();
    art = suite<HostArtSuite>();
    paths = suite<HostPathStyleSuite>();
    views = suite<HostDocumentViewSuite>();
    const std::filesystem::path svg = folder.path() / "squares.svg";
    std::ofstream(svg) << kDrawing;
    play("open " + svg.string() +
         " cmyk\n"
         "custom-color Quad cmyk 0.2 0.4 0.6 0.8\n"
         "swatch Quad custom Quad\n"
         "paint sq with Quad\n"
         "custom-color Signal cmyk 0 1 0.5 0 spot\n"
         "swatch Signal custom Signal\n"
         "paint sp with Signal\n");
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    qxhost::ui::setModalProbe("look", {});
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  template <class S>
  const S* suite() {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(S::kName, S::kVersion, &p), 0) << S::kName;
    return static_cast<const S*>(p);
  }
  void play(const std::string& lines) {
    EXPECT_TRUE(sc.run(host, lines)) << qxtest::logText(host);
    for (const auto& f : sc.failures()) ADD_FAILURE() << f;
  }
  static std::string answer(int item, const std::string& action) {
    return std::string("dialog-answer ") + kDialog + " | " + std::to_string(item) + " | " + action +
           "\n";
  }
  // A press in the eye column of ink list row `row` (0 the process header).
  static std::string eye(int row, bool alt = false) {
    const std::string y = std::to_string(row * 24 + 12);
    return answer(148, "drag 8 " + y + " 8 " + y + " steps 1" + (alt ? " alt" : ""));
  }
  static std::string look() { return answer(0, "probe look"); }
  int topLayerCount() {
    int n = 0;
    HostLayerHandle l = nullptr;
    for (layers->GetFirstLayer(&l); l != nullptr; layers->GetNextLayer(l, &l)) ++n;
    return n;
  }
  // The Quick Separations overlays in the top layer: "C M Y K" as 0 (plate shown) or 2
  // (taken out) per process component, then per spot rectangle 'h' hidden or 'v' visible.
  std::string overlays() {
    HostLayerHandle top = nullptr;
    HostArtHandle group = nullptr, a = nullptr;
    if (layers->GetFirstLayer(&top) != 0 || art->GetFirstArtOfLayer(top, &group) != 0)
      return "none";
    std::string process, spots;
    for (art->GetArtFirstChild(group, &a); a != nullptr; art->GetArtSibling(a, &a)) {
      HostPathStyle style{};
      if (paths->GetPathStyle(a, &style, nullptr) != 0) continue;
      if (style.fill.color.kind == colorkind::kFour) {
        const auto& f = style.fill.color.c.four;
        for (double v : {f.cyan, f.magenta, f.yellow, f.black})
          process += v == 0 ? '0' : std::fabs(v - 0.002) < 1e-9 ? '2' : '?';
      } else if (style.fill.color.kind == colorkind::kCustom) {
        int32_t attr = 0;
        art->GetArtUserAttr(a, hostart::kHidden, &attr);
        spots += (attr & hostart::kHidden) ? 'h' : 'v';
      }
    }
    return process + " " + spots;
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder folder{"huefinder-preview-dialog"};
  qxhost::Host host;
  qxhost::Scenario sc;
  const HostLayerSuite* layers = nullptr;
  const HostArtSuite* art = nullptr;
  const HostPathStyleSuite* paths = nullptr;
  const HostDocumentViewSuite* views = nullptr;
};

// Alt on an eye shows that ink alone and Alt again brings back the eyes shown before; a
// plain click after a solo keeps the eyes as they are; the Spot Colors header hides every
// spot plate and one spot shown turns it on again.
TEST_F(OutputPreviewDialog, TheInkListsEyesHideSoloAndRestorePlates) {
  std::vector<std::string> seen;
  qxhost::ui::setModalProbe("look", [&] { seen.push_back(overlays()); });
  // Rows: 0 process header, 1-4 C M Y K, 5 spot header, 6 Signal.
  play(look() + eye(4) + look() + eye(1, true) + look() + eye(1, true) + look() + eye(1, true) +
       eye(2) + look() + eye(5) + look() + eye(6) + look() + answer(2, "click") +
       "menu Huefinder Quick Separations\n");
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "0000 h",  // everything shown
                      "0002 h",  // black hidden
                      "0222 v",  // cyan soloed: the spot is taken out too
                      "0002 h",  // Alt again: the eyes shown before
                      "0022 v",  // soloed, then magenta: the solo ends with cyan and magenta
                      "0022 v",  // the spot header off (the spot was out already)
                      "0022 h",  // Signal shown: its plate back
                  }));
}

// A typed percentage zooms the view; an artboard entry fits that artboard and centres it.
TEST_F(OutputPreviewDialog, TheZoomFieldZoomsAndFitsTheSecondArtboard) {
  const HostArtboardSuite* boards = suite<HostArtboardSuite>();
  HostArtboardList list = nullptr;
  ASSERT_EQ(boards->GetArtboardList(&list), 0);
  HostArtboardProperties props = nullptr;
  ASSERT_EQ(boards->Init(&props), 0);
  const HostRealRect second{300, 400, 700, 200};  // 400 x 200 points
  ASSERT_EQ(boards->SetPosition(props, &second), 0);
  int32_t index = -1;
  ASSERT_EQ(boards->AddNew(list, props, &index), 0);
  boards->Dispose(props);
  boards->ReleaseArtboardList(list);

  double zoom = 0, expected = 0;
  HostRealPoint centre{};
  const auto readView = [&] {
    views->GetDocumentViewZoom(nullptr, &zoom);
    views->GetDocumentViewCenter(nullptr, &centre);
  };
  qxhost::ui::setModalProbe("look", readView);
  // The fit by hand: the view's pixels over the artboard's points, cut to hundredths.
  qxhost::ui::setModalProbe("fit", [&] {
    readView();
    HostRealRect b{};
    views->GetDocumentViewBounds(nullptr, &b);
    const double w = std::fabs(b.right - b.left) * zoom, h = std::fabs(b.top - b.bottom) * zoom;
    expected = std::floor(std::min(w / 400, h / 200) * 100) / 100;
  });
  play(answer(54, "text 90") + look() + answer(2, "click") + "menu Huefinder Ink Coverage\n");
  EXPECT_DOUBLE_EQ(zoom, 0.9);
  play(answer(0, "probe fit") + answer(54, "text Artboard 2") + look() + answer(2, "click") +
       "menu Huefinder Ink Coverage\n");
  qxhost::ui::setModalProbe("fit", {});
  EXPECT_GT(expected, 0);
  EXPECT_NEAR(zoom, expected, 1e-6);
  EXPECT_EQ(centre.h, 500);
  EXPECT_EQ(centre.v, 300);
}

// Each mode's preview replaces the one before: the plates' overlay layer, the heat map's
// layer and the overprint colours never stay past a mode change, nor past Done.
TEST_F(OutputPreviewDialog, SwitchingModesLeavesNoEarlierPreviewBehind) {
  const int before = topLayerCount();
  std::vector<int> counts;
  std::vector<std::string> overlaysSeen;
  qxhost::ui::setModalProbe("look", [&] {
    counts.push_back(topLayerCount());
    overlaysSeen.push_back(overlays());
  });
  // From Overprint to Quick Separations (a layer of overlays), Ink Coverage (a heat-map
  // layer) and back to Overprint.
  play(look() + answer(4, "entry 1") + look() + answer(4, "entry 3") + look() +
       answer(4, "entry 2") + look() + answer(2, "click") + "menu Huefinder Overprint Preview\n");
  EXPECT_EQ(counts, (std::vector<int>{before, before + 1, before + 1, before}));
  EXPECT_EQ(overlaysSeen[1], "0000 h");
  EXPECT_NE(overlaysSeen[2], "0000 h") << "the heat map, not the overlays, on top";
  EXPECT_EQ(topLayerCount(), before);
}

// The dim and a level edit reach the settings stored when the dialog closes.
TEST_F(OutputPreviewDialog, DimAndLevelEditsAreStored) {
  play(answer(4, "entry 2") + answer(156, "text 25") + answer(4, "entry 3") +
       answer(111, "text 280") + answer(2, "click") + "menu Huefinder Ink Coverage\n");
  const void* found = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite("AI Preference Suite", 7, &found), 0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(found);
  double dim = 0, level = 0;
  ASSERT_EQ(prefs->GetRealPreference("Huefinder Output Preview", "overprintDim", &dim), 0);
  EXPECT_EQ(dim, 0.25);
  ASSERT_EQ(prefs->GetRealPreference("Huefinder Output Preview", "inkLevel1", &level), 0);
  EXPECT_EQ(level, static_cast<double>(2.8f));
}

// The copy menu's six variants on the clipboard: percentages of the raster (a quarter is spot,
// knocking out three quarters' process ink), areas in square inches of (128/72)^2 in² whole.
TEST_F(OutputPreviewDialog, TheCopyMenuPutsTheCoverageTableOnTheClipboard) {
  std::vector<std::u16string> copied;
  qxhost::ui::setModalProbe("look", [&] {
    std::u16string text;
    if (OpenClipboard(nullptr)) {
      if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* t = static_cast<const char16_t*>(GlobalLock(h))) text = t;
        GlobalUnlock(h);
      }
      CloseClipboard();
    }
    copied.push_back(text);
  });
  play(answer(140, "choose 1") + look() + answer(140, "choose 2") + look() +
       answer(140, "choose 4") + look() + answer(140, "choose 6") + look() +
       answer(140, "choose 3") + look() + answer(140, "choose 5") + look() + answer(2, "click") +
       "menu Huefinder Ink Coverage\n");
  ASSERT_EQ(copied.size(), 6u);
  EXPECT_EQ(copied[0],
            u"Process Cyan\t15.0%\t0.5 in²\r\nProcess Magenta\t30.0%\t0.9 in²\r\n"
            u"Process Yellow\t45.0%\t1.4 in²\r\nProcess Black\t60.0%\t1.9 in²\r\n"
            u"Signal\t25.0%\t0.8 in²\r\n");
  EXPECT_EQ(copied[1],
            u"Process Cyan\t15.0\t0.5\r\nProcess Magenta\t30.0\t0.9\r\n"
            u"Process Yellow\t45.0\t1.4\r\nProcess Black\t60.0\t1.9\r\nSignal\t25.0\t0.8\r\n");
  EXPECT_EQ(copied[2],
            u"Process Cyan\t15.0\r\nProcess Magenta\t30.0\r\nProcess Yellow\t45.0\r\n"
            u"Process Black\t60.0\r\nSignal\t25.0\r\n");
  EXPECT_EQ(copied[3],
            u"Process Cyan\t0.5\r\nProcess Magenta\t0.9\r\nProcess Yellow\t1.4\r\n"
            u"Process Black\t1.9\r\nSignal\t0.8\r\n");
  EXPECT_EQ(copied[4],
            u"Process Cyan\t15.0%\r\nProcess Magenta\t30.0%\r\nProcess Yellow\t45.0%\r\n"
            u"Process Black\t60.0%\r\nSignal\t25.0%\r\n");
  EXPECT_EQ(copied[5],
            u"Process Cyan\t0.5 in²\r\nProcess Magenta\t0.9 in²\r\nProcess Yellow\t1.4 in²\r\n"
            u"Process Black\t1.9 in²\r\nSignal\t0.8 in²\r\n");
}

// Control+C while the coverage table is shown: all of it, without percentages under Shift,
// without units under Alt, also with the coverage list focused; a press within a tick of the last
// copy, and a press while the table is hidden, leave the clipboard alone.
TEST_F(OutputPreviewDialog, ControlCCopiesTheTableOncePerPress) {
  const auto clipboard = [] {
    std::u16string text;
    if (OpenClipboard(nullptr)) {
      if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* t = static_cast<const char16_t*>(GlobalLock(h))) text = t;
        GlobalUnlock(h);
      }
      CloseClipboard();
    }
    return text;
  };
  const auto mark = [] {  // a text of our own on the clipboard
    HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(m), u"-", 4);
    GlobalUnlock(m);
    ASSERT_TRUE(OpenClipboard(GetActiveWindow()));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, m);
    CloseClipboard();
  };
  struct Press {
    int64_t ticks;  // the clock advanced before the press
    bool shift, alt;
    bool toList = false;  // pressed with the coverage list focused (item 136)
  };
  std::vector<std::u16string> copied;
  const auto press = [&](const Press& k) {
    qxhost::app::advanceClock(k.ticks);
    mark();
    HWND dialog = GetActiveWindow();
    ASSERT_NE(dialog, nullptr);
    HWND target = dialog;
    if (k.toList) {
      target = GetDlgItem(dialog, 136);
      ASSERT_NE(target, nullptr);
      SetFocus(target);
      ASSERT_EQ(GetFocus(), target);
    }
    qxwinSetKeyState(VK_CONTROL, TRUE);
    if (k.shift) qxwinSetKeyState(VK_SHIFT, TRUE);
    if (k.alt) qxwinSetKeyState(VK_MENU, TRUE);
    SendMessageW(target, WM_KEYDOWN, 'C', 1);
    qxwinSetKeyState(VK_CONTROL, FALSE);
    qxwinSetKeyState(VK_SHIFT, FALSE);
    qxwinSetKeyState(VK_MENU, FALSE);
    copied.push_back(clipboard());
  };
  qxhost::ui::setModalProbe("keys", [&] {
    for (const Press& k : {Press{10, false, false}, Press{0, false, false}, Press{1, false, false},
                           Press{2, true, false}, Press{2, false, true}, Press{5, true, true},
                           Press{5, false, false, true}})
      press(k);
  });
  qxhost::ui::setModalProbe("hidden", [&] { press({5, false, false}); });
  play(answer(0, "probe keys") + answer(4, "entry 2") + answer(0, "probe hidden") +
       answer(2, "click") + "menu Huefinder Ink Coverage\n");
  qxhost::ui::setModalProbe("keys", {});
  qxhost::ui::setModalProbe("hidden", {});
  // The expected texts: the measured squares' shares and areas worked by hand (see the copy
  // menu's test).
  const std::u16string all =
      u"Process Cyan\t15.0%\t0.5 in²\r\nProcess Magenta\t30.0%\t0.9 in²\r\n"
      u"Process Yellow\t45.0%\t1.4 in²\r\nProcess Black\t60.0%\t1.9 in²\r\n"
      u"Signal\t25.0%\t0.8 in²\r\n";
  ASSERT_EQ(copied.size(), 8u);
  EXPECT_EQ(copied[0], all);
  EXPECT_EQ(copied[1], u"-") << "the same tick";
  EXPECT_EQ(copied[2], u"-") << "one tick later";
  EXPECT_EQ(copied[3],
            u"Process Cyan\t0.5 in²\r\nProcess Magenta\t0.9 in²\r\nProcess Yellow\t1.4 in²\r\n"
            u"Process Black\t1.9 in²\r\nSignal\t0.8 in²\r\n");
  EXPECT_EQ(copied[4],
            u"Process Cyan\t15.0\t0.5\r\nProcess Magenta\t30.0\t0.9\r\n"
            u"Process Yellow\t45.0\t1.4\r\nProcess Black\t60.0\t1.9\r\nSignal\t25.0\t0.8\r\n");
  EXPECT_EQ(copied[5],
            u"Process Cyan\t0.5\r\nProcess Magenta\t0.9\r\nProcess Yellow\t1.4\r\n"
            u"Process Black\t1.9\r\nSignal\t0.8\r\n");
  EXPECT_EQ(copied[6], all) << "the list focused";
  EXPECT_EQ(copied[7], u"-") << "the table is hidden in Overprint";
}

// The preset folder below the test's own application-data folder.
std::filesystem::path presetFolder(const qxtest::OwnAppData& appData) {
  return appData.path() / "Brivel Graphics" / "Huefinder" / "Presets" / "Ink Coverage";
}

std::vector<uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

// A level as the file holds it: big-endian single precision.
std::vector<uint8_t> floatBE(float v) {
  uint32_t u = 0;
  std::memcpy(&u, &v, 4);
  return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
}

// The first dialog makes the preset folder with the nine built-ins; the menu lists them
// after Save, Manage and the separator in the folder's order, and choosing one loads its
// levels (stored as the settings when the dialog closes).
TEST_F(OutputPreviewDialog, ThePresetsMenuListsTheBuiltInsAndLoadsOne) {
  play(answer(2, "click") + "menu Huefinder Ink Coverage\n");
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(presetFolder(appData), ec))
    names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 9u);
  const auto at = std::find(names.begin(), names.end(), "Separations (-).HUE");
  ASSERT_NE(at, names.end());
  const int entry = static_cast<int>(at - names.begin()) + 4;
  play(answer(100, "choose " + std::to_string(entry)) + answer(2, "click") +
       "menu Huefinder Ink Coverage\n");
  const void* found = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite("AI Preference Suite", 7, &found), 0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(found);
  const double levels[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    double v = 0;
    ASSERT_EQ(prefs->GetRealPreference("Huefinder Output Preview",
                                       ("inkLevel" + std::to_string(i)).c_str(), &v),
              0);
    EXPECT_EQ(v, levels[i]) << i;
  }
  HostBool blend = 0;
  ASSERT_EQ(prefs->GetBooleanPreference("Huefinder Output Preview", "inkBlend", &blend), 0);
  EXPECT_EQ(blend, 1);
}

// Save Preset proposes the first free "Untitled Preset %u" from the count + 1 on, writes the
// 216-byte file, asks before replacing a preset (No keeps it, Yes replaces it), and refuses
// a name that would leave the folder.
TEST_F(OutputPreviewDialog, SavePresetProposesAsksBeforeReplacingAndRefusesUnsafeNames) {
  const std::string save = answer(100, "choose 1");
  const std::string named = "dialog-answer Huefinder Save Preset | 3 | log\n";
  const std::string ok = "dialog-answer Huefinder Save Preset | 1 | click\n";
  play(save + named + ok + answer(2, "click") + "menu Huefinder Ink Coverage\n");
  EXPECT_EQ(qxtest::logCount(host, "dialog 'Huefinder Save Preset' item 3: Untitled Preset 10"), 1);
  const std::filesystem::path file = presetFolder(appData) / "Untitled Preset 10.HUE";
  std::vector<uint8_t> bytes = bytesOf(file);
  ASSERT_EQ(bytes.size(), 216u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<uint8_t>{0, 1, 0, 2}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 20), floatBE(2.5f));

  // The first level at 200 %, saved under the same name: No keeps the file, Yes replaces it.
  const std::string again = answer(106, "text 200") + save +
                            "dialog-answer Huefinder Save Preset | 3 | text Untitled Preset 10\n" +
                            ok;
  qxhost::ui::setQuestionAnswer(0);
  play(again + answer(2, "click") + "menu Huefinder Ink Coverage\n");
  bytes = bytesOf(file);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 20), floatBE(2.5f));
  qxhost::ui::setQuestionAnswer(1);
  play(again + answer(2, "click") + "menu Huefinder Ink Coverage\n");
  bytes = bytesOf(file);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 20), floatBE(2.0f));

  // A name with a path in it is refused with an alert; nothing is written anywhere.
  const size_t alertsBefore = qxhost::ui::alerts().size();
  play(save + "dialog-answer Huefinder Save Preset | 3 | text ../Escaped\n" + ok +
       answer(2, "click") + "menu Huefinder Ink Coverage\n");
  EXPECT_EQ(qxhost::ui::alerts().size(), alertsBefore + 1);
  EXPECT_FALSE(std::filesystem::exists(presetFolder(appData).parent_path() / "Escaped.HUE"));
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(presetFolder(appData))) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 10u);
}

// Manage Presets: an entry deleted, then one below it renamed (the entries keep their
// presets' places, so the rename reaches the right file); a rename onto a name another
// preset has is refused with an alert and both files stay.
TEST_F(OutputPreviewDialog, ManagePresetsDeletesAndRenamesTheRightFiles) {
  play(answer(2, "click") + "menu Huefinder Ink Coverage\n");
  const std::filesystem::path folder = presetFolder(appData);
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 9u);
  const std::vector<uint8_t> fourth = bytesOf(files[3]);
  const std::string manage = "dialog-answer Huefinder Manage Presets | ";
  // The second entry deleted; the fourth preset is the third entry then.
  play(answer(100, "choose 2") + manage + "3 | entry 2\n" + manage + "6 | click\n" + manage +
       "3 | entry 3\n" + manage + "4 | text Renamed Preset\n" + manage + "1 | click\n" +
       answer(2, "click") + "menu Huefinder Ink Coverage\n");
  EXPECT_FALSE(std::filesystem::exists(files[1]));
  EXPECT_FALSE(std::filesystem::exists(files[3]));
  EXPECT_EQ(bytesOf(folder / "Renamed Preset.HUE"), fourth);
  size_t count = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    (void)e;
    ++count;
  }
  EXPECT_EQ(count, 8u);

  // The first entry renamed to the name of another preset: refused.
  std::vector<std::filesystem::path> now;
  for (const auto& e : std::filesystem::directory_iterator(folder)) now.push_back(e.path());
  const std::string other = now[1].stem().string();
  const std::vector<uint8_t> first = bytesOf(now[0]), second = bytesOf(now[1]);
  const size_t alertsBefore = qxhost::ui::alerts().size();
  play(answer(100, "choose 2") + manage + "3 | entry 1\n" + manage + "4 | text " + other + "\n" +
       manage + "1 | click\n" + answer(2, "click") + "menu Huefinder Ink Coverage\n");
  EXPECT_EQ(qxhost::ui::alerts().size(), alertsBefore + 1);
  EXPECT_EQ(bytesOf(now[0]), first);
  EXPECT_EQ(bytesOf(now[1]), second);
}

// Quick Separations in a view without overprint preview shows the warning; choosing one ink
// in the inks popup shows the single-ink levels in the edits, Composite the composite ones.
TEST_F(OutputPreviewDialog, TheWarningAndTheInksPopupShowWhatTheModeNeeds) {
  const std::string log287 = answer(287, "log"), log106 = answer(106, "log");
  // Composite, the four process inks, then Signal: entry 5 is Process Black.
  // The warning item is shown (and its text readable) only in Quick Separations.
  play(answer(4, "entry 1") + log287 + answer(4, "entry 3") + log106 + answer(127, "entry 5") +
       log106 + answer(127, "entry 1") + log106 + answer(2, "click") +
       "menu Huefinder Overprint Preview\n");
  const std::string prefix = std::string("dialog '") + kDialog + "' item ";
  const auto lines = [&](const std::string& line) {
    return std::count(host.log().begin(), host.log().end(), line);
  };
  EXPECT_EQ(lines(prefix + "287: To display quick separations, the view needs to be "
                           "in Overprint Preview mode. Please turn on View > "
                           "Overprint Preview."),
            1);
  // The composite first level 250 %, the single-ink one 0.4 % (the field drops a zero
  // decimal).
  std::string shown106;
  for (const std::string& l : host.log())
    if (l.rfind(prefix + "106: ", 0) == 0) shown106 += l.substr(prefix.size()) + "; ";
  EXPECT_EQ(lines(prefix + "106: 250"), 2) << shown106;
  EXPECT_EQ(lines(prefix + "106: 0.4"), 1);
}

}  // namespace
