// Create Symbol Variants in the headless host, chosen from its menu and answered in its
// dialog as a user would: targeted objects become numbered variants of the base symbol,
// from the last object to the first, skipping numbers in use, and the alert when an
// object found no number.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

namespace doc = qxhost::doc;
using qxhost::color::Resources;

constexpr const char* kAlert = "error alert 'One or more artwork objects could not be converted";

class SymbolVariantsCommand : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    ASSERT_NE(host.load(DOTSMITH_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("variants", 400, 400);
  }
  void TearDown() override {
    host.shutdownAll();
    Resources::current().clear();
    HostSuiteTest::TearDown();
  }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  doc::DocRef document() { return doc::Model::current().currentDocument(); }
  void symbol(const std::string& name) {
    HostArtHandle a = newSquare(0, 0, 4);
    qxhost::color::SymbolRef s;
    ASSERT_EQ(Resources::current().newSymbol(document(), name, ref(a), s), 0);
    ASSERT_EQ(doc::Model::current().disposeArt(ref(a)), 0);
  }
  // A targeted and selected square of `side` points.
  HostArtHandle target(double side) {
    HostArtHandle a = newSquare(300 - side, 300, side);
    const int32_t on = hostart::kTargeted | hostart::kSelected;
    doc::Model::current().setUserAttrs(ref(a), on, on);
    return a;
  }
  // The menu item chosen with the dialog answered by `steps` (each "<item> | <answer>").
  void run(const std::vector<std::string>& steps) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    std::string lines;
    for (const std::string& s : steps)
      lines += "dialog-answer Create Symbol Variants | " + s + "\n";
    lines += "menu StippleSymbolVariants\n";
    ASSERT_TRUE(sc.run(host, lines)) << qxtest::logText(host);
    const std::vector<std::string> failed = qxhost::ui::takeModalFailures();
    EXPECT_TRUE(failed.empty()) << failed.front();
  }
  // The width of the definition of the symbol of the name; -1 when there is none.
  double definitionWidth(const std::string& name) {
    const qxhost::color::SymbolRef s = Resources::current().symbolByName(document(), name);
    if (!Resources::current().valid(s)) return -1;
    doc::Rect b;
    if (doc::Model::current().artBounds(Resources::current().symbolDefinition(s), 0, b)) return -2;
    return b.right - b.left;
  }
  size_t symbolCount() { return Resources::current().symbols(document()).size(); }
  bool alive(HostArtHandle a) { return doc::Model::current().valid(ref(a)); }

  qxtest::OwnAppData appData;
};

TEST_F(SymbolVariantsCommand, TheLastObjectGetsTheFirstNumber) {
  symbol("Leaf");
  symbol("Leaf_var_x");  // a variant is never offered as a base
  HostArtHandle small = target(10), large = target(30);
  // Which of the two the targeted set lists last: its order is the document's.
  const std::vector<doc::ArtRef> order =
      doc::Model::current().matching(document(), {{-1, hostart::kTargeted, hostart::kTargeted}});
  ASSERT_EQ(order.size(), 2u);
  const bool largeLast = order.back() == ref(large);
  run({"1 | click"});
  EXPECT_EQ(definitionWidth("Leaf_var_001"), largeLast ? 30 : 10) << qxtest::logText(host);
  EXPECT_EQ(definitionWidth("Leaf_var_002"), largeLast ? 10 : 30);
  EXPECT_FALSE(alive(small) || alive(large)) << "the source art goes by default";
  EXPECT_EQ(qxtest::logCount(host, kAlert), 0);
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Create Symbol Variants");
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// A variant's definition is centred on its origin, and it shows a centre point when its
// art did.
TEST_F(SymbolVariantsCommand, VariantsAreCentredAndKeepTheCentrePoint) {
  symbol("Leaf");
  HostArtHandle shown = target(10), plain = target(30);
  ASSERT_EQ(acquire<HostArtSuite>()->SetArtCenterPointVisible(shown, 1), 0);
  run({"1 | click"});
  for (int n : {1, 2}) {
    const std::string name = "Leaf_var_00" + std::to_string(n);
    const qxhost::color::SymbolRef s = Resources::current().symbolByName(document(), name);
    ASSERT_TRUE(Resources::current().valid(s)) << name;
    doc::Rect b;
    ASSERT_EQ(doc::Model::current().artBounds(Resources::current().symbolDefinition(s), 0, b), 0);
    EXPECT_EQ(b.left, -b.right) << name;
    EXPECT_EQ(b.top, -b.bottom) << name;
    bool centre = false;
    ASSERT_EQ(Resources::current().symbolCenterPointVisible(s, centre), 0);
    EXPECT_EQ(centre, b.right - b.left == 10) << name;
  }
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(SymbolVariantsCommand, NumbersInUseAreSkippedAndTheArtMayStay) {
  symbol("Leaf");
  symbol("Leaf_var_001");
  symbol("Leaf_var_003");
  HostArtHandle a = target(10), b = target(20);
  run({"5 | click", "1 | click"});  // delete off
  EXPECT_GT(definitionWidth("Leaf_var_002"), 0) << qxtest::logText(host);
  EXPECT_GT(definitionWidth("Leaf_var_004"), 0);
  EXPECT_EQ(symbolCount(), 5u);
  EXPECT_TRUE(alive(a) && alive(b));
  EXPECT_EQ(qxtest::logCount(host, kAlert), 0);
}

TEST_F(SymbolVariantsCommand, WithoutSymbolsTheNamesFollowBase) {
  target(10);
  run({"1 | click"});
  EXPECT_EQ(definitionWidth("Base_var_001"), 10) << qxtest::logText(host);
}

TEST_F(SymbolVariantsCommand, CancelMakesNothing) {
  symbol("Leaf");
  HostArtHandle a = target(10);
  run({"2 | click"});
  EXPECT_EQ(symbolCount(), 1u);
  EXPECT_TRUE(alive(a));
}

// With 001 to 998 in use the last object takes 999; the first one finds no number left: it
// stays as it was and the alert tells.
TEST_F(SymbolVariantsCommand, PastTheLastNumberAnObjectIsSkippedWithTheAlert) {
  symbol("Leaf");
  for (int i = 1; i <= 998; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Leaf_var_%03d", i);
    symbol(name);
  }
  HostArtHandle first = target(10), second = target(20);
  const std::vector<doc::ArtRef> order =
      doc::Model::current().matching(document(), {{-1, hostart::kTargeted, hostart::kTargeted}});
  ASSERT_EQ(order.size(), 2u);
  const HostArtHandle last = order.back() == ref(first) ? first : second;
  const HostArtHandle earlier = last == first ? second : first;
  run({"1 | click"});
  EXPECT_GT(definitionWidth("Leaf_var_999"), 0);
  EXPECT_FALSE(alive(last));
  EXPECT_TRUE(alive(earlier)) << "skipped before becoming a symbol";
  EXPECT_EQ(symbolCount(), 1000u);
  EXPECT_EQ(qxtest::logCount(host, kAlert), 1) << qxtest::logText(host);
}

}  // namespace
