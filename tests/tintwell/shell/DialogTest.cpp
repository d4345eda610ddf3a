// Brightness/Contrast through its dialog in TintwellNeo.aip, as a user answers it: applied
// as a live effect and run as a filter, with preview, Cancel and OK. Colours are checked
// against the transfer function written out here from its definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <lodepng.h>
#include <windows.h>

#include "EnvoyStandIn.h"
#include "MenuCommandFixture.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Mesh.h"
#include "qxhost/Scenario.h"
#include "qxhost/Text.h"
#include "qxhost/UI.h"
#include "PanelWindows.h"
#include "ArtNamed.h"

namespace {

namespace doc = qxhost::doc;

// Light value v under brightness b (the user's value / 255) and contrast c (/ 100), as the
// dialog divides them: in single precision.
double expected(double v, int brightness, int contrast) {
  const double b = static_cast<float>(brightness) / 255.0f;
  const double c = static_cast<float>(contrast) / 100.0f;
  double out = 0;
  if (c > 0) out = (v + b - 0.5) / (1 - c) + 0.5;
  else if (c < 0) out = (c + 1) * (v - 0.5) + 0.5 + b;
  else out = v + b;
  return out < 0 ? 0 : (out > 1 ? 1 : out);
}

constexpr const char* kTitle = "Tintwell Brightness/Contrast";

class TintwellDialogs : public qxtest::ModuleKit {
 protected:
  TintwellDialogs() : ModuleKit(TINTWELL_MODULE, "TintwellNeo") {}
  void SetUp() override {
    offerCore();
    ASSERT_NO_FATAL_FAILURE(start());
    module = ModuleKit::module();
    // Two paths of known RGB fills.
    drawing = folder.path() / "drawing.svg";
    std::ofstream(drawing)
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
<rect id="other" x="100" y="10" width="50" height="50" fill="rgb(204,51,0)"/>
</svg>
)svg";
  }
  std::string play(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::color::addColorCommands(sc);
    qxhost::text::addTextCommands(sc);
    sc.run(host, lines);
    std::string failures;
    for (const std::string& f : sc.failures()) failures += f + "\n";
    for (const std::string& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return failures;
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  // The fill of the art, or of the first path of its rendered appearance.
  doc::Rgb shownFill(doc::ArtRef art) {
    doc::Model& m = doc::Model::current();
    doc::ArtRef shown = art;
    if (doc::ArtRef look = qxhost::fx::appearance(art)) {
      std::vector<doc::ArtRef> todo{look};
      shown = {};
      while (!todo.empty() && !shown) {
        doc::ArtRef a = todo.back();
        todo.pop_back();
        doc::ArtType t{};
        if (m.artType(a, t) == 0 && t == doc::ArtType::Path) shown = a;
        for (doc::ArtRef c : m.children(a)) todo.push_back(c);
      }
    }
    doc::Style s;
    EXPECT_EQ(m.style(shown, s), 0) << doc::dumpTree(m, m.currentDocument());
    return s.fill.color;
  }
  static void expectFill(const doc::Rgb& got, const doc::Rgb& before, int b, int c) {
    EXPECT_NEAR(got.r, expected(before.r, b, c), 1e-6);
    EXPECT_NEAR(got.g, expected(before.g, b, c), 1e-6);
    EXPECT_NEAR(got.b, expected(before.b, b, c), 1e-6);
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder folder{"tintwell-dialogs"};
  std::filesystem::path drawing;
  qxhost::Module* module = nullptr;  // the started module, as the kit's module() answers
};

constexpr doc::Rgb kBox{0.2, 0.4, 0.6};
constexpr doc::Rgb kOther{0.8, 0.2, 0.0};

TEST_F(TintwellDialogs, LiveEffectTakesTheDialogsValues) {
  const std::string picture = (folder.path() / "dialog.png").string();
  const std::string failures =
      play("open " + drawing.string() + "\n" +  //
           "dialog-answer " + kTitle + " | 152 | text 40\n" +  //
           "dialog-answer " + kTitle + " | 156 | text 25\n" +  //
           "dialog-answer " + kTitle + " | 0 | save " + picture + "\n" +  //
           "dialog-answer " + kTitle + " | 1 | click\n" +  //
           "apply-effect Tintwell CS Brightness Contrast to box\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const doc::ArtRef box = artNamed("box");
  ASSERT_TRUE(box);
  ASSERT_EQ(qxhost::fx::instances(box).size(), 1u);
  expectFill(shownFill(box), kBox, 40, 25);
  EXPECT_TRUE(std::filesystem::exists(picture));
  // The other path has no effect and keeps its colour.
  EXPECT_EQ(shownFill(artNamed("other")), kOther);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// Edit Parameters first lets the host render the effect's art for information only: an RGB
// image in a CMYK document shows that warning in the dialog.
TEST_F(TintwellDialogs, EditingAnEffectWarnsOfWhatItsArtHolds) {
  const std::filesystem::path photo = folder.path() / "photo.svg";
  std::ofstream(photo)
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="40">
<image id="photo" x="0" y="0" width="4" height="4" xlink:href="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR4nGM4kWIERwzEcQBCchXhIRsTawAAAABJRU5ErkJggg=="/>
</svg>
)svg";
  const std::string failures = play("open " + photo.string() + "\n" +  //
                                    "color-model cmyk keep\n" +  //
                                    "dialog-answer " + kTitle + " | 1 | click\n" +  //
                                    "apply-effect Tintwell CS Brightness Contrast to photo\n" +  //
                                    "dialog-answer " + kTitle + " | 29 | entry 2\n" +  //
                                    "dialog-answer " + kTitle + " | 287 | log\n" +  //
                                    "dialog-answer " + kTitle + " | 2 | click\n" +  //
                                    "edit-effect 1 of photo\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "item 287: RGB bitmaps will be converted to CMYK."), 1)
      << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// A new effect on a linked image, which only auto-rasterize lets it change, asks the
// auto-rasterize question before its dialog opens; agreeing switches the setting on in the
// stored effect, while art without such content is never asked (a second question would
// find no answer and fail the step).
TEST_F(TintwellDialogs, ANewEffectOnALinkedImageAsksToAutoRasterize) {
  const std::filesystem::path linked = folder.path() / "linked.svg";
  std::ofstream(linked)
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
<image id="photo" x="100" y="10" width="50" height="50" xlink:href="photo.png"/>
</svg>
)svg";
  const std::string failures = play("open " + linked.string() + "\n" +  //
                                    "dialog-answer Tintwell | 1 | click\n" +  //
                                    "dialog-answer " + kTitle + " | 1 | click\n" +  //
                                    "apply-effect Tintwell CS Brightness Contrast to photo\n" +  //
                                    "dialog-answer " + kTitle + " | 1 | click\n" +  //
                                    "apply-effect Tintwell CS Brightness Contrast to box\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  auto autoRasterize = [&](const char* name) {
    const auto effects = qxhost::fx::instances(artNamed(name));
    if (effects.size() != 1) return -1;
    const doc::Value* v = doc::Model::current().get(effects[0].params, "autoRasterize");
    if (v != nullptr && std::holds_alternative<bool>(*v)) return std::get<bool>(*v) ? 1 : 0;
    if (v != nullptr && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
    if (v != nullptr && std::holds_alternative<double>(*v))
      return std::get<double>(*v) != 0 ? 1 : 0;
    return -2;
  };
  EXPECT_EQ(autoRasterize("photo"), 1);
  EXPECT_EQ(autoRasterize("box"), 0);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// A filter's dialog warns of what its selection holds: art painted with a spot colour is
// told that only the tint will change; checking Ignore Spot Colors says they are left.
TEST_F(TintwellDialogs, AFiltersDialogWarnsOfTheSpotColoursOfItsSelection) {
  const std::string failures = play("open " + drawing.string() + "\n" +  //
                                    "custom-color Signal cmyk 0 1 1 0 spot\n" +  //
                                    "swatch signal custom Signal 1\n" +  //
                                    "paint box with signal\n" +  //
                                    "select box\n" +  //
                                    "dialog-answer " + kTitle + " | 29 | entry 2\n" +  //
                                    "dialog-answer " + kTitle + " | 287 | log\n" +  //
                                    "dialog-answer " + kTitle + " | 34 | click\n" +  //
                                    "dialog-answer " + kTitle + " | 287 | log\n" +  //
                                    "dialog-answer " + kTitle + " | 2 | click\n" +  //
                                    "run-filter Tintwell CS Brightness Contrast Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "item 287: Only tint of spot colors will be adjusted."), 1)
      << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "item 287: Spot colors will not be adjusted."), 1)
      << qxtest::logText(host);
}

// While a filter's or an effect's dialog shows its preview, the front view's selection
// edges are off; they come back when it closes, whatever its answer.
TEST_F(TintwellDialogs, TheSelectionEdgesAreHiddenWhileADialogIsOpen) {
  const HostBasicSuite* basic = host.basicSuite();
  const void* p = nullptr;
  ASSERT_EQ(basic->AcquireSuite("AI Document View Suite", 14, &p), 0);
  const auto* views = static_cast<const HostDocumentViewSuite*>(p);
  std::vector<int> during;
  qxhost::ui::setModalProbe("edges", [&] {
    HostDocumentView front = nullptr;
    HostBool shown = -1;
    if (views->GetNthDocumentView(0, &front) == 0) views->GetShowEdges(front, &shown);
    during.push_back(shown);
  });
  const std::string probe = std::string("dialog-answer ") + kTitle + " | 0 | probe edges\n";
  const std::string failures =
      play("open " + drawing.string() + "\n" + "select box\n" + probe +  //
           "dialog-answer " + kTitle + " | 2 | click\n" +  //
           "run-filter Tintwell CS Brightness Contrast Filter\n" + probe +  //
           "dialog-answer " + kTitle + " | 1 | click\n" +  //
           "apply-effect Tintwell CS Brightness Contrast to box\n" + probe +  //
           "dialog-answer " + kTitle + " | 2 | click\n" +  //
           "edit-effect 1 of box\n");
  qxhost::ui::setModalProbe("edges", {});
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(during, (std::vector<int>{0, 0, 0}));
  HostDocumentView front = nullptr;
  HostBool shown = 0;
  ASSERT_EQ(views->GetNthDocumentView(0, &front), 0);
  ASSERT_EQ(views->GetShowEdges(front, &shown), 0);
  EXPECT_EQ(shown, 1);
  basic->ReleaseSuite("AI Document View Suite", 14);
}

// The two boxes of the overprint removal start under the overprint popup, the second
// keeping the row's spacing of 8 after the first.
TEST_F(TintwellDialogs, TheOverprintRemovalBoxesStartUnderTheOverprintPopup) {
  std::vector<RECT> rects;
  qxhost::ui::setModalProbe("items", [&] {
    for (int id : {42, 44, 45}) {
      const HWND found = qxtest::childItemWindow(GetActiveWindow(), id);
      RECT r{};
      if (found != nullptr) GetWindowRect(found, &r);
      rects.push_back(r);
    }
  });
  const std::string failures = play(
      "open " + drawing.string() + "\n" + "select box\n" + "dialog-answer " + kTitle +
      " | 29 | entry 2\n" + "dialog-answer " + kTitle + " | 0 | probe items\n" + "dialog-answer " +
      kTitle + " | 2 | click\n" + "run-filter Tintwell CS Brightness Contrast Filter\n");
  qxhost::ui::setModalProbe("items", {});
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_GT(rects[0].left, 0);
  EXPECT_EQ(rects[1].left, rects[0].left);
  EXPECT_EQ(rects[2].left - rects[1].right, 8);
}

// With text being edited, a filter's dialog warns of the selected characters' paint: a
// spot fill tells that only its tint changes, an overprinting stroke that overprinting is
// kept; text painted in process colours gives neither.
TEST_F(TintwellDialogs, AFiltersDialogOnSelectedTextWarnsOfItsRunsColours) {
  const std::string made = play("open " + drawing.string() + "\n" +  //
                                "custom-color Signal cmyk 0 1 1 0 spot\n" +  //
                                "swatch signal custom Signal 1\n" +  //
                                "paint other with signal\n" +  //
                                "text words point 20 90 : Signal plain\n");
  ASSERT_EQ(made, "") << qxtest::logText(host);
  doc::Model& m = doc::Model::current();
  doc::Style spot;
  ASSERT_EQ(m.style(artNamed("other"), spot), 0);
  const doc::ArtRef words = artNamed("words");
  ASSERT_TRUE(words);
  // "Signal" in the spot colour, its stroke overprinting; " plain" as it was.
  ASSERT_EQ(qxhost::text::editStory(m, words,
                                    [&](qxhost::text::Story& s) {
                                      for (size_t i = 0; i < 6; ++i) {
                                        s.features[i].fill = spot.fill;
                                        s.features[i].strokeOverprint = true;
                                      }
                                    }),
            0);
  const char* kSpot = "Only tint of spot colors will be adjusted.";
  const char* kOverprint = "Selection contains objects with overprint.";
  struct Case {
    int start, end;
    bool warned;  // the spot and the overprint warnings shown
  };
  for (const Case& c : {Case{0, 6, true}, Case{7, 12, false}}) {
    const int spots = qxtest::logCount(host, kSpot),
              overprints = qxtest::logCount(host, kOverprint);
    const std::string failures =
        play("select-text words " + std::to_string(c.start) + " " + std::to_string(c.end) + "\n" +
             "dialog-answer " + kTitle + " | 29 | entry 2\n" +  //
             "dialog-answer " + kTitle + " | 287 | log\n" +  //
             "dialog-answer " + kTitle + " | 2 | click\n" +  //
             "run-filter Tintwell CS Brightness Contrast Filter\n");
    // Without a warning the dialog hides the warning text.
    EXPECT_EQ(failures,
              c.warned ? "" : "5: modal dialog '" + std::string(kTitle) + "' shows no item 287\n")
        << qxtest::logText(host);
    EXPECT_EQ(qxtest::logCount(host, kSpot) - spots, c.warned ? 1 : 0) << c.start;
    EXPECT_EQ(qxtest::logCount(host, kOverprint) - overprints, c.warned ? 1 : 0) << c.start;
  }
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// The companion application hears of each use: a new effect instance and a filter run send
// their usage topics to its tray.
// The fixture's core plug-in stand-in hears what the companion application is sent.
class TintwellUsageTopics : public TintwellDialogs {
 protected:
  void TearDown() override {
    TintwellDialogs::TearDown();
    qxtest::EnvoyStandIn::reset();
  }
};

TEST_F(TintwellUsageTopics, ANewEffectAndAFilterRunAreReported) {
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "dialog-answer " + kTitle + " | 1 | click\n" +  //
                              "apply-effect Tintwell CS Brightness Contrast to box\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  std::vector<nlohmann::json> tray = qxtest::EnvoyStandIn::bodiesTo("tray");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], "tnsd5:6f5c8cca-ca9d-4734-9294-c62463c9a219");
  // Editing the instance again is no new use.
  failures = play("dialog-answer " + std::string(kTitle) + " | 2 | click\n" +  //
                  "edit-effect 1 of box\n" +  //
                  "select other\n" +  //
                  "dialog-answer " + kTitle + " | 1 | click\n" +  //
                  "run-filter Tintwell CS Brightness Contrast Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  tray = qxtest::EnvoyStandIn::bodiesTo("tray");
  ASSERT_EQ(tray.size(), 2u);
  EXPECT_EQ(tray[1], "tnsd5:e47adc15-7eb7-47a5-86f4-f5fea20da802");
}

TEST_F(TintwellDialogs, CancelledEffectDialogAppliesNothing) {
  const std::string failures = play("open " + drawing.string() + "\n" +  //
                                    "dialog-answer " + kTitle + " | 152 | text 60\n" +  //
                                    "dialog-answer " + kTitle + " | 2 | click\n" +  //
                                    "apply-effect Tintwell CS Brightness Contrast to box\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const doc::ArtRef box = artNamed("box");
  EXPECT_TRUE(qxhost::fx::instances(box).empty());
  EXPECT_EQ(shownFill(box), kBox);
}

TEST_F(TintwellDialogs, FilterPreviewIsUndoneByCancelAndAppliedOnceByOK) {
  // Cancel after a preview leaves the drawing as it was.
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "select box\n" +  //
                              "dialog-answer " + kTitle + " | 152 | text -30\n" +  //
                              "dialog-answer " + kTitle + " | 2 | click\n" +  //
                              "run-filter Tintwell CS Brightness Contrast Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(shownFill(artNamed("box")), kBox);
  // OK after a preview: the adjustment once, on the selection only.
  failures = play(std::string("dialog-answer ") + kTitle + " | 152 | text -30\n" +  //
                  "dialog-answer " + kTitle + " | 156 | text -40\n" +  //
                  "dialog-answer " + kTitle + " | 1 | click\n" +  //
                  "run-filter Tintwell CS Brightness Contrast Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  expectFill(shownFill(artNamed("box")), kBox, -30, -40);
  EXPECT_EQ(shownFill(artNamed("other")), kOther);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// Fills painted by a smooth shading hold several colours: the filter on one and the live
// effect on the other change every point's colour by the transfer function, and the points
// stay where they were.
TEST_F(TintwellDialogs, EveryColourOfAShadedFillTakesTheAdjustment) {
  const std::string answers = std::string("dialog-answer ") + kTitle + " | 152 | text 40\n" +
                              "dialog-answer " + kTitle + " | 156 | text 25\n" + "dialog-answer " +
                              kTitle + " | 1 | click\n";
  std::string failures =
      play("open " + drawing.string() + "\n" + "shade box 0 0 0.2 0.4 0.6 1 1 0.8 0.2 0\n" +
           "shade other 0.5 0 1 1 0 0 1 0.6 0.6 0.6 1 0 0 0 1\n" + "select box\n" + answers +
           "run-filter Tintwell CS Brightness Contrast Filter\n" + answers +
           "apply-effect Tintwell CS Brightness Contrast to other\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  doc::Model& m = doc::Model::current();
  struct Shaded {
    doc::ArtRef art;
    std::vector<doc::Rgb> before;
  };
  // The live effect shows its output in the appearance; the source keeps its colours.
  auto shownPath = [&](doc::ArtRef a) {
    doc::ArtRef look = qxhost::fx::appearance(a);
    std::vector<doc::ArtRef> todo{look};
    while (look && !todo.empty()) {
      doc::ArtRef x = todo.back();
      todo.pop_back();
      doc::ArtType t{};
      if (m.artType(x, t) == 0 && t == doc::ArtType::Path) return x;
      for (doc::ArtRef c : m.children(x)) todo.push_back(c);
    }
    return doc::ArtRef{};
  };
  const doc::ArtRef other = artNamed("other");
  ASSERT_TRUE(other);
  const doc::ArtRef shown = shownPath(other);
  ASSERT_TRUE(shown) << doc::dumpTree(m, m.currentDocument());
  const Shaded cases[] = {
      {artNamed("box"), {{0.2, 0.4, 0.6}, {0.8, 0.2, 0}}},
      {shown, {{1, 1, 0}, {0.6, 0.6, 0.6}, {0, 0, 1}}},
  };
  for (const Shaded& c : cases) {
    std::vector<qxhost::mesh::ShadingPoint> points;
    ASSERT_EQ(qxhost::mesh::shading(m, c.art, points), 0);
    ASSERT_EQ(points.size(), c.before.size());
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(points[i].color.kind, 1);  // RGB
      expectFill({points[i].color.c[0], points[i].color.c[1], points[i].color.c[2]}, c.before[i],
                 40, 25);
    }
  }
  std::vector<qxhost::mesh::ShadingPoint> source;
  ASSERT_EQ(qxhost::mesh::shading(m, other, source), 0);
  ASSERT_EQ(source.size(), 3u);
  EXPECT_EQ(source[1].color.c[0], 0.6);
  EXPECT_EQ(source[0].at.x, 125);  // u 0.5 of 100..150
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, ARecordedFilterReplaysItsDialogFirstAndCancelStopsIt) {
  qxhost::actions::clearRecorded();
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "select box\n" +  //
                              "actions record\n" +  //
                              "dialog-answer " + kTitle + " | 152 | text 20\n" +  //
                              "dialog-answer " + kTitle + " | 1 | click\n" +  //
                              "run-filter Tintwell CS Brightness Contrast Filter\n" +  //
                              "actions stop\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  // One step: the adjustment's own event, not the host's filter step besides it.
  const auto recorded = qxhost::actions::recorded();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].event, "Tintwell CS Brightness Contrast");
  expectFill(shownFill(artNamed("box")), kBox, 20, 0);
  const doc::Rgb once = shownFill(artNamed("box"));
  // Cancelled on replay: "STOP", nothing applied.
  failures = play("dialog-answer " + std::string(kTitle) + " | 2 | click\n");
  EXPECT_EQ(failures, "");
  EXPECT_EQ(qxhost::actions::playRecorded(), static_cast<HostErr>(hostCode("STOP")));
  EXPECT_EQ(shownFill(artNamed("box")), once);
  // OK on replay: the dialog opens with the recorded 20, which the run applies again.
  failures = play("dialog-answer " + std::string(kTitle) + " | 1 | click\n");
  EXPECT_EQ(failures, "");
  EXPECT_EQ(qxhost::actions::playRecorded(), 0);
  expectFill(shownFill(artNamed("box")), once, 20, 0);
  EXPECT_EQ(shownFill(artNamed("other")), kOther);
  EXPECT_TRUE(qxhost::ui::takeModalFailures().empty());
  qxhost::actions::clearRecorded();
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// Light value v under Exposure (the sRGB curve undone, scaled by 2^e, offset, raised to
// 1 / gamma and encoded again).
double exposed(double v, double e, double offset, double gamma) {
  const double u = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  const double x = std::pow(std::max(0.0, std::pow(2.0, e) * u + offset), 1 / gamma);
  const double y = x <= 0.0031308049535603713 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
  return std::clamp(y, 0.0, 1.0);
}

TEST_F(TintwellDialogs, ExposureLoadsAnEapFileAfterItsNoticeUntilSwitchedOff) {
  // Exposure +1.5, offset -0.25, gamma 2 in the file's big-endian floats.
  const std::filesystem::path eap = folder.path() / "warm.EAP";
  const unsigned char bytes[] = {0, 1, 0x3F, 0xC0, 0, 0, 0xBE, 0x80, 0, 0, 0x40, 0, 0, 0};
  std::ofstream(eap, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  const std::string exposure = "Tintwell Exposure";
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "select box\n" +  //
                              "file-dialog " + eap.string() + "\n" +  //
                              "dialog-answer " + exposure + " | 6 | click\n" +  //
                              "dialog-answer Tintwell | 4 | click\n" +  //
                              "dialog-answer Tintwell | 1 | click\n" +  //
                              "dialog-answer " + exposure + " | 1 | click\n" +  //
                              "run-filter Tintwell CS Exposure Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const void* suite = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &suite),
      0);
  HostBool off = 0;
  ASSERT_EQ(static_cast<const HostPreferenceSuite*>(suite)->GetBooleanPreference(
                "DontShowWarningAgain", "TintwellExposurePSCompatibility", &off),
            0);
  EXPECT_TRUE(off);
  const doc::Rgb got = shownFill(artNamed("box"));
  EXPECT_NEAR(got.r, exposed(kBox.r, 1.5, -0.25, 2), 1e-6);
  EXPECT_NEAR(got.g, exposed(kBox.g, 1.5, -0.25, 2), 1e-6);
  EXPECT_NEAR(got.b, exposed(kBox.b, 1.5, -0.25, 2), 1e-6);
  // Switched off: Load goes straight to the file dialog (an answer for the notice would be
  // left over).
  failures = play(
      "file-dialog cancel\n"
      "dialog-answer " +
      exposure + " | 6 | click\n" +  //
      "dialog-answer " + exposure + " | 2 | click\n" +  //
      "run-filter Tintwell CS Exposure Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// Exposure's notice, read while it is up: the front window, its title, its text, its box and
// its one button. OK with the box off stores nothing, so the next Load asks again; OK with
// the box on switches the notice off for good.
TEST_F(TintwellDialogs, ExposuresNoticeComesAtEveryLoadUntilItsBoxIsChecked) {
  const std::string exposure = "Tintwell Exposure";
  std::vector<std::string> seen;
  qxhost::ui::setModalProbe("notice", [&] {
    HWND front = GetActiveWindow();
    std::string shown;
    const auto text = [](HWND w) {
      char buffer[512] = {};
      if (w != nullptr) GetWindowTextA(w, buffer, sizeof buffer);
      return std::string(buffer);
    };
    shown = text(front);
    for (int id : {51, 4, 1}) shown += " | " + text(GetDlgItem(front, id));
    seen.push_back(shown);
  });
  const auto preference = [&] {
    const void* suite = nullptr;
    HostBool off = 0;
    if (host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion,
                                        &suite) == 0 &&
        static_cast<const HostPreferenceSuite*>(suite)->GetBooleanPreference(
            "DontShowWarningAgain", "TintwellExposurePSCompatibility", &off) != 0)
      off = 0;
    return off != 0;
  };
  const auto load = [&](const char* box) {
    return "file-dialog cancel\n" + ("dialog-answer " + exposure + " | 6 | click\n") +
           "dialog-answer Tintwell | 0 | probe notice\n" + box +
           "dialog-answer Tintwell | 1 | click\n";
  };
  std::string failures = play("open " + drawing.string() + "\n" + "select box\n" + load("") +
                              load("") + "dialog-answer " + exposure + " | 2 | click\n" +
                              "run-filter Tintwell CS Exposure Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_FALSE(preference());
  failures = play(load("dialog-answer Tintwell | 4 | click\n") + "dialog-answer " + exposure +
                  " | 2 | click\n" + "run-filter Tintwell CS Exposure Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_TRUE(preference());
  // Switched off: the next Load goes straight to the file dialog.
  failures = play("file-dialog cancel\n" + ("dialog-answer " + exposure + " | 6 | click\n") +
                  "dialog-answer " + exposure + " | 2 | click\n" +
                  "run-filter Tintwell CS Exposure Filter\n");
  qxhost::ui::setModalProbe("notice", {});
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const std::string notice =
      "Tintwell | Due to technical operational differences between Adobe Photoshop and Adobe "
      "Illustrator, settings exchanged between these programs are approximate and may produce "
      "different results. | Don't show again | OK";
  EXPECT_EQ(seen, std::vector<std::string>(3, notice));
}

TEST_F(TintwellDialogs, AltResetsAndFineSlidersReadInTenths) {
  // Alt turns Cancel into Reset: the typed brightness goes back to 0 and the dialog stays
  // open; the Rich Black field of 95.5 % is kept as 0.955.
  const std::string failures = play("open " + drawing.string() + "\n" +  //
                                    "dialog-answer " + kTitle + " | 152 | text 60\n" +  //
                                    "dialog-answer " + kTitle + " | 2 | click alt\n" +  //
                                    "dialog-answer " + kTitle + " | 29 | entry 2\n" +  //
                                    "dialog-answer " + kTitle + " | 53 | click\n" +  //
                                    "dialog-answer " + kTitle + " | 54 | text 95.5\n" +  //
                                    "dialog-answer " + kTitle + " | 156 | text 10\n" +  //
                                    "dialog-answer " + kTitle + " | 1 | click\n" +  //
                                    "apply-effect Tintwell CS Brightness Contrast to box\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const auto list = qxhost::fx::instances(artNamed("box"));
  ASSERT_EQ(list.size(), 1u);
  doc::Model& m = doc::Model::current();
  auto real = [&](const char* key) {
    const doc::Value* v = m.get(list[0].params, key);
    return v != nullptr && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1.0;
  };
  EXPECT_EQ(real("brightness"), 0.0);
  EXPECT_NEAR(real("contrast"), 0.1, 1e-7);
  EXPECT_NEAR(real("ignoreBlackValue"), 0.955, 1e-9);
  expectFill(shownFill(artNamed("box")), kBox, 0, 10);
}

// The dialog opens where it was closed last; a stored position off the screen's top or left
// comes back at that edge. Where it opened is read from the position it stores on closing.
TEST_F(TintwellDialogs, AStoredPositionOffTheScreenOpensAtItsEdge) {
  const void* suite = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &suite),
      0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(suite);
  const char* section = "Tintwell CS Brightness Contrast";
  struct Case {
    HostPrefPoint stored, opened;
  };
  for (const Case& c : {Case{{30, 50}, {30, 50}}, Case{{-40, 120}, {0, 120}},
                        Case{{70, -5}, {70, 0}}, Case{{-1, -1}, {0, 0}}}) {
    ASSERT_EQ(prefs->PutPointPreference(section, "dlgPos", c.stored), 0);
    const std::string failures = play("open " + drawing.string() + "\n" +  //
                                      "dialog-answer " + kTitle + " | 2 | click\n" +  //
                                      "apply-effect Tintwell CS Brightness Contrast to box\n");
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    HostPrefPoint at{-99, -99};
    ASSERT_EQ(prefs->GetPointPreference(section, "dlgPos", &at), 0);
    EXPECT_EQ(at.h, c.opened.h) << c.stored.h << ", " << c.stored.v;
    EXPECT_EQ(at.v, c.opened.v) << c.stored.h << ", " << c.stored.v;
  }
}

// The settings manager (popup 300) over the test's own Options folder.
class TintwellOptionsManager : public TintwellDialogs {
 protected:
  // The list's entries are counted from an empty profile: the built-in presets the start
  // installed are removed, with their folder, as a user may.
  void SetUp() override {
    TintwellDialogs::SetUp();
    std::filesystem::remove_all(options());
  }
  std::filesystem::path options() const {
    return appData.path() / "Brivel Graphics" / "Tintwell" / "Options";
  }
  void writeOptions(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(options());
    std::ofstream(options() / name, std::ios::binary) << text;
  }
  std::string readOptions(const std::string& name) const {
    std::ifstream in(options() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The parameter of the box's one effect instance as a number (booleans as 0 and 1).
  double param(const char* key) {
    const auto list = qxhost::fx::instances(artNamed("box"));
    if (list.size() != 1) return -1;
    const doc::Value* v = doc::Model::current().get(list[0].params, key);
    if (v == nullptr) return -2;
    if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
    if (std::holds_alternative<bool>(*v)) return std::get<bool>(*v) ? 1 : 0;
    if (std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return -3;
  }
  std::string answer(const std::string& title, const std::string& what) {
    return "dialog-answer " + title + " | " + what + "\n";
  }
  // Picks popup entry `index` (0 Save, 1 Manage, 2 the separator, 3 [Default], 4 [Last
  // Used], files from 5) by keys as a user does: from the first entry down, each entry on
  // the way is chosen too (the Save and Manage dialogs it opens are cancelled).
  std::string choose(int index) {
    std::string lines;
    if (index > 0) lines += answer("Save Options", "2 | click");
    if (index > 1) lines += answer("Manage Options", "2 | click");
    return lines + answer(kTitle, "300 | entry " + std::to_string(index < 2 ? index + 1 : index));
  }
  std::string effect() const { return "apply-effect Tintwell CS Brightness Contrast to box\n"; }
};

TEST_F(TintwellOptionsManager, SavedOptionsHoldTheDialogsStateUnderTheTypedName) {
  // Fill off, then saved under a name with trailing blanks (they are cut).
  const std::string picture = (folder.path() / "save.png").string();
  const std::string failures =
      play("open " + drawing.string() + "\n" + answer(kTitle, "32 | click") + choose(0) +
           answer("Save Options", "0 | save " + picture) +
           answer("Save Options", "4 | text Warm print  ") + answer("Save Options", "1 | click") +
           answer(kTitle, "2 | click") + effect());
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const std::string text = readOptions("Warm print");
  EXPECT_NE(text.find("/adjustFill 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("/adjustStroke 1\n"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(options() / "Warm print  "));
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellOptionsManager, AnOptionsFolderThatCannotBeMadeIsReported) {
  // A plain file where the Options folder belongs.
  std::filesystem::create_directories(options().parent_path());
  std::ofstream(options()) << "not a folder";
  qxhost::ui::clearAlerts();
  const std::string failures =
      play("open " + drawing.string() + "\n" + choose(0) +
           answer("Save Options", "4 | text Warm print") + answer("Save Options", "1 | click") +
           answer(kTitle, "2 | click") + effect());
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
  EXPECT_EQ(qxhost::ui::alerts()[0].text, "Could not save options.");
  EXPECT_TRUE(std::filesystem::is_regular_file(options()));
}

TEST_F(TintwellOptionsManager, ChosenEntriesLoadIntoTheDialog) {
  writeOptions("Soft", "/ignoreWhite 1\n/ignoreWhiteValue 0.050000\n/adjustStroke 0\n");
  writeOptions("[Default]", "/ignoreWhite 1\n");  // never listed
  struct Case {
    std::string choices;
    double ignoreWhite, ignoreWhiteValue, adjustStroke;
  };
  const Case cases[] = {
      {choose(5), 1, 0.05, 0},
      // Back to the factory options after loading.
      {choose(5) + choose(3), 0, 0, 1},
  };
  for (const Case& c : cases) {
    play("open " + drawing.string() + "\n");
    const std::string failures = play(c.choices + answer(kTitle, "1 | click") + effect());
    EXPECT_EQ(failures, "") << c.choices << qxtest::logText(host);
    EXPECT_EQ(param("ignoreWhite"), c.ignoreWhite) << c.choices;
    EXPECT_NEAR(param("ignoreWhiteValue"), c.ignoreWhiteValue, 1e-9) << c.choices;
    EXPECT_EQ(param("adjustStroke"), c.adjustStroke) << c.choices;
  }
  EXPECT_TRUE(qxhost::ui::alerts().empty());
}

TEST_F(TintwellOptionsManager, AFileThatCannotBeReadIsReportedAndChangesNothing) {
  // Listed under its first 64 characters, a longer name leads to no file; a file of no
  // line that reads as an option (empty, or a line without a value, or a value that is no
  // number) has nothing to load. Each is reported and the options stay as they were.
  const struct {
    std::string name, text;
  } kFiles[] = {{std::string(70, 'n'), "/ignoreWhite 1\n"},
                {"Empty", ""},
                {"Unreadable", "ignoreWhite 1\n/ignoreWhite\n/ignoreWhite 1 \n"}};
  for (const auto& file : kFiles) {
    std::filesystem::remove_all(options());
    writeOptions(file.name, file.text);
    qxhost::ui::clearAlerts();
    // A confirmed Manage Options dialog lists the folder again.
    const std::string relist = answer("Save Options", "2 | click") +
                               answer("Manage Options", "1 | click") +
                               answer(kTitle, "300 | entry 2");
    const std::string failures = play("open " + drawing.string() + "\n" + relist + choose(5) +
                                      answer(kTitle, "1 | click") + effect());
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    ASSERT_EQ(qxhost::ui::alerts().size(), 1u) << file.name;
    EXPECT_EQ(qxhost::ui::alerts()[0].text, "Could not load options.");
    EXPECT_EQ(param("ignoreWhite"), 0) << file.name;
    doc::Model::current().clear();
  }
}

TEST_F(TintwellOptionsManager, ManageRenamesAndDeletesOnlyWhenConfirmed) {
  writeOptions("Alpha", "/ignoreWhite 1\n");
  writeOptions("Beta", "/ignoreBlack 1\n");
  const std::string manage = "Manage Options";
  // Cancelled: nothing changes on disk.
  std::string failures = play("open " + drawing.string() + "\n" + choose(1) +
                              answer(manage, "3 | entry 1") + answer(manage, "5 | click") +
                              answer(manage, "2 | click") + answer(kTitle, "2 | click") + effect());
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_TRUE(std::filesystem::exists(options() / "Alpha"));
  EXPECT_TRUE(std::filesystem::exists(options() / "Beta"));
  // The list shows the files in the folder's listing order.
  std::vector<std::string> listed;
  for (const auto& e : std::filesystem::directory_iterator(options()))
    listed.push_back(e.path().filename().string());
  ASSERT_EQ(listed.size(), 2u);
  const std::string firstText = readOptions(listed[0]);
  // The first renamed: onto the other's name it is refused (left by Cancel), then to a new
  // name, after which the list is sorted and the other comes first; that one is deleted.
  const std::string rename = "Rename Options";
  failures = play(choose(1) + answer(manage, "3 | entry 1") + answer(manage, "4 | click") +
                  answer(rename, "5 | text " + listed[1]) + answer(rename, "2 | click") +
                  answer(manage, "4 | click") + answer(rename, "5 | text Gamma") +
                  answer(rename, "1 | click") + answer(manage, "3 | entry 1") +
                  answer(manage, "5 | click") + answer(manage, "1 | click") +
                  answer(kTitle, "2 | click") + effect());
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(options()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"Gamma"}));
  EXPECT_EQ(readOptions("Gamma"), firstText);
}

}  // namespace

namespace {
// The About item shows the product's picture with its two buttons; Close ends it.
TEST_F(TintwellDialogs, TheAboutBox) {
  const std::string picture = (folder.path() / "about.png").string();
  EXPECT_EQ(play("dialog-answer Tintwell About | 0 | save " + picture + "\n" +
                 "dialog-answer Tintwell About | 2 | click\n" +
                 "menu TintwellNeo About Menu Item\n"),
            "")
      << qxtest::logText(host);
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, picture), 0u);
  EXPECT_GE(w, 600u);
  EXPECT_GE(h, 468u);
  // The picture's paper field (236, 226, 204) covers a good part of it.
  size_t paper = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    paper += rgba[i] == 236 && rgba[i + 1] == 226 && rgba[i + 2] == 204;
  EXPECT_GT(paper, 600u * 468u / 3);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}
}  // namespace
// The natural cubic spline through (0, 0), (a, b), (1, 1): its one inner second derivative
// from the continuity of slope, M = 3 (s1 - s0) (the two intervals sum to 1).
double splineThrough(double a, double b, double x) {
  const double h0 = a, h1 = 1 - a, s0 = b / a, s1 = (1 - b) / h1;
  const double m = 3 * (s1 - s0);
  if (x <= a) return b * x / a + m * x * (x * x - h0 * h0) / (6 * h0);
  const double d = 1 - x;
  return b + (x - a) * s1 + m * d * (d * d - h1 * h1) / (6 * h1);
}

TEST_F(TintwellDialogs, CurvesGraphGesturesShapeTheFiltersCurve) {
  // The graph's inner area is 254 pixels: (130, 129) lies on the identity curve at level
  // 128; dragged up to y 80 the new point holds output 177.
  const std::string curves = "Tintwell Curves";
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "select box\n" +  //
                              "dialog-answer " + curves + " | 152 | drag 130 129 130 80 steps 4\n" +
                              "dialog-answer " + curves + " | 1 | click\n" +  //
                              "run-filter Tintwell CS Curves Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const doc::Rgb got = shownFill(artNamed("box"));
  const double a = 128 / 255.0, b = 177 / 255.0;
  EXPECT_NEAR(got.r, splineThrough(a, b, kBox.r), 1.0 / 255);
  EXPECT_NEAR(got.g, splineThrough(a, b, kBox.g), 1.0 / 255);
  EXPECT_NEAR(got.b, splineThrough(a, b, kBox.b), 1.0 / 255);
  EXPECT_GT(got.g, kBox.g + 0.05);

  // The dialog opens with that curve again: its point (at y 80) dragged off the graph is
  // hidden, and gone when the button is released; the curve is the identity again and the
  // other path keeps its colour.
  failures = play(
      "select other\n"
      "dialog-answer " +
      curves + " | 152 | drag 130 80 130 300 steps 4\n" +  //
      "dialog-answer " + curves + " | 1 | click\n" +  //
      "run-filter Tintwell CS Curves Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const doc::Rgb other = shownFill(artNamed("other"));
  EXPECT_NEAR(other.r, kOther.r, 1e-9);
  EXPECT_NEAR(other.g, kOther.g, 1e-9);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, CurvesFileHoldingFewerPointsThanItClaimsIsRefusedAloud) {
  // Curve files (big-endian) of version 4 and one curve that claims more points than they
  // hold: five with two held, and twenty with the sixteen kept held but not the four
  // skipped. Each Load says the settings are invalid; the filter keeps the box as it was.
  std::vector<unsigned char> sixteen = {0, 4, 0, 1, 0, 20};
  for (unsigned char i = 0; i < 16; ++i) sixteen.insert(sixteen.end(), {0, i, 0, i});
  const std::vector<std::vector<unsigned char>> files = {
      {0, 4, 0, 1, 0, 5, 0, 0, 0, 0, 0, 200, 0, 100}, sixteen};
  const std::string curves = "Tintwell Curves";
  for (const auto& bytes : files) {
    const std::filesystem::path acv = folder.path() / "short.acv";
    std::ofstream(acv, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    qxhost::ui::clearAlerts();
    const std::string failures = play("open " + drawing.string() + "\n" +  //
                                      "select box\n" +  //
                                      "file-dialog " + acv.string() + "\n" +  //
                                      "dialog-answer " + curves + " | 6 | click\n" +  //
                                      "dialog-answer " + curves + " | 1 | click\n" +  //
                                      "run-filter Tintwell CS Curves Filter\n");
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    ASSERT_EQ(qxhost::ui::alerts().size(), 1u) << bytes.size();
    EXPECT_EQ(qxhost::ui::alerts()[0].text,
              "Could not load the settings because the settings in the file are invalid.");
    const doc::Rgb got = shownFill(artNamed("box"));
    EXPECT_NEAR(got.r, kBox.r, 1e-9);
    EXPECT_NEAR(got.g, kBox.g, 1e-9);
    EXPECT_NEAR(got.b, kBox.b, 1e-9);
    doc::Model::current().clear();
  }
}

TEST_F(TintwellDialogs, LevelsKnobsSetTheFiltersLevels) {
  // White point typed as 200; the gamma knob then stands on level 100 (x 104 of the
  // widened strip) and dragged to level 50 gives gamma 2.
  const std::string levels = "Tintwell Levels";
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "select box\n" +  //
                              "dialog-answer " + levels + " | 154 | text 200\n" +  //
                              "dialog-answer " + levels + " | 156 | drag 104 5 54 5 steps 5\n" +
                              "dialog-answer " + levels + " | 1 | click\n" +  //
                              "run-filter Tintwell CS Levels Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  auto through = [](double v, double floor, double ceiling, double gamma) {
    const double t = std::clamp((v * 255 - floor) / (ceiling - floor), 0.0, 1.0);
    return std::pow(t, 1 / gamma);
  };
  doc::Rgb got = shownFill(artNamed("box"));
  EXPECT_NEAR(got.r, through(kBox.r, 0, 200, 2), 1e-6);
  EXPECT_NEAR(got.b, through(kBox.b, 0, 200, 2), 1e-6);
  // Reopened on those levels: the black point dragged far right stops at white - 2.
  failures = play(
      "select other\n"
      "dialog-answer " +
      levels + " | 156 | drag 4 5 254 5 steps 5\n" +  //
      "dialog-answer " + levels + " | 1 | click\n" +  //
      "run-filter Tintwell CS Levels Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  got = shownFill(artNamed("other"));
  EXPECT_NEAR(got.r, through(kOther.r, 198, 200, 2), 1e-6);
  EXPECT_NEAR(got.g, through(kOther.g, 198, 200, 2), 1e-6);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, CurvesDeleteKeyAndShiftResetEditOnlyWhatTheyShould) {
  // Two points: (128, 177) as in the gesture test, then one pressed on the curve at x 66
  // and dragged down; Delete removes that selected point only.
  const std::string curves = "Tintwell Curves";
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "select box\n" +  //
                              "dialog-answer " + curves + " | 152 | drag 130 129 130 80 steps 4\n" +
                              "dialog-answer " + curves + " | 152 | drag 66 160 66 230 steps 4\n" +
                              "dialog-answer " + curves + " | 152 | key delete\n" +  //
                              "dialog-answer " + curves + " | 1 | click\n" +  //
                              "run-filter Tintwell CS Curves Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const double a = 128 / 255.0, b = 177 / 255.0;
  doc::Rgb got = shownFill(artNamed("box"));
  EXPECT_NEAR(got.r, splineThrough(a, b, kBox.r), 1.0 / 255);
  EXPECT_NEAR(got.g, splineThrough(a, b, kBox.g), 1.0 / 255);
  EXPECT_NEAR(got.b, splineThrough(a, b, kBox.b), 1.0 / 255);

  // On the other path: a point on the red channel's curve, then the composite's curve
  // (reopened with the point above) reset by Shift on the active point-mode button: only
  // red changes, through its own curve.
  failures = play(
      "select other\n"
      "dialog-answer " +
      curves + " | 4 | entry 2\n" +  //
      "dialog-answer " + curves + " | 152 | drag 130 129 130 80 steps 4\n" +  //
      "dialog-answer " + curves + " | 4 | entry 1\n" +  //
      "dialog-answer " + curves + " | 170 | click shift\n" +  //
      "dialog-answer " + curves + " | 1 | click\n" +  //
      "run-filter Tintwell CS Curves Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  got = shownFill(artNamed("other"));
  EXPECT_NEAR(got.r, splineThrough(a, b, kOther.r), 1.0 / 255);
  EXPECT_NEAR(got.g, kOther.g, 1e-9);
  EXPECT_NEAR(got.b, kOther.b, 1e-9);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, CurvesInputRampSwitchesToInkPercentages) {
  // In ink display the input grows to the left: the press at x 130 is level 127 and the
  // output is not turned over, so y 80 is level 78. The choice holds for the next opening,
  // where a second press on the ramp goes back to levels.
  const std::string curves = "Tintwell Curves";
  std::string failures = play("open " + drawing.string() + "\n" +  //
                              "select box\n" +  //
                              "dialog-answer " + curves + " | 21 | click\n" +  //
                              "dialog-answer " + curves + " | 152 | drag 130 129 130 80 steps 4\n" +
                              "dialog-answer " + curves + " | 1 | click\n" +  //
                              "run-filter Tintwell CS Curves Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const double a = 127 / 255.0, b = 78 / 255.0;
  const doc::Rgb got = shownFill(artNamed("box"));
  EXPECT_NEAR(got.r, splineThrough(a, b, kBox.r), 1.0 / 255);
  EXPECT_NEAR(got.b, splineThrough(a, b, kBox.b), 1.0 / 255);
  EXPECT_LT(got.g, kBox.g - 0.05);

  // Reopened (curve and display kept): the point at level 127 shows at x 130, y 80 in ink
  // display; back in levels the same point stands at x 128 (input 127), y 178 (output 78),
  // and dragging it to y 129 (output 127) gives the identity again.
  failures = play(
      "select other\n"
      "dialog-answer " +
      curves + " | 21 | click\n" +  //
      "dialog-answer " + curves + " | 152 | drag 128 178 128 129 steps 4\n" +  //
      "dialog-answer " + curves + " | 1 | click\n" +  //
      "run-filter Tintwell CS Curves Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const doc::Rgb other = shownFill(artNamed("other"));
  EXPECT_NEAR(other.r, kOther.r, 1.0 / 255);
  EXPECT_NEAR(other.g, kOther.g, 1.0 / 255);
}

TEST_F(TintwellDialogs, CurvesGraphCursorsAndTheFineGridPreference) {
  const std::string curves = "Tintwell Curves";
  struct Case {
    std::string gestures;
    int32_t cursor;
  };
  // Away from the curve, near it, over a point just added, and in pencil mode.
  const Case cases[] = {
      {"152 | hover 130 20", 16000},
      {"152 | hover 130 129", 16001},
      {"152 | drag 130 129 130 100 steps 2\ndialog-answer " + curves + " | 152 | hover 130 100",
       16002},
      {"171 | click\ndialog-answer " + curves + " | 152 | hover 60 60", 16003},
  };
  ASSERT_EQ(play("open " + drawing.string() + "\nselect box\n"), "");
  for (const Case& c : cases) {
    const std::string failures = play("dialog-answer " + curves + " | " + c.gestures + "\n" +
                                      "dialog-answer " + curves + " | 2 | click\n" +  //
                                      "run-filter Tintwell CS Curves Filter\n");
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    EXPECT_EQ(qxhost::ui::currentCursor().id, c.cursor) << c.gestures;
    EXPECT_EQ(qxhost::ui::currentCursor().module, module->name) << c.gestures;
  }
  // Alt on the graph switches to the fine grid, which the preferences keep.
  ASSERT_EQ(play("dialog-answer " + curves + " | 152 | click alt\n" +  //
                 "dialog-answer " + curves + " | 2 | click\n" +  //
                 "run-filter Tintwell CS Curves Filter\n"),
            "");
  host.shutdownAll();
  const void* suite = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &suite),
      0);
  HostBool fine = 0;
  ASSERT_EQ(static_cast<const HostPreferenceSuite*>(suite)->GetBooleanPreference("Tintwell",
                                                                                 "FineGrid", &fine),
            0);
  EXPECT_EQ(fine, 1);
}

// The Levels filter's histogram counts every selected object, so its dialog never warns
// that it shows only one of them (the panel's dialog over several targets does); with no
// other warning the warning text is hidden.
TEST_F(TintwellDialogs, TheLevelsFiltersHistogramOfSeveralObjectsComesWithoutTheOneObjectWarning) {
  const std::string levels = "Tintwell Levels";
  const std::string line = "Histogram of only one selected object is shown.";
  ASSERT_EQ(play("open " + drawing.string() + "\n"), "");
  doc::Model& m = doc::Model::current();
  for (const char* name : {"box", "other"})
    ASSERT_EQ(m.setUserAttrs(artNamed(name), doc::attr::kSelected, doc::attr::kSelected), 0);
  for (const char* select : {"", "select box\n"}) {
    const std::string failures =
        play(select + ("dialog-answer " + levels + " | 29 | entry 2\n") + "dialog-answer " +
             levels + " | 287 | log\n" + "dialog-answer " + levels + " | 2 | click\n" +
             "run-filter Tintwell CS Levels Filter\n");
    EXPECT_NE(failures.find("shows no item 287"), std::string::npos) << failures;
  }
  EXPECT_EQ(qxtest::logCount(host, line), 0) << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, DuotoneToneGraphAndInkListWorkTheSelectedInk) {
  // The graph is 167 pixels: the inner side 161 from pixel 3. x 84 is nearest the 50 %
  // position; y 83 gives 1000 - round(80 x 1000 / 161) = 503.
  const std::string duotone = "Tintwell Duotone";
  auto answer = [&](const std::string& line) {
    return "dialog-answer " + duotone + " | " + line + "\n";
  };
  std::string failures =
      play("open " + drawing.string() + "\n" + "select box\n" +
           answer("153 | drag 84 83 84 83 steps 1") + answer("155 | log") + answer("157 | log") +
           answer("153 | key delete") + answer("155 | log") +
           // Ink 1 dragged below ink 3 is the third ink, still selected.
           answer("158 | drag 150 40 150 125 steps 4") + answer("153 | drag 84 83 84 83 steps 1") +
           answer("155 | log") +
           // The first row now holds an ink that is off: the graph is still.
           answer("158 | drag 150 40 150 40 steps 1") + answer("153 | drag 84 83 84 83 steps 1") +
           answer("155 | log") + answer("2 | click") + "run-filter Tintwell CS Duotone Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  std::vector<std::string> shown;
  for (const std::string& l : host.log())
    if (l.rfind("dialog '" + duotone + "' item ", 0) == 0)
      shown.push_back(l.substr(l.find(": ") + 2));
  EXPECT_EQ(shown, (std::vector<std::string>{"50%", "50.3", "", "50%", ""}))
      << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, HueColorBarShowsTheHandCursorWhileCtrlScrolls) {
  const std::string hue = "Tintwell Hue/Saturation";
  struct Case {
    std::string gesture;
    int32_t cursor;
  };
  // With Ctrl over the upper spectrum the bar scrolls under the hand; without Ctrl, or in
  // the middle strip, the arrow.
  const Case cases[] = {
      {"170 | drag 20 3 60 3 steps 2 ctrl", 16004},
      {"170 | drag 20 3 60 3 steps 2", 16000},
      {"170 | drag 20 13 60 13 steps 2 ctrl", 16000},
  };
  ASSERT_EQ(play("open " + drawing.string() + "\nselect box\n"), "");
  for (const Case& c : cases) {
    const std::string failures = play("dialog-answer " + hue + " | 4 | entry 2\n" +  //
                                      "dialog-answer " + hue + " | " + c.gesture + "\n" +
                                      "dialog-answer " + hue + " | 2 | click\n" +  //
                                      "run-filter Tintwell CS Hue Saturation Filter\n");
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    EXPECT_EQ(qxhost::ui::currentCursor().id, c.cursor) << c.gesture;
  }
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, DuotoneSwatchPicksAnInksColourAndName) {
  // The second ink (unnamed, off) picks a colour through its swatch (x 44..74 of its row,
  // 57..91): a spot colour lends its name, an RGB colour gets the host's next automatic
  // name from "New Color"; either way it is switched on and selected, so the graph edits
  // it. The inks saved as an ADO file carry the name.
  const std::string duotone = "Tintwell Duotone";
  auto answer = [&](const std::string& line) {
    return "dialog-answer " + duotone + " | " + line + "\n";
  };
  ASSERT_EQ(play("open " + drawing.string() + "\n" + "select box\n" +
                 "custom-color InkTeal cmyk 1 0 0.4 0 spot\n" + "swatch InkTeal custom InkTeal\n" +
                 "swatch Warm rgb 1 0.5 0\n"),
            "");
  struct Case {
    std::string swatch, name;
  };
  int run = 0;
  for (const Case& c : {Case{"InkTeal", "InkTeal"}, Case{"Warm", "New Color"}}) {
    const std::filesystem::path ado = folder.path() / (c.swatch + ".ado");
    const std::string failures =
        play("picker " + c.swatch + "\n" + answer("158 | drag 60 70 60 70 steps 1") +
             answer("153 | drag 84 83 84 83 steps 1") + answer("155 | log") + "file-dialog " +
             ado.string() + "\n" + answer("7 | click") + answer("2 | click") +
             "run-filter Tintwell CS Duotone Filter\n");
    ++run;
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    EXPECT_EQ(qxtest::logCount(host, "dialog '" + duotone + "' item 155: 50%"), run) << c.swatch;
    EXPECT_EQ(qxtest::logCount(host, "color picker accepted"), run) << c.swatch;
    std::ifstream in(ado, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string wide;
    for (char ch : c.name) wide += std::string(1, '\0') + ch;
    EXPECT_TRUE(bytes.find(c.name) != std::string::npos || bytes.find(wide) != std::string::npos)
        << c.swatch << ": " << bytes.size() << " bytes";
  }
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(TintwellDialogs, DuotoneColorNameDialogNamesAnInk) {
  // A double click on the first ink's name opens the Color Name dialog; the typed name is
  // the ink's (the ADO file saved afterwards holds it). A blank name keeps OK off, so the
  // second dialog can only be cancelled and the name stays.
  const std::string duotone = "Tintwell Duotone", name = "Color Name";
  const std::filesystem::path ado = folder.path() / "named.ado";
  const std::string failures = play(
      "open " + drawing.string() + "\n" + "select box\n" + "dialog-answer " + name +
      " | 3 | text Deep Sea\n" + "dialog-answer " + name + " | 1 | click\n" + "dialog-answer " +
      duotone + " | 158 | double-click 150 40\n" + "dialog-answer " + name + " | 3 | text    \n" +
      "dialog-answer " + name + " | 7 | log\n" + "dialog-answer " + name + " | 2 | click\n" +
      "dialog-answer " + duotone + " | 158 | double-click 150 40\n" + "file-dialog " +
      ado.string() + "\n" + "dialog-answer " + duotone + " | 7 | click\n" + "dialog-answer " +
      duotone + " | 2 | click\n" + "run-filter Tintwell CS Duotone Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "item 7: Color names must include at least one non-space"), 1)
      << qxtest::logText(host);
  std::ifstream in(ado, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string wide;
  for (char ch : std::string("Deep Sea")) wide += std::string(1, '\0') + ch;
  EXPECT_TRUE(bytes.find("Deep Sea") != std::string::npos || bytes.find(wide) != std::string::npos)
      << bytes.size() << " bytes";
}

// A slider being dragged moves its field only; the filter previews once, when the slider is
// released, at the value it was released at. Each preview sets the art's style once.
TEST_F(TintwellDialogs, ADraggedSliderPreviewsOnlyWhenReleased) {
  const std::string drag = std::string("dialog-answer ") + kTitle +
                           " | 154 | drag 0 5 2000 5 steps 6\n";  // past the right end: 100
  std::string failures =
      play("open " + drawing.string() + "\n" + "select box\n" + drag + "dialog-answer " + kTitle +
           " | 2 | click\n" + "run-filter Tintwell CS Brightness Contrast Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  // The press, six moves and the release: one preview, undone by Cancel.
  EXPECT_EQ(qxtest::logCount(host, "art styles: SetArtStyle"), 1) << qxtest::logText(host);
  EXPECT_EQ(shownFill(artNamed("box")), kBox);

  failures = play(drag + "dialog-answer " + kTitle + " | 1 | click\n" +
                  "run-filter Tintwell CS Brightness Contrast Filter\n");
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  // One preview, then the filter's own run after the preview is undone.
  EXPECT_EQ(qxtest::logCount(host, "art styles: SetArtStyle"), 3) << qxtest::logText(host);
  expectFill(shownFill(artNamed("box")), kBox, 100, 0);
  EXPECT_EQ(shownFill(artNamed("other")), kOther);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0);
}
