// The Tintwell panel of TintwellNeo.aip in the headless host beside the core plug-in's
// stand-in, worked through its windows as a user works it: its geometry after the flyout
// menu switched sections (against fresh builds with the same sections), its sliders and
// check boxes over two targets (the effects' stored parameters read back from the art),
// the remove buttons, the tip bubble and the all-layers Prepress Correct.
#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "PanelWindows.h"
#include "OwnAppData.h"
#include "host/HostUISuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"
#include "ArtNamed.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;

constexpr const char* kBC = "Tintwell CS Brightness Contrast";
constexpr const char* kInvert = "Tintwell CS Invert";
constexpr const char* kPrepress = "Tintwell CS Prepress Correct";
constexpr const char* kExposure = "Tintwell CS Exposure";

// The flags the flyout's first nine entries switch, in entry order.
constexpr const char* kFlagKeys[] = {"TNPanelShowFST", "TNPanelShowBC", "TNPanelShowHLS",
                                     "TNPanelShowE",   "TNPanelShowTT", "TNPanelShowSTC",
                                     "TNPanelShowI",   "TNPanelShowD",  "TNPanelShowPC"};

class TintwellPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("tintwell_panel_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "drawing.svg")
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
<rect id="other" x="100" y="10" width="50" height="50" fill="rgb(204,51,0)"/>
</svg>
)svg";
  }
  void TearDown() override {
    stop();
    fs::remove_all(folder);
  }
  void stop() {
    if (hostBox) {
      EXPECT_EQ(qxtest::logCount(*hostBox, "-> 'UNIM'"), 0) << qxtest::logText(*hostBox);
      hostBox->shutdownAll();
    }
    hostBox.reset();
    doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  // A host of its own for each start: the panel reads its flags at start-up. `shown`: the
  // nine section flags (9 bits, entry order).
  void start(unsigned shown = 0x1FF, bool banners = true, bool tipBubble = false,
             bool withCore = true) {
    stop();
    hostBox = std::make_unique<qxhost::Host>();
    hostBox->setCallLogging(true);  // the tests count suite calls in the log
    const void* p = nullptr;
    host().basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
    const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
    prefs->PutBooleanPreference(nullptr, "BrivelPanelBanners", banners);
    prefs->PutBooleanPreference("Tintwell", "ShowTipBubble", tipBubble);
    for (int k = 0; k < 9; ++k)
      prefs->PutBooleanPreference("Tintwell", kFlagKeys[k], (shown >> k) & 1);
    qxtest::EnvoyStandIn::reset();
    if (withCore) host().addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host().load(TINTWELL_MODULE), nullptr);
    ASSERT_EQ(host().startAll(), 0) << qxtest::logText(host());
    ASSERT_TRUE(
        play("open " + (folder / "drawing.svg").string() + "\nmenu Tintwell Panel Menu Item\n"))
        << failures;
  }
  bool play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::gestures::addToolCommands(sc);
    qxhost::undo::addUndoCommands(sc);
    const bool ok = sc.run(host(), script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    for (const auto& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return ok && failures.empty();
  }
  std::string work(int id, const std::string& action) const {
    return "panel-item Tintwell | " + std::to_string(id) + " | " + action + "\n";
  }
  HWND dialog() const { return qxtest::panelDialogWindow(u"Tintwell"); }
  HWND item(int id) const { return qxtest::childItemWindow(dialog(), id); }
  RECT rectOf(int id) const {
    RECT r{}, d{};
    GetWindowRect(item(id), &r);
    GetWindowRect(dialog(), &d);
    return {r.left - d.left, r.top - d.top, r.right - d.left, r.bottom - d.top};
  }
  int panelHeight() const {
    RECT r{};
    GetClientRect(dialog(), &r);
    return r.bottom - r.top;
  }
  bool shown(int id) const { return item(id) != nullptr && IsWindowVisible(item(id)); }
  // Every item's rectangle and visibility, items 1 to 76.
  std::map<int, std::pair<RECT, bool>> layout() const {
    std::map<int, std::pair<RECT, bool>> out;
    for (int id = 1; id <= 76; ++id) out[id] = {rectOf(id), shown(id)};
    return out;
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  std::vector<qxhost::fx::Instance> effectsOf(doc::ArtRef art, const char* name) {
    std::vector<qxhost::fx::Instance> out;
    for (const auto& i : qxhost::fx::instances(art))
      if (i.name == name) out.push_back(i);
    return out;
  }
  static double real(const qxhost::fx::Instance& i, const char* key) {
    const doc::Value* v = doc::Model::current().get(i.params, key);
    if (v != nullptr && std::holds_alternative<double>(*v)) return std::get<double>(*v);
    if (v != nullptr && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
    if (v != nullptr && std::holds_alternative<bool>(*v)) return std::get<bool>(*v) ? 1 : 0;
    return -999;
  }
  static std::string targetBoth() {
    return "set box selected on\nset other selected on\nset box targeted on\n"
           "set other targeted on\n";
  }

  qxtest::OwnAppData appData;
  std::unique_ptr<qxhost::Host> hostBox;
  qxhost::Host& host() { return *hostBox; }
  fs::path folder;
  std::string failures;
};

TEST_F(TintwellPanel, SectionsSwitchedFromTheMenuLandWhereAFreshBuildPutsThem) {
  // Fresh builds: everything, and with banners off and every section hidden.
  start(0x1FF, true);
  EXPECT_EQ(panelHeight(), 502);
  // By hand: Exposure's slider at 218 + 10, Prepress Correct's indicator to 404 + 96.
  EXPECT_EQ(rectOf(36).top, 228);
  EXPECT_EQ(rectOf(75).bottom, 500);
  EXPECT_TRUE(shown(18));
  EXPECT_FALSE(shown(21));  // no effect yet: no remove button
  start(0, false);
  EXPECT_EQ(panelHeight(), 43);
  EXPECT_TRUE(shown(1) && shown(4));
  EXPECT_FALSE(shown(12) || shown(18) || shown(69));

  // Every combination of the nine flags, reached one switch at a time from all shown
  // (a Gray code), the layout remembered for each.
  start(0x1FF, true);
  std::map<unsigned, std::map<int, std::pair<RECT, bool>>> walked;
  std::map<unsigned, int> heights;
  unsigned flags = 0x1FF;
  walked[flags] = layout();
  for (unsigned k = 1; k < 512; ++k) {
    const unsigned bit = __builtin_ctz(k);
    ASSERT_TRUE(play("flyout Tintwell | " + std::to_string(bit + 1) + "\n")) << failures;
    flags ^= 1u << bit;
    walked[flags] = layout();
    heights[flags] = panelHeight();
  }
  EXPECT_EQ(walked.size(), 512u);
  // A sample of the combinations built afresh: the same places and visibility.
  for (unsigned combo : {0x000u, 0x001u, 0x0AAu, 0x155u, 0x100u, 0x0FEu, 0x1F0u, 0x00Fu}) {
    start(combo, true);
    const auto fresh = layout();
    EXPECT_EQ(panelHeight(), heights.count(combo) ? heights[combo] : 502) << combo;
    for (const auto& [id, place] : fresh) {
      const auto& was = walked[combo][id];
      EXPECT_EQ(place.first.top, was.first.top) << "item " << id << " flags " << combo;
      EXPECT_EQ(place.first.bottom, was.first.bottom) << "item " << id << " flags " << combo;
      EXPECT_EQ(place.first.left, was.first.left) << "item " << id << " flags " << combo;
      EXPECT_EQ(place.second, was.second) << "item " << id << " flags " << combo;
    }
  }
}

TEST_F(TintwellPanel, SliderAddsOneEffectPerTargetAsOneUndoStep) {
  start();
  // Brightness dragged right of its centre over both targets, previewed and released.
  ASSERT_TRUE(play(targetBoth() + work(18, "drag 82 6 120 6 steps 6") +
                   "expect-undo-text Undo Change Brightness\n"))
      << failures << qxtest::logText(host());
  const auto box = effectsOf(artNamed("box"), kBC), other = effectsOf(artNamed("other"), kBC);
  ASSERT_EQ(box.size(), 1u);
  ASSERT_EQ(other.size(), 1u);
  const double b = real(box[0], "brightness");
  EXPECT_GT(b, 0);
  // Stored as the slider's integer over 255 in single precision.
  const double position = std::round(b * 255);
  EXPECT_EQ(b, static_cast<double>(static_cast<float>(position) / 255.0f));
  EXPECT_EQ(real(other[0], "brightness"), b);
  EXPECT_EQ(real(box[0], "contrast"), 0);
  // One undo step takes both effects away: the preview steps left none behind.
  ASSERT_TRUE(play("undo\n")) << failures;
  EXPECT_TRUE(effectsOf(artNamed("box"), kBC).empty());
  EXPECT_TRUE(effectsOf(artNamed("other"), kBC).empty());
  // The contrast slider on one target changes its existing effect, not a second one.
  ASSERT_TRUE(play("redo\nset other targeted off\nset other selected off\n" +
                   work(20, "drag 82 6 60 6 steps 3")))
      << failures;
  const auto again = effectsOf(artNamed("box"), kBC);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_LT(real(again[0], "contrast"), 0);
  EXPECT_EQ(real(again[0], "brightness"), b);
  EXPECT_EQ(effectsOf(artNamed("other"), kBC).size(), 1u);
  EXPECT_EQ(real(effectsOf(artNamed("other"), kBC)[0], "contrast"), 0);
  // The refresh after the change: box's remove button shows.
  EXPECT_TRUE(shown(21));
}

TEST_F(TintwellPanel, InvertCheckBoxAndRemoveButton) {
  start();
  // Unchecking Invert on targets without Invert still names the step.
  ASSERT_TRUE(play(targetBoth() + work(57, "click") + work(57, "click") +
                   "expect-undo-text Undo Change Invert\n"))
      << failures;
  EXPECT_TRUE(effectsOf(artNamed("box"), kInvert).empty());
  ASSERT_TRUE(play(work(57, "click"))) << failures;
  const auto box = effectsOf(artNamed("box"), kInvert);
  ASSERT_EQ(box.size(), 1u);
  // Appearance (item 58) shows the default of targets without Invert (on): "channels" 0.
  EXPECT_EQ(real(box[0], "channels"), 0);
  ASSERT_EQ(effectsOf(artNamed("other"), kInvert).size(), 1u);
  EXPECT_TRUE(shown(59));
  ASSERT_TRUE(play(work(59, "click") + "expect-undo-text Undo Remove Tintwell Invert\n"))
      << failures;
  EXPECT_TRUE(effectsOf(artNamed("box"), kInvert).empty());
  EXPECT_TRUE(effectsOf(artNamed("other"), kInvert).empty());
  EXPECT_FALSE(shown(59));
}

TEST_F(TintwellPanel, TipBubbleHidesTheSectionsUntilItsCloseMark) {
  start(0x1FF, true, true);
  ASSERT_TRUE(play(targetBoth() + work(57, "click"))) << failures;
  EXPECT_TRUE(shown(76));
  EXPECT_FALSE(shown(18));
  EXPECT_TRUE(shown(16));  // the effect icons stay
  EXPECT_FALSE(shown(1) || shown(4));  // the top row's buttons go
  // The bubble sits over Brightness/Contrast: 17 + 31 + 10.
  EXPECT_EQ(rectOf(76).top, 58);
  // Outside the close mark nothing happens; on it the sections come back.
  ASSERT_TRUE(play(work(76, "drag 20 20 20 20 steps 1"))) << failures;
  EXPECT_TRUE(shown(76));
  ASSERT_TRUE(play(work(76, "drag 160 60 160 60 steps 1"))) << failures;
  EXPECT_FALSE(shown(76));
  EXPECT_TRUE(shown(18));
  EXPECT_TRUE(shown(59));  // the refresh shows Invert's remove button again
  for (int id = 1; id <= 4; ++id) EXPECT_TRUE(shown(id)) << "top row button " << id;
}

TEST_F(TintwellPanel, OverprintRulesOnEveryLayer) {
  start();
  ASSERT_TRUE(play("layer new Second\nlayer new Third\ndeselect\n" +
                   std::string("dialog-answer Tintwell | 3 | click\n") +
                   "dialog-answer Tintwell | 1 | click\n" + work(73, "click") +
                   "expect-undo-text Undo Change Apply Overprint Rules to All Layers\n"))
      << failures << qxtest::logText(host());
  doc::Model& m = doc::Model::current();
  const auto layers = m.layers(m.currentDocument());
  ASSERT_EQ(layers.size(), 3u);
  for (const auto& l : layers) {
    const auto pc = effectsOf(m.layerGroup(l), kPrepress);
    ASSERT_EQ(pc.size(), 1u);
    EXPECT_EQ(real(pc[0], "Overprint"), 3);
    EXPECT_EQ(real(pc[0], "safeCMYKignorePureBlack"), 1);
  }
  // The RGB warning was shown once and "Don't show again" is remembered.
  EXPECT_EQ(qxtest::logCount(host(), "PrepressCorrectRGBWarningDLOG"), 0);
  // A new layer gets its effect at the next layer-set notification.
  ASSERT_TRUE(play("layer new Fourth\n")) << failures;
  for (const auto& l : m.layers(m.currentDocument()))
    EXPECT_EQ(effectsOf(m.layerGroup(l), kPrepress).size(), 1u);
  // Expanding styles takes the layer effects off first and puts them back after.
  ASSERT_TRUE(play("broadcast AI Command Notifier: Before Expand Style\n")) << failures;
  for (const auto& l : m.layers(m.currentDocument()))
    EXPECT_TRUE(effectsOf(m.layerGroup(l), kPrepress).empty());
  ASSERT_TRUE(play("broadcast AI Command Notifier: After Expand Style\n")) << failures;
  for (const auto& l : m.layers(m.currentDocument()))
    EXPECT_EQ(effectsOf(m.layerGroup(l), kPrepress).size(), 1u);
  // Switched off: every layer effect goes.
  ASSERT_TRUE(play(work(73, "click"))) << failures;
  for (const auto& l : m.layers(m.currentDocument()))
    EXPECT_TRUE(effectsOf(m.layerGroup(l), kPrepress).empty());
  doc::DictRef dict;
  ASSERT_EQ(m.documentDictionary(m.currentDocument(), dict), 0);
  EXPECT_EQ(m.get(dict, "TintwellPCAllLayers"), nullptr);
}

TEST_F(TintwellPanel, MixedExposureAsksBeforeUnifying) {
  start();
  // Exposure on the blue square alone, then both targeted.
  ASSERT_TRUE(play("set box selected on\nset box targeted on\n" +
                   work(36, "drag 82 6 100 6 steps 3") + targetBoth()))
      << failures;
  const auto before = effectsOf(artNamed("box"), kExposure);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_TRUE(effectsOf(artNamed("other"), kExposure).empty());
  // Cancel in the warning changes nothing.
  ASSERT_TRUE(play("dialog-answer Tintwell | 1 | click\n" + work(34, "click"))) << failures;
  EXPECT_TRUE(effectsOf(artNamed("other"), kExposure).empty());
  // Unify: the dialog opens on the blue square's parameters and its OK gives both squares
  // the dialog's parameters (as its fields read them: two decimals).
  ASSERT_TRUE(
      play("dialog-answer Tintwell | 2 | click\n"
           "dialog-answer Tintwell Exposure | 1 | click\n" +
           work(34, "click")))
      << failures;
  const auto other = effectsOf(artNamed("other"), kExposure);
  const auto box = effectsOf(artNamed("box"), kExposure);
  ASSERT_EQ(other.size(), 1u);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(real(other[0], "exposure"), real(box[0], "exposure"));
  EXPECT_NEAR(real(other[0], "exposure"), real(before[0], "exposure"), 0.005);
  EXPECT_GT(real(other[0], "exposure"), 0);
}

// Targets agree only when every parameter of their effects is the same, not only those the
// panel shows: a gamma or a common option that differs asks before unifying; equal ones
// open the dialog over both at once.
TEST_F(TintwellPanel, TargetsDifferingInAnyParameterAskBeforeUnifying) {
  const struct {
    int slider, icon;
    const char* effect;
    const char* key;  // changed on the second square; null: nothing changed
    doc::Value value;
    const char* dialog;  // the adjuster dialog that opens when they agree
  } kCases[] = {
      {36, 34, kExposure, "gamma", 1.5, nullptr},
      {18, 16, kBC, "ignoreWhite", true, nullptr},
      {18, 16, kBC, nullptr, 0.0, "Tintwell Brightness/Contrast"},
  };
  for (const auto& c : kCases) {
    start();
    ASSERT_TRUE(play(targetBoth() + work(c.slider, "drag 82 6 100 6 steps 3"))) << failures;
    const auto other = effectsOf(artNamed("other"), c.effect);
    ASSERT_EQ(other.size(), 1u) << c.effect;
    ASSERT_EQ(effectsOf(artNamed("box"), c.effect).size(), 1u) << c.effect;
    if (c.key != nullptr) ASSERT_EQ(doc::Model::current().set(other[0].params, c.key, c.value), 0);
    const std::string answer = c.dialog != nullptr
                                   ? "dialog-answer " + std::string(c.dialog) + " | 2 | click\n"
                                   : "dialog-answer Tintwell | 1 | click\n";
    EXPECT_TRUE(play(answer + work(c.icon, "click"))) << c.effect << " " << failures;
  }
}

TEST_F(TintwellPanel, AltRunsTheAdjusterAsAFilter) {
  start();
  // The Levels button with Alt: its dialog, then the filter, named by the short name. (Alt
  // is held until the click returns, which makes the dialog's Cancel its Reset: OK here.)
  ASSERT_TRUE(play("select box\ndialog-answer Tintwell Levels | 1 | click\n" +
                   work(1, "click alt") + "expect-undo-text Undo Levels\n"))
      << failures << qxtest::logText(host());
  const int steps = qxhost::undo::pastSteps();
  // The Invert icon with Alt: the filter inverts the selected square's fill itself and
  // adds no effect.
  ASSERT_TRUE(play("dialog-answer Tintwell Invert | 1 | click\n" + work(56, "click alt") +
                   "expect-undo-text Undo Invert\n"))
      << failures << qxtest::logText(host());
  EXPECT_EQ(qxhost::undo::pastSteps(), steps + 1);
  EXPECT_TRUE(qxhost::fx::instances(artNamed("box")).empty());
  doc::Model& m = doc::Model::current();
  doc::Style st;
  ASSERT_EQ(m.style(artNamed("box"), st), 0);
  EXPECT_NEAR(st.fill.color.r, 1 - 0.2, 1e-6);
  EXPECT_NEAR(st.fill.color.g, 1 - 0.4, 1e-6);
  EXPECT_NEAR(st.fill.color.b, 1 - 0.6, 1e-6);
}

// Alt opens the Levels dialog for the filter; the user lets go of Alt and cancels: the
// filter does not run and the document is as it was.
TEST_F(TintwellPanel, AltThenCancelRunsNoFilter) {
  start();
  ASSERT_TRUE(play("select box\n")) << failures;
  const int steps = qxhost::undo::pastSteps();
  ASSERT_TRUE(play("dialog-answer Tintwell Levels | 2 | click\n" + work(1, "click alt")))
      << failures << qxtest::logText(host());
  EXPECT_EQ(qxhost::undo::pastSteps(), steps);
  EXPECT_TRUE(qxhost::fx::instances(artNamed("box")).empty());
  doc::Style st;
  ASSERT_EQ(doc::Model::current().style(artNamed("box"), st), 0);
  EXPECT_NEAR(st.fill.color.r, 0.2, 1e-6);
  EXPECT_NEAR(st.fill.color.b, 0.6, 1e-6);
}

// A slider previews its steps while dragged when live preview is on and Shift is not
// held, or live preview is off and Shift is held; otherwise nothing changes until the
// release. Either way the release leaves one effect per target.
TEST_F(TintwellPanel, SliderStepsPreviewByLivePreviewAndShift) {
  start();
  const struct {
    bool live, shift, previews;
  } cases[] = {
      {true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
  bool live = true;  // the preference's default
  int position = 100;
  for (const auto& c : cases) {
    if (live != c.live) {
      ASSERT_TRUE(play("flyout Tintwell | 12\n")) << failures;
      live = c.live;
    }
    // Each previewed step redraws the document (and is undone again at once).
    const int redraws = qxtest::logCount(host(), "RedrawDocument");
    position += 6;
    ASSERT_TRUE(play(targetBoth() + work(18, "drag 82 6 " + std::to_string(position) +
                                                 " 6 steps 4" + (c.shift ? " shift" : ""))))
        << failures;
    const int previewed = qxtest::logCount(host(), "RedrawDocument") - redraws;
    EXPECT_EQ(previewed > 0, c.previews) << "live " << c.live << " shift " << c.shift;
    for (const char* name : {"box", "other"}) {
      const auto e = effectsOf(artNamed(name), kBC);
      ASSERT_EQ(e.size(), 1u) << name;
      EXPECT_GT(real(e[0], "brightness"), 0) << name;
    }
  }
}

// Several targets with differing Brightness/Contrast: Shift-clicking the icon opens the
// adjuster's dialog over all of them; OK leaves each with one effect of the dialog's
// parameters as one undo step, Cancel leaves each as it was.
TEST_F(TintwellPanel, TheDialogEditsTheEffectOfEveryTarget) {
  start();
  ASSERT_TRUE(play("set box selected on\nset box targeted on\n" +
                   work(18, "drag 82 6 110 6 steps 2") +
                   "set box selected off\nset box targeted off\n"
                   "set other selected on\nset other targeted on\n" +
                   work(18, "drag 82 6 60 6 steps 2") + targetBoth()))
      << failures;
  const double box = real(effectsOf(artNamed("box"), kBC)[0], "brightness");
  const double other = real(effectsOf(artNamed("other"), kBC)[0], "brightness");
  ASSERT_NE(box, other);
  // Cancel: both keep their own parameters, and no step is added.
  const int steps = qxhost::undo::pastSteps();
  ASSERT_TRUE(
      play("dialog-answer Tintwell Brightness/Contrast | 152 | text 40\n"
           "dialog-answer Tintwell Brightness/Contrast | 2 | click\n" +
           work(16, "click shift")))
      << failures << qxtest::logText(host());
  EXPECT_EQ(qxhost::undo::pastSteps(), steps);
  ASSERT_EQ(effectsOf(artNamed("box"), kBC).size(), 1u);
  ASSERT_EQ(effectsOf(artNamed("other"), kBC).size(), 1u);
  EXPECT_EQ(real(effectsOf(artNamed("box"), kBC)[0], "brightness"), box);
  EXPECT_EQ(real(effectsOf(artNamed("other"), kBC)[0], "brightness"), other);
  // OK with a typed brightness of 40: both take 40/255 (single precision), one step.
  ASSERT_TRUE(
      play("dialog-answer Tintwell Brightness/Contrast | 152 | text 40\n"
           "dialog-answer Tintwell Brightness/Contrast | 1 | click\n" +
           work(16, "click shift") + "expect-undo-text Undo Tintwell Brightness/Contrast\n"))
      << failures << qxtest::logText(host());
  EXPECT_EQ(qxhost::undo::pastSteps(), steps + 1);
  const double typed = static_cast<double>(40.0f / 255.0f);
  for (const char* name : {"box", "other"}) {
    const auto e = effectsOf(artNamed(name), kBC);
    ASSERT_EQ(e.size(), 1u) << name;
    EXPECT_EQ(real(e[0], "brightness"), typed) << name;
  }
  // The one step takes both edits back.
  ASSERT_TRUE(play("undo\n")) << failures;
  EXPECT_EQ(real(effectsOf(artNamed("box"), kBC)[0], "brightness"), box);
  EXPECT_EQ(real(effectsOf(artNamed("other"), kBC)[0], "brightness"), other);
}

// The Levels dialog over several targets counts its histogram from the last target, not
// from the selection: with both squares targeted and only one selected, its warnings tell
// that the histogram shows one of several objects.
TEST_F(TintwellPanel, TheLevelsDialogOverTargetsShowsTheLastTargetsHistogram) {
  start();
  const std::string levels = "Tintwell Levels";
  ASSERT_TRUE(play(targetBoth() + work(1, "click"))) << failures;
  ASSERT_EQ(effectsOf(artNamed("box"), "Tintwell CS Levels").size(), 1u);
  ASSERT_EQ(effectsOf(artNamed("other"), "Tintwell CS Levels").size(), 1u);
  ASSERT_TRUE(
      play("set other selected off\n"
           "dialog-answer " +
           levels +
           " | 29 | entry 2\n"
           "dialog-answer " +
           levels +
           " | 287 | log\n"
           "dialog-answer " +
           levels + " | 2 | click\n" + work(1, "click")))
      << failures << qxtest::logText(host());
  EXPECT_EQ(qxtest::logCount(host(), "dialog '" + levels +
                                         "' item 287: Histogram of only one selected object is "
                                         "shown."),
            1)
      << qxtest::logText(host());
}

TEST_F(TintwellPanel, TheLaterOfTwoEffectsIsTheOneShownAndChanged) {
  start();
  doc::Model& m = doc::Model::current();
  auto bc = [&](double brightness) {
    qxhost::fx::Instance i;
    i.name = kBC;
    i.params = m.newDictionary();
    m.set(i.params, "brightness", brightness);
    m.set(i.params, "contrast", 0.0);
    return i;
  };
  ASSERT_EQ(qxhost::fx::setInstances(artNamed("box"), {bc(0.5), bc(20.0f / 255.0f)}), 0);
  // Both targeted, only one with the effect: its remove button shows.
  ASSERT_TRUE(play(targetBoth())) << failures;
  EXPECT_TRUE(shown(21));
  ASSERT_TRUE(
      play("set other targeted off\nset other selected off\nset box targeted off\n"
           "set box targeted on\n" +
           work(20, "drag 82 6 100 6 steps 2")))
      << failures;
  // The contrast went into the later instance; the first keeps its values; the other
  // square, no longer targeted, got nothing.
  const auto list = effectsOf(artNamed("box"), kBC);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(real(list[0], "brightness"), 0.5);
  EXPECT_EQ(real(list[0], "contrast"), 0);
  EXPECT_EQ(real(list[1], "brightness"), static_cast<double>(20.0f / 255.0f));
  EXPECT_GT(real(list[1], "contrast"), 0);
  EXPECT_TRUE(effectsOf(artNamed("other"), kBC).empty());
}

// Of several instances the slider changes one: the last post-effect; without one, the first
// in the paint fields (the stroke's before the fill's); else the last pre-effect.
TEST_F(TintwellPanel, TheSliderChangesTheInstanceFoundFirstInSearchOrder) {
  start();
  doc::Model& m = doc::Model::current();
  constexpr int32_t kPre = liveeffect::kPreEffect, kPost = liveeffect::kPostEffect;
  struct Place {
    int32_t kind, field;  // field 0 the stroke, 1 the fill, -1 none
  };
  struct Case {
    std::vector<Place> places;
    size_t changed;
  };
  const Case cases[] = {
      {{{kPre, -1}, {kPost, -1}, {kPost, 1}, {kPost, -1}}, 3},
      {{{kPre, -1}, {kPost, 1}, {kPost, 0}, {kPre, -1}}, 2},
      {{{kPre, -1}, {kPre, -1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed);
    std::vector<qxhost::fx::Instance> list;
    for (size_t i = 0; i < c.places.size(); ++i) {
      qxhost::fx::Instance in;
      in.name = kBC;
      in.kind = c.places[i].kind;
      in.field = c.places[i].field;
      in.params = m.newDictionary();
      m.set(in.params, "brightness", static_cast<double>(static_cast<float>(i + 1) / 255.0f));
      m.set(in.params, "contrast", 0.0);
      list.push_back(in);
    }
    ASSERT_EQ(qxhost::fx::setInstances(artNamed("box"), list), 0);
    ASSERT_TRUE(play(targetBoth())) << failures;
    ASSERT_TRUE(
        play("set other targeted off\nset other selected off\nset box targeted off\n"
             "set box targeted on\n" +
             work(20, "drag 82 6 100 6 steps 2")))
        << failures;
    // Each instance is known by its brightness, wherever the style put it.
    const auto after = effectsOf(artNamed("box"), kBC);
    ASSERT_EQ(after.size(), c.places.size());
    for (const auto& in : after) {
      const double b = real(in, "brightness");
      const size_t i = static_cast<size_t>(std::lround(b * 255.0)) - 1;
      EXPECT_EQ(real(in, "contrast") > 0, i == c.changed) << "instance " << i;
    }
  }
}

}  // namespace

namespace {

// Without the core plug-in the panel shows its notice in the top row's place and every
// control is off: a drag on the Brightness slider adds no effect.
TEST_F(TintwellPanel, WithoutTheCorePluginTheNoticeShowsAndEveryControlIsOff) {
  start(0x1FF, true, false, false);
  ASSERT_TRUE(play("dialog-answer Brivel Graphics | 1 | click\nticks 600\n")) << failures;
  ASSERT_TRUE(shown(77));
  char16_t text[80] = {};
  GetWindowTextW(item(77), text, 80);
  EXPECT_EQ(std::u16string(text), u"Needs QX Hub: every control is off");
  EXPECT_FALSE(shown(1) || shown(4));
  for (int id : {12, 18, 26, 36, 57, 69, 73}) EXPECT_FALSE(IsWindowEnabled(item(id))) << id;
  // The notice lies in the top row, below the banner, inside the panel's width.
  const RECT notice = rectOf(77);
  EXPECT_GE(notice.top, 17);
  EXPECT_LE(notice.bottom, 17 + 42);
  EXPECT_LE(notice.right, 240);
  play(targetBoth() + work(18, "drag 82 6 120 6 steps 6"));
  EXPECT_TRUE(effectsOf(artNamed("box"), kBC).empty());
  // Shown again from the Window menu: still the suspended state.
  ASSERT_TRUE(play("menu Tintwell Panel Menu Item\nmenu Tintwell Panel Menu Item\n")) << failures;
  EXPECT_TRUE(shown(77));
  EXPECT_FALSE(IsWindowEnabled(item(18)));
}

}  // namespace

namespace {

// The companion naming the panel's element brings the hidden panel back; another element's
// name leaves it hidden (both are answered).
TEST_F(TintwellPanel, TheCompanionShowsThePanelItNames) {
  start();
  ASSERT_TRUE(play("menu Tintwell Panel Menu Item\n")) << failures;
  auto panelShown = [] {
    for (HostPanelRef panel : qxhost::ui::panels())
      if (const auto* state = qxhost::ui::panelState(panel);
          state != nullptr && state->title == u"Tintwell")
        return state->shown;
    return false;
  };
  ASSERT_FALSE(panelShown());
  ASSERT_NE(qxtest::EnvoyStandIn::handler, nullptr);
  auto activate = [](const char* reference) {
    const std::string m =
        std::string(R"({"message_id":"m","target":{"name":"com.brivelgraphics.tintwell"},)") +
        R"("command":[{"name":"activate_ui_element","reference":")" + reference + R"("}]})";
    return qxtest::EnvoyStandIn::handler("ui", m.c_str());
  };
  qxtest::EnvoyStandIn::sent.clear();
  EXPECT_EQ(activate("tnsd5:another-panel"), 0);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(activate("tnsd5:2b0c6f1e-8d4a-4f51-9a57-3c1e7d9b6a20"), 0);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(qxtest::EnvoyStandIn::sent.size(), 2u);
}

}  // namespace

namespace {

// A colorizing Hue/Saturation counts as absent for the panel's items, and the hue slider
// leaves it as it was (its master hue means nothing in colorize mode) and adds none.
TEST_F(TintwellPanel, TheHueSliderLeavesAColorizingHueSaturationAlone) {
  constexpr const char* kHS = "Tintwell CS Hue Saturation";
  // The effect keeps its parameters as one binary block.
  auto block = [](const qxhost::fx::Instance& i) {
    const doc::Value* v = doc::Model::current().get(i.params, "HStr");
    return v != nullptr && std::holds_alternative<doc::Binary>(*v) ? std::get<doc::Binary>(*v).bytes
                                                                   : std::vector<uint8_t>{};
  };
  start();
  ASSERT_TRUE(
      play("set box selected on\nset box targeted on\n"
           "dialog-answer Tintwell Hue/Saturation | 150 | click\n"
           "dialog-answer Tintwell Hue/Saturation | 152 | text 200\n"
           "dialog-answer Tintwell Hue/Saturation | 1 | click\n"
           "apply-effect Tintwell CS Hue Saturation to box\n"))
      << failures;
  const auto before = effectsOf(artNamed("box"), kHS);
  ASSERT_EQ(before.size(), 1u);
  const std::vector<uint8_t> colorizing = block(before[0]);
  ASSERT_FALSE(colorizing.empty());
  // Shown as absent: no remove button for it.
  EXPECT_FALSE(shown(31));
  ASSERT_TRUE(play(work(26, "drag 82 6 115 6 steps 3"))) << failures;
  const auto after = effectsOf(artNamed("box"), kHS);
  ASSERT_EQ(after.size(), 1u) << "no second Hue/Saturation";
  EXPECT_EQ(block(after[0]), colorizing) << "the colorizing one is untouched";
}

}  // namespace

namespace {

// A new effect asks the auto-rasterize question only for a target holding art that only
// rasterising can adjust (here a linked image), once, and only that target's effect takes
// the answer.
TEST_F(TintwellPanel, TheAutoRasterizeQuestionComesOnlyForTheLinkedImage) {
  std::ofstream(folder / "linked.svg")
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
<image id="photo" x="100" y="10" width="50" height="50" xlink:href="photo.png"/>
</svg>
)svg";
  start();
  ASSERT_TRUE(play("open " + (folder / "linked.svg").string() + "\n" +
                   "set box selected on\nset photo selected on\nset box targeted on\n"
                   "set photo targeted on\n"
                   // One answer: a second question would find none and fail the step.
                   "dialog-answer Tintwell | 1 | click\n" +
                   work(57, "click")))
      << failures;
  const auto box = effectsOf(artNamed("box"), kInvert),
             photo = effectsOf(artNamed("photo"), kInvert);
  ASSERT_EQ(box.size(), 1u);
  ASSERT_EQ(photo.size(), 1u);
  EXPECT_EQ(real(photo[0], "autoRasterize"), 1);
  EXPECT_EQ(real(box[0], "autoRasterize"), 0);
}

}  // namespace
