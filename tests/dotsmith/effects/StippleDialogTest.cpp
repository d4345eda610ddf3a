// The Stipple dialog in the headless host, answered as a user would: OK writes what was
// typed and ticked, Cancel leaves the instance alone, the two tone options keep one of them
// on, the detail follows the roundness, the dot size shows in the document's scale, and the
// preview renders while the dialog is open (kept on by Alt-click, not by a plain click).
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "host/HostUISuites.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

class StippleDialog : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    ASSERT_NE(host.load(DOTSMITH_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("dialog", 200, 200);
    art = newSquare(50, 50, 60);
  }
  void TearDown() override {
    host.shutdownAll();
    fx::reset();
    HostSuiteTest::TearDown();
  }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  // Queues the user's answers to the dialog ("Stipple"), one "item | action" a line.
  void answer(const std::vector<std::string>& steps) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    std::string lines;
    for (const std::string& s : steps) lines += "dialog-answer Stipple | " + s + "\n";
    ASSERT_TRUE(sc.run(host, lines)) << qxtest::logText(host);
  }
  std::vector<std::string> failures() { return qxhost::ui::takeModalFailures(); }
  // A parameter of the art's first instance as a number (booleans 0 or 1).
  double param(const char* key, int instance = 0) {
    const std::vector<fx::Instance> list = fx::instances(ref(art));
    if (static_cast<size_t>(instance) >= list.size()) return -1;
    const doc::Value* v = doc::Model::current().get(list[instance].params, key);
    if (!v) return -2;
    return std::visit(
        [](const auto& x) -> double {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(x);
          else return -3;
        },
        *v);
  }
  bool preference(const char* key) {
    HostBool v = 0;
    acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion)
        ->GetBooleanPreference("Dotsmith", key, &v);
    return v != 0;
  }

  qxtest::OwnAppData appData;
  HostArtHandle art = nullptr;
};

TEST_F(StippleDialog, OKWritesWhatTheUserSetAndCancelAppliesNothing) {
  answer({"4 | text 40", "9 | text 3", "29 | click", "17 | text 60", "19 | entry 3", "22 | click",
          "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGStipple"), 0) << qxtest::logText(host);
  EXPECT_TRUE(failures().empty());
  EXPECT_EQ(param("density"), 40);
  EXPECT_EQ(param("dotsize"), 3);
  EXPECT_EQ(param("cliptoobject"), 1);
  EXPECT_EQ(param("dotround"), 60);
  EXPECT_EQ(param("dotdetail"), 2);
  EXPECT_EQ(param("colorsampled"), 1);
  EXPECT_EQ(param("quality"), 3) << "untouched fields keep the instance's values";

  answer({"4 | text 80", "2 | click"});
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  EXPECT_EQ(param("density"), 40);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// At least one of "Underlying Tone Controls Dot Density" and "Scale Dots By Tone" stays on.
TEST_F(StippleDialog, TheToneOptionsKeepOneOfThemOn) {
  struct Case {
    std::vector<std::string> clicks;
    double toneDensity, scaleByTone;
  };
  const Case cases[] = {
      {{"7 | click"}, 0, 1},  // tone control off: scaling by tone comes on
      {{"7 | click", "10 | click"}, 1, 0},  // scaling off again: tone control comes back
      {{"10 | click"}, 1, 1},
  };
  for (const Case& c : cases) {
    fx::removeInstance(ref(art), 0);
    std::vector<std::string> steps = c.clicks;
    steps.push_back("1 | click");
    answer(steps);
    ASSERT_EQ(fx::applyEffect(ref(art), "BRVGStipple"), 0);
    EXPECT_TRUE(failures().empty());
    EXPECT_EQ(param("tonecontrolsdensity"), c.toneDensity) << c.clicks.size();
    EXPECT_EQ(param("scalebytone"), c.scaleByTone) << c.clicks.size();
  }
}

// Roundness 100 (the default) leaves the detail popup disabled: choosing in it fails.
TEST_F(StippleDialog, DetailIsOnlyOfferedForDotsThatAreNotRound) {
  answer({"19 | entry 2"});
  EXPECT_EQ(fx::applyEffect(ref(art), "BRVGStipple"), liveeffect::kCanceled);
  const std::vector<std::string> f = failures();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("no enabled item 19"), std::string::npos) << f[0];
}

// In a document of scale 10 the field shows the size the user sees: typing 80 stores 8.
TEST_F(StippleDialog, TheDotSizeFollowsTheDocumentScale) {
  doc::Model& m = doc::Model::current();
  ASSERT_EQ(m.setDocumentScale(m.currentDocument(), 10), 0);
  host.broadcast("AI Document Scale Converted Notifier");
  answer({"9 | text 80", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGStipple"), 0);
  EXPECT_EQ(param("dotsize"), 8);
  // An untouched field gives back what it was shown: 0.6 shown as 6.
  answer({"4 | text 30", "1 | click"});
  ASSERT_EQ(fx::editInstance(ref(art), 0), 0);
  EXPECT_EQ(param("dotsize"), 8);
}

// A drag in the graph from the middle of the diagonal upwards adds a point there and moves
// it up; the cursor then tells that a press would move that point.
TEST_F(StippleDialog, DraggingInTheGraphAddsAndMovesAPoint) {
  host.broadcast("AI Application Started Notifier");
  answer({"10 | click", "14 | drag 87 87 87 30 steps 5", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGStipple"), 0);
  EXPECT_TRUE(failures().empty());
  doc::Model& m = doc::Model::current();
  const doc::Value* v = m.get(fx::instances(ref(art))[0].params, "dotsizecurvepts");
  ASSERT_NE(v, nullptr);
  const auto points = std::get<doc::ArrayRef>(*v);
  auto entry = [&](int i) { return std::get<int32_t>(*m.at(points, i)); };
  ASSERT_EQ(entry(0), 3);
  // The press at pixel (87, 87) is grid (127, 128), on the diagonal; the release at pixel
  // (87, 30) is grid height 214.
  EXPECT_EQ(entry(3), 127);
  EXPECT_EQ(entry(4), 214);
  EXPECT_EQ(entry(5), 255);
  EXPECT_EQ(qxhost::ui::currentCursor().id, 16003);
  EXPECT_EQ(qxhost::ui::currentCursor().module, "Dotsmith");
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// Preview renders while the dialog is open; "Ignore Slow Processing Warning" alone renders
// nothing; Alt-click keeps the preview on at the next opening, a plain click off forgets it.
// The count the preview shows is the number of dots the instance renders; the scripted
// "log" answer puts the item's text into the host's log.
TEST_F(StippleDialog, ThePreviewShowsTheCountOfTheDotsMade) {
  answer({"27 | click", "28 | log", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGStipple"), 0) << qxtest::logText(host);
  EXPECT_TRUE(failures().empty());
  const std::string log = qxtest::logText(host);
  const std::string mark = "dialog 'Stipple' item 28: ";
  const size_t at = log.rfind(mark);
  ASSERT_NE(at, std::string::npos) << log;
  const int shown = std::atoi(log.c_str() + at + mark.size());
  // Every path of the rendered appearance but the square itself is a dot.
  size_t paths = 0;
  std::vector<doc::ArtRef> todo{fx::appearance(ref(art))};
  while (!todo.empty()) {
    const doc::ArtRef a = todo.back();
    todo.pop_back();
    doc::ArtType t{};
    if (doc::Model::current().artType(a, t) != 0) continue;
    if (t == doc::ArtType::Path) ++paths;
    for (doc::ArtRef c : doc::Model::current().children(a)) todo.push_back(c);
  }
  EXPECT_GT(shown, 10);
  EXPECT_EQ(static_cast<size_t>(shown), paths);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << log;
}

TEST_F(StippleDialog, PreviewRendersWhileOpenAndAltClickKeepsIt) {
  answer({"27 | click alt", "1 | click"});
  int before = fx::goLiveCount();
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGStipple"), 0);
  EXPECT_TRUE(failures().empty());
  const int withPreview = fx::goLiveCount() - before;
  EXPECT_GE(withPreview, 1);

  // Opened again the preview is on: the opening renders, and so does each change.
  answer({"25 | click", "1 | click"});
  before = fx::goLiveCount();
  ASSERT_EQ(fx::editInstance(ref(art), 0), 0);
  const int ignoreOnly = fx::goLiveCount() - before;
  answer({"4 | text 30", "1 | click"});
  before = fx::goLiveCount();
  ASSERT_EQ(fx::editInstance(ref(art), 0), 0);
  const int oneChange = fx::goLiveCount() - before;
  EXPECT_EQ(oneChange, ignoreOnly + 1) << "the density change renders once more";
  EXPECT_GE(ignoreOnly, 1) << "the opening renders the preview";

  // A plain click turns it off and forgets the Alt-click: the next opening renders nothing
  // before OK.
  answer({"27 | click", "1 | click"});
  ASSERT_EQ(fx::editInstance(ref(art), 0), 0);
  answer({"4 | text 20", "2 | click"});
  before = fx::goLiveCount();
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  EXPECT_LE(fx::goLiveCount() - before, 1) << "only the host's own render after Cancel";
  host.shutdownAll();
  EXPECT_FALSE(preference("StippleStickyPreview"));
}

}  // namespace
