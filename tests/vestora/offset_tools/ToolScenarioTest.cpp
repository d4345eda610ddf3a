// The two tools in a module of the headless host, driven by scenarios of gestures: the
// effects' real instances are applied and edited, with the undo texts of the tools. Then
// the Vestora module itself: the Block Shadow select command of the Select menu, and the
// tools' preferences across a restart of the module.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "HostSuiteFixture.h"
#include "ScenarioPlay.h"
#include "ToolFixture.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Undo.h"
#include "TempFolder.h"

namespace {

using namespace qxhost::doc;

// A module started in the host, a document with a square, and scenarios run against them.
class ModuleScenario : public qxtest::HostSuiteTest {
 protected:
  void start(const std::filesystem::path& module) {
    ASSERT_NE(host.load(module), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("tools", 400, 400);
    qxhost::undo::reset();
    square = newSquare(50, 50, 100);
  }
  void TearDown() override {
    host.shutdownAll();
    HostSuiteTest::TearDown();
  }
  bool run(const std::string& script) { return qxtest::playScenario(host, script, failures); }
  // Picks the tool and drags from the square's right edge to (x, y) in `steps` moves;
  // `held` runs before the release.
  static std::string dragFromEdge(const std::string& tool, const std::string& to, int steps,
                                  const std::string& held = "") {
    return "tool " + tool + "\nhover 150 100\npress 150 100\ndrag-to " + to + " steps " +
           std::to_string(steps) + "\n" + held + "release " + to + "\n";
  }
  // A number of the only instance of the effect on the art (the square when none is
  // named); NaN when it has none.
  double param(const char* effect, const char* key, HostArtHandle of = nullptr) {
    const ArtRef art = ArtRef::fromBits(reinterpret_cast<uintptr_t>(of ? of : square));
    for (const qxhost::fx::Instance& in : qxhost::fx::instances(art))
      if (in.name == effect)
        if (const Value* v = Model::current().get(in.params, key))
          return std::holds_alternative<double>(*v) ? std::get<double>(*v) : std::get<int32_t>(*v);
    ADD_FAILURE() << effect << " has no " << key;
    return std::nan("");
  }

  HostArtHandle square = nullptr;
  std::string failures;
};

class ToolScenario : public ModuleScenario {
 protected:
  void SetUp() override {
    start(std::filesystem::path(QX_TOOLS_PROBE_DIR) / "OffsetToolsProbe.aip");
  }
};

TEST_F(ToolScenario, OffsetToolDragsTwentyPointsOutwardWithSteps) {
  ASSERT_TRUE(
      run(dragFromEdge("QX Offset Tool", "170 100", 4, "key ] down\ndrag-to 170 100\nkey ] up\n") +
          "expect-undo-text Undo Apply QX Offset\n"
          "expect-undo-steps 1\n"))
      << failures;
  EXPECT_NEAR(param("BRVGQXOffset", "distance"), 20, 1e-6);
  // ']' pressed: the host's Increase Diameter adds a step, and the drag that sees the key
  // held adds one more.
  EXPECT_EQ(param("BRVGQXOffset", "stepcount"), 3);

  // A press inside the path edits the instance inwards; Escape during a drag keeps it.
  ASSERT_TRUE(
      run("hover 150 120\n"
          "press 150 120\n"
          "drag-to 140 120 steps 2\n"
          "release 140 120\n"
          "expect-undo-text Undo Edit QX Offset\n"
          "hover 150 120\n"
          "press 150 120\n"
          "drag-to 190 120 steps 2\n"
          "key escape down\n"
          "drag-to 195 120\n"
          "key escape up\n"
          "release 195 120\n"))
      << failures;
  EXPECT_NEAR(param("BRVGQXOffset", "distance"), -10, 1e-6);
}

TEST_F(ToolScenario, BlockShadowToolClickAndDrag) {
  ASSERT_TRUE(run(dragFromEdge("QX Block Shadow Tool", "180 60", 3) +
                  "expect-undo-text Undo Apply QX Block Shadow\n"))
      << failures;
  EXPECT_NEAR(param("BRVGQXLongShadow", "length"), 50, 1e-3);
  EXPECT_NEAR(param("BRVGQXLongShadow", "angle"), -53.13010235415598, 1e-3);
}

TEST_F(ToolScenario, OffsetToolMeasuresFromTheGlyphsOfText) {
  // An "I": one rectangle, whose bounds are those of the text.
  HostArtHandle text = qxtest::newPointTextArt(200, 250, 100, U"I");
  HostRealRect bounds{};
  ASSERT_EQ(acquire<HostArtSuite>()->GetArtBounds(text, &bounds), 0);
  const std::string y = std::to_string((bounds.top + bounds.bottom) / 2);
  const std::string inside = std::to_string(bounds.right - 2) + " " + y;
  const std::string beyond = std::to_string(bounds.right + 20) + " " + y;
  // Pressed inside near the right edge, dragged 20 points beyond it.
  ASSERT_TRUE(run("tool QX Offset Tool\nhover " + inside + "\npress " + inside + "\ndrag-to " +
                  beyond + " steps 3\nrelease " + beyond +
                  "\nexpect-undo-text Undo Apply QX Offset\n"))
      << failures;
  EXPECT_NEAR(param("BRVGQXOffset", "distance", text), 20, 1e-4);
}

// After either tool's gesture, a save, a render, a view picture and a hover change nothing: the one
// step is the tool's, named as the tool named it, and undo and redo run to both ends with
// the document, opened by the scenario itself, open throughout.
TEST_F(ToolScenario, OnlyTheToolsChangesAreUndoStepsAndUndoKeepsTheDocument) {
  struct Row {
    const char* tool;
    const char* effect;
    const char* to;
    const char* undoText;
  };
  const Row rows[] = {
      {"QX Offset Tool", "BRVGQXOffset", "170 100", "Undo Apply QX Offset"},
      {"QX Block Shadow Tool", "BRVGQXLongShadow", "180 60", "Undo Apply QX Block Shadow"}};
  const qxtest::TempFolder folder("vestora-tool-undo");
  const std::string dir = folder.path().string() + "/";
  ASSERT_TRUE(run("save " + dir + "start.svg\n")) << failures;
  Model& m = Model::current();
  // The current document's tree with the effects each art carries.
  auto look = [&] {
    std::string out = dumpTree(m, m.currentDocument());
    m.forEachArt(m.currentDocument(), [&](ArtRef a, int) {
      for (const qxhost::fx::Instance& in : qxhost::fx::instances(a)) out += " " + in.name;
    });
    return out;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tool);
    ASSERT_TRUE(run("open " + dir + "start.svg\nexpect-documents 2\n")) << failures;
    const std::string before = look();
    ASSERT_TRUE(run(dragFromEdge(row.tool, row.to, 3) + "expect-undo-steps 1\n")) << failures;
    const std::string after = look();
    ASSERT_NE(after.find(row.effect), std::string::npos) << after;
    const std::string quiet = "save " + dir + "saved.svg\nrender " + dir + "shown.png\nsave-view " +
                              dir + "view.png\nhover 300 300\n";
    ASSERT_TRUE(run(quiet + "expect-undo-steps 1\nexpect-undo-text " + row.undoText + "\n"))
        << failures;
    EXPECT_EQ(look(), after);
    ASSERT_TRUE(run("undo\n" + quiet + "expect-undo-steps 0\n")) << failures;
    EXPECT_EQ(look(), before);
    EXPECT_EQ(qxhost::undo::futureSteps(), 1);  // the save kept the redo
    EXPECT_FALSE(run("undo\n"));  // nothing before the tool's step
    EXPECT_EQ(look(), before);
    ASSERT_TRUE(run("redo\n" + quiet + "expect-undo-steps 1\nexpect-documents 2\n")) << failures;
    EXPECT_EQ(look(), after);
    EXPECT_FALSE(run("redo\n"));
    ASSERT_TRUE(run("undo\nexpect-documents 2\nclose\nexpect-documents 1\n")) << failures;
  }
}

#ifdef VESTORA_MODULE
class VestoraTools : public ModuleScenario {
 protected:
  void SetUp() override {
    // The module's settings and favourites files go to a folder of this test program, kept
    // until it ends: the module writes them as it shuts down, after the fixture's members.
    static const qxtest::TempFolder appData("vestora-offset-tools-appdata");
    setenv("APPDATA", appData.path().c_str(), 1);
    acquire(preferences, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    // The suite's one-time note on its tools was seen before.
    preferences->PutBooleanPreference(nullptr, "BrivelToolWarningShown", 1);
  }
  void startModule() { start(VESTORA_MODULE); }
  bool selected(HostArtHandle art) {
    int32_t attr = 0;
    acquire<HostArtSuite>()->GetArtUserAttr(art, hostart::kSelected, &attr);
    return (attr & hostart::kSelected) != 0;
  }
  void deselectAll() { acquire<HostMatchingArtSuite>()->DeselectAll(); }
  int32_t stored(const char* key) {
    int32_t value = -1;
    preferences->GetIntegerPreference("Vestora", key, &value);
    return value;
  }

  const HostPreferenceSuite* preferences = nullptr;
};

TEST_F(VestoraTools, SelectCommandSelectsShadowsAndMakesTheToolCurrent) {
  startModule();
  ASSERT_TRUE(run(dragFromEdge("QX Block Shadow Tool", "180 60", 3) +
                  "expect-undo-text Undo Apply QX Block Shadow\n"
                  "tool QX Offset Tool\n"))
      << failures;
  const HostToolHandle offsetTool = qxhost::app::findTool("QX Offset Tool");
  const HostToolHandle shadowTool = qxhost::app::findTool("QX Block Shadow Tool");
  ASSERT_EQ(qxhost::app::selectedTool(), offsetTool);
  EXPECT_NEAR(param("BRVGQXLongShadow", "length"), 50, 1e-3);
  // The host enables the commands while a group is selected: one without a shadow.
  HostArtHandle plain = newArt(hostart::kGroup);
  newSquare(250, 250, 50, plain);
  auto selectOnly = [&](HostArtHandle art) {
    deselectAll();
    acquire<HostArtSuite>()->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
  };

  // A standard shadow is no vanishing-point one: nothing is selected, the tool stays.
  selectOnly(plain);
  ASSERT_TRUE(run("menu QXBSVP Menu Item\n")) << failures;
  EXPECT_FALSE(selected(square));
  EXPECT_FALSE(selected(plain));
  EXPECT_EQ(qxhost::app::selectedTool(), offsetTool);

  // "All" selects it and switches to the Block Shadow tool; the action is recorded.
  selectOnly(plain);
  ASSERT_TRUE(run("actions record\nmenu QXBSAll Menu Item\nactions stop\nexpect-actions 1\n"))
      << failures;
  EXPECT_TRUE(selected(square));
  EXPECT_FALSE(selected(plain));
  EXPECT_EQ(qxhost::app::selectedTool(), shadowTool);
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Select QX Block Shadows");

  // Playing the action back selects without changing the tool.
  ASSERT_TRUE(run("tool QX Offset Tool\n")) << failures;
  selectOnly(plain);
  ASSERT_TRUE(run("actions play\nexpect-result 0\n")) << failures;
  EXPECT_TRUE(selected(square));
  EXPECT_EQ(qxhost::app::selectedTool(), offsetTool);
}

TEST_F(VestoraTools, DetachLeavesTheShadowAsArtBelowTheObject) {
  startModule();
  // 'X' during the drag: the new shadow is detached at the release.
  ASSERT_TRUE(run(
      dragFromEdge("QX Block Shadow Tool", "180 60", 3, "key x down\ndrag-to 180 60\nkey x up\n")))
      << failures;
  const ArtRef art = ArtRef::fromBits(reinterpret_cast<uintptr_t>(square));
  EXPECT_TRUE(qxhost::fx::instances(art).empty()) << "the effect is removed";
  HostArtHandle below = nullptr;
  ASSERT_EQ(acquire<HostArtSuite>()->GetArtSibling(square, &below), 0);
  ASSERT_NE(below, nullptr);
  int16_t type = 0;
  acquire<HostArtSuite>()->GetArtType(below, &type);
  EXPECT_TRUE(type == hostart::kPath || type == hostart::kCompoundPath) << type;
}

// The store holds what an earlier run of the module wrote at its shut-down.
TEST_F(VestoraTools, ToolPreferencesComeFromTheStoreAndGoBackAtShutDown) {
  preferences->PutIntegerPreference("Vestora", "LLSAnnotationColor", 2);
  preferences->PutIntegerPreference("Vestora", "LOAnnotationColor", 4);
  preferences->PutBooleanPreference("Vestora", "LLSLinkVPs", 0);
  startModule();
  // 'C' during a drag: the next preview colour after the stored one.
  ASSERT_TRUE(run(dragFromEdge("QX Block Shadow Tool", "175 100", 2,
                               "key c down\ndrag-to 175 100\nkey c up\n") +
                  "shutdown *\n"))
      << failures;
  EXPECT_NEAR(param("BRVGQXLongShadow", "length"), 25, 1e-3);
  EXPECT_EQ(stored("LLSAnnotationColor"), 3);
  EXPECT_EQ(stored("LOAnnotationColor"), 4);
  EXPECT_EQ(stored("LLSArrowKeyStep"), 1) << "a default is written too";
  HostBool link = 1;
  preferences->GetBooleanPreference("Vestora", "LLSLinkVPs", &link);
  EXPECT_FALSE(link);
}
#endif

}  // namespace
