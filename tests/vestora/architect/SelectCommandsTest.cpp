// The Select menu's commands of Architect and Splatter in the Vestora module: art that
// carries the effect is selected (not art in a locked layer, not art with the other
// effect), the undo step is named, the action is recorded and selects again when played
// back.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ModuleInHost.h"
#include "ScenarioPlay.h"
#include "host/HostUISuites.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Undo.h"

namespace vestoratest {
namespace {

namespace doc = qxhost::doc;

class SelectCommands : public ModuleInHost {
 protected:
  void SetUp() override {
    ModuleInHost::SetUp();
    art = acquire<HostArtSuite>();
  }
  void start() { ASSERT_EQ(host.startAll(), 0); }
  // The value of a key of the art's first instance of the effect.
  double param(HostArtHandle a, const char* effect, const char* key) {
    for (const qxhost::fx::Instance& in : qxhost::fx::instances(ref(a)))
      if (in.name == effect)
        if (const doc::Value* v = doc::Model::current().get(in.params, key))
          return std::holds_alternative<double>(*v) ? std::get<double>(*v) : std::get<int32_t>(*v);
    ADD_FAILURE() << effect << " has no " << key;
    return -1;
  }
  bool run(const std::string& script) { return qxtest::playScenario(host, script, failures); }
  bool selected(HostArtHandle a) {
    int32_t attr = 0;
    art->GetArtUserAttr(a, hostart::kSelected, &attr);
    return attr != 0;
  }
  void deselectAll() {
    for (HostArtHandle a : all) art->SetArtUserAttr(a, hostart::kSelected, 0);
  }
  HostArtHandle withEffect(HostArtHandle a, const char* effect) {
    EXPECT_EQ(qxhost::fx::applyEffect(ref(a), effect), 0) << effect;
    all.push_back(a);
    return a;
  }

  const HostArtSuite* art = nullptr;
  std::vector<HostArtHandle> all;
  std::string failures;
};

TEST_F(SelectCommands, EachEffectSelectsItsArtAndPlaysItsActionBack) {
  start();
  doc::Model& m = doc::Model::current();
  const doc::DocRef d = m.currentDocument();
  HostArtHandle square = withEffect(painted(newSquare(10, 10, 40)), "BRVGQXArchitect");
  HostArtHandle dot = withEffect(painted(newSquare(100, 10, 40)), "BRVGQXSplatter");
  HostArtHandle plain = painted(newSquare(10, 100, 40));
  all.push_back(plain);
  // A second layer, locked, holding art with both effects.
  doc::LayerRef locked;
  ASSERT_EQ(m.newLayer(d, doc::PaintOrder::Above, m.currentLayer(d), locked), 0);
  ASSERT_EQ(m.setCurrentLayer(locked), 0);
  HostArtHandle hidden = withEffect(painted(newSquare(200, 200, 40)), "BRVGQXArchitect");
  withEffect(hidden, "BRVGQXSplatter");
  ASSERT_EQ(m.setLayerFlag(locked, doc::attr::kLocked, true), 0);

  struct Case {
    const char* menu;
    HostArtHandle art;
    HostArtHandle other;
    const char* undo;
  };
  const Case cases[] = {
      {"Vestora Select Architect", square, dot, "Undo Select QX Architect Effects"},
      {"Vestora Select Splatter", dot, square, "Undo Select QX Splatter Effects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    deselectAll();
    art->SetArtUserAttr(plain, hostart::kSelected, hostart::kSelected);
    ASSERT_TRUE(run(std::string("actions clear\nactions record\nmenu ") + c.menu +
                    "\nactions stop\nexpect-actions 1\n"))
        << failures;
    EXPECT_TRUE(selected(c.art));
    EXPECT_FALSE(selected(c.other));
    EXPECT_FALSE(selected(plain));
    EXPECT_FALSE(selected(hidden));
    EXPECT_EQ(qxhost::undo::lastUndoText(), c.undo);
    deselectAll();
    ASSERT_TRUE(run("actions play\nexpect-result 0\n")) << failures;
    EXPECT_TRUE(selected(c.art));
    EXPECT_FALSE(selected(hidden));
  }
}

// The panel states come from the stored preferences: a new instance, which the edit
// writes from the panel state, carries them.
TEST_F(SelectCommands, NewInstancesTakeTheStoredPanelStates) {
  const HostPreferenceSuite* preferences = nullptr;
  acquire(preferences, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  ASSERT_EQ(preferences->PutRealPreference("Vestora", "SPLDensity", 3), 0);
  ASSERT_EQ(preferences->PutIntegerPreference("Vestora", "SPLSizeProfile", 2), 0);
  ASSERT_EQ(preferences->PutRealPreference("Vestora", "ARCLengthAbsoluteVal", 30), 0);
  start();
  HostArtHandle dot = withEffect(painted(newSquare(100, 10, 40)), "BRVGQXSplatter");
  HostArtHandle square = withEffect(painted(newSquare(10, 10, 40)), "BRVGQXArchitect");
  EXPECT_EQ(param(dot, "BRVGQXSplatter", "density"), 3);
  EXPECT_EQ(param(dot, "BRVGQXSplatter", "sizeProfile"), 2);
  EXPECT_EQ(param(square, "BRVGQXArchitect", "lengthAbsVal"), 30);
}

}  // namespace
}  // namespace vestoratest
