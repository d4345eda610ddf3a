// The two tools in a module of the headless host, driven by scenarios of gestures: the
// effects' real instances are applied and edited, with the undo texts of the tools.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostSuiteFixture.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/Undo.h"

namespace {

using namespace qxhost::doc;

class ToolScenario : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    ASSERT_NE(host.load(std::filesystem::path(QX_TOOLS_PROBE_DIR) / "OffsetToolsProbe.aip"),
              nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("tools", 400, 400);
    qxhost::undo::reset();
    square = newSquare(50, 50, 100);
  }
  void TearDown() override {
    host.shutdownAll();
    HostSuiteTest::TearDown();
  }
  bool run(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    const bool ok = sc.run(host, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  // The parameters of the square's only instance of the effect.
  const Value* param(const char* effect, const char* key) {
    const ArtRef art = ArtRef::fromBits(reinterpret_cast<uintptr_t>(square));
    for (const qxhost::fx::Instance& in : qxhost::fx::instances(art))
      if (in.name == effect) return Model::current().get(in.params, key);
    return nullptr;
  }

  HostArtHandle square = nullptr;
  std::string failures;
};

TEST_F(ToolScenario, OffsetToolDragsTwentyPointsOutwardWithSteps) {
  ASSERT_TRUE(
      run("tool QX Offset Tool\n"
          "hover 150 100\n"
          "press 150 100\n"
          "drag-to 170 100 steps 4\n"
          "key ] down\n"
          "drag-to 170 100\n"
          "key ] up\n"
          "release 170 100\n"
          "expect-undo-text Undo Apply QX Offset\n"
          "expect-undo-steps 1\n"))
      << failures;
  const Value* distance = param("BRVGQXOffset", "distance");
  const Value* steps = param("BRVGQXOffset", "stepcount");
  ASSERT_TRUE(distance && steps);
  EXPECT_NEAR(std::get<double>(*distance), 20, 1e-6);
  // ']' pressed: the host's Increase Diameter adds a step, and the drag that sees the key
  // held adds one more.
  EXPECT_EQ(std::get<int32_t>(*steps), 3);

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
  EXPECT_NEAR(std::get<double>(*param("BRVGQXOffset", "distance")), -10, 1e-6);
}

TEST_F(ToolScenario, BlockShadowToolClickAndDrag) {
  ASSERT_TRUE(
      run("tool QX Block Shadow Tool\n"
          "hover 150 100\n"
          "press 150 100\n"
          "drag-to 180 60 steps 3\n"
          "release 180 60\n"
          "expect-undo-text Undo Apply QX Block Shadow\n"))
      << failures;
  const Value* length = param("BRVGQXLongShadow", "length");
  const Value* angle = param("BRVGQXLongShadow", "angle");
  ASSERT_TRUE(length && angle);
  EXPECT_NEAR(std::get<double>(*length), 50, 1e-3);
  EXPECT_NEAR(std::get<double>(*angle), -53.13010235415598, 1e-3);
}

}  // namespace
