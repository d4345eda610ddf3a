// The host's editing modes: isolating art, editing a pattern or a symbol. Each mode is
// entered by a scenario or a module, answered by the isolation, pattern and symbol
// queries alike, and announced to a listening module once it holds.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ChangeProbe.h"
#include "host/Notifiers.h"
#include "host/PaintSuites.h"
#include "host/ServiceSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Isolation.h"
#include "qxhost/Scenario.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
namespace color = qxhost::color;

// Loads a probe module into a host and checks that the isolation, pattern and symbol suites agree
// on the mode after each change. Modes change through scenario lines or direct suite calls; the
// probe passes each notice to heard, which records it in gHeard along with the suite's answer at
// that moment. The tests then compare that record with queries made afterwards. The callbacks are
// plain functions, so gHeard and gIsolation are globals shared with the fixture, which clears them
// around each test.
const HostIsolationModeSuite* gIsolation = nullptr;
// What the probe heard of the mode, with what the suite answered while it heard it.
struct Heard {
  HostBool entered;
  int32_t type;
  // When a mode is left, this is still the art that mode had, not null.
  HostArtHandle art;
  // Asked from inside the notice, so it shows whether the host changed its state before announcing
  // it.
  HostBool inIsolationThen;
};
std::vector<Heard> gHeard;
void heard(const char* type, const void* data) {
  // The cast below holds only for this notifier's data, so other notices must be dropped first.
  // gIsolation must be acquired before a mode changes, since it is called from here.
  if (std::string(type) != host::notifier::kIsolationModeChanged) return;
  const auto* d = static_cast<const HostIsolationModeChangedData*>(data);
  gHeard.push_back({d->entered, d->type, d->art, gIsolation->IsInIsolationMode()});
}
HostArtHandle noTarget() { return nullptr; }
const char* const kExtra[] = {host::notifier::kIsolationModeChanged, nullptr};
constexpr ChangeProbeSuite kProbe = {&heard, &noTarget, kExtra};

template <class T>
HostArtHandle handle(T r) {
  return color::handleOf<HostArtHandle>(r);
}

class Isolation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model, the undo history and the views are reached through globals and outlive a fixture,
    // so leftovers of an earlier test are cleared before the host starts.
    Model::current().clear();
    qxhost::undo::reset();
    qxhost::views::reset();
    gHeard.clear();
    host.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 3);
    ASSERT_NE(host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    acquire(gIsolation);
    acquire(patterns);
    acquire(symbols);
    Model& m = Model::current();
    doc = m.newDocument("isolation", {0, 600, 800, 0});
    ASSERT_EQ(m.newArtIn(doc, ArtType::Group, PaintOrder::AboveAll, {}, group), 0);
    ASSERT_EQ(m.setArtName(group, "frame"), 0);
    ASSERT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, path), 0);
    Segment s[3] = {};
    const Point corners[3] = {{0, 0}, {10, 0}, {10, 10}};
    // Handles that coincide with their anchor give straight sides and plain corners.
    for (int i = 0; i < 3; ++i) s[i].p = s[i].in = s[i].out = corners[i];
    ASSERT_EQ(m.setSegmentCount(path, 3), 0);
    ASSERT_EQ(m.setSegments(path, 0, 3, s), 0);
    color::Resources& res = color::Resources::current();
    // Only the pattern is called Dots and only the symbol Star; the refused edit lines at the end
    // of the first test depend on it.
    ASSERT_EQ(res.newPattern(doc, "Dots", path, pattern), 0);
    ASSERT_EQ(res.newSymbol(doc, "Star", path, symbol), 0);
  }
  void TearDown() override {
    host.shutdownAll();
    Model::current().clear();
    // The suite came from this fixture's host, which is destroyed after the test, so the pointer
    // must not outlive it.
    gIsolation = nullptr;
  }
  template <class T>
  void acquire(const T*& out) {
    const void* p = nullptr;
    // A failed ASSERT returns from this helper only, leaving out as it was. Called from SetUp, it
    // still keeps the test body from running, as gtest skips the body after a fatal failure there.
    ASSERT_EQ(host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p), 0) << T::kName;
    out = static_cast<const T*>(p);
  }
  // Each call uses a new Scenario, so line numbers in failures restart at 1, while the host, the
  // document and the current mode carry over. The failures text is replaced on each run, including
  // a successful one.
  bool run(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    const bool ok = sc.run(host, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }

  qxhost::Host host;
  const HostPatternSuite* patterns = nullptr;
  const HostSymbolSuite* symbols = nullptr;
  DocRef doc;
  ArtRef group, path;
  color::PatternRef pattern;
  color::SymbolRef symbol;
  std::string failures;
};

TEST_F(Isolation, EachModeIsAnsweredByEveryQueryAndAnnouncedOnceItHolds) {
  const HostArtHandle patternArt = handle(color::Resources::current().patternArt(pattern));
  const HostArtHandle symbolArt = handle(color::Resources::current().symbolDefinition(symbol));
  // Each step, the mode it leaves the host in, the art it isolates and what the probe
  // hears: the mode left (if any), then the mode entered.
  const struct {
    const char* line;
    int32_t type;
    HostArtHandle art;
    std::vector<std::pair<HostBool, int32_t>> heard;
  } kSteps[] = {
      {"isolate frame", kHostIsolationArt, handle(group), {{1, kHostIsolationArt}}},
      {"edit-pattern Dots",
       kHostIsolationPattern,
       patternArt,
       {{0, kHostIsolationArt}, {1, kHostIsolationPattern}}},
      {"edit-symbol Star",
       kHostIsolationSymbol,
       symbolArt,
       {{0, kHostIsolationPattern}, {1, kHostIsolationSymbol}}},
      {"isolate exit", kHostIsolationNone, nullptr, {{0, kHostIsolationSymbol}}},
      {"isolate exit", kHostIsolationNone, nullptr, {}},  // nothing to leave
  };
  // The order matters: each step starts in the mode the previous one left. After "isolate frame",
  // "edit-pattern Dots" must first announce leaving the art, {0, art}, and then entering the
  // pattern, {1, pattern}.
  for (const auto& step : kSteps) {
    gHeard.clear();
    ASSERT_TRUE(run(std::string(step.line) + "\nexpect-result 0\n")) << step.line << failures;
    int32_t type = -1;
    ASSERT_EQ(gIsolation->GetIsolationModeType(&type), 0);
    EXPECT_EQ(type, step.type) << step.line;
    // The comparison turns the right side into 0 or 1, so the suite must answer exactly 1, not
    // just something nonzero.
    EXPECT_EQ(gIsolation->IsInIsolationMode(), step.type != kHostIsolationNone) << step.line;
    HostArtHandle art = nullptr;
    ASSERT_EQ(gIsolation->GetIsolatedArt(&art), 0);
    EXPECT_EQ(art, step.art) << step.line;
    EXPECT_EQ(patterns->IsCurrentlyEditingPattern(), step.type == kHostIsolationPattern);
    EXPECT_EQ(symbols->InSymbolEditingMode(), step.type == kHostIsolationSymbol);
    HostPatternHandle edited = nullptr;
    ASSERT_EQ(symbols->GetEditedSymbol(&edited), 0);
    // The suite hands out an edited symbol under the pattern handle type, so the expected handle
    // is made with that type. Outside symbol editing the call still succeeds, with null.
    EXPECT_EQ(edited, step.type == kHostIsolationSymbol ? color::handleOf<HostPatternHandle>(symbol)
                                                        : nullptr);
    std::vector<std::pair<HostBool, int32_t>> got;
    for (const Heard& h : gHeard) {
      got.push_back({h.entered, h.type});
      // This also covers a direct switch between modes: while the leaving notice runs, the suite
      // must answer 0, so the old mode is gone before the new one begins.
      EXPECT_EQ(h.inIsolationThen, h.entered) << step.line;  // the state already holds
    }
    EXPECT_EQ(got, step.heard) << step.line;
  }
  EXPECT_TRUE(run("expect-isolation none\n")) << failures;
  EXPECT_FALSE(run("expect-isolation art\n"));
  EXPECT_FALSE(run("isolate nothing-named-so\n"));
  EXPECT_FALSE(run("edit-pattern Star\n"));  // a symbol, not a pattern
  EXPECT_FALSE(run("edit-symbol Dots\n"));
}

TEST_F(Isolation, AModuleEntersAndLeavesThroughTheSuiteAndSetsTheOpacity) {
  EXPECT_EQ(gIsolation->CanIsolateArt(handle(group)), 1);
  EXPECT_EQ(gIsolation->CanIsolateArt(nullptr), 0);
  EXPECT_EQ(gIsolation->CanIsolateArt(handle(color::Resources::current().patternArt(pattern))),
            0);  // a pattern's art is edited as the pattern
  ASSERT_EQ(gIsolation->EnterIsolationMode(handle(path)), 0);
  // The record is not cleared in this test, so the sizes and indexes below count from its start.
  ASSERT_EQ(gHeard.size(), 1u);
  EXPECT_EQ(gHeard[0].art, handle(path));
  EXPECT_TRUE(run("expect-isolation art\n")) << failures;
  ASSERT_EQ(gIsolation->ExitIsolationMode(), 0);
  ASSERT_EQ(gHeard.size(), 2u);
  EXPECT_EQ(gHeard[1].entered, 0);
  EXPECT_EQ(gHeard[1].art, handle(path));  // the art it had
  // With nothing to leave, the suite says so in its result, unlike the scenario line, which ends
  // with result 0. The count checked below, still 2, shows that no notice went out.
  EXPECT_EQ(gIsolation->ExitIsolationMode(), hosterr::kNotHandled);
  // Art of a document that is not the current one cannot be isolated.
  Model& m = Model::current();
  const DocRef other = m.newDocument("other", {0, 100, 100, 0});
  ASSERT_EQ(m.currentDocument(), other);
  EXPECT_EQ(gIsolation->CanIsolateArt(handle(group)), 0);
  EXPECT_EQ(gIsolation->EnterIsolationMode(handle(group)), hosterr::kBadParameter);
  EXPECT_EQ(gHeard.size(), 2u);
  // The opacity of the art around an isolation: 0.5 at first, 0 to 1 only.
  double opacity = 0;
  ASSERT_EQ(gIsolation->GetIsolationModeOpacity(&opacity), 0);
  EXPECT_EQ(opacity, 0.5);
  ASSERT_EQ(gIsolation->SetIsolationModeOpacity(1.0), 0);
  for (double bad : {-0.01, 1.5, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(gIsolation->SetIsolationModeOpacity(bad), hosterr::kBadParameter);
  // The refused values must leave the earlier 1.0 in place. NaN is among them because it compares
  // false with both bounds, so a test for "below 0 or above 1" alone would accept it.
  ASSERT_EQ(gIsolation->GetIsolationModeOpacity(&opacity), 0);
  EXPECT_EQ(opacity, 1.0);
}

// Scenario lines check the isolation-mode opacity and the front view's rotation, guides,
// grid and snap.
TEST_F(Isolation, ScenariosExpectTheOpacityAndTheView) {
  // The previous test ends at 1.0, so when both run in one process this also needs the opacity to
  // be back at its default.
  EXPECT_TRUE(run("expect-isolation-opacity 0.5\n")) << failures;
  ASSERT_EQ(gIsolation->SetIsolationModeOpacity(0.6), 0);
  EXPECT_TRUE(run("expect-isolation-opacity 0.6\n")) << failures;
  // A failing line does not stop the script: both lines are reported, the first for a wrong value
  // and the second for a word that is no number.
  EXPECT_FALSE(run("expect-isolation-opacity 0.5\nexpect-isolation-opacity half\n"));
  EXPECT_EQ(failures,
            "1: the isolation-mode opacity is 0.600000\n"
            "2: expect-isolation-opacity needs a number\n");

  qxhost::views::View* view = qxhost::views::frontView();
  ASSERT_NE(view, nullptr);
  // 440 is a full turn plus 80. The rotation is kept and compared unreduced, so expecting 80 must
  // fail although the view looks the same.
  view->rotation = 440;
  EXPECT_TRUE(run("expect-view-rotation 440\n")) << failures;
  EXPECT_FALSE(run("expect-view-rotation 80\n"));
  EXPECT_EQ(failures, "1: the view is turned 440 degrees\n");

  view->guides = false;
  view->grid = true;
  EXPECT_TRUE(
      run("expect-view-shows guides off\nexpect-view-shows grid on\n"
          "expect-view-shows snap off\n"))
      << failures;
  // Snap was not touched above and is off by default. "edges" is refused as a word, whatever the
  // view shows.
  EXPECT_FALSE(run("expect-view-shows snap on\nexpect-view-shows edges on\n"));
  EXPECT_EQ(failures,
            "1: the view's snap is off\n"
            "2: expect-view-shows needs guides, grid or snap and on or off\n");
}

}  // namespace
}  // namespace qxtest
