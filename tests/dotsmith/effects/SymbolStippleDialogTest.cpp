// The Symbol Stipple dialog in the headless host, answered as a user would: OK writes what
// was set, Cancel leaves the instance alone, the seed history steps back and forth, the
// symbol list holds only base symbols, variants are offered only when there are some, and
// the point selector stores the cell pressed.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using qxhost::color::Resources;

constexpr const char* kEffect = "BRVGSymbolStipple";

class SymbolStippleDialog : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    ASSERT_NE(host.load(DOTSMITH_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("symbol dialog", 200, 200);
    art = newSquare(50, 50, 60);
  }
  void TearDown() override {
    host.shutdownAll();
    fx::reset();
    Resources::current().clear();
    HostSuiteTest::TearDown();
  }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  void symbol(const std::string& name) {
    HostArtHandle a = newSquare(0, 0, 4);
    qxhost::color::SymbolRef s;
    doc::Model& m = doc::Model::current();
    ASSERT_EQ(Resources::current().newSymbol(m.currentDocument(), name, ref(a), s), 0);
    ASSERT_EQ(m.disposeArt(ref(a)), 0);
  }
  void answer(const std::vector<std::string>& steps) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    std::string lines;
    for (const std::string& s : steps) lines += "dialog-answer Symbol Stipple | " + s + "\n";
    ASSERT_TRUE(sc.run(host, lines)) << qxtest::logText(host);
  }
  std::vector<std::string> failures() { return qxhost::ui::takeModalFailures(); }
  const doc::Value* value(const char* key) {
    const std::vector<fx::Instance> list = fx::instances(ref(art));
    return list.empty() ? nullptr : doc::Model::current().get(list[0].params, key);
  }
  double param(const char* key) {
    const doc::Value* v = value(key);
    if (!v) return -2;
    return std::visit(
        [](const auto& x) -> double {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(x);
          else return -3;
        },
        *v);
  }
  std::u16string name() {
    const doc::Value* v = value("symbolname");
    return v && std::holds_alternative<std::u16string>(*v) ? std::get<std::u16string>(*v) : u"?";
  }
  // The texts the scripted "log" answers put into the host's log for `item`, in order.
  std::vector<std::string> logged(int item) {
    const std::string log = qxtest::logText(host);
    const std::string mark = "dialog 'Symbol Stipple' item " + std::to_string(item) + ": ";
    std::vector<std::string> out;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
      out.push_back(log.substr(at + mark.size(), log.find('\n', at) - at - mark.size()));
    return out;
  }

  qxtest::OwnAppData appData;
  HostArtHandle art = nullptr;
};

TEST_F(SymbolStippleDialog, OKWritesWhatTheUserSetAndCancelAppliesNothing) {
  symbol("Leaf");
  answer({"4 | text 1234", "12 | text 80", "22 | text 50", "23 | click", "24 | text 3",
          "28 | click", "29 | text 90", "33 | click", "35 | click", "37 | click", "38 | entry 2",
          "41 | text 40", "42 | click", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), kEffect), 0) << qxtest::logText(host);
  EXPECT_TRUE(failures().empty());
  EXPECT_EQ(name(), u"Leaf") << "the first symbol stands in for an instance naming none";
  const struct {
    const char* key;
    double value;
  } expected[] = {{"seed", 1234},          {"density", 80},      {"scale", 0.5},
                  {"varyscale", 1},        {"varyscaleval", 3},  {"varyrotation", 1},
                  {"varyrotationval", 90}, {"colorize", 1},      {"colorsampled", 1},
                  {"depthsort", 1},        {"depthsorttype", 1}, {"depthsortstrength", 40},
                  {"depthsortreverse", 1}, {"quality", 3}};
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(param(e.key), e.value) << e.key;

  answer({"12 | text 10", "2 | click"});
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  EXPECT_EQ(param("density"), 80);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// Three Randomize and two "<" show the first random seed; "<" stops at the opening seed;
// a new seed after a step back leaves nothing ahead.
TEST_F(SymbolStippleDialog, TheSeedHistoryStepsThroughTheSeedsTried) {
  symbol("Leaf");
  answer({"4 | log", "5 | click", "4 | log", "5 | click", "5 | click", "8 | click", "8 | click",
          "4 | log", "8 | click", "4 | log", "9 | click", "9 | click", "8 | click", "5 | click",
          "4 | log", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), kEffect), 0) << qxtest::logText(host);
  EXPECT_TRUE(failures().empty());
  const std::vector<std::string> seeds = logged(4);
  ASSERT_EQ(seeds.size(), 5u) << qxtest::logText(host);
  EXPECT_EQ(seeds[0], "0");
  EXPECT_NE(seeds[1], seeds[0]);
  EXPECT_EQ(seeds[2], seeds[1]) << "two steps back from the third random seed";
  EXPECT_EQ(seeds[3], "0");
  EXPECT_EQ(param("seed"), std::stod(seeds[4]));

  // At the opening seed "<" is disabled; after a new seed ">" is.
  answer({"8 | click"});
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  std::vector<std::string> f = failures();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("no enabled item 8"), std::string::npos) << f[0];
  answer({"5 | click", "8 | click", "5 | click", "9 | click"});
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  f = failures();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("no enabled item 9"), std::string::npos) << f[0];
}

// The list holds base symbols only, cut to 63 units; "Include Variants" is offered for a
// symbol with variants and shows their count.
TEST_F(SymbolStippleDialog, TheSymbolListOffersBaseSymbolsAndTheirVariants) {
  const std::string longName(70, 'a');
  symbol("Leaf");
  symbol("Leaf_var_001");
  symbol("Leaf_var_=30=u");
  symbol(longName);
  answer({"19 | log", "17 | entry 2", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), kEffect), 0) << qxtest::logText(host);
  EXPECT_TRUE(failures().empty());
  EXPECT_EQ(name(), std::u16string(63, u'a'));
  EXPECT_EQ(logged(19), (std::vector<std::string>{"(2)"}));

  // The long name has no variants: the box cannot be ticked.
  answer({"18 | click"});
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  const std::vector<std::string> f = failures();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("no enabled item 18"), std::string::npos) << f[0];
}

TEST_F(SymbolStippleDialog, OnlyVariantSymbolsLeaveTheListEmpty) {
  symbol("Leaf_var_001");
  symbol("Leaf_var_002");
  answer({"1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), kEffect), 0);
  EXPECT_EQ(name(), u"");
  answer({"17 | entry 2"});
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  EXPECT_EQ(failures().size(), 1u);
}

// Without a symbol OK leaves the art as it is: the dialog says so where the count goes,
// from the start and after a preview, and the instance draws nothing.
TEST_F(SymbolStippleDialog, ADocumentWithoutSymbolsSaysSoInTheCountsPlace) {
  answer({"52 | log", "51 | click", "52 | log", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), kEffect), 0) << qxtest::logText(host);
  EXPECT_EQ(logged(52), (std::vector<std::string>{"   no symbols in this document",
                                                  "   no symbols in this document"}));
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
  // With symbols but a name that none has any more: "no symbol chosen".
  symbol("Leaf");
  answer({"52 | log", "1 | click"});
  ASSERT_EQ(doc::Model::current().set(fx::instances(ref(art))[0].params, "symbolname",
                                      std::u16string(u"Gone")),
            0);
  EXPECT_EQ(fx::editInstance(ref(art), 0), 0) << qxtest::logText(host);
  EXPECT_EQ(logged(52).back(), "   no symbol chosen");
}

// "Distance From Point" shows the 3 x 3 selector; a press in its lower-right cell stores 8.
TEST_F(SymbolStippleDialog, ThePointSelectorStoresTheCellPressed) {
  symbol("Leaf");
  answer({"37 | click", "38 | entry 3", "39 | drag 20 20 20 20 steps 1", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), kEffect), 0) << qxtest::logText(host);
  EXPECT_TRUE(failures().empty());
  EXPECT_EQ(param("depthsorttype"), 2);
  EXPECT_EQ(param("depthsortptorientation"), 8);
  // With another sort the selector is hidden.
  answer({"38 | entry 1", "39 | drag 1 1 1 1 steps 1"});
  EXPECT_EQ(fx::editInstance(ref(art), 0), liveeffect::kCanceled);
  EXPECT_EQ(failures().size(), 1u);
}

// The preview renders while the dialog is open and shows how many symbols were placed.
TEST_F(SymbolStippleDialog, ThePreviewShowsTheCountOfTheSymbolsPlaced) {
  symbol("Leaf");
  answer({"51 | click", "52 | log", "1 | click"});
  ASSERT_EQ(fx::applyEffect(ref(art), kEffect), 0) << qxtest::logText(host);
  EXPECT_TRUE(failures().empty());
  const std::vector<std::string> shown = logged(52);
  ASSERT_EQ(shown.size(), 1u);
  size_t placed = 0;
  std::vector<doc::ArtRef> todo{fx::appearance(ref(art))};
  while (!todo.empty()) {
    const doc::ArtRef a = todo.back();
    todo.pop_back();
    doc::ArtType t{};
    if (doc::Model::current().artType(a, t) != 0) continue;
    if (t == doc::ArtType::Symbol) {
      ++placed;
      continue;
    }
    for (doc::ArtRef c : doc::Model::current().children(a)) todo.push_back(c);
  }
  EXPECT_GT(placed, 0u);
  EXPECT_EQ(shown[0], "   " + std::to_string(placed) + " symbol dots");
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

}  // namespace
